/*
 * These tests drive the popup menu, the context-menu model and the HTML listing without showing a
 * real menu. TMenuEssai replaces the modal popup with a counter or an exception, so a call to
 * Popup runs the handlers around it and returns at once. In the model tests, items belong to a
 * QObject declared first and the model is declared after its menu, so destruction runs model,
 * menu, then items. Results are read back from the actions of the menu once Popup has returned.
 */
#include "CommunProduits/Affichage/boutons/VWPopupMenu.h"

#include "CommunProduits/Affichage/drawing/DPI.h"
#include "application/FichePrincipale.h"

#include <QTest>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

// A menu whose popup is counted instead of shown, or raises.
class TMenuEssai : public TVWPopupMenu
{
public:
    int32_t Ouvertures = 0;
    bool Echouer = false;

protected:
    // The override replaces just the modal step, so the events before and after it still come from
    // the real Popup.
    void ExecuterPopup(const QPoint&) override
    {
        ++Ouvertures;
        // Raised after the opening event and before the closing one, which is the moment the first
        // test needs.
        if (Echouer) throw std::runtime_error("popup");
    }
};

struct TJournalMenu
{
    QStringList Notes;
    void Ferme(QObject*) { Notes.append(QStringLiteral("fermé")); }
    void Avant(QObject*) { Notes.append(QStringLiteral("avant")); }
};

// Flattens the top level to one string per action, with "-" for a separator. Texts keep their "&",
// so expected lists must spell accelerators out.
QStringList Textes(const QMenu& AMenu)
{
    QStringList t;
    for (const QAction* a : AMenu.actions()) t.append(a->isSeparator() ? QStringLiteral("-") : a->text());
    return t;
}

TMenuItem* Item(QObject* AParent, const QString& ATexte)
{
    auto* item = new TMenuItem(ATexte, AParent);
    // The caption is set explicitly, so the tests don't depend on what the constructor does with
    // its first argument.
    item->setText(ATexte);
    return item;
}

TEST(VWPopupMenu, PopupClosedFiresEvenWhenThePopupRaises)
{
    TMenuEssai menu;
    TJournalMenu journal;
    menu.OnInitBeforePopup = TNotifyEvent::De<&TJournalMenu::Avant>(&journal);
    menu.OnPopupClosed = TNotifyEvent::De<&TJournalMenu::Ferme>(&journal);
    menu.Popup(10, 10);
    // The same menu is used again, so the second pair of notes also shows that a normal popup
    // leaves the handlers in place.
    menu.Echouer = true;
    EXPECT_THROW(menu.Popup(10, 10), std::runtime_error);
    // Two complete pairs: the raised exception reaches the caller, but after the closing event has
    // fired.
    EXPECT_EQ(journal.Notes, QStringList({"avant", "fermé", "avant", "fermé"}));
}

TEST(MenuContextuel, GroupsRanksAndSeparators)
{
    QObject screen;
    TMenuEssai menu;
    RefPtr<TMenuContextuel> modele(NewObject<TMenuContextuel>(&menu));
    // Rank 0: order of insertion inside the group; groups sorted; captions only break ties.
    modele->Ajouter(Item(&screen, "Zèbre"), 2, 0);
    // Its rank of 0 becomes 1, as one element is already there, which keeps it after "Zèbre"
    // although its caption sorts first.
    modele->Ajouter(Item(&screen, "Abricot"), 2, 0);
    modele->Ajouter(Item(&screen, "Copier"), 1, 0);
    modele->Ajouter(Item(&screen, "&Coller"), 1, 0);
    // Both items of group 3 have the explicit rank 7, so the captions decide and "Alpha" comes
    // before "bêta" despite being added later.
    modele->Ajouter(Item(&screen, "bêta"), 3, 7);
    modele->Ajouter(Item(&screen, "Alpha"), 3, 7);
    menu.Popup(0, 0);
    EXPECT_EQ(Textes(menu), QStringList({"Copier", "&Coller", "-", "Zèbre", "Abricot", "-", "Alpha", "bêta"}));
    // Built again at each popup, not added to.
    menu.Popup(0, 0);
    // Six items and the two lines between three groups make 8; a build that appended would give
    // more.
    EXPECT_EQ(Textes(menu).size(), 8);

    // With one group there is nothing to separate: no line before, after or between its items.
    TMenuEssai seul;
    RefPtr<TMenuContextuel> unGroupe(NewObject<TMenuContextuel>(&seul));
    unGroupe->Ajouter(Item(&screen, "Un"), 4, 0);
    unGroupe->Ajouter(Item(&screen, "Deux"), 4, 0);
    seul.Popup(0, 0);
    EXPECT_EQ(Textes(seul), QStringList({"Un", "Deux"}));
}

