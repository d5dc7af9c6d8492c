// The developer's entry points: small scenes that try one part of the game alone,
// run in place of the game with `tindora --debug NAME` (`--debug help` lists them).
// An entry point that needs a part the game does not have says so in one line and
// does nothing.
#pragma once
#include <functional>
#include <string>
#include <vector>

namespace tindora::Debug {

struct EntryPoint {
    std::string name;
    std::string what;  // one line for the list
    // Empty while the entry point cannot run; `missing` then says what it lacks.
    std::function<void()> run;
    std::string missing;
};

const std::vector<EntryPoint>& entryPoints();
bool exists(const std::string& name);
// The list, one entry point a line, for `--debug help`.
std::string help();
// Runs the entry point after the launch; an unknown name or one that cannot run
// prints one line and does nothing.
void run(const std::string& name);

}  // namespace tindora::Debug
