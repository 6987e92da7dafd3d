/*
 * Derives tints, shades and readable text colours, and converts between byte channels and two
 * other colour models. The tints and shades follow one path: the colour becomes integer hue,
 * lightness and saturation, those fields are changed, and TSLVersCouleur turns them back into
 * channels. Readability is judged separately, by a contrast ratio over linear luminance. The class
 * at the end uses floating-point hue, saturation and value, and counts the pixels of an image. No
 * state is kept between calls.
 */
#include "CommunProduits/Affichage/drawing/UtilitairesCouleur.h"

#include <QHash>
#include <QImage>
#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

constexpr int32_t Echelle = 240;

uint8_t Octet(int32_t AValeur)
{
    return uint8_t(std::clamp(AValeur, 0, 255));
}

// Clamps before the narrowing cast, since a negative value cast straight to uint16_t would wrap to
// a large one.
uint16_t SurEchelle(int32_t AValeur)
{
    return uint16_t(std::clamp(AValeur, 0, Echelle));
}

// One channel as a trapezoid over the hue circle: up from M1 to M2 over 0..40, flat until 120,
// down until 160, then M1. Each correction undoes a single turn, enough for the offsets of 80 that
// TSLVersCouleur applies to a hue in 0..240. Adding 20 before dividing by 40 rounds to nearest.
int32_t CanalDeTeinte(int32_t M1, int32_t M2, int32_t H)
{
    if (H < 0)
        H += Echelle;
    if (H > Echelle)
        H -= Echelle;
    if (H < 40)
        return M1 + ((M2 - M1) * H + 20) / 40;
    if (H < 120)
        return M2;
    if (H < 160)
        return M1 + ((M2 - M1) * (160 - H) + 20) / 40;
    return M1;
}

// Nearest integer, halves to even (the default rounding mode).
float Arrondi(float AValeur)
{
    return std::nearbyint(AValeur);
}

} // namespace

// Reads the channels as they are, so a system colour has to be resolved beforehand. D07020 has
// channels 208, 112 and 32: lightness (240 * 240 + 255) / 510 = 113, saturation 176, hue Bd - Gd =
// 40 - 22 = 18.
TypeCouleurTSL CouleurVersTSL(TColor ACouleurRGB)
{
    const int32_t R = GetRValue(ACouleurRGB);
    const int32_t G = GetGValue(ACouleurRGB);
    const int32_t B = GetBValue(ACouleurRGB);
    const int32_t mx = std::max({R, G, B});
    const int32_t mn = std::min({R, G, B});
    TypeCouleurTSL r;
    const int32_t L = ((mx + mn) * Echelle + 255) / 510;
    r.Luminosite = uint16_t(L);
    // Greys, black and white leave here, so the divisors below (d, s and 510 - s) are above zero.
    if (mx == mn) {
        r.Saturation = 0;
        r.Teinte = 160;
        return r;
    }
    const int32_t d = mx - mn;
    const int32_t s = mx + mn;
    r.Saturation = uint16_t(L <= 120 ? (d * Echelle + s / 2) / s : (d * Echelle + (510 - s) / 2) / (510 - s));
    const int32_t Rd = ((mx - R) * 40 + d / 2) / d;
    const int32_t Gd = ((mx - G) * 40 + d / 2) / d;
    const int32_t Bd = ((mx - B) * 40 + d / 2) / d;
    int32_t H;
    if (R == mx)
        H = Bd - Gd;
    else if (G == mx)
        H = 80 + Rd - Bd;
    else
        H = 160 + Gd - Rd;
    // A red maximum with more blue than green gives a negative hue: magenta gets 0 - 40, which
    // becomes 200.
    if (H < 0)
        H += Echelle;
    if (H > Echelle)
        H -= Echelle;
    r.Teinte = uint16_t(H);
    return r;
}

