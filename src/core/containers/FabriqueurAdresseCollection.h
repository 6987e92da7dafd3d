#pragma once
// Splitting of dotted addresses into their parts.
#include <QString>
#include <QStringList>
#include <memory>

class TFabriqueurAdresseCollection
{
public:
    // The parts between the "." of the address, empty ones included; nil for an empty address.
    // The caller owns the list.
    static std::unique_ptr<QStringList> SplitAdresse(const QString& AAdresse);
};
