#pragma once
// The settings screen's own rows beyond music and sound: look and zoomed sensitivity, invert
// look, breath by holding or toggling, the four keys (rebound by pressing the new key, reset to
// defaults, a key already in use refused), full screen, vsync, graphics quality, reduce motion,
// colour-blind markers and text size. Each change is put in force and stored at once
// (PlayerSettings). The same panel serves the main menu and the pause menu.
//
// Every control is reached by mouse and keyboard: Up and Down move the focus through `rows`
// (skipping hidden ones), Left and Right change the focused value, Enter presses it.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <string>
#include <vector>

namespace veltrane {

class Slider;
class Text;

class SettingsScreen : public Behaviour {
    VELTRANE_COMPONENT(SettingsScreen, Behaviour)
public:
    Ref<Slider> look_slider, zoomed_slider;
    Ref<Text> look_value, zoomed_value;
    Ref<Text> invert_look_text, breath_mode_text, fullscreen_text, vsync_text,
        graphics_quality_text, text_size_text, reduce_motion_text, colour_blind_markers_text;
    // Fire, breath, back and full screen, in the order of `rebind`'s argument.
    std::vector<Ref<Text>> key_texts;
    Ref<Text> status_text;
    // The controls in keyboard order, and the mark put beside the focused one (a child of
    // `focus_area`, which is centred on the screen).
    std::vector<Ref<SceneObject>> rows;
    Ref<SceneObject> focus_marker, focus_area;
    int focused = -1;   // index into rows; -1 before the keyboard is first used
    int listening = -1; // key being bound (0 fire … 3 full screen), -1 none

    static constexpr int key_count = 4;
    // The choices of the text size row.
    static constexpr float text_scales[] = {0.85f, 1.0f, 1.15f, 1.3f};

    static void describe(TypeBuilder<SettingsScreen>& t);

    void on_enable() override;
    void on_disable() override;
    void update() override;

    // Bindings of the rows.
    void look_sensitivity_changed();
    void zoomed_sensitivity_changed();
    void toggle_invert_look();
    void next_breath_mode();
    void toggle_fullscreen();
    void toggle_vsync();
    void next_graphics_quality(int step);
    void next_text_size(int step);
    void toggle_reduce_motion();
    void toggle_colour_blind_markers();
    void rebind(int which);
    void reset_keys();
    // Open and close the panel where no menu does it (the pause menu).
    void open();
    void close();

    // The key a binding names, as the screen shows it ("LEFT SHIFT").
    static std::string shown_key(const std::string& name);
    // The other action already bound to `name` (case aside), or -1.
    static int key_in_use(const std::string& name, int except);

private:
    void refresh();
    void take_key(const std::string& name);
    void stop_listening();
    void move_focus(int step);
    void change_focused(int step);
    void place_focus_marker();
    SceneObject* focused_row() const;
};

} // namespace veltrane
