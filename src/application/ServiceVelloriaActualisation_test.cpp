// The idle refresh service: its period, its two lists, the dropped-down combo box, an input being
// edited or a drag under way, a wait or a dialog running its own loop, and the exceptions of
// refreshed objects.
#include "application/ServiceVelloriaActualisation.h"
#include "application/AttenteApplicationVcl.h"
#include "application/FermetureFenetres.h"
#include "CommunProduits/Affichage/controles/GestionnaireGlisser.h"
#include "core/DictionnaireExtensions.h"
#include "core/Diagnostic.h"
#include "core/execution/MainLoopServices.h"
#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <QStringList>
#include <QThread>
#include <gtest/gtest.h>
#include <algorithm>
#include <chrono>
#include <functional>
#include <thread>

namespace {

using D = TypeDeclenchementServiceVelloria;

class TObjetActualisable : public TAvecInterfaces<TObjetInterfacable, IActualisable>
{
    VW_CLASS(TObjetActualisable, TObjetInterfacable)
public:
    TObjetActualisable(QString ANom, QStringList* AJournal, std::function<void()> ATravail = {})
        : inherited(true), FNom(std::move(ANom)), FJournal(AJournal), FTravail(std::move(ATravail)) {}
    void Actualiser() override
    {
        FJournal->append(FNom);
        if (FTravail) FTravail();
    }

private:
    QString FNom;
    QStringList* FJournal;
    std::function<void()> FTravail;
};

RefPtr<TObjetActualisable> Objet(const QString& ANom, QStringList* AJournal, std::function<void()> ATravail = {})
{
    return RefPtr<TObjetActualisable>(NewObject<TObjetActualisable>(ANom, AJournal, std::move(ATravail)));
}

void IgnorerException(const QString&, const QString&) {}

class Actualisation : public ::testing::Test
{
protected:
    void SetUp() override { FPrecedent = DefinirGestionnaireExceptionIgnoree(&IgnorerException); }
    void TearDown() override
    {
        FService->Liberer();
        TServicesApplication::Arreter();
        DefinirGestionnaireExceptionIgnoree(FPrecedent);
    }
    TServiceVelloriaActualisation* FService = NewObject<TServiceVelloriaActualisation>(1);
    QStringList FJournal;
    TGestionnaireExceptionIgnoree FPrecedent = nullptr;
};

} // namespace

TEST_F(Actualisation, ActivationRefreshesAtTheNextIdleStepThenEveryPeriod)
{
    RefPtr<TObjetActualisable> p = Objet("périodique", &FJournal);
    RefPtr<TObjetActualisable> s = Objet("simple", &FJournal);
    FService->AjouterActualisable(p.Get(), true);
    FService->AjouterActualisable(p.Get(), true);   // kept once
    FService->AjouterActualisable(s.Get(), false);
    FService->AjouterActualisable(p.Get(), false);  // the other list may hold it too

    TServicesApplication::Invoquer(D::dsvIdle);
    FService->Actualiser(true);
    EXPECT_TRUE(FJournal.isEmpty());   // registered inactive: refreshes nothing

    FService->SetActif(true);
    EXPECT_TRUE(TServicesApplication::Invoquer(D::dsvIdle));
    EXPECT_EQ(FJournal, QStringList({"périodique", "simple", "périodique"}));
    FJournal.clear();
    TServicesApplication::Invoquer(D::dsvIdle);
    EXPECT_TRUE(FJournal.isEmpty());   // within the period

    FService->Actualiser(false);       // on demand: the plain list only
    EXPECT_EQ(FJournal, QStringList({"simple", "périodique"}));
    FJournal.clear();

    std::this_thread::sleep_for(std::chrono::milliseconds(1050));
    TServicesApplication::Invoquer(D::dsvIdle);
    EXPECT_EQ(FJournal, QStringList({"périodique", "simple", "périodique"}));
    FJournal.clear();

    FService->RetirerActualisable(p.Get(), false);
    FService->SetActif(false);
    FService->SetActif(true);          // reactivated: at once again
    TServicesApplication::Invoquer(D::dsvIdle);
    EXPECT_EQ(FJournal, QStringList({"périodique", "simple"}));
}

