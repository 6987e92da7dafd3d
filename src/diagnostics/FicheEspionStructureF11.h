#pragma once
// The control-structure spy, opened on the release of F11 while the libraries' option allows it:
// the tree of the controls of the window under the mouse cursor, the layout properties and debug
// information of the selected control, advice on the tree's structure, and the overlay that
// frames the control on the screen. Modal; GUI thread only. The spy changes the live controls of
// the user's own windows: what the servers allow is checked by the servers.
#include "application/ApplicationGraphique.h"
#include "diagnostics/WCtrlFrameRect.h"
#include "CommunProduits/Affichage/controles/InfoDebug.h"
#include "CommunProduits/Affichage/forms/VWSkinForm.h"
#include "CommunProduits/Affichage/skinliste/VWTreeviewListe.h"

#include <QHash>
#include <QPointer>
#include <array>
#include <functional>
#include <memory>
#include <optional>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QSpinBox;
class TFicheEspionStructureF11;
class TRefControle;
class TVWColorDialog;
class TVWHTMLViewer;
class TVWSkinListeBoutonImage;

class TInstanciateurEspionStructureF11 : public TInstanciateurF11
{
public:
    // Locates the control under the point (the mouse cursor's when none is given) and the focused one.
    explicit TInstanciateurEspionStructureF11(const TypeParametresF11& AParams, std::optional<QPoint> APoint = std::nullopt);
    ~TInstanciateurEspionStructureF11() override;

    // Opens the window modally; nothing without a control under the cursor.
    void ShowInfos() override;

    QWidget* CtrlCurseur() const { return FCtrlCurseur; }
    QWidget* CtrlFocused() const { return FCtrlFocused; }
    TFicheEspionStructureF11* Fiche() const { return FFiche; }

private:
    QPointer<QWidget> FCtrlCurseur;
    QPointer<QWidget> FCtrlFocused;
    QPointer<TFicheEspionStructureF11> FFiche;
};

// What main.cpp registers with DefinirFabriqueInstanciateurF11.
TFabriqueInstanciateurF11 FabriqueEspionStructureF11();

class TFicheEspionStructureF11 : public TVWSkinForm
{
    VW_CLASS(TFicheEspionStructureF11, TVWSkinForm)
public:
    static constexpr const char* Titre = "Emplacement contrôle sous le curseur";
    // The six drawing captions, in the order of TypeDrawingType.
    static QStringList LibellesSurimpression();

    TFicheEspionStructureF11(TInstanciateurF11* AInstanciateur, QWidget* ACurseur, QWidget* AFocus);
    ~TFicheEspionStructureF11() override;

    // The overlay the opening made; not owned.
    void SetFrameRect(TWCtrlFrameRect* AOverlay);
    TWCtrlFrameRect* FrameRect() const { return FFrameRect; }

    // ---- What the tests and the gallery reach
    TVWTreeviewListe* TVControls() const { return FTVControls; }
    TVWSkinListeBoutonImage* BoutonFocus() const { return FBoutonFocus; }
    TVWSkinListeBoutonImage* BoutonCurseur() const { return FBoutonCurseur; }
    TVWSkinListeBoutonImage* BoutonAnomalies() const { return FBoutonAnomalies; }
    TVWSkinListeBoutonImage* BoutonProfondeur() const { return FBoutonProfondeur; }
    TVWSkinListeBoutonImage* BoutonInvisibles() const { return FBoutonInvisibles; }
    QComboBox* CBCtrlInfos() const { return FCBCtrlInfos; }
    QCheckBox* CBPictures() const { return FCBPictures; }
    QCheckBox* CBEfficiency() const { return FCBEfficiency; }
    QCheckBox* CaseInfosDebug(TypeDebugGenerique ADbg) const { return FCasesInfosDebug[size_t(ADbg)]; }
    QLineEdit* EdName() const { return FEdName; }
    QLineEdit* EdClassName() const { return FEdClassName; }
    QLabel* LblInfos() const { return FLblInfos; }
    TVWHTMLViewer* HVLog() const { return FHVLog; }
    TVWHTMLViewer* HTMLViewer() const { return FHTMLViewer; }
    QMenu* PopupMenu() const { return FPopupMenu; }
    QMenu* CmdDebug() const { return FCmdDebug; }
    QWidget* PanelTitreInfosDebug() const { return FPanelTitreInfosDebug; }
    // The HTML last given to the two viewers.
    const QString& HtmlInfos() const { return FHtmlInfos; }
    const QString& HtmlDebug() const { return FHtmlDebug; }
    // Hint of a node as the tree shows it.
    QString HintNoeud(uint32_t ANumero);
    uint32_t NoeudCurseur() const { return FNoeudCurseur; }
    uint32_t NoeudFocus() const { return FNoeudFocus; }
    bool GetControleSelectionne(QWidget*& AControle) const;
    QList<QWidget*> GetControlesSelectionnes() const;

    // The export's file choice and the colour choice; tests replace them. An empty name cancels.
    std::function<QString()> ChoisirFichierExport;
    std::function<bool(TVWColorDialog&)> ExecuterDialogueCouleur;

