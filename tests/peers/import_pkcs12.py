# openssl makes a certificate, its key and a PKCS #12 file of them; the configuration window's import
# puts it into the machine's "MY" store, where it is found by the SHA-1 thumbprint that
# `openssl x509 -fingerprint -sha1` prints, its key readable by the service group only (0640).
import grp
import os
import subprocess
import sys
import tempfile


def main():
    outil = sys.argv[1]
    with tempfile.TemporaryDirectory() as d:
        cle, cert, p12 = (os.path.join(d, n) for n in ("cle.pem", "cert.pem", "cert.p12"))
        subprocess.run(["openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "30", "-subj",
                        "/CN=pair.exemple.fr", "-addext", "extendedKeyUsage=serverAuth", "-keyout", cle, "-out", cert],
                       check=True, capture_output=True)
        mot_de_passe = "Été 2024 ; \"x\""
        subprocess.run(["openssl", "pkcs12", "-export", "-inkey", cle, "-in", cert, "-out", p12, "-passout",
                        "pass:" + mot_de_passe], check=True, capture_output=True)
        empreinte = subprocess.run(["openssl", "x509", "-fingerprint", "-sha1", "-noout", "-in", cert], check=True,
                                   capture_output=True, text=True).stdout.strip()
        empreinte = empreinte.split("=", 1)[1].replace(":", "").upper()
        groupe = "nogroup"
        magasins = os.path.join(d, "magasins")
        echecs = []
        # a wrong password imports nothing
        r = subprocess.run([outil, magasins, p12, "faux", groupe], capture_output=True, text=True)
        if r.returncode == 0 or r.stdout.strip():
            echecs.append(f"mauvais mot de passe accepté : {r.stdout!r} {r.stderr!r}")
        r = subprocess.run([outil, magasins, p12, mot_de_passe, groupe], capture_output=True, text=True)
        lignes = r.stdout.split()
        if r.returncode != 0 or len(lignes) != 3:
            echecs.append(f"import refusé : {r.returncode} {r.stdout!r} {r.stderr!r}")
        else:
            if lignes[0].upper() != empreinte:
                echecs.append(f"empreinte {lignes[0]} au lieu de {empreinte}")
            if lignes[1] != "640":
                echecs.append(f"clé en mode {lignes[1]} au lieu de 640")
            if int(lignes[2]) != grp.getgrnam(groupe).gr_gid:
                echecs.append(f"clé du groupe {lignes[2]} au lieu de {groupe}")
    if echecs:
        print("\n".join(echecs))
        return 1
    print("certificat PKCS #12 importé et retrouvé par son empreinte SHA-1")
    return 0


if __name__ == "__main__":
    sys.exit(main())
