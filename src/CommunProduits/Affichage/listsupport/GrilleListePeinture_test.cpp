// The paint pipeline in a plain host: what is painted into the off-screen picture, in which
// regions, what the owner sees of the row walk, and what an error leaves behind.
#include "CommunProduits/Affichage/listsupport/GrilleColonnesEssai_test.h"

#include "CommunProduits/Affichage/drawing/Graphic.h"
#include "CommunProduits/Affichage/drawing/JeuxCouleurs.h"
#include "CommunProduits/Affichage/drawing/PainterCanvas.h"
#include "application/ApplicationVelloriaVcl.h"
#include "core/Exception.h"
#include "core/containers/ReserveBlocs.h"

#include <QApplication>
#include <QPainter>
#include <QTest>
#include <algorithm>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

using namespace EssaiColonnes;

namespace {

// The feedback steps the hover and selection pieces own, counted.
class TGrillePeinte : public TVelloriaListe
{
public:
    using TVelloriaListe::TVelloriaListe;
    int32_t FSoulignements = 0, FFleches = 0, FMarques = 0, FCadres = 0;

protected:
    void TracerLigneSeparation(TCanvas& C, int32_t X1, int32_t X2, int32_t Y) override
    {
        ++FSoulignements;
        TVelloriaListe::TracerLigneSeparation(C, X1, X2, Y);
    }
    void DessinerFlecheTri(int32_t, const TRect&) override { ++FFleches; }
    void DessinerMarquesSelection() override { ++FMarques; }
    void DessinerCadreFocus() override { ++FCadres; }
};

// The walk as letters: S saved, A first row, V advanced, R restored; a sort on the first column.
class TProprietairePeinture : public TProprietaireEssai
{
public:
    void DoSurSauverPointeurs() override { FMarche += QLatin1Char('S'); }
    void DoSurAccederAuPremier(TListCoord) override { FMarche += QLatin1Char('A'); }
    void DoSurAvancer(TListCoord) override { FMarche += QLatin1Char('V'); }
    void DoSurRestaurerPointeurs() override { FMarche += QLatin1Char('R'); }
    int32_t NombreTris() const override { return 1; }
    int32_t RangCurseurTri(int32_t) const override { return 1; }
    void DoOnDrawCell(int32_t ACol, int32_t ARow, const TRect& ARect, TListOkTDrawState AState) override
    {
        TProprietaireEssai::DoOnDrawCell(ACol, ARow, ARect, AState);
        if (FEchec && ACol == FEchec->X && ARow == FEchec->Y) throw Exception(QStringLiteral("cellule cassée"));
    }
    void DoSurModification() override
    {
        if (FGrille) FGrille->PeindreGrille();
    }

    QString FMarche;
    std::optional<TListCoord> FEchec;
    TVelloriaListe* FGrille = nullptr;
};

struct TPeinture
{
    QWidget FHote;
    TProprietairePeinture FOwner;
    TGrillePeinte FGrille{&FOwner, &FHote};
    RefPtr<IInterfaceurListe> FSource;

