// The column chooser seen from the panel (what it is given, what is done with its answer, the
// panel gone during its loop), the pop-up menu, and the display-table window with the record
// picked in it. The windows are small makers of the tests' own, registered as the forms and the
// developer tools register theirs.
#include "CommunProduits/Affichage/skinliste/SkinListeBullesEssai_test.h"

#include "CommunProduits/Affichage/listsupport/InfoColChoixColonne.h"
#include "core/DictionnaireExtensions.h"

#include <QPointer>
#include <algorithm>
#include <gtest/gtest.h>

using namespace EssaiBulles;

namespace {

class TFicheChoixEssai : public TAvecInterfaces<TObjetInterfacable, IFicheCPChoixColonne>
{
    VW_CLASS(TFicheChoixEssai, TObjetInterfacable)
public:
    TFicheChoixEssai() : inherited(true) {}
    // Differs from the 5 that a test passes in, so a copied-back count can be told from an
    // untouched one.
    int32_t GetNombreCumuls() override { return 2; }
    int32_t GetNombreCumulsMax() override { return FCumulsMax; }
    QString GetNomColonne(TypeListeSelection, int32_t) override { return {}; }
    QStringList GetColonnesCumulees() override { return {}; }
    const QHash<QString, TypeDescriptifColonne>& GetDescriptifs() override { return FParNom; }
    bool GetCumulLibre() override { return false; }
    void ConstruireAffichage(const std::vector<TypeDescriptifColonne>& ADescriptifs, int32_t ANombreCumulables,
                             const QString& ACaption, bool, int32_t ANombreCumuls, int32_t ANombreCumulsMax,
                             bool AAvecTitreCourt) override
    {
        // Copied, because the panel's vector is local to PersonnaliserColonnes and the tests read
        // it after the call has returned.
        FDescriptifs = ADescriptifs;
        for (const TypeDescriptifColonne& d : ADescriptifs) FParNom.insert(d.Nom, d);
        FCumulables = ANombreCumulables;
        FCaption = ACaption;
        FCumuls = ANombreCumuls;
        FCumulsMax = ANombreCumulsMax;
        FTitreCourt = AAvecTitreCourt;
    }
    // Kept so that a test can press the button when it likes, even after the modal call has ended.
    void AfficherBoutonLargeursParDefaut(std::function<void()> AClic) override { FLargeursParDefaut = std::move(AClic); }
    void SetDecorateur(IDecorateurChoixColonne*) override {}
    // Counted to check that the panel releases the decorator exactly once per opening, whatever
    // the answer.
    void LibererDecorateur() override { ++FLiberations; }
    void Reinitialiser() override {}
    void SetCumulLibre(bool) override {}
    void SetAvecSurcolonnes(bool) override {}
    void SetSurcolonnes(const QMap<int32_t, TypeDescriptifColonne>&, bool) override {}
    int32_t ShowModal() override
    {
        // Runs first, so the action may even destroy the panel before the answer is returned.
        if (FPendant) FPendant();
        return FReponse;
    }
    int32_t GetColonnes(QList<QPair<QString, bool>>& AColonnes) override
    {
        AColonnes = FListe;
        // The count covers visible entries only: B and A shown with C hidden gives 2, though the
        // list holds three.
        return int32_t(std::count_if(FListe.begin(), FListe.end(), [](const auto& p) { return p.second; }));
    }
    void GetNomsAffiches(TypeListe<QString>&) override {}
    void GetDescripteurs(std::vector<TypeDescriptifColonne>&) override {}
    bool GetOrdreFixe() override { return false; }

