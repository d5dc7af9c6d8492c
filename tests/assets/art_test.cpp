// The generated art as a player sees it: nothing is cut off at the edge of its picture or of
// its frame's box, the treasures and the islands of one archipelago can be told apart, and a
// creature never looks like the leftovers of a used object.
#include <SDL.h>
#include <SDL_image.h>
#include <fnmatch.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using Json = nlohmann::json;

namespace {

const std::string kResources = TINDORA_TEST_RESOURCE_DIR;

// A pixel counts as drawn from a quarter of full cover on: the faint rim of an antialiased
// edge or a fading glow is no cut.
constexpr int kDrawnAlpha = 64;

// Pictures meant to fill their box, so that their drawing reaches every edge. Patterns are
// matched against the path below the resource directory ('*' also crosses folders).
struct BoxFiller {
    const char* pattern;
    const char* reason;
};
const BoxFiller kBoxFillers[] = {
    {"*Background*.png", "backgrounds fill the area they are stretched over"},
    {"*Bar.png", "bars are stretched to their track's length"},
    {"zzResources/Interface/Icons/IconBar@long.png", "the icon bar runs along the screen's bottom edge"},
    {"*BarFrame.png", "a bar's frame is the bar's box"},
    {"*Meter.png", "meters fill their bar"},
    {"*Flasher.png", "a meter's flash covers the meter"},
    {"*TimeOverlay.png", "the time overlay covers its bar"},
    {"*Window*.png", "windows are panels"},
    {"*Area*.png", "content, scroll and text areas are panels"},
    {"*Frame*.png", "frames are panels that hold other pictures"},
    {"*Button*.png", "button faces are panels"},
    {"*Tab*.png", "tabs are panels"},
    {"*Separator.png", "separators run from edge to edge"},
    {"*ScrollHider.png", "it covers the scrolled list's edge"},
    {"zzResources/Interface/Help/Mask.png", "the help window's frame fills the window"},
    {"*Category*.png", "category cells are panels"},
    {"*Item*.png", "item cells are panels"},
    {"*Cloud.png", "message clouds are panels that hold text"},
    {"*ProgressPie/*.png", "the pie's twelve pieces meet at their box edges"},
    {"zzResources/Interface/Icons/Empty*.png", "the pie's twelve pieces meet at their box edges"},
    {"zzResources/Interface/Icons/Full*.png", "the pie's twelve pieces meet at their box edges"},
    {"zzResources/Other/ObjectSelectBack*.png", "the selection ring's back half meets its front half"},
    {"zzResources/Other/ObjectSelectFront*.png", "the selection ring's front half meets its back half"},
    {"zzResources/Interface/Inventory/Tools/*.png", "a tool's wear bar fills its slot"},
    {"*NeedMoreEnergy*.png", "the notice is a banner that holds its text"},
    {"*FriendTeaserBanner.png", "the teaser is a banner that holds its text"},
    {"zzResources/Interface/*/Play.png", "button faces are panels"},
    {"zzResources/Interface/*/Login.png", "button faces are panels"},
    {"zzResources/Interface/*/Logout.png", "button faces are panels"},
    {"zzResources/Interface/*/Friends.png", "button faces are panels"},
    {"zzResources/Interface/*/Options.png", "button faces are panels"},
    {"zzResources/Interface/*/Sync.png", "button faces are panels"},
    {"zzResources/Interface/*/RateUs.png", "button faces are panels"},
    {"zzResources/Interface/Menu/MainMenu.png", "button faces are panels"},
    {"zzResources/Interface/Menu/SetFacebookUser.png", "button faces are panels"},
    {"zzResources/Interface/Menu/Synchronize.png", "button faces are panels"},
    {"zzResources/Interface/Options/Back.png", "button faces are panels"},
    {"zzResources/Interface/Popup/OK.png", "button faces are panels"},
    {"zzResources/Interface/Popup/ToBank.png", "button faces are panels"},
    {"*/InviteFriends.png", "button faces are panels"},
    {"zzResources/Interface/Icons/AddFriendToTeam.png", "button faces are panels"},
    {"zzResources/Interface/Icons/coin?.png", "store cards are panels that hold their offer"},
    {"zzResources/Interface/Icons/sm?.png", "store cards are panels that hold their offer"},
    {"zzResources/Interface/Icons/promo.png", "store cards are panels that hold their offer"},
    {"zzResources/Interface/StarmoneyScrollable/Bank/*.png", "store cards are panels that hold their offer"},
    {"zzResources/Interface/Starmoney/*money?.png", "store cards are panels that hold their offer"},
    {"*/Header.png", "headers are panels that hold their title"},
    {"*/Instructions.png", "the rules sheets are panels that hold their text"},
    {"*/EarnStarmoney/MainMessage.png", "message panels hold their text"},
    {"*/EarnStarmoney/MessageBubble.png", "message panels hold their text"},
    {"zzResources/Interface/ConnectingToAppStore.png", "the notice is a panel that holds its text"},
    {"*/Synchronizing.png", "the synchronizing notice covers the screen"},
    {"zzResources/Interface/Loading.png", "the loading notice covers the screen"},
    {"zzResources/Interface/Submitting.png", "the submitting notice covers the screen"},
    {"zzResources/MapImages/*.png", "an island's terrain segments are opaque and meet their neighbours"},
};

// A picture's "@2" variant is the same picture drawn twice as large.
const char* boxFillerReason(std::string rel) {
    if (auto at = rel.rfind("@2."); at != std::string::npos) rel.erase(at, 2);
    for (const auto& b : kBoxFillers)
        if (fnmatch(b.pattern, rel.c_str(), 0) == 0) return b.reason;
    return nullptr;
}

// Sheets whose frames fill their box by design.
const std::map<std::string, std::string> kFilledSheets = {
    {"spritesheet_tiles", "terrain tiles meet their neighbours at the box edges"},
    {"spinner", "the loading wheel's frames are filled to their edges"},
};

struct Picture {
    int w = 0, h = 0;
    std::vector<std::array<uint8_t, 4>> px;  // RGBA, rows top to bottom
    const std::array<uint8_t, 4>& at(int x, int y) const { return px[size_t(y) * w + x]; }
};

std::optional<Picture> loadPicture(const std::string& path) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) return std::nullopt;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(loaded);
    if (!s) return std::nullopt;
    Picture p;
    p.w = s->w;
    p.h = s->h;
    p.px.resize(size_t(p.w) * p.h);
    for (int y = 0; y < p.h; ++y) {
        const auto* row = static_cast<const uint8_t*>(s->pixels) + size_t(y) * s->pitch;
        for (int x = 0; x < p.w; ++x) std::copy_n(row + 4 * x, 4, p.px[size_t(y) * p.w + x].begin());
    }
    SDL_FreeSurface(s);
    return p;
}

