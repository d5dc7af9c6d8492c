// Whole processes set against bare ones, in the same run: the launch to the first
// frame against the same executable answering --help, and the peak memory of 300
// frames on the largest island against a bare SDL program that draws that island's
// last frame (the same pictures, read with SDL_image and copied) as many times.
// The memory compared is each process's own: its peak resident memory less the pages
// mapped from files. Those are the executable's and the libraries' (the game maps
// libcurl, OpenSSL, SQLite, SDL_ttf and SDL_mixer with their decoders, which the bare
// program has no use for), shared with every other process; the whole figure is
// reported beside it.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace {
namespace fs = std::filesystem;

struct Run {
    bool ok = false;
    double wallMs = 0, cpuMs = 0;
    std::string output;
};

// Runs a program to its end; its standard output is kept, its errors thrown away.
Run run(std::vector<std::string> args, const fs::path& outputFile = "/dev/null") {
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    Run r;
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return r;
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid) return r;
    r.wallMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    auto ms = [](const timeval& t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; };
    r.cpuMs = ms(usage.ru_utime) + ms(usage.ru_stime);
    r.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    std::ifstream in(outputFile);
    r.output.assign(std::istreambuf_iterator<char>(in), {});
    return r;
}

// A figure a program gives of itself on its last line, "peakKb N fileKb M" (the
// kernel's peak for a spawned child would count this benchmark's own memory in too).
double reportedMb(const Run& r, const std::string& name) {
    const auto line = r.output.rfind("peakKb ");
    const auto at = line == std::string::npos ? line : r.output.find(name + " ", line);
    return at == std::string::npos ? 0 : std::stod(r.output.substr(at + name.size() + 1)) / 1024;
}
double peakMb(const Run& r) { return reportedMb(r, "peakKb"); }
double ownPeakMb(const Run& r) { return reportedMb(r, "peakKb") - reportedMb(r, "fileKb"); }

std::string figures(const char* what, double ratio, double limit) {
    std::ostringstream out;
    out << what << " " << ratio << " times, above " << limit;
    return out.str();
}

struct TempDir {
    fs::path path;
    TempDir() {
        char pattern[] = "/tmp/tindora-processes-bench-XXXXXX";
        path = mkdtemp(pattern);
        setenv("XDG_CONFIG_HOME", (path / "config").c_str(), 1);
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    ~TempDir() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

double fastest(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }

// A fresh documents folder each time: the first launch's database is made anew.
// The fastest of each side is compared, the figure least disturbed by other work;
// the limit holds for the processor time the two take (the work each does), and
// the time they took on the clock, which the machine's load stretches, is reported.
void BM_LaunchToFirstFrameAgainstHelp(benchmark::State& state) {
    constexpr double kMostTimesHelp = 2;
    TempDir dir;
    std::vector<double> launchWall, helpWall, launchCpu, helpCpu;
    int n = 0;
    for (auto _ : state) {
        const Run help = run({TINDORA_BINARY, "--help"});
        const Run launch = run({TINDORA_BINARY, "--headless", "--frames", "1", "--documents",
                                (dir.path / std::to_string(n++)).string()});
        if (!help.ok || !launch.ok) {
            state.SkipWithError("the game did not run to its end");
            return;
        }
        helpWall.push_back(help.wallMs), launchWall.push_back(launch.wallMs);
        helpCpu.push_back(help.cpuMs), launchCpu.push_back(launch.cpuMs);
    }
    state.counters["launchMs"] = fastest(launchWall);
    state.counters["helpMs"] = fastest(helpWall);
    state.counters["timesHelp"] = fastest(launchWall) / fastest(helpWall);
    state.counters["launchCpuMs"] = fastest(launchCpu);
    state.counters["helpCpuMs"] = fastest(helpCpu);
    state.counters["cpuTimesHelp"] = fastest(launchCpu) / fastest(helpCpu);
    const double times = fastest(launchCpu) / fastest(helpCpu);
    if (times > kMostTimesHelp)
        state.SkipWithError(figures("the launch takes --help's", times, kMostTimesHelp).c_str());
}
BENCHMARK(BM_LaunchToFirstFrameAgainstHelp)->Iterations(20)->Unit(benchmark::kMillisecond);

void BM_PeakMemoryOfIslandRunAgainstBareSdl(benchmark::State& state) {
    // The game decodes each picture straight into its texture, where the bare program
    // holds a picture twice while making its texture; what the game holds besides (its
    // tables, fonts, sounds, database and the libraries' own pages) must stay within this.
    constexpr double kMostTimesBare = 1.15;
    TempDir dir;
    const std::string frame = (dir.path / "frame.txt").string();
    Run game, bare;
    for (auto _ : state) {
        fs::remove_all(dir.path / "documents");
        game = run({TINDORA_BENCH_ISLANDRUN, frame, "300", (dir.path / "documents").string()},
                   dir.path / "game.out");
        bare = run({TINDORA_BENCH_BARE, frame, "300"}, dir.path / "bare.out");
        if (!game.ok || !bare.ok || peakMb(game) <= 0 || peakMb(bare) <= 0) {
            state.SkipWithError("the island run or the bare program failed");
            return;
        }
    }
    const double times = ownPeakMb(game) / ownPeakMb(bare);
    state.counters["gameMb"] = ownPeakMb(game);
    state.counters["bareMb"] = ownPeakMb(bare);
    state.counters["timesBare"] = times;
    state.counters["gameWholeMb"] = peakMb(game);
    state.counters["bareWholeMb"] = peakMb(bare);
    state.counters["wholeTimesBare"] = peakMb(game) / peakMb(bare);
    if (times > kMostTimesBare)
        state.SkipWithError(
            figures("the island run holds the bare program's memory", times, kMostTimesBare).c_str());
}
BENCHMARK(BM_PeakMemoryOfIslandRunAgainstBareSdl)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
