/*
 * Exercises the idle controller, the saved delay, the deferred lock, the delay menu, the button
 * and the notifications. Most controller tests use a subclass that counts idle periods and a clock
 * moved by hand; the lock tests use a fake lock with two flags as servers, driving the real
 * controller. Settings go through a real file in a temporary folder, reopened to prove what was
 * written. Effects that the code queues need the event loop to run before they are checked.
 */
#include "CommunProduits/Affichage/boutons/CustomVerrouillageAdmin.h"
#include "CommunProduits/Affichage/boutons/FlatBoutonImage.h"
#include "CommunProduits/Affichage/boutons/VWPopupMenu.h"
#include "CommunProduits/Affichage/drawing/OrnaFontCodes.h"
#include "application/FichePrincipale.h"
#include "application/parametres/PersistanceCompteeEssai_testsupport.h"
#include "core/DictionnaireExtensions.h"
#include "platform/NamedLock.h"
#include "serialisation/xml/XMLUtils.h"
#include <QCoreApplication>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

// Counts the idle periods instead of queueing the lock job, so the timer can be tested without a
// lock.
class TControleurEssai : public TControleurActiviteUtilisateur
{
    VW_CLASS(TControleurEssai, TControleurActiviteUtilisateur)
public:
    using inherited::inherited;
    int32_t Inactivites = 0;

protected:
    void SurInactivite() override { ++Inactivites; }
};

// The servers are one flag each; a lock that notes what it is asked.
class TVerrouEssai : public TCustomVerrouillageAdmin
{
    VW_CLASS(TVerrouEssai, TCustomVerrouillageAdmin)
public:
    using inherited::inherited;
    // Only the current server answers here, while TousVerrouilles needs both; the gap between the
    // two is what keeps the controller armed after a partial lock.
    bool EstVerrouille() override { return Courant; }
    bool Courant = false;
    bool Autre = false;
    bool EchecApplication = false;
    QStringList Journal;
    int32_t MenusAffiches = 0;

protected:
    void AppliquerVerrouillage(bool AVerrouiller, bool ATous) override
    {
        // Arguments are logged as 0 or 1: "appliquer 0 1" is an unlock of all the servers.
        Journal << QStringLiteral("appliquer %1 %2").arg(AVerrouiller).arg(ATous);
        Courant = AVerrouiller;
        if (ATous) Autre = AVerrouiller;
        // Thrown after the flags have changed, like a server that fails once the work is done.
        if (EchecApplication) throw std::runtime_error("serveur");
    }
    bool TousVerrouilles() override { return Courant && Autre; }
    void AfficherMenuDelais(TVWPopupMenu*, const QPoint&) override { ++MenusAffiches; }
};

// Only EnAttente matters to the deferred lock; the other methods exist to satisfy the interfaces
// and do nothing.
class TAttenteEssai : public TAvecInterfaces<TObjetInterfacable, IAttente, IReveilThread>
{
    VW_CLASS(TAttenteEssai, TObjetInterfacable)
public:
    TAttenteEssai() : inherited(true) {}
    void Reveiller(TThread*) override {}
    void Attendre(IConditionFinDAttente*, int64_t) override {}
    bool EnAttente() override { return Enattente; }
    void* DesactiverFenetres() override { return nullptr; }
    void ReactiverFenetres(void*) override {}
    bool Enattente = false;
};

// Keeps the notified states in order of arrival, so a test can check their number and sequence as
// well as their values.
struct TNotes
{
    QList<bool> Etats;
    void Sur(bool A) { Etats << A; }
};

