"""The pieces the ten environments are built from, and the environments themselves.

An environment is laid out around a board of up to six cells across (the board's centre at the
origin, the ground at height 0 of the environment, which stands 3 below the dice). Everything
that never moves is joined into one mesh ("<World>/Meshes/Land"); what moves is made of the
"pebble" shape, so all of it draws together; light shafts and water sheets are the other two
draws. The camera looks from -Z, so tall things stand at the back and the sides.
"""
import contextlib
import math
import random

JOINED = "Scenery/Materials/Joined"
# Moving scenery this near the board's centre casts the sun's shadows; further off it casts none,
# so the shadow map stays fitted round the board and the dice's shadows stay sharp. The land
# casts none: its ring round the board would put every tile under the shadow map's taps, which
# costs a software rasteriser more than the frame allows.
NEAR = 6.0
WATER = "Scenery/Materials/Water"
ICE_SHEET = "Scenery/Materials/IceSheet"
SHAFT_WARM = "Scenery/Materials/ShaftWarm"
SHAFT_COOL = "Scenery/Materials/ShaftCool"
SHAFT_EMBER = "Scenery/Materials/ShaftEmber"
DIE_FACES = "Generated/DieFaces"
SOFT_CIRCLE = "Generated/SoftCircle"
CONTACT_SHADOW = "Scenery/Materials/ContactShadow"


def shared_materials():
    m = {
        JOINED: {"color": "#ffffff", "floats": {"_Specular": 0.05}},
        WATER: {"color": "#ffffff70", "transparent": True, "floats": {"_Specular": 0.6}},
        ICE_SHEET: {"color": "#ffffff90", "transparent": True, "floats": {"_Specular": 0.7}},
        SHAFT_WARM: {"shader": "lightshaft", "color": "#fff0c0b0", "transparent": True},
        SHAFT_COOL: {"shader": "lightshaft", "color": "#d8f4ffa0", "transparent": True},
        SHAFT_EMBER: {"shader": "lightshaft", "color": "#ffa050b0", "transparent": True},
        "Scenery/Materials/NetSelect": {"shader": "unlit", "color": "#ffd56b"},
        # The shade where the board stands over the ground: dark at its middle, soft at its rim.
        CONTACT_SHADOW: {"shader": "unlit", "color": "#00000099", "texture": SOFT_CIRCLE,
                         "transparent": True},
        "Scenery/Materials/NetCube": {"color": "#f6f0e0", "texture": DIE_FACES,
                                      "floats": {"_Specular": 0.2}},
    }
    for n in range(1, 7):
        col, row = (n - 1) % 3, (n - 1) // 3
        m["Scenery/Materials/NetFace-%d" % n] = {
            "color": "#f6f0e0", "texture": DIE_FACES, "floats": {"_Specular": 0.2},
            "vectors": {"_UvRect": [col / 3, 1 - (row + 1) / 2, 1 / 3, 1 / 2]}}
    return m


def one_prop(name, decal=False):
    """Makes everything a builder adds one prop."""
    def wrap(build):
        def built(self, *args, **kwargs):
            with self.prop(name, decal):
                return build(self, *args, **kwargs)
        return built
    return wrap


def rgb(h):
    h = h.lstrip("#")
    return [int(h[i:i + 2], 16) / 255 for i in (0, 2, 4)]


def hexc(c):
    return "#%02x%02x%02x" % tuple(max(0, min(255, round(v * 255))) for v in c)


def r3(v):
    return [round(float(x), 3) for x in v]


def renderer(mesh, material, shadows=True):
    """Moving scenery casts the sun's shadows onto the board; water, light and shade do not.
    Scenery takes no shadows itself: sampling the shadow map over all of it would cost a
    software rasteriser more than the frame allows."""
    return {"type": "MeshRenderer", "mesh": mesh, "material": material,
            "castShadows": shadows, "receiveShadows": False}


def far_off(o):
    """A moving prop far from the board: it takes shadows but casts none."""
    for c in o.get("components", []):
        if c["type"] == "MeshRenderer" and c["castShadows"]:
            c["castShadows"] = False
    for child in o.get("children", []):
        far_off(child)


def obj(name, position=(0, 0, 0), rotation=(0, 0, 0), scale=(1, 1, 1), mesh=None,
        material=None, components=(), children=(), shadows=True):
    o = {"name": name, "position": r3(position)}
    if any(rotation):
        o["rotation"] = r3(rotation)
    if tuple(scale) != (1, 1, 1):
        o["scale"] = r3(scale)
    comps = []
    if mesh:
        comps.append(renderer(mesh, material, shadows))
    comps.extend(components)
    if comps:
        o["components"] = comps
    if children:
        o["children"] = list(children)
    return o


