// Drawing order of the island's objects and the walking character's place in it.
#include "world/sceneobjectlist.h"

#include <gtest/gtest.h>

#include <string>

using namespace tindora;

namespace {
// A list member without graphics. The extents are inclusive, so size 2 at 3 spans 3 to 4, and
// destroyed counts how often the list tears the piece down.
struct Piece : SortMember {
    std::string name;
    int destroyed = 0;
    int x, y;
    Piece(std::string n, int x0, int y0, int size = 1) : name(std::move(n)), x(x0), y(y0) {
        startingRow = x0;
        endingRow = x0 + size - 1;
        startingColumn = y0;
        endingColumn = y0 + size - 1;
    }
    void destroyGroup() override { ++destroyed; }
    Isometry::Cell firstSubcell() const override { return {x, y}; }
};

std::shared_ptr<Piece> piece(std::string n, int x, int y, int size = 1) {
    return std::make_shared<Piece>(std::move(n), x, y, size);
}

// Joins the names from back to front. The cast holds because the lists in these tests are given
// nothing but Pieces.
std::string order(const SceneObjectList& list) {
    std::string s;
    for (const auto& m : list.objects()) s += static_cast<const Piece&>(*m).name;
    return s;
}

// The extents of a thing on a single subcell: start and end are equal on both axes.
SortExtents at(int x, int y) { return {x, x, y, y}; }
}  // namespace

// The back key is starting row plus starting column, and the lower key is drawn first. R (2, 2)
// and S (1, 3) tie at 4, so the order of adding decides. B has 6 and s has 7, so B comes first
// whichever was added first.
TEST(SceneObjectList, SortCases) {
    struct Case {
        const char* what;
        std::vector<std::shared_ptr<Piece>> start;
        std::string want;
    };
    const Case cases[] = {
        {"back to front", {piece("P", 3, 3), piece("Q", 1, 1)}, "QP"},
        {"equal keys: the later one goes below", {piece("R", 2, 2), piece("S", 1, 3)}, "SR"},
        {"equal keys the other way round", {piece("S", 1, 3), piece("R", 2, 2)}, "RS"},
        {"big then small", {piece("B", 3, 3, 2), piece("s", 4, 3)}, "Bs"},
        {"small then big", {piece("s", 4, 3), piece("B", 3, 3, 2)}, "Bs"},
        {"a destroyed object at 0 goes behind all", {piece("A", 1, 1), piece("Z", 0, 0)}, "ZA"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SceneObjectList list;
        for (const auto& p : c.start) list.add(p);
        EXPECT_FALSE(list.sorted());
        list.sort();
        EXPECT_TRUE(list.sorted());
        EXPECT_EQ(order(list), c.want);
        // Sorting also numbers the members, counting from 1.
        for (int i = 0; i < list.count(); ++i) EXPECT_EQ(list.objects()[i]->sortIndex, i + 1);
    }
}

TEST(SceneObjectList, OrderOfAThingThatIsNotAMember) {
    SceneObjectList empty;
    EXPECT_EQ(empty.getOrderOfItem(at(4, 4)), 1);

    SceneObjectList list;
    // The back keys are 2 for Q, 6 for P and 9 for T.
    list.add(piece("Q", 1, 1));
    list.add(piece("P", 3, 3));
    list.add(piece("T", 5, 4));
    EXPECT_EQ(list.getOrderOfItem(at(4, 4)), 3);  // T's back key 9 is the first at least 8
    EXPECT_TRUE(list.sorted());                   // it sorted on the way
    EXPECT_EQ(list.getOrderOfItem(at(9, 9)), 4);  // behind nobody: after all members
    // Key 0 is already reached by Q's 2, so the answer is the first place.
    EXPECT_EQ(list.getOrderOfItem(at(0, 0)), 1);
}

TEST(SceneObjectList, AddRemoveAndIterate) {
    SceneObjectList list;
    EXPECT_TRUE(list.sorted());
    auto q = piece("Q", 1, 1), p = piece("P", 3, 3), stranger = piece("X", 2, 2);
    list.add(p);
    // Unlike add, this leaves the list in order and the indices renumbered, so P moves to 2.
    list.addSorted(q);
    EXPECT_TRUE(list.sorted());
    EXPECT_EQ(order(list), "QP");
    EXPECT_EQ(p->sortIndex, 2);

    // Removing something that is not a member changes neither the count nor the sorted state.
    list.remove(stranger.get());
    EXPECT_EQ(list.count(), 2);
    EXPECT_TRUE(list.sorted());
    list.add(q);  // a second occurrence: remove takes the first one only
    list.remove(q.get());
    EXPECT_EQ(order(list), "PQ");
    EXPECT_FALSE(list.sorted());

    // Rewinds the walk, which follows the list as it stands and does not sort it first.
    list.reset();
    std::string walked;
    while (list.hasNext()) walked += static_cast<const Piece&>(*list.next()).name;
    EXPECT_EQ(walked, "PQ");
    EXPECT_FALSE(list.hasNext());

    // Each piece is found under its first subcell, and a subcell with no piece gives null.
    auto map = list.placeObjectsInListOnMap();
    EXPECT_EQ(map.get(3, 3), p.get());
    EXPECT_EQ(map.get(1, 1), q.get());
    EXPECT_EQ(map.get(2, 2), nullptr);

    // Empties the list and destroys each member's group once. The test's own pointers keep the
    // pieces alive so the counters can be read.
    list.removeAllFromScene();
    EXPECT_EQ(list.count(), 0);
    EXPECT_FALSE(list.hasNext());
    EXPECT_EQ(p->destroyed, 1);
    EXPECT_EQ(q->destroyed, 1);
}
