// The console's application object opens the real spy on the release of F11 while the libraries'
// option is on, and nothing while it is off.
#include "diagnostics/FicheEspionStructureF11.h"
#include "diagnostics/WCtrlFrameRect.h"

#include "application/IdentiteEssai_testsupport.h"
#include "console/shell/ApplicationAdminServeur.h"
#include "core/execution/ServicesApplication.h"
#include "serialisation/options/OptionsLibrairies.h"

#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QKeyEvent>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// The console without its main window: a form of the test stands under the cursor.
class TConsoleEspion : public TApplicationAdminServeur
{
    VW_CLASS(TConsoleEspion, TApplicationAdminServeur)
public:
    TConsoleEspion(IInformationApplication* AInformation, std::function<void()> ADansLaBoucle)
        : inherited(AInformation, nullptr, {}), FDansLaBoucle(std::move(ADansLaBoucle))
    {
    }

protected:
    void PersonnaliserAffichage(ISessionsClientsHttp*, IAttente*, bool, TypePersonnalisationAffichage&,
                                TypePersonnalisationInstanciationServeursAdministres&) override
    {
    }
    // Queued with a zero delay so that the scenario starts inside the main loop, where timers and
    // the spy's modal loop can run.
    void AvantBouclePrincipale() override { QTimer::singleShot(0, [this] { FDansLaBoucle(); }); }

private:
    std::function<void()> FDansLaBoucle;
};

// sendEvent delivers the key synchronously, so when the release opens the spy, this function
// returns only after the spy has been closed.
void RelacherF11(QWidget* AControle)
{
    QKeyEvent f11(QEvent::KeyRelease, Qt::Key_F11, Qt::NoModifier);
    QApplication::sendEvent(AControle, &f11);
}

} // namespace

TEST(EspionConsole, F11OuvreLEspionSurLeControleSousLeCurseur)
{
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    // The factory is process-wide, so it is set before the console runs and emptied again at the
    // end of the test.
    DefinirFabriqueInstanciateurF11(FabriqueEspionStructureF11());
    QStringList vu;
    const RefPtr<IInformationApplication> information = NouvelleInformationEssai();
    {
        // The form is declared before the console and therefore destroyed after it; the callback
        // refers to it and to its button.
        QWidget forme;
        forme.setObjectName("FormeConsole");
        forme.setGeometry(80, 80, 300, 200);
        auto* bouton = new QPushButton(QStringLiteral("Serveurs"), &forme);
        bouton->setObjectName("BarreServeurs");
        bouton->setGeometry(20, 20, 120, 30);
        std::unique_ptr<TConsoleEspion, FreeObjectDeleter> console(NewObject<TConsoleEspion>(information.Get(), [&] {
            forme.show();
            QApplication::setActiveWindow(&forme);
            // Lets the form's show events be handled before the button's position on screen is
            // asked for.
            QApplication::processEvents();
            // The centre is (59, 14) in the button, hence (79, 34) in the form and (159, 114) on
            // screen when the form stands at its requested place.
            QCursor::setPos(bouton->mapToGlobal(bouton->rect().center()));
            // The option is tried off first: the same key must then leave no modal window, which
            // is recorded as "rien".
            GOptionsLibrairies.EspionStructureVelloria = false;
            RelacherF11(bouton);
            vu.append(QStringLiteral("option éteinte : %1").arg(QApplication::activeModalWidget() ? "une fenêtre" : "rien"));
            GOptionsLibrairies.EspionStructureVelloria = true;
            // inside the spy's modal loop: look, then close it
            QTimer::singleShot(200, [&] {
                auto* fiche = qobject_cast<QDialog*>(QApplication::activeModalWidget());
                auto* espion = dynamic_cast<TFicheEspionStructureF11*>(fiche);
                // The cast gives null both when no modal window is open and when another kind of
                // dialog is, so either case ends as "pas d'espion" in the final comparison.
                if (!espion) {
                    vu.append(QStringLiteral("pas d'espion"));
                } else {
                    TVWTreeviewListe* arbre = espion->TVControls();
                    QWidget* selection = nullptr;
                    espion->GetControleSelectionne(selection);
                    vu.append(QStringLiteral("espion : racine %1, sélection %2, surimpression %3")
                                  .arg(ControleDeNoeud(arbre, arbre->GetPremierNoeud())->objectName(),
                                       selection ? selection->objectName() : QStringLiteral("aucune"),
                                       espion->FrameRect() && espion->FrameRect()->isVisible() ? "visible" : "cachée"));
                    // Changing the combo box goes through the spy's own handler, which stores the
                    // choice in the instantiator's parameters; the check after Execute looks for
                    // it in the console's.
                    espion->CBCtrlInfos()->setCurrentIndex(int(TypeDrawingType::dtMargins));
                    // Ends the modal loop, so the pending RelacherF11 call returns and "refermé"
                    // is added after the spy's line.
                    espion->reject();
                }
            });
            // The timer above is armed first because this call blocks until the spy closes; the
            // look at the spy happens from within it.
            RelacherF11(bouton);
            vu.append(QStringLiteral("refermé"));
            TApplicationVelloriaVcl::Terminer();
        }));
        console->AjouterExtension(IDossierSpecial::IID, static_cast<IDossierSpecial*>(NewObject<TDossierEssai>(dossier.path())));
        QTimer garde;   // a spy that does not close fails the test instead of hanging it
        garde.setSingleShot(true);
        QObject::connect(&garde, &QTimer::timeout, [] {
            if (QWidget* w = QApplication::activeModalWidget()) w->close();
            TApplicationVelloriaVcl::Terminer();
        });
        garde.start(20000);
        console->Execute();
        EXPECT_EQ(console->ParametresF11().DrawingType, TypeDrawingType::dtMargins) << "the choice is kept for the next opening";
        EXPECT_FALSE(console->EspionOuvert());
        TServicesApplication::ActiverDeclenchementBouclePrincipale(false);
    }
    // Global state is put back for the tests that follow in the same process: the option to its
    // default, then the factory to an empty function.
    GOptionsLibrairies.EspionStructureVelloria = OptionsLibrairiesParDefaut.EspionStructureVelloria;
    DefinirFabriqueInstanciateurF11({});
    // The order matters as much as the texts: option off, then the view from inside the modal
    // loop, then the return from it.
    EXPECT_EQ(vu, (QStringList{"option éteinte : rien", "espion : racine FormeConsole, sélection BarreServeurs, surimpression visible",
                               "refermé"}));
}
