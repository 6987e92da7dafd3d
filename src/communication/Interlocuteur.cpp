/*
 * Moves calls, answers and control requests between interlocutors by looking up the target's GUID
 * in FRoutes. A route with an intermediary passes the message one step on, by a direct call if the
 * next step is an interlocutor of this process or as a written block if it is a channel end; a
 * route without one ends here, where the request is executed and its answer travels back through
 * RouterReponse. RecevoirMessage is the entry for blocks from a channel and feeds the same routing
 * methods. An empty routing table means closed, and routing then throws. The functions at the end
 * join or part two interlocutors by exchanging their route lists.
 */
#include "communication/Interlocuteur.h"
#include "communication/MessagesInterlocuteur.h"
#include "core/Diagnostic.h"
#include "core/Format.h"
#include "core/ResourceString.h"
#include "core/TempsUtc.h"
#include "serialisation/options/OptionsLibrairies.h"
#include "serialisation/BinaryFormatter.h"
#include <limits>

VW_RESOURCESTRING(SCanalInterlocuteurFerme, "Le canal de communication a été fermé.");
VW_RESOURCESTRING(SRoutageImpossibleDepuis, "Routage impossible depuis %s");
VW_RESOURCESTRING(SRoutageImpossibleVers, "Routage impossible vers %s");
VW_RESOURCESTRING(SInterlocuteurNonTrouve, "Interlocuteur non trouvé.");
VW_RESOURCESTRING(SContexteRoutageReponse, "Routage d'une réponse");
VW_RESOURCESTRING(SContexteControleCanal, "Transmission d'une demande au canal");
VW_RESOURCESTRING(SContexteRappel, "Réception d'un rappel");
VW_RESOURCESTRING(SRappelInconnu, "Le rappel n° %s n'a pas été confié à %s : message ignoré.");
VW_RESOURCESTRING(STropDeNotificationsEnAttente, "Trop de notifications en attente de la récupération des services distants (%d au plus) : la communication est interrompue.");

namespace {

// Stops the communication with the sender instead of becoming an error response.
class ETropDeNotificationsEnAttente : public Exception, public IArretCommunicationNecessaire
{
public:
    using Exception::Exception;
    const char* ClassName() const override { return "ETropDeNotificationsEnAttente"; }
};

} // namespace


namespace {

// The constructor of this constant receives the declaring function during static initialisation,
// so nobody in this unit has to call it by hand.
const TDeclarationsDemarrage GDeclarationsInterlocuteur(&DeclarerClassesInterlocuteur);

// Both exceptions can be caught as ERoutageImpossible, since the silent one derives from it;
// RecevoirMessage relies on that to answer either kind.
[[noreturn]] void LeverRoutage(const TResourceString& AFormat, const TGUID& AIdentifiant, bool ASilencieux)
{
    const QString message = Format(LoadResString(AFormat), {AIdentifiant.ToString()});
    if (ASilencieux) throw ERoutageImpossibleSilencieux(message);
    throw ERoutageImpossible(message);
}

} // namespace

void DeclarerClassesInterlocuteur()
{
    ERoutageImpossible::DeclarerMetaInfoClasse();
    ERoutageImpossibleSilencieux::DeclarerMetaInfoClasse();
    EInterruptionAttenteReponse::DeclarerMetaInfoClasse();
    EExceptionMauvaisFormatInfoRoutage::DeclarerMetaInfoClasse();
}

// --- creation and state ---

