/*
 * Runs a modal colour choice: TVWColorDialog::Execute loads a colour, options and custom colours
 * into a picker form, shows it, and copies the result back only on OK. In the picker, mouse
 * clicks, wheel turns and typed numbers lead to the same steps: set the new colour, set the hue,
 * luminance and saturation in FTLS, refill the numeric edits that depend on it, then redraw. The
 * redraw has to come last because it reads both FTLS and the RGB edits. FEditsEnCours keeps the
 * refills from being taken for user input.
 */
#include "CommunProduits/Affichage/dialogues/VWColorDialog.h"

#include "CommunProduits/Affichage/boutons/VWStdCtrls.h"
#include "CommunProduits/Affichage/conteneurs/VWSkinPanel.h"
#include "CommunProduits/Affichage/drawing/DPI.h"
#include "CommunProduits/Affichage/drawing/Draw6Etats.h"
#include "CommunProduits/Affichage/drawing/GraphValue.h"
#include "CommunProduits/Affichage/drawing/MessageSimple.h"
#include "CommunProduits/Affichage/drawing/PainterCanvas.h"
#include "CommunProduits/Affichage/editions/VWNumericEdit.h"
#include "CommunProduits/Affichage/forms/VWControlsUtils.h"
#include "CommunProduits/Affichage/libelles/VWLabel.h"
#include "core/Exception.h"
#include "core/Format.h"
#include "core/ResourceString.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <memory>

VW_RESOURCESTRING(SChoixDeCouleur, "Choix de couleur");
VW_RESOURCESTRING(STeinte, "Teinte");
VW_RESOURCESTRING(SSaturation, "Saturation");
VW_RESOURCESTRING(SLuminance, "Luminance");
VW_RESOURCESTRING(SRouge, "Rouge");
VW_RESOURCESTRING(SVert, "Vert");
VW_RESOURCESTRING(SBleu, "Bleu");
VW_RESOURCESTRING(SCouleursPersonnalisees, "Couleurs personnalisées");
VW_RESOURCESTRING(SOKCouleur, "OK");
VW_RESOURCESTRING(SAjouterCouleursPerso, "Ajouter aux couleurs personnalisées");
VW_RESOURCESTRING(SDefinirCouleursPerso, "Définir les couleurs personnalisées >>");
VW_RESOURCESTRING(SAnnulerCouleur, "Annuler");
VW_RESOURCESTRING(SAideCouleur, "Aide");
VW_RESOURCESTRING(SNouvelle, "Nouvelle");
VW_RESOURCESTRING(SAncienne, "Ancienne");

namespace {

// ColorToRGB comes first because a TColor may name a system colour, such as the clBtnFace behind
// the honeycomb, whose channels exist only once it is resolved.
QColor Qc(TColor ACouleur)
{
    const TColor c = ColorToRGB(ACouleur);
    return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}

// Qt packs a QRgb as AARRGGBB, so the channels are taken out one by one instead of casting the
// value; alpha is dropped.
TColor DeQColor(QRgb APixel)
{
    return RGB(uint8_t(qRed(APixel)), uint8_t(qGreen(APixel)), uint8_t(qBlue(APixel)));
}

// Values are 0xRRGGBB in reading order. The 61 entries must match the row lengths in
// CellulesNidDAbeille (5+6+7+8+9+8+7+6+5), which walks this table with a single running index.
// White, at index 30, is the centre cell.
constexpr uint32_t CouleursNid[61] = {
    0xC34C1F, 0xD4534C, 0xA71B18, 0x802019, 0xA02E65,
    0xEC6719, 0xF49737, 0xF08557, 0xE73A1F, 0xC93E69, 0x9D526A,
    0xDEBE62, 0xFDCF1D, 0xFDCF67, 0xED6566, 0xED679B, 0xCE6DA6, 0xB25A9E,
    0xC5B074, 0xEFE51F, 0xFFED00, 0xF3D0B4, 0xF4DAD7, 0xD6A0C8, 0xAC75AE, 0x5B215F,
    0xA49E6C, 0xC9D410, 0xF2ED82, 0xF6F0B5, 0xFFFFFF, 0xA0D0D8, 0x9495CA, 0x654B99, 0x6974B6,
    0x677363, 0x7CB927, 0xA2C62B, 0x59BEBD, 0xAFDEF9, 0x6ACAF2, 0x4576BA, 0x212853,
    0x5C782A, 0x75B951, 0x6EBC81, 0x11B1D2, 0x4EC2EE, 0x21BBEF, 0x3454A0,
    0x195A46, 0x43B061, 0x228F87, 0x0099DA, 0x408DCC, 0x1E64AD,
    0x367167, 0x2F866B, 0x41768B, 0x1F5E74, 0x144897};

// A panel painted and driven by the picker.
class TPanelPeint : public QWidget
{
public:
    explicit TPanelPeint(QWidget* AParent) : QWidget(AParent) {}
    // Either callback may stay empty: the luminance bar sets only this one, the arrow panel sets
    // both.
    std::function<void(QPainter&)> Peindre;
    std::function<void(int32_t AY)> Souris;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        if (Peindre) Peindre(p);
    }
    void mouseMoveEvent(QMouseEvent* AEvent) override
    {
        // During a drag Qt keeps sending positions relative to this widget, so the height can be
        // negative or past the bottom; the receiver has to clamp it.
        if ((AEvent->buttons() & Qt::LeftButton) && Souris) Souris(int32_t(AEvent->position().y()));
    }
    void mouseReleaseEvent(QMouseEvent* AEvent) override
    {
        if (Souris) Souris(int32_t(AEvent->position().y()));
    }
};

} // namespace

