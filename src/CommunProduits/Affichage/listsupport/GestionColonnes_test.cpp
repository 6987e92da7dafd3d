// Column bookkeeping: the three tables, the widths both ways, the column-update bracket, the
// automatic width and the spreadsheet names.
#include "CommunProduits/Affichage/listsupport/GrilleColonnesEssai_test.h"

#include <QApplication>
#include <gtest/gtest.h>

using namespace EssaiColonnes;

namespace {

// An owner that counts or lists what the grid tells it, so a test can check which notifications
// came and in what order. Tests clear a record before the step they measure, because building the
// grid may already have filled it.
class TProprietaireColonnes : public TProprietaireGrilleListe
{
public:
    void DoOnCalcColWidth(int32_t ACol, int32_t& AColWidth, bool& AAccept) override
    {
        // Without a function the width and the acceptance stay as the grid passed them in.
        if (FCalcul) FCalcul(ACol, AColWidth, AAccept);
    }
    void DoSurTailleColonneChangee(int32_t ANumero) override { FTaillesChangees.append(ANumero); }
    void DoOnColWidthsChanged() override { ++FLargeursChangees; }
    void DoOnColumnMoved(int32_t AFrom, int32_t ATo) override { FDeplacements.append({AFrom, ATo}); }
    void RafraichirCurseursTri() override { ++FCurseursTri; }

    // Set by a test to give a width, refuse it, or both, through the two reference parameters.
    std::function<void(int32_t, int32_t&, bool&)> FCalcul;
    QList<int32_t> FTaillesChangees;
    int32_t FLargeursChangees = 0;
    QList<QPair<int32_t, int32_t>> FDeplacements;
    int32_t FCurseursTri = 0;
};

// The grid shared by these tests, with an owner that records. Two numberings meet here: a column's
// Numero starts at 1 and stays with it when the order changes, while ColWidth and similar calls
// take a displayed position starting at 0.
struct TColonnes
{
    QWidget FHote;
    TProprietaireColonnes FOwner;
    TVelloriaListe FGrille{&FOwner, &FHote};
    RefPtr<IInterfaceurListe> FSource;

    // Columns A, B, C, D of 80 pixels, one title row, rows of 20 pixels.
    explicit TColonnes(int32_t ANombre = 4)
    {
        FGrille.SetDefaultRowHeight(20);
        FGrille.resize(1000, 300);
        FGrille.SetFixedRows(1);
        // The names follow the numbers: A is number 1, B is 2, and so on. Passing 0 gives a grid
        // without columns.
        for (int32_t i = 0; i < ANombre; ++i) Ajouter(QString(QChar(u'A' + i)));
        FGrille.SetFixedCols(0);
    }
    TColonneEssai* Ajouter(const QString& ANom, int32_t ALargeur = 80)
    {
        auto* c = new TColonneEssai(ANom, ALargeur, QString());
        // A column that is not allowed cannot be shown, as AffichageRefuse checks, so each one is
        // allowed before it is added.
        c->Autorisee = true;
        FGrille.AjouterColonne(c);
        return c;
    }
    TColonneEssai* Numero(int32_t N)
    {
        // Gives null for a number no column has, so callers pass one that exists.
        return static_cast<TColonneEssai*>(FGrille.GetInfoColonneParNumero(N));
    }
    // Joins the names of the displayed columns from left to right, so that one string comparison
    // checks both visibility and order.
    QString Affichees()
    {
        QString s;
        for (const TAbstractInfoColonne* c : FGrille.ColonnesAffichees().Liste()) s += c->Nom;
        return s;
    }
    // The same for the full order, where hidden columns keep their place.
    QString Ordre()
    {
        QString s;
        for (const TAbstractInfoColonne* c : FGrille.ToutesColonnes().Liste()) s += c->Nom;
        return s;
    }
    // Data rows 1..N whose column answers texts.
    void Donnees(int32_t ANombre, TColonneEssai* AColonne, std::function<QString(uint32_t)> ATexte)
    {
        // The title row takes row 0, so N articles need N + 1 rows.
        FGrille.SetRowCount(ANombre + 1);
        auto* source = NewObject<TInterfaceurEssai>(ANombre);
        FSource = source;
        FGrille.SetInterfaceurListe(source);
        AColonne->FInfos = [ATexte](uint32_t N, TListOkTDrawState&, TypeInfosCell& I) {
            I = TypeInfosCell::CreateStd(ATexte(N), TAlignment::taLeftJustify, QString());
            return true;
        };
    }
};

}   // namespace

