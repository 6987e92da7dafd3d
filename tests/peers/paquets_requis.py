# The install script installs what the tests use: every program and Python module the peers and
# the tests start is in the table of paquets.py (or comes with every Debian system), every
# package named there or by ProgrammeRequis in a test is in scripts/install-deps.sh, and each of
# them is installed here (otherwise the check names the package).
import glob
import importlib.util
import os
import re
import sys

from paquets import MODULES, PROGRAMMES, requis

racine = sys.argv[1]
echecs = []

# the packages the script installs
texte = open(os.path.join(racine, "scripts", "install-deps.sh"), encoding="utf-8").read()
liste = re.search(r"^PACKAGES=\((.*?)^\)", texte, re.S | re.M).group(1)
paquets = set(re.sub(r"#[^\n]*", "", liste).split())

# what every Debian 12 root made by debootstrap has (essential packages), and the interpreters
# the build itself needs
ESSENTIELS = {"sh", "bash", "env", "locale", "date", "sort", "flock", "setpriv", "sleep", "kill",
              "cat", "find", "python3", "xdg-open"}

for nom, paquet in sorted({**PROGRAMMES, **MODULES}.items()):
    if paquet not in paquets:
        echecs.append(f"{nom} : le paquet {paquet} manque à scripts/install-deps.sh")

# the programs the peers start by name
lances = {}
for chemin in sorted(glob.glob(os.path.join(racine, "tests", "peers", "*.py"))):
    source = open(chemin, encoding="utf-8").read()
    noms = re.findall(r"subprocess\.(?:run|Popen|check_output|check_call|call)\(\s*\[\s*\"([\w.+-]+)\"", source)
    noms += re.findall(r"requis\(\"([\w.+-]+)\"\)", source)
    noms += re.findall(r"which\(\"([\w.+-]+)\"", source)
    noms += re.findall(r"\"/usr/s?bin/([\w.+-]+)\"", source)
    for nom in noms:
        lances.setdefault(nom, os.path.basename(chemin))
    for module in (a or b for a, b in re.findall(r"^\s*(?:import\s+(\w+)\s*$|from\s+(\w+)\s+import\b)", source, re.M)):
        if importlib.util.find_spec(module) is None and module not in MODULES:
            echecs.append(f"{os.path.basename(chemin)} importe {module}, absent de la table de tests/peers/paquets.py")
# and the tests (a program started by its name or looked for on the path)
for chemin in sorted(glob.glob(os.path.join(racine, "src", "**", "*_test*.*"), recursive=True)):
    source = open(chemin, encoding="utf-8").read()
    for nom, paquet in re.findall(r"ProgrammeRequis\(\"([\w.+-]+)\", \"([\w.+-]+)\"\)", source):
        if paquet not in paquets:
            echecs.append(f"{os.path.relpath(chemin, racine)} : le paquet {paquet} ({nom}) manque à scripts/install-deps.sh")
    for nom in re.findall(r"(?:start|execute|findExecutable)\((?:QStringLiteral\()?\"([\w.+-]+)\"", source):
        if nom not in ESSENTIELS:
            echecs.append(f"{os.path.relpath(chemin, racine)} lance {nom} : passer par ProgrammeRequis (testing/ProgrammeRequis.h) avec son paquet")

for nom, source in sorted(lances.items()):
    if nom not in PROGRAMMES and nom not in ESSENTIELS:
        echecs.append(f"{source} lance {nom}, absent de la table de tests/peers/paquets.py")

# installed here: what the tests will find
for nom in sorted(PROGRAMMES):
    try:
        requis(nom)
    except SystemExit:
        echecs.append(f"programme {nom} absent : paquet {PROGRAMMES[nom]}")
for nom in sorted(MODULES):
    if importlib.util.find_spec(nom) is None:
        echecs.append(f"module Python {nom} absent : paquet {MODULES[nom]}")

for e in echecs:
    print(e)
sys.exit(1 if echecs else 0)
