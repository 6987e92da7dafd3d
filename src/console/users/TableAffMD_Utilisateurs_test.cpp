// The display chain on the console's row types: the users list's rows (a user under two headings
// is one reference; the chosen references; making given articles the chosen ones; a row copied
// whole with its headings' map shared until written; the zero row), the bindings of the line
// content and of a base's operations, and a table bound as the data servers' hiding a server
// under a parent that is never expanded; and the accessors the users list calls.
#include "console/users/TableAffMD_Utilisateurs.h"

#include "CommunProduits/Affichage/listeselection/ListeSelecEssai_test.h"
#include "CommunProduits/Affichage/selecaff/ContenuSelecAff.h"
#include "CommunProduits/Affichage/selecaff/TableAffBalaise.h"
#include "baseutilisateurs/BaseUTIEssai_testsupport.h"
#include "baseutilisateurs/ServicesBaseUtilisateurs.h"
#include "core/DictionnaireExtensions.h"
#include "core/Exception.h"
#include "sessions/sessions/DroitsSession.h"
#include "sessions/types/TypesDomaine.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

using TLigneUti = TypeAffUtilisateur;
using NA = TypeNiveauAffUtilisateur;

// The users list's table as its screen will make it: a row's reference is its user (heading
// rows have none); the headings are group lines that propagate their check when asked.
class TTableUtilisateursEssai : public TTableAffUtilisateur_
{
    VW_CLASS(TTableUtilisateursEssai, TTableAffUtilisateur_)
public:
    explicit TTableUtilisateursEssai(TypeFiltre AFiltre = {}) : TTableAffUtilisateur_(std::move(AFiltre)) {}

    bool PropagerCoche = false;

    uint32_t GetNumeroArticleRef(const TLigneUti& AContenu) override { return AContenu.NumeroUtilisateur; }
    void RemplirContenuRef(TLigneUti& AContenu, uint32_t ANumero) override { AContenu.NumeroUtilisateur = ANumero; }
    int32_t ComparerArticles(const TLigneUti& A, const TLigneUti& B, int32_t) override
    {
        return QString::compare(A.LoginUtilisateur, B.LoginUtilisateur);
    }
    void FormatCumulStd(uint32_t ANumero, const TLigneUti& AContenu, TypeOptionsAffichageCumul& AOptions) override
    {
        if (AContenu.FNiveauAff != NA::NA_Rubrique) return;
        AOptions.InitCumulLigne(EstDeploye(ANumero), false, 1, 2);
        AOptions.FPropagerCoche = PropagerCoche;
    }

    uint32_t Rubrique(uint32_t ANumeroRubrique, const QString& ATexte)
    {
        TLigneUti l;
        l.FNiveauAff = NA::NA_Rubrique;
        l.FDeployee = true;
        l.NumeroRubrique = ANumeroRubrique;
        l.StrCumul = ATexte;
        l.LoginUtilisateur = ATexte;
        return Xi()->CreerArticle(l);
    }
    uint32_t Utilisateur(uint32_t ANumero, const QString& ALogin, uint32_t ARubrique, uint32_t APere)
    {
        TLigneUti l;
        l.FNiveauAff = NA::NA_Utilisateur;
        l.NumeroUtilisateur = ANumero;
        l.NumeroRubrique = ARubrique;
        l.FChampParente = APere;
        l.LoginUtilisateur = ALogin;
        l.Utilisateur->Ident = ANumero;
        l.Utilisateur->Nom = ALogin;
        l.Rubriques.AddOrSetValue(1, QStringLiteral("2nde A"));
        l.Rubriques.AddOrSetValue(2, QStringLiteral("Latin"));
        return Xi()->CreerArticle(l);
    }
};

class TContenuUtilisateursEssai : public TContenuSelecAff<TLigneUti>
{
    VW_CLASS(TContenuUtilisateursEssai, TContenuSelec)
public:
    using inherited::inherited;
    TypeEnsemble<uint32_t> CochesInitiales;
    TypeEtatCoche GetEtatCocheInitialArticle(TListeSelec*, uint32_t ANumero, const TLigneUti&) override
    {
        return CochesInitiales.Contains(ANumero) ? TypeEtatCoche::cEtatCoche : TypeEtatCoche::cEtatDecoche;
    }
};

// Two headings, user 7 under both, users 3 and 5 under one each.
struct TBancUtilisateurs
{
    RefPtr<EssaiListeSelec::TContainerEssai> Container{NewObject<EssaiListeSelec::TContainerEssai>()};
    TTableUtilisateursEssai* Table = nullptr;   // owned by the content
    std::unique_ptr<TContenuUtilisateursEssai, FreeObjectDeleter> Contenu;
    std::unique_ptr<TListeSelec> Liste;
    uint32_t H1 = 0, H2 = 0, U7a = 0, U7b = 0, U3 = 0, U5 = 0;

