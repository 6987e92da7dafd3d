# Our ISO 8601 texts of the 1601-based millisecond time base must agree with Python's datetime.
import datetime
import random
import subprocess
import sys

outil = sys.argv[1]
base = datetime.datetime(1601, 1, 1)
random.seed(1601)
valeurs = [0, 1, 999, 86_400_000, 11_644_473_600_000, 13_370_000_000_250]
valeurs += [random.randrange(0, 265_000_000_000_000) for _ in range(2000)]   # up to year ~9999
textes = ["2024-10-14T08:30:00.250Z", "2000-02-29T23:59:59.999Z", "1601-01-01T00:00:00.000Z"]
mauvais = ["2024-13-14T08:30:00.250Z", "2023-02-29T00:00:00.000Z", "2024-10-14 08:30:00.250Z"]

requetes = [f"ms {v}" for v in valeurs] + [f"iso {t}" for t in textes + mauvais]
sortie = subprocess.run([outil], input="\n".join(requetes) + "\n", capture_output=True, text=True, check=True)
lignes = sortie.stdout.splitlines()
assert len(lignes) == len(requetes), (len(lignes), len(requetes))

erreurs = 0
for v, obtenu in zip(valeurs, lignes):
    d = base + datetime.timedelta(milliseconds=v)
    attendu = d.strftime("%Y-%m-%dT%H:%M:%S.") + f"{d.microsecond // 1000:03d}Z"
    if obtenu != attendu:
        print(f"ms {v}: attendu {attendu}, obtenu {obtenu}")
        erreurs += 1
for t, obtenu in zip(textes, lignes[len(valeurs):]):
    d = datetime.datetime.strptime(t, "%Y-%m-%dT%H:%M:%S.%fZ")
    attendu = (d - base) // datetime.timedelta(milliseconds=1)
    if obtenu != str(attendu):
        print(f"iso {t}: attendu {attendu}, obtenu {obtenu}")
        erreurs += 1
for t, obtenu in zip(mauvais, lignes[len(valeurs) + len(textes):]):
    try:
        datetime.datetime.strptime(t, "%Y-%m-%dT%H:%M:%S.%fZ")
        python_refuse = False
    except ValueError:
        python_refuse = True
    if not python_refuse or not obtenu.startswith("erreur "):
        print(f"iso {t}: refus attendu, obtenu {obtenu}")
        erreurs += 1
sys.exit(1 if erreurs else 0)
