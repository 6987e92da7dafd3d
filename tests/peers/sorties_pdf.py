# The PDF files the PDF target writes, as poppler (pdfinfo, pdftotext, pdffonts), qpdf and pypdf read them: pages
# and sizes, producer and author, the protection and the user password, the file names of one document per
# resource; and the postal-mail manifest as xmllint reads it, with its letter's PDF decoded.
import base64
import os
import re
import shutil
import subprocess
import sys
import tempfile
from paquets import requis

outil = sys.argv[1]
PDFINFO = requis("pdfinfo")
PDFTOTEXT = requis("pdftotext")
PDFFONTS = requis("pdffonts")
QPDF = requis("qpdf")
XMLLINT = requis("xmllint")
import pypdf  # noqa: E402  (paquets.py names its package when it is missing)

erreurs = []
controles = 0
racine = tempfile.mkdtemp(prefix="sorties-pdf-")


def controle(nom, condition, detail=""):
    global controles
    controles += 1
    if not condition:
        erreurs.append(f"{nom}: {detail}")


def generer(cas):
    dossier = os.path.join(racine, cas)
    os.makedirs(dossier)
    r = subprocess.run([outil, "pdf", dossier, cas], capture_output=True, text=True, timeout=90)
    if r.returncode != 0:
        raise SystemExit(f"the tool failed on {cas}: {r.stdout[-300:]} {r.stderr[-800:]}")
    valeurs = dict(l.split("=", 1) for l in r.stdout.splitlines() if "=" in l and not l.startswith("Fichier="))
    fichiers = [l.split("=", 1)[1] for l in r.stdout.splitlines() if l.startswith("Fichier=")]
    return valeurs, fichiers


def info(pdf, mdp=None):
    args = [PDFINFO] + (["-upw", mdp] if mdp else []) + [pdf]
    r = subprocess.run(args, capture_output=True, text=True)
    return r.returncode, dict((k.strip(), v.strip()) for k, v in (l.split(":", 1) for l in r.stdout.splitlines() if ":" in l))


