#pragma once
// The game's advertising layer: the one place game code asks for banners, interstitials and
// rewarded videos, and the place their rewards are paid from. Every operation records its call
// first and is guarded, so an advert that fails (none to show, package offline or throwing)
// leaves the game's next step to run as if nothing had been asked.
// A rewarded video pays once, only for the request still pending of its kind, and only while
// the component that asked for it still exists.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/services/Ads.h"

#include <string>
#include <vector>

namespace veltrane {

enum class MyAdType { SimpleBanner, NativeBanner };

class _ads_manager : public Behaviour {
    VELTRANE_COMPONENT(_ads_manager, Behaviour)
public:
    // Ad unit identifiers are settings of the scene, never compiled in.
    std::string bannerID, nativeBannerID, interstitialID, videoID, rewardedID;
    // Shown while a rewarded video is asked for; hidden before any reward is paid.
    Ref<SceneObject> waiting_panel;
    // With no advertising network a rewarded video is one of these house cards, in turn: a
    // title (empty: "TIP") and its text.
    std::vector<std::string> house_card_titles = {"TIP", "TIP", "RIFLE SHOWCASE", "TIP",
                                                  "RIFLE SHOWCASE"};
    std::vector<std::string> house_card_texts = {
        "Hold your breath to steady the scope: the sway calms for six seconds.",
        "A head shot pays more coins than a body shot.",
        "TEMPEST: 78% damage, 79ft range, 4X zoom. In the rifle shop now.",
        "Miss, and the targets may run or fire back. Take the shot when you are sure.",
        "WARDEN: 100ft range and a 5X scope. In the rifle shop now."};
    // Set when a doubled reward (kind 2) was paid; the outcome controller clears it.
    bool rewarded_comp_ad_check = false;

    static constexpr int free_coins_reward = 1000;

    // The last one created; null once its scene is gone.
    static inline Ref<_ads_manager> instance;

    static void describe(TypeBuilder<_ads_manager>& t);

    void awake() override;
    void on_destroy() override;
    void on_application_focus(bool focused) override;

    void show_Banner_new(MyAdType kind);
    void show_Banner_new(int kind); // 0 simple, 1 native; other values show nothing
    void hideBanner();
    void DestroyBanner();
    void Comp_ad();
    void Pause_ad();
    void show_interstitial_Ad();
    void show_video_Ad();
    // Kind 1 free coins, 2 doubled mission reward, 3 level skip; other kinds ask for nothing.
    void show_rewarded_Ad(int kind);

    // The package's reward call-back for request `request`; pays only if that request is the
    // one pending and is of `kind`, and clears it.
    void reward_granted(int kind, int request);
    // The kind of the rewarded video waiting for its end (0: none).
    int pending_kind() const { return pending_kind_; }
    int pending_request() const { return pending_request_; }

private:
    AdCard house_card(int request) const;
    void close_rewarded(int request);
    void pay(int kind);

    int pending_kind_ = 0;
    int pending_request_ = 0;
    int next_request_ = 0;
    Handle requester_;
    float scale_before_focus_loss_ = 1;
    bool focus_lost_ = false;
};

} // namespace veltrane
