# Python's html.parser reads the body of the new-PIN confirmation as a paragraph holding the message exactly as given (markup characters escaped, never taken as tags), a ticked check box "CB_Suppression" of value 1, and a label with its italic grey note.
import subprocess
import sys
from html.parser import HTMLParser

outil = sys.argv[1]


class Lecteur(HTMLParser):
    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.pile = []
        self.balises = []
        self.textes = {}
        self.erreurs = []

    def handle_starttag(self, tag, attrs):
        self.balises.append((tag, dict(attrs)))
        if tag != "input":
            self.pile.append(tag)

    def handle_startendtag(self, tag, attrs):
        self.balises.append((tag, dict(attrs)))

    def handle_endtag(self, tag):
        if not self.pile or self.pile[-1] != tag:
            self.erreurs.append(f"</{tag}> ferme {self.pile[-1:] or 'rien'}")
            return
        self.pile.pop()

    def handle_data(self, data):
        cle = "/".join(self.pile)
        self.textes[cle] = self.textes.get(cle, "") + data


MESSAGES = [
    "Confirmez-vous la génération d'un nouveau code PIN pour l'utilisateur sélectionné ?",
    "<script>alert('x')</script> & \"guillemets\" <b>gras</b>",
    "Ligne avec </p><input type=\"checkbox\" id=\"CB_Suppression\"/> dedans",
]
erreurs = []
for message in MESSAGES:
    corps = subprocess.run([outil, message], capture_output=True, text=True, check=True).stdout.rstrip("\n")
    lecteur = Lecteur()
    lecteur.feed(corps)
    lecteur.close()
    noms = [b[0] for b in lecteur.balises]
    if noms != ["p", "input", "label", "span"]:
        erreurs.append(f"{message!r}: balises {noms}")
        continue
    if lecteur.textes.get("p") != message:
        erreurs.append(f"{message!r}: paragraphe {lecteur.textes.get('p')!r}")
    case = lecteur.balises[1][1]
    if case.get("type") != "checkbox" or case.get("id") != "CB_Suppression" or case.get("value") != "1" or "checked" not in case:
        erreurs.append(f"{message!r}: case {case}")
    if lecteur.textes.get("label", "").strip() != "Supprimer également tous les appareils ou navigateurs enregistrés":
        erreurs.append(f"{message!r}: libellé {lecteur.textes.get('label')!r}")
    note = lecteur.textes.get("label/span")
    if note != "(l'utilisateur devra saisir à nouveau le nouveau code PIN sur tous ses appareils)":
        erreurs.append(f"{message!r}: note {note!r}")
    style = lecteur.balises[3][1].get("style", "")
    if "italic" not in style or "#444444" not in style:
        erreurs.append(f"{message!r}: style {style!r}")
    erreurs.extend(f"{message!r}: {e}" for e in lecteur.erreurs)
    if lecteur.pile:
        erreurs.append(f"{message!r}: non fermées {lecteur.pile}")

for e in erreurs:
    print(e)
sys.exit(1 if erreurs else 0)
