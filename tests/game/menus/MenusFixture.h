#pragma once
// A fresh install in a fresh process: empty progress store, no analytics sent, and scenes
// built from a stand-in that names each scene by one root object (or fails on purpose).
#include "engine/platform/Prefs.h"
#include "engine/platform/PrefsStore.h"
#include "engine/services/Analytics.h"
#include "tests/support/RuntimeFixture.h"

#include <memory>
#include <string>
#include <vector>

namespace veltrane::test {

class MenusFixture : public RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        Prefs::use(store.get());
        Analytics::reset();
        Runtime::set_scene_builder([this](std::string_view name, Scene& s, std::string& error) {
            builds.push_back({std::string(name), Time::time});
            if (fail_builds) {
                error = "refused by the test";
                return false;
            }
            s.add_root(std::make_unique<SceneObject>(std::string(name) + " root"));
            return true;
        });
    }
    void TearDown() override {
        Runtime::set_scene_builder(nullptr);
        Analytics::reset();
        Prefs::use(nullptr);
        RuntimeFixture::TearDown();
    }

    // Frames of `dt` real seconds until `seconds` have passed.
    void run_for(double seconds, float dt = frame_dt) {
        const double end = Time::unscaled_time + seconds - 1e-6;
        while (Time::unscaled_time < end)
            Runtime::frame(dt);
    }
    static std::string scene_name() {
        return Runtime::active_scene() ? Runtime::active_scene()->name() : "";
    }

    struct Build {
        std::string name;
        double game_time;
    };
    std::vector<Build> builds;
    bool fail_builds = false;
    std::unique_ptr<PrefsStore> store = PrefsStore::open_in_memory();
};

} // namespace veltrane::test
