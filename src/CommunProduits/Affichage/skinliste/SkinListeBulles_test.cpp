// The hints of a list (cut texts, links, titles, group rows, bottom rows, drawing hints, the
// spy's list), the separators' double click, the context menu at the mouse and from the
// keyboard, and where an editor goes next.
#include "CommunProduits/Affichage/skinliste/SkinListeBullesEssai_test.h"

#include "CommunProduits/Affichage/html/HtmlDocument.h"
#include "CommunProduits/Affichage/saisie/GestionSaisies.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

using namespace EssaiBulles;


// The expected width comes from the grid's own CalculerLargeurAuto, so the test does not depend on
// the font. The event queue is emptied after both double clicks: the first time to prove that
// nothing was posted, the second time to let the resize happen.
TEST(BullesListe, DoubleClicSeparateurLargeurAuto)
{
    TListeBulles t;
    t.Texte(0, 1, QStringLiteral("un texte bien plus long que la colonne"));
    t.P.SetOptions(t.P.GetOptions() + TListOptions{TListOption::goColSizing});
    TVelloriaListe& g = t.G();
    const int32_t avant = g.GetColWidths(0);
    const int32_t attendue = g.CalculerLargeurAuto(0, false);
    // If the text needed exactly the current width, the last check would pass without any resize,
    // so the test stops here.
    ASSERT_NE(attendue, avant);

    // A cell: nothing changes.
    QTest::mouseDClick(&g, Qt::LeftButton, {}, CentreBulle(g.CellRect(0, 1)));
    // Without this, a resize posted by the cell's double click would still be waiting and the
    // comparison would pass too early.
    QCoreApplication::processEvents();
    EXPECT_EQ(g.GetColWidths(0), avant);

    // The separator right of the column's title: the width follows the content, once the
    // posted message is handled.
    const TRect titre = g.CellRect(0, 0);
    // The click goes to the right edge of the title at mid-height, because the separator is hit on
    // that edge and inside the title row.
    QTest::mouseDClick(&g, Qt::LeftButton, {}, QPoint(titre.Right, (titre.Top + titre.Bottom) / 2));
    QCoreApplication::processEvents();
    EXPECT_EQ(g.GetColWidths(0), attendue);
}

// Each case builds a fresh grid, puts its document in cell (1, 1), paints it, then asks for the
// hint one pixel inside the first rectangle of the chosen node. A link with a title gives its
// target and the navigation sentence, a link without one gives nothing of its own, and the title
// of an enclosing node is used in its place.
TEST(BullesListe, LiensEtTitresHtml)
{
    struct Cas
    {
        const char* html;
        const char* balise;   // the node the mouse is put on
        bool        lien;     // the hint gives the target and the sentence
        const char* attendu;  // else the hint, empty when none
    };
    // In the last case the mouse is on the link but the title belongs to the div around it, so
    // "Parent" comes alone, without the target or the sentence.
    const Cas cas[] = {
        {"<a href=\"https://exemple.fr/?a=1&amp;b=&lt;2&gt;\" title=\"Aller\">lien</a>", "a", true, ""},
        {"<a href=\"https://exemple.fr\">lien sans titre</a>", "a", false, ""},
        {"<span title=\"Bulle du span\">texte</span>", "span", false, "Bulle du span"},
        {"<div title=\"Parent\"><a href=\"https://exemple.fr\">lien</a></div>", "a", false, "Parent"},
    };
    for (const Cas& c : cas) {
        TListeBulles t;
        THtmlDocument doc;
        doc.SetHTMLString(QString::fromUtf8(c.html));
        t.Cellule(1, 1, TypeInfosCell::CreateHtmlCache(&doc));
        t.P.SetColWidths(1, 300);
        // The node's rectangles are read just below, so the document has to be painted first.
        t.Peindre();
        THtmlContent* noeud = t.Noeud(doc, QString::fromLatin1(c.balise));
        ASSERT_TRUE(noeud) << c.html;
        const TRect r = noeud->Rects().front();
        // -1 is a value that neither outcome expects, so the delay check at the end of the loop
        // also proves that HintEnPoint writes the delay when it has no hint to give.
        int32_t delai = -1;
        const QString hint = t.G().HintEnPoint({r.Left + 1, (r.Top + r.Bottom) / 2}, delai);
        if (c.lien) {
            EXPECT_TRUE(EstChaineHTML(hint)) << c.html;
            // The attribute decodes to ?a=1&b=<2>. The hint is HTML itself, so the address has to
            // be encoded again in it; left decoded, <2> would be read as a tag.
            EXPECT_TRUE(hint.contains(QStringLiteral("https://exemple.fr/?a=1&amp;b=&lt;2&gt;"))) << hint.toStdString();
            EXPECT_TRUE(hint.contains(QStringLiteral("<i>Maintenir la touche ctrl enfoncée, et cliquer pour naviguer</i>")));
            EXPECT_TRUE(hint.contains(QStringLiteral("#1452D2")));
            t.Garder(hint);
        } else {
            EXPECT_EQ(hint, QString::fromUtf8(c.attendu)) << c.html;
        }
        // An empty hint goes with a delay of 0, any other with the redisplay delay.
        EXPECT_EQ(delai, hint.isEmpty() ? 0 : TVelloriaListe::DelaiReaffichageHint) << c.html;
    }
}

