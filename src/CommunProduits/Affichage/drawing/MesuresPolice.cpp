#include "CommunProduits/Affichage/drawing/MesuresPolice.h"

#include "CommunProduits/Affichage/drawing/FontMapping.h"

#include <QCoreApplication>
#include <QGlyphRun>
#include <QGuiApplication>
#include <QRawFont>
#include <QThread>
#include <array>
#include <climits>
#include <cmath>
#include <memory>

namespace {

// Bounds of what is kept: a table that is full is emptied, and longer texts are not kept
// (cell texts of journals can be long and are rarely drawn twice).
constexpr qsizetype MaxPolicesGardees = 256;
constexpr qsizetype MaxReponsesParTable = 512;
constexpr qsizetype MaxLongueurGardee = 256;

struct TMemoirePolices
{
    QCoreApplication*                                  Application = nullptr;
    Qt::HANDLE                                         Fil = nullptr;   // the application's thread
    QHash<TClePolice, std::shared_ptr<TMesuresPolice>> Polices;
    // The last fonts asked for: consecutive questions are nearly always about one or two of them
    // (a caption and its glyph alternate).
    struct TRecente
    {
        TClePolice      Cle;
        TMesuresPolice* Mesures = nullptr;
    };
    std::array<TRecente, 4> Recentes;
    size_t                  ProchaineRecente = 0;

    void OublierRecentes()
    {
        for (TRecente& r : Recentes)
            r.Mesures = nullptr;
    }
};

TMemoirePolices*& Memoire()
{
    static TMemoirePolices* memoire = nullptr;
    return memoire;
}

void DetruireMemoire()
{
    delete Memoire();
    Memoire() = nullptr;
}

// Made on the first question of the application's thread; Qt fonts must not outlive the
// application, so its end destroys it, and a change of the font database empties it.
TMemoirePolices* MemoireDuFil()
{
    QCoreApplication* application = QCoreApplication::instance();
    // Asked several times per text: the memory of this application in its own thread answers
    // without the cast and the thread's lookup.
    if (TMemoirePolices* memoire = Memoire();
        memoire && memoire->Application == application && memoire->Fil == QThread::currentThreadId())
        return memoire;
    if (!qobject_cast<QGuiApplication*>(application) || QThread::currentThread() != application->thread())
        return nullptr;
    TMemoirePolices*& memoire = Memoire();
    if (memoire && memoire->Application != application)
        DetruireMemoire();
    if (!memoire) {
        memoire = new TMemoirePolices;
        memoire->Application = application;
        memoire->Fil = QThread::currentThreadId();
        qAddPostRoutine(DetruireMemoire);
        QObject::connect(static_cast<QGuiApplication*>(application), &QGuiApplication::fontDatabaseChanged,
                         application, [] { OublierMesuresPolices(); });
    }
    return memoire;
}

template <typename K, typename V>
void Garder(QHash<K, V>& ATable, const K& ACle, const V& AValeur)
{
    if (ATable.size() >= MaxReponsesParTable)
        ATable.clear();
    ATable.insert(ACle, AValeur);
}

} // namespace

size_t qHash(const TClePolice& ACle, size_t ASeed)
{
    return qHashMulti(ASeed, ACle.Nom, ACle.Hauteur, ACle.Style);
}

size_t qHash(const TCleMiseEnPage& ACle, size_t ASeed)
{
    return qHashMulti(ASeed, ACle.Texte, ACle.Format, ACle.Largeur, ACle.Hauteur);
}

namespace {

uint8_t BitsDeStyle(const TFont& APolice)
{
    uint8_t style = 0;
    const TFontStyle styles[] = {TFontStyle::fsBold, TFontStyle::fsItalic, TFontStyle::fsUnderline,
                                 TFontStyle::fsStrikeOut};
    for (size_t i = 0; i < std::size(styles); ++i)
        if (APolice.Style.Contient(styles[i]))
            style |= uint8_t(1u << i);
    return style;
}

} // namespace

TClePolice ClePolice(const TFont& APolice)
{
    return {APolice.Name, APolice.Height, BitsDeStyle(APolice)};
}

TMesuresPolice::TMesuresPolice(const TFont& APolice)
    : FPolice(ConstruirePolice(APolice)), FMetriques(FPolice)
{
}

