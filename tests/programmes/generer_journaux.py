#!/usr/bin/env python3
"""Writes event journals as a data server sends them: <folder>/journal_<i>.xml, one per count given,
each saying whether another follows. Events are numbered from the newest (journal 0, last event)
down; the status cycles 0, 1, 2; the date steps back one minute per event.

usage: generer_journaux.py <folder> <count> [<count>...] [--categorie HIST] [--statut-fixe N]
"""
import argparse
import datetime
import os
from xml.sax.saxutils import escape


def journal(indice, nombre, premier, suivant, categorie, statut_fixe, origine):
    lignes = ["<?xml version=\"1.0\" encoding=\"UTF-8\"?>", "<ROOT>",
              "<JOURNALPRECEDENT>%s</JOURNALPRECEDENT>" % ("true" if indice > 0 else "false"),
              "<JOURNALSUIVANT>%s</JOURNALSUIVANT>" % ("true" if suivant else "false"), "<EVENTS>"]
    # oldest first in the file: the viewer shows the last one first
    for k in reversed(range(nombre)):
        numero = premier + k
        moment = origine - datetime.timedelta(minutes=numero)
        statut = statut_fixe if statut_fixe is not None else numero % 3
        lignes.append("<EVENT><CATEGORIE>%s</CATEGORIE><STATUT>%d</STATUT><MESSAGE>%s</MESSAGE><DATE>%s</DATE></EVENT>" % (
            escape(categorie), statut, escape("Évènement %d du journal %d" % (numero, indice)),
            moment.isoformat(timespec="milliseconds")))
    lignes += ["</EVENTS>", "</ROOT>"]
    return "\n".join(lignes) + "\n"


def main():
    p = argparse.ArgumentParser()
    p.add_argument("dossier")
    p.add_argument("nombres", nargs="+", type=int)
    p.add_argument("--categorie", default="HIST")
    p.add_argument("--statut-fixe", type=int, default=None)
    a = p.parse_args()
    os.makedirs(a.dossier, exist_ok=True)
    origine = datetime.datetime(2026, 12, 31, 9, 0, 0, tzinfo=datetime.timezone(datetime.timedelta(hours=1)))
    premier = 0
    for i, n in enumerate(a.nombres):
        with open(os.path.join(a.dossier, "journal_%d.xml" % i), "w", encoding="utf-8") as f:
            f.write(journal(i, n, premier, i + 1 < len(a.nombres), a.categorie, a.statut_fixe, origine))
        premier += n


if __name__ == "__main__":
    main()
