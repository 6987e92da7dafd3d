/*
 * Runs the assertion handler and its boxes with neither a visible dialog nor a real debugger. The
 * fixture plugs in a fake box, which records each request and takes its answer from a queue, and a
 * detection that answers no. Failures come from the test's own thread or from a worker, whose
 * boxes the GUI thread serves by processing events. The freezing is real, and one test measures it
 * with a counting thread. The last test does without the fixture and ends by finalising a buffer
 * shared by the process.
 */
#include "CommunProduits/Affichage/dialogues/PointArret.h"
#include "application/ApplicationGraphique.h"
#include "core/Assertions.h"
#include "core/Exception.h"
#include "core/TamponEvaluationsDebogueur.h"
#include "serialisation/options/OptionsLibrairies.h"
#include <QTest>
#include <gtest/gtest.h>
#include <atomic>
#include <chrono>
#include <thread>
#include <unistd.h>

using namespace BoitesPointArret;

namespace {

// One request as the fake box received it, kept by value because the references it is given need
// not outlive the call.
struct TBoite
{
    QString Caption;
    QString Texte;
    uint32_t Flags;
    TypeNomsBoutons Noms;
};

class PointArret : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The options are global to the process, so they are saved here and put back in TearDown.
        FOptions = GOptionsLibrairies.assertions;
        GOptionsLibrairies.assertions.OptionAssertThreadPrincipal = TypeOptionAssert::cAssertDialogue;
        GOptionsLibrairies.assertions.OptionAssertAutreThread = TypeOptionAssert::cAssertDialogue;
        // With no debugger reported, a stop answer cannot lead the handler to raise SIGTRAP in the
        // test program.
        DefinirDetectionDebogueur([] { return false; });
        DefinirAfficheurBoitePointArret([this](const QString& C, const QString& T, uint32_t F, const TypeNomsBoutons& N) {
            // Recorded before Pendant runs, so a box opened from inside it comes later in the
            // list.
            Boites.append({C, T, F, N});
            if (Pendant) Pendant();
            // An empty queue answers "Continuer", which ends the loop of the box; a repeated stop
            // or cancel could keep it going forever.
            return Reponses.isEmpty() ? IDNO : Reponses.takeFirst();
        });
        // Also empties the silenced set, so no test inherits what another silenced.
        InstallerGestionnaireAssertion();
    }
    void TearDown() override
    {
        DesinstallerGestionnaireAssertion();
        // The fake captures the fixture, so it must be gone before the fixture is destroyed.
        DefinirAfficheurBoitePointArret({});
        DefinirDetectionDebogueur({});
        GOptionsLibrairies.assertions = FOptions;
    }
    // A failure on a worker thread, the GUI thread serving its boxes meanwhile.
    void EchouerSurThread(const QString& AMessage)
    {
        std::atomic<bool> fini{false};
        std::thread t([&] {
            VW_ASSERT(false, AMessage);
            fini = true;
        });
        // qWaitFor processes events, which the worker's blocking call needs to get its box shown.
        // Joining straight away would leave the two threads waiting for each other.
        EXPECT_TRUE(QTest::qWaitFor([&] { return fini.load(); }, 10000));
        t.join();
    }

    QList<TBoite> Boites;
    QList<int32_t> Reponses;
    // Run inside the fake box, while the other threads are frozen.
    std::function<void()> Pendant;
    TypeOptionsLibAssertions FOptions;
};

// Every failure through here comes from one place in the code, whatever the message.
void Echouer(const QString& AMessage)
{
    VW_ASSERT(false, AMessage);
}

TEST_F(PointArret, EachThreadFollowsItsOwnOption)
{
    GOptionsLibrairies.assertions.OptionAssertThreadPrincipal = TypeOptionAssert::cAssertAsmInt3;   // no debugger: goes on
    Echouer(QStringLiteral("principal"));
    EXPECT_TRUE(Boites.isEmpty());
    EchouerSurThread(QStringLiteral("travail"));
    ASSERT_EQ(Boites.size(), 1);
    EXPECT_EQ(Boites.at(0).Caption, QStringLiteral("Assertion non valide : travail"));

    GOptionsLibrairies.assertions.OptionAssertThreadPrincipal = TypeOptionAssert::cAssertDialogue;
    GOptionsLibrairies.assertions.OptionAssertAutreThread = TypeOptionAssert::cAssertAsmInt3;
    // With the options swapped the worker now goes on silently, so the count stays at 1 until the
    // main thread fails.
    EchouerSurThread(QStringLiteral("travail"));
    EXPECT_EQ(Boites.size(), 1);
    Echouer(QStringLiteral("principal"));
    EXPECT_EQ(Boites.size(), 2);
}