TSize TMesuresPolice::Etendue(const QString& ATexte)
{
    const auto it = FEtendues.constFind(ATexte);
    if (it != FEtendues.constEnd())
        return *it;
    const TSize t{int32_t(FMetriques.horizontalAdvance(ATexte)), int32_t(FMetriques.height())};
    if (ATexte.size() <= MaxLongueurGardee)
        Garder(FEtendues, ATexte, t);
    return t;
}

TSize TMesuresPolice::EtenduePeinte(const QString& ATexte)
{
    if (const auto it = FEtendues.constFind(ATexte); it != FEtendues.constEnd())
        return *it;
    // The static text's width reaches the last glyph's ink, which a space has none of: for a
    // text ending with one, written left to right without control or format characters, it is
    // the advance the metrics give, to the pixel.
    bool simple = ATexte.size() <= MaxLongueurGardee && ATexte.endsWith(QLatin1Char(' '));
    for (qsizetype i = 0; simple && i < ATexte.size(); ++i) {
        const QChar c = ATexte[i];
        const char16_t u = c.unicode();
        if (u < 0x80) {
            simple = u >= 0x20 && u != 0x7F;
            continue;
        }
        // Hebrew to the Arabic extensions and their presentation forms; halves of a character
        // beyond the first plane
        const bool droiteAGauche = (u >= 0x0590 && u <= 0x08FF) || (u >= 0xFB1D && u <= 0xFDFF) || (u >= 0xFE70 && u <= 0xFEFF);
        const QChar::Category genre = c.category();
        simple = !droiteAGauche && !c.isSurrogate() && genre != QChar::Other_Control && genre != QChar::Other_Format
            && genre != QChar::Separator_Line && genre != QChar::Separator_Paragraph;
    }
    if (!simple)
        return Etendue(ATexte);
    QStaticText texte(ATexte);
    texte.setTextFormat(Qt::PlainText);
    texte.setPerformanceHint(QStaticText::AggressiveCaching);
    texte.prepare(QTransform(), FPolice);
    const TSize t{int32_t(qRound(texte.size().width())), int32_t(FMetriques.height())};
    Garder(FEtendues, ATexte, t);
    Garder(FTextesStatiques, ATexte, texte);
    return t;
}

const QStaticText* TMesuresPolice::TexteStatique(const QString& ATexte) const
{
    const auto it = FTextesStatiques.constFind(ATexte);
    return it == FTextesStatiques.constEnd() ? nullptr : &*it;
}

