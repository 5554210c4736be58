/*
 * Plays small JSON clips on a three-object hierarchy and checks the pose, the playing state and
 * the clip time after a set number of frames. Clips reach the player in two ways: read through the
 * reflected "clips" field, or found by name in the content folder when play() is called. The
 * playback tests share one door, leaf, light and player, built anew for each test, and a pose
 * changes as frames are run, apart from the starting pose that play() applies at once. The table
 * at the end feeds malformed clips to the same field reader and compares the exact error place and
 * text.
 */
#include "engine/anim/ClipPlayer.h"

#include "engine/core/SceneObject.h"
#include "engine/data/ContentFolder.h"
#include "tests/support/RuntimeFixture.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

using namespace veltrane;
using namespace veltrane::test;

namespace {

// A door that swings open in 1 s while its light blinks off at 0.25 s and on again at 0.75 s.
constexpr const char* door_clip = R"({"name": "Open", "length": 1, "tracks": [
  {"path": "", "position": [[0, [0, 0, 0]], [0.5, [2, 0, 0]], [1, [2, 4, 0]]]},
  {"path": "Leaf", "rotation": [[0, [0, 0, 0]], [1, [0, 90, 0]]], "scale": [[0, [1, 1, 1]], [1, [3, 1, 1]]]},
  {"path": "Leaf/Light", "shown": [[0, true], [0.25, false], [0.75, true]]}
]})";

class ClipPlayerTest : public RuntimeFixture {
protected:
    void SetUp() override {
        // The base fixture goes first, since the objects below are created through Runtime. The
        // names Leaf and Light matter: the clip's track paths "Leaf" and "Leaf/Light" are resolved
        // from the door, which carries the player.
        RuntimeFixture::SetUp();
        door = Runtime::create_object("Door");
        leaf = Runtime::create_object("Leaf", door);
        light = Runtime::create_object("Light", leaf);
        player = door->add_component<ClipPlayer>();
        player->clips.push_back(read(door_clip));
    }
    void TearDown() override {
        // TearDown runs even when an ASSERT has ended the test early, so a content folder set by a
        // test does not stay in force for the next one.
        use_content_folder();
        RuntimeFixture::TearDown();
    }

    // Goes through the reflected field rather than a parser of its own, so test clips take the
    // same route as clips written in scene data. The field is a list, hence the one-element array.
    // A failed read is reported with its place and gives back an empty clip, which avoids indexing
    // an empty list.
    static AnimationClip read(const char* text) {
        const FieldInfo* f = ClipPlayer::static_type().field("clips");
        ClipPlayer holder;
        ReadContext ctx;
        EXPECT_TRUE(f->type->read(f->address(holder),
                                  nlohmann::json::array({nlohmann::json::parse(text)}), ctx,
                                  "/clips"))
            << ctx.error.pointer << ": " << ctx.error.problem;
        return holder.clips.empty() ? AnimationClip{} : holder.clips[0];
    }
    // Counts 60 frames to a second and rounds to the nearest: 0.25 s gives 15.5, cut to 15 frames.
    void seconds(float s) { frames(static_cast<int>(s * 60 + 0.5f)); }

    SceneObject* door = nullptr;
    SceneObject* leaf = nullptr;
    SceneObject* light = nullptr;
    ClipPlayer* player = nullptr;
};

// The tolerance absorbs the rounding that builds up when clip time is summed frame by frame.
void expect_vec(Vec3 have, Vec3 want, const char* why = "") {
    EXPECT_NEAR(have.x, want.x, 1e-3f) << why;
    EXPECT_NEAR(have.y, want.y, 1e-3f) << why;
    EXPECT_NEAR(have.z, want.z, 1e-3f) << why;
}

TEST_F(ClipPlayerTest, KeysAreInterpolatedAndShownKeysHoldUntilTheNext) {
    ASSERT_TRUE(player->play("Open"));
    EXPECT_TRUE(player->is_playing("Open"));
    expect_vec(door->transform().local_position(), {0, 0, 0});

    // A quarter second is halfway to the position key at 0.5, so x is 1. The leaf's keys span the
    // whole second, so it has a quarter of its change: 90 * 0.25 = 22.5 degrees, and 1 + 2 * 0.25
    // = 1.5 in scale.
    seconds(0.25f);
    expect_vec(door->transform().local_position(), {1, 0, 0});
    expect_vec(leaf->transform().local_euler_angles(), {0, 22.5f, 0});
    expect_vec(leaf->transform().local_scale(), {1.5f, 1, 1});
    EXPECT_FALSE(light->active_self()) << "hidden from 0.25 on";

    // At 0.75 the door is midway between its second and third keys, so y is 2, while the light has
    // just reached the key that shows it again.
    seconds(0.5f);
    expect_vec(door->transform().local_position(), {2, 2, 0});
    EXPECT_TRUE(light->active_self());
    EXPECT_TRUE(player->is_playing());

    // This runs to 1.25 s, past the length of 1, so the pose must rest on the last keys instead of
    // overshooting or returning to the start.
    seconds(0.5f);
    EXPECT_FALSE(player->is_playing()) << "a Once clip ends";
    expect_vec(door->transform().local_position(), {2, 4, 0});
    expect_vec(leaf->transform().local_euler_angles(), {0, 90, 0});
}

