#pragma once
// The search for a base, a backup or an archive on this machine's disks: the window walks a
// folder tree, lists every file of the searched kinds with its folder, size and date, and hands
// the chosen one to its caller's action. It remembers its last folders, kinds and bounds in the
// application's parameter file. Links are never followed and the system's pseudo file systems
// are not walked.
#include "CommunProduits/Affichage/forms/VWSkinForm.h"
#include "application/identite/ListePersistanceParametresApplicatif.h"
#include "core/system/GUISystemeFichiers.h"
#include "database/Xi.h"

#include <QStringList>
#include <memory>

struct IVerrouillageAdministrationAuthentification;
class QFileIconProvider;
class QTreeWidgetItem;
class TVWButton;
class TVWComboBox;
class TVWFlatBoutonImage;
class TVWGroupBox;
class TVWLabel;
class TVWListView;
class TVWPanelEdit;

struct IActionFichierTrouve : virtual IInterface
{
    VW_INTERFACE(IActionFichierTrouve, "{8D2F64B1-0E7A-4C35-B9A8-5F13C7E2D690}")
    // True when the file was taken (the window then closes), false when it holds no base.
    virtual bool OuvrirFichierTrouve(const QString& AChemin) = 0;
};

// One found file.
struct TypeLigne
{
    QString Nom;
    QString Dossier;   // with its trailing separator
    int64_t Taille = 0;
    TDateTime DateModif = 0;   // local time
};
VW_RECORD(TypeLigne, Nom, Dossier, Taille, DateModif)

// The found files of one search, with an order per column; equal keys are all kept.
class TXiLigne : public TXi<TypeLigne>
{
    VW_CLASS(TXiLigne, TCustomXi)
public:
    TXiLigne();
    // 0 Nom, 1 Dossier, 2 Taille, 3 DateModif; nil for another column.
    TIndexComparaison<TypeLigne>* GetIndex(int32_t AColonne) const;

private:
    TIndexComparaison<TypeLigne>* FIndex[4] = {};
};

// The window's remembered settings, in the element "RechercheFichiers" of the parameter file.
class TStockageParametresRechercherBases
{
public:
    static constexpr int32_t MaxHistorique = 20;

    explicit TStockageParametresRechercherBases(IPersistanceParametresApplicatif* APersistance);

    // False when nothing changed (already first, or present and ASansSelectionner).
    bool AjouterRepertoire(const QString& ARepertoire, bool ASansSelectionner);
    void SetExtensions(const QString& AExtensions);
    // Within the work area of the main window's screen.
    void InitialiserDimensions(QWidget* AFenetre);
    void MemoriserDimensions(QWidget* AFenetre);
    void SauverSiNecessaire();
    // The element's contents; folders that no longer exist are dropped. Public for the fuzz target.
    void ChargerDepuisNoeud(const TNoeudDOM& ANoeud);

    QStringList FHistoRepertoires;
    QString FExtensions;
    int32_t FTop = 0;
    int32_t FLeft = 0;
    int32_t FHeight = 0;
    int32_t FWidth = 0;
    bool FModification = false;

    // The bounds a window gets inside AZone from remembered ones.
    static QRect BornesDansZone(const QRect& AMemorisees, const QRect& AZone);

private:
    void Charger();
    void Sauver();

    RefPtr<IPersistanceParametresApplicatif> FPersistance;
};

class TRechercheFichiers : public TVWSkinForm
{
    VW_CLASS(TRechercheFichiers, TVWSkinForm)
public:
    explicit TRechercheFichiers(QObject* AOwner);
    ~TRechercheFichiers() override;

    // Creates, shows modally and frees the window. AVerrouillage and ATitre may be nil / empty.
    static int32_t RechercherFichiers(const QStringList& AExtensions, IActionFichierTrouve* AAction,
                                      IVerrouillageAdministrationAuthentification* AVerrouillage,
                                      IGUIChoixRepertoire* AChoixRepertoire, const QString& ATitre);

