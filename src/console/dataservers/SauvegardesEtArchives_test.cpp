#include "CommunProduits/Affichage/boutons/VWRadioCheck.h"
#include "CommunProduits/Affichage/boutons/VWStdCtrls.h"
#include "CommunProduits/Affichage/conteneurs/VWSkinPanel.h"
#include "CommunProduits/Affichage/editions/VWComboBox.h"
#include "CommunProduits/Affichage/editions/VWEdit.h"
#include "CommunProduits/Affichage/forms/VWGroupBox.h"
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
#include <QDate>
#include <QTest>
#include <gtest/gtest.h>

namespace EssaiSauvegardesEtArchives {

class SauvegardesEtArchives : public ::testing::Test
{
protected:
    void SetUp() override
    {
        InstallerAffichageErreursMiseEnService();
        FPile = RefPtr<TPileGestionMessageSimple>(NewObject<TPileGestionMessageSimple>(Boites.Get()));
        TSingletonDictionnaireExtensions::GetDictionnaireExtensions()->Ajouter<IPileGestionMessageSimple>(FPile.Get());
        Service->Sauvegarde.FrequenceSauvegarde = 6;
        Service->Archivage.NombreArchivesMax = 10;
        Gestion->FournisseurService = [this](bool) { return RefPtr<IServiceASArchivageEtSauvegarde>(Service.Get()); };
        Gestion->FournisseurBaseChargee = [this] { return BaseChargee; };
    }
    void TearDown() override
    {
        TSingletonDictionnaireExtensions::SupprimerExtension(GuidDInterface<IPileGestionMessageSimple>());
        GOptionsCommunProduits.sauvegardeserveur.enminutes = false;
    }

    RefPtr<TServiceSauvegardesEssai> Service{NewObject<TServiceSauvegardesEssai>()};
    std::unique_ptr<TGestionASArchivageEtSauvegarde, FreeObjectDeleter> Gestion{NewObject<TGestionASArchivageEtSauvegarde>(nullptr)};
    bool BaseChargee = true;
    RefPtr<TBoitesRelevees> Boites{NouvellesBoitesRelevees(&TBoitesRelevees::TitreSiPresentEtMessage, mrNo)};

private:
    RefPtr<TPileGestionMessageSimple> FPile;
};

TDateTime Jour(int32_t AAnnee, int32_t AMois, int32_t AJour, double AHeure = 0)
{
    return double(QDate(1899, 12, 30).daysTo(QDate(AAnnee, AMois, AJour))) + AHeure / 24.0;
}

// --- the extension

TEST_F(SauvegardesEtArchives, IntervalleEntreDeuxSauvegardes)
{
    for (const auto& [frequence, heures] : {std::pair{0, 24}, {-3, 24}, {1, 24}, {3, 8}, {5, 4}, {24, 1}, {30, 1}}) {
        Gestion->ParametresSauvegarde.FrequenceSauvegarde = frequence;
        EXPECT_EQ(Gestion->GetIntervalleSauvegarde(), heures) << frequence;
    }
}

TEST_F(SauvegardesEtArchives, ActualisationSansBaseNAppelleRien)
{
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
    TypeParametresSauvegarde s = Gestion->GetParametresSauvegarde();
    s.FrequenceSauvegarde = 12;
    Gestion->ModifierParametresSauvegarde(s);
    EXPECT_EQ(Gestion->GetParametresSauvegarde().FrequenceSauvegarde, 6);
    EXPECT_EQ(Boites->Boites, QStringList{QStringLiteral("Répertoire refusé")});
}

TEST_F(SauvegardesEtArchives, ArchiverManuellementNAtteintPasLeServeur)
{
    Gestion->ArchiverManuellement();
    EXPECT_TRUE(Service->Appels.isEmpty());
}

// Users connected: the question; No keeps the base, Yes calls again without the check.
TEST_F(SauvegardesEtArchives, MiseEnServiceAvecUtilisateursConnectes)
{
    Service->ClientsConnectes = true;
    Gestion->MettreEnServiceBase(QStringLiteral("/sauv/b1.sauv"), TypeFormatFichierArchive::FA_ArchiveCompressee,
                                 TypeEnumereTypeArchi::ETA_Sauvegarde, Jour(2026, 12, 1));
    EXPECT_EQ(Service->Appels.filter(QStringLiteral("MettreEnService")), QStringList{QStringLiteral("MettreEnServiceBase /sauv/b1.sauv 1")});
    EXPECT_TRUE(Service->BaseEnService.isEmpty());
    EXPECT_EQ(Boites->Boites, QStringList{QStringLiteral("Utilisateurs connectés | 3 utilisateurs sont connectés.")});
    Service->Appels.clear();
    Boites->Reponse = mrYes;
    Gestion->MettreEnServiceBase(QStringLiteral("/sauv/b1.sauv"), TypeFormatFichierArchive::FA_ArchiveCompressee,
                                 TypeEnumereTypeArchi::ETA_Sauvegarde, Jour(2026, 12, 1));
    EXPECT_EQ(Service->Appels.filter(QStringLiteral("MettreEnService")),
              (QStringList{QStringLiteral("MettreEnServiceBase /sauv/b1.sauv 1"), QStringLiteral("MettreEnServiceBase /sauv/b1.sauv 0")}));
    EXPECT_EQ(Service->BaseEnService, QStringLiteral("/sauv/b1.sauv"));
}

// --- the settings frame

class FicheParametresSauvegarde : public SauvegardesEtArchives
{
protected:
    void SetUp() override
    {
        SauvegardesEtArchives::SetUp();
        Gestion->ActualiserInfos();
        Fiche.SetMaintenant([this] { return Maintenant; });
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
        Service->Appels.clear();
    }