// No cell is drawn: the hints are added by hand after DebutPeinture, so their kind, order and
// rectangles alone decide. The point (25, 25) lies in all three rectangles, and the image wins
// although it was added first. At (55, 35) the image is left behind, since it ends at 50 by 30,
// and two texts remain.
TEST(BullesListe, HintsDessinImageGagne)
{
    TListeBulles t;
    TDessinCellules& d = t.G().Dessin();
    d.DebutPeinture();
    d.AjouterHintDessin(QStringLiteral("image"), Rect(10, 10, 50, 30), true);
    d.AjouterHintDessin(QStringLiteral("texte"), Rect(0, 0, 100, 40), false);
    d.AjouterHintDessin(QStringLiteral("texte plus tard"), Rect(20, 20, 60, 40), false);
    EXPECT_EQ(t.G().TexteHintDessin({25, 25}), QStringLiteral("image"));
    EXPECT_EQ(t.G().TexteHintDessin({55, 35}), QStringLiteral("texte plus tard")) << "the latest text";
    EXPECT_EQ(t.G().TexteHintDessin({5, 5}), QStringLiteral("texte"));
    // x = 500 is to the right of all three rectangles, and the answer is an empty text.
    EXPECT_EQ(t.G().TexteHintDessin({500, 5}), QString());
}

