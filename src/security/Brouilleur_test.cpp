#include "core/Exception.h"
#include "core/containers/CollationService.h"
#include "core/text/UtilitairesChaines.h"
#include "security/Brouilleur.h"
#include "security/ConstantesSecurite.h"
#include "security/OctetsEssai_testsupport.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <random>
#include <thread>
#include <vector>

TEST(Brouilleur, SizesAndWayBack)
{
    const struct
    {
        int donnees;
        int brouille;
    } cas[] = {{0, 20}, {1, 20}, {15, 20}, {16, 36}, {17, 36}, {31, 36}, {32, 52}, {1000, 1012}};
    for (const auto& c : cas) {
        const QByteArray d = OctetsEssai(c.donnees);
        const QByteArray b = BrouillerOctets(d);
        EXPECT_EQ(b.size(), c.brouille) << c.donnees;
        EXPECT_EQ(DebrouillerOctets(b), d) << c.donnees;
        if (c.donnees >= 8) {
            EXPECT_EQ(b.indexOf(d.left(8)), -1) << "les données se lisent telles quelles";
        }
    }
    const QString texte = QStringLiteral("Élodie Ñúñez 漢字");
    const QByteArray a = BrouillerChaine(texte);
    const QByteArray b = BrouillerChaine(texte);
    EXPECT_NE(a, b) << "deux en-têtes différents";
    EXPECT_EQ(DebrouillerChaine(a), texte);
    EXPECT_EQ(DebrouillerChaine(b), texte);
}

// Headers come from the random generator in batches: values made one after the other, past several
// batches and on two threads, each get a header of their own.
TEST(Brouilleur, HeadersOfManyValuesDiffer)
{
    const auto entetes = [](std::vector<QByteArray>& AEntetes) {
        for (int i = 0; i < 150; ++i) {
            AEntetes.push_back(BrouillerChaine(QStringLiteral("x")).left(4));
            QByteArray a, b;
            BrouillerDeuxChaines(QString(), QStringLiteral("y"), a, b);
            AEntetes.push_back(a.left(4));
            AEntetes.push_back(b.left(4));
        }
    };
    std::vector<QByteArray> ici, autre;
    std::thread t(entetes, std::ref(autre));
    entetes(ici);
    t.join();
    std::vector<QByteArray> tous = ici;
    tous.insert(tous.end(), autre.begin(), autre.end());
    std::sort(tous.begin(), tous.end());
    EXPECT_EQ(std::adjacent_find(tous.begin(), tous.end()), tous.end()) << "un en-tête tiré deux fois";
}

