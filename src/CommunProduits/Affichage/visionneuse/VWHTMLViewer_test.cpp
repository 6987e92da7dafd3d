#include "CommunProduits/Affichage/visionneuse/VisionneuseEssai_test.h"

#include "core/DictionnaireExtensions.h"
#include "core/ObjetInterfacable.h"
#include "serialisation/options/OptionsLibrairies.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QFileInfo>
#include <QMenu>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

QString Paragraphes(int32_t ANombre, const QString& AFin = {})
{
    QString h;
    for (int32_t i = 0; i < ANombre; ++i) h += QStringLiteral("<p>Ligne %1 du journal des traitements</p>").arg(i);
    return h + AFin;
}

struct TOptionDebug
{
    bool avant = GOptionsLibrairies.debug;
    explicit TOptionDebug(bool AValeur) { GOptionsLibrairies.debug = AValeur; }
    ~TOptionDebug() { GOptionsLibrairies.debug = avant; }
};

} // namespace

// The viewer's size from the layout width and the maximum height.
TEST(VWHTMLViewer, SizesItselfToItsTextOrScrolls)
{
    const QString court = QStringLiteral("<p>Sauvegarde terminée.</p>");
    {
        TVisionneuseEssai e;
        e.Montrer();
        e.v->SetTailleAuto(300, 65535);
        e.v->SetHTML(court);
        const int32_t barre = e.v->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, e.v);
        EXPECT_EQ(barre, 17);
        const TRect r = e.v->CalculerTaille(300 + barre);
        EXPECT_LT(r.Right, 300);
        EXPECT_EQ(e.v->width(), r.Right + barre);
        EXPECT_EQ(e.v->height(), r.Bottom);
        EXPECT_FALSE(e.v->verticalScrollBar()->isVisible());
        // A maximum of 0 leaves the height to the control.
        e.v->resize(e.v->width(), 123);
        e.v->SetTailleAuto(300, 0);
        e.v->SetHTML(court);
        EXPECT_EQ(e.v->height(), 123);
    }
    for (const bool sansBarre : {false, true}) {
        TVisionneuseEssai e({400, 300});
        e.Montrer();
        e.v->SetRemoveScroll(sansBarre);
        e.v->SetTailleAuto(0, 100);
        e.v->SetHTML(Paragraphes(20));
        EXPECT_EQ(e.v->height(), 100) << sansBarre;
        EXPECT_EQ(e.v->width(), 400);
        EXPECT_EQ(e.v->verticalScrollBar()->isVisible(), !sansBarre);
        EXPECT_EQ(e.v->Zone()->width(), sansBarre ? 400 : 400 - 17);
        if (!sansBarre) {
            EXPECT_GT(e.v->verticalScrollBar()->maximum(), 300);
        }
    }
}

// A long journal is laid out at full height and can be scrolled to its end.
TEST(VWHTMLViewer, TheEndOfAVeryTallDocumentIsShown)
{
    TVisionneuseEssai e({400, 300});
    e.Montrer();
    e.v->SetHTML(Paragraphes(3600, QStringLiteral("<p>fin du journal</p>")));
    THtmlInLine* fin = NoeudTexte(e.v->Document(), QStringLiteral("fin du journal"));
    ASSERT_NE(fin, nullptr);
    ASSERT_FALSE(fin->Rects().empty());
    const TRect r = fin->Rects().front();
    EXPECT_GT(r.Top, 70000);
    EXPECT_GE(e.v->Zone()->height(), r.Bottom);
    e.v->setFocus();
    QTest::keyClick(e.v, Qt::Key_End);
    EXPECT_EQ(e.v->verticalScrollBar()->value(), e.v->verticalScrollBar()->maximum());
    QApplication::processEvents();
    const QImage image = e.v->viewport()->grab().toImage();
    // The last line's text is painted where the viewport shows it.
    const QPoint hautGauche = e.Ecran({r.Left, r.Top}), basDroit = e.Ecran({r.Right, r.Bottom});
    ASSERT_TRUE(image.rect().contains(hautGauche) && image.rect().contains(basDroit - QPoint(1, 1)));
    int32_t encre = 0;
    for (int32_t y = hautGauche.y(); y < basDroit.y(); ++y)
        for (int32_t x = hautGauche.x(); x < basDroit.x(); ++x) encre += image.pixelColor(x, y) != QColor(Qt::white);
    EXPECT_GT(encre, 20);
    // Scrolling paints the part that comes into view from the kept drawing, without a layout.
    const int64_t avant = e.MisesEnPage();
    for (int32_t i = 0; i < 5; ++i) {
        QTest::keyClick(e.v, Qt::Key_PageUp);
        e.v->Zone()->repaint();
    }
    EXPECT_EQ(e.MisesEnPage(), avant);
}

