#!/usr/bin/env bash
# Runs the cross-built logic tests under Wine on Xvfb, then plays the unzipped Windows build from a
# folder whose path has Japanese in it, beside the Linux build: the window's size, the title screen
# against the Linux build's frame, in English for Wine's English interface and in Japanese once
# chosen, START and one exploration by real clicks, a normal close and the end of the session both
# saving, and a save kept elsewhere through a link; then under a window manager its boxes, typing,
# the clipboard, and the zoom keys on a Japanese keyboard.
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
# Zoom 2 fits the screen, 3 does not.
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
export DISPLAY=$display WINEPREFIX=$work/wine WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
# The locale every machine has, whatever the tester's desktop speaks.
export LANG=C.UTF-8
unset LANGUAGE LC_ALL LC_MESSAGES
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
# The main window, by the start of its caption: Japanese unless another is named.
window_named() { xdotool search --sync --onlyvisible --name "${1:-ＭＯＳＳ ＲＥＥＦ}" | head -1; }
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
# Starts the unzipped game with any arguments and sets window and, to wait for its end by,
# game_pid: other games may run on the machine under the same name. The caption to look for is
# the Japanese one unless WINDOW_CAPTION says another.
start_windows_game() {
  (cd "$game" && wine ./moss_reef.exe "$@" >/dev/null 2>&1 &)
  window=$(window_named "${WINDOW_CAPTION:-}")
  game_pid=$(xdotool getwindowpid "$window")
  sleep 1
}
# Waits for the process that showed the window.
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
# Started in a locale and with the caption it gives, named its frames so.
start_linux_game() {
  env -u LANGUAGE -u LC_ALL -u LC_MESSAGES LANG="$1" SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy \
    XDG_CONFIG_HOME="$work/linux-config" "$work/linux/moss_reef" 2>/dev/null &
  linux=$!
  linux_window=$(window_named "$2")
  sleep 1
  shot "$linux_window" "$3-title"
  start_and_explore "$linux_window" "$3"
  kill "$linux"
  wait "$linux" 2>/dev/null || true
  cp "$work/fresh-linux.dat" "$work/linux/dat/my.dat"
}
cp "$work/linux/dat/my.dat" "$work/fresh-linux.dat"
start_linux_game C.UTF-8 "ＭＯＳＳ ＲＥＥＦ" linux
start_linux_game en_US.UTF-8 "MOSS REEF" linux-english

cp "$game/dat/my.dat" "$work/fresh.dat"
fresh=$(md5sum <"$work/fresh.dat")
# Wine's interface speaks English in the C.UTF-8 locale, as an English Windows does, and the game
# follows it. (Wine takes another language only from a locale that, not installed, would also cost
# it the Japanese in the folder's path.)
WINDOW_CAPTION="MOSS REEF" start_windows_game
check "an English interface gets the English caption" [ -n "$window" ]
shot "$window" english-title
check "and the Linux build's English title ($(differing english-title linux-english-title) pixels differ)" \
  same english-title linux-english-title
start_and_explore "$window" english
check "and its English status ($(differing english-started linux-english-started) pixels differ)" \
  same english-started linux-english-started
wine taskkill /im moss_reef.exe >/dev/null 2>&1
wait_for_exit "$game_pid" || true

# Japanese, chosen once and remembered by the starts after this one.
cp "$work/fresh.dat" "$game/dat/my.dat"
start_windows_game --language ja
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
start_windows_game
start_and_explore "$window" session
wineboot --end-session >/dev/null 2>&1 || true
check "the end of the session ends the game" wait_for_exit "$game_pid"
check "and saves" [ "$(md5sum <"$game/dat/my.dat")" != "$fresh" ]
check "no temporary file is left" [ -z "$(find "$game/dat" -name '*.tmp')" ]

