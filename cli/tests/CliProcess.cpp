// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/tests/CliProcess.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <string_view>
#include <thread>

// Starts velmora-cli as a child process with a chosen environment and descriptors, then collects
// its status and output. The constructor spawns it and wait() reaps it; pid_ is positive just
// between the two, and signal() and the destructor rely on that. Output goes to files in outputs_,
// not pipes, so a child that writes much cannot block on an unread pipe.
extern char** environ;

namespace velmora::cli {
namespace {

// The equals sign belongs to the prefix, so a variable whose name merely begins the same way is
// still passed on.
constexpr std::string_view kScratchSetting = "VELMORA_SCRATCH_DIR=";

std::string TextOf(const std::string& path) {
    const std::vector<std::uint8_t> bytes = testing::ReadFile(path);
    return {bytes.begin(), bytes.end()};
}

}  // namespace

CliProcess::CliProcess(const std::vector<std::string>& args, const std::string& scratchSetting,
                       const std::vector<std::string>& runner, const std::string& standardOutput) {
    std::vector<std::string> arguments = runner;
    arguments.push_back(VELMORA_CLI_PROGRAM);
    arguments.insert(arguments.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);

    std::vector<std::string> variables;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        if (!std::string_view(*entry).starts_with(kScratchSetting)) variables.emplace_back(*entry);
    }
    variables.push_back(std::string(kScratchSetting) + scratchSetting);
    std::vector<char*> envp;
    for (std::string& variable : variables) envp.push_back(variable.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    const std::string out = standardOutput.empty() ? outputs_.file("out") : standardOutput;
    if (out == kClosedOutput) {
        posix_spawn_file_actions_addclose(&actions, STDOUT_FILENO);
    } else {
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0600);
    }
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, outputs_.file("err").c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int failed = ::posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (failed != 0) {
        pid_ = -1;
        ADD_FAILURE() << "cannot start " << argv[0];
    }
}

// Ends and reaps a run that was not waited for, before outputs_ removes its folder.
CliProcess::~CliProcess() {
    if (pid_ > 0) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
}

void CliProcess::kill() {
    signal(SIGKILL);
}

void CliProcess::signal(int signal) {
    // The check matters: kill with pid -1 would signal every process the caller may signal.
    if (pid_ > 0) ::kill(pid_, signal);
}

CliResult CliProcess::wait() {
    if (pid_ <= 0) return {};
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::seconds(kTimeLimitSeconds);
    int status = 0;
    pid_t ended = 0;
    while ((ended = ::waitpid(pid_, &status, WNOHANG)) == 0 &&
           std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (ended < 0) {
        ADD_FAILURE() << "cannot wait for velmora-cli";
        pid_ = -1;
        return {};
    }
    if (ended == 0) {
        ADD_FAILURE() << "velmora-cli still runs after " << kTimeLimitSeconds << " s; killed";
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, &status, 0);
    }
    pid_ = -1;
    // SIGKILL, signal 9, gives 128 + 9 = 137, also after the time limit.
    const int exit = WIFSIGNALED(status) ? 128 + WTERMSIG(status) : WEXITSTATUS(status);
    // With another standardOutput the file "out" is not created, and the text is empty.
    const std::string out =
        std::filesystem::exists(outputs_.file("out")) ? TextOf(outputs_.file("out")) : "";
    return {exit, out, TextOf(outputs_.file("err"))};
}

CliResult RunCliProcess(const std::vector<std::string>& args, const std::string& scratchSetting,
                        const std::vector<std::string>& runner) {
    CliProcess process(args, scratchSetting, runner);
    return process.wait();
}

std::vector<std::string> AsUser(unsigned user, unsigned group) {
    // The closing "--" ends setpriv's own options; the constructor appends the program behind it.
    return {"/usr/bin/setpriv", "--reuid=" + std::to_string(user),
            "--regid=" + std::to_string(group), "--groups=" + std::to_string(group), "--"};
}

}  // namespace velmora::cli
