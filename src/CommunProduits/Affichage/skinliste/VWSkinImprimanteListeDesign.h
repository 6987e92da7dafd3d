#pragma once
// The panel on which a user sets how a list is printed: which lines, to which output, the page
// (font, orientation, margins, header, title, footer), the printed columns and their order (a
// two-list transfer) and, in an optional layout box, the printed widths. It only builds, places
// and shows its controls and keeps their visibility in line with its options: the host finds the
// controls by their component names, reads and writes them and hangs its own handlers on them.
// GUI thread only.
#include "CommunProduits/Affichage/conteneurs/VWSkinPanel.h"
#include "CommunProduits/Affichage/forms/VWComCtrls.h"
#include "CommunProduits/Affichage/skinliste/VWSkinTransfert.h"
#include "core/EnumSet.h"

#include <QImage>
#include <functional>

class TVWButton;
class TVWCheckBox;
class TVWComboBox;
class TVWEdit;
class TVWFlatBoutonImage;
class TVWGroupBox;
class TVWLabel;
class TVWNumericEdit;
class TVWPanelTitre;
class TVWRadioButton;
class TVWSkinListeParametrable;
struct IGestionnaireColonnes;

VW_ENUM(TypeBouton, uint8_t, BoutonFermer, BoutonApercu, BoutonImprimer, BoutonFormatImpression);
using TypeBoutons = EnumSet<TypeBouton>;

// The page control of the panel; the display rectangle is what the required height reads.
class TPageControlHacked : public TVWPageControl
{
public:
    using TVWPageControl::TVWPageControl;
    // Where the pages go, in the control's coordinates, whether it was laid out yet or not.
    QRect RectAffichage() const;
};

// A picture at its natural size, not stretched.
class TImagePanneau : public QWidget
{
public:
    explicit TImagePanneau(QWidget* AOwner = nullptr) : QWidget(AOwner) {}
    void ChargerRessource(const QString& ANom);
    const QImage& Image() const { return FImage; }

protected:
    void paintEvent(QPaintEvent* AEvent) override;

private:
    QImage FImage;
};

class TVWSkinImprimanteListeDesign : public TVWCustomSkinPanel
{
    VW_CLASS(TVWSkinImprimanteListeDesign, TVWCustomSkinPanel)
public:
    using TOnClickButton = std::function<void(QObject* Sender, uint32_t ANumeroBouton)>;
    using TOnEvenement = std::function<void(QObject* Sender)>;
    using TOnDefinirContenuListe = std::function<void(QObject* Sender, TVWSkinTransfert* AOktSelection)>;
    using TVWSkinTransfertOnListeChange = std::function<void(QObject* Sender, TVWSkinTransfert* AOktSelection)>;
    using TVWSkinTransfertOnSurRequetePassage =
        std::function<bool(QObject* Sender, TVWSkinTransfert* AOktSelection, uint32_t AElement)>;
    using TVWSkinTransfertOnSurAutoriserBoutonBas = std::function<bool(QObject* Sender, TVWSkinTransfert* AOktSelection)>;
    using TVWSkinTransfertOnSurAutoriserBoutonHaut = std::function<bool(QObject* Sender, TVWSkinTransfert* AOktSelection)>;
    using TVWSkinTransfertOnClickBoutonBas = std::function<void(QObject* Sender, TVWSkinTransfert* AOktSelection,
                                                                uint32_t ANouvelElementInf, uint32_t ANouvelElementSup)>;
    using TVWSkinTransfertOnClickBoutonHaut = TVWSkinTransfertOnClickBoutonBas;

    // With a parent, the tabs are attached at once, as for a later setParent.
    explicit TVWSkinImprimanteListeDesign(QWidget* AOwner = nullptr);
    ~TVWSkinImprimanteListeDesign() override;

    // The end of the loading: the font, size and copy lists, the host's transfer content, the
    // captions, the enabled states.
    virtual void Loaded();
    // The captions and hints of the printing texts.
    virtual void AppliquerLibelles();

