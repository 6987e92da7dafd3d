/*
 * Checks the drawn controls through a test host that places each one in a rectangle and offers two
 * canvases: a normal redraw lands on Canvas, a hot one on CanvasDirect. Many tests follow the same
 * path: add a control, paint once so that it has its rectangle, empty the recordings, then ask for
 * one redraw with MettreAJourEtat and look at what that redraw alone produced. Colours are read
 * from a real image instead, and behaviour under the mouse is mostly driven by Qt events sent to
 * the host, so that its routing to the control is exercised too.
 */
#include "CommunProduits/Affichage/listsupport/VWDrawControls.h"

#include "CommunProduits/Affichage/drawing/PainterCanvas.h"
#include "CommunProduits/Affichage/listsupport/HoteDrawControls_test.h"

#include <QImage>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using namespace EssaiDrawControls;
using GenrePrim = TRecordedPrimitive::Genre;

// The cast is unchecked: it holds only for a host using its recording canvases. A host built on a
// TPainterCanvas must not be passed here.
TRecordingCanvas& VcEnr(TCanvas* ACanvas)
{
    return *static_cast<TRecordingCanvas*>(ACanvas);
}

// Both canvases are emptied because the hover state decides which of them the next redraw uses.
void VcVider(THoteDrawControls& AHote)
{
    VcEnr(AHote.Canvas()).Vider();
    VcEnr(AHote.CanvasDirect()).Vider();
}

// The colours of the replacement strip, one a state.
const TColor VcCouleursBande[6] = {
    HtmlColor(0xC0DCC0), HtmlColor(0xC0C0C0), HtmlColor(0xA6CAF0),
    HtmlColor(0x8B0000), HtmlColor(0xADFF2F), HtmlColor(0xFA8072),
};

// The rows fix the precedence: inactive wins over everything, pressed wins over hot, and hot only
// matters for a button that is not pressed.
TEST(VWDrawControls, EtatBoutonSelonActifPresseBasSurvol)
{
    using enum EnumFBITypeImage;
    const TEtatsDrawControl rien, survol{TEtatDrawControl::edcSurvol};
    struct Cas { bool actif, presse, bas; TEtatsDrawControl etats; EnumFBITypeImage attendu; };
    const Cas cas[] = {
        {false, true, true, survol, FBITI_Disabled}, {true, true, true, rien, FBITI_Down},
        {true, true, false, survol, FBITI_Click},    {true, false, true, survol, FBITI_DownMouseOn},
        {true, false, true, rien, FBITI_Down},       {true, false, false, survol, FBITI_MouseOn},
        {true, false, false, rien, FBITI_Normal},
    };
    for (const Cas& k : cas)
        EXPECT_EQ(EtatBouton(k.actif, k.presse, k.bas, k.etats), k.attendu)
            << k.actif << k.presse << k.bas << k.etats.Contient(TEtatDrawControl::edcSurvol);
}