const std::vector<TPolygoneIndex>& CellulesNidDAbeille()
{
    // Built once on the first call; the returned reference then stays valid, so callers may keep
    // pointers to cells while they search.
    static const std::vector<TPolygoneIndex> cellules = [] {
        std::vector<TPolygoneIndex> r;
        // Each row shifts by 13, half of the 26 pixel pitch, so its cells sit between those of the
        // row above. The widest row runs from 0 to 8 * 26 + 25 = 233.
        const int32_t departs[9] = {52, 39, 26, 13, 0, 13, 26, 39, 52};
        const int32_t nombres[9] = {5, 6, 7, 8, 9, 8, 7, 6, 5};
        size_t k = 0;
        for (int32_t ligne = 0; ligne < 9; ++ligne) {
            // Cells are 27 high but rows are only 21 apart, so the slanted ends interlock. The
            // last row ends at 21 * 8 + 27 = 195, hence the 234 by 196 bitmap in the picker.
            const int32_t y = 21 * ligne;
            for (int32_t i = 0; i < nombres[ligne]; ++i) {
                const int32_t x = departs[ligne] + 26 * i;
                const uint32_t rgb = CouleursNid[k++];
                // Eight corners, clockwise from the upper left, with two-point tips at top and
                // bottom. The first cell (x = 52, y = 0) has its top tip at 64 and 65 and its
                // right side at 77.
                r.push_back({{{x, y + 7}, {x + 12, y}, {x + 13, y}, {x + 25, y + 7}, {x + 25, y + 20}, {x + 13, y + 27},
                              {x + 12, y + 27}, {x, y + 20}},
                             RGB(uint8_t(rgb >> 16), uint8_t(rgb >> 8), uint8_t(rgb))});
            }
        }
        return r;
    }();
    return cellules;
}

// ---- the small controls ---------------------------------------------------------------------

void TImageCouleur::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // The bitmap keeps its own size whatever the size of the control; ImageMouse converts control
    // positions back to bitmap pixels.
    p.drawImage(rect(), Image);
}

void TImageCouleur::mouseMoveEvent(QMouseEvent* AEvent)
{
    if ((AEvent->buttons() & Qt::LeftButton) && Souris) Souris(AEvent, false);
}

// The flag tells a release from a drag; the picker's handler ignores it and treats both alike.
void TImageCouleur::mouseReleaseEvent(QMouseEvent* AEvent)
{
    if (Souris) Souris(AEvent, true);
}

void TImageCouleur::mouseDoubleClickEvent(QMouseEvent*)
{
    // Qt delivers the first click's release before the double click, so the colour under the
    // pointer has already been chosen when this runs.
    if (DoubleClic) DoubleClic();
}

TPanelCouleur::TPanelCouleur(QWidget* AParent) : QFrame(AParent)
{
    setAutoFillBackground(true);
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    SetCouleur(clWhite);
}

// Leaves the tile mark alone: whoever changes the colour must also call SetTuile if the match with
// the new colour may have changed.
void TPanelCouleur::SetCouleur(TColor ACouleur)
{
    FCouleur = ACouleur;
    QPalette p = palette();
    p.setColor(QPalette::Window, Qc(ACouleur));
    setPalette(p);
}

