// The engine's own records (the stage, the clock's timers, the tweens, the touch
// state) live from their first use to the very end of the process and are never
// destroyed. Objects that the program leaves behind are let go of while it exits,
// in an order no one chooses, and their destructors still call the engine (a button
// cancels its press feedback, a sprite its clock): the records must still be there.
#pragma once
#include <utility>

namespace platform::detail {

template <typename T>
union Lifelong {
    T value;

    template <typename... Args>
    explicit Lifelong(Args&&... args) : value(std::forward<Args>(args)...) {}
    ~Lifelong() {}  // the value is left as it is
    Lifelong(const Lifelong&) = delete;
    Lifelong& operator=(const Lifelong&) = delete;
};

}  // namespace platform::detail