    // Four columns of 100 pixels, one title row, rows of 20 pixels, red lines.
    explicit TPeinture(int32_t ALignes = 8, int32_t AFixedCols = 1)
    {
        FGrille.SetDefaultRowHeight(20);
        FGrille.resize(600, 200);
        for (int32_t i = 0; i < 4; ++i)
            FGrille.AjouterColonne(new TColonneEssai(QStringLiteral("C%1").arg(i), 100, QString()));
        FGrille.SetRowCount(ALignes);
        FGrille.SetFixedRows(1);
        FGrille.SetFixedCols(AFixedCols);
        FGrille.ReinitialiserTopLeft();
        FGrille.Dessin().FCouleurLignes = clRed;
        FGrille.Dessin().FCouleurLignesFixes = clRed;
        auto* source = NewObject<TInterfaceurEssai>(ALignes);
        FSource = source;
        FGrille.SetInterfaceurListe(source);
        FOwner.FGrille = &FGrille;
    }
    TColonneEssai* Colonne(int32_t I) { return static_cast<TColonneEssai*>(FGrille.ColonneAffichee(I)); }
    QRgb Pixel(int32_t X, int32_t Y) const { return FGrille.Image().pixel(X, Y); }
    bool ContientRouge() const
    {
        const QImage& i = FGrille.Image();
        for (int32_t y = 0; y < i.height(); ++y)
            for (int32_t x = 0; x < i.width(); ++x)
                if (i.pixel(x, y) == qRgb(255, 0, 0)) return true;
        return false;
    }
};

int32_t GMessages = 0;
void CompterMessage(const QString&, const QString&) { ++GMessages; }

// Two picture blocks given back to the reserve after ARemplir wrote in them: the next pictures
// are made on memory that keeps what it held.
void RendreDeuxBlocs(const std::function<void(QByteArray&)>& ARemplir)
{
    QByteArray a = ReserveBlocs::Prendre(4 << 20, 0, 0, ReserveBlocs::Genre::Images);
    QByteArray b = ReserveBlocs::Prendre(4 << 20, 0, 0, ReserveBlocs::Genre::Images);
    for (QByteArray* bloc : {&a, &b}) {
        ARemplir(*bloc);
        ReserveBlocs::Rendre(*bloc, ReserveBlocs::Genre::Images);
    }
}

void RemplirDe5A(QByteArray& ABloc) { std::memset(ABloc.data(), 0x5A, size_t(ABloc.size())); }

}   // namespace

TEST(PeintureGrille, LaLigneDeCreationSeuleNeTraceNiTitresNiMarques)
{
    struct Cas
    {
        int32_t FixedRows;
        bool    Attendus;
    };
    for (const Cas cas : {Cas{1, false}, Cas{2, true}}) {
        TPeinture p;
        p.FGrille.SetFixedRows(cas.FixedRows);
        p.FGrille.SetOkTOptions(TOkTOptions{TOkTOption::AvecCreation});
        p.FGrille.PeindreGrille();
        const QImage sansValeur = p.FGrille.Image().copy();
        EXPECT_EQ(p.FGrille.FSoulignements > 0, cas.Attendus) << cas.FixedRows;
        EXPECT_EQ(p.FGrille.FFleches, cas.Attendus ? 1 : 0) << cas.FixedRows;
        EXPECT_EQ(p.FGrille.FMarques, cas.Attendus ? 1 : 0) << cas.FixedRows;
        // The focus frame ends every paint.
        EXPECT_EQ(p.FGrille.FCadres, 1) << cas.FixedRows;
        p.Colonne(2)->Highlighted = true;
        p.FGrille.PeindreGrille();
        EXPECT_EQ(p.FGrille.Image() != sansValeur, cas.Attendus) << cas.FixedRows;
    }
}

TEST(PeintureGrille, SansLignesLesCellulesSeTouchent)
{
    TPeinture avec;
    avec.FGrille.PeindreGrille();
    EXPECT_TRUE(avec.ContientRouge());
    // The line between columns 1 and 2 on a data row.
    const int32_t xLigne = avec.Colonne(1)->DisplayRect().Right;
    EXPECT_EQ(avec.Pixel(xLigne, 50), qRgb(255, 0, 0));

    TPeinture sans;
    sans.FGrille.SetOptions(TListOptions{TListOption::goThumbTracking});
    sans.FGrille.PeindreGrille();
    EXPECT_FALSE(sans.ContientRouge());
    EXPECT_EQ(sans.Colonne(2)->DisplayRect().Left, sans.Colonne(1)->DisplayRect().Right);
    EXPECT_EQ(sans.Colonne(1)->DisplayRect().Left, 100);
}

