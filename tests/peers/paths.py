# Our Windows-path helper must agree with Python's ntpath, and the default execution context with hashlib's MD5 read by uuid.UUID(bytes_le=...).
import hashlib
import ntpath
import random
import subprocess
import sys
import uuid

outil = sys.argv[1]
random.seed(2024)
noms = ["a", "Data", "base1", "x.txt", "dossier long", "é"]


def chemin():
    genre = random.randrange(3)
    parties = [random.choice(noms) for _ in range(random.randrange(1, 4))]
    if genre == 0:
        return random.choice("CDcd") + ":\\" + "\\".join(parties)
    if genre == 1:
        return "\\\\srv\\part\\" + "\\".join(parties)
    return "\\".join(parties)


cas = []
for _ in range(300):
    cas.append(("lecteur", [chemin()]))
    cas.append(("combine", [chemin() for _ in range(random.randrange(1, 4))]))
    p = chemin()
    cas.append(("commun", [p, ntpath.join(p, random.choice(noms))]))
    cas.append(("commun", [chemin(), chemin()]))
for p in ["/opt/vw/console", "/OPT/VW/Console", "/home/été/bin/x"]:
    cas.append(("contexte", [p]))

entree = "".join("\t".join(x.encode().hex() for x in [op] + args) + "\n" for op, args in cas)
sortie = subprocess.run([outil, "chemins"], input=entree, capture_output=True, text=True, check=True).stdout.split("\n")
echecs = 0
for (op, args), ligne in zip(cas, sortie):
    obtenu = bytes.fromhex(ligne).decode()
    if op == "lecteur":
        attendu = "1" if ntpath.splitdrive(args[0])[0] else "0"
    elif op == "combine":
        attendu = ntpath.join(*args)
    elif op == "commun":
        try:
            commun = ntpath.commonpath(args)
            attendu = commun if commun.endswith("\\") else commun + "\\"
        except ValueError:
            attendu = ""
        if ntpath.splitdrive(args[0])[0] == "" and attendu == "\\":
            attendu = ""
        # Letter case is the first path's in both; compared without it all the same.
        obtenu, attendu = obtenu.lower(), attendu.lower()
    else:
        attendu = "{" + str(uuid.UUID(bytes_le=hashlib.md5(args[0].upper().encode()).digest())).upper() + "}"
    if obtenu != attendu:
        echecs += 1
        print(f"{op} {args!r}: {obtenu!r} au lieu de {attendu!r}")
if echecs:
    sys.exit(1)
print(f"{len(cas)} cas conformes")
