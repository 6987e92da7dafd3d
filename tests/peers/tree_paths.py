# The tree list's path title built from HTML captions, against Python's html.parser (tags
# stripped) and html.unescape (entities decoded), each caption trimmed, joined by backslashes
# after " \".
import html
import random
import subprocess
import sys
from html.parser import HTMLParser

outil = sys.argv[1]


class Texte(HTMLParser):
    def __init__(self):
        super().__init__(convert_charrefs=False)
        self.morceaux = []

    def handle_data(self, data):
        self.morceaux.append(data)

    def handle_entityref(self, name):
        self.morceaux.append("&" + name + ";")

    def handle_charref(self, name):
        self.morceaux.append("&#" + name + ";")


def attendu(legende):
    t = Texte()
    t.feed(legende)
    t.close()
    return html.unescape("".join(t.morceaux)).replace("\xa0", " ").strip(" ")


MOTS = ["Enseignement", "Sciences", "expérimentales", "Physique", "Salle", "B12", "Élèves", "Cœur", "M.", "Martin",
        "3ᵉ", "Œuvres", "à", "où", "Noël"]
ENTITES = ["&eacute;", "&#233;", "&#xE9;", "&amp;", "&lt;", "&gt;", "&quot;", "&#39;", "&nbsp;", "&hellip;", "&euro;",
           "&ccedil;", "&laquo;", "&raquo;", "&#x2014;", "&oelig;"]
BALISES = [("<b>", "</b>"), ("<i>", "</i>"), ("<u>", "</u>"), ('<span style="color:#C0392B">', "</span>"),
           ('<font color="red">', "</font>"), ("<strong>", "</strong>")]

alea = random.Random(20261216)
chemins = [
    ["Enseignement", "Sciences exp&eacute;rimentales", "<b>Physique</b>"],
    ["  <i>Salle</i> B12  ", "&lt;b&gt;pas une balise&lt;/b&gt;", "A &amp; B"],
    ["&#xE9;t&#233;", "<font color=\"#00FF00\">vert</font>&nbsp;clair"],
]
for _ in range(300):
    chemin = []
    for _ in range(alea.randint(1, 4)):
        morceaux = []
        for _ in range(alea.randint(1, 5)):
            choix = alea.random()
            if choix < 0.5:
                morceaux.append(alea.choice(MOTS))
            elif choix < 0.75:
                morceaux.append(alea.choice(ENTITES))
            else:
                o, f = alea.choice(BALISES)
                morceaux.append(o + alea.choice(MOTS) + f)
        legende = alea.choice(["", " ", "  "]) + " ".join(morceaux) + alea.choice(["", " "])
        chemin.append(legende)
    chemins.append(chemin)

entree = "".join("\t".join(c) + "\n" for c in chemins)
sortie = subprocess.run([outil], input=entree, capture_output=True, text=True, encoding="utf-8",
                        check=True).stdout.split("\n")
erreurs = []
for i, chemin in enumerate(chemins):
    voulu = " \\" + "\\".join(attendu(l) for l in chemin)
    if sortie[i] != voulu:
        erreurs.append(f"{chemin!r}: {sortie[i]!r} au lieu de {voulu!r}")
for e in erreurs[:20]:
    print(e)
print(f"{len(chemins)} chemins, {len(erreurs)} écarts")
sys.exit(1 if erreurs else 0)