TEST(GestionColonnes, AjoutLargeurLueEtNumeros)
{
    TColonnes t(0);
    auto* lue = new TColonneEssai(QStringLiteral("L"), 80, QString());
    // The width is marked as read from saved settings, so adding the column must keep 123. The
    // second column has no such mark and must get its default width instead.
    lue->Largeur = 123;
    lue->SetLargeurLuePersistance();
    EXPECT_EQ(t.FGrille.AjouterColonne(lue), 1);
    TColonneEssai* autre = t.Ajouter(QStringLiteral("L"), 70);
    EXPECT_EQ(lue->Largeur, 123);
    EXPECT_EQ(autre->Largeur, autre->GetLargeurDefaultAuDPI());
    // The result of AjouterColonne and Numero both count from 1, while the widths below are read
    // at positions 0 and 1.
    EXPECT_EQ(autre->Numero, 2);
    EXPECT_EQ(t.FGrille.ColCount(), 2);
    EXPECT_EQ(t.FGrille.ColWidth(0), 123);
    EXPECT_EQ(t.FGrille.ColWidth(1), autre->Largeur);
    // Names need not be unique: the first one answers.
    EXPECT_EQ(t.FGrille.GetNumeroColonne(QStringLiteral("L")), 1);
    EXPECT_EQ(t.FGrille.OrdreSaisieCreation(), (QList<int32_t>{1, 2}));
}

TEST(GestionColonnes, SuppressionRenumerote)
{
    TColonnes t;
    t.FGrille.AjouterColonneAuGroupe(QStringLiteral("B"), 7, 0, QStringLiteral("Groupe"));
    TAbstractInfoColonne* c = t.Numero(3);
    TAbstractInfoColonne* d = t.Numero(4);
    c->FStatInfosCell.append(TypeInfosCell::CreateStd(QStringLiteral("x"), TAlignment::taLeftJustify, QString()));
    // No column has number 9, so the call answers false and changes nothing.
    EXPECT_FALSE(t.FGrille.SupprimerColonne(9));
    EXPECT_TRUE(t.FGrille.SupprimerColonne(2));
    // The numbers close up after the removal: C goes from 3 to 2 and D from 4 to 3, on the same
    // objects. A number kept from before the removal may then mean another column.
    EXPECT_EQ(c->Numero, 2);
    EXPECT_EQ(d->Numero, 3);
    EXPECT_EQ(t.FGrille.GetInfoColonneParNumero(2), c);
    EXPECT_EQ(t.FGrille.GetInfoColonneParNumero(4), nullptr);
    EXPECT_EQ(t.FGrille.ColCount(), 3);
    EXPECT_EQ(t.Affichees(), QStringLiteral("ACD"));
    EXPECT_EQ(t.Ordre(), QStringLiteral("ACD"));
    // The removed column also leaves its group, which refers to columns by name.
    EXPECT_FALSE(t.FGrille.GroupesColonnes()[0].NomsColonnes.Contains(QStringLiteral("B")));
}

TEST(GestionColonnes, LesLargeursSuiventLesColonnesRestantes)
{
    TColonnes t;
    // Gives A, B, C and D the widths 80, 90, 100 and 110, all different, so that a width left on
    // the wrong column shows up.
    for (int32_t n = 1; n <= 4; ++n) t.FGrille.SetLargeurColonneParNumero(n, 70 + 10 * n);
    t.FGrille.SupprimerColonne(2);
    EXPECT_EQ(t.FGrille.ColWidth(1), 100);
    EXPECT_EQ(t.FGrille.ColWidth(2), 110);
    // A later synchronisation keeps every column's own width.
    t.FGrille.SetColWidths(0, 75);
    EXPECT_EQ(t.Numero(2)->Largeur, 100);
    EXPECT_EQ(t.Numero(3)->Largeur, 110);
    // After the removal the numbers are A = 1, C = 2 and D = 3, so this asks for D, A, C, and the
    // widths must read 110, 75, 100.
    t.FGrille.AppliquerOrdreColonnes({3, 1, 2}, {true, true, true});
    EXPECT_EQ(t.FGrille.ColWidth(0), 110);
    EXPECT_EQ(t.FGrille.ColWidth(1), 75);
    EXPECT_EQ(t.Numero(1)->Largeur, 75);
}

