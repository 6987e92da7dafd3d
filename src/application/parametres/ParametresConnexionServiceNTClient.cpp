#include "application/parametres/ParametresConnexionServiceNTClient.h"
#include "core/system/Directory.h"
#include "security/FichierProtege.h"
#include "serialisation/xml/XMLUtils.h"
#include <QFileInfo>

// Named rather than anonymous: the library is compiled in batches of files.
namespace DetailParametresConnexionNT {

constexpr char IdentServeurDonnees[] = "IDENTSERVEURDONNEES";
constexpr char IdentServeurSecondaire[] = "IDENTSERVEURSECONDAIRE";
constexpr char AdresseIPServeur[] = "ADRESSEIPSERVEUR";
constexpr char PortTCPServeur[] = "PORTTCPSERVEUR";
constexpr char Login[] = "LOGIN";
constexpr char EmpreinteNumerique[] = "EMPREINTENUMERIQUE";
constexpr char MethodeLogin[] = "METHODELOGIN";
constexpr int32_t VersionSection = 1;

QString Texte(const TNoeudDOM& ANoeud, const char* ANom)
{
    return TXMLUtils::ValeurTexte(ANoeud, QLatin1String(ANom), QString());
}

// Blanks and control characters at both ends, as another program may leave them.
QString SansBlancs(const QString& ATexte)
{
    qsizetype debut = 0;
    qsizetype fin = ATexte.size();
    while (debut < fin && ATexte.at(debut).unicode() <= 32) ++debut;
    while (fin > debut && ATexte.at(fin - 1).unicode() <= 32) --fin;
    return ATexte.mid(debut, fin - debut);
}

// A port out of range is no port at all: cutting it to 16 bits would make another, wrong one.
uint16_t LirePort(const TNoeudDOM& ASection)
{
    const int64_t v = TXMLUtils::ValeurInt64(ASection, QLatin1String(PortTCPServeur), 0);
    return v > 0 && v <= 0xFFFF ? uint16_t(v) : 0;
}

// An empty value deciphers as the empty text; a damaged one counts as none.
template <typename T>
bool EstVide(const T& AValeur)
{
    try {
        return AValeur.EnClair().isEmpty();
    } catch (const std::exception&) {
        return true;
    }
}

template <typename T>
T LireBrouille(const TNoeudDOM& ASection, const char* ANom)
{
    const QString hexa = Texte(ASection, ANom);
    if (hexa.isEmpty()) return T::Create(QString());
    try {
        return T::CreateHexa(hexa);
    } catch (const EConvertError&) {
        // a damaged value is no account: the administrator types it again
        return T::Create(QString());
    }
}

void EcrireSection(IPersistanceParametresApplicatif* APersistance, int32_t AIdentDonnees, int32_t AIdentSecondaire,
                   const QString& AAdresse, uint16_t APort, const TypeLoginChiffre& ALogin,
                   const TypeMotDePasseChiffre& AMotDePasse, uint8_t AMethode)
{
    TNoeudDOM section = APersistance->GetOuCreerNoeud(QLatin1String(TParametresConnexionServiceNTClient::NomSection),
                                                      VersionSection, true);
    if (section) {
        TXMLUtils::AjouterNoeudCard(section, QLatin1String(IdentServeurDonnees), uint32_t(AIdentDonnees));
        TXMLUtils::AjouterNoeudCard(section, QLatin1String(IdentServeurSecondaire), uint32_t(AIdentSecondaire));
        TXMLUtils::AjouterNoeudTexte(section, QLatin1String(AdresseIPServeur), AAdresse);
        TXMLUtils::AjouterNoeudCard(section, QLatin1String(PortTCPServeur), APort);
        TXMLUtils::AjouterNoeudTexte(section, QLatin1String(Login), ALogin.EnHexa());
        TXMLUtils::AjouterNoeudTexte(section, QLatin1String(EmpreinteNumerique), AMotDePasse.EnHexa());
        TXMLUtils::AjouterNoeudInt(section, QLatin1String(MethodeLogin), AMethode);
    }
    APersistance->Enregistrer();
}

}   // namespace DetailParametresConnexionNT

namespace ParamNT = DetailParametresConnexionNT;

TParametresConnexionServiceNTClient::TParametresConnexionServiceNTClient(
    IPersistanceParametresApplicatif* APersistance, IFournisseurLibelleParametresConnexion* AFournisseurLibelle)
    : inherited(true), FPersistance(APersistance), FLogin(TypeLoginChiffre::Create(QString())),
      FMotDePasse(TypeMotDePasseChiffre::Create(QString())), FFournisseurLibelle(AFournisseurLibelle)
{
    Lire();
}

