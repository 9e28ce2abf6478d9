// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QAction>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMovie>
#include <QPushButton>
#include <QRadioButton>
#include <QToolBar>
#include <QToolButton>
#include <QtTest/QTest>
#include <stdexcept>

#include "app/tests/support/WindowControls.h"
#include "app/tests/support/WindowFixture.h"
#include "app/window/CommandActions.h"
#include "app/window/ViewStack.h"
#include "decoder/Mpeg2Decoder.h"

namespace velmora::app::testing {
namespace {

using WindowStartTest = WindowTest;

// Whether the button shows the toolbar icon `index`.
bool ShowsIcon(const QToolButton& button, int index) {
    // The index is padded to two decimal digits, so 3 loads icon03.png and 15 loads icon15.png.
    const QImage icon(
        QStringLiteral(":/velmora/icons/icon%1.png").arg(index, 2, 10, QLatin1Char('0')));
    // A resource that is missing loads as a null image and answers false at once. Otherwise the
    // button's icon is rendered at the file's own size and converted to its pixel format, because
    // two QImages are equal only if size, format and pixels all agree.
    return !icon.isNull() &&
           button.icon().pixmap(icon.size()).toImage().convertToFormat(icon.format()) == icon;
}

// Asks the toolbar for the widget it made for the action. The cast yields null both for an action
// that is not on the toolbar and for a widget of another class, and either case ends in the
// exception, so callers get a reference they need not check.
QToolButton& ButtonOf(const MainWindow& form, QAction* action) {
    if (auto* button = qobject_cast<QToolButton*>(
            Find<QToolBar>(form, QStringLiteral("toolbar"))->widgetForAction(action))) {
        return *button;
    }
    throw std::runtime_error("no toolbar button for " + action->objectName().toStdString());
}

TEST_F(WindowStartTest, ToolbarOffersOpenSwLogoGuiInItsOrder) {
    MainWindow& form = Start();
    struct Expected {
        const char* action;
        const char* caption;
        int icon;
        bool visible;
    };
    // The rows follow the toolbar from left to right; the last two are on it from the start but
    // hidden until a picture or a save is offered.
    const Expected expected[] = {
        {"open", "Open", 0, true},      {"identify", "Sw", 3, true},
        {"logo", "Logo", 6, true},      {"gui", "Gui", 15, true},
        {"chunks", "Chunks", 16, true}, {"choosePicture", "jpg", 8, false},
        {"save", "save", 10, false},
    };
    const QList<QAction*> onToolbar = Find<QToolBar>(form, QStringLiteral("toolbar"))->actions();
    for (int i = 0; i < static_cast<int>(std::size(expected)); ++i) {
        const Expected& entry = expected[i];
        SCOPED_TRACE(entry.caption);
        // QList::value gives a null action past the end of the list, so a toolbar that is too
        // short fails the next assertion instead of reading out of range.
        const auto* button = qobject_cast<const QToolButton*>(
            Find<QToolBar>(form, QStringLiteral("toolbar"))->widgetForAction(onToolbar.value(i)));
        // Both pointers are dereferenced below, so a null one has to end the test here.
        ASSERT_NE(button, nullptr) << "buttons stand left to right in this order";
        ASSERT_NE(button->defaultAction(), nullptr);
        EXPECT_EQ(button->defaultAction()->objectName(), QString::fromLatin1(entry.action));
        EXPECT_EQ(button->text(), QString::fromLatin1(entry.caption));
        EXPECT_EQ(button->isVisible(), entry.visible);
        // A withdrawn action and its button take no input.
        EXPECT_EQ(button->isEnabled(), entry.visible);
        EXPECT_TRUE(ShowsIcon(*button, entry.icon));
    }
    // The jpg and save buttons show the icon of what they are offered for.
    for (const PictureOffer& offer : kPictureOffers) {
        // Each turn offers the next picture on the same button, so its icon has to change with the
        // slot.
        LogoCommands(form).offerPicture(offer.slot);
        // The toolbar shows the button once it has laid out its row again.
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return ButtonOf(form, ActionNamed(form, "choosePicture")).isVisible(); }));
        EXPECT_TRUE(ButtonOf(form, ActionNamed(form, "choosePicture")).isEnabled());
        EXPECT_TRUE(ShowsIcon(ButtonOf(form, ActionNamed(form, "choosePicture")), offer.iconIndex));
    }
    for (const SaveOffer& offer : kSaveOffers) {
        OfferSave(offer.target);
        // The action depends on the target, so it is looked up anew for each offer.
        QAction* save = ActionNamed(form, SaveActionOf(offer.target));
        EXPECT_TRUE(QTest::qWaitFor([&] { return ButtonOf(form, save).isVisible(); }));
        EXPECT_TRUE(ButtonOf(form, save).isEnabled());
        EXPECT_TRUE(ShowsIcon(ButtonOf(form, save), offer.iconIndex));
    }
    // Making the offers above must not have moved the logo command on from the boot logo.
    EXPECT_EQ(LogoCommands(form).nextLogo(), decoder::Logo::Boot);
    const QLabel* dish = Find<QLabel>(form, QStringLiteral("dish"));
    EXPECT_TRUE(dish->isVisible());
    ASSERT_NE(dish->movie(), nullptr);
    EXPECT_EQ(dish->movie()->frameCount(), 40);
}

