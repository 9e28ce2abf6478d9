// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <array>
#include <functional>
#include <memory>
#include <optional>

#include "app/dialogs/Dialogs.h"
#include "app/window/SaveTarget.h"
#include "app/window/WindowParts.h"
#include "decoder/LogoTargets.h"

class QAction;

namespace velmora::decoder {
class Mpeg2Decoder;
struct LogoViewState;
}  // namespace velmora::decoder

namespace velmora::app {

class LogoPanel;
struct FileChange;
enum class ChangeStep;
enum class View;

// The logo view and its commands: Logo shows the boot logo and the radio logo in turn (or
// the radio background), jpg chooses the picture for the logo shown, save writes it into the
// logo, "Sharpest logo that fits" chooses the encoding. A picture dropped on the window while
// jpg is offered is chosen as jpg chooses it.
class LogoFeature : public QObject {
    Q_OBJECT

  public:
    LogoFeature(const WindowParts& parts, QObject* parent);
    ~LogoFeature() override;
    LogoFeature(const LogoFeature&) = delete;
    LogoFeature& operator=(const LogoFeature&) = delete;

    LogoPanel* view() const { return view_; }
    const QList<QAction*>& actions() const { return actions_; }

    // The decoder library loaded at start-up; without it the view says no logo can be shown.
    void setDecoder(std::unique_ptr<decoder::Mpeg2Decoder> decoder);
    void releaseDecoder();
    bool hasDecoder() const { return decoder_ != nullptr; }
    // The decoder library loaded at start-up; velmora::Error when it could not be loaded.
    decoder::Mpeg2Decoder& requireDecoder();
    // Whether the sharpest still can be encoded; asked once, when the logo view first shows.
    void setStillEncoderCheck(std::function<bool()> available);

    // What the jpg and save actions are offered for, by the view or by a test.
    void offerPicture(int slot);
    void offerSave(SaveTarget target);
    int offeredPictureSlot() const { return offeredPictureSlot_; }
    SaveTarget offeredSave() const { return offeredSave_; }

    // The picture chosen for the slot; empty until one is chosen, and again once it is
    // written or the next file is opened.
    const QString& chosenPicture(int slot) const { return chosenPictures_.at(slot - 1); }
    const OpenDialogState& pictureDialog(int slot) const { return pictureDialogs_.at(slot - 1); }
    // The logo the Logo command shows next: the boot logo, then the radio logo, in turn.
    decoder::Logo nextLogo() const { return nextLogo_; }
    void setNextLogo(decoder::Logo logo) { nextLogo_ = logo; }

    // Whether a dropped picture is taken: the logo view shows and offers jpg.
    bool takesDroppedPictures() const;
    // The picture becomes the offered slot's choice and shows in place of the logo as the
    // encoder will see it.
    void choosePictureFile(const QString& fileName);
    // One logo cut from the firmware file, decoded and painted.
    void showLogo(decoder::Logo logo);
    // The view that ends on `asked`, as LogoViewStateOf tells it.
    void showLogoView(decoder::Logo asked);

  private:
    void showNextLogo();
    void choosePicture();
    void save();
    // The slot's picture encoded and written into the logo's chunk.
    void insertLogo(decoder::Logo logo);
    // Asks the still encoder check once and disables the sharpest logo without it.
    void offerSharpestLogo();
    void createSharpestLogoAction();
    void startOver();
    // Hides what the logo view shows and offers: its pictures, the jpg and save actions.
    void withdraw();
    void viewSwitched(View view);
    void fileChanged(const FileChange& what, ChangeStep step);

    WindowParts parts_;
    LogoPanel* view_;
    QList<QAction*> actions_;
    QAction* choosePictureAction_;
    QAction* saveAction_;
    // Checkable, remembered in the settings: the logo save encodes the sharpest still that
    // fits instead of the classic encoder's (the logo view's context menu and the save
    // button's menu). Disabled, saying which package it needs, without libavcodec.
    QAction* sharpestLogoAction_;
    std::function<bool()> stillEncoderAvailable_;
    std::optional<bool> stillEncoderFound_;
    std::unique_ptr<decoder::Mpeg2Decoder> decoder_;
    int offeredPictureSlot_ = 1;
    SaveTarget offeredSave_ = SaveTarget::BootLogo;
    decoder::Logo nextLogo_ = decoder::Logo::Boot;
    std::array<QString, 2> chosenPictures_;
    // The file dialogs of picture slots 1 and 2: each remembers where its picture was chosen.
    std::array<OpenDialogState, 2> pictureDialogs_;
};

}  // namespace velmora::app
