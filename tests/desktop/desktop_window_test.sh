#!/usr/bin/env bash
# The desktop window under Xvfb: the real `corvana` with CORVANA_TRACE=1 in a fresh
# folder. Checks the window's size, place and minimum, that the embedded browser
# fetches the front end's main bundle from the shell, that the menus, title and Save
# item follow the prefs and state endpoints, the three shortcuts (in the page and in
# an open menu, one save command each), F1 and the Help menu, the page's readouts in
# the window's status bar, a Yes/No box that holds the server until answered,
# a screenshot that is not blank, Import through the file dialog, Exit with code 0,
# the message when no window can be opened, that the executable itself does not need
# GTK, and the headless fallback when the desktop module cannot be loaded.
# Usage: desktop_window_test.sh <path of corvana>. Exit 77 means skipped.
set -u
exe=${1:?usage: desktop_window_test.sh <corvana>}

# Any other shell on this machine holds a port of 8377..8387 and answers the start-up
# probe; a private network namespace (when allowed) keeps this shell's loopback apart.
if [ -z "${CORVANA_PRIVATE_NET:-}" ] && command -v ip >/dev/null && unshare -n true 2>/dev/null; then
  exec env CORVANA_PRIVATE_NET=1 unshare -n bash -c 'ip link set lo up && exec bash "$0" "$@"' "$0" "$@"
fi

skip() { echo "SKIP: $*"; exit 77; }
for tool in Xvfb xwininfo xprop xdotool import convert curl; do
  command -v "$tool" >/dev/null || skip "$tool is not installed (Debian packages xvfb, x11-utils, xdotool, imagemagick, curl)"
done

