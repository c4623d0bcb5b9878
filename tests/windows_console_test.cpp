// The Windows back end on a real console: wine gives the tests none (they run
// with pipes, and a console window needs a display), so each test makes a
// pseudo console, as a terminal program does, and runs on it the helper
// tests/support/on_console.cpp, which reports what it saw.

// CreatePseudoConsole is declared for Windows 10 1809 and later.
#define _WIN32_WINNT 0x0A00
#define NTDDI_VERSION 0x0A000006

#include <chrono>
#include <condition_variable>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <io.h>
#include <iterator>
#include <mutex>
#include <string>
#include <thread>
#include <windows.h>

#include <gtest/gtest.h>

#include "hex.h"
#include "terminal/escapes.h"
#include "windows/console_input.h"
#include "windows/console_output.h"

namespace qx {

namespace {

// A console of the size given, with a pipe to type into it and one that
// takes what it draws (wine's hands on the escape sequences written to it).
class PseudoConsole {
public:
    PseudoConsole(short columns, short rows) {
        HANDLE keysRead, drawnWrite;
        if (!CreatePipe(&keysRead, &keys_, nullptr, 0) || !CreatePipe(&drawnPipe_, &drawnWrite, nullptr, 0)) return;
        made_ = SUCCEEDED(CreatePseudoConsole(COORD{columns, rows}, keysRead, drawnWrite, 0, &console_));
        CloseHandle(keysRead);
        CloseHandle(drawnWrite);
        drain_ = std::thread([this] {
            char buffer[4096];
            DWORD read;
            while (ReadFile(drawnPipe_, buffer, sizeof buffer, &read, nullptr) && read > 0) {
                std::lock_guard<std::mutex> lock(drawing_);
                drawn_.append(buffer, read);
                drew_.notify_all();
            }
        });
    }
    ~PseudoConsole() {
        close();
        CloseHandle(drawnPipe_);
    }

    // All that the console drew, once it is closed.
    std::string drawn() {
        close();
        return drawn_;
    }

    // Types `typed` `delay` after the console has drawn `awaited`, as a
    // terminal slow to answer a request does; set before the run.
    void typeAfterDrawn(std::string awaited, std::chrono::milliseconds delay, std::string typed) {
        typist_ = std::thread([this, awaited, delay, typed] {
            std::unique_lock<std::mutex> lock(drawing_);
            drew_.wait(lock, [&] { return closing_ || drawn_.find(awaited) != std::string::npos; });
            if (closing_) return;
            lock.unlock();
            std::this_thread::sleep_for(delay);
            DWORD written;
            WriteFile(keys_, typed.data(), static_cast<DWORD>(typed.size()), &written, nullptr);
        });
    }

