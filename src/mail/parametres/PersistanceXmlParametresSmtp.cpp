#include "mail/parametres/PersistanceXmlParametresSmtp.h"
#include "core/Format.h"
#include "core/ResourceString.h"
#include "core/TempsUtc.h"
#include "core/system/Directory.h"
#include "core/system/Path.h"
#include "serialisation/xml/XMLUtils.h"
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <sys/stat.h>

VW_RESOURCESTRING(SErreurEcritureParametresSmtp,
                  "Erreur lors de l'écriture du fichier stockant les paramètres SMTP.\r\n\r\nVeuillez vérifier que vous avez les "
                  "droits nécessaires sur le répertoire :\r\n%s");

namespace {

constexpr char VersionFichier[] = "1";
const QString SInfoExpediteur = QStringLiteral("InfoExpediteur");
const QString SConfigSmtp = QStringLiteral("ConfigSMTP");
const QString SAncien = QStringLiteral("ParametresSMTP");

QString Texte(const TNoeudDOM& ANoeud, const char* AXPath)
{
    return TXMLUtils::ValeurTexte(ANoeud, QString::fromLatin1(AXPath), QString());
}

bool Booleen(const TNoeudDOM& ANoeud, const char* AXPath)
{
    return TXMLUtils::ValeurBool(ANoeud, QString::fromLatin1(AXPath), false);
}

void AjouterTexte(TNoeudDOM ANoeud, const char* ANom, const QString& AValeur)
{
    TXMLUtils::AjouterNoeudTexte(ANoeud, QString::fromLatin1(ANom), AValeur);
}

void AjouterBool(TNoeudDOM ANoeud, const char* ANom, bool AValeur)
{
    TXMLUtils::AjouterNoeudBool(ANoeud, QString::fromLatin1(ANom), AValeur);
}

template <typename V>
V LireChiffre(const TNoeudDOM& ANoeud, const char* AXPath)
{
    const QString hexa = Texte(ANoeud, AXPath);
    return hexa.isEmpty() ? V() : V::CreateHexa(hexa);
}

template <typename V>
QString Hexa(const V& AValeur)
{
    return AValeur.FValeurChiffree.isEmpty() ? V::Create(QString()).EnHexa() : AValeur.EnHexa();
}

constexpr QFileDevice::Permissions Prive = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

} // namespace

QString TexteScenarioOAuth(TypeScenarioOAuth AScenario)
{
    return AScenario == TypeScenarioOAuth::soaDeviceGrant ? QStringLiteral("DeviceGrant") : QStringLiteral("CodeGrant");
}

QString TexteGenreAuthentificationSmtp(TypeGenreAuthentificationSmtp AGenre)
{
    return AGenre == TypeGenreAuthentificationSmtp::gasOAuth ? QStringLiteral("OAuth") : QStringLiteral("IdentifiantMotDePasse");
}

bool TexteVersScenarioOAuth(const QString& ATexte, TypeScenarioOAuth& AScenario)
{
    for (auto s : {TypeScenarioOAuth::soaCodeGrant, TypeScenarioOAuth::soaDeviceGrant})
        if (ATexte == TexteScenarioOAuth(s)) {
            AScenario = s;
            return true;
        }
    return false;
}

bool TexteVersGenreAuthentificationSmtp(const QString& ATexte, TypeGenreAuthentificationSmtp& AGenre)
{
    for (auto g : {TypeGenreAuthentificationSmtp::gasIdentifiantMotDePasse, TypeGenreAuthentificationSmtp::gasOAuth})
        if (ATexte == TexteGenreAuthentificationSmtp(g)) {
            AGenre = g;
            return true;
        }
    return false;
}

// --- the element layout

void LireInfoExpediteurXml(const TNoeudDOM& ANoeud, TypeInfoExpediteurSmtp& AInfo)
{
    AInfo.NomEtAdresse = TypeNomEtAdresseEMail::Create(Texte(ANoeud, "NomExpediteur/text()"), Texte(ANoeud, "AdresseExpediteur/text()"));
    AInfo.AdresseReponse = Texte(ANoeud, "AdresseReponse/text()");
    AInfo.ConserverUneCopie = Booleen(ANoeud, "ConserverUneCopie/text()");
    AInfo.AdresseDesCopies = Texte(ANoeud, "AdresseDesCopies/text()");
    AInfo.TousEnCopieCachee = Booleen(ANoeud, "TousEnCopieCachee/text()");
    AInfo.UtiliserIdentiteConnecte = Booleen(ANoeud, "UtiliserIdentiteConnectee/text()");
}

