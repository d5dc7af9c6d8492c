#!/usr/bin/env python3
"""Writes the avatar's data: the picture manifest tools/assetgen/manifests/avatar.json
(body parts, garments and their preview icons, tools, particles), the animation
indexes and files (resources/AManimations.inf, AFanimations.inf, AM*.json, AF*.json)
and the garment offsets (resources/WM_data.json, WF_data.json).

Every picture and every track comes from one skeleton per gender, so the parts, the
garments on them and the tool in the hand always join. Run it from the repository's
root after changing the skeleton, a garment or a motion:  python3 scripts/avatar-data.py
"""
import json
import math
import os

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
LW = 1.0  # outline width in content pixels

# ---------------------------------------------------------------- geometry helpers


def rot(p, deg):
    a = math.radians(deg)
    c, s = math.cos(a), math.sin(a)
    return (p[0] * c - p[1] * s, p[0] * s + p[1] * c)


def add(a, b):
    return (a[0] + b[0], a[1] + b[1])


def r2(v):
    return round(v, 2)


def mirror_layers(layers):
    """The same drawing seen from the other side: x negated."""
    return [{"group": layers, "sx": -1}]


# ---------------------------------------------------------------- skeletons

SKIN = "skin"
LEG_LEN = 22.0
ARM_LEN = 14.5

SKELETON = {
    "male": {
        "hip": (0.0, -21.0),
        "neck": (1.0, -19.0),
        "shoulderF": (6.5, -16.5), "shoulderB": (-6.5, -16.5),
        "hipF": (3.5, -1.0), "hipB": (-3.5, -1.0),
        "torso": [(-7.5, -20.5), (8.5, -20.5), (10.0, -15.0), (8.5, -7.0), (8.5, 2.5), (0.0, 4.0),
                  (-8.5, 2.5), (-8.5, -7.0), (-10.0, -15.0)],
        "hair": "brown",
    },
    "female": {
        "hip": (0.0, -21.0),
        "neck": (1.0, -19.0),
        "shoulderF": (5.8, -16.5), "shoulderB": (-5.8, -16.5),
        "hipF": (3.5, -1.0), "hipB": (-3.5, -1.0),
        "torso": [(-6.5, -20.5), (7.5, -20.5), (9.0, -15.0), (6.8, -7.5), (9.0, 2.5), (0.0, 4.0),
                  (-9.0, 2.5), (-6.8, -7.5), (-9.0, -15.0)],
        "hair": "#c0602a",
    },
}

TORSO_BOX = (-12.0, -23.0, 12.0, 6.5)
HEAD_BOX = (-13.0, -25.0, 14.0, 6.0)
ARM_BOX = (-5.0, -5.0, 5.0, 19.5)
LEG_BOX = (-5.5, -5.5, 9.0, 24.5)
SHADOW_BOX = (-14.0, -5.0, 14.0, 5.0)
CHEST_BOX = (-3.5, -16.5, 9.5, -6.5)
HEADWEAR_BOX = (-17.5, -30.0, 19.0, -6.0)
FACE_BOX = (-3.0, -17.0, 15.5, 2.0)


def mirror_box(b):
    return (-b[2], b[1], -b[0], b[3])


def picture(name, folder, box, layers, scale, variants=None):
    x0, y0, x1, y1 = box
    w, h = x1 - x0, y1 - y0
    p = {"name": name, "folder": folder, "size": [int(round(w * scale)), int(round(h * scale))],
         "view": [r2(w), r2(h)], "layers": [{"group": layers, "tx": r2(-x0), "ty": r2(-y0)}]}
    p["variants"] = variants if variants is not None else []
    return p


# ---------------------------------------------------------------- body parts

def torso_layers(g, facing):
    pts = SKELETON[g]["torso"]
    flat = [r2(v) for p in pts for v in p]
    layers = [{"poly": flat, "smooth": True, "fill": SKIN, "lw": LW}]
    if g == "female" and facing == "down":
        layers.append({"line": [-2, -10, 1, -9, 4, -10], "stroke": "skinDark", "lw": 0.6})
    return layers


def head_layers(g, facing):
    hair = SKELETON[g]["hair"]
    neck = {"rect": [-2.5, -5.0, 6.0, 9.0], "r": 1.5, "fill": SKIN, "lw": LW}
    face = {"ellipse": [1.5, -11.0, 10.0, 10.5], "fill": SKIN, "lw": LW}
    ear = {"ellipse": [-3.0, -10.0, 2.2, 3.0], "fill": SKIN, "lw": 0.8}
    if facing == "down":
        if g == "male":
            hair_l = [{"poly": [-8.5, -8, -9.5, -16, -4, -21.5, 4, -22, 10.5, -17, 11.5, -13, 6, -16.5, 0, -15, -3, -12, -4.5, -7],
                       "smooth": True, "fill": hair, "lw": LW}]
            return [neck, face, *hair_l, ear]
        back_hair = {"poly": [-9, -14, -10.5, -4, -9, 3, -3, 3, -4, -6, -2, -12], "smooth": True, "fill": hair, "lw": LW}
        hair_l = {"poly": [-9.5, -8, -10, -16, -4, -22, 4, -22.5, 11, -17, 12, -12, 7, -17, 1, -16, -3, -13, -5, -6],
                  "smooth": True, "fill": hair, "lw": LW}
        return [back_hair, neck, face, hair_l, ear]
    # from behind: the hair covers the head; the ears and the nape show
    if g == "male":
        return [neck, face, {"poly": [-8.7, -6, -9.6, -16, -3, -22, 5, -22, 11, -16, 11.5, -8, 7, -3.5, -2, -3.5],
                             "smooth": True, "fill": hair, "lw": LW},
                {"ellipse": [11.0, -10.0, 1.8, 2.8], "fill": SKIN, "lw": 0.8},
                {"ellipse": [-8.0, -10.0, 1.8, 2.8], "fill": SKIN, "lw": 0.8}]
    return [neck, face, {"poly": [-9.5, -4, -10, -16, -3, -22.5, 5, -22.5, 12, -16, 12, -4, 8, 1, -5, 1],
                         "smooth": True, "fill": hair, "lw": LW},
            {"ellipse": [1.5, -3.0, 2.5, 3.0], "fill": "red", "lw": 0.7}]


def arm_layers():
    return [{"rect": [-3.0, -3.0, 6.0, 17.5], "r": 3.0, "fill": SKIN, "lw": LW},
            {"circle": [0.0, ARM_LEN, 3.3], "fill": SKIN, "lw": LW}]


def leg_layers():
    return [{"ellipse": [2.5, 20.3, 4.6, 2.3], "fill": SKIN, "lw": LW},
            {"rect": [-3.5, -3.5, 7.0, 24.0], "r": 3.5, "fill": SKIN, "lw": LW}]


