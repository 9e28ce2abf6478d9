// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace velmora::app {

// The about box: the program's name and version and the firmware families it knows. It is shown
// when the program starts and again when it closes.
class TForm2 : public QDialog {
  public:
    explicit TForm2(QWidget* owner);

    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label4;
    QLabel* Label5;
    QLabel* Label6;
    QLabel* Label7;
    QLabel* Label8;
    QPushButton* BitBtn1;
};

}  // namespace velmora::app
