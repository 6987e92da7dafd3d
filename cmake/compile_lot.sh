#!/bin/sh
# Compiler launcher of the targets built in batches (cmake/Project.cmake): runs the compilation
# and, when a batch fails on a name defined twice, says which files it holds and what to do.
erreurs=$(mktemp) || exit 1
"$@" 2>"$erreurs"
statut=$?
cat "$erreurs" >&2
if [ "$statut" -ne 0 ] && grep -q -E "redefinition of|conflicting declaration|previous definition|previously (defined|declared)|has a previous declaration|is ambiguous" "$erreurs"; then
  for a in "$@"; do
    case "$a" in
      *_lots/lot_*.cpp)
        echo "--- $a compile ensemble les fichiers suivants :" >&2
        sed -n 's/^#include "\(.*\)"$/    \1/p' "$a" >&2
        echo "--- Deux d'entre eux définissent le même nom (espace de noms anonyme, static, using namespace ou macro)." >&2
        echo "--- Renommer celui du fichier nouveau, ou ajouter ce fichier à VW_UNITY_ALONE (cmake/Project.cmake), qui le compile seul." >&2
        break ;;
    esac
  done
fi
rm -f "$erreurs"
exit "$statut"