class Environment:
    def __init__(self, name, palette):
        self.name = name
        self.pal = palette
        self.rng = random.Random("pebblix-" + name)
        self.land, self.water, self.movers = [], [], []
        self.water_material = WATER
        # What stands on the ground, each prop a list of its parts, for the layout check; and
        # the ground already taken, as circles (x, z, radius), so new props keep clear.
        self.props, self.taken = [], []
        self._prop = None

    # --- colours and placement ----------------------------------------------------------
    def col(self, c, jitter=0.06):
        base = rgb(self.pal[c] if isinstance(c, int) else c)
        f = 1 + self.rng.uniform(-jitter, jitter)
        return hexc([v * f for v in base])

    def reserve(self, x, z, radius):
        """Marks ground as taken, so later props keep clear of it."""
        self.taken.append((x, z, radius))

    def spot(self, rmin, rmax, tall=False, radius=0.6, take=True, tries=400):
        """A place in the ring rmin..rmax clear of the board and of what already stands; tall
        things stand behind the board's middle, away from the camera, where the wide view does
        not stretch them into a lean. The place is taken at once unless `take` is false (ground
        cover, which others may stand on)."""
        for _ in range(tries):
            a = self.rng.uniform(0, 2 * math.pi)
            r = math.sqrt(self.rng.uniform(rmin * rmin, rmax * rmax))
            x, z = r * math.cos(a), r * math.sin(a)
            if abs(x) < 4.8 + radius * 0.5 and abs(z) < 4.8 + radius * 0.5:
                continue
            if tall and z < 0.5:
                continue
            if any(math.hypot(x - tx, z - tz) < radius + tr for tx, tz, tr in self.taken):
                continue
            if take:
                self.reserve(x, z, radius)
            return x, z
        raise RuntimeError("%s: no room left for a prop of radius %.2f in %.1f..%.1f"
                           % (self.name, radius, rmin, rmax))

    @contextlib.contextmanager
    def prop(self, name, decal=False):
        """Parts added inside make one prop (a tree of trunk and crown; a mill)."""
        outer, self._prop = self._prop, {"name": name, "parts": [], "decal": decal}
        try:
            yield
        finally:
            if self._prop["parts"]:
                self.props.append(self._prop)
            self._prop = outer

    # --- the joined mesh --------------------------------------------------------------
    def part(self, shape, position, scale, color, rotation=(0, 0, 0), jitter=0.06, into=None):
        p = {"shape": shape, "position": r3(position), "scale": r3(scale),
             "color": self.col(color, jitter)}
        if any(rotation):
            p["rotation"] = r3(rotation)
        (self.land if into is None else into).append(p)
        if self._prop is not None:
            self._prop["parts"].append(p)
        else:  # a part on its own is a prop of its own; water lies flat like a decal
            self.props.append({"name": shape, "parts": [p], "decal": into is not None})

    def meshes(self):
        out = {"%s/Meshes/Land" % self.name: {"parts": self.land}}
        if self.water:
            out["%s/Meshes/Water" % self.name] = {"parts": self.water}
        return out

    def template(self, time):
        children = [obj("Land", mesh="%s/Meshes/Land" % self.name, material=JOINED,
                        shadows=False),
                    # EnvironmentFit sizes it to the board.
                    obj("ContactShadow", (0, 0.02, 0), mesh="plane", material=CONTACT_SHADOW,
                        shadows=False)]
        if self.water:
            children.append(obj("Water", mesh="%s/Meshes/Water" % self.name,
                                material=self.water_material, shadows=False))
        for m in self.movers:
            p = m["position"]
            if math.hypot(p[0], p[2]) >= NEAR:
                far_off(m)
        children.extend(self.movers)
        return {"name": "Environment", "position": [0, -3, 0],
                "components": [{"type": "EnvironmentFit"}, dict(type="TimeOfDay", **time)],
                "children": children}

    # --- static pieces ----------------------------------------------------------------
    @one_prop("tree")
    def tree(self, x, z, s=1.0, trunk=2, leaves=(0, 1)):
        self.part("cylinder", (x, 0.6 * s, z), (0.22 * s, 1.2 * s, 0.22 * s), trunk)
        self.part("pebble", (x, 1.6 * s, z), (1.3 * s, 1.1 * s, 1.3 * s), leaves[0])
        self.part("pebble", (x + 0.3 * s, 2.1 * s, z - 0.1 * s), (0.8 * s, 0.7 * s, 0.8 * s),
                  leaves[1])

    @one_prop("pine")
    def pine(self, x, z, s=1.0, trunk=2, needles=0, snow=None):
        self.part("cylinder", (x, 0.3 * s, z), (0.2 * s, 0.6 * s, 0.2 * s), trunk)
        for i, (h, w) in enumerate(((0.9, 1.3), (1.6, 1.0), (2.2, 0.7))):
            self.part("cone", (x, h * s, z), (w * s, 0.9 * s, w * s), needles,
                      rotation=(0, self.rng.uniform(0, 40), 0))
            if snow is not None and i == 2:
                self.part("cone", (x, (h + 0.28) * s, z), (w * 0.45 * s, 0.36 * s, w * 0.45 * s),
                          snow)

    @one_prop("rock")
    def rock(self, x, z, s=1.0, color=3, flat=0.6):
        self.part("pebble", (x, 0.15 * s, z), (s * self.rng.uniform(0.8, 1.3), s * flat,
                                              s * self.rng.uniform(0.8, 1.3)), color,
                  rotation=(0, self.rng.uniform(0, 180), 0))

    @one_prop("patch", decal=True)
    def patch(self, x, z, w, d, color, h=0.04):
        """A flat patch on the ground: grass, sand, moss or a path."""
        self.part("cylinder", (x, h / 2, z), (w, h, d), color, jitter=0.03)

    @one_prop("flowers", decal=True)
    def flowers(self, x, z, n, colors, spread=0.8):
        for _ in range(n):
            fx, fz = x + self.rng.uniform(-spread, spread), z + self.rng.uniform(-spread, spread)
            self.part("pebble", (fx, 0.12, fz), (0.14, 0.14, 0.14), self.rng.choice(colors))

    @one_prop("house")
    def house(self, x, z, s, wall, roof, yaw=0):
        self.part("cube", (x, 0.5 * s, z), (1.4 * s, 1.0 * s, 1.1 * s), wall, rotation=(0, yaw, 0))
        self.part("cone", (x, 1.35 * s, z), (1.9 * s, 0.8 * s, 1.7 * s), roof,
                  rotation=(0, yaw + 45, 0))

    @one_prop("column")
    def column(self, x, z, h, color, broken=False):
        self.part("cylinder", (x, 0.1, z), (0.9, 0.2, 0.9), color)
        self.part("cylinder", (x, 0.2 + h / 2, z), (0.6, h, 0.6), color)
        if not broken:
            self.part("cube", (x, 0.3 + h, z), (0.9, 0.2, 0.9), color)

    @one_prop("mesa")
    def mesa(self, x, z, s, colors):
        h = 0
        for i, c in enumerate(colors):
            w = s * (1.0 - 0.12 * i)
            lh = s * 0.7
            self.part("cylinder", (x, h + lh / 2, z), (w * 2.2, lh, w * 1.8), c,
                      rotation=(0, self.rng.uniform(0, 90), 0))
            h += lh

    @one_prop("peak")
    def peak(self, x, z, s, rock, snow):
        self.part("cone", (x, 1.5 * s, z), (3.2 * s, 3.0 * s, 3.0 * s), rock,
                  rotation=(0, self.rng.uniform(0, 60), 0))
        self.part("cone", (x, 2.45 * s, z), (1.2 * s, 1.1 * s, 1.12 * s), snow,
                  rotation=(0, self.rng.uniform(0, 60), 0))

    # --- moving pieces (all "pebble", so they draw together) --------------------------
    def pebble(self, name, position, scale, material, rotation=(0, 0, 0), components=(),
               children=()):
        return obj(name, position, rotation, scale, "pebble", material, components, children)

    def floating(self, name, position, scale, material, amplitude=0.3, frequency=1.0,
                 children=(), spin=None):
        comps = [{"type": "FloatingObject", "amplitude": amplitude, "frequency": frequency}]
        if spin:
            comps.append({"type": "AutomaticRotate", "rotation": list(spin)})
        self.movers.append(self.pebble(name, position, scale, material, components=comps,
                                       children=children))

    def mat(self, i):
        return "%s/Materials/Palette-%d" % (self.name, i)

    def circler(self, name, centre, radius, height, speed, body, wing):
        """A bird on a turning arm: AutomaticRotate carries it round."""
        bird = self.pebble("Bird", (radius, 0, 0), (0.18, 0.14, 0.4), self.mat(body),
                           children=[self.pebble("Wings", (0, 0.02, 0), (5.0, 0.3, 0.5),
                                                 self.mat(wing))])
        self.movers.append(obj(name, (centre[0], height, centre[1]),
                               components=[{"type": "AutomaticRotate",
                                            "rotation": [0, speed, 0]}], children=[bird]))

    @one_prop("mill")
    def mill(self, x, z, s, tower, cap, blade, rpm=12, yaw=0):
        """A windmill: its tower joins the land, its sails turn with a Rotator."""
        self.part("cylinder", (x, 1.2 * s, z), (1.0 * s, 2.4 * s, 1.0 * s), tower)
        self.part("cone", (x, 2.75 * s, z), (1.3 * s, 0.9 * s, 1.3 * s), cap)
        # The hub stands clear of the cap (radius 0.65 s), so the sails turn in front of it.
        a = math.radians(yaw)
        hx, hz = x - math.sin(a) * 0.9 * s, z - math.cos(a) * 0.9 * s
        sails = [self.pebble("Sail", (0, 0, 0), (0.22 * s, 2.6 * s, 0.06 * s), self.mat(blade),
                             rotation=(0, 0, ang)) for ang in (0, 90)]
        self.movers.append(obj("Mill", (hx, 2.2 * s, hz), (0, yaw, 0),
                               components=[{"type": "Rotator", "rpm": rpm,
                                            "axis": [0, 0, 1]}],
                               children=sails))

    def spinner(self, name, position, scale, material, rpm, axis, children=()):
        """Something turning with a Rotator; without a material it is only the pivot of its
        children."""
        comps = [{"type": "Rotator", "rpm": rpm, "axis": list(axis)}]
        if material is None:
            self.movers.append(obj(name, position, scale=scale, components=comps,
                                   children=children))
        else:
            self.movers.append(self.pebble(name, position, scale, material, components=comps,
                                           children=children))

    def shaft(self, x, z, height, width, material, tilt=(0, 0, 0), speed=3):
        self.movers.append(obj("LightShaft", (x, height / 2, z), tilt, (width, height, 1),
                               "quad", material, shadows=False,
                               components=[{"type": "GodRays", "animSpeed": speed,
                                            "fadeDistanceStart": 70,
                                            "fadeDistanceEnd": 35}]))

    def school(self, centre, radius, count, depth, looks, turn=24):
        """Fish after a target that a slow current carries round the pond."""
        cx, cz = centre
        base = "Environment/School%d" % len([m for m in self.movers if
                                             m["name"].startswith("School")])
        name = base.split("/")[1]
        # The target swims at the fish's depth: a fish turns its nose to it, so a target on the
        # floor would stand the fish on their heads.
        target = obj("Target", (radius, depth, 0))
        current = obj("Current", (0, 0, 0),
                      components=[{"type": "AutomaticRotate", "rotation": [0, turn, 0]}],
                      children=[target])
        fish = []
        for i in range(count):
            a = 2 * math.pi * i / count + self.rng.uniform(-0.3, 0.3)
            rr = radius * self.rng.uniform(0.5, 1.2)
            fname = "Fish%d" % i
            path = "%s/%s" % (base, fname)
            fish.append(obj(fname, (rr * math.cos(a), depth, rr * math.sin(a)),
                            components=[{"type": "Fish", "target": base + "/Current/Target",
                                         "fishMats": [self.mat(k) for k in looks],
                                         "fishTexture": [path + "/Body", path + "/Tail"]}],
                            children=[self.pebble("Body", (0, 0, 0), (0.2, 0.14, 0.46),
                                                  self.mat(looks[0])),
                                      self.pebble("Tail", (0, 0, -0.27), (0.04, 0.16, 0.16),
                                                  self.mat(looks[0]))]))
        self.movers.append(obj(name, (cx, 0, cz), children=[current] + fish))

    def figure(self, x, z, yaw, skin, shirt, legs, idle, work_rate=1.2, hat=None, y=0):
        """A jointed figure, its feet at height `y`: its animator's "isIdle" picks a gentle sway
        or its work."""
        n = len([m for m in self.movers if m["name"].startswith("Figure")])
        name = "Figure%d" % n
        me = "Environment/" + name
        states = [
            {"name": "Idle", "length": 2.4, "loop": True,
             "tracks": [{"property": "position", "times": [0, 0.5, 1],
                         "values": [[0, 0, 0], [0, 0.02, 0], [0, 0, 0]]}],
             "transitions": [{"to": "Work", "when": "isIdle", "is": False}]},
            {"name": "Work", "length": 1 / work_rate, "loop": True,
             "tracks": [{"property": "position", "times": [0, 0.5, 1],
                         "values": [[0, 0, 0], [0, 0.05, 0], [0, 0, 0]]}],
             "transitions": [{"to": "Idle", "when": "isIdle", "is": True}]}]

        def joint(jname, pos, limb_pos, limb_scale, material, amp, idle_amp, phase,
                  axis=(1, 0, 0)):
            return obj(jname, pos, components=[{"type": "JointSwing", "figure": me,
                                                "axis": list(axis), "amplitude": amp,
                                                "idleAmplitude": idle_amp, "rate": work_rate,
                                                "phase": phase}],
                       children=[self.pebble("Limb", limb_pos, limb_scale, material)])
        parts = [
            self.pebble("Body", (0, 0.78, 0), (0.36, 0.5, 0.24), self.mat(shirt)),
            joint("Neck", (0, 1.02, 0), (0, 0.13, 0), (0.24, 0.26, 0.24), self.mat(skin), 6, 2,
                  0.25, (0, 0, 1)),
            joint("ShoulderL", (-0.22, 0.96, 0), (0, -0.2, 0), (0.1, 0.42, 0.1), self.mat(shirt),
                  70, 4, 0.0),
            joint("ShoulderR", (0.22, 0.96, 0), (0, -0.2, 0), (0.1, 0.42, 0.1), self.mat(shirt),
                  70, 4, 0.5),
            joint("HipL", (-0.09, 0.56, 0), (0, -0.3, 0), (0.13, 0.52, 0.13), self.mat(legs),
                  12, 0, 0.5),
            joint("HipR", (0.09, 0.56, 0), (0, -0.3, 0), (0.13, 0.52, 0.13), self.mat(legs),
                  12, 0, 0.0),
        ]
        if hat is not None:
            parts.append(self.pebble("Hat", (0, 1.32, 0), (0.34, 0.1, 0.34), self.mat(hat)))
        self.reserve(x, z, 0.4)
        self.movers.append(obj(name, (x, y, z), (0, yaw, 0),
                               components=[{"type": "Animator", "states": states},
                                           {"type": "HumanoidController", "isIdle": idle}],
                               children=parts))


