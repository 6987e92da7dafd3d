// The gallery's page of tag labels, capsule buttons, the ten framed character shapes (framed,
// filled with and without edging, anti-aliased or not) and a button state strip cut in six.
#include "CommunProduits/Affichage/drawing/DessinGlyphe.h"
#include "CommunProduits/Affichage/drawing/FormesCaractere.h"
#include "CommunProduits/Affichage/drawing/GestionPngImage.h"
#include "CommunProduits/Affichage/drawing/GestionThemes.h"
#include "CommunProduits/Affichage/drawing/JeuxCouleurs.h"
#include "CommunProduits/Affichage/drawing/PrimitivesGP.h"

namespace {

// Leaves the canvas with a clear brush, the theme's text colour, a height of -12 and the chosen
// weight. Nothing is restored, so code that draws after a title must set again whatever it needs.
void TitrePage(TCanvas& C, int32_t x, int32_t y, const QString& ATexte, bool AGras = false)
{
    C.SetBkMode(TBkMode::TRANSPARENT);
    C.Brush.Style = TBrushStyle::bsClear;
    C.Font.Color = CouleurTexte(true);
    C.Font.Style = AGras ? TFontStyles{TFontStyle::fsBold} : TFontStyles{};
    C.Font.Height = -12;
    C.TextOut(x, y, ATexte);
}

// Like the other sections, it receives in y the top of its block and leaves there the top of the
// next one, here 36 + 56 = 92 pixels further down.
void Etiquettes(TCanvas& C, int32_t& y)
{
    TitrePage(C, 8, y, QStringLiteral("Étiquettes fléchées"), true);
    y += 36;
    auto g = CreerGraphicsGDIPlus(C);
    const struct
    {
        const char* Texte;
        TColor      Fond;
        TColor      Bord;
        int32_t     Max;
    } etiquettes[] = {
        {"3e B", HtmlColor(0xDDE8F8), HtmlColor(0x1F5FBF), 0},
        {"Mathématiques", HtmlColor(0xFFE8C0), HtmlColor(0xC07000), 0},
        {"Un libellé bien trop long", HtmlColor(0xE0F4E0), HtmlColor(0x2E8B57), 90},
    };
    int32_t x = 140;
    for (const auto& e : etiquettes) {
        // The label fills are fixed pale colours, so the text is black and does not follow the
        // theme as the titles do.
        C.Font.Color = clBlack;
        C.Font.Height = -12;
        const TRect r = TracerEtiquetteFleche(*g, C, Rect(x, y, x + 10, y + 10), e.Max, QString::fromUtf8(e.Texte), 0,
                                              e.Fond, e.Bord);
        TracerEtiquetteFleche(*g, C, Rect(x, y + 30, x + 10, y + 40), e.Max, QString::fromUtf8(e.Texte), 1, e.Fond,
                              e.Bord);
        // Side 0 labels extend to the right of x and side 1 labels to the left, so the next x must
        // clear the first and leave room for the second. The 130 pixels are that room, as are the
        // 140 at the start.
        x = r.Right + 130;
    }
    TitrePage(C, 8, y - 8, QStringLiteral("côté 0 / côté 1"));
    y += 56;
}

void Gelules(TCanvas& C, int32_t& y)
{
    TitrePage(C, 8, y, QStringLiteral("Boutons gélules"), true);
    y += 24;
    auto g = CreerGraphicsGDIPlus(C);
    // The pointer owns the picture until the function ends; the buttons only borrow it through
    // get().
    const std::unique_ptr<TVWPngImage> image = ChargerPngRessource(QStringLiteral("Information"));
    const struct
    {
        const char* Texte;
        bool        AvecImage;
        int32_t     Cote;
        TPenStyle   Plume;
    } boutons[] = {
        {"Valider", false, 0, TPenStyle::psSolid},
        {"Informations", true, 0, TPenStyle::psSolid},
        {"Suite", true, 1, TPenStyle::psSolid},
        {"Sans contour", true, 0, TPenStyle::psClear},
        {"Rien (côté 2)", true, 2, TPenStyle::psSolid},
    };
    int32_t x = 8;
    for (const auto& b : boutons) {
        // Pen and brush are inputs of TracerBoutonGelule, so they are set for each button; the
        // clear pen is what removes the outline.
        C.Pen = {HtmlColor(0x1F5FBF), 1, b.Plume};
        C.Brush = {GestionThemesVCL().ModeSombre ? HtmlColor(0x30405A) : HtmlColor(0xE8F0FC), TBrushStyle::bsSolid};
        C.Font.Color = CouleurTexte(true);
        C.Font.Height = -12;
        // The heading left the font bold, which would otherwise carry over to the buttons.
        C.Font.Style = {};
        const TGraphic* dessin = b.AvecImage ? image.get() : nullptr;
        // The last entry has side 2 and draws nothing, so its place in the row stays empty.
        TracerBoutonGelule(*g, C, Bounds(x, y, 160, 28), QString::fromUtf8(b.Texte), dessin, b.Cote);
        x += 172;
    }
    y += 48;
}

void Formes(TCanvas& C, int32_t& y)
{
    TitrePage(C, 8, y, QStringLiteral("Formes encadrées"), true);
    y += 24;
    // The names must follow the order of TypeCharShape from value 1, because column i shows
    // TypeCharShape(i + 1). A new shape also needs the loops' limit of 10 changed.
    static const char* const noms[] = {"Rect", "FixedRect", "RoundRect", "Losange", "Circle",
                                       "Triangle", "FicheT", "Pentagon", "Hexagon", "Octogon"};
    for (int32_t i = 0; i < 10; ++i)
        TitrePage(C, 150 + i * 72, y, QString::fromLatin1(noms[i]));
    y += 20;
    const TCtrlColors bleu = TCtrlColors::CreateMulti(HtmlColor(0x1F5FBF), HtmlColor(0x1F5FBF), HtmlColor(0x1F5FBF));
    const TCtrlColors rempli = TCtrlColors::CreateMulti(clWhite, HtmlColor(0xC0392B), HtmlColor(0x7B241C));
    const struct
    {
        const char*   Nom;
        TypeSurface   Surface;
        TypePerimetre Perimetre;
        bool          GDIPlus;
        const char*   Texte;
    } lignes[] = {
        {"encadrée", TypeSurface::sEncadree, TypePerimetre::pLisere, true, "A"},
        {"remplie, liseré", TypeSurface::sRemplie, TypePerimetre::pLisere, true, "B"},
        {"remplie, sans", TypeSurface::sRemplie, TypePerimetre::pSans, true, "C"},
        {"sans lissage", TypeSurface::sRemplie, TypePerimetre::pLisere, false, "D"},
        {"trois lettres", TypeSurface::sEncadree, TypePerimetre::pLisere, true, "MAJ"},
    };
    for (const auto& l : lignes) {
        TitrePage(C, 8, y + 10, QString::fromUtf8(l.Nom));
        for (int32_t i = 0; i < 10; ++i) {
            C.Font.Name = QStringLiteral("Arial");
            // Rectangles widen up to the width they are given; the other shapes take a square.
            const TypeCharShape forme = TypeCharShape(i + 1);
            const bool large = forme == TypeCharShape::csRect || forme == TypeCharShape::csRoundRect;
            // Columns are 72 pixels apart, so even the 64-pixel rectangles leave a gap of 8.
            TracerFormeCaractere(C, forme, Bounds(150 + i * 72, y, large ? 64 : 36, 36),
                                 l.Surface == TypeSurface::sEncadree ? bleu : rempli, QString::fromLatin1(l.Texte),
                                 l.Surface, l.Perimetre, false, l.GDIPlus);
        }
        y += 48;
    }
    // Icon-font glyphs in shapes, one with an overlay.
    TitrePage(C, 8, y + 10, QStringLiteral("glyphes"));
    TypeInfoChar info = TypeInfoChar::CreateBasic(C_icon_star, clNone, TypeOrnaFontState::efsNormal,
                                                  TypeOrnaFontRatio::rGrand);
    for (int32_t i = 0; i < 10; ++i) {
        // Columns 2, 5 and 8, counted from 0, get the lock. The same info is reused throughout, so
        // the other columns must set fsNone again.
        info.FSuperposition = i % 3 == 2 ? TypeOrnaFontSuperposition::fsLock : TypeOrnaFontSuperposition::fsNone;
        // Colours and surface switch on the same parity: even columns are framed in blue, odd ones
        // filled in red.
        TracerFormeInfoChar(C, Bounds(150 + i * 72, y, 36, 36), info, TypeCharShape(i + 1),
                            i % 2 ? rempli : bleu, i % 2 ? TypeSurface::sRemplie : TypeSurface::sEncadree,
                            TypePerimetre::pLisere, false, true);
    }
    y += 56;
}

void Bande(TCanvas& C, int32_t& y)
{
    TitrePage(C, 8, y, QStringLiteral("Bande d'états de bouton (ressource absente) et ses six états"), true);
    y += 24;
    TVWPngImage bande;
    TGestionPngImage::GenericPngLoadFromRessError(&bande, 32);
    C.Draw(8, y, bande);
    TGraphicsEtats etats;
    // Listed in the order of EnumFBITypeImage, since k selects both the name and the state.
    static const char* const noms[] = {"Normal", "Inactif", "Clic", "Enfoncé", "Survol", "Enfoncé survolé"};
    for (int32_t k = 0; k < 6; ++k) {
        // Cuts state k out of the six in the strip and stores it in etats, which has to happen
        // before entry k is dereferenced for drawing below.
        TGestionPngImage::AddOrUpdateState(etats, &bande, EnumFBITypeImage(k), 6);
        const int32_t x = 240 + k * 100;
        C.Draw(x, y, *etats[size_t(k)]);
        TitrePage(C, x, y + 36, QString::fromUtf8(noms[k]));
    }
    y += 60;
}

} // namespace

// The sections run in page order and share y: from 8 it goes to 100, 172, 512 and finally 596.
// Changing one section's height moves those after it.
void PageFormes(TCanvas& C)
{
    int32_t y = 8;
    Etiquettes(C, y);
    Gelules(C, y);
    Formes(C, y);
    Bande(C, y);
}
