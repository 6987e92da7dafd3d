#pragma once
// Texts of a table for the debugger's evaluation views: the field names, and the contents of
// articles ("<>" per field for an absent one). The Evaluer forms store the joined text in the
// debugger's buffer and give its key.
#include "database/CustomXi.h"
#include <QStringList>

class TIndexXi;

class TDbgXi
{
public:
    static QStringList NomsChamps(const TCustomXi* ATable);
    static QStringList ContenuArticles(const TCustomXi* ATable, std::span<const uint32_t> ANumeros);
    // 0 for a nil table.
    static uint32_t EvaluerNomsChamps(const TCustomXi* ATable);
    // The articles at positions APremier.. of AIndex (nil: creation order); 0 for a nil table or
    // a count of 0 or less.
    static uint32_t EvaluerArticles(TCustomXi* ATable, TIndexXi* AIndex, int32_t APremier, int32_t ANombre);
};
