#pragma once
// Small helpers: GUID factory, splitting of dotted addresses, integers with the
// thousands separator and code addresses in error reports.
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>

class TVWFactoryGUID
{
public:
    // A new random GUID as its braced text (38 characters).
    static QString CreateGUID();
};

class TFabriqueurAdresseCollection
{
public:
    // The parts between the "." of the address, empty ones included; nil for an empty address.
    // The caller owns the list.
    static std::unique_ptr<QStringList> SplitAdresse(const QString& AAdresse);
};

// "-" and the absolute value for a negative value (the most negative one included); the digits
// grouped by three from the right with the thousands separator of the format settings.
QString EntierAvecSeparateurMilliers(int64_t AValeur);

// The module's file name (without folder), "+" and the offset from its base in upper-case
// hexadecimal, for an address inside a loaded module; otherwise an empty text, or the address
// as 16 hexadecimal digits when ABare.
QString AdresseCodeEnTexte(const void* AAdresse, bool ABare);
// 16 upper-case hexadecimal digits.
QString PointeurEnHexa(const void* AAdresse);
