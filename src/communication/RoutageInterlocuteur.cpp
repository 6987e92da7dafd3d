// The routing table of an interlocutor: routes learned from the declarations of neighbours,
// passed on to the other neighbours, withdrawn the same way, and probed when an interlocutor
// comes back through another channel before the old one is closed.
#include "communication/Interlocuteur.h"
#include "communication/MessagesInterlocuteur.h"
#include "core/Diagnostic.h"
#include "core/Format.h"
#include "core/ResourceString.h"

// Each interlocutor keeps a table from identifier to route: a target, the intermediary to go
// through, an isolation identifier and an itinerary. TraiterDeclaration turns a neighbour's
// message into image objects and table entries, which AjouterRoutes inserts, relays to the other
// neighbours and then announces to subscribers; TraiterRetrait and SupprimerRoutes do the reverse.
// Neighbours are not stored apart: they are deduced from the intermediaries found in the table, so
// they have to be collected before it changes. A route whose target is nil leads to this
// interlocutor itself.
VW_RESOURCESTRING(SCanalPrecedentNonFerme,
                  "Le canal de communication utilisé précédemment n'est pas encore fermé. Veuillez retenter de vous "
                  "connecter ultérieurement.");
VW_RESOURCESTRING(SContexteRetraitDeclarantInconnu, "Retrait de routes d'un déclarant sans route");
VW_RESOURCESTRING(SRetraitDeclarantInconnu, "Le déclarant %s n'a pas de route : retrait ignoré.");
VW_RESOURCESTRING(SContexteDeclarationRefusee, "Application d'une déclaration de routes");

namespace {

// Compares addresses after conversion to IInterface, so an intermediary can be compared with an
// interlocutor pointer. Two nil pointers are equal, which is why callers test for nil first where
// it matters.
bool MemeObjet(IInterface* A, IInterface* B)
{
    return A == B;
}

} // namespace

// The identifier in this step is what lets another process resolve it to its own image later, in
// GetItineraire.
TypeInfoEtapeItineraire TInterlocuteur::EtapePropre()
{
    return TypeInfoEtapeItineraire{FDescription, true, FIdentifiant, Soi()};
}

// A channel step carries a name but no identity, so GetItineraire leaves it alone.
TypeInfoEtapeItineraire TInterlocuteur::EtapeIntermediaire(IIntermediaire* AIntermediaire)
{
    return TypeInfoEtapeItineraire{AIntermediaire->GetDescription(), false, TGUID(), nullptr};
}

// Steps go at the end, so an itinerary reads from the target outwards, in the order the
// declaration travelled. The call order of the callers is therefore part of the result.
void TInterlocuteur::AjouterEtape(TypeInfoInterlocuteursConnectes& AListe, const TypeInfoEtapeItineraire& AEtape)
{
    for (TypeInfoInterlocuteurConnecte& e : AListe) e.InfoItineraire.append(AEtape);
}

TypeInfoInterlocuteurConnectePortable TInterlocuteur::Portable(const TypeInfoInterlocuteurConnecte& AEntree)
{
    // A nil target stands for this interlocutor, whose own identity is then sent.
    IInterlocuteur* cible = AEntree.Cible ? AEntree.Cible.Get() : Soi();
    TypeInfoInterlocuteurConnectePortable p;
    p.Identifiant = AEntree.Identifiant;
    // For an image these identifiers differ: IdCible names the image itself, IdInterlocuteurOrig
    // the interlocutor it represents. The receiver needs both to find an object it already has.
    p.IdCible = cible->GetIdentifiant();
    p.IdInterlocuteurOrig = cible->GetIdentifiantOrigine();
    p.IdInterlocuteurDeclarant = cible->GetIdentifiantDeclarant();
    p.Fonctions = cible->GetAttributs();
    // The application document travels only with the attribute bit. Images hold a copy too, so it
    // is relayed unchanged over several channels.
    if (p.Fonctions & AttributInformationApplication)
        if (const auto* i = dynamic_cast<const TInterlocuteur*>(cible)) p.Reserve = i->GetDocumentApplication();
    p.IdIsolation = AEntree.IdIsolation;
    // A provisional itinerary is left out even if steps were appended to it meanwhile. The
    // receiver reads an empty itinerary as provisional, so the flag needs no field of its own.
    if (!AEntree.InfoItineraireProvisoire) p.InfoItineraire = AEntree.InfoItineraire;
    return p;
}

