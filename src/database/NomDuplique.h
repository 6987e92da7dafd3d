#pragma once
// The renaming of a duplicated value: "_dupl" before its last "." (a file name keeps its
// extension), or at its end when it has none.
#include <QString>

void NomDuplique(QString& AValeur);
