// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QObject>
#include <functional>
#include <optional>

#include "app/dialogs/Dialogs.h"
#include "app/window/WindowParts.h"

class QAction;

namespace velmora::decoder {
class Mpeg2Decoder;
}
namespace velmora::firmware {
struct Image;
}

namespace velmora::app {

// What keeps a modder one step from a bricked receiver: Check Before Flashing tells, one line
// per check, whether the open file is ready to be flashed into the receiver its original
// dump came from; Revert to Original writes that original back, as the store of originals
// kept it before Velmora first changed the file (offered while the store knows the file's
// content).
class OriginalsFeature : public QObject {
    Q_OBJECT

  public:
    // `decoder` gives the decoder library loaded at start-up (the logo view's), or raises
    // velmora::Error without one.
    OriginalsFeature(const WindowParts& parts, std::function<decoder::Mpeg2Decoder&()> decoder,
                     QObject* parent);

    const QList<QAction*>& actions() const { return actions_; }

  private:
    void checkBeforeFlashing();
    void revertToOriginal();
    // The dump the open file (`now`, as read) was made from: the kept original of its
    // content, else the one the user chooses in its dialog.
    std::optional<firmware::Image> originalDump(const firmware::Image& now);
    // Revert is offered while the store knows the open file's content.
    void offerRevert();

    WindowParts parts_;
    std::function<decoder::Mpeg2Decoder&()> decoder_;
    QList<QAction*> actions_;
    QAction* revertAction_;
    OpenDialogState originalDialog_;
};

}  // namespace velmora::app
