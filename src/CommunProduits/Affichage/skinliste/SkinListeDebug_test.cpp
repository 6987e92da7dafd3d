// What a list tells the developers: the hint HTML, the debug hint of a cell, the HTML source
// view of a cell, the debug commands and the description of the grid.
#include "CommunProduits/Affichage/skinliste/SkinListeBullesEssai_test.h"

#include "CommunProduits/Affichage/drawing/UtilitairesCouleur.h"
#include "CommunProduits/Affichage/visionneuse/VWHTMLViewer.h"
#include "core/DictionnaireExtensions.h"

#include <QApplication>
#include <QMenu>
#include <QRegularExpression>
#include <QTimer>
#include <gtest/gtest.h>

using namespace EssaiBulles;

namespace {

// Asks the grid for its debug hint at the middle of a cell, with AHint standing for the normal
// hint that the debug tables follow. The hint goes through Garder before it is returned, so the
// callers have only to check its content.
QString DebugCelluleEssai(TListeBulles& t, int32_t ACol, int32_t ARow, const QString& AHint = {})
{
    const QPoint p = CentreBulle(t.G().CellRect(ACol, ARow));
    const QString h = t.G().HintDebugCellule(AHint, p.x(), p.y());
    TListeBulles::Garder(h);
    return h;
}

// The source editor as the tests drive it: it hands back ATexte, after running AAvant (which
// stands for what timers and notifications may do while the real one waits for the user).
class TMemoEssai : public TAvecInterfaces<TObjetInterfacable, IHTMLMemoDebug>
{
    VW_CLASS(TMemoEssai, TObjetInterfacable)
public:
    TMemoEssai() : inherited(true) {}
    void InsererSuggestion(const QString&) override {}
    // Keeps the text it is given, runs FAvant, then applies FTexte and accepts. FAvant comes
    // before AApply so that a test can change or destroy things between the opening of the editor
    // and its answer.
    bool AfficherSource(const QString& AText, TRect& ABornes, TApplyProc AApply) override
    {
        FRecu = AText;
        if (FAvant) FAvant();
        // AApply is called even when FAvant has destroyed the grid, so it is the procedure given
        // by the grid that has to notice this.
        AApply(FTexte);
        ABornes = Rect(1, 2, 3, 4);
        return true;
    }
    // The source the grid sent, still readable once the editor has closed.
    QString FRecu;
    QString FTexte = QStringLiteral("<b>nouveau</b>");
    std::function<void()> FAvant;
};

class TInstanciateurMemoEssai : public TAvecInterfaces<TObjetInterfacable, IInstanciateurMemoDebugger>
{
    VW_CLASS(TInstanciateurMemoEssai, TObjetInterfacable)
public:
    TInstanciateurMemoEssai() : inherited(true) {}
    // Each request gets the same editor, which lets a test prepare FAvant beforehand and read
    // FRecu afterwards.
    RefPtr<IHTMLMemoDebug> CreerMemoDebugger(QWidget*) override { return RefPtr<IHTMLMemoDebug>(FMemo); }
    TMemoEssai* FMemo = NewObject<TMemoEssai>();
    // Declared after FMemo because members are initialised in order of declaration. This reference
    // keeps the editor alive when the ones handed out are released.
    RefPtr<IHTMLMemoDebug> FMemoRef{FMemo};
};

struct TEditeurEnregistre
{
    // The plain pointer gives the tests access to the editor; FRef, initialised from it just
    // after, holds the reference.
    TInstanciateurMemoEssai* FInst = NewObject<TInstanciateurMemoEssai>();
    RefPtr<IInstanciateurMemoDebugger> FRef{FInst};
    TEditeurEnregistre()
    {
        // The grid finds its editor through this global dictionary, so registering is enough to
        // replace the real one for as long as the object lives.
        TSingletonDictionnaireExtensions::AjouterExtensions({GuidDInterface<IInstanciateurMemoDebugger>()}, FInst);
    }
    ~TEditeurEnregistre()
    {
        // The body of a destructor runs before the members are released, so the entry leaves the
        // dictionary while the object it names still exists.
        TSingletonDictionnaireExtensions::SupprimerExtension(GuidDInterface<IInstanciateurMemoDebugger>());
    }
};

// The rows of the table that follows ATitre in a description, each "<tr ...>...</tr>".
QStringList LignesTableDebug(const QString& ATexte, const QString& ATitre)
{
    const qsizetype debut = ATexte.indexOf(ATitre);
    if (debut < 0) return {};
    const qsizetype fin = ATexte.indexOf(QStringLiteral("</table>"), debut);
    const QString table = ATexte.mid(debut, fin - debut);
    QStringList lignes;
    // A row counts only if it opens with a style attribute and nothing else. The lazy .*? stops at
    // the first </tr>, so two rows are never joined, and a row has to hold on one line because the
    // dot does not match a line break.
    static const QRegularExpression ligne(QStringLiteral("<tr style=\"[^\"]*\">.*?</tr>"));
    for (auto it = ligne.globalMatch(table); it.hasNext();) lignes.append(it.next().captured(0));
    return lignes;
}

}   // namespace

