# Every XML file we write must parse with Python's xml.etree.ElementTree to the element names, attributes and texts that were saved, and xmllint --noout must accept it.
import json
import os
import random
import re
import struct
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET
from paquets import requis

TOOL = sys.argv[1]
XMLLINT = requis("xmllint")
random.seed(2142)
errors = []

TAGS = ["Integer", "Cardinal", "Int64", "Double", "String", "Boolean", "Proprietes", "Set", "Blob", "TDateTime"]
ALPHABET = "azAZ09 -_'\"<>&;:=/\\éèàçùœŒÉ€…«»\t\r\n" + "ĞğŁłŠšαβЖжשׁ中文漢字😀𝄞" + "\u00a0\u202f"


def check(name, expected, got):
    if expected != got:
        errors.append(f"{name}: expected {expected!r}, got {got!r}")


def text(n):
    return "".join(random.choice(ALPHABET) for _ in range(n))


def random_double():
    kind = random.randrange(5)
    if kind == 0:
        return random.choice([0.0, -0.0, 0.1, 0.1 + 0.2, 1.5, -2.25, 1e-300, 5e-324, 1.7976931348623157e308, 123456789012345.67])
    if kind == 1:
        return struct.unpack("<d", random.randbytes(8))[0]
    return random.uniform(-1e6, 1e6) * 10 ** random.randint(-20, 20)


def random_tree(depth):
    entries, n = [], random.randint(0, 8)
    for i in range(n):
        # a numbered prefix keeps names distinct whatever the collation; no dots (they are paths)
        name = "" if i == 0 and random.random() < 0.2 else f"n{i}_" + text(random.randint(0, 6)).replace(".", "")
        tag = random.choice(TAGS if depth < 3 else TAGS[:6] + TAGS[7:])
        if tag == "Integer":
            val = str(random.randint(-2**31, 2**31 - 1))
        elif tag == "Cardinal":
            val = str(random.randint(0, 2**32 - 1))
        elif tag == "Int64":
            val = str(random.randint(-2**63, 2**63 - 1))
        elif tag in ("Double", "TDateTime"):
            d = random_double()
            while d != d or d in (float("inf"), float("-inf")):
                d = random_double()
            val = repr(d)
        elif tag == "Boolean":
            val = random.random() < 0.5
        elif tag == "String":
            val = random.choice(["", " ", "  deux  ", "\r\n", "a\r\nb", text(random.randint(1, 30))])
        elif tag == "Set":
            val = random.randbytes(32).hex()
        elif tag == "Blob":
            val = random.randbytes(random.choice([0, 1, 5, 40])).hex()
        else:
            val = random_tree(depth + 1)
        entries.append({"nom": name, "tag": tag, "val": val})
    return entries


def compare(where, element, entries):
    children = list(element)
    check(f"{where}: number of elements", len(entries), len(children))
    by_name = {e["nom"]: e for e in entries}
    for child in children:
        name = child.get("nom", "")
        expected_attrs = {"nom"} if name else set()
        entry = by_name.pop(name, None)
        if entry is None:
            errors.append(f"{where}: unexpected element {child.tag} nom={name!r}")
            continue
        here = f"{where}/{name}"
        check(f"{here}: element", entry["tag"], child.tag)
        tag, val = entry["tag"], entry["val"]
        if tag in ("Integer", "Cardinal", "Int64"):
            expected_attrs.add("val")
            check(here, str(int(val)), child.get("val"))
        elif tag in ("Double", "TDateTime"):
            expected_attrs.add("val")
            got = child.get("val")
            if got is None or float(got) != float(val) or (float(val) == 0 and str(float(got))[0] != str(float(val))[0]):
                errors.append(f"{here}: expected {val}, got {got!r}")
        elif tag == "Boolean":
            expected_attrs.add("val")
            check(here, "-1" if val else "0", child.get("val"))
        elif tag == "String":
            check(here, val, child.text or "")
        elif tag in ("Set", "Blob"):
            check(here, val.upper(), child.text or "")
        else:
            compare(here, child, val)
        if tag not in ("Proprietes",) and len(child):
            errors.append(f"{here}: unexpected children")
        check(f"{here}: attributes", expected_attrs, set(child.attrib))
    for name in by_name:
        errors.append(f"{where}: element nom={name!r} missing")


def parse(path):
    with open(path, "rb") as f:
        data = f.read()
    head = b'\xef\xbb\xbf<?xml version="1.0" encoding="UTF-8"?>\r\n'
    check(f"{path}: head", head, data[:len(head)])
    to_lint.append(path)
    return data, ET.parse(path).getroot()


# xmllint reads every file of a run at once (one start instead of one per file); its messages
# name the file at fault.
to_lint = []


def lint_all():
    if XMLLINT and to_lint:
        lint = subprocess.run([XMLLINT, "--noout", "--nonet"] + to_lint, capture_output=True, text=True)
        if lint.returncode != 0:
            errors.append(f"xmllint: {lint.stderr.strip()[:3000]}")
    to_lint.clear()


with tempfile.TemporaryDirectory() as folder:
    # Random trees through the property saver and the XML helpers.
    trees = {f"tree{i}.xml": random_tree(0) for i in range(300)}
    run = subprocess.run([TOOL, "trees", folder], input=json.dumps(trees), capture_output=True, text=True)
    if run.returncode != 0:
        errors.append(f"trees: tool failed: {run.stderr.strip()}")
    else:
        for name, tree in trees.items():
            _, root = parse(os.path.join(folder, name))
            check(f"{name}: root", "Options", root.tag)
            compare(name, root, tree)

    # The option file of each family, as the program saves it.
    families = os.path.join(folder, "familles")
    run = subprocess.run([TOOL, "families", families], capture_output=True, text=True)
    if run.returncode != 0:
        errors.append(f"families: tool failed: {run.stderr.strip()}")
    else:
        saved = json.loads(run.stdout)
        check("family files", 6, len(saved))
        for name, tree in saved.items():
            path = os.path.join(families, name)
            data, root = parse(path)
            check(f"{name}: root", "Options", root.tag)
            compare(name, root, tree)
            # one element per line, a tab per level, CR LF line ends
            lines = data[3:].split(b"\r\n")
            check(f"{name}: bare line feeds", 0, sum(line.count(b"\n") for line in lines))
            for line in lines[1:]:
                if not re.fullmatch(rb"\t*<[^\t].*>", line):
                    errors.append(f"{name}: line {line!r}")
                    break

    lint_all()

for e in errors[:30]:
    print(e)
print(f"{len(errors)} écarts")
sys.exit(1 if errors else 0)