    std::vector<TypeDescriptifColonne> FDescriptifs;
    QHash<QString, TypeDescriptifColonne> FParNom;
    // The -1 values tell "never received" from a genuine 0. FReponse starts at 2, which the panel
    // does not take as a confirmation, so a test must set 1 to have columns applied.
    int32_t FCumulables = -1, FCumuls = -1, FCumulsMax = -1, FLiberations = 0, FReponse = 2;
    bool FTitreCourt = false;
    QString FCaption;
    std::function<void()> FLargeursParDefaut;
    std::function<void()> FPendant;   // what happens during the loop
    QList<QPair<QString, bool>> FListe;
};

class TInstanciateurChoixEssai : public TAvecInterfaces<TObjetInterfacable, IInstanciateurFicheChoixColonne>
{
    VW_CLASS(TInstanciateurChoixEssai, TObjetInterfacable)
public:
    TInstanciateurChoixEssai() : inherited(true) {}
    RefPtr<IFicheCPChoixColonne> Instancier(QWidget*) override { return RefPtr<IFicheCPChoixColonne>(FFiche); }
    RefPtr<IFicheCPChoixColonne> InstancierDynamique(QWidget*, const QList<RefPtr<IUtilitaireAffichageColonneDynamique>>&) override
    {
        return RefPtr<IFicheCPChoixColonne>(FFiche);
    }
    // Must stay declared before FFicheRef, which is initialised from it; members are initialised
    // in declaration order.
    TFicheChoixEssai* FFiche = NewObject<TFicheChoixEssai>();
    // Holds a reference for as long as the factory lives. Without it the form would go when
    // PersonnaliserColonnes drops its own reference, and the tests could not read it afterwards.
    RefPtr<IFicheCPChoixColonne> FFicheRef{FFiche};
};

class TFicheVisuEssai : public TAvecInterfaces<TObjetInterfacable, IFicheVisuTableAff>
{
    VW_CLASS(TFicheVisuEssai, TObjetInterfacable)
public:
    TFicheVisuEssai() : inherited(true) {}
    QWidget* Fiche() override { return FFenetre; }
    void SelectionCourante(uint32_t ANumero) override { FSelection = ANumero; }
    // A guarded pointer, since the panel destroys this widget itself through deleteLater; Fiche
    // then returns null instead of a dead address. The widget has no parent, so nothing else
    // deletes it.
    QPointer<QWidget> FFenetre = new QWidget;
    uint32_t FSelection = 0;
};

// Records the arguments of the last opening and makes a new form each time, as the panel expects
// after a close.
class TInstanciateurVisuEssai : public TAvecInterfaces<TObjetInterfacable, IInstanciateurVisuTableAff>
{
    VW_CLASS(TInstanciateurVisuEssai, TObjetInterfacable)
public:
    TInstanciateurVisuEssai() : inherited(true) {}
    RefPtr<IFicheVisuTableAff> CreerFicheVisuTableAff(QWidget*, QPoint, IInterfaceurListe* ASource,
                                                      IHandlerEventFicheVisuTableAff* AHandler, TVWSkinData*,
                                                      bool AOption) override
    {
        FSource = ASource;
        FHandler = AHandler;
        FOption = AOption;
        // Not owned here: the returned reference is what keeps the form alive, so FDerniere may be
        // read only while the panel has the window open.
        FDerniere = NewObject<TFicheVisuEssai>();
        return RefPtr<IFicheVisuTableAff>(FDerniere);
    }
    IInterfaceurListe* FSource = nullptr;
    // A counted reference, because the panel's own is local to BasculerVisuTableAff and ends with
    // that call, while the tests call the handler later.
    RefPtr<IHandlerEventFicheVisuTableAff> FHandler;
    bool FOption = false;
    TFicheVisuEssai* FDerniere = nullptr;
};

// Registers a maker for the test's duration.
template <typename I, typename T>
struct TFabriqueEnregistree
{
    T* FObjet = NewObject<T>();
    // The fixture's own reference, so that FObjet stays valid until the end of the test whatever
    // the dictionary does with its entry.
    RefPtr<I> FRef{FObjet};
    TFabriqueEnregistree() { TSingletonDictionnaireExtensions::AjouterExtensions({GuidDInterface<I>()}, FObjet); }
    // Done in the destructor so that it also happens when an ASSERT leaves the test early; the
    // next test then starts without this factory.
    ~TFabriqueEnregistree() { TSingletonDictionnaireExtensions::SupprimerExtension(GuidDInterface<I>()); }
    T* operator->() const { return FObjet; }
};

// Finds a descriptor by name, as the panel sorts them and their position is not fixed. The pointer
// goes into F's vector and is valid until the next ConstruireAffichage.
const TypeDescriptifColonne* DescriptifChoisi(const TFicheChoixEssai& F, const char* ANom)
{
    for (const TypeDescriptifColonne& d : F.FDescriptifs)
        if (d.Nom == QLatin1String(ANom)) return &d;
    return nullptr;
}

}   // namespace