TInterlocuteur::TInterlocuteur(int32_t AAttributs, IConnecteurInterlocuteur* AConnecteur, bool AIsolation,
                               const TGUID& AIdIsolation, TypeClasseFormatSerialisation AClasseFormat, bool AEstImage,
                               const TGUID& AIdentifiantOrigine, const TGUID& AIdentifiantDeclarant)
    : inherited(true), FAttributs(AAttributs), FConnecteur(AConnecteur), FEstImage(AEstImage), FIsolation(AIsolation),
      FIdIsolation(AIdIsolation), FClasseFormat(AClasseFormat ? AClasseFormat : TFSTout::Classe()),
      FListeProxies(std::make_unique<TListeProxiesServicesInvocables>()),
      FGestionnaireNotificationsCS(std::make_unique<TGestionnaireInvocateursMultiplesCS>()),
      FIdentifiant(TGUID::Creer())
{
    // FIdentifiant is already set in the initialiser list, which this text and the origin below
    // depend on. The attributes are shown with eight hexadecimal digits: 5 gives 0x00000005.
    FDescription = Format(QStringLiteral("{\"type\":\"endpoint\",\"id\":\"%0:s\",\"attributes\":\"0x%1:.8x\"}"),
                          {FIdentifiant.ToString(), FAttributs});
    // A null origin means that the object is its own origin; otherwise the identifier given by the
    // creator is kept beside the freshly created one.
    FIdentifiantOrigine = AIdentifiantOrigine.EstNul() ? FIdentifiant : AIdentifiantOrigine;
    FIdentifiantDeclarant = AIdentifiantDeclarant;
    // Executer runs multicast notifications at once in state 2 and queues them in any other state,
    // so a non-image never queues.
    FEtatProxies = FEstImage ? 0 : 2;   // only images fetch remote proxies
    FGestionnaireReponses = NewObject<TGestionnaireReponsesServicesInvocables>();
    FAbonnes = TInvocateurMultiple::CreerPourType<IAbonneInterlocuteur>();
    // The clock counts in milliseconds. Bloquer computes its deadlines from it and
    // NettoyerBlocages compares against it, so both must go on reading the same clock.
    FHorloge = [] { return int64_t(TickCourantMs()); };
}

TInterlocuteur::~TInterlocuteur() = default;

void TInterlocuteur::AfterConstruction()
{
    inherited::AfterConstruction();
    SetConnecte(true);   // the own route needs a counted object
}

void TInterlocuteur::SetContexteSerialisation(IContexteSerialisation* AContexte)
{
    FContexteSerialisation = AContexte;
    // The derived context was built on the previous one; dropping it makes the next request build
    // a new one on the context just set.
    FContexteInterlocuteur = nullptr;
}

RefPtr<IContexteSerialisation> TInterlocuteur::GetContexteSerialisationInterlocuteur()
{
    // Built on first use and then shared by later calls. The entry naming this interlocutor goes
    // into a context of its own, so the owner's context is not changed. SetConnecte(false) lets go
    // of it.
    if (!FContexteInterlocuteur) {
        const RefPtr<TContexteSerialisation> c(NewObject<TContexteSerialisation>(FContexteSerialisation.Get()));
        c->SetInterfaceParNom(QStringLiteral("Interlocuteur"), Soi());
        FContexteInterlocuteur = c.Get();
    }
    return FContexteInterlocuteur;
}

// Opening puts the own route in the table and, for a non-image, creates the built-in services.
// Closing undoes everything in a fixed order: proxies and relays, then routes, then pending calls,
// then the connector. Asking for the state already held does nothing, which also ends the
// recursion when closing is asked for again after the table is emptied.
void TInterlocuteur::SetConnecte(bool AConnecte)
{
    if (EstConnecte() == AConnecte) return;
    if (AConnecte) {
        // the own route: the target is this object, kept uncounted (nil) so that the table does
        // not keep its owner alive
        TypeInfoRoutageInterlocuteur r;
        r.IdIsolation = FIdIsolation;
        FRoutes[FIdentifiant] = std::move(r);
        if (!FEstImage) CreerServicesIntegres();
        return;
    }
    const RefPtr<IInterlocuteur> garde(Soi());   // neighbours may drop the last references
    // Activer compares this counter before and after a connector's start to learn whether a
    // closing took place in between.
    ++FFermetures;
    // The list is emptied before the loop starts, so code that comes back here during the loop
    // finds nothing left to stop a second time.
    for (TGestionnaireInvocateursMultiplesCS* g : std::exchange(FGestionnairesRelayes, {})) FGestionnaireNotificationsCS->CesserRelais(g);
    FGestionnaireNotificationsCS->ViderListeProxies();
    FListeProxies->Vider();
    // Back to the state before the fetch: after a reopening, an image queues notifications again
    // until the remote proxies have been recovered.
    if (FEstImage) FEtatProxies = 0;
    FContexteInterlocuteur = nullptr;
    TypeInfoInterlocuteursConnectes tout;
    // The routes are copied while the table is still full, because SupprimerRoutes needs the list
    // of what to withdraw. Clearing FRoutes first would leave nothing to announce as withdrawn.
    GetInfosConnectes(tout, nullptr, false);
    SupprimerRoutes(tout, nullptr);
    FInterlocuteursConnectes.clear();
    FInterlocuteursConnectesNotifies.clear();
    FRoutes.clear();
    // With the table empty RouterReponse refuses to run, so no answer could end these calls any
    // more; they are ended here with the closing message instead of waiting on.
    if (!FGestionnaireReponses->AucunAppelEnAttente())
        FGestionnaireReponses->Interrompre(0, true, LoadResString(SCanalInterlocuteurFerme));
    // With false, Activer stops the connector without calling SetConnecte, so there is no loop
    // between the two methods.
    Activer(false);
}