void TPanelCouleur::SetTuile(bool AValeur)
{
    FTuile = AValeur;
    setFrameStyle(AValeur ? (QFrame::Box | QFrame::Plain) : (QFrame::Panel | QFrame::Sunken));
    setLineWidth(AValeur ? 2 : 1);
}

void TPanelCouleur::mouseReleaseEvent(QMouseEvent* AEvent)
{
    // Releasing outside the panel cancels the click, as on an ordinary button.
    if (AEvent->button() == Qt::LeftButton && rect().contains(AEvent->position().toPoint()) && OnClick) OnClick(this);
}

void TPanelCouleur::mouseDoubleClickEvent(QMouseEvent*)
{
    if (OnDblClick) OnDblClick(this);
}

// ---- the picker -----------------------------------------------------------------------------

TVWPickColorDialog::TVWPickColorDialog(QObject* AOwner) : TVWSkinForm(AOwner, 1)
{
    SetKeyPreview(true);
    SetMaximiser(false);
    setMinimumSize(100, 100);
    QWidget* c = Contenu();
    FImgPolygon = new TImageCouleur(c);
    FImgPolygon->setGeometry(6, 6, 234, 196);
    FImgMireHSL = new TImageCouleur(c);
    FImgMireHSL->setGeometry(248, 6, 240, 240);
    auto* degrade = new TPanelPeint(c);
    degrade->setGeometry(499, 6, 9, 240);
    FPanelDegradeL = degrade;
    auto* fleche = new TPanelPeint(c);
    fleche->setGeometry(510, 0, 15, 252);
    FPanelArrow = fleche;
    FPanelColor = new QFrame(c);
    FPanelColor->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    FPanelColor->setGeometry(248, 248, 77, 62);
    FLblOldClr = new QLabel(FPanelColor);
    FLblOldClr->setGeometry(1, 1, 75, 31);
    FLblNewClr = new QLabel(FPanelColor);
    FLblNewClr->setGeometry(1, 32, 75, 29);
    for (QLabel* l : {FLblOldClr, FLblNewClr}) {
        l->setAlignment(Qt::AlignCenter);
        l->setAutoFillBackground(true);
    }
    const auto edit = [c](int32_t AX, int32_t AY, double AMax) {
        auto* e = new TVWNumericEdit(c);
        e->SetMinValue(0);
        e->SetMaxValue(AMax);
        e->Increment = 1;
        e->LargeIncrement = 10;
        e->setAlignment(Qt::AlignRight);
        e->setGeometry(AX, AY, 45, 20);
        return e;
    };
    FEdH = edit(390, 249, 239);
    FEdS = edit(390, 270, 240);
    FEdL = edit(390, 291, 240);
    FEdR = edit(480, 249, 255);
    FEdG = edit(480, 270, 255);
    FEdB = edit(480, 291, 255);
    const std::array<QPoint, 6> placesLabels = {QPoint(332, 252), {332, 273}, {332, 294}, {440, 252}, {440, 273}, {440, 294}};
    for (size_t i = 0; i < FLabels.size(); ++i) {
        FLabels[i] = new TVWLabel(c);
        FLabels[i]->move(placesLabels[i]);
    }
    FLblPerso = new TVWLabel(c);
    FLblPerso->move(7, 228);
    FPanelPerso = new TVWSkinPanel(c);
    FPanelPerso->setGeometry(7, 245, 238, 39);
    for (int32_t i = 0; i < 16; ++i) {
        auto* p = new TPanelCouleur(FPanelPerso);
        // Two rows of eight. The (i % 8) / 2 term adds one pixel every second column to spread the
        // panels over the width: i = 15 gives x = 1 + 203 + 3 = 207 and y = 20. Rows are 19 apart
        // for a height of 20, so their borders overlap.
        p->setGeometry(1 + (i % 8) * 29 + (i % 8) / 2, 1 + (i / 8) * 19, 29, 20);
        p->OnClick = [this](TPanelCouleur* AP) { PnlClrClick(AP); };
        // Accepts whatever the new colour is at that moment; on an empty panel the click changed
        // nothing, so the earlier choice is returned.
        p->OnDblClick = [this](TPanelCouleur*) { FBtnOK->click(); };
        FPnlClr[size_t(i)] = p;
    }
    FBtnOpenPerso = new TVWButton(c);
    FBtnOpenPerso->setGeometry(7, 285, 232, 22);
    FBtnOK = new TVWButton(c);
    FBtnOK->setGeometry(7, 312, 75, 22);
    FBtnOK->setDefault(true);
    FBtnCancel = new TVWButton(c);
    FBtnCancel->setGeometry(86, 312, 75, 22);
    FBtnHelp = new TVWButton(c);
    FBtnHelp->setGeometry(165, 312, 75, 22);
    FBtnHelp->hide();
    FBtnAddPerso = new TVWButton(c);
    FBtnAddPerso->setGeometry(247, 312, 262, 22);

    // captions
    setWindowTitle(LoadResString(SChoixDeCouleur));
    const QString libelles[6] = {LoadResString(STeinte), LoadResString(SSaturation), LoadResString(SLuminance),
                                 LoadResString(SRouge), LoadResString(SVert), LoadResString(SBleu)};
    for (size_t i = 0; i < FLabels.size(); ++i) FLabels[i]->SetCaption(libelles[i]);
    FLblPerso->SetCaption(LoadResString(SCouleursPersonnalisees));
    FBtnOK->SetCaption(LoadResString(SOKCouleur));
    FBtnAddPerso->SetCaption(LoadResString(SAjouterCouleursPerso));
    FBtnOpenPerso->SetCaption(LoadResString(SDefinirCouleursPerso));
    FBtnCancel->SetCaption(LoadResString(SAnnulerCouleur));
    FBtnHelp->SetCaption(LoadResString(SAideCouleur));
    FLblNewClr->setText(LoadResString(SNouvelle));
    FLblOldClr->setText(LoadResString(SAncienne));

    // the bitmaps
    FMire = QImage(240, 240, QImage::Format_RGB32);
    // Hue grows to the right and saturation upwards, at a fixed luminance of 120; the braces hold
    // hue, luminance, saturation in that order. Row 0 is saturation 240 and row 239 is 1, so no
    // pixel stands for 0.
    for (int32_t y = 0; y < 240; ++y)
        for (int32_t x = 0; x < 240; ++x)
            FMire.setPixel(x, y, Qc(TSLVersCouleur({uint16_t(x), 120, uint16_t(240 - y)})).rgb());
    FPolygone = QImage(234, 196, QImage::Format_RGB32);
    FPolygone.fill(Qc(clBtnFace));
    {
        QPainter p(&FPolygone);
        for (const TPolygoneIndex& cellule : CellulesNidDAbeille()) {
            QPolygon poly;
            for (const TPoint& pt : cellule.FPoints) poly << QPoint(pt.X, pt.Y);
            // The pen takes the cell's own colour so that the border pixels are filled too.
            p.setPen(Qc(cellule.FColor));
            p.setBrush(Qc(cellule.FColor));
            p.drawPolygon(poly);
        }
    }
    FDegrade = QImage(13, 240, QImage::Format_RGB32);

    degrade->Peindre = [this, degrade](QPainter& APainter) { APainter.drawImage(degrade->rect(), FDegrade); };
    fleche->Peindre = [this, fleche](QPainter& APainter) {
        const int32_t a = ScaleSelonDPI(11);
        // Inverse of PanelArrowMouse: luminance 180 on a bar 240 high puts the arrow at y = 60.
        // The upper bound keeps the whole arrow inside its panel.
        const int32_t y = std::clamp(int32_t((240 - FTLS.Luminosite) * FPanelDegradeL->height() / 240), 0,
                                     std::max(0, fleche->height() - a - 2));
        TPainterCanvas canvas(APainter, Rect(0, 0, fleche->width(), fleche->height()));
        TracerTriangle(canvas, 0, y, a, 1, clBlack, clBlack);
    };
    fleche->Souris = [this](int32_t AY) { PanelArrowMouse(AY); };
    // Makes one handler per image; the captured control tells ImageMouse which bitmap was hit.
    const auto souris = [this](TImageCouleur* AImage) {
        return [this, AImage](QMouseEvent* AEvent, bool) {
            const QPoint p = AEvent->position().toPoint();
            ImageMouse(AImage, p.x(), p.y());
        };
    };
    FImgPolygon->Souris = souris(FImgPolygon);
    FImgMireHSL->Souris = souris(FImgMireHSL);
    FImgPolygon->DoubleClic = [this] { FBtnOK->click(); };
    degrade->installEventFilter(this);
    fleche->installEventFilter(this);
    for (TVWNumericEdit* e : {FEdH, FEdS, FEdL}) e->OnChange = Methode<&TVWPickColorDialog::EdHSLChange>(this);
    for (TVWNumericEdit* e : {FEdR, FEdG, FEdB}) e->OnChange = Methode<&TVWPickColorDialog::EdRGBChange>(this);
    FBtnOK->OnClick = Methode<&TVWPickColorDialog::BtnOKClick>(this);
    FBtnCancel->OnClick = Methode<&TVWPickColorDialog::BtnCancelClick>(this);
    FBtnAddPerso->OnClick = Methode<&TVWPickColorDialog::BtnAddPersoClic>(this);
    FBtnOpenPerso->OnClick = Methode<&TVWPickColorDialog::BtnOpenPersoClic>(this);

    // red to start with
    FLblOldClr->setPalette(QPalette(Qc(CouleurContrastee(clRed)), Qc(clRed)));
    {
        QPalette p = FLblOldClr->palette();
        p.setColor(QPalette::Window, Qc(clRed));
        p.setColor(QPalette::WindowText, Qc(CouleurContrastee(clRed)));
        FLblOldClr->setPalette(p);
    }
    SetNouvelleCouleur(clRed);
    FImgPolygon->Image = FPolygone;
    FImgMireHSL->Image = FMire;
    FTLS = CouleurVersTSL(clRed);
    RemplirEdits(true, true);
    Redessiner();
    // narrow: without the field, the bar and the edits
    resize(FPanelPerso->geometry().right() + 1, 343);
}

