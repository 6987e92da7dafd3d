// Peer-check tool for the OAuth 2 token retrieval of the SMTP accounts: the retriever and its
// waiting dialog (offscreen, its own pull timer) against an https provider whose authority's PEM
// file is trusted. One command per line on standard input:
//   code <gateway> <authorisation> <token> <client> <pkce 0|1>
//       -> "adresse <address shown>" once the dialog waits, then the outcome
//   appareil <device> <token> <client>
//       -> "attente <code line shown> <address shown> <QR image file>" once it waits, then the outcome
//   smtp <server> <port> <account>   -> the SMTP settings test with the last access token (XOAUTH2)
// Outcome: "ok <access> <refresh> <seconds left>", "annule" or "erreur <message on one line>".
#include "CommunProduits/Affichage/editions/VWEdit.h"
#include "CommunProduits/Affichage/libelles/VWLabel.h"
#include "application/AttenteApplicationVcl.h"
#include "application/IdentiteEssai_testsupport.h"
#include "configuration/SessionsClientsHttp.h"
#include "core/Exception.h"
#include "core/TempsUtc.h"
#include "core/execution/MainLoopServices.h"
#include "core/execution/ServicesApplication.h"
#include "core/system/Registre.h"
#include "mail/ConvertisseurEMail.h"
#include "mail/GestionnaireMethodeEnvoiEMail.h"
#include "mail/MethodeSmtpAsync.h"
#include "mail/TestParametresSMTP.h"
#include "mail/oauth/FicheLancementAuthNavigateur.h"
#include "mail/oauth/RecuperateurJetonsOAuth2ClientGraphique.h"
#include "mail/parametres/ParametresSmtpEssai_testsupport.h"
#include "security/Certificat.h"
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTimer>
#include <iostream>
#include <string>

namespace {

// Folds a text onto one line for the line-based output: "a\r\nb" becomes "a | b". The "\r\n" pairs
// go first; replacing '\n' first would leave a stray '\r' before each separator.
std::string UneLigne(const QString& ATexte)
{
    QString t = ATexte;
    t.replace(QStringLiteral("\r\n"), QStringLiteral(" | ")).replace(u'\n', QStringLiteral(" | "));
    return t.toStdString();
}

} // namespace

