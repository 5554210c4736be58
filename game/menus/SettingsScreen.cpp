#include "game/menus/SettingsScreen.h"

#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/input/Input.h"
#include "engine/platform/Display.h"
#include "engine/platform/PlayerSettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/KeyboardNavigation.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTree.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <iterator>

namespace veltrane {
namespace {

std::string PlayerSettings::*const key_members[SettingsScreen::key_count] = {
    &PlayerSettings::key_fire, &PlayerSettings::key_breath, &PlayerSettings::key_back,
    &PlayerSettings::key_fullscreen};
const char* const key_actions[SettingsScreen::key_count] = {"FIRE", "BREATH", "BACK",
                                                            "FULL SCREEN"};
const PlayerSettings defaults;

const char* const qualities[] = {"low", "medium", "high"};
const char* const text_sizes[] = {"SMALL", "NORMAL", "LARGE", "LARGEST"};

std::string upper(std::string s) {
    for (char& c : s)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

void write(const Ref<Text>& text, const std::string& s) {
    if (text) text->text = s;
}

const char* on_off(bool on) {
    return on ? "ON" : "OFF";
}

int quality_index(const std::string& q) {
    for (int i = 0; i < 3; ++i)
        if (q == qualities[i]) return i;
    return 1; // an unknown level is drawn as medium
}

int text_size_index(float scale) {
    int best = 1;
    for (int i = 0; i < 4; ++i)
        if (std::fabs(SettingsScreen::text_scales[i] - scale) <
            std::fabs(SettingsScreen::text_scales[best] - scale))
            best = i;
    return best;
}

void store() {
    PlayerSettings::changed();
}

SceneObject* owner(const Ref<Text>& text) {
    // A row's value text is the label of the row's button.
    return text ? text->object().parent() : nullptr;
}

} // namespace

void SettingsScreen::describe(TypeBuilder<SettingsScreen>& t) {
    using S = SettingsScreen;
    t.field("look_slider", &S::look_slider)
        .field("zoomed_slider", &S::zoomed_slider)
        .field("look_value", &S::look_value)
        .field("zoomed_value", &S::zoomed_value)
        .field("invert_look_text", &S::invert_look_text)
        .field("breath_mode_text", &S::breath_mode_text)
        .field("fullscreen_text", &S::fullscreen_text)
        .field("vsync_text", &S::vsync_text)
        .field("graphics_quality_text", &S::graphics_quality_text)
        .field("text_size_text", &S::text_size_text)
        .field("reduce_motion_text", &S::reduce_motion_text)
        .field("colour_blind_markers_text", &S::colour_blind_markers_text)
        .field("key_texts", &S::key_texts)
        .field("status_text", &S::status_text)
        .field("rows", &S::rows)
        .field("focus_marker", &S::focus_marker)
        .field("focus_area", &S::focus_area)
        .field("focused", &S::focused)
        .field("listening", &S::listening);
    t.op("look_sensitivity_changed", &S::look_sensitivity_changed)
        .op("zoomed_sensitivity_changed", &S::zoomed_sensitivity_changed)
        .op("toggle_invert_look", &S::toggle_invert_look)
        .op("next_breath_mode", &S::next_breath_mode)
        .op("toggle_fullscreen", &S::toggle_fullscreen)
        .op("toggle_vsync", &S::toggle_vsync)
        .op("next_graphics_quality", &S::next_graphics_quality)
        .op("next_text_size", &S::next_text_size)
        .op("toggle_reduce_motion", &S::toggle_reduce_motion)
        .op("toggle_colour_blind_markers", &S::toggle_colour_blind_markers)
        .op("rebind", &S::rebind)
        .op("reset_keys", &S::reset_keys)
        .op("open", &S::open)
        .op("close", &S::close);
}

std::string SettingsScreen::shown_key(const std::string& name) {
    return upper(name);
}

int SettingsScreen::key_in_use(const std::string& name, int except) {
    const PlayerSettings& s = PlayerSettings::current();
    for (int i = 0; i < key_count; ++i)
        if (i != except && upper(s.*key_members[i]) == upper(name)) return i;
    return -1;
}

void SettingsScreen::on_enable() {
    // The rows have their own order and Left and Right change values: the menus' navigation
    // waits while the panel is open.
    KeyboardNavigation::claim(*this);
    write(status_text, "");
    refresh();
}

void SettingsScreen::on_disable() {
    KeyboardNavigation::release(*this);
    stop_listening();
    focused = -1;
    if (focus_marker) focus_marker->set_active(false);
}

void SettingsScreen::refresh() {
    const PlayerSettings& s = PlayerSettings::current();
    char number[16];
    if (look_slider) look_slider->set_value_without_notify(s.look_sensitivity);
    std::snprintf(number, sizeof number, "%.2f", static_cast<double>(s.look_sensitivity));
    write(look_value, number);
    if (zoomed_slider) zoomed_slider->set_value_without_notify(s.zoomed_sensitivity);
    std::snprintf(number, sizeof number, "%.2f", static_cast<double>(s.zoomed_sensitivity));
    write(zoomed_value, number);
    write(invert_look_text, on_off(s.invert_look));
    write(breath_mode_text, s.holds_breath() ? "HOLD" : "TOGGLE");
    write(fullscreen_text, on_off(s.fullscreen));
    write(vsync_text, on_off(s.vsync));
    write(graphics_quality_text, upper(qualities[quality_index(s.graphics_quality)]));
    write(text_size_text, text_sizes[text_size_index(s.text_scale)]);
    write(reduce_motion_text, on_off(s.reduce_motion));
    write(colour_blind_markers_text, on_off(s.colour_blind_markers));
    for (int i = 0; i < key_count && i < static_cast<int>(key_texts.size()); ++i)
        write(key_texts[static_cast<size_t>(i)],
              i == listening ? "PRESS A KEY" : shown_key(s.*key_members[i]));
}

void SettingsScreen::look_sensitivity_changed() {
    if (!look_slider) return;
    PlayerSettings::current().look_sensitivity = look_slider->value();
    store();
    refresh();
}

void SettingsScreen::zoomed_sensitivity_changed() {
    if (!zoomed_slider) return;
    PlayerSettings::current().zoomed_sensitivity = zoomed_slider->value();
    store();
    refresh();
}

void SettingsScreen::toggle_invert_look() {
    PlayerSettings& s = PlayerSettings::current();
    s.invert_look = !s.invert_look;
    store();
    refresh();
}

void SettingsScreen::next_breath_mode() {
    PlayerSettings& s = PlayerSettings::current();
    s.breath_mode = s.holds_breath() ? "toggle" : "hold";
    store();
    refresh();
}

void SettingsScreen::toggle_fullscreen() {
    PlayerSettings& s = PlayerSettings::current();
    s.fullscreen = !s.fullscreen;
    Display::request_fullscreen(s.fullscreen);
    store();
    refresh();
}

void SettingsScreen::toggle_vsync() {
    PlayerSettings& s = PlayerSettings::current();
    s.vsync = !s.vsync;
    store();
    refresh();
}

void SettingsScreen::next_graphics_quality(int step) {
    PlayerSettings& s = PlayerSettings::current();
    // Past the last level comes round to the first, and back.
    s.graphics_quality = qualities[(quality_index(s.graphics_quality) + (step < 0 ? 2 : 1)) % 3];
    store();
    refresh();
}

void SettingsScreen::next_text_size(int step) {
    PlayerSettings& s = PlayerSettings::current();
    const int n = static_cast<int>(std::size(text_scales));
    const int i = (text_size_index(s.text_scale) + (step < 0 ? n - 1 : 1)) % n;
    s.text_scale = text_scales[i];
    store();
    refresh();
}

void SettingsScreen::toggle_reduce_motion() {
    PlayerSettings& s = PlayerSettings::current();
    s.reduce_motion = !s.reduce_motion;
    store();
    refresh();
}

void SettingsScreen::toggle_colour_blind_markers() {
    PlayerSettings& s = PlayerSettings::current();
    s.colour_blind_markers = !s.colour_blind_markers;
    store();
    refresh();
}

void SettingsScreen::rebind(int which) {
    if (which < 0 || which >= key_count) return;
    listening = which;
    PlayerSettings::listening_for_key = true;
    write(status_text,
          std::string("Press the new ") + key_actions[which] + " key (Escape cancels)");
    refresh();
}

void SettingsScreen::reset_keys() {
    stop_listening();
    PlayerSettings& s = PlayerSettings::current();
    for (auto member : key_members)
        s.*member = defaults.*member;
    store();
    write(status_text, "Keys reset to their defaults");
    refresh();
}

void SettingsScreen::open() {
    object().set_active(true);
}

void SettingsScreen::close() {
    object().set_active(false);
}

void SettingsScreen::stop_listening() {
    if (listening < 0) return;
    listening = -1;
    PlayerSettings::listening_for_key = false;
    refresh();
}

void SettingsScreen::take_key(const std::string& name) {
    const int which = listening;
    // Escape gives up, unless Escape is what the back key is to be.
    if (upper(name) == "ESCAPE" && which != 2) {
        stop_listening();
        write(status_text, "");
        return;
    }
    if (const int other = key_in_use(name, which); other >= 0) {
        stop_listening();
        write(status_text, shown_key(name) + " is already the " + key_actions[other] + " key");
        return;
    }
    PlayerSettings::current().*key_members[which] = name;
    stop_listening();
    store();
    write(status_text, std::string(key_actions[which]) + " key: " + shown_key(name));
    refresh();
}

SceneObject* SettingsScreen::focused_row() const {
    if (focused < 0 || focused >= static_cast<int>(rows.size())) return nullptr;
    SceneObject* row = rows[static_cast<size_t>(focused)].get();
    return row && row->active_in_hierarchy() ? row : nullptr;
}

void SettingsScreen::move_focus(int step) {
    const int n = static_cast<int>(rows.size());
    if (n == 0) return;
    int i = focused < 0 ? (step > 0 ? -1 : 0) : focused;
    for (int tried = 0; tried < n; ++tried) {
        i = (i + step + n) % n;
        const SceneObject* row = rows[static_cast<size_t>(i)].get();
        if (row && row->active_in_hierarchy()) {
            focused = i;
            return;
        }
    }
}

void SettingsScreen::change_focused(int step) {
    SceneObject* row = focused_row();
    if (!row) return;
    if (Slider* slider = row->get_component<Slider>()) {
        if (slider->interactable)
            slider->set_value(slider->value() + static_cast<float>(step) *
                                                    (slider->max_value() - slider->min_value()) /
                                                    20);
    } else if (row == owner(graphics_quality_text)) {
        next_graphics_quality(step);
    } else if (row == owner(text_size_text)) {
        next_text_size(step);
    } else if (row->get_component<Button>()) {
        KeyboardNavigation::tap(*row);
    }
}

void SettingsScreen::place_focus_marker() {
    if (!focus_marker) return;
    SceneObject* row = focused_row();
    std::optional<Rect> r = row ? UiTree::rect_of(*row) : std::nullopt;
    std::optional<Rect> area = focus_area ? UiTree::rect_of(*focus_area) : std::nullopt;
    auto* layout = focus_marker->get_component<RectLayout>();
    if (!r || !area || !layout) {
        focus_marker->set_active(false);
        return;
    }
    focus_marker->set_active(true);
    layout->anchored_position = {r->x - 16 - (area->x + area->width * 0.5f),
                                 r->y + r->height * 0.5f - (area->y + area->height * 0.5f)};
}

void SettingsScreen::update() {
    if (listening >= 0) {
        if (!Input::named_keys_down().empty()) take_key(Input::named_keys_down().front());
        return;
    }
    if (Input::get_key_down(Key::Down)) move_focus(1);
    if (Input::get_key_down(Key::Up)) move_focus(-1);
    // A row hidden under the focus (an on/off pair swapping) passes it to the next shown one.
    if (focused >= 0 && !focused_row()) move_focus(1);
    if (Input::get_key_down(Key::Left)) change_focused(-1);
    if (Input::get_key_down(Key::Right)) change_focused(1);
    if (Input::get_key_down(Key::Enter))
        if (SceneObject* row = focused_row()) KeyboardNavigation::tap(*row);
    refresh();
    if (focused >= 0) place_focus_marker();
}

VELTRANE_REGISTER(SettingsScreen)

} // namespace veltrane
