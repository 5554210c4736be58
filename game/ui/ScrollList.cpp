/*
 * Turns a scroll value into a horizontal offset of the content, then shows or hides each entry by
 * comparing its rectangle with the viewport's. The starting value comes from the bar, or is 0
 * without one.
 */
#include "game/ui/ScrollList.h"

#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/UiTree.h"

#include <algorithm>

namespace veltrane {

void ScrollList::describe(TypeBuilder<ScrollList>& t) {
    t.field("viewport", &ScrollList::viewport)
        .field("content", &ScrollList::content)
        .field("bar", &ScrollList::bar)
        .field("travel", &ScrollList::travel)
        .op("scroll_to", &ScrollList::scroll_to);
}

void ScrollList::start() {
    scroll_to(bar ? bar->value() : 0.0f);
}

void ScrollList::scroll_to(float value) {
    RectLayout* layout = content.get();
    if (!layout) return;
    // With a travel of 300, a value of 0.5 puts the content at -150. A negative travel counts as
    // 0.
    layout->anchored_position.x = -std::clamp(value, 0.0f, 1.0f) * std::max(travel, 0.0f);
    const auto window = viewport ? UiTree::rect_of(*viewport) : std::nullopt;
    // Without a window rectangle the list still slides, but no entry's visibility changes.
    if (!window) return;
    // Half a unit of slack keeps an entry that sits exactly on the edge.
    constexpr float slack = 0.5f;
    for (const auto& entry : layout->object().children()) {
        const auto r = UiTree::rect_of(*entry);
        if (!r) continue;
        // In a window from 0 to 400, an entry ending at 400.3 stays and one ending at 401 is
        // hidden.
        entry->set_active(r->x >= window->x - slack &&
                          r->x + r->width <= window->x + window->width + slack);
    }
}

VELTRANE_REGISTER(ScrollList)

} // namespace veltrane
