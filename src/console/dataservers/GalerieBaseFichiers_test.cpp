// The gallery page of the base screens, light and dark, written as PNG: the search during a walk
// and after it, the choice among sample bases, the window about a base with and without
// students, and the hosting window with the statistics it reports.
#include "console/dataservers/AProposBase.h"
#include "console/dataservers/FicheGenerationFichiersHebergement.h"
#include "console/dataservers/FichesServeursEssai_test.h"
#include "console/dataservers/RechercheFichiers.h"

#include "CommunProduits/Affichage/boutons/VWStdCtrls.h"
#include "CommunProduits/Affichage/drawing/JeuxCouleurs.h"
#include "CommunProduits/Affichage/drawing/TitreGalerie.h"
#include "CommunProduits/Affichage/editions/VWComboBox.h"
#include "CommunProduits/Affichage/editions/VWEdit.h"
#include "CommunProduits/Affichage/forms/GalerieFiches.h"
#include "CommunProduits/Affichage/listeselection/VWSelec.h"
#include "CommunProduits/Affichage/listeselection/VWSelecStd.h"
#include "application/identite/InformationApplication.h"
#include "servers/ServeursEssai_testsupport.h"
#include "testing/PageGalerie.h"

#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Stands in for a real base behind the about window, with fixed answers for two variants. FEleves
// alone separates them: it switches the students and internships on or off and changes the file's
// size and date.
class TAProposGalerie : public TAvecInterfaces<TObjetInterfacable, IGestionAProposBaseMD>
{
    VW_CLASS(TAProposGalerie, TObjetInterfacable)
public:
    explicit TAProposGalerie(bool AEleves) : inherited(true), FEleves(AEleves) {}
    QString NomBase(bool) override { return QStringLiteral("lycee.mrl"); }
    // The variant with students has an ordinary file: 1843200 bytes, exactly 1800 times 1024, and
    // a day number whose fraction .6 means 14:24. The other tests the edges of the display: 1023
    // is one byte short of a kilobyte, and a date of 0 stands for no date.
    void InfosFichierBase(QString& ANom, int64_t& ATaille, TDateTime& ADate, TypeVersion& AVersion) override
    {
        ANom = QStringLiteral("/srv/bases/lycee.mrl");
        ATaille = FEleves ? 1843200 : 1023;
        ADate = FEleves ? 46385.6 : 0;
        AVersion = TypeVersion{7, 1, 2, 5};
    }
    // The counts are the same in both variants, so without students NbEleves is still 640 and
    // NbStages 12. Only AvecEleves and AvecStages tell the window that those figures do not apply.
    TypeIdentite GetIdentiteBase() override
    {
        TypeIdentite i;
        i.NbMatieres = 42;
        i.NbProfs = 1250;
        i.NbClasses = 18;
        i.NbSalles = 30;
        i.NbCours = 12345;
        i.AvecEleves = FEleves;
        i.NbEleves = 640;
        i.NbResponsables = 980;
        i.NbNotes = 5600;
        i.AvecStages = FEleves;
        i.NbStages = 12;
        return i;
    }
    QList<uint32_t> ListeDerniersRapportImports() override { return {1}; }
    // Ignores the number and always succeeds, which suits the single report listed above. The
    // label and the message carry accents so that the image shows them too.
    bool GetRapportDImportNumero(uint32_t, TypeRapportImportImpacteBase& R) override
    {
        R = {TypeSourceImport::tsiSQL, true, QStringLiteral("Élèves"), 46380.75, QStringLiteral("3 lignes ignorées")};
        return true;
    }
    QList<uint32_t> NumerosInfosBase() override { return {1, 2, 3}; }
    // The three operations listed by NumerosInfosBase each have a different pair of flags: both
    // true, only the second, only the first. The default branch answers for 3 and would do so for
    // any unknown number.
    TypeAffOperationBase GetAffOperationBase(uint32_t N) override
    {
        switch (N) {
        case 1: return {1, 46300, QStringLiteral("Création de la base"), true, true, {}};
        case 2: return {2, 46370.25, QStringLiteral("Sauvegarde automatique"), false, true, {}};
        default: return {3, 46384.5, QStringLiteral("Compactage"), true, false, {}};
        }
    }
    // Same day number as operation 1, the creation of the base, so the two agree on screen.
    void GetDateOperationCreationBase(TDateTime& D) override { D = 46300; }

private:
    bool FEleves;
};