    TBancUtilisateurs(TypeOptionsListeSelec AOptions, TTableAff<TLigneUti>::TypeFiltre AFiltre = {},
                      bool APropager = false, const QList<uint32_t>& ACochesInitiales = {})
    {
        Table = NewObject<TTableUtilisateursEssai>(std::move(AFiltre));
        Table->PropagerCoche = APropager;
        H1 = Table->Rubrique(10, QStringLiteral("a-2nde A"));
        H2 = Table->Rubrique(20, QStringLiteral("b-Latin"));
        U7a = Table->Utilisateur(7, QStringLiteral("a-dupont"), 10, H1);
        U7b = Table->Utilisateur(7, QStringLiteral("b-dupont"), 20, H2);
        U3 = Table->Utilisateur(3, QStringLiteral("a-martin"), 10, H1);
        U5 = Table->Utilisateur(5, QStringLiteral("b-petit"), 20, H2);
        Contenu.reset(NewObject<TContenuUtilisateursEssai>(Table));
        for (const uint32_t n : ACochesInitiales) Contenu->CochesInitiales.Add(n);
        Liste = EssaiListeSelec::NouvelleListe(false, Container.Get());
        Liste->DefinirColonnes({0}, {160}, {}, {});
        Liste->DefinirTri(0, 1, -1, 0);
        EXPECT_TRUE(Liste->SetContenu(Contenu.get(), AOptions));
    }
    ~TBancUtilisateurs()
    {
        Liste.reset();
        Contenu.reset();
    }
    QList<uint32_t> Ajoutes() const
    {
        const std::span<const uint32_t> v = Contenu->NumerosAjoutes().Vue();
        return {v.begin(), v.end()};
    }
    QList<uint32_t> Retires() const
    {
        const std::span<const uint32_t> v = Contenu->NumerosRetires().Vue();
        return {v.begin(), v.end()};
    }
};

const TypeOptionsListeSelec Coche{TypeOptionListeSelec::cSelecAvecCheck, TypeOptionListeSelec::cSelecAvecMultiSelection};
const TypeOptionsListeSelec Selection{TypeOptionListeSelec::cSelecAvecMultiSelection};

} // namespace

TEST(TableAffMD_Utilisateurs, TheChosenReferencesAreEachUserOnceAscending)
{
    TBancUtilisateurs vide(Coche);
    EXPECT_TRUE(vide.Contenu->GetNumerosRefChoisis().isEmpty());

    // user 7 under both headings and user 3: 3 and 7, once each, ascending
    TBancUtilisateurs b(Coche);
    b.Contenu->ChoisirNumeros(b.Liste.get(), {b.U7b, b.U7a, b.U3});
    EXPECT_EQ(b.Contenu->GetNumerosRefChoisis(), (QList<uint32_t>{3, 7}));

    // initially checked rows count, unchecked ones do not
    TBancUtilisateurs i(Coche, {}, false, {});
    i.Contenu->CochesInitiales.Add(i.U5);
    i.Liste->Actualiser(true);
    EXPECT_EQ(i.Contenu->GetNumerosRefChoisis(), (QList<uint32_t>{5}));
    i.Contenu->ChoisirNumeros(i.Liste.get(), {i.U3});
    EXPECT_EQ(i.Retires(), QList<uint32_t>{i.U5}) << "initially checked, not given: unchecked";
    EXPECT_EQ(i.Contenu->GetNumerosRefChoisis(), (QList<uint32_t>{3}));
}

TEST(TableAffMD_Utilisateurs, ChoosingNumbersSkipsRefusedArticlesAndPropagatingParents)
{
    // the selectable filter refuses user 5
    TBancUtilisateurs f(Selection, [](const TLigneUti& L) { return L.NumeroUtilisateur != 5; });
    f.Contenu->ChoisirNumeros(f.Liste.get(), {f.U5, f.U3, f.U3});
    EXPECT_EQ(f.Ajoutes(), QList<uint32_t>{f.U3});
    EXPECT_EQ(f.Liste->GetLignesSelectionnees(), TypeLignesSelec{f.Table->NumeroEnLigne(f.U3)});
    EXPECT_EQ(f.Contenu->RefsMemorisees().Ajoutes, QList<uint32_t>{3});

    // check mode: a heading that propagates its check follows its children, even when given
    TBancUtilisateurs p(Coche, {}, true);
    p.Contenu->ChoisirNumeros(p.Liste.get(), {p.H1, p.U3});
    EXPECT_EQ(p.Ajoutes(), QList<uint32_t>{p.U3});
    EXPECT_EQ(p.Liste->GetLignesChoisies(), TypeLignesSelec{p.Table->NumeroEnLigne(p.U3)}) << "the list shows the checks";

    // a heading that does not propagate is checked as given
    TBancUtilisateurs s(Coche, {}, false);
    s.Contenu->ChoisirNumeros(s.Liste.get(), {s.H1, s.U3});
    EXPECT_EQ(s.Ajoutes(), (QList<uint32_t>{s.H1, s.U3}));
    EXPECT_EQ(s.Liste->GetLignesChoisies(), s.Table->NumerosEnLignes({s.H1, s.U3}));
}

