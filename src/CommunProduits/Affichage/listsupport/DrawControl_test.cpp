/*
 * Checks what a light control inherits from the base: press and click, hover, hit tests, hints,
 * repainting and the command face. A tiny control that fills its rectangle is placed by a test
 * host, which forwards mouse events and offers two canvases that record what is drawn. A test that
 * expects no drawing empties the recording first, because placing the control already draws. The
 * last test uses a check box and real images instead, to see which of the two surfaces hover
 * feedback lands on.
 */
#include "CommunProduits/Affichage/listsupport/DrawControl.h"

#include "CommunProduits/Affichage/drawing/PainterCanvas.h"
#include "CommunProduits/Affichage/listsupport/HoteDrawControls_test.h"
#include "CommunProduits/Affichage/listsupport/VWDrawControls.h"
#include "CommunProduits/Affichage/saisie/InterfacesControles.h"

#include <QImage>
#include <QPainter>
#include <QTest>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

using namespace EssaiDrawControls;
using GenrePrim = TRecordedPrimitive::Genre;

// Fills its rectangle in the client colour and writes its caption where it was placed.
class TDcControle : public TDrawControl
{
    VW_CLASS(TDcControle, TDrawControl)
public:
    using inherited::inherited;
    // Draws on GetCanvas() rather than on FCanvas, so that hover and press drawing can go to the
    // window canvas.
    void Dessiner() override
    {
        TCanvas* c = GetCanvas();
        c->Brush.Color = clAqua;
        c->FillRect(GetRect());
        if (!FCaption.isEmpty()) {
            FRectTexte = GetRect();
            c->TextOut(FRectTexte.Left, FRectTexte.Top, FCaption);
        }
    }
    int32_t GetLargeurContenu() override { return 60; }
};

// The cast is unchecked: it holds for the canvases of THoteDrawControls, not for the
// TPainterCanvas pair of the last test.
TRecordingCanvas& DcEnregistrement(TCanvas* ACanvas)
{
    return *static_cast<TRecordingCanvas*>(ACanvas);
}

// An inactive control takes no press and shows the default cursor; a press still held when it
// becomes inactive is dropped.
TEST(DrawControl, InactifIgnoreLaPressionEtRendLeCurseurParDefaut)
{
    THoteDrawControls hote;
    hote.show();
    auto* c = hote.Ajouter<TDcControle>();
    hote.Peindre({{c, Bounds(10, 10, 60, 20)}});

    QTest::mouseMove(&hote, QPoint(20, 15));
    EXPECT_EQ(hote.Curseur(), CurseurDrawControl);
    QTest::mousePress(&hote, Qt::LeftButton, {}, QPoint(20, 15));
    EXPECT_TRUE(c->Presse());

    // Made inactive while held: the next press releases it instead of pressing it.
    c->SetActif(false);
    c->MouseDown({TShiftStateElement::ssLeft}, 20, 15);
    EXPECT_FALSE(c->Presse());
    EXPECT_FALSE(c->Etats().Contient(TEtatDrawControl::edcSurvol));
    QTest::mouseRelease(&hote, Qt::LeftButton, {}, QPoint(20, 15));

    QTest::mouseMove(&hote, QPoint(25, 16));
    EXPECT_EQ(hote.Curseur(), crDefault);
    EXPECT_EQ(c->GetCurseurEnPoint(25, 16), crDefault);
    EXPECT_EQ(hote.cursor().shape(), Qt::ArrowCursor);
}

// The enabled flag tells whether the control belongs to the current paint: once cleared, the
// control draws nothing and no hit finds it, although its rectangle is unchanged.
TEST(DrawControl, HorsDeLaPeintureNiDessineNiTrouve)
{
    THoteDrawControls hote;
    auto* c = hote.Ajouter<TDcControle>();
    hote.Peindre({{c, Bounds(10, 10, 60, 20)}});
    auto& canvas = DcEnregistrement(hote.Canvas());
    ASSERT_TRUE(c->ContientPoint({15, 15}));

    c->SetEnabled(false);
    canvas.Vider();
    c->Repeindre();
    EXPECT_TRUE(canvas.Primitives().empty());
    EXPECT_FALSE(c->ContientPoint({15, 15}));
    int32_t x = 15, y = 15;
    EXPECT_EQ(hote.ControleEn(x, y), nullptr);

    c->SetEnabled(true);
    c->Repeindre();
    EXPECT_EQ(CompterPrimitives(canvas, GenrePrim::FillRect), 2);   // the background, then the control
}

