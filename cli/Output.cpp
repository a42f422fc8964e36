/*
 * Writes Output's buffer to its stream. Write empties the buffer only after a complete fwrite.
 * Finish also flushes and checks the stream's error flag, and throws OutputError when either
 * fails.
 */
#include "cli/Output.h"

#include "cli/CliError.h"
#include "cli/CliTexts.h"

namespace cli {

void Output::Write() {
    if (!buffer_.empty() &&
        std::fwrite(buffer_.data(), 1, buffer_.size(), stream_) != buffer_.size()) {
        throw OutputError(std::string(kWriteFailed));
    }
    buffer_.clear();
}

void Output::Finish() {
    Write();
    if (std::fflush(stream_) != 0 || std::ferror(stream_) != 0) {
        throw OutputError(std::string(kWriteFailed));
    }
}

} // namespace cli