TColor TSLVersCouleur(const TypeCouleurTSL& ATSL)
{
    const int32_t H = ATSL.Teinte;
    const int32_t L = ATSL.Luminosite;
    const int32_t S = ATSL.Saturation;
    if (S == 0) {
        // The division truncates: lightness 120 gives 127, so a grey of 128 comes back one step
        // darker.
        const uint8_t c = Octet(L * 255 / Echelle);
        return RGB(c, c, c);
    }
    // For fields on the scale, M2 is the strongest channel and M1 the weakest, equally far from L.
    // Hue 160, lightness 120 and saturation 240 give 240 and 0; only blue, read at hue 80, falls
    // on the plateau, hence pure blue.
    const int32_t M2 = L <= 120 ? (L * (Echelle + S) + 120) / Echelle : L + S - (L * S + 120) / Echelle;
    const int32_t M1 = 2 * L - M2;
    auto canal = [&](int32_t h) { return Octet((CanalDeTeinte(M1, M2, h) * 255 + 120) / Echelle); };
    return RGB(canal(H + 80), canal(H), canal(H - 80));
}

TColor CouleurContrastee(TColor ACouleur)
{
    const TypeCouleurTSL tsl = CouleurVersTSL(ColorToRGB(ACouleur));
    if (tsl.Luminosite <= 95)
        return clWhite;
    if (tsl.Luminosite > 160)
        return clBlack;
    // Between the two bounds the hue decides. A pure grey carries hue 160, so it gets white in
    // this band.
    return tsl.Teinte > 120 ? clWhite : clBlack;
}