    // ---- Options
    bool AvecChoixOrientation() const { return FAvecChoixOrientation; }
    void SetAvecChoixOrientation(bool AValeur);
    bool AvecChoixMarges() const { return FAvecChoixMarges; }
    void SetAvecChoixMarges(bool AValeur);
    bool AvecChoixPolice() const { return FAvecChoixPolice; }
    void SetAvecChoixPolice(bool AValeur);
    bool AvecChoixDonnees() const { return FAvecChoixDonnees; }
    void SetAvecChoixDonnees(bool AValeur);
    bool AvecChoixCible() const;
    void SetAvecChoixCible(bool AValeur);
    bool AvecChoixInfosPageEntete() const;
    void SetAvecChoixInfosPageEntete(bool AValeur);
    bool AvecChoixInfosPageTitreDePage() const;
    void SetAvecChoixInfosPageTitreDePage(bool AValeur);
    bool AvecChoixInfosPagePiedDePage() const;
    void SetAvecChoixInfosPagePiedDePage(bool AValeur);
    bool AvecOnglets() const;
    void SetAvecOnglets(bool AValeur);
    TypeBoutons BoutonsVisible() const { return FBoutonsVisible; }
    void SetBoutonsVisible(TypeBoutons AValeur);
    bool AffichageUnDocumentParRessource() const { return FAffichageUnDocumentParRessource; }
    void SetAffichageUnDocumentParRessource(bool AValeur);
    bool AffichagePDFUnDocumentParRessource() const { return FAffichagePDFUnDocumentParRessource; }
    void SetAffichagePDFUnDocumentParRessource(bool AValeur);
    bool AffichageEmailApercuDansLeCorpsDuMail() const { return FAffichageEmailApercuDansLeCorpsDuMail; }
    void SetAffichageEmailApercuDansLeCorpsDuMail(bool AValeur);
    bool AffichageAdapterLisibiliteNoirEtBlanc() const { return FAffichageAdapterLisibiliteNoirEtBlanc; }
    void SetAffichageAdapterLisibiliteNoirEtBlanc(bool AValeur);
    bool Contenu_Affichage() const { return FContenuAffichage; }
    void SetContenu_Affichage(bool AValeur);
    bool Options_Affichage() const { return FOptionsAffichage; }
    void SetOptions_Affichage(bool AValeur);
    bool Options2_Affichage() const { return FOptions2Affichage; }
    void SetOptions2_Affichage(bool AValeur);
    bool B_DetailRessources() const { return FDetailRessources; }
    void SetB_DetailRessources(bool AValeur);
    int32_t HauteurPanelSurChoixDonnees() const;
    void SetHauteurPanelSurChoixDonnees(int32_t AValeur);
    int32_t HauteurPanelSousChoixDonnees() const;
    void SetHauteurPanelSousChoixDonnees(int32_t AValeur);
    int32_t HauteurPanelSousChoixCible() const;
    void SetHauteurPanelSousChoixCible(int32_t AValeur);
    // Its height follows its children: the setter leaves it alone.
    int32_t HauteurPanelSousOnglet() const;
    void SetHauteurPanelSousOnglet(int32_t AValeur);
    // 1 to 40; out of range is ignored; the minimum never passes the maximum nor the reverse.
    int32_t TailleFontMin() const { return FTailleFontMin; }
    void SetTailleFontMin(int32_t AValeur);
    int32_t TailleFontMax() const { return FTailleFontMax; }
    void SetTailleFontMax(int32_t AValeur);
    TVWSkinListeParametrable* ListeParametrable() const { return FListeParametrable; }
    // The box becomes a child of the panel; nil takes it off the bottom stack.
    void SetListeParametrable(TVWSkinListeParametrable* ABox);
    IGestionnaireColonnes* Gestionnaire() const;
    void SetGestionnaire(IGestionnaireColonnes* AGestionnaire);

