/*
 * Carries events between the console's input queue and the keyboard's own InputEvent form. Reading
 * and peeking turn records into events through eventOf; giving back turns key events into records
 * through recordOf and rebuilds the queue around them. The object holds only the handle, so the
 * queue itself is the state that the calls share.
 */
#include "windows/console_records.h"

#include <windows.h>

namespace qx {

namespace {

// Records that are neither keys nor size changes keep the kind Other: they are still read off the
// queue, but type nothing.
InputEvent eventOf(const INPUT_RECORD& record) {
    InputEvent event;
    if (record.EventType == WINDOW_BUFFER_SIZE_EVENT) event.kind = InputEvent::Kind::WindowSize;
    if (record.EventType != KEY_EVENT) return event;
    const KEY_EVENT_RECORD& key = record.Event.KeyEvent;
    event.kind = InputEvent::Kind::Key;
    event.key = {key.bKeyDown != FALSE, key.wVirtualKeyCode, static_cast<char16_t>(key.uChar.UnicodeChar),
                 key.dwControlKeyState, key.wRepeatCount, key.wVirtualScanCode};
    return event;
}

INPUT_RECORD recordOf(const KeyEvent& key) {
    INPUT_RECORD record{};
    record.EventType = KEY_EVENT;
    KEY_EVENT_RECORD& event = record.Event.KeyEvent;
    event.bKeyDown = key.down;
    event.wRepeatCount = key.repeatCount;
    event.wVirtualKeyCode = key.virtualKey;
    event.wVirtualScanCode = key.scanCode;
    event.uChar.UnicodeChar = static_cast<WCHAR>(key.unit);
    event.dwControlKeyState = key.controlKeys;
    return record;
}

}  // namespace

// The handle is signalled while events wait to be read; each read takes
// one, so that what the run never asks for stays with the console.
Waited ConsoleRecords::next(InputEvent& event, int timeoutMs) {
    // A negative timeout waits without limit; 0 only tests the handle, as ConsoleKeyboard::take
    // does.
    DWORD waited = WaitForSingleObject(input_, timeoutMs < 0 ? INFINITE : static_cast<DWORD>(timeoutMs));
    if (waited == WAIT_TIMEOUT) return Waited::TimedOut;
    INPUT_RECORD record;
    DWORD read = 0;
    if (waited != WAIT_OBJECT_0 || !ReadConsoleInputW(input_, &record, 1, &read) || read != 1) return Waited::Ended;
    event = eventOf(record);
    return Waited::Input;
}

std::vector<InputEvent> ConsoleRecords::waiting(std::size_t count) {
    std::vector<INPUT_RECORD> records(count);
    DWORD seen = 0;
    // A failed peek looks the same as an empty queue.
    if (count == 0 || !PeekConsoleInputW(input_, records.data(), static_cast<DWORD>(count), &seen)) return {};
    std::vector<InputEvent> events;
    for (DWORD at = 0; at < seen; ++at) events.push_back(eventOf(records[at]));
    return events;
}

// The console only adds events at the end of those waiting: those waiting
// are read first, to go back after the ones given.
void ConsoleRecords::giveBack(const std::vector<InputEvent>& events) {
    std::vector<INPUT_RECORD> records;
    for (const InputEvent& event : events)
        if (event.kind == InputEvent::Kind::Key) records.push_back(recordOf(event.key));
    DWORD waiting = 0;
    // ReadConsoleInputW blocks on an empty queue, hence the count first. With A and B given back
    // and C waiting, C is read out and A, B, C are written.
    if (GetNumberOfConsoleInputEvents(input_, &waiting) && waiting > 0) {
        std::vector<INPUT_RECORD> after(waiting);
        DWORD read = 0;
        if (ReadConsoleInputW(input_, after.data(), waiting, &read)) records.insert(records.end(), after.begin(), after.begin() + read);
    }
    DWORD written = 0;
    if (!records.empty()) WriteConsoleInputW(input_, records.data(), static_cast<DWORD>(records.size()), &written);
}

// The time must not be negative: as a DWORD, -1 is INFINITE. ConsoleKeyboard::waitUntil clamps it
// to 0.
void ConsoleRecords::sleep(int milliseconds) { Sleep(static_cast<DWORD>(milliseconds)); }

}  // namespace qx