TEST_F(WindowStartTest, ContentAndStatusBarAreHiddenAtStart) {
    MainWindow& form = Start();
    // The element type is spelled out because the pointers are of different widget classes, from
    // which no common list type could be deduced.
    for (const QWidget* hidden : std::initializer_list<const QWidget*>{
             BrandPanelOf(form, brandgui::Layout::F0000),
             BrandPanelOf(form, brandgui::Layout::A0000), LogoFrame(form), PicturePreview(form, 2),
             PicturePreview(form, 1), LogoPicture(form), StatusBarOf(form)}) {
        EXPECT_FALSE(hidden->isVisible()) << hidden->metaObject()->className();
    }
    EXPECT_EQ(StatusBarOf(form)->state(), QStringLiteral("Progress"));
    // Of the brand previews only the Condor one of the 0xF0000 panel waits to be seen.
    for (const BrandButton& row : kBrandButtons) {
        SCOPED_TRACE(brandgui::NameOf(row.brand));
        const QLabel* preview = BrandPreview(form, row.layout, row.brand);
        const bool condorF0000 =
            row.layout == brandgui::Layout::F0000 && row.brand == brandgui::Brand::Condor;
        // The panels themselves are hidden, so isVisible would be false for every preview.
        // isVisibleTo the parent tells which one would appear once its panel is shown.
        EXPECT_EQ(preview->isVisibleTo(preview->parentWidget()), condorF0000);
        EXPECT_FALSE(preview->pixmap().isNull());
        EXPECT_FALSE(BrandRadio(form, row.layout, row.brand)->isChecked());
    }
    // Neither picture slot has a file before the user picks one.
    EXPECT_TRUE(LogoCommands(form).chosenPicture(1).isEmpty());
    EXPECT_TRUE(LogoCommands(form).chosenPicture(2).isEmpty());
    EXPECT_TRUE(LogoFrame(form)->shownLogo().isNull());
}

