#!/usr/bin/env bash
# Corvana installed like a desktop application. From the build folder given:
#   - `cmake --install` into a DESTDIR lays out the expected tree;
#   - the desktop entry, the AppStream metadata and the manual page pass their checkers;
#   - with the DESTDIR's share/ on XDG_DATA_DIRS a .cvn file (and a report without its
#     extension) is application/x-corvana-report, and Corvana is its default application;
#   - the headless shell keeps its files beside a writable program folder that holds no
#     installed Corvana, and in $XDG_DATA_HOME/corvana when started by an ordinary user from
#     a read-only copy of the installed tree, with the templates seeded once;
#   - the Debian package built by cpack installs into a throw-away root (dpkg --root), its
#     program runs from there, and removing it leaves nothing but the user's data.
# Usage: install_test.sh <build folder>. Exit 77 means skipped.
set -u
build=${1:?usage: install_test.sh <build folder>}

# Shells started here bind 8377..8387; a private network namespace (when allowed) keeps
# another Corvana on this machine from answering their start-up probe.
if [ -z "${CORVANA_PRIVATE_NET:-}" ] && command -v ip >/dev/null && unshare -n true 2>/dev/null; then
  exec env CORVANA_PRIVATE_NET=1 unshare -n bash -c 'ip link set lo up && exec bash "$0" "$@"' "$0" "$@"
fi

skip() { echo "SKIP: $*"; exit 77; }
for tool in desktop-file-validate:desktop-file-utils update-desktop-database:desktop-file-utils \
  appstreamcli:appstream xdg-mime:xdg-utils gio:libglib2.0-bin update-mime-database:shared-mime-info \
  man:man-db cpack:cmake dpkg-deb:dpkg dpkg-shlibdeps:dpkg-dev setpriv:util-linux curl:curl python3:python3; do
  command -v "${tool%%:*}" >/dev/null || skip "${tool%%:*} is not installed (Debian package ${tool#*:})"
done
[ -x "$build/corvana" ] || skip "no built corvana in $build"

