// For the tests under wine: runs one part of the Windows back end on the
// console this process was started on (a pseudo console the test made), and
// writes what it saw to a file, where the test reads it:
//   on_console size FILE [COLUMNS ROWS [DOWN]]
//       the window's size, "COLUMNS ROWS", as the program takes it; with
//       COLUMNS and ROWS, the screen buffer is made that size first, and
//       with DOWN the window is moved that many rows down the buffer
//   on_console kept FILE
//       the console's text attribute, cursor and modes before the run,
//       while the program has them (a colour set and the cursor hidden),
//       and after
//   on_console interrupted FILE
//       as kept, the program's end being Ctrl-C: "after" is what the last
//       control handler sees, once the program's own has run
//   on_console scripted FILE
//       a run of the program's whose standard input, inherited, is a pipe or
//       a file: it clears the screen, asks for a name in colour, reads a
//       line and greets it; the report is its status and the line read
//   on_console handed FILE
//       a run of the program's at the console that only waits a while;
//       its status, and who reads the keys during the run: "lines" where
//       the console edits the lines itself, "keys" where the run takes
//       every key; then, " | ", the line the console's own line input
//       reads after it: what was typed during the run and not taken
//   on_console cut FILE
//       a run of the program's at the console that Ctrl-C ends: the report
//       is "interrupted", and the helper's status the program's
//   on_console written FILE HEX
//       the bytes given in hex written as the program writes its output;
//       then what the console's row holds from where they started to the
//       row's end, its blanks at the end left out
//   on_console read FILE
//       what is typed, as the console's own line input reads it, to the end
//   on_console keys FILE COUNT [EVENT...]
//       COUNT keys as a pause takes them, each as the hex of its bytes, or
//       "resized"; before them, the events given are put in the console's
//       input as if typed: "down,VK,UNIT,CONTROL" or "up,...", in hex, with
//       ",SCAN", the key's scan code, after them where the test gives one;
//       or "resize"
//   on_console left FILE COUNT DELAY [EVENT...] [then EVENT...]
//       as keys, after a delay of DELAY ms where every key is the run's,
//       the events after "then" typed once the delay is over; then, the
//       console handed back, " | " and the line its own line input reads;
//       a DELAY below 0 is a delay already over when it starts (its time
//       spent drawing), 0 none at all
//   on_console delay FILE DELAY
//       a delay of DELAY ms where every key is the run's, with what is
//       typed: "lasted" when it lasted at least that long, else how long

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <windows.h>

#include "console/platform.h"
#include "hex.h"
#include "text/utf16.h"
#include "windows/console_input.h"
#include "windows/console_keyboard.h"
#include "windows/console_modes.h"
#include "windows/console_output.h"
#include "windows/console_records.h"

