#pragma once
// A horizontal list longer than its window: the scroll bar's value (0 to 1) slides `content`
// left by up to `travel` reference units, and the entries of `content` that do not lie wholly
// inside `viewport` are hidden, so nothing shows outside the window and a hidden entry cannot
// be tapped. Bind the bar's value change to `scroll_to`; at start the list follows the bar.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace veltrane {

class RectLayout;
class Scrollbar;

class ScrollList : public Behaviour {
    VELTRANE_COMPONENT(ScrollList, Behaviour)
public:
    Ref<SceneObject> viewport;
    Ref<RectLayout> content; // anchored at the viewport's left edge
    Ref<Scrollbar> bar;      // optional
    float travel = 0;

    static void describe(TypeBuilder<ScrollList>& t);

    void start() override;
    void scroll_to(float value);
};

} // namespace veltrane
