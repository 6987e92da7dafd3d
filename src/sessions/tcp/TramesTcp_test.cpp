// The frames of the framed TCP orders: what we write reads back, and what a peer may send is
// held to the bytes that are there and to the size cap.
#include "sessions/tcp/TramesTcp.h"
#include "testing/MessageException.h"
#include <QtEndian>
#include <gtest/gtest.h>
#include <zlib.h>
#include <algorithm>
#include <cstring>

namespace {

// Integers go into frames little-endian whatever the machine: 5 becomes 05 00 00 00. The explicit
// length of 4 keeps those zero bytes, where a C string would end at the first of them.
QByteArray Entier32(int32_t A)
{
    char o[4];
    qToLittleEndian<int32_t>(A, o);
    return QByteArray(o, 4);
}

// The version sits in the low byte of the 64-bit signature, so written little-endian it is the
// first of the eight bytes and the letters follow. Another AVersion therefore changes that first
// byte alone.
QByteArray Signature(uint8_t AVersion = 5)
{
    char o[8];
    qToLittleEndian<uint64_t>(ConstantesTcp::Signature | AVersion, o);
    return QByteArray(o, 8);
}

// A frame around a given block, deflated for kind 1.
QByteArray Trame(uint8_t AGenre, const QByteArray& ABloc)
{
    // The length written is that of the body as it travels, so for kind 1 it counts deflated
    // bytes, not the size of ABloc. It follows 8 signature bytes and 1 kind byte, which puts the
    // body at offset 13. Nothing ties AGenre to the kind inside ABloc, so a caller that wants a
    // coherent frame passes the same kind to both.
    const QByteArray corps = AGenre == 1 ? TramesTcp::Compresser(ABloc) : ABloc;
    return Signature() + char(AGenre) + Entier32(int32_t(corps.size())) + corps;
}

// The block repeats the signature and the kind inside the frame, then gives order, connection and
// parameter length: 8 + 1 + 4 + 4 + 4 = 21 bytes before the parameters, so "abc" makes a block of
// 24. AVersion is separate from the frame's own, which lets a well-formed frame carry a block of
// another version.
QByteArray Bloc(uint8_t AGenre, uint32_t AOrdre, int32_t AIdent, const QByteArray& AParametres, uint8_t AVersion = 5)
{
    return Signature(AVersion) + char(AGenre) + Entier32(int32_t(AOrdre)) + Entier32(AIdent) + Entier32(int32_t(AParametres.size())) + AParametres;
}

struct Extraction
{
    // Stays at this value when the extraction throws, because the assignment in Extraire is then
    // never reached. Incomplet means "wait for more bytes" only if Erreur is "(rien)".
    TypeResultatExtraction Resultat = TypeResultatExtraction::Incomplet;
    TypeOrdreTcp Ordre;
    std::string Erreur;
    int32_t Reste = 0;
    int32_t Descriptions = 0;   // times the connection's description was asked for
};

// Runs a single extraction on a fresh buffer holding AOctets, so a case depends on nothing a
// previous one left behind. Bytes after the first frame stay in the buffer and show up in Reste.
Extraction Extraire(const QByteArray& AOctets, int32_t ATailleMax = ConstantesTcp::TailleMaxDonneesParDefaut)
{
    const RefPtr<TBufferDynamique> b = RefPtr<TBufferDynamique>::Adopter(new TBufferDynamique(512));
    b->Put(AOctets.constData(), int32_t(AOctets.size()));
    Extraction e;
    const auto description = [&e] {
        ++e.Descriptions;
        return QStringLiteral("cnx");
    };
    // MessageDe turns an exception into its class and message, and gives "(rien)" when none was
    // thrown. A refusal thus ends here as text, and the buffer's size can still be read after it.
    e.Erreur = MessageDe([&] { e.Resultat = TramesTcp::ExtraireOrdre(*b, description, ATailleMax, e.Ordre); });
    e.Reste = b->GetSize();
    return e;
}

} // namespace

