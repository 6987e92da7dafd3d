// The stations that connect to a server: the table's orders and their partial searches, and the
// pairs of application kinds a server may forbid to each other.
#include "core/ObjetInterfacable.h"
#include "core/containers/CollationService.h"
#include "core/containers/IntercepteurInverse_testsupport.h"
#include "sessions/types/IPPosteConnecte.h"
#include <gtest/gtest.h>
#include <QRandomGenerator>
#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

namespace {

using P = TypeParametreSecuriteClientServeur;

TypeIPPosteConnecte Poste(QByteArray AIP, const char* AMachine, bool ABlackListe = false, uint32_t ASuspensions = 0,
                          int64_t ATick = 0)
{
    return {AIP, QString::fromUtf8(AMachine), ABlackListe, ASuspensions, 0, ATick};
}

QStringList Ordre(TXiIPPosteConnecte& ATable, int32_t AGenre)
{
    QStringList r;
    TIndexComparaison<TypeIPPosteConnecte>* o = ATable.GetOrdre(AGenre);
    for (uint32_t n : o->TousLesNumeros()) {
        const TypeIPPosteConnecte& p = ATable.Valeurs(n);
        r << QString::fromLatin1(p.IP.toHex('.')) + u'/' + p.IdentifiantMachine;
    }
    return r;
}

int32_t Signe(int32_t A)
{
    return (A > 0) - (A < 0);
}

// The collation service's own order of two names, as the table compared them before.
int32_t SelonLaCollation(const QString& A, const QString& B)
{
    if (A == B) return 0;
    return CompareStringW(WinLocale::LOCALE_SYSTEM_DEFAULT, 0, reinterpret_cast<const char16_t*>(A.utf16()), int32_t(A.size()),
                          reinterpret_cast<const char16_t*>(B.utf16()), int32_t(B.size())) - 2;
}

} // namespace

TEST(IPPosteConnecte, ForbiddenPairsSetAndReadTheirOwnBitOnly)
{
    TypeParametreInterdictionApplication i;
    i.SetInterdit(P::ParametreSecurite_AdresseClient, P::ParametreSecurite_AdresseRelais, true);
    EXPECT_EQ(i.FValeur, 32u);
    EXPECT_TRUE(i.EstInterdit(P::ParametreSecurite_AdresseClient, P::ParametreSecurite_AdresseRelais));
    i.SetInterdit(P::ParametreSecurite_AdresseRelais, P::ParametreSecurite_AdresseClient, true);   // no bit that way
    EXPECT_EQ(i.FValeur, 32u);
    EXPECT_FALSE(i.EstInterdit(P::ParametreSecurite_AdresseRelais, P::ParametreSecurite_AdresseClient));

    const struct { P A; P B; uint32_t Bit; } paires[] = {
        {P::ParametreSecurite_AdresseServeurHttp, P::ParametreSecurite_AdresseServeur, 1},
        {P::ParametreSecurite_AdresseRelais, P::ParametreSecurite_AdresseServeur, 2},
        {P::ParametreSecurite_AdresseServiceWeb, P::ParametreSecurite_AdresseServeur, 4},
        {P::ParametreSecurite_AdresseClient, P::ParametreSecurite_AdresseServeur, 8},
        {P::ParametreSecurite_AdresseClient, P::ParametreSecurite_AdresseServeurHttp, 16},
        {P::ParametreSecurite_AdresseClient, P::ParametreSecurite_AdresseRelais, 32},
        {P::ParametreSecurite_AdresseClient, P::ParametreSecurite_AdresseServiceWeb, 64},
        {P::ParametreSecurite_AdresseClientEchangeData, P::ParametreSecurite_AdresseServeur, 128},
        {P::ParametreSecurite_AdresseClient, P::ParametreSecurite_AdresseClientEchangeData, 256},
        // controlled, privileged and forbidden addresses count as the server's
        {P::ParametreSecurite_AdresseClient, P::ParametreSecurite_AdresseControlee, 8},
        {P::ParametreSecurite_AdresseRelais, P::ParametreSecurite_AdresseInterdite, 2},
        {P::ParametreSecurite_AdresseServeur, P::ParametreSecurite_AdresseClient, 0},
        {P::ParametreSecurite_AdresseClient, P::ParametreSecurite_AdresseClient, 0},
    };
    for (const auto& p : paires) {
        TypeParametreInterdictionApplication v;
        v.SetInterdit(p.A, p.B, true);
        EXPECT_EQ(v.FValeur, p.Bit) << Ordinal(p.A) << "/" << Ordinal(p.B);
        EXPECT_EQ(v.EstInterdit(p.A, p.B), p.Bit != 0) << Ordinal(p.A) << "/" << Ordinal(p.B);
        v.FValeur = 0xFFFFFFFFu;
        v.SetInterdit(p.A, p.B, false);
        EXPECT_EQ(v.FValeur, 0xFFFFFFFFu & ~p.Bit) << Ordinal(p.A) << "/" << Ordinal(p.B);
    }
}

