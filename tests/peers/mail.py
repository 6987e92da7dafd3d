# The HTML mails we write must read back through Python's email parser (policy=default), reach aiosmtpd whole through the queue, and fold attachment names as ICU's uconv does.
import asyncio
import base64
import datetime
import email
import email.policy
import email.utils
import json
import re
import socket
import subprocess
import sys
import zoneinfo

sys.path.append("/usr/lib/python3/dist-packages")
from aiosmtpd.controller import Controller

outil = sys.argv[1]
erreurs = []


def verifier(condition, texte):
    if not condition:
        erreurs.append(texte)


def interroger(requetes):
    sortie = subprocess.run([outil], input="\n".join(requetes) + "\n", capture_output=True, text=True, check=True, timeout=60)
    lignes = sortie.stdout.splitlines()
    assert len(lignes) == len(requetes), (lignes, requetes)
    for r, l in zip(requetes, lignes):
        assert not l.startswith("erreur"), (r[:60], l)
    return lignes


def hexa(t):
    return t.encode("utf-8").hex()


def texte(h):
    return bytes.fromhex(h).decode("utf-8")


def message(spec):
    return texte(interroger([f"message {hexa(json.dumps(spec))}"])[0])


def lire(t):
    for ligne in t.split("\r\n"):
        verifier(len(ligne) <= 998, f"ligne de {len(ligne)} caractères")
    verifier(all(ord(c) < 128 for c in t), "un caractère hors ASCII dans le texte du courrier")
    return email.message_from_bytes(t.encode("ascii"), policy=email.policy.default)


DE = ["Secrétariat des élèves", "secretariat@ecole.exemple.fr"]
BASE = {
    "sep": "NouvelleSection202403051403091230",
    "id": "202403051403091230.Velloria_Works.k3v1@hote.exemple.fr",
    "mailer": "Console d'administration 2024.1.0.7",
    "date": "Tue, 05 Mar 2024 14:03:09 +0100",
    "de": DE,
    "objet": "Réunion parents-professeurs : « 3ème B » à 17 h",
    "to": [["Élodie Martin-Noël", "elodie@x.fr"], ["Dupont, Jean", "jean@x.fr"], ["", "trois@x.fr"]],
    "cc": [["Zoë L'Haÿ", "zoe@y.org"]],
    "bcc": [["Caché", "cache@z.fr"]],
    "html": "<html><body><p>Madame, Monsieur, la réunion aura lieu à l'école.</p>  </body>\r\n</html>",
    "entetes": ["X-Etablissement: Lycée Œuvre"],
}

# Without attachment: one text/html part; headers decode to what was given.
m = lire(message(BASE))
verifier(m["Subject"] == BASE["objet"], f"objet relu : {m['Subject']!r}")
verifier(m.get_content_type() == "text/html" and not m.is_multipart(), "un courrier sans pièce jointe n'est pas un seul text/html")
verifier(m.get_content_charset() == "us-ascii", f"charset {m.get_content_charset()}")
verifier(m["Content-Transfer-Encoding"] == "7bit", f"codage {m['Content-Transfer-Encoding']}")
de = m["From"].addresses[0]
verifier((de.display_name, de.addr_spec) == tuple(DE), f"expéditeur relu : {de!r}")
a = [(x.display_name, x.addr_spec) for x in m["To"].addresses]
verifier(a == [tuple(x) for x in BASE["to"]], f"destinataires relus : {a}")
c = [(x.display_name, x.addr_spec) for x in m["Cc"].addresses]
verifier(c == [tuple(x) for x in BASE["cc"]], f"copies relues : {c}")
verifier("cache@z.fr" not in message(BASE) and m["Bcc"] is None, "la copie cachée est dans les en-têtes")
verifier(m["X-Etablissement"] == "Lycée Œuvre", f"en-tête supplémentaire : {m['X-Etablissement']!r}")
verifier(m["Message-ID"] == "<" + BASE["id"] + ">", f"Message-ID {m['Message-ID']}")
verifier(m["X-Mailer"] == BASE["mailer"], f"X-Mailer {m['X-Mailer']}")
d = email.utils.parsedate_to_datetime(m["Date"])
verifier(d == datetime.datetime(2024, 3, 5, 14, 3, 9, tzinfo=datetime.timezone(datetime.timedelta(hours=1))), f"date {d}")
corps = m.get_content()
verifier("&agrave; l'&eacute;cole" in corps, f"corps : {corps!r}")
verifier(m.get_content().replace("\r\n", "\n").rstrip("\n") == "<html><body><p>Madame, Monsieur, la r&eacute;union aura lieu &agrave; l'&eacute;cole.</p>  </body>\n</html>",
         f"corps relu : {corps!r}")

