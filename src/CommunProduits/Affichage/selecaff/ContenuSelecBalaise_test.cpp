#include "CommunProduits/Affichage/selecaff/ContenuSelecBalaise.h"

#include "CommunProduits/Affichage/editions/VWComboBox.h"
#include "CommunProduits/Affichage/listsupport/GrilleListe.h"
#include "CommunProduits/Affichage/skinliste/SkinListe.h"
#include "core/Format.h"

#include <QSet>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace EssaiBalaise {

using C = TypeCliquabilite;
using E = TypeEtatCoche;
using S = TypeSelectionLigne;

// One line as the screen adds it.
struct TypeLigneEcran
{
    TypeGenreLigne        Genre = 2;
    uint32_t              Ref = 0;
    TypeIndentation       Indentation = 0;
    TypeCliquabiliteLigne Cliquabilite;
    E                     Check = E::cEtatDecoche;
    S                     Selection = S::cSelectionInitiale;
    QString               Nom;
};

const TypeCliquabiliteLigne Categorie{C::cNonSelectionnable, C::cCategorie, C::cDeployee};
const TypeCliquabiliteLigne CumulDeCoches{C::cNonSelectionnable, C::cCategorie, C::cDeployee, C::cCumulableSiCheck};

// A screen whose RemplirLignes adds Lignes in order (or those of the grouping chosen).
class TContenuEcran : public TContenuSelecBalaise
{
    VW_CLASS(TContenuEcran, TContenuSelecBalaise)
public:
    QList<TypeLigneEcran> Lignes;
    QList<TypeLigneEcran> LignesRegroupees;   // the lines of the second grouping
    int32_t               Regroupement = 0;
    int32_t               NbRemplirLignes = 0;
    int32_t               EchecALaLigne = -1;   // RemplirLignes raises on reaching that line
    bool                  SansSuivi = false;    // every update goes over the whole choice
    int32_t               NbMisesAJourCourtes = 0;
    bool                  EnPlace = false;      // RafraichirLigne gives each line its state in Lignes
    // The choice's generation as RemplirLignes began and ended, and at each check notice.
    uint64_t              GenerationDebutRemplir = 0;
    uint64_t              GenerationFinRemplir = 0;
    std::vector<uint64_t> GenerationsNotices;

    void SurChangementCoche(TListeSelec* AListe) override
    {
        GenerationsNotices.push_back(GenerationChoix());
        inherited::SurChangementCoche(AListe);
    }

    bool MettreAJourLignes(TListeSelec* AListe, bool AGarderGroupesPartiels, bool AGarderMembresCaches,
                           TypeLignesSelec& AAjoutees, TypeLignesSelec& ARetirees) override
    {
        if (SansSuivi) ChoixModifie();
        const bool r = inherited::MettreAJourLignes(AListe, AGarderGroupesPartiels, AGarderMembresCaches, AAjoutees,
                                                    ARetirees);
        if (ArticlesChangesParMiseAJour()) ++NbMisesAJourCourtes;
        return r;
    }

    void RemplirLignes() override
    {
        ++NbRemplirLignes;
        GenerationDebutRemplir = GenerationChoix();
        const struct TFin
        {
            TContenuEcran& C;
            ~TFin() { C.GenerationFinRemplir = C.GenerationChoix(); }
        } fin{*this};
        const QList<TypeLigneEcran>& lignes = Regroupement == 0 ? Lignes : LignesRegroupees;
        for (qsizetype i = 0; i < lignes.size(); ++i) {
            if (i == EchecALaLigne) throw Exception(QStringLiteral("Remplissage interrompu"));
            const TypeLigneEcran& l = lignes[i];
            GetTableAff()->AjouterLigne(l.Genre, l.Ref, 0, l.Indentation, l.Cliquabilite, l.Check, l.Selection);
        }
    }
    bool RafraichirLigne(const TypeContenuLigne& ALigne, TypeCliquabiliteLigne& ACliquabilite, E& ACheckInitiale,
                         S& ASelection) override
    {
        if (!EnPlace) return false;
        for (const TypeLigneEcran& l : Lignes)
            if (l.Genre == ALigne.GenreLigne && l.Ref == ALigne.NumeroRef) {
                // the expansion is the list's
                ACliquabilite = l.Cliquabilite;
                if (ALigne.Cliquabilite.Contient(C::cDeployee)) ACliquabilite.Inclure(C::cDeployee);
                else ACliquabilite.Exclure(C::cDeployee);
                ACheckInitiale = l.Check;
                ASelection = l.Selection;
                return true;
            }
        return false;
    }
    QString GetTexteChampLigne(uint32_t, const TypeContenuLigne& AContenu, int32_t) override
    {
        for (const QList<TypeLigneEcran>* lignes : {&Lignes, &LignesRegroupees})
            for (const TypeLigneEcran& l : *lignes)
                if (l.Genre == AContenu.GenreLigne && l.Ref == AContenu.NumeroRef) return l.Nom;
        return {};
    }
};

// The screen in a real list offscreen, one column sorted ascending.
struct TBanc
{
    std::unique_ptr<TContenuEcran, FreeObjectDeleter> Contenu{NewObject<TContenuEcran>()};
    std::unique_ptr<TListeSelec>                     Liste;

