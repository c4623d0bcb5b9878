#!/usr/bin/env bash
# Runs a whole scripted session through a pipe and compares what qxcalc wrote,
# line for line, with the expected transcript.
#   transcript_test.sh COMMAND...   (the command that starts qxcalc)
set -euo pipefail
fixtures=$(dirname "$0")/../fixtures
status=0
"$@" <"$fixtures/session.in" >"${TMPDIR:-/tmp}/qx-transcript-$$" || status=$?
trap 'rm -f "${TMPDIR:-/tmp}/qx-transcript-$$"' EXIT
[[ $status == 0 ]] || { echo "exit status $status"; exit 1; }
# Windows writes each line break as CR LF.
tr -d '\r' <"${TMPDIR:-/tmp}/qx-transcript-$$" | diff -u "$fixtures/session.out" -
echo "transcript matches"
