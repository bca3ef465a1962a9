#!/usr/bin/env bash
# The client as a new user starts it: a read-only copy of the staged programs, an empty data folder and
# the shipped local bureau, under a real X server, driven with xdotool the way a person clicks and
# types. It checks by window title that the area choice, the version choice, the login, the first-start
# steps and the registration wizard come up and that the wizard leads to the home page; it fails on a
# crash, an empty frame or a window that does not come, and when anything was written into the program
# folder. Screenshots of the whole screen go to the screenshot folder.
#
#   StartTest.sh <stage folder> <screenshot folder>      (run under xvfb-run)
set -euo pipefail
stage=$1
shots=$2
mkdir -p "$shots"
work=$(mktemp -d /tmp/start-test-XXXXXX)
programs=$work/programs
export KWO_DATA_DIR=$work/data
bureau=

# The processes of this run: the bureau, and whatever runs from this run's own copy of the programs.
ours() {
  local p exe
  for p in /proc/[0-9]*; do
    exe=$(readlink "$p/exe" 2>/dev/null) || continue
    case "$exe" in "$programs"/*) echo "${p#/proc/}" ;; esac
  done
}
cleanup() {
  local pid
  for pid in $(ours); do kill "$pid" 2>/dev/null || true; done
  [ -n "$bureau" ] && kill "$bureau" 2>/dev/null || true
  chmod -R u+w "$work" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAILED: $*" >&2
  shot "failure"
  [ -f "$KWO_DATA_DIR/Logs/FrameDebug.log" ] && tail -20 "$KWO_DATA_DIR/Logs/FrameDebug.log" >&2
  exit 1
}
shot() { import -window root "$shots/start_$1.png" 2>/dev/null || true; }
# The id of the visible window whose title matches, waited for up to 60 seconds.
window() {
  local id
  id=$(timeout 60 xdotool search --sync --onlyvisible --name "$1" 2>/dev/null | head -1) || true
  [ -n "$id" ] || fail "no window \"$1\""
  echo "$id"
}
# Waits up to 60 seconds until no visible window's title matches.
gone() {
  local i
  for i in $(seq 1 600); do
    xdotool search --onlyvisible --name "$1" >/dev/null 2>&1 || return 0
    sleep 0.1  # the poll's pace, not a wait for anything
  done
  fail "the window \"$1\" stays"
}
click() { xdotool mousemove --window "$1" "$2" "$3" click 1; }
# The colour of a pixel of the screen, "#RRGGBB".
pixel() { import -window root png:- 2>/dev/null | convert png:- -crop "1x1+$1+$2" txt:- | tail -1 | awk '{print $3}'; }
# Waits up to 60 seconds for the wizard's step n (1 to 5) to be the current one: its ring turns orange.
step() {
  local x y i
  eval "$(xdotool getwindowgeometry --shell "$wizard")"
  x=$((X + 112 + 160 * ($1 - 1)))
  y=$((Y + 80))
  for i in $(seq 1 300); do
    [ "$(pixel "$x" "$y")" = "#FF8400" ] && return 0
    sleep 0.2  # the poll's pace, not a wait for anything
  done
  fail "the wizard did not come to step $1"
}
alive() { [ -n "$(ours)" ] || fail "the client ended"; }

# The installation as shipped, read-only (the benchmarks left out); a marker dates what was there.
mkdir -p "$programs"
(cd "$stage" && find . -mindepth 1 -maxdepth 1 ! -name '*_bench' -exec cp -a {} "$programs/" \;)
touch "$work/marker"
chmod -R a-w "$programs"

# The local bureau, on a port of its own; the user's own communication file names that port.
exec 3< <(exec "$programs/kwo-bureau" --port=0)
bureau=$!
read -r -t 60 word url ca <&3 || fail "the local bureau did not start"
[ "$word" = ready ] || fail "the local bureau did not start"
port=${url##*:}
mkdir -p "$KWO_DATA_DIR/KWOKHD"
sed "s|<PORT>18443</PORT>|<PORT>$port</PORT>|g" "$programs/resources/Configs/MainCommunication.ncc" \
  >"$KWO_DATA_DIR/KWOKHD/MainCommunication.ncc"

"$programs/portalgate" >"$work/portalgate.log" 2>&1 &

area=$(window "请选择地区")
shot 01_area
click "$area" 262 172
xdotool type --delay 50 "shs"
xdotool key Down Return
click "$area" 297 344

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

# The registration wizard of the first start: the agent's number typed twice, the operator's page and
# the login password (the strength rule takes this one), then the welcome and the sealing choice.
wizard=$(window "初次使用请按本向导操作")
shot 05_wizard
alive
step 1
shot 05_wizard
click "$wizard" 205 378
click "$wizard" 587 277
xdotool type --delay 20 "91310000MA1FL0XY1G"
click "$wizard" 587 311
xdotool type --delay 20 "91310000MA1FL0XY1G"
shot 06_wizard_agent
click "$wizard" 821 502
step 2
shot 07_wizard_tax_info
click "$wizard" 821 502
step 3
shot 08_wizard_operator
click "$wizard" 821 502
step 4
click "$wizard" 503 270
xdotool type --delay 20 'Secret#2026'
click "$wizard" 503 306
xdotool type --delay 20 'Secret#2026'
shot 09_wizard_password
click "$wizard" 821 502
step 5
shot 10_wizard_backup
click "$wizard" 821 502
gone "初次使用请按本向导操作"

frame=$(window "扣缴客户端 - 首页")
shot 11_home
alive
grep -q "TimerService initNetServTime false" "$work/portalgate.log" &&
  fail "the network date check found no clock to ask"

# Nothing was written into the program folder.
written=$(find "$programs" -newer "$work/marker" | head -5)
[ -z "$written" ] || fail "written into the program folder: $written"
echo "start test reached the home page"
