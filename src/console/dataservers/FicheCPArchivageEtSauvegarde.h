#pragma once
// The backup and archive settings of a data server's loaded base: how often it is backed up and
// where, at what time it is archived each day, how many archives are kept, where, and with which
// annex files. The settings live with the base on the server: the frame shows its management
// object's cached copy and sends each change at once, field by field. A folder the server cannot
// reach is shown (red bold label, a reset button), never refused.
#include "CommunProduits/Affichage/conteneurs/VWFrame.h"
#include "CommunProduits/Affichage/saisie/GestionSaisies.h"
#include "application/ServiceVelloriaActualisation.h"
#include "console/dataservers/GestionASArchivageEtSauvegarde.h"
#include "core/system/GUISystemeFichiers.h"
#include <functional>

class TVWButton;
class TVWCheckBox;
class TVWComboBox;
class TVWEdit;
class TVWFlatBoutonImage;
class TVWGroupBox;
class TVWLabel;
class TVWPanelEdit;
class TVWPanelTitre;
class TVWSkinPanel;

class TUtilitaireParametresSauvegarde
{
public:
    // Six choices, in hours, or in minutes with the common option of backups in minutes.
    static void RemplirComboBoxFrequenceSauvegardes(TVWComboBox* AComboBox);
    static int32_t ConvertirItemIndexEnFrequenceSauvegarde(int32_t ANombre);
    static int32_t ConvertirFrequenceSauvegardeEnItemIndex(int32_t ANombre);
    static int32_t ConvertirNbHeureEnItemIndexFrequence(int32_t ANombre);
};

class TFicheCPArchivageEtSauvegarde : public TAvecInterfaces<TVWSkinFrame, IActualisable>
{
    VW_CLASS(TFicheCPArchivageEtSauvegarde, TVWSkinFrame)
public:
    // The in-place editors over a control and the clock; tests give theirs.
    using TSaisieHeure = std::function<bool(QWidget* AControle, TypeToucheDeValidation& AToucheFinale, TDateTime& AHeure)>;
    using TSaisieChaine = std::function<bool(QWidget* AControle, int32_t ALongueurMax, TypeToucheDeValidation& AToucheFinale,
                                             QString& ATexte)>;

    explicit TFicheCPArchivageEtSauvegarde(QWidget* AOwner = nullptr);
    ~TFicheCPArchivageEtSauvegarde() override;

    void AffecterGestion(IAdminGestionArchivageSauvegarde* AGestion);
    void AffecterChoixRepertoire(IGUIChoixRepertoire* AChoix) { FChoixRepertoire = AChoix; }
    void AffecterActivationDansTitres(bool AValeur);
    // Every control from the management object's cached settings.
    void Actualiser() override;

    void SetSaisieHeure(TSaisieHeure A) { FSaisieHeure = std::move(A); }
    void SetSaisieChaine(TSaisieChaine A) { FSaisieChaine = std::move(A); }
    void SetMaintenant(std::function<TDateTime()> A) { FMaintenant = std::move(A); }

    // The handlers, public for the page and the tests.
    void ComboBoxFrequenceChange(QObject* ASender);
    void PanelHoraireArchivageClick(QObject* ASender);
    void PanelHoraireArchivageEnter(QObject* ASender);
    void PanelNbArchivesConserveesClick(QObject* ASender);
    void PanelNbArchivesConserveesEnter(QObject* ASender);
    void BtnParcourirClick(QObject* ASender);
    void FBoutonReinitSauvegardeClick(QObject* ASender);
    void FBoutonReinitaliserArchiveClick(QObject* ASender);
    void BtnDefautClick(QObject* ASender);
    void CBPhotosClick(QObject* ASender);
    void CBLettreEnvoyeeClick(QObject* ASender);
    void CBDocumentsJointsClick(QObject* ASender);
    void CBActiverDesactiverSauvegardeClick(QObject* ASender);
    void CBActiverDesactiverArchivageClick(QObject* ASender);

    TVWPanelTitre* PanelTitre = nullptr;
    TVWSkinPanel* PanelSauvegardeEtArchivage = nullptr;
    TVWLabel* LabelPasDeBase = nullptr;
    TVWGroupBox* PanelSauvegarde = nullptr;
    TVWLabel* LabelFrequenceSauvegarde = nullptr;
    TVWComboBox* ComboBoxFrequenceSauvegardes = nullptr;
    TVWLabel* LabelFreq = nullptr;
    TVWLabel* LabelRepertoireDestinationSauv = nullptr;
    TVWEdit* lblOkTPanelCheminRepertoireSauv = nullptr;
    TVWFlatBoutonImage* BtnParcourir = nullptr;
    TVWButton* FBoutonReinitSauvegarde = nullptr;
    TVWGroupBox* PanelArchivage = nullptr;
    TVWLabel* LabelHeureArchivage = nullptr;
    TVWPanelEdit* PanelHoraireArchivage = nullptr;
    TVWLabel* LabelNbArchivesConservees = nullptr;
    TVWPanelEdit* PanelNbArchivesConservees = nullptr;
    TVWLabel* LabelRepertoireDestinationArch = nullptr;
    TVWEdit* lblOkTPanelCheminRepertoireArch = nullptr;
    TVWFlatBoutonImage* BtnParcourirBis = nullptr;
    TVWButton* FBoutonReinitaliserArchive = nullptr;
    TVWLabel* LabelArchiver = nullptr;
    TVWCheckBox* CBPhotos = nullptr;
    TVWCheckBox* CBLettreEnvoyee = nullptr;
    TVWCheckBox* CBDocumentsJoints = nullptr;
    TVWButton* BtnDefaut = nullptr;
    TVWButton* BtnRestaurerBase = nullptr;
    TVWCheckBox* CBActiverDesactiverSauvegarde = nullptr;
    TVWCheckBox* CBActiverDesactiverArchivage = nullptr;
    TVWSkinPanel* PanelAvertissement = nullptr;
    TVWLabel* LabelParametresLectureSeule = nullptr;

    TypeFichiersAnnexesArchives ContenuArchive;

protected:
    bool eventFilter(QObject* AObjet, QEvent* AEvenement) override;

private:
    void AfficherEtatRepertoire(TVWLabel* ALabel, TVWButton* ABouton, bool AOK);
    void DeplacerFocus(QWidget* AControle, TypeToucheDeValidation ATouche);

    RefPtr<IAdminGestionArchivageSauvegarde> FGestion;
    RefPtr<IGUIChoixRepertoire> FChoixRepertoire;
    bool FActivationDansTitres = false;
    bool FEnActualisation = false;
    TSaisieHeure FSaisieHeure;
    TSaisieChaine FSaisieChaine;
    std::function<TDateTime()> FMaintenant;
};