    // Runs the helper on the console with the arguments after its file,
    // types the keys given, and gives its report; "(failed)" when it could
    // not run or did not end in time. With `standardInput`, an inheritable
    // handle, the helper's standard input is that, not the console; with
    // `status`, the helper's exit status goes there.
    std::string run(const char* mode, const std::string& typed = "", const std::string& arguments = "",
                    HANDLE standardInput = nullptr, DWORD* status = nullptr) {
        if (!made_) return "(failed) no pseudo console";
        char folder[MAX_PATH], file[MAX_PATH];
        if (!GetTempPathA(MAX_PATH, folder) || !GetTempFileNameA(folder, "qx", 0, file)) return "(failed) no file";
        SIZE_T size = 0;
        InitializeProcThreadAttributeList(nullptr, 1, 0, &size);
        std::string attributes(size, '\0');
        auto* list = reinterpret_cast<LPPROC_THREAD_ATTRIBUTE_LIST>(attributes.data());
        InitializeProcThreadAttributeList(list, 1, 0, &size);
        UpdateProcThreadAttribute(list, 0, PROC_THREAD_ATTRIBUTE_PSEUDOCONSOLE, console_, sizeof console_, nullptr,
                                  nullptr);
        STARTUPINFOEXA startup{};
        startup.StartupInfo.cb = sizeof startup;
        startup.lpAttributeList = list;
        if (standardInput) {
            startup.StartupInfo.dwFlags = STARTF_USESTDHANDLES;
            startup.StartupInfo.hStdInput = standardInput;
        }
        PROCESS_INFORMATION process{};
        std::string commandLine = std::string("\"") + QX_ON_CONSOLE + "\" " + mode + " \"" + file + "\" " + arguments;
        bool started = CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, standardInput != nullptr,
                                      EXTENDED_STARTUPINFO_PRESENT, nullptr, nullptr, &startup.StartupInfo, &process);
        DeleteProcThreadAttributeList(list);
        if (!started) return "(failed) cannot run " + commandLine;
        DWORD written;
        WriteFile(keys_, typed.data(), static_cast<DWORD>(typed.size()), &written, nullptr);
        bool ended = WaitForSingleObject(process.hProcess, 10000) == WAIT_OBJECT_0;
        if (!ended) TerminateProcess(process.hProcess, 1);
        if (status && !GetExitCodeProcess(process.hProcess, status)) *status = 0;
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
        std::ifstream reported(file, std::ios::binary);
        std::string report(std::istreambuf_iterator<char>(reported), {});
        reported.close();
        DeleteFileA(file);
        return ended ? report : "(failed) still running: " + report;
    }

private:
    void close() {
        {
            std::lock_guard<std::mutex> lock(drawing_);
            closing_ = true;
            drew_.notify_all();
        }
        if (typist_.joinable()) typist_.join();
        if (made_) ClosePseudoConsole(console_);
        made_ = false;
        if (keys_ != INVALID_HANDLE_VALUE) CloseHandle(keys_);
        keys_ = INVALID_HANDLE_VALUE;
        if (drain_.joinable()) drain_.join();
    }