class VerrouillageAdmin : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(FDossier.isValid());
        // Set before the settings are opened, so that lock files stay in this test's temporary
        // folder.
        SetLockFolder(FDossier.path() + QStringLiteral("/verrous"));
        FFichier = FDossier.path() + QStringLiteral("/console.xcfg");
        Ouvrir();
    }
    void TearDown() override
    {
        // Both settings are global and would leak into the next test. The main window is a local
        // of the test body, already destroyed by now.
        DefinirFichePrincipale(nullptr);
        SetLockFolder(QString());
    }
    void Ouvrir()
    {
        // A new object over the same file: what it returns has been through the disk and is not
        // left over in memory.
        FPersistance = RefPtr<TPersistanceComptee>(NewObject<TPersistanceComptee>(
            TPersistanceParametresApplicatif::CreateSurFichierVersion(FFichier, nullptr, QStringLiteral("24.0.3")).Get()));
    }
    void EcrireDelai(const QString& ATexte)
    {
        // Writes the text as given, so a test can save values that SetDelai, which takes an
        // integer, could not produce, such as "abc" or "99999999999".
        TNoeudDOM n = FPersistance->GetOuCreerNoeud(QLatin1String(TControleurActiviteUtilisateur::NomNoeud), 1, true);
        TXMLUtils::AjouterNoeudTexte(n, QStringLiteral("Delai"), ATexte);
        FPersistance->Enregistrer();
        Ouvrir();
    }
    RefPtr<TControleurEssai> Controleur(int32_t ADelai)
    {
        RefPtr<TControleurEssai> c(NewObject<TControleurEssai>(FPersistance.Get(), ADelai));
        // Both functions read the fixture's fields at call time, so changing FMaintenant or
        // FActive acts on a controller already made.
        c->SetHorloge([this] { return FMaintenant; });
        c->SetApplicationActive([this] { return FActive; });
        return c;
    }
    // Without a controller, the lock makes its real one in AfterConstruction, and that one does
    // not use the fixture's clock.
    RefPtr<TVerrouEssai> Verrou(IControleurActiviteUtilisateur* AControleur = nullptr)
    {
        return RefPtr<TVerrouEssai>(NewObject<TVerrouEssai>(FPersistance.Get(), AControleur));
    }

    QTemporaryDir FDossier;
    QString FFichier;
    RefPtr<TPersistanceComptee> FPersistance;
    // Counted in days, so .5 is noon; time stands still until a test moves it.
    TDateTime FMaintenant = 46000.5;
    bool FActive = true;
};

// One second as a fraction of a day, the unit of TDateTime.
constexpr double Seconde = 1.0 / 86400.0;

TEST_F(VerrouillageAdmin, DelayZeroNeverArmsTheController)
{
    const RefPtr<TControleurEssai> c = Controleur(5);
    c->SetDelai(0);
    c->Activer(nullptr);
    EXPECT_FALSE(c->EstActif());
    QWidget w;
    // Input must not arm a controller whose delay is 0 either.
    QTest::keyClick(&w, Qt::Key_A);
    EXPECT_FALSE(c->EstActif());
    // a delay again arms it
    c->SetDelai(30);
    c->Activer(nullptr);
    EXPECT_TRUE(c->EstActif());
    EXPECT_DOUBLE_EQ(c->GetFinInactivite(), FMaintenant + 30 * Seconde);
}

