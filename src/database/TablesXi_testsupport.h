#pragma once
// A small record, its table and a guard of the library options for the record-table tests.
#include "core/options/OptionsLibrairies.h"
#include "database/IndexXi.h"
#include <memory>

struct TypeFicheTest
{
    QString Nom;
    int32_t Age = 0;
    bool Actif = false;
};
VW_RECORD(TypeFicheTest, Nom, Age, Actif)

using TTableTest = std::unique_ptr<TCustomXi, FreeObjectDeleter>;

inline TTableTest NouvelleTable()
{
    return TTableTest(NewObject<TCustomXi>(TArticle<TypeFicheTest>::Description()));
}

inline TypeFicheTest Fiche(const QString& ANom, int32_t AAge = 0, bool AActif = false)
{
    return TypeFicheTest{ANom, AAge, AActif};
}

inline const TypeFicheTest& Valeurs(const TCustomXi& ATable, uint32_t ANumero)
{
    return *static_cast<const TypeFicheTest*>(ATable.ValeursDe(ANumero));
}

inline std::vector<uint32_t> Vecteur(const TArray<uint32_t>& ATableau)
{
    return std::vector<uint32_t>(ATableau.begin(), ATableau.end());
}

// Restores the library options at the end of a test.
class TGardeOptions
{
public:
    TGardeOptions() : FSauvegarde(GOptionsLibrairies) {}
    ~TGardeOptions() { GOptionsLibrairies = FSauvegarde; }

private:
    TypeOptionsLibrairies FSauvegarde;
};
