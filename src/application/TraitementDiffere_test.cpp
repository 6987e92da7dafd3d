// The deferred-job queue: one job per step in queue order, jobs that wait or give up, the
// exceptions of jobs, the recorded menu entries and the wake-up timer.
#include "application/TraitementDiffere.h"
#include "application/FichePrincipale.h"
#include "core/execution/MainLoopServices.h"
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>
#include <functional>

namespace {

using E = TypeEtatTraitementDiffere;

// A job whose state its test sets; notes what the queue asks of it.
class TTraitementEssai : public TTraitementDiffere
{
    VW_CLASS(TTraitementEssai, TTraitementDiffere)
public:
    TTraitementEssai(QString ANom, QStringList* AJournal, E AEtat = E::etdPret, std::function<void()> ATravail = {})
        : Etat(AEtat), FNom(std::move(ANom)), FJournal(AJournal), FTravail(std::move(ATravail))
    {
        FIdentifiant = FNom;
    }
    bool Executer() override
    {
        FJournal->append(FNom);
        if (FTravail) FTravail();
        return true;
    }
    E GetEtat(bool AArretApplication) override
    {
        if (EtatLeve) throw Exception("état illisible");
        return AArretApplication ? E::etdAbandonner : Etat;
    }
    bool SurErreur(bool AEnExecution, const std::exception& AErreur) override
    {
        FJournal->append(QStringLiteral("%1 SurErreur(%2) %3").arg(FNom).arg(AEnExecution).arg(TexteException(AErreur)));
        return GereErreur;
    }

    E Etat;
    bool EtatLeve = false;
    bool GereErreur = false;

private:
    QString FNom;
    QStringList* FJournal;
    std::function<void()> FTravail;
};

class TApresFermeture : public TTraitementDiffereApresSortieSaisieEtFermetureFiches
{
    VW_CLASS(TApresFermeture, TTraitementDiffereApresSortieSaisieEtFermetureFiches)
public:
    using inherited::inherited;
    bool Executer() override
    {
        Travail();
        return true;
    }
    std::function<void()> Travail;
};

class TraitementDiffere : public ::testing::Test
{
public:
    void Rappel() { FJournal.append("rappel"); }
    void SurClic(QObject* AEmetteur) { FJournal.append("clic " + AEmetteur->objectName()); }

protected:
    void TearDown() override
    {
        FGestion = nullptr;
        TServicesApplication::Arreter();
        TServicesApplication::ActiverDeclenchementBouclePrincipale(false);
        DefinirFichePrincipale(nullptr);
    }
    RefPtr<TTraitementEssai> Job(const QString& ANom, E AEtat = E::etdPret, std::function<void()> ATravail = {})
    {
        return RefPtr<TTraitementEssai>(NewObject<TTraitementEssai>(ANom, &FJournal, AEtat, std::move(ATravail)));
    }
    MainLoopServices FBoucle;
    RefPtr<TGestionTraitementDiffere> FGestion{NewObject<TGestionTraitementDiffere>()};
    QStringList FJournal;
};

} // namespace

TEST_F(TraitementDiffere, OneReadyJobPerStepInQueueOrderWaitingJobsStay)
{
    RefPtr<TTraitementEssai> a = Job("A", E::etdAttendre);
    FGestion->Ajouter(a.Get(), false);
    FGestion->Ajouter(Job("B").Get(), false);
    FGestion->Ajouter(Job("C").Get(), false);
    EXPECT_TRUE(FGestion->TimerActif());

    EXPECT_FALSE(FGestion->Traiter(false));
    EXPECT_EQ(FJournal, QStringList({"B"}));
    EXPECT_TRUE(FGestion->Contient("A"));
    EXPECT_TRUE(FGestion->Contient("C"));
    EXPECT_FALSE(FGestion->Contient("B"));
    EXPECT_FALSE(FGestion->Contient("c"));

    EXPECT_FALSE(FGestion->Traiter(false));   // A still waits
    EXPECT_EQ(FJournal, QStringList({"B", "C"}));
    EXPECT_TRUE(FGestion->Traiter(false));    // nothing ready: the loop may sleep
    EXPECT_TRUE(FGestion->TimerActif());

    a->Etat = static_cast<E>(7);              // an unknown state waits too
    EXPECT_TRUE(FGestion->Traiter(false));
    EXPECT_TRUE(FGestion->ContientTraitements());
    a->Etat = E::etdPret;
    EXPECT_TRUE(FGestion->Traiter(false));
    EXPECT_EQ(FJournal, QStringList({"B", "C", "A"}));
    EXPECT_FALSE(FGestion->ContientTraitements());
    EXPECT_FALSE(FGestion->TimerActif());

    // the two lists are apart: each step runs its own
    FGestion->Ajouter(Job("principale").Get(), true);
    EXPECT_TRUE(FGestion->Traiter(false));
    EXPECT_TRUE(FGestion->TimerActif());
    EXPECT_TRUE(FGestion->Traiter(true));
    EXPECT_EQ(FJournal.last(), "principale");
    EXPECT_FALSE(FGestion->TimerActif());
}

