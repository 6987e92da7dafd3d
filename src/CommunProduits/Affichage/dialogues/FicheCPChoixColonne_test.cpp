// The column chooser over the real transfer control: the group levels the displayed columns can
// carry, the columns that may not be hidden or moved, a column shown again at its place, what
// the caller reads back, the decorator, the dynamic rows, its texts, its lifetime, and the list
// panel opening it through the registered factory.
#include "CommunProduits/Affichage/dialogues/FicheCPChoixColonne.h"

#include "CommunProduits/Affichage/boutons/FlatBoutonImage.h"
#include "CommunProduits/Affichage/boutons/VWStdCtrls.h"
#include "CommunProduits/Affichage/conteneurs/VWSkinPanel.h"
#include "CommunProduits/Affichage/controles/AlignementControle.h"
#include "CommunProduits/Affichage/drawing/MessageSimple.h"
#include "CommunProduits/Affichage/editions/VWComboBox.h"
#include "CommunProduits/Affichage/forms/VWGroupBox.h"
#include "CommunProduits/Affichage/html/GestionCacheImages.h"
#include "CommunProduits/Affichage/html/VWHTMLUtils.h"
#include "CommunProduits/Affichage/libelles/VWLabel.h"
#include "CommunProduits/Affichage/skinliste/SkinListeBullesEssai_test.h"
#include "core/DictionnaireExtensions.h"
#include "core/containers/CollationService.h"
#include "testing/BoitesRelevees.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <memory>

namespace {

// The image cache, the message boxes and the factory, as the application registers them.
struct TEnvironnementChoix
{
    // Members are initialised before this body runs, so the pointers registered here already
    // designate live objects. The French locale is set because one test expects the chooser to
    // sort accented titles by French rules.
    TEnvironnementChoix()
    {
        DefinirLocaleUtilisateur(QStringLiteral("fr_FR"));
        TSingletonDictionnaireExtensions::AjouterExtensions({GuidDInterface<IGestionCacheImages>()}, Cache.Get());
        TSingletonDictionnaireExtensions::GetDictionnaireExtensions()->Ajouter<IPileGestionMessageSimple>(Pile.Get());
        TSingletonDictionnaireExtensions::AjouterExtensions({GuidDInterface<IInstanciateurFicheChoixColonne>()},
                                                            Fabrique.Get());
    }
    // A destructor's body runs before its members are destroyed, so the three extensions leave the
    // dictionary while the RefPtr members still hold their objects. Letting the members go first
    // could leave the dictionary with entries for freed objects.
    ~TEnvironnementChoix()
    {
        TSingletonDictionnaireExtensions::SupprimerExtension(IInstanciateurFicheChoixColonne::IID);
        TSingletonDictionnaireExtensions::SupprimerExtension(IPileGestionMessageSimple::IID);
        TSingletonDictionnaireExtensions::SupprimerExtension(IGestionCacheImages::IID);
        DefinirLocaleUtilisateur(QString());
    }
    RefPtr<TGestionCacheImages> Cache{NewObject<TGestionCacheImages>(0, false)};
    // Must stay declared before Pile: members are built in declaration order, and Pile's
    // initialiser takes Boites. The tests read the captured message texts and titles from here.
    RefPtr<TBoitesRelevees> Boites{NewObject<TBoitesRelevees>()};
    RefPtr<TPileGestionMessageSimple> Pile{NewObject<TPileGestionMessageSimple>(Boites.Get())};
    RefPtr<IInstanciateurFicheChoixColonne> Fabrique{NewObject<TInstanciateurFicheCPColonne>()};
};

// Each value is a separate bit, so a column's traits combine with |. Visible | Cumulable is 3, and
// 0 describes a hidden column with no trait at all.
enum Drapeau : uint32_t { Visible = 1, Cumulable = 2, Fixe = 4, Toujours = 8, Droite = 16, Cumulee = 32 };

// Builds one column description from a flag mask. Without a title the column is called "Colonne "
// plus its name, so Col("a", Visible) is titled "Colonne a"; names and titles are decoded as
// UTF-8, which the accented titles need.
TypeDescriptifColonne Col(const char* ANom, uint32_t ADrapeaux, const char* ATitre = nullptr, int32_t ASurcolonne = 0)
{
    TypeDescriptifColonne d = TypeDescriptifColonne::Create(
        QString::fromUtf8(ANom), QString(), ATitre ? QString::fromUtf8(ATitre) : QStringLiteral("Colonne ") + ANom,
        QString(), ADrapeaux & Visible, ADrapeaux & Toujours, ADrapeaux & Fixe, 0, ASurcolonne);
    // These three traits are not arguments of Create as called above, so they are set afterwards.
    // Any non-zero result of the mask counts as true, whichever bit it is.
    d.Cumulable = ADrapeaux & Cumulable;
    d.Cumulee = ADrapeaux & Cumulee;
    d.FixedRight = ADrapeaux & Droite;
    return d;
}

// An aggregate that the tests fill by position, so the order of the fields matters: {3, false, 1,
// 8} means three cumulable columns, no zero level, one level asked for and at most eight. Left at
// its default, CumulsMax is 0, which hides the cumulation box.
struct TParametres
{
    int32_t Cumulables = 8;
    bool AvecZeroCumul = false;
    int32_t Cumuls = 0;
    int32_t CumulsMax = 0;
    bool AvecLibelleCourt = false;
};

// One chooser built from the factory; AAvant runs between the creation and the building.
struct TChoix
{
    // Keeps the window alive: it is created without an owner widget, so dropping the last
    // reference frees it. F is a plain pointer to the same window and must not be used once R has
    // been cleared.
    RefPtr<IFicheCPChoixColonne> R;
    TFicheCPChoixColonne* F = nullptr;