def chest_layers(facing):
    if facing == "down":
        return [{"ellipse": [3.0, -11.5, 5.0, 3.2], "fill": SKIN, "lw": 0.8},
                {"line": [0.5, -9.5, 3, -8.7, 5.5, -9.5], "stroke": "skinDark", "lw": 0.6}]
    return [{"ellipse": [3.0, -11.5, 5.0, 3.2], "fill": SKIN, "shade": "flat", "outline": False}]


def shadow_layers():
    return [{"ellipse": [0, 0, 12.5, 3.8], "fill": "#00000040", "shade": "flat", "outline": False}]


def body_pictures(g):
    out = []
    G = "Male" if g == "male" else "Female"
    for facing, folder in (("down", "FacingScreen"), ("up", "FacingAway")):
        f = "zzResources/BodyParts/%s/%s/2x/" % (G, folder)
        flip = facing == "up"
        parts = {
            "torso": (TORSO_BOX, torso_layers(g, facing)),
            "head": (HEAD_BOX, head_layers(g, facing)),
            "frontArm": (ARM_BOX, arm_layers()),
            "backArm": (ARM_BOX, arm_layers()),
            "frontLeg": (LEG_BOX, leg_layers()),
            "backLeg": (LEG_BOX, leg_layers()),
            "shadow": (SHADOW_BOX, shadow_layers()),
        }
        if g == "female":
            parts["chest"] = (CHEST_BOX, chest_layers(facing))
        for name, (box, layers) in parts.items():
            if name == "backArm":
                layers = [{"group": layers, "alpha": 1.0}, {"rect": [-3, -3, 6, 17.5], "r": 3, "fill": "#00000018",
                                                           "shade": "flat", "outline": False}]
            if name == "backLeg":
                layers = layers + [{"rect": [-3.5, -3.5, 7, 24], "r": 3.5, "fill": "#00000014", "shade": "flat",
                                    "outline": False}]
            if flip and name != "shadow" and name != "head":
                out.append(picture(name, f, mirror_box(box), mirror_layers(layers), 2))
            elif flip and name == "head":
                out.append(picture(name, f, mirror_box(box), mirror_layers(layers), 2))
            else:
                out.append(picture(name, f, box, layers, 2))
    return out


# ---------------------------------------------------------------- garments
# Each component is drawn in its part's own frame (the joint at 0, 0); its offset is
# the top-left corner of its box in that frame.

SLEEVE_BOX = (-5.0, -5.0, 5.0, 15.0)
PANTS_LEG_BOX = (-5.5, -5.5, 5.5, 20.5)
SHOE_BOX = (-5.5, 10.0, 9.5, 24.5)
SHIRT_BOX = (-11.5, -22.5, 11.5, 3.0)
PANTS_TOP_BOX = (-11.5, -7.0, 11.5, 13.0)
CHEST_GARMENT_BOX = (-3.5, -16.5, 9.5, -6.5)


def sleeve(color, length, trim=None, pattern=None):
    h = length + 4.0
    layers = [{"rect": [-3.9, -3.9, 7.8, h], "r": 3.9, "fill": color, "lw": LW}]
    if pattern == "stripes":
        for y in (-0.5, 3.5, 7.5):
            if y + 1.5 < length:
                layers.append({"rect": [-3.3, y, 6.6, 1.5], "fill": "white", "shade": "flat", "outline": False})
    if pattern == "dots":
        for (x, y) in ((-1.2, 0.5), (1.5, 4.0)):
            layers.append({"circle": [x, y, 0.9], "fill": "red", "shade": "flat", "outline": False})
    if pattern == "flowers":
        layers.append({"circle": [0.5, 1.5, 1.3], "fill": "orange", "shade": "flat", "outline": False})
    if trim:
        layers.append({"rect": [-3.9, length - 1.6, 7.8, 1.9], "r": 0.8, "fill": trim, "lw": 0.6})
    return layers


def shirt_body(g, color, facing, collar="white", pattern=None, extra=None):
    pts = SKELETON[g]["torso"]
    # the shirt follows the torso down to just above the hips
    shape = []
    for (x, y) in pts:
        y2 = min(y, -1.0)
        shape.append((x * 1.06, y2 - 0.6 if y < -10 else y2))
    flat = [r2(v) for p in shape for v in p]
    layers = [{"poly": flat, "smooth": True, "fill": color, "lw": LW}]
    if pattern == "stripes":
        for y in (-15.5, -11.0, -6.5):
            layers.append({"rect": [-7.5, y, 15.5, 2.0], "fill": "white", "shade": "flat", "outline": False})
    if pattern == "dots":
        for (x, y) in ((-4, -15), (2, -13), (5, -6), (-2, -8), (-5, -4), (3, -17)):
            layers.append({"circle": [x, y, 1.1], "fill": "red", "shade": "flat", "outline": False})
    if pattern == "flowers":
        for (x, y) in ((-4, -14), (4, -10), (-2, -5), (5, -17)):
            layers.append({"circle": [x, y, 1.8], "fill": "orange", "shade": "flat", "outline": False})
            layers.append({"circle": [x, y, 0.7], "fill": "yellow", "shade": "flat", "outline": False})
    if facing == "down":
        layers.append({"poly": [-2.5, -20.3, 1, -16.5, 4.5, -20.3], "fill": collar, "lw": 0.7})
        if extra == "buttons":
            for y in (-14, -10, -6):
                layers.append({"circle": [1.2, y, 0.7], "fill": "white", "lw": 0.4})
    else:
        layers.append({"line": [-3, -20, 1, -19, 5, -20], "stroke": collar, "lw": 1.0})
    return layers


def chest_cover(color, pattern=None):
    layers = [{"ellipse": [3.0, -11.5, 5.5, 3.7], "fill": color, "lw": 0.8},
              {"line": [0.3, -9.2, 3, -8.3, 5.7, -9.2], "stroke": "ink", "lw": 0.5, "alpha": 0.5}]
    if pattern == "dots":
        layers.append({"circle": [2, -12, 1.0], "fill": "red", "shade": "flat", "outline": False})
    if pattern == "stripes":
        layers.append({"rect": [-1.5, -12.6, 9, 1.6], "fill": "white", "shade": "flat", "outline": False})
    return layers


def pants_leg(color, length, stripe=None, cuff=None):
    layers = [{"rect": [-4.3, -4.3, 8.6, length + 4.3], "r": 3.0, "fill": color, "lw": LW}]
    if stripe:
        layers.append({"rect": [-0.6, -3.5, 1.2, length + 3.0], "fill": stripe, "shade": "flat", "outline": False})
    if cuff:
        layers.append({"rect": [-4.3, length - 1.8, 8.6, 1.8], "r": 0.8, "fill": cuff, "lw": 0.6})
    return layers


