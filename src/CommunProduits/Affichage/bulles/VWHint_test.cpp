/*
 * Checks the hint window, its manager, the tip window and the drawn captions. Tests that measure a
 * hint open an active form first, because measuring returns an empty rectangle without one; one
 * test relies on there being none. The expected widths are written for 96 pixels per inch. The
 * caption tests paint on a recording canvas and read back the list of primitives, which tells what
 * was drawn and in which order.
 */
#include "CommunProduits/Affichage/bulles/AfficherLibelle.h"
#include "CommunProduits/Affichage/bulles/VWHint.h"

#include "CommunProduits/Affichage/drawing/RecordingCanvas.h"
#include "CommunProduits/Affichage/html/VWHTMLUtils.h"

#include <gtest/gtest.h>

#include <QApplication>
#if defined(__SANITIZE_ADDRESS__)
// The address sanitizer's allocation hooks (its runtime has them; GCC ships no header).
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*)(const volatile void*, std::size_t),
                                                          void (*)(const volatile void*));
#endif
#include <QHelpEvent>
#include <QTest>
#include <QToolTip>

#include <atomic>

namespace {

using G = TRecordedPrimitive::Genre;

// A shown and active form, as the hints need one.
struct TFicheActive
{
    QWidget fiche;
    TFicheActive()
    {
        fiche.resize(200, 100);
        fiche.show();
        fiche.activateWindow();
        // Activation is asynchronous, so the constructor waits for it; a test that went on too
        // early would only get empty hints.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&fiche));
    }
};

// Long enough to need several lines at a width of 450, and shared by the wrapping and marker
// tests.
const QString LongTexte = QStringLiteral(
    "Le serveur de données n'a pas répondu dans le délai prévu : vérifiez que le service est démarré "
    "sur la machine distante, que le pare-feu laisse passer le port 21200 et que l'adresse saisie est "
    "la bonne, puis relancez la connexion depuis la console.");

TEST(VWHint, OnlyAnEmptyTextKeepsThePlatformToolTip)
{
    TFicheActive f;
    // Its constructor installs the event filter, so from here on the tips Qt shows in this test
    // pass through it.
    THintManager gestionnaire;
    for (const QString& texte : {QString(), QStringLiteral("Salle 12")}) {
        // The manager takes the text by non-const reference, hence the copy.
        QString t = texte;
        bool peut = true;
        TInformationsBulle info;
        gestionnaire.OnShowHint(t, peut, info);
        EXPECT_EQ(info.HintWindowCommun, !texte.isEmpty()) << texte.toStdString();
    }

    // Through Qt's tool tip, as every control shows its hint: none without a text.
    auto* sansBulle = new QWidget(&f.fiche);
    QHelpEvent aide(QEvent::ToolTip, QPoint(5, 5), f.fiche.mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(sansBulle, &aide);
    // The window is created at the first hint, so a null pointer proves that none has been shown
    // yet.
    EXPECT_EQ(gestionnaire.Fenetre(), nullptr);

    auto* avecBulle = new QWidget(&f.fiche);
    avecBulle->setToolTip(QStringLiteral("Salle 12"));
    // The whole chain runs inside this call: the widget asks Qt for its tip, the label's show
    // event reaches the filter, and the filter shows the hint. No event loop is needed before the
    // checks below.
    QApplication::sendEvent(avecBulle, &aide);
    ASSERT_NE(gestionnaire.Fenetre(), nullptr);
    EXPECT_TRUE(gestionnaire.Fenetre()->isVisible());
    EXPECT_FALSE(gestionnaire.Fenetre()->Bitmap().isNull());
    // The hiding of Qt's label is queued, so it takes effect only once events are processed.
    QCoreApplication::processEvents();
    EXPECT_FALSE(QToolTip::isVisible());   // ours in its place

    QMouseEvent clic(QEvent::MouseButtonPress, QPointF(1, 1), QPointF(1, 1), Qt::LeftButton, Qt::LeftButton, {});
    // Sent to the control and not to the hint: the filter on the application sees it all the same,
    // and hides the hint.
    QApplication::sendEvent(avecBulle, &clic);
    EXPECT_FALSE(gestionnaire.Fenetre()->isVisible());
}

TEST(VWHint, NoActiveFormNoHint)
{
    TVWHintCommun bulle;
    // A precondition: a form left active by another test would make the hint measurable and void
    // this one.
    ASSERT_EQ(QApplication::activeWindow(), nullptr);
    const TRect r = bulle.CalcHintRect(450, QStringLiteral("Salle 12"));
    EXPECT_EQ(r.Width(), 0);
    EXPECT_EQ(r.Height(), 0);
}

TEST(VWHint, TheSameHtmlIsMeasuredAndDrawnOnce)
{
    TFicheActive f;
    TVWHintCommun bulle;
    const QString html = MarquerChaineHTML(QStringLiteral("<b>Salle 12</b><br>Capacité : 30 places"), 300);
    const TRect r1 = bulle.CalcHintRect(450, html);
    ASSERT_GT(r1.Width(), 0);
    ASSERT_GT(r1.Height(), 0);
    EXPECT_LE(r1.Width(), 300);
    // The key changes when another picture is made or the pixels are modified, so an equal key
    // later shows that the bitmap was kept.
    const qint64 dessin = bulle.Bitmap().cacheKey();
    EXPECT_EQ(bulle.Bitmap().size(), QSize(r1.Width(), r1.Height()));
    // The last line is whole: ink just above the bottom margin, none in it.
    const QImage& b = bulle.Bitmap();
    // Looks for a dark pixel in the rows from ADe up to, but not including, AA.
    auto encre = [&b](int ADe, int AA) {
        for (int y = ADe; y < AA; ++y)
            for (int x = 0; x < b.width(); ++x)
                if (qGray(b.pixel(x, y)) < 128) return true;
        return false;
    };
    EXPECT_TRUE(encre(b.height() - 12, b.height() - 3));
    // The two last rows can be expected blank because the border is not in the bitmap; the window
    // adds it when it paints.
    EXPECT_FALSE(encre(b.height() - 2, b.height()));

    const TRect r2 = bulle.CalcHintRect(450, html);
    EXPECT_EQ(r2, r1);
    EXPECT_EQ(bulle.Bitmap().cacheKey(), dessin);   // neither measured nor drawn again

    const TRect r3 = bulle.CalcHintRect(450, MarquerChaineHTML(QStringLiteral("<b>Salle 13</b>"), 300));
    EXPECT_NE(bulle.Bitmap().cacheKey(), dessin);
    // One line against two: the new text was measured, not given the previous rectangle.
    EXPECT_LT(r3.Height(), r1.Height());
    // A plain hint in between clears the document: the same HTML is measured again.
    bulle.CalcHintRect(450, QStringLiteral("Texte"));
    EXPECT_TRUE(bulle.Document().HTMLString().isEmpty());
}

TEST(VWHint, PlainTextWrapsAt450EvenWhenTheCallerAllowsMore)
{
    TFicheActive f;
    TVWHintCommun bulle;
    const TRect court = bulle.CalcHintRect(2000, QStringLiteral("Salle 12"));
    // A single letter gives the height of one line plus the margins, used as the unit below.
    const TRect une = bulle.CalcHintRect(2000, QStringLiteral("M"));
    const TRect r = bulle.CalcHintRect(2000, LongTexte);
    EXPECT_LE(r.Width(), 450 + 2 * 3);
    EXPECT_GT(r.Width(), 400);
    // Taking 2 off removes the margins of 1 above and below, which leaves the bare line height;
    // the wrapped text must hold at least two of them.
    EXPECT_GE(r.Height(), 2 * (une.Height() - 2));   // wrapped on several lines
    EXPECT_LT(court.Width(), 100);
    EXPECT_EQ(court.Height(), une.Height());
    // A narrower caller's width wins.
    EXPECT_LE(bulle.CalcHintRect(200, LongTexte).Width(), 200 + 2 * 3);
    EXPECT_EQ(bulle.Bitmap().size(), QSize(bulle.RectContenu().Width(), bulle.RectContenu().Height()));
}

TEST(VWHint, HtmlMarkerWidthThatCannotBeAWidthTakesTheDefault)
{
    TFicheActive f;
    TVWHintCommun bulle;
    // The marker is built by hand so that it can carry -40. A result wider than 300 shows that the
    // default width was used.
    QString html = QString::fromUtf16(MarqueChaineHTML) + QStringLiteral("[-40]") + LongTexte;
    const TRect r = bulle.CalcHintRect(450, html);
    EXPECT_GT(r.Width(), 300);
    EXPECT_LE(r.Width(), 450);
}

TEST(VWHint, PlacedInsideTheWorkArea)
{
    const TRect zone = Rect(0, 0, 800, 600);
    struct Cas { const char* nom; TPoint point; TSize taille; TRect attendu; };
    // The third case ends at 870, past 800, so its right edge goes to the point and its left to
    // 630, while y does not move. The last one is pushed above the zone, brought back to 0 and cut
    // to 600.
    const Cas cas[] = {
        {"au milieu", {100, 100}, {120, 40}, Rect(100, 100, 220, 140)},
        {"en bas à droite", {790, 590}, {120, 40}, Rect(670, 550, 790, 590)},
        {"à droite seulement", {750, 100}, {120, 40}, Rect(630, 100, 750, 140)},
        {"plus grande que la zone", {10, 10}, {1000, 700}, Rect(0, 0, 800, 600)},
        {"plus haute que la zone, en bas", {10, 500}, {100, 900}, Rect(10, 0, 110, 600)},
    };
    for (const Cas& c : cas) {
        const TRect r = DetailVWHint::PlacerDansZone(zone, c.point, Bounds(0, 0, c.taille.cx, c.taille.cy));
        EXPECT_EQ(r, c.attendu) << c.nom;
    }
    // On the screen itself (the offscreen screen is its own work area).
    const TRect ecran = DetailVWHint::ZoneTravailDuPoint({1, 1});
    // Five pixels from the corner, the hint overflows both ways, so its bottom-right corner ends
    // up on the point.
    const TPoint coin{ecran.Right - 5, ecran.Bottom - 5};
    const TRect r = PlacerDansZoneTravail(coin, Bounds(0, 0, 100, 30));
    EXPECT_EQ(r, Rect(coin.X - 100, coin.Y - 30, coin.X, coin.Y));
}

TEST(VWHint, HintLargerThanTheWorkAreaIsCutToIt)
{
    TFicheActive f;
    TVWHintCommun bulle;
    const TRect ecran = DetailVWHint::ZoneTravailDuPoint({1, 1});
    QString lignes;
    // Enough paragraphs to be taller than the screen, so that the height cut is really reached.
    for (int i = 0; i < 200; ++i) lignes += QStringLiteral("<p>Ligne %1</p>").arg(i);
    const TRect r = bulle.CalcHintRect(450, MarquerChaineHTML(lignes, 450));
    EXPECT_EQ(r.Height(), ecran.Height());
    EXPECT_LE(bulle.Bitmap().height(), ecran.Height());

    bulle.ActivateHintData(r, QStringLiteral("x"), std::make_unique<TVWHintData>(TPoint{20, 20}));
    // At y = 20, a hint as high as the screen overflows the bottom; it is moved up past the top,
    // then back to 0. It fits in width, so x stays 20.
    EXPECT_EQ(bulle.geometry(), QRect(20, 0, r.Width(), ecran.Height()));
}

#if defined(__SANITIZE_ADDRESS__)
namespace {
// The largest block allocated while the hook is on.
std::atomic<std::size_t> PlusGrandBloc{0};
void NoterAllocation(const volatile void*, std::size_t ATaille)
{
    std::size_t avant = PlusGrandBloc.load();
    // Keeps the maximum even if several threads allocate at once: a failed exchange reloads the
    // current value into avant, and the loop stops as soon as that value is large enough. The hook
    // runs during allocations, so it must not allocate memory itself.
    while (ATaille > avant && !PlusGrandBloc.compare_exchange_weak(avant, ATaille)) {}
}
void NoterLiberation(const volatile void*) {}
} // namespace
#endif

// A hint of one 200,000-letter word, plain or HTML: its picture is cut to the work area before
// it is made, never allocated whole and cut afterwards.
TEST(VWHint, LongWordIsCutBeforeItsPictureIsMade)
{
#if !defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the allocation hooks come with the address sanitizer";
#else
    TFicheActive f;
    const TRect ecran = DetailVWHint::ZoneTravailDuPoint({1, 1});
    const QString mot = QStringLiteral("m").repeated(200'000);
    for (const QString& hint : {mot, MarquerChaineHTML(mot, 450)}) {
        TVWHintCommun bulle;
        // Set back to zero for each hint, so that the plain and the HTML runs are judged apart.
        PlusGrandBloc = 0;
        __sanitizer_install_malloc_and_free_hooks(&NoterAllocation, &NoterLiberation);
        const TRect r = bulle.CalcHintRect(450, hint);
        __sanitizer_install_malloc_and_free_hooks(nullptr, nullptr);
        EXPECT_LE(r.Width(), ecran.Width());
        EXPECT_EQ(bulle.Bitmap().size(), QSize(r.Width(), r.Height()));
        // A picture of the whole word would be some 80 MB; the text layout's own blocks take a
        // few MB.
        EXPECT_LE(PlusGrandBloc.load(), std::size_t(ecran.Width()) * std::size_t(ecran.Height()) * 4 + (16u << 20));
    }
#endif
}

TEST(VWHint, TipOpensAboveNearTheRightEdgeWhenThereIsRoom)
{
    TFicheActive f;
    QWidget saisie;
    TInfoTipWindow tip(&saisie);
    const TRect zone = Rect(0, 0, 400, 300);
    const TPoint libre = tip.DisplayHint(QStringLiteral("Nombre entier"), zone, {50, 100});
    EXPECT_EQ(libre, (TPoint{50, 100}));
    // The same text is used three times, so this height holds for the two tips that follow.
    const int32_t h = tip.height();
    const TPoint bord = tip.DisplayHint(QStringLiteral("Nombre entier"), zone, {380, 100});
    EXPECT_EQ(bord, (TPoint{380, 100 - h}));
    // At y = 5 there is no room above, since 5 less the height is not below the zone's top; the
    // tip opens under the point instead.
    const TPoint haut = tip.DisplayHint(QStringLiteral("Nombre entier"), zone, {380, 5});
    EXPECT_EQ(haut, (TPoint{380, 5 + h}));
}

TEST(AfficherLibelle, EmptyTextPaintsNothing)
{
    TRecordingCanvas c;
    EXPECT_EQ(AfficherLibelle(c, clRed, Rect(0, 0, 200, 50), QString(), TAlignment::taCenter,
                              TVerticalAlignment::taVerticalCenter, TypePCaptionFormat::pcfDefault),
              TRect{});
    // The empty text is tested before the fill, so even the red background must be missing.
    EXPECT_TRUE(c.Primitives().empty());
}

TEST(AfficherLibelle, FillsThenPlacesTheTextByBothAlignments)
{
    struct Cas { TAlignment h; TVerticalAlignment v; };
    const Cas cas[] = {{TAlignment::taLeftJustify, TVerticalAlignment::taAlignTop},
                       {TAlignment::taCenter, TVerticalAlignment::taVerticalCenter},
                       {TAlignment::taRightJustify, TVerticalAlignment::taAlignBottom}};
    const TRect zone = Rect(10, 10, 310, 110);
    for (const Cas& k : cas) {
        // Placed in a rectangle of its measured size, the text still takes one line.
        for (const char* texte : {"En haut à gauche", "Paramètres du serveur", "Aucun serveur sélectionné"}) {
            TRecordingCanvas c;
            AfficherLibelle(c, clYellow, zone, QString::fromUtf8(texte), k.h, k.v, TypePCaptionFormat::pcfDefault);
            const auto lignes = c.DuGenre(G::TextOut);
            // A drawing rectangle narrower than the text needs would wrap the last word and record
            // a second line.
            ASSERT_EQ(lignes.size(), 1u) << texte << " " << int(k.h);
            EXPECT_EQ(lignes.front().Texte.toStdString(), texte) << int(k.h);
        }
        TRecordingCanvas c;
        const TRect r = AfficherLibelle(c, clYellow, zone, QStringLiteral("Aucune salle"), k.h, k.v,
                                        TypePCaptionFormat::pcfMainInformation);
        ASSERT_FALSE(c.Primitives().empty());
        // The fill must be the first primitive: painted later, it would cover the text.
        EXPECT_EQ(c.Primitives().front().Type, G::FillRect);
        EXPECT_EQ(c.Primitives().front().Rect, zone);
        EXPECT_EQ(c.Primitives().front().Brush.Color, clYellow);
        EXPECT_TRUE(c.Font.Style.Contient(TFontStyle::fsBold));
        // The sides are 2 pixels in, 10 to 310 becoming 12 to 308, while top and bottom stay at 10
        // and 110.
        const TRect attendu = RectAligne(r.Width(), r.Height(), Rect(12, 10, 308, 110), k.h, k.v);
        EXPECT_EQ(r, attendu) << int(k.h);
        bool texte = false;
        // The text may be recorded as either of two kinds of primitive, so both are accepted.
        for (const auto& p : c.Primitives())
            texte |= (p.Type == G::TextOut || p.Type == G::TextRect) && p.Texte.contains(QStringLiteral("salle"));
        EXPECT_TRUE(texte);
    }
}

TEST(AfficherLibelle, CustomizedFormatKeepsTheFont)
{
    TRecordingCanvas c;
    c.Font.Name = QStringLiteral("Courier New");
    c.Font.SetSize(14);
    AfficherLibelle(c, clWhite, Rect(0, 0, 300, 100), QStringLiteral("Salle"), TAlignment::taCenter,
                    TVerticalAlignment::taVerticalCenter, TypePCaptionFormat::pcfCustomized);
    EXPECT_EQ(c.Font.Name, QStringLiteral("Courier New"));
    // The same canvas with the default format now changes the font, which shows that the format
    // alone kept it before.
    AfficherLibelle(c, clWhite, Rect(0, 0, 300, 100), QStringLiteral("Salle"), TAlignment::taCenter,
                    TVerticalAlignment::taVerticalCenter, TypePCaptionFormat::pcfDefault);
    EXPECT_EQ(c.Font.Name, QStringLiteral("Arial"));
    EXPECT_EQ(c.Font.Size(), 8);
}

} // namespace
