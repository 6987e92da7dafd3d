// Peer-check tool for the e-mail settings store and its OAuth 2 token refresh: the settings in
// "<folder>/config.xcfg", through the store as the console makes it, on a clock that can be
// moved forward; the authority's PEM file given is trusted.
//   jetons_oauth <folder> <ca.pem>   then one command per line on standard input:
//   configurer <url> <client> <secret> <refresh token> <seconds left>   -> ok
//   compte <code|appareil> <client|-> [<authorisation or device url> <token url> <scope>]   -> ok:
//                          the account with that grant and no tokens (without a client nor
//                          addresses, the dialog offers the predefined application)
//   serveur <name>         -> ok: the account's SMTP server renamed (the provider's, for its
//                          predefined application)
//   evaluer                -> the token state (may start a refresh)
//   attendre               -> fini, once no refresh runs (its answer handled)
//   avancer <minutes>      -> ok
//   lire                   -> jetons <access> <refresh> <seconds left> <mode of the file>
// Secrets in the arguments are percent-encoded (spaces and "&").
#include "application/AttenteApplicationVcl.h"
#include "application/IdentiteEssai_testsupport.h"
#include "configuration/SessionsClientsHttp.h"
#include "core/Exception.h"
#include "core/TempsUtc.h"
#include "core/execution/MainLoopServices.h"
#include "core/system/Registre.h"
#include "mail/parametres/ActualisationJetonsOAuthSmtp.h"
#include "mail/parametres/ParametresSmtpEssai_testsupport.h"
#include "mail/parametres/PersistanceXmlParametresSmtp.h"
#include "security/Certificat.h"
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QUrl>
#include <iostream>
#include <string>
#include <sys/stat.h>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QStringList a = app.arguments().mid(1);
    if (a.size() < 2) return 2;
    try {
        const MainLoopServices boucle;
        const QString dossier = a[0];
        QDir().mkpath(dossier + QStringLiteral("/certificats/u/ROOT"));
        QDir().mkpath(dossier + QStringLiteral("/certificats/m"));
        DefinirDossiersMagasinsCertificats(dossier + QStringLiteral("/certificats/u"), dossier + QStringLiteral("/certificats/m"));
        QFile ca(a[1]);
        if (!ca.open(QIODevice::ReadOnly)) throw Exception(QStringLiteral("autorité illisible"));
        OuvrirMagasinCertificats(QStringLiteral("ROOT"), false)->AjouterCertificat(ChargerCertificat(ca.readAll()).Get(), {});
        DefinirCheminsRegistre(QString(), dossier + QStringLiteral("/registre-machine.kv"));

        int64_t decalage = 0;
        const RefPtr<IInformationApplication> information = NouvelleInformationEssai();
        const RefPtr<TSessionsClientsHttp> sessions(
            NewObject<TSessionsClientsHttp>(information.Get(), dossier + QStringLiteral("/http/"), false, nullptr));
        const RefPtr<IAttente> attente(NewObject<TAttenteApplicationVcl>());
        const RefPtr<IDossierSpecial> dossiers(NewObject<TDossierEssai>(dossier));
        const RefPtr<TStockageParametresInternet> stockage(NewObject<TStockageParametresInternet>(
            TypeGenreStockageParametresInternet::gspFichiersParametres, OptionStockageSansEnvoiSurLeServeur, dossiers.Get(),
            sessions.Get(), attente.Get(), nullptr, nullptr));
        const RefPtr<TServiceVelloriaActualisationJetonsOAuthSmtp> service(
            NewObject<TServiceVelloriaActualisationJetonsOAuthSmtp>([&decalage] { return MsDepuis1601Courant() + decalage; }));
        stockage->SetService(service.Get());
        const QString fichier = dossier + QStringLiteral("/config.xcfg");

        std::string ligne;
        while (std::getline(std::cin, ligne)) {
            const QStringList m = QString::fromStdString(ligne).split(u' ', Qt::SkipEmptyParts);
            if (m.isEmpty()) continue;
            try {
                if (m[0] == u"configurer" && m.size() == 6) {
                    TypeConfigSmtp c = ConfigOAuthEssai(m[1], service->Maintenant() + m[5].toLongLong() * 1000);
                    c.ConfigOAuth.IdClient = TypeLoginChiffre::Create(QUrl::fromPercentEncoding(m[2].toUtf8()));
                    c.ConfigOAuth.SecretClient = TypeMotDePasseChiffre::Create(QUrl::fromPercentEncoding(m[3].toUtf8()));
                    c.ConfigOAuth.JetonActualisation = TypeMotDePasseChiffre::Create(QUrl::fromPercentEncoding(m[4].toUtf8()));
                    stockage->SetParametresSmtp({ComptesEssai(), c});
                    std::cout << "ok" << std::endl;
                } else if (m[0] == u"compte" && (m.size() == 3 || m.size() == 6)) {
                    TypeConfigSmtp c = ConfigOAuthEssai(QString(), 0);
                    TypeConfigOAuthSmtp o;
                    o.InitialiserValeursChiffrees();
                    o.Scenario = m[1] == u"appareil" ? TypeScenarioOAuth::soaDeviceGrant : TypeScenarioOAuth::soaCodeGrant;
                    if (m[2] != u"-") o.IdClient = TypeLoginChiffre::Create(m[2]);
                    if (m.size() == 6) {
                        (o.Scenario == TypeScenarioOAuth::soaDeviceGrant ? o.PointTermPeripherique : o.PointTermAutorisation) = m[3];
                        o.PointTermJeton = m[4];
                        o.Etendue = QUrl::fromPercentEncoding(m[5].toUtf8());
                        o.Pkce = true;
                    }
                    c.ConfigOAuth = o;
                    stockage->SetParametresSmtp({ComptesEssai(), c});
                    std::cout << "ok" << std::endl;
                } else if (m[0] == u"serveur" && m.size() == 2) {
                    TypeParametresSmtp p = stockage->GetParametresSmtp();
                    p.ConfigSmtp.NomServeur = m[1];
                    stockage->SetParametresSmtp(p);
                    std::cout << "ok" << std::endl;
                } else if (m[0] == u"evaluer") {
                    std::cout << NomValeur(stockage->ActualiserEtatJetonsOAuth(false)).toStdString() << std::endl;
                } else if (m[0] == u"attendre") {
                    const RefPtr<IConditionFinDAttente> fin(NewObject<TConditionFinDAttenteMajJetonsOAuthSmtp>(service.Get(), false));
                    attente->Attendre(fin.Get(), 0);
                    std::cout << "fini" << std::endl;
                } else if (m[0] == u"avancer" && m.size() == 2) {
                    decalage += m[1].toLongLong() * 60000;
                    std::cout << "ok" << std::endl;
                } else if (m[0] == u"lire") {
                    const TypeConfigOAuthSmtp o = stockage->StrategieConfig()->Lire().ConfigOAuth;
                    struct stat st{};
                    const bool present = stat(QFile::encodeName(fichier).constData(), &st) == 0;
                    std::cout << "jetons " << EnClairEssai(o.JetonAcces).toStdString() << ' '
                              << EnClairEssai(o.JetonActualisation).toStdString() << ' '
                              << (o.ExpirationJetonAcces - service->Maintenant()) / 1000 << ' '
                              << (present ? QString::number(st.st_mode & 0777, 8).toStdString() : std::string("absent")) << std::endl;
                } else {
                    std::cout << "commande inconnue" << std::endl;
                }
            } catch (const std::exception& e) {
                std::cout << "erreur " << TexteException(e).toStdString() << std::endl;
            }
        }
        stockage->Fermer();
        TServicesApplication::Arreter();
    } catch (const std::exception& e) {
        std::cout << "erreur " << TexteException(e).toStdString() << std::endl;
        return 1;
    }
    return 0;
}
