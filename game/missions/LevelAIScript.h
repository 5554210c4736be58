#pragma once
// The level AI on `Dorvan Script`: the characters' reaction when the player gives himself away
// (a miss, a wrong target, a broken rule), the warning banner, and the failures some reactions
// bring later. It starts switched off; the first switch-on in a mission runs the reaction of
// that mission ("Level" + number, or "Level_brave" + number), later ones change nothing.
//
// Reactions 6, 16 and 20 stop their level's siren; the hooks into Level22Work, Level27Work,
// Level28Work and Level3Work join their reactions with those scripts.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <string_view>

namespace veltrane {

class LevelAIScript : public Behaviour {
    VELTRANE_COMPONENT(LevelAIScript, Behaviour)
public:
    // Its first child holds the text line (second child) and the failure mark (third child).
    Ref<SceneObject> WarningImage;
    Ref<SceneObject> Player; // found by the tag PlayerCube
    Ref<SceneObject> FireButton;
    int a = 0; // number of the reaction: level index + 1

    static inline Ref<LevelAIScript> instance;

    static void describe(TypeBuilder<LevelAIScript>& t);

    // The first switch-on: schedules the reaction and the banner.
    void start() override;
    // Takes the banner down when the deciding shot hands over to the bullet camera.
    void update() override;

    // Reactions, named as the schedule names them.
    template <int N> void Level() { react(N); }
    template <int N> void Level_brave() { react_brave(N); }
    void Level1() { react(1); }
    void Level2() { react(2); }
    void Level3() { react(3); }

    void Warn();
    void Fail();
    void Fail2();
    void Level9_2();

    // The banner line a reaction writes ("" for none) and whether it is red.
    struct Banner {
        std::string_view text;
        bool red = false;
    };
    // Reaction number → its banner, for campaign and brave heart.
    static Banner banner_for(int number, bool brave);

private:
    void react(int number);
    void react_brave(int number);
    void write_banner(const Banner& banner);

    bool handed_over_ = false;
};

} // namespace veltrane
