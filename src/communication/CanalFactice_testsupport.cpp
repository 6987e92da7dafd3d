/*
 * Simulates channels between interlocutors in one thread: an end stamps and queues what it is
 * given, and nothing reaches the other side until Livrer or Pomper is called. TInvocateurEssai
 * builds a synchronous call on this by subscribing for the answer, routing the request, pumping
 * the channels, then returning or raising what came back. The service and the subscribers write
 * what happens to them into string lists that a test can compare. CapturerAvec bypasses channels
 * altogether and keeps just the encoded call. A channel has to be opened before messages sent
 * through its ends are queued.
 */
#include "communication/CanalFactice_testsupport.h"
#include "core/Format.h"
#include "serialisation/invocation/LoopbackInvoker.h"

// Doubler(21) journals "Doubler 21" and returns 42, so a test can check both that the call arrived
// and that its result came back.
int32_t TServiceEssaiRoutes::Doubler(int32_t AValeur)
{
    FJournal->append(QStringLiteral("Doubler %1").arg(AValeur));
    return AValeur * 2;
}

void TServiceEssaiRoutes::Noter(const QString& ATexte)
{
    FJournal->append(QStringLiteral("Noter ") + ATexte);
}

// The journal entry is written before the throw, which lets a test tell a call that failed in the
// service from one that never reached it.
QString TServiceEssaiRoutes::Echouer(const QString& AMessage)
{
    FJournal->append(QStringLiteral("Echouer ") + AMessage);
    throw EErreurEssaiRoutes(AMessage);
}

void TServiceEssaiRoutes::DeclarerProxies()
{
    AjouterProxy(RefPtr<TProxyGeneriqueServiceInvocable>(
                     NewObject<TProxyGeneriqueServiceInvocable>(DescriptionDe<IServiceEssaiRoutes>().Get(), 0xFFFFFFFF, false))
                     .Get());
}

void TAbonneNotifEssai::Evenement(int32_t ANumero, const QString& ATexte)
{
    FJournal->append(QStringLiteral("%1 %2").arg(ANumero).arg(ATexte));
}

QString TAbonneInterlocuteurEssai::Nom(const TGUID& AIdentifiant) const
{
    // An identifier absent from Noms is shown as its own text, so an unexpected one still appears
    // in the journal.
    return Noms.value(AIdentifiant, AIdentifiant.ToString());
}

QString TAbonneInterlocuteurEssai::Nom(IInterlocuteur* AInterlocuteur) const
{
    // An image is named after the identifier it stands for: with "B" registered for the origin,
    // the journal reads "image de B".
    if (!AInterlocuteur->EstImage()) return Nom(AInterlocuteur->GetIdentifiant());
    return QStringLiteral("image de ") + Nom(AInterlocuteur->GetIdentifiantOrigine());
}

void TAbonneInterlocuteurEssai::SurConnexion(RefPtr<IInterlocuteur> AInterlocuteur)
{
    Journal.append(QStringLiteral("connexion ") + Nom(AInterlocuteur.Get()));
}

void TAbonneInterlocuteurEssai::SurDeconnexion(RefPtr<IInterlocuteur> AInterlocuteur)
{
    Journal.append(QStringLiteral("déconnexion ") + Nom(AInterlocuteur.Get()));
}

void TAbonneInterlocuteurEssai::SurVerificationContraintesApplicatives(const TGUID& AIdInterlocuteurImage)
{
    Journal.append(QStringLiteral("vérification ") + Nom(AIdInterlocuteurImage));
}

void TAbonneInterlocuteurEssai::SurAjoutIdentifiantImage(const TGUID& AIdentifiant)
{
    Journal.append(QStringLiteral("ajout identifiant ") + Nom(AIdentifiant));
}

void TAbonneInterlocuteurEssai::SurSuppressionIdentifiantImage(const TGUID& AIdentifiant)
{
    Journal.append(QStringLiteral("suppression identifiant ") + Nom(AIdentifiant));
}

void TAbonneInterlocuteurEssai::SurEnvoiNotification(RefPtr<IInterlocuteur>, const TGUID& AIdCible, int32_t,
                                                     bool& AAutoriserEnvoi)
{
    // Writes only to refuse; for other targets the flag keeps the value it came with.
    if (AIdCible == Refuse) AAutoriserEnvoi = false;
}

// --- the fake channel ---

QString TExtremiteCanalFactice::GetDescription()
{
    const QString nom = FCanal ? FCanal->Nom() : QStringLiteral("fermé");
    return QStringLiteral("{\"type\":\"channel\",\"name\":\"%1:%2\"}").arg(nom).arg(FCote);
}