TEST(PeintureGrille, UneColonneSansBordGaucheCouvreLaLigne)
{
    TPeinture p;
    p.FGrille.PeindreGrille();
    const int32_t xLigne = p.Colonne(1)->DisplayRect().Right;
    ASSERT_EQ(p.Pixel(xLigne, 50), qRgb(255, 0, 0));
    // Column 2 without its left border, column 1 without its right one: the cell covers the line.
    p.Colonne(1)->Borders = TColonneBorders{TColonneBorder::cbLeft};
    p.Colonne(2)->Borders = TColonneBorders{TColonneBorder::cbRight};
    p.FGrille.PeindreGrille();
    EXPECT_NE(p.Pixel(xLigne, 50), qRgb(255, 0, 0));
    // The line between columns 0 and 1 is still there.
    EXPECT_EQ(p.Pixel(p.Colonne(0)->DisplayRect().Right, 50), qRgb(255, 0, 0));
}

TEST(PeintureGrille, MarcheDesLignesParRegionEtCellulesVisiblesSeulement)
{
    // 1000 rows of 20 pixels and their lines in 200 pixels: the title row and nine data rows
    // are seen (the ninth is cut); one walk per region that shows data rows.
    TPeinture p(1000);
    p.FGrille.PeindreGrille();
    const QString region = QStringLiteral("SA") + QString(8, QLatin1Char('V')) + QStringLiteral("R");
    EXPECT_EQ(p.FOwner.FMarche, region + region);
    int32_t maxLigne = 0;
    for (const TListCoord& c : p.FOwner.FCellulesDessinees) maxLigne = std::max(maxLigne, c.Y);
    EXPECT_EQ(maxLigne, 9);
    EXPECT_EQ(p.FOwner.FCellulesDessinees.size(), 4 * 10);

    // Without fixed columns, one region of data rows.
    TPeinture q(1000, 0);
    q.FGrille.PeindreGrille();
    EXPECT_EQ(q.FOwner.FMarche, region);
}

TEST(PeintureGrille, LibelleLongTropLargeRemplaceParLeCourt)
{
    const auto peindre = [](const QString& ALong, const QString& ACourt) {
        TPeinture p;
        p.FGrille.SetFixedRows(2);
        p.FGrille.SetOkTOptions(TOkTOptions{TOkTOption::AvecCreation});
        p.FGrille.SetCouleurLigneCreation(clWhite);
        p.FGrille.LibelleCreationLong = ALong;
        p.FGrille.LibelleCreationCourt = ACourt;
        p.FGrille.PeindreGrille();
        return p.FGrille.Image().copy();
    };
    const QImage court = peindre(QString(), QStringLiteral("Ajouter"));
    EXPECT_EQ(peindre(QString(300, QLatin1Char('W')), QStringLiteral("Ajouter")), court);
    EXPECT_NE(peindre(QStringLiteral("Ajouter une ligne"), QStringLiteral("Ajouter")), court);
}

TEST(PeintureGrille, EtapesDePeinture)
{
    struct Cas
    {
        int32_t Refus;
        QList<int32_t> Etapes;
        bool Cellules;
    };
    const Cas cas[] = {{-1, {0, 1, 2}, true}, {0, {0, 2}, false}, {1, {0, 1, 2}, false}};
    for (const Cas& c : cas) {
        TPeinture p;
        QList<int32_t> etapes;
        p.FGrille.OnEtapePeinture = [&](QObject*, int32_t AEtape, bool& AAutoriser) {
            etapes.append(AEtape);
            if (AEtape == c.Refus) AAutoriser = false;
        };
        p.FGrille.Peindre();
        EXPECT_EQ(etapes, c.Etapes) << c.Refus;
        EXPECT_EQ(!p.FOwner.FCellulesDessinees.isEmpty(), c.Cellules) << c.Refus;
        // A refusal at stage 1 ends the paint like any other end.
        EXPECT_FALSE(p.FGrille.EnPeinture()) << c.Refus;
        EXPECT_EQ(p.FGrille.PeinturesImbriquees(), 0) << c.Refus;
    }
}

