# What the printer target sends to a real CUPS with a CUPS-PDF queue, as poppler reads the PDFs the queue makes and
# as CUPS's page log names the jobs: a range gives one job of its pages, an empty range nothing, a turned page lands
# whole, one document per resource one job per document titled after it, and copies reach the job.
import glob
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time
from cups_prive import CupsPrive, PPD_CUPS_PDF as PPD
from paquets import requis

outil = sys.argv[1]
SKIP = 77
CUPSD = requis("cupsd")
LPADMIN = requis("lpadmin")
LPSTAT = requis("lpstat")
PDFINFO = requis("pdfinfo")
PDFTOTEXT = requis("pdftotext")
PDFTOPPM = requis("pdftoppm")
# cups-pdf writes into the home of the job's user, as its /etc/cups/cups-pdf.conf says
SORTIE_CUPS_PDF = os.path.join(os.path.expanduser("~root"), "PDF")


def passer(raison):
    print(f"skipped: {raison}")
    sys.exit(SKIP)


if not os.path.exists(PPD):
    print(f"{PPD} absent : paquet Debian printer-driver-cups-pdf, que scripts/install-deps.sh installe", file=sys.stderr)
    sys.exit(1)
if os.geteuid() != 0:
    passer("a private cupsd needs the superuser here (its filters run as the lp user)")


cups_prive = CupsPrive(tempfile.mkdtemp(prefix="cups-sorties-"), CUPSD, niveau="info",
                        conf="PreserveJobFiles Yes\nPreserveJobHistory Yes\nDirtyCleanInterval 0\n")
racine, serveur = cups_prive.racine, cups_prive.serveur
env = dict(cups_prive.env(os.environ), QT_QPA_PLATFORM="offscreen")
FILE = "Sorties_K"
erreurs = []
controles = 0

