// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/testing/TestLog.h"

#include <QFile>

namespace velmora::app {
namespace {

// Reads the log's file name from the environment at each call and opens the file anew for each
// line, so no handle stays open in between.
constexpr const char* kTestLogVariable = "VELMORA_TEST_LOG";

}  // namespace

bool TestLogEnabled() {
    return !qEnvironmentVariableIsEmpty(kTestLogVariable);
}

void AppendToTestLog(const QString& line) {
    if (!TestLogEnabled()) return;
    QFile log(qEnvironmentVariable(kTestLogVariable));
    if (log.open(QIODevice::Append | QIODevice::Text)) log.write((line + '\n').toUtf8());
}

}  // namespace velmora::app