# A ";" in the subject stays text.
for objet in ["a; b", "Notes; 2e trimestre;  bilan", "a;b"]:
    m = lire(message(dict(BASE, objet=objet)))
    verifier(m["Subject"] == objet, f"objet {objet!r} relu {m['Subject']!r}")

# A body line of 5,000 characters reads back whole (quoted-printable); a short one stays 7bit.
long = "<p>" + "".join("é" if i % 20 == 0 else "x" for i in range(5000)) + "</p>\r\nfin = 1 \r\n"
m = lire(message(dict(BASE, html=long)))
verifier(m["Content-Transfer-Encoding"] == "quoted-printable", f"codage d'une ligne longue : {m['Content-Transfer-Encoding']}")
attendu = long.replace("é", "&eacute;").replace("\r\n", "\n")
relu = m.get_content().replace("\r\n", "\n")
verifier(relu.rstrip("\n") == attendu.rstrip("\n"), f"le corps de 5 000 caractères n'est pas relu entier : {relu[-40:]!r}")

# With attachments: multipart/mixed, the HTML part first, each attachment's name, type and bytes.
pieces = [["Bilan: notes 2024/2025.pdf", bytes(range(256)).hex() * 40],
          ["Élève œuvre.txt", "Bonjour".encode().hex()],
          ["photo.JPG", "ffd8ffe0".upper()]]
m = lire(message(dict(BASE, pieces=pieces)))
verifier(m.get_content_type() == "multipart/mixed", f"type {m.get_content_type()}")
verifier(m.get_boundary() == BASE["sep"], f"séparateur {m.get_boundary()}")
parties = list(m.iter_parts())
verifier(len(parties) == 4, f"{len(parties)} parties")
verifier(parties[0].get_content_type() == "text/html" and not parties[0].is_multipart(), "la première partie n'est pas le text/html")
attendus = [("Bilan_notes_20242025.pdf", "application/pdf"), ("Eleve_oeuvre.txt", "text/plain"),
            ("photo.JPG", "application/octet-stream")]
for p, (nom, typ), (_, octets) in zip(parties[1:], attendus, pieces):
    verifier(p.get_filename() == nom, f"nom de pièce {p.get_filename()!r}")
    verifier(p.get_content_type() == typ, f"type de pièce {p.get_content_type()}")
    verifier(p.get_param("name") == nom, f"name= {p.get_param('name')!r}")
    verifier(p["Content-Description"] == nom, f"Content-Description {p['Content-Description']!r}")
    verifier(p.get_content_disposition() == "attachment", "disposition")
    verifier(p.get_payload(decode=True) == bytes.fromhex(octets), f"octets de {nom} différents")
    for ligne in p.get_payload().split("\n"):
        verifier(len(ligne.rstrip("\r")) <= 76, "ligne base64 de plus de 76 caractères")

# The Date of now, in Paris and at UTC.
for tz, zone in [("Europe/Paris", zoneinfo.ZoneInfo("Europe/Paris")), ("UTC0", datetime.timezone.utc),
                 ("America/St_Johns", zoneinfo.ZoneInfo("America/St_Johns"))]:
    valeur = texte(interroger([f"date {hexa(tz)}"])[0])
    d = email.utils.parsedate_to_datetime(valeur)
    maintenant = datetime.datetime.now(zone)
    verifier(abs((d - maintenant).total_seconds()) < 120, f"date {valeur} loin de {maintenant}")
    verifier(d.utcoffset() == maintenant.utcoffset(), f"décalage de {valeur} ({tz})")
    verifier(re.fullmatch(r"(Mon|Tue|Wed|Thu|Fri|Sat|Sun), \d\d (Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec) \d{4} \d\d:\d\d:\d\d [+-]\d{4}",
                          valeur), f"forme de la date {valeur}")

