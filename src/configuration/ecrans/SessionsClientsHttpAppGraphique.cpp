/*
 * Puts the question for a proxy's credentials to the user and opens the HTTP configuration form. A
 * request on the main thread asks directly and one on a worker goes through FRelais with a
 * blocking call; both end in DemanderSurFilPrincipal, which fills the record only when the answer
 * is yes. Secondary sessions forward their question to the main ones and so take the same path.
 * The sessions must be built on the main thread, as Preparer notes the current thread and creates
 * the relay on it. While the form is open, an idle service checks the configuration for changes.
 */
#include "configuration/ecrans/SessionsClientsHttpAppGraphique.h"

#include "CommunProduits/Affichage/dialogues/DlgVerificationMDP.h"
#include "configuration/ecrans/FicheConfigClientsHttp.h"
#include "core/Format.h"

#include <QCoreApplication>
#include <QPointer>
#include <QScopeGuard>

VW_RESOURCESTRING(STitreDemandeAuthentification, "Demande d'authentification");
// The %s receives the proxy's address as the request gave it, for example proxy.lan:3128.
VW_RESOURCESTRING(SExplicationAuthentificationProxy, "Veuillez vous authentifier auprès du serveur proxy %s");

namespace {

// One function shared by all the sessions of the program, created empty at the first call. Empty
// means that the real dialog is used.
TSessionsClientsHttpAppGraphique::TDemandeIdentification& DemandeIdentification()
{
    static TSessionsClientsHttpAppGraphique::TDemandeIdentification d;
    return d;
}

// The characters are overwritten before the string is emptied, since clear alone would give up the
// buffer with the text still in it.
void Effacer(QString& ATexte)
{
    ATexte.fill(QChar(u'\0'));
    ATexte.clear();
}

// The secondary sessions of a worker's request (on the same configuration thread): a proxy
// that asks for credentials reaches the user through the graphical sessions.
class TSessionsSecondairesAppGraphique : public TSessionsClientsHttp
{
    VW_CLASS(TSessionsSecondairesAppGraphique, TSessionsClientsHttp)
public:
    // The configuration thread is shared with the main sessions instead of a second one being
    // started.
    TSessionsSecondairesAppGraphique(TSessionsClientsHttpAppGraphique* APrincipales)
        : inherited(APrincipales->ThreadConfig(), TSecondaire{}), FPrincipales(APrincipales)
    {
    }

protected:
    bool DemanderInfoAuthProxy(const QString& AProxy, TypeInfoAuthHttp& AInfoAuth) override
    {
        return FPrincipales->DemanderInfoAuthProxy(AProxy, AInfoAuth);
    }

private:
    // This reference keeps the main sessions alive for as long as a worker's request may still
    // have a question to put.
    RefPtr<TSessionsClientsHttpAppGraphique> FPrincipales;
};

}   // namespace

void TSessionsClientsHttpAppGraphique::DefinirDemandeIdentification(TDemandeIdentification ADemande)
{
    // An empty function brings the real dialog back. Call it while no request can be asking.
    DemandeIdentification() = std::move(ADemande);
}

TSessionsClientsHttpAppGraphique::TSessionsClientsHttpAppGraphique(IInformationApplication* AInformationApplication,
                                                                   IDossierSpecial* ADossierSpecial, bool AAvecNomMachine)
    : inherited(AInformationApplication, ADossierSpecial, AAvecNomMachine)
{
    Preparer();
}

TSessionsClientsHttpAppGraphique::TSessionsClientsHttpAppGraphique(IInformationApplication* AInformationApplication,
                                                                   const QString& ADossierFichier, bool AAvecNomMachine,
                                                                   TTraceSimple* ATrace)
    : inherited(AInformationApplication, ADossierFichier, AAvecNomMachine, ATrace)
{
    Preparer();
}

TSessionsClientsHttpAppGraphique::~TSessionsClientsHttpAppGraphique() = default;

void TSessionsClientsHttpAppGraphique::Preparer()
{
    // A QObject belongs to the thread that creates it, and queued calls are run there. This is why
    // both lines must run on the same thread.
    FFilPrincipal = std::this_thread::get_id();
    FRelais = std::make_unique<QObject>();
}

