// A writer process committing transactions of 10, 10 000 and 60 000 commands into its base,
// killed at random moments and just before (or in the middle of) each of its writes, the 1 MiB
// pieces of one append included: the base then opens with exactly the transactions committed
// before the kill, none in part, and the next commit keeps them.
#include "database/base/EcrivainBaseEssai_testsupport.h"
#include "testing/CheminsEssai.h"
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>
#include <csignal>
#include <random>

namespace {

using namespace EcrivainBaseEssai;

struct TIssueEcrivain
{
    int32_t Commises = 0;     // "ok <k>" lines
    int64_t Ecritures = -1;   // "fin <n>": the writer ended by itself
    bool Tue = false;
};

// ADelaiMs >= 0: killed after that delay.
TIssueEcrivain LancerEcrivain(const QString& AChemin, const QStringList& AArguments, int32_t ADelaiMs)
{
    QProcess p;
    p.start(CheminEssai(ECRIVAIN_BASE_ESSAI), QStringList{AChemin} + AArguments);
    EXPECT_TRUE(p.waitForStarted());
    if (ADelaiMs >= 0 && !p.waitForFinished(ADelaiMs)) ::kill(pid_t(p.processId()), SIGKILL);
    EXPECT_TRUE(p.waitForFinished(300000));
    TIssueEcrivain issue;
    issue.Tue = p.exitStatus() == QProcess::CrashExit;
    for (const QByteArray& l : p.readAllStandardOutput().split('\n')) {
        if (l.startsWith("ok ")) issue.Commises = l.mid(3).toInt();
        if (l.startsWith("fin ")) issue.Ecritures = l.mid(4).toLongLong();
    }
    if (!issue.Tue) {
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    }
    return issue;
}

// The transactions of the base: whole, 1 to m, m the committed ones or one more (committed, not
// yet told); then one more commit keeps them.
void VerifierBase(const QString& AChemin, const TIssueEcrivain& AIssue)
{
    if (QFileInfo(AChemin).size() == 0) {
        // killed before the base's first save: no base yet
        EXPECT_EQ(AIssue.Commises, 0);
        return;
    }
    QMap<int32_t, int32_t> attendu;
    {
        const TBaseEcrite base(AChemin, false);
        ASSERT_TRUE(base.Monde->Base()->EstChargee());
        attendu = base.Transactions();
    }
    const int32_t m = int32_t(attendu.size());
    EXPECT_TRUE(m == AIssue.Commises || m == AIssue.Commises + 1) << m << " transactions, " << AIssue.Commises << " dites";
    for (int32_t k = 1; k <= m; ++k) ASSERT_EQ(attendu.value(k), TaillesTransactions[k - 1]) << "transaction " << k;
    {
        TBaseEcrite base(AChemin, false);
        base.Commettre(9, 5);
    }
    attendu[9] = 5;
    const TBaseEcrite relue(AChemin, false);
    EXPECT_EQ(relue.Transactions(), attendu);
}

// One writer that ends by itself, then ANombre kills: before or in the middle of each write in
// turn, and at random moments of its run.
void TuerEcrivainBase(uint32_t AGraine, int32_t ANombre)
{
    DeclarerClassesNetBaseTrans();
    QTemporaryDir dossier;
    const QString chemin = dossier.filePath(QStringLiteral("tuee.base"));
    QElapsedTimer chrono;
    chrono.start();
    const TIssueEcrivain entier = LancerEcrivain(chemin, {}, -1);
    const int32_t duree = int32_t(chrono.elapsed());
    ASSERT_EQ(entier.Commises, 3);
    ASSERT_GT(entier.Ecritures, 3);
    VerifierBase(chemin, entier);
    std::mt19937 alea(AGraine);
    for (int32_t essai = 0; essai < ANombre; ++essai) {
        SCOPED_TRACE(essai);
        QFile::remove(chemin);
        QStringList arguments;
        int32_t delai = -1;
        if (essai % 2 == 0) {
            const int64_t n = 1 + std::uniform_int_distribution<int64_t>(0, entier.Ecritures - 1)(alea);
            arguments << QString::number(n);
            if (std::uniform_int_distribution<int>(0, 1)(alea)) arguments << QStringLiteral("moitie");
            SCOPED_TRACE(arguments.join(QLatin1Char(' ')).toStdString());
        } else {
            delai = std::uniform_int_distribution<int32_t>(0, duree)(alea);
        }
        const TIssueEcrivain issue = LancerEcrivain(chemin, arguments, delai);
        if (delai < 0) {
            ASSERT_TRUE(issue.Tue);
        }
        VerifierBase(chemin, issue);
        if (::testing::Test::HasFatalFailure()) return;
    }
}

} // namespace

// 200 kills in four suites that ctest runs apart.
TEST(EcrivainBaseTue1, TheBaseHoldsExactlyTheTransactionsCommittedBeforeTheKill) { TuerEcrivainBase(1, 50); }
TEST(EcrivainBaseTue2, TheBaseHoldsExactlyTheTransactionsCommittedBeforeTheKill) { TuerEcrivainBase(2, 50); }
TEST(EcrivainBaseTue3, TheBaseHoldsExactlyTheTransactionsCommittedBeforeTheKill) { TuerEcrivainBase(3, 50); }
TEST(EcrivainBaseTue4, TheBaseHoldsExactlyTheTransactionsCommittedBeforeTheKill) { TuerEcrivainBase(4, 50); }
