/*
 * Shows an endless progress bar: a group of squares enters on the left, crosses and starts again.
 * A timer calls Battement, which turns the elapsed time into steps; each step moves the position
 * and asks for a paint, and Tracer draws the whole group as one ready-made image, the band. The
 * band is built from the picture and the gauge's height, so a change of picture, colour, count or
 * height builds it again. Decoded pictures, recolourings and bands are kept in static caches
 * shared by the gauges, which is why they belong to the GUI thread.
 */
#include "CommunProduits/Affichage/graphiques/GaugeInfinie.h"

#include "CommunProduits/Affichage/drawing/BitmapChangeColor.h"
#include "CommunProduits/Affichage/drawing/DPI.h"
#include "CommunProduits/Affichage/drawing/GestionPngImage.h"
#include "CommunProduits/Affichage/drawing/JeuxCouleurs.h"
#include "CommunProduits/Affichage/drawing/PainterCanvas.h"
#include "CommunProduits/Affichage/drawing/UtilitairesCouleur.h"
#include "CommunProduits/Affichage/drawing/VWPngImage.h"
#include "core/TempsUtc.h"

#include <QHash>
#include <QPainter>
#include <algorithm>
#include <vector>

// Starts no thread: it moves only when Battement is called. The constructor already reads NbImage
// from the gauge, which must have it set by then.
TAnimationThread::TAnimationThread(TVWGaugeInfinie& AGauge) : FGauge(AGauge)
{
    FMarge = ScaleSelonDPI(2);
    FPosition = PositionEntree();
}

int32_t TAnimationThread::PositionEntree() const
{
    // The position at which the group is just hidden on the left. With a margin of 2 and three
    // squares of 16, it is 2 - 3 * 18 = -52; Tracer adds the margin and draws the 52 wide band
    // from -50 to 2, where the inside of the bar begins.
    return FMarge - FGauge.NbImage() * (FMarge + FLargeurCarre);
}

void TAnimationThread::Demarrer(uint64_t AMaintenantMs)
{
    FActif = true;
    // Only the time base is reset, not the position, so this also serves to resume a paused
    // crossing.
    FDernierPas = AMaintenantMs;
}

void TAnimationThread::Arreter()
{
    FActif = false;
}

void TAnimationThread::Battement(uint64_t AMaintenantMs)
{
    // Also covers a clock that went back: the unsigned subtraction below would otherwise give a
    // huge number of steps.
    if (!FActif || AMaintenantMs <= FDernierPas)
        return;
    const uint64_t pas = (AMaintenantMs - FDernierPas) / PeriodeMs;
    // Advances by whole periods only, so the remainder counts for the next tick. With a period of
    // 10 ms, a tick after 25 ms makes 2 steps and keeps 5 ms.
    FDernierPas += pas * PeriodeMs;
    // A step moves at least one pixel, so this many are enough for a full crossing. For a width of
    // 100 and an entry at -52 the limit is 153, which keeps a long stall from being replayed step
    // by step; the steps beyond it are dropped.
    const uint64_t traversee = uint64_t(std::max(1, FGauge.width() - PositionEntree())) + 1;
    for (uint64_t i = 0; i < std::min(pas, traversee); ++i)
        Pas();
}

void TAnimationThread::Pas()
{
    // Half the margin, but never 0, which would stop the movement for a margin of 1.
    FPosition += std::max(1, FMarge / 2);
    FGauge.update(FMarge, FMarge, std::max(0, FGauge.width() - 2 * FMarge), FHauteurCarre);
    // At this position the band is drawn from the gauge's right edge onwards, fully out of sight,
    // so the jump back cannot be seen.
    if (FPosition >= FGauge.width() - FMarge)
        FPosition = PositionEntree();
}

TVWGaugeInfinie::TVWGaugeInfinie(QWidget* AOwner)
    : QWidget(AOwner), Horloge(TickCourantMs), FMarge(ScaleSelonDPI(2)), FAnimation(*this)
{
    resize(100, 20);
    FTimer.setInterval(TAnimationThread::PeriodeMs);
    // Horloge is read again at each tick, so a clock put in its place later is taken into account.
    QObject::connect(&FTimer, &QTimer::timeout, this, [this] { FAnimation.Battement(Horloge()); });
    // Comes after the resize, because the band is built from the height.
    ChargerPicture();
}

TVWGaugeInfinie::~TVWGaugeInfinie()
{
    FTimer.stop();
}

