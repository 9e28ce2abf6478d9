/*
 * Builds the child widgets of TForm1 from constant tables: brand panels with radio buttons and
 * previews, text slots, hidden buttons and timers; the logo view is built directly. A table row
 * names its TForm1 member by pointer, and a loop creates the object, stores it in that member and,
 * where the row has a handler, connects it through Command(). CreateBrandPanels and
 * CreateTextSlots must run before CreateHiddenButtons, whose buttons are placed on Panel1, Panel7
 * and Panel2. Qt parents own what is created, so nothing is deleted by hand.
 */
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

#include "app/QtText.h"
#include "app/Unit1.h"
#include "app/WindowFont.h"
#include "app/resources/WindowResources.h"
#include "gui/GuiKinds.h"

namespace velmora::app {
namespace {

// Brand panels: the radio buttons stand in a column on the left, the previews of one panel
// lie on top of each other on the right, so exactly the visible one is seen.
constexpr int kBevelLeft = 12;
constexpr int kBevelTop = 8;
// The frame spans y 8 to 177 (8 + 169), so the lowest radio button, at 134 and 22 high, ends
// inside it at 156.
constexpr int kBevelHeight = 169;
constexpr int kRadioLeft = 28;
constexpr QSize kRadioSize{150, 22};
// Starts at x 206, clear of the radio buttons, which end at 178 (28 + 150).
constexpr QRect kPreviewBox{206, 30, 201, 121};

struct BrandRadio {
    QRadioButton* TForm1::*radio;
    // A pointer to the member, not to the panel: the table is built before any panel exists, and
    // the member is read only when the button is made.
    QFrame* TForm1::*panel;
    std::string_view caption;
    // Relative to the panel: the four buttons of Panel1 stand 32 apart, the five of Panel7 only 28
    // apart, so that they fit the same frame height.
    int top;
    void (TForm1::*handler)();
};

// The array size must equal the number of rows: with fewer rows the rest would hold null member
// pointers, which the loop in CreateBrandPanels would follow.
constexpr std::array<BrandRadio, 9> kBrandRadios{{
    {&TForm1::RadioButton1, &TForm1::Panel1, "Condor", 28, &TForm1::RadioButton1Click},
    {&TForm1::RadioButton2, &TForm1::Panel1, "DigiClass", 60, &TForm1::RadioButton2Click},
    {&TForm1::RadioButton3, &TForm1::Panel1, "Fte", 92, &TForm1::RadioButton3Click},
    {&TForm1::RadioButton4, &TForm1::Panel1, "Starsat", 124, &TForm1::RadioButton4Click},
    {&TForm1::RadioButton5, &TForm1::Panel7, "Condor", 22, &TForm1::RadioButton5Click},
    {&TForm1::RadioButton6, &TForm1::Panel7, "DigiClass", 50, &TForm1::RadioButton6Click},
    {&TForm1::RadioButton7, &TForm1::Panel7, "Fte", 78, &TForm1::RadioButton7Click},
    {&TForm1::RadioButton8, &TForm1::Panel7, "Starsat", 106, &TForm1::RadioButton8Click},
    {&TForm1::RadioButton9, &TForm1::Panel7, "Starnet", 134, &TForm1::RadioButton9Click},
}};

struct BrandPreview {
    QLabel* TForm1::*image;
    gui::Brand brand;
};

// Image1 is a spare Condor preview of the 0xF0000 panel; it is never shown.
constexpr std::array<BrandPreview, 5> kPanel1Previews{{
    {&TForm1::Image17, gui::Brand::Condor},
    {&TForm1::Image4, gui::Brand::DigiClass},
    {&TForm1::Image2, gui::Brand::Fte},
    {&TForm1::Image3, gui::Brand::Starsat},
    {&TForm1::Image1, gui::Brand::Condor},
}};

constexpr std::array<BrandPreview, 5> kPanel4Previews{{
    {&TForm1::Image9, gui::Brand::Condor},
    {&TForm1::Image10, gui::Brand::DigiClass},
    {&TForm1::Image11, gui::Brand::Fte},
    {&TForm1::Image13, gui::Brand::Starsat},
    {&TForm1::Image12, gui::Brand::Starnet},
}};

// Buttons that are never shown: the commands behind them are run by other commands.
struct HiddenButton {
    QPushButton* TForm1::*button;
    QFrame* TForm1::*panel;
    std::string_view caption;
    void (TForm1::*handler)();
};

constexpr std::array<HiddenButton, 15> kHiddenButtons{{
    {&TForm1::BitBtn3, &TForm1::Panel1, "Starsat", &TForm1::BitBtn3Click},
    {&TForm1::BitBtn5, &TForm1::Panel1, "Condor", &TForm1::BitBtn5Click},
    {&TForm1::BitBtn6, &TForm1::Panel1, "DigiClass", &TForm1::BitBtn6Click},
    {&TForm1::BitBtn7, &TForm1::Panel1, "Fte", &TForm1::BitBtn7Click},
    {&TForm1::BitBtn18, &TForm1::Panel7, "Condor", &TForm1::BitBtn18Click},
    {&TForm1::BitBtn19, &TForm1::Panel7, "DigiClass", &TForm1::BitBtn19Click},
    {&TForm1::BitBtn20, &TForm1::Panel7, "Fte", &TForm1::BitBtn20Click},
    {&TForm1::BitBtn21, &TForm1::Panel7, "Starsat", &TForm1::BitBtn21Click},
    {&TForm1::BitBtn22, &TForm1::Panel7, "Starnet", &TForm1::BitBtn22Click},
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
    // Stops typing only; code can still set the text.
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

// Intervals are in milliseconds: 1 fires about as often as the event loop allows, 1000 once a
// second.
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
    // Child widgets without a font of their own inherit this one, so the radio buttons need no
    // font call.
    panel->setFont(MakeFont(kPanelFont));
    bevel = MakePanel(panel, QFrame::Box, QFrame::Sunken);
    bevel->move(kBevelLeft, kBevelTop);
    // Sets the height only; the width stays what it was.
    bevel->resize(bevel->width(), kBevelHeight);
    return panel;
}

QLabel* MakePreview(QWidget* parent, const QRect& box, const BrandPreview& preview) {
    auto* image = new QLabel(parent);
    image->setGeometry(box);
    // The picture is not scaled: one larger than the box is cut off at the right and the bottom.
    image->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // A picture that cannot be loaded gives a null pixmap and so an empty label, not an error.
    image->setPixmap(QPixmap(resources::BrandPreviewPath(preview.brand)));
    return image;
}

QProgressBar* MakeHiddenProgressBar(QWidget* parent) {
    auto* bar = new QProgressBar(parent);
    // A new bar stands below its minimum, at -1; 0 puts it at the start of its range.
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
    // The panels come first, because the loops below read these members to find the parent of each
    // widget.
    Panel1 = MakeBrandPanel(this, QStringLiteral("Panel1"), Bevel3);
    Panel7 = MakeBrandPanel(this, QStringLiteral("Panel7"), Bevel2);
    Panel4 = MakePanel(Panel7, QFrame::NoFrame, QFrame::Plain);
    Panel4->setObjectName(QStringLiteral("Panel4"));
    // Panel4 takes the same box inside Panel7 that the previews of Panel1 take in theirs.
    Panel4->setGeometry(kPreviewBox);

    // Radio buttons of one panel form one group; selecting one in code runs its command
    // just as a click does.
    for (const BrandRadio& entry : kBrandRadios) {
        auto* radio = new QRadioButton(ToQString(entry.caption), this->*entry.panel);
        radio->setGeometry(QRect(QPoint(kRadioLeft, entry.top), kRadioSize));
        const std::function<void()> command = Command(entry.handler);
        // toggled also fires for the button that loses the selection. Going from RadioButton1 to
        // RadioButton2 sends false to the first and true to the second, and only RadioButton2Click
        // runs. Choosing the button that is already selected runs nothing.
        connect(radio, &QRadioButton::toggled, this, [command](bool checked) {
            if (checked) command();
        });
        this->*entry.radio = radio;
    }
    // Later siblings lie above earlier ones in the same box, so a preview is seen in full only
    // while those after it in the table are hidden.
    for (const BrandPreview& preview : kPanel1Previews) {
        this->*preview.image = MakePreview(Panel1, kPreviewBox, preview);
    }
    for (const BrandPreview& preview : kPanel4Previews) {
        // rect() is in Panel4's own coordinates, (0, 0, 201, 121), and is right only once
        // setGeometry above has given the panel its size.
        this->*preview.image = MakePreview(Panel4, Panel4->rect(), preview);
    }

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
        // Stacks the slots without gaps: the first is at y 0, the second at 21, the eleventh at
        // 210.
        top += kTextSlotSize.height();
        this->*slot.edit = edit;
    }
}

void TForm1::CreateHiddenButtons() {
    for (const HiddenButton& entry : kHiddenButtons) {
        auto* button = new QPushButton(ToQString(entry.caption), this->*entry.panel);
        button->hide();
        // A hidden button still emits clicked when code calls click() on it, so the handler can be
        // reached that way too.
        connect(button, &QPushButton::clicked, this, Command(entry.handler));
        this->*entry.button = button;
    }
}

void TForm1::CreateLogoView() {
    Bevel5 = MakePanel(this, QFrame::Panel, QFrame::Raised);
    Bevel5->setObjectName(QStringLiteral("Bevel5"));
    Bevel5->hide();
    Image16 = new QLabel(this);
    Image16->setAlignment(Qt::AlignCenter);
    Image16->setScaledContents(true);  // a decoded logo fills the box
    // Created after Image16, so these two labels lie above it wherever they overlap.
    Image15 = new QLabel(this);
    Image14 = new QLabel(this);
}

void TForm1::CreateTimers() {
    for (const TimerSetting& setting : kTimers) {
        auto* timer = new QTimer(this);
        // Only the interval is set here; the handler does not run until the timer is started, and
        // then repeats until it is stopped, as a QTimer is not single-shot by default.
        timer->setInterval(setting.intervalMs);
        connect(timer, &QTimer::timeout, this, Command(setting.handler));
        this->*setting.timer = timer;
    }
}

}  // namespace velmora::app
