// The gallery page of the update settings, light and dark, written as PNG: the frame in its normal
// layout (a newer version to install), in its advanced layout, with the update service's unit
// stopped and without the service; and the timed confirmation the service's stop request shows.
#include "CommunProduits/Affichage/dialogues/GestionMessageSimpleSkin.h"
#include "CommunProduits/Affichage/drawing/TitreGalerie.h"
#include "CommunProduits/Affichage/ecransprincipaux/ClientSvcMajGraphique.h"
#include "CommunProduits/Affichage/ecransprincipaux/FrameConfigMaj.h"
#include "CommunProduits/Affichage/forms/GalerieFiches.h"
#include "CommunProduits/Affichage/forms/VWBoiteDeDialogue.h"
#include "application/identite/InformationsSession.h"
#include "application/update/ClientSvcMajEssai_testsupport.h"
#include "platform/ServiceManager.h"
#include "testing/PageGalerie.h"
#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>

namespace {

using O = TypeOptionSvcMaj;

// Update client whose connection and known version are set by the test. PoserFrame makes a new one
// for each state, so no setting is carried from one frame to the next.
class TClientMajGalerie : public TClientSvcMajSecondaireEssai
{
    VW_CLASS(TClientMajGalerie, TClientSvcMajSecondaireEssai)
public:
    bool EstConnecte() override { return Connecte; }
    // Stays true even when Connecte is false, so the two answers can be told apart in the frame.
    bool ServiceTelechargementAccessible() override { return true; }
    RefPtr<IInformationApplication> GetInformationApplication() override { return Information; }
    bool Connecte = true;
    RefPtr<IInformationApplication> Information{NewObject<TInformationApplicationCommuneVelloria>(
        TypeProduitVelloriaWorks::PVW_MD, TypeGenreApplicationVelloria::GAV_AdminServeurDonnees, false,
        TypePaysDistribution::FRANCE, SourceEnvironnement::Aucune, QStringLiteral("/inexistant/console.distrib"))};
};

// The advanced layout is chosen from the keys held when the frame is made.
struct TCtrlMajTenus
{
    // Each key is sent with the modifiers in force once it is down: Ctrl alone, then Ctrl and
    // Shift together.
    explicit TCtrlMajTenus(QWindow* AFenetre) : Fenetre(AFenetre)
    {
        QTest::keyPress(Fenetre, Qt::Key_Control, Qt::ControlModifier);
        QTest::keyPress(Fenetre, Qt::Key_Shift, Qt::ControlModifier | Qt::ShiftModifier);
    }
    // Releases in the reverse order. Being tied to the scope, it also runs if the frame's
    // constructor throws, so the keys cannot stay held for the next frame.
    ~TCtrlMajTenus()
    {
        QTest::keyRelease(Fenetre, Qt::Key_Shift, Qt::ControlModifier);
        QTest::keyRelease(Fenetre, Qt::Key_Control, Qt::NoModifier);
    }
    QWindow* Fenetre;
};

// One row of the test's table: what the client and the service manager must answer before the
// frame is built.
struct TEtatFrame
{
    const char* Titre;
    bool Avance;
    bool Connecte;
    uint32_t EtatService;   // 0: no unit
    bool PlusRecente;       // the service knows a newer version
};

// Sets up the services and the client for one state, then builds the frame, since the frame's
// layout is settled in its constructor and its content in Initialiser.
void PoserFrame(TCanvas& C, QWindow* AClavier, InProcessServiceManager& AServices, const TEtatFrame& AEtat, int32_t AX,
                int32_t AY)
{
    // The manager is shared by all the states. Without this clearing, the state with no unit would
    // still find the unit of the state before it.
    AServices.Services.clear();
    AServices.Order.clear();
    if (AEtat.EtatService != 0) {
        InProcessServiceManager::Service s;
        s.Definition.Name = TFrameConfigMaj::NomServiceMaj;
        s.Definition.Executable = QStringLiteral("/usr/lib/velloria/majd");
        s.Status.State = AEtat.EtatService;
        // The unit is entered by hand, in the table and in the order list alike, the two being
        // kept in step.
        AServices.Services[TFrameConfigMaj::NomServiceMaj] = s;
        AServices.Order << TFrameConfigMaj::NomServiceMaj;
    }
    const RefPtr<TClientMajGalerie> client(NewObject<TClientMajGalerie>());
    client->Connecte = AEtat.Connecte;
    if (AEtat.PlusRecente) {
        QList<uint32_t> n = client->Information->GetVersion().Numeros;
        while (n.size() < 4) n << 0;
        n[2] += 1;
        n[3] = 0;
        client->Meilleure = TypeVersion(n);
    }
    client->Param = {{O::osmMajAutomatique, O::osmMajHeureFixe}, 390, true};
    std::unique_ptr<TFrameConfigMaj> frame;
    if (AEtat.Avance) {
        // The keys are held just for the construction and are released at the end of this block,
        // before Initialiser.
        TCtrlMajTenus tenus(AClavier);
        frame = std::make_unique<TFrameConfigMaj>();
    } else {
        frame = std::make_unique<TFrameConfigMaj>();
    }
    // The client is declared before the frame, so it is destroyed after it.
    frame->Initialiser(client.Get());
    frame->resize(qMax(520, frame->minimumSizeHint().width()), qMax(274, frame->minimumSizeHint().height()));
    TitreGalerie(C, AX, AY, QString::fromUtf8(AEtat.Titre));
    PoserFiche(C, *frame, AX, AY + 20, true);
}

// Once the timed box shows, it is drawn under its title and answered Annuler.
void PoserConfirmationArret(TCanvas& C, int32_t AX, int32_t AY)
{
    // Posted before the confirmation opens, because that call returns only once the box is
    // answered; the shot runs from the box's own event loop.
    QTimer::singleShot(0, qApp, [&C, AX, AY] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = dynamic_cast<TVWCustomBoiteDeDialogue*>(w); d && d->isVisible()) {
                // Lets events run for 50 ms so that the box is laid out and painted before it is
                // drawn.
                QTest::qWait(50);
                TitreGalerie(C, AX, AY, QStringLiteral("Confirmation d'arrêt (OK au bout de 20 s)"));
                PoserFiche(C, *d, AX, AY + 20);
                // The click closes the box, so the drawing comes first and the loop is left at
                // once: the widget list was taken before the click.
                d->Bouton(TVWBDBouton::VWBCancel)->click();
                return;
            }
    });
    // The box answers OK by itself when its time runs out, so mrCancel shows that the click above
    // closed it.
    EXPECT_EQ(TClientBasNiveauSvcMajGraphique::ConfirmerArretPourMaj(), mrCancel);
}

} // namespace

