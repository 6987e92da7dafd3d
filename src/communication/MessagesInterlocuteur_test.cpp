// The blocks that cross channels: exact bytes of each kind, and the refusal of every malformed
// block an interlocutor receives, with the error the channel layer sees.
#include "communication/CanalFactice_testsupport.h"
#include "core/containers/ReserveBlocs.h"
#include "testing/OctetsBinaires.h"
#include <cstring>
#include <gtest/gtest.h>

namespace {

using namespace MessagesInterlocuteur;

const TGUID GuidA = TGUID::Parse("{00112233-4455-6677-8899-AABBCCDDEEFF}");
const TGUID GuidB = TGUID::Parse("{10203040-5060-7080-90A0-B0C0D0E0F001}");

QByteArray OctetsGuid(const TGUID& G)
{
    return G.ToBytes();
}

} // namespace

TEST(MessagesInterlocuteur, BlocksAreByteExact)
{
    EXPECT_EQ(EcrireRequete(GuidA, -1, QByteArray("PP"), QByteArray("AAA")),
              OctetsGuid(GuidA) + Le32(-1) + Le32(2) + Le32(3) + QByteArray("PPAAA"));
    EXPECT_EQ(EcrireReponse(1, QByteArray("xyz")), Octet(1) + Le32(3) + QByteArray("xyz"));
    EXPECT_EQ(EcrireCleSession(GuidB, QByteArray("\x01\x02", 2)), OctetsGuid(GuidB) + Le32(2) + QByteArray("\x01\x02", 2));
    EXPECT_EQ(EcrireFermeture(GuidB), OctetsGuid(GuidB));
    // the Windows layout of a GUID: the first three fields little-endian
    EXPECT_TRUE(OctetsGuid(GuidA).startsWith(QByteArray("\x33\x22\x11\x00\x55\x44\x77\x66\x88\x99", 10)));

    TypeInfoInterlocuteursConnectesPortableEtDeclarant d;
    d.IdInterlocuteurDeclarant = GuidA;
    TypeInfoInterlocuteurConnectePortable e;
    e.Identifiant = GuidB;
    e.IdCible = GuidB;
    e.IdInterlocuteurOrig = GuidA;
    e.Fonctions = 128;
    e.Reserve = QByteArray("ignoré");   // never written
    e.InfoItineraire = {{QStringLiteral("é"), true, GuidA, nullptr}, {QStringLiteral("c"), false, GuidB, nullptr}};
    d.InfoConnectes = {e};
    const QByteArray attendu = Le32(2) + OctetsGuid(GuidA) + Le32(1) + OctetsGuid(GuidB) + OctetsGuid(GuidB) +
                               OctetsGuid(GuidA) + QByteArray(16, '\0') + Le32(128) + Le32(0) + QByteArray(16, '\0') +
                               Le32(2) + ChaineUtf8("é") + Octet(1) + OctetsGuid(GuidA) + ChaineUtf8("c") + Octet(0);
    EXPECT_EQ(EcrireDeclaration(d), attendu);
    const TypeInfoInterlocuteursConnectesPortableEtDeclarant lu = LireDeclaration(attendu);
    ASSERT_EQ(lu.InfoConnectes.size(), 1);
    EXPECT_EQ(lu.IdInterlocuteurDeclarant, GuidA);
    EXPECT_EQ(lu.InfoConnectes[0].IdInterlocuteurOrig, GuidA);
    EXPECT_EQ(lu.InfoConnectes[0].Fonctions, 128);
    ASSERT_EQ(lu.InfoConnectes[0].InfoItineraire.size(), 2);
    EXPECT_EQ(lu.InfoConnectes[0].InfoItineraire[0].Nom, "é");
    EXPECT_TRUE(lu.InfoConnectes[0].InfoItineraire[1].IDInterlocuteur.EstNul());   // only interlocutor steps carry one
}

