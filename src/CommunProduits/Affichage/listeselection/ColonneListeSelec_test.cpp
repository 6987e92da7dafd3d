// The column descriptor of the selection lists painting through a recording canvas: the cell
// kinds, pictures and glyphs, the selection colours, merged cells, group lines and the check
// column, on a real frame offscreen.
#include "CommunProduits/Affichage/listeselection/ListeSelecEssai_test.h"

#include "CommunProduits/Affichage/drawing/OrnaFontCodes.h"
#include "CommunProduits/Affichage/drawing/RecordingCanvas.h"
#include "CommunProduits/Affichage/html/PoliceIcones.h"
#include "CommunProduits/Affichage/listsupport/GrilleListe.h"
#include "CommunProduits/Affichage/saisie/GestionSaisies.h"
#include "CommunProduits/Affichage/skinliste/SkinListe.h"

#include <QImage>
#include <gtest/gtest.h>

using namespace EssaiListeSelec;
using O = TypeOptionListeSelec;
using Genre = TRecordedPrimitive::Genre;
using A = TypeAffichageCellule;

namespace {

// A content whose display answers each test sets, recording its own drawing calls.
class TContenuPeint : public TContenuEssai
{
public:
    // An empty function here, as in the two members below, stands for the plainest answer: options
    // left as they came and true, no picture, an empty glyph. A test therefore sets just the
    // answers it is about.
    std::function<bool(int32_t, int32_t, TypeOptionsAffichageCellule&)> FOptions;
    std::function<TGraphic*(int32_t, int32_t, TypeOptionsAffichageImageCellule&)> FImage;
    std::function<TypeInfoChar(int32_t, int32_t, TypeOptionsAffichageImageCellule&)> FGlyphe;
    QList<int32_t> Cumuls;
    struct TAppel
    {
        int32_t Colonne, Ligne;
        TRect   Rect;
    };
    // What the last Peindre made the content draw, with the rectangle the column handed over.
    // Peindre clears it first, so its size tells how many times the hook ran for that one cell.
    QList<TAppel> Dessins;

    QString GetTexteCellule(TListeSelec*, int32_t AColonne, int32_t ALigne) override
    {
        if (ALigne == -1) return QStringLiteral("Nouveau");
        return QStringLiteral("c%1 l%2").arg(AColonne).arg(ALigne);
    }
    // The options record is filled in place and the result says whether the standard drawing is
    // wanted: on false, without a picture, the column fills the cell and leaves the text out.
    bool GetOptionsAffichageCellule(TListeSelec*, int32_t AColonne, int32_t ALigne,
                                    TypeOptionsAffichageCellule& AOptions) override
    {
        return FOptions ? FOptions(AColonne, ALigne, AOptions) : true;
    }
    TGraphic* GetImageCellule(TListeSelec*, int32_t AColonne, int32_t ALigne,
                              TypeOptionsAffichageImageCellule& AOptions) override
    {
        return FImage ? FImage(AColonne, ALigne, AOptions) : nullptr;
    }
    TypeInfoChar GetCaractereCellule(TListeSelec*, int32_t AColonne, int32_t ALigne,
                                     TypeOptionsAffichageImageCellule& AOptions) override
    {
        return FGlyphe ? FGlyphe(AColonne, ALigne, AOptions) : TypeInfoChar{};
    }
    void DessinerCellule(TListeSelec*, int32_t AColonne, int32_t ALigne, const TypeOptionsAffichageCellule&,
                         TCanvas*, const TRect& ARect) override
    {
        Dessins.append({AColonne, ALigne, ARect});
    }
    bool EstLigneCumul(TListeSelec*, int32_t ALigne) override { return Cumuls.contains(ALigne); }

    // Titles and total rows.
    std::function<bool(int32_t, TypeOptionsAffichageTitre&)> FOptionsTitre;
    TypeInfoChar GlypheTitre;
    // Unlike Dessins, this list and Totaux are not cleared by Peindre. The titles test builds a
    // new bench for each case, so that each one starts from an empty list.
    QList<QPair<int32_t, int32_t>> Titres;   // (level, column) of each title the frame forwarded
    QList<QPair<int32_t, int32_t>> Totaux;   // (column, row) of each total cell's own drawing
    QString GetTexteTitre(TListeSelec*, int32_t AColonne, int32_t) override { return QStringLiteral("Titre %1").arg(AColonne); }
    TypeInfoChar GetCaractereTitre(TListeSelec*, int32_t, int32_t) override { return GlypheTitre; }
    bool GetOptionsAffichageTitre(TListeSelec*, int32_t, int32_t AColonne, TypeOptionsAffichageTitre& AOptions) override
    {
        return FOptionsTitre ? FOptionsTitre(AColonne, AOptions) : true;
    }
    void DessinerTitre(TListeSelec*, int32_t ANiveau, int32_t AColonne, TCanvas*, const TRect&) override
    {
        Titres.append({ANiveau, AColonne});
    }
    QString GetTexteFixedBottomRow(TListeSelec*, int32_t AColonne, int32_t ARang, TypeOptionsAffichageCellule&) override
    {
        // Written like the data cells but with other letters, "t1 r0" for column 1 of the first
        // total row, so a total cell cannot be mistaken for a data cell in the recorded texts.
        return QStringLiteral("t%1 r%2").arg(AColonne).arg(ARang);
    }
    void DessinerFixedBottomRow(TListeSelec*, int32_t AColonne, int32_t ARang, const TypeOptionsAffichageCellule&,
                                TCanvas*, const TRect&) override
    {
        Totaux.append({AColonne, ARang});
    }
};

// A frame of three columns over five lines, its grid painting on a recording canvas.
struct TBancPeint
{
    // Declared before Liste, hence destroyed after it: the frame is handed the bare pointer of
    // this content and must not outlive it.
    TPropre<TContenuPeint> Contenu = NouveauContenu<TContenuPeint>();
    std::unique_ptr<TListeSelec> Liste = NouvelleListe();
    TRecordingCanvas Canvas{Rect(0, 0, 2000, 1000)};

