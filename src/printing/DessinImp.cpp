#include "printing/DessinImp.h"
#include "CommunProduits/Affichage/drawing/Graphic.h"
#include "CommunProduits/Affichage/drawing/MesuresPolice.h"
#include "CommunProduits/Affichage/drawing/PainterCanvas.h"
#include "core/Exception.h"
#include "core/ResourceString.h"

#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <algorithm>
#include <array>
#include <memory>
#include <cmath>
#include <cstdlib>
#include <vector>


namespace {

// value × numerator ÷ denominator, rounded half away from zero.
int32_t MulDivImp(int32_t a, int32_t b, int32_t c)
{
    if (c == 0) return -1;
    const int64_t p = int64_t(a) * b;
    const int64_t q = (std::llabs(p) + std::llabs(c) / 2) / std::llabs(c);
    return int32_t(((p < 0) != (c < 0)) ? -q : q);
}

bool EstBlanc(QChar C)
{
    return C.unicode() <= u' ';
}

// What the trimming of the page code removes: spaces and control characters at both ends.
QStringView Rogner(QStringView S)
{
    qsizetype d = 0, f = S.size();
    while (d < f && EstBlanc(S[d])) ++d;
    while (f > d && EstBlanc(S[f - 1])) --f;
    return S.mid(d, f - d);
}

// The advances of a font's characters, kept for the last font asked on this thread: a page
// writes many texts in few fonts.
struct TAvancesPolice
{
    TClePolice Cle;
    std::unique_ptr<QFontMetricsF> Metriques;
    std::array<double, 256> Latin;

    QHash<QString, double> Mots;   // words shaped whole, their kerning included

    double Avance(QChar C)
    {
        if (C.unicode() >= 256) return Metriques->horizontalAdvance(C);
        double& a = Latin[C.unicode()];
        if (a < 0) a = Metriques->horizontalAdvance(C);
        return a;
    }
    // AMot may share the caller's characters: the table keeps its own copy.
    double Mot(const QString& AMot)
    {
        if (const auto it = Mots.constFind(AMot); it != Mots.constEnd()) return *it;
        if (Mots.size() >= 8192) Mots.clear();
        return *Mots.insert(QString(AMot.constData(), AMot.size()), Metriques->horizontalAdvance(AMot));
    }
};

// A page draws its header, body and footer in fonts of their own, page after page: the tables
// of the last few fonts are kept, the one used longest ago making room for a new one.
TAvancesPolice& AvancesPolice(const TFont& AFont)
{
    constexpr size_t PolicesGardees = 8;
    thread_local std::vector<std::unique_ptr<TAvancesPolice>> polices;   // the last used first
    const TClePolice cle = ClePolice(AFont);
    for (size_t i = 0; i < polices.size(); ++i)
        if (polices[i]->Cle == cle) {
            if (i > 0) std::rotate(polices.begin(), polices.begin() + qsizetype(i), polices.begin() + qsizetype(i) + 1);
            return *polices.front();
        }
    std::unique_ptr<TAvancesPolice> avances;
    if (polices.size() >= PolicesGardees) {
        avances = std::move(polices.back());
        polices.pop_back();
    } else {
        avances = std::make_unique<TAvancesPolice>();
    }
    avances->Cle = cle;
    avances->Metriques = std::make_unique<QFontMetricsF>(ConstruirePolice(AFont));
    avances->Latin.fill(-1);
    avances->Mots.clear();
    polices.insert(polices.begin(), std::move(avances));
    return *polices.front();
}

// How far an estimate may stray from the canvas's measure (kerning, rounding): beyond it the
// estimate alone decides that a candidate does not fit.
double Ecart(double ALargeur)
{
    return 2.0 + 0.01 * std::abs(ALargeur);
}

// The widths of a text's prefixes as the canvas's font lays them, estimated from the advances
// of its characters: O(1) per prefix once the text is read. The estimates guide a search by
// halving; every answer is then checked with the canvas's own measure. Without a font of its
// own (a capture canvas) or with characters a line does not lay alone (tabulations, line
// breaks), every width is the canvas's measure.
class TLargeursPrefixes
{
public:
    TLargeursPrefixes(const TCanvas& ACanvas, const QString& ATexte) : FCanvas(ACanvas), FTexte(ATexte)
    {
        FEstimees = MesuresGardeesPour(ACanvas);
        for (const QChar c : ATexte)
            if (c.unicode() < u' ') {
                FEstimees = false;
                break;
            }
        if (!FEstimees) return;
        TAvancesPolice& avances = AvancesPolice(ACanvas.Font);
        FCumul.resize(size_t(ATexte.size()) + 1);
        FCumul[0] = 0;
        // each word at its shaped width, its characters' advances brought to it
        double x = 0;
        qsizetype i = 0;
        while (i < ATexte.size()) {
            if (ATexte[i] == u' ') {
                x += avances.Avance(u' ');
                FCumul[size_t(++i)] = x;
                continue;
            }
            qsizetype f = i;
            double somme = 0;
            while (f < ATexte.size() && ATexte[f] != u' ') {
                const QChar c = ATexte[f];
                double a = 0;
                if (c.isHighSurrogate() && f + 1 < ATexte.size()) a = avances.Metriques->horizontalAdvance(ATexte.mid(f, 2));
                else if (!c.isLowSurrogate()) a = avances.Avance(c);
                FCumul[size_t(++f)] = a;   // the advance for now
                somme += a;
            }
            // looked up over the text's own characters, without a copy
            const double mot = f - i > 1 ? avances.Mot(QString::fromRawData(ATexte.constData() + i, f - i)) : somme;
            const double facteur = somme > 0 ? mot / somme : 1.0;
            for (qsizetype k = i; k < f; ++k) {
                x += FCumul[size_t(k) + 1] * facteur;
                FCumul[size_t(k) + 1] = x;
            }
            i = f;
        }
    }

