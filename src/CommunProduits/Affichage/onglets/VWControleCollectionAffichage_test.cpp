// The tab strip of display groups: the current object, the layout of the captions, the hover
// menu and its timer, the activation asked of the owner, addresses, disabling and painting.
#include "CommunProduits/Affichage/onglets/VWControleCollectionAffichage.h"
#include "CommunProduits/Affichage/drawing/PainterCanvas.h"
#include <QApplication>
#include <QContextMenuEvent>
#include <QImage>
#include <QMenu>
#include <QTest>
#include <gtest/gtest.h>
#include <cmath>

namespace {

// The owner's handlers: what was activated, and whether a page may be.
struct TProprietaire
{
    QStringList Activations;
    int32_t Questions = 0;
    bool Repondre = true;   // false: the handler never sets AActiver
    void SurActivation(TVWControleCollectionAffichage*, TObjetAffichage* AObjet) { Activations.append(AObjet->Identifiant()); }
    void SurQuestion(TVWControleCollectionAffichage*, TObjetAffichage*, bool& AActiver)
    {
        ++Questions;
        if (Repondre) AActiver = true;
    }
};

TObjetAffichage* Objet(TCollectionAffichage& ACollection, const char* AId, const char* ALibelle, const char* ACourt = "")
{
    auto* o = NewObject<TObjetAffichage>(&ACollection, QString::fromUtf8(AId));
    o->SetLibelle(QString::fromUtf8(ALibelle));
    o->SetLibelle2(QString::fromUtf8(ACourt));
    return o;
}

// A strip shown in a window, with its owner bound, and the timer's view of the desktop set by the test.
class VWControleCollectionAffichage : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Fenetre.resize(900, 60);
        Bande = new TVWControleCollectionAffichage(&Fenetre);
        Bande->setGeometry(0, 0, 900, 30);
        Bande->OnPageActivate = TNotifyActionObjetAffichage::De<&TProprietaire::SurActivation>(&Proprietaire);
        Fenetre.show();
        PositionPrecedente = TUTabTimer::PositionCurseur;
        ActivePrecedente = TUTabTimer::ApplicationActive;
        HeurePrecedente = TUTabTimer::HeureMs;
        TUTabTimer::PositionCurseur = [this] { return Curseur; };
        TUTabTimer::ApplicationActive = [] { return true; };
        TUTabTimer::HeureMs = [this] { return Heure; };
        // The timer is process-wide and remembers when a menu last closed: each test's clock
        // starts long after the last one's.
        static int64_t debut = 0;
        debut += 100'000'000;
        Heure = debut;
    }
    void TearDown() override
    {
        if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
        QApplication::processEvents();
        if (TUTabTimer* timer = TUTabTimer::Instance()) timer->Arreter();
        TUTabTimer::PositionCurseur = PositionPrecedente;
        TUTabTimer::ApplicationActive = ActivePrecedente;
        TUTabTimer::HeureMs = HeurePrecedente;
    }

    // Three pages; the second has two sub-pages, one without caption, and a hidden one.
    void Remplir()
    {
        Objet(Collection, "Planning", "Planning");
        TObjetAffichage* ressources = Objet(Collection, "Ressources", "Ressources");
        auto* sous = new TCollectionAffichage(ressources);
        ressources->SetSousCollection(sous);
        Objet(*sous, "Salles", "Salles");
        Objet(*sous, "S2", "");
        TSetupObjetAffichage::SetVisible(Objet(*sous, "Cache", "Caché"), false);
        Objet(Collection, "Utilisateurs", "Utilisateurs");
    }

    QPoint CentreDe(TGraphicTab* AOnglet) const { return AOnglet->mapToGlobal(AOnglet->rect().center()); }

    TCollectionAffichage Collection;   // outlives the strip
    QWidget Fenetre;
    TVWControleCollectionAffichage* Bande = nullptr;
    TProprietaire Proprietaire;
    QPoint Curseur;
    int64_t Heure = 0;   // set by SetUp
    std::function<QPoint()> PositionPrecedente;
    std::function<bool()> ActivePrecedente;
    std::function<int64_t()> HeurePrecedente;
};

QStringList Libelles(const QMenu* AMenu)
{
    QStringList l;
    for (const QAction* a : AMenu->actions()) l.append(a->text());
    return l;
}

} // namespace

