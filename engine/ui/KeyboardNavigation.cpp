/*
 * Each input step first lets pointer-downs that did not come from keys clear the focus, then turns
 * the keys that went down into one action: a focus start, a move or a tap. The buttons to move
 * between are worked out afresh from the UI tree, so only the focus, the claims and the ids of
 * key-made taps last between steps, in one state shared by the static methods. A tap goes out as
 * ordinary pointer events, and its noted id lets a later process() tell its pointer-down from the
 * player's.
 */
#include "engine/ui/KeyboardNavigation.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/services/Ads.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiTree.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace veltrane {
namespace {

struct State {
    Ref<SceneObject> focused;
    // Entries that have gone empty are dropped in left_alone() and release(), so an owner need not
    // release its claim before it goes away.
    std::vector<Ref<Behaviour>> claims;
    // The pointers of taps that keys queued: their pointer-downs are not the player's.
    std::vector<int> own_taps;
};

State& state() {
    static State s;
    return s;
}

struct Candidate {
    SceneObject* object;
    Rect rect;
};

Vec2 centre(const Rect& r) {
    return {r.x + r.width / 2, r.y + r.height / 2};
}

bool usable_button(const SceneObject& o) {
    const Button* b = o.get_component<Button>();
    return b && b->enabled() && b->interactable && o.active_in_hierarchy();
}

// Besides answering, this drops the empty claims, so the loop below can dereference the rest. A
// claim whose owner is merely disabled stays in the list and holds the keys again once the owner
// is back on.
bool left_alone(const std::vector<UiElement>& shown) {
    if (Ads::showing()) return true;
    State& s = state();
    std::erase_if(s.claims, [](const Ref<Behaviour>& c) { return !c; });
    for (const Ref<Behaviour>& c : s.claims)
        if (c->is_active_and_enabled()) return true;
    // One shown canvas that keeps the keys is enough to stop navigation on all the others.
    return std::any_of(shown.begin(), shown.end(), [](const UiElement& e) {
        const Canvas* c = e.object->get_component<Canvas>();
        return c && c->enabled() && !c->keyboard_navigation;
    });
}

// Top to bottom in rows, each row left to right; a row holds the buttons whose middles lie
// within half a button's height of its first one.
void reading_order(std::vector<Candidate>& list) {
    // y grows upwards, so descending middles run top to bottom. The row scan below needs this
    // order: it stops at the first button that is too low.
    std::stable_sort(list.begin(), list.end(), [](const Candidate& a, const Candidate& b) {
        return centre(a.rect).y > centre(b.rect).y;
    });
    for (size_t start = 0; start < list.size();) {
        const float y = centre(list[start].rect).y;
        size_t end = start + 1;
        // The distance is measured from the row's first button, not the previous one. With heights
        // of 40 the limit is 20: middles at 300 and 290 share a row, while 275 starts the next,
        // being 25 below the first though only 15 below its neighbour.
        while (end < list.size() &&
               y - centre(list[end].rect).y <
                   std::min(list[start].rect.height, list[end].rect.height) / 2)
            ++end;
        std::stable_sort(
            list.begin() + static_cast<std::ptrdiff_t>(start),
            list.begin() + static_cast<std::ptrdiff_t>(end),
            [](const Candidate& a, const Candidate& b) { return a.rect.x < b.rect.x; });
        start = end;
    }
}

std::vector<Candidate> find_candidates(const std::vector<UiElement>& shown) {
    if (left_alone(shown)) return {};
    const Vec2 screen = ui::Screen::size();
    std::vector<Candidate> all;
    const Canvas* top = nullptr;
    for (const UiElement& e : shown) {
        if (!usable_button(*e.object) || e.rect.width <= 0 || e.rect.height <= 0) continue;
        const Vec2 c = centre(e.rect);
        // A middle outside the screen could not be tapped, so such a button gets no focus even if
        // part of it shows.
        if (c.x < 0 || c.y < 0 || c.x > screen.x || c.y > screen.y) continue;
        // Only what a click there would reach: not a button under a prompt or a cover.
        if (UiTree::hit_test(c).receiver != e.object) continue;
        all.push_back({e.object, e.rect});
        // The last button that passes decides the canvas, which relies on `shown` running from the
        // back canvas to the front one.
        top = e.canvas;
    }
    // A candidate does not carry its canvas, so it is looked up again by object; buttons on
    // canvases other than the chosen one go.
    std::erase_if(all, [&](const Candidate& c) {
        for (const UiElement& e : shown)
            if (e.object == c.object) return e.canvas != top;
        return true;
    });
    reading_order(all);
    return all;
}

// The gap between two spans, 0 where they overlap.
float gap(float lo_a, float hi_a, float lo_b, float hi_b) {
    // Spans 0 to 10 and 15 to 20 give 15 - 10 = 5; overlapping spans give a negative difference,
    // which is raised to 0.
    return std::max(0.0f, std::max(lo_a, lo_b) - std::min(hi_a, hi_b));
}

// The nearest candidate whose middle lies beyond `from`'s in `direction`; one in line (sharing
// a row or column) beats a closer one off to the side.
const Candidate* nearest(const std::vector<Candidate>& list, const Candidate& from,
                         Vec2 direction) {
    const Vec2 a = centre(from.rect);
    const bool across = direction.x != 0;
    const Candidate* best = nullptr;
    float best_score = 0;
    for (const Candidate& c : list) {
        if (c.object == from.object) continue;
        const Vec2 b = centre(c.rect);
        const float ahead = glm::dot(b - a, direction);
        // Less than one unit ahead counts as level or behind, so rounding noise within a row
        // cannot make an Up or Down move.
        if (ahead < 1) continue;
        const float side = across ? gap(from.rect.y, from.rect.y + from.rect.height, c.rect.y,
                                        c.rect.y + c.rect.height)
                                  : gap(from.rect.x, from.rect.x + from.rect.width, c.rect.x,
                                        c.rect.x + c.rect.width);
        const float off_centre = across ? std::fabs(b.y - a.y) : std::fabs(b.x - a.x);
        // Moving right among buttons 40 high, one 200 ahead in the same row scores 200. One only
        // 100 ahead but 80 higher has a gap of 40 and scores 100 + 160 + 8 = 268, so the aligned
        // one wins. On equal scores the earlier in reading order stays.
        const float score = ahead + 4 * side + 0.1f * off_centre;
        if (!best || score < best_score) {
            best = &c;
            best_score = score;
        }
    }
    return best;
}

bool went_down(Key k) {
    return Input::get_key_down(k);
}

} // namespace