TEST(TramesTcp, OrdersReadBackWithTheirPiecesInWireOrder)
{
    // Pieces are listed last first: "fin" before "debut-" reads back as "debut-fin". A caller can
    // so append a head to a list that already holds the data.
    QList<QByteArray> pieces{QByteArrayLiteral("fin"), QByteArrayLiteral("debut-")};
    const QByteArray trame = TramesTcp::EncoderOrdre(6, 42, pieces);
    // The encoder empties the pieces it was given, so a caller must not count on their content
    // after the call.
    EXPECT_TRUE(pieces[0].isEmpty() && pieces[1].isEmpty());
    EXPECT_EQ(uint8_t(trame[0]), 5);
    EXPECT_EQ(trame.mid(1, 7), QByteArrayLiteral("VllrWks"));
    // Offset 8 is the kind, right after the signature. An ordinary order such as 6 travels
    // deflated, as kind 1, where the network order below goes as kind 3.
    EXPECT_EQ(uint8_t(trame[8]), 1);
    // Five bytes of a second frame follow the first. They are too few to be read and must neither
    // be consumed nor spoil the order in front of them.
    const Extraction e = Extraire(trame + trame.left(5));
    ASSERT_EQ(e.Erreur, "(rien)");
    ASSERT_EQ(e.Resultat, TypeResultatExtraction::Ordre);
    EXPECT_EQ(e.Ordre.Ordre, 6u);
    EXPECT_EQ(e.Ordre.IdentConnexion, 42);
    EXPECT_EQ(e.Ordre.Parametres, QByteArrayLiteral("debut-fin"));
    EXPECT_EQ(e.Reste, 5);   // the next frame's start waits

    // a network order travels raw, its head in front of its data
    QByteArray donnees = QByteArrayLiteral("message");
    const QByteArray tete = TramesTcp::EnteteOrdreReseau(42, 0x400, int32_t(donnees.size()));
    QList<QByteArray> reseau{donnees, tete};
    const QByteArray brute = TramesTcp::EncoderOrdre(OrdresTcp::CM_ENVOYER_OrdreReseau, 42, reseau);
    EXPECT_EQ(uint8_t(brute[8]), 3);
    // Compared byte for byte with a frame built by hand, so a change of layout made in both the
    // encoder and the decoder still fails here. The sizes are 14 for the network head and 7 for
    // "message", hence 21 of parameters, a block of 42 and a frame of 55 bytes.
    EXPECT_EQ(brute.toHex(), Trame(3, Bloc(3, OrdresTcp::CM_ENVOYER_OrdreReseau, 42, tete + donnees)).toHex());
    EXPECT_TRUE(brute.contains("message"));
    const Extraction r = Extraire(brute);
    ASSERT_EQ(r.Resultat, TypeResultatExtraction::Ordre);
    uint32_t autorisations = 0;
    QByteArray lu;
    ASSERT_TRUE(TramesTcp::LireOrdreReseau(r.Ordre.Parametres, autorisations, lu));
    EXPECT_EQ(autorisations, 0x400u);
    EXPECT_EQ(lu, QByteArrayLiteral("message"));
}

// A block longer than its parameters say: the parameters are the bytes it declares, raw or deflated.
TEST(TramesTcp, ParametersAreTheDeclaredBytesOfTheBlock)
{
    struct Cas
    {
        const char* nom;
        QByteArray trame;
    };
    // "XYZ" lies inside the block but after the declared parameters. In the raw case the block is
    // 21 + 3 + 3 = 27 bytes and the frame 40, yet the parameters stop at "abc".
    const Cas cas[] = {
        {"brut", Trame(3, Bloc(3, OrdresTcp::CM_ENVOYER_OrdreReseau, 7, "abc") + "XYZ")},
        {"compressé", Trame(1, Bloc(1, 6, 7, "abc") + "XYZ")},
        {"vide", Trame(3, Bloc(3, OrdresTcp::CM_ENVOYER_OrdreReseau, 7, {}) + "XYZ")},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        // The frame is given twice so that Reste proves two things at once: the surplus "XYZ" is
        // consumed with its own frame, and nothing of the following frame is.
        const Extraction e = Extraire(c.trame + c.trame);
        ASSERT_EQ(e.Resultat, TypeResultatExtraction::Ordre) << e.Erreur;
        EXPECT_EQ(e.Ordre.IdentConnexion, 7);
        EXPECT_EQ(e.Ordre.Parametres, c.nom == std::string("vide") ? QByteArray() : QByteArrayLiteral("abc"));
        EXPECT_EQ(e.Reste, c.trame.size());
    }
}

