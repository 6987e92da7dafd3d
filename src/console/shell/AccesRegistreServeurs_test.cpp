// The registry of administered servers through its accessor, around the console's own start-up
// and shutdown: the dictionary's error before the initialisation and after the finalisation,
// never nil, and between them the registry the initialisation registered.
#include "application/IdentiteEssai_testsupport.h"
#include "console/shell/ApplicationAdminServeur.h"
#include "core/DictionnaireExtensions.h"
#include "core/Exception.h"
#include "core/system/LigneDeCommande.h"
#include "servers/GestionServeursAdministres.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace {

class TConsoleAccesEssai : public TApplicationAdminServeurMD
{
    VW_CLASS(TConsoleAccesEssai, TApplicationAdminServeurMD)
public:
    using inherited::inherited;
    using inherited::Finaliser;
    using inherited::Initialiser;
};

// The accessor's error text, empty when it answered; AReponse the registry it answered.
QString ErreurAcces(RefPtr<IGestionServeursAdministres>& AReponse)
{
    AReponse = nullptr;
    try {
        AReponse = GetServiceGestionServeursAdministres();
    } catch (const Exception& e) {
        return e.Message();
    }
    return {};
}

} // namespace

TEST(AccesRegistreServeurs, TheAccessorRaisesOutsideTheConsolesLifeAndAnswersItsRegistryWithin)
{
    const QString attendue = QStringLiteral("Extension non recensée ") + IGestionServeursAdministres::IID.ToString();
    RefPtr<IGestionServeursAdministres> r;
    EXPECT_EQ(ErreurAcces(r), attendue);
    EXPECT_FALSE(r);

    QTemporaryDir dossier;
    TLigneDeCommande::DefinirParametres({QStringLiteral("console-admin")});
    const RefPtr<IInformationApplication> information = NouvelleInformationEssai();
    {
        std::unique_ptr<TConsoleAccesEssai, FreeObjectDeleter> console(
            NewObject<TConsoleAccesEssai>(information.Get(), nullptr, PortsInterditsConsole));
        console->AjouterExtension(IDossierSpecial::IID, static_cast<IDossierSpecial*>(NewObject<TDossierEssai>(dossier.path())));
        console->Initialiser();
        EXPECT_EQ(ErreurAcces(r), QString());
        ASSERT_TRUE(r);
        RefPtr<IGestionServeursAdministres> enregistre;
        ASSERT_TRUE(TSingletonDictionnaireExtensions::GetDictionnaireExtensions()->TryGet(enregistre));
        EXPECT_EQ(r.Get(), enregistre.Get());
        EXPECT_EQ(TApplicationAdminServeur::GetGestionServeursAdministres().Get(), enregistre.Get());
        r = nullptr;
        enregistre = nullptr;
        console->Finaliser();
        EXPECT_EQ(ErreurAcces(r), attendue);
        EXPECT_FALSE(r);
    }
}