TEST(MenuContextuel, CaptionPictureAndClickOfTheElement)
{
    QObject screen;
    TMenuEssai menu;
    const TListeImagesMenu images{QIcon(), QIcon(), QIcon()};
    RefPtr<TMenuContextuel> modele(NewObject<TMenuContextuel>(&menu));
    // The list goes to the elements, not to the menu; the build is expected to hand it on, as the
    // check on Images shows.
    modele->Elements().FImageList = &images;
    TMenuItem* supprimer = Item(&screen, "Supprimer");
    SetIndexImage(supprimer, 0);
    supprimer->setEnabled(false);
    TMenuItem* renommer = Item(&screen, "Renommer");
    SetTagItem(renommer, 42);
    struct TClic
    {
        QObject* Sender = nullptr;
        void Noter(QObject* ASender) { Sender = ASender; }
    } clic;
    renommer->OnClick = TNotifyEvent::De<&TClic::Noter>(&clic);
    // The item's own picture index is 0 and the fifth argument is -1, so the 2 expected below can
    // come from the last argument alone. The empty caption leaves the item's own in use.
    modele->Elements().Ajouter(supprimer, 1, 1, QString(), -1, 2);
    // A caption given here replaces the item's "Renommer", while the tag 42 must still be copied
    // from the item.
    modele->Elements().Ajouter(renommer, 1, 2, QStringLiteral("Renommer la salle"), -1, -1);
    menu.Popup(0, 0);
    ASSERT_EQ(menu.actions().size(), 2);
    QAction* construitSupprimer = menu.actions()[0];
    QAction* construitRenommer = menu.actions()[1];
    EXPECT_EQ(IndexImage(construitSupprimer), 2);   // the disabled picture
    EXPECT_FALSE(construitSupprimer->isEnabled());
    EXPECT_EQ(construitRenommer->text(), QStringLiteral("Renommer la salle"));
    EXPECT_EQ(TagItem(construitRenommer), 42);
    EXPECT_EQ(menu.Images(), &images);
    construitRenommer->trigger();
    // The handler was set on the screen's item, yet the sender it receives is the action built in
    // the menu.
    EXPECT_EQ(clic.Sender, construitRenommer);
}

TEST(MenuContextuel, SubItemsHiddenUnderAHiddenOrDisabledParent)
{
    QObject screen;
    TMenuEssai menu;
    RefPtr<TMenuContextuel> modele(NewObject<TMenuContextuel>(&menu));
    TMenuItem* exporter = Item(&screen, "Exporter");
    auto* sousMenu = new QMenu;
    exporter->setMenu(sousMenu);
    // setMenu takes no ownership, so this menu has no parent and is deleted at the end of the
    // test; its item goes with it.
    sousMenu->addAction(Item(sousMenu, "CSV"));
    exporter->setEnabled(false);
    modele->Ajouter(exporter, 1, 0);
    menu.Popup(0, 0);
    ASSERT_EQ(menu.actions().size(), 1);
    const QList<QAction*> sous = SousItems(menu.actions()[0]);
    ASSERT_EQ(sous.size(), 1);
    EXPECT_EQ(sous[0]->text(), QStringLiteral("CSV"));
    // The source item is visible and enabled. It is hidden in the built menu because its parent is
    // disabled.
    EXPECT_FALSE(sous[0]->isVisible());
    delete sousMenu;
}

struct TFichePrincipaleEssai : QWidget
{
    int32_t Recus = 0;
    bool event(QEvent* AEvent) override
    {
        // Counts the announcement and still passes it on to QWidget, like other events.
        if (AEvent->type() == EvenementAvantMenuContextuel()) ++Recus;
        return QWidget::event(AEvent);
    }
};

