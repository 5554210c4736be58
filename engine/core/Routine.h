#pragma once
// Routines are C++20 coroutines owned by a component: `start_routine("typewriterEffect",
// typewriterEffect())`. Inside, `co_await next_frame()`, `co_await wait_seconds(s)` (game time)
// or `co_await wait_unscaled(s)` (real time) suspend until a later frame.
#include <coroutine>
#include <utility>

namespace veltrane {

struct RoutineWake {
    enum class Kind { Now, NextFrame, GameTime, UnscaledTime } kind = Kind::Now;
    double until = 0;     // time to reach, for the timed waits
    long after_frame = 0; // never resumes in this frame or before
};

class Routine {
public:
    struct promise_type {
        RoutineWake wake;
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { throw; }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }
    Handle release() { return std::exchange(handle_, {}); }

private:
    Handle handle_;
};

namespace detail {
long current_frame();
double current_game_time();
double current_unscaled_time();

struct RoutineWait {
    RoutineWake::Kind kind;
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        RoutineWake& w = h.promise().wake;
        w.kind = kind;
        w.after_frame = current_frame();
        if (kind == RoutineWake::Kind::GameTime) w.until = current_game_time() + seconds;
        if (kind == RoutineWake::Kind::UnscaledTime) w.until = current_unscaled_time() + seconds;
    }
    void await_resume() const noexcept {}
};
} // namespace detail

inline detail::RoutineWait next_frame() {
    return {RoutineWake::Kind::NextFrame, 0};
}
inline detail::RoutineWait wait_seconds(double s) {
    return {RoutineWake::Kind::GameTime, s};
}
inline detail::RoutineWait wait_unscaled(double s) {
    return {RoutineWake::Kind::UnscaledTime, s};
}

} // namespace veltrane
