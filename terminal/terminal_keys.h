#pragma once
// The keys of a terminal the program also asks questions of (see
// answers.h): its answers come on the same input as the keys. While
// answers are awaited, the asker reads them here, and every key typed
// meanwhile is kept, in order, for whoever waits for a key next; an answer
// that comes after the asker stopped waiting is dropped, so no answer is
// ever typed into a line. A report spelled as a key (ESC [ 1 ; 2 R is also
// Shift-F3) is taken for an answer only while one is awaited, and a key
// that does nothing (a function key) that comes then is taken for an
// answer a console garbled, and dropped.
//
// A terminal that answers nothing (a serial line, a minimal emulator) is
// found out by the first request, sent as the run starts: unanswered by
// the time the first question needs it, the terminal is taken to answer
// nothing, and nothing more is asked of it, so it costs no wait.

#include <chrono>
#include <deque>
#include <optional>
#include <string>

#include "terminal/answers.h"
#include "terminal/keyboard.h"

namespace qx {

class TerminalKeys : public Keyboard {
public:
    explicit TerminalKeys(Keyboard& keys) : keys_(keys) {}

    bool hasKeys() const override { return keys_.hasKeys(); }
    Waited nextKey(std::string& key, Taking taking) override;
    Waited waitUntil(Clock::time_point deadline) override;
    Waited nextKeyBefore(std::string& key, Clock::time_point deadline) override;

    // Whether questions are worth asking: not once the terminal has been
    // found to answer nothing.
    bool mayAsk() const { return hasKeys() && answering_ != Answering::No; }
    // Whether a fence's answer is still to come.
    bool awaitsAnswers() const { return fencesAwaited_ > 0; }
    // A request ending in the fence (the device attributes) was written.
    void fenceSent();
    // The next answer, until the fence's: Input with `answer`; TimedOut
    // when it has not come when it should have, and the terminal is then
    // taken to answer nothing.
    Waited nextAnswer(AnswerScan& answer);
    // Waits at most `most` for every fence sent to be answered; whether
    // they were. For a console that says it takes escape sequences: one
    // that does answers.
    bool fencesAnswered(std::chrono::milliseconds most);
    // The terminal answers, but not what is asked (wine's console turns a
    // position report into F3): nothing more is asked of it.
    void stopAsking() { answering_ = Answering::No; }

    // How long an answer may take: a terminal not yet heard from is given
    // this long from the first request; one that has answered, longer, as
    // over a slow link.
    static constexpr std::chrono::milliseconds kFirstAnswer{150};
    static constexpr std::chrono::milliseconds kLaterAnswer{1000};

private:
    enum class Answering { NotYetKnown, Yes, No };

    // Drops the key if it is an answer come late; true when it was.
    bool droppedAsLate(const std::string& key);
    // The first key held, if any, into `key`.
    bool takeHeld(std::string& key);
    Waited nextAnswerBefore(AnswerScan& answer, Clock::time_point deadline);

    Keyboard& keys_;
    std::deque<std::string> held_;    // keys typed while answers were awaited
    std::optional<Waited> heldWait_;  // a resize or a resume that came meanwhile
    int fencesAwaited_ = 0;
    Answering answering_ = Answering::NotYetKnown;
    Clock::time_point firstSent_;
};

}  // namespace qx
