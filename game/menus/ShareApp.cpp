/*
 * Hands the share sheet a fixed subject and a body ending in the store address, and logs a line
 * only when the sharing call returns true.
 */
#include "game/menus/ShareApp.h"

#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"
#include "engine/platform/Share.h"
#include "game/services/Links.h"

namespace veltrane {

void ShareApp::describe(TypeBuilder<ShareApp>& t) {
    t.op("shareText", &ShareApp::shareText);
}

std::string ShareApp::share_body() {
    return std::string(body_start) + Links::address(store_link);
}

void ShareApp::shareText() {
    if (Share::share_text(subject, share_body())) Log::line("share: the game was shared");
}

VELTRANE_REGISTER(ShareApp)

} // namespace veltrane