void TInterlocuteur::EnvoyerDeclaration(IIntermediaire* AIntermediaire, const TypeInfoInterlocuteursConnectes& AListe,
                                        uint32_t AAutorisations)
{
    TypeInfoInterlocuteursConnectesPortableEtDeclarant d;
    d.IdInterlocuteurDeclarant = FIdentifiant;
    for (const TypeInfoInterlocuteurConnecte& e : AListe) d.InfoConnectes.append(Portable(e));
    // Addressed to whoever is at the other end of the channel, with exchange number 0: no answer
    // is awaited.
    AIntermediaire->RecevoirMessage(this, FIdentifiant, GUID_VOISIN, 0, AAutorisations,
                                    MessagesInterlocuteur::EcrireDeclaration(d));
}

void TInterlocuteur::GetInfosConnectes(TypeInfoInterlocuteursConnectes& AListe, IIntermediaire* AIntermediaire,
                                       bool AAvecEtape)
{
    AListe.clear();
    for (const auto& [id, r] : FRoutes)
        AListe.append({id, CibleDe(r), r.IdIsolation, r.InfoItineraire, false});
    // With isolation on, the neighbour is described by the isolations of the routes that already
    // go through it. On a new channel there are none, so what passes is limited to entries with no
    // isolation or with this interlocutor's own: an isolated B between A and C declares itself to
    // C, but not A.
    if (FIsolation && AIntermediaire) {
        TypeVoisin voisin;
        for (const auto& [id, r] : FRoutes) {
            if (!MemeObjet(r.Intermediaire.Get(), AIntermediaire)) continue;
            if (r.IdIsolation.EstNul()) voisin.SansFiltre = true;
            else if (!voisin.Isolations.contains(r.IdIsolation)) voisin.Isolations.append(r.IdIsolation);
        }
        AListe = FiltrerPourVoisin(AListe, voisin);
    }
    if (AAvecEtape) AjouterEtape(AListe, EtapePropre());
}

// Groups the routes by intermediary, giving one neighbour for each. AExclu is the side the news
// came from, left out so that nothing is sent back to it; routes without an intermediary have
// nobody to tell.
TInterlocuteur::TypeVoisins TInterlocuteur::ConstruireVoisins(IIntermediaire* AExclu)
{
    TypeVoisins voisins;
    for (const auto& route : FRoutes) {
        const TypeInfoRoutageInterlocuteur& r = route.second;   // a lambda below takes it
        if (!r.Intermediaire || MemeObjet(r.Intermediaire.Get(), AExclu)) continue;
        auto v = std::find_if(voisins.begin(), voisins.end(),
                              [&](const TypeVoisin& x) { return x.Intermediaire == r.Intermediaire; });
        if (v == voisins.end()) {
            voisins.append(TypeVoisin{r.Intermediaire, false, {}});
            // The append may move the elements, so the iterator is taken again.
            v = voisins.end() - 1;
        }
        // One route without isolation opens the neighbour to everything, for good: with isolations
        // X, nil, Y in turn, the list holds X, is cleared, and Y is then not added.
        if (!FIsolation || r.IdIsolation.EstNul()) {
            v->SansFiltre = true;
            v->Isolations.clear();
        } else if (!v->SansFiltre && !v->Isolations.contains(r.IdIsolation)) {
            v->Isolations.append(r.IdIsolation);
        }
    }
    return voisins;
}

