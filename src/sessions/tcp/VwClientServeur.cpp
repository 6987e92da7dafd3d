/*
 * Callbacks of the owned communication arrive in the Sur... methods, where connection and
 * activation changes go to the owner's handler first and then, as multicast events, to the
 * listeners of FGestionnaireEvenements. Activer and Desactiver surround the switch of the
 * communication with change events and let listeners object, unless forced; a failed activation is
 * undone through Desactiver. Application kind, product kind and name are kept here and given to a
 * communication set later, whereas ports and keep-alive reach only the one already present.
 * Messages leave through EnvoyerMessageIntermediaire and come in through GererOrdreReseau, which
 * insists on a taker unless the sender waived it.
 */
#include "sessions/tcp/VwClientServeur.h"
#include "core/ResourceString.h"
#include <QHostAddress>
#include <QHostInfo>

VW_RESOURCESTRING(SIntermediaireNonTrouve, "Intermédiaire non trouvé !");

namespace {
// A message nobody takes is no error when its sender says so.
constexpr int32_t AutorisationSansDestinataire = 0x2;
} // namespace

TVwClientServeur::TVwClientServeur(IInformationApplication* AInformationApplication)
    : inherited(true),
      FGestionnaireEvenements(std::make_unique<TGestionnaireInvocateursMultiples>(TypeGestionExceptionInvocationMultiple::geiAbandonner)),
      FInformationApplication(AInformationApplication)
{
}

bool TVwClientServeur::BeforeDestruction()
{
    // The two handlers are cleared before the shutdown, because it would otherwise call back into
    // an object under destruction and fire events to its listeners. The communication is stopped
    // directly rather than through Desactiver, so no listener is asked and no change event goes
    // out.
    if (FCommunication) {
        FCommunication->SurDeconnexion = {};
        FCommunication->SurDesactivation = {};
        FCommunication->Desactiver(TypeModeDeconnexionApplicatif::MDA_Aucun);
    }
    return inherited::BeforeDestruction();
}

TVwClientServeur::~TVwClientServeur()
{
    // The communication goes first: its handlers use the event manager, which must still exist if
    // something is raised while it is destroyed.
    FCommunication.reset();
    FGestionnaireEvenements.reset();
}

// Takes ownership of a heap object, or of null to drop the current one; the communication held
// before is deleted. The kept settings are passed on before the events are bound. Ports and
// keep-alive are not kept, so they have to be set again after each change of communication.
void TVwClientServeur::SetCommunication(TCommunicationTcp* ACommunication)
{
    FCommunication.reset(ACommunication);
    if (FCommunication) {
        FCommunication->SetGenreApplication(FGenreApplication);
        FCommunication->SetGenreProduit(FGenreProduit);
        FCommunication->SetNomApplication(FNomApplication);
        BrancherEvenements(FCommunication.get());
    }
}

void TVwClientServeur::SetGenreApplication(TypeGenreApplicationVelloria A)
{
    FGenreApplication = A;
    if (FCommunication) FCommunication->SetGenreApplication(A);
}

void TVwClientServeur::SetGenreProduit(TypeProduitVelloriaWorks A)
{
    FGenreProduit = A;
    if (FCommunication) FCommunication->SetGenreProduit(A);
}

void TVwClientServeur::SetNomApplication(const QString& A)
{
    FNomApplication = A;
    if (FCommunication) FCommunication->SetNomApplication(A);
}

// Without a communication the port is dropped silently, not remembered for later.
void TVwClientServeur::SetPortLocal(uint16_t APort)
{
    if (FCommunication) FCommunication->SetPortLocal(APort);
}

void TVwClientServeur::SetPortDistant(uint16_t APort)
{
    if (FCommunication) FCommunication->SetPortDistant(APort);
}

void TVwClientServeur::SetKeepAlive(bool A)
{
    if (FCommunication) FCommunication->SetKeepAlive(A);
}

void TVwClientServeur::ReinitialiserPorts()
{
    if (!FCommunication) return;
    FCommunication->SetPortLocal(0);
    FCommunication->SetPortDistant(0);
}

QString TVwClientServeur::GetInfoConnexionDepuisIdent(int32_t AIdentConnexion)
{
    return FCommunication ? FCommunication->GetInfoConnexionDepuisIdent(AIdentConnexion) : QString();
}

// No state of its own is kept: the answer is that of the communication at this moment. Activer and
// Desactiver rely on this when they ask again after the switch.
bool TVwClientServeur::EstActif()
{
    return FCommunication && FCommunication->Actif();
}

