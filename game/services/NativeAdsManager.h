#pragma once
// A direct user of the advertising package, beside the game's advertising layer: a standard
// banner and a 320 × 280 native banner under names of their own (the local package has one
// banner slot and places banners itself). Nothing in the game calls it; scene
// buttons may. Its handlers only write fixed log lines. A banner whose ad unit is not set is
// not asked for.
#include "engine/core/Behaviour.h"

#include <string>
#include <string_view>

namespace veltrane {

class NativeAdsManager : public Behaviour {
    VELTRANE_COMPONENT(NativeAdsManager, Behaviour)
public:
    // Ad unit identifiers are settings of the scene, never compiled in.
    std::string bannerID, nativeBannerID;

    static constexpr std::string_view adoptive_banner_name = "myAdoptiveBanner";
    static constexpr std::string_view native_banner_name = "defaultNativeBanner";

    static void describe(TypeBuilder<NativeAdsManager>& t);

    void start() override;

    void ShowBanner_Adoptive();
    void RemoveBanner_Adoptive();
    void ShowBanner_Native();
    void RemoveBanner_Native();

    // The name of the banner this component has up; empty when none.
    const std::string& shown_banner() const { return shown_; }

private:
    void show(bool native);
    void remove(std::string_view name);

    std::string shown_;
};

} // namespace veltrane
