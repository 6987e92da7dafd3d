# The renaming rules of old user groups must find the same names as Python's re with IGNORECASE
# (Unicode case folding on str) and DOTALL, searching anywhere in the name.
import re
import subprocess
import sys

ASSISTANTS = r"[Aa]ssistant([es]|es|\(([es]|es)\))?( )+(d')?[Eée]ducation"
PSYCHOLOGUES = (r"[Pp]sychologue([s]|s|\(([s]|s)\))?( )+(de( )* l( )*(')*( )*)?"
                r"(([Eée]ducation|([Eée](.)?))( )*([Nn]ationale|[Nn](.)?))")

NAMES = [
    "Assistante d'éducation 2", "assistants éducation", "ASSISTANTES D'ÉDUCATION", "Assistants d'Education",
    "ASSISTANT EDUCATION", "assistant(e) d'éducation", "Assistant(es)  d'éducation", "Assistante   éducation",
    "Les assistants d'éducation du lycée", "Assistant éducatif", "Assistantéducation", "Assistante d’éducation",
    "aSSISTANTS d'ÉDUCATION", "Assistants dÉducation",
    "Psychologues de l'éducation nationale", "PSYCHOLOGUE DE L'ÉDUCATION NATIONALE", "psychologue É.N.",
    "Psychologue EN", "psychologues e.n", "Psychologue(s) de l' Education Nationale", "Psychologue  en",
    "Psychologue scolaire", "psychologue É", "Psychologues De L'Éducation NATIONALE",
    "Médecins", "MÉDECINS", "Conseillers d'orientation", "Éducation", "éducation nationale",
]


def main():
    tool = sys.argv[1]
    out = subprocess.run([tool], input="\n".join(NAMES) + "\n", capture_output=True, text=True, check=True).stdout
    lines = out.split("\n")
    if lines[0] != ASSISTANTS or lines[1] != PSYCHOLOGUES:
        sys.exit(f"patterns differ:\n{lines[0]}\n{lines[1]}")
    ours = [line.split() for line in lines[2:] if line]
    if len(ours) != len(NAMES):
        sys.exit(f"{len(ours)} answers for {len(NAMES)} names")
    flags = re.IGNORECASE | re.DOTALL
    failures = []
    found = 0
    for name, (a, p) in zip(NAMES, ours):
        expected = (int(bool(re.search(ASSISTANTS, name, flags))), int(bool(re.search(PSYCHOLOGUES, name, flags))))
        found += sum(expected)
        if (int(a), int(p)) != expected:
            failures.append(f"{name!r}: ours {a} {p}, re {expected[0]} {expected[1]}")
    if failures:
        sys.exit("\n".join(failures))
    print(f"{len(NAMES)} names agree ({found} matches)")


main()
