// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/tests/support/VirtualDisplay.h"

#include <xcb/xcb.h>

#include <QStringList>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "app/tests/support/VelmoraProcess.h"

namespace velmora::app::testing {
namespace {

// Starts an Xvfb server for a test and watches it over an xcb connection of its own, to list the
// windows a program shows and to ask one to close. The constructor starts the server, reads its
// display number and connects; connection_ is set as the last step, so it tells a working display
// from a failed one. ShownWindows returns an empty list without a connection, but AskToClose needs
// Started() to be true. The queries wait for the server's replies, and WaitForWindowTitled repeats
// them until the title appears.
constexpr int kStartPatienceMs = 30'000;

// xcb hands out replies the caller frees with free().
template <typename Reply>
using ReplyPtr = std::unique_ptr<Reply, decltype(&std::free)>;

template <typename Reply>
ReplyPtr<Reply> Own(Reply* reply) {
    // A null reply, which xcb gives on an error, becomes an empty pointer, so callers test the
    // result before using it.
    return ReplyPtr<Reply>(reply, &std::free);
}

}  // namespace

VirtualDisplay::VirtualDisplay(QSize screen) {
    // The server picks a free display number and writes it to its output once it accepts
    // connections.
    server_.setProcessChannelMode(QProcess::SeparateChannels);
    server_.setStandardErrorFile(QProcess::nullDevice());
    // Descriptor 1 is the server's standard output, which is where the loop below reads the
    // number. The default size gives the screen argument 1024x768x24, the last part being the
    // colour depth.
    server_.start(QStringLiteral("Xvfb"),
                  {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-nolisten"),
                   QStringLiteral("tcp"), QStringLiteral("-screen"), QStringLiteral("0"),
                   QStringLiteral("%1x%2x24").arg(screen.width()).arg(screen.height())});
    if (!server_.waitForStarted(kStartPatienceMs)) return;
    // Waits for a whole line, since the number may arrive in pieces and ":1" must not be taken for
    // ":12". A return from here leaves connection_ null, and the destructor still stops the
    // server.
    while (!server_.canReadLine()) {
        if (!server_.waitForReadyRead(kStartPatienceMs)) return;
    }
    const QString number = QString::fromLatin1(server_.readLine()).trimmed();
    if (number.isEmpty()) return;
    name_ = QLatin1Char(':') + number;
    xcb_connection_t* connection = xcb_connect(name_.toLatin1().constData(), nullptr);
    // xcb_connect returns a connection object even when it fails, and that object has to be
    // released too. The name is cleared so that it stays empty whenever Started() is false.
    if (xcb_connection_has_error(connection) != 0) {
        xcb_disconnect(connection);
        name_.clear();
        return;
    }
    connection_ = connection;
}

VirtualDisplay::~VirtualDisplay() {
    if (connection_ != nullptr) xcb_disconnect(connection_);
    if (server_.state() != QProcess::NotRunning) {
        // terminate() lets the server end in an orderly way and remove its lock file and socket.
        // kill() is kept for one that does not end in time.
        server_.terminate();
        if (!server_.waitForFinished(kStartPatienceMs)) {
            server_.kill();
            server_.waitForFinished();
        }
    }
}

std::uint32_t VirtualDisplay::Atom(const char* name) {
    // The 0 asks the server to create the atom if it does not exist yet.
    const auto reply = Own(xcb_intern_atom_reply(
        connection_,
        xcb_intern_atom(connection_, 0, static_cast<std::uint16_t>(std::strlen(name)), name),
        nullptr));
    return reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
}

QString VirtualDisplay::TextProperty(std::uint32_t window, std::uint32_t property) {
    // The length counts units of four bytes, so at most 16384 bytes are read and longer text is
    // cut. The first 0 leaves the property in place after reading.
    const auto reply = Own(xcb_get_property_reply(
        connection_,
        xcb_get_property(connection_, 0, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, 4096),
        nullptr));
    // Text has 8-bit units. A property the window lacks comes back with format 0 and so gives an
    // empty string.
    if (!reply || reply->format != 8) return {};
    const auto* text = static_cast<const char*>(xcb_get_property_value(reply.get()));
    const int length = xcb_get_property_value_length(reply.get());
    return reply->type == XCB_ATOM_STRING ? QString::fromLatin1(text, length)
                                          : QString::fromUtf8(text, length);
}

QString VirtualDisplay::WindowClass(std::uint32_t window) {
    // WM_CLASS holds two strings, each ending in a null byte: the instance name, then the
    // class.
    const QStringList parts = TextProperty(window, XCB_ATOM_WM_CLASS).split(QChar(u'\0'));
    // The bytes "app\0App\0" split into "app", "App" and an empty last part, so index 1 is the
    // class. Without the property there is a single empty part, and the class is empty.
    return parts.size() >= 2 ? parts[1] : QString();
}

std::vector<ShownWindow> VirtualDisplay::ShownWindows() {
    std::vector<ShownWindow> shown;
    if (connection_ == nullptr) return shown;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
    const auto tree =
        Own(xcb_query_tree_reply(connection_, xcb_query_tree(connection_, root), nullptr));
    if (!tree) return shown;
    const xcb_atom_t netWmName = Atom("_NET_WM_NAME");
    const xcb_window_t* children = xcb_query_tree_children(tree.get());
    for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
        const xcb_window_t window = children[i];
        const auto attributes = Own(xcb_get_window_attributes_reply(
            connection_, xcb_get_window_attributes(connection_, window), nullptr));
        // A window may vanish after the tree was read; its reply is then null and it is skipped,
        // as are windows that exist but are not mapped.
        if (!attributes || attributes->map_state != XCB_MAP_STATE_VIEWABLE) continue;
        const auto geometry = Own(
            xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, window), nullptr));
        if (!geometry) continue;
        // X counts x and y from the parent, here the root window, so they are positions on the
        // screen.
        shown.push_back({window, TextProperty(window, netWmName),
                         TextProperty(window, XCB_ATOM_WM_NAME),
                         QSize(geometry->width, geometry->height), QPoint(geometry->x, geometry->y),
                         WindowClass(window)});
    }
    return shown;
}

void VirtualDisplay::AskToClose(std::uint32_t window) {
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = Atom("WM_PROTOCOLS");
    message.data.data32[0] = Atom("WM_DELETE_WINDOW");
    message.data.data32[1] = XCB_CURRENT_TIME;
    // With an empty event mask the server sends the event to the client that created the window,
    // whatever events that client selected.
    xcb_send_event(connection_, 0, window, XCB_EVENT_MASK_NO_EVENT,
                   reinterpret_cast<const char*>(&message));
    // The request has no reply to wait for, so without the flush it could stay in xcb's output
    // buffer.
    xcb_flush(connection_);
}

std::optional<ShownWindow> WaitForWindowTitled(VirtualDisplay& display, const QString& title) {
    std::optional<ShownWindow> found;
    WaitUntil([&] {
        for (const ShownWindow& window : display.ShownWindows()) {
            // If several windows carry the title, the last in stacking order, the topmost, is
            // kept.
            if (window.title == title) found = window;
        }
        return found.has_value();
    });
    return found;
}

}  // namespace velmora::app::testing