    TChoix(TEnvironnementChoix& AEnv, const std::vector<TypeDescriptifColonne>& ADescriptifs, TParametres AP = {},
           const std::function<void(IFicheCPChoixColonne*)>& AAvant = {})
    {
        R = AEnv.Fabrique->Instancier(nullptr);
        F = TInstanciateurFicheCPColonne::Fiche(R.Get());
        // The hook exists for settings that have to be in place when the lists are built, such as
        // the super-column switch or a decorator that should hear of the first build.
        if (AAvant) AAvant(R.Get());
        R->ConstruireAffichage(ADescriptifs, AP.Cumulables, QStringLiteral("Personnalisation de la liste"),
                               AP.AvecZeroCumul, AP.Cumuls, AP.CumulsMax, AP.AvecLibelleCourt);
    }
    TVWSkinTransfert& T() const { return *F->Transfert(); }
    QStringList Affichees() const
    {
        TypeListe<QString> noms;
        R->GetNomsAffiches(noms);
        return QStringList(noms.Vue().begin(), noms.Vue().end());
    }
    // Rows are numbered from 1 in GetNomColonne, hence the loop bounds; TexteLigneOrigine and
    // TexteLigneDestination count the same rows from 0.
    QStringList Cachees() const
    {
        QStringList noms;
        for (int32_t r = 1; r <= T().GetOrigine().Count(); ++r) noms << R->GetNomColonne(TypeListeSelection::Origine, r);
        return noms;
    }
    // SelectionnerLigne adds to what is already selected, so the selection is emptied first. A
    // test that wants two rows selected calls this once and then selects the second row directly.
    void SelectionnerAffichee(int32_t ALigne) const
    {
        T().ListeDestination()->ViderSelection();
        T().ListeDestination()->SelectionnerLigne(ALigne);
    }
    // Turns the 0-based index of the name into a 1-based row. The name must be in the hidden list:
    // an absent one gives -1 + 1, that is row 0, which designates no column.
    void SelectionnerCachee(const QString& ANom) const
    {
        T().ListeOrigine()->ViderSelection();
        T().ListeOrigine()->SelectionnerLigne(int32_t(Cachees().indexOf(ANom)) + 1);
    }
    // Goes through the control's own transfer, so the form's rules apply and the column may stay
    // displayed. Callers have to check the lists afterwards instead of assuming the row has gone.
    void Cacher(int32_t ALigne) const
    {
        SelectionnerAffichee(ALigne);
        T().TransfererSelectionVersOrigine();
    }
    QStringList Items() const
    {
        QStringList items;
        for (int32_t i = 0; i < F->CBNombresCumuls()->count(); ++i) items << F->CBNombresCumuls()->itemText(i);
        return items;
    }
};

// Both bounds are included: Nombres(1, 3) gives "1", "2", "3". The result is empty when the second
// bound is below the first.
QStringList Nombres(int32_t ADe, int32_t AA)
{
    QStringList l;
    for (int32_t i = ADe; i <= AA; ++i) l << QString::number(i);
    return l;
}

// The pointer returned points into the list passed in, so it holds only until that vector is
// refilled or destroyed. It is null when no column has that name, which callers assert before
// reading it.
const TypeDescriptifColonne* Chercher(const std::vector<TypeDescriptifColonne>& AListe, const char* ANom)
{
    for (const TypeDescriptifColonne& d : AListe)
        if (d.Nom == QString::fromUtf8(ANom)) return &d;
    return nullptr;
}

} // namespace

// Checks how the requested number of levels and the proposed numbers follow from the three limits:
// the number of cumulable columns, the caller's maximum and the fixed ceiling of 8.
TEST(ChoixColonnes, BoiteDeCumulEtNombresProposes)
{
    TEnvironnementChoix env;
    struct Cas
    {
        const char* nom;
        TParametres p;
        bool boiteVisible;
        int32_t cumuls;
        QStringList items;
    };
    // The highest number offered is the smallest of the limits: 3 cumulable with a maximum of 5
    // gives 3, 12 with 10 gives 8, 12 with 5 gives 5. A cumulable count of 0 does not restrict, so
    // a maximum of 10 gives 8. The list starts at 0 or 1 according to the zero option, and a
    // request of 0 becomes 1 when zero is not offered.
    const Cas cas[] = {
        {"maximum 0", {3, true, 2, 0}, false, 0, {}},
        {"0 demandé sans zéro", {3, false, 0, 5}, true, 1, Nombres(1, 3)},
        {"aucune cumulable", {0, false, 1, 10}, true, 1, Nombres(1, 8)},
        {"douze cumulables", {12, true, 1, 10}, true, 1, Nombres(0, 8)},
        {"borné par le maximum", {12, false, 1, 5}, true, 1, Nombres(1, 5)},
    };
    for (const Cas& c : cas) {
        TChoix t(env, {Col("a", Visible | Cumulable), Col("b", Visible | Cumulable), Col("c", Visible | Cumulable), Col("d", Visible)},
                 c.p);
        EXPECT_EQ(t.F->GB_DefinitionCumul()->isHidden(), !c.boiteVisible) << c.nom;
        EXPECT_EQ(t.R->GetNombreCumuls(), c.cumuls) << c.nom;
        EXPECT_EQ(t.Items(), c.items) << c.nom;
        // With a maximum of 0 the combo box has no items, so there is no current text to compare.
        if (c.boiteVisible) {
            EXPECT_EQ(t.F->CBNombresCumuls()->currentText(), QString::number(c.cumuls)) << c.nom;
        }
    }
}