// The distance between two pictures: both are shrunk to 16 x 16 (each cell the mean of the
// pixels falling into it), each cell's colour weighted by its cover (so a transparent pixel
// counts as black and shape matters as much as colour), and the absolute differences of the
// three channels are averaged, as a fraction of full scale (0 same, 1 black against white).
constexpr int kThumb = 16;
using Thumb = std::array<double, kThumb * kThumb * 3>;

Thumb thumbOf(const Picture& p) {
    Thumb t{};
    std::array<int, kThumb * kThumb> count{};
    for (int y = 0; y < p.h; ++y) {
        for (int x = 0; x < p.w; ++x) {
            int cell = (y * kThumb / p.h) * kThumb + x * kThumb / p.w;
            const auto& c = p.at(x, y);
            for (int k = 0; k < 3; ++k) t[size_t(cell) * 3 + k] += c[k] * (c[3] / 255.0);
            ++count[size_t(cell)];
        }
    }
    for (size_t i = 0; i < t.size(); ++i) t[i] /= 255.0 * std::max(1, count[i / 3]);
    return t;
}

// The mean absolute difference over the cells (and channels), 0 the same picture.
template <size_t N>
double distance(const std::array<double, N>& a, const std::array<double, N>& b) {
    double sum = 0;
    for (size_t i = 0; i < N; ++i) sum += std::abs(a[i] - b[i]);
    return sum / double(N);
}

// Two pictures closer than this read as the same thing: a vase recoloured from grey to
// purple is 0.04 away, the same vase in red and in blue 0.14.
constexpr double kClearDifference = 0.06;

// Islands of one archipelago are seen side by side on the world map and must be told apart
// by their outline and their biggest obstacles, so they keep a wider margin: islands drawn
// as the same outline under a field of like marks are 0.064 to 0.069 apart.
constexpr double kIslandDifference = 0.07;

struct Named {
    std::string name;
    Thumb thumb;
};

// The closest pair of a set, for the failure message.
struct Closest {
    double d = 1e9;
    std::string a, b;
};
Closest closestPair(const std::vector<Named>& set) {
    Closest c;
    for (size_t i = 0; i < set.size(); ++i)
        for (size_t j = i + 1; j < set.size(); ++j)
            if (double d = distance(set[i].thumb, set[j].thumb); d < c.d) c = {d, set[i].name, set[j].name};
    return c;
}