// DessinerA stores the position and takes the cell's colour in all three cases, but paints only
// when the control is neither hot nor direct.
TEST(DrawControl, DessinerASurvoleOuDirectPlaceSansPeindre)
{
    struct Cas { const char* nom; bool direct; bool survol; bool peint; };
    const Cas cas[] = {
        {"normal", false, false, true},
        {"survolé", false, true, false},
        {"direct", true, false, false},
    };
    for (const Cas& k : cas) {
        THoteDrawControls hote;
        auto* c = hote.Ajouter<TDcControle>(k.direct);
        c->SetLargeur(50);
        c->SetHauteur(16);
        c->SetEnabled(true);
        if (k.survol) c->MettreAJourEtat(true, c->TailleZero());
        // MettreAJourEtat may have drawn the hot control already, so both recordings are emptied
        // before DessinerA is measured.
        DcEnregistrement(hote.Canvas()).Vider();
        DcEnregistrement(hote.CanvasDirect()).Vider();
        // The control takes the brush of the cell it is placed in.
        hote.Canvas()->Brush = {clYellow, TBrushStyle::bsSolid};
        hote.CanvasDirect()->Brush = {clYellow, TBrushStyle::bsSolid};
        c->DessinerA({30, 40});
        EXPECT_EQ(c->GetPosition(), (TPoint{30, 40})) << k.nom;
        EXPECT_EQ(c->GetCouleurs().FClientColor, clYellow) << k.nom;
        const size_t n = DcEnregistrement(hote.Canvas()).Primitives().size() +
                         DcEnregistrement(hote.CanvasDirect()).Primitives().size();
        EXPECT_EQ(n > 0, k.peint) << k.nom;
    }
}

// The control's own hint wins whatever the caption. Without one, the caption comes back only where
// it does not fit: "Oui" in 200 pixels gives nothing, the long one in 30 gives itself.
TEST(DrawControl, HintSeulementPourUneCaptionCoupee)
{
    struct Cas { const char* nom; QString hint; QString caption; int32_t largeur; QString attendu; };
    const QString longue = QStringLiteral("Une légende bien trop longue pour la case");
    const Cas cas[] = {
        {"hint propre", QStringLiteral("Aide"), longue, 30, QStringLiteral("Aide")},
        {"caption entière", {}, QStringLiteral("Oui"), 200, {}},
        {"caption coupée", {}, longue, 30, longue},
        {"sans caption", {}, {}, 30, {}},
    };
    for (const Cas& k : cas) {
        THoteDrawControls hote;
        auto* c = hote.Ajouter<TDcControle>();
        c->SetHint(k.hint);
        c->SetCaption(k.caption);
        hote.Peindre({{c, Bounds(0, 0, k.largeur, 16)}});
        EXPECT_EQ(hote.Hint(5, 5), k.attendu) << k.nom;
    }
}

// A new caption repaints at once; setting the same one again must draw nothing.
TEST(DrawControl, SetCaptionIdentiqueNeRepeintPas)
{
    THoteDrawControls hote;
    auto* c = hote.Ajouter<TDcControle>();
    hote.Peindre({{c, Bounds(0, 0, 60, 16)}});
    auto& canvas = DcEnregistrement(hote.Canvas());
    c->SetCaption(QStringLiteral("Lundi"));
    EXPECT_FALSE(canvas.Primitives().empty());
    canvas.Vider();
    c->SetCaption(QStringLiteral("Lundi"));
    EXPECT_TRUE(canvas.Primitives().empty());
    c->SetCaption(QStringLiteral("Mardi"));
    EXPECT_EQ(TextesDessines(canvas), QStringList{QStringLiteral("Mardi")});
}

// The pressed state must be gone even when the click handler throws, and the exception must still
// reach the caller.
TEST(DrawControl, ClicRelacheMemeQuandLeGestionnaireLeve)
{
    THoteDrawControls hote;
    auto* c = hote.Ajouter<TDcControle>();
    hote.Peindre({{c, Bounds(0, 0, 60, 16)}});
    int32_t appels = 0;
    c->SetOnClick([&](TDrawControl*) {
        ++appels;
        throw std::runtime_error("refus");
    });
    c->MouseDown({TShiftStateElement::ssLeft}, 5, 5);
    EXPECT_THROW(c->Click(5, 5), std::runtime_error);
    EXPECT_EQ(appels, 1);
    EXPECT_FALSE(c->Presse());
    // Without a press nothing happens.
    c->Click(5, 5);
    EXPECT_EQ(appels, 1);
}