// Puts the search window in the state it has during or after a walk without reading the disk: the
// rows are added by hand and the two buttons set to match.
void RemplirRecherche(TRechercheFichiers& F, bool AEnCours)
{
    // Picks the last entry of the filter list, so the extensions must be set before this call. On
    // an empty list the index would be -1, which selects nothing.
    F.ComboRech()->setCurrentIndex(F.ComboRech()->count() - 1);
    F.ComboPath()->setEditText(QStringLiteral("/srv/bases"));
    const char* fichiers[][2] = {{"/srv/bases/", "lycee.mrl"},
                                 {"/srv/bases/Sauvegardes/", "lycee 2026-09-01.sauv"},
                                 {"/srv/bases/Sauvegardes/", "lycee 2026-10-01.sauv"},
                                 {"/srv/bases/Archives/", "lycee 2025.arch.zip"},
                                 {"/srv/bases/Archives/", "college.archs"}};
    // A running search shows the first three files and a finished one all five; n must not exceed
    // the rows of the table above.
    const int n = AEnCours ? 3 : 5;
    // Size and date grow with the index so that the rows differ: i = 0 gives 250000 and 46300, i =
    // 4 gives 414000 and 46382. The half day in the step puts odd rows at noon.
    for (int i = 0; i < n; ++i)
        F.AjouterUnFichierALaListe(QString::fromUtf8(fichiers[i][0]), QString::fromUtf8(fichiers[i][1]), 250000 + i * 41000,
                                   46300 + i * 20.5);
    // No walk is running to switch these buttons, so they are set here as opposites: stop is
    // available only during a search, start only outside one.
    F.BtnArreter()->setEnabled(AEnCours);
    F.BtnRechercher()->setEnabled(!AEnCours);
}

void PageBaseFichiers(TCanvas& C)
{
    for (const bool enCours : {true, false}) {
        std::unique_ptr<TRechercheFichiers> f(CreerFiche<TRechercheFichiers>(nullptr));
        f->SetListeExtensions(ExtensionsRechercheBases());
        f->resize(620, 330);
        RemplirRecherche(*f, enCours);
        // The first window covers 28 to 358, so the second title at 372 clears it; the second
        // window then ends at 722, above the hosting title at 730.
        const int32_t y = enCours ? 8 : 372;
        TitreGalerie(C, 10, y, enCours ? QStringLiteral("Recherche en cours") : QStringLiteral("Recherche terminée"));
        PoserFiche(C, *f, 10, y + 20, true);
    }

    const QStringList noms{QStringLiteral("Lycée Hugo.mrl"), QStringLiteral("college.zip")};
    std::unique_ptr<TContenuSelecStrings, FreeObjectDeleter> contenu(NewObject<TContenuSelecStrings>(&noms, QString()));
    std::unique_ptr<TVWSelec> d(CreerFiche<TVWSelec>(nullptr, QStringLiteral("Bases exemples"), nullptr, TRect{}));
    // Has to be in place before the modal call below, which does not return until the window
    // closes. The callback draws the window while it is open, then clicks its close button;
    // without that click the test would wait for a user.
    QuandFicheModale<TVWSelec>([&](TVWSelec* s) {
        TitreGalerie(C, 660, 8, QStringLiteral("Choix d'une base exemple"));
        PoserFiche(C, *s, 660, 28);
        s->BoutonFermer->Click();
    });
    d->ChoisirDansContenuStrings(contenu.get(), 2, {}, {TypeOptionSelec::cSelecModale}, {});

    const RefPtr<IInformationApplication> info = InformationEssai({7, 1, 2, 5});
    for (const bool eleves : {true, false}) {
        // Declared before the window, and so released after it, because the window is given a raw
        // pointer to it.
        const RefPtr<TAProposGalerie> g(NewObject<TAProposGalerie>(eleves));
        std::unique_ptr<TAProposBase> f(CreerFiche<TAProposBase>(nullptr, g.Get(), info.Get()));
        f->resize(620, 560);
        // Two windows 620 wide, side by side: the first ends at 1280, the second runs from 1310 to
        // 1930, within the 1960 of the page.
        const int32_t x = eleves ? 660 : 1310;
        TitreGalerie(C, x, 200, eleves ? QStringLiteral("A propos de la base") : QStringLiteral("Sans étudiants, taille 1023, sans date"));
        PoserFiche(C, *f, x, 220, true);
    }

    std::unique_ptr<TFicheGenerationFichiersHebergement> h(CreerFiche<TFicheGenerationFichiersHebergement>(nullptr));
    h->setWindowTitle(QStringLiteral("Générer le fichier lycee.HMRL pour l'hébergement"));
    h->EditNumeroHebergement()->setText(QStringLiteral("H-1234"));
    TitreGalerie(C, 10, 730, QStringLiteral("Fichiers d'hébergement"));
    PoserFiche(C, *h, 10, 750, true);
    TitreGalerie(C, 10, 900, QStringLiteral("La génération est terminée"));
    // Clears the font style so that the message lines below are drawn plain.
    C.Font.Style = {};
    // The message is built straight from three sample file counts, so no hosting file has to be
    // generated to show it.
    const QString message = TFrameMessageStatsHebergement::MessageStatistiques(
        {{QStringLiteral("lycee.HDocJoints"), 3}, {QStringLiteral("lycee.HDocJointEleve"), 5}, {QStringLiteral("lycee.HPhotos"), 12}},
        0);
    int32_t y = 922;
    // The message is cut at its line breaks and drawn line by line, 18 apart: 922, 940, 958. Empty
    // lines are kept by split and still move y down, which preserves the spacing of the text.
    for (const QString& l : message.split(QStringLiteral("\r\n"))) {
        C.TextOut(10, y, l);
        y += 18;
    }
}

} // namespace

TEST(GalerieBaseFichiers, WritesTheSearchSamplesAboutAndHostingScreens)
{
    // Runs the page function and writes its images; the test itself compares nothing, so the
    // result is there to be looked at.
    EcrirePageGalerie(QStringLiteral("galerie_base_fichiers"), {1960, 990}, PageBaseFichiers, 20);
}
