// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/tests/support/VelmoraProcess.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QThread>
#include <system_error>

#include "scratch/PrivateScratch.h"

namespace velmora::app::testing {
namespace {

// Starts the program as a child process through /bin/sh, in an environment that points its files
// at the test's own folders, and watches it from outside. The constructor prepares folders,
// environment and command line; after that the test log is the way to learn what the run showed,
// read afresh on each look. The waits share this limit of 60 seconds, and those built on WaitUntil
// keep Qt's events going, which also keeps the process state current.
constexpr int kPatienceMs = 60'000;

QString PathText(const std::filesystem::path& path) {
    return QString::fromStdString(path.string());
}

// QProcess hands its arguments over as UTF-8 text, which cannot carry every file name. The
// shell hands them over byte for byte: each one is spelled as octal escapes for printf.
// (The shell drops newlines at the end of an argument; no test names such a file.)
QString ShellWord(const std::string& bytes) {
    QString word = QStringLiteral("\"$(printf '");
    for (const unsigned char byte : bytes) {
        // Always three octal digits, so a digit that follows cannot be read as part of the escape:
        // the name "a1" becomes \141\061. The double quotes around the substitution keep spaces
        // and wildcards in a name from being split or expanded.
        word += QStringLiteral("\\%1").arg(byte, 3, 8, QLatin1Char('0'));
    }
    return word + QStringLiteral("')\"");
}

}  // namespace

ProgramSurroundings ShippedRunIn(const std::filesystem::path& folder, const QString& x11Display) {
    ProgramSurroundings surroundings{folder / "scratch", folder / "runtime", folder / "config",
                                     folder / "dialogs.log"};
    surroundings.x11Display = x11Display;
    return surroundings;
}

VelmoraProcess::VelmoraProcess(const ProgramSurroundings& surroundings,
                               const std::vector<std::string>& arguments)
    : surroundings_(surroundings) {
    std::filesystem::create_directories(surroundings.runtimeDir);
    // Replaces whatever mode the folder was created with by access for the owner alone, as the XDG
    // rules demand of a runtime directory.
    std::filesystem::permissions(surroundings.runtimeDir, std::filesystem::perms::owner_all);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // On a display the run is the program as installed; off screen, the test build.
    const bool shipped = !surroundings.x11Display.isEmpty();
    if (shipped) {
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        environment.insert(QStringLiteral("DISPLAY"), surroundings.x11Display);
    } else {
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    }
    environment.insert(QStringLiteral("VELMORA_TEST_LOG"), PathText(surroundings.testLog));
    environment.insert(QStringLiteral("VELMORA_SCRATCH_DIR"), PathText(surroundings.scratchDir));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), PathText(surroundings.runtimeDir));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), PathText(surroundings.configHome));
    environment.insert(
        QStringLiteral("XDG_DATA_HOME"),
        PathText(surroundings.dataHome.empty() ? surroundings.configHome.parent_path() / "data"
                                               : surroundings.dataHome));
    if (surroundings.screenshot.empty()) {
        // The environment starts as a copy of the test's own, so a value set there would otherwise
        // reach the run.
        environment.remove(QStringLiteral("VELMORA_SCREENSHOT"));
    } else {
        environment.insert(QStringLiteral("VELMORA_SCREENSHOT"), PathText(surroundings.screenshot));
    }
    if (!surroundings.scaleFactor.isEmpty()) {
        environment.insert(QStringLiteral("QT_SCALE_FACTOR"), surroundings.scaleFactor);
    }
    process_.setProcessEnvironment(environment);
    if (!surroundings.workingDirectory.empty()) {
        process_.setWorkingDirectory(PathText(surroundings.workingDirectory));
    }
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // The shell replaces itself with the program, which so keeps the process id.
    QString command = QStringLiteral("exec \"$0\"");
    for (const std::string& argument : arguments) command += QLatin1Char(' ') + ShellWord(argument);
    const QString program =
        shipped ? QStringLiteral(VELMORA_PROGRAM) : QStringLiteral(VELMORA_TEST_PROGRAM);
    process_.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), command, program});
    process_.waitForStarted();
}

VelmoraProcess::~VelmoraProcess() {
    if (process_.state() != QProcess::NotRunning) {
        process_.kill();
        // Waits until the killed process is really gone, so it no longer uses the test's folders
        // when they are removed.
        process_.waitForFinished();
    }
}

QStringList VelmoraProcess::LogLines() const {
    QFile log(PathText(surroundings_.testLog));
    // Until the run has written its first line there may be no log; an empty list lets callers
    // simply look again.
    if (!log.open(QIODevice::ReadOnly | QIODevice::Text)) return {};
    return QString::fromUtf8(log.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

bool VelmoraProcess::WaitForLogLine(const QString& line) {
    return WaitUntil([&] {
               return LogLines().contains(line) || process_.state() == QProcess::NotRunning;
           }) &&
           LogLines().contains(line);
}

bool VelmoraProcess::WaitForEnd() {
    return process_.waitForFinished(kPatienceMs);
}

std::filesystem::path WindowFolderIn(const std::filesystem::path& scratchDir) {
    std::vector<std::filesystem::path> folders;
    std::error_code error;
    for (const std::filesystem::directory_entry& entry :
         std::filesystem::directory_iterator(scratchDir, error)) {
        const std::string name = entry.path().filename().string();
        // The check for the mark follows links, so a link to a marked folder has to be ruled out
        // separately.
        if (name.starts_with("window-") && !entry.is_symlink() &&
            std::filesystem::is_regular_file(entry.path() / scratch::kPrivateFolderMark)) {
            folders.push_back(entry.path());
        }
    }
    return folders.size() == 1 ? folders.front() : std::filesystem::path();
}

bool WaitUntil(const std::function<bool()>& condition) {
    const QDeadlineTimer deadline(kPatienceMs);
    // The condition is tested before the deadline, so one that already holds returns at once and
    // one that comes true during the last pause still counts.
    while (!condition()) {
        if (deadline.hasExpired()) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(10);
    }
    return true;
}

}  // namespace velmora::app::testing