// Over a title, the hint depends on the cursor as well as on the point, so the mouse is really
// moved before the hint is asked for. The steps build on each other: the options and the mouse
// position set by one are still in force in the next.
TEST(BullesListe, TitresEtSeparateurs)
{
    TListeBulles t;
    TVelloriaListe& g = t.G();
    t.P.SetOptions(t.P.GetOptions() + TListOptions{TListOption::goColSizing});
    t.FColonnes[0]->FHintTitre = QStringLiteral("Titre <A>");
    // Shown: the mouse moves reach the grid through its window, whatever earlier tests left.
    t.P.show();
    // Moves sent to a window that is not exposed yet could be lost, so the test waits for it and
    // stops if it never comes.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&t.P));
    const TRect titre = g.CellRect(0, 0);
    const QPoint milieu = CentreBulle(titre);
    const QPoint separateur(titre.Right, milieu.y());
    int32_t delai = 0;

    // Without ShowHintTitre, a title has no hint...
    QTest::mouseMove(&g, milieu);
    EXPECT_EQ(g.HintEnPoint({milieu.x(), milieu.y()}, delai), QString());
    EXPECT_EQ(delai, 0);
    // ... except the sizing sentence over a separator, where the cursor shows it.
    QTest::mouseMove(&g, separateur);
    // This confirms that the grid has seen the mouse on the separator. Without it, a missing
    // sentence below could come from a lost move as well as from the hint itself.
    ASSERT_EQ(g.Curseur(), crHSplit);
    QString h = g.HintEnPoint({separateur.x(), separateur.y()}, delai);
    EXPECT_TRUE(h.contains(QStringLiteral("Double-cliquer pour redimensionner automatiquement la colonne")));
    EXPECT_EQ(delai, TVelloriaListe::DelaiReaffichageHint);
    t.Garder(h);

    // With it, the column's title hint, encoded; still not over the separator.
    t.P.SetShowHintTitre(true);
    // The mouse has not moved since the separator, so turning on the title hints must change
    // nothing at this point.
    h = g.HintEnPoint({separateur.x(), separateur.y()}, delai);
    EXPECT_FALSE(h.contains(QStringLiteral("Titre"))) << "no cell hint over a separator";
    QTest::mouseMove(&g, milieu);
    // The sizing cursor has to be gone before the column's own hint can be expected.
    EXPECT_NE(g.Curseur(), crHSplit);
    h = g.HintEnPoint({milieu.x(), milieu.y()}, delai);
    EXPECT_TRUE(h.contains(QStringLiteral("Titre &lt;A&gt;"))) << h.toStdString();
    t.Garder(h);
    // The screen's own title hint comes first.
    t.P.OnHintTitre = [](QObject*, int32_t ACol, int32_t ARow) { return QStringLiteral("Écran %1/%2").arg(ACol).arg(ARow); };
    // The middle of the first title is column 0, row 0, and these are the numbers the handler
    // receives. FHintTitre is still set, which shows that the handler's text goes before it.
    EXPECT_TRUE(g.HintEnPoint({milieu.x(), milieu.y()}, delai).contains(QStringLiteral("Écran 0/0")));
}

// A plain text is hinted when its cell cannot show it whole, in width or in height, or when the
// screen asks for it. The column widths are changed between the steps to move from one situation
// to the next.
TEST(BullesListe, TexteCoupeOuQuiDeborde)
{
    TListeBulles t;
    TVelloriaListe& g = t.G();
    t.Texte(0, 1, QStringLiteral("court"));
    t.Texte(1, 1, QStringLiteral("ligne un\r\nligne deux"));
    // The cell's rectangle is read again at each call, because the widths change between calls and
    // an old centre could fall in another column.
    const auto hint = [&](int32_t ACol, int32_t ARow) {
        int32_t delai = 0;
        return g.HintEnPoint({CentreBulle(g.CellRect(ACol, ARow)).x(), CentreBulle(g.CellRect(ACol, ARow)).y()}, delai);
    };
    EXPECT_EQ(hint(0, 1), QString()) << "a text that fits has no hint";
    // 14 pixels are too narrow for "court", which fitted just before: the same text now has a
    // hint.
    t.P.SetColWidths(0, 14);
    const QString coupe = hint(0, 1);
    EXPECT_TRUE(EstChaineHTML(coupe));
    EXPECT_TRUE(coupe.contains(QStringLiteral(">court</div>"))) << coupe.toStdString();
    t.Garder(coupe);

    // Two lines in a row of one: the text fits in width but not in height.
    t.P.SetColWidths(1, 200);
    // The line break of the text, "\r\n", becomes a single <br /> in the hint.
    const QString deux = hint(1, 1);
    EXPECT_TRUE(deux.contains(QStringLiteral("ligne un<br />ligne deux"))) << deux.toStdString();
    t.Garder(deux);

    // Forced by the screen.
    t.P.SetColWidths(0, 200);
    EXPECT_EQ(hint(0, 1), QString());
    t.P.SurForcerHint = [](QObject*, int32_t ALigne, const QString& ANom) { return ALigne == 1 && ANom == QStringLiteral("A"); };
    EXPECT_TRUE(hint(0, 1).contains(QStringLiteral("court")));
    EXPECT_EQ(hint(0, 2), QString());
}