    bool Estimees() const { return FEstimees; }
    // The width of the characters [ADebut, AFin), estimated.
    double Estimee(int32_t ADebut, int32_t AFin) const
    {
        if (!FEstimees) return Exacte(ADebut, AFin);
        return FCumul[size_t(AFin)] - FCumul[size_t(ADebut)];
    }
    int32_t Exacte(int32_t ADebut, int32_t AFin) const
    {
        return FCanvas.TextWidth(FTexte.mid(ADebut, AFin - ADebut));
    }

private:
    const TCanvas&      FCanvas;
    const QString&      FTexte;
    bool                FEstimees = false;
    std::vector<double> FCumul;
};

// The greatest index of [ABas, AHaut] whose candidate fits, by halving over the estimates, then
// moved until the exact measure agrees: the candidate fits and the next one does not (the next
// one is measured only when its estimate does not rule it out). ABas - 1 when none fits. The
// estimate and the measure grow with the index.
template <typename Estime, typename Exact>
int32_t PlusGrandQuiTient(int32_t ABas, int32_t AHaut, double ALargeur, Estime AEstime, Exact AExact)
{
    int32_t bas = ABas, haut = AHaut, r = ABas - 1;
    while (bas <= haut) {
        const int32_t m = bas + (haut - bas) / 2;
        if (AEstime(m) <= ALargeur + 0.5) {
            r = m;
            bas = m + 1;
        } else {
            haut = m - 1;
        }
    }
    while (r >= ABas && AExact(r) > ALargeur) --r;
    while (r < AHaut && AEstime(r + 1) <= ALargeur + Ecart(ALargeur) && AExact(r + 1) <= ALargeur) ++r;
    return r;
}

// Never between the two halves of a surrogate pair.
int32_t Coupure(const QString& ATexte, int32_t ALongueur)
{
    if (ALongueur > 0 && ALongueur < ATexte.size() && ATexte[ALongueur].isLowSurrogate()) return ALongueur - 1;
    return ALongueur;
}

} // namespace

bool TDessinImp::AdapterResolutionFont(int32_t APixelsPerInch, TFont& AFont, int32_t& APixelsPerInchFont)
{
    if (APixelsPerInchFont == APixelsPerInch) return false;
    const int32_t points = -MulDivImp(AFont.Height, 72, APixelsPerInchFont);
    APixelsPerInchFont = APixelsPerInch;
    AFont.Height = -MulDivImp(points, APixelsPerInch, 72);
    return true;
}

