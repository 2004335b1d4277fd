#!/usr/bin/env bash
# Packages the build with scripts/package.sh, looks at the package's control
# fields, unpacks it into a scratch root (dpkg -x) and runs the programs from
# there in a clean environment.
#
#   package-test.sh BUILD_DIR VERSION SOURCE_DIR
set -uo pipefail
build=$1
version=$2
source=$3
tmp=$(mktemp -d /tmp/dazeze-package-test-XXXXXX)
trap 'rm -rf "$tmp"' EXIT
failed=0
fail() { echo "FAIL: $*"; failed=1; }

deb=$("$source/scripts/package.sh" --from "$build" "$tmp/out") || { echo "FAIL: package.sh"; exit 1; }
[ -f "$deb" ] || { echo "FAIL: package.sh named no file: $deb"; exit 1; }
echo "package: $(basename "$deb")"

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = dazeze-adjust ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version: $(field Version), not $version"
# The description is text, not a CMake list whose separators start its lines.
field Description | grep -q '^ *;' && fail "a line of the description starts with a semicolon: $(field Description)"
depends=$(field Depends)
echo "Depends: $depends"
# The package names alone, one a line.
names=$(sed -E 's/ *\([^)]*\)//g; s/, */\n/g' <<<"$depends")
for package in libqt6widgets6 libqt6gui6 libqt6core6 libc6 libstdc++6; do
  grep -qxF "$package" <<<"$names" || fail "Depends lacks $package"
done

root=$tmp/root
dpkg -x "$deb" "$root" || { echo "FAIL: dpkg -x"; exit 1; }
for program in dazeze-adjust dazeze-service dazeze-job dazeze-vprinter; do
  [ -x "$root/usr/bin/$program" ] || fail "the package has no usr/bin/$program"
done
for file in share/dazeze/CD-R2.prn share/applications/org.dazeze.adjust.desktop \
            share/metainfo/org.dazeze.adjust.metainfo.xml share/icons/hicolor/scalable/apps/org.dazeze.adjust.svg \
            share/icons/hicolor/48x48/apps/org.dazeze.adjust.png share/man/man1/dazeze-service.1; do
  [ -s "$root/usr/$file" ] || fail "the package has no usr/$file"
done
# A library a program links must be a dependency: libjpeg too, once a program uses it.
if readelf -d "$root"/usr/bin/* 2>/dev/null | grep -q 'NEEDED.*libjpeg\.so\.62'; then
  grep -qxF libjpeg62-turbo <<<"$names" || fail "a program links libjpeg but Depends lacks libjpeg62-turbo"
fi

home=$tmp/home
mkdir -p "$home" "$tmp/elsewhere"
run() { (cd "$tmp/elsewhere" && env -i HOME="$home" PATH=/usr/bin:/bin "$@"); }
out=$(run "$root/usr/bin/dazeze-service" --help 2>&1) || fail "dazeze-service --help failed: $out"
grep -q "^Commands:" <<<"$out" || fail "dazeze-service --help lists no commands"
out=$(run "$root/usr/bin/dazeze-vprinter" list 2>&1) || fail "dazeze-vprinter list failed: $out"
[ "$(grep -c '^USB00[123] ' <<<"$out")" = 3 ] || fail "dazeze-vprinter list said: $out"
run "$root/usr/bin/dazeze-vprinter" poke USB001 0x10 0xAB >/dev/null 2>&1 || fail "dazeze-vprinter poke failed"
ls "$home/.local/state/dazeze/vprinter/"* >/dev/null 2>&1 || fail "no state under ~/.local/state/dazeze/vprinter"
run env XDG_DATA_DIRS="$tmp/nodata" "$root/usr/bin/dazeze-job" cdr >"$tmp/cdr.out" 2>"$tmp/cdr.err" ||
  fail "dazeze-job cdr from the unpacked root: $(cat "$tmp/cdr.err")"
cmp -s "$tmp/cdr.out" "$source/resources/CD-R2.prn" || fail "dazeze-job cdr did not send the packaged CD-R2.prn"

# What `apt install ./...deb` would do here: every dependency resolvable.
if command -v apt-get >/dev/null 2>&1; then
  apt-get -s -q install "$deb" >"$tmp/apt.log" 2>&1 || { cat "$tmp/apt.log"; fail "apt-get cannot install the package"; }
fi

[ "$failed" = 0 ] && echo "the Debian package unpacks and its programs run"
exit "$failed"