TEST_F(ClipPlayerTest, SpeedScalesTheClipAndANegativeSpeedPlaysItBackward) {
    // At speed 2, a quarter second of frames covers half the clip, which lands on the key at 0.5.
    player->play("Open", 2);
    seconds(0.25f);
    expect_vec(door->transform().local_position(), {2, 0, 0});
    seconds(0.25f);
    EXPECT_FALSE(player->is_playing());

    // Backward play starts from the end, and the last pose is in place before a frame has run.
    // After 0.75 s the clip time is 0.25, so x is 1.
    player->play("Open", -1);
    expect_vec(door->transform().local_position(), {2, 4, 0});
    seconds(0.75f);
    expect_vec(door->transform().local_position(), {1, 0, 0});
    // At half time scale, 0.5 s of frames advances the clip by the 0.25 s that remain, and
    // reaching time 0 ends a backward clip.
    Time::time_scale = 0.5f;
    seconds(0.5f);
    expect_vec(door->transform().local_position(), {0, 0, 0}, "a quarter second of game time left");
    EXPECT_FALSE(player->is_playing());
}

TEST_F(ClipPlayerTest, LoopAndPingPongKeepPlaying) {
    // A track without a path moves the player's own object. After 2.25 s the clip is 0.25 into its
    // third pass, so the angle is 360 * 0.25 = 90 and clip_time() gives the wrapped time, not the
    // total.
    player->clips.push_back(read(R"({"name": "Spin", "wrap": "Loop", "length": 1,
        "tracks": [{"rotation": [[0, [0, 0, 0]], [1, [0, 360, 0]]]}]})"));
    // With no "length" the clip ends at its last key, here 1. Going there and back takes 2 s: 1.25
    // s is 0.75 on the way back, and 2.25 s is 0.25 on the way out again.
    player->clips.push_back(read(R"({"name": "Bob", "wrap": "PingPong",
        "tracks": [{"position": [[0, [0, 0, 0]], [1, [0, 1, 0]]]}]})"));
    player->play("Spin");
    seconds(2.25f);
    EXPECT_TRUE(player->is_playing());
    expect_vec(door->transform().local_euler_angles(), {0, 90, 0});
    EXPECT_NEAR(player->clip_time(), 0.25f, 1e-3f);

    player->play("Bob");
    seconds(1.25f);
    expect_vec(door->transform().local_position(), {0, 0.75f, 0});
    seconds(1);
    expect_vec(door->transform().local_position(), {0, 0.25f, 0});
}

TEST_F(ClipPlayerTest, StopKeepsThePoseAndASwitchedOffPlayerFreezes) {
    player->play("Open");
    seconds(0.25f);
    // Disabling pauses the clip without ending it. The second spent disabled is not caught up:
    // 0.25 s after enabling, the clip time is 0.5, where counting the pause would have run the
    // clip to its end.
    player->set_enabled(false);
    seconds(1);
    EXPECT_TRUE(player->is_playing());
    expect_vec(door->transform().local_position(), {1, 0, 0});
    player->set_enabled(true);
    seconds(0.25f);
    expect_vec(door->transform().local_position(), {2, 0, 0});
    player->stop();
    seconds(0.25f);
    EXPECT_FALSE(player->is_playing());
    expect_vec(door->transform().local_position(), {2, 0, 0});
    EXPECT_EQ(player->current_clip(), "Open");
}

TEST_F(ClipPlayerTest, AnUnknownClipChangesNothing) {
    player->play("Open");
    // A failed play() must leave the running clip alone, not stop it first and then find nothing
    // to start.
    EXPECT_FALSE(player->play("Slam"));
    EXPECT_TRUE(player->is_playing("Open"));
}