// Takes a working folder and the authority's PEM file. Exits with 2 when either is missing, 1 when
// the setup raises, and 0 at the end of the input, even if some commands failed.
int main(int argc, char** argv)
{
    // Must precede the QApplication, whose constructor picks the platform plugin.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Qt has already removed the options it recognises, and mid(1) drops the program name, so a[0]
    // is the folder and a[1] the PEM file.
    const QStringList a = app.arguments().mid(1);
    if (a.size() < 2) return 2;
    try {
        // Declared first in the block, so destroyed last, after the sessions, the waiting object
        // and the timer.
        const MainLoopServices boucle;
        const QString dossier = a[0];
        // The store folders are created before they are declared, with a ROOT folder on the user
        // side for the authority added below.
        QDir().mkpath(dossier + QStringLiteral("/certificats/u/ROOT"));
        QDir().mkpath(dossier + QStringLiteral("/certificats/m"));
        DefinirDossiersMagasinsCertificats(dossier + QStringLiteral("/certificats/u"), dossier + QStringLiteral("/certificats/m"));
        QFile ca(a[1]);
        if (!ca.open(QIODevice::ReadOnly)) throw Exception(QStringLiteral("autorité illisible"));
        // Done before the HTTP sessions are created, so that the authority is in the ROOT store
        // when the first https request is made.
        OuvrirMagasinCertificats(QStringLiteral("ROOT"), false)->AjouterCertificat(ChargerCertificat(ca.readAll()).Get(), {});
        DefinirCheminsRegistre(QString(), dossier + QStringLiteral("/registre-machine.kv"));
        const RefPtr<IInformationApplication> information = NouvelleInformationEssai();
        const RefPtr<TSessionsClientsHttp> sessions(
            NewObject<TSessionsClientsHttp>(information.Get(), dossier + QStringLiteral("/http/"), false, nullptr));
        const RefPtr<IAttente> attente(NewObject<TAttenteApplicationVcl>());
        // Lives outside the loop to carry the access token from a successful "code" or "appareil"
        // to a later "smtp". A cancelled or failed retrieval leaves the earlier token in place,
        // and before the first success it is default-constructed.
        TypeMotDePasseChiffre dernierAcces;

        // announces the waiting dialog once, as a user would read it
        bool annonce = false;
        QString commande;
        // The retrieval calls below do not return while their dialog is open. This timer fires
        // from the event loop that runs meanwhile, which lets the tool print what the dialog shows
        // before the outcome is known.
        QTimer guet;
        guet.setInterval(100);
        QObject::connect(&guet, &QTimer::timeout, &guet, [&] {
            auto* f = dynamic_cast<TFicheLancementAuthNavigateur*>(QApplication::activeModalWidget());
            // With no modal window, or one of another class, the cast gives null and the next
            // tick, 100 ms later, looks again. The flag keeps the later ticks from repeating the
            // announcement.
            if (!f || annonce) return;
            annonce = true;
            if (commande == u"code") {
                std::cout << "adresse " << f->edUrl()->text().toStdString() << std::endl;
            } else {
                const QString image = dossier + QStringLiteral("/qr.png");
                // Enlarged four times, so a 33-pixel code is saved 132 pixels wide. The file is
                // written before its path is printed, so a reader can open it on receiving the
                // line; the next device request overwrites it.
                f->QRCode().scaled(f->QRCode().size() * 4).save(image);
                std::cout << "attente " << UneLigne(f->LabelCodeUtilisateur()->Caption()) << " | " << f->edUrl()->text().toStdString()
                          << " | " << image.toStdString() << std::endl;
            }
        });
        guet.start();

        std::string ligne;
        // No event loop runs while getline waits, so the timer stays quiet between commands.
        while (std::getline(std::cin, ligne)) {
            // Runs of spaces count as one separator, so a field can be neither empty nor contain a
            // space. A blank line gives no fields and is skipped without an answer.
            const QStringList m = QString::fromStdString(ligne).split(u' ', Qt::SkipEmptyParts);
            if (m.isEmpty()) continue;
            // The command and the flag are set before the request starts, because the timer's
            // lambda reads both by reference: one picks the line format, the other allows one new
            // announcement.
            commande = m[0];
            annonce = false;
            try {
                bool ok = false, avecJetons = false;
                TypeMotDePasseChiffre acces, actualisation;
                int64_t expiration = 0;
                // The size counts the command word, so "code" with its five fields makes 6. A
                // wrong number of fields falls through to "commande inconnue".
                if (m[0] == u"code" && m.size() == 6) {
                    // The three address positions are gateway, authorisation and token for this
                    // scenario, with an empty one before the token; the device scenario leaves the
                    // first two empty and puts its device address in that third place.
                    TRecuperateurJetonsOAuth2ClientGraphique r(attente.Get(), sessions->GetSession(), TypeScenarioOAuth::soaCodeGrant, m[1],
                                                               m[2], QString(), m[3], TypeLoginChiffre::Create(m[4]),
                                                               TypeMotDePasseChiffre::Create(QString()), QStringLiteral("smtp offline_access"),
                                                               QStringLiteral("envoi@exemple.fr"), m[5] == u"1", QString());
                    r.DemanderJetonsCodeGrant(nullptr, nullptr, ok, avecJetons, acces, actualisation, expiration);
                } else if (m[0] == u"appareil" && m.size() == 4) {
                    TRecuperateurJetonsOAuth2ClientGraphique r(attente.Get(), sessions->GetSession(), TypeScenarioOAuth::soaDeviceGrant,
                                                               QString(), QString(), m[1], m[2], TypeLoginChiffre::Create(m[3]),
                                                               TypeMotDePasseChiffre::Create(QString()), QStringLiteral("smtp offline_access"),
                                                               QStringLiteral("envoi@exemple.fr"), false, QString());
                    r.DemanderJetonsDeviceGrant(nullptr, nullptr, ok, avecJetons, acces, actualisation, expiration);
                } else if (m[0] == u"smtp" && m.size() == 4) {
                    // Starts from test settings whose token expires 3600000 ms, one hour, from
                    // now, then replaces the server, port, login and access token with those of
                    // this run.
                    TypeParametresSmtp p{ComptesEssai(), ConfigOAuthEssai(QStringLiteral("https://127.0.0.1/inutile"), MsDepuis1601Courant() + 3600000)};
                    p.ConfigSmtp.NomServeur = m[1];
                    p.ConfigSmtp.PortTcpServeur = uint16_t(m[2].toUInt());
                    p.ConfigSmtp.Identifiant = TypeLoginChiffre::Create(m[3]);
                    // A duplicate is handed over, so dernierAcces keeps its value for further
                    // "smtp" commands.
                    p.ConfigSmtp.ConfigOAuth.JetonAcces = dernierAcces.Dupliquer();
                    TypeInfoExpediteurSmtp info = p.ComptesExpediteur.GetInfoExpediteur();
                    // The account serves both as login and as sender address.
                    info.NomEtAdresse = TypeNomEtAdresseEMail::Create(QStringLiteral("Secrétariat"), m[3]);
                    p.ComptesExpediteur.AjouterInfoExpediteur(info);
                    const RefPtr<IInstanciateurConvertisseurEMail> convertisseur(NewObject<TInstanciateurConvertisseurStandard>());
                    const RefPtr<IGestionnaireMethodeEnvoiEMail> gestionnaire(
                        NewObject<TGestionnaireMethodeEnvoiEMail>(convertisseur.Get(), nullptr));
                    const RefPtr<IConstructeurMethodeEnvoiEMail> smtp(NewObject<TConstructeurMethodeSmtpAsync>(attente.Get()));
                    gestionnaire->AjouterConstructeur(smtp.Get());
                    TTestParametresSMTP test(information.Get());
                    test.SetParametresSmtp(p);
                    test.SetGestionnaireMethodeEnvoiEMail(gestionnaire.Get());
                    const RefPtr<IResultat> resultat = test.Tester(nullptr);
                    // A null result counts as a success, just like one that is not an error.
                    if (resultat && resultat->EstErreur()) std::cout << "erreur " << UneLigne(resultat->GetMessage()) << std::endl;
                    else std::cout << "envoye" << std::endl;
                    // Skips the token outcome below, which would otherwise print "annule" since ok
                    // is still false.
                    continue;
                } else {
                    std::cout << "commande inconnue" << std::endl;
                    continue;
                }
                // No exception but no success either: reported as a cancellation, and dernierAcces
                // is not touched.
                if (!ok) {
                    std::cout << "annule" << std::endl;
                    continue;
                }
                dernierAcces = acces.Dupliquer();
                // The expiry is in milliseconds on the same clock as MsDepuis1601Courant, and the
                // division drops the fraction: 3599400 ms left prints 3599.
                std::cout << "ok " << EnClairEssai(acces).toStdString() << ' ' << EnClairEssai(actualisation).toStdString() << ' '
                          << (expiration - MsDepuis1601Courant()) / 1000 << std::endl;
            } catch (const std::exception& e) {
                // Caught inside the loop, so one failed request does not end the run.
                std::cout << "erreur " << UneLigne(TexteException(e)) << std::endl;
            }
        }
        // Runs while the sessions, the waiting object and the main loop services still exist, as
        // they are destroyed only at the end of this block.
        TServicesApplication::Arreter();
    } catch (const std::exception& e) {
        // Reached mostly by setup failures such as an unreadable authority file, since errors
        // raised while handling a command are caught in the loop.
        std::cout << "erreur " << UneLigne(TexteException(e)) << std::endl;
        return 1;
    }
    return 0;
}
