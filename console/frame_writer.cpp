#include "console/frame_writer.h"

#include <cerrno>
#include <unistd.h>

FrameWriter::int_type FrameWriter::overflow(int_type ch) {
    if (!traits_type::eq_int_type(ch, traits_type::eof())) pending_ += traits_type::to_char_type(ch);
    return traits_type::not_eof(ch);
}

std::streamsize FrameWriter::xsputn(const char* text, std::streamsize count) {
    pending_.append(text, static_cast<std::size_t>(count));
    return count;
}

int FrameWriter::sync() {
    std::size_t done = 0;
    while (done < pending_.size()) {
        ssize_t written = write(fd_, pending_.data() + done, pending_.size() - done);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) break;  // a failed write drops the text; the run goes on
        done += static_cast<std::size_t>(written);
    }
    pending_.clear();
    return 0;
}
