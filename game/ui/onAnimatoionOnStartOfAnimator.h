#pragma once
// Raises one bool parameter of its own animation controller when the object is created, so a
// prop or extra starts in the pose the scene asks for.
#include "engine/core/Behaviour.h"

#include <string>

namespace veltrane {

class onAnimatoionOnStartOfAnimator : public Behaviour {
    VELTRANE_COMPONENT(onAnimatoionOnStartOfAnimator, Behaviour)
public:
    std::string NameOfAnim; // a bool parameter

    static void describe(TypeBuilder<onAnimatoionOnStartOfAnimator>& t);

    void start() override;
};

} // namespace veltrane
