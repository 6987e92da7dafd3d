#pragma once
// The options editor: the options of one or more option sets as a list grouped by set (or flat),
// with each option's number, identifier, description, type, value and whether it holds its
// default. A click on a Boolean changes it, any other value is typed in the typed value entry;
// values go back to their defaults one by one or for every visible option, and the sets' files
// are saved or deleted (in list mode only their names are recorded, for a server to apply).
#include "CommunProduits/Affichage/forms/VWSkinForm.h"
#include "CommunProduits/Affichage/listsupport/InfoColonne.h"
#include "CommunProduits/Affichage/tablesaff/TableAff.h"
#include "serialisation/optionsets/OptionsWrapper.h"
#include "serialisation/types/DeclarationRecord.h"

#include <QList>
#include <QStringList>
#include <array>
#include <memory>

class QAction;
class TVWButton;
class TVWPopupMenu;
class TVWSkinData;
class TVWSkinListe;
class TVWSkinPanel;
class TVWFicheParametrageVelloria;

VW_ENUM(TypeColonneListe, uint8_t, colId, colProp, colDesc, colType, colVal, colDefault);

// One row: a set's head (FPereBackup and FNumeroPere 0), an option, or the hidden top row.
struct TypeOption
{
    uint32_t FChampTri = 0;
    bool     FVisible = false;
    bool     FRootCumul = false;
    uint32_t FPereBackup = 0;
    uint32_t FNumeroPere = 0;
    bool     FEstDeploye = false;
    std::array<QString, 6> FInfos;
    int32_t  FIdxWrapper = 0;
    int32_t  FWrapper = -1;        // index of the option's set in the editor's list
    bool     FDefault = false;
    bool     FAffiche = false;     // shown in the list, computed by the table

    bool EstRacine() const { return FPereBackup == 0 && FNumeroPere == 0 && !FRootCumul; }
};

VW_RECORD(TypeOption, FChampTri, FVisible, FRootCumul, FPereBackup, FNumeroPere, FEstDeploye, FInfos, FIdxWrapper,
          FWrapper, FDefault, FAffiche)

class TTableAffOptions : public TTableAff<TypeOption>
{
    VW_CLASS(TTableAffOptions, TTableAff_)
public:
    TTableAffOptions();

    // Rebuilds every row from the sets (each one initialised first).
    void Remplir(const QList<TOptionsWrapper*>& AOptions);
    void RemplirInfos(TypeOption& AOption) const;
    // An option row back to its default; False for a set row.
    bool AffecterValeurParDefaut(uint32_t ANumero);
    void SetModeArborescence(bool AArborescence, bool ADeploye);
    bool ModeArborescence() const { return FModeArborescence; }
    int32_t NombreOptions() const;
    void SetColonneTri(TypeColonneListe AColonne);
    TypeColonneListe ColonneTri() const { return FColonneTri; }
    // The option's set, nil for the top row and unknown sets.
    TOptionsWrapper* Wrapper(const TypeOption& AOption) const;
    uint32_t NumeroRacine() const { return FNumeroRacine; }
    QList<uint32_t> NumerosSets() const;
    // Both views again: visibility then order.
    void Rafraichir();

    bool CalculerVisibilite(uint32_t ANumero) override;
    int32_t ComparerPourTri(const TypeOption& A, const TypeOption& B) override;
    bool GetInfosCumul(uint32_t ANumero, TypeInfoCumul& AInfos) override;
    bool EstDeployable(uint32_t ANumero, const TypeOption& AContenu) override;
    void FormatCumulStd(uint32_t ANumeroArticle, const TypeOption& AContenu, TypeOptionsAffichageCumul& AOptions) override;

private:
    QList<TOptionsWrapper*> FOptions;   // not owned
    TypeColonneListe FColonneTri = TypeColonneListe::colId;
    bool FModeArborescence = true;
    uint32_t FNumeroRacine = 0;
};

class TInfoColonneOption : public TInfoColonne
{
public:
    TInfoColonneOption(TypeColonneListe AType, TTableAffOptions* ATable, TVWFicheParametrageVelloria* AFiche);

