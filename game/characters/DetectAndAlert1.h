#pragma once
// A one-shot detector that looks for the object tagged `Terrorist`; it removes itself after its
// first sighting (a passing bullet still alerts before that).
#include "game/characters/DetectAndAlert.h"

namespace veltrane {

class DetectAndAlert1 : public DetectAndAlert {
    VELTRANE_COMPONENT(DetectAndAlert1, DetectAndAlert)
public:
    static void describe(TypeBuilder<DetectAndAlert1>& t);

protected:
    const char* seen_tag() const override { return "Terrorist"; }
    bool once() const override { return true; }
};

} // namespace veltrane
