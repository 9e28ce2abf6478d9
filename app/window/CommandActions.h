// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QKeyCombination>
#include <QList>
#include <array>
#include <string_view>

#include "app/window/SaveTarget.h"
#include "common/TableLookup.h"

class QAction;
class QObject;

namespace velmora::app {

class FirmwareDocument;

// The command group that owns an action: its feature makes it and runs it.
enum class Feature { OpenAndIdentify, Logo, BrandGui, Chunks, History, Originals };

// When an action can be used. A file that is no firmware image leaves the commands that read
// one disabled; with no file open they wait, enabled, for one.
enum class EnabledWhen { Always, NotOnOtherFiles };

// Where an action shows: on the toolbar, with a key in the whole window, or in its view's
// context menu (the chunk table's, the brand panels') with a key while the view has the
// keyboard.
enum class ActionPlace { Toolbar, KeyOnly, ItsView };

// One command of the window, a QAction: its object name (how tests and tools find it), its
// caption, what it does in words (its accessible name, and its tooltip with the key), its
// toolbar icon, its key, where it shows and when it can be used.
struct CommandAction {
    const char* objectName;
    Feature feature;
    std::string_view caption;
    std::string_view description;
    int iconIndex;  // of the toolbar's icon list; kNoIcon off the toolbar
    bool shownAtStart;
    QKeyCombination shortcut;
    ActionPlace place;
    EnabledWhen enabledWhen;
};

inline constexpr int kNoIcon = -1;

// Left to right on the toolbar, then the keys and the chunk table's commands. The jpg and
// save actions are offered by the views that need them, which give them the icon and words
// of what they act on (kPictureOffers, kSaveOffers).
// clang-format off
inline constexpr std::array<CommandAction, 20> kCommandActions{{
    {"open", Feature::OpenAndIdentify, "Open", "Open a firmware file", 0, true,
     Qt::CTRL | Qt::Key_O, ActionPlace::Toolbar, EnabledWhen::Always},
    {"identify", Feature::OpenAndIdentify, "Sw", "Identify the firmware", 3, true,
     Qt::CTRL | Qt::Key_I, ActionPlace::Toolbar, EnabledWhen::NotOnOtherFiles},
    {"logo", Feature::Logo, "Logo", "Show the logos", 6, true,
     Qt::CTRL | Qt::Key_L, ActionPlace::Toolbar, EnabledWhen::NotOnOtherFiles},
    {"gui", Feature::BrandGui, "Gui", "Choose the GUI brand", 15, true,
     Qt::CTRL | Qt::Key_G, ActionPlace::Toolbar, EnabledWhen::NotOnOtherFiles},
    {"chunks", Feature::Chunks, "Chunks", "Show the chunk table", 16, true,
     Qt::CTRL | Qt::Key_K, ActionPlace::Toolbar, EnabledWhen::Always},
    {"choosePicture", Feature::Logo, "jpg", "Choose the picture for the boot logo", 8, false,
     Qt::CTRL | Qt::Key_J, ActionPlace::Toolbar, EnabledWhen::Always},
    {"save", Feature::Logo, "save", "Write the picture into the boot logo", 10, false,
     Qt::CTRL | Qt::Key_S, ActionPlace::Toolbar, EnabledWhen::Always},
    {"saveGui", Feature::BrandGui, "save", "Write the chosen brand's GUI", 13, false,
     Qt::CTRL | Qt::Key_S, ActionPlace::Toolbar, EnabledWhen::Always},
    {"saveCopy", Feature::OpenAndIdentify, "Save a Copy As\u2026",
     "Write the open file to a new name and go on with the copy", kNoIcon, true,
     Qt::CTRL | Qt::SHIFT | Qt::Key_S, ActionPlace::KeyOnly, EnabledWhen::Always},
    {"checkBeforeFlashing", Feature::Originals, "Check Before Flashing\u2026",
     "Tell whether the open file is ready to flash", kNoIcon, true,
     Qt::CTRL | Qt::SHIFT | Qt::Key_C, ActionPlace::KeyOnly, EnabledWhen::NotOnOtherFiles},
    {"revertToOriginal", Feature::Originals, "Revert to Original\u2026",
     "Write the open file's original back, as it was kept before Velmora first changed it",
     kNoIcon, true, Qt::CTRL | Qt::ALT | Qt::Key_Z, ActionPlace::KeyOnly, EnabledWhen::Always},
    {"importGui", Feature::BrandGui, "Import GUI from a dump\u2026",
     "Take the GUI of a receiver's dump into your GUI library", kNoIcon, true,
     Qt::CTRL | Qt::SHIFT | Qt::Key_G, ActionPlace::KeyOnly, EnabledWhen::Always},
    {"undo", Feature::History, "Undo", "Undo the last change", kNoIcon, true,
     Qt::CTRL | Qt::Key_Z, ActionPlace::KeyOnly, EnabledWhen::Always},
    {"redo", Feature::History, "Redo", "Redo the change undone last", kNoIcon, true,
     Qt::CTRL | Qt::SHIFT | Qt::Key_Z, ActionPlace::KeyOnly, EnabledWhen::Always},
    // Extract and replace act on the selected row's chunk.
    {"extractChunk", Feature::Chunks, "Extract chunk\u2026", "", kNoIcon, true,
     Qt::CTRL | Qt::Key_E, ActionPlace::ItsView, EnabledWhen::Always},
    {"extractPayload", Feature::Chunks, "Extract payload\u2026", "", kNoIcon, true,
     Qt::CTRL | Qt::SHIFT | Qt::Key_E, ActionPlace::ItsView, EnabledWhen::Always},
    {"replacePayload", Feature::Chunks, "Replace payload\u2026", "", kNoIcon, true,
     Qt::CTRL | Qt::Key_R, ActionPlace::ItsView, EnabledWhen::Always},
    {"repairCrcs", Feature::Chunks, "Repair CRCs", "", kNoIcon, true,
     Qt::CTRL | Qt::SHIFT | Qt::Key_R, ActionPlace::ItsView, EnabledWhen::Always},
    {"compare", Feature::Chunks, "Compare with\u2026", "", kNoIcon, true,
     Qt::CTRL | Qt::Key_D, ActionPlace::ItsView, EnabledWhen::Always},
    {"endComparison", Feature::Chunks, "End the comparison", "", kNoIcon, false,
     QKeyCombination(Qt::Key_Escape), ActionPlace::ItsView, EnabledWhen::Always},
}};
// clang-format on

constexpr const CommandAction& CommandActionNamed(std::string_view name) {
    return RowWhere(kCommandActions,
                    [=](const CommandAction& row) { return row.objectName == name; });
}

// The feature's actions, made from its rows of the table, children of `owner`: named, with
// their caption, key, tooltip and visibility at start. The toolbar's are described when the
// window puts them on its toolbar.
QList<QAction*> MakeActions(Feature feature, QObject* owner);

// Each action's enabled state follows its row's rule as files are opened.
void EnableByTheOpenFile(const QList<QAction*>& actions, const FirmwareDocument& document);

// The action of the list named `name` (a row of the table).
QAction* ActionOf(const QList<QAction*>& actions, std::string_view name);

// The action's icon and words: its tooltip, and what its toolbar button tells a screen reader
// (the action's data, which the toolbar takes as the button's accessible name).
void Describe(QAction& action, int iconIndex, std::string_view description);

// The tooltip of an action: what it does and its key; a save can be taken back.
QString ToolTipOf(std::string_view description, const QAction& action);

// What the jpg action chooses a picture for: picture slot 1 holds the boot logo's, slot 2
// the radio logo's and the radio background's.
struct PictureOffer {
    int slot;
    int iconIndex;
    std::string_view description;
};

inline constexpr std::array<PictureOffer, 2> kPictureOffers{{
    {1, 8, "Choose the picture for the boot logo"},
    {2, 9, "Choose the picture for the radio logo or background"},
}};

constexpr const PictureOffer& PictureOfferOf(int slot) {
    return RowWhere(kPictureOffers, [=](const PictureOffer& row) { return row.slot == slot; });
}

// What a save action writes, and what the history calls the change it makes (for a GUI,
// after the brand's name).
struct SaveOffer {
    SaveTarget target;
    int iconIndex;
    std::string_view description;
    std::string_view changeName;
};

inline constexpr std::array<SaveOffer, 5> kSaveOffers{{
    {SaveTarget::BootLogo, 10, "Write the picture into the boot logo", "boot logo replaced"},
    {SaveTarget::RadioLogo, 11, "Write the picture into the radio logo", "radio logo replaced"},
    {SaveTarget::RadioBackground, 12, "Write the picture into the radio background",
     "radio background replaced"},
    {SaveTarget::GuiF0000, 13, "Write the chosen brand's GUI", "GUI installed"},
    {SaveTarget::GuiA0000, 14, "Write the chosen brand's GUI", "GUI installed"},
}};

constexpr const SaveOffer& SaveOfferOf(SaveTarget target) {
    return RowWhere(kSaveOffers, [=](const SaveOffer& row) { return row.target == target; });
}

}  // namespace velmora::app
