// The bar of administered servers over the registry: selection and its notification, the
// order by label, the placement from the top, the scroll arrows, the looks and the entries' menu.
#include "console/shell/BarreServeursAdministrables.h"
#include "console/shell/EntitesEssai_testsupport.h"
#include "console/shell/ImageAS.h"
#include "CommunProduits/Affichage/boutons/FlatBoutonImage.h"
#include "CommunProduits/Affichage/boutons/VWPopupMenu.h"
#include "CommunProduits/Affichage/drawing/MessageSimple.h"
#include "CommunProduits/Affichage/libelles/VWLabel.h"
#include "core/DictionnaireExtensions.h"
#include "servers/ServeursEssai_testsupport.h"
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

using EtatBarre = TypeEtatServeurAdministre;

// A server whose state the test sets.
class TServeurBarreEssai : public TServeurEssai
{
    VW_CLASS(TServeurBarreEssai, TServeurEssai)
public:
    using inherited::inherited;
    // Changing Etat sends no notification, so a test that sets it must then call ActualiserServeur
    // or ConstruireMenu for the entry to read the new state.
    TypeEtatServeurAdministre GetEtat() override { return Etat; }
    bool Deverrouiller() override { return true; }
    // Counts the calls and opens nothing, so triggering the edit action returns at once and the
    // test can check that it ran once.
    void SaisirLibelles() override { ++Saisies; }
    TypeEtatServeurAdministre Etat = EtatBarre::ESA_EnService;
    int Saisies = 0;
};

// Records every change of active entity as an (old, new) pair, in the order received. Additions
// and removals are ignored, so the size of Changements counts the notifications of a change of
// selection and nothing else.
class TAbonneBarreEssai : public TAvecInterfaces<TObjetInterfacable, IAbonneGestionServeursAdministres>
{
    VW_CLASS(TAbonneBarreEssai, TObjetInterfacable)
public:
    TAbonneBarreEssai() : inherited(true) {}
    void SurAjoutServeur(TGestionServeurAdministreSignale*) override {}
    void SurSuppressionServeur(TGestionServeurAdministreSignale*) override {}
    void SurChangementServeurActif(TEntiteAdministrable* AAncienne, TEntiteAdministrable* ANouvelle, bool) override
    {
        // The pairs hold bare pointers and keep nothing alive: compare them with known entities,
        // but don't dereference them once a server has been removed.
        Changements.append(qMakePair(AAncienne, ANouvelle));
    }
    QList<QPair<TEntiteAdministrable*, TEntiteAdministrable*>> Changements;
};

// Answers Yes to every question and notes it.
class TQuestionsBarreEssai : public TAvecInterfaces<TObjetInterfacable, IGestionMessageSimple>
{
    VW_CLASS(TQuestionsBarreEssai, TObjetInterfacable)
public:
    TQuestionsBarreEssai() : inherited(true) {}
    int32_t AfficherMessage(bool, const QString& AMessage, const QString&, uint8_t, TMsgDlgButtons, QWidget*, bool, bool,
                            uint8_t, uint8_t) override
    {
        Questions << AMessage;
        return mrYes;
    }
    int32_t AfficherMessageAvecDelai(const QString&, const QString&, int32_t, uint8_t, TMsgDlgButtons, bool, uint8_t,
                                     uint8_t) override
    {
        // Answers Yes without adding to Questions: the count a test checks covers AfficherMessage
        // alone.
        return mrYes;
    }
    int32_t GetParametre() override { return 0; }
    QStringList Questions;
};