TEST_F(PointArret, CaptionsAndTextsOfTheBox)
{
    // The header expected below holds the line of the assertion, so the lambda must stay on the
    // line right after this one.
    const int ligne = __LINE__ + 1;
    const auto echouer = [](const QString& M) { VW_ASSERT(false, M); };
    const QString entete = QStringLiteral("PointArret_test.cpp (ligne %1)").arg(ligne);
    // One case for each way the title is built: prefix and message, the generic text alone, and
    // prefix with file and line for a blank message.
    const struct
    {
        QString Message;
        QString Caption;
        QString Texte;
    } cas[] = {
        {QStringLiteral("index hors limites"), QStringLiteral("Assertion non valide : index hors limites"),
         entete + QStringLiteral("\r\n\r\nindex hors limites")},
        {QStringLiteral("Echec de l'assertion"), QStringLiteral("Echec de l'assertion"), entete + QStringLiteral("\r\n\r\nEchec de l'assertion")},
        {QStringLiteral("  "), QStringLiteral("Assertion non valide : ") + entete, entete + QStringLiteral("\r\n\r\n(Aucun message)")},
    };
    for (const auto& k : cas) {
        Boites.clear();
        echouer(k.Message);
        ASSERT_EQ(Boites.size(), 1);
        EXPECT_EQ(Boites.at(0).Caption, k.Caption);
        EXPECT_EQ(Boites.at(0).Texte, k.Texte);
        // The mask keeps the button set and drops the icon and modal bits.
        EXPECT_EQ(Boites.at(0).Flags & 0xF, MB_YESNOCANCEL);
        EXPECT_EQ(Boites.at(0).Noms.at(IDYES - 1), QStringLiteral("Arrêter (INT3)"));
        EXPECT_EQ(Boites.at(0).Noms.at(IDNO - 1), QStringLiteral("Continuer"));
        EXPECT_EQ(Boites.at(0).Noms.at(IDCANCEL - 1), QStringLiteral("Tjs ignorer"));
    }
}

TEST_F(PointArret, AlwaysIgnoreSilencesThatAssertionOnceConfirmed)
{
    // A lambda of its own, so that each call fails the same assertion and no other.
    const auto echouer = [] { VW_ASSERT(false, QStringLiteral("a")); };
    // "Tjs ignorer", "Non" in the confirmation, the box again, "Tjs ignorer", "Oui"
    Reponses = {IDCANCEL, IDNO, IDCANCEL, IDYES};
    echouer();
    ASSERT_EQ(Boites.size(), 4);
    EXPECT_EQ(Boites.at(1).Caption, QStringLiteral("Confirmation"));
    EXPECT_EQ(Boites.at(1).Flags & 0xF, MB_YESNO);
    EXPECT_TRUE(Boites.at(1).Texte.startsWith(QStringLiteral("Etes vous certains de vouloir désactiver cette assertion ?\r\n\r\n")));
    EXPECT_TRUE(Boites.at(1).Texte.endsWith(QStringLiteral("\r\n\r\n(Cliquez sur \"Non\" pour revenir à l'écran précédent)")));
    EXPECT_EQ(Boites.at(2).Caption, Boites.at(0).Caption);
    // Now silenced, the failure returns before any box and the count stays at 4.
    echouer();
    EXPECT_EQ(Boites.size(), 4);
    // another assertion still shows, and installing again forgets the silenced ones
    Echouer(QStringLiteral("b"));
    EXPECT_EQ(Boites.size(), 5);
    // The handler is already in place, so this call only empties the silenced set.
    InstallerGestionnaireAssertion();
    echouer();
    EXPECT_EQ(Boites.size(), 6);
}

TEST_F(PointArret, StopWithoutADebuggerSaysSoThenShowsTheBoxAgain)
{
    // Stop, OK on the message that no debugger was found, then continue: three boxes for one
    // failure.
    Reponses = {IDYES, IDOK, IDNO};
    Echouer(QStringLiteral("a"));
    ASSERT_EQ(Boites.size(), 3);
    EXPECT_EQ(Boites.at(1).Caption, QStringLiteral("Opération impossible"));
    EXPECT_TRUE(Boites.at(1).Texte.startsWith(QStringLiteral("Aucun débugger n'a été détecté.\r\n")));
    EXPECT_TRUE(Boites.at(1).Texte.endsWith(QStringLiteral(" (%1)").arg(getpid())));
    EXPECT_EQ(Boites.at(2).Caption, Boites.at(0).Caption);
    // with a debugger, the answer is to stop
    DefinirDetectionDebogueur([] { return true; });
    Reponses = {IDYES};
    // Called directly because the handler, given this answer, would raise SIGTRAP.
    EXPECT_EQ(AfficherPointArret(QStringLiteral("c"), QStringLiteral("t"), QStringLiteral("confirmer")), 1);
}

