// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace velmora::app {

// The switch that lets tests run the program without anyone at the screen: when the
// environment names a file in VELMORA_TEST_LOG, velmora-under-test answers its own dialogs
// and notes in that file, one line each, what a person would have seen. Two lines tell what
// shows no dialog: "raised" when a later copy brought the window to the front, and
// "opened: FILE" once the window has opened a file.
bool TestLogEnabled();

// Appends the line to the test log; does nothing when the switch is off.
void AppendToTestLog(const QString& line);

}  // namespace velmora::app
