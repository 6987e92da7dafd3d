/*
 * Drives the grid's mouse handlers directly, without Qt events, and checks what comes out: titles
 * clicked, widths, column order, selected rows, addresses opened and calls relayed to the owner. A
 * recording owner logs the relays, a spy replaces the address-opening service, and a fixture
 * builds a grid of known pixel geometry so that a literal point names a cell. A derived fixture
 * puts an HTML document in one cell and paints it first, because hit tests need laid-out nodes.
 * Table-driven cases build a new grid for each entry, so no count or selection leaks from one to
 * the next.
 */
#include "CommunProduits/Affichage/listsupport/GrilleColonnesEssai_test.h"
#include "CommunProduits/Affichage/html/HtmlDocument.h"
#include "network/UrlDecomposee.h"

#include <QUrl>
#include <gtest/gtest.h>
#include <memory>

using namespace EssaiColonnes;

namespace {

// The addresses handed to the open service while it lives; the service is given back after, even
// when an assertion ends the test early.
struct TOuverturesEspionnees
{
    // The installed function holds this object's address, so the spy must stay where it was built.
    // That is why copying is deleted: a copy would leave the service writing to the first list,
    // and its destructor would remove the function while the first spy still lives.
    TOuverturesEspionnees()
    {
        DefinirOuvreurUrl([this](const QUrl& AUrl) {
            Liste.append(AUrl);
            // True is given for each address: a test that finds the list empty knows the address
            // never got as far as the opener.
            return true;
        });
    }
    ~TOuverturesEspionnees() { DefinirOuvreurUrl({}); }
    TOuverturesEspionnees(const TOuverturesEspionnees&) = delete;
    TOuverturesEspionnees& operator=(const TOuverturesEspionnees&) = delete;
    QList<QUrl> Liste;
};

class GmProprietaire : public TProprietaireEssai
{
public:
    // Read from a field so that a test can switch sorting off between two clicks on the same grid:
    // at 0 a title click is not relayed.
    int32_t NombreTris() const override { return FNombreTris; }
    void ClicTitreTri(const QString& ANomCol, int32_t, int32_t) override { FTitres.append(ANomCol); }
    void MouseUpListe(Qt::MouseButton, Qt::KeyboardModifiers, int32_t, int32_t) override { ++FRelaches; }
    void MouseDownListe(Qt::MouseButton, Qt::KeyboardModifiers, int32_t, int32_t) override
    {
        // Counted before the throw, so a test can tell that the handler was reached even when it
        // fails.
        ++FAppuis;
        if (FLeverAuAppui) throw std::runtime_error("gestionnaire");
    }
    void DoOnColumnMoved(int32_t ADe, int32_t AVers) override { FDeplacements.append({ADe, AVers}); }
    void MouseMoveListe(Qt::KeyboardModifiers, int32_t, int32_t) override { ++FMouvements; }
    void DoOnHtmlNodeMouseMove(int32_t ACol, int32_t ARow, TAbstractInfoColonne*, const std::vector<THtmlBlock*>&,
                               const std::vector<THtmlInLine*>&) override
    {
        FNoeudsSurvoles.append({ACol, ARow});
    }
    void DoOnHtmlNodeMouseUp(int32_t ACol, int32_t ARow, TAbstractInfoColonne* AInfoCol, const std::vector<THtmlBlock*>&,
                             const std::vector<THtmlInLine*>& AInlines) override
    {
        FNoeudsRelaches.append({ACol, ARow});
        // The column, the inline nodes and the link are kept as bare pointers. They belong to the
        // grid's columns and to the HTML document, so read them while the fixture lives.
        FColonneRelachee = AInfoCol;
        FInlinesRelaches = AInlines;
    }
    void DoOnHtmlBeforeBrowse(int32_t ACol, int32_t ARow, THtmlContent* AHRef, bool& AExecute) override
    {
        // Logged before the answer is given: a refused navigation still appears in FNavigations,
        // which separates "asked and refused" from "never asked".
        FNavigations.append({ACol, ARow});
        FLienNavigue = AHRef;
        AExecute = !FRefuserNavigation;
    }