TEST(PeintureGrille, ExceptionDUneCelluleRougeFinDePeintureEtUnMessage)
{
    TPeinture p;
    p.FOwner.FEchec = TListCoord{2, 3};
    GMessages = 0;
    const auto ancien = DefinirAfficheurMessageApplication(&CompterMessage);
    // A paint event as the window system sends it.
    QImage ecran(600, 200, QImage::Format_ARGB32_Premultiplied);
    p.FGrille.render(&ecran);
    DefinirAfficheurMessageApplication(ancien);
    EXPECT_EQ(GMessages, 1);
    EXPECT_FALSE(p.FGrille.EnPeinture());
    EXPECT_EQ(p.FGrille.PeinturesImbriquees(), 0);
    EXPECT_EQ(p.FGrille.FCadres, 1);
    const TRect r = p.FGrille.CellRect(2, 3);
    EXPECT_EQ(p.Pixel(r.Left + r.Width() / 2, r.Top + r.Height() / 2), qRgb(255, 0, 0));
    // The walk was closed on the way out.
    EXPECT_TRUE(p.FOwner.FMarche.endsWith(QLatin1Char('R')));
}

TEST(PeintureGrille, CopieSansRepeindreTantQueRienNAChange)
{
    TPeinture p;
    QImage ecran(600, 200, QImage::Format_ARGB32_Premultiplied);
    p.FGrille.render(&ecran);
    const qsizetype n = p.FOwner.FCellulesDessinees.size();
    ASSERT_GT(n, 0);
    p.FGrille.render(&ecran);
    EXPECT_EQ(p.FOwner.FCellulesDessinees.size(), n);
    // What is on the screen is the picture.
    EXPECT_EQ(ecran.pixel(50, 50), p.FGrille.Image().pixel(50, 50));
    p.FGrille.InvaliderListe();
    p.FGrille.render(&ecran);
    EXPECT_EQ(p.FOwner.FCellulesDessinees.size(), 2 * n);
    // opaque: copied to the window line by line, never blended
    EXPECT_EQ(p.FGrille.Image().depth(), 32);
    EXPECT_FALSE(p.FGrille.Image().hasAlphaChannel());
    EXPECT_EQ(p.FGrille.Image().devicePixelRatio(), p.FGrille.devicePixelRatioF());
}

// The grid's picture has no alpha channel: what a list draws on an opaque ground must give the
// same pixels there as on a premultiplied picture (smoothed text, pictures with alpha, veils,
// smoothed shapes), and the same once shown over a window.
TEST(PeintureGrille, UneImageSansAlphaDonneLesMemesPixelsQuAvecAlpha)
{
    QImage picto(24, 24, QImage::Format_ARGB32_Premultiplied);
    picto.fill(Qt::transparent);
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 24; ++x)
            if ((x - 12) * (x - 12) + (y - 12) * (y - 12) < 100)
                picto.setPixelColor(x, y, QColor(20 + 9 * x, 200 - 7 * y, 90, 40 + 8 * x));
    const TGraphic image(picto);
    const auto dessiner = [&](QImage::Format AFormat) {
        QImage cible(320, 120, AFormat);
        cible.fill(QColor(250, 249, 246));
        TPainterCanvas c(&cible);
        c.Brush.Style = TBrushStyle::bsSolid;
        c.Brush.Color = RGB(0, 120, 215);
        c.FillRect(Rect(0, 20, 320, 40));
        c.Pen.Color = RGB(200, 30, 30);
        c.Rectangle(Rect(4, 44, 60, 70));
        c.Ellipse(Rect(70, 44, 110, 84));
        c.Polygon({{120, 44}, {160, 50}, {130, 90}});
        c.MoveTo(0, 100);
        c.LineTo(320, 103);
        c.Brush.Style = TBrushStyle::bsClear;
        for (const TColor couleur : {RGB(0, 0, 0), RGB(255, 255, 255), RGB(180, 40, 160)}) {
            c.Font.Color = couleur;
            c.Font.Height = couleur == RGB(0, 0, 0) ? -11 : -15;
            c.TextOut(4 + 100 * (couleur & 3), 22, QStringLiteral("Évènement 12 — àéîõü"));
            c.TextOut(170, 44 + 20 * (couleur & 3), QStringLiteral("Avertissement"));
        }
        c.Draw(280, 0, image);
        c.StretchDraw(Rect(200, 60, 260, 120), image);
        c.AlphaBlend(Rect(0, 30, 320, 80), image, 80);
        return cible;
    };
    const QImage avecAlpha = dessiner(QImage::Format_ARGB32_Premultiplied);
    const QImage sansAlpha = dessiner(QImage::Format_RGB32);
    EXPECT_EQ(sansAlpha.convertToFormat(QImage::Format_ARGB32_Premultiplied), avecAlpha);
    QImage fenetreA(320, 120, QImage::Format_RGB32), fenetreB(320, 120, QImage::Format_RGB32);
    fenetreA.fill(Qt::magenta);
    fenetreB.fill(Qt::magenta);
    QPainter(&fenetreA).drawImage(QPoint(0, 0), avecAlpha);
    QPainter(&fenetreB).drawImage(QPoint(0, 0), sansAlpha);
    EXPECT_EQ(fenetreA, fenetreB);
}

