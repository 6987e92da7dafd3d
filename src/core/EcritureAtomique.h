#pragma once
// Files replaced whole through QSaveFile: a temporary file, then a rename.
class QSaveFile;

// Puts the file written through AFichier in place of the old one, or, when any byte failed to
// reach it, leaves the old one and returns false: commit alone misses a failure of its own last
// flush (a full disk, a size limit) and then puts a short file in place.
bool ValiderFichier(QSaveFile& AFichier);