// The result may be empty; callers that relay changes then skip the neighbour rather than send an
// empty declaration.
TypeInfoInterlocuteursConnectes TInterlocuteur::FiltrerPourVoisin(const TypeInfoInterlocuteursConnectes& AListe,
                                                                  const TypeVoisin& AVoisin)
{
    if (AVoisin.SansFiltre) return AListe;
    TypeInfoInterlocuteursConnectes r;
    for (const TypeInfoInterlocuteurConnecte& e : AListe)
        if (e.IdIsolation.EstNul() || e.IdIsolation == FIdIsolation || AVoisin.Isolations.contains(e.IdIsolation))
            r.append(e);
    return r;
}

// Rebuilds both sets from the table, so it must run after a change and before the notifications.
// Several identifiers leading to one object count once, because the first set is keyed by address.
// A route without target, other than the own one, is the identifier of an image of this
// interlocutor held elsewhere.
void TInterlocuteur::RecalculerEnsembles()
{
    FInterlocuteursConnectes.clear();
    FIdentifiantsImage.clear();
    for (const auto& [id, r] : FRoutes) {
        if (r.Cible) FInterlocuteursConnectes[r.Cible.Get()] = r.Cible;
        else if (id != FIdentifiant) FIdentifiantsImage.insert(id);
    }
}

// Compares the current set with the last one announced. The subscribers called are those of the
// other interlocutor, which hear that this one came or left.
void TInterlocuteur::NotifierConnexions()
{
    QList<RefPtr<IInterlocuteur>> ajoutes, retires;
    for (const auto& [p, i] : FInterlocuteursConnectes)
        if (!FInterlocuteursConnectesNotifies.count(p)) ajoutes.append(i);
    for (const auto& [p, i] : FInterlocuteursConnectesNotifies)
        if (!FInterlocuteursConnectes.count(p)) retires.append(i);
    // Updated before any subscriber runs, so a nested call finds these differences already taken
    // and does not announce them twice. The local lists keep the departed objects alive until they
    // are told.
    FInterlocuteursConnectesNotifies = FInterlocuteursConnectes;
    const RefPtr<IInterlocuteur> soi(Soi());
    for (const RefPtr<IInterlocuteur>& x : retires) x->GetAbonnes()->Invoquer()->SurDeconnexion(soi);
    for (const RefPtr<IInterlocuteur>& x : ajoutes) x->GetAbonnes()->Invoquer()->SurConnexion(soi);
}

// Same comparison as NotifierConnexions, but told to this interlocutor's own subscribers.
void TInterlocuteur::NotifierIdentifiantsImage()
{
    QList<TGUID> ajoutes, retires;
    for (const TGUID& id : FIdentifiantsImage)
        if (!FIdentifiantsImageNotifies.count(id)) ajoutes.append(id);
    for (const TGUID& id : FIdentifiantsImageNotifies)
        if (!FIdentifiantsImage.count(id)) retires.append(id);
    FIdentifiantsImageNotifies = FIdentifiantsImage;
    for (const TGUID& id : retires) FAbonnes->Invoquer()->SurSuppressionIdentifiantImage(id);
    for (const TGUID& id : ajoutes) FAbonnes->Invoquer()->SurAjoutIdentifiantImage(id);
}

void TInterlocuteur::DeclarerSurNouveauCanal(IIntermediaire* AIntermediaire)
{
    TypeInfoInterlocuteursConnectes liste;
    GetInfosConnectes(liste, AIntermediaire, true);
    // The own step, then this end of the channel; the receiver adds its end in TraiterDeclaration.
    // From C to A through B this gives C, bc:1, bc:0, B, ab:1, ab:0.
    AjouterEtape(liste, EtapeIntermediaire(AIntermediaire));
    EnvoyerDeclaration(AIntermediaire, liste, DrapeauxMessage::Declaration | DrapeauxMessage::ChiffrementConnexion);
}