// The registry with remote servers added by the test, and the bar in a window.
struct BarreServeurs : ::testing::Test
{
    // The members are built in the order of their declaration, not of this list; Queue, Verrou and
    // Console must stay declared before Registre, whose construction and server factory use them.
    BarreServeurs()
        : Queue(NewObject<TGestionTraitementDiffere>()),
          Verrou(NewObject<TVerrouillageEssai>()),
          Console(InformationEssai({7, 1, 2, 5})),
          Abonne(NewObject<TAbonneBarreEssai>())
    {
        // The factory reads the fixture's members through this when the registry asks for a
        // server. Each server it makes is a TServeurBarreEssai, which is what makes the downcast
        // in Ajouter valid.
        Registre = RefPtr<TGestionServeursAdministres>(NewObject<TGestionServeursAdministres>(
            [this](IInstanciateurPointDAttache* AInstanciateur, const QString&) {
                return static_cast<TGestionServeurAdministreSignale*>(NewObject<TServeurBarreEssai>(
                    AInstanciateur, 0, QString(), Verrou.Get(), Queue.Get(), Console.Get(), nullptr, false, QString(),
                    QString(), TypeGenreApplicationVelloria::GAV_ServeurDonnees, nullptr));
            },
            QStringLiteral("\\\\.\\pipe\\essai-barre"), TypeTextesGestionServeurs{}, TypeInfosAdministrationADistance{},
            nullptr, Queue.Get(), Console.Get(), nullptr, nullptr));
        // Subscribed before the bar is initialised, otherwise the first change, from null to the
        // home entity, would be missed and the counts in the tests would be one short.
        Registre->GetInvocateurAbonnes()->Abonner(Abonne.Get(), false);
        Fenetre.resize(140, 600);
        Barre = new TBarreServeursAdministrables(&Fenetre);
        Barre->setGeometry(0, 0, 140, 600);
        // isVisible() is true in Qt only when every ancestor is shown as well, so the checks on
        // arrows and scrolled entries need the window on screen. The bar, already its child, is
        // shown with it.
        Fenetre.show();
    }
    ~BarreServeurs() override
    {
        // The bar goes first, while the servers still exist: its entries hold pointers to them
        // that they don't own. Deleting it here also takes it out of Fenetre's children, so the
        // window's destructor doesn't delete it a second time.
        delete Barre;
        // Done before the servers are released, so nothing that happens during the release reaches
        // Abonne.
        Registre->GetInvocateurAbonnes()->Desabonner(Abonne.Get());
        Registre->LibererServeurs();
        Queue->Vider();
    }
    TServeurBarreEssai* Ajouter(const QString& AId, const QString& ANom)
    {
        // AId is the key that Controle and GetServeur look up later; ANom is the name and may be
        // empty. The expectation is non-fatal: after a refused addition the helper still goes on
        // to the lookup.
        EXPECT_TRUE(Registre->AjouterServeurADistance(QStringLiteral("127.0.0.1"), 9, AId, ANom, QString(), false));
        return static_cast<TServeurBarreEssai*>(Registre->GetServeur(AId));
    }
    void Initialiser(bool AAvecAccueil, bool AOcculter = false)
    {
        TEntiteEssai* accueil = nullptr;
        if (AAvecAccueil) {
            accueil = NewObject<TEntiteEssai>(uint8_t(1));
            accueil->Nom = QStringLiteral("Serveurs administrés à distance");
        }
        // The registry gets its home entity, or null, before the bar is handed the registry; with
        // null the bar ends up without a home entry.
        Registre->InitialiserServeurs(accueil);
        // The light selection colour makes a selected entry's texts black; the dark case needs its
        // own call, since the bar initialises once. The final 40 is the top offset that the home
        // entry's position is checked against.
        Barre->Initialiser(JeuCouleurs, HtmlColor(0xE2E2E2), Registre.Get(), Queue.Get(), AOcculter, 40);
    }
    // Gives the servers' names, not the labels shown, in the order of the bar's last layout. A
    // server without a name would appear as an empty string.
    QStringList Ordre() const
    {
        QStringList r;
        for (const TControleServeurAdministrable* c : Barre->ControlesTries()) r << c->Serveur()->Nom;
        return r;
    }
    TCustomControleServeurAdministrable* Selection() const { return Barre->ControleSelectionne(); }

    RefPtr<TGestionTraitementDiffere> Queue;
    RefPtr<TVerrouillageEssai> Verrou;
    RefPtr<IInformationApplication> Console;
    RefPtr<TAbonneBarreEssai> Abonne;
    RefPtr<TGestionServeursAdministres> Registre;
    TJeuxCouleurs JeuCouleurs{HtmlColor(0xBBDDFF), HtmlColor(0x6699CC), HtmlColor(0x224488), HtmlColor(0x112244), QStringLiteral("Bleu")};
    QWidget Fenetre;
    // Owned by Fenetre as a child widget, yet deleted explicitly in the destructor to control the
    // order.
    TBarreServeursAdministrables* Barre = nullptr;
};

} // namespace

