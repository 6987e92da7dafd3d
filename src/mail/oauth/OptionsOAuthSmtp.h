#pragma once
// The OAuth 2 values of the SMTP accounts that the product does not build in: the provider whose
// predefined applications are offered, the identifiers of those applications, the ministry's
// domains, and the secrets (the ministry application's client secret, the gateway's control key),
// which are read from the user's settings only. Everything is empty until configured: then no
// predefined application is offered.
#include "serialisation/options/DeclarationOptions.h"
#include <QString>

struct TypeOptionsOAuthSmtp
{
    QString NomServeurSmtpFournisseur;
    QString UrlPlateformeIdentite;
    QString RessourceEnvoiSmtp;
    QString IdClientVelloria;
    QString IdClientMinistere;
    QString SecretClientMinistere;
    QString DomainesMinistere;
    QString CleControlePasserelle;
    bool OuvrirConfigurationAuDemarrage{};
};
VW_RECORD_OPTIONS_NOMMEES(
    TypeOptionsOAuthSmtp, "Options OAuth SMTP",
    (NomServeurSmtpFournisseur, DeclOption("Nom du serveur SMTP du fournisseur des applications prédéfinies")),
    (UrlPlateformeIdentite, DeclOption("Adresse de la plateforme d'identité du fournisseur")),
    (RessourceEnvoiSmtp, DeclOption("Adresse de la ressource d'envoi SMTP du fournisseur")),
    (IdClientVelloria, DeclOption("Identifiant client de l'application prédéfinie du produit")),
    (IdClientMinistere, DeclOption("Identifiant client de l'application prédéfinie du ministère")),
    (SecretClientMinistere, DeclOption("Secret client de l'application prédéfinie du ministère"), DeclOptionSecrete()),
    (DomainesMinistere, DeclOption("Domaines e-mail du ministère (séparés par des points-virgules)")),
    (CleControlePasserelle, DeclOption("Clé de contrôle de la passerelle navigateur"), DeclOptionSecrete()),
    (OuvrirConfigurationAuDemarrage, DeclOption("Ouvrir la configuration OAuth SMTP au démarrage"), DeclOptionDeTest()))

extern const TypeOptionsOAuthSmtp OptionsOAuthSmtpParDefaut;
extern TypeOptionsOAuthSmtp GOptionsOAuthSmtp;

// The option set, loaded from its file with the others at start-up.
void DeclarerOptionsOAuthSmtp();