TEST(VWDrawControls, BoutonSansCaptionDessineSeulementLImageDeSonEtat)
{
    // Geometry: one picture and nothing else, whatever the state.
    {
        THoteDrawControls hote;
        auto* b = hote.Ajouter<TDrawButton>();
        b->ChargerImage(QStringLiteral("RessourceAbsente"));
        hote.Peindre({{b, Bounds(10, 10, 30, 20)}});
        VcVider(hote);
        // A hot redraw goes to the direct canvas, so one Draw is expected there and nothing on the
        // other.
        b->MettreAJourEtat(true, b->TailleZero());
        EXPECT_EQ(VcEnr(hote.CanvasDirect()).Primitives().size(), 1u);
        EXPECT_EQ(CompterPrimitives(VcEnr(hote.CanvasDirect()), GenrePrim::Draw), 1);
        EXPECT_TRUE(VcEnr(hote.Canvas()).Primitives().empty());
    }
    // Colours: the state picture cut from the strip follows hot, pressed and down.
    QImage image(200, 60, QImage::Format_ARGB32_Premultiplied);
    // White is none of the six strip colours, so a redraw that misses the sampled pixel gives -1
    // rather than a false match.
    image.fill(Qt::white);
    TPainterCanvas canvas(&image);
    // The same canvas serves both roles, so normal and hot redraws end up in the one image that is
    // sampled.
    THoteDrawControls hote(&canvas, &canvas);
    auto* b = hote.Ajouter<TDrawButton>();
    b->ChargerImage(QStringLiteral("RessourceAbsente"));
    hote.Peindre({{b, Bounds(10, 10, 30, 20)}});
    // Left edge of the 16-pixel picture centred in the 30-pixel button: 10 + 7 = 17.
    const int32_t x = 10 + (30 - 16) / 2;
    // Redraws on a blank image with the hover state left as it is, then returns the index of the
    // state picture found at pixel (25, 13).
    auto etatDessine = [&] {
        image.fill(Qt::white);
        b->MettreAJourEtat(b->Etats().Contient(TEtatDrawControl::edcSurvol), b->TailleZero());
        const QRgb p = image.pixel(x + 8, 10 + 3);
        // The mask drops the alpha byte of the QRgb, leaving the 0xRRGGBB value that HtmlColor
        // takes, as in the colour table.
        for (int32_t k = 0; k < 6; ++k)
            if (HtmlColor(p & 0xFFFFFF) == VcCouleursBande[k]) return k;
        return -1;
    };
    b->MettreAJourEtat(false, b->TailleZero());
    EXPECT_EQ(etatDessine(), 0);
    b->MettreAJourEtat(true, b->TailleZero());
    EXPECT_EQ(etatDessine(), 4);
    // From here the states build on each other: the press is held while SetBas is called, which
    // moves the index from 2 to 3.
    b->MouseDown({TShiftStateElement::ssLeft}, 15, 15);
    EXPECT_EQ(etatDessine(), 2);
    b->SetBas(true);
    EXPECT_EQ(etatDessine(), 3);
    // The release has to come first, since a pressed button would hide the hot-down picture, index
    // 5.
    b->MouseUp({TShiftStateElement::ssLeft}, 15, 15);
    b->MettreAJourEtat(true, b->TailleZero());
    EXPECT_EQ(etatDessine(), 5);
    b->MettreAJourEtat(false, b->TailleZero());
    EXPECT_EQ(etatDessine(), 3);
    // The button is still down at this point; being inactive takes over and gives 1 instead of 3.
    b->SetActif(false);
    EXPECT_EQ(etatDessine(), 1);
}

TEST(VWDrawControls, CaptionTropLargeCoupeeEtEnHint)
{
    const QString longue = QStringLiteral("Paramètres de la colonne");
    THoteDrawControls hote;
    auto* b = hote.Ajouter<TDrawButton>();
    auto* court = hote.Ajouter<TDrawButton>();
    b->SetCaption(longue);
    court->SetCaption(QStringLiteral("OK"));
    hote.Peindre({{b, Bounds(0, 0, 40, 20)}, {court, Bounds(0, 30, 80, 20)}});
    // The text area must fit in the 40-pixel button, be narrower than the full caption and not
    // start left of the button.
    EXPECT_LE(b->RectTexte().Width(), 40);
    EXPECT_LT(b->RectTexte().Width(), hote.Canvas()->TextWidth(longue));
    EXPECT_GE(b->RectTexte().Left, 0);
    // No hint was set on this button: the full caption is offered because it is cut.
    EXPECT_EQ(hote.Hint(5, 5), longue);
    court->SetHint(QStringLiteral("Valider"));
    // The point (5, 35) is in the second button, whose top is 30. Its caption fits, so only its
    // own hint is returned.
    EXPECT_EQ(hote.Hint(5, 35), QStringLiteral("Valider"));
}