TEST(VWHTMLViewer, AlignedViewersKeepTheirWidthOrWholeSize)
{
    struct Cas
    {
        TAlign align;
        bool largeurGardee, hauteurGardee;
    };
    for (const Cas c : {Cas{TAlign::alClient, true, true}, Cas{TAlign::alTop, true, false}, Cas{TAlign::alNone, false, false}}) {
        TVisionneuseEssai e({400, 300});
        DefinirAlignement(e.v, c.align);
        e.Montrer();
        e.v->SetTailleAuto(200, 65535);
        e.v->SetHTML(QStringLiteral("<p>Deux mots</p>"));
        EXPECT_EQ(e.v->width() == 400, c.largeurGardee) << int(c.align);
        EXPECT_EQ(e.v->height() == 300, c.hauteurGardee) << int(c.align);
    }
}

TEST(VWHTMLViewer, EmptyDocumentKeepsTheHeightWithoutBar)
{
    TVisionneuseEssai e({400, 150});
    e.Montrer();
    e.v->SetTailleAuto(0, 65535);
    EXPECT_FALSE(e.v->SetHTML(QString()));
    EXPECT_EQ(e.v->height(), 150);
    EXPECT_FALSE(e.v->verticalScrollBar()->isVisible());
}

// Ctrl and the wheel: doubling up to 1, steps of 1 above, labelled; Ctrl+0 back to 1.
TEST(VWHTMLViewer, CtrlWheelZoomsInStepsAndCtrlZeroResets)
{
    TVisionneuseEssai e({600, 400});
    e.Montrer();
    e.v->SetHTML(Paragraphes(5));
    auto etape = [&](int ADelta) {
        e.Molette(ADelta, Qt::ControlModifier);
        return std::pair(e.v->Document().ZoomFactor(), e.v->LibelleZoom());
    };
    EXPECT_EQ(etape(120), std::pair(2.0f, QStringLiteral("X 2")));
    EXPECT_EQ(etape(120), std::pair(3.0f, QStringLiteral("X 3")));
    EXPECT_TRUE(e.v->Timer(TVWCustomHTMLViewer::tmZoom)->isActive());
    EXPECT_EQ(e.v->Timer(TVWCustomHTMLViewer::tmZoom)->interval(), 500);
    e.v->setFocus();
    const int64_t avant = e.MisesEnPage();
    QTest::keyClick(e.v, Qt::Key_0, Qt::ControlModifier);
    EXPECT_EQ(e.v->Document().ZoomFactor(), 1.0f);
    EXPECT_GT(e.MisesEnPage(), avant);
    EXPECT_EQ(etape(-120), std::pair(0.5f, QStringLiteral("X 0.50")));
    EXPECT_EQ(etape(-120), std::pair(0.25f, QStringLiteral("X 0.25")));
    EXPECT_EQ(etape(-120), std::pair(0.25f, QStringLiteral("X 0.25")));
    // The new layout waits for the timer; then the post-zoom event.
    int postZoom = 0;
    e.v->OnPostZoom = [&postZoom](TVWCustomHTMLViewer*) { ++postZoom; };
    const int64_t attente = e.MisesEnPage();
    e.v->TraiterMinuterie(TVWCustomHTMLViewer::tmZoom);
    EXPECT_GT(e.MisesEnPage(), attente);
    EXPECT_EQ(postZoom, 1);
}

TEST(VWHTMLViewer, SmallViewerIgnoresCtrlWheelUnlessDebug)
{
    for (const bool debug : {false, true}) {
        const TOptionDebug option(debug);
        TVisionneuseEssai e({120, 60});
        e.Montrer();
        e.v->SetHTML(QStringLiteral("<p>x</p>"));
        e.Molette(120, Qt::ControlModifier);
        EXPECT_EQ(e.v->Document().ZoomFactor(), debug ? 2.0f : 1.0f) << debug;
    }
}

