# The print preview of a printout on a real display: a report of twelve letters previewed as a printout previews
# it (the preview tests' executable, ApercuEnCours, with the report engine, the targets and the preview of the
# console), driven by xdotool: paged through, zoomed in and out, then sent to a PDF file (read back by pdfinfo) and,
# through the printer button's page range dialog, to a CUPS-PDF queue of a private cupsd (the job read back in
# cups-pdf's output). No screen of the console prints yet: the users' PIN letter will be the first.
import glob
import os
import re
import shutil
import subprocess
import sys
import time
from console_e2e import Scenario, attendre_lecture
from cups_prive import CupsPrive, PPD_CUPS_PDF as PPD

s = Scenario("apercu_impression")
tests = os.path.abspath(sys.argv[5])
sortie = os.path.join(s.tmp, "places.txt")
dossier_pdf = os.path.join(s.tmp, "pdf")
os.makedirs(dossier_pdf)
SORTIE_CUPS_PDF = os.path.join(os.path.expanduser("~root"), "PDF")


def places():
    r = {}
    try:
        with open(sortie, encoding="utf-8") as f:
            for ligne in f.read().splitlines():
                mots = ligne.split(" ")
                if len(mots) == 4 and all(m.lstrip("-").isdigit() for m in mots[1:]):
                    r[mots[0]] = (int(mots[1]), int(mots[2]), mots[3] == "1")
                elif mots:
                    r[mots[0]] = ligne[len(mots[0]) + 1:]
    except OSError:
        pass
    return r


def attendre(condition, delai=30):
    return attendre_lecture(places, condition, delai)


def apercu(cible, **env_en_plus):
    env = dict(s.env, VW_E2E_APERCU_SORTIE=sortie, VW_E2E_APERCU_CIBLE=cible, VW_E2E_APERCU_DOSSIER=dossier_pdf,
               QT_QPA_PLATFORM="xcb", **env_en_plus)
    if os.path.exists(sortie):
        os.remove(sortie)
    journal = os.path.join(s.captures, f"{len(s.processus):02d}_apercu_{cible}.stderr")
    with open(journal, "w") as erreurs:
        p = subprocess.Popen([tests, "--gtest_also_run_disabled_tests", "--gtest_filter=ApercuEnCours.DISABLED_ThePreviewOfAPrintout"],
                             env=env, stdout=erreurs, stderr=subprocess.STDOUT, text=True)
    p.journal = journal
    s.processus.append(p)
    return p


def cliquer(nom, attendu, libelle, delai=15):
    """A button of the preview clicked; the step is the preview's state once it shows what was asked."""
    lieux = places()
    if not s.verifier(nom in lieux, f"bouton « {nom} » non placé : {lieux}"):
        return lieux
    x, y, _ = lieux[nom]
    for _ in range(3):
        s.xdotool("mousemove", str(x), str(y), "click", "1")
        lieux = attendre(attendu, delai / 3)
        if attendu(lieux):
            break
    s.verifier(attendu(lieux), f"{libelle} : état {lieux.get('page')} / {lieux.get('zoom')}")
    time.sleep(0.6)
    s.capture(libelle)
    return lieux


def demarrer_cupsd():
    os.chmod(s.tmp, 0o755)
    cups = CupsPrive(os.path.join(s.tmp, "cups"))
    serveur = cups.serveur
    raison = cups.demarrer()
    s.processus.append(cups.processus)
    s.verifier(raison is None, f"cupsd : {raison}")
    env = dict(s.env, CUPS_SERVER=serveur)
    subprocess.run(["lpadmin", "-h", serveur, "-p", "Secretariat", "-E", "-v", "cups-pdf:/", "-P", PPD], env=env, check=True,
                   capture_output=True)
    subprocess.run(["lpadmin", "-h", serveur, "-d", "Secretariat"], env=env, check=True, capture_output=True)
    return serveur


