/*
 * Carries an interlocutor's messages over channels of the communication service. When a channel
 * opens, the interlocutor creates an intermediary for it, which frames and enciphers outgoing
 * messages in Tramer, hands them to the connector, and turns received frames back into messages in
 * LireTrame. The channel's kind, read once at construction, selects the layout: kind 14 carries
 * source and target inside the enciphered body, while kind 3 carries neither, so the intermediary
 * supplies them and renumbers the requests. Service notifications arrive through subscribers that
 * hold an indirect reference, cleared on closing, so that late ones are dropped. The free
 * functions at the end choose which neighbour is to share a session key.
 */
#include "communication/IntermediaireServiceCommunication.h"
#include "communication/MessagesInterlocuteur.h"
#include "core/Diagnostic.h"
#include "core/Format.h"
#include "core/ResourceString.h"
#include "core/containers/ReserveBlocs.h"
#include "security/ChiffreurAESSerialisable.h"
#include "security/ErreursChiffrement.h"
#include <QJsonDocument>
#include <QJsonValue>
#include <QtEndian>
#include <cstring>
#include <limits>

VW_RESOURCESTRING(SCleChiffrementNonDefinie, "Clé de chiffrement non définie.");
VW_RESOURCESTRING(SCleConnexionDifferente,
                  "Message du correspondant indéchiffrable avec la clé de connexion : les deux programmes n'ont pas la même clé de connexion (%s)");
VW_RESOURCESTRING(SErreurInterneCanal, "Erreur interne");
VW_RESOURCESTRING(SDonneesRecuesFormatIncorrect, "Les données reçues ont un format incorrect");
VW_RESOURCESTRING(SFermetureNegocieeCanal, "Fermeture négociée du canal de communication.");
VW_RESOURCESTRING(SConnexionRejetee,
                  "Le processus distant a rejeté la connexion (le canal de communication a été ouvert et fermé aussitôt).");
VW_RESOURCESTRING(SCanalAChiffrerNonIdentifie, "Le canal de communication à chiffrer n'a pas pu être identifié.");
VW_RESOURCESTRING(SContexteDiffusionCanal, "Message renvoyé par le canal de communication");

namespace {

using namespace DrapeauxMessage;
// A client-server notification that only travels once a session key is set.
constexpr uint32_t NotificationApresSession = 0x800000;

// Never returns, so a failed check in LireTrame ends the reading there. TraiterReceptionDonnees
// catches the exception, reports it and closes the channel.
[[noreturn]] void FormatIncorrect()
{
    throw Exception(LoadResString(SDonneesRecuesFormatIncorrect));
}

// Lowest byte first whatever the machine: 0E 00 00 00 reads as 14. The caller must already have
// checked that four bytes lie at APosition.
int32_t LireEntier(const QByteArray& AOctets, qsizetype APosition)
{
    return qFromLittleEndian<int32_t>(AOctets.constData() + APosition);
}

void EcrireEntier(QByteArray& AOctets, int32_t AValeur)
{
    char o[4];
    qToLittleEndian<int32_t>(AValeur, o);
    AOctets.append(o, 4);
}

// Takes 16 bytes from APosition; as with LireEntier, the size check belongs to the caller.
TGUID LireGuid(const QByteArray& AOctets, qsizetype APosition)
{
    return TGUID::FromBytes(reinterpret_cast<const uint8_t*>(AOctets.constData() + APosition));
}

// The head of a kind-14 frame, before its enciphered body.
TTeteMessage EnteteGenre14(uint32_t AAutorisations, int32_t AIdEchange, qsizetype ALongueur)
{
    TTeteMessage t;
    // Kind at 0, authorisations at 4, exchange number at 8, body length at 12. LireTrame reads the
    // same offsets, so the two must change together.
    qToLittleEndian<int32_t>(GenreProtocole::Courant, t.Octets);
    qToLittleEndian<int32_t>(int32_t(AAutorisations), t.Octets + 4);
    qToLittleEndian<int32_t>(AIdEchange, t.Octets + 8);
    qToLittleEndian<int32_t>(int32_t(ALongueur), t.Octets + 12);
    t.Taille = TramesCanal::TailleEnteteGenre14;
    return t;
}

} // namespace

