#include "app/desktop/DesktopApp.h"

#include "engine/services/Ads.h"

#include "app/desktop/DesktopControls.h"
#include "app/desktop/GlRenderer.h"
#include "app/desktop/SceneDrawer.h"
#include "app/desktop/Screenshot.h"
#include "app/desktop/Window.h"
#include "app/session/DesktopSettings.h"
#include "app/session/GameContent.h"
#include "app/session/GameSession.h"
#include "app/session/SettingsFile.h"
#include "engine/EngineContext.h"
#include "engine/audio/Audio.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/data/ContentFolder.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/platform/DataDir.h"
#include "engine/platform/Display.h"
#include "engine/platform/LinkOpener.h"
#include "engine/platform/PlayerSettings.h"
#include "engine/services/Ads.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Screen.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <numeric>
#include <sstream>
#include <thread>
#include <vector>

namespace veltrane::desktop {
namespace {

// Taken before main, so the first frame's time counts the whole start-up.
const std::chrono::steady_clock::time_point process_start = std::chrono::steady_clock::now();
constexpr float longest_frame = 0.1f;
constexpr float fixed_frame = 1.0f / 60.0f;

void report_frame_times(std::vector<double> ms, std::ostream& out) {
    if (ms.empty()) return;
    double mean = std::accumulate(ms.begin(), ms.end(), 0.0) / static_cast<double>(ms.size());
    std::sort(ms.begin(), ms.end());
    double p95 =
        ms[std::min(ms.size() - 1, static_cast<size_t>(static_cast<double>(ms.size()) * 0.95))];
    char line[160];
    std::snprintf(line, sizeof line,
                  "frames: %zu, mean %.2f ms (%.1f fps), 95th percentile %.2f ms\n", ms.size(),
                  mean, mean > 0 ? 1000.0 / mean : 0.0, p95);
    out << line;
}

// Whether the settings file names a graphics quality (a missing or damaged file names none).
bool names_graphics_quality(const std::filesystem::path& file) {
    if (file.empty()) return false;
    std::ifstream in(file);
    if (!in) return false;
    const nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    return j.is_object() && j.contains("graphics_quality");
}

// Opens the window and its renderer; says in one line why not when it cannot (`fallback` tells
// the player what to run instead).
bool open_for_drawing(Window& window, GlRenderer& renderer, int width, int height, bool fullscreen,
                      bool vsync, const char* fallback, std::ostream& out) {
    renderer.bake_fonts(); // meanwhile
    std::string error;
    if (!window.open("Veltrane", width, height, fullscreen, vsync, error)) {
        out << "veltrane: " << error << " (" << fallback << ")\n";
        return false;
    }
    if (!renderer.init(error)) {
        out << "veltrane: the window cannot draw: " << error << "\n";
        return false;
    }
    return true;
}

} // namespace

int run_desktop(const LaunchOptions& options, std::ostream& out) {
    std::filesystem::path dir =
        options.data_dir.empty() ? default_data_dir() : std::filesystem::path(options.data_dir);
    if (!dir.empty()) dir = prepare_data_dir(dir);
    // Before the settings: a second copy must not write them either.
    if (std::string held; !dir.empty() && !hold_data_dir(dir, held)) {
        out << "veltrane: " << held << "\n";
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Veltrane",
                                 ("The game is already running.\n\n" + held).c_str(), nullptr);
        return 1;
    }
    SettingsFile::use(dir);
    const DesktopSettings settings = SettingsFile::stored();
    Ads::set_mode(settings.ad_placeholders ? AdMode::Placeholders : AdMode::Offline);

    Window window;
    GlRenderer renderer;
    const bool measuring =
        options.bench_frames > 0 || !options.screenshot.empty() || options.first_frame;
    // The game's start (the mission table, progress, the first scene) needs no window, so it
    // runs while the window and its drawing open, which take most of start-up. Nothing of the
    // engine is touched here until it is done.
    GameSession session;
    std::ostringstream session_out;
    bool session_started = false;
    Display::set_size(settings.window_width, settings.window_height);
    std::thread starting([&] { session_started = session.start(options, session_out); });
    const bool drawing =
        open_for_drawing(window, renderer, settings.window_width, settings.window_height,
                         settings.fullscreen && !measuring, settings.vsync && !measuring,
                         "run with --headless to play without a window", out);
    starting.join();
    out << session_out.str();
    if (!drawing || !session_started) return 1;
    // A software renderer cannot keep the frame rate at Medium: unless the player chose a level,
    // it plays at Low. Pictures keep the stored level, so they stay comparable.
    const bool pick_low = renderer.software() && options.screenshot.empty() &&
                          !names_graphics_quality(SettingsFile::file());
    float ddpi = 0, hdpi = 0, vdpi = 0;
    if (SDL_GetDisplayDPI(0, &ddpi, &hdpi, &vdpi) == 0) Display::set_dpi(hdpi, vdpi);
    // The session reset the engine's services; the window's own come on top.
    Display::set_size(window.width(), window.height());
    Input::set_mouse_pointer(true); // until a finger touches the screen
    EventSystem::install();
    LinkOpener::set_spawner(LinkOpener::system_spawner());
    // What the first frame does not need waits until it is up: the sound device (a large share
    // of start-up) and the programs of people and effects.
    bool first_frame_up = false;