# --- the ten worlds --------------------------------------------------------------------
# Each world places its hand-set props first and takes their ground, then scatters the rest
# with spot(), which keeps every prop clear of those already standing.
def meadow(e):
    # Rolling and goals: a gentle farm meadow, stones floating over the grass.
    e.reserve(-7.5, 6.5, 1.7)
    e.house(-7.5, 6.5, 1.3, 4, 5, yaw=20)
    e.patch(-6.2, 4.8, 1.2, 2.6, 2, h=0.02)  # the path to the door
    e.figure(-5.6, 5.4, 200, 4, 5, 2, idle=False, hat=6)
    for _ in range(9):
        e.patch(*e.spot(5, 12, take=False), e.rng.uniform(2, 4), e.rng.uniform(1.5, 3), 1,
                h=0.03)
    for _ in range(14):
        s = e.rng.uniform(0.8, 1.3)
        x, z = e.spot(5.5, 12, tall=True, radius=0.75 * s)
        e.tree(x, z, s)
    for _ in range(10):
        s = e.rng.uniform(0.3, 0.6)
        x, z = e.spot(5, 11, radius=0.7 * s)
        e.rock(x, z, s, 3)
    for _ in range(12):
        x, z = e.spot(5, 10, take=False)
        e.flowers(x, z, 5, [5, 6, 7])
    for i in range(6):
        x, z = e.spot(5.2, 8, radius=0.4)
        e.floating("Stone%d" % i, (x, e.rng.uniform(1.0, 2.2), z),
                   (0.5, 0.35, 0.45), e.mat(3), amplitude=0.25)