// The idle step comes only after an event: on a screen nobody touches and no server writes to,
// the refresh must still come every period.
TEST_F(Actualisation, AStillScreenIsStillRefreshedEveryPeriod)
{
    RefPtr<TObjetActualisable> p = Objet("périodique", &FJournal);
    FService->AjouterActualisable(p.Get(), true);
    FService->SetActif(true);
    MainLoopServices boucle;
    QEventLoop attente;
    QTimer::singleShot(3500, &attente, &QEventLoop::quit);
    attente.exec();
    // at once, then after 1 s and after 2 s (and after 3 s on a machine that keeps up)
    EXPECT_GE(FJournal.size(), 3) << qPrintable(FJournal.join(u' '));
}

// A refresh calls servers and rebuilds screens: one due while a remote call waits for its answer,
// or while a dialog runs its own loop, would run in the middle of that code. It comes at the main
// loop's step once the wait or the dialog ends.
TEST_F(Actualisation, ARefreshDueInsideAWaitOrADialogComesAfterIt)
{
    const RefPtr<TAttenteApplicationVcl> attente(NewObject<TAttenteApplicationVcl>());
    TSingletonDictionnaireExtensions::GetDictionnaireExtensions()->AjouterExtension(IAttente::IID, attente.Get());
    struct Cas
    {
        const char* nom;
        std::function<void()> boucle;   // about 2.5 s, two periods and more
    };
    const Cas cas[] = {
        {"a remote call's wait, checked every 500 ms",
         [&] { attente->Attendre(RefPtr<IConditionFinDAttente>(NewObject<TConditionAttenteDelai>(2500)).Get(), 500); }},
        {"a dialog's own loop", [] {
             QEventLoop dialogue;
             QTimer::singleShot(2500, &dialogue, &QEventLoop::quit);
             dialogue.exec();
         }},
    };
    for (const Cas& c : cas) {
        QElapsedTimer horloge;
        horloge.start();
        QList<qint64> principales;   // when each refresh ran in the main loop's step
        QStringList imbriquees;
        TServiceVelloriaActualisation* service = NewObject<TServiceVelloriaActualisation>(1);
        RefPtr<TObjetActualisable> p = Objet("p", &FJournal, [&] {
            if (attente->EnAttente() || QThread::currentThread()->loopLevel() > 1)
                imbriquees.append(QString::number(horloge.elapsed()));
            else
                principales.append(horloge.elapsed());
        });
        service->AjouterActualisable(p.Get(), true);
        service->SetActif(true);
        qint64 finBoucle = -1;
        {
            MainLoopServices boucle;
            QEventLoop principale;
            QTimer::singleShot(200, &principale, [&] {
                c.boucle();
                finBoucle = horloge.elapsed();
                QTimer::singleShot(600, &principale, &QEventLoop::quit);
            });
            principale.exec();
        }
        service->Liberer();
        EXPECT_TRUE(imbriquees.isEmpty()) << c.nom << ": refreshed inside at " << qPrintable(imbriquees.join(u' ')) << " ms";
        EXPECT_TRUE(std::any_of(principales.begin(), principales.end(), [&](qint64 t) { return t >= finBoucle; }))
            << c.nom << ": the refresh due meanwhile did not come after it";
    }
    TSingletonDictionnaireExtensions::GetDictionnaireExtensions()->SupprimerExtension(IAttente::IID);
}

TEST_F(Actualisation, NothingIsRefreshedWhileAComboBoxListIsDroppedDown)
{
    RefPtr<TObjetActualisable> p = Objet("p", &FJournal);
    FService->AjouterActualisable(p.Get(), true);
    FService->SetActif(true);

    QComboBox combo;
    combo.addItems({"un", "deux"});
    combo.show();
    combo.activateWindow();
    combo.setFocus();
    combo.showPopup();
    ASSERT_TRUE(ListeDeroulanteOuverte());
    TServicesApplication::Invoquer(D::dsvIdle);
    FService->Actualiser(true);
    EXPECT_TRUE(FJournal.isEmpty());

    combo.hidePopup();
    EXPECT_FALSE(ListeDeroulanteOuverte());
    TServicesApplication::Invoquer(D::dsvIdle);
    EXPECT_TRUE(FJournal.isEmpty());   // that period's refresh was skipped, not postponed
    FService->Actualiser(true);
    EXPECT_EQ(FJournal, QStringList({"p"}));
}

namespace {
bool GEnSaisie = false;

// A control whose drag carries a plain object.
class TControleGlisse : public QWidget, public TControleGlisser
{
public:
    QWidget* WidgetGlisser() override { return this; }
    void DoStartDrag(TObjetGlisser*& ADragObject) override { ADragObject = new TObjetGlisser(this); }
};
} // namespace

