#pragma once
// Mails as the e-mail layer and the SMTP client exchange them: names and addresses, one mail in
// SMTP form, the result of sending HTML mails, the check of addresses, the interfaces the e-mail
// layer implements, and the franking of postal letters.
#include "core/EnumSet.h"
#include "core/Interface.h"
#include "core/containers/TypeEnsemble.h"
#include "serialisation/Resultat.h"
#include "serialisation/invocation/ProxyServiceInvocable.h"
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

VW_ENUM(TypeGenreDestinataireEMail, uint8_t, gdeDirect, gdeEnCopie, gdeEnCopieCachee);

struct TypeNomEtAdresseEMail
{
    QString Nom;
    QString Adresse;

    // The name with its double quotes, angle brackets and control characters made "_".
    static TypeNomEtAdresseEMail Create(const QString& ANom, const QString& AAdresse);
    static QString RemplacerCaracteresIndesirables(const QString& ANom);
    // "\"Nom\" <Adresse>", or the address alone without a name.
    QString ToString() const;
    TypeNomEtAdresseEMail Dupliquer() const { return *this; }
    bool operator==(const TypeNomEtAdresseEMail&) const = default;
};
using TypeNomsEtAdressesEMail = std::vector<TypeNomEtAdresseEMail>;
using TypeDestinatairesEMail = std::array<TypeNomsEtAdressesEMail, 3>;   // by TypeGenreDestinataireEMail

QStringList NomsEtAdressesEnTextes(const TypeNomsEtAdressesEMail& ANoms);
// Direct, then copy, then blind-copy recipients.
QStringList DestinatairesEnTextes(const TypeDestinatairesEMail& ADestinataires);

class TOutilsAdresseMail
{
public:
    // One "@", no blank, non-empty dot-separated labels, at least two after the "@".
    static bool EstCorrectementFormee(const QString& AAdresseMail);
    // Every ";"-separated element, trimmed, well formed; an empty element is not.
    static bool SontCorrectementFormees(const QString& AAdresseMail);
    static bool EstUtilisable(const QString& AAdresseMail);
};

struct TypeCourrierSmtp
{
    QString Identifiant;
    TypeNomEtAdresseEMail Expediteur;
    TypeDestinatairesEMail Destinataires;
    QString Objet;
    bool AvecAttachement = false;
    QString Donnees;       // the whole mail text, headers included
    QString ComplErreur;

    static TypeCourrierSmtp Create(const QString& AIdentifiant, const TypeNomEtAdresseEMail& AExpediteur,
                                   const TypeDestinatairesEMail& ADestinataires, const QString& AObjet,
                                   bool AAvecAttachement, const QString& ADonnees, const QString& AComplErreur);
    TypeCourrierSmtp Dupliquer() const { return *this; }
    // Every recipient's address, sorted in ordinal order, once, without empty ones; raises
    // without any.
    QStringList AdressesDestinataires() const;
};
using TypeCourriersSmtp = std::vector<TypeCourrierSmtp>;

struct IResultatEnvoiCourriersHtml : virtual IInterface
{
    VW_INTERFACE(IResultatEnvoiCourriersHtml, "{E70DECF3-9552-4D84-996C-45F0BE445CBE}")
    virtual int32_t GetNbEnvoyes() = 0;
    virtual int32_t GetNbEchecs() = 0;
    virtual QStringList GetDestinatairesEnEchec() = 0;
};

class TResultatEnvoiCourriersHtml : public TAvecInterfaces<TResultat, IResultatEnvoiCourriersHtml>
{
    VW_OBJET_SERIALISABLE(TResultatEnvoiCourriersHtml, TResultat)
public:
    void AjouterSucces() { ++FNbEnvoyes; }
    // A non-empty text becomes a child error; the addresses join the failed set.
    void AjouterEchec(const QString& AErreur, const QStringList& AAdresses);
    void SetCopiesPourConservation(bool AValeur) { FCopiesPourConservation = AValeur; }

