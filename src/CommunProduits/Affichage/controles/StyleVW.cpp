/*
 * Adapts Qt's Fusion style with a fixed scroll-bar width and a light or dark palette, and reads
 * style sheets from the resources or from disk. Both sheet functions share one reader, which
 * raises EReadError with the requested name when the source cannot be opened or is not text. They
 * only return the sheet; applying it is up to the caller.
 */
#include "CommunProduits/Affichage/controles/StyleVW.h"

#include "CommunProduits/Affichage/drawing/JeuxCouleurs.h"
#include "core/Exception.h"
#include "core/Format.h"
#include "core/ResourceString.h"

#include <QFile>
#include <QPalette>
#include <QStyleFactory>

namespace {

VW_RESOURCESTRING(SStyleVWNonChargeable, "Impossible de charger le style « %s ».");

QString LireFeuille(const QString& AChemin, const QString& ANom)
{
    QFile f(AChemin);
    if (!f.open(QIODevice::ReadOnly)) throw EReadError(Format(LoadResString(SStyleVWNonChargeable), ANom));
    const QByteArray octets = f.readAll();
    // Malformed bytes become U+FFFD here without an error, so encoding the text again gives other
    // bytes: a lone E9 comes back as EF BF BD. A zero byte is valid UTF-8 and needs its own test.
    // An empty file passes and gives an empty text.
    const QString texte = QString::fromUtf8(octets);
    // a binary file or a text that is not UTF-8 is no style sheet
    if (octets.contains('\0') || texte.toUtf8() != octets) throw EReadError(Format(LoadResString(SStyleVWNonChargeable), ANom));
    return texte;
}

} // namespace

// The proxy takes ownership of the Fusion style it is given.
TStyleVW::TStyleVW(bool ASombre) : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))), FSombre(ASombre)
{
    // These are also the names under which FeuilleStyleRessource finds the matching sheets.
    setObjectName(ASombre ? QStringLiteral("THEME_VWSOMBRE") : QStringLiteral("THEME_VW"));
}

int TStyleVW::pixelMetric(PixelMetric AMetrique, const QStyleOption* AOption, const QWidget* AWidget) const
{
    if (AMetrique == PM_ScrollBarExtent) return LargeurBarreDefilement;
    return QProxyStyle::pixelMetric(AMetrique, AOption, AWidget);
}

QPalette TStyleVW::standardPalette() const
{
    // the interface greys of the drawing layer, light or dark
    const QColor fond = FSombre ? QColor(0x00, 0x00, 0x00) : QColor(0xF8, 0xF8, 0xF8);
    const QColor saisie = FSombre ? QColor(0x1E, 0x1E, 0x1E) : QColor(0xFF, 0xFF, 0xFF);
    const QColor texte = FSombre ? QColor(0xFF, 0xFF, 0xFF) : QColor(0x00, 0x00, 0x00);
    // the drawing layer's disabled text, so that Qt's own controls grey as the console's do
    const QColor inactif = FSombre ? QColor(GetRValue(TexteInactifSombre), GetGValue(TexteInactifSombre), GetBValue(TexteInactifSombre))
                                   : QColor(0x6B, 0x6E, 0x77);
    const QColor bouton = FSombre ? QColor(0x4B, 0x4B, 0x4B) : QColor(0xED, 0xED, 0xED);
    // The bevel shades derive from the button colour: darker(160) divides its brightness by 1.6,
    // so the light grey 0xED (237) gives about 148.
    QPalette p(texte, bouton, bouton.lighter(120), bouton.darker(160), bouton.darker(120), texte, texte, saisie, fond);
    p.setColor(QPalette::Window, fond);
    p.setColor(QPalette::AlternateBase, FSombre ? QColor(0x2A, 0x2A, 0x2A) : QColor(0xF6, 0xF6, 0xF6));
    p.setColor(QPalette::Highlight, QColor(0x0E, 0x78, 0xD5));
    p.setColor(QPalette::HighlightedText, QColor(0xFF, 0xFF, 0xFF));
    p.setColor(QPalette::Link, FSombre ? QColor(0x58, 0x89, 0xEF) : QColor(0x14, 0x52, 0xD2));
    p.setColor(QPalette::ToolTipBase, FSombre ? QColor(0x4B, 0x4B, 0x4B) : QColor(0xFF, 0xFF, 0xFF));
    p.setColor(QPalette::ToolTipText, texte);
    p.setColor(QPalette::PlaceholderText, inactif);
    // The constructor gave these roles the same colour in each group; only the Disabled group
    // changes, so inactive windows keep the normal text.
    for (const QPalette::ColorRole r : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, r, inactif);
    return p;
}

QString FeuilleStyleRessource(const QString& ANomRessource)
{
    return LireFeuille(QStringLiteral(":/styles/") + ANomRessource, ANomRessource);
}

QString FeuilleStyleFichier(const QString& AFichier)
{
    return LireFeuille(AFichier, AFichier);
}