TEST(TramesTcp, MalformedFramesTable)
{
    // The smallest valid block: 21 bytes with no parameters. The cases below damage it, or the
    // frame around it, in one place at a time.
    const QByteArray bon = Bloc(1, 0, 1, {});
    // The block's head is made of zeros too, which is no valid signature. A refusal that speaks of
    // the size and not of the packet's format shows that the inflation was stopped before the
    // block was looked at.
    const QByteArray bombe = [] {
        // 3 MiB of zeros deflate to about 3 KiB: past a 1 MiB cap when inflated
        QByteArray zeros(3 << 20, '\0');
        return Trame(1, zeros.left(ConstantesTcp::TailleEnteteBloc) + zeros);
    }();
    // A zlib stream ends with a four-byte checksum. Cutting just these bytes leaves the data
    // itself complete, so the case fails only if the decoder insists on reaching the stream's end.
    QByteArray tronque = TramesTcp::Compresser(bon);
    tronque.chop(4);
    struct Cas
    {
        const char* nom;
        QByteArray octets;
        TypeResultatExtraction resultat;
        const char* erreur;   // "(rien)": none
        int32_t reste;        // bytes left in the buffer
        int32_t tailleMax = ConstantesTcp::TailleMaxDonneesParDefaut;
    };
    // Reste is 0 for each refusal and counts the waiting bytes otherwise. A frame's head is 13
    // bytes, so 12 of them wait untouched, and a full head with 100 bytes of body leaves 113. The
    // parameters that overrun their block declare 5 bytes after the 17 that precede the length,
    // where only "abc" follows. The last case throws nothing: its frame is taken out, the "x"
    // stays, and the result is ArretTraitement rather than an order.
    const Cas cas[] = {
        {"a first byte other than 5", QByteArray("\x04", 1) + Trame(1, bon).mid(1), TypeResultatExtraction::Incomplet,
         "EMauvaisFormatEchangeDonneesException: Version 4 non supportée", 0},
        {"a wrong signature", QByteArray("\x05VllrWkX") + QByteArray(20, 'x'), TypeResultatExtraction::Incomplet,
         "EMauvaisFormatEchangeDonneesException: Signature inconnue \"586B57726C6C5605\"", 0},
        {"only the head", Trame(1, bon).left(12), TypeResultatExtraction::Incomplet, "(rien)", 12},
        {"the largest length waits for its block", Signature() + char(1) + Entier32(524288000) + QByteArray(100, 'x'),
         TypeResultatExtraction::Incomplet, "(rien)", 113, ConstantesTcp::TailleMaxBloc},
        {"one byte more is refused", Signature() + char(1) + Entier32(524288001), TypeResultatExtraction::Incomplet,
         "EMauvaisFormatEchangeDonneesException: Exception (Taille erronée !) pendant le décodage de l'ordre", 0,
         ConstantesTcp::TailleMaxBloc},
        {"above the cap", Signature() + char(1) + Entier32((64 << 20) + 1), TypeResultatExtraction::Incomplet,
         "EMauvaisFormatEchangeDonneesException: Exception (Taille erronée !) pendant le décodage de l'ordre", 0},
        {"a negative length", Signature() + char(1) + Entier32(-1), TypeResultatExtraction::Incomplet,
         "EMauvaisFormatEchangeDonneesException: Exception (Taille erronée !) pendant le décodage de l'ordre", 0},
        {"a zlib bomb", bombe, TypeResultatExtraction::Incomplet,
         "EMauvaisFormatEchangeDonneesException: Exception (Taille erronée !) pendant le décodage de l'ordre", 0, 1 << 20},
        {"bytes that are no zlib", Signature() + char(1) + Entier32(8) + QByteArray("pas zlib"), TypeResultatExtraction::Incomplet,
         "EMauvaisFormatEchangeDonneesException: Exception (Données compressées incorrectes) pendant le décodage de l'ordre", 0},
        {"a cut zlib stream", Signature() + char(1) + Entier32(int32_t(tronque.size())) + tronque, TypeResultatExtraction::Incomplet,
         "EMauvaisFormatEchangeDonneesException: Exception (Données compressées incorrectes) pendant le décodage de l'ordre", 0},
        {"a block of another version", Trame(1, Bloc(1, 0, 1, {}, 4)), TypeResultatExtraction::Incomplet,
         "EMauvaisFormatEchangeDonneesException: Exception (Mauvais format de paquet) pendant le décodage de l'ordre", 0},
        {"an ordinary order of kind 3", Trame(3, Bloc(3, 6, 1, {})), TypeResultatExtraction::Incomplet,
         "EMauvaisFormatEchangeDonneesException: Exception (Mauvais format de paquet) pendant le décodage de l'ordre", 0},
        {"parameters longer than the block", Trame(1, bon.left(17) + Entier32(5) + "abc"), TypeResultatExtraction::Incomplet,
         "EMauvaisFormatEchangeDonneesException: Exception (Taille erronée !) pendant le décodage de l'ordre", 0},
        {"a network order of another inner kind is consumed", Trame(1, Bloc(1, OrdresTcp::CM_ENVOYER_OrdreReseau, 1, {})) + "x",
         TypeResultatExtraction::ArretTraitement, "(rien)", 1},
    };
    for (const Cas& c : cas) {
        const Extraction e = Extraire(c.octets, c.tailleMax);
        EXPECT_EQ(e.Erreur, c.erreur) << c.nom;
        // After a throw Resultat still has its initial value, so comparing it would prove nothing.
        if (std::string(c.erreur) == "(rien)") {
            EXPECT_EQ(e.Resultat, c.resultat) << c.nom;
        }
        EXPECT_EQ(e.Reste, c.reste) << c.nom;
        // made for a refusal's report alone: a read of each frame does not pay for it
        EXPECT_EQ(e.Descriptions, std::string(c.erreur) == "(rien)" ? 0 : 1) << c.nom;
    }
}

