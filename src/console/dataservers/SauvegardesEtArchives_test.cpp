/*
 * Drives the backups extension, its settings frame, the list window and the archive confirmation
 * against an in-memory service, with message boxes recorded instead of shown. The fixtures build
 * on one another: the base one wires the service into the extension, and the two derived ones
 * first refresh the extension and then hand it to a window. A test usually sets the service's
 * fields, acts on the extension or a widget, then compares the service's call log, the recorded
 * boxes and what the widgets show. The message dictionary and the minutes option are global, so
 * the base fixture puts them back after each test.
 */
#include "CommunProduits/Affichage/boutons/VWRadioCheck.h"
#include "CommunProduits/Affichage/boutons/VWStdCtrls.h"
#include "CommunProduits/Affichage/conteneurs/VWSkinPanel.h"
#include "CommunProduits/Affichage/editions/VWComboBox.h"
#include "CommunProduits/Affichage/editions/VWEdit.h"
#include "CommunProduits/Affichage/forms/VWGroupBox.h"
#include "CommunProduits/Affichage/forms/VWMerePatience.h"
#include "CommunProduits/Affichage/libelles/VWLabel.h"
#include "CommunProduits/Affichage/listsupport/GrilleListe.h"
#include "CommunProduits/Affichage/skinliste/SkinListe.h"
#include "console/dataservers/FicheMDParametresArchiveEtCompacter.h"
#include "console/dataservers/FrameMDGestionArchivageSauvegardeAS.h"
#include "console/users/GestionASParametresAffichage.h"
#include "core/DictionnaireExtensions.h"
#include "serialisation/optionsets/OptionsCommunProduits.h"
#include "servers/MiseEnServiceServeur.h"
#include "console/dataservers/SauvegardesEssai_test.h"
#include "testing/BoitesRelevees.h"
#include "testing/PageGalerie.h"
#include "CommunProduits/Affichage/drawing/UtilitairesCouleur.h"
#include "CommunProduits/Affichage/forms/GalerieFiches.h"
#include <algorithm>
#include <memory>
#include <QApplication>
#include <QDate>
#include <QTest>
#include <gtest/gtest.h>

namespace EssaiSauvegardesEtArchives {

// Service is declared before Gestion, so the extension is destroyed while the service it was given
// still exists.
class SauvegardesEtArchives : public ::testing::Test
{
protected:
    // The recording message stack goes into the global dictionary before any test acts, because
    // the extension's messages are expected to end up in Boites. The frequency of 6 and the limit
    // of 10 are the server's values, which reach the extension only at its first ActualiserInfos.
    void SetUp() override
    {
        InstallerAffichageErreursMiseEnService();
        FPile = RefPtr<TPileGestionMessageSimple>(NewObject<TPileGestionMessageSimple>(Boites.Get()));
        TSingletonDictionnaireExtensions::GetDictionnaireExtensions()->Ajouter<IPileGestionMessageSimple>(FPile.Get());
        Service->Sauvegarde.FrequenceSauvegarde = 6;
        Service->Archivage.NombreArchivesMax = 10;
        // The same service is handed out at each request, whatever the argument, so its log covers
        // the whole test.
        Gestion->FournisseurService = [this](bool) { return RefPtr<IServiceASArchivageEtSauvegarde>(Service.Get()); };
        // Reads the member at the time of the call, so a test can load or unload the base simply
        // by changing BaseChargee.
        Gestion->FournisseurBaseChargee = [this] { return BaseChargee; };
    }
    // Undoes the process-wide state: without it the next test would find this test's message
    // stack, or the minutes mode that FrequenceAfficheeEtEnvoyee switches on.
    void TearDown() override
    {
        TSingletonDictionnaireExtensions::SupprimerExtension(GuidDInterface<IPileGestionMessageSimple>());
        GOptionsCommunProduits.sauvegardeserveur.enminutes = false;
    }

