/*
 * Checks a tree of tab pages: what Update reports, which object becomes current, and in which
 * order activation calls the handlers. The Arbre tests share a three-level tree whose first
 * objects are wired to a journal that plays their handlers. A test writes its answers into
 * Reponses or Refus, runs the tree, then compares Appels, Courants or the returned changes.
 * Answers stay in force until the test changes them, and Appels keeps growing, so a test that
 * activates twice clears it in between. The colour test stands apart, with a collection of its own
 * and no journal.
 */
#include "CommunProduits/Affichage/saisie/CollectionAffichage.h"

#include "core/DictionnaireExtensions.h"
#include "core/containers/DictionnaireObjetParClasse.h"
#include "serialisation/options/OptionsLibrairies.h"

#include <QHash>
#include <gtest/gtest.h>

namespace {

using Changement = TypeChangementUpdateCollectionAffichage;

// What each object's handler answers at the next Update, and every handler call, in order.
class TJournal
{
public:
    // An identifier without an entry gets these defaults, because QHash::value then builds a fresh
    // Reponse: visible, active, caption untouched, nothing forced. Writing one field through
    // Reponses[...] inserts the same defaults first, so a test states only what differs.
    struct Reponse
    {
        bool Visible = true;
        bool Actif = true;
        QString Libelle;   // empty: unchanged
        bool Forcer = false;
    };
    QHash<QString, Reponse> Reponses;
    QString Refus;   // identifier whose SurAvantActivation refuses
    QStringList Appels;

    // The flags go back through ASetup, but the caption is written straight into the object, since
    // ASetup has no field for it.
    void SurMiseAJour(TObject*, TObjetAffichage* AObjet, TypeSetupObjetAffichage& ASetup)
    {
        const Reponse r = Reponses.value(AObjet->Identifiant());
        ASetup.Visible = r.Visible;
        ASetup.Actif = r.Actif;
        ASetup.ForcerStructure = r.Forcer;
        if (!r.Libelle.isEmpty()) AObjet->SetLibelle(r.Libelle);
    }
    // Logs the question before answering, so the object that refuses still appears in Appels.
    void SurAvantActivation(TObjetAffichage* AObjet, uint8_t, bool& AAccepte)
    {
        Appels << "avant " + AObjet->Identifiant();
        AAccepte = AObjet->Identifiant() != Refus;
    }
    // The star marks the target and the number is the parameter: activating A2 with its owners and
    // 7 logs "active A 7", then "active A2* 7".
    void SurActivation(TObjetAffichage* AObjet, uint8_t AParametre, bool AEstCible)
    {
        Appels << QStringLiteral("active %1%2 %3").arg(AObjet->Identifiant(), AEstCible ? "*" : "").arg(AParametre);
    }
    void SurDesactivation(TObjetAffichage* AObjet, uint8_t)
    {
        Appels << "quitte " + AObjet->Identifiant();
    }

    // The handlers are bound to this journal, so it must stay alive and in place for as long as
    // the tree may call them.
    TObjetAffichage* Brancher(TObjetAffichage* AObjet)
    {
        AObjet->SurMiseAJour = TSurMiseAJourObjetAffichage::De<&TJournal::SurMiseAJour>(this);
        AObjet->SurAvantActivation = TSurAvantActivationObjetAffichage::De<&TJournal::SurAvantActivation>(this);
        AObjet->SurActivation = TSurActivationObjetAffichage::De<&TJournal::SurActivation>(this);
        AObjet->SurDesactivation = TSurDesactivationObjetAffichage::De<&TJournal::SurDesactivation>(this);
        return AObjet;
    }
};

// Root level: A (pages A1, A2; A1 holds A1x, A1y), B, C. Current: A, A1, A1x.
class Arbre : public ::testing::Test
{
protected:
    void SetUp() override
    {
        racine.AffecterDictionnaires(&objets, &extensions);
        for (const char* id : {"A", "B", "C"}) j.Brancher(NewObject<TObjetAffichage>(&racine, id));
        A = racine.GetItemFromID("A");
        // Attached before it is filled, so that its pages find the dictionaries already there. A
        // owns it from here on, which is why nothing deletes it.
        A->SetSousCollection(new TCollectionAffichage(A));
        for (const char* id : {"A1", "A2"}) j.Brancher(NewObject<TObjetAffichage>(A->SousCollection(), id));
        A1 = A->SousCollection()->GetItemFromID("A1");
        A1->SetSousCollection(new TCollectionAffichage(A1));
        for (const char* id : {"A1x", "A1y"}) j.Brancher(NewObject<TObjetAffichage>(A1->SousCollection(), id));
        racine.SetObjetAffichageCourant(A);
        A->SousCollection()->SetObjetAffichageCourant(A1);
        A1->SousCollection()->SetObjetAffichageCourant(A1->SousCollection()->GetItemFromID("A1x"));
    }
    // The option is global: it is reset here, so that even a test that stops early does not pass
    // it on to the next one.
    void TearDown() override { GOptionsLibrairies.AffichagesToujoursVisibles = false; }

