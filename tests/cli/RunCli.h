/*
 * Runs a program as a child process with posix_spawn, sending its stdout and stderr to fresh
 * temporary files, waits for it, then reads both files back and deletes them. RunCli fixes the
 * program to the ORVANEL_CLI path, and Split cuts text at a separator.
 */
#pragma once

// Runs the built orvanel-cli (its path comes in as ORVANEL_CLI) as a
// separate process and collects what it prints.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace clitest {

struct CliResult {
    int exitCode = -1;
    std::string out;
    std::string err;
};

inline std::string TempFile() {
    const char* dir = std::getenv("TMPDIR");
    std::string path = std::string(dir != nullptr ? dir : "/tmp") + "/orvanel-cli-test-XXXXXX";
    // mkstemp fills in the XXXXXX and creates the file; the descriptor is closed at once so the
    // child can reopen the file by its path.
    const int fd = mkstemp(path.data());
    if (fd >= 0) {
        close(fd);
    }
    return path;
}

inline std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // The file is deleted once read, so each temporary file lasts for one run only.
    std::remove(path.c_str());
    return text.str();
}

// Runs the program with args, stdout and stderr going to files (so stdout
// is no terminal and nothing is highlighted).
inline CliResult RunProgram(const std::string& program, const std::vector<std::string>& args) {
    const std::string outPath = TempFile();
    const std::string errPath = TempFile();
    std::vector<std::string> argStrings = {program};
    argStrings.insert(argStrings.end(), args.begin(), args.end());
    // argv points into argStrings' buffers, so argStrings must stay alive until posix_spawn
    // returns.
    std::vector<char*> argv;
    for (std::string& arg : argStrings) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // There is no O_CREAT here, so this relies on TempFile having already created the file.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outPath.c_str(), O_WRONLY | O_TRUNC,
                                     0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errPath.c_str(), O_WRONLY | O_TRUNC,
                                     0);
    CliResult run;
    pid_t pid = 0;
    if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        waitpid(pid, &status, 0);
        // exitCode stays -1 if the spawn fails or the child ends by a signal.
        run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    run.out = Slurp(outPath);
    run.err = Slurp(errPath);
    return run;
}

// The built orvanel-cli.
inline CliResult RunCli(const std::vector<std::string>& args) {
    return RunProgram(ORVANEL_CLI, args);
}

inline std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::string::size_type start = 0;
    for (;;) {
        const auto end = text.find(separator, start);
        // Empty pieces are kept: "a,,b" gives "a", "", "b", and a trailing separator adds a final
        // "".
        parts.push_back(text.substr(start, end - start));
        if (end == std::string::npos) {
            return parts;
        }
        start = end + 1;
    }
}

} // namespace clitest
