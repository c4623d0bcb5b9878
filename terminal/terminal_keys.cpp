/*
 * Parts one input stream into the user's keys and the terminal's answers, going by a count of the
 * fences still to be answered. fenceSent raises the count, and an Attributes answer lowers it,
 * whether an asker reads it or it turns up late among the keys. Keys typed while an asker reads
 * are put aside, and the key waits hand these out before they read anything new.
 */
#include "terminal/terminal_keys.h"

#include "terminal/keys.h"

namespace qx {

namespace {

// Whether a whole key is one of the terminal's answers. A key that only
// starts one (a lone Esc) came alone: it is the user's.
bool isAnswer(const AnswerScan& scan) {
    return scan.kind != AnswerScan::Kind::None && scan.kind != AnswerScan::Kind::Unfinished;
}

}  // namespace

bool TerminalKeys::droppedAsLate(const std::string& key) {
    if (fencesAwaited_ == 0) return false;
    AnswerScan scan = scanAnswer(key);
    if (!isAnswer(scan)) return false;
    if (scan.kind == AnswerScan::Kind::Attributes) {
        // Once the count is back at zero, keys pass unscanned, so input spelled like a report is a
        // key again.
        --fencesAwaited_;
        answering_ = Answering::Yes;  // slow, but it answers
    }
    return true;
}

bool TerminalKeys::takeHeld(std::string& key) {
    if (held_.empty()) return false;
    key = std::move(held_.front());
    held_.pop_front();
    return true;
}

Waited TerminalKeys::nextKey(std::string& key, Taking taking) {
    for (;;) {
        if (takeHeld(key)) return Waited::Input;
        // Given once, and only after the held keys.
        if (heldWait_) {
            Waited waited = *heldWait_;
            heldWait_.reset();
            return waited;
        }
        Waited waited = keys_.nextKey(key, taking);
        if (waited != Waited::Input || !droppedAsLate(key)) return waited;
    }
}

Waited TerminalKeys::nextKeyBefore(std::string& key, Clock::time_point deadline) {
    for (;;) {
        if (takeHeld(key)) return Waited::Input;
        Waited waited = keys_.nextKeyBefore(key, deadline);
        if (waited != Waited::Input || !droppedAsLate(key)) return waited;
    }
}

Waited TerminalKeys::waitUntil(Clock::time_point deadline) {
    if (heldWait_) {
        Waited waited = *heldWait_;
        heldWait_.reset();
        return waited;
    }
    return keys_.waitUntil(deadline);
}

void TerminalKeys::fenceSent() {
    // A second request sent while the first is unanswered keeps the first one's time, so the 150
    // ms do not start over.
    if (answering_ == Answering::NotYetKnown && fencesAwaited_ == 0) firstSent_ = Clock::now();
    ++fencesAwaited_;
}

Waited TerminalKeys::nextAnswer(AnswerScan& answer) {
    return nextAnswerBefore(answer, answering_ == Answering::Yes ? Clock::now() + kLaterAnswer : firstSent_ + kFirstAnswer);
}

bool TerminalKeys::fencesAnswered(std::chrono::milliseconds most) {
    Clock::time_point deadline = Clock::now() + most;
    for (AnswerScan answer; awaitsAnswers();)
        if (nextAnswerBefore(answer, deadline) != Waited::Input) return false;
    return true;
}

Waited TerminalKeys::nextAnswerBefore(AnswerScan& answer, Clock::time_point deadline) {
    while (fencesAwaited_ > 0) {
        std::string key;
        Waited waited = keys_.nextKeyBefore(key, deadline);
        if (waited == Waited::Resized || waited == Waited::Resumed) {
            // The asker waits on, to the same deadline. There is one slot: a resume that follows a
            // resize replaces it.
            heldWait_ = waited;
            continue;
        }
        if (waited != Waited::Input) break;
        answer = scanAnswer(key);
        if (!isAnswer(answer)) {
            if (decodeKey(key) != Key::Ignored) held_.push_back(std::move(key));
            continue;
        }
        if (answer.kind == AnswerScan::Kind::Attributes) {
            --fencesAwaited_;
            answering_ = Answering::Yes;
        }
        return Waited::Input;
    }
    // Any wait that ends without input, a resize or a resume leads here, and so does a call with
    // no fence awaited.
    answering_ = Answering::No;
    return Waited::TimedOut;
}

}  // namespace qx