    RefPtr<TServiceSauvegardesEssai> Service{NewObject<TServiceSauvegardesEssai>()};
    std::unique_ptr<TGestionASArchivageEtSauvegarde, FreeObjectDeleter> Gestion{NewObject<TGestionASArchivageEtSauvegarde>(nullptr)};
    bool BaseChargee = true;
    // Boxes are answered No unless a test sets Reponse. They are recorded as "title | message", or
    // as the message alone when there is no title.
    RefPtr<TBoitesRelevees> Boites{NouvellesBoitesRelevees(&TBoitesRelevees::TitreSiPresentEtMessage, mrNo)};

private:
    RefPtr<TPileGestionMessageSimple> FPile;
};

// A date is the number of days since 30 December 1899, with the hour as a fraction of a day.
// Jour(2026, 12, 31, 0.5) gives 46387 + 0.5 / 24, half past midnight on the 31st.
TDateTime Jour(int32_t AAnnee, int32_t AMois, int32_t AJour, double AHeure = 0)
{
    return double(QDate(1899, 12, 30).daysTo(QDate(AAnnee, AMois, AJour))) + AHeure / 24.0;
}

// --- the extension

TEST_F(SauvegardesEtArchives, IntervalleEntreDeuxSauvegardes)
{
    // The interval is 24 hours divided by the backups per day, rounded down and kept between 1 and
    // 24. So 5 a day gives 4, 30 a day would give 0 and becomes 1, and zero or a negative
    // frequency counts as one backup a day.
    for (const auto& [frequence, heures] : {std::pair{0, 24}, {-3, 24}, {1, 24}, {3, 8}, {5, 4}, {24, 1}, {30, 1}}) {
        Gestion->ParametresSauvegarde.FrequenceSauvegarde = frequence;
        EXPECT_EQ(Gestion->GetIntervalleSauvegarde(), heures) << frequence;
    }
}

TEST_F(SauvegardesEtArchives, ActualisationSansBaseNAppelleRien)
{
    // The 2 written here differs from the service's 6, which shows that the refresh without a base
    // leaves the cached settings alone and that the second refresh really replaces them.
    BaseChargee = false;
    Gestion->ParametresSauvegarde.FrequenceSauvegarde = 2;
    Gestion->ActualiserInfos();
    EXPECT_TRUE(Service->Appels.isEmpty());
    EXPECT_EQ(Gestion->ParametresSauvegarde.FrequenceSauvegarde, 2);
    BaseChargee = true;
    Gestion->ActualiserInfos();
    EXPECT_EQ(Gestion->ParametresSauvegarde.FrequenceSauvegarde, 6);
    EXPECT_EQ(Gestion->ArticleBaseCourante.TypeArchi, TypeEnumereTypeArchi::ETA_BaseCourante);
}

// Three failed refreshes in a row give one box. A refresh that succeeds rearms the message, so the
// next failure is told again and the count reaches 2.
TEST_F(SauvegardesEtArchives, BaseAbsenteDiteUneFoisParLActualisation)
{
    Service->SansBase = true;
    for (int i = 0; i < 3; ++i) Gestion->ActualiserInfos();
    EXPECT_EQ(Boites->Boites.size(), 1);
    Service->SansBase = false;
    Gestion->ActualiserInfos();
    Service->SansBase = true;
    Gestion->ActualiserInfos();
    EXPECT_EQ(Boites->Boites.size(), 2) << "said again once it had gone";
}

TEST_F(SauvegardesEtArchives, RefusDuServeurMontreEtCacheInchange)
{
    Gestion->ActualiserInfos();
    Service->Refus = QStringLiteral("Répertoire refusé");
    // A copy is edited, so the extension's own settings can change only through
    // ModifierParametresSauvegarde. The server refuses 12, and the cached 6 must remain.
    TypeParametresSauvegarde s = Gestion->GetParametresSauvegarde();
    s.FrequenceSauvegarde = 12;
    Gestion->ModifierParametresSauvegarde(s);
    EXPECT_EQ(Gestion->GetParametresSauvegarde().FrequenceSauvegarde, 6);
    EXPECT_EQ(Boites->Boites, QStringList{QStringLiteral("Répertoire refusé")});
}

// The service would log a call of its own ArchiverManuellement, so an empty log shows that the
// request stopped in the extension.
TEST_F(SauvegardesEtArchives, ArchiverManuellementNAtteintPasLeServeur)
{
    Gestion->ArchiverManuellement();
    EXPECT_TRUE(Service->Appels.isEmpty());
}

// Users connected: the question; No keeps the base, Yes calls again without the check.
TEST_F(SauvegardesEtArchives, MiseEnServiceAvecUtilisateursConnectes)
{
    // Makes the service throw for as long as the caller asks it to check for users.
    Service->ClientsConnectes = true;
    Gestion->MettreEnServiceBase(QStringLiteral("/sauv/b1.sauv"), TypeFormatFichierArchive::FA_ArchiveCompressee,
                                 TypeEnumereTypeArchi::ETA_Sauvegarde, Jour(2026, 12, 1));
    // The filter keeps the log lines that contain the text, which leaves out those of any refresh.
    // The final 1 is the request to check for connected users.
    EXPECT_EQ(Service->Appels.filter(QStringLiteral("MettreEnService")), QStringList{QStringLiteral("MettreEnServiceBase /sauv/b1.sauv 1")});
    EXPECT_TRUE(Service->BaseEnService.isEmpty());
    EXPECT_EQ(Boites->Boites, QStringList{QStringLiteral("Utilisateurs connectés | 3 utilisateurs sont connectés.")});
    // Clearing the log limits the next comparison to the second attempt. Reponse is changed only
    // now because the first attempt relies on the default No.
    Service->Appels.clear();
    Boites->Reponse = mrYes;
    Gestion->MettreEnServiceBase(QStringLiteral("/sauv/b1.sauv"), TypeFormatFichierArchive::FA_ArchiveCompressee,
                                 TypeEnumereTypeArchi::ETA_Sauvegarde, Jour(2026, 12, 1));
    // The order counts: the checked call comes first and is refused, and only after Yes does the
    // call with 0 go out. Forcing at once would put the base into service without asking.
    EXPECT_EQ(Service->Appels.filter(QStringLiteral("MettreEnService")),
              (QStringList{QStringLiteral("MettreEnServiceBase /sauv/b1.sauv 1"), QStringLiteral("MettreEnServiceBase /sauv/b1.sauv 0")}));
    EXPECT_EQ(Service->BaseEnService, QStringLiteral("/sauv/b1.sauv"));
}

// --- the settings frame

class FicheParametresSauvegarde : public SauvegardesEtArchives
{
protected:
    // The base SetUp comes first because ActualiserInfos needs the providers it installs. The
    // extension is then filled before the frame receives it.
    void SetUp() override
    {
        SauvegardesEtArchives::SetUp();
        Gestion->ActualiserInfos();
        // The clock and both entry boxes are replaced by functions that read this fixture's
        // members when called. A test therefore changes Maintenant, HeureSaisie or TexteSaisi
        // between two clicks with no need to install anything again.
        Fiche.SetMaintenant([this] { return Maintenant; });
        // Returning true with tvRetour acts as a user who typed the value and pressed Return, so
        // no entry window waits for input.
        Fiche.SetSaisieHeure([this](QWidget*, TypeToucheDeValidation& T, TDateTime& H) {
            T = TypeToucheDeValidation::tvRetour;
            H = HeureSaisie;
            return true;
        });
        Fiche.SetSaisieChaine([this](QWidget*, int32_t, TypeToucheDeValidation& T, QString& X) {
            T = TypeToucheDeValidation::tvRetour;
            X = TexteSaisi;
            return true;
        });
        Fiche.AffecterChoixRepertoire(Choix.Get());
        Fiche.AffecterActivationDansTitres(true);
        Fiche.AffecterGestion(Gestion.get());
        // The refresh above has already logged calls. Clearing them lets a test take an empty log
        // to mean that its own action sent nothing.
        Service->Appels.clear();
    }

    class TChoixEssai : public TAvecInterfaces<TObjetInterfacable, IGUIChoixRepertoire>
    {
        VW_CLASS(TChoixEssai, TObjetInterfacable)
    public:
        TChoixEssai() : inherited(true) {}
        // The path is written even when Valide is false, so a caller that ignored the result would
        // send a folder the user had cancelled.
        bool ChoisirRepertoire(QString& AChemin, bool, const QString& ATitre, const QString&) override
        {
            Titre = ATitre;
            AChemin = Reponse;
            return Valide;
        }
        bool RepertoireValide(const QString&, bool) override { return true; }
        void OuvrirExplorateur(const QString&) override {}
        QString Reponse;
        bool Valide = true;
        QString Titre;
    };

