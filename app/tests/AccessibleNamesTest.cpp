// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader and a tooltip say of the window's controls.
#include <gtest/gtest.h>

#include <QAction>
#include <QKeySequence>
#include <QLabel>
#include <QToolBar>
#include <QToolButton>
#include <set>

#include "app/tests/support/WindowControls.h"
#include "app/tests/support/WindowFixture.h"
#include "app/window/CommandActions.h"
#include "app/window/QtText.h"
#include "brandgui/GuiKinds.h"

namespace velmora::app::testing {
namespace {

class AccessibleNamesTest : public WindowTest {
  protected:
    void SetUp() override { Start(); }
};

// Every toolbar button is named for what it does, and its tooltip names the key of the
// action it runs, so the two cannot drift apart; so are the jpg and save buttons for each
// thing they are offered for.
TEST_F(AccessibleNamesTest, EachToolbarButtonIsNamedAndItsTooltipNamesItsShortcut) {
    MainWindow& window = Window();
    const auto check = [](const QToolButton& button) {
        SCOPED_TRACE(button.text().toStdString() + ": " + button.accessibleName().toStdString());
        EXPECT_FALSE(button.accessibleName().isEmpty());
        // The caption alone ("Sw", "jpg") does not say what the button does.
        EXPECT_NE(button.accessibleName(), button.text());
        EXPECT_TRUE(button.toolTip().startsWith(button.accessibleName()));
        const QKeySequence keys = button.defaultAction()->shortcut();
        ASSERT_FALSE(keys.isEmpty());
        EXPECT_TRUE(button.toolTip().contains(
            QStringLiteral("(%1)").arg(keys.toString(QKeySequence::NativeText))))
            << button.toolTip().toStdString();
    };
    QList<const QToolButton*> buttons;
    for (QAction* action : Find<QToolBar>(window, QStringLiteral("toolbar"))->actions()) {
        if (auto* button = qobject_cast<QToolButton*>(
                Find<QToolBar>(window, QStringLiteral("toolbar"))->widgetForAction(action))) {
            buttons.append(button);
        }
    }
    ASSERT_EQ(buttons.size(), 8);  // the logo view's save and the brand panels' save
    for (const QToolButton* button : buttons) check(*button);
    for (const PictureOffer& offer : kPictureOffers) {
        LogoCommands(window).offerPicture(offer.slot);
        for (const QToolButton* button : buttons) check(*button);
    }
    for (const SaveOffer& offer : kSaveOffers) {
        OfferSave(offer.target);
        for (const QToolButton* button : buttons) check(*button);
    }
}

// A brand's previews say whose GUI they show, and the pictures of the logo view what they
// are; no two of one panel share a name.
TEST_F(AccessibleNamesTest, PreviewsAndTheLogoViewAreNamed) {
    std::set<QString> names;
    for (const BrandButton& row : kBrandButtons) {
        const QString brand = ToQString(brandgui::NameOf(row.brand));
        SCOPED_TRACE(brand.toStdString());
        const QString name = BrandPreview(Window(), row.layout, row.brand)->accessibleName();
        EXPECT_TRUE(name.contains(brand)) << name.toStdString();
        names.insert(QString::number(static_cast<int>(row.layout)) + name);
    }
    EXPECT_EQ(names.size(), kBrandButtons.size());

    std::set<QString> logoView;
    for (const QLabel* picture :
         {PicturePreview(Window(), 2), PicturePreview(Window(), 1), LogoPicture(Window())}) {
        EXPECT_FALSE(picture->accessibleName().isEmpty());
        logoView.insert(picture->accessibleName());
    }
    EXPECT_EQ(logoView.size(), 3u);
}

}  // namespace
}  // namespace velmora::app::testing
