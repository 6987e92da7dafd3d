#pragma once
// The errors a server sends back when an administration call fails: remote file management,
// a base that must be loaded, a refused login, insufficient rights and a client's
// disconnection. Each is re-created by class name on reception and raised again.
#include "serialisation/ExceptionSerialisable.h"
#include "serialisation/Resultat.h"
#include "sessions/types/TypesLogin.h"

class EExceptionGestionFichierADistance : public EExceptionSerialisable
{
    VW_EXCEPTION_SERIALISABLE(EExceptionGestionFichierADistance, EExceptionSerialisable)
public:
    explicit EExceptionGestionFichierADistance(const QString& AMessage = QString(), const QString& ATitre = QString())
        : EExceptionSerialisable(AMessage), FTitre(ATitre) {}

    const QString& Titre() const { return FTitre; }
    void Serialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) override;
    void Deserialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) override;

private:
    QString FTitre;   // title of the dialog that shows the error
};

// The server asks for another file name before it opens or saves.
class EExceptionGFADDemandeEnregistrerSous : public EExceptionGestionFichierADistance
{
    VW_EXCEPTION_SERIALISABLE(EExceptionGFADDemandeEnregistrerSous, EExceptionGestionFichierADistance)
public:
    using EExceptionGestionFichierADistance::EExceptionGestionFichierADistance;
};

// The operation needs the server's base to be loaded. A message given at creation is ignored;
// one read from a stream replaces the fixed text.
class ExceptionNecessiteBaseChargee : public EExceptionSerialisable
{
    VW_EXCEPTION_SERIALISABLE(ExceptionNecessiteBaseChargee, EExceptionSerialisable)
public:
    explicit ExceptionNecessiteBaseChargee(const QString& AMessage = QString());
};

// A refused login: the server's text, or the default one when it gave none.
class ESAEchecAuthentification : public EExceptionSerialisable
{
    VW_EXCEPTION_SERIALISABLE(ESAEchecAuthentification, EExceptionSerialisable)
public:
    explicit ESAEchecAuthentification(const QString& AMessage = QString());
};

class ESANonAutorise : public EExceptionSerialisable
{
    VW_EXCEPTION_SERIALISABLE(ESANonAutorise, EExceptionSerialisable)
public:
    explicit ESANonAutorise(const QString& AMessage = QString());
};

class EExceptionDeconnexionClient : public EExceptionSerialisable
{
    VW_EXCEPTION_SERIALISABLE(EExceptionDeconnexionClient, EExceptionSerialisable)
public:
    explicit EExceptionDeconnexionClient(
        const QString& AMessage = QString(),
        TypeModeDeconnexionApplicatif AMode = TypeModeDeconnexionApplicatif::MDA_Aucun)
        : EExceptionSerialisable(AMessage), FModeDeconnexion(AMode) {}

    TypeModeDeconnexionApplicatif ModeDeconnexion() const { return FModeDeconnexion; }
    // The mode travels as one signed byte after the message; a byte that is no mode is a read
    // error, never an out-of-range value.
    void Serialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) override;
    void Deserialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) override;

private:
    TypeModeDeconnexionApplicatif FModeDeconnexion;
};

// An error result (not an exception) of a server that cannot extract an archive.
class TErreurExtracteurArchiveInconnu : public TErreur
{
    VW_OBJET_SERIALISABLE(TErreurExtracteurArchiveInconnu, TErreur)
public:
    TErreurExtracteurArchiveInconnu();
    QString GetMessage() override;
};

// Declares the classes above for re-creation by name; runs at start-up, and again harmlessly.
void DeclarerExceptionsAdministration();