void TVwClientServeur::SetActif(bool AActif)
{
    if (AActif == EstActif()) return;
    if (AActif) Activer(TypeContexteActivation(), false);
    else Desactiver(TypeContexteDesactivation::Create(TypeModeDeconnexionApplicatif::MDA_Aucun, false), false);
}

// The order is the Pre event, the query, the communication, then the Post event. A listener
// refuses by throwing from the query, which is skipped when AForcer is set. If the object is
// already active, the query and the switch are skipped but both change events still go out, with
// true as the former state.
void TVwClientServeur::Activer(const TypeContexteActivation& AContexte, bool AForcer)
{
    TGestionnaireInvocateursMultiples* g = FGestionnaireEvenements.get();
    // Change events only inform, so a std::exception from a listener is swallowed and cannot stop
    // the activation. The final true marks an activation; Desactiver sends false in its place.
    const auto changement = [g](TypeGenreChangementActivation AGenre, bool AAvant) {
        try {
            DeclencherEvenement<TEvenementChangementActivation>(g, AGenre, AAvant, true);
        } catch (const std::exception&) {
        }
    };
    try {
        const bool avant = EstActif();
        changement(TypeGenreChangementActivation::ECA_Pre, avant);
        if (!avant) {
            if (!AForcer) DeclencherEvenement<TEvenementQueryActivation>(g, AContexte);
            if (FCommunication) FCommunication->Activer();
        }
        // Asked again rather than assumed: the Post event goes out only if the communication
        // really is active now.
        if (EstActif()) changement(TypeGenreChangementActivation::ECA_Post, avant);
    } catch (...) {
        // The clean-up is forced so that no listener can refuse it, and its own standard
        // exceptions are swallowed so that the rethrow below gives the caller the first cause. If
        // a query refused the activation, the object was never active, and Desactiver then only
        // sends its two change events.
        try {
            Desactiver(TypeContexteDesactivation::Create(TypeModeDeconnexionApplicatif::MDA_Aucun, false), true);
        } catch (const std::exception&) {
        }
        throw;
    }
}

// Unlike the change events, the query is not guarded: its exception reaches the caller, the
// communication stays active and no Post event is sent. When already inactive, only the two change
// events go out.
void TVwClientServeur::Desactiver(const TypeContexteDesactivation& AContexte, bool AForcer)
{
    TGestionnaireInvocateursMultiples* g = FGestionnaireEvenements.get();
    const bool avant = EstActif();
    try {
        DeclencherEvenement<TEvenementChangementActivation>(g, TypeGenreChangementActivation::ECA_Pre, avant, false);
    } catch (const std::exception&) {
    }
    if (avant) {
        if (!AForcer) DeclencherEvenement<TEvenementQueryDesactivation>(g, AContexte);
        if (FCommunication) FCommunication->Desactiver(AContexte.Motif);
    }
    // A communication that is still active after the request gets no Post event, so listeners are
    // not told of an end that did not happen.
    if (!EstActif()) {
        try {
            DeclencherEvenement<TEvenementChangementActivation>(g, TypeGenreChangementActivation::ECA_Post, avant, false);
        } catch (const std::exception&) {
        }
    }
}

// Runs for each new communication, from SetCommunication. A handler added here that can fire
// during the shutdown needs the same clearing as the two in BeforeDestruction.
void TVwClientServeur::BrancherEvenements(TCommunicationTcp* ACommunication)
{
    ACommunication->SurActivation = Methode<&TVwClientServeur::SurActivationCommunication>(this);
    ACommunication->SurDesactivation = Methode<&TVwClientServeur::SurDesactivationCommunication>(this);
    ACommunication->SurConnexion = Methode<&TVwClientServeur::SurConnexionServeur>(this);
    ACommunication->SurDeconnexion = Methode<&TVwClientServeur::SurDeconnexionServeur>(this);
    ACommunication->SurCommunicationPrete = Methode<&TVwClientServeur::SurCommunicationPrete>(this);
    ACommunication->SurErreurSocket = Methode<&TVwClientServeur::SurErreurSocketTcp>(this);
}

void TVwClientServeur::SurActivationCommunication(TCommunicationTcp*)
{
    if (SurActivationProprietaire) SurActivationProprietaire();
    DeclencherEvenement<TEvenementChangementActivationTcp>(FGestionnaireEvenements.get(), true);
}