RefPtr<IConnecteurInterlocuteur> TInterlocuteur::GetConnecteur()
{
    // An image shares the connector of its maker but does not control it. Returning nil here keeps
    // Activer, and so the closing of an image, from stopping a connector that the maker still
    // uses.
    return FEstImage ? nullptr : FConnecteur;
}

bool TInterlocuteur::EstConnecteurActif()
{
    const RefPtr<IConnecteurInterlocuteur> c = GetConnecteur();
    return c && c->EstActif();
}

void TInterlocuteur::Activer(bool AActif)
{
    // a connector's start waits for its channel and runs the loop meanwhile: a subscriber may
    // close this interlocutor then and let go of its last reference
    const RefPtr<IInterlocuteur> garde(Soi());
    // Example: the counter is 3 before the start; if a subscriber closes this object during it,
    // the counter is 4 afterwards and SetConnecte(true) is skipped.
    const uint32_t fermetures = FFermetures;
    if (const RefPtr<IConnecteurInterlocuteur> c = GetConnecteur()) c->SetActif(AActif);
    // closed during the start: it stays closed
    if (AActif && FFermetures == fermetures) SetConnecte(true);
}

RefPtr<IFabriqueInvocateursInterlocuteurs> TInterlocuteur::GetFabriqueInvocateurs()
{
    // an image uses the connector of the interlocutor that made it
    return FConnecteur ? FConnecteur->GetFabriqueInvocateurs() : nullptr;
}

QList<RefPtr<IInterlocuteur>> TInterlocuteur::GetInterlocuteursConnectes()
{
    // The result is a copy holding its own references, so a caller can loop over it while
    // connections come and go.
    QList<RefPtr<IInterlocuteur>> r;
    for (const auto& [p, i] : FInterlocuteursConnectes) r.append(i);
    return r;
}

QList<TGUID> TInterlocuteur::GetIdentifiantsImage()
{
    return QList<TGUID>(FIdentifiantsImage.begin(), FIdentifiantsImage.end());
}

void TInterlocuteur::VerifierContraintesApplicatives()
{
    // The identifier passed is that of the request being executed, so it names the caller only
    // when this runs from within such a request.
    FAbonnes->Invoquer()->SurVerificationContraintesApplicatives(FIdSourceAppelCourant);
}

void TInterlocuteur::TerminerRecuperationProxies()
{
    // The state changes before the replay, so that a notification arriving while queued ones run
    // is executed directly and not added to a queue that nobody would empty.
    FEtatProxies = 2;
    // The queue is moved out before it is walked, so a service that re-enters this object cannot
    // change the list being read.
    const TypeNotificationsCSEnAttente attente = std::exchange(FNotificationsEnAttente, {});
    for (const TypeNotificationCSEnAttente& n : attente) {
        // Each notification has its own try: the failure of one does not keep the next from
        // running. Only an exception marked as stopping the communication leaves the loop, and the
        // rest of the queue is then dropped.
        try {
            FGestionnaireNotificationsCS->InvoquerService(n.GuidService, n.IndiceMethode, n.Parametres, n.DonneesAnnexes,
                                                          FGestionDonneesAnnexes.Get(), FContexteSerialisation.Get(),
                                                          n.Autorisations);
        } catch (const std::exception& E) {
            // a live notification's error reaches nobody, as nobody waits for an answer
            if (dynamic_cast<const IArretCommunicationNecessaire*>(&E)) throw;
        }
    }
}

// --- messages ---