try:
    # the PDF target: paged through, zoomed, then generated
    p = apercu("pdf")
    lieux = attendre(lambda l: l.get("page") == "1" and "suivante" in l, 60)
    fiche = s.attendre_fenetre(p.pid, "Aperçu avant génération")
    s.verifier(fiche is not None, "fenêtre « Aperçu avant génération » absente")
    s.verifier(lieux.get("page") == "1", f"l'aperçu ne montre pas la page 1 : {lieux}")
    s.verifier(lieux.get("precedente", (0, 0, True))[2] is False, "« Page précédente » active sur la page 1")
    time.sleep(1)
    s.capture("apercu_page_1")
    cliquer("suivante", lambda l: l.get("page") == "2", "page_2")
    cliquer("suivante", lambda l: l.get("page") == "3", "page_3")
    lieux = cliquer("derniere", lambda l: l.get("page") == "12", "derniere_page")
    s.verifier(lieux.get("suivante", (0, 0, True))[2] is False, "« Page suivante » active sur la dernière page")
    cliquer("zoom_plus", lambda l: l.get("zoom") == "120", "zoom_120")
    cliquer("zoom_moins", lambda l: l.get("zoom") == "100", "zoom_100")
    cliquer("zoom_moins", lambda l: l.get("zoom") == "80", "zoom_80")
    cliquer("premiere", lambda l: l.get("page") == "1", "retour_page_1")
    lieux = cliquer("imprimer", lambda l: "fin" in l, "pdf_genere", 30)
    s.verifier(lieux.get("fin", "").startswith("1"), f"génération : {lieux.get('fin')}")
    fichier = os.path.join(dossier_pdf, "Codes personnels.pdf")
    if s.verifier(os.path.exists(fichier), f"PDF absent : {os.listdir(dossier_pdf)}"):
        info = subprocess.run(["pdfinfo", fichier], capture_output=True, text=True).stdout
        s.verifier(re.search(r"^Producer:\s+Velloria-Works$", info, re.M) is not None, info)
        s.verifier(re.search(r"^Pages:\s+12$", info, re.M) is not None, info)
        texte = subprocess.run(["pdftotext", "-f", "12", "-l", "12", fichier, "-"], capture_output=True, text=True).stdout
        s.verifier("Page 12/12" in texte and "n° 12" in texte, texte[:300])
        shutil.copy(fichier, os.path.join(s.captures, "genere.pdf"))
        subprocess.run(["pdftoppm", "-r", "50", "-png", "-f", "1", "-l", "1", fichier, os.path.join(s.captures, "pdf_page")])
    s.attendre_fin(p, 20)

    # the printer target: a range chosen in the printer button's dialog, printed to a CUPS-PDF queue
    if os.geteuid() == 0 and os.path.exists(PPD):
        serveur = demarrer_cupsd()
        avant = set(glob.glob(os.path.join(SORTIE_CUPS_PDF, "*.pdf")))
        p = apercu("imprimante", CUPS_SERVER=serveur, VW_E2E_APERCU_FILE="Secretariat")
        lieux = attendre(lambda l: l.get("page") == "1" and "outil" in l, 60)
        fiche = s.attendre_fenetre(p.pid, "Aperçu avant impression")
        s.verifier(fiche is not None, "fenêtre « Aperçu avant impression » absente")
        time.sleep(1)
        s.capture("apercu_imprimante")
        x, y, _ = lieux.get("outil", (0, 0, False))
        s.xdotool("mousemove", str(x), str(y), "click", "1")
        lieux = attendre(lambda l: "configuration" in l and "imprimer_config" in l, 15)
        if s.verifier("configuration" in lieux, f"« Pages à imprimer » non ouverte : {lieux}"):
            time.sleep(0.8)
            s.capture("pages_a_imprimer")
            x, y, _ = lieux["imprimer_config"]
            s.xdotool("mousemove", str(x), str(y), "click", "1")
        lieux = attendre(lambda l: "fin" in l, 40)
        s.verifier(lieux.get("fin", "").startswith("1"), f"impression : {lieux.get('fin')}")
        fin = time.monotonic() + 60
        nouveaux = []
        while time.monotonic() < fin:
            nouveaux = sorted(set(glob.glob(os.path.join(SORTIE_CUPS_PDF, "*.pdf"))) - avant)
            if nouveaux and not subprocess.run(["lpstat", "-h", serveur, "-o"], capture_output=True, text=True).stdout.strip():
                break
            time.sleep(0.5)
        if s.verifier(len(nouveaux) == 1, f"travaux dans la sortie de cups-pdf : {nouveaux}"):
            s.verifier(os.path.basename(nouveaux[0]).startswith("Codes_personnels"), nouveaux[0])
            info = subprocess.run(["pdfinfo", nouveaux[0]], capture_output=True, text=True).stdout
            s.verifier(re.search(r"^Pages:\s+12$", info, re.M) is not None, info)
            shutil.copy(nouveaux[0], os.path.join(s.captures, "imprime.pdf"))
            subprocess.run(["pdftoppm", "-r", "50", "-png", "-f", "1", "-l", "1", nouveaux[0], os.path.join(s.captures, "imprime_page")])
            os.remove(nouveaux[0])
        s.attendre_fin(p, 20)
    else:
        print("cupsd needs the superuser here: the printer part is not run")
finally:
    s.terminer()