// Relays the service's notifications to an intermediary while its reference is set.
class TAbonneServiceCommunicationPourIntermediaire
    : public TAvecInterfaces<TObjetInterfacable, IAbonneServiceCommunication>
{
    VW_CLASS(TAbonneServiceCommunicationPourIntermediaire, TObjetInterfacable)
public:
    using TReference = TReferenceIndirecte<TIntermediaireServiceCommunication>;
    // Holds the indirect reference, not the intermediary itself: Fermer can cut the link by
    // setting it to null even if the service still holds this subscriber.
    explicit TAbonneServiceCommunicationPourIntermediaire(TReference* AReference) : inherited(true), FReference(AReference) {}

    void TraiterFinInitialisation() override {}
    // An intermediary is built for a channel that is already open; openings are handled by the
    // interlocutor's subscriber below.
    void TraiterOuvertureCanal(THandleCanal, const QString&) override {}
    void TraiterFermetureCanal(THandleCanal ACanal) override
    {
        if (const auto i = Cible()) i->TraiterFermetureCanal(ACanal);
    }
    void TraiterReceptionDonnees(THandleCanal ACanal, QByteArray& ADonnees) override
    {
        if (const auto i = Cible()) i->TraiterReceptionDonnees(ACanal, ADonnees);
    }
    void TraiterEnvoiDonnees(THandleCanal ACanal, int32_t AIdEchange) override
    {
        if (const auto i = Cible()) i->TraiterEnvoiDonnees(ACanal, AIdEchange);
    }
    void TraiterDiffusionParametre(THandleCanal ACanal, RefPtr<IInterface> AParametre) override
    {
        if (const auto i = Cible()) i->TraiterDiffusionParametre(ACanal, AParametre.Get());
    }
    void TraiterTrace(const QString&) override {}
    void TraiterErreur(THandleCanal ACanal, const QString& AErreur) override
    {
        if (const auto i = Cible()) i->TraiterErreur(ACanal, AErreur);
    }
    void TraiterArret(int32_t) override {}

private:
    // Counted for the length of the call, so that the target outlives it.
    RefPtr<TIntermediaireServiceCommunication> Cible() const
    {
        return RefPtr<TIntermediaireServiceCommunication>(FReference->Get());
    }
    RefPtr<TReference> FReference;
};

// The counterpart for the interlocutor: it relays openings, traces and errors, and leaves closings
// and data to the intermediary of the channel concerned.
class TAbonneServiceCommunicationPourInterlocuteur
    : public TAvecInterfaces<TObjetInterfacable, IAbonneServiceCommunication>
{
    VW_CLASS(TAbonneServiceCommunicationPourInterlocuteur, TObjetInterfacable)
public:
    using TReference = TReferenceIndirecte<TInterlocuteurServiceCommunication>;
    explicit TAbonneServiceCommunicationPourInterlocuteur(TReference* AReference) : inherited(true), FReference(AReference) {}

    void TraiterFinInitialisation() override {}
    void TraiterOuvertureCanal(THandleCanal ACanal, const QString& ANomCanal) override
    {
        if (const auto i = Cible()) i->TraiterOuvertureCanal(ACanal, ANomCanal);
    }
    void TraiterFermetureCanal(THandleCanal) override {}
    void TraiterReceptionDonnees(THandleCanal, QByteArray&) override {}
    void TraiterEnvoiDonnees(THandleCanal, int32_t) override {}
    void TraiterDiffusionParametre(THandleCanal, RefPtr<IInterface>) override {}
    void TraiterTrace(const QString& ATrace) override
    {
        if (const auto i = Cible()) i->TraiterTrace(ATrace);
    }
    // Both kinds of subscriber relay errors, and the targets share them out: the interlocutor
    // keeps those with CanalAucun, an intermediary those of its own channel.
    void TraiterErreur(THandleCanal ACanal, const QString& AErreur) override
    {
        if (const auto i = Cible()) i->TraiterErreur(ACanal, AErreur);
    }
    void TraiterArret(int32_t) override {}

private:
    // Gives null once BeforeDestruction has cleared the reference, hence the test in each relay.
    RefPtr<TInterlocuteurServiceCommunication> Cible() const
    {
        return RefPtr<TInterlocuteurServiceCommunication>(FReference->Get());
    }
    RefPtr<TReference> FReference;
};

// --- intermediary ---

TIntermediaireServiceCommunication::TIntermediaireServiceCommunication(IInterlocuteur* AInterlocuteur,
                                                                       IConnecteurServiceCommunication* AConnecteur,
                                                                       THandleCanal ACanal, const QString& ANomCanal)
    : inherited(false), FInterlocuteur(AInterlocuteur), FConnecteur(AConnecteur), FCanal(ACanal), FNomCanal(ANomCanal),
      FGenre(AConnecteur->GetGenreProtocole()), FChiffreurConnexion(CreerChiffreurConnexion())
{
    // The reference must exist before the subscriber that takes it, and both before the
    // subscription, after which notifications can come in.
    FReference = RefPtr<TReferenceIndirecte<TIntermediaireServiceCommunication>>(
        NewObject<TReferenceIndirecte<TIntermediaireServiceCommunication>>(this));
    FAbonne = RefPtr<IAbonneServiceCommunication>(NewObject<TAbonneServiceCommunicationPourIntermediaire>(FReference.Get()));
    FAbonnesService = FConnecteur->GetAbonnes();
    FAbonnesService->Abonner(FAbonne.Get(), false);
    // A kind-3 frame names no interlocutor. FIdLocal becomes the target of the peer's requests,
    // and FIdImage, created for this channel, stands for the peer as source.
    if (FGenre == GenreProtocole::ServiceMiseAJour) {
        FIdLocal = FInterlocuteur->GetIdentifiant();
        FIdImage = TGUID::Creer();
    }
}