// Any damage that changes the size or the padding is refused, by the Try form with false and
// empty data, by the others with "Erreur de déchiffrement.".
TEST(Brouilleur, DamagedValuesAreRefused)
{
    const QByteArray bon = BrouillerOctets(OctetsEssai(10));   // 6 bytes of padding
    // a last byte that unscrambles to the given value: the keystream is the clear XOR the scrambled
    auto avecDernier = [&](uint8_t AValeur) {
        QByteArray v = bon;
        const uint8_t flux = uint8_t(v[v.size() - 1]) ^ 6;
        v[v.size() - 1] = char(flux ^ AValeur);
        return v;
    };
    QByteArray avantDernier = bon;
    avantDernier[avantDernier.size() - 2] = char(avantDernier[avantDernier.size() - 2] ^ 1);
    const struct
    {
        const char* quoi;
        QByteArray valeur;
    } refuses[] = {
        {"vide", {}},
        {"en-tête seul", bon.left(4)},
        {"un octet de moins", bon.left(bon.size() - 1)},
        {"un octet de plus", bon + 'x'},
        {"corps de 8 octets", bon.left(12)},
        {"bourrage 0", avecDernier(0)},
        {"bourrage 17", avecDernier(17)},
        {"bourrage incohérent", avantDernier},
    };
    for (const auto& r : refuses) {
        QByteArray sortie("reste");
        EXPECT_FALSE(TryDebrouillerOctets(r.valeur, sortie)) << r.quoi;
        EXPECT_TRUE(sortie.isEmpty()) << r.quoi;
        QString texte = QStringLiteral("reste");
        EXPECT_FALSE(TryDebrouillerChaine(r.valeur, texte)) << r.quoi;
        EXPECT_TRUE(texte.isEmpty()) << r.quoi;
        try {
            DebrouillerChaine(r.valeur);
            ADD_FAILURE() << r.quoi;
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), QStringLiteral("Erreur de déchiffrement.")) << r.quoi;
        }
        QByteArray cle;
        EXPECT_THROW(CleTriValeurBrouillee(r.valeur, 0, cle), Exception) << r.quoi;
    }
    // a whole block of padding is sound
    EXPECT_EQ(DebrouillerOctets(BrouillerOctets(OctetsEssai(16))), OctetsEssai(16));
    // every byte of a padding counts, in either half of its block; the byte before it is data
    // (a changed scrambled byte changes the same clear byte)
    for (const int n : {0, 3, 7, 8, 9, 15, 17, 24}) {
        const QByteArray v = BrouillerOctets(OctetsEssai(n));
        const int corps = int(v.size()) - 4, bourrage = 16 - n % 16;
        for (int i = corps - bourrage; i < corps - 1; ++i) {
            QByteArray abime = v;
            abime[4 + i] = char(abime[4 + i] ^ 0x20);
            QByteArray sortie;
            EXPECT_FALSE(TryDebrouillerOctets(abime, sortie)) << n << " octet " << i;
            QByteArray cle;
            EXPECT_THROW(CleTriValeurBrouillee(abime, 0, cle), Exception) << n << " octet " << i;
        }
        if (n == 0) continue;
        QByteArray donnee = v, attendu = OctetsEssai(n);
        donnee[4 + n - 1] = char(donnee[4 + n - 1] ^ 0x20);
        attendu[n - 1] = char(attendu[n - 1] ^ 0x20);
        EXPECT_EQ(DebrouillerOctets(donnee), attendu) << n;
    }
}

TEST(Brouilleur, TransformationIsItsOwnInverse)
{
    const uint8_t entete[4] = {1, 2, 3, 4};
    const QByteArray d = OctetsEssai(64);
    QByteArray t(64, '\0');
    TransformerMots(d.constData(), t.data(), 64, entete);
    EXPECT_NE(t, d);
    TransformerMots(t.constData(), t.data(), 64, entete);   // in place
    EXPECT_EQ(t, d);
    const uint8_t autre[4] = {1, 2, 3, 5};
    QByteArray u(64, '\0');
    TransformerMots(d.constData(), u.data(), 64, autre);
    TransformerMots(u.constData(), u.data(), 64, entete);
    EXPECT_NE(u, d) << "un autre en-tête, un autre flux";
    try {
        TransformerMots(d.constData(), t.data(), 7, entete);
        FAIL();
    } catch (const ERangeError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("La mémoire tampon de chiffrement doit être de taille paire"));
    }
    uint8_t intact = 0x42;
    TransformerMots(d.constData(), &intact, 0, entete);
    EXPECT_EQ(intact, 0x42);
}

namespace {

// The transformation word by word, as it was first written: the reference of the faster forms.
void TransformerMotsReference(const uint8_t* ASource, uint8_t* ADestination, int32_t ALongueur, const uint8_t AEntete[4])
{
    using namespace ConstantesSecurite;
    struct TGen
    {
        uint16_t X, Y, N;
        uint16_t Pas()
        {
            const uint16_t t = uint16_t(X + N + Y);
            X = Y;
            Y = uint16_t((t << 8) | (t >> 8));
            ++N;
            return Y;
        }
    };
    // a header byte's four steps: each step moves its two variables before its result is assigned
    const auto pas = [](uint16_t& AX, uint16_t& AY, uint16_t AK) {
        TGen g{AX, AY, AK};
        const uint16_t y = g.Pas();
        AX = g.X;
        AY = g.Y;
        return y;
    };
    uint16_t a1 = BrouilleurDepartA1, a2 = BrouilleurDepartA2, b1 = BrouilleurDepartB1, b2 = BrouilleurDepartB2;
    uint16_t n = BrouilleurDepartAn;
    for (int i = 0; i < 4; ++i) {
        const uint16_t o = AEntete[i];
        a1 = uint16_t(o + pas(a1, a2, n));
        b1 = uint16_t(o + pas(a1, b2, uint16_t(n + 1)));
        a2 = uint16_t(o + pas(b1, a2, uint16_t(n + 2)));
        b2 = uint16_t(o + pas(b1, b2, uint16_t(n + 3)));
        n = uint16_t(n + 4);
    }
    TGen genA{a1, a2, n}, genB{b1, b2, BrouilleurDepartBn};
    std::vector<uint16_t> table(static_cast<size_t>(BrouilleurTailleTable));
    for (uint16_t& t : table) t = genA.Pas();
    for (int32_t i = 0; i + 1 < ALongueur; i += 2) {
        const size_t k = genB.Pas() % table.size();
        const uint16_t flux = table[k];
        table[k] = genA.Pas();
        const uint16_t mot = uint16_t((ASource[i] | ASource[i + 1] << 8) ^ flux);
        ADestination[i] = uint8_t(mot);
        ADestination[i + 1] = uint8_t(mot >> 8);
    }
}

} // namespace

