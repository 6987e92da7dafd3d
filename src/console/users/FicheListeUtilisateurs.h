#pragma once
// The users list tab: every user of the loaded user base, 25 fixed columns and one per family of
// users, grouped by the headings of the family chosen in the title bar, the bulk actions in the
// context menu, the import buttons of the page's import service and Ctrl+V for the clipboard.
#include "CommunProduits/Affichage/conteneurs/VWFrame.h"
#include "CommunProduits/Affichage/listeselection/InterfacesListeSelec.h"
#include "application/ServiceVelloriaActualisation.h"
#include "console/users/SupTraitementImportUtilisateurs.h"

#include <QPointer>
#include <cstdint>
#include <vector>

class QAction;
class TContenuAffUtilisateur;
class TListeSelec;
class TVWButton;
class TVWComboBox;
class TVWLabel;
class TVWPanelTitre;
class TVWPopupMenu;
class TVWSkinPanel;
struct IGestionBaseUtilisateurs;
struct IGestionParamsAffListeUtilisateurs;
struct IInformationApplication;
struct IPersistanceColonnes;

class TFicheListeUtilisateurs : public TAvecInterfaces<TVWSkinFrame, IActualisable>
{
    VW_CLASS(TFicheListeUtilisateurs, TVWSkinFrame)
public:
    static constexpr int32_t NombreColonnesFixes = 25;

    TFicheListeUtilisateurs(QWidget* AOwner, IGestionBaseUtilisateurs* ABase, IGestionParamsAffListeUtilisateurs* AParametres,
                            uint32_t ANumeroServeurDonnees, TTraitementRecuperationUtilisateurs* ARecuperation,
                            IGestionImportUtilisateurs* AImport, IPersistanceColonnes* APersistance, TObject* AExtra);
    ~TFicheListeUtilisateurs() override;

    // Unless a cell is being edited: the list again from the base, then the recovery controls.
    void Actualiser() override;
    void ActualiserListe();

    void CBOrdonnerRubriquesChange();
    void BtnValiderClick(QObject* ASender = nullptr);
    void BtnImporterClick(QObject* ASender = nullptr);
    void BtnImportAsciiClick(QObject* ASender = nullptr);
    void ActionImportClipBoardExecute();
    void ActionImportClipBoardUpdate();
    void Regrouper(bool AGroupe);
    void RemplirMenu(TVWPopupMenu* AMenu, TListeSelec* AListe, const TypeLignesSelec& ALignes);

    TListeSelec* Liste() const { return FListe; }
    TContenuAffUtilisateur* ContenuListe() const { return FContenu; }
    const std::vector<uint32_t>& Familles() const { return FListeFamilles; }
    // The columns' keys, by column, as declared to the list.
    const QStringList& ClesColonnes() const { return FClesColonnes; }
    const QList<int32_t>& ColonnesDeclarees() const { return FColonnesDeclarees; }
    int32_t NombreConstructionsColonnes() const { return FNombreConstructionsColonnes; }

    TVWPanelTitre* PanelTitre = nullptr;
    TVWComboBox* CBOrdonnerRubriques = nullptr;
    TVWSkinPanel* PanelListe = nullptr;
    TVWSkinPanel* PanelBottom = nullptr;
    TVWButton* BtnImportAscii = nullptr;
    TVWButton* BtnImporter = nullptr;
    TVWSkinPanel* PanelRecupererUtilisateurs = nullptr;
    TVWLabel* LabelRecupererUtilisateurs = nullptr;
    TVWComboBox* CBVersions = nullptr;
    TVWButton* BtnValider = nullptr;
    QAction* ActionImportClipBoard = nullptr;

private:
    void FormCreate();
    void ConstruireListe();
    void DeclarerColonnes();
    void MettreAJourTitre();
    void RemplirComboFamilles();
    void ReselectionnerEtDeployer(const QList<uint32_t>& AUtilisateurs);
    QList<uint32_t> UtilisateursChoisis();
    std::vector<uint32_t> FamillesUtilisateurs() const;

    TContenuAffUtilisateur* FContenu = nullptr;   // owned
    TListeSelec* FListe = nullptr;                // owned
    RefPtr<IContainerListeSelec> FContainer;
    RefPtr<IPersistanceColonnes> FPersistance;
    TObject* FExtra;
    std::vector<uint32_t> FListeFamilles;
    RefPtr<IGestionBaseUtilisateurs> FBase;
    RefPtr<IInformationApplication> FInformationApplication;
    RefPtr<IGestionParamsAffListeUtilisateurs> FParametres;
    TTraitementRecuperationUtilisateurs* FRecuperation;   // the page's
    uint32_t FNumeroServeurDonnees;
    RefPtr<IGestionImportUtilisateurs> FImport;
    QStringList FClesColonnes;
    QList<int32_t> FColonnesDeclarees;
    int32_t FNombreConstructionsColonnes = 0;
};
