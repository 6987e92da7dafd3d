/*
 * Drives the check box and the radio button through Qt's simulated mouse and through their
 * setters, then looks at the state, the rectangles, the events fired and the URLs opened. The
 * fixtures at the top count clicks, replace the application's URL opener and build a shown window
 * holding a box with a link. The link tests need that window painted once before they search the
 * caption for a link point, because the hit test relies on the places painting gives the nodes.
 * The other cases work on controls whose parent is not shown, or only compare converted text.
 */
#include "CommunProduits/Affichage/boutons/VWRadioCheck.h"

#include "CommunProduits/Affichage/html/HtmlContent.h"
#include "CommunProduits/Affichage/html/HtmlDocument.h"
#include "network/UrlDecomposee.h"

#include <QTest>
#include <QUrl>
#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace {

// The event holds the address of the counter, so the counter must stay in place as long as a
// control may fire into it. Two events taken from the same counter compare equal, which the
// give-back test relies on.
struct TCompteurCoches
{
    int32_t Nb = 0;
    void Noter(QObject*) { ++Nb; }
    TNotifyEvent Evenement() { return TNotifyEvent::De<&TCompteurCoches::Noter>(this); }
};

// The URLs the desktop was asked to open, for the life of the case.
struct TOuvreurEssai
{
    QStringList Ouvertes;
    TOuvreurEssai()
    {
        // The opener is shared by the whole application and this lambda captures the object, so
        // the destructor must put an empty opener back. Answering true reports the URL as opened
        // without starting a browser.
        DefinirOuvreurUrl([this](const QUrl& AUrl) {
            Ouvertes << AUrl.toString();
            return true;
        });
    }
    ~TOuvreurEssai() { DefinirOuvreurUrl({}); }
};

// The first point of the caption over a link node.
std::optional<QPoint> PointSurLien(TVWCustomRadioCheck& ACase)
{
    // The scan goes row by row from the top left, so the point found lies on the topmost row the
    // link occupies, at its left end there. A later release to the right of it then stays within
    // the caption.
    const TRect r = ACase.RectCaption();
    for (int y = r.Top; y < r.Bottom; ++y)
        for (int x = r.Left; x < r.Right; ++x) {
            THtmlContent* n = nullptr;
            // A hit on ordinary text also yields a node, so only a node with a URL counts as a
            // link.
            if (ACase.Document().HitTest(x, y, n) && n && !n->URL().isEmpty()) return QPoint(x, y);
        }
    return std::nullopt;
}

struct TCaseAvecLien
{
    // The parent owns the box and frees it with the fixture, hence the raw pointer.
    QWidget Parent;
    TVWCheckBox* Case;
    QPoint Lien;
    explicit TCaseAvecLien()
    {
        Parent.resize(400, 60);
        Case = new TVWCheckBox(&Parent);
        Case->SetHTMLCaption(true);
        Case->SetCaption(QStringLiteral("<a href=\"https://exemple.fr/conditions\">conditions</a> et un texte assez long pour relâcher loin"));
        Parent.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&Parent));
        Case->grab();   // painted once: the nodes have their places
        const std::optional<QPoint> p = PointSurLien(*Case);
        // A fatal assertion cannot be used in a constructor, so a link not found is recorded as a
        // failure and the point falls back to (0, 0).
        EXPECT_TRUE(p.has_value());
        Lien = p.value_or(QPoint());
    }
    // The two points are separate so that a case can press on the link and release elsewhere,
    // which is what tells a link click from a plain one.
    void Cliquer(QPoint APress, QPoint ARelache)
    {
        // the cursor moves onto the link: it must come from elsewhere to be seen moving
        QTest::mouseMove(Case, QPoint(0, 0));
        QTest::mouseMove(Case, APress);
        QTest::mousePress(Case, Qt::LeftButton, {}, APress);
        QTest::mouseRelease(Case, Qt::LeftButton, {}, ARelache);
    }
};

} // namespace