    // Looks through the three levels in turn, so identifiers must differ across the whole tree.
    // The const_cast is there because the braced list needs one element type, and racine is const
    // in this method.
    TObjetAffichage* O(const char* AId) const
    {
        for (TCollectionAffichage* c : {&const_cast<TCollectionAffichage&>(racine), A->SousCollection(), A1->SousCollection()})
            if (TObjetAffichage* o = c->GetItemFromID(AId)) return o;
        return nullptr;
    }
    // One place per collection, in the fixed order root, pages of A, pages of A1. It is not the
    // active path: with B current it can read B/A2/A1x, as each collection keeps its own current
    // object.
    QString Courants() const
    {
        QStringList c;
        for (const TCollectionAffichage* col : {&racine, static_cast<const TCollectionAffichage*>(A->SousCollection()),
                                                static_cast<const TCollectionAffichage*>(A1->SousCollection())})
            c << (col->ObjetAffichageCourant() ? col->ObjetAffichageCourant()->Identifiant() : "-");
        return c.join('/');
    }
    TypeChangementsUpdateCollectionAffichage Update()
    {
        TypeChangementsUpdateCollectionAffichage c{Changement::CUCA_Libelles};   // an out value: reset
        racine.Update(nullptr, c);
        return c;
    }

    // Members are destroyed in reverse order, so the dictionaries, which racine shares without
    // owning, outlive it and its objects.
    TDictionnaireObjetParClasseEx objets;
    TDictionnaireExtensions extensions;
    TCollectionAffichage racine;
    TJournal j;
    TObjetAffichage* A = nullptr;
    TObjetAffichage* A1 = nullptr;
};

} // namespace

TEST_F(Arbre, AddsFindsAndSharesTheDictionaries)
{
    // Created outside any collection: when Ajouter refuses it, it still belongs to the test, which
    // must free it. The object d below is accepted, so racine frees that one.
    auto* double_ = NewObject<TObjetAffichage>(nullptr, "b");
    EXPECT_EQ(racine.Ajouter(double_), -1);   // "B" is there, case ignored
    EXPECT_EQ(double_->Collection(), nullptr);
    FreeObject(double_);
    auto* d = NewObject<TObjetAffichage>(nullptr, "D");
    EXPECT_EQ(racine.Ajouter(d), 3);
    EXPECT_EQ(d->IndexDansCollection(), 3);
    EXPECT_EQ(racine.GetItemFromID("d"), d);
    EXPECT_EQ(racine.GetItemFromID("Z"), nullptr);
    EXPECT_EQ(racine.GetItemFromIndex(4), nullptr);
    EXPECT_EQ(racine.GetItemFromIndex(-1), nullptr);
    // A1 is in the tree but one level down; the search covers the collection's own list only.
    EXPECT_EQ(racine.IndexOf(O("A1")), -1);
    EXPECT_EQ(d->Objets(), &objets);
    // a sub-collection takes its owner's dictionaries, and hands them on
    EXPECT_EQ(O("A1x")->Objets(), &objets);
    EXPECT_EQ(O("A1x")->Extensions(), &extensions);
    EXPECT_EQ(O("A1x")->GetProprietaire(), A1);
    EXPECT_EQ(A->GetProprietaire(), nullptr);
    EXPECT_TRUE(A1->EstCourant());
    EXPECT_FALSE(O("B")->EstCourant());
}

