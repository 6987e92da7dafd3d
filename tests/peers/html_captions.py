# Python's html.escape and html.parser: the HTML of plain check-box captions and of message-box
# bodies is well formed, shows exactly the text given ("&", "<", ">" and '"' escaped, LF as
# "<br />", CR dropped), with the accelerator's letter underlined.
import html
import json
import subprocess
import sys
from html.parser import HTMLParser

VIDES = {"br"}


def encoder(texte):
    return html.escape(texte, quote=False).replace('"', "&quot;").replace("\r", "").replace("\n", "<br />")


class Lecteur(HTMLParser):
    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.pile, self.texte, self.souligne, self.erreurs = [], [], [], []

    def handle_starttag(self, tag, attrs):
        if tag in VIDES:
            self.texte.append("\n")
            return
        self.pile.append((tag, dict(attrs)))

    def handle_startendtag(self, tag, attrs):
        if tag in VIDES:
            self.texte.append("\n")

    def handle_endtag(self, tag):
        if not self.pile or self.pile[-1][0] != tag:
            self.erreurs.append(f"</{tag}> sans ouverture")
            return
        self.pile.pop()

    def handle_data(self, data):
        self.texte.append(data)
        if any("underline" in a.get("style", "") for _, a in self.pile):
            self.souligne.append(data)


def lire(h):
    l = Lecteur()
    l.feed(h)
    l.close()
    if l.pile:
        l.erreurs.append(f"non fermés : {l.pile}")
    return l


def sans_marques(caption):
    r, marque, i = "", None, 0
    while i < len(caption):
        c = caption[i]
        if c != "&":
            r += c
        elif i == len(caption) - 1:
            break
        elif caption[i + 1] == "&":
            r += "&"
            i += 1
        elif marque is None:
            marque = len(r)
        i += 1
    return r, marque


def rogne(t):
    debut, fin = 0, len(t)
    while debut < fin and ord(t[debut]) <= 32:
        debut += 1
    while fin > debut and ord(t[fin - 1]) <= 32:
        fin -= 1
    return t[debut:fin]


CAPTIONS = ["&Fichier && dossier&", "a&b&c", "", "&", "&&", "x&", "Ouvrir <b>gras</b> & \"cité\"", "un\ndeux\r\ntrois",
            "&<balise>", "Prix > 5 & < 10 &\"x\"", "Ça &été", "&\n", "émoji 😀 &é", "&&&a", "a&&b&c&d"]
CORPS = [
    (["Sauvegarde & reprise", "Le fichier <b>base</b> \"2024\"\r\nest plein.", "", "Continuer ?"], False),
    (["", "<b>gras</b> & <i>x</i>", "Titre <q>", ""], True),
    (["  \n", "", "", ""], False),
    (["a\nb", "c\rd", "e\r\nf", "<script>alert(\"x\")</script>"], False),
    (["\t Titre\t", " texte ", "", " question\n"], False),
]


def main():
    entrees = [json.dumps({"caption": c}) for c in CAPTIONS]
    entrees += [json.dumps({"body": t, "html": h}) for t, h in CORPS]
    sortie = subprocess.run([sys.argv[1]], input="\n".join(entrees) + "\n", capture_output=True, text=True,
                            check=True).stdout.splitlines()
    if len(sortie) != len(entrees):
        sys.exit(f"{len(sortie)} réponses pour {len(entrees)} entrées")
    echecs = []
    for caption, ligne in zip(CAPTIONS, sortie[:len(CAPTIONS)]):
        h = json.loads(ligne)["html"]
        texte, marque = sans_marques(caption)
        attendu = encoder(texte)
        if marque is not None and marque < len(texte) and texte[marque] not in "\r\n":
            lettre = texte[marque]
            attendu = encoder(texte[:marque]) + '<span style="text-decoration: underline;">' + encoder(lettre) + \
                "</span>" + encoder(texte[marque + 1:])
        attendu = '<pre style="font-family: Arial;">' + attendu + "</pre>"
        if h != attendu:
            echecs.append(f"légende {caption!r} : {h!r}, attendu {attendu!r}")
        l = lire(h)
        vu = "".join(l.texte)
        if vu != texte.replace("\r", ""):
            echecs.append(f"légende {caption!r} : texte lu {vu!r}")
        if l.erreurs:
            echecs.append(f"légende {caption!r} : {l.erreurs}")
        if marque is not None and marque < len(texte) and texte[marque] not in "\r\n" and "".join(l.souligne) != texte[marque]:
            echecs.append(f"légende {caption!r} : souligné {l.souligne!r}")
    for (textes, est_html), ligne in zip(CORPS, sortie[len(CAPTIONS):]):
        h = json.loads(ligne)["html"]
        t = [rogne(x) for x in textes]
        parties = []
        if t[0]:
            parties.append('<div style="font-weight: bold;">' + encoder(t[0]) + "</div>")
        if t[1]:
            parties.append("<div>" + (t[1] if est_html else encoder(t[1])) + "</div>")
        if t[2]:
            parties.append('<div style="font-weight: bold;">' + encoder(t[2]) + "</div>")
        if t[3]:
            parties.append("<div>" + encoder(t[3]) + "</div>")
        attendu = "<br />".join(parties)
        if h != attendu:
            echecs.append(f"corps {textes!r} : {h!r}, attendu {attendu!r}")
        l = lire(h)
        if l.erreurs:
            echecs.append(f"corps {textes!r} : {l.erreurs}")
        if not est_html:
            vu = "".join(l.texte).replace("\n", "")
            if vu != "".join(x.replace("\r", "").replace("\n", "") for x in t):
                echecs.append(f"corps {textes!r} : texte lu {vu!r}")
    if echecs:
        sys.exit("\n".join(echecs))
    print(f"{len(CAPTIONS)} légendes et {len(CORPS)} corps bien formés")


main()