void TInterlocuteur::RecevoirMessage(IIntermediaire* AIntermediaireSource, const TGUID& AIdSource, const TGUID& AIdCible,
                                     int32_t AIdEchange, uint32_t AAutorisations, QByteArray ADonnees)
{
    using namespace DrapeauxMessage;
    using namespace MessagesInterlocuteur;
    // Handling a message can close this interlocutor and release the last outside reference; this
    // one keeps it alive until the method returns.
    const RefPtr<IInterlocuteur> garde(Soi());
    // The first matching flag decides the kind, so the order of the tests counts: a word holding
    // both 0x4 and 0x8 is read as a request.
    if (AAutorisations & Declaration) {
        TraiterDeclaration(AIntermediaireSource, LireDeclaration(ADonnees));
    } else if (AAutorisations & Retrait) {
        TraiterRetrait(AIntermediaireSource, LireDeclaration(ADonnees));
    } else if (AAutorisations & Sondage) {
        TraiterSondage(AIntermediaireSource, AIdSource, AIdCible, AAutorisations);
    } else if (AAutorisations & Requete) {
        const TypeBlocRequete r = LireRequete(ADonnees);
        // The request flag is taken off because RouterRequete puts it back when it writes to a
        // channel: 0x80004 arrives and 0x81000 is routed. A routing exception gets here only from
        // RouterRequete's check of the source, as later ones are turned into an answer or dropped
        // there.
        try {
            RouterRequete(AIdSource, AIdCible, AIdEchange, (AAutorisations & ~Requete) | RoutageSilencieux, r.GuidService,
                          r.IndiceMethode, r.Parametres, r.DonneesAnnexes);
        } catch (const ERoutageImpossible& E) {
            // the source is unknown here: answer straight back through the channel it came by
            AIntermediaireSource->RecevoirMessage(this, AIdCible, AIdSource, AIdEchange,
                                                  (AAutorisations & ~Requete) | Reponse,
                                                  EcrireReponse(1, SerialiserException(E)));
        }
    } else if (AAutorisations & Reponse) {
        TypeBlocReponse r = LireReponse(ADonnees);
        RouterReponse(AIdSource, AIdCible, AIdEchange, AAutorisations & ~Reponse, r.Statut, std::move(r.Payload));
    } else if (AAutorisations & CleSession) {
        const TypeBlocCleSession k = LireCleSession(ADonnees);
        TransmettreCleSession(AIdSource, AIdCible, k.IdInterlocuteur, k.Cle);
    } else if (AAutorisations & FermetureCanal) {
        DemanderFermetureCanal(AIdSource, AIdCible, LireFermeture(ADonnees));
    } else {
        // A word without a known kind is refused by an exception, not ignored, so the channel's
        // side learns of it.
        throw EExceptionSerialisable(LoadResString(SRequeteFormatIncorrect));
    }
}

const TypeInfoRoutageInterlocuteur* TInterlocuteur::Route(const TGUID& AIdentifiant) const
{
    // The pointer leads into the table and is good only while the entry exists. The routing
    // methods therefore copy the intermediary into a counted reference before calling anything
    // that might change the routes.
    const auto i = FRoutes.find(AIdentifiant);
    return i == FRoutes.end() ? nullptr : &i->second;
}