    ~TBanc()
    {
        Liste.reset();
        Contenu.reset();
    }
    void Attacher(TypeOptionsListeSelec AOptions)
    {
        Liste.reset(TListeSelec::CreateIntegree(nullptr, nullptr));
        Liste->resize(400, 600);
        Liste->show();
        Liste->DefinirColonnes({0}, {150}, {}, {});
        Liste->DefinirLignesTitre({1.0});
        Liste->DefinirTri(0, 1, -1, 0);
        ASSERT_TRUE(Liste->SetContenu(Contenu.get(), AOptions));
    }
    TListeSelec* L() { return Liste.get(); }
    TTableAffBalaise* Table() { return Contenu->GetTableAff(); }
    // The first line of a reference, in numbering order; 0 when none.
    uint32_t Numero(TypeGenreLigne AGenre, uint32_t ARef)
    {
        for (const uint32_t n : Contenu->GetXiAff()->GetNumerosArticles()) {
            const TypeContenuLigne l = Contenu->GetXiAff()->GetContenu(n);
            if (l.GenreLigne == AGenre && l.NumeroRef == ARef) return n;
        }
        return 0;
    }
    TypeContenuLigne Ligne(TypeGenreLigne AGenre, uint32_t ARef)
    {
        return Contenu->GetXiAff()->GetContenu(Numero(AGenre, ARef));
    }
    int32_t Rang(TypeGenreLigne AGenre, uint32_t ARef) { return Table()->NumeroEnLigne(Numero(AGenre, ARef)); }
    // The row of the AIeme line of a reference, in numbering order.
    int32_t Rang(TypeGenreLigne AGenre, uint32_t ARef, int32_t AIeme)
    {
        for (const uint32_t n : Contenu->GetXiAff()->GetNumerosArticles()) {
            const TypeContenuLigne l = Contenu->GetXiAff()->GetContenu(n);
            if (l.GenreLigne == AGenre && l.NumeroRef == ARef && AIeme-- == 0) return Table()->NumeroEnLigne(n);
        }
        return -1;
    }
    TypeEtatCoche Etat(TypeGenreLigne AGenre, uint32_t ARef) { return Liste->GetEtatCoche(Rang(AGenre, ARef)); }
    QStringList Noms()
    {
        QStringList r;
        for (int32_t l = 0; l < Contenu->GetNbLignes(Liste.get()); ++l)
            r.append(Contenu->GetTexteChampLigne(0, Contenu->GetContenuLigne(l), 0));
        return r;
    }
    QPoint Centre(int32_t ARang)
    {
        const TRect r = Liste->ListeChoix->CellRect(0, Liste->LigneContenuEnLigneListe(ARang));
        return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
    }
    // A click on the first cell of a line (its check box in a check list), -1 the title's box.
    void Cliquer(int32_t ARang, Qt::KeyboardModifiers AModificateurs = {})
    {
        QTest::mouseClick(Liste->ListeChoix->Liste(), Qt::LeftButton, AModificateurs, Centre(ARang));
    }
    QList<uint32_t> Ajoutes() const
    {
        const std::span<const uint32_t> v = Contenu->NumerosAjoutes().Vue();
        return QList<uint32_t>(v.begin(), v.end());
    }
};

const TypeOptionsListeSelec Coches{TypeOptionListeSelec::cSelecAvecCheck};
const TypeOptionsListeSelec Multi{TypeOptionListeSelec::cSelecAvecMultiSelection};

TypeLigneEcran L(TypeGenreLigne AGenre, uint32_t ARef, TypeIndentation AIndentation, const char* ANom,
                 TypeCliquabiliteLigne ACliquabilite = {}, E ACheck = E::cEtatDecoche,
                 S ASelection = S::cSelectionInitiale)
{
    return {AGenre, ARef, AIndentation, ACliquabilite, ACheck, ASelection, QString::fromUtf8(ANom)};
}

}   // namespace EssaiBalaise

using namespace EssaiBalaise;

// A check cumul over lines that cannot be chosen shows no box and keeps its check locked; once a
// selectable line is below it, its box is free and starts as its children's aggregate.
TEST(ContenuSelecBalaise, CumulDeCochesLibereParUneLigneSelectionnable)
{
    TBanc b;
    b.Contenu->Lignes = {L(1, 1, 0, "Droits", CumulDeCoches), L(2, 10, 1, "Lecture", {C::cNonSelectionnable}),
                         L(2, 11, 1, "Écriture", {C::cNonSelectionnable})};
    b.Attacher(Coches);
    const int32_t k = b.Rang(1, 1);
    EXPECT_TRUE(b.Ligne(1, 1).FCumulSansEsclave);
    EXPECT_TRUE(b.Contenu->EstCocheVerrouillee(k));
    EXPECT_FALSE(b.Contenu->AvecCoche(k));

    b.Contenu->Lignes.append(L(2, 12, 1, "Suppression", {}, E::cEtatCoche));
    b.Contenu->Lignes.append(L(2, 13, 1, "Création"));
    b.L()->Actualiser(false);
    const int32_t k2 = b.Rang(1, 1);
    EXPECT_FALSE(b.Ligne(1, 1).FCumulSansEsclave);
    EXPECT_FALSE(b.Contenu->EstCocheVerrouillee(k2));
    EXPECT_TRUE(b.Contenu->AvecCoche(k2));
    EXPECT_EQ(b.Contenu->GetEtatCocheInitialArticle(b.L(), b.Numero(1, 1), b.Ligne(1, 1)), E::cEtatPseudoMixte)
        << "one child checked, one not; the locked ones do not count";
    EXPECT_EQ(b.Ligne(1, 1).NbSousNoeudsSelectionnables, 2);

    b.Contenu->Lignes[4].Check = E::cEtatCoche;
    b.L()->Actualiser(false);
    EXPECT_EQ(b.Contenu->GetEtatCocheInitialArticle(b.L(), b.Numero(1, 1), b.Ligne(1, 1)), E::cEtatPseudoCoche);
    EXPECT_TRUE(b.Contenu->EstCocheEditableArticle(b.Ligne(1, 1))) << "a cumul's check stays editable";
}

// The rank a sort-text function gives leads the sort text with one of five characters and orders
// the lines before their texts; a rank beyond 4 is refused by name and changes no line.
TEST(ContenuSelecBalaise, RangsDeTriParChaine)
{
    TBanc b;
    b.Contenu->Lignes = {L(2, 1, 0, "aaa"), L(2, 2, 0, "zzz"), L(2, 3, 0, "bbb"), L(2, 4, 0, "mmm"),
                         L(-1, 5, 0, "yyy")};
    b.Attacher({});
    QHash<uint32_t, uint8_t> rangs{{1, 2}, {2, 0}, {3, 4}, {4, 2}};
    QHash<uint32_t, uint8_t> presets;
    b.Contenu->SetMethodeTriParChaine(b.L(), [&](const TypeContenuLigne& ALigne, uint8_t& ARang) {
        presets[ALigne.NumeroRef] = ARang;
        if (rangs.contains(ALigne.NumeroRef)) ARang = rangs[ALigne.NumeroRef];
        return b.Contenu->GetTexteChampLigne(0, ALigne, 0);
    });
    EXPECT_EQ(presets[5], 0) << "a special line starts at rank 0";
    EXPECT_EQ(presets[1], 2);
    EXPECT_EQ(b.Noms(), QStringList({"yyy", "zzz", "aaa", "mmm", "bbb"}));
    EXPECT_EQ(b.Ligne(2, 3).FStringTri, QStringLiteral("9bbb"));

    // every rank's character
    for (uint8_t r = 0; r <= 4; ++r) {
        rangs[1] = r;
        b.Contenu->MajStringsTri();
        EXPECT_EQ(b.Ligne(2, 1).FStringTri.left(1), QString(QChar::fromLatin1("01589"[r]))) << int(r);
    }
    // the fill after a rebuild computes them again
    rangs[1] = 1;
    b.L()->Actualiser(true);
    EXPECT_EQ(b.Ligne(2, 1).FStringTri, QStringLiteral("1aaa"));

    // the rank of a line before the faulty one would have changed its text
    rangs[1] = 0;
    rangs[3] = 5;
    try {
        b.Contenu->MajStringsTri();
        ADD_FAILURE() << "rank 5 accepted";
    } catch (const EArgumentOutOfRangeException& e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("5"))) << e.Message().toStdString();
    }
    EXPECT_EQ(b.Ligne(2, 1).FStringTri, QStringLiteral("1aaa")) << "no line written";
    EXPECT_EQ(b.Ligne(2, 3).FStringTri, QStringLiteral("9bbb"));
    rangs[3] = 255;
    EXPECT_THROW(b.Contenu->MajStringsTri(), EArgumentOutOfRangeException);
}

