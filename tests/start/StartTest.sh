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
# shellcheck source=FirstStart.sh
. "$(dirname "$0")/FirstStart.sh"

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
alive() { [ -n "$(ours)" ] || fail "the client ended"; }

# The installation as shipped, read-only (the benchmarks left out); a marker dates what was there.
mkdir -p "$programs"
(cd "$stage" && find . -mindepth 1 -maxdepth 1 ! -name '*_bench' -exec cp -a {} "$programs/" \;)
touch "$work/marker"
chmod -R a-w "$programs"

# The local bureau, on a port of its own; the user's own communication file names that port.
local_bureau "$programs"
first_start "$programs/portalgate" 'Secret#2026' "$work/portalgate.log"
grep -q "TimerService initNetServTime false" "$work/portalgate.log" &&
  fail "the network date check found no clock to ask"

# Nothing was written into the program folder.
written=$(find "$programs" -newer "$work/marker" | head -5)
[ -z "$written" ] || fail "written into the program folder: $written"
echo "start test reached the home page"