def pond(e, x, z, rx, rz, floor, bank):
    """A frozen pond set into the snow: a dark floor, a bank of drifted snow round its rim
    standing a little above the ice sheet."""
    e.reserve(x, z, max(rx, rz) + 0.6)
    with e.prop("pond"):
        e.part("cylinder", (x, 0.01, z), (2 * rx, 0.02, 2 * rz), floor, jitter=0.03)
        n = int(2 * math.pi * max(rx, rz) / 0.7)
        for k in range(n):
            a = 2 * math.pi * k / n
            px, pz = x + (rx + 0.2) * math.cos(a), z + (rz + 0.2) * math.sin(a)
            # Along the rim: the drift's long side follows the bank.
            yaw = -math.degrees(math.atan2(rz * math.cos(a), -rx * math.sin(a)))
            e.part("pebble", (px, 0.1, pz), (1.4, 0.7, 0.9), bank, rotation=(0, yaw, 0))
    e.part("disc", (x, 0.38, z), (2 * rx, 1, 2 * rz), 5, into=e.water)


def frost(e):
    # Blank cells and the Ice die: frozen ponds in a pine wood, fish under the ice.
    e.water_material = ICE_SHEET
    lake = (6.8, 4.0)
    pond(e, lake[0], lake[1], 2.4, 3.15, 6, 0)
    e.school(lake, 1.4, 5, 0.2, [4, 3, 1], turn=20)
    pond(e, -7.0, 1.0, 1.65, 2.15, 6, 0)
    e.school((-7.0, 1.0), 1.0, 3, 0.2, [4, 1], turn=-26)
    for _ in range(8):
        x, z = e.spot(5, 12, radius=1.2, take=False)
        with e.prop("drift", decal=True):  # drifts lie on the ground; trees stand in them
            e.part("pebble", (x, 0, z), (e.rng.uniform(2, 4), 0.7, e.rng.uniform(1.5, 3)), 0)
    for _ in range(18):
        s = e.rng.uniform(0.8, 1.4)
        x, z = e.spot(5.5, 12, tall=True, radius=0.7 * s)
        e.pine(x, z, s, trunk=6, needles=2, snow=0)
    for _ in range(8):
        s = e.rng.uniform(0.3, 0.6)
        x, z = e.spot(5, 11, radius=0.7 * s)
        e.rock(x, z, s, 3)
    for i in range(3):
        x, z = e.spot(5, 8, radius=0.5)
        # A six-armed flake, turning about the upright so its arms catch the light.
        arms = [e.pebble("Arm", (0, 0, 0), (3.0, 0.3, 0.3), e.mat(7), rotation=(0, 0, a))
                for a in (0, 60, 120)]
        e.floating("Flake%d" % i, (x, e.rng.uniform(2.0, 3.0), z), (0.25, 0.25, 0.12),
                   e.mat(7), amplitude=0.4, spin=(0, 40, 0), children=arms)


