"""Reads and writes the interface trees of the scene files in their one-object-a-line style.

An object sits on one line with its fields; its children follow, one level deeper, and the
line of the last child closes the list. Editing a tree through these keeps every other line
of the file as it was, so parallel edits of a scene merge cleanly.
"""
import json
import sys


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
    write_or_check(path, "\n".join(lines))


def write_or_check(path, text):
    """Writes the scene, or with --check on the command line only says whether the committed
    file is what the generator makes (exit status 1 when it is not)."""
    if "--check" not in sys.argv[1:]:
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)
        return
    with open(path, encoding="utf-8") as f:
        if f.read() != text:
            sys.exit("%s differs from what %s writes: change the generator, then run it"
                     % (path, sys.argv[0]))


def child(obj, path):
    for name in path.split("/"):
        obj = next(c for c in obj.get("children", []) if c["name"] == name)
    return obj
