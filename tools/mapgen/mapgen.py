#!/usr/bin/env python3
"""Authors the exploration islands: resources/M<id>.pms and resources/island_info.json.

Run by hand from the repository root (python3 tools/mapgen/mapgen.py); the build
never runs it, its output is committed. The output depends only on this file and
on the object sizes in resources/asset_info.json: the same input gives the same
bytes. Each island is a blob of ground with a grass heart in water, the boat on
its southern shore and obstacles of its archipelago placed by the rules below.

Rules every island keeps (the data check verifies the ones the game relies on):
- one water cell at least around the land, so the shore is drawn (but for the
  tutorial island, whose dig plan reaches the corner cell (1, 1));
- every object footprint lies on land, and no cell holds parts of two objects
  (a tap finds the first thing on a cell, and a cleared obstacle stays there);
- with every obstacle standing, the free land is one region connected by edge
  steps of subcells, and every obstacle touches it: the whole island can be used;
- realSize counts what the level makes usable: a dig tile on each land cell with
  nothing on any of its subcells, and each obstacle once.
"""
import json
import math
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
RES = os.path.join(ROOT, "resources")

WATER, GROUND, GRASS = 0, 1, 2
BOAT = 52
TOP, RIGHT, BOTTOM, LEFT = 0, 1, 2, 3


class Rng:
    """xorshift64*: fixed across Python versions, unlike the library's helpers."""

    def __init__(self, seed):
        self.s = (seed * 0x9E3779B97F4A7C15 + 0x1234567) & 0xFFFFFFFFFFFFFFFF or 1

    def next(self):
        s = self.s
        s ^= (s >> 12)
        s ^= (s << 25) & 0xFFFFFFFFFFFFFFFF
        s ^= (s >> 27)
        self.s = s
        return ((s * 0x2545F4914F6CDD1D) & 0xFFFFFFFFFFFFFFFF) >> 11

    def unit(self):
        return self.next() / float(1 << 53)

    def below(self, n):
        return self.next() % n

    def pick(self, items):
        return items[self.below(len(items))]


# Obstacles by archipelago, easiest first: each archipelago keeps some of the
# earlier kinds and brings harder ones (heavier equipment, creatures, runes,
# guarded passages). Ids are those of resources/asset_info.json.
POOLS = {
    0: [101, 102, 110, 111],
    1: [101, 102, 110, 111, 112, 126, 130],
    2: [102, 103, 104, 112, 113, 114, 120, 121, 130, 131, 141, 142],
    3: [103, 104, 113, 114, 115, 121, 122, 123, 131, 132, 135, 142, 166, 180, 167],
    4: [104, 115, 123, 124, 125, 132, 133, 135, 140, 200, 160, 165, 167, 522],
    5: [105, 124, 125, 127, 133, 134, 140, 144, 200, 202, 156, 158, 161, 164, 523, 530],
    6: [105, 115, 125, 127, 134, 143, 144, 201, 203, 157, 159, 162, 163, 524, 531],
    7: [125, 127, 134, 143, 145, 201, 203, 204, 157, 159, 163, 293, 525, 532],
    8: [127, 134, 143, 145, 201, 204, 156, 157, 159, 293, 162, 526, 531, 533],
}

# (archipelago, sides of its islands, share of the usable land given to obstacles)
ARCHIPELAGOS = [
    (1, [10, 11, 12], 0.10),
    (2, [12, 13, 14], 0.13),
    (3, [13, 14, 15, 15], 0.16),
    (4, [14, 15, 16, 17], 0.19),
    (5, [16, 17, 18], 0.22),
    (6, [17, 18, 19, 20], 0.25),
    (7, [19, 20, 21, 22], 0.28),
    (8, [21, 22, 23, 24], 0.31),
]
ARCHIPELAGO_MIN_LEVEL = {1: 1, 2: 3, 3: 6, 4: 9, 5: 12, 6: 15, 7: 18, 8: 21}

# The tutorial island is drawn by hand: the dig tutorial walks the player over the
# cells of its fixed plan, which must be free land, reaching the top-left corner.
TUTORIAL_PLAN = [(3, 3), (2, 3), (2, 4), (2, 2), (3, 2), (4, 2), (4, 1), (3, 1), (2, 1), (1, 1), (1, 2)]
TUTORIAL_TERRAIN = [
    "1111100000",
    "1221110000",
    "1222111000",
    "1122211100",
    "0112221100",
    "0011221110",
    "0011111110",
    "0001111100",
    "0000111000",
    "0000000000",
]


