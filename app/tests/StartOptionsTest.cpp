// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <sstream>

#include "app/StartOptions.h"

namespace velmora::app::testing {
namespace {

// Checks how a command line is answered, first in-process and then in the real program. The
// table's argument lists go through ReadStartOptions with string streams in place of standard
// output and error, so the returned values and both texts can be compared. The second test starts
// VELMORA_PROGRAM as a child process to see its real exit codes, its output without a display and
// its report of a failed write.
struct Case {
    const char* name;
    std::vector<std::string> args;
    // No value where the command line is not answered on the spot; 0 after help or version, 2
    // after a wrong command line.
    std::optional<int> exitStatus;
    std::optional<std::string> file;
    const char* out;  // a part of what is printed on standard output
    const char* err;  // a part of what is printed on standard error
};

// The lists hold no program name, so {} is a bare start. In "f\xE9.bin" the byte E9 would need
// continuation bytes after it in UTF-8, and '.' is none; the name must come back byte for byte.
const Case kCases[] = {
    {"no argument", {}, std::nullopt, std::nullopt, "", ""},
    {"a file", {"fw.bin"}, std::nullopt, "fw.bin", "", ""},
    {"--help", {"--help"}, 0, std::nullopt, "Usage: velmora [options] [FILE]\n", ""},
    {"-h, before a file", {"-h", "fw.bin"}, 0, std::nullopt, "--version", ""},
    {"--version", {"--version"}, 0, std::nullopt, "velmora " VELMORA_VERSION "\n", ""},
    {"-v", {"-v"}, 0, std::nullopt, "velmora ", ""},
    {"an unknown option", {"--bogus"}, 2, std::nullopt, "", "bogus"},
    {"two files", {"a.bin", "b.bin"}, 2, std::nullopt, "", "one FILE at most"},
    {"-- ends the options", {"--", "--version"}, std::nullopt, "--version", "", ""},
    {"Qt's own options are left to Qt",
     {"-platform", "offscreen", "fw.bin"},
     std::nullopt,
     "fw.bin",
     "",
     ""},
    {"a name that is not UTF-8", {"f\xE9.bin"}, std::nullopt, "f\xE9.bin", "", ""},
};

TEST(StartOptions, EachCommandLineGetsItsAnswer) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        std::ostringstream out;
        std::ostringstream err;
        const StartOptions options = ReadStartOptions(c.args, out, err);
        EXPECT_EQ(options.exitStatus, c.exitStatus);
        EXPECT_EQ(options.file, c.file);
        EXPECT_NE(out.str().find(c.out), std::string::npos) << out.str();
        EXPECT_NE(err.str().find(c.err), std::string::npos) << err.str();
        // find("") gives 0 on any text, so the search above passes for an empty expectation; only
        // this comparison proves that nothing was printed.
        if (std::string(c.out).empty()) {
            EXPECT_EQ(out.str(), "");
        }
        if (std::string(c.err).empty()) {
            EXPECT_EQ(err.str(), "");
        }
    }
}

// The program itself answers --help and --version with no display at all, and a wrong
// option with exit status 2.
TEST(StartOptions, TheProgramAnswersWithoutADisplay) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    // A platform such as offscreen, inherited from the test run, would let Qt start without a
    // display and hide a failure.
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    struct Run {
        QString arg;
        int exit;
        QByteArray out;
    };
    for (const Run& run : {Run{QStringLiteral("--help"), 0, "Usage: velmora [options] [FILE]\n"},
                           Run{QStringLiteral("--version"), 0, "velmora " VELMORA_VERSION "\n"},
                           Run{QStringLiteral("--bogus"), 2, ""}}) {
        SCOPED_TRACE(run.arg.toStdString());
        QProcess process;
        process.setProcessEnvironment(environment);
        process.start(QStringLiteral(VELMORA_PROGRAM), {run.arg});
        // Also false when the program could not be started; the exit code means something only
        // after a finished run.
        ASSERT_TRUE(process.waitForFinished(20'000));
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(process.exitCode(), run.exit);
        EXPECT_TRUE(process.readAllStandardOutput().contains(run.out));
    }
    // An answer the system does not take is trouble, told with its reason.
    for (const QString& arg : {QStringLiteral("--help"), QStringLiteral("--version")}) {
        SCOPED_TRACE(arg.toStdString());
        QProcess process;
        process.setProcessEnvironment(environment);
        // Every write to /dev/full fails with ENOSPC, the reason expected below.
        process.setStandardOutputFile(QStringLiteral("/dev/full"));
        process.start(QStringLiteral(VELMORA_PROGRAM), {arg});
        ASSERT_TRUE(process.waitForFinished(20'000));
        EXPECT_EQ(process.exitCode(), 2);
        EXPECT_EQ(process.readAllStandardError(),
                  "velmora: Cannot write to standard output: No space left on device\n");
    }
}

}  // namespace
}  // namespace velmora::app::testing
