# Sourced by a check's session script, which runs inside its own X server from the repository's
# root: grabbing the screen, reading its pixels, and the pointer steps every session takes.
grab() { import -window root "$1" 2>/dev/null; }
pixel() { convert "$1" -format "%[hex:p{$2,$3}]" info: 2>/dev/null | cut -c1-6; }

# wait_for_pixel PNG X Y PREFIX...: grabs into PNG until the pixel's hex colour starts with one of
# the prefixes; gives up after TRIES grabs (240, two minutes, unless set).
wait_for_pixel() {
  local png=$1 x=$2 y=$3 p pre
  shift 3
  for _ in $(seq "${TRIES:-240}"); do
    grab "$png"
    p=$(pixel "$png" "$x" "$y")
    for pre in "$@"; do [ "${p:0:${#pre}}" = "$pre" ] && return 0; done
    sleep 0.5
  done
  return 1
}

# wait_for_icon_panel PNG W H: the panel is up once the backgammon table icon's brown shows at
# 45% of the width, mid height.
wait_for_icon_panel() { wait_for_pixel "$1" $(($2 * 45 / 100)) $(($3 / 2)) 6 7 8; }

# pick_flag W H FLAG: taps the language's flag on the flag bar (FLAG thousandths of the height
# down) unless FLAG is "-".
pick_flag() {
  [ "$3" = "-" ] && return 0
  xdotool mousemove $(($1 * 932 / 1000)) $(($2 * $3 / 1000)) click 1
  sleep 2
}

# swipe_panel_left W H: one drag across the icon panel from 80% to 20% of the width.
swipe_panel_left() {
  local f
  xdotool mousemove $(($1 * 80 / 100)) $(($2 / 2)) mousedown 1
  for f in 75 70 65 60 55 50 45 40 35 30 25 20; do xdotool mousemove $(($1 * f / 100)) $(($2 / 2)); sleep 0.08; done
  xdotool mouseup 1
  sleep 2
}
