"""Builds the pause menu's level select in content/scenes/MainGame.json: ten pages of twelve
level buttons, page arrows and page numbers, plus the menu's help panel.

Run from anywhere: python3 tools/ui/level_select.py. It replaces what it made before; with
--check it only says whether the committed scene is what it makes.
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
import scene_lines  # noqa: E402

SCENE = os.path.join(os.path.dirname(__file__), "..", "..", "content", "scenes", "MainGame.json")
MENU = "Canvas/Menu/panel/box/"
SELECT = MENU + "lvlSelect/"
WORLDS = ["Meadow", "Frost", "Foundry", "Cliffs", "Canyon", "Ember", "Sky", "Lagoon", "Ruins",
          "Summit"]


def rect(pos, size, anchor=(0.5, 0.5), pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "anchorMin": list(anchor), "anchorMax": list(anchor),
            "pivot": list(pivot), "anchoredPosition": list(pos), "size": list(size)}


def phone_text(pos):
    """At half a CSS pixel a unit on a phone, text of 24 units reads at 12 CSS pixels."""
    return {"type": "AdjustUI", "MobilePosition": [pos[0], pos[1], 0], "MobileFontSize": 24,
            "MobileOnItsSide": True}


def fill():
    return {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5],
            "anchoredPosition": [0, 0], "size": [0, 0]}


def text(name, pos, size, words, font, color="#ffffffff", **more):
    return {"name": name, "components": [rect(pos, size), dict(
        {"type": "Text", "text": words, "fontSize": font, "color": color}, **more)]}


def button(name, pos, size, color, action, label, font=26, component="UIController"):
    return {"name": name, "components": [
        rect(pos, size), {"type": "Image", "color": color},
        {"type": "Button", "onClick": [{"target": "Canvas", "component": component,
                                        "action": action}]}],
        "children": [{"name": "label", "components": [fill(), {
            "type": "Text", "text": label, "fontSize": font, "color": "#ffffffff"}]}]}


def level_button(page, slot):
    level = page * 12 + slot + 1
    col, row = slot % 4, slot // 4
    path = SELECT + "page%d/L%d/" % (page, level)
    return {"name": "L%d" % level, "components": [
        rect((-198 + 132 * col, 110 - 112 * row), (124, 104)),
        {"type": "Image", "color": "#e4ebf2ff"},
        {"type": "Button"},
        {"type": "LevelSelect", "level": level, "txtMoves": path + "txtMoves",
         "txtNumber": path + "number",
         "icon": path + "icon", "badge": path + "badge",
         "imgBadges": ["UI/BadgeSolved", "UI/BadgePerfect"]}],
        "children": [
            {"name": "icon", "components": [rect((0, 12), (70, 70)),
                                            {"type": "Image", "raycastTarget": False}]},
            # Wide enough for three digits.
            {"name": "number", "components": [rect((-30, 34), (52, 28)), phone_text((-30, 34)), {
                "type": "Text", "text": str(level), "fontSize": 22, "color": "#3b6ea5ff",
                "alignment": "Left"}]},
            {"name": "badge", "components": [rect((44, 32), (34, 34)), {
                "type": "Image", "color": "#ffffff00", "raycastTarget": False}]},
            {"name": "txtMoves", "components": [rect((0, -38), (120, 26)), phone_text((0, -38)), {
                "type": "Text", "text": "-/-", "fontSize": 22, "color": "#000000ff"}]}]}


def page(index):
    first = index * 12 + 1
    return {"name": "page%d" % index, "components": [fill()], "children": [
        text("world", (0, 192), (520, 34), "%s - levels %d to %d" % (WORLDS[index], first,
                                                                     first + 11), 26,
             "#dfe7f0ff")] + [level_button(index, s) for s in range(12)]}


def page_number(index):
    return {"name": "p%d" % (index + 1), "components": [
        rect((-225 + 50 * index, -198), (42, 36)), {"type": "Image", "color": "#56606eff"},
        {"type": "Button"},
        {"type": "PageJump", "page": index, "current": SELECT + "pageNumbers/p%d/current" % (index + 1)}],
        "children": [
            {"name": "current", "active": False, "components": [
                fill(), {"type": "Image", "color": "#3b6ea5ff", "raycastTarget": False}]},
            {"name": "label", "components": [fill(), {
                "type": "Text", "text": str(index + 1), "fontSize": 22, "color": "#ffffffff"}]}]}


def arrow(name, x, picture, action):
    return {"name": name, "components": [
        rect((x, 0), (48, 48)), {"type": "Image", "sprite": picture},
        {"type": "Button", "onClick": [{"target": "Canvas", "component": "UIController",
                                        "action": action}]}]}


def level_select():
    return {"name": "lvlSelect", "components": [rect((0, -40), (620, 460))], "children":
            [page(i) for i in range(10)] +
            [arrow("prevBtn", -290, "UI/ArrowLeft", "btnPrevPage"),
             arrow("nextBtn", 290, "UI/ArrowRight", "btnNextPage"),
             {"name": "pageNumbers", "components": [fill()],
              "children": [page_number(i) for i in range(10)]},
             # What a press on a locked level says.
             text("lockedNote", (0, -236), (600, 30), "", 22, "#ffd56bff")]}


HELP = {
    "desktop": ("Roll a die: arrow keys or W A S D.\n"
                "Choose a die: Tab, or click it.\n\n"
                "Bring every numbered tile a die\nshowing its number.\n"
                "Undo takes back a move; Restart\nbegins the level again.\n\n"
                "Keys: Z undo, Y redo, H hint,\nEscape the menu or back."),
    "touch": ("Roll a die: swipe it the way it should go.\n"
              "Choose a die: tap it.\n\n"
              "Bring every numbered tile a die\nshowing its number.\n"
              "Undo takes back a move; Restart\nbegins the level again.")}


def help_panel():
    words = text("howTo", (0, 10), (580, 400), "", 28, "#dfe7f0ff")
    words["components"].append(dict({"type": "DeviceText"}, **HELP))
    return {"name": "defaultMenu", "active": False, "components": [rect((0, -40), (600, 440))],
            "children": [words]}


def see_through(env_label, env):
    """The see-through dice switch: a label and a toggle like the hide-scenery ones, a row lower."""
    label = json.loads(json.dumps(env_label))
    label["name"] = "seeThroughLabel"
    label["components"][0]["anchoredPosition"] = [-150, -104]
    next(c for c in label["components"] if c["type"] == "Text")["text"] = "See-through dice"
    toggle = json.loads(json.dumps(env))
    toggle["name"] = "seeThrough"
    toggle["components"][0]["anchoredPosition"] = [-6, -104]
    switch = next(c for c in toggle["components"] if c["type"] == "Toggle")
    switch["checkmark"] = MENU + "configMenu/seeThrough/check"
    switch["onValueChanged"] = [{"target": "Canvas", "component": "UIController",
                                 "action": "ToggleTransparency"}]
    return [label, toggle]


def on_phones(element, pos, size=None):
    """Gives an element its placement on a phone, upright and on its side, where a unit is half
    a CSS pixel and a fingertip-high button takes 88 units."""
    adjust = {"type": "AdjustUI", "MobilePosition": [pos[0], pos[1], 0]}
    if size:
        adjust["MobileSize"] = list(size)
    adjust["MobileOnItsSide"] = True
    parts = [c for c in element["components"] if c["type"] != "AdjustUI"]
    element["components"] = parts[:1] + [adjust] + parts[1:]
    return element


def edit(canvas):
    box = scene_lines.child(canvas, "Menu/panel/box")
    box["components"][0]["size"] = [640, 600]
    # Taller on a phone, for the taller top row.
    on_phones(box, (0, 0), (640, 680))
    keep = [c for c in box["children"]
            if c["name"] not in ("lvlSelect", "defaultMenu", "btnHelp")]
    by_name = {c["name"]: c for c in keep}
    by_name["title"]["components"][0]["anchoredPosition"] = [0, 262]
    on_phones(by_name["title"], (0, 302))
    # The top row: play, settings or levels, help, restart, quit.
    for name, x in (("playBtn", -256), ("configBtn", -128), ("lvlBtn", -128), ("btnReset", 128),
                    ("btnQuitGame", 256)):
        r = by_name[name]["components"][0]
        r["anchoredPosition"] = [x, 200]
        r["size"] = [120, 56]
        on_phones(by_name[name], (x, 224), (120, 88))
    at = next(i for i, c in enumerate(keep) if c["name"] == "btnReset")
    keep.insert(at, on_phones(button("btnHelp", (0, 200), (120, 56), "#56606eff",
                                     "btnToggleLevelSelect", "Help"), (0, 224), (120, 88)))
    at = next(i for i, c in enumerate(keep) if c["name"] == "configMenu")
    keep.insert(at, level_select())
    keep.insert(at + 1, help_panel())
    box["children"] = keep
    config = by_name["configMenu"]
    config["components"][0]["anchoredPosition"] = [0, -40]
    items = [c for c in config["children"]
             if c["name"] not in ("btnCredits", "seeThroughLabel", "seeThrough")]
    # See-through dice, under the other switches.
    at = next(i for i, c in enumerate(items) if c["name"] == "env") + 1
    items[at:at] = see_through(next(c for c in items if c["name"] == "envLabel"),
                               next(c for c in items if c["name"] == "env"))
    clear = next(c for c in items if c["name"] == "btnClear")
    clear["components"][0]["anchoredPosition"] = [-140, -172]
    clear["components"][0]["size"] = [250, 56]
    on_phones(clear, (-140, -180), (250, 88))
    items.append(on_phones(button("btnCredits", (140, -172), (250, 56), "#3b6ea5ff",
                                  "showCredits", "Credits", 28), (140, -180), (250, 88)))
    config["children"] = items
    # Above a level's own canvas (its touch hint), below the title card and the fade.
    next(c for c in canvas["components"] if c["type"] == "Canvas")["sortOrder"] = 5
    controller = next(c for c in canvas["components"] if c["type"] == "UIController")
    controller["pages"] = [SELECT + "page%d" % i for i in range(10)]
    controller["prevBtn"] = SELECT + "prevBtn"
    controller["nextBtn"] = SELECT + "nextBtn"
    controller["defaultMenu"] = MENU + "defaultMenu"
    controller["lockedNote"] = SELECT + "lockedNote"
    # Each interface sound its own: a tick, the menu's sweep, a level chosen.
    controller["sfxClick"] = "Sounds/UiClick"
    controller["sfxOpen"] = "Sounds/UiOpen"
    controller["sfxLevelSelect"] = "Sounds/UiLevelSelect"
    controller["mainCam"] = "MainCamera"
    controller["creditsObject"] = "CreditsScenery"
    controller["diceMaterials"] = ["_Dice/Materials/Dice", "_Dice/Materials/Dice-Rock",
                                   "_Dice/Materials/Dice-Ice", "_Dice/Materials/Dice-Gears",
                                   "_Dice/Materials/Dice-Fire", "_Dice/Materials/Dice-Air"]
    # The credits let their scenery show through.
    credits = scene_lines.child(canvas, "Credits")
    next(c for c in credits["components"] if c["type"] == "Image")["color"] = "#0b1018b0"
    # The marker for newly opened levels, on the corner of the menu button.
    flasher = scene_lines.child(canvas, "flasher")
    flasher["components"] = [
        rect((-30, -22), (44, 44), anchor=(1, 1)),
        {"type": "Image", "sprite": "UI/Flasher", "raycastTarget": False},
        {"type": "Animator", "states": [{"name": "Pulse", "length": 1.0, "loop": True, "tracks": [
            {"property": "scale", "times": [0, 0.5, 1],
             "values": [[1, 1, 1], [1.25, 1.25, 1], [1, 1, 1]]}]}]}]


if __name__ == "__main__":
    scene_lines.replace_root(SCENE, "Canvas", edit)