TEST_F(Arbre, UpdateReportsStructureAndLabelsSeparately)
{
    EXPECT_TRUE(Update().EstVide());

    j.Reponses["C"].Libelle = "Nouveau titre";
    EXPECT_EQ(Update(), TypeChangementsUpdateCollectionAffichage{Changement::CUCA_Libelles});
    EXPECT_EQ(O("C")->Libelle(), "Nouveau titre");
    EXPECT_TRUE(Update().EstVide());   // the same caption again: no change

    j.Reponses["A2"].Actif = false;   // deep in the tree
    // A2 is below the root level, yet its change comes back in the set given to racine.
    EXPECT_EQ(Update(), TypeChangementsUpdateCollectionAffichage{Changement::CUCA_Structure});
    EXPECT_FALSE(O("A2")->Actif());
    EXPECT_TRUE(Update().EstVide());

    // B stays visible and active, so the forced flag alone accounts for the change reported.
    j.Reponses["B"].Forcer = true;
    EXPECT_EQ(Update(), TypeChangementsUpdateCollectionAffichage{Changement::CUCA_Structure});
}

TEST_F(Arbre, OwnerOfOnlyHiddenPagesIsHidden)
{
    // The handler of A1 still answers visible: A1 is hidden because of its pages. A1x stays
    // current in its own collection, as A1y is hidden too and cannot replace it.
    j.Reponses["A1x"].Visible = false;
    j.Reponses["A1y"].Visible = false;
    EXPECT_TRUE(Update().Contient(Changement::CUCA_Structure));
    EXPECT_FALSE(A1->Visible());   // its pages are all hidden
    EXPECT_TRUE(O("A2")->Visible());
    EXPECT_TRUE(A->Visible());     // A2 still shows
    EXPECT_EQ(Courants(), "A/A2/A1x");   // A1 was current: the first other accessible page
    EXPECT_FALSE(A1->EstAccessible());
    EXPECT_FALSE(O("A1x")->EstAccessible());

    // pages shown again make their owner visible again
    j.Reponses["A1x"].Visible = true;
    j.Reponses["A1y"].Visible = true;
    // A1 is still marked hidden when this call starts, so its pages must be asked on the strength
    // of its handler's new answer; going by the stored flag would keep A1 hidden for good.
    Update();
    EXPECT_TRUE(A1->Visible());
    EXPECT_TRUE(O("A1x")->EstAccessible());
}

TEST_F(Arbre, CurrentStaysWhenNoOtherObjectIsAccessible)
{
    // Inactive and hidden count differently: a visible but inactive page is enough to keep its
    // owner shown, but it cannot be chosen as a replacement.
    j.Reponses["A1x"].Actif = false;
    j.Reponses["A1y"].Visible = false;
    Update();
    EXPECT_EQ(Courants(), "A/A1/A1x");   // A1x inactive, A1y hidden: A1x stays, and A1 still shows A1x
    EXPECT_TRUE(A1->Visible());
    EXPECT_EQ(O("A1x")->AutreObjetAccessible(true), nullptr);
    // not limited to siblings: from the owner upwards
    EXPECT_EQ(O("A1x")->AutreObjetAccessible(false), O("A2"));
}

TEST_F(Arbre, OptionKeepsEveryObjectVisibleAndActive)
{
    GOptionsLibrairies.AffichagesToujoursVisibles = true;
    // In order: Visible, Actif, Libelle, Forcer. A1 has no entry, but hiding both its pages would
    // hide it too if the option were off.
    for (const char* id : {"A", "B", "A1x", "A1y", "A2"}) j.Reponses[id] = {false, false, {}, false};
    Update();
    for (const char* id : {"A", "B", "C", "A1", "A1x", "A1y", "A2"}) {
        EXPECT_TRUE(O(id)->Visible()) << id;
        EXPECT_TRUE(O(id)->Actif()) << id;
    }
    EXPECT_EQ(Courants(), "A/A1/A1x");
    // The setter itself applies the option: the same call is without effect while it is on and
    // takes effect once it is off.
    TSetupObjetAffichage::SetVisible(O("B"), false);
    EXPECT_TRUE(O("B")->Visible());
    GOptionsLibrairies.AffichagesToujoursVisibles = false;
    TSetupObjetAffichage::SetVisible(O("B"), false);
    EXPECT_FALSE(O("B")->Visible());
}

