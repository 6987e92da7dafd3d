#pragma once
// The coloured title band of screens and message boxes: a title, an optional leading glyph, up
// to nine standard buttons at the right end, and controls that the screen docks on it (left
// after the title, right before the buttons, or spread in the middle). It places all of them
// itself, in resizeEvent and before painting, shrinking the docked controls when room runs
// short, sets their tab order, shows the whole title as a hint when it is cut, and can drive a
// collapsible pane placed under it.
#include "CommunProduits/Affichage/boutons/FlatBoutonImage.h"
#include "CommunProduits/Affichage/conteneurs/VWSkinPanel.h"

#include <QPointer>
#include <array>
#include <memory>
#include <vector>

class TVWOrnaFontImage;

VW_ENUM(TypeTitre, uint8_t, TT_Principal, TT_Secondaire, TT_SecondaireSkin, TT_PiedDePage, TT_CommandesApplication);

class TCtrlRef;
using TListeCtrlRef = std::vector<std::unique_ptr<TCtrlRef>>;

// One docked control.
class TCtrlRef
{
public:
    // The spacing before the control: that of the nearest visible separator before it in its
    // list, else its own.
    int32_t GetEspacement() const;

    int32_t        FCtrlRefSpace = 0;   // at 96 pixels per inch
    TListeCtrlRef* FCtrlsList = nullptr;
    int32_t        FDefaultWidth = 0;
    int32_t        FLastWidth = 0;
    bool           FLastVisible = false;
    QPointer<QWidget> FCtrl;
    bool           TitleSep = false;
};

class TVWBoutonTitre : public TVWFlatBoutonImage
{
    VW_CLASS(TVWBoutonTitre, TVWFlatBoutonImage)
public:
    using inherited::inherited;
    bool FVisibleDernier = false;
};

// A separator of the title bar, in grey 5.
class TTitleSep : public QWidget
{
public:
    explicit TTitleSep(QWidget* AOwner = nullptr) : QWidget(AOwner) {}

protected:
    void paintEvent(QPaintEvent* AEvent) override;
};

class TVWCustomPanelTitre : public TVWCustomSkinPanel
{
    VW_CLASS(TVWCustomPanelTitre, TVWCustomSkinPanel)
public:
    static constexpr int32_t NombreBoutons = 9;

    explicit TVWCustomPanelTitre(QWidget* AOwner = nullptr);
    ~TVWCustomPanelTitre() override;

    TypeTitre NiveauTitre() const { return FNiveauTitre; }
    virtual void SetNiveauTitre(TypeTitre ANiveau);
    int32_t HauteurTitre() const { return FHauteurTitre; }
    int32_t Espacement() const { return FEspacement; }
    void AjusterHauteur();
    TColor GetCouleurSkin() const;

    const QString& Caption() const { return inherited::Caption(); }
    void SetCaption(const QString& AValeur);
    void SetStylePoliceTitre(TFontStyles AStyle);
    void SetCouleurPoliceTitre(TColor ACouleur);
    // The title's size in points (the level's is 8).
    void SetTaillePoliceTitre(int32_t APoints);
    int32_t TaillePoliceTitre() const { return FPolice.Size(); }
    TFontStyles StylePoliceTitre() const { return FStylePoliceTitre; }
    TColor CouleurPoliceTitre() const { return FCouleurPoliceTitre; }
    void SetGlypheTitre(const TypeInfoChar& AGlyphe);
    TVWOrnaFontImage* ImageGlyphe() const { return FImageGlyphe; }

    void DemanderPositionnement();
    void ForcerPositionnement();

    // -1 for nil, a control already on the bar, or a kind other than 0 (left), 1 (right) and 2
    // (centre); otherwise its position in that list.
    int32_t AjouterControle(QWidget* AControle, int32_t AGenre, int32_t AEspacement);
    TTitleSep* AjouterSeparateur(int32_t AGenre);

    // Standard buttons 1 to 9.
    bool GetBouton(int32_t ANumero) const;
    void SetBouton(int32_t ANumero, bool AValeur);
    TVWBoutonTitre* Bouton(int32_t ANumero) const;
    void SetHintBouton(int32_t ANumero, const QString& ATexte);

    bool AfficherCoursSelection() const { return FAfficherCoursSelection; }
    void SetAfficherCoursSelection(bool AValeur);
    const QString& IdentifiantAide() const { return FIdentifiantAide; }
    void SetIdentifiantAide(const QString& AValeur);

