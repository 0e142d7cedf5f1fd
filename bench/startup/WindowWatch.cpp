/*
 * Turns an X server's event stream into a map time and a first paint time for one window. The
 * constructor subscribes to the root window; from then on ReadEvents drains the queue and passes
 * events one by one to Handle, which moves a window from TopLevels_ to Target_ and fills in the
 * times. Those fields hold until ExpectNewWindow clears them. An event that waits unread gets a
 * late time, so ReadEvents has to be called promptly.
 */
#include "bench/startup/WindowWatch.h"

#include <xcb/damage.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <stdexcept>

namespace bench {

namespace {

// xcb hands out replies allocated with malloc, so they go back through free, not delete.
struct TFree {
    void operator()(void* reply) const { std::free(reply); }
};
template <typename Reply>
using TReply = std::unique_ptr<Reply, TFree>;

}  // namespace

TWindowWatch::TWindowWatch(const std::string& display) {
    Connection_ = xcb_connect(display.c_str(), nullptr);
    if (xcb_connection_has_error(Connection_) != 0) {
        // xcb_connect returns a connection object even on failure, and it still has to be
        // released.
        xcb_disconnect(Connection_);
        throw std::runtime_error("cannot connect to X display " + display);
    }
    Root_ = xcb_setup_roots_iterator(xcb_get_setup(Connection_)).data->root;

    // This reply belongs to xcb's own cache and must not be freed, hence no TReply.
    const xcb_query_extension_reply_t* damage = xcb_get_extension_data(Connection_, &xcb_damage_id);
    if (damage == nullptr || damage->present == 0) {
        throw std::runtime_error("the X server has no DAMAGE extension");
    }
    // The server assigns extension event numbers at run time, so the type is computed from the
    // reported base.
    DamageNotify_ = static_cast<std::uint8_t>(damage->first_event + XCB_DAMAGE_NOTIFY);
    // A client must agree on the version before the extension serves it.
    TReply<xcb_damage_query_version_reply_t> version(xcb_damage_query_version_reply(
        Connection_,
        xcb_damage_query_version(Connection_, XCB_DAMAGE_MAJOR_VERSION, XCB_DAMAGE_MINOR_VERSION),
        nullptr));
    if (!version) {
        throw std::runtime_error("the DAMAGE extension did not answer");
    }

    WmProtocols_ = Atom("WM_PROTOCOLS");
    WmDeleteWindow_ = Atom("WM_DELETE_WINDOW");

    // Creation, mapping and resizing of every top-level window.
    const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(Connection_, Root_, XCB_CW_EVENT_MASK, &mask);
    // Requests wait in xcb's output buffer; unsent, the subscription could miss the program's
    // first window.
    xcb_flush(Connection_);
}

TWindowWatch::~TWindowWatch() {
    xcb_disconnect(Connection_);
}

// For waiting until input arrives. Events xcb has already queued do not make the descriptor
// readable.
int TWindowWatch::EventDescriptor() const {
    return xcb_get_file_descriptor(Connection_);
}

// The 0 (only_if_exists) makes the server create a name it does not know yet.
xcb_atom_t TWindowWatch::Atom(const char* name) {
    TReply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        Connection_,
        xcb_intern_atom(Connection_, 0, static_cast<std::uint16_t>(std::strlen(name)), name),
        nullptr));
    if (!reply) {
        throw std::runtime_error(std::string("cannot intern ") + name);
    }
    return reply->atom;
}

void TWindowWatch::ExpectNewWindow() {
    // With the map emptied, a late map of an already known window cannot become the new target.
    TopLevels_.clear();
    Target_ = XCB_NONE;
    Size_ = {};
    MappedAt_.reset();
    PaintedAt_.reset();
}

void TWindowWatch::ReadEvents() {
    while (xcb_generic_event_t* event = xcb_poll_for_event(Connection_)) {
        const TClock::time_point when = TClock::now();
        Handle(*event, when);
        std::free(event);
    }
    // A null event means either an empty queue or a broken connection; only this check tells them
    // apart.
    if (xcb_connection_has_error(Connection_) != 0) {
        throw std::runtime_error("lost the connection to the X server");
    }
}

void TWindowWatch::Handle(const xcb_generic_event_t& event, TClock::time_point when) {
    // The top bit marks events sent by another client with SendEvent; without the mask they would
    // match no branch. An error has type 0 and falls through them all.
    const std::uint8_t type = event.response_type & 0x7f;
    if (type == XCB_CREATE_NOTIFY) {
        const auto& created = reinterpret_cast<const xcb_create_notify_event_t&>(event);
        // Override-redirect windows, such as menus and tooltips, bypass the window manager and are
        // not candidates.
        if (created.parent != Root_ || created.override_redirect != 0) {
            return;
        }
        TopLevels_[created.window] = {created.width, created.height};
        // Set up at creation, before the program can map or draw, so no paint goes unseen. An
        // input-only window refuses it with an error event, which is ignored.
        xcb_damage_create(Connection_, xcb_generate_id(Connection_), created.window,
                          XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
        // Polling does not flush, so the damage request would otherwise stay in the buffer while
        // the window draws.
        xcb_flush(Connection_);
    } else if (type == XCB_CONFIGURE_NOTIFY) {
        const auto& configured = reinterpret_cast<const xcb_configure_notify_event_t&>(event);
        if (const auto found = TopLevels_.find(configured.window); found != TopLevels_.end()) {
            found->second = {configured.width, configured.height};
        }
    } else if (type == XCB_MAP_NOTIFY) {
        const auto& mapped = reinterpret_cast<const xcb_map_notify_event_t&>(event);
        const auto found = TopLevels_.find(mapped.window);
        // The first map wins; later windows, such as dialogs, leave the target and its size alone.
        if (Target_ == XCB_NONE && found != TopLevels_.end()) {
            Target_ = mapped.window;
            Size_ = found->second;
            MappedAt_ = when;
        }
    } else if (type == DamageNotify_) {
        const auto& damaged = reinterpret_cast<const xcb_damage_notify_event_t&>(event);
        if (damaged.drawable == Target_ && MappedAt_ && !PaintedAt_) {
            PaintedAt_ = when;
        }
    }
}

void TWindowWatch::SendCloseRequest() {
    if (Target_ == XCB_NONE) {
        return;
    }
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = Target_;
    message.type = WmProtocols_;
    message.data.data32[0] = WmDeleteWindow_;
    message.data.data32[1] = XCB_CURRENT_TIME;
    // With an empty event mask the server delivers the message to the client that created the
    // window.
    xcb_send_event(Connection_, 0, Target_, XCB_EVENT_MASK_NO_EVENT,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(Connection_);
}

}  // namespace bench