// Random headers and bodies of every even length up to past a few blocks, and long ones, apart
// and in place: the reference's bytes.
TEST(Brouilleur, TransformationAsItsReference)
{
    std::mt19937 alea(4096);
    std::vector<int32_t> longueurs;
    for (int32_t l = 0; l <= 80; l += 2) longueurs.push_back(l);
    for (const int32_t l : {126, 128, 130, 510, 512, 514, 4096}) longueurs.push_back(l);
    for (const int32_t l : longueurs)
        for (int essai = 0; essai < 20; ++essai) {
            uint8_t entete[4];
            for (uint8_t& o : entete) o = uint8_t(alea());
            if (essai == 0) std::fill(std::begin(entete), std::end(entete), uint8_t(0));
            if (essai == 1) std::fill(std::begin(entete), std::end(entete), uint8_t(0xFF));
            std::vector<uint8_t> source(size_t(l) + 1), attendu(size_t(l) + 1, 0xA5), obtenu(size_t(l) + 1, 0xA5);
            for (uint8_t& o : source) o = uint8_t(alea());
            TransformerMotsReference(source.data(), attendu.data(), l, entete);
            TransformerMots(source.data(), obtenu.data(), l, entete);
            ASSERT_EQ(obtenu, attendu) << "longueur " << l << " essai " << essai;   // the byte after untouched
            std::vector<uint8_t> enPlace = source;
            TransformerMots(enPlace.data(), enPlace.data(), l, entete);
            enPlace.back() = 0xA5;
            ASSERT_EQ(enPlace, attendu) << "en place, longueur " << l;
        }
}