    // Belongs to the derived fixture and is therefore destroyed before the extension in the base
    // one, which it was given by plain pointer.
    TFicheCPArchivageEtSauvegarde Fiche;
    RefPtr<TChoixEssai> Choix{NewObject<TChoixEssai>()};
    // 23:00 leaves a single hour in the day, so an archive time typed in a test can fall on either
    // side of midnight.
    TDateTime Maintenant = Jour(2026, 12, 30, 23);
    TDateTime HeureSaisie = 0;
    QString TexteSaisi;
};

TEST_F(FicheParametresSauvegarde, SansBaseLeSeulMessage)
{
    BaseChargee = false;
    Fiche.Actualiser();
    EXPECT_FALSE(Fiche.LabelPasDeBase->isHidden());
    EXPECT_EQ(Fiche.LabelPasDeBase->Caption(),
              QStringLiteral("L'accès aux paramètres de sauvegarde et d'archivage n'est possible que si une base est chargée.\r\n"
                             "En effet, ces paramètres sont enregistrés avec ceux de la base."));
    // isHidden() is asked rather than isVisible(), because the frame itself is not on screen here
    // and isVisible() would be false for all its children, hidden or not.
    for (QWidget* w : std::initializer_list<QWidget*>{Fiche.PanelSauvegarde, Fiche.PanelArchivage, Fiche.BtnDefaut,
                                                      Fiche.BtnRestaurerBase, Fiche.CBActiverDesactiverSauvegarde,
                                                      Fiche.PanelAvertissement})
        EXPECT_TRUE(w->isHidden()) << w->objectName().toStdString();
}

TEST_F(FicheParametresSauvegarde, FrequenceAfficheeEtEnvoyee)
{
    // Frequence is the number of backups a day and Minutes the global option. The text in brackets
    // follows the frequency alone: 3 reads "soit 3 sauvegardes" in both modes, and 0 reads as 1,
    // in the singular.
    struct Cas
    {
        int32_t Frequence;
        bool Minutes;
        const char* Choix;
        const char* Soit;
    } cas[] = {
        {3, false, "Toutes les heures", "(soit 3 sauvegardes)"},
        {3, true, "1 min", "(soit 3 sauvegardes)"},
        {0, false, "Toutes les 24 heures", "(soit 1 sauvegarde)"},
        {0, true, "1 min", "(soit 1 sauvegarde)"},
        {4, false, "Toutes les 6 heures", "(soit 4 sauvegardes)"},
        {12, true, "2 min", "(soit 12 sauvegardes)"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Choix);
        // The steps depend on one another: the option decides which entries the combo gets, and
        // Actualiser then selects one of them. Without the refill, the minutes cases would search
        // the list of hours.
        GOptionsCommunProduits.sauvegardeserveur.enminutes = c.Minutes;
        TUtilitaireParametresSauvegarde::RemplirComboBoxFrequenceSauvegardes(Fiche.ComboBoxFrequenceSauvegardes);
        // Written straight into the extension's cache. The service keeps its 6, so the expected
        // texts also show that Actualiser reads the cache and does not fetch the settings again.
        Gestion->ParametresSauvegarde.FrequenceSauvegarde = c.Frequence;
        Fiche.Actualiser();
        EXPECT_EQ(Fiche.ComboBoxFrequenceSauvegardes->currentText(), QString::fromUtf8(c.Choix));
        EXPECT_EQ(Fiche.LabelFreq->Caption(), QString::fromUtf8(c.Soit));
    }
    EXPECT_TRUE(Service->Appels.filter(QStringLiteral("Modifier")).isEmpty()) << "showing the settings sends nothing";
    // Back to hours, and refilled, because the last case of the loop left the combo in minutes.
    GOptionsCommunProduits.sauvegardeserveur.enminutes = false;
    TUtilitaireParametresSauvegarde::RemplirComboBoxFrequenceSauvegardes(Fiche.ComboBoxFrequenceSauvegardes);
    // Changing the index in code does not emit activated, the signal Qt keeps for a user's choice.
    // The frame must send nothing here, otherwise displaying the settings would modify them.
    Fiche.ComboBoxFrequenceSauvegardes->setCurrentIndex(1);
    EXPECT_TRUE(Service->Appels.filter(QStringLiteral("Modifier")).isEmpty());
    emit Fiche.ComboBoxFrequenceSauvegardes->activated(1);
    // The second entry stands for 12 backups a day. The line ends with a space because the folder,
    // logged after the frequency, is still empty.
    EXPECT_EQ(Service->Appels.filter(QStringLiteral("Modifier")), QStringList{QStringLiteral("ModifierParametresSauvegarde 12 ")});
    EXPECT_EQ(Fiche.LabelFreq->Caption(), QStringLiteral("(soit 12 sauvegardes)"));
}

TEST_F(FicheParametresSauvegarde, HeureDArchivageAujourdhuiOuDemain)
{
    // Half past midnight has already gone by at 23:00 on the 30th, so the next archive falls on
    // the 31st.
    HeureSaisie = 0.5 / 24;   // 00:30 at 23:00: tomorrow
    Fiche.PanelHoraireArchivageClick(nullptr);
    EXPECT_DOUBLE_EQ(Service->Archivage.DateProchainArchivage, Jour(2026, 12, 31, 0.5));
    EXPECT_EQ(Fiche.PanelHoraireArchivage->Caption(), QStringLiteral("00:30"));
    HeureSaisie = 23.5 / 24;   // 23:30 at 23:00: today
    Fiche.PanelHoraireArchivageClick(nullptr);
    EXPECT_DOUBLE_EQ(Service->Archivage.DateProchainArchivage, Jour(2026, 12, 30, 23.5));
    // The hour is stored by itself as a fraction of a day, beside the full date of the next
    // archive.
    EXPECT_DOUBLE_EQ(Service->Archivage.HeureArchivage, 23.5 / 24);
}

TEST_F(FicheParametresSauvegarde, NombreDArchivesDe1A100)
{
    // Covers both sides of the range 1 to 100, a negative number, text that is no number and an
    // empty entry. Each must give one box and send nothing, hence the six boxes and the empty log.
    for (const char* refuse : {"0", "101", "999", "-5", "abc", ""}) {
        TexteSaisi = QString::fromLatin1(refuse);
        Fiche.PanelNbArchivesConserveesClick(nullptr);
    }
    EXPECT_TRUE(Service->Appels.isEmpty());
    ASSERT_EQ(Boites->Boites.size(), 6);
    EXPECT_EQ(Boites->Boites[0], QStringLiteral("Valeur invalide : vous devez saisir une valeur comprise entre 1 et 100."));
    // Both ends of the range are accepted, and the value must reach the service as well as the
    // panel's caption.
    for (const char* accepte : {"1", "100"}) {
        TexteSaisi = QString::fromLatin1(accepte);
        Fiche.PanelNbArchivesConserveesClick(nullptr);
        EXPECT_EQ(Service->Archivage.NombreArchivesMax, TexteSaisi.toInt());
        EXPECT_EQ(Fiche.PanelNbArchivesConservees->Caption(), TexteSaisi);
    }
}

TEST_F(FicheParametresSauvegarde, ChoixDeDossier)
{
    // First a cancelled dialog that still returns a path, then a confirmed one with an empty path.
    // Neither may reach the server.
    Choix->Valide = false;
    Choix->Reponse = QStringLiteral("/srv/ailleurs");
    Fiche.BtnParcourirClick(Fiche.BtnParcourir);
    Choix->Valide = true;
    Choix->Reponse.clear();
    Fiche.BtnParcourirClick(Fiche.BtnParcourir);
    EXPECT_TRUE(Service->Appels.isEmpty()) << "cancelled or empty: nothing sent";
    Choix->Reponse = QStringLiteral("/srv/sauvegardes");
    // The button passed as sender decides which folder is set: BtnParcourir the backups folder,
    // BtnParcourirBis the archives folder. The logged 6 shows that the frequency already in place
    // is sent along unchanged.
    Fiche.BtnParcourirClick(Fiche.BtnParcourir);
    EXPECT_EQ(Service->Appels.filter(QStringLiteral("Modifier")), QStringList{QStringLiteral("ModifierParametresSauvegarde 6 /srv/sauvegardes")});
    EXPECT_EQ(Fiche.lblOkTPanelCheminRepertoireSauv->text(), QStringLiteral("/srv/sauvegardes"));
    EXPECT_EQ(Choix->Titre, QStringLiteral("Rechercher un dossier"));
    Choix->Reponse = QStringLiteral("/srv/archives");
    Fiche.BtnParcourirClick(Fiche.BtnParcourirBis);
    EXPECT_EQ(Service->Archivage.RepertoireArchivage, QStringLiteral("/srv/archives"));
}

TEST_F(FicheParametresSauvegarde, DossierInaccessibleEtContexteClient)
{
    // Only the archives folder fails, so the backups side serves as the control: its label keeps
    // the normal caption and its reset button stays hidden.
    Service->ArchivageOK = false;
    Service->ContexteVOR = true;
    // The flags belong to the service and reach the frame through the extension, so the extension
    // is refreshed before the frame.
    Gestion->ActualiserInfos();
    Fiche.Actualiser();
    EXPECT_EQ(Fiche.LabelRepertoireDestinationArch->Caption(), QStringLiteral("Répertoire de destination non accessible"));
    EXPECT_EQ(Fiche.LabelRepertoireDestinationArch->Font().Color, clRed);
    EXPECT_TRUE(Fiche.LabelRepertoireDestinationArch->Font().Style.Contient(TFontStyle::fsBold));
    EXPECT_FALSE(Fiche.FBoutonReinitaliserArchive->isHidden());
    EXPECT_TRUE(Fiche.FBoutonReinitSauvegarde->isHidden());
    EXPECT_EQ(Fiche.LabelRepertoireDestinationSauv->Caption(), QStringLiteral("Répertoire de destination :"));
    // The client context makes the whole panel read-only and shows the reason in its own label,
    // independently of the unreachable folder.
    EXPECT_FALSE(Fiche.PanelSauvegardeEtArchivage->isEnabled());
    EXPECT_FALSE(Fiche.LabelParametresLectureSeule->isHidden());
    EXPECT_TRUE(Fiche.LabelParametresLectureSeule->Caption().startsWith(QStringLiteral("Les paramètres de sauvegarde et d'archivage de cette base client")));
}

// The folder's label, reachable or not, is seen on the ground under it in both modes: its
// drawn letters stand out from the box's ground (black letters on the dark ground did not).
TEST(FicheParametresSauvegardeModes, LeLibelleDuRepertoireSeLitDansLesDeuxModes)
{
    // Four drawings: light and dark, each with the folder reachable and then unreachable, because
    // the label's text and colour change between the two states.
    for (const bool sombre : {false, true})
        for (const bool accessible : {true, false}) {
            // Declared before the frame, so the mode is in place when the frame is built and lasts
            // until it is destroyed.
            const TSkinGalerie skin(sombre);
            // This test does not use the fixture, so it builds its own service and extension and
            // refreshes them before the frame is filled.
            RefPtr<EssaiSauvegardesEtArchives::TServiceSauvegardesEssai> service(
                NewObject<EssaiSauvegardesEtArchives::TServiceSauvegardesEssai>());
            service->Sauvegarde.SauvegardeActive = true;
            service->SauvegardeOK = accessible;
            std::unique_ptr<TGestionASArchivageEtSauvegarde, FreeObjectDeleter> gestion(
                NewObject<TGestionASArchivageEtSauvegarde>(nullptr));
            gestion->FournisseurService = [&](bool) { return RefPtr<IServiceASArchivageEtSauvegarde>(service.Get()); };
            gestion->FournisseurBaseChargee = [] { return true; };
            gestion->ActualiserInfos();
            TFicheCPArchivageEtSauvegarde fiche;
            fiche.AffecterGestion(gestion.get());
            const QImage page = DessinerPage({800, 420}, [&](TCanvas& C) { PoserFiche(C, fiche, 0, 0); });
            const TVWLabel* libelle = fiche.LabelRepertoireDestinationSauv;
            // The frame is drawn at 0, 0 of the page, so a position within the frame is also a
            // position in the image.
            const QRect zone(libelle->mapTo(&fiche, QPoint(0, 0)), libelle->size());
            // Reading a pixel outside the image would mean nothing, so the test stops here if the
            // label does not fit on the page.
            ASSERT_TRUE(page.rect().contains(zone));
            // the ground is the colour of the label's first pixel, left of its text
            const QRgb fond = page.pixel(zone.topLeft());
            // Starts at the ratio of a colour with itself: a label whose letters merge with the
            // ground stays near 1 and fails.
            double meilleur = 1;
            // The best pixel is kept rather than an average, because most of the rectangle is
            // ground and the smoothed edges of letters are blends of both colours.
            for (int y = zone.top(); y <= zone.bottom(); ++y)
                for (int x = zone.left(); x <= zone.right(); ++x) {
                    const QRgb p = page.pixel(x, y);
                    meilleur = std::max(meilleur, RapportContraste(RGB(uint8_t(qRed(p)), uint8_t(qGreen(p)), uint8_t(qBlue(p))),
                                                                  RGB(uint8_t(qRed(fond)), uint8_t(qGreen(fond)), uint8_t(qBlue(fond)))));
                }
            EXPECT_GE(meilleur, 4.5) << (sombre ? "dark" : "light") << (accessible ? ", reachable" : ", unreachable");
        }
}

TEST_F(FicheParametresSauvegarde, CasesEtReinitialisations)
{
    // The frame is put on screen because the next line sends real mouse events to the middle of
    // the box. That goes through the widget's own mouse handling, which click() further down does
    // not.
    Fiche.show();
    QTest::mouseClick(Fiche.CBPhotos, Qt::LeftButton, {}, Fiche.CBPhotos->rect().center());
    EXPECT_TRUE(Service->Archivage.AvecPhoto) << "a real click on the box";
    Fiche.CBActiverDesactiverSauvegarde->click();
    EXPECT_TRUE(Service->Sauvegarde.SauvegardeActive);
    Service->Appels.clear();
    Fiche.BtnDefautClick(nullptr);
    Fiche.FBoutonReinitSauvegardeClick(nullptr);
    Fiche.FBoutonReinitaliserArchiveClick(nullptr);
    // The filter matches any line containing "Initialiser", so it catches all three calls and
    // checks that each button reaches its own method, in the order of the clicks.
    EXPECT_EQ(Service->Appels.filter(QStringLiteral("Initialiser")),
              (QStringList{QStringLiteral("Initialiser"), QStringLiteral("InitialiserSauvegarde"), QStringLiteral("InitialiserArchivage")}));
}

// --- the list and the confirmation

class ListeSauvegardes : public SauvegardesEtArchives
{
protected:
    void SetUp() override
    {
        SauvegardesEtArchives::SetUp();
        Gestion->ActualiserInfos();
    }
    // Each call builds a new window on the same extension and the same display settings, which
    // allows a test to close one window and look at what the next one finds.
    std::unique_ptr<TFicheListeSauvegardesEtArchivesAS> Fiche()
    {
        return std::unique_ptr<TFicheListeSauvegardesEtArchivesAS>(
            CreerFiche<TFicheListeSauvegardesEtArchivesAS>(nullptr, Gestion.get(), Affichage.get()));
    }
    // Sets 12345 notes and leaves the other counters at their defaults, which gives
    // TextesDesCellules both a number with a thousands separator and a zero.
    static TypeAffichageListeArchi Ligne(TypeEnumereTypeArchi AType, TDateTime ADate, const char* AChemin)
    {
        TypeAffichageListeArchi l;
        l.TypeArchi = AType;
        l.DateArchi = ADate;
        l.CheminCompletBase = QString::fromLatin1(AChemin);
        l.Identite.NbNotes = 12345;
        return l;
    }
    std::unique_ptr<TGestionASParametresAffichage, FreeObjectDeleter> Affichage{
        NewObject<TGestionASParametresAffichage>(nullptr, nullptr, nullptr)};
};

TEST_F(ListeSauvegardes, ListeVideGardeLaBaseActuelle)
{
    auto f = Fiche();
    f->VWSkinFormArrondieShow();
    EXPECT_EQ(f->TableAffichage()->NbArticles(), 0);
    // The current base sits in a fixed row at the bottom with a table of its own. It is therefore
    // not counted among the articles and remains when the list is empty.
    EXPECT_EQ(f->ListeArchives->GetNombreFixedBottomRows(), 1);
    EXPECT_EQ(TexteCelluleSauvegardesEtArchives(TypeColonneSauvegardesEtArchives::ColSA_Type, f->TableAffBaseCourante()->ArticleAPosition(0)),
              QStringLiteral("Base actuelle"));
    EXPECT_EQ(f->ListeArchives->GetNombreColonnes(), 37);
    EXPECT_TRUE(f->ErreurChargement.isEmpty());
}

TEST_F(ListeSauvegardes, TextesDesCellules)
{
    // 14.25 hours is a quarter past two, so the cell must read 14:15, after a two-digit year and
    // two spaces.
    const TypeAffichageListeArchi l = Ligne(TypeEnumereTypeArchi::ETA_Archive, Jour(2026, 3, 7, 14.25), "/a");
    using C = TypeColonneSauvegardesEtArchives;
    EXPECT_EQ(TexteCelluleSauvegardesEtArchives(C::ColSA_Type, l), QStringLiteral("Archive"));
    EXPECT_EQ(TexteCelluleSauvegardesEtArchives(C::ColSA_Date, l), QStringLiteral("07/03/26  14:15"));
    // Thousands are separated by U+202F, the narrow no-break space, so an ordinary space in the
    // result would fail the comparison.
    EXPECT_EQ(TexteCelluleSauvegardesEtArchives(C::ColSA_Notes, l), QStringLiteral("12\u202F345"));
    EXPECT_EQ(TexteCelluleSauvegardesEtArchives(C::ColSA_Profs, l), QStringLiteral("0"));
}

TEST_F(ListeSauvegardes, EchecDeChargementDitDansLaFenetre)
{
    // The service throws this text from GetListe. The window must keep it in ErreurChargement and
    // show the grid's free zone instead of letting the exception out.
    Service->ErreurListe = QStringLiteral("Le serveur ne répond pas.");
    auto f = Fiche();
    f->VWSkinFormArrondieShow();
    EXPECT_EQ(f->ErreurChargement, QStringLiteral("Le serveur ne répond pas."));
    ASSERT_TRUE(f->ListeArchives->GetZoneLibre());
    EXPECT_TRUE(f->ListeArchives->GetZoneLibre()->Visible());
    // the window leaves the message its room: the title rows keep their height
    f->show();
    // Lets the pending layout and resize events run, since the rectangles measured below are those
    // of the settled window.
    QCoreApplication::processEvents();
    TVelloriaListe* grille = f->ListeArchives->Liste();
    // Measures from the top of the first title row to the bottom of the second. A window too small
    // for both would cut the rectangle below the sum of the two heights.
    EXPECT_GE(grille->CellRect(0, 1).Bottom - grille->CellRect(0, 0).Top, grille->GetRowHeights(0) + grille->GetRowHeights(1));
}

TEST_F(ListeSauvegardes, ModeSansActionEtBoutonFermer)
{
    auto f = Fiche();
    // Taken before the mode changes, because without an action "Ouvrir" disappears and the close
    // button must move to exactly this place.
    const int32_t xOuvrir = f->BtnOuvrir->x();
    f->AffecterMode(0);
    EXPECT_TRUE(f->BtnOuvrir->isHidden());
    EXPECT_EQ(f->BtnClose->x(), xOuvrir);
    f->AffecterMode(TFicheListeSauvegardesEtArchives::ModeMiseEnService);
    EXPECT_FALSE(f->BtnOuvrir->isHidden());
    EXPECT_EQ(f->BtnOuvrir->Caption(), QStringLiteral("Ouvrir"));
    // The button is back but stays disabled, since no row has been chosen yet.
    EXPECT_FALSE(f->BtnOuvrir->isEnabled());
}

TEST_F(ListeSauvegardes, LaDispositionChoisieEstRetrouvee)
{
    {
        // The inner block destroys the first window, so what the second one shows can come only
        // from the saved layout and not from a live grid.
        auto f = Fiche();
        f->VWSkinFormArrondieShow();
        EXPECT_FALSE(f->ListeArchives->EstColonneAffichee(QStringLiteral("ColSA_Cours")));
        // One column is added and another removed, so both directions of the change must survive.
        // A layout that merely returned to the defaults would fail on both.
        f->ListeArchives->SetColonneAffichee(QStringLiteral("ColSA_Cours"), true);
        f->ListeArchives->SetColonneAffichee(QStringLiteral("ColSA_Notes"), false);
        f->SauverDisposition();
    }
    auto f = Fiche();
    f->VWSkinFormArrondieShow();
    EXPECT_TRUE(f->ListeArchives->EstColonneAffichee(QStringLiteral("ColSA_Cours")));
    EXPECT_FALSE(f->ListeArchives->EstColonneAffichee(QStringLiteral("ColSA_Notes")));
}

TEST_F(ListeSauvegardes, OuvrirDemandeDAbord)
{
    // The older row is given first. The expected question names the archive of the 30th, so the
    // window has to sort before the click lands.
    Service->Liste = {Ligne(TypeEnumereTypeArchi::ETA_Sauvegarde, Jour(2026, 12, 29, 10), "/s/b1"),
                      Ligne(TypeEnumereTypeArchi::ETA_Archive, Jour(2026, 12, 30, 8), "/a/a1")};
    auto f = Fiche();
    f->VWSkinFormArrondieShow();
    f->show();
    // a click on the first data row, the newest: the archive
    TVelloriaListe* grille = f->ListeArchives->Liste();
    // Column 1, row 2: rows 0 and 1 are titles, so row 2 is the first one holding data.
    const TRect r = grille->CellRect(1, 2);
    QTest::mouseClick(grille, Qt::LeftButton, {}, QPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2));
    EXPECT_EQ(f->ListeArchives->GetNombreLignesSelectionnees(), 1);
    EXPECT_TRUE(f->BtnOuvrir->isEnabled());
    // Reponse is still the fixture's No, so the question is recorded and nothing goes to the
    // service.
    f->BtnRestauBaseClick();
    EXPECT_EQ(Boites->Boites,
              QStringList{QStringLiteral("Mise en service d'une base | Confirmez-vous la mise en service de l'archive du 30/12/26  08:00 "
                                         "à la place de la base actuelle ?")});
    EXPECT_TRUE(Service->Appels.filter(QStringLiteral("MettreEnService")).isEmpty()) << "No puts nothing into service";
    Boites->Reponse = mrYes;
    // The row stays selected after the refusal, so the same call asks again and this time goes
    // through.
    f->BtnRestauBaseClick();
    EXPECT_EQ(Service->BaseEnService, QStringLiteral("/a/a1"));
}