void TDessinImp::FixerPolice(TFont& APolice, const QString& ANomPolice, TypePica AHauteur,
                             const TConvertisseurUnitesImp& AConvertisseur)
{
    APolice.Name = ANomPolice;
    APolice.Height = -AConvertisseur.PicasEnPixelsY(AHauteur);
}

void TDessinImp::TracerTrait(TCanvas& ACanvas, int32_t X1, int32_t Y1, int32_t X2, int32_t Y2)
{
    ACanvas.MoveTo(X1, Y1);
    ACanvas.LineTo(X2, Y2);
}

void TDessinImp::EncadrerRect(TCanvas& ACanvas, const TRect& ARect, TypeTraitsCellule ATraits)
{
    const TRect& r = ARect;
    if (ATraits.Contient(TypeTraitCellule::impTraitCadre)) {
        ACanvas.MoveTo(r.Left, r.Top);
        ACanvas.LineTo(r.Right, r.Top);
        ACanvas.LineTo(r.Right, r.Bottom);
        ACanvas.LineTo(r.Left, r.Bottom);
        ACanvas.LineTo(r.Left, r.Top);
        return;
    }
    if (ATraits.Contient(TypeTraitCellule::impTraitHaut)) TracerTrait(ACanvas, r.Left, r.Top, r.Right, r.Top);
    if (ATraits.Contient(TypeTraitCellule::impTraitDroite)) TracerTrait(ACanvas, r.Right, r.Top, r.Right, r.Bottom);
    if (ATraits.Contient(TypeTraitCellule::impTraitBas)) TracerTrait(ACanvas, r.Right, r.Bottom, r.Left, r.Bottom);
    if (ATraits.Contient(TypeTraitCellule::impTraitGauche)) TracerTrait(ACanvas, r.Left, r.Bottom, r.Left, r.Top);
}

TRect TDessinImp::RetrecirRect(const TRect& ARect, double ATaux)
{
    TRect r = ARect;
    const int32_t dx = ArrondiImp(r.Width() * (1 - ATaux) / 2);
    const int32_t dy = ArrondiImp(r.Height() * (1 - ATaux) / 2);
    r.Left += dx;
    r.Right = std::max(r.Left, r.Right - dx);
    r.Top += dy;
    r.Bottom = std::max(r.Top, r.Bottom - dy);
    return r;
}

QString TDessinImp::CouperTexte(const TCanvas& ACanvas, int32_t ALargeur, const QString& ATexte,
                                const QString& ATexteCoupure)
{
    const TLargeursPrefixes l(ACanvas, ATexte);
    // a text whose estimate is well beyond the width is not measured whole
    if ((!l.Estimees() || l.Estimee(0, int32_t(ATexte.size())) <= ALargeur + Ecart(ALargeur))
        && ACanvas.TextWidth(ATexte) <= ALargeur)
        return ATexte;
    const double marque = ATexteCoupure.isEmpty() ? 0.0 : ACanvas.TextWidth(ATexteCoupure);
    const auto texte = [&](int32_t n) { return ATexte.left(Coupure(ATexte, n)) + ATexteCoupure; };
    const int32_t n = PlusGrandQuiTient(
        1, int32_t(ATexte.size()) - 1, ALargeur, [&](int32_t m) { return l.Estimee(0, m) + marque; },
        [&](int32_t m) { return ACanvas.TextWidth(texte(m)); });
    return n < 1 ? ATexteCoupure : texte(n);
}

