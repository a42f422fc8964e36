#include "base/MemoryBudget.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <string>
#include <string_view>
#include <sys/resource.h>
#include <unistd.h>

namespace {

std::optional<std::uint64_t> ParseNumber(std::string_view text) {
    std::uint64_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc{} || end == text.data()) {
        return std::nullopt;
    }
    return value;
}

std::optional<std::uint64_t> ReadNumberFile(const std::string& path) {
    std::ifstream in(path);
    std::string word;
    if (!(in >> word)) {
        return std::nullopt;
    }
    return ParseNumber(word);
}

// "MemAvailable:   23661420 kB"
std::optional<std::uint64_t> MeminfoAvailable() {
    std::ifstream in("/proc/meminfo");
    std::string name;
    std::string value;
    std::string unit;
    while (in >> name >> value) {
        if (name != "MemAvailable:") {
            std::getline(in, unit);
            continue;
        }
        const auto kib = ParseNumber(value);
        return kib ? std::optional(*kib * 1024) : std::nullopt;
    }
    return std::nullopt;
}

// The tightest memory.max - memory.current from the process's cgroup (v2)
// up to the root; "max" means no limit at that level.
std::optional<std::uint64_t> CgroupHeadroom() {
    std::ifstream self("/proc/self/cgroup");
    std::string line;
    std::string group;
    while (std::getline(self, line)) {
        if (line.rfind("0::", 0) == 0) {
            group = line.substr(3);
        }
    }
    if (group.empty()) {
        return std::nullopt;
    }
    std::optional<std::uint64_t> headroom;
    while (true) {
        const std::string folder = "/sys/fs/cgroup" + (group == "/" ? std::string() : group);
        const auto max = ReadNumberFile(folder + "/memory.max");
        const auto current = ReadNumberFile(folder + "/memory.current");
        if (max && current) {
            const std::uint64_t left = *max > *current ? *max - *current : 0;
            headroom = headroom ? std::min(*headroom, left) : left;
        }
        if (group == "/" || group.empty()) {
            return headroom;
        }
        const auto slash = group.find_last_of('/');
        group = slash == 0 || slash == std::string::npos ? "/" : group.substr(0, slash);
    }
}

// What an address-space limit (ulimit -v) leaves beside what is mapped.
std::optional<std::uint64_t> AddressSpaceHeadroom() {
    rlimit limit{};
    if (::getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) {
        return std::nullopt;
    }
    const auto pages = ReadNumberFile("/proc/self/statm");
    if (!pages) {
        return std::nullopt;
    }
    const std::uint64_t used = *pages * static_cast<std::uint64_t>(::sysconf(_SC_PAGESIZE));
    return limit.rlim_cur > used ? limit.rlim_cur - used : 0;
}

} // namespace

std::optional<std::uint64_t> AvailableMemory() {
    std::optional<std::uint64_t> available;
    for (const auto& bound : {MeminfoAvailable(), CgroupHeadroom(), AddressSpaceHeadroom()}) {
        if (bound) {
            available = available ? std::min(*available, *bound) : *bound;
        }
    }
    return available;
}

bool MemoryAvailableFor(std::uint64_t bytes) {
    const auto available = AvailableMemory();
    return !available || bytes <= *available;
}
