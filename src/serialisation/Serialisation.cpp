/*
 * Routes the writing and reading of an object to the interface that matches a chosen format. Each
 * format is one constant record whose function pointers ask the object for an interface and,
 * failing that, go on to the parent format's operation. Formats are told apart by the address of
 * their record, which the Classe functions return. The rest limits element counts by the bytes
 * left in the stream, and declares this module's classes and interfaces to the registry.
 */
#include "serialisation/Serialisation.h"
#include "core/ConversionDynamique.h"
#include "core/Exception.h"
#include "core/MetaInfo.h"
#include "serialisation/CustomFormateur.h"
#include "serialisation/ExceptionSerialisable.h"
#include "serialisation/GestionDonneesAnnexes.h"
#include "serialisation/ObjetSerialisable.h"
#include "serialisation/Resultat.h"

VW_RESOURCESTRING(SErreurLectureDuFlux, "Erreur de lecture du flux");
VW_RESOURCESTRING(SErreurEcritureDansLeFlux, "Erreur d'écriture dans le flux");

// Walks up Parent comparing addresses, starting with the format itself, so a format descends from
// itself. The rollback format goes to TFSElements, then TFSTout: true for both, false for
// TFSPourTrace. A null ancestor gives false.
bool TClasseFormatSerialisation::HeriteDe(TypeClasseFormatSerialisation AAncetre) const
{
    for (TypeClasseFormatSerialisation c = this; c; c = c->Parent)
        if (c == AAncetre) return true;
    return false;
}

