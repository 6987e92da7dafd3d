/*
 * Supplies the colours and standard fonts of the display, for the light and dark modes. The colour
 * functions ask the theme manager for the mode on each call and keep nothing, so callers must ask
 * again after a mode change. Named colour sets sit in constant tables and become TJeuxCouleurs
 * objects on request, their names being loaded at that moment. The font helpers go through
 * InitPolice, and the current size level selects one of four sizes.
 */
#include "CommunProduits/Affichage/drawing/JeuxCouleurs.h"

#include "CommunProduits/Affichage/drawing/GestionThemes.h"
#include "CommunProduits/Affichage/drawing/UtilitairesCouleur.h"
#include "core/Format.h"
#include "core/ResourceString.h"

namespace {

VW_RESOURCESTRING(sJeuFramboise, "Framboise");
VW_RESOURCESTRING(sJeuFraise, "Fraise");
VW_RESOURCESTRING(sJeuCitrouille, "Citrouille");
VW_RESOURCESTRING(sJeuMandarine, "Mandarine");
VW_RESOURCESTRING(sJeuMure, "Mûre");
VW_RESOURCESTRING(sJeuLavande, "Lavande");
VW_RESOURCESTRING(sJeuPrune, "Prune");
VW_RESOURCESTRING(sJeuBleu, "Bleu");
VW_RESOURCESTRING(sJeuBleuOcean, "Bleu océan");
VW_RESOURCESTRING(sJeuBleuCanard, "Bleu canard");
VW_RESOURCESTRING(sJeuEmeraude, "Emeraude");
VW_RESOURCESTRING(sJeuFeuille, "Feuille");
VW_RESOURCESTRING(sJeuTaupe, "Taupe");
VW_RESOURCESTRING(sJeuChocolat, "Chocolat");
VW_RESOURCESTRING(sJeuOKT, "OKT");
VW_RESOURCESTRING(sJeuBordeaux, "Bordeaux");
VW_RESOURCESTRING(sJeuVert, "Vert");
VW_RESOURCESTRING(sJeuTurquoise, "Turquoise");
VW_RESOURCESTRING(sJeuJaune, "Jaune");
VW_RESOURCESTRING(sJeuViolet, "Violet");

// One row of a colour set, from light to dark. The shades stay plain numbers until Faire passes
// them to HtmlColor.
struct Jeu
{
    // Kept as a pointer so that the text is looked up when the set is built, not when the table is
    // initialized.
    const TResourceString* Nom;   // nullptr: fixed name below
    const char* NomFixe;
    uint32_t Claire, Moyen, Foncee, Sombre;
};

// Row order matters: PremierJeuCouleurs returns the first row, and DescriptionCouleur stops at the
// first matching shade. The two blue sets share 0xDAE5F2, so that colour is described under the
// earlier one, Bleu.
const Jeu JeuxDisponibles[] = {
    {nullptr, "GRIS", 0xC7C7C7, 0xB3B3B3, 0x737373, 0x555555},
    {nullptr, "NEUTRE", 0xE2E2E2, 0xD9DBDC, 0x6B6E77, 0x4B4B4B},
    {&sJeuFramboise, nullptr, 0xEDD5DB, 0xF8C2CD, 0xB9335F, 0x911C42},
    {&sJeuFraise, nullptr, 0xF1D7D9, 0xFFB5B9, 0xC23B44, 0x972028},
    {&sJeuCitrouille, nullptr, 0xEED7CC, 0xFAB99D, 0xD05722, 0xAC4011},
    {&sJeuMandarine, nullptr, 0xF1DBBD, 0xFFCA80, 0xE18400, 0xB96103},
    {&sJeuMure, nullptr, 0xEAD7E3, 0xE4C1D8, 0x9D447F, 0x6B174E},
    {&sJeuLavande, nullptr, 0xE9DFEE, 0xDCC5F7, 0x8855A3, 0x6A3288},
    {&sJeuPrune, nullptr, 0xDCD9ED, 0xC8BAF6, 0x705CB1, 0x49358C},
    {&sJeuBleu, nullptr, 0xDAE5F2, 0xB5D6F9, 0x3273B5, 0x114B88},
    {&sJeuBleuOcean, nullptr, 0xDAE5F2, 0xAAE0F0, 0x0281A6, 0x045F79},
    {&sJeuBleuCanard, nullptr, 0xD4E9E9, 0x9EDEDC, 0x158786, 0x096665},
    {&sJeuEmeraude, nullptr, 0xD1E9DA, 0xA1E5C6, 0x0A9B6A, 0x057C54},
    {&sJeuFeuille, nullptr, 0xDBE4C8, 0xCDE893, 0x699A00, 0x547A04},
    {&sJeuTaupe, nullptr, 0xE4DADD, 0xCCBEC2, 0x877379, 0x6F5960},
    {&sJeuChocolat, nullptr, 0xE2DCCD, 0xDECB95, 0x937A33, 0x7A6321},
    {&sJeuOKT, nullptr, 0xD39F27, 0xB58E33, 0x7A5C0D, 0x7A5C0D},
};

// A separate table that DescriptionCouleur does not search. Its Bleu shares the name of the set
// above but has other shades.
const Jeu JeuxFenetre[] = {
    {&sJeuBordeaux, nullptr, 0xEDD5DB, 0xB9335F, 0x722241, 0x461627},
    {&sJeuVert, nullptr, 0xCAEFE1, 0x008655, 0x005734, 0x003E25},
    {&sJeuBleu, nullptr, 0xC7E7FC, 0x0E78D5, 0x004B7B, 0x003354},
    {&sJeuTurquoise, nullptr, 0xB4EBEC, 0x088488, 0x0B4E50, 0x062F32},
    {&sJeuJaune, nullptr, 0xFFD89C, 0xFF9900, 0x4D2E00, 0x291900},
    {&sJeuViolet, nullptr, 0xEBDBFF, 0x935EC7, 0x4A1B7F, 0x37135D},
};

TJeuxCouleurs Faire(const Jeu& j)
{
    // The values follow the member order of TJeuxCouleurs. A row without Nom must have NomFixe, as
    // the first two do.
    return {HtmlColor(j.Claire), HtmlColor(j.Moyen), HtmlColor(j.Foncee), HtmlColor(j.Sombre),
            j.Nom ? LoadResString(*j.Nom) : QString::fromLatin1(j.NomFixe)};
}

// The row count is deduced from the array, so adding a row to a table needs no other change here.
template <size_t N>
TVWJeuxCouleursArr Construire(const Jeu (&AJeux)[N])
{
    TVWJeuxCouleursArr r;
    r.reserve(N);
    for (const Jeu& j : AJeux)
        r.push_back(Faire(j));
    return r;
}

constexpr int32_t TaillesPolice[4] = {8, 9, 10, 11};
uint8_t GNiveauTaillePolice = 0;

// The index is not checked; callers must stay within NuancesGris.
TColor Gris(int i) { return NuancesGris[size_t(i)]; }

TColor DeuxTons(bool AEnfonce, uint32_t ANormal, uint32_t AEnfonceOuSombre)
{
    // Dark mode already uses the pressed tone, so pressing changes these colours only in light
    // mode.
    return HtmlColor((AEnfonce || EstModeSombre()) ? AEnfonceOuSombre : ANormal);
}

} // namespace