int32_t TVWPickColorDialog::Echelle(int32_t AValeur) const
{
    return ScaleSelonDPI(AValeur);
}

// Changes only the new colour, its label and the tile marks; callers update FTLS and the edits
// themselves. All 16 panels are compared again so that the previous match loses its mark. Empty
// panels count as white and are marked when the new colour is white.
void TVWPickColorDialog::SetNouvelleCouleur(TColor ACouleur)
{
    FNouvelle = ACouleur;
    QPalette p = FLblNewClr->palette();
    p.setColor(QPalette::Window, Qc(ACouleur));
    p.setColor(QPalette::WindowText, Qc(CouleurContrastee(ACouleur)));
    FLblNewClr->setPalette(p);
    for (TPanelCouleur* panneau : FPnlClr) panneau->SetTuile(panneau->Couleur() == ACouleur);
}

TColor TVWPickColorDialog::GetCouleur() const
{
    return FNouvelle;
}

void TVWPickColorDialog::SetCouleur(TColor ACouleur)
{
    // Only the three channel bytes are kept, so the value can compare equal to the honeycomb's
    // colours below.
    const TColor c = ColorToRGB(ACouleur) & 0xFFFFFF;
    QPalette p = FLblOldClr->palette();
    p.setColor(QPalette::Window, Qc(c));
    p.setColor(QPalette::WindowText, Qc(CouleurContrastee(c)));
    FLblOldClr->setPalette(p);
    SetNouvelleCouleur(c);
    FTLS = CouleurVersTSL(c);
    const auto& cellules = CellulesNidDAbeille();
    const bool dansLeNid = std::any_of(cellules.begin(), cellules.end(), [c](const TPolygoneIndex& k) { return k.FColor == c; });
    // A honeycomb colour goes into the RGB edits exactly, since Redessiner outlines a cell only on
    // an exact match. A round trip through the 0..240 scale could shift a channel and lose the
    // outline.
    if (dansLeNid) {
        FEdR->SetValue(GetRValue(c));
        FEdG->SetValue(GetGValue(c));
        FEdB->SetValue(GetBValue(c));
        RemplirEdits(true, false);
    } else {
        RemplirEdits(true, true);
    }
    Redessiner();
}