// Opens the chooser from the key button and checks each route to a descriptor's value: fixed
// columns, rank, visibility and the long title with its group.
TEST(PersonnalisationListe, BoutonCleEtDescriptifs)
{
    TFabriqueEnregistree<IInstanciateurFicheChoixColonne, TInstanciateurChoixEssai> fabrique;
    TFicheChoixEssai& f = *fabrique->FFiche;
    TListeBulles t;
    auto* d = new TColonneBulle(QStringLiteral("D"), 80, QString());
    // The blanks around the title must have been trimmed from LibelleLong.
    d->TitreLong = QStringLiteral("  Colonne D  ");
    t.P.AjouterColonne(d);
    // Shown first: C and D; the first two columns by number are A and B.
    t.P.SetRangColonne(QStringLiteral("C"), 1);
    t.P.SetRangColonne(QStringLiteral("D"), 2);
    // Makes numbers 1 and 2, A and B, fixed by position. C and D have numbers 3 and 4, so they can
    // be fixed only through the names given by the button's handling.
    t.P.SetFixedCols(2);
    // A hidden column must still be listed, with rank -2, or the user could not bring it back.
    t.P.SetColonneAffichee(QStringLiteral("B"), false);
    t.G().AjouterColonneAuGroupe(QStringLiteral("A"), 1, 0, QStringLiteral("Groupe"));
    t.G().AjouterColonneAuGroupe(QStringLiteral("C"), 2, 0, QString());

    t.P.ClicBoutonInterne(TypeBoutonInterne::bCle, t.P.GetBouton(TypeBoutonInterne::bCle));
    EXPECT_EQ(f.FCaption, QStringLiteral("Personnalisation de la liste"));
    EXPECT_EQ(f.FCumulsMax, 0);
    EXPECT_EQ(f.FCumulables, 0);
    EXPECT_TRUE(f.FTitreCourt);
    EXPECT_EQ(f.FLiberations, 1);
    // ASSERT rather than EXPECT: the lines below dereference descriptors that must exist.
    ASSERT_EQ(f.FDescriptifs.size(), 4u);
    for (const char* nom : {"A", "B", "C", "D"}) {
        const TypeDescriptifColonne* c = DescriptifChoisi(f, nom);
        ASSERT_TRUE(c) << nom;
        EXPECT_TRUE(c->Fixe) << nom << ": fixed by number or by display";
        EXPECT_TRUE(c->ToujoursVisible) << nom;
    }
    EXPECT_FALSE(DescriptifChoisi(f, "B")->Visible);
    EXPECT_EQ(DescriptifChoisi(f, "B")->Rang, -2);
    // SetRangColonne counts from 1 and the descriptor from 0, so rank 1 becomes 0.
    EXPECT_EQ(DescriptifChoisi(f, "C")->Rang, 0);
    EXPECT_EQ(DescriptifChoisi(f, "A")->LibelleLong, QStringLiteral("Groupe > Colonne A"));
    EXPECT_EQ(DescriptifChoisi(f, "C")->LibelleLong, QStringLiteral("Colonne C")) << "an empty group title adds nothing";
    EXPECT_EQ(DescriptifChoisi(f, "D")->LibelleLong, QStringLiteral("Colonne D"));
}

