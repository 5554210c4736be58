#pragma once
// The advertising package, local and without network. There is no advertising network, so by
// default the package behaves as one with nothing to show: banners, interstitials and videos
// draw nothing (an interstitial's or video's close call-back still runs, so its caller goes on at
// once), and a rewarded video is a house card (a tip or a rifle showcase) with a countdown of
// real time that pays its reward call-back when it runs out and may be closed early for nothing.
// The placeholder mode, for checking layouts, shows what a network would: banners as boxes and
// full-screen adverts as an overlay titled "Advertisement" (an interstitial or video closes
// itself when its countdown ends). Call-backs run on the main thread between frames, once each,
// and are dropped if their target is gone. Every call may fail (package switched off, one already
// showing): it then returns false, logs a fixed line and changes nothing.
#include "engine/core/Ref.h"

#include <functional>
#include <string>

namespace veltrane {

enum class BannerKind { Simple, Native }; // a standard banner; a 320 × 280 native banner
enum class AdFormat { None, Interstitial, Video, Rewarded };

// Offline: nothing to show but the house cards. Placeholders: boxes where adverts would be.
enum class AdMode { Offline, Placeholders };

// What a house card of a rewarded video says.
struct AdCard {
    std::string title, body;
};

// What the window draws over everything while a full-screen advert shows.
struct AdOverlay {
    bool shown = false;
    AdFormat format = AdFormat::None;
    bool house_card = false; // the offline rewarded video: `title` and `body` are the card's
    std::string title;       // "Advertisement", or the card's title
    std::string body;
    float remaining = 0;   // seconds of the countdown left
    int countdown = 0;     // the whole seconds shown on screen
    bool can_close = true; // the player may close it (a rewarded video: for no reward)
};

namespace detail {
// What the package holds, kept by the engine context.
struct AdsState {
    AdOverlay overlay;
    Handle target;
    std::function<void()> on_reward;
    std::function<void(bool)> on_rewarded_closed;
    std::function<void()> on_closed;
    bool banner = false;
    BannerKind banner_kind = BannerKind::Simple;
    bool available = true;
    AdMode mode = AdMode::Offline;
};
} // namespace detail

class Ads {
public:
    static constexpr float interstitial_seconds = 5;
    static constexpr float video_seconds = 10;
    static constexpr float rewarded_seconds = 15;
    static constexpr float house_card_seconds = 5;

    static void set_mode(AdMode mode);
    static AdMode mode();

    static bool show_banner(BannerKind kind);
    static void hide_banner();
    static void destroy_banner();
    static bool banner_shown();
    static BannerKind banner_kind();

    // `on_closed` runs when the advert closes, however it closes.
    static bool show_interstitial(Handle target = {}, std::function<void()> on_closed = {});
    static bool show_video(Handle target = {}, std::function<void()> on_closed = {});
    // `on_reward` runs only when the video was watched to the end; `on_closed` runs after it
    // (or alone, when closed early) with whether the reward was earned.
    // Offline it shows `card`.
    static bool show_rewarded(Handle target, std::function<void()> on_reward,
                              std::function<void(bool rewarded)> on_closed = {}, AdCard card = {});

    // The player watches the showing rewarded video to the end, or closes whatever shows.
    // False when there is nothing of that kind showing.
    static bool watch_to_end();
    static bool close_early();

    static const AdOverlay& overlay();
    static bool showing() { return overlay().shown; }

    // Whether the package works at all (false: every show fails, as a broken package would).
    static void set_available(bool available);
    static void reset();
    // Counts the overlay down by the frame's real time (the engine context's input hook).
    static void tick();
};

} // namespace veltrane