bool EstModeSombre()
{
    return GestionThemesVCL().ModeSombre;
}

TColor CouleurFond() { return EstModeSombre() ? clBlack : Gris(0); }

TColor CouleurFondSaisie(bool ALectureSeule)
{
    // Read-only fields stand out from editable ones in both modes: grey against black in dark
    // mode, grey against white in light mode.
    if (EstModeSombre())
        return ALectureSeule ? Gris(7) : clBlack;
    return ALectureSeule ? Gris(2) : clWhite;
}

TColor CouleurTexte(bool AActif)
{
    if (EstModeSombre())
        return AActif ? clWhite : TexteInactifSombre;
    return AActif ? clWindowText : Gris(7);
}

TColor CouleurTexteSecondaire() { return EstModeSombre() ? Gris(1) : Gris(7); }
TColor CouleurBordure() { return EstModeSombre() ? clWhite : Gris(5); }
TColor CouleurGrise() { return EstModeSombre() ? Gris(8) : Gris(3); }
TColor CouleurFondPanneau() { return EstModeSombre() ? Gris(7) : clWhite; }
TColor CouleurNoireOuBlanche() { return EstModeSombre() ? clWhite : clBlack; }
TColor CouleurBlancheOuNoire() { return EstModeSombre() ? clBlack : clWhite; }