bool TIntermediaireServiceCommunication::BeforeDestruction()
{
    // The connector is asked to close first, because Fermer lets go of it. An error is reported
    // instead of leaving the destruction as an exception.
    if (!EstFerme()) {
        try {
            FConnecteur->FermerCanal(FCanal, LoadResString(SCanalInterlocuteurFerme));
            Fermer();
        } catch (const std::exception& E) {
            SignalerErreurInterne(TexteException(E));
        }
    }
    return inherited::BeforeDestruction();
}

TIntermediaireServiceCommunication::~TIntermediaireServiceCommunication() = default;

QString TIntermediaireServiceCommunication::GetDescription()
{
    // the name as a JSON string: quotes and controls escaped
    const QByteArray nom = QJsonDocument::fromVariant(QVariantList{FNomCanal}).toJson(QJsonDocument::Compact);
    // The name was written as a one-element array, so dropping the first and last bytes leaves the
    // quoted string: ["abc"] becomes "abc".
    return QStringLiteral("{\"type\":\"channel\",\"name\":%1}").arg(QString::fromUtf8(nom.mid(1, nom.size() - 2)));
}

// Serves the messages that lack the ChiffrementConnexion flag; while no session cipher is set,
// ChiffreurPour throws for them.
void TIntermediaireServiceCommunication::SetCleSession(const QByteArray& ABytes)
{
    FChiffreurSession = CreerChiffreurAESDepuisCle(ABytes);
}

// The message's own flag decides: ChiffrementConnexion selects the connection cipher even when a
// session key is set.
IChiffreur& TIntermediaireServiceCommunication::ChiffreurPour(uint32_t AAutorisations) const
{
    if (AAutorisations & ChiffrementConnexion) return *FChiffreurConnexion;
    if (!FChiffreurSession) throw Exception(LoadResString(SCleChiffrementNonDefinie));
    return *FChiffreurSession;
}

QByteArray TIntermediaireServiceCommunication::Chiffrer(const QByteArray& ACorps, uint32_t AAutorisations)
{
    return ChiffreurPour(AAutorisations).Chiffrer(ACorps);
}

// The copying variant, used for kind-3 frames. LireTrame sets ChiffrementConnexion before calling
// it, so those frames take the first branch.
QByteArray TIntermediaireServiceCommunication::Dechiffrer(const QByteArray& ATrame, qsizetype ADebut, uint32_t AAutorisations)
{
    // read in place, after the frame's head: no copy of the body first
    const char* corps = ATrame.constData() + ADebut;
    const int32_t longueur = int32_t(ATrame.size() - ADebut);
    if (AAutorisations & ChiffrementConnexion) {
        try {
            return FChiffreurConnexion->DechiffrerTampon(corps, longueur);
        } catch (const std::exception& E) {
            // both ends compute this cipher alone: a failure means the keys differ
            throw Exception(Format(LoadResString(SCleConnexionDifferente), {TexteException(E)}));
        }
    }
    if (FChiffreurSession) return FChiffreurSession->DechiffrerTampon(corps, longueur);
    // A client-server notification that arrives before the session key gives an empty result
    // instead of an error.
    if (AAutorisations & NotificationCS) return {};
    throw Exception(LoadResString(SCleChiffrementNonDefinie));
}

// Makes the same choices as Dechiffrer but works inside the received block. Afterwards LireTrame
// treats what ATrame holds as the clear body alone, without the head.
void TIntermediaireServiceCommunication::DechiffrerEnPlace(QByteArray& ATrame, qsizetype ADebut, uint32_t AAutorisations)
{
    if (AAutorisations & ChiffrementConnexion) {
        if (!FChiffreurConnexion->TryDechiffrerEnPlace(ATrame, ADebut))
            // both ends compute this cipher alone: a failure means the keys differ
            throw Exception(Format(LoadResString(SCleConnexionDifferente), {TexteException(ExceptionEchecChiffrement())}));
        return;
    }
    if (FChiffreurSession) {
        // Unlike the connection cipher, a session cipher that fails is reported as a plain cipher
        // failure, without blaming the connection key.
        if (!FChiffreurSession->TryDechiffrerEnPlace(ATrame, ADebut)) throw ExceptionEchecChiffrement();
        return;
    }
    if (AAutorisations & NotificationCS) {
        // Emptying the frame is the signal to drop it: LireTrame returns without a message when
        // nothing is left.
        ATrame = QByteArray();
        return;
    }
    throw Exception(LoadResString(SCleChiffrementNonDefinie));
}

