#pragma once
// The field-mapping frame of the import dialogs: one grid column per source column and one row
// per dry-run line; a click on a column's title opens the menu of the table's fields to associate
// it with; every change reruns the dry run, whose verdict colours each cell, and the frame counts
// the required fields still missing.
#include "CommunProduits/Affichage/conteneurs/VWFrame.h"
#include "CommunProduits/Affichage/drawing/Canvas.h"
#include "CommunProduits/Affichage/drawing/OkTDrawState.h"
#include "CommunProduits/Affichage/skinliste/VWInfoColonneClientGraphique.h"
#include "baseutilisateurs/import/ViewImportSimulation.h"

#include <QHash>
#include <QMenu>
#include <functional>
#include <memory>

class QAction;
class TVWLabel;
class TVWSkinListe;
class TVWSkinPanel;
class TFrameImportSelectionChamps;

using TSurModificationImport = std::function<void()>;

class TFicheImportSelectionChamps;
// Tests answer the field choice the key button opens: called once it is prepared, before it shows.
using TObservateurChoixColonnes = std::function<void(TFicheImportSelectionChamps*)>;
TObservateurChoixColonnes DefinirObservateurChoixColonnes(TObservateurChoixColonnes AObservateur);
TObservateurChoixColonnes& ObservateurChoixColonnes();

struct IImportSelectionChamps : virtual IInterface
{
    VW_INTERFACE(IImportSelectionChamps, "{7D27F9D2-526B-4F2F-BC86-16EEA9F5D4C9}")
    // AReinitialiser: the source changed; its columns get the reference's associations again.
    virtual void AttacherSourceTexte(TViewImportSimulation* AViewSimulation, TViewImportExportTable* AViewTable, TImport* AImport,
                                     TCorrespondanceImport* ACorrespondanceReference, bool AReinitialiser) = 0;
    virtual void PlacerDans(QWidget* AParent) = 0;
    virtual void ViderAffichage() = 0;
    virtual void SetSurModification(TSurModificationImport ASurModification) = 0;
    // Nil when there is none or the list is hidden.
    virtual TCorrespondanceImport* GetCorrespondance() = 0;
};

// How a dry-run verdict shows in a cell.
struct TypeAspectVerdict
{
    QString PremiereLigneHint;   // empty for a plain cell
    TColor Couleur = clNone;     // clNone: the list's text colour
    TFontStyles Style;
    bool NonEditable = false;
};
TypeAspectVerdict AspectVerdict(TypeSolutionErreurImportation ACode);

class TInfoColonneAffListe : public TVWInfoColonneClientGraphique
{
public:
    TInfoColonneAffListe(TFrameImportSelectionChamps* AFiche, TVWSkinListe* AListe, const QString& ANom);
    void DessinerCellule(int32_t ACol, int32_t ARow, TRect& ARect, TListOkTDrawState AState) override;
    void DessinerCelluleTitre(int32_t ACol, int32_t ARow, TRect& ARect, TListOkTDrawState AState) override;

private:
    TFrameImportSelectionChamps* FFiche;
};

class TFrameImportSelectionChamps : public TAvecInterfaces<TVWSkinFrame, IImportSelectionChamps>
{
    VW_CLASS(TFrameImportSelectionChamps, TVWSkinFrame)
public:
    static constexpr int32_t LargeurInitialeColonne = 50;
    // the menu's tags other than a field's position
    static constexpr int32_t TagAAssocier = -2;
    static constexpr int32_t TagSeparateur = -1;
    static constexpr int32_t TagSousMenu = -3;

    explicit TFrameImportSelectionChamps(QWidget* AOwner);
    ~TFrameImportSelectionChamps() override;

    void AttacherSourceTexte(TViewImportSimulation* AViewSimulation, TViewImportExportTable* AViewTable, TImport* AImport,
                             TCorrespondanceImport* ACorrespondanceReference, bool AReinitialiser) override;
    void PlacerDans(QWidget* AParent) override;
    void ViderAffichage() override;
    void SetSurModification(TSurModificationImport ASurModification) override { FSurModification = std::move(ASurModification); }
    TCorrespondanceImport* GetCorrespondance() override;