// The reserved block carries the application document of an interlocutor with the attribute
// bit 0x200, and nothing for any other; a reader keeps at most one byte more than the longest.
TEST(MessagesInterlocuteur, TheApplicationDocumentTravelsOnlyWithItsAttribute)
{
    const auto bloc = [](int32_t AFonctions, const QByteArray& AReserve) {
        return Le32(2) + OctetsGuid(GuidA) + Le32(1) + OctetsGuid(GuidB) + OctetsGuid(GuidB) + OctetsGuid(GuidA) +
               QByteArray(16, '\0') + Le32(AFonctions) + Le32(int32_t(AReserve.size())) + AReserve + QByteArray(16, '\0') +
               Le32(0);
    };
    struct Cas { const char* nom; int32_t fonctions; QByteArray reserve; QByteArray ecrit; QByteArray lu; };
    const QByteArray long_(TailleMaxDocumentApplication + 100, 'd');
    const Cas cas[] = {
        {"annoncée", 0x300, QByteArray("doc"), QByteArray("doc"), QByteArray("doc")},
        {"sans le bit", 0x100, QByteArray("doc"), QByteArray(), QByteArray()},
        {"trop longue", 0x200, long_, long_, long_.left(TailleMaxDocumentApplication + 1)},
    };
    for (const Cas& c : cas) {
        TypeInfoInterlocuteursConnectesPortableEtDeclarant d;
        d.IdInterlocuteurDeclarant = GuidA;
        TypeInfoInterlocuteurConnectePortable e;
        e.Identifiant = GuidB;
        e.IdCible = GuidB;
        e.IdInterlocuteurOrig = GuidA;
        e.Fonctions = c.fonctions;
        e.Reserve = c.reserve;
        d.InfoConnectes = {e};
        EXPECT_EQ(EcrireDeclaration(d), bloc(c.fonctions, c.ecrit)) << c.nom;
        // what a peer sends in the block, read as this side reads it
        EXPECT_EQ(LireDeclaration(bloc(c.fonctions, c.reserve)).InfoConnectes.value(0).Reserve, c.lu) << c.nom;
    }
}

TEST(MessagesInterlocuteur, SmallestValidBlocks)
{
    const TypeBlocRequete r = LireRequete(OctetsGuid(GuidA) + Le32(3) + Le32(0) + Le32(0));
    EXPECT_EQ(r.GuidService, GuidA);
    EXPECT_EQ(r.IndiceMethode, 3);
    EXPECT_TRUE(r.Parametres.isEmpty() && r.DonneesAnnexes.isEmpty());
    const TypeBlocReponse p = LireReponse(Octet(0) + Le32(0));
    EXPECT_EQ(p.Statut, 0);
    EXPECT_TRUE(p.Payload.isEmpty());
    EXPECT_EQ(LireCleSession(OctetsGuid(GuidB) + Le32(0)).IdInterlocuteur, GuidB);
    EXPECT_TRUE(LireDeclaration(Le32(2) + OctetsGuid(GuidA) + Le32(0)).InfoConnectes.isEmpty());
}

// An answer's payload is the block's own bytes past its head, not a copy (an archive's answer
// is hundreds of MB); a change to the payload or to the block leaves the other as it was; a
// block that does not own its bytes gives a payload that owns its own.
TEST(MessagesInterlocuteur, AnAnswersPayloadSharesItsBlock)
{
    const QByteArray payload(3 << 20, 'p');
    QByteArray bloc = EcrireReponse(0, payload);
    TypeBlocReponse r = LireReponse(bloc);
    EXPECT_EQ(r.Payload, payload);
    EXPECT_EQ(r.Payload.constData(), bloc.constData() + 5);
    r.Payload[0] = 'q';
    EXPECT_EQ(bloc.at(5), 'p');
    bloc[6] = 'b';
    EXPECT_EQ(r.Payload.at(1), 'p');

    const QByteArray brut = QByteArray::fromRawData(bloc.constData(), bloc.size());
    const TypeBlocReponse copie = LireReponse(brut);
    EXPECT_NE(copie.Payload.constData(), brut.constData() + 5);
    EXPECT_EQ(copie.Payload, bloc.mid(5));
}

