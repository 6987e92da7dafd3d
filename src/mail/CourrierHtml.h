#pragma once
// One e-mail with an HTML body, as a tree of MIME parts: recipients by kind, subject, the body
// in 7-bit ASCII with entities, extra header lines and attachments; and the queue's list of them.
#include "network/CourrierElectronique.h"
#include "network/ObjetMime.h"
#include "network/ParametresInternet.h"
#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class TCourrierHtml : public TObjetMime
{
public:
    // The tree: "multipart/mixed" (boundary ASeparateur), its "multipart/related" body
    // (ASeparateur + "_Corps") and the "text/html" part; both envelopes vanish when they hold
    // one part only.
    explicit TCourrierHtml(const QString& ASeparateur);
    ~TCourrierHtml() override;

    const TypeDestinatairesEMail& Destinataires() const { return FDestinataires; }
    const QString& Objet() const { return FObjet; }
    void SetObjet(const QString& AValeur) { FObjet = AValeur; }
    const QString& NomMailer() const { return FNomMailer; }
    void SetNomMailer(const QString& AValeur) { FNomMailer = AValeur; }
    const QString& Identifiant() const { return FIdentifiant; }
    void SetIdentifiant(const QString& AValeur) { FIdentifiant = AValeur; }
    const QString& DateRfc822() const { return FDateRfc822; }
    const QString& DeLaPartDe() const { return FDeLaPartDe; }
    void SetDeLaPartDe(const QString& AValeur) { FDeLaPartDe = AValeur; }
    const QStringList& EntetesSup() const { return FEntetesSup; }
    bool AvecAttachement() const { return FAvecAttachement; }

    // The "multipart/related" part and its "text/html" part.
    TObjetMime* Corps() const;
    TObjetMime* SectionHtml() const;

    void AjouterDestinataireDeGenre(const TypeNomEtAdresseEMail& ANomEtAdresse, TypeGenreDestinataireEMail AGenre);
    void AjouterDestinatairesDeGenre(const TypeNomsEtAdressesEMail& ANomsEtAdresses, TypeGenreDestinataireEMail AGenre);
    // One complete line: field name, colon, value.
    void AjouterEntetePersonnalise(const QString& AEntete);

    // Written in ASCII, characters above 127 as entities; a body with a line over 998
    // characters goes as quoted-printable, which servers do not cut. Read back with the
    // entities of characters above 127 decoded.
    QString ContenuHtml() const;
    void SetContenuHtml(const QString& AValeur);

    // A new part after the body, its content the bytes in Base64.
    TObjetMime* AjouterPieceJointe(const QByteArray& APieceJointe, const QString& ANomPieceJointe);

    virtual void Finaliser(const QString& ADateRfc822);
    // Headers, blank line, body.
    QString EntetesEtContenu(const TypeInfoExpediteurSmtp& AInfoExpediteur) const;

    // The field a subject, a sender or an extra line would break with a control character (it
    // would add headers or body text), as the French name of the field; empty when none.
    QString ChampAvecCaractereDeControle() const;

    static bool TryConstruireNomsEtAdressesEMail(const QString& APrenom, const QString& ANom, const QString& AEmail,
                                                 TypeNomsEtAdressesEMail& ANomsEtAdresses);
    // Raises "L'adresse e-mail "%s" est mal formée." with the whole text.
    static TypeNomsEtAdressesEMail ConstruireNomsEtAdressesEMail(const QString& APrenom, const QString& ANom,
                                                                 const QString& AEmail);
    static QString GetDateRfc822();
    // The same for a given moment, written in its own offset from UTC.
    static QString GetDateRfc822De(const QDateTime& AMoment);
    static QString ExtraireExtension(const QString& ANomCompletFichier);
    static QString TypeMimeDeExtension(const QString& AExtension);
    static QString FinHTML();

    // One header line of recipients of a kind ("TO", "CC"): a line per recipient.
    static QStringList LignesDestinataires(const QString& AChamp, const TypeNomsEtAdressesEMail& ANoms);

private:
    TypeDestinatairesEMail FDestinataires;
    QString FObjet;
    QString FNomMailer;
    QString FIdentifiant;
    QString FDateRfc822;
    QString FDeLaPartDe;
    QStringList FEntetesSup;
    bool FAvecAttachement = false;
};

// The queue's mails, owned, in the order they were added.
class TListeCourriersHtml
{
public:
    int32_t Count() const { return int32_t(FCourriers.size()); }
    TCourrierHtml* operator[](int32_t AIndice) const { return FCourriers[size_t(AIndice)].get(); }
    TCourrierHtml* Ajouter(std::unique_ptr<TCourrierHtml> ACourrier);
    void Clear() { FCourriers.clear(); }

    auto begin() const { return FCourriers.begin(); }
    auto end() const { return FCourriers.end(); }

private:
    std::vector<std::unique_ptr<TCourrierHtml>> FCourriers;
};