try:
    # pages, sizes, document information, headers and footers, embedded fonts
    for cas, taille in (("simple", "595 x 842 pts (A4)"), ("paysage", "842 x 595 pts (A4)")):
        v, fichiers = generer(cas)
        controle(f"{cas}: one file", v.get("Resultat") == "1" and len(fichiers) == 1, f"{v} {fichiers}")
        if not fichiers:
            continue
        code, i = info(fichiers[0])
        controle(f"{cas}: pages", i.get("Pages") == "3", repr(i))
        controle(f"{cas}: size", i.get("Page size") == taille, repr(i.get("Page size")))
        controle(f"{cas}: producer", i.get("Producer") == "Velloria-Works", repr(i.get("Producer")))
        controle(f"{cas}: author", i.get("Author") == "Velloria-Works", repr(i.get("Author")))
        controle(f"{cas}: not protected", i.get("Encrypted", "").startswith("no"), repr(i.get("Encrypted")))
        t = subprocess.run([PDFTOTEXT, "-layout", fichiers[0], "-"], capture_output=True, text=True).stdout
        for attendu in ("Lycée Jean Moulin — Vie scolaire", "12 rue des Écoles, 69000 Lyon", "Console d'administration",
                        "Page 1/3", "Page 3/3", "Contenu page 2"):
            controle(f"{cas}: text {attendu!r}", attendu in t, t[:400])
        # every font embedded; the platform's writer keeps only the glyphs used (a few kB where the whole font is
        # hundreds) but does not tag the subset's name, so pdffonts' "sub" column says no
        polices = subprocess.run([PDFFONTS, fichiers[0]], capture_output=True, text=True).stdout.splitlines()[2:]
        controle(f"{cas}: fonts embedded", polices and all(re.search(r"\s(yes)\s+(yes|no)\s+(yes|no)\s+\d+\s+\d+\s*$", l)
                                                            for l in polices), "\n".join(polices))
        controle(f"{cas}: fonts as subsets", os.path.getsize(fichiers[0]) < 100_000, f"{os.path.getsize(fichiers[0])} bytes")
        lecteur = pypdf.PdfReader(fichiers[0])
        controle(f"{cas}: pypdf pages", len(lecteur.pages) == 3 and not lecteur.is_encrypted, "")

    # protection
    v, fichiers = generer("protege")
    code, i = info(fichiers[0])
    controle("protected: opens without password", code == 0 and i.get("Pages") == "3", repr(i))
    controle("protected: printable, not changed nor copied",
             i.get("Encrypted", "").startswith("yes") and "print:yes" in i.get("Encrypted", "") and "copy:no" in i.get("Encrypted", "")
             and "change:no" in i.get("Encrypted", ""), repr(i.get("Encrypted")))
    chiffrement = subprocess.run([QPDF, "--show-encryption", fichiers[0]], capture_output=True, text=True).stdout
    controle("protected: AES-256, revision 6", "R = 6" in chiffrement and "AESv3" in chiffrement, chiffrement)
    lecteur = pypdf.PdfReader(fichiers[0])
    controle("protected: pypdf sees it encrypted", lecteur.is_encrypted, "")

    v, fichiers = generer("non_imprimable")
    code, i = info(fichiers[0])
    controle("printing not allowed: protected and not printable",
             i.get("Encrypted", "").startswith("yes") and "print:no" in i.get("Encrypted", ""), repr(i.get("Encrypted")))

    v, fichiers = generer("modifiable")
    code, i = info(fichiers[0])
    controle("modifiable: no protection nor password", code == 0 and i.get("Encrypted", "").startswith("no"), repr(i))

    # a user password outside Latin-1 opens the file as typed
    v, fichiers = generer("mdp")
    code, i = info(fichiers[0])
    controle("password: refused without it", code != 0, repr(i))
    clair = os.path.join(racine, "clair.pdf")
    r = subprocess.run([QPDF, "--password=Łódź", "--decrypt", fichiers[0], clair], capture_output=True, text=True)
    controle("password: qpdf opens it with Łódź", r.returncode in (0, 3) and info(clair)[1].get("Pages") == "3",
             r.stderr[-300:])
    lecteur = pypdf.PdfReader(fichiers[0])
    controle("password: pypdf opens it with Łódź", lecteur.decrypt("Łódź") != 0 and len(lecteur.pages) == 3, "")

    # file names
    v, fichiers = generer("ressources")
    noms = sorted(os.path.basename(f) for f in fichiers)
    controle("one document per resource: names", noms == sorted(["ListeDupont.pdf", "Liste_Martin.pdf", "Liste_Eleve Durand.pdf",
                                                                  "Liste_Eleve Durand (2).pdf"]), repr(noms))
    controle("one document per resource: on disk", sorted(os.listdir(os.path.join(racine, "ressources"))) == noms,
             repr(os.listdir(os.path.join(racine, "ressources"))))
    v, fichiers = generer("accents")
    noms = [os.path.basename(f) for f in fichiers]
    controle("accents: an ASCII name without ? and :", len(noms) == 1 and all(ord(c) < 128 for c in noms[0])
             and "?" not in noms[0] and ":" not in noms[0] and noms[0].startswith("Eleves"), repr(noms))

    # the postal-mail manifest
    manifeste = os.path.join(racine, "manifeste.xml")
    r = subprocess.run([outil, "maileva", manifeste], capture_output=True, text=True, timeout=90)
    controle("manifest: written", r.returncode == 0 and os.path.exists(manifeste), r.stdout[-300:] + r.stderr[-300:])
    if os.path.exists(manifeste):
        x = subprocess.run([XMLLINT, "--noout", manifeste], capture_output=True, text=True)
        controle("manifest: xmllint", x.returncode == 0, x.stderr)
        texte = open(manifeste, encoding="utf-8").read()
        m = re.search(r"<PDF>([^<]*)</PDF>", texte)
        controle("manifest: its PDF", m is not None, texte[:300])
        if m:
            lettre = os.path.join(racine, "lettre.pdf")
            with open(lettre, "wb") as f:
                f.write(base64.b64decode(m.group(1), validate=True))
            controle("manifest: the letter's PDF", info(lettre)[1].get("Pages") == "1", repr(info(lettre)))
        controle("manifest: the date", re.search(r'DateTimeEnvoi="\d\d/\d\d/\d{4} \d\d:\d\d:\d\d:\d{3}"', texte) is not None, texte[:300])
        controle("manifest: booleans", re.search(r"<RV>(true|false)</RV>", texte) is not None and "<Pays>réunion</Pays>" in texte,
                 texte[:600])
finally:
    shutil.rmtree(racine, ignore_errors=True)

for e in erreurs:
    print(e)
print(f"{controles - len(erreurs)} passed, {len(erreurs)} failed")
sys.exit(1 if erreurs else 0)
