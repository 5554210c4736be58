#pragma once
// The damage record every character, vehicle and destructible carries: its health `hp` and the
// death handler that runs once `hp` is 0 or less. The four placed variants (DamageManager,
// damage_manager_1, damage_manager_2, DamageManager1) share this layout and differ only in how
// they die; code that only deals damage or tests for death works on this base.
#include "engine/core/Behaviour.h"
#include "engine/core/FieldOps.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"

#include <vector>

namespace veltrane {

class DamageRecord : public Behaviour {
    VELTRANE_COMPONENT(DamageRecord, Behaviour)
public:
    std::vector<TemplateRef> deadbody; // limp replacements, picked by index at death
    // `hitsound` (sound clips) is declared by the data but played by nobody; it joins the
    // reflection once the sound service has a clip type.
    int hp = 100;
    int Score = 10;
    float distancedamage = 0;
    bool flag = false;

    static void describe(TypeBuilder<DamageRecord>& t);

    bool is_dead() const { return hp <= 0; }

    // Never lowers the health of a record that is already dead; direct writes to `hp` can.
    void ApplyDamage(int damage, Vec3 velocity, float distance);
    // As above; the hit that kills runs Dead(suffix) at once.
    void ApplyDamage(int damage, Vec3 velocity, float distance, int suffix);

    // A character with no dead body to leave in its place falls where it stands and stays down:
    // its controller takes the death pose and its agent stops. Once; nothing for props.
    void fall();

    // Does nothing unless 0 <= suffix < number of dead bodies (except where a variant says).
    virtual void Dead(int suffix) = 0;
    virtual void AfterDead(int) {}

    // Gives `destination` the pose of `source`, then recurses into the children of
    // `destination` that have a same-named direct child in `source`.
    static void CopyTransformsRecurse(const SceneObject& source, SceneObject& destination);

    void update() override;

protected:
    // The per-frame death test; the base runs Dead() with a random dead body.
    virtual void on_dead_frame();
    bool valid_body(int suffix) const {
        return suffix >= 0 && suffix < static_cast<int>(deadbody.size());
    }
    // Copies dead body `suffix` at the character's pose, its limbs posed like the character's.
    SceneObject* spawn_body(int suffix);

    // The body is replaced once; the object lingers a frame before its removal is due.
    bool died_ = false;
    bool fallen_ = false;
};

} // namespace veltrane
