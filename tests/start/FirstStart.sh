# The first start of the staged client as a new user walks it, driven with xdotool under a real X
# server: the area, the version choice, the login's tips, the operator's details and the registration
# wizard, to the home page. Sourced by the start test and by the start-up rows of scripts/bench; the
# caller defines `fail MESSAGE` (ends the run), `shot NAME` (a screenshot of the step, or nothing) and
# `alive` (fails when the client ended, or nothing).
#
#   local_bureau PROGRAMS                 starts the installation's local bureau on a port of its own
#                                         (its id in $bureau) and points the user's communication
#                                         file at it
#   first_start PORTALGATE PASSWORD LOG   starts the portal (its output to LOG) and walks to the home
#                                         page, PASSWORD the local login's

# The id of the visible window whose title matches, as soon as it shows (60 seconds at most).
window() {
  local id deadline=$((SECONDS + 60))
  while :; do
    id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1) || true
    if [ -n "$id" ]; then
      echo "$id"
      return 0
    fi
    [ "$SECONDS" -lt "$deadline" ] || fail "no window \"$1\""
    sleep 0.01  # the poll's pace, not a wait for anything
  done
}
# Waits up to 60 seconds until no visible window's title matches.
gone() {
  local deadline=$((SECONDS + 60))
  while xdotool search --onlyvisible --name "$1" >/dev/null 2>&1; do
    [ "$SECONDS" -lt "$deadline" ] || fail "the window \"$1\" stays"
    sleep 0.01  # the poll's pace, not a wait for anything
  done
}
click() { xdotool mousemove --window "$1" "$2" "$3" click 1; }
# The colour of a pixel of the screen, "#RRGGBB".
pixel() { import -window root png:- 2>/dev/null | convert png:- -crop "1x1+$1+$2" txt:- | tail -1 | awk '{print $3}'; }
# Waits up to 60 seconds until the window's middle is painted (a window shows black until it is).
painted() {
  local deadline=$((SECONDS + 60)) X Y WIDTH HEIGHT SCREEN WINDOW
  eval "$(xdotool getwindowgeometry --shell "$1")"
  while [ "$(pixel $((X + WIDTH / 2)) $((Y + HEIGHT / 2)))" = "#000000" ]; do
    [ "$SECONDS" -lt "$deadline" ] || fail "the window $1 stays unpainted"
    sleep 0.1  # the poll's pace, not a wait for anything
  done
}
# Waits up to 60 seconds for the wizard's step n (1 to 5) to be the current one: its ring turns orange.
step() {
  local x y deadline=$((SECONDS + 60)) X Y WIDTH HEIGHT SCREEN WINDOW
  eval "$(xdotool getwindowgeometry --shell "$1")"
  x=$((X + 112 + 160 * ($2 - 1)))
  y=$((Y + 80))
  until [ "$(pixel "$x" "$y")" = "#FF8400" ]; do
    [ "$SECONDS" -lt "$deadline" ] || fail "the wizard did not come to step $2"
    sleep 0.2  # the poll's pace, not a wait for anything
  done
}

local_bureau() {
  local word url ca port
  exec 3< <(exec "$1/kwo-bureau" --port=0)
  bureau=$!
  read -r -t 60 word url ca <&3 || fail "the local bureau did not start"
  [ "$word" = ready ] || fail "the local bureau did not start"
  port=${url##*:}
  mkdir -p "$KWO_DATA_DIR/KWOKHD"
  sed "s|<PORT>18443</PORT>|<PORT>$port</PORT>|g" "$1/resources/Configs/MainCommunication.ncc" \
    >"$KWO_DATA_DIR/KWOKHD/MainCommunication.ncc"
}

# The area is chosen once, as a new user does; later starts go to the version choice.
choose_area() {
  local area
  area=$(window "请选择地区")
  shot 01_area
  click "$area" 262 172
  xdotool type --delay 50 "shs"
  xdotool key Down Return
  click "$area" 297 344
}

first_start() {
  local version login tips collect wizard home
  "$1" >"$3" 2>&1 &
  choose_area

  version=$(window "^通知$")
  shot 02_version
  click "$version" 589 462

  login=$(window "登录")
  shot 03_login
  # The login's tips come up over it once: closed with their button (the default one).
  tips=$(window "温馨提示")
  xdotool windowactivate --sync "$tips" key Return 2>/dev/null || xdotool key Return
  gone "温馨提示"
  click "$login" 80 272

  collect=$(window "办税人员基本信息")
  shot 04_operator
  alive
  click "$collect" 422 187
  xdotool type --delay 30 "Wang Fang"
  click "$collect" 422 217
  xdotool type --delay 30 "13812345678"
  click "$collect" 702 358

  # The registration wizard: the agent's number typed twice, the operator's page and the login password
  # (the strength rule takes this one), then the welcome and the sealing choice.
  wizard=$(window "初次使用请按本向导操作")
  alive
  step "$wizard" 1
  shot 05_wizard
  click "$wizard" 205 378
  click "$wizard" 587 277
  xdotool type --delay 20 "91310000MA1FL0XY1D"
  click "$wizard" 587 311
  xdotool type --delay 20 "91310000MA1FL0XY1D"
  shot 06_wizard_agent
  click "$wizard" 821 502
  step "$wizard" 2
  shot 07_wizard_tax_info
  click "$wizard" 821 502
  step "$wizard" 3
  shot 08_wizard_operator
  click "$wizard" 821 502
  step "$wizard" 4
  click "$wizard" 503 270
  xdotool type --delay 20 "$2"
  click "$wizard" 503 306
  xdotool type --delay 20 "$2"
  shot 09_wizard_password
  click "$wizard" 821 502
  step "$wizard" 5
  shot 10_wizard_backup
  click "$wizard" 821 502
  gone "初次使用请按本向导操作"

  home=$(window "扣缴客户端 - 首页")
  painted "$home"
  shot 11_home
  alive
}
