// Arbitrary frames received on a channel by the intermediary of a communication connector, of
// both kinds. Half the inputs are the frame's bytes as they came; the other half are a clear body
// that the harness enciphers under the connection cipher behind a head of the right length, so
// that what lies past the cipher (identifiers, declarations, requests, kind-3 responses) is
// reached too. Nothing may crash, leak or read out of bounds; a bad frame closes the channel.
//
// Input: a selector byte (bit 0: kind 3; bit 1: built frame; bit 2: a kind-3 response), the
// flags (4 bytes) and the exchange number (4 bytes) of a built frame, then the bytes.
#include "OptionsFuzzer.h"
#include "ServiceFuzz.h"
#include "communication/IntermediaireServiceCommunication.h"
#include "communication/InvocateursInterlocuteur.h"
#include "network/PointDAttachePaireSockets.h"
#include "security/ChiffreurAESSerialisable.h"
#include <QtEndian>
#include <cstring>
#include <utility>

namespace {

constexpr THandleCanal CanalFuzz = 7;

struct Banc
{
    Banc() { EExceptionSerialisable::DeclarerMetaInfoClasse(); }
};

Banc* GBanc = nullptr;

// The service is never started: what the intermediary sends or closes goes nowhere.
struct TConnexionFuzz
{
    explicit TConnexionFuzz(int32_t AGenre)
        : Point(NewObject<TPointDAttachePaireSockets>(false)),
          Fabrique(NewObject<TFabriqueInvocateursInterlocuteurs>(0, nullptr, nullptr)),
          Connecteur(NewObject<TConnecteurServiceCommunication>(Point.Get(), nullptr, Fabrique.Get(), AGenre)),
          Interlocuteur(NewObject<TInterlocuteurServiceCommunication>(1024, Connecteur.Get()))
    {
    }
    ~TConnexionFuzz()
    {
        Interlocuteur->GetAbonnes()->DesabonnerTout();
        Interlocuteur->SetConnecte(false);
    }
    RefPtr<TPointDAttachePaireSockets> Point;
    RefPtr<IFabriqueInvocateursInterlocuteurs> Fabrique;
    RefPtr<TConnecteurServiceCommunication> Connecteur;
    RefPtr<TInterlocuteurServiceCommunication> Interlocuteur;
};

QByteArray Entier(int32_t AValeur)
{
    char o[4];
    qToLittleEndian<int32_t>(AValeur, o);
    return QByteArray(o, 4);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    // the entropic schedule's bookkeeping of each edge weighs more than these inputs' own work (a
    // grown corpus ran 1.3 to 7 times as many inputs without it): the plain one, unless asked
    AjouterOptionParDefaut(argc, argv, "-entropic=0");
    GBanc = CreerBanc<Banc>(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* AData, size_t ATaille)
{
    if (ATaille < 9) return 0;
    const uint8_t selecteur = AData[0];
    const int32_t genre = (selecteur & 1) ? GenreProtocole::ServiceMiseAJour : GenreProtocole::Courant;
    const QByteArray octets(reinterpret_cast<const char*>(AData + 9), qsizetype(ATaille - 9));
    QByteArray trame;
    if (selecteur & 2) {
        const QByteArray chiffre = CreerChiffreurConnexion()->Chiffrer(octets);
        trame = Entier(genre) + QByteArray(reinterpret_cast<const char*>(AData + 1), 8) + Entier(int32_t(chiffre.size()));
        trame[5] = char(trame[5] | 0x01);   // the connection flag (0x100), so that the body deciphers
        if (genre == GenreProtocole::ServiceMiseAJour)
            trame += QByteArray(1, (selecteur & 4) ? '\1' : '\0') + QByteArray(3, '\0') + TramesCanal::MarqueurTrame.ToBytes();
        trame += chiffre;
    } else {
        trame = QByteArray(reinterpret_cast<const char*>(AData + 1), qsizetype(ATaille - 1));
    }

    // Making the connector and its interlocutor was most of an input's cost: one pair per kind
    // serves 64 inputs. Each input's channel closes at its end, and the routes through it go.
    // (never destroyed at exit: the globals of the layers below may go first)
    static TConnexionFuzz* connexions[2] = {nullptr, nullptr};
    static int entrees = 0;
    if (++entrees % 64 == 0) {
        delete std::exchange(connexions[0], nullptr);
        delete std::exchange(connexions[1], nullptr);
    }
    TConnexionFuzz*& connexion = connexions[(selecteur & 1) ? 1 : 0];
    if (!connexion) connexion = new TConnexionFuzz(genre);
    TConnecteurServiceCommunication* connecteur = connexion->Connecteur.Get();
    TInterlocuteurServiceCommunication* interlocuteur = connexion->Interlocuteur.Get();
    {
        const RefPtr<TIntermediaireServiceCommunication> intermediaire(NewObject<TIntermediaireServiceCommunication>(
            interlocuteur, connecteur, CanalFuzz, QStringLiteral("fuzz")));
        interlocuteur->DeclarerSurNouveauCanal(intermediaire.Get());
        connecteur->GetAbonnes()->Invoquer()->TraiterReceptionDonnees(CanalFuzz, trame);
        // the channel goes: routes through it are removed
        connecteur->GetAbonnes()->Invoquer()->TraiterFermetureCanal(CanalFuzz);
    }
    return 0;
}