// Three kinds of text go through HintHtml: a blank one gives nothing, one marked as HTML keeps its
// tags and its number, and a plain one is encoded. The colours and styles end up in the
// surrounding div.
TEST(DebugListe, HintHtml)
{
    TListeBulles t;
    TVelloriaListe& g = t.G();
    TColorsArray aucune;
    aucune.Init();
    EXPECT_EQ(g.HintHtml(QStringLiteral("   "), aucune, {}), QString());
    EXPECT_EQ(g.HintHtml(QString(), aucune, {}), QString());

    const QString marque = g.HintHtml(MarquerChaineHTML(QStringLiteral("<b>déjà</b>"), 7), aucune, {});
    QString contenu = marque;
    int32_t numero = 0;
    // The marker is taken off contenu and its number written to numero, so that the checks below
    // see the HTML alone.
    LireMarqueChaineHTML(contenu, numero, 0);
    EXPECT_EQ(numero, 7);
    EXPECT_TRUE(contenu.endsWith(QStringLiteral("><b>déjà</b></div>"))) << contenu.toStdString();
    EXPECT_TRUE(contenu.contains(QStringLiteral("overrideftsize")));

    TColorsArray rouge;
    rouge.Init();
    rouge.InitCouleur(clRed, TypeFontColorStyle::fcsFont);
    // This holds each thing to convert: < becomes &lt;, & becomes &amp; and "\r\n" becomes <br />.
    const QString simple = g.HintHtml(QStringLiteral("a < b\r\nc & d"), rouge, TFontStyles{TFontStyle::fsBold});
    contenu = simple;
    LireMarqueChaineHTML(contenu, numero, 0);
    // numero still held 7 from the first hint, so the 0 was written by this last call.
    EXPECT_EQ(numero, 0);
    EXPECT_TRUE(contenu.contains(QStringLiteral(">a &lt; b<br />c &amp; d</div>"))) << contenu.toStdString();
    EXPECT_TRUE(contenu.contains(QStringLiteral("font-weight:bold;")));
    EXPECT_TRUE(contenu.contains(QStringLiteral("color: ") + CouleurVersHTML(clRed) + u';')) << contenu.toStdString();
    TListeBulles::Garder(marque);
    TListeBulles::Garder(simple);
}

