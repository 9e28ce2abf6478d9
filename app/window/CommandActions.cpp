// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/window/CommandActions.h"

#include <QAction>
#include <QIcon>
#include <QKeySequence>
#include <stdexcept>
#include <string>

#include "app/document/FirmwareDocument.h"
#include "app/resources/WindowResources.h"
#include "app/window/QtText.h"

namespace velmora::app {

// Makes a feature's QActions from the rows of kCommandActions and gives them their words, keys and
// enabled state. The object name set here is the link back to the table: EnableByTheOpenFile looks
// up an action's row by it, and ActionOf finds the action by it. The actions are children of the
// owner, which deletes them.
QList<QAction*> MakeActions(Feature feature, QObject* owner) {
    QList<QAction*> actions;
    for (const CommandAction& row : kCommandActions) {
        if (row.feature != feature) continue;
        auto* action = new QAction(ToQString(row.caption), owner);
        action->setObjectName(QString::fromLatin1(row.objectName));
        action->setShortcut(QKeySequence(row.shortcut));
        action->setAutoRepeat(false);  // a held key runs the command once
        action->setVisible(row.shownAtStart);
        if (row.place == ActionPlace::ItsView) {
            action->setShortcutContext(
                Qt::WidgetWithChildrenShortcut);  // while the table has the keys
        } else if (row.iconIndex == kNoIcon) {
            // ToolTipOf reads the object name and the shortcut from the action, so both must be
            // set by now.
            action->setToolTip(ToolTipOf(row.description, *action));
        } else {
            Describe(*action, row.iconIndex, row.description);
        }
        actions.append(action);
    }
    return actions;
}

void EnableByTheOpenFile(const QList<QAction*>& actions, const FirmwareDocument& document) {
    for (QAction* action : actions) {
        if (CommandActionNamed(action->objectName().toStdString()).enabledWhen !=
            EnabledWhen::NotOnOtherFiles) {
            continue;
        }
        // The signal's value goes straight into setEnabled. Until the first file is opened the
        // action keeps its initial state, enabled.
        QObject::connect(&document, &FirmwareDocument::opened, action, &QAction::setEnabled);
    }
}

// Throws rather than returning null, so the result needs no check.
QAction* ActionOf(const QList<QAction*>& actions, std::string_view name) {
    for (QAction* action : actions) {
        if (action->objectName() == ToQString(name)) return action;
    }
    throw std::logic_error("no action named " + std::string(name));
}

void Describe(QAction& action, int iconIndex, std::string_view description) {
    action.setIcon(QIcon(resources::ToolbarIconPath(iconIndex)));
    // Built from the action's current shortcut; a later change of key needs another call.
    action.setToolTip(ToolTipOf(description, action));
    action.setData(ToQString(description));
}

QString ToolTipOf(std::string_view description, const QAction& action) {
    // The "open" action gets "Open a firmware file (Ctrl+O)"; NativeText spells the key as the
    // platform does.
    QString tip = QStringLiteral("%1 (%2)").arg(
        ToQString(description), action.shortcut().toString(QKeySequence::NativeText));
    if (action.objectName().startsWith(QStringLiteral("save"))) {
        tip += QStringLiteral("; Ctrl+Z takes it back");
    }
    return tip;
}

}  // namespace velmora::app
