#pragma once
// What the settings store's tests share: a complete OAuth 2 configuration, the sender account
// that goes with it, and a strategy whose writes can be made to fail.
#include "mail/parametres/StockageParametresInternet.h"

inline TypeConfigSmtp ConfigOAuthEssai(const QString& APointTermJeton, int64_t AExpiration)
{
    TypeConfigSmtp c = ParametresSmtpParDefaut().ConfigSmtp;
    c.NomServeur = QStringLiteral("smtp.exemple.fr");
    c.AvecAuthentification = true;
    c.Identifiant = TypeLoginChiffre::Create(QStringLiteral("envoi@exemple.fr"));
    c.GenreAuthentification = TypeGenreAuthentificationSmtp::gasOAuth;
    c.MotDePasse = TypeMotDePasseChiffre::Create(QString());
    TypeConfigOAuthSmtp& o = c.ConfigOAuth;
    o.IdClient = TypeLoginChiffre::Create(QStringLiteral("client console"));
    o.SecretClient = TypeMotDePasseChiffre::Create(QStringLiteral("s3cr&t=é"));
    o.PointTermAutorisation = QStringLiteral("https://auth.exemple.fr/autoriser");
    o.PointTermJeton = APointTermJeton;
    o.Etendue = QStringLiteral("smtp");
    o.AvecJetons = true;
    o.JetonAcces = TypeMotDePasseChiffre::Create(QStringLiteral("acces-1"));
    o.JetonActualisation = TypeMotDePasseChiffre::Create(QStringLiteral("actualisation-1"));
    o.ExpirationJetonAcces = AExpiration;
    c.Confirmes = true;
    return c;
}

inline TypeComptesExpediteur ComptesEssai()
{
    TypeInfoExpediteurSmtp info = InfoExpediteurParDefaut();
    info.NomEtAdresse = TypeNomEtAdresseEMail::Create(QStringLiteral("Secrétariat"), QStringLiteral("envoi@exemple.fr"));
    info.Confirmes = true;
    TypeComptesExpediteur comptes = ComptesExpediteurParDefaut();
    comptes.AjouterInfoExpediteur(info);
    return comptes;
}

inline QString EnClairEssai(const TypeMotDePasseChiffre& AValeur)
{
    return AValeur.FValeurChiffree.isEmpty() ? QString() : AValeur.EnClair();
}

// Over another strategy; its writes fail while Echouer is set.
class TStrategieConfigDefaillante : public TAvecInterfaces<TObjetInterfacable, IStrategieConfigSmtp>
{
    VW_CLASS(TStrategieConfigDefaillante, TObjetInterfacable)
public:
    explicit TStrategieConfigDefaillante(IStrategieConfigSmtp* ASous) : inherited(true), Sous(ASous) {}
    TypeConfigSmtp Lire() override { return Sous->Lire(); }
    void Ecrire(const TypeConfigSmtp& AConfig) override
    {
        ++NbEcritures;
        if (Echouer) throw Exception(QStringLiteral("disque plein"));
        Sous->Ecrire(AConfig);
    }
    RefPtr<IStrategieConfigSmtp> Sous;
    bool Echouer = false;
    int NbEcritures = 0;
};
