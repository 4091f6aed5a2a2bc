"""Reads and writes the interface trees of the scene files in their one-object-a-line style.

An object sits on one line with its fields; its children follow, one level deeper, and the
line of the last child closes the list. Editing a tree through these keeps every other line
of the file as it was, so parallel edits of a scene merge cleanly.
"""
import json


def dump_object(obj, indent):
    head = {k: v for k, v in obj.items() if k != "children"}
    text = json.dumps(head, ensure_ascii=False)
    children = obj.get("children")
    if not children:
        return [" " * indent + text]
    lines = [" " * indent + text[:-1] + ', "children": [']
    for i, child in enumerate(children):
        sub = dump_object(child, indent + 2)
        sub[-1] += "," if i + 1 < len(children) else "]}"
        lines.extend(sub)
    return lines


def replace_root(path, name, edit):
    """Runs edit(tree) on the top-level object `name` and writes its lines back in place."""
    with open(path, encoding="utf-8") as f:
        lines = f.read().split("\n")
    start = next(i for i, l in enumerate(lines) if l.startswith('  {"name": "%s"' % name))
    # The object ends where the next top-level object begins.
    end = next(i for i in range(start + 1, len(lines)) if lines[i].startswith("  {") or lines[i] == "]}")
    block = "\n".join(lines[start:end]).rstrip()
    trailing_comma = block.endswith(",")
    tree = json.loads(block[:-1] if trailing_comma else block)
    edit(tree)
    new = dump_object(tree, 2)
    if trailing_comma:
        new[-1] += ","
    lines[start:end] = new
    with open(path, "w", encoding="utf-8") as f:
        f.write("\n".join(lines))


def child(obj, path):
    for name in path.split("/"):
        obj = next(c for c in obj.get("children", []) if c["name"] == name)
    return obj