void TParametresConnexionServiceNTClient::Lire()
{
    if (!FPersistance) return;
    TNoeudDOM section;
    bool secours = false;
    int32_t version = 0;
    if (!FPersistance->TryGetNoeud(QLatin1String(NomSection), section, secours, version) || !section) return;
    FIdentServeurDonnees = int32_t(TXMLUtils::ValeurCardinal(section, QLatin1String(ParamNT::IdentServeurDonnees), 0));
    FIdentServeurSecondaire =
        int32_t(TXMLUtils::ValeurCardinal(section, QLatin1String(ParamNT::IdentServeurSecondaire), 0));
    FAdresse = ParamNT::SansBlancs(ParamNT::Texte(section, ParamNT::AdresseIPServeur));
    FPort = ParamNT::LirePort(section);
    FLogin = ParamNT::LireBrouille<TypeLoginChiffre>(section, ParamNT::Login);
    FMotDePasse = ParamNT::LireBrouille<TypeMotDePasseChiffre>(section, ParamNT::EmpreinteNumerique);
    const int32_t methode = TXMLUtils::ValeurInt(section, QLatin1String(ParamNT::MethodeLogin), 0);
    FMethodeLogin = methode == 1 ? 1 : 0;
}

void TParametresConnexionServiceNTClient::Enregistrer()
{
    if (!FPersistance) return;
    ParamNT::EcrireSection(FPersistance.Get(), FIdentServeurDonnees, FIdentServeurSecondaire, FAdresse, FPort, FLogin,
                           FMotDePasse, FMethodeLogin);
}

void TParametresConnexionServiceNTClient::Reinitialiser()
{
    FLogin = TypeLoginChiffre::Create(QString());
    FMotDePasse = TypeMotDePasseChiffre::Create(QString());
    FMethodeLogin = 0;
    FLibelle.clear();
    FLibelleLu = false;
    FIdentServeurDonnees = 0;
    FIdentServeurSecondaire = 0;
    Enregistrer();
}

bool TParametresConnexionServiceNTClient::EstSansIdentifiants()
{
    return ParamNT::EstVide(FLogin) || FMethodeLogin == 0;
}

bool TParametresConnexionServiceNTClient::EstComplet()
{
    return !FAdresse.isEmpty() && FPort != 0 && !ParamNT::EstVide(FLogin) && !ParamNT::EstVide(FMotDePasse);
}

QString TParametresConnexionServiceNTClient::GetLibelleFournisseur()
{
    if (!FLibelleLu && FFournisseurLibelle) {
        FLibelle = FFournisseurLibelle->GetLibelle();
        FLibelleLu = true;
    }
    return FLibelle;
}

void TParametresConnexionServiceNTClient::SetAdresseIPServeur(const QString& AAdresse)
{
    FAdresse = AAdresse;
    Enregistrer();
}

void TParametresConnexionServiceNTClient::SetPortTCPServeur(uint16_t APort)
{
    FPort = APort;
    Enregistrer();
}

void TParametresConnexionServiceNTClient::SetLogin(const TypeLoginChiffre& ALogin)
{
    if (FLogin.MemeValeurQue(ALogin)) return;
    FLogin = ALogin;
    Enregistrer();
}

void TParametresConnexionServiceNTClient::SetMotDePasse(const TypeMotDePasseChiffre& AMotDePasse)
{
    if (FMotDePasse.MemeValeurQue(AMotDePasse)) return;
    FMotDePasse = AMotDePasse;
    Enregistrer();
}

void TParametresConnexionServiceNTClient::SetMethodeLogin(uint8_t AMethode)
{
    if (FMethodeLogin == AMethode) return;
    FMethodeLogin = AMethode;
    Enregistrer();
}

void TParametresConnexionServiceNTClient::EcrireDans(IPersistanceParametresApplicatif* APersistance,
                                                     const TypeLoginChiffre& ALogin,
                                                     const TypeMotDePasseChiffre& AMotDePasse, uint8_t AMethodeLogin)
{
    if (!APersistance) return;
    ParamNT::EcrireSection(APersistance, FIdentServeurDonnees, FIdentServeurSecondaire, FAdresse, FPort, ALogin,
                           AMotDePasse, AMethodeLogin);
}

bool TStockageDisqueProtege::Ecrire(const QString& AFichier, const QByteArray& AOctets)
{
    TDirectory::CreateDirectory(QFileInfo(AFichier).path());
    try {
        EcrireFichierProtege(AFichier, AOctets);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}