    // ---- Filling and states
    void RemplirPolices();
    void RemplirTaillesPolice();
    void RemplirCopies();
    void MettreAJourEtats();
    void MettreAJourChoixDonnees();
    void RemplirUnitesTaille(TVWComboBox* ACombo);

    // ---- Layout and required height
    void AjusterDisposition();
    void AjusterEnteteEtPied();
    int32_t GetHauteurNecessaire();
    int32_t GetHauteurSansOnglets();
    int32_t GetHauteurAvecOnglet(QWidget* AOnglet);
    int32_t GetHauteurContenuOnglet(QWidget* AOnglet);
    int32_t GetHauteurListeParametrable();

    // ---- Composition (every control is also found by its component name)
    TVWSkinTransfert* OktSelection() const { return FOktSelection; }
    TPageControlHacked* PageControle() const { return FPageControle; }
    QWidget* Onglet(int32_t AIndex) const { return FOnglets[AIndex]; }
    static constexpr int32_t NombreOnglets = 5;
    // The caption and hint of "LabelImp2" at creation.
    static QString NomImprimanteCourante();

    // ---- Published events (the first five are raised; the others are slots for the host)
    TOnDefinirContenuListe OnDefinirContenuListe;
    TVWSkinTransfertOnListeChange OnOktSelectionListeChange;
    TVWSkinTransfertOnSurRequetePassage OnOktSelectionSurRequetePassage;
    TVWSkinTransfertOnSurAutoriserBoutonBas OnOktSelectionSurAutoriserBoutonBas;
    TVWSkinTransfertOnSurAutoriserBoutonHaut OnOktSelectionSurAutoriserBoutonHaut;
    TVWSkinTransfertOnClickBoutonBas OnOktSelectionClickBoutonBas;
    TVWSkinTransfertOnClickBoutonHaut OnOktSelectionClickBoutonHaut;
    TOnClickButton OnClickButton;
    TOnEvenement FormatImpressionOnClickButton, InsererTitreBalisesOnClickButton, PortraitOnClickButton,
        PaysageOnClickButton, NoirEtBlancOnClickButton, AdapterLisibiliteOnClickButton, CopiesTrieesOnClickButton,
        MargeHautOnExit, MargeDroiteOnExit, MargeBasOnExit, MargeGaucheOnExit, OnChkSelectionClick,
        OnChkExtractionClick, OnChkToutClick, ChangeCibleOnClick, OptionsPDFOnClick, OptionsMailOnClick,
        ConfigurationOnClickButton, OnClickUnDocumentParRessource, OnClickUnDocumentParRessourcePDF, OnClickAvecEtab;

    // ---- Relays of the transfer control's questions and notices
    void TransfertListeChange(QObject* ASender);
    bool TransfertRequetePassage(QObject* ASender, uint32_t AElement, TypeRequete ARequete);
    bool TransfertAutoriserBoutonBas(QObject* ASender);
    bool TransfertAutoriserBoutonHaut(QObject* ASender);
    void TransfertMoveItem(QObject* ASender, uint32_t AInf, uint32_t ASup);
    QString TransfertInfoDragDestination(QObject* ASender, int32_t ACol, int32_t ARow);
    QString TransfertInfoDragOrigine(QObject* ASender, int32_t ACol, int32_t ARow);

protected:
    bool event(QEvent* AEvent) override;
    bool eventFilter(QObject* AObjet, QEvent* AEvent) override;
    void resizeEvent(QResizeEvent* AEvent) override;

private:
    // What a new parent sets up: the unit combo boxes, the page control and its tabs.
    void SurNouveauParent();
    void AttacherOnglet(int32_t AIndex, bool AVisible);
    void PlacerListeParametrable();
    void MettreAJourCadreMMP();
    // The docked children of every container of the panel are placed again.
    void Realigner();
    void CreerChoixDonnees();
    void CreerChoixCible();
    void CreerImprimante();
    void CreerEmail();
    void CreerPDF();
    void CreerMiseEnPage();
    void CreerContenu();
    void CreerBoutons();
    // A container the panel places the docked children of.
    template <typename T>
    T* Conteneur(T* AControle);