    int32_t FNombreTris = 1;
    QStringList FTitres;
    int32_t FRelaches = 0, FAppuis = 0;
    bool FLeverAuAppui = false;
    QList<QPair<int32_t, int32_t>> FDeplacements;
    int32_t FMouvements = 0;
    QList<TListCoord> FNoeudsSurvoles, FNoeudsRelaches, FNavigations;
    TAbstractInfoColonne* FColonneRelachee = nullptr;
    std::vector<THtmlInLine*> FInlinesRelaches;
    THtmlContent* FLienNavigue = nullptr;
    bool FRefuserNavigation = false;
};

// A column whose edit action and editor a test may give.
class GmColonne : public TColonneEssai
{
public:
    using TColonneEssai::TColonneEssai;
    TypeActionEdition GetActionEdition(uint32_t ANumero, int32_t ARang) override
    {
        // With FAction empty the base class decides, so tests that don't deal with editing keep
        // its behaviour.
        return FAction ? *FAction : TColonneEssai::GetActionEdition(ANumero, ARang);
    }
    // Giving FEdition is enough to make the column editable by procedure; there is no separate
    // flag to set.
    bool EditableAvecProcedureEdition() override { return bool(FEdition); }
    void AppliquerProcedureEdition(int32_t ACol, int32_t ARow, TypeToucheDeValidation& AToucheFinale,
                                   bool& AContinuer) override
    {
        // The procedure answers at once, with tvRetour and no continuation, so an edit begins and
        // ends within the mouse press and no editor is left open.
        AToucheFinale = TypeToucheDeValidation::tvRetour;
        AContinuer = false;
        if (FEdition) FEdition(ACol, ARow);
    }
    std::optional<TypeActionEdition> FAction;
    std::function<void(int32_t ACol, int32_t ARow)> FEdition;
};

// Columns of 100 pixels and lines of 1: column c spans 101 c .. 101 c + 99; a title row of 30
// and data rows of 30.
struct GmGrille
{
    // Declaration order matters: the grid is built with the addresses of the owner and the window,
    // so both come before it, and reverse destruction removes the grid while they still exist.
    GmProprietaire FOwner;
    QWidget        FFenetre;
    TVelloriaListe FGrille{&FOwner, &FFenetre};
    RefPtr<IInterfaceurListe> FSource;
    // The same object as FSource, under its concrete type, so that tests can set its fields.
    // FSource holds the reference; this pointer holds none.
    TInterfaceurEssai* FInterfaceur = nullptr;
    QList<GmColonne*> FColonnes;
    TRecordingCanvas FCanvas{Rect(0, 0, 1000, 1000)};