TEST_F(BarreServeurs, WithoutHomeNorServerTheBarIsEmptyAndNothingIsSelected)
{
    Initialiser(false);
    EXPECT_EQ(Barre->ControleAccueil(), nullptr);
    EXPECT_TRUE(Barre->ControlesTries().isEmpty());
    EXPECT_EQ(Selection(), nullptr);
    // Initialising with nothing to select must stay silent: not even a change from null to null is
    // sent.
    EXPECT_TRUE(Abonne->Changements.isEmpty());
}

TEST_F(BarreServeurs, TheHomeEntryIsSelectedAloneAndAnAddedServerAtOnce)
{
    Initialiser(true);
    ASSERT_NE(Barre->ControleAccueil(), nullptr);
    EXPECT_EQ(Selection(), Barre->ControleAccueil());
    // One change so far, sent while initialising: from null to the home entity.
    ASSERT_EQ(Abonne->Changements.size(), 1);
    EXPECT_EQ(Abonne->Changements[0].first, nullptr);
    EXPECT_EQ(Abonne->Changements[0].second, Registre->GetEntiteAccueil());

    TServeurBarreEssai* a = Ajouter(QStringLiteral("A"), QStringLiteral("Lycée A"));
    EXPECT_EQ(Selection()->Entite(), a);
    TServeurBarreEssai* b = Ajouter(QStringLiteral("B"), QStringLiteral("Collège B"));
    EXPECT_EQ(Selection()->Entite(), b);
    // One for the home entity, one for each server added: 1 + 2 = 3, so index 2 is the passage
    // from a to b.
    ASSERT_EQ(Abonne->Changements.size(), 3);
    EXPECT_EQ(Abonne->Changements[2].first, a);
    EXPECT_EQ(Abonne->Changements[2].second, b);
    // the main window's switch selects without telling anyone again
    Registre->GetInvocateurAbonnes()->Invoquer()->SurChangementServeurActif(b, a, true);
    EXPECT_EQ(Selection()->Entite(), a);
    // The call above reaches all subscribers, so Abonne records it once: 3 + 1 = 4. A fifth entry
    // would mean that the bar, on being told of the change, had notified it again.
    EXPECT_EQ(Abonne->Changements.size(), 4);
}

TEST_F(BarreServeurs, RemovingTheSelectedServerSelectsTheFirstByLabelThenTheHome)
{
    Initialiser(true);
    TServeurBarreEssai* zoe = Ajouter(QStringLiteral("Z"), QStringLiteral("Zoé"));
    Ajouter(QStringLiteral("M"), QStringLiteral("martin"));
    TServeurBarreEssai* albert = Ajouter(QStringLiteral("L"), QStringLiteral("Albert"));
    // The case of the first letter doesn't count: compared by character code, "Zoé" would come
    // before "martin", since capitals precede small letters.
    EXPECT_EQ(Ordre(), (QStringList{"Albert", "martin", "Zoé"}));
    // Albert, added last, is the one selected; Zoé must be selected explicitly for its removal to
    // be that of the active entry.
    Barre->Selectionner(Barre->Controle(QStringLiteral("Z")), true);
    Registre->SupprimerServeur(zoe, false);
    EXPECT_EQ(Barre->Controle(QStringLiteral("Z")), nullptr);
    EXPECT_EQ(Selection()->Entite(), albert);
    EXPECT_EQ(Abonne->Changements.last().second, albert);
    Registre->SupprimerServeur(albert, false);
    // By now martin is the sole server left, so removing it leaves the home entry as the one thing
    // to select.
    Registre->SupprimerServeur(Registre->GetServeur(QStringLiteral("M")), false);
    EXPECT_EQ(Selection(), Barre->ControleAccueil());
    EXPECT_EQ(Abonne->Changements.last().second, Registre->GetEntiteAccueil());
}