// Without a current object, the last visible object becomes current and its activation is told,
// when the strip is enabled; the tabs follow the collection's order, hidden objects have none.
TEST_F(VWControleCollectionAffichage, ObjetCourantParDefaut)
{
    struct Cas { const char* nom; bool actif; const char* courant; QStringList activations; };
    const Cas cas[] = {
        {"bande active", true, "Ressources", {"Ressources"}},
        {"bande désactivée", false, "", {}},
    };
    for (const Cas& c : cas) {
        TCollectionAffichage collection;
        Objet(collection, "Planning", "Planning");
        Objet(collection, "Ressources", "Ressources");
        TSetupObjetAffichage::SetVisible(Objet(collection, "Cache", "Caché"), false);
        Proprietaire.Activations.clear();
        Bande->setEnabled(c.actif);
        Bande->AffecterCollection(&collection);
        const TObjetAffichage* courant = collection.ObjetAffichageCourant();
        EXPECT_EQ(courant ? courant->Identifiant() : QString(), c.courant) << c.nom;
        EXPECT_EQ(Proprietaire.Activations, c.activations) << c.nom;
        ASSERT_EQ(Bande->Onglets().size(), 2) << c.nom;
        EXPECT_EQ(Bande->Onglets()[0]->Objet()->Identifiant(), "Ressources") << c.nom;   // reverse order
        EXPECT_LT(Bande->Onglets()[1]->x(), Bande->Onglets()[0]->x()) << c.nom;
        Bande->AffecterCollection(nullptr);
    }
    Bande->setEnabled(true);
}

// Captions that do not fit switch to the short ones; when those do not fit either, the other tabs
// shrink in proportion and the current one keeps its width. Tabs follow each other from the left.
TEST_F(VWControleCollectionAffichage, LibellesCourtsEtOngletsReduits)
{
    Objet(Collection, "A", "Planification des emplois du temps", "Plan.");
    Objet(Collection, "B", "Gestion des ressources matérielles", "Ress.");
    Objet(Collection, "C", "Administration des utilisateurs", "Util.");
    Collection.SetObjetAffichageCourant(Collection.GetItemFromIndex(1));
    Bande->AffecterCollection(&Collection);
    int32_t longs = 0, courts = 0;
    for (TGraphicTab* o : Bande->Onglets()) {
        longs += o->MesurerLibelle(o->GetLibelle(0));
        courts += o->MesurerLibelle(o->GetLibelle(1));
    }
    ASSERT_GT(courts, 120);   // each at least 40
    struct Cas { const char* nom; int32_t largeur; int32_t genre; bool reduits; };
    const Cas cas[] = {
        {"tout tient", longs + 10, 0, false},
        {"libellés courts", longs - 1, 1, false},
        {"onglets réduits", courts - 30, 1, true},
    };
    for (const Cas& c : cas) {
        Bande->resize(c.largeur, 30);
        EXPECT_EQ(Bande->GenreLibelle(), c.genre) << c.nom;
        TGraphicTab* courant = Bande->TrouverOnglet(Collection.ObjetAffichageCourant());
        const int32_t largeurCourant = courant->MesurerLibelle(courant->GetLibelle(c.genre));
        EXPECT_EQ(courant->width(), largeurCourant) << c.nom;
        EXPECT_EQ(courant->Libelle(), c.genre ? "Ress." : "Gestion des ressources matérielles") << c.nom;
        const double facteur = double(c.largeur - largeurCourant) / double(courts - largeurCourant);
        int32_t x = 0;
        for (int32_t i = 0; i < Collection.Nombre(); ++i) {
            TGraphicTab* o = Bande->TrouverOnglet(Collection.GetItemFromIndex(i));
            const int32_t naturelle = o->MesurerLibelle(o->GetLibelle(c.genre));
            const int32_t attendue = o == courant || !c.reduits ? naturelle : int32_t(std::trunc(naturelle * facteur));
            EXPECT_EQ(o->width(), attendue) << c.nom << " " << i;
            EXPECT_EQ(o->x(), x) << c.nom << " " << i;
            EXPECT_EQ(o->height(), 30) << c.nom;
            x += o->width();
        }
    }
}

