/*
 * Turns what a widget's drawing code reports into an HTML table, and icon characters into short
 * code and name texts. TableauHTMLImagesTracees empties the debug lists, repaints the widget
 * off-screen so that they fill again, copies them and writes one headed section per non-empty
 * list. Those lists are shared static state, so reset, repaint and copy must stay in that order.
 * The glyph cells and the single-character text both come from CodesEtNomsGlyphes, which keeps
 * their format the same.
 */
#include "CommunProduits/Affichage/boutons/ImagesTracees.h"

#include "CommunProduits/Affichage/drawing/DessinGlyphe.h"
#include "CommunProduits/Affichage/drawing/OrnaFontCodes.h"
#include "CommunProduits/Affichage/html/GestionCacheImages.h"
#include "CommunProduits/Affichage/html/VWHTMLUtils.h"
#include "CommunProduits/Affichage/drawing/GestionPngImage.h"
#include "core/DictionnaireExtensions.h"
#include "serialisation/options/DebuggerListeImage.h"

#include <QHash>
#include <QImage>
#include <QWidget>

namespace {

// The glyph names by code point; the table never changes.
const QHash<TypeCodeChar, QString>& NomsGlyphes()
{
    // Built once, on the first call. If a code is listed twice, the later name replaces the
    // earlier one.
    static const QHash<TypeCodeChar, QString> noms = [] {
        QHash<TypeCodeChar, QString> h;
        for (const TGlypheNomme& g : ListeGlyphesOrnaFont()) h.insert(g.Code, g.Nom);
        return h;
    }();
    return noms;
}

// Pads to four lowercase hexadecimal digits: U+0041 gives "#0041".
QString CodeGlyphe(QChar ACaractere)
{
    return QStringLiteral("#%1").arg(ACaractere.unicode(), 4, 16, QLatin1Char('0'));
}

// The leading space belongs to the name, so an unnamed character gives a truly empty text and
// callers need no separator logic.
QString NomGlyphe(QChar ACaractere)
{
    const auto it = NomsGlyphes().constFind(ACaractere.unicode());
    return it == NomsGlyphes().constEnd() ? QString() : QLatin1Char(' ') + *it;
}

QString RenduGlyphe(QChar ACaractere, bool AImagesIncluses)
{
    // Without embedding, the character is written as an icon-font tag; otherwise it is drawn in
    // black on a white 20 by 20 bitmap that goes into an image tag.
    if (!AImagesIncluses) return CodeOrnaFontVersBalise(ACaractere.unicode(), clBlack, QString(), 0, QString());
    const TypeInfoChar g = TypeInfoChar::CreateBasic(ACaractere.unicode(), clBlack, TypeOrnaFontState::efsNormal,
                                                     TypeOrnaFontRatio::rNormal);
    const TGraphic image = BitmapInfoChar(g, TSize{20, 20}, clWhite);
    return GraphicVersBaliseImg(&image, 0, TRect{}, QString(), QString());
}

// The picture is thrown away; only the reports made while painting matter. The size is raised to
// at least 1 by 1 (0 by 15 becomes 1 by 15) because an empty QImage is null and cannot be painted
// on.
void Repeindre(QWidget* AControle)
{
    // Rendered off-screen: the control and its children draw again whether shown or not.
    const QSize taille = AControle->size().expandedTo(QSize(1, 1));
    QImage image(taille, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    AControle->render(&image);
}

} // namespace

// Both lists are cleared first, so they are empty when the result is false, and entry i of one
// matches entry i of the other. The loop goes by UTF-16 unit: a character beyond U+FFFF yields two
// entries.
bool CodesEtNomsGlyphes(const QString& ATexte, QStringList& ACodes, QStringList& ANoms)
{
    ACodes.clear();
    ANoms.clear();
    for (const QChar c : ATexte) {
        ACodes.append(CodeGlyphe(c));
        ANoms.append(NomGlyphe(c));
    }
    return !ATexte.isEmpty();
}

QString CellulesCodesGlyphes(const QString& ATexte)
{
    QStringList codes, noms;
    if (!CodesEtNomsGlyphes(ATexte, codes, noms)) return QStringLiteral("<td></td>");
    QString cellules;
    for (qsizetype i = 0; i < codes.size(); ++i)
        cellules += QStringLiteral("<td>%1</td><td>%2</td>").arg(TexteVersHTML(codes[i]), TexteVersHTML(noms[i]));
    return cellules;
}

// The name brings its own space after the colon; an unnamed character such as U+0041 gives
// "#0041:" with nothing behind it.
QString CodeEtNomGlyphe(QChar ACaractere)
{
    QStringList codes, noms;
    if (!CodesEtNomsGlyphes(QString(ACaractere), codes, noms)) return QString();
    return codes.first() + QLatin1Char(':') + noms.first();
}

QString TableauHTMLImagesTracees(QWidget* AControle, bool AImagesIncluses)
{
    TDebuggerListeImage::Reset();
    // A null control skips the repaint, leaving the lists as Reset left them.
    if (AControle) Repeindre(AControle);
    using T = TDebuggerListeImage::TDebugType;
    // Copied first: reading the image cache notes names again.
    const QStringList glyphes = TDebuggerListeImage::Liste(T::dtOrnaChar);
    const QStringList images = TDebuggerListeImage::Liste(T::dtPng);
    const QStringList textes = TDebuggerListeImage::Liste(T::dtTextBrut);
    QString lignes;
    if (!glyphes.isEmpty()) {
        lignes += QStringLiteral("<tr><th>OrnaFont</th></tr>");
        // The cells cover each character of the string but only the first one is drawn, so a
        // two-character report gives four text cells and one picture. at(0) relies on reported
        // strings not being empty.
        for (const QString& g : glyphes)
            lignes += QStringLiteral("<tr>%1<td>%2</td></tr>").arg(CellulesCodesGlyphes(g), RenduGlyphe(g.at(0), AImagesIncluses));
    }
    if (!images.isEmpty()) {
        lignes += QStringLiteral("<tr><th>PngImage</th></tr>");
        // Without the program's image cache (a tool run on its own) the picture is read here.
        RefPtr<IGestionCacheImages> cache;
        TSingletonDictionnaireExtensions::GetDictionnaireExtensions()->TryGet(cache);
        for (const QString& nom : images) {
            // image only borrows, either from the cache or from charge, which owns a picture read
            // here and must live until the row is written.
            std::unique_ptr<TVWPngImage> charge;
            const TVWPngImage* image = nullptr;
            if (cache) {
                image = cache->GetImage(nom);
            } else {
                charge = ChargerPngRessource(nom);
                image = charge.get();
            }
            // A tag by name needs the cache, so without one the picture is embedded even when
            // AImagesIncluses is false. A null image gives a size of 0 x 0 in the row.
            const QString balise = AImagesIncluses || !cache
                                       ? GraphicVersBaliseImg(image, 0, TRect{}, QString(), QString())
                                       : cache->GetBaliseImage(nom, TRect{}, QString(), QString());
            // Built by pieces: a reported name may itself hold "%1".
            lignes += QStringLiteral("<tr><td>") + TexteVersHTML(nom) + QStringLiteral("</td><td>") + balise +
                      QStringLiteral("</td><td style=\"text-align: right;\">&nbsp;") +
                      QString::number(image ? image->Width() : 0) +
                      QStringLiteral("</td><td style=\"text-align: center;\">x</td><td>") +
                      QString::number(image ? image->Height() : 0) + QStringLiteral("&nbsp;</td></tr>");
        }
    }
    if (!textes.isEmpty()) {
        lignes += QStringLiteral("<tr><th>Texte brut</th></tr>");
        for (const QString& t : textes) lignes += QStringLiteral("<tr><td>%1</td></tr>").arg(TexteVersHTML(t));
    }
    // Returns an empty text rather than an empty table, so a caller can tell that nothing was
    // reported.
    if (lignes.isEmpty()) return QString();
    return QStringLiteral("<table border=\"1\">") + lignes + QStringLiteral("</table>");
}
