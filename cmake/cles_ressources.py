#!/usr/bin/env python3
"""Key table of the program's resource strings, generated at build time.

Reads every VW_RESOURCESTRING(Name, "text"...) of the sources and writes one C++ file with the
table of keys (the names), numeric identifiers and French texts that the translation dictionary
binds.
The text's literals are copied as written, so the compiler decodes them exactly as it does at
the definition. The file is rewritten only when its content changes.

Usage: cles_ressources.py <source folder> <output .cpp>
"""
import os
import re
import sys

ID_PREMIER = 10000   # five digits, as the dictionary reads them


def jetons(texte):
    """Identifiers, string literals (as written) and single punctuation characters; comments
    and preprocessor lines are skipped."""
    i, n = 0, len(texte)
    debut_ligne = True
    while i < n:
        c = texte[i]
        if c == "\n":
            debut_ligne = True
            i += 1
            continue
        if c.isspace():
            i += 1
            continue
        if texte.startswith("//", i):
            j = texte.find("\n", i)
            i = n if j < 0 else j
            continue
        if texte.startswith("/*", i):
            j = texte.find("*/", i + 2)
            i = n if j < 0 else j + 2
            continue
        if c == "#" and debut_ligne:
            # a directive runs to the end of its line, continuations included
            while i < n and texte[i] != "\n":
                if texte[i] == "\\" and i + 1 < n and texte[i + 1] == "\n":
                    i += 2
                    continue
                i += 1
            continue
        debut_ligne = False
        m = re.compile(r'(?:u8|u|U|L)?R"([^(\s]{0,16})\(').match(texte, i)
        if m:
            fin = texte.find(")" + m.group(1) + '"', m.end())
            fin = n if fin < 0 else fin + len(m.group(1)) + 2
            yield ("chaine", texte[i:fin])
            i = fin
            continue
        m = re.compile(r'(?:u8|u|U|L)?(["\'])').match(texte, i)
        if m:
            guillemet = m.group(1)
            j = m.end()
            while j < n and texte[j] != guillemet and texte[j] != "\n":
                j += 2 if texte[j] == "\\" else 1
            fin = min(j + 1, n)
            yield ("chaine" if guillemet == '"' else "caractere", texte[i:fin])
            i = fin
            continue
        m = re.compile(r"[A-Za-z_][A-Za-z_0-9]*").match(texte, i)
        if m:
            yield ("ident", m.group(0))
            i = m.end()
            continue
        yield ("ponct", c)
        i += 1


def definitions(chemin):
    with open(chemin, encoding="utf-8", errors="replace") as f:
        texte = f.read()
    if "VW_RESOURCESTRING" not in texte:
        return
    liste = list(jetons(texte))
    k = 0
    while k < len(liste):
        if liste[k] == ("ident", "VW_RESOURCESTRING") and k + 3 < len(liste) and liste[k + 1] == ("ponct", "(") \
                and liste[k + 2][0] == "ident" and liste[k + 3] == ("ponct", ","):
            nom = liste[k + 2][1]
            k += 4
            morceaux = []
            profondeur = 0
            while k < len(liste) and not (liste[k] == ("ponct", ")") and profondeur == 0):
                if liste[k] == ("ponct", "("):
                    profondeur += 1
                elif liste[k] == ("ponct", ")"):
                    profondeur -= 1
                morceaux.append(liste[k][1])
                k += 1
            if not morceaux or any(not m.startswith(('"', 'u8"')) for m in morceaux):
                sys.exit(f"{chemin}: le texte de {nom} n'est pas une suite de littéraux")
            yield nom, " ".join(morceaux)
        k += 1


def main():
    racine, sortie = sys.argv[1], sys.argv[2]
    trouves = {}
    for dossier, _, fichiers in os.walk(racine):
        for f in sorted(fichiers):
            if not f.endswith((".cpp", ".h")):
                continue
            chemin = os.path.join(dossier, f)
            for nom, texte in definitions(chemin):
                if nom in trouves:
                    sys.exit(f"La clé de traduction {nom} est en doublon ({trouves[nom][0]}, {chemin}).")
                trouves[nom] = (chemin, texte)
    noms = sorted(trouves)
    lignes = ["// Generated at build time from the program's resource strings: not to be edited.",
              '#include "core/ClesRessources.h"', "", "namespace {", "const TEntreeCleRessource GCles[] = {"]
    for i, nom in enumerate(noms):
        lignes.append(f'    {{"{nom}", {ID_PREMIER + i}, {trouves[nom][1]}}},')
    if not noms:
        lignes.append('    {"", 0, ""},')
    lignes += ["};", "} // namespace", "",
               "TTableClesRessources TableClesRessources()",
               "{",
               f"    return {{GCles, {len(noms)}, {ID_PREMIER}}};",
               "}", ""]
    contenu = "\n".join(lignes)
    try:
        with open(sortie, encoding="utf-8") as f:
            if f.read() == contenu:
                return
    except OSError:
        pass
    with open(sortie + ".tmp", "w", encoding="utf-8") as f:
        f.write(contenu)
    os.replace(sortie + ".tmp", sortie)


main()
