# Our trace files must read with Python's re, datetime and UTF-8 codec in their dated, indented and structured line layouts.
import datetime
import os
import re
import subprocess
import sys
import tempfile

TOOL = sys.argv[1]
failures = []


def check(cond, what):
    if not cond:
        failures.append(what)


def run(*args):
    subprocess.run([TOOL, *args], check=True)


def lines_of(path, bom):
    data = open(path, "rb").read()
    if bom:
        check(data.startswith(b"\xef\xbb\xbf"), f"{path}: no UTF-8 byte-order mark")
        data = data[3:]
    else:
        check(not data.startswith(b"\xef\xbb\xbf"), f"{path}: unexpected byte-order mark")
    check(b"\xef\xbb\xbf" not in data, f"{path}: byte-order mark inside the file")
    text = data.decode("utf-8")  # raises on bad UTF-8
    check(text.endswith("\r\n"), f"{path}: last line without CR LF")
    parts = text.split("\r\n")[:-1]
    check(all("\n" not in p and "\r" not in p for p in parts), f"{path}: bare LF or CR")
    return parts


now = datetime.datetime.now()
DATED = re.compile(r"^(\d\d/\d\d/\d{4} \d\d:\d\d:\d\d):(\d{3}) : ( *)(.*)$")

with tempfile.TemporaryDirectory() as tmp:
    # "dd/mm/yyyy hh:nn:ss:zzz : " then the indentation and the text
    simple = os.path.join(tmp, "Journaux", "simple.traces")
    run("simple", simple)
    expected = [
        (0, "Trace activée (2)."),
        (0, "Démarrage du service"),
        (2, "Port 21200, hôte 239.192.0.48"),
        (4, "détail : « é » ✓"),
        (0, "Arrêt"),
        (0, "Trace désactivée."),
    ]
    got = []
    for line in lines_of(simple, bom=False):
        m = DATED.match(line)
        check(m is not None, f"dated layout: {line!r}")
        if not m:
            continue
        stamp = datetime.datetime.strptime(m.group(1), "%d/%m/%Y %H:%M:%S")
        check(abs((stamp - now).total_seconds()) < 300, f"date far from now: {line!r}")
        check(0 <= int(m.group(2)) <= 999, f"milliseconds: {line!r}")
        got.append((len(m.group(3)), m.group(4)))
    check(got == expected, f"dated lines: {got!r}")

    plain = os.path.join(tmp, "plain.traces")
    run("plain", plain)
    check(lines_of(plain, bom=False) == [" " * n + t for n, t in expected], "undated lines")

    # "[ %5d ] ", "dd/mm/yy hh:nn:ss | ", two spaces per paragraph level, also after inner CR LF
    structure = os.path.join(tmp, "structure.traces")
    run("structure", structure)
    STRUCT = re.compile(r"^\[ ([ \d]{5}) \] (\d\d/\d\d/\d\d \d\d:\d\d:\d\d) \| (.*)$")
    texts = []
    number = 0
    for line in lines_of(structure, bom=True):
        m = STRUCT.match(line)
        if m:
            number += 1
            check(m.group(1) == f"{number:5d}", f"line number {number}: {line!r}")
            datetime.datetime.strptime(m.group(2), "%d/%m/%y %H:%M:%S")
            texts.append(m.group(3))
        else:
            texts.append(line)  # continuation of a multi-line text
    check(number == 14, f"numbered lines: {number}")
    check(texts[:6] == ["Connexion SMTP", "  Serveur = smtp.exemple.fr", "  EHLO",
                        "    250-exemple.fr", "    250 AUTH LOGIN", "  ligne 0"], f"structure: {texts[:6]!r}")
    check(texts[-1] == "QUIT", f"last line: {texts[-1]!r}")

    # several processes appending to one trace file lose no line and cut none
    shared = os.path.join(tmp, "shared.traces")
    n = 400
    procs = [subprocess.Popen([TOOL, "append", shared, name, str(n)]) for name in ("P1", "P2", "P3", "P4")]
    for p in procs:
        check(p.wait() == 0, "append process failed")
    seen = set()
    for line in lines_of(shared, bom=False):
        m = DATED.match(line)
        check(m is not None and re.fullmatch(r"P[1-4] \d+", m.group(4)) is not None and m.group(3) == "",
              f"shared line: {line!r}")
        if m:
            seen.add(m.group(4))
    check(len(seen) == 4 * n, f"shared file holds {len(seen)} distinct lines of {4 * n}")

if failures:
    for f in failures:
        print("FAIL:", f)
    sys.exit(1)
print("traces: OK")