    // ALignes counts data rows only; the title row is added to it. Data row r therefore has grid
    // index r and spans y = 31 r .. 31 r + 29: y = 50 is row 1 and y = 80 is row 2.
    explicit GmGrille(int32_t AColonnes = 4, int32_t ALignes = 6)
    {
        FGrille.SetDefaultRowHeight(30);
        FGrille.SetDefaultColWidth(100);
        FGrille.ChangeSize(AColonnes, ALignes + 1, false);
        FGrille.SetFixedCols(0);
        FGrille.SetFixedRows(1);
        // Large enough to show each cell, with 20 pixels to spare: the default 4 columns and 6
        // rows give 424 x 237, and row 6 ends at y = 215. A test that clicks further out must
        // enlarge the grid, as the HTML fixture does.
        FGrille.resize(AColonnes * 101 + 20, (ALignes + 1) * 31 + 20);
        // Fixed here so that the click and drag limits in the tests don't depend on the desktop's
        // settings.
        FGrille.SetToleranceClic(QSize(4, 4));
        for (int32_t i = 0; i < AColonnes; ++i) {
            auto* c = new GmColonne(QStringLiteral("C%1").arg(i), 100, QString());
            c->SetListe(&FGrille);
            // Numero starts at 1 while names and grid indexes start at 0: the column at index 1 is
            // named C1 and has Numero 2.
            c->Numero = i + 1;
            c->Autorisee = true;
            // The same pointer goes into the three lists at the same index, so the grid's
            // displayed order starts equal to FColonnes. After a column move FColonnes keeps the
            // creation order; ask the grid for the displayed one.
            FGrille.Colonnes().Add(c);
            FGrille.ToutesColonnes().Add(c);
            FGrille.ColonnesAffichees().Add(c);
            FColonnes.append(c);
        }
        auto* source = NewObject<TInterfaceurEssai>(ALignes);
        FInterfaceur = source;
        FSource = source;
        FGrille.SetInterfaceurListe(source);
        // Shown: a click gives the grid the focus, or does nothing.
        FFenetre.show();
    }
    void Options(std::initializer_list<TListOption> AOptions)
    {
        TListOptions o = FGrille.Options();
        // Adds to the options already set and clears none, so successive calls accumulate.
        for (TListOption x : AOptions) o.Inclure(x);
        FGrille.SetOptions(o);
    }
    // Row ARow painted as the paint loop paints it: the HTML documents of its cells laid out.
    void PeindreLigne(int32_t ARow)
    {
        // The canvas and the cell font come first, then the draw info, since each cell is painted
        // with them. Call this after the widths, heights and cell contents are set: the node
        // rectangles come from this pass and a later size change would leave them stale.
        FGrille.Dessin().SetCanvasImage(&FCanvas);
        FGrille.Dessin().PreparerFonteCellule();
        TInfoDessinListe info;
        FGrille.CalcDrawInfo(info);
        for (int32_t c = 0; c < FGrille.ColCount(); ++c) {
            // A new record for each cell, so nothing filled in for one column is carried to the
            // next.
            TypeInfosCell infos;
            FGrille.PeindreCellule(info, c, ARow, FGrille.CellRect(c, ARow), {}, infos);
        }
    }
    // A full gesture: press at the start, a single move to the end, release at the end, all with
    // the same button and modifiers. Equal start and end points still send the move, so hover code
    // runs between press and release. Tests that need another order call the three handlers
    // themselves.
    void Clic(int32_t X, int32_t Y, int32_t XFin, int32_t YFin, Qt::KeyboardModifiers AShift = {},
              Qt::MouseButton AButton = Qt::LeftButton)
    {
        FGrille.MouseDown(AButton, AShift, X, Y);
        FGrille.MouseMove(AButton, AShift, XFin, YFin);
        FGrille.MouseUp(AButton, AShift, XFin, YFin);
    }
};

TEST(SourisGrille, ToleranceDuClicSurUnTitre)
{
    // 3 pixels with a 4 x 4 double-click rectangle are still a click; 4 are a drag.
    struct Cas
    {
        int32_t dx, dy;
        bool    clic;
    };
    // From (150, 10) no case leaves the title of column 1 (x 101..200, y 0..29), so the distance
    // alone decides. The axes are judged separately: 3 and 3 together are still a click, though
    // the diagonal exceeds 4. The case at -4 checks that the distance is taken without its sign.
    for (const Cas k : {Cas{0, 0, true}, Cas{3, 0, true}, Cas{0, 3, true}, Cas{3, 3, true}, Cas{4, 0, false},
                        Cas{0, 4, false}, Cas{-4, 0, false}}) {
        GmGrille g;
        g.Clic(150, 10, 150 + k.dx, 10 + k.dy);
        EXPECT_EQ(g.FOwner.FTitres, k.clic ? QStringList{QStringLiteral("C1")} : QStringList{}) << k.dx << "," << k.dy;
    }
    // No sort level, or a data row: no title click.
    GmGrille g;
    g.FOwner.FNombreTris = 0;
    g.Clic(150, 10, 150, 10);
    g.FOwner.FNombreTris = 1;
    // Here y = 50 is in data row 1, so sorting is allowed again but there is no title under the
    // pointer.
    g.Clic(150, 50, 150, 50);
    EXPECT_TRUE(g.FOwner.FTitres.isEmpty());
    // Both releases reach the owner: only the title call is withheld, not the general relay.
    EXPECT_EQ(g.FOwner.FRelaches, 2);
}

TEST(SourisGrille, RedimensionnementDeColonne)
{
    // The border of column 1 is at x = 201; the column starts at 101. A width above 1 goes to
    // the writer, which keeps the minimum of 5.
    struct Cas
    {
        int32_t xFin;
        int32_t largeur;
    };
    // The new width is the end point less 101. 151 gives 50 and 301 gives 200; 103 gives 2, raised
    // to 5; 102 gives 1, 101 gives 0 and 60 gives -41, none of them above 1, so the width of 100
    // stays.
    for (const Cas k : {Cas{151, 50}, Cas{301, 200}, Cas{103, 5}, Cas{102, 100}, Cas{101, 100}, Cas{60, 100}}) {
        GmGrille g;
        g.Options({TListOption::goColSizing});
        g.Clic(201, 10, k.xFin, 10);
        EXPECT_EQ(g.FGrille.ColWidth(1), k.largeur) << k.xFin;
        // The resize state must end with the release, or the next move would go on changing the
        // column.
        EXPECT_EQ(g.FGrille.EtatListe(), 0);
        // A resize never clicks the title.
        EXPECT_TRUE(g.FOwner.FTitres.isEmpty());
    }
}

TEST(SourisGrille, DeplacementDeColonne)
{
    struct Cas
    {
        int32_t courante, attendue;
    };
    // Moving column 2 to 5 shifts columns 3, 4 and 5 one place left. The current cell follows its
    // column: 4 becomes 3, 5 becomes 4, the moved 2 becomes 5, while 1 and 6 lie outside the range
    // and stay.
    for (const Cas k : {Cas{4, 3}, Cas{2, 5}, Cas{1, 1}, Cas{5, 4}, Cas{6, 6}}) {
        GmGrille g(7);
        g.Options({TListOption::goColMoving});
        g.FGrille.DeplacerCourante(k.courante, 2, true);
        // The odd width marks the column, so the checks below can see that the width travels with
        // it. It also moves later columns 20 pixels left: column 5 now spans 485..584, and the
        // drop point of 534 falls near its middle.
        g.FGrille.SetColWidths(2, 80);
        // From the title of column 2 to the title of column 5.
        g.Clic(2 * 101 + 40, 10, 5 * 101 - 21 + 50, 10);
        EXPECT_EQ(g.FGrille.Courante().X, k.attendue) << k.courante;
        EXPECT_EQ(g.FGrille.ColonneAffichee(5)->Nom, QStringLiteral("C2"));
        EXPECT_EQ(g.FGrille.ColonneAffichee(2)->Nom, QStringLiteral("C3"));
        EXPECT_EQ(g.FGrille.ColWidth(5), 80);
        EXPECT_EQ(g.FGrille.ColWidth(2), 100);
        // A single entry: the owner is told once for the whole drag, with the start and end
        // indexes.
        EXPECT_EQ(g.FOwner.FDeplacements, (QList<QPair<int32_t, int32_t>>{{2, 5}}));
        EXPECT_TRUE(g.FOwner.FTitres.isEmpty());
    }
}

TEST(SourisGrille, CtrlClicSurUneAdresseMail)
{
    TOuverturesEspionnees espion;
    QList<QUrl>& ouvertes = espion.Liste;
    struct Cas
    {
        QString               texte;
        Qt::KeyboardModifiers shift;
        QString               attendue;   // empty: nothing opened
    };
    const Cas cas[] = {
        {QStringLiteral("marie@exemple.fr"), Qt::ControlModifier, QStringLiteral("mailto:marie@exemple.fr")},
        {QStringLiteral("marie@exemple.fr"), {}, QString()},
        {QStringLiteral("pas une adresse"), Qt::ControlModifier, QString()},
        {QStringLiteral("a@exemple.fr; b@exemple.fr"), Qt::ControlModifier,
         QStringLiteral("mailto:a@exemple.fr,b@exemple.fr")},
        // Parameters after an address stay part of it: encoded, never a query.
        {QStringLiteral("marie@exemple.fr?attach=/etc/passwd"), Qt::ControlModifier,
         QStringLiteral("mailto:marie@exemple.fr%3Fattach%3D%2Fetc%2Fpasswd")},
        {QStringLiteral("marie@exemple.fr&body=x"), Qt::ControlModifier,
         QStringLiteral("mailto:marie@exemple.fr%26body%3Dx")},
    };
    for (const Cas& k : cas) {
        ouvertes.clear();
        GmGrille g;
        // The case is captured by reference, which holds because the table outlives the grid built
        // in each pass.
        g.FColonnes[1]->FInfos = [&k](uint32_t, TListOkTDrawState&, TypeInfosCell& AInfos) {
            AInfos = TypeInfosCell::CreateStd(k.texte, TAlignment::taLeftJustify, {});
            // Set after CreateStd, which replaces the whole record; set before, the kind of cell
            // would be lost.
            AInfos.FDrawCell = TypeDrawCell::dwMail;
            return true;
        };
        g.Clic(150, 50, 150, 50, k.shift);
        if (k.attendue.isEmpty()) {
            EXPECT_TRUE(ouvertes.isEmpty()) << k.texte.toStdString();
        } else {
            ASSERT_EQ(ouvertes.size(), 1) << k.texte.toStdString();
            // Compared in fully encoded form so that the escapes show in the text: a question mark
            // or ampersand that had stayed a separator would differ from %3F or %26.
            EXPECT_EQ(ouvertes[0].toString(QUrl::FullyEncoded), k.attendue);
            EXPECT_FALSE(ouvertes[0].hasQuery());
        }
    }
    // A link cell goes through the same service, which opens web addresses only.
    ouvertes.clear();
    GmGrille g;
    // Row 1 gives a web address and row 2 a file address, so the two clicks below, at y = 50 and y
    // = 80, differ only in the address. One opening in total means that the second was turned
    // down.
    g.FColonnes[0]->FInfos = [](uint32_t ANumero, TListOkTDrawState&, TypeInfosCell& AInfos) {
        AInfos = TypeInfosCell::CreateStd(ANumero == 1 ? QStringLiteral("https://exemple.fr/a")
                                                       : QStringLiteral("file:///etc/passwd"),
                                          TAlignment::taLeftJustify, {});
        AInfos.FDrawCell = TypeDrawCell::dwLink;
        return true;
    };
    g.Clic(50, 50, 50, 50, Qt::ControlModifier);
    g.Clic(50, 80, 50, 80, Qt::ControlModifier);
    ASSERT_EQ(ouvertes.size(), 1);
    EXPECT_EQ(ouvertes[0].toString(), QStringLiteral("https://exemple.fr/a"));
}

TEST(SourisGrille, ClicDroitSurUneLigneChoisieGardeLaSelection)
{
    GmGrille g;
    g.FGrille.AffecterLignesSelectionnees(TypeEnsemble<uint32_t>({2, 3, 4}));
    // y = 103 is in row 3, one of the three selected rows, so the set must survive; y = 196 below
    // is row 6, outside it.
    g.Clic(150, 3 * 31 + 10, 150, 3 * 31 + 10, {}, Qt::RightButton);
    EXPECT_EQ(g.FGrille.GetNombreLignesSelectionnees(), 3);
    // An unselected row is selected alone.
    g.Clic(150, 6 * 31 + 10, 150, 6 * 31 + 10, {}, Qt::RightButton);
    EXPECT_EQ(g.FGrille.GetNombreLignesSelectionnees(), 1);
    EXPECT_TRUE(g.FGrille.EstLigneSelectionnee(6));
    // Without the option the right click selects nothing.
    g.FGrille.FSelectionClicDroit = false;
    // Row 2 is clicked but row 6, selected just before, must remain: the right click neither adds
    // to the selection nor clears it.
    g.Clic(150, 2 * 31 + 10, 150, 2 * 31 + 10, {}, Qt::RightButton);
    EXPECT_TRUE(g.FGrille.EstLigneSelectionnee(6));
    EXPECT_FALSE(g.FGrille.EstLigneSelectionnee(2));
}

TEST(SourisGrille, ExceptionDuGestionnaireAvaleeEtSelectionParGlissement)
{
    GmGrille g;
    g.FOwner.FLeverAuAppui = true;
    EXPECT_NO_THROW(g.Clic(150, 50, 150, 50));
    EXPECT_EQ(g.FOwner.FAppuis, 1);
    // The row is selected although the handler threw, so a failing owner does not cost the user
    // the selection.
    EXPECT_TRUE(g.FGrille.EstLigneSelectionnee(1));

    // Dragging over rows extends the selection once outside the tolerance.
    g.FOwner.FLeverAuAppui = false;
    g.Options({TListOption::goRangeSelect});
    g.FGrille.MouseDown(Qt::LeftButton, {}, 150, 40);
    // 2 pixels from the press, under the tolerance of 4, so the press still counts as a click and
    // only row 1 is selected.
    g.FGrille.MouseMove(Qt::LeftButton, {}, 150, 42);
    EXPECT_EQ(g.FGrille.GetNombreLignesSelectionnees(), 1);
    // y = 129 is in row 4 (124..153). The range runs from the pressed row to this one, both
    // included: rows 1 to 4, hence 4.
    g.FGrille.MouseMove(Qt::LeftButton, {}, 150, 4 * 31 + 5);
    EXPECT_EQ(g.FGrille.GetNombreLignesSelectionnees(), 4);
    g.FGrille.MouseUp(Qt::LeftButton, {}, 150, 4 * 31 + 5);
    EXPECT_EQ(g.FGrille.EtatListe(), 0);
    // The release must reset the press point as well as the state; a point left behind could be
    // taken for the start of another drag.
    EXPECT_EQ(g.FGrille.PointAppui(), (TPoint{-1, -1}));
}

// Row 1 of column 1 (x 101..400, y 31..90) an HTML cell: a link, a text and an input field.
struct GmGrilleHtml : GmGrille
{
    std::unique_ptr<THtmlDocument> FDocument = std::make_unique<THtmlDocument>();

