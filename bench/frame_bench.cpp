// The headless frame: the clock's frame (timers and frame listeners) plus the
// software draw of the whole tree.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "foundation/dmodules.h"
#include "foundation/global.h"
#include "platform/app.h"
#include "platform/display.h"
#include "platform/files.h"
#include "platform/timer.h"

using namespace tindora;

using namespace platform;
namespace fs = std::filesystem;

namespace {

// A picture made by the engine itself, so the benchmark needs no generated assets.
std::string makePicture(const fs::path& dir) {
    // Starts from an empty stage, so the screenshot shows nothing but the two shapes drawn here.
    display::reset();
    auto bg = display::newRect(0, 0, 480, 320);
    bg->setFillColor(200, 120, 40);
    auto spot = display::newCircle(240, 160, 120);
    spot->setFillColor(40, 90, 220, 180);
    const std::string file = (dir / "tile.png").string();
    display::saveScreenshot(file);
    // Clears the shapes again, or they would be drawn in the measured frames as well.
    display::reset();
    return file;
}

// The running app with a temporary resource folder that holds just the picture. It has to outlive
// the frames stepped in it, because the frame listener keeps a pointer to it.
class Scene {
  public:
    Scene() {
        dir_ = fs::temp_directory_path() / ("tindora-bench-" + std::to_string(::getpid()));
        fs::create_directories(dir_);
        // The picture must be on disk before images load it by name from the resource folder that
        // initApp is given.
        makePicture(dir_);
        AppOptions o;
        o.headless = true;
        o.frames = 0;
        o.resources = dir_.string();
        clock::reset();
        initApp(o);
    }
    ~Scene() {
        shutdownApp();
        display::reset();
        clock::reset();
        fs::remove_all(dir_);
    }
    // Everything is computed from the index, with no random numbers, so each run draws the same
    // scene.
    void fillWithImages(int count) {
        auto sky = display::newRect(-100, -100, 680, 520);
        sky->setFillColor(13, 176, 218);
        auto root = display::newGroup();
        for (int i = 0; i < count; ++i) {
            auto img = display::newImageRect("tile.png", 48, 32, root.get());
            // Steps of 37 and 53, wrapped at the stage's size, scatter the images: number 13 gets
            // x = 481 % 480 = 1 and y = 689 % 320 = 49.
            img->x = (i * 37) % 480;
            img->y = (i * 53) % 320;
            img->rotation = (i * 17) % 360;
            // Scale cycles through ten steps from 0.5 to 1.4 and alpha through seven from 0.3 to
            // 0.9, so images of many sizes are blended over one another.
            img->xScale = img->yScale = 0.5 + (i % 10) / 10.0;
            img->alpha = 0.3 + (i % 7) / 10.0;
            images_.push_back(img);
        }
        // Something changes every frame, as in the game.
        addFrameListener([this](double t) {
            // Every tenth image turns, 50 of 500. At t = 4000 image 20 gets 400 + 20 = 420,
            // wrapped to 60 degrees.
            for (std::size_t i = 0; i < images_.size(); i += 10)
                images_[i]->rotation = std::fmod(t / 10 + i, 360.0);
        });
    }

  private:
    fs::path dir_;
    std::vector<std::shared_ptr<Image>> images_;
};

void BM_HeadlessFrame500Images(benchmark::State& state) {
    Scene scene;
    scene.fillWithImages(500);
    for (auto _ : state) stepFrame();
}
BENCHMARK(BM_HeadlessFrame500Images)->Unit(benchmark::kMillisecond);

// The base cost of a frame, to be set against the one with 500 images.
void BM_HeadlessFrameEmptyStage(benchmark::State& state) {
    Scene scene;
    for (auto _ : state) stepFrame();
}
BENCHMARK(BM_HeadlessFrameEmptyStage)->Unit(benchmark::kMillisecond);

// The layers the game lays out at start-up, with nothing in them yet.
void BM_HeadlessFrameStartUpLayers(benchmark::State& state) {
    // The scene comes first, since it starts the app that Global::load then builds its layers in;
    // the modules are reset before its destructor shuts the app down.
    Scene scene;
    Global::load();
    for (auto _ : state) stepFrame();
    Modules::resetAll();
}
BENCHMARK(BM_HeadlessFrameStartUpLayers)->Unit(benchmark::kMillisecond);

}  // namespace
