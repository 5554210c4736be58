/*
 * Runs the collision world: turns objects' colliders and rigid bodies into Bullet bodies, steps
 * them, and answers ray, overlap and sweep queries. Registration marks an object dirty, and
 * flush() rebuilds it before the next step or query. A step finds what changed by stamps and
 * signatures, runs the wheels, lets Bullet solve, writes poses back and then reports contacts. Two
 * pieces of shared state need care: volumes_changed_ must rise when bodies or poses change, or
 * rays use an outdated grid, and broadphase_stale_ means the Bullet bodies lag behind until
 * refresh_broadphase().
 */
#include "engine/physics/detail/PhysicsWorld.h"

#include "engine/core/Layers.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/WheelCollider.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <typeinfo>

namespace veltrane {

// Friend of WheelCollider: the world writes the wheel's read-only state.
class PhysicsWheels {
public:
    static void set(WheelCollider& w, float rpm, float compression, bool grounded) {
        w.rpm_ = rpm;
        w.compression_ = compression;
        w.grounded_ = grounded;
    }
    // The value of the previous step, from which the damper gets the speed of the spring.
    static float compression(const WheelCollider& w) { return w.compression_; }
};

} // namespace veltrane

namespace veltrane::detail {

namespace {

// Bullet also keeps contact points for shapes that are close but apart; a gap of up to this much
// still counts as touching.
constexpr float touch_tolerance = 1e-3f;

// Hashes the identity and change count of the object and its ancestors. A moved parent or a new
// parent therefore alters the stamp of a child whose own transform was not written, and an equal
// stamp lets a step skip working out the world pose.
uint64_t chain_stamp(const SceneObject& o) {
    uint64_t h = 1469598103934665603ull;
    for (const SceneObject* p = &o; p; p = p->parent()) {
        h = (h ^ reinterpret_cast<uintptr_t>(p)) * 1099511628211ull;
        h = (h ^ p->transform().change_count()) * 1099511628211ull;
    }
    return h;
}

// Collects the fields that decide a collider's Bullet shape. sync_object() compares the result
// with the one stored at the last rebuild, so game code may write these fields directly; a new
// field that affects the shape has to be added here to be noticed.
ColliderSignature signature(const Collider& c) {
    ColliderSignature s{c.is_trigger, c.shape(), c.center, Vec4(0)};
    // Checked for every collider at every step: the shape kind picks the class without a search.
    switch (s.kind) {
    case ColliderShape::Box:
        s.dims = Vec4(static_cast<const BoxCollider&>(c).size, 0);
        break;
    case ColliderShape::Sphere:
        s.dims = Vec4(static_cast<const SphereCollider&>(c).radius);
        break;
    case ColliderShape::Wheel:
        s.dims = Vec4(static_cast<const WheelCollider&>(c).radius);
        break;
    case ColliderShape::Capsule:
        // Two unrelated classes report the capsule kind, so this case needs a type check before
        // the cast. The last component, 0 or 1, keeps their signatures apart.
        if (typeid(c) == typeid(CapsuleCollider) || dynamic_cast<const CapsuleCollider*>(&c)) {
            auto& cap = static_cast<const CapsuleCollider&>(c);
            s.dims = Vec4(cap.radius, cap.height, float(cap.direction), 0);
        } else if (auto* cc = dynamic_cast<const CharacterController*>(&c)) {
            s.dims = Vec4(cc->radius, cc->height, 0, 1);
        }
        break;
    }
    return s;
}

ObjectState::RigidSignature rigid_signature(const Rigidbody& rb) {
    return {rb.mass, rb.drag, rb.angular_drag, rb.is_kinematic, rb.use_gravity, rb.freeze_rotation};
}

// Builds the Bullet shape from dimensions that already contain the object's scale. Sizes are held
// at 1e-4 or more, so a zero size still gives a usable shape. The caller must keep the result
// alive for as long as a body refers to it.
std::unique_ptr<btCollisionShape> make_shape(const WorldShape& s) {
    switch (s.kind) {
    case ColliderShape::Box: {
        auto box = std::make_unique<btBoxShape>(to_bt(glm::max(s.half, Vec3(1e-4f))));
        float smallest = std::min({s.half.x, s.half.y, s.half.z});
        // Bullet's default margin of 0.04 is large next to a thin box, so the margin shrinks with
        // it: a half size of 0.05 gets 0.01.
        if (smallest < 0.2f) box->setMargin(std::max(1e-4f, smallest * 0.2f));
        return box;
    }
    case ColliderShape::Sphere:
    case ColliderShape::Wheel:
        return std::make_unique<btSphereShape>(std::max(s.radius, 1e-4f));
    case ColliderShape::Capsule: {
        // Bullet's capsule runs along local Y; the rotation below turns it onto the segment.
        float len = glm::length(s.b - s.a);
        // Bullet's length runs between the centres of the two caps and leaves the caps out.
        return std::make_unique<btCapsuleShape>(std::max(s.radius, 1e-4f), len);
    }
    }
    return nullptr;
}

// The shortest rotation taking unit vector `from` onto unit vector `to`.
Quat rotation_between(Vec3 from, Vec3 to) {
    // The cosine of the angle. Near -1 the cross product vanishes and gives no axis, so that case
    // is handled apart.
    float c = glm::dot(from, to);
    if (c < -0.9999f) {
        // Half a turn about any axis across `from`.
        Vec3 axis = std::abs(from.x) < 0.9f ? glm::normalize(glm::cross(from, Vec3(1, 0, 0)))
                                            : Vec3(0, 0, 1);
        return Quat(0, axis.x, axis.y, axis.z);
    }
    Vec3 axis = glm::cross(from, to);
    // Adding 1 to w halves the angle once normalised. For a quarter turn c is 0, so w and the axis
    // part are equally long and both become 0.707, which is 90 degrees.
    return glm::normalize(Quat(1 + c, axis.x, axis.y, axis.z));
}

// The pose of a shape relative to its object's world pose (scale already in the shape).
btTransform shape_offset(const WorldShape& s, const Pose& pose) {
    // The inverse rotation brings the world-space shape back into the object's frame. Only
    // capsules need a rotation of their own, because the other shapes turn with the object.
    Quat inv = glm::conjugate(pose.rotation);
    Vec3 local = inv * (s.center - pose.position);
    Quat r(1, 0, 0, 0);
    if (s.kind == ColliderShape::Capsule) {
        Vec3 axis = s.b - s.a;
        if (glm::length(axis) > 1e-6f) {
            Vec3 la = glm::normalize(inv * axis);
            r = rotation_between(Vec3(0, 1, 0), la);
        } else {
            // A capsule no taller than its two caps has a segment of zero length, so the direction
            // comes from the shape's rotation instead.
            r = rotation_between(Vec3(0, 1, 0), glm::normalize(inv * (s.rotation * Vec3(0, 1, 0))));
        }
    }
    return btTransform(to_bt(r), to_bt(local));
}

btTransform pose_transform(const Pose& p) {
    return btTransform(to_bt(p.rotation), to_bt(p.position));
}

// Carries a shape built at the origin to a pose by rotation and translation alone. Radius and half
// sizes stay as they are, which is why a change of scale needs a full rebuild.
WorldShape moved(const WorldShape& local, const Pose& p) {
    WorldShape w = local;
    w.center = p.position + p.rotation * local.center;
    w.rotation = p.rotation * local.rotation;
    w.a = p.position + p.rotation * local.a;
    w.b = p.position + p.rotation * local.b;
    return w;
}

// Decides whether an object's bodies are kinematic from the start, which saves a rebuild on its
// first move. The agent type is looked up by name, so physics needs no navigation header; the
// lookup runs once and its result is kept.
bool starts_moving(const SceneObject& o) {
    if (o.get_component<Rigidbody>() || o.get_component<CharacterController>()) return true;
    static const TypeInfo* agent = TypeInfo::find("NavMeshAgent");
    return agent && o.get_component(*agent);
}

Body* body_of(const btCollisionObject* co) {
    return co ? static_cast<Body*>(co->getUserPointer()) : nullptr;
}

// Decides which overlapping volumes become pairs. Bodies of one object never pair, nor do two that
// both stand still. Of the rest, a pair needs a trigger or a dynamic body, so two solid kinematic
// bodies pass through each other unnoticed. A proxy without a Body is let through.
class PairFilter : public btOverlapFilterCallback {
public:
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        const Body* a = body_of(static_cast<const btCollisionObject*>(p0->m_clientObject));
        const Body* b = body_of(static_cast<const btCollisionObject*>(p1->m_clientObject));
        if (!a || !b) return true;
        if (a->owner == b->owner) return false;
        if (!a->owner->moving && !b->owner->moving) return false;
        return a->trigger || b->trigger || a->dynamic || b->dynamic;
    }
};

template <class F> void deliver_to(Collider* receiver, F&& f) {
    if (!receiver) return;
    SceneObject& o = receiver->object();
    if (!o.active_in_hierarchy()) return;
    // Indexed, with the size read again in each round, because a handler may add or remove
    // components while the loop runs. The active check also comes just before each call, so a
    // component disabled by an earlier handler hears nothing.
    for (size_t i = 0; i < o.components().size(); ++i) {
        Behaviour* b = o.components()[i].get();
        if (b->is_active_and_enabled()) f(*b);
    }
}

} // namespace

