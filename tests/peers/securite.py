# Our ciphers and digests must give the bytes of the openssl command line and of hashlib, our session cipher must be the SHA-384 split Python computes, and our RSA must agree with Python's pow and openssl pkeyutl.
import hashlib
import os
import random
import re
import subprocess
import sys
import tempfile

alea = random.Random(2024)
erreurs = []


class Outil:
    def __init__(self, chemin):
        self.p = subprocess.Popen([chemin], stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)

    def __call__(self, *mots):
        ligne = " ".join(m.hex() if isinstance(m, (bytes, bytearray)) else str(m) for m in mots)
        self.p.stdin.write(ligne + "\n")
        self.p.stdin.flush()
        reponse = self.p.stdout.readline().strip()
        if reponse.startswith("erreur"):
            raise RuntimeError(f"{mots[0]}: {reponse}")
        return None if reponse == "refus" else bytes.fromhex(reponse)

    def fermer(self):
        self.p.stdin.close()
        self.p.wait(timeout=30)


def verifier(condition, message):
    if not condition:
        erreurs.append(message)


def octets(n):
    return bytes(alea.randrange(256) for _ in range(n))


def openssl(args, entree):
    r = subprocess.run(["openssl"] + args, input=entree, capture_output=True)
    return r.stdout if r.returncode == 0 else None


outil = Outil(sys.argv[1])

# --- symmetric ciphers against openssl enc
CHIFFRES = [("aes", "aes-128-cbc", 16, 16), ("aes", "aes-192-cbc", 24, 16), ("aes", "aes-256-cbc", 32, 16),
            ("3des", "des-ede3-cbc", 24, 8)]
