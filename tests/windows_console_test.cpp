// The Windows back end on a real console: wine gives the tests none (they run
// with pipes, and a console window needs a display), so each test makes a
// pseudo console, as a terminal program does, and runs on it the helper
// tests/support/on_console.cpp, which reports what it saw.

// CreatePseudoConsole is declared for Windows 10 1809 and later.
#define _WIN32_WINNT 0x0A00
#define NTDDI_VERSION 0x0A000006

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <windows.h>

#include <gtest/gtest.h>

namespace qx {

namespace {

// A console of the size given, with a pipe to type into it and one that
// takes (and drops) what it draws.
class PseudoConsole {
public:
    PseudoConsole(short columns, short rows) {
        HANDLE keysRead, drawnWrite;
        if (!CreatePipe(&keysRead, &keys_, nullptr, 0) || !CreatePipe(&drawn_, &drawnWrite, nullptr, 0)) return;
        made_ = SUCCEEDED(CreatePseudoConsole(COORD{columns, rows}, keysRead, drawnWrite, 0, &console_));
        CloseHandle(keysRead);
        CloseHandle(drawnWrite);
        drain_ = std::thread([this] {
            char buffer[4096];
            DWORD read;
            while (ReadFile(drawn_, buffer, sizeof buffer, &read, nullptr) && read > 0) {
            }
        });
    }
    ~PseudoConsole() {
        if (made_) ClosePseudoConsole(console_);
        CloseHandle(keys_);
        if (drain_.joinable()) drain_.join();
        CloseHandle(drawn_);
    }

    // Runs the helper on the console, types the keys given, and gives its
    // report; "(failed)" when it could not run or did not end in time.
    std::string run(const char* mode, const std::string& typed = "") {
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
        PROCESS_INFORMATION process{};
        std::string commandLine = std::string("\"") + QX_ON_CONSOLE + "\" " + mode + " \"" + file + "\"";
        bool started = CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE,
                                      EXTENDED_STARTUPINFO_PRESENT, nullptr, nullptr, &startup.StartupInfo, &process);
        DeleteProcThreadAttributeList(list);
        if (!started) return "(failed) cannot run " + commandLine;
        DWORD written;
        WriteFile(keys_, typed.data(), static_cast<DWORD>(typed.size()), &written, nullptr);
        bool ended = WaitForSingleObject(process.hProcess, 10000) == WAIT_OBJECT_0;
        if (!ended) TerminateProcess(process.hProcess, 1);
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
        std::ifstream reported(file, std::ios::binary);
        std::string report(std::istreambuf_iterator<char>(reported), {});
        reported.close();
        DeleteFileA(file);
        return ended ? report : "(failed) still running: " + report;
    }

private:
    HPCON console_{};
    HANDLE keys_ = INVALID_HANDLE_VALUE, drawn_ = INVALID_HANDLE_VALUE;
    bool made_ = false;
    std::thread drain_;
};

TEST(WindowsConsole, TheWindowsSizeIsTheConsoles) {
    for (auto size : {COORD{100, 50}, COORD{75, 40}, COORD{74, 40}, COORD{80, 24}}) {
        PseudoConsole console(size.X, size.Y);
        EXPECT_EQ(console.run("size"), std::to_string(size.X) + " " + std::to_string(size.Y));
    }
}

// The helper sets the console to yellow on blue with a half-height cursor,
// then has the program colour the text and hide the cursor, and puts the
// console back.
TEST(WindowsConsole, TheConsolesColourAndCursorArePutBack) {
    PseudoConsole console(100, 50);
    EXPECT_EQ(console.run("kept"), "0x1e 50,1 / 0xc 50,0 / 0x1e 50,1");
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

}  // namespace

}  // namespace qx