// Runs the chooser twice on the same list, first refused and then confirmed, with the
// default-widths button pressed in between.
TEST(PersonnalisationListe, ConfirmerAnnulerEtLargeursParDefaut)
{
    TFabriqueEnregistree<IInstanciateurFicheChoixColonne, TInstanciateurChoixEssai> fabrique;
    TFicheChoixEssai& f = *fabrique->FFiche;
    TListeBulles t;
    QList<TActionPersoColonne> actions;
    bool parDefautPris = true;
    t.P.OnActionPersoColonne = [&](QObject*, TActionPersoColonne A) {
        actions.append(A);
        // Answers true only for pcParDefaut while parDefautPris holds, which tells the panel that
        // the widths have been dealt with.
        return A == TActionPersoColonne::pcParDefaut && parDefautPris;
    };
    // The order differs from the displayed A, B, C and C is switched off, so order and visibility
    // are both checked by one answer.
    f.FListe = {{QStringLiteral("B"), true}, {QStringLiteral("A"), true}, {QStringLiteral("C"), false}};
    int32_t cumuls = 5;

    f.FReponse = 2;
    // Refused: the columns keep their order, cumuls stays at 5 and no pcApresModale is sent,
    // although the form had an answer ready.
    EXPECT_FALSE(t.P.PersonnaliserColonnes({}, {}, {}, {QStringLiteral("A")}, cumuls, 3, nullptr, true));
    EXPECT_EQ(t.G().NomsColonnesAffichees(), (QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}));
    EXPECT_EQ(cumuls, 5);
    EXPECT_EQ(actions, (QList<TActionPersoColonne>{TActionPersoColonne::pcAvantModale}));
    EXPECT_EQ(f.FCumuls, 5);
    EXPECT_EQ(f.FCumulsMax, 3);
    EXPECT_EQ(f.FCumulables, 1);

    // The default widths: the screen may keep them.
    ASSERT_TRUE(f.FLargeursParDefaut);
    // A marker width: still 33 after the first press, because the handler took the action, and
    // changed after the second, when it declined.
    t.P.SetColWidths(0, 33);
    f.FLargeursParDefaut();
    EXPECT_EQ(t.P.GetColWidths(0), 33);
    parDefautPris = false;
    f.FLargeursParDefaut();
    EXPECT_NE(t.P.GetColWidths(0), 33);

    // Removes the two pcParDefaut entries left by the button, so that only the second opening is
    // compared.
    actions.clear();
    f.FReponse = 1;
    EXPECT_TRUE(t.P.PersonnaliserColonnes({}, {}, {}, {}, cumuls, 3, nullptr, false));
    EXPECT_EQ(t.G().NomsColonnesAffichees(), (QStringList{QStringLiteral("B"), QStringLiteral("A")}));
    // The 2 comes from the form's GetNombreCumuls and replaces the 5 passed in.
    EXPECT_EQ(cumuls, 2);
    EXPECT_EQ(actions, (QList<TActionPersoColonne>{TActionPersoColonne::pcAvantModale, TActionPersoColonne::pcApresModale}));
    EXPECT_EQ(f.FLiberations, 2);
}

// Destroys the panel in the middle of the modal call and checks that a confirmed answer is then
// ignored.
TEST(PersonnalisationListe, PanneauDetruitPendantLaBoucle)
{
    TFabriqueEnregistree<IInstanciateurFicheChoixColonne, TInstanciateurChoixEssai> fabrique;
    TFicheChoixEssai& f = *fabrique->FFiche;
    // Allocated on the heap so that it can be deleted during the loop; a local object would be
    // destroyed a second time at the end of the test.
    auto* t = new TListeBulles;
    // Lives outside the list, since it is read after the list and its callback have gone.
    bool apres = false;
    t->P.OnActionPersoColonne = [&](QObject*, TActionPersoColonne A) {
        apres = apres || A == TActionPersoColonne::pcApresModale;
        return false;
    };
    f.FListe = {{QStringLiteral("C"), true}};
    // A confirmation on purpose: only the checks on the panel and grid can then prevent the
    // columns from being applied.
    f.FReponse = 1;
    f.FPendant = [&] { delete t; };
    int32_t cumuls = 0;
    // From this call on t points to a deleted object and must not be used; what follows reads only
    // local variables and the form.
    EXPECT_FALSE(t->P.PersonnaliserColonnes({}, {}, {}, {}, cumuls, 0, nullptr, true));
    EXPECT_FALSE(apres);
    EXPECT_EQ(cumuls, 0);
    EXPECT_EQ(f.FLiberations, 1);
}

