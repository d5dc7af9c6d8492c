// The cost of one dispatch on the global bus, and of a removal made inside one.
#include <benchmark/benchmark.h>

#include "foundation/deventbus.h"
#include "foundation/dmodules.h"

using namespace tindora;

namespace {

void BM_FireEvent(benchmark::State& state) {
    Modules::resetAll();
    long long calls = 0;
    for (int i = 0; i < state.range(0); ++i)
        EventBus::addChangeListener("energyUpdate", [&](Event&) { ++calls; });
    Event event("energyUpdate");
    event.set("energy", 12);
    for (auto _ : state) EventBus::fireEvent(event);
    benchmark::DoNotOptimize(calls);
    state.SetItemsProcessed(calls);
    Modules::resetAll();
}
BENCHMARK(BM_FireEvent)->Arg(1)->Arg(10)->Arg(100);

// The first of 100 listeners removes the last and puts it back: a new list is
// installed twice per dispatch while the old one is walked.
void BM_RemovalDuringDispatch(benchmark::State& state) {
    Modules::resetAll();
    long long calls = 0;
    ChangeListener last = makeListener([&](Event&) { ++calls; });
    EventBus::addChangeListener("x", [&](Event&) {
        EventBus::removeChangeListener("x", last);
        EventBus::addChangeListener("x", last);
    });
    for (int i = 0; i < 98; ++i) EventBus::addChangeListener("x", [&](Event&) { ++calls; });
    EventBus::addChangeListener("x", last);
    Event event("x");
    for (auto _ : state) EventBus::fireEvent(event);
    benchmark::DoNotOptimize(calls);
    Modules::resetAll();
}
BENCHMARK(BM_RemovalDuringDispatch);

}  // namespace