// Stored values and peers hold these exact bytes: the keystream of a header must never change.
TEST(Brouilleur, KnownScrambledBytes)
{
    const struct
    {
        QString texte;
        const char* brouille;   // header, then the UTF-8 text and its padding transformed
    } cas[] = {
        {QString(), "00000000CC51B5EE79D2598294FB0B78E242D008"},
        {QString(), "FFFFFFFFB917D73A95F7CA097CA072AED71C3166"},
        {QStringLiteral("a"), "78563412BE2B76A7367F3A8FA722D725419FFA60"},
        {QStringLiteral("élodie.bérénice123"),
         "F0E1C3A5947B6D3CEE66B5096C55D372E1EDE86F6B581DB6B6F5E9235FA1385F31BD5FC5"},
        {QStringLiteral("ÉLODIE.BERENICE123 漢字 ß İı"),
         "0DF0AD0BE6BF73647A6FC65BB8B9F7D1CFC10C23E0F469774E09247790C679AFD271FD8D2B4655678D804768616B575F4D21485B"},
        {QStringLiteral("0123456789abcdef"), "02800180F1379ADE23EA7D758A91763814153F7834F7074EFD2F9B6A07EA04EA77A434E8"},
    };
    for (const auto& c : cas) {
        const QByteArray attendu = QByteArray::fromHex(c.brouille);
        EXPECT_EQ(DebrouillerChaine(attendu), c.texte) << c.brouille;
        // the same header over the clear text and its padding gives the same bytes
        QByteArray clair = c.texte.toUtf8();
        const int bourrage = 16 - int(clair.size()) % 16;
        clair.append(bourrage, char(bourrage));
        QByteArray corps(clair.size(), '\0');
        const auto* entete = reinterpret_cast<const uint8_t*>(attendu.constData());
        TransformerMots(clair.constData(), corps.data(), int32_t(clair.size()), entete);
        EXPECT_EQ(corps.toHex().toUpper(), attendu.mid(4).toHex().toUpper()) << c.brouille;
    }

    // one word, and a stream long enough to go round the generator's table many times
    const uint8_t deux[2] = {0x41, 0x00};
    uint8_t deuxTransformes[2] = {};
    const uint8_t entete4[4] = {1, 2, 3, 4};
    TransformerMots(deux, deuxTransformes, 2, entete4);
    EXPECT_EQ(deuxTransformes[0], 0x61);
    EXPECT_EQ(deuxTransformes[1], 0x6C);

    QByteArray long_(4096, Qt::Uninitialized);
    for (int i = 0; i < long_.size(); ++i) long_[i] = char(uint8_t(7 * i + 1));
    const uint8_t enteteLong[4] = {0x3C, 0x00, 0xFF, 0x81};
    TransformerMots(long_.constData(), long_.data(), int32_t(long_.size()), enteteLong);
    uint64_t empreinte = 1469598103934665603ull;   // FNV-1a
    for (const char o : long_) empreinte = (empreinte ^ uint8_t(o)) * 1099511628211ull;
    EXPECT_EQ(empreinte, 0x2289043BBC5CEFD8ull);
    EXPECT_EQ(long_.left(16).toHex().toUpper(), QByteArray("CC2C44BF0948D97DE173DC368FF72D58"));
    EXPECT_EQ(long_.right(16).toHex().toUpper(), QByteArray("B59C1178A13D10B26B5A7F2177E4B4CF"));
}

// A text is scrambled as the UTF-8 that QString::toUtf8 gives, unpaired surrogates included,
// and comes back whole at every length, short or long.
TEST(Brouilleur, TextsAsTheirUtf8)
{
    const char16_t paire[] = {0xD83D, 0xDE00};
    const char16_t hautSeul[] = {u'a', 0xD83D};
    const char16_t hautPuisLettre[] = {0xD83D, u'b', u'c'};
    const char16_t basSeul[] = {0xDE00, u'x'};
    const char16_t inverses[] = {0xDE00, 0xD83D};
    const char16_t limites[] = {0x7F, 0x80, 0x7FF, 0x800, 0xFFFE, 0xFFFF, 0x0000, u'z'};
    const QString textes[] = {
        QString(),
        QStringLiteral("jean.dupont"),
        QStringLiteral("Élodie Ñúñez 漢字 ß İı œ"),
        QString::fromUtf16(paire, 2),
        QString::fromUtf16(hautSeul, 2),
        QString::fromUtf16(hautPuisLettre, 3),
        QString::fromUtf16(basSeul, 2),
        QString::fromUtf16(inverses, 2),
        QString::fromUtf16(limites, 8),
        QString(495, QChar(u'a')) + QStringLiteral("é"),   // a body of exactly 512 bytes
        QString(497, QChar(u'a')) + QStringLiteral("é"),   // one block more
        QString(400, QChar(u'é')),
    };
    for (const QString& t : textes) {
        const QByteArray b = BrouillerChaine(t);
        EXPECT_EQ(DebrouillerOctets(b), t.toUtf8()) << t.size();
        QString lu = QStringLiteral("reste");
        EXPECT_TRUE(TryDebrouillerChaine(b, lu)) << t.size();
        EXPECT_EQ(lu, QString::fromUtf8(t.toUtf8())) << t.size();
    }
}

namespace {

// The value a text scrambles to under the header its scrambled form carries.
QByteArray BrouilleSousSonEntete(const QString& ATexte, const QByteArray& ABrouille)
{
    QByteArray clair = ATexte.toUtf8();
    const int bourrage = 16 - int(clair.size() % 16);
    clair.append(bourrage, char(bourrage));
    QByteArray r = ABrouille.left(4) + QByteArray(clair.size(), '\0');
    TransformerMots(clair.constData(), r.data() + 4, int32_t(clair.size()),
                    reinterpret_cast<const uint8_t*>(ABrouille.constData()));
    return r;
}

} // namespace

