/*
 * Turns the stored string into the coloured runs that are shown, and joins those runs for the
 * plain visible string.
 */
#include "engine/ui/Text.h"

#include "engine/core/TypeBuilder.h"

namespace veltrane {

VELTRANE_ENUM_NAMES(TextAlignment, "UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft",
                    "MiddleCenter", "MiddleRight", "LowerLeft", "LowerCenter", "LowerRight")

std::vector<TextRun> Text::runs() const {
    // With mark-up off, tags stay in as ordinary characters, and an empty string gives no runs
    // instead of one empty run.
    if (!rich_text) {
        if (text.empty()) return {};
        return {{text, color}};
    }
    return parse_rich_text(text, color);
}

std::string Text::visible_text() const {
    std::string out;
    for (const TextRun& r : runs())
        out += r.text;
    return out;
}

void Text::describe(TypeBuilder<Text>& t) {
    t.field("text", &Text::text)
        .field("font_size", &Text::font_size)
        .field("alignment", &Text::alignment)
        .field("rich_text", &Text::rich_text);
}

VELTRANE_REGISTER(Text)

} // namespace veltrane
