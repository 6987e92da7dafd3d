/*
 * Finds the work area a form belongs to and computes bounds for it there. Monitors and mouse
 * position come from two process-wide function pointers when these are set, and from Qt otherwise.
 * The area ZoneDeTravailDe returns can be handed to the placement functions, which work from their
 * arguments alone. They compute edges as x + width and y + height because QRect::right() and
 * bottom() are one less.
 */
#include "CommunProduits/Affichage/forms/ZoneDeTravail.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <algorithm>

namespace {

TFournisseurEcrans GEcrans = nullptr;
TFournisseurSouris GSouris = nullptr;

QList<TEcranFiche> EcransPlateforme()
{
    QList<TEcranFiche> r;
    for (QScreen* e : QGuiApplication::screens()) r.append({e->geometry(), e->availableGeometry()});
    return r;
}

} // namespace

QList<TEcranFiche> EcransFiches()
{
    return GEcrans ? GEcrans() : EcransPlateforme();
}

TFournisseurEcrans DefinirFournisseurEcrans(TFournisseurEcrans AFournisseur)
{
    return std::exchange(GEcrans, AFournisseur);
}

bool PositionSouris(QPoint& APosition)
{
    if (GSouris) return GSouris(APosition);
    // Without a screen APosition is left untouched.
    if (QGuiApplication::screens().isEmpty()) return false;
    APosition = QCursor::pos();
    return true;
}

TFournisseurSouris DefinirFournisseurSouris(TFournisseurSouris AFournisseur)
{
    return std::exchange(GSouris, AFournisseur);
}

QRect ZoneDeTravailDe(const QRect& AFenetre)
{
    const QList<TEcranFiche> ecrans = EcransFiches();
    if (ecrans.isEmpty()) return {};
    for (const TEcranFiche& e : ecrans)
        if (e.Geometrie.contains(AFenetre.center())) return e.ZoneDeTravail;
    const TEcranFiche* meilleur = &ecrans.first();
    // Starting at -1 lets the first monitor win even with no overlap, and the strict comparison
    // keeps the earlier one on a tie. The 64-bit product cannot overflow.
    int64_t surface = -1;
    for (const TEcranFiche& e : ecrans) {
        const QRect i = e.Geometrie.intersected(AFenetre);
        const int64_t s = i.isEmpty() ? 0 : int64_t(i.width()) * i.height();
        if (s > surface) {
            surface = s;
            meilleur = &e;
        }
    }
    return meilleur->ZoneDeTravail;
}

QPoint DeplacerDansZone(const QSize& ATaille, const QPoint& ADestination, const QRect& AZone)
{
    int32_t x = ADestination.x();
    int32_t y = ADestination.y();
    const int32_t droite = AZone.x() + AZone.width();
    const int32_t bas = AZone.y() + AZone.height();
    if (x < AZone.x())
        x = AZone.x();
    else if (x + ATaille.width() > droite)
        x = droite - ATaille.width();
    if (y < AZone.y())
        y = AZone.y();
    else if (y + ATaille.height() > bas)
        y = bas - ATaille.height();
    return {x, y};
}

QPoint CentrerDansZone(const QSize& ATaille, const QRect& AZone)
{
    // A size larger than the area overhangs both sides: 1200 in 1024 gives an offset of -88.
    return {AZone.x() + (AZone.width() - ATaille.width()) / 2, AZone.y() + (AZone.height() - ATaille.height()) / 2};
}

QRect RamenerDansZone(const QRect& AFenetre, const QRect& AZone)
{
    int32_t gauche = std::max(AFenetre.x(), AZone.x());
    int32_t haut = std::max(AFenetre.y(), AZone.y());
    // Sizes are cut before the edges are checked, so pushing back never passes the left or top of
    // the area: x 100, width 2000 in 1024 becomes width 1024 at 0.
    const int32_t largeur = std::min(AFenetre.width(), AZone.width());
    const int32_t hauteur = std::min(AFenetre.height(), AZone.height());
    if (gauche + largeur > AZone.x() + AZone.width()) gauche = AZone.x() + AZone.width() - largeur;
    if (haut + hauteur > AZone.y() + AZone.height()) haut = AZone.y() + AZone.height() - hauteur;
    return {gauche, haut, largeur, hauteur};
}

// Width is settled before height because a new horizontal bar adds to the height tested next: 730
// + 17 = 747 no longer fits in 740.
TSortieAjustement CalculerAjustement(const TEntreeAjustement& E)
{
    using namespace DrapeauxAjustement;
    TSortieAjustement S;
    QRect r = E.Depart;
    const QRect& z = E.Zone;
    if (z.width() < r.width()) {
        if (E.BarresPermises) {
            S.DesactiverStyle = true;
            // room for the bar; when that makes it too high, the vertical bar below brings the
            // hidden bottom (the button row) back within reach
            if (!E.BarreHVisible) r.setHeight(r.height() + E.HauteurBarreH);
            S.MontrerBarreH = true;
            // The range is the client width before narrowing, so the whole content stays
            // reachable.
            S.PlageH = E.Client.width();
        }
        // setLeft moves only that edge and changes the width, so setWidth must follow it; the same
        // holds for setTop and setHeight.
        r.setLeft(z.left());
        r.setWidth(z.width());
        S.Drapeaux |= DeplaceeH | Retrecie;
    } else if (E.BarreHVisible && E.Client.width() >= E.PlageH) {
        S.SupprimerBarreH = true;
    }
    if (z.height() < r.height()) {
        if (E.BarresPermises) {
            S.DesactiverStyle = true;
            // The widening stops at the area: in 1024, a width of 1000 becomes 1017 and 1015
            // becomes 1024.
            if (!E.BarreVVisible && r.width() < z.width()) r.setWidth(std::min(r.width() + E.LargeurBarreV, z.width()));
            S.MontrerBarreV = true;
            S.PlageV = E.Client.height();
        }
        r.setTop(z.top());
        r.setHeight(z.height());
        S.Drapeaux |= DeplaceeV | Abaissee;
    } else if (E.BarreVVisible && E.PlageV <= E.Client.height()) {
        S.SupprimerBarreV = true;
    }
    if (!E.Centree) {
        if (r.x() + r.width() > z.x() + z.width()) {
            r.moveLeft(z.x() + z.width() - r.width());
            S.Drapeaux |= DeplaceeH;
        }
        if (r.y() + r.height() > z.y() + z.height()) {
            r.moveTop(z.y() + z.height() - r.height());
            S.Drapeaux |= DeplaceeV;
        }
    }
    S.Rect = r;
    return S;
}