// Sends a message from the interlocutor to the peer. The tests run from the cases that send
// nothing to the ordinary one, and framing is left to Tramer.
void TIntermediaireServiceCommunication::RecevoirMessage(IIntermediaire*, const TGUID& AIdSource, const TGUID& AIdCible,
                                                         int32_t AIdEchange, uint32_t AAutorisations,
                                                         QByteArray ADonnees)
{
    if (EstFerme()) {
        // On a closed channel a withdrawal has nothing left to withdraw from and is ignored; any
        // other message throws.
        if (AAutorisations & Retrait) return;
        throw Exception(LoadResString(SCanalInterlocuteurFerme));
    }
    // Without a session key these notifications are dropped silently, before a cipher is looked
    // for, since ChiffreurPour could throw for lack of one.
    if (!FChiffreurSession && (AAutorisations & NotificationCS) && (AAutorisations & (NotificationApresSession | CleSession)))
        return;
    // An echo is not framed for the peer. It is broadcast through the connector, with the
    // identifiers given target first, and comes back in TraiterDiffusionParametre. The Echo flag
    // is removed, or the message would still be marked as an echo on its return.
    if (AAutorisations & Echo) {
        const RefPtr<TPrmDiffusionServiceCommunication> parametre(NewObject<TPrmDiffusionServiceCommunication>(
            AIdCible, AIdSource, AIdEchange, AAutorisations & ~Echo, ADonnees));
        FConnecteur->DiffuserParametre(FCanal, static_cast<IPrmDiffusionServiceCommunication*>(parametre.Get()));
        return;
    }
    // A copy, because Tramer may replace the number with one of the channel's own.
    int32_t echange = AIdEchange;
    TTeteMessage tete;
    QByteArray trame = Tramer(AIdSource, AIdCible, echange, AAutorisations, std::move(ADonnees), tete);
    // No frame and no head means that Tramer has dealt with the message itself: a declaration
    // answered here, or a withdrawal that a kind-3 peer is not sent.
    if (trame.isEmpty() && tete.Taille == 0) return;
    // For the message that closes the channel, -1 replaces the exchange number.
    // TraiterEnvoiDonnees recognises it when the sending is notified, and only then closes.
    FConnecteur->EnvoyerDonnees(FCanal, trame, (AAutorisations & FermetureCanal) ? -1 : echange, tete);
}

