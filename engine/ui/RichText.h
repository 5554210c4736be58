#pragma once
// Colour mark-up of interface texts: `<color=#RRGGBB>…</color>` (or #RRGGBBAA) colours the text
// between the tags; pairs nest. A tag that is malformed or has no partner is ordinary text and
// shows as written. Other tags are not mark-up.
#include "engine/math/Math.h"

#include <string>
#include <string_view>
#include <vector>

namespace veltrane {

struct TextRun {
    std::string text;
    Color color;
    friend bool operator==(const TextRun&, const TextRun&) = default;
};

// The runs of `text` in order, `base` where no tag applies; neighbours of one colour are joined
// and no run is empty.
std::vector<TextRun> parse_rich_text(std::string_view text, Color base);

} // namespace veltrane