Json readJson(const std::string& path) {
    std::ifstream f(path);
    return Json::parse(f, nullptr, false);
}

class ArtTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { IMG_Init(IMG_INIT_PNG); }
    static void TearDownTestSuite() { IMG_Quit(); }
};

}  // namespace

TEST_F(ArtTest, StillPicturesAreWholeWithinTheirBox) {
    int checked = 0;
    for (const auto& e : fs::recursive_directory_iterator(kResources)) {
        if (e.path().extension() != ".png") continue;
        fs::path frames = e.path();
        if (fs::exists(frames.replace_extension(".frames.json"))) continue;  // a sheet
        std::string rel = fs::relative(e.path(), kResources).generic_string();
        if (boxFillerReason(rel)) continue;
        auto p = loadPicture(e.path().string());
        ASSERT_TRUE(p) << rel;
        ++checked;
        std::string cut;
        for (int x = 0; x < p->w; ++x) {
            if (p->at(x, 0)[3] >= kDrawnAlpha && cut.find("top") == std::string::npos) cut += " top";
            if (p->at(x, p->h - 1)[3] >= kDrawnAlpha && cut.find("bottom") == std::string::npos)
                cut += " bottom";
        }
        for (int y = 0; y < p->h; ++y) {
            if (p->at(0, y)[3] >= kDrawnAlpha && cut.find("left") == std::string::npos) cut += " left";
            if (p->at(p->w - 1, y)[3] >= kDrawnAlpha && cut.find("right") == std::string::npos)
                cut += " right";
        }
        EXPECT_TRUE(cut.empty()) << rel << " is cut at its" << cut << " edge";
    }
    EXPECT_GT(checked, 500);
}

TEST_F(ArtTest, SheetFramesAreWholeWithinTheirUntrimmedBox) {
    int sheets = 0;
    for (const auto& e : fs::directory_iterator(kResources)) {
        std::string file = e.path().filename().string();
        const std::string suffix = ".frames.json";
        if (file.size() <= suffix.size() ||
            file.compare(file.size() - suffix.size(), suffix.size(), suffix) != 0)
            continue;
        std::string sheet = file.substr(0, file.size() - suffix.size());
        if (kFilledSheets.count(sheet)) continue;
        SCOPED_TRACE(sheet);
        Json data = readJson(e.path().string());
        auto picture = loadPicture(kResources + "/" + sheet + ".png");
        ASSERT_TRUE(picture);
        ++sheets;
        for (const auto& f : data["frames"]) {
            const Json &tex = f["textureRect"], &col = f["spriteColorRect"], &box = f["spriteSourceSize"];
            int bw = box["width"], bh = box["height"], cx = col["x"], cy = col["y"];
            int tx = tex["x"], ty = tex["y"], tw = tex["width"], th = tex["height"];
            std::string cut;
            for (int j = 0; j < th; ++j) {
                for (int i = 0; i < tw; ++i) {
                    int x = cx + i, y = cy + j;
                    if (x > 0 && y > 0 && x < bw - 1 && y < bh - 1) continue;
                    if (picture->at(tx + i, ty + j)[3] < kDrawnAlpha) continue;
                    const char* side = y == 0        ? " top"
                                       : y == bh - 1 ? " bottom"
                                       : x == 0      ? " left"
                                                     : " right";
                    if (cut.find(side) == std::string::npos) cut += side;
                }
            }
            EXPECT_TRUE(cut.empty()) << f["name"].get<std::string>() << " is cut at its" << cut << " edge";
        }
    }
    EXPECT_GT(sheets, 25);
}

namespace {

// The five treasures of every collection, by name (col<id>_<1..5>).
std::vector<std::pair<std::string, Picture>> loadTreasures() {
    std::vector<std::pair<std::string, Picture>> treasures;
    Json collections = readJson(kResources + "/collections.json");
    EXPECT_TRUE(collections.is_object());
    if (!collections.is_object()) return treasures;
    for (const auto& [archipelago, list] : collections.items()) {
        for (const auto& c : list) {
            for (int t = 1; t <= 5; ++t) {
                std::string name = "col" + std::to_string(c["id"].get<int>()) + "_" + std::to_string(t);
                auto p = loadPicture(kResources + "/zzResources/Treasure/" + name + ".png");
                EXPECT_TRUE(p) << name;
                if (p) treasures.emplace_back(name, std::move(*p));
            }
        }
    }
    EXPECT_GE(treasures.size(), 85u);
    return treasures;
}

}  // namespace

