#pragma once
// Sender accounts, SMTP and OAuth 2 settings, the server-side sending settings and the sending
// set-up of the application: what each needs to be complete, deep copies and comparisons.
// Logins, passwords, secrets and tokens stay scrambled in memory.
#include "core/TypeInfo.h"
#include "network/CourrierElectronique.h"
#include "security/TypeLoginChiffre.h"
#include <QString>
#include <cstdint>
#include <vector>

struct TypeInfoExpediteurSmtp
{
    TypeNomEtAdresseEMail NomEtAdresse;
    QString AdresseReponse;
    bool ConserverUneCopie = false;
    QString AdresseDesCopies;
    bool TousEnCopieCachee = false;
    bool EnvoyerSurLeServeur = false;
    bool UtiliserIdentiteConnecte = false;
    bool EstPartage = false;
    TypeMotDePasseChiffre CleRecuperation;
    bool Confirmes = false;

    bool ParametresIncomplets() const;
    TypeInfoExpediteurSmtp Dupliquer() const;
};

struct TypeComptesExpediteur
{
    std::vector<TypeInfoExpediteurSmtp> InfoExpediteurs;
    QString CompteUtilise;
    bool EnvoyerSurLeServeur = false;

    // The account in use (address compared with case), else the defaults with that address.
    bool ParametresIncomplets() const;
    TypeInfoExpediteurSmtp GetInfoExpediteur() const;
    // Replaces the account of the same address or appends it; it becomes the one in use.
    void AjouterInfoExpediteur(const TypeInfoExpediteurSmtp& AInfoExpediteur);
    TypeComptesExpediteur Dupliquer() const;
};

VW_ENUM(TypeScenarioOAuth, uint8_t, soaCodeGrant, soaDeviceGrant);
VW_ENUM(TypeGenreAuthentificationSmtp, uint8_t, gasIdentifiantMotDePasse, gasOAuth);

struct TypeConfigOAuthSmtp
{
    TypeScenarioOAuth Scenario = TypeScenarioOAuth::soaCodeGrant;
    TypeLoginChiffre IdClient;
    TypeMotDePasseChiffre SecretClient;
    QString PointTermAutorisation;
    QString PointTermJeton;
    QString PointTermPeripherique;
    QString Etendue;
    bool Pkce = false;
    bool AvecJetons = false;
    TypeMotDePasseChiffre JetonAcces;
    TypeMotDePasseChiffre JetonActualisation;
    // When the access token expires, in ms since 1601-01-01 UTC: it is saved with the settings,
    // so it must mean the same after a restart.
    int64_t ExpirationJetonAcces = 0;

    bool ParametresIncomplets(bool AJetonsRequis) const;
    bool JetonsOAuthAMettreAJour() const;
    bool JetonsOAuthAMettreAJour(int64_t AMaintenantMs1601) const;
    bool EstVide() const;
    bool MemeValeurQue(const TypeConfigOAuthSmtp& AAutre) const;
    void InitialiserValeursChiffrees();
    TypeConfigOAuthSmtp Dupliquer() const;
};

struct TypeConfigSmtp
{
    QString NomServeur;
    uint16_t PortTcpServeur = 0;
    bool AvecAuthentification = false;
    TypeLoginChiffre Identifiant;
    TypeGenreAuthentificationSmtp GenreAuthentification = TypeGenreAuthentificationSmtp::gasIdentifiantMotDePasse;
    TypeMotDePasseChiffre MotDePasse;
    TypeConfigOAuthSmtp ConfigOAuth;
    bool TLSImplicite = false;
    bool SansChiffrement = false;
    bool AccepterAnciennesVersionsTLS = false;
    int64_t TimeOut = 0;   // ms
    bool Confirmes = false;

    bool ParametresIncomplets() const;
    bool JetonsOAuthAMettreAJour() const;
    // Raises "Les paramètres d'envoi des e-mails sont incomplets." when incomplete.
    void Verifier() const;
    // Every field but Confirmes.
    bool Equals(const TypeConfigSmtp& AAutre) const;
    // "serveur:port".
    QString Adresse() const;
    void InitialiserValeursChiffrees();
    TypeConfigSmtp Dupliquer() const;
};

struct TypeParametresSmtp
{
    TypeComptesExpediteur ComptesExpediteur;
    TypeConfigSmtp ConfigSmtp;

    bool ParametresIncomplets() const;
    bool JetonsOAuthAMettreAJour() const;
    void Verifier() const;
    TypeInfoExpediteurSmtp GetInfoExpediteur() const { return ComptesExpediteur.GetInfoExpediteur(); }
    void InitialiserValeursChiffrees();
    TypeParametresSmtp Dupliquer() const;
};

struct TypeProfilMessagerie
{
    QString Identifiant;
    QString Nom;
    TypeConfigSmtp ConfigSmtp;

    TypeProfilMessagerie Dupliquer() const { return {Identifiant, Nom, ConfigSmtp.Dupliquer()}; }
};
using TArrayProfilMessagerie = std::vector<TypeProfilMessagerie>;

struct TypeInfosEnvoiMailServeur
{
    bool EnvoiMailParApiPossible = false;
    bool EnvoiMailParApi = false;
    QString NomExpediteurServeur;
    QString AdresseExpediteurServeurApi;
    QString AdresseExpediteurServeurSmtp;
    QString DomaineServeurSmtp;
    QString ListeDomainesAutorises;   // separated by ";"
    bool DesactivationProtectionDomaineNonAutorise = false;

    bool Equals(const TypeInfosEnvoiMailServeur& AAutre) const;
};

struct TypeParametresEmail
{
    RefPtr<IMethodeEnvoiEMail> MethodeEnvoiEMail;
    RefPtr<IConvertisseurEMail> ConvertisseurEMail;
    RefPtr<IProtectionEnvoi> ProtectionEnvoi;

    bool ParametresIncomplets() const;
    void Verifier() const;
};

TypeComptesExpediteur ComptesExpediteurParDefaut();
TypeInfoExpediteurSmtp InfoExpediteurParDefaut();
TypeParametresSmtp ParametresSmtpParDefaut();

// Whether the sender's domain may be used: the SMTP host ends with "." and the domain, or the
// domain is one of the allowed list's (";"-separated). Host names compare without case.
bool DomaineExpediteurAutorise(const QString& AAdresseExpediteur, const QString& ANomHoteSmtp,
                               const QString& AListeDomainesAutorises);
