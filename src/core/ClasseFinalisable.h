#pragma once
// Shutdown discipline of the process-wide singletons: each singleton class registers its
// finaliser when it creates its instance; finalisers run last registered first, at one of
// three stages.
//
//     class TSingletonExemple : public TClasseFinalisable
//     {
//         VW_CLASSE_FINALISABLE(TSingletonExemple)
//     public:
//         static TExemple* Get();    // creates FInstance and calls Enregistrer<TSingletonExemple>(...)
//         static void Finaliser();   // frees FInstance and sets it to nil
//     };
#include "core/Object.h"
#include <vector>

enum class TypeGenreClasseFinalisable : uint8_t {
    cfFinalisationPrecoce = 0,
    cfFinalisationTardive = 1,
    cfFinalisationThread = 2,
};

struct TInfoClasseFinalisable
{
    const char* Nom;
    void (*Finaliser)();
};
using TypeClasseFinalisable = const TInfoClasseFinalisable*;
using TypeClassesFinalisables = std::vector<TypeClasseFinalisable>;

// Base of classes used only through class-level operations.
class TClasseNonInstanciable : public TObject
{
    VW_CLASS(TClasseNonInstanciable, TObject)
};

#define VW_CLASSE_FINALISABLE(Name)                                                     \
public:                                                                                 \
    static TypeClasseFinalisable ClasseFinalisable()                                    \
    {                                                                                   \
        static const TInfoClasseFinalisable info{#Name, &Name::Finaliser};              \
        return &info;                                                                   \
    }                                                                                   \
                                                                                        \
private:

class TClasseFinalisable : public TClasseNonInstanciable
{
    VW_CLASS(TClasseFinalisable, TClasseNonInstanciable)
public:
    static void Enregistrer(TypeClasseFinalisable AClasse, TypeGenreClasseFinalisable AGenre);
    template <typename T>
    static void Enregistrer(TypeGenreClasseFinalisable AGenre)
    {
        Enregistrer(T::ClasseFinalisable(), AGenre);
    }

    static void FinaliserTout(TypeGenreClasseFinalisable AGenre);
    // Runs one list, last first; a list that keeps re-registering is abandoned after 100 times.
    static void FinaliserListe(TypeClassesFinalisables& AListe);
    // Module end: the three lists are emptied without calling any finaliser.
    static void ViderListes();

    // For diagnostics and tests: the current length of a stage's list (the calling thread's for
    // the thread stage).
    static int NbEnregistrees(TypeGenreClasseFinalisable AGenre);
};