// Queues and returns at once, so the sender never runs the receiver's code inside its own send.
// The side is recorded because Livrer derives the destination from it. Once the channel is
// destroyed the message is dropped.
void TExtremiteCanalFactice::RecevoirMessage(IIntermediaire*, const TGUID& AIdSource, const TGUID& AIdCible,
                                             int32_t AIdEchange, uint32_t AAutorisations, QByteArray ADonnees)
{
    if (FCanal) FCanal->Emettre(TMessageFactice{FCote, AIdSource, AIdCible, AIdEchange, AAutorisations, ADonnees});
}

TCanalFactice::TCanalFactice(TInterlocuteur* A, TInterlocuteur* B, const QString& ANom)
    : FNom(ANom), FInterlocuteurs{A, B}
{
    FExtremites[0] = NewObject<TExtremiteCanalFactice>(this, 0);
    FExtremites[1] = NewObject<TExtremiteCanalFactice>(this, 1);
}

TCanalFactice::~TCanalFactice()
{
    Fermer();
    // The ends are reference counted and an interlocutor may still hold one, so their raw pointer
    // back to the channel must be cleared before it dangles.
    for (auto& e : FExtremites) e->FCanal = nullptr;
}

void TCanalFactice::Ouvrir()
{
    // Set before the declarations, since Emettre queues nothing while the channel is closed and
    // whatever they send at once would be lost.
    FOuvert = true;
    FInterlocuteurs[0]->DeclarerSurNouveauCanal(FExtremites[0].Get());
    FInterlocuteurs[1]->DeclarerSurNouveauCanal(FExtremites[1].Get());
}

void TCanalFactice::Fermer()
{
    if (!FOuvert) return;
    // Cleared first: messages sent while the routes are being removed are then still recorded in
    // Emis but not queued, and a second Fermer does nothing.
    FOuvert = false;
    FFile.clear();
    for (int32_t cote = 0; cote < 2; ++cote) {
        TInterlocuteur* i = FInterlocuteurs[cote];
        if (!i->EstConnecte()) continue;
        TypeInfoInterlocuteursConnectes tout;
        i->GetInfosConnectes(tout, nullptr, false);
        i->SupprimerRoutes(tout, FExtremites[cote].Get());
    }
}

void TCanalFactice::Emettre(const TMessageFactice& AMessage)
{
    // Emis keeps messages given to a closed channel too, so it can hold more than was ever
    // deliverable.
    Emis.append(AMessage);
    if (FOuvert) FFile.push_back(AMessage);
}

bool TCanalFactice::Livrer()
{
    // Skips held messages: with a held first and a free second, the second is delivered and the
    // first keeps its place. If all are held the result is false, although EnAttente is not zero.
    auto i = FFile.begin();
    while (i != FFile.end() && Retenu && Retenu(*i)) ++i;
    if (i == FFile.end()) return false;
    // Copied and removed before delivery, because the receiver may send in turn and so push onto
    // the deque, which invalidates its iterators.
    TMessageFactice m = *i;
    FFile.erase(i);
    // Side 0 delivers to 1 - 0 = 1 and side 1 to 0. An echoed reply instead returns to the side
    // that gave it, with source and target swapped and the Echo flag cleared so that it isn't
    // turned back again.
    int32_t destination = 1 - m.Cote;
    if ((m.Autorisations & DrapeauxMessage::Reponse) && (m.Autorisations & DrapeauxMessage::Echo)) {
        // an echo is turned back by the first channel end it reaches, toward its source
        destination = m.Cote;
        std::swap(m.Source, m.Cible);
        m.Autorisations &= ~DrapeauxMessage::Echo;
    }
    try {
        FInterlocuteurs[destination]->RecevoirMessage(FExtremites[destination].Get(), m.Source, m.Cible, m.Echange,
                                                      m.Autorisations, m.Donnees);
    } catch (const Exception& E) {
        // The failure is kept as text and the message still counts as delivered, so pumping
        // continues with the next one.
        Erreurs.append(QString::fromLatin1(E.ClassName()) + QStringLiteral(": ") + E.Message());
    }
    return true;
}

void Pomper(const QList<TCanalFactice*>& ACanaux, int32_t AMaximum)
{
    // Each round takes at most one message from each channel, which lets replies and relayed
    // messages advance together. A round that delivers nothing ends the loop, held messages
    // included.
    for (int32_t n = 0; n < AMaximum;) {
        bool livre = false;
        for (TCanalFactice* c : ACanaux)
            if (c->Livrer()) {
                livre = true;
                ++n;
            }
        if (!livre) return;
    }
}

// --- the test invoker ---