// The command face acts on the control itself, and dropping the last reference to it does not free
// the control.
TEST(DrawControl, FaceDeCommandeSansLiberation)
{
    THoteDrawControls hote;
    auto* c = hote.Ajouter<TDcControle>();
    hote.Peindre({{c, Bounds(10, 20, 60, 16)}});
    c->SetPointReference({100, 200});
    {
        // The inner block ends the life of cmd, so that the count can be checked at zero after it.
        RefPtr<IActionCmd> cmd = Interroger<IActionCmd>(static_cast<TObjetInterfacable*>(c));
        ASSERT_TRUE(cmd);
        // Enabled on the command face is the control's active flag; visible, further down, is the
        // control's enabled flag.
        cmd->SetEnabled(false);
        EXPECT_FALSE(c->GetActif());
        cmd->SetEnabled(true);
        cmd->SetHint(QStringLiteral("Aide"));
        EXPECT_EQ(c->GetHint(), QStringLiteral("Aide"));
        cmd->DebutAction();
        EXPECT_TRUE(c->EnfonceExterne());
        EXPECT_TRUE(c->Etats().Contient(TEtatDrawControl::edcSurvol));
        cmd->FinAction();
        EXPECT_FALSE(c->EnfonceExterne());
        // The reference point is added to the control's place: 100 + 10 and 200 + 20, then 220 +
        // 16 = 236 for the lower left corner.
        EXPECT_EQ(cmd->RectEcran(), Bounds(110, 220, 60, 16));
        EXPECT_EQ(cmd->PointSousCoinBasGauche(), (TPoint{110, 236}));
        cmd->SetVisible(false);
        EXPECT_FALSE(c->GetEnabled());
        EXPECT_GT(c->NbReferences(), 0);
    }
    // The last reference gone, the host still owns a live control.
    EXPECT_EQ(c->NbReferences(), 0);
    EXPECT_EQ(c->GetHint(), QStringLiteral("Aide"));
}

// The window canvas in Qt: an overlay the host paints over its bitmap in paintEvent.
class TDcHoteAvecCalque : public QWidget
{
public:
    TDcHoteAvecCalque()
        : FBitmap(160, 40, QImage::Format_ARGB32_Premultiplied), FCalque(160, 40, QImage::Format_ARGB32_Premultiplied)
    {
        resize(160, 40);
        FBitmap.fill(Qt::white);
        // As the overlay starts transparent, a non-zero alpha marks a pixel that was drawn on.
        FCalque.fill(Qt::transparent);
        FCanvas = std::make_unique<TPainterCanvas>(&FBitmap);
        FCanvasDirect = std::make_unique<TPainterCanvas>(&FCalque);
    }
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.drawImage(0, 0, FBitmap);
        p.drawImage(0, 0, FCalque);
    }
    // The images are declared before the canvases that paint on them: members are destroyed in
    // reverse order, so a canvas does not outlive its image.
    QImage FBitmap;
    QImage FCalque;
    std::unique_ptr<TPainterCanvas> FCanvas;
    std::unique_ptr<TPainterCanvas> FCanvasDirect;
};

TEST(DrawControl, SurvolDessineSurLeCalqueDeLaFenetre)
{
    TDcHoteAvecCalque hote;
    // Owned here and declared after the host, so it is freed while the host's canvases still
    // exist.
    std::unique_ptr<TDrawCheckbox, FreeObjectDeleter> c(
        NewObject<TDrawCheckbox>(&hote, hote.FCanvas.get(), hote.FCanvasDirect.get(), false, CurseurDrawControl));
    c->SetCaption(QStringLiteral("Droit"));
    c->SetEnabled(true);
    c->SetLargeur(100);
    c->SetHauteur(16);
    hote.FCanvas->Brush = {clWhite, TBrushStyle::bsSolid};
    c->DessinerA({10, 10});
    const QImage avant = hote.grab().toImage();
    EXPECT_EQ(qAlpha(hote.FCalque.pixel(12, 12)), 0);

    c->MettreAJourEtat(true, c->TailleZero());
    const int32_t h = c->GetHauteur();
    // The box lies on the overlay; the caption stays on the bitmap only.
    EXPECT_NE(qAlpha(hote.FCalque.pixel(10, 10 + h / 2)), 0);
    // From two pixels past the box, taken as wide as the control is high, to the right edge at 10
    // + 100, the overlay must be untouched.
    for (int32_t x = 10 + h + 2; x < 110; ++x)
        for (int32_t y = 10; y < 10 + h; ++y) ASSERT_EQ(qAlpha(hote.FCalque.pixel(x, y)), 0) << x << "," << y;
    const QImage apres = hote.grab().toImage();
    EXPECT_NE(avant.pixel(10, 10 + h / 2), apres.pixel(10, 10 + h / 2));
    EXPECT_EQ(avant.pixel(10 + h + 10, 10 + h / 2), apres.pixel(10 + h + 10, 10 + h / 2));
}

}   // namespace
