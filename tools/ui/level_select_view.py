"""Writes content/scenes/LevelSelect.json: the scrolling level-select view, one stop of twelve
level pads per world along x (8 units apart), its camera, heading, preview panel and the plain
chooser. Run: python3 tools/ui/level_select_view.py (--check: only compare with the file).
"""
import json
import os

OUT = os.path.join(os.path.dirname(__file__), "..", "..", "content", "scenes", "LevelSelect.json")
WORLDS = ["Meadow", "Frost", "Foundry", "Cliffs", "Canyon", "Ember", "Sky", "Lagoon", "Ruins",
          "Summit"]
# Each world's stop sits 8 units further along x, on a patch of that world's ground, its
# pads in that world's tiles.
STEP = 8


def rect(pos, size, anchor=(0.5, 0.5), pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "anchorMin": list(anchor), "anchorMax": list(anchor),
            "pivot": list(pivot), "anchoredPosition": list(pos), "size": list(size)}


def fill():
    return {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5],
            "anchoredPosition": [0, 0], "size": [0, 0]}


def label(text, font, color="#ffffffff"):
    return {"name": "label", "components": [fill(), {"type": "Text", "text": text,
                                                     "fontSize": font, "color": color}]}


def button(name, pos, size, color, target, component, action, text, font=26, anchor=(0.5, 0.5),
           pivot=(0.5, 0.5), extra=(), focus=None):
    """`focus` is "cancel" for the button the pad's back button presses, "focusFirst" for the
    one the pad's focus starts on."""
    pressed = {"type": "Button"}
    if focus:
        pressed[focus] = True
    pressed["onClick"] = [{"target": target, "component": component, "action": action}]
    return {"name": name, "components": [
        rect(pos, size, anchor, pivot), {"type": "Image", "color": color}, pressed] + list(extra),
        "children": [label(text, font)] if text else []}


def on_phones(pos, size):
    """A phone's placement, upright and on its side: at half a CSS pixel a unit there, a
    fingertip-high button takes 88 units."""
    return {"type": "AdjustUI", "MobilePosition": [pos[0], pos[1], 0], "MobileSize": list(size),
            "MobileOnItsSide": True}


PAD_SCALE = [1.3, 0.4, 1.3]


def sprite(name, path, position, scale, active=True):
    """A picture lying face up on a pad. Turned face up, the picture's height runs along the
    pad's depth, while its size is scaled axis by axis: the second factor undoes the pad's
    flatness so the picture stays square."""
    flat = PAD_SCALE[2] / PAD_SCALE[1]
    return {"name": name, "active": active, "position": position, "rotation": [90, 0, 0],
            "scale": [scale, scale * flat, scale],
            "components": [{"type": "SpriteRenderer", "sprite": path} if path else
                           {"type": "SpriteRenderer"}]}


def pads(world):
    theme = WORLDS[world]
    out = []
    for slot in range(12):
        level = world * 12 + slot + 1
        col, row = slot % 4, slot // 4
        x, z = world * STEP + (col - 1.5) * 1.5, 1.5 - row * 1.5
        path = "Stops/Pad%d" % level
        out.append({"name": "Pad%d" % level, "position": [x, -1.3, z], "scale": PAD_SCALE,
                    "components": [
                        {"type": "MeshRenderer", "mesh": "tile",
                         "material": theme + "/Materials/Tile-0", "castShadows": False},
                        {"type": "BoxCollider"},
                        {"type": "LevelPad", "level": level,
                         "openLook": theme + "/Materials/Tile-7",
                         "lockedLook": theme + "/Materials/Tile-0",
                         "icon": path + "/icon", "badge": path + "/badge",
                         "lock": path + "/lock",
                         "imgBadges": ["UI/BadgeSolved", "UI/BadgePerfect"],
                         "preview": "Canvas"}],
                    "children": [sprite("icon", None, [0, 0.53, 0], 0.94, False),
                                 sprite("lock", None, [0, 0.53, 0], 0.94, False),
                                 sprite("badge", "UI/BadgeSolved", [0.32, 0.58, 0.32], 0.36,
                                        False)]})
    return out


# Behind each world's levels stands its emblem: a tile of the kind the world brings in, with
# the die it brings, or one of its kin, on it (only the special dice have content materials).
EMBLEMS = [(15, "Dice-Rock"), (8, "Dice-Ice"), (9, "Dice-Gears"), (11, "Dice-Air"),
           (16, "Dice-Ice"), (15, "Dice-Fire"), (7, "Dice-Air"), (17, "Dice-Ice"),
           (10, "Dice-Rock"), (6, "Dice-Gears")]


