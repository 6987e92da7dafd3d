// 500 buttons painted into one picture: our flat image buttons (a glyph, a glyph with its caption
// below, a PNG picture) beside Qt's QToolButton with an icon and a text at the same sizes, both
// rendered with QWidget::render (ours from their kept pictures, and with every picture changed
// before each frame); and ours painted straight through the canvas.
#include "BancsQt.h"
#include "CommunProduits/Affichage/boutons/FlatBoutonImage.h"
#include "CommunProduits/Affichage/drawing/DessinGlyphe.h"
#include "CommunProduits/Affichage/drawing/PainterCanvas.h"
#include "CommunProduits/Affichage/html/PoliceIcones.h"

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QToolButton>
#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

namespace {

constexpr int Nombre = 500;
constexpr int Largeur = 1400;
constexpr int Hauteur = 1200;

enum class Genre { Glyphe, GlypheLibelle, Png };

Genre GenreDe(int i)
{
    return static_cast<Genre>(i % 3);
}

QSize Taille(Genre AGenre)
{
    switch (AGenre) {
    case Genre::Glyphe: return {28, 28};
    case Genre::GlypheLibelle: return {70, 56};
    case Genre::Png: return {40, 40};
    }
    return {};
}

QPoint Position(int i)
{
    return {(i % 20) * 70, (i / 20) * 48};
}

// Shown (off-screen): rendering a hidden widget makes Qt lay out its whole window again each
// time, which would measure Qt's bookkeeping rather than the buttons.
void Montrer(QWidget& ASupport)
{
    ASupport.resize(Largeur, Hauteur);
    ASupport.show();
    ASupport.ensurePolished();
    QCoreApplication::processEvents();
}

struct Boutons
{
    QWidget support;
    std::vector<TVWFlatBoutonImage*> Liste;
    Boutons()
    {
        for (int i = 0; i < Nombre; ++i) {
            auto* b = new TVWFlatBoutonImage(&support);
            b->SetAutosize(false);
            switch (GenreDe(i)) {
            case Genre::Glyphe: b->SetGlyphe(C_icon_cog, clNone); break;
            case Genre::GlypheLibelle:
                b->SetGlyphe(C_icon_photo, clNone);
                b->SetCaption(QStringLiteral("Photo %1").arg(i));
                break;
            case Genre::Png:
                b->SetNomImage(QStringLiteral("Information"));
                b->SetButtonStates(TypeButtonStates::bs1Etat);
                break;
            }
            b->resize(Taille(GenreDe(i)));
            Liste.push_back(b);
        }
        Montrer(support);
    }
};

struct BoutonsQt
{
    QWidget support;
    std::vector<QToolButton*> Liste;
    BoutonsQt()
    {
        const TGraphic glyphe = BitmapInfoChar(
            TypeInfoChar::CreateBasic(C_icon_cog, clBlack, TypeOrnaFontState::efsNormal, TypeOrnaFontRatio::rNormal),
            TSize{20, 20}, clWhite);
        const QIcon iconeGlyphe(QPixmap::fromImage(glyphe.Image()));
        const QIcon iconePng(QStringLiteral(":/images/png/Information"));
        for (int i = 0; i < Nombre; ++i) {
            auto* b = new QToolButton(&support);
            b->setAutoRaise(true);
            switch (GenreDe(i)) {
            case Genre::Glyphe: b->setIcon(iconeGlyphe); break;
            case Genre::GlypheLibelle:
                b->setIcon(iconeGlyphe);
                b->setText(QStringLiteral("Photo %1").arg(i));
                b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
                break;
            case Genre::Png: b->setIcon(iconePng); break;
            }
            b->setIconSize(QSize(20, 20));
            b->resize(Taille(GenreDe(i)));
            Liste.push_back(b);
        }
        Montrer(support);
    }
};

// Each frame: AAvant on the buttons, then every button rendered through QWidget::render.
template <typename TListe, typename FAvant>
void RendreChaqueImage(benchmark::State& AEtat, const TListe& AListe, FAvant AAvant)
{
    QImage image(Largeur, Hauteur, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : AEtat) {
        AAvant();
        image.fill(Qt::white);
        QPainter p(&image);
        for (int i = 0; i < Nombre; ++i) AListe[size_t(i)]->render(&p, Position(i), QRegion(), {});
        benchmark::DoNotOptimize(image.constBits());
    }
    AEtat.SetItemsProcessed(AEtat.iterations() * Nombre);
}

void BM_TVWFlatBoutonImage_Render(benchmark::State& AEtat)
{
    Boutons boutons;
    RendreChaqueImage(AEtat, boutons.Liste, [] {});
}

// The worst case of the kept picture: every button changed since the last frame, so each one is
// painted into its picture and then copied. This is the row like for like with Qt's, which paints
// every button at every frame.
void BM_TVWFlatBoutonImage_Render_ToutChange(benchmark::State& AEtat)
{
    Boutons boutons;
    RendreChaqueImage(AEtat, boutons.Liste, [&] {
        for (TVWFlatBoutonImage* b : boutons.Liste) b->SetOrnaFontRatio(b->OrnaFontRatio());
    });
}

void BM_QToolButton_Render(benchmark::State& AEtat)
{
    BoutonsQt boutons;
    RendreChaqueImage(AEtat, boutons.Liste, [] {});
}

void BM_TVWFlatBoutonImage_Canvas(benchmark::State& AEtat)
{
    Boutons boutons;
    QImage image(Largeur, Hauteur, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : AEtat) {
        image.fill(Qt::white);
        QPainter p(&image);
        for (int i = 0; i < Nombre; ++i) {
            TVWFlatBoutonImage* b = boutons.Liste[size_t(i)];
            p.save();
            p.translate(Position(i));
            {
                TPainterCanvas c(p, Rect(0, 0, b->width(), b->height()));
                b->Tracer(c);
            }
            p.restore();
        }
        benchmark::DoNotOptimize(image.constBits());
    }
    AEtat.SetItemsProcessed(AEtat.iterations() * Nombre);
}

} // namespace

BENCHMARK(BM_TVWFlatBoutonImage_Render)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TVWFlatBoutonImage_Render_ToutChange)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QToolButton_Render)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TVWFlatBoutonImage_Canvas)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return ExecuterBancsQt(argc, argv, ChargerPoliceIcones); }
