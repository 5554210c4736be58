#pragma once
// A small menu scene built in code for the shop screens: seven rifle models, each with the part
// groups "Scope", "Muzzle", "Magazine" and "Ammo" of four variants under its turning model,
// stat rows, panels, buttons and texts; and a fresh in-memory progress store.
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/PrefsStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/shop/RiflePartVariants.h"
#include "tests/support/RuntimeFixture.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace veltrane::test {

class ShopFixture : public RuntimeFixture {
protected:
    using Objects = std::vector<Ref<SceneObject>>;

    void SetUp() override {
        RuntimeFixture::SetUp();
        Prefs::use(store.get());
    }
    void TearDown() override {
        Prefs::use(nullptr);
        RuntimeFixture::TearDown();
    }

    // Between the rows of a table: a new empty scene and, unless kept, a new empty store.
    void start_over(bool keep_store = false) {
        scene = &Runtime::create_scene("Test");
        if (keep_store) return;
        store = PrefsStore::open_in_memory();
        Prefs::use(store.get());
    }

    static SceneObject* make(const std::string& name, SceneObject* parent = nullptr,
                             bool shown = true) {
        SceneObject* o = Runtime::create_object(name, parent);
        o->set_active(shown);
        return o;
    }
    static Ref<Text> make_text(const std::string& name, SceneObject* parent = nullptr) {
        return ref(make(name, parent)->add_component<Text>());
    }

    // A stat row: bar image under its first child's first child, value text on its second child.
    struct StatRow {
        Ref<SceneObject> row;
        Ref<Image> bar;
        Ref<Text> value;
    };
    static StatRow make_row(const std::string& name) {
        StatRow r;
        r.row = ref(make(name));
        SceneObject* holder = make("Bar holder", r.row.get());
        r.bar = ref(make("Bar", holder)->add_component<Image>());
        r.value = make_text("Value", r.row.get());
        return r;
    }

    // Rifle i: "Gun i" / "Model" (tagged GUN) / "Parts" / part group / "v0".."v3". Only variant 0
    // of each part is shown, as a fresh model would be; only rifle 0 is shown.
    struct Rifle {
        Ref<SceneObject> root, model;
        std::array<Objects, 4> variants; // scope, muzzle, magazine, ammo
    };
    static Rifle make_rifle(int index) {
        Rifle r;
        r.root = ref(make("Gun " + std::to_string(index), nullptr, index == 0));
        r.model = ref(make("Model", r.root.get()));
        r.model->tag = "GUN";
        SceneObject* parts = make("Parts", r.model.get());
        const char* names[4] = {"Scope", "Muzzle", "Magazine", "Ammo"};
        for (size_t p = 0; p < 4; ++p) {
            SceneObject* group = make(names[p], parts);
            for (int v = 0; v < 4; ++v)
                r.variants[p].emplace_back(make("v" + std::to_string(v), group, v == 0));
        }
        return r;
    }

    // The seven rifles of the menu scene, made afresh.
    void make_rifles() {
        rifles.clear();
        for (int i = 0; i < 7; ++i)
            rifles.push_back(make_rifle(i));
    }
    // The four stat rows, as a rifle screen holds them.
    template <class Screen> void give_stat_rows(Screen& screen) {
        damage = make_row("Damage");
        range = make_row("Range");
        zoom = make_row("MaxZoom");
        stability = make_row("Stability");
        screen.Damage = damage.row;
        screen.Range = range.row;
        screen.MaxZoom = zoom.row;
        screen.Stability = stability.row;
    }
    // The part variants of the first `count` rifles, as the screen's lists of them.
    void give_variants(RiflePartVariants& screen, int count) {
        for (int r = 0; r < count; ++r)
            for (int p = 0; p < 4; ++p)
                *screen.variants(r, p) =
                    rifles[static_cast<size_t>(r)].variants[static_cast<size_t>(p)];
    }

    static bool shown(const Ref<SceneObject>& o) { return o && o->active_self(); }
    static int coins() { return Prefs::get_int("coins"); }

    std::unique_ptr<PrefsStore> store = PrefsStore::open_in_memory();
    std::vector<Rifle> rifles;
    StatRow damage, range, zoom, stability;
};

} // namespace veltrane::test