TEST(VWHTMLViewer, DeveloperMenuShowsOnlyTheCopyWithoutDebug)
{
    for (const bool debug : {false, true}) {
        const TOptionDebug option(debug);
        TVisionneuseEssai e;
        e.Montrer();
        e.v->SetHTML(QStringLiteral("<p>Texte à copier</p>"));
        e.v->PreparerMenu({5, 5});
        QStringList visibles;
        for (QAction* a : e.v->Menu()->actions())
            if (a->isVisible()) visibles << (a->isSeparator() ? QStringLiteral("-") : a->text());
        if (!debug) {
            EXPECT_EQ(visibles, (QStringList{QStringLiteral("-"), QStringLiteral("Copier la sélection")}));
        } else {
            EXPECT_EQ(visibles.size(), 11);
        }
        QAction* copier = e.v->ElementDuMenu(TVWCustomHTMLViewer::mnuCopier);
        EXPECT_FALSE(copier->isEnabled());
        e.v->SelectionnerTout();
        e.v->PreparerMenu({5, 5});
        EXPECT_TRUE(copier->isEnabled());
        e.v->SetSelectText(false);
        e.v->PreparerMenu({5, 5});
        EXPECT_FALSE(copier->isVisible());
        // The developer commands: one per item with a click handler, tagged by position.
        const TDbgCommandList commandes = e.v->GetCommandesDebug();
        ASSERT_EQ(commandes.size(), 9);
        EXPECT_EQ(commandes.front().Name, QStringLiteral("Afficher les contours des blocs"));
        EXPECT_EQ(commandes.back().Tag, 10);
    }
}

// The menu is made only when a context menu is asked for (showing and grabbing a viewer do not
// lay it out), and a right click shows the items it always showed: texts, order, visibility,
// enabled and checked states. Row: text | visible | enabled | check ("o" unchecked, "x" checked).
TEST(VWHTMLViewer, RightClickMakesTheMenuWithItsItems)
{
    const QStringList developpeur{
        QStringLiteral("Afficher les contours des blocs|1|1|o"), QStringLiteral("Afficher les contours des inlines|1|1|o"),
        QStringLiteral("Afficher les parents|1|1|"),             QStringLiteral("Voir debugger|1|1|o"),
        QStringLiteral("Voir le source|1|1|"),                   QStringLiteral("SaveToFile|1|1|"),
        QStringLiteral("Extraire le texte|1|1|"),                QStringLiteral("Navigation automatique|1|0|o"),
        QStringLiteral("Recharger|1|1|")};
    struct TCas
    {
        bool Debug, Selection;
        QStringList Attendu;
    };
    // Without the debug option the developer items are there but hidden (and so not enabled).
    QStringList caches;
    for (const QString& l : developpeur) caches << l.section(u'|', 0, 0) + QStringLiteral("|0|0|") + l.section(u'|', 3);
    const TCas cas[] = {
        {false, false, caches + QStringList{QStringLiteral("-|1|1|"), QStringLiteral("Copier la sélection|1|0|")}},
        {false, true, caches + QStringList{QStringLiteral("-|1|1|"), QStringLiteral("Copier la sélection|1|1|")}},
        {true, false, developpeur + QStringList{QStringLiteral("-|1|1|"), QStringLiteral("Copier la sélection|1|0|")}},
        {true, true, developpeur + QStringList{QStringLiteral("-|1|1|"), QStringLiteral("Copier la sélection|1|1|")}},
    };
    for (const TCas& c : cas) {
        SCOPED_TRACE(testing::Message() << c.Debug << c.Selection);
        const TOptionDebug option(c.Debug);
        TVisionneuseEssai e;
        e.Montrer();
        e.v->SetHTML(QStringLiteral("<p>Texte à copier</p>"));
        e.fenetre.grab();
        EXPECT_EQ(e.v->findChild<QMenu*>(), nullptr);
        if (c.Selection) e.v->SelectionnerTout();
        const QPoint p(20, 10);
        QContextMenuEvent clic(QContextMenuEvent::Mouse, p, e.v->viewport()->mapToGlobal(p));
        QApplication::sendEvent(e.v->viewport(), &clic);
        QMenu* menu = e.v->findChild<QMenu*>();
        ASSERT_NE(menu, nullptr);
        EXPECT_TRUE(menu->isVisible());
        QStringList lignes;
        for (const QAction* a : menu->actions())
            lignes << QStringLiteral("%1|%2|%3|%4")
                          .arg(a->isSeparator() ? QStringLiteral("-") : a->text())
                          .arg(int(a->isVisible()))
                          .arg(int(a->isEnabled()))
                          .arg(a->isCheckable() ? (a->isChecked() ? QStringLiteral("x") : QStringLiteral("o")) : QString());
        EXPECT_EQ(lignes, c.Attendu);
        menu->hide();
        // The same menu again, with the state the user left.
        e.v->ElementDuMenu(TVWCustomHTMLViewer::mnuContoursBlocs)->setChecked(true);
        QApplication::sendEvent(e.v->viewport(), &clic);
        EXPECT_EQ(e.v->findChildren<QMenu*>().size(), 1);
        EXPECT_TRUE(menu->actions().front()->isChecked());
        menu->hide();
    }
}

