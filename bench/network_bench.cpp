// Fifty requests in flight to the stand-in server on 127.0.0.1, frames paced at 30
// a second while their replies arrive: how long the longest frame takes, and how
// long a reply waits between its arrival and its handler.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "platform/http.h"
#include "platform/timer.h"
#include "support/standinserver.h"

using namespace tindora;
using Clock = std::chrono::steady_clock;

namespace {

double ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

void BM_FiftyRequestsInFlight(benchmark::State& state) {
    StandInServer server;
    const int n = static_cast<int>(state.range(0));
    double longestFrame = 0, longestWait = 0;
    long framesToHandler = 0;
    std::string body = R"([2,["4242","token",{"home":{"terrain":[)";
    for (int i = 0; i < 400; ++i) body += "1,";
    body += R"(1],"objects":[]}},0],"0123456789abcdef0123456789abcdef","tnd","1.0.0",1767268800])";
    for (auto _ : state) {
        std::vector<Clock::time_point> handled, frameStarts;
        const auto before = server.envelopes().size();
        for (int i = 0; i < n; ++i)
            platform::http::post(server.address(), body,
                                 [&](const platform::http::Response&) { handled.push_back(Clock::now()); });
        auto nextFrame = Clock::now();
        while (static_cast<int>(handled.size()) < n) {
            const auto start = Clock::now();
            frameStarts.push_back(start);
            platform::clock::advance(platform::clock::kFrameMs);
            longestFrame = std::max(longestFrame, ms(Clock::now() - start));
            nextFrame += std::chrono::microseconds(33333);
            while (Clock::now() < nextFrame)
                platform::http::waitForActivity(std::max(1, static_cast<int>(ms(nextFrame - Clock::now()))));
        }
        // Each handler ran in the frame after its reply was handed over: compare the
        // replies and the handlers in the order each happened.
        auto all = server.envelopes();
        std::vector<Clock::time_point> answered;
        for (auto i = before; i < all.size(); ++i) answered.push_back(all[i].answered);
        std::sort(answered.begin(), answered.end());
        std::sort(handled.begin(), handled.end());
        for (std::size_t i = 0; i < handled.size() && i < answered.size(); ++i) {
            longestWait = std::max(longestWait, ms(handled[i] - answered[i]));
            // The frames that began between the reply and its handler: 1 is the frame
            // that ran the handler itself.
            const auto frames = std::count_if(frameStarts.begin(), frameStarts.end(),
                                              [&](auto t) { return t >= answered[i] && t <= handled[i]; });
            framesToHandler = std::max<long>(framesToHandler, frames);
        }
    }
    state.counters["longestFrameMs"] = longestFrame;
    state.counters["replyToHandlerMs"] = longestWait;
    state.counters["framesReplyToHandler"] = static_cast<double>(framesToHandler);
    platform::http::reset();
    platform::clock::reset();
}
BENCHMARK(BM_FiftyRequestsInFlight)->Arg(50)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
