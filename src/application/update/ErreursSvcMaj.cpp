/*
 * Turns update errors into messages and moves them through a formatter. Each class that has fields
 * writes the TErreur part first and then its own fields, and reads them back in exactly that
 * order; the message is rebuilt from those fields on each call. A static object at the end of the
 * file hands over the function that declares these classes, and then the event classes, for
 * start-up.
 */
#include "application/update/ErreursSvcMaj.h"
#include "application/update/EvenementsSvcMaj.h"
#include "core/Format.h"
#include "core/MetaInfo.h"
#include "core/ResourceString.h"
#include "serialisation/Serialisation.h"

// The placeholders are filled by GetMessage in argument order, so a changed text must keep their
// number, kinds and order.
VW_RESOURCESTRING(SSvcMajVersionInexistante, "La version %s n'est pas disponible.");
VW_RESOURCESTRING(SSvcMajTypeMimeNonValide, "Le Type Mime n'est pas valide : %s");
VW_RESOURCESTRING(SSvcMajVersionEnCours, "La version %s est déjà en cours de téléchargement.");
// Takes the drive and then the remaining space: with "C:" and 120 the text ends "le lecteur C: est
// insuffisante (120 Mo restants)."
VW_RESOURCESTRING(SSvcMajPlaceDisqueInsuffisante,
                  "Le téléchargement a été annulé. La place disponible sur le lecteur %s est insuffisante (%d Mo restants).");
VW_RESOURCESTRING(SSvcMajFichierNonSigne, "Le fichier reçu n'est pas correctement signé. Code Erreur : %s");
VW_RESOURCESTRING(SSvcMajErreurInstallation,
                  "Au moins un processus en exécution empêche le lancement de l'installation. %s");
VW_RESOURCESTRING(SSvcMajErreurSignature,
                  "Le service de mise à jour ne peut pas vérifier les signatures numériques des exécutables qu'il "
                  "télécharge sur ce poste. Veuillez effectuer les mises à jour Windows.");

QString TSvcMajErreurVersionInexistante::GetMessage() { return Format(LoadResString(SSvcMajVersionInexistante), {FVersion}); }
void TSvcMajErreurVersionInexistante::Serialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat)
{
    inherited::Serialiser(AFormateur, AFormat);
    // The version travels as text, after the inherited part. A field added here has to be read at
    // the same place in Deserialiser, or every later read is shifted.
    AFormateur->EcrireString(FVersion);
}
void TSvcMajErreurVersionInexistante::Deserialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat)
{
    inherited::Deserialiser(AFormateur, AFormat);
    FVersion = AFormateur->LireString();
}

// Shows the type alone; the content of the answer stays out of the message and is reached through
// GetContenuReponse.
QString TSvcMajErreurTypeMimeNonValide::GetMessage() { return Format(LoadResString(SSvcMajTypeMimeNonValide), {FTypeMime}); }
void TSvcMajErreurTypeMimeNonValide::Serialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat)
{
    inherited::Serialiser(AFormateur, AFormat);
    AFormateur->EcrireString(FTypeMime);
    AFormateur->EcrireString(FContenuReponse);
}
void TSvcMajErreurTypeMimeNonValide::Deserialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat)
{
    inherited::Deserialiser(AFormateur, AFormat);
    // Type first, content second, as written. Both are strings, so swapping the two reads would
    // raise no type mismatch and would simply exchange the values.
    FTypeMime = AFormateur->LireString();
    FContenuReponse = AFormateur->LireString();
}

QString TSvcMajErreurVersionEnCours::GetMessage() { return Format(LoadResString(SSvcMajVersionEnCours), {FVersion}); }
void TSvcMajErreurVersionEnCours::Serialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat)
{
    inherited::Serialiser(AFormateur, AFormat);
    AFormateur->EcrireString(FVersion);
}
void TSvcMajErreurVersionEnCours::Deserialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat)
{
    inherited::Deserialiser(AFormateur, AFormat);
    FVersion = AFormateur->LireString();
}