    HPCON console_{};
    HANDLE keys_ = INVALID_HANDLE_VALUE, drawnPipe_ = INVALID_HANDLE_VALUE;
    bool made_ = false;
    std::thread drain_, typist_;
    std::mutex drawing_;  // guards drawn_ and closing_ until the drain is joined
    std::condition_variable drew_;
    std::string drawn_;
    bool closing_ = false;
};

// How a terminal is left by what the console drew: the last of each of
// its sequences for the alternate screen, the cursor and the wrapping of
// lines ("as found" where there is none).
std::string modesLeftBy(const std::string& drawn) {
    const struct {
        const char* mode;
        const char* on;
        const char* off;
    } modes[] = {{"?1049", "alternate screen", "main screen"}, {"?25", "cursor shown", "cursor hidden"},
                 {"?7", "lines wrapped", "lines cut"}};
    std::string left;
    for (const auto& m : modes) {
        std::string set = std::string("\x1b[") + m.mode;
        std::size_t on = drawn.rfind(set + "h"), off = drawn.rfind(set + "l");
        if (!left.empty()) left += ", ";
        left += on == std::string::npos && off == std::string::npos ? std::string(m.mode) + " as found"
                : off == std::string::npos || (on != std::string::npos && on > off) ? m.on
                                                                                     : m.off;
    }
    return left;
}

// The last colour the console drew set, as its sequence: what the terminal
// it draws in goes on with, the shell's prompt after the program included.
std::string lastColourSet(const std::string& drawn) {
    std::string last;
    for (std::size_t at = drawn.find("\x1b["); at != std::string::npos; at = drawn.find("\x1b[", at + 1)) {
        std::size_t end = drawn.find_first_not_of("0123456789;", at + 2);
        if (end != std::string::npos && drawn[end] == 'm') last = drawn.substr(at, end + 1 - at);
    }
    return last;
}

// What the console drew, without the cursor's showing and hiding that it
// puts around each write.
std::string withoutCursorShownOrHidden(std::string drawn) {
    for (std::string_view toggle : {escapes::kShowCursor, escapes::kHideCursor})
        for (std::size_t at; (at = drawn.find(toggle)) != std::string::npos;) drawn.erase(at, toggle.size());
    return drawn;
}

TEST(WindowsConsole, TheWindowsSizeIsTheConsoles) {
    for (auto size : {COORD{100, 50}, COORD{75, 40}, COORD{74, 40}, COORD{80, 24}}) {
        PseudoConsole console(size.X, size.Y);
        EXPECT_EQ(console.run("size"), std::to_string(size.X) + " " + std::to_string(size.Y));
    }
}

// A classic console's screen buffer is wider and taller than its window,
// which moves down it as lines are shown: the screens fit the window,
// which is what the user sees.
TEST(WindowsConsole, TheWindowsSizeIsNotTheBuffers) {
    for (const char* buffer : {"120 300", "120 300 100"}) {
        PseudoConsole console(80, 24);
        EXPECT_EQ(console.run("size", "", buffer), "80 24") << buffer;
    }
}

// The helper sets the console to yellow on blue with a half-height cursor,
// the console editing and echoing lines and spelling keys as escape
// sequences, Ctrl-C there a key, line breaks written as they are; the
// program takes the console (it takes escapes, line breaks starting a new
// line, hands over each key unseen as key events, makes Ctrl-C a signal,
// and tells of changes of size, and shows in the alternate screen), a colour
// is set and the cursor hidden; then the program puts the console back, at
// its end or when Ctrl-C ends it, and the terminal the console draws in is
// left as found, its colour reset.
TEST(WindowsConsole, TheConsolesModesColourAndCursorArePutBack) {
    for (const char* end : {"kept", "interrupted"}) {
        PseudoConsole console(100, 50);
        EXPECT_EQ(console.run(end), "0x1e 50,1 in 0x206 out 0x2 / 0xc 50,0 in 0x9 out 0x7 / 0x1e 50,1 in 0x206 out 0x2")
            << end;
        std::string drawn = console.drawn();
        EXPECT_NE(drawn.find(escapes::kEnterAlternateScreen), std::string::npos)
            << end << ": the alternate screen was never entered";
        EXPECT_EQ(modesLeftBy(drawn), "main screen, cursor shown, lines wrapped") << end;
        EXPECT_EQ(lastColourSet(drawn), escapes::kResetColour) << end << ": the program's colour left on";
    }
}

// A scripted run (its input a pipe) at a console that takes escapes writes
// text alone, as to a file: the whole conversation stays in the console's
// buffer, never in the alternate screen, and the lines come from the pipe.
// It asks the console nothing either: the answer would be typed into the
// shell's next line, for the run reads no keys.
TEST(WindowsConsole, AScriptedRunAtAConsoleWritesTextAlone) {
    SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
    HANDLE linesRead, linesWrite;
    ASSERT_TRUE(CreatePipe(&linesRead, &linesWrite, &inherited, 0));
    SetHandleInformation(linesWrite, HANDLE_FLAG_INHERIT, 0);
    DWORD written;
    WriteFile(linesWrite, "Bob\r\n", 5, &written, nullptr);
    CloseHandle(linesWrite);
    PseudoConsole console(100, 50);
    EXPECT_EQ(console.run("scripted", "", "", linesRead), "status 0, read Bob");
    CloseHandle(linesRead);
    std::string drawn = console.drawn();
    EXPECT_NE(drawn.find("What is your name?"), std::string::npos) << drawn;
    EXPECT_NE(drawn.find("Hello, Bob!"), std::string::npos) << drawn;
    EXPECT_EQ(drawn.find(escapes::kEnterAlternateScreen), std::string::npos) << "the alternate screen entered";
    EXPECT_EQ(drawn.find(escapes::kAskAttributes), std::string::npos) << "the console asked for its attributes";
    EXPECT_EQ(modesLeftBy(drawn), "?1049 as found, cursor shown, ?7 as found");
}

// What the program writes lands in the console's screen buffer as the
// characters it holds, and nothing after them, whatever the length of each
// letter in UTF-8.
TEST(WindowsConsole, TextIsWrittenAsItsCharactersAndNothingMore) {
    const char* const texts[] = {
        "Ann",
        "Jos\xc3\xa9 M\xc3\xbcller",  // two bytes a letter
        "\xd0\x90\xd0\xbd\xd0\xbd\xd0\xb0 \xce\x95\xce\xbb\xce\xad\xce\xbd\xce\xb7",  // Cyrillic and Greek
        "\xe2\x82\xac 5 \xe2\x86\x92 \xe2\x80\x9cok\xe2\x80\x9d",  // three bytes a sign
    };
    for (const char* text : texts) {
        PseudoConsole console(100, 50);
        EXPECT_EQ(console.run("written", "", hexOf(text)), text);
    }
}

// Keys typed while the program runs at the console and never taken are
// the next program's: the shell's line input reads them after the run.
// The console answers the program's request for its attributes first, so
// the run takes every key.
TEST(WindowsConsole, KeysTypedDuringARunAndNotTakenAreLeftForTheShell) {
    PseudoConsole console(100, 50);
    EXPECT_EQ(console.run("handed", "\x1b[?1;2cls\r"), "status 0, keys | ls\r\n");
}

// A console (or the terminal it runs in) may answer that request late, on a
// loaded machine or over a slow link: an answer a fifth of a second after
// the request still proves that escapes work, and is no key for the shell.
// A terminal still echoing as the program starts shows the answer where
// the request was written: the program wipes it there.
TEST(WindowsConsole, AnAnswerThatComesLateIsStillTheConsoles) {
    PseudoConsole console(100, 50);
    console.typeAfterDrawn(std::string(escapes::kAskAttributes), std::chrono::milliseconds(200), "\x1b[?1;2cls\r");
    EXPECT_EQ(console.run("handed"), "status 0, keys | ls\r\n");
    // Where the request was written, the cursor comes back and the row is
    // erased, before the program's screen: whatever the answer showed
    // there is gone. The console shows and hides its cursor between.
    std::string drawn = withoutCursorShownOrHidden(console.drawn());
    std::size_t asked = drawn.find(std::string(escapes::kSaveCursor) + std::string(escapes::kAskAttributes));
    ASSERT_NE(asked, std::string::npos) << drawn;
    std::string wiped = std::string(escapes::kRestoreCursor) + std::string(escapes::kEraseToEndOfLine);
    EXPECT_LT(drawn.find(wiped, asked), drawn.find(escapes::kEnterAlternateScreen, asked)) << drawn;
}

// A console that says it takes escape sequences and never answers the
// request (wine's own window console shows it as text) is written plain
// text: no alternate screen, and the console edits the lines. What is
// typed while the program waits for the answer is still the shell's.
TEST(WindowsConsole, AConsoleThatNeverAnswersIsWrittenPlainText) {
    PseudoConsole console(100, 50);
    EXPECT_EQ(console.run("handed", "ls\r"), "status 0, lines | ls\r\n");
    std::string drawn = console.drawn();
    EXPECT_NE(drawn.find(escapes::kAskAttributes), std::string::npos) << "the console was never asked";
    EXPECT_EQ(drawn.find(escapes::kEnterAlternateScreen), std::string::npos) << "the alternate screen entered";
}

// Ctrl-C ends a run at the console with the status a console program gets
// from it, which tells a script the run was cut short (not 1, a failure).
TEST(WindowsConsole, CtrlCEndsARunWithTheStatusOfAnInterruptedProgram) {
    PseudoConsole console(100, 50);
    DWORD status = 0;
    EXPECT_EQ(console.run("cut", "\x1b[?1;2c", "", nullptr, &status), "interrupted");
    EXPECT_EQ(status, static_cast<DWORD>(STATUS_CONTROL_C_EXIT));
}

// Ctrl-Z typed at the console ends the input where it stands.
TEST(WindowsConsole, CtrlZTypedInALineEndsTheInput) {
    const struct {
        const char* typed;
        const char* read;
    } cases[] = {
        {"Bob\rx\x1ay\rmore\r", "Bob\r\nx"},
        {"\x1a\rBob\r", ""},
    };
    for (const auto& c : cases) {
        PseudoConsole console(100, 50);
        EXPECT_EQ(console.run("read", c.typed), c.read) << c.typed;
    }
}

// What a pause takes at the console, key by key: a key that only modifies
// others, alone, is no key (Alt-Tab away from the window skips no pause);
// the events are put in the console's input as Windows makes them.
TEST(WindowsConsole, ShiftCtrlOrAltAloneIsNoKeyAtAPause) {
    const char* const kK = "down,4b,6b,0 up,4b,6b,0";
    const struct {
        const char* what;
        std::string events;
    } cases[] = {
        {"Shift", "down,10,0,10 up,10,0,0"},
        {"Ctrl", "down,11,0,8 up,11,0,0"},
        {"Alt", "down,12,0,2 up,12,0,0"},
        {"AltGr", "down,11,0,8 down,12,0,9 up,12,0,8 up,11,0,0"},
    };
    for (const auto& c : cases) {
        PseudoConsole console(100, 50);
        EXPECT_EQ(console.run("keys", "", "1 " + c.events + " " + kK), "6b") << c.what;
    }
}

// A key as the console gives it, with its place on the keyboard (its scan
// code, here those of A and B): one key, however large the code.
TEST(WindowsConsole, AKeyWithItsScanCodeIsTypedOnce) {
    PseudoConsole console(100, 50);
    EXPECT_EQ(console.run("keys", "", "2 down,41,61,0,1e up,41,61,0,1e down,42,62,0,30 up,42,62,0,30"), "61 62");
}

// An emoji typed at a pause, as the console hands it over: two events, one
// for each half of its surrogate pair. The pause takes it whole, and the
// next read gets the next key, not the half left over.
TEST(WindowsConsole, AnEmojiAtAPauseIsTakenWhole) {
    PseudoConsole console(100, 50);
    EXPECT_EQ(console.run("keys", "\xf0\x9f\xab\xa0k", "2"), "f09faba0 6b");
}

// A change of the window's size, told among the keys, ends the wait for
// one; the keys typed before and after it are kept, in order.
TEST(WindowsConsole, AChangeOfSizeAmongTheKeysEndsAWait) {
    PseudoConsole console(100, 50);
    EXPECT_EQ(console.run("keys", "", "3 down,41,61,0 resize down,42,62,0"), "61 resized 62");
}

// A delay at the console lasts its whole time, keys typed during it or
// not: the shows keep their pace.
TEST(WindowsConsole, ADelayAtTheConsoleLastsItsTime) {
    const struct {
        const char* delayMs;
        const char* typed;
    } cases[] = {{"30", ""}, {"250", ""}, {"250", "ab"}};
    for (const auto& c : cases) {
        PseudoConsole console(100, 50);
        EXPECT_EQ(console.run("delay", c.typed, c.delayMs), "lasted") << c.delayMs << " ms, typed " << c.typed;
    }
}

// What the program does not take stays for the console's next reader, its
// own line input here: a pause looks at the key after its own without
// reading it, and the keys a delay read and no one took are given back in
// order, before those typed after the delay. "k" and "é" (a letter a mark
// could still join) are the pause's; "ls" and Enter the line's, its "s"
// and Enter typed after the delay in the last case. A delay already over
// when it starts (its time spent drawing) reads what waits, and ends.
TEST(WindowsConsole, WhatIsNotTakenIsLeftForTheConsolesLineInput) {
    const std::string kL = "down,4c,6c,0 up,4c,6c,0", kSEnter = "down,53,73,0 up,53,73,0 down,d,d,0 up,d,d,0";
    const struct {
        const char* what;
        const char* delayMs;
        std::string pauseKey;
        const char* taken;
        const char* between;  // between "l" and "s"
    } cases[] = {
        {"a letter at a pause", "0", "down,4b,6b,0 up,4b,6b,0", "6b", " "},
        {"a letter at a pause after a delay", "100", "down,4b,6b,0 up,4b,6b,0", "6b", " "},
        {"a letter of two bytes after a delay", "100", "down,0,e9,0 up,0,e9,0", "c3a9", " "},
        {"a delay over before it starts, its keys still read", "-1", "down,4b,6b,0 up,4b,6b,0", "6b", " "},
        {"the rest typed after the delay", "100", "down,4b,6b,0 up,4b,6b,0", "6b", " then "},
    };
    for (const auto& c : cases) {
        PseudoConsole console(100, 50);
        EXPECT_EQ(console.run("left", "", std::string("1 ") + c.delayMs + " " + c.pauseKey + " " + kL + c.between + kSEnter),
                  std::string(c.taken) + " | ls\r\n")
            << c.what;
    }
}

}  // namespace