// ASonder asks for a probe when an identifier is already routed through another intermediary.
// Without it the first route learned is kept and the new one ignored.
void TInterlocuteur::AjouterRoutes(const TypeInfoInterlocuteursConnectes& AListe, IIntermediaire* AIntermediaire,
                                   bool ASonder)
{
    if (!EstConnecte()) return;
    // Holds this object during the calls to neighbours and subscribers, which may release other
    // references to it.
    const RefPtr<IInterlocuteur> garde(Soi());
    // A neighbour is known once a route goes through it. One whose first declaration has not
    // arrived yet is not told here; it receives the whole table through DeclarerSurNouveauCanal.
    const TypeVoisins voisins = ConstruireVoisins(AIntermediaire);
    TypeInfoInterlocuteursConnectes nouvelles;
    for (const TypeInfoInterlocuteurConnecte& e : AListe) {
        const auto i = FRoutes.find(e.Identifiant);
        if (i == FRoutes.end()) {
            TypeInfoRoutageInterlocuteur r;
            // a route to itself stays uncounted, as the own route
            if (!MemeObjet(e.Cible.Get(), Soi())) r.Cible = e.Cible;
            r.IdIsolation = e.IdIsolation;
            r.Intermediaire = AIntermediaire;
            r.InfoItineraire = e.InfoItineraire;
            r.InfoItineraireProvisoire = e.InfoItineraireProvisoire;
            FRoutes[e.Identifiant] = std::move(r);
            nouvelles.append(e);
        } else if (i->second.InfoItineraireProvisoire) {
            // Completes the itinerary of a provisional route; target and intermediary stay as they
            // were, and the entry is not relayed as new.
            i->second.InfoItineraire = e.InfoItineraire;
            i->second.InfoItineraireProvisoire = e.InfoItineraireProvisoire;
        } else if (ASonder && i->second.Intermediaire && !MemeObjet(i->second.Intermediaire.Get(), AIntermediaire)) {
            // the interlocutor comes back by another channel: make sure the old one is gone
            const RefPtr<IIntermediaire> ancien = i->second.Intermediaire;
            // The probe follows the old route toward the target. If the target is gone, a
            // withdrawal comes back and frees the identifier for a later attempt.
            ancien->RecevoirMessage(this, FIdentifiant, e.Identifiant, 0,
                                    DrapeauxMessage::Sondage | DrapeauxMessage::ChiffrementConnexion, QByteArray());
            // Leaves before the try block below, so entries inserted earlier in this loop are
            // still in the table: TraiterDeclaration removes them when it catches this.
            throw ERoutageImpossibleSilencieux(LoadResString(SCanalPrecedentNonFerme));
        }
    }
    // A repeated declaration stops here, which also keeps news from circulating endlessly between
    // neighbours.
    if (nouvelles.isEmpty()) return;
    try {
        RecalculerEnsembles();
        for (const TypeVoisin& v : voisins) {
            TypeInfoInterlocuteursConnectes entrees = FiltrerPourVoisin(nouvelles, v);
            if (entrees.isEmpty()) continue;
            AjouterEtape(entrees, EtapePropre());
            // A neighbour that is itself an interlocutor is called directly, with this one as its
            // intermediary; a channel gets a message and one more step.
            if (const RefPtr<IInterlocuteur> n = Interroger<IInterlocuteur>(v.Intermediaire)) {
                n->AjouterRoutes(entrees, this, false);
            } else {
                AjouterEtape(entrees, EtapeIntermediaire(v.Intermediaire.Get()));
                EnvoyerDeclaration(v.Intermediaire.Get(), entrees,
                                   DrapeauxMessage::Declaration | DrapeauxMessage::ChiffrementConnexion);
            }
        }
        // Subscribers come last, once the table, the sets and the neighbours agree.
        NotifierConnexions();
        NotifierIdentifiantsImage();
    } catch (...) {
        // A failing neighbour or subscriber undoes the whole addition, including what other
        // neighbours were already told.
        SupprimerRoutes(nouvelles, AIntermediaire);
        throw;
    }
}

