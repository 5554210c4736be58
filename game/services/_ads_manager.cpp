#include "game/services/_ads_manager.h"

#include "engine/audio/AudioListener.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeBuilder.h"
#include "engine/platform/Prefs.h"
#include "engine/services/AdCallRecord.h"
#include "engine/services/Ads.h"
#include "game/menus/MainMenu.h"
#include "game/menus/pause_game.h"
#include "game/missions/GamePlay.h"
#include "game/missions/MissionContext.h"
#include "game/missions/mission_briefing_script.h"
#include "game/outcome/GameStat.h"
#include "game/state/Keys.h"
#include "game/weapon/Gun.h"

#include <exception>

namespace veltrane {

VELTRANE_ENUM_NAMES(MyAdType, "SimpleBanner", "NativeBanner")

namespace {
// A failure inside the advertising package is never the game's problem: it is logged with a
// fixed line and the caller's next step runs.
template <class F> void guarded(const char* operation, F&& step) {
    try {
        step();
    } catch (const std::exception&) {
        Log::line(std::string("ads: ") + operation + " failed");
    } catch (...) {
        Log::line(std::string("ads: ") + operation + " failed");
    }
}
} // namespace

void _ads_manager::describe(TypeBuilder<_ads_manager>& t) {
    using A = _ads_manager;
    t.field("bannerID", &A::bannerID)
        .field("nativeBannerID", &A::nativeBannerID)
        .field("interstitialID", &A::interstitialID)
        .field("videoID", &A::videoID)
        .field("rewardedID", &A::rewardedID)
        .field("waiting_panel", &A::waiting_panel)
        .field("house_card_titles", &A::house_card_titles)
        .field("house_card_texts", &A::house_card_texts)
        .field("rewarded_comp_ad_check", &A::rewarded_comp_ad_check);
    t.op("show_Banner_new", static_cast<void (A::*)(int)>(&A::show_Banner_new))
        .op("hideBanner", &A::hideBanner)
        .op("DestroyBanner", &A::DestroyBanner)
        .op("Comp_ad", &A::Comp_ad)
        .op("Pause_ad", &A::Pause_ad)
        .op("show_interstitial_Ad", &A::show_interstitial_Ad)
        .op("show_video_Ad", &A::show_video_Ad)
        .op("show_rewarded_Ad", &A::show_rewarded_Ad);
}

void _ads_manager::awake() {
    instance = ref(this);
}

void _ads_manager::on_destroy() {
    // A video still showing pays nobody once the layer is gone.
    pending_kind_ = 0;
}

void _ads_manager::show_Banner_new(MyAdType kind) {
    AdCallRecord::record("show_Banner_new");
    guarded("show_Banner_new", [kind] {
        Ads::show_banner(kind == MyAdType::NativeBanner ? BannerKind::Native : BannerKind::Simple);
    });
}

void _ads_manager::show_Banner_new(int kind) {
    if (kind != 0 && kind != 1) {
        AdCallRecord::record("show_Banner_new");
        return;
    }
    show_Banner_new(static_cast<MyAdType>(kind));
}

void _ads_manager::hideBanner() {
    AdCallRecord::record("hideBanner");
    guarded("hideBanner", [] { Ads::hide_banner(); });
}

void _ads_manager::DestroyBanner() {
    AdCallRecord::record("DestroyBanner");
    guarded("DestroyBanner", [] { Ads::destroy_banner(); });
}

void _ads_manager::Comp_ad() {
    AdCallRecord::record("Comp_ad");
    guarded("Comp_ad", [this] { Ads::show_interstitial(handle()); });
}

void _ads_manager::Pause_ad() {
    AdCallRecord::record("Pause_ad");
    guarded("Pause_ad", [this] { Ads::show_interstitial(handle()); });
}

void _ads_manager::show_interstitial_Ad() {
    AdCallRecord::record("show_interstitial_Ad");
    guarded("show_interstitial_Ad", [this] { Ads::show_interstitial(handle()); });
}

void _ads_manager::show_video_Ad() {
    AdCallRecord::record("show_video_Ad");
    guarded("show_video_Ad", [this] { Ads::show_video(handle()); });
}

void _ads_manager::show_rewarded_Ad(int kind) {
    AdCallRecord::record("show_rewarded_Ad");
    if (kind < 1 || kind > 3) return;
    // The reward goes to whoever asked: the main menu for coins, the outcome controller for
    // the doubled reward and the skip. With nobody there to take it, nothing is asked.
    Handle requester;
    if (kind == 1)
        requester = MainMenu::instance ? MainMenu::instance.handle() : handle();
    else if (GameStat::instance)
        requester = GameStat::instance.handle();
    else
        return;
    guarded("show_rewarded_Ad", [&] {
        const int request = next_request_ + 1;
        Ref<_ads_manager> self(this);
        const bool shown = Ads::show_rewarded(
            requester,
            [self, kind, request] {
                if (_ads_manager* layer = self.get()) layer->reward_granted(kind, request);
            },
            [self, request](bool) {
                if (_ads_manager* layer = self.get()) layer->close_rewarded(request);
            },
            house_card(request));
        if (!shown) return; // no video: the asking screen stays as it was
        next_request_ = request;
        pending_request_ = request;
        pending_kind_ = kind;
        requester_ = requester;
        mission::show(waiting_panel, true);
    });
}

AdCard _ads_manager::house_card(int request) const {
    if (house_card_texts.empty()) return {"TIP", ""};
    const size_t i = static_cast<size_t>(request - 1) % house_card_texts.size();
    const std::string* title = i < house_card_titles.size() ? &house_card_titles[i] : nullptr;
    return {title && !title->empty() ? *title : "TIP", house_card_texts[i]};
}

void _ads_manager::close_rewarded(int request) {
    if (request != pending_request_ || pending_kind_ == 0) return;
    // Closed before the end: the request lapses unpaid.
    pending_kind_ = 0;
    mission::show(waiting_panel, false);
}

void _ads_manager::reward_granted(int kind, int request) {
    if (pending_kind_ == 0 || kind != pending_kind_ || request != pending_request_) return;
    pending_kind_ = 0;
    const bool requester_alive = ObjectRegistry::lookup(requester_) != nullptr;
    requester_ = {};
    mission::show(waiting_panel, false);
    if (!requester_alive) return;
    pay(kind);
}

void _ads_manager::pay(int kind) {
    switch (kind) {
    case 1:
        Time::time_scale = 1;
        Prefs::set_int(keys::coins,
                       mission::saturating_add(Prefs::get_int(keys::coins), free_coins_reward));
        break;
    case 2:
        Time::time_scale = 1;
        rewarded_comp_ad_check = true;
        if (GameStat* stat = GameStat::instance.get()) stat->AddCoinsToReward_complete_panel();
        hideBanner();
        break;
    case 3:
        if (GameStat* stat = GameStat::instance.get()) stat->skip_level_reward_return();
        break;
    default:
        break;
    }
}

namespace {

int loaded_build_index() {
    const Scene* scene = Runtime::active_scene();
    return scene ? scene->build_index() : -1;
}

bool bool_field(Behaviour& component, std::string_view name) {
    const FieldInfo* f = component.type().field(name);
    return f && f->type->kind == FieldKind::Bool && *static_cast<bool*>(f->address(component));
}

// The main menu while the player is away on a free-coin offer: its panel is up and one of the
// offers (video channel, social page, share) was taken. The menu is reached by its field and
// operation names, so a menu without them simply never counts.
MainMenu* menu_waiting_for_a_visit() {
    MainMenu* menu = MainMenu::instance.get();
    if (!menu || loaded_build_index() != 1) return nullptr;
    const FieldInfo* panel = menu->type().field("free_coins_panel");
    if (!panel || panel->type->kind != FieldKind::ObjectRef) return nullptr;
    const SceneObject* shown = static_cast<Ref<SceneObject>*>(panel->address(*menu))->get();
    if (!shown || !shown->active_in_hierarchy()) return nullptr;
    const bool offer = bool_field(*menu, "isfacebook") || bool_field(*menu, "isyoutube") ||
                       bool_field(*menu, "ishare");
    return offer ? menu : nullptr;
}

// Coming back in the middle of play opens the pause menu (without its advert), in both gameplay
// scenes and the timed one; not in the briefing, after a result, for a new player or with the rifle
// down.
bool mission_in_play() {
    const int scene = loaded_build_index();
    if (scene != 2 && scene != 3 && scene != GamePlay::scene_index) return false;
    if (const mission_briefing_script* briefing = mission_briefing_script::instance.get();
        briefing && briefing->briefing_bool)
        return false;
    if (const GameStat* stat = GameStat::instance.get()) {
        if (stat->flag_fail || stat->result() != GameStat::Result::None) return false;
        if (stat->CompletePanel && stat->CompletePanel->active_in_hierarchy()) return false;
    }
    return Gun::Active && Prefs::get_int(keys::user) == 1;
}

} // namespace

void _ads_manager::on_application_focus(bool focused) {
    if (!focused) {
        if (focus_lost_) return;
        focus_lost_ = true;
        AudioListener::pause = true;
        if (MainMenu* menu = menu_waiting_for_a_visit())
            Runtime::call(*menu, "InitilizeFreeCoinTimer");
        guarded("DestroyBanner", [] { Ads::destroy_banner(); });
        // Slow motion or a frozen result screen comes back as it was, not at full speed.
        scale_before_focus_loss_ = Time::time_scale;
        Time::time_scale = 0;
        return;
    }
    if (!focus_lost_) return;
    focus_lost_ = false;
    Time::time_scale = scale_before_focus_loss_;
    if (MainMenu* menu = menu_waiting_for_a_visit()) Runtime::call(*menu, "FinalFreeCoinTimer");
    if (mission_in_play())
        if (pause_game* pause = pause_game::instance.get()) pause->pause_after_game_hide();
    AudioListener::pause = false;
}

VELTRANE_REGISTER(_ads_manager)

} // namespace veltrane