namespace {

HANDLE openConsole(const char* name) {
    return CreateFileA(name, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                       OPEN_EXISTING, 0, nullptr);
}

// The console's text attribute, cursor, and input and output modes.
std::string look(HANDLE input, HANDLE output) {
    CONSOLE_SCREEN_BUFFER_INFO screen;
    CONSOLE_CURSOR_INFO cursor;
    DWORD inputMode, outputMode;
    if (!GetConsoleScreenBufferInfo(output, &screen) || !GetConsoleCursorInfo(output, &cursor) ||
        !GetConsoleMode(input, &inputMode) || !GetConsoleMode(output, &outputMode))
        return "none";
    char seen[96];
    std::snprintf(seen, sizeof seen, "%#x %lu,%d in %#lx out %#lx", screen.wAttributes, cursor.dwSize,
                  cursor.bVisible, inputMode, outputMode);
    return seen;
}

std::string sizeOf(HANDLE output, int argc, char** argv) {
    if (argc >= 5) {
        COORD buffer = {static_cast<SHORT>(std::atoi(argv[3])), static_cast<SHORT>(std::atoi(argv[4]))};
        if (!SetConsoleScreenBufferSize(output, buffer)) return "the buffer refused its size";
    }
    if (argc == 6) {
        // The window moved down the buffer, as it is once a console has
        // shown more lines than fit in it.
        SHORT down = static_cast<SHORT>(std::atoi(argv[5]));
        SMALL_RECT moved = {0, down, 0, down};
        if (!SetConsoleWindowInfo(output, FALSE, &moved)) return "the window refused to move";
    }
    std::optional<qx::WindowSize> size = qx::ConsoleOutput(output).windowSize();
    return size ? std::to_string(size->columns) + " " + std::to_string(size->rows) : "none";
}

// Where the report goes; set before the helper can be interrupted.
const char* reportPath = nullptr;

bool writeReport(const std::string& report) {
    FILE* file = std::fopen(reportPath, "wb");
    if (!file) return false;
    std::fwrite(report.data(), 1, report.size(), file);
    return std::fclose(file) == 0;
}

// The console as the user first had it, noted for the report, as some
// programs leave it: Ctrl-C there a key, which the run makes a signal;
// keys spelled by the console as escape sequences, which the run spells
// itself; line breaks written as they are, which the run makes start a
// new line.
std::string setUsersConsole(HANDLE input, HANDLE output) {
    SetConsoleTextAttribute(output, 0x1e);
    CONSOLE_CURSOR_INFO cursor = {50, TRUE};
    SetConsoleCursorInfo(output, &cursor);
    SetConsoleMode(input, ENABLE_LINE_INPUT | ENABLE_ECHO_INPUT | ENABLE_VIRTUAL_TERMINAL_INPUT);
    SetConsoleMode(output, ENABLE_WRAP_AT_EOL_OUTPUT);
    return look(input, output);
}

// The program takes the console, and sets a colour and hides the cursor,
// as Windows' console takes them from its escape sequences into the
// screen buffer (wine's hands the sequences on to its terminal).
std::string takenByTheProgram(HANDLE input, HANDLE output) {
    qx::noteConsole(input, output);
    qx::takeConsole(qx::takeEscapes(), true);
    SetConsoleTextAttribute(output, 0x0c);
    CONSOLE_CURSOR_INFO cursor = {50, FALSE};
    SetConsoleCursorInfo(output, &cursor);
    return look(input, output);
}

std::string keptBy(HANDLE input, HANDLE output) {
    std::string report = setUsersConsole(input, output);
    report += " / " + takenByTheProgram(input, output);
    qx::putConsoleBack();
    return report + " / " + look(input, output);
}

// Registered before the program's handler, this one runs after it.
std::string reportBefore;
BOOL WINAPI reportInterrupted(DWORD) {
    HANDLE input = GetStdHandle(STD_INPUT_HANDLE), output = GetStdHandle(STD_OUTPUT_HANDLE);
    ExitProcess(writeReport(reportBefore + " / " + look(input, output)) ? 0 : 1);
}

std::string interruptedIn(HANDLE input, HANDLE output) {
    std::string report = setUsersConsole(input, output);
    SetConsoleCtrlHandler(reportInterrupted, TRUE);
    reportBefore = report + " / " + takenByTheProgram(input, output);
    GenerateConsoleCtrlEvent(CTRL_C_EVENT, 0);
    Sleep(5000);
    return reportBefore + " / not interrupted";
}

std::string scriptedLine;

int askAndGreet(qx::Console& console, qx::TypedText& typed) {
    console.clearScreen();
    console.setTextColour(qx::Colour::fGREEN);
    console.write("What is your name?\n");
    if (!console.flush() || !typed.read(scriptedLine)) return 3;
    while (!scriptedLine.empty() && (scriptedLine.back() == '\n' || scriptedLine.back() == '\r')) scriptedLine.pop_back();
    console.write("Hello, " + scriptedLine + "!\n");
    return console.flush() ? 0 : 4;
}

std::string scriptedRun() {
    int status = qx::runOnConsole(askAndGreet);
    return "status " + std::to_string(status) + ", read " + scriptedLine;
}

std::string keysReadBy;

int waitAWhile(qx::Console& console, qx::TypedText&) {
    DWORD mode = 0;
    GetConsoleMode(GetStdHandle(STD_INPUT_HANDLE), &mode);
    keysReadBy = mode & ENABLE_LINE_INPUT ? "lines" : "keys";
    console.sleepMs(400);
    return console.flush() ? 0 : 4;
}

// Ctrl-C during a run: the report is written first, for nothing of the
// program runs after.
int interruptAWhile(qx::Console& console, qx::TypedText&) {
    if (!console.flush() || !writeReport("interrupted")) return 4;
    GenerateConsoleCtrlEvent(CTRL_C_EVENT, 0);
    Sleep(5000);
    return 5;
}

std::string cutShort() {
    int status = qx::runOnConsole(interruptAWhile);
    return "not interrupted, status " + std::to_string(status);
}

std::string handedBack(HANDLE input) {
    int status = qx::runOnConsole(waitAWhile);
    std::string line;
    qx::ConsoleInput typed(input);
    if (typed.nextBytes(line) != qx::Waited::Input) line = "(nothing)";
    return "status " + std::to_string(status) + ", " + keysReadBy + " | " + line;
}

std::string bytesOfHex(const std::string& hex) {
    std::string bytes;
    for (std::size_t at = 0; at + 1 < hex.size(); at += 2)
        bytes += static_cast<char>(std::stoul(hex.substr(at, 2), nullptr, 16));
    return bytes;
}

std::string writtenTo(HANDLE output, const std::string& hex) {
    CONSOLE_SCREEN_BUFFER_INFO screen;
    if (!GetConsoleScreenBufferInfo(output, &screen)) return "no screen buffer";
    COORD start = screen.dwCursorPosition;
    if (qx::ConsoleOutput(output).writeAll(bytesOfHex(hex)) != 0) return "the write failed";
    std::u16string row(static_cast<std::size_t>(screen.dwSize.X - start.X), u' ');
    DWORD read = 0;
    if (!ReadConsoleOutputCharacterW(output, reinterpret_cast<wchar_t*>(row.data()), static_cast<DWORD>(row.size()),
                                     start, &read))
        return "the row cannot be read";
    row.resize(read);
    row.erase(row.find_last_not_of(u' ') + 1);
    return qx::utf8FromUtf16(row);
}

std::string readLines(HANDLE input) {
    qx::ConsoleInput typed(input);
    std::string report, bytes;
    while (typed.nextBytes(bytes) == qx::Waited::Input) report += bytes;
    return report;
}

INPUT_RECORD recordOf(const std::string& event) {
    INPUT_RECORD record{};
    if (event == "resize") {
        record.EventType = WINDOW_BUFFER_SIZE_EVENT;
        return record;
    }
    std::istringstream fields(event);
    std::string down, field[4];
    std::getline(fields, down, ',');
    for (std::string& value : field) std::getline(fields, value, ',');
    record.EventType = KEY_EVENT;
    KEY_EVENT_RECORD& key = record.Event.KeyEvent;
    key.bKeyDown = down == "down";
    key.wRepeatCount = 1;
    key.wVirtualKeyCode = static_cast<WORD>(std::stoul(field[0], nullptr, 16));
    key.uChar.UnicodeChar = static_cast<WCHAR>(std::stoul(field[1], nullptr, 16));
    key.dwControlKeyState = std::stoul(field[2], nullptr, 16);
    if (!field[3].empty()) key.wVirtualScanCode = static_cast<WORD>(std::stoul(field[3], nullptr, 16));
    return record;
}

// Where the events typed after the delay start: the argument after
// "then", or `argc` where there is none.
int afterThen(int first, int argc, char** argv) {
    for (int at = first; at < argc; ++at)
        if (std::string(argv[at]) == "then") return at + 1;
    return argc;
}

// Puts the events from argument `first` on, up to "then", in the console's input.
bool typeEvents(HANDLE input, int first, int argc, char** argv) {
    for (int at = first; at < argc && std::string(argv[at]) != "then"; ++at) {
        INPUT_RECORD record = recordOf(argv[at]);
        DWORD written;
        if (!WriteConsoleInputW(input, &record, 1, &written)) return false;
    }
    return true;
}

std::string keysOf(qx::ConsoleKeyboard& keyboard, int count) {
    std::string report;
    for (; count > 0; --count) {
        std::string key;
        qx::Waited waited = keyboard.nextKey(key, qx::Keyboard::Taking::WholeCharacter);
        if (!report.empty()) report += ' ';
        report += waited == qx::Waited::Input ? hexOf(key) : waited == qx::Waited::Resized ? "resized" : "ended";
    }
    return report;
}

std::string keysTaken(HANDLE input, HANDLE output, int argc, char** argv) {
    if (!typeEvents(input, 4, argc, argv)) return "cannot write the events";
    qx::noteConsole(input, output);
    qx::takeConsole(false, true);
    qx::ConsoleRecords events(input);
    qx::ConsoleKeyboard keyboard(events, qx::ConsoleKeyboard::Reading::EveryKey);
    std::string report = keysOf(keyboard, std::atoi(argv[3]));
    qx::putConsoleBack();
    return report;
}

std::string keysLeft(HANDLE input, HANDLE output, int argc, char** argv) {
    if (!typeEvents(input, 5, argc, argv)) return "cannot write the events";
    qx::noteConsole(input, output);
    qx::takeConsole(false, true);
    qx::ConsoleRecords events(input);
    qx::ConsoleKeyboard keyboard(events, qx::ConsoleKeyboard::Reading::EveryKey);
    int delayMs = std::atoi(argv[4]);
    if (delayMs != 0) keyboard.waitUntil(qx::Keyboard::Clock::now() + std::chrono::milliseconds(delayMs));
    if (!typeEvents(input, afterThen(5, argc, argv), argc, argv)) return "cannot write the events after the delay";
    std::string report = keysOf(keyboard, std::atoi(argv[3]));
    keyboard.giveBackUnread();
    qx::putConsoleBack();
    std::string line;
    qx::ConsoleInput typed(input);
    if (typed.nextBytes(line) != qx::Waited::Input) line = "(nothing)";
    return report + " | " + line;
}

std::string delayLasted(HANDLE input, HANDLE output, int delayMs) {
    qx::noteConsole(input, output);
    qx::takeConsole(false, true);
    qx::ConsoleRecords events(input);
    qx::ConsoleKeyboard keyboard(events, qx::ConsoleKeyboard::Reading::EveryKey);
    auto start = qx::Keyboard::Clock::now();
    qx::Waited waited = keyboard.waitUntil(start + std::chrono::milliseconds(delayMs));
    auto lasted = std::chrono::duration_cast<std::chrono::milliseconds>(qx::Keyboard::Clock::now() - start).count();
    qx::putConsoleBack();
    if (waited != qx::Waited::TimedOut) return "ended early";
    return lasted >= delayMs ? "lasted" : "lasted " + std::to_string(lasted) + " ms";
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc >= 3 ? argv[1] : "";
    if (mode != "size" && mode != "kept" && mode != "interrupted" && mode != "scripted" && mode != "handed" &&
        mode != "read" && mode != "cut" &&
        !((mode == "written" || mode == "delay") && argc >= 4) && !(mode == "keys" && argc >= 4) && !(mode == "left" && argc >= 5)) {
        std::fprintf(stderr, "usage: on_console size|kept|interrupted|scripted|handed|cut|read|written|delay|keys|left FILE [...]\n");
        return 2;
    }
    // The handles inherited may be the test's own pipes: the program's
    // standard handles are the console's, as when a user starts it; a
    // scripted run keeps the input it was given.
    HANDLE output = openConsole("CONOUT$");
    HANDLE input = openConsole("CONIN$");
    SetStdHandle(STD_OUTPUT_HANDLE, output);
    if (mode != "scripted") SetStdHandle(STD_INPUT_HANDLE, input);
    reportPath = argv[2];
    std::string report = mode == "size"          ? sizeOf(output, argc, argv)
                         : mode == "kept"        ? keptBy(input, output)
                         : mode == "interrupted" ? interruptedIn(input, output)
                         : mode == "scripted"    ? scriptedRun()
                         : mode == "handed"      ? handedBack(input)
                         : mode == "cut"         ? cutShort()
                         : mode == "read"        ? readLines(input)
                         : mode == "written"     ? writtenTo(output, argv[3])
                         : mode == "delay"       ? delayLasted(input, output, std::atoi(argv[3]))
                         : mode == "keys"        ? keysTaken(input, output, argc, argv)
                                                 : keysLeft(input, output, argc, argv);
    return writeReport(report) ? 0 : 1;
}
