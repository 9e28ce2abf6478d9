// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QAction>
#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QToolBar>

#include "app/tests/support/WindowControls.h"
#include "app/tests/support/WindowFixture.h"
#include "common/testing/TestFiles.h"
#include "scratch/ScratchLists.h"

namespace velmora::app::testing {
namespace {

using WindowCloseTest = WindowTest;

// What closing hides: the content area and the status bar (and the jpg and save actions).
std::vector<QWidget*> ClosedContent(MainWindow& form) {
    std::vector<QWidget*> content{StatusBarOf(form),       LogoFrame(form),
                                  PicturePreview(form, 2), PicturePreview(form, 1),
                                  LogoPicture(form),       ChunkTableOf(form)};
    for (const brandgui::Layout layout : {brandgui::Layout::F0000, brandgui::Layout::A0000}) {
        content.push_back(BrandPanelOf(form, layout));
    }
    // The view the two panels stand in.
    content.push_back(BrandPanelOf(form, brandgui::Layout::F0000)->parentWidget());
    // Every brand preview but the 0xF0000 panel's Condor one, which keeps what it was.
    for (const BrandButton& row : kBrandButtons) {
        if (row.layout != brandgui::Layout::F0000 || row.brand != brandgui::Brand::Condor) {
            content.push_back(BrandPreview(form, row.layout, row.brand));
        }
    }
    return content;
}

TEST_F(WindowCloseTest, CloseDeletesScratchFilesHidesContentAndShowsTheAboutBoxAgain) {
    MainWindow& form = Start();
    for (const std::string_view name : scratch::ScratchFiles) {
        velmora::testing::WriteFile(scratchFile(name), "left over");
    }
    for (QWidget* control : ClosedContent(form)) control->show();
    LogoCommands(form).offerPicture(1);
    OfferSave(SaveTarget::BootLogo);

    EXPECT_TRUE(form.close());

    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(dialogs_.modalWindows,
              (std::vector<QString>{QStringLiteral("aboutDialog"), QStringLiteral("aboutDialog")}));
    EXPECT_TRUE(dialogs_.errors.empty());
    // Every scratch file and the decoder library are gone.
    EXPECT_TRUE(DirectoryEntries(scratch_).empty());
    for (QWidget* control : ClosedContent(form)) {
        EXPECT_FALSE(control->isVisibleTo(&form)) << control->metaObject()->className();
    }
    EXPECT_FALSE(ActionNamed(form, "choosePicture")->isVisible());
    EXPECT_FALSE(ActionNamed(form, "save")->isVisible());
}

TEST_F(WindowCloseTest, CloseEndsTheProgramAlsoWhenTheScratchDirectoryIsRefused) {
    MainWindow& form = Start();
    ASSERT_EQ(::chmod(scratch_.c_str(), 0777), 0);

    EXPECT_TRUE(form.close());

    EXPECT_FALSE(form.isVisible());
    ASSERT_EQ(dialogs_.errors.size(), 1u);
    EXPECT_TRUE(dialogs_.errors[0].contains(QString::fromStdString(scratch_.string())));
    EXPECT_EQ(dialogs_.modalWindows, std::vector<QString>{QStringLiteral("aboutDialog")});
    // Nothing is deleted from a directory that is not private.
    EXPECT_EQ(DirectoryEntries(scratch_), std::vector<std::string>{"mpeg2lib.dll"});
}

// Shows every control of the window, also those no command shows (not its popups).
void ShowEveryControl(MainWindow& form) {
    // Showing a view refits the window, and the toolbar lays out its buttons anew: a control
    // that goes meanwhile is not shown.
    QList<QPointer<QWidget>> controls;
    for (QWidget* control : form.findChildren<QWidget*>()) controls.append(control);
    for (const QPointer<QWidget>& control : controls) {
        if (control && !control->isWindow()) control->show();
    }
}

// The hidden controls below the toolbar: the toolbar shows the buttons of the actions
// offered, and hides its extension button while all buttons fit; the chunk table shows its
// scroll bars as its rows need them.
std::vector<QWidget*> HiddenControls(MainWindow& form) {
    std::vector<QWidget*> hidden;
    for (QWidget* control : form.findChildren<QWidget*>()) {
        const ChunkTable* table = ChunkTableOf(form);
        const bool ownPart =
            Find<QToolBar>(form, QStringLiteral("toolbar"))->isAncestorOf(control) ||
            (control != table && table->isAncestorOf(control));
        if (!control->isWindow() && !ownPart && control->isHidden()) hidden.push_back(control);
    }
    return hidden;
}

TEST_F(WindowCloseTest, CloseHidesWhatOpenHides) {
    MainWindow& form = Start();
    ShowEveryControl(form);
    ChunkTableOf(form)->hide();  // a shown chunk table follows the file Open opens
    dialogs_.fileChoices.push_back(QString::fromStdString(velmora::testing::SamplePath("delta")));
    ActionNamed(form, "open")->trigger();
    const std::vector<QWidget*> hiddenByOpen = HiddenControls(form);
    ASSERT_EQ(hiddenByOpen.size(), ClosedContent(form).size());

    ShowEveryControl(form);
    EXPECT_TRUE(form.close());

    EXPECT_EQ(HiddenControls(form), hiddenByOpen);
    EXPECT_TRUE(dialogs_.errors.empty());
}

}  // namespace
}  // namespace velmora::app::testing