// A request's parameters and annexed data are views of the block past its head, not copies
// (a replica's command flow is a few MB): they outlive the block's holder, a change to either
// side leaves the other as it was, and a block that does not own its bytes gives copies.
TEST(MessagesInterlocuteur, ARequestsPartsShareItsBlock)
{
    const QByteArray parametres(3 << 20, 'p');
    const QByteArray annexes(1000, 'a');
    QByteArray bloc = EcrireRequete(GuidA, 4, parametres, annexes);
    TypeBlocRequete r = LireRequete(bloc);
    EXPECT_EQ(r.GuidService, GuidA);
    EXPECT_EQ(r.IndiceMethode, 4);
    EXPECT_EQ(r.Parametres.constData(), bloc.constData() + 28);
    EXPECT_EQ(r.DonneesAnnexes.constData(), bloc.constData() + 28 + parametres.size());
    r.Parametres[0] = 'q';
    EXPECT_EQ(bloc.at(28), 'p');
    bloc[28 + parametres.size()] = 'b';
    EXPECT_EQ(r.DonneesAnnexes.at(0), 'a');
    bloc = QByteArray();
    EXPECT_EQ(r.Parametres.mid(1), parametres.mid(1));
    EXPECT_EQ(r.DonneesAnnexes, annexes);

    const QByteArray source = EcrireRequete(GuidB, 1, QByteArray("xy"), QByteArray());
    const QByteArray brut = QByteArray::fromRawData(source.constData(), source.size());
    const TypeBlocRequete copie = LireRequete(brut);
    EXPECT_NE(copie.Parametres.constData(), brut.constData() + 28);
    EXPECT_EQ(copie.Parametres, QByteArray("xy"));
    EXPECT_TRUE(copie.DonneesAnnexes.isEmpty());
}

// An answer's head goes in the room before its payload when the payload is handed over in its own
// block (an answer's stream), and the block keeps its room past the bytes for the channel's frame;
// otherwise the answer is a new block, with that room, and a caller keeping its payload keeps its
// bytes. The bytes are the same every way.
TEST(MessagesInterlocuteur, AnAnswerTakesItsHeadInTheRoomBeforeItsPayload)
{
    const QByteArray octets(2 << 20, 'r');
    const QByteArray attendu = Octet(0) + Le32(int32_t(octets.size())) + octets;
    struct Cas
    {
        const char* nom;
        qsizetype avant;
        bool garde;
        bool enPlace;
    };
    for (const Cas c : {Cas{"room, handed over", 16, false, true}, Cas{"just the room", 5, false, true},
                        Cas{"room, kept by the caller", 16, true, false}, Cas{"too little room", 4, false, false},
                        Cas{"no room", 0, false, false}}) {
        QByteArray payload = ReserveBlocs::Prendre(octets.size(), c.avant, 64);
        std::memcpy(payload.data(), octets.constData(), size_t(octets.size()));
        const char* debut = payload.constData();
        const QByteArray garde = c.garde ? payload : QByteArray();
        const QByteArray bloc = EcrireReponse(0, std::move(payload));
        EXPECT_TRUE(bloc == attendu) << c.nom;
        EXPECT_EQ(bloc.constData() == debut - 5, c.enPlace) << c.nom;
        EXPECT_GE(const_cast<QByteArray&>(bloc).data_ptr().freeSpaceAtEnd(), ReserveFinMessage) << c.nom;
        if (c.garde) {
            EXPECT_TRUE(garde == octets) << c.nom;
        }
    }
}

