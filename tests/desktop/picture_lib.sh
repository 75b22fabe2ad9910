# Comparing what the X server shows with the headless host's screenshots.
# Sourced by the real-window tests after xvfb_lib.sh (crop, x_shot); they set
# `work`, `fuzz` (the colour tolerance) and `still_regions` (what must match
# exactly).

# Pixels of a region that differ between two pictures.
region_differences() {
  local a=$1 b=$2 region=$3
  crop "$a" "$region" "$work/a.png" && crop "$b" "$region" "$work/b.png" || return 1
  compare -fuzz "$fuzz" -metric AE "$work/a.png" "$work/b.png" null: 2>&1
}

still_parts_match() {
  x_shot "$work/x.png" || return 1
  local region
  for region in "${still_regions[@]}"; do
    [ "$(region_differences "$work/x.png" "$work/headless.png" "$region")" = 0 ] || return 1
  done
}
