/*
 * Shows a data server's own journal in the shared journal frame and adds a box for the service's
 * error reports. The frame passes itself to Initialiser as the source, so the page reader calls
 * back into GetJournal or GetTexteJournal, which look up the journal service through the entity at
 * each call. A load first fills the page, then reads the box's state from the server. The frame
 * stays registered with the entity for refreshes from the end of its constructor to the start of
 * its destructor, and so relies on the entity outliving it.
 */
#include "console/dataservers/FrameJournalDesEvenementsAS.h"

#include "CommunProduits/Affichage/boutons/VWRadioCheck.h"
#include "CommunProduits/Affichage/drawing/MessageSimple.h"
#include "console/dataservers/GestionServeurAdministreServeurMD.h"
#include "console/users/GestionASParametresAffichage.h"
#include "core/ResourceString.h"
#include "sessions/types/ServicesApplicatifs.h"

#include <QGuiApplication>
#include <QVBoxLayout>

VW_RESOURCESTRING(SJeRapportsErreurs, "Envoyer automatiquement les rapports d'erreurs du service à VELLORIA WORKS");
VW_RESOURCESTRING(SJeConnexionInterrompue, "Connexion interrompue");

namespace {

// Null as soon as one step is missing: entity, interlocutor for the mask, proxy list or service.
// Callers take null as "no journal" and not as an error.
RefPtr<IServiceFournisseurJournalEvenements> ServiceJournal(TGestionServeurAdministreServeurMD* AEntite, int32_t AMasque)
{
    const RefPtr<IInterlocuteur> invocateur = AEntite ? AEntite->GetInvocateur(AMasque) : nullptr;
    if (!invocateur || !invocateur->GetListeProxies()) return {};
    RefPtr<IInterface> proxy;
    if (!invocateur->GetListeProxies()->TryGetServiceDeGuid(GuidDInterface<IServiceFournisseurJournalEvenements>(), proxy))
        return {};
    // The lookup by GUID gives a plain IInterface, so the typed interface still has to be queried
    // from it.
    return Interroger<IServiceFournisseurJournalEvenements>(proxy);
}

} // namespace

TFrameJournalDesEvenementsAS::TFrameJournalDesEvenementsAS(QWidget* AOwner, TGestionServeurAdministreServeurMD* AEntite,
                                                           ISessionsClientsHttp* ASessions, IAttente* AAttente, int32_t AMasque,
                                                           const QStringList& ACategories)
    : inherited(AOwner), FEntite(AEntite), FMasque(AMasque)
{
    setObjectName(QStringLiteral("TFrameJournalDesEvenementsAS"));
    // Before Initialiser: MettreAJourBoite does nothing while the box is null, so a load made
    // earlier would leave it unset.
    AjouterBoite();
    Initialiser(this, ACategories, AEntite ? AEntite->InformationApplication.Get() : nullptr, ASessions, AAttente);
    // the list's columns as this user left them
    if (auto* affichage = FEntite ? FEntite->GetObjet<TGestionASParametresAffichage>() : nullptr) {
        affichage->DeclarerListe(QLatin1String(ElementListeJournal), QLatin1String(CleListeJournal), ColonnesPersistees());
        try {
            affichage->ChargerSiNecessaire();
        } catch (const std::exception&) {
            // an unreadable file: the default layout
        }
        // Reached after a failed read too, so the destructor's SauverColonnes still has this
        // layout to write into.
        SetPersistanceColonnes(affichage->PersistanceListe(QLatin1String(CleListeJournal)));
    }
    if (FEntite) FEntite->AjouterActualisable(this, false);
}

TFrameJournalDesEvenementsAS::~TFrameJournalDesEvenementsAS()
{
    if (!FEntite) return;
    // Unregistered first, with the same flag as at registration, so that no refresh reaches a
    // frame being destroyed.
    FEntite->RetirerActualisable(this, false);
    if (auto* affichage = FEntite->GetObjet<TGestionASParametresAffichage>()) {
        // Copies the list's present columns into the layout before Enregistrer saves it; the other
        // order would save the old ones.
        SauverColonnes();
        try {
            affichage->Enregistrer();
        } catch (const std::exception&) {
            // the layout is lost, nothing else
        }
    }
}

