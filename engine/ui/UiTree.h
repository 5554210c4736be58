#pragma once
// The interface as laid out this moment: every element's rectangle on the reference screen,
// the draw order, and which element a pointer at a point lands on. Everything is computed from
// the live scene on each call; pointers returned are valid until the scene next changes (use
// them within the call that obtained them).
#include "engine/math/Math.h"

#include <optional>
#include <vector>

namespace veltrane {

class Canvas;
class SceneObject;

struct UiElement {
    SceneObject* object = nullptr;
    const Canvas* canvas = nullptr; // the canvas it sorts with
    Rect rect;                      // reference units, origin bottom-left
};

struct UiHit {
    SceneObject* element = nullptr;  // the topmost element that catches pointers there
    SceneObject* receiver = nullptr; // the element (it or an ancestor) that takes the pointer; null
                                     // when the hit element only blocks
};

class UiTree {
public:
    // The rectangle of an object under a canvas, shown or not (parents' scales included).
    static std::optional<Rect> rect_of(const SceneObject& object);
    // Shown elements (active, under switched-on canvases), back to front.
    static std::vector<UiElement> elements();
    // What a pointer at `point` (reference units) lands on. An object catches pointers where
    // one of its images or texts is a switched-on raycast target; an object with neither but
    // with a button, slider, scroll bar, toggle or pointer events catches them over its
    // rectangle. Its receiver is the nearest object, from it up through its parents, with a
    // switched-on selectable or pointer events.
    static UiHit hit_test(Vec2 point);
    // The receiver for an element, as hit_test finds it.
    static SceneObject* receiver_of(SceneObject& element);
};

} // namespace veltrane