TEST_F(PointArret, OtherThreadsAreFrozenWhileTheBoxIsUpAndOnlyOnce)
{
    std::atomic<bool> arret{false};
    // Moves only while the worker runs, so two equal readings some time apart show that it was
    // frozen.
    std::atomic<uint64_t> compteur{0};
    std::thread travail([&] {
        while (!arret) compteur.fetch_add(1, std::memory_order_relaxed);
    });
    while (compteur.load() == 0) std::this_thread::yield();
    using namespace std::chrono_literals;
    uint64_t pendantAvant = 0, pendantApres = 0, imbriqueApres = 0;
    int niveau = 0;
    Pendant = [&] {
        // The nested box goes through the same fake and comes back here; without this guard it
        // would open boxes endlessly.
        if (++niveau > 1) return;
        pendantAvant = compteur.load();
        std::this_thread::sleep_for(100ms);
        pendantApres = compteur.load();
        // a nested box neither freezes again nor thaws on its way out
        AfficherPointArret(QStringLiteral("imbriquée"), QStringLiteral("t"), QStringLiteral("c"));
        // Leaves a worker thawed by mistake the time to move the counter before the last reading.
        std::this_thread::sleep_for(50ms);
        imbriqueApres = compteur.load();
    };
    EXPECT_EQ(AfficherPointArret(QStringLiteral("c"), QStringLiteral("t"), QStringLiteral("confirmer")), 0);
    EXPECT_EQ(Boites.size(), 2);
    // Exact equality is expected, since a frozen thread cannot add even one.
    EXPECT_EQ(pendantApres, pendantAvant);
    EXPECT_EQ(imbriqueApres, pendantAvant);
    const uint64_t apres = compteur.load();
    EXPECT_TRUE(QTest::qWaitFor([&] { return compteur.load() > apres; }, 2000));   // thawed
    arret = true;
    travail.join();
    // The calling thread is the only difference between the two lists; the worker has been joined,
    // so it cannot end between the two counts.
    EXPECT_EQ(ThreadsDuProcessus(true).size(), ThreadsDuProcessus(false).size() + 1);
}

TEST_F(PointArret, TheGraphicalLayerInstallsTheHandlerItIsGiven)
{
    // Undoes the installation of SetUp, so the handler seen later can only come from the graphical
    // layer.
    DesinstallerGestionnaireAssertion();
    EXPECT_EQ(GestionnaireAssertion(), &EchecAssertionStandard);
    InscrireDialoguePointArret();
    InstallerGestionAssertions();
    Echouer(QStringLiteral("inscrit"));
    EXPECT_EQ(Boites.size(), 1);
    RetirerGestionAssertions();
    EXPECT_EQ(GestionnaireAssertion(), &EchecAssertionStandard);
    // The registration outlives the test, so it is withdrawn, and the handler is put back as SetUp
    // had left it.
    DefinirGestionAssertionsInteractive({});
    InstallerGestionnaireAssertion();
}

// Its own process: the buffer is finalised at the end.
TEST(PointArretTampon, TheBoxTextKeptForTheDebuggerIsGoneAfterFinalisation)
{
    // Stays 0 if the fake box is never called, which the check further down would report.
    uint32_t cle = 0;
    QString texte;
    DefinirAfficheurBoitePointArret([&](const QString&, const QString& T, uint32_t, const TypeNomsBoutons&) {
        texte = T;
        cle = TTamponEvaluationsDebogueur::AjouterEvaluation(T);
        return IDNO;
    });
    AfficherPointArret(QStringLiteral("c"), QStringLiteral("une longue évaluation"), QStringLiteral("c"));
    // The fake refers to local variables and must not outlive them.
    DefinirAfficheurBoitePointArret({});
    ASSERT_NE(cle, 0u);
    EXPECT_EQ(TTamponEvaluationsDebogueur::GetEvaluation(cle), texte);
    TTamponEvaluationsDebogueur::Finaliser();
    try {
        TTamponEvaluationsDebogueur::GetEvaluation(cle);
        // Reached only if the read after finalisation returns normally, which is a failure here.
        ADD_FAILURE() << "no exception";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Le tampon d'évaluations a déjà été détruit."));
    }
}

} // namespace
