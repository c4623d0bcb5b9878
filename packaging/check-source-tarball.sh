#!/usr/bin/env bash
# Checks the tarball that `cpack --config CPackSourceConfig.cmake` made in a
# build folder: its name, one top folder qxcalc-<version>/, nothing of .git,
# of a build folder, of docs/.svg-term/ or of unicode/node_modules/, every
# file the same as in the tree (and, in a git work tree, exactly the files
# git has not ignored), and that it configures, builds and passes its tests
# on its own, unpacked elsewhere.
#   check-source-tarball.sh BUILD_DIR
# The terminal tests are left out of that last run: they are the slow ones
# (tmux, waiting out the shows' delays), the files they test are the tree's
# byte for byte, and CI runs them on a build of the tree.
set -euo pipefail
build=$(cd "$1" && pwd)
cache() { sed -n "s/^$1:[A-Z]*=//p" "$build/CMakeCache.txt"; }
version=$(cache CMAKE_PROJECT_VERSION)
tree=$(cache qxcalc_SOURCE_DIR)
top=qxcalc-$version
tarball=$build/$top.tar.gz
[[ -n $version && -f $tarball ]] || { echo "no tarball $top.tar.gz in $build"; exit 1; }
echo "checking $tarball"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
tar -tzf "$tarball" >"$work/entries"
if grep -v "^$top/" "$work/entries"; then
  echo "these are not under $top/"; exit 1
fi
if grep -E "^$top/(.*/)?(\.git(/|$)|build(-[^/]*)?/)|^$top/(docs/\.svg-term|unicode/node_modules)/" "$work/entries"; then
  echo "these should have been left out"; exit 1
fi
grep -v '/$' "$work/entries" | sed "s#^$top/##" | LC_ALL=C sort >"$work/files"
if git -C "$tree" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  git -C "$tree" ls-files -z --cached --others --exclude-standard | tr '\0' '\n' |
    while read -r file; do [[ -f $tree/$file ]] && echo "$file"; done | LC_ALL=C sort >"$work/git-files"
  diff -u "$work/git-files" "$work/files" ||
    { echo "the tarball's files are not those git has not ignored"; exit 1; }
else
  echo "(not a git work tree: the file list is not compared with git's)"
fi

tar -xzf "$tarball" -C "$work"
while read -r file; do
  cmp "$tree/$file" "$work/$top/$file"
done <"$work/files"
echo "$(wc -l <"$work/files") files under $top/, each the same as in the tree"

cd "$work/$top"
cmake -B build -DQX_TESTS=ON
cmake --build build -j2
ctest --test-dir build --output-on-failure -E '^terminal\.'
