// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/dialogs/QtDialogs.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QStringList>
#include <QVBoxLayout>

namespace velmora::app {
namespace {

// Turns the window's requests into Qt's modal boxes and file dialogs, each of which holds the
// caller until the user has answered. Open and save share RunFileDialog, which is given the static
// QFileDialog function to call and passes it the filter as rewritten by QtFileFilter. The class
// keeps no state: what must last between two uses lives in the caller's OpenDialogState.
const QString kBoxTitle = QStringLiteral("Velmora");

using FileDialog = QString (*)(QWidget*, const QString&, const QString&, const QString&, QString*,
                               QFileDialog::Options);

// Shows Qt's open or save dialog; a confirmed name becomes the dialog's file.
bool RunFileDialog(FileDialog show, QWidget* parent, OpenDialogState& dialog) {
    const QString chosen = show(parent, dialog.Title, StartPath(dialog),
                                QtFileFilter(dialog.Filter), nullptr, QFileDialog::Options());
    // Qt reports a cancelled dialog as an empty name. Returning before the assignment keeps the
    // earlier FileName, and with it the next starting place.
    if (chosen.isEmpty()) return false;
    dialog.FileName = chosen;
    return true;
}

}  // namespace

void QtDialogs::ShowError(QWidget* parent, const QString& text) {
    QMessageBox::critical(parent, kBoxTitle, text, QMessageBox::Ok);
}

void QtDialogs::ShowMessage(QWidget* parent, const QString& text) {
    // Shortcuts such as QMessageBox::information() bring their own icon, so a box without one is
    // built by hand.
    QMessageBox box(QMessageBox::NoIcon, kBoxTitle, text, QMessageBox::Ok, parent);
    box.exec();
}

void QtDialogs::ShowInformation(QWidget* parent, const QString& text) {
    QMessageBox::information(parent, kBoxTitle, text, QMessageBox::Ok);
}

Dialogs::Answer QtDialogs::Confirm(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::Question, kBoxTitle, text,
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, parent);
    box.setDefaultButton(QMessageBox::Yes);
    box.setEscapeButton(QMessageBox::Cancel);
    switch (box.exec()) {
        case QMessageBox::Yes:
            return Answer::Yes;
        case QMessageBox::No:
            return Answer::No;
        // Escape and the close button make exec() return the escape button, Cancel, so they end
        // here too.
        default:
            return Answer::Cancel;
    }
}

bool QtDialogs::Ask(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::Question, kBoxTitle, text, QMessageBox::Yes | QMessageBox::No,
                    parent);
    box.setDefaultButton(QMessageBox::Yes);
    box.setEscapeButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

bool QtDialogs::Warn(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::Warning, kBoxTitle, text, QMessageBox::Yes | QMessageBox::No,
                    parent);
    box.setDefaultButton(QMessageBox::No);
    box.setEscapeButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

bool QtDialogs::AskWithTicks(QWidget* parent, const QString& text, std::vector<TickedLine>& lines) {
    QDialog box(parent);
    box.setWindowTitle(kBoxTitle);
    auto* layout = new QVBoxLayout(&box);
    auto* question = new QLabel(text, &box);
    question->setWordWrap(true);
    layout->addWidget(question);
    auto* list = new QListWidget(&box);
    for (const TickedLine& line : lines) {
        auto* item = new QListWidgetItem(line.text, list);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState(line.ticked ? Qt::Checked : Qt::Unchecked);
    }
    layout->addWidget(list);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Yes | QDialogButtonBox::No, &box);
    buttons->button(QDialogButtonBox::Yes)->setDefault(true);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &box, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &box, &QDialog::reject);
    layout->addWidget(buttons);
    if (box.exec() != QDialog::Accepted) return false;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        lines[i].ticked = list->item(static_cast<int>(i))->checkState() == Qt::Checked;
    }
    return true;
}

bool QtDialogs::Execute(QWidget* parent, OpenDialogState& dialog) {
    return RunFileDialog(&QFileDialog::getOpenFileName, parent, dialog);
}

bool QtDialogs::ExecuteSave(QWidget* parent, OpenDialogState& dialog) {
    return RunFileDialog(&QFileDialog::getSaveFileName, parent, dialog);
}

void QtDialogs::ShowModal(QDialog& window) {
    window.exec();
}

QString QtFileFilter(const QString& filter) {
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList entries;
    // Takes the parts in pairs, so a last description without a pattern is left out and an empty
    // filter gives an empty text. "Firmware|*.bin;*.hex|All|*" becomes "Firmware (*.bin
    // *.hex);;All (*)".
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        entries << parts[i] + QStringLiteral(" (") + patterns + QLatin1Char(')');
    }
    return entries.join(QStringLiteral(";;"));
}

}  // namespace velmora::app
