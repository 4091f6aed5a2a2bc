#!/usr/bin/env python3
"""Checks the ten worlds' scenery for faults a player would see (that worlds.json is what the
generator makes is make_worlds.py --check's to say).

  - props of one world do not pass through one another, nor into the board's footprint;
  - what stands on the ground touches it (or the top of another prop) and is not sunk into it;
  - a turning prop does not turn about its own axis of symmetry (it would look still);
  - the title's die net: the solid die lies inside the face plates, not level with them.

Props are compared by bounding boxes (each part's box, turned with the part), slightly inset for
round shapes, whose boxes' corners are empty. Moving props are checked over their motion.

Run:  python3 tools/scenery/check_worlds.py        (exit status 1 lists every fault)
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_worlds  # noqa: E402
import scenery_kit as kit  # noqa: E402

# The board's footprint at the scale the scenery is laid out for (six cells across, with room
# for a die at the edge), and how close a prop may come to it.
BOARD_HALF = 3.75
TOUCH = 0.03    # faces this close count as touching, not passing through
ROUND = {"pebble": 0.8, "sphere": 0.8, "cylinder": 0.9, "cone": 0.9, "disc": 0.9}
# Shapes that look the same turned about their y axis, and those that look the same turned
# about any axis along which the other two sizes are equal.
ROUND_ABOUT_Y = {"cylinder", "cone", "disc"}
ROUND_ANY = {"pebble", "sphere"}


# --- small linear algebra -----------------------------------------------------------------
def matmul(a, b):
    return [[sum(a[i][k] * b[k][j] for k in range(4)) for j in range(4)] for i in range(4)]


def euler(rx, ry, rz):
    """The engine's Euler rotation: about Z, then X, then Y (degrees)."""
    x, y, z = (math.radians(v) for v in (rx, ry, rz))
    cx, sx, cy, sy, cz, sz = math.cos(x), math.sin(x), math.cos(y), math.sin(y), math.cos(z), math.sin(z)
    RX = [[1, 0, 0, 0], [0, cx, -sx, 0], [0, sx, cx, 0], [0, 0, 0, 1]]
    RY = [[cy, 0, sy, 0], [0, 1, 0, 0], [-sy, 0, cy, 0], [0, 0, 0, 1]]
    RZ = [[cz, -sz, 0, 0], [sz, cz, 0, 0], [0, 0, 1, 0], [0, 0, 0, 1]]
    return matmul(RY, matmul(RX, RZ))


def about(axis, degrees):
    x, y, z = axis
    n = math.sqrt(x * x + y * y + z * z)
    x, y, z = x / n, y / n, z / n
    c, s = math.cos(math.radians(degrees)), math.sin(math.radians(degrees))
    t = 1 - c
    return [[t * x * x + c, t * x * y - s * z, t * x * z + s * y, 0],
            [t * x * y + s * z, t * y * y + c, t * y * z - s * x, 0],
            [t * x * z - s * y, t * y * z + s * x, t * z * z + c, 0], [0, 0, 0, 1]]


def trs(position=(0, 0, 0), rotation=(0, 0, 0), scale=(1, 1, 1)):
    m = euler(*rotation)
    for i in range(3):
        for j in range(3):
            m[i][j] *= scale[j]
        m[i][3] = position[i]
    return m


def point(m, p):
    return tuple(sum(m[i][k] * p[k] for k in range(3)) + m[i][3] for i in range(3))


def sub(a, b):
    return tuple(x - y for x, y in zip(a, b))


def cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def dot(a, b):
    return sum(x * y for x, y in zip(a, b))


