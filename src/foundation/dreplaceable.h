// Operations that a tutorial or a screen swaps for a while.
//
// A Replaceable<Sig> is called like the function it holds. Its base operation is
// set by the layer that owns it (often a higher one, through setDefault when it
// loads); a swapper takes an Override, which puts the previous operation back when
// it ends, whatever happened in between (a level change, a restart of the game, the
// owner of the operation going away first). Overrides nest: the newest one in force
// is called, and ending any of them, in any order, leaves the others as they were.
//
//   Override swap = LootGenerator::createLoot().override([](UsableObject& o, IsometricLevel& l) { ... });
//   ...                        // the tutorial's loot
//   swap.reset();              // or its destruction: the game's loot again
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace tindora {

namespace replaceable_detail {
struct Slot {
    virtual ~Slot() = default;
    virtual void drop(std::uint64_t id) = 0;
};
}  // namespace replaceable_detail

// Ends one swap when destroyed or reset; move-only.
class [[nodiscard]] Override {
  public:
    Override() = default;
    Override(std::weak_ptr<replaceable_detail::Slot> slot, std::uint64_t id)
        : slot_(std::move(slot)), id_(id) {}
    ~Override() { reset(); }
    Override(Override&& other) noexcept : slot_(std::move(other.slot_)), id_(std::exchange(other.id_, 0)) {}
    Override& operator=(Override&& other) noexcept {
        if (this != &other) {
            reset();
            slot_ = std::move(other.slot_);
            id_ = std::exchange(other.id_, 0);
        }
        return *this;
    }
    Override(const Override&) = delete;
    Override& operator=(const Override&) = delete;

    void reset() {
        if (auto slot = slot_.lock(); slot && id_) slot->drop(id_);
        slot_.reset();
        id_ = 0;
    }
    bool active() const { return id_ != 0 && !slot_.expired(); }

  private:
    std::weak_ptr<replaceable_detail::Slot> slot_;
    std::uint64_t id_ = 0;
};

template <typename Signature>
class Replaceable;

template <typename R, typename... Args>
class Replaceable<R(Args...)> {
  public:
    using Function = std::function<R(Args...)>;

    Replaceable() : state_(std::make_shared<State>()) {}
    explicit Replaceable(Function base) : Replaceable() { state_->base = std::move(base); }
    // A copy holds the same operation as the original in force, with no swaps of its own.
    Replaceable(const Replaceable& other) : Replaceable(other.current()) {}
    Replaceable& operator=(const Replaceable& other) {
        if (this != &other) setDefault(other.current());
        return *this;
    }
    Replaceable(Replaceable&&) noexcept = default;
    Replaceable& operator=(Replaceable&&) noexcept = default;

    R operator()(Args... args) const {
        // A copy: the operation may swap itself out while it runs.
        Function fn = current();
        if constexpr (std::is_void_v<R>) {
            if (fn) fn(std::forward<Args>(args)...);
        } else {
            if (!fn) return R{};
            return fn(std::forward<Args>(args)...);
        }
    }
    explicit operator bool() const { return static_cast<bool>(current()); }

    // The operation in force: the newest swap, else the base.
    const Function& current() const {
        return state_->swaps.empty() ? state_->base : state_->swaps.back().second;
    }
    // The base operation, under any swaps.
    const Function& base() const { return state_->base; }
    bool isSwapped() const { return !state_->swaps.empty(); }

    // Sets the base operation; swaps in force stay above it.
    void setDefault(Function base) { state_->base = std::move(base); }
    Replaceable& operator=(Function base) {
        setDefault(std::move(base));
        return *this;
    }

    // Puts `replacement` in force until the returned Override ends.
    Override override(Function replacement) {
        const std::uint64_t id = ++state_->lastId;
        state_->swaps.emplace_back(id, std::move(replacement));
        return Override(std::weak_ptr<replaceable_detail::Slot>(state_), id);
    }

  private:
    struct State : replaceable_detail::Slot {
        Function base;
        std::vector<std::pair<std::uint64_t, Function>> swaps;
        std::uint64_t lastId = 0;
        void drop(std::uint64_t id) override {
            std::erase_if(swaps, [id](const auto& entry) { return entry.first == id; });
        }
    };
    std::shared_ptr<State> state_;
};

}  // namespace tindora
