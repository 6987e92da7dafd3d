/*
 * Builds the messages of the refused archive extractions, and carries the one refusal that has
 * data of its own, two versions, through the stream. The classes are registered at start-up so
 * that a receiver can create them again by name. Texts are looked up when a message is asked for,
 * so a received result is worded from the receiver's own resources.
 */
#include "sessions/types/ErreursExtracteurArchive.h"
#include "core/Format.h"
#include "core/ResourceString.h"
#include "serialisation/Serialisation.h"

VW_RESOURCESTRING(SContenuArchiveNonCorrespondant, "Le contenu de l'archive ne correspond pas à la base courante");
VW_RESOURCESTRING(SNumeroHebergementIncompatible,
                  "Le numéro saisi lors de la génération des fichiers  n'est pas compatible avec votre n° "
                  "d'hébergement.");
VW_RESOURCESTRING(SVersionArchiveNonSupportee,
                  "Le fichier a été généré avec une version supérieure (%s) à celle qui est hébergée (%s).\r\n"
                  "Demandez à ce que l'on vous installe la dernière version dans « Mon compte > Changement de "
                  "version »");

namespace {
// Built during static initialisation, it hands over the registration function without any explicit
// call.
const TDeclarationsDemarrage GDeclarationsExtracteur(&DeclarerErreursExtracteurArchive);
} // namespace

TErreurExtracteurArchiveIdent::TErreurExtracteurArchiveIdent() : TErreur(LoadResString(SContenuArchiveNonCorrespondant)) {}

QString TErreurExtracteurArchiveIdent::GetMessage()
{
    return LoadResString(SContenuArchiveNonCorrespondant);
}

TErreurExtracteurArchiveNumeroHebergement::TErreurExtracteurArchiveNumeroHebergement()
    : TErreur(LoadResString(SNumeroHebergementIncompatible))
{
}

QString TErreurExtracteurArchiveNumeroHebergement::GetMessage()
{
    return LoadResString(SNumeroHebergementIncompatible);
}

// The file's version fills the first placeholder and the hosted one the second, as the sentence
// requires.
QString TErreurExtracteurVersionNonSupportee::GetMessage()
{
    return Format(LoadResString(SVersionArchiveNonSupportee), FVersionFichier.EnChaine(), FVersionHebergee.EnChaine());
}

// Both versions have the same type, so a different order in Deserialiser would raise no error and
// would simply swap them in the message.
void TErreurExtracteurVersionNonSupportee::Serialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat)
{
    inherited::Serialiser(AFormateur, AFormat);
    FVersionFichier.Serialiser(AFormateur);
    FVersionHebergee.Serialiser(AFormateur);
}

void TErreurExtracteurVersionNonSupportee::Deserialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat)
{
    inherited::Deserialiser(AFormateur, AFormat);
    FVersionFichier.Deserialiser(AFormateur);
    FVersionHebergee.Deserialiser(AFormateur);
}

void DeclarerErreursExtracteurArchive()
{
    TErreurExtracteurArchiveIdent::DeclarerMetaInfoClasse();
    TErreurExtracteurArchiveNumeroHebergement::DeclarerMetaInfoClasse();
    TErreurExtracteurVersionNonSupportee::DeclarerMetaInfoClasse();
}
