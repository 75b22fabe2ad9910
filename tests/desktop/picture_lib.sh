# Comparing what the X server shows with the headless host's screenshots.
# Sourced by the real-window tests after xvfb_lib.sh; they set `work`, `fuzz`
# (the colour tolerance) and `still_regions` (what must match exactly).

picture_lib_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

crop() { convert "$1" -crop "$2" +repage "$3"; }

# Pixels of a region that differ between two pictures.
region_differences() {
  local a=$1 b=$2 region=$3
  crop "$a" "$region" "$work/a.png" && crop "$b" "$region" "$work/b.png" || return 1
  compare -fuzz "$fuzz" -metric AE "$work/a.png" "$work/b.png" null: 2>&1
}

# The game's 640 x 480 picture as the X server shows it (window at 0,0).
# import now and then fails on a transient X error; one retry covers it.
x_shot() {
  local try
  for try in 1 2 3; do
    bash "$picture_lib_dir/x_screenshot.sh" "$work/root.png" 2>>"$work/import.log" && crop "$work/root.png" 640x480+0+0 "$1" && return 0
    sleep 0.1
  done
  cat "$work/import.log"
  return 1
}

still_parts_match() {
  x_shot "$work/x.png" || return 1
  local region
  for region in "${still_regions[@]}"; do
    [ "$(region_differences "$work/x.png" "$work/headless.png" "$region")" = 0 ] || return 1
  done
}
