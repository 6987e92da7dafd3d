/*
 * Drives a real panel with its grid, scroll bars, buttons and labels, and checks what callers can
 * observe: sizes, positions, captions, button states and handler answers. Most tests start from
 * SlPanneau, a shown panel with simple columns, change a property and read the resulting layout
 * back. Event relays are checked with and without an assigned handler, and pending label updates
 * by running the event loop by hand. Expected positions are mostly derived from the panel's own
 * measures, not fixed pixels, so that they hold with different fonts and styles.
 */
#include "CommunProduits/Affichage/skinliste/SkinListe.h"

#include "CommunProduits/Affichage/listsupport/GrilleColonnesEssai_test.h"
#include "core/containers/EntierAvecSeparateurMilliers.h"

#include <QCoreApplication>
#include <cmath>
#include <gtest/gtest.h>

using namespace EssaiColonnes;

namespace {

// A panel of ACols columns named C1.. of AWidth pixels and ALignes data rows under one title row.
struct SlPanneau
{
    TVWSkinListe P;
    explicit SlPanneau(int32_t ACols = 3, int32_t AWidth = 50, int32_t ALignes = 20, int32_t W = 600, int32_t H = 300)
    {
        // Names start at C1, while the column index used by SetColWidths and GetColWidths starts
        // at 0: C1 is index 0.
        for (int32_t i = 1; i <= ACols; ++i) {
            auto* c = new TColonneEssai(QStringLiteral("C%1").arg(i), AWidth, QString());
            c->Autorisee = true;
            P.AjouterColonne(c);
        }
        // No fixed column, so the columns added above start at index 0. The widths are set after
        // the rows have been assigned.
        P.SetFixedCols(0);
        P.AffecterNombreLignes(ALignes, 0, 0);
        for (int32_t i = 0; i < P.GetColCount(); ++i) P.SetColWidths(i, AWidth);
        P.resize(W, H);
        // The panel is shown and laid out before a test reads any position, so the measures belong
        // to the final size W x H.
        P.show();
        P.AjusterDisposition();
        P.AjusterDisposition();
    }
    TVelloriaListe& G() { return *P.Liste(); }
};

// Selects the cells between two corners given as column, row. goCellSelect is added to the grid's
// present options and stays on afterwards, so later selections in the same test are made of cells
// too.
void SlSelectionnerBloc(TVelloriaListe& AGrille, TListCoord A, TListCoord B)
{
    TListOptions o = AGrille.Options();
    o.Inclure(TListOption::goCellSelect);
    AGrille.SetOptions(o);
    AGrille.SelectionnerBloc(A, B);
}

} // namespace

// Checks the parts of a new panel and their names, then the row heights given by each size mode.
TEST(SkinListe, CompositionEtTaillesDesLignes)
{
    TVWSkinListe p;
    ASSERT_NE(p.Liste(), nullptr);
    EXPECT_EQ(p.Liste()->objectName(), QStringLiteral("Liste"));
    EXPECT_EQ(p.Liste()->parentWidget(), &p);
    // The cast compares the owner interface part of the panel, whose address can differ from that
    // of the panel object itself.
    EXPECT_EQ(p.Liste()->Owner(), static_cast<TProprietaireGrilleListe*>(&p));
    EXPECT_EQ(p.AscenseurV()->objectName(), QStringLiteral("AscenseurV"));
    EXPECT_EQ(p.AscenseurH()->objectName(), QStringLiteral("AscenseurH"));
    EXPECT_EQ(p.AscenseurV()->ScrollBar()->objectName(), QStringLiteral("ScrollV"));
    EXPECT_EQ(p.AscenseurH()->ScrollBar()->objectName(), QStringLiteral("ScrollH"));
    EXPECT_EQ(p.GetScrollBars(), TScrollStyle::ssBoth);
    EXPECT_TRUE(p.GetAvecBouton(TypeBoutonInterne::bExport));
    EXPECT_FALSE(p.GetAvecBouton(TypeBoutonInterne::bRecherche));
    EXPECT_EQ(p.GetDefaultRowHeight(), 22);   // built with mode 1
    EXPECT_FALSE(p.EnMiseAJour());

    // Mode 7 gives the same 26 as mode 2: a mode beyond the known ones is treated as the largest.
    const struct { int32_t Mode, Hauteur; } cas[] = {{0, 18}, {1, 22}, {2, 26}, {7, 26}};
    for (const auto& c : cas) {
        // The title height is spoiled with 12 before each mode, so that the 30 expected below must
        // come from AppliquerTailleLignes and not from an earlier pass.
        p.Liste()->SetHauteurTitre(12);
        p.AppliquerTailleLignes(c.Mode);
        EXPECT_EQ(p.GetDefaultRowHeight(), c.Hauteur) << c.Mode;
        EXPECT_EQ(p.Liste()->HauteurTitre(), 30);
        EXPECT_EQ(p.Liste()->HauteurTitreGroupe(), 16);
    }
}

