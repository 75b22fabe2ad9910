# The desktop's view of egg files, asked through xdg-mime as a file manager
# would, with nothing of the player's own settings in the way.
# expect_egg_type_known XDG_DATA_DIRS  (needs $work and fail from xvfb_lib.sh)
expect_egg_type_known() {
  require_tools xdg-mime mimetype
  mkdir -p "$work/mime-home" "$work/mime-config" "$work/mime-files/a -F folder"
  printf '145.000000 284\na3 7 ff 0 12 80 4 c 13 2 0 5 9 1 e 11 3 8 6 a b 64 \n' >"$work/mime-files/a -F folder/fluffy.egg"
  printf 'not an egg\n' >"$work/mime-files/notes.txt"
  local type default
  type=$(env -u XDG_CURRENT_DESKTOP -u KDE_SESSION_VERSION XDG_DATA_DIRS="$1" XDG_DATA_HOME="$work/mime-home" \
         XDG_CONFIG_HOME="$work/mime-config" xdg-mime query filetype "$work/mime-files/a -F folder/fluffy.egg")
  [ "$type" = "application/x-wuzzles-egg" ] || fail "an egg file is not of the egg type: '$type'"
  type=$(env -u XDG_CURRENT_DESKTOP XDG_DATA_DIRS="$1" XDG_DATA_HOME="$work/mime-home" \
         XDG_CONFIG_HOME="$work/mime-config" xdg-mime query filetype "$work/mime-files/notes.txt")
  [ "$type" = "text/plain" ] || fail "a text file is no longer plain text: '$type'"
  default=$(env -u XDG_CURRENT_DESKTOP -u KDE_SESSION_VERSION XDG_DATA_DIRS="$1" XDG_DATA_HOME="$work/mime-home" \
            XDG_CONFIG_HOME="$work/mime-config" xdg-mime query default application/x-wuzzles-egg)
  [ "$default" = "io.github.wuzzles.Wuzzles.desktop" ] || fail "eggs do not open with the game: '$default'"
}
