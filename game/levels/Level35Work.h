#pragma once
// The gangsters' table and their hostages. Losing one of their own makes the rest stand up and
// open fire while the man in green makes a run for it; an execution of the informers before
// anyone is shot loses the mission. `DoAnimation` and `DieHostages` are cued by the level.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace veltrane {

class Level35Work : public Behaviour {
    VELTRANE_COMPONENT(Level35Work, Behaviour)
public:
    Ref<SceneObject> TargetGreen, TargetBlack, TargetWhite, TargetOrange;
    bool flag = false;  // armed: the three-left rule is still to come
    bool flag1 = false; // the one-left rule runs only where the level sets this
    bool flag_green = true;
    Ref<SceneObject> OrangeGun1, OrangeGun2, BlackGun1, BlackGun2, WhiteGun1, WhiteGun2;
    Ref<SceneObject> Chair1, Chair2;
    bool DeadFlag = false; // kept for the editor; nothing reads these three
    float PlayerHealth = 0;
    bool DecreaseHealth = false;
    Ref<SceneObject> GreenPath;

    static constexpr float arm_delay = 2;
    static constexpr float react_delay = 1.5f;
    static constexpr float green_run_delay = 3;

    static void describe(TypeBuilder<Level35Work>& t);

    void start() override;
    void update() override;

    void SetFlag();
    void DoAnimation();
    void DieHostages();
    void open_fire();
    void green_runs();

private:
    // Rifles at the sniper's post, the pistol at the second marker; the lowered gun is swapped
    // for the raised one.
    static void rifle_fire(const Ref<SceneObject>& shooter, const Ref<SceneObject>& down,
                           const Ref<SceneObject>& up);
    static void pistol_fire(const Ref<SceneObject>& shooter, const Ref<SceneObject>& down,
                            const Ref<SceneObject>& up);
    void swap_chairs();
};

} // namespace veltrane
