#pragma once
// Test fixture: how one real terminal draws text, as measured into
// tests/terminal_widths/measured.txt (one column a terminal). A character
// the table has, the terminal draws as measured; any other as
// text/width.h counts it, as every terminal there agrees on the rest.

#include <cstddef>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "text/grapheme.h"
#include "text/width.h"
#include "utf8_text.h"

namespace qx {

class WidthProfile {
public:
    // The counts alone: the terminal the program counts for.
    WidthProfile() = default;

    // The column `terminal` of the table at `path`; empty `name()` when the
    // table has no such column.
    static WidthProfile measured(const std::string& path, const std::string& terminal) {
        WidthProfile profile;
        std::ifstream table(path);
        std::vector<std::string> terminals;
        for (std::string line; std::getline(table, line);) {
            if (line.empty() || line[0] == '#') continue;
            std::istringstream fields(line);
            std::string first;
            fields >> first;
            if (first == "terminals") {
                for (std::string name; fields >> name;) terminals.push_back(name);
                continue;
            }
            for (const std::string& name : terminals) {
                std::size_t width = 0;
                fields >> width;
                if (name == terminal) profile.widths_[textOf(first)] = width;
                if (name == terminal) profile.texts_.push_back(textOf(first));
            }
        }
        for (const std::string& name : terminals)
            if (name == terminal) profile.name_ = terminal;
        return profile;
    }

    // Every terminal the table at `path` measured.
    static std::vector<std::string> terminals(const std::string& path) {
        std::ifstream table(path);
        std::vector<std::string> names;
        for (std::string line; std::getline(table, line);) {
            std::istringstream fields(line);
            std::string first;
            fields >> first;
            if (first == "terminals")
                for (std::string name; fields >> name;) names.push_back(name);
        }
        return names;
    }

    const std::string& name() const { return name_; }
    // The texts measured, in the table's order.
    const std::vector<std::string>& texts() const { return texts_; }

    // The columns one character (a grapheme cluster) takes.
    std::size_t characterWidth(std::string_view character) const {
        auto found = widths_.find(std::string(character));
        return found != widths_.end() ? found->second : columnsOf(character);
    }
    // The columns a text takes, character by character.
    std::size_t widthOf(std::string_view text) const {
        std::size_t width = 0;
        while (!text.empty()) {
            std::size_t length = graphemeLength(text);
            width += characterWidth(text.substr(0, length));
            text.remove_prefix(length);
        }
        return width;
    }

private:
    // "1F468+200D+1F469" as UTF-8.
    static std::string textOf(const std::string& codePoints) {
        std::u32string text;
        std::istringstream parts(codePoints);
        for (std::string part; std::getline(parts, part, '+');)
            text += static_cast<char32_t>(std::strtoul(part.c_str(), nullptr, 16));
        return utf8Of(text);
    }

    std::string name_;
    std::vector<std::string> texts_;
    std::map<std::string, std::size_t> widths_;
};

}  // namespace qx
