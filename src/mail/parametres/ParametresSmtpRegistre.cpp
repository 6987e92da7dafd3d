#include "mail/parametres/ParametresSmtpRegistre.h"
#include "core/Format.h"
#include "core/TempsUtc.h"
#include "core/system/Registre.h"
#include "mail/parametres/PersistanceXmlParametresSmtp.h"
#include "security/Brouilleur.h"
#include <QtEndian>

namespace {

constexpr uint32_t REG_SZ = WinErr::REG_SZ;
constexpr uint32_t REG_BINARY = 3;
constexpr uint32_t REG_DWORD = WinErr::REG_DWORD;

// The key could not be read as a whole: reading goes on with the next source.
struct ECleIllisible
{
};

const QString SCle = QString::fromLatin1(TStrategieComptesExpediteurRegistre::Cle);

class TLecteurCle
{
public:
    TLecteurCle() : FMagasin(MagasinRegistreUtilisateur()) {}
    bool Ouvrir() const { return FMagasin.OpenKey(SCle) == 0; }

    // False when missing; a value of another type makes the key unreadable.
    bool Valeur(const char* ANom, uint32_t AType, QByteArray& AOctets) const
    {
        uint32_t type = 0;
        const uint32_t e = FMagasin.QueryValue(SCle, QString::fromLatin1(ANom), type, AOctets);
        if (e == WinErr::ERROR_FILE_NOT_FOUND) return false;
        if (e != 0 || type != AType) throw ECleIllisible();
        return true;
    }
    bool Texte(const char* ANom, QString& ATexte) const
    {
        QByteArray o;
        if (!Valeur(ANom, REG_SZ, o)) return false;
        ATexte = TexteDeDonneesRegistre(o);
        return true;
    }
    QString TexteOuVide(const char* ANom) const
    {
        QString t;
        Texte(ANom, t);
        return t;
    }
    bool Entier(const char* ANom, uint32_t& AValeur) const
    {
        QByteArray o;
        if (!Valeur(ANom, REG_DWORD, o)) return false;
        if (o.size() != 4) throw ECleIllisible();
        AValeur = qFromLittleEndian<uint32_t>(o.constData());
        return true;
    }
    void Booleen(const char* ANom, bool& AValeur) const
    {
        uint32_t v = 0;
        if (Entier(ANom, v)) AValeur = v != 0;
    }
    uint32_t EntierRequis(const char* ANom) const
    {
        uint32_t v = 0;
        if (!Entier(ANom, v)) throw ECleIllisible();
        return v;
    }
    template <typename V>
    bool Chiffre(const char* ANom, V& AValeur) const
    {
        QByteArray o;
        if (!Valeur(ANom, REG_BINARY, o)) return false;
        AValeur = V();
        AValeur.FValeurChiffree = o;
        return true;
    }
    template <typename V>
    void ChiffreRequis(const char* ANom, V& AValeur) const
    {
        if (!Chiffre(ANom, AValeur)) throw ECleIllisible();
    }

private:
    KeyValueStore FMagasin;
};

class TEcrivainCle
{
public:
    TEcrivainCle() : FMagasin(MagasinRegistreUtilisateur())
    {
        // nothing may land outside the key: no key, no value
        Verifier(FMagasin.CreateKey(SCle), QString());
    }
    void Octets(const char* ANom, uint32_t AType, const QByteArray& AOctets)
    {
        Verifier(FMagasin.SetValue(SCle, QString::fromLatin1(ANom), AType, AOctets), QString::fromLatin1(ANom));
    }
    void Texte(const char* ANom, const QString& ATexte) { Octets(ANom, REG_SZ, DonneesDeTexteRegistre(ATexte)); }
    void Entier(const char* ANom, uint32_t AValeur)
    {
        QByteArray o(4, '\0');
        qToLittleEndian(AValeur, o.data());
        Octets(ANom, REG_DWORD, o);
    }
    void Booleen(const char* ANom, bool AValeur) { Entier(ANom, AValeur ? 1 : 0); }
    template <typename V>
    void Chiffre(const char* ANom, const V& AValeur)
    {
        Octets(ANom, REG_BINARY, AValeur.FValeurChiffree.isEmpty() ? V::Create(QString()).FValeurChiffree : AValeur.FValeurChiffree);
    }
    void Supprimer(const char* ANom)
    {
        const uint32_t e = FMagasin.DeleteValue(SCle, QString::fromLatin1(ANom));
        if (e != WinErr::ERROR_FILE_NOT_FOUND) Verifier(e, QString::fromLatin1(ANom));
    }

private:
    static void Verifier(uint32_t ACode, const QString& ANom)
    {
        if (ACode == 0) return;
        throw ERegistryException(Format(QStringLiteral("Impossible d'écrire la valeur « %s » de la clé « %s » du registre (%d)."),
                                        {ANom, SCle, int32_t(ACode)}));
    }
    KeyValueStore FMagasin;
};

void LireOAuth(const TLecteurCle& ACle, TypeConfigOAuthSmtp& AConfig)
{
    TexteVersScenarioOAuth(ACle.TexteOuVide("Scenario"), AConfig.Scenario);
    ACle.ChiffreRequis("IdClient", AConfig.IdClient);
    ACle.ChiffreRequis("SecretClient", AConfig.SecretClient);
    AConfig.PointTermAutorisation = ACle.TexteOuVide("PointTermAutorisation");
    AConfig.PointTermJeton = ACle.TexteOuVide("PointTermJeton");
    AConfig.PointTermPeripherique = ACle.TexteOuVide("PointTermPeripherique");
    AConfig.Etendue = ACle.TexteOuVide("Etendue");
    AConfig.Pkce = ACle.EntierRequis("Pkce") != 0;
    QString expiration;
    if (!ACle.Texte("ExpirationJetonAcces", expiration)) return;
    try {
        AConfig.ExpirationJetonAcces = Iso8601VersMs1601(expiration);
    } catch (const std::exception&) {
        throw ECleIllisible();
    }
    AConfig.AvecJetons = true;
    ACle.ChiffreRequis("JetonAcces", AConfig.JetonAcces);
    ACle.ChiffreRequis("JetonActualisation", AConfig.JetonActualisation);
}

// False when the key is missing or unreadable.
bool LireConfig(TypeConfigSmtp& AConfig)
{
    const TLecteurCle cle;
    try {
        if (!cle.Ouvrir()) return false;
        bool confirme = true;
        AConfig.NomServeur = cle.TexteOuVide("NomServeur");
        AConfig.PortTcpServeur = uint16_t(cle.EntierRequis("PortIpServeur"));
        AConfig.AvecAuthentification = cle.EntierRequis("AvecAuthentification") != 0;
        if (!cle.Chiffre("IdentifiantChiffre", AConfig.Identifiant)) {
            QString clair;
            if (cle.Texte("Identifiant", clair)) {
                AConfig.Identifiant = TypeLoginChiffre::Create(clair);
                AConfig.Identifiant.FModeComparaison = 0;
                confirme = false;
            }
        }
        QString genre;
        bool avecOAuth = false;
        if (cle.Texte("GenreAuthentification", genre)) {
            avecOAuth = TexteVersGenreAuthentificationSmtp(genre, AConfig.GenreAuthentification);
            if (!avecOAuth) confirme = false;
        }
        if (!cle.Chiffre("MotDePasseChiffre", AConfig.MotDePasse)) {
            QByteArray ancien;
            if (cle.Valeur("MotDePasseCrypte", REG_BINARY, ancien)) {
                AConfig.MotDePasse = TypeMotDePasseChiffre::Create(DechiffrerTamponEnChaine(ancien.constData(), int32_t(ancien.size())));
                confirme = false;
            }
        }
        if (avecOAuth) LireOAuth(cle, AConfig.ConfigOAuth);
        cle.Booleen("TLSImplicite", AConfig.TLSImplicite);
        cle.Booleen("IgnorerStartTls", AConfig.SansChiffrement);
        cle.Booleen("AccepterAnciennesVersionsTLS", AConfig.AccepterAnciennesVersionsTLS);
        uint32_t timeOut = 0;
        if (cle.Entier("TimeOut", timeOut)) AConfig.TimeOut = int32_t(timeOut);
        AConfig.Confirmes = confirme;
        return true;
    } catch (const ECleIllisible&) {
        return false;
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace

TypeComptesExpediteur TStrategieComptesExpediteurRegistre::Lire()
{
    TypeInfoExpediteurSmtp info = InfoExpediteurParDefaut();
    try {
        const TLecteurCle cle;
        if (cle.Ouvrir()) {
            info.NomEtAdresse = TypeNomEtAdresseEMail::Create(cle.TexteOuVide("NomExpediteur"), cle.TexteOuVide("AdresseExpediteur"));
            info.AdresseReponse = cle.TexteOuVide("AdresseReponse");
            cle.Booleen("ConserverUneCopie", info.ConserverUneCopie);
            cle.Texte("AdresseDesCopies", info.AdresseDesCopies);
            cle.Booleen("TousEnCopieCachee", info.TousEnCopieCachee);
            cle.Booleen("UtiliserIdentiteConnectee", info.UtiliserIdentiteConnecte);
            info.Confirmes = true;
        }
    } catch (...) {
        info = InfoExpediteurParDefaut();
    }
    TypeComptesExpediteur comptes = ComptesExpediteurParDefaut();
    comptes.CompteUtilise = info.NomEtAdresse.Adresse;
    comptes.EnvoyerSurLeServeur = info.EnvoyerSurLeServeur;
    comptes.InfoExpediteurs.push_back(std::move(info));
    return comptes;
}

void TStrategieComptesExpediteurRegistre::Ecrire(const TypeComptesExpediteur& AComptes)
{
    const TypeInfoExpediteurSmtp info = AComptes.InfoExpediteurs.empty() ? InfoExpediteurParDefaut() : AComptes.InfoExpediteurs.front();
    TEcrivainCle cle;
    cle.Texte("NomExpediteur", info.NomEtAdresse.Nom);
    cle.Texte("AdresseExpediteur", info.NomEtAdresse.Adresse);
    cle.Texte("AdresseReponse", info.AdresseReponse);
    cle.Booleen("ConserverUneCopie", info.ConserverUneCopie);
    cle.Texte("AdresseDesCopies", info.AdresseDesCopies);
    cle.Booleen("TousEnCopieCachee", info.TousEnCopieCachee);
    cle.Booleen("UtiliserIdentiteConnectee", info.UtiliserIdentiteConnecte);
}

TypeConfigSmtp TStrategieConfigSmtpRegistre::Lire()
{
    TypeConfigSmtp config = ParametresSmtpParDefaut().ConfigSmtp;
    // each attempt starts again from the defaults
    if (!LireConfig(config)) config = ParametresSmtpParDefaut().ConfigSmtp;
    config.InitialiserValeursChiffrees();
    return config;
}

void TStrategieConfigSmtpRegistre::Ecrire(const TypeConfigSmtp& AConfig)
{
    TEcrivainCle cle;
    const TypeConfigOAuthSmtp& o = AConfig.ConfigOAuth;
    cle.Texte("NomServeur", AConfig.NomServeur);
    cle.Entier("PortIpServeur", AConfig.PortTcpServeur);
    cle.Booleen("AvecAuthentification", AConfig.AvecAuthentification);
    cle.Chiffre("IdentifiantChiffre", AConfig.Identifiant);
    cle.Texte("GenreAuthentification", TexteGenreAuthentificationSmtp(AConfig.GenreAuthentification));
    cle.Chiffre("MotDePasseChiffre", AConfig.MotDePasse);
    cle.Texte("Scenario", TexteScenarioOAuth(o.Scenario));
    cle.Chiffre("IdClient", o.IdClient);
    cle.Chiffre("SecretClient", o.SecretClient);
    cle.Texte("PointTermAutorisation", o.PointTermAutorisation);
    cle.Texte("PointTermJeton", o.PointTermJeton);
    cle.Texte("PointTermPeripherique", o.PointTermPeripherique);
    cle.Texte("Etendue", o.Etendue);
    cle.Booleen("Pkce", o.Pkce);
    if (o.AvecJetons) {
        cle.Texte("ExpirationJetonAcces", Ms1601VersIso8601(o.ExpirationJetonAcces));
        cle.Chiffre("JetonAcces", o.JetonAcces);
        cle.Chiffre("JetonActualisation", o.JetonActualisation);
    } else {
        cle.Supprimer("ExpirationJetonAcces");
        cle.Supprimer("JetonAcces");
        cle.Supprimer("JetonActualisation");
    }
    cle.Booleen("TLSImplicite", AConfig.TLSImplicite && !AConfig.SansChiffrement);
    cle.Booleen("IgnorerStartTls", AConfig.SansChiffrement);
    cle.Booleen("AccepterAnciennesVersionsTLS", AConfig.AccepterAnciennesVersionsTLS);
    cle.Entier("TimeOut", uint32_t(uint64_t(AConfig.TimeOut) & 0xFFFFFFFFu));
}