    explicit TBancPeint(TypeOptionsListeSelec AOptions)
    {
        Liste->resize(600, 400);
        // A fatal assertion cannot be used in a constructor, so a refused content is reported here
        // and the setup goes on.
        EXPECT_TRUE(Liste->SetContenu(Contenu.get(), AOptions));
        Liste->DefinirColonnes({0, 1, 2}, {100, 100, 100}, {}, {});
        Liste->DefinirLignesTitre({1.0});
        Liste->InitialiserListe();
        // Attached after InitialiserListe. The tests that call InitialiserListe again on a bench
        // attach the canvas again straight after, and must do so before they read what was
        // painted.
        Grille()->Dessin().SetCanvasImage(&Canvas);
        Grille()->Dessin().PreparerFonteCellule();
    }
    // The spy switch belongs to the class, not to this grid. Turning it off here keeps one bench
    // from leaving it on for the next test.
    ~TBancPeint() { TDessinCellules::SetEspionStructure(false); }
    TVelloriaListe* Grille() const { return Liste->ListeChoix->Liste(); }
    // Takes a grid column, not a content column. With cSelecAvecCheck the check column is grid
    // column 0 and content column 1 is grid column 2; without it the two numberings agree. The
    // cast gives null for a descriptor of another class, and the callers below use the result
    // directly.
    TInfoColonneListeSelec* Colonne(int32_t AColonneGrille) const
    {
        return dynamic_cast<TInfoColonneListeSelec*>(Grille()->ColonneAffichee(AColonneGrille));
    }
    // Grid rows also count the title rows and the creation line, so a content line must go through
    // here before it is used with CellRect or a descriptor. Line -1 gives the row of the creation
    // line.
    int32_t Rang(int32_t ALigne) const { return Liste->LigneContenuEnLigneListe(ALigne); }
    // Paints one data cell through its column; the procedures it ran, in order.
    QStringList Peindre(int32_t AColonneGrille, int32_t ALigne, TListOkTDrawState AEtat = {})
    {
        // Both recordings are emptied first, so that the assertions after a call see this cell
        // alone, however many cells the bench painted before.
        Canvas.Vider();
        Contenu->Dessins.clear();
        TDessinCellules::SetEspionStructure(true);
        // Opens the list of procedure names for this cell. It has to come after the spy is turned
        // on and before the drawing, and the names are read back once the spy is off again.
        Grille()->Dessin().DebutCelluleEspion({AColonneGrille, Rang(ALigne)});
        // A local copy, because DessinerCellule takes the rectangle by modifiable reference. The
        // tests ask CellRect again when they need the whole cell.
        TRect r = Grille()->CellRect(AColonneGrille, Rang(ALigne), false);
        Colonne(AColonneGrille)->DessinerCellule(AColonneGrille, Rang(ALigne), r, AEtat);
        TDessinCellules::SetEspionStructure(false);
        return Grille()->Dessin().LabelsCellule();
    }
    QStringList Textes() const
    {
        // Text can reach the canvas through either of two primitives, so both are gathered, in
        // drawing order. A test that looked at one kind alone could miss a text.
        QStringList t;
        for (const TRecordedPrimitive& p : Canvas.Primitives())
            if (p.Type == Genre::TextOut || p.Type == Genre::TextRect) t << p.Texte;
        return t;
    }
    std::vector<TRecordedPrimitive> Du(Genre AGenre) const { return Canvas.DuGenre(AGenre); }
};

// One picture shared by the tests and built on first use. Being static, it stays valid after the
// functions that hand out its address have returned, and the receiver must not delete it.
TGraphic* ImageEssai()
{
    static TGraphic image([] {
        QImage i(12, 12, QImage::Format_ARGB32);
        // A new QImage has undefined pixels, so it is filled before use.
        i.fill(Qt::blue);
        return i;
    }());
    return &image;
}

}   // namespace