// Goes from a title to a cell, then to a grid without row source, and reads the debug tables each
// time. The column title and the cell text both hold markup, to show that each value is encoded
// before it enters a table.
TEST(DebugListe, HintDebugCellule)
{
    TListeBulles t;
    t.FColonnes[0]->TitreLong = QStringLiteral("Titre <script>alert(1)</script>");
    t.Texte(0, 1, QStringLiteral("<img src=x onerror=y>"));

    // A title: its rank is 0 or below, no cell description.
    QString h = DebugCelluleEssai(t, 0, 0);
    EXPECT_TRUE(h.contains(QStringLiteral("<td>Rang</td><td>0</td>"))) << h.toStdString();
    EXPECT_FALSE(h.contains(QStringLiteral("Info Cells")));
    EXPECT_TRUE(h.contains(QStringLiteral("<td>DessinerCellule</td><td></td>")));
    // The rank is counted so that the first row below the fixed ones is 1. For row 0, one fixed
    // row gives 0 and two give -1.
    t.P.SetFixedRows(2);
    EXPECT_TRUE(DebugCelluleEssai(t, 0, 0).contains(QStringLiteral("<td>Rang</td><td>-1</td>")));
    // Back to one fixed row, so that row 1 is again the cell that received the text above.
    t.P.SetFixedRows(1);

    // An empty normal hint.
    h = DebugCelluleEssai(t, 0, 1);
    QString contenu = h;
    int32_t n = 0;
    // The marker comes off first, or startsWith would meet it in place of the sentence.
    LireMarqueChaineHTML(contenu, n, -1);
    EXPECT_TRUE(contenu.startsWith(QStringLiteral("<i>Pas de hint sur place suffisante</i><table"))) << contenu.toStdString();
    EXPECT_TRUE(contenu.contains(QStringLiteral("<td>Titre Long</td><td>Titre &lt;script&gt;alert(1)&lt;/script&gt;</td>")));
    EXPECT_TRUE(contenu.contains(QStringLiteral("Info Cells")));
    EXPECT_TRUE(contenu.contains(QStringLiteral("<td>TypeInfoCell</td><td>dwTexte</td>")));
    EXPECT_TRUE(contenu.contains(QStringLiteral("&lt;img src=x onerror=y&gt;")));
    // The raw tag is looked for in the whole hint, since the cell's text could appear in more than
    // one table.
    EXPECT_FALSE(contenu.contains(QStringLiteral("<img")));
    {
        // a section heading: white on a grey it reads on
        const QRegularExpressionMatch m = QRegularExpression(
            QStringLiteral("<th colspan=\"2\" style=\"font-weight: bold; background-color: #([0-9A-Fa-f]{6}); color: white;\">Interfaceur liste</th>"))
                                              .match(contenu);
        ASSERT_TRUE(m.hasMatch()) << contenu.toStdString();
        const TColor fond = HtmlColor(m.captured(1).toUInt(nullptr, 16));
        // The test does not fix the shade: it reads the colour out of the HTML and accepts a grey,
        // with three equal components, whose contrast with white is at least 4.5.
        EXPECT_GE(RapportContraste(fond, clWhite), 4.5);
        EXPECT_TRUE(GetRValue(fond) == GetGValue(fond) && GetGValue(fond) == GetBValue(fond)) << m.captured(1).toStdString();
    }
    EXPECT_TRUE(contenu.contains(QStringLiteral("<td>Numero</td><td>1</td>")));
    EXPECT_TRUE(contenu.contains(QStringLiteral("<td>GestionParente</td><td>False</td>")));

    // A plain hint is encoded, a marked one kept.
    EXPECT_TRUE(DebugCelluleEssai(t, 0, 1, QStringLiteral("<u>x</u>")).contains(QStringLiteral("&lt;u&gt;x&lt;/u&gt;<table")));
    // The number 3 only marks the string as HTML: its tags arrive as they are just before the
    // table.
    EXPECT_TRUE(DebugCelluleEssai(t, 0, 1, MarquerChaineHTML(QStringLiteral("<u>x</u>"), 3)).contains(QStringLiteral("<u>x</u><table")));

    // Without a display order, and without a row source.
    t.FSource->FAvecIndex = false;
    EXPECT_TRUE(DebugCelluleEssai(t, 0, 1).contains(QStringLiteral("SansIndexAffichage")));
    // Built without a row source, the grid must leave out that whole section.
    TListeBulles sans(false);
    EXPECT_FALSE(DebugCelluleEssai(sans, 0, 1).contains(QStringLiteral("Interfaceur liste")));
}