TColor CouleurGlyphe(bool AActif)
{
    if (EstModeSombre())
        return AActif ? clWhite : Gris(7);
    return AActif ? Gris(8) : Gris(5);
}

TColor CouleurLien() { return HtmlColor(EstModeSombre() ? 0x5889EF : 0x1452D2); }
TColor CouleurGrisFixe() { return HtmlColor(0xEFEFEF); }
TColor CouleurSelection() { return clHighlight; }
TColor CouleurTexteSelection() { return clHighlightText; }
TColor CouleurMenu() { return clMenu; }
TColor CouleurSurlignage() { return HtmlColor(EstModeSombre() ? 0x1F5F8B : 0xADD8E6); }

TColor CouleurSurlignageSous(TColor ATexte)
{
    const TColor mode = CouleurSurlignage(), autre = HtmlColor(EstModeSombre() ? 0xADD8E6 : 0x1F5F8B);
    // The mode's highlight is kept unless its contrast with the text is under 4.5 and the other
    // one does better. Ratios of 3 and 6 switch to the other colour; 5 and 9 keep the mode's,
    // since 5 is enough. If both are poor, the better one is used.
    return RapportContraste(ATexte, autre) > RapportContraste(ATexte, mode) && RapportContraste(ATexte, mode) < 4.5 ? autre : mode;
}

TColor CouleurRouge(bool AEnfonce) { return DeuxTons(AEnfonce, 0xDC001E, 0xF58B91); }
TColor CouleurVerte(bool AEnfonce) { return DeuxTons(AEnfonce, 0x008000, 0xC0DCC0); }
TColor CouleurBleue(bool AEnfonce) { return DeuxTons(AEnfonce, 0x0000FF, 0x87CEFA); }
TColor CouleurBleueClaire(bool AEnfonce) { return DeuxTons(AEnfonce, 0x0E78D5, 0xADD8E6); }
// the light mode's orange darkened just enough to read at 3:1 on the window's #F8F8F8
TColor CouleurOrange(bool AEnfonce) { return DeuxTons(AEnfonce, 0xC68000, 0xFF7F50); }
TColor CouleurGlypheGrisee(bool AEnfonce) { return (AEnfonce || EstModeSombre()) ? Gris(4) : Gris(7); }

TVWJeuxCouleursArr JeuxCouleursDisponibles()
{
    return Construire(JeuxDisponibles);
}

TJeuxCouleurs PremierJeuCouleurs()
{
    return Faire(JeuxDisponibles[0]);
}

TVWJeuxCouleursArr SecondaryColourSets()
{
    return Construire(JeuxFenetre);
}

