/*
 * Compares the element's text with what was last written here, on enable and on each update. A
 * difference means new wording, which is kept as the touch original. The shown text is derived
 * from that original each time, so going from mouse back to touch restores it exactly.
 */
#include "game/ui/GestureWords.h"

#include "engine/core/TypeBuilder.h"
#include "engine/input/Input.h"
#include "engine/ui/Text.h"

#include <cctype>

namespace veltrane {

void GestureWords::describe(TypeBuilder<GestureWords>&) {}

std::string GestureWords::for_mouse(std::string_view text) {
    auto letter = [](char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; };
    std::string out;
    size_t i = 0;
    while (i < text.size()) {
        // A letter on either side rules a match out: "STAPLE" stays as it is, while "TAP!" becomes
        // "CLICK!".
        const bool starts_word = i == 0 || !letter(text[i - 1]);
        const bool ends_word = i + 3 >= text.size() || !letter(text[i + 3]);
        const std::string_view w = text.substr(i, 3);
        if (starts_word && ends_word && (w == "TAP" || w == "Tap" || w == "tap")) {
            out += w == "TAP" ? "CLICK" : (w == "Tap" ? "Click" : "click");
            i += 3;
        } else {
            out += text[i++];
        }
    }
    return out;
}

void GestureWords::on_enable() {
    apply();
}
void GestureWords::update() {
    apply();
}

void GestureWords::apply() {
    Text* text = get_component<Text>();
    if (!text) return;
    if (!captured_ || text->text != written_) {
        touch_text_ = text->text;
        captured_ = true;
    }
    written_ = Input::mouse_pointer() ? for_mouse(touch_text_) : touch_text_;
    if (text->text != written_) text->text = written_;
}

VELTRANE_REGISTER(GestureWords)

} // namespace veltrane
