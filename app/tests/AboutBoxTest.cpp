// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>

#include "app/dialogs/AboutDialog.h"

namespace velmora::app::testing {
namespace {

// Builds the about box without a parent and holds its labels, version text and OK button to exact
// texts and pixel positions. Each test makes its own box, and only the last one opens it, because
// texts, fonts and geometry can be read from a box that was never shown.
TEST(AboutBoxTest, NamesTheProgramAndTheFiveFirmwareFamilies) {
    AboutDialog box(nullptr);
    EXPECT_TRUE(box.windowTitle().isEmpty());
    EXPECT_EQ(box.size(), QSize(222, 164));
    // Equal minimum and maximum sizes keep the user from resizing the box.
    EXPECT_EQ(box.minimumSize(), box.maximumSize());
    // The tolerance is half of one 255th, so an opacity held in whole 255ths passes at 230 and
    // fails at 229 or 231.
    EXPECT_NEAR(box.windowOpacity(), 230.0 / 255.0, 0.5 / 255.0);

    // The label is a pointer to member, so a row names which label of the box to read next to what
    // it must hold.
    struct Expected {
        QLabel* AboutDialog::*label;
        QPoint at;
        const char* text;
        int pixelSize;
    };
    const Expected expected[] = {
        {&AboutDialog::nameLabel, {8, 0}, "Velmora", 16},
        {&AboutDialog::alphaLabel, {32, 24}, "Firmware ALPHA_ ali29B", 11},
        {&AboutDialog::betaLabel, {40, 40}, "Firmware BETA_ ali29C", 11},
        {&AboutDialog::gammaLabel, {48, 56}, "Firmware GAMMA_ ali29B_dvr", 11},
        {&AboutDialog::deltaLabel, {40, 72}, "Firmware DELTA_ ali29C", 11},
        {&AboutDialog::epsilonLabel, {32, 88}, "Firmware EPSILON_ ali29C New", 11},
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
    EXPECT_FALSE(box.madeWithLabel->text().isEmpty());
    EXPECT_EQ(box.madeWithLabel->pos(), QPoint(58, 104));
}

// The version of the build, beside the program's name, in the box and clear of every other
// label.
TEST(AboutBoxTest, ShowsTheVersionBesideTheName) {
    AboutDialog box(nullptr);
    EXPECT_EQ(box.versionLabel->text(), QStringLiteral("Version " VELMORA_VERSION));
    const QRect version = box.versionLabel->geometry();
    EXPECT_TRUE(box.rect().contains(version));
    EXPECT_GT(version.left(), box.nameLabel->geometry().right());
    // Starting above the name's bottom edge keeps the version beside the name and not on a line
    // below it.
    EXPECT_LT(version.top(), box.nameLabel->geometry().bottom());
    // The search takes in every label under the box, so one added later is checked for overlap
    // too.
    for (const QLabel* other : box.findChildren<QLabel*>()) {
        if (other == box.versionLabel) continue;
        SCOPED_TRACE(other->text().toStdString());
        EXPECT_FALSE(version.intersects(other->geometry()));
    }
}

TEST(AboutBoxTest, OkClosesTheBoxWithTheOkResult) {
    AboutDialog box(nullptr);
    EXPECT_EQ(box.okButton->text(), QStringLiteral("OK"));
    EXPECT_EQ(box.okButton->geometry(), QRect(68, 132, 83, 25));
    // open() returns at once, while exec() would block here and the click below would never come.
    box.open();
    ASSERT_TRUE(box.isVisible());
    box.okButton->click();
    EXPECT_FALSE(box.isVisible());
    EXPECT_EQ(box.result(), QDialog::Accepted);
}

}  // namespace
}  // namespace velmora::app::testing