def ground(world):
    theme = WORLDS[world]
    return {"name": theme, "position": [world * STEP, -1.75, 0.7], "scale": [7, 0.5, 7],
            "components": [{"type": "MeshRenderer", "mesh": "tile",
                            "material": theme + "/Materials/bg", "castShadows": False}]}


def emblem(world):
    theme = WORLDS[world]
    tile, die = EMBLEMS[world]
    return {"name": theme, "position": [world * STEP, -1.3, 3.3], "scale": PAD_SCALE,
            "components": [{"type": "MeshRenderer", "mesh": "tile",
                            "material": "%s/Materials/Tile-%d" % (theme, tile),
                            "castShadows": False}],
            "children": [{"name": "die", "position": [0, 1.35, 0], "rotation": [0, 25, 0],
                          # the die stays a cube on the flat tile
                          "scale": [0.54, 0.54 * PAD_SCALE[0] / PAD_SCALE[1], 0.54],
                          "components": [{"type": "MeshRenderer", "mesh": "die",
                                          "material": "_Dice/Materials/" + die}]}]}


def scene():
    camera = {"name": "Main Camera", "tag": "MainCamera", "position": [0, 9, -5.3],
              "rotation": [62, 0, 0], "components": [
                  {"type": "Camera", "fieldOfView": 46, "background": "#1e2a38ff"},
                  {"type": "FitWidth", "horizontalFov": 44},
                  {"type": "Scroller", "min": 0, "max": 72},
                  {"type": "LevelPadCursor", "preview": "Canvas",
                   "play": "Canvas/preview/btnPlay"}]}
    sun = {"name": "Sun", "rotation": [55, -40, 0], "components": [{"type": "Light"}]}
    floor = {"name": "Background", "position": [36, -3, 0], "scale": [300, 1, 200],
             "components": [{"type": "MeshRenderer", "mesh": "plane",
                             "material": "Default/Materials/bg", "castShadows": False}]}
    grounds = {"name": "Grounds", "children": [ground(w) for w in range(10)]}
    emblems = {"name": "Emblems", "children": [emblem(w) for w in range(10)]}
    stops = {"name": "Stops", "children": [p for w in range(10) for p in pads(w)]}
    choices = []
    for i in range(120):
        level = i + 1
        col, row = i % 12, i // 12
        choices.append(button("C%d" % level, (-275 + 50 * col, 200 - 44 * row), (46, 40),
                              "#3b6ea5ff", "Canvas", "LevelSelectDemo", "ToggleMenu", "",
                              extra=[{"type": "LevelChoice", "level": level, "chooser": "Canvas"}]))
        choices[-1]["children"] = [label(str(level), 20)]  # three digits fit the button
        # The press goes to the LevelChoice, which starts the level.
        choices[-1]["components"][2] = {"type": "Button"}
    chooser = {"name": "chooser", "components": [rect((0, -40), (640, 520)),
                                                 {"type": "Image", "color": "#141c28ff"}],
               "children": [
                   {"name": "title", "components": [rect((0, 236), (600, 36)), {
                       "type": "Text", "text": "Pick a level", "fontSize": 28,
                       "color": "#dfe7f0ff"}]},
                   # The grid's own way back, so Escape closes it rather than leaving the view.
                   button("btnClose", (260, 240), (110, 32), "#56606eff", "Canvas",
                          "LevelSelectDemo", "ToggleMenu", "Close", 24, focus="cancel")] +
               choices}
    preview = {"name": "preview", "active": False, "components": [
        rect((0, 400), (620, 230), anchor=(0.5, 1), pivot=(0.5, 1)),
        {"type": "Image", "color": "#141c28ff"},
        {"type": "LerpIntoPlace", "Destination": [0, -92], "StartLocation": [0, 400],
         "speed": 8}, on_phones((0, -190), (620, 260))],
        "children": [
            {"name": "txtLevelName", "components": [rect((0, 78), (590, 44)), {
                "type": "Text", "text": "", "fontSize": 32, "color": "#ffffffff"}]},
            {"name": "txtGoal", "components": [rect((0, 30), (590, 36)), {
                "type": "Text", "text": "", "fontSize": 26, "color": "#dfe7f0ff"}]},
            {"name": "txtBest", "components": [rect((0, -8), (590, 36)), {
                "type": "Text", "text": "", "fontSize": 26, "color": "#ffd56bff"}]},
            button("btnClose", (-120, -70), (200, 60), "#56606eff", "Canvas", "LevelSelectUI",
                   "closeLevelPreview", "Close", 28, focus="cancel",
                   extra=[on_phones((-120, -80), (200, 92))]),
            button("btnPlay", (120, -70), (200, 60), "#3b6ea5ff", "Canvas", "LevelSelectUI",
                   "LoadLevel", "Play", 28, focus="focusFirst",
                   extra=[on_phones((120, -80), (200, 92))])]}
    canvas = {"name": "Canvas", "components": [
        {"type": "Canvas", "referenceResolution": [1280, 720]},
        {"type": "LevelSelectUI", "levelPreview": "Canvas/preview",
         "txtLevelName": "Canvas/preview/txtLevelName", "txtGoal": "Canvas/preview/txtGoal",
         "txtBest": "Canvas/preview/txtBest", "lockedNote": "Canvas/lockedNote"},
        {"type": "LevelSelectDemo", "menu": "Canvas/chooser"},
        {"type": "AudioSource"}, {"type": "SFXController"},
        {"type": "SceneButton", "scene": "Title", "sound": "Sounds/UiClick"}],
        "children": [
            {"name": "worldTitle", "components": [
                rect((0, -24), (700, 60), anchor=(0.5, 1), pivot=(0.5, 1)),
                {"type": "AdjustUI", "MobilePosition": [0, -90, 0]},
                {"type": "Text", "text": "", "fontSize": 44, "color": "#ffffffff"},
                {"type": "WorldTitle", "names": WORLDS, "camera": "Main Camera",
                 "prev": "Canvas/prev", "next": "Canvas/next"}]},
            button("btnBack", (24, -20), (150, 56), "#3b6ea5ff", "Canvas", "SceneButton", "Go",
                   "Back", 28, anchor=(0, 1), pivot=(0, 1), focus="cancel",
                   extra=[on_phones((24, -20), (150, 88))]),
            button("btnQuick", (-24, -20), (190, 56), "#56606eff", "Canvas", "LevelSelectDemo",
                   "ToggleMenu", "All levels", 28, anchor=(1, 1), pivot=(1, 1), focus="focusFirst",
                   extra=[on_phones((-24, -20), (190, 88))]),
            {"name": "prev", "components": [
                # In the bottom corners, below the worlds: beside the middle they would cover
                # the neighbouring worlds' pads and their numbers.
                rect((40, 28), (72, 72), anchor=(0, 0), pivot=(0, 0)),
                on_phones((40, 28), (88, 88)),
                {"type": "Image", "sprite": "UI/ArrowLeft"},
                {"type": "Button", "onClick": [{"target": "Main Camera", "component": "Scroller",
                                                "action": "stepLeft"}]}]},
            {"name": "next", "components": [
                rect((-40, 28), (72, 72), anchor=(1, 0), pivot=(1, 0)),
                on_phones((-40, 28), (88, 88)),
                {"type": "Image", "sprite": "UI/ArrowRight"},
                {"type": "Button", "onClick": [{"target": "Main Camera", "component": "Scroller",
                                                "action": "stepRight"}]}]},
            {"name": "hint", "components": [
                rect((0, -84), (900, 40), anchor=(0.5, 1), pivot=(0.5, 1)),
                {"type": "AdjustUI", "MobilePosition": [0, -146, 0]},
                {"type": "Text", "text": "", "fontSize": 24, "color": "#dfe7f0ff"},
                {"type": "DeviceText",
                 "desktop": "Drag or use the arrow keys; click or press Enter on a level",
                 "touch": "Swipe to see the other worlds; tap a level to play it"}]},
            preview, chooser,
            # Over the chooser too, whose locked levels are answered here as well.
            {"name": "lockedNote", "components": [
                rect((0, 42), (900, 44), anchor=(0.5, 0), pivot=(0.5, 0)),
                {"type": "Text", "text": "", "fontSize": 28, "color": "#ffd56bff"}]}]}
    # The title's tune goes on while the player looks for a level.
    music = {"name": "ViewMusic", "components": [
        {"type": "AudioSource", "clip": "Music/Title", "loop": True, "playOnAwake": True,
         "volume": 0.7},
        {"type": "SceneMusic"}]}
    return {"objects": [camera, sun, floor, grounds, emblems, stops, music, canvas]}


if __name__ == "__main__":
    import sys
    sys.path.insert(0, os.path.dirname(__file__))
    import scene_lines
    lines = ['{"objects": [']
    objects = scene()["objects"]
    for i, o in enumerate(objects):
        sub = scene_lines.dump_object(o, 2)
        if i + 1 < len(objects):
            sub[-1] += ","
        lines.extend(sub)
    lines.append("]}")
    scene_lines.write_or_check(OUT, "\n".join(lines) + "\n")
