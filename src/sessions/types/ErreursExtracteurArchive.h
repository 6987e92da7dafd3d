#pragma once
// The results of a server that refuses to extract a hosted archive: a content that is not the
// current base's, a hosting number that does not match, a file written by a newer version.
// Re-created by class name on reception.
#include "application/identite/Version.h"
#include "serialisation/Resultat.h"

class TErreurExtracteurArchiveIdent : public TErreur
{
    VW_OBJET_SERIALISABLE(TErreurExtracteurArchiveIdent, TErreur)
public:
    TErreurExtracteurArchiveIdent();
    QString GetMessage() override;
};

class TErreurExtracteurArchiveNumeroHebergement : public TErreur
{
    VW_OBJET_SERIALISABLE(TErreurExtracteurArchiveNumeroHebergement, TErreur)
public:
    TErreurExtracteurArchiveNumeroHebergement();
    QString GetMessage() override;
};

// Counts as an error. Stream: the result's own data (its sub-results), then the file's version,
// then the hosted version, in both directions.
class TErreurExtracteurVersionNonSupportee : public TResultat
{
    VW_OBJET_SERIALISABLE(TErreurExtracteurVersionNonSupportee, TResultat)
public:
    TErreurExtracteurVersionNonSupportee() = default;
    TErreurExtracteurVersionNonSupportee(const TypeVersion& AVersionFichier, const TypeVersion& AVersionHebergee)
        : FVersionFichier(AVersionFichier), FVersionHebergee(AVersionHebergee) {}

    bool EstErreur() override { return true; }
    QString GetMessage() override;
    const TypeVersion& VersionFichier() const { return FVersionFichier; }
    const TypeVersion& VersionHebergee() const { return FVersionHebergee; }

    void Serialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) override;
    void Deserialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) override;

private:
    TypeVersion FVersionFichier;
    TypeVersion FVersionHebergee;
};

// Declares the classes above for re-creation by name; runs at start-up, and again harmlessly.
void DeclarerErreursExtracteurArchive();
