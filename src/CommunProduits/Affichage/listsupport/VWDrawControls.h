#pragma once
// The drawn controls of cells: a picture, a push button (picture, glyph, "..." or pop-up), an
// invisible click zone, a check box, a radio button, a drop-down box over the shared list and
// an on/off switch with labels. Z below is the size of "0" (FTailleZero).
#include "CommunProduits/Affichage/drawing/Draw6Etats.h"
#include "CommunProduits/Affichage/drawing/GestionPngImage.h"
#include "CommunProduits/Affichage/drawing/InfoChar.h"
#include "CommunProduits/Affichage/listsupport/AutoCloseListBox.h"
#include "CommunProduits/Affichage/listsupport/DrawControl.h"

#include <QStringList>
#include <memory>

class QObject;

// The six-state index of a button: 1 inactive; pressed: 3 when down, else 2; down: 5 when hot,
// else 3; otherwise 4 when hot, else 0.
EnumFBITypeImage EtatBouton(bool AActif, bool APresse, bool ABas, TEtatsDrawControl AEtats);

// Base of the controls that show a strip of six state pictures or an icon-font glyph.
class TDrawPictoClass : public TDrawControl
{
    VW_CLASS(TDrawPictoClass, TDrawControl)
public:
    using inherited::inherited;

    void SetTaille(int32_t AHauteur, int32_t ALargeur);
    void SetPicto(TypeCodeChar ACodeChar, int32_t AHauteur, int32_t ALargeur);
    void SetGlyphe(const TypeInfoChar& AGlyphe, int32_t AHauteur, int32_t ALargeur);
    void SetGlyphes(const TypeInfoChar& AGlyphe, const TypeInfoChar& AGlypheEnfonce, int32_t AHauteur,
                    int32_t ALargeur);
    // A resource that cannot be loaded gives the replacement strip of size 16.
    void ChargerImage(const QString& ANomRessource);
    void LibererImages() override;

    void SetBas(bool AValeur) { FBas = AValeur; }
    bool Bas() const { return FBas; }
    const TVWPngImage* Image() const { return FImage.get(); }
    const TypeInfoChar& Glyphe() const { return FGlyphe; }
    int32_t LargeurImage() const { return FLargeurImage; }
    int32_t HauteurImage() const { return FHauteurImage; }

protected:
    std::unique_ptr<TVWPngImage> FImage;   // six state pictures side by side
    TypeInfoChar FGlyphe;
    TypeInfoChar FGlypheEnfonce;            // pressed, down and hot-down states, when defined
    int32_t      FLargeurImage = 0;
    int32_t      FHauteurImage = 0;
    bool         FBas = false;
    bool         FCadre = false;
};

// A picture or a glyph, without frame; it does not keep the mouse.
class TDrawImage : public TDrawPictoClass
{
    VW_CLASS(TDrawImage, TDrawPictoClass)
public:
    using inherited::inherited;

    void Dessiner() override;
    int32_t GetLargeurContenu() override;
    int32_t GetHauteur() override;
    bool AccepteCapture() override;
};

class TDrawButton : public TDrawPictoClass
{
    VW_CLASS(TDrawButton, TDrawPictoClass)
public:
    using inherited::inherited;

    void Initialiser() override;
    void SetCaption(const QString& AValeur) override;
    void SetPoints(bool AValeur);
    int32_t Marge();
    void MesurerContenu() override;
    int32_t GetLargeurContenu() override;
    int32_t GetHauteur() override;
    void Click(int32_t AX, int32_t AY) override;
    void LibererImages() override;
    void Dessiner() override;
    // Opens the button's menu at a screen point; the grid's button does.
    virtual void AfficherPopup(int32_t AX, int32_t AY);

    void SetMenu(QObject* AMenu) { FMenu = AMenu; }
    void SetMarge(int32_t AValeur) { FMarge = AValeur; }
    void SetPositionImage(uint8_t AValeur) { FPositionImage = AValeur; }
    void SetCadre(bool AValeur) { FCadre = AValeur; }

protected:
    TGraphicsEtats FImagesEtats;       // cut from the strip as needed
    QObject*       FMenu = nullptr;    // not owned
    int32_t        FMarge = 2;
    uint8_t        FPositionImage = 0; // 1: picture left of the caption
    bool           FPoints = false;
};

// An invisible clickable rectangle.
class TTransparentZoneClick : public TDrawControl
{
    VW_CLASS(TTransparentZoneClick, TDrawControl)
public:
    using inherited::inherited;

    void Dessiner() override {}
    void Repeindre() override {}
    int32_t GetLargeurContenu() override { return 0; }
    void Placer(int32_t AX, int32_t AY, int32_t ALargeur, int32_t AHauteur);
    void PlacerSurRect(const TRect& ARect);
};

// Base of the check box and the radio button.
class TDrawCBRB : public TDrawControl
{
    VW_CLASS(TDrawCBRB, TDrawControl)
public:
    using inherited::inherited;

    void MesurerContenu() override;
    int32_t GetLargeurContenu() override;
    void Dessiner() override;
    virtual void DessinerCase(const TRect& ARect, const TypeEtatMarque& AEtat) = 0;
    virtual void SetChecked(bool AValeur);
    bool Checked() const { return FChecked; }

protected:
    bool FChecked = false;
};