// The grid column showing that key; -1 when it is not shown.
int32_t ColonneAffichee(TVelloriaListe* AGrille, const char* ANom)
{
    // A column may have no description, so the pointer is tested before its name is read.
    for (int32_t c = 0; c < AGrille->ColCount(); ++c)
        if (const TAbstractInfoColonne* o = AGrille->ColonneAffichee(c); o && o->Nom == QLatin1String(ANom)) return c;
    return -1;
}

QString TexteCellule(TVelloriaListe* AGrille, int32_t ACol, int32_t ARow)
{
    // The grid's method also returns a width, which these tests do not use.
    int32_t largeur = 0;
    return AGrille->TexteCelluleCapture({ACol, ARow}, largeur);
}

// The server's order is not the list's: newest first whatever order the rows came in, and the row
// put into service is the one shown where the administrator chose.
TEST_F(ListeSauvegardes, LaPlusRecenteEnHautQuelQueSoitLOrdreRecu)
{
    // Received as 27, 30, 28, 29: neither ascending nor descending, so showing the rows as they
    // came, or merely reversed, would not give the expected order.
    Service->Liste = {Ligne(TypeEnumereTypeArchi::ETA_Archive, Jour(2026, 12, 27, 22), "/a/27"),
                      Ligne(TypeEnumereTypeArchi::ETA_Sauvegarde, Jour(2026, 12, 30, 8), "/s/30"),
                      Ligne(TypeEnumereTypeArchi::ETA_Sauvegarde, Jour(2026, 12, 28, 12), "/s/28"),
                      Ligne(TypeEnumereTypeArchi::ETA_Archive, Jour(2026, 12, 29, 22), "/a/29")};
    auto f = Fiche();
    f->VWSkinFormArrondieShow();
    TVelloriaListe* grille = f->ListeArchives->Liste();
    const int32_t type = ColonneAffichee(grille, "ColSA_Type"), date = ColonneAffichee(grille, "ColSA_Date");
    ASSERT_GE(type, 0);
    ASSERT_GE(date, 0);
    // The title rows are counted among the grid's rows, so the data starts at the number of fixed
    // rows.
    const int32_t premiere = grille->FixedRows();
    QStringList lues;
    for (int32_t r = premiere; r < premiere + 4; ++r) lues << TexteCellule(grille, type, r) + QStringLiteral(" ") + TexteCellule(grille, date, r);
    EXPECT_EQ(lues, (QStringList{QStringLiteral("Sauvegarde 30/12/26  08:00"), QStringLiteral("Archive 29/12/26  22:00"),
                                 QStringLiteral("Sauvegarde 28/12/26  12:00"), QStringLiteral("Archive 27/12/26  22:00")}));
    Boites->Reponse = mrYes;
    // Data rows are counted from 1 here, unlike the grid's own rows. Shown as 30, 29, 28, 27, the
    // third is the backup of the 28th.
    f->ListeArchives->SelectionnerLigne(3);
    f->BtnRestauBaseClick();
    EXPECT_EQ(Service->BaseEnService, QStringLiteral("/s/28"));
}

