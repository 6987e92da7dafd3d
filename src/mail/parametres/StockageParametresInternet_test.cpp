// The settings store over its two strategies: defaults, revisions, options, the accounts
// listener; the parameter file's layout on fixtures; the registry key's values.
#include "mail/parametres/StockageParametresInternet.h"
#include "application/IdentiteEssai_testsupport.h"
#include "core/TempsUtc.h"
#include "mail/ConvertisseurEMail.h"
#include "core/system/Registre.h"
#include "mail/parametres/ParametresSmtpEssai_testsupport.h"
#include "mail/parametres/ParametresSmtpRegistre.h"
#include "mail/parametres/PersistanceXmlParametresSmtp.h"
#include "security/Brouilleur.h"
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

class TAbonneEssai : public TAvecInterfaces<TObjetInterfacable, IAbonneChangementComptesExpediteur>
{
    VW_CLASS(TAbonneEssai, TObjetInterfacable)
public:
    TAbonneEssai() : inherited(true) {}
    void SurChangementComptes() override { ++Nb; }
    int Nb = 0;
};

class TComptesFixes : public TAvecInterfaces<TObjetInterfacable, IStrategieComptesExpediteur>
{
    VW_CLASS(TComptesFixes, TObjetInterfacable)
public:
    explicit TComptesFixes(TypeComptesExpediteur A) : inherited(true), Comptes(std::move(A)) {}
    TypeComptesExpediteur Lire() override { return Comptes.Dupliquer(); }
    void Ecrire(const TypeComptesExpediteur& A) override { Comptes = A.Dupliquer(); }
    TypeComptesExpediteur Comptes;
};

class StockageParametresInternet : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(FDossier.isValid());
        FDossiers = RefPtr<IDossierSpecial>(NewObject<TDossierEssai>(FDossier.path()));
        DefinirCheminsRegistre(FDossier.path() + QStringLiteral("/registre-utilisateur.kv"),
                               FDossier.path() + QStringLiteral("/registre-machine.kv"));
    }
    void TearDown() override { DefinirCheminsRegistre(QString(), QString()); }

    RefPtr<TStockageParametresInternet> Stockage(TypeGenreStockageParametresInternet AGenre =
                                                     TypeGenreStockageParametresInternet::gspFichiersParametres,
                                                 uint8_t AOptions = OptionStockageSansEnvoiSurLeServeur)
    {
        return RefPtr<TStockageParametresInternet>(
            NewObject<TStockageParametresInternet>(AGenre, AOptions, FDossiers.Get(), nullptr, nullptr, nullptr, nullptr));
    }
    QString Fichier() const { return FDossier.path() + QStringLiteral("/config.xcfg"); }
    void EcrireFichier(const QString& AContenu)
    {
        QFile f(Fichier());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write((QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ROOT VERSION=\"1\">") + AContenu
                 + QStringLiteral("</ROOT>\n"))
                    .toUtf8());
    }
    QString LireFichier() const
    {
        QFile f(Fichier());
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

    QTemporaryDir FDossier;
    RefPtr<IDossierSpecial> FDossiers;
};

} // namespace

TEST_F(StockageParametresInternet, AFreshStoreGivesTheDefaultsAndNoSendMethod)
{
    const auto stockage = Stockage();
    const TypeParametresSmtp p = stockage->GetParametresSmtp();
    ASSERT_EQ(p.ComptesExpediteur.InfoExpediteurs.size(), 1u);
    const TypeInfoExpediteurSmtp& compte = p.ComptesExpediteur.InfoExpediteurs.front();
    EXPECT_FALSE(compte.Confirmes);
    EXPECT_TRUE(compte.NomEtAdresse.Adresse.isEmpty());
    EXPECT_EQ(p.ComptesExpediteur.CompteUtilise, compte.NomEtAdresse.Adresse);
    EXPECT_EQ(p.ConfigSmtp.PortTcpServeur, 587);
    EXPECT_EQ(p.ConfigSmtp.TimeOut, 10000);
    EXPECT_FALSE(p.ConfigSmtp.Confirmes);
    EXPECT_FALSE(QFile::exists(Fichier())) << "reading writes nothing";
    try {
        stockage->GetMethodeEnvoiEMail();
        FAIL() << "no exception";
    } catch (const EAbort& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Les paramètres d'envoi des e-mails sont incomplets."));
    }
}