// Every key stays in the viewer: a shortcut of the window does not fire, and Ctrl+A selects.
TEST(VWHTMLViewer, KeysAreTheViewers)
{
    TVisionneuseEssai e;
    QAction raccourci(&e.fenetre);
    raccourci.setShortcut(QKeySequence(Qt::CTRL | Qt::Key_A));
    e.fenetre.addAction(&raccourci);
    int declenche = 0;
    QObject::connect(&raccourci, &QAction::triggered, [&declenche] { ++declenche; });
    e.Montrer();
    QApplication::setActiveWindow(&e.fenetre);
    e.v->SetHTML(QStringLiteral("<p>un</p><p>deux</p>"));
    e.v->setFocus();
    int toucheVue = 0;
    e.v->OnKeyDown = [&toucheVue](TVWCustomHTMLViewer*) { ++toucheVue; };
    QTest::keyClick(e.v, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(e.v, Qt::Key_X);
    EXPECT_EQ(declenche, 0);
    EXPECT_EQ(toucheVue, 0);
    EXPECT_EQ(e.v->GetTexteSelection(), QStringLiteral("un\r\ndeux"));
}

// Resizes wait 50 ms of quiet, scrolling 500 ms before the post-scroll event.
TEST(VWHTMLViewer, ResizesAndScrollsAreDebounced)
{
    TVisionneuseEssai e({400, 200});
    e.Montrer();
    e.v->SetHTML(Paragraphes(40));
    const int64_t avant = e.MisesEnPage();
    e.v->resize(380, 200);
    e.v->resize(360, 200);
    QTimer* t1 = e.v->Timer(TVWCustomHTMLViewer::tmRedimension);
    EXPECT_TRUE(t1->isActive());
    EXPECT_EQ(t1->interval(), 50);
    EXPECT_EQ(e.MisesEnPage(), avant);
    e.v->TraiterMinuterie(TVWCustomHTMLViewer::tmRedimension);
    EXPECT_FALSE(t1->isActive());
    EXPECT_EQ(e.v->Zone()->width(), 360 - 17);
    int postScroll = 0;
    e.v->OnPostScroll = [&postScroll](TVWCustomHTMLViewer*) { ++postScroll; };
    e.v->verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    e.Molette(-120, {});
    QTimer* t6 = e.v->Timer(TVWCustomHTMLViewer::tmDefilement);
    EXPECT_TRUE(t6->isActive());
    EXPECT_EQ(t6->interval(), 500);
    EXPECT_EQ(postScroll, 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return postScroll == 1; }, 2000));
}

// A viewer resized one size after another shows, at each, what a new viewer of that size shows,
// scrolled where it is; a field hovered there is drawn again at the viewer's width.
TEST(VWHTMLViewer, EachSizeShowsWhatANewViewerOfThatSizeShows)
{
    const QString texte = QStringLiteral("<p>Nom <input type=\"text\" value=\"nom\"> suite</p>") + Paragraphes(30);
    const auto vue = [](TVisionneuseEssai& AEssai) { return AEssai.v->viewport()->grab().toImage(); };
    struct Cas
    {
        QSize Taille;
        int32_t Defilement;
    };
    const Cas cas[] = {{{400, 300}, 0}, {{250, 150}, 0}, {{350, 250}, 40}, {{500, 400}, 0},
                       {{200, 450}, 120}, {{300, 100}, 0}};
    TVisionneuseEssai e({400, 300});
    e.MontrerActive(texte);
    for (const Cas& c : cas) {
        SCOPED_TRACE(QStringLiteral("%1 x %2").arg(c.Taille.width()).arg(c.Taille.height()).toStdString());
        e.v->resize(c.Taille);
        e.v->TraiterMinuterie(TVWCustomHTMLViewer::tmRedimension);
        e.v->verticalScrollBar()->setValue(c.Defilement);
        QApplication::processEvents();
        TVisionneuseEssai neuve(c.Taille);
        neuve.MontrerActive(texte);
        neuve.v->verticalScrollBar()->setValue(c.Defilement);
        QApplication::processEvents();
        ASSERT_EQ(e.v->Zone()->geometry(), neuve.v->Zone()->geometry());
        EXPECT_TRUE(vue(e) == vue(neuve));
        // hovered: drawn again alone in the kept drawing, over the band shown
        const TPoint champ = Milieu(NoeudDuType(e.v->Document(), TypeHtmlInLine::hiInput)->Rects().front());
        e.Survoler(champ);
        neuve.Survoler(champ);
        QApplication::processEvents();
        EXPECT_TRUE(vue(e) == vue(neuve));
        e.Survoler({-5, -5});
        QApplication::processEvents();
    }
}