// With an intermediary, a listed route is removed only if it goes through it, so a withdrawal
// cannot cut a route learned elsewhere. With nil, listed routes go whatever their intermediary,
// and neighbours behind channels are not told.
void TInterlocuteur::SupprimerRoutes(const TypeInfoInterlocuteursConnectes& AListe, IIntermediaire* AIntermediaire)
{
    const RefPtr<IInterlocuteur> garde(Soi());
    // Taken before erasing: a neighbour whose last route disappears would no longer be found.
    const TypeVoisins voisins = ConstruireVoisins(AIntermediaire);
    TypeInfoInterlocuteursConnectes supprimees;
    // Copies the entry before erasing it, since neighbours must still be told its isolation and
    // target, and returns the next iterator so the loop can go on.
    auto noter = [&](std::map<TGUID, TypeInfoRoutageInterlocuteur>::iterator i) {
        const TypeInfoRoutageInterlocuteur& r = i->second;
        supprimees.append({i->first, CibleDe(r), r.IdIsolation, r.InfoItineraire,
                           r.InfoItineraireProvisoire});
        return FRoutes.erase(i);
    };
    // Routes to targets already disconnected go too, even when the list does not name them.
    for (auto i = FRoutes.begin(); i != FRoutes.end();) {
        if (i->second.Cible && !i->second.Cible->EstConnecte()) i = noter(i);
        else ++i;
    }
    for (const TypeInfoInterlocuteurConnecte& e : AListe) {
        const auto i = FRoutes.find(e.Identifiant);
        if (i != FRoutes.end() && (!AIntermediaire || MemeObjet(i->second.Intermediaire.Get(), AIntermediaire))) noter(i);
    }
    if (supprimees.isEmpty()) return;
    RecalculerEnsembles();
    for (const TypeVoisin& v : voisins) {
        const TypeInfoInterlocuteursConnectes entrees = FiltrerPourVoisin(supprimees, v);
        if (entrees.isEmpty()) continue;
        if (const RefPtr<IInterlocuteur> n = Interroger<IInterlocuteur>(v.Intermediaire)) {
            n->SupprimerRoutes(entrees, this);
        } else if (AIntermediaire) {
            try {
                EnvoyerDeclaration(v.Intermediaire.Get(), entrees,
                                   DrapeauxMessage::Retrait | DrapeauxMessage::ChiffrementConnexion);
            } catch (const std::exception&) {
                // a channel that cannot take it is closing: its own removal follows
            }
        }
    }
    // The route under its origin identifier keeps an interlocutor connected: an image ends when
    // that route is withdrawn.
    if (!Route(FIdentifiantOrigine)) SetConnecte(false);
    NettoyerBlocages();
    NotifierConnexions();
    NotifierIdentifiantsImage();
}

// Gives a copy, with the target filled in through CibleDe because the table leaves it nil for
// routes to itself. ARoute is untouched when the result is false.
bool TInterlocuteur::TryGetRoute(const TGUID& AIdentifiant, TypeInfoRoutageInterlocuteur& ARoute)
{
    const TypeInfoRoutageInterlocuteur* r = Route(AIdentifiant);
    if (!r) return false;
    ARoute = *r;
    ARoute.Cible = CibleDe(*r);
    return true;
}

// Steps received from another process name interlocutors by identifier; those routed here are
// resolved to objects and the result is stored back in the table. Unresolved steps stay nil and
// are tried again at the next call. An unknown identifier gives an empty itinerary.
void TInterlocuteur::GetItineraire(TypeInfoItineraire& AItineraire, const TGUID& AIdentifiant)
{
    AItineraire.clear();
    const auto i = FRoutes.find(AIdentifiant);
    if (i == FRoutes.end()) return;
    TypeInfoItineraire itineraire = i->second.InfoItineraire;
    bool complete = false;
    for (TypeInfoEtapeItineraire& etape : itineraire) {
        if (!etape.EstInterlocuteur || etape.Interlocuteur) continue;
        if (const TypeInfoRoutageInterlocuteur* r = Route(etape.IDInterlocuteur)) {
            etape.Interlocuteur = CibleDe(*r);
            complete = true;
        }
    }
    if (complete) i->second.InfoItineraire = itineraire;
    AItineraire = itineraire;
}