// Every malformed block handed to an interlocutor by a channel: what the channel layer gets.
TEST(MessagesInterlocuteur, MalformedBlocksAreRefusedWithTheirError)
{
    const QString requete = "EExceptionSerialisable: La requête a un format incorrect.";
    const QString reponse = "EExceptionSerialisable: La réponse a un format incorrect.";
    const QString routage = "EExceptionMauvaisFormatInfoRoutage: Les informations de routage ont un format incorrect";
    const QByteArray tete = OctetsGuid(GuidA) + Le32(3);
    const QByteArray entree = OctetsGuid(GuidB) + OctetsGuid(GuidB) + OctetsGuid(GuidB) + QByteArray(16, '\0') + Le32(1) +
                              Le32(0) + QByteArray(16, '\0');
    struct Cas { const char* nom; uint32_t drapeaux; QByteArray bloc; QString erreur; };
    const Cas cas[] = {
        {"requête de 27 octets", 0x4, QByteArray(27, '\0'), requete},
        {"requête de 28 octets annonçant 1 octet", 0x4, tete + Le32(1) + Le32(0), requete},
        {"requête plus longue qu'annoncé", 0x4, tete + Le32(0) + Le32(0) + "x", requete},
        {"longueurs opposées", 0x4, tete + Le32(-1) + Le32(1), requete},
        {"longueur énorme", 0x4, tete + Le32(0x7FFFFFFF) + Le32(0x7FFFFFFF), requete},
        {"réponse de 4 octets", 0x8, QByteArray(4, '\0'), reponse},
        {"réponse annonçant plus", 0x8, Octet(0) + Le32(3) + "ab", reponse},
        {"réponse de longueur négative", 0x8, Octet(1) + Le32(-1), reponse},
        {"clé de 19 octets", 0x200000, QByteArray(19, '\0'), reponse},
        {"clé annonçant moins", 0x200000, OctetsGuid(GuidB) + Le32(1) + "ab", reponse},
        {"fermeture de 17 octets", 0x400000, QByteArray(17, '\0'), reponse},
        {"fermeture de 15 octets", 0x400000, QByteArray(15, '\0'), reponse},
        {"aucun drapeau connu", 0x20, QByteArray(), requete},
        {"déclaration de version 1", 0x101, Le32(1) + OctetsGuid(GuidA) + Le32(0), routage},
        {"déclaration annonçant trop d'entrées", 0x101, Le32(2) + OctetsGuid(GuidA) + Le32(1000), routage},
        {"déclaration coupée dans une entrée", 0x101, Le32(2) + OctetsGuid(GuidA) + Le32(1) + entree.left(40), routage},
        {"étapes annoncées sans octets", 0x101, Le32(2) + OctetsGuid(GuidA) + Le32(1) + entree + Le32(100000), routage},
        {"nom d'étape trop long", 0x101,
         Le32(2) + OctetsGuid(GuidA) + Le32(1) + entree + Le32(1) + Le32(1000) + "ab" + Octet(0), routage},
        {"retrait de version 3", 0x102, Le32(3) + OctetsGuid(GuidA) + Le32(0), routage},
        {"retrait vide", 0x102, QByteArray(), routage},
    };
    const RefPtr<TInterlocuteur> a(NewObject<TInterlocuteur>(1));
    const RefPtr<TInterlocuteur> b(NewObject<TInterlocuteur>(2));
    TCanalFactice canal(a.Get(), b.Get(), QStringLiteral("ab"));
    canal.Ouvrir();
    Pomper({&canal});
    ASSERT_TRUE(canal.Erreurs.isEmpty());
    const int32_t routes = int32_t(b->GetInterlocuteursConnectes().size());
    for (const Cas& c : cas) {
        EXPECT_EQ(Erreur([&] {
                      b->RecevoirMessage(canal.Extremite(1), a->GetIdentifiant(), b->GetIdentifiant(), 0, c.drapeaux, c.bloc);
                  }),
                  c.erreur)
            << c.nom;
    }
    // nothing was answered, nothing changed
    Pomper({&canal});
    EXPECT_EQ(int32_t(b->GetInterlocuteursConnectes().size()), routes);
    EXPECT_TRUE(canal.Erreurs.isEmpty());
    a->SetConnecte(false);
    b->SetConnecte(false);
}