def pants_top(g, color, skirt=False, belt="brown"):
    if skirt:
        layers = [{"poly": [-8.6, -5.5, 8.6, -5.5, 10, 9.5, 0, 11, -10, 9.5], "smooth": False, "fill": color, "lw": LW},
                  {"line": [-3, 0, -4, 9], "stroke": "ink", "lw": 0.5, "alpha": 0.5},
                  {"line": [3, 0, 4, 9], "stroke": "ink", "lw": 0.5, "alpha": 0.5}]
    else:
        layers = [{"poly": [-8.8, -5.5, 8.8, -5.5, 9.2, 2.5, 0, 4.6, -9.2, 2.5], "smooth": False, "fill": color, "lw": LW}]
    if belt:
        layers.append({"rect": [-8.8, -5.5, 17.6, 2.0], "fill": belt, "lw": 0.6})
    return layers


def shoe(color, kind):
    if kind == "sandal":
        return [{"ellipse": [2.5, 21.8, 5.2, 1.5], "fill": color, "lw": 0.8},
                {"rect": [-2.0, 18.5, 7.5, 1.4], "fill": color, "lw": 0.5},
                {"rect": [-3.4, 16.5, 1.4, 4.0], "fill": color, "lw": 0.5}]
    top = 12.0 if kind == "boot" else 16.5
    layers = [{"rect": [-4.0, top, 8.0, 21.0 - top], "r": 2.0, "fill": color, "lw": LW},
              {"ellipse": [2.8, 20.6, 5.4, 2.7], "fill": color, "lw": LW}]
    if kind == "sneaker":
        layers.append({"rect": [-3.5, 21.6, 11.5, 1.3], "r": 0.6, "fill": "white", "lw": 0.5})
        layers.append({"line": [0, 18.5, 3, 18.5], "stroke": "red", "lw": 0.8})
    if kind == "boot":
        layers.append({"rect": [-4.0, top, 8.0, 1.8], "fill": "brownLight", "lw": 0.5})
    return layers


def headwear(kind, color, trim):
    if kind == "cap":
        return [{"poly": [3, -17.5, 15.5, -16.5, 15.5, -15, 3, -15], "smooth": True, "fill": trim, "lw": 0.8},
                {"poly": [-8.8, -14.5, -8, -20, -2, -23.2, 5, -23.2, 10.5, -19.5, 11.8, -14.5], "smooth": False,
                 "fill": color, "lw": LW},
                {"circle": [1.5, -23.3, 1.1], "fill": trim, "lw": 0.5}]
    if kind == "straw":
        return [{"ellipse": [1.5, -17.0, 14.5, 3.6], "fill": "sand", "lw": LW},
                {"rect": [-6.5, -27.0, 15.0, 10.5], "r": 4.0, "fill": "sand", "lw": LW},
                {"rect": [-6.5, -20.5, 15.0, 2.5], "fill": trim, "lw": 0.6},
                {"line": [-12, -16.5, 14, -16.5], "stroke": "sandDark", "lw": 0.6}]
    if kind == "bandana":
        return [{"poly": [-9.8, -13.5, -9, -19.5, -3, -23.2, 5, -23.5, 10.5, -20, 12, -14.5, 1, -16.5],
                 "smooth": True, "fill": color, "lw": LW},
                {"poly": [-9.5, -15, -14.5, -11, -13.5, -9, -9, -12.5], "fill": color, "lw": 0.8},
                {"circle": [-3, -19.5, 0.8], "fill": trim, "shade": "flat", "outline": False},
                {"circle": [4, -21, 0.8], "fill": trim, "shade": "flat", "outline": False}]
    if kind == "tricorn":
        return [{"poly": [-12.5, -15, -8, -26, 1.5, -22.5, 11, -26, 15, -15, 1.5, -18.5], "fill": color, "lw": LW},
                {"line": [-12, -15.5, 1.5, -19, 14.5, -15.5], "stroke": trim, "lw": 1.0},
                {"circle": [1.5, -22.0, 1.6], "fill": "white", "lw": 0.5}]
    if kind == "flower":
        return [{"circle": [-5 + dx, -19 + dy, 2.0], "fill": color, "lw": 0.6}
                for dx, dy in ((0, -2), (2, 0), (0, 2), (-2, 0))] + [{"circle": [-5, -19, 1.5], "fill": trim, "lw": 0.5}]
    if kind == "sunhat":
        return [{"ellipse": [1.5, -17.5, 15.0, 3.8], "fill": color, "lw": LW},
                {"ellipse": [1.5, -21.5, 8.5, 6.0], "fill": color, "lw": LW},
                {"rect": [-7.0, -20.5, 17.0, 2.3], "fill": trim, "lw": 0.6},
                {"circle": [9.0, -19.5, 1.6], "fill": "white", "lw": 0.5}]
    if kind == "headband":
        return [{"poly": [-9.6, -14, -8.2, -19, 2, -20.5, 11.2, -17, 11.5, -14.5, 2, -18, -8, -11.5],
                 "smooth": True, "fill": color, "lw": 0.8},
                {"circle": [-7.5, -16.0, 1.6], "fill": trim, "lw": 0.5}]
    raise ValueError(kind)


def eyes(kind, female):
    L, R = (4.5, -12.0), (9.0, -12.0)
    out = []
    for (x, y) in (L, R):
        if kind == "dots":
            out.append({"ellipse": [x, y, 1.0, 1.5], "fill": "ink", "shade": "flat", "outline": False})
        elif kind == "happy":
            out.append({"arc": [x, y + 0.8, 1.5, 200, 340], "stroke": "ink", "lw": 0.9})
        elif kind == "big":
            out.append({"ellipse": [x, y, 1.8, 2.2], "fill": "white", "lw": 0.6})
            out.append({"circle": [x + 0.5, y + 0.3, 1.0], "fill": "navy", "shade": "flat", "outline": False})
        elif kind == "sleepy":
            out.append({"ellipse": [x, y + 0.4, 1.5, 1.0], "fill": "ink", "shade": "flat", "outline": False})
            out.append({"line": [x - 1.8, y - 0.4, x + 1.8, y - 0.4], "stroke": "ink", "lw": 0.7})
        elif kind == "green":
            out.append({"ellipse": [x, y, 1.6, 2.0], "fill": "white", "lw": 0.6})
            out.append({"circle": [x + 0.5, y + 0.3, 1.0], "fill": "green", "shade": "flat", "outline": False})
        if female:
            out.append({"line": [x - 1.4, y - 2.0, x - 2.2, y - 3.0], "stroke": "ink", "lw": 0.5})
            out.append({"line": [x + 0.6, y - 2.3, x + 0.8, y - 3.3], "stroke": "ink", "lw": 0.5})
    return out


