/*
 * Checks the picker's colour conversions, its honeycomb, its field, bar and edits, and the way
 * TVWColorDialog passes a colour and custom colours in and out. Tests of the picker alone show it
 * without a modal loop and drive its widgets directly, then read back the colour, the hue,
 * luminance and saturation, and the edits, which have to agree after each change. Execute blocks,
 * so there the action is queued before the call and has to close the picker for the test to go on.
 */
#include "CommunProduits/Affichage/dialogues/VWColorDialog.h"

#include "CommunProduits/Affichage/boutons/VWStdCtrls.h"
#include "CommunProduits/Affichage/drawing/MessageSimple.h"
#include "CommunProduits/Affichage/editions/VWNumericEdit.h"
#include "core/Exception.h"

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// Runs the action on the picker once Execute shows it.
void AvecLePicker(std::function<void(TVWPickColorDialog*)> AAction)
{
    // The timer has to be armed before Execute, whose modal loop is what fires it. AAction has to
    // end by closing the picker, or Execute does not return.
    QTimer::singleShot(30, [AAction] {
        auto* p = dynamic_cast<TVWPickColorDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(p, nullptr);
        AAction(p);
    });
}

// show() does not block, so the caller goes on at once with a visible picker that it owns and that
// goes away at the end of its scope.
std::unique_ptr<TVWPickColorDialog> Picker()
{
    std::unique_ptr<TVWPickColorDialog> p(CreerFiche<TVWPickColorDialog>(nullptr));
    p->show();
    return p;
}

} // namespace

TEST(VWColorDialog, IntegerHueLuminanceSaturation)
{
    struct Cas { TColor Couleur; TypeCouleurTSL Attendu; };
    // Each triple is hue, luminance, saturation, on a scale that goes up to 240. Greys have no hue
    // of their own and get 160, the same value as blue.
    const Cas cas[] = {
        {RGB(255, 0, 0), {0, 120, 240}},
        {RGB(255, 255, 255), {160, 240, 0}},
        {RGB(128, 128, 128), {160, 120, 0}},
        {RGB(0, 255, 0), {80, 120, 240}},
        {RGB(0, 0, 255), {160, 120, 240}},
    };
    for (const Cas& c : cas) EXPECT_EQ(CouleurVersTSL(c.Couleur), c.Attendu) << std::hex << c.Couleur;
    // 120 of 240 is 127.5 of 255, cut to 127, so the grey 128 above does not survive a round trip.
    EXPECT_EQ(TSLVersCouleur({0, 120, 0}), RGB(127, 127, 127));
    // Hue is a circle: 240 falls on 0.
    EXPECT_EQ(TSLVersCouleur({240, 120, 240}), TSLVersCouleur({0, 120, 240}));
    EXPECT_EQ(TSLVersCouleur({0, 120, 240}), RGB(255, 0, 0));
}

TEST(VWColorDialog, TheHoneycombsCellsAndTheirClicks)
{
    const auto& cellules = CellulesNidDAbeille();
    ASSERT_EQ(cellules.size(), 61u);
    struct Cas { size_t Indice; int32_t X; int32_t Y; TColor Couleur; };
    // Cells run row by row, 21 pixels apart, with 26 pixels between neighbours. Rows of 5, 6, 7
    // and 8 cells come first, so the fifth row starts at index 26 and its middle cell is 30, at x
    // = 4 × 26 = 104. The first point of an outline is 7 below the Y given here.
    const Cas cas[] = {
        {0, 52, 0, RGB(0xC3, 0x4C, 0x1F)},
        {5, 39, 21, RGB(0xEC, 0x67, 0x19)},
        {30, 104, 84, RGB(255, 255, 255)},   // the white centre
        {26, 0, 84, RGB(0xA4, 0x9E, 0x6C)},
        {60, 156, 168, RGB(0x14, 0x48, 0x97)},
    };
    for (const Cas& c : cas) {
        EXPECT_EQ(cellules[c.Indice].FPoints.front(), (TPoint{c.X, c.Y + 7})) << c.Indice;
        EXPECT_EQ(cellules[c.Indice].FColor, c.Couleur) << c.Indice;
    }
    auto p = Picker();
    EXPECT_EQ(p->windowTitle(), QStringLiteral("Choix de couleur"));
    EXPECT_EQ(p->width(), p->PanelPerso()->geometry().right() + 1);   // narrow
    // a click inside a cell takes its colour, its model values and its components
    QTest::mouseClick(p->ImgPolygon(), Qt::LeftButton, {}, QPoint(104 + 12, 84 + 13));
    EXPECT_EQ(p->GetCouleur(), RGB(255, 255, 255));
    EXPECT_EQ(p->TLS(), (TypeCouleurTSL{160, 240, 0}));
    EXPECT_EQ(p->EdR()->GetValue(), 255);
    EXPECT_EQ(p->EdL()->GetValue(), 240);
    EXPECT_EQ(p->LblNewClr()->palette().color(QPalette::WindowText), QColor(Qt::black));
    QTest::mouseClick(p->ImgPolygon(), Qt::LeftButton, {}, QPoint(52 + 12, 13));
    EXPECT_EQ(p->GetCouleur(), RGB(0xC3, 0x4C, 0x1F));
    // between cells: nothing changes
    QTest::mouseClick(p->ImgPolygon(), Qt::LeftButton, {}, QPoint(45, 2));
    // To the right of the bottom row's last cell, which starts at x 156.
    QTest::mouseClick(p->ImgPolygon(), Qt::LeftButton, {}, QPoint(230, 190));
    EXPECT_EQ(p->GetCouleur(), RGB(0xC3, 0x4C, 0x1F));
    EXPECT_EQ(p->EdR()->GetValue(), 0xC3);
}

