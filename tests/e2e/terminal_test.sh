#!/usr/bin/env bash
# Runs qxcalc in a real terminal (a tmux pane running an interactive sh), types
# as a person would, and reads the screen with its colours.
#   terminal_test.sh CASE COMMAND...   (the command that starts qxcalc)
#   terminal_test.sh --list            (the cases, one a line)
#   terminal_test.sh --list-wine       (the cases that run under wine too)
# Each case is a function named case_ and the case's name. Every wait polls
# the screen; every frame's colours come from one capture.
set -euo pipefail
case_name=$1
shift

# Under wine the Windows console is emulated: only the session itself, the
# end of the input, the notice of a small window (wine tells the size, but
# not a change of it), names typed in other scripts and edited, the
# history, the keys a readline prompt answers, the menu in a window narrow
# from the start, NO_COLOR empty and not, a scripted session watched; and,
# only there, the console as the program leaves it, seen from the console's
# side. After every run the screen is the one found before it.
runs_under_wine=(session small-window-key end-of-input window-exact names-greeted console-kept no-color-value
                 name-emoji-to-file emoji-deleted thai-edited history-up narrow-from-the-start type-ahead-left
                 ctrl-z-enters-a-line readline-keys words-edited scripted-run-watched)
only_under_wine=(console-kept name-emoji-to-file ctrl-z-enters-a-line)

fixtures=$(dirname "${BASH_SOURCE[0]}")/../fixtures

tmx() { tmux -L "$socket" "$@"; }
cleanup() { tmx kill-server 2>/dev/null || true; rm -rf "$work"; }

fail() {
  echo "FAIL ($case_name): $*" >&2
  echo "--- screen:" >&2
  tmx capture-pane -p >&2 || true
  echo "--- processes:" >&2
  ps -o pid,pgid,stat,wchan:16,args -t "$(tmx display -p '#{pane_tty}')" >&2 || true
  exit 1
}

screen() { tmx capture-pane -p; }

# The text of a capture without its colours.
without_colours() { sed $'s/\e\\[[0-9;]*m//g'; }

# Every wait: says what it waits for, then runs the command after the
# first two arguments every 50 ms, up to $1 seconds, until it succeeds;
# else fails, waiting for $2. (On standard error: a capture's callers
# read standard output.)
poll() {
  local seconds=$1 what=$2
  shift 2
  echo "waiting up to $seconds s for: $what" >&2
  for (( i = 0; i < seconds * 20; i++ )); do
    "$@" && return 0
    sleep 0.05
  done
  fail "timed out waiting for: $what"
}

# Whether one capture of the screen, kept in $capture, holds every text given.
capture_holds() {
  local plain text
  capture=$(tmx capture-pane -p -e)
  plain=$(without_colours <<<"$capture")
  for text in "$@"; do [[ $plain == *"$text"* ]] || return 1; done
}

# Waits (up to $1 seconds) for one capture of the screen that holds every
# one of the texts given after the time; prints that capture, with its
# escape sequences.
capture_with() {
  local seconds=$1 capture
  shift
  poll "$seconds" "$*" capture_holds "$@"
  printf '%s' "$capture"
}

wait_for() { capture_with "${2:-15}" "$1" >/dev/null; }

# Waits until the text is no longer on the screen.
wait_for_gone() { poll 15 "$1 to be gone" screen_lacks "$1"; }
screen_lacks() { ! screen | grep -qF "$1"; }

# The foreground and background (ANSI numbers, "-" for the terminal's
# default) in force where the text first stands in the capture.
attributes_at() {
  local capture=$1 text=$2 fg=- bg=- sequence parameter
  [[ $capture == *"$text"* ]] || fail "not on the screen: $text"
  while read -r sequence; do
    IFS=';' read -ra parameters <<<"${sequence:2:-1}"
    [[ ${#parameters[@]} == 0 ]] && parameters=(0)
    for parameter in "${parameters[@]}"; do
      case $parameter in
        ''|0) fg=-; bg=- ;;
        3[0-7]|9[0-7]) fg=$parameter ;;
        39) fg=- ;;
        4[0-7]|10[0-7]) bg=$parameter ;;
        49) bg=- ;;
      esac
    done
  done < <(grep -oE $'\e\\[[0-9;]*m' <<<"${capture%%"$text"*}" || true)
  echo "$fg $bg"
}

expect_colour() {  # capture, text, foreground
  local got
  got=$(attributes_at "$1" "$2")
  [[ ${got%% *} == "$3" ]] || fail "expected '$2' in colour $3, got '$got'"
}

# As expect_colour, for the text's first place after the marker.
expect_colour_after() {  # capture, marker, text, foreground
  local before=${1%%"$2"*}
  [[ $before != "$1" ]] || fail "not on the screen: $2"
  expect_colour "${before//"$3"/}$2${1#*"$2"}" "$3" "$4"
}

# An interactive sh in the pane, as a user's shell, with the user's earlier
# work on its screen; and a script that starts qxcalc from it, as a job of its
# own, noting the terminal modes before and after, and outliving a Ctrl-C or
# Ctrl-\ (the program still gets them, with their default actions).
start_shell() {
  tmx -f /dev/null new-session -d -x 100 -y 50 "env -i PATH='$PATH' HOME='$work' TERM=screen PS1='$ ' sh"
  wait_for '$'
  tmx send-keys "printf 'EARLIER-''WORK\\n'" Enter
  wait_for "EARLIER-WORK"
  cat >"$work/run.sh" <<RUN
trap true INT QUIT
stty -g >$work/before
"\$@" $command_line
echo "EXIT=\$?"
stty -g >$work/after
echo "AFTER-TEXT \$RUN"
RUN
}

# Runs are numbered, so that the end of one is not taken for the end of an
# earlier one still on the screen.
runs=0
launch() {
  runs=$((runs + 1))
  tmx send-keys "RUN=$runs sh $work/run.sh $*" Enter
}

# For Ctrl-Z: the program alone is the shell's job, as when a user starts it,
# so the shell reports the stop only once the program has put the terminal back.
launch_as_job() {
  runs=$((runs + 1))
  tmx send-keys "stty -g >$work/before; $command_line" Enter
}
# The end of a job started so: notes its status and the modes, as run.sh does.
after_job() { tmx send-keys "echo EXIT''=\$?; stty -g >$work/after; echo AFTER''-TEXT $runs" Enter; }

