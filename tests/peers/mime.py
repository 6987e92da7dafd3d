# The mail texts we write must read back through Python's email package (SMTP policy): headers
# decode to the originals, parts and Base64 as written, no line over 998 characters, encoded
# words of at most 75 characters on lines of at most 76.
import email
import email.header
import email.policy
import random
import re
import subprocess
import sys

outil = sys.argv[1]
random.seed(1214)
erreurs = []


def hexa(t):
    return t.encode("utf-8").hex()


def interroger(requetes):
    sortie = subprocess.run([outil], input="\n".join(requetes) + "\n", capture_output=True, text=True, check=True)
    lignes = sortie.stdout.splitlines()
    assert len(lignes) == len(requetes), (len(lignes), len(requetes))
    return lignes


def decoder(entete):
    # decode_header gives the encoded words and the plain runs; plain runs keep their blanks
    morceaux = email.header.decode_header(entete)
    return "".join(b.decode(c or "ascii") if isinstance(b, bytes) else b for b, c in morceaux)


def deplier(entete):
    return re.sub(r"\r\n(?=[ \t])", "", entete)


mots = ["Réunion", "été", "à", "l'école", "(salle", "B)", "\"Clé\"", "naïve", "中文", "😀", "plan", "de", "cours",
        "=?", "?=", "_", "x" * 80, "é" * 40, "ASCII"]
blancs = [" ", "  ", "\t", "      "]
sujets = []
for _ in range(300):
    n = random.randint(1, 40)
    s = mots[random.randrange(len(mots))]
    for _ in range(n - 1):
        s += random.choice(blancs) + random.choice(mots)
    sujets.append(s)

# Headers: decoded back to the original text.
requetes = [f"entete {hexa('Subject: ' + s)} {i % 2}" for i, s in enumerate(sujets)]
for s, r in zip(sujets, interroger(requetes)):
    if r.startswith("erreur"):
        erreurs.append(f"{s!r}: {r}")
        continue
    encode = bytes.fromhex(r).decode("utf-8")
    for mot in re.findall(r"=\?utf-8\?Q\?.*?\?=", encode):
        if len(mot) > 75:
            erreurs.append(f"mot encodé de {len(mot)} caractères: {mot}")
    for ligne in encode.split("\r\n"):
        if "=?utf-8" in ligne and len(ligne) > 76:
            erreurs.append(f"ligne de {len(ligne)} caractères avec un mot encodé: {ligne!r}")
    obtenu = decoder(deplier(encode)[len("Subject: "):])
    # decode_header drops the blanks between two encoded words, as RFC 2047 says
    attendu = s
    if obtenu != attendu:
        erreurs.append(f"en-tête {s!r} relu {obtenu!r}")

# Header injection refused.
r = interroger([f"entete {hexa('Subject: a' + chr(13) + chr(10) + 'Bcc: x@y.fr')} 0"])[0]
if not r.startswith("erreur Un en-tête de courrier ne peut pas contenir de retour à la ligne."):
    erreurs.append(f"injection acceptée: {r}")

# Whole mails through message_from_bytes with the SMTP policy; an empty text travels as "-".
requetes, attendus = [], []
for i in range(60):
    sujet = sujets[i]
    nom = random.choice(["Jérôme Lefèvre", "Zoë", "Ann O'Neil", "Émile (direction)"])
    corps = " ".join(random.choice(mots) for _ in range(random.randint(0, 200)))
    piece = bytes(random.randrange(256) for _ in range(random.randint(0, 3000)))
    requetes.append(f"courrier {hexa(sujet) or '-'} {hexa(nom)} {hexa(corps) or '-'} {piece.hex() or '-'}")
    attendus.append((sujet, nom, corps, piece))
for (sujet, nom, corps, piece), r in zip(attendus, interroger(requetes)):
    if r.startswith("erreur"):
        erreurs.append(f"courrier: {r}")
        continue
    brut = bytes.fromhex(r)
    for ligne in brut.split(b"\r\n"):
        if len(ligne) > 998:
            erreurs.append(f"ligne de {len(ligne)} octets")
    if b"\n" in brut.replace(b"\r\n", b""):
        erreurs.append("saut de ligne seul")
    m = email.message_from_bytes(brut, policy=email.policy.SMTP)
    if m.defects:
        erreurs.append(f"défauts {m.defects}")
    if str(m["Subject"]) != sujet:
        erreurs.append(f"sujet {sujet!r} relu {str(m['Subject'])!r}")
    if m["MIME-Version"] != "1.0" or m["To"] != "destinataire@exemple.fr":
        erreurs.append("en-têtes du conteneur")
    # a display name outside ASCII is encoded whole, without its quotes, which readers would
    # show: the reader finds the name and the address as they were written
    expediteur = m["From"].addresses[0]
    if (expediteur.display_name, expediteur.addr_spec) != (nom, "expediteur@exemple.fr"):
        erreurs.append(f"expéditeur {nom!r} relu {expediteur!r}")
    brut_from = deplier(email.message_from_bytes(brut, policy=email.policy.compat32)["From"])
    if any(ord(c) > 127 for c in nom) and '"' in decoder(brut_from):
        erreurs.append(f"guillemets dans le mot encodé de {nom!r} : {brut_from!r}")
    parties = list(m.iter_parts())
    if not m.is_multipart() or len(parties) != 2:
        erreurs.append("structure multipart")
        continue
    if parties[0].get_content().strip() != corps.strip():
        erreurs.append("corps du texte")
    if parties[1].get_payload(decode=True) != piece or parties[1].get_filename() != "piece.bin":
        erreurs.append("pièce jointe")

# Names and addresses as a "To" header lists them, read by email.utils.getaddresses.
import email.utils
noms = ["Jean Dupont", "Zoë d'Arc", "Chef \"adjoint\"", "<direction>", "", "Marie, Anne"]
requetes, attendus = [], []
for _ in range(100):
    paires = [(random.choice(noms), f"u{random.randrange(1000)}@ecole{random.randrange(9)}.fr") for _ in range(random.randint(1, 4))]
    requetes.append("adresses " + " ".join(f"{hexa(n) or '-'} {hexa(a)}" for n, a in paires))
    attendus.append([(n.replace('"', "_").replace("<", "_").replace(">", "_"), a) for n, a in paires])
for attendu, r in zip(attendus, interroger(requetes)):
    valeur = bytes.fromhex(r).decode("utf-8")
    lu = email.utils.getaddresses([valeur])
    if lu != attendu:
        erreurs.append(f"adresses {valeur!r} lues {lu!r}")

if erreurs:
    print("\n".join(erreurs[:30]))
    print(f"{len(erreurs)} écarts")
    sys.exit(1)
print("MIME: en-têtes et courriers relus par le module email de Python")
