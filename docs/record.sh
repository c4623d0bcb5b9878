#!/usr/bin/env bash
# Records docs/demo.cast from a fresh build of qxcalc and renders it as the
# animated docs/demo.svg. Needs cmake, a C++ compiler, python3, and npm, which
# installs svg-term-cli into docs/.svg-term (not part of the program).
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -B build-record -DQX_TESTS=OFF -DCMAKE_BUILD_TYPE=Release
cmake --build build-record
python3 docs/record.py build-record/qxcalc docs/demo.cast
if [[ ! -x docs/.svg-term/node_modules/.bin/svg-term ]]; then
  npm install --prefix docs/.svg-term --no-audit --no-fund svg-term-cli@2.1.1
fi
# The profile is given as ./path: svg-term takes a bare name for a preset.
# Not optimised: svgo collapses the blanks that place the drawings.
docs/.svg-term/node_modules/.bin/svg-term --in docs/demo.cast --out docs/demo.svg \
  --width 100 --height 40 --window --no-cursor --no-optimize --term xresources --profile ./docs/colours.Xresources
echo "wrote docs/demo.cast and docs/demo.svg"
