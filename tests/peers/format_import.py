# The import format files we write parse with Python's xml.etree.ElementTree and `xmllint --noout`, with the values we put in them; formats written by ElementTree read back to the same values; a format declaring entities or with another root is refused.
import json
import os
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

outil = sys.argv[1]
erreurs = []


def lire(chemin):
    r = subprocess.run([outil, "lire", chemin], capture_output=True)
    return r.returncode, (json.loads(r.stdout.decode("utf-8")) if r.returncode == 0 else None)


with tempfile.TemporaryDirectory() as dossier:
    # 1. Ours, read by ElementTree and xmllint.
    chemin = os.path.join(dossier, "Essai.XML")
    subprocess.run([outil, "ecrire", chemin], check=True)
    with open(chemin, "rb") as f:
        octets = f.read()
    if not octets.startswith(b'<?xml version="1.0" encoding="UTF-8"?>'):
        erreurs.append(f"déclaration : {octets[:60]!r}")
    x = subprocess.run(["xmllint", "--noout", chemin], capture_output=True)
    if x.returncode != 0:
        erreurs.append("xmllint : " + x.stderr.decode("utf-8", "replace"))
    racine = ET.parse(chemin).getroot()
    if racine.tag != "IMPORT":
        erreurs.append(f"racine {racine.tag}")
    noeuds = {e.get("nom"): e for e in racine if e.tag == "Proprietes"}
    for n in ("GENERAL", "Users", "ESSAI"):
        if n not in noeuds:
            erreurs.append(f"noeud {n} absent : {sorted(noeuds)}")
    if "GENERAL" in noeuds:
        general = {e.get("nom"): e for e in noeuds["GENERAL"]}
        if general.get("SEPARATEUR") is None or general["SEPARATEUR"].get("val") != "59":
            erreurs.append("SEPARATEUR n'est pas 59")
        if general.get("TYPEFORMAT") is None or general["TYPEFORMAT"].text != "Texte":
            erreurs.append("TYPEFORMAT n'est pas Texte")
    if "Users" in noeuds:
        users = {e.get("nom"): (e.tag, e.text or "") for e in noeuds["Users"]}
        for colonne, champ in (("Nom de famille", "Nom"), ("Identifiant", "Login"), ("Colonne ignorée", "")):
            if users.get(colonne) != ("String", champ):
                erreurs.append(f"Users/{colonne} = {users.get(colonne)!r}, attendu {champ!r}")
    if "ESSAI" in noeuds:
        essai = {e.get("nom"): e for e in noeuds["ESSAI"]}
        if essai["Texte"].text != "Prénom & <élève> \"q\" 'a'\tfin ☃ 😀":
            erreurs.append(f"Texte = {essai['Texte'].text!r}")
        if essai["Entier"].get("val") != "-42":
            erreurs.append(f"Entier = {essai['Entier'].get('val')!r}")
    code, nos = lire(chemin)
    if code != 0 or nos.get("ESSAI.Octets") != "0001ff" or nos.get("Users.Identifiant") != "Login":
        erreurs.append(f"relecture : {code} {nos}")

    # 2. Written by ElementTree, read by us.
    racine = ET.Element("IMPORT")
    g = ET.SubElement(racine, "Proprietes", nom="GENERAL")
    ET.SubElement(g, "Integer", nom="SEPARATEUR", val="9")
    ET.SubElement(g, "String", nom="TYPEFORMAT").text = "Texte"
    u = ET.SubElement(racine, "Proprietes", nom="Users")
    ET.SubElement(u, "String", nom="1").text = "Nom & <Prénom>"
    chemin = os.path.join(dossier, "Python.XML")
    ET.ElementTree(racine).write(chemin, encoding="UTF-8", xml_declaration=True)
    code, nos = lire(chemin)
    attendu = {"GENERAL.SEPARATEUR": "9", "GENERAL.TYPEFORMAT": "Texte", "Users.1": "Nom & <Prénom>"}
    if code != 0 or nos != attendu:
        erreurs.append(f"format de Python : {code} {nos}")

    # 3. Refused: entities, an external DTD, another root.
    secret = os.path.join(dossier, "secret.txt")
    with open(secret, "w") as f:
        f.write("SECRET")
    refuses = {
        "entite": f'<?xml version="1.0"?><!DOCTYPE IMPORT [<!ENTITY x SYSTEM "file://{secret}">]><IMPORT><String nom="a">&x;</String></IMPORT>',
        "dtd": '<?xml version="1.0"?><!DOCTYPE IMPORT SYSTEM "http://127.0.0.1:9/x.dtd"><IMPORT/>',
        "minuscules": '<?xml version="1.0"?><import><String nom="a">b</String></import>',
    }
    for nom, texte in refuses.items():
        chemin = os.path.join(dossier, nom + ".XML")
        with open(chemin, "w", encoding="utf-8") as f:
            f.write(texte)
        code, nos = lire(chemin)
        if code != 1:
            erreurs.append(f"{nom} accepté : {code} {nos}")

if erreurs:
    print("\n".join(erreurs))
    sys.exit(1)
print("ok")
