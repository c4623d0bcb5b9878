#!/usr/bin/env bash
# Runs a whole scripted session through a pipe and compares what qxcalc wrote,
# line for line, with the expected transcript: once as typed on a POSIX
# system, once with every line ended by CR LF, as saved on Windows.
#   transcript_test.sh COMMAND...   (the command that starts qxcalc)
set -euo pipefail
fixtures=$(dirname "$0")/../fixtures
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
sed 's/$/\r/' "$fixtures/session.in" >"$work/session-crlf.in"
for input in "$fixtures/session.in" "$work/session-crlf.in"; do
  echo "a piped session from $input: about 6 s, the shows' delays"
  status=0
  "$@" <"$input" >"$work/out" || status=$?
  [[ $status == 0 ]] || { echo "exit status $status for $input"; exit 1; }
  # Windows writes each line break as CR LF.
  sed 's/\r$//' "$work/out" | diff -u "$fixtures/session.out" - || { echo "differs for $input"; exit 1; }
done
# A name in other scripts, an emoji among them, passes through the pipes as
# its UTF-8 bytes, unchanged.
name='José Ελένη 山田 สมศักดิ์ 🫠'
echo "a piped session with a name in other scripts: about 6 s"
printf '%s\n+ 1 1\nn\n' "$name" | "$@" | sed 's/\r$//' >"$work/names.out"
grep -qxF "Welcome, $name! I hope you are having a good day. " "$work/names.out" ||
  { echo "the name is not greeted as written"; exit 1; }
grep -qF "|                      Goodbye, $name!                  |" "$work/names.out" ||
  { echo "the name is not bid farewell as written"; exit 1; }
echo "transcripts match"