TEST(VWDrawControls, CaseSurvoleeRedessineSeulementSaCase)
{
    THoteDrawControls hote;
    auto* c = hote.Ajouter<TDrawCheckbox>();
    c->SetCaption(QStringLiteral("Droit de modifier"));
    hote.Peindre({{c, Bounds(5, 5, 150, 16)}});
    VcVider(hote);
    // The normal redraw writes the caption, which shows that its absence from the hot redraw below
    // means something.
    c->MettreAJourEtat(false, c->TailleZero());
    EXPECT_EQ(TextesDessines(VcEnr(hote.Canvas())), QStringList{QStringLiteral("Droit de modifier")});
    VcVider(hote);
    c->MettreAJourEtat(true, c->TailleZero());
    const auto& direct = VcEnr(hote.CanvasDirect());
    EXPECT_TRUE(TextesDessines(direct).isEmpty());
    EXPECT_GT(CompterPrimitives(direct, GenrePrim::Rectangle), 0);
    for (const TRecordedPrimitive& p : direct.Primitives()) {
        // The box is a square at the left edge of the control, with the control's height as its
        // side.
        const TRect boite = Bounds(5, 5, c->GetHauteur(), c->GetHauteur());
        // One pixel of overflow is accepted on each side, and primitives with an empty rectangle
        // are passed over. With a height of 13, drawing may extend from x = 4 to x = 19. Only the
        // horizontal extent is checked.
        EXPECT_TRUE(p.Rect.IsEmpty() || (p.Rect.Left >= boite.Left - 1 && p.Rect.Right <= boite.Right + 1));
    }
    EXPECT_TRUE(VcEnr(hote.Canvas()).Primitives().empty());
}

