# The skin manager sorts its colour-set names as GNU sort does in the French locale (glibc's
# collation of fr_FR.UTF-8): both lists, in the manager's order, must come out of
# `LC_ALL=fr_FR.UTF-8 sort` unchanged.
import os
import subprocess
import sys


def main():
    locales = subprocess.run(["locale", "-a"], capture_output=True, text=True).stdout.lower().split()
    if "fr_fr.utf8" not in locales and "fr_fr.utf-8" not in locales:
        sys.exit("fr_FR.UTF-8 manque : lancer scripts/install-deps.sh")
    env = dict(os.environ, LC_ALL="fr_FR.UTF-8")
    out = subprocess.run([sys.argv[1]], capture_output=True, text=True, check=True, env=env).stdout
    lists = {}
    for line in out.splitlines():
        number, name = line.split("\t", 1)
        lists.setdefault(number, []).append(name)
    if sorted(lists) != ["1", "2"] or len(lists["1"]) != 14 or len(lists["2"]) != 6:
        sys.exit(f"unexpected lists: {lists}")
    failures = []
    for number, names in sorted(lists.items()):
        by_sort = subprocess.run(["sort"], input="\n".join(names) + "\n", capture_output=True, text=True,
                                 check=True, env=env).stdout.splitlines()
        if by_sort != names:
            failures.append(f"list {number}: manager {names}, sort {by_sort}")
    if failures:
        sys.exit("\n".join(failures))
    print(f"{len(lists['1'])} + {len(lists['2'])} names in the order of sort")


main()
