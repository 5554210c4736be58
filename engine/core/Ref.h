#pragma once
// Generational handles. Every scene object and component is registered under an index and a
// generation; a Ref<T> keeps the pair and reads null once its target is destroyed (or its scene
// unloaded), so no pointer to something that can die is stored across frames.
#include "engine/core/Contract.h"

#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace veltrane {

struct Handle {
    // Index starts at one so that zero can represent null.
    uint32_t index = 0;
    uint32_t generation = 0;
    explicit operator bool() const { return index != 0; }
    friend bool operator==(Handle, Handle) = default;
    uint64_t key() const { return (uint64_t(generation) << 32) | index; }
};

class Object;

class ObjectRegistry {
public:
    static Handle add(Object* object);
    static void remove(Handle handle);
    static Object* lookup(Handle handle) noexcept;
    static size_t live_count();
};

// Base of everything a Ref can point at. Not copyable: a copy is a new object with a new handle.
class Object {
public:
    Object() : handle_(ObjectRegistry::add(this)) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() { ObjectRegistry::remove(handle_); }
    Handle handle() const { return handle_; }

private:
    Handle handle_;
};

template <class T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    // Explicit, so that a pointer never turns into a handle unseen; `ref(ptr)` spells it short.
    explicit Ref(T* target)
        : handle_(target ? static_cast<const Object*>(target)->handle() : Handle{}) {}
    template <class U>
    requires std::is_base_of_v<T, U> Ref(const Ref<U>& other) : Ref(other.get()) {}

    T* get() const noexcept { return static_cast<T*>(ObjectRegistry::lookup(handle_)); }
    T* operator->() const {
        T* target = get();
        VELTRANE_DEBUG_EXPECTS(target,
                               "a Ref to something destroyed (or never set) is dereferenced");
        return target;
    }
    T& operator*() const {
        T* target = get();
        VELTRANE_DEBUG_EXPECTS(target,
                               "a Ref to something destroyed (or never set) is dereferenced");
        return *target;
    }
    explicit operator bool() const noexcept { return get() != nullptr; }
    void reset() { handle_ = {}; }
    Handle handle() const { return handle_; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

private:
    Handle handle_;
};

// A handle to `target`, of its own type: `slot = ref(this)`.
template <class T> Ref<T> ref(T* target) {
    return Ref<T>(target);
}

} // namespace veltrane
