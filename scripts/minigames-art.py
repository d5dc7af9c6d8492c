#!/usr/bin/env python3
"""Writes the mini-games' pictures manifest tools/assetgen/manifests/pictures_minigames.json
and the tracing game's figures resources/zzResources/Interface/MiniGames/Tracer/
VectorSquigglies/<n>.svg. Each figure's raster picture is drawn from the same points,
shifted the way the game centres a figure on the screen, so the picture and the path the
finger must follow always agree.

Run it from the repository's root after changing a figure or a picture:
    python3 scripts/minigames-art.py
"""
import json
import os

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
BASE = "zzResources/Interface/MiniGames/"
W, H = 480, 320

pictures = []


def pic(folder, name, size, layers):
    pictures.append({"name": name, "size": list(size), "view": list(size),
                     "folders": [BASE + folder], "layers": layers})


def rrect(x, y, w, h, r, fill, outline=None, lw=2, shade=None, alpha=None):
    layer = {"rect": [x, y, w, h], "r": r, "fill": fill, "lw": lw}
    if outline is not None:
        layer["outline"] = outline
    if shade:
        layer["shade"] = shade
    if alpha is not None:
        layer["alpha"] = alpha
    return layer


def line(points, stroke, lw, alpha=None):
    layer = {"line": [c for p in points for c in p], "stroke": stroke, "lw": lw}
    if alpha is not None:
        layer["alpha"] = alpha
    return layer


def text(s, x, y, size, fill="white", outline="ink", lw=None):
    layer = {"text": s, "at": [x, y], "size": size, "fill": fill, "outline": outline}
    if lw is not None:
        layer["lw"] = lw
    return layer


def panel(w, h, fill="#f4e3b5", border="woodDark", r=12):
    """The game's window panel: parchment in a wooden rim, a soft inner sheen."""
    return [rrect(1.5, 1.5, w - 3, h - 3, r, fill, border, 3),
            rrect(6, 6, w - 12, h - 12, r - 3, "white", "white", 1, "flat", 0.12)]


def round_button(size, fill, mark):
    s = size
    return [{"circle": [s / 2, s / 2, s / 2 - 3], "fill": fill, "shade": "ball", "lw": 2, "outline": "ink"}] + mark


def cross(s, colour="white", lw=4.0):
    a, b = s * 0.34, s * 0.66
    return [line([(a, a), (b, b)], colour, lw), line([(b, a), (a, b)], colour, lw)]


# ------------------------------------------------------------------ numbers


for d in range(10):
    pic("Numbers/", str(d), (60, 76), [
        text(str(d), 30, 38, 64, "gold", "#6b3d0c", 7),
        text(str(d), 29, 36, 64, "glowGold", False) | {"alpha": 0.35},
    ])

# ------------------------------------------------------------------ matcher

M = "Matcher/"
pic(M, "Background", (W, H), [
    {"rect": [0, 0, W, H], "fill": "#2c3a4f", "shade": "soft", "outline": False},
    {"group": [{"star": [0, 0, 5, 2, 4], "fill": "rune", "alpha": 0.25, "shade": "flat", "outline": False}],
     "repeat": 12, "dtx": 40, "tx": 20, "ty": 16},
    {"group": [{"star": [0, 0, 5, 2, 4], "fill": "rune", "alpha": 0.25, "shade": "flat", "outline": False}],
     "repeat": 12, "dtx": 40, "tx": 20, "ty": 304},
    rrect(2, 2, W - 4, H - 4, 14, None, "woodDark", 4) | {"fill": None},
    rrect(7, 7, W - 14, H - 14, 10, None, "#c98a12", 1.5) | {"fill": None},
])
pic(M, "DarkClose", (40, 39), round_button(40, "#3a2a22", cross(40)))
pic(M, "GameArea", (330, 236), [
    rrect(1.5, 1.5, 327, 233, 16, "stoneDark", "#2b2f33", 3),
    rrect(9, 9, 312, 218, 11, "#4a5157", "#2b2f33", 1.5, "flat"),
    rrect(9, 9, 312, 60, 11, "white", False, 0, "flat", 0.06),
])
pic(M, "Button", (116, 54), [
    rrect(1.5, 1.5, 113, 51, 12, "wood", "woodDark", 3),
    rrect(7, 7, 102, 40, 8, "#6b3f1d", "woodDark", 1.5, "flat"),
])
pic(M, "TimeBar", (200, 16), [rrect(1, 1, 198, 14, 7, "#2b2b2b", "ink", 2, "flat")])
pic(M, "TimeMeter", (194, 10), [rrect(0, 0, 194, 10, 5, "rune", False, 0)])
pic(M, "TimeOverlay", (200, 16), [
    rrect(0.5, 0.5, 199, 15, 7.5, None, "#c98a12", 1.5) | {"fill": None},
    rrect(4, 2.5, 192, 4, 2, "white", False, 0, "flat", 0.35),
])
pic(M, "Colon", (8, 20), [{"circle": [4, 6, 2.6], "fill": "gold", "outline": "#6b3d0c", "lw": 1},
                          {"circle": [4, 14, 2.6], "fill": "gold", "outline": "#6b3d0c", "lw": 1}])