void TVWGaugeInfinie::ChargerPicture()
{
    // Decoded once per process and colour-blind mode: every wait window makes a gauge.
    static QHash<QPair<bool, TColor>, QImage> decodees;
    // The transparent colour is part of the key because it is drawn into the decoded image.
    const QPair<bool, TColor> cle(TVariantesDaltonien::ModeActif(), FCouleurTransparente);
    auto i = decodees.constFind(cle);
    if (i == decodees.constEnd()) {
        // Missing from the resources, the loader's red square moves instead.
        const auto image = ChargerPngRessource(QStringLiteral("ImageJaugeInfinie"));
        TGraphic fond;
        image->InitTransparentBitmap(fond, FCouleurTransparente);
        i = decodees.insert(cle, fond.Image());
    }
    // QImage copies share their data and their cacheKey, so gauges given the same decoded picture
    // also find each other's recolourings and bands.
    SetPicture(*i);
}

void TVWGaugeInfinie::SetPicture(const QImage& AImage)
{
    FPicture.SetImage(AImage);
    PictureChangee();
}

void TVWGaugeInfinie::PictureChangee()
{
    if (FPicture.Empty())
        FBande = QImage();
    else
        ConstruireBande();
}

void TVWGaugeInfinie::SetNbImage(int32_t AValeur)
{
    // A count below 1 is ignored and the previous one stays.
    if (AValeur == FNbImage || AValeur < 1)
        return;
    FNbImage = AValeur;
    if (!FBande.isNull())
        ConstruireBande();
}

void TVWGaugeInfinie::SetCouleur(TColor AValeur)
{
    if (AValeur == FCouleur)
        return;
    FCouleur = AValeur;
    if (FChangeCouleurPicture && !FPicture.Empty())
        Recolorer();
}

void TVWGaugeInfinie::SetChangeCouleurPicture(bool AValeur)
{
    if (AValeur == FChangeCouleurPicture)
        return;
    FChangeCouleurPicture = AValeur;
    if (!FPicture.Empty())
        Recolorer();
}

namespace {

// Every wait window makes a gauge over the same picture: its recolourings and its bands are made
// once per process for each picture, colour and size (a handful).
constexpr size_t GaugesGardees = 16;

struct TRecoloriage
{
    qint64 Source;
    TColor Couleur;
    QImage Image;
};

struct TBandeGardee
{
    qint64 Picture;
    int32_t Cote, Marge, Nombre;
    TColor Transparente;
    QImage Bande;
};

template <class T>
void Garder(std::vector<T>& AGardes, T AValeur)
{
    // Once 16 entries are held the oldest makes room, whether or not it was used lately. The call
    // moves the elements, so iterators into the vector are no longer valid after it.
    if (AGardes.size() >= GaugesGardees) AGardes.erase(AGardes.begin());
    AGardes.push_back(std::move(AValeur));
}

} // namespace

void TVWGaugeInfinie::Recolorer()
{
    static std::vector<TRecoloriage> recoloriages;
    // The key stands for the current picture, which may itself come from an earlier recolouring;
    // the dominant colour to replace is then the one set at that time.
    const qint64 source = FPicture.Image().cacheKey();
    auto r = std::find_if(recoloriages.begin(), recoloriages.end(),
                          [&](const TRecoloriage& AR) { return AR.Source == source && AR.Couleur == FCouleur; });
    if (r == recoloriages.end()) {
        QImage image = FPicture.Image();
        const TColor dominante = TUtilitairesCouleur::CouleurDominante(image);
        // When the colours already match, the image stays a shared copy with the same key. That
        // result is kept too, which saves looking for the dominant colour next time.
        if (dominante != FCouleur) {
            TBitmapChangeColor changeur;
            changeur.AjouterCouleursEnCorrespondance(dominante, FCouleur);
            changeur.ChangeImage(image);
        }
        Garder(recoloriages, TRecoloriage{source, FCouleur, image});
        // Taken again from the end, since adding the entry invalidated the iterator found above.
        r = recoloriages.end() - 1;
    }
    // the dominant colour already the one asked for: the picture as it is
    if (r->Image.cacheKey() == source)
        return;
    FPicture.SetImage(r->Image);
    ConstruireBande();
}

void TVWGaugeInfinie::ConstruireBande()
{
    const int32_t m = ScaleSelonDPI(2);
    const int32_t s = height() - 2 * m;
    // A gauge no higher than its two margins has no room for squares, so it has no band and only
    // its frame is drawn.
    if (s <= 0 || FPicture.Empty()) {
        FBande = QImage();
        return;
    }
    static std::vector<TBandeGardee> bandes;
    const qint64 picture = FPicture.Image().cacheKey();
    const auto b = std::find_if(bandes.begin(), bandes.end(), [&](const TBandeGardee& AB) {
        return AB.Picture == picture && AB.Cote == s && AB.Marge == m && AB.Nombre == FNbImage &&
               AB.Transparente == FCouleurTransparente;
    });
    if (b != bandes.end()) {
        FBande = b->Bande;
        return;
    }
    const TColor transparente = ColorToRGB(FCouleurTransparente);
    const QColor couleurTransparente(GetRValue(transparente), GetGValue(transparente), GetBValue(transparente));
    // The gaps between the squares let the bar's background through, in either display mode.
    QImage bande(s * FNbImage + (FNbImage - 1) * m, s, QImage::Format_ARGB32);
    // The same colour is turned transparent further down, so pixels of the picture that have
    // exactly this colour disappear along with the gaps.
    bande.fill(couleurTransparente);
    {
        QPainter p(&bande);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        // Squares of 16 with a margin of 2 go at 0, 18 and 36, and the band is 3 * 16 + 2 * 2 = 52
        // wide.
        for (int32_t i = 0; i < FNbImage; ++i)
            p.drawImage(QRect(i * (s + m), 0, s, s), FPicture.Image());
    }
    RendreCouleurTransparente(bande, couleurTransparente.rgb());
    FBande = bande;
    Garder(bandes, TBandeGardee{picture, s, m, FNbImage, FCouleurTransparente, bande});
}

