#pragma once
// The prison yard: once the inmates start falling they bolt in three waves, and once the last
// counted one is down everybody still standing halts.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace veltrane {

class Level30Work : public Behaviour {
    VELTRANE_COMPONENT(Level30Work, Behaviour)
public:
    Ref<SceneObject> WhiteAssasin1, WhiteAssasin2, BlackAssasin1, BlackAssasin2;
    Ref<SceneObject> dummy, dummy2; // kept for the editor; nothing reads them
    bool flag = false;              // armed: the waves are still to come
    bool death_flag = false;        // armed: the final halt is still to come
    Ref<SceneObject> WhiteAssasin3, WhiteAssasin4, WhiteAssasin5;
    Ref<SceneObject> BlackAssasin3, BlackAssasin4, BlackAssasin5;

    static void describe(TypeBuilder<Level30Work>& t);

    void start() override;
    void update() override;

    void SetFlag();
    void first_wave();
    void second_wave();
    void third_wave();
    void halt_all();

protected:
    // The count at which the yard starts to run.
    virtual int bolt_at() const { return 4; }

private:
    static void run(const Ref<SceneObject>& inmate);
};

} // namespace veltrane
