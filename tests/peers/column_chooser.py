# glibc's French collation (`LC_ALL=fr_FR.UTF-8 sort -f`) gives the order of the column chooser's
# titles, and Python's html.parser reads back the chooser's explanation and row texts.
import json
import os
import subprocess
import sys
from html.parser import HTMLParser

outil = sys.argv[1]
if "fr_FR.utf8" not in subprocess.run(["locale", "-a"], capture_output=True, text=True).stdout.split():
    print("locale fr_FR.UTF-8 absente : scripts/install-deps.sh la crée")
    sys.exit(1)
erreurs = []

# Titles equal once case is ignored would have no order of their own: none here. No title differs
# from another at an apostrophe only: glibc skips it where the console's ICU collation orders it.
titres = ["Nom", "prénom", "Date de naissance", "Élève", "établissement", "Classe", "âge", "Zone", "numéro",
          "Numéro INE", "Date d'effet", "Cœur", "coef", "Éducation", "ecole", "Été", "Adresse e-mail", "Adresse",
          "Œuvre", "Option 2", "Option 10", "Régime", "regroupement", "Z", "a"]
entree = "\n".join(titres) + "\n"
env = dict(os.environ, LC_ALL="fr_FR.UTF-8")
attendu = subprocess.run(["sort", "-f"], input=entree, env=env, capture_output=True, text=True, check=True).stdout.splitlines()
nos = subprocess.run([outil, "ordre"], input=entree, capture_output=True, text=True, check=True).stdout.splitlines()
if nos != attendu:
    erreurs.append(f"ordre : {nos}\n au lieu de {attendu}")


class Lecteur(HTMLParser):
    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.balises = []
        self.texte = ""

    def handle_starttag(self, tag, attrs):
        self.balises.append((tag, dict(attrs)))

    def handle_startendtag(self, tag, attrs):
        self.balises.append((tag, dict(attrs)))

    def handle_data(self, data):
        self.texte += data


def lire(html):
    lecteur = Lecteur()
    lecteur.feed(html)
    lecteur.close()
    return lecteur


sortie = json.loads(subprocess.run([outil, "html"], capture_output=True, text=True, check=True).stdout)
explication = lire(sortie["explication"])
if [b[0] for b in explication.balises] != ["div", "img"]:
    erreurs.append(f"explication : balises {explication.balises}")
elif explication.balises[0][1].get("style") != "text-overflow:clip;":
    erreurs.append(f"explication : style {explication.balises[0][1]}")
elif explication.balises[1][1].get("resourceid") != "Sigma":
    erreurs.append(f"explication : image {explication.balises[1][1]}")
phrase = ": seules les colonnes marquées de ce symbole sont cumulables, leur ordre détermine leur niveau de cumul."
if " ".join(explication.texte.split()) != phrase:
    erreurs.append(f"explication : texte {explication.texte!r}")

for ligne, titre in zip(sortie["lignes"], sortie["titres"]):
    if not ligne["marque"]:
        erreurs.append(f"{titre!r} : texte non marqué HTML")
    lu = lire(ligne["html"])
    glyphe = titre == "Groupe d'options"
    # a glyph's tag may hold its character before the title
    if (not lu.texte.endswith(" " + titre)) if glyphe else lu.texte.strip() != titre:
        erreurs.append(f"{titre!r} : lu {lu.texte!r}")
    if glyphe and not lu.balises:
        erreurs.append(f"{titre!r} : glyphe absent")
    if not glyphe and lu.balises:
        erreurs.append(f"{titre!r} : balises {lu.balises} dans un titre")
if len(sortie["lignes"]) != 4:
    erreurs.append(f"lignes : {len(sortie['lignes'])}")

if erreurs:
    print("\n".join(erreurs))
    sys.exit(1)
print("ordre des colonnes conforme à sort -f ; explication et lignes lues par html.parser")
