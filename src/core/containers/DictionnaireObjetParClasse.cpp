/*
 * Maps each class to one object and lists apart the classes whose objects must be freed here.
 * Registration fills both, and removal and Vider take a class out of both.
 */
#include "core/containers/DictionnaireObjetParClasse.h"
#include "core/Format.h"
#include "core/ResourceString.h"

VW_RESOURCESTRING(SClasseNonRecensee, "Classe non recensée %s");

TDictionnaireObjetParClasse::TDictionnaireObjetParClasse(bool AGetPermissif) : FGetPermissif(AGetPermissif) {}

TDictionnaireObjetParClasse::~TDictionnaireObjetParClasse()
{
    Vider();
}

void TDictionnaireObjetParClasse::EnregistrerObjet(TClass AClasse, TObject* AObjet, bool ATenirObjet)
{
    // Add comes first: when it raises on a duplicate, the ownership list is still unchanged.
    FDictionnaire.Add(AClasse, AObjet);
    if (ATenirObjet) FLiberationListeClass.Append(AClasse);
}

TObject* TDictionnaireObjetParClasse::Get_(TClass AClassType, bool AGetPermissif) const
{
    if (const auto* o = FDictionnaire.Trouver(AClassType)) return *o;
    if (FGetPermissif || AGetPermissif) return nullptr;
    throw Exception(Format(LoadResString(SClasseNonRecensee), QString::fromLatin1(AClassType ? AClassType->Nom : "")));
}

void TDictionnaireObjetParClasse::DeEnregistrerObjet(TClass AClasse, bool ALibererSiProprietaire)
{
    // A negative result means the object was not owned. An owned object that is not freed here
    // passes to the caller.
    if (FLiberationListeClass.RemoveOnce(AClasse) >= 0 && ALibererSiProprietaire)
        FreeObject(FDictionnaire.GetItem(AClasse));
    FDictionnaire.Remove(AClasse);
}

void TDictionnaireObjetParClasse::Vider()
{
    while (!FLiberationListeClass.IsEmpty()) {
        const TClass c = FLiberationListeClass.Pop();
        // The pair leaves the map before the object dies, so its destructor cannot find it there.
        TObject* o = FDictionnaire.ExtractValue(c);
        FreeObject(o);
    }
    FDictionnaire.Clear();
}