// A link or a mail address gets a hint from its drawing type, not from a lack of room, and its
// text goes into the hint encoded. The link also brings the navigation sentence.
TEST(BullesListe, LiensEtAdressesToujoursEncodes)
{
    TListeBulles t;
    TypeInfosCell lien = TypeInfosCell::CreateStd(QStringLiteral("https://exemple.fr"), TAlignment::taLeftJustify, {});
    lien.FDrawCell = TypeDrawCell::dwLink;
    // The address is followed by markup on purpose: in the hint, these characters must stay
    // visible and must not become a second link.
    TypeInfosCell mail = TypeInfosCell::CreateStd(QStringLiteral("x@y.fr <a href=\"https://piege.fr\">ici</a>"),
                                                  TAlignment::taLeftJustify, {});
    mail.FDrawCell = TypeDrawCell::dwMail;
    t.Cellule(0, 1, lien);
    t.Cellule(1, 1, mail);
    // With 300 pixels the address is not cut, so the hint can come from dwLink alone.
    t.P.SetColWidths(0, 300);
    int32_t delai = 0;
    const QString h = t.G().HintEnPoint({CentreBulle(t.G().CellRect(0, 1)).x(), CentreBulle(t.G().CellRect(0, 1)).y()}, delai);
    EXPECT_TRUE(h.contains(QStringLiteral("https://exemple.fr"))) << "a link has a hint even when it fits";
    EXPECT_TRUE(h.contains(QStringLiteral("font-style:italic;\">Maintenir la touche ctrl enfoncée")));
    t.Garder(h);
    const QString m = t.G().HintEnPoint({CentreBulle(t.G().CellRect(1, 1)).x(), CentreBulle(t.G().CellRect(1, 1)).y()}, delai);
    EXPECT_FALSE(m.contains(QStringLiteral("<a href"))) << "the mail's text is shown as text";
    // Both the angle brackets and the quotes are encoded: <a href="..."> reads &lt;a
    // href=&quot;...&quot;&gt; in the hint.
    EXPECT_TRUE(m.contains(QStringLiteral("&lt;a href=&quot;https://piege.fr&quot;&gt;ici&lt;/a&gt;"))) << m.toStdString();
    t.Garder(m);
}

// Two kinds of special rows share the same grid, one after the other. The creation row has no hint
// at all, and a group header is measured on the whole line, even though column 0 stays 10 pixels
// wide throughout.
TEST(BullesListe, LigneCreationEtLignesCumul)
{
    TListeBulles t;
    TVelloriaListe& g = t.G();
    // The creation row: the last fixed row, never hinted.
    t.P.SetOkTOptions(t.P.GetOkTOptions() + TOkTOptions{TOkTOption::AvecCreation});
    // With two fixed rows, rows 0 and 1 are fixed, so the creation row is row 1, the one asked for
    // below.
    t.P.SetFixedRows(2);
    t.P.SetColWidths(0, 10);
    int32_t delai = 0;
    EXPECT_EQ(g.HintEnPoint({CentreBulle(g.CellRect(0, 1)).x(), CentreBulle(g.CellRect(0, 1)).y()}, delai), QString());
    // Both settings are put back so that row 1 is an ordinary row again, ready to receive the
    // group header.
    t.P.SetOkTOptions(t.P.GetOkTOptions() - TOkTOptions{TOkTOption::AvecCreation});
    t.P.SetFixedRows(1);

    // A group header drawn across the line measures its text from its indentation to the end
    // of the grid, not in its own narrow cell.
    TypeInfoCumul cumul = TypeInfoCumul::CreateLevel(true, 0, 1, TypeDessinCumul::dcLigne);
    cumul.Texte = QStringLiteral("Groupe");
    cumul.NumeroArticle = 1;
    t.FSource->FCumuls.insert(1, cumul);
    const QPoint p = CentreBulle(g.CellRect(0, 1));
    // Column 0 is still 10 pixels wide: "Groupe" would be cut there, and the empty hint shows that
    // the line's width was used.
    EXPECT_EQ(g.HintEnPoint({p.x(), p.y()}, delai), QString()) << "fits in the line";
    cumul.Texte = QString(200, u'x');
    // The source was given the earlier value of cumul, so the longer text is inserted again under
    // the same key to reach it.
    t.FSource->FCumuls.insert(1, cumul);
    const QString h = g.HintEnPoint({p.x(), p.y()}, delai);
    EXPECT_TRUE(h.contains(QStringLiteral("font-weight:bold;"))) << h.toStdString();
    t.Garder(h);
}