namespace {

// Captures the call instead of carrying it.
class TInvocateurCapture : public TAvecInterfaces<TObjetInterfacable, IInvocateurService>
{
    VW_CLASS(TInvocateurCapture, TObjetInterfacable)
public:
    explicit TInvocateurCapture(TAppelCapture* AAppel) : inherited(true), FAppel(AAppel) {}
    uint32_t GetAttributsCible() override { return 0; }
    int32_t GetNumeroAppelCallback() override { return 0; }
    RefPtr<IContexteSerialisation> GetContexteSerialisation() override { return nullptr; }
    void Invoquer(QByteArray& AResultat, const TGUID& AGuidService, int32_t AIndiceMethode, QByteArray& AParametres,
                  uint32_t, bool) override
    {
        *FAppel = TAppelCapture{AGuidService, AIndiceMethode, AParametres};
        AResultat.clear();
    }

private:
    TAppelCapture* FAppel;
};

} // namespace

void TInvocateurEssai::Invoquer(QByteArray& AResultat, const TGUID& AGuidService, int32_t AIndiceMethode,
                                QByteArray& AParametres, uint32_t AAutorisations, bool AAsynchrone)
{
    const uint32_t autorisations = AAutorisations | AutorisationsAjoutees;
    const RefPtr<TAbonneReponseRetenue> abonne(NewObject<TAbonneReponseRetenue>());
    const RefPtr<IGestionnaireReponsesServicesInvocables> reponses = FInterlocuteur->GetGestionnaireReponses();
    // An asynchronous call travels with exchange number 0 and no subscription. A synchronous one
    // must subscribe before routing, as the request carries the number obtained here.
    const int32_t numero = AAsynchrone ? 0 : reponses->Abonner(abonne.Get());
    const QByteArray annexes = FInterlocuteur->GetDonneesAnnexes(autorisations);
    FInterlocuteur->RouterRequete(FInterlocuteur->GetIdentifiant(), FIdCible, numero, autorisations, AGuidService,
                                  AIndiceMethode, AParametres, annexes);
    AResultat.clear();
    if (AAsynchrone) {
        Pomper(FCanaux);
        return;
    }
    Pomper(FCanaux);
    // The channels have nothing more to deliver, so waiting longer would be useless; an answer
    // held by Retenu ends up here as well.
    if (!abonne->Termine) {
        reponses->Interrompre(numero, true, QStringLiteral("Aucune réponse."));
    }
    if (abonne->Erreur) {
        // Tried first so that a serialisable error can raise itself; the copy into Exception below
        // keeps only the base part.
        if (auto* s = dynamic_cast<EExceptionSerialisable*>(abonne->Erreur.get())) s->Lever();
        throw Exception(*abonne->Erreur);
    }
    AResultat = abonne->Reponse;
}

TAppelCapture CapturerAvec(RefPtr<TProxyGeneriqueServiceInvocable> AProxy, const std::function<void(IInterface*)>& AAppel)
{
    TAppelCapture appel;
    const RefPtr<TInvocateurCapture> invocateur(NewObject<TInvocateurCapture>(&appel));
    AProxy->SetInvocateur(invocateur.Get());
    try {
        AAppel(static_cast<IProxyServiceInvocable*>(AProxy.Get()));
    } catch (const Exception&) {
        // the result is not there to decode: the call was captured before
    }
    // The invoker points to the local variable above, so the proxy must let go of it before this
    // function returns.
    AProxy->SetInvocateur(nullptr);
    return appel;
}

TDestinationNotificationsEssai::TDestinationNotificationsEssai() : Abonne(NewObject<TAbonneNotifEssai>(&Recues))
{
    // The same proxy goes into both members: a call entering through Liste reaches it, and as a
    // proxy of Distant it passes the call on to the subscriber, which writes to Recues.
    auto entree = TProxyGeneriqueServiceInvocable::Pour<INotifEssaiRoutes>();
    Distant.AjouterProxy(entree.Get(), TypeAssocProxyInvocateurMultiple::apiProxyDelencheInvocateur);
    Distant.GetInvocateur<INotifEssaiRoutes>()->Abonner(Abonne.Get(), false);
    Liste.AjouterProxy(entree.Get());
}

TDestinationNotificationsEssai::~TDestinationNotificationsEssai()
{
    Distant.GetInvocateur<INotifEssaiRoutes>()->DesabonnerTout();
    Liste.Vider();
}

RefPtr<IInvocateurService> TDestinationNotificationsEssai::Invocateur()
{
    // The invoker holds the address of Liste, so it must not be used after this object is gone.
    return RefPtr<IInvocateurService>(NewObject<LoopbackInvoker>(&Liste));
}