TEST_F(BarreServeurs, LabelsDifferingOnlyInCaseCompareEqual)
{
    Initialiser(false);
    Ajouter(QStringLiteral("1"), QStringLiteral("alpha"));
    Ajouter(QStringLiteral("2"), QStringLiteral("Alpha"));
    Ajouter(QStringLiteral("3"), QStringLiteral("Bêta"));
    Ajouter(QStringLiteral("4"), QStringLiteral("Ætna"));
    // Zero for two different strings: the comparator's operator() is then false both ways, and the
    // order between these two entries is left unchecked.
    EXPECT_EQ(TComparateurControleServeurAdministrable::Comparer(Barre->Controle("1"), Barre->Controle("2")), 0);
    EXPECT_LT(TComparateurControleServeurAdministrable::Comparer(Barre->Controle("2"), Barre->Controle("3")), 0);
    // Needs a real collation: where Æ sorts as "ae", Ætna falls among the A's and Bêta comes last.
    // By character code Æ comes after B, and Ætna would be last instead.
    EXPECT_EQ(Ordre().last(), QStringLiteral("Bêta"));
}

TEST_F(BarreServeurs, EntriesArePlacedFromAFifthOfTheHeightOrUnderTheHomeEntry)
{
    Initialiser(false);
    Ajouter(QStringLiteral("A"), QStringLiteral("A"));
    Ajouter(QStringLiteral("B"), QStringLiteral("B"));
    // A reference to the bar's own list, not a copy: it follows later additions and sorting.
    const auto& tries = Barre->ControlesTries();
    // Without a home entry the first server starts at a fifth of the bar's height, here 120. The
    // next one follows after the first one's height plus the gap of 5, EcartEntrees.
    EXPECT_EQ(tries[0]->y(), 600 / 5);
    EXPECT_EQ(tries[1]->y(), tries[0]->y() + tries[0]->height() + 5);
    EXPECT_EQ(tries[0]->width(), Barre->width());
    EXPECT_FALSE(Barre->FlecheHaut()->isVisible());
    EXPECT_FALSE(Barre->FlecheBas()->isVisible());
}

TEST_F(BarreServeurs, UnderTheHomeEntryFromTheToolBarsHeight)
{
    Initialiser(true);
    Ajouter(QStringLiteral("A"), QStringLiteral("A"));
    TControleInstanciateurServeur* accueil = Barre->ControleAccueil();
    // With a home entry the top is the offset given to Initialiser, 40, and not the fifth of the
    // height, which would be 120.
    EXPECT_EQ(accueil->y(), 40);
    EXPECT_EQ(Barre->ControlesTries()[0]->y(), accueil->y() + accueil->height() + 5);
    // the home label wraps, and has no state line
    EXPECT_TRUE(accueil->Libelle->WordWrap());
    // isVisibleTo asks whether the text would show if the entry did, so the answer doesn't depend
    // on the window.
    EXPECT_FALSE(accueil->TexteEtat->isVisibleTo(accueil));
}

