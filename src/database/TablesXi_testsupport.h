#pragma once
// A small record, its table and a guard of the library options for the record-table tests.
#include "serialisation/options/OptionsLibrairies.h"
#include "database/IndexXi.h"
#include <map>
#include <memory>
#include <random>
#include <span>
#include <vector>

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

// What a table should hold after random changes in nested levels: the articles, and a copy of
// them for each open level.
struct TModeleXi
{
    std::map<uint32_t, TypeFicheTest> Articles;
    std::vector<std::map<uint32_t, TypeFicheTest>> Niveaux;

    // Deletes ACible and about one article in AUnSur with it, in one list; true when done.
    bool SupprimerAuHasard(TCustomXi& ATable, uint32_t ACible, std::mt19937& AAlea, uint32_t AUnSur)
    {
        std::vector<uint32_t> liste{ACible};
        for (const auto& e : Articles)
            if (AAlea() % AUnSur == 0) liste.push_back(e.first);
        if (!ATable.Supprimer(liste)) return false;
        for (uint32_t n : liste) Articles.erase(n);
        return true;
    }

    // For AChoix in 75..99: clears the table, opens, commits or rolls back a level.
    void PasDeNiveaux(TCustomXi& ATable, uint32_t AChoix)
    {
        if (AChoix < 77) {
            ATable.Vider();
            Articles.clear();
        } else if (AChoix < 87 && Niveaux.size() < 4) {
            ATable.DebuterTransaction();
            Niveaux.push_back(Articles);
        } else if (AChoix < 93 && !Niveaux.empty()) {
            ATable.Commit();
            Niveaux.pop_back();
        } else if (!Niveaux.empty()) {
            ATable.Rollback();
            Articles = Niveaux.back();
            Niveaux.pop_back();
        }
    }

    void AnnulerTout(TCustomXi& ATable)
    {
        while (!Niveaux.empty()) PasDeNiveaux(ATable, 99);
    }
};
