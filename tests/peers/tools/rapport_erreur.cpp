// Peer-check tool for the error report service: posts one report to the address given (as the
// test address of "RapportErreurTest") through sessions of a configuration in the folder given.
//   rapport_erreur <folder> <url> <comment>
// Prints "envoye 1" when the answer was a success, else "envoye 0 <message>".
#include "application/IdentiteEssai_testsupport.h"
#include "configuration/ServiceRapportErreur.h"
#include "configuration/SessionsClientsHttp.h"
#include "core/Exception.h"
#include "core/execution/MainLoopServices.h"
#include "serialisation/optionsets/OptionsCommunProduits.h"
#include <QApplication>
#include <iostream>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QStringList a = app.arguments().mid(1);
    if (a.size() < 3) return 2;
    try {
        const MainLoopServices boucle;
        GOptionsCommunProduits.RapportErreurTest.urlactive = true;
        GOptionsCommunProduits.RapportErreurTest.url = a[1];
        const RefPtr<IInformationApplication> information = NouvelleInformationEssai();
        const RefPtr<TSessionsClientsHttp> sessions(NewObject<TSessionsClientsHttp>(information.Get(), a[0] + u'/', false, nullptr));
        const RefPtr<TServiceRapportErreur> service(NewObject<TServiceRapportErreur>(
            sessions.Get(), QStringLiteral("Console"), QStringLiteral("AdminServeur"), QStringLiteral("FR"),
            TypeVersion{2024, 1, 0, 7}, TypePlateforme::win64, QStringLiteral("console-admin+1A2B")));
        TContenuRapportErreur contenu;
        contenu.Date = MaintenantLocal();
        contenu.Machine = QStringLiteral("poste.lycee.lan");
        contenu.Systeme = QStringLiteral("Debian GNU/Linux 12 (bookworm)");
        contenu.Classe = QStringLiteral("EAccessViolation");
        contenu.Message = QStringLiteral("Violation d'accès <0x0> & \"fin\" ]]> \u00e9\u4e2d");
        contenu.AffichageCourant = QStringLiteral("Liste des serveurs");
        contenu.SeparateurDecimal = u',';
        contenu.Occurrences = a[2];
        const bool envoye = service->Envoyer(contenu);
        std::cout << "envoye " << (envoye ? 1 : 0) << ' ' << service->MessageEchec().toStdString() << std::endl;
        TServicesApplication::Arreter();
    } catch (const std::exception& e) {
        std::cout << "erreur " << TexteException(e).toStdString() << std::endl;
        return 1;
    }
    return 0;
}