def load_sizes():
    with open(os.path.join(RES, "asset_info.json")) as f:
        records = json.load(f)
    return {r["id"]: int(round(math.sqrt(r["size"]))) for r in records}


def make_terrain(side, rng):
    """A blob of land in water, the heart grass."""
    c = (side + 1) / 2.0
    r = side / 2.0 - 1.2
    wobble = [rng.unit() * 0.6 + 0.7 for _ in range(8)]
    phase = rng.unit() * math.pi
    grid = {}
    for x in range(1, side + 1):
        for y in range(1, side + 1):
            dx, dy = x - c, y - c
            angle = math.atan2(dy, dx) + phase
            k = angle / (2 * math.pi) * 8
            i = int(math.floor(k)) % 8
            t = k - math.floor(k)
            radius = r * (wobble[i] * (1 - t) + wobble[(i + 1) % 8] * t)
            radius = min(radius, side / 2.0 - 1.0)
            d = math.hypot(dx, dy)
            on_edge = x == 1 or y == 1 or x == side or y == side
            grid[(x, y)] = GROUND if d <= radius and not on_edge else WATER
    # The grass heart: land three cells or more from the water, with a ragged rim.
    for (x, y), v in list(grid.items()):
        if v != GROUND:
            continue
        near = min(
            (abs(x - a) + abs(y - b) for (a, b), w in grid.items() if w == WATER),
            default=99,
        )
        if near >= 3 or (near == 2 and rng.unit() < 0.35):
            grid[(x, y)] = GRASS
    return grid


def land_region(grid, side):
    """Keep only the largest 4-connected land mass."""
    seen, best = set(), []
    for cell, v in grid.items():
        if v == WATER or cell in seen:
            continue
        comp, stack = [], [cell]
        seen.add(cell)
        while stack:
            x, y = stack.pop()
            comp.append((x, y))
            for n in ((x + 1, y), (x - 1, y), (x, y + 1), (x, y - 1)):
                if n in grid and grid[n] != WATER and n not in seen:
                    seen.add(n)
                    stack.append(n)
        if len(comp) > len(best):
            best = comp
    keep = set(best)
    for cell in grid:
        if cell not in keep:
            grid[cell] = WATER


def footprint(cx, cy, quadrant, size):
    x = 2 * cx - 1 + (1 if quadrant in (RIGHT, BOTTOM) else 0)
    y = 2 * cy - 1 + (1 if quadrant in (BOTTOM, LEFT) else 0)
    return [(i, j) for i in range(x, x + size) for j in range(y, y + size)]


