// The whole game played by a script, as a player plays it: taps on what is shown,
// waits for what the game does, from the main menu of a first launch through both
// tutorials to a sync, and a restart that finds everything where it was and visits
// a friend. It runs on the
// game's own clock (the window's real time, or a test's virtual one), so the same
// script is watched in a window (`tindora --debug wholeGame`) and checked headless.
//
// The run has two parts with a restart between them: the first starts on a fresh
// documents folder, the second on the folder the first left. Each part begins at the
// main menu. Between the steps the run tells its host about key frames (for the
// contact sheet) and named moments (where a test may kill the game).
#pragma once
#include <coroutine>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/display.h"
#include "platform/timer.h"

namespace tindora {

class ScriptedRun {
  public:
    // FirstLaunch: the whole first session; AfterRestart: into the game again and
    // the bought palm where it was; Enter: only from the main menu into the game.
    enum class Part { FirstLaunch, AfterRestart, Enter };
    struct Hooks {
        std::function<void(const std::string& what)> keyFrame;  // a picture of the story
        std::function<void(const std::string& what)> moment;    // a point worth a kill
        std::function<void(bool played)> ended;                 // the part played, or failed
    };
    // What the player has been shown as made: none of it may be lost.
    struct Progress {
        int level = 0;
        long long experience = 0, caps = 0, starmoney = 0;
        int dugCells = 0;     // over the islands the run digs
        int homeObjects = 0;  // objects on the player's own home island
        bool tutorialsDone = false;
        bool operator==(const Progress&) const = default;
    };

    explicit ScriptedRun(Hooks hooks = {});
    ~ScriptedRun();
    ScriptedRun(const ScriptedRun&) = delete;
    ScriptedRun& operator=(const ScriptedRun&) = delete;

    // Plays the part from the main menu of a launch just made; every step prints
    // one line on standard output.
    void start(Part part);
    // Stops listening to the frames; the part under way is dropped.
    void stop();
    bool finished() const { return finished_; }
    bool failed() const { return !failure_.empty(); }
    // The step that did not come about, and what it waited for.
    const std::string& failure() const { return failure_; }
    // The "error" events heard during the run, by kind.
    const std::vector<std::string>& errors() const { return errors_; }
    // What the player has been shown so far: the counters, the islands' dug cells
    // and the home-island file. Read in a game just launched, it is what was stored.
    static Progress progress();
    // What the first part left for the second to find.
    const Progress& progressAtRestart() const { return atRestart_; }
    // True when the documents folder holds a game the first part has played.
    static bool firstPartPlayed();

    // The islands the run digs.
    static constexpr int kFirstIsland = 11, kSecondIsland = 12;

    // The dig tutorial's arrow as the script follows it (the tutorial's tests follow
    // it the same way). What the tutorial shows and counts, as text: it changes with
    // every step of the player; "ended" when no dig tutorial runs.
    static std::string tutorialShows();
    // The scene panned to what the arrow shows: a pickup's picture a little below the
    // middle, else the arrow itself; nothing moves while the arrow points into a pop-up.
    static void panToArrow();
    // Where the player taps once the scene has settled after the pan: the pickup's
    // picture, else just under the arrow's tip (on the tile or button it shows).
    static std::optional<platform::Point> arrowTap();

    // The coroutine one part of the script is written as; the run resumes it from
    // the frame event once what it waits for has come about.
    struct Play {
        struct promise_type {
            std::coroutine_handle<> continuation;  // the part that awaits this one
            Play get_return_object() {
                return Play{std::coroutine_handle<promise_type>::from_promise(*this)};
            }
            std::suspend_always initial_suspend() noexcept { return {}; }
            struct Final {
                bool await_ready() const noexcept { return false; }
                std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
                    auto next = h.promise().continuation;
                    return next ? next : std::noop_coroutine();
                }
                void await_resume() const noexcept {}
            };
            Final final_suspend() noexcept { return {}; }
            void return_void() {}
            void unhandled_exception();
        };
        explicit Play(std::coroutine_handle<promise_type> h) : handle(h) {}
        Play(Play&& other) noexcept : handle(std::exchange(other.handle, {})) {}
        Play& operator=(Play&& other) noexcept;
        ~Play();
        // Awaiting a part plays it to its end, then goes on.
        bool await_ready() const noexcept { return !handle || handle.done(); }
        std::coroutine_handle<> await_suspend(std::coroutine_handle<> awaiting) noexcept {
            handle.promise().continuation = awaiting;
            return handle;
        }
        void await_resume() const noexcept {}
        std::coroutine_handle<promise_type> handle;
    };
    // What the next suspension waits for: `done` true, at the latest `timeoutMs`
    // from now (else the run fails, naming `what`); or `ms` of the game's time.
    // Set in a statement of its own, before `co_await next()`: the awaited
    // expression then holds no temporary that outlives the suspension, which
    // GCC 12 destroys twice.
    void until(std::function<bool()> done, std::string what, double timeoutMs = 20000);
    void wait(double ms);
    struct Next {
        ScriptedRun* run;
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<> h) noexcept { run->waiting_ = h; }
        void await_resume() const noexcept {}
    };
    Next next() { return Next{this}; }
    void step(const std::string& name);
    void keyFrame(const std::string& what);
    void moment(const std::string& what);

  private:
    void onFrame();
    void fail(const std::string& why);

    Hooks hooks_;
    std::unique_ptr<Play> play_;
    std::coroutine_handle<> waiting_;
    std::function<bool()> done_;
    double earliest_ = 0, latest_ = 0;
    std::string waitingFor_, step_;
    int steps_ = 0;
    platform::FrameListenerId frames_ = 0;
    bool finished_ = false;
    std::string failure_;
    std::vector<std::string> errors_;
    struct Listening;
    std::unique_ptr<Listening> listening_;
    Progress atRestart_;
    struct Script;
    std::unique_ptr<Script> script_;
};

}  // namespace tindora