TEST_F(Arbre, ActivationAsksRootFirstThenLeavesAndActivatesEachLevel)
{
    // A2 with its owners: chain A2, A (nothing current below A2)
    EXPECT_TRUE(ActiverObjetAffichage(O("A2"), true, 7));
    // Leaving an object also leaves the current ones below it, without clearing them. A1 and A1x
    // are therefore left twice: first with A, which is replaced by itself, then when A2 takes the
    // place of A1.
    EXPECT_EQ(j.Appels, (QStringList{"avant A", "avant A2", "quitte A", "quitte A1", "quitte A1x", "active A 7",
                                     "quitte A1", "quitte A1x", "active A2* 7"}));
    EXPECT_EQ(Courants(), "A/A2/A1x");

    // B alone: the pages of A are left with A
    j.Appels.clear();
    EXPECT_TRUE(ActiverObjetAffichage(O("B"), false, 1));
    EXPECT_EQ(j.Appels, (QStringList{"avant B", "quitte A", "quitte A2", "active B* 1"}));
    EXPECT_EQ(Courants(), "B/A2/A1x");
}

TEST_F(Arbre, ActivationTakesTheCurrentPagesBelowTheTarget)
{
    // Only the root's current object changes; A and A1 remember A1 and A1x, which is how the chain
    // finds them below the target.
    racine.SetObjetAffichageCourant(O("C"));
    EXPECT_TRUE(ActiverObjetAffichage(A, false, 0));
    EXPECT_EQ(j.Appels, (QStringList{"avant A", "avant A1", "avant A1x", "quitte C", "active A* 0", "quitte A1",
                                     "quitte A1x", "active A1 0", "quitte A1x", "active A1x 0"}));
    EXPECT_EQ(Courants(), "A/A1/A1x");
}

TEST_F(Arbre, RefusalOfAnOwnerChangesNothing)
{
    // The questions stop at the first refusal, and no object is left before all have accepted:
    // Appels holds no "quitte" entry in either half.
    j.Refus = "A";
    EXPECT_FALSE(ActiverObjetAffichage(O("A1y"), true, 0));
    EXPECT_EQ(j.Appels, (QStringList{"avant A"}));   // the root is asked first
    EXPECT_EQ(Courants(), "A/A1/A1x");

    j.Appels.clear();
    j.Refus = "A1y";
    EXPECT_FALSE(ActiverObjetAffichage(O("A1y"), true, 0));
    EXPECT_EQ(j.Appels, (QStringList{"avant A", "avant A1", "avant A1y"}));
    EXPECT_EQ(Courants(), "A/A1/A1x");
}

TEST_F(Arbre, ActivatingTheCurrentObjectLeavesAndEntersItAgain)
{
    // There is no shortcut for an object that is already current: it is asked, left and activated
    // like any other.
    EXPECT_TRUE(ActiverObjetAffichage(O("A1x"), false, 2));
    EXPECT_EQ(j.Appels, (QStringList{"avant A1x", "quitte A1x", "active A1x* 2"}));
    EXPECT_EQ(Courants(), "A/A1/A1x");
}

TEST(GroupeDeTravail, TabsTakeTheGroupsColours)
{
    TCollectionAffichage c;
    TJeuxCouleurs jeu;
    jeu.CouleurClaire = HtmlColor(0xEEF5FF);
    jeu.CouleurFoncee = HtmlColor(0x1F4E99);
    // The group overrides all four colours, dark for the tab and the selection, light for both
    // backgrounds; the plain object beside it shows the base class values.
    auto* g = NewObject<TGroupeDeTravail>(&c, "G", jeu);
    auto* o = NewObject<TObjetAffichage>(&c, "O");
    EXPECT_EQ(g->GetCouleurOnglet(), jeu.CouleurFoncee);
    EXPECT_EQ(g->GetCouleurSelection(), jeu.CouleurFoncee);
    EXPECT_EQ(g->GetCouleurFond(), jeu.CouleurClaire);
    EXPECT_EQ(g->GetCouleurFondSelection(), jeu.CouleurClaire);
    EXPECT_EQ(g->GetJeuCouleurs(), jeu);
    EXPECT_FALSE(g->EstGroupePredefini());
    EXPECT_EQ(o->GetCouleurOnglet(), TColor(255));
    EXPECT_EQ(o->GetCouleurFond(), clBtnFace);
    EXPECT_EQ(o->GetCouleurSelection(), clHighlight);
    EXPECT_EQ(o->GetCouleurFondSelection(), TColor(0));
    EXPECT_EQ(o->GetImageMenu(), nullptr);
    EXPECT_EQ(c.Nombre(), 2);
}