# card backs: three stones of a different colour and rim
CARD = (52, 66)
CW, CH = CARD
CORNERS = [(10, 10), (CW - 10, 10), (10, CH - 10), (CW - 10, CH - 10)]
for i, (fill, rim, dots) in enumerate([("sand", "earthDark", "earth"), ("grayLight", "stoneDark", "stone"),
                                       ("#cfe6c4", "leafDark", "grassDark")], start=1):
    layers = [rrect(3, 3, CW - 6, CH - 6, 7, fill, rim, 2.5),
              rrect(6.5, 6.5, CW - 13, CH - 13, 4, "white", rim, 1, "flat", 0.25)]
    if i == 1:
        layers += [{"circle": [x, y, 2], "fill": dots, "shade": "flat", "outline": False} for x, y in CORNERS]
    elif i == 2:
        layers += [line([(x - 2.5, y + 2.5 * (1 if y < CH / 2 else -1)), (x + 2.5, y - 2.5 * (1 if y < CH / 2 else -1))],
                        dots, 1.5) for x, y in CORNERS]
    else:
        layers += [{"star": [x, y, 3.5, 1.4, 4], "fill": dots, "shade": "flat", "outline": False} for x, y in CORNERS]
    pic(M, "Card%d" % i, CARD, layers)

# 21 runes, strokes on a 10 x 10 grid
RUNES = [
    [[(3, 1), (3, 9)], [(3, 2), (7, 1)], [(3, 4.5), (7, 3.5)]],
    [[(3, 9), (3, 1), (7, 4), (7, 9)]],
    [[(3, 1), (3, 9)], [(3, 3), (6.5, 5), (3, 7)]],
    [[(3, 1), (3, 9)], [(3, 1), (7, 3)], [(3, 4), (7, 6)]],
    [[(3, 9), (3, 1), (7, 3), (3, 5), (7, 9)]],
    [[(7, 1), (3, 5), (7, 9)]],
    [[(2, 1), (8, 9)], [(8, 1), (2, 9)]],
    [[(3, 1), (3, 9)], [(3, 1), (7, 3), (3, 5)]],
    [[(3, 1), (3, 9)], [(7, 1), (7, 9)], [(3, 3), (7, 7)]],
    [[(5, 1), (5, 9)], [(3, 3.5), (7, 6.5)]],
    [[(5, 1), (5, 9)], [(5, 3), (7, 5), (5, 7), (3, 5), (5, 3)]],
    [[(4, 2), (2, 4.5), (4, 7)], [(6, 3), (8, 5.5), (6, 8)]],
    [[(5, 1), (5, 9)], [(5, 1), (7.5, 3)], [(5, 9), (2.5, 7)]],
    [[(7, 1), (3, 3), (3, 7), (7, 9)]],
    [[(5, 2), (5, 9)], [(5, 5), (2, 1.5)], [(5, 5), (8, 1.5)]],
    [[(7, 1), (3, 4), (7, 6), (3, 9)]],
    [[(5, 1), (5, 9)], [(5, 1), (2, 4)], [(5, 1), (8, 4)]],
    [[(3, 1), (3, 9)], [(3, 1), (7, 3), (3, 5), (7, 7), (3, 9)]],
    [[(2, 9), (2, 1), (5, 4), (8, 1), (8, 9)]],
    [[(2, 9), (2, 1), (8, 6)], [(8, 9), (8, 1), (2, 6)]],
    [[(2, 1), (2, 9), (8, 1), (8, 9), (2, 1)]],
]
RS = 40
for t, strokes in enumerate(RUNES):
    def pts(stroke):
        return [(4 + x * 3.2, 4 + y * 3.2) for x, y in stroke]
    normal = [line(pts(s), "#1e150f", 5.5) for s in strokes] + [line(pts(s), "#5a4030", 3) for s in strokes]
    glow = ([line(pts(s), "rune", 9, 0.45) for s in strokes] + [line(pts(s), "rune", 5.5) for s in strokes]
            + [line(pts(s), "white", 2.2) for s in strokes])
    pic(M + "Runes/Normal/", str(t), (RS, RS), normal)
    pic(M + "Runes/Glow/", str(t), (RS, RS), glow)

