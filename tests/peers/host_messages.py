# The host messages we write must parse with Python's xml.etree.ElementTree into the elements and
# texts a peer expects, in order; messages lxml builds with elements left out must read with the
# reader's defaults, and documents it must refuse are refused.
import re
import subprocess
import sys
import xml.etree.ElementTree as ET

from lxml import etree

TOOL = sys.argv[1]


def ask(lines):
    out = subprocess.run([TOOL], input="".join(l + "\n" for l in lines), capture_output=True, text=True,
                         encoding="utf-8", check=True).stdout
    return out.splitlines()


def fields(line):
    parts = line.split("\t")
    return parts[0], dict(p.split("=", 1) for p in parts[1:])


CLIENT = [
    ("GenreProduit", "PVW_SCRIVO"), ("GenreApplication", "GAV_AdminServeurHttp"),
    ("GenreProcess", "GP_AdminClientControleur"), ("NumeroVersion", "2026"), ("NumeroVersion", "3"),
    ("NumeroVersion", "1"), ("NumeroVersion", "12"), ("StrVersion", "2026.3.1.12"), ("PaysDistribution", "SUISSE"),
    ("VersionFormatPaquet", "5"), ("VersionWindows", "Debian GNU/Linux 12 (bookworm)"),
    ("Host", "poste-é.lycée.example"), ("IdPoste", "poste <12> & co"), ("Options", ";VOR;RCNX;"),
    ("IdSession", "{11111111-2222-4333-8444-555555555555}"), ("TailleBufferReception", "131072"),
    ("TailleBufferEmission", "-1"), ("AdresseDistant", "2001:db8::7"), ("PortDistant", "65535"),
    ("ConnexionInterne", "false"), ("ProcessId", "4294967295"),
]
SERVER = [
    ("GenreProduit", "PVW_MD"), ("GenreApplication", "GAV_Relais"), ("GenreProcess", "GP_Relais"),
    ("NumeroVersion", "2026"), ("NumeroVersion", "0"), ("NumeroVersion", "9"), ("StrVersion", "2026.0.9"),
    ("PaysDistribution", "FRANCE"), ("VersionFormatPaquet", "5"), ("VersionWindows", None),
    ("NomFichier", '/srv/bases/Collège "Les Pins".mdb'), ("Host", "serveur.example"), ("PortTcp", "49300"),
    ("IdentServeurDonnees", "7"), ("NomPlanning", None),
    ("IdentifiantBase", "{AAAAAAAA-BBBB-4CCC-8DDD-EEEEEEEEEEEE}"), ("EstUneBaseClient", "false"),
    ("UrlEspace", "https://a.example/eleve.html"), ("UrlEspace", "https://a.example/prof.html?x=1&y=2"),
]


def build(children, declaration=True, pretty=False, doctype=None):
    root = etree.Element("Root")
    for name, text in children:
        e = etree.SubElement(root, name)
        if text is not None:
            e.text = text
    return etree.tostring(root, xml_declaration=declaration, encoding="UTF-8", pretty_print=pretty, doctype=doctype)


# (what, request, document, expected status, expected fields)
BASE_CLIENT = [("GenreProduit", "PVW_MD"), ("GenreProcess", "GP_AdminClientControleur"), ("Host", "h")]
BASE_SERVER = [("GenreProduit", "PVW_MD"), ("GenreApplication", "GAV_ServeurDonnees"), ("NumeroVersion", "4"),
               ("NomFichier", "f"), ("Host", "h"), ("PortTcp", "1"), ("IdentServeurDonnees", "2"),
               ("IdentifiantBase", "b")]
READS = [
    ("sparse client", "read-client", build(BASE_CLIENT), "ok",
     {"genre": "GAV_AdminControleur", "version": "", "reception": "65536", "emission": "65536", "interne": "1",
      "pid": "0", "port": "0", "options": ";", "idposte": "", "adresse": "", "formatpaquet": "1", "systeme": "",
      "pays": "ITALIE"}),
    ("laid-out client", "read-client", build(BASE_CLIENT + [("Options", ";RCNX;")], pretty=True), "ok",
     {"host": "h", "options": ";RCNX;"}),
    ("options without semicolons", "read-client", build(BASE_CLIENT + [("Options", "MAJ")]), "ok", {"options": ";"}),
    ("client without host", "read-client", build(BASE_CLIENT[:2]), "refus", {"genre": "GAV_AdminControleur"}),
    ("sparse server", "read-server", build(BASE_SERVER), "ok",
     {"planning": "???", "client": "0", "urls": "avant", "version": "4", "port": "1", "ident": "2"}),
    ("server without base identifier", "read-server", build(BASE_SERVER[:-1]), "refus", {"host": "h"}),
    ("server with a document type", "read-server", build(BASE_SERVER, doctype="<!DOCTYPE Root>"), "refus", {}),
    ("server without declaration", "read-server", build(BASE_SERVER, declaration=False), "refus", {}),
]


def main():
    failures = []
    client_hex, server_hex = ask(["write-client", "write-server"])
    for label, hexa, expected in (("client", client_hex, CLIENT), ("server", server_hex, SERVER)):
        data = bytes.fromhex(hexa)
        if not data.startswith(b'<?xml version="1.0" encoding="UTF-8"?>'):
            failures.append(f"{label}: declaration {data[:40]!r}")
        root = ET.fromstring(data)
        got = [(c.tag, c.text) for c in root]
        if root.tag != "Root" or got != expected:
            failures.append(f"{label}: {root.tag} {got}")

    answers = ask([f"{req}\t{doc.hex()}" for _, req, doc, _, _ in READS])
    for (what, _, _, status, expected), line in zip(READS, answers):
        got_status, got = fields(line)
        if got_status != status:
            failures.append(f"{what}: {got_status} instead of {status}")
        for k, v in expected.items():
            if got.get(k) != v:
                failures.append(f"{what}: {k}={got.get(k)!r} instead of {v!r}")
    _, sparse = fields(answers[0])
    if not re.fullmatch(r"\{[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\}", sparse.get("idsession", "")):
        failures.append(f"sparse client: session {sparse.get('idsession')!r}")

    for f in failures:
        print("FAIL", f)
    print(f"{2 + len(READS) - len(set(f.split(':')[0] for f in failures))} of {2 + len(READS)} messages as expected")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