def nose(kind):
    if kind == "small":
        return [{"ellipse": [10.8, -8.8, 1.5, 1.4], "fill": "skinDark", "lw": 0.5}]
    if kind == "big":
        return [{"ellipse": [11.0, -8.8, 2.6, 2.2], "fill": SKIN, "lw": 0.7}]
    if kind == "pointed":
        return [{"poly": [10, -11, 13, -7.5, 10, -7.5], "fill": SKIN, "lw": 0.6}]
    if kind == "red":
        return [{"circle": [11.0, -8.8, 1.9], "fill": "red", "lw": 0.5}]
    if kind == "button":
        return [{"circle": [10.8, -8.8, 1.2], "fill": "pink", "lw": 0.5}]
    raise ValueError(kind)


def mouth(kind, color="ink"):
    if kind == "smile":
        return [{"arc": [7.0, -6.8, 2.2, 20, 160], "stroke": color, "lw": 0.8}]
    if kind == "grin":
        return [{"poly": [4.5, -5.8, 9.5, -5.8, 7, -3.6], "fill": "white", "lw": 0.6}]
    if kind == "o":
        return [{"ellipse": [7.0, -5.0, 1.3, 1.5], "fill": "red", "lw": 0.5}]
    if kind == "smirk":
        return [{"line": [5, -5, 8, -5, 9.5, -6.2], "stroke": color, "lw": 0.8}]
    if kind == "lips":
        return [{"ellipse": [7.0, -5.0, 2.2, 1.0], "fill": color, "lw": 0.5}]
    raise ValueError(kind)


def mustache(kind):
    if kind == "none":
        return []
    if kind == "thick":
        return [{"poly": [4, -6.5, 7, -8, 11, -7, 10.5, -5.5, 7, -6.3, 4.5, -5], "smooth": True, "fill": "brown", "lw": 0.6}]
    if kind == "handlebar":
        return [{"line": [3, -8, 4.5, -6.5, 7.5, -7.3, 10.5, -6.5, 12, -8], "smooth": True, "stroke": "black", "lw": 1.4}]
    if kind == "thin":
        return [{"line": [5, -6.8, 7.5, -7.2, 10, -6.8], "stroke": "ink", "lw": 0.7}]
    raise ValueError(kind)


def beard(kind):
    if kind == "none":
        return []
    if kind == "stubble":
        return [{"poly": [1, -8, 3, -2.5, 8, -1, 11.5, -4, 11.8, -7, 9, -4.5, 5, -4, 2.5, -6], "smooth": True,
                 "fill": "#7a5a4088", "shade": "flat", "outline": False}]
    if kind == "full":
        return [{"poly": [0.5, -9, 1.5, -3, 5, 0.5, 9.5, 0.5, 12, -3.5, 12, -7.5, 9.5, -4.5, 5, -4, 2.5, -7], "smooth": True,
                 "fill": "brown", "lw": 0.7}]
    if kind == "goatee":
        return [{"poly": [5.5, -4.2, 9, -4.2, 8.5, -0.8, 6.5, -0.5], "smooth": True, "fill": "brown", "lw": 0.6}]
    raise ValueError(kind)


def face_decor(kind):
    if kind == "none":
        return []
    if kind == "blush":
        return [{"ellipse": [3.0, -7.5, 1.8, 1.1], "fill": "#f5708088", "shade": "flat", "outline": False},
                {"ellipse": [11.0, -7.8, 1.4, 1.0], "fill": "#f5708088", "shade": "flat", "outline": False}]
    if kind == "freckles":
        return [{"circle": [x, y, 0.45], "fill": "skinDark", "shade": "flat", "outline": False}
                for (x, y) in ((2.5, -8), (3.8, -7.2), (5, -8.3), (9.5, -8.3), (10.8, -7.5), (12, -8.4))]
    if kind == "glasses":
        return [{"circle": [4.5, -12, 2.4], "fill": "#ffffff30", "outline": "navy", "lw": 0.7, "shade": "flat"},
                {"circle": [9.4, -12, 2.1], "fill": "#ffffff30", "outline": "navy", "lw": 0.7, "shade": "flat"},
                {"line": [6.9, -12.3, 7.3, -12.3], "stroke": "navy", "lw": 0.7},
                {"line": [2.1, -12.3, -1.5, -11.5], "stroke": "navy", "lw": 0.7}]
    raise ValueError(kind)


# The wardrobe: per gender, per category, the items in order (item 1 first).
WARDROBE = {
    "male": {
        "Shirts": [dict(color="red", sleeve=6.0, collar="white"),
                   dict(color="navy", sleeve=12.5, collar="white", pattern="stripes", trim="white"),
                   dict(color="green", sleeve=6.0, collar="grassDark", extra="buttons"),
                   dict(color="cream", sleeve=6.0, collar="orange", pattern="flowers"),
                   dict(color="purple", sleeve=12.5, collar="gold", trim="gold", extra="buttons")],
        "Pants": [dict(color="brown", length=17.0), dict(color="blue", length=17.0, cuff="navy"),
                  dict(color="sandDark", length=8.0), dict(color="red", length=8.5, stripe="white"),
                  dict(color="black", length=17.0, stripe="gray")],
        "Shoes": [dict(color="brown", kind="boot"), dict(color="wood", kind="sandal"),
                  dict(color="white", kind="sneaker"), dict(color="black", kind="shoe")],
        "Headwear": [dict(kind="cap", color="red", trim="white"), dict(kind="straw", color="sand", trim="red"),
                     dict(kind="bandana", color="blue", trim="white"), dict(kind="tricorn", color="black", trim="gold")],
        "Eyes": ["dots", "happy", "big", "sleepy"],
        "Noses": ["small", "big", "pointed", "red"],
        "Mouths": ["smile", "grin", "o", "smirk"],
        "Mustaches": ["none", "thick", "handlebar", "thin"],
        "Beards": ["none", "stubble", "full", "goatee"],
    },
    "female": {
        "Shirts": [dict(color="pink", sleeve=6.0, collar="white"),
                   dict(color="teal", sleeve=6.0, collar="white"),
                   dict(color="yellow", sleeve=12.5, collar="orange", pattern="stripes", trim="orange"),
                   dict(color="white", sleeve=6.0, collar="red", pattern="dots"),
                   dict(color="purple", sleeve=12.5, collar="pink", trim="pink")],
        "Pants": [dict(color="blue", length=17.0, cuff="navy"), dict(color="purple", length=3.0, skirt=True),
                  dict(color="green", length=12.0), dict(color="waterDeep", length=6.5)],
        "Shoes": [dict(color="wood", kind="sandal"), dict(color="red", kind="shoe"),
                  dict(color="brown", kind="boot"), dict(color="white", kind="sneaker")],
        "Headwear": [dict(kind="flower", color="pink", trim="yellow"), dict(kind="sunhat", color="cream", trim="pink"),
                     dict(kind="headband", color="red", trim="white"), dict(kind="bandana", color="teal", trim="white")],
        "Eyes": ["dots", "big", "happy", "green"],
        "Nose": ["small", "button", "pointed", "big"],
        "Mouth": [("lips", "red"), ("lips", "pink"), ("smile", "ink"), ("o", "ink")],
        "Face_decor": ["none", "blush", "freckles", "glasses"],
    },
}