pic(M, "EmptyScore", (24, 24), [{"circle": [12, 12, 8], "fill": "#1e2226", "shade": "flat", "outline": "#8a6a3a",
                                 "lw": 2}])
pic(M, "Score", (24, 24), [{"circle": [12, 12, 8], "fill": "#1e2226", "shade": "flat", "outline": "#8a6a3a", "lw": 2},
                           {"star": [12, 12.5, 8, 3.5, 5], "fill": "gold", "outline": "goldDark", "lw": 1}])
pic(M, "FailedRound", (24, 24), [{"circle": [12, 12, 8], "fill": "#1e2226", "shade": "flat", "outline": "#8a6a3a",
                                  "lw": 2},
                                 line([(8, 8), (16, 16)], "red", 3), line([(16, 8), (8, 16)], "red", 3)])

pic(M, "PopupBackground", (330, 262), panel(330, 262))
pic(M, "PopupTextArea", (290, 104), [rrect(1, 1, 288, 102, 10, "#fff8e3", "sandDark", 2, "flat")])
pic(M, "PopupButton", (130, 46), [rrect(1.5, 1.5, 127, 43, 12, "grass", "grassDark", 3),
                                  rrect(8, 5, 114, 12, 6, "white", False, 0, "flat", 0.3)])


def fruit(cx, cy, r, colour):
    return [{"circle": [cx, cy, r], "fill": colour, "shade": "ball", "lw": 1.5},
            line([(cx, cy - r), (cx + r * 0.2, cy - r * 1.4)], "earthDark", 2),
            {"ellipse": [cx + r * 0.45, cy - r * 1.15, r * 0.35, r * 0.18], "fill": "leaf", "lw": 1}]


basket = [{"poly": [14, 54, 86, 54, 76, 90, 24, 90], "fill": "wood", "lw": 2, "outline": "woodDark"},
          line([(18, 64), (82, 64)], "woodDark", 1.5), line([(21, 76), (79, 76)], "woodDark", 1.5)]
pic(M, "reward1", (100, 100), fruit(50, 60, 24, "red"))
pic(M, "reward2", (100, 100), fruit(36, 44, 14, "red") + fruit(62, 42, 14, "orange") + fruit(50, 34, 12, "yellow")
    + basket)
pic(M, "reward3", (100, 100), [
    {"ellipse": [50, 82, 44, 12], "fill": "gold", "outline": "goldDark", "lw": 2},
    {"poly": [16, 78, 84, 78, 66, 90, 34, 90], "fill": "goldDark", "outline": "#6b3d0c", "lw": 1.5}]
    + fruit(30, 62, 13, "red") + fruit(70, 62, 13, "purple") + fruit(50, 56, 15, "orange")
    + fruit(40, 36, 11, "yellow") + fruit(60, 36, 11, "green")
    + [{"star": [86, 18, 8, 3, 4], "fill": "glowGold", "shade": "flat", "outline": "goldDark", "lw": 1},
       {"star": [14, 26, 6, 2.5, 4], "fill": "glowGold", "shade": "flat", "outline": "goldDark", "lw": 1}])