// A row read from the table and written as another article shares its headings' map until the
// copy changes it: the first row keeps its texts. A row with a typed password clears to the zero
// row.
TEST(TableAffMD_Utilisateurs, ACopiedRowKeepsTheFirstRowsHeadingsAndClearsToTheZeroRow)
{
    TTableUtilisateursEssai table;
    const uint32_t a = table.Utilisateur(7, QStringLiteral("dupont"), 10, 0);
    const uint32_t b = table.Utilisateur(8, QStringLiteral("martin"), 10, 0);
    TLigneUti copie;
    ASSERT_TRUE(table.Xi()->LireArticle(a, copie));
    copie.NumeroUtilisateur = 8;
    copie.Rubriques.AddOrSetValue(1, QStringLiteral("1re B"));
    ASSERT_TRUE(table.Xi()->ModifierArticle(b, copie));
    EXPECT_EQ(table.Xi()->GetContenu(a).Rubriques.GetItem(1), QStringLiteral("2nde A"));
    EXPECT_EQ(table.Xi()->GetContenu(b).Rubriques.GetItem(1), QStringLiteral("1re B"));
    EXPECT_EQ(table.Xi()->GetContenu(b).Rubriques.GetItem(2), QStringLiteral("Latin"));
    EXPECT_EQ(table.Xi()->GetContenu(a).Rubriques.GetItem(3), QString());

    TLigneUti saisie = table.Xi()->GetContenu(a);
    saisie.MotDePasseSaisi = TypeMotDePasseChiffre::Create(QStringLiteral("Été 2024!"));
    saisie.StrMotDePasseVisu = QStringLiteral("********");
    ASSERT_FALSE(saisie.MotDePasseSaisi.FValeurChiffree.isEmpty());
    table.Xi()->ViderValeurs(saisie);
    EXPECT_TRUE(saisie.MotDePasseSaisi.FValeurChiffree.isEmpty());
    EXPECT_EQ(saisie.NumeroUtilisateur, 0u);
    EXPECT_EQ(saisie.Rubriques.Count(), 0);
    EXPECT_TRUE(saisie.LoginUtilisateur.isEmpty());
    EXPECT_EQ(saisie.FNiveauAff, NA::NA_Rubrique);
}

// The bindings each row type's table gives, as the screens will derive them.
TEST(TablesAffConsole, TheBindingsOfTheLineContentTheUsersListAndABasesOperations)
{
    struct Cas
    {
        const char* Nom;
        TInfoChamp* Visible;
        TInfoChamp* Parent;
        TInfoChamp* Deploiement;
        TInfoChamp* Ref;
        const char* AttenduVisible;
        const char* AttenduParent;
        const char* AttenduDeploiement;
        const char* AttenduRef;
    };
    TTableAffBalaise balaise({}, {});
    TTableUtilisateursEssai utilisateurs;
    TTableAff<TypeAffOperationBase> operations(QStringLiteral("FValeurTri"), {}, {}, {}, {}, {QStringLiteral("Date")});
    const Cas cas[] = {
        {"TypeContenuLigne", balaise.ChampVisible(), balaise.ChampParent(), balaise.ChampDeploiement(), balaise.ChampRef(),
         "FEstVisible", "FChampParente", "FEstDeploye", nullptr},
        {"TypeAffUtilisateur", utilisateurs.ChampVisible(), utilisateurs.ChampParent(), utilisateurs.ChampDeploiement(),
         utilisateurs.ChampRef(), "FVisible", "FChampParente", "FDeployee", nullptr},
        {"TypeAffOperationBase", operations.ChampVisible(), operations.ChampParent(), operations.ChampDeploiement(),
         operations.ChampRef(), nullptr, nullptr, nullptr, "Date"},
    };
    const auto nom = [](TInfoChamp* AChamp) { return AChamp ? AChamp->FNomChamp.toStdString() : std::string(); };
    const auto attendu = [](const char* ANom) { return ANom ? std::string(ANom) : std::string(); };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Nom);
        EXPECT_EQ(nom(c.Visible), attendu(c.AttenduVisible));
        EXPECT_EQ(nom(c.Parent), attendu(c.AttenduParent));
        EXPECT_EQ(nom(c.Deploiement), attendu(c.AttenduDeploiement));
        EXPECT_EQ(nom(c.Ref), attendu(c.AttenduRef));
    }
    // a base's operations are referenced by their date
    const uint32_t n = operations.Xi()->CreerArticle(TypeAffOperationBase{0, 45000.5, QStringLiteral("Sauvegarde"), true, true, {}});
    const uint32_t m = operations.Xi()->CreerArticle(TypeAffOperationBase{0, 45000.5, QStringLiteral("Copie"), false, true, {}});
    operations.Xi()->CreerArticle(TypeAffOperationBase{0, 45001, QStringLiteral("Compactage"), false, true, {}});
    EXPECT_EQ(operations.NumerosDeMemeRef({n}), (QList<uint32_t>{n, m}));
}

