#include "windows/console_records.h"

#include <windows.h>

namespace qx {

namespace {

InputEvent eventOf(const INPUT_RECORD& record) {
    InputEvent event;
    if (record.EventType == WINDOW_BUFFER_SIZE_EVENT) event.kind = InputEvent::Kind::WindowSize;
    if (record.EventType != KEY_EVENT) return event;
    const KEY_EVENT_RECORD& key = record.Event.KeyEvent;
    event.kind = InputEvent::Kind::Key;
    event.key = {key.bKeyDown != FALSE, key.wVirtualKeyCode, static_cast<char16_t>(key.uChar.UnicodeChar),
                 key.dwControlKeyState, key.wRepeatCount};
    return event;
}

}  // namespace

// The handle is signalled while events wait to be read; each read takes
// one, so that what the run never asks for stays with the console.
Waited ConsoleRecords::next(InputEvent& event, int timeoutMs) {
    DWORD waited = WaitForSingleObject(input_, timeoutMs < 0 ? INFINITE : static_cast<DWORD>(timeoutMs));
    if (waited == WAIT_TIMEOUT) return Waited::TimedOut;
    INPUT_RECORD record;
    DWORD read = 0;
    if (waited != WAIT_OBJECT_0 || !ReadConsoleInputW(input_, &record, 1, &read) || read != 1) return Waited::Ended;
    event = eventOf(record);
    return Waited::Input;
}

void ConsoleRecords::sleep(int milliseconds) { Sleep(static_cast<DWORD>(milliseconds)); }

}  // namespace qx