TEST(ChoixColonnes, NiveauxDemandesSelonLesColonnesAffichees)
{
    TEnvironnementChoix env;
    // The second displayed column cannot group: one level only, and the box says so.
    TChoix t1(env, {Col("a", Visible | Cumulable), Col("b", Visible), Col("c", Visible | Cumulable)}, {3, false, 3, 8});
    // Three levels are requested, but levels are taken from the left without gaps. Column b stops
    // the run after a, and c does not count although it is cumulable.
    EXPECT_EQ(t1.R->GetNombreCumuls(), 1);
    EXPECT_EQ(t1.F->CBNombresCumuls()->currentText(), QStringLiteral("1"));
    EXPECT_EQ(t1.R->GetColonnesCumulees(), QStringList{QStringLiteral("a")});
    // Fewer displayed columns than levels: the number stays, the list holds what there is.
    TChoix t2(env, {Col("a", Visible | Cumulable), Col("b", Visible | Cumulable), Col("c", Cumulable)}, {3, false, 3, 8});
    // Here no displayed column breaks the run: a and b can both group and c is hidden. The request
    // of 3 is therefore kept, and GetColonnesCumulees simply returns fewer names than
    // GetNombreCumuls says.
    EXPECT_EQ(t2.R->GetNombreCumuls(), 3);
    EXPECT_EQ(t2.R->GetColonnesCumulees(), (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
}

TEST(ChoixColonnes, NombreImpossibleRefuseAvecMessage)
{
    TEnvironnementChoix env;
    TChoix t(env, {Col("a", Visible | Cumulable), Col("b", Visible | Cumulable), Col("c", Visible)}, {3, false, 1, 8});
    // The items start at 1, so index 2 below is the number 3 and index 1 is the number 2. The
    // assertion guards that mapping before the indexes are used.
    ASSERT_EQ(t.Items(), Nombres(1, 3));
    t.F->CBNombresCumuls()->setCurrentIndex(2);   // 3: c cannot group
    ASSERT_EQ(env.Boites->Boites.size(), 1);
    EXPECT_EQ(env.Boites->Boites[0], QStringLiteral("Seules les colonnes marquées de (Σ) peuvent être cumulables"));
    EXPECT_EQ(env.Boites->Relevees[0].Titre, QStringLiteral("Modification impossible"));
    // A refused number leaves no trace: the combo box returns to the previous value and the level
    // count is untouched. Putting the box back must not raise a second message either, which the
    // count of one message above confirms.
    EXPECT_EQ(t.F->CBNombresCumuls()->currentText(), QStringLiteral("1"));
    EXPECT_EQ(t.R->GetNombreCumuls(), 1);

    // Two levels cover a and b, both cumulable, so this is accepted. The message count staying at
    // 1 shows that nothing more was displayed.
    t.F->CBNombresCumuls()->setCurrentIndex(1);
    EXPECT_EQ(env.Boites->Boites.size(), 1);
    EXPECT_EQ(t.R->GetNombreCumuls(), 2);
    EXPECT_EQ(t.R->GetColonnesCumulees(), (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
}

// Hiding a grouped column moves the following ones up a level, so the form must look at which
// column would inherit the level before letting the row go.
TEST(ChoixColonnes, MasquerLaSeuleColonneCumulee)
{
    TEnvironnementChoix env;
    // The next displayed column cannot take the level: refused, the button says so too.
    TChoix refuse(env, {Col("a", Visible | Cumulable), Col("b", Visible), Col("c", Visible | Cumulable)}, {2, false, 1, 8});
    refuse.SelectionnerAffichee(1);
    EXPECT_FALSE(refuse.T().BoutonRetirer()->isEnabled());
    // The transfer is called directly, without the disabled button, to show that the operation
    // itself refuses and does not rely on the button's state.
    refuse.T().TransfererSelectionVersOrigine();
    EXPECT_EQ(refuse.Affichees(), (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}));
    EXPECT_EQ(refuse.R->GetColonnesCumulees(), QStringList{QStringLiteral("a")});

    // A cumulable, uncumulated, unselected column follows: it becomes level 1.
    TChoix accepte(env, {Col("a", Visible | Cumulable), Col("b", Visible | Cumulable), Col("c", Visible)}, {2, false, 1, 8});
    accepte.Cacher(1);
    EXPECT_EQ(accepte.Affichees(), (QStringList{QStringLiteral("b"), QStringLiteral("c")}));
    EXPECT_EQ(accepte.R->GetColonnesCumulees(), QStringList{QStringLiteral("b")});
    EXPECT_EQ(accepte.R->GetNombreCumuls(), 1);
    // A hidden column keeps its description in the table; the change shows in its Visible field.
    EXPECT_FALSE(accepte.R->GetDescriptifs().value(QStringLiteral("a")).Visible);

    // Both selected: the follower leaves too, so nothing may take the level.
    TChoix deux(env, {Col("a", Visible | Cumulable), Col("b", Visible | Cumulable)}, {2, false, 1, 8});
    // Rows 1 and 2 are selected together. Column b alone could inherit the level, as in the
    // previous case, but it is leaving in the same transfer, so a has to remain. The test makes no
    // claim about where b ends up.
    deux.SelectionnerAffichee(1);
    deux.T().ListeDestination()->SelectionnerLigne(2);
    deux.T().TransfererSelectionVersOrigine();
    EXPECT_TRUE(deux.Affichees().contains(QStringLiteral("a")));
}

// Separates two kinds of restriction: a column that may not be hidden and a column that may not be
// moved. One flag does not imply the other.
TEST(ChoixColonnes, ColonnesNiCacheesNiDeplacees)
{
    TEnvironnementChoix env;
    const std::vector<TypeDescriptifColonne> colonnes{Col("f", Visible | Fixe), Col("a", Visible), Col("b", Visible),
                                                      Col("t", Visible | Toujours), Col("r", Visible | Droite)};
    TChoix tout(env, colonnes);
    // Column f goes to the hidden list although it is fixed: Fixe restricts moving, not hiding.
    // Toujours and Droite are what keep t and r displayed.
    tout.T().TransfererToutVersOrigine();
    EXPECT_EQ(tout.Affichees(), (QStringList{QStringLiteral("t"), QStringLiteral("r")}));

    // A fresh chooser is needed, since the transfer above has emptied most of the first one's
    // displayed list.
    TChoix t(env, colonnes);
    struct Cas
    {
        int32_t ligne;
        bool monte, descend;
    };
    // f fixed; a may not land on f; t may not land on r; r fixed at the right.
    const Cas cas[] = {{1, false, false}, {2, false, true}, {3, true, true}, {4, true, false}, {5, false, false}};
    for (const Cas& c : cas) {
        t.SelectionnerAffichee(c.ligne);
        EXPECT_EQ(t.F->PeutMonter(), c.monte) << c.ligne;
        EXPECT_EQ(t.F->PeutDescendre(), c.descend) << c.ligne;
    }
    // The control's own move asks nothing more: the fixed columns hold anyway.
    t.SelectionnerAffichee(2);
    t.T().DeplacerSelection(-1);
    t.SelectionnerAffichee(4);
    t.T().DeplacerSelection(1);
    EXPECT_EQ(t.Affichees(), (QStringList{"f", "a", "b", "t", "r"}));
    // Row 3 is b and its neighbour above is a, neither of them fixed, so they swap. OrdreAffichage
    // has to follow the control's order, because it is what the form works from afterwards.
    t.SelectionnerAffichee(3);
    t.T().DeplacerSelection(-1);
    EXPECT_EQ(t.Affichees(), (QStringList{"f", "b", "a", "t", "r"}));
    EXPECT_EQ(t.F->OrdreAffichage(), (QStringList{"f", "b", "a", "t", "r"}));
}

TEST(ChoixColonnes, ColonneRemontreeASaPlaceEtColonnesLues)
{
    TEnvironnementChoix env;
    TChoix t(env, {Col("a", Visible), Col("b", Visible), Col("c", Visible), Col("d", 0)});
    // Hides b. The number returned by GetColonnes counts the displayed columns, here 2, while the
    // list filled still has all four, with b marked false between a and c: a hidden column keeps
    // its place in the order.
    t.Cacher(2);
    QList<QPair<QString, bool>> colonnes;
    EXPECT_EQ(t.R->GetColonnes(colonnes), 2);
    EXPECT_EQ(colonnes, (QList<QPair<QString, bool>>{{"a", true}, {"b", false}, {"c", true}, {"d", false}}));

    // Showing b again restores it between a and c instead of adding it at the end. The same list
    // variable is passed to GetColonnes twice and still holds four entries, so its old content is
    // replaced.
    t.SelectionnerCachee(QStringLiteral("b"));
    t.T().TransfererSelectionVersDestination();
    EXPECT_EQ(t.Affichees(), (QStringList{"a", "b", "c"}));
    EXPECT_EQ(t.R->GetColonnes(colonnes), 3);
    EXPECT_EQ(colonnes, (QList<QPair<QString, bool>>{{"a", true}, {"b", true}, {"c", true}, {"d", false}}));
    EXPECT_TRUE(t.R->GetDescriptifs().value(QStringLiteral("b")).Visible);
}

TEST(ChoixColonnes, OrdreFixeEtAide)
{
    TEnvironnementChoix env;
    // Column c is hidden but fixed like the others, so the whole order is fixed and the help topic
    // changes to the one without reordering. In the second chooser a single movable column, b, is
    // enough to make the order free.
    TChoix fixe(env, {Col("a", Visible | Fixe), Col("b", Visible | Fixe), Col("c", Fixe)});
    EXPECT_TRUE(fixe.R->GetOrdreFixe());
    EXPECT_EQ(fixe.F->IdentifiantAide(), QStringLiteral("MFichePersoListeSaufOrdre"));
    fixe.SelectionnerAffichee(2);
    fixe.T().DeplacerSelection(-1);
    EXPECT_EQ(fixe.Affichees(), (QStringList{"a", "b"}));

    TChoix libre(env, {Col("a", Visible | Fixe), Col("b", Visible)});
    EXPECT_FALSE(libre.R->GetOrdreFixe());
    EXPECT_EQ(libre.F->IdentifiantAide(), QStringLiteral("MFichePersonnaliserLaListe"));
}

// The titles sort as âge, classe, Élève, Nom, prénom, Zone. Comparing character codes would give
// Nom, Zone, classe, prénom, Élève, âge, so the test fails if case or accents start to weigh. It
// depends on the locale set by the environment.
TEST(ChoixColonnes, ToutesColonnesParTitreSansCasse)
{
    TEnvironnementChoix env;
    TChoix t(env, {Col("n", 0, "Nom"), Col("p", 0, "prénom"), Col("e", 0, "Élève"), Col("g", 0, "âge"),
                   Col("z", Visible, "Zone"), Col("c", 0, "classe")});
    EXPECT_EQ(t.F->ToutesColonnes(), (QStringList{"g", "c", "e", "n", "p", "z"}));
    // The hidden list keeps that order.
    EXPECT_EQ(t.Cachees(), (QStringList{"g", "c", "e", "n", "p"}));
}

TEST(ChoixColonnes, DescripteursRangsEtSurcolonnes)
{
    TEnvironnementChoix env;
    TChoix t(env, {Col("a", Visible | Cumulable), Col("b", Visible), Col("c", Cumulable)}, {2, false, 1, 8});
    std::vector<TypeDescriptifColonne> d;
    t.R->GetDescripteurs(d);
    ASSERT_EQ(d.size(), 3u);
    struct Attendu
    {
        const char* nom;
        int32_t rang;
        bool visible, cumulee;
    };
    // Ranks start at 1 and run through the displayed columns, then the hidden one. Column c is
    // cumulable yet not Cumulee: that field says that a column holds a level now, not that it
    // could.
    for (const Attendu& a : {Attendu{"a", 1, true, true}, Attendu{"b", 2, true, false}, Attendu{"c", 3, false, false}}) {
        const TypeDescriptifColonne* x = Chercher(d, a.nom);
        ASSERT_TRUE(x) << a.nom;
        EXPECT_EQ(x->Rang, a.rang) << a.nom;
        EXPECT_EQ(x->Visible, a.visible) << a.nom;
        EXPECT_EQ(x->Cumulee, a.cumulee) << a.nom;
    }

    // Two members grouped under one super-column at the head, then a column of its own.
    TChoix s(env, {Col("m1", Visible | Cumulable, "Début", 1), Col("m2", Visible | Cumulable, "Fin", 1), Col("x", Visible)},
             {2, false, 1, 8}, [](IFicheCPChoixColonne* R) { R->SetAvecSurcolonnes(true); });
    // The form works with two entries here, one standing for m1 and m2 together and one for x. The
    // name of the grouped entry is read back from the order, so the test does not depend on how it
    // is formed.
    const QStringList ordre = s.F->OrdreAffichage();
    ASSERT_EQ(ordre.size(), 2);
    for (const QString& nom : ordre) EXPECT_TRUE(s.R->GetDescriptifs().contains(nom)) << qPrintable(nom);
    EXPECT_EQ(s.R->GetDescriptifs().size(), 2);
    EXPECT_EQ(s.R->GetNomColonne(TypeListeSelection::Destination, 1), ordre[0]);
    EXPECT_EQ(s.R->GetColonnesCumulees(), QStringList{ordre[0]});
    // Reading the descriptions back undoes the grouping: two entries become three columns, ranked
    // 1, 2 and 3. The vector already held three descriptions and must be replaced, not extended to
    // six.
    s.R->GetDescripteurs(d);
    ASSERT_EQ(d.size(), 3u);
    struct Membre
    {
        const char* nom;
        int32_t rang;
        bool cumulee;
    };
    for (const Membre& m : {Membre{"m1", 1, true}, Membre{"m2", 2, false}, Membre{"x", 3, false}}) {
        const TypeDescriptifColonne* x = Chercher(d, m.nom);
        ASSERT_TRUE(x) << m.nom;
        EXPECT_EQ(x->Rang, m.rang) << m.nom;
        EXPECT_EQ(x->Cumulee, m.cumulee) << m.nom << ": only the first cumulable member holds the level";
        EXPECT_TRUE(x->Visible) << m.nom;
    }
}

namespace {

// A decorator that records what the form tells it. Its notifications are kept in order, so the
// last entry is the form's current state and the number of entries shows whether anything was said
// at all.
class TDecorateurEssai : public TAvecInterfaces<TObjetInterfacable, IDecorateurChoixColonne>
{
    VW_CLASS(TDecorateurEssai, TObjetInterfacable)
public:
    explicit TDecorateurEssai(TAlign AAlign) : inherited(true)
    {
        // Created without a parent, then given the alignment from which the form chooses its
        // place: at the bottom just above the footer, at the top just below the cumulation box.
        Controle = new QWidget;
        DefinirAlignement(Controle, AAlign);
    }
    // The form may adopt the widget and destroy it first. QPointer then reads as null, and
    // deleting null does nothing, so the widget is not freed twice.
    ~TDecorateurEssai() override { delete Controle.data(); }
    QWidget* GetControle() override { return Controle; }
    bool AvecColonnesAffichees() override { return true; }
    void ColonnesAfficheesModifiees(const QStringList& ANoms, int32_t ANombreCumuls) override
    {
        Appels.append({ANoms, ANombreCumuls});
    }
    QPointer<QWidget> Controle;
    QList<QPair<QStringList, int32_t>> Appels;
};

} // namespace

TEST(ChoixColonnes, DecorateurPlaceEtNotifie)
{
    TEnvironnementChoix env;
    const RefPtr<TDecorateurEssai> bas(NewObject<TDecorateurEssai>(TAlign::alBottom));
    TChoix t(env, {Col("a", Visible | Cumulable), Col("b", Visible | Cumulable), Col("c", Visible)}, {2, false, 1, 8},
             [&](IFicheCPChoixColonne* R) { R->SetDecorateur(bas.Get()); });
    QVBoxLayout* l = t.F->Disposition();
    EXPECT_EQ(l->indexOf(bas->Controle) + 1, l->indexOf(t.F->PanelPiedDePage())) << "just above the footer";
    // The decorator was set before the build, so building must already have notified it, with the
    // three displayed columns and one level.
    ASSERT_FALSE(bas->Appels.isEmpty());
    EXPECT_EQ(bas->Appels.last(), (QPair<QStringList, int32_t>{{"a", "b", "c"}, 1}));

    // Index 1 is the number 2. The steps that follow change the level count, hide a column and
    // move one: each must reach the decorator with the names in display order.
    t.F->CBNombresCumuls()->setCurrentIndex(1);
    EXPECT_EQ(bas->Appels.last(), (QPair<QStringList, int32_t>{{"a", "b", "c"}, 2}));
    t.Cacher(3);
    EXPECT_EQ(bas->Appels.last(), (QPair<QStringList, int32_t>{{"a", "b"}, 2}));
    t.SelectionnerAffichee(2);
    t.T().DeplacerSelection(-1);
    EXPECT_EQ(bas->Appels.last(), (QPair<QStringList, int32_t>{{"b", "a"}, 2}));

    // The count is taken before the release, so the comparison further down detects a single extra
    // notification from hiding a row.
    const qsizetype avant = bas->Appels.size();
    t.R->LibererDecorateur();
    EXPECT_EQ(l->indexOf(bas->Controle), -1);
    // The widget must leave the form's ownership as well as its layout; otherwise destroying the
    // form would destroy a control that belongs to the decorator.
    EXPECT_EQ(bas->Controle->parent(), nullptr);
    t.Cacher(1);
    EXPECT_EQ(bas->Appels.size(), avant) << "released: told nothing more";

    const RefPtr<TDecorateurEssai> haut(NewObject<TDecorateurEssai>(TAlign::alTop));
    t.R->SetDecorateur(haut.Get());
    EXPECT_EQ(l->indexOf(haut->Controle), l->indexOf(t.F->GB_DefinitionCumul()) + 1) << "just below the cumulation box";
    // Ends with a null decorator followed by a release, so both calls have to cope with there
    // being nothing to place or to let go.
    t.R->SetDecorateur(nullptr);
    t.R->LibererDecorateur();
}

TEST(ChoixColonnes, TextesDeLaFenetre)
{
    TEnvironnementChoix env;
    TypeDescriptifColonne glyphe = Col("g", Visible, "Salle");
    glyphe.InfoOrnaFont = TypeInfoChar::CreateBasic(C_icon_question, clRed, TypeOrnaFontState::efsNormal, TypeOrnaFontRatio::rNormal);
    TChoix t(env, {Col("a", Visible | Cumulable, "Nom & prénom <élève>"), glyphe, Col("c", 0, "Classe")}, {2, false, 1, 8});
    EXPECT_EQ(t.F->windowTitle(), QStringLiteral("Personnalisation de la liste"));
    const std::pair<QString, const char*> textes[] = {
        {t.F->GB_DefinitionCumul()->Caption(), "Définition des cumuls"},
        {t.F->LabelNombreCumuls()->Caption(), "Nombre de rubriques à cumuler :"},
        {t.F->BtnFermer()->Caption(), "Valider"},
        {t.F->BtnAnnuler()->Caption(), "Annuler"},
        {t.F->BtnLargeursParDefaut()->Caption(), "Largeur par défaut des colonnes"},
        {t.T().BoutonTous()->Caption(), "Toutes"},
        {t.T().BoutonAucun()->Caption(), "Aucune"},
    };
    for (const auto& [texte, attendu] : textes) EXPECT_EQ(texte, QString::fromUtf8(attendu));
    EXPECT_TRUE(t.F->BtnLargeursParDefaut()->isHidden());

    // The expected tag comes from the same cache that the form uses, so the text can be compared
    // exactly without writing the tag out here.
    const QString sigma = env.Cache->GetBaliseImage(QStringLiteral("Sigma"), TRect{}, QString(), QString());
    EXPECT_TRUE(sigma.contains(QStringLiteral("Sigma")));
    EXPECT_EQ(t.F->TexteDefinitionCumuls(),
              QStringLiteral("<div style=\"text-overflow:clip;\"> ") + sigma
                  + QStringLiteral(" : seules les colonnes marquées de ce symbole sont cumulables, leur ordre "
                                   "détermine leur niveau de cumul. </div>"));

    // Row texts: HTML, titles encoded, a glyph before its title; nothing outside the list.
    const QString a = t.F->TexteLigneDestination(0);
    EXPECT_TRUE(EstChaineHTML(a));
    EXPECT_TRUE(a.endsWith(QStringLiteral("Nom &amp; prénom &lt;élève&gt;"))) << qPrintable(a);
    const QString balise = InfoCharVersBalise(glyphe.InfoOrnaFont, QString(), 0, QString(), QString());
    // Without this check an empty tag would let the next comparison pass on the title alone, glyph
    // or not.
    ASSERT_FALSE(balise.isEmpty());
    EXPECT_TRUE(t.F->TexteLigneDestination(1).endsWith(balise + QStringLiteral(" Salle")));
    EXPECT_TRUE(t.F->TexteLigneOrigine(0).endsWith(QStringLiteral("Classe")));
    EXPECT_EQ(t.F->TexteLigneDestination(2), QString());
    EXPECT_EQ(t.F->TexteLigneOrigine(-1), QString());

    bool clic = false;
    // The button stays hidden until a callback is supplied. The click must run it before
    // returning, because the flag is read straight away.
    t.R->AfficherBoutonLargeursParDefaut([&] { clic = true; });
    EXPECT_FALSE(t.F->BtnLargeursParDefaut()->isHidden());
    t.F->BtnLargeursParDefaut()->Click();
    EXPECT_TRUE(clic);

    // Short titles: two columns per list.
    TChoix court(env, {Col("a", Visible)}, {0, false, 0, 0, true});
    EXPECT_EQ(court.T().ListeDestination()->GetNombreColonnes(), 2);
    EXPECT_EQ(t.T().ListeDestination()->GetNombreColonnes(), 1);
}

TEST(ChoixColonnes, ReponseModaleEtDureeDeVie)
{
    TEnvironnementChoix env;
    TChoix t(env, {Col("a", Visible), Col("b", 0)});
    QPointer<TFicheCPChoixColonne> fiche(t.F);
    // The same window is shown twice, validated then cancelled, so closing it must leave it able
    // to be shown again.
    for (const auto& [annuler, attendu] : {std::pair{false, mrOk}, std::pair{true, mrCancel}}) {
        // ShowModal blocks in its own event loop, so the click has to be queued beforehand; the
        // timer fires once that loop runs. The initialised capture copies annuler because a
        // structured binding cannot be captured by name before C++20.
        QTimer::singleShot(0, fiche.data(), [fiche, annuler = annuler] { (annuler ? fiche->BtnAnnuler() : fiche->BtnFermer())->Click(); });
        EXPECT_EQ(t.R->ShowModal(), attendu);
        // At the close the lists' columns go, with their hold on the window.
        EXPECT_EQ(t.T().ListeDestination()->GetNombreColonnes(), 0);
    }
    // From here t.F points to freed memory. The QPointer is what can still be examined, as it
    // turns null with the window.
    t.R = nullptr;
    EXPECT_TRUE(fiche.isNull()) << "the last reference frees the window";

    // The owner goes first: the reference answers nothing.
    auto* proprietaire = new QWidget;
    RefPtr<IFicheCPChoixColonne> r = env.Fabrique->Instancier(proprietaire);
    // One level is built on purpose: the number must be 1 while the window exists, so that the 0
    // read after the owner is deleted shows that the form is no longer answering.
    r->ConstruireAffichage({Col("a", Visible | Cumulable)}, 1, QString(), false, 1, 8, false);
    EXPECT_EQ(r->GetNombreCumuls(), 1);
    delete proprietaire;
    EXPECT_EQ(r->GetNombreCumuls(), 0);
    EXPECT_EQ(r->ShowModal(), mrCancel);
}

namespace {

// A source of on-demand columns named n1, n2 and so on, up to the number asked for. It counts the
// calls to Initialiser and Annuler, so the test can tell that each happened once.
class TSourceEssai : public TAvecInterfaces<TObjetInterfacable, IUtilitaireAffichageColonneDynamique,
                                            IUtilitaireAffichageColonneStrFille, IUtilitaireAffichageColonneMinimal>
{
    VW_CLASS(TSourceEssai, TObjetInterfacable)
public:
    TSourceEssai(const QString& ALibelle, int32_t AMax, int32_t ANombre)
        : inherited(true), Libelle(ALibelle), Max(AMax), Nombre(ANombre)
    {
    }
    QString GetLibelleLong(const QString& ANom) override { return QStringLiteral("Note ") + ANom; }
    QString GetLibelleCourt(const QString& ANom) override { return ANom; }
    QString GetHint(const QString&) override { return {}; }
    // Column n3 starts out hidden, which lets the test tell a column that was created hidden from
    // one that was not created.
    bool EstVisible(const QString& ANom) override { return ANom != QStringLiteral("n3"); }
    int32_t GetNombreMax() override { return Max; }
    int32_t GetNombre() override { return Nombre; }
    void GetNomsColonnes(QStringList& ANoms, int32_t ACount) override
    {
        ANoms.clear();
        for (int32_t i = 1; i <= ACount; ++i) ANoms << QStringLiteral("n%1").arg(i);
        // The number asked for becomes the current number, so GetNombre follows the last request.
        Nombre = ACount;
    }
    void Annuler() override { ++Annulations; }
    void Initialiser() override { ++Initialisations; }
    QString GetLibelle() override { return Libelle; }
    QString Libelle;
    int32_t Max, Nombre, Annulations = 0, Initialisations = 0;
};

} // namespace

TEST(ChoixColonnes, VarianteDynamique)
{
    TEnvironnementChoix env;
    const RefPtr<TSourceEssai> notes(NewObject<TSourceEssai>(QStringLiteral("Nombre de notes :"), 3, 1));
    const RefPtr<TSourceEssai> sansLigne(NewObject<TSourceEssai>(QString(), 2, 0));
    RefPtr<IFicheCPChoixColonne> r =
        env.Fabrique->InstancierDynamique(nullptr, {RefPtr<IUtilitaireAffichageColonneDynamique>(notes.Get()),
                                                    RefPtr<IUtilitaireAffichageColonneDynamique>(sansLigne.Get())});
    auto* f = dynamic_cast<TFicheCPChoixColonneDynamique*>(TInstanciateurFicheCPColonne::Fiche(r.Get()));
    ASSERT_TRUE(f);
    // Both sources are initialised when the window is created, before any build, including the one
    // that will have no row.
    EXPECT_EQ(notes->Initialisations, 1);
    EXPECT_EQ(sansLigne->Initialisations, 1);
    // Column n1 is supplied with the ordinary ones because the source already reports one column;
    // the combo box accordingly starts at 1.
    r->ConstruireAffichage({Col("a", Visible), Col("n1", Visible, "Note n1")}, 0, QString(), false, 0, 0, false);
    TVWComboBox* combo = f->ComboDynamique(0);
    ASSERT_TRUE(combo);
    EXPECT_EQ(f->ComboDynamique(1), nullptr) << "a source without a caption has no row";
    QStringList items;
    for (int32_t i = 0; i < combo->count(); ++i) items << combo->itemText(i);
    EXPECT_EQ(items, Nombres(0, 3));
    EXPECT_EQ(combo->currentText(), QStringLiteral("1"));
    EXPECT_GT(f->PanelDynamique()->height(), 0);

    const auto colonnes = [&] {
        QList<QPair<QString, bool>> c;
        r->GetColonnes(c);
        return c;
    };
    // This list starts at 0, so the index is the number itself. Going from 1 to 3 keeps n1 and
    // adds n2 displayed and n3 hidden, as EstVisible answers for each name.
    combo->setCurrentIndex(3);
    EXPECT_EQ(colonnes(), (QList<QPair<QString, bool>>{{"a", true}, {"n1", true}, {"n2", true}, {"n3", false}}));
    EXPECT_EQ(r->GetDescriptifs().value(QStringLiteral("n2")).LibelleLong, QStringLiteral("Note n2"));
    // Lowering the number removes n2 and n3 from the chooser altogether instead of moving them to
    // the hidden list. Choosing 0 next removes n1 too, although it came with the build.
    combo->setCurrentIndex(1);
    EXPECT_EQ(colonnes(), (QList<QPair<QString, bool>>{{"a", true}, {"n1", true}}));
    combo->setCurrentIndex(0);
    EXPECT_EQ(colonnes(), (QList<QPair<QString, bool>>{{"a", true}}));

    // Cancelling must reach each source once, with or without a row, so that a source can drop the
    // number chosen in the window.
    QTimer::singleShot(0, f, [f] { f->BtnAnnuler()->Click(); });
    EXPECT_EQ(r->ShowModal(), mrCancel);
    EXPECT_EQ(notes->Annulations, 1);
    EXPECT_EQ(sansLigne->Annulations, 1);
}

TEST(ChoixColonnes, PanneauDeListeOuvreLeChoix)
{
    TEnvironnementChoix env;
    EssaiBulles::TListeBulles t;
    int32_t cumuls = 1;
    QString caption;
    // The user hides B and confirms.
    QTimer::singleShot(0, [&caption] {
        auto* f = dynamic_cast<TFicheCPChoixColonne*>(QApplication::activeModalWidget());
        if (!f) return;
        caption = f->windowTitle();
        f->Transfert()->ListeDestination()->SelectionnerLigne(2);
        f->Transfert()->TransfererSelectionVersOrigine();
        f->BtnFermer()->Click();
    });
    // Row 2 of the displayed list is B, so A and C remain in the grid. A still leads the list, and
    // the level count passed in comes back as 1.
    EXPECT_TRUE(t.P.PersonnaliserColonnes({}, {}, {}, {QStringLiteral("A")}, cumuls, 3, nullptr, false));
    EXPECT_EQ(caption, QStringLiteral("Personnalisation de la liste"));
    EXPECT_EQ(t.G().NomsColonnesAffichees(), (QStringList{QStringLiteral("A"), QStringLiteral("C")}));
    EXPECT_EQ(cumuls, 1);
}

TEST(ChoixColonnes, ReconstruitApresReinitialisation)
{
    TEnvironnementChoix env;
    TChoix t(env, {Col("a", Visible | Cumulable), Col("b", Visible | Cumulable), Col("c", 0)}, {3, false, 1, 5});
    // The column counts of the first build are kept as the reference: a second build that added
    // its columns to the old ones would give larger numbers.
    const int32_t colonnesDestination = t.T().ListeDestination()->GetNombreColonnes();
    const int32_t colonnesOrigine = t.T().ListeOrigine()->GetNombreColonnes();
    ASSERT_GT(colonnesDestination, 0);

    // A second build over other columns shows only them, with one set of columns and numbers.
    t.R->Reinitialiser();
    t.R->ConstruireAffichage({Col("x", Visible | Cumulable), Col("y", 0)}, 2, QStringLiteral("Personnalisation de la liste"),
                             false, 1, 5, false);
    EXPECT_EQ(t.Affichees(), QStringList({QStringLiteral("x")}));
    EXPECT_EQ(t.Cachees(), QStringList({QStringLiteral("y")}));
    EXPECT_EQ(t.T().ListeDestination()->GetNombreColonnes(), colonnesDestination);
    EXPECT_EQ(t.T().ListeOrigine()->GetNombreColonnes(), colonnesOrigine);
    // Two cumulable columns under a maximum of 5 give 1 and 2. Numbers left over from the first
    // build, which offered 1 to 3, would show up here.
    EXPECT_EQ(t.Items(), Nombres(1, 2));
}
