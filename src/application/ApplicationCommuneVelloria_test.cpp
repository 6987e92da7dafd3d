// The start-up checks of the product's programs.
#include "application/ApplicationCommuneVelloria.h"
#include "application/IdentiteEssai_testsupport.h"
#include "application/JournalEvenementsWindows.h"
#include "application/parametres/AdminServeurJournalEvenement.h"
#include "communication/GestionnaireInterlocuteurs.h"
#include "core/execution/ServicesApplication.h"
#include "serialisation/options/OptionsLibrairies.h"
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Filled by NoterMessage in place of a display to the user, and cleared before each case so that a
// case sees its own messages only.
QStringList GMessages;
void NoterMessage(const QString& AMessage, const QString&) { GMessages.append(AMessage); }

// The services the common object registers once its checks passed.
bool ServicesCommunsEnregistres(bool ATous)
{
    const TDictionnaireExtensions* d = TSingletonDictionnaireExtensions::GetDictionnaireExtensions();
    int n = 0;
    for (const TGUID& g : {IGestionnaireInterlocuteurs::IID, IAdminJournalEvenement::IID, IJournalEvenements::IID})
        n += d->Connait(g) ? 1 : 0;
    // With ATous false, a single service left is enough to answer true, so an expected false
    // proves that all three are gone. With two of the three present, n is 2: false for ATous, true
    // otherwise.
    return ATous ? n == 3 : n > 0;
}

// Ends at once: only the start-up is looked at.
class TProgrammeCommun : public TApplicationCommuneVelloria
{
    VW_CLASS(TProgrammeCommun, TApplicationCommuneVelloria)
public:
    using inherited::inherited;
    bool IcuVerifiee = false;
    bool JournalEnregistre = false;

protected:
    void AvantBouclePrincipale() override
    {
        // Noted before VerifierIcu, which may throw: in the case without ICU this flag ends true
        // while IcuVerifiee stays false.
        JournalEnregistre = ServicesCommunsEnregistres(true);
        VerifierIcu();
        IcuVerifiee = true;
        // Leaves before the main loop runs; the first case expects this exception to show no
        // message.
        throw EAbort(QString());
    }
};

} // namespace

TEST(ApplicationCommuneVelloria, VerificationsDeDemarrage)
{
    // One row per start-up outcome. The installation and information failures come before the
    // registrations, so journal is false; the ICU failure comes after them, so its row has a
    // message and journal true.
    struct Cas
    {
        const char* nom;
        bool information, installationIncorrecte, icu;
        const char* message;   // what the user is shown, or nil
        bool journal;          // the interlocutors and both journals registered once the checks passed
    };
    const Cas cas[] = {
        {"tout est en place", true, false, true, nullptr, true},
        {"installation incorrecte", true, true, true, "Installation incorrecte.", false},
        {"sans information", false, false, true, "Extension non recensée {BA438C2C-D1FB-4457-82B3-52BF1C57E4E1}", false},
        {"ICU non chargée", true, false, false,
         "La bibliothèque ICU (International Components for Unicode) n'est pas chargée.", true},
    };
    // The displayer is shared by the whole process, so the previous one is kept and put back after
    // the last case.
    const TAfficheurMessageApplication precedent = DefinirAfficheurMessageApplication(&NoterMessage);
    for (const Cas& c : cas) {
        GMessages.clear();
        GOptionsLibrairies.ComparaisonsParIcu = c.icu;
        // A null pointer here makes GetInformationApplication raise during Initialiser, and the
        // expected message carries the identifier of the extension asked for.
        const RefPtr<IInformationApplication> information = c.information ? NouvelleInformationEssai(c.installationIncorrecte) : nullptr;
        std::unique_ptr<TProgrammeCommun, FreeObjectDeleter> programme(NewObject<TProgrammeCommun>(information.Get(), nullptr));
        // the folders, as another layer may register them: the operations journal goes there
        const QTemporaryDir dossier;
        // Must come before Execute, since Initialiser asks for the special folder first and raises
        // without it.
        programme->AjouterExtension(IDossierSpecial::IID, static_cast<IDossierSpecial*>(NewObject<TDossierEssai>(dossier.path())));
        programme->Execute();
        // The journal's file exists only if Initialiser got past its checks and created the
        // operations journal, which makes it a trace on disk of the same fact as
        // JournalEnregistre.
        EXPECT_EQ(QFileInfo::exists(dossier.filePath("Journaux/JournalOperations/JournalOperations.xml")), c.journal) << c.nom;
        EXPECT_EQ(GMessages.join(" | ").toStdString(), c.message ? c.message : "") << c.nom;
        // A row without a message is the one where VerifierIcu returned normally; in the three
        // others something was raised before the flag was set.
        EXPECT_EQ(programme->IcuVerifiee, !c.message) << c.nom;
        EXPECT_EQ(programme->JournalEnregistre, c.journal) << c.nom;
        // and taken out with the application
        EXPECT_FALSE(ServicesCommunsEnregistres(false)) << c.nom;
        TServicesApplication::ActiverDeclenchementBouclePrincipale(false);
    }
    // The option is global and the last case leaves it false, which would carry over to the tests
    // that follow.
    GOptionsLibrairies.ComparaisonsParIcu = OptionsLibrairiesParDefaut.ComparaisonsParIcu;
    DefinirAfficheurMessageApplication(precedent);
}
