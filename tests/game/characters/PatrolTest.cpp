// The self-running patrol characters: their loop, detection, chase and fire, the civilians'
// flight and death, the waypoint follower and the small scene helpers around them.
#include "game/characters/Behaviour_AI.h"
#include "game/characters/Civilian.h"
#include "game/characters/DetectAndAlert.h"
#include "game/characters/DetectAndAlert1.h"
#include "game/characters/Enemy.h"
#include "game/characters/Enemy_2.h"
#include "game/characters/IndicateBase.h"
#include "game/characters/PathManager_WP.h"
#include "game/characters/PistolDamage.h"
#include "game/characters/Respawn.h"
#include "game/characters/Waypoint.h"
#include "game/characters/stop_at_point.h"
#include "game/weapon/bullet_hit_alert.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeBuilder.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Billboard.h"
#include "tests/game/missions/MissionFixture.h"

#include <gtest/gtest.h>

namespace veltrane::test {

// Stands in for the timed elimination controller: counts the deaths reported to it.
class DeathTally : public Behaviour {
    // The count is not capped at one, so a death reported twice reads 2 and shows up in the test
    // that expects a single report.
    VELTRANE_COMPONENT(DeathTally, Behaviour)
public:
    int left = 0;
    // Registers the method under the string `enemyLeft`; a caller that goes by name depends on
    // this exact spelling.
    static void describe(TypeBuilder<DeathTally>& t) { t.op("enemyLeft", &DeathTally::enemyLeft); }
    void enemyLeft() { ++left; }
};
VELTRANE_REGISTER(DeathTally)

namespace {

class PatrolTest : public MissionFixture {
protected:
    // Flat walkable ground, `width` across and reaching from z = `near` to z = `far`.
    void ground(float near = -20, float far = 40, float width = 30) {
        // Builds the level under `holder` first and hands the finished tree to `instantiate`, so
        // the box must already be parented, sized and marked walkable by then. The root carries
        // the surface component and the ground hangs beneath it.
        SceneObject* root = holder.add_root(std::make_unique<SceneObject>("Level"));
        root->add_component<NavMeshSurface>();
        SceneObject* g = holder.add_root(std::make_unique<SceneObject>("Ground"));
        g->set_parent(root, false);
        // The box is 1 high and centred at y = -0.5, so its top lies at y = 0, the height at which
        // the walkers are placed. With the defaults -20 and 40 the centre falls at z = 10 and the
        // depth is 60.
        g->transform().set_local_position({0, -0.5f, (near + far) / 2});
        auto* box = g->add_component<BoxCollider>();
        box->size = {width, 1, far - near};
        box->nav_area = NavArea::Walkable;
        instantiate(*root);
    }

    static SceneObject* volume(const std::string& name, const std::string& tag, Vec3 at,
                               float size = 2) {
        // Makes a trigger box that stands on `at`: the centre is 1 up and the height 2, so it
        // reaches from the given height to 2 above it. `size` sets the width and depth; with 2 at
        // z = 10 the box covers z = 9 to 11. The object is returned so that a test can add its own
        // script.
        SceneObject* o = Runtime::create_object(name);
        o->tag = tag;
        o->transform().set_position(at);
        auto* box = o->add_component<BoxCollider>();
        box->is_trigger = true;
        box->size = {size, 2, size};
        box->center = {0, 1, 0};
        return o;
    }

    // A walking body with the patrol controller, a marker child and the given component.
    template <class T>
    T* walker(const std::string& tag, Vec3 at, std::vector<Ref<SceneObject>> points = {}) {
        // The capsule is 1.6 high with its centre at 0.8, so its foot is at the object's origin.
        // Without a call to `ground` there is no mesh for the agent, which is what `standing`
        // relies on.
        SceneObject* o = Runtime::create_object(tag + " Walker");
        o->tag = tag;
        o->transform().set_position(at);
        auto* capsule = o->add_component<CapsuleCollider>();
        capsule->radius = 0.3f;
        capsule->height = 1.6f;
        capsule->center = {0, 0.8f, 0};
        o->add_component<NavMeshAgent>()->speed = 2;
        std::string error;
        EXPECT_TRUE(o->add_component<Animator>()->set_controller("patrol", error)) << error;
        SceneObject* marker = Runtime::create_object("Marker", o);
        marker->add_component<Billboard>();
        T* c = o->add_component<T>();
        // The points arrive after the component is added but before a frame has run. Tests
        // therefore set the remaining fields straight after this call and step a frame before they
        // look at results.
        c->WalkingPoint = std::move(points);
        return c;
    }