const TLigneGardee* TMesuresPolice::Ligne(const QString& ATexte, int32_t ADpi, Qt::LayoutDirection ASens)
{
    QHash<QString, std::shared_ptr<TLigneGardee>>& lignes = FLignes[ADpi * 4 + int32_t(ASens)];
    if (const auto it = lignes.constFind(ATexte); it != lignes.constEnd())
        return it->get();
    // On a device of another resolution the painter makes another font of ours.
    if (ATexte.size() > MaxLongueurGardee || ADpi != qRound(FMetriques.fontDpi()))
        return nullptr;
    for (const QChar c : ATexte)
        if (c.category() == QChar::Other_Control || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            return nullptr;
    auto ligne = std::make_shared<TLigneGardee>(ATexte, FPolice);
    QTextLayout& disposition = ligne->Disposition;
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    option.setTextDirection(ASens);
    disposition.setTextOption(option);
    disposition.setCacheEnabled(true);
    disposition.beginLayout();
    disposition.createLine();
    disposition.endLayout();
    ligne->DecalageHaut = FMetriques.ascent() - disposition.lineAt(0).ascent();
    Garder(lignes, ATexte, ligne);
    return ligne.get();
}

const std::optional<QRect>& EncreLigne(const TLigneGardee& ALigne)
{
    if (ALigne.Encre) return *ALigne.Encre;
    std::optional<QRect> encre;
    const QFont police = ALigne.Disposition.font();
    if (!police.underline() && !police.overline() && !police.strikeOut()) {
        // Each glyph's picture is laid at the pixel under its place, on its baseline rounded to a
        // pixel; one placed between two pixels is rendered for that place, a pixel wider at most.
        int32_t gauche = INT32_MAX, haut = INT32_MAX, droite = INT32_MIN, bas = INT32_MIN;
        for (const QGlyphRun& suite : ALigne.Disposition.glyphRuns()) {
            const QRawFont fonte = suite.rawFont();
            const QList<quint32> glyphes = suite.glyphIndexes();
            const QList<QPointF> positions = suite.positions();
            for (qsizetype i = 0; i < glyphes.size() && i < positions.size(); ++i) {
                const QRectF g = fonte.boundingRect(glyphes[i]);
                if (g.isEmpty()) continue;
                const QPointF& p = positions[i];
                const double x = std::floor(p.x());
                const double ligne = std::round(p.y() + ALigne.DecalageHaut);
                gauche = std::min(gauche, int32_t(x + std::floor(g.left())));
                droite = std::max(droite, int32_t(x + std::ceil(g.right()) + (x == p.x() ? 0 : 1)));
                haut = std::min(haut, int32_t(ligne + std::floor(g.top())));
                bas = std::max(bas, int32_t(ligne + std::ceil(g.bottom())));
            }
        }
        // a pixel more each side: subpixel smoothing and synthetic bold spread past the outlines
        encre = gauche > droite ? QRect() : QRect(gauche - 1, haut, droite - gauche + 2, bas - haut);
    }
    ALigne.Encre = encre;
    return *ALigne.Encre;
}

TRect TMesuresPolice::Encre(const QString& ATexte)
{
    const auto it = FEncres.constFind(ATexte);
    if (it != FEncres.constEnd())
        return *it;
    const TRect r = EncreTexteQFont(FPolice, ATexte);
    if (ATexte.size() <= MaxLongueurGardee)
        Garder(FEncres, ATexte, r);
    return r;
}

std::optional<TAjustementPolice> TMesuresPolice::Ajustement(int32_t ALargeur, const QString& ATexte) const
{
    const auto it = FAjustements.constFind(qMakePair(ALargeur, ATexte));
    if (it == FAjustements.constEnd())
        return std::nullopt;
    return *it;
}

void TMesuresPolice::GarderAjustement(int32_t ALargeur, const QString& ATexte, const TAjustementPolice& AAjustement)
{
    if (ATexte.size() <= MaxLongueurGardee)
        Garder(FAjustements, qMakePair(ALargeur, ATexte), AAjustement);
}

std::shared_ptr<const TMiseEnPageTexte> TMesuresPolice::MiseEnPage(const TCleMiseEnPage& ACle) const
{
    const auto it = FMisesEnPage.constFind(ACle);
    return it == FMisesEnPage.constEnd() ? nullptr : *it;
}

void TMesuresPolice::GarderMiseEnPage(const TCleMiseEnPage& ACle, std::shared_ptr<const TMiseEnPageTexte> AMiseEnPage)
{
    if (ACle.Texte.size() <= MaxLongueurGardee)
        Garder(FMisesEnPage, ACle, std::move(AMiseEnPage));
}

TMesuresPolice* MesuresPolice(const TFont& APolice)
{
    TMemoirePolices* memoire = MemoireDuFil();
    if (!memoire)
        return nullptr;
    const uint8_t style = BitsDeStyle(APolice);
    for (const TMemoirePolices::TRecente& r : memoire->Recentes)
        if (r.Mesures && r.Cle.Hauteur == APolice.Height && r.Cle.Style == style && r.Cle.Nom == APolice.Name)
            return r.Mesures;
    TClePolice cle{APolice.Name, APolice.Height, style};
    auto it = memoire->Polices.find(cle);
    if (it == memoire->Polices.end()) {
        if (memoire->Polices.size() >= MaxPolicesGardees) {
            memoire->Polices.clear();
            memoire->OublierRecentes();
        }
        it = memoire->Polices.insert(cle, std::make_shared<TMesuresPolice>(APolice));
    }
    TMemoirePolices::TRecente& r = memoire->Recentes[memoire->ProchaineRecente];
    memoire->ProchaineRecente = (memoire->ProchaineRecente + 1) % memoire->Recentes.size();
    r.Mesures = it->get();
    r.Cle = std::move(cle);
    return r.Mesures;
}

bool MesuresGardeesPour(const TCanvas& ACanvas)
{
    return ACanvas.HandleAllocated();
}

void OublierMesuresPolices()
{
    OublierCellulesPolices();
    if (TMemoirePolices* memoire = MemoireDuFil()) {
        memoire->Polices.clear();
        memoire->OublierRecentes();
    }
}
