#!/usr/bin/env bash
# Installs the build into a temporary prefix and runs the installed programs
# as a technician would on a workshop laptop: clean environment, a home of
# their own, started from a directory that has nothing of ours in it.
#
#   install-test.sh BUILD_DIR VERSION SOURCE_DIR
set -uo pipefail
build=$1
version=$2
source=$3
tmp=$(mktemp -d /tmp/dazeze-install-test-XXXXXX)
trap 'rm -rf "$tmp"' EXIT
prefix=$tmp/prefix
failed=0
fail() { echo "FAIL: $*"; failed=1; }

if ! cmake --install "$build" --prefix "$prefix" >"$tmp/install.log" 2>&1; then
  cat "$tmp/install.log"
  echo "FAIL: cmake --install"
  exit 1
fi

expected=(
  bin/dazeze-adjust bin/dazeze-service bin/dazeze-job bin/dazeze-vprinter
  share/dazeze/CD-R2.prn
  share/applications/org.dazeze.adjust.desktop
  share/metainfo/org.dazeze.adjust.metainfo.xml
  share/icons/hicolor/scalable/apps/org.dazeze.adjust.svg
  share/man/man1/dazeze-adjust.1 share/man/man1/dazeze-service.1
  share/man/man1/dazeze-job.1 share/man/man1/dazeze-vprinter.1
)
for size in 16 32 48 64 128 256; do expected+=("share/icons/hicolor/${size}x${size}/apps/org.dazeze.adjust.png"); done
for file in "${expected[@]}"; do
  [ -s "$prefix/$file" ] || fail "the installation has no $file"
done
for program in dazeze-adjust dazeze-service dazeze-job dazeze-vprinter; do
  [ -x "$prefix/bin/$program" ] || fail "bin/$program is not executable"
done
# Only the four programs: the build's helpers stay in the build tree, and the
# print file is not beside the programs, so finding it proves the share/ lookup.
installed_bin=$(cd "$prefix/bin" && ls | sort | tr '\n' ' ')
[ "$installed_bin" = "dazeze-adjust dazeze-job dazeze-service dazeze-vprinter " ] ||
  fail "bin/ holds: $installed_bin"
# Each PNG is of the size its folder says.
for size in 16 32 48 64 128 256; do
  png=$prefix/share/icons/hicolor/${size}x${size}/apps/org.dazeze.adjust.png
  [ -f "$png" ] || continue
  dims=$(od -An -tu1 -j16 -N8 "$png" | awk '{print $3*256+$4 "x" $7*256+$8}')
  [ "$dims" = "${size}x${size}" ] || fail "$png is $dims"
done
# The installed metainfo carries the project's version.
grep -q "<release version=\"$version\"" "$prefix/share/metainfo/org.dazeze.adjust.metainfo.xml" ||
  fail "the metainfo does not name release $version"

home=$tmp/home
elsewhere=$tmp/elsewhere
mkdir -p "$home" "$elsewhere"
# A clean environment: only a home and the system's PATH, nothing of the build.
run() { (cd "$elsewhere" && env -i HOME="$home" PATH=/usr/bin:/bin "$@"); }

for program in dazeze-adjust dazeze-service dazeze-job dazeze-vprinter; do
  out=$(run "$prefix/bin/$program" --version 2>&1)
  [ "$out" = "$program $version" ] || fail "$program --version said: $out"
  grep -qF "${program//-/\\-} \\- " "$prefix/share/man/man1/$program.1" || fail "the man page of $program does not name it"
  grep -q '^\.TH ' "$prefix/share/man/man1/$program.1" || fail "the man page of $program has no title line"
done

out=$(run "$prefix/bin/dazeze-service" --help 2>&1) || fail "dazeze-service --help failed: $out"
grep -q "^Commands:" <<<"$out" || fail "dazeze-service --help lists no commands: $out"
grep -q "^Commands:" "$prefix/share/man/man1/dazeze-service.1" || fail "the man page of dazeze-service lacks its help text"

# The virtual printers' state goes to the XDG state directory under the home.
out=$(run "$prefix/bin/dazeze-vprinter" list 2>&1) || fail "dazeze-vprinter list failed: $out"
[ "$(grep -c '^USB00[123] ' <<<"$out")" = 3 ] || fail "dazeze-vprinter list said: $out"
run "$prefix/bin/dazeze-vprinter" poke USB002 0x10 0xAB >/dev/null 2>&1 || fail "dazeze-vprinter poke failed"
ls "$home/.local/state/dazeze/vprinter/"* >/dev/null 2>&1 ||
  fail "no state under ~/.local/state/dazeze/vprinter"
run env XDG_STATE_HOME="$tmp/state" "$prefix/bin/dazeze-vprinter" poke USB001 0 1 >/dev/null 2>&1
ls "$tmp/state/dazeze/vprinter/"* >/dev/null 2>&1 || fail "no state under \$XDG_STATE_HOME/dazeze/vprinter"
line=$(run "$prefix/bin/dazeze-vprinter" eeprom USB002 2>&1 | sed -n 2p)
[ "${line%% *}" = AB ] || fail "the poked byte did not stay in the home's state: $line"

# The prepared print file: found in the installation's share/dazeze, then
# through XDG_DATA_DIRS, and not at all when it is in neither.
shipped=$source/resources/CD-R2.prn
run "$prefix/bin/dazeze-job" cdr >"$tmp/cdr.out" 2>"$tmp/cdr.err" || fail "dazeze-job cdr: $(cat "$tmp/cdr.err")"
cmp -s "$tmp/cdr.out" "$shipped" || fail "dazeze-job cdr did not send the installed CD-R2.prn"
mkdir -p "$tmp/data/dazeze" "$tmp/nodata"
mv "$prefix/share/dazeze/CD-R2.prn" "$tmp/data/dazeze/"
if run env XDG_DATA_DIRS="$tmp/nodata" "$prefix/bin/dazeze-job" cdr >/dev/null 2>"$tmp/cdr.err"; then
  fail "dazeze-job cdr ran without any CD-R2.prn"
fi
grep -q "0x2001" "$tmp/cdr.err" || fail "a missing CD-R2.prn was not reported as 0x2001: $(cat "$tmp/cdr.err")"
run env XDG_DATA_DIRS="$tmp/nodata:$tmp/data" "$prefix/bin/dazeze-job" cdr >"$tmp/cdr.out" 2>"$tmp/cdr.err" ||
  fail "dazeze-job cdr did not find CD-R2.prn through XDG_DATA_DIRS: $(cat "$tmp/cdr.err")"
cmp -s "$tmp/cdr.out" "$shipped" || fail "dazeze-job cdr through XDG_DATA_DIRS sent another file"
mkdir -p "$home/.local/share"
mv "$tmp/data/dazeze" "$home/.local/share/"
run env XDG_DATA_DIRS="$tmp/nodata" "$prefix/bin/dazeze-job" cdr >"$tmp/cdr.out" 2>"$tmp/cdr.err" ||
  fail "dazeze-job cdr did not find CD-R2.prn in ~/.local/share/dazeze: $(cat "$tmp/cdr.err")"
cmp -s "$tmp/cdr.out" "$shipped" || fail "dazeze-job cdr from ~/.local/share/dazeze sent another file"

[ "$failed" = 0 ] && echo "the installation in a temporary prefix is complete and runs"
exit "$failed"