void TVWGaugeInfinie::Demarrer()
{
    // A second start changes nothing; without this the time base would be reset in the middle of a
    // crossing.
    if (FAnimation.Actif())
        return;
    // The squares take the height left between the margins, and PositionEntree and Pas rely on
    // these sizes, so they are set before the animation starts.
    FAnimation.SetHauteurCarre(height() - 2 * FAnimation.Marge());
    FAnimation.SetLargeurCarre(FAnimation.HauteurCarre());
    if (FBande.isNull() || FBande.height() != FAnimation.HauteurCarre())
        ConstruireBande();
    FAnimation.Demarrer(Horloge());
    // hidden, nothing to draw: the timer waits for the show (it would wake the loop 100 times a second)
    if (isVisible()) FTimer.start();
}

void TVWGaugeInfinie::Arreter()
{
    FTimer.stop();
    FAnimation.Arreter();
    // Next time the whole group starts visible, at the band's left margin.
    FAnimation.SetPosition(FMarge);
    update();
}

void TVWGaugeInfinie::Tracer(TCanvas& ACanvas) const
{
    const TRect client = Rect(0, 0, width(), height());
    const TColor bord = NuancesGris[4];
    ACanvas.Pen = {bord, 1, TPenStyle::psSolid};
    ACanvas.Brush = {CouleurFond, TBrushStyle::bsSolid};
    ACanvas.Rectangle(client);
    ACanvas.Brush.Color = bord;
    // One pixel in each inner corner of the frame softens its angles: for 100 by 20 they are (1,
    // 1), (1, 18), (98, 1) and (98, 18).
    for (const TPoint p : {TPoint{1, 1}, TPoint{1, client.Bottom - 2}, TPoint{client.Right - 2, 1},
                           TPoint{client.Right - 2, client.Bottom - 2}})
        ACanvas.FillRect(Bounds(p.X, p.Y, 1, 1));
    if (!FAnimation.Actif() || FBande.isNull())
        return;
    const int32_t m = FAnimation.Marge();
    const TRect bande = Bounds(m, m, width() - 2 * m, FAnimation.HauteurCarre());
    // Puts the canvas back at the end of the method; the clipping set next would otherwise stay on
    // the caller's canvas.
    TCanvasStateGuard garde(ACanvas);
    // Keeps the band off the frame while the group comes in or goes out, when part of it lies
    // outside the bar.
    ACanvas.IntersectClipRect(bande);
    ACanvas.Brush = {CouleurFond, TBrushStyle::bsSolid};
    ACanvas.FillRect(bande);
    ACanvas.Draw(m + FAnimation.Position(), m, TGraphic(FBande));
}

void TVWGaugeInfinie::paintEvent(QPaintEvent*)
{
    TPainterCanvas canvas(this);
    Tracer(canvas);
}

void TVWGaugeInfinie::resizeEvent(QResizeEvent* AEvent)
{
    QWidget::resizeEvent(AEvent);
    // Only the height shapes the band. A change of width lengthens the crossing and needs no new
    // image.
    if (!FPicture.Empty() && (FBande.isNull() || FBande.height() != height() - 2 * ScaleSelonDPI(2)))
        ConstruireBande();
}

void TVWGaugeInfinie::showEvent(QShowEvent* AEvent)
{
    QWidget::showEvent(AEvent);
    if (FStartAuto)
        Demarrer();
    else if (FAnimation.Actif() && !FTimer.isActive()) {
        // moves on from where it was hidden, not by the time it spent hidden
        FAnimation.Demarrer(Horloge());
        FTimer.start();
    }
}

void TVWGaugeInfinie::hideEvent(QHideEvent* AEvent)
{
    QWidget::hideEvent(AEvent);
    // An automatic gauge stops completely and starts again when shown. Otherwise only the timer
    // stops: the animation stays active, which is how showEvent knows that it must resume.
    if (FStartAuto)
        Arreter();
    else
        FTimer.stop();
}