TEST_F(Actualisation, AnInputOrADragPostponesTheRefreshToTheFirstIdleStepAfterIt)
{
    const TTestEnSaisie precedent = DefinirTestEnSaisie([] { return GEnSaisie; });
    TControleGlisse controle;
    controle.resize(40, 40);
    controle.show();
    struct Cas
    {
        const char* Nom;
        std::function<void()> Debut, Fin;
    };
    const Cas cas[] = {
        {"saisie", [] { GEnSaisie = true; }, [] { GEnSaisie = false; }},
        // a drag's pointer held still past the period: the drop must find the screen as it was
        {"glisser", [&] { ASSERT_TRUE(controle.BeginDrag(controle.mapToGlobal(QPoint(5, 5)))); },
         [] { TGestionnaireGlisser::Courant()->Deposer(QPoint(-100, -100)); }},
    };
    RefPtr<TObjetActualisable> p = Objet("p", &FJournal);
    RefPtr<TObjetActualisable> s = Objet("s", &FJournal);
    FService->AjouterActualisable(p.Get(), true);
    FService->AjouterActualisable(s.Get(), false);
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Nom);
        FJournal.clear();
        FService->SetActif(false);
        FService->SetActif(true);   // due at the next idle step

        c.Debut();
        if (HasFatalFailure()) return;   // an assertion in the step only left the step
        TServicesApplication::Invoquer(D::dsvIdle);
        FService->Actualiser(true);   // asked during the input or the drag: waits too
        EXPECT_TRUE(FJournal.isEmpty());

        c.Fin();
        TServicesApplication::Invoquer(D::dsvIdle);
        EXPECT_EQ(FJournal, QStringList({"p", "s"}));
        FJournal.clear();
        TServicesApplication::Invoquer(D::dsvIdle);
        EXPECT_TRUE(FJournal.isEmpty());   // then its period again
    }
    QCoreApplication::processEvents();   // the ended drag's manager goes
    DefinirTestEnSaisie(precedent);
}

TEST_F(Actualisation, ExceptionsOfObjectsNeverLeaveTheService)
{
    struct Cas
    {
        const char* nom;
        std::function<void()> travail;
        QStringList attendu;
    };
    bool actif = true;
    const Cas cas[] = {
        {"EAbort ends the periodic pass, the plain list still runs", [] { throw EAbort("stop"); },
         {"p1", "s"}},
        {"another exception is ignored", [] { throw Exception("panne"); }, {"p1", "p2", "s"}},
        {"an object that deactivates the service stops the others", [&] { actif = false; }, {"p1"}},
    };
    for (const Cas& c : cas) {
        TServiceVelloriaActualisation* service = NewObject<TServiceVelloriaActualisation>(10);
        service->SetActif(true);
        actif = true;
        RefPtr<TObjetActualisable> p1 = Objet("p1", &FJournal, [&] {
            c.travail();
            if (!actif) service->SetActif(false);
        });
        RefPtr<TObjetActualisable> p2 = Objet("p2", &FJournal);
        RefPtr<TObjetActualisable> s = Objet("s", &FJournal);
        service->AjouterActualisable(p1.Get(), true);
        service->AjouterActualisable(p2.Get(), true);
        service->AjouterActualisable(s.Get(), false);
        FJournal.clear();
        EXPECT_TRUE(service->Executer()) << c.nom;
        EXPECT_EQ(FJournal, c.attendu) << c.nom;
        service->Liberer();
    }
}

TEST_F(Actualisation, StoppedServiceLeavesTheRegistryAndLivesOnWhileReferenced)
{
    RefPtr<TObjetActualisable> p = Objet("p", &FJournal);
    TServiceVelloriaActualisation* service = NewObject<TServiceVelloriaActualisation>(10);
    RefPtr<IServiceVelloria> reference(service);
    service->AjouterActualisable(p.Get(), true);
    service->SetActif(true);
    service->Liberer();   // stopped; freed with the last reference
    EXPECT_FALSE(TServicesApplication::Enlever(service));
    EXPECT_FALSE(reference->GetActif());
    service->AjouterActualisable(p.Get(), true);
    service->SetActif(true);
    service->Actualiser(true);
    EXPECT_TRUE(FJournal.isEmpty());
    EXPECT_EQ(p->NbReferences(), 1);   // the lists gave it back
}
