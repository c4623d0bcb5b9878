// The console on Windows: a console, a pipe or a file on each side.

#include <chrono>
#include <iostream>
#include <string>
#include <windows.h>

#include "console/output_style.h"
#include "console/platform.h"
#include "terminal/escapes.h"
#include "terminal/terminal_keys.h"
#include "terminal/terminal_run.h"
#include "windows/console_input.h"
#include "windows/console_keyboard.h"
#include "windows/console_modes.h"
#include "windows/console_output.h"
#include "windows/console_records.h"

namespace qx {

namespace {

bool isConsole(HANDLE handle) {
    DWORD mode;
    return GetConsoleMode(handle, &mode) != 0;
}

// Ctrl-C and Ctrl-Break end the program with the status a console program
// gets from them, which tells a script the run was cut short. Registered
// before the handler that puts the console back, this one is called after
// it; nothing more of the program runs.
BOOL WINAPI endInterrupted(DWORD event) {
    if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT) return FALSE;
    TerminateProcess(GetCurrentProcess(), static_cast<UINT>(STATUS_CONTROL_C_EXIT));
    return TRUE;
}

// How long a console that took escape sequences has to answer the first
// request; its own, or a terminal's through it, answers in far less.
constexpr std::chrono::milliseconds kEscapesAnswered{500};

// A console that says it takes escape sequences and does answers the
// device attributes request; one that only says so (wine's own window
// console) would show them as text. A console run in a terminal (wine's)
// may leave that terminal echoing for a moment after the program starts,
// so the answer can stand where the request was written: once it is in,
// the cursor goes back there and the rest of its row is erased.
bool escapesWork(ConsoleOutput& output, TerminalKeys& keys) {
    std::string ask(escapes::kSaveCursor);
    if (output.writeAll(ask.append(escapes::kAskAttributes)) != 0) return false;
    keys.fenceSent();
    if (!keys.fencesAnswered(kEscapesAnswered)) return false;
    std::string back(escapes::kRestoreCursor);
    return output.writeAll(back.append(escapes::kEraseToEndOfLine)) == 0;
}

}  // namespace

int runOnConsole(SessionRunner session) {
    HANDLE keys = GetStdHandle(STD_INPUT_HANDLE);
    ConsoleOutput output(GetStdHandle(STD_OUTPUT_HANDLE));
    bool keysAtConsole = isConsole(keys);
    SetConsoleCtrlHandler(endInterrupted, TRUE);
    noteConsole(keysAtConsole ? keys : nullptr, output.toConsole() ? GetStdHandle(STD_OUTPUT_HANDLE) : nullptr);

    // A scripted run (its input a pipe or a file) writes text alone even to
    // a console, as to a file: no alternate screen and no clears, so the
    // whole conversation, the answers included, stays in the console's
    // buffer, below what was there before.
    StandardOutput kind = !output.toConsole()               ? StandardOutput::PipeOrFile
                          : keysAtConsole && takeEscapes() ? StandardOutput::VtConsole
                                                           : StandardOutput::PlainConsole;
    ConsoleRecords events(keys);
    // Where the keys are the console's, its taking escapes is proven by an
    // answer; the keys typed meanwhile are kept for the run.
    ConsoleKeyboard everyKey(events, ConsoleKeyboard::Reading::EveryKey);
    TerminalKeys typedMeanwhile(everyKey);
    // Unanswered, the console edits the lines itself: what was typed
    // meanwhile goes back to it.
    everyKey.keepKeysTaken();
    if (kind == StandardOutput::VtConsole && !escapesWork(output, typedMeanwhile)) {
        giveEscapesBack();
        everyKey.giveBackUnread();
        kind = StandardOutput::PlainConsole;
    }
    everyKey.forgetKeysTaken();
    OutputStyle style = outputStyleFor(kind);
    // Lines are edited by the program where both sides are a console that
    // takes escapes; elsewhere the console edits them, or they come as
    // they are.
    bool editing = keysAtConsole && style.escapes;
    ConsoleKeyboard otherKeys(events, !keysAtConsole ? ConsoleKeyboard::Reading::NoConsole
                                                     : ConsoleKeyboard::Reading::Pauses);
    ConsoleKeyboard& consoleKeys = editing ? everyKey : otherKeys;
    Keyboard& keyboard = editing ? static_cast<Keyboard&>(typedMeanwhile) : otherKeys;
    ConsoleInput typedLines(keys);
    FileInput redirected;
    ByteSource& lines = keysAtConsole ? static_cast<ByteSource&>(typedLines) : redirected;
    TerminalRun run({output, style, keyboard, lines, editing});

    takeConsole(style.escapes, editing);
    int status = run.run(session);
    // What was typed and not read is the next program's: the shell's.
    consoleKeys.giveBackUnread();
    putConsoleBack();
    return run.error() != 0 ? reportCannotWrite(std::cerr, run.error()) : status;
}

}  // namespace qx