TEST_F(BarreServeurs, TheEntrysHeightWithAndWithoutTheStateLine)
{
    Initialiser(true);
    TServeurBarreEssai* s = Ajouter(QStringLiteral("A"), QStringLiteral("A"));
    using C = TCustomControleServeurAdministrable;
    struct Cas { const char* quoi; EtatBarre etat; bool imageEtat; };
    const Cas cas[] = {
        {"en service, diode", EtatBarre::ESA_EnService, true},
        {"éteint, sans diode", EtatBarre::ESA_EteintSansService, false},
    };
    for (const Cas& c : cas) {
        s->Etat = c.etat;
        // Setting Etat notifies nobody; this call makes the entry read the state again and lay
        // itself out before it is measured.
        Barre->ActualiserServeur(QStringLiteral("A"));
        TControleServeurAdministrable* e = Barre->Controle(QStringLiteral("A"));
        EXPECT_EQ(e->ImageEtat->isVisibleTo(e), c.imageEtat) << c.quoi;
        // A hidden picture keeps its own size, so it has to be counted as 0 here rather than
        // measured.
        const int hImageEtat = c.imageEtat ? e->ImageEtat->height() : 0;
        // The state line is as high as the taller of its text and picture. With, say, a picture of
        // 48, a label of 16, a state text of 14 and a state picture of 16: 10 + 48 + 3 + 16 + 3 +
        // 16 + 3 = 99.
        EXPECT_EQ(e->height(), C::MargeHautImage + e->Image->height() + C::MargeEtat + e->Libelle->height() + C::MargeEtat +
                                   std::max(e->TexteEtat->height(), hImageEtat) + C::MargeEtat) << c.quoi;
        EXPECT_EQ(e->Libelle->y(), C::MargeHautImage + e->Image->height() + C::MargeHautLibelle) << c.quoi;
        // QRect::bottom() is the last row inside the rectangle, y + height - 1, hence the + 1 to
        // reach the first row below the label.
        EXPECT_EQ(e->TexteEtat->y(), e->Libelle->geometry().bottom() + 1 + C::MargeEtat) << c.quoi;
        // the state pair centred
        const int gauche = c.imageEtat ? e->ImageEtat->x() - C::MargeEtat : e->TexteEtat->x();
        // The free space on the left must equal that on the right. The state picture's left margin
        // belongs to the pair, so it is taken off its x: a picture at x = 43 leaves 40, and in a
        // bar of 140 the text must then end at 100. One pixel of difference is allowed for the
        // halving of an odd remainder.
        EXPECT_LE(std::abs(gauche - (e->width() - (e->TexteEtat->geometry().right() + 1))), 1) << c.quoi;
    }
    TControleInstanciateurServeur* accueil = Barre->ControleAccueil();
    // Without a state line, its height and the margin that goes with it drop out of the sum:
    // picture, label and three margins remain.
    EXPECT_EQ(accueil->height(), C::MargeHautImage + accueil->Image->height() + C::MargeEtat + accueil->Libelle->height() + C::MargeEtat);
}

TEST_F(BarreServeurs, ArrowsScrollByOneEntryWhenTheEntriesDoNotFit)
{
    // Set before initialising, so the layouts are made for this height; the column then starts at
    // 420 / 5 = 84.
    Barre->setGeometry(0, 0, 140, 420);
    Initialiser(false);
    for (int i = 0; i < 8; ++i) Ajouter(QString::number(i), QStringLiteral("Serveur %1").arg(i));
    TVWFlatBoutonImage* haut = Barre->FlecheHaut();
    TVWFlatBoutonImage* bas = Barre->FlecheBas();
    ASSERT_TRUE(haut->isVisible());
    ASSERT_TRUE(bas->isVisible());
    EXPECT_EQ(haut->y(), 420 / 5);
    EXPECT_EQ(haut->x(), (140 - haut->width()) / 2);
    // The list starts at its first entry, so there is nothing above to scroll to.
    EXPECT_FALSE(haut->isEnabled());
    EXPECT_TRUE(bas->isEnabled());
    const auto& tries = Barre->ControlesTries();
    // The first entry touches the up arrow: the gap of 5 isn't applied there, while it is applied
    // above the down arrow.
    EXPECT_EQ(tries[0]->y(), haut->y() + haut->height());
    // The last server added is the selected one, yet it stays out of view: selecting an entry
    // doesn't scroll the list to it.
    EXPECT_FALSE(tries.last()->isVisible());
    // the down arrow under the last entry placed
    int dernier = -1;
    for (int i = 0; i < tries.size(); ++i)
        if (tries[i]->isVisible()) dernier = i;
    EXPECT_EQ(bas->y(), tries[dernier]->geometry().bottom() + 1 + 5);
    // Rows run from 0 to 419, so the down arrow must end inside the bar: room for it is kept when
    // deciding how many entries fit.
    EXPECT_LT(bas->geometry().bottom(), 420);

    QTest::mouseClick(bas, Qt::LeftButton);
    EXPECT_EQ(Barre->PremierVisible(), 1);
    EXPECT_FALSE(tries[0]->isVisible());
    // Scrolling moves by whole entries: entry 0 is hidden and entry 1 takes exactly its place
    // under the arrow.
    EXPECT_EQ(tries[1]->y(), haut->y() + haut->height());
    EXPECT_TRUE(haut->isEnabled());
    while (bas->isEnabled()) Barre->Defiler(1);
    // The loop above ends when the down arrow is disabled, which must coincide with the last entry
    // being in view.
    EXPECT_TRUE(tries.last()->isVisible());
    const int premier = Barre->PremierVisible();
    QTest::mouseClick(haut, Qt::LeftButton);
    EXPECT_EQ(Barre->PremierVisible(), premier - 1);
    // the bar grown: everything fits again, no arrow
    Barre->setGeometry(0, 0, 140, 2000);
    // The scroll position is dropped once everything fits; keeping it would leave the first
    // entries hidden with no arrow to bring them back. The resize is handled within setGeometry,
    // as the bar is shown, so the result can be read at once.
    EXPECT_EQ(Barre->PremierVisible(), 0);
    EXPECT_FALSE(haut->isVisible());
    for (const auto* c : tries) EXPECT_TRUE(c->isVisible());
}