void EcrireInfoExpediteurXml(TNoeudDOM ANoeud, const TypeInfoExpediteurSmtp& AInfo)
{
    AjouterTexte(ANoeud, "NomExpediteur", AInfo.NomEtAdresse.Nom);
    AjouterTexte(ANoeud, "AdresseExpediteur", AInfo.NomEtAdresse.Adresse);
    AjouterTexte(ANoeud, "AdresseReponse", AInfo.AdresseReponse);
    AjouterBool(ANoeud, "ConserverUneCopie", AInfo.ConserverUneCopie);
    AjouterTexte(ANoeud, "AdresseDesCopies", AInfo.AdresseDesCopies);
    AjouterBool(ANoeud, "TousEnCopieCachee", AInfo.TousEnCopieCachee);
    AjouterBool(ANoeud, "UtiliserIdentiteConnectee", AInfo.UtiliserIdentiteConnecte);
}

void LireConfigOAuthXml(const TNoeudDOM& ANoeud, TypeConfigOAuthSmtp& AConfig)
{
    TexteVersScenarioOAuth(Texte(ANoeud, "Scenario/text()"), AConfig.Scenario);
    AConfig.IdClient = LireChiffre<TypeLoginChiffre>(ANoeud, "IdClient/text()");
    AConfig.SecretClient = LireChiffre<TypeMotDePasseChiffre>(ANoeud, "SecretClient/text()");
    AConfig.PointTermAutorisation = Texte(ANoeud, "PointTermAutorisation/text()");
    AConfig.PointTermJeton = Texte(ANoeud, "PointTermJeton/text()");
    AConfig.PointTermPeripherique = Texte(ANoeud, "PointTermPeripherique/text()");
    AConfig.Etendue = Texte(ANoeud, "Etendue/text()");
    AConfig.Pkce = Booleen(ANoeud, "Pkce/text()");
    const QString expiration = Texte(ANoeud, "JetonAcces/@Expiration");
    if (expiration.isEmpty()) return;
    AConfig.AvecJetons = true;
    AConfig.ExpirationJetonAcces = Iso8601VersMs1601(expiration);
    AConfig.JetonAcces = LireChiffre<TypeMotDePasseChiffre>(ANoeud, "JetonAcces/text()");
    AConfig.JetonActualisation = LireChiffre<TypeMotDePasseChiffre>(ANoeud, "JetonActualisation/text()");
}

void EcrireConfigOAuthXml(TNoeudDOM ANoeud, const TypeConfigOAuthSmtp& AConfig)
{
    AjouterTexte(ANoeud, "Scenario", TexteScenarioOAuth(AConfig.Scenario));
    AjouterTexte(ANoeud, "IdClient", Hexa(AConfig.IdClient));
    AjouterTexte(ANoeud, "SecretClient", Hexa(AConfig.SecretClient));
    AjouterTexte(ANoeud, "PointTermAutorisation", AConfig.PointTermAutorisation);
    AjouterTexte(ANoeud, "PointTermJeton", AConfig.PointTermJeton);
    AjouterTexte(ANoeud, "PointTermPeripherique", AConfig.PointTermPeripherique);
    AjouterTexte(ANoeud, "Etendue", AConfig.Etendue);
    AjouterBool(ANoeud, "Pkce", AConfig.Pkce);
    if (!AConfig.AvecJetons) return;
    TNoeudDOM acces = TXMLUtils::AjouterNoeudTexte(ANoeud, QStringLiteral("JetonAcces"), Hexa(AConfig.JetonAcces));
    TXMLUtils::AffecterAttribut(acces, QStringLiteral("Expiration"), Ms1601VersIso8601(AConfig.ExpirationJetonAcces));
    AjouterTexte(ANoeud, "JetonActualisation", Hexa(AConfig.JetonActualisation));
}

