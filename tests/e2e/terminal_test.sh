#!/usr/bin/env bash
# Runs qxcalc in a real terminal (a tmux pane), types as a person would and
# reads the screen with its colours.
#   terminal_test.sh CASE COMMAND...   (the command that starts qxcalc)
# CASE: session | interrupt-pause | interrupt-number
set -euo pipefail
case_name=$1
shift
command_line=$(printf '%q ' "$@")
socket="qx-e2e-$case_name-$$"
work=$(mktemp -d)

tmx() { tmux -L "$socket" "$@"; }
cleanup() { tmx kill-server 2>/dev/null || true; rm -rf "$work"; }
trap cleanup EXIT

fail() {
  echo "FAIL ($case_name): $*" >&2
  echo "--- screen:" >&2
  tmx capture-pane -p >&2 || true
  exit 1
}

screen() { tmx capture-pane -p; }
coloured_screen() { tmx capture-pane -p -e; }

# Waits up to $2 seconds (default 10) for the text to be on the screen.
wait_for() {
  local text=$1 tenths=$(( ${2:-10} * 10 ))
  for (( i = 0; i < tenths; i++ )); do
    screen | grep -qF -- "$text" && return 0
    sleep 0.1
  done
  fail "timed out waiting for: $text"
}

# The foreground colour (ANSI number) in force where the text first stands.
colour_at() {
  local capture prefix
  capture=$(coloured_screen)
  [[ $capture == *"$1"* ]] || fail "not on the screen: $1"
  prefix=${capture%%"$1"*}
  grep -oE $'\e\\[[0-9;]*m' <<<"$prefix" | tr -d $'\e[m' | tr ';' '\n' \
    | grep -E '^(3[0-7]|9[0-7]|39|0)?$' | grep -v '^$' | tail -n 1
}

expect_colour() {
  local got
  got=$(colour_at "$1")
  [[ $got == "$2" ]] || fail "expected '$1' in colour $2, got '$got'"
}

# The program runs under a plain shell that reports how it ended and the
# terminal's modes before and after. The SIGINT trap keeps the shell alive
# after a Ctrl-C without making the program ignore it.
cat >"$work/run.sh" <<RUN
trap 'true' INT
stty -g >"$work/before"
$command_line
echo "EXIT=\$?"
stty -g >"$work/after"
leftover=
read -r -t 0.3 -n 16 leftover || true
printf %s "\$leftover" >"$work/leftover"
echo DONE
exec sleep 600
RUN

tmx -f /dev/null new-session -d -x 100 -y 50 "bash --norc --noprofile $work/run.sh"

modes_restored() {
  wait_for DONE
  cmp -s "$work/before" "$work/after" || fail "terminal modes changed: $(cat "$work/before") -> $(cat "$work/after")"
}

type_name() {
  wait_for "What is your name?" 15
  tmx send-keys "Bob"
  wait_for "What is your name? Bob"
  expect_colour "Bob" 92
  tmx send-keys Enter
  wait_for "Press any key to continue . . ."
}

case $case_name in
session)
  wait_for "|__   __|"
  title=$(colour_at "|__   __|")
  word=$(colour_at "/ ____|")
  [[ "$title $word" == "95 92" || "$title $word" == "92 95" ]] || fail "banner colours $title $word"
  expect_colour "(__(  @  )__)" 91
  type_name
  expect_colour "Welcome, " 97
  # The pause waits for a key ...
  sleep 0.5
  screen | grep -qF "Press any key" || fail "the pause did not wait"
  # ... and takes all of an arrow key's bytes.
  tmx send-keys Up
  wait_for "Please select the abbreviation"
  [[ $(screen | head -n 1) == "Hello, Bob!" ]] || fail "the greeting is not the first row"
  expect_colour "Add (+)" 93
  expect_colour "Power (p)" 93
  expect_colour "_.-'''''''''''-._" 97
  tmx send-keys "+ 2 3" Enter
  wait_for "The answer to your equation is 5."
  screen | grep -qF "not an operator" && fail "a byte of the arrow key reached the operator read"
  tmx send-keys "n" Enter
  wait_for "Thanks for using this calculator!"
  wait_for "Press any key to continue . . ."
  expect_colour "+------------------" 36
  expect_colour "Goodbye, " 93
  expect_colour "Bob" 92
  expect_colour "Thanks for using" 93
  sleep 0.3
  screen | grep -qF "EXIT=" && fail "the final pause did not wait"
  # A letter of two bytes in UTF-8: the pause takes both.
  tmx send-keys "é"
  wait_for "EXIT=0"
  modes_restored
  [[ ! -s "$work/leftover" ]] || fail "part of the key was left for the next program: $(od -c "$work/leftover")"
  ;;
interrupt-pause)
  type_name
  tmx send-keys C-c
  wait_for "EXIT=130"
  modes_restored
  ;;
interrupt-number)
  type_name
  tmx send-keys Enter
  wait_for "Please select the abbreviation"
  tmx send-keys "/" Enter
  wait_for "Enter your number, please:"
  tmx send-keys C-c
  wait_for "EXIT=130"
  modes_restored
  ;;
*)
  fail "unknown case"
  ;;
esac
echo "PASS ($case_name)"
