#pragma once
// A record-table hook that refuses the creation or the store of a record named "refusé", for the
// tests of editing over any record type with a Nom field.
#include "database/CustomXi.h"

#include <QString>

template <typename T>
class THookRefusNomme : public THookXi
{
    VW_CLASSE_INTERMEDIAIRE(THookRefusNomme)
    using Base = THookXi;

public:
    explicit THookRefusNomme(TCustomXi* ATable) : Base(ATable) {}
    bool AvantCreation(uint32_t, const void* AValeurs) override { return Accepte(AValeurs); }
    bool AvantModification(uint32_t, const void*, const void* ANouvelles) override { return Accepte(ANouvelles); }
    TObject* Cloner() override { return nullptr; }
    void Rollback(TObject*) override {}
    void Commit(TObject*) override {}

private:
    static bool Accepte(const void* AValeurs) { return static_cast<const T*>(AValeurs)->Nom != QStringLiteral("refusé"); }
};
