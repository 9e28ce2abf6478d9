// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMovie>
#include <QPushButton>
#include <QRadioButton>

#include "app/tests/support/WindowFixture.h"
#include "decoder/Mpeg2Decoder.h"

namespace velmora::app::testing {
namespace {

using WindowStartTest = WindowTest;

TEST_F(WindowStartTest, ToolbarOffersOpenSwLogoGuiInItsOrder) {
    TForm1& form = Start();
    struct Expected {
        TToolButton* TForm1::*button;
        const char* caption;
        int icon;
        bool visible;
    };
    const Expected expected[] = {
        {&TForm1::ToolButton1, "Open", 0, true},    {&TForm1::ToolButton4, "Sw", 3, true},
        {&TForm1::ToolButton9, "Logo", 6, true},    {&TForm1::ToolButton12, "Gui", 15, true},
        {&TForm1::ToolButton2, "jpg", 8, false},    {&TForm1::ToolButton3, "jpg", 9, false},
        {&TForm1::ToolButton5, "save", 10, false},  {&TForm1::ToolButton6, "save", 11, false},
        {&TForm1::ToolButton7, "save", 12, false},  {&TForm1::ToolButton10, "save", 13, false},
        {&TForm1::ToolButton11, "save", 14, false},
    };
    const QLayout* row = form.ToolBar1->layout();
    int previousIndex = -1;
    for (const Expected& entry : expected) {
        const TToolButton* button = form.*entry.button;
        SCOPED_TRACE(entry.caption);
        EXPECT_EQ(button->text(), QString::fromLatin1(entry.caption));
        EXPECT_EQ(button->isVisible(), entry.visible);
        EXPECT_TRUE(button->isEnabled());
        const QImage icon(
            QStringLiteral(":/velmora/icons/icon%1.png").arg(entry.icon, 2, 10, QLatin1Char('0')));
        ASSERT_FALSE(icon.isNull());
        EXPECT_EQ(button->icon().pixmap(icon.size()).toImage().convertToFormat(icon.format()),
                  icon);
        const int index = row->indexOf(button);
        EXPECT_GT(index, previousIndex) << "buttons stand left to right in this order";
        previousIndex = index;
    }
    EXPECT_EQ(form.NextLogo, decoder::Logo::Boot);
    EXPECT_TRUE(form.Image18->isVisible());
    ASSERT_NE(form.Image18->movie(), nullptr);
    EXPECT_EQ(form.Image18->movie()->frameCount(), 40);
}

TEST_F(WindowStartTest, ContentAndStatusBarAreHiddenAtStart) {
    TForm1& form = Start();
    for (const QWidget* hidden :
         std::initializer_list<const QWidget*>{form.Panel1, form.Panel7, form.Bevel5, form.Image14,
                                               form.Image15, form.Image16, form.StatusBar1}) {
        EXPECT_FALSE(hidden->isVisible()) << hidden->metaObject()->className();
    }
    EXPECT_EQ(form.StatusBar1->Panels[0]->text(), QStringLiteral("Progress"));
    // Of the brand previews only the Condor one of the 0xF0000 panel waits to be seen.
    EXPECT_TRUE(form.Image17->isVisibleTo(form.Panel1));
    for (const QLabel* preview : {form.Image2, form.Image3, form.Image4, form.Image9, form.Image10,
                                  form.Image11, form.Image12, form.Image13}) {
        EXPECT_FALSE(preview->isVisibleTo(preview->parentWidget()));
        EXPECT_FALSE(preview->pixmap().isNull());
    }
    for (const QRadioButton* radio : {form.RadioButton1, form.RadioButton2, form.RadioButton3,
                                      form.RadioButton4, form.RadioButton5, form.RadioButton6,
                                      form.RadioButton7, form.RadioButton8, form.RadioButton9}) {
        EXPECT_FALSE(radio->isChecked()) << radio->text().toStdString();
    }
    EXPECT_EQ(form.ChosenPictures, (std::array<QString, 2>{}));
    EXPECT_TRUE(form.LogoBitmap.isNull());
}

TEST_F(WindowStartTest, WindowIsFixedTranslucentAndSizedToTheToolbar) {
    TForm1& form = Start();
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Velmora "));
    EXPECT_NEAR(form.windowOpacity(), 210.0 / 255.0, 0.5 / 255.0);
    EXPECT_EQ(form.minimumSize(), form.maximumSize());
    EXPECT_EQ(form.size(), form.minimumSize());
    // Only the toolbar is shown, at the width the content area is given.
    EXPECT_EQ(form.CoolBar1->geometry(), QRect(0, 0, 433, 45));
    EXPECT_EQ(form.size(), QSize(433, 45));
    EXPECT_EQ(form.Panel1->geometry(), QRect(0, 48, 433, 185));
    EXPECT_EQ(form.Panel7->geometry(), QRect(0, 48, 433, 185));
    EXPECT_EQ(form.Bevel5->geometry(), QRect(7, 48, 418, 241));
    EXPECT_EQ(form.Image16->geometry(), QRect(16, 56, 401, 226));
    EXPECT_EQ(form.Bevel3->width(), 409);
    EXPECT_EQ(form.StatusBar1->width(), 433);
    EXPECT_EQ(form.Panel1->font().family(), QStringLiteral("Comic Sans MS"));
    EXPECT_TRUE(form.Panel1->font().bold());
    EXPECT_EQ(form.font().family(), QStringLiteral("MS Sans Serif"));
    EXPECT_EQ(form.font().pixelSize(), 11);
}

TEST_F(WindowStartTest, OpenDialogsAreSetUp) {
    TForm1& form = Start();
    EXPECT_EQ(form.OpenDialog1.Title, QStringLiteral("OpenFirmware"));
    EXPECT_EQ(form.OpenDialog1.Filter, QStringLiteral("Firmware|*.bin"));
    EXPECT_TRUE(form.OpenDialog1.FileName.isEmpty());
}

TEST_F(WindowStartTest, StartUnpacksTheDecoderLibraryShowsTheAboutBoxAndLoadsTheDecoder) {
    TForm1& form = Start();
    EXPECT_EQ(dialogs_.modalWindows, std::vector<QString>{QStringLiteral("aboutDialog")});
    EXPECT_TRUE(dialogs_.errors.empty());
    // The first scratch file is gone; only the library stays.
    EXPECT_EQ(DirectoryEntries(scratch_), std::vector<std::string>{"mpeg2lib.dll"});
    EXPECT_EQ(std::filesystem::file_size(scratch_ / "mpeg2lib.dll"), 89'088u);
    EXPECT_NE(form.Decoder, nullptr);
}

TEST_F(WindowStartTest, RefusedScratchDirectoryIsReportedOnceAndTheWindowOpensWithoutDecoder) {
    std::filesystem::create_directories(scratch_);
    ASSERT_EQ(::chmod(scratch_.c_str(), 0777), 0);  // others may write: not private
    TForm1& form = Start();
    ASSERT_EQ(dialogs_.errors.size(), 1u);
    EXPECT_TRUE(dialogs_.errors[0].contains(QString::fromStdString(scratch_.string())))
        << dialogs_.errors[0].toStdString();
    EXPECT_TRUE(dialogs_.modalWindows.empty()) << "the about box comes after the library";
    EXPECT_EQ(form.Decoder, nullptr);
    EXPECT_TRUE(form.isVisible());
    EXPECT_TRUE(form.ToolButton1->isVisible());
    EXPECT_TRUE(DirectoryEntries(scratch_).empty());
}

}  // namespace
}  // namespace velmora::app::testing
