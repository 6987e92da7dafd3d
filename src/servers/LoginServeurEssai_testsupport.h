#pragma once
// An administered server's side of the login, as the login tests need it: it computes what a
// real server computes (the same key texts, digests and layouts), keeps its users, and lets a
// test refuse, break or falsify each step. TServeurLoginEssai answers directly; the service
// publishes it on a server's interlocutor and enciphers the caller's channel as a server does.
#include "communication/IntermediaireServiceCommunication.h"
#include "serialisation/invocation/ProxyServiceInvocable.h"
#include "sessions/types/SecuriteMotDePasse.h"
#include "sessions/types/TypesLogin.h"
#include <QStringList>
#include <functional>

struct TUtilisateurEssai
{
    QString Login;
    QString MotDePasse;
    uint32_t Ident = 0;
};

// The bytes an administered server enciphers as its answer.
QByteArray OctetsReponseAuthentificationAS(uint32_t AIdent, uint8_t ACreation, const QByteArray& ASecret);

class TServeurLoginEssai
    : public TAvecInterfaces<TObjetInterfacable, IServiceASAuthentification, IServiceASGestionUtilisateurs>
{
    VW_CLASS(TServeurLoginEssai, TObjetInterfacable)
public:
    TServeurLoginEssai() : inherited(true) {}

    QByteArray AuthentificationNecessaire(bool ACasHeberge, TSortie<QByteArray> ADonneesOpaques) override;
    QByteArray InitialiserLogin() override;
    TypeReponseIdentificationUtilisateur IdentifierUtilisateur(QByteArray& ADonneesOpaquesLogin,
                                                               const QByteArray& AReponseDefiIdentification) override;
    QByteArray AuthentifierUtilisateur(QByteArray& ADonneesOpaquesLogin, const QByteArray& AReponseDefiAuthentification) override;
    bool SeLoguer(const QByteArray& ADonneesOpaquesLogin, TSortie<TypeJetonLogin> AJetonObtenu, TSortie<QString> AMessageRefus) override;
    TypeModeDeverrouillageSpecialHebergement GetModeDeverrouillageSpecialHebergement() override { return ModeHebergement; }
    TypeEtatBaseUtilisateurPrete BaseUtilisateursPrete() override { return TypeEtatBaseUtilisateurPrete::EBUP_Prete; }
    void RecupererOptionsGenerationMotDePasse(TSortie<int32_t> ATailleMin, TSortie<TypeOptionsGenerationMotDePasse> AOptions) override;
    void CreerPremierSuperAdministrateur(const QString& ANom, const QString& APrenom, const TypeLoginChiffre& ALogin,
                                         const TypeMotDePasseChiffre& AMotDePasse) override;

    QList<TUtilisateurEssai> Utilisateurs;
    QString Alea = QStringLiteral("5D2F8A41C3");
    TypeOptionsComparaison ModeLogin{TypeOptionComparaison::coIgnoreCase};
    TypeOptionsComparaison ModeMotDePasse;
    bool JetonValide = false;              // AuthentificationNecessaire answers a login by token
    uint32_t IdentJeton = 7;
    uint8_t OctetCreation = 0;             // the answers' flag byte (2: a layout no server sends)
    bool RefuserLogins = false;            // no challenge for now
    QString RefusSeLoguer;                 // SeLoguer refuses with it
    int32_t PanneAuDefi = 0;               // the n-th challenge breaks (a lost connection)
    // replaces an enciphered answer (random bytes, a wrong layout)
    std::function<QByteArray(const QByteArray&)> Falsifier;
    TypeModeDeverrouillageSpecialHebergement ModeHebergement = TypeModeDeverrouillageSpecialHebergement::MDSH_Aucun;
    QString ErreurCreation;                // the next creation fails with it
    int32_t TailleMinMotDePasse = 8;
    int32_t TailleSecret = 24;             // of the channel's secret in each accepted answer

    // What the server saw and gave.
    QList<bool> CasHeberges;
    int32_t Defis = 0;
    QByteArray DernierSecret;
    QList<TypeJetonLogin> Jetons;

private:
    QByteArray Repondre(const QByteArray& AChiffree);
    int32_t FUtilisateur = -1;   // of the current attempt
};

// Publishes TServeurLoginEssai on a server's interlocutor; a login's secret enciphers the
// server's end of the caller's channel.
class TServiceLoginServeurEssai
    : public TAvecInterfaces<TServiceInvocable, IServiceASAuthentification, IServiceASGestionUtilisateurs>
{
    VW_CLASS(TServiceLoginServeurEssai, TServiceInvocable)
public:
    TServiceLoginServeurEssai(IInterlocuteur* AInterlocuteur, TServeurLoginEssai* AServeur)
        : inherited(AInterlocuteur->GetListeProxies()), Serveur(AServeur), FInterlocuteur(AInterlocuteur) {}

    QByteArray AuthentificationNecessaire(bool ACasHeberge, TSortie<QByteArray> ADonneesOpaques) override;
    QByteArray InitialiserLogin() override { return Serveur->InitialiserLogin(); }
    TypeReponseIdentificationUtilisateur IdentifierUtilisateur(QByteArray& ADonneesOpaquesLogin,
                                                               const QByteArray& AReponseDefiIdentification) override
    {
        return Serveur->IdentifierUtilisateur(ADonneesOpaquesLogin, AReponseDefiIdentification);
    }
    QByteArray AuthentifierUtilisateur(QByteArray& ADonneesOpaquesLogin, const QByteArray& AReponseDefiAuthentification) override;
    bool SeLoguer(const QByteArray& ADonneesOpaquesLogin, TSortie<TypeJetonLogin> AJetonObtenu, TSortie<QString> AMessageRefus) override
    {
        return Serveur->SeLoguer(ADonneesOpaquesLogin, AJetonObtenu, AMessageRefus);
    }
    TypeModeDeverrouillageSpecialHebergement GetModeDeverrouillageSpecialHebergement() override
    {
        return Serveur->GetModeDeverrouillageSpecialHebergement();
    }
    TypeEtatBaseUtilisateurPrete BaseUtilisateursPrete() override { return Serveur->BaseUtilisateursPrete(); }
    void RecupererOptionsGenerationMotDePasse(TSortie<int32_t> ATailleMin, TSortie<TypeOptionsGenerationMotDePasse> AOptions) override
    {
        Serveur->RecupererOptionsGenerationMotDePasse(ATailleMin, AOptions);
    }
    void CreerPremierSuperAdministrateur(const QString& ANom, const QString& APrenom, const TypeLoginChiffre& ALogin,
                                         const TypeMotDePasseChiffre& AMotDePasse) override
    {
        Serveur->CreerPremierSuperAdministrateur(ANom, APrenom, ALogin, AMotDePasse);
    }

    RefPtr<TServeurLoginEssai> Serveur;

protected:
    void DeclarerProxies() override;

private:
    void ChiffrerCanalAppelant(const QByteArray& ASecret);
    IInterlocuteur* FInterlocuteur;   // publishes this service: outlives it
};
