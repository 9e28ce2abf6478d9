// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>

#include "app/dialogs/Unit2.h"

namespace velmora::app::testing {
namespace {

TEST(AboutBoxTest, NamesTheProgramAndTheFiveFirmwareFamilies) {
    TForm2 box(nullptr);
    EXPECT_TRUE(box.windowTitle().isEmpty());
    EXPECT_EQ(box.size(), QSize(222, 164));
    EXPECT_EQ(box.minimumSize(), box.maximumSize());
    EXPECT_NEAR(box.windowOpacity(), 230.0 / 255.0, 0.5 / 255.0);

    struct Expected {
        QLabel* TForm2::*label;
        QPoint at;
        const char* text;
        int pixelSize;
    };
    const Expected expected[] = {
        {&TForm2::Label1, {8, 0}, "Velmora", 16},
        {&TForm2::Label4, {32, 24}, "Firmware ALPHA_ ali29B", 11},
        {&TForm2::Label5, {40, 40}, "Firmware BETA_ ali29C", 11},
        {&TForm2::Label6, {48, 56}, "Firmware GAMMA_ ali29B_dvr", 11},
        {&TForm2::Label7, {40, 72}, "Firmware DELTA_ ali29C", 11},
        {&TForm2::Label8, {32, 88}, "Firmware EPSILON_ ali29C New", 11},
    };
    for (const Expected& entry : expected) {
        const QLabel* label = box.*entry.label;
        SCOPED_TRACE(entry.text);
        EXPECT_EQ(label->text(), QString::fromLatin1(entry.text));
        EXPECT_EQ(label->pos(), entry.at);
        EXPECT_EQ(label->font().pixelSize(), entry.pixelSize);
        EXPECT_TRUE(label->font().underline());
        // Every label fits in the box.
        EXPECT_LE(label->geometry().right(), box.width());
    }
    EXPECT_FALSE(box.Label3->text().isEmpty());
    EXPECT_EQ(box.Label3->pos(), QPoint(58, 104));
}

// The version of the build, beside the program's name, in the box and clear of every other
// label.
TEST(AboutBoxTest, ShowsTheVersionBesideTheName) {
    TForm2 box(nullptr);
    EXPECT_EQ(box.Label2->text(), QStringLiteral("Version " VELMORA_VERSION));
    const QRect version = box.Label2->geometry();
    EXPECT_TRUE(box.rect().contains(version));
    EXPECT_GT(version.left(), box.Label1->geometry().right());
    EXPECT_LT(version.top(), box.Label1->geometry().bottom());
    for (const QLabel* other : box.findChildren<QLabel*>()) {
        if (other == box.Label2) continue;
        SCOPED_TRACE(other->text().toStdString());
        EXPECT_FALSE(version.intersects(other->geometry()));
    }
}

TEST(AboutBoxTest, OkClosesTheBoxWithTheOkResult) {
    TForm2 box(nullptr);
    EXPECT_EQ(box.BitBtn1->text(), QStringLiteral("OK"));
    EXPECT_EQ(box.BitBtn1->geometry(), QRect(68, 132, 83, 25));
    box.open();
    ASSERT_TRUE(box.isVisible());
    box.BitBtn1->click();
    EXPECT_FALSE(box.isVisible());
    EXPECT_EQ(box.result(), QDialog::Accepted);
}

}  // namespace
}  // namespace velmora::app::testing