TEST_F(VerrouillageAdmin, OnlyRealInputRestartsThePeriod)
{
    const RefPtr<TControleurEssai> c = Controleur(60);
    QWidget w;
    w.resize(100, 100);
    // Sends the move straight to the widget, so the position is exact and the real pointer plays
    // no part.
    auto deplacer = [&](QPoint AP) {
        QMouseEvent e(QEvent::MouseMove, AP, w.mapToGlobal(AP), Qt::NoButton, Qt::NoButton, {});
        QCoreApplication::sendEvent(&w, &e);
    };
    c->Activer(nullptr);
    const TDateTime debut = FMaintenant;
    struct Cas
    {
        const char* Nom;
        std::function<void()> Action;
        bool Redemarre;
    };
    // The order matters, because cases build on each other: the second repeats the first one's
    // position, and the third leaves FActive false until the last. Key, click and wheel therefore
    // restart the period even with the application inactive; only moves are ignored then.
    const Cas cas[] = {
        {"déplacement", [&] { deplacer(QPoint(10, 10)); }, true},
        {"même position", [&] { deplacer(QPoint(10, 10)); }, false},
        {"autre application active", [&] { FActive = false; deplacer(QPoint(20, 20)); }, false},
        {"touche", [&] { QTest::keyClick(&w, Qt::Key_B); }, true},
        {"clic", [&] { QTest::mouseClick(&w, Qt::LeftButton, {}, QPoint(5, 5)); }, true},
        {"molette", [&] {
             QWheelEvent e(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, 120), Qt::NoButton, {}, Qt::NoScrollPhase, false);
             QCoreApplication::sendEvent(&w, &e);
         }, true},
        {"retour de l'application", [&] { FActive = true; deplacer(QPoint(30, 30)); }, true},
    };
    int32_t pas = 0;
    for (const Cas& k : cas) {
        const TDateTime avant = c->GetFinInactivite();
        // One second passes per case, so a restart always shows. The first case moves the end to
        // debut + 61 s; the second, at debut + 2 s, must leave it there, where a restart would
        // give debut + 62 s.
        FMaintenant = debut + (++pas) * Seconde;
        k.Action();
        if (k.Redemarre) {
            EXPECT_DOUBLE_EQ(c->GetFinInactivite(), FMaintenant + 60 * Seconde) << k.Nom;
        }
        else EXPECT_DOUBLE_EQ(c->GetFinInactivite(), avant) << k.Nom;
    }
    // inactive, nothing restarts it
    c->Desactiver();
    // Moves the clock on first, since a restart at the same instant could give the same end and go
    // unnoticed.
    FMaintenant += Seconde;
    const TDateTime fin = c->GetFinInactivite();
    QTest::keyClick(&w, Qt::Key_C);
    EXPECT_DOUBLE_EQ(c->GetFinInactivite(), fin);
    EXPECT_FALSE(c->EstActif());
}

TEST_F(VerrouillageAdmin, TheControllerFiresOnce)
{
    const RefPtr<TControleurEssai> c = Controleur(3);
    c->SetMsParSeconde(5);   // 15 ms
    c->Activer(nullptr);
    EXPECT_TRUE(QTest::qWaitFor([&] { return c->Inactivites > 0; }, 2000));
    EXPECT_FALSE(c->EstActif());
    // Four times the 15 ms period: a timer that repeated would have fired again by now.
    QTest::qWait(60);
    EXPECT_EQ(c->Inactivites, 1);
    // Firing disarms the controller, so it takes a new Activer to get a second period.
    c->Activer(nullptr);
    EXPECT_TRUE(QTest::qWaitFor([&] { return c->Inactivites > 1; }, 2000));
    EXPECT_EQ(c->Inactivites, 2);
}

TEST_F(VerrouillageAdmin, PersistedDelayIsReadWhenItFitsATimer)
{
    struct Cas
    {
        QString Texte;
        int32_t Constructeur;
        int32_t Attendu;
    };
    // Text that cannot be used gives way to the constructor's delay, or to 180 when that is 0; a
    // saved "0" is valid and wins over 600. The upper limit comes from milliseconds in 32 bits:
    // 2147483 s makes 2147483000 ms, which fits under 2147483647, while 2147484 s does not.
    const Cas cas[] = {
        {QStringLiteral("45"), 0, 45},
        {QStringLiteral("0"), 600, 0},
        {QStringLiteral("abc"), 600, 600},
        {QStringLiteral("abc"), 0, 180},
        // would give a negative or wrapped timer interval
        {QStringLiteral("-5"), 600, 600},
        {QStringLiteral("2147484"), 0, 180},
        {QStringLiteral("99999999999"), 0, 180},
        {QStringLiteral("2147483"), 0, 2147483},
    };
    for (const Cas& k : cas) {
        EcrireDelai(k.Texte);
        EXPECT_EQ(Controleur(k.Constructeur)->GetDelai(), k.Attendu) << k.Texte.toStdString();
    }
    // saved as the element's only child
    const RefPtr<TControleurEssai> c = Controleur(0);
    // SetDelai saves by itself; reopening the file then proves it.
    c->SetDelai(1200);
    Ouvrir();
    EXPECT_EQ(Controleur(0)->GetDelai(), 1200);
    TNoeudDOM n;
    bool secours = false;
    int32_t version = 0;
    ASSERT_TRUE(FPersistance->TryGetNoeud(QLatin1String(TControleurActiviteUtilisateur::NomNoeud), n, secours, version));
    EXPECT_EQ(version, 1);
    // Still a single child after the eight delays written above: a save must not pile up old
    // values.
    EXPECT_EQ(n.ChildNodes().Length(), 1);
    EXPECT_EQ(TXMLUtils::ValeurTexte(n, QStringLiteral("Delai"), QString()), QStringLiteral("1200"));
}