TEST(VWColorDialog, FieldBarWheelAndEdits)
{
    auto p = Picker();
    p->BtnOpenPersoClick();
    EXPECT_FALSE(p->BtnOpenPerso()->isEnabled());
    EXPECT_EQ(p->width(), p->PanelArrow()->geometry().right() + 1);
    // the field: hue by x, saturation by y, luminance kept
    QTest::mouseClick(p->ImgMireHSL(), Qt::LeftButton, {}, QPoint(80, 0));
    // x 80 is taken as the hue and the top row is the full saturation, 240; the luminance is the
    // 120 from before the click.
    EXPECT_EQ(p->TLS(), (TypeCouleurTSL{80, 120, 240}));
    EXPECT_EQ(p->GetCouleur(), RGB(0, 255, 0));
    EXPECT_EQ(p->EdG()->GetValue(), 255);
    // the pointer: luminance from the top of the bar
    QTest::mouseClick(p->PanelArrow(), Qt::LeftButton, {}, QPoint(5, 60));
    // The bar starts at 240 at its top, so y 60 gives 240 - 60 = 180.
    EXPECT_EQ(p->TLS().Luminosite, 180);
    EXPECT_EQ(p->EdL()->GetValue(), 180);
    // one notch of the wheel over the bar, up and down
    const QPointF centre(4, 100);
    // An angle delta of 120 is one wheel notch in Qt, worth one unit of luminance here.
    QWheelEvent haut(centre, p->PanelDegradeL()->mapToGlobal(centre), {}, QPoint(0, 120), Qt::NoButton, {}, Qt::NoScrollPhase, false);
    QApplication::sendEvent(p->PanelDegradeL(), &haut);
    EXPECT_EQ(p->EdL()->GetValue(), 181);
    EXPECT_EQ(p->TLS().Luminosite, 181);
    QWheelEvent bas(centre, p->PanelDegradeL()->mapToGlobal(centre), {}, QPoint(0, -120), Qt::NoButton, {}, Qt::NoScrollPhase, false);
    // The arrow panel takes the wheel as the bar does: two notches down from 181 give 179.
    QApplication::sendEvent(p->PanelArrow(), &bas);
    QApplication::sendEvent(p->PanelArrow(), &bas);
    EXPECT_EQ(p->EdL()->GetValue(), 179);
    // the components' edits give the model values
    p->EdR()->SetValue(0);
    p->EdG()->SetValue(0);
    p->EdB()->SetValue(255);
    EXPECT_EQ(p->TLS(), (TypeCouleurTSL{160, 120, 240}));
    EXPECT_EQ(p->EdH()->GetValue(), 160);
    // and the model's edits the components
    p->EdS()->SetValue(0);
    // The luminance is still 120, so without saturation the colour is the grey 127.
    EXPECT_EQ(p->GetCouleur(), RGB(127, 127, 127));
}

