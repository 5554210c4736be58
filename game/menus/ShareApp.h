#pragma once
// Sharing the game from the free-coins screen: a fixed subject and body followed by the game's
// store address from the link settings, handed to the share sheet as plain text.
#include "engine/core/Behaviour.h"

#include <string>
#include <string_view>

namespace veltrane {

class ShareApp : public Behaviour {
    VELTRANE_COMPONENT(ShareApp, Behaviour)
public:
    static constexpr std::string_view subject = "Download and Play Now Veltrane";
    static constexpr std::string_view body_start =
        "Hey, look what a fantastic game I found! Check it out  ";
    // The link setting holding the store address put into the text.
    static constexpr std::string_view store_link = "game_store_web_page";

    static void describe(TypeBuilder<ShareApp>& t);

    // The text shared: the body followed by the store address (nothing after it without one).
    static std::string share_body();
    void shareText();
};

} // namespace veltrane