    if (pick_low) PlayerSettings::current().graphics_quality = "low";
    // The session read the settings again and stores their changes; the window applies its own.
    PlayerSettings::add_listener([&window, measuring] {
        if (!measuring) window.set_vsync(PlayerSettings::current().vsync);
    });
    DesktopControls controls;
    SceneDrawer drawer(
        [&renderer](const std::string& s, float size) { return renderer.measure(s, size); });
    // Drawn at the frame's draw step, before removals and a scene switch.
    EngineContext::set_draw([&] {
        // Read every frame, so a change made on the settings screen shows at once.
        renderer.set_quality(graphics_quality(PlayerSettings::current().graphics_quality));
        renderer.draw(drawer.gather(window.width(), window.height()), window.width(),
                      window.height());
    });
    struct DrawEnd {
        ~DrawEnd() { EngineContext::set_draw(nullptr); }
    } draw_end;
    std::vector<double> frame_ms;
    frame_ms.reserve(static_cast<size_t>(std::max(0, options.bench_frames)));
    auto last = std::chrono::steady_clock::now();
    int status = 0;
    int ask_w = 0, ask_h = 0;
    while (!Application::quit_requested()) {
        SDL_Event e;
        while (SDL_PollEvent(&e))
            controls.handle(e, window);
        if (Application::quit_requested()) break;
        if (bool on = false; Display::take_fullscreen_request(on, ask_w, ask_h)) {
            if (on != window.fullscreen()) window.toggle_fullscreen();
            if (!on && ask_w > 0 && ask_h > 0) window.set_window_size(ask_w, ask_h);
        }
        Display::set_fullscreen_state(window.fullscreen());
        // Without a window manager a switch to or from full screen sends no resize event: the
        // drawable's own size is the truth.
        if (window.width() != Display::width() || window.height() != Display::height())
            Display::set_size(window.width(), window.height());
        // F11 and Alt+Enter change it outside the screen; the screen shows what is in force.
        if (!measuring) PlayerSettings::current().fullscreen = window.fullscreen();

        auto now = std::chrono::steady_clock::now();
        float dt = std::chrono::duration<float>(now - last).count();
        last = now;
        if (options.bench_frames > 0) frame_ms.push_back(static_cast<double>(dt) * 1000.0);
        Runtime::frame(options.screenshot.empty() ? std::min(dt, longest_frame) : fixed_frame);
        const int w = window.width(), h = window.height();
        // Real frames, not game time: a game paused at a prompt must still be pictured.
        if (!options.screenshot.empty() && Time::unscaled_time >= options.screenshot_at) {
            if (!write_screenshot(options.screenshot, w, h)) {
                out << "veltrane: the screenshot could not be written to " << options.screenshot
                    << "\n";
                status = 1;
            }
            break;
        }
        window.swap();
        if (options.first_frame) {
            const double ms = std::chrono::duration<double, std::milli>(
                                  std::chrono::steady_clock::now() - process_start)
                                  .count();
            out << "first frame: " << static_cast<long>(ms + 0.5) << " ms after start\n";
            break;
        }
        if (!first_frame_up) {
            first_frame_up = true;
            Audio::use_device(); // says so itself when there is no sound device
            renderer.warm_up();
        }
        // The first frame's time includes start-up; count the ones after it.
        if (options.bench_frames > 0 && static_cast<int>(frame_ms.size()) > options.bench_frames) {
            frame_ms.erase(frame_ms.begin());
            report_frame_times(frame_ms, out);
            break;
        }
    }

    if (!measuring) {
        int w = 0, h = 0;
        if (!window.fullscreen()) window.window_size(w, h);
        PlayerSettings::current().fullscreen = window.fullscreen();
        SettingsFile::store(w, h);
    }
    Audio::use_silent();
    return status;
}

int run_scenario_in_window(std::ostream& out, const ShownScenario& run, int bench_frames) {
    Window window;
    GlRenderer renderer;
    if (!open_for_drawing(window, renderer, 1280, 720, false, false,
                          "run the scenario without --show to run it headless", out))
        return 1;
    if (std::string error; !use_game_content(error)) {
        out << "veltrane: the scene list cannot be read: " << error << "\n";
        return 1;
    }
    SceneDrawer drawer(
        [&renderer](const std::string& s, float size) { return renderer.measure(s, size); });
    auto draw = [&] {
        renderer.set_quality(graphics_quality(PlayerSettings::current().graphics_quality));
        renderer.draw(drawer.gather(window.width(), window.height()), window.width(),
                      window.height());
    };
    EngineContext::set_draw(draw);
    struct DrawEnd {
        ~DrawEnd() { EngineContext::set_draw(nullptr); }
    } draw_end;
    // Kept as a ring of the last frames: the scenario's set-up before them is not timed.
    std::vector<double> frame_ms;
    size_t frames_seen = 0;
    auto last = std::chrono::steady_clock::now();
    const int status = run(
        [&] {
            // The scenario plays the game; the window only shows it, so its events are dropped.
            SDL_Event e;
            while (SDL_PollEvent(&e)) {
            }
            window.swap();
            if (bench_frames <= 0) return;
            const auto now = std::chrono::steady_clock::now();
            const double ms = std::chrono::duration<double, std::milli>(now - last).count();
            last = now;
            if (frame_ms.size() < static_cast<size_t>(bench_frames))
                frame_ms.push_back(ms);
            else
                frame_ms[frames_seen % frame_ms.size()] = ms;
            ++frames_seen;
        },
        [&](const std::string& file) {
            draw();
            if (write_screenshot(file, window.width(), window.height())) return std::string();
            return "the screenshot could not be written to " + file;
        });
    report_frame_times(std::move(frame_ms), out);
    return status;
}

} // namespace veltrane::desktop