def garment_components(g, category, spec):
    """The component pictures of one item: component number -> (box, layers, facing)."""
    up = {}
    if category == "Shirts":
        sl = sleeve(spec["color"], spec["sleeve"], spec.get("trim"), spec.get("pattern"))
        body_down = shirt_body(g, spec["color"], "down", spec["collar"], spec.get("pattern"), spec.get("extra"))
        body_up = shirt_body(g, spec["color"], "up", spec["collar"], spec.get("pattern"))
        if g == "male":
            return {0: (SHIRT_BOX, body_down, "down"), 1: (SLEEVE_BOX, sl, "down"), 2: (SLEEVE_BOX, sl, "down"),
                    3: (SHIRT_BOX, body_up, "up"), 4: (SLEEVE_BOX, sl, "up"), 5: (SLEEVE_BOX, sl, "up")}
        return {0: (SHIRT_BOX, body_down, "down"), 1: (SLEEVE_BOX, sl, "down"),
                2: (CHEST_GARMENT_BOX, chest_cover(spec["color"], spec.get("pattern")), "down"),
                5: (SLEEVE_BOX, sl, "down"), 3: (SLEEVE_BOX, sl, "up"), 6: (SLEEVE_BOX, sl, "up"),
                4: (SHIRT_BOX, body_up, "up")}
    if category == "Pants":
        leg = pants_leg(spec["color"], spec["length"], spec.get("stripe"), spec.get("cuff"))
        top = pants_top(g, spec["color"], spec.get("skirt", False), None if spec.get("skirt") else "brown")
        if g == "male":
            return {0: (PANTS_TOP_BOX, top, "down"), 1: (PANTS_LEG_BOX, leg, "down"), 2: (PANTS_LEG_BOX, leg, "down"),
                    3: (PANTS_LEG_BOX, leg, "up"), 4: (PANTS_LEG_BOX, leg, "up"), 5: (PANTS_TOP_BOX, top, "up")}
        return {0: (PANTS_LEG_BOX, leg, "down"), 1: (PANTS_LEG_BOX, leg, "down"), 2: (PANTS_TOP_BOX, top, "down"),
                3: (PANTS_LEG_BOX, leg, "up"), 4: (PANTS_LEG_BOX, leg, "up"), 5: (PANTS_TOP_BOX, top, "up")}
    if category == "Shoes":
        s = shoe(spec["color"], spec["kind"])
        return {0: (SHOE_BOX, s, "down"), 1: (SHOE_BOX, s, "down"), 2: (SHOE_BOX, s, "up"), 3: (SHOE_BOX, s, "up")}
    if category == "Headwear":
        h = headwear(spec["kind"], spec["color"], spec["trim"])
        return {0: (HEADWEAR_BOX, h, "down"), 1: (HEADWEAR_BOX, h, "up")}
    female = g == "female"
    if category == "Eyes":
        return {0: (FACE_BOX, eyes(spec, female), "down")}
    if category in ("Noses", "Nose"):
        return {0: (FACE_BOX, nose(spec), "down")}
    if category in ("Mouths", "Mouth"):
        if isinstance(spec, tuple):
            return {0: (FACE_BOX, mouth(spec[0], spec[1]), "down")}
        return {0: (FACE_BOX, mouth(spec), "down")}
    if category == "Mustaches":
        return {0: (FACE_BOX, mustache(spec), "down")}
    if category == "Beards":
        return {0: (FACE_BOX, beard(spec), "down")}
    if category == "Face_decor":
        return {0: (FACE_BOX, face_decor(spec), "down")}
    raise ValueError(category)


def placed(box, layers, facing):
    """The picture box and layers as drawn: the facing-away ones are mirrored."""
    if facing == "up":
        return mirror_box(box), mirror_layers(layers)
    return box, layers


def garments(g):
    pictures, offsets, icons = [], {}, []
    G = "Male" if g == "male" else "Female"
    for category, items in WARDROBE[g].items():
        comps_of_items = [garment_components(g, category, spec) for spec in items]
        ncomp = len(comps_of_items[0])
        offsets[category] = {"offsets": [[None] * len(items) for _ in range(ncomp)]}
        for i, comps in enumerate(comps_of_items):
            item = i + 1
            for c, (box, layers, facing) in comps.items():
                pbox, players = placed(box, layers, facing)
                offsets[category]["offsets"][c][i] = [r2(pbox[0]), r2(pbox[1])]
                pictures.append(picture("%d_%d" % (c, item), "zzResources/Wearables/%s/%s/" % (G, category),
                                        pbox, players, 2))
            icons.append(icon(g, category, item, comps))
    return pictures, offsets, icons


# ---------------------------------------------------------------- the puppet at rest (icons, checks)

def rest_frames(g):
    """World placement of each part's frame at rest, facing the screen."""
    s = SKELETON[g]
    hip = s["hip"]
    t = lambda p: add(hip, p)
    return {"torso": (hip, 0), "chest": (hip, 0), "head": (t(s["neck"]), 0),
            "frontArm": (t(s["shoulderF"]), -6), "backArm": (t(s["shoulderB"]), 6),
            "frontLeg": (t(s["hipF"]), 0), "backLeg": (t(s["hipB"]), 0)}


def at(frame, layers):
    (x, y), r = frame
    return {"group": layers, "tx": r2(x), "ty": r2(y), "rot": r}


def icon(g, category, item, comps):
    G = "Male" if g == "male" else "Female"
    frames = rest_frames(g)
    ghost = lambda layers: {"group": layers, "alpha": 0.35}
    if category == "Shirts":
        box = (-16, -44, 16, -12)
        parts = [ghost([at(frames["backArm"], arm_layers()), at(frames["torso"], torso_layers(g, "down")),
                        at(frames["frontArm"], arm_layers())])]
        order = {"male": [(2, "backArm"), (0, "torso"), (1, "frontArm")],
                 "female": [(5, "backArm"), (0, "torso"), (2, "chest"), (1, "frontArm")]}[g]
        dressed = [at(frames[p], comps[c][1]) for c, p in order]
    elif category == "Pants":
        box = (-14, -29, 16, 4)
        parts = [ghost([at(frames["backLeg"], leg_layers()), at(frames["frontLeg"], leg_layers())])]
        order = {"male": [(2, "backLeg"), (0, "torso"), (1, "frontLeg")],
                 "female": [(1, "backLeg"), (2, "torso"), (0, "frontLeg")]}[g]
        dressed = [at(frames[p], comps[c][1]) for c, p in order]
    elif category == "Shoes":
        box = (-10, -12, 14, 4)
        parts = []
        dressed = [at(frames["backLeg"], comps[1][1]), at(frames["frontLeg"], comps[0][1])]
    else:
        box = (-19, -72, 22, -32) if category == "Headwear" else (-13, -67, 18, -32)
        parts = [ghost([at(frames["head"], head_layers(g, "down"))])]
        dressed = [at(frames["head"], comps[0][1])]
        if category in ("Mustaches", "Beards", "Face_decor") and not comps[0][1]:
            cx, cy = (box[0] + box[2]) / 2, (box[1] + box[3]) / 2
            dressed = [{"circle": [cx, cy, 8], "fill": "#ffffff00", "outline": "red", "lw": 2, "shade": "flat"},
                       {"line": [cx - 5.6, cy + 5.6, cx + 5.6, cy - 5.6], "stroke": "red", "lw": 2}]
    return picture(str(item), "zzResources/Wearables/%sPreview/%s/" % (G, category), box, parts + dressed, 2, [2])