// Standard output redirected to what cannot take it (a full disk, a closed
// pipe; here a file open only for reading) fails the write with its errno
// value, which the run reports: the output is not taken as written.
TEST(WindowsConsole, AFailedWriteToAFileIsTheWritesError) {
    const char* path = "failed_write_test.txt";
    std::ofstream(path) << "";
    std::fflush(stdout);
    int kept = _dup(1);
    int readOnly = _open(path, _O_RDONLY);
    ASSERT_GE(readOnly, 0);
    _dup2(readOnly, 1);
    ConsoleOutput output(reinterpret_cast<void*>(_get_osfhandle(1)));
    int error = output.writeAll("1 + 2 = 3\n");
    _dup2(kept, 1);
    _close(kept);
    _close(readOnly);
    std::remove(path);
    EXPECT_FALSE(output.toConsole());
    EXPECT_EQ(error, EBADF);
}

// Standard output redirected to a file takes the program's bytes whole,
// however long, each line ended with CR LF as the C runtime writes a file;
// a file has no window, so no size.
TEST(WindowsConsole, ARedirectedOutputTakesAllTheBytesWithCrLf) {
    const char* path = "redirected_output_test.txt";
    std::string text, expected;
    for (int line = 0; line < 3000; ++line) {
        text += std::to_string(line) + " + 2 = " + std::to_string(line + 2) + "\n";
        expected += std::to_string(line) + " + 2 = " + std::to_string(line + 2) + "\r\n";
    }
    std::fflush(stdout);
    int kept = _dup(1);
    int file = _open(path, _O_WRONLY | _O_CREAT | _O_TRUNC, _S_IREAD | _S_IWRITE);
    ASSERT_GE(file, 0);
    _dup2(file, 1);
    ConsoleOutput output(reinterpret_cast<void*>(_get_osfhandle(1)));
    int error = output.writeAll(text);
    bool sized = output.windowSize().has_value();
    _dup2(kept, 1);
    _close(kept);
    _close(file);
    std::ifstream written(path, std::ios::binary);
    std::string got(std::istreambuf_iterator<char>(written), {});
    written.close();
    std::remove(path);
    EXPECT_EQ(error, 0);
    EXPECT_FALSE(output.toConsole());
    EXPECT_FALSE(sized);
    EXPECT_EQ(got.size(), expected.size());
    EXPECT_TRUE(got == expected) << "the file differs from the bytes written";
}

