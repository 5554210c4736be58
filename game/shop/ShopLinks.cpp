/*
 * Small helpers that let the shop screens act on scene objects, stored values and neighbouring
 * components without checking for missing pieces themselves. Lookups return null, -1 or false when
 * something is absent or out of range, and the actions then do nothing. The stat rows show the
 * path: `fill_stat_rows` picks the source by rifle, `stored_part_level` validates a stored level,
 * and `fill_row` writes the chosen cell to the row's children. No state is kept here; part levels
 * and coins are read from `Prefs` on each call.
 */
#include "game/shop/ShopLinks.h"

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Text.h"
#include "game/missions/MyCameraFollow.h"
#include "game/shop/ShopTables.h"
#include "game/ui/rotate_object.h"

#include <algorithm>

namespace veltrane::shop {

bool is_shown(const Ref<SceneObject>& object) {
    return object && object->active_self();
}

void set_shown(const Ref<SceneObject>& object, bool shown) {
    if (object) object->set_active(shown);
}

SceneObject* at(const std::vector<Ref<SceneObject>>& list, int index) {
    if (index < 0 || static_cast<size_t>(index) >= list.size()) return nullptr;
    // Null can also come from a valid index whose reference is empty, so callers test the result
    // in both cases.
    return list[static_cast<size_t>(index)].get();
}

// Each call makes its own copy, so quick repeated clicks overlap instead of cutting one another
// off.
void play_copy(const TemplateRef& sound) {
    if (!sound.object || !Runtime::active_scene()) return;
    if (SceneObject* copy = Runtime::instantiate(*sound.object))
        Runtime::destroy(copy, sound_copy_lifetime);
}

void move_to(SceneObject& mover, const SceneObject& target) {
    auto* layout = mover.get_component<RectLayout>();
    const auto* to = target.get_component<RectLayout>();
    const auto to_rect = to ? to->screen_rect() : std::nullopt;
    const auto own_rect = layout ? layout->screen_rect() : std::nullopt;
    // Without a rectangle on both sides there are no centres to compare, so the world position is
    // copied instead.
    if (!to_rect || !own_rect) {
        mover.transform().set_position(target.transform().position());
        return;
    }
    // Screen units back to the mover's parent units, through the scale its size shows.
    const Vec2 shift{to_rect->x + to_rect->width / 2 - (own_rect->x + own_rect->width / 2),
                     to_rect->y + to_rect->height / 2 - (own_rect->y + own_rect->height / 2)};
    // A mover 100 units wide that covers 200 on screen has scale 2, so a centre gap of 50 becomes
    // a shift of 25 units. A `size_delta` of zero or less, as stretched anchors can give, says
    // nothing about scale; 1 is used and the division stays defined.
    const Vec2 scale{
        own_rect->width > 0 && layout->size_delta.x > 0 ? own_rect->width / layout->size_delta.x
                                                        : 1,
        own_rect->height > 0 && layout->size_delta.y > 0 ? own_rect->height / layout->size_delta.y
                                                         : 1};
    layout->anchored_position += shift / scale;
}

// Callers use the result as an array index, so they must rule out -1 first.
int stored_part_level(std::string_view key) {
    const int32_t level = Prefs::get_int(key);
    return level >= 0 && level <= max_part_level ? level : -1;
}

bool try_spend_coins(int32_t price) {
    const int64_t coins = Prefs::get_int(keys::coins);
    // A negative price would add coins if subtracted, hence its own test. A price equal to the
    // balance passes and leaves 0.
    if (price < 0 || coins < price) return false;
    // Both sides are in range and coins >= price >= 0, so the difference fits.
    Prefs::set_int(keys::coins, static_cast<int32_t>(coins - price));
    return true;
}

namespace {

void* field_address(Behaviour* component, std::string_view name, FieldKind kind) {
    if (!component) return nullptr;
    const FieldInfo* f = component->type().field(name);
    // The address is returned untyped, so this kind check is what lets the caller cast it to a
    // reference.
    if (!f || f->type->kind != kind) return nullptr;
    return f->address(*component);
}

} // namespace

SceneObject* object_field(Behaviour* component, std::string_view field) {
    auto* r = static_cast<Ref<SceneObject>*>(field_address(component, field, FieldKind::ObjectRef));
    return r ? r->get() : nullptr;
}

namespace {

// Bar and text are looked up independently: a row lacking one still gets the other.
void fill_row(const Ref<SceneObject>& row, const StatCell& cell) {
    if (!row) return;
    if (SceneObject* bar_holder = row->child(0))
        if (SceneObject* bar = bar_holder->child(0))
            if (auto* image = bar->get_component<Image>()) image->fill_amount = cell.bar;
    if (SceneObject* value = row->child(1))
        if (auto* text = value->get_component<Text>()) text->text = cell.text;
}

void fill_by_level(const Ref<SceneObject>& row, const std::array<StatCell, 4>& cells,
                   std::string_view key) {
    const int level = stored_part_level(key);
    if (level >= 0) fill_row(row, cells[static_cast<size_t>(level)]);
}

} // namespace

void fill_stat_rows(const Ref<SceneObject>& damage, const Ref<SceneObject>& range,
                    const Ref<SceneObject>& max_zoom, const Ref<SceneObject>& stability,
                    int rifle) {
    // Rifle 0 changes with its upgrades, so each stat follows one part: ammunition drives damage,
    // muzzle range, scope zoom and magazine stability. One invalid stored level leaves its own row
    // untouched while the other three are still filled.
    if (rifle == 0) {
        fill_by_level(damage, rifle0_damage, keys::GunAmmo1);
        fill_by_level(range, rifle0_range, keys::GunMuzzle1);
        fill_by_level(max_zoom, rifle0_max_zoom, keys::GunScope1);
        fill_by_level(stability, rifle0_stability, keys::GunMagazine1);
        return;
    }
    if (rifle < 1 || rifle >= rifle_count) return;
    // The catalogue is indexed by the rifle number itself, without a shift for rifle 0.
    const RifleStats& s = rifle_stats[static_cast<size_t>(rifle)];
    fill_row(damage, s.damage);
    fill_row(range, s.range);
    fill_row(max_zoom, s.max_zoom);
    fill_row(stability, s.stability);
}

void aim_follow_camera(SceneObject* camera, SceneObject* target, Vec3 offset) {
    auto* follow = camera ? camera->get_component<MyCameraFollow>() : nullptr;
    if (!follow) return;
    follow->target = ref(target);
    follow->offset = offset;
}

// Switches the component rather than the object, so the model stays visible when it stops turning.
void set_spinning(SceneObject* model, bool on) {
    if (auto* spin = model ? model->get_component<rotate_object>() : nullptr) spin->set_enabled(on);
}

void set_box_collider(SceneObject* model, bool on) {
    if (!model) return;
    if (auto* box = model->get_component<BoxCollider>()) box->set_enabled(on);
}

} // namespace veltrane::shop