void TInterlocuteur::TraiterDeclaration(IIntermediaire* AIntermediaire,
                                        const TypeInfoInterlocuteursConnectesPortableEtDeclarant& ADeclaration)
{
    const RefPtr<IInterlocuteur> garde(Soi());
    const TGUID& declarant = ADeclaration.IdInterlocuteurDeclarant;
    TypeInfoInterlocuteursConnectes routes;
    TypeInfoInterlocuteursConnectesPortableEtDeclarant reponses;
    reponses.IdInterlocuteurDeclarant = FIdentifiant;
    QList<RefPtr<IInterlocuteur>> images;

    for (const TypeInfoInterlocuteurConnectePortable& e : ADeclaration.InfoConnectes) {
        TGUID isolation = e.IdIsolation;
        // Under isolation, what a neighbour declares without isolation is marked with that
        // neighbour's identifier, which FiltrerPourVoisin later uses to hide it from the others.
        if (FIsolation && isolation.EstNul()) isolation = declarant;
        RefPtr<IInterlocuteur> x;
        // Looks for an existing object in order: this interlocutor, a route under the target or
        // origin identifier, then an image created earlier in this declaration. This avoids two
        // images for one origin.
        if (e.IdInterlocuteurOrig == FIdentifiantOrigine) {
            x = Soi();
        } else if (const TypeInfoRoutageInterlocuteur* r = Route(e.IdCible)) {
            x = CibleDe(*r);
        } else if (const TypeInfoRoutageInterlocuteur* r = Route(e.IdInterlocuteurOrig)) {
            x = CibleDe(*r);
        } else {
            for (const RefPtr<IInterlocuteur>& image : images)
                if (image->GetIdentifiantOrigine() == e.IdInterlocuteurOrig) x = image;
        }
        if (!x && e.IdInterlocuteurDeclarant == FIdentifiant) {
            // an image this one declared and no longer has: tell the neighbour to forget it
            TypeInfoInterlocuteurConnectePortable oubli = e;
            // Both identifiers name the origin, the one under which the neighbour is to drop its
            // route.
            oubli.Identifiant = e.IdInterlocuteurOrig;
            oubli.IdCible = e.IdInterlocuteurOrig;
            reponses.InfoConnectes.append(oubli);
            continue;
        }
        if (!x) {
            auto* image = NewObject<TInterlocuteur>(e.Fonctions, FConnecteur.Get(), false, isolation, FClasseFormat, true,
                                                    e.IdInterlocuteurOrig, declarant);
            x = RefPtr<IInterlocuteur>(image);
            // before its connection is told: the subscribers read it then
            image->SetDocumentApplication(e.Reserve);
            images.append(x);
        }
        // Two routes to one object: under the declared identifier, and under the origin,
        // provisional until a declaration brings its itinerary. If both identifiers are equal and
        // an itinerary came, the second finds the first in place and changes nothing.
        routes.append({e.Identifiant, x, isolation, e.InfoItineraire, e.InfoItineraire.isEmpty()});
        routes.append({e.IdInterlocuteurOrig, x, isolation, {}, true});
    }
    if (!reponses.InfoConnectes.isEmpty())
        AIntermediaire->RecevoirMessage(this, FIdentifiant, GUID_VOISIN, 0,
                                        DrapeauxMessage::Retrait | DrapeauxMessage::ChiffrementConnexion,
                                        MessagesInterlocuteur::EcrireDeclaration(reponses));
    try {
        if (!routes.isEmpty()) {
            // True when no route goes through this intermediary yet, that is for its first
            // declaration. Only then does a conflict with another channel mean a return to be
            // probed.
            bool nouveau = true;
            for (const auto& [id, r] : FRoutes)
                if (MemeObjet(r.Intermediaire.Get(), AIntermediaire)) nouveau = false;
            AjouterEtape(routes, EtapeIntermediaire(AIntermediaire));
            AjouterRoutes(routes, AIntermediaire, nouveau);
        }
        // An image is linked only if it is still connected and the origin's route leads to it; the
        // notifications just made may have changed the table.
        for (const RefPtr<IInterlocuteur>& image : images) {
            const TypeInfoRoutageInterlocuteur* r = Route(image->GetIdentifiantOrigine());
            if (image->EstConnecte() && r && MemeObjet(r->Cible.Get(), image.Get())) ConnecterInterlocuteurs(this, image.Get());
            else image->SetConnecte(false);
        }
    } catch (const std::exception& E) {
        // the declaration is not applied; the channel goes on
        for (const RefPtr<IInterlocuteur>& image : images) image->SetConnecte(false);
        // The images were disconnected first, so their routes are removed here along with the
        // listed ones that use this intermediary.
        SupprimerRoutes(routes, AIntermediaire);
        SignalerExceptionIgnoree(LoadResString(SContexteDeclarationRefusee), TexteException(E));
    }
}