TEST_F(BarreServeurs, HoverAndSelectionTurnTheTextsBlackAndBold)
{
    Initialiser(false);
    Ajouter(QStringLiteral("A"), QStringLiteral("A"));
    Ajouter(QStringLiteral("B"), QStringLiteral("B"));
    TControleServeurAdministrable* a = Barre->Controle(QStringLiteral("A"));
    TControleServeurAdministrable* b = Barre->Controle(QStringLiteral("B"));
    ASSERT_EQ(Selection(), b);
    auto aspect = [](const TCustomControleServeurAdministrable* c) {
        const TFont& f = c->Libelle->Font();
        // Two separate answers, so that a half-applied look, such as black without bold, gives
        // false for both and matches neither expected pair.
        return std::make_pair(f.Color == clBlack && f.Style.Contient(TFontStyle::fsBold),
                              f.Color == clWhite && f.Style.EstVide());
    };
    EXPECT_EQ(aspect(b), std::make_pair(true, false));
    EXPECT_EQ(aspect(a), std::make_pair(false, true));
    // Called directly rather than by moving the pointer, so the result doesn't depend on where the
    // real cursor is.
    a->EntreeSouris();
    EXPECT_EQ(aspect(a), std::make_pair(true, false));
    EXPECT_EQ(a->TexteEtat->Font().Color, clBlack);
    a->SortieSouris();
    EXPECT_EQ(aspect(a), std::make_pair(false, true));
    b->EntreeSouris();
    b->SortieSouris();
    // Leaving a selected entry must not bring back the white look: selection alone is enough to
    // keep it black and bold.
    EXPECT_EQ(aspect(b), std::make_pair(true, false));
    // a click selects and tells; a click on the selected entry does nothing
    const int avant = int(Abonne->Changements.size());
    QTest::mouseClick(a, Qt::LeftButton);
    EXPECT_EQ(Selection(), a);
    QTest::mouseClick(a->Libelle, Qt::LeftButton);
    // Two clicks but a single change: the second one lands on the label of the entry that the
    // first has just selected.
    EXPECT_EQ(int(Abonne->Changements.size()), avant + 1);
}

// The dark mode's window colour behind the selected entry: its texts stay readable, in white;
// a server given by its address alone shows the address.
TEST_F(BarreServeurs, OnADarkSelectionTheTextsAreWhiteAndANamelessServerShowsItsAddress)
{
    // Repeats the fixture's two steps by hand, in the same order, because its helper fixes a light
    // selection colour.
    Registre->InitialiserServeurs(nullptr);
    Barre->Initialiser(JeuCouleurs, clBlack, Registre.Get(), Queue.Get(), false, 40);
    Ajouter(QStringLiteral("A"), QString());
    Ajouter(QStringLiteral("B"), QStringLiteral("B"));
    TControleServeurAdministrable* a = Barre->Controle(QStringLiteral("A"));
    TControleServeurAdministrable* b = Barre->Controle(QStringLiteral("B"));
    ASSERT_EQ(Selection(), b);
    // The selected background is black here, so the colour of the text flips to white while bold
    // still marks the selection.
    EXPECT_EQ(b->Libelle->Font().Color, clWhite);
    EXPECT_TRUE(b->Libelle->Font().Style.Contient(TFontStyle::fsBold));
    EXPECT_EQ(b->TexteEtat->Font().Color, clWhite);
    // hovered on the bar's own grey: black and bold as ever
    a->EntreeSouris();
    // This entry is hovered but not selected, so the bar's own colour is behind it and the dark
    // selection colour has no say.
    EXPECT_EQ(a->Libelle->Font().Color, clBlack);
    // Read from TexteTri, which holds the whole label; the label control may show it cut to the
    // width.
    EXPECT_EQ(a->TexteTri(), QStringLiteral("127.0.0.1"));
}

