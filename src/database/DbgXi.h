#pragma once
// Texts of a table for the debugger's evaluation views: the field names, and the contents of
// articles ("<>" per field for an absent one).
#include "database/CustomXi.h"
#include <QStringList>

class TDbgXi
{
public:
    static QStringList NomsChamps(const TCustomXi* ATable);
    static QStringList ContenuArticles(const TCustomXi* ATable, std::span<const uint32_t> ANumeros);
};