    static bool param(Behaviour* b, const char* name) {
        return b->get_component<Animator>()->get_bool(name);
    }
    static NavMeshAgent* agent(Behaviour* b) { return b->get_component<NavMeshAgent>(); }
    static std::string state(Behaviour* b) {
        return b->get_component<Animator>()->current_state_name();
    }

    int count(const std::string& name) const {
        int n = 0;
        // Comparison and activity check together give 0 or 1 for each visited object. An object
        // that exists but is inactive, itself or through a parent, is not counted.
        scene->visit([&](SceneObject& o) { n += o.name == name && o.active_in_hierarchy(); });
        return n;
    }

    // The player as the patrols see it: a body tagged `Player` with the `Hit` aim point.
    SceneObject* player_at(Vec3 at) {
        // The `Hit` child gets no offset, so the aim point coincides with the body's own position.
        // ShotsLandOnTheAimPointOrOneOrTwoUnitsOff uses that position as the expected target.
        SceneObject* p = Runtime::create_object("Sniper");
        p->tag = "Player";
        p->transform().set_position(at);
        p->add_component<SphereCollider>()->radius = 0.5f;
        SceneObject* hit = Runtime::create_object("Aim", p);
        hit->tag = "Hit";
        return p;
    }

    // A walker that stays where it is put: no mesh under it.
    template <class T> T* standing(const std::string& tag, Vec3 at) { return walker<T>(tag, at); }