    QWidget* ExpandControl() const { return FExpandControl; }
    void SetExpandControl(QWidget* AControle);
    bool Expanded() const;
    void SetExpanded(bool AValeur);
    TVWFlatBoutonImage* BoutonExpand() const { return FBoutonExpand; }
    void MAJVolet(QObject* ASender = nullptr);

    int32_t GetLargeurNecessaire(bool AAvecLargeursPreferees);
    // The panel has a title: a caption that is neither empty nor the component name.
    bool ATitre() const;
    TSize GetTailleTitre();
    TRect RectTitre() const { return FRectTitre; }
    // The hint of the whole title at that client point, empty unless the title is cut there.
    QString TexteBulleTitre(const QPoint& APoint);
    // The controls in their tab order after the last layout.
    const QList<QWidget*>& OrdreTabulation() const { return FOrdreTab; }

    const TListeCtrlRef& ListeGauche() const { return FListeGauche; }
    const TListeCtrlRef& ListeDroite() const { return FListeDroite; }
    const TListeCtrlRef& ListeCentre() const { return FListeCentre; }

    void Tracer(TCanvas& ACanvas) override;

    TNotifyEvent OnBasculeCoursClick, OnPhotoClick, OnContactClick, OnAssistantClick, OnAideClick, OnPunaiseClick,
        OnPleinEcranClick, OnConfigurationClick, OnQuitterClick, OnCtrlPosUpdated, OnExpand, OnCollapse;

protected:
    virtual void PositionnerControles();
    void InitialiserSkinData(TVWSkinData* ASkinData) override;
    bool event(QEvent* AEvent) override;
    void resizeEvent(QResizeEvent* AEvent) override;

private:
    void VerifierPositionnement();
    void MAJSeparateurs(TListeCtrlRef& AListe);
    void PlacerControle(int32_t AX, int32_t ALargeur, TCtrlRef& AItem);
    bool EstSurLaBarre(const QWidget* AControle) const;
    void ClicBouton(QObject* ASender);
    void AppliquerOrdreTabulation();

    TypeTitre   FNiveauTitre = TypeTitre::TT_Principal;
    int32_t     FHauteurTitre = 0;
    int32_t     FEspacement = 5;
    TFontStyles FStylePoliceTitre{TFontStyle::fsBold};
    TColor      FCouleurPoliceTitre = clWindowText;
    TFont       FPolice;
    TRect       FRectTitre{};
    QPointer<QWidget> FImageTitre;
    TVWOrnaFontImage* FImageGlyphe = nullptr;   // owned by Qt
    bool        FPositionnementRequis = true;
    bool        FPositionneUneFois = false;
    std::array<QPointer<TVWBoutonTitre>, NombreBoutons> FBoutons{};
    QPointer<TVWFlatBoutonImage> FBoutonExpand;
    QPointer<QWidget> FExpandControl;
    bool        FAfficherCoursSelection = true;
    TListeCtrlRef FListeGauche, FListeDroite, FListeCentre;
    QString     FIdentifiantAide;
    QList<QWidget*> FOrdreTab;
};

class TVWPanelTitre : public TVWCustomPanelTitre
{
    VW_CLASS(TVWPanelTitre, TVWCustomPanelTitre)
public:
    using inherited::inherited;

    bool BoutonBasculeCours() const { return GetBouton(1); }
    void SetBoutonBasculeCours(bool AValeur) { SetBouton(1, AValeur); }
    bool BoutonPhoto() const { return GetBouton(2); }
    void SetBoutonPhoto(bool AValeur) { SetBouton(2, AValeur); }
    bool BoutonContact() const { return GetBouton(3); }
    void SetBoutonContact(bool AValeur) { SetBouton(3, AValeur); }
    bool BoutonAssistant() const { return GetBouton(4); }
    void SetBoutonAssistant(bool AValeur) { SetBouton(4, AValeur); }
    bool BoutonAide() const { return GetBouton(5); }
    void SetBoutonAide(bool AValeur) { SetBouton(5, AValeur); }
    bool BoutonPunaise() const { return GetBouton(6); }
    void SetBoutonPunaise(bool AValeur) { SetBouton(6, AValeur); }
    bool BoutonPleinEcran() const { return GetBouton(7); }
    void SetBoutonPleinEcran(bool AValeur) { SetBouton(7, AValeur); }
    bool BoutonConfiguration() const { return GetBouton(8); }
    void SetBoutonConfiguration(bool AValeur) { SetBouton(8, AValeur); }
    bool BoutonQuitter() const { return GetBouton(9); }
    void SetBoutonQuitter(bool AValeur) { SetBouton(9, AValeur); }
};