TEST_F(ArtTest, NoTwoTreasuresLookAlike) {
    std::vector<Named> treasures;
    for (const auto& [name, picture] : loadTreasures()) treasures.push_back({name, thumbOf(picture)});
    Closest c = closestPair(treasures);
    EXPECT_GE(c.d, kClearDifference) << c.a << " and " << c.b << " look alike";
}

namespace {

// A picture's silhouette: its cover alone, centred on the centre of its cover and scaled by
// the spread of its cover (the root mean square distance of its drawn pixels from that centre),
// sampled on a 16 x 16 grid reaching two spreads each side, each cell the mean cover of its area
// (0 empty, 1 fully drawn). Neither the picture's size, nor where it sits in its frame, nor its
// colours count, and a small sparkle beside the thing moves neither centre nor scale much, so any
// two discs come out nearly the same.
using Silhouette = std::array<double, kThumb * kThumb>;
constexpr double kSilhouetteReach = 2.0;

Silhouette silhouetteOf(const Picture& p) {
    double mass = 0, cx = 0, cy = 0;
    for (int y = 0; y < p.h; ++y)
        for (int x = 0; x < p.w; ++x) {
            double a = p.at(x, y)[3] / 255.0;
            mass += a, cx += a * x, cy += a * y;
        }
    Silhouette s{};
    if (mass <= 0) return s;
    cx /= mass, cy /= mass;
    double spread = 0;
    for (int y = 0; y < p.h; ++y)
        for (int x = 0; x < p.w; ++x)
            spread += p.at(x, y)[3] / 255.0 * ((x - cx) * (x - cx) + (y - cy) * (y - cy));
    spread = std::sqrt(spread / mass);
    double cell = 2 * kSilhouetteReach * spread / kThumb;
    for (int y = 0; y < p.h; ++y)
        for (int x = 0; x < p.w; ++x) {
            int i = int(std::floor((x - cx) / cell + kThumb / 2.0));
            int j = int(std::floor((y - cy) / cell + kThumb / 2.0));
            if (i >= 0 && j >= 0 && i < kThumb && j < kThumb)
                s[size_t(j) * kThumb + i] += p.at(x, y)[3] / 255.0;
        }
    for (auto& c : s) c = std::min(1.0, c / (cell * cell));
    return s;
}

// Two silhouettes closer than this are one outline, whatever their colours: the same drawing
// in two collections' colours is 0.00 apart, any two plain discs (a coin, an orb, a round
// stone) 0.03 to 0.045 whatever their size (the sparkle beside them shifts them a little), a
// tall mask and a skull 0.03, a chest and a square tablet 0.046. Shapes a player tells apart
// at a glance start above it: a feather and a curved tusk are 0.057, a fan shell and a coin 0.064.
constexpr double kDistinctShape = 0.05;

}  // namespace

// A treasure is told by its shape first: a collection's five are drawn after its theme, and no
// treasure of the game is another's shape in other colours.
TEST_F(ArtTest, NoTwoTreasuresShareASilhouette) {
    std::vector<std::pair<std::string, Silhouette>> treasures;
    for (const auto& [name, picture] : loadTreasures()) treasures.emplace_back(name, silhouetteOf(picture));
    for (size_t i = 0; i < treasures.size(); ++i) {
        for (size_t j = i + 1; j < treasures.size(); ++j) {
            double d = distance(treasures[i].second, treasures[j].second);
            EXPECT_GE(d, kDistinctShape) << treasures[i].first << " and " << treasures[j].first
                                         << " have the same outline (" << d << ")";
        }
    }
}

TEST_F(ArtTest, IslandsOfAnArchipelagoLookDifferent) {
    int archipelagos = 0;
    for (int n = 1; fs::exists(kResources + "/IWA" + std::to_string(n) + "_data.json"); ++n, ++archipelagos) {
        SCOPED_TRACE(n);
        Json layout = readJson(kResources + "/IWA" + std::to_string(n) + "_data.json");
        std::vector<Named> islands;
        for (const auto& i : layout["islands"]) {
            std::string name = i["name"];
            std::string path = kResources + "/zzResources/Interface/WorldMap/Archipelagoes/" +
                               std::to_string(n) + "/" + name + ".png";
            auto p = loadPicture(path);
            ASSERT_TRUE(p) << path;
            islands.push_back({name, thumbOf(*p)});
        }
        ASSERT_GE(islands.size(), 2u);
        Closest c = closestPair(islands);
        EXPECT_GE(c.d, kIslandDifference) << c.a << " and " << c.b << " look alike";
    }
    EXPECT_EQ(archipelagos, 8);
}

