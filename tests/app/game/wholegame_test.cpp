// The whole game played by its script, headless: from a first launch's main menu to
// a friend's island, a restart that finds everything where it was, no "error" on
// the way, and the same documents folder from two runs of the same script.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "wholegamefixture.h"

using namespace tindora;

TEST(WholeGame, PlaysFromTheFirstLaunchToAFriendsIslandAndResumesAfterARestart) {
    WholeGameRecord first, second;
    playWholeGame(first, screenshotsDirectory() / "whole-game");
    ASSERT_EQ(first.failure, "") << testing::PrintToString(first.errors) << first.stderrText
                                 << first.stdoutText.substr(
                                        first.stdoutText.size() > 4000 ? first.stdoutText.size() - 4000 : 0);
    EXPECT_THAT(first.errors, testing::IsEmpty());
    EXPECT_EQ(first.stderrText, "");
    EXPECT_EQ(first.progressAfterRestart, first.progressAtRestart) << "the restart resumes where it was";
    EXPECT_GE(first.progressAtRestart.level, 2);
    EXPECT_GT(first.progressAtRestart.dugCells, 2);
    EXPECT_GE(first.keyFrames.size(), 12u);
    writeContactSheet(first.keyFrames, screenshotsDirectory() / "whole-game.png");

    playWholeGame(second, {});
    ASSERT_EQ(second.failure, "");
    EXPECT_EQ(second.documents.size(), first.documents.size());
    for (const auto& [what, content] : first.documents) {
        SCOPED_TRACE(what);
        EXPECT_EQ(second.documents[what], content);
    }
}
