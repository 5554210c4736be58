#pragma once
// The Bullet world behind the physics components. Included only by engine/physics .cpp files:
// Bullet's headers never reach a public engine header.
//
// Bodies: every collider without a rigid body on its object is a collision object of its own
// that follows the transform (static until its object first moves, has an agent or a character
// controller; then kinematic for good). The solid colliders of an object with a Rigidbody form
// one compound body. Bullet provides the broadphase, the solver and contact manifolds; ray casts
// and overlaps use the broadphase and then an exact test per shape type.
#include "engine/core/Layers.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collision.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/detail/ShapeQueries.h"

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <btBulletDynamicsCommon.h>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace veltrane {
class CharacterController;
class Rigidbody;
class WheelCollider;
} // namespace veltrane

namespace veltrane::detail {

struct ObjectState;

struct ColliderSignature {
    bool trigger;
    ColliderShape kind;
    Vec3 center;
    Vec4 dims;
    friend bool operator==(const ColliderSignature&, const ColliderSignature&) = default;
};

struct ColliderEntry {
    Collider* collider = nullptr; // valid while registered
    ObjectState* owner = nullptr;
    WorldShape shape;
    WorldShape local; // in the object's frame, scaled: the world shape is this moved by the pose
    std::unique_ptr<btCollisionShape> bt_shape;
    int child_index = -1; // inside the owner's compound, or -1
    ColliderSignature sig;
};

struct Body {
    ObjectState* owner = nullptr;
    std::unique_ptr<btCollisionObject> object; // a btRigidBody for rigid bodies
    std::unique_ptr<btCompoundShape> compound;
    std::vector<ColliderEntry*> colliders;
    btTransform offset = btTransform::getIdentity(); // of a lone collider, from its object's pose
    bool trigger = false;
    bool dynamic = false;
};

// What the world knows of one scene object with registered colliders or a rigid body.
struct ObjectState {
    SceneObject* object = nullptr;
    std::vector<Collider*> colliders; // registered, in registration order
    Rigidbody* rigidbody = nullptr;
    std::vector<std::unique_ptr<ColliderEntry>> entries;
    std::vector<std::unique_ptr<Body>> bodies;
    Body* rigid = nullptr; // the compound body, when there is one
    uint64_t stamp = 0;    // transform chain stamp at the last sync
    Pose pose;
    bool moving = false;
    bool dirty = true;
    struct RigidSignature {
        float mass, drag, angular_drag;
        bool kinematic, gravity, freeze;
        friend bool operator==(const RigidSignature&, const RigidSignature&) = default;
    } rigid_sig{};
};

class PhysicsWorld {
public:
    static PhysicsWorld& get();

    void add_collider(Collider& c);
    void remove_collider(Collider& c);
    void add_rigidbody(Rigidbody& rb);
    void remove_rigidbody(Rigidbody& rb);
    void mark_dirty(SceneObject& o);

    // One fixed step: follow transforms, wheels, simulate, write bodies back, deliver events.
    void step(float dt);
    void flush();
    void sync_transforms();

    using Skip = std::function<bool(const Collider&)>;
    std::optional<RaycastHit> raycast(Vec3 origin, Vec3 direction, float max_distance,
                                      LayerMask mask, const Skip* skip = nullptr);
    std::vector<Ref<Collider>> overlap_sphere(Vec3 center, float radius, LayerMask mask);
    // A capsule swept from `from` by `motion`: the fraction of the motion that is free and the
    // hit normal. Triggers and the colliders of `self` are ignored.
    float sweep_capsule(const SceneObject& self, float radius, float height, Vec3 from, Vec3 motion,
                        Vec3& normal);

    // Brings Bullet's broadphase volumes up to date when steps have left them behind.
    void refresh_broadphase();
    btRigidBody* rigid_body(const Rigidbody& rb);
    ObjectState* state_of(const SceneObject& o);