TEST(VWColorDialog, CustomColoursInAndOut)
{
    // adding: no duplicate, the first white panel, then the sixteenth again and again
    {
        auto p = Picker();
        for (int32_t i = 0; i < 16; ++i) {
            p->EdR()->SetValue(i * 10);
            p->BtnAddPersoClick();
            // The second add finds the colour already in a panel and must not fill another, or the
            // sixteen colours would not land one per panel.
            p->BtnAddPersoClick();
        }
        for (int32_t i = 0; i < 16; ++i) EXPECT_EQ(p->PnlClr(i)->Couleur(), RGB(uint8_t(i * 10), 0, 0)) << i;
        // Red is still 150 from the last turn of the loop. No white panel is left, so the new
        // colour replaces the sixteenth.
        p->EdG()->SetValue(200);
        p->BtnAddPersoClick();
        EXPECT_EQ(p->PnlClr(15)->Couleur(), RGB(150, 200, 0));
        EXPECT_EQ(p->PnlClr(14)->Couleur(), RGB(140, 0, 0));
        // a white panel does nothing, another gives its colour
        p->PnlClrClick(p->PnlClr(3));
        EXPECT_EQ(p->GetCouleur(), RGB(30, 0, 0));
    }
    TVWColorDialog d;
    d.Color = RGB(0, 255, 0);
    // The values are hexadecimal with blue first and red last: 0000FF00 is green, 000000FF red.
    // The repeated green, the white and the line without an equals sign take no panel, so the red
    // moves up to panel 1.
    d.SetCustomColors({"ColorA=0000FF00", "ColorB=0000FF00", "ColorC=00FFFFFF", "ColorD=000000FF", "sans egal"});
    AvecLePicker([](TVWPickColorDialog* p) {
        EXPECT_EQ(p->PnlClr(0)->Couleur(), RGB(0, 255, 0));
        EXPECT_TRUE(p->PnlClr(0)->Tuile());
        EXPECT_EQ(p->PnlClr(1)->Couleur(), RGB(255, 0, 0));
        EXPECT_EQ(p->PnlClr(2)->Couleur(), clWhite);
        EXPECT_FALSE(p->BtnHelp()->isVisible());
        EXPECT_TRUE(p->BtnOpenPerso()->isEnabled());
        QTest::mouseClick(p->ImgPolygon(), Qt::LeftButton, {}, QPoint(52 + 12, 13));
        p->BtnOK()->click();
    });
    ASSERT_TRUE(d.Execute());
    EXPECT_EQ(d.Color, RGB(0xC3, 0x4C, 0x1F));
    // After OK the list is written anew from the panels, sixteen entries from ColorA to ColorP,
    // with white for the empty ones.
    QStringList attendu = {"ColorA=0000FF00", "ColorB=000000FF"};
    for (char l = 'C'; l <= 'P'; ++l) attendu << QStringLiteral("Color%1=00FFFFFF").arg(QChar(l));
    EXPECT_EQ(d.CustomColors(), attendu);

    // Cancel changes nothing; full open and help as asked
    d.Options = {TColorDialogOption::cdFullOpen, TColorDialogOption::cdShowHelp};
    AvecLePicker([](TVWPickColorDialog* p) {
        EXPECT_FALSE(p->BtnOpenPerso()->isEnabled());
        EXPECT_EQ(p->width(), p->PanelArrow()->geometry().right() + 1);
        EXPECT_TRUE(p->BtnHelp()->isVisible());
        p->EdR()->SetValue(1);
        p->BtnCancel()->click();
    });
    // Red was edited before Cancel, yet neither Color nor the custom colours take it.
    EXPECT_FALSE(d.Execute());
    EXPECT_EQ(d.Color, RGB(0xC3, 0x4C, 0x1F));
    EXPECT_EQ(d.CustomColors(), attendu);
    d.Options = {TColorDialogOption::cdPreventFullOpen};
    AvecLePicker([](TVWPickColorDialog* p) {
        // The button is disabled here as with cdFullOpen; the width tells the two apart, since
        // this picker stays narrow.
        EXPECT_FALSE(p->BtnOpenPerso()->isEnabled());
        EXPECT_EQ(p->width(), p->PanelPerso()->geometry().right() + 1);
        // Closing the window counts as a cancel, so Execute returns false.
        p->close();
    });
    EXPECT_FALSE(d.Execute());

    // a value that is not hexadecimal: the conversion error, nothing shown
    d.SetCustomColors({"ColorA=vert"});
    // No action is queued, because the conversion fails before there is a modal window to close.
    EXPECT_THROW(d.Execute(), EConvertError);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}
