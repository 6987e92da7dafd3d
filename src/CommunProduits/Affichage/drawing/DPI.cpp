/*
 * Scales design lengths to a resolution and prepares widgets for the skinned look. Questions about
 * the current resolution end in one constant, so the functions that take no resolution leave a
 * length unchanged, and the arithmetic matters when a caller passes another one. The style
 * elements of a widget travel as a bit mask in a dynamic property, written by
 * DesactiverDoubleBuffer and read back by StyleElementsDe; the other set-up functions go through
 * the former.
 */
#include "CommunProduits/Affichage/drawing/DPI.h"

#include "CommunProduits/Affichage/drawing/DessinTexte.h"
#include "CommunProduits/Affichage/drawing/FontMapping.h"
#include "CommunProduits/Affichage/drawing/JeuxCouleurs.h"

#include <QApplication>
#include <QStyle>
#include <QWidget>

namespace {

const char* const ProprieteStyleElements = "StyleElements";

// A widget's resolution in design pixels: Qt scales every screen to them.
int32_t PPIControle(const QWidget*)
{
    // The widget is not looked at, so a null one is accepted; TypeTailleCibleDPI relies on this
    // when it has no control.
    return PixelsParPouceConception;
}

QColor VersQColor(TColor ACouleur)
{
    const TColor c = ColorToRGB(ACouleur);
    return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}

} // namespace

int32_t GetPPICourant()
{
    return PixelsParPouceConception;
}

bool EstHauteResolution()
{
    return GetPPICourant() > PixelsParPouceConception;
}

int32_t ScaleValeurDPI(int32_t AValeur, int32_t APPI)
{
    // The product is made in 64 bits so that a large length cannot overflow. 5 at 144 gives 720 /
    // 96 = 7.5, hence 7, and -5 gives -7.
    return int32_t(double(int64_t(AValeur) * APPI) / 96.0);
}

int32_t ScaleSelonDPI(int32_t AValeur)
{
    return ScaleValeurDPI(AValeur, GetPPICourant());
}

int32_t DetailDPI::ScaleSelonPoliceA(int32_t AValeur, int32_t APPI)
{
    // Up to the design resolution no font is measured and the length comes back as it is.
    if (APPI <= PixelsParPouceConception)
        return AValeur;
    TFont police;
    InitPoliceStandard(&police);
    const int32_t h = TailleTexteSelonDPI(&police, QStringLiteral("0"), APPI).cy;
    // If "0" is 21 pixels high the factor is 1.5, and 100 becomes 150.
    return int32_t(AValeur * (h / 14.0));
}

int32_t ScaleSelonPolice(int32_t AValeur)
{
    return DetailDPI::ScaleSelonPoliceA(AValeur, GetPPICourant());
}

int32_t HauteurControleStandard()
{
    return ScaleSelonDPI(20);
}

int32_t HauteurCocheMenu()
{
    // The cast also fails for an application object without widgets, for which
    // QApplication::style() must not be used.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return 0;
    return QApplication::style()->pixelMetric(QStyle::PM_IndicatorHeight);
}

TStyleElements StyleElementsDe(const QWidget* AControle)
{
    TStyleElements r = TStyleElements::Tous();
    if (!AControle)
        return r;
    const QVariant v = AControle->property(ProprieteStyleElements);
    // A property never set means all elements, unlike a stored mask of 0, which means none.
    if (!v.isValid())
        return r;
    r = {};
    for (TStyleElement e : {TStyleElement::seFont, TStyleElement::seClient, TStyleElement::seBorder})
        if (v.toUInt() & (1u << uint32_t(e)))
            r.Inclure(e);
    return r;
}

void DesactiverDoubleBuffer(QWidget* AControle, TStyleElements AStyleElements)
{
    if (!AControle)
        return;
    AControle->setAutoFillBackground(true);
    uint32_t bits = 0;
    for (TStyleElement e : {TStyleElement::seFont, TStyleElement::seClient, TStyleElement::seBorder})
        if (AStyleElements.Contient(e))
            bits |= 1u << uint32_t(e);
    // Stored even when the mask is 0, so that an empty set is not read back as the full one.
    AControle->setProperty(ProprieteStyleElements, bits);
}

void InitControleSansDoubleBuffer(QWidget* AControle, TStyleElements AStyleElements)
{
    DesactiverDoubleBuffer(AControle, AStyleElements);
    if (AControle)
        AControle->resize(60, 20);
}

void InitBoutonStandard(QWidget* AControle)
{
    DesactiverDoubleBuffer(AControle, {TStyleElement::seClient, TStyleElement::seBorder});
    if (AControle)
        AControle->resize(69, 22);
}

void InitControleStandard(QWidget* AControle)
{
    if (!AControle)
        return;
    QPalette palette = AControle->palette();
    // Only the Window role changes; the other colours of the control's palette are kept.
    palette.setColor(QPalette::Window, VersQColor(CouleurFond()));
    AControle->setPalette(palette);
    // Visual styles are always active here (no compatibility layer): the border element only.
    DesactiverDoubleBuffer(AControle, {TStyleElement::seBorder});
    TFont police;
    InitPoliceStandard(&police);
    // A negative height is a size in pixels: the widget ends up with an 11-pixel font.
    police.Height = -11;
    AControle->setFont(QFontDepuisPolice(police));
}

void TypeTailleCibleDPI::Initialiser(QWidget* AControle)
{
    // Drops any earlier lengths, so this comes before SetLargeur and SetHauteur.
    Controle = AControle;
    Largeur = Hauteur = 0;
    PPILargeur = PPIHauteur = PPIControle(AControle);
}

void TypeTailleCibleDPI::SetLargeur(int32_t AValeur)
{
    Largeur = AValeur;
    PPILargeur = PPIControle(Controle);
}

void TypeTailleCibleDPI::SetHauteur(int32_t AValeur)
{
    Hauteur = AValeur;
    PPIHauteur = PPIControle(Controle);
}

int32_t TypeTailleCibleDPI::GetLargeur() const
{
    // 120 given at 48 and read at 96 is 120 × 96 / 48 = 240. A stored resolution of 0 returns the
    // length as it is, which also avoids a division by zero.
    return PPILargeur > 0 ? int32_t(double(int64_t(Largeur) * PPIControle(Controle)) / PPILargeur) : Largeur;
}

int32_t TypeTailleCibleDPI::GetHauteur() const
{
    return PPIHauteur > 0 ? int32_t(double(int64_t(Hauteur) * PPIControle(Controle)) / PPIHauteur) : Hauteur;
}