    Vec3 gravity() const;
    void set_gravity(Vec3 g);

private:
    PhysicsWorld();
    void rebuild(ObjectState& s);
    void destroy_bodies(ObjectState& s);
    void place_body(ObjectState& s, Body& b);
    void update_shapes(ObjectState& s);
    bool sync_object(ObjectState& s);
    void run_wheels(float dt);
    void collect_and_deliver();
    // Contacts are reported only for pairs with a trigger or a dynamic body, so while there is
    // neither (and nothing is left to report) the step skips Bullet's collision detection and
    // the broadphase volumes are brought up to date only when a query needs them.
    bool pairs_matter() const {
        return trigger_bodies_ > 0 || dynamic_bodies_ > 0 || !contacts_.empty();
    }
    ObjectState& state_for(SceneObject& o);
    void drop_state_if_empty(SceneObject* o);

    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btDbvtBroadphase> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    std::unique_ptr<btOverlapFilterCallback> filter_;

    std::unordered_map<SceneObject*, std::unique_ptr<ObjectState>> objects_;
    std::vector<ObjectState*> order_; // registration order, for deterministic passes
    std::vector<WheelCollider*> wheels_;
    // Objects that have moved stay moving when their colliders come back after a switch-off.
    std::unordered_set<uint64_t> moved_;
    bool any_dirty_ = false;
    int trigger_bodies_ = 0, dynamic_bodies_ = 0;
    bool broadphase_stale_ = false;
    // Ray casts look the solid bodies' bounds up in a flat grid over the ground plane, made again
    // on the first cast after the volumes change (a step, a sync, a body made or removed). The
    // bounds come from the same world shapes the exact tests use, never from stale volumes.
    struct RayGrid {
        uint64_t built_for = ~0ull;
        float x0 = 0, z0 = 0, cell = 1;
        int nx = 0, nz = 0;
        std::vector<const btDbvtProxy*> proxies;
        // The solid shapes of proxy i are solids[solid_start[i] .. solid_start[i + 1]), copied
        // so that a ray reads them side by side and reaches the collider only for a hit.
        struct Solid {
            WorldShape shape;
            const ColliderEntry* entry;
        };
        std::vector<Solid> solids;
        std::vector<uint32_t> solid_start;
        std::vector<std::array<btVector3, 2>> bounds; // proxy index → its bounds when made
        std::vector<std::array<int, 4>> spans;        // scratch: proxy index → cells covered
        std::vector<uint32_t> small, fill;            // scratch
        std::vector<uint32_t> start, items; // cell → range of items, item → proxy index
        std::vector<std::array<btVector3, 2>> item_bounds; // item → its proxy's volume, at hand
        std::vector<uint32_t> big;  // proxies too large for cells, met by every ray
        std::vector<uint32_t> seen; // proxy index → last cast that met it
        uint32_t cast = 0;
    };
    void build_ray_grid();
    RayGrid grid_;
    uint64_t volumes_changed_ = 0;

    struct PairKey {
        uint64_t a, b;
        friend bool operator==(const PairKey&, const PairKey&) = default;
    };
    struct PairKeyHash {
        size_t operator()(const PairKey& k) const {
            return std::hash<uint64_t>()(k.a * 0x9E3779B97F4A7C15ull ^ k.b);
        }
    };
    struct Contact {
        PairKey key;
        Ref<Collider> a, b;
        bool trigger;
        Vec3 point, normal; // normal from b towards a
    };
    std::vector<Contact> contacts_;
    std::unordered_map<PairKey, size_t, PairKeyHash> contact_index_;
};

inline Vec3 to_vec(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline btVector3 to_bt(Vec3 v) {
    return {v.x, v.y, v.z};
}
inline Quat to_quat(const btQuaternion& q) {
    return Quat(q.w(), q.x(), q.y(), q.z());
}
inline btQuaternion to_bt(Quat q) {
    return btQuaternion(q.x, q.y, q.z, q.w);
}

} // namespace veltrane::detail