// Two texts scrambled at once: each the bytes of the one-value transformation under its own header.
TEST(Brouilleur, TwoTextsScrambledAtOnce)
{
    const char16_t hautSeul[] = {u'a', 0xD83D};
    const struct
    {
        QString a, b;
    } paires[] = {
        {QString(), QString()},
        {QString(), QStringLiteral("jean.dupont")},
        {QStringLiteral("élodie.bérénice123"), QString()},
        {QString(15, QChar(u'x')), QString(16, QChar(u'y'))},
        {QString(17, QChar(u'z')), QStringLiteral("漢字")},
        {QString(300, QChar(u'é')), QStringLiteral("a")},
        {QString::fromUtf16(hautSeul, 2), QString(600, QChar(u'b'))},
    };
    for (const auto& p : paires) {
        QByteArray a("reste"), b("reste");
        BrouillerDeuxChaines(p.a, p.b, a, b);
        EXPECT_EQ(a, BrouilleSousSonEntete(p.a, a)) << p.a.size() << " / " << p.b.size();
        EXPECT_EQ(b, BrouilleSousSonEntete(p.b, b)) << p.a.size() << " / " << p.b.size();
        EXPECT_NE(a.left(4), b.left(4)) << "un en-tête chacun";
        EXPECT_EQ(DebrouillerChaine(a), QString::fromUtf8(p.a.toUtf8()));
        EXPECT_EQ(DebrouillerChaine(b), QString::fromUtf8(p.b.toUtf8()));
    }
}

// The sort key of any clear bytes is the key of the text QString::fromUtf8 reads from them:
// well-formed or not, with a byte-order mark or not.
TEST(Brouilleur, KeysOfEveryUtf8Form)
{
    const QByteArray octets[] = {
        QByteArray(),
        QByteArray("jean.dupont"),
        QByteArray("\xC3\xA9lodie.b\xC3\xA9r\xC3\xA9nice123"),
        QByteArray("e\xCC\x81lise"),
        QByteArray("\xEF\xBB\xBF" "bom"),           // a leading byte-order mark, dropped by fromUtf8
        QByteArray("a\xEF\xBB\xBF" "b"),            // the same character inside the text
        QByteArray("\xF0\x9F\x98\x80 smile"),
        QByteArray("\xEF\xBF\xBE\xEF\xBF\xBF"),  // U+FFFE U+FFFF
        QByteArray("a\0b", 3),
        QByteArray("\xC0\x80" "over"),               // an overlong zero
        QByteArray("\xE0\x80\xAF" "over"),          // an overlong slash
        QByteArray("\xED\xA0\x80" "surr"),          // an encoded surrogate
        QByteArray("\xF4\x90\x80\x80" "big"),      // above U+10FFFF
        QByteArray("\x80" "seule"),                  // a lone continuation byte
        QByteArray("fin\xC3"),                       // cut short
        QByteArray("fin\xE2\x82"),
        QByteArray("\xFF\xFE" "x"),
        QByteArray("login123"),                      // ASCII read eight bytes at a time, to the end
        QByteArray("\xC3\xA9" "abcdefgh" "\xC3\xA9" "ijklmnopqrstuvw\x80"),   // after an accent, and up to a bad byte
        QByteArray(500, 'a') + QByteArray("\xC3\xA9"),   // the longest body read on the stack
        QByteArray(520, 'b'),
    };
    for (const uint16_t options : {uint16_t(0), uint16_t(OptionsComparaison::IgnorerCasse),
                                   uint16_t(OptionsComparaison::IgnorerCasse | OptionsComparaison::IgnorerAccents)}) {
        uint32_t drapeaux = 0;
        if (options & OptionsComparaison::IgnorerCasse) drapeaux |= WinLocale::NORM_IGNORECASE;
        if (options & OptionsComparaison::IgnorerAccents) drapeaux |= WinLocale::NORM_IGNORENONSPACE;
        QByteArray cle;
        for (const QByteArray& o : octets) {
            QByteArray attendue;
            ASSERT_TRUE(CleTriUtilisateur(drapeaux, QString::fromUtf8(o), attendue));
            ASSERT_TRUE(CleTriValeurBrouillee(BrouillerOctets(o), options, cle));
            EXPECT_EQ(cle, attendue) << o.toHex().constData() << " options " << options;
        }
    }
}