TEST(GestionColonnes, AffichageRefuse)
{
    TColonnes t;
    // This flag wins over the request to hide, so B stays displayed.
    t.Numero(2)->ToujoursVisible = true;
    t.FGrille.SetColonneAfficheeParNumero(2, false);
    EXPECT_EQ(t.Affichees(), QStringLiteral("ABCD"));
    // The sort cursors are checked again after every hiding request, even one refused.
    EXPECT_EQ(t.FOwner.FCurseursTri, 1);

    t.FGrille.SetColonneAffichee(QStringLiteral("C"), false);
    EXPECT_EQ(t.Affichees(), QStringLiteral("ABD"));
    EXPECT_EQ(t.FGrille.ColCount(), 3);
    // A request to show a column that is not allowed is ignored without an error, and the column
    // stays hidden.
    t.Numero(3)->Autorisee = false;
    t.FGrille.SetColonneAffichee(QStringLiteral("C"), true);
    EXPECT_EQ(t.Affichees(), QStringLiteral("ABD"));
    // Shown again, it takes its place in the order.
    t.Numero(3)->Autorisee = true;
    t.FGrille.SetColonneAffichee(QStringLiteral("C"), true);
    EXPECT_EQ(t.Affichees(), QStringLiteral("ABCD"));
    EXPECT_EQ(t.FGrille.ColCount(), 4);
}

TEST(GestionColonnes, RangsEtOrdre)
{
    TColonnes t;
    // Ranks start at 1; a rank of 0 is taken as the first place, where A already is, and 99 as the
    // last.
    t.FGrille.SetRangColonneParNumero(1, 0);
    EXPECT_EQ(t.Ordre(), QStringLiteral("ABCD"));
    t.FGrille.SetRangColonneParNumero(1, 99);
    EXPECT_EQ(t.Ordre(), QStringLiteral("BCDA"));
    EXPECT_EQ(t.Affichees(), QStringLiteral("BCDA"));
    EXPECT_EQ(t.FGrille.GetRangColonne(QStringLiteral("A")), 4);
    EXPECT_EQ(t.FGrille.GetRangAffichageParNumero(1), 4);

    // Two numbers with one flag: lists of different lengths are refused as a whole and the order
    // stays.
    t.FGrille.AppliquerOrdreColonnes({4, 3}, {true});
    EXPECT_EQ(t.Ordre(), QStringLiteral("BCDA"));
    // The unknown 9 is skipped together with its flag. What remains is D shown, C hidden, A shown
    // and B hidden, hence the order DCAB with only D and A displayed.
    t.FGrille.AppliquerOrdreColonnes({4, 3, 9, 1, 2}, {true, false, true, true, false});
    EXPECT_EQ(t.Ordre(), QStringLiteral("DCAB"));
    EXPECT_EQ(t.Affichees(), QStringLiteral("DA"));
    EXPECT_EQ(t.FGrille.ColCount(), 2);
    EXPECT_FALSE(t.FGrille.EstColonneAffichee(QStringLiteral("B")));
    // A starts at x = 82, after a line, the 80 pixels of D and another line, so 85 falls in it.
    // Beyond the last column the last one answers; a negative x gives an empty name.
    EXPECT_EQ(t.FGrille.GetNomColonneEnX(85), QStringLiteral("A"));
    EXPECT_EQ(t.FGrille.GetNomColonneEnX(5000), QStringLiteral("A"));
    EXPECT_EQ(t.FGrille.GetNomColonneEnX(-1), QString());
    EXPECT_EQ(t.FGrille.GetXColonne(QStringLiteral("A")), 1 + 80 + 1);
}

TEST(GestionColonnes, CrochetAppliqueUneFois)
{
    // Each run uses a new grid and counts the width notifications of AAppels calls, inside the
    // update bracket or outside it.
    const auto notifications = [](int32_t AAppels, bool ACrochet) {
        TColonnes t;
        // Adding the columns may already have notified, so the count starts again here.
        t.FOwner.FLargeursChangees = 0;
        if (ACrochet) t.FGrille.DebutMiseAJourColonnes();
        for (int32_t i = 0; i < AAppels; ++i) t.FGrille.AppliquerColonnes();
        if (ACrochet) {
            // Nothing may be reported while the bracket is open; the closing call does the work
            // once, whatever the number of requests.
            EXPECT_EQ(t.FOwner.FLargeursChangees, 0);
            t.FGrille.FinMiseAJourColonnes();
        }
        return t.FOwner.FLargeursChangees;
    };
    EXPECT_EQ(notifications(3, true), notifications(1, true));
    EXPECT_GT(notifications(3, false), notifications(3, true));
}

