/*
 * Exercises a value-sized bar of zones and a group of toggle buttons through a test host whose
 * canvas records what is drawn. Each test builds its own host, adds a control, fills its zones or
 * buttons, then paints. The paint has to come before any mouse call, because it computes the
 * rectangles that hit testing uses and from which the tests take their click positions. Drawing is
 * checked by emptying the recording, forcing a repaint and counting primitives; selection is
 * checked by reading the state back from the control or from its callbacks.
 */
#include "CommunProduits/Affichage/listsupport/DrawZoneRects.h"

#include "CommunProduits/Affichage/listsupport/HoteDrawControls_test.h"
#include "core/Format.h"

#include <gtest/gtest.h>

namespace {

using namespace EssaiDrawControls;
using GenrePrim = TRecordedPrimitive::Genre;
using ZrZoneRect = TDrawZoneRects::TZoneRect;

// Only value, states and hint vary between tests; the other fields keep their defaults, so a zone
// has no caption and starts unselected unless AEtats says otherwise.
ZrZoneRect ZrZone(double AValeur, TZoneStates AEtats = {}, const QString& AHint = {})
{
    ZrZoneRect z;
    z.FValue = AValeur;
    z.FStates = AEtats;
    z.FHint = AHint;
    return z;
}

// The cast is unchecked: it relies on the host having created its canvas as a TRecordingCanvas.
TRecordingCanvas& ZrCanvas(THoteDrawControls& AHote)
{
    return *static_cast<TRecordingCanvas*>(AHote.Canvas());
}

// Reads the live zone, so the result follows every press and drag. AIndex must be a valid zone
// index.
bool ZrSelectionnee(TDrawZoneRects* ABarre, int32_t AIndex)
{
    return ABarre->Zones()[AIndex].FStates.Contient(TZoneState::zsSelected);
}

// In mode 0 the width is shared by value: 1, 1 and 2 out of 4 give 25, 25 and 50 of the 100
// pixels. Every zone but the last then reaches one pixel into the next, hence 0 to 26, 25 to 51
// and 50 to 100.
TEST(DrawZoneRects, ZonesProportionnellesSeChevauchentDUnPixel)
{
    THoteDrawControls hote;
    auto* b = hote.Ajouter<TDrawZoneRects>();
    b->Zones() = {ZrZone(1), ZrZone(1), ZrZone(2)};
    hote.Peindre({{b, Bounds(0, 0, 100, 20)}});
    const auto& z = b->Zones();
    // The height is the bar's own (font based), less a pixel above and below.
    const auto horizontal = [](const TRect& r) { return std::pair(r.Left, r.Right); };
    EXPECT_EQ(horizontal(z[0].FRect), std::pair(0, 26));
    EXPECT_EQ(horizontal(z[1].FRect), std::pair(25, 51));
    EXPECT_EQ(horizontal(z[2].FRect), std::pair(50, 100));
    EXPECT_EQ(z[0].FRect.Top, 1);
    EXPECT_EQ(z[0].FRect.Bottom, b->GetHauteur() - 1);

    // A share under two pixels still gets two.
    b->Zones() = {ZrZone(1), ZrZone(1000)};
    // The rectangles date from the last paint, so the new zones need another one. The share of the
    // first is 100 * 1 / 1001, about 0.1 pixel, which is raised to the minimum.
    hote.Peindre({{b, Bounds(0, 0, 100, 20)}});
    EXPECT_EQ(b->Zones()[0].FRect.Left, 0);
    EXPECT_EQ(b->Zones()[0].FRect.Right, 3);   // 2 wide, then one pixel over its neighbour
    EXPECT_EQ(b->Zones()[1].FRect.Left, 2);
}

TEST(DrawZoneRects, PourcentagesEtFormatNombre)
{
    const QChar sep = FormatSettings().DecimalSeparator;
    struct Cas { double valeur; int32_t decimales; QString attendu; };
    // ADecimales adds to the digits of the integer part: 33.33 with 1 gets three digits and gives
    // 33.3, while 0.25 with 3 gets four and still shows two decimals, since trailing zeros are
    // dropped. The separator comes from the locale, so it is not written out here.
    const Cas cas[] = {
        {12.5, 1, QStringLiteral("12") + sep + QStringLiteral("5")},
        {40, 1, QStringLiteral("40")},
        {-75, 1, QStringLiteral("-75")},
        {100.0 / 3, 1, QStringLiteral("33") + sep + QStringLiteral("3")},
        {0.25, 3, QStringLiteral("0") + sep + QStringLiteral("25")},
    };
    for (const Cas& k : cas) EXPECT_EQ(TDrawZoneRects::FormatNombre(k.valeur, k.decimales), k.attendu) << k.valeur;

    THoteDrawControls hote;
    auto* b = hote.Ajouter<TDrawZoneRects>();
    b->Zones() = {ZrZone(2), ZrZone(-3)};
    // The percentage texts are filled in during the paint, so both switches must be set before it.
    b->SetRecalculerTextes(true);
    b->SetAvecNumeros(true);
    hote.Peindre({{b, Bounds(0, 0, 200, 20)}});
    EXPECT_DOUBLE_EQ(b->Total(), 5);   // -3 counts 3
    EXPECT_EQ(b->Zones()[0].FNumCaption, QStringLiteral("40%"));
    // The sign survives in the text although the size uses the absolute value: 3 of 5 is 60%,
    // shown as -60%, and takes 120 of the 200 pixels.
    EXPECT_EQ(b->Zones()[1].FNumCaption, QStringLiteral("-60%"));
    EXPECT_EQ(b->Zones()[1].FRect.Width(), 120);
}

// The share line is the percentage followed by value over total: 1 of 4 gives 25 and 3 of 4 gives
// 75. It follows the zone's own hint after a line break; with no hint, as in the second zone, the
// break goes too.
TEST(DrawZoneRects, HintDUneZoneAvecSaPart)
{
    THoteDrawControls hote;
    auto* b = hote.Ajouter<TDrawZoneRects>();
    b->Zones() = {ZrZone(1, {}, QStringLiteral("Lundi")), ZrZone(3)};
    hote.Peindre({{b, Bounds(0, 0, 100, 20)}});
    EXPECT_EQ(hote.Hint(5, 10), QStringLiteral("Lundi\r\n 25 (1/4)"));
    EXPECT_EQ(hote.Hint(60, 10), QStringLiteral(" 75 (3/4)"));
}

TEST(DrawZoneRects, RienNEstPeintAuDelaDuBordDroit)
{
    THoteDrawControls hote;
    auto* b = hote.Ajouter<TDrawZoneRects>();
    b->SetMode(1);
    // In mode 1 this text sets the width of the zones, so how many fit depends on the font. The
    // test therefore counts them instead of expecting a fixed number.
    b->SetTexteLargeur(QStringLiteral("00000"));
    for (int32_t i = 0; i < 8; ++i) b->Zones().append(ZrZone(1));
    hote.Peindre({{b, Bounds(0, 0, 100, 20)}});
    // Counts the leading zones that end within the 100 pixels. The two assertions after the loop
    // make sure that at least one fits and at least one does not; otherwise the comparison below
    // would prove nothing.
    int32_t visibles = 0;
    while (visibles < b->Zones().size() && b->Zones()[visibles].FRect.Right <= 100) ++visibles;
    ASSERT_GT(visibles, 0);
    ASSERT_LT(visibles, 8);
    ZrCanvas(hote).Vider();
    b->MettreAJourEtat(false, b->TailleZero());
    // A zone that would cross the right edge is left out whole, not clipped.
    EXPECT_EQ(CompterPrimitives(ZrCanvas(hote), GenrePrim::Rectangle), visibles);
}

TEST(DrawZoneRects, ZonesInactivesEtInvisiblesJamaisChoisies)
{
    THoteDrawControls hote;
    auto* b = hote.Ajouter<TDrawZoneRects>();
    b->SetMode(2);
    b->SetModeSelection(2);
    b->Zones() = {ZrZone(1), ZrZone(1, {TZoneState::zsDisabled}), ZrZone(1, {TZoneState::zsInvisible}), ZrZone(1),
                  ZrZone(1)};
    hote.Peindre({{b, Bounds(0, 0, 100, 20)}});
    const TShiftState gauche{TShiftStateElement::ssLeft};

    for (int32_t i : {1, 2}) {
        const TRect r = b->Zones()[i].FRect;
        b->MouseDown(gauche, r.Left + 2, 10);
        EXPECT_EQ(b->IndexPresse(), -1) << i;
        // Releasing first makes the next move a plain hover instead of the continuation of a drag.
        b->MouseUp(gauche, r.Left + 2, 10);
        b->MouseMove({}, r.Left + 2, 10);
        EXPECT_EQ(b->IndexSurvol(), -1) << i;
        EXPECT_EQ(b->GetCurseurEnPoint(r.Left + 2, 10), crDefault) << i;
    }
    // A drag from zone 0 to zone 4 covers the disabled and invisible zones but passes over them:
    // only 0, 3 and 4 become selected.
    b->MouseDown(gauche, 2, 10);
    b->MouseMove(gauche, b->Zones()[4].FRect.Left + 2, 10);
    b->MouseUp(gauche, b->Zones()[4].FRect.Left + 2, 10);
    EXPECT_TRUE(ZrSelectionnee(b, 0));
    EXPECT_FALSE(ZrSelectionnee(b, 1));
    EXPECT_FALSE(ZrSelectionnee(b, 2));
    EXPECT_TRUE(ZrSelectionnee(b, 3));
    EXPECT_TRUE(ZrSelectionnee(b, 4));

    // The invisible zone keeps its place and is not drawn.
    ZrCanvas(hote).Vider();
    b->MettreAJourEtat(false, b->TailleZero());
    const auto rectangles = ZrCanvas(hote).DuGenre(GenrePrim::Rectangle);
    // Five zones less the invisible one; the disabled zone is still drawn.
    EXPECT_EQ(rectangles.size(), 4u);
    for (const auto& p : rectangles) EXPECT_NE(p.Rect, b->Zones()[2].FRect);
    // In mode 2 neighbours meet exactly, without the one pixel overlap of mode 0.
    EXPECT_EQ(b->Zones()[2].FRect.Left, b->Zones()[1].FRect.Right);
}

TEST(DrawZoneRects, Mode3DeselectionneEtPropageEnGlissant)
{
    THoteDrawControls hote;
    auto* b = hote.Ajouter<TDrawZoneRects>();
    b->SetMode(2);
    b->SetModeSelection(3);
    // All zones start selected so that the press on zone 1 clears it. The drag then spreads that
    // cleared state instead of toggling each zone it meets.
    for (int32_t i = 0; i < 5; ++i) b->Zones().append(ZrZone(1, {TZoneState::zsSelected}));
    QList<std::tuple<int32_t, int32_t, bool>> selections;
    b->SetOnSelection([&](TDrawControl*, int32_t a, int32_t z, bool s) { selections.append({a, z, s}); });
    QList<int32_t> clics;
    b->SetOnZoneClick([&](TDrawControl*, int32_t i) { clics.append(i); });
    hote.Peindre({{b, Bounds(0, 0, 100, 20)}});
    const TShiftState gauche{TShiftStateElement::ssLeft};
    const auto milieu = [&](int32_t i) { return b->Zones()[i].FRect.Left + 3; };

    b->MouseDown(gauche, milieu(1), 10);
    EXPECT_FALSE(ZrSelectionnee(b, 1));
    b->MouseMove(gauche, milieu(3), 10);
    const bool attendu[5] = {true, false, false, false, true};
    for (int32_t i = 0; i < 5; ++i) EXPECT_EQ(ZrSelectionnee(b, i), attendu[i]) << i;
    EXPECT_TRUE(b->MouseUp(gauche, milieu(3), 10));
    // The first notification covers the pressed zone alone, the second the range reached by the
    // drag. The first carries true even though zone 1 ends up cleared.
    const QList<std::tuple<int32_t, int32_t, bool>> selectionsAttendues = {{1, 1, true}, {1, 3, false}};
    EXPECT_EQ(selections, selectionsAttendues);
    // The click is reported once, for the zone where the press began, not for zone 3 where the
    // button was released.
    EXPECT_EQ(clics, QList<int32_t>{1});
    EXPECT_EQ(b->IndexPresse(), -1);
}

TEST(DrawZoneRects, GlisserHorsDeLaBarreGardeLaPremiereOuLaDerniereZone)
{
    THoteDrawControls hote;
    auto* b = hote.Ajouter<TDrawZoneRects>();
    b->SetMode(2);
    b->SetModeSelection(2);
    for (int32_t i = 0; i < 4; ++i) b->Zones().append(ZrZone(1));
    hote.Peindre({{b, Bounds(10, 10, 100, 20)}});
    const TShiftState gauche{TShiftStateElement::ssLeft};
    const int32_t debut = b->Zones()[1].FRect.Left + 3;
    b->MouseDown(gauche, debut, 15);

    // Both cases continue the same press on zone 1, so their order matters. The first extends the
    // range to 1 to 3; the second turns it into 0 to 1, and zones 2 and 3 must fall back to their
    // state before the press.
    struct Cas { const char* nom; int32_t x, y; bool attendu[4]; };
    const Cas cas[] = {
        {"à droite, au-dessus", 500, -40, {false, true, true, true}},
        {"à gauche, en dessous", -300, 200, {true, true, false, false}},
    };
    for (const Cas& k : cas) {
        // Copies are needed because ContientPointXY moves the point through its reference
        // parameters. The moved point is what the drag receives.
        int32_t x = k.x, y = k.y;
        ASSERT_TRUE(b->ContientPointXY(x, y)) << k.nom;
        EXPECT_TRUE(b->Zones().first().FRect.Contains({x, y}) || b->Zones().last().FRect.Contains({x, y})) << k.nom;
        b->MouseMove(gauche, x, y);
        for (int32_t i = 0; i < 4; ++i) EXPECT_EQ(ZrSelectionnee(b, i), k.attendu[i]) << k.nom << " " << i;
    }
}

TEST(DrawZoneRects, BarreSansZoneNePeintRienEtNeRepondAAucunPoint)
{
    for (uint8_t mode : {uint8_t(0), uint8_t(1), uint8_t(2)}) {
        THoteDrawControls hote;
        auto* b = hote.Ajouter<TDrawZoneRects>();
        b->SetMode(mode);
        b->SetModeSelection(2);
        // The bar takes ownership of this end control, so the test does not free it.
        if (mode == 2) b->SetControleFin(NewObject<TDrawZoneRects>(&hote, hote.Canvas(), hote.CanvasDirect(), false, 0));
        hote.Peindre({{b, Bounds(0, 0, 100, 20)}});
        ZrCanvas(hote).Vider();
        b->MettreAJourEtat(false, b->TailleZero());
        // With no zones, mode 2 must record nothing at all, even with an end control set. The
        // other modes are only held to drawing no rectangle.
        if (mode == 2) {
            EXPECT_TRUE(ZrCanvas(hote).Primitives().empty());
        }
        EXPECT_EQ(CompterPrimitives(ZrCanvas(hote), GenrePrim::Rectangle), 0) << int(mode);
        int32_t x = 50, y = 10;
        // Without a first or last zone there is nothing to move the point to, so the call reports
        // false.
        EXPECT_FALSE(b->ContientPointXY(x, y)) << int(mode);
        EXPECT_EQ(b->ZoneEnPoint(50, 10), -1);
        EXPECT_EQ(hote.Hint(50, 10), QString());
        b->MouseDown({TShiftStateElement::ssLeft}, 50, 10);
        EXPECT_FALSE(b->MouseUp({TShiftStateElement::ssLeft}, 50, 10));
    }
}

// ---- button groups ------------------------------------------------------------------------------

TDrawGroupButtons::TGroupButton ZrBouton(const QString& ACaption, bool ACoche = false, bool AActif = true)
{
    TDrawGroupButtons::TGroupButton b;
    b.FCaption = ACaption;
    b.FChecked = ACoche;
    b.FEnabled = AActif;
    b.FActiveClr = TGroupButtonColor::clrGreen;
    return b;
}

// Gathers all the checks in one list, so that a comparison also catches a change to a button that
// was not pressed.
QList<bool> ZrCoches(TDrawGroupButtons* AGroupe)
{
    QList<bool> r;
    for (int32_t i = 0; i < AGroupe->NombreBoutons(); ++i) r.append(AGroupe->EstCoche(i));
    return r;
}

// Each case presses the middle button while it is checked. Mode 0 lets it be cleared, leaving
// none; mode 1 keeps it, as one must stay checked; mode 2 clears it and leaves the third button
// alone.
TEST(DrawGroupButtons, ModesSurLeBoutonCoche)
{
    struct Cas { uint8_t mode; QList<bool> avant; QList<bool> apres; };
    const Cas cas[] = {
        {0, {false, true, false}, {false, false, false}},
        {1, {false, true, false}, {false, true, false}},
        {2, {false, true, true}, {false, false, true}},
    };
    for (const Cas& k : cas) {
        THoteDrawControls hote;
        auto* g = hote.Ajouter<TDrawGroupButtons>();
        g->SetModeSelection(k.mode);
        for (int32_t i = 0; i < 3; ++i) g->Boutons().append(ZrBouton(QString::number(i), k.avant[i]));
        hote.Peindre({{g, Bounds(0, 0, 100, 20)}});
        const TRect r = g->Boutons()[1].FRect;
        g->MouseDown({TShiftStateElement::ssLeft}, r.Left + 2, 10);
        EXPECT_EQ(ZrCoches(g), k.apres) << int(k.mode);
    }
}

TEST(DrawGroupButtons, ChangementRefuseRemetTousLesBoutons)
{
    THoteDrawControls hote;
    auto* g = hote.Ajouter<TDrawGroupButtons>();
    g->Boutons() = {ZrBouton(QStringLiteral("Lun"), true), ZrBouton(QStringLiteral("Mar")),
                    ZrBouton(QStringLiteral("Mer"), false, false)};
    QList<int32_t> demandes;
    // The handler can veto a change by clearing accepte. Checking Mar in mode 0 would uncheck Lun,
    // so a refusal has to restore both, not just the pressed button.
    g->SetOnChange([&](TDrawControl*, int32_t i, bool& accepte) {
        demandes.append(i);
        accepte = false;
    });
    hote.Peindre({{g, Bounds(0, 0, 100, 20)}});
    g->MouseDown({TShiftStateElement::ssLeft}, g->Boutons()[1].FRect.Left + 2, 10);
    EXPECT_EQ(demandes, QList<int32_t>{1});
    EXPECT_EQ(ZrCoches(g), (QList<bool>{true, false, false}));
    // A disabled button is not pressed at all.
    g->MouseDown({TShiftStateElement::ssLeft}, g->Boutons()[2].FRect.Left + 2, 10);
    EXPECT_EQ(demandes.size(), 1);
    EXPECT_EQ(g->GetCurseurEnPoint(g->Boutons()[2].FRect.Left + 2, 10), crDefault);
    EXPECT_EQ(g->GetCurseurEnPoint(g->Boutons()[1].FRect.Left + 2, 10), CurseurDrawControl);
    // The statistics text lists the checked caption in brackets, so it also shows that Lun is
    // still the checked one.
    EXPECT_EQ(TexteStatDrawControl(g->EtatStatistiques()), QStringLiteral("[Lun]"));
}

TEST(DrawGroupButtons, TroisBoutonsDansCentPixels)
{
    THoteDrawControls hote;
    auto* g = hote.Ajouter<TDrawGroupButtons>();
    // The pixel positions below hold only for a spacing of 2, so the test stops here if scaling
    // gives another value.
    ASSERT_EQ(g->Ecart(), 2);
    for (int32_t i = 0; i < 3; ++i) g->Boutons().append(ZrBouton(QString::number(i)));
    hote.Peindre({{g, Bounds(0, 0, 100, 20)}});
    const auto& b = g->Boutons();
    const int32_t h = g->GetHauteur();
    // Buttons start every 36 pixels: 32 of width and a gap of 4, twice the spacing. The last one
    // ends at the edge of the control and is 28 wide.
    EXPECT_EQ(b[0].FRect, Rect(0, 0, 32, h));
    EXPECT_EQ(b[1].FRect, Rect(36, 0, 68, h));
    EXPECT_EQ(b[2].FRect, Rect(72, 0, 100, h));
    EXPECT_EQ(g->BoutonEnPoint(34, 5), -1);   // in a gap
    EXPECT_EQ(g->BoutonEnPoint(80, 5), 2);
}

TEST(DrawGroupButtons, GroupeSansBoutonNePeintRien)
{
    THoteDrawControls hote;
    auto* g = hote.Ajouter<TDrawGroupButtons>();
    hote.Peindre({{g, Bounds(0, 0, 100, 20)}});
    EXPECT_TRUE(ZrCanvas(hote).Primitives().empty());
    EXPECT_EQ(g->GetLargeurContenu(), 0);
    EXPECT_EQ(g->BoutonEnPoint(50, 10), -1);
    // These two calls have no result to check; they must simply cope with an empty button list.
    g->MouseDown({TShiftStateElement::ssLeft}, 50, 10);
    g->MouseMove({}, 50, 10);
    EXPECT_EQ(g->GetHintComplet(50, 10), QString());
    EXPECT_EQ(TexteStatDrawControl(g->EtatStatistiques()), QString());
}

}   // namespace