# ---------------------------------------------------------------- tools and particles
# A tool is drawn in the hand's frame: the arm's frame, the hand at (0, ARM_LEN); the
# handle leaves the fist at an angle `grip` to the arm.

TOOLS = {
    "chop": dict(grip=-20, layers=[
        {"rect": [-1.1, -3.0, 2.2, 20.0], "r": 1.0, "fill": "wood", "lw": 0.8},
        {"poly": [-1, 12.5, -7.5, 10.5, -8.5, 15, -7.5, 19.5, -1, 17.5], "smooth": False, "fill": "stone", "lw": 0.8},
        {"line": [-7.8, 11.2, -8.6, 15, -7.8, 18.8], "stroke": "white", "lw": 0.7},
        {"rect": [1.0, 13.0, 2.5, 4.0], "fill": "stoneDark", "lw": 0.6}], box=(-11, -6, 6, 22)),
    "hack": dict(grip=-10, layers=[
        {"rect": [-1.3, -2.5, 2.6, 6.0], "r": 1.0, "fill": "woodDark", "lw": 0.7},
        {"rect": [-2.6, 3.0, 5.2, 1.4], "fill": "goldDark", "lw": 0.5},
        {"poly": [-1.6, 4.5, 1.6, 4.5, 3.0, 13, 0.5, 18.5, -2.2, 13], "smooth": False, "fill": "grayLight", "lw": 0.8},
        {"line": [1.5, 5.5, 2.4, 13], "stroke": "white", "lw": 0.6}], box=(-5, -5, 6, 21)),
    "dig": dict(grip=-25, layers=[
        {"rect": [-3.0, -7.5, 6.0, 1.6], "r": 0.8, "fill": "woodDark", "lw": 0.6},
        {"rect": [-1.0, -7.0, 2.0, 28.0], "r": 1.0, "fill": "wood", "lw": 0.8},
        {"poly": [-3.8, 19.5, 3.8, 19.5, 3.6, 26, 0, 29, -3.6, 26], "smooth": False, "fill": "gray", "lw": 0.8},
        {"line": [-2.6, 21, -2.4, 25.5], "stroke": "white", "lw": 0.6}], box=(-6, -10, 6, 31)),
    "pick": dict(grip=-20, layers=[
        {"rect": [-1.1, -3.0, 2.2, 20.5], "r": 1.0, "fill": "wood", "lw": 0.8},
        {"poly": [-10, 18.5, -4, 14.5, 4, 14.5, 10, 18.5, 4, 16.7, -4, 16.7], "smooth": True, "fill": "stone", "lw": 0.8},
        {"rect": [-1.8, 14.3, 3.6, 3.2], "fill": "stoneDark", "lw": 0.6}], box=(-12, -6, 12, 21)),
    "fish": dict(grip=-30, layers=[
        {"rect": [-1.0, -3.0, 2.0, 17.5], "r": 1.0, "fill": "wood", "lw": 0.8},
        {"ellipse": [0.0, 20.5, 4.8, 6.0], "fill": "#ffffff40", "outline": "grayLight", "lw": 1.4, "shade": "flat"},
        {"line": [-3.8, 17.5, 3.8, 23.5], "stroke": "grayLight", "lw": 0.5},
        {"line": [3.8, 17.5, -3.8, 23.5], "stroke": "grayLight", "lw": 0.5},
        {"line": [-4.6, 20.5, 4.6, 20.5], "stroke": "grayLight", "lw": 0.5},
        {"ellipse": [0.0, 20.5, 4.8, 6.0], "fill": "#ffffff00", "outline": "ink", "lw": 0.6, "shade": "flat"}],
        box=(-7, -6, 7, 29)),
    "search": dict(grip=-35, layers=[
        {"rect": [-1.2, -2.5, 2.4, 6.5], "r": 1.0, "fill": "red", "lw": 0.7},
        {"rect": [-0.5, 3.5, 1.0, 2.5], "fill": "gray", "lw": 0.4},
        {"poly": [-2.6, 5.5, 2.6, 5.5, 2.2, 10, 0, 12.5, -2.2, 10], "smooth": False, "fill": "grayLight", "lw": 0.8}],
        box=(-5, -5, 5, 15)),
}


def tool_picture(name):
    t = TOOLS[name]
    x0, y0, x1, y1 = t["box"]
    # the tool's own box, turned by the grip into the hand's frame
    corners = [rot((x, y), t["grip"]) for x in (x0, x1) for y in (y0, y1)]
    bx0 = min(c[0] for c in corners) + 0.0
    by0 = min(c[1] for c in corners) + ARM_LEN
    bx1 = max(c[0] for c in corners)
    by1 = max(c[1] for c in corners) + ARM_LEN
    box = (math.floor(bx0), math.floor(by0), math.ceil(bx1), math.ceil(by1))
    layers = [{"group": t["layers"], "tx": 0, "ty": ARM_LEN, "rot": t["grip"]}]
    return picture(name + "_tool", "zzResources/Instruments/", box, layers, 4), box


def tool_tip(name, length):
    """A point on the tool, `length` along its handle, in the hand's frame."""
    return add((0, ARM_LEN), rot((0, length), TOOLS[name]["grip"]))


PARTICLES = {
    "chop": [{"poly": [-2.5, -1, 2.5, -1.8, 2.8, 1, -2.2, 1.6], "fill": "brownLight", "lw": 0.5}],
    "hack": [{"ellipse": [0, 0, 3.0, 1.5], "fill": "leaf", "lw": 0.5, "rot": -25},
             {"line": [-2.5, 0.8, 2.5, -0.8], "stroke": "leafDark", "lw": 0.4}],
    "dig": [{"circle": [0, 0, 2.0], "fill": "earth", "lw": 0.5}, {"circle": [1.6, 1.0, 1.2], "fill": "earthDark", "lw": 0.4}],
    "pick": [{"poly": [-2, 1.5, 0, -2.2, 2.3, 1.2], "fill": "stone", "lw": 0.5}],
    "fish": [{"poly": [0, -2.6, 1.8, 0.6, 0, 2.2, -1.8, 0.6], "smooth": True, "fill": "water", "lw": 0.5},
             {"circle": [-0.5, 0, 0.5], "fill": "white", "shade": "flat", "outline": False}],
    "search": [{"circle": [-1, 0, 1.5], "fill": "sand", "lw": 0.4}, {"circle": [1.3, 0.8, 1.1], "fill": "sandDark", "lw": 0.4}],
}