    TypeBoutons FBoutonsVisible;
    bool FAvecChoixOrientation = true;
    bool FAvecChoixMarges = true;
    bool FAvecChoixPolice = true;
    bool FAvecChoixDonnees = true;
    bool FAffichageUnDocumentParRessource = false;
    bool FAffichagePDFUnDocumentParRessource = false;
    bool FAffichageEmailApercuDansLeCorpsDuMail = true;
    bool FAffichageAdapterLisibiliteNoirEtBlanc = false;
    bool FContenuAffichage = false;
    bool FOptionsAffichage = false;
    bool FOptions2Affichage = false;
    bool FDetailRessources = false;
    int32_t FTailleFontMin = 1;
    int32_t FTailleFontMax = 40;
    bool FEnConstruction = true;
    TVWSkinListeParametrable* FListeParametrable = nullptr;
    struct TGestionnaire;
    std::unique_ptr<TGestionnaire> FGestionnaire;
    QList<QWidget*> FConteneurs;

    TVWSkinPanel* FPanelSurChoixDonnees = nullptr;
    TVWGroupBox* FGBRessAImprimer = nullptr;
    TVWSkinPanel* FPanelRessAImprimer = nullptr;
    TVWSkinPanel* FPanelDetailRessAImprimer = nullptr;
    TVWLabel* FLabelTitreDetailRessources = nullptr;
    TVWLabel* FLabelDetailRessources = nullptr;
    TVWSkinPanel* FPanelSousChoixDonnees = nullptr;
    TVWGroupBox* FGBSortieImpression = nullptr;
    TVWPanelTitre* FPanelTypeSortie = nullptr;
    TVWSkinPanel* FPanelImprimante = nullptr;
    TVWLabel* FLabelImp1 = nullptr;
    TVWLabel* FLabelImp2 = nullptr;
    TVWComboBox* FELabelCopies = nullptr;
    TVWCheckBox* FCopiesTriees = nullptr;
    TVWCheckBox* FImpressionNoirEtBlanc = nullptr;
    TVWCheckBox* FAdapterLisibiliteNoirEtBlanc = nullptr;
    TVWCheckBox* FCBUnDocumentParRessource = nullptr;
    TVWFlatBoutonImage* FBoutonImprimante = nullptr;
    TVWCheckBox* FEmailCBApercu = nullptr;
    TVWCheckBox* FEmailCBAjusterDansEditeur = nullptr;
    TVWSkinPanel* FPDFPanelDocParRess = nullptr;
    TVWCheckBox* FPDFCBUnDocumentParRessource = nullptr;
    TVWComboBox* FUnites[4] = {};
    TVWSkinPanel* FPanelSousChoixCible = nullptr;
    TPageControlHacked* FPageControle = nullptr;
    QWidget* FOnglets[NombreOnglets] = {};
    TVWSkinPanel* FCadreMMP = nullptr;
    TVWGroupBox* FGBPolice = nullptr;
    TVWComboBox* FEFont = nullptr;
    TVWComboBox* FETailleFont = nullptr;
    TVWGroupBox* FGBOrientation = nullptr;
    TVWGroupBox* FGBMarges = nullptr;
    TVWGroupBox* FGBTitrePage = nullptr;
    TVWSkinPanel* FPanelEntete = nullptr;
    TVWSkinPanel* FPanelTitrePage = nullptr;
    TVWSkinPanel* FPanelPiedDePage = nullptr;
    TVWGroupBox* FGBContenu = nullptr;
    TVWSkinTransfert* FOktSelection = nullptr;
    TVWSkinPanel* FPanelSousOnglet = nullptr;
    TVWSkinPanel* FPanelSousListe = nullptr;
    TVWSkinPanel* FPanelBoutons = nullptr;
    TVWButton* FBoutons[4] = {};   // in the order of TypeBouton
};