PhysicsWorld& PhysicsWorld::get() {
    // Never destroyed: colliders of static scenes may unregister during exit.
    static PhysicsWorld* world = new PhysicsWorld();
    return *world;
}

PhysicsWorld::PhysicsWorld() {
    config_ = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher_ = std::make_unique<btCollisionDispatcher>(config_.get());
    broadphase_ = std::make_unique<btDbvtBroadphase>();
    solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
    world_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(),
                                                       solver_.get(), config_.get());
    // The default until set_gravity() is called, in units per second squared.
    world_->setGravity(btVector3(0, -9.81f, 0));
    // Moving objects stay active and are refreshed by the step; static ones are never touched.
    world_->setForceUpdateAllAabbs(false);
    filter_ = std::make_unique<PairFilter>();
    world_->getPairCache()->setOverlapFilterCallback(filter_.get());
}

Vec3 PhysicsWorld::gravity() const {
    return to_vec(world_->getGravity());
}
void PhysicsWorld::set_gravity(Vec3 g) {
    world_->setGravity(to_bt(g));
}

// Finds or creates the record of an object. Creation also appends it to order_, which fixes the
// order in which objects are synced and rebuilt.
ObjectState& PhysicsWorld::state_for(SceneObject& o) {
    auto& slot = objects_[&o];
    if (!slot) {
        slot = std::make_unique<ObjectState>();
        slot->object = &o;
        // An object that moved in an earlier registration starts as moving again, so disabling and
        // enabling it does not turn it static for one step. The handle key is remembered because
        // an address can be reused.
        slot->moving = starts_moving(o) || moved_.count(o.handle().key()) != 0;
        order_.push_back(slot.get());
    }
    return *slot;
}

ObjectState* PhysicsWorld::state_of(const SceneObject& o) {
    auto it = objects_.find(const_cast<SceneObject*>(&o));
    return it == objects_.end() ? nullptr : it->second.get();
}

// Frees the record once neither colliders nor a rigid body are left. The remove functions call it
// last, since their state pointer may dangle afterwards. Bodies go first, while the record they
// point to as owner still exists.
void PhysicsWorld::drop_state_if_empty(SceneObject* o) {
    auto it = objects_.find(o);
    if (it == objects_.end()) return;
    ObjectState* s = it->second.get();
    if (!s->colliders.empty() || s->rigidbody) return;
    destroy_bodies(*s);
    if (s->moving) moved_.insert(o->handle().key());
    std::erase(order_, s);
    objects_.erase(it);
    // An empty world means the scene is gone, and every handle with it.
    if (objects_.empty()) moved_.clear();
}

// An object without a record is ignored: it has nothing to rebuild, and a later registration marks
// it dirty anyway.
void PhysicsWorld::mark_dirty(SceneObject& o) {
    if (ObjectState* s = state_of(o)) {
        s->dirty = true;
        any_dirty_ = true;
    }
}

// Records the collider and leaves its Bullet bodies to the next flush, so adding several colliders
// to one object costs a single rebuild.
void PhysicsWorld::add_collider(Collider& c) {
    ObjectState& s = state_for(c.object());
    // A second registration changes nothing and does not even mark the object dirty.
    if (std::find(s.colliders.begin(), s.colliders.end(), &c) != s.colliders.end()) return;
    s.colliders.push_back(&c);
    if (auto* w = dynamic_cast<WheelCollider*>(&c)) wheels_.push_back(w);
    if (dynamic_cast<CharacterController*>(&c)) s.moving = true;
    s.dirty = true;
    any_dirty_ = true;
}

void PhysicsWorld::remove_collider(Collider& c) {
    ObjectState* s = state_of(c.object());
    if (!s) return;
    auto it = std::find(s->colliders.begin(), s->colliders.end(), &c);
    if (it == s->colliders.end()) return;
    s->colliders.erase(it);
    // Compared as base pointers: when this runs from the base destructor the wheel part is already
    // gone, and a dynamic_cast to WheelCollider would fail.
    std::erase_if(wheels_, [&](WheelCollider* w) { return static_cast<Collider*>(w) == &c; });
    // Nothing may keep pointing at the collider, so its bodies go now and the rest is rebuilt.
    destroy_bodies(*s);
    s->entries.clear();
    s->dirty = true;
    any_dirty_ = true;
    drop_state_if_empty(&c.object());
}

// A rigid body changes how the object's solid colliders are built, from one body each to a shared
// compound, so the whole object is marked for a rebuild.
void PhysicsWorld::add_rigidbody(Rigidbody& rb) {
    ObjectState& s = state_for(rb.object());
    s.rigidbody = &rb;
    s.moving = true;
    s.dirty = true;
    any_dirty_ = true;
}

void PhysicsWorld::remove_rigidbody(Rigidbody& rb) {
    ObjectState* s = state_of(rb.object());
    // Guards against a component that was never registered or has since been replaced as the
    // object's rigid body.
    if (!s || s->rigidbody != &rb) return;
    s->rigidbody = nullptr;
    destroy_bodies(*s);
    s->dirty = true;
    any_dirty_ = true;
    drop_state_if_empty(&rb.object());
}

void PhysicsWorld::destroy_bodies(ObjectState& s) {
    // The ray grid holds raw pointers to proxies and entries, so it has to count as outdated as
    // soon as bodies go.
    ++volumes_changed_;
    for (auto& b : s.bodies) {
        // The flags count as 0 or 1. The totals must match the bodies in the world, because they
        // decide whether a step solves anything.
        trigger_bodies_ -= b->trigger;
        dynamic_bodies_ -= b->dynamic;
        if (auto* rb = btRigidBody::upcast(b->object.get()))
            world_->removeRigidBody(rb);
        else
            world_->removeCollisionObject(b->object.get());
    }
    s.bodies.clear();
    s.rigid = nullptr;
}

