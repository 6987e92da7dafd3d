# Our text formatter's lines must read with Python's int, float, base64, uuid and datetime to the values written, our XML must pass xmllint --noout and ElementTree, and XML that ElementTree writes must read back through our XML formatter.
import base64
import datetime
import json
import math
import os
import random
import struct
import subprocess
import sys
import tempfile
import uuid
import xml.etree.ElementTree as ET
from paquets import requis

TOOL = sys.argv[1]
XMLLINT = requis("xmllint")
random.seed(5116)
errors = []
ALPHABET = "azAZ09 -_'\"<>&;:=/\\éèàçùœŒÉ€…«»\t" + "ĞğŁłαβЖжשׁ中文😀𝄞" + "\u00a0\u202f"
ORIGIN = datetime.datetime(1899, 12, 30)


def check(name, expected, got):
    if expected != got:
        errors.append(f"{name}: expected {expected!r}, got {got!r}")


def text(n, with_cr=True):
    chars = ALPHABET + ("\r\n" if with_cr else "")
    return "".join(random.choice(chars) for _ in range(n))


def random_double():
    while True:
        v = struct.unpack("<d", random.getrandbits(64).to_bytes(8, "little"))[0]
        if math.isfinite(v):
            return v


def values(with_cr=True):
    items = [{"start": "Valeurs"}]
    for _ in range(60):
        kind = random.choice(["bool", "int64", "uint64", "double", "string", "char", "guid", "bytes", "datetime", "nest"])
        if kind == "nest":
            items += [{"start": "Objet"}, {"type": "int64", "value": str(random.randint(-9, 9))}, {"end": True}]
        elif kind == "bool":
            items.append({"type": kind, "value": random.random() < 0.5})
        elif kind == "int64":
            items.append({"type": kind, "value": str(random.randint(-2**63, 2**63 - 1))})
        elif kind == "uint64":
            items.append({"type": kind, "value": str(random.randint(0, 2**64 - 1))})
        elif kind == "double":
            items.append({"type": kind, "value": random.choice([random_double(), random.uniform(-1e6, 1e6), 0.1, 1 / 3])})
        elif kind == "string":
            items.append({"type": kind, "value": text(random.randint(1, 30), with_cr)})
        elif kind == "char":
            items.append({"type": kind, "value": random.choice("aé<&>\"'€ ")})
        elif kind == "guid":
            items.append({"type": kind, "value": "{" + str(uuid.uuid4()).upper() + "}"})
        elif kind == "bytes":
            items.append({"type": kind, "value": os.urandom(random.choice([0, 1, 5, 57, 58, 200])).hex()})
        else:
            items.append({"type": kind, "value": 45000 + random.randint(0, 3000) + random.randint(0, 86399999) / 86400000})
    items.append({"end": True})
    return items


def run(args, stdin):
    return subprocess.run([TOOL, *args], input=json.dumps(stdin).encode(), capture_output=True, check=True).stdout


def local_time(days):
    return ORIGIN + datetime.timedelta(milliseconds=round(days * 86400000))


def check_value(name, kind, expected, got):
    """got: the text form our formatter gave to one value."""
    if kind == "bool":
        check(name, "true" if expected else "false", got)
    elif kind in ("int64", "uint64"):
        check(name, expected, str(int(got)))
        check(name + " (decimal)", str(int(got)), got)
    elif kind == "double":
        check(name, expected, float(got))
        # the shortest form: as many significant digits as Python's own shortest repr
        digits = lambda s: len(s.lower().split("e")[0].replace("-", "").replace(".", "").strip("0"))
        check(name + " (digits)", digits(repr(float(expected))), digits(got))
    elif kind in ("string", "char"):
        check(name, expected, got)
    elif kind == "guid":
        check(name, expected, "{" + str(uuid.UUID(got)).upper() + "}")
        check(name + " (form)", expected, got)
    elif kind == "bytes":
        check(name, bytes.fromhex(expected), base64.b64decode(got.replace("\r\n", ""), validate=True))
        check(name + " (lines)", True, all(len(l) <= 76 for l in got.split("\r\n")))
    elif kind == "datetime":
        parsed = datetime.datetime.fromisoformat(got)
        check(name + " (offset)", True, parsed.tzinfo is not None and len(got.split("T")[1]) >= 13)
        check(name, local_time(expected), parsed.astimezone().replace(tzinfo=None))