// "Type" and "Date" each over both title rows, one "Données" over every counter column shown,
// each counter's own title on the second row.
TEST_F(ListeSauvegardes, TitresFusionnes)
{
    auto f = Fiche();
    f->show();
    // Hidden by default, this column is needed by two of the cases below. It is shown before
    // anything is measured, because it lengthens the counters' span.
    f->ListeArchives->SetColonneAffichee(QStringLiteral("ColSA_Cours"), true);
    TVelloriaListe* grille = f->ListeArchives->Liste();
    ASSERT_EQ(grille->FixedRows(), 2);
    // the counters' span: from the first counter column to the end of the last one, whether in view or not
    int32_t finCompteurs = grille->CellRect(2, 0, false).Left - 1;
    // Adds each column's width plus one pixel for the line between columns; the 1 taken off above
    // makes up for the last column, which has no line after it. With a left edge at 100 and widths
    // of 50 and 60: 99 + 51 + 61 = 211, which is 100 + 50 + 1 + 60.
    for (int32_t c = 2; c < grille->ColCount(); ++c) finCompteurs += grille->GetColWidths(c) + 1;
    const TRect haut0 = grille->CellRect(0, 0), bas1 = grille->CellRect(0, 1);
    struct Cas
    {
        const char* Colonne;
        int32_t Ligne;
        const char* Texte;
        bool DeuxLignes;     // from the top of the first title row to the bottom of the second
        bool TousCompteurs;  // from the first counter column's left to the last one's right
    };
    // "Type" is checked from both title rows, since either half of a merged cell must give the
    // same text and the same rectangle. The counters are checked from two columns: on row 0 both
    // give the shared title, on row 1 their own.
    for (const Cas& c : {Cas{"ColSA_Type", 0, "Type", true, false}, Cas{"ColSA_Type", 1, "Type", true, false},
                         Cas{"ColSA_Date", 1, "Date", true, false}, Cas{"ColSA_Matiere", 0, "Données", false, true},
                         Cas{"ColSA_Cours", 0, "Données", false, true}, Cas{"ColSA_Matiere", 1, "Matières", false, false},
                         Cas{"ColSA_Cours", 1, "Cours", false, false}}) {
        const int32_t col = ColonneAffichee(grille, c.Colonne);
        ASSERT_GE(col, 0) << c.Colonne;
        EXPECT_EQ(TexteCellule(grille, col, c.Ligne), QString::fromUtf8(c.Texte)) << c.Colonne << " " << c.Ligne;
        // the cell's own rectangle, not cut at the view's end, as the grid paints it
        TRect r = grille->CellRect(col, c.Ligne, false);
        r.Right = r.Left + grille->GetColWidths(col);
        // Receives the plain cell in r and widens it to the group it belongs to. A cell that is
        // not merged must come back with its own top and bottom, which the comparisons below allow
        // for.
        grille->CalculerRectGroupe(grille->ColonneAffichee(col)->Nom, col + 1, r, c.Ligne);
        EXPECT_EQ(r.Top, c.DeuxLignes ? haut0.Top : grille->CellRect(col, c.Ligne, false).Top) << c.Colonne << " " << c.Ligne;
        EXPECT_EQ(r.Bottom, c.DeuxLignes ? bas1.Bottom : grille->CellRect(col, c.Ligne, false).Bottom) << c.Colonne << " " << c.Ligne;
        if (c.TousCompteurs) {
            EXPECT_EQ(r.Left, grille->CellRect(2, 0, false).Left) << c.Colonne;
            EXPECT_EQ(r.Right, finCompteurs) << c.Colonne;
        }
    }
}