void TSessionsClientsHttpAppGraphique::AfficherConfiguration(QWidget* AOwner, IAttente* AAttente, int32_t AOption)
{
    // 1: what the browsers and WPAD know reaches the choosers while the form is open
    LancerRecherchesProxies();
    // 2, 4
    const RefPtr<TServiceVerificationChangementConfig> service(NewObject<TServiceVerificationChangementConfig>(this));
    TServicesApplication::Ajouter(service.Get(), TypeDeclenchementServiceVelloria::dsvIdle,
                                  TypePrioriteServiceVelloria::psvIndifferent, true);
    // Locals are destroyed in reverse order, so the form goes first and the service is removed
    // after it, also when exec throws.
    const auto retrait = qScopeGuard([&service] { TServicesApplication::Enlever(service.Get()); });
    // 3
    const QPointer<TFicheConfigClientsHttp> fiche(CreerFiche<TFicheConfigClientsHttp>(AOwner, this, AAttente, AOption != 0));
    // The pointer becomes null if the owner has already destroyed the form, and deleting null does
    // nothing.
    const auto liberation = qScopeGuard([&fiche] { delete fiche.data(); });
    fiche->exec();
}

bool TSessionsClientsHttpAppGraphique::DemanderInfoAuthProxy(const QString& AProxy, TypeInfoAuthHttp& AInfoAuth)
{
    // The direct call is more than a shortcut: a blocking queued call to the thread that makes it
    // would wait for itself for ever.
    if (std::this_thread::get_id() == FFilPrincipal) return DemanderSurFilPrincipal(AProxy, AInfoAuth);
    // a window never opens on a worker: the question is put on the main thread, this thread
    // waiting for the answer; the relay gone (the service ending), the answer is no
    if (!FRelais || !QCoreApplication::instance()) return false;
    // The lambda writes into these locals by reference, which holds because this thread stays in
    // the call until the lambda has finished. A call that could not be delivered leaves the answer
    // at false.
    bool reponse = false;
    TypeInfoAuthHttp info;
    const QString proxy = AProxy;
    QMetaObject::invokeMethod(
        FRelais.get(), [this, &reponse, &info, proxy] { reponse = DemanderSurFilPrincipal(proxy, info); },
        Qt::BlockingQueuedConnection);
    // The caller's record changes only after a yes, and receives a duplicate rather than the
    // record filled on the other thread.
    if (reponse) AInfoAuth = info.Dupliquer();
    return reponse;
}

RefPtr<ISessionsClientsHttp> TSessionsClientsHttpAppGraphique::CreerSessionsSecondaires()
{
    return RefPtr<ISessionsClientsHttp>(NewObject<TSessionsSecondairesAppGraphique>(this));
}

bool TSessionsClientsHttpAppGraphique::DemanderSurFilPrincipal(const QString& AProxy, TypeInfoAuthHttp& AInfoAuth)
{
    const QString titre = LoadResString(STitreDemandeAuthentification);
    const QString explication = Format(LoadResString(SExplicationAuthentificationProxy), {AProxy});
    QString login, motDePasse;
    // Set before the question, so that the typed texts are wiped on every way out: a refusal, a
    // success or an exception.
    const auto effacement = qScopeGuard([&] {
        Effacer(login);
        Effacer(motDePasse);
    });
    // The empty QString is the identifier proposed at first, so the dialog opens with that field
    // blank.
    const bool ok = DemandeIdentification() ? DemandeIdentification()(titre, explication, login, motDePasse)
                                            : DemanderLoginEtMotDePasse(titre, explication, QString(), login, motDePasse);
    if (!ok) return false;
    AInfoAuth.Identifiant.AffecterEnClair(login);
    AInfoAuth.MotDePasse.AffecterEnClair(motDePasse);
    return true;
}

TServiceVerificationChangementConfig::TServiceVerificationChangementConfig(IConfigClientsHttp* ASessions)
    : inherited(true), FSessions(ASessions)
{
}

bool TServiceVerificationChangementConfig::Executer()
{
    if (FSessions) FSessions->VerifierChangementConfig(false);
    return true;
}