TColor CouleurCelluleSelonEtat(TListOkTDrawState AEtat, const std::array<TColor, 8>& ACouleurs)
{
    // The eight colours form two groups of four: indexes 0 to 3 for cells that are not editable, 4
    // to 7 for the others. Within a group the order is first alternate, second alternate, fixed,
    // ordinary. An editable cell with gdAlternate2 takes index 5.
    const size_t groupe = AEtat.Contient(TOkTDrawState::gdNotEditable) ? 0 : 4;
    // Alternate states are tested before gdFixed, so a cell that is both fixed and alternate takes
    // the alternate colour.
    if (AEtat.Contient(TOkTDrawState::gdAlternate1))
        return ACouleurs[groupe];
    if (AEtat.Contient(TOkTDrawState::gdAlternate2))
        return ACouleurs[groupe + 1];
    if (AEtat.Contient(TOkTDrawState::gdFixed))
        return ACouleurs[groupe + 2];
    return ACouleurs[groupe + 3];
}

QString DescriptionCouleur(TColor ACouleur)
{
    // Same order as teintes below, since one index serves both arrays.
    static const char* const nuances[] = {"Claire", "Moyen", "Fonce", "Sombre"};
    QString description;
    for (const TJeuxCouleurs& j : JeuxCouleursDisponibles()) {
        const TColor teintes[] = {j.CouleurClaire, j.CouleurMoyen, j.CouleurFoncee, j.CouleurSombre};
        // The emptiness test ends the scan at the first match. In the OKT set, where the last two
        // shades are equal, the word is therefore Fonce and not Sombre.
        for (int i = 0; i < 4 && description.isEmpty(); ++i)
            if (teintes[i] == ACouleur)
                description = Format("[JC%s] %s", j.Nom, nuances[i]);
        if (!description.isEmpty())
            break;
    }
    // The greys are tried only when no set matched, so a grey that is also a shade of a set is
    // described by the set.
    if (description.isEmpty()) {
        static const struct { int Gris; const char* Mot; } gris[] = {
            {0, "Light"}, {1, "Legere"}, {2, "Legere2"}, {4, "Moyen1"}, {5, "Moyen2"},
        };
        for (const auto& g : gris)
            if (NuancesGris[size_t(g.Gris)] == ACouleur) {
                description = Format("[JC%s] %s", "Neutre", g.Mot);
                break;
            }
    }
    // A colour found nowhere still gives its ColorToString text, followed by the separating space.
    return Format("%s %s", ColorToString(ACouleur), description);
}

void InitPolice(TFont* AFont, TFontStyles AStyle, int32_t ATaille, TColor ACouleur)
{
    // A null font is accepted and ignored, which covers the helpers below too.
    if (!AFont)
        return;
    AFont->Name = QStringLiteral("Arial");
    AFont->SetSize(ATaille);
    AFont->Style = AStyle;
    AFont->Color = ACouleur;
    AFont->Charset = DEFAULT_CHARSET;
}

void InitPoliceStandard(TFont* AFont)
{
    InitPolice(AFont, {}, 8, CouleurTexte(true));
}

void InitPoliceGras(TFont* AFont, TColor ACouleur)
{
    // clWindowText stands for the ordinary text colour here and becomes white in dark mode;
    // another colour is used as given.
    InitPolice(AFont, {TFontStyle::fsBold}, 8, ACouleur == clWindowText ? CouleurTexte(true) : ACouleur);
}

void InitPolice9(TFont* AFont)
{
    InitPolice(AFont, {}, 9, clWindowText);
}

void InitPoliceTailleCourante(TFont* AFont)
{
    // The size is read at the time of the call: level 2 gives 10. A font set earlier does not
    // follow a later change of level.
    InitPolice(AFont, {}, GetTaillePoliceNiveau(GetNiveauTaillePolice()), CouleurTexte(true));
}

uint8_t GetNiveauTaillePolice()
{
    return GNiveauTaillePolice;
}

int32_t GetTaillePoliceNiveau(uint8_t ANiveau)
{
    // Levels 0 to 3 give 8, 9, 10 and 11; a higher one falls back to 8 instead of reading past the
    // table.
    return ANiveau < 4 ? TaillesPolice[ANiveau] : TaillesPolice[0];
}