// The labels count records (kind and reference), not lines; the chosen ones by their Selection
// against their initial check.
TEST(ContenuSelecBalaise, LibellesDeCompte)
{
    {
        TBanc b;
        b.Attacher(Coches);
        EXPECT_EQ(b.Contenu->GetTexteNombreLignes(), QStringLiteral("0"));
        EXPECT_EQ(b.Contenu->GetTexteNombreChoix(), QStringLiteral("0"));
    }
    TBanc b;
    b.Contenu->Lignes = {L(1, 1, 0, "Équipe A", CumulDeCoches),
                         L(2, 7, 1, "Dupont", {}, E::cEtatCoche),
                         L(2, 8, 1, "Martin"),
                         L(1, 2, 0, "Équipe B", Categorie),
                         L(2, 7, 1, "Dupont", {}, E::cEtatCoche),   // the same record again
                         L(3, 7, 1, "Dupont (autre genre)", {}, E::cEtatCoche),
                         L(2, 9, 1, "Caché", {C::cElementMasque}, E::cEtatCoche),
                         L(2, 10, 1, "Verrouillé", {C::cNonSelectionnable}, E::cEtatCoche)};
    b.Attacher(Coches);
    EXPECT_EQ(b.Contenu->GetTexteNombreLignes(), QStringLiteral("3")) << "2/7, 2/8, 3/7";
    EXPECT_EQ(b.Contenu->GetTexteNombreChoix(), QStringLiteral("2")) << "2/7 once and 3/7";

    // the list shows them, the choice label following a click
    b.L()->ListeChoix->GetLibelleExtraction()->SetVisible(true);
    b.L()->ListeChoix->GetLibelleSelection()->SetVisible(true);
    b.Cliquer(b.Rang(2, 8));
    ASSERT_EQ(b.Etat(2, 8), E::cEtatCoche);
    b.L()->ListeChoixSurAfficherInfos(nullptr);
    EXPECT_EQ(b.L()->ListeChoix->GetLibelleExtraction()->Caption(), QStringLiteral("3"));
    EXPECT_EQ(b.L()->ListeChoix->GetLibelleSelection()->Caption(), QStringLiteral("3"));

    b.Contenu->Lignes.clear();
    for (uint32_t i = 1; i <= 1234; ++i) b.Contenu->Lignes.append(L(2, i, 0, "", {}, i <= 1000 ? E::cEtatCoche : E::cEtatDecoche));
    b.L()->Actualiser(false);
    const QString sep = FormatSettings().ThousandSeparator;
    ASSERT_FALSE(sep.isEmpty());
    EXPECT_EQ(b.Contenu->GetTexteNombreLignes(), QStringLiteral("1") + sep + QStringLiteral("234"));
    EXPECT_EQ(b.Contenu->GetTexteNombreChoix(), QStringLiteral("1") + sep + QStringLiteral("000"));
}

namespace {

// Two groupings of the same people: by team (kind 1 categories) and by site (kind 4), the team
// "Équipe B" present in both.
void DeuxRegroupements(TContenuEcran& AContenu)
{
    AContenu.Lignes = {L(1, 1, 0, "Équipe A", Categorie), L(2, 10, 1, "Dupont"), L(2, 11, 1, "Martin"),
                       L(1, 2, 0, "Équipe B", Categorie), L(2, 12, 1, "Petit", {}, E::cEtatCoche)};
    AContenu.LignesRegroupees = {L(4, 1, 0, "Site Nord", Categorie), L(2, 12, 1, "Petit", {}, E::cEtatCoche),
                                 L(2, 11, 1, "Martin"),
                                 L(1, 2, 0, "Équipe B", Categorie), L(2, 10, 1, "Dupont")};
}

}   // namespace

// A change of grouping rebuilds the lines; the user's check and collapsed category follow
// their references into the new tree.
TEST(ContenuSelecBalaise, RegroupementGardeChoixEtRepliParReference)
{
    TBanc b;
    DeuxRegroupements(*b.Contenu);
    b.Attacher(Coches);
    b.L()->RemplirRegroupement({QStringLiteral("Équipe"), QStringLiteral("Site")}, 0,
                               [&b](TListeSelec*, int32_t APosition) { b.Contenu->Regroupement = APosition; });
    b.Cliquer(b.Rang(2, 11));
    ASSERT_EQ(b.Etat(2, 11), E::cEtatCoche);
    EXPECT_EQ(b.Ligne(2, 11).Selection, S::cSelectionPlus) << "the click recorded in the line";
    b.Cliquer(b.Rang(2, 12));
    ASSERT_EQ(b.Etat(2, 12), E::cEtatDecoche);
    // the user collapses "Équipe B"
    bool flag = false;
    QList<uint32_t> numeros;
    b.Contenu->GetXiAff()->Deployer(b.Numero(1, 2), false, flag, numeros);
    b.Contenu->SurDeploiement(b.L(), b.Rang(1, 2), false);
    EXPECT_FALSE(b.Ligne(1, 2).Cliquabilite.Contient(C::cDeployee)) << "cDeployee follows the list";
    const int32_t avant = b.Contenu->NbRemplirLignes;

    b.L()->ComboBoxTri->setCurrentIndex(1);
    EXPECT_EQ(b.Contenu->NbRemplirLignes, avant + 1);
    EXPECT_EQ(b.Contenu->GetTexteChampLigne(0, b.Contenu->GetContenuLigne(0), 0), QStringLiteral("Site Nord"));
    EXPECT_EQ(b.Etat(2, 11), E::cEtatCoche) << "Martin checked again under his site";
    EXPECT_EQ(b.Ajoutes(), QList<uint32_t>({b.Numero(2, 11)}));
    EXPECT_EQ(b.Etat(2, 12), E::cEtatDecoche) << "Petit unchecked again although initially checked";
    EXPECT_TRUE(b.Contenu->NumerosRetires() == TypeEnsemble<uint32_t>({b.Numero(2, 12)}));
    EXPECT_FALSE(b.Ligne(1, 2).FEstDeploye) << "added with cDeployee, collapsed by the user";
    EXPECT_FALSE(b.Ligne(1, 2).Cliquabilite.Contient(C::cDeployee));
    EXPECT_TRUE(b.Ligne(4, 1).FEstDeploye);

    // a fill that does not keep the choice drops it, and the categories are the screen's again
    b.L()->Actualiser(false);
    EXPECT_TRUE(b.Ajoutes().isEmpty());
    EXPECT_EQ(b.Etat(2, 11), E::cEtatDecoche);
    // the content's state: the list keeps the initial states of the rows it was first given
    EXPECT_EQ(b.Contenu->GetEtatCocheArticle(b.L(), b.Numero(2, 12), b.Ligne(2, 12)), E::cEtatCoche);
    EXPECT_TRUE(b.Ligne(1, 2).FEstDeploye);
}