void TFrameJournalDesEvenementsAS::AjouterBoite()
{
    CBRapportErreur = new TVWCheckBox(ZoneHaut());
    CBRapportErreur->setObjectName(QStringLiteral("CBRapportErreur"));
    CBRapportErreur->SetCaption(LoadResString(SJeRapportsErreurs));
    CBRapportErreur->OnClick = TNotifyEvent::De<&TFrameJournalDesEvenementsAS::CBRapportErreurClick>(this);
    // The cast is unchecked: the base frame must give ZoneHaut a QVBoxLayout.
    auto* haut = static_cast<QVBoxLayout*>(ZoneHaut()->layout());
    haut->setContentsMargins(4, 4, 4, 8);
    haut->addWidget(CBRapportErreur);
}

void TFrameJournalDesEvenementsAS::CBRapportErreurClick(QObject*)
{
    try {
        // Thrown only to join the catch below, so a missing entity and a failed call give the same
        // message.
        if (!FEntite) throw Exception(LoadResString(SJeConnexionInterrompue));
        FEntite->GetService<IServiceAdministrationApplicatifServeur>()->SetConfigRapportErreur(CBRapportErreur->Checked());
    } catch (const std::exception&) {
        MessageInformation(LoadResString(SJeConnexionInterrompue), QString());
    }
}

void TFrameJournalDesEvenementsAS::MettreAJourBoite()
{
    if (!FEntite || !CBRapportErreur) return;
    try {
        RefPtr<IServiceAdministrationApplicatifServeur> service;
        // Set without a click, otherwise showing the server's value would run CBRapportErreurClick
        // and send it straight back.
        if (FEntite->TryGetService(service) && service) TVWCustomRadioCheck::SetCheckedSansClick(CBRapportErreur, service->GetConfigRapportErreur());
    } catch (const std::exception&) {
        // the box keeps its state
    }
}

void TFrameJournalDesEvenementsAS::Charger()
{
    inherited::Charger();
    MettreAJourBoite();
}

TDocumentDOM TFrameJournalDesEvenementsAS::GetJournal(const QStringList& ACategories, int32_t AIndiceJournal)
{
    const RefPtr<IServiceFournisseurJournalEvenements> service = ServiceJournal(FEntite, FMasque);
    if (!service) return {};
    // The QString overload is meant for decoded text and ignores the encoding named in the XML
    // declaration.
    return LireDocumentJournal(service->GetJournal(TTableauOuvert<QString>(ACategories), AIndiceJournal));
}

// False only without a service; whatever text the service returns, even an empty one, gives true
// and is left for the page reader to check.
bool TFrameJournalDesEvenementsAS::GetTexteJournal(const QStringList& ACategories, int32_t AIndiceJournal, QString& ATexte)
{
    const RefPtr<IServiceFournisseurJournalEvenements> service = ServiceJournal(FEntite, FMasque);
    if (!service) return false;
    ATexte = service->GetJournal(TTableauOuvert<QString>(ACategories), AIndiceJournal);
    return true;
}

TInstanciateurJournalDesEvenements::TInstanciateurJournalDesEvenements(TEntiteAdministrable* AEntite, ISessionsClientsHttp* ASessions,
                                                                       IAttente* AAttente, int32_t AMasque)
    : inherited(AEntite), FSessions(ASessions), FAttente(AAttente), FMasque(AMasque)
{
}

QWidget* TInstanciateurJournalDesEvenements::CreerFrame(QWidget* AOwner)
{
    // Asks the keyboard's state at this moment, where keyboardModifiers() would give the one known
    // from the last events received.
    const Qt::KeyboardModifiers touches = LireTouches ? LireTouches() : QGuiApplication::queryKeyboardModifiers();
    const bool toutes = (touches & Qt::ShiftModifier) && (touches & Qt::ControlModifier);
    // An empty list asks for every category: Shift+Ctrl gives {}, Shift alone still gives
    // {"HIST"}. The cast is unchecked and holds because the registration below passes only this
    // type of entity.
    return new TFrameJournalDesEvenementsAS(AOwner, static_cast<TGestionServeurAdministreServeurMD*>(FEntite), FSessions.Get(),
                                            FAttente.Get(), FMasque, toutes ? QStringList() : GetCategories());
}

void DeclarerPageJournalDesEvenements()
{
    EnregistrerInstanciateurPageServeurMD(QStringLiteral("JOURNALADMIN"), [](TGestionServeurAdministreServeurMD* AEntite) {
        return RefPtr<IInstanciateurFrameAS>(NewObject<TInstanciateurJournalDesEvenements>(
            AEntite, AEntite->SessionsHttp.Get(), AEntite->Attente.Get(), TFrameJournalDesEvenementsAS::MasqueInterlocuteurServeur));
    });
}