def foundry(e):
    # Gears and the Gear die: a foundry hall of furnaces, turning wheels and light shafts.
    e.patch(0, 0, 26, 26, 5, h=0.02)
    for i in range(7):
        x, z = -10 + i * 3.3, 9.5
        e.reserve(x, z, 1.7)
        with e.prop("furnace"):
            e.part("cube", (x, 1.5, z), (3.0, 3.0, 1.2), 0)
            e.part("cube", (x, 2.2, z - 0.62), (1.0, 1.2, 0.05), 7, jitter=0.02)  # lit window
    for x in (-9, 9):
        for zz in (-2, 3, 7):
            e.reserve(x, zz, 1.4)
            e.part("cube", (x, 1.2, zz), (1.6, 2.4, 2.2), 1)
    for x, z in ((-7, 6), (7.5, 6.5)):
        e.reserve(x, z, 0.9)
        with e.prop("chimney"):
            e.part("cylinder", (x, 2.0, z), (1.2, 4.0, 1.2), 0)
            e.part("cylinder", (x, 4.05, z), (1.0, 0.1, 1.0), 4, jitter=0.02)
    e.reserve(0, 7.5, 3.1)
    with e.prop("bench"):  # the casting bench and its glowing mould
        e.part("cube", (0, 0.25, 7.5), (6, 0.5, 1.0), 2)
        e.part("pebble", (0, 0.5, 7.5), (1.2, 0.5, 0.7), 4, jitter=0.02)
    # Wheels on the back wall and lying on the floor, turning both ways.
    for i, (x, z, rpm) in enumerate(((-5.5, 8.6, 6), (-3.2, 8.6, -8), (4.0, 8.6, 5))):
        spokes = [e.pebble("Spoke", (0, 0, 0), (0.18, 1.9, 0.1), e.mat(3), rotation=(0, 0, a))
                  for a in (0, 60, 120)]
        e.movers.append(e.pebble("Wheel%d" % i, (x, 1.8, z), (1.2, 1.2, 0.2), e.mat(2),
                                 components=[{"type": "Rotator", "rpm": rpm, "axis": [0, 0, 1]}],
                                 children=spokes))
    for name, (x, z), r, rpm, rim, arm in (("Flywheel", (7.0, 1.0), 0.8, -10, 6, 3),
                                           ("Governor", (-6.5, -4.0), 0.6, 14, 2, 7)):
        # A wheel on its plinth, turning flat; its spokes and weights show it turn.
        e.reserve(x, z, r + 0.4)
        e.part("cylinder", (x, 0.175, z), (0.7, 0.35, 0.7), 1)
        spokes = [e.pebble("Spoke", (0, 0.06, 0), (2 * r * 1.05, 0.14, 0.18), e.mat(arm),
                           rotation=(0, a, 0)) for a in (0, 90)]
        weights = [e.pebble("Weight", (sx * r * 0.8, 0.16, 0), (0.28, 0.28, 0.28), e.mat(arm))
                   for sx in (-1, 1)]
        e.spinner(name, (x, 0.45, z), (1, 1, 1), None, rpm, (0, 1, 0),
                  children=[e.pebble("Rim", (0, 0, 0), (2 * r, 0.18, 2 * r), e.mat(rim))]
                  + spokes + weights)
    for x in (-5.5, -2.2, 1.2, 4.6):
        e.shaft(x, 6.8, 7.0, 1.1, SHAFT_WARM, tilt=(-22, 0, 8))
    e.figure(1.8, 6.6, 180, 6, 5, 0, idle=False, work_rate=1.6)
    for _ in range(10):
        x, z = e.spot(5, 11, radius=0.6)
        e.part("cube", (x, 0.3, z), (0.7, 0.6, 0.7), e.rng.choice([2, 6, 1]),
               rotation=(0, e.rng.uniform(0, 90), 0))


def cliff_wall(e, start, end, height, rock, strata, top):
    """A cliff: blocks of layered rock stepping along a line, grass on their tops."""
    (x0, z0), (x1, z1) = start, end
    length = math.hypot(x1 - x0, z1 - z0)
    n = max(2, int(length / 2.6))
    yaw = -math.degrees(math.atan2(z1 - z0, x1 - x0))
    with e.prop("cliff"):
        for i in range(n):
            t = (i + 0.5) / n
            x, z = x0 + (x1 - x0) * t, z0 + (z1 - z0) * t
            e.reserve(x, z, 1.8)
            h = height * e.rng.uniform(0.75, 1.1)
            w = length / n * 1.25
            turn = yaw + e.rng.uniform(-8, 8)
            e.part("cube", (x, h / 2, z), (w, h, 2.6), rock, rotation=(0, turn, 0))
            for k in range(1, 3):  # bands of paler stone across the face
                e.part("cube", (x, h * k / 3, z), (w * 1.02, 0.22, 2.64), strata, jitter=0.03,
                       rotation=(0, turn, 0))
            e.part("cube", (x, h + 0.08, z), (w * 1.04, 0.16, 2.7), top, jitter=0.04,
                   rotation=(0, turn, 0))


