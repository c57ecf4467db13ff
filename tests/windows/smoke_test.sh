#!/usr/bin/env bash
# Runs the cross-built logic tests under Wine on Xvfb, then plays the unzipped Windows build from a
# folder whose path has Japanese in it, beside the Linux build: the window's size, the title screen
# against the Linux build's frame, START and one exploration by real clicks, a normal close and the
# end of the session both saving.
# usage: smoke_test.sh ZIP LINUX_GAME_FOLDER WINDOWS_TESTS_EXE [SCREENSHOT_FOLDER]
set -euo pipefail
zip=$(realpath "$1")
linux_game=$(realpath "$2")
logic_tests=$(realpath "$3")
work=$(mktemp -d)
shots=${4:-$work/shots}
mkdir -p "$shots"
passed=0
failed=0
check() {
  if "${@:2}"; then
    echo "ok: $1"
    passed=$((passed + 1))
  else
    echo "FAILED: $1"
    failed=$((failed + 1))
  fi
}

display=:$((90 + RANDOM % 500))
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
export DISPLAY=$display WINEPREFIX=$work/wine WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
cleanup() {
  wineserver -k 2>/dev/null || true
  kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
sleep 1
wineboot -i >/dev/null 2>&1

(cd "$(dirname "$logic_tests")" && SDL_AUDIODRIVER=dummy wine "./$(basename "$logic_tests")") \
  >"$work/logic.log" 2>&1 || true
grep -E '^\[  (PASSED|FAILED)  \]|tests? ran' "$work/logic.log" || tail -5 "$work/logic.log"
check "the logic tests pass under Wine" grep -q '^\[  PASSED  \]' "$work/logic.log"
no_failure() { ! grep -q '^\[  FAILED  \]' "$work/logic.log"; }
check "none fails" no_failure

folder="$work/ゲーム"
mkdir -p "$folder"
unzip -q "$zip" -d "$folder"
game=$folder/moss_reef
window_named() { xdotool search --sync --onlyvisible --name "ＭＯＳＳ ＲＥＥＦ" | head -1; }
shot() { import -window "$1" "$shots/$2.png"; }
# Pixels that differ between two screenshots, with the edit box's caret rubbed out of both.
differing() {
  for name in "$1" "$2"; do
    convert "$shots/$name.png" -fill black -draw "rectangle 0,255 200,295" "$work/$name-masked.png"
  done
  compare -metric AE "$work/$1-masked.png" "$work/$2-masked.png" null: 2>&1 || true
}
same() { [ "$(differing "$1" "$2")" = 0 ]; }
changed() { ! same "$1" "$2"; }
click() {
  xdotool mousemove --window "$1" "$2" "$3" click 1
  sleep 2
}
start_and_explore() {
  # START, then the explore button where START's panel was.
  click "$1" 148 308
  shot "$1" "$2-started"
  click "$1" 100 310
  shot "$1" "$2-explored"
}
# By the process that shows the window: other games may run on the machine under the same name.
wait_for_exit() {
  for _ in $(seq 300); do
    kill -0 "$1" 2>/dev/null || return 0
    sleep 0.1
  done
  return 1
}

# The Linux build, as the frame to match.
cp -r "$linux_game" "$work/linux"
rm -f "$work/linux/dat/my.dat"
cp "$game/dat/my.dat" "$work/linux/dat/my.dat"
SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy "$work/linux/moss_reef" 2>/dev/null &
linux=$!
linux_window=$(window_named)
sleep 1
shot "$linux_window" linux-title
start_and_explore "$linux_window" linux
kill "$linux"
wait "$linux" 2>/dev/null || true

cp "$game/dat/my.dat" "$work/fresh.dat"
fresh=$(md5sum <"$work/fresh.dat")
(cd "$game" && wine ./moss_reef.exe >/dev/null 2>&1 &)
window=$(window_named)
game_pid=$(xdotool getwindowpid "$window")
sleep 1
geometry=$(xdotool getwindowgeometry "$window" | sed -n 's/.*Geometry: //p')
check "the window is 370 x 383 (it is $geometry)" [ "$geometry" = 370x383 ]
shot "$window" title
check "the title screen equals the Linux build's frame ($(differing title linux-title) pixels differ)" \
  same title linux-title
start_and_explore "$window" windows
check "START changes the screen" changed windows-started title
check "to the Linux build's frame ($(differing windows-started linux-started) pixels differ)" \
  same windows-started linux-started
# Which enemy comes is drawn at random, seeded from the clock.
check "the exploration changes the screen" changed windows-explored windows-started
check "as it does on Linux" changed linux-explored linux-started
wine taskkill /im moss_reef.exe >/dev/null 2>&1
check "a normal close ends the game" wait_for_exit "$game_pid"
check "and writes dat/my.dat" [ "$(md5sum <"$game/dat/my.dat")" != "$fresh" ]
check "a CR LF save of 523 lines" [ "$(grep -c $'\r$' "$game/dat/my.dat")" = 523 ]

cp "$work/fresh.dat" "$game/dat/my.dat"
(cd "$game" && wine ./moss_reef.exe >/dev/null 2>&1 &)
window=$(window_named)
game_pid=$(xdotool getwindowpid "$window")
sleep 1
start_and_explore "$window" session
wineboot --end-session >/dev/null 2>&1 || true
check "the end of the session ends the game" wait_for_exit "$game_pid"
check "and saves" [ "$(md5sum <"$game/dat/my.dat")" != "$fresh" ]
check "no temporary file is left" [ -z "$(find "$game/dat" -name '*.tmp')" ]

# A save that cannot be written at the end of the session goes to the rescue file, and the log says
# where, as standard error does on Linux.
cp "$work/fresh.dat" "$game/dat/my.dat"
chmod a-w "$game/dat/my.dat"
(cd "$game" && wine ./moss_reef.exe >/dev/null 2>&1 &)
window=$(window_named)
game_pid=$(xdotool getwindowpid "$window")
sleep 1
start_and_explore "$window" rescue
wineboot --end-session >/dev/null 2>&1 || true
wait_for_exit "$game_pid" || true
check "a read-only save stays as it was" [ "$(md5sum <"$game/dat/my.dat")" = "$fresh" ]
check "and the progress goes to my.dat.rescue" [ -s "$game/dat/my.dat.rescue" ]
log=$(find "$WINEPREFIX/drive_c/users" -name moss_reef.log | head -1)
check "which the log names" grep -q 'my.dat.rescue' "$log"

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
