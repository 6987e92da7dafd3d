# xmllint (libxml2) reads the polkit action of the elevated configuration mode back: well formed,
# an administrator's password for active sessions and nothing for the others, never a kept
# authorisation, the installed executable as the only program pkexec may run with it, windows allowed.
import subprocess
import sys

ACTION = "/policyconfig/action[@id='fr.velloriaworks.console-admin.configuration']"


def xpath(fichier, expression):
    r = subprocess.run(["xmllint", "--nonet", "--xpath", expression, fichier], capture_output=True, text=True)
    return r.stdout.strip() if r.returncode == 0 else None


def main():
    fichier, executable = sys.argv[1], sys.argv[2]
    subprocess.run(["xmllint", "--nonet", "--noout", fichier], check=True)
    attendu = {
        "allow_any": "no",
        "allow_inactive": "no",
        "allow_active": "auth_admin",
    }
    echecs = []
    for cle, valeur in attendu.items():
        lu = xpath(fichier, f"string({ACTION}/defaults/{cle})")
        if lu != valeur:
            echecs.append(f"{cle} : {lu!r} au lieu de {valeur!r}")
    annotations = {
        "org.freedesktop.policykit.exec.path": executable,
        "org.freedesktop.policykit.exec.allow_gui": "true",
    }
    for cle, valeur in annotations.items():
        lu = xpath(fichier, f"string({ACTION}/annotate[@key='{cle}'])")
        if lu != valeur:
            echecs.append(f"{cle} : {lu!r} au lieu de {valeur!r}")
    if not executable.startswith("/"):
        echecs.append(f"chemin relatif : {executable}")
    with open(fichier, encoding="utf-8") as f:
        if "auth_admin_keep" in f.read():
            echecs.append("auth_admin_keep présent")
    if echecs:
        print("\n".join(echecs))
        return 1
    print("action polkit conforme")
    return 0


if __name__ == "__main__":
    sys.exit(main())
