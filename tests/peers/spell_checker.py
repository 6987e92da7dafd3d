# Our spell checker against the hunspell command on the same French dictionary: the same rejected
# words on a corpus, the command's suggestions among ours, and the words we add accepted by the
# command from our file.
import subprocess
import sys
import tempfile
from paquets import requis

tool = sys.argv[1]
requis("hunspell")

corpus = """Le conseil de classe du premier trimestre aura lieu jeudi en salle B104.
Les délégués présenteront le bilan de la classe ; chacun pourra intervenir sur les points
inscrits à l'ordre du jour, dans le temps qui lui est donné. L'emploi du temps de l'année
prochaine sera publié avant les vacances d'été : les professeurs principaux vérifieront
les options choisies par les élèves et les parents d'élèves recevront un courriel.
Aujourd'hui, le porte-monnaie de l'intendance est vide, mais la cantine reste ouverte.
Il faut renseigner les absences avant midi et signaler les retards à la vie scolaire.
Les examens blancs commenceront lundi ; les copies seront rendues sous quinze jours.
Les élèvves doivent aporter leur cahier de texte et leurs affaires de sport mardi.
Le directeur a demandé que les sallles soient libérées avant dix-huit heures trente.
Les parants seront reçus par le professeur principal sur rendez-vous uniquement.
Une réunion d'information sur l'orientation est prévue le quinze mars à dix-sept heures.
Le vidéoprojecteur de la salle 12 est en pane depuis la rentrée de septembre.
L'établissement organisera une sortie au musée ; l'autorisation parentalle est obligatoire.
"""

failures = 0
with tempfile.TemporaryDirectory() as folder:
    ours = subprocess.run([tool, folder, "check"], input=corpus, capture_output=True, text=True, check=True).stdout.split()
    # The command prints a word with the dot that ends its sentence (a dot is a word character
    # of the French dictionary), which its own check ignores: ours marks the word without it.
    theirs = [w.rstrip(".") for w in subprocess.run(["hunspell", "-d", "fr_FR", "-l"], input=corpus, capture_output=True, text=True, check=True).stdout.split()]
    if sorted(ours) != sorted(theirs):
        print(f"rejected words differ: ours {sorted(ours)}, hunspell {sorted(theirs)}")
        failures += 1
    if not ours:
        print("the corpus's mistakes were not found")
        failures += 1

    # Suggestions: what "hunspell -a" offers is among ours.
    words = sorted(set(theirs))
    suggested = subprocess.run([tool, folder, "suggest"], input="\n".join(words) + "\n", capture_output=True, text=True, check=True).stdout.splitlines()
    pipe = subprocess.run(["hunspell", "-d", "fr_FR", "-a"], input="\n".join(words) + "\n", capture_output=True, text=True, check=True).stdout.splitlines()
    offered = {}
    for line in pipe:
        if line.startswith("& "):
            head, _, rest = line.partition(": ")
            offered[head.split()[1]] = [s.strip() for s in rest.split(",")]
    for word, ourlist in zip(words, suggested):
        missing = [s for s in offered.get(word, []) if s not in ourlist.split("|")]
        # The library bounds some suggestion passes by the process's processor time, which a
        # loaded machine or the sanitizers' build can run out of: a word whose suggestions fall
        # short is asked again, alone, a few times.
        for _ in range(4):
            if not missing:
                break
            ourlist = subprocess.run([tool, folder, "suggest"], input=word + "\n", capture_output=True, text=True, check=True).stdout.strip()
            missing = [s for s in missing if s not in ourlist.split("|")]
        if missing:
            print(f"{word}: hunspell suggests {missing}, not among ours {ourlist}")
            failures += 1

    # Words added through our file are accepted by the command reading that file.
    added = ["Velloriaxe", "zorglubé", "interclasse2"]
    subprocess.run([tool, folder, "add"], input="\n".join(added) + "\n", capture_output=True, text=True, check=True)
    path = f"{folder}/fr-FR/default.dic"
    text = " ".join(added) + "\n"
    without = subprocess.run(["hunspell", "-d", "fr_FR", "-l"], input=text, capture_output=True, text=True, check=True).stdout.split()
    withfile = subprocess.run(["hunspell", "-d", "fr_FR", "-p", path, "-l"], input=text, capture_output=True, text=True, check=True).stdout.split()
    if sorted(without) != sorted(added) or withfile:
        print(f"added words: without our file {without}, with it {withfile}")
        failures += 1
    ours_after = subprocess.run([tool, folder, "check"], input=text, capture_output=True, text=True, check=True).stdout.split()
    if ours_after:
        print(f"added words still rejected by us: {ours_after}")
        failures += 1

    # Words added through the dictionaries editor's file (header line first) are accepted too.
    edited = ["Velloriaxo", "Łódźien", "œuvrette"]
    subprocess.run([tool, folder, "editor"], input="\n".join(edited) + "\n", capture_output=True, text=True, check=True)
    with open(path, encoding="utf-8") as f:
        first = f.readline().strip()
    text = " ".join(edited) + "\n"
    withfile = subprocess.run(["hunspell", "-d", "fr_FR", "-p", path, "-l"], input=text, capture_output=True, text=True, check=True).stdout.split()
    if first != "#LID 1036" or withfile:
        print(f"editor's file: first line {first!r}, still rejected with it {withfile}")
        failures += 1

print("ok" if failures == 0 else f"{failures} failure(s)")
sys.exit(1 if failures else 0)
