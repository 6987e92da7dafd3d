#include "serialisation/Serialisation.h"
#include "core/Exception.h"
#include "core/MetaInfo.h"
#include "serialisation/CustomFormateur.h"
#include "serialisation/ExceptionSerialisable.h"
#include "serialisation/GestionDonneesAnnexes.h"
#include "serialisation/ObjetSerialisable.h"
#include "serialisation/Resultat.h"

bool TClasseFormatSerialisation::HeriteDe(TypeClasseFormatSerialisation AAncetre) const
{
    for (TypeClasseFormatSerialisation c = this; c; c = c->Parent)
        if (c == AAncetre) return true;
    return false;
}

namespace {

// Each format asks the object for its interface and, when it lacks it, does what its parent
// format does, still passing on the format the caller chose.

void ToutSerialiser(TypeClasseFormatSerialisation ASelf, IInterface* AObjet, IFormatter* AFormateur)
{
    if (const auto i = Interroger<IFSTout>(AObjet)) i->Serialiser(AFormateur, ASelf);
}
void ToutDeserialiser(TypeClasseFormatSerialisation ASelf, IInterface* AObjet, IFormatter* AFormateur)
{
    if (const auto i = Interroger<IFSTout>(AObjet)) i->Deserialiser(AFormateur, ASelf);
}

void TraceSerialiser(TypeClasseFormatSerialisation ASelf, IInterface* AObjet, IFormatter* AFormateur)
{
    if (const auto i = Interroger<IFSPourTrace>(AObjet)) i->Serialiser(AFormateur, ASelf);
    else ToutSerialiser(ASelf, AObjet, AFormateur);
}
void TraceDeserialiser(TypeClasseFormatSerialisation, IInterface*, IFormatter*)
{
    // traces are never read back
}

void GeneriqueSerialiser(TypeClasseFormatSerialisation ASelf, IInterface* AObjet, IFormatter* AFormateur)
{
    if (const auto i = Interroger<IFSSerialisationGeneriqueV1>(AObjet)) i->Serialiser(AFormateur, ASelf);
    else ToutSerialiser(ASelf, AObjet, AFormateur);
}
void GeneriqueDeserialiser(TypeClasseFormatSerialisation ASelf, IInterface* AObjet, IFormatter* AFormateur)
{
    if (const auto i = Interroger<IFSSerialisationGeneriqueV1>(AObjet)) i->Deserialiser(AFormateur, ASelf);
    else ToutDeserialiser(ASelf, AObjet, AFormateur);
}

void SousParametreSerialiser(TypeClasseFormatSerialisation ASelf, IInterface* AObjet, IFormatter* AFormateur)
{
    if (const auto i = Interroger<IFSSerialisationGeneriqueV1SousParametre>(AObjet)) i->Serialiser(AFormateur, ASelf);
    else GeneriqueSerialiser(ASelf, AObjet, AFormateur);
}
void SousParametreDeserialiser(TypeClasseFormatSerialisation ASelf, IInterface* AObjet, IFormatter* AFormateur)
{
    if (const auto i = Interroger<IFSSerialisationGeneriqueV1SousParametre>(AObjet)) i->Deserialiser(AFormateur, ASelf);
    else GeneriqueDeserialiser(ASelf, AObjet, AFormateur);
}

void ElementsSerialiser(TypeClasseFormatSerialisation ASelf, IInterface* AObjet, IFormatter* AFormateur)
{
    if (const auto i = Interroger<IFSElements>(AObjet)) i->Serialiser(AFormateur, ASelf);
    else ToutSerialiser(ASelf, AObjet, AFormateur);
}
void ElementsDeserialiser(TypeClasseFormatSerialisation ASelf, IInterface* AObjet, IFormatter* AFormateur)
{
    if (const auto i = Interroger<IFSElements>(AObjet)) i->Deserialiser(AFormateur, ASelf);
    else ToutDeserialiser(ASelf, AObjet, AFormateur);
}

void PersistanceDeserialiser(TypeClasseFormatSerialisation ASelf, IInterface* AObjet, IFormatter* AFormateur)
{
    if (const auto i = Interroger<IFSPersistanceParametresBase>(AObjet)) i->DeserialiserPersistance(AFormateur, ASelf);
    else ElementsDeserialiser(ASelf, AObjet, AFormateur);
}

void RollbackSerialiser(TypeClasseFormatSerialisation ASelf, IInterface* AObjet, IFormatter* AFormateur)
{
    if (const auto i = Interroger<IFSRollbackTransaction>(AObjet)) i->SerialiserRollback(AFormateur, ASelf);
    else ElementsSerialiser(ASelf, AObjet, AFormateur);
}
void RollbackDeserialiser(TypeClasseFormatSerialisation ASelf, IInterface* AObjet, IFormatter* AFormateur)
{
    if (const auto i = Interroger<IFSRollbackTransaction>(AObjet)) i->DeserialiserRollback(AFormateur, ASelf);
    else ElementsDeserialiser(ASelf, AObjet, AFormateur);
}

void CommandesSerialiser(TypeClasseFormatSerialisation ASelf, IInterface* AObjet, IFormatter* AFormateur)
{
    if (const auto i = Interroger<IFSFichierCommandes>(AObjet)) i->Serialiser(AFormateur, ASelf);
    else ToutSerialiser(ASelf, AObjet, AFormateur);
}
void CommandesDeserialiser(TypeClasseFormatSerialisation ASelf, IInterface* AObjet, IFormatter* AFormateur)
{
    if (const auto i = Interroger<IFSFichierCommandes>(AObjet)) i->Deserialiser(AFormateur, ASelf);
    else ToutDeserialiser(ASelf, AObjet, AFormateur);
}

const TClasseFormatSerialisation FormatTout{"TFSTout", nullptr, &ToutSerialiser, &ToutDeserialiser};
const TClasseFormatSerialisation FormatPourTrace{"TFSPourTrace", &FormatTout, &TraceSerialiser, &TraceDeserialiser};
const TClasseFormatSerialisation FormatGenerique{"TFSSerialisationGeneriqueV1", &FormatTout, &GeneriqueSerialiser,
                                              &GeneriqueDeserialiser};
const TClasseFormatSerialisation FormatSousParametre{"TFSSerialisationGeneriqueV1SousParametre", &FormatGenerique,
                                                  &SousParametreSerialiser, &SousParametreDeserialiser};
const TClasseFormatSerialisation FormatElements{"TFSElements", &FormatTout, &ElementsSerialiser, &ElementsDeserialiser};
const TClasseFormatSerialisation FormatPersistance{"TFSPersistanceParametresBase", &FormatElements, &ElementsSerialiser,
                                                &PersistanceDeserialiser};
const TClasseFormatSerialisation FormatRollback{"TFSRollbackTransaction", &FormatElements, &RollbackSerialiser,
                                             &RollbackDeserialiser};
const TClasseFormatSerialisation FormatCommandes{"TFSFichierCommandes", &FormatTout, &CommandesSerialiser,
                                              &CommandesDeserialiser};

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

int32_t LireNombreElements(IFormatter* AFormateur, int32_t ATailleMinimale)
{
    const int32_t n = AFormateur->LireInteger();
    if (n < 0) throw Exception(LoadResString(SErreurLectureDuFlux));
    if (ATailleMinimale > 0)
        if (auto* f = dynamic_cast<TCustomFormateur*>(AFormateur)) {
            const int64_t restant = f->OctetsRestants();
            if (restant >= 0 && int64_t(n) * ATailleMinimale > restant)
                throw Exception(LoadResString(SErreurLectureDuFlux));
        }
    return n;
}

void DeclarerClassesSerialisation()
{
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

    EExceptionSerialisableAvecTitre::DeclarerMetaInfoClasse();
    EExceptionRendueSerialisable::DeclarerMetaInfoClasse();
    EResultat::DeclarerMetaInfoClasse();
    EResultatAnnulation::DeclarerMetaInfoClasse();
    TErreur::DeclarerMetaInfoClasse();
    TErreurAnnulation::DeclarerMetaInfoClasse();
    TGestionDonneesAnnexesComposee::DeclarerMetaInfoClasse();
    EExceptionSerialisable::DeclarerMetaInfoClasse();   // last: it marks the whole list as done
}
