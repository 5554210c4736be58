#include "engine/core/Ref.h"

#include <vector>

namespace veltrane {
namespace {

struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
};

struct Registry {
    std::vector<Slot> slots = std::vector<Slot>(1); // slot 0 is null
    std::vector<uint32_t> free_slots;
    size_t live = 0;
};

Registry& registry() {
    static Registry r;
    return r;
}

} // namespace

Handle ObjectRegistry::add(Object* object) {
    Registry& r = registry();
    uint32_t index;
    if (!r.free_slots.empty()) {
        index = r.free_slots.back();
        r.free_slots.pop_back();
    } else {
        index = static_cast<uint32_t>(r.slots.size());
        r.slots.emplace_back();
    }
    r.slots[index].object = object;
    ++r.live;
    return {index, r.slots[index].generation};
}

void ObjectRegistry::remove(Handle handle) {
    Registry& r = registry();
    VELTRANE_EXPECTS(handle.index < r.slots.size() &&
                         r.slots[handle.index].generation == handle.generation,
                     "an object is removed from the registry twice");
    Slot& slot = r.slots[handle.index];
    slot.object = nullptr;
    ++slot.generation;
    r.free_slots.push_back(handle.index);
    --r.live;
}

Object* ObjectRegistry::lookup(Handle handle) noexcept {
    Registry& r = registry();
    if (handle.index == 0 || handle.index >= r.slots.size()) return nullptr;
    const Slot& slot = r.slots[handle.index];
    return slot.generation == handle.generation ? slot.object : nullptr;
}

size_t ObjectRegistry::live_count() {
    return registry().live;
}

} // namespace veltrane
