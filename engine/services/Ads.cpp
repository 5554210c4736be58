/*
 * Runs at most one full-screen advert, plus a banner flag, out of a single AdsState held by the
 * engine context. A show call passes through open(), which refuses or fills the overlay, and only
 * then stores its target and call-backs. From there tick() counts down, or the player's action
 * ends it, and both lead to close(). That queues the call-backs with ServiceCallbacks and clears
 * the overlay, so no call-back runs inside an Ads call.
 */
#include "engine/services/Ads.h"

#include "engine/core/ContextSlot.h"
#include "engine/core/Contract.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/services/ServiceCallbacks.h"

#include <cmath>

namespace veltrane {
namespace {

using detail::AdsState;

AdsState& state() {
    AdsState* s = detail::ContextSlot<AdsState>::get();
    VELTRANE_EXPECTS(s, "the advertising package is used while the engine context lives");
    return *s;
}

// Ends the showing advert; with nothing showing it does nothing, so call-backs cannot be posted
// twice. `watched` matters only for the rewarded format.
void close(bool watched) {
    AdsState& s = state();
    if (!s.overlay.shown) return;
    const bool rewarded = s.overlay.format == AdFormat::Rewarded && watched;
    // Posted before the closing call-back because the queue keeps its order: the reward is paid by
    // the time the caller hears of the close.
    if (rewarded && s.on_reward) ServiceCallbacks::post(s.target, std::move(s.on_reward));
    if (s.on_rewarded_closed)
        ServiceCallbacks::post(s.target,
                               [fn = std::move(s.on_rewarded_closed), rewarded] { fn(rewarded); });
    if (s.on_closed) ServiceCallbacks::post(s.target, std::move(s.on_closed));
    if (s.overlay.format == AdFormat::Rewarded)
        Log::line(rewarded ? "ads: rewarded video watched to the end"
                           : "ads: rewarded video closed early");
    // Cleared last, since the format is read above. The call-backs are nulled explicitly because a
    // moved-from std::function has no specified state, and an unearned reward was never moved and
    // must not linger for the next advert.
    s.overlay = AdOverlay{};
    s.target = {};
    s.on_reward = nullptr;
    s.on_rewarded_closed = nullptr;
    s.on_closed = nullptr;
}

} // namespace

void Ads::tick() {
    AdsState& s = state();
    if (!s.overlay.shown) return;
    // Frame times do not add up exactly; a countdown within a tenth of a millisecond is done.
    constexpr float slack = 1e-4f;
    // Clamped at zero, so a long frame cannot leave a negative countdown.
    s.overlay.remaining = std::max(0.0f, s.overlay.remaining - Time::unscaled_delta_time);
    // Rounded up, so the last second shows as 1. The slack stops rounding noise from adding a
    // second: 3.00005 left shows 3, where a plain ceil would show 4.
    s.overlay.countdown = int(std::ceil(s.overlay.remaining - slack));
    if (s.overlay.remaining <= slack)
        close(true); // a countdown run out is an advert watched through
}

namespace {

// Claims the overlay for a new advert. Both refusals come before any write, so an advert already
// showing keeps its countdown and call-backs.
bool open(AdFormat format, float seconds) {
    AdsState& s = state();
    if (!s.available) {
        Log::line("ads: no advertisement available");
        return false;
    }
    if (s.overlay.shown) {
        Log::line("ads: an advertisement is already showing");
        return false;
    }
    s.overlay.shown = true;
    s.overlay.format = format;
    // Placeholder values; show_rewarded() replaces them when it shows a house card.
    s.overlay.house_card = false;
    s.overlay.title = "Advertisement";
    s.overlay.body.clear();
    s.overlay.remaining = seconds;
    s.overlay.countdown = int(std::ceil(seconds));
    s.overlay.can_close = true;
    return true;
}

// An interstitial or video with no network: nothing shows, and whoever waits for it goes on.
bool nothing_to_show(Handle target, std::function<void()> on_closed) {
    if (on_closed) ServiceCallbacks::post(target, std::move(on_closed));
    return false;
}

bool offline() {
    return state().mode == AdMode::Offline;
}

} // namespace

void Ads::set_mode(AdMode mode) {
    state().mode = mode;
}
AdMode Ads::mode() {
    return state().mode;
}

bool Ads::show_banner(BannerKind kind) {
    AdsState& s = state();
    if (!s.available) {
        Log::line("ads: no banner available");
        return false;
    }
    if (offline()) return false; // no fill, and nothing to say about it
    s.banner = true;
    s.banner_kind = kind;
    return true;
}

void Ads::hide_banner() {
    state().banner = false;
}
// Also puts the kind back to Simple, which hide_banner() leaves as it was.
void Ads::destroy_banner() {
    state().banner = false;
    state().banner_kind = BannerKind::Simple;
}
bool Ads::banner_shown() {
    return state().banner;
}
BannerKind Ads::banner_kind() {
    return state().banner_kind;
}

bool Ads::show_interstitial(Handle target, std::function<void()> on_closed) {
    // Offline returns false yet still queues on_closed. A package switched off skips this branch
    // and fails in open(), where on_closed is dropped, so false alone does not tell a caller
    // whether its call-back will come.
    if (offline() && state().available) return nothing_to_show(target, std::move(on_closed));
    if (!open(AdFormat::Interstitial, interstitial_seconds)) return false;
    state().target = target;
    state().on_closed = std::move(on_closed);
    return true;
}

bool Ads::show_video(Handle target, std::function<void()> on_closed) {
    if (offline() && state().available) return nothing_to_show(target, std::move(on_closed));
    if (!open(AdFormat::Video, video_seconds)) return false;
    state().target = target;
    state().on_closed = std::move(on_closed);
    return true;
}

bool Ads::show_rewarded(Handle target, std::function<void()> on_reward,
                        std::function<void(bool)> on_closed, AdCard card) {
    const bool house = offline();
    // Offline does not stop a rewarded video: it runs as a 5-second house card instead of the
    // 15-second placeholder, and pays the same reward.
    if (!open(AdFormat::Rewarded, house ? house_card_seconds : rewarded_seconds)) return false;
    AdsState& s = state();
    if (house) {
        s.overlay.house_card = true;
        s.overlay.title = std::move(card.title);
        s.overlay.body = std::move(card.body);
    }
    s.target = target;
    s.on_reward = std::move(on_reward);
    s.on_rewarded_closed = std::move(on_closed);
    return true;
}

// Skips the rest of the countdown and earns the reward; other formats are refused.
bool Ads::watch_to_end() {
    if (!state().overlay.shown || state().overlay.format != AdFormat::Rewarded) return false;
    close(true);
    return true;
}

// Works on every format. A rewarded video loses its reward, but its closing call-back still runs,
// with false.
bool Ads::close_early() {
    if (!state().overlay.shown) return false;
    close(false);
    return true;
}

const AdOverlay& Ads::overlay() {
    return state().overlay;
}

void Ads::set_available(bool available) {
    state().available = available;
}

// Drops a showing advert without posting its call-backs, clears the banner and makes the package
// available again.
void Ads::reset() {
    // The mode is the player's setting, not state of a run.
    AdsState& s = state();
    const AdMode mode = s.mode;
    s = AdsState{};
    s.mode = mode;
}

} // namespace veltrane