TEST(TramesTcp, InflationStopsAtTheCapWithoutHoldingMore)
{
    const QByteArray clair(1 << 20, 'a');
    const QByteArray z = TramesTcp::Compresser(clair);
    // The cap is inclusive: 1048576 bytes pass under a cap of 1048576 and are refused under
    // 1048575.
    EXPECT_EQ(TramesTcp::Decompresser(z, 1 << 20), clair);
    EXPECT_EQ(MessageDe([&] { TramesTcp::Decompresser(z, (1 << 20) - 1); }), "Exception: Taille erronée !");
    // Bytes after the end of the zlib stream are refused as bad data even though the text before
    // them inflates completely and fits the cap.
    EXPECT_EQ(MessageDe([&] { TramesTcp::Decompresser(z + "reste", 1 << 20); }), "Exception: Données compressées incorrectes");
}

TEST(TramesTcp, NetworkOrderHeadNeverReadsPastItsBytes)
{
    uint32_t a = 0;
    QByteArray d;
    // A network head is 14 bytes, so 13 are refused before any field counts. Next come a head that
    // declares 5 bytes with 4 behind it, and a negative length. These are reported by a false
    // return, not by an exception. A length of 0 is valid and gives empty data.
    EXPECT_FALSE(TramesTcp::LireOrdreReseau(QByteArray(13, '\0'), a, d));
    EXPECT_FALSE(TramesTcp::LireOrdreReseau(TramesTcp::EnteteOrdreReseau(1, 0, 5) + "abcd", a, d));
    EXPECT_FALSE(TramesTcp::LireOrdreReseau(TramesTcp::EnteteOrdreReseau(1, 0, -1), a, d));
    ASSERT_TRUE(TramesTcp::LireOrdreReseau(TramesTcp::EnteteOrdreReseau(1, 7, 0), a, d));
    EXPECT_EQ(a, 7u);
    EXPECT_TRUE(d.isEmpty());
}

