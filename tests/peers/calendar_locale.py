# glibc's French locale (LC_TIME=fr_FR.UTF-8, through `locale` and `date`) gives the weekday and month names and the short-date order the calendar and the date edit use.
import os
import shutil
import subprocess
import sys

outil = sys.argv[1]
env = dict(os.environ, LC_TIME="fr_FR.UTF-8", LC_ALL="")
env.pop("LC_ALL")
if "fr_FR.utf8" not in subprocess.run(["locale", "-a"], capture_output=True, text=True).stdout.split():
    print("locale fr_FR.UTF-8 absente : scripts/install-deps.sh la crée")
    sys.exit(1)


def glibc(*mots):
    return subprocess.run(["locale", *mots], env=env, capture_output=True, text=True, check=True).stdout.splitlines()


abday, day, mon, d_fmt = glibc("abday", "day", "mon", "d_fmt")
nos = subprocess.run([outil, "noms"], capture_output=True, text=True, check=True).stdout.splitlines()
erreurs = []
if nos[0] != abday:
    erreurs.append(f"jours courts : {nos[0]} au lieu de {abday}")
if nos[1] != day:
    erreurs.append(f"jours longs : {nos[1]} au lieu de {day}")
if nos[2] != mon:
    erreurs.append(f"mois : {nos[2]} au lieu de {mon}")
# the order and separator of the short date: %d/%m/%Y is dd/mm/yyyy
attendu = d_fmt.replace("%d", "dd").replace("%m", "mm").replace("%Y", "yyyy")
if nos[3] != attendu:
    erreurs.append(f"format : {nos[3]} au lieu de {attendu} ({d_fmt})")
for date, texte in zip(("2024-03-17", "1999-12-31", "2031-07-04"), nos[4:7]):
    d = subprocess.run(["date", "-d", date, "+%x"], env=env, capture_output=True, text=True, check=True).stdout.strip()
    if d != texte:
        erreurs.append(f"{date} : {texte} au lieu de {d}")
# the weekday named by the date edit's message for a date
for date in ("2024-03-17", "2024-03-18", "2024-03-23"):
    nom = subprocess.run(["date", "-d", date, "+%A"], env=env, capture_output=True, text=True, check=True).stdout.strip()
    numero = int(subprocess.run(["date", "-d", date, "+%w"], capture_output=True, text=True, check=True).stdout)
    if nos[1].split(";")[numero] != nom:
        erreurs.append(f"jour de {date} : {nos[1].split(';')[numero]} au lieu de {nom}")
if erreurs:
    print("\n".join(erreurs))
    sys.exit(1)
print("noms et format de date : conformes à glibc")