// A creature's picture is its icon in the store and the use panel: it must not read as the
// spot a used object leaves.
TEST_F(ArtTest, CreaturesDifferFromEveryUsedLook) {
    const std::string objects = kResources + "/zzResources/Objects/";
    std::vector<Named> used;
    for (const auto& e : fs::directory_iterator(objects)) {
        std::string file = e.path().filename().string();
        if (file.size() > 6 && file.compare(file.size() - 6, 6, "_2.png") == 0)
            used.push_back({file, thumbOf(*loadPicture(e.path().string()))});
    }
    ASSERT_GT(used.size(), 50u);
    int creatures = 0;
    for (const auto& r : readJson(kResources + "/asset_info.json")) {
        if (r.value("type", std::string()) != "creature") continue;
        std::string file = r["slug"].get<std::string>() + "_1.png";
        auto p = loadPicture(objects + file);
        ASSERT_TRUE(p) << file;
        ++creatures;
        Thumb t = thumbOf(*p);
        for (const auto& u : used)
            EXPECT_GE(distance(t, u.thumb), kClearDifference) << file << " looks like " << u.name;
    }
    EXPECT_EQ(creatures, 14);
}

// What is left of a used object tells what happened to it: a stump, stubble, rubble, a dug-out
// pit, a cleared sea floor, the tracks a creature left, a rune's shards. Looks of two different
// kinds never look alike; an obstacle's kind is the instrument that clears it, anything else's
// its type. Objects no instrument uses (the home island's) are never used up and not compared.
TEST_F(ArtTest, UsedLooksOfDifferentKindsDiffer) {
    struct Used {
        std::string kind, name;
        Thumb thumb;
    };
    std::vector<Used> used;
    for (const auto& r : readJson(kResources + "/asset_info.json")) {
        std::string instrument = r.value("instrument", std::string());
        if (instrument.empty()) continue;
        std::string type = r.value("type", std::string());
        std::string file = r["slug"].get<std::string>() + "_2.png";
        auto p = loadPicture(kResources + "/zzResources/Objects/" + file);
        ASSERT_TRUE(p) << file;
        used.push_back({type == "obstacle" ? instrument : type, file, thumbOf(*p)});
    }
    EXPECT_GE(used.size(), 55u);
    for (size_t i = 0; i < used.size(); ++i) {
        for (size_t j = i + 1; j < used.size(); ++j) {
            if (used[i].kind == used[j].kind) continue;
            EXPECT_GE(distance(used[i].thumb, used[j].thumb), kClearDifference)
                << used[i].name << " (" << used[i].kind << ") looks like " << used[j].name << " ("
                << used[j].kind << ")";
        }
    }
}

namespace {

// The frame of a sheet in its untrimmed box, as the game shows it.
Picture framePicture(const Picture& sheet, const Json& frame) {
    const Json &tex = frame["textureRect"], &col = frame["spriteColorRect"], &box = frame["spriteSourceSize"];
    Picture p;
    p.w = box["width"];
    p.h = box["height"];
    p.px.assign(size_t(p.w) * p.h, {0, 0, 0, 0});
    int tx = tex["x"], ty = tex["y"], cx = col["x"], cy = col["y"];
    for (int j = 0; j < int(tex["height"]); ++j)
        for (int i = 0; i < int(tex["width"]); ++i)
            if (cx + i < p.w && cy + j < p.h) p.px[size_t(cy + j) * p.w + cx + i] = sheet.at(tx + i, ty + j);
    return p;
}

}  // namespace

// An object the island shows by an animated sheet (it has a placement file) is shown by its
// still picture in the store, the use panel and the quests: the still is the sheet's resting
// pose, and not some other drawing of the thing.
TEST_F(ArtTest, SheetObjectStillsShowTheirSheet) {
    int objects = 0;
    for (const auto& e : fs::directory_iterator(kResources)) {
        std::string file = e.path().filename().string();
        if (file.rfind("AO", 0) != 0 || e.path().extension() != ".json") continue;
        std::string sheet = file.substr(2, file.size() - 7);
        SCOPED_TRACE(sheet);
        auto picture = loadPicture(kResources + "/" + sheet + ".png");
        Json data = readJson(kResources + "/" + sheet + ".frames.json");
        auto still = loadPicture(kResources + "/zzResources/Objects/" + sheet + "_1.png");
        ASSERT_TRUE(picture && still && data.is_object());
        ++objects;
        Picture first = framePicture(*picture, data["frames"][0]);
        EXPECT_EQ(still->w, first.w);
        EXPECT_EQ(still->h, first.h);
        EXPECT_LT(distance(thumbOf(*still), thumbOf(first)), kClearDifference)
            << sheet << "_1.png is not the sheet's first frame";
    }
    EXPECT_EQ(objects, 18);
}