// Writes the chosen group of edits from FTLS with the change handlers held off. The flag is
// cleared at the end rather than restored, so a caller that sets it itself must set it again after
// this call.
void TVWPickColorDialog::RemplirEdits(bool ATLS, bool ARGB)
{
    FEditsEnCours = true;
    if (ATLS) {
        FEdH->SetValueSansEvenement(FTLS.Teinte);
        FEdS->SetValueSansEvenement(FTLS.Saturation);
        FEdL->SetValueSansEvenement(FTLS.Luminosite);
    }
    if (ARGB) {
        // The 0..240 scale has fewer steps than 24-bit RGB, so these values may differ slightly
        // from the colour FTLS came from. Callers that hold exact RGB values pass false for ARGB.
        const TColor c = TSLVersCouleur(FTLS);
        FEdR->SetValueSansEvenement(GetRValue(c));
        FEdG->SetValueSansEvenement(GetGValue(c));
        FEdB->SetValueSansEvenement(GetBValue(c));
    }
    FEditsEnCours = false;
}

// Call after FTLS and the edits are up to date. Rebuilds the gradient, then marks fresh copies of
// the two master bitmaps.
void TVWPickColorDialog::Redessiner()
{
    for (int32_t i = 0; i < 240; ++i) {
        // Row i has luminance 240 - i, brightest at the top, for the current hue and saturation.
        const QRgb ligne = Qc(TSLVersCouleur({FTLS.Teinte, uint16_t(240 - i), FTLS.Saturation})).rgb();
        for (int32_t x = 0; x < FDegrade.width(); ++x) FDegrade.setPixel(x, i, ligne);
    }
    {
        QPainter p(&FDegrade);
        p.setPen(QColor(0xC5, 0xC5, 0xC5));
        p.setBrush(Qt::NoBrush);
        p.drawRect(0, 0, FDegrade.width() - 1, FDegrade.height() - 1);
    }
    // The copy wipes the previous marker, and the untouched FMire stays usable for reading colours
    // in ImageMouse.
    FImgMireHSL->Image = FMire.copy();
    {
        QPainter p(&FImgMireHSL->Image);
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(Qt::white);
        const int32_t x = FTLS.Teinte, y = 240 - FTLS.Saturation;
        const int32_t s7 = Echelle(7), s3 = Echelle(3), s1 = Echelle(1), s2 = Echelle(2);
        // Two of the calls below pass their corners in reverse, so they are sorted first;
        // otherwise the QRect would have a negative size.
        const auto rectangle = [&p](int32_t AX1, int32_t AY1, int32_t AX2, int32_t AY2) {
            p.drawRect(QRect(QPoint(std::min(AX1, AX2), std::min(AY1, AY2)), QPoint(std::max(AX1, AX2) - 1, std::max(AY1, AY2) - 1)));
        };
        // Four arms leave the centre open. Without scaling, hue 100 and saturation 200 give the
        // centre (100, 40), and the left arm gets the corners (90, 39) and (97, 42).
        rectangle(x - s7 - s3, y - s1, x - s3, y + s2);
        rectangle(x + s7 + s3, y - s1, x + s3, y + s2);
        rectangle(x - s1, y - s7 - s3, x + s2, y - s3);
        rectangle(x - s1, y + s7 + s3, x + s2, y + s3);
    }
    FImgPolygon->Image = FPolygone.copy();
    // Taken from the edits, not from FNouvelle, so the outline follows the numbers on display.
    const TColor rgb = RGB(uint8_t(FEdR->GetValue()), uint8_t(FEdG->GetValue()), uint8_t(FEdB->GetValue()));
    for (const TPolygoneIndex& cellule : CellulesNidDAbeille()) {
        if (cellule.FColor != rgb) continue;
        QPainter p(&FImgPolygon->Image);
        // A white outline would not show on the white cell, which gets a black one.
        p.setPen(QPen(cellule.FColor == clWhite ? Qt::black : Qt::white, 2));
        p.setBrush(Qt::NoBrush);
        QPolygon poly;
        for (const TPoint& pt : cellule.FPoints) poly << QPoint(pt.X, pt.Y);
        p.drawPolygon(poly);
        break;
    }
    FImgMireHSL->update();
    FImgPolygon->update();
    FPanelDegradeL->update();
    FPanelArrow->update();
}