TEST(ColonneListeSelec, EachCellKindGoesToItsDrawingProcedure)
{
    struct Cas
    {
        const char* nom;
        std::function<void(TypeOptionsAffichageCellule&)> options;
        bool        image;
        // The whole list in order, not a subset: a procedure run in addition, or two run the other
        // way round, fails the case.
        QStringList attendues;
    };
    const Cas cas[] = {
        {"standard", [](TypeOptionsAffichageCellule&) {}, false, {"DrawStdCell"}},
        {"standard picture", [](TypeOptionsAffichageCellule&) {}, true, {"DrawPicCell"}},
        {"shade", [](TypeOptionsAffichageCellule& o) { o.InitShade(); }, false, {"DrawShadeCell"}},
        {"shade picture", [](TypeOptionsAffichageCellule& o) { o.InitShade(); }, true, {"DrawPicShadeCell"}},
        {"total", [](TypeOptionsAffichageCellule& o) { o.InitTotal(TypeTotalStyle::tsLightTotal); }, false,
         {"DrawTotalCell"}},
        {"editable total",
         [](TypeOptionsAffichageCellule& o) {
             o.InitTotal(TypeTotalStyle::tsDarkTotal);
             // The editable flag alone picks another procedure for a total: the row before has a
             // total without it and goes to DrawTotalCell.
             o.EstEditable = true;
         },
         false, {"DrawEditableTotalCell"}},
        // a total with a picture keeps only its buttons and the content's drawing
        {"total picture and button",
         [](TypeOptionsAffichageCellule& o) {
             o.InitTotal(TypeTotalStyle::tsDarkTotal);
             o.AjouterBouton3Pts(QStringLiteral("pts"), QStringLiteral("Détails"), {},
                                 TPicTextPosition::ptpRightPicCenterTxt);
         },
         true, {"FillStdCell"}},
        {"deactivated", [](TypeOptionsAffichageCellule& o) { o.InitDeactivated(); }, true, {"DrawDeactivatedCell"}},
        // a group cell not merged with its line, so that it stays in its column
        {"group",
         [](TypeOptionsAffichageCellule& o) {
             o.InitCumul(1, false);
             o.FusionLigneEntiere = false;
         },
         false, {"DrawStdCumul"}},
        {"group picture",
         [](TypeOptionsAffichageCellule& o) {
             o.InitCumul(1, false);
             o.FusionLigneEntiere = false;
         },
         true, {"DrawPicCumul"}},
        {"colour", [](TypeOptionsAffichageCellule& o) { o.InitCouleur(clRed); }, false, {"FillStdCell"}},
        {"fixed", [](TypeOptionsAffichageCellule& o) { o.FFixedCell = true; }, false, {"DrawFixedCell"}},
        {"html", [](TypeOptionsAffichageCellule& o) { o.AfficherHtml(false); }, false, {"DrawStdHTML"}},
        {"html over the background", [](TypeOptionsAffichageCellule& o) { o.AfficherHtml(true); }, false,
         {"DrawStdCell", "DrawStdHTML"}},
    };
    TBancPeint b({});
    for (const Cas& c : cas) {
        // One bench serves all the cases, so both answers are replaced at each turn. A picture
        // left from the preceding case would turn "shade" into "shade picture".
        b.Contenu->FOptions = [&](int32_t, int32_t, TypeOptionsAffichageCellule& o) {
            c.options(o);
            return true;
        };
        b.Contenu->FImage = [&](int32_t, int32_t, TypeOptionsAffichageImageCellule&) {
            return c.image ? ImageEssai() : nullptr;
        };
        EXPECT_EQ(b.Peindre(1, 2), c.attendues) << c.nom;
        // Exactly one call, even for the HTML case that runs two procedures. It is a fatal
        // assertion because the next two lines read the first entry.
        ASSERT_EQ(b.Contenu->Dessins.size(), 1) << c.nom << ": the content's own drawing follows";
        EXPECT_EQ(b.Contenu->Dessins[0].Ligne, 2) << c.nom;
        EXPECT_EQ(b.Contenu->Dessins[0].Colonne, 1) << c.nom;
    }
    // The colour swatch: the colour inset in the cell.
    b.Contenu->FOptions = [](int32_t, int32_t, TypeOptionsAffichageCellule& o) {
        o.InitCouleur(clRed);
        return true;
    };
    // Back to the default answer, no picture, so that the swatch and button checks below do not
    // depend on the last case of the table.
    b.Contenu->FImage = nullptr;
    b.Peindre(1, 2);
    const auto carres = b.Du(Genre::Rectangle);
    ASSERT_EQ(carres.size(), 1u);
    EXPECT_EQ(carres[0].Brush.Color, clRed);
    // The swatch leaves a margin of 2 inside the cell on both axes. The expected rectangle is
    // computed from CellRect, so it follows the real column width and row height.
    EXPECT_EQ(carres[0].Rect, Retreci(b.Grille()->CellRect(1, b.Rang(2), false), 2, 2));
    // The three-dots button of the total cell is made once, at the right of the cell, and active.
    b.Contenu->FOptions = [](int32_t, int32_t, TypeOptionsAffichageCellule& o) {
        o.AjouterBouton3Pts(QStringLiteral("pts"), QStringLiteral("Détails"), {}, TPicTextPosition::ptpRightPicCenterTxt);
        return true;
    };
    b.Peindre(1, 2);
    // The second paint declares the same button again. The column has to find the existing control
    // by its name, otherwise each repaint would add one more to the grid.
    b.Peindre(1, 2);
    TDrawControl* bouton = b.Grille()->ControleParNom(QStringLiteral("pts"), TCellButton::StaticClass());
    ASSERT_NE(bouton, nullptr);
    int32_t boutons = 0;
    // The comparison adds 0 or 1 for each control of the grid, so the sum counts the buttons whose
    // text is "pts": 1 after two paints means reuse, 2 would mean a duplicate.
    for (TDrawControl* c : b.Grille()->ControlesDessines()) boutons += c->GetTexte() == QStringLiteral("pts");
    EXPECT_EQ(boutons, 1) << "reused";
    EXPECT_TRUE(bouton->GetActif());
    const TRect cellule = b.Grille()->CellRect(1, b.Rang(2), false);
    EXPECT_LE(bouton->GetRect().Right, cellule.Right);
    // The left edge must lie past the middle of the cell. With the check on the right edge just
    // above, this pins the button to the right half without fixing its width.
    EXPECT_GT(bouton->GetRect().Left, cellule.Left + cellule.Width() / 2);
    // A false answer without a picture: only the buttons and the content's own drawing.
    b.Contenu->FOptions = [](int32_t, int32_t, TypeOptionsAffichageCellule& o) {
        o.AjouterBouton3Pts(QStringLiteral("pts"), QString(), {}, TPicTextPosition::ptpRightPicCenterTxt);
        return false;
    };
    EXPECT_EQ(b.Peindre(1, 2), QStringList{QStringLiteral("FillStdCell")});
    EXPECT_TRUE(b.Textes().isEmpty());
    EXPECT_EQ(b.Contenu->Dessins.size(), 1);
}

