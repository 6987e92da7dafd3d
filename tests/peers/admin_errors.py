# The errors of remote administration must decode with Python's struct and UTF-8 codec exactly as
# the wire format lays them out, and bytes Python packs the same way must read back in our reader.
import struct
import subprocess
import sys

TOOL = sys.argv[1]


def string(s):
    b = s.encode("utf-8")
    return struct.pack("<i", len(b)) + b


def read_string(data, pos):
    (n,) = struct.unpack_from("<i", data, pos)
    assert 0 <= n <= len(data) - pos - 4, "bad length"
    return data[pos + 4:pos + 4 + n].decode("utf-8"), pos + 4 + n


def ask(lines):
    out = subprocess.run([TOOL], input="".join(l + "\n" for l in lines), capture_output=True, text=True,
                         encoding="utf-8", check=True).stdout
    return out.splitlines()


# class, message, extra field (title or disconnection mode), the bytes expected
CASES = [
    ("EExceptionGestionFichierADistance", "Accès refusé", "Enregistrer",
     string("EEXCEPTIONGESTIONFICHIERADISTANCE") + string("Accès refusé") + string("Enregistrer")),
    ("EExceptionGFADDemandeEnregistrerSous", "Le fichier existe", "",
     string("EEXCEPTIONGFADDEMANDEENREGISTRERSOUS") + string("Le fichier existe") + string("")),
    ("ExceptionNecessiteBaseChargee", "", "",
     string("EXCEPTIONNECESSITEBASECHARGEE") + string("La base doit être chargée !")),
    ("ESAEchecAuthentification", "", "",
     string("ESAECHECAUTHENTIFICATION") + string("Identifiant ou mot de passe incorrect")),
    ("ESAEchecAuthentification", "Compte désactivé", "",
     string("ESAECHECAUTHENTIFICATION") + string("Compte désactivé")),
    ("ESANonAutorise", "", "", string("ESANONAUTORISE") + string("Vos droits sont insuffisants.")),
    ("EExceptionDeconnexionClient", "Adresse IP bloquée", "6",
     string("EEXCEPTIONDECONNEXIONCLIENT") + string("Adresse IP bloquée") + struct.pack("<b", 6)),
    ("TErreurExtracteurArchiveInconnu", "", "",
     string("TERREUREXTRACTEURARCHIVEINCONNU") + struct.pack("<i", 0) + string("Le contenu du fichier est corrompu")),
]


def main():
    failures = []
    answers = ask(["\t".join(("encode", c, m, x)) for c, m, x, _ in CASES])
    for (classe, message, extra, expected), got in zip(CASES, answers):
        data = bytes.fromhex(got)
        if data != expected:
            failures.append(f"{classe}: {data!r} != {expected!r}")
            continue
        # and walk it with struct, field by field
        name, pos = read_string(data, 0)
        assert name == classe.upper()
        if classe == "TErreurExtracteurArchiveInconnu":
            (subresults,) = struct.unpack_from("<i", data, pos)
            assert subresults == 0
            pos += 4
        text, pos = read_string(data, pos)
        if classe == "EExceptionDeconnexionClient":
            (mode,) = struct.unpack_from("<b", data, pos)
            assert mode == 6 and pos + 1 == len(data), "the mode is the single last byte"
        elif classe.startswith("EExceptionG"):
            title, pos = read_string(data, pos)
            assert title == extra and pos == len(data)
        else:
            assert pos == len(data)

    # bytes packed here, read back by our reader
    incoming = [
        (string("EEXCEPTIONGESTIONFICHIERADISTANCE") + string("Disque plein") + string("Sauvegarde"),
         "EExceptionGestionFichierADistance\tDisque plein\tSauvegarde"),
        (string("ESANONAUTORISE") + string("Texte du serveur"), "ESANonAutorise\tTexte du serveur\t"),
        (string("EXCEPTIONNECESSITEBASECHARGEE") + string("Base non chargée"),
         "ExceptionNecessiteBaseChargee\tBase non chargée\t"),
    ]
    for mode in range(12):
        incoming.append((string("EEXCEPTIONDECONNEXIONCLIENT") + string("m") + struct.pack("<b", mode),
                         f"EExceptionDeconnexionClient\tm\t{mode}"))
    # a mode outside the enumeration, a missing mode, a truncated message: read errors
    for bad in (struct.pack("<b", 12), struct.pack("<b", -1), struct.pack("<b", 127), b""):
        incoming.append((string("EEXCEPTIONDECONNEXIONCLIENT") + string("m") + bad, "erreur"))
    incoming.append((string("ESANONAUTORISE") + struct.pack("<i", 50) + b"court", "erreur"))
    answers = ask(["decode\t" + data.hex() for data, _ in incoming])
    for (data, expected), got in zip(incoming, answers):
        if got != expected:
            failures.append(f"decode {data.hex()}: {got!r} != {expected!r}")

    # the connected-users refusal a data server sends when asked to stop: captured from our
    # encoder, walked with struct (message, title, recoverable, name, five counts in order: the
    # data-exchange clients do not travel)
    (got,) = ask(["\t".join(("encode", "EErreurArretMiseEnServiceClientsConnectes", "2 utilisateurs", "Arrêt du planning Lycée",
                              "1", "Lycée", "2", "3", "4", "9", "5", "6"))])
    data = bytes.fromhex(got)
    name, pos = read_string(data, 0)
    message, pos = read_string(data, pos)
    title, pos = read_string(data, pos)
    (recoverable,) = struct.unpack_from("<?", data, pos)
    pos += 1
    server, pos = read_string(data, pos)
    counts = struct.unpack_from("<5i", data, pos)
    pos += 20
    if (name, message, title, recoverable, server, counts, pos) != (
            "EERREURARRETMISEENSERVICECLIENTSCONNECTES", "2 utilisateurs", "Arrêt du planning Lycée", True, "Lycée",
            (2, 3, 4, 5, 6), len(data)):
        failures.append(f"connected users: {(name, message, title, recoverable, server, counts, pos, len(data))!r}")

    # and bytes packed here read back, the data-exchange count 0; cut short or negative: refused
    packed = (string("EERREURARRETMISEENSERVICECLIENTSCONNECTES") + string("m") + string("t") + struct.pack("<?", False)
              + string("Collège") + struct.pack("<5i", 7, 0, 1, 2, 3))
    checks = [(packed, "EErreurArretMiseEnServiceClientsConnectes\tm\tt\t0\tCollège\t7\t0\t1\t0\t2\t3"),
              (packed[:-1], "erreur"), (packed[:-20], "erreur"),
              (packed[:-4] + struct.pack("<i", -1), "erreur"),
              (string("EERREURMISEENSERVICEBASENONCHARGEE") + string("Pas de base") + string("Base") + struct.pack("<?", False),
               "EErreurMiseEnServiceBaseNonChargee\tPas de base\tBase\t0")]
    answers = ask(["decode\t" + data.hex() for data, _ in checks])
    for (data, expected), got in zip(checks, answers):
        if got != expected:
            failures.append(f"decode {data.hex()}: {got!r} != {expected!r}")
    incoming += checks

    for f in failures:
        print(f)
    print(f"{len(CASES)} encodings, {len(incoming)} decodings, {len(failures)} failures")
    sys.exit(1 if failures else 0)


main()