D = M + "Difficulty/"
pic(D, "Background", (420, 280), panel(420, 280) + [text("Choose your challenge", 210, 40, 20, "white", "woodDark", 4)])
for name, colour, edge in [("Easy", "grass", "grassDark"), ("Medium", "yellow", "goldDark"),
                           ("Hard", "orange", "#a3521a"), ("Expert", "red", "#8a2620")]:
    pic(D, name, (150, 70), [rrect(3, 3, 144, 64, 14, colour, edge, 3),
                             rrect(9, 6, 132, 16, 8, "white", False, 0, "flat", 0.3),
                             text(name, 75, 37, 26, "white", "ink", 4)])
pic(D, "Info", (40, 40), round_button(40, "blue", [text("i", 20, 21, 24, "white", "navy", 3)]))
RULES = ["Two of the runes are alike.", "Tap the two that match!", "",
         "Eight rounds, fifteen seconds.", "The more pairs you find,", "the more food the Gods give."]
pic(D, "Instructions", (420, 280), panel(420, 280, "#fff4d6") + [text("How to play", 210, 40, 24, "white", "woodDark", 4)]
    + [text(s, 210, 92 + 28 * i, 17, "#3a2a22", False) for i, s in enumerate(RULES) if s])

# ------------------------------------------------------------------ tracer

T = "Tracer/"
pic(T, "Close", (40, 39), round_button(40, "#5d6368", cross(40)))
# The alert is a red glow along the screen's edges: shown large while the finger
# keeps to its segment (the glow lies off the screen), it closes in as the finger strays.
alert = []
for i in range(10):
    ix, iy = 6 + i * 7, 6 + i * 5
    alert.append(rrect(ix, iy, W - 2 * ix, H - 2 * iy, 28, None, "red", 8,
                       alpha=round(0.5 * (1 - i / 10) ** 2, 3)) | {"fill": None})
pic(T, "Alert", (W, H), alert)
pic(T, "Exclamation", (30, 38), [{"poly": [15, 3, 28, 35, 2, 35], "fill": "yellow", "lw": 2, "outline": "ink"},
                                 text("!", 15, 24, 18, "ink", False)])
pic(T, "Start", (48, 48), [{"circle": [24, 24, 20], "fill": "rune", "shade": "glow", "alpha": 0.8},
                           {"circle": [24, 24, 11], "fill": "white", "lw": 2.5, "outline": "#1f7fb8"},
                           {"poly": [20, 17, 31, 24, 20, 31], "fill": "#1f7fb8", "shade": "flat", "outline": False}])
pic(T, "ProgressBar", (240, 18), [rrect(1, 1, 238, 16, 8, "#2b2b2b", "#c98a12", 2, "flat")])
pic(T, "ProgressMeter", (232, 10), [rrect(0, 0, 232, 10, 5, "rune", False, 0)])


def ornament(flip):
    def fx(x):
        return 70 - x if flip else x
    layers = [{"poly": [fx(4), 10, fx(44), 10, fx(60), 40, fx(48), 160, fx(60), 280, fx(44), 310, fx(4), 310],
               "fill": "stone", "lw": 2.5, "outline": "stoneDark"}]
    # The close button stands over the left panel's top: its studs begin below it.
    for y in ((40, 100, 160, 220, 280) if flip else (76, 127, 178, 229, 280)):
        layers.append({"circle": [fx(26), y, 9], "fill": "#4a5157", "shade": "flat", "lw": 2, "outline": "stoneDark"})
        layers.append({"star": [fx(26), y, 6, 2.5, 4], "fill": "rune", "alpha": 0.8, "shade": "flat",
                       "outline": False})
    return layers


pic(T, "Ornament", (70, 320), ornament(False))
info = ornament(True)
info.append(text("TRACE", 44, 130, 11, "runeGlow", "stoneDark", 2) | {"maxWidth": 40})
pic(T, "GameInfoOrnament", (70, 320), info)
pic(T, "Cracks", (W, H), [
    line([(82, 4), (96, 26), (90, 44), (104, 64)], "#2b2f33", 2.5, 0.6),
    line([(96, 26), (116, 32)], "#2b2f33", 1.8, 0.6),
    line([(398, 316), (384, 290), (392, 270), (378, 252)], "#2b2f33", 2.5, 0.6),
    line([(384, 290), (364, 296)], "#2b2f33", 1.8, 0.6),
    line([(400, 6), (388, 22), (396, 36)], "#2b2f33", 2, 0.5),
    line([(80, 314), (94, 300), (88, 284)], "#2b2f33", 2, 0.5),
])
pic(T, "Instructions", (340, 220), panel(340, 220, "#fff4d6") + [
    text("Break the spirits' seal", 170, 34, 20, "white", "woodDark", 4),
    text("Trace the glowing path", 170, 80, 17, "#3a2a22", False),
    text("from the arrow to its end", 170, 104, 17, "#3a2a22", False),
    text("in one stroke, before time runs out.", 170, 128, 15, "#3a2a22", False),
    text("Lift or stray and you start over.", 170, 158, 15, "#a3521a", False),
    text("Touch to begin", 170, 192, 16, "white", "grassDark", 3),
])

