# The dynamic-options XML we send back must parse with Python's xml.etree.ElementTree: root "root", one "optionsdyn" per group read, in the option sets' order, with the values received.
import random
import subprocess
import sys
import xml.etree.ElementTree as ET

TOOL = sys.argv[1]
random.seed(2509)
errors = []
# line breaks left out: the option saver writes them in its own form, which its own peer checks
ALPHABET = "azAZ09 -_'\"<>&;:=/\\éèàçùœŒÉ€…«»\t" + "ĞğŁłŠšαβЖжשׁ中文漢字😀𝄞" + "\u00a0\u202f"


def run(mode, data=None):
    p = subprocess.run([TOOL, mode], input=data, capture_output=True, timeout=60)
    return p.returncode, p.stdout.decode("utf-8"), p.stderr.decode("utf-8", "replace")


def strings(group, path=""):
    """The String options of a group by path, nested sets included."""
    r = {}
    for e in group:
        nom = path + e.get("nom", "")
        if e.tag == "String":
            r[nom] = e.text or ""
        elif e.tag == "Proprietes":
            r.update(strings(e, nom + "."))
    return r


def string_elements(group):
    for e in group.iter("String"):
        yield e


code, initial, err = run("initial")
if code != 0:
    sys.exit(f"initial: exit {code}: {err}")
root = ET.fromstring(initial)
if root.tag != "root":
    errors.append(f"initial: root {root.tag!r}")
order = [g.get("nom") for g in root]
if len(order) != 4 or len(set(order)) != 4 or any(g.tag != "optionsdyn" for g in root):
    errors.append(f"initial: groups {[(g.tag, g.get('nom')) for g in root]}")
if not any(True for g in root for _ in string_elements(g)):
    errors.append("initial: no String option to carry values")

for trial in range(40):
    chosen = [g for g in ET.fromstring(initial) if random.random() < 0.6]
    random.shuffle(chosen)
    sent = ET.Element("root")
    expected_values = {}
    for g in chosen:
        if random.random() < 0.3:
            g.tag = "groupe"   # any element name is a group
        for s in string_elements(g):
            s.text = "v" + "".join(random.choice(ALPHABET) for _ in range(random.randrange(0, 30)))
        expected_values[g.get("nom")] = strings(g)
        sent.append(g)
    unknown = ET.SubElement(sent, "optionsdyn", nom="Groupe inconnu")
    ET.SubElement(unknown, "String", nom="x").text = "ignoré"
    sent.insert(random.randrange(len(sent) + 1), ET.Element("sansnom"))
    code, out, err = run("echange", ET.tostring(sent, encoding="unicode").encode("utf-8"))
    if code != 0:
        errors.append(f"trial {trial}: exit {code}: {err}")
        continue
    back = ET.fromstring(out)
    names = [g.get("nom") for g in back]
    want = [n for n in order if n in expected_values]
    if back.tag != "root" or names != want or any(g.tag != "optionsdyn" for g in back):
        errors.append(f"trial {trial}: sent back {back.tag} {names}, expected {want}")
        continue
    for g in back:
        got = strings(g)
        for path, value in expected_values[g.get("nom")].items():
            if got.get(path) != value:
                errors.append(f"trial {trial}: {g.get('nom')} {path}: {got.get(path)!r} != {value!r}")

# refused texts: nothing goes back
for name, text in [
    ("truncated", "<root><optionsdyn nom='x'>"),
    ("external entity", "<!DOCTYPE root [<!ENTITY x SYSTEM 'file:///etc/passwd'>]><root>&x;</root>"),
    ("empty", ""),
]:
    code, out, err = run("echange", text.encode("utf-8"))
    if code != 3 or out or "Les options dynamiques reçues du serveur sont illisibles" not in err:
        errors.append(f"{name}: exit {code}, out {out[:80]!r}, err {err[:200]!r}")

if errors:
    print("\n".join(errors[:30]))
    sys.exit(1)
print("options_dynamiques: ok")