TEST(TramesTcp, IntermediaryMessages)
{
    TramesTcp::TypeMessageIntermediaire m;
    m.IdSource = TGUID::Parse("{01020304-0506-0708-090A-0B0C0D0E0F10}");
    m.IdCible = TGUID::Creer();
    m.IdEchange = 9;
    m.Autorisations = 0x10;
    m.Donnees = QByteArrayLiteral("xyz");
    const QByteArray o = TramesTcp::EncoderMessageIntermediaire(m);
    // The head takes 44 bytes and "xyz" the other 3.
    ASSERT_EQ(o.size(), 47);
    EXPECT_EQ(o.left(4), QByteArray("\x04\x03\x02\x01"));   // the GUID's first field little-endian
    const TramesTcp::TypeMessageIntermediaire l = TramesTcp::LireMessageIntermediaire(o);
    EXPECT_EQ(l.IdSource, m.IdSource);
    EXPECT_EQ(l.IdCible, m.IdCible);
    EXPECT_EQ(l.IdEchange, 9);
    EXPECT_EQ(l.Autorisations, 0x10u);
    EXPECT_EQ(l.Donnees, QByteArrayLiteral("xyz"));

    m.Donnees.clear();
    const QByteArray vide = TramesTcp::EncoderMessageIntermediaire(m);
    EXPECT_TRUE(TramesTcp::LireMessageIntermediaire(vide).Donnees.isEmpty());
    EXPECT_EQ(MessageDe([&] { TramesTcp::LireMessageIntermediaire(vide.left(43)); }), "Exception: Format de flux incorrect");
    // Offset 40 is the low byte of the data length, the last field of the 44-byte head. Setting it
    // to 1 declares a byte that is not there. The size must match exactly in both directions: one
    // byte too many, as in the last check, is refused just as one too few.
    QByteArray longueurUn = vide;
    longueurUn[40] = 1;
    EXPECT_EQ(MessageDe([&] { TramesTcp::LireMessageIntermediaire(longueurUn); }), "Exception: Format de flux incorrect");
    EXPECT_EQ(MessageDe([&] { TramesTcp::LireMessageIntermediaire(o + "!"); }), "Exception: Format de flux incorrect");
}

// A network order's data and the message inside it are views of the received frame (a replica's
// flow is a few MB, copied once per step otherwise): they outlive the frame's holder, a change
// to a view leaves the frame as it was, and a frame that does not own its bytes gives copies.
TEST(TramesTcp, AnOrdersDataAndItsMessageShareTheFrame)
{
    TramesTcp::TypeMessageIntermediaire m;
    m.IdSource = TGUID::Creer();
    m.IdCible = TGUID::Creer();
    m.IdEchange = 3;
    m.Donnees = QByteArray(2 << 20, 'm');
    const QByteArray message = TramesTcp::EncoderMessageIntermediaire(m);
    QByteArray trame = TramesTcp::EnteteOrdreReseau(1, 0x20, int32_t(message.size())) + message;
    uint32_t autorisations = 0;
    QByteArray donnees;
    ASSERT_TRUE(TramesTcp::LireOrdreReseau(trame, autorisations, donnees));
    EXPECT_EQ(autorisations, 0x20u);
    // Equal addresses, not just equal bytes, prove that nothing was copied. The data starts after
    // the 14 bytes of the network head, and the message's own data 44 bytes further, at offset 58
    // of the frame.
    EXPECT_EQ(donnees.constData(), trame.constData() + 14);
    TramesTcp::TypeMessageIntermediaire l = TramesTcp::LireMessageIntermediaire(donnees);
    EXPECT_EQ(l.Donnees.constData(), trame.constData() + 14 + 44);
    EXPECT_EQ(l.IdSource, m.IdSource);
    // Writing through the view detaches it first, since QByteArray copies on write. Offset 44 of
    // the order's data and offset 58 of the frame are the same byte, and both must keep their 'm'.
    l.Donnees[0] = 'n';
    EXPECT_EQ(donnees.at(44), 'm');
    EXPECT_EQ(trame.at(58), 'm');
    trame = QByteArray();
    donnees = QByteArray();
    EXPECT_EQ(l.Donnees.mid(1), m.Donnees.mid(1));

    const QByteArray source = TramesTcp::EnteteOrdreReseau(1, 0, int32_t(message.size())) + message;
    // fromRawData wraps the bytes without owning them, so they can vanish while a view still
    // points at them. That is why the reader must give different addresses with equal content
    // here.
    const QByteArray brut = QByteArray::fromRawData(source.constData(), source.size());
    ASSERT_TRUE(TramesTcp::LireOrdreReseau(brut, autorisations, donnees));
    EXPECT_NE(donnees.constData(), brut.constData() + 14);
    EXPECT_EQ(donnees, message);
    const QByteArray brutMessage = QByteArray::fromRawData(message.constData(), message.size());
    const TramesTcp::TypeMessageIntermediaire c = TramesTcp::LireMessageIntermediaire(brutMessage);
    EXPECT_NE(c.Donnees.constData(), brutMessage.constData() + 44);
    EXPECT_EQ(c.Donnees, m.Donnees);
}

