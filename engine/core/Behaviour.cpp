/*
 * Ties a component to the scene object it lives on and tells the runtime when switching it takes
 * effect.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"

namespace veltrane {

const TypeInfo& Behaviour::static_type() {
    static const TypeInfo info = [] {
        TypeInfo t;
        t.name = "Behaviour";
        return t;
    }();
    return info;
}

Transform& Behaviour::transform() const {
    return object_->transform();
}
const std::string& Behaviour::name() const {
    return object_->name;
}
const std::string& Behaviour::tag() const {
    return object_->tag;
}

bool Behaviour::is_active_and_enabled() const {
    return enabled_ && object_ && object_->active_in_hierarchy();
}

void Behaviour::set_enabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // On an inactive or missing object only the flag changes. enabled_ already holds the new value
    // when the runtime is called below.
    if (!object_ || !object_->active_in_hierarchy()) return;
    if (enabled)
        Runtime::on_component_enabled(*this);
    else
        Runtime::on_component_disabled(*this);
}

} // namespace veltrane