TEST(IPPosteConnecte, FourOrdersAndSearchesByAddress)
{
    DefinirLocaleUtilisateur(QStringLiteral("fr_FR"));
    const std::unique_ptr<TXiIPPosteConnecte, FreeObjectDeleter> table(NewObject<TXiIPPosteConnecte>());
    EXPECT_EQ(table->GetOrdre(0), nullptr);
    EXPECT_EQ(table->GetOrdre(5), nullptr);
    const QByteArray a4("\x0A\x00\x00\x02", 4), b4("\x0A\x00\x00\x01", 4), v6(16, '\x00');
    table->Creer(Poste(a4, "poste-b", true, 3, 30));
    table->Creer(Poste(a4, "Poste-a", false, 1, 10));
    table->Creer(Poste(v6, "", false, 2, 20));
    table->Creer(Poste(b4, "élan", true, 0, 5));
    table->Creer(Poste(b4, "Zèbre", false, 0, 40));

    // the shorter address first, then byte by byte; the station with the locale's comparison
    EXPECT_EQ(Ordre(*table, 2), QStringList({"0a.00.00.01/élan", "0a.00.00.01/Zèbre", "0a.00.00.02/Poste-a",
                                             "0a.00.00.02/poste-b", "00.00.00.00.00.00.00.00.00.00.00.00.00.00.00.00/"}));
    EXPECT_EQ(Ordre(*table, 1).first(), QStringLiteral("0a.00.00.01/élan"));
    EXPECT_EQ(Ordre(*table, 1).last(), QStringLiteral("0a.00.00.01/Zèbre"));
    EXPECT_EQ(Ordre(*table, 3), QStringList({"0a.00.00.01/Zèbre", "0a.00.00.02/Poste-a",
                                             "00.00.00.00.00.00.00.00.00.00.00.00.00.00.00.00/", "0a.00.00.01/élan",
                                             "0a.00.00.02/poste-b"}));
    EXPECT_EQ(Ordre(*table, 4), QStringList({"0a.00.00.01/élan", "0a.00.00.01/Zèbre", "0a.00.00.02/Poste-a",
                                             "00.00.00.00.00.00.00.00.00.00.00.00.00.00.00.00/", "0a.00.00.02/poste-b"}));

    // every row of one address at depth 1; the exact row at depth 2
    TIndexComparaison<TypeIPPosteConnecte>* principal = table->GetOrdre(2);
    EXPECT_EQ(principal->GetNumeros(Poste(a4, ""), 1).Length(), 2);
    EXPECT_EQ(principal->GetNumeros(Poste(a4, "poste-b"), 2).Length(), 1);
    EXPECT_EQ(principal->GetNumeros(Poste(QByteArray("\x0A\x00\x00", 3), ""), 1).Length(), 0);
    EXPECT_EQ(table->GetOrdre(3)->GetNumeros(Poste(a4, "", true), 2).Length(), 1);   // blacklisted rows of a4
    DefinirLocaleUtilisateur(QString());
}

TEST(IPPosteConnecte, StationNamesCompareWithCase)
{
    DefinirLocaleUtilisateur(QStringLiteral("fr_FR"));
    EXPECT_NE(TXiIPPosteConnecte::ComparerIdentifiantMachine(QStringLiteral("poste"), QStringLiteral("POSTE")), 0);
    EXPECT_LT(TXiIPPosteConnecte::ComparerIdentifiantMachine(QStringLiteral("élan"), QStringLiteral("Zèbre")), 0);
    EXPECT_EQ(TXiIPPosteConnecte::ComparerIP(QByteArray("\xFF", 1), QByteArray("\x00\x00", 2)), -1);
    DefinirLocaleUtilisateur(QString());
}

