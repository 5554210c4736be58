#pragma once
// Where a service finds its state: the engine context owns one object of each service's state
// while it lives (engine/EngineContext.h) and hands it out here. No state lives in a service's
// own file, so nothing of a service outlasts the context or is shared by two of them.
namespace veltrane {

class EngineContext;

namespace detail {

template <class State> class ContextSlot {
public:
    // The living context's object; null before a context is built and after it is gone.
    static State* get() noexcept { return current_; }

private:
    friend class veltrane::EngineContext;
    static inline State* current_ = nullptr;
};

} // namespace detail
} // namespace veltrane