void TDessinImp::EcrireTexte(TCanvas& ACanvas, const TRect& ARect, const QString& ATexte, int32_t AAlignHoriz,
                             int32_t AAlignVert, bool ACouperSiDepasse, const QString& ATexteCoupure)
{
    const QString texte = ACouperSiDepasse ? CouperTexte(ACanvas, ARect.Width(), ATexte, ATexteCoupure) : ATexte;
    const TSize e = ACanvas.TextExtent(texte);
    const bool montant = ACanvas.Font.Orientation == 900;
    int32_t y = ARect.Top;
    if (AAlignVert == AlignVertBas) y = ARect.Bottom - e.cy;
    else if (AAlignVert == AlignVertCentre) y = montant ? (ARect.Top + ARect.Bottom + e.cx) / 2 : (ARect.Top + ARect.Bottom - e.cy) / 2;
    int32_t x = ARect.Left;
    if (AAlignHoriz == AlignHorizDroite) x = ARect.Right - e.cx;
    // a rising text is as wide as a line is high
    else if (AAlignHoriz == AlignHorizCentre) x = montant ? (ARect.Left + ARect.Right - e.cy) / 2 : (ARect.Left + ARect.Right - e.cx) / 2;
    const TBrushStyle style = ACanvas.Brush.Style;
    ACanvas.Brush.Style = TBrushStyle::bsClear;
    try {
        ACanvas.TextOut(x, y, texte);
    } catch (...) {
        ACanvas.Brush.Style = style;
        throw;
    }
    ACanvas.Brush.Style = style;
}

int32_t TDessinImp::CalculerTaillePolice(TCanvas& ACanvas, const TRect& ARect, const QString& ATexte)
{
    if (ATexte.isEmpty() || ARect.Width() <= 0 || ARect.Height() <= 0) return 0;
    const int32_t hauteur = ACanvas.Font.Height;
    int32_t h = std::min(std::abs(hauteur), ARect.Height());
    ACanvas.Font.Height = -h;
    const int32_t l = ACanvas.TextWidth(ATexte);
    if (l > ARect.Width()) {
        h = std::max(1, int32_t(std::floor(double(h) * ARect.Width() / l)));
        ACanvas.Font.Height = -h;
        if (ACanvas.TextWidth(ATexte) > ARect.Width()) h = std::max(1, h - 1);
    }
    ACanvas.Font.Height = hauteur;
    return h;
}

void TDessinImp::EcrireTexteAjuste(TCanvas& ACanvas, const TRect& ARect, const QString& ATexte, int32_t ATailleMin,
                                   int32_t AAlignHoriz, int32_t AAlignVert, bool ACouperSiDepasse,
                                   const QString& ATexteCoupure)
{
    const int32_t hauteur = ACanvas.Font.Height;
    if (ATailleMin > 0) ACanvas.Font.Height = -std::max(ATailleMin, CalculerTaillePolice(ACanvas, ARect, ATexte));
    try {
        EcrireTexte(ACanvas, ARect, ATexte, AAlignHoriz, AAlignVert, ACouperSiDepasse, ATexteCoupure);
    } catch (...) {
        ACanvas.Font.Height = hauteur;
        throw;
    }
    ACanvas.Font.Height = hauteur;
}

void TDessinImp::EcrireTextesDroiteEtGaucheAjustes(TCanvas& ACanvas, const TRect& ARect, const QString& ATexteDroite,
                                                   const QString& ATexteGauche, int32_t ATailleMin, int32_t AAlignVert)
{
    const QString espace = QStringLiteral(" ");
    if (ARect.Width() > 0) {
        const double ratio = double(ACanvas.TextWidth(ATexteGauche) + ACanvas.TextWidth(ATexteDroite) + ACanvas.TextWidth(espace))
                             / ARect.Width();
        if (ratio > 0.999 && std::abs(ratio - 0.999) > 1e-12)
            ACanvas.Font.Height = -std::max(std::abs(ATailleMin), int32_t(std::floor(std::abs(ACanvas.Font.Height) / ratio)));
    }
    const QString point = QStringLiteral(".");
    if (!ATexteGauche.isEmpty()) {
        TRect r = ARect;
        r.Right -= ACanvas.TextWidth(ATexteDroite) + ACanvas.TextWidth(espace);
        if (r.Right > r.Left) EcrireTexte(ACanvas, r, ATexteGauche, AlignHorizGauche, AAlignVert, true, point);
    }
    if (!ATexteDroite.isEmpty()) EcrireTexte(ACanvas, ARect, ATexteDroite, AlignHorizDroite, AAlignVert, true, point);
}

