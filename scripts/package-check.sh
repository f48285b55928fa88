#!/usr/bin/env bash
# Builds the Debian package, unpacks it into a scratch root (no root rights, no container)
# and starts the installed program headless until its main window is mapped.
#
#   bash scripts/package-check.sh [BUILD_DIR]
#
# The installed program is started with JIANTU_EXIT_WHEN_SHOWN=media, a variable read only for
# this check (src/shell/exitwhenshown.cpp): the program prints the folders it uses and the
# main window's title once that window is mapped, whether its sound module loads, and ends.
# Its HOME is in the scratch folder.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${1:-build}

cmake -S . -B "$BUILD" -G Ninja >/dev/null
cmake --build "$BUILD" -j2 --target jiantu
(cd "$BUILD" && cpack -G DEB >/dev/null)

deb=$(ls -t "$BUILD"/jiantu_*.deb | head -n1)
ddeb=$(ls -t "$BUILD"/jiantu-dbgsym_*.ddeb | head -n1)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "package-check: $*" >&2; exit 1; }

dpkg-deb --info "$deb" >"$scratch/info"
grep -q '^ Package: jiantu$' "$scratch/info" || fail "package name"
grep -q '^ Depends:.*libqt6widgets6' "$scratch/info" || fail "no library dependencies"
dpkg-deb -x "$deb" "$scratch/root"
r="$scratch/root"
for f in usr/bin/jiantu usr/share/jiantu/wb86.dat usr/share/jiantu/wb98.dat \
         usr/share/jiantu/mybmp.dll usr/share/jiantu/forms.rcc usr/share/jiantu/zimbrel.html \
         usr/share/jiantu/typeless.html usr/share/jiantu/music/sound/type.wav \
         usr/share/jiantu/english/word/0.txt usr/share/jiantu/chinese/article/0/1.txt \
         usr/share/applications/jiantu.desktop \
         usr/share/icons/hicolor/16x16/apps/jiantu.png usr/share/icons/hicolor/48x48/apps/jiantu.png \
         usr/share/icons/hicolor/256x256/apps/jiantu.png; do
    [ -s "$r/$f" ] || fail "missing $f"
done
[ -n "$(ls "$r/usr/share/jiantu/Samples")" ] || fail "no samples"
for f in zimbrel.ini record.mdb; do
    [ ! -e "$r/usr/share/jiantu/$f" ] || fail "$f is shipped"
done
grep -qx 'Name=键途' "$r/usr/share/applications/jiantu.desktop" || fail "desktop name"
grep -qx 'Categories=Education;Qt;' "$r/usr/share/applications/jiantu.desktop" || fail "desktop categories"
if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$r/usr/share/applications/jiantu.desktop"
fi
# (Listings are read whole before searching: grep -q stopping early would end the lister
# with a broken pipe, which pipefail counts as a failure.)
kind=$(file "$r/usr/bin/jiantu")
grep -q ', stripped' <<<"$kind" || fail "the executable is not stripped"
debugfiles=$(dpkg-deb -c "$ddeb")
grep -q '/usr/lib/debug/.build-id/.*\.debug' <<<"$debugfiles" || fail "no debug information"

# Start it from the scratch root with a scratch home.
export HOME="$scratch/home" XDG_DATA_HOME="$scratch/home/.local/share"
export XDG_CONFIG_HOME="$scratch/home/.config" XDG_RUNTIME_DIR="$scratch/run"
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
out=$(cd / && JIANTU_EXIT_WHEN_SHOWN=media QT_QPA_PLATFORM=offscreen timeout 60 "$r/usr/bin/jiantu") ||
    fail "the installed program did not reach its main window (exit $?): $out"
echo "$out"
grep -qx 'title=\[键途2006  \]' <<<"$out" || fail "main window title"
grep -qx 'displayname=jiantu' <<<"$out" || fail "a display name is appended to every title"
grep -qx "program=$r/usr/share/jiantu" <<<"$out" || fail "program folder not the installed one"
grep -qx "data=$XDG_DATA_HOME/jiantu/jiantu" <<<"$out" || fail "data folder not the per-user one"
grep -qx "media=loaded" <<<"$out" || fail "the sound and speech module is not found"

printf 'package: %s %s KB; executable %s KB stripped; debug package %s KB\n' \
    "$(basename "$deb")" "$(( $(stat -c %s "$deb") / 1024 ))" \
    "$(( $(stat -c %s "$r/usr/bin/jiantu") / 1024 ))" "$(( $(stat -c %s "$ddeb") / 1024 ))"
echo "package-check: the package installs and its program starts"