TEST(VWDrawControls, CaseEtRadioAuClic)
{
    THoteDrawControls hote;
    hote.show();
    auto* c = hote.Ajouter<TDrawCheckbox>();
    auto* r = hote.Ajouter<TDrawRadioButton>();
    int32_t coches = 0;
    r->SetOnCoche([&](TDrawControl*) { ++coches; });
    hote.Peindre({{c, Bounds(0, 0, 20, 16)}, {r, Bounds(0, 30, 20, 16)}});
    QTest::mouseClick(&hote, Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_TRUE(c->Checked());
    QTest::mouseClick(&hote, Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_FALSE(c->Checked());
    // The second click finds the radio already on: it stays on, yet the event fires again, hence
    // two calls.
    QTest::mouseClick(&hote, Qt::LeftButton, {}, QPoint(3, 33));
    QTest::mouseClick(&hote, Qt::LeftButton, {}, QPoint(3, 33));
    EXPECT_TRUE(r->Checked());   // a radio button only turns on
    EXPECT_EQ(coches, 2);
    // By now the radio is on and the check box, clicked twice, is off; the symbols compared belong
    // to those states.
    EXPECT_EQ(TexteStatDrawControl(r->EtatStatistiques()), QStringLiteral("\u25CF"));
    EXPECT_EQ(TexteStatDrawControl(c->EtatStatistiques()), QStringLiteral("\u25A0"));
}

TEST(VWDrawControls, ListeHorsBornesMontreUnTexteVide)
{
    struct Cas { int32_t index; QString attendu; };
    // Three items give valid indexes 0 to 2, so -1, 3 (just past the end) and 42 are outside, and
    // 1 is the control case.
    const Cas cas[] = {{-1, {}}, {3, {}}, {42, {}}, {1, QStringLiteral("Mardi")}};
    for (const Cas& k : cas) {
        THoteDrawControls hote;
        auto* l = hote.Ajouter<TDrawCombobox>();
        l->Items() = {QStringLiteral("Lundi"), QStringLiteral("Mardi"), QStringLiteral("Mercredi")};
        l->SetItemIndex(k.index);
        hote.Peindre({{l, Bounds(0, 0, 120, 20)}});
        VcVider(hote);
        l->MettreAJourEtat(false, l->TailleZero());
        EXPECT_EQ(l->TexteCourant(), k.attendu) << k.index;
        // Joining makes "no text drawn" and "an empty text drawn" equal, so either is accepted for
        // an index out of range.
        const QStringList textes = TextesDessines(VcEnr(hote.Canvas()));
        EXPECT_EQ(textes.join(QString()), k.attendu) << k.index;
        EXPECT_EQ(TexteStatDrawControl(l->EtatStatistiques()), k.attendu) << k.index;
    }
}

TEST(VWDrawControls, ChoixDansLaListeChangeUneFoisEtRepeint)
{
    THoteDrawControls hote;
    hote.show();
    TListeQtEssai liste(&hote);
    auto* l = hote.Ajouter<TDrawCombobox>();
    l->Items() = {QStringLiteral("Lecture"), QStringLiteral("Écriture"), QStringLiteral("Aucun")};
    l->SetListe(&liste);
    QList<int32_t> changes;
    l->SetOnChange([&](TDrawControl*, int32_t AIndex) { changes.append(AIndex); });
    hote.Peindre({{l, Bounds(10, 10, 120, 20)}});

    QTest::mouseClick(&hote, Qt::LeftButton, {}, QPoint(20, 15));
    ASSERT_TRUE(liste.DroppedDown());
    EXPECT_TRUE(l->Deroule());
    // The shared list is told which box it serves through that box's rectangle.
    EXPECT_EQ(liste.ComboRect(), l->GetRect());
    ASSERT_EQ(liste.Widget()->count(), 3);
    // The list opens on the current item, here the default index 0.
    EXPECT_EQ(liste.Widget()->currentRow(), 0);

    // Emptied before the choice, so any text found afterwards comes from the repaint it causes.
    VcVider(hote);
    QListWidget* w = liste.Widget();
    // An item view receives its mouse events on its viewport, and visualItemRect is expressed in
    // the viewport's coordinates.
    QTest::mouseClick(w->viewport(), Qt::LeftButton, {}, w->visualItemRect(w->item(2)).center());
    EXPECT_EQ(changes, QList<int32_t>{2});
    EXPECT_EQ(l->ItemIndex(), 2);
    EXPECT_FALSE(liste.DroppedDown());
    EXPECT_FALSE(l->Deroule());
    // The box shows its new item.
    const QStringList textes = TextesDessines(VcEnr(hote.Canvas())) + TextesDessines(VcEnr(hote.CanvasDirect()));
    EXPECT_TRUE(textes.contains(QStringLiteral("Aucun"))) << textes.join(QLatin1Char('|')).toStdString();

    // A press on the box while its list is open closes the list without a change.
    QTest::mouseClick(&hote, Qt::LeftButton, {}, QPoint(20, 15));
    ASSERT_TRUE(liste.DroppedDown());
    // A press without release is enough to close the list. The count of changes stays at the one
    // made by the earlier choice.
    QTest::mousePress(&hote, Qt::LeftButton, {}, QPoint(20, 15));
    EXPECT_FALSE(liste.DroppedDown());
    EXPECT_EQ(changes.size(), 1);
}

TEST(VWDrawControls, InterrupteurTropEtroitSArreteApresCeQuiTient)
{
    // This first switch has ample room and only serves to measure where its parts fall, so the
    // widths below follow the font.
    THoteDrawControls mesure;
    auto* m = mesure.Ajouter<TDrawToggleSwitch>();
    m->SetLibelles(QStringLiteral("Non"), QStringLiteral("Oui"));
    mesure.Peindre({{m, Bounds(0, 0, 300, 20)}});
    const int32_t h = m->GetHauteur();
    // Right end of the switch: left label, a gap of a third of the height, then a switch twice as
    // wide as high. For a height of 15 that is 5 + 30 = 35 pixels past the left label.
    const int32_t finInterrupteur = m->RectGauche().Right + h / 3 + 2 * h;

    struct Cas { const char* nom; int32_t largeur; bool interrupteur; QStringList textes; };
    // The second width leaves only a gap after the switch, so the right label is dropped. The
    // third is one pixel short of the switch, and the right label goes with it.
    const Cas cas[] = {
        {"tout tient", 300, true, {QStringLiteral("Non"), QStringLiteral("Oui")}},
        {"sans place à droite", finInterrupteur + h / 3, true, {QStringLiteral("Non")}},
        {"interrupteur trop large", finInterrupteur - 1, false, {QStringLiteral("Non")}},
    };
    for (const Cas& k : cas) {
        THoteDrawControls hote;
        auto* s = hote.Ajouter<TDrawToggleSwitch>();
        s->SetLibelles(QStringLiteral("Non"), QStringLiteral("Oui"));
        hote.Peindre({{s, Bounds(0, 0, k.largeur, 20)}});
        VcVider(hote);
        s->MettreAJourEtat(false, s->TailleZero());
        const auto& canvas = VcEnr(hote.Canvas());
        // The switch is recognised by its paths, filled or outlined; the labels are checked
        // separately as texts.
        EXPECT_EQ(CompterPrimitives(canvas, GenrePrim::FillPathGP) + CompterPrimitives(canvas, GenrePrim::DrawPathGP) > 0, k.interrupteur) << k.nom;
        EXPECT_EQ(TextesDessines(canvas), k.textes) << k.nom;
    }
    m->SetChecked(true);
    EXPECT_EQ(TexteStatDrawControl(m->EtatStatistiques()), QStringLiteral("Oui"));
}

// Records where its menu would open.
class TVcBoutonMenu : public TDrawButton
{
    VW_CLASS(TVcBoutonMenu, TDrawButton)
public:
    using inherited::inherited;
    // Replaces the opening of the menu by a record, so no pop-up interrupts the test and a bare
    // QObject can stand as the menu.
    void AfficherPopup(int32_t AX, int32_t AY) override { FOuvertures.append({AX, AY}); }
    QList<TPoint> FOuvertures;
};

TEST(VWDrawControls, BoutonAMenuOuvreSousLuiApresSonClic)
{
    THoteDrawControls hote;
    hote.show();
    QObject menu;
    auto* b = hote.Ajouter<TVcBoutonMenu>();
    b->SetPoints(true);
    b->SetMenu(&menu);
    int32_t clics = 0;
    b->SetOnClick([&](TDrawControl*) { ++clics; });
    hote.Peindre({{b, Bounds(20, 30, 24, 18)}});
    // The reference point shifts host coordinates to screen ones: the button at (20, 30) should
    // open its menu at x = 100 + 20 and y = 200 + 30 plus its height.
    b->SetPointReference({100, 200});
    QTest::mouseClick(&hote, Qt::LeftButton, {}, QPoint(25, 35));
    EXPECT_EQ(clics, 1);
    ASSERT_EQ(b->FOuvertures.size(), 1);
    EXPECT_EQ(b->FOuvertures[0], (TPoint{120, 230 + b->GetHauteur()}));
    // Opening the menu must not leave the button pressed.
    EXPECT_FALSE(b->Presse());
}

TEST(VWDrawControls, HintDeLaListeDeroulante)
{
    const QString longue = QStringLiteral("Lecture, écriture et suppression des fiches");
    struct Cas { const char* nom; QString hint; QString element; QString attendu; };
    // The long item does not fit in the 90-pixel box and so joins the hint; "Lu" fits and adds
    // nothing. When both exist, the control's own hint comes first, on its own line.
    const Cas cas[] = {
        {"rien", {}, QStringLiteral("Lu"), {}},
        {"hint seul", QStringLiteral("Droit"), QStringLiteral("Lu"), QStringLiteral("Droit")},
        {"élément coupé", {}, longue, longue},
        {"les deux", QStringLiteral("Droit"), longue, QStringLiteral("Droit\r\n") + longue},
    };
    for (const Cas& k : cas) {
        THoteDrawControls hote;
        auto* l = hote.Ajouter<TDrawCombobox>();
        l->Items() = {k.element};
        l->SetItemIndex(0);
        l->SetHint(k.hint);
        hote.Peindre({{l, Bounds(0, 0, 90, 20)}});
        EXPECT_EQ(hote.Hint(5, 5), k.attendu) << k.nom;
    }
}

TEST(VWDrawControls, ImageIntrouvableDonneLaBandeDeRemplacement)
{
    THoteDrawControls hote;
    auto* i = hote.Ajouter<TDrawImage>();
    i->ChargerImage(QStringLiteral("ImageQuiNExistePas"));
    ASSERT_NE(i->Image(), nullptr);
    // The strip holds six pictures of 16 pixels, 96 in all, while LargeurImage gives the width of
    // a single one.
    EXPECT_EQ(i->Image()->Width(), 6 * 16);
    EXPECT_EQ(i->Image()->Height(), 16);
    EXPECT_EQ(i->LargeurImage(), 16);
    EXPECT_EQ(i->HauteurImage(), 16);
    EXPECT_FALSE(i->AccepteCapture());
    hote.Peindre({{i, Bounds(4, 4, 16, 16)}});
    VcVider(hote);
    i->MettreAJourEtat(false, i->TailleZero());
    EXPECT_EQ(CompterPrimitives(VcEnr(hote.Canvas()), GenrePrim::Draw), 1);
}

}   // namespace