TEST(MenuContextuel, TheMainFormHearsOfEachRebuildFirst)
{
    TFichePrincipaleEssai principale;
    DefinirFichePrincipale(&principale);
    TMenuEssai menu;
    RefPtr<TMenuContextuel> modele(NewObject<TMenuContextuel>(&menu));
    menu.Popup(0, 0);
    menu.Popup(0, 0);
    // The test runs no event loop before reading the count, so the notice has to be delivered
    // during Popup itself.
    EXPECT_EQ(principale.Recus, 2);
    // The form is a local variable: it must be unregistered before it goes out of scope, or later
    // tests would reach a destroyed widget.
    DefinirFichePrincipale(nullptr);
    menu.Popup(0, 0);   // no main form: built all the same
    EXPECT_EQ(principale.Recus, 2);
}

TEST(MenuVersHTML, ListsItemsByDepthAndState)
{
    TVWPopupMenu vide;
    // An empty menu gives an empty string, not an empty table.
    EXPECT_EQ(MenuVersHTML(&vide), QString());

    TVWPopupMenu menu;
    struct TRien
    {
        // Does nothing; it is there so that some items have a click event and others have none.
        void Clic(QObject*) {}
    } rien;
    TMenuItem* ouvrir = Item(&menu, "&Ouvrir <fichier> & co");
    ouvrir->OnClick = TNotifyEvent::De<&TRien::Clic>(&rien);
    ouvrir->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    menu.addAction(ouvrir);
    menu.addSeparator();
    auto* sous = new QMenu(&menu);
    sous->setTitle(QStringLiteral("Exporter"));
    menu.addMenu(sous);
    TMenuItem* csv = Item(sous, "CSV");
    csv->OnClick = TNotifyEvent::De<&TRien::Clic>(&rien);
    sous->addAction(csv);
    auto* sousSous = new QMenu(sous);
    sousSous->setTitle(QStringLiteral("Plus"));
    sous->addMenu(sousSous);
    TMenuItem* pdf = Item(sousSous, "PDF");
    pdf->setEnabled(false);
    sousSous->addAction(pdf);
    TMenuItem* cache = Item(&menu, "Caché");
    cache->setVisible(false);
    menu.addAction(cache);

    const QString html = MenuVersHTML(&menu);
    EXPECT_TRUE(html.startsWith(QStringLiteral("<table cellpadding=\"0\"><tr><td style=\"padding-left: 0px;border-top: 1px;\">")))
        << html.toStdString();
    EXPECT_TRUE(html.endsWith(QStringLiteral("</table>")));
    // The accelerator's "&" is dropped, while the one before a space is kept and encoded, as are
    // the angle brackets.
    EXPECT_TRUE(html.contains(QStringLiteral("Ouvrir &lt;fichier&gt; &amp; co</div></td><td>")));
    EXPECT_TRUE(html.contains(QStringLiteral("-----------------")));
    // Indentation is 20 pixels per level: 0 for the menu, 20 for "CSV", 40 for "PDF". "CSV" has an
    // item after it in its sub-menu, so its bottom border is 0; "PDF" and "Caché" are last at
    // their level and get 1.
    EXPECT_TRUE(html.contains(QStringLiteral("padding-left: 20px;\"><div style=\"border-color: gray; padding-left: 5px; padding-right: 5px;border-width: 0 1 0 1px;\">CSV")));
    EXPECT_TRUE(html.contains(QStringLiteral("padding-left: 40px;text-align: center; font-weight: bold;color: gray;\"><div style=\"border-color: gray; padding-left: 5px; padding-right: 5px;border-width: 0 1 1 1px;\">PDF")));
    EXPECT_TRUE(html.contains(QStringLiteral("color: red;\"><div style=\"border-color: gray; padding-left: 5px; padding-right: 5px;border-width: 0 1 1 1px;\">Caché")));
    // Separators, sub-menu titles and hidden items count as rows: four at the top level, two under
    // "Exporter" and one under "Plus".
    EXPECT_EQ(html.count(QStringLiteral("<tr>")), 7);
}

TEST(GlypheMenuVersBitmap, OpaqueAtTheSizeOfACheckMark)
{
    const TGraphic image = GlypheMenuVersBitmap(
        TypeInfoChar::CreateBasic(C_icon_cog, clBlack, TypeOrnaFontState::efsNormal, TypeOrnaFontRatio::rNormal));
    EXPECT_EQ(image.Width(), HauteurCocheMenu());
    EXPECT_EQ(image.Height(), HauteurCocheMenu());
    // An image without an alpha channel shows that the glyph was painted on a filled background.
    EXPECT_FALSE(image.Image().hasAlphaChannel());
}

} // namespace