TEST_F(StockageParametresInternet, TheRevisionMovesOnlyWhenTheConfigurationChanges)
{
    const auto stockage = Stockage();
    stockage->GetConfigSmtp();
    TypeConfigSmtp c = stockage->GetConfigSmtp();
    EXPECT_EQ(stockage->GetRevisionConfigSmtp(), 1u);
    c.PortTcpServeur = 465;
    stockage->SetConfigSmtp(c);
    EXPECT_EQ(stockage->GetRevisionConfigSmtp(), 2u);
    stockage->SetConfigSmtp(c);
    EXPECT_EQ(stockage->GetConfigSmtp().PortTcpServeur, 465);
    EXPECT_EQ(stockage->GetRevisionConfigSmtp(), 2u);
}

TEST_F(StockageParametresInternet, OptionsStrategiesAndTheAccountsListener)
{
    // option 4: never through the server, whatever the strategy read
    for (const uint8_t options : {uint8_t(0), OptionStockageSansEnvoiSurLeServeur}) {
        const auto stockage = Stockage(TypeGenreStockageParametresInternet::gspFichiersParametres, options);
        TypeComptesExpediteur comptes = ComptesEssai();
        comptes.EnvoyerSurLeServeur = true;
        const RefPtr<IStrategieComptesExpediteur> fixe(NewObject<TComptesFixes>(comptes));
        stockage->SetStrategieComptesExpediteur(fixe.Get());
        EXPECT_EQ(stockage->GetComptesExpediteur().EnvoyerSurLeServeur, options == 0);
        EXPECT_EQ(stockage->GetOptions(), options);
    }
    // nil gives back the kind's own strategy
    const auto registre = Stockage(TypeGenreStockageParametresInternet::gspRegistre);
    const RefPtr<IStrategieConfigSmtp> autre(NewObject<TStrategieConfigSMTPXCFG>(nullptr, FDossiers.Get(), nullptr));
    registre->SetStrategieConfigSmtp(autre.Get());
    EXPECT_EQ(registre->StrategieConfig().Get(), autre.Get());
    registre->SetStrategieConfigSmtp(nullptr);
    EXPECT_NE(dynamic_cast<TStrategieConfigSmtpRegistre*>(registre->StrategieConfig().Get()), nullptr);
    registre->SetStrategieComptesExpediteur(nullptr);
    EXPECT_NE(dynamic_cast<TStrategieComptesExpediteurRegistre*>(registre->StrategieComptes().Get()), nullptr);

    const auto stockage = Stockage();
    const RefPtr<TAbonneEssai> abonne(NewObject<TAbonneEssai>());
    stockage->SetAbonneChangementComptes(abonne.Get());
    stockage->SetParametresSmtp({ComptesEssai(), ConfigOAuthEssai(QStringLiteral("https://jeton.exemple.fr/"), 0)});
    EXPECT_EQ(abonne->Nb, 0);
    stockage->SetComptesExpediteur(ComptesEssai());
    EXPECT_EQ(abonne->Nb, 1);
}