def particle_pictures():
    out = []
    for name, layers in PARTICLES.items():
        out.append(picture(name + "_particle", "zzResources/Animations/Images/", (-3.5, -3.5, 3.5, 3.5), layers, 4))
    out.append(picture("star", "zzResources/Animations/Images/", (-7.5, -7.5, 7.5, 7.5),
                       [{"star": [0, 0, 6, 2.4, 4], "fill": "glowGold", "outline": "goldDark", "lw": 0.7},
                        {"circle": [0, 0, 1.2], "fill": "white", "shade": "flat", "outline": False}], 4))
    return out


# ---------------------------------------------------------------- poses and animations

def pose(**kw):
    p = dict(dx=0.0, dy=0.0, torso=0.0, head=0.0, fa=-6.0, ba=6.0, fl=0.0, bl=0.0)
    p.update(kw)
    return p


def legs_dy(fl, bl):
    """How far the hips sink so that the more upright leg keeps its foot on the ground."""
    return LEG_LEN * (1 - math.cos(math.radians(min(abs(fl), abs(bl)))))


def with_ground(p):
    q = dict(p)
    q["dy"] = p["dy"] + legs_dy(p["fl"], p["bl"])
    return q


def lerp_pose(a, b, k):
    return {key: a[key] + (b[key] - a[key]) * k for key in a}


def fk(g, p, facing):
    """World frames (pivot, rotation) of every part for a pose, facing the screen; the
    facing-away puppet is the same mirrored."""
    s = SKELETON[g]
    pivot = add(s["hip"], (p["dx"], p["dy"]))
    tr = p["torso"]
    T = lambda local: add(pivot, rot(local, tr))
    frames = {
        "torso": (pivot, tr),
        "head": (T(s["neck"]), tr + p["head"]),
        "frontArm": (T(s["shoulderF"]), p["fa"]),
        "backArm": (T(s["shoulderB"]), p["ba"]),
        "frontLeg": (T(s["hipF"]), p["fl"]),
        "backLeg": (T(s["hipB"]), p["bl"]),
        "shadow": ((0.0, 0.0), 0.0),
    }
    if g == "female":
        frames["chest"] = (pivot, tr)
    if facing == "up":
        frames = {k: ((-v[0][0], v[0][1]), -v[1]) for k, v in frames.items()}
    return frames


ORIGINS = {  # the centre of each part's picture in its frame, facing the screen
    "torso": TORSO_BOX, "head": HEAD_BOX, "frontArm": ARM_BOX, "backArm": ARM_BOX, "frontLeg": LEG_BOX,
    "backLeg": LEG_BOX, "shadow": SHADOW_BOX, "chest": CHEST_BOX,
}


def origin_of(part, facing):
    b = ORIGINS[part]
    if facing == "up":
        b = mirror_box(b)
    return ((b[0] + b[2]) / 2, (b[1] + b[3]) / 2)


def subdivide(keys, limit=8.0):
    """More keys where the torso turns far between two, so that the joints, which move
    in straight lines between keys, stay on the turning torso."""
    out = [keys[0]]
    for (t1, p1) in keys[1:]:
        t0, p0 = out[-1]
        n = max(1, int(math.ceil(abs(p1["torso"] - p0["torso"]) / limit)))
        for i in range(1, n + 1):
            k = i / n
            out.append((t0 + (t1 - t0) * k, lerp_pose(p0, p1, k)))
    return out


def part_track(name, origin, frames_by_key):
    (x0, y0), r0 = frames_by_key[0][1]
    track = {"name": name, "xOrigin": r2(origin[0]), "yOrigin": r2(origin[1]), "x0": r2(x0), "y0": r2(y0),
             "xScale0": 1, "yScale0": 1, "rotation0": r2(r0), "transformations": []}
    prev_t, prev = frames_by_key[0]
    for (t, ((x, y), r)) in frames_by_key[1:]:
        step = {"delay": r2(prev_t), "duration": r2(t - prev_t)}
        (px, py), pr = prev
        if abs(x - px) > 1e-3:
            step["x"] = r2(x)
        if abs(y - py) > 1e-3:
            step["y"] = r2(y)
        if abs(r - pr) > 1e-3:
            step["rotation"] = r2(r)
        track["transformations"].append(step)
        prev_t, prev = t, ((x, y), r)
    return track


def build(g, facing, total, keys, tool=None, particles=None, star=None):
    keys = subdivide([(t, with_ground(p)) for t, p in keys])
    parts = ["shadow", "backArm", "backLeg", "torso", "frontLeg", "head", "frontArm"]
    if g == "female":
        parts.insert(4, "chest")
    tracks = []
    frames = [(t, fk(g, p, facing)) for t, p in keys]
    for part in parts:
        tracks.append(part_track(part, origin_of(part, facing), [(t, f[part]) for t, f in frames]))
    if tool:
        tb = TOOL_BOXES[tool]
        origin = ((tb[0] + tb[2]) / 2, (tb[1] + tb[3]) / 2)
        tracks.append(part_track("tool", origin, [(t, f["frontArm"]) for t, f in frames]))
    for i, spec in enumerate(particles or []):
        tracks.append(particle_track("object%d" % (i + 1), spec))
    if star:
        tracks.append(star_track(star))
    return {"totalTime": total, "animation": tracks}


def world_point(g, p, part, local, facing="down"):
    (px, py), r = fk(g, with_ground(p), facing)[part]
    q = rot(local, r)
    return (px + q[0], py + q[1])


def particle_track(name, spec):
    t, (sx, sy), (vx, vy), spin = spec["t"], spec["at"], spec["v"], spec.get("spin", 270)
    return {"name": name, "xOrigin": 0, "yOrigin": 0, "x0": r2(sx), "y0": r2(sy), "xScale0": 1, "yScale0": 1,
            "rotation0": 0, "transformations": [
                {"delay": t, "duration": 140, "x": r2(sx + vx), "y": r2(sy + vy), "rotation": spin / 2},
                {"delay": t + 140, "duration": 160, "x": r2(sx + vx * 1.6), "y": r2(sy + vy + 9), "rotation": spin,
                 "xScale": 0.5, "yScale": 0.5}]}


def star_track(spec):
    t, (sx, sy) = spec["t"], spec["at"]
    return {"name": "star", "xOrigin": 0, "yOrigin": 0, "x0": r2(sx), "y0": r2(sy), "xScale0": 0.3, "yScale0": 0.3,
            "rotation0": 0, "transformations": [
                {"delay": t, "duration": 110, "xScale": 1.3, "yScale": 1.3, "rotation": 45},
                {"delay": t + 110, "duration": 170, "xScale": 0.5, "yScale": 0.5, "rotation": 90}]}


