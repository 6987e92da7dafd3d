/*
 * Creates, copies and streams the typed arrays, leaving whatever depends on the element type to
 * virtual methods of the concrete class. Settings live here and elements there, so Assign copies
 * settings only, while Serialiser and Deserialiser handle the settings, then pass each position to
 * the element methods. Outside the trace format the two must keep the same field order, since
 * values are written without names. Assign and Deserialiser call Vider before changing any
 * setting, so old elements are released under the old LibererElements.
 */
#include "serialisation/parametres/CustomArray.h"
#include "serialisation/parametres/ArrayOfString.h"
#include <memory>

VW_RESOURCESTRING_EXTERNE(SErreurLectureDuFlux);

TObject* TInstanciateurArray::Instancier()
{
    return FFabrique(0, 100);
}

TCustomArray* TInstanciateurArray::InstancierArray(int32_t ATaille, int32_t AIncrementTaille)
{
    return FFabrique(ATaille, AIncrementTaille);
}

TCustomArray::TCustomArray(int32_t AIncrementTaille) : inherited(false), IncrementTaille(AIncrementTaille) {}

void TCustomArray::Vider()
{
    for (int32_t i = 0, n = GetNombreElements(); i < n; ++i) LibererElement(i);
    SetNombreElements(0);
}

void TCustomArray::Assign(TCustomArray* ASource)
{
    // Without this test, assigning an array to itself would empty it at the Vider below.
    if (ASource == this) return;
    Vider();
    IncrementTaille = ASource->IncrementTaille;
    LibererElements = ASource->LibererElements;
    Trie = ASource->Trie;
    ModeComparaison = ASource->ModeComparaison;
    ParamComparaison = ASource->ParamComparaison;
    ToujoursTrie = ASource->ToujoursTrie;
    DoublonsAutorises = ASource->DoublonsAutorises;
}

TCustomArray* TCustomArray::Cloner()
{
    // NouveauTableau yields the object's concrete class, and the virtual Assign then fills the
    // copy. Until release hands it to the caller, the smart pointer owns it, so an exception in
    // Assign does not leak it.
    std::unique_ptr<TCustomArray, FreeObjectDeleter> copie(NouveauTableau(0, 100));
    copie->Assign(this);
    return copie.release();
}

void TCustomArray::Serialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat)
{
    const int32_t nombre = GetNombreElements();
    if (!AFormat->HeriteDe(TFSPourTrace::Classe())) {
        AFormateur->EcrireInteger(GetTaille());
        AFormateur->EcrireInteger(IncrementTaille);
        AFormateur->EcrireBoolean(LibererElements);
        AFormateur->EcrireBoolean(Trie);
        AFormateur->EcrireInteger(ModeComparaison);
        AFormateur->SerialiserInterface(ParamComparaison.Get(), AFormat);
        AFormateur->EcrireBoolean(ToujoursTrie);
        AFormateur->EcrireBoolean(DoublonsAutorises);
        // The count comes after the settings, right before the elements: with a storage size of
        // 100 and 2 elements, the first value written is 100, and 2 immediately precedes element
        // 0.
        AFormateur->EcrireInteger(nombre);
        for (int32_t i = 0; i < nombre; ++i) SerialiserElement(i, AFormateur, AFormat);
        return;
    }
    auto element = [AFormateur](const char* ANom, auto AEcrire) {
        AFormateur->EcrireDebutElement(QString::fromLatin1(ANom));
        AEcrire();
        AFormateur->EcrireFinElement();
    };
    // entier and booleen return closures instead of writing at once, so that the value lands
    // between the opening and the closing of its element.
    auto entier = [AFormateur](int32_t AValeur) { return [AFormateur, AValeur] { AFormateur->EcrireInteger(AValeur); }; };
    auto booleen = [AFormateur](bool AValeur) { return [AFormateur, AValeur] { AFormateur->EcrireBoolean(AValeur); }; };
    element("Classe", [&] { AFormateur->EcrireString(ClassName()); });
    element("NombreElements", entier(nombre));
    element("Taille", entier(GetTaille()));
    element("IncrementTaille", entier(IncrementTaille));
    element("LibererElements", booleen(LibererElements));
    element("Trie", booleen(Trie));
    element("ModeComparaison", entier(ModeComparaison));
    element("ToujoursTrie", booleen(ToujoursTrie));
    element("DoublonsAutorises", booleen(DoublonsAutorises));
    element("ParamComparaison", [&] { AFormateur->SerialiserInterface(ParamComparaison.Get(), AFormat); });
    element("Elements", [&] {
        for (int32_t i = 0; i < nombre; ++i) {
            AFormateur->EcrireDebutElement(QStringLiteral("Element ") + QString::number(i));
            SerialiserElement(i, AFormateur, AFormat);
            AFormateur->EcrireFinElement();
        }
    });
}

void TCustomArray::Deserialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat)
{
    Vider();
    const int32_t taille = AFormateur->LireInteger();
    // Refused before it reaches SetTaille; 0 passes.
    if (taille < 0) throw Exception(LoadResString(SErreurLectureDuFlux));   // as the formatter refuses data
    SetTaille(taille);
    IncrementTaille = AFormateur->LireInteger();
    LibererElements = AFormateur->LireBoolean();
    Trie = AFormateur->LireBoolean();
    ModeComparaison = AFormateur->LireInteger();
    ParamComparaison = AFormateur->DeserialiserInterface(AFormat);
    ToujoursTrie = AFormateur->LireBoolean();
    DoublonsAutorises = AFormateur->LireBoolean();
    // every element takes at least one byte
    const int32_t nombre = LireNombreElements(AFormateur, 1);
    // The count is set first so that the slots exist when DeserialiserElement fills positions 0 to
    // nombre - 1.
    SetNombreElements(nombre);
    for (int32_t i = 0; i < nombre; ++i) DeserialiserElement(i, AFormateur, AFormat);
}

void DeclarerClassesTableaux()
{
    // Stays in scope until the function returns, so it spans all the declarations below.
    TVerrouMetaInfo verrou;
    TSingletonMetaInfo::GetMetaInfo<IInstanciateurArray>();
    TSingletonMetaInfo::GetMetaInfo<IAvecMetaInfoTypeElements>();
    TSingletonMetaInfo::GetMetaInfo<IAvecClasseArray>();
    // declared here too, so that a process reads arrays before it has written one
    TArrayOfString::DeclarerMetaInfoClasse();
}