# A save kept in another folder through a link, as Wine shows a Unix one: the game sees the file.
mkdir -p "$work/sync"
cp "$work/fresh.dat" "$work/sync/my.dat"
rm "$game/dat/my.dat"
ln -s "$work/sync/my.dat" "$game/dat/my.dat"
start_windows_game
click "$window" 148 308
wine taskkill /im moss_reef.exe >/dev/null 2>&1
check "a close ends it" wait_for_exit "$game_pid"
check "a save through a link reaches the file it leads to" \
  [ "$(md5sum <"$work/sync/my.dat")" != "$fresh" ]
link_kept() { [ -L "$game/dat/my.dat" ] && [ -z "$(find "$game/dat" "$work/sync" -name 'my.dat?*')" ]; }
check "and keeps the link, with nothing beside either" link_kept
rm "$game/dat/my.dat"
cp "$work/fresh.dat" "$game/dat/my.dat"

# A save that cannot be written at the end of the session goes to the rescue file, and the log says
# where, as standard error does on Linux.
cp "$work/fresh.dat" "$game/dat/my.dat"
chmod a-w "$game/dat/my.dat"
start_windows_game
start_and_explore "$window" rescue
wineboot --end-session >/dev/null 2>&1 || true
wait_for_exit "$game_pid" || true
check "a read-only save stays as it was" [ "$(md5sum <"$game/dat/my.dat")" = "$fresh" ]
check "and the progress goes to my.dat.rescue" [ -s "$game/dat/my.dat.rescue" ]
log=$(find "$WINEPREFIX/drive_c/users" -name moss_reef.log | head -1)
check "which the log names" grep -q 'my.dat.rescue' "$log"
# The copies below keep the mode of the file they replace.
chmod u+w "$game/dat/my.dat"

# The boxes, typing and the clipboard, under a window manager as a player's desktop has one (without
# one, Wine waits two seconds for every closed window to be withdrawn). The save holds a full set of
# item stones, so that the item box asks its question.
openbox --sm-disable >/dev/null 2>&1 &
sleep 1
cp "$work/fresh.dat" "$game/dat/my.dat"
sed -i '112,119s/^0\r$/1\r/' "$game/dat/my.dat"
start_windows_game
box_named() {
  for _ in $(seq 50); do
    xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -1 && return
    sleep 0.1
  done
}
gone() {
  for _ in $(seq 30); do
    xwininfo -id "$1" 2>/dev/null | grep -q IsViewable || return 0
    sleep 0.1
  done
  return 1
}
centre() {
  xwininfo -id "$1" | awk '/Absolute upper-left X/ {x = $4} /Absolute upper-left Y/ {y = $4}
    /Width:/ {w = $2} /Height:/ {h = $2} END {print int(x + w / 2), int(y + h / 2)}'
}
# Not centred when either place cannot be read.
centred_on() {
  local box game
  box=$(centre "$1") && game=$(centre "$2") || return 1
  read -r bx by <<<"$box"
  read -r gx gy <<<"$game"
  [ $((bx - gx)) -ge -2 ] && [ $((bx - gx)) -le 2 ] && [ $((by - gy)) -ge -2 ] && [ $((by - gy)) -le 2 ]
}
press() {
  xdotool mousemove --window "$1" "$2" "$3" click 1
  sleep 0.5
}
hint() {
  press "$window" 326 356
  box=$(box_named ころも)
}
hint
check "HINT opens a box of its own, captioned ころも" [ -n "$box" ]
check "centred on the game" centred_on "$box" "$window"
shot "$box" hint-box
# START, which the game must not take while the box is open.
press "$window" 148 308
shot "$box" hint-box-after-click
check "a click on the game leaves the box above it" same hint-box hint-box-after-click
xdotool key Return
check "Return closes the box" gone "$box"
shot "$window" after-hint
crop_start() { convert "$shots/$1.png" -crop 101x25+96+296 "$work/$1-start.png"; }
crop_start title
crop_start after-hint
check "and START was not pressed" [ "$(compare -metric AE "$work/title-start.png" "$work/after-hint-start.png" null: 2>&1)" = 0 ]
hint
xdotool key Escape
check "Escape closes it" gone "$box"
hint
xdotool windowactivate --sync "$box"
xdotool key alt+F4
check "and so does a close request" gone "$box"
# Alt went down in the box and came up once it was gone: a plain Return is no Alt and Enter, and
# presses HINT, which has the focus, again.
xdotool key Return
box=$(box_named ころも)
geometry=$(xdotool getwindowgeometry "$window" | sed -n 's/.*Geometry: //p')
check "a Return after it leaves the game in its window ($geometry)" [ "$geometry" = 370x383 ]
settings=$(find "$WINEPREFIX/drive_c/users" -path '*/moss_reef/settings.ini' | head -1)
no_full_screen_kept() { [ -z "$settings" ] || grep -q '^full_screen=0' "$settings"; }
check "and keeps no full screen for the next start" no_full_screen_kept
check "but presses HINT again" [ -n "$box" ]
xdotool key Return
check "whose box Return closes" gone "$box"