def cliffs(e):
    # The four winds: a windy headland under grey cliffs, mills and bent trees, clouds racing.
    cliff_wall(e, (-15, 10.0), (15, 9.2), 4.5, 2, 5, 0)
    cliff_wall(e, (-11.0, 7.4), (-10.5, -4), 3.2, 2, 5, 0)
    for i, (x, z, yaw) in enumerate(((-6.5, 5.0, 10), (5.5, 5.5, -15), (8.5, 0.5, -40))):
        e.reserve(x, z, 1.5)
        e.mill(x, z, 0.9, 5, 4, 3, rpm=18 + 4 * i, yaw=yaw)
    e.figure(-5.4, 3.0, 160, 5, 4, 2, idle=True, hat=1)
    for _ in range(8):
        x, z = e.spot(5, 12, take=False)
        e.patch(x, z, e.rng.uniform(2, 4), e.rng.uniform(1.5, 3), 6, h=0.03)
    for _ in range(5):
        w, h, d = e.rng.uniform(2.5, 4), e.rng.uniform(1.2, 2.2), e.rng.uniform(2, 3)
        x, z = e.spot(6, 13, tall=True, radius=0.45 * max(w, d))
        with e.prop("boulder"):
            e.part("pebble", (x, 0.2, z), (w, h, d), 2)
    for _ in range(10):
        s = e.rng.uniform(0.3, 0.7)
        x, z = e.spot(5, 11, radius=0.7 * s)
        e.rock(x, z, s, 1)
    for _ in range(6):
        s = e.rng.uniform(0.8, 1.1)
        x, z = e.spot(5.5, 11, radius=1.1 * s)
        with e.prop("bent tree"):  # bent by the wind, its crown blown to one side
            e.part("cylinder", (x, 0.6 * s, z), (0.2 * s, 1.2 * s, 0.2 * s), 2,
                   rotation=(0, 0, 14))
            e.part("pebble", (x + 0.3 * s, 1.35 * s, z), (1.5 * s, 0.7 * s, 0.9 * s), 0)
    for i in range(4):
        # High over the cliff tops, each at a height of its own.
        x, z = e.spot(6, 12, tall=True, take=False)
        puff = [e.pebble("Puff", (0.7, 0.1, 0), (0.7, 0.6, 0.7), e.mat(7))]
        e.floating("Cloud%d" % i, (x, 5.4 + 1.3 * i, z), (1.6, 0.8, 1.1), e.mat(7),
                   amplitude=0.2, children=puff)


def canyon(e):
    # Arrow-ice: a red canyon with a frozen stream, hawks circling overhead.
    e.reserve(0, 9.5, 3.0)
    with e.prop("arch"):
        e.part("cube", (0, 2.8, 9.5), (5.0, 0.9, 1.2), 0)
        e.part("cube", (-2.0, 1.2, 9.5), (1.0, 2.4, 1.2), 1)
        e.part("cube", (2.0, 1.2, 9.5), (1.0, 2.4, 1.2), 1)
    e.figure(5.8, -2.6, 230, 5, 3, 2, idle=True, hat=5)
    # A stream, frozen in sweeps that point the way it ran.
    with e.prop("stream", decal=True):
        for i in range(9):
            t = i / 8
            x, z = -11 + 22 * t, -6.2 + 2.0 * math.sin(t * 5)
            e.part("cylinder", (x, 0.02, z), (3.2, 0.04, 1.6), 7,
                   rotation=(0, -20 * math.cos(t * 5), 0))
    for _ in range(9):
        s = e.rng.uniform(0.9, 1.5)
        x, z = e.spot(7, 13, tall=True, radius=1.15 * s)
        e.mesa(x, z, s, [0, 1, 0, 2][:e.rng.randint(2, 4)])
    for _ in range(12):
        s = e.rng.uniform(0.3, 0.7)
        x, z = e.spot(5, 11, radius=0.7 * s)
        e.rock(x, z, s, e.rng.choice([0, 2]))
    for _ in range(7):
        s = e.rng.uniform(0.7, 1.1)
        x, z = e.spot(5, 10, tall=True, radius=0.45 * s)
        with e.prop("cactus"):
            e.part("cylinder", (x, 0.7 * s, z), (0.3 * s, 1.4 * s, 0.3 * s), 4)
            e.part("cylinder", (x + 0.25 * s, 0.9 * s, z), (0.16 * s, 0.5 * s, 0.16 * s), 4)
            e.part("cylinder", (x, 0.7 * s, z), (0.6 * s, 0.16 * s, 0.16 * s), 4)
    e.circler("Hawk0", (-2, 9), 3.0, 5.0, 24, 6, 6)
    e.circler("Hawk1", (-8, 2), 2.0, 5.4, -30, 2, 6)


def ember(e):
    # The Fire die: a volcanic cave, lava pools glowing, embers rising, shafts of heat.
    pools = [(6.5, 3.0, 2.4), (-7.0, 1.5, 2.0), (2.0, 8.0, 2.6), (-3.5, 7.5, 1.6)]
    for x, z, r in pools:
        e.reserve(x, z, r * 0.7)
        e.patch(x, z, r * 1.25, r, 5, h=0.03)
        e.patch(x, z, r, r * 0.75, 2, h=0.06)
        e.patch(x + 0.2, z, r * 0.5, r * 0.4, 3, h=0.07)
        e.shaft(x, z, 6.0, r * 0.7, SHAFT_EMBER, speed=6)
    for _ in range(12):
        s = e.rng.uniform(0.8, 1.6)
        x, z = e.spot(6, 12, tall=True, radius=0.5 * s)
        e.part("cone", (x, 1.0 * s, z), (1.0 * s, 2.0 * s, 1.0 * s), e.rng.choice([0, 1]))
    for _ in range(14):
        s = e.rng.uniform(0.4, 0.9)
        x, z = e.spot(5, 11, radius=0.7 * s)
        e.rock(x, z, s, e.rng.choice([0, 4]))
    for _ in range(8):
        x, z = e.spot(5.5, 10, radius=0.3)
        e.part("cone", (x, 0.4, z), (0.35, 0.8, 0.35), 6, rotation=(e.rng.uniform(-20, 20), 0, 0))
    for i in range(8):
        x, z, r = pools[i % len(pools)]
        e.floating("Ember%d" % i, (x + e.rng.uniform(-1, 1), e.rng.uniform(1.0, 2.5),
                                   z + e.rng.uniform(-1, 1)),
                   (0.12, 0.12, 0.12), e.mat(3), amplitude=0.6, frequency=1.5)


