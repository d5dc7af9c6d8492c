// kill -9 at twenty moments of the whole-game run (mid-dig, mid-loot flight,
// mid-purchase, mid-login, mid-sync, ...): the game started again on the folder the
// killed one left finds its database whole, has lost nothing the player had been
// shown as made, and goes from its main menu into the game.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "data/dpersistancemanager.h"
#include "platform/database.h"
#include "support/gameharness.h"
#include "support/killedgame.h"
#include "support/standinserver.h"
#include "wholegamefixture.h"

using namespace tindora;
namespace fs = std::filesystem;

namespace {

constexpr int kKills = 20;

std::string line(const ScriptedRun::Progress& p) {
    std::ostringstream out;
    out << p.level << " " << p.experience << " " << p.caps << " " << p.starmoney << " " << p.dugCells << " "
        << p.homeObjects << " " << p.tutorialsDone;
    return out.str();
}

ScriptedRun::Progress parse(const std::string& text) {
    ScriptedRun::Progress p;
    std::istringstream in(text);
    in >> p.level >> p.experience >> p.caps >> p.starmoney >> p.dugCells >> p.homeObjects >> p.tutorialsDone;
    return p;
}

// The moments of a whole run, in order.
std::vector<std::string> moments() {
    std::vector<std::string> heard;
    WholeGameRecord record;
    playWholeGame(record, {},
                  [&](const std::string& moment, const std::string&) { heard.push_back(moment); });
    EXPECT_EQ(record.failure, "");
    return heard;
}

// In a process of its own: plays to the moment numbered `at`, tells the parent the
// documents folder and what the player has been shown, then waits to be killed.
[[noreturn]] void playToTheMoment(std::size_t at, int toParent) {
    std::size_t count = 0;
    WholeGameRecord record;
    playWholeGame(record, {}, [&](const std::string&, const std::string& documents) {
        if (count++ != at) return;
        const std::string text = documents + "\n" + line(ScriptedRun::progress()) + "\n";
        if (::write(toParent, text.data(), text.size()) < 0) ::_exit(4);
        for (;;) ::pause();
    });
    ::_exit(3);  // the run ended before the moment
}

}  // namespace

TEST(WholeGameKilled, AtTwentyMomentsLosesNothingShownAndStartsAgain) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "twenty partial runs: the ci preset runs them, the sanitizers' build the whole run once";
#endif
    const auto all = moments();
    ASSERT_GE(all.size(), static_cast<std::size_t>(kKills));
    for (int k = 0; k < kKills; ++k) {
        const std::size_t at = all.size() * static_cast<std::size_t>(k) / kKills;
        SCOPED_TRACE(testing::Message() << "killed at moment " << at << ": " << all[at]);
        const KilledGame killed = playAndKill([at](int toParent) { playToTheMoment(at, toParent); });
        std::istringstream in(killed.report);
        std::string documents, shownLine;
        std::getline(in, documents);
        std::getline(in, shownLine);
        ASSERT_FALSE(shownLine.empty()) << "the child did not reach the moment: " << killed.report;
        const ScriptedRun::Progress shown = parse(shownLine);

        {
            GameHarness game;
            for (const auto& entry : fs::directory_iterator(documents))
                fs::copy(entry.path(), fs::path(game.documentsDirectory()) / entry.path().filename(),
                         fs::copy_options::recursive);
            ASSERT_TRUE(game.boot());
            StandInServer server;
            pointAt(server);
            ASSERT_NO_FATAL_FAILURE(expectIntact(PersistanceManager::instance().db()));
            const ScriptedRun::Progress stored = ScriptedRun::progress();
            EXPECT_GE(stored.level, shown.level);
            EXPECT_GE(stored.experience, shown.experience);
            EXPECT_GE(stored.caps, shown.caps);
            EXPECT_GE(stored.starmoney, shown.starmoney);
            EXPECT_GE(stored.dugCells, shown.dugCells);
            EXPECT_GE(stored.homeObjects, shown.homeObjects);
            EXPECT_GE(stored.tutorialsDone, shown.tutorialsDone);
            // From the main menu into the game, as a player starts again.
            ScriptedRun run;
            run.start(ScriptedRun::Part::Enter);
            EXPECT_TRUE(game.advanceUntil([&] { return run.finished() || run.failed(); }, 30000));
            EXPECT_EQ(run.failure(), "");
        }
        std::error_code ec;
        fs::remove_all(fs::path(documents).parent_path(), ec);
    }
}