namespace {

using TOperationFormat = void (*)(TypeClasseFormatSerialisation, IInterface*, IFormatter*);

// Each format asks the object for its interface and, when it lacks it, does what its parent
// format does (ARepli), still passing on the format the caller chose.
template <typename I, void (I::*AOperation)(IFormatter*, TypeClasseFormatSerialisation), TOperationFormat ARepli>
void Deleguer(TypeClasseFormatSerialisation ASelf, IInterface* AObjet, IFormatter* AFormateur)
{
    // ASelf goes on unchanged: asked for TFSRollbackTransaction, an object that has only IFSTout
    // gets IFSTout::Serialiser with the rollback format as AFormat. When the chain ends without a
    // match, nothing is written or read and no error is raised.
    if (const auto i = Interroger<I>(AObjet)) (i.Get()->*AOperation)(AFormateur, ASelf);
    else if constexpr (ARepli != nullptr) ARepli(ASelf, AObjet, AFormateur);
}

void Rien(TypeClasseFormatSerialisation, IInterface*, IFormatter*) {}   // traces are never read back

// The end of the chains. Constants below name earlier ones as template arguments, so a fallback
// has to be declared before the formats that use it.
constexpr TOperationFormat ToutS = &Deleguer<IFSTout, &IFSTout::Serialiser, nullptr>;
constexpr TOperationFormat ToutD = &Deleguer<IFSTout, &IFSTout::Deserialiser, nullptr>;
constexpr TOperationFormat TraceS = &Deleguer<IFSPourTrace, &IFSPourTrace::Serialiser, ToutS>;
constexpr TOperationFormat GeneriqueS =
    &Deleguer<IFSSerialisationGeneriqueV1, &IFSSerialisationGeneriqueV1::Serialiser, ToutS>;
constexpr TOperationFormat GeneriqueD =
    &Deleguer<IFSSerialisationGeneriqueV1, &IFSSerialisationGeneriqueV1::Deserialiser, ToutD>;
constexpr TOperationFormat SousParametreS = &Deleguer<IFSSerialisationGeneriqueV1SousParametre,
                                                      &IFSSerialisationGeneriqueV1SousParametre::Serialiser, GeneriqueS>;
constexpr TOperationFormat SousParametreD = &Deleguer<IFSSerialisationGeneriqueV1SousParametre,
                                                      &IFSSerialisationGeneriqueV1SousParametre::Deserialiser, GeneriqueD>;
constexpr TOperationFormat ElementsS = &Deleguer<IFSElements, &IFSElements::Serialiser, ToutS>;
constexpr TOperationFormat ElementsD = &Deleguer<IFSElements, &IFSElements::Deserialiser, ToutD>;
constexpr TOperationFormat PersistanceD =
    &Deleguer<IFSPersistanceParametresBase, &IFSPersistanceParametresBase::DeserialiserPersistance, ElementsD>;
// The interface derives from IFSElements, so its operations bear other names and one object can
// provide both the rollback form and the plain one.
constexpr TOperationFormat RollbackS =
    &Deleguer<IFSRollbackTransaction, &IFSRollbackTransaction::SerialiserRollback, ElementsS>;
constexpr TOperationFormat RollbackD =
    &Deleguer<IFSRollbackTransaction, &IFSRollbackTransaction::DeserialiserRollback, ElementsD>;
constexpr TOperationFormat CommandesS = &Deleguer<IFSFichierCommandes, &IFSFichierCommandes::Serialiser, ToutS>;
constexpr TOperationFormat CommandesD = &Deleguer<IFSFichierCommandes, &IFSFichierCommandes::Deserialiser, ToutD>;

// Parent serves HeriteDe, while the fallback is fixed inside the function pointers; a change of
// parent must be made in both places. The initialisers are constant expressions, so the records
// are ready before the dynamic start-up code of other units runs.
const TClasseFormatSerialisation FormatTout{"TFSTout", nullptr, ToutS, ToutD};
// Rien fills the read slot so that the pointer can be called; reading in this format takes no
// bytes from the stream.
const TClasseFormatSerialisation FormatPourTrace{"TFSPourTrace", &FormatTout, TraceS, &Rien};
const TClasseFormatSerialisation FormatGenerique{"TFSSerialisationGeneriqueV1", &FormatTout, GeneriqueS, GeneriqueD};
const TClasseFormatSerialisation FormatSousParametre{"TFSSerialisationGeneriqueV1SousParametre", &FormatGenerique,
                                                  SousParametreS, SousParametreD};
const TClasseFormatSerialisation FormatElements{"TFSElements", &FormatTout, ElementsS, ElementsD};
// Writing is that of TFSElements; only reading has its own operation.
const TClasseFormatSerialisation FormatPersistance{"TFSPersistanceParametresBase", &FormatElements, ElementsS, PersistanceD};
const TClasseFormatSerialisation FormatRollback{"TFSRollbackTransaction", &FormatElements, RollbackS, RollbackD};
const TClasseFormatSerialisation FormatCommandes{"TFSFichierCommandes", &FormatTout, CommandesS, CommandesD};

} // namespace

TypeClasseFormatSerialisation TFSTout::Classe() { return &FormatTout; }
TypeClasseFormatSerialisation TFSPourTrace::Classe() { return &FormatPourTrace; }
TypeClasseFormatSerialisation TFSSerialisationGeneriqueV1::Classe() { return &FormatGenerique; }
TypeClasseFormatSerialisation TFSSerialisationGeneriqueV1SousParametre::Classe() { return &FormatSousParametre; }
TypeClasseFormatSerialisation TFSElements::Classe() { return &FormatElements; }
TypeClasseFormatSerialisation TFSPersistanceParametresBase::Classe() { return &FormatPersistance; }
TypeClasseFormatSerialisation TFSRollbackTransaction::Classe() { return &FormatRollback; }
TypeClasseFormatSerialisation TFSFichierCommandes::Classe() { return &FormatCommandes; }

void TCustomFormatSerialisation::SerialiserObjet(TypeClasseFormatSerialisation AFormat, TObject* AObjet,
                                                 IFormatter* AFormateur)
{
    if (auto* i = dynamic_cast<IInterface*>(AObjet)) AFormat->Serialiser(AFormat, i, AFormateur);
}