// Builds what goes out. For kind 14 the head is returned apart in ATete and the result is the
// enciphered body; for kind 3 the result holds head and body together. AIdEchange is changed only
// for kind-3 requests with a non-zero number.
QByteArray TIntermediaireServiceCommunication::Tramer(const TGUID& AIdSource, const TGUID& AIdCible, int32_t& AIdEchange,
                                                      uint32_t AAutorisations, QByteArray ADonnees, TTeteMessage& ATete)
{
    QByteArray trame;
    if (FGenre == GenreProtocole::Courant) {
        IChiffreur& chiffreur = ChiffreurPour(AAutorisations);
        // The body is the message's own block when it is ours alone with room past its bytes (an
        // answer made for this call): the identifiers go in that room, the cipher works in place
        // and the head goes out from its own room; an archive is not copied.
        QByteArray corps;
        // Kept now, because ADonnees may be moved away below while n still says where the message
        // ends.
        const qsizetype n = ADonnees.size();
        if (ADonnees.data_ptr().d_ptr() && ADonnees.isDetached()
            && ADonnees.data_ptr().freeSpaceAtEnd() >= MessagesInterlocuteur::ReserveFinMessage) {
            corps = std::move(ADonnees);
        } else {
            // a large shared message (a file sent on) takes a kept block rather than a fresh one
            corps = ReserveBlocs::Prendre(n, 0, MessagesInterlocuteur::ReserveFinMessage);
            if (n > 0) std::memcpy(corps.data(), ADonnees.constData(), size_t(n));
            ADonnees = QByteArray();
        }
        auto& d = corps.data_ptr();
        // The identifiers follow the message: with n = 100, the source takes bytes 100 to 115, the
        // target 116 to 131, and the size becomes 132. ReserveFinMessage must leave room for these
        // 32 bytes and the closing zero. LireTrame finds them again by counting back from the end.
        AIdSource.ToBytes(reinterpret_cast<uint8_t*>(d.data() + n));
        AIdCible.ToBytes(reinterpret_cast<uint8_t*>(d.data() + n + 16));
        d.size = n + 32;
        // QByteArray keeps a zero after its last byte; as the size is set by hand here, so is the
        // zero.
        d.data()[d.size] = '\0';
        chiffreur.ChiffrerEnPlace(corps);
        // Made after the enciphering, since the length in the head is that of the enciphered body.
        ATete = EnteteGenre14(AAutorisations, AIdEchange, corps.size());
        ATete.Reprendre = true;   // enciphered: its block may serve again once written
        return corps;
    }
    if (FGenre != GenreProtocole::ServiceMiseAJour) throw Exception(LoadResString(SErreurInterneCanal));
    QByteArray corps;
    uint8_t octet = TramesCanal::OctetRequete;
    // Tested before the other flags: the answer goes straight back to the interlocutor during this
    // call, and nothing is sent to the peer.
    if (AAutorisations & Declaration) {
        RepondreDeclarationGenre3(AIdCible, AIdEchange, AAutorisations);
        return {};
    } else if (AAutorisations & Requete) {
        corps = TramesCanal::MarqueurRequete.ToBytes() + ADonnees;
        // Number 0 goes out unchanged, with no entry in FRequetesEnCours. Other numbers are
        // replaced, as requests from different sources may carry the same one.
        if (AIdEchange != 0) {
            // a number of this channel that no request waiting for its answer holds
            do {
                // Starts again at 1 after the largest value, which avoids an overflow and never
                // hands out 0. If the last number was 5 and request 6 still waits, the new one is
                // 7.
                FDernierNumeroCanal = FDernierNumeroCanal == std::numeric_limits<int32_t>::max() ? 1 : FDernierNumeroCanal + 1;
            } while (FRequetesEnCours.count(FDernierNumeroCanal));
            // Remembers who asked and under which number, so that LireTrame can restore both when
            // the answer comes.
            FRequetesEnCours[FDernierNumeroCanal] = TRequeteEnCours{AIdSource, AIdEchange};
            AIdEchange = FDernierNumeroCanal;
        }
    } else if (AAutorisations & Reponse) {
        // A response starts with its status byte, then four length bytes. On the wire the order is
        // reversed: 01 0A 00 00 00 becomes 0A 00 00 00 01, followed by the filler. A response too
        // short for that head is refused before it is cut up.
        if (ADonnees.size() < MessagesInterlocuteur::TailleEnteteReponse) throw Exception(LoadResString(SErreurInterneCanal));
        // the length first, then the status, then the filler
        corps = ADonnees.mid(1, 4) + ADonnees.left(1) + QByteArray(TramesCanal::TailleBourrageReponse, '\0') +
                ADonnees.mid(MessagesInterlocuteur::TailleEnteteReponse);
        // Goes at offset 16 of the frame, where LireTrame looks to tell an answer from a request.
        octet = TramesCanal::OctetReponse;
    } else if (AAutorisations & Retrait) {
        return {};
    } else {
        throw Exception(LoadResString(SErreurInterneCanal));
    }
    const QByteArray chiffre = Chiffrer(corps, AAutorisations);
    // The first four integers sit at the same offsets as in a kind-14 head. The request or
    // response byte follows at 16, three zeros bring the marker to 20, and the enciphered body
    // comes after it.
    EcrireEntier(trame, GenreProtocole::ServiceMiseAJour);
    EcrireEntier(trame, int32_t(AAutorisations));
    EcrireEntier(trame, AIdEchange);
    EcrireEntier(trame, int32_t(chiffre.size()));
    trame.append(char(octet));
    trame.append(3, '\0');
    trame.append(TramesCanal::MarqueurTrame.ToBytes());
    trame.append(chiffre);
    return trame;
}

// The kind-3 peer declares nothing: the intermediary answers for it with one neighbour, the
// image identifier of this channel.
void TIntermediaireServiceCommunication::RepondreDeclarationGenre3(const TGUID& AIdCible, int32_t AIdEchange,
                                                                   uint32_t AAutorisations)
{
    // Declarant, neighbour, target and origin are all FIdImage, the identifier that LireTrame
    // later gives as the source of the peer's messages.
    TypeInfoInterlocuteursConnectesPortableEtDeclarant declaration;
    declaration.IdInterlocuteurDeclarant = FIdImage;
    TypeInfoInterlocuteurConnectePortable voisin;
    voisin.Identifiant = FIdImage;
    voisin.IdCible = FIdImage;
    voisin.IdInterlocuteurOrig = FIdImage;
    declaration.InfoConnectes.append(voisin);
    // A counted copy keeps the interlocutor alive during the call: handling the message may close
    // the channel, and Fermer empties the member.
    const RefPtr<IInterlocuteur> interlocuteur = FInterlocuteur;
    interlocuteur->RecevoirMessage(this, FIdImage, AIdCible, AIdEchange, AAutorisations,
                                   MessagesInterlocuteur::EcrireDeclaration(declaration));
}