void TInterlocuteur::RouterRequete(const TGUID& AIdSource, const TGUID& AIdCible, int32_t AIdEchange, uint32_t AAutorisations,
                                   const TGUID& AGuidService, int32_t AIndiceMethode, const QByteArray& AParametres,
                                   const QByteArray& ADonneesAnnexes)
{
    using namespace DrapeauxMessage;
    // The own route is present as long as the interlocutor is open, so an empty table can stand
    // for closed.
    if (FRoutes.empty()) throw Exception(LoadResString(SCanalInterlocuteurFerme));
    // Exchange number 0 or the flag SansReponse means that nobody waits. Such a request is still
    // executed, but its result and its ordinary errors go nowhere.
    const bool reponseAttendue = AIdEchange != 0 && (AAutorisations & SansReponse) == 0;
    const bool silencieux = (AAutorisations & RoutageSilencieux) != 0;
    // Checked before anything runs, so a service is not executed when its answer would have no way
    // back. It stands outside the try block below: with no route to the source, an error answer
    // could not be delivered either, and the caller has to deal with the exception.
    if (reponseAttendue && !Route(AIdSource)) LeverRoutage(SRoutageImpossibleDepuis, AIdSource, silencieux);

    const RefPtr<IInterlocuteur> garde(Soi());
    bool repondre = false;
    uint8_t statut = 0;
    QByteArray payload;
    try {
        const TypeInfoRoutageInterlocuteur* route = Route(AIdCible);
        if (!route) LeverRoutage(SRoutageImpossibleVers, AIdCible, silencieux);
        if (const RefPtr<IIntermediaire> intermediaire = route->Intermediaire) {
            // A neighbour in the same process gets the request as it is, with nothing serialised;
            // a channel end gets it as one block, with the request flag restored. In both cases
            // repondre stays false, since the answer is made where the request is executed.
            if (const RefPtr<IInterlocuteur> suivant = Interroger<IInterlocuteur>(intermediaire)) {
                suivant->RouterRequete(AIdSource, AIdCible, AIdEchange, AAutorisations, AGuidService, AIndiceMethode,
                                       AParametres, ADonneesAnnexes);
            } else {
                intermediaire->RecevoirMessage(this, AIdSource, AIdCible, AIdEchange, AAutorisations | Requete,
                                               MessagesInterlocuteur::EcrireRequete(AGuidService, AIndiceMethode,
                                                                                    AParametres, ADonneesAnnexes));
            }
        } else {
            if (AIdCible != FIdentifiant) LeverRoutage(SRoutageImpossibleVers, AIdCible, false);
            // Expired blocks go first, so that they refuse nothing. A block still in force then
            // ends the request with its reason, which reaches a waiting source as an error answer.
            NettoyerBlocages();
            for (const TypeBlocageInterlocuteur& b : FBlocages)
                if (b.IdSource == AIdSource) throw Exception(b.Raison);
            // A service may cause another request to be routed here before it returns. If request
            // 9 from B runs inside request 7 from A, the fields must show A and 7 again once B's
            // is done, whether it returned or threw.
            const TGUID sourcePrecedente = FIdSourceAppelCourant;
            const int32_t echangePrecedent = FIdEchangeCourant;
            FIdSourceAppelCourant = AIdSource;
            FIdEchangeCourant = AIdEchange;
            try {
                // Executer has to stand on the left of the operator: with the operands exchanged,
                // a request without an awaited answer would not be executed at all.
                repondre = Executer(AIdEchange, AAutorisations, AGuidService, AIndiceMethode, AParametres, ADonneesAnnexes,
                                    payload) && reponseAttendue;
            } catch (...) {
                FIdSourceAppelCourant = sourcePrecedente;
                FIdEchangeCourant = echangePrecedent;
                throw;
            }
            FIdSourceAppelCourant = sourcePrecedente;
            FIdEchangeCourant = echangePrecedent;
        }
    } catch (const std::exception& E) {
        // An exception with this marker must reach the code that received the message, even when
        // nobody awaits an answer, so this test comes before the next one.
        if (dynamic_cast<const IArretCommunicationNecessaire*>(&E)) throw;
        if (!reponseAttendue) return;   // nobody waits for it
        repondre = true;
        statut = 1;
        payload = SerialiserException(E);
    }
    // Source and target change places for the way back. The call lies outside the try block, so a
    // failure in sending the answer does not produce a second, contradictory one.
    if (repondre) RouterReponse(AIdCible, AIdSource, AIdEchange, AAutorisations, statut, std::move(payload));
}

// Returns true only when AResultat holds something to send back. Notifications and callbacks give
// false, whatever the exchange number. It relies on RouterRequete having set the current source
// just before.
bool TInterlocuteur::Executer(int32_t AIdEchange, uint32_t AAutorisations, const TGUID& AGuidService,
                              int32_t AIndiceMethode, const QByteArray& AParametres, const QByteArray& ADonneesAnnexes,
                              QByteArray& AResultat)
{
    using namespace DrapeauxMessage;
    if (AAutorisations & NotificationCS) {
        if (FEtatProxies == 2) {
            FGestionnaireNotificationsCS->InvoquerService(AGuidService, AIndiceMethode, AParametres, ADonneesAnnexes,
                                                          FGestionDonneesAnnexes.Get(), FContexteSerialisation.Get(),
                                                          AAutorisations);
        } else {
            // a peer must not make an image hold its notifications without end
            const int32_t max = GOptionsLibrairies.Interlocuteur.MaxNotificationsEnAttente;
            // A limit of 0 or less means no limit. With a limit of 100, the hundred-and-first
            // queued notification throws, and the marker on that exception makes RouterRequete
            // pass it up instead of answering.
            if (max > 0 && FNotificationsEnAttente.size() >= max)
                throw ETropDeNotificationsEnAttente(Format(LoadResString(STropDeNotificationsEnAttente), max));
            // The flags are stored with the call because the replay in TerminerRecuperationProxies
            // hands them to the service just as a live notification would.
            FNotificationsEnAttente.append({AGuidService, AIndiceMethode, AParametres, ADonneesAnnexes, AAutorisations});
        }
        return false;
    }
    // Here AIdEchange is the number of a callback object handed out earlier, not that of a call
    // waiting for its answer, though one manager keeps both.
    if (AAutorisations & Callback) {
        // a number that is not a callback handed to this source is refused: it could end a
        // pending call as an empty success
        if (!FGestionnaireReponses->EstCallbackDe(AIdEchange, FIdSourceAppelCourant)) {
            SignalerExceptionIgnoree(LoadResString(SContexteRappel),
                                     Format(LoadResString(SRappelInconnu), {QString::number(AIdEchange), FIdSourceAppelCourant.ToString()}));
            return false;
        }
        // Method index -1 says that the callback is finished and lets it go; other indices call
        // one of its methods. It must not reach RecevoirReponse from here, since RouterReponse
        // uses -1 there for the answer of an ordinary call.
        if (AIndiceMethode == -1) {
            FGestionnaireReponses->Interrompre(AIdEchange, false, QString());
        } else {
            FGestionnaireReponses->RecevoirReponse(AIdEchange, AIndiceMethode, GetContexteSerialisationInterlocuteur().Get(),
                                                   AParametres, AAutorisations);
        }
        return false;
    }
    AResultat = FListeProxies->InvoquerService(AGuidService, AIndiceMethode, AParametres, ADonneesAnnexes,
                                               FGestionDonneesAnnexes.Get(), GetContexteSerialisationInterlocuteur().Get(),
                                               AAutorisations);
    return true;
}