    // The directory dialog's mode: two title rows, columns that can be removed, the key button
    // that opens the choice of the source's columns.
    void ConfigurerListeLDAP();
    void ButtonChoixColonnesClick();
    void AttacherSourceLDAP(TViewImportSimulation* AViewSimulation, TViewImportExportTable* AViewTable, TSourceImport* ASource,
                            TImport* AImport, TCorrespondanceImport* ACorrespondance, TCorrespondanceImport* ACorrespondanceReference);

    void Reconstruire(bool AReinitialiser);
    void LancerSimulation();
    // AChamp nil: "A associer"; the column is (dis)associated in both correspondences.
    void ChoisirChamp(const QString& AColonne, TChampImportExport* AChamp);
    // The association title of a column: "* label" (required), "label", "A associer".
    QString TexteAssociation(const QString& AColonne) const;
    // The shown source columns, in grid order.
    QStringList ColonnesAffichees() const;
    int32_t LargeurColonne(const QString& AColonne) const;
    // What the administrator's resizing of a grid column does.
    void AffListeSurTailleColonneChangee(int32_t ACol);
    // The association menu of a column, as a title click opens it.
    void PreparerMenu(const QString& AColonne);
    // Delete in the list: removes the selected column from a source with chosen columns (the
    // directory mode only).
    void SupprimerColonneSelectionnee();
    int32_t ColonneCourante() const { return FColonneCourante; }
    void SetColonneCourante(int32_t AColonne);

    void DessinerTitreColonne(TInfoColonneAffListe* AColonne, int32_t ACol, int32_t ARow, TRect& ARect);
    void DessinerCelluleDonnee(TInfoColonneAffListe* AColonne, int32_t ACol, int32_t ARow, TRect& ARect, TListOkTDrawState AState);
    // The cell's hint: the verdict's first line, then the dry run's message.
    QString HintCellule(const QString& AColonne, int32_t ARow) const;

    TVWSkinListe* AffListe = nullptr;
    TVWSkinPanel* PanelMessage = nullptr;
    TVWLabel* LabelChampsObligatoires = nullptr;
    TVWLabel* LabelMessageErreur = nullptr;
    QMenu* PopupChoixColonne = nullptr;
    const QString& NomColonneMenu() const { return FNomColonneMenu; }
    bool MasquerNonAssocies() const { return FMasquerNonAssocies; }

private:
    void RemplirMenu();
    QMenu* SousMenu(QMenu* AParent, const QString& ACategorie);
    void SurChoixMenu(QAction* AAction);
    void CalculerLargeurs();
    void OuvrirMenuColonne(int32_t ACol);
    void SurMouseDown(Qt::MouseButton ABouton, int32_t AX, int32_t AY);
    void SurKeyDown(int32_t& AKey, Qt::KeyboardModifiers AModificateurs);
    TChampImportExport* ChampDeTag(int32_t ATag) const;
    int32_t NbLignesTitre() const;

    int32_t FColonneCourante = 0;
    TViewImportSimulation* FViewSimulation = nullptr;
    TViewImportExportTable* FViewTable = nullptr;
    TSourceImport* FSource = nullptr;
    bool FPossedeCorrespondance = false;
    std::unique_ptr<TCorrespondanceImport> FCorrespondancePossedee;
    TCorrespondanceImport* FCorrespondance = nullptr;
    TImport* FImport = nullptr;
    TCorrespondanceImport* FCorrespondanceReference = nullptr;
    QHash<QString, int32_t> FLargeursColonnes;
    // true while the frame makes its columns and sets their widths itself
    bool FLargeursParLeProgramme = false;
    QString FNomColonneMenu;
    TSurModificationImport FSurModification;
    bool FMasquerNonAssocies = false;
    bool FModeLDAP = false;
};
