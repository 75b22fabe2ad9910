#!/usr/bin/env bash
# The egg thumbnailer of an installation whose prefix was moved (copied to
# another place, the original gone) finds the game's pictures beside itself,
# as the game does, without --data; with neither there nor where it was
# installed, it draws nothing and says so.
# Usage: thumbnailer_moved.sh BUILD_DIR EGG CONFIGURED_DATA_DIR
set -u
build=$(realpath "$1") egg=$(realpath "$2") configured=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAIL: $*"
  exit 1
}
command -v identify >/dev/null || fail "identify (ImageMagick) is not installed"

# Installed into a prefix of its own, then moved away whole.
cmake --install "$build" --prefix "$work/first" >"$work/install.log" 2>&1 || fail "install: $(cat "$work/install.log")"
mv "$work/first" "$work/moved"
"$work/moved/bin/wuzzles-thumbnailer" -s 64 "$egg" "$work/egg.png" 2>"$work/err" ||
  fail "no thumbnail from the moved prefix: $(cat "$work/err")"
[ "$(identify -format %w "$work/egg.png")" = 64 ] || fail "the thumbnail is not 64 wide"
echo "ok: the moved thumbnailer found the data beside itself"

mv "$work/moved/share/wuzzles" "$work/elsewhere"
if [ -d "$configured" ]; then
  echo "the configured data folder $configured exists here: the case without data is not tried"
  echo PASS
  exit 0
fi
status=0
"$work/moved/bin/wuzzles-thumbnailer" -s 64 "$egg" "$work/none.png" 2>"$work/err" || status=$?
[ "$status" = 1 ] || fail "without data the thumbnailer ended with $status, not 1"
[ ! -e "$work/none.png" ] || fail "a thumbnail was written without data"
"$work/moved/bin/wuzzles-thumbnailer" -s 64 --data "$work/elsewhere" "$egg" "$work/given.png" ||
  fail "--data no longer chooses the data"
echo PASS