void TIntermediaireServiceCommunication::TraiterReceptionDonnees(THandleCanal ACanal, QByteArray& ADonnees)
{
    // The subscriber relays data whatever the channel, so each intermediary keeps only its own.
    if (ACanal != FCanal || EstFerme()) return;
    // Takes the block over and leaves the caller an empty array, so that the caller's share does
    // not force a copy when the frame is deciphered in place.
    QByteArray trame = std::move(ADonnees);
    ADonnees = QByteArray();
    // The first frame, even an unreadable one, shows that the peer did not reject the connection.
    // Liberer runs once, here or in Fermer, and FRienRecu records which; the count held by the
    // subscriber's relay keeps this object alive until the call ends.
    if (FRienRecu) {
        FRienRecu = false;
        Liberer();
    }
    try {
        LireTrame(std::move(trame));
    } catch (const std::exception& E) {
        // Handling the message may already have closed the channel; there is then no interlocutor
        // or connector left to report to.
        if (!EstFerme()) {
            const QString texte = TexteException(E);
            // the channel's own report of it comes back once this end is closed: say it now
            const RefPtr<IInterlocuteur> interlocuteur = FInterlocuteur;
            interlocuteur->GetAbonnes()->Invoquer()->SurErreur(interlocuteur, texte);
            FConnecteur->FermerCanal(FCanal, texte);
            Fermer();
        }
    }
}

// Undoes Tramer: checks the frame, deciphers it, restores source, target and exchange number, then
// delivers the message. Each size is checked before the bytes it covers are read.
void TIntermediaireServiceCommunication::LireTrame(QByteArray ATrame)
{
    if (ATrame.size() < 4 || LireEntier(ATrame, 0) != FGenre) FormatIncorrect();
    TGUID source, cible;
    QByteArray donnees;
    uint32_t autorisations;
    int32_t echange;
    if (FGenre == GenreProtocole::Courant) {
        if (ATrame.size() < TramesCanal::TailleEnteteGenre14) FormatIncorrect();
        autorisations = uint32_t(LireEntier(ATrame, 4));
        echange = LireEntier(ATrame, 8);
        const int32_t longueur = LireEntier(ATrame, 12);
        // The length must match exactly, so both a cut frame and one with extra bytes are refused.
        if (longueur < 0 || ATrame.size() - TramesCanal::TailleEnteteGenre14 != longueur) FormatIncorrect();
        // deciphered where it lies: the received block is the body, then the message
        QByteArray corps = std::move(ATrame);
        DechiffrerEnPlace(corps, TramesCanal::TailleEnteteGenre14, autorisations);
        // Either a notification that came before the session key or an empty body; a real one has
        // at least the 32 bytes of identifiers.
        if (corps.isEmpty()) return;
        if (corps.size() < 32) FormatIncorrect();
        source = LireGuid(corps, corps.size() - 32);
        cible = LireGuid(corps, corps.size() - 16);
        corps.truncate(corps.size() - 32);
        donnees = std::move(corps);
    } else {
        if (ATrame.size() < TramesCanal::TailleEnteteGenre3) FormatIncorrect();
        // Connection encipherment is imposed whatever flags the peer sent, so a kind-3 frame is
        // never read with the session key.
        autorisations = uint32_t(LireEntier(ATrame, 4)) | ChiffrementConnexion;
        echange = LireEntier(ATrame, 8);
        const int32_t longueur = LireEntier(ATrame, 12);
        const bool reponse = uint8_t(ATrame.at(16)) == TramesCanal::OctetReponse;
        if (longueur < 0 || ATrame.size() - TramesCanal::TailleEnteteGenre3 != longueur) FormatIncorrect();
        QByteArray corps = Dechiffrer(ATrame, TramesCanal::TailleEnteteGenre3, autorisations);
        source = FIdImage;
        if (reponse) {
            autorisations |= Reponse;
            if (corps.size() < MessagesInterlocuteur::TailleEnteteReponse) FormatIncorrect();
            // The channel's number leads back to the requester and its own number. Erasing the
            // entry lets the number serve again.
            const auto i = FRequetesEnCours.find(echange);
            if (i != FRequetesEnCours.end()) {
                cible = i->second.Demandeur;
                echange = i->second.IdEchange;
                FRequetesEnCours.erase(i);
            }
            // Puts the status back before the length and skips the filler, the reverse of what
            // Tramer does for a response.
            donnees = corps.mid(4, 1) + corps.left(4) +
                      corps.mid(MessagesInterlocuteur::TailleEnteteReponse + TramesCanal::TailleBourrageReponse);
        } else {
            autorisations |= Requete;
            cible = FIdLocal;
            if (corps.size() < 16) FormatIncorrect();
            // The 16 bytes in front of a request are not part of the message.
            donnees = corps.mid(16);
        }
    }
    const RefPtr<IInterlocuteur> interlocuteur = FInterlocuteur;
    interlocuteur->RecevoirMessage(this, source, cible, echange, autorisations, std::move(donnees));
}