TEST_F(WindowStartTest, WindowIsTranslucentSizedToTheToolbarAndCanGrow) {
    MainWindow& form = Start();
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Velmora "));
    // The tolerance is half of one step in 255: 210/255 is about 0.8235, and values from about
    // 0.8216 to 0.8255 pass, which allows for rounding to whole steps.
    EXPECT_NEAR(form.windowOpacity(), 210.0 / 255.0, 0.5 / 255.0);
    // The window starts at its smallest size, while the larger maximum width leaves it room to
    // grow.
    EXPECT_EQ(form.size(), form.minimumSize());
    EXPECT_GT(form.maximumSize().width(), form.size().width());
    // Only the toolbar is shown, at the width the content area is given.
    EXPECT_EQ(Find<QToolBar>(form, QStringLiteral("toolbar"))->geometry(), QRect(0, 0, 433, 45));
    EXPECT_EQ(form.size(), QSize(433, 45));
    // Where the views stand once they show.
    auto* views = Find<ViewStack>(form, QStringLiteral("viewArea"));
    // The stack has to switch to the view first; the panel and its parent are then shown by hand,
    // as no firmware has been opened to do it.
    views->show(View::BrandPanels);
    for (const brandgui::Layout layout : {brandgui::Layout::F0000, brandgui::Layout::A0000}) {
        BrandPanel* panel = BrandPanelOf(form, layout);
        panel->show();
        panel->parentWidget()->show();
        EXPECT_EQ(GeometryInWindow(*panel), QRect(0, 48, 433, 185));
        EXPECT_EQ(Find<QFrame>(*panel, QStringLiteral("brandFrame"))->width(), 409);
        // Both panels are expected on the same rectangle, so the first is hidden before the second
        // is measured.
        panel->hide();
    }
    views->show(View::Logo);
    LogoFrame(form)->show();
    LogoPicture(form)->show();
    EXPECT_EQ(GeometryInWindow(*LogoFrame(form)), QRect(7, 48, 418, 241));
    // The picture lies inside the frame: 9 pixels in from its left edge (16 - 7) and 8 from its
    // right (425 - 417).
    EXPECT_EQ(GeometryInWindow(*LogoPicture(form)), QRect(16, 56, 401, 226));
    StatusBarOf(form)->show();
    EXPECT_EQ(StatusBarOf(form)->width(), 433);
    EXPECT_EQ(StatusBarOf(form)->height(), 19);
    EXPECT_EQ(BrandPanelOf(form, brandgui::Layout::F0000)->font().family(),
              QStringLiteral("Comic Sans MS"));
    EXPECT_TRUE(BrandPanelOf(form, brandgui::Layout::F0000)->font().bold());
    EXPECT_EQ(form.font().family(), QStringLiteral("MS Sans Serif"));
    EXPECT_EQ(form.font().pixelSize(), 11);
}

TEST_F(WindowStartTest, OpenDialogsAreSetUp) {
    MainWindow& form = Start();
    const OpenDialogState& firmwareDialog = OpenCommands(form).firmwareDialog();
    EXPECT_EQ(firmwareDialog.Title, QStringLiteral("OpenFirmware"));
    EXPECT_EQ(firmwareDialog.Filter, QStringLiteral("Firmware|*.bin"));
    EXPECT_TRUE(firmwareDialog.FileName.isEmpty());
}

TEST_F(WindowStartTest, StartUnpacksTheDecoderLibraryShowsTheAboutBoxAndLoadsTheDecoder) {
    MainWindow& form = Start();
    // The fixture's dialogs list what was shown during Start: one modal box, the about box, and no
    // error.
    EXPECT_EQ(dialogs_.modalWindows, std::vector<QString>{QStringLiteral("aboutDialog")});
    EXPECT_TRUE(dialogs_.errors.empty());
    // The first scratch file is gone; only the library stays.
    EXPECT_EQ(DirectoryEntries(scratch_), std::vector<std::string>{"mpeg2lib.dll"});
    EXPECT_EQ(std::filesystem::file_size(scratch_ / "mpeg2lib.dll"), 89'088u);
    EXPECT_TRUE(LogoCommands(form).hasDecoder());
}

TEST_F(WindowStartTest, RefusedScratchDirectoryIsReportedOnceAndTheWindowOpensWithoutDecoder) {
    // The folder is made before Start, so the program finds it there with the permissions set
    // next.
    std::filesystem::create_directories(scratch_);
    // chmod sets the mode exactly, whereas the mode given to a new directory is cut down by the
    // umask.
    ASSERT_EQ(::chmod(scratch_.c_str(), 0777), 0);  // others may write: not private
    MainWindow& form = Start();
    // The next check reads the first error, so there must be exactly one before it goes on.
    ASSERT_EQ(dialogs_.errors.size(), 1u);
    EXPECT_TRUE(dialogs_.errors[0].contains(QString::fromStdString(scratch_.string())))
        << dialogs_.errors[0].toStdString();
    EXPECT_TRUE(dialogs_.modalWindows.empty()) << "the about box comes after the library";
    EXPECT_FALSE(LogoCommands(form).hasDecoder());
    EXPECT_TRUE(form.isVisible());
    EXPECT_TRUE(ActionNamed(form, "open")->isVisible());
    // Nothing may be unpacked into the refused directory, not even a scratch file.
    EXPECT_TRUE(DirectoryEntries(scratch_).empty());
}

}  // namespace
}  // namespace velmora::app::testing