// Apart from the closed state, errors are reported and not thrown: an answer has no answer of its
// own, so there is nobody to send them to.
void TInterlocuteur::RouterReponse(const TGUID& AIdSource, const TGUID& AIdCible, int32_t AIdEchange, uint32_t AAutorisations,
                                   uint8_t AStatut, QByteArray APayload)
{
    using namespace DrapeauxMessage;
    if (FRoutes.empty()) throw Exception(LoadResString(SCanalInterlocuteurFerme));
    const RefPtr<IInterlocuteur> garde(Soi());
    try {
        const TypeInfoRoutageInterlocuteur* route = Route(AIdCible);
        if (!route) return;   // lost: nobody to deliver it to
        if (const RefPtr<IIntermediaire> intermediaire = route->Intermediaire) {
            // Same two ways as for a request. The payload is moved along, so it must not be read
            // after this point.
            if (const RefPtr<IInterlocuteur> suivant = Interroger<IInterlocuteur>(intermediaire))
                suivant->RouterReponse(AIdSource, AIdCible, AIdEchange, AAutorisations, AStatut, std::move(APayload));
            else
                intermediaire->RecevoirMessage(this, AIdSource, AIdCible, AIdEchange, AAutorisations | Reponse,
                                               MessagesInterlocuteur::EcrireReponse(AStatut, std::move(APayload)));
            return;
        }
        if (AIdCible != FIdentifiant) return;
        // An answer with this flag is not for the target but for the source: the target sends it
        // back with the two identifiers exchanged. The flag is removed first, or the answer would
        // be turned round again at the other end and never be delivered.
        if (AAutorisations & Echo) {
            RouterReponse(AIdCible, AIdSource, AIdEchange, AAutorisations & ~Echo, AStatut, std::move(APayload));
        } else if (AStatut != 0) {
            std::unique_ptr<Exception> erreur;
            try {
                erreur = DeserialiserException(APayload);
            } catch (const Exception& E) {
                // an answer that cannot be read still ends the call, with the reason
                erreur = std::make_unique<EExceptionSerialisable>(E.Message());
            }
            // The manager takes ownership of the exception and ends the call bearing this exchange
            // number.
            FGestionnaireReponses->RecevoirException(AIdEchange, std::move(erreur));
        } else {
            // Index -1 marks an ordinary answer, as opposed to the method number of a callback.
            FGestionnaireReponses->RecevoirReponse(AIdEchange, -1, GetContexteSerialisationInterlocuteur().Get(), APayload,
                                                   AAutorisations);
        }
    } catch (const std::exception& E) {
        SignalerExceptionIgnoree(LoadResString(SContexteRoutageReponse), TexteException(E));
    }
}

void TInterlocuteur::TransmettreCleSession(const TGUID& AIdSource, const TGUID& AIdCible, const TGUID& AIdInterlocuteur,
                                           const QByteArray& ACle)
{
    // One walk serves both control requests: a key pointer means a session key to set, nullptr
    // means a request to close.
    TransmettreControleCanal(AIdSource, AIdCible, AIdInterlocuteur, &ACle);
}

void TInterlocuteur::DemanderFermetureCanal(const TGUID& AIdSource, const TGUID& AIdCible, const TGUID& AIdInterlocuteur)
{
    TransmettreControleCanal(AIdSource, AIdCible, AIdInterlocuteur, nullptr);
}

