// SPDX-License-Identifier: GPL-3.0-or-later
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <array>
#include <string_view>

#include "app/resources/WindowResources.h"
#include "app/window/BrandControls.h"
#include "app/window/QtText.h"
#include "app/window/Unit1.h"
#include "app/window/WindowFont.h"
#include "brandgui/GuiKinds.h"

namespace velmora::app {
namespace {

// Brand panels: the radio buttons stand in a column on the left, the previews of one panel
// lie on top of each other on the right, so exactly the visible one is seen.
constexpr int kBevelLeft = 12;
constexpr int kBevelTop = 8;
constexpr int kBevelHeight = 169;
constexpr int kRadioLeft = 28;
constexpr QSize kRadioSize{150, 22};
constexpr QRect kPreviewBox{206, 30, 201, 121};

// Buttons that are never shown: the commands behind them are run by other commands.
struct HiddenButton {
    QPushButton* TForm1::*button;
    QFrame* TForm1::*panel;
    std::string_view caption;
    void (TForm1::*handler)();
};

// Buttons of the logo commands; the brands' install buttons come from kBrandControls.
constexpr std::array<HiddenButton, 6> kHiddenButtons{{
    {&TForm1::BitBtn9, &TForm1::Panel2, "BitBtn9", &TForm1::BitBtn9Click},
    {&TForm1::BitBtn11, &TForm1::Panel2, "lancer1", &TForm1::BitBtn11Click},
    {&TForm1::BitBtn12, &TForm1::Panel2, "lancer2", &TForm1::BitBtn12Click},
    {&TForm1::BitBtn23, &TForm1::Panel2, "B-Logo", &TForm1::BitBtn23Click},
    {&TForm1::BitBtn24, &TForm1::Panel2, "logo", &TForm1::BitBtn24Click},
    {&TForm1::BitBtn25, &TForm1::Panel2, "radio", &TForm1::BitBtn25Click},
}};

// The text slots the logo commands hand to each other; the two picture paths are
// read-only.
struct TextSlot {
    QLineEdit* TForm1::*edit;
    bool readOnly;
};

constexpr std::array<TextSlot, 11> kTextSlots{{
    {&TForm1::Edit2, true},
    {&TForm1::Edit3, true},
    {&TForm1::Edit4, false},
    {&TForm1::Edit5, false},
    {&TForm1::Edit7, false},
    {&TForm1::Edit8, false},
    {&TForm1::editnomfichier, false},
    {&TForm1::Edit11, false},
    {&TForm1::Edit12, false},
    {&TForm1::Edit13, false},
    {&TForm1::Edit14, false},
}};
constexpr QSize kTextSlotSize{200, 21};

struct TimerSetting {
    QTimer* TForm1::*timer;
    int intervalMs;
    void (TForm1::*handler)();
};

constexpr std::array<TimerSetting, 3> kTimers{{
    {&TForm1::Timer1, 1, &TForm1::Timer1Timer},
    {&TForm1::Timer2, 1, &TForm1::Timer2Timer},
    {&TForm1::Timer3, 1000, &TForm1::Timer3Timer},
}};

QFrame* MakePanel(QWidget* parent, QFrame::Shape shape, QFrame::Shadow shadow) {
    auto* panel = new QFrame(parent);
    panel->setFrameShape(shape);
    panel->setFrameShadow(shadow);
    return panel;
}

// A borderless brand panel with the frame around its radio buttons; the window gives it
// its place and width when it starts.
QFrame* MakeBrandPanel(QWidget* window, const QString& name, QFrame*& bevel) {
    QFrame* panel = MakePanel(window, QFrame::NoFrame, QFrame::Plain);
    panel->setObjectName(name);
    panel->setFont(MakeFont(kPanelFont));
    bevel = MakePanel(panel, QFrame::Box, QFrame::Sunken);
    bevel->move(kBevelLeft, kBevelTop);
    bevel->resize(bevel->width(), kBevelHeight);
    return panel;
}

// A brand's preview in the frame its panel's previews lie in, at the panel's preview box.
QLabel* MakePreview(QFrame* panel, QFrame* frame, brandgui::Brand brand) {
    auto* image = new QLabel(frame);
    image->setGeometry(QRect(frame->mapFrom(panel, kPreviewBox.topLeft()), kPreviewBox.size()));
    image->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    image->setPixmap(QPixmap(resources::BrandPreviewPath(brand)));
    // A picture says nothing to a screen reader: its name says whose GUI it shows.
    image->setAccessibleName(
        QStringLiteral("%1 GUI preview").arg(ToQString(brandgui::NameOf(brand))));
    return image;
}

QPushButton* MakeHiddenButton(QWidget* parent, const QString& caption) {
    auto* button = new QPushButton(caption, parent);
    button->hide();
    return button;
}

QProgressBar* MakeHiddenProgressBar(QWidget* parent) {
    auto* bar = new QProgressBar(parent);
    bar->setValue(0);
    bar->setTextVisible(false);
    bar->hide();
    return bar;
}

QLabel* MakeHiddenLabel(QWidget* parent, const QString& caption) {
    auto* label = new QLabel(caption, parent);
    label->hide();
    return label;
}

}  // namespace

void TForm1::CreateBrandPanels() {
    Panel1 = MakeBrandPanel(this, QStringLiteral("Panel1"), Bevel3);
    Panel7 = MakeBrandPanel(this, QStringLiteral("Panel7"), Bevel2);
    Panel4 = MakePanel(Panel7, QFrame::NoFrame, QFrame::Plain);
    Panel4->setObjectName(QStringLiteral("Panel4"));
    Panel4->setGeometry(kPreviewBox);

    // Radio buttons of one panel form one group; selecting one in code runs its command
    // just as a click does.
    for (const BrandControls& row : kBrandControls) {
        const LayoutControls& layout = LayoutControlsOf(row.layout);
        QFrame* panel = this->*layout.panel;
        const QString caption = ToQString(brandgui::NameOf(row.brand));
        auto* radio = new QRadioButton(caption, panel);
        radio->setGeometry(QRect(QPoint(kRadioLeft, row.radioTop), kRadioSize));
        const std::function<void()> command = Command(row.choose);
        connect(radio, &QRadioButton::toggled, this, [command](bool checked) {
            if (checked) command();
        });
        this->*row.radio = radio;
        this->*row.preview = MakePreview(panel, this->*layout.previewFrame, row.brand);
        this->*row.installButton = MakeHiddenButton(panel, caption);
        connect(this->*row.installButton, &QPushButton::clicked, this, Command(row.install));
    }
    // A spare Condor preview of the 0xF0000 panel, on top of the others; it is never shown.
    Image1 = MakePreview(Panel1, Panel1, brandgui::Brand::Condor);

    ProgressBar1 = MakeHiddenProgressBar(Panel1);
    ProgressBar2 = MakeHiddenProgressBar(Panel7);
    Label1 = MakeHiddenLabel(Panel1, QStringLiteral("Label1"));
    Label2 = MakeHiddenLabel(Panel7, QStringLiteral("Label2"));
}

void TForm1::CreateTextSlots() {
    Panel2 = MakePanel(this, QFrame::Panel, QFrame::Raised);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel2->setFont(MakeFont(kPanelFont));
    int top = 0;
    for (const TextSlot& slot : kTextSlots) {
        auto* edit = new QLineEdit(Panel2);
        edit->setReadOnly(slot.readOnly);
        edit->setGeometry(QRect(QPoint(0, top), kTextSlotSize));
        top += kTextSlotSize.height();
        this->*slot.edit = edit;
    }
}

void TForm1::CreateHiddenButtons() {
    for (const HiddenButton& entry : kHiddenButtons) {
        this->*entry.button = MakeHiddenButton(this->*entry.panel, ToQString(entry.caption));
        connect(this->*entry.button, &QPushButton::clicked, this, Command(entry.handler));
    }
}

void TForm1::CreateLogoView() {
    Bevel5 = MakePanel(this, QFrame::Panel, QFrame::Raised);
    Bevel5->setObjectName(QStringLiteral("Bevel5"));
    Bevel5->hide();
    Image16 = new QLabel(this);
    Image16->setAlignment(Qt::AlignCenter);
    Image16->setScaledContents(true);  // a decoded logo fills the box
    Image16->setAccessibleName(QStringLiteral("Logo of the firmware"));
    Image15 = new QLabel(this);
    Image15->setAccessibleName(QStringLiteral("Picture chosen for the boot logo"));
    Image14 = new QLabel(this);
    Image14->setAccessibleName(QStringLiteral("Picture chosen for the radio logo or background"));
}

void TForm1::CreateTimers() {
    for (const TimerSetting& setting : kTimers) {
        auto* timer = new QTimer(this);
        timer->setInterval(setting.intervalMs);
        connect(timer, &QTimer::timeout, this, Command(setting.handler));
        this->*setting.timer = timer;
    }
}

}  // namespace velmora::app