TEST_F(ClipPlayerTest, ClipsComeFromTheClipsFolderByName) {
    auto dir =
        std::filesystem::temp_directory_path() / ("veltrane-clips-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "clips");
    // The file has no "name", so the clip is known by its file name, spaces included. The unnamed
    // stream closes at the end of the statement, so the text is on disk before anything loads it.
    std::ofstream(dir / "clips" / "Scope Image Animation.json")
        << R"({"tracks": [{"scale": [[0, [1, 1, 1]], [0.2, [1.2, 1.2, 1]], [0.4, [1, 1, 1]]]}]})";
    std::ofstream(dir / "clips" / "Broken.json")
        << R"({"tracks": [{"scale": [[0.4, [1, 1, 1]], [0.2, [2, 2, 2]]]}]})";
    use_content_folder(dir);

    // The player's own list holds just "Open", so this name has to be found in the folder. At 0.1
    // s the scale is halfway from 1 to 1.2.
    ASSERT_TRUE(player->play("Scope Image Animation"));
    seconds(0.1f);
    expect_vec(door->transform().local_scale(), {1.1f, 1.1f, 1});
    seconds(0.4f);
    EXPECT_FALSE(player->is_playing());

    std::string error;
    // The message joins the file with the place inside it: scale/1 is the second key, whose 0.2
    // comes after 0.4.
    EXPECT_EQ(AnimationClip::load("Broken", error), nullptr);
    EXPECT_EQ(error, "clips/Broken.json: /tracks/0/scale/1: keys must be in time order");
    EXPECT_FALSE(player->play("Broken"));

    // Named in data, a clip file is read with the scene.
    const FieldInfo* f = ClipPlayer::static_type().field("clips");
    ReadContext ctx;
    ClipPlayer holder;
    // Here the pointer names the list entry in the scene data, while the place inside the clip
    // file stays in the problem text.
    EXPECT_FALSE(
        f->type->read(f->address(holder), nlohmann::json::array({"Broken"}), ctx, "/clips"));
    EXPECT_EQ(ctx.error.pointer, "/clips/0");
    EXPECT_EQ(ctx.error.problem,
              "clips/Broken.json: /tracks/0/scale/1: keys must be in time order");
    ASSERT_TRUE(f->type->read(f->address(holder), nlohmann::json::array({"Scope Image Animation"}),
                              ctx, "/clips"));
    nlohmann::json out;
    f->type->write(f->address(holder), out);
    // A clip that came from a file is saved as its name, so its tracks are not copied into the
    // scene.
    EXPECT_EQ(out, nlohmann::json::array({"Scope Image Animation"})) << "written back by name";
    std::filesystem::remove_all(dir);
}

// One row of the table: the clip's JSON, then the pointer and the message expected when it is
// refused.
struct BrokenClip {
    const char* text;
    const char* pointer;
    const char* problem;
};

class BrokenInlineClip : public ::testing::TestWithParam<BrokenClip> {};

// The field is read under the root "/c", so the expected pointers start with "/c/0", the first
// clip in the list.
TEST_P(BrokenInlineClip, IsRefusedWithItsPlace) {
    const FieldInfo* f = ClipPlayer::static_type().field("clips");
    ClipPlayer holder;
    ReadContext ctx;
    EXPECT_FALSE(f->type->read(f->address(holder),
                               nlohmann::json::array({nlohmann::json::parse(GetParam().text)}), ctx,
                               "/c"));
    EXPECT_EQ(ctx.error.pointer, GetParam().pointer);
    EXPECT_EQ(ctx.error.problem, GetParam().problem);
}

// A wrong value is reported at the value itself, so position/0/1 is the value half of the first
// key. Something missing or unknown is reported at the object that encloses it. The Loop row has
// its one key at 0 and no length, which leaves a length of 0 that cannot repeat.
INSTANTIATE_TEST_SUITE_P(
    Table, BrokenInlineClip,
    ::testing::Values(
        BrokenClip{R"({"tracks": [{"shown": [[0, true]]}]})", "/c/0",
                   "an inline clip needs a \"name\""},
        BrokenClip{R"({"name": "A", "tracks": []})", "/c/0/tracks",
                   "a clip needs at least one track"},
        BrokenClip{R"({"name": "A", "tracks": [{"path": "X"}]})", "/c/0/tracks/0",
                   "a track needs \"position\", \"rotation\", \"scale\" or \"shown\" keys"},
        BrokenClip{R"({"name": "A", "tracks": [{"position": [[0, [1, 2]]]}]})",
                   "/c/0/tracks/0/position/0/1", "expected a list of 3 numbers, found [1,2]"},
        BrokenClip{R"({"name": "A", "tracks": [{"shown": [[0, 1]]}]})", "/c/0/tracks/0/shown/0/1",
                   "expected true or false, found 1"},
        BrokenClip{R"({"name": "A", "tracks": [{"shown": [0.5]}]})", "/c/0/tracks/0/shown/0",
                   "expected a key as [time, value], found 0.5"},
        BrokenClip{R"({"name": "A", "wrap": "Forever", "tracks": [{"shown": [[0, true]]}]})",
                   "/c/0/wrap", "unknown wrap \"Forever\" (Once, Loop or PingPong)"},
        BrokenClip{R"({"name": "A", "length": 0.5, "tracks": [{"shown": [[1, true]]}]})",
                   "/c/0/length", "the clip is shorter than its last key"},
        BrokenClip{R"({"name": "A", "wrap": "Loop", "tracks": [{"shown": [[0, true]]}]})", "/c/0",
                   "a clip that loops needs a length above 0"},
        BrokenClip{R"({"name": "A", "tracks": [{"colour": [[0, true]]}]})", "/c/0/tracks/0",
                   "unknown key \"colour\""}));

} // namespace