// A timer that finds the layout still valid keeps the band's picture: what is shown after it is
// what the same state painted anew shows (a field hovered or left meanwhile, the
// view scrolled), and a layout made again because the text changed is shown, not the kept picture.
TEST(VWHTMLViewer, ATimerThatFindsTheLayoutValidShowsTheCurrentState)
{
    const QString texte = QStringLiteral("<p>Nom <input type=\"text\" value=\"nom\"> suite</p>") + Paragraphes(30);
    const auto vue = [](TVisionneuseEssai& AEssai) { return AEssai.v->viewport()->grab().toImage(); };
    const auto champ = [](TVisionneuseEssai& AEssai) { return NoeudDuType(AEssai.v->Document(), TypeHtmlInLine::hiInput); };
    struct Cas
    {
        const char* Nom;
        bool Survole;
        int32_t Defilement;
        const char* Valeur;   // given to the field behind the viewer's back, the layout then invalidated
    };
    const Cas cas[] = {{"survole", true, 0, nullptr},     {"quitte", false, 0, nullptr},
                       {"defile", false, 40, nullptr},    {"survole puis defile", true, 40, nullptr},
                       {"valeur changee", false, 0, "autre valeur"}, {"valeur survolee", true, 0, "x"}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Nom);
        TVisionneuseEssai e({400, 300});
        e.MontrerActive(texte);
        QApplication::processEvents();
        const TPoint p = Milieu(champ(e)->Rects().front());
        e.Survoler(p);
        QApplication::processEvents();
        if (!c.Survole) {
            e.Survoler({-5, -5});
            QApplication::processEvents();
        }
        e.v->verticalScrollBar()->setValue(c.Defilement);
        QApplication::processEvents();
        if (c.Valeur) {
            champ(e)->SetValue(QString::fromUtf8(c.Valeur));
            e.v->Document().InvaliderMiseEnPage();
        }
        const int64_t avant = e.MisesEnPage();
        e.v->TraiterMinuterie(TVWCustomHTMLViewer::tmRedimension);
        EXPECT_EQ(e.MisesEnPage() - avant, c.Valeur ? 1 : 0);
        QApplication::processEvents();

        const QImage montre = vue(e);
        const QRect zone = e.v->Zone()->geometry();
        // the same state painted anew (the viewer's colour given again drops the band's picture)
        e.v->SetColor(clWhite);
        QApplication::processEvents();
        ASSERT_EQ(e.v->Zone()->geometry(), zone);
        EXPECT_TRUE(montre == vue(e));
    }
}

namespace {

class TDebuggerEssai : public TAvecInterfaces<TObjetInterfacable, IHtmlTVDebugger>
{
    VW_CLASS(TDebuggerEssai, TObjetInterfacable)
public:
    TDebuggerEssai() : inherited(true) { FFenetre = new QWidget(nullptr, Qt::Window); }
    QWidget* Fenetre() override { return FFenetre; }
    void Remplir() override {}
    void AfficherNoeud(THtmlContent*) override {}

private:
    QWidget* FFenetre;
};

class TInstanciateurDebuggerEssai : public TAvecInterfaces<TObjetInterfacable, IInstanciateurTVDebugger>
{
    VW_CLASS(TInstanciateurDebuggerEssai, TObjetInterfacable)
public:
    TInstanciateurDebuggerEssai() : inherited(true) {}
    RefPtr<IHtmlTVDebugger> CreerDebugger(TVWCustomHTMLViewer*) override
    {
        return RefPtr<IHtmlTVDebugger>(NewObject<TDebuggerEssai>());
    }
};

} // namespace

