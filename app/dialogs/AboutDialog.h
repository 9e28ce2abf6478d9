// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace velmora::app {

// The about box: the program's name and version and the firmware families it knows. It is shown
// when the program starts and again when it closes.
class AboutDialog : public QDialog {
  public:
    explicit AboutDialog(QWidget* owner);

    QLabel* nameLabel;
    QLabel* versionLabel;
    QLabel* madeWithLabel;
    QLabel* alphaLabel;
    QLabel* betaLabel;
    QLabel* gammaLabel;
    QLabel* deltaLabel;
    QLabel* epsilonLabel;
    QPushButton* okButton;
};

}  // namespace velmora::app