TEST_F(StockageParametresInternet, ExpiredTokensMustBeRefreshedBeforeAnyMailIsSent)
{
    const auto stockage = Stockage();
    stockage->SetParametresSmtp({ComptesEssai(), ConfigOAuthEssai(QStringLiteral("https://jeton.exemple.fr/"), MsDepuis1601Courant() - 1000)});
    ASSERT_FALSE(stockage->GetParametresSmtp().ParametresIncomplets());
    const RefPtr<IInstanciateurConvertisseurEMail> convertisseur(NewObject<TInstanciateurConvertisseurStandard>());
    const RefPtr<IGestionnaireMethodeEnvoiEMail> gestionnaire(NewObject<TGestionnaireMethodeEnvoiEMail>(convertisseur.Get(), nullptr));
    stockage->SetGestionnaireMethodeEnvoiEMail(gestionnaire.Get());
    try {
        stockage->GetMethodeEnvoiEMail();
        FAIL() << "no exception";
    } catch (const EAbort&) {
        FAIL() << "not a silent abort";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Les jetons OAuth pour l'envoi des e-mails doivent d'abord être actualisés."));
    }
    // fresh tokens, but no send method takes these settings
    TypeConfigSmtp c = stockage->GetConfigSmtp();
    c.ConfigOAuth.ExpirationJetonAcces = MsDepuis1601Courant() + 3600000;
    stockage->SetConfigSmtp(c);
    EXPECT_THROW(stockage->GetMethodeEnvoiEMail(), EAbort);
}

// --- the parameter file

