#pragma once
// What the shop screens need from the scene and from their neighbours, in one place.
//
// The main menu, the selection screen and the spinning component are reached
// by their class, field and operation names through reflection: a neighbour that lacks one of
// them (or is missing from the scene) leaves that one step undone, as a missing scene object
// does.
#include "engine/core/FieldOps.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace veltrane {
class Behaviour;
class SceneObject;
} // namespace veltrane

namespace veltrane::shop {

// Shown means switched on itself (a hidden parent does not count); a gone object is not shown.
bool is_shown(const Ref<SceneObject>& object);
void set_shown(const Ref<SceneObject>& object, bool shown);
// Entry `index` of a list, null when the index is outside it.
SceneObject* at(const std::vector<Ref<SceneObject>>& list, int index);

// A copy of a sound template (a click, a purchase jingle), removed again once its clip has had
// time to play; nothing without a template.
void play_copy(const TemplateRef& sound);
inline constexpr float sound_copy_lifetime = 3; // seconds, longer than any shop sound

// Puts `mover` where `target` is: an interface element onto the target element's centre (its
// size kept), any other object at the target's position.
void move_to(SceneObject& mover, const SceneObject& target);

// Part level under `key` when it is 0 to 3, else -1 (the store can be edited by hand).
int stored_part_level(std::string_view key);
// Subtracts `price` from `coins` when the balance covers it; false (and nothing written) if not.
bool try_spend_coins(int32_t price);

// The object a reference field holds, the field named by a table (the upgrade screen's part
// highlights); null when there is no such field.
SceneObject* object_field(Behaviour* component, std::string_view field);

// Fills the four stat rows (damage, range, max zoom, stability) with the stats of `rifle`: rifle
// 0's by its stored part levels, the others' from the catalogue. A row is laid out as the bar
// image under its first child's first child and the value text on its second child. A rifle
// outside the catalogue, or a part level outside 0..3, leaves the rows it would fill alone.
void fill_stat_rows(const Ref<SceneObject>& damage, const Ref<SceneObject>& range,
                    const Ref<SceneObject>& max_zoom, const Ref<SceneObject>& stability, int rifle);

// Points the follow camera on `camera` at `target` from `offset`.
void aim_follow_camera(SceneObject* camera, SceneObject* target, Vec3 offset);
// The spinning of a rifle model and its box collider.
void set_spinning(SceneObject* model, bool on);
void set_box_collider(SceneObject* model, bool on);

} // namespace veltrane::shop