// the journal's text of the same event, so that both follow one translation
QString TSvcMajErreurConnecWinHttp::GetMessage()
{
    // The event is built just for its text and released with the RefPtr on return. Only the code
    // has to be carried by the error, since the text is derived from it.
    const RefPtr<TEvenementErrConnecWinHttp> evenement(NewObject<TEvenementErrConnecWinHttp>(FCodeErreur));
    return evenement->GetTexte();
}
void TSvcMajErreurConnecWinHttp::Serialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat)
{
    inherited::Serialiser(AFormateur, AFormat);
    AFormateur->EcrireInteger(FCodeErreur);
}
void TSvcMajErreurConnecWinHttp::Deserialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat)
{
    inherited::Deserialiser(AFormateur, AFormat);
    FCodeErreur = AFormateur->LireInteger();
}

QString TSvcMajErreurPlaceDisqueInsuffisante::GetMessage()
{
    return Format(LoadResString(SSvcMajPlaceDisqueInsuffisante), {FLecteur, FMoRestants});
}
void TSvcMajErreurPlaceDisqueInsuffisante::Serialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat)
{
    inherited::Serialiser(AFormateur, AFormat);
    // The number goes before the drive, the reverse of the message's order. Changing this side
    // alone would make the reader take a string for an integer.
    AFormateur->EcrireInteger(FMoRestants);
    AFormateur->EcrireString(FLecteur);
}
void TSvcMajErreurPlaceDisqueInsuffisante::Deserialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat)
{
    inherited::Deserialiser(AFormateur, AFormat);
    FMoRestants = AFormateur->LireInteger();
    FLecteur = AFormateur->LireString();
}

QString TSvcMajErreurFichierNonSigne::GetMessage() { return Format(LoadResString(SSvcMajFichierNonSigne), {FCodeErreur}); }
void TSvcMajErreurFichierNonSigne::Serialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat)
{
    inherited::Serialiser(AFormateur, AFormat);
    // This error code is a string, unlike the integer of TSvcMajErreurConnecWinHttp, so the two
    // streams are not interchangeable.
    AFormateur->EcrireString(FCodeErreur);
}
void TSvcMajErreurFichierNonSigne::Deserialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat)
{
    inherited::Deserialiser(AFormateur, AFormat);
    FCodeErreur = AFormateur->LireString();
}

QString TSvcMajErreurInstallation::GetMessage() { return Format(LoadResString(SSvcMajErreurInstallation), {FDetails}); }
void TSvcMajErreurInstallation::Serialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat)
{
    inherited::Serialiser(AFormateur, AFormat);
    // The details are appended as they stand to the end of the fixed sentence; when empty, the
    // sentence stands alone.
    AFormateur->EcrireString(FDetails);
}
void TSvcMajErreurInstallation::Deserialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat)
{
    inherited::Deserialiser(AFormateur, AFormat);
    FDetails = AFormateur->LireString();
}

// The text has no placeholder, so it needs no Format call, and the class needs no serialisation of
// its own.
QString TSvcMajErreurSignature::GetMessage() { return LoadResString(SSvcMajErreurSignature); }

void DeclarerClassesErreursSvcMaj()
{
    TSvcMajErreurVersionInexistante::DeclarerMetaInfoClasse();
    TSvcMajErreurConnecWinHttp::DeclarerMetaInfoClasse();
    TSvcMajErreurInstallation::DeclarerMetaInfoClasse();
    TSvcMajErreurVersionEnCours::DeclarerMetaInfoClasse();
    TSvcMajErreurTypeMimeNonValide::DeclarerMetaInfoClasse();
    TSvcMajErreurFichierNonSigne::DeclarerMetaInfoClasse();
    TSvcMajErreurPlaceDisqueInsuffisante::DeclarerMetaInfoClasse();
    TSvcMajErreurSignature::DeclarerMetaInfoClasse();
}

namespace {
// the journal's events right after the errors
void DeclarerClassesSvcMaj()
{
    DeclarerClassesErreursSvcMaj();
    DeclarerClassesEvenementsSvcMaj();
}
// Nothing refers to this object by name: its construction is what registers the function. It has
// internal linkage, so the declarations depend on this source file being linked into the program.
const TDeclarationsDemarrage GDeclarationsErreursSvcMaj(&DeclarerClassesSvcMaj);
} // namespace
