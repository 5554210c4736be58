#include "game/menus/ShareApp.h"

#include "engine/core/TypeBuilder.h"
#include "engine/platform/Share.h"
#include "game/services/Links.h"

namespace veltrane {

void ShareApp::describe(TypeBuilder<ShareApp>& t) { t.op("shareText", &ShareApp::shareText); }

std::string ShareApp::share_body() { return std::string(body_start) + Links::address(store_link); }

void ShareApp::shareText() { Share::share_text(subject, share_body()); }

VELTRANE_REGISTER(ShareApp)

} // namespace veltrane