namespace {

// AOctets arriving in pieces of the given sizes (the last one repeated), as socket reads append
// them, an extraction tried after each: the orders read, in order.
QList<TypeOrdreTcp> RecevoirParMorceaux(const QByteArray& AOctets, const QList<int32_t>& AMorceaux, TBufferDynamique& ABuffer)
{
    QList<TypeOrdreTcp> ordres;
    qsizetype p = 0;
    for (qsizetype i = 0; p < AOctets.size(); ++i) {
        // The index stops at the last size, which is then repeated, and the count is cut to what
        // is left of AOctets so that the copy never reads past its end.
        const int32_t n = int32_t(std::min<qsizetype>(AMorceaux[std::min(i, AMorceaux.size() - 1)], AOctets.size() - p));
        ABuffer.PutLu(n, [&](uint8_t* AOu, int32_t ATaille) {
            std::memcpy(AOu, AOctets.constData() + p, size_t(ATaille));
            return int64_t(ATaille);
        });
        p += n;
        // One read may complete several frames, so extraction goes on until it yields no order.
        // Stopping after the first would leave a complete frame waiting for a later read that may
        // not come.
        for (;;) {
            TypeOrdreTcp o;
            // A cap of 0 does not mean that no byte is allowed: frames of several MB pass with it.
            if (TramesTcp::ExtraireOrdre(ABuffer, [] { return QStringLiteral("cnx"); }, 0, o) != TypeResultatExtraction::Ordre) break;
            ordres << o;
        }
    }
    return ordres;
}

} // namespace

// A large frame received in many pieces reads back whole, and so does the frame after it, whatever
// the pieces' sizes; what was received goes after the frame's start in place.
TEST(TramesTcp, AFrameReceivedInPiecesReadsBackWhole)
{
    QByteArray grand(3 * 1024 * 1024 + 17, Qt::Uninitialized);
    // The pattern repeats every 256 bytes, and the term i / 4096 raises it by one from each 4 KiB
    // stretch to the next. Data put back one such stretch too early or too late therefore differs.
    for (qsizetype i = 0; i < grand.size(); ++i) grand[i] = char((i * 7 + i / 4096) & 0xFF);
    QList<QByteArray> pieces{grand};
    QList<QByteArray> petites{QByteArrayLiteral("suite")};
    const QByteArray flux = TramesTcp::EncoderOrdre(OrdresTcp::CM_ENVOYER_OrdreReseau, 7, pieces)
                            + TramesTcp::EncoderOrdre(OrdresTcp::CM_ENVOYER_OrdreReseau, 8, petites);
    // The two frames are 3145779 and 39 bytes, 3145818 together. The cases deliver them in one
    // read, with a first piece that ends exactly at the 13-byte head, with a signature cut after 5
    // bytes, in uneven large pieces, and byte by byte at the start. With 100000, 250000 and
    // 1000000 the fifth and last piece is cut to 795818.
    const QList<int32_t> cas[] = {{int32_t(flux.size())}, {13, 1 << 20}, {5, 3, 65536}, {100000, 250000, 1000000}, {1, 1, 1, 4096}};
    for (const QList<int32_t>& morceaux : cas) {
        SCOPED_TRACE(testing::Message() << "premier morceau " << morceaux[0] << ", " << morceaux.size() << " tailles");
        const RefPtr<TBufferDynamique> b = RefPtr<TBufferDynamique>::Adopter(new TBufferDynamique(512));
        const QList<TypeOrdreTcp> ordres = RecevoirParMorceaux(flux, morceaux, *b);
        ASSERT_EQ(ordres.size(), 2);
        EXPECT_EQ(ordres[0].IdentConnexion, 7);
        EXPECT_TRUE(ordres[0].Parametres == grand);
        EXPECT_EQ(ordres[1].IdentConnexion, 8);
        EXPECT_EQ(ordres[1].Parametres, QByteArrayLiteral("suite"));
        // Both frames are gone and nothing of them lingers, so the buffer could go on with a next
        // frame.
        EXPECT_EQ(b->GetSize(), 0);
    }
}