namespace {

// The article numbers, ascending, of the kind 2 lines whose reference is in ARefs.
QList<uint32_t> LignesDesPersonnes(TBanc& ABanc, const QSet<uint32_t>& ARefs)
{
    QList<uint32_t> r;
    for (const uint32_t n : ABanc.Contenu->GetXiAff()->GetNumerosArticles()) {
        const TypeContenuLigne l = ABanc.Contenu->GetXiAff()->GetContenu(n);
        if (l.GenreLigne == 2 && ARefs.contains(l.NumeroRef)) r.append(n);
    }
    return r;
}

QSet<uint32_t> PersonnesDe(uint32_t ADe, uint32_t AA)
{
    QSet<uint32_t> r;
    for (uint32_t p = ADe; p <= AA; ++p) r.insert(p);
    return r;
}

}   // namespace

// A choice large against the lines (the content takes every reference's group in one batch):
// a check takes every line of the person, unchecking what the list shows keeps the people
// whose every line is under a collapsed category, and a change of grouping finds them again.
TEST(ContenuSelecBalaise, GrandChoixSuitSesReferences)
{
    TBanc b;
    // thirty teams of four people, each person shown again under the team before its own
    for (uint32_t c = 1; c <= 30; ++c) {
        b.Contenu->Lignes.append(L(1, c, 0, "", Categorie));
        for (uint32_t k = 0; k < 8; ++k) b.Contenu->Lignes.append(L(2, (4 * (c - 1) + k) % 120 + 1, 1, ""));
    }
    // six sites of twenty people, each person twice under its site
    for (uint32_t g = 1; g <= 6; ++g) {
        b.Contenu->LignesRegroupees.append(L(4, g, 0, "", Categorie));
        for (uint32_t k = 0; k < 40; ++k) b.Contenu->LignesRegroupees.append(L(2, 20 * (g - 1) + k % 20 + 1, 1, ""));
    }
    b.Attacher(Coches);
    b.L()->RemplirRegroupement({QStringLiteral("Équipe"), QStringLiteral("Site")}, 0,
                               [&b](TListeSelec*, int32_t APosition) { b.Contenu->Regroupement = APosition; });
    TypeLignesSelec lignes;
    for (uint32_t p = 1; p <= 40; ++p) lignes.append(b.Rang(2, p));
    b.L()->SetLignesChoisies(lignes);
    EXPECT_EQ(b.Ajoutes(), LignesDesPersonnes(b, PersonnesDe(1, 40))) << "both lines of each person";

    // teams 1 to 3 collapsed: people 5 to 12 are under them only
    bool flag = false;
    QList<uint32_t> numeros;
    for (uint32_t c = 1; c <= 3; ++c) {
        b.Contenu->GetXiAff()->Deployer(b.Numero(1, c), false, flag, numeros);
        b.Contenu->SurDeploiement(b.L(), b.Rang(1, c), false);
    }
    b.L()->SetLignesChoisies({});
    EXPECT_EQ(b.Ajoutes(), LignesDesPersonnes(b, PersonnesDe(5, 12)));

    b.L()->ComboBoxTri->setCurrentIndex(1);
    ASSERT_EQ(b.Contenu->Regroupement, 1);
    EXPECT_EQ(b.Ajoutes(), LignesDesPersonnes(b, PersonnesDe(5, 12))) << "two lines each under their site";
    EXPECT_EQ(b.Ajoutes().size(), 16) << "not an empty choice on both sides";
}

// A sort asked on a shown list reorders the lines it has; the fill after it rebuilds again.
// A failure inside RemplirLignes leaves what was added and the next fill rebuilding.
TEST(ContenuSelecBalaise, QuandLesLignesSontReconstruites)
{
    TBanc b;
    b.Contenu->Lignes = {L(2, 1, 0, "a"), L(2, 2, 0, "b"), L(2, 3, 0, "c")};
    b.Attacher({});
    EXPECT_TRUE(b.Contenu->Reconstruire());
    const int32_t n = b.Contenu->NbRemplirLignes;
    b.L()->DefinirTri(0, -1, -1, 0);
    EXPECT_EQ(b.Contenu->NbRemplirLignes, n) << "the sort kept the lines";
    EXPECT_TRUE(b.Contenu->Reconstruire());
    b.L()->Actualiser(true);
    EXPECT_EQ(b.Contenu->NbRemplirLignes, n + 1);

    // the expand-all button keeps them too
    b.Contenu->SurBoutonDeploiement(b.L(), true);
    EXPECT_EQ(b.Contenu->NbRemplirLignes, n + 1);

    b.Contenu->EchecALaLigne = 1;
    EXPECT_THROW(b.L()->Actualiser(true), Exception);
    EXPECT_TRUE(b.Contenu->Reconstruire());
    EXPECT_EQ(TCustomXi::NombreArticles(b.Contenu->GetXiAff()), 1) << "the line added before the failure stays";
    b.Contenu->EchecALaLigne = -1;
    b.L()->Actualiser(true);
    EXPECT_EQ(b.Contenu->NbRemplirLignes, n + 3);
    EXPECT_EQ(b.Noms(), QStringList({"a", "b", "c"}));
}