def sky(e):
    # The Air die: high above the clouds, islands floating, birds on the wind.
    isles = [(-7.0, 5.0, 1.3), (7.0, 5.5, 1.1), (0.5, 9.5, 1.5), (-9.5, -1.0, 0.9),
             (9.0, -0.5, 0.8)]
    for x, z, s in isles:
        e.reserve(x, z, 0.9 * s + 0.3)
    with e.prop("cloud sea", decal=True):  # the tops of the clouds far below
        for _ in range(16):
            x, z = e.spot(6, 13, take=False, radius=0.3)
            s = e.rng.uniform(1.2, 2.4)
            e.part("pebble", (x, -0.4, z), (s * 1.6, s * 0.6, s), e.rng.choice([0, 1, 5]))
    for i, (x, z, s) in enumerate(isles):
        rockbelow = [e.pebble("Grass", (0, 0.42, 0), (1.05, 0.25, 1.05), e.mat(2)),
                     e.pebble("Tree", (0.2, 0.9, 0.1), (0.5, 0.6, 0.5), e.mat(2))]
        e.floating("Isle%d" % i, (x, e.rng.uniform(0.8, 1.8), z), (1.8 * s, 1.2 * s, 1.8 * s),
                   e.mat(3), amplitude=0.3, frequency=0.6, children=rockbelow)
    for i in range(4):
        x, z = e.spot(5, 10, radius=1.1)
        e.floating("Cloud%d" % i, (x, e.rng.uniform(2.0, 3.5), z), (1.4, 0.6, 1.0), e.mat(0),
                   amplitude=0.25, frequency=0.5,
                   children=[e.pebble("Puff", (0.6, 0.15, 0), (0.7, 0.9, 0.8), e.mat(0))])
    e.circler("Gull0", (-8, 5), 2.5, 4.0, 30, 0, 6)
    e.circler("Gull1", (8, 3), 2.5, 4.2, -22, 0, 6)


def lagoon(e):
    # Combinations: a warm lagoon, palm islets, fish in the shallows, a fisher on the jetty.
    sand = [(-7.0, 4.5, 3.6, 3.0), (7.5, 5.0, 3.0, 3.5), (0.0, 10.0, 5.0, 2.4),
            (-9.5, -3.0, 2.4, 2.8), (8.5, -3.5, 2.2, 2.2)]
    for i, (x, z, w, d) in enumerate(sand):
        e.reserve(x, z, 0.8 * max(w, d))
        with e.prop("islet"):
            e.part("pebble", (x, 0, z), (w * 1.8, 0.6, d * 1.8), 0, jitter=0.03)
            for k in range(2 if i < 4 else 0):
                px, pz = x + (k - 0.5) * w * 0.6, z + e.rng.uniform(-d * 0.3, d * 0.3)
                lean = e.rng.uniform(-18, 18)
                for j in range(5):
                    e.part("cylinder", (px + j * 0.12 * math.sin(math.radians(lean)),
                                        0.3 + j * 0.5, pz), (0.2, 0.55, 0.2), 2,
                           rotation=(0, 0, -lean))
                tx = px + 5 * 0.12 * math.sin(math.radians(lean))
                for a in range(0, 360, 60):
                    e.part("pebble", (tx + 0.55 * math.cos(math.radians(a)), 2.65,
                                      pz + 0.55 * math.sin(math.radians(a))), (1.2, 0.14, 0.4),
                           1, rotation=(0, -a, -15))
            if i == 0:
                # The jetty runs from this beach out over the water; a pole holds a pinwheel.
                for j in range(6):
                    e.part("cube", (-5.0, 0.35, 2.5 - j * 0.8), (1.4, 0.12, 0.7), 2)
                    e.part("cylinder", (-5.6, 0.15, 2.5 - j * 0.8), (0.12, 0.5, 0.12), 2)
                e.part("cylinder", (-7.3, 0.8, 2.2), (0.08, 1.6, 0.08), 2)
    e.reserve(-5.0, 0, 1.0)
    e.figure(-5.0, -1.2, 90, 3, 6, 2, idle=True, hat=4, y=0.41)
    # Shallows: a clear sheet of water over fish, and sun shafts through it.
    e.part("disc", (5.5, 0.35, 0.5), (5.0, 1, 5.5), 6, into=e.water)
    e.part("disc", (-2.0, 0.35, 6.5), (4.5, 1, 3.0), 6, into=e.water)
    e.school((5.5, 0.5), 1.5, 5, 0.15, [3, 4, 7], turn=18)
    e.school((-2.0, 6.5), 1.0, 3, 0.15, [4, 7], turn=-24)
    for x, z in ((4.5, 1.5), (6.5, -0.5), (-1.5, 6.0)):
        e.shaft(x, z, 4.0, 0.9, SHAFT_COOL, tilt=(0, 0, 12))
    for i, (x, z) in enumerate(((3.0, -5.5), (10.5, 1.0), (-4.0, 9.5))):
        e.floating("Buoy%d" % i, (x, 0.3, z), (0.35, 0.45, 0.35), e.mat(7), amplitude=0.08,
                   frequency=1.2)
    e.spinner("Pinwheel", (-7.3, 1.6, 2.05), (0.1, 1.1, 0.1), e.mat(3), 30, (0, 0, 1))
    e.circler("Gull0", (2, 10), 3.0, 4.5, 26, 5, 5)


def ruins(e):
    # Combinations: overgrown ruins, crystals turning over an altar in a shaft of light.
    altar = (7.5, 0.5)
    e.reserve(altar[0], altar[1], 1.4)
    with e.prop("altar"):
        e.part("cube", (altar[0], 0.4, altar[1]), (2.0, 0.8, 1.4), 1)
        e.part("cube", (altar[0], 0.9, altar[1]), (1.6, 0.2, 1.0), 5)
    for i in range(3):
        e.floating("Crystal%d" % i, (altar[0] - 0.6 + 0.6 * i, 1.9 + 0.2 * i, altar[1]),
                   (0.3, 0.6, 0.14), e.mat(4), amplitude=0.2, spin=(0, 45 + 20 * i, 0))
    e.shaft(altar[0], altar[1], 7.0, 1.6, SHAFT_WARM, tilt=(0, 0, -10), speed=2)
    for i in range(8):
        a = math.radians(30 + i * 17)
        x, z = 9.0 * math.cos(a) - 0.5, 9.0 * math.sin(a) - 1.0
        e.reserve(x, z, 0.6)
        e.column(x, z, e.rng.uniform(1.2, 3.0), 0, broken=e.rng.random() < 0.5)
    e.shaft(-6.0, 6.0, 6.0, 1.0, SHAFT_WARM, tilt=(0, 0, -10), speed=2)
    e.figure(5.6, 2.4, 120, 5, 7, 6, idle=True, hat=5)
    for _ in range(9):
        x, z = e.spot(5, 12, take=False)
        e.patch(x, z, e.rng.uniform(2, 4), e.rng.uniform(1.5, 3), 2, h=0.03)
    for _ in range(12):
        x, z = e.spot(5, 11, radius=0.55)
        e.part("cube", (x, 0.25, z), (0.9, 0.5, 0.6), e.rng.choice([0, 1, 6]),
               rotation=(0, e.rng.uniform(0, 90), e.rng.uniform(-10, 10)))
    for _ in range(8):
        s = e.rng.uniform(0.7, 1.1)
        x, z = e.spot(5.5, 11, tall=True, radius=0.75 * s)
        e.tree(x, z, s, trunk=6, leaves=(3, 2))


