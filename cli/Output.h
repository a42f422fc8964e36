#pragma once

#include <cstdio>
#include <string>

namespace cli {

// Collects output and writes it to a stream in large blocks: no flush per
// line, no iostreams. Finish() writes the rest and throws OutputError when
// anything could not be written, so a failed write never ends in success.
class Output {
public:
    explicit Output(std::FILE* stream) : stream_(stream) { buffer_.reserve(kBlock + 4096); }

    std::string& Buffer() { return buffer_; }
    // Writes the buffer out once it holds a block.
    void MaybeWrite() {
        if (buffer_.size() >= kBlock) {
            Write();
        }
    }
    void Finish();

private:
    static constexpr std::size_t kBlock = 1 << 20;
    void Write();

    std::FILE* stream_;
    std::string buffer_;
};

} // namespace cli
