// Preloaded into a program by bench/startup.sh to tell when its first frame
// reaches the X server: the first time the program hands window pixels over
// (MIT-SHM put, plain put, or a copy from a server-side pixmap), the probe
// writes the wall-clock time in nanoseconds, one line, to the file or pipe
// named by ORVANEL_FIRST_FRAME, and passes the call on unchanged.
//
// Being mapped is not yet a frame: a window is mapped before its first
// paint, and a program may do much of its work after that. This probe times
// what the user waits for, the same way for Orvanel and for the yardstick.
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

// The libxcb types, spelt out so that no xcb headers are needed to build it.
struct VoidCookie {
    unsigned int sequence;
};
struct Connection;
using Id = std::uint32_t;

std::atomic_flag noted = ATOMIC_FLAG_INIT;

void NoteFirstFrame() {
    if (noted.test_and_set()) {
        return;
    }
    const char* target = std::getenv("ORVANEL_FIRST_FRAME");
    if (target == nullptr) {
        return;
    }
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    char line[32];
    const int length =
        std::snprintf(line, sizeof line, "%lld\n",
                      static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
    // Non-blocking: a benchmark that stopped listening never holds the
    // program up.
    const int fd = open(target, O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0) {
        [[maybe_unused]] const ssize_t written = write(fd, line, static_cast<size_t>(length));
        close(fd);
    }
}

template <typename Function>
Function Next(const char* name) {
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

} // namespace

extern "C" {

VoidCookie xcb_shm_put_image(Connection* c, Id drawable, Id gc, std::uint16_t totalWidth,
                             std::uint16_t totalHeight, std::uint16_t srcX, std::uint16_t srcY,
                             std::uint16_t srcWidth, std::uint16_t srcHeight, std::int16_t dstX,
                             std::int16_t dstY, std::uint8_t depth, std::uint8_t format,
                             std::uint8_t sendEvent, Id segment, std::uint32_t offset) {
    using Real =
        VoidCookie (*)(Connection*, Id, Id, std::uint16_t, std::uint16_t, std::uint16_t,
                       std::uint16_t, std::uint16_t, std::uint16_t, std::int16_t, std::int16_t,
                       std::uint8_t, std::uint8_t, std::uint8_t, Id, std::uint32_t);
    static const Real real = Next<Real>("xcb_shm_put_image");
    NoteFirstFrame();
    return real(c, drawable, gc, totalWidth, totalHeight, srcX, srcY, srcWidth, srcHeight, dstX,
                dstY, depth, format, sendEvent, segment, offset);
}

VoidCookie xcb_put_image(Connection* c, std::uint8_t format, Id drawable, Id gc,
                         std::uint16_t width, std::uint16_t height, std::int16_t dstX,
                         std::int16_t dstY, std::uint8_t leftPad, std::uint8_t depth,
                         std::uint32_t length, const std::uint8_t* data) {
    using Real = VoidCookie (*)(Connection*, std::uint8_t, Id, Id, std::uint16_t, std::uint16_t,
                                std::int16_t, std::int16_t, std::uint8_t, std::uint8_t,
                                std::uint32_t, const std::uint8_t*);
    static const Real real = Next<Real>("xcb_put_image");
    NoteFirstFrame();
    return real(c, format, drawable, gc, width, height, dstX, dstY, leftPad, depth, length, data);
}

VoidCookie xcb_copy_area(Connection* c, Id source, Id target, Id gc, std::int16_t srcX,
                         std::int16_t srcY, std::int16_t dstX, std::int16_t dstY,
                         std::uint16_t width, std::uint16_t height) {
    using Real = VoidCookie (*)(Connection*, Id, Id, Id, std::int16_t, std::int16_t, std::int16_t,
                                std::int16_t, std::uint16_t, std::uint16_t);
    static const Real real = Next<Real>("xcb_copy_area");
    NoteFirstFrame();
    return real(c, source, target, gc, srcX, srcY, dstX, dstY, width, height);
}

} // extern "C"