// BeginUpdate answers false while a bracket is open, and that refused call needs no EndUpdate: a
// single one closes the bracket.
TEST(SkinListe, UnCrochetDeMiseAJourNeSImbriquePasEtDisposeUneFois)
{
    SlPanneau s;
    const int64_t avant = s.P.NombreDispositions();
    ASSERT_TRUE(s.P.BeginUpdate());
    EXPECT_FALSE(s.P.BeginUpdate());
    s.P.AjusterDisposition();
    s.P.SetFixedCols(1);   // asks for a layout too
    // Two layouts have been requested by now, and none may run before the bracket closes. Closing
    // it runs one for both.
    EXPECT_EQ(s.P.NombreDispositions(), avant);
    EXPECT_TRUE(s.P.EnMiseAJour());
    s.P.EndUpdate();
    EXPECT_FALSE(s.P.EnMiseAJour());
    EXPECT_EQ(s.P.NombreDispositions(), avant + 1);
    // A bracket without a request lays nothing out.
    ASSERT_TRUE(s.P.BeginUpdate());
    // Nothing was requested this time, so the count stays where the first bracket left it.
    s.P.EndUpdate();
    EXPECT_EQ(s.P.NombreDispositions(), avant + 1);
}

// The vertical bar's place depends on whether the columns fill the panel, so both cases are built
// with the same 600 pixel width.
TEST(SkinListe, LaBarreVerticaleSuitLaDerniereColonneOuLeBord)
{
    // Three narrow columns: the grid shrinks to them and the bar follows the last one.
    SlPanneau etroit(3, 50);
    TVelloriaListe& g = etroit.G();
    EXPECT_FALSE(etroit.P.AscenseurH()->ScrollBar()->isEnabled());
    EXPECT_EQ(g.x(), 1);
    // Three columns of 50 make 150 pixels, so a grid under 200 shows that it has shrunk instead of
    // filling the 600.
    EXPECT_LT(g.width(), 200);
    EXPECT_EQ(etroit.P.AscenseurV()->x(), g.x() + g.width());
    EXPECT_LT(etroit.P.AscenseurV()->x() + etroit.P.GetLargeurAscenseurV(), etroit.P.width());

    // Twelve wide columns: something to scroll sideways, the bar stays at the right edge.
    SlPanneau large(12, 100);
    // Twelve columns of 100 make 1200 pixels, twice the panel's width, hence the enabled
    // horizontal bar.
    EXPECT_TRUE(large.P.AscenseurH()->ScrollBar()->isEnabled());
    EXPECT_EQ(large.P.AscenseurV()->x(), large.P.width() - large.P.GetLargeurAscenseurV());
    EXPECT_EQ(large.P.AscenseurH()->y(), large.P.height() - large.P.GetHauteurAscenseurH());
    EXPECT_EQ(large.P.AscenseurV()->height(), large.G().height() + 2);
}

// The free zone takes its height from the grid and must give all of it back when it is switched
// off.
TEST(SkinListe, ZoneLibreDUneLigne)
{
    SlPanneau s;
    const int32_t hauteurGrille = s.G().height();
    // The spaces, tab and line break around the text must be gone from the caption; the spaces
    // between the words stay.
    s.P.SetZoneLibre(true, QStringLiteral(" \t Total des heures\r\n"));
    EXPECT_EQ(s.P.GetZoneLibre()->Caption(), QStringLiteral("Total des heures"));
    const int32_t h = s.P.HauteurTexteZoneLibre(s.G().width());
    // The height is the larger of 1.2 times the text and 1.5 times a 22 pixel row. A text 15 high
    // gives 18, so the row's 33 wins; a text 40 high gives 48.
    const int32_t attendu = std::max(int32_t(std::trunc(h * 1.2)), int32_t(std::trunc(22 * 1.5)));
    EXPECT_EQ(s.P.HauteurZoneLibre(), attendu);
    EXPECT_GE(s.P.HauteurZoneLibre(), 33);
    EXPECT_EQ(s.G().height(), hauteurGrille - attendu);
    s.P.SetZoneLibre(false, QStringLiteral("Total des heures"));
    EXPECT_EQ(s.P.HauteurZoneLibre(), 0);
    EXPECT_EQ(s.G().height(), hauteurGrille);
}

