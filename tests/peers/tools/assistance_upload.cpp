// Peer-check tool for the support-request upload: sends one request with the files given to the
// support service at the address given (the test address), trusting the authority given, through
// sessions of a configuration in the folder given.
//   assistance_upload <folder> <ca.pem> <base url> <access key> <file>...
// Prints "erreur 0|1" then "message <text with CR LF as \n and tabs as \t>".
#include "application/AttenteApplicationVcl.h"
#include "application/IdentiteEssai_testsupport.h"
#include "configuration/GestionContactAssistance.h"
#include "configuration/SessionsClientsHttp.h"
#include "core/Exception.h"
#include "core/execution/MainLoopServices.h"
#include "security/Certificat.h"
#include "serialisation/optionsets/OptionsCommunProduits.h"
#include <QApplication>
#include <QDir>
#include <QFile>
#include <iostream>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QStringList a = app.arguments().mid(1);
    if (a.size() < 4) return 2;
    try {
        const MainLoopServices boucle;
        QDir().mkpath(a[0] + QStringLiteral("/u/ROOT"));
        QDir().mkpath(a[0] + QStringLiteral("/m"));
        DefinirDossiersMagasinsCertificats(a[0] + QStringLiteral("/u"), a[0] + QStringLiteral("/m"));
        QFile ca(a[1]);
        if (!ca.open(QIODevice::ReadOnly)) return 3;
        OuvrirMagasinCertificats(QStringLiteral("ROOT"), false)->AjouterCertificat(ChargerCertificat(ca.readAll()).Get(), {});
        TypeOptionsCPCourrierAssistance& options = GOptionsCommunProduits.CourrierAssistance;
        options.urltestactive = true;
        options.urltest = a[2];
        options.cleacces = a[3];
        const RefPtr<IInformationApplication> information = NouvelleInformationEssai();
        const RefPtr<TSessionsClientsHttp> sessions(NewObject<TSessionsClientsHttp>(information.Get(), a[0] + u'/', false, nullptr));
        const RefPtr<IAttente> attente(NewObject<TAttenteApplicationVcl>());
        TGestionContactAssistance gestion(sessions.Get(), attente.Get(), QString());
        const auto envoyer = [&](const QString& ASujet, const QStringList& AFichiers) {
            TMailAssistance mail;
            mail.FExpediteur = QStringLiteral("admin@lycee.fr");
            mail.FDestinataire = QStringLiteral("assistance@exemple.fr");
            mail.FClientId = QStringLiteral("C-42");
            mail.FProduit = QStringLiteral("Serveur MERIDAL");
            mail.FSujet = ASujet;
            mail.FDescription = QStringLiteral("<p>ligne 1</p>\r\n<p>ligne 2 é</p>");
            for (const QString& f : AFichiers) mail.AjouterFichier(f);
            const RefPtr<IResultat> resultat = gestion.EnvoyerAttente(mail);
            QString message = resultat->GetMessage();
            message.replace(QStringLiteral("\r\n"), QStringLiteral("\\n")).replace(u'\t', QStringLiteral("\\t"));
            std::cout << "erreur " << (resultat->EstErreur() ? 1 : 0) << std::endl << "message " << message.toStdString() << std::endl;
        };
        envoyer(QStringLiteral("Demande"), a.mid(4));
        // a later request of the same sender sends the cookie it holds again
        envoyer(QStringLiteral("Suite"), {});
        TServicesApplication::Arreter();
    } catch (const std::exception& e) {
        std::cout << "exception " << TexteException(e).toStdString() << std::endl;
        return 1;
    }
    return 0;
}