# The figures: a few to a dozen points each, in figure coordinates.
FIGURES = [
    [(0, 160), (100, 0), (200, 160)],                                    # 1 a peak
    [(0, 0), (260, 0), (0, 170), (260, 170)],                            # 2 a Z
    [(0, 0), (60, 170), (130, 40), (200, 170), (260, 0)],                # 3 a W
    [(0, 170), (60, 0), (130, 130), (200, 0), (260, 170)],               # 4 an M
    [(0, 170), (0, 0), (220, 170), (220, 0)],                            # 5 an N
    [(0, 0), (240, 0), (240, 180), (0, 180), (0, 60), (160, 60), (160, 120)],  # 6 a square spiral
    [(120, 0), (240, 180), (0, 180), (120, 0)],                          # 7 a triangle
    [(0, 180), (50, 0), (110, 180), (160, 70), (260, 70)],               # 8 a lightning
    [(0, 90), (120, 0), (240, 90), (120, 180), (0, 90)],                 # 9 a diamond
    [(0, 180), (0, 70), (110, 0), (220, 70), (220, 180), (0, 180)],      # 10 a house
    [(0, 90), (200, 90), (140, 20), (260, 90), (140, 160)],              # 11 an arrow
    [(0, 180), (0, 120), (70, 120), (70, 60), (140, 60), (140, 0), (220, 0)],  # 12 stairs
    [(0, 180), (0, 20), (70, 100), (130, 0), (190, 100), (260, 20), (260, 180)],  # 13 a crown
    [(0, 60), (70, 0), (140, 60), (210, 0), (280, 60), (210, 160), (140, 100), (70, 160), (0, 60)],  # 14 a chain
    [(130, 0), (160, 80), (250, 80), (180, 130), (210, 210), (130, 160), (50, 210), (80, 130),
     (10, 80), (100, 80), (130, 0)],                                      # 15 a star
    [(200, 0), (60, 0), (0, 60), (60, 110), (180, 110), (240, 170), (180, 220), (30, 220)],  # 16 an S
    [(0, 100), (60, 20), (120, 100), (180, 20), (240, 100), (300, 20)],   # 17 a wave
    [(40, 0), (40, 180), (140, 180), (140, 70), (220, 70)],               # 18 a hook
    [(0, 0), (80, 200), (160, 0), (240, 200), (280, 60)],                # 19 a zigzag
]

SVG_DIR = os.path.join(ROOT, "resources", BASE, T, "VectorSquigglies")
os.makedirs(SVG_DIR, exist_ok=True)
for n, points in enumerate(FIGURES, start=1):
    # the file holds the points as drawn on a 1000-unit sheet; the game moves them to 0
    listed = " ".join("%g,%g" % (x + 100, y + 50) for x, y in points)
    with open(os.path.join(SVG_DIR, "%d.svg" % n), "w") as f:
        f.write('<?xml version="1.0" encoding="UTF-8"?>\n'
                '<svg xmlns="http://www.w3.org/2000/svg" width="480" height="320" viewBox="0 0 480 320">\n'
                '  <polyline fill="none" stroke="#000000" stroke-width="5" points="%s"/>\n'
                '</svg>\n' % listed)
    xs = [p[0] for p in points]
    ys = [p[1] for p in points]
    w, h = max(xs) - min(xs), max(ys) - min(ys)
    ox, oy = (W - w) / 2 + 7 - min(xs), (H - h) / 2 + 6 - min(ys)
    screen = [(x + ox, y + oy) for x, y in points]
    closed = screen[0] == screen[-1]
    layers = [line(screen, "#23282c", 30), line(screen, "#5d6368", 24),
              line(screen, "rune", 12, 0.35), line(screen, "runeGlow", 4, 0.9)]
    for x, y in screen[1:-1]:
        layers.append({"circle": [x, y, 6], "fill": "#4a5157", "shade": "flat", "lw": 2, "outline": "rune"})
    if not closed:
        ex, ey = screen[-1]
        layers.append({"star": [ex, ey, 13, 5, 5], "fill": "gold", "lw": 1.5, "outline": "goldDark"})
    sx, sy = screen[0]
    layers.append({"circle": [sx, sy, 11], "fill": "rune", "lw": 2.5, "outline": "white"})
    pic(T + "RasterSquigglies/", str(n), (W, H), layers)