# After the end: the status, the user's modes, screen and colours, and a
# visible cursor.
ended_with() {
  local capture
  capture=$(capture_with 15 "EXIT=$1" "AFTER-TEXT $runs")
  [[ $native == no ]] ||
    cmp -s "$work/before" "$work/after" || fail "terminal modes changed: $(cat "$work/before") -> $(cat "$work/after")"
  [[ ${2:-} == scrolled || $capture == *EARLIER-WORK* ]] || fail "the user's earlier screen is gone"
  # An answer to a request, or a key, that the terminal's line discipline
  # echoed while it still echoed shows as ^[ on the user's screen.
  [[ $capture != *'^['* ]] || fail "an escape sequence echoed on the user's screen"
  [[ $(attributes_at "$capture" "AFTER-TEXT $runs") == "- -" ]] ||
    fail "the shell goes on in colour $(attributes_at "$capture" "AFTER-TEXT $runs")"
  [[ $(tmx display -p '#{cursor_flag}') == 1 ]] || fail "the cursor is hidden after the end"
  [[ $(tmx display -p '#{alternate_on}') == 0 ]] || fail "still on the alternate screen"
}

# The status Ctrl-C ends the program with: on Windows STATUS_CONTROL_C_EXIT
# (0xC000013A), whose low byte, 58, is what wine hands the shell.
ended_by_interrupt() {
  if [[ $native == yes ]]; then ended_with 130; else ended_with 58; fi
}

# Clears the pane for the next run of a case: the last run's screen (with
# the text given) gone, the user's earlier work on it again.
clear_pane() {
  tmx send-keys "clear; printf 'EARLIER-''WORK\\n'" Enter
  wait_for_gone "$1"
  wait_for "EARLIER-WORK"
}

# Nothing the program left unread reaches the shell.
nothing_left_over() {
  tmx send-keys "echo LEFT''OVER-NONE" Enter
  wait_for "LEFTOVER-NONE"
  screen | grep -q "not found" && fail "part of a key was left for the shell"
  return 0
}

type_name() {
  wait_for "What is your name?"
  tmx send-keys "Bob"
  [[ $case_name == no-color || $case_name == term-dumb ]] ||
    expect_colour "$(capture_with 10 "What is your name? Bob")" "Bob" 92
  tmx send-keys Enter
  wait_for "Press any key to continue . . ."
}

# At the welcome's pause: the key given is taken whole, so "+ 1 1" is the
# operation that follows, with no refusal.
whole_key_at_pause() {
  launch
  type_name
  tmx send-keys -H "$@"
  wait_for "Please select the abbreviation"
  tmx send-keys "+ 1 1" Enter
  wait_for "The answer to your equation is 2."
  screen | grep -qE "not an operator|not a number" && fail "part of the key was taken as typing"
  tmx send-keys n Enter
  wait_for "Thanks for using this calculator!"
  tmx send-keys Enter
  ended_with 0
}

case_session() {
  launch
  # A whole title frame in one capture: banners swapped, flower red.
  frame=$(capture_with 15 "|__   __|" "/ ____|" "(__(  @  )__)" "__________|_________")
  title=$(attributes_at "$frame" "|__   __|")
  word=$(attributes_at "$frame" "/ ____|")
  [[ "${title%% *} ${word%% *}" == "95 92" || "${title%% *} ${word%% *}" == "92 95" ]] || fail "banner colours $title / $word"
  # On black: the blank start gave the screen its background (wine's console
  # sends black as the default background).
  [[ $native == no || "${title#* } ${word#* }" == "40 40" ]] || fail "banner background $title / $word"
  expect_colour "$frame" "(__(  @  )__)" 91
  [[ $native == yes && $(tmx display -p '#{cursor_flag}') != 0 ]] && fail "the cursor shows during the show"
  type_name
  expect_colour "$(capture_with 5 "Welcome, ")" "Welcome, " 97
  [[ $(tmx display -p '#{cursor_flag}') == 1 ]] || fail "the cursor is hidden at the pause"
  # An arrow key's bytes are all taken by the pause.
  tmx send-keys Up
  menu=$(capture_with 10 "Hello, Bob!" "Please select the abbreviation")
  [[ $(screen | head -n 1) == "Hello, Bob!" ]] || fail "the greeting is not the first row"
  expect_colour "$menu" "Add (+)" 93
  expect_colour "$menu" "Power (p)" 93
  expect_colour "$menu" "_.-'''''''''''-._" 97
  tmx send-keys "+ 2 3" Enter
  wait_for "The answer to your equation is 5."
  screen | grep -qF "not an operator" && fail "a byte of the arrow key reached the operator read"
  tmx send-keys "n" Enter
  sign=$(capture_with 10 "Thanks for using this calculator!" "Press any key to continue . . .")
  expect_colour "$sign" "+------------------" 36
  expect_colour "$sign" "Goodbye, " 93
  expect_colour "$sign" "Bob" 92
  expect_colour "$sign" "Thanks for using" 93
  screen | grep -qF "EXIT=" && fail "the final pause did not wait"
  tmx send-keys "é"  # a letter of two bytes in UTF-8: the pause takes both
  ended_with 0
  nothing_left_over
}

# Takes a started run to a moment of the session: the title show, the name
# half typed, the welcome's pause, or a number half typed.
go_to() {
  case $1 in
    show) wait_for "|__   __|" ;;
    name) wait_for "What is your name?"; tmx send-keys "Bo"; wait_for "What is your name? Bo" ;;
    pause) type_name ;;
    number)
      type_name
      tmx send-keys Enter
      wait_for "Please select the abbreviation"
      tmx send-keys "+" Enter
      wait_for "Enter your number, please:"
      tmx send-keys "2"
      wait_for "Enter your number, please: 2" ;;
  esac
}

# A key that signals, at a moment of the session: the program ends with the
# signal's status, the terminal as it was.
#       case              moment  key   status
signal_cases="
        interrupt-show    show    C-c   130
        interrupt-name    name    C-c   130
        interrupt-pause   pause   C-c   130
        quit-pause        pause   C-\    131
        interrupt-number  number  C-c   130
"
while read -r name moment key status; do
  [[ -n $name ]] && eval "case_${name//-/_}() { launch; go_to $moment; tmx send-keys '$key'; ended_with $status; }"
done <<<"$signal_cases"

# Ctrl-Z at a moment of the session, twice over: while stopped, the shell's
# screen and the user's modes are back; after fg, the screen is drawn again
# with what stood on it ($2), and the run goes on.
suspend_at() {  # moment, a text that shows again after fg
  launch_as_job
  go_to "$1"
  local stop
  for stop in 1 2; do
    tmx send-keys C-z
    poll 15 "stop $stop" stopped_times "$stop"
    screen | grep -qF "$2" && fail "the program's screen stayed while it was stopped ($stop)"
    tmx send-keys "stty -g >$work/stopped; echo STOPPED''-MODES-$stop" Enter
    wait_for "STOPPED-MODES-$stop"
    cmp -s "$work/before" "$work/stopped" || fail "modes while stopped ($stop): $(cat "$work/before") -> $(cat "$work/stopped")"
    tmx send-keys "fg" Enter
    wait_for "$2"
  done
}
# Whether the shell has said "Stopped" that many times: its screen comes
# back with each stop, the earlier reports on it.
stopped_times() { (( $(screen | grep -c "Stopped") >= $1 )); }