void KeyboardNavigation::reset() {
    State& s = state();
    s.focused.reset();
    s.claims.clear();
    s.own_taps.clear();
}

// Claims are not counted: a repeated claim adds nothing, and one release() ends it.
void KeyboardNavigation::claim(const Behaviour& owner) {
    State& s = state();
    for (const Ref<Behaviour>& c : s.claims)
        if (c.get() == &owner) return;
    // The list holds non-const refs, but the owner is only compared and asked whether it is
    // active.
    s.claims.emplace_back(const_cast<Behaviour*>(&owner));
}

void KeyboardNavigation::release(const Behaviour& owner) {
    std::erase_if(state().claims, [&](const Ref<Behaviour>& c) { return !c || c.get() == &owner; });
}

// Returning null here does not clear the stored focus, so the highlight comes back when the button
// is usable and the keys are free again.
SceneObject* KeyboardNavigation::focused() {
    SceneObject* o = state().focused.get();
    if (!o || !usable_button(*o) || left_alone(UiTree::elements())) return nullptr;
    return o;
}

bool KeyboardNavigation::tap(const SceneObject& element) {
    const std::optional<Vec2> c = EventSystem::centre_of(element);
    if (!c) return false;
    const int id = EventSystem::touch_down_at(*c);
    EventSystem::touch_up_at(id, *c);
    // process() forgives one pointer-down with this id; without the note the tap would hide the
    // focus it was made from.
    state().own_taps.push_back(id);
    return true;
}

std::vector<SceneObject*> KeyboardNavigation::candidates() {
    std::vector<SceneObject*> out;
    for (const Candidate& c : find_candidates(UiTree::elements()))
        out.push_back(c.object);
    return out;
}

void KeyboardNavigation::process() {
    State& s = state();
    // This runs before the early return for steps without keys, so a click alone hides the focus.
    // An id is erased once matched, so a later pointer that reuses it counts as the player's.
    for (const PointerEvent& e : Input::pointer_events()) {
        if (e.kind != PointerEvent::Kind::Down) continue;
        if (auto own = std::find(s.own_taps.begin(), s.own_taps.end(), e.id);
            own != s.own_taps.end())
            s.own_taps.erase(own);
        else
            s.focused.reset();
    }
    const bool tab = went_down(Key::Tab);
    const bool back_tab = tab && Input::get_key(Key::Shift);
    std::optional<Vec2> direction;
    // One direction per step: of arrows going down together, the first in this chain wins.
    if (went_down(Key::Up))
        direction = Vec2{0, 1};
    else if (went_down(Key::Down))
        direction = Vec2{0, -1};
    else if (went_down(Key::Left))
        direction = Vec2{-1, 0};
    else if (went_down(Key::Right))
        direction = Vec2{1, 0};
    const bool press = went_down(Key::Enter) || went_down(Key::Space);
    if (!tab && !direction && !press) return;

    // Keys the interface does not take now keep the focus for when it does again.
    const std::vector<UiElement> shown = UiTree::elements();
    if (left_alone(shown)) return;
    const std::vector<Candidate> list = find_candidates(shown);
    auto at = std::find_if(list.begin(), list.end(),
                           [&](const Candidate& c) { return c.object == s.focused.get(); });
    if (at == list.end()) {
        // Nothing in focus yet, or it went away with its screen: show where the focus starts.
        s.focused.reset();
        // Enter and Space need a focus the player can already see, so here they neither tap nor
        // start one.
        if (!list.empty() && !press)
            s.focused = ref(back_tab ? list.back().object : list.front().object);
        return;
    }
    // When several keys go down in one step, a press beats Tab and Tab beats the arrows.
    if (press) {
        tap(*at->object);
    } else if (tab) {
        const auto n = static_cast<std::ptrdiff_t>(list.size());
        // Stepping back adds n - 1 so the sum never goes negative: with 4 buttons, Shift+Tab from
        // index 0 gives 3 % 4 = 3, and Tab from 3 gives 4 % 4 = 0.
        const std::ptrdiff_t i = ((at - list.begin()) + (back_tab ? n - 1 : 1)) % n;
        s.focused = ref(list[static_cast<size_t>(i)].object);
    } else if (const Candidate* next = nearest(list, *at, *direction)) {
        // With no button in that direction the focus stays put; unlike Tab, the arrows do not
        // wrap.
        s.focused = ref(next->object);
    }
}

} // namespace veltrane
