#pragma once

#include <stdexcept>
#include <string>

namespace cli {

// A bad command line: the message names the argument; exit code 2.
struct ArgumentError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The command ran and failed (no place to save, the desktop refused the
// wallpaper); the message says why and is shown as it is; exit code 1.
struct RunError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The results could not be written (closed pipe, full disk); exit code 1.
struct OutputError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

} // namespace cli