TEST(ColonneListeSelec, AGlyphTakesItsSideOfTheCellAndACentredOneLeavesNoText)
{
    // Loads the icon font before the glyph is made and drawn, as the titles test below also does.
    ChargerPoliceIcones();
    TBancPeint b({});
    const TypeInfoChar ok = TypeInfoChar::CreateBasic(C_icon_ok, clGreen, TypeOrnaFontState::efsNormal,
                                                      TypeOrnaFontRatio::rNormal);
    for (const TAlignment a : {TAlignment::taCenter, TAlignment::taLeftJustify, TAlignment::taRightJustify}) {
        // The alignment is an answer of the content, written into the glyph's options during the
        // paint. The same call gives the hint, which leads to the click zone checked further down.
        b.Contenu->FGlyphe = [&](int32_t, int32_t, TypeOptionsAffichageImageCellule& o) {
            o.HAlign = a;
            o.Hint = QStringLiteral("Valide");
            return ok;
        };
        const QStringList procs = b.Peindre(1, 3);
        // Fatal because the next two lines index the list. A centred glyph gives two entries, the
        // fill and the glyph; one at a side adds the text, drawn last by DrawStdCell.
        ASSERT_GE(procs.size(), 2) << int(a);
        EXPECT_EQ(procs[0], QStringLiteral("FillStdCell"));
        EXPECT_EQ(procs[1], QStringLiteral("DrawOrnaFontType"));
        const bool texte = b.Textes().contains(QStringLiteral("c1 l3"));
        if (a == TAlignment::taCenter) {
            EXPECT_EQ(procs.size(), 2);
            EXPECT_FALSE(texte) << "no room for the text";
        } else {
            EXPECT_TRUE(texte) << int(a);
            EXPECT_EQ(procs.last(), QStringLiteral("DrawStdCell"));
        }
        // The glyph's hint is a click zone over the glyph, named after the cell.
        const QString nom = QStringLiteral("1 %1").arg(b.Rang(3));
        TDrawControl* zone = b.Grille()->ControleParNom(nom, TTransparentZoneClick::StaticClass());
        ASSERT_NE(zone, nullptr) << int(a);
        EXPECT_EQ(zone->GetHint(), QStringLiteral("Valide"));
        EXPECT_TRUE(zone->GetActif());
        const TRect cellule = b.Grille()->CellRect(1, b.Rang(3), false);
        EXPECT_GE(zone->GetRect().Left, cellule.Left);
        EXPECT_LE(zone->GetRect().Right, cellule.Right);
    }
}

// Paints the same selected cell twice with red text asked for, first without and then with
// FontColorMemeSurSelection, and reads the colour from the font recorded with the text.
TEST(ColonneListeSelec, FontColourKeptOnASelectedCellOnlyWhenAsked)
{
    TBancPeint b({});
    const TListOkTDrawState selection{TOkTDrawState::gdSelected};
    for (const bool garder : {false, true}) {
        b.Contenu->FOptions = [&](int32_t, int32_t, TypeOptionsAffichageCellule& o) {
            o.FontColor = clRed;
            o.FontColorMemeSurSelection = garder;
            return true;
        };
        b.Peindre(1, 0, selection);
        TColor couleur = clNone;
        for (const TRecordedPrimitive& p : b.Canvas.Primitives())
            if ((p.Type == Genre::TextOut || p.Type == Genre::TextRect) && p.Texte.contains(QStringLiteral("c1 l0")))
                couleur = p.Font.Color;
        if (garder) {
            // its hue kept, moved just enough to read on the selection's colour
            const TColor rouge = ColorToRGB(couleur);
            EXPECT_GT(GetRValue(rouge), GetGValue(rouge));
            EXPECT_GT(GetRValue(rouge), GetBValue(rouge));
        } else {
            EXPECT_NE(couleur, clRed) << "the selection's text colour";
        }
        // Kept: the selected background is filled first, the text then drawn without a brush.
        const auto fonds = b.Du(Genre::FillRect);
        // The first fill is the one that counts: the background must be there before the text,
        // which would otherwise be covered. The list is checked for emptiness before front() is
        // called.
        ASSERT_FALSE(fonds.empty());
        const TListOkTDrawState etat{TOkTDrawState::gdSelected, TOkTDrawState::gdNotEditable};
        // The expected background is that of a selected cell that is also not editable, although
        // the paint was asked with gdSelected alone: the bench declares no editable column.
        EXPECT_EQ(fonds.front().Brush.Color, b.Grille()->Dessin().CouleurFondCellule(etat)) << garder;
    }
}

TEST(ColonneListeSelec, ACellMergedWithItsLineCoversItFromTheFirstVisibleColumn)
{
    TBancPeint b({O::cSelecAvecCheck});
    b.Contenu->FOptions = [](int32_t, int32_t ALigne, TypeOptionsAffichageCellule& o) {
        o.FusionLigneEntiere = ALigne == 1;
        if (ALigne == 3) o.ColsContenuAFusionner = {1, 2};
        return true;
    };
    // grid column 2 is content column 1, after the check column
    b.Peindre(2, 1);
    // The cell painted was content column 1, yet the content is asked to draw column 0. Any cell
    // of a merged run stands for the run and paints it under its first column.
    ASSERT_EQ(b.Contenu->Dessins.size(), 1);
    EXPECT_EQ(b.Contenu->Dessins[0].Colonne, 0) << "the first visible column";
    const int32_t r = b.Rang(1);
    // From the left of grid column 1 to the right of grid column 3. Grid column 0 is left out,
    // because the check column keeps its own cell beside a merged line.
    const TRect ligne = Rect(b.Grille()->CellRect(1, r, false).Left, b.Grille()->CellRect(1, r, false).Top,
                             b.Grille()->CellRect(3, r, false).Right, b.Grille()->CellRect(3, r, false).Bottom);
    EXPECT_EQ(b.Contenu->Dessins[0].Rect, ligne);
    EXPECT_TRUE(b.Textes().contains(QStringLiteral("c0 l1")));
    // A run of two columns: its first column, its two cells.
    b.Peindre(3, 3);
    ASSERT_EQ(b.Contenu->Dessins.size(), 1);
    // Grid column 3, content column 2, was painted: the second cell of the run. The drawing still
    // goes to content column 1, over a rectangle that begins one cell further left.
    EXPECT_EQ(b.Contenu->Dessins[0].Colonne, 1);
    EXPECT_EQ(b.Contenu->Dessins[0].Rect.Left, b.Grille()->CellRect(2, b.Rang(3), false).Left);
    EXPECT_EQ(b.Contenu->Dessins[0].Rect.Right, b.Grille()->CellRect(3, b.Rang(3), false).Right);
    // Not merged: its own cell.
    b.Peindre(2, 0);
    EXPECT_EQ(b.Contenu->Dessins[0].Colonne, 1);
    EXPECT_EQ(b.Contenu->Dessins[0].Rect, b.Grille()->CellRect(2, b.Rang(0), false));
}