// The same relays are called twice, first with no handler and then with handlers giving the
// opposite answer, so a relay that ignored its handler would show.
TEST(SkinListe, RelaisNonAffectesDonnentLeDefautEtAffectesLaReponse)
{
    SlPanneau s;
    TVWCustomSkinListe& p = s.P;
    const TListCoord c{1, 2};
    bool b = false, h = false;
    EXPECT_TRUE(p.DoOnSelectCell(1, 2, true));
    EXPECT_TRUE(p.DoSurRequeteSelection(c));
    EXPECT_TRUE(p.DoSurRequeteCreation(c));
    EXPECT_TRUE(p.DoSurRequeteModification(c));
    EXPECT_TRUE(p.DoSurRequeteSuppression(c));
    EXPECT_TRUE(p.DoSurRequeteDeplacement(c));
    // The one request here that is false by default: creation counts as handled only if a handler
    // says so.
    EXPECT_FALSE(p.DoSurCreation());
    EXPECT_TRUE(p.DoSurAutoriserChangerTailleColonne(1));
    // Without a handler the answer is the row kind, even though the cell kind was passed in.
    EXPECT_EQ(p.DoOnSelectKind(c, TypeCellSelectKind::ctkCell), TypeCellSelectKind::ctkRow);
    EXPECT_TRUE(p.DoOnDragTitle(1, 0).isEmpty());
    EXPECT_FALSE(p.DoUpdateEtatBoutonsFleches(b, h));
    // Width and acceptance are in-out arguments, and with no handler they must come back
    // untouched.
    int32_t largeur = 7;
    bool accepte = true;
    p.DoOnCalcColWidth(1, largeur, accepte);
    EXPECT_EQ(largeur, 7);
    EXPECT_TRUE(accepte);
    bool executer = true;
    p.DoOnHtmlBeforeBrowse(1, 2, nullptr, executer);
    EXPECT_TRUE(executer);
    // With no handler assigned, the null column and empty block lists are simply passed along and
    // nothing happens.
    p.DoOnHtmlNodeMouseUp(1, 2, nullptr, {}, {});

    p.OnSelectCell = [](QObject*, int32_t, int32_t, bool& A) { A = false; };
    p.SurRequeteSelection = [](QObject*, TListCoord) { return false; };
    p.SurRequeteCreation = [](QObject*, TListCoord) { return false; };
    p.SurRequeteModification = [](QObject*, TListCoord) { return false; };
    p.SurRequeteSuppression = [](QObject*, TListCoord) { return false; };
    p.SurRequeteDeplacement = [](QObject*, TListCoord) { return false; };
    p.SurCreation = [](QObject*) { return true; };
    p.SurAutoriserChangerTailleColonne = [](QObject*, int32_t, bool& A) { A = false; };
    p.OnSelectKind = [](QObject*, int32_t, int32_t, TypeCellSelectKind& K) { K = TypeCellSelectKind::ctkCol; };
    p.OnDragTitle = [](QObject*, int32_t, int32_t) { return QStringLiteral("titre"); };
    p.SurUpdateEtatBoutonsFleches = [](QObject*, bool& B, bool& H) { B = true; H = true; };
    // The HTML events are the grid's.
    QList<QObject*> expediteurs;
    // The handlers record their sender, because these events must name the grid and not the panel
    // that relays them.
    p.OnHtmlBeforeBrowse = [&](QObject* S, int32_t, int32_t, THtmlContent*, bool& E) {
        expediteurs.append(S);
        E = false;
    };
    p.OnHtmlNodeMouseUp = [&](QObject* S, int32_t, int32_t, TAbstractInfoColonne*, const std::vector<THtmlBlock*>&,
                              const std::vector<THtmlInLine*>&) { expediteurs.append(S); };
    p.OnHtmlNodeMouseMove = p.OnHtmlNodeMouseUp;
    p.DoOnHtmlBeforeBrowse(1, 2, nullptr, executer);
    EXPECT_FALSE(executer);
    p.DoOnHtmlNodeMouseUp(1, 2, nullptr, {}, {});
    p.DoOnHtmlNodeMouseMove(1, 2, nullptr, {}, {});
    // Three entries in call order: before browsing, mouse up, mouse move. The last two share one
    // handler.
    EXPECT_EQ(expediteurs, (QList<QObject*>{p.Liste(), p.Liste(), p.Liste()}));
    EXPECT_FALSE(p.DoOnSelectCell(1, 2, true));
    EXPECT_FALSE(p.DoSurRequeteSelection(c));
    EXPECT_FALSE(p.DoSurRequeteCreation(c));
    EXPECT_FALSE(p.DoSurRequeteModification(c));
    EXPECT_FALSE(p.DoSurRequeteSuppression(c));
    EXPECT_FALSE(p.DoSurRequeteDeplacement(c));
    EXPECT_TRUE(p.DoSurCreation());
    EXPECT_FALSE(p.DoSurAutoriserChangerTailleColonne(1));
    // The row kind goes in and the column kind comes out, so the value is the handler's and not
    // the default.
    EXPECT_EQ(p.DoOnSelectKind(c, TypeCellSelectKind::ctkRow), TypeCellSelectKind::ctkCol);
    EXPECT_EQ(p.DoOnDragTitle(1, 0), QStringLiteral("titre"));
    EXPECT_TRUE(p.DoUpdateEtatBoutonsFleches(b, h));
    EXPECT_TRUE(b && h);
}