TEST_F(VerrouillageAdmin, AutomaticLockWaitsForEditsWindowsAndWaits)
{
    const RefPtr<TVerrouEssai> v = Verrou();
    QWidget principale;
    principale.show();
    DefinirFichePrincipale(&principale);
    const RefPtr<TAttenteEssai> attente(NewObject<TAttenteEssai>());
    TDictionnaireExtensions* d = TSingletonDictionnaireExtensions::GetDictionnaireExtensions();
    d->AjouterExtension(IAttente::IID, attente.Get());
    // Removes the wait from the global dictionary even when an assertion ends the test early.
    // Declared after the wait, it is destroyed before it.
    struct Retrait
    {
        TDictionnaireExtensions* D;
        ~Retrait() { D->SupprimerExtension(IAttente::IID); }
    } retrait{d};

    const RefPtr<TTraitementVerrouillageDiffere> t(NewObject<TTraitementVerrouillageDiffere>(v.Get(), &principale));
    using E = TypeEtatTraitementDiffere;
    EXPECT_EQ(t->GetEtat(false), E::etdPret);
    attente->Enattente = true;
    EXPECT_EQ(t->GetEtat(false), E::etdAttendre);
    attente->Enattente = false;
    {
        // The dialog lives only in this block, so the window that holds the job back is gone for
        // the checks that follow.
        QDialog dialogue;
        dialogue.show();
        EXPECT_EQ(t->GetEtat(false), E::etdAttendre);   // asked to close
    }
    QLineEdit saisie(&principale);
    saisie.show();
    // A visible edit field does not by itself hold the lock back.
    EXPECT_EQ(t->GetEtat(false), E::etdPret);
    // When the application is closing, the job is given up instead of waiting.
    EXPECT_EQ(t->GetEtat(true), E::etdAbandonner);
    // Called directly, without the queue, to show that the job locks both servers and not just the
    // current one.
    EXPECT_TRUE(t->Executer());
    EXPECT_TRUE(v->Courant && v->Autre);
}

TEST_F(VerrouillageAdmin, DelayMenuTicksTheCurrentDelayAndWritesOnlyAChange)
{
    const RefPtr<TVerrouEssai> v = Verrou();
    // Construction unlocks all the servers, once.
    EXPECT_EQ(v->Journal, QStringList({"appliquer 0 1"}));
    // Nothing has been saved yet, so this is the default, which is also the first choice of the
    // menu.
    EXPECT_EQ(v->GetDelai(), 180);
    TVWFlatBoutonImage bouton;
    v->InitialiserBouton(&bouton);

    // right click while locked: no menu
    v->Courant = true;
    QTest::mouseClick(&bouton, Qt::RightButton);
    EXPECT_EQ(v->MenusAffiches, 0);
    v->Courant = false;
    QTest::mouseClick(&bouton, Qt::RightButton);
    EXPECT_EQ(v->MenusAffiches, 1);
    TVWPopupMenu* menu = v->GetMenuDelais();
    ASSERT_NE(menu, nullptr);
    // Reads the menu's actions anew at each call, because a choice replaces them; a kept action
    // pointer would dangle.
    auto etat = [&] {
        QStringList t;
        for (QAction* a : menu->actions()) t << a->text() + (a->isChecked() ? QStringLiteral("*") : QString());
        return t;
    };
    EXPECT_EQ(etat(), QStringList({"3 min*", "5 min", "10 min", "20 min", "30 min", "60 min"}));

    const int32_t avant = FPersistance->Enregistrements;
    menu->actions().at(0)->trigger();   // the ticked one
    EXPECT_EQ(FPersistance->Enregistrements, avant);
    // Index 4 is "30 min", so 1800 seconds, written to the file in a single save.
    menu->actions().at(4)->trigger();
    EXPECT_EQ(FPersistance->Enregistrements, avant + 1);
    EXPECT_EQ(v->GetDelai(), 1800);
    EXPECT_TRUE(v->GetControleur()->EstActif());
    // The menu is rebuilt by a queued call; without this the old items would be read.
    QCoreApplication::processEvents();
    EXPECT_EQ(etat(), QStringList({"3 min", "5 min", "10 min", "20 min", "30 min*", "60 min"}));

    // a delay that is no choice ticks none
    v->SetDelai(45);
    // SetDelai leaves the menu as it is, so it has to be refilled before the ticks are read.
    v->RemplirMenuDelais();
    EXPECT_EQ(etat(), QStringList({"3 min", "5 min", "10 min", "20 min", "30 min", "60 min"}));
}

