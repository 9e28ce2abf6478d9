#include "app/tests/support/VelmoraProcess.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QThread>

namespace velmora::app::testing {
namespace {

constexpr int kPatienceMs = 60'000;

QString PathText(const std::filesystem::path& path) {
    return QString::fromStdString(path.string());
}

}  // namespace

VelmoraProcess::VelmoraProcess(const ProgramSurroundings& surroundings,
                               const QStringList& arguments)
    : surroundings_(surroundings) {
    std::filesystem::create_directories(surroundings.runtimeDir);
    std::filesystem::permissions(surroundings.runtimeDir, std::filesystem::perms::owner_all);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("VELMORA_SCRATCH_DIR"), PathText(surroundings.scratchDir));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), PathText(surroundings.runtimeDir));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), PathText(surroundings.configHome));
    environment.insert(QStringLiteral("VELMORA_TEST_LOG"), PathText(surroundings.testLog));
    environment.remove(QStringLiteral("VELMORA_SCREENSHOT"));
    process_.setProcessEnvironment(environment);
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process_.start(QStringLiteral(VELMORA_PROGRAM), arguments);
    process_.waitForStarted();
}

VelmoraProcess::~VelmoraProcess() {
    if (process_.state() != QProcess::NotRunning) {
        process_.kill();
        process_.waitForFinished();
    }
}

QStringList VelmoraProcess::LogLines() const {
    QFile log(PathText(surroundings_.testLog));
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

bool WaitUntil(const std::function<bool()>& condition) {
    const QDeadlineTimer deadline(kPatienceMs);
    while (!condition()) {
        if (deadline.hasExpired()) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(10);
    }
    return true;
}

}  // namespace velmora::app::testing
