# A request of each user-base service, as our proxies encode and frame it, must decode with a decoder written here: the service's GUID, the method's number (its place in the service's table, after the three methods every interface has) and each parameter in order with struct and the UTF-8 codec, nothing left over.
import struct
import subprocess
import sys
import uuid

from wire_reader import Reader, decode_request

TOOL = sys.argv[1]

GUIDS = {
    "IServiceUtilisateur": "962FC43B-DBEB-4C81-901F-C9CC16B65FCD",
    "IServiceGroupeUtilisateurs": "CB0D3342-BFD7-4E40-BF10-0431D89D0CD8",
    "IServiceAffectationUtilisateur": "C6BA8A4C-97B3-4F82-9057-4BC9C5B9449B",
    "IServiceIdSourceIdentifiant": "4A09C6B6-451F-46AF-92FD-534AD7B3D35D",
    "IServiceServeurDonnees": "BDA51CA6-C2B0-4474-AC85-D051EC15A47E",
    "IServiceServeurSecondaire": "F8ACB6FC-5761-41FD-ABA9-C9E725C5EE16",
    "IServiceModeleServeurDonnees": "3108EDBA-CA85-4D45-BB11-67E21C18FD82",
    "IServiceFamilleBU": "DADB0F4D-9F1E-488E-81D1-E1CB1C8ABB12",
    "IServiceSousFamilleBU": "A6D3A44D-08CA-4857-A092-A0792B619A20",
    "IServiceRelationFamilleBU": "8AA41B48-423E-4CE4-98BB-1CC848A13933",
    "IServicePaysBU": "10E84CC8-82F0-4341-A82F-B6930826E3A7",
    "IServiceRegionBU": "3BE93514-4DC7-45A6-B3B2-8B2C8B9E7670",
    "IServiceVilleBU": "C4FB2A29-EBE5-478F-B420-DB78B61F572D",
}


def u32(r):
    return r.take("<I")


def text(r):
    return r.string()


def boolean(r):
    return r.take("<?")


def u16(r):
    return r.take("<H")


def i32(r):
    return r.take("<i")


def u8(r):
    return r.take("<B")


def open_array(r):
    # the highest index, then the elements
    high = r.take("<i")
    return [r.take("<I") for _ in range(high + 1)]


# (interface, order in the service's table, decoders of the parameters, expected values), in the tool's order
CALLS = [
    ("IServiceUtilisateur", 5, [u32, text], [7, "Dupré"]),                      # ModifierNom
    ("IServiceUtilisateur", 37, [open_array], [[1, 2, 3]]),                     # EffacerIdentifiantCASTableau
    ("IServiceGroupeUtilisateurs", 9, [u32, boolean, i32], [3, True, 600]),     # ModifierOptionsDeconnexionAutomatique
    ("IServiceGroupeUtilisateurs", 11, [open_array, u8], [[5], 1]),             # SupprimerTableau, OOT_ContinuerSiErreur
    ("IServiceAffectationUtilisateur", 5, [u32, u32, u32], [1, 2, 3]),         # RetirerUtilisateurDuGroupe
    ("IServiceIdSourceIdentifiant", 3, [u32], [9]),                            # Supprimer
    ("IServiceServeurDonnees", 8, [u32, u16], [4, 8080]),                      # ModifierPortTcpEcoute
    ("IServiceServeurSecondaire", 8, [u32, boolean], [8, True]),              # ModifierChiffre
    ("IServiceModeleServeurDonnees", 4, [u32], [11]),                          # Supprimer
    ("IServiceFamilleBU", 3, [u32, text], [5, "Famille"]),                     # ModifierNom
    ("IServiceSousFamilleBU", 3, [u32, text], [6, "Sous-famille"]),           # ModifierNom
    ("IServiceRelationFamilleBU", 2, [u32], [6]),                              # Supprimer
    ("IServicePaysBU", 4, [u32, text], [2, "FR"]),                             # ModifierCode
    ("IServiceRegionBU", 2, [u32, text], [3, "Bretagne"]),                    # ModifierNom
    ("IServiceVilleBU", 2, [u32, text], [4, "Quimper"]),                      # ModifierNom
]


def main():
    lines = subprocess.run([TOOL], capture_output=True, text=True, check=True).stdout.split("\n")
    lines = [l for l in lines if l]
    assert len(lines) == len(CALLS), (len(lines), lines)
    for line, (interface, order, decoders, expected) in zip(lines, CALLS):
        name, hexdata = line.split(" ")
        assert name == interface, (name, interface)
        service, method, params, annex = decode_request(bytes.fromhex(hexdata))
        assert service == uuid.UUID(GUIDS[interface]), (interface, service)
        assert method == 2 + order, (interface, method, order)
        assert annex == b"", (interface, annex)
        r = Reader(params)
        values = [d(r) for d in decoders]
        r.end()
        assert values == expected, (interface, values, expected)
    print("ok: %d requests of %d services" % (len(lines), len({c[0] for c in CALLS})))


main()
