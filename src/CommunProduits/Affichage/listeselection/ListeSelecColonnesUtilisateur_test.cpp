// The user's column layout of a selection list on a real panel, offscreen: the column chooser
// (a small maker of the tests' own, registered as the application registers the real one),
// columns moved and resized by hand, and the layout saved and loaded.
#include "CommunProduits/Affichage/listeselection/ListeSelecEssai_test.h"

#include "CommunProduits/Affichage/drawing/DPI.h"
#include "CommunProduits/Affichage/listsupport/GrilleListe.h"
#include "CommunProduits/Affichage/listsupport/SkinListeBoutonImage.h"
#include "CommunProduits/Affichage/listsupport/InfoColChoixColonne.h"
#include "CommunProduits/Affichage/listsupport/PersistanceColonnes.h"
#include "CommunProduits/Affichage/skinliste/SkinListe.h"
#include "core/DictionnaireExtensions.h"

#include <algorithm>
#include <stdexcept>
#include <gtest/gtest.h>

// Named: the tests of a subsystem are compiled in batches, where anonymous helpers would meet.
namespace EssaiColonnesUtilisateur {

using namespace EssaiListeSelec;
using O = TypeOptionListeSelec;

// A chooser without a window. ConstruireAffichage stores what the frame passes, for the test to
// check afterwards, and the FReponse fields, filled by the test beforehand, are given back as the
// user's choices. The methods with an empty body take part in no check.
class TFicheChoixEssai : public TAvecInterfaces<TObjetInterfacable, IFicheCPChoixColonne>
{
    VW_CLASS(TFicheChoixEssai, TObjetInterfacable)
public:
    TFicheChoixEssai() : inherited(true) {}
    void ConstruireAffichage(const std::vector<TypeDescriptifColonne>& ADescriptifs, int32_t ANombreCumulables,
                             const QString& ACaption, bool AAvecZeroCumul, int32_t ANombreCumuls,
                             int32_t ANombreCumulsMax, bool AValeurBoutonCle) override
    {
        FDescriptifs = ADescriptifs;
        FCumulables = ANombreCumulables;
        FCaption = ACaption;
        FAvecZeroCumul = AAvecZeroCumul;
        FCumulsRecus = ANombreCumuls;
        FCumulsMax = ANombreCumulsMax;
        FValeurBoutonCle = AValeurBoutonCle;
    }
    void AfficherBoutonLargeursParDefaut(std::function<void()>) override {}
    void SetDecorateur(IDecorateurChoixColonne*) override {}
    void LibererDecorateur() override {}
    void Reinitialiser() override {}
    void SetCumulLibre(bool) override {}
    void SetAvecSurcolonnes(bool) override {}
    void SetSurcolonnes(const QMap<int32_t, TypeDescriptifColonne>&, bool) override {}
    // The list received is replaced, not completed, and the return value counts the visible
    // columns alone: for C, A, D visible and B hidden, the list has four entries and the result is
    // 3.
    int32_t GetColonnes(QList<QPair<QString, bool>>& AColonnes) override
    {
        AColonnes = FReponseColonnes;
        return int32_t(std::count_if(AColonnes.begin(), AColonnes.end(), [](const auto& p) { return p.second; }));
    }
    void GetNomsAffiches(TypeListe<QString>&) override {}
    void GetDescripteurs(std::vector<TypeDescriptifColonne>&) override {}
    int32_t GetNombreCumuls() override { return FReponseCumuls; }
    int32_t GetNombreCumulsMax() override { return FCumulsMax; }
    bool GetOrdreFixe() override { return false; }
    QString GetNomColonne(TypeListeSelection, int32_t) override { return {}; }
    QStringList GetColonnesCumulees() override { return {}; }
    const QHash<QString, TypeDescriptifColonne>& GetDescriptifs() override { return FParNom; }
    // Returns at once, so a test never waits for a user. The default answer 1 has the choice
    // applied; the tests that play a cancel put 2 in FReponse first.
    int32_t ShowModal() override
    {
        ++FOuvertures;
        return FReponse;
    }
    bool GetCumulLibre() override { return false; }