# Attachment names: the folding of ICU's transliterator, then our file-name rules.
noms = ["Élève", "œuvre", "Æsop", "ﬁchier ﬂou", "Straße", "Łódź", "ÀÂÄÇÈÉÊËÎÏÔÖÙÛÜŸ", "àâäçèéêëîïôöùûüÿ", "Ĳssel", "Øresund",
        "ǅemal", "Þorn", "ñandú", "ﬀ ﬃ ﬄ ﬆ", "Œdipe", "Ångström", "½ ¼ ²", "№ 5", "Ǆ", "ﬅ", "Ŀ"]
uconv = subprocess.run(["uconv", "-x", "Any-Latin; Latin-ASCII"], input="\n".join(noms) + "\n", capture_output=True, text=True,
                       check=True).stdout.splitlines()
nos = [texte(l) for l in interroger([f"nom {hexa(n)}" for n in noms])]
for n, u, o in zip(noms, uconv, nos):
    u = "".join(ch if ord(ch) < 128 else "?" for ch in u).replace(" ", "_")
    u = "".join(ch for ch in u if ch not in '?*,"~/\\<>:|' and ord(ch) >= 32 and ord(ch) != 127)
    verifier(o == u, f"nom {n!r} : nous {o!r}, uconv {u!r}")


# The whole road: the queue, the converter, the SMTP client, aiosmtpd.
class Reception:
    def __init__(self):
        self.courriers = []

    async def handle_DATA(self, server, session, envelope):
        self.courriers.append((envelope.mail_from, list(envelope.rcpt_tos), envelope.original_content))
        return "250 Message accepted"


def port_libre():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


reception = Reception()
controleur = Controller(reception, hostname="127.0.0.1", port=port_libre())
controleur.start()
try:
    courrier = {k: v for k, v in BASE.items() if k not in ("sep", "id", "mailer", "date")}
    envoi = {"port": controleur.port, "produit": "Velloria Works Console", "version": "", "de": DE,
             "courriers": [courrier, dict(courrier, objet="Second; envoi", to=[["", "quatre@x.fr"]], cc=[], bcc=[],
                                          pieces=[["relevé.pdf", "25504446"]])]}
    r = json.loads(texte(interroger([f"envoi {hexa(json.dumps(envoi))}"])[0]))
    verifier(not r["erreur"] and r["envoyes"] == 2 and r["echecs"] == 0, f"résultat de l'envoi : {r}")
    verifier(len(reception.courriers) == 2, f"{len(reception.courriers)} courriers reçus")
    ids = []
    for (expediteur, rcpt, brut), c in zip(reception.courriers, envoi["courriers"]):
        verifier(expediteur == DE[1], f"expéditeur de l'enveloppe {expediteur}")
        voulus = sorted({a for genre in ("to", "cc", "bcc") for _, a in c.get(genre, [])})
        verifier(sorted(rcpt) == voulus, f"destinataires de l'enveloppe {rcpt}, voulus {voulus}")
        m = lire(brut.decode("ascii"))
        verifier(m["Subject"] == c["objet"], f"objet reçu {m['Subject']!r}")
        verifier(m["Bcc"] is None and b"cache@z.fr" not in brut, "la copie cachée est dans le courrier reçu")
        verifier(m["X-Mailer"] == "Velloria Works Console", f"X-Mailer {m['X-Mailer']!r}")
        email.utils.parsedate_to_datetime(m["Date"])
        ids.append(m["Message-ID"])
    forme = re.compile(r"<(\d{17})(\d)\.Velloria_Works_Console\.([0-9a-z]+)@([^>@]+)>")
    trouves = [forme.fullmatch(i or "") for i in ids]
    verifier(all(trouves), f"forme des Message-ID {ids}")
    if all(trouves):
        verifier([t.group(2) for t in trouves] == ["0", "1"], f"numéros {ids}")
        verifier(len({(t.group(1), t.group(3), t.group(4)) for t in trouves}) == 1, f"les Message-ID diffèrent ailleurs que par N : {ids}")
        verifier(ids == ["<" + i + ">" for i in r["identifiants"]], "identifiants de la file et des en-têtes différents")
    recu = lire(reception.courriers[1][2].decode("ascii"))
    pj = list(recu.iter_attachments())
    verifier(len(pj) == 1 and pj[0].get_filename() == "releve.pdf" and pj[0].get_payload(decode=True) == b"%PDF",
             "pièce jointe reçue")
finally:
    controleur.stop()

if erreurs:
    print("\n".join(erreurs[:40]))
    sys.exit(1)
print("ok")
