#!/usr/bin/env bash
# Hostile input and failing output, as processes:
#   hostile_test.sh COMMAND...   (the command that starts qxcalc)
set -euo pipefail
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# A failed write ends the run at once with status 1 and the reason, as the
# session writes and as --help and --version write.
declare -A reason=([/dev/full]="No space left on device" [closed]="Bad file descriptor")
for arguments in "" --help --version; do
  for target in /dev/full closed; do
    what="${arguments:-session} to $target"
    status=0
    start=$SECONDS
    if [[ $target == closed ]]; then
      printf 'Bob\n+ 2 3\nn\n' | "$@" $arguments >&- 2>"$work/err" || status=$?
    else
      printf 'Bob\n+ 2 3\nn\n' | "$@" $arguments >"$target" 2>"$work/err" || status=$?
    fi
    [[ $status == 1 ]] || fail "$what: status $status, not 1"
    [[ $(cat "$work/err") == "qxcalc: cannot write to standard output: ${reason[$target]}" ]] ||
      fail "$what: not the message: $(cat "$work/err")"
    (( SECONDS - start < 3 )) || fail "$what: took $((SECONDS - start)) s"
  done
done

# A broken pipe ends it as other tools end: by SIGPIPE.
status=0
printf 'Bob\n+ 2 3\nn\n' | { "$@" || status=$?; echo "$status" >"$work/status"; } | head -c 1 >/dev/null
[[ $(cat "$work/status") == 141 ]] || fail "broken pipe: status $(cat "$work/status"), not 141"

# A name cannot put an escape sequence or a bell into the output.
printf 'B\033[31mob\033]0;pwned\007\302\233\n+ 2 3\nn\n' | "$@" >"$work/out"
if LC_ALL=C grep -q $'[\x01-\x08\x0b-\x1f\x7f]' "$work/out"; then fail "a control byte reached the output"; fi
grep -q "Goodbye, B?\[31mob?\]0;pwned??!" "$work/out" || fail "the name is not shown with ?"

# A line of a few megabytes at each kind of read: memory stays small, the run
# ends. The runs go side by side, each with its own 5.4 s of show.
line() { head -c 4000000 /dev/zero | tr '\0' "$1"; }
session() {
  case $1 in
    name) line x; printf '\n+ 2 3\nn\n' ;;
    operator) printf 'Bob\n'; line ' '; printf '+ 2 3\nn\n' ;;
    number) printf 'Bob\n+ 0.'; line 0; printf '2 3\nn\n' ;;
    reply) printf 'Bob\n+ 2 3\n'; line ' '; printf 'n\n' ;;
    typical) printf 'Bob\n+ 2 3\nn\n' ;;
  esac
}
reads=(typical name operator number reply)
echo "a line of megabytes at each read, ${#reads[@]} runs side by side: about 6 s, the shows' delays"
for read in "${reads[@]}"; do
  { status=0
    session "$read" | /usr/bin/time -f %M -o "$work/$read.peak" "$@" >"$work/$read.out" || status=$?
    echo "$status" >"$work/$read.status"; } &
done
wait
typical=$(tail -n 1 "$work/typical.peak")
for read in "${reads[@]}"; do
  peak=$(tail -n 1 "$work/$read.peak")
  [[ $(cat "$work/$read.status") == 0 ]] || fail "$read: status $(cat "$work/$read.status")"
  grep -q "Thanks for using this calculator!" "$work/$read.out" || fail "$read: no farewell"
  grep -q "The answer to your equation is" "$work/$read.out" || fail "$read: no answer"
  (( peak * 10 <= typical * 12 )) || fail "$read: peak memory $peak KiB, a typical run $typical KiB"
done

(( failures == 0 )) && echo "hostile input and failing output handled"
exit $(( failures > 0 ))