void TVwClientServeur::SurDesactivationCommunication(TCommunicationTcp*)
{
    if (SurDesactivationProprietaire) SurDesactivationProprietaire();
    DeclencherEvenement<TEvenementChangementActivationTcp>(FGestionnaireEvenements.get(), false);
}

// The owner runs first, so an exception from its handler keeps the event from the listeners. The
// owner gets the local identifier alone, the listeners also the server's.
void TVwClientServeur::SurConnexionServeur(TCommunicationTcp*, int32_t AIdentConnexion, int32_t AIdentConnexionServeur)
{
    if (SurConnexionProprietaire) SurConnexionProprietaire(AIdentConnexion);
    DeclencherEvenement<TEvenementConnexionServeur>(FGestionnaireEvenements.get(), AIdentConnexion, AIdentConnexionServeur);
}

void TVwClientServeur::SurDeconnexionServeur(TCommunicationTcp*, int32_t AIdentConnexion, int32_t, const QString& ANomCanal)
{
    // The owner learns the connection's identifier, the listeners only the channel's name.
    if (SurDeconnexionProprietaire) SurDeconnexionProprietaire(AIdentConnexion);
    DeclencherEvenement<TEvenementDeconnexionServeur>(FGestionnaireEvenements.get(), ANomCanal);
}

void TVwClientServeur::SurCommunicationPrete(int32_t AIdentLocal, int32_t AIdentDirect, int32_t AIdentServeurDonnees,
                                             int32_t AIdentAuxiliaire)
{
    if (SurCommunicationPreteProprietaire) SurCommunicationPreteProprietaire(AIdentLocal, AIdentDirect, AIdentServeurDonnees, AIdentAuxiliaire);
    TVwClientServeur* cible = nullptr;
    int32_t ident = 0;
    // Picks at most one receiver. For identifiers local 0, direct 9, data server 0, this object
    // announces 9 if there is no active relay, or if there is one and FRole is 1. With an active
    // relay and local 5, the relay's own listeners get 5, and the connection's description is
    // looked up in the relay too. Other combinations, such as local 5 without a relay, announce
    // nothing.
    if (!FRelais || !FRelais->EstActif()) {
        if (AIdentLocal == 0) cible = this, ident = AIdentDirect;
    } else if (AIdentLocal != 0) {
        cible = FRelais.Get(), ident = AIdentLocal;
    } else if (FRole == 1 && AIdentServeurDonnees == 0) {
        cible = this, ident = AIdentDirect;
    }
    if (cible)
        DeclencherEvenement<TEvenementIdentConnexionAttribueEtPropage>(cible->FGestionnaireEvenements.get(), ident,
                                                                        cible->GetInfoConnexionDepuisIdent(ident));
}

void TVwClientServeur::SurErreurSocketTcp(TCommunicationTcp*, QTcpSocket* ASocket, TErrorEvent AErrorEvent, int32_t& AErrorCode)
{
    QString adresse;
    if (FCommunication) {
        const QHostAddress ip(FCommunication->AdresseDistant().trimmed());
        // When the remote address is an IPv4 literal, the socket's peer name is reported instead,
        // or nothing without a socket. A host name does not parse as an address and is reported as
        // it stands, as is an IPv6 address.
        if (!ip.isNull() && ip.protocol() == QAbstractSocket::IPv4Protocol) adresse = ASocket ? ASocket->peerName() : QString();
        else adresse = FCommunication->AdresseDistant();
    }
    QString nomCanal;
    // The channel's name and the error code are taken before the socket is disconnected and
    // AErrorCode is cleared, since the events below still need both.
    if (!TrouverNomCanal(ASocket, nomCanal)) nomCanal.clear();
    const int32_t code = AErrorCode;
    // A send error leaves the connection open. A descriptor of -1 means that the socket has none,
    // so there is nothing to disconnect.
    if (AErrorEvent != TErrorEvent::eeSend && ASocket && ASocket->socketDescriptor() != -1) ASocket->disconnectFromHost();
    // The caller gets 0 back through the reference; the original code lives on only in the two
    // events.
    AErrorCode = 0;
    DeclencherEvenement<TEvenementErreurSocketTCPBasNiveau>(FGestionnaireEvenements.get(), AErrorEvent, code, nomCanal, adresse);
    DeclencherEvenement<TEvenementErreurSocketTCP>(FGestionnaireEvenements.get(), AErrorEvent, code);
}

