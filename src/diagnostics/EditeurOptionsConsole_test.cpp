// The console's application object with the editor registered as main.cpp does: a server's
// dynamic options find it while the console runs.
#include "diagnostics/EditeurOptionsDynamiques.h"

#include "application/IdentiteEssai_testsupport.h"
#include "console/shell/ApplicationAdminServeur.h"
#include "core/execution/ServicesApplication.h"

#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// The display hook is overridden with an empty body, and the callback supplied by the test is
// queued just before the main loop begins.
class TConsoleSansFenetre : public TApplicationAdminServeur
{
    VW_CLASS(TConsoleSansFenetre, TApplicationAdminServeur)
public:
    TConsoleSansFenetre(IInformationApplication* AInformation, std::function<void()> ADansLaBoucle)
        : inherited(AInformation, nullptr, {}), FDansLaBoucle(std::move(ADansLaBoucle))
    {
    }

protected:
    void PersonnaliserAffichage(ISessionsClientsHttp*, IAttente*, bool, TypePersonnalisationAffichage&,
                                TypePersonnalisationInstanciationServeursAdministres&) override
    {
    }
    // The zero-delay timer fires once events are being processed, so the callback runs inside the
    // main loop and Terminer has a loop to end.
    void AvantBouclePrincipale() override { QTimer::singleShot(0, [this] { FDansLaBoucle(); }); }

private:
    std::function<void()> FDansLaBoucle;
};

} // namespace

TEST(EditeurOptionsConsole, LaConsoleConnaitLEditeur)
{
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    const RefPtr<IInformationApplication> information = NouvelleInformationEssai();
    // Both flags live outside the block because the callback writes them by reference and the
    // checks read them after the console is destroyed.
    bool trouve = false, classe = false;
    {
        std::unique_ptr<TConsoleSansFenetre, FreeObjectDeleter> console(NewObject<TConsoleSansFenetre>(information.Get(), [&] {
            const RefPtr<IEditeurOptionsDynamiques> editeur = GetEditeurOptionsDynamiques();
            trouve = bool(editeur);
            classe = dynamic_cast<TEditeurOptionsDynamiquesVelloria*>(editeur.Get()) != nullptr;
            TApplicationVelloriaVcl::Terminer();
        }));
        console->AjouterExtension(IDossierSpecial::IID, static_cast<IDossierSpecial*>(NewObject<TDossierEssai>(dossier.path())));
        // Registration has to come before Execute: the callback asks for the editor while Execute
        // is still running.
        EnregistrerEditeurOptionsDynamiques(console.get());
        console->Execute();
        TServicesApplication::ActiverDeclenchementBouclePrincipale(false);
    }
    EXPECT_TRUE(trouve);
    EXPECT_TRUE(classe);
}