TEST(VWRadioCheck, PlainCaptionsLoseTheirMarksAndUnderlineTheFirstMarkedLetter)
{
    // The expected HTML is built from the same two wrappers throughout: "a&b&c" underlines b, the
    // first marked letter, and merely drops the second mark before c.
    const QString u = QStringLiteral("<span style=\"text-decoration: underline;\">%1</span>");
    auto pre = [](const QString& AIn) { return QStringLiteral("<pre style=\"font-family: Arial;\">%1</pre>").arg(AIn); };
    struct Cas
    {
        QString Caption;
        QString Html;
        QString Texte;
    };
    const Cas cas[] = {
        {QStringLiteral("&Fichier && dossier&"), pre(u.arg(u"F") + QStringLiteral("ichier &amp; dossier")), QStringLiteral("Fichier & dossier")},
        {QStringLiteral("a&b&c"), pre(QStringLiteral("a") + u.arg(u"b") + QStringLiteral("c")), QStringLiteral("abc")},
        {QString(), pre(QString()), QString()},
        {QStringLiteral("x&"), pre(QStringLiteral("x")), QStringLiteral("x")},
        // the marked character is an entity: it is underlined whole
        {QStringLiteral("&<b>"), pre(u.arg(u"&lt;") + QStringLiteral("b&gt;")), QStringLiteral("<b>")},
        {QStringLiteral("un\ndeux&"), pre(QStringLiteral("un<br />deux")), QStringLiteral("undeux")},   // the text runs, without the break
    };
    for (const Cas& c : cas) {
        EXPECT_EQ(TVWCustomRadioCheck::ConversionCaption(c.Caption, false), c.Html) << c.Caption.toStdString();
        QWidget parent;
        auto* b = new TVWCheckBox(&parent);
        b->SetCaption(c.Caption);
        // The document is read back too, which shows that the entities and the underline decode to
        // the text a user sees.
        EXPECT_EQ(b->Document().ToPlainText(QString()).trimmed(), c.Texte) << c.Caption.toStdString();
    }
    // An HTML caption comes back unchanged, its ampersand included, since accelerator marks exist
    // in plain captions only.
    EXPECT_EQ(TVWCustomRadioCheck::ConversionCaption(QStringLiteral("<b>&x</b>"), true), QStringLiteral("<b>&x</b>"));
}

TEST(VWRadioCheck, SizesAndRectanglesOfTheBoxAndTheCaption)
{
    QWidget parent;
    parent.resize(500, 300);
    auto* vide = new TVWCheckBox(&parent);
    vide->SetHTMLCaption(true);
    // With an empty HTML caption only the box is left: 11 wide, and the minimum height of 17.
    EXPECT_EQ(vide->size(), QSize(11, 17));

    auto* texteVide = new TVWCheckBox(&parent);
    // No caption was ever set here, yet the plain mode already wraps the empty text in its "pre",
    // so the document is not empty.
    EXPECT_FALSE(texteVide->Document().HTMLString().isEmpty());

    auto* ligne = new TVWCheckBox(&parent);
    ligne->SetCaption(QStringLiteral("Une ligne"));
    EXPECT_EQ(ligne->RectCase().Left, 0);
    EXPECT_EQ(ligne->RectCase().Right, 11);
    EXPECT_EQ(ligne->RectCaption().Left, 14);   // the layout starts at 16, the caption 2 before
    EXPECT_EQ(ligne->RectCaption().Top, 1);
    // The box sets a floor of 17 for the height; a taller caption takes over, with one pixel below
    // it.
    EXPECT_EQ(ligne->height(), std::max(17, ligne->RectCaption().Bottom + 1));
    EXPECT_EQ(ligne->width(), ligne->RectCaption().Right);
    EXPECT_GT(ligne->width(), 40);

    auto* radio = new TVWRadioButton(&parent);
    radio->SetCaption(QStringLiteral("Une ligne"));
    EXPECT_EQ(radio->RectCase().Right, 12);
    EXPECT_EQ(radio->RectCaption().Left, 14);   // 12 + 4 - 2

    // The layout is mirrored: the caption starts at 0 and the box sits flush with the right edge,
    // so at a width of 80 it would span 69 to 80.
    ligne->SetAlignment(TLeftRight::taLeftJustify);
    EXPECT_EQ(ligne->RectCase().Right, ligne->width());
    EXPECT_EQ(ligne->RectCase().Left, ligne->width() - 11);
    EXPECT_EQ(ligne->RectCaption().Left, 0);

    // a long caption wraps within its target width
    auto* longue = new TVWCheckBox(&parent);
    longue->SetWordWrap(true);
    longue->SetTargetWidth(150);
    longue->SetCaption(QStringLiteral("Une légende bien trop longue pour tenir sur une seule ligne de cent cinquante pixels"));
    EXPECT_LE(longue->width(), 150);
    EXPECT_GT(longue->height(), 30);
}

