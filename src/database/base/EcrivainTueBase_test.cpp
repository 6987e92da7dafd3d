// A writer process committing transactions of 10, 10 000 and 60 000 commands into its base,
// killed in the middle of its commits: just before one of its writes (the 1 MiB pieces of one
// append included), after a random part of one, or from outside after a random delay. After
// each kill the base opens with exactly the transactions committed before the kill, none in
// part, and the next commit keeps them.
#include "database/base/EcrivainBaseEssai_testsupport.h"
#include "testing/CheminsEssai.h"
#include <QCryptographicHash>
#include <QFile>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <random>

namespace {

using namespace EcrivainBaseEssai;

QByteArray Contenu(const QString& AChemin)
{
    QFile f(AChemin);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll();
}

class TEcrivain
{
public:
    explicit TEcrivain(const QString& AChemin)
    {
        FProcessus.start(CheminEssai(ECRIVAIN_BASE_ESSAI), {AChemin});
        EXPECT_TRUE(FProcessus.waitForStarted());
    }
    ~TEcrivain()
    {
        FProcessus.write("fin\n");
        FProcessus.closeWriteChannel();
        if (!FProcessus.waitForFinished(60000)) FProcessus.kill();
    }
    QString Demander(const QByteArray& ALigne)
    {
        if (!ALigne.isEmpty()) FProcessus.write(ALigne + '\n');
        while (!FProcessus.canReadLine())
            if (!FProcessus.waitForReadyRead(120000)) return QStringLiteral("(pas de réponse) ") + FProcessus.readAllStandardError();
        return QString::fromUtf8(FProcessus.readLine()).trimmed();
    }

private:
    QProcess FProcessus;
};

// The state a kill left, read in a copy of its own: the transactions 1 to AAvant whole, and the
// one being committed whole or absent (absent when its append was cut); then one more commit
// keeps them. A state met before (the same bytes) was checked already.
void VerifierEtat(const QByteArray& AOctets, int32_t AAvant, bool AFini, const QString& ACopie, QSet<QByteArray>& AVus)
{
    if (AVus.contains(QCryptographicHash::hash(AOctets, QCryptographicHash::Sha1))) return;
    QFile::remove(ACopie);
    {
        QFile f(ACopie);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(AOctets);
    }
    QMap<int32_t, int32_t> lues;
    {
        TBaseEcrite base(ACopie, false);
        ASSERT_TRUE(base.Monde->Base()->EstChargee());
        lues = base.Transactions();
        const int32_t m = int32_t(lues.size());
        EXPECT_TRUE(m == AAvant + 1 || (m == AAvant && !AFini)) << m << " transactions, " << AAvant << " avant, fini " << AFini;
        for (int32_t k = 1; k <= m; ++k) ASSERT_EQ(lues.value(k), TaillesTransactions[k - 1]) << "transaction " << k;
        base.Commettre(9, 5);
    }
    lues[9] = 5;
    const TBaseEcrite relue(ACopie, false);
    EXPECT_EQ(relue.Transactions(), lues);
    AVus.insert(QCryptographicHash::hash(AOctets, QCryptographicHash::Sha1));
}

// AKills[k]: the kills during the commit of transaction k + 1.
void TuerEcrivainBase(uint32_t AGraine, const std::array<int32_t, 3>& AKills)
{
    DeclarerClassesNetBaseTrans();
    QTemporaryDir dossier;
    const QString chemin = dossier.filePath(QStringLiteral("ecrite.base"));
    const QString copie = dossier.filePath(QStringLiteral("lue.base"));
    std::mt19937 alea(AGraine);
    QSet<QByteArray> vus;
    TEcrivain ecrivain(chemin);
    ASSERT_TRUE(ecrivain.Demander({}).startsWith(QStringLiteral("pret")));
    // the writes of an append: one per 1 MiB piece
    constexpr int64_t morceau = 1048576;
    const int64_t ecritures[] = {1, 1, 4};
    for (int32_t k = 0; k < 3; ++k) {
        for (int32_t essai = 0; essai < AKills[size_t(k)]; ++essai) {
            SCOPED_TRACE(testing::Message() << "transaction " << k + 1 << ", essai " << essai);
            // the largest one is always cut: read whole, its 70 010 commands take seconds
            const int64_t n = 1 + std::uniform_int_distribution<int64_t>(0, ecritures[k] - (k == 2 ? 1 : 0))(alea);
            // before the write (between two pieces), or after a random part of it
            const int64_t r = essai % 3 == 0 ? 0 : std::uniform_int_distribution<int64_t>(0, morceau - 1)(alea);
            // or from outside during the append (a few ms for the largest one)
            const int64_t delai = essai % 4 == 3 ? std::uniform_int_distribution<int64_t>(0, k == 2 ? 3000 : 20000)(alea) : -1;
            const QString reponse = ecrivain.Demander(QStringLiteral("tuer %1 %2 %3").arg(n).arg(r).arg(delai).toUtf8());
            ASSERT_TRUE(reponse == QStringLiteral("fini") || reponse == QStringLiteral("mort 9")) << reponse.toStdString();
            VerifierEtat(Contenu(chemin), k, reponse == QStringLiteral("fini"), copie, vus);
            if (testing::Test::HasFatalFailure()) return;
        }
        ASSERT_EQ(ecrivain.Demander("valider"), QStringLiteral("ok %1").arg(k + 1));
    }
}

} // namespace

// 200 kills in four suites that ctest runs apart.
TEST(EcrivainBaseTue1, TheBaseHoldsExactlyTheTransactionsCommittedBeforeTheKill) { TuerEcrivainBase(1, {8, 12, 30}); }
TEST(EcrivainBaseTue2, TheBaseHoldsExactlyTheTransactionsCommittedBeforeTheKill) { TuerEcrivainBase(2, {8, 12, 30}); }
TEST(EcrivainBaseTue3, TheBaseHoldsExactlyTheTransactionsCommittedBeforeTheKill) { TuerEcrivainBase(3, {8, 12, 30}); }
TEST(EcrivainBaseTue4, TheBaseHoldsExactlyTheTransactionsCommittedBeforeTheKill) { TuerEcrivainBase(4, {8, 12, 30}); }