TEST_F(VerrouillageAdmin, LockAllShowsTheLockGlyphAndTheUnlockHint)
{
    const RefPtr<TVerrouEssai> v = Verrou();
    TVWFlatBoutonImage bouton;
    v->InitialiserBouton(&bouton);
    EXPECT_TRUE(bouton.Down());
    EXPECT_EQ(bouton.Hint(), QStringLiteral("Verrouiller l'accès à l'application.\r\n"
                                           "Clic droit pour paramétrer le délais de verrouillage automatique."));
    EXPECT_EQ(bouton.Glyphe().FCodeChar, C_icon_lock);
    EXPECT_EQ(bouton.GlypheDown().FCodeChar, C_icon_unlock);
    // disabled and enabled again (a window disabled during a call): the open padlock comes back
    bouton.setEnabled(false);
    bouton.setEnabled(true);
    QCoreApplication::processEvents();
    EXPECT_TRUE(bouton.Down());

    TNotes notes;
    v->GetInvocateurNotification()->Abonner(Methode<&TNotes::Sur>(&notes), false);
    v->ActiverControleActivite(true);
    EXPECT_TRUE(v->GetControleur()->EstActif());
    v->VerrouillerTout();
    // VerrouillerTout does not touch the button, so whoever locks has to refresh it.
    v->ActualiserBouton(&bouton);
    EXPECT_FALSE(bouton.Down());
    EXPECT_EQ(bouton.Glyphe().FCodeChar, 0xF023);
    EXPECT_EQ(bouton.Hint(), QStringLiteral("Déverrouiller l'accès à l'application.\r\n"
                                           "Clic droit pour paramétrer le délais de verrouillage automatique."));
    EXPECT_FALSE(v->GetControleur()->EstActif());
    EXPECT_EQ(notes.Etats, QList<bool>({true}));
    // The notes are a local destroyed before the lock, so they must be unsubscribed first.
    v->GetInvocateurNotification()->Desabonner(Methode<&TNotes::Sur>(&notes));
}

TEST_F(VerrouillageAdmin, LockChangesReachTheSubscribersEvenWhenTheServerFails)
{
    const RefPtr<TVerrouEssai> v = Verrou();
    TNotes notes;
    v->GetInvocateurNotification()->Abonner(Methode<&TNotes::Sur>(&notes), false);
    // The lock starts out unlocked, so SetVerrouille stops at its comparison and nobody is told.
    v->SetVerrouille(false);   // no change
    EXPECT_TRUE(notes.Etats.isEmpty());
    // one server locked, the other not: the controller stays armed
    v->SetVerrouille(true);
    EXPECT_TRUE(v->GetControleur()->EstActif());
    v->ChangerVerrouillage(false);
    v->VerrouillerTout();
    EXPECT_FALSE(v->GetControleur()->EstActif());
    v->EchecApplication = true;
    // The error reaches the caller, but only after the subscribers have been told.
    EXPECT_THROW(v->ChangerVerrouillage(false), std::runtime_error);
    // One entry for each of the four real changes: lock, unlock, lock all, then the unlock that
    // threw. The first call left none.
    EXPECT_EQ(notes.Etats, QList<bool>({true, false, true, false}));
    v->GetInvocateurNotification()->Desabonner(Methode<&TNotes::Sur>(&notes));
}

} // namespace