try:
    raison = cups_prive.demarrer()
    if raison:
        passer(raison)

    def cups(*args):
        r = subprocess.run(args, env=env, capture_output=True, text=True, timeout=30)
        if r.returncode != 0:
            raise SystemExit(f"{' '.join(args)}: {r.stdout}{r.stderr}")
        return r.stdout

    cups(LPADMIN, "-h", serveur, "-p", FILE, "-E", "-v", "cups-pdf:/", "-P", PPD)
    cups(LPADMIN, "-h", serveur, "-d", FILE)

    def travaux_finis():
        return [l for l in cups(LPSTAT, "-h", serveur, "-W", "completed", "-o").splitlines() if l.startswith(FILE + "-")]

    def attribut(donnees, nom):
        # an IPP attribute of a job's control file: tag, name length, name, value length, value
        i = donnees.find(bytes([len(nom) >> 8, len(nom) & 255]) + nom.encode())
        if i < 0:
            return None
        tag = donnees[i - 1]
        j = i + 2 + len(nom)
        n = int.from_bytes(donnees[j:j + 2], "big")
        valeur = donnees[j + 2:j + 2 + n]
        return int.from_bytes(valeur, "big") if tag in (0x21, 0x23) else valeur.decode("utf-8", "replace")

    def travaux():
        # the jobs CUPS kept: their title, copies and the document as the program sent it
        r = {}
        for c in glob.glob(os.path.join(racine, "spool", "c*")):
            numero = int(os.path.basename(c)[1:])
            with open(c, "rb") as f:
                donnees = f.read()
            r[numero] = {"titre": attribut(donnees, "job-name"), "copies": attribut(donnees, "copies") or 1,
                         "document": os.path.join(racine, "spool", f"d{numero:05d}-001")}
        return r

    def lancer(cas, travaux_attendus):
        avant_fichiers = set(glob.glob(os.path.join(SORTIE_CUPS_PDF, "*.pdf")))
        avant_travaux = len(travaux_finis())
        avant_ids = set(travaux())
        r = subprocess.run([outil, "imprimer", FILE, cas], env=env, capture_output=True, text=True, timeout=90)
        if r.returncode != 0:
            raise SystemExit(f"the tool failed on {cas}: {r.stdout[-300:]} {r.stderr[-800:]}")
        valeurs = dict(l.split("=", 1) for l in r.stdout.splitlines() if "=" in l and not l.startswith("Message="))
        # the jobs asked for, completed by CUPS and written out by cups-pdf
        fin = time.monotonic() + 60
        while time.monotonic() < fin:
            finis = len(travaux_finis()) - avant_travaux
            nouveaux = sorted(set(glob.glob(os.path.join(SORTIE_CUPS_PDF, "*.pdf"))) - avant_fichiers)
            en_cours = cups(LPSTAT, "-h", serveur, "-o").strip()
            if finis >= travaux_attendus and len(nouveaux) >= travaux_attendus and not en_cours:
                break
            if travaux_attendus == 0 and time.monotonic() > fin - 55:
                break
            time.sleep(0.3)
        time.sleep(0.5)
        nouveaux = sorted(set(glob.glob(os.path.join(SORTIE_CUPS_PDF, "*.pdf"))) - avant_fichiers, key=os.path.getmtime)
        tous = travaux()
        return valeurs, nouveaux, len(travaux_finis()) - avant_travaux, [tous[k] for k in sorted(set(tous) - avant_ids)]

    def pages(pdf):
        info = subprocess.run([PDFINFO, pdf], capture_output=True, text=True).stdout
        m = re.search(r"^Pages:\s+(\d+)", info, re.M)
        return int(m.group(1)) if m else -1

    def texte(pdf):
        return subprocess.run([PDFTOTEXT, pdf, "-"], capture_output=True, text=True).stdout

    def controle(nom, condition, detail=""):
        global controles
        controles += 1
        if not condition:
            erreurs.append(f"{nom}: {detail}")

    nettoyer = []

    # a range of 3 to 5 of ten pages: one job of three sheets, nothing after page 5
    v, fichiers, finis, jobs = lancer("plage", 1)
    nettoyer += fichiers
    controle("range: result", v.get("Resultat") == "1", repr(v))
    controle("range: no question", v.get("Messages") == "0", repr(v))
    controle("range: one job", finis == 1 and len(fichiers) == 1 and len(jobs) == 1, f"{finis} jobs, files {fichiers}")
    if fichiers and jobs:
        # the sheets cups-pdf made; the text of the document as it was sent (cups-pdf's fonts carry no text)
        t = texte(jobs[0]["document"])
        controle("range: three sheets", pages(fichiers[0]) == 3, f"{pages(fichiers[0])} pages")
        controle("range: three pages sent", pages(jobs[0]["document"]) == 3, f"{pages(jobs[0]['document'])} pages")
        controle("range: pages 3 to 5", all(f"Contenu page {n}" in t for n in (3, 4, 5))
                 and not any(f"Contenu page {n}" in t for n in (2, 6)), t[:300])
        controle("range: numbered over the report", "3/10" in t and "5/10" in t, t[:300])

    # an empty range: nothing printed, nothing asked, false
    v, fichiers, finis, jobs = lancer("vide", 0)
    nettoyer += fichiers
    controle("empty range", v.get("Resultat") == "0" and v.get("Messages") == "0" and not jobs and not fichiers,
             f"{v} {jobs} {fichiers}")

    # the printer in landscape: the portrait page turned onto the sheet, the landscape one as it is
    v, fichiers, finis, jobs = lancer("rotation", 1)
    nettoyer += fichiers
    controle("turned: one job of two pages", len(fichiers) == 1 and pages(fichiers[0]) == 2 and len(jobs) == 1, f"{fichiers}")
    if fichiers and jobs:
        t = texte(jobs[0]["document"])
        controle("turned: both pages whole", "Contenu page 1" in t and "Contenu page 2" in t, t[:300])
        base = os.path.join(racine, "page")
        subprocess.run([PDFTOPPM, "-r", "20", "-gray", fichiers[0], base], check=True)
        marques = []
        for image in sorted(glob.glob(base + "*.pgm")):
            with open(image, "rb") as f:
                donnees = f.read()
            entete = re.match(rb"P5\s+(\d+)\s+(\d+)\s+(\d+)\s", donnees)
            l, h = int(entete.group(1)), int(entete.group(2))
            pixels = donnees[entete.end():]
            # the centre of the dark mark: the darkest 8 x 8 square
            meilleur = None
            for y in range(0, h - 8, 2):
                for x in range(0, l - 8, 2):
                    s = sum(pixels[(y + j) * l + x + i] for j in range(8) for i in range(8))
                    if meilleur is None or s < meilleur[0]:
                        meilleur = (s, x + 4, y + 4)
            marques.append((l, h, meilleur[1], meilleur[2]))
        print("turned pages (width, height, mark x, mark y):", marques)
        if len(marques) == 2:
            (l1, h1, x1, y1), (l2, h2, x2, y2) = marques
            controle("turned: the sheets are alike", (l1, h1) == (l2, h2), f"{marques}")
            # the sheet is the landscape page turned by CUPS: the portrait page, turned by the target, stands upright
            # on it with its mark top left; the landscape page lies on its side, its mark elsewhere
            controle("turned: the portrait page upright", x1 < l1 / 2 and y1 < h1 / 2, f"{marques}")
            controle("turned: the landscape page unturned", (x2 < l2 / 2, y2 < h2 / 2) != (True, True), f"{marques}")

    # one document per resource: one job per document, titled by the job name and the document's ASCII name
    for cas, titres in (("ressources", ["Releve_Eleve Dupont", "Releve_Martin"]), ("ressources_sans_nom", ["Eleve Dupont", "Martin"])):
        v, fichiers, finis, jobs = lancer(cas, 2)
        nettoyer += fichiers
        controle(f"{cas}: two jobs", finis == 2 and len(fichiers) == 2 and len(jobs) == 2, f"{finis} jobs, {fichiers}")
        noms = sorted(j["titre"] for j in jobs)
        controle(f"{cas}: job titles", noms == sorted(titres), f"CUPS names {noms}")

    # two collated copies: one job of two copies
    v, fichiers, finis, jobs = lancer("copies", 1)
    nettoyer += fichiers
    controle("copies: one job", finis == 1 and len(jobs) == 1, f"{finis} jobs")
    controle("copies: two copies asked", [j["copies"] for j in jobs] == [2], f"{jobs}")
    for f in nettoyer:
        try:
            os.remove(f)
        except OSError:
            pass
finally:
    cups_prive.arreter()
    shutil.rmtree(racine, ignore_errors=True)

for e in erreurs:
    print(e)
print(f"{controles - len(erreurs)} passed, {len(erreurs)} failed")
sys.exit(1 if erreurs else 0)