// MettreAJourLignes records a change against the initial check in the line, but never on a line
// that cannot be chosen.
TEST(ContenuSelecBalaise, MettreAJourLignesEnregistreLesChoix)
{
    TBanc b;
    b.Contenu->Lignes = {L(2, 1, 0, "coché par l'utilisateur"), L(2, 2, 0, "décoché par l'utilisateur", {}, E::cEtatCoche),
                         L(2, 3, 0, "non sélectionnable", {C::cNonSelectionnable}),
                         L(2, 4, 0, "revenu à l'initial", {}, E::cEtatDecoche, S::cSelectionPlus)};
    b.Attacher(Coches);
    TypeLignesSelec ajoutees{b.Rang(2, 1), b.Rang(2, 3)};
    TypeLignesSelec retirees{b.Rang(2, 2)};
    b.Contenu->MettreAJourLignes(b.L(), false, false, ajoutees, retirees);
    EXPECT_EQ(b.Ligne(2, 1).Selection, S::cSelectionPlus);
    EXPECT_EQ(b.Ligne(2, 2).Selection, S::cSelectionMoins);
    EXPECT_EQ(b.Ligne(2, 3).Selection, S::cSelectionInitiale) << "its state differs, its Selection stays";
    EXPECT_EQ(b.Ligne(2, 4).Selection, S::cSelectionInitiale);
    const TArray<uint32_t> coches = b.Contenu->GetNumerosDEtat(E::cEtatCoche);
    EXPECT_EQ(QList<uint32_t>(coches.begin(), coches.end()), QList<uint32_t>({b.Numero(2, 1)}));
    EXPECT_TRUE(b.Contenu->GetReferencesDEtat(2, E::cEtatCoche) == TypeEnsemble<uint32_t>({1u}));
    EXPECT_TRUE(b.Contenu->GetReferencesDEtat(3, E::cEtatCoche).IsEmpty());
}

// Without checks, a fill that does not keep the choice chooses the lines the screen added with
// cSelectionPlus; in a single-choice list a finished creation turns them back to initial.
TEST(ContenuSelecBalaise, SelectionPlusSansCoches)
{
    for (const bool multi : {false, true}) {
        TBanc b;
        b.Contenu->Lignes = {L(2, 1, 0, "a", {}, E::cEtatDecoche, S::cSelectionPlus), L(2, 2, 0, "b"),
                             L(2, 3, 0, "c", {}, E::cEtatDecoche, S::cSelectionPlus)};
        b.Attacher(multi ? Multi : TypeOptionsListeSelec{});
        EXPECT_EQ(b.Ajoutes(), QList<uint32_t>({b.Numero(2, 1), b.Numero(2, 3)})) << multi;
        EXPECT_EQ(b.Contenu->GetTexteNombreChoix(), QStringLiteral("2")) << multi;
        b.Contenu->Creer(b.L(), int32_t(TypeEtatValidation::cValidationOk));
        const S attendu = multi ? S::cSelectionPlus : S::cSelectionInitiale;
        EXPECT_EQ(b.Ligne(2, 1).Selection, attendu) << multi;
        EXPECT_EQ(b.Ligne(2, 3).Selection, attendu) << multi;
    }
}

// A line that can only be chosen alone: never checked in a check list; in a multi-selection list
// chosen by a plain click only, Shift and Ctrl read from the click's event.
TEST(ContenuSelecBalaise, LigneNonMultiSelectionnable)
{
    {
        TBanc b;
        b.Contenu->Lignes = {L(2, 1, 0, "seul", {C::cNonMultiSelectionnable}), L(2, 2, 0, "autre")};
        b.Attacher(Coches);
        b.Cliquer(b.Rang(2, 1));
        EXPECT_EQ(b.Etat(2, 1), E::cEtatDecoche);
        EXPECT_TRUE(b.Contenu->EstCocheVerrouillee(b.Rang(2, 1)));
        b.Cliquer(b.Rang(2, 2));
        EXPECT_EQ(b.Etat(2, 2), E::cEtatCoche);
    }
    TBanc b;
    b.Contenu->Lignes = {L(2, 1, 0, "seul", {C::cNonMultiSelectionnable}), L(2, 2, 0, "autre")};
    b.Attacher(Multi);
    const int32_t seul = b.Rang(2, 1), autre = b.Rang(2, 2);
    b.Cliquer(autre);
    for (const Qt::KeyboardModifier m : {Qt::ControlModifier, Qt::ShiftModifier}) {
        b.Cliquer(seul, m);
        EXPECT_FALSE(b.L()->GetLignesChoisies().contains(seul)) << m;
    }
    b.Cliquer(seul);
    EXPECT_EQ(b.L()->GetLignesChoisies(), TypeLignesSelec({seul}));

    // the keys as the list's grid gives them, set by a test
    struct Cas { TypeOptionsListeSelec Options; Qt::KeyboardModifiers Touches; bool Ajout; };
    const Cas cas[] = {
        {Coches, {}, true},
        {Multi, {}, false},
        {Multi, Qt::ShiftModifier, true},
        {Multi, Qt::ControlModifier, true},
        {Multi, Qt::AltModifier, false},
        {{}, Qt::ControlModifier, false},
    };
    for (const Cas& c : cas) {
        b.L()->SetOptions(c.Options);
        b.L()->ListeChoix->Liste()->SetEtatClavier([&c] { return c.Touches; });
        EXPECT_EQ(TContenuSelecBalaise::EstAjoutASelection(b.L()), c.Ajout) << int(c.Touches);
    }
    EXPECT_FALSE(TContenuSelecBalaise::EstAjoutASelection(nullptr));
}

// The general box leaves out a special line unless it has cSpecialeNonExclusive, and the lines
// that cannot be chosen.
TEST(ContenuSelecBalaise, CocheGeneraleEtLignesSpeciales)
{
    for (const bool nonExclusive : {false, true}) {
        TBanc b;
        TypeCliquabiliteLigne speciale;
        if (nonExclusive) speciale.Inclure(C::cSpecialeNonExclusive);
        b.Contenu->Lignes = {L(2, 1, 0, "ordinaire"), L(-1, 0, 0, "(aucun)", speciale),
                             L(2, 2, 0, "bloquée", {C::cNonSelectionnable})};
        b.Attacher(Coches);
        EXPECT_EQ(b.Rang(-1, 0), 0) << "the special line first";
        b.Cliquer(-1);
        EXPECT_EQ(b.Etat(2, 1), E::cEtatCoche) << nonExclusive;
        EXPECT_EQ(b.Etat(-1, 0), nonExclusive ? E::cEtatCoche : E::cEtatDecoche) << nonExclusive;
        EXPECT_EQ(b.Etat(2, 2), E::cEtatDecoche) << nonExclusive;
    }
}

