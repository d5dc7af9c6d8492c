// The source check that refuses a text where an event or channel constant belongs:
// every form the game uses to name an event is caught, and named constants,
// comments and field names pass.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <string>

#include "support/scratchdir.h"

namespace {

// Runs the project's Python checker as a child process on small C++ samples and judges it by exit
// code and printed text. Each test writes a module.cpp into a scratch directory and hands that
// directory to check(), which returns a Verdict. A status of 1 stands for refused and 0 for
// passed, while -1 means the command could not be started or did not exit normally, so it
// satisfies neither expectation.
struct Verdict {
    int status = -1;
    std::string output;
};

Verdict check(const std::string& dir) {
    // The quotes keep a directory with spaces as one argument. 2>&1 joins the error stream to the
    // output, so a Python failure also shows up in the test's message.
    const std::string command =
        std::string("python3 ") + TINDORA_SOURCE_DIR + "/scripts/check-event-names '" + dir + "' 2>&1";
    Verdict v;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return v;
    // fgets stores at most 511 characters at a time. A longer line arrives in pieces, and
    // appending them restores it.
    std::array<char, 512> buffer{};
    while (std::fgets(buffer.data(), buffer.size(), pipe)) v.output += buffer.data();
    // pclose returns a wait status, not the exit code, so the code has to be taken out with
    // WEXITSTATUS. That macro has a meaning only after a normal exit, hence the WIFEXITED test.
    const int raw = ::pclose(pipe);
    v.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return v;
}

TEST(EventNameCheck, RefusesATextInEveryPlaceThatNamesAnEvent) {
    const char* const refused[] = {
        "EventBus::fireEvent(Event(\"moneyUpdate\"));",
        "EventBus::fireEvent(Event{\"moneyUpdate\"});",
        "Event e(\"moneyUpdate\");",
        "EventBus::fireEvent(e, \"user_attributes\");",
        "EventBus::addChangeListener(\n    \"moneyUpdate\", [](Event&) {});",
        "EventBus::removeChangeListener(R\"(moneyUpdate)\", listener);",
        "EventBusForLevels::addChangeListener(std::string(\"moneyUpdate\"), listener);",
        "DebugEventBus::addListener(\"functionTime\", listener);",
        "DebugEventBus::removeListener(\"functionTime\", listener);",
        "group->addEventListener(\"touch\", touchEater);",
        "fire(\"levelAboutToChange\");",
        "fireJson(\"collectionAssembled\", \"collection\", record);",
        "EventBus::addChangeListener((\"moneyUpdate\"), listener);",
        "EventBus::fireEvent(Event(events::error).set(\"errorType\", \"notEnoughFood\"));",
        "error.set(\"errorType\",\n          std::string(\"notEnoughFood\"));",
    };
    for (const char* code : refused) {
        SCOPED_TRACE(code);
        testsupport::ScratchDir scratch{"eventnames"};
        std::ofstream(scratch.path() / "module.cpp") << "void f() {\n    " << code << "\n}\n";
        const Verdict v = check(scratch.path().string());
        EXPECT_EQ(v.status, 1) << v.output;
        EXPECT_THAT(v.output, testing::HasSubstr("module.cpp:2:"));
    }
}

TEST(EventNameCheck, PassesConstantsCommentsAndFieldTextsAndTheGamesOwnSources) {
    testsupport::ScratchDir scratch{"eventnames"};
    std::ofstream(scratch.path() / "module.cpp")
        << "// EventBus::fireEvent(Event(\"moneyUpdate\"));\n"
        << "void f() {\n"
        << "    EventBus::fireEvent(Event(events::moneyUpdate).set(\"amount\", 5), "
           "events::user_attributes);\n"
        << "    group->addEventListener(platform::events::tap, touchEater);\n"
        << "    fireJson(events::collectionAssembled, \"collection\", record);\n"
        << "    error.set(\"errorType\", errors::notEnoughFood).set(\"errorData\", \"text\");\n"
        << "    const char* quote = \"fire(\\\"x\\\")\";\n"
        << "}\n";
    const Verdict mine = check(scratch.path().string());
    EXPECT_EQ(mine.status, 0) << mine.output;
    // The second run covers the whole src tree, so a text used as an event name anywhere in it
    // fails this test.
    const Verdict game = check(std::string(TINDORA_SOURCE_DIR) + "/src");
    EXPECT_EQ(game.status, 0) << game.output;
}

}  // namespace