TEST(GestionColonnes, LargeursDansLesDeuxSens)
{
    TColonnes t;
    t.FGrille.SetLargeurColonne(QStringLiteral("B"), 150);
    EXPECT_EQ(t.FGrille.ColWidth(1), 150);
    EXPECT_EQ(t.FGrille.GetLargeurColonneParNumero(2), 150);
    t.FOwner.FTaillesChangees.clear();
    // Position 2 is column number 3, and the owner is told the number, not the position.
    t.FGrille.SetColWidths(2, 90);
    EXPECT_EQ(t.Numero(3)->Largeur, 90);
    EXPECT_EQ(t.FOwner.FTaillesChangees, QList<int32_t>{3});
    // A width for a hidden column waits for it to be shown.
    t.FGrille.SetColonneAffichee(QStringLiteral("D"), false);
    t.FGrille.SetLargeurColonne(QStringLiteral("D"), 55);
    t.FGrille.SetColonneAffichee(QStringLiteral("D"), true);
    EXPECT_EQ(t.FGrille.ColWidth(3), 55);
}

TEST(GestionColonnes, LargeurAutomatiqueBornee)
{
    // A row height, and whether that height is what decides the expected width.
    struct Cas
    {
        int32_t HauteurLigne;
        bool    BorneeParLaHauteur;
    };
    // The text is a single letter, so a lower bound decides. With rows of 20 pixels it is the
    // column's minimum of 10 characters plus two paddings; with rows of 300 the row height is
    // larger and wins.
    for (const Cas cas : {Cas{20, false}, Cas{300, true}}) {
        TColonnes t;
        TColonneEssai* b = t.Numero(2);
        b->NombreMinChar = 10;
        t.Donnees(50, b, [](uint32_t) { return QStringLiteral("a"); });
        t.FGrille.SetDefaultRowHeight(cas.HauteurLigne);
        const int32_t car = t.FGrille.TailleCar().cx;
        const int32_t padding = t.FGrille.Dessin().GetCellPadding();
        const int32_t attendu = cas.BorneeParLaHauteur ? cas.HauteurLigne : 10 * car + 2 * padding;
        EXPECT_EQ(t.FGrille.CalculerLargeurAuto(1, false), attendu) << cas.HauteurLigne;
    }
    // A long text: its width, two paddings and applied.
    TColonnes t;
    TColonneEssai* b = t.Numero(2);
    // Only article 700 of 1000 has the long text, so measuring just the first rows, or the visible
    // ones, would miss it.
    t.Donnees(1000, b, [](uint32_t N) { return N == 700 ? QString(30, QLatin1Char('0')) : QStringLiteral("1"); });
    const int32_t car = t.FGrille.TailleCar().cx;
    const int32_t largeur = t.FGrille.CalculerLargeurAuto(1, true);
    EXPECT_GE(largeur, 30 * car + 2 * t.FGrille.Dessin().GetCellPadding());
    EXPECT_EQ(t.FGrille.ColWidth(1), largeur);
    EXPECT_EQ(b->Largeur, largeur);
    // The displayed positions are 0 to 3; for position 4 the width is 0 and nothing is applied.
    EXPECT_EQ(t.FGrille.CalculerLargeurAuto(4, true), 0);
}

TEST(GestionColonnes, LargeurAutomatiqueSansLesCellulesCouvertes)
{
    // Row 3's cell of B is under a span that starts in A: its long text is A's, not B's.
    TColonnes t;
    TColonneEssai* b = t.Numero(2);
    // Article 3 has 40 characters and the others 4, so a result below 20 characters shows that the
    // covered cell was left out, and one of at least 4 that the others were measured.
    t.Donnees(6, b, [](uint32_t N) { return N == 3 ? QString(40, QLatin1Char('0')) : QStringLiteral("0000"); });
    t.Numero(1)->FInfos = [](uint32_t N, TListOkTDrawState&, TypeInfosCell& I) {
        I = TypeInfosCell::CreateStd(QStringLiteral("a"), TAlignment::taLeftJustify, QString());
        I.ColSpan = N == 3 ? 2 : 1;
        return true;
    };
    const int32_t car = t.FGrille.TailleCar().cx;
    const int32_t largeur = t.FGrille.CalculerLargeurAuto(1, false);
    EXPECT_LT(largeur, 20 * car);
    EXPECT_GE(largeur, 4 * car);
}