    // Holds the original of the level apart from the running scene that `count` and the tests
    // search.
    Scene holder{"holder", -1};
    // The template stays owned by the fixture, and enemies get a plain pointer to it. It has no
    // components, so a fired copy neither moves nor expires by itself and stays countable as
    // `Pistol Bullet(Clone)`.
    std::unique_ptr<SceneObject> pistol_bullet = std::make_unique<SceneObject>("Pistol Bullet");
};

// Both kinds of patrol walk the same loop: a 3 s pause with Idle at every point, then on.
TEST_F(PatrolTest, EveryPatrolPausesThreeSecondsAtEachPointAndLoops) {
    ground();
    for (const std::string kind : {"Enemy", "Civilian"}) {
        SCOPED_TRACE(kind);
        Ref<SceneObject> a = ref(volume("A", "WalkPoint", {0, 0, 0}));
        Ref<SceneObject> b = ref(volume("B", "WalkPoint", {0, 0, 10}));
        // The two branches have different pointer types, so one is cast to Behaviour to give the
        // conditional a common type. The `index` helper casts back because each class has its own
        // `currentwalkpoint`.
        Behaviour* p = kind == "Enemy"
                           ? static_cast<Behaviour*>(walker<Enemy>("Enemy", {0, 0, -6}, {a, b}))
                           : walker<Civilian>("Civilian", {0, 0, -6}, {a, b});
        auto index = [&] {
            return kind == "Enemy" ? static_cast<Enemy*>(p)->currentwalkpoint
                                   : static_cast<Civilian*>(p)->currentwalkpoint;
        };
        int n = 0;
        // Waits for the arrival instead of computing its moment. The limit of 600 frames turns a
        // walker that is stuck into a failed assertion rather than an endless loop.
        while (!param(p, "Idle") && n++ < 600)
            frames(1);
        ASSERT_TRUE(param(p, "Idle")) << "never reached point A";
        // The index moves on when the pause begins, not when it ends: standing at point 0 it
        // already reads 1.
        EXPECT_EQ(index(), 1);
        // The agent is switched off for the pause, which is why the position can be compared
        // exactly 2.9 s later.
        EXPECT_FALSE(agent(p)->enabled());
        const Vec3 paused = p->transform().position();
        advance(2.9);
        EXPECT_TRUE(param(p, "Idle"));
        EXPECT_EQ(p->transform().position(), paused);
        // 2.9 + 0.2 = 3.1 s, just past the end of the 3 s pause.
        advance(0.2);
        EXPECT_FALSE(param(p, "Idle"));
        EXPECT_TRUE(agent(p)->enabled());
        EXPECT_NEAR(agent(p)->destination().z, 10, 0.3);

        n = 0;
        while (!param(p, "Idle") && n++ < 600)
            frames(1);
        // B's volume starts at z = 9 and the capsule reaches 0.3 ahead of the walker, so contact
        // comes near z = 8.7. The bound of 8 leaves room for that and still rules out a pause left
        // over from A.
        EXPECT_GT(p->transform().position().z, 8) << "paused at B";
        EXPECT_EQ(index(), 0) << "after the last point the loop starts again";
        advance(3.1);
        EXPECT_NEAR(agent(p)->destination().z, 0, 0.3);
        // Both rounds use the same places and names, so the walker and its points are removed, and
        // a frame is run, before the other kind starts.
        Runtime::destroy(&p->object());
        Runtime::destroy(a.get());
        Runtime::destroy(b.get());
        frames(1);
    }
}

TEST_F(PatrolTest, AnAlertedEnemyRunsFromAfarAndStopsToFireWithin120) {
    // The strip is long enough for the run: the enemy starts at z = -144 and the player stands at
    // z = 6, so they are 150 apart and the enemy has to cover about 30 before it is within 120.
    ground(-150, 10, 10);
    SceneObject* player = player_at({0, 1, 6});
    Enemy* e = walker<Enemy>("Enemy", {0, 0, -144});
    e->Bullet = TemplateRef{"Pistol Bullet", pistol_bullet.get()};
    e->OwnFirePoint = ref(Runtime::create_object("Muzzle", &e->object()));
    frames(1);
    EXPECT_EQ(e->Player.get(), player);
    e->AlertEnemy();
    EXPECT_TRUE(e->FollowPlayer);
    EXPECT_EQ(count("Pistol Bullet(Clone)"), 1) << "the alert fires once";
    // Gives the follow logic and the animator time to act on the alert, since speed and state are
    // not checked straight after the call.
    frames(2);
    EXPECT_FLOAT_EQ(agent(e)->speed, 4);
    EXPECT_TRUE(agent(e)->enabled());
    EXPECT_EQ(state(e), "Run");
    const float from = e->transform().position().z;
    advance(1);
    EXPECT_NEAR(e->transform().position().z - from, 4, 0.6) << "runs at 4 towards the player";
    EXPECT_EQ(count("Pistol Bullet(Clone)"), 1) << "no shots on the run";

    int n = 0;
    // About 30 units at 4 per second take some 7.5 s. The distance is tested before the counter,
    // so the loop leaves `n` below 600 when the enemy arrives in time.
    while (glm::distance(e->transform().position(), player->transform().position()) >= 120 &&
           n++ < 600)
        frames(1);
    ASSERT_LT(n, 600) << "never came within 120";
    // The halt is not required in the very frame that crosses 120; this allows for the change from
    // Run to Fire before `stand` is taken as the reference position.
    advance(0.8);
    EXPECT_FLOAT_EQ(agent(e)->speed, 0);
    EXPECT_EQ(state(e), "Fire");
    const Vec3 stand = e->transform().position();
    advance(0.6);
    // One copy is left from the alert, so a total of 2 proves at least one shot from the fire
    // loop.
    EXPECT_GE(count("Pistol Bullet(Clone)"), 2) << "the fire loop shoots";
    EXPECT_NEAR(glm::distance(e->transform().position(), stand), 0, 0.05);
}

TEST_F(PatrolTest, ShotsLandOnTheAimPointOrOneOrTwoUnitsOff) {
    struct Row {
        float r, offset;
    };
    // The rows pin the bands of the random value: below 0.5 is a hit, 0.5 itself already belongs
    // to the offset of 1, and 0.65 and above gives -2. Where between 0.6 and 0.65 the last band
    // starts is left open.
    for (const Row& row :
         {Row{0.0f, 0}, Row{0.49f, 0}, Row{0.5f, 1}, Row{0.6f, 1}, Row{0.65f, -2}, Row{0.9f, -2}})
        EXPECT_EQ(Enemy::aim_offset(row.r), row.offset) << row.r;

    Enemy* e = standing<Enemy>("Enemy", {0, 0, 0});
    e->Bullet = TemplateRef{"Pistol Bullet", pistol_bullet.get()};
    SceneObject* muzzle = Runtime::create_object("Muzzle", &e->object());
    muzzle->transform().set_local_position({0, 1.2f, 0.4f});
    e->OwnFirePoint = ref(muzzle);
    player_at({5, 10, 30});
    frames(1);
    for (uint32_t seed : {1u, 2u, 3u, 4u, 5u}) {
        // Seeding twice with the same number lets the test draw the value that FireBullet will
        // draw. This holds as long as the aim offset is the first random value FireBullet takes;
        // another draw before it would break the prediction.
        Random::seed(seed);
        const float o = Enemy::aim_offset(Random::value());
        Random::seed(seed);
        e->FireBullet();
        SceneObject* shot = nullptr;
        scene->visit([&](SceneObject& s) {
            if (s.name == "Pistol Bullet(Clone)") shot = &s;
        });
        ASSERT_TRUE(shot);
        // The offset goes to x and z alike and leaves the height alone. An offset of -2 moves the
        // target from (5, 10, 30) to (3, 10, 28).
        const Vec3 aim = Vec3(5, 10, 30) + Vec3(o, 0, o);
        const Vec3 from = shot->transform().position();
        EXPECT_LT(glm::distance(from, muzzle->transform().position()), 1e-4f);
        // Both vectors have length 1, so the length of their difference is close to the angle
        // between them in radians.
        EXPECT_LT(glm::length(shot->transform().forward() - glm::normalize(aim - from)), 1e-3f)
            << o;
        // The search above keeps the last match it visits, so the old shot has to be gone before
        // the next seed fires.
        Runtime::destroy(shot);
        frames(1);
    }
}

// The detector sees along its forward: the player within `distance` and in plain view alerts.
TEST_F(PatrolTest, TheDetectorAlertsOnAPlayerInViewWithinItsDistance) {
    struct Row {
        const char* what;
        float player_z;
        bool wall;
        bool alerted;
    };
    // The sight lines run level at y = 1.2 from the eyes to the player's sphere. With its radius
    // of 0.5, the sphere's near side is at z = 49.5 in the first row and 104.5 in the second, so
    // the detector's default distance must lie between the two.
    for (const Row& row : {Row{"in view", 50, false, true}, Row{"too far", 105, false, false},
                           Row{"behind a wall", 50, true, false}}) {
        SCOPED_TRACE(row.what);
        Enemy* e = standing<Enemy>("Enemy", {0, 0, 0});
        SceneObject* eyes = Runtime::create_object("Eyes", &e->object());
        eyes->transform().set_local_position({0, 1.2f, 0});
        eyes->add_component<DetectAndAlert>();
        SceneObject* p = player_at({0, 1.2f, row.player_z});
        SceneObject* wall = nullptr;
        if (row.wall) {
            wall = Runtime::create_object("Wall");
            // The wall is 4 high around y = 1 and so covers y = -1 to 3, which takes in the sight
            // line at 1.2. At z = 20 it is well in front of the player at 50.
            wall->transform().set_position({0, 1, 20});
            wall->add_component<BoxCollider>()->size = {4, 4, 1};
        }
        frames(2);
        EXPECT_EQ(e->FollowPlayer, row.alerted);
        // `wall` stays null in the rows without one, hence the check before destroying.
        for (SceneObject* o : {&e->object(), p, wall})
            if (o) Runtime::destroy(o);
        frames(1);
    }
}

TEST_F(PatrolTest, ThePassingBulletAlertsThroughTheDetectorAndTheAlertVolume) {
    Enemy* e = standing<Enemy>("Enemy", {0, 0, 0});
    SceneObject* eyes = Runtime::create_object("Eyes", &e->object());
    eyes->transform().set_local_position({0, 1.2f, 0});
    eyes->transform().set_euler_angles({0, 180, 0}); // looking away: only the bullet can tell
    auto* box = eyes->add_component<BoxCollider>();
    box->is_trigger = true;
    box->size = {4, 2, 4};
    eyes->add_component<DetectAndAlert>();
    player_at({0, 1.2f, 30});

    // This enemy stands 8 away from its alarm volume, which knows it through the `enemy` reference
    // alone. The alarm covers x = 10 to 14 and the first detector's box x = -2 to 2, so a bullet
    // through one does not touch the other.
    Enemy* other = standing<Enemy>("Enemy", {20, 0, 0});
    SceneObject* alarm = volume("Alarm", "Untagged", {12, 0, 0}, 4);
    alarm->add_component<bullet_hit_alert>()->enemy = ref(&other->object());
    frames(2);
    ASSERT_FALSE(e->FollowPlayer);

    // Carries an object along z through `at`, starting 8 in front of it, at 16 units per second
    // for 60 frames. Moving by frame steps instead of one jump lets the trigger boxes, 4 deep,
    // register the overlap.
    auto bullet_through = [&](Vec3 at, const char* tag) {
        SceneObject* b = Runtime::create_object("Bullet");
        b->tag = tag;
        b->transform().set_position(at + Vec3(0, 0, -8));
        b->add_component<SphereCollider>()->radius = 0.05f;
        for (int i = 0; i < 60; ++i) {
            b->transform().translate({0, 0, 16 * frame_dt}, Space::World);
            frames(1);
        }
        Runtime::destroy(b);
        frames(1);
    };
    // The same path is flown first with another tag, so the later alert can be put down to the tag
    // and not to the crossing.
    bullet_through({0, 1.2f, 0}, "Untagged");
    EXPECT_FALSE(e->FollowPlayer) << "only bullets count";
    bullet_through({0, 1.2f, 0}, "Bullet");
    EXPECT_TRUE(e->FollowPlayer);
    EXPECT_FALSE(other->FollowPlayer);
    bullet_through({12, 1, 0}, "Bullet");
    EXPECT_TRUE(other->FollowPlayer);
}

TEST_F(PatrolTest, TheHuntersDetectorLooksForTheTerroristAndGoesAfterItsFirstSighting) {
    Enemy_2* e = standing<Enemy_2>("Enemy", {0, 0, 0});
    SceneObject* eyes = Runtime::create_object("Eyes", &e->object());
    eyes->transform().set_local_position({0, 1.2f, 0});
    eyes->add_component<DetectAndAlert1>();
    // The player stands at z = 20, right between the eyes and the terrorist at z = 40, and blocks
    // the view. Destroying him later opens the same line without moving anything else.
    SceneObject* player = player_at({0, 1.2f, 20});
    SceneObject* terrorist = Runtime::create_object("Bomber");
    terrorist->tag = "Terrorist";
    terrorist->transform().set_position({0, 1.2f, 40});
    terrorist->add_component<SphereCollider>()->radius = 0.5f;
    frames(2);
    EXPECT_FALSE(e->FollowPlayer) << "the player is not what it looks for";
    // For this class the `Player` field holds the object tagged `Terrorist`. It is found even
    // while the view to it is blocked; the chase waits for the sighting.
    EXPECT_EQ(e->Player.get(), terrorist);

    Runtime::destroy(player);
    frames(2);
    EXPECT_TRUE(e->FollowPlayer);
    // The detector removes itself once it has raised the alert, so the first sighting is also the
    // last.
    EXPECT_EQ(eyes->get_component<DetectAndAlert1>(), nullptr);
}

TEST_F(PatrolTest, ADeadEnemyStopsReportsOnceAndHidesItsMarker) {
    ground();
    Ref<SceneObject> a = ref(volume("A", "WalkPoint", {0, 0, 10}));
    Enemy* e = walker<Enemy>("Enemy", {0, 0, 0}, {a});
    e->object().add_component<DamageManager>();
    auto* tally = Runtime::create_object("Timed")->add_component<DeathTally>();
    e->game = ref(tally);
    frames(5);
    e->AlertEnemy();
    // Health is written directly and no hit is reported. The enemy has to notice it by itself in
    // the next frame, and with it drop the chase that AlertEnemy began.
    e->get_component<DamageRecord>()->hp = -101;
    frames(1);
    EXPECT_TRUE(e->dead());
    EXPECT_FALSE(e->FollowPlayer);
    EXPECT_FALSE(e->get_component<Animator>()->enabled());
    EXPECT_FALSE(agent(e)->enabled());
    EXPECT_FALSE(e->object().find_child("Marker")->active_self());
    // A hit on a body that is already dead must not report again; three more frames also give a
    // repeated check in the update the chance to show.
    e->EnemyHit();
    frames(3);
    EXPECT_EQ(tally->left, 1);
}

TEST_F(PatrolTest, WhenThePlayerDiesAFiringEnemyStandsIdle) {
    Enemy* e = standing<Enemy>("Enemy", {0, 0, 0});
    player_at({0, 1, 30});
    frames(1);
    // Sets the chase directly and skips the alert. At about 30 from the player, well within 120,
    // the enemy goes to Fire without a run.
    e->FollowPlayer = true;
    frames(3);
    ASSERT_EQ(state(e), "Fire");
    e->PlayerDied();
    EXPECT_FALSE(e->FollowPlayer);
    EXPECT_FALSE(param(e, "Fire"));
    EXPECT_TRUE(param(e, "Idle"));
    // PlayerDied changes the parameters at once, but the animator needs frames to move from Fire
    // to Idle.
    frames(2);
    EXPECT_EQ(state(e), "Idle");
}

TEST_F(PatrolTest, AnAlarmedCivilianStartlesThenFleesAndIsNotAlarmedTwice) {
    ground();
    Ref<SceneObject> a = ref(volume("A", "WalkPoint", {-10, 0, 0}));
    Ref<SceneObject> b = ref(volume("B", "WalkPoint", {-10, 0, 20}));
    SceneObject* safe = volume("Safe", "Running", {10, 0, 25});
    Civilian* c = walker<Civilian>("Civilian", {0, 0, 5}, {a, b});
    c->Running = ref(safe);
    frames(2);
    c->AlertEnemy();
    // `flag` is true while the civilian is calm. The alarm clears it, and reaching the safe volume
    // sets it again, which the loop below waits for.
    EXPECT_FALSE(c->flag);
    EXPECT_TRUE(param(c, "Run"));
    EXPECT_FALSE(agent(c)->enabled());
    advance(0.5);
    c->AlertEnemy(); // already fleeing: the second alarm changes nothing
    // This is 1.05 s after the first alarm, just past the 1 s startle. Had the alarm at 0.5 s
    // started a new startle, it would last until 1.5 s and `Run` would still be set here.
    advance(0.55);
    EXPECT_FALSE(param(c, "Run"));
    EXPECT_TRUE(param(c, "RunT"));
    EXPECT_TRUE(agent(c)->enabled());
    EXPECT_FLOAT_EQ(agent(c)->speed, 4);
    EXPECT_NEAR(agent(c)->destination().z, 25, 0.3);
    advance(0.6);
    EXPECT_TRUE(param(c, "RunT")) << "a second alarm would have startled it again";

    int n = 0;
    while (!c->flag && n++ < 600)
        frames(1);
    ASSERT_TRUE(c->flag) << "never reached safety";
    EXPECT_FLOAT_EQ(agent(c)->speed, 2);
    EXPECT_FALSE(param(c, "RunT"));
    EXPECT_TRUE(param(c, "Idle"));
    // Arriving at safety moves the index on as a patrol point does: it goes from 0 to 1 although A
    // was not reached.
    EXPECT_EQ(c->currentwalkpoint, 1);
}

TEST_F(PatrolTest, APistolBulletHurtsACivilianAndKillsItWhenItsDamageReachesTheHealth) {
    struct Row {
        float damage, health;
        bool dies;
    };
    // Damage equal to the health already kills, as the middle row shows. Health is not held at
    // zero: 150 against 100 leaves -50.
    for (const Row& row : {Row{40, 100, false}, Row{100, 100, true}, Row{150, 100, true}}) {
        SCOPED_TRACE(row.damage);
        Civilian* c = standing<Civilian>("Civilian", {0, 0, 0});
        c->Health = row.health;
        SceneObject* blood = Runtime::create_object("Blood", &c->object());
        blood->set_active(false);
        c->Blood = ref(blood);
        frames(1);
        SceneObject* shot = Runtime::create_object("Pistol Bullet");
        shot->transform().set_position({0, 1, -3});
        auto* box = shot->add_component<BoxCollider>();
        box->is_trigger = true;
        box->size = {0.05f, 0.05f, 0.3f};
        shot->add_component<PistolDamage>()->DamageCivil = row.damage;
        // Thirty steps of 0.2 carry the shot from z = -3 to 3, right through the capsule. The box
        // disables itself at the first contact, so the remaining steps inside the body cost
        // nothing more.
        for (int i = 0; i < 30; ++i) {
            shot->transform().translate({0, 0, 0.2f}, Space::World);
            frames(1);
        }
        EXPECT_FLOAT_EQ(c->Health, row.health - row.damage)
            << "hurt once, however many colliders it crossed";
        EXPECT_FALSE(box->enabled());
        // The field reads the opposite way to the word alarm: false means fleeing. A survivor has
        // been alarmed and reads false, while one killed outright keeps true.
        EXPECT_EQ(c->flag, row.dies) << "the hit alarms a civilian that lives";
        EXPECT_EQ(c->dead(), row.dies);
        EXPECT_EQ(blood->active_self(), row.dies);
        // Contact comes at about the 13th step, when z is -0.4 and the 0.3 capsule meets the 0.15
        // half length of the shot. The 6 s are thus already running when the loop ends; 5.5 leaves
        // room for that, and 6.1 is past the limit in any case.
        advance(5.5);
        EXPECT_TRUE(c->object().active_self());
        advance(0.6);
        EXPECT_EQ(c->object().active_self(), !row.dies) << "the dead vanish 6 s after";
        Runtime::destroy(&c->object());
        Runtime::destroy(shot);
        frames(1);
    }
}

TEST_F(PatrolTest, APistolBulletThatTouchesAnEnemyIsSpent) {
    Enemy* e = standing<Enemy>("Enemy", {0, 0, 0});
    (void)e;
    SceneObject* shot = Runtime::create_object("Pistol Bullet");
    shot->transform().set_position({0, 1, 0});
    auto* box = shot->add_component<BoxCollider>();
    box->is_trigger = true;
    box->size = {0.05f, 0.05f, 0.3f};
    shot->add_component<PistolDamage>()->DamageCivil = 100;
    // The shot starts inside the enemy's capsule and moves 0.04 in total, so it stays in contact
    // throughout.
    for (int i = 0; i < 4; ++i) {
        shot->transform().translate({0, 0, 0.01f}, Space::World);
        frames(1);
    }
    EXPECT_FALSE(box->enabled());
}

class WaypointTest : public PatrolTest {
protected:
    Waypoint* node(const char* name, Vec3 at) {
        SceneObject* o = Runtime::create_object(name);
        o->tag = "Waypoint";
        o->transform().set_position(at);
        return o->add_component<Waypoint>();
    }
    // Neighbour lists run one way, so the link is entered on both sides to make the leg passable
    // in either direction. Links have to be in place before NavigateTo looks for a route.
    static void link(Waypoint* a, Waypoint* b) {
        a->neighbors.push_back(ref(b));
        b->neighbors.push_back(ref(a));
    }
};

// A square with a long way round: S - A - G is 20, S - B - C - G is 30.
TEST_F(WaypointTest, TheFollowerTakesTheShortestWayLegByLegAtItsSpeed) {
    Waypoint* s = node("S", {0, 0, 0});
    Waypoint* a = node("A", {0, 0, 10});
    Waypoint* g = node("G", {10, 0, 10});
    Waypoint* b = node("B", {10, 0, -10});
    Waypoint* c = node("C", {20, 0, 0});
    link(s, a);
    link(a, g);
    link(s, b);
    link(b, c);
    link(c, g);
    auto* f = Runtime::create_object("Walker")->add_component<PathManager_WP>();
    f->transform().set_position({1, 0, -1});
    f->walkSpeed = 5;
    frames(1);
    // Start and goal are matched to their nearest waypoints: (1, 0, -1) to S and (11, 0, 11) to G,
    // each about 1.41 away. S itself is left out of the path, and the walk ends at G rather than
    // at the requested point.
    f->NavigateTo({11, 0, 11});
    // A stack: the follower's own position on top, then A, then the goal waypoint G.
    ASSERT_EQ(f->currentPath, (std::vector<Vec3>{{10, 0, 10}, {0, 0, 10}, {1, 0, -1}}));

    // 11.05 to A at 5 per second, then 10 to G.
    advance(1.0);
    // Five units along the first leg would give z = -1 + 11 * 5 / 11.05, about 3.98. The range of
    // 3.1 to 3.9 expects a follower that trails this slightly.
    EXPECT_NEAR(f->transform().position().z, 3.5, 0.4);
    advance(1.25);
    EXPECT_LT(glm::distance(f->transform().position(), Vec3(0, 0, 10)), 0.3f);
    advance(2.2);
    // Both legs take 21.05 / 5 = 4.21 s and 4.45 s have passed. The comparison is exact because
    // the follower ends on the waypoint itself and not merely near it.
    EXPECT_EQ(f->transform().position(), Vec3(10, 0, 10));
    EXPECT_TRUE(f->currentPath.empty());
}

TEST_F(WaypointTest, NothingHappensWhenStartAndGoalShareAWaypointOrTheGoalIsCutOff) {
    Waypoint* s = node("S", {0, 0, 0});
    node("Island", {50, 0, 0}); // no neighbours
    link(s, node("A", {0, 0, 10}));
    auto* f = Runtime::create_object("Walker")->add_component<PathManager_WP>();
    f->transform().set_position({1, 0, 1});
    frames(1);
    // The goal is 3.6 from S and 13.2 from A, so its nearest waypoint is S, the same as for the
    // start.
    f->NavigateTo({2, 0, -3});
    EXPECT_TRUE(f->currentPath.empty());
    // The nearest waypoint here is Island, 1 away, and no link leads to it. The path stays empty
    // and the follower does not set out straight for the goal.
    f->NavigateTo({49, 0, 0});
    EXPECT_TRUE(f->currentPath.empty());
    advance(1);
    EXPECT_EQ(f->transform().position(), Vec3(1, 0, 1));

    f->NavigateTo({0, 0, 11});
    advance(0.5);
    // Stopping in the middle of a leg clears both the path and the leg's timing, and leaves the
    // follower where it is instead of moving it to a waypoint.
    f->Stop();
    const Vec3 stopped = f->transform().position();
    EXPECT_TRUE(f->currentPath.empty());
    EXPECT_EQ(f->moveTimeTotal, 0);
    advance(1);
    EXPECT_EQ(f->transform().position(), stopped);
}

TEST_F(PatrolTest, TheStopMarkerHaltsAScriptedCharacter) {
    ground();
    SceneObject* man = Runtime::create_object("Man");
    man->add_component<CapsuleCollider>()->center = {0, 1, 0};
    auto* a = man->add_component<NavMeshAgent>();
    auto* ai = man->add_component<Behaviour_AI>();
    man->add_component<stop_at_point>();
    frames(1);
    ai->walk_fun();
    // The destination lies beyond both volumes, so a halt near z = 8 comes from the marker and not
    // from arriving.
    a->set_destination({0, 0, 20});
    volume("Other", "Untagged", {0, 0, 3});
    volume("stop_here", "Untagged", {0, 0, 8});
    int n = 0;
    while (a->enabled() && n++ < 600)
        frames(1);
    EXPECT_FALSE(a->enabled());
    // The two volumes share the tag and differ in name. Getting past z = 6 shows that `Other`,
    // which covers z = 2 to 4, did not stop him.
    EXPECT_GT(man->transform().position().z, 6);
    EXPECT_TRUE(ai->idle);
    EXPECT_TRUE(Log::contains("stop_hhere"));
}

TEST_F(PatrolTest, WhatEntersARespawnVolumeGoesBackToItsNode) {
    SceneObject* node = Runtime::create_object("Node");
    node->transform().set_position({-5, 2, -5});
    volume("Pit", "Untagged", {0, 0, 10}, 4)->add_component<Respawn>()->RespawnNode = ref(node);
    SceneObject* ball = Runtime::create_object("Ball");
    ball->add_component<SphereCollider>()->radius = 0.2f;
    ball->transform().set_position({0, 1, 0});
    int n = 0;
    // The node is at z = -5 and the ball moves forward from 0, so a negative z can only mean it
    // was sent back. The pit begins at z = 8, and the ball with radius 0.2 touches it after about
    // 32 steps of 0.25.
    while (ball->transform().position().z >= 0 && n++ < 120) {
        ball->transform().translate({0, 0, 0.25f}, Space::World);
        frames(1);
    }
    EXPECT_EQ(ball->transform().position(), Vec3(-5, 2, -5));
    EXPECT_LT(n, 120);
}

TEST_F(PatrolTest, TheHomeArrowPointsAtTheBaseUntilItIsThere) {
    SceneObject* base = Runtime::create_object("Base");
    base->tag = "Base";
    base->transform().set_position({10, 0, 0});
    base->add_component<SphereCollider>()->radius = 1;
    SceneObject* arrow = volume("Arrow", "Untagged", {0, 0, -10});
    arrow->add_component<IndicateBase>();
    // A Ref turns false once its object is destroyed, so it can be asked at the end, when the
    // plain `arrow` pointer may no longer be used.
    Ref<SceneObject> alive = ref(arrow);
    frames(2);
    const Vec3 want = glm::normalize(Vec3(10, 0, 0) - arrow->transform().position());
    EXPECT_LT(glm::length(arrow->transform().forward() - want), 1e-3f);
    // Brings the base to 0.5 from the arrow, so that its sphere of radius 1 overlaps the arrow's
    // trigger box.
    base->transform().set_position({0.5f, 0, -10});
    frames(3);
    EXPECT_FALSE(alive);
}

} // namespace
} // namespace veltrane::test