void TCustomFormatSerialisation::DeserialiserObjet(TypeClasseFormatSerialisation AFormat, TObject* AObjet,
                                                   IFormatter* AFormateur)
{
    if (auto* i = dynamic_cast<IInterface*>(AObjet)) AFormat->Deserialiser(AFormat, i, AFormateur);
}

int64_t OctetsRestantsFormateur(IFormatter* AFormateur)
{
    // asked once per command and per block of a replayed flow: the cast is cached per type
    if (auto* f = ConversionDynamique<TCustomFormateur>(AFormateur)) return f->OctetsRestants();
    // Other formatters are measured through their stream; without one the answer is -1, as for an
    // unknown size.
    TStream* flux = AFormateur->GetFlux();
    return flux ? flux->Restant() : -1;
}

int32_t LireNombreElements(IFormatter* AFormateur, int32_t ATailleMinimale)
{
    const int32_t n = AFormateur->LireInteger();
    if (n < 0) throw Exception(LoadResString(SErreurLectureDuFlux));
    // With a minimum of 0 or less only the sign of the count is tested.
    if (ATailleMinimale > 0) {
        const int64_t restant = OctetsRestantsFormateur(AFormateur);
        // The product is made in 64 bits, where two int32 values cannot overflow. With 1000
        // elements of at least 4 bytes, 3999 bytes left are refused and 4000 accepted. When the
        // bytes left are unknown the count passes, so the caller must not allocate for it at once;
        // LireElementsAnnonces grows in steps instead. ATailleMinimale must not exceed the
        // smallest real element, or valid data is refused.
        if (restant >= 0 && int64_t(n) * ATailleMinimale > restant) throw Exception(LoadResString(SErreurLectureDuFlux));
    }
    return n;
}

namespace {
const TDeclarationsDemarrage GDeclarationsSerialisation(&DeclarerClassesSerialisation);
} // namespace

void DeclarerClassesSerialisation()
{
    // Held until the function returns, so the probe and the declarations form one step for threads
    // that take the same lock.
    TVerrouMetaInfo verrou;
    // the registry may have been finalised and made again: probe it rather than a flag
    if (Interroger<IInstanciateur>(TSingletonMetaInfo::GetMetaInfoClasse(EExceptionSerialisable::StaticClass())))
        return;
    TSingletonMetaInfo::GetMetaInfo<IFSTout>();
    TSingletonMetaInfo::GetMetaInfo<IFSPourTrace>();
    TSingletonMetaInfo::GetMetaInfo<IFSSerialisationGeneriqueV1>();
    TSingletonMetaInfo::GetMetaInfo<IFSSerialisationGeneriqueV1SousParametre>();
    TSingletonMetaInfo::GetMetaInfo<IFSElements>();
    TSingletonMetaInfo::GetMetaInfo<IFSPersistanceParametresBase>();
    TSingletonMetaInfo::GetMetaInfo<IFSRollbackTransaction>();
    TSingletonMetaInfo::GetMetaInfo<IFSFichierCommandes>();
    TSingletonMetaInfo::GetMetaInfo<IInstanciateurObjetSerialisable>();

    // A new class goes above the last line: if a declaration throws, the marker is missing and the
    // next call starts the list again.
    EExceptionSerialisableAvecTitre::DeclarerMetaInfoClasse();
    EExceptionRendueSerialisable::DeclarerMetaInfoClasse();
    EResultat::DeclarerMetaInfoClasse();
    EResultatAnnulation::DeclarerMetaInfoClasse();
    TErreur::DeclarerMetaInfoClasse();
    TErreurAnnulation::DeclarerMetaInfoClasse();
    TGestionDonneesAnnexesComposee::DeclarerMetaInfoClasse();
    EExceptionSerialisable::DeclarerMetaInfoClasse();   // last: it marks the whole list as done
}