void TInterlocuteur::TraiterRetrait(IIntermediaire*, const TypeInfoInterlocuteursConnectesPortableEtDeclarant& ADeclaration)
{
    TypeInfoInterlocuteursConnectes retraits;
    for (const TypeInfoInterlocuteurConnectePortable& e : ADeclaration.InfoConnectes)
        if (const TypeInfoRoutageInterlocuteur* r = Route(e.Identifiant))
            retraits.append({e.Identifiant, CibleDe(*r), r->IdIsolation, {}, false});
    // Identifiers unknown here need no removal, so such a withdrawal ends without a trace, whoever
    // declared it.
    if (retraits.isEmpty()) return;
    const TypeInfoRoutageInterlocuteur* routeDeclarant = Route(ADeclaration.IdInterlocuteurDeclarant);
    if (!routeDeclarant) {
        // nothing of this declarant is routed here: the channel has no reason to close
        SignalerExceptionIgnoree(LoadResString(SContexteRetraitDeclarantInconnu),
                                 Format(LoadResString(SRetraitDeclarantInconnu),
                                        {ADeclaration.IdInterlocuteurDeclarant.ToString()}));
        return;
    }
    // A counted copy: SupprimerRoutes may erase the declarant's own route, and routeDeclarant
    // would then point to a destroyed entry.
    const RefPtr<IIntermediaire> intermediaire = routeDeclarant->Intermediaire;
    SupprimerRoutes(retraits, intermediaire.Get());
}

// A probe for a routed target is passed on with its source and flags unchanged, and ends silently
// where the route has no intermediary: silence means the target is still there.
void TInterlocuteur::TraiterSondage(IIntermediaire* AIntermediaire, const TGUID& AIdSource, const TGUID& AIdCible,
                                    uint32_t AAutorisations)
{
    if (const TypeInfoRoutageInterlocuteur* r = Route(AIdCible)) {
        if (const RefPtr<IIntermediaire> suivant = r->Intermediaire)
            suivant->RecevoirMessage(this, AIdSource, AIdCible, 0, AAutorisations, QByteArray());
        return;
    }
    // The target is unknown here, so the answer is a withdrawal of that identifier, sent back
    // where the probe came from.
    TypeInfoInterlocuteursConnectesPortableEtDeclarant reponse;
    reponse.IdInterlocuteurDeclarant = FIdentifiant;
    TypeInfoInterlocuteurConnectePortable e;
    e.Identifiant = AIdCible;
    e.IdCible = AIdCible;
    reponse.InfoConnectes.append(e);
    AIntermediaire->RecevoirMessage(this, FIdentifiant, GUID_VOISIN, 0,
                                    DrapeauxMessage::Retrait | DrapeauxMessage::ChiffrementConnexion,
                                    MessagesInterlocuteur::EcrireDeclaration(reponse));
}