// Random clear bytes (ASCII runs, UTF-8 of Latin-1, of accents, beyond Latin-1 and beyond the
// BMP, malformed sequences, zeros, a leading byte-order mark, empty, short and past the bodies
// read on the stack), keyed into one array reused as indexes do: always the key of the text
// QString::fromUtf8 reads.
TEST(Brouilleur, KeysOfRandomClearBytes)
{
    static const char* const morceaux[] = {
        "a", "Z", "0", ".", "-", "@", " ", "login", "abcdefgh", "\xC3\xA9", "\xC3\x89", "\xC3\x9F", "\xC2\xA0",
        "\xC3\xBF", "e\xCC\x81", "\xC5\x93", "\xE4\xB8\xAD", "\xE2\x80\x8B", "\xF0\x9F\x98\x80", "\x80",
        "\xC3", "\xE2\x82", "\xED\xA0\x80", "\xC0\x80", "\xF4\x90\x80\x80", "\xFF"};
    std::mt19937 alea(1912);
    const auto tirer = [&alea](uint32_t AN) { return uint32_t(alea() % AN); };
    std::vector<QByteArray> clairs = {QByteArray(), QByteArray("\xEF\xBB\xBF" "bom"), QByteArray(1, '\0')};
    for (int32_t i = 0; i < 300; ++i) {
        const qsizetype longueur = tirer(10) == 0 ? 490 + qsizetype(tirer(40)) : qsizetype(tirer(40));
        // a few kinds of piece per value: mostly ASCII, sometimes only what is not
        const uint32_t premier = tirer(std::size(morceaux)), etendue = 1 + tirer(std::size(morceaux));
        QByteArray o;
        while (o.size() < longueur) {
            if (tirer(3) == 0) o += char(0x20 + tirer(0x5F));
            else o += morceaux[(premier + tirer(etendue)) % std::size(morceaux)];
            if (tirer(40) == 0) o += '\0';
        }
        clairs.push_back(o);
    }
    QByteArray cle;
    for (const uint16_t options : {uint16_t(0), uint16_t(OptionsComparaison::IgnorerCasse),
                                   uint16_t(OptionsComparaison::IgnorerCasse | OptionsComparaison::IgnorerAccents)}) {
        uint32_t drapeaux = 0;
        if (options & OptionsComparaison::IgnorerCasse) drapeaux |= WinLocale::NORM_IGNORECASE;
        if (options & OptionsComparaison::IgnorerAccents) drapeaux |= WinLocale::NORM_IGNORENONSPACE;
        for (const QByteArray& o : clairs) {
            QByteArray attendue;
            ASSERT_TRUE(CleTriUtilisateur(drapeaux, QString::fromUtf8(o), attendue));
            ASSERT_TRUE(CleTriValeurBrouillee(BrouillerOctets(o), options, cle));
            ASSERT_EQ(cle.toHex(' '), attendue.toHex(' ')) << o.toHex().constData() << " options " << options;
        }
    }
}

// The old fixed buffer: header, UTF-16 text up to the first zero character, transformed.
TEST(Brouilleur, FixedBufferForm)
{
    uint8_t tampon[28] = {9, 8, 7, 6};
    const QString texte = QStringLiteral("Zoé");
    QByteArray clair(24, '\0');
    std::memcpy(clair.data(), texte.utf16(), size_t(texte.size()) * 2);
    TransformerMots(clair.constData(), tampon + 4, 24, tampon);
    EXPECT_EQ(DechiffrerTamponEnChaine(tampon, 28), texte);
    EXPECT_THROW(DechiffrerTamponEnChaine(tampon, 3), Exception);
    EXPECT_THROW(DechiffrerTamponEnChaine(tampon, 27), ERangeError);
    EXPECT_EQ(DechiffrerTamponEnChaine(tampon, 4), QString());
}