def summit(e):
    # The hardest: the top of the world, peaks all round, clouds below, an eagle.
    # A cairn, and prayer flags strung from its pole to a second pole.
    e.reserve(-6.0, 5.0, 0.6)
    e.reserve(-2.6, 7.2, 0.4)
    with e.prop("cairn"):
        for i, s in enumerate((0.9, 0.7, 0.5, 0.35)):
            e.part("pebble", (-6.0, 0.2 + i * 0.3, 5.0), (s, 0.4, s * 0.9), 1)
        e.part("cylinder", (-6.0, 1.1, 5.0), (0.06, 2.2, 0.06), 2)
        e.part("cylinder", (-2.6, 0.8, 7.2), (0.06, 1.6, 0.06), 2)
        for i in range(7):
            t = (i + 0.5) / 7
            e.part("cube", (-6.0 + 3.4 * t, 2.05 - 0.9 * t + 0.5 * t * (t - 1), 5.0 + 2.2 * t),
                   (0.3, 0.35, 0.03), [5, 4, 6, 0][i % 4], rotation=(0, -33, 0), jitter=0.02)
    for _ in range(10):
        s = e.rng.uniform(1.0, 1.7)
        x, z = e.spot(8, 16, tall=True, radius=2.0 * s)
        e.peak(x, z, s, e.rng.choice([1, 2]), 0)
    for _ in range(14):
        s = e.rng.uniform(0.3, 0.8)
        x, z = e.spot(5, 11, radius=0.7 * s)
        e.rock(x, z, s, e.rng.choice([1, 2]))
    for _ in range(8):
        x, z = e.spot(5, 12, take=False)
        with e.prop("snowfield", decal=True):
            e.part("pebble", (x, 0, z), (e.rng.uniform(2, 3.5), 0.5, e.rng.uniform(1.5, 2.5)), 0)
    for i in range(5):
        x, z = e.spot(6, 12, radius=1.6)
        e.floating("Cloud%d" % i, (x, e.rng.uniform(0.6, 1.4), z), (2.2, 0.5, 1.3), e.mat(7),
                   amplitude=0.15, frequency=0.4,
                   children=[e.pebble("Puff", (0.6, 0.2, 0), (0.6, 0.9, 0.7), e.mat(7))])
    e.shaft(6.0, 6.0, 7.0, 1.8, SHAFT_WARM, tilt=(0, 0, -18), speed=1.5)
    e.circler("Eagle", (-7, 7), 3.0, 6.0, 16, 3, 2)


ENVIRONMENTS = {
    "Meadow": meadow, "Frost": frost, "Foundry": foundry, "Cliffs": cliffs, "Canyon": canyon,
    "Ember": ember, "Sky": sky, "Lagoon": lagoon, "Ruins": ruins, "Summit": summit,
}


# --- the die net on the title screen -----------------------------------------------------
def die_net():
    """Six faces on hinges around a bottom face; folded they make a die, and a pointer
    resting over it opens it flat."""
    face_scale = (0.96, 0.04, 0.96)

    def face(n, pos=(0, 0, 0)):
        return obj("Face%d" % n, pos, scale=face_scale, mesh="cube",
                   material="Scenery/Materials/NetFace-%d" % n)

    def hinge(name, pos, rot, child_pos, n, more=()):
        return obj(name, pos, rot, components=[{"type": "PivotUnwrap"}],
                   children=[face(n, child_pos)] + list(more))

    lid = hinge("HingeTop", (0, 0, 1.0), (270, 0, 0), (0, 0, 0.5), 6)
    front = hinge("HingeFront", (0, 0, 0.5), (270, 0, 0), (0, 0, 0.5), 4, [lid])
    back = hinge("HingeBack", (0, 0, -0.5), (90, 0, 0), (0, 0, -0.5), 3)
    right = hinge("HingeRight", (0.5, 0, 0), (0, 0, 90), (0.5, 0, 0), 2)
    left = hinge("HingeLeft", (-0.5, 0, 0), (0, 0, 270), (-0.5, 0, 0), 5)
    me = "DieNet"
    pivots = [me + "/Net/HingeFront", me + "/Net/HingeFront/HingeTop", me + "/Net/HingeBack",
              me + "/Net/HingeRight", me + "/Net/HingeLeft"]
    net = obj("Net", (0, 0, 0), children=[face(1), front, back, right, left])
    # The solid die sits just inside the face plates (0.48 to 0.52 from its centre): level
    # with them, the two would fight for the same pixels.
    cube = obj("Cube", (0, 0.5, 0), mesh="die",
               material="Scenery/Materials/NetCube")
    select = obj("Selection", (0, 0.03, 0.5), scale=(3.4, 1, 4.4), mesh="square",
                 material="Scenery/Materials/NetSelect")
    select["active"] = False
    return {"name": "DieNet",
            "components": [{"type": "BoxCollider", "isTrigger": True, "center": [0, 0.5, 0.5],
                            "size": [3.2, 1.6, 4.2]},
                           {"type": "PivotController", "Pivots": pivots,
                            "CubeObject": me + "/Cube", "SelectionObject": me + "/Selection"}],
            "children": [net, cube, select]}