for algo, nom, taille_cle, bloc in CHIFFRES:
    for n in (0, 7, 8, 15, 16, 17, 31, 32, 100, 1000):
        cle, vecteur, clair = octets(taille_cle), octets(bloc), octets(n)
        for iv in (vecteur, b""):
            iv_openssl = (iv or bytes(bloc)).hex()
            base = ["enc", "-" + nom, "-K", cle.hex(), "-iv", iv_openssl, "-nosalt"]
            attendu = openssl(base, clair)
            obtenu = outil("chiffrer", algo, cle, iv or "-", clair)
            verifier(obtenu == attendu, f"{nom} {n} octets iv={bool(iv)} : {obtenu} != {attendu}")
            verifier(len(obtenu) == bloc * (n // bloc + 1), f"{nom} {n} octets : taille {len(obtenu)}")
            verifier(outil("dechiffrer", algo, cle, iv or "-", attendu) == clair, f"{nom} {n} : retour")
            if not iv:
                verifier(outil("capi", algo, cle, clair) == attendu, f"{nom} {n} : seconde mise en oeuvre")
            # a changed byte: we refuse exactly what openssl refuses, and agree on the rest
            abime = bytearray(attendu)
            abime[alea.randrange(len(abime))] ^= 1 << alea.randrange(8)
            verifier(outil("dechiffrer", algo, cle, iv or "-", bytes(abime)) == openssl(base + ["-d"], bytes(abime)),
                     f"{nom} {n} : donnée abîmée")

# --- digests against hashlib and openssl dgst
for n in (0, 1, 55, 56, 64, 1000, 100000):
    donnees = octets(n)
    for nom in ("md5", "sha1", "sha256", "sha384"):
        obtenu = outil("empreinte", nom, donnees)
        verifier(obtenu == hashlib.new(nom, donnees).digest(), f"{nom} de {n} octets (hashlib)")
        verifier(obtenu == openssl(["dgst", "-" + nom, "-binary"], donnees), f"{nom} de {n} octets (openssl)")

# --- session cipher: AES-256-CBC keyed by the SHA-384 of the agreed bytes
for n in (1, 16, 48, 200):
    convenu, clair = octets(n), octets(alea.randrange(100))
    d = hashlib.sha384(convenu).digest()
    attendu = openssl(["enc", "-aes-256-cbc", "-K", d[:32].hex(), "-iv", d[32:48].hex(), "-nosalt"], clair)
    verifier(outil("session", convenu, clair) == attendu, f"clé de session de {n} octets")

# --- RSA against pow and openssl pkeyutl


def premier_probable(n):
    if n < 2:
        return False
    for p in (2, 3, 5, 7, 11, 13, 17, 19, 23, 29):
        if n % p == 0:
            return n == p
    d, s = n - 1, 0
    while d % 2 == 0:
        d, s = d // 2, s + 1
    for _ in range(32):
        x = pow(alea.randrange(2, n - 1), d, n)
        if x in (1, n - 1):
            continue
        for _ in range(s - 1):
            x = pow(x, 2, n)
            if x == n - 1:
                break
        else:
            return False
    return True


def premier(bits):
    while True:
        p = alea.getrandbits(bits) | (3 << (bits - 2)) | 1
        if premier_probable(p):
            return p


def cle_python(k):
    while True:
        p, q = premier(16 * k), premier(16 * k)
        n, phi, e = p * q, (p - 1) * (q - 1), 65537
        if p != q and phi % e and n.bit_length() == 32 * k:
            return n, e, pow(e, -1, phi)


def cle_openssl(dossier):
    chemin = os.path.join(dossier, "cle.pem")
    subprocess.run(["openssl", "genpkey", "-algorithm", "RSA", "-pkeyopt", "rsa_keygen_bits:2048", "-out", chemin],
                   check=True, capture_output=True)
    texte = subprocess.run(["openssl", "pkey", "-in", chemin, "-noout", "-text"], check=True, capture_output=True,
                           text=True).stdout

    def champ(nom):
        m = re.search(nom + r":\s*\n((?:\s+[0-9a-f:]+\n)+)", texte)
        return int(re.sub(r"[\s:]", "", m.group(1)), 16)

    return (champ("modulus"), int(re.search(r"publicExponent: (\d+)", texte).group(1)), champ("privateExponent")), chemin


def nb(x, k):
    return x.to_bytes(4 * k, "big")


def bloc_type2(k, donnees, bourrage=None):
    taille = 4 * k - len(donnees) - 3 if bourrage is None else bourrage
    return b"\x00\x02" + bytes(alea.randrange(1, 256) for _ in range(taille)) + b"\x00" + donnees


with tempfile.TemporaryDirectory() as dossier:
    (n2048, e2048, d2048), pem = cle_openssl(dossier)
    cles = [(k,) + cle_python(k) for k in (3, 4, 8, 16)] + [(64, n2048, e2048, d2048)]
    for k, n, e, d in cles:
        B = 4 * k
        for taille in sorted({0, 1, (B - 11) // 2, B - 11}):
            donnees = octets(taille)
            c = outil("rsa-chiffrer", k, nb(e, k), nb(d, k), nb(n, k), donnees)
            m = nb(pow(int.from_bytes(c, "big"), d, n), k)
            sep = m.find(b"\x00", 2)
            verifier(m[:2] == b"\x00\x02" and sep >= 10 and m[sep + 1:] == donnees,
                     f"RSA k={k} : notre bloc de {taille} octets ne s'ouvre pas avec pow")
            clair = nb(pow(int.from_bytes(bloc_type2(k, donnees), "big"), e, n), k)
            verifier(outil("rsa-dechiffrer", k, nb(e, k), nb(d, k), nb(n, k), clair) == donnees,
                     f"RSA k={k} : le bloc de pow de {taille} octets ne s'ouvre pas chez nous")
            if k == 64:
                verifier(openssl(["pkeyutl", "-decrypt", "-inkey", pem, "-pkeyopt", "rsa_padding_mode:pkcs1"], c)
                         == donnees, f"RSA 2048 : openssl n'ouvre pas notre bloc de {taille} octets")
        refuses = {
            "type 1": b"\x00\x01" + b"\xff" * (B - 3 - 5) + b"\x00" + octets(5),
            "7 octets de bourrage": bloc_type2(k, octets(B - 10), bourrage=7),
            "sans séparateur": b"\x00\x02" + bytes(alea.randrange(1, 256) for _ in range(B - 2)),
        }
        for quoi, bloc in refuses.items():
            c = nb(pow(int.from_bytes(bloc, "big"), e, n), k)
            verifier(outil("rsa-dechiffrer", k, nb(e, k), nb(d, k), nb(n, k), c) is None, f"RSA k={k} : {quoi} accepté")
        verifier(outil("rsa-dechiffrer", k, nb(e, k), nb(d, k), nb(n, k), nb(n, k)) is None,
                 f"RSA k={k} : valeur égale au module acceptée")
        for _ in range(5):
            b, x = alea.randrange(n), alea.randrange(1 << (32 * k))
            verifier(outil("puissance", k, nb(b, k), nb(x, k), nb(n, k)) == nb(pow(b, x, n), k),
                     f"puissance k={k}")

outil.fermer()
for e in erreurs:
    print(e)
print(f"{len(erreurs)} écart(s)")
sys.exit(1 if erreurs else 0)