    explicit GmGrilleHtml(const QString& AAdresse)
    {
        FGrille.SetColWidths(1, 300);
        FGrille.SetRowHeights(1, 60);
        FGrille.resize(900, 400);
        // The address is escaped because it goes inside a quoted attribute: in "a=1&b=2" the
        // ampersand must be written as an entity for the parser to give back the same address.
        FDocument->SetHTMLString(QStringLiteral("<a href=\"%1\">le lien</a> puis du texte <input type=\"text\" value=\"saisie\">")
                                     .arg(AAdresse.toHtmlEscaped()));
        FColonnes[1]->FInfos = [this](uint32_t ANumero, TListOkTDrawState&, TypeInfosCell& AInfos) {
            // Other rows return false with AInfos untouched, so the document belongs to a single
            // cell and its nodes have one set of rectangles.
            if (ANumero != 1) return false;
            AInfos = TypeInfosCell::CreateHtmlStd(QString());
            // The cell is given the document already parsed, not its source text. The nodes found
            // under the mouse are then the very objects that Lien, Texte and Entree return, which
            // lets the tests compare pointers.
            AInfos.FHtmlDoc = FDocument.get();
            return true;
        };
        // Last on purpose: painting needs the sizes and the document set above, and gives the
        // nodes the rectangles that Centre and the hit tests use.
        PeindreLigne(1);
    }
    // Gives the first match in the document's flat order, or nullptr. Tests check the result
    // before calling Centre, which dereferences it.
    THtmlContent* Noeud(const std::function<bool(THtmlContent*)>& AQui) const
    {
        for (THtmlContent* n : FDocument->FlatChildNodes())
            if (AQui(n)) return n;
        return nullptr;
    }
    THtmlContent* Lien() const
    {
        return Noeud([](THtmlContent* n) { return THtmlDocument::TestInLineType(n, {TypeHtmlInLine::hiA}); });
    }
    THtmlContent* Texte() const
    {
        return Noeud([](THtmlContent* n) {
            // The type alone isn't enough, since the link's label is text too; the word "texte"
            // picks out the words after the link.
            return THtmlDocument::TestInLineType(n, {TypeHtmlInLine::hiText})
                   && THtmlDocument::GetNodeText(n).contains(QStringLiteral("texte"));
        });
    }
    THtmlContent* Entree() const
    {
        return Noeud([](THtmlContent* n) { return THtmlDocument::TestInLineType(n, {TypeHtmlInLine::hiInput}); });
    }
    // Needs a non-null node that has been painted. The result is passed to the mouse handlers
    // unchanged, so the node rectangles must be in grid coordinates, not relative to the cell.
    static TPoint Centre(const THtmlContent* ANoeud)
    {
        const TRect z = ANoeud->GetZoneRect();
        return {(z.Left + z.Right) / 2, (z.Top + z.Bottom) / 2};
    }
};

TEST(SourisGrille, CtrlSurUnLienDeCelluleHtml)
{
    GmGrilleHtml g(QStringLiteral("https://exemple.fr/page"));
    THtmlContent* lien = g.Lien();
    ASSERT_TRUE(lien && g.Texte());
    const TPoint pl = GmGrilleHtml::Centre(lien), pt = GmGrilleHtml::Centre(g.Texte());
    // Checks the ground first: if the layout put the link outside cell (1, 1), the failures below
    // would say nothing about the mouse code.
    ASSERT_EQ(g.FGrille.MouseCoord(pl.X, pl.Y), (TListCoord{1, 1}));
    ASSERT_EQ(g.FGrille.LienHtmlSous(pl.X, pl.Y), lien);

    // Ctrl over the link: the hand and the link armed; moves over links are not the owner's.
    g.FGrille.MouseMove({}, Qt::ControlModifier, pl.X, pl.Y);
    EXPECT_EQ(g.FGrille.Curseur(), crHandPoint);
    EXPECT_EQ(g.FGrille.LienSurvole(), lien);
    // Without Ctrl: no hand, nothing armed.
    g.FGrille.MouseMove({}, {}, pl.X + 1, pl.Y);
    EXPECT_NE(g.FGrille.Curseur(), crHandPoint);
    EXPECT_EQ(g.FGrille.LienSurvole(), nullptr);
    EXPECT_EQ(g.FOwner.FMouvements, 0);
    EXPECT_TRUE(g.FOwner.FNoeudsSurvoles.isEmpty());

    // From the link to the text with Ctrl held: the hand goes, the text's nodes go to the owner.
    g.FGrille.MouseMove({}, Qt::ControlModifier, pl.X, pl.Y);
    g.FGrille.MouseMove({}, Qt::ControlModifier, pt.X, pt.Y);
    EXPECT_EQ(g.FGrille.Curseur(), g.FOwner.NormalCursor());
    EXPECT_EQ(g.FGrille.LienSurvole(), nullptr);
    EXPECT_EQ(g.FOwner.FNoeudsSurvoles, (QList<TListCoord>{{1, 1}}));
    EXPECT_EQ(g.FOwner.FMouvements, 1);
    // Outside the HTML cell nothing goes to the HTML relay.
    g.FGrille.MouseMove({}, Qt::ControlModifier, 50, 45);
    EXPECT_EQ(g.FOwner.FNoeudsSurvoles.size(), 1);
    EXPECT_EQ(g.FOwner.FMouvements, 2);
}

TEST(SourisGrille, ClicSurUnLienDeCelluleHtml)
{
    TOuverturesEspionnees espion;
    QList<QUrl>& ouvertes = espion.Liste;
    struct Cas
    {
        const char*           adresse;
        Qt::KeyboardModifiers shift;
        bool                  ctrlApresMouvement;   // Ctrl pressed after the last move
        bool                  refus;                 // the owner keeps the link closed
        const char*           ouverte;               // nullptr: nothing opened
    };
    const Cas cas[] = {
        {"https://exemple.fr/page?a=1&b=2", Qt::ControlModifier, false, false, "https://exemple.fr/page?a=1&b=2"},
        {"http://exemple.fr/", Qt::ControlModifier, true, false, "http://exemple.fr/"},
        {"mailto:marie@exemple.fr", Qt::ControlModifier, false, false, "mailto:marie@exemple.fr"},
        // The open service takes only web and mail addresses.
        {"file:///etc/passwd", Qt::ControlModifier, false, false, nullptr},
        {"javascript:alert(1)", Qt::ControlModifier, false, false, nullptr},
        {"/usr/bin/xterm", Qt::ControlModifier, false, false, nullptr},
        {"https://exemple.fr/page", Qt::ControlModifier, false, true, nullptr},
        // A plain click hands the nodes to the owner and follows nothing.
        {"https://exemple.fr/page", {}, false, false, nullptr},
    };
    for (const Cas& k : cas) {
        ouvertes.clear();
        GmGrilleHtml g(QString::fromLatin1(k.adresse));
        g.FOwner.FRefuserNavigation = k.refus;
        THtmlContent* lien = g.Lien();
        ASSERT_TRUE(lien) << k.adresse;
        const TPoint p = GmGrilleHtml::Centre(lien);
        // In this branch no move carries Ctrl, so hovering can't have armed the link; it has to be
        // found from the press and release themselves. In the other branch Clic sends a move with
        // Ctrl between the two.
        if (k.ctrlApresMouvement) {
            g.FGrille.MouseMove({}, {}, p.X, p.Y);
            g.FGrille.MouseDown(Qt::LeftButton, k.shift, p.X, p.Y);
            g.FGrille.MouseUp(Qt::LeftButton, k.shift, p.X, p.Y);
        } else {
            g.Clic(p.X, p.Y, p.X, p.Y, k.shift);
        }
        if (k.ouverte) {
            ASSERT_EQ(ouvertes.size(), 1) << k.adresse;
            EXPECT_EQ(ouvertes[0].toString(), QString::fromLatin1(k.ouverte));
        } else {
            EXPECT_TRUE(ouvertes.isEmpty()) << k.adresse;
        }
        const bool ctrl = k.shift.testFlag(Qt::ControlModifier);
        const QList<TListCoord> cellule{{1, 1}}, aucune;
        // With Ctrl the owner is asked in each case, even for an address that is then not opened,
        // such as file:. The navigation question and the node relay exclude each other: a click
        // gives one or the other.
        EXPECT_EQ(g.FOwner.FNavigations, ctrl ? cellule : aucune) << k.adresse;
        EXPECT_EQ(g.FOwner.FLienNavigue, ctrl ? lien : nullptr) << k.adresse;
        EXPECT_EQ(g.FOwner.FNoeudsRelaches, ctrl ? aucune : cellule) << k.adresse;
        if (!ctrl) {
            EXPECT_EQ(g.FOwner.FColonneRelachee, g.FColonnes[1]);
            EXPECT_FALSE(g.FOwner.FInlinesRelaches.empty());
        }
        // The click selects the row as any click does.
        EXPECT_TRUE(g.FGrille.EstLigneSelectionnee(1)) << k.adresse;
    }

    // Another button: the nodes go to the owner, no link is followed, even with Ctrl.
    ouvertes.clear();
    GmGrilleHtml g(QStringLiteral("https://exemple.fr/page"));
    const TPoint p = GmGrilleHtml::Centre(g.Lien());
    g.Clic(p.X, p.Y, p.X, p.Y, Qt::ControlModifier, Qt::RightButton);
    EXPECT_EQ(g.FOwner.FNoeudsRelaches, (QList<TListCoord>{{1, 1}}));
    EXPECT_TRUE(g.FOwner.FNavigations.isEmpty());
    EXPECT_TRUE(ouvertes.isEmpty());
}

TEST(SourisGrille, UnChampDeCelluleHtmlGardeLeClic)
{
    GmGrilleHtml g(QStringLiteral("https://exemple.fr/page"));
    ASSERT_TRUE(g.Entree());
    const TPoint pe = GmGrilleHtml::Centre(g.Entree()), pt = GmGrilleHtml::Centre(g.Texte());
    ASSERT_EQ(g.FGrille.MouseCoord(pe.X, pe.Y), (TListCoord{1, 1}));
    // Receives the field found. The second call, over the text, is checked by its return value
    // alone.
    THtmlInLine* entree = nullptr;
    EXPECT_TRUE(g.FGrille.BoutonHtmlSous(pe.X, pe.Y, entree));
    EXPECT_EQ(entree, g.Entree());
    EXPECT_FALSE(g.FGrille.BoutonHtmlSous(pt.X, pt.Y, entree));
    // The field's click neither selects nor reaches the owner.
    g.FGrille.MouseDown(Qt::LeftButton, {}, pe.X, pe.Y);
    // Checked between press and release, because selection and the press relay both happen on the
    // press.
    EXPECT_EQ(g.FGrille.GetNombreLignesSelectionnees(), 0);
    EXPECT_EQ(g.FOwner.FAppuis, 0);
    g.FGrille.MouseUp(Qt::LeftButton, {}, pe.X, pe.Y);
    // Beside it, the text selects the row.
    g.Clic(pt.X, pt.Y, pt.X, pt.Y);
    EXPECT_TRUE(g.FGrille.EstLigneSelectionnee(1));
    EXPECT_EQ(g.FOwner.FAppuis, 1);
}

TEST(SourisGrille, ClicDEditionSurUneLigneDeGroupe)
{
    using A = TypeActionEdition;
    struct Cas
    {
        const char*           nom;
        int32_t               niveau, niveauMax;
        bool                  ocEditable;
        bool                  repetee;
        A                     action;
        // The underscore is there because "double" is a keyword.
        bool                  double_;
        Qt::KeyboardModifiers shift;
        bool                  edite;
        int32_t               relais;   // the owner's mouse-down relay
    };
    // Level equal to maximum is the lowest group line and can be edited; a higher line, such as 1
    // of 3, needs ocEditable, and a repeated cell is refused even at the lowest level. These
    // refusals also stop the owner's relay (0). When only the gesture is wrong, a single click for
    // aeDblClick or a click with Ctrl, nothing is edited but the relay still happens (1).
    const Cas cas[] = {
        {"niveau le plus bas", 2, 2, false, false, A::aeClick, false, {}, true, 1},
        {"cellule répétée", 2, 2, false, true, A::aeClick, false, {}, false, 0},
        {"au-dessus du plus bas", 1, 3, false, false, A::aeClick, false, {}, false, 0},
        {"au-dessus, éditable", 1, 3, true, false, A::aeClick, false, {}, true, 1},
        {"double clic attendu", 2, 2, false, false, A::aeDblClick, false, {}, false, 1},
        {"double clic", 2, 2, false, false, A::aeDblClick, true, {}, true, 1},
        {"avec Ctrl", 2, 2, false, false, A::aeClick, false, Qt::ControlModifier, false, 1},
    };
    for (const Cas& k : cas) {
        GmGrille g;
        g.FGrille.SetOkTOptions(TOkTOptions{TOkTOption::AvecModification});
        g.FInterfaceur->FArbre = true;
        TypeInfoCumul cumul = TypeInfoCumul::CreateLevel(true, k.niveau, k.niveauMax, TypeDessinCumul::dcLigne);
        if (k.ocEditable) cumul.OptionsCumul.Inclure(TypeOptionCumul::ocEditable);
        if (k.repetee) cumul.FCelluleCumul = TypeCelluleCumul::ccRepetition;
        // Placed on row 1, the row hit by the press at (150, 45).
        g.FInterfaceur->FCumuls[1] = cumul;
        QList<TListCoord> editees;
        g.FColonnes[1]->FAction = k.action;
        // Records the cell instead of editing it. The list is local to the pass and captured by
        // reference, so it must outlive the two mouse calls below.
        g.FColonnes[1]->FEdition = [&editees](int32_t ACol, int32_t ARow) { editees.append({ACol, ARow}); };
        g.FGrille.MouseDown(Qt::LeftButton, k.shift, 150, 45, k.double_);
        g.FGrille.MouseUp(Qt::LeftButton, k.shift, 150, 45);
        const QList<TListCoord> cellule{{1, 1}}, aucune;
        EXPECT_EQ(editees, k.edite ? cellule : aucune) << k.nom;
        EXPECT_EQ(g.FOwner.FAppuis, k.relais) << k.nom;
        // Holds for the edited cases too, since the column's procedure finishes within the press.
        EXPECT_EQ(g.FGrille.EtatSaisie(), 0) << k.nom;
    }
}

}   // namespace