TEST(ColonneListeSelec, GroupLinesOfACheckListAreCustomWithTheirLabelAfterTheCheckColumn)
{
    struct Cas
    {
        bool            coche;
        TypeDessinCumul avant, apres;
        // The column expected to carry the label, counted in the grid: 1 is the one just after the
        // check column. It is compared for the check lists alone.
        int32_t         colonne;
    };
    const Cas cas[] = {
        {true, TypeDessinCumul::dcLigne, TypeDessinCumul::dcLigneCustom, 1},
        {true, TypeDessinCumul::dcCellule, TypeDessinCumul::dcCustom, 1},
        // not a check list: a group cell covers its whole line, and the line kind stays
        {false, TypeDessinCumul::dcLigne, TypeDessinCumul::dcLigne, 0},
        {false, TypeDessinCumul::dcCellule, TypeDessinCumul::dcCellule, 0},
    };
    for (const Cas& c : cas) {
        // The check option decides the outcome, so each case needs its own bench. The descriptor
        // questioned is the first content column, grid column 1 or 0 depending on the option.
        TBancPeint b(c.coche ? TypeOptionsListeSelec{O::cSelecAvecCheck} : TypeOptionsListeSelec{});
        TypeInfoCumul info = TypeInfoCumul::CreateLevel(true, 1, 2, c.avant);
        TypeInfosCell cellule;
        EXPECT_TRUE(b.Colonne(c.coche ? 1 : 0)->CompleterInfosCumul(7, info, cellule));
        EXPECT_EQ(info.DessinCumul, c.apres) << c.coche << int(c.avant);
        if (c.coche) {
            EXPECT_EQ(info.CustomColIndex, c.colonne) << int(c.avant);
        }
        // The record came without a number and takes the one passed to the call, 7.
        EXPECT_EQ(info.NumeroArticle, 7u) << "the record number when it had none";
        if (c.apres == TypeDessinCumul::dcCellule) {
            EXPECT_EQ(info.Texte, QStringLiteral("c0 l0"));
        }
    }
    // A content that keeps the group cell in its column makes the line custom.
    {
        TBancPeint b({});
        b.Contenu->FOptions = [](int32_t, int32_t, TypeOptionsAffichageCellule& o) {
            // This one answer makes the difference: the same list and the same dcLigne kind stayed
            // dcLigne in the third case of the table, where the content left the options alone.
            o.FusionLigneEntiere = false;
            return true;
        };
        TypeInfoCumul info = TypeInfoCumul::CreateLevel(true, 1, 2, TypeDessinCumul::dcLigne);
        TypeInfosCell cellule;
        b.Colonne(0)->CompleterInfosCumul(3, info, cellule);
        EXPECT_EQ(info.DessinCumul, TypeDessinCumul::dcLigneCustom);
    }
    // The check column only marks the group line as editable.
    TBancPeint b({O::cSelecAvecCheck});
    TypeInfoCumul info = TypeInfoCumul::CreateLevel(true, 1, 2, TypeDessinCumul::dcLigne);
    TypeInfosCell cellule;
    b.Colonne(0)->CompleterInfosCumul(1, info, cellule);
    EXPECT_TRUE(info.OptionsCumul.Contient(TypeOptionCumul::ocEditable));
    // The check column gives no label. The text is left to the first content column, so the group
    // line does not receive it twice.
    EXPECT_EQ(info.Texte, QString());
    // Drawn custom, a group cell of the first visible column starts at the line's left edge.
    const TRect cellRect = b.Grille()->CellRect(1, b.Rang(0), false);
    // The line starts 30 to the left of the cell on purpose. With equal left edges, the last check
    // could not tell a drawing laid on the line from one confined to its cell.
    const TRect ligne = Rect(cellRect.Left - 30, cellRect.Top, 900, cellRect.Bottom);
    // The descriptor is called directly here, not through Peindre, so the canvas is emptied by
    // hand. Nothing was drawn on this bench before, hence the single entry expected in Dessins.
    b.Canvas.Vider();
    b.Colonne(1)->DessinerCumulPersonnalise(1, cellRect, ligne, {},
                                            TypeInfoCumul::CreateLevel(true, 1, 2, TypeDessinCumul::dcLigneCustom));
    ASSERT_EQ(b.Contenu->Dessins.size(), 1);
    EXPECT_EQ(b.Contenu->Dessins[0].Rect.Left, ligne.Left);
}