// A move must pass the grid option, then the rule about the check column, and then the handler if
// one is assigned.
TEST(SkinListe, DeplacementDeColonneAvecLaColonneCoche)
{
    SlPanneau s;
    TVWCustomSkinListe& p = s.P;
    TListOptions o = p.GetOptions();
    EXPECT_FALSE(p.DoSurAutoriserDeplacementColonne(2, 1));   // no goColMoving
    o.Inclure(TListOption::goColMoving);
    p.SetOptions(o);
    EXPECT_TRUE(p.DoSurAutoriserDeplacementColonne(2, 0));    // no check column
    p.SetAvecColonneCoche(true);
    EXPECT_GE(p.GetFixedCols(), 1);
    // With the check column at index 0, nothing may be dropped on it (2 to 0) and it may not be
    // moved itself (0 to 2). A move between ordinary columns (2 to 1) is allowed.
    const struct { int32_t Col, Dest; bool Autorise; } cas[] = {{2, 0, false}, {0, 2, false}, {2, 1, true}};
    for (const auto& c : cas) EXPECT_EQ(p.DoSurAutoriserDeplacementColonne(c.Col, c.Dest), c.Autorise) << c.Col << c.Dest;
    // An assigned event decides only what the rules allow.
    p.SurAutoriserDeplacementColonne = [](QObject*, int32_t, int32_t) { return true; };
    // A handler that accepts cannot lift the check column's rule; the one below that refuses can
    // still forbid an otherwise allowed move.
    EXPECT_FALSE(p.DoSurAutoriserDeplacementColonne(2, 0));
    p.SurAutoriserDeplacementColonne = [](QObject*, int32_t, int32_t) { return false; };
    EXPECT_FALSE(p.DoSurAutoriserDeplacementColonne(2, 1));
}

// The inner scroll bar and the strip that holds it are hidden separately, because the strip also
// carries buttons.
TEST(SkinListe, BarresDeDefilementSelonScrollBars)
{
    SlPanneau s;
    s.P.SetScrollBars(TScrollStyle::ssHorizontal);
    // isHidden reports the widget's own state, whereas isVisible would also depend on its parents.
    EXPECT_TRUE(s.P.AscenseurV()->ScrollBar()->isHidden());
    EXPECT_FALSE(s.P.AscenseurH()->ScrollBar()->isHidden());
    EXPECT_EQ(s.P.GetScrollBars(), TScrollStyle::ssHorizontal);
    // Only the export button keeps the vertical bar.
    EXPECT_FALSE(s.P.AscenseurV()->isHidden());
    s.P.SetAvecBouton(TypeBoutonInterne::bExport, false);
    // With neither a scroll bar nor a button left to carry, the strip itself disappears.
    EXPECT_TRUE(s.P.AscenseurV()->isHidden());
    s.P.SetScrollBars(TScrollStyle::ssVertical);
    EXPECT_EQ(s.P.GetScrollBars(), TScrollStyle::ssVertical);
    // Asking for the vertical bar again brings the strip back although the export button is still
    // off.
    EXPECT_FALSE(s.P.AscenseurV()->isHidden());
    s.P.SetScrollBars(TScrollStyle::ssNone);
    EXPECT_EQ(s.P.GetScrollBars(), TScrollStyle::ssNone);
}

