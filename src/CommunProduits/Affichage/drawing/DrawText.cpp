#include "CommunProduits/Affichage/drawing/DrawText.h"

#include "CommunProduits/Affichage/drawing/FontMapping.h"
#include "CommunProduits/Affichage/drawing/MesuresPolice.h"

#include <QTextLayout>
#include <QTextOption>

namespace {

// "&&" stands for "&"; a single "&" only marks the next character as a mnemonic.
QString SansPrefixes(const QString& ATexte)
{
    if (!ATexte.contains(QLatin1Char('&')))
        return ATexte;
    QString r;
    r.reserve(ATexte.size());
    for (qsizetype i = 0; i < ATexte.size(); ++i) {
        if (ATexte.at(i) == QLatin1Char('&')) {
            if (i + 1 < ATexte.size() && ATexte.at(i + 1) == QLatin1Char('&'))
                r.append(QLatin1Char('&'));
            ++i;
            if (i < ATexte.size() && ATexte.at(i) != QLatin1Char('&'))
                r.append(ATexte.at(i));
            continue;
        }
        r.append(ATexte.at(i));
    }
    return r;
}

// Paragraphs end at CR LF, CR or LF; a single line shows none of them.
QStringList Paragraphes(const QString& ATexte, bool AUneLigne)
{
    if (AUneLigne) {
        QString t = ATexte;
        t.remove(QLatin1Char('\r'));
        t.remove(QLatin1Char('\n'));
        return {t};
    }
    QString t = ATexte;
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return t.split(QLatin1Char('\n'));
}

// A line broken between words does not keep the blanks it ends with.
QString SansBlancsFinaux(const QString& ALigne)
{
    qsizetype n = ALigne.size();
    while (n > 0 && ALigne.at(n - 1).isSpace())
        --n;
    return ALigne.left(n);
}

// Breaks the paragraph between words at the width; a word wider than the line stays whole.
QStringList Couper(const QString& AParagraphe, const QFont& APolice, int32_t ALargeur)
{
    if (AParagraphe.isEmpty())
        return {QString()};
    QTextLayout mise(AParagraphe, APolice);
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    mise.setTextOption(option);
    QStringList lignes;
    mise.beginLayout();
    for (;;) {
        QTextLine ligne = mise.createLine();
        if (!ligne.isValid())
            break;
        // Widths are measured rounded to the pixel: a line whose rounded width is the width fits,
        // so that a text drawn at its measured width keeps its lines.
        ligne.setLineWidth(std::max(0, ALargeur) + 0.49);
        lignes.append(SansBlancsFinaux(AParagraphe.mid(ligne.textStart(), ligne.textLength())));
    }
    mise.endLayout();
    if (lignes.isEmpty())
        lignes.append(QString());
    return lignes;
}

// The longest start of the line that fits the width with the ellipsis after it.
QString AvecEllipse(const TCanvas& ACanvas, const QString& ALigne, int32_t ALargeur)
{
    const QStringView ellipse(EllipseTexte, qsizetype(std::size(EllipseTexte)) - 1);
    // Each start tried is a string of its own size: a measure may keep it as a key, and a room
    // sized for a long line would stay behind with it.
    const auto essaiDe = [&](qsizetype ALongueur) {
        QString essai;
        essai.reserve(ALongueur + ellipse.size());
        return essai.append(QStringView(ALigne).left(ALongueur)).append(ellipse);
    };
    qsizetype bas = 0, haut = ALigne.size();
    while (bas < haut) {
        const qsizetype milieu = (bas + haut + 1) / 2;
        if (ACanvas.TextWidth(essaiDe(milieu)) <= ALargeur)
            bas = milieu;
        else
            haut = milieu - 1;
    }
    if (bas > 0 && ALigne.at(bas - 1).isHighSurrogate())
        --bas;
    return essaiDe(bas);
}

// The layout of MettreEnPageTexte, computed.
TMiseEnPageTexte MettreEnPageALOrigine(const TCanvas& ACanvas, const QString& ATexte, const TRect& ARect,
                                       uint32_t AFormat);

} // namespace

namespace {

// Breaking and measuring the lines costs far more than moving them: the layout at (0, 0) in a
// rectangle of that size is kept per font. Null for a canvas without kept measures.
std::shared_ptr<const TMiseEnPageTexte> MiseEnPageGardee(const TCanvas& ACanvas, const QString& ATexte,
                                                         const TRect& ARect, uint32_t AFormat)
{
    TMesuresPolice* mesures = MesuresGardeesPour(ACanvas) ? MesuresPolice(ACanvas.Font) : nullptr;
    if (!mesures)
        return nullptr;
    const TCleMiseEnPage cle{ATexte, AFormat, ARect.Width(), ARect.Height()};
    if (std::shared_ptr<const TMiseEnPageTexte> gardee = mesures->MiseEnPage(cle))
        return gardee;
    auto r = std::make_shared<const TMiseEnPageTexte>(
        MettreEnPageALOrigine(ACanvas, ATexte, Rect(0, 0, cle.Largeur, cle.Hauteur), AFormat));
    // Measuring the lines may have emptied the kept fonts: the font is asked again.
    if (TMesuresPolice* m = MesuresPolice(ACanvas.Font))
        m->GarderMiseEnPage(cle, r);
    return r;
}

} // namespace

