#include "engine/platform/EngineState.h"

#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/platform/Display.h"
#include "engine/platform/LinkOpener.h"
#include "engine/platform/PlayerSettings.h"
#include "engine/platform/Share.h"
#include "engine/services/AdCallRecord.h"
#include "engine/services/Ads.h"
#include "engine/services/Analytics.h"
#include "engine/services/PushMessaging.h"
#include "engine/services/ServiceCallbacks.h"
#include "engine/services/TargetIndicators.h"
#include "engine/ui/EventSystem.h"

namespace veltrane {

void reset_engine_services(const std::filesystem::path& data_dir) {
    ServiceCallbacks::clear();
    Ads::reset();
    AdCallRecord::reset();
    Analytics::reset();
    if (!data_dir.empty()) Analytics::set_data_dir(data_dir);
    LinkOpener::reset();
    Share::reset();
    PushMessaging::reset();
    TargetIndicators::reset();
    Display::reset();
    PlayerSettings::reset();
    Application::reset();
    Input::reset();
    EventSystem::reset();
}

} // namespace veltrane