class TDrawCheckbox : public TDrawCBRB
{
    VW_CLASS(TDrawCheckbox, TDrawCBRB)
public:
    using inherited::inherited;

    int32_t GetHauteur() override;
    void DessinerCase(const TRect& ARect, const TypeEtatMarque& AEtat) override;
    void Click(int32_t AX, int32_t AY) override;
    TEtatStatDrawControl EtatStatistiques() const override;
};

class TDrawRadioButton : public TDrawCBRB
{
    VW_CLASS(TDrawRadioButton, TDrawCBRB)
public:
    using inherited::inherited;

    int32_t GetHauteur() override;
    void DessinerCase(const TRect& ARect, const TypeEtatMarque& AEtat) override;
    // The host unchecks the other radios of the group in FOnCoche.
    void SetChecked(bool AValeur) override;
    void Click(int32_t AX, int32_t AY) override;
    void SetGroupe(int32_t AGroupe);
    int32_t Groupe() const { return FGroupe; }
    void SetOnCoche(TNotifyEvent AEvent) { FOnCoche = std::move(AEvent); }
    TEtatStatDrawControl EtatStatistiques() const override;

protected:
    TNotifyEvent FOnCoche;
    int32_t      FGroupe = 0;
};

// A drop-down box whose list opens as the host's shared list box.
class TDrawCombobox : public TDrawControl
{
    VW_CLASS(TDrawCombobox, TDrawControl)
public:
    using TChangeEvent = std::function<void(TDrawControl* Sender, int32_t AItemIndex)>;
    // AEnListe: the item is drawn in the open list, else in the box.
    using TDrawItemEvent = std::function<void(TDrawControl* Sender, bool AEnListe, TCanvas& ACanvas,
                                              int32_t AIndex, const TRect& ARect)>;
    using TPositionListeEvent = std::function<void(TDrawControl* Sender, TPoint& APosition)>;

    using inherited::inherited;

    void Initialiser() override;
    void LibererImages() override;
    QString TexteCourant() const;
    void MesurerContenu() override;
    int32_t GetHauteur() override;
    int32_t GetLargeurContenu() override;
    void MouseDown(TShiftState AShift, int32_t AX, int32_t AY) override;
    void Click(int32_t AX, int32_t AY) override;
    QString GetHintComplet(int32_t AX, int32_t AY) override;
    void Derouler();
    void Dessiner() override;
    TEtatStatDrawControl EtatStatistiques() const override;

    QStringList& Items() { return FItems; }
    int32_t ItemIndex() const { return FItemIndex; }
    void SetItemIndex(int32_t AValeur) { FItemIndex = AValeur; }
    void SetLargeurCaracteres(int32_t AValeur) { FLargeurCaracteres = AValeur; }
    void SetListe(TAbstractAutoCloseListBox* AListe) { FListe = AListe; }
    bool Deroule() const { return FDeroule; }
    void SetOnChange(TChangeEvent AEvent) { FOnChange = std::move(AEvent); }
    void SetOnDrawItem(TDrawItemEvent AEvent) { FOnDrawItem = std::move(AEvent); }
    void SetOnPositionListe(TPositionListeEvent AEvent) { FOnPositionListe = std::move(AEvent); }

protected:
    void SurAcceptation(TAbstractAutoCloseListBox* ASender);
    void SurMasquage(TAbstractAutoCloseListBox* ASender);
    void SurDessinElement(TAbstractAutoCloseListBox* ASender, int32_t AIndex, const TRect& ARect,
                          TOwnerDrawState AEtat);

    int32_t                    FItemIndex = 0;
    int32_t                    FLargeurCaracteres = 15;   // width in "0" characters
    QStringList                FItems;
    TAbstractAutoCloseListBox* FListe = nullptr;          // the host's shared list, not owned
    bool                       FDeroule = false;
    TChangeEvent               FOnChange;
    TDrawItemEvent             FOnDrawItem;
    TPositionListeEvent        FOnPositionListe;
};

// An on/off switch between a left and a right label; the label of the current side is bold.
class TDrawToggleSwitch : public TDrawControl
{
    VW_CLASS(TDrawToggleSwitch, TDrawControl)
public:
    using inherited::inherited;

    void MesurerContenu() override;
    int32_t GetHauteur() override;
    int32_t GetLargeurContenu() override;
    void SetChecked(bool AValeur);
    bool Checked() const { return FChecked; }
    void Click(int32_t AX, int32_t AY) override;
    QString GetHintComplet(int32_t AX, int32_t AY) override;
    void Dessiner() override;
    TEtatStatDrawControl EtatStatistiques() const override;

    void SetLibelles(const QString& AGauche, const QString& ADroit);
    TRect RectGauche() const { return FRectGauche; }
    TRect RectDroite() const { return FRectDroite; }

protected:
    bool    FChecked = false;
    TRect   FRectGauche;
    TRect   FRectDroite;
    TSize   FTailleGauche;
    TSize   FTailleDroite;
    TSize   FTailleGaucheGras;
    TSize   FTailleDroiteGras;
    QString FLibelleGauche;
    QString FLibelleDroit;
};
