#pragma once
// Test fixture: the keyboard of a model terminal. It gives the keys typed,
// one at a time, after whatever the terminal has answered meanwhile, as a
// terminal's input brings them; before it gives each key, and the end
// after them, it calls `look` with the key's place, once. Delays end at
// once, and a wait for an answer that has not come ends at once too.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "model_terminal.h"
#include "terminal/keyboard.h"
#include "terminal/keys.h"

namespace qx {

class ModelKeyboard : public Keyboard {
public:
    ModelKeyboard(ModelTerminal& terminal, std::vector<std::string> keys, std::function<void(std::size_t)> look = {})
        : terminal_(terminal), keys_(std::move(keys)), look_(std::move(look)) {}

    bool hasKeys() const override { return true; }
    Waited nextKey(std::string& key, Taking) override {
        if (takeAnswer(key)) return Waited::Input;
        if (next_ == keys_.size()) {
            if (!ended_ && look_) look_(next_);
            ended_ = true;
            return Waited::Ended;
        }
        if (look_) look_(next_);
        key = keys_[next_++];
        return Waited::Input;
    }
    Waited waitUntil(Clock::time_point) override { return Waited::TimedOut; }
    Waited nextKeyBefore(std::string& key, Clock::time_point) override {
        if (typedWhileAsked_ > 0 && next_ < keys_.size()) {
            --typedWhileAsked_;
            key = keys_[next_++];
            return Waited::Input;
        }
        return takeAnswer(key) ? Waited::Input : Waited::TimedOut;
    }

    // The next `count` keys come while the program awaits an answer, before
    // the answers.
    void typeWhileAsked(std::size_t count) { typedWhileAsked_ = count; }

private:
    bool takeAnswer(std::string& key) {
        if (terminal_.answers.empty()) return false;
        std::size_t length = scanKey(terminal_.answers).length;
        key = terminal_.answers.substr(0, length);
        terminal_.answers.erase(0, length);
        return true;
    }

    ModelTerminal& terminal_;
    std::vector<std::string> keys_;
    std::function<void(std::size_t)> look_;
    std::size_t next_ = 0;
    std::size_t typedWhileAsked_ = 0;
    bool ended_ = false;
};

}  // namespace qx
