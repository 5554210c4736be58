/*
 * Translates SDL events into the pointer and key events the game reads, and into taps on its
 * on-screen controls. The handler converts positions to the game's pixels, queues presses, moves
 * and releases under pointer ids, and sends shortcuts to helpers that first look up the bound
 * control. State kept between events pairs each release with its press, so a release whose press
 * was not taken is ignored. Adverts and the wait for a key to bind are checked before normal play
 * and swallow the input they use.
 */
#include "app/desktop/DesktopControls.h"

#include "app/desktop/Window.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/platform/Display.h"
#include "engine/platform/PlayerSettings.h"
#include "engine/services/Ads.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiTree.h"
#include "game/weapon/FPSInputControllerMobile.h"

#include <cmath>
#include <optional>

namespace veltrane::desktop {
namespace {

// The look controller's on-screen controls, found by the operations they are bound to.
constexpr const char* look_controls = "FPSInputControllerMobile";

// The settings store keys by SDL name; a name SDL does not know gives the fallback, so a damaged
// entry cannot leave an action without a key.
SDL_Keycode key_of(const std::string& name, SDL_Keycode fallback) {
    SDL_Keycode k = SDL_GetKeyFromName(name.c_str());
    return k == SDLK_UNKNOWN ? fallback : k;
}

std::optional<Key> game_key(SDL_Keycode k) {
    switch (k) {
    case SDLK_ESCAPE:
        return Key::Escape;
    case SDLK_AC_BACK:
        return Key::Back;
    case SDLK_SPACE:
        return Key::Space;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT:
        return Key::Shift;
    case SDLK_RETURN:
        return Key::Enter;
    case SDLK_F5:
        return Key::F5;
    case SDLK_F11:
        return Key::F11;
    case SDLK_UP:
        return Key::Up;
    case SDLK_DOWN:
        return Key::Down;
    case SDLK_LEFT:
        return Key::Left;
    case SDLK_RIGHT:
        return Key::Right;
    case SDLK_TAB:
        return Key::Tab;
    default:
        break;
    }
    // Relies on Key::A to Key::Z being consecutive, as SDL's letters are: SDLK_d is 3 past SDLK_a,
    // so it becomes Key::A + 3.
    if (k >= SDLK_a && k <= SDLK_z)
        return static_cast<Key>(static_cast<int>(Key::A) + (k - SDLK_a));
    return std::nullopt;
}

// An on-screen control that a tap would operate now: shown, and interactable if it is a button.
SceneObject* usable_control(const char* op) {
    SceneObject* element = EventSystem::find_bound(look_controls, op);
    if (!element || !element->active_in_hierarchy()) return nullptr;
    // An element with no Button passes on visibility alone.
    if (const Button* b = element->get_component<Button>();
        b && (!b->interactable || !b->enabled()))
        return nullptr;
    return element;
}

// Asks which element would receive a pointer here, so a point where another control is the
// receiver does not count as look area.
bool on_look_area(Vec2 pixels) {
    SceneObject* pad = EventSystem::find_bound(look_controls, "touched");
    return pad && EventSystem::receiver_at(ui::Screen::to_reference(pixels)) == pad;
}

} // namespace

// Mouse positions come in window units, which differ from drawable pixels on a dense display. With
// a 1280x720 window drawn at 2560x1440, (100, 50) becomes (200, 1340). The floor of 1 avoids
// dividing by zero.
Vec2 DesktopControls::to_pixels(int x, int y, Window& window) const {
    int ww = 1, wh = 1;
    window.window_size(ww, wh);
    float sx = static_cast<float>(window.width()) / static_cast<float>(std::max(ww, 1));
    float sy = static_cast<float>(window.height()) / static_cast<float>(std::max(wh, 1));
    // SDL counts from the top; the game from the bottom.
    return {static_cast<float>(x) * sx,
            static_cast<float>(window.height()) - static_cast<float>(y) * sy};
}

void DesktopControls::tap_fire() {
    if (SceneObject* fire = usable_control("Shoot")) EventSystem::tap(*fire);
}

// In hold mode a press starts the breath and the release ends it; otherwise a second press ends it
// and releases do nothing. Starting needs a usable button, but ending goes straight to the
// controller, so the breath can still be let go after the button is hidden.
void DesktopControls::breath_key(bool down) {
    FPSInputControllerMobile* look = FPSInputControllerMobile::instance.get();
    const bool held = look && look->stealth_bool;
    const bool hold_mode = PlayerSettings::current().holds_breath();
    if (down && held && !hold_mode)
        look->release_breath();
    else if (down && !held) {
        if (SceneObject* breath = usable_control("Holdbreath")) EventSystem::tap(*breath);
    } else if (!down && held && hold_mode)
        look->release_breath();
}

bool DesktopControls::move_zoom(float steps) {
    SceneObject* element = EventSystem::find_bound(look_controls, "slider_clicking_sound_fun");
    Slider* s =
        element && element->active_in_hierarchy() ? element->get_component<Slider>() : nullptr;
    // Tells the caller to give the wheel to a list instead.
    if (!s) return false;
    // A sixteenth of the range per notch, but at least 1: a range of 40 moves by 2.5, a range of
    // 10 by 1.
    float step = std::max(1.0f, (s->max_value() - s->min_value()) / 16.0f);
    // Relative, so every notch of a fast turn counts, not only the last of the frame.
    EventSystem::step_slider(*s, steps * step);
    return true;
}

void DesktopControls::scroll_list(float steps) {
    // The frontmost scroll bar on screen: the menus show at most one list at a time.
    Scrollbar* bar = nullptr;
    // The last match wins, which is the frontmost only while the elements are listed back to
    // front.
    for (const UiElement& e : UiTree::elements())
        if (Scrollbar* b = e.object->get_component<Scrollbar>();
            b && b->enabled() && b->interactable)
            bar = b;
    if (!bar) return;
    // Not through a panel that covers the bar (a promotion or a reward on top of the list).
    if (std::optional<Rect> r = UiTree::rect_of(bar->object())) {
        // Tests the bar's centre and climbs from whatever was hit, since that may be a child such
        // as the handle. Reaching the root without meeting the bar means something else is there,
        // and the wheel is ignored.
        SceneObject* up =
            UiTree::hit_test({r->x + r->width * 0.5f, r->y + r->height * 0.5f}).element;
        while (up && up != &bar->object())
            up = up->parent();
        if (!up) return;
    }
    // Wheel down moves on through the list, a handle's length per notch.
    EventSystem::drag_scrollbar(*bar, bar->value() - steps * std::max(bar->size(), 0.05f));
}

void DesktopControls::handle(const SDL_Event& e, Window& window) {
    switch (e.type) {
    case SDL_QUIT:
        Application::quit();
        break;
    case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
            Input::queue_focus(true);
        else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
            Input::queue_focus(false);
        else if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            Display::set_size(window.width(), window.height());
        }
        break;
    case SDL_MOUSEBUTTONDOWN: {
        // SDL also makes mouse events out of touches; those must not switch the game back to mouse
        // mode.
        if (e.button.which != SDL_TOUCH_MOUSEID) Input::set_mouse_pointer(true);
        Vec2 p = to_pixels(e.button.x, e.button.y, window);
        last_mouse_ = p;
        // Under an advert no press reaches the game. The mark is a 120 pixel square: in a 1280x720
        // window, x above 1160 and y above 600, as y counts upwards.
        if (Ads::showing()) {
            // The close mark in the top-right corner.
            if (Ads::overlay().can_close && p.x > static_cast<float>(window.width()) - 120 &&
                p.y > static_cast<float>(window.height()) - 120)
                Ads::close_early();
            break;
        }
        if (e.button.button == SDL_BUTTON_LEFT && !left_down_) {
            left_down_ = true;
            // Decided at the press, because the release may land on another control.
            left_on_look_area_ = on_look_area(p);
            left_down_ticks_ = SDL_GetTicks();
            left_down_at_ = p;
            left_travel_ = 0;
            Input::queue_pointer_down(0, p);
        } else if (e.button.button == SDL_BUTTON_RIGHT && !right_down_) {
            // The look drag starts at the pad's centre, wherever the mouse is. With no pad
            // right_down_ stays false, so the moves and release that follow are ignored too.
            SceneObject* pad = EventSystem::find_bound(look_controls, "touched");
            std::optional<Vec2> centre = pad ? EventSystem::centre_of(*pad) : std::nullopt;
            if (!centre) break;
            right_down_ = true;
            right_pointer_ = Input::unused_pointer_id();
            right_pointer_at_ = ui::Screen::to_pixels(*centre);
            Input::queue_pointer_down(right_pointer_, right_pointer_at_);
        }
        break;
    }
    case SDL_MOUSEMOTION: {
        Vec2 p = to_pixels(e.motion.x, e.motion.y, window);
        Vec2 d = p - last_mouse_;
        last_mouse_ = p;
        if (left_down_) {
            // The greatest distance, not the last one, so a drag that returns to its start is not
            // taken for a click.
            left_travel_ = std::max(left_travel_, glm::length(p - left_down_at_));
        }
        Input::queue_pointer_move(0, p);
        if (right_down_) {
            // Moves by the mouse's change only: from a centre of (960, 360), a mouse going from
            // (300, 200) to (310, 195) puts the pointer at (970, 355).
            right_pointer_at_ += d;
            Input::queue_pointer_move(right_pointer_, right_pointer_at_);
        }
        break;
    }
    case SDL_MOUSEBUTTONUP: {
        Vec2 p = to_pixels(e.button.x, e.button.y, window);
        if (e.button.button == SDL_BUTTON_LEFT && left_down_) {
            left_down_ = false;
            // Queued before the tap, so the look pointer is already released when fire is tapped.
            Input::queue_pointer_up(0, p);
            bool short_click = left_travel_ < 4 && SDL_GetTicks() - left_down_ticks_ <= 300;
            if (left_on_look_area_ && short_click) tap_fire();
        } else if (e.button.button == SDL_BUTTON_RIGHT && right_down_) {
            right_down_ = false;
            Input::queue_pointer_up(right_pointer_, right_pointer_at_);
        }
        break;
    }
    case SDL_MOUSEWHEEL:
        if (!move_zoom(static_cast<float>(e.wheel.y))) scroll_list(static_cast<float>(e.wheel.y));
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        // Finger positions run from 0 to 1 from the top left: (0.25, 0.25) in 1280x720 is (320,
        // 540).
        Vec2 p(e.tfinger.x * static_cast<float>(window.width()),
               (1.0f - e.tfinger.y) * static_cast<float>(window.height()));
        auto it = fingers_.find(e.tfinger.fingerId);
        if (e.type == SDL_FINGERDOWN) {
            Input::set_mouse_pointer(false);
            // A repeated press keeps the id it has; a new one would leave the first pointer down
            // for good.
            if (it != fingers_.end()) break;
            int id = Input::unused_pointer_id();
            fingers_[e.tfinger.fingerId] = id;
            Input::queue_pointer_down(id, p);
        } else if (it != fingers_.end()) {
            if (e.type == SDL_FINGERMOTION) {
                Input::queue_pointer_move(it->second, p);
            } else {
                Input::queue_pointer_up(it->second, p);
                // Forgotten on release, so a later touch with the same finger id gets a fresh
                // pointer.
                fingers_.erase(it);
            }
        }
        break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        const bool down = e.type == SDL_KEYDOWN;
        const SDL_Keycode k = e.key.keysym.sym;
        const PlayerSettings& keys = PlayerSettings::current();
        const SDL_Keycode back_key = key_of(keys.key_back, SDLK_ESCAPE);
        if (PlayerSettings::listening_for_key) {
            // Releases still reach the game (a key held when the wait began must come up; one
            // that went down during it was never held, so its release does nothing).
            if (down && !e.key.repeat)
                Input::queue_key_name(SDL_GetKeyName(k));
            else if (!down && k == back_key)
                Input::queue_key(Key::Escape, false);
            else if (!down)
                if (std::optional<Key> key = game_key(k)) Input::queue_key(*key, false);
            break;
        }
        const bool alt_enter = k == SDLK_RETURN && (e.key.keysym.mod & KMOD_ALT);
        // Comes after the wait for a key, so the full-screen key can itself be bound. Its press
        // never reaches the game.
        if (down && !e.key.repeat && (k == key_of(keys.key_fullscreen, SDLK_F11) || alt_enter)) {
            window.toggle_fullscreen();
            break;
        }
        if (k == back_key && Ads::showing()) {
            if (down && Ads::overlay().can_close) back_closed_advert_ = Ads::close_early();
            break;
        }
        // The release of the press that closed an advert is not a back press of its own: the
        // screen under the advert would take it and leave (a menu's back acts on release).
        if (k == back_key && back_closed_advert_) {
            if (!down) back_closed_advert_ = false;
            break;
        }
        if (e.key.repeat) break;
        if (down) Input::queue_key_name(SDL_GetKeyName(k));
        // No break here: the fire and breath keys also go on to the game as ordinary keys below.
        if (down && k == key_of(keys.key_fire, SDLK_SPACE)) tap_fire();
        if (k == key_of(keys.key_breath, SDLK_LSHIFT)) breath_key(down);
        // A rebound back key arrives as Escape in place of its own key. The real Escape still maps
        // to Key::Escape through game_key.
        if (k == back_key)
            Input::queue_key(Key::Escape, down);
        else if (std::optional<Key> key = game_key(k))
            Input::queue_key(*key, down);
        break;
    }
    default:
        break;
    }
}

} // namespace veltrane::desktop
