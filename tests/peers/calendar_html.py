# Python's html.parser reads every day table of the calendar for a year of months, in several settings: seven rows of seven cells, the weekday names, consecutive day numbers whose dates (Python's datetime) start the weeks on the chosen day, the month's days in upright type.
import datetime
import sys
from html.parser import HTMLParser
import subprocess

outil = sys.argv[1]
ORIGINE = datetime.date(1899, 12, 30)
NOMS = ["dim.", "lun.", "mar.", "mer.", "jeu.", "ven.", "sam."]


class Lecteur(HTMLParser):
    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.pile = []
        self.lignes = []
        self.cellule = None
        self.erreurs = []

    def handle_starttag(self, tag, attrs):
        self.pile.append(tag)
        if tag == "tr":
            self.lignes.append([])
        elif tag == "td":
            self.cellule = {"attrs": dict(attrs), "texte": ""}
            self.lignes[-1].append(self.cellule)

    def handle_endtag(self, tag):
        if not self.pile or self.pile[-1] != tag:
            self.erreurs.append(f"</{tag}> ferme {self.pile[-1:] or 'rien'}")
            return
        self.pile.pop()
        if tag == "td":
            self.cellule = None

    def handle_data(self, data):
        if self.cellule is not None:
            self.cellule["texte"] += data


annee = 2024
sortie = subprocess.run([outil, "tables", str(annee)], capture_output=True, text=True, check=True).stdout.splitlines()
erreurs = []
tables = 0
for numero, ligne in enumerate(sortie):
    premier_jour, html = ligne.split(" ", 1)
    premier_jour = int(premier_jour)   # 0 = Sunday
    borne = numero >= 36   # the last group: bounds, Saturdays and 1 to 8 May forbidden, March to November
    mois = 3 + numero - 36 if borne else numero % 12 + 1
    lecteur = Lecteur()
    lecteur.feed(html)
    lecteur.close()
    contexte = f"table {numero} ({mois}/{annee})"
    erreurs += [f"{contexte} : {e}" for e in lecteur.erreurs]
    if lecteur.pile:
        erreurs.append(f"{contexte} : balises non fermées {lecteur.pile}")
    if len(lecteur.lignes) != 7 or any(len(l) != 7 for l in lecteur.lignes):
        erreurs.append(f"{contexte} : {[len(l) for l in lecteur.lignes]} cellules par ligne")
        continue
    entete = [c["texte"] for c in lecteur.lignes[0]]
    if entete != [NOMS[(premier_jour + i) % 7] for i in range(7)]:
        erreurs.append(f"{contexte} : en-tête {entete}")
    cellules = [c for l in lecteur.lignes[1:] for c in l]
    premier = datetime.date(annee, mois, 1)
    # the first cell: the nearest day on or before the 1st that is the first day of the week
    recul = (premier.isoweekday() % 7 - premier_jour) % 7
    debut = premier - datetime.timedelta(days=recul)
    for n, c in enumerate(cellules):
        date = debut + datetime.timedelta(days=n)
        ident = int(c["attrs"].get("id", "-1"))
        if ORIGINE + datetime.timedelta(days=ident) != date:
            erreurs.append(f"{contexte} cellule {n} : id {ident} au lieu de {date}")
            break
        if c["texte"] != str(date.day):
            erreurs.append(f"{contexte} cellule {n} : texte {c['texte']!r}")
        if not c["attrs"].get("border", "").isdigit():
            erreurs.append(f"{contexte} cellule {n} : border {c['attrs'].get('border')!r}")
        style = c["attrs"].get("style", "")
        interdit = borne and (date < datetime.date(annee, 3, 10) or date > datetime.date(annee, 11, 20)
                              or date.isoweekday() == 6 or datetime.date(annee, 5, 1) <= date <= datetime.date(annee, 5, 8))
        italique = "font-style:italic" in style
        if italique != (date.month != mois and not interdit):
            erreurs.append(f"{contexte} cellule {n} ({date}) : italique {italique}")
        if interdit != style.startswith("color: #E2E2E2;"):
            erreurs.append(f"{contexte} cellule {n} ({date}) : grisée {not interdit}")
    tables += 1
if tables != 45:
    erreurs.append(f"{tables} tables lues sur 45")
if erreurs:
    print("\n".join(erreurs[:40]))
    sys.exit(1)
print(f"{tables} tables de jours lues par html.parser : conformes")