bool TDessinImp::DecomposerTexteAvecRetourChariot(const TCanvas& ACanvas, const QString& AChaineADecouper,
                                                  int32_t ALargeurMax, const QString& ASeparateur,
                                                  QStringList* ATableauChaine, bool ACouperChaineSansSeparateur)
{
    if (!ATableauChaine) return false;
    const QStringView texte = Rogner(AChaineADecouper);
    bool r = true;
    qsizetype debut = 0;
    // "\r\n" ends a paragraph, and so does a line break of either kind alone
    for (qsizetype i = 0; i <= texte.size(); ++i) {
        if (i < texte.size() && texte[i] != u'\r' && texte[i] != u'\n') continue;
        const QString paragraphe = texte.mid(debut, i - debut).toString();
        if (!DecomposerTexte(ACanvas, paragraphe, ALargeurMax, ASeparateur, ATableauChaine, ACouperChaineSansSeparateur))
            r = false;
        if (i + 1 < texte.size() && texte[i] == u'\r' && texte[i + 1] == u'\n') ++i;
        debut = i + 1;
    }
    return r;
}

bool TDessinImp::DecomposerTexte(const TCanvas& ACanvas, const QString& AChaineADecouper, int32_t ALargeurMax,
                                 const QString& ASeparateur, QStringList* ATableauChaine, bool ACouperChaineSansSeparateur)
{
    if (!ATableauChaine) return false;
    const QString p = Rogner(AChaineADecouper).toString();
    if (p.isEmpty()) {
        ATableauChaine->append(QString());
        return true;
    }
    const TLargeursPrefixes l(ACanvas, p);
    const int32_t n = int32_t(p.size());
    const auto estSeparateur = [&](int32_t i) { return ASeparateur.contains(p[i]); };
    // the places where a line may end: after each separator
    std::vector<int32_t> fins;
    for (int32_t i = 0; i < n; ++i)
        if (estSeparateur(i)) fins.push_back(i + 1);
    // and the end of the text: the last line
    if (fins.empty() || fins.back() != n) fins.push_back(n);
    bool r = true;
    int32_t debut = 0;
    size_t premiereFin = 0;   // the first of fins beyond debut
    while (debut < n) {
        while (debut < n && EstBlanc(p[debut])) ++debut;
        if (debut >= n) break;
        while (premiereFin < fins.size() && fins[premiereFin] <= debut) ++premiereFin;
        // the longest head that ends after a separator and fits, spaces at its end left out
        const auto finRognee = [&](int32_t AFin) {
            while (AFin > debut && EstBlanc(p[AFin - 1])) --AFin;
            return AFin;
        };
        const int32_t nbFins = int32_t(fins.size() - premiereFin);
        const auto finDe = [&](int32_t k) { return finRognee(fins[premiereFin + size_t(k)]); };
        const int32_t k = PlusGrandQuiTient(
            0, nbFins - 1, ALargeurMax,
            [&](int32_t m) { return finDe(m) > debut ? l.Estimee(debut, finDe(m)) : 0.0; },
            [&](int32_t m) { return finDe(m) > debut ? l.Exacte(debut, finDe(m)) : 0; });
        if (k >= 0 && finDe(k) > debut) {
            ATableauChaine->append(p.mid(debut, finDe(k) - debut));
            debut = fins[premiereFin + size_t(k)];
            continue;
        }
        // the first word alone is too wide: it is broken where the line ends
        const int32_t finMot = nbFins > 0 ? fins[premiereFin] : n;
        int32_t c = PlusGrandQuiTient(
            debut + 1, finMot - 1, ALargeurMax, [&](int32_t m) { return l.Estimee(debut, Coupure(p, m)); },
            [&](int32_t m) { return l.Exacte(debut, Coupure(p, m)); });
        c = Coupure(p, c);
        if (c <= debut) {
            // not even one character holds on the line
            r = false;
            c = debut + 1;
            if (c < n && p[c].isLowSurrogate()) ++c;
        }
        if (ACouperChaineSansSeparateur) {
            ATableauChaine->append(p.mid(debut, c - debut));
            debut = c;
        } else {
            // one character too many, so that the line is drawn cut with the cut mark; the rest
            // of the word is not shown
            int32_t plus = c < finMot ? c + 1 : c;
            if (plus < n && p[plus].isLowSurrogate()) ++plus;
            ATableauChaine->append(p.mid(debut, plus - debut));
            debut = finMot;
        }
    }
    return r;
}