// The button carries the document. The click sends its source to the registered editor, and the
// text that comes back replaces the source and makes the painted image out of date.
TEST(DebugListe, SourceHtmlDUneCellule)
{
    // Declared first, so it is destroyed last: the editor stays registered for as long as the grid
    // exists.
    TEditeurEnregistre editeur;
    TListeBulles t;
    THtmlDocument doc;
    doc.SetHTMLString(QStringLiteral("<i>ancien</i>"));
    auto* bouton = NewObject<THtmlDebugButton>(&t.G(), nullptr, nullptr, false, crDefault);
    bouton->Document = &doc;
    t.Peindre();
    // The image must be up to date before the click, or the later check that it no longer is would
    // prove nothing.
    ASSERT_TRUE(t.G().ImageAJour());
    t.G().OnShowSourceButtonClick(bouton);
    EXPECT_EQ(editeur.FInst->FMemo->FRecu, QStringLiteral("<i>ancien</i>"));
    EXPECT_EQ(doc.HTMLString(), QStringLiteral("<b>nouveau</b>"));
    EXPECT_FALSE(t.G().ImageAJour()) << "the grid paints the new text";

    // The grid gone while the editor waits: the edit applies to nothing.
    auto* autre = new TListeBulles;
    THtmlDocument doc2;
    doc2.SetHTMLString(QStringLiteral("<i>garde</i>"));
    // The same button is given another document, which belongs to the test and outlives the second
    // grid: it can be read after the deletion.
    bouton->Document = &doc2;
    // The grid is deleted in the middle of its own method, so that method may no longer touch it
    // once the editor returns. FAvant stays set and would delete it again, so no other click may
    // follow.
    editeur.FInst->FMemo->FAvant = [&] { delete autre; };
    autre->G().OnShowSourceButtonClick(bouton);
    // The editor did call the apply procedure with its new text, yet the document keeps the old
    // one.
    EXPECT_EQ(doc2.HTMLString(), QStringLiteral("<i>garde</i>"));
    FreeObject(bouton);
}

// A grid used alone, without a panel, describes itself in two poor situations: no column at all,
// then columns that have no column object. In neither is there a table of columns.
TEST(DebugListe, DescriptionSansColonnes)
{
    // Declared before the grid, which receives its address, so that it is destroyed after it.
    TProprietaireGrilleListeParDefaut owner;
    TVelloriaListe g(&owner);
    g.SetColCount(0);
    std::unique_ptr<TypeDicoDebug> d = g.GetInfosDebug();
    EXPECT_EQ(d->Valeur(TypeDebugGenerique::dgInfos), QStringLiteral("FixedCols: 0<br>FixedRows: 1<br>Aucune colonne"));
    EXPECT_FALSE(d->Contient(TypeDebugGenerique::dgInfosColonnes));

    // Columns without column objects: only the recommendation.
    g.SetColCount(3);
    // The count alone is raised, so the grid has three columns and no object to describe them: the
    // red recommendation takes the place of the table.
    d = g.GetInfosDebug();
    EXPECT_EQ(d->Valeur(TypeDebugGenerique::dgRecommande),
              QStringLiteral("<div style=\"color: red; font-weight: bold;\">Liste codée sans InfoColonnes !</div>"));
    EXPECT_FALSE(d->Contient(TypeDebugGenerique::dgInfosColonnes));
}

