// Spreads a long loop over timer ticks so that building many interface items or
// particles does not stall a frame. Every run has its own timer, counters and end
// handler; several runs may be under way at once. A run answers a handle: a window
// that closes during its load cancels its own run (no further items, no end handler)
// and leaves the others alone.
//
//   load_ = BackgroundThread::instance().run(
//       [](std::size_t key, const Item& item) { ... }, items, {}, 10, 30, [] { ... });
//   ...
//   load_.cancel();   // at close
#pragma once
#include <cstddef>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <utility>

namespace tindora {

namespace background_detail {
struct RunState;
}

// One run under way. Copies share the run; dropping every copy does not stop it.
class BackgroundRun {
  public:
    BackgroundRun() = default;
    explicit BackgroundRun(std::shared_ptr<background_detail::RunState> run) : run_(std::move(run)) {}
    // Stops the run: no further item is handled and its end handler is not called.
    void cancel();
    // True from the start until the run ended or was cancelled.
    bool running() const;

  private:
    std::shared_ptr<background_detail::RunState> run_;
};

class BackgroundThread {
  public:
    using EndHandler = std::function<void()>;

    // The shared runner (the game's `BackgroundThread.new()`).
    static BackgroundThread& instance();

    // handler(key, value) for each entry of `items`, perTick entries every delayMs;
    // the first tick comes delayMs after the start. A list's keys are its positions
    // from 1, a map's keys its keys. `total` defaults to the number of entries. The
    // entries are taken when the run starts.
    template <typename Container, typename Handler>
    BackgroundRun run(Handler handler, const Container& items, std::optional<double> total = {},
                      int perTick = 10, double delayMs = 100, EndHandler endHandler = {}) {
        auto entries = std::make_shared<Container>(items);
        auto it = std::make_shared<typename Container::const_iterator>(entries->cbegin());
        auto position = std::make_shared<std::size_t>(0);
        double count = total ? *total : static_cast<double>(std::size(items));
        auto step = [entries, it, position, handler = std::move(handler)]() mutable {
            if (*it == entries->cend()) return false;
            ++*position;
            if constexpr (requires { typename Container::mapped_type; }) {
                handler((*it)->first, (*it)->second);
            } else {
                handler(*position, **it);
            }
            ++*it;
            return true;
        };
        return startRun(std::move(step), count, perTick, delayMs, std::move(endHandler), true);
    }

    // handler(n) for n = from, from + step, ... while n <= to, perTick numbers every delayMs.
    BackgroundRun runNumerated(std::function<void(double)> handler, double from, double to, double step = 1,
                               int perTick = 10, double delayMs = 100, EndHandler endHandler = {});

  private:
    // `next` handles one entry and answers false when there is none left.
    BackgroundRun startRun(std::function<bool()> next, double total, int perTick, double delayMs,
                           EndHandler endHandler, bool armedByTotal);
};

}  // namespace tindora