TEST(VWRadioCheck, TargetSizeReadsAtTheCurrentResolution)
{
    QWidget parent;
    auto* b = new TVWCheckBox(&parent);
    b->SetTargetWidth(300);
    EXPECT_EQ(b->TargetWidth(), 300);
    // stored at half the current resolution: twice as long now (300 at 96 reads 600 at 192)
    b->TailleCible().PPILargeur = 48;
    EXPECT_EQ(b->TargetWidth(), 600);
    b->TailleCible().PPILargeur = 0;   // stored while designing: unscaled
    EXPECT_EQ(b->TargetWidth(), 300);
}

TEST(VWRadioCheck, LinkClicksOpenWebAddressesAndLeaveTheBox)
{
    {
        // In each block the opener is declared before the box and is therefore destroyed after it,
        // so it is in place for the whole life of the box.
        TOuvreurEssai ouvreur;
        TCaseAvecLien c;
        TCompteurCoches clics;
        c.Case->OnClick = clics.Evenement();
        c.Cliquer(c.Lien, c.Lien);
        EXPECT_EQ(ouvreur.Ouvertes, QStringList{QStringLiteral("https://exemple.fr/conditions")});
        EXPECT_FALSE(c.Case->Checked());
        EXPECT_EQ(clics.Nb, 0);
    }
    {
        TOuvreurEssai ouvreur;
        TCaseAvecLien c;
        // AExecute is left untouched and the link still opens, so it reaches the handler as true;
        // ACheck alone adds the toggle.
        c.Case->OnBeforeBrowse = [](QObject*, THtmlContent*, bool&, bool& ACheck) { ACheck = true; };
        c.Cliquer(c.Lien, c.Lien);
        EXPECT_EQ(ouvreur.Ouvertes.size(), 1);
        EXPECT_TRUE(c.Case->Checked());
    }
    {
        TOuvreurEssai ouvreur;
        TCaseAvecLien c;
        // Here ACheck is left untouched and the box stays unchecked, so refusing to open the link
        // does not turn the click into a plain one.
        c.Case->OnBeforeBrowse = [](QObject*, THtmlContent*, bool& AExecute, bool&) { AExecute = false; };
        c.Cliquer(c.Lien, c.Lien);
        EXPECT_TRUE(ouvreur.Ouvertes.isEmpty());
        EXPECT_FALSE(c.Case->Checked());
    }
    {
        // a release far from the press is a plain click: the box toggles, no link opens
        TOuvreurEssai ouvreur;
        TCaseAvecLien c;
        // The release is 60 pixels to the right, still inside the control, since Qt drops a click
        // released outside the button.
        c.Cliquer(c.Lien, c.Lien + QPoint(60, 0));
        EXPECT_TRUE(ouvreur.Ouvertes.isEmpty());
        EXPECT_TRUE(c.Case->Checked());
    }
    {
        // a link of another scheme is never opened, nor retried as a web address
        TOuvreurEssai ouvreur;
        TCaseAvecLien c;
        c.Case->SetCaption(QStringLiteral("<a href=\"file:///etc/passwd\">fichier</a> et la suite du texte de la case"));
        // The new caption rebuilt the document, so it must be painted again before its nodes can
        // be hit, and the point kept in the fixture no longer applies.
        c.Case->grab();
        const std::optional<QPoint> p = PointSurLien(*c.Case);
        ASSERT_TRUE(p.has_value());
        c.Cliquer(*p, *p);
        EXPECT_TRUE(ouvreur.Ouvertes.isEmpty());
        EXPECT_FALSE(c.Case->Checked());
    }
}