// Two columns are added to those of the fixture and two are hidden, which leaves three visible out
// of five. The numbering runs on from one table to the other: 1 to 3 for the visible columns, 4
// and 5 for the hidden ones.
TEST(DebugListe, DescriptionDesColonnes)
{
    TListeBulles t;
    for (const char* nom : {"D", "E"}) {
        auto* c = new TColonneBulle(QString::fromLatin1(nom), 80, QString());
        c->Autorisee = true;
        t.P.AjouterColonne(c);
    }
    t.P.SetColonneAffichee(QStringLiteral("B"), false);
    t.P.SetColonneAffichee(QStringLiteral("E"), false);
    t.FColonnes[0]->ToujoursVisible = true;
    t.FColonnes[0]->TitreLong = QStringLiteral("<b>A</b>");
    t.P.SetFixedCols(1);
    const QString texte = t.G().GetInfosDebug()->Valeur(TypeDebugGenerique::dgInfosColonnes);
    TListeBulles::Garder(texte);
    const QStringList visibles = LignesTableDebug(texte, QStringLiteral("Triées visibles"));
    // In spite of its title, this table is expected to list the two hidden columns alone, not all
    // five.
    const QStringList cachees = LignesTableDebug(texte, QStringLiteral("Triées toutes"));
    ASSERT_EQ(visibles.size(), 3) << texte.toStdString();
    ASSERT_EQ(cachees.size(), 2);
    for (int32_t i = 0; i < 3; ++i) {
        EXPECT_TRUE(visibles[i].contains(QStringLiteral("\"><td>%1</td>").arg(i + 1))) << visibles[i].toStdString();
        // The last cell separates the two kinds: it reads Null for a hidden column and something
        // else for a visible one.
        EXPECT_FALSE(visibles[i].endsWith(QStringLiteral("<td>Null</td></tr>")));
    }
    for (int32_t i = 0; i < 2; ++i) {
        EXPECT_TRUE(cachees[i].contains(QStringLiteral("\"><td>%1</td>").arg(i + 4))) << cachees[i].toStdString();
        EXPECT_TRUE(cachees[i].endsWith(QStringLiteral("<td>Null</td></tr>")));
    }
    EXPECT_TRUE(visibles[0].contains(QStringLiteral("<td>&lt;b&gt;A&lt;/b&gt;</td>")));

    // Rank 1 is the fixed one: its always-visible column keeps red; the others have no colour.
    EXPECT_TRUE(visibles[0].startsWith(QStringLiteral("<tr style=\"color: red;background-color:")));
    EXPECT_TRUE(visibles[1].startsWith(QStringLiteral("<tr style=\"background-color:")));
    // "background-color:" takes 17 of the 26 characters, which leaves 9: enough for a # and six
    // digits, so the two colours really are compared.
    EXPECT_NE(visibles[0].mid(visibles[0].indexOf(QStringLiteral("background-color")), 26),
              visibles[1].mid(visibles[1].indexOf(QStringLiteral("background-color")), 26))
        << "the fixed row has the fixed background";
    // Once the column is no longer always visible, the red goes and the row takes the font colour
    // that the grid's drawing gives to fixed cells.
    t.FColonnes[0]->ToujoursVisible = false;
    const QStringList fixe = LignesTableDebug(t.G().GetInfosDebug()->Valeur(TypeDebugGenerique::dgInfosColonnes),
                                    QStringLiteral("Triées visibles"));
    EXPECT_TRUE(fixe[0].startsWith(QStringLiteral("<tr style=\"color: ")
                                   + CouleurVersHTML(t.G().Dessin().CouleurPoliceCellule(TListOkTDrawState{TOkTDrawState::gdFixed}, 0))
                                   + QStringLiteral(";background-color:")))
        << fixe[0].toStdString();
}

// Puts a column in a group, then makes that group look unpainted, and expects a red row with both
// warnings. The group's title holds angle brackets to check that it is encoded.
TEST(DebugListe, DescriptionDesGroupes)
{
    TListeBulles t;
    t.G().AjouterColonneAuGroupe(QStringLiteral("A"), 1, 0, QStringLiteral("Groupe <1>"));
    TGroupeColonne g;
    // g is the test's own object, filled from the grid. What is changed in it below has no effect
    // on the grid until SetGroupe puts it back.
    ASSERT_TRUE(t.G().GetGroupeParID(1, g, 0));
    g.PeintureOk = false;
    g.Rect = {};
    t.G().SetGroupe(g);
    const QString texte = t.G().GetInfosDebug()->Valeur(TypeDebugGenerique::dgInfosColonnes);
    TListeBulles::Garder(texte);
    EXPECT_TRUE(texte.contains(QStringLiteral("<caption>Groupes de colonnes</caption>")));
    EXPECT_TRUE(texte.contains(QStringLiteral("<tr style=\"color: red; font-weight: bold;\"><td>1</td><td>Groupe &lt;1&gt;</td>"
                                              "<td>(0,0) (0,0)Groupe non appliqué<br/>peinture écrasée</td>")))
        << texte.toStdString();
    // Each column name of the group is followed by a line break, even when it is the last one.
    EXPECT_TRUE(texte.contains(QStringLiteral("<td>A<br /></td><td>0</td></tr>")));
}

