// SPDX-License-Identifier: GPL-3.0-or-later
// The logo view: cutting a logo out of the firmware file, decoding it and painting its
// picture, and stepping between the boot logo and the radio logo.
#include "app/logo/LogoFeature.h"

#include <QAction>
#include <QMenu>

#include "app/dialogs/RememberedSettings.h"
#include "app/document/FirmwareDocument.h"
#include "app/logo/LogoPanel.h"
#include "app/window/CommandActions.h"
#include "app/window/QtText.h"
#include "app/window/ViewStack.h"
#include "app/window/WindowStatusBar.h"
#include "common/Error.h"
#include "decoder/LogoDecode.h"
#include "decoder/LogoVersionLine.h"
#include "decoder/LogoViewState.h"
#include "decoder/Mpeg2Decoder.h"
#include "logo/AvCodecAvailability.h"

namespace velmora::app {

using decoder::Logo;

LogoFeature::LogoFeature(const WindowParts& parts, QObject* parent)
    : QObject(parent),
      parts_(parts),
      view_(new LogoPanel(&parts.window)),
      actions_(MakeActions(Feature::Logo, this)),
      choosePictureAction_(ActionOf(actions_, "choosePicture")),
      saveAction_(ActionOf(actions_, "save")),
      stillEncoderAvailable_(logo::AvCodecAvailable) {
    setObjectName(QStringLiteral("logoFeature"));
    connect(ActionOf(actions_, "logo"), &QAction::triggered, this,
            CommandOf(parts_, this, &LogoFeature::showNextLogo));
    connect(choosePictureAction_, &QAction::triggered, this,
            CommandOf(parts_, this, &LogoFeature::choosePicture));
    connect(saveAction_, &QAction::triggered, this, CommandOf(parts_, this, &LogoFeature::save));
    saveAction_->setWhatsThis(
        QStringLiteral("Writes the change into the firmware file. Ctrl+Z takes it back."));
    createSharpestLogoAction();
    view_->hide();
    // The logo's picture may be a JPEG or a PNG.
    const OpenDialogState pictureDialog{
        QStringLiteral("openFile(jpg)"), QStringLiteral("Pictures|*.jpg;*.jpeg;*.png"), {}};
    pictureDialogs_ = {pictureDialog, pictureDialog};

    connect(&parts_.document, &FirmwareDocument::opened, this, &LogoFeature::startOver);
    connect(&parts_.document, &FirmwareDocument::closed, this, &LogoFeature::startOver);
    connect(&parts_.document, &FirmwareDocument::changed, this, &LogoFeature::fileChanged);
    connect(&parts_.views, &ViewStack::switched, this, &LogoFeature::viewSwitched);
}

LogoFeature::~LogoFeature() = default;

void LogoFeature::createSharpestLogoAction() {
    sharpestLogoAction_ = new QAction(QStringLiteral("Sharpest logo that fits"), this);
    sharpestLogoAction_->setObjectName(QStringLiteral("sharpestLogo"));
    sharpestLogoAction_->setCheckable(true);
    sharpestLogoAction_->setChecked(RememberedSharpestLogo());
    connect(sharpestLogoAction_, &QAction::toggled, this,
            [](bool on) { RememberSharpestLogo(on); });
    view_->addAction(sharpestLogoAction_);
    view_->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* saveMenu = new QMenu(view_);
    saveMenu->setObjectName(QStringLiteral("saveMenu"));
    saveMenu->setToolTipsVisible(true);
    saveMenu->addAction(sharpestLogoAction_);
    // A click saves, as before; holding the button opens its menu.
    saveAction_->setMenu(saveMenu);
}

void LogoFeature::setDecoder(std::unique_ptr<decoder::Mpeg2Decoder> decoder) {
    decoder_ = std::move(decoder);
}

void LogoFeature::releaseDecoder() {
    decoder_.reset();
}

void LogoFeature::setStillEncoderCheck(std::function<bool()> available) {
    stillEncoderAvailable_ = std::move(available);
}

void LogoFeature::offerSharpestLogo() {
    if (stillEncoderFound_) return;
    stillEncoderFound_ = stillEncoderAvailable_();
    if (*stillEncoderFound_) return;
    sharpestLogoAction_->setEnabled(false);
    sharpestLogoAction_->setToolTip(
        QStringLiteral("Needs %1, which is not installed: the classic encoder writes the logo")
            .arg(ToQString(logo::AvCodecPackage())));
}

void LogoFeature::offerPicture(int slot) {
    const PictureOffer& offer = PictureOfferOf(slot);
    offeredPictureSlot_ = slot;
    Describe(*choosePictureAction_, offer.iconIndex, offer.description);
    choosePictureAction_->setVisible(true);
}

void LogoFeature::offerSave(SaveTarget target) {
    const SaveOffer& offer = SaveOfferOf(target);
    offeredSave_ = target;
    Describe(*saveAction_, offer.iconIndex, offer.description);
    saveAction_->setVisible(true);
}

void LogoFeature::save() {
    switch (offeredSave_) {
        case SaveTarget::RadioLogo:
            return insertLogo(Logo::Radio);
        case SaveTarget::RadioBackground:
            return insertLogo(Logo::RadioBackground);
        default:
            return insertLogo(Logo::Boot);
    }
}

void LogoFeature::startOver() {
    // The next file starts without chosen pictures, and its logo view with the boot logo.
    chosenPictures_ = {};
    nextLogo_ = Logo::Boot;
    withdraw();
    view_->hide();
    if (parts_.views.shown() == View::Logo) parts_.views.show(View::None);
}

void LogoFeature::withdraw() {
    // The jpg and save actions are the logo view's; its pictures go with it.
    view_->hidePictures();
    choosePictureAction_->setVisible(false);
    saveAction_->setVisible(false);
}

void LogoFeature::viewSwitched(View view) {
    if (view == View::Logo) return;
    // The GUI swap starts the logo view over with the boot logo.
    if (view == View::BrandPanels) nextLogo_ = Logo::Boot;
    withdraw();
}

void LogoFeature::fileChanged(const FileChange& what, ChangeStep step) {
    // A logo change undone or redone shows the view that ends on its logo.
    if (what.part == ChangedPart::Logo && step != ChangeStep::Made) showLogoView(what.logo);
}

bool LogoFeature::takesDroppedPictures() const {
    return view_->isVisible() && choosePictureAction_->isVisible();
}

void LogoFeature::showNextLogo() {
    showLogoView(nextLogo_);
}

void LogoFeature::showLogoView(Logo asked) {
    offerSharpestLogo();
    parts_.status.showState(QStringLiteral("Progress"));
    const firmware::Image& image = parts_.document.image();
    const decoder::LogoViewState state = decoder::LogoViewStateOf(image, asked);
    if (!state.shown) {
        parts_.views.show(View::Logo);
        return;
    }
    view_->hideLogoBox();
    if (state.withStatusBar) {
        parts_.views.showWithStatusBar(View::Logo);
    } else {
        parts_.views.show(View::Logo);
    }
    for (std::size_t i = 0; i < state.markedLogos.size(); ++i) {
        parts_.dialogs.ShowMessage(&parts_.window, QStringLiteral("Error decoding video mpeg2"));
    }
    if (state.offered) {
        const Logo offered = *state.offered;
        offerSave(offered == Logo::Boot    ? SaveTarget::BootLogo
                  : offered == Logo::Radio ? SaveTarget::RadioLogo
                                           : SaveTarget::RadioBackground);
        offerPicture(offered == Logo::Boot ? 1 : 2);
        parts_.status.showChunkLine(
            BytesAsText(decoder::LogoVersionLine(image, decoder::LogoTargetOf(offered))));
    }
    if (state.logoBoxShown) view_->showLogoBox();
    view_->setVisible(state.frameShown);
    if (state.painted) showLogo(*state.painted);
    // Only a logo that was shown moves the view on.
    if (state.next) nextLogo_ = *state.next;
}

void LogoFeature::showLogo(Logo logo) {
    const decoder::LogoTarget& target = decoder::LogoTargetOf(logo);
    if (decoder::CarriesLogoMarker(parts_.document.image().ImageBuffer, target.markerAt())) {
        return;
    }
    // The box shows, also when the logo then fails to decode.
    view_->showLogoBox();
    // Cut from the file on disk, whatever the chunk's header says, and decoded as
    // velmora-cli's logo export decodes it.
    const decoder::DecodedFrame frame =
        decoder::DecodeLogo(requireDecoder(), parts_.document.logoOnDisk(logo));
    view_->paintLogo(frame);
    if (frame.cutNote) parts_.dialogs.ShowMessage(&parts_.window, ToQString(*frame.cutNote));
}

decoder::Mpeg2Decoder& LogoFeature::requireDecoder() {
    if (!decoder_) {
        throw Error(
            "No logo can be shown: the decoder library could not be loaded when Velmora "
            "started");
    }
    return *decoder_;
}

}  // namespace velmora::app