void TVwClientServeur::EnvoyerMessageIntermediaire(int32_t AIdentConnexion, const TGUID& AIdSource, const TGUID& AIdCible,
                                                   int32_t AIdEchange, int32_t AAutorisations, const QByteArray& ADonnees)
{
    // Without a communication the message is dropped without any error. The pieces are listed last
    // first, data then head, as the frame encoder expects. The extra flag goes on the outer
    // network order only, while the message's own head carries AAutorisations unchanged.
    if (!FCommunication) return;
    // the message's head and data go as two pieces, copied once into the frame
    QList<QByteArray> pieces{ADonnees, TramesTcp::EnteteMessageIntermediaire(AIdSource, AIdCible, AIdEchange, uint32_t(AAutorisations),
                                                                             int32_t(ADonnees.size()))};
    FCommunication->EnvoyerOrdreReseauEnPieces(AIdentConnexion,
                                               uint32_t(AAutorisations) | ConstantesTcp::AutorisationMessageIntermediaire, pieces);
}

// Closes nothing itself and ignores the connection's identifier: it hands the reason and the text
// to the listeners and leaves the rest to them.
void TVwClientServeur::FermerAvecMessage(int32_t, TypeInformationsFermetureCanal AInformationsFermeture, const QString& AMessage)
{
    DeclencherEvenement<TEvenementDeconnexionDeForce>(FGestionnaireEvenements.get(), AInformationsFermeture, AMessage);
}

bool TVwClientServeur::GererOrdreReseau(const TypeAdresseWinsockIpv4&, int32_t AIdentConnexion, int32_t,
                                        const QByteArray& ADonnees)
{
    // A malformed message throws here, before any intermediary is called. The authorisations used
    // below are those inside the message, not the ones passed as an argument.
    const TramesTcp::TypeMessageIntermediaire m = TramesTcp::LireMessageIntermediaire(ADonnees);
    bool traite = false;
    if (const auto i = FGestionnaireEvenements->GetInvocateur<IIntermediaireReseau>())
        i->Invoquer()->TraiterOrdreReseau(AIdentConnexion, m.IdSource, m.IdCible, m.IdEchange, int32_t(m.Autorisations),
                                          m.Donnees, traite);
    // traite stays false when nobody listens or no intermediary claims the message. Authorisations
    // of 0x10 then raise the error, while 0x12 contains the 0x2 bit and lets the message vanish
    // quietly.
    if (!traite && !(m.Autorisations & AutorisationSansDestinataire)) throw Exception(LoadResString(SIntermediaireNonTrouve));
    return true;
}

TypeCompatibiliteApplications TVwClientServeur::VerifierCompatibiliteHostServeur(const TEnvoiHostServeur& AHostServeur,
                                                                                 bool& ABloquant)
{
    // Cleared first, so an override that does not touch it lets the connection go on. An override
    // decides alone: neither product nor version is looked at after it.
    ABloquant = false;
    if (VerificationCompatibilite) return VerificationCompatibilite(AHostServeur, ABloquant);
    if (AHostServeur.GenreProduit() != FGenreProduit) {
        ABloquant = true;
        return TypeCompatibiliteApplications::CA_ApplicationsIncompatibles;
    }
    const TypeVersion locale(FInformationApplication ? FInformationApplication->GetVersion() : TypeVersion(), 4);
    const TypeVersion serveur(AHostServeur.Version(), 4);
    if (locale == serveur) return TypeCompatibiliteApplications::CA_MiseAJourInutile;
    if (TypeVersion(locale, 3) == TypeVersion(serveur, 3)) return TypeCompatibiliteApplications::CA_MiseAJourPossible;
    ABloquant = true;
    // only a newer server is helped by an update of this program
    return serveur > locale ? TypeCompatibiliteApplications::CA_MiseAJourObligatoire
                            : TypeCompatibiliteApplications::CA_VersionsIncompatibles;
}

// Listeners report success through reussie, passed by reference. No listener, or a standard
// exception from one, counts as an update that did not take place.
bool TVwClientServeur::DemanderMiseAJour(const TEnvoiHostServeur& AHost, TypeCompatibiliteApplications ACompatibilite)
{
    bool reussie = false;
    try {
        DeclencherEvenement<TEvenementMettreAJour>(FGestionnaireEvenements.get(), AHost, ACompatibilite, reussie);
    } catch (const std::exception&) {
        return false;
    }
    return reussie;
}

void TVwClientServeur::SignalerVersionServeurIncompatible(const TEnvoiHostServeur& AHost, TypeCauseIncompatibiliteApplication ACause)
{
    DeclencherEvenement<TEvenementVersionServeurIncompatible>(FGestionnaireEvenements.get(), AHost, ACause);
}
