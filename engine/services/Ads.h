#pragma once
// The advertising package, local and without network. Banners are a shown/hidden state the
// window draws; full-screen adverts (interstitial, video, rewarded video) show an overlay titled
// "Advertisement" with a countdown of real time. An interstitial or video closes itself when its
// countdown ends; a rewarded video pays (its reward call-back) only when watched to the end,
// and the player may close it early for nothing. Call-backs run on the main thread between
// frames, once each, and are dropped if their target is gone. Every call may fail (no advert to
// show, one already showing): it then returns false, logs a fixed line and changes nothing.
#include "engine/core/Ref.h"

#include <functional>
#include <string>

namespace veltrane {

enum class BannerKind { Simple, Native }; // a standard banner; a 320 × 280 native banner
enum class AdFormat { None, Interstitial, Video, Rewarded };

// What the window draws over everything while a full-screen advert shows.
struct AdOverlay {
    bool shown = false;
    AdFormat format = AdFormat::None;
    std::string title;     // "Advertisement"
    float remaining = 0;   // seconds of the countdown left
    int countdown = 0;     // the whole seconds shown on screen
    bool can_close = true; // the player may close it (a rewarded video: for no reward)
};

class Ads {
public:
    static constexpr float interstitial_seconds = 5;
    static constexpr float video_seconds = 10;
    static constexpr float rewarded_seconds = 15;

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
    static bool show_rewarded(Handle target, std::function<void()> on_reward,
                              std::function<void(bool rewarded)> on_closed = {});

    // The player watches the showing rewarded video to the end, or closes whatever shows.
    // False when there is nothing of that kind showing.
    static bool watch_to_end();
    static bool close_early();

    static const AdOverlay& overlay();
    static bool showing() { return overlay().shown; }

    // Whether the package has adverts to show (false: every show fails, as offline).
    static void set_available(bool available);
    static void reset();
};

} // namespace veltrane