TEST(ColonneListeSelec, CheckColumnBoxes)
{
    using C = TypeCocheSelec;
    struct Cas
    {
        const char* nom;
        int32_t     ligne;
        C           attendue;   // csPasDeCoche: no box
    };
    const Cas cas[] = {
        {"unchecked", 0, C::csCocheVideAvecCadre},
        {"checked", 1, C::csCocheVerteAvecCadre},
        {"mixed", 2, C::csCocheGriseAvecCadre},
        {"without a box", 3, C::csPasDeCoche},
        {"locked", 4, C::csCocheVerteInactiveAvecCadre},
    };
    TBancPeint b({O::cSelecAvecCheck});
    b.Contenu->Etats = {TypeEtatCoche::cEtatDecoche, TypeEtatCoche::cEtatCoche, TypeEtatCoche::cEtatMixte,
                        TypeEtatCoche::cEtatCoche, TypeEtatCoche::cEtatCoche};
    b.Contenu->SansCoche = {3};
    b.Contenu->Verrouillees = {4};
    // Run again so that the frame takes in the new states; the canvas is then attached again
    // before the first paint.
    b.Liste->InitialiserListe();
    b.Grille()->Dessin().SetCanvasImage(&b.Canvas);
    for (const Cas& c : cas) {
        b.Peindre(0, c.ligne);
        // Boxes are recognised by the address of their picture, not by their pixels, so ImageCoche
        // has to return the same object for the same arguments.
        const TGraphic* attendue = TDessinCellules::ImageCoche(c.attendue, true);
        const TGraphic* dessinee = nullptr;
        for (const TRecordedPrimitive& p : b.Canvas.Primitives())
            if (p.Graphique) dessinee = p.Graphique;
        // No picture at all is expected on this line, so the address fetched above plays no part
        // in this case.
        if (c.attendue == C::csPasDeCoche) {
            EXPECT_EQ(dessinee, nullptr) << c.nom << ": the cell stays empty";
        } else {
            ASSERT_NE(dessinee, nullptr) << c.nom;
            // The boolean selects one of two pictures for the same box. Either is accepted,
            // because the case is about the state shown and not about that choice.
            EXPECT_TRUE(dessinee == attendue || dessinee == TDessinCellules::ImageCoche(c.attendue, false)) << c.nom;
        }
        EXPECT_TRUE(b.Contenu->Dessins.isEmpty()) << "no content drawing in the check column";
    }
    // A disabled or read-only frame shows every box inactive.
    const auto image = [&b](int32_t ALigne) {
        b.Peindre(0, ALigne);
        const TGraphic* dessinee = nullptr;
        for (const TRecordedPrimitive& p : b.Canvas.Primitives())
            if (p.Graphique) dessinee = p.Graphique;
        return dessinee;
    };
    const auto inactive = [](const TGraphic* AImage) {
        return AImage == TDessinCellules::ImageCoche(C::csCocheVideInactiveAvecCadre, true)
               || AImage == TDessinCellules::ImageCoche(C::csCocheVideInactiveAvecCadre, false);
    };
    // The starting point: the box is active before anything changes, so the two checks that follow
    // can be put down to the change they come after.
    EXPECT_FALSE(inactive(image(0)));
    b.Liste->setEnabled(false);
    EXPECT_TRUE(inactive(image(0))) << "disabled";
    // Enabled again before the read-only option is set, so that the second check rests on that
    // option and not on the disabled frame.
    b.Liste->setEnabled(true);
    // SetOptions receives the complete set, so the check option is repeated here. Passing the set
    // without cSelecLectureSeule afterwards is what removes the read-only state.
    b.Liste->SetOptions({O::cSelecAvecCheck, O::cSelecLectureSeule});
    EXPECT_TRUE(inactive(image(0))) << "read-only";
    b.Liste->SetOptions({O::cSelecAvecCheck});
    // The title's general box.
    TRect r = b.Grille()->CellRect(0, 0, false);
    b.Canvas.Vider();
    b.Colonne(0)->DessinerCelluleTitre(0, 0, r, {});
    bool boite = false;
    for (const TRecordedPrimitive& p : b.Canvas.Primitives()) boite = boite || p.Graphique != nullptr;
    EXPECT_TRUE(boite) << "the general box";
    TBancPeint sans({O::cSelecAvecCheck, O::cSelecSansCocheGenerale});
    r = sans.Grille()->CellRect(0, 0, false);
    sans.Canvas.Vider();
    sans.Colonne(0)->DessinerCelluleTitre(0, 0, r, {});
    // Not merely no picture: the recording is empty, so without the general box this title cell
    // paints nothing, not even a background.
    EXPECT_TRUE(sans.Canvas.Primitives().empty()) << "no general box";
}

// Goes through the grid's own PeindreCellule, where the other tests call a descriptor directly. It
// shows that the grid finds the right descriptor for titles, data cells and the creation line.
TEST(ColonneListeSelec, TheFramePaintsItsCellsTitlesAndCreationLineThroughTheDescriptor)
{
    TBancPeint b({O::cSelecAvecCheck, O::cSelecAvecLigneNouveau});
    b.Contenu->Textes = {};
    TInfoDessinListe info;
    // The drawing measures are computed once, before the loop, and the same record is passed for
    // each cell painted.
    b.Grille()->CalcDrawInfo(info);
    b.Canvas.Vider();
    for (int32_t r = 0; r < b.Rang(2); ++r)
        for (int32_t c = 0; c < b.Grille()->ColCount(); ++c) {
            TypeInfosCell infos;
            b.Grille()->PeindreCellule(info, c, r, b.Grille()->CellRect(c, r), {}, infos);
        }
    const QStringList textes = b.Textes();
    EXPECT_TRUE(textes.contains(QStringLiteral("c0 l0"))) << textes.join(u'|').toStdString();
    EXPECT_TRUE(textes.contains(QStringLiteral("c2 l1"))) << textes.join(u'|').toStdString();
    EXPECT_TRUE(textes.contains(QStringLiteral("Nouveau"))) << "the creation line";
}

namespace {

// Edits move the record as a re-sort would: each answer of Editer is the next line of Deplacements.
class TContenuEdite : public TContenuPeint
{
public:
    QList<QPair<int32_t, int32_t>> Editions;   // (column, line) of each Editer
    QList<int32_t> Deplacements;               // the line each edit leaves the record on; empty: stays
    bool Editer(TListeSelec*, TypeModeEditionSelec, int32_t AColonne, int32_t& ALigne) override
    {
        // Noted before ALigne is changed, so Editions holds the line where each edit began. Where
        // it ended shows in the next entry, if there is one.
        Editions.append({AColonne, ALigne});
        // ALigne goes in as the edited line and comes out as the line where the record now is.
        // Answers are used up one by one; with none left the record stays where it was.
        if (!Deplacements.isEmpty()) ALigne = Deplacements.takeFirst();
        return true;
    }
};

}   // namespace