// A double click on a data row asks as "Ouvrir" does; No leaves everything, Yes puts that row
// into service and closes the window. The title rows do nothing.
TEST_F(ListeSauvegardes, DoubleClicDemandeCommeOuvrir)
{
    Service->Liste = {Ligne(TypeEnumereTypeArchi::ETA_Sauvegarde, Jour(2026, 12, 29, 10), "/s/b1"),
                      Ligne(TypeEnumereTypeArchi::ETA_Archive, Jour(2026, 12, 30, 8), "/a/a1")};
    auto f = Fiche();
    f->show();
    TVelloriaListe* grille = f->ListeArchives->Liste();
    // Aims at the middle of the cell, then lets pending events run so that whatever the double
    // click set off has finished before the checks.
    const auto doubleClic = [&](int32_t ACol, int32_t ARow) {
        const TRect r = grille->CellRect(ACol, ARow);
        QTest::mouseDClick(grille, Qt::LeftButton, {}, QPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2));
        QCoreApplication::processEvents();
    };
    doubleClic(1, 0);
    EXPECT_TRUE(Boites->Boites.isEmpty()) << "a title row";
    // Row 3 is the second data row. With the newest first that is the backup of the 29th, although
    // the service listed it first.
    doubleClic(1, 3);
    EXPECT_EQ(Boites->Boites,
              QStringList{QStringLiteral("Mise en service d'une base | Confirmez-vous la mise en service de la sauvegarde du 29/12/26  10:00 "
                                         "à la place de la base actuelle ?")});
    EXPECT_TRUE(Service->BaseEnService.isEmpty());
    EXPECT_TRUE(f->isVisible()) << "after No the window stays for another choice";
    Boites->Reponse = mrYes;
    // The same gesture with Yes: the row's path reaches the service and the window closes, whereas
    // the earlier No left it open.
    doubleClic(1, 3);
    EXPECT_EQ(Service->BaseEnService, QStringLiteral("/s/b1"));
    EXPECT_FALSE(f->isVisible());
}

