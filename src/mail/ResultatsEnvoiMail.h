#pragma once
// The e-mail sendings that servers report: the result of mail a server sent at the console's
// request, and one event of a server's sending journal (binary form on the wire, XML in the
// journal). Both come from servers, so reading checks every count before it trusts it.
#include "core/containers/TypeEnsemble.h"
#include "serialisation/Resultat.h"
#include "serialisation/formateurs/JournalEvenements.h"
#include "serialisation/xml/DOM.h"
#include <QStringList>

// The counts and failed recipients both results share.
class TResultatEnvoiMailCompte : public TResultat
{
    VW_OBJET_SERIALISABLE(TResultatEnvoiMailCompte, TResultat)
public:
    bool EstErreur() override { return FNbEchecs != 0; }
    void Serialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) override;
    void Deserialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) override;

    int32_t NbSucces() const { return FNbSucces; }
    int32_t NbEchecs() const { return FNbEchecs; }
    QStringList Destinataires() const;
    void SetNbSucces(int32_t A) { FNbSucces = A; }
    void SetNbEchecs(int32_t A) { FNbEchecs = A; }
    void AjouterDestinataire(const QString& A) { FDestinataires.Add(A); }

protected:
    // The recipients' lines of a message, after its counting summary (nothing without failure).
    QString LignesDestinataires() const;

    int32_t FNbSucces = 0;
    int32_t FNbEchecs = 0;
    TypeEnsemble<QString> FDestinataires;
};

class TResultatEnvoiMailServeur : public TResultatEnvoiMailCompte
{
    VW_OBJET_SERIALISABLE(TResultatEnvoiMailServeur, TResultatEnvoiMailCompte)
public:
    QString GetMessage() override;
};

class TResultatEnvoiCourrier : public TAvecInterfaces<TResultatEnvoiMailCompte, IFSSerialisableXml, IEvenementJournal>
{
    VW_OBJET_SERIALISABLE(TResultatEnvoiCourrier, TResultatEnvoiMailCompte)
public:
    QString GetMessage() override;
    // The message and its details, as the journal viewer shows the event.
    QString GetTexte() override;
    void SerialiserContenuDansXml(TNoeudDOM AElement) override;
    // A count or attribute that is not a decimal number raises EConvertError.
    void DeserialiserContenuDepuisXml(const TNoeudDOM& AElement) override;

    uint8_t GenreUtilisateur() const { return FGenreUtilisateur; }
    uint32_t IdentUtilisateur() const { return FIdentUtilisateur; }
    void SetUtilisateur(uint8_t AGenre, uint32_t AIdent) { FGenreUtilisateur = AGenre, FIdentUtilisateur = AIdent; }

private:
    uint8_t FGenreUtilisateur = 0;
    uint32_t FIdentUtilisateur = 0;
};

// Before any server's stream is read: both classes are re-created by their names.
void DeclarerClassesResultatsEnvoiMail();