# --- boxes --------------------------------------------------------------------------------
class Box:
    """A turned (and possibly sheared) box: its eight corners and three edge directions."""

    def __init__(self, m, shape):
        # Inset across only: a round shape's top and bottom reach its box.
        k = ROUND.get(shape, 1.0)
        hx, hy, hz = 0.5 * k, (0.0 if shape == "disc" else 0.5), 0.5 * k
        if shape == "quad":
            hx, hy, hz = 0.5, 0.5, 0.0
        self.corners = [point(m, (sx * hx, sy * hy, sz * hz))
                        for sx in (-1, 1) for sy in (-1, 1) for sz in (-1, 1)]
        o = point(m, (0, 0, 0))
        self.edges = [sub(point(m, e), o) for e in ((1, 0, 0), (0, 1, 0), (0, 0, 1))]
        self.low = tuple(min(c[i] for c in self.corners) for i in range(3))
        self.high = tuple(max(c[i] for c in self.corners) for i in range(3))

    def overlaps(self, other, margin=TOUCH):
        if any(self.low[i] > other.high[i] - margin or other.low[i] > self.high[i] - margin
               for i in range(3)):
            return False
        axes = [cross(a, b) for a, b in ((self.edges[0], self.edges[1]),
                                         (self.edges[1], self.edges[2]),
                                         (self.edges[2], self.edges[0]),
                                         (other.edges[0], other.edges[1]),
                                         (other.edges[1], other.edges[2]),
                                         (other.edges[2], other.edges[0]))]
        axes += [cross(a, b) for a in self.edges for b in other.edges]
        for axis in axes:
            n = math.sqrt(dot(axis, axis))
            if n < 1e-9:
                continue
            axis = tuple(v / n for v in axis)
            a = [dot(c, axis) for c in self.corners]
            b = [dot(c, axis) for c in other.corners]
            if min(a) > max(b) - margin or min(b) > max(a) - margin:
                return False
        return True


def part_box(p, outer=None):
    m = trs(p["position"], p.get("rotation", (0, 0, 0)), p["scale"])
    return Box(matmul(outer, m) if outer else m, p["shape"])


def object_boxes(o, outer, skip_fish=True):
    """The boxes of an object of a template and its children, in the environment's frame."""
    m = matmul(outer, trs(o.get("position", (0, 0, 0)), o.get("rotation", (0, 0, 0)),
                          o.get("scale", (1, 1, 1))))
    comps = o.get("components", [])
    if skip_fish and any(c["type"] == "Fish" for c in comps):
        return []
    boxes = [Box(m, c["mesh"]) for c in comps if c["type"] == "MeshRenderer"]
    for child in o.get("children", []):
        boxes += object_boxes(child, m, skip_fish)
    return boxes


IDENTITY = trs()


def poses(o):
    """A moving prop's outer transforms over its motion: turns sampled round, bobs at both
    ends."""
    comps = {c["type"]: c for c in o.get("components", [])}
    turns = [IDENTITY]
    if "Rotator" in comps:
        axis = comps["Rotator"].get("axis", [1, 0, 0])
        turns = [about(axis, a) for a in range(0, 360, 20)]
    elif "AutomaticRotate" in comps:
        r = comps["AutomaticRotate"]["rotation"]
        fastest = max(abs(v) for v in r)
        turns = [euler(*(v * k / 18 * 360 / fastest for v in r)) for k in range(18)]
    lifts = [0.0]
    if "FloatingObject" in comps:
        a = comps["FloatingObject"].get("amplitude", 0.5)
        lifts = [-a, a]
    out = []
    p = o.get("position", (0, 0, 0))
    for lift in lifts:
        place = trs((p[0], p[1] + lift, p[2]), o.get("rotation", (0, 0, 0)),
                    o.get("scale", (1, 1, 1)))
        for turn in turns:
            out.append(matmul(place, turn))
    return out


def mover_boxes(o):
    """Every box a moving prop takes over its motion, pose by pose."""
    result = []
    for pose in poses(o):
        comps = o.get("components", [])
        boxes = [Box(pose, c["mesh"]) for c in comps if c["type"] == "MeshRenderer"]
        for child in o.get("children", []):
            boxes += object_boxes(child, pose)
        result.append(boxes)
    return result


# --- the checks ---------------------------------------------------------------------------
def is_flyer(o):
    """Bobbing, circling and light: what is meant to be off the ground."""
    kinds = {c["type"] for c in o.get("components", [])}
    if kinds & {"FloatingObject", "AutomaticRotate", "GodRays", "Rotator"}:
        return True
    return o["name"].startswith("School")