TEST_F(StockageParametresInternet, ParameterFileFixtures)
{
    const auto expiration = QStringLiteral("2027-01-15T08:30:00.250Z");
    const QString hexaJeton = TypeMotDePasseChiffre::Create(QStringLiteral("jeton")).EnHexa();
    const struct
    {
        const char* Nom;
        QString Contenu;
        std::function<void(const TypeComptesExpediteur&, const TypeConfigSmtp&)> Verifier;
    } cas[] = {
        {"old element read by both", QStringLiteral("<ParametresSMTP><NomExpediteur>Vie scolaire</NomExpediteur>"
                                                    "<AdresseExpediteur>vs@lycee.fr</AdresseExpediteur><NomServeur>smtp.lycee.fr</NomServeur>"
                                                    "<PortIpServeur>25</PortIpServeur></ParametresSMTP>"),
         [](const TypeComptesExpediteur& A, const TypeConfigSmtp& C) {
             EXPECT_TRUE(A.InfoExpediteurs.front().Confirmes);
             EXPECT_EQ(A.CompteUtilise, QStringLiteral("vs@lycee.fr"));
             EXPECT_EQ(A.InfoExpediteurs.front().NomEtAdresse.Nom, QStringLiteral("Vie scolaire"));
             EXPECT_EQ(C.NomServeur, QStringLiteral("smtp.lycee.fr"));
             EXPECT_EQ(C.PortTcpServeur, 25);
             EXPECT_TRUE(C.Confirmes);
         }},
        {"no port element", QStringLiteral("<ConfigSMTP><NomServeur>s</NomServeur></ConfigSMTP>"),
         [](const TypeComptesExpediteur&, const TypeConfigSmtp& C) {
             EXPECT_EQ(C.PortTcpServeur, 0);
             EXPECT_EQ(C.TimeOut, 0);
             EXPECT_TRUE(C.ParametresIncomplets());
         }},
        {"no configuration element", QStringLiteral("<Autre/>"),
         [](const TypeComptesExpediteur& A, const TypeConfigSmtp& C) {
             EXPECT_EQ(C.PortTcpServeur, 587);
             EXPECT_FALSE(C.Confirmes);
             EXPECT_FALSE(A.InfoExpediteurs.front().Confirmes);
         }},
        {"lower-case oauth", QStringLiteral("<ConfigSMTP><GenreAuthentification>oauth</GenreAuthentification>"
                                            "<PointTermJeton>https://j/</PointTermJeton></ConfigSMTP>"),
         [](const TypeComptesExpediteur&, const TypeConfigSmtp& C) {
             EXPECT_EQ(C.GenreAuthentification, TypeGenreAuthentificationSmtp::gasIdentifiantMotDePasse);
             EXPECT_TRUE(C.ConfigOAuth.PointTermJeton.isEmpty()) << "OAuth elements ignored";
         }},
        {"expiry of another shape",
         QStringLiteral("<ConfigSMTP><AvecAuthentification>true</AvecAuthentification><IdentifiantChiffre>%1</IdentifiantChiffre>"
                        "<GenreAuthentification>OAuth</GenreAuthentification><JetonAcces Expiration=\"2027-01-15 08:30:00\">%2"
                        "</JetonAcces></ConfigSMTP>")
             .arg(TypeLoginChiffre::Create(QStringLiteral("moi")).EnHexa(), hexaJeton),
         [](const TypeComptesExpediteur&, const TypeConfigSmtp& C) {
             EXPECT_FALSE(C.Confirmes);
             EXPECT_TRUE(C.ConfigOAuth.AvecJetons);
             EXPECT_TRUE(EnClairEssai(C.ConfigOAuth.JetonAcces).isEmpty());
             EXPECT_TRUE(C.Identifiant.EnClair().isEmpty()) << "identifier reset";
         }},
        {"tokens and Booleans as 1",
         QStringLiteral("<ConfigSMTP><AvecAuthentification>1</AvecAuthentification><TLSImplicite>TRUE</TLSImplicite>"
                        "<GenreAuthentification>OAuth</GenreAuthentification><Pkce>1</Pkce>"
                        "<JetonAcces Expiration=\"%1\">%2</JetonAcces></ConfigSMTP>")
             .arg(expiration, hexaJeton),
         [expiration](const TypeComptesExpediteur&, const TypeConfigSmtp& C) {
             EXPECT_TRUE(C.AvecAuthentification);
             EXPECT_TRUE(C.TLSImplicite);
             EXPECT_TRUE(C.ConfigOAuth.Pkce);
             EXPECT_EQ(C.ConfigOAuth.ExpirationJetonAcces, Iso8601VersMs1601(expiration));
             EXPECT_EQ(EnClairEssai(C.ConfigOAuth.JetonAcces), QStringLiteral("jeton"));
             EXPECT_TRUE(C.Confirmes);
         }},
        {"a damaged file", QStringLiteral("<ConfigSMTP><NomServeur>"),
         [](const TypeComptesExpediteur&, const TypeConfigSmtp& C) {
             EXPECT_FALSE(C.Confirmes);
             EXPECT_EQ(C.PortTcpServeur, 587);
         }},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Nom);
        QFile::remove(Fichier());
        QFile::remove(TPersistanceParametresApplicatif::NomFichierCorrompu(Fichier()));
        EcrireFichier(c.Contenu);
        const auto stockage = Stockage();
        c.Verifier(stockage->GetComptesExpediteur(), stockage->GetConfigSmtp());
    }
}

