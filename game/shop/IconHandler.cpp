/*
 * Keeps the gear icons in step with the stored progress: on each update it picks one row of the
 * icon table from the equipped rifle and the campaign counter, then applies that row's cell to
 * each of the four icons. A cell can leave its icon alone, hide it, or show it, move it to a slot
 * and set its marks. No state is kept between updates, so a change in Prefs takes effect at the
 * next one.
 */
#include "game/shop/IconHandler.h"

#include "engine/core/TypeBuilder.h"
#include "engine/platform/Prefs.h"
#include "game/shop/ShopLinks.h"
#include "game/shop/ShopTables.h"
#include "game/state/Keys.h"

namespace veltrane {

namespace {

// `change` has three meanings: negative leaves the mark as it is, 0 hides it, and a positive value
// shows it.
void set_mark(SceneObject& icon, size_t child, int8_t change) {
    if (change < 0) return;
    if (SceneObject* mark = icon.child(child)) mark->set_active(change > 0);
}

// An empty key makes the case unconditional; otherwise the stored level must lie in `lo`..`hi`,
// both ends included.
bool applies(const shop::MarkCase& c) {
    if (c.lo > c.hi) return false; // an unused case
    if (c.key.empty()) return true;
    const int32_t level = Prefs::get_int(c.key);
    return level >= c.lo && level <= c.hi;
}

void apply(SceneObject* icon, const shop::IconCell& cell, SceneObject* const (&slots)[4]) {
    if (!icon || cell.action == shop::IconAction::Keep) return;
    if (cell.action == shop::IconAction::Hide) {
        icon->set_active(false);
        return;
    }
    icon->set_active(true);
    // Slots count from 1 in the table. Any number outside 1 to 4, or a slot with no object, leaves
    // the icon where it stands.
    if (cell.slot >= 1 && cell.slot <= 4)
        if (SceneObject* slot = slots[cell.slot - 1]) shop::move_to(*icon, *slot);
    // The first case that applies wins, so their order in the table matters: an unconditional case
    // hides the ones after it.
    for (const shop::MarkCase& c : cell.cases) {
        if (!applies(c)) continue;
        set_mark(*icon, 1, c.change.mark1);
        set_mark(*icon, 2, c.change.mark2);
        break;
    }
}

} // namespace

void IconHandler::describe(TypeBuilder<IconHandler>& t) {
    t.field("ZoomIcon", &IconHandler::ZoomIcon)
        .field("MagazineIcon", &IconHandler::MagazineIcon)
        .field("RangeIcon", &IconHandler::RangeIcon)
        .field("DamageIcon", &IconHandler::DamageIcon)
        .field("Pos1", &IconHandler::Pos1)
        .field("Pos2", &IconHandler::Pos2)
        .field("Pos3", &IconHandler::Pos3)
        .field("Pos4", &IconHandler::Pos4);
}

void IconHandler::update() {
    const shop::IconRow* row = nullptr;
    const int32_t gun = Prefs::get_int(keys::gun);
    // Rifle 1 has one row for the whole campaign, rifle 0 one row per completion count; with
    // another rifle the icons stay as they are.
    if (gun == 1) {
        row = &shop::icons_rifle1;
    } else if (gun == 0) {
        // Checked where it indexes: past the table (or below it) nothing changes.
        const int32_t done = Prefs::get_int(keys::level_complete);
        if (done >= 0 && static_cast<size_t>(done) < shop::icons_rifle0.size())
            row = &shop::icons_rifle0[static_cast<size_t>(done)];
    }
    if (!row) return;
    SceneObject* const slots[4] = {Pos1.get(), Pos2.get(), Pos3.get(), Pos4.get()};
    // The order here must match the order of the cells in a row, because icon and cell are paired
    // by index.
    SceneObject* const icons[shop::icon_count] = {ZoomIcon.get(), MagazineIcon.get(),
                                                  RangeIcon.get(), DamageIcon.get()};
    for (size_t i = 0; i < shop::icon_count; ++i)
        apply(icons[i], (*row)[i], slots);
}

VELTRANE_REGISTER(IconHandler)

} // namespace veltrane