def spin_is_seen(o):
    """False when a turning prop turns about an axis it looks the same around."""
    comps = {c["type"]: c for c in o.get("components", [])}
    if "Rotator" in comps:
        axis = comps["Rotator"].get("axis", [1, 0, 0])
    elif "AutomaticRotate" in comps:
        axis = comps["AutomaticRotate"]["rotation"]
    else:
        return True
    meshes = [c["mesh"] for c in comps.values() if c["type"] == "MeshRenderer"]
    if not meshes or o.get("children"):
        return True  # an arm carrying something, or a prop with parts of its own
    shape = meshes[0]
    if any(o.get("rotation", (0, 0, 0))):
        return True
    big = [i for i in range(3) if abs(axis[i]) > 1e-6]
    if len(big) != 1:
        return True  # turning about a slanted axis
    k = big[0]
    s = o.get("scale", (1, 1, 1))
    others = [s[i] for i in range(3) if i != k]
    if shape in ROUND_ANY:
        return abs(others[0] - others[1]) > 0.15 * max(others)
    if shape in ROUND_ABOUT_Y:
        return k != 1 or abs(others[0] - others[1]) > 0.15 * max(others)
    return True


def check_world(name):
    env = kit.Environment(name, make_worlds.WORLDS[name]["palette"])
    kit.ENVIRONMENTS[name](env)
    faults = []
    board = Box(trs((0, 5, 0), scale=(2 * BOARD_HALF, 10, 2 * BOARD_HALF)), "cube")
    things = []  # (label, [poses of [boxes]], stands)
    for i, p in enumerate(env.props):
        if p["decal"]:
            continue
        things.append(("%s %d" % (p["name"], i), [[part_box(q) for q in p["parts"]]], True))
    for o in env.movers:
        if o["name"].startswith("School"):
            continue  # fish swim in their water; their pitch is checked in play
        stands = not is_flyer(o)
        shaft = any(c["type"] == "GodRays" for c in o.get("components", []))
        if shaft:
            continue
        things.append((o["name"], mover_boxes(o), stands))
        if not spin_is_seen(o):
            faults.append("%s turns about its own axis of symmetry" % o["name"])

    for label, pose_boxes, _ in things:
        if any(b.overlaps(board) for boxes in pose_boxes for b in boxes):
            faults.append("%s reaches into the board's footprint" % label)
    for i in range(len(things)):
        for j in range(i + 1, len(things)):
            a, b = things[i], things[j]
            hit = any(x.overlaps(y) for pa in a[1] for pb in b[1] for x in pa for y in pb)
            if hit:
                faults.append("%s passes through %s" % (a[0], b[0]))
    # Standing props: the lowest point on the ground or on another prop's top; not sunk.
    tops = [(b, label) for label, pose_boxes, _ in things for b in pose_boxes[0]]
    for label, pose_boxes, stands in things:
        if not stands:
            continue
        boxes = pose_boxes[0]
        low = min(b.low[1] for b in boxes)
        high = max(b.high[1] for b in boxes)
        if high - low > 1e-6 and -low > 0.5 * (high - low) + TOUCH:
            faults.append("%s sinks: %.2f of its %.2f height below the ground" %
                          (label, -low, high - low))
        if low > TOUCH:
            footing = [b for b in boxes if b.low[1] - low < TOUCH]
            held = any(o != label and abs(t.high[1] - f.low[1]) < 3 * TOUCH and
                       all(t.low[k] < f.high[k] and f.low[k] < t.high[k] for k in (0, 2))
                       for f in footing for t, o in tops)
            if not held:
                faults.append("%s floats %.2f above the ground" % (label, low))
    return faults


def check_net():
    net = kit.die_net()
    faults = []

    def find(o, name):
        if o["name"] == name:
            return o
        for c in o.get("children", []):
            f = find(c, name)
            if f:
                return f
        return None

    cube = find(net, "Cube")
    face = find(net, "Face1")
    half = 0.5 * cube.get("scale", (1, 1, 1))[0]  # the die mesh is a unit cube with rounded edges
    thick = face["scale"][1]
    inner, outer = 0.5 - thick / 2, 0.5 + thick / 2
    if not (inner + 0.005 < half < outer - 0.005):
        faults.append("DieNet: the solid die's faces (at %.3f) are not inside the face plates "
                      "(%.3f to %.3f): they fight for the same pixels" % (half, inner, outer))
    return faults


def main():
    faults = check_net()
    for name in make_worlds.WORLDS:
        faults += ["%s: %s" % (name, f) for f in check_world(name)]
    for f in faults:
        print(f)
    if faults:
        print("%d scenery fault(s)" % len(faults))
        return 1
    print("scenery: ten worlds and the die net checked")
    return 0


if __name__ == "__main__":
    sys.exit(main())
