#!/usr/bin/env python3
"""Writes the console's language module: version 1.0.0.0 and one "CHAINES" for French (1036)
without translations, so that the texts of the code serve it.

The container: "VWRM", uint16 format (1), uint32 count, then per resource uint16 + UTF-8 type,
uint16 + UTF-8 name, uint16 language, uint32 + data; all little-endian.

Usage: module_langue.py <output file>
"""
import os
import struct
import sys


def ressource(type_, nom, langue, donnees):
    t, n = type_.encode(), nom.encode()
    return struct.pack("<H", len(t)) + t + struct.pack("<H", len(n)) + n + struct.pack("<HI", langue, len(donnees)) + donnees


entrees = [ressource("VERSION", "1", 0, struct.pack("<4H", 1, 0, 0, 0)),
           ressource("RCDATA", "CHAINES", 1036, "<chaines>\r\n</chaines>\r\n".encode())]
contenu = b"VWRM" + struct.pack("<HI", 1, len(entrees)) + b"".join(entrees)
sortie = sys.argv[1]
with open(sortie + ".tmp", "wb") as f:
    f.write(contenu)
os.replace(sortie + ".tmp", sortie)