    QString GetMessage() override;
    bool EstErreur() override { return FNbEchecs != 0; }
    int32_t GetNbEnvoyes() override { return FNbEnvoyes; }
    int32_t GetNbEchecs() override { return FNbEchecs; }
    QStringList GetDestinatairesEnEchec() override;

private:
    int32_t FNbEnvoyes = 0;
    int32_t FNbEchecs = 0;
    TypeEnsemble<QString> FDestinatairesEnEchec;
    bool FCopiesPourConservation = false;
};

// A server reports the end of a test sending.
#define VW_SERVICE_ICallbackEMail(METHODE) \
    METHODE(void, SurFinEnvoi, (RefPtr<IResultat>, AResultat), (const QString&, ATrace))
VW_SERVICE_INVOCABLE(ICallbackEMail, "{149053CA-C0B6-4DBD-970D-5B08CA2F3704}", VW_SERVICE_ICallbackEMail)

// Implemented by the e-mail layer (mail/), which also defines the queue of HTML mails.
class TListeCourriersHtml;
struct IProgression;
class TCustomTraceur;

// Delivers SMTP records.
struct IMethodeEnvoiEMail : virtual IInterface
{
    VW_INTERFACE(IMethodeEnvoiEMail, "{FFE91A49-CAE6-40B0-9B7D-AE6BBDB2EC1A}")
    // Returns when the sending has ended; ACallback (may be nil) has then had the same result.
    virtual RefPtr<IResultat> Envoyer(const TypeCourriersSmtp& ACourriers, ICallbackEMail* ACallback, bool APrioritaire) = 0;
    // The sender the method imposes; empty for SMTP.
    virtual TypeNomEtAdresseEMail GetExpediteur() = 0;
    virtual bool ParametresComplets() = 0;
    virtual void DemanderInterruption(const QString& ARaison) = 0;
    virtual void SetProgression(IProgression* AProgression) = 0;
    // Not owned.
    virtual void SetTraceur(TCustomTraceur* ATraceur) = 0;
};
// Turns queued HTML mails into SMTP records.
struct IConvertisseurEMail : virtual IInterface
{
    VW_INTERFACE(IConvertisseurEMail, "{66B23102-31BF-47B3-9B2F-9743944DCC2B}")
    virtual void Convertir(TypeCourriersSmtp& ACourriers, TListeCourriersHtml& ACourriersHtml,
                           const TypeNomEtAdresseEMail& AExpediteur, bool AInhiberCopieCourrier) = 0;
};
// Holds back mail to addresses outside the organisation.
struct IProtectionEnvoi : virtual IInterface
{
    VW_INTERFACE(IProtectionEnvoi, "{4135A525-A2B4-4F97-949E-576D42896ECA}")
    virtual bool Verifier() = 0;
    // The queue to check (not owned), or nil to release it.
    virtual void SetCourriers(const TListeCourriersHtml* ACourriers) = 0;
};
struct IResultatEnvoiCourrierServeur : virtual IResultat
{
    VW_INTERFACE(IResultatEnvoiCourrierServeur, "{3350F02C-A0B7-4F00-A5A3-D2530F3BAC83}")
};
struct IInfoCreationComptePartage : virtual IInterface
{
    VW_INTERFACE(IInfoCreationComptePartage, "{C408F66C-B4B8-4BF3-AB24-343B58CEE289}")
};

// Franking of letters sent through the postal-mail service.
VW_ENUM(TypeAffranchissementMailevaVelloriaWorks, uint8_t, AMVW_LETTRE_GRAND_COMPTE, AMVW_ECOPLI_GRAND_COMPTE,
        AMVW_LETTRE_VERTE, AMVW_ECOPLI_ECONOMIQUE, AMVW_STD_LETTRE_PRIORITAIRE);
int32_t ValeurAffranchissement(TypeAffranchissementMailevaVelloriaWorks AValeur);
QString TexteAffranchissement(TypeAffranchissementMailevaVelloriaWorks AValeur);