// A paint that makes new pictures leaves the overlay clear, whatever its block held (pictures are
// drawn on kept blocks, which keep their bytes), a paint cut short by a failing cell too.
TEST(PeintureGrille, UneSurcoucheNeuveEstTransparenteApresLaPeinture)
{
    for (const bool echec : {false, true}) {
        ReserveBlocs::Vider();
        RendreDeuxBlocs(RemplirDe5A);
        ASSERT_EQ(ReserveBlocs::NombreGardes(ReserveBlocs::Genre::Images), 2);
        TPeinture p;
        if (echec) p.FOwner.FEchec = TListCoord{2, 3};
        p.FGrille.resize(800, 400);
        const auto ancien = DefinirAfficheurMessageApplication(&CompterMessage);
        QImage ecran(800, 400, QImage::Format_ARGB32_Premultiplied);
        p.FGrille.render(&ecran);
        DefinirAfficheurMessageApplication(ancien);
        // both pictures were made on the kept blocks
        EXPECT_EQ(ReserveBlocs::NombreGardes(ReserveBlocs::Genre::Images), 0) << echec;
        const QImage& surcouche = p.FGrille.ImageSurcouche();
        ASSERT_GE(surcouche.sizeInBytes(), qsizetype(1) << 20);
        const uchar* octets = surcouche.constBits();
        EXPECT_TRUE(std::all_of(octets, octets + surcouche.sizeInBytes(), [](uchar c) { return c == 0; })) << echec;
        EXPECT_EQ(ecran.pixel(400, 390), p.FGrille.Image().pixel(400, 390)) << echec;
    }
    ReserveBlocs::Vider();
}

