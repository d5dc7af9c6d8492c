/*
 * Plays the scripted game in two parts with a restart between them, and records the failure,
 * errors, output, progress on both sides of the restart, pictures and stored data. playWholeGame
 * drives one server, one harness and one scripted run through both parts. The stored data is read
 * through the open database and turned into text with the run-specific parts replaced, so that two
 * runs compare string by string. The contact sheet is a separate step over the pictures a run
 * saved.
 */
#include "wholegamefixture.h"

#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <regex>
#include <sstream>

#include "data/dhomeislandinfo.h"
#include "data/dpersistancemanager.h"
#include "platform/database.h"
#include "platform/display.h"
#include "platform/files.h"
#include "support/gameharness.h"
#include "support/standinserver.h"
#include "support/wholegamesetup.h"

namespace tindora {

namespace fs = std::filesystem;

namespace {

std::string text(const platform::SqlValue& v) {
    if (std::holds_alternative<std::monostate>(v)) return "NULL";
    if (auto n = std::get_if<std::int64_t>(&v)) return std::to_string(*n);
    if (auto d = std::get_if<double>(&v)) {
        std::ostringstream out;
        // Seventeen digits tell any two different doubles apart; the default six would print
        // 0.1234567 and 0.1234568 alike.
        out.precision(17);
        out << *d;
        return out.str();
    }
    // The quotes keep the text '5' apart from the number 5, and 'NULL' from a null.
    return "'" + std::get<std::string>(v) + "'";
}

// The wait also ends when the script fails, hence the second look at finished(). A false result
// with an empty run.failure() therefore means the limit ran out.
bool play(GameHarness& game, ScriptedRun& run, ScriptedRun::Part part) {
    run.start(part);
    const bool played =
        game.advanceUntil([&] { return run.finished() || run.failed(); }, 180000) && run.finished();
    // Where it stopped, for the person who reads the failure.
    if (!played)
        platform::display::saveScreenshot((screenshotsDirectory() / "whole-game-stopped.png").string());
    return played;
}

}  // namespace

fs::path screenshotsDirectory() {
    const auto dir = fs::path(TINDORA_TEST_RESOURCE_DIR).parent_path() / "screenshots";
    fs::create_directories(dir);
    return dir;
}

// What differs between two runs by design: the stand-in's port, and a secret
// sealed with a fresh nonce each time it is stored.
std::string normalised(std::string text, const std::string& origin) {
    // The origin must not be empty: an empty string is found at every position and the loop would
    // not end.
    for (auto at = text.find(origin); at != std::string::npos; at = text.find(origin, at))
        text.replace(at, origin.size(), "<stand-in>");
    // The match stops at the first character outside the set, so the closing quote and the bar
    // after a value survive.
    static const std::regex sealed("sealed1:[A-Za-z0-9+/=]+");
    return std::regex_replace(text, sealed, "sealed1:<sealed>");
}

std::map<std::string, std::string> documentsContent(const std::string& standInOrigin) {
    std::map<std::string, std::string> content;
    auto& db = PersistanceManager::instance().db();
    for (const auto& table : db.query("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name")) {
        const std::string name = std::get<std::string>(table[0]);
        std::vector<std::string> rows;
        // A row (3, NULL, 'a') becomes 3|NULL|'a'| in the text.
        for (const auto& row : db.query("SELECT * FROM \"" + name + "\"")) {
            std::string line;
            for (const auto& v : row) line += text(v) + "|";
            rows.push_back(line);
        }
        // A SELECT without ORDER BY promises no row order, so the rows are sorted before they are
        // joined.
        std::sort(rows.begin(), rows.end());
        std::string all;
        for (const auto& r : rows) all += r + "\n";
        content["table " + name] = normalised(all, standInOrigin);
    }
    // A missing file is entered as "(none)", so a file that only one of two runs wrote shows up as
    // a difference.
    content[HomeIslandInfo::kHomeIslandFile] = normalised(
        platform::readFile(platform::documentsPath(HomeIslandInfo::kHomeIslandFile)).value_or("(none)"),
        standInOrigin);
    return content;
}

// An empty keyFrames path takes no pictures. The early returns leave record.documents empty; a
// failure in the second part does not return, so its output and documents are still recorded.
void playWholeGame(WholeGameRecord& record, const fs::path& keyFrames,
                   const std::function<void(const std::string&, const std::string&)>& onMoment) {
    StandInServer server;
    GameHarness game;
    if (!keyFrames.empty()) {
        fs::remove_all(keyFrames);
        fs::create_directories(keyFrames);
    }
    ScriptedRun::Hooks hooks;
    hooks.keyFrame = [&](const std::string& caption) {
        if (keyFrames.empty()) return;
        char name[32];
        // Numbered by the pictures already saved, from 01.png; a failed save adds no entry, so its
        // number is used again.
        std::snprintf(name, sizeof name, "%02zu.png", record.keyFrames.size() + 1);
        const fs::path picture = keyFrames / name;
        if (platform::display::saveScreenshot(picture.string()))
            record.keyFrames.push_back({caption, picture});
    };
    if (onMoment) hooks.moment = [&](const std::string& what) { onMoment(what, game.documentsDirectory()); };
    ScriptedRun run(hooks);

    if (!game.boot()) {
        record.failure = "the first launch did not start";
        return;
    }
    pointAt(server);
    addTheRunsFriend(server);
    if (!play(game, run, ScriptedRun::Part::FirstLaunch)) {
        record.failure = run.failure().empty() ? "the first part took too long" : run.failure();
        record.errors = run.errors();
        record.stderrText = game.errors();
        record.stdoutText = game.output();
        return;
    }
    record.progressAtRestart = run.progressAtRestart();
    auto errors = run.errors();
    run.stop();

    closeTheGame();
    if (!game.boot()) {
        record.failure = "the launch after the restart did not start";
        return;
    }
    pointAt(server);
    // Read before the second part plays, so it shows what the launch itself restored.
    record.progressAfterRestart = ScriptedRun::progress();
    if (!play(game, run, ScriptedRun::Part::AfterRestart))
        record.failure = run.failure().empty() ? "the second part took too long" : run.failure();
    errors.insert(errors.end(), run.errors().begin(), run.errors().end());
    record.errors = errors;
    record.stderrText = game.errors();
    record.stdoutText = game.output();
    run.stop();
    record.documents = documentsContent(server.origin());
}

void writeContactSheet(const std::vector<WholeGameRecord::KeyFrame>& frames, const fs::path& file) {
    // Three columns of frames at two thirds of their size, each with its number and
    // caption above it, on the sand of the game's windows.
    constexpr int kColumns = 3, kW = 320, kH = 213, kCaption = 26, kGap = 12;
    // Rounds up to whole rows: 12 frames give 4 rows, 13 give 5.
    const int rows = static_cast<int>((frames.size() + kColumns - 1) / kColumns);
    const int width = kGap + kColumns * (kW + kGap), height = kGap + rows * (kCaption + kH + kGap);
    cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cairo_t* cr = cairo_create(sheet);
    cairo_set_source_rgb(cr, 0.95, 0.87, 0.66);
    cairo_paint(cr);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, 13);
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const int col = static_cast<int>(i) % kColumns, row = static_cast<int>(i) / kColumns;
        // Frame i = 4 falls in column 1, row 1, at x = 12 + 332 = 344 and y = 12 + 251 = 263.
        const double x = kGap + col * (kW + kGap), y = kGap + row * (kCaption + kH + kGap);
        cairo_set_source_rgb(cr, 0.36, 0.22, 0.10);
        cairo_move_to(cr, x + 2, y + kCaption - 8);
        const std::string caption = std::to_string(i + 1) + ". " + frames[i].caption;
        cairo_show_text(cr, caption.c_str());
        cairo_surface_t* shot = cairo_image_surface_create_from_png(frames[i].picture.c_str());
        // For an unreadable file cairo returns a surface in an error state, not null; the caption
        // and border are still drawn, and the surface may be destroyed as usual.
        if (cairo_surface_status(shot) == CAIRO_STATUS_SUCCESS) {
            // The width alone sets the scale: a picture 480 wide is drawn at 320 / 480, two
            // thirds.
            const double scale = static_cast<double>(kW) / cairo_image_surface_get_width(shot);
            cairo_save(cr);
            cairo_translate(cr, x, y + kCaption);
            cairo_scale(cr, scale, scale);
            cairo_set_source_surface(cr, shot, 0, 0);
            cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BEST);
            cairo_paint(cr);
            cairo_restore(cr);
        }
        cairo_surface_destroy(shot);
        // The line is 2 wide and centred 1 outside the picture's area, so it covers none of it.
        cairo_set_source_rgb(cr, 0.55, 0.38, 0.18);
        cairo_set_line_width(cr, 2);
        cairo_rectangle(cr, x - 1, y + kCaption - 1, kW + 2, kH + 2);
        cairo_stroke(cr);
    }
    cairo_destroy(cr);
    EXPECT_EQ(cairo_surface_write_to_png(sheet, file.c_str()), CAIRO_STATUS_SUCCESS);
    cairo_surface_destroy(sheet);
    // hand back the font caches the captions filled, as the asset generator does
    cairo_debug_reset_static_data();
    // Comes last: cairo's reset needs its contexts and surfaces gone, and Fontconfig can be closed
    // only after cairo has let go of its cached fonts.
    FcFini();
}

}  // namespace tindora