// Only asks for the closing; the state is released when the service notifies it through
// TraiterFermetureCanal. The reason is noted before the call, so that TraiterErreur can recognise
// it if it is reported back at once.
void TIntermediaireServiceCommunication::FermerCanal(const QString& ARaison)
{
    if (EstFerme()) return;
    FFermetureDemandee = true;
    FRaisonFermeture = ARaison;
    FConnecteur->FermerCanal(FCanal, ARaison);
}

void TIntermediaireServiceCommunication::TraiterFermetureCanal(THandleCanal ACanal)
{
    if (ACanal == FCanal && !EstFerme()) Fermer();
}

// The other half of a negotiated closing: the channel stays open until the message sent with -1
// has been notified as sent, since closing earlier could lose it.
void TIntermediaireServiceCommunication::TraiterEnvoiDonnees(THandleCanal ACanal, int32_t AIdEchange)
{
    if (ACanal != FCanal || EstFerme() || AIdEchange != -1) return;
    FConnecteur->FermerCanal(FCanal, LoadResString(SFermetureNegocieeCanal));
    Fermer();
}

// Receives the echoes broadcast by RecevoirMessage and delivers them as if they came from the
// channel. Parameters of another type are ignored.
void TIntermediaireServiceCommunication::TraiterDiffusionParametre(THandleCanal ACanal, IInterface* AParametre)
{
    if (ACanal != FCanal || EstFerme()) return;
    try {
        const RefPtr<IPrmDiffusionServiceCommunication> p = Interroger<IPrmDiffusionServiceCommunication>(AParametre);
        if (!p) return;
        const QByteArray donnees = p->GetDonnees();
        // The parameter gives up its data before delivery, so that it does not keep a share of the
        // message's block.
        p->SetDonnees(QByteArray());
        const RefPtr<IInterlocuteur> interlocuteur = FInterlocuteur;
        interlocuteur->RecevoirMessage(this, p->GetIdSource(), p->GetIdCible(), p->GetIdEchange(), p->GetAutorisations(),
                                       donnees);
    } catch (const std::exception& E) {
        // An echo that fails is reported and the channel stays open, whereas a received frame that
        // fails closes it.
        SignalerExceptionIgnoree(LoadResString(SContexteDiffusionCanal), TexteException(E));
    }
}

void TIntermediaireServiceCommunication::TraiterErreur(THandleCanal ACanal, const QString& AErreur)
{
    if (ACanal == CanalAucun || ACanal != FCanal || EstFerme()) return;
    // The reason given to FermerCanal comes back as an error and is swallowed once. The flag then
    // falls, so the same text arriving again would be reported.
    if (FFermetureDemandee && AErreur == FRaisonFermeture) {
        FFermetureDemandee = false;
        return;
    }
    const RefPtr<IInterlocuteur> interlocuteur = FInterlocuteur;
    interlocuteur->GetAbonnes()->Invoquer()->SurErreur(interlocuteur, AErreur);
}

// Releases what ties this object to the channel, the service and the interlocutor. It does not
// close the channel itself: callers that need that ask the connector first, as FConnecteur is
// dropped here.
void TIntermediaireServiceCommunication::Fermer()
{
    if (EstFerme()) return;
    // Comes first, so that a notification raised by the steps below no longer matches this
    // channel.
    FCanal = CanalAucun;
    FAbonnesService->Desabonner(FAbonne.Get());
    FAbonnesService = nullptr;
    FReference->Set(nullptr);
    FAbonne = nullptr;
    FConnecteur = nullptr;
    FRequetesEnCours.clear();
    // Moved into a local: the member is empty at once, yet the interlocutor stays alive for the
    // calls that follow.
    const RefPtr<IInterlocuteur> interlocuteur = std::move(FInterlocuteur);
    TypeInfoInterlocuteursConnectes routes;
    interlocuteur->GetInfosConnectes(routes, nullptr, false);
    // Skipped during destruction, when this object must no longer be handed out as an
    // intermediary.
    if (!routes.isEmpty() && !EnDestruction()) interlocuteur->SupprimerRoutes(routes, this);
    // Closed before any frame arrived: reported as a rejected connection. Liberer comes last
    // because it may give up the final count, after which no member may be touched.
    if (FRienRecu) {
        interlocuteur->GetAbonnes()->Invoquer()->SurErreur(interlocuteur, LoadResString(SConnexionRejetee));
        FRienRecu = false;
        Liberer();
    }
}

// --- interlocutor ---