work=$(mktemp -d "${TMPDIR:-/tmp}/corvana-desktop-XXXXXX")
xvfb=; shell=; failures=0
cleanup() {
  [ -n "$shell" ] && kill "$shell" 2>/dev/null
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
pass() { echo "ok: $*"; }

# Waits until the trace holds a line equal to $1 (at least $2 times, default 1).
waitLine() {
  local want=$1 count=${2:-1} tries=${3:-200} i
  for i in $(seq 1 "$tries"); do
    [ "$(grep -cxF -- "$want" "$work/out.txt")" -ge "$count" ] && return 0
    sleep 0.1
  done
  return 1
}
expectLine() { if waitLine "$@"; then pass "line: $1"; else fail "no line '$1'${2:+ ($2 times)}"; fi; }
lineCount() { grep -cxF -- "$1" "$work/out.txt"; }

# A display of our own; Xvfb picks a free number and reports it.
Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
for i in $(seq 1 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || skip "Xvfb did not start: $(tail -1 "$work/xvfb.log")"
export DISPLAY=":$(head -1 "$work/display")"

# The shell in its own folder, with profile, cache and home inside it. The server's
# reads are traced with strace when it is there, to see what the browser asks for.
mkdir -p "$work/app" "$work/tmp"
cp "$exe" "$work/app/corvana"
tracer=()
command -v strace >/dev/null && tracer=(strace -qq -e trace=recvfrom -s 256 -o "$work/recv.txt")
runShell() {
  env -u CORVANA_HEADLESS -u LOCALAPPDATA -u WEBVIEW2_USER_DATA_FOLDER -u WAYLAND_DISPLAY \
    CORVANA_TRACE=1 HOME="$work" XDG_DATA_HOME="$work/xdg" TMPDIR="$work/tmp" "$@" </dev/null
}
runShell "${tracer[@]}" "$work/app/corvana" >"$work/out.txt" 2>"$work/err.txt" &
shell=$!

for i in $(seq 1 200); do grep -q '^status: http://127.0.0.1:' "$work/out.txt" && break; sleep 0.1; done
port=$(sed -n 's|^status: http://127.0.0.1:\([0-9]*\)$|\1|p' "$work/out.txt" | head -1)
if [ -z "$port" ]; then
  grep -q 'draait al' "$work/out.txt" && skip "another Corvana answers on the port range: $(cat "$work/out.txt")"
  cat "$work/out.txt" "$work/err.txt"
  echo "FAIL: no status line"; exit 1
fi
base="http://127.0.0.1:$port"
post() { curl -s -m 5 -X POST -H 'Content-Type: application/json' -d "$2" "$base$1" >/dev/null; }

expected_start=$(printf '%s\n' "title: Corvana 1.0.1" "menu: Bestand checks=10,11" "save-item: enabled" \
  "status: $base" "navigate: $base/?embed=1")
if [ "$(head -5 "$work/out.txt")" = "$expected_start" ]; then pass "start-up lines"; else
  fail "start-up lines:"; head -5 "$work/out.txt"; fi

# The window: 1280 x 840, centred on the 1920 x 1080 screen, minimum 960 x 600.
win=
for i in $(seq 1 100); do
  win=$(xdotool search --onlyvisible --name '^Corvana 1\.0\.1$' 2>/dev/null | head -1)
  [ -n "$win" ] && break; sleep 0.1
done
if [ -z "$win" ]; then fail "no visible window titled 'Corvana 1.0.1'"; else
  info=$(xwininfo -id "$win")
  geometry=$(echo "$info" | awk '/Absolute upper-left X/{x=$NF} /Absolute upper-left Y/{y=$NF} /Width:/{w=$NF} /Height:/{h=$NF} END{print w"x"h"+"x"+"y}')
  if [ "$geometry" = "1280x840+320+120" ]; then pass "window 1280x840 centred"; else fail "window geometry $geometry"; fi
  if xprop -id "$win" WM_NORMAL_HINTS | grep -q 'minimum size: 960 by 600'; then pass "minimum size"; else
    fail "minimum size: $(xprop -id "$win" WM_NORMAL_HINTS | grep -i minimum)"; fi
fi

# The browser loads the entry page from the shell: the server receives the request
# for the main bundle that the page names.
bundle=$(curl -s -m 5 "$base/?embed=1" | grep -o '/assets/index-[A-Za-z0-9_-]*\.js' | head -1)
if [ ${#tracer[@]} -eq 0 ]; then echo "SKIP (part): strace missing, the bundle request is not checked"
elif [ -z "$bundle" ]; then fail "the entry page names no main bundle"
else
  for i in $(seq 1 300); do grep -qF "GET $bundle HTTP/1.1" "$work/recv.txt" && break; sleep 0.1; done
  if grep -qF "GET $bundle HTTP/1.1" "$work/recv.txt"; then pass "browser fetched $bundle"; else fail "no request for $bundle"; fi
fi

# The browser keeps its profile in the user's data folder and its cache in the temporary one.
[ -d "$work/xdg/Corvana/WebKit" ] && pass "profile folder" || fail "no profile under \$XDG_DATA_HOME/Corvana/WebKit"
[ -d "$work/tmp/WebView2_Cache" ] && pass "cache folder" || fail "no cache under \$TMPDIR/WebView2_Cache"

# Menus, title and Save item follow the endpoints.
post /api/prefs '{"locale":"en"}'
expectLine "menu: File checks=10,12"
post /api/state '{"name":"Omzet","dirty":false}'
expectLine "title: Corvana — Omzet"
expectLine "save-item: disabled"

# Shortcuts with the focus inside the page. Ctrl+S does nothing while Save is greyed.
save="script: if(window.desktopSaveRequest)window.desktopSaveRequest()"
xdotool mousemove 960 600 click 1
sleep 0.5
xdotool key ctrl+s ctrl+n ctrl+o
expectLine "script: if(window.desktopNewDoc)window.desktopNewDoc()"
expectLine "status: New report"
expectLine "script: if(window.desktopOpenLibrary)window.desktopOpenLibrary()"
[ "$(lineCount "$save")" -eq 0 ] && pass "greyed Save ignores Ctrl+S" || fail "Ctrl+S saved while Save was greyed"

# F1 and the Help menu's last item, About, reach the page's hooks.
xdotool key F1
expectLine "script: if(window.desktopOpenHelp)window.desktopOpenHelp()"
xdotool key F10; sleep 0.3
for key in Left Up Return; do xdotool key "$key"; sleep 0.2; done
expectLine "script: if(window.desktopOpenAbout)window.desktopOpenAbout()"
xdotool key Escape

# One status bar: the page hides its own and hands its readouts, the page format among
# them, to the window's.
for i in $(seq 1 200); do grep -q '^readouts: .* mm' "$work/out.txt" && break; sleep 0.1; done
readouts=$(grep '^readouts: .* mm' "$work/out.txt" | tail -1)
[ -n "$readouts" ] && pass "${readouts}" || fail "no readouts from the page in the window's status bar"

# With unsaved changes Ctrl+S saves once, in the page and in an open menu alike.
dirty() {
  local before; before=$(lineCount "save-item: enabled")
  post /api/state '{"name":"Omzet","dirty":true}'
  waitLine "save-item: enabled" $((before + 1))
}
# Presses the keys ($1) with the dirty mark freshly set until the trace shows the line
# ($2) once more: the front end may report a clean state of its own between our post
# and the key. Three tries; an open menu is closed between them.
withUnsavedChanges() {
  local keys=$1 want=$2 count try key
  count=$(lineCount "$want")
  for try in 1 2 3; do
    dirty
    for key in $keys; do xdotool key "$key"; sleep 0.3; done
    waitLine "$want" $((count + 1)) 30 && return 0
    xdotool key Escape
  done
  return 1
}
for keys in "ctrl+s" "F10 ctrl+s"; do
  before=$(lineCount "$save")
  if withUnsavedChanges "$keys" "$save"; then
    sleep 1
    [ "$(lineCount "$save")" -eq $((before + 1)) ] && pass "$keys: one save" || fail "$keys: more than one save"
  else fail "$keys: no save"; fi
done
expectLine "title: Corvana — Omzet •"

# New with unsaved changes asks first; the server waits while the box is open, and No
# leaves the page alone.
if withUnsavedChanges "ctrl+n" "message: warning Report has unsaved changes | Changes will be lost. Continue anyway?"
then pass "New asks first"; else fail "no warning for New with unsaved changes"; fi
new_docs=$(lineCount "script: if(window.desktopNewDoc)window.desktopNewDoc()")
box=
for i in $(seq 1 50); do
  box=$(xdotool search --onlyvisible --name '^Report has unsaved changes$' 2>/dev/null | head -1)
  [ -n "$box" ] && break; sleep 0.1
done
[ -n "$box" ] && pass "warning box shown" || fail "no box titled 'Report has unsaved changes'"
import -window root "$work/screen.png"
if curl -s -m 1 "$base/api/ping" >/dev/null; then fail "server answered while the box was open"; else pass "server waits for the box"; fi
xdotool key Escape
sleep 0.5
curl -s -m 5 "$base/api/ping" | grep -q '"ok":true' && pass "server answers after the box" || fail "no answer after the box"
[ "$(lineCount "script: if(window.desktopNewDoc)window.desktopNewDoc()")" -eq "$new_docs" ] && pass "No keeps the report" ||
  fail "New ran after No"

# The screenshot (taken with the box open) is not blank: the window area has many colours.
colours=$(convert "$work/screen.png" -crop 1280x840+320+120 +repage -format '%k' info: 2>/dev/null)
[ "${colours:-0}" -ge 16 ] && pass "screenshot has $colours colours" || fail "screenshot looks blank ($colours colours)"
cp "$work/screen.png" "${CORVANA_SCREENSHOT:-$PWD/desktop-window.png}" 2>/dev/null

# Import through the menu and the open-file dialog, with a report whose extension is
# in capitals: typing a path in the dialog opens it.
python3 -c 'import sys, zipfile; zipfile.ZipFile(sys.argv[1], "w").writestr("doc.json", "{\"schemaVersion\":4}")' \
  "$work/Omzet.CVN"
before=$(lineCount "save-item: disabled")
post /api/state '{"name":"Omzet","dirty":false}'
waitLine "save-item: disabled" $((before + 1))
xdotool key F10; sleep 0.3
for key in Down Down Down Return; do xdotool key "$key"; sleep 0.2; done
chooser=
for i in $(seq 1 50); do
  chooser=$(xdotool search --onlyvisible --name '^Corvana-rapport openen$' 2>/dev/null | head -1)
  [ -n "$chooser" ] && break; sleep 0.1
done
if [ -z "$chooser" ]; then fail "no dialog titled 'Corvana-rapport openen'"; else
  pass "open-file dialog shown"
  # Without a window manager the dialog gets the keyboard only when given it; "/" opens
  # the location field, which drops what is typed while it appears.
  xdotool windowfocus "$chooser"; sleep 0.3
  xdotool type "/"; sleep 0.5; xdotool key ctrl+a
  xdotool type --delay 20 "$work/Omzet.CVN"; sleep 0.5; xdotool key Return
  expectLine "status: Geopend: $work/Omzet.CVN"
  expectLine "script: location.replace('/?open=1&embed=1')"
fi

# Exit from the File menu through the keyboard: the last item of the first menu.
[ -n "$win" ] && xdotool windowfocus "$win" 2>/dev/null; sleep 0.3
xdotool key F10; sleep 0.3; xdotool key Up; sleep 0.2; xdotool key Return
code=
for i in $(seq 1 100); do kill -0 "$shell" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$shell" 2>/dev/null; then fail "Exit did not end the shell"; else
  wait "$shell"; code=$?; shell=
  [ "$code" -eq 0 ] && pass "Exit ends with code 0" || fail "exit code $code"
fi

# No window can be opened on a display that does not exist: the message goes to stdout.
display_missing=":$(( $(head -1 "$work/display") + 517 ))"
DISPLAY=$display_missing env -u CORVANA_HEADLESS -u WAYLAND_DISPLAY HOME="$work" XDG_DATA_HOME="$work/xdg" \
  "$work/app/corvana" >"$work/out2.txt" 2>/dev/null </dev/null
code=$?
if grep -qxF "message: error Corvana 1.0.1 | OpenWindow() mislukt." "$work/out2.txt" && [ "$code" -eq 0 ]; then
  pass "no display: message and exit code 0"; else fail "no display: code $code, output: $(cat "$work/out2.txt")"; fi

# The executable itself needs neither GTK nor WebKitGTK: they come with the desktop
# module, which is loaded only when a window opens.
needed=$(readelf -d "$exe" 2>/dev/null | grep NEEDED)
if [ -z "$needed" ]; then echo "SKIP (part): readelf missing, the executable's needs are not checked"
elif echo "$needed" | grep -qE 'libgtk-3|libgdk-3|libwebkit2gtk'; then fail "the executable needs GTK itself"
else pass "GTK and WebKitGTK are not among the executable's needs"; fi

# A desktop module that cannot be loaded (WebKitGTK unreadable, through a private
# mount) leaves the shell headless with one line on stderr; it serves, and "close" ends it.
webkit=$(ldconfig -p 2>/dev/null | awk '/libwebkit2gtk-4\.1\.so\.0 /{print $NF; exit}')
if [ -z "$webkit" ] || ! unshare -m true 2>/dev/null; then echo "SKIP (part): no private mount, the fallback is not checked"
else
  mkfifo "$work/in"
  env -u CORVANA_HEADLESS -u WAYLAND_DISPLAY HOME="$work" XDG_DATA_HOME="$work/xdg" \
    unshare -m sh -c 'mount --bind /dev/null "$1" && exec "$2"' sh "$webkit" "$work/app/corvana" \
    <"$work/in" >"$work/out3.txt" 2>"$work/err3.txt" &
  shell=$!
  exec 4>"$work/in"
  for i in $(seq 1 100); do grep -q '^status: http://127.0.0.1:' "$work/out3.txt" && break; sleep 0.1; done
  port=$(sed -n 's|^status: http://127.0.0.1:\([0-9]*\)$|\1|p' "$work/out3.txt" | head -1)
  curl -s -m 5 "http://127.0.0.1:$port/api/ping" | grep -q '"ok":true' && pass "fallback: headless shell answers" ||
    fail "fallback: no answer ($(cat "$work/out3.txt" "$work/err3.txt"))"
  (echo close >&4) 2>/dev/null; exec 4>&-  # a subshell: a shell already gone must not end this script
  for i in $(seq 1 100); do kill -0 "$shell" 2>/dev/null || break; sleep 0.1; done
  wait "$shell"; code=$?; shell=
  [ "$code" -eq 0 ] && pass "fallback: close ends with code 0" || fail "fallback: exit code $code"
  if grep -q '^corvana: no desktop window, running headless: .*libwebkit2gtk' "$work/err3.txt"; then
    pass "fallback: the reason on stderr"; else fail "fallback: stderr was: $(cat "$work/err3.txt")"; fi
fi

if [ "$failures" -gt 0 ]; then echo "--- trace:"; cat "$work/out.txt"; fi
echo "$failures failure(s)"
[ "$failures" -eq 0 ]
