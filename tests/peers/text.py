# Our entity table, form-URL encoding, accent removal, Base64, hexadecimal, CRCs and text files must agree with Python's html.entities, urllib, unicodedata, base64, binascii, zlib, crcmod and codecs.
import base64
import html.entities
import os
import random
import subprocess
import sys
import tempfile
import unicodedata
import urllib.parse
import zlib

try:
    import crcmod
except ImportError:   # the interpreter CMake found may not see Debian's python3-crcmod
    sys.path.append("/usr/lib/python3/dist-packages")
    import crcmod

outil = sys.argv[1]
random.seed(2024)


def hexa(texte):
    return texte.encode("utf-8", "surrogatepass").hex()


def texte(h):
    return bytes.fromhex(h).decode("utf-8")


def interroger(requetes):
    sortie = subprocess.run([outil], input="\n".join(requetes) + "\n", capture_output=True, text=True, check=True)
    lignes = sortie.stdout.splitlines()
    assert len(lignes) == len(requetes), (len(lignes), len(requetes))
    return lignes


def tirer(alphabet, n):
    return "".join(random.choice(alphabet) for _ in range(n))


erreurs = []


def verifier(nom, attendu, obtenu):
    if attendu != obtenu:
        erreurs.append(f"{nom}: attendu {attendu!r}, obtenu {obtenu!r}")


# The HTML entity table: the same names with the same code points, nothing more.
noms = sorted(html.entities.name2codepoint)
reponses = interroger([f"entite {n}" for n in noms] + ["nbentites", "entite apos", "entite Amp"])
for n, r in zip(noms, reponses):
    verifier(f"entité {n}", str(html.entities.name2codepoint[n]), r)
verifier("nombre d'entités", str(len(noms)), reponses[len(noms)])
verifier("apos", "absente", reponses[len(noms) + 1])
verifier("Amp", "absente", reponses[len(noms) + 2])

# Texts: ASCII punctuation, accented Latin, other scripts and characters beyond U+FFFF.
alphabet = " azAZ09-._~!*'();:@&=+$,/?#[]%\"<>\\^`{|}\t" + "éèêëàçùÿœæÉÈÀÇŒÆñøåß" + "ĀăĞğİıŁłŐőŠšŽž" + "αβγЖжשׁ中文漢字😀𝄞" + "\u0301\u0327"
textes = ["", "a b&c", "clé=x y+z", "Ça ôte l'ø", "ǺǻḈḉẞ"] + [tirer(alphabet, random.randint(1, 40)) for _ in range(400)]
for t, r in zip(textes, interroger([f"url {hexa(t)}" for t in textes])):
    verifier(f"url {t!r}", urllib.parse.quote_plus(t), texte(r))


def sans_accents(t):
    if not t:
        return t
    d = unicodedata.normalize("NFD", t)
    return unicodedata.normalize("NFC", "".join(c for c in d if not 0x300 <= ord(c) <= 0x36F))


for t, r in zip(textes, interroger([f"accents {hexa(t)}" for t in textes])):
    verifier(f"accents {t!r}", sans_accents(t), texte(r))

alphabet_ansi = " azAZ09:+/=éèàçùœŒ€‰…«»"
textes_ansi = [""] + [tirer(alphabet_ansi, random.randint(1, 30)) for _ in range(200)]
for t, r in zip(textes_ansi, interroger([f"base64 {hexa(t)}" for t in textes_ansi])):
    verifier(f"base64 {t!r}", base64.b64encode(t.encode("cp1252")).decode("ascii"), r)

# Bytes: hexadecimal both ways, CRC-16/ARC, CRC-32 and the older CRC of strings.
blocs = [b"", b"123456789"] + [bytes(random.randrange(256) for _ in range(random.randint(1, 300))) for _ in range(200)]
crc16 = crcmod.predefined.mkCrcFun("crc-16")               # CRC-16/ARC
crc32 = crcmod.predefined.mkCrcFun("crc-32")
crc32_ancien = crcmod.mkCrcFun(0x104C11DB7, initCrc=0, rev=True, xorOut=0)
requetes = []
for b in blocs:
    requetes += [f"hexa {b.hex()}", f"octets {b.hex()}", f"crc16 {b.hex()}", f"crc32 {b.hex()}"]
reponses = iter(interroger(requetes))
for b in blocs:
    verifier(f"hexa {b.hex()}", b.hex().upper(), next(reponses))
    verifier(f"octets {b.hex()}", b.hex(), next(reponses))
    verifier(f"crc16 {b.hex()}", str(crc16(b)), next(reponses))
    c = next(reponses)
    verifier(f"crc32 zlib {b.hex()}", str(zlib.crc32(b)), c)
    verifier(f"crc32 crcmod {b.hex()}", str(crc32(b)), c)
for t, r in zip(textes, interroger([f"crc32old {hexa(t)}" for t in textes])):
    verifier(f"crc32old {t!r}", str(crc32_ancien(t.encode("utf-16-le"))), r)
    verifier(f"crc32old zlib {t!r}", str(zlib.crc32(t.encode("utf-16-le"), 0xFFFFFFFF) ^ 0xFFFFFFFF), r)

# Files: what we write decodes with Python's codecs, and we read what Python writes.
codecs_python = {"utf8": "utf-8-sig", "utf16le": "utf-16", "utf16be": "utf-16", "ansi": "cp1252", "28591": "latin-1"}
with tempfile.TemporaryDirectory() as dossier:
    requetes, attendus = [], []
    for i, t in enumerate(textes + textes_ansi):
        for nom in ("utf8", "utf16le", "utf16be") if t in textes else ("ansi",):
            chemin = os.path.join(dossier, f"f{i}_{nom}.txt")
            requetes.append(f"ecrire {chemin} {nom} {hexa(t)}")
            attendus.append((chemin, nom, t))
    latin = [t for t in textes if all(ord(c) < 256 for c in t)]
    for i, t in enumerate(latin):
        chemin = os.path.join(dossier, f"latin{i}.txt")
        requetes.append(f"ecrire {chemin} 28591 {hexa(t)}")
        attendus.append((chemin, "28591", t))
    for (chemin, nom, t), r in zip(attendus, interroger(requetes)):
        with open(chemin, "rb") as f:
            octets = f.read()
        verifier(f"taille {chemin}", str(len(octets)), r)
        if nom == "utf16be" and t:
            verifier(f"marque {chemin}", b"\xfe\xff", octets[:2])
        verifier(f"fichier {nom} {t!r}", t, octets.decode(codecs_python[nom]))

    requetes, attendus = [], []
    for i, t in enumerate(textes):
        for codec in ("utf-8-sig", "utf-16", "utf-16-be"):
            chemin = os.path.join(dossier, f"py{i}_{codec}.txt")
            donnees = t.encode(codec)
            if codec == "utf-16-be":
                donnees = b"\xfe\xff" + donnees
            with open(chemin, "wb") as f:
                f.write(donnees)
            requetes.append(f"lire {chemin} ansi")
            attendus.append((codec, t))
    for (codec, t), r in zip(attendus, interroger(requetes)):
        verifier(f"lu {codec} {t!r}", t, texte(r))

for e in erreurs[:30]:
    print(e)
print(f"{len(erreurs)} écarts")
sys.exit(1 if erreurs else 0)
