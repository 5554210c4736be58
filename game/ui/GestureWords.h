#pragma once
// Keeps a text's gesture words true to how the player points: the text is written for touch
// ("TAP ANYWHERE", "Tap FIRE") and reads "CLICK", "Click" while a mouse is used. A text that
// other code rewrites is taken as the new touch wording.
#include "engine/core/Behaviour.h"

#include <string>
#include <string_view>

namespace veltrane {

class GestureWords : public Behaviour {
    VELTRANE_COMPONENT(GestureWords, Behaviour)
public:
    static void describe(TypeBuilder<GestureWords>& t);

    void on_enable() override;
    void update() override;

    // `text` with each word TAP, Tap or tap (a whole word) as CLICK, Click or click.
    static std::string for_mouse(std::string_view text);

private:
    void apply();

    std::string touch_text_, written_;
    bool captured_ = false;
};

} // namespace veltrane
