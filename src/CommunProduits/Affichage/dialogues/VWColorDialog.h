#pragma once
// The program's own colour picker behind the interface of the platform's colour dialog: a
// honeycomb of 61 preset colours, 16 custom colours and, once widened, a hue-saturation field,
// a luminance bar and six numeric edits. Hue, luminance and saturation use the integer model on
// the 0..240 scale (CouleurVersTSL, TSLVersCouleur).
#include "CommunProduits/Affichage/drawing/Color.h"
#include "CommunProduits/Affichage/drawing/Geometry.h"
#include "CommunProduits/Affichage/drawing/UtilitairesCouleur.h"
#include "CommunProduits/Affichage/conteneurs/VWSkinPanel.h"
#include "CommunProduits/Affichage/forms/VWSkinForm.h"
#include "core/EnumSet.h"

#include <QFrame>
#include <QImage>
#include <QObject>
#include <QStringList>
#include <array>
#include <functional>
#include <vector>

class QLabel;
class TVWButton;
class TVWLabel;
class TVWNumericEdit;
class TVWSkinPanel;

// The platform colour dialog's options; only the full open, its prevention and the help button
// are read.
VW_ENUM(TColorDialogOption, uint8_t, cdFullOpen, cdPreventFullOpen, cdShowHelp, cdSolidColor, cdAnyColor);
using TColorDialogOptions = EnumSet<TColorDialogOption>;

using TypeTLS = TypeCouleurTSL;

struct TPolygoneIndex
{
    TPointArr FPoints;
    TColor FColor = clBlack;
};

// The 61 cells of the honeycomb, row by row from the left.
const std::vector<TPolygoneIndex>& CellulesNidDAbeille();

// An image stretched over the control; the mouse reaches the picker.
class TImageCouleur : public QWidget
{
public:
    explicit TImageCouleur(QWidget* AParent) : QWidget(AParent) {}
    QImage Image;
    std::function<void(QMouseEvent*, bool AUp)> Souris;
    std::function<void()> DoubleClic;

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseMoveEvent(QMouseEvent* AEvent) override;
    void mouseReleaseEvent(QMouseEvent* AEvent) override;
    void mouseDoubleClickEvent(QMouseEvent* AEvent) override;
};

// One custom colour: white when empty, the tile bevel when it is the new colour.
class TPanelCouleur : public QFrame
{
public:
    explicit TPanelCouleur(QWidget* AParent);
    TColor Couleur() const { return FCouleur; }
    void SetCouleur(TColor ACouleur);
    bool Tuile() const { return FTuile; }
    void SetTuile(bool AValeur);
    std::function<void(TPanelCouleur*)> OnClick;
    std::function<void(TPanelCouleur*)> OnDblClick;

protected:
    void mouseReleaseEvent(QMouseEvent* AEvent) override;
    void mouseDoubleClickEvent(QMouseEvent* AEvent) override;

private:
    TColor FCouleur = clWhite;
    bool FTuile = false;
};

class TVWPickColorDialog : public TVWSkinForm
{
    VW_CLASS(TVWPickColorDialog, TVWSkinForm)
public:
    explicit TVWPickColorDialog(QObject* AOwner);

    void SetCouleur(TColor ACouleur);
    TColor GetCouleur() const;

    TImageCouleur* ImgPolygon() const { return FImgPolygon; }
    TImageCouleur* ImgMireHSL() const { return FImgMireHSL; }
    QWidget* PanelDegradeL() const { return FPanelDegradeL; }
    QWidget* PanelArrow() const { return FPanelArrow; }
    QLabel* LblOldClr() const { return FLblOldClr; }
    QLabel* LblNewClr() const { return FLblNewClr; }
    TVWNumericEdit* EdH() const { return FEdH; }
    TVWNumericEdit* EdS() const { return FEdS; }
    TVWNumericEdit* EdL() const { return FEdL; }
    TVWNumericEdit* EdR() const { return FEdR; }
    TVWNumericEdit* EdG() const { return FEdG; }
    TVWNumericEdit* EdB() const { return FEdB; }
    TPanelCouleur* PnlClr(int32_t AIndex) const { return FPnlClr[size_t(AIndex)]; }
    TVWButton* BtnOK() const { return FBtnOK; }
    TVWButton* BtnCancel() const { return FBtnCancel; }
    TVWButton* BtnHelp() const { return FBtnHelp; }
    TVWButton* BtnOpenPerso() const { return FBtnOpenPerso; }
    TVWButton* BtnAddPerso() const { return FBtnAddPerso; }
    TVWSkinPanel* PanelPerso() const { return FPanelPerso; }
    const TypeTLS& TLS() const { return FTLS; }
    const QImage& Degrade() const { return FDegrade; }

    // The picker's own handlers, reached by the controls' events.
    void ImageMouse(TImageCouleur* AImage, int32_t AX, int32_t AY);
    void PanelArrowMouse(int32_t AY);
    void BtnAddPersoClick();
    void BtnOpenPersoClick();
    void PnlClrClick(TPanelCouleur* APanel);
    void reject() override;

protected:
    bool eventFilter(QObject* AObjet, QEvent* AEvent) override;

private:
    void SetNouvelleCouleur(TColor ACouleur);
    void RemplirEdits(bool ATLS, bool ARGB);
    void Redessiner();
    void EdHSLChange(QObject* ASender);
    void EdRGBChange(QObject* ASender);
    void BtnOKClick(QObject* ASender);
    void BtnCancelClick(QObject* ASender);
    void BtnAddPersoClic(QObject* ASender);
    void BtnOpenPersoClic(QObject* ASender);
    int32_t Echelle(int32_t AValeur) const;

    TImageCouleur* FImgPolygon = nullptr;
    TImageCouleur* FImgMireHSL = nullptr;
    QWidget* FPanelDegradeL = nullptr;
    QWidget* FPanelArrow = nullptr;
    QFrame* FPanelColor = nullptr;
    QLabel* FLblOldClr = nullptr;
    QLabel* FLblNewClr = nullptr;
    TVWNumericEdit* FEdH = nullptr;
    TVWNumericEdit* FEdS = nullptr;
    TVWNumericEdit* FEdL = nullptr;
    TVWNumericEdit* FEdR = nullptr;
    TVWNumericEdit* FEdG = nullptr;
    TVWNumericEdit* FEdB = nullptr;
    std::array<TVWLabel*, 6> FLabels{};
    TVWSkinPanel* FPanelPerso = nullptr;
    TVWLabel* FLblPerso = nullptr;
    std::array<TPanelCouleur*, 16> FPnlClr{};
    TVWButton* FBtnOK = nullptr;
    TVWButton* FBtnCancel = nullptr;
    TVWButton* FBtnHelp = nullptr;
    TVWButton* FBtnOpenPerso = nullptr;
    TVWButton* FBtnAddPerso = nullptr;
    QImage FPolygone;
    QImage FMire;
    QImage FDegrade;
    TypeTLS FTLS;
    TColor FNouvelle = clRed;
    bool FEditsEnCours = false;
};

// The component with the platform dialog's interface.
class TVWColorDialog : public QObject
{
public:
    explicit TVWColorDialog(QObject* AOwner = nullptr);

    TColor Color = RGB(255, 0, 0);
    const QStringList& CustomColors() const { return FCustomColors; }
    void SetCustomColors(const QStringList& AValeur) { FCustomColors = AValeur; }
    TColorDialogOptions Options;

    // True when the user pressed OK. A custom colour that is not hexadecimal raises
    // EConvertError before anything is shown.
    bool Execute();

private:
    QStringList FCustomColors;
};
