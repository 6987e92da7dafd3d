#pragma once
// What an archive of a base takes: the confirmation window "Archiver et compacter une base"
// (where the archive is written, which annex files go in), and the save dialog with one box per
// annex file. The boxes always come in ascending value order.
#include "CommunProduits/Affichage/forms/VWSkinForm.h"
#include "core/system/GUISystemeFichiers.h"
#include "sessions/types/TypesDomaine.h"
#include <array>

class TVWButton;
class TVWCheckBox;
class TVWLabel;
class TVWRadioButton;
class TVWSkinPanel;

// Empty for the values without a title.
QString LibelleFichierAnnexeArchive(TypeFichierAnnexeArchive AFichier);

class TFicheMDParametresArchiveEtCompacter : public TVWSkinForm
{
    VW_CLASS(TFicheMDParametresArchiveEtCompacter, TVWSkinForm)
public:
    explicit TFicheMDParametresArchiveEtCompacter(QObject* AOwner);

    void AffecterFichiersProposes(TypeFichiersAnnexesArchives AFichiers);
    bool SurServeur() const;
    TypeFichiersAnnexesArchives FichiersChoisis() const;

    QWidget* PanelQuestion = nullptr;
    TVWLabel* Label1 = nullptr;
    TVWRadioButton* RBServeur = nullptr;
    TVWRadioButton* RBAdminServeur = nullptr;
    QWidget* PanelBoutton = nullptr;
    TVWButton* CancelBtn = nullptr;
    TVWButton* OKBtn = nullptr;
    QWidget* PanelParametres = nullptr;
    TVWLabel* LabelParametres = nullptr;
    QWidget* VWSkinPanel1 = nullptr;
    std::array<TVWCheckBox*, 17> Cases{};

private:
    int32_t FHauteurParametres = 0;
};

// The save dialog with a box per proposed annex file, unticked; on OK the chosen set holds the
// proposed values whose box was ticked. False when not validated.
bool ChoisirFichierArchiveAvecContenu(QString& ANomFichier, TypeFichiersAnnexesArchives AProposes,
                                      TypeFichiersAnnexesArchives& AChoisis, const TypeDefinitionsFiltre& AFiltres,
                                      const QString& AExtension, const QString& ARepertoireInitial, const QString& ATitre,
                                      uint32_t AOptions, QWidget* AOwner);
// The titles of the boxes that dialog shows for a set, in their order.
QStringList TitresFichiersAnnexes(TypeFichiersAnnexesArchives AFichiers);
