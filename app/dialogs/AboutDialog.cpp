// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/dialogs/AboutDialog.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <array>

#include "app/window/QtText.h"
#include "app/window/WindowFont.h"
#include "app/window/WindowGeometry.h"

namespace velmora::app {
namespace {

constexpr FontLook kAboutFont{"Comic Sans MS", 13, true};
// Qt takes opacity from 0.0 to 1.0, so 230 of 255 gives about 0.90, slightly see-through.
constexpr double kOpacity = 230.0 / 255.0;

// One label's row: the member pointer names the dialog field that receives the widget, so a single
// loop can fill them all. Positions are pixels in the client area.
struct AboutLabel {
    QLabel* AboutDialog::*label;
    int left;
    int top;
    std::string_view text;
    FontLook font;
};

// The size must match the rows: a missing row would be zero-filled, and the constructor would then
// write through a null member pointer.
constexpr std::array<AboutLabel, 8> kAboutLabels{{
    {&AboutDialog::nameLabel, 8, 0, "Velmora", {"Comic Sans MS", 16, true, true}},
    // The project's version, as --version prints it.
    {&AboutDialog::versionLabel, 120, 5, "Version " VELMORA_VERSION, {"Comic Sans MS", 11}},
    {&AboutDialog::alphaLabel,
     32,
     24,
     "Firmware ALPHA_ ali29B",
     {"Comic Sans MS", 11, false, true}},
    {&AboutDialog::betaLabel, 40, 40, "Firmware BETA_ ali29C", {"Comic Sans MS", 11, false, true}},
    {&AboutDialog::gammaLabel,
     48,
     56,
     "Firmware GAMMA_ ali29B_dvr",
     {"Comic Sans MS", 11, false, true}},
    {&AboutDialog::deltaLabel,
     40,
     72,
     "Firmware DELTA_ ali29C",
     {"Comic Sans MS", 11, false, true}},
    {&AboutDialog::epsilonLabel,
     32,
     88,
     "Firmware EPSILON_ ali29C New",
     {"Comic Sans MS", 11, false, true}},
    {&AboutDialog::madeWithLabel, 58, 104, "Made with Qt", {"Comic Sans MS", 16, true}},
}};

}  // namespace

AboutDialog::AboutDialog(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("aboutDialog"));
    setWindowTitle(QString());
    setWindowOpacity(kOpacity);
    setFont(MakeFont(kAboutFont));
    setFixedSize(kAboutBoxSize);

    for (const AboutLabel& row : kAboutLabels) {
        auto* label = new QLabel(ToQString(row.text), this);
        label->setFont(MakeFont(row.font));
        label->move(row.left, row.top);
        label->adjustSize();
        this->*row.label = label;
    }

    okButton = new QPushButton(QStringLiteral("OK"), this);
    okButton->setGeometry(kAboutOkButtonBox);
    okButton->setDefault(true);
    connect(okButton, &QPushButton::clicked, this, &QDialog::accept);

    // Centred on the screen, not on the main window, which may not be shown yet.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        move(screen->availableGeometry().center() - rect().center());
    }
}

}  // namespace velmora::app