    bool GetInfosCell(uint32_t ANumero, TListOkTDrawState& AState, TypeInfosCell& AInfosCell) override;
    TypeActionEdition GetActionEdition(uint32_t ANumero, int32_t ARang) override;
    void AppliquerProcedureEdition(int32_t ACol, int32_t ARow, TypeToucheDeValidation& AToucheFinale,
                                   bool& AContinuer) override;
    TypeColonneListe Type() const { return FType; }

private:
    TypeColonneListe FType;
    TTableAffOptions* FTableAffOptions;
    TVWFicheParametrageVelloria* FFiche;
};

class TVWFicheParametrageVelloria : public TAvecInterfaces<TVWSkinForm, IOptionSaisiesDiverses>
{
    VW_CLASS(TVWFicheParametrageVelloria, TVWSkinForm)
public:
    explicit TVWFicheParametrageVelloria(QObject* AOwner);
    ~TVWFicheParametrageVelloria() override;

    // The typed value entry, centred on the form.
    bool SaisirValeurOption(TProprietes::TypeValeurProp& AValeur, const QString& ACaption, QWidget* AParent,
                            const TypeListe<QString>& ANomsValeurs, int32_t AOrdinalMin) override;

    void AjouterOptions(TOptionsWrapper* AOptions);
    // What a click on an option's cell does (the column's edit).
    void EditerOption(TypeColonneListe AColonne, uint32_t ANumero);
    void ValeursParDefautVisibles();
    void ValeursParDefautSelection();
    void Sauvegarder();
    void Supprimer();
    void BasculerMode();
    // The rows shown, in order: set heads as "[name]", options as their identifiers.
    QStringList LignesAffichees() const;

    TTableAffOptions* Table() const { return FTable.get(); }
    TVWSkinListe* ListeParam() const { return FListeParam; }
    TVWButton* BtnFermer() const { return FBtnFermer; }
    TVWButton* BtnAnnuler() const { return FBtnAnnuler; }
    TVWButton* BtnDemo() const { return FBtnDemo; }
    TVWButton* BtnValeursParDefaut() const { return FBtnValeursParDefaut; }
    TVWButton* BtnSave() const { return FBtnSave; }
    TVWButton* BtnDelete() const { return FBtnDelete; }
    const QList<TOptionsWrapper*>& Options() const { return FOptions; }
    const QStringList& Sauvegardes() const { return FSauvegardes; }
    const QStringList& Suppressions() const { return FSuppressions; }

    bool FModeless = false;
    bool FModeListe = false;

protected:
    void showEvent(QShowEvent* AEvent) override;
    void closeEvent(QCloseEvent* AEvent) override;
    void hideEvent(QHideEvent* AEvent) override;
    void DoPostResize() override;

private:
    void Appliquer();
    void RafraichirListe();
    void AfficherInfos();
    void ExempleClick();

    QList<TOptionsWrapper*> FOptions;   // owned in modeless mode only
    QStringList FSauvegardes;
    QStringList FSuppressions;
    std::unique_ptr<TTableAffOptions, FreeObjectDeleter> FTable;
    bool FRempli = false;

    TVWSkinPanel* FPanelBouton = nullptr;
    TVWButton* FBtnFermer = nullptr;
    TVWButton* FBtnAnnuler = nullptr;
    TVWButton* FBtnDemo = nullptr;
    TVWSkinPanel* FPanelValeursParDefaut = nullptr;
    TVWButton* FBtnValeursParDefaut = nullptr;
    TVWButton* FBtnSave = nullptr;
    TVWButton* FBtnDelete = nullptr;
    TVWSkinListe* FListeParam = nullptr;
    TVWPopupMenu* FPopUpListe = nullptr;
    QAction* FCmdValeurParDefaut = nullptr;
};

// Modeless: the form takes over the sets and applies each change at once.
TVWFicheParametrageVelloria* AfficherOptionsDynamiques(const QList<TOptionsWrapper*>& AOptions, const QString& ATitre,
                                                       TVWSkinData* ASkin, bool AAvecExemple);
// Modal, names only: True on OK, with the sets to save and those whose files to delete. The sets
// stay the caller's.
bool EditerOptionsServeur(const QList<TOptionsWrapper*>& AOptions, const QString& ATitre, QStringList& ASauvegardes,
                          QStringList& ASuppressions);
// Modal over a sample set, read from its file first; the modal result.
int32_t EditerOptionsTest(TOptionsWrapper* ATest, const QString& ATitre, TVWSkinData* ASkin, bool AAvecExemple);

// The console's three local sets (the console's, the common product options, the libraries').
QList<TOptionsWrapper*> CreerOptionsLocales();