// Resting on a text tab opens its menu on the sixteenth tick; the menu lists the visible
// sub-objects, an object without caption under its identifier. Moving to a neighbour within
// 1.5 s of the closing opens the neighbour's menu at the next tick. With a menu open, the pointer
// over the tab or the menu keeps it, over another window closes it.
TEST_F(VWControleCollectionAffichage, MenuAuSurvol)
{
    Remplir();
    Bande->AffecterCollection(&Collection);
    QWidget autre;   // another window, below the strip's
    autre.setGeometry(Fenetre.geometry().translated(0, 400));
    autre.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&autre));
    QApplication::setActiveWindow(&Fenetre);
    TGraphicTab* ressources = Bande->TrouverOngletParId("ressources");
    ASSERT_NE(ressources, nullptr);
    Curseur = CentreDe(ressources);
    ressources->EntreeSouris();
    TUTabTimer* timer = TUTabTimer::Instance();
    ASSERT_NE(timer, nullptr);
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(timer->interval(), 100);
    for (int tic = 1; tic <= 15; ++tic) timer->TraiterTopSurvol();
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    timer->TraiterTopSurvol();
    QPointer<QMenu> menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(Libelles(menu), QStringList({"Salles", "S2 Oubli de la description !"}));
    EXPECT_EQ(menu->objectName(), "Ressources");
    // the pointer on the tab, then over the menu: it stays
    timer->TraiterTopSurvol();
    Curseur = menu->mapToGlobal(menu->rect().center());
    timer->TraiterTopSurvol();
    EXPECT_EQ(QApplication::activePopupWidget(), menu);
    // another window: closed as on Escape, and freed from the event loop
    Curseur = autre.mapToGlobal(autre.rect().center());
    timer->TraiterTopSurvol();
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activePopupWidget() == nullptr; }, 1000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return menu.isNull(); }, 1000));
    EXPECT_NE(timer->Onglet(), ressources);
    EXPECT_FALSE(ressources->Survole());
    // a neighbour within 1.5 s: at the next tick
    TGraphicTab* planning = Bande->TrouverOngletParId("Planning");
    auto* sousPlanning = new TCollectionAffichage(planning->Objet());
    planning->Objet()->SetSousCollection(sousPlanning);
    Objet(*sousPlanning, "Semaine", "Semaine");
    Heure += 1000;
    Curseur = CentreDe(planning);
    planning->EntreeSouris();
    timer->TraiterTopSurvol();
    menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(Libelles(menu), QStringList({"Semaine"}));
}