# Declines another operation and ends the job: status 0, the terminal as it was.
end_job() {
  tmx send-keys "n" Enter
  wait_for "Thanks for using this calculator!"
  tmx send-keys Enter
  after_job
  ended_with 0
}

case_suspend_pause() {
  suspend_at pause "Press any key to continue . . ."
  tmx send-keys k  # one key, no Enter
  wait_for "Please select the abbreviation"
  tmx send-keys "+ 1 1" Enter
  wait_for "The answer to your equation is 2."
  end_job
}

case_suspend_number() {
  suspend_at number "Enter your number, please: 2"  # the prompt and the line being typed
  tmx send-keys " 3" Enter
  wait_for "The answer to your equation is 5."
  end_job
}

case_linux_f1() {  # the Linux console's F1: ESC [ [ A
  whole_key_at_pause 1b 5b 5b 41
}

case_emoji() {  # a red heart with its variation selector
  whole_key_at_pause e2 9d a4 ef b8 8f
}

colourless_session() {  # no colour; with TERM=dumb no escape sequence at all
  [[ $case_name == term-dumb ]] && tmx pipe-pane -o "cat >'$work/written'"
  if [[ $case_name == no-color ]]; then launch env NO_COLOR=1; else launch env TERM=dumb; fi
  frame=$(capture_with 15 "|__   __|" "__________|_________")
  [[ $(attributes_at "$frame" "|__   __|") == "- -" ]] || fail "the title has a colour"
  [[ $(attributes_at "$frame" "__________|_________") == "- -" ]] || fail "the flower has a colour"
  if [[ $case_name == no-color ]]; then
    [[ $(tmx display -p '#{alternate_on}') == 1 ]] || fail "no alternate screen with NO_COLOR"
    [[ $(tmx display -p '#{cursor_flag}') == 0 ]] || fail "the cursor shows during the show"
  else
    [[ $(tmx display -p '#{alternate_on}') == 0 ]] || fail "an alternate screen with TERM=dumb"
    [[ $(tmx display -p '#{cursor_flag}') == 1 ]] || fail "the cursor was hidden with TERM=dumb"
  fi
  if [[ $case_name == term-dumb ]]; then
    # The terminal edits the line itself: its Backspace draws no escape.
    wait_for "What is your name?"
    tmx send-keys "Bobx" BSpace Enter
    wait_for "Welcome, Bob!"
    wait_for "Press any key to continue . . ."
  else
    type_name
  fi
  # The pause waits: the x is its key, not an operator code.
  tmx send-keys x
  wait_for "Please select the abbreviation"
  tmx send-keys "+ 2 3" Enter
  sign_line=$(capture_with 10 "The answer to your equation is 5.")
  [[ $(attributes_at "$sign_line" "The answer") == "- -" ]] || fail "the answer has a colour"
  screen | grep -qF "not an operator" && fail "the pause did not wait for its key"
  tmx send-keys n Enter
  wait_for "Thanks for using this calculator!"
  tmx send-keys Enter
  if [[ $case_name == no-color ]]; then ended_with 0; else ended_with 0 scrolled; fi
  if [[ $case_name == term-dumb ]] && grep -q $'\e' "$work/written"; then
    fail "an escape sequence was written with TERM=dumb"
  fi
  return 0
}
case_no_color() { colourless_session; }
case_term_dumb() { colourless_session; }

# NO_COLOR takes the colours away only when it is not empty: set but empty
# it is as if unset. Under wine the colours are the console's text
# attributes, and this is the case that sets NO_COLOR there.
case_no_color_value() {
  local value title name
  for value in "" 1; do
    if [[ -z $value ]]; then title=91 name=92; else title=- name=-; fi
    launch env NO_COLOR=$value
    expect_colour "$(capture_with 15 "|__   __|" "(__(  @  )__)")" "(__(  @  )__)" $title
    wait_for "What is your name?"
    tmx send-keys "Bob"
    expect_colour "$(capture_with 10 "What is your name? Bob")" "Bob" $name
    tmx send-keys C-c
    ended_by_interrupt
    clear_pane "What is your name?"
  done
}

case_editing() {  # the line editor at every prompt
  launch
  wait_for "What is your name?"
  tmx send-keys "Bxb" Left BSpace "o" End
  expect_colour "$(capture_with 10 "What is your name? Bob")" "Bob" 92
  tmx send-keys Enter
  wait_for "Welcome, Bob! I hope"
  tmx send-keys k
  wait_for "Please select the abbreviation"
  tmx send-keys "+" Enter
  wait_for "Enter your number, please:"
  tmx send-keys "12" Left Left "9" Enter
  wait_for "Enter your second number, please:"
  tmx send-keys Up Enter  # the number entered before
  wait_for "The answer to your equation is 1824."
  tmx send-keys y Enter
  wait_for "Please select the abbreviation"
  tmx send-keys "3 4" Home "* " End Enter
  wait_for "The answer to your equation is 12."
  tmx send-keys y Enter
  wait_for "Please select the abbreviation"
  tmx send-keys -l -- "- 10 99"
  tmx send-keys C-w "4" Enter
  wait_for "The answer to your equation is 6."
  screen | grep -qE "not an operator|not a number" && fail "an editing key reached a read"
  tmx send-keys n Enter
  wait_for "Thanks for using this calculator!"
  tmx send-keys Enter
  ended_with 0
}