// Covers the row count label, the selection size label and the way their updates are delayed.
TEST(SkinListe, LibellesExtractionEtSelection)
{
    SlPanneau s(8, 40);
    TVWCustomSkinListe& p = s.P;
    p.AffecterNombreLignes(1234567, 0, 0);
    p.MettreAJourInfos();
    EXPECT_EQ(p.GetLibelleExtraction()->Caption(), EntierAvecSeparateurMilliers(1234567));
    // Together with the line above this proves that a separator is really inserted, and that the
    // helper does not just return the bare digits.
    EXPECT_NE(p.GetLibelleExtraction()->Caption(), QStringLiteral("1234567"));

    // The corners are column, row: columns 1 to 3 and rows 2 to 3, that is 2 rows by 3 columns.
    // The label puts rows first, hence 2x3.
    SlSelectionnerBloc(s.G(), {1, 2}, {3, 3});
    p.MettreAJourInfos();
    EXPECT_EQ(p.GetLibelleSelection()->Caption(), QStringLiteral("2x3"));
    // A block of a single row, columns 1 to 6, shows just its 6 cells and not 1x6.
    SlSelectionnerBloc(s.G(), {1, 2}, {6, 2});
    p.MettreAJourInfos();
    EXPECT_EQ(p.GetLibelleSelection()->Caption(), QStringLiteral("6"));
    // A label that is not automatic keeps the screen's text.
    p.GetLibelleSelection()->SetAutomatique(false);
    p.GetLibelleSelection()->SetCaption(QStringLiteral("Sélection longue"));
    p.MettreAJourInfos();
    EXPECT_EQ(p.GetLibelleSelection()->Caption(), QStringLiteral("Sélection longue"));
    // Its caption lays the bar out again: the label is as wide as its text + 10.
    TVWLabel* l = p.GetLibelleSelection()->Label();
    EXPECT_EQ(l->width(), l->TailleTexte(0).cx + 10);
    EXPECT_EQ(l->x(), 1);
    // The selection label comes first at x = 1, so the extraction label starts where it ends and
    // moves when its caption grows.
    EXPECT_EQ(p.GetLibelleExtraction()->Label()->x(), 1 + l->width());

    // The paint asks for the labels; they are written after it, once. (Hidden: no paint of
    // its own comes in between.)
    p.hide();
    // Flushes whatever the earlier steps left pending, so that the count below starts from a quiet
    // panel.
    QCoreApplication::processEvents();
    int32_t infos = 0;
    p.SurAfficherInfos = [&infos](QObject*) { ++infos; };
    // Two requests before the event loop runs must merge into one. The handler is still at 0
    // afterwards, and one pass of the loop brings it to 1.
    p.RafraichirLibelles();
    p.RafraichirLibelles();
    EXPECT_TRUE(p.InfosEnAttente());
    EXPECT_EQ(infos, 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(infos, 1);
}

// The horizontal strip stays as long as it has a scroll bar or at least one visible label to show.
TEST(SkinListe, BarreHorizontaleCacheeSansLibellesNiAscenseur)
{
    SlPanneau s;
    s.P.AjouterBouton(false, -1);
    s.P.SetScrollBars(TScrollStyle::ssVertical);
    s.P.GetLibelleExtraction()->SetVisible(false);
    // One label is hidden and the other still shows, so the strip must remain; hiding the second
    // one removes it.
    EXPECT_FALSE(s.P.AscenseurH()->isHidden());
    s.P.GetLibelleSelection()->SetVisible(false);
    EXPECT_TRUE(s.P.AscenseurH()->isHidden());
    // The grid takes the room.
    EXPECT_EQ(s.G().height(), s.P.height() - 2);
    s.P.GetLibelleSelection()->SetVisible(true);
    EXPECT_FALSE(s.P.AscenseurH()->isHidden());
}

// Checks the standard buttons against a table, then the behaviour of the toggling family button
// and of the paired arrows.
TEST(SkinListe, BoutonsStandardNomsGlyphesEtBulles)
{
    TVWSkinListe p;
    const struct { TypeBoutonInterne Type; const char* Nom; TypeCodeChar Glyphe; const char* Hint; bool Bascule; } cas[] = {
        {TypeBoutonInterne::bRecherche, "_bRecherche", 0xF002, "Rechercher dans les lignes affichées (Ctrl + F)", false},
        {TypeBoutonInterne::bCle, "_bCle", 0xF0AD, "Personnaliser les colonnes de la liste", false},
        {TypeBoutonInterne::bCrayon, "_bCrayon", 0xF040, "", false},
        {TypeBoutonInterne::bPlus, "_bPlus", 0xF067, "", false},
        {TypeBoutonInterne::bPoubelle, "_bPoubelle", 0xF014, "", false},
        {TypeBoutonInterne::bDeploiement, "_bDeploiement", 0xE95D, "Tout réduire / Tout déployer", true},
        {TypeBoutonInterne::bVisuTableAff, "_bVisuTableAff", 0xF188, "[DEBUG] Visualiser le contenu de la table d'affichage", false},
        {TypeBoutonInterne::bStat, "_bStat", 0xEA0F, "", true},
        {TypeBoutonInterne::bCumulEnListe, "_bCumulEnListe", 0xE961, "Ordonner par rubrique de famille", true},
        {TypeBoutonInterne::bExport, "_bExport", 0xE946, "Copier dans le presse-papier (format CSV)", false},
        {TypeBoutonInterne::bImport, "_bImport", 0xE908, "Importer la liste (format CSV)", false},
        {TypeBoutonInterne::bFlecheHaut, "_bFlecheHaut", 0xF077, "Intervertir cet élément avec le précédent", false},
        {TypeBoutonInterne::bFlecheBas, "_bFlecheBas", 0xF078, "Intervertir cet élément avec le suivant", false},
    };
    for (const auto& c : cas) {
        TVWSkinListeBoutonImage* b = p.GetBouton(c.Type);
        EXPECT_EQ(b->objectName(), QString::fromLatin1(c.Nom));
        EXPECT_EQ(b->Glyphe().FCodeChar, c.Glyphe) << c.Nom;
        EXPECT_EQ(b->Hint(), QString::fromUtf8(c.Hint)) << c.Nom;
        EXPECT_EQ(b->AllowAllUp(), c.Bascule) << c.Nom;
        // A toggling button uses its own type as group number, so it is alone in its group and
        // releases no other. AllowAllUp lets a second click raise it again; plain buttons stay in
        // group 0.
        EXPECT_EQ(b->GroupIndex(), c.Bascule ? int32_t(c.Type) : 0) << c.Nom;
        EXPECT_EQ(b->parentWidget(), p.AscenseurV());
    }
    EXPECT_EQ(p.GetBouton(TypeBoutonInterne::bDeploiement)->GlypheDown().FCodeChar, TypeCodeChar(0xE96C));
    EXPECT_EQ(p.GetBouton(TypeBoutonInterne::bVisuTableAff)->Glyphe().FontColor, clRed);
    // The tag is the direction of the move: -1 swaps with the previous element, 1 with the next.
    // The click handler receives it as its argument.
    EXPECT_EQ(p.GetBouton(TypeBoutonInterne::bFlecheHaut)->Tag, -1);
    EXPECT_EQ(p.GetBouton(TypeBoutonInterne::bFlecheBas)->Tag, 1);
    // The family button's hint follows its state.
    TVWSkinListeBoutonImage* familles = p.GetBouton(TypeBoutonInterne::bCumulEnListe);
    int32_t clics = 0;
    p.OnBoutonFamillesClick = [&clics](QObject*) { ++clics; };
    // The first click presses the button and the second releases it. The hint names what the next
    // click will do, so it changes with the state.
    familles->Click();
    EXPECT_TRUE(familles->Down());
    EXPECT_EQ(familles->Hint(), QStringLiteral("Présenter en liste simple"));
    EXPECT_EQ(clics, 1);
    familles->Click();
    EXPECT_EQ(familles->Hint(), QStringLiteral("Ordonner par rubrique de famille"));
    // Both arrows answer one property, and the panel gets their tag.
    p.SetAvecBouton(TypeBoutonInterne::bFlecheHaut, true);
    EXPECT_TRUE(p.GetAvecBouton(TypeBoutonInterne::bFlecheBas));
    int32_t tag = 0;
    p.OnBoutonFlecheClick = [&tag](QObject*, int32_t T) { tag = T; };
    p.GetBouton(TypeBoutonInterne::bFlecheBas)->Click();
    EXPECT_EQ(tag, 1);
}

// Level buttons sit at index count - level in the vertical strip, and index 9 is kept for the
// no-grouping button.
TEST(SkinListe, BoutonsDeNiveaux)
{
    SlPanneau s;
    TVWCustomSkinListe& p = s.P;
    p.SetNombreNiveaux(9);
    EXPECT_EQ(p.GetNombreNiveaux(), 9);
    // A number outside the range is refused and not clamped: both 10 and -1 leave the 9 set
    // before.
    p.SetNombreNiveaux(10);
    EXPECT_EQ(p.GetNombreNiveaux(), 9);
    p.SetNombreNiveaux(-1);
    EXPECT_EQ(p.GetNombreNiveaux(), 9);

    p.SetNombreNiveaux(3);
    EXPECT_EQ(p.GetNiveauCourant(), 1);
    // Level 0 means no grouping and needs its button; without it the current level stays at 1.
    p.SetNiveauCourant(0);   // no "SansCumul" button
    EXPECT_EQ(p.GetNiveauCourant(), 1);
    p.SetAvecBouton(TypeBoutonInterne::bRecherche, true);
    p.SetAvecBoutonSansCumul(true);
    EXPECT_TRUE(p.GetAvecBoutonSansCumul());
    // Forces the strip to place its buttons now, since the positions are compared just below.
    p.AscenseurV()->AjusterControles();
    // From the top: the standard button, the no-grouping button, then levels 1, 2 and 3.
    TVWAscenseurVListe* v = p.AscenseurV();
    const QWidget* ordre[] = {p.GetBouton(TypeBoutonInterne::bRecherche), v->BoutonNiveau(9), v->BoutonNiveau(2),
                              v->BoutonNiveau(1), v->BoutonNiveau(0)};
    for (size_t i = 1; i < std::size(ordre); ++i) {
        ASSERT_NE(ordre[i], nullptr);
        EXPECT_GT(ordre[i]->y(), ordre[i - 1]->y()) << i;
    }
    EXPECT_EQ(v->BoutonNiveau(9)->objectName(), QStringLiteral("_SansCumul"));
    const char* hints[] = {"Réduire / Déployer le 1er niveau", "Réduire / Déployer le 2ème niveau",
                           "Réduire / Déployer le 3ème niveau"};
    for (int32_t n = 1; n <= 3; ++n) {
        // With three levels, level 1 is at index 2, level 2 at index 1 and level 3 at index 0.
        TVWSkinListeBoutonImage* b = v->BoutonNiveau(3 - n);
        EXPECT_EQ(b->objectName(), QStringLiteral("_%1Cumul").arg(n));
        EXPECT_EQ(b->Hint(), QString::fromUtf8(hints[n - 1]));
    }
    int32_t clics = 0;
    p.OnBoutonNiveauClick = [&clics](QObject*) { ++clics; };
    v->BoutonNiveau(1)->Click();   // level 2
    EXPECT_EQ(p.GetNiveauCourant(), 2);
    // The no-grouping button selects level 0, which was refused earlier while the button did not
    // exist.
    v->BoutonNiveau(9)->Click();
    EXPECT_EQ(p.GetNiveauCourant(), 0);
    EXPECT_EQ(clics, 2);

    // A new number of levels removes the no-grouping button.
    p.SetNombreNiveaux(2);
    EXPECT_FALSE(p.GetAvecBoutonSansCumul());
    EXPECT_EQ(v->BoutonNiveau(9), nullptr);
    // Two levels use indexes 0 and 1, so the third button must be gone. The current level, 0 until
    // now, returns to 1 along with the loss of its button.
    EXPECT_EQ(v->BoutonNiveau(2), nullptr);
    EXPECT_EQ(p.GetNiveauCourant(), 1);
}

// An arrow is enabled when exactly one row is selected and has a neighbour on that side.
TEST(SkinListe, FlechesSelonLaLigneSelectionnee)
{
    SlPanneau s(3, 50, 5);
    TVWCustomSkinListe& p = s.P;
    p.SetAvecBouton(TypeBoutonInterne::bFlecheHaut, true);
    TVWSkinListeBoutonImage* haut = p.GetBouton(TypeBoutonInterne::bFlecheHaut);
    TVWSkinListeBoutonImage* bas = p.GetBouton(TypeBoutonInterne::bFlecheBas);
    ASSERT_TRUE(p.SelectionnerLigne(1));
    p.MettreAJourBoutonsFleches();
    // Row 1 has nothing above it to swap with, but a row below.
    EXPECT_FALSE(haut->isEnabled());
    EXPECT_TRUE(bas->isEnabled());
    // SelectionnerLigne adds to the selection, so rows 1 and 5 are now both selected. This is why
    // ViderSelection comes before the next case.
    ASSERT_TRUE(p.SelectionnerLigne(5));
    p.MettreAJourBoutonsFleches();   // two rows: neither
    EXPECT_FALSE(haut->isEnabled());
    EXPECT_FALSE(bas->isEnabled());
    p.ViderSelection();
    ASSERT_TRUE(p.SelectionnerLigne(5));
    p.MettreAJourBoutonsFleches();
    EXPECT_TRUE(haut->isEnabled());
    EXPECT_FALSE(bas->isEnabled());

    // With the creation row the second data row may go up.
    TOkTOptions o = p.GetOkTOptions();
    o.Inclure(TOkTOption::AvecCreation);
    p.SetOkTOptions(o);
    // Seven rows with two fixed ones, the title and the creation row, leave five data rows as
    // before.
    p.SetRowCount(7);
    p.SetFixedRows(2);
    p.ViderSelection();
    ASSERT_TRUE(p.SelectionnerLigne(2));
    p.MettreAJourBoutonsFleches();
    // Row 2 has data row 1 above it; the additional fixed row must not make it count as the first.
    EXPECT_TRUE(haut->isEnabled());

    // Emptied: only the fixed rows stay, the columns too, and the arrows go off.
    const int32_t colonnes = p.GetColCount();
    // No explicit refresh of the arrows follows: emptying the panel has to switch them off by
    // itself.
    p.AffecterNombreLignes(0, 0, 0);
    EXPECT_EQ(p.GetRowCount(), 2);
    EXPECT_EQ(p.GetColCount(), colonnes);
    EXPECT_FALSE(haut->isEnabled());
    EXPECT_FALSE(bas->isEnabled());
}

// The available width is shared out in proportion to the natural widths reported by
// OnCalcColWidth, here 100 and 300.
TEST(SkinListe, LargeursProportionnellesAuxLargeursNaturelles)
{
    SlPanneau s(2, 50);
    TVWCustomSkinListe& p = s.P;
    p.OnCalcColWidth = [](QObject*, int32_t ACol, int32_t& L, bool& A) {
        L = ACol == 0 ? 100 : 300;
        A = false;
    };
    EXPECT_TRUE(p.LargeursNaturelles().empty());
    // For 200 the shares are 200 * 100 / 400 = 50 and 150. For 201 they are 50.25 and 150.75, cut
    // to 50 and 150, and the pixel left over goes to the first column, making 51.
    const struct { int32_t Disponible, L0, L1; } cas[] = {{200, 50, 150}, {201, 51, 150}, {400, 100, 300}};
    for (const auto& c : cas) {
        // The width not used by columns is added, so that exactly Disponible pixels remain for
        // them.
        p.resize(c.Disponible + p.GetLargeurHorsColonnes(), p.height());
        p.AjusterLargeursColonnes();
        // The natural widths stay 100 and 300 after each adjustment; if the shrunken widths
        // replaced them, the next case would start from wrong proportions.
        EXPECT_EQ(p.LargeursNaturelles(), (std::vector<int32_t>{100, 300}));
        EXPECT_EQ(p.GetColWidths(0), c.L0) << c.Disponible;
        EXPECT_EQ(p.GetColWidths(1), c.L1) << c.Disponible;
    }
    // A change of the row count forgets them.
    p.AffecterNombreLignes(3, 0, 0);
    EXPECT_TRUE(p.LargeursNaturelles().empty());

    EXPECT_EQ(p.GetLargeurRemplissageParNom(QStringLiteral("Inconnue")), 0);
    // The filling width is the column's own width plus the room the panel has left. For a panel of
    // 600, an ideal width of 450 and a column of 100 it would be 250. An unknown name gives 0, as
    // checked above.
    EXPECT_EQ(p.GetLargeurRemplissageParNom(QStringLiteral("C2")),
              p.width() + p.GetColWidths(1) - p.GetLargeurIdeale());
}

// A cursor asked for a column it cannot have looks backwards first, nearest first, and then
// forwards. Column numbers start at 1 here, so 4 is C4.
TEST(SkinListe, CurseursDeTriChoisissentUneColonneVoisine)
{
    SlPanneau s(6, 50);
    TVWCustomSkinListe& p = s.P;
    p.SetNombreTris(2);
    TCurseurTri* c1 = p.CurseurTri(1);
    TCurseurTri* c2 = p.CurseurTri(2);
    c2->SetNumeroColonne(4);
    ASSERT_EQ(c2->NumeroColonne(), 4);
    // Level 2 already holds C4, so level 1 falls back to C3.
    c1->SetNumeroColonne(4);   // taken by the other level: the nearest before
    EXPECT_EQ(c1->NumeroColonne(), 3);
    EXPECT_EQ(c1->SensTri(), 1);
    // C3 carries level 1's cursor when it is hidden. With C1 to C3 gone and C4 still taken, the
    // next request can only go forward to C5.
    for (const QString& nom : {QStringLiteral("C1"), QStringLiteral("C2"), QStringLiteral("C3")})
        p.SetColonneAffichee(nom, false);
    c1->SetNumeroColonne(4);   // none before: the nearest after
    EXPECT_EQ(c1->NumeroColonne(), 5);

    // A hidden column: each displayed candidate is asked, nearest first.
    p.SetNombreTris(1);
    QStringList demandes;
    p.SurAutoriserTri = [&demandes](QObject*, int32_t, int32_t, const QString& ANom, bool& A) {
        demandes << ANom;
        A = ANom != QStringLiteral("C6");
    };
    for (const QString& nom : {QStringLiteral("C1"), QStringLiteral("C2"), QStringLiteral("C3")})
        p.SetColonneAffichee(nom, true);
    // Level 1 stands on C5. Hiding C5 asks for C4, which is accepted; hiding C4 then asks for C3.
    p.SetColonneAffichee(QStringLiteral("C5"), false);
    p.SetColonneAffichee(QStringLiteral("C4"), false);
    // Hiding the sorted column moved its cursor each time to the nearest displayed one.
    EXPECT_EQ(demandes, (QStringList{QStringLiteral("C4"), QStringLiteral("C3")}));
    demandes.clear();
    // C2 is displayed and free, so it is taken without asking the handler. The list checked below
    // therefore holds only the C3 of the next call.
    c1->SetNumeroColonne(2);
    ASSERT_EQ(c1->NumeroColonne(), 2);
    c1->SetNumeroColonne(5);
    // From hidden C5 the search skips hidden C4 without asking about it and stops at C3, the first
    // one accepted.
    EXPECT_EQ(demandes, (QStringList{QStringLiteral("C3")}));
    EXPECT_EQ(c1->NumeroColonne(), 3);
    // Refusing every candidate leaves the cursor.
    demandes.clear();
    p.SurAutoriserTri = [&demandes](QObject*, int32_t, int32_t, const QString& ANom, bool& A) {
        demandes << ANom;
        A = false;
    };
    // C4 is hidden and every candidate is refused: C3, C2 and C1 going back, then C6 going
    // forward. Hidden C5 is never asked about.
    c1->SetNumeroColonne(4);
    EXPECT_EQ(c1->NumeroColonne(), 3);
    EXPECT_EQ(demandes, (QStringList{QStringLiteral("C3"), QStringLiteral("C2"), QStringLiteral("C1"),
                                     QStringLiteral("C6")}));
    // With six columns, 0 and 7 lie just outside 1..6, and both must leave the cursor where it
    // was.
    c1->SetNumeroColonne(0);
    c1->SetNumeroColonne(7);
    EXPECT_EQ(c1->NumeroColonne(), 3);
    const QString infos = p.GetInfosDebug()->Valeur(TypeDebugGenerique::dgInfos);
    // The debug text reports the number of levels and the column name of level 1, which must match
    // the cursor's final place on C3.
    EXPECT_TRUE(infos.contains(QStringLiteral("NombreTris: 1"))) << infos.toStdString();
    EXPECT_TRUE(infos.contains(QStringLiteral("- Tri1 : C3"))) << infos.toStdString();
}
