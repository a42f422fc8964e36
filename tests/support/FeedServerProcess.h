#pragma once

// Starts the test feed server (tests/support/FeedServer.cpp, its path given
// as ORVANEL_FEED_SERVER) as a child process on 127.0.0.1 and stops it
// again: the server serves until its standard input closes.
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

extern char** environ;

namespace feedtest {

class FeedServerProcess {
public:
    // tls: the certificate and key to serve https with; plain http without.
    explicit FeedServerProcess(const std::string& feedFile, const std::string& certificate = {},
                               const std::string& key = {}) {
        std::vector<std::string> args = {ORVANEL_FEED_SERVER};
        if (!certificate.empty()) {
            args.insert(args.end(), {"--tls", certificate, key});
        }
        args.insert(args.end(), {"--feed", feedFile});
        std::vector<char*> argv;
        for (std::string& arg : args) {
            argv.push_back(arg.data());
        }
        argv.push_back(nullptr);

        int toServer[2];
        int fromServer[2];
        if (::pipe(toServer) != 0 || ::pipe(fromServer) != 0) {
            throw std::runtime_error("feed server: no pipe");
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, toServer[0], STDIN_FILENO);
        posix_spawn_file_actions_adddup2(&actions, fromServer[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, toServer[1]);
        posix_spawn_file_actions_addclose(&actions, fromServer[0]);
        const int spawned =
            posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(toServer[0]);
        ::close(fromServer[1]);
        input_ = toServer[1];
        if (spawned != 0) {
            ::close(fromServer[0]);
            throw std::runtime_error("feed server: cannot start " + args[0]);
        }
        // The first line is the port; nothing at all means it failed.
        std::string line;
        char c = 0;
        while (::read(fromServer[0], &c, 1) == 1 && c != '\n') {
            line += c;
        }
        ::close(fromServer[0]);
        if (line.empty()) {
            throw std::runtime_error("feed server: no port");
        }
        port_ = std::stoi(line);
    }

    ~FeedServerProcess() {
        ::close(input_);
        int status = 0;
        if (pid_ > 0 && ::waitpid(pid_, &status, 0) < 0) {
            ::kill(pid_, SIGTERM);
        }
    }

    FeedServerProcess(const FeedServerProcess&) = delete;
    FeedServerProcess& operator=(const FeedServerProcess&) = delete;

    int Port() const { return port_; }
    // "http://127.0.0.1:PORT/feed", or https.
    std::string Url(const std::string& path, bool tls = false) const {
        return std::string(tls ? "https" : "http") + "://127.0.0.1:" + std::to_string(port_) + path;
    }

private:
    pid_t pid_ = -1;
    int input_ = -1;
    int port_ = 0;
};

} // namespace feedtest