case_wide_and_long() {  # a wide character, a combining mark, a line wider than the pane
  launch
  wait_for "What is your name?"
  tmx send-keys "中e"$'\xcc\x81' Left x
  wait_for "What is your name? 中x"
  tmx send-keys Enter
  capture=$(capture_with 10 "Welcome, 中x" | without_colours)
  [[ $capture == *"Welcome, 中xé! I hope"* || $capture == *"Welcome, 中xe"$'\xcc\x81'"! I hope"* ]] ||
    fail "the name is not greeted as typed"
  tmx send-keys k
  wait_for "Please select the abbreviation"
  tmx send-keys "+ 1"
  for (( i = 0; i < 120; i++ )); do tmx send-keys 0; done
  tmx send-keys " 1"
  # The line scrolls: its end is on the row, which does not wrap, and a
  # mark shows that its start is hidden; at its start, the end is marked.
  row=$(capture_with 10 "0 1" | without_colours | grep -F "0 1")
  (( ${#row} < 100 )) || fail "the line wrapped: ${#row} columns"
  [[ $row == "<0"* ]] || fail "the hidden start is not marked: $row"
  tmx send-keys Home
  row=$(capture_with 10 "+ 1000" | without_colours | grep -F "+ 1000")
  [[ $row == "+ 1"*"0>" ]] || fail "the hidden end is not marked: $row"
  tmx send-keys Enter
  wait_for "The answer to your equation is inf."
  tmx send-keys n Enter
  wait_for "Thanks for using this calculator!"
  tmx send-keys Enter
  ended_with 0
}

# Ctrl-D on an empty line ends the input: the farewell follows. At the
# Windows console Ctrl-Z then Enter does, which the pane's terminal must
# pass on as a key rather than stop the job.
case_end_of_input() {
  [[ $native == yes ]] || tmx send-keys "stty susp undef" Enter
  launch
  wait_for "What is your name?"
  if [[ $native == yes ]]; then tmx send-keys C-d; else tmx send-keys C-z Enter; fi
  wait_for "Goodbye, !"
  wait_for "Press any key to continue . . ."
  tmx send-keys Enter
  ended_with 0
}

# Keys typed during the farewell after the pause's key are left whole for
# whoever reads next: the shell natively; under wine, cmd, which reads a
# line from the console after the program (wine's console keeps what was
# typed to itself, and the shell in the pane never sees it).
windows_path() { printf 'Z:%s' "${1//\//\\}"; }
case_type_ahead_left() {
  if [[ $native == yes ]]; then
    launch
  else
    tmx send-keys "stty susp undef" Enter
    printf '@echo off\r\n"%s" "%s"\r\nset /p LEFT=\r\necho GOT-%%LEFT%%-END\r\n' \
      "$(windows_path "${program[1]}")" "$(windows_path "${program[2]}")" >"$work/left.bat"
    runs=$((runs + 1))
    tmx send-keys "RUN=$runs sh $work/run.sh" "$(printf ' %q' "${program[0]}" cmd /c "$(windows_path "$work/left.bat")")" Enter
  fi
  wait_for "What is your name?"
  if [[ $native == yes ]]; then tmx send-keys C-d; else tmx send-keys C-z Enter; fi
  wait_for "Goodbye, !"
  tmx send-keys k "echo LEFT''-FOR-SHELL" Enter
  if [[ $native == yes ]]; then
    ended_with 0
    poll 15 "the shell's echo" shell_said '(\$ )?LEFT-FOR-SHELL'
    screen | grep -q "not found" && fail "a key typed for the shell was taken"
  else
    poll 15 "what cmd read" shell_said "GOT-echo LEFT''-FOR-SHELL-END"
  fi
  return 0
}
shell_said() { screen | grep -qxE "$1"; }  # a whole line

# Types a name, then Left, Backspace, Home, "[", End, "]": each moves or
# deletes a whole character, the prompt stays, and the greeting shows the
# line as edited. Ends the run with Ctrl-C.
edit_name() {  # name, the name as edited
  launch
  wait_for "What is your name?"
  tmx send-keys -l -- "$1"
  wait_for "What is your name? $1"
  tmx send-keys Left BSpace Home "[" End "]"
  wait_for "What is your name? $2"
  tmx send-keys Enter
  wait_for "Welcome, $2! I hope"
  tmx send-keys C-c
  ended_with 130
}

case_names_emoji() {  # an emoji, two, a flag, a joined one
  edit_name "Ana 🫠" "[Ana🫠]"
  edit_name "Jo ✨✅" "[Jo ✅]"
  edit_name "Olena 🇺🇦" "[Olena🇺🇦]"
  edit_name "x🧑‍🚀y" "[xy]"
}

case_names_scripts() {  # Thai, Hindi, Korean as conjoining jamo, kana and a voicing mark
  edit_name "สมบัติ" "[สมติ]"
  edit_name "किताब" "[किब]"
  edit_name $'\u1112\u1161\u11ab\u1100\u1173\u11afx' $'[\u1112\u1161\u11abx]'
  edit_name $'\u304b\u3099\u304bx' $'[\u304b\u3099x]'
}

# Types a name, then Left and "X": the X stands before the name's last
# character, whole. Ends the run with Ctrl-C.
insert_before_last() {  # name, the name as edited
  launch
  wait_for "What is your name?"
  tmx send-keys -l -- "$1"
  wait_for "What is your name? $1"
  tmx send-keys Left X
  wait_for "What is your name? $2"
  tmx send-keys Enter
  wait_for "Welcome, $2! I hope"
  tmx send-keys C-c
  ended_with 130
}

case_names_conjuncts() {  # a consonant, a virama and a consonant: Hindi ksha-i and shri, Bengali ksha
  insert_before_last "क्षि" "Xक्षि"
  insert_before_last "श्री" "Xश्री"
  insert_before_last "ক্ষ" "Xক্ষ"
}

# Names in four scripts, typed at the prompt: the greeting and the farewell
# show each as typed, in bright green. In a UTF-8 locale, as a user's
# terminal has, for wine reads the terminal in the locale's character set.
case_names_greeted() {
  local name capture
  for name in "José Müller" "Ελένη Иван" "山田太郎" "สมศักดิ์"; do
    launch env LANG=C.UTF-8
    wait_for "What is your name?"
    tmx send-keys -l -- "$name"
    tmx send-keys Enter
    capture=$(capture_with 15 "What is your name? $name" "Welcome, $name! I hope")
    expect_colour "$capture" "$name" 92  # as typed
    expect_colour_after "$capture" "Welcome, " "$name" 92
    tmx send-keys k
    wait_for "Please select the abbreviation"
    tmx send-keys "+ 1 1" Enter
    wait_for "The answer to your equation is 2."
    tmx send-keys n Enter
    capture=$(capture_with 15 "Goodbye, $name!" "Press any key to continue . . .")
    expect_colour_after "$capture" "Goodbye, " "$name" 92
    tmx send-keys Enter
    ended_with 0
    clear_pane "Goodbye, "
  done
}

# A name tmux draws narrower than a count by code points (each family two
# columns, not six): edited on one row, the line never scrolled while it
# fits, greeted in one sentence that fits on one row, and whole on the
# farewell's name row. After the end the terminal wraps long lines again.
case_names_measured() {
  local family families edited i
  family=$(printf '\U0001F468\u200D\U0001F469\u200D\U0001F467')
  families=$(for i in $(seq 14); do printf '%s' "$family"; done)
  launch env LANG=C.UTF-8
  wait_for "What is your name?"
  for i in $(seq 14); do tmx send-keys -l -- "$family"; done
  tmx send-keys -l abc
  wait_for "What is your name? ${families}abc"
  tmx send-keys Home a b End BSpace BSpace Left Left Left c
  edited="ab${families:0:$(( ${#family} * 12 ))}c$family${family}a"
  wait_for "What is your name? $edited"
  (( $(screen | grep -c "$family") == 1 )) || fail "the line was drawn on more than one row"
  tmx send-keys Enter
  wait_for "Welcome, $edited! I hope you are having a good day."
  tmx send-keys k
  wait_for "Please select the abbreviation"
  tmx send-keys C-d
  wait_for "|                      Goodbye, $edited!"
  wait_for "Press any key to continue . . ."
  tmx send-keys Enter
  ended_with 0
  tmx send-keys "printf 'W%.0s' \$(seq 110); echo WRAPPED-END" Enter
  wait_for "WWWWWWWWWWWRAPPED-END"
}

# At 80 x 24, ten families and "abcdef" fit the prompt's row as tmux draws
# them: the line is shown whole, not scrolled, and greeted on one row.
case_names_measured_small() {
  local family families i
  family=$(printf '\U0001F468\u200D\U0001F469\u200D\U0001F467')
  families=$(for i in $(seq 10); do printf '%s' "$family"; done)
  resize_to 80 24
  launch env LANG=C.UTF-8
  wait_for "What is your name?"
  for i in $(seq 10); do tmx send-keys -l -- "$family"; done
  tmx send-keys -l abcdef
  wait_for "What is your name? ${families}abcdef"
  tmx send-keys Enter
  wait_for "Welcome, ${families}abcdef! I hope you are having a good day."
  tmx send-keys C-c
  ended_by_interrupt
}

case_joiners() {  # a joiner never takes the key after it
  launch
  wait_for "What is your name?"
  tmx send-keys -H 42 6f e2 80 8d 0d  # "Bo", ZERO WIDTH JOINER and Enter at once
  wait_for "Welcome, Bo"
  tmx send-keys k
  wait_for "Please select the abbreviation"
  tmx send-keys -H 2b 20 31 e2 80 8d 1b 5b 44 32  # "+ 1", a joiner, Left and "2" at once
  wait_for "+ 21"
  screen | grep -qF "[D" && fail "the arrow after the joiner was typed as text"
  tmx send-keys End BSpace " 3" Enter  # Backspace takes the 1 with its joiner
  wait_for "The answer to your equation is 5."
  tmx send-keys C-c
  ended_with 130
}

screen_is() { [[ $(tmx capture-pane -p -e) == "$1" ]]; }

# The row with the end of the long line (its "0 2") is narrower than $1
# columns, and scrolled: its start is out of sight, on that row and on the
# row above, where a line wrapped by the terminal would have it.
scrolled_line_fits() {
  local capture row
  capture=$(screen)
  row=$(grep -F "0 2" <<<"$capture" || true)
  [[ -n $row && ${#row} -lt $1 ]] && ! grep -q '^+ 1' <<<"$capture"
}

# The window's size, as tmux has it now.
pane_size() { tmx display -p '#{pane_width}x#{pane_height}'; }

# Resizes the window and waits until the pane has the size.
resize_to() {  # columns rows
  tmx resize-window -x "$1" -y "$2"
  poll 10 "a window of $1 x $2" pane_is "$1x$2"
}
pane_is() { [[ $(pane_size) == "$1" ]]; }

# A window too short for all the user needs (fewer than 20 rows): the
# notice, then the show as soon as the window is big enough for it.
case_small_window_grows() {
  resize_to 100 15
  launch
  wait_for "qxcalc is drawn for a window of 75 x 40; this one is 100 x 15."
  resize_to 120 19
  wait_for "this one is 120 x 19."
  resize_to 80 24
  capture_with 15 "|__   __|" "(__(  @  )__)" >/dev/null
  type_name
  tmx send-keys C-c
  ended_with 130
}

case_small_window_key() {  # 100 x 19: a key starts the show, and is no part of the name
  resize_to 100 19
  launch
  wait_for "Make it bigger, or press any key to start."
  tmx send-keys k
  wait_for "What is your name?"
  screen | grep -qF "qxcalc is drawn for a window" && fail "the notice stayed on the screen"
  whole_session  # the key is no part of the name
  ended_with 0
}

# The smallest window that keeps in view all the user needs: no notice. A
# column or a row less: the notice, with this window's size (at 39 columns
# its sentence wraps before "this one").
case_window_exact() {
  local size
  for size in "39 20" "40 19"; do
    resize_to $size
    launch
    wait_for "this one is ${size/ / x }."
    tmx send-keys k
    wait_for "What is your name?"
    tmx send-keys C-c
    ended_by_interrupt
    clear_pane "What is your name?"
  done
  resize_to 40 20
  launch
  wait_for "What is your name?"  # no key was pressed: there was no notice to end
  screen | grep -qF "qxcalc is drawn for a window" && fail "a notice in the smallest window that needs none"
  tmx send-keys C-c
  ended_by_interrupt
}

# Under wine, a witness on the console runs the program and reports the
# console's text attribute and cursor before and after it, in a line shown
# in the console's colour as the program left it (QX_CONSOLE_WITNESS names
# the witness; see tests/support/console_witness.cpp). Runs the program, does
# what the arguments say, and checks the report.
witness() {  # the program's status as Windows gives it, a command that ends the run
  local status=$1
  shift
  [[ -n ${QX_CONSOLE_WITNESS:-} ]] || fail "QX_CONSOLE_WITNESS is not set"
  tmx send-keys "$(printf '%q ' "${program[0]}" "$QX_CONSOLE_WITNESS" "${program[@]:1}")" Enter
  "$@"
  local capture line
  capture=$(capture_with 15 "CONSOLE-AFTER" " END")
  line=$(without_colours <<<"$capture" | grep -oE 'CONSOLE-AFTER .*')
  [[ $line =~ status\ $status\ attribute\ ([0-9a-fx]+)\ ([0-9a-fx]+)\ cursor\ ([0-9,]+)\ ([0-9,]+)\ END ]] ||
    fail "no report from the witness with status $status: $line"
  [[ ${BASH_REMATCH[1]} == "${BASH_REMATCH[2]}" ]] || fail "the console's text attribute changed: $line"
  [[ ${BASH_REMATCH[3]} == "${BASH_REMATCH[4]}" ]] || fail "the console's cursor changed: $line"
  expect_colour "$capture" "CONSOLE-AFTER" -
  [[ $(tmx display -p '#{cursor_flag}') == 1 ]] || fail "the cursor is hidden after the end"
  clear_pane "CONSOLE-AFTER"
}

# Bob, one addition, n, and the last key.
whole_session() {
  wait_for "What is your name?"
  tmx send-keys "Bob" Enter
  capture_with 15 "Welcome, Bob! I hope" "Press any key to continue . . ." >/dev/null
  tmx send-keys k
  wait_for "Please select the abbreviation"
  tmx send-keys "+ 2 3" Enter
  wait_for "The answer to your equation is 5."
  tmx send-keys n Enter
  wait_for "Thanks for using this calculator!"
  tmx send-keys Enter
}
interrupt_show() {  # the cursor hidden, the title's colours set
  wait_for "|__   __|"
  tmx send-keys C-c
}
interrupt_name() {  # the name's colour set
  wait_for "What is your name?"
  tmx send-keys C-c
}

file_has() { grep -sqF "$2" "$1"; }  # file, text; false while there is no file

# A name with an emoji, typed at the console: wine's console draws a
# character beyond the Basic Multilingual Plane as a replacement sign, so
# the program writes to a file, where the name must stand as typed.
case_name_emoji_to_file() {
  local out=$work/out
  printf 'exec "$@" >%q\n' "$out" >"$work/to_file.sh"
  launch env LANG=C.UTF-8 sh "$work/to_file.sh"
  poll 15 "the name's prompt" file_has "$out" "What is your name?"
  tmx send-keys -l -- "Ana 🫠"
  tmx send-keys Enter
  poll 15 "the welcome" file_has "$out" "! I hope"  # written after the name
  grep -qF "Welcome, Ana 🫠! I hope" "$out" || fail "not the name typed: $(grep -F "Welcome, " "$out")"
  tmx send-keys k
  poll 15 "the menu" file_has "$out" "Please select the abbreviation"
  tmx send-keys "+ 1 1" Enter
  poll 15 "the answer" file_has "$out" "The answer to your equation is 2."
  tmx send-keys n Enter
  poll 15 "the farewell" file_has "$out" "Thanks for using this calculator!"  # the row after the name's
  grep -qF "Goodbye, Ana 🫠!" "$out" || fail "not the name typed: $(grep -F "Goodbye, " "$out")"
  tmx send-keys Enter
  ended_with 0
}

# Types the name, then the keys given, and Enter: the greeting shows the
# name as edited ($2). In a UTF-8 locale, for wine's console, which writes
# to its terminal in the locale's character set. Ends the run with Ctrl-C.
greeted_as_edited() {  # name, the name as edited, keys...
  local name=$1 edited=$2
  shift 2
  launch env LANG=C.UTF-8
  wait_for "What is your name?"
  tmx send-keys -l -- "$name"
  tmx send-keys "$@" Enter
  wait_for "Welcome, $edited! I hope"
  tmx send-keys C-c
  ended_by_interrupt
}

# An emoji, and Backspace: the whole character goes, not half of it. (wine
# draws an emoji as replacement signs; the greeting has none left to draw.)
case_emoji_deleted() { greeted_as_edited "Ann🫠" "Ann" BSpace; }

# At the Windows console, Ctrl-Z then Enter on a line that is not empty
# enters the line, the cursor within it or not; the pane's terminal passes
# Ctrl-Z on as a key.
case_ctrl_z_enters_a_line() {
  tmx send-keys "stty susp undef" Enter
  greeted_as_edited "Ana" "Ana" Left Left C-z
}

# Left and Backspace in a Thai name step over whole characters, a
# consonant with its vowel mark: สมบัติ loses บั.
case_thai_edited() { greeted_as_edited "สมบัติ" "สมติ" Left BSpace; }

# Alt-B over a Hindi word takes it whole, then Ctrl-W the Thai word and
# the blank before it: what is left is the Hindi word as typed.
case_words_edited() { greeted_as_edited "สวัสดี किताब" "किताब" M-b C-w; }

case_history_up() {  # Up brings back the line entered before
  launch
  type_name
  tmx send-keys k
  wait_for "Please select the abbreviation"
  tmx send-keys "*" Enter
  wait_for "Enter your number, please:"
  tmx send-keys "12" Enter
  wait_for "Enter your second number, please:"
  tmx send-keys Up
  wait_for "Enter your second number, please: 12"
  tmx send-keys Enter
  wait_for "The answer to your equation is 144."
  tmx send-keys C-c
  ended_by_interrupt
}

# A readline prompt beside the program, in a window of its own: bash's
# `read -e`, each line it takes added to its history as a shell adds it,
# with Debian's inputrc bindings for Ctrl-Left and Ctrl-Right.
start_readline() {
  printf '%s\n' '"\e[1;5C": forward-word' '"\e[1;5D": backward-word' >"$work/inputrc"
  cat >"$work/readline.sh" <<'READLINE'
set -o history
while IFS= read -r -e -p '> ' line; do history -s -- "$line"; echo "GOT[$line]"; done
READLINE
  tmx new-window -d -n readline \
    "env -i PATH='$PATH' HOME='$work' TERM=screen INPUTRC='$work/inputrc' bash --norc --noprofile $work/readline.sh"
  poll 10 "the readline prompt" shows :readline "> " "|0"
}

# The same keys to the program and to the readline prompt.
to_both() { tmx send-keys -t :0 "$@"; tmx send-keys -t :readline "$@"; }

# Whether a window's last row holding the prompt shows the line expected
# after it, as "TEXT|COLUMN": the text without the blanks at its end, the
# cursor's column counted from the prompt's end. ASCII only.
shows() {  # window, prompt, expected
  local row column
  row=$(tmx capture-pane -p -N -t "$1" | grep -F -- "$2" | tail -1) || return 1
  column=$(tmx display -p -t "$1" '#{cursor_x}')
  local before=${row%%"$2"*}"$2"
  row=${row#*"$2"}
  [[ "${row%"${row##*[! ]}"}|$((column - ${#before}))" == "$3" ]]
}

# Both show the line expected, each at its own prompt.
both_show() {  # the program's prompt, the readline prompt's, expected
  poll 10 "'$3' after '$1' and after '$2'" shows_in_both "$@"
}
shows_in_both() { shows :0 "$1" "$3" && shows :readline "$2" "$3"; }
readline_took() { tmx capture-pane -p -t :readline | grep -qxF "GOT[$1]"; }

# The keys a readline prompt answers, on the same ASCII text beside one:
# words, cuts and Ctrl-Y, Ctrl-T, then Ctrl-R among the lines entered.
case_readline_keys() {
  start_readline
  launch
  wait_for "What is your name?"
  local name="What is your name? "
  to_both -l "bc xyz"
  to_both M-b Z
  both_show "$name" "> " "bc Zxyz|4"
  to_both C-Left C-Left "("
  both_show "$name" "> " "(bc Zxyz|1"
  to_both M-f 1
  both_show "$name" "> " "(bc1 Zxyz|4"
  to_both C-Right
  both_show "$name" "> " "(bc1 Zxyz|9"
  to_both M-BSpace
  both_show "$name" "> " "(bc1|5"
  to_both C-a M-d
  both_show "$name" "> " "|0"
  to_both C-y
  both_show "$name" "> " "(bc1|4"
  to_both C-t
  both_show "$name" "> " "(bc 1|5"
  to_both C-w C-y C-y
  both_show "$name" "> " "(bc 11|6"
  to_both Enter
  wait_for "Welcome, (bc 11!"
  poll 10 "readline to take the line" readline_took "(bc 11"
  tmx send-keys -t :0 k
  wait_for "Please select the abbreviation"
  to_both "+" Enter
  wait_for "Enter your number, please:"
  to_both -l "12"
  to_both Enter
  wait_for "Enter your second number, please:"
  to_both C-r 2
  both_show "(reverse-i-search)" "(reverse-i-search)" "\`2': 12|6"
  to_both C-g
  both_show "Enter your second number, please: " "> " "|0"
  to_both C-r 1 Enter
  wait_for "The answer to your equation is 24."
  poll 10 "readline to take the line found" readline_took "12"
  tmx send-keys -t :0 C-c
  ended_by_interrupt
}

# A window narrow from the start, as wine's console keeps the size it
# started with: the menu's drawing cut at the edge (60 columns), or the
# operators listed (50); the sentences wrapped between words.
case_narrow_from_the_start() {
  local width menu
  menu=$(sed '/^--- colours$/,$d' "$(dirname "${BASH_SOURCE[0]}")/../fixtures/screens/menu.txt")
  for width in 60 50; do
    resize_to "$width" 50
    launch
    wait_for "What is your name?"
    tmx send-keys "Zoe" Enter
    wait_for "Press any key to continue . . ."
    tmx send-keys k
    poll 15 "the menu at $width columns" screen_starts_with "$(shown_at "$width" "$menu")"
    tmx send-keys C-c
    ended_by_interrupt
    clear_pane "Please select the abbreviation"
  done
}

case_console_kept() {  # the console's colour and cursor as before, after a normal end and after Ctrl-C
  witness 0 whole_session
  witness 0xc000013a interrupt_show  # STATUS_CONTROL_C_EXIT
  witness 0xc000013a interrupt_name
}

# The menu is drawn again at each size. In a window too short for it, the
# snail gives up rows below its shell, and the greeting, every operator with
# its code, the instruction and the prompt's row stay in view; grown again,
# the menu is as it was.
case_resize_at_menu() {
  launch
  type_name
  tmx send-keys k
  menu=$(capture_with 10 "Hello, Bob!" "Please select the abbreviation")
  local size
  for size in "80 24" "60 20"; do
    resize_to $size
    capture_with 10 "Hello, Bob!" "${operator_labels[@]}" "operator from above." >/dev/null
    screen | tail -n 1 | grep -qx "" || fail "the prompt's row is not in view at $size"
  done
  resize_to 100 50
  poll 10 "the menu as it was" screen_is "$menu"
  tmx send-keys "+ 2 3" Enter
  wait_for "The answer to your equation is 5."
  tmx send-keys C-c
  ended_with 130
}
operator_labels=("Add (+)" "Subtract (-)" "Multiply (*)" "Division (/)" "Modulus (%)" "Absolute Value (a)"
                 "Square Root (s)" "Ceiling (c)" "Floor (f)" "Power (p)")

case_narrow_while_editing() {  # a long line takes the room of the narrower row
  launch
  type_name
  tmx send-keys k
  wait_for "Please select the abbreviation"
  tmx send-keys "+ 1"
  for (( i = 0; i < 90; i++ )); do tmx send-keys 0; done
  tmx send-keys " 2"
  wait_for "0000 2"
  resize_to 60 50
  poll 10 "the line kept to the narrower row" scrolled_line_fits 60
  tmx send-keys Home
  wait_for "+ 10000"
  tmx send-keys Enter
  wait_for "The answer to your equation is inf."
  tmx send-keys C-c
  ended_with 130
}

# A screen as a window 100 wide shows it ($2, a capture) as a window $1
# columns wide shows it: each row of a drawing cut at the edge, the menu's
# greeting and instruction wrapped whole. Rows as capture-pane gives them,
# without their trailing blanks.
# The menu as a window so wide shows it: the drawing's rows cut at the
# edge, the sentences wrapped between words; narrower than the labels'
# end, the operators listed on rows of their own.
shown_at() {
  local width=$1 row label
  while IFS= read -r row; do
    if [[ $row == "Hello, "* || $row == "Please select"* ]]; then
      fold -s -w "$width" <<<"$row" | sed 's/ *$//'
    elif (( width < 54 )); then
      [[ $row == *"Add (+)"* ]] && for label in "${operator_labels[@]}"; do printf '  %s\n' "$label"; done
      [[ -z $row ]] && printf '\n'
    else
      row=${row:0:width}
      printf '%s\n' "${row%"${row##*[! ]}"}"
    fi
  done <<<"$(without_colours <<<"$2")"
}
screen_starts_with() { [[ $(screen) == "$1"* ]]; }

case_narrow_menu() {  # the menu's drawing cut at the window's edge, its sentences wrapped between words
  launch
  type_name
  tmx send-keys k
  menu=$(capture_with 10 "Hello, Bob!" "Please select the abbreviation")
  local width
  for width in 60 44; do
    resize_to "$width" 50
    poll 10 "the menu cut at $width columns" screen_starts_with "$(shown_at "$width" "$menu")"
  done
  tmx send-keys "+ 2 3" Enter
  wait_for "The answer to your equation is 5."
  tmx send-keys y Enter
  wait_for_gone "The answer to your equation is 5."
  poll 10 "the next menu cut at 44 columns" screen_starts_with "$(shown_at 44 "$menu")"
  resize_to 100 50
  poll 10 "the menu whole again" screen_starts_with "$(shown_at 100 "$menu")"
  tmx send-keys C-c
  ended_with 130
}

case_narrow_show() {  # the title show in a window 50 wide: its rows cut at the edge
  local title
  title=$(sed '/^--- colours$/,$d' "$(dirname "${BASH_SOURCE[0]}")/../fixtures/screens/opening-title.txt")
  resize_to 50 50
  launch
  poll 15 "the title cut at 50 columns" screen_starts_with "$(shown_at 50 "$title")"
  wait_for "What is your name?"
  tmx send-keys C-c
  ended_with 130
}

# The first rows of a screen's fixture as a window so wide shows them: cut
# at the edge, without their trailing blanks.
fixture_rows() {  # file, rows, columns
  head -n "$2" "$fixtures/screens/$1" | cut -c "1-$3" | sed 's/ *$//'
}

# The title show in a window of each common size, watched capture by
# capture from the start until the name is asked for, no key pressed:
# every capture with a row of a banner on it has both banners whole at the
# top of the window; four frames pass, their colours swapped each time;
# then the calculator and the hint stand whole above the name's prompt.
case_title_fits() {
  local size columns rows banners capture plain title last frames seen
  for size in "80 24" "70 20" "60 20" "40 20"; do
    read -r columns rows <<<"$size"
    resize_to "$columns" "$rows"
    banners=$(fixture_rows opening-title.txt 12 "$columns")
    launch
    echo "watching the title show at $columns x $rows until the name is asked for (4 s of it)" >&2
    last=none frames="" seen=0
    for (( i = 0; i < 1000; i++ )); do
      capture=$(tmx capture-pane -p -e)
      plain=$(without_colours <<<"$capture")
      [[ $plain == *"qxcalc is drawn for a window"* ]] && fail "a notice at $columns x $rows"
      if grep -qxFf <(grep -v '^ *$' <<<"$banners") <<<"$plain"; then
        [[ $(head -n 12 <<<"$plain") == "$banners" ]] || fail "a frame at $columns x $rows lacks a row of a banner"
        title=$(attributes_at "$capture" "|__   __|")
        [[ ${title%% *} == "$last" ]] || frames+=" ${title%% *}"
        last=${title%% *}
      else
        last=none
        [[ $plain == *"What is your name?"* ]] && { seen=1; break; }
      fi
      sleep 0.02
    done
    (( seen )) || fail "no name prompt at $columns x $rows"
    [[ $frames == " 95 92 95 92" ]] || fail "the frames seen at $columns x $rows, by the title's colour:$frames"
    [[ $(head -n 14 <<<"$plain") == "$(fixture_rows opening-calculator.txt 14 "$columns")" ]] ||
      fail "the calculator is not whole above the prompt at $columns x $rows"
    [[ $plain == *"Please maximize the window for best"* ]] || fail "no hint at $columns x $rows"
    tmx send-keys C-c
    ended_with 130
  done
}

# A scripted run watched in the terminal: its input a pipe, its output the
# terminal. The program writes text alone, as to a file, not in the
# alternate screen; after it the terminal's scrollback holds the user's
# earlier work and, below it, the whole transcript a file gets.
case_scripted_run_watched() {
  printf 'cat %q | "$@"\n' "$fixtures/session.in" >"$work/piped.sh"
  launch sh "$work/piped.sh"
  wait_for "|__   __|"
  [[ $(tmx display -p '#{alternate_on}') == 0 ]] || fail "a scripted run in the alternate screen"
  ended_with 0 scrolled
  local history
  history=$(tmx capture-pane -p -S - -E -)
  grep -qx "EARLIER-WORK" <<<"$history" || fail "the user's earlier work is gone from the scrollback"
  diff -u <(sed 's/ *$//' "$fixtures/session.out") \
    <(sed -n "/RUN=$runs sh/,/^EXIT=/p" <<<"$history" | sed '1d;$d') >&2 ||
    fail "the screen and its scrollback do not hold the transcript"
}

# Until the screen shows $1, no capture holds anything typed: neither the
# letters "Jq" nor what a terminal echoes for an arrow or a function key.
nothing_typed_shows_until() { poll 15 "$1" shows_nothing_typed_before "$1"; }
shows_nothing_typed_before() {
  local capture
  capture=$(screen)
  [[ $capture == *"$1"* ]] && return 0
  [[ $capture == *Jq* || $capture == *'^['* || $capture == *'[A'* || $capture == *'[15~'* ]] &&
    fail "typed keys show over the show"
  return 1
}

# Letters, an arrow and a function key typed at three moments of the title
# show: none of them is drawn over it, and the letters wait, in order, for
# the name prompt, where the arrow and the function key change nothing.
case_keys_during_show() {
  launch
  local mark moments=("|__   __|" "| | 7 | 8 | 9 | | + | |" "Please maximize the window")
  for mark in a b c; do
    wait_for "${moments[0]}"
    moments=("${moments[@]:1}")
    tmx send-keys "Jq$mark" Up F5
    nothing_typed_shows_until "${moments[0]:-What is your name?}"
  done
  wait_for "What is your name? JqaJqbJqc"
  tmx send-keys Enter
  wait_for "Welcome, JqaJqbJqc!"
  tmx send-keys C-c
  ended_with 130
}

case_end_during_show() {  # Ctrl-D typed during the show ends the input at the name
  launch
  wait_for "|__   __|"
  tmx send-keys C-d
  wait_for "Goodbye, !"
  wait_for "Press any key to continue . . ."
  tmx send-keys Enter
  ended_with 0
}

case_type_ahead() {  # a whole session typed during the show, the final key included
  launch
  wait_for "|__   __|"
  tmx send-keys "Bob" Enter k "+ 2 3" Enter n Enter k
  ended_with 0
}

if [[ $case_name == --list || $case_name == --list-wine ]]; then
  if [[ $case_name == --list-wine ]]; then
    printf '%s\n' "${runs_under_wine[@]}"
  else
    declare -F | sed -n 's/^declare -f case_//p' | tr _ - | grep -vxF "${only_under_wine[@]/#/-e}"
  fi
  exit 0
fi

run_case=case_${case_name//-/_}
declare -F "$run_case" >/dev/null || { echo "unknown case: $case_name" >&2; exit 1; }
native=yes
if [[ $1 == *wine-run.sh ]]; then
  native=no
  # On a console whose buffer is wider than its window: see
  # tests/support/wide_console.cpp.
  [[ -n ${QX_WIDE_CONSOLE:-} ]] || { echo "QX_WIDE_CONSOLE is not set" >&2; exit 1; }
  set -- "$1" "$QX_WIDE_CONSOLE" "${@:2}"
fi
command_line=$(printf '%q ' "$@")
program=("$@")
socket="qx-e2e-$case_name-$$"
work=$(mktemp -d)
trap cleanup EXIT
start_shell
"$run_case"
echo "PASS ($case_name)"
