#!/usr/bin/env bash
# Measures the built calculator:
#   writes to the terminal per operation (strace on a tmux pseudo-terminal),
#   peak memory of a typical run beside a trivial C++ program, and of a run
#   reading a line that never ends,
#   instructions per operation over a long piped session, and over a mixed
#   one, and per key typed into the line editor (valgrind),
#   the time from a key's bytes to its echo, beside a readline prompt,
#   wall time of a scripted run beside the 5.4 s of delays of the show.
# Usage: bench/run.sh [path/to/qxcalc]    (needs strace, tmux, valgrind, GNU time)
set -euo pipefail
qxcalc=$(realpath "${1:-build/qxcalc}")
work=$(mktemp -d)
socket="qx-bench-$$"
trap 'tmux -L "$socket" kill-server 2>/dev/null || true; rm -rf "$work"' EXIT

for tool in strace tmux valgrind /usr/bin/time; do
  command -v "$tool" >/dev/null || { echo "missing: $tool (apt-get install strace tmux valgrind time)"; exit 1; }
done

# A piped session of N additions, each answered "y" but the last.
session() {
  printf 'Bob\n'
  for (( i = 1; i < $1; i++ )); do printf '+ 2 3\ny\n'; done
  printf '+ 2 3\nn\n'
}

echo "== writes to the terminal per operation"
operations=5
tmx() { tmux -L "$socket" "$@"; }
wait_for() {
  for (( i = 0; i < 200; i++ )); do tmx capture-pane -p | grep -qF -- "$1" && return 0; sleep 0.05; done
  echo "timed out waiting for: $1"; exit 1
}
writes() { grep -c '^write(1,' "$work/trace" || true; }
tmx -f /dev/null new-session -d -x 100 -y 50 \
  "strace -e trace=write -o $work/trace $qxcalc; sleep 600"
wait_for "What is your name?"
tmx send-keys "Bob" Enter
wait_for "Press any key"
tmx send-keys Enter
wait_for "Please select the abbreviation"
before=$(writes)
for (( n = 1; n <= operations; n++ )); do
  tmx send-keys "+ 2 3" Enter
  wait_for "(y/n)"
  tmx send-keys y Enter
  wait_for "Please select the abbreviation"
done
after=$(writes)
echo "writes per operation (menu, two number prompts, answer): $(( (after - before) / operations ))"

echo "== peak memory of a typical run"
c++ -O2 -g -DNDEBUG -o "$work/trivial" "$(dirname "$0")/trivial.cpp"
ours=$(session 1 | /usr/bin/time -f %M "$qxcalc" 2>&1 >/dev/null | tail -n 1)
trivial=$( /usr/bin/time -f %M "$work/trivial" 2>&1 >/dev/null | tail -n 1)
echo "qxcalc: ${ours} KiB, trivial C++ program: ${trivial} KiB, ratio $(awk "BEGIN { printf \"%.2f\", $ours / $trivial }")"

echo "== peak memory with a line that never ends (read for 3 s at each kind of read)"
endless() {
  case $1 in
    name) tr '\0' x </dev/zero ;;
    number) printf 'Bob\n+ '; tr '\0' 1 </dev/zero ;;
    operator) printf 'Bob\n'; tr '\0' ' ' </dev/zero ;;
  esac
}
for read in name number operator; do
  endless "$read" | "$qxcalc" >/dev/null &
  pid=$!  # the pipeline's last command: the calculator
  sleep 3
  peak=$(awk '/VmHWM/ { print $2 }' "/proc/$pid/status")
  kill "$pid" 2>/dev/null || true
  wait 2>/dev/null || true
  echo "endless $read: ${peak} KiB, $(awk "BEGIN { printf \"%.2f\", $peak / $ours }") x a typical run"
done

echo "== instructions per operation (valgrind, piped '+ 1.5 2.25' then 'y', 1,000 extra operations)"
additions() {
  printf 'Bob\n'
  for (( i = 1; i < $1; i++ )); do printf '+ 1.5 2.25\ny\n'; done
  printf '+ 1.5 2.25\nn\n'
}
instructions() {  # session, operations
  "$1" "$2" | valgrind --tool=callgrind --callgrind-out-file=/dev/null "$qxcalc" 2>&1 >/dev/null \
    | sed -n 's/.*Collected : \([0-9]*\).*/\1/p'
}
one=$(instructions additions 1)
many=$(instructions additions 1001)
per=$(( (many - one) / 1000 ))
echo "1 operation: $one, 1,001 operations: $many, per operation: $per (goal: at most 3,000)"

echo "== instructions per operation in a mixed session (the ten operators in turn, 1,000 extra operations)"
mixed() {
  local operations=("+ 1.5 2.25" "- 7 2.5" "* 3 4.5" "/ 10 4" "% 17 5" "a -3.5" "s 2" "c 2.5" "f 2.5" "p 2 10")
  printf 'Bob\n'
  for (( i = 1; i < $1; i++ )); do printf '%s\ny\n' "${operations[i % 10]}"; done
  printf '+ 1.5 2.25\nn\n'
}
one=$(instructions mixed 1)
many=$(instructions mixed 1001)
echo "per operation: $(( (many - one) / 1000 )) (goal: at most 3,300)"

echo "== instructions per key in the line editor (letters typed into an 80-column row)"
editor=$(dirname "$qxcalc")/line_editor_keys
cmake --build "$(dirname "$qxcalc")" --target line_editor_keys >/dev/null
typed() {  # letters in each line, lines
  valgrind --tool=callgrind --callgrind-out-file=/dev/null "$editor" "$1" "$2" 2>&1 \
    | sed -n 's/.*Collected : \([0-9]*\).*/\1/p'
}
echo "a 40-character line: $(( ($(typed 40 100) - $(typed 0 100)) / 4000 )) per key"
echo "at the end of a line 200 long, scrolled: $(( ($(typed 300 10) - $(typed 200 10)) / 1000 )) per key"
echo "at the end of a line 1,000 long, scrolled: $(( ($(typed 1100 10) - $(typed 1000 10)) / 1000 )) per key (goal: as at 200)"

echo "== time from a key's bytes to its echo (median of 40 each, on a pseudo-terminal, beside readline)"
python3 "$(dirname "$0")/key_echo.py" "$qxcalc"

echo "== wall time of a scripted run (the show's delays: 5.4 s)"
seconds=$(session 1 | /usr/bin/time -f %e "$qxcalc" 2>&1 >/dev/null | tail -n 1)
echo "typical run: ${seconds} s, $(awk "BEGIN { printf \"%.2f\", ($seconds - 5.4) / 5.4 * 100 }")% over the delays"