// Walks toward AIdCible until AIdInterlocuteur, which hands the key (or the closing request)
// to its channel toward AIdCible.
void TInterlocuteur::TransmettreControleCanal(const TGUID& AIdSource, const TGUID& AIdCible, const TGUID& AIdInterlocuteur,
                                              const QByteArray* ACle)
{
    using namespace DrapeauxMessage;
    if (FRoutes.empty()) throw Exception(LoadResString(SCanalInterlocuteurFerme));
    const RefPtr<IInterlocuteur> garde(Soi());
    try {
        const TypeInfoRoutageInterlocuteur* route = Route(AIdCible);
        // Without a route, or when the target is this object itself, there is no channel to act on
        // and the request ends quietly.
        if (!route || !route->Intermediaire) return;
        const RefPtr<IIntermediaire> intermediaire = route->Intermediaire;
        if (const RefPtr<IInterlocuteur> suivant = Interroger<IInterlocuteur>(intermediaire)) {
            if (ACle) suivant->TransmettreCleSession(AIdSource, AIdCible, AIdInterlocuteur, *ACle);
            else suivant->DemanderFermetureCanal(AIdSource, AIdCible, AIdInterlocuteur);
        } else if (AIdInterlocuteur == FIdentifiant) {
            // Only an intermediary that offers the communication interface can take a key or
            // close; for another kind nothing is done.
            if (const RefPtr<IIntermediaireCommunication> canal = Interroger<IIntermediaireCommunication>(intermediaire)) {
                if (ACle) canal->SetCleSession(*ACle);
                else canal->DemanderFermeture();
            }
        } else if (ACle) {
            // Exchange number 0, since no answer is expected. The flags word holds the block's
            // kind alone, which is what RecevoirMessage on the far side uses to choose the reader.
            intermediaire->RecevoirMessage(this, AIdSource, AIdCible, 0, CleSession,
                                           MessagesInterlocuteur::EcrireCleSession(AIdInterlocuteur, *ACle));
        } else {
            intermediaire->RecevoirMessage(this, AIdSource, AIdCible, 0, FermetureCanal,
                                           MessagesInterlocuteur::EcrireFermeture(AIdInterlocuteur));
        }
    } catch (const std::exception& E) {
        SignalerExceptionIgnoree(LoadResString(SContexteControleCanal), TexteException(E));
    }
}

bool TInterlocuteur::AutoriserNotification(const TGUID& AIdCible, uint32_t AAutorisations)
{
    // A targeted notification meant for someone else is refused without asking the subscribers.
    // While no notification target is set, the flag filters nothing.
    if ((AAutorisations & DrapeauxMessage::NotificationCiblee) && !FIdCibleNotification.EstNul() &&
        FIdCibleNotification != AIdCible)
        return false;
    // Sending is the default: with no subscriber the value stays true, and a subscriber forbids it
    // by writing false through the reference.
    bool autoriser = true;
    FAbonnes->Invoquer()->SurEnvoiNotification(Soi(), AIdCible, int32_t(AAutorisations), autoriser);
    return autoriser;
}

QByteArray TInterlocuteur::SerialiserException(const std::exception& E)
{
    return EncodeException(E, FContexteSerialisation.Get());
}

std::unique_ptr<EExceptionSerialisable> TInterlocuteur::DeserialiserException(const QByteArray& AOctets)
{
    // the reader makes exception classes only: another class named by the peer is refused unmade
    return DecodeException(AOctets, FContexteSerialisation.Get());
}

void TInterlocuteur::InterrompreAttente(const TGUID& AIdSource, const TGUID& AIdCible, int32_t AIdEchange,
                                        uint32_t AAutorisations, const QString& AMessage)
{
    // The error first travels to AIdCible and is echoed back from there. It reaches AIdSource as
    // if the target had answered with it, and ends the call waiting there under AIdEchange.
    const QByteArray octets = SerialiserException(EInterruptionAttenteReponse(AMessage));
    RouterReponse(AIdSource, AIdCible, AIdEchange, AAutorisations | DrapeauxMessage::Echo, 1, octets);
}

void TInterlocuteur::Bloquer(const TGUID& AIdSource, int32_t AMinutes, const QString& ARaison)
{
    // Five minutes give the present tick plus 300000. The widening comes before the multiplication
    // because 40000 minutes already make 2400000000 ms, more than 32 signed bits hold.
    const int64_t fin = AMinutes == 0 ? std::numeric_limits<int64_t>::max() : FHorloge() + int64_t(AMinutes) * 60000;
    FBlocages.append({AIdSource, fin, ARaison});
}