TEST(Brouilleur, StorageCodeOfComparisonModes)
{
    using namespace OptionsComparaison;
    EXPECT_EQ(ModeComparaisonVersCode(0), 0u);
    EXPECT_EQ(ModeComparaisonVersCode(IgnorerCasse), 1u);
    EXPECT_EQ(ModeComparaisonVersCode(IgnorerAccents), 2u);
    EXPECT_EQ(ModeComparaisonVersCode(IgnorerCasse | IgnorerAccents | 0x1), 3u) << "les autres options se perdent";
    EXPECT_EQ(CodeVersModeComparaison(3), IgnorerCasse | IgnorerAccents);
    EXPECT_EQ(CodeVersModeComparaison(0xFFFFFFFCu), 0);
}

// Locale-aware order for logins; exact, normalised equality for secrets.
TEST(Brouilleur, ComparisonModes)
{
    DefinirLocaleUtilisateur(QStringLiteral("fr_FR"));
    using namespace OptionsComparaison;
    auto b = [](const char* t) { return BrouillerChaine(QString::fromUtf8(t)); };
    const struct
    {
        const char* a;
        const char* b;
        uint16_t options;
        int localise;   // ComparerValeursBrouillees
        int exact;      // ComparerValeursBrouilleesExactement
    } cas[] = {
        {"dupont", "dupont", 0, 0, 0},
        {"dupont", "DUPONT", 0, -1, 1},
        {"dupont", "DUPONT", IgnorerCasse, 0, 0},
        {"élise", "elise", IgnorerCasse, 1, 1},
        {"élise", "ELISE", IgnorerCasse | IgnorerAccents, 0, 0},
        {"e\xCC\x81lise", "\xC3\xA9lise", 0, 0, 0},   // the same text, decomposed and composed
        {"abc", "abd", IgnorerCasse, -1, -1},
        // a character the collation ignores below its identical strength: equal for the locale
        // once case is ignored, never for a secret
        {"secret", "SEC\xE2\x80\x8BRET", IgnorerCasse, 0, -1},
    };
    for (const auto& c : cas) {
        const int l = ComparerValeursBrouillees(b(c.a), b(c.b), c.options);
        const int e = ComparerValeursBrouilleesExactement(b(c.a), b(c.b), c.options);
        EXPECT_EQ((l > 0) - (l < 0), c.localise) << c.a << " / " << c.b;
        EXPECT_EQ(e, c.exact) << c.a << " / " << c.b;
        QByteArray ka, kb;
        ASSERT_TRUE(CleTriValeurBrouillee(b(c.a), c.options, ka));
        ASSERT_TRUE(CleTriValeurBrouillee(b(c.b), c.options, kb));
        const int k = ka.compare(kb);
        EXPECT_EQ((k > 0) - (k < 0), c.localise) << "keys of " << c.a << " / " << c.b;
    }
    // a key is the clear text's, short or long, into an array that held a longer key
    const QString longue = QString(300, QChar(0xE9)) + QStringLiteral("z");
    QByteArray cle;
    for (const QString& t : {QStringLiteral("Élodie Ñúñez 漢字"), longue, QString(), QStringLiteral("a"), longue}) {
        QByteArray attendue;
        ASSERT_TRUE(CleTriUtilisateur(WinLocale::NORM_IGNORECASE, t, attendue));
        ASSERT_TRUE(CleTriValeurBrouillee(BrouillerChaine(t), IgnorerCasse, cle));
        EXPECT_EQ(cle, attendue) << t.size();
    }
    const QByteArray v = b("même");
    EXPECT_EQ(ComparerValeursBrouillees(v, v, 0), 0);
    EXPECT_EQ(ComparerValeursBrouillees(QByteArray("abîmé"), QByteArray("abîmé"), 0), 0) << "mêmes octets : égal d'emblée";
    EXPECT_THROW(ComparerValeursBrouillees(v, QByteArray("abîmé"), 0), Exception);
    EXPECT_THROW(ComparerValeursBrouilleesExactement(v, v.left(10), 0), Exception);
}