TEST_F(StockageParametresInternet, WritingTheParameterFile)
{
    EcrireFichier(QStringLiteral("<ParametresSMTP><NomServeur>ancien</NomServeur></ParametresSMTP>"));
    const auto stockage = Stockage();
    TypeComptesExpediteur comptes = ComptesEssai();
    TypeInfoExpediteurSmtp second = InfoExpediteurParDefaut();
    second.NomEtAdresse = {QStringLiteral("Nom <chevron>"), QStringLiteral("deux@exemple.fr")};
    comptes.InfoExpediteurs.insert(comptes.InfoExpediteurs.begin(), second);
    TypeConfigSmtp config = ConfigOAuthEssai(QStringLiteral("https://jeton.exemple.fr/"), Iso8601VersMs1601(QStringLiteral("2027-01-15T08:30:00.250Z")));
    config.TLSImplicite = true;
    config.SansChiffrement = true;
    stockage->SetParametresSmtp({comptes, config});

    const QString texte = LireFichier();
    EXPECT_TRUE(texte.contains(QStringLiteral("<NomServeur>ancien</NomServeur>"))) << "the old element stays";
    EXPECT_EQ(texte.count(QStringLiteral("<ParametresSMTP")), 1) << "and is never written";
    EXPECT_TRUE(texte.contains(QStringLiteral("<InfoExpediteur VERSION=\"1\">")));
    EXPECT_TRUE(texte.contains(QStringLiteral("<ConfigSMTP VERSION=\"1\">")));
    EXPECT_TRUE(texte.contains(QStringLiteral("<TLSImplicite>false</TLSImplicite>")));
    EXPECT_TRUE(texte.contains(QStringLiteral("<IgnorerStartTls>true</IgnorerStartTls>")));
    EXPECT_TRUE(texte.contains(QStringLiteral("Expiration=\"2027-01-15T08:30:00.250Z\"")));
    for (const char* secret : {"s3cr", "acces-1", "actualisation-1", "client console"})
        EXPECT_FALSE(texte.contains(QString::fromUtf8(secret))) << secret << " in clear";
    struct stat st{};
    ASSERT_EQ(stat(QFile::encodeName(Fichier()).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    // the first account only, in use; "<" read back as "_"
    const TypeComptesExpediteur relus = stockage->GetComptesExpediteur();
    ASSERT_EQ(relus.InfoExpediteurs.size(), 1u);
    EXPECT_EQ(relus.CompteUtilise, QStringLiteral("deux@exemple.fr"));
    EXPECT_EQ(relus.InfoExpediteurs.front().NomEtAdresse.Nom, QStringLiteral("Nom _chevron_"));
    const TypeConfigSmtp relue = stockage->GetConfigSmtp();
    EXPECT_TRUE(relue.Confirmes);
    EXPECT_FALSE(relue.TLSImplicite);
    config.TLSImplicite = false;
    EXPECT_TRUE(relue.Equals(config));
    EXPECT_EQ(EnClairEssai(relue.ConfigOAuth.JetonActualisation), QStringLiteral("actualisation-1"));
}

// --- the registry

namespace {

QByteArray Dword(uint32_t A)
{
    QByteArray o(4, '\0');
    qToLittleEndian(A, o.data());
    return o;
}

} // namespace

TEST_F(StockageParametresInternet, RegistryKeyValues)
{
    const QString cle = QString::fromLatin1(TStrategieComptesExpediteurRegistre::Cle);
    const auto stockage = Stockage(TypeGenreStockageParametresInternet::gspRegistre);
    // no key: the defaults, unconfirmed
    EXPECT_FALSE(stockage->GetConfigSmtp().Confirmes);
    EXPECT_EQ(stockage->GetConfigSmtp().PortTcpServeur, 587);
    EXPECT_FALSE(stockage->GetComptesExpediteur().InfoExpediteurs.front().Confirmes);

    // written and read back, confirmed; only the first account; a 33-bit time-out truncated
    TypeComptesExpediteur comptes = ComptesEssai();
    TypeInfoExpediteurSmtp second = InfoExpediteurParDefaut();
    second.NomEtAdresse.Adresse = QStringLiteral("deux@exemple.fr");
    comptes.AjouterInfoExpediteur(second);
    TypeConfigSmtp config = ConfigOAuthEssai(QStringLiteral("https://j/"), Iso8601VersMs1601(QStringLiteral("2027-01-15T08:30:00.250Z")));
    config.TimeOut = (int64_t(1) << 32) + 1234;
    config.TLSImplicite = true;
    config.SansChiffrement = true;
    stockage->SetParametresSmtp({comptes, config});
    const TypeConfigSmtp relue = stockage->GetConfigSmtp();
    EXPECT_TRUE(relue.Confirmes);
    EXPECT_EQ(relue.TimeOut, 1234);
    EXPECT_FALSE(relue.TLSImplicite);
    EXPECT_TRUE(relue.SansChiffrement);
    config.TimeOut = 1234;
    config.TLSImplicite = false;
    EXPECT_TRUE(relue.Equals(config));
    EXPECT_EQ(EnClairEssai(relue.ConfigOAuth.JetonActualisation), QStringLiteral("actualisation-1"));
    const TypeComptesExpediteur relus = stockage->GetComptesExpediteur();
    ASSERT_EQ(relus.InfoExpediteurs.size(), 1u);
    EXPECT_EQ(relus.CompteUtilise, QStringLiteral("envoi@exemple.fr"));
    EXPECT_TRUE(relus.InfoExpediteurs.front().Confirmes);

    // no tokens: their values go
    config.ConfigOAuth.AvecJetons = false;
    stockage->SetConfigSmtp(config);
    KeyValueStore magasin = MagasinRegistreUtilisateur();
    uint32_t type = 0;
    QByteArray octets;
    EXPECT_EQ(magasin.QueryValue(cle, QStringLiteral("JetonAcces"), type, octets), WinErr::ERROR_FILE_NOT_FOUND);
    EXPECT_FALSE(stockage->GetConfigSmtp().ConfigOAuth.AvecJetons);
    struct stat st{};
    ASSERT_EQ(stat(QFile::encodeName(magasin.FilePath()).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    // a login in clear: enciphered, unconfirmed, confirmed once saved
    ASSERT_EQ(magasin.DeleteValue(cle, QStringLiteral("IdentifiantChiffre")), 0u);
    ASSERT_EQ(magasin.SetValue(cle, QStringLiteral("Identifiant"), WinErr::REG_SZ, DonneesDeTexteRegistre(QStringLiteral("ancien"))), 0u);
    TypeConfigSmtp ancienne = stockage->GetConfigSmtp();
    EXPECT_FALSE(ancienne.Confirmes);
    EXPECT_EQ(ancienne.Identifiant.EnClair(), QStringLiteral("ancien"));
    stockage->SetConfigSmtp(ancienne);
    EXPECT_TRUE(stockage->GetConfigSmtp().Confirmes);

    // an unknown kind: login and password, unconfirmed, no OAuth values
    ASSERT_EQ(magasin.SetValue(cle, QStringLiteral("GenreAuthentification"), WinErr::REG_SZ, DonneesDeTexteRegistre(QStringLiteral("Kerberos"))), 0u);
    const TypeConfigSmtp inconnu = stockage->GetConfigSmtp();
    EXPECT_FALSE(inconnu.Confirmes);
    EXPECT_EQ(inconnu.GenreAuthentification, TypeGenreAuthentificationSmtp::gasIdentifiantMotDePasse);
    EXPECT_TRUE(inconnu.ConfigOAuth.PointTermJeton.isEmpty());

    // OAuth without "Pkce", or a required value of another type: the whole key is unreadable
    ASSERT_EQ(magasin.SetValue(cle, QStringLiteral("GenreAuthentification"), WinErr::REG_SZ, DonneesDeTexteRegistre(QStringLiteral("OAuth"))), 0u);
    ASSERT_EQ(magasin.DeleteValue(cle, QStringLiteral("Pkce")), 0u);
    TypeConfigSmtp illisible = stockage->GetConfigSmtp();
    EXPECT_FALSE(illisible.Confirmes);
    EXPECT_TRUE(illisible.NomServeur.isEmpty()) << "the defaults";
    ASSERT_EQ(magasin.SetValue(cle, QStringLiteral("Pkce"), WinErr::REG_DWORD, Dword(0)), 0u);
    EXPECT_TRUE(stockage->GetConfigSmtp().Confirmes);
    ASSERT_EQ(magasin.SetValue(cle, QStringLiteral("PortIpServeur"), WinErr::REG_SZ, DonneesDeTexteRegistre(QStringLiteral("587"))), 0u);
    EXPECT_TRUE(stockage->GetConfigSmtp().NomServeur.isEmpty());
}
