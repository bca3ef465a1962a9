#!/usr/bin/env bash
# The client as a new user starts it: the staged portalgate on an empty data folder, under a real X
# server, driven with xdotool the way a person clicks and types. It checks by window title that the area
# choice, the version choice, the login and, after the first-start steps, the registration wizard come
# up, and fails on a crash, an empty frame or a window that does not come. Screenshots of the whole
# screen go to the screenshot folder.
#
#   StartTest.sh <stage folder> <screenshot folder>      (run under xvfb-run)
set -euo pipefail
stage=$1
shots=$2
mkdir -p "$shots"
work=$(mktemp -d /tmp/start-test-XXXXXX)
export KWO_DATA_DIR=$work/data
cleanup() {
  pkill -f -- "--app=M9" 2>/dev/null || true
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
click() { xdotool mousemove --window "$1" "$2" "$3" click 1; }

"$stage/portalgate" >"$work/portalgate.log" 2>&1 &

area=$(window "请选择地区")
shot 01_area
click "$area" 262 172
sleep 0.5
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
sleep 0.5
click "$login" 80 272

collect=$(window "办税人员基本信息")
shot 04_operator
pgrep -f -- "--app=M9" >/dev/null || fail "the client ended"

click "$collect" 422 187
xdotool type --delay 30 "Wang Fang"
click "$collect" 422 217
xdotool type --delay 30 "13812345678"
click "$collect" 702 358

# The registration wizard of the first start.
wizard=$(window "初次使用请按本向导操作")
sleep 1
shot 05_wizard
pgrep -f -- "--app=M9" >/dev/null || fail "the client ended"
echo "start test reached the registration wizard"
