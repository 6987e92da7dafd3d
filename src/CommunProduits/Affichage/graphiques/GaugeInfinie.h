#pragma once
// The indeterminate gauge: a group of small pictures slides from left to right inside a framed
// bar and starts again from the left, to show that something is in progress.
#include "CommunProduits/Affichage/drawing/Canvas.h"
#include "CommunProduits/Affichage/drawing/Graphic.h"

#include <QImage>
#include <QTimer>
#include <QWidget>
#include <functional>

class TVWGaugeInfinie;

// The motion of the gauge. Qt paints widgets only from the GUI thread, so the steps run from a
// timer of the GUI thread rather than from a thread of their own; the program's waits pump the
// event loop, so the gauge keeps moving while they last.
class TAnimationThread
{
public:
    static constexpr int32_t PeriodeMs = 10;

    explicit TAnimationThread(TVWGaugeInfinie& AGauge);

    int32_t Position() const { return FPosition; }
    void SetPosition(int32_t AValeur) { FPosition = AValeur; }
    bool Actif() const { return FActif; }
    int32_t HauteurCarre() const { return FHauteurCarre; }
    void SetHauteurCarre(int32_t AValeur) { FHauteurCarre = AValeur; }
    int32_t LargeurCarre() const { return FLargeurCarre; }
    void SetLargeurCarre(int32_t AValeur) { FLargeurCarre = AValeur; }
    int32_t Marge() const { return FMarge; }

    void Demarrer(uint64_t AMaintenantMs);
    void Arreter();
    // One step every 10 ms of the clock since the last beat; a late timer catches up, at most
    // one whole crossing.
    void Battement(uint64_t AMaintenantMs);
    void Pas();
    // The left edge from which the group enters the band, entirely outside it.
    int32_t PositionEntree() const;

private:
    TVWGaugeInfinie& FGauge;
    int32_t  FPosition = 0;
    bool     FActif = false;
    int32_t  FHauteurCarre = 0;
    int32_t  FLargeurCarre = 0;
    int32_t  FMarge = 0;
    uint64_t FDernierPas = 0;
};

class TVWGaugeInfinie : public QWidget
{
public:
    explicit TVWGaugeInfinie(QWidget* AOwner = nullptr);
    ~TVWGaugeInfinie() override;

    bool StartAuto() const { return FStartAuto; }
    void SetStartAuto(bool AValeur) { FStartAuto = AValeur; }
    int32_t Marge() const { return FMarge; }
    TColor Couleur() const { return FCouleur; }
    void SetCouleur(TColor AValeur);
    TColor CouleurFond = clWhite;
    int32_t NbImage() const { return FNbImage; }
    void SetNbImage(int32_t AValeur);
    bool ChangeCouleurPicture() const { return FChangeCouleurPicture; }
    void SetChangeCouleurPicture(bool AValeur);
    const TGraphic& Picture() const { return FPicture; }
    void SetPicture(const QImage& AImage);
    const QImage& Bande() const { return FBande; }

    // The clock of the motion, in milliseconds; tests give their own.
    std::function<uint64_t()> Horloge;

    void Demarrer();
    void Arreter();
    TAnimationThread& Animation() { return FAnimation; }
    // Started or not, the timer runs only while the gauge is shown.
    bool MinuterieActive() const { return FTimer.isActive(); }

    // Frame, background and, while the group moves, the band with the group.
    void Tracer(TCanvas& ACanvas) const;

protected:
    void paintEvent(QPaintEvent* AEvent) override;
    void resizeEvent(QResizeEvent* AEvent) override;
    void showEvent(QShowEvent* AEvent) override;
    void hideEvent(QHideEvent* AEvent) override;

private:
    friend class TAnimationThread;

    void ChargerPicture();
    void PictureChangee();
    void ConstruireBande();
    void Recolorer();

    bool    FStartAuto = false;
    int32_t FMarge;
    TColor  FCouleur = clRed;
    TGraphic FPicture;
    int32_t FNbImage = 3;
    QImage  FBande;            // the group, with its transparent colour already cleared
    TColor  FCouleurTransparente = clFuchsia;
    bool    FChangeCouleurPicture = false;
    // Last: the motion reads the fields above when it is made.
    TAnimationThread FAnimation;
    QTimer  FTimer;
};
