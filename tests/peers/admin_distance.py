# The remote-administration section must read with Python's ElementTree, each allowed block with ipaddress.ip_network.
import ipaddress
import os
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

outil = sys.argv[1]
echecs = []


def ecrire(fichier, *args):
    r = subprocess.run([outil, fichier, *args], capture_output=True, text=True, timeout=60)
    if r.returncode != 0:
        raise SystemExit(f"outil en échec ({r.returncode}) : {r.stderr}")
    racine = ET.parse(fichier).getroot()
    return racine, racine.findall("PARAMETRESADMINISTRATIONADISTANCE")


def attendus(plages):
    """The fewest CIDR blocks of each range, IPv4 ones first, each family in address order."""
    v4, v6 = [], []
    for p in plages:
        d, f = (ipaddress.ip_address(x) for x in p.split("-"))
        (v6 if d.version == 6 else v4).extend(ipaddress.summarize_address_range(d, f))
    return sorted(ipaddress.collapse_addresses(v4)) + sorted(ipaddress.collapse_addresses(v6))


cas = [
    ("tcp off", ["Lycée Nord", "Salle B", "0", "", "0", "10.0.0.0-10.0.0.255", "2001:db8::-2001:db8::ffff"]),
    ("tcp on", ["Serveur", "", "1", "0.0.0.0", "8291", "192.168.1.7-192.168.1.200", "127.0.0.1-127.0.0.1"]),
    ("no block", ["Vide", "rien", "1", "::", "65535"]),
    ("odd ranges", ["Impair", "x", "0", "", "0", "0.0.0.1-255.255.255.254", "::1-fe80::1:2", "172.16.0.0-172.31.255.255"]),
    ("twice", ["Deux", "fois", "0", "", "0", "10.1.2.3-10.1.2.3", "deux"]),
]

with tempfile.TemporaryDirectory() as dossier:
    for i, (nom, args) in enumerate(cas):
        fichier = os.path.join(dossier, f"serveur{i}.xml")
        racine, sections = ecrire(fichier, *args)
        if len(sections) != 1:
            echecs.append(f"{nom}: {len(sections)} sections")
            continue
        s = sections[0]
        if s.get("VERSION") != "1":
            echecs.append(f"{nom}: VERSION {s.get('VERSION')!r}")
        plages = [a for a in args[5:] if a != "deux"]
        tcp = args[2] == "1"
        noms = [e.tag for e in s]
        attendu = ["NOM", "DESCRIPTIF"] + (["TCPACTIF", "ADRESSEECOUTE", "PORTTCP"] if tcp else [])
        attendu += ["ADRESSESAUTORISEES"] * len(attendus(plages))
        if noms != attendu:
            echecs.append(f"{nom}: elements {noms} != {attendu}")
            continue
        if (s.findtext("NOM") or "") != args[0] or (s.findtext("DESCRIPTIF") or "") != args[1]:
            echecs.append(f"{nom}: labels {s.findtext('NOM')!r} {s.findtext('DESCRIPTIF')!r}")
        if tcp:
            if s.findtext("TCPACTIF") != "true" or (s.findtext("ADRESSEECOUTE") or "") != args[3] or int(s.findtext("PORTTCP")) != int(args[4]):
                echecs.append(f"{nom}: tcp {s.findtext('TCPACTIF')} {s.findtext('ADRESSEECOUTE')} {s.findtext('PORTTCP')}")
        lus = []
        for e in s.findall("ADRESSESAUTORISEES"):
            try:
                lus.append(ipaddress.ip_network(e.text, strict=True))
            except ValueError as err:
                echecs.append(f"{nom}: {e.text!r} is no CIDR block ({err})")
        if lus and lus != attendus(plages):
            echecs.append(f"{nom}: blocks {[str(x) for x in lus]} != {[str(x) for x in attendus(plages)]}")

if echecs:
    print("\n".join(echecs))
    sys.exit(1)
print(f"{len(cas)} sections read back")