TEST_F(TraitementDiffere, JobsThatGiveUpAreDroppedUnrunAndTerminationDropsEveryBaseJob)
{
    FGestion->Ajouter(Job("abandon", E::etdAbandonner).Get(), false);
    FGestion->Ajouter(Job("suivant").Get(), false);
    EXPECT_TRUE(FGestion->Traiter(false));
    EXPECT_EQ(FJournal, QStringList({"suivant"}));

    FGestion->Ajouter(Job("J").Get(), true);
    FGestion->AjouterCallback(Methode<&TraitementDiffere::Rappel>(this), true);
    FGestion->AjouterNotifyEvent(Methode<&TraitementDiffere::SurClic>(this), nullptr, false, true);
    RefPtr<TApresFermeture> apres(NewObject<TApresFermeture>(nullptr));
    apres->Travail = [this] { FJournal.append("après"); };
    FGestion->Ajouter(apres.Get(), true);
    MainLoopServices::Terminer();
    EXPECT_TRUE(FGestion->Traiter(true));
    EXPECT_FALSE(FGestion->ContientTraitements());
    EXPECT_EQ(FJournal, QStringList({"suivant"}));
}

TEST_F(TraitementDiffere, ExceptionsOfJobsNeverStopTheQueue)
{
    // EAbort is silent; another exception is offered to the job, then dropped
    FGestion->Ajouter(Job("abort", E::etdPret, [] { throw EAbort("silence"); }).Get(), false);
    FGestion->Ajouter(Job("erreur", E::etdPret, [] { throw Exception("échec"); }).Get(), false);
    FGestion->AjouterCallback(Methode<&TraitementDiffere::Rappel>(this), false);
    EXPECT_FALSE(FGestion->Traiter(false));
    EXPECT_FALSE(FGestion->Traiter(false));
    EXPECT_TRUE(FGestion->Traiter(false));
    EXPECT_EQ(FJournal, QStringList({"abort", "erreur", "erreur SurErreur(1) échec", "rappel"}));

    // a state that cannot be read removes the job; handled, the walk goes on
    FJournal.clear();
    RefPtr<TTraitementEssai> gere = Job("géré");
    gere->EtatLeve = true;
    gere->GereErreur = true;
    FGestion->Ajouter(gere.Get(), false);
    FGestion->Ajouter(Job("après").Get(), false);
    EXPECT_TRUE(FGestion->Traiter(false));
    EXPECT_EQ(FJournal, QStringList({"géré SurErreur(0) état illisible", "après"}));

    // refused, it leaves the step (the application services swallow it)
    FJournal.clear();
    RefPtr<TTraitementEssai> refuse = Job("refusé");
    refuse->EtatLeve = true;
    FGestion->Ajouter(refuse.Get(), false);
    FGestion->Ajouter(Job("reste").Get(), false);
    EXPECT_THROW(FGestion->Traiter(false), Exception);
    EXPECT_FALSE(FGestion->Contient("refusé"));
    EXPECT_TRUE(FGestion->Contient("reste"));
    EXPECT_TRUE(FGestion->TimerActif());
}

