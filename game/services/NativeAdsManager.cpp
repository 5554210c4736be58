/*
 * Puts up and takes down an advert banner on request, in a standard or a native form. The four
 * operations pass a flag or a banner name to show and remove, which share shown_, the name of the
 * banner that is up. A show that succeeds sets that name and a matching remove clears it, so
 * removing a kind that is not up does nothing.
 */
#include "game/services/NativeAdsManager.h"

#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"
#include "engine/services/Ads.h"

#include <exception>

namespace veltrane {

void NativeAdsManager::describe(TypeBuilder<NativeAdsManager>& t) {
    using N = NativeAdsManager;
    t.field("bannerID", &N::bannerID).field("nativeBannerID", &N::nativeBannerID);
    t.op("ShowBanner_Adoptive", &N::ShowBanner_Adoptive)
        .op("RemoveBanner_Adoptive", &N::RemoveBanner_Adoptive)
        .op("ShowBanner_Native", &N::ShowBanner_Native)
        .op("RemoveBanner_Native", &N::RemoveBanner_Native);
}

void NativeAdsManager::start() {
    Log::line("native ads: ready");
}

void NativeAdsManager::show(bool native) {
    const std::string& unit = native ? nativeBannerID : bannerID;
    // The unit text only decides whether to ask; the request itself passes just the banner kind.
    if (unit.empty()) {
        Log::line(native ? "native ads: no native banner unit set"
                         : "native ads: no banner unit set");
        return;
    }
    bool loaded = false;
    try {
        loaded = Ads::show_banner(native ? BannerKind::Native : BannerKind::Simple);
    } catch (...) {
        loaded = false;
    }
    if (!loaded) {
        Log::line(native ? "native ads: native banner failed to load"
                         : "native ads: banner failed to load");
        return;
    }
    // Reached only after a successful load, so a failed request leaves the earlier name in place.
    shown_ = native ? native_banner_name : adoptive_banner_name;
    Log::line(native ? "native ads: native banner loaded" : "native ads: banner loaded");
}

void NativeAdsManager::remove(std::string_view name) {
    // The package has one banner slot; only the banner shown under this name is taken down.
    if (shown_ != name) return;
    // Cleared before the call, so the name is gone even if the package throws.
    shown_.clear();
    try {
        Ads::destroy_banner();
    } catch (...) {
        Log::line("native ads: removing the banner failed");
    }
}

void NativeAdsManager::ShowBanner_Adoptive() {
    show(false);
}
void NativeAdsManager::RemoveBanner_Adoptive() {
    remove(adoptive_banner_name);
}
void NativeAdsManager::ShowBanner_Native() {
    show(true);
}
void NativeAdsManager::RemoveBanner_Native() {
    remove(native_banner_name);
}

VELTRANE_REGISTER(NativeAdsManager)

} // namespace veltrane
