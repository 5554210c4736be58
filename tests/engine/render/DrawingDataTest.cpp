/*
 * Checks that drawing components can be filled from JSON by field name and that timed effects
 * start, run and stop with game time. One helper finds a field through the component's type data
 * and hands it to that field's own reader, so the tests take the lookup and read steps without a
 * scene file. The effect tests step the runtime frame by frame, sixty frames to a second, and
 * compare the elapsed time with hand-worked values.
 */
#include "engine/core/FieldOps.h"
#include "engine/core/SceneObject.h"
#include "engine/render/BloodEffect.h"
#include "engine/render/ExplosionEffect.h"
#include "engine/render/FireEffect.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/MuzzleFlash.h"
#include "engine/render/SmokeEffect.h"
#include "engine/render/WindStreaks.h"
#include "tests/support/RuntimeFixture.h"

#include <nlohmann/json.hpp>

using namespace veltrane;
using namespace veltrane::test;

using DrawingData = RuntimeFixture;

namespace {

// False can mean two things: the type has no such field, or the reader refused the value. Only the
// second writes to problem, so a test that expects a refusal also checks the text, or a misspelt
// field name would pass for one.
bool read_field(Behaviour& b, const char* name, const nlohmann::json& data,
                std::string* problem = nullptr) {
    const FieldInfo* f = b.type().field(name);
    if (!f) return false;
    ReadContext ctx;
    bool ok = f->type->read(f->address(b), data, ctx, std::string("/") + name);
    if (problem) *problem = ctx.error.problem;
    return ok;
}

} // namespace

TEST_F(DrawingData, MeshRenderersNameTheirShapeModelAndPartColours) {
    auto* r = Runtime::create_object("Man")->add_component<MeshRenderer>();
    EXPECT_TRUE(read_field(*r, "model", "humanoid"));
    EXPECT_EQ(r->model, ModelKind::Humanoid);
    EXPECT_TRUE(read_field(*r, "primitive", "capsule"));
    EXPECT_EQ(r->primitive, PrimitiveShape::Capsule);
    EXPECT_TRUE(
        read_field(*r, "colors", nlohmann::json::parse(R"([{"name": "jacket", "color": "#FF0000"},
                                                                  {"name": "skin", "color": [0.9, 0.7, 0.6, 1]}])")));
    EXPECT_EQ(r->color_of("jacket"), (Color{1, 0, 0, 1}));
    EXPECT_EQ(r->color_of("hair"), r->color) << "parts without an entry take the main colour";
    // The palette holds jacket and skin here. Setting hair appends an entry, while setting jacket
    // changes the one already there, which gives the three entries counted below.
    r->set_color("hair", {0, 0, 0, 1});
    r->set_color("jacket", {0, 0, 1, 1});
    EXPECT_EQ(r->color_of("hair"), (Color{0, 0, 0, 1}));
    EXPECT_EQ(r->color_of("jacket"), (Color{0, 0, 1, 1}));
    EXPECT_EQ(r->colors.size(), 3u);
    EXPECT_EQ(model_name(ModelKind::Helicopter), "helicopter");
    EXPECT_EQ(primitive_name(PrimitiveShape::Plane), "plane");

    std::string problem;
    EXPECT_FALSE(read_field(*r, "model", "spaceship", &problem));
    EXPECT_FALSE(problem.empty());
    // An unknown key is refused, not skipped, and the message names it. read_field overwrites
    // problem on each read, so the text searched belongs to this call.
    EXPECT_FALSE(read_field(*r, "colors",
                            nlohmann::json::parse(R"([{"name": "jacket", "colour": "#FF0000"}])"),
                            &problem));
    EXPECT_NE(problem.find("colour"), std::string::npos) << problem;
}

TEST_F(DrawingData, LightsReadTheirTypeAndKeepTheirValuesInCopies) {
    SceneObject* o = Runtime::create_object("Lamp");
    auto* l = o->add_component<Light>();
    EXPECT_TRUE(read_field(*l, "type", "point"));
    l->intensity = 2.5f;
    l->shadows = false;
    SceneObject* copy = Runtime::instantiate(*o);
    auto* lc = copy->get_component<Light>();
    EXPECT_EQ(lc->light_type, LightType::Point);
    EXPECT_FLOAT_EQ(lc->intensity, 2.5f);
    EXPECT_FALSE(lc->shadows);
}

TEST_F(DrawingData, AnEffectPlaysForItsDurationInGameTimeThenStops) {
    SceneObject* o = Runtime::create_object("Flash");
    auto* e = o->add_component<ExplosionEffect>();
    EXPECT_TRUE(e->is_playing()) << "plays when it appears";
    EXPECT_FLOAT_EQ(e->duration, 1.5f);
    // 45 frames are 0.75 s, half of the 1.5 s duration. The next 60 frames at half speed add 0.5
    // s, giving 1.25 s, and 16 more at full speed pass 1.5 s and end it.
    frames(45);
    EXPECT_NEAR(e->elapsed(), 0.75f, 1e-3f);
    EXPECT_NEAR(e->progress(), 0.5f, 1e-3f);
    Time::time_scale = 0.5f;
    frames(60);
    EXPECT_NEAR(e->elapsed(), 1.25f, 1e-3f) << "slow motion slows it";
    Time::time_scale = 1;
    frames(16);
    EXPECT_FALSE(e->is_playing());
    e->play();
    EXPECT_TRUE(e->is_playing());
    EXPECT_EQ(e->elapsed(), 0);
}

TEST_F(DrawingData, LoopingEffectsRunUntilStoppedAndEveryKindHasItsOwnLook) {
    SceneObject* o = Runtime::create_object("Wreck");
    auto* fire = o->add_component<FireEffect>();
    auto* smoke = o->add_component<SmokeEffect>();
    auto* wind = o->add_component<WindStreaks>();
    frames(600);
    EXPECT_TRUE(fire->is_playing());
    EXPECT_TRUE(smoke->is_playing());
    EXPECT_TRUE(wind->is_playing());
    fire->stop();
    EXPECT_FALSE(fire->is_playing());
    // Smoke was never stopped, so it is the inactive object alone that makes is_playing false.
    o->set_active(false);
    EXPECT_FALSE(smoke->is_playing()) << "hidden with its object";

    auto* flash = o->add_component<MuzzleFlash>();
    auto* blood = o->add_component<BloodEffect>();
    EXPECT_LT(flash->duration, blood->duration);
    EXPECT_NE(flash->color, blood->color);
    EXPECT_TRUE(Runtime::call(*wind, "Stop"));
    EXPECT_TRUE(WindStreaks::static_type().field("speed") != nullptr);
}