// The flags' rules on rows, a row without line included.
TEST(ContenuSelecBalaise, ReglesDesDrapeaux)
{
    TBanc b;
    b.Contenu->Lignes = {L(1, 1, 0, "catégorie", Categorie), L(2, 2, 1, "imposée", {C::cSelectionImposee}),
                         L(2, 3, 1, "bloquée", {C::cNonSelectionnable, C::cSelectionImposee}),
                         L(2, 4, 1, "libre")};
    b.Attacher(Coches);
    struct Cas { int32_t Rang; bool Cliquable, LectureSeule, Verrouillee, AvecCoche; };
    const Cas cas[] = {
        {b.Rang(1, 1), false, true, true, false},
        {b.Rang(2, 2), true, false, true, true},
        {b.Rang(2, 3), true, true, true, true},   // imposed: the box stays
        {b.Rang(2, 4), true, false, false, true},
        {99, true, false, false, true},
    };
    for (const Cas& c : cas) {
        EXPECT_EQ(b.Contenu->EstCliquable(b.L(), c.Rang), c.Cliquable) << c.Rang;
        EXPECT_EQ(b.Contenu->EstLectureSeule(b.L(), 0, c.Rang), c.LectureSeule) << c.Rang;
        EXPECT_EQ(b.Contenu->EstCocheVerrouillee(c.Rang), c.Verrouillee) << c.Rang;
        EXPECT_EQ(b.Contenu->AvecCoche(c.Rang), c.AvecCoche) << c.Rang;
    }
    EXPECT_FALSE(b.Contenu->EstLectureSeule(b.L(), 0, -1)) << "the creation line";
    EXPECT_FALSE(b.Contenu->EstCocheEditableArticle(b.Ligne(2, 2)));
    EXPECT_FALSE(b.Contenu->AutoriserSelectionArticle(b.L(), b.Numero(2, 2), b.Ligne(2, 2), -1));
    b.L()->SetOptions({});
    EXPECT_TRUE(b.Contenu->AutoriserSelectionArticle(b.L(), b.Numero(2, 2), b.Ligne(2, 2), -1))
        << "an imposed choice matters only with checks";
    TypeContenuLigne c;
    EXPECT_FALSE(b.Contenu->TryGetContenuLigne(99, c));
    EXPECT_TRUE(b.Contenu->TryGetContenuLigne(b.Rang(2, 4), c));
    EXPECT_EQ(c.NumeroRef, 4u);
}

// A match of the search box expands every category; the content freed before its list leaves
// the list without content rather than with closures on a dead content.
TEST(ContenuSelecBalaise, RechercheDeploieEtLiberationAvantLaListe)
{
    TBanc b;
    b.Contenu->Lignes = {L(1, 1, 0, "Équipe A", Categorie), L(2, 10, 1, "Dupont"),
                         L(1, 2, 0, "Équipe B", Categorie), L(2, 11, 1, "Martin")};
    b.Attacher(Coches);
    bool flag = false;
    QList<uint32_t> numeros;
    b.Contenu->GetXiAff()->Deployer(b.Numero(1, 2), false, flag, numeros);
    b.Contenu->SurDeploiement(b.L(), b.Rang(1, 2), false);
    ASSERT_FALSE(b.Ligne(1, 2).Cliquabilite.Contient(C::cDeployee));
    b.Contenu->SurRecherche(b.L(), 0);
    EXPECT_TRUE(b.Ligne(1, 2).Cliquabilite.Contient(C::cDeployee));
    EXPECT_TRUE(b.Ligne(1, 2).FEstDeploye);

    b.L()->ListeChoix->GetLibelleSelection()->SetVisible(true);
    b.L()->ListeChoixSurAfficherInfos(nullptr);
    b.Contenu.reset();
    EXPECT_EQ(b.L()->GetContenu(), nullptr);
    b.L()->ListeChoixSurAfficherInfos(nullptr);
    b.L()->repaint();
}

namespace {

// What a user's step leaves: the content's sets and references, each line's recorded choice
// and each row's check in the list.
std::string Etat(TBanc& ABanc)
{
    std::string r = "ajoutés";
    for (const uint32_t n : ABanc.Contenu->NumerosAjoutes().Vue()) r += ' ' + std::to_string(n);
    r += " / retirés";
    for (const uint32_t n : ABanc.Contenu->NumerosRetires().Vue()) r += ' ' + std::to_string(n);
    r += " / refs";
    for (const uint32_t n : ABanc.Contenu->RefsMemorisees().Ajoutes) r += ' ' + std::to_string(n);
    r += " -";
    for (const uint32_t n : ABanc.Contenu->RefsMemorisees().Retires) r += ' ' + std::to_string(n);
    r += " / lignes";
    for (const uint32_t n : ABanc.Contenu->GetXiAff()->GetNumerosArticles())
        r += ' ' + std::to_string(int32_t(ABanc.Contenu->GetXiAff()->GetContenu(n).Selection));
    r += " / coches";
    for (int32_t l = 0; l < ABanc.Contenu->GetNbLignes(ABanc.L()); ++l)
        r += ' ' + std::to_string(int32_t(ABanc.L()->GetEtatCoche(l)));
    return r;
}

}   // namespace