TEST(PersonnalisationListe, MenuPopup)
{
    TListeBulles t;
    // No menu exists until one is asked for; the calls below then return the same object each
    // time.
    EXPECT_EQ(t.P.PopupMenu(), nullptr);
    TVWPopupMenu* m = t.P.GetMenuPopup();
    EXPECT_EQ(t.P.GetMenuPopup(), m);
    EXPECT_EQ(t.P.PopupMenu(), m);
    EXPECT_EQ(m->parent(), &t.P);
    ASSERT_TRUE(t.P.GetMenuContextuel());
    EXPECT_EQ(t.P.GetMenuContextuel()->PopupMenu(), m);
}

TEST(PersonnalisationListe, VisuTableAffEtArticleChoisi)
{
    TFabriqueEnregistree<IInstanciateurVisuTableAff, TInstanciateurVisuEssai> fabrique;
    TListeBulles t;
    t.P.ClicBoutonInterne(TypeBoutonInterne::bVisuTableAff, t.P.GetBouton(TypeBoutonInterne::bVisuTableAff));
    ASSERT_TRUE(t.P.VisuTableAff());
    EXPECT_EQ(fabrique->FSource, t.P.GetInterfaceurListe());
    EXPECT_TRUE(fabrique->FOption);
    // Copied out while the form exists, since closing the window releases the form and FDerniere
    // can no longer be followed.
    QPointer<QWidget> fenetre = fabrique->FDerniere->FFenetre.data();

    // While it is open the cells' hints are the debug hints, and it follows the selection.
    int32_t delai = 0;
    const TRect r = t.G().CellRect(0, 1);
    EXPECT_TRUE(t.G().HintEnPoint({r.Left + 2, r.Top + 2}, delai).contains(QStringLiteral("Info colonne")));
    IHandlerEventFicheVisuTableAff* handler = fabrique->FHandler.Get();
    // Record 3 is at position 3 here, so row 3 becomes the single selected row and the window is
    // told of it.
    EXPECT_TRUE(handler->ArticleChoisi(3));
    EXPECT_EQ(t.P.GetNombreLignesSelectionnees(), 1);
    EXPECT_EQ(t.P.GetLigneSelectionnee(1), 3u);
    EXPECT_EQ(fabrique->FDerniere->FSelection, 3u);

    // A row the quick search hides: picked, but dropped from the selection; a record the list
    // does not show: nothing changes.
    t.P.SetRowHeights(2 + t.P.GetFixedRows() - 1, 0);
    // True means that the record was found in the index, not that its row stayed selected.
    EXPECT_TRUE(handler->ArticleChoisi(2));
    EXPECT_EQ(t.P.GetNombreLignesSelectionnees(), 0);
    // Puts one row back in the selection so that the refused pick below can be seen to leave it
    // alone.
    t.P.SelectionnerLigne(1);
    EXPECT_FALSE(handler->ArticleChoisi(0));
    EXPECT_EQ(t.P.GetNombreLignesSelectionnees(), 1);

    // The second click closes it; the window goes after the pending messages.
    t.P.ClicBoutonInterne(TypeBoutonInterne::bVisuTableAff, t.P.GetBouton(TypeBoutonInterne::bVisuTableAff));
    EXPECT_FALSE(t.P.VisuTableAff());
    // No event loop runs in the test, so the deletion deferred by the panel has to be delivered by
    // hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(fenetre.isNull());
    EXPECT_FALSE(t.G().HintEnPoint({r.Left + 2, r.Top + 2}, delai).contains(QStringLiteral("Info colonne")));
}