    void SetListeExtensions(const QStringList& AExtensions);
    void SetAction(IActionFichierTrouve* AAction) { FAction = AAction; }
    void SetChoixRepertoire(IGUIChoixRepertoire* AChoix) { FChoixRepertoire = AChoix; }
    bool EstExtensionRecherchee(const QString& ANomFichier) const;
    void LancerRecherche(const QString& ARepertoire);
    void AjouterUnFichierALaListe(const QString& ADossier, const QString& ANom, int64_t ATaille, TDateTime ADate);

    void BtnRechercherClick(QObject* ASender);
    void BtnArreterClick(QObject* ASender);
    void BtnModifierClick(QObject* ASender);
    void BtnOuvrirFichierClick(QObject* ASender);
    void ListeRechercheClick();
    void ListeRechercheColumnClick(int32_t AColonne);
    void ComboPathChange();
    void ComboRechChange();

    // Called for each folder entered, for the tests (a click during the walk).
    std::function<void(const QString&)> SurDossierParcouru;

    TVWComboBox* ComboRech() const { return FComboRech; }
    TVWComboBox* ComboPath() const { return FComboPath; }
    TVWButton* BtnRechercher() const { return FBtnRechercher; }
    TVWButton* BtnArreter() const { return FBtnArreter; }
    TVWButton* BtnOuvrirFichier() const { return FBtnOuvrirFichier; }
    TVWButton* BtnAnnuler() const { return FBtnAnnuler; }
    TVWButton* BtnModifier() const { return FBtnModifier; }
    TVWListView* ListeRecherche() const { return FListeRecherche; }
    QString Statut() const;
    TXiLigne* Lignes() const { return FLignes.get(); }
    TStockageParametresRechercherBases* Parametres() const { return FParametres.get(); }
    const QString& Racine() const { return FRacine; }

protected:
    bool eventFilter(QObject* AObjet, QEvent* AEvent) override;
    void resizeEvent(QResizeEvent* AEvent) override;
    void moveEvent(QMoveEvent* AEvent) override;
    void showEvent(QShowEvent* AEvent) override;
public:
    void setVisible(bool AVisible) override;

protected:

private:
    void FormCreate();
    void ParcourirRepertoire(const std::string& ADossier);
    void ActualiserBoutonRechercher();
    void ListerHistorique();
    void SupprimerSelection();
    void AjusterColonnes();
    QTreeWidgetItem* CreerItem(const TypeLigne& ALigne, uint32_t ANumero);
    void SetStatut(const QString& ATexte);

    TVWGroupBox* FGBFichierExtension = nullptr;
    TVWLabel* FLabelNom = nullptr;
    TVWComboBox* FComboRech = nullptr;
    TVWLabel* FLabelDans = nullptr;
    TVWComboBox* FComboPath = nullptr;
    TVWButton* FBtnModifier = nullptr;
    TVWButton* FBtnRechercher = nullptr;
    TVWButton* FBtnArreter = nullptr;
    TVWLabel* FLabelResultat = nullptr;
    TVWPanelEdit* FPanelTrouve = nullptr;
    TVWListView* FListeRecherche = nullptr;
    TVWButton* FBtnOuvrirFichier = nullptr;
    TVWButton* FBtnAnnuler = nullptr;

    QString FRacine;
    int32_t FNbFichiers = 0;
    int32_t FNbRepertoires = 0;
    bool FStop = false;
    bool FEnRecherche = false;
    RefPtr<IActionFichierTrouve> FAction;
    RefPtr<IGUIChoixRepertoire> FChoixRepertoire;
    std::unique_ptr<TStockageParametresRechercherBases> FParametres;
    std::unique_ptr<TXiLigne, FreeObjectDeleter> FLignes;
    std::unique_ptr<QFileIconProvider> FIcones;
    QHash<QString, QIcon> FIconesParExtension;
    qint64 FDerniersEvenements = 0;
    bool FPlace = false;
};

// The kinds the data-server band searches, in their order.
QStringList ExtensionsRechercheBases();
