// The console on Windows: a console, a pipe or a file on each side.

#include <iostream>
#include <windows.h>

#include "console/output_style.h"
#include "console/platform.h"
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
    OutputStyle style = outputStyleFor(kind);
    // Lines are edited by the program where both sides are a console that
    // takes escapes; elsewhere the console edits them, or they come as
    // they are.
    bool editing = keysAtConsole && style.escapes;
    ConsoleRecords events(keys);
    ConsoleKeyboard keyboard(events, !keysAtConsole ? ConsoleKeyboard::Reading::NoConsole
                                     : editing      ? ConsoleKeyboard::Reading::EveryKey
                                                    : ConsoleKeyboard::Reading::Pauses);
    ConsoleInput typedLines(keys);
    FileInput redirected;
    ByteSource& lines = keysAtConsole ? static_cast<ByteSource&>(typedLines) : redirected;
    TerminalRun run({output, style, keyboard, lines, editing});

    takeConsole(style.escapes, editing);
    int status = run.run(session);
    // What was typed and not read is the next program's: the shell's.
    keyboard.giveBackUnread();
    putConsoleBack();
    return run.error() != 0 ? reportCannotWrite(std::cerr, run.error()) : status;
}

}  // namespace qx
