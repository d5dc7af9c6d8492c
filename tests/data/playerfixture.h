// The player's modules over a fresh database: a fixed wall clock that moves with the
// virtual clock, and a recorder of the events a test follows.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "data/dpersistancemanager.h"
#include "data/duser.h"
#include "databasefixture.h"
#include "foundation/deventbus.h"
#include "platform/files.h"
#include "platform/timer.h"
#include "platform/wallclock.h"
#include "support/capture.h"

namespace tindora {

// Records the events of the names it listens to, in the order they arrive; events on
// the channel "user_attributes" are logged as "param:" + their type.
class EventRecorder {
  public:
    void listen(const std::vector<std::string>& names) {
        for (const auto& name : names) {
            EventBus::addChangeListener(name, [this, name](Event& e) {
                log.push_back(name == User::ParametersEventKey ? "param:" + e.type : name);
                events.push_back(e);
            });
        }
    }
    std::vector<const Event*> all(const std::string& entry) const {
        std::vector<const Event*> found;
        for (std::size_t i = 0; i < log.size(); ++i)
            if (log[i] == entry) found.push_back(&events[i]);
        return found;
    }
    int count(const std::string& entry) const { return static_cast<int>(all(entry).size()); }
    void clear() {
        log.clear();
        events.clear();
    }
    std::vector<std::string> log;
    std::vector<Event> events;
};

class PlayerTest : public DatabaseFixture {
  protected:
    static constexpr std::time_t kStart = 1767225600;  // a fixed day to start from

    void SetUp() override {
        DatabaseFixture::SetUp();
        platform::wallclock::set(kStart);
    }

    // Moves the virtual clock and the wall clock together, a second at a time, so
    // that stamps taken by timers carry the time they fire at.
    void passTime(double ms) {
        while (ms > 0) {
            const double step = std::min(ms, 1000.0);
            platform::clock::advance(step);
            if (step == 1000.0) platform::wallclock::advance(1);
            ms -= step;
        }
    }

    // Loads the player and lets its first catch-up run.
    void loadPlayer() {
        User::load();
        passTime(100);
    }

    // A new process over the same documents: every module forgotten, the clock at 0.
    void restartPlayer() {
        Modules::resetAll();
        platform::clock::reset();
        loadPlayer();
    }

    Json storedParameter(const std::string& name) {
        auto rows = PersistanceManager::instance().db().query(
            "SELECT parameter_value FROM user_attributes WHERE parameter_name = ?", {name});
        if (rows.empty()) return nullptr;
        const auto& v = rows[0][0];
        if (auto i = std::get_if<std::int64_t>(&v)) return *i;
        if (auto d = std::get_if<double>(&v)) return *d;
        if (auto s = std::get_if<std::string>(&v)) return *s;
        return nullptr;
    }

    std::map<std::string, int> clothRows(const std::string& table) {
        std::map<std::string, int> rows;
        for (auto& r : PersistanceManager::instance().db().query("SELECT category, itemId FROM " + table))
            rows[std::get<std::string>(r[0])] = static_cast<int>(std::get<std::int64_t>(r[1]));
        return rows;
    }

    // A resource directory of the shipped data files with some files replaced;
    // it becomes the platform's resource directory.
    void useResources(const std::map<std::string, Json>& replaced) {
        const std::string dir = root_ + "/resources";
        std::filesystem::create_directories(dir);
        for (const auto& entry : std::filesystem::directory_iterator(TINDORA_TEST_RESOURCE_DIR)) {
            const auto ext = entry.path().extension();
            if (entry.is_regular_file() && (ext == ".json" || ext == ".pms"))
                std::filesystem::copy_file(entry.path(), dir + "/" + entry.path().filename().string(),
                                           std::filesystem::copy_options::overwrite_existing);
        }
        for (const auto& [name, content] : replaced)
            ASSERT_TRUE(platform::writeFile(dir + "/" + name, content.dump()));
        platform::setResourceDirectory(dir);
    }

    EventRecorder events;
};

}  // namespace tindora
