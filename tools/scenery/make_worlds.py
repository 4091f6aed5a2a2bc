#!/usr/bin/env python3
"""Writes content/resources/worlds.json: the ten worlds' looks.

Each world has a theme folder (<World>/Materials/Tile-0 .. Tile-19, bg, and its palette
Palette-0 .. Palette-7 for scenery), and an environment: the template "Environments/<World>"
that a level file names with `environment:`, built from merged meshes ("<World>/Meshes/...")
and the scenery behaviours.

Run it after changing a world:  python3 tools/scenery/make_worlds.py
(--check only compares: tools/regenerate.sh --check runs it with every other generator.)
"""
import json
import math
import os
import random
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "..", "content", "resources", "worlds.json")

TILE_ATLAS = "Generated/Tiles"


def tile_cell(kind):
    # The tile atlas holds kinds 0..19 in 4 columns by 5 rows, v growing upwards.
    w, h = 0.25, 0.2
    return [(kind % 4) * w, 1 - (kind // 4 + 1) * h, w, h]


def hexc(rgb):
    return "#%02x%02x%02x" % tuple(max(0, min(255, round(c * 255))) for c in rgb)


def parse(h):
    h = h.lstrip("#")
    return tuple(int(h[i:i + 2], 16) / 255 for i in (0, 2, 4))


# What tints each tile kind's picture in a world. The pictures carry the patterns and numbers;
# tints stay light enough that a goal's number and an arrow read on every board.
#   plain: plain, wind and counter-clockwise gear tiles; ice: ice and arrow-ice; goal: goals;
#   crumble: crumbling; blank: blank cells; bg: the ground under everything (unlit);
#   palette: eight scenery colours, Palette-0 .. Palette-7.
WORLDS = {
    "Meadow": dict(plain="#f6eccc", ice="#f0fbff", goal="#fff8ea", crumble="#f6e6cc",
                   blank="#5c6a48", gear="#eef0e6", bg="#4f6e36",
                   palette=["#4f8a3a", "#3d6e2e", "#8a6a44", "#9aa0a0", "#e8e0c8",
                            "#d8584a", "#f2d04a", "#ffffff"]),
    "Frost": dict(plain="#dce8fa", ice="#eefaff", goal="#f6f8ff", crumble="#dfe4f0",
                  blank="#50607a", gear="#e6ecf6", bg="#4f5e78",
                  palette=["#eef4fa", "#8fb0c8", "#2f5a48", "#5a7a90", "#f08a3a",
                           "#d0e4f0", "#30465a", "#ffffff"]),
    "Foundry": dict(plain="#c6c0ba", ice="#e0eef4", goal="#f4eee4", crumble="#e0c0a0",
                    blank="#2c2826", gear="#e8d8b8", bg="#3c3632",
                    palette=["#5a524c", "#8a7a68", "#b08a48", "#d0a050", "#ff9a3a",
                             "#2e2a28", "#7a8088", "#ffe0a0"]),
    "Cliffs": dict(plain="#dfe6d2", ice="#eefaff", goal="#fbfaf0", crumble="#ecdcc4",
                   blank="#48524a", gear="#e4e8e0", bg="#5c6954",
                   palette=["#6e9a50", "#8a8a80", "#6a6a66", "#f4f4f0", "#b04a3a",
                            "#c8b890", "#4a6a3a", "#ffffff"]),
    "Canyon": dict(plain="#f4ccaa", ice="#f2f6f8", goal="#fff0e2", crumble="#f0ccb0",
                   blank="#6a3a2a", gear="#f4e0cc", bg="#72472b",
                   palette=["#b0603a", "#d88a5a", "#8a4a30", "#e8c08a", "#5a7a4a",
                            "#f4e6c8", "#3a2a2a", "#a0c8e0"]),
    "Ember": dict(plain="#bcaca4", ice="#f0e8e8", goal="#fff0e4", crumble="#ffd0a8",
                  blank="#201414", gear="#e8d4c4", bg="#2e1e1c",
                  palette=["#3a2a28", "#5a4038", "#ff6a20", "#ffb040", "#1e1414",
                           "#8a3020", "#ffe08a", "#6a5a58"]),
    "Sky": dict(plain="#f2f4fa", ice="#f4fcff", goal="#ffffff", crumble="#f2ece4",
                blank="#6a80a0", gear="#eef2fa", bg="#6992b1",
                palette=["#ffffff", "#e4eef8", "#6aa050", "#8a7050", "#f0e0a0",
                         "#c8d8ec", "#4a6a8a", "#f6a0a0"]),
    "Lagoon": dict(plain="#fbeccb", ice="#eafcff", goal="#fffaf0", crumble="#f0e0c4",
                   blank="#2a5a60", gear="#eaf0ea", bg="#318591",
                   palette=["#f0dca8", "#4a9a4a", "#7a5a3a", "#f08a4a", "#f4d040",
                            "#e8f8ff", "#2a7a8a", "#d04a6a"]),
    "Ruins": dict(plain="#e6dab8", ice="#eef6f6", goal="#fff6e6", crumble="#e8d4b4",
                  blank="#4a4638", gear="#ece4d4", bg="#5a5a39",
                  palette=["#d8ccb0", "#a89c80", "#5a7a3a", "#3e5a2c", "#70c0b0",
                           "#c0a060", "#6a6050", "#f0f0e0"]),
    "Summit": dict(plain="#dde3ec", ice="#f4fbff", goal="#fbfcff", crumble="#e4e0dc",
                   blank="#3a4250", gear="#e8ecf2", bg="#565d69",
                   palette=["#fbfcff", "#9aa2ae", "#5a6270", "#3a4a3e", "#f0c060",
                            "#c84a3a", "#4a7ac8", "#ffffff"]),
}

# Each world's hour: the sun's angles (height, then bearing), its colour and strength, the sky's
# fill light, the shadows' depth, and the haze far things fade into (alpha: its thickest),
# from fogStart to fogEnd in scenery units; sky is what shows past the ground.
def hour(angles, sun, intensity, ambient, haze, start, end, shadow=0.7):
    return {"sunAngles": list(angles), "sunColor": sun, "sunIntensity": intensity,
            "ambient": ambient, "shadowStrength": shadow, "fogColor": haze,
            "fogStart": start, "fogEnd": end, "sky": haze[:7] + "ff"}


TIMES = {
    "Meadow": hour((56, -40, 0), "#fff2dc", 1.1, "#5c6470", "#c4d8e4a0", 9, 24),   # morning
    "Frost": hour((54, 35, 0), "#ffd8bc", 1.1, "#6a7896", "#8c9cc0b0", 8, 22),     # blue dusk
    "Foundry": hour((64, -20, 0), "#ffd49a", 1.1, "#4a4048", "#2a2024c0", 8, 22),  # lamplight
    "Cliffs": hour((62, -30, 0), "#f2f4f4", 1.05, "#646c76", "#b8c4cca0", 9, 24),  # overcast
    "Canyon": hour((55, -70, 0), "#ffd49c", 1.15, "#6a5656", "#e0a070a0", 9, 26),  # late sun
    "Ember": hour((70, 15, 0), "#ffb088", 1.25, "#5a4040", "#1c1010c0", 7, 20),    # fire-lit
    "Sky": hour((72, -40, 0), "#ffffff", 1.15, "#7088a8", "#dcecffa0", 9, 26),     # high noon
    "Lagoon": hour((66, -50, 0), "#fff6e0", 1.15, "#5a7480", "#a8e4eca0", 9, 26),  # midday
    "Ruins": hour((56, -120, 0), "#ffe6bc", 1.1, "#5c6252", "#c8c8a8b0", 8, 22),   # misty dawn
    "Summit": hour((55, -80, 0), "#ffdcc8", 1.1, "#626c84", "#c4cce0a0", 9, 26),   # cold sunrise
}

PLAIN_KINDS = {7, 10, 11, 12, 13, 14}
ICE_KINDS = {8, 16, 17, 18, 19}


def theme_materials(name, w):
    out = {}
    for kind in range(20):
        if 1 <= kind <= 6:
            tint = w["goal"]
        elif kind in PLAIN_KINDS:
            tint = w["plain"]
        elif kind in ICE_KINDS:
            tint = w["ice"]
        elif kind == 9:
            tint = w["gear"]
        elif kind == 15:
            tint = w["crumble"]
        else:
            tint = w["blank"]
        out["%s/Materials/Tile-%d" % (name, kind)] = {
            "color": tint,
            "texture": TILE_ATLAS,
            "floats": {"_Specular": 0.5 if kind in ICE_KINDS else 0.1},
            "vectors": {"_UvRect": tile_cell(kind)},
        }
    out["%s/Materials/bg" % name] = {"shader": "unlit", "color": w["bg"]}
    for i, c in enumerate(w["palette"]):
        out["%s/Materials/Palette-%d" % (name, i)] = {"color": c}
    return out


from scenery_kit import *  # noqa: E402,F401,F403  (shapes, figures and the ten environments)


def build():
    """The whole of worlds.json, as plain JSON values."""
    materials = {}
    for name, w in WORLDS.items():
        materials.update(theme_materials(name, w))
    materials.update(shared_materials())
    meshes, templates = {}, {}
    for name, build in ENVIRONMENTS.items():
        env = Environment(name, WORLDS[name]["palette"])
        build(env)
        meshes.update(env.meshes())
        templates["Environments/" + name] = env.template(TIMES[name])
    templates["Scenery/DieNet"] = die_net()
    doc = {"materials": materials, "meshes": meshes, "templates": templates}
    return json.loads(json.dumps(doc))


def text(doc):
    return json.dumps(doc, indent=1, sort_keys=True) + "\n"


def same(a, b):
    """Equal values, numbers allowed to differ in their last digits: the trigonometry behind
    the scenery comes from the machine's maths library, which may round a last bit otherwise."""
    if isinstance(a, float) or isinstance(b, float):
        return (isinstance(a, (int, float)) and isinstance(b, (int, float))
                and math.isclose(a, b, rel_tol=1e-9, abs_tol=1e-12))
    if isinstance(a, dict):
        return isinstance(b, dict) and a.keys() == b.keys() and all(same(a[k], b[k]) for k in a)
    if isinstance(a, list):
        return isinstance(b, list) and len(a) == len(b) and all(map(same, a, b))
    return a == b


def main():
    """Writes worlds.json, or with --check only says whether the committed file is what this
    makes (exit status 1 when it is not)."""
    doc = build()
    if "--check" in sys.argv[1:]:
        with open(OUT, encoding="utf-8") as f:
            committed = f.read()
        if committed != text(doc) and not same(json.loads(committed), doc):
            sys.exit("%s differs from what %s writes: change the generator, then run it"
                     % (os.path.relpath(OUT), sys.argv[0]))
        return
    with open(OUT, "w", encoding="utf-8") as f:
        f.write(text(doc))


if __name__ == "__main__":
    main()