TMiseEnPageTexte MettreEnPageTexte(const TCanvas& ACanvas, const QString& ATexte, const TRect& ARect,
                                   uint32_t AFormat)
{
    const std::shared_ptr<const TMiseEnPageTexte> gardee = MiseEnPageGardee(ACanvas, ATexte, ARect, AFormat);
    if (!gardee)
        return MettreEnPageALOrigine(ACanvas, ATexte, ARect, AFormat);
    TMiseEnPageTexte r = *gardee;
    for (TLigneTexte& l : r.Lignes) {
        l.X += ARect.Left;
        l.Y += ARect.Top;
    }
    return r;
}

namespace {

TMiseEnPageTexte MettreEnPageALOrigine(const TCanvas& ACanvas, const QString& ATexte, const TRect& ARect,
                                       uint32_t AFormat)
{
    TMiseEnPageTexte r;
    r.HauteurLigne = ACanvas.TextHeight(QStringLiteral("M"));
    if (ATexte.isEmpty())
        return r;
    const bool uneLigne = AFormat & DT_SINGLELINE;
    const bool mesure = AFormat & DT_CALCRECT;
    const int32_t largeur = ARect.Width();
    const QString texte = (AFormat & DT_NOPREFIX) ? ATexte : SansPrefixes(ATexte);
    const bool couper = !uneLigne && (AFormat & DT_WORDBREAK);
    // The painter's font only breaks lines: a single line is measured by the canvas.
    const QFont police = couper ? QFontDepuisPolice(ACanvas.Font) : QFont();

    QStringList lignes;
    for (const QString& p : Paragraphes(texte, uneLigne)) {
        if (couper)
            lignes.append(Couper(p, police, largeur));
        else
            lignes.append(p);
    }

    for (qsizetype i = 0; i < lignes.size(); ++i) {
        TLigneTexte l;
        l.Texte = lignes.at(i);
        l.Largeur = ACanvas.TextWidth(l.Texte);
        // Only a word wider than the line, or a line that is not broken, can overflow. A word
        // ellipsis cuts any of them; an end ellipsis only the end of the text.
        const bool derniere = i == lignes.size() - 1;
        if (!mesure && l.Largeur > largeur
            && ((AFormat & DT_WORD_ELLIPSIS) || ((AFormat & DT_END_ELLIPSIS) && derniere))) {
            l.Texte = AvecEllipse(ACanvas, l.Texte, largeur);
            l.Largeur = ACanvas.TextWidth(l.Texte);
        }
        r.Largeur = std::max(r.Largeur, l.Largeur);
        r.Lignes.push_back(std::move(l));
    }
    r.Hauteur = int32_t(r.Lignes.size()) * r.HauteurLigne;

    int32_t y = ARect.Top;
    if (uneLigne && (AFormat & DT_VCENTER))
        y = ARect.Top + (ARect.Height() - r.HauteurLigne) / 2;
    else if (uneLigne && (AFormat & DT_BOTTOM))
        y = ARect.Bottom - r.HauteurLigne;
    for (TLigneTexte& l : r.Lignes) {
        if (AFormat & DT_CENTER)
            l.X = ARect.Left + (largeur - l.Largeur) / 2;
        else if (AFormat & DT_RIGHT)
            l.X = ARect.Right - l.Largeur;
        else
            l.X = ARect.Left;
        l.Y = y;
        y += r.HauteurLigne;
    }
    return r;
}

} // namespace

int32_t DrawText(TCanvas& ACanvas, const QString& ATexte, TRect& ARect, uint32_t AFormat)
{
    // The kept layout is read in place, moved to the rectangle as it is drawn.
    std::shared_ptr<const TMiseEnPageTexte> gardee = MiseEnPageGardee(ACanvas, ATexte, ARect, AFormat);
    TMiseEnPageTexte calculee;
    TPoint decalage{ARect.Left, ARect.Top};
    if (!gardee) {
        calculee = MettreEnPageALOrigine(ACanvas, ATexte, ARect, AFormat);
        decalage = {0, 0};
    }
    const TMiseEnPageTexte& mise = gardee ? *gardee : calculee;
    if (AFormat & DT_CALCRECT) {
        ARect.Right = ARect.Left + mise.Largeur;
        ARect.Bottom = ARect.Top + mise.Hauteur;
        return mise.Hauteur;
    }
    if (mise.Lignes.empty())
        return 0;
    const TCanvasStateGuard garde(ACanvas);
    if (!(AFormat & DT_NOCLIP))
        ACanvas.IntersectClipRect(ARect);
    const TRect zone = ACanvas.ClipRect();
    for (const TLigneTexte& l : mise.Lignes) {
        const int32_t x = l.X + decalage.X, y = l.Y + decalage.Y;
        if (y >= zone.Bottom || y + mise.HauteurLigne <= zone.Top || l.Texte.isEmpty())
            continue;
        ACanvas.TextOut(x, y, l.Texte);
    }
    return mise.Hauteur;
}
