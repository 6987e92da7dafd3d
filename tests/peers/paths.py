# Our Windows-path helper must agree with Python's ntpath, and the default execution context with hashlib's MD5 read by uuid.UUID(bytes_le=...).
import hashlib
import ntpath
import random
import subprocess
import sys
import uuid

tool = sys.argv[1]
random.seed(2024)
names = ["a", "Data", "base1", "x.txt", "dossier long", "é"]


def windows_path():
    kind = random.randrange(3)
    parts = [random.choice(names) for _ in range(random.randrange(1, 4))]
    if kind == 0:
        return random.choice("CDcd") + ":\\" + "\\".join(parts)
    if kind == 1:
        return "\\\\srv\\part\\" + "\\".join(parts)
    return "\\".join(parts)


cases = []
for _ in range(300):
    cases.append(("drive", [windows_path()]))
    cases.append(("combine", [windows_path() for _ in range(random.randrange(1, 4))]))
    p = windows_path()
    cases.append(("common", [p, ntpath.join(p, random.choice(names))]))
    cases.append(("common", [windows_path(), windows_path()]))
for p in ["/opt/vw/console", "/OPT/VW/Console", "/home/été/bin/x"]:
    cases.append(("context", [p]))

requests = "".join("\t".join(x.encode().hex() for x in [op] + args) + "\n" for op, args in cases)
answers = subprocess.run([tool], input=requests, capture_output=True, text=True, check=True).stdout.split("\n")
failures = 0
for (op, args), line in zip(cases, answers):
    got = bytes.fromhex(line).decode()
    if op == "drive":
        expected = "1" if ntpath.splitdrive(args[0])[0] else "0"
    elif op == "combine":
        expected = ntpath.join(*args)
    elif op == "common":
        try:
            common = ntpath.commonpath(args)
            expected = common if common.endswith("\\") else common + "\\"
        except ValueError:
            expected = ""
        if ntpath.splitdrive(args[0])[0] == "" and expected == "\\":
            expected = ""
        # The letter case is the first path's in both; compared without it all the same.
        got, expected = got.lower(), expected.lower()
    else:
        expected = "{" + str(uuid.UUID(bytes_le=hashlib.md5(args[0].upper().encode()).digest())).upper() + "}"
    if got != expected:
        failures += 1
        print(f"{op} {args!r}: {got!r} instead of {expected!r}")
if len(answers) < len(cases):
    failures += 1
    print(f"{len(answers)} answers for {len(cases)} cases")
if failures:
    sys.exit(1)
print(f"{len(cases)} cases agree")