// Addresses of one length compare byte by byte as unsigned values, the first difference deciding.
TEST(IPPosteConnecte, AddressesCompareByteByByteUnsigned)
{
    const struct
    {
        QByteArray A, B;
        int32_t Attendu;
    } cas[] = {
        {QByteArray("\x0A\x00\x00\x01", 4), QByteArray("\x0A\x00\x00\x02", 4), -1},
        {QByteArray("\xC0\xA8\x01\x80", 4), QByteArray("\xC0\xA8\x01\x7F", 4), 1},
        {QByteArray("\x7F\xFF\xFF\xFF", 4), QByteArray("\x80\x00\x00\x00", 4), -1},
        {QByteArray("\xC0\xA8\x01\x05", 4), QByteArray("\xC0\xA8\x01\x05", 4), 0},
        {QByteArray(15, '\x20') + '\x01', QByteArray(15, '\x20') + '\xFE', -1},
        {QByteArray(), QByteArray(), 0},
    };
    for (const auto& c : cas) {
        EXPECT_EQ(TXiIPPosteConnecte::ComparerIP(c.A, c.B), c.Attendu) << c.A.toHex().toStdString();
        EXPECT_EQ(TXiIPPosteConnecte::ComparerIP(c.B, c.A), -c.Attendu) << c.A.toHex().toStdString();
    }
}

// A refill's rows are sorted in each order on that order's integer (time, blacklisted,
// suspensions): the orders must stay their comparisons' own, rows of equal integers by address
// then station then creation. Few distinct values (the extremes of the time among them), a refill
// after a read (rows merged into full orders): a key read from the wrong field or with the wrong
// width or sign misplaces rows.
TEST(IPPosteConnecte, OrdersSortedOnTheirIntegersStayTheComparisonsOrders)
{
    DefinirLocaleUtilisateur(QStringLiteral("fr_FR"));
    const std::unique_ptr<TXiIPPosteConnecte, FreeObjectDeleter> table(NewObject<TXiIPPosteConnecte>());
    const int64_t ticks[] = {0, 1, -1, 4294967296LL, INT64_MIN, INT64_MAX, 5000};
    const uint32_t suspensions[] = {0, 1, 0x80000000u, 0xFFFFFFFFu};
    uint32_t graine = 7;
    const auto alea = [&graine](uint32_t AMax) {
        graine = graine * 1103515245u + 12345u;
        return (graine >> 8) % AMax;
    };
    for (int32_t lot = 0; lot < 2; ++lot) {
        for (int32_t i = 0; i < 500; ++i) {
            const QByteArray ip = alea(4) ? QByteArray(4, char(alea(6))) : QByteArray(16, char(alea(2)));
            // one station per address and name (the main order is unique)
            const QString machine = QStringLiteral("p%1-%2").arg(lot).arg(i);
            TypeIPPosteConnecte p = Poste(ip, machine.toUtf8().constData(), alea(3) == 0, suspensions[alea(4)], ticks[alea(7)]);
            p.PointBlackList = alea(1000);   // beside the suspensions, in no order's comparison
            table->Creer(p);
        }
        for (const int32_t genre : {OrdreIPPosteConnecte::Tickcount, OrdreIPPosteConnecte::BlackListe, OrdreIPPosteConnecte::NombreSuspension}) {
            TIndexComparaison<TypeIPPosteConnecte>* o = table->GetOrdre(genre);
            std::vector<uint32_t> attendu;
            for (uint32_t n : table->GetNumerosArticles()) attendu.push_back(n);
            std::stable_sort(attendu.begin(), attendu.end(),
                             [&](uint32_t a, uint32_t b) { return o->Comparaison()(&table->Valeurs(a), &table->Valeurs(b), 0) < 0; });
            const TArray<uint32_t> lu = o->TousLesNumeros();
            EXPECT_EQ(std::vector<uint32_t>(lu.begin(), lu.end()), attendu) << "order " << genre << ", batch " << lot;
        }
    }
    DefinirLocaleUtilisateur(QString());
}