// Standard input redirected from a file is read as the C runtime reads it
// in text mode: CR LF is a line break, and Ctrl-Z ends the input; a file
// longer than one read comes whole.
TEST(WindowsConsole, ARedirectedInputIsReadAsTheRuntimeReadsAFile) {
    const char* path = "redirected_input_test.txt";
    std::string longName(6000, 'a');
    std::ofstream(path, std::ios::binary) << "Bob\r\n" << longName << "\r\n2\x1a" << "3\r\n";
    int kept = _dup(0);
    int file = _open(path, _O_RDONLY);
    ASSERT_GE(file, 0);
    _dup2(file, 0);
    FileInput input;
    std::string all, bytes;
    int reads = 0;
    while (input.nextBytes(bytes) == Waited::Input && reads < 100) {
        all += bytes;
        ++reads;
    }
    Waited after = input.nextBytes(bytes);
    _dup2(kept, 0);
    _close(kept);
    _close(file);
    std::remove(path);
    EXPECT_TRUE(all == "Bob\n" + longName + "\n2") << all.size() << " bytes: " << all.substr(0, 10);
    EXPECT_GT(reads, 1);
    EXPECT_EQ(after, Waited::Ended);
}

// A write to a console that is gone (its window closed) fails with EIO,
// which the run reports: here the handle is a file's, which no console
// write takes.
TEST(WindowsConsole, AFailedWriteToTheConsoleIsAnError) {
    const char* path = "failed_console_write_test.txt";
    HANDLE file = CreateFileA(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    int error = writeToConsole(file, "1 + 2 = 3\n");
    CloseHandle(file);
    DeleteFileA(path);
    EXPECT_EQ(error, EIO);
}

}  // namespace qx