// One command list comes from a panel and the other from the grid of another panel. The spy is
// turned on through the first and off through the second, which works because its state belongs to
// the class. The indexes used on both lists suppose the same commands in the same order.
TEST(DebugListe, EspionPartageParToutesLesGrilles)
{
    TListeBulles a;
    TListeBulles b;
    const TDbgCommandList ca = a.P.GetCommandesDebug();
    const TDbgCommandList cb = b.G().GetCommandesDebug();
    ASSERT_EQ(ca.size(), 3);
    EXPECT_EQ(ca[0].Name, QStringLiteral("Activer espion structure peintures"));
    EXPECT_EQ(ca[1].Name, QStringLiteral("Désactiver espion structure peintures"));
    EXPECT_EQ(ca[2].Name, QStringLiteral("ClampInView pire cellule"));
    ca[0].Execute(ca[0]);
    EXPECT_TRUE(TVelloriaListe::EspionPeinturesActif());
    cb[1].Execute(cb[1]);
    EXPECT_FALSE(TVelloriaListe::EspionPeinturesActif()) << "switched off for every grid";

    // The panel's description holds the grid's.
    EXPECT_TRUE(a.P.GetInfosDebug()->Valeur(TypeDebugGenerique::dgInfos).contains(QStringLiteral("FixedCols: 0")));
}

// Follows the third debug command from end to end: it opens the copy menu and waits there, the
// timer chooses for the user, then the richest cell is brought into view and its row selected.
// Sixty rows are needed for row 50 to be out of view at the start.
TEST(DebugListe, PireCelluleMiseEnVueDepuisLeMenuDeCopie)
{
    TListeBulles t(true, 60);
    // Row 50 holds the cell with the most drawing procedures: a text and two glyphs.
    TypeInfosCell riche = TypeInfosCell::CreateStd(QStringLiteral("riche"), TAlignment::taLeftJustify, {});
    const TypeInfoChar glyphe = TypeInfoChar::CreateBasic(0xF007, clNone, TypeOrnaFontState::efsNormal, TypeOrnaFontRatio::rGrand);
    // With its text, this cell counts three drawing procedures, more than the other cells, so
    // there is a single right answer.
    riche.FLeftElementInfos = {TElementInfo::CreateOrnaFont(glyphe, TVerticalAlignment::taVerticalCenter),
                               TElementInfo::CreateOrnaFont(glyphe, TVerticalAlignment::taVerticalCenter)};
    t.Cellule(1, 50, riche);
    t.P.show();
    t.Peindre();
    ASSERT_GT(t.G().RowCount(), 50);
    TInfoDessinListe info;
    t.G().CalcDrawInfo(info);
    ASSERT_LT(info.DerniereLigneComplete, 50) << "out of view at first";

    // The menu's loop runs; the user picks the whole-list copy.
    QStringList menu;
    // The command blocks in the menu's own event loop. A timer of 0 set beforehand fires inside
    // that loop and is the only way here to pick an item and let the command return.
    QTimer::singleShot(0, [&] {
        auto* m = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        // Without a popup, the list stays empty and the test says so after the command, instead of
        // using a null menu.
        if (!m) return;
        for (QAction* a : m->actions()) menu.append(a->text());
        m->actions().constFirst()->trigger();
        // Triggering the action from the code does not close the menu, so it is closed here to end
        // its loop.
        m->close();
    });
    const TDbgCommandList commandes = t.P.GetCommandesDebug();
    commandes[2].Execute(commandes[2]);
    const bool espion = TVelloriaListe::EspionPeinturesActif();
    // The state is kept, then the spy is turned off before the first ASSERT, which could leave the
    // test early and leave it on.
    TDessinCellules::SetEspionStructure(false);
    EXPECT_TRUE(espion) << "the command leaves the spy on";
    ASSERT_FALSE(menu.isEmpty()) << "the export button's menu opened";
    EXPECT_EQ(menu.constFirst(), QStringLiteral("Copier dans le presse-papier (format CSV)"));
    EXPECT_EQ(t.G().Dessin().CelluleMaxLabels(), (TListCoord{1, 50})) << t.G().Dessin().MaxLabelsCellule();
    // The rows in view have changed since the first calculation, so info is filled again before it
    // is compared.
    t.G().CalcDrawInfo(info);
    EXPECT_GE(50, t.G().TopRow());
    EXPECT_LE(50, info.DerniereLigneComplete) << "brought into view";
    EXPECT_EQ(t.P.GetNombreLignesSelectionnees(), 1);
    EXPECT_EQ(t.P.GetLigneSelectionnee(1), uint32_t(50 - t.G().FixedRows() + 1)) << "its row alone selected";
}