void TInterlocuteur::NettoyerBlocages()
{
    const int64_t maintenant = FHorloge();
    // The comparison is strict, so a block still holds at the very tick of its end. One without
    // end never expires by the clock and leaves the list only when its source no longer has a
    // route.
    FBlocages.removeIf([&](const TypeBlocageInterlocuteur& b) { return maintenant > b.TickcountMax || !Route(b.IdSource); });
}

// Meant to run after the parameters of the call are written, as it also settles the callbacks
// registered during that writing: on failure they are interrupted before being forgotten, and on
// success just forgotten.
QByteArray TInterlocuteur::GetDonneesAnnexes(uint32_t AAutorisations)
{
    QByteArray octets;
    if (FGestionDonneesAnnexes) {
        TBytesStream flux;
        TBinaryFormatter f(QStringConverter::Utf8, &flux, false);
        try {
            FGestionDonneesAnnexes->EcrireDonneesAnnexes(&f, AAutorisations);
        } catch (const std::exception& E) {
            // the callbacks registered while the parameters were written will never be called
            FGestionnaireReponses->InterrompreAppelsRecents(TexteException(E));
            FGestionnaireReponses->OublierAppelsRecents();
            throw;
        }
        octets = flux.Bytes();
    }
    // Done even without an annex-data manager, when the returned bytes are empty: the next
    // outgoing call must not find this call's registrations among its recent ones.
    FGestionnaireReponses->OublierAppelsRecents();
    return octets;
}

// --- providers ---

RefPtr<IInterlocuteur> TrouverInterlocuteurConnecteAvecAttributs(IInterlocuteur* AInterlocuteur, int32_t AMasque)
{
    if (!AInterlocuteur) return nullptr;
    // One common bit is enough: mask 0x6 accepts attributes 0x4, while mask 0 accepts nothing. If
    // several match, the first in the list's order is returned.
    for (const RefPtr<IInterlocuteur>& i : AInterlocuteur->GetInterlocuteursConnectes())
        if ((i->GetAttributs() & AMasque) != 0) return i;
    return nullptr;
}

RefPtr<IInterlocuteur> GetInterlocuteurConnecteAvecAttributs(IInterlocuteur* AInterlocuteur, int32_t AMasque)
{
    RefPtr<IInterlocuteur> i = TrouverInterlocuteurConnecteAvecAttributs(AInterlocuteur, AMasque);
    if (!i) throw Exception(LoadResString(SInterlocuteurNonTrouve));
    return i;
}

RefPtr<IInterlocuteur> TFournisseurInterlocuteur::GetInterlocuteur(int32_t AMasque)
{
    // The interlocutor held here is tried before its neighbours. If none is held, the search below
    // finds nothing and raises the exception.
    if (FInterlocuteur && (FInterlocuteur->GetAttributs() & AMasque) != 0) return FInterlocuteur;
    return GetInterlocuteurConnecteAvecAttributs(FInterlocuteur.Get(), AMasque);
}

RefPtr<IInterlocuteur> TFournisseurInterlocuteur::TrouverInterlocuteur(int32_t AMasque)
{
    return TrouverInterlocuteurConnecteAvecAttributs(FInterlocuteur.Get(), AMasque);
}

void ConnecterInterlocuteurs(IInterlocuteur* A, IInterlocuteur* B)
{
    // Does nothing unless both sides are open, so a closed interlocutor does not get routes, which
    // would make its table look open.
    if (!A->EstConnecte() || !B->EstConnecte()) return;
    TypeInfoInterlocuteursConnectes deB;
    B->GetInfosConnectes(deB, A, true);
    A->AjouterRoutes(deB, B, false);
    try {
        TypeInfoInterlocuteursConnectes deA;
        A->GetInfosConnectes(deA, B, true);
        B->AjouterRoutes(deA, A, false);
    } catch (...) {
        // If B fails to take A's routes, A gives back those it has just received, using the same
        // list, so that a failed connection does not leave A with routes through B.
        A->SupprimerRoutes(deB, B);
        throw;
    }
}

void DeconnecterInterlocuteurs(IInterlocuteur* A, IInterlocuteur* B)
{
    TypeInfoInterlocuteursConnectes deB;
    B->GetInfosConnectes(deB, nullptr, false);
    A->SupprimerRoutes(deB, B);
    // A's list is read only after A has dropped B's routes, so B is asked to withdraw what A still
    // reaches by itself or through others.
    TypeInfoInterlocuteursConnectes deA;
    A->GetInfosConnectes(deA, nullptr, false);
    B->SupprimerRoutes(deA, A);
}