def sprays(at, t, dirs):
    return [{"t": t, "at": at, "v": v, "spin": s} for v, s in dirs]


def walk_keys(period=480, n=8, swing=26.0, arm=24.0):
    keys = []
    for i in range(n + 1):
        ph = 2 * math.pi * i / n
        s = math.sin(ph)
        keys.append((period * i / n, pose(fl=-swing * s, bl=swing * s, fa=-6 + arm * s, ba=6 - arm * s, torso=3.0,
                                          head=-2.0 + 1.5 * math.sin(2 * ph))))
    return keys


STANCE = dict(fl=-8.0, bl=8.0)


def animations(g):
    files = {}
    files["walk_down.json"] = build(g, "down", 480, walk_keys())
    files["walk_up.json"] = build(g, "up", 480, walk_keys())
    rest = pose(torso=3.0, head=-2.0)
    files["stand.json"] = build(g, "down", 2400, [
        (0, rest), (600, pose(torso=4.0, head=0.0, fa=-8, ba=8, dy=0.4)), (1200, pose(torso=3.0, head=2.0, fa=-6, ba=7)),
        (1800, pose(torso=2.5, head=0.0, fa=-5, ba=5, dy=0.3)), (2400, rest)])

    def stroke(name, total, ready, up, hold_t, strike, strike_t, after, tip, star=True, up_t=None):
        keys = [(0, ready), (up_t or total * 0.38, up), (hold_t, up), (strike_t, strike),
                (strike_t + 80, after), (total, ready)]
        at = world_point(g, strike, "frontArm", tool_tip(name, tip))
        parts = sprays(at, strike_t, [((9, -11), 300), ((-4, -13), -240), ((13, -4), 200)])
        return build(g, "down", total, keys, tool=name, particles=parts,
                     star={"t": strike_t, "at": at} if star else None)

    files["chop.json"] = stroke("chop", 800,
                                pose(fa=-40, ba=-30, torso=-2, **STANCE),
                                pose(fa=-195, ba=-175, torso=-8, head=-6, **STANCE), 380,
                                pose(fa=-70, ba=-60, torso=10, head=6, **STANCE), 480,
                                pose(fa=-80, ba=-66, torso=8, head=4, **STANCE), 17)
    files["hack.json"] = stroke("hack", 700,
                                pose(fa=-60, ba=-40, torso=0, **STANCE),
                                pose(fa=-150, ba=-60, torso=-6, head=-4, **STANCE), 300,
                                pose(fa=-30, ba=-20, torso=8, head=5, **STANCE), 400,
                                pose(fa=-40, ba=-24, torso=6, head=4, **STANCE), 16)
    files["pick.json"] = stroke("pick", 800,
                                pose(fa=-40, ba=-30, torso=-2, **STANCE),
                                pose(fa=-190, ba=-170, torso=-9, head=-6, **STANCE), 380,
                                pose(fa=-66, ba=-56, torso=12, head=6, **STANCE), 480,
                                pose(fa=-76, ba=-62, torso=10, head=5, **STANCE), 17)

    # dig: drive the blade in, then lift it and toss the earth over the shoulder
    ready = pose(fa=-35, ba=-25, torso=5, **STANCE)
    thrust = pose(fa=-12, ba=-4, torso=16, head=6, **STANCE)
    toss = pose(fa=-95, ba=-80, torso=-6, head=-5, **STANCE)
    blade = world_point(g, toss, "frontArm", tool_tip("dig", 26))
    files["dig.json"] = build(g, "down", 900, [(0, ready), (260, thrust), (420, thrust), (620, toss), (900, ready)],
                              tool="dig",
                              particles=sprays(blade, 600, [((-8, -14), 200), ((-13, -9), -260), ((-3, -16), 300)]))

    # fish: dip the net forward into the water and scoop it up dripping
    ready = pose(fa=-40, ba=-30, torso=2, **STANCE)
    dip = pose(fa=-18, ba=-12, torso=14, head=6, **STANCE)
    scoop = pose(fa=-125, ba=-90, torso=-5, head=-6, **STANCE)
    net = world_point(g, scoop, "frontArm", tool_tip("fish", 20))
    files["fish.json"] = build(g, "down", 1040, [(0, ready), (350, dip), (480, dip), (700, scoop), (1040, ready)],
                               tool="fish",
                               particles=[{"t": 700, "at": net, "v": v, "spin": 0} for v in ((-2, 4), (3, 6), (0, 9))])

    # search: crouch and rummage in the sand with both hands
    stand = pose()
    crouch = dict(fl=-20.0, bl=20.0, torso=30, head=-14)
    a = pose(fa=-12, ba=-48, **crouch)
    b = pose(fa=-48, ba=-12, **crouch)
    hand = world_point(g, a, "frontArm", tool_tip("search", 11))
    files["search.json"] = build(g, "down", 900, [(0, stand), (220, a), (370, b), (520, a), (670, b), (900, stand)],
                                 tool="search", particles=sprays(hand, 380, [((-10, -12), 200), ((6, -14), -200), ((-16, -6), 300)]))
    return files


INDEX = {"down": {"walk": "walk_down.json", "stand": "stand.json", "chop": "chop.json", "hack": "hack.json",
                  "dig": "dig.json", "pick": "pick.json", "fish": "fish.json", "search": "search.json"},
         "up": {"walk": "walk_up.json"}}

TOOL_BOXES = {}


def main():
    pictures = []
    for name in TOOLS:
        p, box = tool_picture(name)
        TOOL_BOXES[name] = box
        pictures.append(p)
    pictures += particle_pictures()
    for g, prefix, data in (("male", "AM", "WM_data.json"), ("female", "AF", "WF_data.json")):
        pictures += body_pictures(g)
        garment_pictures, offsets, icons = garments(g)
        pictures += garment_pictures + icons
        out = {"scale": 1}
        out.update(offsets)
        write(os.path.join(ROOT, "resources", data), out)
        write(os.path.join(ROOT, "resources", prefix + "animations.inf"), INDEX)
        for file, animation in animations(g).items():
            write(os.path.join(ROOT, "resources", prefix + file), animation)
    write(os.path.join(ROOT, "tools", "assetgen", "manifests", "avatar.json"),
          {"family": "pictures", "variants": [], "pictures": pictures}, compact=True)


def write(path, data, compact=False):
    with open(path, "w") as f:
        if compact:
            f.write('{"family": "pictures", "variants": [], "pictures": [\n')
            f.write(",\n".join(json.dumps(p, separators=(",", ":")) for p in data["pictures"]))
            f.write("\n]}\n")
        else:
            json.dump(data, f, indent=1)
            f.write("\n")


if __name__ == "__main__":
    main()