// Whatever its block held, the overlay is clear under the first drawing made on it, through any of
// the canvas' ways of drawing, and clear again each time the screen is restored.
TEST(PeintureGrille, LeTraceSurLaSurcoucheLaTrouveClaire)
{
    const std::vector<std::pair<const char*, std::function<void(TCanvas&)>>> traces = {
        {"rectangle", [](TCanvas& c) {
             c.Brush.Style = TBrushStyle::bsSolid;
             c.Brush.Color = clBlue;
             c.FillRect(Rect(10, 10, 30, 30));
         }},
        {"texte", [](TCanvas& c) {
             c.Brush.Style = TBrushStyle::bsClear;
             c.Font.Color = clBlue;
             c.TextOut(10, 10, QStringLiteral("Survol"));
         }},
        {"peintre", [](TCanvas& c) { static_cast<TPainterCanvas&>(c).Painter().fillRect(QRect(10, 10, 20, 20), Qt::blue); }},
    };
    // pixels drawn inside the corner where the drawing goes, and outside it
    const auto compter = [](const QImage& AImage) {
        std::pair<int, int> n{0, 0};
        for (int y = 0; y < AImage.height(); ++y)
            for (int x = 0; x < AImage.width(); ++x)
                if (AImage.pixel(x, y) != 0) ++(x < 120 && y < 40 ? n.first : n.second);
        return n;
    };
    for (const auto& [nom, tracer] : traces) {
        ReserveBlocs::Vider();
        RendreDeuxBlocs(RemplirDe5A);
        TPeinture p;
        p.FGrille.resize(800, 400);
        QImage ecran(800, 400, QImage::Format_ARGB32_Premultiplied);
        p.FGrille.render(&ecran);
        ASSERT_EQ(ReserveBlocs::NombreGardes(ReserveBlocs::Genre::Images), 0) << nom;
        TCanvas* c = p.FGrille.CanvasFenetre();
        ASSERT_NE(c, nullptr) << nom;
        for (int tour = 0; tour < 2; ++tour) {
            tracer(*c);
            const auto [dedans, dehors] = compter(p.FGrille.ImageSurcouche());
            EXPECT_GT(dedans, 0) << nom << ' ' << tour;
            EXPECT_EQ(dehors, 0) << nom << ' ' << tour;
            p.FGrille.RestaurerEcran();
            EXPECT_EQ(compter(p.FGrille.ImageSurcouche()), std::make_pair(0, 0)) << nom << ' ' << tour;
        }
    }
    ReserveBlocs::Vider();
}

// A new picture is drawn on a kept block, which keeps its bytes, and a picture of the same size
// again over the last paint: whatever the block held, each layout gives the picture a block filled
// with the list's ground gives, after a first paint and after a second one over it.
TEST(PeintureGrille, UneImageSeDessineLaMemeQuoiQueTienneSonBloc)
{
    struct TCas
    {
        const char* Nom;
        int32_t Lignes;
        int32_t FixedCols;
        std::function<void(TPeinture&)> Preparer;
        std::function<void(TPeinture&)> Changer;
    };
    const auto largeurs = [](TPeinture& AP, std::initializer_list<int32_t> ALargeurs) {
        int32_t i = 0;
        for (const int32_t l : ALargeurs) AP.FGrille.SetColWidths(i++, l);
    };
    const std::vector<TCas> cas = {
        {"peu de lignes", 8, 1, {}, [](TPeinture& AP) { AP.FGrille.SetRowCount(5); }},
        {"lignes jusqu'en bas", 40, 1, {}, [](TPeinture& AP) { AP.FGrille.SetRowHeights(3, 0); }},
        {"sans colonne fixe", 40, 0, {}, [](TPeinture& AP) { AP.FGrille.SetRowHeights(6, 35); }},
        {"deux colonnes fixes", 40, 2, {}, [](TPeinture& AP) { AP.FGrille.SetRowCount(12); }},
        {"colonnes jusqu'au bord", 40, 1, [&](TPeinture& AP) { largeurs(AP, {199, 199, 199, 199}); },
         [&](TPeinture& AP) { largeurs(AP, {199, 199, 199, 200}); }},
        {"colonnes au-delà du bord", 40, 1, [&](TPeinture& AP) { largeurs(AP, {300, 300, 300, 300}); },
         [](TPeinture& AP) { AP.FGrille.SetLeftCol(2); }},
        {"lignes de colonnes", 40, 1, [](TPeinture& AP) {
             AP.Colonne(1)->DrawLines = true;
             AP.Colonne(2)->DrawLines = true;
         }, [](TPeinture& AP) { AP.Colonne(2)->DrawLines = false; }},
        {"bords de colonnes", 40, 1, [](TPeinture& AP) {
             AP.Colonne(1)->Borders = TColonneBorders{TColonneBorder::cbLeft};
             AP.Colonne(2)->Borders = TColonneBorders{TColonneBorder::cbRight};
         }, [](TPeinture& AP) { AP.FGrille.SetRowHeights(2, 0); }},
        {"sans lignes", 40, 1, [](TPeinture& AP) { AP.FGrille.SetOptions(TListOptions{TListOption::goThumbTracking}); },
         [](TPeinture& AP) { AP.FGrille.SetRowCount(9); }},
        {"lignes de deux pixels", 40, 1, [](TPeinture& AP) { AP.FGrille.SetListLineWidth(2); },
         [](TPeinture& AP) { AP.FGrille.SetRowCount(9); }},
    };
    // the picture of a paint of the layout, then of a second one after its change (or of one paint
    // of the changed layout, with AChangee), drawn on kept blocks holding AOctet, or the list's
    // ground when AOctet is negative
    const auto peindre = [](const TCas& ACas, int AOctet, bool AChangee) {
        ReserveBlocs::Vider();
        TPeinture p(ACas.Lignes, ACas.FixedCols);
        p.FGrille.resize(800, 400);
        if (ACas.Preparer) ACas.Preparer(p);
        if (AChangee && ACas.Changer) ACas.Changer(p);
        const uint32_t couleur = uint32_t(ColorToRGB(p.FGrille.Dessin().FCouleurFond));
        const QRgb fond = qRgb(int(couleur & 0xFF), int((couleur >> 8) & 0xFF), int((couleur >> 16) & 0xFF));
        RendreDeuxBlocs([&](QByteArray& ABloc) {
            if (AOctet >= 0) std::memset(ABloc.data(), AOctet, size_t(ABloc.size()));
            else std::fill_n(reinterpret_cast<QRgb*>(ABloc.data()), ABloc.size() / 4, fond);
        });
        QImage ecran(800, 400, QImage::Format_ARGB32_Premultiplied);
        p.FGrille.render(&ecran);
        const QImage premiere = p.FGrille.Image().copy();
        if (!AChangee && ACas.Changer) ACas.Changer(p);
        p.FGrille.InvaliderListe();
        p.FGrille.render(&ecran);
        return std::make_pair(premiere, p.FGrille.Image().copy());
    };
    for (const TCas& c : cas) {
        const QImage premiere = peindre(c, -1, false).first;
        const QImage changee = peindre(c, -1, true).first;
        for (const int octet : {0x5A, 0x00}) {
            const auto images = peindre(c, octet, false);
            EXPECT_EQ(images.first, premiere) << c.Nom << ", first paint over " << octet;
            EXPECT_EQ(images.second, changee) << c.Nom << ", second paint over " << octet;
        }
    }
    ReserveBlocs::Vider();
}