TEST(VWHTMLViewer, SecondDebuggerOpensWhereTheFirstWasLeft)
{
    TVisionneuseEssai e1, e2;
    e1.Montrer();
    e2.Montrer();
    e1.v->SetHTML(QStringLiteral("<p>un</p>"));
    e2.v->SetHTML(QStringLiteral("<p>deux</p>"));
    QApplication::processEvents();
    // Without a factory the item does nothing.
    e1.v->AfficherDebugger(true);
    EXPECT_EQ(e1.v->Debugger(), nullptr);
    const RefPtr<IInstanciateurTVDebugger> fabrique(NewObject<TInstanciateurDebuggerEssai>());
    TSingletonDictionnaireExtensions::GetDictionnaireExtensions()->Ajouter<IInstanciateurTVDebugger>(fabrique.Get());
    e1.v->AfficherDebugger(true);
    ASSERT_NE(e1.v->Debugger(), nullptr);
    // opened before any context menu: its items exist, so the hovered node is followed
    QMenu* menu = e1.v->findChild<QMenu*>();
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(menu->isVisible());
    EXPECT_TRUE(e1.v->ElementDuMenu(TVWCustomHTMLViewer::mnuNavigationAuto)->isEnabled());
    EXPECT_TRUE(e1.v->ElementDuMenu(TVWCustomHTMLViewer::mnuNavigationAuto)->isChecked());
    EXPECT_TRUE(e1.v->ElementDuMenu(TVWCustomHTMLViewer::mnuDebugger)->isChecked());
    QWidget* f1 = e1.v->Debugger()->Fenetre();
    f1->setGeometry(130, 140, 310, 220);
    const QRect laissee = f1->geometry();
    f1->close();
    EXPECT_EQ(e1.v->Debugger(), nullptr);
    EXPECT_FALSE(e1.v->ElementDuMenu(TVWCustomHTMLViewer::mnuDebugger)->isChecked());
    QApplication::processEvents();
    e2.v->AfficherDebugger(true);
    ASSERT_NE(e2.v->Debugger(), nullptr);
    EXPECT_EQ(e2.v->Debugger()->Fenetre()->geometry(), laissee);
    // A new document closes it.
    e2.v->SetHTML(QStringLiteral("<p>trois</p>"));
    EXPECT_EQ(e2.v->Debugger(), nullptr);
    TSingletonDictionnaireExtensions::GetDictionnaireExtensions()->SupprimerExtension(GuidDInterface<IInstanciateurTVDebugger>());
    QApplication::processEvents();
}

// The dump goes to a new file of a folder only the user can write in, never to a name another
// user could have prepared.
TEST(VWHTMLViewer, SaveToFileMakesANewPrivateFile)
{
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    const QByteArray ancien = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(temp.path()));
    TVisionneuseEssai e;
    e.v->SetHTML(QStringLiteral("<p>contenu</p>"));
    const QString a = e.v->SauverDansFichier();
    const QString b = e.v->SauverDansFichier();
    ASSERT_FALSE(a.isEmpty());
    EXPECT_NE(a, b);
    EXPECT_TRUE(QFileInfo(a).fileName().startsWith(QStringLiteral("Html ")));
    EXPECT_TRUE(QFileInfo(a).absolutePath().startsWith(temp.path()));
    struct stat s{};
    ASSERT_EQ(::stat(QFile::encodeName(QFileInfo(a).absolutePath()).constData(), &s), 0);
    EXPECT_EQ(s.st_mode & 077, 0u);
    QFile f(a);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().contains("contenu"));
    // A folder of that name that is a link, or open to others, is refused.
    QTemporaryDir autre;
    const QString dossier = QFileInfo(a).absolutePath();
    ASSERT_TRUE(QDir(dossier).removeRecursively());
    ASSERT_TRUE(QFile::link(autre.path(), dossier));
    EXPECT_TRUE(e.v->SauverDansFichier().isEmpty());
    QFile::remove(dossier);
    ASSERT_TRUE(QDir().mkdir(dossier));
    QFile::setPermissions(dossier, QFileDevice::Permissions(0x7777));
    EXPECT_TRUE(e.v->SauverDansFichier().isEmpty());
    if (ancien.isEmpty())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", ancien);
}