TEST(VWRadioCheck, RebuildingTheCaptionForgetsTheRememberedLink)
{
    TOuvreurEssai ouvreur;
    TCaseAvecLien c;
    QTest::mouseMove(c.Case, QPoint(0, 0));
    QTest::mouseMove(c.Case, c.Lien);
    // Moving the mouse is enough to remember a link; no button has been pressed yet.
    ASSERT_NE(c.Case->LienMemorise(), nullptr);
    c.Case->SetCaption(QStringLiteral("Plus de lien ici, seulement un texte un peu long"));
    EXPECT_EQ(c.Case->LienMemorise(), nullptr);
    // The press goes to the old link's point with no mouse move before it, so a pointer kept from
    // the former document would be used here. The click has to toggle the box instead.
    QTest::mousePress(c.Case, Qt::LeftButton, {}, c.Lien);
    QTest::mouseRelease(c.Case, Qt::LeftButton, {}, c.Lien);
    EXPECT_TRUE(ouvreur.Ouvertes.isEmpty());
    EXPECT_TRUE(c.Case->Checked());
}

TEST(VWRadioCheck, ClicksToggleCheckBoxesAndCheckRadioButtonsOfTheirGroupOnly)
{
    QWidget parent, autreParent;
    parent.resize(300, 200);
    auto* a = new TVWRadioButton(&parent);
    auto* b = new TVWRadioButton(&parent);
    auto* autreGroupe = new TVWRadioButton(&parent);
    autreGroupe->SetGroupeIndex(1);
    auto* ailleurs = new TVWRadioButton(&autreParent);
    for (TVWRadioButton* r : {a, b, autreGroupe, ailleurs}) r->SetCaption(QStringLiteral("Choix"));
    // These two are checked before the counters are attached and must stay checked to the end: one
    // differs by its group index, the other by its parent.
    autreGroupe->SetChecked(true);
    ailleurs->SetChecked(true);
    TCompteurCoches clicsA, clicsB;
    a->OnClick = clicsA.Evenement();
    b->OnClick = clicsB.Evenement();

    // Checking a radio button from code counts as a click and fires OnClick once.
    a->SetChecked(true);
    EXPECT_EQ(clicsA.Nb, 1);
    // The point (5, 8) is inside the box, left of the caption, so the caption's nodes play no
    // part.
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(5, 8));
    EXPECT_TRUE(b->Checked());
    EXPECT_FALSE(a->Checked());
    EXPECT_TRUE(autreGroupe->Checked());
    EXPECT_TRUE(ailleurs->Checked());
    EXPECT_EQ(clicsB.Nb, 1);
    // a click on a checked radio button says nothing
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(5, 8));
    EXPECT_TRUE(b->Checked());
    EXPECT_EQ(clicsB.Nb, 1);
    EXPECT_FALSE(a->autoExclusive());

    // a radio button is checked exactly when it is a tab stop
    EXPECT_TRUE(b->TabStop());
    EXPECT_FALSE(a->TabStop());
    // The link works both ways: removing the tab stop unchecks b, and giving one to a checks it.
    b->SetTabStop(false);
    EXPECT_FALSE(b->Checked());
    a->SetTabStop(true);
    EXPECT_TRUE(a->Checked());

    auto* cb = new TVWCheckBox(&parent);
    cb->SetCaption(QStringLiteral("Case"));
    // With the grayed state allowed the clicks run unchecked, checked, grayed, unchecked, and each
    // of the three steps fires OnClick.
    cb->SetAllowGrayed(true);
    TCompteurCoches clicsCb;
    cb->OnClick = clicsCb.Evenement();
    QTest::mouseClick(cb, Qt::LeftButton, {}, QPoint(5, 8));
    EXPECT_EQ(cb->State(), TCheckBoxState::cbChecked);
    QTest::mouseClick(cb, Qt::LeftButton, {}, QPoint(5, 8));
    EXPECT_EQ(cb->State(), TCheckBoxState::cbGrayed);
    EXPECT_FALSE(cb->EstCoche());
    QTest::mouseClick(cb, Qt::LeftButton, {}, QPoint(5, 8));
    EXPECT_EQ(cb->State(), TCheckBoxState::cbUnchecked);
    EXPECT_EQ(clicsCb.Nb, 3);
}

