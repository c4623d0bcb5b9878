#include "calculator/number_reader.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string>

#include "calculator/operators.h"

namespace {

class Scanner {
public:
    explicit Scanner(std::istream& in) : in_(in), buffer_(*in.rdbuf()) {}

    // Takes the next character when it is one of those given.
    bool takeOneOf(const char* accepted) {
        int next = peek();
        if (next == std::char_traits<char>::eof()) return false;
        for (const char* c = accepted; *c; ++c) {
            if (next == static_cast<unsigned char>(*c)) {
                taken_ += static_cast<char>(buffer_.sbumpc());
                return true;
            }
        }
        return false;
    }

    // Takes digits; says whether there was at least one.
    bool takeDigits() {
        bool any = false;
        while (takeOneOf("0123456789")) any = true;
        return any;
    }

    const std::string& taken() const { return taken_; }

private:
    int peek() {
        int next = buffer_.sgetc();
        if (next == std::char_traits<char>::eof()) in_.setstate(std::ios::eofbit);
        return next;
    }

    std::istream& in_;
    std::streambuf& buffer_;
    std::string taken_;
};

}  // namespace

NumberRead readNumber(std::istream& in) {
    std::istream::sentry ready(in);  // flushes the prompt and skips blanks
    if (!ready) return {NumberRead::Status::EndOfInput, 0};

    Scanner scan(in);
    scan.takeOneOf("+-");
    bool digits = scan.takeDigits();
    if (scan.takeOneOf(".")) digits = scan.takeDigits() || digits;
    if (!digits) return {NumberRead::Status::NotANumber, 0};
    if (scan.takeOneOf("eE")) {
        scan.takeOneOf("+-");
        scan.takeDigits();
    }

    errno = 0;
    double value = std::strtod(scan.taken().c_str(), nullptr);
    if (errno == ERANGE && std::isinf(value)) return {NumberRead::Status::NotANumber, 0};
    return {NumberRead::Status::Number, toSingle(value)};
}