    class TChoixEssai : public TAvecInterfaces<TObjetInterfacable, IGUIChoixRepertoire>
    {
        VW_CLASS(TChoixEssai, TObjetInterfacable)
    public:
        TChoixEssai() : inherited(true) {}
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

    TFicheCPArchivageEtSauvegarde Fiche;
    RefPtr<TChoixEssai> Choix{NewObject<TChoixEssai>()};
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
    for (QWidget* w : std::initializer_list<QWidget*>{Fiche.PanelSauvegarde, Fiche.PanelArchivage, Fiche.BtnDefaut,
                                                      Fiche.BtnRestaurerBase, Fiche.CBActiverDesactiverSauvegarde,
                                                      Fiche.PanelAvertissement})
        EXPECT_TRUE(w->isHidden()) << w->objectName().toStdString();
}

TEST_F(FicheParametresSauvegarde, FrequenceAfficheeEtEnvoyee)
{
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
        GOptionsCommunProduits.sauvegardeserveur.enminutes = c.Minutes;
        TUtilitaireParametresSauvegarde::RemplirComboBoxFrequenceSauvegardes(Fiche.ComboBoxFrequenceSauvegardes);
        Gestion->ParametresSauvegarde.FrequenceSauvegarde = c.Frequence;
        Fiche.Actualiser();
        EXPECT_EQ(Fiche.ComboBoxFrequenceSauvegardes->currentText(), QString::fromUtf8(c.Choix));
        EXPECT_EQ(Fiche.LabelFreq->Caption(), QString::fromUtf8(c.Soit));
    }
    EXPECT_TRUE(Service->Appels.filter(QStringLiteral("Modifier")).isEmpty()) << "showing the settings sends nothing";
    GOptionsCommunProduits.sauvegardeserveur.enminutes = false;
    TUtilitaireParametresSauvegarde::RemplirComboBoxFrequenceSauvegardes(Fiche.ComboBoxFrequenceSauvegardes);
    Fiche.ComboBoxFrequenceSauvegardes->setCurrentIndex(1);
    EXPECT_TRUE(Service->Appels.filter(QStringLiteral("Modifier")).isEmpty());
    emit Fiche.ComboBoxFrequenceSauvegardes->activated(1);
    EXPECT_EQ(Service->Appels.filter(QStringLiteral("Modifier")), QStringList{QStringLiteral("ModifierParametresSauvegarde 12 ")});
    EXPECT_EQ(Fiche.LabelFreq->Caption(), QStringLiteral("(soit 12 sauvegardes)"));
}

TEST_F(FicheParametresSauvegarde, HeureDArchivageAujourdhuiOuDemain)
{
    HeureSaisie = 0.5 / 24;   // 00:30 at 23:00: tomorrow
    Fiche.PanelHoraireArchivageClick(nullptr);
    EXPECT_DOUBLE_EQ(Service->Archivage.DateProchainArchivage, Jour(2026, 12, 31, 0.5));
    EXPECT_EQ(Fiche.PanelHoraireArchivage->Caption(), QStringLiteral("00:30"));
    HeureSaisie = 23.5 / 24;   // 23:30 at 23:00: today
    Fiche.PanelHoraireArchivageClick(nullptr);
    EXPECT_DOUBLE_EQ(Service->Archivage.DateProchainArchivage, Jour(2026, 12, 30, 23.5));
    EXPECT_DOUBLE_EQ(Service->Archivage.HeureArchivage, 23.5 / 24);
}

TEST_F(FicheParametresSauvegarde, NombreDArchivesDe1A100)
{
    for (const char* refuse : {"0", "101", "999", "-5", "abc", ""}) {
        TexteSaisi = QString::fromLatin1(refuse);
        Fiche.PanelNbArchivesConserveesClick(nullptr);
    }
    EXPECT_TRUE(Service->Appels.isEmpty());
    ASSERT_EQ(Boites->Boites.size(), 6);
    EXPECT_EQ(Boites->Boites[0], QStringLiteral("Valeur invalide : vous devez saisir une valeur comprise entre 1 et 100."));
    for (const char* accepte : {"1", "100"}) {
        TexteSaisi = QString::fromLatin1(accepte);
        Fiche.PanelNbArchivesConserveesClick(nullptr);
        EXPECT_EQ(Service->Archivage.NombreArchivesMax, TexteSaisi.toInt());
        EXPECT_EQ(Fiche.PanelNbArchivesConservees->Caption(), TexteSaisi);
    }
}

TEST_F(FicheParametresSauvegarde, ChoixDeDossier)
{
    Choix->Valide = false;
    Choix->Reponse = QStringLiteral("/srv/ailleurs");
    Fiche.BtnParcourirClick(Fiche.BtnParcourir);
    Choix->Valide = true;
    Choix->Reponse.clear();
    Fiche.BtnParcourirClick(Fiche.BtnParcourir);
    EXPECT_TRUE(Service->Appels.isEmpty()) << "cancelled or empty: nothing sent";
    Choix->Reponse = QStringLiteral("/srv/sauvegardes");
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
    Service->ArchivageOK = false;
    Service->ContexteVOR = true;
    Gestion->ActualiserInfos();
    Fiche.Actualiser();
    EXPECT_EQ(Fiche.LabelRepertoireDestinationArch->Caption(), QStringLiteral("Répertoire de destination non accessible"));
    EXPECT_EQ(Fiche.LabelRepertoireDestinationArch->Font().Color, clRed);
    EXPECT_TRUE(Fiche.LabelRepertoireDestinationArch->Font().Style.Contient(TFontStyle::fsBold));
    EXPECT_FALSE(Fiche.FBoutonReinitaliserArchive->isHidden());
    EXPECT_TRUE(Fiche.FBoutonReinitSauvegarde->isHidden());
    EXPECT_EQ(Fiche.LabelRepertoireDestinationSauv->Caption(), QStringLiteral("Répertoire de destination :"));
    EXPECT_FALSE(Fiche.PanelSauvegardeEtArchivage->isEnabled());
    EXPECT_FALSE(Fiche.LabelParametresLectureSeule->isHidden());
    EXPECT_TRUE(Fiche.LabelParametresLectureSeule->Caption().startsWith(QStringLiteral("Les paramètres de sauvegarde et d'archivage de cette base client")));
}

TEST_F(FicheParametresSauvegarde, CasesEtReinitialisations)
{
    Fiche.show();
    QTest::mouseClick(Fiche.CBPhotos, Qt::LeftButton, {}, Fiche.CBPhotos->rect().center());
    EXPECT_TRUE(Service->Archivage.AvecPhoto) << "a real click on the box";
    Fiche.CBActiverDesactiverSauvegarde->click();
    EXPECT_TRUE(Service->Sauvegarde.SauvegardeActive);
    Service->Appels.clear();
    Fiche.BtnDefautClick(nullptr);
    Fiche.FBoutonReinitSauvegardeClick(nullptr);
    Fiche.FBoutonReinitaliserArchiveClick(nullptr);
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
    std::unique_ptr<TFicheListeSauvegardesEtArchivesAS> Fiche()
    {
        return std::unique_ptr<TFicheListeSauvegardesEtArchivesAS>(
            CreerFiche<TFicheListeSauvegardesEtArchivesAS>(nullptr, Gestion.get(), Affichage.get()));
    }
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
    EXPECT_EQ(f->ListeArchives->GetNombreFixedBottomRows(), 1);
    EXPECT_EQ(TexteCelluleSauvegardesEtArchives(TypeColonneSauvegardesEtArchives::ColSA_Type, f->TableAffBaseCourante()->ArticleAPosition(0)),
              QStringLiteral("Base actuelle"));
    EXPECT_EQ(f->ListeArchives->GetNombreColonnes(), 37);
    EXPECT_TRUE(f->ErreurChargement.isEmpty());
}

TEST_F(ListeSauvegardes, TextesDesCellules)
{
    const TypeAffichageListeArchi l = Ligne(TypeEnumereTypeArchi::ETA_Archive, Jour(2026, 3, 7, 14.25), "/a");
    using C = TypeColonneSauvegardesEtArchives;
    EXPECT_EQ(TexteCelluleSauvegardesEtArchives(C::ColSA_Type, l), QStringLiteral("Archive"));
    EXPECT_EQ(TexteCelluleSauvegardesEtArchives(C::ColSA_Date, l), QStringLiteral("07/03/26  14:15"));
    EXPECT_EQ(TexteCelluleSauvegardesEtArchives(C::ColSA_Notes, l), QStringLiteral("12\u202F345"));
    EXPECT_EQ(TexteCelluleSauvegardesEtArchives(C::ColSA_Profs, l), QStringLiteral("0"));
}

TEST_F(ListeSauvegardes, EchecDeChargementDitDansLaFenetre)
{
    Service->ErreurListe = QStringLiteral("Le serveur ne répond pas.");
    auto f = Fiche();
    f->VWSkinFormArrondieShow();
    EXPECT_EQ(f->ErreurChargement, QStringLiteral("Le serveur ne répond pas."));
    ASSERT_TRUE(f->ListeArchives->GetZoneLibre());
    EXPECT_TRUE(f->ListeArchives->GetZoneLibre()->Visible());
}

TEST_F(ListeSauvegardes, ModeSansActionEtBoutonFermer)
{
    auto f = Fiche();
    const int32_t xOuvrir = f->BtnOuvrir->x();
    f->AffecterMode(0);
    EXPECT_TRUE(f->BtnOuvrir->isHidden());
    EXPECT_EQ(f->BtnClose->x(), xOuvrir);
    f->AffecterMode(TFicheListeSauvegardesEtArchives::ModeMiseEnService);
    EXPECT_FALSE(f->BtnOuvrir->isHidden());
    EXPECT_EQ(f->BtnOuvrir->Caption(), QStringLiteral("Ouvrir"));
    EXPECT_FALSE(f->BtnOuvrir->isEnabled());
}

TEST_F(ListeSauvegardes, LaDispositionChoisieEstRetrouvee)
{
    {
        auto f = Fiche();
        f->VWSkinFormArrondieShow();
        EXPECT_FALSE(f->ListeArchives->EstColonneAffichee(QStringLiteral("ColSA_Cours")));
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
    Service->Liste = {Ligne(TypeEnumereTypeArchi::ETA_Sauvegarde, Jour(2026, 12, 29, 10), "/s/b1"),
                      Ligne(TypeEnumereTypeArchi::ETA_Archive, Jour(2026, 12, 30, 8), "/a/a1")};
    auto f = Fiche();
    f->VWSkinFormArrondieShow();
    f->show();
    // a click on the first data row, the newest: the archive
    TVelloriaListe* grille = f->ListeArchives->Liste();
    const TRect r = grille->CellRect(1, 2);
    QTest::mouseClick(grille, Qt::LeftButton, {}, QPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2));
    EXPECT_EQ(f->ListeArchives->GetNombreLignesSelectionnees(), 1);
    EXPECT_TRUE(f->BtnOuvrir->isEnabled());
    f->BtnRestauBaseClick();
    EXPECT_EQ(Boites->Boites,
              QStringList{QStringLiteral("Mise en service d'une base | Confirmez-vous la mise en service de l'archive du 30/12/26  08:00 "
                                         "à la place de la base actuelle ?")});
    EXPECT_TRUE(Service->Appels.filter(QStringLiteral("MettreEnService")).isEmpty()) << "No puts nothing into service";
    Boites->Reponse = mrYes;
    f->BtnRestauBaseClick();
    EXPECT_EQ(Service->BaseEnService, QStringLiteral("/a/a1"));
}

TEST(ConfirmationArchive, CasesDansLOrdreDesValeurs)
{
    using F = TypeFichierAnnexeArchive;
    std::unique_ptr<TFicheMDParametresArchiveEtCompacter> f(CreerFiche<TFicheMDParametresArchiveEtCompacter>(nullptr));
    const int32_t courte = f->height();
    f->AffecterFichiersProposes({});
    EXPECT_EQ(f->height(), courte);
    EXPECT_TRUE(f->PanelParametres->isHidden());
    EXPECT_FALSE(f->SurServeur());
    TypeFichiersAnnexesArchives proposes;
    for (const F v : {F::FAA_QCM, F::FAA_Photos, F::FAA_DocumentsJoints}) proposes.Inclure(v);
    EXPECT_EQ(TitresFichiersAnnexes(proposes), (QStringList{QStringLiteral("Avec les photos"), QStringLiteral("Avec les documents joints"),
                                                            QStringLiteral("Avec les QCM")}));
    f->AffecterFichiersProposes(proposes);
    EXPECT_GT(f->height(), courte);
    EXPECT_FALSE(f->PanelParametres->isHidden());
    EXPECT_TRUE(f->FichiersChoisis().EstVide()) << "every box unticked";
    f->Cases[size_t(Ordinal(F::FAA_QCM))]->click();
    EXPECT_EQ(f->FichiersChoisis(), TypeFichiersAnnexesArchives{F::FAA_QCM});
}

} // namespace EssaiSauvegardesEtArchives