TInterlocuteurServiceCommunication::TInterlocuteurServiceCommunication(int32_t AAttributs,
                                                                       IConnecteurServiceCommunication* AConnecteur,
                                                                       bool AIsolation, const TGUID* AIdIsolation,
                                                                       TypeClasseFormatSerialisation AClasseFormat)
    : inherited(AAttributs, AConnecteur, AIsolation, AIdIsolation ? *AIdIsolation : TGUID(), AClasseFormat),
      FConnecteurService(AConnecteur)
{
    // Same order as in the intermediary: reference, subscriber, then subscription. A null
    // AIdIsolation is replaced by a default TGUID for the base class.
    FReference = RefPtr<TReferenceIndirecte<TInterlocuteurServiceCommunication>>(
        NewObject<TReferenceIndirecte<TInterlocuteurServiceCommunication>>(this));
    FAbonne = RefPtr<IAbonneServiceCommunication>(NewObject<TAbonneServiceCommunicationPourInterlocuteur>(FReference.Get()));
    FAbonnesService = FConnecteurService->GetAbonnes();
    FAbonnesService->Abonner(FAbonne.Get(), false);
}

bool TInterlocuteurServiceCommunication::BeforeDestruction()
{
    // Unsubscribes while the service's list is still held, then clears the reference, so that a
    // subscriber still held elsewhere finds no target.
    FAbonnesService->Desabonner(FAbonne.Get());
    FAbonnesService = nullptr;
    FReference->Set(nullptr);
    FConnecteurService = nullptr;
    return inherited::BeforeDestruction();
}

TInterlocuteurServiceCommunication::~TInterlocuteurServiceCommunication() = default;

void TInterlocuteurServiceCommunication::TraiterOuvertureCanal(THandleCanal ACanal, const QString& ANomCanal)
{
    try {
        const RefPtr<TIntermediaireServiceCommunication> intermediaire(
            NewObject<TIntermediaireServiceCommunication>(this, FConnecteurService.Get(), ACanal, ANomCanal));
        DeclarerSurNouveauCanal(intermediaire.Get());
    } catch (const std::exception& E) {
        // If the intermediary cannot be built or declared, the channel is closed with the error's
        // text as the reason, and the exception does not reach the service.
        FConnecteurService->FermerCanal(ACanal, TexteException(E));
    }
}

void TInterlocuteurServiceCommunication::TraiterTrace(const QString& ATrace)
{
    GetAbonnes()->Invoquer()->SurTrace(ATrace);
}

void TInterlocuteurServiceCommunication::TraiterErreur(THandleCanal ACanal, const QString& AErreur)
{
    // Errors tied to a channel are left to its intermediary; reporting them here too would
    // announce them twice.
    if (ACanal == CanalAucun) GetAbonnes()->Invoquer()->SurErreur(RefPtr<IInterlocuteur>(this), AErreur);
}

// --- session key ---

bool TransmettreCleSessionCanal(IInterlocuteur* AInterlocuteur, const QByteArray& ACle)
{
    const TGUID propre = AInterlocuteur->GetIdentifiant();
    const TGUID origine = AInterlocuteur->GetIdentifiantOrigine();
    TypeInfoItineraire itineraire;
    AInterlocuteur->GetItineraire(itineraire, origine);
    TGUID trouve;
    bool qualifie = false;
    // Walks back from the end to the last entry that is not an interlocutor; the one before it
    // must not be one either. With interlocutor A, two other entries, then interlocutor B, the
    // walk stops at index 2 and B is found. If the pair ends the itinerary, the caller's own
    // identifier is used. The loop stops at 1 because it reads i - 1, so an itinerary of fewer
    // than two entries gives false.
    for (qsizetype i = itineraire.size() - 1; i >= 1; --i) {
        if (itineraire[i].EstInterlocuteur) continue;
        if (itineraire[i - 1].EstInterlocuteur) return false;
        if (i == itineraire.size() - 1) trouve = propre;
        else if (itineraire[i + 1].EstInterlocuteur) trouve = itineraire[i + 1].IDInterlocuteur;
        else return false;
        qualifie = true;
        break;
    }
    if (!qualifie) return false;
    AInterlocuteur->TransmettreCleSession(propre, origine, trouve, ACle);
    return true;
}

// For callers that cannot go on without the key: an itinerary that does not qualify becomes an
// exception instead of false.
void DefinirCleSessionCanal(IInterlocuteur* AInterlocuteur, const QByteArray& ACle)
{
    if (!TransmettreCleSessionCanal(AInterlocuteur, ACle)) throw Exception(LoadResString(SCanalAChiffrerNonIdentifie));
}

void SupprimerCleSessionCanal(IInterlocuteur* AInterlocuteur)
{
    // An empty key stands for removal and follows the same path as a real one, so this also throws
    // when the channel is not identified.
    DefinirCleSessionCanal(AInterlocuteur, QByteArray());
}