void LireConfigSmtpXml(const TNoeudDOM& ANoeud, TypeConfigSmtp& AConfig)
{
    AConfig.NomServeur = Texte(ANoeud, "NomServeur/text()");
    AConfig.PortTcpServeur = uint16_t(TXMLUtils::ValeurCardinal(ANoeud, QStringLiteral("PortIpServeur/text()"), 0));
    AConfig.AvecAuthentification = Booleen(ANoeud, "AvecAuthentification/text()");
    AConfig.Identifiant = LireChiffre<TypeLoginChiffre>(ANoeud, "IdentifiantChiffre/text()");
    const bool genreLu = TexteVersGenreAuthentificationSmtp(Texte(ANoeud, "GenreAuthentification/text()"), AConfig.GenreAuthentification);
    AConfig.MotDePasse = LireChiffre<TypeMotDePasseChiffre>(ANoeud, "MotDePasseChiffre/text()");
    if (genreLu) LireConfigOAuthXml(ANoeud, AConfig.ConfigOAuth);
    AConfig.TLSImplicite = Booleen(ANoeud, "TLSImplicite/text()");
    AConfig.SansChiffrement = Booleen(ANoeud, "IgnorerStartTls/text()");
    AConfig.AccepterAnciennesVersionsTLS = Booleen(ANoeud, "AccepterAnciennesVersionsTLS/text()");
    AConfig.TimeOut = TXMLUtils::ValeurInt64(ANoeud, QStringLiteral("TimeOut/text()"), 0);
}

void EcrireConfigSmtpXml(TNoeudDOM ANoeud, const TypeConfigSmtp& AConfig)
{
    AjouterTexte(ANoeud, "NomServeur", AConfig.NomServeur);
    TXMLUtils::AjouterNoeudCard(ANoeud, QStringLiteral("PortIpServeur"), AConfig.PortTcpServeur);
    AjouterBool(ANoeud, "AvecAuthentification", AConfig.AvecAuthentification);
    AjouterTexte(ANoeud, "IdentifiantChiffre", Hexa(AConfig.Identifiant));
    AjouterTexte(ANoeud, "GenreAuthentification", TexteGenreAuthentificationSmtp(AConfig.GenreAuthentification));
    AjouterTexte(ANoeud, "MotDePasseChiffre", Hexa(AConfig.MotDePasse));
    EcrireConfigOAuthXml(ANoeud, AConfig.ConfigOAuth);
    AjouterBool(ANoeud, "TLSImplicite", AConfig.TLSImplicite && !AConfig.SansChiffrement);
    AjouterBool(ANoeud, "IgnorerStartTls", AConfig.SansChiffrement);
    AjouterBool(ANoeud, "AccepterAnciennesVersionsTLS", AConfig.AccepterAnciennesVersionsTLS);
    TXMLUtils::AjouterNoeudInt64(ANoeud, QStringLiteral("TimeOut"), AConfig.TimeOut);
}

// --- the private file

bool TStockageDisquePrive::Ecrire(const QString& AFichier, const QByteArray& AOctets)
{
    TDirectory::CreateDirectory(QFileInfo(AFichier).path());
    QSaveFile f(AFichier);
    // the permissions before the first byte, whatever the umask and the old file's
    if (!f.open(QIODevice::WriteOnly) || !f.setPermissions(Prive) || f.write(AOctets) != AOctets.size() || !f.flush()) {
        f.cancelWriting();
        return false;
    }
    return f.commit();
}

bool TStockageDisquePrive::Copier(const QString& AFichier, const QString& ACopie)
{
    // the copy of a damaged file holds the same secrets
    QByteArray octets;
    QString erreur;
    return !Existe(ACopie) && Lire(AFichier, octets, erreur) && Ecrire(ACopie, octets);
}

// --- the strategies

TStrategieParametresSmtpXCFG::TStrategieParametresSmtpXCFG(IInfosPorteeStockageParametresMessagerie* APortee,
                                                           IDossierSpecial* ADossierSpecial, IListePersistanceParametresApplicatif* AListe)
    : inherited(true), FPortee(APortee), FDossierSpecial(ADossierSpecial), FListe(AListe)
{
}

QString TStrategieParametresSmtpXCFG::CheminFichierCommun() const
{
    const QString dossier = FDossierSpecial->GetDossier(TypeRacineDossierSpecial::RDS_DonneesCommunes, TypeNiveauDossierSpecial::NDS_Societe,
                                                        ODS_Creer, QStringLiteral("Commun"));
    return TPath::Make(dossier, QLatin1String(NomFichierCommun), true);
}

