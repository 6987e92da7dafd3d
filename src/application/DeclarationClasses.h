#pragma once
// The classes the program re-creates from a name read in a stream or a file (exceptions,
// results, parameters, arrays, proxies, parameter serialisers, ciphers), declared once at start
// so that the first stream a peer sends is read whatever the program has used before.
void DeclarerClassesLuesParNom();