// The hint of a bottom row is asked of the panel, not of the grid. The rows must be laid out and
// rendered before a cell's rectangle is read, and the column's FHintBas goes into the hint as
// encoded text.
TEST(BullesListe, LignesFixesDuBas)
{
    TListeBulles t;
    t.P.SetNombreFixedBottomRows(1);
    t.P.AjusterDisposition();
    t.P.RendreFixedBottomRows();
    t.FColonnes[1]->FHintBas = QStringLiteral("Total <b>faux</b>");
    const TRect r = t.P.FixedBottomRow(0)->Cells[1]->Rect;
    // An empty rectangle would make the centre below meaningless, so the test stops if the layout
    // gave none.
    ASSERT_FALSE(r.IsEmpty());
    int32_t delai = 0;
    const QString h = t.P.HintPanneau({(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2}, delai);
    EXPECT_TRUE(h.contains(QStringLiteral("font-weight:bold;")));
    EXPECT_TRUE(h.contains(QStringLiteral("Total &lt;b&gt;faux&lt;/b&gt;"))) << h.toStdString();
    EXPECT_EQ(delai, TVelloriaListe::DelaiReaffichageHint);
    t.Garder(h);
    EXPECT_EQ(t.P.HintPanneau({-5, -5}, delai), QString());
    // The delay still held the redisplay value of the previous call, so 0 proves that a point
    // outside the rows resets it.
    EXPECT_EQ(delai, 0);
}

// The spy is a static switch shared by the grids. With it on, the hint of an ordinary cell becomes
// the list of drawing procedures, followed by the debug hint.
TEST(BullesListe, EspionListeLesProcedures)
{
    TListeBulles t;
    TDessinCellules::SetEspionStructure(true);
    int32_t delai = 0;
    const QPoint p = CentreBulle(t.G().CellRect(0, 1));
    const QString h = t.G().HintEnPoint({p.x(), p.y()}, delai);
    // The spy goes off as soon as the hint is read, before the checks, so that the following tests
    // do not inherit it.
    TDessinCellules::SetEspionStructure(false);
    EXPECT_TRUE(h.contains(QStringLiteral("<b><u>Liste des proc peinture</u></b><ol><li>"))) << h.toStdString();
    EXPECT_TRUE(h.contains(QStringLiteral("</ol>")));
    EXPECT_TRUE(h.contains(QStringLiteral("Info colonne"))) << "the debug hint follows";
    t.Garder(h);
}

// The menu used here counts its openings and keeps the point where it was opened. That count runs
// through the whole test: a refused request is seen by the number staying where it was.
TEST(BullesListe, MenuContextuelClavierEtSouris)
{
    TListeBulles t;
    auto* menu = new TMenuEssai(&t.P);
    t.P.SetPopupMenu(menu);
    t.P.show();
    TVelloriaListe& g = t.G();

    // Shift+F10 with nothing selected: no menu.
    QTest::keyClick(&g, Qt::Key_F10, Qt::ShiftModifier);
    EXPECT_EQ(menu->FOuvertures, 0);
    // A selected row: the menu opens at the corner of its first cell.
    g.SelectionnerLigne(2);
    QTest::keyClick(&g, Qt::Key_F10, Qt::ShiftModifier);
    ASSERT_EQ(menu->FOuvertures, 1);
    const TRect r = g.CellRect(0, 2);
    EXPECT_EQ(g.PointMenuContextuel(), (TPoint{r.Right, r.Bottom}));
    // PointMenuContextuel answers in the grid's coordinates, while the menu is opened at a screen
    // position, hence the conversion.
    EXPECT_EQ(menu->FPoint, g.mapToGlobal(QPoint(r.Right, r.Bottom)));

    // The mouse: only over a selected row, at the point.
    const QPoint dessus = CentreBulle(g.CellRect(1, 2));
    QContextMenuEvent surSelection(QContextMenuEvent::Mouse, dessus, g.mapToGlobal(dessus));
    // sendEvent handles the event before it returns, so the count can be read on the next line
    // without emptying the queue.
    QApplication::sendEvent(&g, &surSelection);
    EXPECT_EQ(menu->FOuvertures, 2);
    EXPECT_EQ(menu->FPoint, g.mapToGlobal(dessus));
    const QPoint ailleurs = CentreBulle(g.CellRect(1, 3));
    QContextMenuEvent horsSelection(QContextMenuEvent::Mouse, ailleurs, g.mapToGlobal(ailleurs));
    QApplication::sendEvent(&g, &horsSelection);
    // Row 3 is not selected, so the request over it leaves the count at 2.
    EXPECT_EQ(menu->FOuvertures, 2);

    // The screen may take the request.
    t.P.OnContextPopup = [](QObject*, TPoint, bool& ATraite) { ATraite = true; };
    // Row 2 is still selected and the same keys opened the menu earlier; this time the handler
    // sets ATraite, and the count stays at 2.
    QTest::keyClick(&g, Qt::Key_F10, Qt::ShiftModifier);
    EXPECT_EQ(menu->FOuvertures, 2);
}

// For each validation key, the table gives the step to the next cell to edit, as columns then
// rows. While a new line is being entered, Return goes right, (1, 0), instead of down, (0, 1), the
// forward tab still goes right, and the other keys do not move: (0, 0).
TEST(BullesListe, DirectionSuiteEdition)
{
    using T = TypeToucheDeValidation;
    struct Cas { T touche; TPoint normal; TPoint nouvelleLigne; };
    const Cas cas[] = {
        {T::tvRetour, {0, 1}, {1, 0}},           {T::tvFlecheBas, {0, 1}, {0, 0}},
        {T::tvPageBas, {0, 1}, {0, 0}},          {T::tvTabulationAvant, {1, 0}, {1, 0}},
        {T::tvFin, {1, 0}, {0, 0}},              {T::tvFlecheDroite, {1, 0}, {0, 0}},
        {T::tvFlecheHaut, {0, -1}, {0, 0}},      {T::tvPageHaut, {0, -1}, {0, 0}},
        {T::tvTabulationArriere, {-1, 0}, {0, 0}}, {T::tvDebut, {-1, 0}, {0, 0}},
        {T::tvFlecheGauche, {-1, 0}, {0, 0}},    {T::tvAucune, {0, 0}, {0, 0}},
    };
    TListeBulles t;
    for (const Cas& c : cas) {
        // One grid serves all the cases and the previous turn left the new-line state on, so it is
        // set again before each answer.
        t.G().SetSaisieNouvelleLigne(false);
        EXPECT_EQ(t.G().DirectionSuiteEdition(c.touche), c.normal) << NomValeur(c.touche).toStdString();
        t.G().SetSaisieNouvelleLigne(true);
        EXPECT_EQ(t.G().DirectionSuiteEdition(c.touche), c.nouvelleLigne) << NomValeur(c.touche).toStdString();
    }
}