TEST_F(TraitementDiffere, MenuEntriesRunNowOrLaterAndRefusalsQueueNothing)
{
    QMenuBar barre;
    QMenu* fichier = barre.addMenu("Fichier");
    auto* ouvrir = new TMenuItem("ItemOuvrir", fichier);
    ouvrir->OnClick = Methode<&TraitementDiffere::SurClic>(this);
    fichier->addAction(ouvrir);
    QMenu* sous = fichier->addMenu("Récents");
    auto* recent = new TMenuItem("ItemRecent", sous);
    recent->OnClick = Methode<&TraitementDiffere::SurClic>(this);
    sous->addAction(recent);
    auto* sansEvenement = new TMenuItem("ItemMuet", fichier);
    fichier->addAction(sansEvenement);
    auto* inactif = new TMenuItem("ItemInactif", fichier);
    inactif->OnClick = Methode<&TraitementDiffere::SurClic>(this);
    inactif->setEnabled(false);
    fichier->addAction(inactif);
    FGestion->RecenserMenu(&barre);

    for (const char* nom : {"ItemAbsent", "ItemMuet", "ItemInactif"}) {
        EXPECT_FALSE(FGestion->ExecuterMenu(nom, nullptr, true, false)) << nom;
        EXPECT_FALSE(FGestion->ExecuterMenu(nom, nullptr, false, false)) << nom;
    }
    EXPECT_FALSE(FGestion->ContientTraitements());
    EXPECT_TRUE(FJournal.isEmpty());

    QObject emetteur;
    emetteur.setObjectName("bouton");
    EXPECT_TRUE(FGestion->ExecuterMenu("ItemRecent", nullptr, true, false));
    EXPECT_TRUE(FGestion->ExecuterMenu("ItemOuvrir", &emetteur, false, true));
    EXPECT_EQ(FJournal, QStringList({"clic ItemRecent"}));
    ouvrir->setEnabled(false);   // not tested again when the job runs
    EXPECT_TRUE(FGestion->Traiter(true));
    EXPECT_EQ(FJournal, QStringList({"clic ItemRecent", "clic bouton"}));

    // triggering the entry gives it as sender
    recent->trigger();
    EXPECT_EQ(FJournal.last(), "clic ItemRecent");

    // an entry recorded twice raises; inside a menu it ends that level only
    auto* doublon = new TMenuItem("ItemOuvrir", sous);
    EXPECT_THROW(FGestion->RecenserMenuItem(doublon), EListError);
    QMenu autre;
    autre.addAction(doublon);
    auto* apresDoublon = new TMenuItem("ItemApres", &autre);
    apresDoublon->OnClick = Methode<&TraitementDiffere::SurClic>(this);
    autre.addAction(apresDoublon);
    FGestion->RecenserMenu(&autre);
    EXPECT_FALSE(FGestion->ExecuterMenu("ItemApres", nullptr, true, false));

    // an entry destroyed after being recorded is unknown
    delete recent;
    EXPECT_FALSE(FGestion->ExecuterMenu("ItemRecent", nullptr, true, false));
}

TEST_F(TraitementDiffere, NotifyEventFreesItsSenderWhenAsked)
{
    auto* emetteur = new QObject;
    emetteur->setObjectName("temporaire");
    QPointer<QObject> suivi(emetteur);
    FGestion->AjouterNotifyEvent(Methode<&TraitementDiffere::SurClic>(this), emetteur, true, false);
    EXPECT_TRUE(FGestion->Traiter(false));
    EXPECT_EQ(FJournal, QStringList({"clic temporaire"}));
    EXPECT_TRUE(suivi.isNull());
}

// Through the real main loop: a plain job opens a secondary form, so the job that needs every
// window closed waits a step, while the job queued after it runs.
TEST_F(TraitementDiffere, WaitingPlainAndAfterClosingJobsThroughTheMainLoop)
{
    TServicesApplication::ActiverDeclenchementBouclePrincipale(true);
    RefPtr<IGestionTraitementDiffere> gestion(FGestion.Get());
    QWidget principale, secondaire;
    principale.show();
    DefinirFichePrincipale(&principale);

    FGestion->Ajouter(Job("ouvre", E::etdPret, [&] { secondaire.show(); }).Get(), true);
    bool secondaireVisibleAuLancement = true;
    RefPtr<TApresFermeture> fermeture(NewObject<TApresFermeture>(&principale));
    fermeture->Travail = [&] {
        FJournal.append("après fermeture");
        secondaireVisibleAuLancement = secondaire.isVisible();
        MainLoopServices::Terminer();
    };
    FGestion->Ajouter(fermeture.Get(), true);
    FGestion->AjouterCallback(Methode<&TraitementDiffere::Rappel>(this), true);

    QTimer::singleShot(5000, [] { MainLoopServices::Terminer(); });   // a stuck queue fails, not hangs
    FBoucle.Executer(CreerConditionAttenteBouclePrincipale().Get());
    EXPECT_EQ(FJournal, QStringList({"ouvre", "rappel", "après fermeture"}));
    EXPECT_FALSE(secondaireVisibleAuLancement);
    EXPECT_TRUE(principale.isVisible());
}
