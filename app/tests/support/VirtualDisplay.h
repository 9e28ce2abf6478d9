// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPoint>
#include <QProcess>
#include <QSize>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

struct xcb_connection_t;

namespace velmora::app::testing {

// What a window manager would put in a window's title bar: the UTF-8 title, and the older
// Latin-1 one that window managers fall back on.
struct ShownWindow {
    std::uint32_t id;
    QString title;        // _NET_WM_NAME
    QString legacyTitle;  // WM_NAME
    QSize size;
    QPoint position;  // on the screen, in its pixels
    // The class part of WM_CLASS, which desktops match against a desktop entry's
    // StartupWMClass.
    QString windowClass;
};

// A virtual X server (Xvfb) of one test, without a window manager, so every window a
// program shows is a top-level window of the screen.
class VirtualDisplay {
  public:
    // A server with one screen of `screen` pixels.
    explicit VirtualDisplay(QSize screen = {1024, 768});
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    // False when the server could not be started; Name() then is empty.
    bool Started() const { return connection_ != nullptr; }
    // The DISPLAY value of the server, e.g. ":3".
    const QString& Name() const { return name_; }

    // The windows shown on the screen now, in stacking order.
    std::vector<ShownWindow> ShownWindows();
    // Asks the window to close, as the close button of a title bar does.
    void AskToClose(std::uint32_t window);

  private:
    std::uint32_t Atom(const char* name);
    QString TextProperty(std::uint32_t window, std::uint32_t property);
    QString WindowClass(std::uint32_t window);

    QProcess server_;
    QString name_;
    xcb_connection_t* connection_ = nullptr;
};

// Waits, handling events, until the display shows a window titled `title`, and returns it;
// nothing when none is shown within WaitUntil's patience.
std::optional<ShownWindow> WaitForWindowTitled(VirtualDisplay& display, const QString& title);

}  // namespace velmora::app::testing
