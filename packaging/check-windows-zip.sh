#!/usr/bin/env bash
# Checks the zip that `cpack -G ZIP` made in a mingw-w64 build folder: its
# name, exactly qxcalc.exe, README.txt and LICENSE.txt at its top, the texts
# the tree's own with CR LF line ends, and the qxcalc.exe unpacked from it
# running under wine in the build's prefix, as the build's tests run it.
#   check-windows-zip.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
cache() { sed -n "s/^$1:[A-Z]*=//p" "$build/CMakeCache.txt"; }
version=$(cache CMAKE_PROJECT_VERSION)
tree=$(cache qxcalc_SOURCE_DIR)
zip=$build/qxcalc-$version-win64.zip
[[ -n $version && -f $zip ]] || { echo "no zip qxcalc-$version-win64.zip in $build"; exit 1; }
echo "checking $zip"

diff -u <(printf '%s\n' LICENSE.txt README.txt qxcalc.exe) <(unzip -Z1 "$zip" | LC_ALL=C sort) ||
  { echo "the zip does not hold exactly these three files"; exit 1; }

work=$(mktemp -d)
wine_started=
cleanup() {
  [[ -z $wine_started ]] || wineserver -k || true
  rm -rf "$work"
}
trap cleanup EXIT
unzip -q "$zip" -d "$work"
for pair in README.md:README.txt LICENSE:LICENSE.txt; do
  sed 's/$/\r/' "$tree/${pair%%:*}" | cmp - "$work/${pair#*:}" ||
    { echo "${pair#*:} is not ${pair%%:*} with CR LF line ends"; exit 1; }
done

# The build's wine-run.sh knows its prefix; one server for the runs below,
# started and stopped as the build's tests do.
eval "$(grep '^export ' "$build/wine-run.sh")"
mkdir -p "$WINEPREFIX"
wine_started=yes
{ wineserver -p && wineboot -i; } </dev/null >"$build/wine-start.log" 2>&1

cd "$work"
shown=$("$build/wine-run.sh" ./qxcalc.exe --version </dev/null | tr -d '\r') || shown="(status $?) $shown"
[[ $shown == "qxcalc $version" ]] || { echo "--version printed: $shown"; exit 1; }
status=0
printf 'Bob\n+ 2 3\nn\n' | "$build/wine-run.sh" ./qxcalc.exe | tr -d '\r' >"$work/session.out" || status=$?
[[ $status == 0 ]] || { echo "a piped session ended with status $status"; exit 1; }
for line in 'The answer to your equation is 5.' 'Goodbye, Bob!'; do
  grep -qF "$line" "$work/session.out" || { echo "a piped session did not print: $line"; tail -40 "$work/session.out"; exit 1; }
done
echo "the zip holds the program, its README and licence; qxcalc.exe from it runs"