// Three outcomes of an edit, told apart by AToucheFinale and AContinuerEdition: the record moved
// further than the next line, it moved to the next line, or the creation line is being filled
// column by column.
TEST(ColonneListeSelec, AnEditThatMovesTheRecordDownFollowsIt)
{
    auto contenu = NouveauContenu<TContenuEdite>();
    contenu->Nb = 8;
    auto liste = NouvelleListe();
    ASSERT_TRUE(liste->SetContenu(contenu.get(), {O::cSelecEditableDoubleClic, O::cSelecAvecLigneNouveau}));
    liste->DefinirColonnes({0, 1}, {100, 100}, {}, {});
    // Column 1 can be edited on the data lines, columns 0 and 1 on the creation line. The last
    // part of the test relies on this: column 1 is where the creation ends.
    liste->DefinirColonnesEditables({1}, {0, 1});
    liste->InitialiserListe();
    TVelloriaListe* g = liste->ListeChoix->Liste();
    auto* colonne = dynamic_cast<TInfoColonneListeSelec*>(g->ColonneAffichee(1));
    ASSERT_NE(colonne, nullptr);
    // Both variables are read and written by the calls and are not reset between them. Each part
    // starts from what the one before left, so a value that changes was set by that call.
    TypeToucheDeValidation touche = TypeToucheDeValidation::tvRetour;
    bool continuer = true;

    // Two lines down: the record chosen at its new line and edited again there.
    contenu->Deplacements = {4, 4};
    colonne->AppliquerProcedureEdition(1, liste->LigneContenuEnLigneListe(2), touche, continuer);
    const QList<QPair<int32_t, int32_t>> deux{{1, 2}, {1, 4}};
    EXPECT_EQ(contenu->Editions, deux);
    EXPECT_EQ(liste->GetLignesChoisies(), TypeLignesSelec{4});
    EXPECT_FALSE(continuer);
    // The key is cancelled along with the editing. The column has already followed the record by
    // itself, and a key left in place would ask the grid for one more move.
    EXPECT_EQ(touche, TypeToucheDeValidation::tvAucune);

    // One line down: the grid goes on to the next line; the choice stays.
    contenu->Editions.clear();
    contenu->Deplacements = {1};
    colonne->AppliquerProcedureEdition(1, liste->LigneContenuEnLigneListe(0), touche, continuer);
    EXPECT_EQ(contenu->Editions.size(), 1);
    EXPECT_TRUE(continuer);
    EXPECT_EQ(touche, TypeToucheDeValidation::tvFlecheBas);
    EXPECT_EQ(liste->GetLignesChoisies(), TypeLignesSelec{4});

    // The creation line, column by column: it goes on until the last creation column.
    auto* premiere = dynamic_cast<TInfoColonneListeSelec*>(g->ColonneAffichee(0));
    // Line -1 is the creation line. Deplacements is empty by now, so these edits do not move it.
    const int32_t nouveau = liste->LigneContenuEnLigneListe(-1);
    contenu->Editions.clear();
    premiere->AppliquerProcedureEdition(0, nouveau, touche, continuer);
    EXPECT_TRUE(continuer);
    // The forward tab takes the grid to the next creation column. On column 1, the last one, no
    // further editing is asked for.
    EXPECT_EQ(touche, TypeToucheDeValidation::tvTabulationAvant);
    colonne->AppliquerProcedureEdition(1, nouveau, touche, continuer);
    EXPECT_FALSE(continuer) << "the last creation column";
    const QList<QPair<int32_t, int32_t>> creation{{0, -1}, {1, -1}};
    EXPECT_EQ(contenu->Editions, creation);
}

TEST(ColonneListeSelec, TitlesAndTotalCells)
{
    ChargerPoliceIcones();
    struct Cas
    {
        const char* nom;
        // Run on the content after the bench is initialised, which works because the content is
        // asked about a title while that title is painted.
        std::function<void(TContenuPeint&)> preparer;
        QString premiere;   // the first procedure the title runs
    };
    const Cas cas[] = {
        {"text", [](TContenuPeint&) {}, QStringLiteral("DrawTitle")},
        {"check box",
         [](TContenuPeint& C) {
             C.FOptionsTitre = [](int32_t, TypeOptionsAffichageTitre& o) {
                 o.AfficherCoche(TypeCocheSelec::csCocheVerteAvecCadre);
                 return true;
             };
         },
         QStringLiteral("DrawStdCocheTitle")},
        {"glyph",
         [](TContenuPeint& C) {
             C.GlypheTitre = TypeInfoChar::CreateBasic(C_icon_ok, clGreen, TypeOrnaFontState::efsNormal,
                                                       TypeOrnaFontRatio::rNormal);
         },
         QStringLiteral("DrawOrnaFontTitle")},
        {"buttons",
         [](TContenuPeint& C) {
             C.FOptionsTitre = [](int32_t, TypeOptionsAffichageTitre& o) {
                 o.AjouterBouton3Pts(QStringLiteral("titre"), QString(), {}, TPicTextPosition::ptpRightPicCenterTxt);
                 return true;
             };
         },
         QStringLiteral("DrawTitleExt")},
        {"nothing to draw", [](TContenuPeint& C) { C.FOptionsTitre = [](int32_t, TypeOptionsAffichageTitre&) { return false; }; },
         QString()},
    };
    for (const Cas& c : cas) {
        // Built with a creation line, so that there is a row above the data that is not a title
        // and must not upset the level given to the content.
        TBancPeint b({O::cSelecAvecLigneNouveau});
        c.preparer(*b.Contenu);
        b.Canvas.Vider();
        // Peindre handles data cells, so the steps it takes for the spy are written out here
        // around the title call, in the same order.
        TDessinCellules::SetEspionStructure(true);
        b.Grille()->Dessin().DebutCelluleEspion({1, 0});
        TRect r = b.Grille()->CellRect(1, 0, false);
        b.Colonne(1)->DessinerCelluleTitre(1, 0, r, {});
        TDessinCellules::SetEspionStructure(false);
        const QStringList procs = b.Grille()->Dessin().LabelsCellule();
        if (c.premiere.isEmpty()) {
            EXPECT_TRUE(procs.isEmpty()) << c.nom;
        } else {
            ASSERT_FALSE(procs.isEmpty()) << c.nom;
            EXPECT_EQ(procs.first(), c.premiere) << c.nom;
        }
        // The frame's own title drawing follows in every case, with the title level (the creation
        // row is not a title).
        const QList<QPair<int32_t, int32_t>> titres{{-1, 1}};
        // Row 0 reaches the content as level -1, column 1. One entry in each case, "nothing to
        // draw" included: a false answer drops the standard title but not the content's own
        // drawing.
        EXPECT_EQ(b.Contenu->Titres, titres) << c.nom;
    }

    // A total cell: its content column read from the title column of the total rows on.
    TBancPeint b({O::cSelecAvecCheck});
    // The number of total rows is set before InitialiserListe runs again, the canvas is attached
    // after it, and the bottom row is then declared to the grid.
    b.Liste->FInfosColonnes.NombreLignesTotal = 1;
    b.Liste->InitialiserListe();
    b.Grille()->Dessin().SetCanvasImage(&b.Canvas);
    b.Liste->ListeChoix->SetNombreFixedBottomRows(1);
    const int32_t a = b.Liste->ListeChoix->GetColonneTitreFixedBottomRows();
    ASSERT_EQ(a, 1);
    TDessinCellules::SetEspionStructure(true);
    b.Grille()->Dessin().DebutCelluleEspion({1, 0});
    b.Canvas.Vider();
    // The descriptor of grid column 2 stands for content column 1. The rectangle is passed in, so
    // the cell can be painted without being visible on screen.
    b.Colonne(2)->DessinerFixedBottomRow(1, 0, Rect(100, 0, 200, 20), {});
    TDessinCellules::SetEspionStructure(false);
    EXPECT_EQ(b.Grille()->Dessin().LabelsCellule(), QStringList{QStringLiteral("DrawTotalCell")});
    EXPECT_TRUE(b.Textes().contains(QStringLiteral("t1 r0"))) << b.Textes().join(u'|').toStdString();
    const QList<QPair<int32_t, int32_t>> totaux{{1, 0}};
    // The pair is the content column and the total row counted from 0, the same two numbers as in
    // the text "t1 r0".
    EXPECT_EQ(b.Contenu->Totaux, totaux);
}

