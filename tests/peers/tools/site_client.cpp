// Peer-check tool for the requests to the customer site: sends one forum or call-back request to
// the address given (as the test address) through sessions of a configuration in the folder
// given, and prints what the answer handler was asked.
//   site_client <folder> forum|rappel <url> <country code>
//   site_client <folder> adresse <country code>     (the forum address without a test address)
// Prints "ouvrir <url>" or "erreur <title>|<message with CR LF as \n>".
#include "application/AttenteApplicationVcl.h"
#include "application/IdentiteEssai_testsupport.h"
#include "configuration/AccesSiteClient.h"
#include "configuration/SessionsClientsHttp.h"
#include "core/Exception.h"
#include "core/execution/MainLoopServices.h"
#include "serialisation/optionsets/OptionsCommunProduits.h"
#include <QApplication>
#include <iostream>

namespace {

// Sends one request to the customer site and turns its outcome into a line of output. The request
// is started first, then main waits on a TConditionService, which watches both the service and
// this handler. Either answer method prints its line and sets Fini, which ends the wait and tells
// main that an answer was given. The address mode returns early, without creating sessions or
// sending anything.
class TExploitantSortie : public TAvecInterfaces<TObjetInterfacable, IExploitantReponseAccesSiteClient>
{
    VW_CLASS(TExploitantSortie, TObjetInterfacable)
public:
    TExploitantSortie() : inherited(true) {}
    void OuvrirUrl(const QString& AUrl) override
    {
        std::cout << "ouvrir " << AUrl.toStdString() << std::endl;
        Fini = true;
    }
    void AfficherErreur(const QString& ATitre, const QString& AMessage) override
    {
        QString m = AMessage;
        // Keeps the answer on one output line: a message of "a", CR LF, "b" is printed as a\nb
        // with a literal backslash. A lone LF is left as it is.
        m.replace(QStringLiteral("\r\n"), QStringLiteral("\\n"));
        std::cout << "erreur " << ATitre.toStdString() << '|' << m.toStdString() << std::endl;
        Fini = true;
    }
    bool Fini = false;
};

class TConditionService : public TAvecInterfaces<TObjetInterfacable, IConditionFinDAttente>
{
    VW_CLASS(TConditionService, TObjetInterfacable)
public:
    // Both pointers are held without a reference, so the caller must keep the service and the
    // handler alive for as long as the condition may be evaluated.
    TConditionService(TServiceAccesSiteClient_Base* AService, TExploitantSortie* AExploitant)
        : inherited(true), FService(AService), FExploitant(AExploitant)
    {
    }
    // True on a stop request, once the handler has answered, or when no request is running.
    // Because of that last case the request must be started before the wait, otherwise the
    // condition would hold at once.
    bool EstAtteinte(bool AArret, bool) override { return AArret || (!FService->RequeteEnCours() && FDemarre) || FExploitant->Fini; }
    bool FDemarre = true;

private:
    TServiceAccesSiteClient_Base* FService;
    TExploitantSortie* FExploitant;
};

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QStringList a = app.arguments().mid(1);
    // Three arguments are enough for the address mode, where a[2] is the country code; the sending
    // modes need a fourth, checked further down, since a[2] is then the URL and a[3] the country.
    if (a.size() < 3) return 2;
    try {
        const MainLoopServices boucle;
        if (a[1] == QLatin1String("adresse")) {
            GOptionsCommunProduits.DemandeAccesForum.urlactive = false;
            std::cout << TServiceDemandeAccesForum::Adresse(a[2]).toStdString() << std::endl;
            return 0;
        }
        if (a.size() < 4) return 2;
        // Both test addresses are set whichever request is chosen, so the branches below need no
        // setup of their own.
        GOptionsCommunProduits.DemandeAccesForum.urlactive = true;
        GOptionsCommunProduits.DemandeAccesForum.url = a[2];
        GOptionsCommunProduits.DemandeRappelTelephoniqueTest.urlactive = true;
        GOptionsCommunProduits.DemandeRappelTelephoniqueTest.url = a[2];
        const RefPtr<IInformationApplication> information = NouvelleInformationEssai();
        const RefPtr<TSessionsClientsHttp> sessions(NewObject<TSessionsClientsHttp>(information.Get(), a[0] + u'/', false, nullptr));
        const RefPtr<TExploitantSortie> exploitant(NewObject<TExploitantSortie>());
        const TypeVersion version{2024, 1, 0, 7};
        RefPtr<TServiceAccesSiteClient_Base> service;
        if (a[1] == QLatin1String("forum")) {
            const RefPtr<TServiceDemandeAccesForum> forum(NewObject<TServiceDemandeAccesForum>(sessions.Get(), exploitant.Get()));
            // Takes a second reference, because forum goes out of scope at the end of this branch
            // while the request is still to be waited for.
            service = RefPtr<TServiceAccesSiteClient_Base>(forum.Get());
            forum->DemanderAccesForum(QStringLiteral("C-42"), a[3], QStringLiteral("Serveur MERIDAL"), version, true);
        } else {
            const RefPtr<TServiceDemandeRappelTelephonique> rappel(
                NewObject<TServiceDemandeRappelTelephonique>(sessions.Get(), exploitant.Get()));
            service = RefPtr<TServiceAccesSiteClient_Base>(rappel.Get());
            rappel->DemanderRappelTelephonique(QStringLiteral("C-42"), a[3], QStringLiteral("Serveur MERIDAL"), version);
        }
        const RefPtr<IAttente> attente(NewObject<TAttenteApplicationVcl>());
        const RefPtr<IConditionFinDAttente> condition(NewObject<TConditionService>(service.Get(), exploitant.Get()));
        attente->Attendre(condition.Get(), 100);
        // Reached without an answer when the wait ended on a stop or because the request finished
        // without calling the handler.
        if (!exploitant->Fini) std::cout << "rien" << std::endl;
        // Drops main's reference to the service before the application services are stopped; the
        // condition still holds its bare pointer and must not be evaluated after this.
        service = nullptr;
        TServicesApplication::Arreter();
    } catch (const std::exception& e) {
        std::cout << "exception " << TexteException(e).toStdString() << std::endl;
        return 1;
    }
    return 0;
}