namespace {

// A row bound as the data servers' list binds it: sort, visibility and parent; no expansion.
struct TypeLigneServeurEssai
{
    uint32_t FValeurTri = 0;
    bool FVisible = false;
    uint32_t FParente = 0;
    uint32_t NumeroServeurDonnees = 0;
    QString Nom;
    bool Masque = false;
};

} // namespace

VW_RECORD(TypeLigneServeurEssai, FValeurTri, FVisible, FParente, NumeroServeurDonnees, Nom, Masque)

namespace {

class TTableServeursDonneesEssai : public TTableAff<TypeLigneServeurEssai>
{
    VW_CLASS(TTableServeursDonneesEssai, TTableAff_)
public:
    TTableServeursDonneesEssai()
        : inherited(QStringLiteral("FValeurTri"), QStringLiteral("FVisible"), QStringLiteral("FParente"), {}, {},
                    {QStringLiteral("NumeroServeurDonnees")})
    {
    }
    uint32_t FDernier = 0;
    bool CalculerVisibiliteArticle(const TypeLigneServeurEssai& AContenu) override { return !AContenu.Masque; }
    uint32_t Ajouter(const QString& ANom, uint32_t APere, bool AMasque = false)
    {
        return Xi()->CreerArticle(TypeLigneServeurEssai{0, false, APere, ++FDernier, ANom, AMasque});
    }
};

} // namespace

// Shown as a tree, a server under a parent is hidden: nothing expands a parent without an
// expansion field; a hidden parent hides its children too; flat, every visible row shows.
TEST(TablesAffConsole, AServerUnderACollapsedParentIsHidden)
{
    TTableServeursDonneesEssai t;
    ASSERT_NE(t.ChampVisible(), nullptr);
    ASSERT_NE(t.ChampParent(), nullptr);
    EXPECT_EQ(t.ChampDeploiement(), nullptr);
    const uint32_t lycee = t.Ajouter(QStringLiteral("Lycée"), 0);
    const uint32_t planning = t.Ajouter(QStringLiteral("Planning 2026"), lycee);
    const uint32_t masque = t.Ajouter(QStringLiteral("Ancien"), 0, true);
    const uint32_t sousMasque = t.Ajouter(QStringLiteral("Sous l'ancien"), masque);
    struct Cas
    {
        bool Arbre;
        bool Lycee, Planning, Masque, SousMasque;
    };
    for (const Cas c : {Cas{true, true, false, false, false}, Cas{false, true, true, false, true}}) {
        SCOPED_TRACE(c.Arbre ? "tree" : "flat");
        t.GetInterfaceurListe()->SetAffichageArbre(c.Arbre);
        EXPECT_EQ(t.CalculerVisibilite(lycee), c.Lycee);
        EXPECT_EQ(t.CalculerVisibilite(planning), c.Planning);
        EXPECT_EQ(t.CalculerVisibilite(masque), c.Masque);
        EXPECT_EQ(t.CalculerVisibilite(sousMasque), c.SousMasque);
    }
}

// The accessors the users list calls: the external-identifiers service of the base, the right to
// manage the base's security.
TEST(TablesAffConsole, TheUsersListsAccessorsRaiseOrAnswerNilWhenAbsent)
{
    TBaseUTIEssai b;
    try {
        b->Service<IServiceIdSourceIdentifiant>();
        ADD_FAILURE() << "no error";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Service non recensé ") + IServiceIdSourceIdentifiant::IID.ToString());
    }
    RefPtr<IDroitGestionSecuriteUTI> droit;
    EXPECT_FALSE(TSingletonDictionnaireExtensions::GetDictionnaireExtensions()->TryGet(droit));
    EXPECT_FALSE(droit);
}