// Small orders received together come out as texts of their own, zero-terminated as a caller that
// reads them as C strings expects, never running into the next frame's bytes.
TEST(TramesTcp, SmallOrdersReceivedTogetherEndWhereTheyEnd)
{
    QByteArray flux;
    for (const char* texte : {"apres", "fin", "encore"}) {
        QList<QByteArray> pieces{QByteArray(texte)};
        flux += TramesTcp::EncoderOrdre(OrdresTcp::CM_ENVOYER_OrdreReseau, 4711, pieces);
    }
    const RefPtr<TBufferDynamique> b = RefPtr<TBufferDynamique>::Adopter(new TBufferDynamique(512));
    const QList<TypeOrdreTcp> ordres = RecevoirParMorceaux(flux, {int32_t(flux.size())}, *b);
    ASSERT_EQ(ordres.size(), 3);
    QStringList lus;
    // fromUtf8 on a bare pointer reads up to the first zero byte and ignores the array's size.
    // Parameters that lacked a terminator of their own would run on into the bytes behind them.
    for (const TypeOrdreTcp& o : ordres) lus << QString::fromUtf8(o.Parametres.constData());
    EXPECT_EQ(lus, QStringList({"apres", "fin", "encore"}));
}

// A head that announces a large frame makes the queue hold room for what arrived, not for what
// was announced: a peer that sends a head and stalls, or trickles, holds a small multiple of it.
TEST(TramesTcp, AnAnnouncedFrameHoldsRoomForWhatArrivedOnly)
{
    // Only the 13 bytes of the head are built. The announced body is the largest allowed, so room
    // reserved on the head's word alone would break the first capacity check.
    const QByteArray tete = Signature() + char(3) + Entier32(ConstantesTcp::TailleMaxBloc);
    const RefPtr<TBufferDynamique> b = RefPtr<TBufferDynamique>::Adopter(new TBufferDynamique(512));
    const QByteArray kilo(1024, 'x');
    int64_t recu = 0;
    // An extraction is tried after each arrival, as a receiver would do, because that is when the
    // announced length becomes known to the queue. Each try must answer Incomplet and consume
    // nothing.
    const auto recevoir = [&](const QByteArray& AOctets) {
        b->PutLu(int32_t(AOctets.size()), [&](uint8_t* AOu, int32_t ATaille) {
            std::memcpy(AOu, AOctets.constData(), size_t(ATaille));
            return int64_t(ATaille);
        });
        recu += AOctets.size();
        TypeOrdreTcp o;
        EXPECT_EQ(TramesTcp::ExtraireOrdre(*b, [] { return QStringLiteral("cnx"); }, 0, o), TypeResultatExtraction::Incomplet);
    };
    recevoir(tete);
    EXPECT_LE(b->Capacite(), 256 * 1024);
    for (int32_t i = 0; i < 2000; ++i) {
        recevoir(kilo);
        // The bound follows what has arrived: after the first kilobyte recu is 1037 and the limit
        // 266292 bytes. After all 2000 it is 2048013 and the limit 8454196, still far below the
        // announced size. The factor leaves room for a buffer that grows by multiples.
        ASSERT_LE(b->Capacite(), 4 * recu + 256 * 1024) << recu;
    }
    EXPECT_EQ(b->GetSize(), recu);
}