// A right click opens a text tab's menu at once; a glyph tab opens nothing.
TEST_F(VWControleCollectionAffichage, ClicDroit)
{
    Remplir();
    TObjetAffichage* glyphe = Objet(Collection, "Glyphe", "");
    glyphe->SetInfoChar(TypeInfoChar::CreateBasic(0xF013, clBlack, TypeOrnaFontState::efsNormal, TypeOrnaFontRatio::rGrand));
    auto* sous = new TCollectionAffichage(glyphe);
    glyphe->SetSousCollection(sous);
    Objet(*sous, "Reglages", "Réglages");
    Bande->AffecterCollection(&Collection);
    struct Cas { const char* id; bool menu; };
    for (const Cas& c : {Cas{"Ressources", true}, Cas{"Glyphe", false}}) {
        TGraphicTab* onglet = Bande->TrouverOngletParId(c.id);
        ASSERT_NE(onglet, nullptr) << c.id;
        EXPECT_EQ(onglet->PeutOuvrirMenu(), c.menu) << c.id;
        QContextMenuEvent clic(QContextMenuEvent::Mouse, QPoint(5, 5), onglet->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(onglet, &clic);
        EXPECT_EQ(QApplication::activePopupWidget() != nullptr, c.menu) << c.id;
        EXPECT_EQ(clic.isAccepted(), c.menu) << c.id;
        if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
        QApplication::processEvents();
    }
    // a glyph tab is as wide as high
    TGraphicTab* onglet = Bande->TrouverOngletParId("Glyphe");
    EXPECT_EQ(onglet->width(), onglet->height());
}

// An owner whose OnQueryPageActivate never sets AActiver lets no page activate, by click or menu;
// one that agrees lets the click and the menu item activate.
TEST_F(VWControleCollectionAffichage, ActivationDemandeeAuProprietaire)
{
    Remplir();
    Collection.SetObjetAffichageCourant(Collection.GetItemFromIndex(0));
    Bande->OnQueryPageActivate = TNotifyQueryActionObjetAffichage::De<&TProprietaire::SurQuestion>(&Proprietaire);
    Bande->AffecterCollection(&Collection);
    for (const bool repondre : {false, true}) {
        Proprietaire.Repondre = repondre;
        Proprietaire.Activations.clear();
        Proprietaire.Questions = 0;
        Collection.SetObjetAffichageCourant(Collection.GetItemFromIndex(0));
        TGraphicTab* utilisateurs = Bande->TrouverOngletParId("Utilisateurs");
        QTest::mouseClick(utilisateurs, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        TGraphicTab* ressources = Bande->TrouverOngletParId("Ressources");
        bool traite = false;
        ressources->OuvrirMenu(QPoint(5, 5), traite);
        ASSERT_TRUE(traite);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        menu->actions().first()->trigger();
        menu->close();
        QApplication::processEvents();
        EXPECT_EQ(Proprietaire.Questions, 2) << repondre;
        EXPECT_EQ(Proprietaire.Activations, repondre ? QStringList({"Utilisateurs", "Ressources"}) : QStringList()) << repondre;
        const TObjetAffichage* courant = Collection.ObjetAffichageCourant();
        EXPECT_EQ(courant->Identifiant(), repondre ? "Ressources" : "Planning") << repondre;
        if (repondre) {
            EXPECT_EQ(courant->SousCollection()->ObjetAffichageCourant()->Identifiant(), "Salles");
        }
    }
}

// An address whose first identifier is the current page, without forcing, answers nil and
// activates nothing; another page is activated down to the named sub-page; a deeper address than
// the pages go stops at the deepest page.
TEST_F(VWControleCollectionAffichage, OngletParAdresse)
{
    Remplir();
    Collection.SetObjetAffichageCourant(Collection.GetItemFromIndex(0));
    Bande->AffecterCollection(&Collection);
    struct Cas { const char* adresse; bool forcer; const char* onglet; const char* courant; const char* sousCourant; };
    const Cas cas[] = {
        {"", false, nullptr, "Planning", ""},
        {"Inconnu", false, nullptr, "Planning", ""},
        {"planning", false, nullptr, "Planning", ""},
        {"planning.x", false, nullptr, "Planning", ""},
        {"Ressources.S2", false, "Ressources", "Ressources", "S2"},
        {"Ressources.S2.plus.loin", true, "Ressources", "Ressources", "S2"},
        {"Planning", true, "Planning", "Planning", "S2"},
    };
    for (const Cas& c : cas) {
        Proprietaire.Activations.clear();
        TGraphicTab* onglet = Bande->GetOngletParAdresse(c.adresse, c.forcer);
        EXPECT_EQ(onglet ? onglet->Objet()->Identifiant() : QString(), c.onglet ? c.onglet : "") << c.adresse;
        EXPECT_EQ(Proprietaire.Activations, c.onglet ? QStringList({c.onglet}) : QStringList()) << c.adresse;
        EXPECT_EQ(Collection.ObjetAffichageCourant()->Identifiant(), c.courant) << c.adresse;
        const TObjetAffichage* sous = Collection.GetItemFromIndex(1)->SousCollection()->ObjetAffichageCourant();
        EXPECT_EQ(sous ? sous->Identifiant() : QString(), c.sousCourant) << c.adresse;
    }
}

// Disabling the strip clears the current object and disables every tab.
TEST_F(VWControleCollectionAffichage, Desactivation)
{
    Remplir();
    Bande->AffecterCollection(&Collection);
    ASSERT_NE(Collection.ObjetAffichageCourant(), nullptr);
    Bande->setEnabled(false);
    EXPECT_EQ(Collection.ObjetAffichageCourant(), nullptr);
    for (TGraphicTab* o : Bande->Onglets()) EXPECT_FALSE(o->isEnabled()) << o->Objet()->Identifiant().toStdString();
    Bande->setEnabled(true);
    for (TGraphicTab* o : Bande->Onglets()) EXPECT_TRUE(o->isEnabled()) << o->Objet()->Identifiant().toStdString();
}

// Its window disabled (by a wait or a modal box) is not the strip disabled: the current object
// stays, an inactive object's tab stays inactive, the others are enabled again with the window,
// also when the tabs are rebuilt meanwhile.
TEST_F(VWControleCollectionAffichage, FenetreDesactiveeSansEffetSurLaBande)
{
    Remplir();
    TSetupObjetAffichage::SetActif(Collection.GetItemFromID(QStringLiteral("Planning")), false);
    Bande->AffecterCollection(&Collection);
    const TObjetAffichage* courant = Collection.ObjetAffichageCourant();
    ASSERT_NE(courant, nullptr);
    Fenetre.setEnabled(false);
    EXPECT_EQ(Collection.ObjetAffichageCourant(), courant);
    Bande->MettreAJourOnglets(false);
    Fenetre.setEnabled(true);
    EXPECT_EQ(Collection.ObjetAffichageCourant(), courant);
    for (TGraphicTab* o : Bande->Onglets())
        EXPECT_EQ(o->isEnabled(), o->Objet()->Identifiant() != QLatin1String("Planning")) << o->Objet()->Identifiant().toStdString();
}

// The backgrounds: current in the object's tab colour, hovered in the work group's middle colour
// on the main form and in #EDEDED otherwise (a hovered object that is no work group included,
// without raising), the others #D9DBDC.
TEST_F(VWControleCollectionAffichage, FondsDesOnglets)
{
    const TJeuxCouleurs jeu{HtmlColor(0xDDEEFF), HtmlColor(0x3366CC), HtmlColor(0x112244), HtmlColor(0x000011), "Bleu"};
    NewObject<TGroupeDeTravail>(&Collection, "Groupe", jeu);
    Objet(Collection, "Page", "Page");
    Objet(Collection, "Courante", "Courante");
    Collection.SetObjetAffichageCourant(Collection.GetItemFromIndex(2));
    Bande->AffecterCollection(&Collection);
    auto fond = [](TGraphicTab* AOnglet) {
        QImage image(AOnglet->size(), QImage::Format_RGB32);
        image.fill(Qt::magenta);
        {
            TPainterCanvas canvas(&image);
            AOnglet->Dessiner(canvas);
        }
        return image.pixelColor(image.width() - 2, 1).name();
    };
    struct Cas { const char* id; TypeLook look; bool survol; const char* couleur; };
    const Cas cas[] = {
        {"Page", TypeLook::lookMainForm, false, "#d9dbdc"},
        {"Page", TypeLook::lookMainForm, true, "#ededed"},
        {"Page", TypeLook::lookParam, true, "#ededed"},
        {"Groupe", TypeLook::lookMainForm, true, "#3366cc"},
        {"Groupe", TypeLook::lookParam, true, "#ededed"},
        {"Courante", TypeLook::lookMainForm, false, "#ff0000"},   // TObjetAffichage's tab colour
    };
    for (const Cas& c : cas) {
        Bande->Look = c.look;
        TGraphicTab* onglet = Bande->TrouverOngletParId(c.id);
        Curseur = CentreDe(onglet);
        if (c.survol) onglet->EntreeSouris();
        EXPECT_EQ(fond(onglet).toStdString(), c.couleur) << c.id << " " << int(c.look) << " " << c.survol;
        if (c.survol) onglet->SortieSouris();
    }
}

// A tab freed while the shared timer follows it is forgotten: the next tick stops the timer.
TEST_F(VWControleCollectionAffichage, OngletLibereOublieParLeTimer)
{
    Remplir();
    Bande->AffecterCollection(&Collection);
    TGraphicTab* onglet = Bande->TrouverOngletParId("Ressources");
    Curseur = CentreDe(onglet);
    onglet->EntreeSouris();
    TUTabTimer* timer = TUTabTimer::Instance();
    ASSERT_EQ(timer->Onglet(), onglet);
    timer->start();
    Bande->ViderOnglets();
    EXPECT_EQ(timer->Onglet(), nullptr);
    timer->start();
    timer->TraiterTopSurvol();
    EXPECT_FALSE(timer->isActive());
}