# ------------------------------------------------------------------ totem

O = "Totem/"
pic(O, "Background", (320, 480), [
    {"rect": [0, 0, 320, 480], "fill": "#3d6b4a", "shade": "soft", "outline": False},
    {"ellipse": [160, 470, 190, 70], "fill": "grassDark", "outline": False},
    {"group": [{"poly": [0, 0, 14, -60, 28, 0], "fill": "leafDark", "lw": 1.5}], "repeat": 12, "dtx": 28,
     "tx": -6, "ty": 440},
    rrect(2, 2, 316, 476, 14, None, "woodDark", 4) | {"fill": None},
])
god = [
    rrect(20, 20, 100, 190, 10, "wood", "woodDark", 3),
    {"poly": [6, 34, 134, 34, 120, 10, 20, 10], "fill": "orange", "lw": 2, "outline": "woodDark"},
    {"ellipse": [48, 70, 14, 10], "fill": "white", "lw": 2, "outline": "ink"},
    {"ellipse": [92, 70, 14, 10], "fill": "white", "lw": 2, "outline": "ink"},
    {"circle": [48, 71, 5], "fill": "ink", "shade": "flat", "outline": False},
    {"circle": [92, 71, 5], "fill": "ink", "shade": "flat", "outline": False},
    {"poly": [70, 80, 60, 110, 80, 110], "fill": "woodDark", "lw": 1.5, "outline": "ink"},
    rrect(40, 124, 60, 22, 8, "#5a2a14", "ink", 2),
    line([(46, 135), (94, 135)], "white", 3),
    line([(34, 164), (106, 164)], "woodDark", 3), line([(34, 184), (106, 184)], "woodDark", 3),
    {"circle": [70, 174, 7], "fill": "rune", "shade": "glow"},
]
pic(O, "God", (140, 220), god)
pic(O, "ProgressBar", (30, 300), [rrect(1, 1, 28, 298, 12, None, "ink", 2) | {"fill": None},
                                  rrect(5, 6, 6, 288, 3, "white", False, 0, "flat", 0.3)])
pic(O, "ProgressMeter", (22, 292), [rrect(0, 0, 22, 292, 10, "orange", False, 0)])
pic(O, "ProgressBarFrame", (40, 310), [rrect(2, 2, 36, 306, 16, "wood", "woodDark", 3),
                                       rrect(5, 5, 30, 300, 13, "#1e2226", "gold", 1.5, "flat")])
pic(O, "TargetMark", (44, 16), [{"poly": [2, 2, 42, 8, 2, 14], "fill": "red", "lw": 1.5, "outline": "#8a2620"}])
pic(O, "Pause", (56, 56), round_button(56, "blue", [rrect(19, 17, 6, 22, 2, "white", False, 0, "flat"),
                                                    rrect(31, 17, 6, 22, 2, "white", False, 0, "flat")]))
pic(O, "Play", (56, 56), round_button(56, "green", [{"poly": [22, 16, 40, 28, 22, 40], "fill": "white",
                                                     "shade": "flat", "outline": False}]))
pic(O, "Close", (40, 39), round_button(40, "woodDark", cross(40)))

manifest = {"family": "pictures", "variants": [2], "pictures": pictures}
with open(os.path.join(ROOT, "tools/assetgen/manifests/pictures_minigames.json"), "w") as f:
    json.dump(manifest, f, indent=1)
    f.write("\n")
print("%d pictures, %d figures" % (len(pictures), len(FIGURES)))
