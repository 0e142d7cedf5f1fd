// The probe's eyes on its X server. It watches the root window's children: each new top-level
// window gets a DAMAGE object at its creation, the first one mapped is the program's window, and
// the first damage to it after the map is its first paint. Times are taken as the events are
// read. It can send that window the close request a window manager sends: a ClientMessage
// WM_PROTOCOLS carrying WM_DELETE_WINDOW.
#pragma once

#include <xcb/xcb.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>

namespace bench {

using TClock = std::chrono::steady_clock;

class TWindowWatch {
  public:
    explicit TWindowWatch(const std::string& display);
    ~TWindowWatch();
    TWindowWatch(const TWindowWatch&) = delete;
    TWindowWatch& operator=(const TWindowWatch&) = delete;

    [[nodiscard]] int EventDescriptor() const;

    // Forgets the previous program's window; call before starting the next program.
    void ExpectNewWindow();
    // Handles every event that has arrived, without blocking.
    void ReadEvents();

    [[nodiscard]] std::optional<TClock::time_point> MappedAt() const { return MappedAt_; }
    [[nodiscard]] std::optional<TClock::time_point> PaintedAt() const { return PaintedAt_; }
    // The size of the program's window when it was mapped.
    [[nodiscard]] int Width() const { return Size_.Width; }
    [[nodiscard]] int Height() const { return Size_.Height; }

    void SendCloseRequest();

  private:
    struct TWindowSize {
        int Width = 0;
        int Height = 0;
    };
    void Handle(const xcb_generic_event_t& event, TClock::time_point when);
    [[nodiscard]] xcb_atom_t Atom(const char* name);

    xcb_connection_t* Connection_ = nullptr;
    xcb_window_t Root_ = XCB_NONE;
    std::uint8_t DamageNotify_ = 0;
    xcb_atom_t WmProtocols_ = XCB_NONE;
    xcb_atom_t WmDeleteWindow_ = XCB_NONE;

    std::unordered_map<xcb_window_t, TWindowSize> TopLevels_;
    xcb_window_t Target_ = XCB_NONE;
    TWindowSize Size_;
    std::optional<TClock::time_point> MappedAt_;
    std::optional<TClock::time_point> PaintedAt_;
};

}  // namespace bench