def same(name, kind, expected, got):
    if kind == "datetime":  # kept to the millisecond
        check(f"{name} (datetime)", True, abs(expected - got) < 1e-8)
    else:
        check(f"{name} ({kind})", expected, got)


with tempfile.TemporaryDirectory() as tmp:
    text_file, xml_file = os.path.join(tmp, "valeurs.txt"), os.path.join(tmp, "valeurs.xml")
    items = values()
    run(["write", text_file, xml_file], items)

    # text: one value per line, CR LF, two blanks per element level
    content = open(text_file, "rb").read().decode("utf-8")
    check("text ends with CR LF", True, content.endswith("\r\n"))
    lines = content.split("\r\n")[:-1]
    depth, i = 0, 0
    for n, item in enumerate(items):
        if "start" in item:
            check(f"line {i}", "  " * depth + item["start"], lines[i])
            depth, i = depth + 1, i + 1
        elif "end" in item:
            depth -= 1
        else:
            kind, value = item["type"], item["value"]
            indent = "  " * depth
            if kind == "bytes":  # Base64 lines after the first are not indented
                count = max(1, math.ceil(len(base64.b64encode(bytes.fromhex(value))) / 76))
                got = "\r\n".join(lines[i:i + count])
            elif kind in ("string", "char"):
                count = value.count("\r\n") + 1
                got = "\r\n".join(lines[i:i + count])
            else:
                count, got = 1, lines[i]
            check(f"item {n} indentation", True, got.startswith(indent))
            check_value(f"item {n} ({kind})", kind, value, got[len(indent):])
            i += count
    check("line count", len(lines), i)

    # XML: the byte-order mark and declaration, accepted by xmllint and ElementTree
    raw = open(xml_file, "rb").read()
    check("XML header", True, raw.startswith(b'\xef\xbb\xbf<?xml version="1.0" encoding="UTF-8"?>'))
    if XMLLINT:
        lint = subprocess.run([XMLLINT, "--noout", xml_file], capture_output=True)
        check("xmllint", (0, b""), (lint.returncode, lint.stderr))
    else:
        errors.append("xmllint not found")
    root = ET.parse(xml_file).getroot()
    check("XML root", "Valeurs", root.tag)
    elements = [e for e in root.iter() if e.tag not in ("Valeurs", "Objet")]
    value_items = [it for it in items if "type" in it]
    check("XML value count", len(value_items), len(elements))
    for n, (item, element) in enumerate(zip(value_items, elements)):
        check(f"XML {n} tag", item["type"], element.tag)
        check_value(f"XML {n} ({item['type']})", item["type"], item["value"], element.text or "")

    # our reader takes back what it wrote, and what ElementTree writes
    for n, (item, g) in enumerate(zip(value_items, json.loads(run(["read", xml_file], items)))):
        same(f"read back {n}", item["type"], item["value"], g)

    theirs = values(with_cr=False)
    root = ET.Element("Valeurs")
    stack = [root]
    expected = []
    for item in theirs[1:-1]:
        if "start" in item:
            stack.append(ET.SubElement(stack[-1], item["start"]))
        elif "end" in item:
            stack.pop()
        else:
            kind, value = item["type"], item["value"]
            e = ET.SubElement(stack[-1], kind)
            if kind == "bool":
                e.text = "true" if value else "false"
            elif kind == "double":
                e.text = repr(value)
            elif kind == "bytes":
                e.text = base64.encodebytes(bytes.fromhex(value)).decode()  # lines of 76 with LF
            elif kind == "datetime":
                e.text = local_time(value).astimezone().isoformat(timespec="milliseconds")
                value = round(value * 86400000) / 86400000
            else:
                e.text = value
            expected.append(value)
    their_file = os.path.join(tmp, "python.xml")
    ET.ElementTree(root).write(their_file, encoding="UTF-8", xml_declaration=True)
    got = json.loads(run(["read", their_file], theirs))
    check("ElementTree value count", len(expected), len(got))
    for n, (kind, e, g) in enumerate(zip([it["type"] for it in theirs if "type" in it], expected, got)):
        same(f"ElementTree {n}", kind, e, g)

if errors:
    print("\n".join(errors[:40]))
    sys.exit(1)
print("text and XML formatters: ok")
