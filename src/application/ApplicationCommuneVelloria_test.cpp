// The start-up checks of the product's programs.
#include "application/ApplicationCommuneVelloria.h"
#include "application/IdentiteEssai_testsupport.h"
#include "core/execution/ServicesApplication.h"
#include "core/options/OptionsLibrairies.h"
#include <QStringList>
#include <gtest/gtest.h>

namespace {

QStringList GMessages;
void NoterMessage(const QString& AMessage, const QString&) { GMessages.append(AMessage); }

// Ends at once: only the start-up is looked at.
class TProgrammeCommun : public TApplicationCommuneVelloria
{
    VW_CLASS(TProgrammeCommun, TApplicationCommuneVelloria)
public:
    using inherited::inherited;
    bool IcuVerifiee = false;

protected:
    void AvantBouclePrincipale() override
    {
        VerifierIcu();
        IcuVerifiee = true;
        throw EAbort(QString());
    }
};

} // namespace

TEST(ApplicationCommuneVelloria, VerificationsDeDemarrage)
{
    struct Cas
    {
        const char* nom;
        bool information, installationIncorrecte, icu;
        const char* message;   // what the user is shown, or nil
    };
    const Cas cas[] = {
        {"tout est en place", true, false, true, nullptr},
        {"installation incorrecte", true, true, true, "Installation incorrecte."},
        {"sans information", false, false, true, "Extension non recensée {5B1C8E24-7A3F-4D90-8E6B-2F1A0C9D7E35}"},
        {"ICU non chargée", true, false, false,
         "La bibliothèque ICU (International Components for Unicode) n'est pas chargée."},
    };
    const TAfficheurMessageApplication precedent = DefinirAfficheurMessageApplication(&NoterMessage);
    for (const Cas& c : cas) {
        GMessages.clear();
        TEnvironnementApplication e;
        e.GuidInformation = IInformationEssai::IID;
        if (c.information) e.Information = NouvelleInformationEssai();
        e.CreerDossierSpecial = [](IInterface*, IContexteExecution*, ISurchargeRepertoiresWindows*) {
            return RefPtr<IDossierSpecial>(NewObject<TDossierEssai>(QString()));
        };
        const bool incorrecte = c.installationIncorrecte;
        e.InstallationIncorrecte = [incorrecte](IInterface* AInformation) { return AInformation && incorrecte; };
        GOptionsLibrairies.ComparaisonsParIcu = c.icu;
        std::unique_ptr<TProgrammeCommun, FreeObjectDeleter> programme(NewObject<TProgrammeCommun>(std::move(e), nullptr));
        if (!c.information)   // the folders alone, as another layer may register them
            programme->AjouterExtension(IDossierSpecial::IID, static_cast<IDossierSpecial*>(NewObject<TDossierEssai>(QString())));
        programme->Execute();
        EXPECT_EQ(GMessages.join(" | ").toStdString(), c.message ? c.message : "") << c.nom;
        EXPECT_EQ(programme->IcuVerifiee, !c.message) << c.nom;
        TServicesApplication::ActiverDeclenchementBouclePrincipale(false);
    }
    GOptionsLibrairies.ComparaisonsParIcu = OptionsLibrairiesParDefaut.ComparaisonsParIcu;
    DefinirAfficheurMessageApplication(precedent);
}
