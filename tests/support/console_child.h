#pragma once
// For the helpers the tests run under wine: a program run as a child on
// this console, waited for, outliving a Ctrl-C, which the console sends to
// every process on it.

#include <cstdio>
#include <string>
#include <windows.h>

namespace qx {

namespace {

BOOL WINAPI outliveControl(DWORD) { return TRUE; }

}  // namespace

// Runs argv[1] with the arguments after it and, once it ends, gives its
// exit status in `status` (true); false when it cannot be run, which is
// said on standard error in `helper`'s name. A handler, not
// SetConsoleCtrlHandler(nullptr, TRUE), which the program would inherit and
// so never see its Ctrl-C.
inline bool runChild(int argc, char** argv, const char* helper, DWORD& status) {
    SetConsoleCtrlHandler(outliveControl, TRUE);
    std::string commandLine;
    for (int at = 1; at < argc; ++at) commandLine += std::string(at > 1 ? " \"" : "\"") + argv[at] + "\"";
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &process)) {
        std::fprintf(stderr, "%s: cannot run %s (error %lu)\n", helper, argv[1], GetLastError());
        return false;
    }
    WaitForSingleObject(process.hProcess, INFINITE);
    status = 0;
    GetExitCodeProcess(process.hProcess, &status);
    CloseHandle(process.hProcess);
    CloseHandle(process.hThread);
    return true;
}

}  // namespace qx