TEST(GalerieConfigMaj, WritesTheFrameInEachStateAndTheTimedConfirmation)
{
    auto gestionnaire = std::make_unique<InProcessServiceManager>();
    // Kept because the next line gives the ownership away; the states are changed through this
    // pointer while the manager is installed.
    InProcessServiceManager* services = gestionnaire.get();
    SetServiceManager(std::move(gestionnaire));
    EnregistrerGestionMessageSimpleSkin();
    // Receives the simulated keys. It must be shown and exposed first, since a widget has no
    // window handle to send keys to before that.
    QWidget clavier;
    clavier.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&clavier));
    const TEtatFrame etats[] = {
        {"Normal, une version plus récente", false, true, ServiceState::Running, true},
        {"Avancé (Ctrl et Maj tenus)", true, true, ServiceState::Running, false},
        {"Service de mise à jour arrêté", true, false, ServiceState::Stopped, false},
        {"Non connecté au service", false, false, 0, false},
    };
    EcrirePageGalerie(QStringLiteral("galerie_config_maj"), {1130, 980},
                      [&](TCanvas& C) {
                          // Two columns 560 apart and two rows 320 apart: index 3 lands at 568,
                          // 328. The confirmation takes the third row, at 8 + 2 * 320 = 648.
                          for (size_t i = 0; i < std::size(etats); ++i)
                              PoserFrame(C, clavier.windowHandle(), *services, etats[i], 8 + int32_t(i % 2) * 560,
                                         8 + int32_t(i / 2) * 320);
                          PoserConfirmationArret(C, 8, 648);
                      },
                      12);
    RetirerGestionMessageSimpleSkin();
    SetServiceManager(nullptr);
}