// A full repaint of a shown grid is one paint event, not a second copy of the same picture.
TEST(PeintureGrille, UneInvalidationUnePeinture)
{
    TPeinture p;
    struct TCompteur : QObject
    {
        int32_t N = 0;
        bool eventFilter(QObject*, QEvent* AEvent) override
        {
            if (AEvent->type() == QEvent::Paint) ++N;
            return false;
        }
    } compteur;
    p.FHote.resize(600, 200);
    p.FHote.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&p.FHote));
    QTest::qWait(20);
    p.FGrille.installEventFilter(&compteur);
    for (int32_t i = 0; i < 3; ++i) {
        const qsizetype cellules = p.FOwner.FCellulesDessinees.size();
        compteur.N = 0;
        p.FGrille.InvaliderListe();
        QTest::qWait(50);
        EXPECT_EQ(compteur.N, 1) << i;
        EXPECT_GT(p.FOwner.FCellulesDessinees.size(), cellules) << i;
        EXPECT_TRUE(p.FGrille.ImageAJour());
    }
}

TEST(PeintureGrille, RienPendantLEvenementDuProprietaire)
{
    TPeinture p;
    p.FGrille.DeplacerCourante(1, 2, true);
    p.FGrille.Modification();
    EXPECT_TRUE(p.FOwner.FCellulesDessinees.isEmpty());
    EXPECT_EQ(p.FGrille.FCadres, 0);
    p.FGrille.PeindreGrille();
    EXPECT_FALSE(p.FOwner.FCellulesDessinees.isEmpty());
}