work=$(mktemp -d "${TMPDIR:-/tmp}/corvana-install-XXXXXX")
chmod 755 "$work"  # the ordinary user below must reach the read-only copy
shells=()
cleanup() {
  local pid
  for pid in "${shells[@]}"; do kill "$pid" 2>/dev/null; done
  wait 2>/dev/null
  chmod -R u+w "$work" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
pass() { echo "ok: $*"; }
check() { local what=$1; shift; if "$@"; then pass "$what"; else fail "$what"; fi; }
logged() { "$@" >>"$work/commands.log" 2>&1; }
same() { if [ "$2" = "$3" ]; then pass "$1"; else fail "$1: got '$2', want '$3'"; fi; }

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
share=$work/dest/usr/share

# --- The installed tree --------------------------------------------------------------
DESTDIR=$work/dest cmake --install "$build" --prefix /usr >"$work/install.log" 2>&1 ||
  { cat "$work/install.log"; fail "cmake --install"; }
missing=
for f in bin/corvana share/applications/corvana.desktop share/mime/packages/corvana.xml \
  share/metainfo/corvana.metainfo.xml share/man/man1/corvana.1.gz share/doc/corvana/copyright \
  share/corvana/templates/invoice.cvn share/corvana/templates/sales-analysis.cvn \
  share/icons/hicolor/scalable/apps/corvana.svg \
  share/icons/hicolor/scalable/mimetypes/application-x-corvana-report.svg \
  share/icons/hicolor/16x16/apps/corvana.png share/icons/hicolor/48x48/apps/corvana.png \
  share/icons/hicolor/256x256/apps/corvana.png \
  share/icons/hicolor/48x48/mimetypes/application-x-corvana-report.png; do
  [ -s "$work/dest/usr/$f" ] || missing+=" $f"
done
same "installed tree" "${missing:-none missing}" "none missing"
# Each PNG icon is as large as the folder it stands in says.
wrong=$(python3 - "$share/icons/hicolor" <<'EOF'
import glob, struct, sys
for png in sorted(glob.glob(sys.argv[1] + '/*x*/*/*.png')):
    w, h = struct.unpack('>II', open(png, 'rb').read()[16:24])
    if f'{w}x{h}' != png.split('/')[-3]:
        print(png.split('/hicolor/')[1], f'{w}x{h}')
EOF
)
same "icon sizes match their folders" "${wrong:-all}" "all"

# --- Desktop entry, AppStream metadata, manual page --------------------------------------
check "desktop-file-validate" desktop-file-validate "$share/applications/corvana.desktop"
# The component's id follows the desktop entry's name, corvana.desktop, which is not a
# reverse domain name; every other finding fails the check.
check "appstreamcli validate" appstreamcli validate --no-net --override=cid-desktopapp-is-not-rdns=info \
  "$share/metainfo/corvana.metainfo.xml"
newest=$(grep -o '<release version="[^"]*"' "$share/metainfo/corvana.metainfo.xml" | head -1 | cut -d'"' -f2)
same "newest release in the metadata is the project's version" "$newest" "$version"
same "manual page names the version" "$(zcat "$share/man/man1/corvana.1.gz" | sed -n 's/^\.TH .*"Corvana \([^"]*\)".*/\1/p')" "$version"
manwarnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$share/man/man1/corvana.1.gz" 2>&1 >/dev/null)
same "manual page renders without warnings" "${manwarnings:-none}" "none"
grep -q '^Exec=corvana %f$' "$share/applications/corvana.desktop" &&
  grep -q '^MimeType=application/x-corvana-report;$' "$share/applications/corvana.desktop"
check "desktop entry opens .cvn files with corvana" test $? -eq 0

# --- The file type ------------------------------------------------------------------------
update-mime-database "$share/mime" 2>/dev/null
update-desktop-database "$share/applications"
mkdir -p "$work/files" "$work/empty"
python3 - "$work/files" <<'EOF'
import sys, zipfile
def write(name, entries):
    with zipfile.ZipFile(f'{sys.argv[1]}/{name}', 'w') as z:
        for entry, text in entries: z.writestr(entry, text)
report = [('doc.json', '{"schemaVersion":4}'), ('assets/a-logo', 'x')]
write('omzet.cvn', report)
write('OMZET.CVN', report)
write('zonder-extensie', report)
write('other.zip', [('a.txt', 'x')])
write('doc-later', [('a.txt', 'x'), ('doc.json', '{}')])
EOF
xdg() {
  env XDG_DATA_HOME="$work/empty" XDG_CONFIG_HOME="$work/empty" XDG_DATA_DIRS="$share:/usr/share" "$@"
}
while read -r file want; do
  same "file type of $file" "$(xdg XDG_CURRENT_DESKTOP=GNOME xdg-mime query filetype "$work/files/$file")" "$want"
done <<'EOF'
omzet.cvn application/x-corvana-report
OMZET.CVN application/x-corvana-report
zonder-extensie application/x-corvana-report
other.zip application/zip
doc-later application/zip
EOF
same "default application for .cvn" \
  "$(xdg XDG_CURRENT_DESKTOP=X-Generic xdg-mime query default application/x-corvana-report)" "corvana.desktop"

# --- Where the shell keeps its files ------------------------------------------------------
# startShell NAME EXE [env and setpriv words...]: the shell headless, its commands from a
# pipe held open on a descriptor of its own; its lines go to $work/NAME.out.
startShell() {
  local name=$1 exe=$2; shift 2
  rm -f "$work/$name.in"; mkfifo "$work/$name.in"
  env -u XDG_DATA_HOME -u DISPLAY -u WAYLAND_DISPLAY CORVANA_HEADLESS=1 "$@" "$exe" \
    <"$work/$name.in" >"$work/$name.out" 2>"$work/$name.err" &
  shells+=($!)
  eval "exec {fd_$name}>\"$work/$name.in\""
  local i
  for i in $(seq 1 100); do grep -q '^status: http://127.0.0.1:' "$work/$name.out" && break; sleep 0.1; done
  port=$(sed -n 's|^status: http://127.0.0.1:\([0-9]*\)$|\1|p' "$work/$name.out" | head -1)
  [ -n "$port" ] || { cat "$work/$name.out" "$work/$name.err"; fail "$name: no status line"; return 1; }
}
stopShell() {
  local name=$1 fdvar="fd_$1" pid=${shells[-1]} i
  echo close >&"${!fdvar}"
  for i in $(seq 1 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  eval "exec ${!fdvar}>&-"
}
api() { curl -s -m 5 "$@"; }
templateIds() { api "http://127.0.0.1:$port/api/templates" | python3 -c 'import json,sys; print(" ".join(sorted(t["id"] for t in json.load(sys.stdin))))'; }
saveReport() { api -X POST -H 'Content-Type: application/json' -d '{"schemaVersion":4}' "http://127.0.0.1:$port/api/save?name=$1" >/dev/null; }
lineAfterStatus() { sed -n '/^status: http/{n;p;q}' "$work/$1.out"; }
starters=$(cd "$share/corvana/templates" && ls *.cvn | sed 's/\.cvn$//' | sort | tr '\n' ' ' | sed 's/ $//')

# A writable folder without an installed Corvana beside it: everything stays as it was.
mkdir -p "$work/portable"
cp "$build/corvana" "$work/portable/corvana"
if startShell portable "$work/portable/corvana" HOME="$work/portable-home" XDG_DATA_HOME="$work/portable-xdg"; then
  saveReport beside
  stopShell portable
  same "writable program folder: no files line" "$(lineAfterStatus portable)" "navigate: http://127.0.0.1:$port/?embed=1"
  check "writable program folder: report saved beside the program" test -s "$work/portable/datasets/beside.cvn"
  check "writable program folder: nothing in the user's folders" test ! -e "$work/portable-xdg" -a ! -e "$work/portable-home"
fi

# An ordinary user starts the installed program from a read-only copy of the tree.
cp -a "$work/dest/usr" "$work/readonly"
chmod -R a-w "$work/readonly"
mkdir -p "$work/user"
chown 65534:65534 "$work/user"
asUser=(setpriv --reuid=65534 --regid=65534 --clear-groups env HOME="$work/user" XDG_DATA_HOME="$work/user/data")
if startShell readonly "$work/readonly/bin/corvana" "${asUser[@]}"; then
  same "read-only install: files line" "$(lineAfterStatus readonly)" "files: $work/user/data/corvana/"
  same "read-only install: seeded templates listed" "$(templateIds)" "$starters"
  saveReport mine
  stopShell readonly
  check "read-only install: report saved in the user's data folder" test -s "$work/user/data/corvana/datasets/mine.cvn"
  check "read-only install: nothing new in the program's tree" diff -r "$work/dest/usr" "$work/readonly"
fi
# The templates folder is the user's once it exists: a removed template stays removed.
rm -f "$work/user/data/corvana/templates/invoice.cvn"
if startShell again "$work/readonly/bin/corvana" "${asUser[@]}"; then
  same "second start: templates not seeded again" "$(templateIds)" "$(echo "$starters" | tr ' ' '\n' | grep -vx invoice | tr '\n' ' ' | sed 's/ $//')"
  stopShell again
fi

# --- The Debian package --------------------------------------------------------------------
if ! cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/pkg" >"$work/cpack.log" 2>&1; then
  cat "$work/cpack.log"; fail "cpack -G DEB"
else
  deb=$(ls "$work"/pkg/corvana_*.deb)
  same "package version" "$(dpkg-deb -f "$deb" Version)" "$version"
  depends=$(dpkg-deb -f "$deb" Depends)
  wanted=(fonts-liberation 'libc6 (' libarchive13 libjavascriptcoregtk-4.1-0)
  # The desktop host's libraries, also where the host is a module inside the executable.
  grep -q '^DESKTOP_FOUND:INTERNAL=1$' "$build/CMakeCache.txt" && wanted+=(libgtk-3-0 libwebkit2gtk-4.1-0)
  for want in "${wanted[@]}"; do
    case "$depends" in *"$want"*) pass "Depends names $want" ;; *) fail "Depends lacks $want: $depends" ;; esac
  done
  same "Recommends" "$(dpkg-deb -f "$deb" Recommends)" "chromium"
  # A throw-away root with an empty package database; the libraries come from this machine.
  root=$work/root
  mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates" "$work/home"
  touch "$root/var/lib/dpkg/status" "$root/var/lib/dpkg/available"
  check "dpkg -i into a throw-away root" logged dpkg --root="$root" --force-depends -i "$deb"
  if startShell packaged "$root/usr/bin/corvana" HOME="$work/home"; then
    same "packaged program: files line" "$(lineAfterStatus packaged)" "files: $work/home/.local/share/corvana/"
    same "packaged program: serves the front end" "$(api -o /dev/null -w '%{http_code}' "http://127.0.0.1:$port/")" "200"
    same "packaged program: seeded templates listed" "$(templateIds)" "$starters"
    saveReport kept
    stopShell packaged
  fi
  check "dpkg -r" logged dpkg --root="$root" -r corvana
  left=$(cd "$root" && find . -mindepth 1 -not -path './var' -not -path './var/lib' -not -path './var/lib/dpkg*' | sort)
  same "nothing of the package is left" "${left:-nothing}" "nothing"
  check "the user's data stays" test -s "$work/home/.local/share/corvana/datasets/kept.cvn"
fi

echo "$failures failure(s)"
[ "$failures" -eq 0 ]
