// The whole-game script played in the headless harness against the stand-in game
// server: both parts with a restart between them, what the documents folder holds at
// the end, and the key frames for the contact sheet.
#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/scriptedrun.h"
#include "support/wholegamesetup.h"

namespace tindora {

struct WholeGameRecord {
    std::string failure;              // empty when both parts played to their ends
    std::vector<std::string> errors;  // "error" events heard, by kind
    std::string stderrText, stdoutText;
    ScriptedRun::Progress progressAtRestart, progressAfterRestart;
    // Every database table's rows and the home-island file, by name.
    std::map<std::string, std::string> documents;
    struct KeyFrame {
        std::string caption;
        std::filesystem::path picture;
    };
    std::vector<KeyFrame> keyFrames;
};

// Plays the script. Key frames are written into `keyFrames` when it is not empty.
// `onMoment` hears every named moment (with the documents folder), for a test that
// ends the game there.
void playWholeGame(
    WholeGameRecord& record, const std::filesystem::path& keyFrames,
    const std::function<void(const std::string& moment, const std::string& documents)>& onMoment = {});

std::filesystem::path screenshotsDirectory();
// One picture of the key frames in order, each under its caption.
void writeContactSheet(const std::vector<WholeGameRecord::KeyFrame>& frames,
                       const std::filesystem::path& file);

// The documents folder's content as the comparison reads it: every table's rows in
// order and the home-island file, the stand-in's address and sealed secrets masked.
std::map<std::string, std::string> documentsContent(const std::string& standInOrigin);

}  // namespace tindora