// A check change hands the list's whole choice back and the content treats only the lines that
// moved since the previous one: each step gives what going over the whole choice gives, where
// a heading is shown under two families, one of them collapsed, and after a sort moved the rows.
TEST(ContenuSelecBalaise, UnChangementDeCocheCommeLeChoixEntier)
{
    enum TypeAction { Cocher, Decocher, Clic, Replier, Deployer, TrierDecroissant };
    struct TypeEtape
    {
        TypeAction Action;
        TypeGenreLigne Genre;
        uint32_t Ref;
        int32_t Ieme;   // which line of the reference
    };
    // families 1 and 2 both hold heading 30; heading 40 is initially checked
    const QList<TypeLigneEcran> lignes = {L(1, 1, 0, "Famille A", Categorie), L(2, 10, 1, "Maths"),
                                          L(2, 30, 1, "Partagée"),          L(1, 2, 0, "Famille B", Categorie),
                                          L(2, 30, 1, "Partagée"),          L(2, 20, 1, "Latin"),
                                          L(1, 3, 0, "Famille C", Categorie), L(2, 40, 1, "Anglais", {}, E::cEtatCoche),
                                          L(2, 50, 1, "Histoire")};
    const std::vector<TypeEtape> etapes = {
        {Cocher, 2, 10, 0},  {Cocher, 2, 30, 0}, {Decocher, 2, 40, 0}, {Decocher, 2, 30, 1}, {Cocher, 2, 30, 1},
        {Replier, 1, 2, 0},  {Cocher, 2, 50, 0}, {Decocher, 2, 30, 0}, {Cocher, 2, 30, 0},  {Deployer, 1, 2, 0},
        {Cocher, 2, 20, 0},  {Replier, 1, 2, 0}, {Decocher, 2, 10, 0}, {Decocher, 2, 50, 0},
        {TrierDecroissant, 0, 0, 0},
        {Cocher, 2, 40, 0},  {Decocher, 2, 30, 0}, {Clic, 2, 10, 0},   {Clic, 2, 10, 0},    {Cocher, 2, 50, 0}};
    TBanc suivi, entier;
    for (TBanc* b : {&suivi, &entier}) {
        b->Contenu->Lignes = lignes;
        b->Contenu->SansSuivi = b == &entier;
        b->Attacher(Coches);
    }
    for (size_t i = 0; i < etapes.size(); ++i) {
        const TypeEtape& e = etapes[i];
        for (TBanc* b : {&suivi, &entier}) {
            const int32_t rang = b->Rang(e.Genre, e.Ref, e.Ieme);
            bool flag = false;
            QList<uint32_t> numeros;
            switch (e.Action) {
            case Cocher:
            case Decocher:
                ASSERT_GE(rang, 0) << "step " << i;
                b->L()->AffecterEtatCocheLigne(rang, e.Action == Cocher ? 1 : 0, 0, false);
                break;
            case Clic: b->Cliquer(rang); break;
            case Replier:
            case Deployer:
                b->Contenu->GetXiAff()->Deployer(b->Numero(e.Genre, e.Ref), e.Action == Deployer, flag, numeros);
                b->Contenu->SurDeploiement(b->L(), rang, e.Action == Deployer);
                break;
            case TrierDecroissant: b->L()->DefinirTri(0, -1, -1, 0); break;
            }
        }
        ASSERT_EQ(Etat(suivi), Etat(entier)) << "step " << i;
        if (i == 1) {
            EXPECT_EQ(suivi.Ligne(2, 30).Selection, S::cSelectionPlus) << "the heading chosen in both families";
        } else if (i == 7) {
            EXPECT_EQ(suivi.Ajoutes(), QList<uint32_t>({suivi.Numero(2, 10), suivi.Numero(2, 50)}))
                << "unchecked where it shows, the heading leaves the collapsed family too";
        } else if (i == 13) {
            EXPECT_TRUE(suivi.Ajoutes().contains(suivi.Numero(2, 20))) << "the collapsed family's heading stays chosen";
        } else if (i == 15) {
            EXPECT_EQ(suivi.Ligne(2, 40).Selection, S::cSelectionInitiale) << "checked again after the sort";
        }
    }
    EXPECT_GT(suivi.Contenu->NbMisesAJourCourtes, 5) << "the steps between fills took the short way";
    EXPECT_EQ(entier.Contenu->NbMisesAJourCourtes, 0);
}

namespace {

// Lines by reference in row order (kind:reference, initial check, recorded choice, whether the
// choice is imposed, the list's check), and the content's choice by reference: what a refill
// leaves, whatever article numbers it gave.
std::string EtatParReferences(TBanc& ABanc)
{
    const auto reference = [&](const TypeContenuLigne& l) { return std::to_string(l.GenreLigne) + ':' + std::to_string(l.NumeroRef); };
    std::string r = "ajoutés";
    for (const uint32_t n : ABanc.Contenu->NumerosAjoutes().Vue()) r += ' ' + reference(ABanc.Contenu->GetXiAff()->GetContenu(n));
    r += " / retirés";
    for (const uint32_t n : ABanc.Contenu->NumerosRetires().Vue()) r += ' ' + reference(ABanc.Contenu->GetXiAff()->GetContenu(n));
    r += " / lignes";
    for (int32_t l = 0; l < ABanc.Contenu->GetNbLignes(ABanc.L()); ++l) {
        const TypeContenuLigne c = ABanc.Contenu->GetContenuLigne(l);
        r += ' ' + reference(c) + '=' + std::to_string(int32_t(c.CheckInitiale)) + std::to_string(int32_t(c.Selection)) +
             (c.Cliquabilite.Contient(C::cSelectionImposee) ? "i" : "") + std::to_string(int32_t(ABanc.L()->GetEtatCoche(l)));
    }
    return r;
}

}   // namespace

// A refresh in place leaves the lines, the choice and the list's checks as a rebuild that drops
// the choice leaves them, without adding a line again; a collapsed category stays collapsed; a
// change of a flag but the imposed choice rebuilds.
TEST(ContenuSelecBalaise, RafraichissementEnPlaceCommeUneReconstruction)
{
    for (const bool coches : {true, false}) {
        SCOPED_TRACE(coches ? "liste à coches" : "liste sans coches");
        TBanc enPlace, reconstruite;
        for (TBanc* b : {&enPlace, &reconstruite}) {
            b->Contenu->Lignes = {L(1, 1, 0, "Famille A", Categorie),
                                  L(2, 10, 1, "Maths"),
                                  L(2, 20, 1, "Latin", {}, E::cEtatCoche),
                                  L(1, 2, 0, "Famille B", Categorie),
                                  L(2, 30, 1, "Anglais"),
                                  L(2, 40, 1, "Histoire", {}, E::cEtatDecoche, S::cSelectionPlus)};
            b->Contenu->EnPlace = b == &enPlace;
            b->Attacher(coches ? Coches : Multi);
            // a choice of the user's, pending
            b->Cliquer(b->Rang(2, 10));
            // what the lines show changes: a check, a choice dropped, one made, one imposed
            QList<TypeLigneEcran>& l = b->Contenu->Lignes;
            l[1].Check = E::cEtatCoche;
            l[2].Selection = S::cSelectionMoins;
            l[4].Selection = S::cSelectionPlus;
            l[5].Selection = S::cSelectionInitiale;
            l[5].Cliquabilite.Inclure(C::cSelectionImposee);
        }
        const int32_t remplissages = enPlace.Contenu->NbRemplirLignes;
        for (TBanc* b : {&enPlace, &reconstruite}) b->Contenu->ActualiserEnPlace(b->L());
        EXPECT_EQ(enPlace.Contenu->NbRemplirLignes, remplissages) << "no line added again";
        EXPECT_EQ(reconstruite.Contenu->NbRemplirLignes, remplissages + 1);
        EXPECT_EQ(EtatParReferences(enPlace), EtatParReferences(reconstruite));
        // the user's choice dropped; without checks the lines now given as chosen are the choice
        EXPECT_EQ(enPlace.Ajoutes(), coches ? QList<uint32_t>() : QList<uint32_t>({enPlace.Numero(2, 30)}));
        EXPECT_TRUE(enPlace.Contenu->NumerosRetires().IsEmpty());

        // the user collapses "Famille B": it stays so across a refresh in place
        bool flag = false;
        QList<uint32_t> numeros;
        enPlace.Contenu->GetXiAff()->Deployer(enPlace.Numero(1, 2), false, flag, numeros);
        enPlace.Contenu->SurDeploiement(enPlace.L(), enPlace.Rang(1, 2), false);
        enPlace.Contenu->Lignes[1].Check = E::cEtatDecoche;
        enPlace.Contenu->ActualiserEnPlace(enPlace.L());
        EXPECT_EQ(enPlace.Contenu->NbRemplirLignes, remplissages);
        EXPECT_FALSE(enPlace.Ligne(1, 2).Cliquabilite.Contient(C::cDeployee));
        EXPECT_EQ(enPlace.Ligne(2, 10).CheckInitiale, E::cEtatDecoche);

        // a line that can no longer be chosen changes what the rebuild derives: rebuilt
        enPlace.Contenu->Lignes[1].Cliquabilite.Inclure(C::cNonSelectionnable);
        enPlace.Contenu->ActualiserEnPlace(enPlace.L());
        EXPECT_EQ(enPlace.Contenu->NbRemplirLignes, remplissages + 1);
        EXPECT_TRUE(enPlace.Ligne(2, 10).Cliquabilite.Contient(C::cNonSelectionnable));
    }
}

