/*
 * Declares one error class for each way an update can fail, all descending from TErreur so that
 * callers can ask any of them for its message. An instance is built either from the values of the
 * failure or with defaults that Deserialiser then replaces. The private fields are both the
 * message's arguments and the content of the stream, so a change to one of them touches the
 * constructor, GetMessage and both serialisation methods.
 */
#pragma once
// The error results the update service raises (inside its exceptions): re-created here by
// their class names to give their French messages.
#include "core/ObjetInterfacable.h"
#include "serialisation/Resultat.h"

// Lets a caller that holds only the error reach the answer's content without knowing the concrete
// class.
struct IErreurTypeMimeNonValide : virtual IInterface
{
    VW_INTERFACE(IErreurTypeMimeNonValide, "{78D86EC1-8609-4030-9B20-338C6A8262D1}")
    // The content of the answer that had the wrong type.
    virtual QString GetContenuReponse() = 0;
};

class TSvcMajErreurVersionInexistante : public TErreur
{
    VW_OBJET_SERIALISABLE(TSvcMajErreurVersionInexistante, TErreur)
public:
    // The default argument allows creation with no value, which reading needs: Deserialiser is
    // called on an object that already exists.
    explicit TSvcMajErreurVersionInexistante(const QString& AVersion = {}) : FVersion(AVersion) {}
    QString GetMessage() override;
    void Serialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) override;
    void Deserialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) override;

private:
    QString FVersion;
};

class TSvcMajErreurTypeMimeNonValide : public TAvecInterfaces<TErreur, IErreurTypeMimeNonValide>
{
    VW_OBJET_SERIALISABLE(TSvcMajErreurTypeMimeNonValide, TErreur)
public:
    TSvcMajErreurTypeMimeNonValide(const QString& ATypeMime = {}, const QString& AContenu = {})
        : FTypeMime(ATypeMime), FContenuReponse(AContenu) {}
    QString GetMessage() override;
    QString GetContenuReponse() override { return FContenuReponse; }
    void Serialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) override;
    void Deserialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) override;

private:
    QString FTypeMime;
    // Kept for diagnosis through the interface and carried in the stream, although the message
    // never shows it.
    QString FContenuReponse;
};

// Same field and stream layout as TSvcMajErreurVersionInexistante; the class itself is what tells
// a version being downloaded from one that is not available.
class TSvcMajErreurVersionEnCours : public TErreur
{
    VW_OBJET_SERIALISABLE(TSvcMajErreurVersionEnCours, TErreur)
public:
    explicit TSvcMajErreurVersionEnCours(const QString& AVersion = {}) : FVersion(AVersion) {}
    QString GetMessage() override;
    void Serialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) override;
    void Deserialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) override;

private:
    QString FVersion;
};

class TSvcMajErreurConnecWinHttp : public TErreur
{
    VW_OBJET_SERIALISABLE(TSvcMajErreurConnecWinHttp, TErreur)
public:
    explicit TSvcMajErreurConnecWinHttp(int32_t ACodeErreur = 0) : FCodeErreur(ACodeErreur) {}
    QString GetMessage() override;
    void Serialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) override;
    void Deserialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) override;

private:
    // The single value from which the message is derived, through the matching journal event.
    int32_t FCodeErreur;
};

class TSvcMajErreurPlaceDisqueInsuffisante : public TErreur
{
    VW_OBJET_SERIALISABLE(TSvcMajErreurPlaceDisqueInsuffisante, TErreur)
public:
    // Takes the space first and the drive second, as in the stream; the message names the drive
    // first.
    explicit TSvcMajErreurPlaceDisqueInsuffisante(int32_t AMoRestants = 0, const QString& ALecteur = {})
        : FMoRestants(AMoRestants), FLecteur(ALecteur) {}
    QString GetMessage() override;
    void Serialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) override;
    void Deserialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) override;

private:
    // Whole Mo, as the message displays it, not a count of bytes.
    int32_t FMoRestants;
    QString FLecteur;
};

class TSvcMajErreurFichierNonSigne : public TErreur
{
    VW_OBJET_SERIALISABLE(TSvcMajErreurFichierNonSigne, TErreur)
public:
    explicit TSvcMajErreurFichierNonSigne(const QString& ACodeErreur = {}) : FCodeErreur(ACodeErreur) {}
    QString GetMessage() override;
    void Serialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) override;
    void Deserialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) override;

private:
    // Text, inserted unchanged in the message; no numeric conversion takes place.
    QString FCodeErreur;
};

class TSvcMajErreurInstallation : public TErreur
{
    VW_OBJET_SERIALISABLE(TSvcMajErreurInstallation, TErreur)
public:
    explicit TSvcMajErreurInstallation(const QString& ADetails = {}) : FDetails(ADetails) {}
    QString GetMessage() override;
    void Serialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) override;
    void Deserialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) override;

private:
    // Free text that completes the message about the processes preventing the installation.
    QString FDetails;
};

// Carries nothing of its own: its stream is a TErreur's.
class TSvcMajErreurSignature : public TErreur
{
    VW_OBJET_SERIALISABLE(TSvcMajErreurSignature, TErreur)
public:
    // The same sentence for every instance, since there is no field to vary it.
    QString GetMessage() override;
};

// The eight classes, by name, in the service's order; a start-up declaration runs it.
void DeclarerClassesErreursSvcMaj();