bool TDessinImp::EcrireTexteMultiligne(TCanvas& ACanvas, const TRect& ARect, const QString& ATexte, int32_t AAlignHoriz,
                                       int32_t AAlignVert, int32_t AMargeVertical, const QString& ASeparateur,
                                       const QString& ATexteCoupure, bool ACouperChaineSansSeparateur)
{
    const int32_t hauteurLigne = std::abs(ACanvas.Font.Height) + AMargeVertical;
    if (hauteurLigne <= 0) return false;
    const int32_t n = ARect.Height() / hauteurLigne;
    if (n <= 0 || Rogner(ATexte).isEmpty()) return false;
    QStringList lignes;
    if (!DecomposerTexteAvecRetourChariot(ACanvas, ATexte, ARect.Width(), ASeparateur, &lignes, ACouperChaineSansSeparateur)) {
        TRect r = ARect;
        if (AAlignVert == AlignVertHaut) r.Bottom = std::min(r.Bottom, r.Top + hauteurLigne);
        else if (AAlignVert == AlignVertBas) r.Top = std::max(r.Top, r.Bottom - hauteurLigne);
        EcrireTexte(ACanvas, r, ATexte, AAlignHoriz, AlignVertCentre, true, ATexteCoupure);
        return false;
    }
    // the last line that holds shows that more follows: it is drawn cut
    if (lignes.size() > n) lignes[n - 1] = lignes[n - 1] + ASeparateur + lignes[n];
    const int32_t m = std::min(int32_t(lignes.size()), n);
    TRect r = ARect;
    int32_t genre = AAlignVert;
    if (AAlignVert == AlignVertCentre) {
        const int32_t demi = ARect.Height() / 2;
        r.Top = ARect.Top + demi - hauteurLigne * m / 2;
        r.Bottom = ARect.Bottom + hauteurLigne * m / 2 - demi;
        genre = AlignVertHaut;
    }
    for (int32_t i = 0; i < m; ++i) {
        TRect bande = r;
        if (genre == AlignVertBas) {
            bande.Top = std::max(r.Top, r.Bottom - (m - i) * hauteurLigne);
            bande.Bottom = r.Bottom - (m - i - 1) * hauteurLigne;
        } else {
            bande.Top = r.Top + i * hauteurLigne;
            bande.Bottom = std::min(r.Top + (i + 1) * hauteurLigne, r.Bottom);
        }
        EcrireTexte(ACanvas, bande, lignes[i], AAlignHoriz, AlignVertCentre, true, ATexteCoupure);
    }
    return true;
}

TFont TDessinImp::CreerPoliceInclinee(const TFont& AModele, int32_t AAngle)
{
    TFont f = AModele;
    f.Orientation = AAngle;
    return f;
}

void TDessinImp::DessinerImageSurCanvas(TCanvas& Canvas, const TRect& ARect, const TGraphic* AImage, bool ANiveauDeGris,
                                        TColor AColorFondImage)
{
    if (!AImage || AImage->Empty()) return;
    const TColor fond = ColorToRGB(AColorFondImage == clNone ? Canvas.Brush.Color : AColorFondImage);
    QImage image(AImage->Width(), AImage->Height(), QImage::Format_ARGB32);
    image.fill(qRgb(GetRValue(fond), GetGValue(fond), GetBValue(fond)));
    {
        TPainterCanvas c(&image);
        c.Draw(0, 0, *AImage);
    }
    if (ANiveauDeGris) {
        for (int32_t y = 0; y < image.height(); ++y) {
            auto* ligne = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int32_t x = 0; x < image.width(); ++x) {
                const QRgb p = ligne[x];
                const int32_t g = ArrondiImp(0.3 * qRed(p) + 0.59 * qGreen(p) + 0.11 * qBlue(p));
                ligne[x] = qRgba(g, g, g, qAlpha(p));
            }
        }
    }
    Canvas.StretchDraw(ARect, TGraphic(image));
}