    std::vector<TypeDescriptifColonne> FDescriptifs;
    QHash<QString, TypeDescriptifColonne> FParNom;
    QString FCaption;
    // The counts start at -1, a value no real count takes, so a field the frame never filled
    // cannot pass for a received 0.
    int32_t FCumulables = -1, FCumulsRecus = -1, FCumulsMax = -1, FOuvertures = 0;
    bool FAvecZeroCumul = false, FValeurBoutonCle = false;
    // What the user answers.
    int32_t FReponse = 1;
    QList<QPair<QString, bool>> FReponseColonnes;
    int32_t FReponseCumuls = 0;
};

class TInstanciateurChoixEssai : public TAvecInterfaces<TObjetInterfacable, IInstanciateurFicheChoixColonne>
{
    VW_CLASS(TInstanciateurChoixEssai, TObjetInterfacable)
public:
    TInstanciateurChoixEssai() : inherited(true) {}
    // Hands out the same chooser at each opening. That lets a test prepare the answers before
    // ChoisirColonnes and read the recorded arguments after it; it also means that FOuvertures and
    // the answers carry over from one opening to the next.
    RefPtr<IFicheCPChoixColonne> Instancier(QWidget*) override { return RefPtr<IFicheCPChoixColonne>(FFiche); }
    RefPtr<IFicheCPChoixColonne> InstancierDynamique(QWidget*,
                                                     const QList<RefPtr<IUtilitaireAffichageColonneDynamique>>&) override
    {
        return RefPtr<IFicheCPChoixColonne>(FFiche);
    }
    TFicheChoixEssai* FFiche = NewObject<TFicheChoixEssai>();
    // Keeps a reference for the whole life of the maker, so the chooser survives when the frame
    // drops the one it got from Instancier. It must stay declared after FFiche, because members
    // are initialised in declaration order.
    RefPtr<IFicheCPChoixColonne> FFicheRef{FFiche};
};

// Registers the maker for the length of a scope. The tests declare it before the TBanc, so it is
// destroyed after the frame, and its destructor takes the maker out of the shared dictionary: a
// test that expects no maker depends on that.
struct TFabriqueChoixEnregistree
{
    TInstanciateurChoixEssai* FObjet = NewObject<TInstanciateurChoixEssai>();
    // Initialised before the constructor body runs, so the maker is already held by a reference
    // when it is handed to the dictionary.
    RefPtr<IInstanciateurFicheChoixColonne> FRef{FObjet};
    TFabriqueChoixEnregistree()
    {
        TSingletonDictionnaireExtensions::AjouterExtensions({GuidDInterface<IInstanciateurFicheChoixColonne>()}, FObjet);
    }
    ~TFabriqueChoixEnregistree()
    {
        TSingletonDictionnaireExtensions::SupprimerExtension(GuidDInterface<IInstanciateurFicheChoixColonne>());
    }
    TFicheChoixEssai& Fiche() const { return *FObjet->FFiche; }
};

// Four columns A, B, C, D (content columns 0..3), defined when the content is attached.
class TContenuColonnes : public TContenuEssai
{
public:
    // Widths as requested, before scaling: a check on the panel compares with ScaleSelonDPI(60),
    // not with 60.
    QList<int32_t> Largeurs{60, 60, 60, 60};
    std::function<void(TListeSelec*)> Preparer;   // before the columns
    QList<int32_t> ColonnesTriRefusees;
    void SurAttachementListe(TListeSelec* AListe) override
    {
        // The preparation has to come first: it fills FInfosColonnes and FInfosCumuls (fixed,
        // hidden or cumulable columns), which must be in place when DefinirColonnes creates the
        // columns.
        if (Preparer) Preparer(AListe);
        AListe->DefinirColonnes({0, 1, 2, 3}, Largeurs, {},
                                {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D")});
    }
    // The title differs from the internal name on purpose of the checks: column 0 is named A but
    // titled "Titre 0", so a mix-up of the two shows in the descriptors given to the chooser.
    QString GetTexteTitre(TListeSelec*, int32_t AColonne, int32_t) override
    {
        return QStringLiteral("Titre %1").arg(AColonne);
    }
    // The content's own refusal, by content column. It is separate from ColonnesTriNonAutorise,
    // which is set on the frame; a column must pass both to receive the sort cursor.
    bool AutoriserTri(TListeSelec*, int32_t AColonne, QPoint) override { return !ColonnesTriRefusees.contains(AColonne); }
};

// A frame with its content and, on request, a saved layout. Contenu is declared before Liste so
// that it is destroyed after the frame that uses it.
struct TBanc
{
    TPropre<TContenuColonnes> Contenu = NouveauContenu<TContenuColonnes>();
    std::unique_ptr<TListeSelec> Liste = NouvelleListe(true);
    RefPtr<TImplPersistanceColonnes> Persistance;
    int32_t NbApresChangement = 0;

    explicit TBanc(TypeOptionsListeSelec AOptions, bool APersistance = false,
                   std::function<void(TListeSelec*)> APreparer = nullptr)
    {
        // Must be set before SetContenu, since the attachment of the content is what calls it.
        Contenu->Preparer = std::move(APreparer);
        if (APersistance) {
            Persistance = RefPtr<TImplPersistanceColonnes>(NewObject<TImplPersistanceColonnes>());
            // Given before the content, because SetContenu already applies a saved layout when
            // there is one.
            Liste->SetPersistanceColonnes(Persistance.Get(), true, QStringLiteral("Colonnes"), 1);
        }
        // The lambda keeps the address of this bench, so a TBanc must stay where it was built.
        // Attaching the content leaves the counter at 0; the tests count from there.
        Liste->FProcApresChangementColonnes = [this](TListeSelec*) { ++NbApresChangement; };
        // EXPECT and not ASSERT: the fatal form returns from the function, which googletest does
        // not allow in a constructor.
        EXPECT_TRUE(Liste->SetContenu(Contenu.get(), AOptions));
    }
    TListeSelec& L() { return *Liste; }
    TVWSkinListe& P() { return *Liste->ListeChoix; }
    // The names of the grid's displayed columns, in order.
    QStringList Affichees()
    {
        QStringList noms;
        // Ranks on the panel start at 1, and an empty name marks the end. The check column is
        // included, under the name Check.
        for (int32_t r = 1; !P().GetNomColonneAffichee(r).isEmpty(); ++r) noms << P().GetNomColonneAffichee(r);
        return noms;
    }
};

// Builds the chooser's answer: the order of the pairs is the wanted column order and the flag
// tells whether the column is displayed.
QList<QPair<QString, bool>> Reponse(std::initializer_list<std::pair<const char*, bool>> AColonnes)
{
    QList<QPair<QString, bool>> r;
    for (const auto& [nom, visible] : AColonnes) r.append({QString::fromLatin1(nom), visible});
    return r;
}

// ---------------------------------------------------------------- the column chooser

TEST(ListeSelecColonnes, ChooserIsGivenTheColumnsAndItsCancelChangesNothing)
{
    TFabriqueChoixEnregistree fabrique;
    TBanc b({O::cSelecAvecColonnesManuelles}, true, [](TListeSelec* L) {
        L->FInfosColonnes.NombreColonnesFixes = 1;
        L->FInfosColonnes.ColonnesToujoursVisibles = {0};
        L->FInfosCumuls.ColonnesCumulables = {0, 2};
        L->FInfosCumuls.NombreCumulMax = 2;
        L->FInfosCumuls.AutoriserSansCumul = false;
    });
    b.L().SetBoutonCle(nullptr, QStringLiteral("Colonnes"), true);
    b.P().SetColonneAffichee(QStringLiteral("D"), false);
    // D was hidden directly on the panel; this reads the panel's state back into the frame, from
    // which the chooser's descriptors are filled.
    b.L().RelireColonnesListe(false);
    fabrique.Fiche().FReponse = 2;
    // the key button opens the chooser
    ASSERT_TRUE(b.P().OnBoutonCleClick);
    b.P().OnBoutonCleClick(&b.P());
    TFicheChoixEssai& f = fabrique.Fiche();
    EXPECT_EQ(f.FOuvertures, 1);
    EXPECT_EQ(f.FCaption, QStringLiteral("Personnalisation de la liste"));
    // The number of cumulable columns, here {0, 2}, as opposed to the maximum of cumulated levels
    // checked below, which happens to be 2 as well.
    EXPECT_EQ(f.FCumulables, 2);
    EXPECT_FALSE(f.FAvecZeroCumul);
    EXPECT_EQ(f.FCumulsMax, 2);
    EXPECT_TRUE(f.FValeurBoutonCle);
    ASSERT_EQ(f.FDescriptifs.size(), 4u);
    const TypeDescriptifColonne& a = f.FDescriptifs[0];
    const TypeDescriptifColonne& d = f.FDescriptifs[3];
    EXPECT_EQ(a.Nom, QStringLiteral("A"));
    EXPECT_EQ(a.LibelleLong, QStringLiteral("Titre 0"));
    EXPECT_EQ(a.LibelleCourt, QStringLiteral("Titre 0")) << "no sub-title and no picture: the long caption";
    EXPECT_TRUE(a.Fixe && a.ToujoursVisible && a.Cumulable && a.Visible);
    EXPECT_FALSE(f.FDescriptifs[1].Fixe || f.FDescriptifs[1].Cumulable);
    // A hidden column keeps its rank: D is still fourth, counted from 0.
    EXPECT_EQ(d.Rang, 3);
    EXPECT_FALSE(d.Visible);
    // cancelled: nothing changes
    EXPECT_FALSE(b.L().ChoisirColonnes());
    EXPECT_EQ(b.L().FInfosColonnes.RangsColonnes, (QList<int32_t>{0, 1, 2, 3}));
    EXPECT_EQ(b.NbApresChangement, 0);
}

// No chooser maker registered: the key button opens nothing and the layout stays.
TEST(ListeSelecColonnes, WithoutAChooserMakerTheLayoutStays)
{
    TBanc b({O::cSelecAvecColonnesManuelles}, true);
    b.L().SetBoutonCle(nullptr, QStringLiteral("Colonnes"), false);
    ASSERT_TRUE(b.P().OnBoutonCleClick);
    b.P().OnBoutonCleClick(&b.P());
    EXPECT_FALSE(b.L().ChoisirColonnes());
    EXPECT_EQ(b.L().FInfosColonnes.RangsColonnes, (QList<int32_t>{0, 1, 2, 3}));
    EXPECT_EQ(b.L().FInfosColonnes.RangsColonnesVisibles, (QList<int32_t>{0, 1, 2, 3}));
    EXPECT_EQ(b.NbApresChangement, 0);
    EXPECT_TRUE(b.Persistance->EstVide()) << "nothing saved";
}

// The answer names content columns only. The check column is not in it, yet must stay in first
// place, which shifts each content column by one on the grid.
TEST(ListeSelecColonnes, ChooserAnswerOrdersAndHidesColumnsBehindTheCheckColumn)
{
    TFabriqueChoixEnregistree fabrique;
    TBanc b({O::cSelecAvecCheck, O::cSelecAvecColonnesManuelles});
    fabrique.Fiche().FReponseColonnes = Reponse({{"C", true}, {"A", true}, {"B", false}, {"D", true}});
    ASSERT_TRUE(b.L().ChoisirColonnes());
    EXPECT_EQ(b.Affichees(), (QStringList{"Check", "C", "A", "D"}));
    // C, A, B, D give content columns 2, 0, 1, 3. Hidden B keeps its place in this list and is
    // absent from RangsColonnesVisibles.
    EXPECT_EQ(b.L().FInfosColonnes.RangsColonnes, (QList<int32_t>{2, 0, 1, 3}));
    EXPECT_EQ(b.L().FInfosColonnes.RangsColonnesVisibles, (QList<int32_t>{2, 0, 3}));
    // Grid column 0 is the check column, so grid column 1 is the first one of the answer, C, which
    // is content column 2.
    EXPECT_EQ(b.L().ColonneListeEnColonneContenu(1), 2);
    EXPECT_EQ(b.NbApresChangement, 1);
    // a column the chooser no longer returns is forgotten
    fabrique.Fiche().FReponseColonnes = Reponse({{"A", true}, {"C", true}, {"B", true}});
    ASSERT_TRUE(b.L().ChoisirColonnes());
    EXPECT_EQ(b.Affichees(), (QStringList{"Check", "A", "C", "B"}));
    EXPECT_EQ(b.P().GetNumeroColonne(QStringLiteral("D")), -1);
    EXPECT_FALSE(b.L().FInfosColonnes.NomInterneColonnes.contains(3));
    EXPECT_FALSE(b.L().FInfosColonnes.LargeursColonnes.contains(3));
}

// Two kinds of hiding meet here: B is hidden by the program through ColonnesCachees, D by the
// user's answer. For B the user's wish is remembered and saved although the grid does not show it;
// for D the saved state is simply hidden.
TEST(ListeSelecColonnes, ColumnHiddenByCreationStaysHiddenButIsSavedAsDisplayed)
{
    TFabriqueChoixEnregistree fabrique;
    TBanc b({O::cSelecAvecColonnesManuelles}, true, [](TListeSelec* L) { L->FInfosColonnes.ColonnesCachees = {1}; });
    EXPECT_FALSE(b.P().EstColonneAffichee(QStringLiteral("B")));
    fabrique.Fiche().FReponseColonnes = Reponse({{"A", true}, {"B", true}, {"C", true}, {"D", false}});
    ASSERT_TRUE(b.L().ChoisirColonnes());
    EXPECT_FALSE(b.P().EstColonneAffichee(QStringLiteral("B")));
    // This set is where the wish is kept: B is hidden, but the user asked for it, so
    // RangsColonnesVisibles leaves it out while the save writes it as visible.
    EXPECT_TRUE(b.L().FInfosColonnes.ColonnesCacheesVisibles.Contains(1));
    EXPECT_EQ(b.L().FInfosColonnes.RangsColonnesVisibles, (QList<int32_t>{0, 2}));
    bool visible = false;
    ASSERT_TRUE(b.Persistance->GetVisible(QStringLiteral("B"), visible));
    EXPECT_TRUE(visible);
    ASSERT_TRUE(b.Persistance->GetVisible(QStringLiteral("D"), visible));
    EXPECT_FALSE(visible);
    EXPECT_FALSE(b.P().EstColonneAffichee(QStringLiteral("B"))) << "hidden again after the save";
    // the chooser sees it displayed the next time
    fabrique.Fiche().FReponse = 2;
    // The chooser answers 2 this time, so nothing is applied, but the descriptors are built before
    // the answer and can be read all the same.
    b.L().ChoisirColonnes();
    EXPECT_TRUE(fabrique.Fiche().FDescriptifs[1].Visible);
    // Visible and Cachee are both true: the first carries the user's wish, the second the
    // program's decision.
    EXPECT_TRUE(fabrique.Fiche().FDescriptifs[1].Cachee);
}

TEST(ListeSelecColonnes, SortCursorLeavesAColumnTheChooserHidAndSortsOnlyOnChange)
{
    TFabriqueChoixEnregistree fabrique;
    TBanc b({O::cSelecAvecColonnesManuelles}, false, [](TListeSelec* L) { L->FInfosColonnes.ColonnesTriNonAutorise = {1}; });
    b.Contenu->ColonnesTriRefusees = {2};
    b.L().DefinirTri(0, 1, -1, 0);
    ASSERT_EQ(b.L().ColonneTri1(), 0);
    // Forgets the notifications received so far, so that the count below comes from the chooser
    // alone.
    b.Contenu->ListesTri.clear();
    // A hidden: B cannot sort (frame), C is refused by the content, D takes the cursor
    fabrique.Fiche().FReponseColonnes = Reponse({{"A", false}, {"B", true}, {"C", true}, {"D", true}});
    ASSERT_TRUE(b.L().ChoisirColonnes());
    // The columns are tried in the order of the answer: A is now hidden, B is in
    // ColonnesTriNonAutorise, C is in ColonnesTriRefusees, which leaves D, content column 3.
    EXPECT_EQ(b.L().ColonneTri1(), 3);
    EXPECT_EQ(b.P().GetNomColonneTri(1), QStringLiteral("D"));
    ASSERT_EQ(b.Contenu->ListesTri.size(), 1);
    EXPECT_EQ(b.Contenu->ListesTri[0], &b.L());
    // a new order that leaves the cursor where it is does not sort again
    fabrique.Fiche().FReponseColonnes = Reponse({{"D", true}, {"C", true}, {"B", true}, {"A", false}});
    ASSERT_TRUE(b.L().ChoisirColonnes());
    EXPECT_EQ(b.L().ColonneTri1(), 3);
    EXPECT_EQ(b.Contenu->ListesTri.size(), 1);
}

TEST(ListeSelecColonnes, CumulCountAndLevelsFollowTheChooser)
{
    TFabriqueChoixEnregistree fabrique;
    // Declared before the bench because OnChangeCumuls keeps a reference to it and the frame must
    // not outlive it.
    QList<QList<int32_t>> cumuls;
    TBanc b({O::cSelecAvecColonnesManuelles}, false, [&](TListeSelec* L) {
        L->FInfosCumuls.ColonnesCumulables = {0, 1, 2};
        L->FInfosCumuls.OnChangeCumuls = [&](const QList<int32_t>& C) { cumuls.append(C); };
    });
    fabrique.Fiche().FReponseColonnes = Reponse({{"B", true}, {"A", true}, {"C", true}, {"D", true}});
    fabrique.Fiche().FReponseCumuls = 2;
    ASSERT_TRUE(b.L().ChoisirColonnes());
    EXPECT_EQ(b.P().GetCumul(), 2);
    ASSERT_EQ(cumuls.size(), 1);
    // Two levels are taken from the head of the new order B, A, C, D, and reported as content
    // columns: B is 1 and A is 0. The order of the levels therefore follows the order chosen by
    // the user.
    EXPECT_EQ(cumuls[0], (QList<int32_t>{1, 0}));
}

// ---------------------------------------------------------------- by hand

TEST(ListeSelecColonnes, MovePermissionKeepsCheckColumnAndCumulatedColumns)
{
    TBanc b({O::cSelecAvecCheck, O::cSelecAvecColonnesManuelles}, false,
            [](TListeSelec* L) { L->FInfosCumuls.ColonnesCumulables = {0, 1}; });
    // Two levels cumulate A and B, the only cumulable columns. They form a block right after the
    // check column, which moves may rearrange but not break.
    b.P().SetCumul(2);
    struct TCas
    {
        // Grid columns, check column included: content column n is n + 1 here.
        int32_t De, Vers;
        bool Permis;
        const char* Pourquoi;
    };
    // grid columns: 0 Check, 1 A, 2 B, 3 C, 4 D
    const TCas cas[] = {
        {0, 2, false, "the check column does not move"},
        {3, 0, false, "nothing takes the check column's place"},
        {3, 2, false, "a non-cumulable column before the cumulated ones"},
        {3, 1, false, "a non-cumulable column before the cumulated ones"},
        {4, 3, true, "a non-cumulable column after them"},
        {1, 2, true, "cumulable columns among themselves"},
        {1, 3, false, "a cumulable column leaves them for a non-cumulable one"},
    };
    for (const TCas& c : cas)
        EXPECT_EQ(b.L().ListeChoixSurAutoriserDeplacementColonne(&b.P(), c.De, c.Vers), c.Permis) << c.Pourquoi;
    // the panel asks the frame
    ASSERT_TRUE(b.P().SurAutoriserDeplacementColonne);
    EXPECT_FALSE(b.P().SurAutoriserDeplacementColonne(&b.P(), 3, 1));
}

TEST(ListeSelecColonnes, ResizePermissionAndSortPermission)
{
    TBanc b({O::cSelecAvecCheck, O::cSelecAvecColonnesManuelles});
    // Indexed by content column: B is content column 1 and so grid column 2 in the calls below,
    // because of the check column.
    b.L().FInfosColonnes.LargeursInitialesColonnes[1] = -60;
    bool accepte = true;
    b.L().ListeChoixSurAutoriserChangerTailleColonne(&b.P(), 0, accepte);
    EXPECT_FALSE(accepte) << "the check column";
    accepte = true;
    b.L().ListeChoixSurAutoriserChangerTailleColonne(&b.P(), 2, accepte);
    EXPECT_FALSE(accepte) << "a column asked with a negative width keeps it";
    // accepte still holds false from the call before, so the true expected next must be written by
    // the handler: it sets the answer both ways.
    b.L().ListeChoixSurAutoriserChangerTailleColonne(&b.P(), 3, accepte);
    EXPECT_TRUE(accepte);
    accepte = true;
    b.L().ListeChoixSurAutoriserTri(&b.P(), 0, 0, QStringLiteral("Check"), accepte);
    EXPECT_FALSE(accepte);
}

TEST(ListeSelecColonnes, MovedColumnIsReadBackAndSaved)
{
    TBanc b({O::cSelecAvecColonnesManuelles}, true);
    // The move is made in two steps, as the panel would do it: the column changes rank, then the
    // event is raised by hand. The rank counts from 1, while the event's positions count from 0,
    // so C goes from 2 to 0.
    b.P().SetRangColonne(QStringLiteral("C"), 1);
    b.P().OnColumnMoved(&b.P(), 2, 0);
    EXPECT_EQ(b.L().FInfosColonnes.RangsColonnesVisibles, (QList<int32_t>{2, 0, 1, 3}));
    EXPECT_EQ(b.NbApresChangement, 1);
    int32_t rang = 0;
    ASSERT_TRUE(b.Persistance->GetRang(QStringLiteral("C"), rang));
    // The saved rank counts from 1 like the panel's, so the first column is 1, not 0.
    EXPECT_EQ(rang, 1);
    // Same start and end position: the handler must neither save nor notify.
    b.P().OnColumnMoved(&b.P(), 1, 1);
    EXPECT_EQ(b.NbApresChangement, 1) << "no move";
}

TEST(ListeSelecColonnes, WideningNarrowsTheLastColumnDownTo20ThenTheFrameGrows)
{
    TBanc b({O::cSelecAvecColonnesManuelles});
    TVWSkinListe& p = b.P();
    // widths set by the program leave the others alone
    b.L().SetLargeurColonne(0, b.L().GetLargeurCourante(0) + 5, true);
    EXPECT_EQ(b.NbApresChangement, 0);
    const int32_t d0 = b.L().GetLargeurCourante(3);
    // The first widening takes 30 pixels from D, which must still be above its floor of 20
    // afterwards for the two phases to be told apart.
    ASSERT_GT(d0, 50);
    EXPECT_EQ(p.GetLargeurColonne(QStringLiteral("D")), d0);
    const int32_t largeurCadre = b.L().width();

    // The width changes between this call and SetEtatListe(0) are treated as the user's. The one
    // made above, outside that state, neither narrowed D nor raised a notification.
    p.Liste()->SetEtatListe(2);
    const int32_t b0 = p.GetLargeurColonne(QStringLiteral("B"));
    p.SetLargeurColonne(QStringLiteral("B"), b0 + 30);
    // What B gains D loses, so the total and the width of the frame do not move. The frame's own
    // widths, read by GetLargeurCourante, must follow the panel's.
    EXPECT_EQ(p.GetLargeurColonne(QStringLiteral("D")), d0 - 30);
    EXPECT_EQ(b.L().GetLargeurCourante(3), d0 - 30);
    EXPECT_EQ(b.L().GetLargeurCourante(1), b0 + 30);
    EXPECT_EQ(b.NbApresChangement, 1);
    EXPECT_EQ(b.L().width(), largeurCadre);
    // the handler hooked itself again: past 20 pixels the frame grows instead
    p.SetLargeurColonne(QStringLiteral("B"), b0 + 30 + d0);
    EXPECT_EQ(p.GetLargeurColonne(QStringLiteral("D")), 20);
    EXPECT_EQ(b.NbApresChangement, 2);
    EXPECT_GT(b.L().width(), largeurCadre);
    p.Liste()->SetEtatListe(0);
}

// With cSansAjusterLargeurAuto, B grows without taking anything from D, but the change is still
// the user's and is notified once.
TEST(ListeSelecColonnes, WideningWithoutAutomaticFitKeepsTheLastColumn)
{
    TBanc b({O::cSelecAvecColonnesManuelles, O::cSansAjusterLargeurAuto});
    TVWSkinListe& p = b.P();
    const int32_t d0 = p.GetLargeurColonne(QStringLiteral("D"));
    p.Liste()->SetEtatListe(2);
    p.SetLargeurColonne(QStringLiteral("B"), p.GetLargeurColonne(QStringLiteral("B")) + 30);
    p.Liste()->SetEtatListe(0);
    EXPECT_EQ(p.GetLargeurColonne(QStringLiteral("D")), d0);
    EXPECT_EQ(b.NbApresChangement, 1);
}

TEST(ListeSelecColonnes, ResizeHandlerSavesAndHooksItselfAgainWhenAnExceptionPasses)
{
    TBanc b({O::cSelecAvecColonnesManuelles}, true);
    // The notification throws in the middle of the resize handler. The checks below require the
    // save and the hooking to hold even when the caller's procedure fails.
    b.L().FProcApresChangementColonnes = [](TListeSelec*) { throw std::runtime_error("écran fermé"); };
    TVWSkinListe& p = b.P();
    const int32_t largeur = p.GetLargeurColonne(QStringLiteral("B")) + 30;
    p.Liste()->SetEtatListe(2);
    EXPECT_THROW(p.SetLargeurColonne(QStringLiteral("B"), largeur), std::runtime_error);
    p.Liste()->SetEtatListe(0);
    // The handler unhooks itself while it adjusts the widths. If an exception left it unhooked,
    // later resizes by hand would no longer be saved or balanced.
    EXPECT_TRUE(bool(p.OnColWidthsChanged));
    int64_t lue = 0;
    // The size is asked for in pixels at the grid's own resolution, so that it can be compared
    // with the width just set.
    ASSERT_TRUE(b.Persistance->GetTailleEnPX(QStringLiteral("B"), lue, p.Liste()->PPI()));
    EXPECT_EQ(lue, largeur);
}

TEST(ListeSelecColonnes, DefaultWidthsOfManualColumnsAreTheRequestedOnes)
{
    for (const bool manuelles : {false, true}) {
        TBanc b(manuelles ? TypeOptionsListeSelec{O::cSelecAvecColonnesManuelles} : TypeOptionsListeSelec{});
        // Moves the column away from its requested width; without it a reset that does nothing
        // would pass.
        b.L().SetLargeurColonne(2, 111, true);
        ASSERT_TRUE(b.P().OnActionPersoColonne);
        // The returned value says whether the frame has done the reset: true for manual columns,
        // false to leave it to the panel.
        const bool faite = b.P().OnActionPersoColonne(&b.P(), TActionPersoColonne::pcParDefaut);
        EXPECT_EQ(faite, manuelles) << "the panel resets the widths itself otherwise";
        if (manuelles) {
            EXPECT_EQ(b.L().GetLargeurCourante(2), ScaleSelonDPI(60));
            EXPECT_EQ(b.P().GetLargeurColonne(QStringLiteral("C")), ScaleSelonDPI(60));
        }
        EXPECT_FALSE(b.P().OnActionPersoColonne(&b.P(), TActionPersoColonne::pcAvantModale));
    }
}

TEST(ListeSelecColonnes, TitleColumnOfTheTotalRows)
{
    struct TCas
    {
        bool Coche;
        int32_t NombreLignes;
        QList<int32_t> Total;
        // A grid column. Without total rows it is 0 whatever ColonnesTotal holds; with them it
        // follows the totalled column, so content column 2 gives 2, or 3 behind a check column.
        // With no totalled column it is the first one after the check column, if there is one.
        int32_t Attendue;
    };
    const TCas cas[] = {
        {false, 0, {2}, 0}, {false, 1, {2}, 2}, {true, 1, {2}, 3}, {false, 1, {}, 0}, {true, 1, {}, 1},
    };
    for (const TCas& c : cas) {
        TBanc b(c.Coche ? TypeOptionsListeSelec{O::cSelecAvecCheck} : TypeOptionsListeSelec{});
        b.L().FInfosColonnes.NombreLignesTotal = c.NombreLignes;
        // The span only looks at the elements of c.Total, which lives as long as the table of
        // cases.
        b.L().FInfosColonnes.ColonnesTotal = TypeEnsemble<int32_t>(std::span<const int32_t>(c.Total.constData(), size_t(c.Total.size())));
        EXPECT_EQ(b.L().GetColonneTitreLignesFixes(), c.Attendue) << c.Coche << ' ' << c.NombreLignes;
    }
}

TEST(ListeSelecColonnes, CumulInListButtonRunsItsProcedureBetweenTheSortNotifications)
{
    TBanc b({});
    QList<bool> appuis;
    b.L().SetBoutonCumulEnListe(true, false, [&](TListeSelec*, bool ADown) { appuis.append(ADown); });
    EXPECT_TRUE(b.P().GetAvecBouton(TypeBoutonInterne::bCumulEnListe));
    auto* bouton = b.P().GetBouton(TypeBoutonInterne::bCumulEnListe);
    ASSERT_NE(bouton, nullptr);
    EXPECT_TRUE(bouton->Down());
    EXPECT_FALSE(bouton->isEnabled());
    b.L().SetBoutonCumulEnListeActif(true);
    EXPECT_TRUE(bouton->isEnabled());
    EXPECT_TRUE(bouton->Down()) << "enabling keeps the down state";
    b.L().SurClicBoutonCumulEnListe();
    // The procedure receives the down state of the button, true since its creation.
    EXPECT_EQ(appuis, (QList<bool>{true}));
    b.L().SetBoutonCumulEnListe(false, true, nullptr);
    EXPECT_FALSE(b.P().GetAvecBouton(TypeBoutonInterne::bCumulEnListe));
}

// ---------------------------------------------------------------- saved layout

TEST(ListeSelecColonnes, PersistenceFlags)
{
    using namespace OptionsPersistanceColonnes;
    {
        TBanc b({O::cSelecAvecColonnesManuelles}, true,
                [](TListeSelec* L) { L->FInfosCumuls.ColonnesCumulables = {0}; });
        b.L().DefinirTri(0, 1, -1, 0);
        // 5 + 2 + 0x20 + 0xC0 is 0xE7. The plain numbers fix the bit values themselves; the next
        // line only checks that the named flags add up to the same set.
        EXPECT_EQ(b.L().GetOptionsPersistance(), 5 + 2 + 0x20 + 0xC0);
        EXPECT_EQ(b.L().GetOptionsPersistance(), Rang | Visibilite | Largeurs | Tris | Cumul | Niveaux);
    }
    {
        TBanc b({});
        EXPECT_EQ(b.L().GetOptionsPersistance(), 0);
        TListOptions go = b.P().GetOptions();
        // No manual columns here: allowing moves on the panel itself is enough to have one flag,
        // and only that one, set.
        go.Inclure(TListOption::goColMoving);
        b.P().SetOptions(go);
        EXPECT_EQ(b.L().GetOptionsPersistance(), 1);
    }
}

TEST(ListeSelecColonnes, WithoutPersistenceNothingIsSavedOrLoaded)
{
    TBanc b({O::cSelecAvecColonnesManuelles});
    // Without a persistence object saving must simply do nothing, and loading reports false.
    b.L().SauverColonnes();
    EXPECT_FALSE(b.L().ChargerColonnes());
}

TEST(ListeSelecColonnes, SavedLayoutIsLoadedBack)
{
    TFabriqueChoixEnregistree fabrique;
    TBanc b({O::cSelecAvecColonnesManuelles}, true);
    EXPECT_FALSE(b.L().ChargerColonnes()) << "nothing saved yet";
    fabrique.Fiche().FReponseColonnes = Reponse({{"D", true}, {"A", true}, {"B", false}, {"C", true}});
    ASSERT_TRUE(b.L().ChoisirColonnes());

    // another frame on the same layout
    TPropre<TContenuColonnes> contenu = NouveauContenu<TContenuColonnes>();
    auto liste = NouvelleListe(true);
    // Both frames share the persistence object of the first one. It is given before the content,
    // so the layout is applied on attachment: the order checked next is right before
    // ChargerColonnes is called.
    liste->SetPersistanceColonnes(b.Persistance.Get(), true, QString(), 0);
    ASSERT_TRUE(liste->SetContenu(contenu.get(), {O::cSelecAvecColonnesManuelles}));
    EXPECT_EQ(liste->FInfosColonnes.RangsColonnesVisibles, (QList<int32_t>{3, 0, 2}));
    EXPECT_TRUE(liste->ChargerColonnes());
    // The full order D, A, B, C, including B, which was saved as hidden and is therefore missing
    // from the visible ranks above.
    EXPECT_EQ(liste->FInfosColonnes.RangsColonnes, (QList<int32_t>{3, 0, 1, 2}));
}

TEST(ListeSelecColonnes, LoadingReadsTheSortColumnsBackFromTheCursors)
{
    TFabriqueChoixEnregistree fabrique;
    TBanc b({O::cSelecAvecCheck, O::cSelecAvecColonnesManuelles}, true);
    fabrique.Fiche().FReponseColonnes = Reponse({{"D", true}, {"C", true}, {"A", true}, {"B", true}});
    ASSERT_TRUE(b.L().ChoisirColonnes());
    // Sorts on content column 0, A, while the grid shows Check, D, C, A, B. A is then grid column
    // 3, so a position taken for a content column would be noticed after the loading.
    b.L().DefinirTri(0, 1, -1, 0);
    ASSERT_EQ(b.P().GetNomColonneTri(1), QStringLiteral("A"));
    b.Contenu->ListesTri.clear();
    ASSERT_TRUE(b.L().ChargerColonnes());
    EXPECT_EQ(b.L().ColonneTri1(), 0) << "A, third after the check column";
    EXPECT_EQ(b.L().ColonneTri2(), -1);
    // Loading notifies the sort once, with a null list, unlike the chooser, which passes the frame
    // itself.
    EXPECT_EQ(b.Contenu->ListesTri, (QList<TListeSelec*>{nullptr}));
}

// ---------------------------------------------------------------- row heights and merged cells

// Column 1 holds four lines of text on every line; line 0 asks for the default height, lines
// 2..4 merge vertically in column 1.
class TContenuHauteurs : public TContenuColonnes
{
public:
    // A trace of the texts asked for. It tells which cells were measured, since a height cannot be
    // worked out from a text without asking for it.
    QList<QPair<int32_t, int32_t>> TextesDemandes;   // (column, line)
    QString GetTexteCellule(TListeSelec*, int32_t AColonne, int32_t ALigne) override
    {
        TextesDemandes.append({AColonne, ALigne});
        return AColonne == 1 ? QStringLiteral("un\ndeux\ntrois\nquatre") : QStringLiteral("x");
    }
    bool GetOptionsAffichageCellule(TListeSelec*, int32_t AColonne, int32_t ALigne,
                                    TypeOptionsAffichageCellule& AOptions) override
    {
        if (ALigne == 0) AOptions.AppliquerHauteurLigneDefaut = true;
        if (AColonne == 1 && ALigne >= 2 && ALigne <= 4) AOptions.RowsViewAFusionner = {2, 4};
        return true;
    }
    bool DemandeTexte(int32_t AColonne, int32_t ALigne) const { return TextesDemandes.contains({AColonne, ALigne}); }
};

TEST(ListeSelecColonnes, AdaptedRowHeightsAndVerticalMerge)
{
    TPropre<TContenuHauteurs> contenu = NouveauContenu<TContenuHauteurs>();
    contenu->Nb = 6;
    auto liste = NouvelleListe(true);
    ASSERT_TRUE(liste->SetContenu(contenu.get(), {O::cSelecAdapterHauteurLignes}));
    TVWSkinListe& p = *liste->ListeChoix;
    const int32_t defaut = p.GetDefaultRowHeight();
    const auto hauteur = [&](int32_t L) { return p.GetRowHeights(liste->LigneContenuEnLigneListe(L)); };
    EXPECT_EQ(hauteur(0), defaut) << "the default height asked";
    EXPECT_GT(hauteur(1), 2 * defaut) << "four lines of text";
    const int32_t quatreLignes = hauteur(1);
    EXPECT_EQ(hauteur(5), quatreLignes);
    // the merge's first line has the three lines' height for its text: it grows only by what
    // the text needs beyond the two others
    int32_t autres = 0;
    // autres and dedans are outputs. Starting dedans at true makes sure that the false expected
    // for the first line is really written.
    bool dedans = true;
    TypeOptionsAffichageCellule o = TypeOptionsAffichageCellule::Create(p.Liste(), 2, false);
    o.RowsViewAFusionner = {2, 4};
    EXPECT_EQ(liste->GetHauteurLigneFusionnee(2, 1, o, autres, dedans), 3 * defaut);
    EXPECT_EQ(autres, 2 * defaut);
    EXPECT_FALSE(dedans);
    liste->GetHauteurLigneFusionnee(3, 1, o, autres, dedans);
    EXPECT_TRUE(dedans);
    EXPECT_EQ(hauteur(2), std::max(defaut, quatreLignes - 2 * defaut));
    // the lines inside the merge are not measured for that column
    EXPECT_EQ(hauteur(3), defaut);
    EXPECT_EQ(hauteur(4), defaut);
    EXPECT_TRUE(contenu->DemandeTexte(1, 2));
    EXPECT_FALSE(contenu->DemandeTexte(1, 3));
    EXPECT_FALSE(contenu->DemandeTexte(1, 4));
    EXPECT_FALSE(contenu->DemandeTexte(1, 0)) << "the default height asked: nothing measured";
    // a second pass measures nothing again
    const qsizetype mesures = liste->NombreMesuresHauteur();
    liste->AdapterHauteursLignes();
    EXPECT_EQ(liste->NombreMesuresHauteur(), mesures);
}

TEST(ListeSelecColonnes, MergedWidths)
{
    TBanc b({});
    TypeOptionsAffichageCellule o = TypeOptionsAffichageCellule::Create(b.P().Liste(), 0, false);
    const auto w = [&](int32_t C) { return b.L().GetLargeurCourante(C); };
    // Read and written by GetLargeurFusionnee: the cell asked for on entry, the first column of
    // its merge on return. It has to be set again before asking about another cell.
    int32_t c = 2;
    EXPECT_EQ(b.L().GetLargeurFusionnee(0, c, o), w(2));
    o.ColsContenuAFusionner = {1, 2, 3};
    EXPECT_EQ(b.L().GetLargeurFusionnee(0, c, o), w(1) + w(2) + w(3));
    EXPECT_EQ(c, 1) << "the run's first column";
    // ColsContenuAFusionner is still filled: merging the whole line takes precedence over the
    // listed columns.
    o.FusionLigneEntiere = true;
    c = 3;
    EXPECT_EQ(b.L().GetLargeurFusionnee(0, c, o), w(0) + w(1) + w(2) + w(3));
    EXPECT_EQ(c, 0);
}

TEST(ListeSelecColonnes, MergedRectangles)
{
    TBanc b({O::cSelecAvecCheck});
    TVelloriaListe* g = b.P().Liste();
    // Takes content coordinates and converts both, as the check column and the title rows shift
    // the grid's own.
    const auto cellule = [&](int32_t C, int32_t L) {
        return g->CellRect(b.L().ColonneContenuEnColonneListe(C), b.L().LigneContenuEnLigneListe(L), false);
    };
    TypeOptionsAffichageCellule o = TypeOptionsAffichageCellule::Create(g, 1, false);
    o.ColsContenuAFusionner = {1, 2};
    // The rectangle of the cell itself goes in, and comes out extended to the merge, with c moved
    // to its first column.
    TRect r = cellule(2, 1);
    int32_t c = 2;
    EXPECT_TRUE(b.L().GetRectFusionne(1, r, c, o, false));
    EXPECT_EQ(c, 1);
    EXPECT_EQ(r.Left, cellule(1, 1).Left);
    EXPECT_EQ(r.Right, cellule(2, 1).Right);
    // a cell outside the listed columns
    r = cellule(3, 1);
    c = 3;
    EXPECT_FALSE(b.L().GetRectFusionne(1, r, c, o, false));
    EXPECT_EQ(r, cellule(3, 1));
    // a vertical merge of lines 1..3 in column 3
    o.RowsViewAFusionner = {1, 3};
    EXPECT_FALSE(b.L().GetRectFusionne(1, r, c, o, false));
    EXPECT_EQ(r.Top, cellule(3, 1).Top);
    EXPECT_EQ(r.Bottom, cellule(3, 3).Bottom);
    // the whole line
    o = TypeOptionsAffichageCellule::Create(g, 1, false);
    o.FusionLigneEntiere = true;
    r = cellule(2, 1);
    EXPECT_TRUE(b.L().GetRectFusionne(1, r, c, o, false));
    EXPECT_EQ(c, 0);
    EXPECT_EQ(r, b.L().GetRectLigne(1));
}

}   // namespace EssaiColonnesUtilisateur