TEST_F(BarreServeurs, TheEntrysMenuFollowsTheServersStateAndQueuesTheRemoval)
{
    Initialiser(false);
    TServeurBarreEssai* s = Ajouter(QStringLiteral("A"), QStringLiteral("A"));
    TControleServeurAdministrable* e = Barre->Controle(QStringLiteral("A"));
    struct Cas { const char* quoi; bool local; EtatBarre etat; bool modifier; bool supprimer; };
    const Cas cas[] = {
        {"distant en service", false, EtatBarre::ESA_EnService, true, true},
        {"distant éteint", false, EtatBarre::ESA_EteintSansService, false, true},
        {"local en service", true, EtatBarre::ESA_EnService, true, false},
        {"local arrêté", true, EtatBarre::ESA_Arrete, true, false},
        {"local éteint", true, EtatBarre::ESA_EteintAvecService, false, true},
    };
    for (const Cas& c : cas) {
        // Both values are plain fields read afresh by ConstruireMenu, so one entry serves for all
        // the cases without being recreated.
        s->EstLocal = c.local;
        s->Etat = c.etat;
        e->ConstruireMenu();
        QStringList items;
        for (const QAction* a : e->Menu()->actions())
            if (a->isVisible() && !a->isSeparator()) items << a->text() + (a->isEnabled() ? "" : " (inactif)");
        // The suffix puts the enabled state into the text, so one comparison checks the wording,
        // the order and the state of both items. For a local server in service, editing is offered
        // and removal is inactive.
        EXPECT_EQ(items, (QStringList{QStringLiteral("Modifier les libellés ...") + (c.modifier ? "" : " (inactif)"),
                                      QStringLiteral("Supprimer") + (c.supprimer ? "" : " (inactif)")})) << c.quoi;
        EXPECT_EQ(IndexImage(e->ActionSupprimer), -1) << c.quoi;
    }
    s->EstLocal = false;
    // Back to a remote server in service, where both actions are enabled: triggering a disabled
    // action would do nothing.
    s->Etat = EtatBarre::ESA_EnService;
    e->ConstruireMenu();
    e->ActionModifierLibelles->trigger();
    EXPECT_EQ(s->Saisies, 1);
    e->OcculterModificationLibelles = true;
    // The flag takes effect when the menu is next built, hence this call before the check.
    e->ConstruireMenu();
    EXPECT_FALSE(e->ActionModifierLibelles->isVisible());

    // "Supprimer" queues the removal on the main loop's list; the registry then asks and removes it
    const RefPtr<TQuestionsBarreEssai> questions(NewObject<TQuestionsBarreEssai>());
    const RefPtr<IPileGestionMessageSimple> pile(NewObject<TPileGestionMessageSimple>(questions.Get()));
    // Must be in place before the queue is processed, since that is when the removal asks its
    // question.
    TSingletonDictionnaireExtensions::AjouterExtensions({IPileGestionMessageSimple::IID}, pile.Get());
    e->ActionSupprimer->trigger();
    // The removal is queued, not run: doing it within the trigger would destroy the entry, with
    // its menu and actions, while one of those actions is still executing.
    EXPECT_NE(Barre->Controle(QStringLiteral("A")), nullptr);
    EXPECT_TRUE(Queue->ContientTraitements());
    // Runs the queued removal. From here on e and s must no longer be used, so the checks go
    // through the registry and the bar by identifier.
    Queue->Traiter(true);
    EXPECT_EQ(Registre->GetServeur(QStringLiteral("A")), nullptr);
    EXPECT_EQ(Barre->Controle(QStringLiteral("A")), nullptr);
    EXPECT_EQ(questions->Questions.size(), 1);
    // The dictionary is shared by the whole process: left registered, this double would go on
    // answering Yes in the tests that follow.
    TSingletonDictionnaireExtensions::SupprimerExtension(IPileGestionMessageSimple::IID);
}