RefPtr<TPersistanceParametresApplicatif> TStrategieParametresSmtpXCFG::OuvrirFichier() const
{
    if (FPortee && FPortee->EstPartage() && FListe) {
        RefPtr<IPersistanceParametresApplicatif> p = FListe->GetPersistance(TypeNiveauDossierSpecial::NDS_Application);
        if (auto* fichier = dynamic_cast<TPersistanceParametresApplicatif*>(p.Get())) {
            // the application's file lives on: what others saved since is read again
            fichier->LireFichier();
            return RefPtr<TPersistanceParametresApplicatif>(fichier);
        }
    }
    const RefPtr<IStockageFichiers> stockage(NewObject<TStockageDisquePrive>());
    return RefPtr<TPersistanceParametresApplicatif>(NewObject<TPersistanceParametresApplicatif>(
        CheminFichierCommun(), nullptr, QString::fromLatin1(VersionFichier), TypeNiveauDossierSpecial::NDS_Societe, stockage.Get()));
}

bool TStrategieParametresSmtpXCFG::LireNoeud(const QString& ANom, const QString& AAncien, const std::function<void(const TNoeudDOM&)>& ALire)
{
    // opening reads the file, under its lock
    const RefPtr<TPersistanceParametresApplicatif> fichier = OuvrirFichier();
    const TNoeudDOM racine = fichier->GetNodeRoot();
    TNoeudDOM noeud = SelectionnerNoeud(racine, ANom);
    if (!noeud) noeud = SelectionnerNoeud(racine, AAncien);
    if (!noeud) return false;
    ALire(noeud);
    return true;
}

void TStrategieParametresSmtpXCFG::EcrireNoeud(const QString& ANom, const std::function<void(TNoeudDOM)>& AEcrireNoeud)
{
    const RefPtr<TPersistanceParametresApplicatif> fichier = OuvrirFichier();
    // read, change and save as one, against the maker's other programs
    TTenueVerrouMachine tenue(fichier->Verrou());
    fichier->LireFichier();
    const TNoeudDOM noeud = fichier->GetOuCreerNoeud(ANom, 1, true);
    AEcrireNoeud(noeud);
    if (!fichier->EcrireFichier()) {
        const QString dossier = FDossierSpecial->GetDossier(TypeRacineDossierSpecial::RDS_DonneesCommunes,
                                                            TypeNiveauDossierSpecial::NDS_Societe, 0, QString());
        throw Exception(Format(LoadResString(SErreurEcritureParametresSmtp), {dossier}));
    }
}

TypeComptesExpediteur TStrategieComptesExpediteurXCFG::Lire()
{
    TypeInfoExpediteurSmtp info = InfoExpediteurParDefaut();
    try {
        LireNoeud(SInfoExpediteur, SAncien, [&](const TNoeudDOM& ANoeud) {
            info.Confirmes = true;
            LireInfoExpediteurXml(ANoeud, info);
        });
    } catch (const std::exception&) {
        // an unreadable file: what was read so far
    }
    TypeComptesExpediteur comptes = ComptesExpediteurParDefaut();
    comptes.CompteUtilise = info.NomEtAdresse.Adresse;
    comptes.EnvoyerSurLeServeur = info.EnvoyerSurLeServeur;
    comptes.InfoExpediteurs.push_back(std::move(info));
    return comptes;
}

void TStrategieComptesExpediteurXCFG::Ecrire(const TypeComptesExpediteur& AComptes)
{
    const TypeInfoExpediteurSmtp info = AComptes.InfoExpediteurs.empty() ? InfoExpediteurParDefaut() : AComptes.InfoExpediteurs.front();
    EcrireNoeud(SInfoExpediteur, [&](TNoeudDOM ANoeud) { EcrireInfoExpediteurXml(ANoeud, info); });
}

TypeConfigSmtp TStrategieConfigSMTPXCFG::Lire()
{
    TypeConfigSmtp config = ParametresSmtpParDefaut().ConfigSmtp;
    try {
        LireNoeud(SConfigSmtp, SAncien, [&](const TNoeudDOM& ANoeud) {
            LireConfigSmtpXml(ANoeud, config);
            config.InitialiserValeursChiffrees();
            config.Confirmes = true;
        });
    } catch (const std::exception&) {
        // an unreadable file or value: what was read so far, unconfirmed
    }
    if (!config.Confirmes) {
        config.Identifiant = TypeLoginChiffre();
        config.Identifiant.FModeComparaison = 0;
        config.MotDePasse = TypeMotDePasseChiffre();
    }
    config.InitialiserValeursChiffrees();
    return config;
}

void TStrategieConfigSMTPXCFG::Ecrire(const TypeConfigSmtp& AConfig)
{
    EcrireNoeud(SConfigSmtp, [&](TNoeudDOM ANoeud) { EcrireConfigSmtpXml(ANoeud, AConfig); });
}
