# Python's datetime gives the nearest Monday and Sunday of each day and the whole weeks between them, against the timetable grid dialog.
import datetime
import subprocess
import sys

outil = sys.argv[1]
erreurs = []
lignes = 0
for annee in (2024, 2025):
    sortie = subprocess.run([outil, str(annee)], capture_output=True, text=True, check=True).stdout.splitlines()
    if len(sortie) != (366 if annee % 4 == 0 else 365):
        erreurs.append(f"{annee} : {len(sortie)} lignes")
    for ligne in sortie:
        debut, fin, lundi, dimanche, semaines = ligne.split()
        d = datetime.date.fromisoformat(debut)
        f = datetime.date.fromisoformat(fin)
        # the nearest of the two Mondays (Sundays) around the day: a week has no tie
        avant = d - datetime.timedelta(days=d.weekday())
        l = avant if (d - avant).days <= 3 else avant + datetime.timedelta(days=7)
        apres = f + datetime.timedelta(days=(6 - f.weekday()))
        s = apres if (apres - f).days <= 3 else apres - datetime.timedelta(days=7)
        n = ((s - l).days + 1) // 7
        attendu = (l.isoformat(), s.isoformat(), n)
        obtenu = (lundi, dimanche, int(semaines))
        if attendu != obtenu:
            erreurs.append(f"{debut} → {fin} : {obtenu} au lieu de {attendu}")
        lignes += 1
if erreurs:
    print("\n".join(erreurs[:20]))
    sys.exit(1)
print(f"{lignes} dates : lundis, dimanches et semaines égaux")