// Remakes the bodies of one object from its current fields and pose. Solid colliders are joined
// into one compound when there is a rigid body; otherwise each becomes a collision object of its
// own. Triggers stand alone in both cases. Signatures, pose and stamp are stored along the way, so
// the next sync finds the object unchanged.
void PhysicsWorld::rebuild(ObjectState& s) {
    btVector3 lin(0, 0, 0), ang(0, 0, 0);
    // Velocities are read before the old body is destroyed and given to the new one, so changing
    // the mass or a collider in flight does not stop the object.
    if (s.rigid) {
        auto* old = static_cast<btRigidBody*>(s.rigid->object.get());
        lin = old->getLinearVelocity();
        ang = old->getAngularVelocity();
    }
    destroy_bodies(s);
    // New proxies look for their pairs among the volumes already there.
    refresh_broadphase();
    ++volumes_changed_;
    s.entries.clear();
    s.dirty = false;
    s.pose = world_pose(*s.object);
    s.stamp = chain_stamp(*s.object);
    for (Collider* c : s.colliders) {
        auto e = std::make_unique<ColliderEntry>();
        e->collider = c;
        e->owner = &s;
        e->sig = signature(*c);
        // Built at the origin but with the real scale, so later moves only need moved().
        e->local = world_shape(*c, Pose{Vec3(0), Quat(1, 0, 0, 0), s.pose.scale});
        e->shape = moved(e->local, s.pose);
        // A wheel gets an entry but no Bullet shape, so it takes part in no contact; run_wheels()
        // handles it by ray.
        if (c->shape() != ColliderShape::Wheel) e->bt_shape = make_shape(e->shape);
        s.entries.push_back(std::move(e));
    }

    if (s.rigidbody) {
        Rigidbody& rb = *s.rigidbody;
        s.rigid_sig = rigid_signature(rb);
        auto body = std::make_unique<Body>();
        body->owner = &s;
        body->dynamic = !rb.is_kinematic;
        body->compound = std::make_unique<btCompoundShape>();
        for (auto& e : s.entries) {
            if (!e->bt_shape || e->collider->is_trigger) continue;
            // The child index is what Bullet reports in a contact point, and leads from there back
            // to the collider.
            e->child_index = body->compound->getNumChildShapes();
            body->compound->addChildShape(shape_offset(e->shape, s.pose), e->bt_shape.get());
            body->colliders.push_back(e.get());
        }
        // Bullet treats a mass of 0 as immovable, which a kinematic body needs and a dynamic one
        // must avoid.
        const float mass = rb.is_kinematic ? 0.0f : std::max(rb.mass, 1e-4f);
        btVector3 inertia(0, 0, 0);
        // Without solid colliders there is no shape to take the inertia from, so the body gets
        // that of a solid sphere of radius 1: a mass of 10 gives 4 about each axis.
        if (mass > 0) {
            if (body->compound->getNumChildShapes() > 0)
                body->compound->calculateLocalInertia(mass, inertia);
            else
                inertia = btVector3(mass, mass, mass) * 0.4f;
        }
        // No motion state is passed, so step() reads poses from the body's own world transform.
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, body->compound.get(), inertia);
        info.m_startWorldTransform = pose_transform(s.pose);
        info.m_linearDamping = std::clamp(rb.drag, 0.0f, 1.0f);
        info.m_angularDamping = std::clamp(rb.angular_drag, 0.0f, 1.0f);
        auto rigid = std::make_unique<btRigidBody>(info);
        rigid->setUserPointer(body.get());
        if (rb.is_kinematic) {
            rigid->setCollisionFlags(rigid->getCollisionFlags() |
                                     btCollisionObject::CF_KINEMATIC_OBJECT);
            // A kinematic body has to stay active, because Bullet skips sleeping bodies when it
            // refreshes volumes.
            rigid->setActivationState(DISABLE_DEACTIVATION);
        }
        if (rb.freeze_rotation) rigid->setAngularFactor(0);
        // Must come before addRigidBody(), which otherwise gives the body the gravity of the
        // world.
        if (!rb.use_gravity) rigid->setFlags(rigid->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        world_->addRigidBody(rigid.get(), btBroadphaseProxy::DefaultFilter,
                             btBroadphaseProxy::AllFilter);
        if (!rb.use_gravity) rigid->setGravity(btVector3(0, 0, 0));
        if (!rb.is_kinematic) {
            rigid->setLinearVelocity(lin);
            rigid->setAngularVelocity(ang);
        }
        body->object = std::move(rigid);
        dynamic_bodies_ += body->dynamic;
        // The raw pointer is taken before the unique_ptr is moved into the list; the body itself
        // stays at the same address.
        s.rigid = body.get();
        s.bodies.push_back(std::move(body));
    }

    for (auto& e : s.entries) {
        // Solids of an object with a rigid body are already in its compound; a second body for
        // them would report the same contact twice.
        if (!e->bt_shape || (s.rigidbody && !e->collider->is_trigger)) continue;
        auto body = std::make_unique<Body>();
        body->owner = &s;
        body->trigger = e->collider->is_trigger;
        body->colliders.push_back(e.get());
        auto co = std::make_unique<btCollisionObject>();
        co->setCollisionShape(e->bt_shape.get());
        // Kept so that place_body() can put the collider back in place after the object moves,
        // without looking at the shape.
        body->offset = shape_offset(e->shape, s.pose);
        co->setWorldTransform(pose_transform(s.pose) * body->offset);
        co->setUserPointer(body.get());
        int flags = co->getCollisionFlags();
        if (body->trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        // Moving objects are kinematic and stay awake. Static ones are put to sleep, so the volume
        // refresh passes over them and a large fixed scene costs little per step.
        if (s.moving) {
            flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
            co->setActivationState(DISABLE_DEACTIVATION);
        } else {
            flags |= btCollisionObject::CF_STATIC_OBJECT;
            co->setActivationState(ISLAND_SLEEPING);
        }
        co->setCollisionFlags(flags);
        world_->addCollisionObject(co.get(), btBroadphaseProxy::DefaultFilter,
                                   btBroadphaseProxy::AllFilter);
        body->object = std::move(co);
        trigger_bodies_ += body->trigger;
        s.bodies.push_back(std::move(body));
    }
}

// Rebuilds the objects marked dirty. Steps and queries call it first, and it returns at once when
// nothing has changed.
void PhysicsWorld::flush() {
    if (!any_dirty_) return;
    any_dirty_ = false;
    // Index loop: order_ does not change here, but rebuilds touch the Bullet world only.
    for (size_t i = 0; i < order_.size(); ++i)
        if (order_[i]->dirty) rebuild(*order_[i]);
}

// Moves the engine's own shapes, which rays and overlap tests read. The Bullet bodies are placed
// separately and may follow later.
void PhysicsWorld::update_shapes(ObjectState& s) {
    for (auto& e : s.entries)
        e->shape = moved(e->local, s.pose);
}

// The rigid body sits at the object's pose itself, while the other bodies add their stored offset.
void PhysicsWorld::place_body(ObjectState& s, Body& b) {
    btTransform t = pose_transform(s.pose);
    if (&b != s.rigid) t = t * b.offset;
    b.object->setWorldTransform(t);
    // Set together with the world transform, so that the change counts as a jump and not as travel
    // between two poses.
    b.object->setInterpolationWorldTransform(t);
    // A teleported body may have been asleep on ground that is no longer below it.
    if (b.dynamic) b.object->activate(true);
}

// True when the object's structure changed and it was rebuilt.
bool PhysicsWorld::sync_object(ObjectState& s) {
    // Structure is compared before pose, because a rebuild takes in the current pose as well and
    // ends the work.
    for (auto& e : s.entries)
        if (signature(*e->collider) != e->sig) {
            rebuild(s);
            return true;
        }
    if (s.rigidbody && rigid_signature(*s.rigidbody) != s.rigid_sig) {
        rebuild(s);
        return true;
    }
    uint64_t stamp = chain_stamp(*s.object);
    // The cheap way out for an object that did not move.
    if (stamp == s.stamp) return false;
    Pose pose = world_pose(*s.object);
    // The scale is baked into the shapes, so a change of more than 1e-5 means new shapes.
    if (glm::length(pose.scale - s.pose.scale) > 1e-5f || !s.moving) {
        // A first move turns a static object kinematic; its proxies are made again.
        s.moving = true;
        rebuild(s);
        return true;
    }
    s.stamp = stamp;
    s.pose = pose;
    // While the broadphase waits, so do the bodies: refresh_broadphase places them.
    if (!broadphase_stale_)
        for (auto& b : s.bodies)
            place_body(s, *b);
    update_shapes(s);
    return false;
}

// Brings shapes up to date with the transforms without advancing time. When no pairs matter the
// Bullet side is left stale on purpose; rays use the engine's shapes and do not need it, and a
// query that does refreshes it first.
void PhysicsWorld::sync_transforms() {
    flush();
    ++volumes_changed_;
    if (!pairs_matter()) broadphase_stale_ = true;
    for (size_t i = 0; i < order_.size(); ++i) {
        ObjectState& s = *order_[i];
        // A rebuilt object already has fresh proxies, so only those moved in place need a new
        // volume.
        if (!sync_object(s) && !broadphase_stale_)
            for (auto& b : s.bodies)
                world_->updateSingleAabb(b->object.get());
    }
    // Checked again because a rebuild in the loop may have refreshed the broadphase while later
    // objects were still to be moved.
    if (!pairs_matter()) broadphase_stale_ = true;
}

// Catches up on the work put off while the broadphase was stale. It has to run before code that
// reads Bullet's bodies or volumes: the solver, overlap and sweep queries, and direct access to a
// rigid body.
void PhysicsWorld::refresh_broadphase() {
    if (!broadphase_stale_) return;
    broadphase_stale_ = false;
    // Only moving bodies are active and placed late; static ones have not moved since made.
    for (ObjectState* s : order_)
        if (s->moving)
            for (auto& b : s->bodies)
                place_body(*s, *b);
    world_->updateAabbs();
}

// Advances the world by dt in a fixed order. Transforms written by game code come in first, then
// wheels add their forces so that this step's solver sees them, then results go out to the
// transforms. Handlers run last, when poses and shapes agree.
void PhysicsWorld::step(float dt) {
    flush();
    if (!pairs_matter()) broadphase_stale_ = true;
    for (size_t i = 0; i < order_.size(); ++i)
        sync_object(*order_[i]);
    // A rebuild on the way may have refreshed the broadphase before the rest were placed.
    if (!pairs_matter()) broadphase_stale_ = true;
    run_wheels(dt);
    // Without a dynamic body there is nothing to integrate or solve: contacts and overlaps only.
    if (dynamic_bodies_ > 0) {
        refresh_broadphase();
        // With zero substeps Bullet advances by exactly dt in one go, without splitting or
        // interpolating it.
        world_->stepSimulation(dt, 0);
    } else if (pairs_matter()) {
        refresh_broadphase();
        world_->performDiscreteCollisionDetection();
    }
    ++volumes_changed_;
    for (size_t i = 0; i < order_.size() && dynamic_bodies_ > 0; ++i) {
        ObjectState& s = *order_[i];
        // Sleeping bodies have not moved, so their transforms are not written and their change
        // counts stay as they are.
        if (!s.rigid || !s.rigid->dynamic || !s.rigid->object->isActive()) continue;
        const btTransform& t = s.rigid->object->getWorldTransform();
        s.object->transform().set_position_and_rotation(to_vec(t.getOrigin()),
                                                        to_quat(t.getRotation()));
        // Taken after the simulation's own write. With the old stamp the next sync would see that
        // write as a teleport and wake the body.
        s.stamp = chain_stamp(*s.object);
        s.pose = world_pose(*s.object);
        update_shapes(s);
    }
    if (!broadphase_stale_) collect_and_deliver();
}

// Treats a wheel as a ray straight down with a spring on it. On the ground and under a dynamic
// body it works out spring, drive, brake and side forces and applies them at the hit point.
// Otherwise its torques change only its own spin. It must run before the solver, which uses up the
// applied forces.
void PhysicsWorld::run_wheels(float dt) {
    if (wheels_.empty() || dt <= 0) return;
    // Counts the wheels of a body first, since each one's share of the mass depends on the total.
    std::unordered_map<Rigidbody*, int> per_body;
    for (WheelCollider* w : wheels_)
        if (Rigidbody* rb = w->object().get_component_in_parent<Rigidbody>()) ++per_body[rb];
    for (WheelCollider* w : wheels_) {
        SceneObject& wo = w->object();
        const Pose p = world_pose(wo);
        const Vec3 up = p.rotation * vec3_up;
        const Vec3 center = p.position + p.rotation * (w->center * p.scale);
        Rigidbody* rb = wo.get_component_in_parent<Rigidbody>();
        btRigidBody* body =
            rb && rb->is_active_and_enabled() && !rb->is_kinematic ? rigid_body(*rb) : nullptr;
        const float r = std::max(w->radius, 1e-3f);
        // The furthest the tyre's lowest point can hang: a radius of 0.5 and a suspension of 0.3
        // reach 0.8 below the centre.
        const float reach = std::max(w->suspension_distance, 0.0f) + r;
        // The ray starts inside the vehicle, so colliders on the body's object and its children
        // are left out; otherwise the wheel could stand on its own chassis.
        Skip skip = [rb](const Collider& c) {
            return rb && (&c.object() == &rb->object() || c.object().is_child_of(rb->object()));
        };
        auto hit = raycast(center, -up, reach, all_layers, &skip);
        const Quat steer = quat_angle_axis(w->steer_angle, vec3_up);
        const Vec3 fwd = p.rotation * (steer * vec3_forward);
        const Vec3 side = p.rotation * (steer * vec3_right);
        float omega = w->rpm() * 2.0f * float(M_PI) / 60.0f;
        float compression = 0;
        if (hit && body) {
            // The part of the mass this wheel has to stop or hold: 1200 on four wheels gives 300
            // each.
            const float share = std::max(rb->mass, 1e-4f) / float(std::max(per_body[rb], 1));
            // With a reach of 0.8 and ground at 0.6 the spring is pressed in by 0.2. The upper
            // limit keeps a deeper hit from loading it beyond its travel.
            compression =
                std::clamp(reach - hit->distance, 0.0f, std::max(w->suspension_distance, 0.0f));
            const float rate = (compression - PhysicsWheels::compression(*w)) / dt;
            // The damper may weaken the spring but not turn it into a pull on the ground. With
            // spring 35000, damper 4500 and compression 0.1, extending at 1 per second gives 3500
            // - 4500, which becomes 0.
            const float normal_force = std::max(0.0f, w->spring * compression + w->damper * rate);
            const Vec3 n = hit->normal;
            // Drive and side directions are laid into the ground plane, so on a slope they do not
            // push into or off the surface. A direction that vanishes there falls back to the
            // wheel's own.
            Vec3 fg = fwd - n * glm::dot(fwd, n), sg = side - n * glm::dot(side, n);
            fg = glm::length(fg) > 1e-6f ? glm::normalize(fg) : fwd;
            sg = glm::length(sg) > 1e-6f ? glm::normalize(sg) : side;
            const btVector3 rel = to_bt(hit->point) - body->getCenterOfMassPosition();
            const Vec3 v = to_vec(body->getVelocityInLocalPoint(rel));
            const float vf = glm::dot(v, fg), vs = glm::dot(v, sg);
            const float brake_max = std::max(w->brake_torque, 0.0f) / r;
            // The brake asks for the force that would stop the wheel's share within this step,
            // capped by its torque. At speed 2, share 300 and dt 0.02 that is 30000, so a brake
            // torque of 500 at radius 0.5 limits it to 1000. Near standstill the cap no longer
            // binds, which keeps the brake from pushing the wheel backwards.
            float longitudinal =
                w->motor_torque / r + std::clamp(-vf * share / dt, -brake_max, brake_max);
            const float grip_f = w->forward_friction * normal_force,
                        grip_s = w->sideways_friction * normal_force;
            // Grip grows with the load: more torque than friction times normal force allows is
            // lost, and an unloaded wheel neither drives nor steers.
            longitudinal = std::clamp(longitudinal, -grip_f, grip_f);
            const float lateral = std::clamp(-vs * share / dt, -grip_s, grip_s);
            const Vec3 force = n * normal_force + fg * longitudinal + sg * lateral;
            body->activate(true);
            body->applyForce(to_bt(force), rel);
            // On the ground the wheel is taken to roll without slipping, so its spin follows from
            // the ground speed.
            omega = vf / r;
        } else {
            // Spinning freely: the wheel's own inertia takes the torques.
            const float inertia = 0.5f * std::max(w->mass, 1e-3f) * r * r;
            // A wheel of mass 20 and radius 0.5 has an inertia of 2.5, so a torque of 50 over 0.02
            // seconds adds 0.4 radians per second.
            omega += w->motor_torque / inertia * dt;
            const float brake = std::max(w->brake_torque, 0.0f) / inertia * dt;
            // Clamped at zero from either side, so the brake stops the spin and does not reverse
            // it.
            omega = omega > 0 ? std::max(0.0f, omega - brake) : std::min(0.0f, omega + brake);
        }
        // Back to revolutions per minute: 10 radians per second is about 95.5. The grounded flag
        // depends on the ray alone, so it can be set for a wheel without a dynamic body.
        PhysicsWheels::set(*w, omega * 60.0f / (2.0f * float(M_PI)), compression, hit.has_value());
    }
}

// Applies pending changes and places late bodies first, so the caller reads and writes current
// state. The pointer holds until the object's next rebuild; null means the component has no body
// in the world.
btRigidBody* PhysicsWorld::rigid_body(const Rigidbody& rb) {
    flush();
    refresh_broadphase();
    ObjectState* s = state_of(rb.object());
    if (!s || !s->rigid) return nullptr;
    return static_cast<btRigidBody*>(s->rigid->object.get());
}

// Compares this step's touching pairs with those of the last step and reports the differences. The
// work is split: contacts are gathered and events listed before any handler runs, because handlers
// may destroy objects, change colliders or remove bodies that the manifolds refer to.
void PhysicsWorld::collect_and_deliver() {
    std::vector<Contact> now;
    std::unordered_map<PairKey, size_t, PairKeyHash> now_index;
    const int count = dispatcher_->getNumManifolds();
    for (int i = 0; i < count; ++i) {
        btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
        Body* b0 = body_of(m->getBody0());
        Body* b1 = body_of(m->getBody1());
        if (!b0 || !b1 || b0->colliders.empty() || b1->colliders.empty()) continue;
        // Looks for the deepest of the points that touch. A manifold with none of them is only a
        // near miss and is skipped.
        int best = -1;
        for (int j = 0; j < m->getNumContacts(); ++j)
            if (m->getContactPoint(j).getDistance() <= touch_tolerance &&
                (best < 0 ||
                 m->getContactPoint(j).getDistance() < m->getContactPoint(best).getDistance()))
                best = j;
        if (best < 0) continue;
        const btManifoldPoint& pt = m->getContactPoint(best);
        // Finds the collider behind a contact. In a compound the child index tells which one; a
        // body without a compound holds a single collider, so the fallback to the first is exact.
        auto pick = [](Body* b, int index) {
            for (ColliderEntry* e : b->colliders)
                if (e->child_index == index) return e->collider;
            return b->colliders.front()->collider;
        };
        Collider* c0 = pick(b0, b0->compound ? pt.m_index0 : -1);
        Collider* c1 = pick(b1, b1->compound ? pt.m_index1 : -1);
        const bool trigger = b0->trigger || b1->trigger;
        if (!trigger && !b0->dynamic && !b1->dynamic) continue;
        Vec3 normal = to_vec(pt.m_normalWorldOnB); // from c1 towards c0
        // Pairs are ordered by handle key, so the same two colliders give the same key whichever
        // way round Bullet lists them. The normal is flipped with the swap and still points from
        // c1 to c0.
        if (c0->handle().key() > c1->handle().key()) {
            std::swap(c0, c1);
            normal = -normal;
        }
        PairKey key{c0->handle().key(), c1->handle().key()};
        // A pair counts once per step; the first manifold that shows it supplies point and normal.
        if (now_index.count(key)) continue;
        now_index[key] = now.size();
        now.push_back({key, Ref<Collider>(c0), Ref<Collider>(c1), trigger,
                       to_vec(pt.getPositionWorldOnB()), normal});
    }

    // Solid contacts are reported on their first step alone. Stay and exit exist for triggers.
    enum class Kind { Enter, Stay, Exit, Contact };
    struct Event {
        Kind kind;
        Contact c;
    };
    std::vector<Event> events;
    // A trigger pair that touches for three steps gives enter, stay, stay, and then exit in the
    // fourth. A solid pair gives one contact and nothing more until it has been apart for a step.
    for (const Contact& c : now) {
        bool known = contact_index_.count(c.key) != 0;
        if (!known)
            events.push_back({c.trigger ? Kind::Enter : Kind::Contact, c});
        else if (c.trigger)
            events.push_back({Kind::Stay, c});
    }
    for (const Contact& c : contacts_)
        if (c.trigger && !now_index.count(c.key)) events.push_back({Kind::Exit, c});
    // The new lists are in place before handlers run; the events carry copies of their contacts
    // and do not depend on them.
    contacts_ = std::move(now);
    contact_index_ = std::move(now_index);

    auto collision_for = [](Collider& other, Collider& self, Vec3 point, Vec3 normal) {
        Collision col;
        col.collider = ref(&other);
        col.object = ref(&other.object());
        Rigidbody* orb = other.object().get_component<Rigidbody>();
        col.rigidbody = ref(orb);
        col.point = point;
        col.normal = normal;
        Vec3 v_self = Vec3(0), v_other = Vec3(0);
        // Velocities are read at delivery, after the solver has run, so they are those after the
        // impact. A collider whose object has no rigid body counts as standing still.
        if (Rigidbody* srb = self.object().get_component<Rigidbody>()) v_self = srb->velocity();
        if (orb) v_other = orb->velocity();
        col.relative_velocity = v_self - v_other;
        return col;
    };
    for (Event& ev : events) {
        Collider* a = ev.c.a.get();
        Collider* b = ev.c.b.get();
        // If either collider is gone by now, neither side is told, so an object destroyed inside a
        // trigger causes no exit call.
        if (!a || !b) continue;
        switch (ev.kind) {
        case Kind::Enter:
            deliver_to(a, [&](Behaviour& h) {
                if (Collider* o = ev.c.b.get()) h.on_trigger_enter(*o);
            });
            // The reference is read again, since a handler on the first object may just have
            // destroyed the second collider.
            deliver_to(ev.c.b.get(), [&](Behaviour& h) {
                if (Collider* o = ev.c.a.get()) h.on_trigger_enter(*o);
            });
            break;
        case Kind::Stay:
            deliver_to(a, [&](Behaviour& h) {
                if (Collider* o = ev.c.b.get()) h.on_trigger_stay(*o);
            });
            deliver_to(ev.c.b.get(), [&](Behaviour& h) {
                if (Collider* o = ev.c.a.get()) h.on_trigger_stay(*o);
            });
            break;
        case Kind::Exit:
            deliver_to(a, [&](Behaviour& h) {
                if (Collider* o = ev.c.b.get()) h.on_trigger_exit(*o);
            });
            deliver_to(ev.c.b.get(), [&](Behaviour& h) {
                if (Collider* o = ev.c.a.get()) h.on_trigger_exit(*o);
            });
            break;
        case Kind::Contact: {
            // Both reports are made before the first delivery, while both colliders are known to
            // exist. The second gets the opposite normal, so each receiver sees it pointing
            // towards itself.
            Collision for_a = collision_for(*b, *a, ev.c.point, ev.c.normal);
            Collision for_b = collision_for(*a, *b, ev.c.point, -ev.c.normal);
            deliver_to(a, [&](Behaviour& h) { h.on_collision_enter(for_a); });
            deliver_to(ev.c.b.get(), [&](Behaviour& h) { h.on_collision_enter(for_b); });
            break;
        }
        }
    }
}

namespace {

// True when Bullet's own ray test meets leaf `a` before leaf `b`: the moving set before the
// fixed one, then depth first with the second child taken first.
bool visited_before(const btDbvtProxy* a, const btDbvtProxy* b) {
    // Bullet's broadphase keeps two trees, and this stage marks a proxy in the tree of volumes
    // that have settled.
    const bool fixed_a = a->stage == btDbvtBroadphase::STAGECOUNT,
               fixed_b = b->stage == btDbvtBroadphase::STAGECOUNT;
    if (fixed_a != fixed_b) return !fixed_a;
    const btDbvtNode* na = a->leaf;
    const btDbvtNode* nb = b->leaf;
    int da = 0, db = 0;
    for (const btDbvtNode* n = na; n->parent; n = n->parent)
        ++da;
    for (const btDbvtNode* n = nb; n->parent; n = n->parent)
        ++db;
    // Lifts the deeper leaf to the depth of the other. Both then climb together until they are
    // siblings, where the child index settles the order. The two leaves must differ and lie in the
    // same tree.
    for (; da > db; --da)
        na = na->parent;
    for (; db > da; --db)
        nb = nb->parent;
    while (na->parent != nb->parent) {
        na = na->parent;
        nb = nb->parent;
    }
    return na == na->parent->childs[1];
}

// The closest solid collider along a ray. Of two hits at the same distance the one Bullet's
// ray test would meet first wins, so results do not depend on how the volumes are looked up.
struct RayCast {
    PhysicsWorld& world;
    Vec3 origin, dir;
    // Starts as the maximum distance and shrinks with every accepted hit, so later shapes and
    // cells are cut off sooner.
    float best;
    LayerMask mask;
    const PhysicsWorld::Skip* skip;
    const ColliderEntry* hit = nullptr;
    const btDbvtProxy* hit_proxy = nullptr;
    ShapeHit result{};
    btVector3 from, inverse;
    unsigned signs[3];

    RayCast(PhysicsWorld& w, Vec3 o, Vec3 d, float max_distance, LayerMask m,
            const PhysicsWorld::Skip* s)
        : world(w), origin(o), dir(d), best(max_distance), mask(m), skip(s), from(to_bt(o)) {
        // Prepares the values Bullet's ray and box test expects. A zero component gets a very
        // large inverse in place of a division by zero.
        for (int i = 0; i < 3; ++i) {
            inverse[i] = d[i] == 0.0f ? btScalar(BT_LARGE_FLOAT) : btScalar(1.0) / d[i];
            signs[i] = inverse[i] < 0.0;
        }
    }

    // A proxy whose broadphase volume the ray meets before the closest hit so far.
    template <class Solid>
    void test(const btDbvtProxy* proxy, const Solid* first, const Solid* last) {
        for (const Solid* s = first; s != last; ++s) {
            if (s->shape.kind == ColliderShape::Wheel) continue;
            auto h = ray_shape(s->shape, origin, dir, best);
            if (!h || h->distance > best) continue;
            const ColliderEntry* e = s->entry;
            const Collider& c = *e->collider;
            if (c.is_trigger) continue;
            const int layer = c.object().layer;
            if (layer == layers::IgnoreRaycast || !(mask & layer_bit(layer))) continue;
            if (h->distance == best) {
                // With no hit yet, equality means the surface lies exactly at the maximum
                // distance, which does not count. Within one body the earlier collider keeps a
                // tie.
                if (!hit || hit_proxy == proxy) continue;
                // The tie is settled by the shape of Bullet's trees, so they have to be current
                // before they are compared.
                world.refresh_broadphase();
                if (!visited_before(proxy, hit_proxy)) continue;
            }
            // Asked last, only for a hit that would win, because the callback may have to walk up
            // a parent chain.
            if (skip && (*skip)(c)) continue;
            best = h->distance;
            result = *h;
            hit = e;
            hit_proxy = proxy;
        }
    }
};

struct AabbCallback : btBroadphaseAabbCallback {
    std::vector<const Body*> bodies;
    bool process(const btBroadphaseProxy* proxy) override {
        if (const Body* b = body_of(static_cast<const btCollisionObject*>(proxy->m_clientObject)))
            bodies.push_back(b);
        return true;
    }
};

} // namespace

// Builds a grid over the x and z plane that lists the solid bodies above each cell, so a ray tests
// only what lies along its path. The lists share one array: start[c] to start[c + 1] marks the
// part of cell c. The grid holds copies of shapes and raw pointers, and raycast() rebuilds it when
// volumes_changed_ has moved on.
void PhysicsWorld::build_ray_grid() {
    RayGrid& g = grid_;
    g.built_for = volumes_changed_;
    g.proxies.clear();
    g.solids.clear();
    g.solid_start.clear();
    g.bounds.clear();
    g.big.clear();
    // Rays meet solid colliders only: trigger bodies and bodies without a shape stay out.
    const btVector3 pad(1e-4f, 1e-4f, 1e-4f);
    for (const ObjectState* s : order_)
        for (const auto& b : s->bodies) {
            // The cast relies on the constructor's choice of btDbvtBroadphase, whose proxies are
            // of this type.
            auto* p = static_cast<const btDbvtProxy*>(b->object->getBroadphaseHandle());
            if (!p || b->trigger || b->colliders.empty()) continue;
            Vec3 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
            g.solid_start.push_back(uint32_t(g.solids.size()));
            for (const ColliderEntry* e : b->colliders) {
                Vec3 mn, mx;
                shape_bounds(e->shape, mn, mx);
                lo = glm::min(lo, mn);
                hi = glm::max(hi, mx);
                g.solids.push_back({e->shape, e});
            }
            g.proxies.push_back(p);
            g.bounds.push_back({to_bt(lo) - pad, to_bt(hi) + pad});
        }
    // A closing entry, so the solids of the last proxy also end where the next start lies.
    g.solid_start.push_back(uint32_t(g.solids.size()));
    g.seen.assign(g.proxies.size(), 0);
    g.cast = 0;
    // Zero cells tells raycast() that there is no grid to walk. It stays so when the world is
    // empty or holds only large volumes.
    g.nx = g.nz = 0;
    // Cells about the size of the typical gap between bodies; a volume over many cells (the
    // ground, a long wall) is met by every ray instead.
    float lo[2] = {1e30f, 1e30f}, hi[2] = {-1e30f, -1e30f};
    for (const auto& [mn, mx] : g.bounds) {
        lo[0] = std::min(lo[0], float(mn.x()));
        lo[1] = std::min(lo[1], float(mn.z()));
        hi[0] = std::max(hi[0], float(mx.x()));
        hi[1] = std::max(hi[1], float(mx.z()));
    }
    if (g.proxies.empty() || !(hi[0] >= lo[0]) || !(hi[1] >= lo[1])) return;
    const float w = hi[0] - lo[0], dpt = hi[1] - lo[1];
    constexpr int max_cells = 256;
    // A first guess at the cell size: 100 bodies over 200 by 50 units give 10. The other terms
    // keep the grid near 256 cells a side and cells no smaller than 0.5.
    g.cell = std::max(
        {std::sqrt(w * dpt / float(g.proxies.size())), w / max_cells, dpt / max_cells, 0.5f});
    // Widens volumes against rounding. It grows with the coordinates because floats get coarser
    // there: about 0.002 at 100 units from the origin and 0.1 at 10000.
    const float slack = 1e-3f + 1e-5f * std::max({std::abs(lo[0]), std::abs(lo[1]), std::abs(hi[0]),
                                                  std::abs(hi[1])});
    std::vector<std::array<int, 4>>& spans = g.spans;
    spans.resize(g.proxies.size());
    std::vector<uint32_t>& small = g.small;
    small.clear();
    for (uint32_t i = 0; i < g.proxies.size(); ++i) {
        const btVector3 &mn = g.bounds[i][0], &mx = g.bounds[i][1];
        if (float(mx.x() - mn.x()) > 8 * g.cell || float(mx.z() - mn.z()) > 8 * g.cell) {
            g.big.push_back(i);
            continue;
        }
        small.push_back(i);
    }
    if (small.empty()) return;
    // Measured again without the large volumes: one wide ground plate would otherwise stretch the
    // grid and crowd the small bodies into a few cells.
    lo[0] = lo[1] = 1e30f;
    hi[0] = hi[1] = -1e30f;
    for (uint32_t i : small) {
        const btVector3 &mn = g.bounds[i][0], &mx = g.bounds[i][1];
        lo[0] = std::min(lo[0], float(mn.x()) - slack);
        lo[1] = std::min(lo[1], float(mn.z()) - slack);
        hi[0] = std::max(hi[0], float(mx.x()) + slack);
        hi[1] = std::max(hi[1], float(mx.z()) + slack);
    }
    // Sized again for the small volumes alone.
    const float sw = hi[0] - lo[0], sd = hi[1] - lo[1];
    g.cell =
        std::max({std::sqrt(sw * sd / float(small.size())), sw / max_cells, sd / max_cells, 0.5f});
    g.x0 = lo[0];
    g.z0 = lo[1];
    g.nx = std::clamp(int(std::ceil((hi[0] - lo[0]) / g.cell)), 1, 4 * max_cells);
    g.nz = std::clamp(int(std::ceil((hi[1] - lo[1]) / g.cell)), 1, 4 * max_cells);
    // Clamping puts a value on the far edge into the last cell instead of one past it.
    auto cell_of = [&](float v, float o, int n) {
        return std::clamp(int(std::floor((v - o) / g.cell)), 0, n - 1);
    };
    // Counts go in one place late, so the running sum turns them into starts. Cells with 2, 0 and
    // 3 items are stored as 0, 2, 0, 3 and become 0, 2, 2, 5.
    g.start.assign(size_t(g.nx) * size_t(g.nz) + 1, 0);
    for (uint32_t i : small) {
        const btVector3 &mn = g.bounds[i][0], &mx = g.bounds[i][1];
        std::array<int, 4>& s = spans[i];
        s = {cell_of(float(mn.x()) - slack, g.x0, g.nx), cell_of(float(mx.x()) + slack, g.x0, g.nx),
             cell_of(float(mn.z()) - slack, g.z0, g.nz),
             cell_of(float(mx.z()) + slack, g.z0, g.nz)};
        for (int z = s[2]; z <= s[3]; ++z)
            for (int x = s[0]; x <= s[1]; ++x)
                ++g.start[size_t(z * g.nx + x) + 1];
    }
    for (size_t c = 1; c < g.start.size(); ++c)
        g.start[c] += g.start[c - 1];
    g.items.assign(g.start.back(), 0);
    g.item_bounds.resize(g.items.size());
    std::vector<uint32_t>& fill = g.fill;
    // A second copy of the starts serves as write positions and moves on as cells fill up, while
    // g.start stays intact for the lookups.
    fill.assign(g.start.begin(), g.start.end() - 1);
    for (uint32_t i : small) {
        const std::array<int, 4>& s = spans[i];
        for (int z = s[2]; z <= s[3]; ++z)
            for (int x = s[0]; x <= s[1]; ++x) {
                const uint32_t k = fill[size_t(z * g.nx + x)]++;
                g.items[k] = i;
                // The box is stored beside the index, so the first test of an item reads
                // neighbouring memory.
                g.item_bounds[k] = g.bounds[i];
            }
    }
}

// Finds the nearest solid hit by testing large volumes first and then the grid cells in the order
// the ray crosses them. It works on the engine's shapes, so a stale broadphase is no obstacle. No
// hit, a zero direction or a maximum distance that is not positive gives an empty result.
std::optional<RaycastHit> PhysicsWorld::raycast(Vec3 origin, Vec3 direction, float max_distance,
                                                LayerMask mask, const Skip* skip) {
    flush();
    const float len = glm::length(direction);
    if (len < 1e-12f || !(max_distance > 0)) return std::nullopt;
    const Vec3 d = direction / len;
    // Distances beyond this are cut, including the public default of 1e9, which keeps the float
    // arithmetic along the ray usable.
    max_distance = std::min(max_distance, 1e7f);
    if (grid_.built_for != volumes_changed_) build_ray_grid();
    RayGrid& g = grid_;
    // Each cast gets its own number, so the seen marks need no clearing. When the counter wraps to
    // 0 they are cleared once, or old marks could match again.
    if (++g.cast == 0) {
        std::fill(g.seen.begin(), g.seen.end(), 0);
        g.cast = 1;
    }
    RayCast cb(*this, origin, d, max_distance, mask, skip);
    auto meet = [&](uint32_t i, const btVector3* bounds) {
        btScalar tmin = 1;
        // The limit lies slightly beyond the best hit so that a volume at the same distance is
        // still tested and the tie rule can apply.
        if (!btRayAabb2(cb.from, cb.inverse, cb.signs, bounds, tmin, 0,
                        cb.best * (1 + 1e-6f) + 1e-6f))
            return;
        if (g.seen[i] == g.cast) return;
        // A body that spans several cells is tested once per cast. It is marked only after its box
        // was met, since a miss is cheap to repeat.
        g.seen[i] = g.cast;
        const RayGrid::Solid* first = g.solids.data() + g.solid_start[i];
        cb.test(g.proxies[i], first, g.solids.data() + g.solid_start[i + 1]);
    };
    // Large volumes such as the ground often give an early hit, which then shortens the walk
    // through the grid.
    for (uint32_t i : g.big)
        meet(i, g.bounds[i].data());
    // The cells under the ray, nearest first, until one starts beyond the closest hit.
    if (g.nx > 0) {
        const float gx1 = g.x0 + g.cell * float(g.nx), gz1 = g.z0 + g.cell * float(g.nz);
        float t0 = 0, t1 = max_distance;
        auto clip = [&](float o, float dd, float lo, float hi) {
            if (dd == 0) {
                // A ray parallel to this side and outside it can never enter, so the end is put
                // before the start.
                if (o < lo || o > hi) t1 = -1;
                return;
            }
            float a = (lo - o) / dd, b = (hi - o) / dd;
            if (a > b) std::swap(a, b);
            t0 = std::max(t0, a);
            t1 = std::min(t1, b);
        };
        clip(origin.x, d.x, g.x0, gx1);
        clip(origin.z, d.z, g.z0, gz1);
        if (t0 <= t1) {
            const float px = origin.x + d.x * t0, pz = origin.z + d.z * t0;
            // Clamped because rounding can place the entry point just outside the grid's edge.
            int ix = std::clamp(int(std::floor((px - g.x0) / g.cell)), 0, g.nx - 1);
            int iz = std::clamp(int(std::floor((pz - g.z0) / g.cell)), 0, g.nz - 1);
            const int sx = d.x > 0 ? 1 : -1, sz = d.z > 0 ? 1 : -1;
            const float inf = std::numeric_limits<float>::infinity();
            // The ray length between two cell borders on each axis: with cells of 2 and a
            // direction component of 0.5 it is 4. tx and tz hold the distance to the next border,
            // and the smaller one decides the step.
            const float dx = d.x != 0 ? g.cell / std::abs(d.x) : inf,
                        dz = d.z != 0 ? g.cell / std::abs(d.z) : inf;
            float tx = d.x != 0 ? (g.x0 + g.cell * float(ix + (sx > 0)) - origin.x) / d.x : inf;
            float tz = d.z != 0 ? (g.z0 + g.cell * float(iz + (sz > 0)) - origin.z) / d.z : inf;
            float t = t0;
            for (;;) {
                const int c = iz * g.nx + ix;
                for (uint32_t k = g.start[size_t(c)]; k < g.start[size_t(c) + 1]; ++k)
                    meet(g.items[k], g.item_bounds[k].data());
                if (tx < tz) {
                    t = tx;
                    tx += dx;
                    ix += sx;
                } else {
                    t = tz;
                    tz += dz;
                    iz += sz;
                }
                // A vertical ray has no border to cross, so t is infinite after its one cell and
                // the walk ends.
                if (t == inf || ix < 0 || iz < 0 || ix >= g.nx || iz >= g.nz) break;
                // Stops once the next cell starts behind the closest hit. The small allowance
                // keeps rounding from dropping a cell that could still hold an equal or nearer
                // one.
                if (t > t1 + 1e-3f || t > cb.best * (1 + 1e-5f) + 1e-3f) break;
            }
        }
    }
    if (!cb.hit) return std::nullopt;
    RaycastHit h;
    h.collider = ref(cb.hit->collider);
    h.shape = cb.hit->collider->shape();
    h.object = ref(&cb.hit->collider->object());
    h.distance = cb.result.distance;
    h.point = origin + d * cb.result.distance;
    h.normal = cb.result.normal;
    return h;
}

// Bullet's volumes supply the candidates around the sphere, then an exact test on the engine's
// shapes decides. Both must describe the same poses, so the broadphase is refreshed first.
std::vector<Ref<Collider>> PhysicsWorld::overlap_sphere(Vec3 center, float radius, LayerMask mask) {
    flush();
    refresh_broadphase();
    AabbCallback cb;
    broadphase_->aabbTest(to_bt(center - Vec3(radius)), to_bt(center + Vec3(radius)), cb);
    std::vector<Ref<Collider>> out;
    std::vector<const Collider*> seen;
    for (const Body* b : cb.bodies)
        for (const ColliderEntry* e : b->colliders) {
            const Collider& c = *e->collider;
            if (!(mask & layer_bit(c.object().layer))) continue;
            if (std::find(seen.begin(), seen.end(), &c) != seen.end()) continue;
            if (!sphere_overlaps(e->shape, center, radius)) continue;
            seen.push_back(&c);
            out.emplace_back(const_cast<Collider*>(&c));
        }
    return out;
}

// Returns the fraction of the motion that is free, with 1 for an open path: a motion of 4 that
// returns 0.25 is blocked after 1. The normal is written only on a hit, so the caller supplies a
// default. The capsule stays upright whatever the object's rotation.
float PhysicsWorld::sweep_capsule(const SceneObject& self, float radius, float height, Vec3 from,
                                  Vec3 motion, Vec3& normal) {
    flush();
    if (glm::length(motion) < 1e-7f) return 1.0f;
    refresh_broadphase();
    struct Callback : btCollisionWorld::ClosestConvexResultCallback {
        const ObjectState* self;
        btVector3 motion;
        Callback(const btVector3& a, const btVector3& b, const ObjectState* s)
            : ClosestConvexResultCallback(a, b), self(s), motion(b - a) {}
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            const Body* b = body_of(static_cast<const btCollisionObject*>(proxy->m_clientObject));
            // The mover's own bodies would block it at once, and triggers are meant to be entered.
            if (!b || b->owner == self || b->trigger) return false;
            return ClosestConvexResultCallback::needsCollision(proxy);
        }
        btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r,
                                 bool normal_in_world) override {
            // Bullet may hand over the normal in the hit object's frame; the comparison with the
            // motion needs it in world space.
            btVector3 n = normal_in_world ? r.m_hitNormalLocal
                                          : r.m_hitCollisionObject->getWorldTransform().getBasis() *
                                                r.m_hitNormalLocal;
            // Surfaces the motion leaves do not hold it back.
            if (n.dot(motion) >= 0) return 1;
            return ClosestConvexResultCallback::addSingleResult(r, normal_in_world);
        }
    };
    // Height is tip to tip, so both caps come off: height 2 and radius 0.5 leave a middle of 1. A
    // capsule shorter than its caps becomes a sphere.
    btCapsuleShape shape(radius, std::max(0.0f, height - 2 * radius));
    btTransform a(btQuaternion::getIdentity(), to_bt(from)),
        b(btQuaternion::getIdentity(), to_bt(from + motion));
    Callback cb(a.getOrigin(), b.getOrigin(), state_of(self));
    world_->convexSweepTest(&shape, a, b, cb, 0);
    if (!cb.hasHit()) return 1.0f;
    normal = to_vec(cb.m_hitNormalWorld);
    return cb.m_closestHitFraction;
}

} // namespace veltrane::detail