void TVWPickColorDialog::ImageMouse(TImageCouleur* AImage, int32_t AX, int32_t AY)
{
    const int32_t cx = std::clamp(AX, 0, AImage->width() - 1);
    const int32_t cy = std::clamp(AY, 0, AImage->height() - 1);
    const bool nid = AImage == FImgPolygon;
    const QImage& bitmap = nid ? FPolygone : FMire;
    // Undoes the stretching of paintEvent: on a control 468 wide showing the 234 pixel honeycomb,
    // position 467 maps to pixel 233. The 64-bit product rules out overflow.
    const int32_t x = int32_t(int64_t(bitmap.width()) * cx / AImage->width());
    const int32_t y = int32_t(int64_t(bitmap.height()) * cy / AImage->height());
    if (nid) {
        const auto& cellules = CellulesNidDAbeille();
        const auto it = std::find_if(cellules.begin(), cellules.end(),
                                     [x, y](const TPolygoneIndex& k) { return PointDansPolygone(x, y, k.FPoints); });
        // The honeycomb does not fill its rectangle; a hit outside the cells keeps the current
        // colour.
        if (it == cellules.end()) return;
        SetNouvelleCouleur(it->FColor);
        FTLS = CouleurVersTSL(it->FColor);
        FEditsEnCours = true;
        FEdR->SetValueSansEvenement(GetRValue(it->FColor));
        FEdG->SetValueSansEvenement(GetGValue(it->FColor));
        FEdB->SetValueSansEvenement(GetBValue(it->FColor));
        FEditsEnCours = false;
        // Only hue, saturation and luminance are refilled, which leaves the exact RGB values just
        // written in place.
        RemplirEdits(true, false);
    } else {
        SetNouvelleCouleur(DeQColor(FMire.pixel(x, y)));
        // Uses the unclamped position: pixels alone reach only hue 239 and saturation 1, so
        // dragging past the right or bottom edge is what gives hue 240 or saturation 0.
        FTLS.Teinte = uint16_t(AX >= AImage->width() ? 240 : AX < 0 ? 0 : x);
        FTLS.Saturation = uint16_t(AY >= AImage->height() ? 0 : AY < 0 ? 240 : 240 - y);
        RemplirEdits(true, true);
    }
    Redessiner();
}