TEST(VWRadioCheck, SettingWithoutClickFiresNothingAndGivesTheEventBack)
{
    QWidget parent;
    auto* cb = new TVWCheckBox(&parent);
    auto* rb = new TVWRadioButton(&parent);
    TCompteurCoches clics;
    for (TVWCustomRadioCheck* c : std::initializer_list<TVWCustomRadioCheck*>{cb, rb}) {
        c->OnClick = clics.Evenement();
        // The counter is shared by both controls and already stands at 1 when the radio button's
        // turn comes, so it is compared with its value just before the call.
        const int32_t avant = clics.Nb;
        TVWCustomRadioCheck::SetCheckedSansClick(c, true);
        EXPECT_TRUE(c->Checked());
        EXPECT_EQ(clics.Nb, avant);
        EXPECT_EQ(c->OnClick, clics.Evenement());
        c->SetChecked(false);
    }
    EXPECT_EQ(clics.Nb, 1);   // the check box's own setter clicks; unchecking a radio does not
    // The two silent setters are called with OnClick attached, so a count still at 1 afterwards
    // proves they fired nothing.
    cb->SetEtatSansClick(true);
    EXPECT_TRUE(cb->EstCoche());
    rb->SetCheckedParProgramme(true);
    EXPECT_TRUE(rb->Checked());
    EXPECT_EQ(clics.Nb, 1);
}

TEST(VWRadioCheck, HitNodeEventsTakeTheClick)
{
    QWidget parent;
    parent.resize(300, 60);
    auto* cb = new TVWCheckBox(&parent);
    cb->SetHTMLCaption(true);
    cb->SetCaption(QStringLiteral("<span id=\"zone\" title=\"Explication\">Zone active</span> du texte"));
    parent.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&parent));
    cb->grab();
    QString vu;
    cb->HitNodeMouseUp = [&vu](QObject*, TEtatSouris, const std::vector<THtmlBlock*>&, const std::vector<THtmlInLine*>& AInlines) {
        // The list may hold nodes without an Id, so only a named one is noted; the handler answers
        // true, and so takes the click, once one is found.
        for (const THtmlInLine* n : AInlines)
            if (!n->Id().isEmpty()) vu = n->Id();
        return !vu.isEmpty();
    };
    const TRect r = cb->RectCaption();
    // Six pixels in from the caption's left edge and halfway down falls on the first words, inside
    // the span.
    const QPoint p(r.Left + 6, (r.Top + r.Bottom) / 2);
    QTest::mouseClick(cb, Qt::LeftButton, {}, p);
    EXPECT_EQ(vu, QStringLiteral("zone"));
    EXPECT_FALSE(cb->Checked());
    // outside every node the event does not fire and the box toggles
    vu.clear();
    QTest::mouseClick(cb, Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_TRUE(vu.isEmpty());
    EXPECT_TRUE(cb->Checked());
}