// The arrow keys choose rows as a click does: the first Down chooses a row, "Ouvrir" comes on and
// asks about the row the keys reached.
TEST_F(ListeSauvegardes, LesFlechesChoisissentCommeUnClic)
{
    // Shown newest first, these become the 30th, the 29th and the 28th, the order the arrow keys
    // go through.
    Service->Liste = {Ligne(TypeEnumereTypeArchi::ETA_Sauvegarde, Jour(2026, 12, 29, 10), "/s/b1"),
                      Ligne(TypeEnumereTypeArchi::ETA_Sauvegarde, Jour(2026, 12, 28, 10), "/s/b0"),
                      Ligne(TypeEnumereTypeArchi::ETA_Archive, Jour(2026, 12, 30, 8), "/a/a1")};
    auto f = Fiche();
    f->VWSkinFormArrondieShow();
    f->show();
    TVelloriaListe* grille = f->ListeArchives->Liste();
    // Key handling is tested as a user would meet it, so the grid takes the focus first.
    grille->setFocus();
    QCoreApplication::processEvents();
    int32_t selections = 0;
    // The window's own handler is kept and called from the counting one. Replacing it outright
    // would leave "Ouvrir" disabled, because the window would no longer hear of the selection.
    const auto relais = f->ListeArchives->SurSelection;
    f->ListeArchives->SurSelection = [&](QObject* ASender) {
        ++selections;
        relais(ASender);
    };
    ASSERT_EQ(f->ListeArchives->GetNombreLignesSelectionnees(), 0);
    ASSERT_FALSE(f->BtnOuvrir->isEnabled());
    QTest::keyClick(grille, Qt::Key_Down);
    EXPECT_GT(selections, 0) << "the page hears of the row the key chose";
    EXPECT_EQ(f->ListeArchives->GetNombreLignesSelectionnees(), 1);
    EXPECT_TRUE(f->BtnOuvrir->isEnabled());
    // two rows further down, one back up: the second newest, the backup of the 29th
    QTest::keyClick(grille, Qt::Key_Down);
    // From the 30th chosen by the first Down, the keys go to the 29th, the 28th and back to the
    // 29th.
    QTest::keyClick(grille, Qt::Key_Down);
    QTest::keyClick(grille, Qt::Key_Up);
    EXPECT_EQ(f->ListeArchives->GetNombreLignesSelectionnees(), 1);
    f->BtnRestauBaseClick();
    // Keeps what follows the first " du ", that is, the date and the end of the question. value(0)
    // gives an empty text if no box was recorded, so the test then fails on the comparison instead
    // of reading past the list.
    EXPECT_EQ(Boites->Boites.value(0).section(QStringLiteral(" du "), 1), QStringLiteral("29/12/26  10:00 à la place de la base actuelle ?"));
}

