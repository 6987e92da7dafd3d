#pragma once
// Qt fonts and the measures of short texts, kept per font. Building a Qt font loads a font
// engine and measuring shapes the text, and every painting of a button or a cell measures the
// same captions and fits the same glyphs again: the answers are kept and looked up instead.
// A kept answer is exactly what the computation gave, so drawing with or without them gives the
// same picture. Only the application's thread keeps answers (other threads compute each time);
// a change of the fonts Qt can use forgets them all, and so does the end of the application.
#include "CommunProduits/Affichage/drawing/Canvas.h"
#include "CommunProduits/Affichage/drawing/DrawText.h"

#include <QFont>
#include <QFontMetrics>
#include <QHash>
#include <QStaticText>
#include <QTextLayout>
#include <memory>
#include <optional>

// What of a font changes a measure: the face, the height and the style (not the colour).
struct TClePolice
{
    QString Nom;
    int32_t Hauteur = 0;
    uint8_t Style = 0;

    friend bool operator==(const TClePolice&, const TClePolice&) = default;
};
size_t qHash(const TClePolice& ACle, size_t ASeed = 0);
TClePolice ClePolice(const TFont& APolice);

// The fitted font height of a text, keyed by the width it must fit in (the starting height
// and the face are the font's).
struct TAjustementPolice
{
    int32_t Hauteur = 0;
    TSize   Taille;
    bool    Tient = false;
};

// The layout of a text in a rectangle at (0, 0), keyed by everything DrawText reads besides
// the font.
struct TCleMiseEnPage
{
    QString  Texte;
    uint32_t Format = 0;
    int32_t  Largeur = 0;
    int32_t  Hauteur = 0;

    friend bool operator==(const TCleMiseEnPage&, const TCleMiseEnPage&) = default;
};
size_t qHash(const TCleMiseEnPage& ACle, size_t ASeed = 0);

// A line of text shaped once, with what puts its top where the painter's own drawing puts it.
struct TLigneGardee
{
    TLigneGardee(const QString& ATexte, const QFont& APolice) : Disposition(ATexte, APolice) {}
    QTextLayout Disposition;
    qreal       DecalageHaut = 0;   // the font's ascent less the line's
    // The pixels its glyphs colour, from the top-left corner it is drawn at (see EncreLigne).
    mutable std::optional<std::optional<QRect>> Encre;
    // Whether a clip was asked about before: finding the ink costs more than one clip, and most
    // lines are drawn once
    mutable bool EncreDemandee = false;
};

// The pixels the line's glyphs may colour when drawn level from a whole pixel: each glyph's box at
// the pixel under its place, a pixel wider for a glyph placed between two pixels (rendered for that
// place); empty when it has none; none when a font draws more than its glyphs (underline, overline,
// strike-out). Kept in the line.
const std::optional<QRect>& EncreLigne(const TLigneGardee& ALigne);

class TMesuresPolice
{
public:
    explicit TMesuresPolice(const TFont& APolice);

    const QFont& Police() const { return FPolice; }
    const QFontMetrics& Metriques() const { return FMetriques; }
    // Advance and line height of the text.
    TSize Etendue(const QString& ATexte);
    // The same for a text about to be painted: a short line is shaped once, as the static text
    // its painting takes (TexteStatique), and its advance read from it.
    TSize EtenduePeinte(const QString& ATexte);
    // The static text prepared in this font by EtenduePeinte, or null.
    const QStaticText* TexteStatique(const QString& ATexte) const;
    // The ink box, as EncreTexte.
    TRect Encre(const QString& ATexte);

    // The line of text shaped once for a device of ADpi dots per inch and a painter's direction,
    // as the painter's own text drawing would shape it; null for what that drawing takes
    // otherwise (line breaks, tabulations, long texts).
    const TLigneGardee* Ligne(const QString& ATexte, int32_t ADpi, Qt::LayoutDirection ASens);

    // Answers of the routines built on the measures, kept here by those routines.
    std::optional<TAjustementPolice> Ajustement(int32_t ALargeur, const QString& ATexte) const;
    void GarderAjustement(int32_t ALargeur, const QString& ATexte, const TAjustementPolice& AAjustement);
    // Shared: a drawing holds the layout it draws while the table may change under it.
    std::shared_ptr<const TMiseEnPageTexte> MiseEnPage(const TCleMiseEnPage& ACle) const;
    void GarderMiseEnPage(const TCleMiseEnPage& ACle, std::shared_ptr<const TMiseEnPageTexte> AMiseEnPage);

private:
    QFont                                          FPolice;
    QFontMetrics                                   FMetriques;
    QHash<QString, TSize>                          FEtendues;
    QHash<QString, TRect>                          FEncres;
    QHash<QString, QStaticText>                    FTextesStatiques;
    QHash<QPair<int32_t, QString>, TAjustementPolice> FAjustements;
    QHash<TCleMiseEnPage, std::shared_ptr<const TMiseEnPageTexte>> FMisesEnPage;
    // By device resolution and direction (nearly always one), then by text: looked up without a copy of the text.
    QHash<int32_t, QHash<QString, std::shared_ptr<TLigneGardee>>> FLignes;
};

// The kept measures of the font, or null outside the application's thread (or without an
// application), where the caller computes by itself. Valid until the next call.
TMesuresPolice* MesuresPolice(const TFont& APolice);
// Forgets every kept font and answer (a change of the fonts Qt can use does it by itself).
void OublierMesuresPolices();

// Fits and layouts are kept only for canvases with a device: those measure with their font
// alone, where a capture without device (a CSV export) measures its own way.
bool MesuresGardeesPour(const TCanvas& ACanvas);

// The Qt font of the description and the ink box of a text, computed each time (FontMapping.h
// gives the kept ones).
QFont ConstruirePolice(const TFont& APolice);
TRect EncreTexteQFont(const QFont& APolice, const QString& ATexte);