    // The commands, as their buttons, boxes and items run them.
    void DemanderRafraichissement();
    void BasculerInvisibles();
    void SelectionnerAnomalies();
    void SelectionnerPlusProfond();
    void ExporterFils();
    void DeployerFils();
    void ChoisirCouleurFond();
    void ChoisirCouleurPolice();
    // Alt held: only the clicked box stays checked.
    void CBInfosDebugClick(QCheckBox* ASender, Qt::KeyboardModifiers AModificateurs);
    // The efficiency cell of v visible and i invisible controls.
    static QString Efficience(int32_t AVisibles, int32_t AInvisibles);
    static bool SeulFilsAlClient(const QWidget* AControle);

protected:
    void showEvent(QShowEvent* AEvent) override;
    bool eventFilter(QObject* AObjet, QEvent* AEvent) override;

private:
    void FormCreate();
    QList<QCheckBox*> CasesTitreInfosDebug() const;
    void PlacerCasesInfosDebug();
    void Rafraichir();
    void RemplirArbre();
    uint32_t AjouterNoeudControle(QWidget* AControle, uint32_t APere);
    void AjouterBranche(QWidget* AControle, uint32_t APere);
    void RefreshInfos();
    void RefreshInfosDebug();
    void AjouterInfo(const QString& ATexte, bool AAlerte = false);
    void AjouterInfoNommee(const QString& ALibelle, const QString& AValeur);
    void AjouterAlerte(const QString& ATexte);
    void AfficherTexteModifiable(QWidget* AControle);
    void AppliquerTexte();
    void AppliquerBoiteModele(QSpinBox* AEdit);
    void AppliquerAlignement(int32_t AIndex);
    void AppliquerDefilement();
    void ExecuterCommandeDebug(int32_t ATag);
    void NodeChange(uint32_t ANumero);
    void NodeHint(uint32_t ANumero, QString& AText);
    void ChangerSurimpression(int32_t AIndex);
    void DropControle(const TypeNodeInfo& AOrigine, const TypeNodeInfo& ADestination, bool& AAccepte);
    TVWSkinListeBoutonImage* AjouterBoutonBarre(int32_t APosition, TypeCodeChar ACode, const QString& AHint,
                                                std::function<void()> AClic);
    void ClicBoutonBarre(QObject* ASender);
    QSpinBox* NouvelleSaisieNumerique(const char* ANom, int32_t AMin = -100000, int32_t AMax = 100000);
    QCheckBox* NouvelleCase(const char* ANom, const QString& ACaption);

    TypeDrawingType FDrawingType = TypeDrawingType::dtControls;
    QPointer<TWCtrlFrameRect> FFrameRect;
    QPointer<QWidget> FControleCurseur;
    QPointer<QWidget> FControleFocus;
    QPointer<QWidget> FControleMemorise;
    uint32_t FNoeudCurseur = 0;
    uint32_t FNoeudFocus = 0;
    uint32_t FNoeudMemorise = 0;
    std::array<QCheckBox*, 5> FCasesInfosDebug{};
    TVWSkinListeBoutonImage* FBoutonFocus = nullptr;
    TVWSkinListeBoutonImage* FBoutonCurseur = nullptr;
    TVWSkinListeBoutonImage* FBoutonAnomalies = nullptr;
    TVWSkinListeBoutonImage* FBoutonProfondeur = nullptr;
    TVWSkinListeBoutonImage* FBoutonInvisibles = nullptr;
    TInstanciateurF11* FInstanciateur;
    QStringList FInfos;
    QList<bool> FAlertes;
    // the nodes' Data, kept while the tree shows them
    std::vector<std::unique_ptr<TRefControle, FreeObjectDeleter>> FRefs;
    QHash<QObject*, Qt::KeyboardModifiers> FModificateursClic;
    QHash<QObject*, std::function<void()>> FClicsBarre;   // the title-bar buttons' commands
    bool FEnRafraichissement = false;

    TVWTreeviewListe* FTVControls = nullptr;
    QLineEdit* FEdName = nullptr;
    QLineEdit* FEdOwner = nullptr;
    QLineEdit* FEdClassName = nullptr;
    QLineEdit* FEdCaption = nullptr;
    QComboBox* FCBChangeString = nullptr;
    QPushButton* FBtnApplyString = nullptr;
    TVWHTMLViewer* FHVLog = nullptr;
    QLabel* FLblInfos = nullptr;
    QCheckBox* FCBEnabled = nullptr;
    QCheckBox* FCBVisible = nullptr;
    QCheckBox* FCBShowHint = nullptr;
    QSpinBox* FEdFontSize = nullptr;
    QLineEdit* FEdColor = nullptr;
    QFrame* FPColor = nullptr;
    QLineEdit* FEdFtClr = nullptr;
    QFrame* FPFtClr = nullptr;
    QComboBox* FCBAlign = nullptr;
    QSpinBox* FEdLeft = nullptr;
    QSpinBox* FEdTop = nullptr;
    QSpinBox* FEdWidth = nullptr;
    QSpinBox* FEdHeight = nullptr;
    QCheckBox* FCBAlignWithMargins = nullptr;
    std::array<QSpinBox*, 4> FEdMarges{};
    std::array<QSpinBox*, 4> FEdPadding{};
    QComboBox* FCBCtrlInfos = nullptr;
    QCheckBox* FCBseBorder = nullptr;
    QCheckBox* FCBseClient = nullptr;
    QCheckBox* FCBseFont = nullptr;
    QCheckBox* FCBAutosize = nullptr;
    QCheckBox* FCBDoubleBuffered = nullptr;
    QCheckBox* FCBHScroll = nullptr;
    QCheckBox* FCBVScroll = nullptr;
    QWidget* FPanelTitreInfosDebug = nullptr;
    QWidget* FPanelFiltres = nullptr;
    bool FDeuxLignes = false;
    QCheckBox* FCBPictures = nullptr;
    QCheckBox* FCBEfficiency = nullptr;
    TVWHTMLViewer* FHTMLViewer = nullptr;
    TVWColorDialog* FVWColorDialog = nullptr;
    QMenu* FPopupMenu = nullptr;
    QMenu* FCmdDebug = nullptr;
    QString FHtmlInfos;
    QString FHtmlDebug;
};