def land_subcell(grid, sx, sy):
    cell = ((sx + 1) // 2, (sy + 1) // 2)
    return grid.get(cell, WATER) != WATER


def connected(grid, blocked, side, things):
    """Free land subcells form one region and every footprint in `things` touches it."""
    free = {
        (sx, sy)
        for sx in range(1, 2 * side + 1)
        for sy in range(1, 2 * side + 1)
        if land_subcell(grid, sx, sy) and (sx, sy) not in blocked
    }
    if not free:
        return False
    start = next(iter(sorted(free)))
    seen, stack = {start}, [start]
    while stack:
        x, y = stack.pop()
        for n in ((x + 1, y), (x - 1, y), (x, y + 1), (x, y - 1)):
            if n in free and n not in seen:
                seen.add(n)
                stack.append(n)
    if seen != free:
        return False
    for fp in things:
        cells = set(fp)
        if not any(
            n in seen
            for (x, y) in fp
            for n in ((x + 1, y), (x - 1, y), (x, y + 1), (x, y - 1))
            if n not in cells
        ):
            return False
    return True


def place_boat(grid, side):
    """On the southernmost shore cell (largest x + y next to water), in the middle."""
    shore = [
        (x, y)
        for (x, y), v in grid.items()
        if v != WATER
        and any(grid.get(n, WATER) == WATER for n in ((x + 1, y), (x, y + 1), (x - 1, y), (x, y - 1)))
    ]
    c = (side + 1) / 2.0
    return max(shore, key=lambda p: (p[0] + p[1], -abs(p[0] - p[1]), p[0]))


def tutorial_terrain():
    return {(x, y): int(TUTORIAL_TERRAIN[y - 1][x - 1]) for x in range(1, 11) for y in range(1, 11)}


def make_island(map_id, side, share, pool, sizes, rng):
    if map_id == 1:
        grid = tutorial_terrain()
    else:
        for _attempt in range(200):
            grid = make_terrain(side, rng)
            land_region(grid, side)
            land = [cell for cell, v in grid.items() if v != WATER]
            if len(land) >= side * side * 0.35:
                break
    keep_free = set(TUTORIAL_PLAN) if map_id == 1 else set()
    boat = place_boat(grid, side)
    objects = [((boat[1] - 1) * side + (boat[0] - 1), BOAT, TOP, 0)]
    blocked = set(footprint(boat[0], boat[1], TOP, sizes[BOAT]))
    used_cells = {boat}
    obstacle_fps = []
    land = sorted(cell for cell, v in grid.items() if v != WATER)
    target = max(2, int(round(len(land) * share)))
    tries = 0
    while len(obstacle_fps) < target and tries < 4000:
        tries += 1
        oid = rng.pick(pool)
        size = sizes[oid]
        cx, cy = rng.pick(land)
        quadrant = TOP if size != 1 else rng.below(4)
        fp = footprint(cx, cy, quadrant, size)
        if any(not land_subcell(grid, sx, sy) or (sx, sy) in blocked for sx, sy in fp):
            continue
        cells = {((sx + 1) // 2, (sy + 1) // 2) for sx, sy in fp}
        if cells & used_cells or cells & keep_free:
            continue
        # Keep the boat's landing free: no obstacle right beside it.
        if abs(cx - boat[0]) <= 1 and abs(cy - boat[1]) <= 1:
            continue
        trial = blocked | set(fp)
        if not connected(grid, trial, side, obstacle_fps + [fp]):
            continue
        blocked = trial
        used_cells |= cells
        obstacle_fps.append(fp)
        objects.append(((cy - 1) * side + (cx - 1), oid, quadrant, rng.below(2)))
    # What the level makes usable: a dig tile on every land cell with no object on
    # any of its subcells, and every obstacle.
    covered = {((sx + 1) // 2, (sy + 1) // 2) for sx, sy in blocked}
    dig_tiles = sum(1 for cell in land if cell not in covered)
    real_size = dig_tiles + len(obstacle_fps)
    terrain = [grid[(x, y)] for y in range(1, side + 1) for x in range(1, side + 1)]
    return terrain, objects, real_size


def write_map(map_id, side, terrain, objects):
    rows = [", ".join(str(v) for v in terrain[i * side:(i + 1) * side]) for i in range(side)]
    objs = ",\n    ".join("[%d, %d, %d, %d]" % o for o in objects)
    text = '{\n  "terrain": [\n    ' + ",\n    ".join(rows) + '\n  ],\n  "objects": [\n    ' + objs + "\n  ]\n}\n"
    with open(os.path.join(RES, "M%d.pms" % map_id), "w") as f:
        f.write(text)


def main():
    sizes = load_sizes()
    records = []
    # The tutorial island: small, gentle, a few bushes and mounds beside the dig tiles.
    plan = [(1, 0, 10, 0.06, 0)]
    map_id = 11
    for location, sides, share in ARCHIPELAGOS:
        for i, side in enumerate(sides):
            plan.append((map_id, location, side, share, i))
            map_id += 1
    for map_id, location, side, share, index in plan:
        rng = Rng(1000 + map_id)
        terrain, objects, real_size = make_island(map_id, side, share, POOLS[location], sizes, rng)
        write_map(map_id, side, terrain, objects)
        if location == 0:
            min_level, exp_bonus, coin_bonus = 1, 20, 50
        else:
            min_level = ARCHIPELAGO_MIN_LEVEL[location] + index
            exp_bonus = 10 * real_size // 4 + 25 * location
            coin_bonus = 5 * real_size + 50 * location
        records.append({
            "id": map_id,
            "cells_count": side * side,
            "realSize": real_size,
            "minLevel": min_level,
            "expBonus": exp_bonus,
            "coinBonus": coin_bonus,
            "location": location,
        })
        print("M%d.pms: side %d, realSize %d, %d objects" % (map_id, side, real_size, len(objects)), file=sys.stderr)
    lines = ",\n    ".join(json.dumps(r) for r in records)
    with open(os.path.join(RES, "island_info.json"), "w") as f:
        f.write('{\n  "map": [\n    ' + lines + "\n  ]\n}\n")


if __name__ == "__main__":
    main()