TEST(ColonneListeSelec, APictureCellsExportTextIsWrittenOnlyWhenExporting)
{
    TBancPeint b({});
    b.Contenu->FImage = [](int32_t, int32_t, TypeOptionsAffichageImageCellule& AOptions) {
        // The flag is set with the picture and keeps the text for the export: the same cell is
        // painted twice below, once for the screen and once during a CSV capture.
        AOptions.TextePourExportCSVUniquement = true;
        return ImageEssai();
    };
    b.Peindre(1, 2);
    EXPECT_FALSE(b.Textes().contains(QStringLiteral("c1 l2"))) << "on screen: the picture alone";
    bool image = false;
    for (const TRecordedPrimitive& p : b.Canvas.Primitives()) image = image || p.Graphique != nullptr;
    EXPECT_TRUE(image);

    TDessinCellules& d = b.Grille()->Dessin();
    const TRect r = b.Grille()->CellRect(1, b.Rang(2), false);
    QString texte;
    {
        // The capture lasts as long as this object. The text is read inside the block, before the
        // object is destroyed.
        TCaptureCellules capture(d, TModeExport::meCSV);
        // Announces the cell's area to the capture before the cell is painted.
        d.PreparerCelluleCapture(r);
        // A modifiable copy, as the column may reduce the rectangle it is given, while r is
        // constant.
        TRect cellule = r;
        b.Colonne(1)->DessinerCellule(1, b.Rang(2), cellule, {});
        texte = d.GetTexteCapture();
    }
    EXPECT_EQ(texte.trimmed(), QStringLiteral("c1 l2"));
}

TEST(ColonneListeSelec, InCellButtonsTakeTheirSideAndTheTextTheRest)
{
    using P = TPicTextPosition;
    struct Cas
    {
        P    position;
        bool texteADroite;   // the text starts after the button, else it ends before it
    };
    const Cas cas[] = {{P::ptpLeftPicCenterTxt, true},
                       {P::ptpRightPicCenterTxt, false},
                       {P::ptpCenterPicLeftTxt, false},
                       {P::ptpCenterPicRightTxt, true}};
    TBancPeint b({});
    int32_t n = 0;
    for (const Cas& c : cas) {
        // A new name at each turn, "b0" to "b3", so each position gets a button of its own. With
        // one shared name, the control from the preceding position would be found again.
        const QString nom = QStringLiteral("b%1").arg(n++);
        // The function refers to the name and case of the current turn by reference, so it has to
        // be replaced before the next paint, which each turn does first.
        b.Contenu->FOptions = [&](int32_t, int32_t, TypeOptionsAffichageCellule& o) {
            o.AjouterBouton3Pts(nom, QStringLiteral("Choisir"), {}, c.position);
            return true;
        };
        b.Peindre(1, 1);
        TDrawControl* bouton = b.Grille()->ControleParNom(nom, TCellButton::StaticClass());
        ASSERT_NE(bouton, nullptr) << int(c.position);
        EXPECT_TRUE(bouton->GetEnabled()) << "painted with its cell";
        const TRect cellule = b.Grille()->CellRect(1, b.Rang(1), false);
        const TRect rb = bouton->GetRect();
        EXPECT_GE(rb.Left, cellule.Left);
        EXPECT_LE(rb.Right, cellule.Right);
        // The gaps above and below are equal: in a row 20 high, a button 14 high leaves 3 on both
        // sides.
        EXPECT_EQ(rb.Top - cellule.Top, cellule.Bottom - rb.Bottom) << "centred vertically";
        // The content's own drawing gets what the button leaves.
        ASSERT_EQ(b.Contenu->Dessins.size(), 1);
        // Text and button share the cell without gap or overlap. In a cell from 100 to 200, a
        // button from 180 to 200 leaves 100 to 180, and one from 100 to 120 leaves 120 to 200.
        const TRect reste = b.Contenu->Dessins[0].Rect;
        if (c.texteADroite) {
            EXPECT_EQ(reste.Left, rb.Right) << int(c.position);
            EXPECT_EQ(reste.Right, cellule.Right);
        } else {
            EXPECT_EQ(reste.Right, rb.Left) << int(c.position);
            EXPECT_EQ(reste.Left, cellule.Left);
        }
    }
}