TEST(GestionColonnes, LargeurDonneeOuRefuseeParLeProprietaire)
{
    TColonnes t;
    t.Donnees(5, t.Numero(2), [](uint32_t) { return QStringLiteral("abc"); });
    // Refusing means that the owner's width is returned as it is, 77 without bounds or padding,
    // and is not applied: the column keeps its 80.
    t.FOwner.FCalcul = [](int32_t, int32_t& L, bool& A) {
        L = 77;
        A = false;
    };
    EXPECT_EQ(t.FGrille.CalculerLargeurAuto(1, true), 77);
    EXPECT_EQ(t.FGrille.ColWidth(1), 80);
    // The acceptance is left as passed in, so the width is brought within the column's bounds,
    // gets a padding on both sides and is applied.
    t.FOwner.FCalcul = [](int32_t, int32_t& L, bool&) { L = 60; };
    const int32_t attendu = t.FGrille.BornerLargeur(1, 60) + 2 * t.FGrille.Dessin().GetCellPadding();
    EXPECT_EQ(t.FGrille.CalculerLargeurAuto(1, true), attendu);
    EXPECT_EQ(t.FGrille.ColWidth(1), attendu);
    // Bounds: 3 and 100 character widths without a column, the column's own otherwise.
    const int32_t car = t.FGrille.TailleCar().cx;
    EXPECT_EQ(t.FGrille.BornerLargeur(9, 1), 3 * car);
    EXPECT_EQ(t.FGrille.BornerLargeur(9, 100000), 100 * car);
    t.Numero(2)->NombreMaxChar = 5;
    EXPECT_EQ(t.FGrille.BornerLargeur(1, 100000), 5 * car);
}

TEST(GestionColonnes, ListeDeColonnesAppliquee)
{
    using P = QPair<QString, bool>;
    TColonnes t;
    t.FGrille.SetFixedCols(1);
    // No visible pair for one fixed column: the first pair is shown.
    t.FGrille.AppliquerColonnes(QList<P>{P{"D", false}, P{"C", false}, P{"A", false}, P{"B", false}});
    EXPECT_EQ(t.Ordre(), QStringLiteral("DCAB"));
    EXPECT_EQ(t.Affichees(), QStringLiteral("D"));
    // From ABCD, moving position 3 to 0 gives DABC, then 3 to 1 gives DCAB. A and B are then
    // already in place, so only two moves are reported.
    const QList<QPair<int32_t, int32_t>> deplacements{{3, 0}, {3, 1}};
    EXPECT_EQ(t.FOwner.FDeplacements, deplacements);

    // A name no column has is ignored.
    TColonnes u;
    // B, C and D are not in the list; they keep their place and stay displayed, and no move is
    // reported.
    u.FGrille.AppliquerColonnes(QList<P>{P{"A", true}, P{"X", false}});
    EXPECT_EQ(u.Ordre(), QStringLiteral("ABCD"));
    EXPECT_EQ(u.Affichees(), QStringLiteral("ABCD"));
    EXPECT_TRUE(u.FOwner.FDeplacements.isEmpty());
}

TEST(GestionColonnes, NomsDeTableur)
{
    // Columns count from 0 and the letters have no zero digit, so the changes of length come at
    // 26, at 26 + 676 = 702 and at 702 + 17576 = 18278.
    const struct
    {
        int32_t Col;
        const char* Lettres;
    } cas[] = {{0, "A"}, {25, "Z"}, {26, "AA"}, {27, "AB"}, {701, "ZZ"}, {702, "AAA"}, {18277, "ZZZ"}, {18278, "AAAA"}};
    for (const auto& c : cas) EXPECT_EQ(TVelloriaListe::GetLettresColonne(c.Col), QString::fromLatin1(c.Lettres)) << c.Col;
    TColonnes t;
    t.FGrille.SetRowCount(10);
    // The coordinate is column then row: column 1 gives B, and the row number is used unchanged.
    EXPECT_EQ(t.FGrille.GetNomCellule({1, 3}), QStringLiteral("B3"));
}
