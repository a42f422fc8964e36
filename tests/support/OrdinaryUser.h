#pragma once

#include <functional>
#include <grp.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

// Checks that need the rights of an ordinary user: root reads and writes past
// every permission, so a test run as root (as CI runs) looks through the
// eyes of "nobody" in a child process instead of skipping the check.

// The user and group the check runs as: this process's own, or nobody's
// (65534) for root. Files the check must own are given to them.
inline uid_t OrdinaryUserId() {
    return ::geteuid() == 0 ? 65534 : ::geteuid();
}
inline gid_t OrdinaryGroupId() {
    return ::geteuid() == 0 ? 65534 : ::getegid();
}

// Runs check as that user and returns what it returns (0 to 255), or -1 when
// the child could not become nobody or did not end normally. Everything the
// check touches must be within that user's reach.
inline int AsOrdinaryUser(const std::function<int()>& check) {
    if (::geteuid() != 0) {
        return check();
    }
    const pid_t child = ::fork();
    if (child < 0) {
        return -1;
    }
    if (child == 0) {
        const bool dropped = ::setgroups(0, nullptr) == 0 && ::setgid(65534) == 0 &&
                             ::setuid(65534) == 0;
        ::_exit(dropped ? check() : 255);
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) == 255) {
        return -1;
    }
    return WEXITSTATUS(status);
}
