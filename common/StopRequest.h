// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "common/Error.h"

namespace velmora {

// Raised by long work that was asked to stop before it wrote anything: the program is ending
// (a signal), so nobody is told.
class WorkStopped : public Error {
  public:
    using Error::Error;
};

// What long work looks at between its steps: once a stop is requested it ends at the next
// step with WorkStopped. Requested() may be asked from any thread.
class StopRequest {
  public:
    virtual ~StopRequest() = default;
    virtual bool Requested() const noexcept = 0;

    void EndIfRequested() const {
        if (Requested()) throw WorkStopped("The work was stopped; the firmware file is unchanged");
    }
};

// For work that is never stopped half-way: velmora-cli ends on a signal at once.
class NeverStop final : public StopRequest {
  public:
    bool Requested() const noexcept override { return false; }
};

}  // namespace velmora