// Station names are told apart by their first-level weights where those differ, without the
// collator: the order must be the collation's own in every locale, contractions (Danish "aa",
// Czech "ch", Hungarian "cs" and "dzs"), punctuation of two-byte weights, case, accents, empty
// and long texts included; where the first level does not tell (case only, another character),
// the collator decides. Under an interceptor, its order alone holds.
TEST(IPPosteConnecte, MachineNamesToldApartByTheirFirstLevelAsTheCollationOrdersThem)
{
    QStringList textes = {"", "a", "A", "b", "B", "z", "Z", "0", "9", "10", "-", "_", ".", " ", "a-b", "a_b", "a.b", "a b",
                          "ab", "POSTE-98334-1", "POSTE-50505-0", "POSTE-5396-0", "POSTE-1", "poste-1", "POSTE-1-2",
                          "POSTE-10", "POSTE-9", "poste", "POSTE", "Poste-A", "aa", "Aa", "ab", "az", "ch", "Ch", "ci",
                          "h", "hz", "cs", "cz", "dz", "dzs", "ddzs", "ccs", "ly", "ll", "x9", "x10", "~", "a~", "a!",
                          QStringLiteral("élan"), QStringLiteral("elan"), QStringLiteral("poste\u200B-1"),
                          QStringLiteral("a\u030A"), QString(70, u'a'), QString(70, u'a') + u'b', QString(70, u'a') + u'-'};
    QRandomGenerator rng(188);
    const QString alphabet = QStringLiteral("acdhlsyzAC019-_. ~");
    for (int i = 0; i < 160; ++i) {
        QString t;
        for (int n = 1 + int(rng.bounded(6)); n > 0; --n) t += alphabet[int(rng.bounded(int(alphabet.size())))];
        textes << t;
    }
    for (const char* locale : {"fr_FR", "da_DK", "cs_CZ", "hu_HU", "sv_SE", "C"}) {
        DefinirLocaleUtilisateur(QString::fromLatin1(locale));
        for (const QString& a : std::as_const(textes))
            for (const QString& b : std::as_const(textes)) {
                const int32_t attendu = Signe(SelonLaCollation(a, b));
                ASSERT_EQ(Signe(TXiIPPosteConnecte::ComparerIdentifiantMachine(a, b)), attendu)
                    << locale << " '" << a.toStdString() << "' / '" << b.toStdString() << "'";
                const int32_t premier = TXiIPPosteConnecte::ComparerPremierNiveau(a, b);
                if (premier) {
                    ASSERT_EQ(premier, attendu) << locale << " '" << a.toStdString() << "' / '" << b.toStdString() << "'";
                }
            }
    }
    // the usual names are told apart there; names equal but for case, accents or an ignorable
    // character, and names with another character, are left to the collator
    DefinirLocaleUtilisateur(QStringLiteral("fr_FR"));
    const struct
    {
        const char16_t* A;
        const char16_t* B;
        int32_t Premier;
    } cas[] = {
        {u"POSTE-98334-1", u"POSTE-50505-0", 1}, {u"POSTE-1", u"POSTE-1-2", -1}, {u"poste-b", u"Poste-a", 1},
        {u"a-b", u"ab", -1},                     {u"", u"a", -1},                {u"POSTE-1", u"poste-1", 0},
        {u"élan", u"Zèbre", 0},                  {u"poste\u200B-1", u"poste-2", 0},
    };
    for (const auto& c : cas)
        EXPECT_EQ(TXiIPPosteConnecte::ComparerPremierNiveau(QString::fromUtf16(c.A), QString::fromUtf16(c.B)), c.Premier)
            << QString::fromUtf16(c.A).toStdString() << " / " << QString::fromUtf16(c.B).toStdString();
    {
        struct TRetablir
        {
            ~TRetablir() { DefinirIntercepteurCompareString({}); }
        } retablir;
        DefinirIntercepteurCompareString(RefPtr<IIntercepteurCompareString>(NewObject<TIntercepteurInverse>()));
        EXPECT_EQ(TXiIPPosteConnecte::ComparerPremierNiveau(QStringLiteral("POSTE-1"), QStringLiteral("POSTE-2")), 0);
        EXPECT_EQ(TXiIPPosteConnecte::ComparerIdentifiantMachine(QStringLiteral("POSTE-1"), QStringLiteral("POSTE-2")), 1);
    }
    EXPECT_EQ(TXiIPPosteConnecte::ComparerIdentifiantMachine(QStringLiteral("POSTE-1"), QStringLiteral("POSTE-2")), -1);
    DefinirLocaleUtilisateur(QString());
}
