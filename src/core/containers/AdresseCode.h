#pragma once
// Code addresses as error reports write them.
#include <QString>

// The module's file name (without folder), "+" and the offset from its base in upper-case
// hexadecimal, for an address inside a loaded module; otherwise an empty text, or the address
// as 16 hexadecimal digits when ABare.
QString AdresseCodeEnTexte(const void* AAdresse, bool ABare);
// 16 upper-case hexadecimal digits.
QString PointeurEnHexa(const void* AAdresse);