// The list is asked for under the wait indicator "Chargement en cours...", gone once it came, and
// gone too when the server fails.
TEST_F(ListeSauvegardes, IndicateurPendantLeChargement)
{
    // The second pass makes the load fail, as an indicator closed only on success would stay over
    // the error message.
    for (const bool echec : {false, true}) {
        Service->ErreurListe = echec ? QStringLiteral("Le serveur ne répond pas.") : QString();
        QStringList vus;
        // Called from inside GetListe, the only moment when the indicator must be on screen. It
        // writes to this pass's vus, so each pass installs its own function.
        Service->PendantListe = [&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* p = dynamic_cast<TVWMerePatience*>(w); p && p->isVisible()) vus << p->Titre();
        };
        auto f = Fiche();
        f->VWSkinFormArrondieShow();
        // Exactly one entry means that the list was asked for once, with a single indicator
        // visible at that time.
        EXPECT_EQ(vus, QStringList{QStringLiteral("Chargement en cours...")}) << echec;
        // The indicator may still exist as a widget after the load, so its visibility is checked
        // rather than its absence.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* p = dynamic_cast<TVWMerePatience*>(w)) {
                EXPECT_FALSE(p->isVisible()) << echec;
            }
        EXPECT_EQ(f->ErreurChargement.isEmpty(), !echec);
    }
}

TEST(ConfirmationArchive, CasesDansLOrdreDesValeurs)
{
    using F = TypeFichierAnnexeArchive;
    std::unique_ptr<TFicheMDParametresArchiveEtCompacter> f(CreerFiche<TFicheMDParametresArchiveEtCompacter>(nullptr));
    // The height before anything is proposed is the reference: an empty set must leave it alone,
    // and a set with files must make the window taller for its boxes.
    const int32_t courte = f->height();
    f->AffecterFichiersProposes({});
    EXPECT_EQ(f->height(), courte);
    EXPECT_TRUE(f->PanelParametres->isHidden());
    EXPECT_FALSE(f->SurServeur());
    TypeFichiersAnnexesArchives proposes;
    // Added with the QCM first, yet the titles must come out as photos, joined documents, QCM. The
    // order follows the enumeration's values and not the order of insertion.
    for (const F v : {F::FAA_QCM, F::FAA_Photos, F::FAA_DocumentsJoints}) proposes.Inclure(v);
    EXPECT_EQ(TitresFichiersAnnexes(proposes), (QStringList{QStringLiteral("Avec les photos"), QStringLiteral("Avec les documents joints"),
                                                            QStringLiteral("Avec les QCM")}));
    f->AffecterFichiersProposes(proposes);
    EXPECT_GT(f->height(), courte);
    EXPECT_FALSE(f->PanelParametres->isHidden());
    EXPECT_TRUE(f->FichiersChoisis().EstVide()) << "every box unticked";
    // Boxes are indexed by the ordinal of their value, so this ticks the QCM box wherever it is
    // placed. The choice must then hold that value alone.
    f->Cases[size_t(Ordinal(F::FAA_QCM))]->click();
    EXPECT_EQ(f->FichiersChoisis(), TypeFichiersAnnexesArchives{F::FAA_QCM});
}

} // namespace EssaiSauvegardesEtArchives