// A rebuild that keeps a remembered choice: the category the user folded over a chosen line
// stays folded; a category new to the rebuild, added folded over a line of the chosen record,
// opens in a list without checks only; one over no chosen line stays folded.
TEST(ContenuSelecBalaise, ReconstructionGardeUnChoixSousUneCategorieRepliee)
{
    const TypeCliquabiliteLigne categorieRepliee{C::cNonSelectionnable, C::cCategorie};
    struct Cas { const char* Nom; TypeOptionsListeSelec Options; bool NouvelleOuverte; };
    const Cas cas[] = {
        {"sans coches", Multi, true},
        {"à coches", Coches, false},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Nom);
        TBanc b;
        // Petit shown under both teams
        b.Contenu->Lignes = {L(1, 1, 0, "Équipe A", Categorie), L(2, 10, 1, "Dupont"), L(2, 12, 1, "Petit"),
                             L(1, 2, 0, "Équipe B", Categorie), L(2, 11, 1, "Martin"), L(2, 12, 1, "Petit")};
        b.Attacher(c.Options);
        // the user folds "Équipe B", then chooses Petit where he shows: both his lines are chosen
        bool flag = false;
        QList<uint32_t> numeros;
        b.Contenu->GetXiAff()->Deployer(b.Numero(1, 2), false, flag, numeros);
        b.Contenu->SurDeploiement(b.L(), b.Rang(1, 2), false);
        ASSERT_FALSE(b.Ligne(1, 2).Cliquabilite.Contient(C::cDeployee));
        b.Cliquer(b.Rang(2, 12));
        ASSERT_EQ(b.Ajoutes().size(), 2) << "the line under the folded category chosen with the shown one";
        ASSERT_EQ(b.Contenu->RefsMemorisees().Ajoutes, QList<uint32_t>({12u})) << "the choice remembered by reference";
        // the screen now also shows Petit under a new category, and a second one over Durand
        b.Contenu->Lignes.append(L(1, 3, 0, "Équipe C", categorieRepliee));
        b.Contenu->Lignes.append(L(2, 12, 1, "Petit"));
        b.Contenu->Lignes.append(L(1, 4, 0, "Équipe D", categorieRepliee));
        b.Contenu->Lignes.append(L(2, 13, 1, "Durand"));
        const int32_t remplissages = b.Contenu->NbRemplirLignes;

        b.L()->Actualiser(true);
        ASSERT_EQ(b.Contenu->NbRemplirLignes, remplissages + 1) << "rebuilt";
        QList<uint32_t> lignesPetit;
        for (const uint32_t n : b.Contenu->GetXiAff()->GetNumerosArticles())
            if (b.Contenu->GetXiAff()->GetContenu(n).NumeroRef == 12) lignesPetit.append(n);
        ASSERT_EQ(lignesPetit.size(), 3);
        EXPECT_EQ(b.Ajoutes(), lignesPetit) << "the choice kept, on every line of the record";
        EXPECT_TRUE(b.Contenu->NumerosRetires().IsEmpty());
        EXPECT_EQ(b.Contenu->GetTexteNombreChoix(), QStringLiteral("1"));
        struct Repli { uint32_t Ref; bool Ouverte; };
        for (const Repli& r : {Repli{1, true}, Repli{2, false}, Repli{3, c.NouvelleOuverte}, Repli{4, false}}) {
            const TypeContenuLigne l = b.Ligne(1, r.Ref);
            EXPECT_EQ(l.Cliquabilite.Contient(C::cDeployee), r.Ouverte) << "category " << r.Ref;
            EXPECT_EQ(l.FEstDeploye, r.Ouverte) << "category " << r.Ref;
        }
    }
}

// The choice's generation, which keeps the states derived from the choice (the general box,
// the changes an update hands on): a rebuild raises it before the screen adds its lines (a
// failure there leaves none of the old states current), once, so that the check notice sees
// the lines as added, and again after the categories and the order moved; a refresh in place
// raises it before its notice too.
TEST(ContenuSelecBalaise, GenerationDuChoixAutourDUneReconstruction)
{
    for (const bool enPlace : {false, true}) {
        SCOPED_TRACE(enPlace ? "en place" : "reconstruction");
        TBanc b;
        b.Contenu->Lignes = {L(1, 1, 0, "Équipe A", Categorie), L(2, 10, 1, "Dupont"),
                             L(2, 11, 1, "Martin", {}, E::cEtatDecoche, S::cSelectionPlus)};
        b.Contenu->EnPlace = enPlace;
        b.Attacher(Multi);
        b.Contenu->Lignes[1].Selection = S::cSelectionPlus;
        const int32_t remplissages = b.Contenu->NbRemplirLignes;
        b.Contenu->GenerationsNotices.clear();
        const uint64_t avant = b.Contenu->GenerationChoix();
        b.Contenu->ActualiserEnPlace(b.L());
        ASSERT_EQ(b.Contenu->NbRemplirLignes, remplissages + (enPlace ? 0 : 1));
        ASSERT_FALSE(b.Contenu->GenerationsNotices.empty());
        const uint64_t notice = b.Contenu->GenerationsNotices.front();
        if (!enPlace) {
            EXPECT_GT(b.Contenu->GenerationDebutRemplir, avant);
            EXPECT_EQ(notice, b.Contenu->GenerationFinRemplir) << "raised once around the screen's lines";
        }
        EXPECT_GT(notice, avant);
        EXPECT_GT(b.Contenu->GenerationChoix(), notice);
        EXPECT_EQ(b.Ajoutes(), QList<uint32_t>({b.Numero(2, 10), b.Numero(2, 11)}));
    }
}