namespace {

double Luminance(TColor ACouleur)
{
    const TColor c = ColorToRGB(ACouleur);
    const auto canal = [](uint8_t AValeur) {
        const double v = AValeur / 255.0;
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * canal(GetRValue(c)) + 0.7152 * canal(GetGValue(c)) + 0.0722 * canal(GetBValue(c));
}

} // namespace

double RapportContraste(TColor A, TColor B)
{
    const double a = Luminance(A), b = Luminance(B);
    // The lighter colour goes on top, so the argument order does not matter; black on white gives
    // 1.05 / 0.05 = 21.
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

TColor CouleurLisibleSur(TColor AFond, TColor ATexte, double ARapport)
{
    if (RapportContraste(AFond, ATexte) >= ARapport) return ATexte;
    // The better of the two reaches at least about 4.58 on any ground, which covers the default
    // ratio. A higher ARapport may stay unmet, and the better one is returned even so.
    return RapportContraste(AFond, clBlack) >= RapportContraste(AFond, clWhite) ? clBlack : clWhite;
}

TColor CouleurRapprocheeLisible(TColor AFond, TColor ATexte, double ARapport)
{
    if (RapportContraste(AFond, ATexte) >= ARapport) return ATexte;
    const TColor cible = RapportContraste(AFond, clBlack) >= RapportContraste(AFond, clWhite) ? clBlack : clWhite;
    const TColor t = ColorToRGB(ATexte), c = ColorToRGB(cible);
    const auto melange = [](int32_t A, int32_t B, int32_t APas) { return uint8_t(A + (B - A) * APas / 20); };
    // Mixes advance by a twentieth, so the first to pass is the closest tried to the text. Pure
    // red on F8F8F8 becomes 243 (ratio about 4.1), then 230 (about 4.53), and stops there.
    for (int32_t pas = 1; pas < 20; ++pas) {
        const TColor m = RGB(melange(GetRValue(t), GetRValue(c), pas), melange(GetGValue(t), GetGValue(c), pas),
                             melange(GetBValue(t), GetBValue(c), pas));
        if (RapportContraste(AFond, m) >= ARapport) return m;
    }
    return cible;
}

TColor CouleurTeinteLisibleSur(TColor AFond, TColor ATexte, double ARapport)
{
    uint8_t r = 0, v = 0, b = 0;
    bool gris = false;
    AnalyserCouleur(ATexte, r, v, b, gris);
    return gris ? ATexte : CouleurRapprocheeLisible(AFond, ATexte, ARapport);
}

void AnalyserCouleur(TColor ACouleur, uint8_t& ARouge, uint8_t& AVert, uint8_t& ABleu, bool& AGrisatre)
{
    const TColor c = ColorToRGB(ACouleur);
    ARouge = GetRValue(c);
    AVert = GetGValue(c);
    ABleu = GetBValue(c);
    // Near greys count as grey: 80 89 86 has a largest gap of 9 and passes, while 80 8A 8A has a
    // gap of 10 and a saturation of 10, and does not.
    AGrisatre = (std::abs(ARouge - AVert) <= 9 && std::abs(AVert - ABleu) <= 9 && std::abs(ARouge - ABleu) <= 9)
        || CouleurVersTSL(c).Saturation < 8;
}

TColor CouleurEclaircie(TColor ACouleur)
{
    uint8_t r, g, b;
    bool grisatre;
    AnalyserCouleur(ACouleur, r, g, b, grisatre);
    if (grisatre) {
        auto eclaircir = [](uint8_t c) { return uint8_t(std::clamp(c + 50, 180, 255)); };
        return RGB(eclaircir(r), eclaircir(g), eclaircir(b));
    }
    TypeCouleurTSL tsl = CouleurVersTSL(RGB(r, g, b));
    // The subtraction is signed, so it can go below zero before the floor of 60 applies. A
    // saturation under 60 is raised to it.
    tsl.Saturation = uint16_t(std::max(int32_t(tsl.Saturation) - 100, 60));
    tsl.Luminosite = tsl.Luminosite < 140 ? 160 : tsl.Luminosite < 160 ? 200 : 220;
    return TSLVersCouleur(tsl);
}

TColor CouleurAjustee(bool AAppliquer, TColor ACouleur, int32_t APourcentLuminosite, int32_t APourcentSaturation)
{
    if (!AAppliquer)
        return ACouleur;
    TypeCouleurTSL tsl = CouleurVersTSL(ColorToRGB(ACouleur));
    tsl.Luminosite = SurEchelle(int32_t(tsl.Luminosite) * APourcentLuminosite / 100);
    tsl.Saturation = SurEchelle(int32_t(tsl.Saturation) * APourcentSaturation / 100);
    return TSLVersCouleur(tsl);
}

TColor CouleurAssombrie(TColor ACouleurRGB, int32_t AQuantite)
{
    TypeCouleurTSL tsl = CouleurVersTSL(ACouleurRGB);
    tsl.Luminosite = AQuantite > tsl.Luminosite ? 0 : SurEchelle(tsl.Luminosite - AQuantite);
    return TSLVersCouleur(tsl);
}

TColor CouleurPlusClaire(TColor ACouleurRGB, int32_t AQuantite)
{
    TypeCouleurTSL tsl = CouleurVersTSL(ACouleurRGB);
    tsl.Luminosite = SurEchelle(std::min(int32_t(tsl.Luminosite) + AQuantite, Echelle));
    return TSLVersCouleur(tsl);
}

TypeCouleurRGB TUtilitairesCouleur::GetRGB(TColor ACouleur)
{
    TypeCouleurRGB c;
    c.Rouge = GetRValue(ACouleur);
    c.Vert = GetGValue(ACouleur);
    c.Bleu = GetBValue(ACouleur);
    c.Reserved = 0;
    return c;
}

TColor TUtilitairesCouleur::SetRGB(uint8_t ARouge, uint8_t AVert, uint8_t ABleu)
{
    return RGB(ARouge, AVert, ABleu);
}

TColor TUtilitairesCouleur::SetRGB(const TypeCouleurRGB& ACouleur)
{
    return RGB(ACouleur.Rouge, ACouleur.Vert, ACouleur.Bleu);
}

bool TUtilitairesCouleur::EstUnNiveauDeGris(const TypeCouleurRGB& ACouleur)
{
    return ACouleur.Rouge == ACouleur.Vert && ACouleur.Vert == ACouleur.Bleu;
}

bool TUtilitairesCouleur::CouleursIdentique(const TypeCouleurRGB& A, const TypeCouleurRGB& B)
{
    return A.Rouge == B.Rouge && A.Vert == B.Vert && A.Bleu == B.Bleu;
}

void TUtilitairesCouleur::RGBtoHSV(TColor ACouleur, float& ATeinte, float& ASaturation, float& AValeur)
{
    const float r = GetRValue(ACouleur) / 255.0f;
    const float g = GetGValue(ACouleur) / 255.0f;
    const float b = GetBValue(ACouleur) / 255.0f;
    const float mx = std::max({r, g, b});
    const float mn = std::min({r, g, b});
    const float d = mx - mn;
    float h = 0;
    float s = 0;
    if (d != 0) {
        // Each term is the channel's distance from the maximum in sixths of a turn, plus a half
        // that cancels out below. Since d is not zero, mx is above zero and can divide d.
        const float dR = ((mx - r) / 6.0f + d / 2.0f) / d;
        const float dG = ((mx - g) / 6.0f + d / 2.0f) / d;
        const float dB = ((mx - b) / 6.0f + d / 2.0f) / d;
        if (r == mx)
            h = dB - dG;
        else if (g == mx)
            h = 1.0f / 3.0f + dR - dB;
        else
            h = 2.0f / 3.0f + dG - dR;
        if (h < 0)
            h += 1;
        if (h > 1)
            h -= 1;
        s = d / mx;
    }
    // A hue just short of a full turn rounds up to 360: channels 255, 0, 1 give 359.76. HSVtoRGB
    // folds that back to 0.
    ATeinte = Arrondi(h * 360.0f);
    ASaturation = Arrondi(s * 100.0f);
    AValeur = Arrondi(mx * 100.0f);
}

TColor TUtilitairesCouleur::HSVtoRGB(float ATeinte, float ASaturation, float AValeur)
{
    const float s = ASaturation / 100.0f;
    const float v = AValeur / 100.0f;
    float r, g, b;
    if (s == 0) {
        r = g = b = v;
    } else {
        const float h = ATeinte / 360.0f * 6.0f;
        const float i = std::floor(h);
        const float f = h - i;
        const float p = v * (1 - s);
        const float q = v * (1 - s * f);
        const float t = v * (1 - s * (1 - f));
        // A hue of 360 (or any whole turn) is the hue of 0.
        const int secteur = ((int(i) % 6) + 6) % 6;
        switch (secteur) {
        case 0: r = v; g = t; b = p; break;
        case 1: r = q; g = v; b = p; break;
        case 2: r = p; g = v; b = t; break;
        case 3: r = p; g = q; b = v; break;
        case 4: r = t; g = p; b = v; break;
        default: r = v; g = p; b = q; break;
        }
    }
    auto octet = [](float x) { return Octet(int32_t(Arrondi(x * 255.0f))); };
    return RGB(octet(r), octet(g), octet(b));
}

TColor TUtilitairesCouleur::CouleurDominante(const QImage& AImage)
{
    if (AImage.isNull() || AImage.width() <= 0 || AImage.height() <= 0)
        return clBlack;
    const QImage image = AImage.convertToFormat(QImage::Format_RGB32);
    if (image.isNull())
        return clBlack;
    QHash<TColor, int64_t> comptes;
    TColor gagnante = clBlack;
    int64_t meilleur = 0;
    for (int y = 0; y < image.height(); ++y) {
        const auto* ligne = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const TColor c = RGB(uint8_t(qRed(ligne[x])), uint8_t(qGreen(ligne[x])), uint8_t(qBlue(ligne[x])));
            const int64_t n = ++comptes[c];
            // The winner is settled during the scan because a later pass over the hash, whose
            // order is unspecified, could not tell which colour reached a count first.
            if (n > meilleur) {
                meilleur = n;
                gagnante = c;
            }
        }
    }
    return gagnante;
}