# Wine reads the keyboard map anew for each character xdotool maps; typed too fast, some are lost.
press "$window" 100 264
xdotool key ctrl+a BackSpace
xdotool type --delay 100 'Wine名前'
xdotool key ctrl+a ctrl+c
sleep 0.5
typed=$(timeout 5 xclip -o -selection clipboard || true)
check "typed text reaches the name box, and Ctrl+C puts it on the clipboard ($typed)" \
  [ "$typed" = 'Wine名前' ]

press "$window" 148 308
press "$window" 256 336
shot "$window" item-box
ask() {
  press "$window" 285 290
  box=$(box_named 確認)
}
ask
check "the full set of item stones asks its question" [ -n "$box" ]
shot "$box" question
xdotool key Escape
check "Escape closes the question" gone "$box"
ask
xdotool windowactivate --sync "$box"
xdotool key alt+F4
check "and so does a close request" gone "$box"
sleep 0.5
no_result_box() { [ -z "$(xdotool search --onlyvisible --name '^ころも$' 2>/dev/null)" ]; }
check "both answered No: no points came" no_result_box
shot "$window" item-box-after
check "and the item box is as it was" same item-box item-box-after

# CANSEL, which uncovers PASS; then PASS, and the panel's text.
press "$window" 284 360
press "$window" 244 356
press "$window" 100 100
xdotool key ctrl+a ctrl+c
sleep 0.5
pass=$(timeout 5 xclip -o -selection clipboard || true)
shot "$window" password
check "the password panel's text goes to the clipboard" grep -q '^PASS:PT0K-0$' <<<"$pass"
wine taskkill /im moss_reef.exe >/dev/null 2>&1
check "a close ends the game" wait_for_exit "$game_pid"
check "the stones are saved as they were" [ "$(sed -n '112,119p' "$game/dat/my.dat" | tr -d '\r\n')" = 11111111 ]

# A Japanese keyboard, set as xmodmap sets one (the window manager's connection keeps the server
# from resetting it): '+' is Shift and ';', '=' is Shift and '-'.
xmodmap -e 'keycode 20 = minus equal' -e 'keycode 21 = asciicircum asciitilde' \
  -e 'keycode 47 = semicolon plus' -e 'keycode 48 = colon asterisk'
start_windows_game
size_becomes() {
  for _ in $(seq 50); do
    [ "$(xdotool getwindowgeometry "$window" | sed -n 's/.*Geometry: //p')" = "$1" ] && return
    sleep 0.1
  done
  return 1
}
xdotool key ctrl+shift+semicolon
check "on a Japanese keyboard Ctrl and + zooms in" size_becomes 740x766
xdotool key ctrl+minus
check "Ctrl and - out" size_becomes 370x383
xdotool key ctrl+shift+minus
check "Ctrl and = in" size_becomes 740x766
xdotool key ctrl+0
check "and Ctrl and 0 back to 1" size_becomes 370x383
wine taskkill /im moss_reef.exe >/dev/null 2>&1
wait_for_exit "$game_pid" || true

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
