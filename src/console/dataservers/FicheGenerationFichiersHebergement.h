#pragma once
// The hosting files of a base: the administrator gives the hosting number and a destination
// folder, the data server generates one file per kind of annex data there, asks before
// replacing earlier ones, then the folder is opened or the count of each file reported.
#include "CommunProduits/Affichage/forms/VWSkinForm.h"
#include "core/system/GUISystemeFichiers.h"
#include "sessions/types/ServicesApplicatifs.h"

struct IProgression;
class TVWButton;
class TVWCheckBox;
class TVWEdit;
class TVWLabel;

// The generation as the window drives it.
struct ITraitementGenerationFichiersHebergement : virtual IInterface
{
    VW_INTERFACE(ITraitementGenerationFichiersHebergement, "{6E0B3A52-94D1-4F7C-A2B8-1C5E9D307F46}")
    // The full path of the base on the server.
    virtual QString GetNomBase() = 0;
    // AAttente may be nil.
    virtual TypeStatutRetourGeneration GenererFichiers(const QString& AChemin, const QString& ANumeroHebergement,
                                                       bool AEcraseFichiersExistants, IProgression* AAttente,
                                                       TArrayDetailFichierGenereH& ADetails) = 0;
};

struct TypeLigneMessage
{
    QString FNomFichier;
    int32_t FNombreElements = 0;
};

// The statistics' lines; mode 0 generated, 1 retrieved.
class TFrameMessageStatsHebergement
{
public:
    static QString LibelleLigne(const QString& ANomFichier, uint8_t AMode);
    static QString MessageStatistiques(const QList<TypeLigneMessage>& ALignes, uint8_t AMode);
};

class TFicheGenerationFichiersHebergement : public TVWSkinForm
{
    VW_CLASS(TFicheGenerationFichiersHebergement, TVWSkinForm)
public:
    explicit TFicheGenerationFichiersHebergement(QObject* AOwner);

    // ADossierLocal: the base lies on this machine, so the proposed folder may be made here;
    // for a remote server the chooser makes it on the server.
    void AffecterTraitement(ITraitementGenerationFichiersHebergement* ATraitement, IGUIChoixRepertoire* AChoixRepertoire,
                            bool AAvecAttente, bool ADossierLocal);
    void AfficherStatistiques();

    bool GenerationReussie() const { return FGenerationReussie; }
    const QString& DossierDestination() const { return FDossierDestination; }
    TVWLabel* LabelExplications() const { return FLabelExplications; }
    TVWLabel* LabelNumeroHebergement() const { return FLabelNumeroHebergement; }
    TVWEdit* EditNumeroHebergement() const { return FEditNumeroHebergement; }
    TVWButton* BoutonAnnuler() const { return FBoutonAnnuler; }
    TVWButton* BoutonValider() const { return FBoutonValider; }
    TVWCheckBox* CBOuvrirDossier() const { return FCBOuvrirDossier; }

private:
    void FormCreate();
    void FBoutonValiderClick(QObject* ASender);
    // The proposed folder, made here when missing; empty when none could be proposed.
    QString PreparerDossierPropose(bool& ACree);

    TVWLabel* FLabelExplications = nullptr;
    QWidget* FPanelNumeroHebergement = nullptr;
    TVWLabel* FLabelNumeroHebergement = nullptr;
    TVWEdit* FEditNumeroHebergement = nullptr;
    TVWButton* FBoutonAnnuler = nullptr;
    TVWButton* FBoutonValider = nullptr;
    TVWCheckBox* FCBOuvrirDossier = nullptr;
    RefPtr<ITraitementGenerationFichiersHebergement> FTraitement;
    RefPtr<IGUIChoixRepertoire> FChoixRepertoire;
    bool FAvecAttente = false;
    bool FDossierLocal = false;
    bool FGenerationReussie = false;
    QString FDossierDestination;
    TArrayDetailFichierGenereH FDetails;
};

// The whole exchange; always true. ANomFichier: the hosting archive's file name.
bool GenererFichiersHebergement(ITraitementGenerationFichiersHebergement* ATraitement, IGUIChoixRepertoire* AChoixRepertoire,
                                const QString& ANomFichier, bool AAvecAttente, bool AAvecStatistiques, bool ADossierLocal);
