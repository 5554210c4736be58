/*
 * Compares where the shop's four upgrade icons end up, and which of their two marks are lit, with
 * a table of stored states. For each case the loop starts over, writes the rifle, the campaign
 * progress and the four part levels into Prefs, builds four position slots and four icons, and
 * runs one frame. It then reads each icon's visibility, position and marks and compares them with
 * the case. The store must be written before that frame, as the handler takes its input from
 * there.
 */
#include "game/shop/IconHandler.h"

#include "game/state/Keys.h"
#include "tests/game/shop/ShopFixture.h"

#include <gtest/gtest.h>

namespace veltrane::test {
namespace {

class IconHandlerTest : public ShopFixture {
protected:
    // Case is declared further down, so the parameter is a template. Any struct with these six
    // members will do.
    template <class C> static void given_store(const C& c) {
        Prefs::set_int(keys::gun, c.gun);
        Prefs::set_int(keys::level_complete, c.level_complete);
        Prefs::set_int(keys::GunScope1, c.scope);
        Prefs::set_int(keys::GunMuzzle1, c.muzzle);
        Prefs::set_int(keys::GunMagazine1, c.magazine);
        Prefs::set_int(keys::GunAmmo1, c.ammo);
    }
};

// What one icon should look like after a frame: `slot` 0 means it stayed where it was.
struct IconLook {
    // A slot from 1 to 4 stands for Pos1 to Pos4. The marks are the icon's children 1 and 2, and
    // they are compared even when the icon itself is hidden.
    bool shown;
    int slot;
    bool mark1, mark2;
};

struct Case {
    const char* what;
    int gun, level_complete;
    int scope, muzzle, magazine, ammo;
    bool marks_before; // both marks of every icon shown before the frame, or both hidden
    // The expected looks come in the order zoom, magazine, range, damage, and the test loop relies
    // on the same order. The second is called magazine_icon because magazine already holds the
    // stored level.
    IconLook zoom, magazine_icon, range, damage;
};

// No slot lies here, as theirs run from {10, 5, 0} to {40, 5, 0}, so an icon still at this point
// was not moved.
constexpr Vec3 start_position{-1, -1, -1};
// The off and on variants must agree with marks_before of the same case. They say that the marks
// kept their starting state, whatever happened to the icon's visibility.
constexpr IconLook untouched_off{true, 0, false, false};
constexpr IconLook untouched_on{true, 0, true, true};
constexpr IconLook hidden_off{false, 0, false, false};
constexpr IconLook hidden_on{false, 0, true, true};

TEST_F(IconHandlerTest, IconsForTheNextCampaignMission) {
    // After the name, a row gives the rifle, level_complete, the scope, muzzle, magazine and ammo
    // levels, and marks_before. In "magazine 1 at row 4" all marks start lit: the magazine icon
    // moves to slot 1 and loses its second mark, the range icon moves to slot 2 with both marks
    // left lit, and zoom and damage are hidden where they stood. Starting from lit marks shows
    // what gets switched off, and starting from dark ones what gets switched on.
    const Case cases[] = {
        {"rifle 1",
         1,
         5,
         0,
         0,
         0,
         0,
         false,
         {true, 1, true, false},
         {true, 2, true, false},
         {true, 3, true, false},
         {true, 4, true, false}},
        {"first mission",
         0,
         0,
         0,
         0,
         0,
         0,
         false,
         hidden_off,
         hidden_off,
         {true, 2, true, false},
         {true, 1, true, false}},
        {"row 1",
         0,
         1,
         0,
         0,
         0,
         0,
         false,
         {true, 3, true, false},
         {true, 2, true, false},
         hidden_off,
         {true, 1, true, false}},
        {"ammo 0 before mission 9",
         0,
         8,
         0,
         0,
         0,
         0,
         false,
         {true, 2, true, false},
         {true, 3, true, false},
         hidden_off,
         {true, 1, false, true}},
        {"ammo 1 before mission 9",
         0,
         8,
         0,
         0,
         0,
         1,
         true,
         {true, 2, true, true},
         {true, 3, true, true},
         hidden_on,
         {true, 1, true, false}},
        {"ammo 2 before mission 9",
         0,
         8,
         0,
         0,
         0,
         2,
         false,
         {true, 2, true, false},
         {true, 3, true, false},
         hidden_off,
         {true, 1, false, false}},
        {"magazine 1 at row 4",
         0,
         4,
         0,
         0,
         1,
         0,
         true,
         hidden_on,
         {true, 1, true, false},
         {true, 2, true, true},
         hidden_on},
        {"magazine 2 at row 4",
         0,
         4,
         0,
         0,
         2,
         0,
         true,
         hidden_on,
         {true, 1, true, true},
         {true, 2, true, true},
         hidden_on},
        {"muzzle 1 at row 6",
         0,
         6,
         0,
         1,
         0,
         0,
         true,
         {true, 1, true, true},
         hidden_on,
         {true, 2, true, false},
         hidden_on},
        {"muzzle 0 at row 6",
         0,
         6,
         0,
         0,
         0,
         0,
         false,
         {true, 1, false, true},
         hidden_off,
         {true, 2, false, true},
         hidden_off},
        {"scope 2 at row 10",
         0,
         10,
         2,
         3,
         0,
         0,
         true,
         {true, 1, true, false},
         hidden_on,
         {true, 2, true, true},
         hidden_on},
        {"scope 1 muzzle 1 at row 10",
         0,
         10,
         1,
         1,
         0,
         0,
         false,
         {true, 1, false, true},
         hidden_off,
         {true, 2, true, false},
         hidden_off},
        {"scope 1 muzzle 2 at row 10",
         0,
         10,
         1,
         2,
         0,
         0,
         false,
         {true, 1, false, false},
         hidden_off,
         {true, 2, true, false},
         hidden_off},
        {"magazine 3 at row 12",
         0,
         12,
         0,
         0,
         3,
         0,
         true,
         hidden_on,
         {true, 1, true, false},
         {true, 2, true, true},
         hidden_on},
        {"magazine 0 at row 12",
         0,
         12,
         0,
         0,
         0,
         0,
         false,
         hidden_off,
         {true, 1, false, true},
         {true, 2, true, false},
         hidden_off},
        {"muzzle 0 at row 14",
         0,
         14,
         0,
         0,
         0,
         0,
         false,
         {true, 1, true, false},
         hidden_off,
         {true, 2, false, true},
         hidden_off},
        {"row 15 keeps damage",
         0,
         15,
         0,
         0,
         0,
         0,
         false,
         {true, 2, true, false},
         {true, 1, true, false},
         hidden_off,
         untouched_off},
        {"ammo 2 at row 16",
         0,
         16,
         0,
         0,
         0,
         2,
         false,
         {true, 2, true, false},
         hidden_off,
         {true, 3, true, false},
         {true, 1, true, true}},
        {"ammo 1 at row 16",
         0,
         16,
         0,
         0,
         0,
         1,
         false,
         {true, 2, true, false},
         hidden_off,
         {true, 3, true, false},
         {true, 1, false, true}},
        {"past the table", 0, 17, 0, 0, 0, 0, true, untouched_on, untouched_on, untouched_on,
         untouched_on},
        {"below the table", 0, -1, 0, 0, 0, 0, false, untouched_off, untouched_off, untouched_off,
         untouched_off},
        {"other rifles", 2, 0, 0, 0, 0, 0, false, untouched_off, untouched_off, untouched_off,
         untouched_off},
    };
    // For rifle 0 the cases run from level_complete 0 to 16, with -1 and 17 just outside, where
    // nothing may change. Rifle 1 has one fixed arrangement, slots 1 to 4 with the first mark lit,
    // and rifle 2 leaves all icons alone.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        start_over();
        given_store(c);
        auto* handler = make("Icons")->add_component<IconHandler>();
        SceneObject* slots[4];
        for (int s = 0; s < 4; ++s) {
            slots[s] = make("Pos" + std::to_string(s + 1));
            slots[s]->transform().set_position({float(s + 1) * 10, 5, 0});
        }
        handler->Pos1 = ref(slots[0]);
        handler->Pos2 = ref(slots[1]);
        handler->Pos3 = ref(slots[2]);
        handler->Pos4 = ref(slots[3]);
        const char* names[4] = {"Zoom", "Magazine", "Range", "Damage"};
        SceneObject* icons[4];
        for (int i = 0; i < 4; ++i) {
            icons[i] = make(names[i]);
            icons[i]->transform().set_position(start_position);
            // The frame takes child index 0, which puts the marks at 1 and 2, where the checks
            // below read them. Adding a child before them would shift both.
            make("Frame", icons[i]);
            make("Mark 1", icons[i], c.marks_before);
            make("Mark 2", icons[i], c.marks_before);
        }
        handler->ZoomIcon = ref(icons[0]);
        handler->MagazineIcon = ref(icons[1]);
        handler->RangeIcon = ref(icons[2]);
        handler->DamageIcon = ref(icons[3]);
        // One frame is enough for the handler to start and arrange the icons, and the wiring above
        // has to be finished by then.
        frames(1);

        // This order must match names and icons, because one index is used for all three.
        const IconLook* expected[4] = {&c.zoom, &c.magazine_icon, &c.range, &c.damage};
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(names[i]);
            const IconLook& e = *expected[i];
            EXPECT_EQ(icons[i]->active_self(), e.shown);
            // Slot 3 means slots[2], at {30, 5, 0}. Slot 0 has no object and falls back to the
            // starting point.
            const Vec3 at = e.slot ? slots[e.slot - 1]->transform().position() : start_position;
            EXPECT_EQ(icons[i]->transform().position(), at);
            EXPECT_EQ(icons[i]->child(1)->active_self(), e.mark1);
            EXPECT_EQ(icons[i]->child(2)->active_self(), e.mark2);
        }
    }
}

} // namespace
} // namespace veltrane::test