void TVWPickColorDialog::PanelArrowMouse(int32_t AY)
{
    const int32_t a = Echelle(11);
    // Without scaling the limit is 252 - 11 - 1 = 240, which gives luminance 0; y = 60 gives 180.
    // The outer max keeps the clamp's range valid if the panel is shorter than the arrow.
    const int32_t y = std::clamp(AY, 0, std::max(0, FPanelArrow->height() - a - 1));
    FTLS.Luminosite = uint16_t(std::max(0, 240 - 240 * y / FPanelDegradeL->height()));
    SetNouvelleCouleur(TSLVersCouleur(FTLS));
    RemplirEdits(true, true);
    FPanelArrow->update();
    Redessiner();
}

bool TVWPickColorDialog::eventFilter(QObject* AObjet, QEvent* AEvent)
{
    // The bar and the arrow have no wheel handling of their own; the constructor installs this
    // filter on both.
    if (AEvent->type() == QEvent::Wheel && (AObjet == FPanelDegradeL || AObjet == FPanelArrow)) {
        const auto* roulette = static_cast<QWheelEvent*>(AEvent);
        const int32_t delta = roulette->angleDelta().y();
        // One step per event, whatever the size of the turn. SetValue is used rather than
        // SetValueSansEvenement because EdHSLChange must run to update the colour and the drawing.
        FEdL->SetValue(FEdL->GetValue() + (delta < 0 ? -1 : 1));
        AEvent->accept();
        return true;
    }
    return TVWSkinForm::eventFilter(AObjet, AEvent);
}

void TVWPickColorDialog::EdHSLChange(QObject*)
{
    if (FEditsEnCours) return;
    // The fields are in the order hue, luminance, saturation, unlike the edits on screen.
    FTLS = {uint16_t(FEdH->GetValue()), uint16_t(FEdL->GetValue()), uint16_t(FEdS->GetValue())};
    SetNouvelleCouleur(TSLVersCouleur(FTLS));
    // Only the RGB edits are refilled, so the field being typed in is not rewritten.
    RemplirEdits(false, true);
    Redessiner();
}

void TVWPickColorDialog::EdRGBChange(QObject*)
{
    if (FEditsEnCours) return;
    const TColor c = RGB(uint8_t(FEdR->GetValue()), uint8_t(FEdG->GetValue()), uint8_t(FEdB->GetValue()));
    SetNouvelleCouleur(c);
    FTLS = CouleurVersTSL(c);
    // The typed RGB values stay as they are; recomputing them from FTLS could change them by
    // rounding.
    RemplirEdits(true, false);
    Redessiner();
}

void TVWPickColorDialog::PnlClrClick(TPanelCouleur* APanel)
{
    // White stands for an empty slot, so there is nothing to pick.
    if (APanel->Couleur() == clWhite) return;
    SetNouvelleCouleur(APanel->Couleur());
    FTLS = CouleurVersTSL(APanel->Couleur());
    RemplirEdits(true, true);
    Redessiner();
}

void TVWPickColorDialog::BtnAddPersoClick()
{
    // Prevents duplicates. A white new colour also stops here as long as one slot is still empty.
    for (TPanelCouleur* p : FPnlClr)
        if (p->Couleur() == FNouvelle) return;
    // With no empty slot left, the last one is overwritten; otherwise the loop picks the first
    // white one.
    TPanelCouleur* cible = FPnlClr[15];
    for (TPanelCouleur* p : FPnlClr)
        if (p->Couleur() == clWhite) {
            cible = p;
            break;
        }
    cible->SetCouleur(FNouvelle);
    cible->SetTuile(true);
}

