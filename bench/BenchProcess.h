// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <vector>

extern char** environ;

namespace velmora::bench {

inline double CpuSeconds(const rusage& usage) {
    const auto seconds = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
    };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// How a program ran: its exit status (-1 when it did not start or did not exit), the
// processor time it took, user and system, its largest resident memory, and its standard
// output when it was kept.
struct Ran {
    int status = -1;
    double cpuSeconds = 0;
    long maxRssKiB = 0;
    std::string output;
};

// Runs `args` (the program looked up on the search path), without a shell, stdin and stderr
// on /dev/null, and waits for its end. Its stdout is kept when `capture`, else thrown away.
inline Ran RunProgram(const std::vector<std::string>& args, bool capture = false) {
    std::vector<char*> argv;
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    // Close-on-exec, so that no other run started meanwhile holds the pipe open.
    int pipeEnds[2] = {-1, -1};
    if (capture && ::pipe2(pipeEnds, O_CLOEXEC) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    if (capture) {
        posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    } else {
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    }
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    const int spawned = ::posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    Ran ran;
    if (capture) {
        ::close(pipeEnds[1]);
        char buffer[4096];
        ssize_t got = 0;
        while (spawned == 0 && (got = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0) {
            ran.output.append(buffer, static_cast<std::size_t>(got));
        }
        ::close(pipeEnds[0]);
    }
    int status = 0;
    rusage usage{};
    if (spawned == 0 && ::wait4(pid, &status, 0, &usage) == pid && WIFEXITED(status)) {
        ran.status = WEXITSTATUS(status);
        ran.cpuSeconds = CpuSeconds(usage);
        ran.maxRssKiB = usage.ru_maxrss;
    }
    return ran;
}

// Runs `args` as RunProgram does, its output thrown away; returns the processor time it took.
// A run that ends with a status other than `expected` (diff's 1, say) ends the bench.
inline double Run(const std::vector<std::string>& args, std::initializer_list<int> expected = {0}) {
    const Ran ran = RunProgram(args);
    if (std::ranges::find(expected, ran.status) == expected.end()) {
        std::fprintf(stderr, "bench: %s %s failed\n", args[0].c_str(),
                     args.size() > 1 ? args[1].c_str() : "");
        std::exit(1);
    }
    return ran.cpuSeconds;
}

}  // namespace velmora::bench
