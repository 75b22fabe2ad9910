#!/usr/bin/env bash
# The Windows build's own file calls under Wine, against the Linux build: a
# game.dat that is a folder, one that cannot be read whole, and a second copy
# started in a folder a first copy still plays in. Both builds must end with
# the same status, say the same and leave the same files.
# Usage: wine_files.sh WUZZLES_HEADLESS WUZZLES_HEADLESS_EXE DAT_FOLDER WINE_PREFIX
set -u
linux=$(realpath "$1") windows=$(realpath "$2") dat=$(realpath "$3") prefix=$(realpath "$4")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export WINEPREFIX=$prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
failed=0

fail() {
  echo "FAIL: $*" >&2
  failed=1
}

# run BUILD FOLDER SCRIPT: one headless session; prints its exit status
# ("124 (no end within 120 s)" for one that hangs).
run() {
  local build=$1 folder=$2 script=$3 status=0
  printf '%s' "$script" >"$folder/script.txt"
  if [[ $build == linux ]]; then
    (cd "$folder" && timeout 120 "$linux" --no-sound --clock 1000 --script script.txt >out.txt 2>err.txt) || status=$?
  else
    (cd "$folder" && timeout 120 wine "$windows" --no-sound --clock 1000 --script script.txt >out.txt 2>err.txt) ||
      status=$?
  fi
  if [[ $status == 124 ]]; then echo "124 (no end within 120 s)"; else echo "$status"; fi
}

# Messages only: Wine may add its own lines to stderr.
messages() { grep -a '^messagebox:\|^[A-Za-z].*\.$' "$1/err.txt" | tr -d '\r'; }

# Names and contents of what a session left, without its own script and output.
left() {
  (cd "$1" && find . -mindepth 1 -not -path './dat' -not -name script.txt -not -name out.txt \
                  -not -name err.txt -printf '%y %p\n' | sort)
  (cd "$1" && find . -mindepth 1 -maxdepth 1 -type f -not -name script.txt -not -name out.txt \
                  -not -name err.txt -print0 | sort -z | xargs -0 -r md5sum)
}

# compare CASE SETUP SCRIPT: SETUP (a shell command) prepares each folder.
compare() {
  local name=$1 setup=$2 script=$3 build
  for build in linux windows; do
    mkdir -p "$work/$name/$build"
    ln -s "$dat" "$work/$name/$build/dat"
    (cd "$work/$name/$build" && eval "$setup")
  done
  local linux_status windows_status
  linux_status=$(run linux "$work/$name/linux" "$script")
  windows_status=$(run windows "$work/$name/windows" "$script")
  [[ $linux_status == "$windows_status" ]] || fail "$name: status $windows_status under Wine, $linux_status on Linux"
  [[ $(messages "$work/$name/windows") == "$(messages "$work/$name/linux")" ]] ||
    fail "$name: Wine said \"$(messages "$work/$name/windows")\", Linux \"$(messages "$work/$name/linux")\""
  [[ $(left "$work/$name/windows") == "$(left "$work/$name/linux")" ]] ||
    fail "$name: other files under Wine: $(left "$work/$name/windows") against $(left "$work/$name/linux")"
  [[ -n $(messages "$work/$name/linux") ]] || fail "$name: the player was told nothing"
}

compare folder 'mkdir game.dat' $'ticks 3\n'
compare not_a_number $'printf \'1\\n145.0 284\\nzz\\n\' >game.dat' $'ticks 3\n'

folder_claimed() {
  local build=$1 folder=$2 pid=$3
  if [[ $build == windows ]]; then
    [[ -e $folder/wuzzles.lock ]]
  else
    grep -qE "^[0-9]+: FLOCK +ADVISORY +WRITE +$pid " /proc/locks
  fi
}

# A second copy: the first plays long enough for the second to start while
# the folder is held; the second must refuse and leave game.dat alone.
second_copy() {
  local build=$1 folder=$work/second/$1
  mkdir -p "$folder/first"
  ln -s "$dat" "$folder/dat"
  printf '0\n' >"$folder/game.dat"
  printf 'ticks 10000000\n' >"$folder/long.txt"
  if [[ $build == linux ]]; then
    (cd "$folder" && exec "$linux" --no-sound --clock 1000 --script long.txt >first/out.txt 2>first/err.txt) &
  else
    (cd "$folder" && exec wine "$windows" --no-sound --clock 1000 --script long.txt >first/out.txt 2>first/err.txt) &
  fi
  local first=$!
  # The first copy claims the folder as it starts: Windows shows it by the
  # lock file, Linux by the lock the system lists for that process (looked
  # at, never taken: a probe holding it would turn the first copy away).
  local waited=0
  # This runs in a command substitution: what it prints is its status.
  until folder_claimed "$build" "$folder" "$first"; do
    kill -0 "$first" 2>/dev/null || { echo "none (the first copy ended too soon to test)"; return; }
    ((waited++ < 300)) || { kill "$first"; echo "none (the first copy never claimed its folder)"; return; }
    sleep 0.1
  done
  run "$build" "$folder" $'ticks 3\n'
  kill "$first" 2>/dev/null
  wait "$first" 2>/dev/null
}
linux_status=$(second_copy linux)
windows_status=$(second_copy windows)
[[ $linux_status == 1 && $windows_status == 1 ]] ||
  fail "second copy: status $windows_status under Wine, $linux_status on Linux (1 expected)"
[[ $(messages "$work/second/windows") == "$(messages "$work/second/linux")" ]] ||
  fail "second copy: Wine said \"$(messages "$work/second/windows")\", Linux \"$(messages "$work/second/linux")\""
grep -q 'already running' "$work/second/windows/err.txt" || fail "second copy: Wine said nothing of the first"

[[ $failed -eq 0 ]] && echo "Windows file calls under Wine match the Linux build"
exit $failed