void TVWPickColorDialog::BtnOpenPersoClick()
{
    // Widening is one-way: nothing in the picker narrows the form or enables this button again.
    FBtnOpenPerso->setEnabled(false);
    // Without scaling the arrow panel ends at 510 + 15 = 525, against a starting width of 245.
    resize(FPanelArrow->geometry().right() + 1, height());
}

void TVWPickColorDialog::BtnOKClick(QObject*)
{
    // Nothing is stored here; Execute reads the colour and the panels after exec returns, while
    // the picker still exists.
    done(mrOk);
}

void TVWPickColorDialog::BtnCancelClick(QObject*)
{
    done(mrCancel);
}

void TVWPickColorDialog::BtnAddPersoClic(QObject*)
{
    // Adapter to the event signature, which passes a sender; the public method can also be called
    // directly.
    BtnAddPersoClick();
}

void TVWPickColorDialog::BtnOpenPersoClic(QObject*)
{
    BtnOpenPersoClick();
}

// Dismissing the form gives the same result as the Cancel button, so Execute returns false.
void TVWPickColorDialog::reject()
{
    done(mrCancel);
}

// ---- the component --------------------------------------------------------------------------

TVWColorDialog::TVWColorDialog(QObject* AOwner) : QObject(AOwner) {}

bool TVWColorDialog::Execute()
{
    QWidget* proprietaire = GetFichePremierPlan();
    // The unique_ptr frees the form on every way out, including the conversion error thrown below.
    std::unique_ptr<TVWPickColorDialog> picker(CreerFiche<TVWPickColorDialog>(proprietaire));
    picker->SetCouleur(Color);
    picker->SetPosition(TPosition::poMainFormCenter);
    // The click must come before the disabling, since Qt ignores click() on a disabled button.
    // With both options set, the form therefore opens wide and the button stays disabled.
    if (Options.Contient(TColorDialogOption::cdFullOpen)) picker->BtnOpenPerso()->click();
    if (Options.Contient(TColorDialogOption::cdPreventFullOpen)) picker->BtnOpenPerso()->setEnabled(false);
    picker->BtnHelp()->setVisible(Options.Contient(TColorDialogOption::cdShowHelp));
    int32_t libre = 0;
    // Lines past the sixteenth are ignored. Each is expected as name=hex; one with no '=' or no
    // name before it counts as white.
    for (qsizetype i = 0; i < std::min<qsizetype>(FCustomColors.size(), 16); ++i) {
        const QString& ligne = FCustomColors[i];
        const qsizetype egal = ligne.indexOf(u'=');
        TColor couleur = clWhite;
        if (egal > 0) {
            bool ok = false;
            const QString texte = ligne.mid(egal + 1);
            couleur = TColor(texte.toUInt(&ok, 16));
            // Signs are refused explicitly, as toUInt would let a leading plus through.
            if (!ok || texte.isEmpty() || texte.startsWith(u'-') || texte.startsWith(u'+'))
                throw EConvertError(Format(QStringLiteral("'%s' n'est pas une valeur entière correcte"), {u'$' + texte}));
        }
        // Repeated colours are skipped. So is white, because an empty panel still matches it, and
        // the remaining colours close up towards the first panel.
        bool deja = false;
        for (int32_t k = 0; k < 16; ++k)
            if (picker->PnlClr(k)->Couleur() == couleur) deja = true;
        if (deja || libre >= 16) continue;
        picker->PnlClr(libre)->SetCouleur(couleur);
        // SetCouleur ran while the panels were still empty, so the mark has to be worked out again
        // here.
        picker->PnlClr(libre)->SetTuile(couleur == Color);
        ++libre;
    }
    // On cancel, Color and the custom colours keep their earlier values.
    if (picker->exec() != mrOk) return false;
    FCustomColors.clear();
    Color = picker->GetCouleur();
    // Writes 16 lines, ColorA to ColorP, each with the raw TColor as eight hex digits. Empty
    // panels are saved as white, which the next Execute skips.
    for (int32_t k = 0; k < 16; ++k)
        FCustomColors << Format(QStringLiteral("Color%s=%.8x"), {QString(QChar(u'A' + k)), int32_t(picker->PnlClr(k)->Couleur())});
    return true;
}
