// The users list over a real user base: its rows grouped under headings, its orders on every
// kind of column (enciphered ones deciphered once per fill), its settings, and the content's
// titles, glyphs, edit rules and typed search.
#include "console/users/ListeUtilisateurs_testsupport.h"

#include "CommunProduits/Affichage/drawing/OrnaFontCodes.h"
#include "CommunProduits/Affichage/ecransprincipaux/TuningEcranPrincipaux2022.h"
#include "sessions/sessions/SessionUtilisateur.h"
#include "sessions/types/SecuriteMotDePasse.h"
#include "CommunProduits/Affichage/boutons/VWPopupMenu.h"
#include "CommunProduits/Affichage/drawing/JeuxCouleurs.h"
#include "CommunProduits/Affichage/html/GestionCacheImages.h"
#include "application/identite/InformationApplication.h"
#include "console/users/FicheParametresSecuriteMotDePasse.h"
#include "core/DictionnaireExtensions.h"
#include "core/containers/CollationService.h"

#include <QApplication>
#include <QScopeGuard>
#include <QDialog>
#include <QTimer>
#include <gtest/gtest.h>
#include <functional>
#include <map>
#include <set>
#include <vector>

namespace {

using Col = TypeColonneUtilisateurs;
// The list's calls take plain column numbers, which also lets the tests use 25 and 26 for columns
// mapped to a family.
constexpr int32_t C(Col AColonne) { return Ordinal(AColonne); }

// A user-base operator whose rank the test decides.
class TQuiEssai : public TQuiUTI
{
    VW_CLASS(TQuiEssai, TQuiUTI)
public:
    TQuiEssai(IGestionBaseUtilisateurs* ABase, bool ASuper) : TQuiUTI(ABase, 1), Super(ASuper) {}
    // Super is read at each call, so a test can change the rank of an operator it has already
    // handed to the list content.
    bool EstSuperAdministrateur() override { return Super; }
    bool Super;
};

// The rows of each parent, in the order shown, stand in the order of the rows' own comparison
// (rows it finds equal by number).
void AttendreFratriesEnOrdre(TBancListeUtilisateurs& b)
{
    // The key is the row number of the parent. Rows are added in the order shown, so each vector
    // keeps its siblings in display order even when other rows stand between them on screen, as
    // headings do when their users are unfolded below them.
    std::map<uint32_t, std::vector<uint32_t>> fratries;
    for (int32_t l = 0; l < b.Liste->NbLignes(); ++l) {
        const uint32_t n = b.Table->LigneEnNumero(l);
        fratries[b.Table->Xi()->GetContenu(n).FChampParente].push_back(n);
    }
    for (const auto& [parent, rangees] : fratries) {
        // Starting at 1 leaves a lone sibling without a comparison; a vector is never empty here,
        // since it is created by the push of its first row.
        for (size_t k = 1; k < rangees.size(); ++k) {
            const TypeAffUtilisateur avant = b.Table->Xi()->GetContenu(rangees[k - 1]);
            const TypeAffUtilisateur apres = b.Table->Xi()->GetContenu(rangees[k]);
            // Comparing neighbours is enough when the comparison is a consistent order. Callers
            // use this check for descending sorts too and still require a negative result, so
            // ComparerPourTri has to take the list's current direction into account itself.
            const int32_t r = b.Table->ComparerPourTri(avant, apres);
            // A zero result is accepted only with rising row numbers, which makes the expected
            // order total: two equal rows shown as 8 then 5 fail.
            EXPECT_TRUE(r < 0 || (r == 0 && rangees[k - 1] < rangees[k]))
                << avant.LoginUtilisateur.toStdString() << avant.StrCumul.toStdString() << " before "
                << apres.LoginUtilisateur.toStdString() << apres.StrCumul.toStdString();
        }
    }
}

} // namespace

TEST(ListeUtilisateurs, GroupedUsersAreUnderTheirHeadingsAndThoseInNoneLastUnderSansRubrique)
{
    TBancListeUtilisateurs b;
    const uint32_t classes = b.Famille(QStringLiteral("Classes"));
    const uint32_t terminale = b.Rubrique(classes, QStringLiteral("Terminale"));
    const uint32_t seconde = b.Rubrique(classes, QStringLiteral("Seconde"));
    const uint32_t premiere = b.Rubrique(classes, QStringLiteral("Première"));
    const uint32_t durand = b.Utilisateur(QStringLiteral("durand"));
    const uint32_t martin = b.Utilisateur(QStringLiteral("martin"));
    const uint32_t petit = b.Utilisateur(QStringLiteral("petit"));
    b.Utilisateur(QStringLiteral("aubert"));   // in no heading
    // With durand's two further headings this makes five relations, so five user rows under
    // headings. aubert's row and the four headings bring the list to the ten lines expected below.
    for (uint32_t u : {durand, martin, petit}) b.Relation(u, classes, seconde);
    b.Relation(durand, classes, terminale);
    b.Relation(durand, classes, premiere);

    b.Ouvrir(true);
    b.ToutDeployer();
    // headings by their names alone, "Sans rubrique" after all; the count is the heading's rows
    EXPECT_EQ(b.Logins(), (QStringList{QStringLiteral("Première (1)"), QStringLiteral("durand"), QStringLiteral("Seconde (3)"),
                                       QStringLiteral("durand"), QStringLiteral("martin"), QStringLiteral("petit"),
                                       QStringLiteral("Terminale (1)"), QStringLiteral("durand"), QStringLiteral("Sans rubrique (1)"),
                                       QStringLiteral("aubert")}));
    EXPECT_EQ(b.Table->NumerosArticlesDUtilisateurNumero(durand).size(), 3) << "one row per heading";

    // deleting one of durand's rows keeps the two others; its heading goes with its last row
    QList<uint32_t> lignes = b.Table->NumerosArticlesDUtilisateurNumero(durand);
    // The rows are found by their heading number, since nothing here fixes the order in which the
    // list of row numbers comes. Zero stands for a row not found.
    uint32_t sousTerminale = 0, sousSeconde = 0;
    for (uint32_t n : lignes) {
        const TypeAffUtilisateur c = b.Table->Xi()->GetContenu(n);
        if (c.NumeroRubrique == terminale) sousTerminale = n;
        if (c.NumeroRubrique == seconde) sousSeconde = n;
    }
    ASSERT_NE(sousTerminale, 0u);
    // This removes a row of the table only; the user and the relations stay in the base, which the
    // last part of the test relies on.
    b.Table->SupprimerArticleUtilisateur(sousTerminale);
    EXPECT_EQ(b.Table->NumerosArticlesDUtilisateurNumero(durand).size(), 2);
    EXPECT_EQ(b.Table->NumeroArticleDeRubriqueNumero(terminale), 0u) << "the heading had no other row";
    b.Table->SupprimerArticleUtilisateur(sousSeconde);
    EXPECT_NE(b.Table->NumeroArticleDeRubriqueNumero(seconde), 0u) << "martin and petit are still under it";
    // Visibility and order are worked out again in the table before the list refreshes, so that
    // the lines read next reflect the two removals.
    b.Table->MajVisibilitesEtTri();
    b.Liste->Actualiser(true);
    EXPECT_EQ(b.Logins().first(), QStringLiteral("Première (1)"));
    EXPECT_EQ(b.Logins()[2], QStringLiteral("Seconde (2)"));

    // collapsed headings hide their users
    b.Ouvrir(true);
    // Opening again fills from the base, where nothing was removed: "Seconde" counts 3 once more
    // and "Terminale" is back. ToutDeployer is not called this time, so only the four headings are
    // shown.
    EXPECT_EQ(b.Logins(), (QStringList{QStringLiteral("Première (1)"), QStringLiteral("Seconde (3)"), QStringLiteral("Terminale (1)"),
                                       QStringLiteral("Sans rubrique (1)")}));
}

TEST(ListeUtilisateurs, GroupingWithoutFamiliesStaysFlatAndWritesTheFlagBack)
{
    TBancListeUtilisateurs b;
    b.Utilisateur(QStringLiteral("martin"));
    b.Utilisateur(QStringLiteral("durand"));
    // The base holds no family, so this identifier cannot be found. Grouping is then refused, and
    // both the flag and the identifier in the settings are expected to be cleared.
    b.Parametres->IdentFamilleUtiCumul = 12;
    b.Ouvrir(true);
    EXPECT_FALSE(b.Table->FAffichageParCumul);
    EXPECT_FALSE(b.Parametres->FamilleAvecCumul);
    EXPECT_EQ(b.Parametres->IdentFamilleUtiCumul, 0u);
    // Flat rows come in login order, not in the order of creation, where martin was first.
    EXPECT_EQ(b.Logins(), (QStringList{QStringLiteral("durand"), QStringLiteral("martin")}));
}

TEST(ListeUtilisateurs, AMissingHeadingFamilyInTheSettingsGivesTheFirstFamilyByName)
{
    TBancListeUtilisateurs b;
    const uint32_t options = b.Famille(QStringLiteral("Options"));
    const uint32_t classes = b.Famille(QStringLiteral("Classes"));
    b.Parametres->IdentFamilleUtiCumul = 999;   // no such family
    // The settings keep identifiers while the table works with article numbers, hence the
    // conversion here and the comparison with plain numbers below.
    b.Parametres->IdentFamilleUtiCourante = b.B->XiFamilleBU()->IdentDeNumero(options);
    // The table is made without a list and without a fill, so the two family numbers checked below
    // come from ChargerParametresAffichage alone. The guard frees it when the test ends.
    auto* table = NewObject<TTableAffUtilisateur>(b.Gestion.Get(), b.Parametres.get(), 1);
    std::unique_ptr<TTableAffUtilisateur, FreeObjectDeleter> garde(table);
    table->ChargerParametresAffichage();
    // "Options" was created first, so getting "Classes" shows that the choice goes by name and not
    // by number.
    EXPECT_EQ(table->FNumFamilleCumul, classes) << "0 from the settings, then the first by name";
    EXPECT_EQ(table->FNumFamilleCourante, options) << "an existing current family is kept";

    // no current family: the first by name, written back
    b.Parametres->IdentFamilleUtiCourante = 0;
    // A second table starts without the families loaded by the first, so its current family can
    // only come from the settings just set to 0 and from the fallback.
    std::unique_ptr<TTableAffUtilisateur, FreeObjectDeleter> autre(NewObject<TTableAffUtilisateur>(b.Gestion.Get(), b.Parametres.get(), 1));
    autre->ChargerParametresAffichage();
    EXPECT_EQ(autre->FNumFamilleCourante, classes);
    // The getter gives back a number, whereas the field set above is an identifier: the written
    // value must therefore lead back to the family chosen.
    EXPECT_EQ(b.Parametres->GetNumeroFamilleUtiCourante(), classes);
}

TEST(ListeUtilisateurs, EachColumnSortsAsItsValuesAndTiesGoToTheLogin)
{
    TBancListeUtilisateurs b;
    auto* xi = b.B->XiUtilisateur();
    // logins c, a, b; names and values chosen so that each column orders them differently
    b.Utilisateur(QStringLiteral("c"), QStringLiteral("Dupont"), [&](TypeUtilisateur& u) {
        u.Prenom = QStringLiteral("Paul");
        // E-mail and telephone are enciphered by ChiffrerChaineSensible, address and postcode by
        // ChiffrerChaine. The expected orders are those of the clear texts, so both kinds of
        // column must be deciphered before they are sorted.
        u.Email = xi->ChiffrerChaineSensible(QStringLiteral("alice@ecole.fr"));
        u.TelephoneFixe.FNumero = xi->ChiffrerChaineSensible(QStringLiteral("0300"));
        u.Adresse1 = xi->ChiffrerChaine(QStringLiteral("zone"));
        u.CodePostal = xi->ChiffrerChaine(QStringLiteral("75001"));
        // Only c is barred from connecting. On that column it comes last, while a and b are equal
        // and fall back to their logins.
        TXiUtilisateur::SetConnexionInterdite(u, true);
    });
    b.Utilisateur(QStringLiteral("a"), QStringLiteral("Élie"), [&](TypeUtilisateur& u) {
        u.Email = xi->ChiffrerChaineSensible(QStringLiteral("Bruno@ecole.fr"));
        u.TelephoneFixe.FNumero = xi->ChiffrerChaineSensible(QStringLiteral("0100"));
        u.Adresse1 = xi->ChiffrerChaine(QStringLiteral("Avenue"));
        u.CodePostal = xi->ChiffrerChaine(QStringLiteral("13000"));
        u.FonctionsUtilisateur = {TypeFonctionUtilisateur::FU_SuperAdministrateur};
    });
    b.Utilisateur(QStringLiteral("b"), QStringLiteral("Dupont"), [&](TypeUtilisateur& u) {
        u.Email = xi->ChiffrerChaineSensible(QStringLiteral("cécile@ecole.fr"));
        u.TelephoneFixe.FNumero = xi->ChiffrerChaineSensible(QStringLiteral("0200"));
        u.Adresse1 = xi->ChiffrerChaine(QStringLiteral("boulevard"));
        u.CodePostal = xi->ChiffrerChaine(QStringLiteral("69000"));
        u.FonctionsUtilisateur = {TypeFonctionUtilisateur::FU_AdminBasePotentiel};
    });
    b.Ouvrir(false);
    const struct
    {
        Col Colonne;
        // Users were created in the order c, a, b, which no row of this table expects, so a sort
        // that did nothing would fail on each column.
        QStringList Attendu;
    } cas[] = {
        {Col::ColUtilisateurIdentifiantConnexion, {"a", "b", "c"}},
        {Col::ColUtilisateurMotDePasse, {"a", "b", "c"}},   // the logins
        {Col::ColUtilisateurNom, {"b", "c", "a"}},          // Dupont, Dupont by login, then Élie
        {Col::ColUtilisateurDesactive, {"a", "b", "c"}},    // those who may connect first
        {Col::ColUtilisateurStatut, {"a", "b", "c"}},       // super, base administrator, other
        {Col::ColUtilisateurEmail, {"c", "a", "b"}},        // alice, Bruno, cécile: case ignored
        {Col::ColUtilisateurTelFixe, {"a", "b", "c"}},
        {Col::ColUtilisateurAdresse1, {"a", "b", "c"}},     // Avenue, boulevard, zone
        {Col::ColUtilisateurCodePostal, {"a", "b", "c"}},
    };
    for (const auto& c : cas) {
        // The same open list is sorted again for each column; the name of the column goes into the
        // message, since the expected logins are often the same.
        b.Trier(C(c.Colonne));
        EXPECT_EQ(b.Logins(), c.Attendu) << CleColonneUtilisateurs(c.Colonne).toStdString();
    }
    // The loop ends on the postcode, so the e-mail order has to be asked for again before its
    // texts are read.
    b.Trier(C(Col::ColUtilisateurEmail));
    EXPECT_EQ(b.Textes(C(Col::ColUtilisateurEmail)),
              (QStringList{QStringLiteral("alice@ecole.fr"), QStringLiteral("Bruno@ecole.fr"), QStringLiteral("cécile@ecole.fr")}));
}

// The list sorts on keys made once per row: on every column, both ways, flat and grouped, each
// row's siblings follow the order of the rows' own comparison (French accents, case, hyphens,
// apostrophes, empty and equal values, users in no heading or in several).
TEST(ListeUtilisateurs, EveryColumnSortsByItsKeysInTheOrderOfTheRowsComparison)
{
    TBancListeUtilisateurs b;
    auto* xi = b.B->XiUtilisateur();
    const uint32_t classes = b.Famille(QStringLiteral("Classes"));
    // Four headings that differ by accent, case and a final letter: "Élite", "école" and "Ecoles"
    // would be far apart in plain character order but are close in a French collation.
    const uint32_t rubriques[] = {b.Rubrique(classes, QStringLiteral("Élite")), b.Rubrique(classes, QStringLiteral("école")),
                                  b.Rubrique(classes, QStringLiteral("Ecoles")), b.Rubrique(classes, QStringLiteral("Première"))};
    const struct
    {
        const char* Login;
        const char* Nom;
        const char* Email;
        const char* Ville;
    } gens[] = {
        {"emile", "Émile", "e@ecole.fr", "Évry"},      {"Émilie", "emile", "", "evry"},
        {"d'arc", "d'Arc", "E@ecole.fr", ""},          {"darc", "Darc", "é@ecole.fr", "Paris"},
        {"dupont-a", "Dupont-Aignan", "e@ecole.fr", "paris"}, {"Dupont", "Dupont", "", "Évry"},
        {"côte", "côte", "côté@x.fr", "Lyon"},         {"cotes", "Côté", "cote@x.fr", "lyon"},
        {"Zoé", "", "zoé@x.fr", "Lyon"},               {"œuvre", "Œuvre", "oeuvre@x.fr", ""},
    };
    int32_t i = 0;
    for (const auto& g : gens) {
        const uint32_t u = b.Utilisateur(QString::fromUtf8(g.Login), QString::fromUtf8(g.Nom), [&](TypeUtilisateur& v) {
            // An empty entry leaves the field at its default instead of enciphering an empty text,
            // so the sort also meets users who have no e-mail at all.
            if (*g.Email) v.Email = xi->ChiffrerChaineSensible(QString::fromUtf8(g.Email));
            // Odd users get "Ève" and even ones "eve", with the number after it, so accent and
            // case vary while the first names stay distinct.
            v.Prenom = i % 2 ? QStringLiteral("Ève %1").arg(i) : QStringLiteral("eve %1").arg(i);
            // Users 0, 3, 6 and 9 are barred from connecting and users 1, 5 and 9 get the base
            // administrator function. Both columns therefore hold few distinct values and many
            // ties.
            if (i % 3 == 0) TXiUtilisateur::SetConnexionInterdite(v, true);
            if (i % 4 == 1) v.FonctionsUtilisateur = {TypeFonctionUtilisateur::FU_AdminBasePotentiel};
        });
        // some in no heading, some in one, some in two
        for (int32_t k = 0; k < i % 3; ++k) b.Relation(u, classes, rubriques[size_t((i + k) % 4)]);
        // The index drives the names, the functions and the headings, so it must move on only
        // after the relations are made. User 5, for example, has 5 % 3 = 2 headings, at positions
        // 1 and 2.
        ++i;
    }
    const int32_t colonnes[] = {C(Col::ColUtilisateurIdentifiantConnexion), C(Col::ColUtilisateurNom), C(Col::ColUtilisateurPrenom),
                                C(Col::ColUtilisateurDesactive), C(Col::ColUtilisateurStatut), C(Col::ColUtilisateurEmail),
                                C(Col::ColUtilisateurFamille), C(Col::ColUtilisateurMotDePasse)};
    for (const bool cumul : {false, true}) {
        // Opening again for the grouped pass starts from a new fill, and the headings must then be
        // unfolded, as folded ones would hide the rows to be compared.
        b.Ouvrir(cumul);
        b.ToutDeployer();
        for (const int32_t colonne : colonnes) {
            for (const int32_t sens : {1, -1}) {
                SCOPED_TRACE(testing::Message() << (cumul ? "grouped" : "flat") << " column " << colonne << " direction " << sens);
                // The sort is only declared here. The table then works out the order and the list
                // refreshes, in that sequence, before the lines are read.
                b.Liste->DefinirTri(colonne, sens, -1, 0);
                b.Table->MajVisibilitesEtTri();
                b.Liste->Actualiser(true);
                // The ten users have 0, 1 or 2 headings in turn, which gives 9 rows under headings
                // and 4 users in none: 13 user rows. The four headings and "Sans rubrique" add 5.
                ASSERT_EQ(b.Liste->NbLignes(), cumul ? 13 + 5 : 10);
                AttendreFratriesEnOrdre(b);
                // the headings by name whatever the column, "Sans rubrique" and its four users last
                if (cumul) {
                    EXPECT_EQ(b.Logins()[13], QStringLiteral("Sans rubrique (4)"));
                }
            }
        }
    }
}

// Many users sharing a few names and headings (in other cases and accents too): each
// text column sorts by the ranks of its few texts, a column of distinct texts by their keys,
// and the rows stand in the order of the rows' comparison either way, flat and grouped.
TEST(ListeUtilisateurs, SharedTextsSortInTheOrderOfTheRowsComparison)
{
    TBancListeUtilisateurs b;
    const uint32_t classes = b.Famille(QStringLiteral("Classes"));
    const uint32_t rubriques[] = {b.Rubrique(classes, QStringLiteral("Élite")), b.Rubrique(classes, QStringLiteral("école")),
                                  b.Rubrique(classes, QStringLiteral("Ecoles"))};
    // Six texts for 120 users, so each name is shared by 20 of them. Two differ by case alone, two
    // by accent and case, and one is empty.
    const char* const noms[] = {"Dupont", "DUPONT", "Dupont-Aignan", "Émile", "emile", ""};
    for (int32_t i = 0; i < 120; ++i) {
        // 37 and 120 have no common factor, so the 120 logins are all different but come in a
        // mixed order: user 1 is u037 and user 4 is u028. The padding to three digits makes text
        // order and number order the same.
        const uint32_t u = b.Utilisateur(QStringLiteral("u%1").arg((i * 37) % 120, 3, 10, QChar(u'0')),
                                         QString::fromUtf8(noms[size_t(i % 6)]), [&](TypeUtilisateur& v) {
                                             // First names run down from P119 to P0 and are never
                                             // shared, which gives this column distinct texts
                                             // beside the few names and headings.
                                             v.Prenom = QStringLiteral("P%1").arg(119 - i);
                                         });
        // A third of the users have no heading, a third have "école", and a third have both
        // "Ecoles" and "Élite". Grouped, the 120 users therefore make 160 user rows.
        for (int32_t k = 0; k < i % 3; ++k) b.Relation(u, classes, rubriques[size_t((i + k) % 3)]);
    }
    const int32_t colonnes[] = {C(Col::ColUtilisateurNom), C(Col::ColUtilisateurPrenom), C(Col::ColUtilisateurFamille)};
    for (const bool cumul : {false, true}) {
        b.Ouvrir(cumul);
        b.ToutDeployer();
        for (const int32_t colonne : colonnes) {
            for (const int32_t sens : {1, -1}) {
                SCOPED_TRACE(testing::Message() << (cumul ? "grouped" : "flat") << " column " << colonne << " direction " << sens);
                b.Liste->DefinirTri(colonne, sens, -1, 0);
                b.Table->MajVisibilitesEtTri();
                b.Liste->Actualiser(true);
                // The expected order is the table's own comparison and not a list written by hand,
                // so the faster sort is measured against the plain one, ties included.
                AttendreFratriesEnOrdre(b);
            }
        }
    }
}

// A text column's prepared texts are found by each row's place in the table: after a refill
// where users left and others came (rows' places freed, reused and added), every text column
// still sorts, both ways, flat and grouped, in the order of the rows' own comparison, with ties
// in every column (few names, first names and headings, in other cases and accents).
TEST(ListeUtilisateurs, AfterARefillTheRowsPlacesStillGiveTheOrderOfTheRowsComparison)
{
    TBancListeUtilisateurs b;
    const uint32_t classes = b.Famille(QStringLiteral("Classes"));
    const uint32_t rubriques[] = {b.Rubrique(classes, QStringLiteral("Élite")), b.Rubrique(classes, QStringLiteral("école")),
                                  b.Rubrique(classes, QStringLiteral("Ecoles"))};
    const char* const noms[] = {"Dupont", "Dupont-Aignan", "Émile", "emile", ""};
    // Kept up to date through both passes, because the rows expected after each refill are counted
    // from it.
    std::vector<uint32_t> utilisateurs;
    const auto creer = [&](int32_t i) {
        // 101 is prime and the index stays below 80, so no two users ever get the same login, even
        // among those created after the first ones left.
        const uint32_t u = b.Utilisateur(QStringLiteral("u%1").arg((i * 37) % 101, 3, 10, QChar(u'0')), QString::fromUtf8(noms[size_t(i % 5)]),
                                         [&](TypeUtilisateur& v) {
                                             // shared two by two in other cases, never with the same name
                                             v.Prenom = (i % 2 ? QStringLiteral("Eve") : QStringLiteral("eve")) + QString::number(i / 2);
                                         });
        for (int32_t k = 0; k < i % 3; ++k) b.Relation(u, classes, rubriques[size_t((i + k) % 3)]);
        utilisateurs.push_back(u);
    };
    for (int32_t i = 0; i < 60; ++i) creer(i);
    const int32_t colonnes[] = {C(Col::ColUtilisateurNom), C(Col::ColUtilisateurPrenom), C(Col::ColUtilisateurFamille)};
    for (const bool cumul : {false, true}) {
        SCOPED_TRACE(cumul ? "grouped" : "flat");
        // The list opens sorted on the names, so a text column is already in use before rows leave
        // and others arrive.
        b.Ouvrir(cumul, C(Col::ColUtilisateurNom));
        // a third leave, a few come: the refill frees rows' places and takes new ones
        auto* relations = b.B->XiRelationFamilleBU();
        // Taking one user in three removes 20 of the 60 in the flat pass. Ten come, leaving 50,
        // and the grouped pass then removes 17 of these.
        for (size_t k = 0; k < utilisateurs.size(); k += 3) {
            for (const uint32_t r : relations->GetNumerosArticles()) {
                // The relations of a user are removed before the user, so none is left naming a
                // number that a new user could take over.
                if (relations->Valeurs(r).NumeroElement == utilisateurs[k]) {
                    ASSERT_TRUE(relations->SupprimerArticle(r));
                }
            }
            ASSERT_TRUE(b.B->XiUtilisateur()->SupprimerArticle(utilisateurs[k]));
        }
        // The departed users are dropped from the vector before any new one is created. A new user
        // may receive a freed number, and the old entry would then pass for a living user and be
        // counted twice.
        utilisateurs.erase(std::remove_if(utilisateurs.begin(), utilisateurs.end(),
                                          [&](uint32_t u) { return !b.B->XiUtilisateur()->ArticleExiste(u); }),
                           utilisateurs.end());
        // The flat pass creates users 60 to 69 and the grouped one 70 to 79. Repeating a range
        // would give two users the same login.
        for (int32_t i = 60 + (cumul ? 10 : 0); i < 70 + (cumul ? 10 : 0); ++i) creer(i);
        // Configurer refills the table already in use, which is the case under test; opening the
        // list again would not show that freed places are taken over correctly.
        b.Table->Configurer(cumul, b.Table->FNumFamilleCumul, b.Table->FNumFamilleCourante);
        b.ToutDeployer();
        for (const int32_t colonne : colonnes) {
            for (const int32_t sens : {1, -1}) {
                SCOPED_TRACE(testing::Message() << "column " << colonne << " direction " << sens);
                b.Liste->DefinirTri(colonne, sens, -1, 0);
                b.Table->MajVisibilitesEtTri();
                b.Liste->Actualiser(true);
                // each user once flat; grouped, once under each of their headings, or under none
                std::multiset<uint32_t> attendues, montrees;
                for (const uint32_t u : utilisateurs) {
                    const size_t n = cumul ? relations->GetSousFamillesDeLElement(classes, u, TypeGenreFamilleBU::GFBU_Utilisateur).size() : 0;
                    // A user without heading still has one row, hence the floor of 1. Flat, the
                    // count is 0 for everyone and the floor gives one row each; grouped, a user
                    // with two headings is inserted twice.
                    for (size_t k = 0; k < std::max<size_t>(n, 1); ++k) attendues.insert(u);
                }
                for (int32_t l = 0; l < b.Liste->NbLignes(); ++l) {
                    const TypeAffUtilisateur c = b.Table->Xi()->GetContenu(b.Table->LigneEnNumero(l));
                    // Heading rows are left out, since only user rows carry a user to compare with
                    // the expected ones.
                    if (c.FNiveauAff == TypeNiveauAffUtilisateur::NA_Utilisateur) montrees.insert(c.NumeroUtilisateur);
                }
                // The order check below compares only rows that are there. This one finds a row
                // missing, left over or doubled, and the multiset keeps the number of times each
                // user appears.
                EXPECT_EQ(montrees, attendues);
                AttendreFratriesEnOrdre(b);
            }
        }
    }
}

// The base keeps each clear login while its scrambled value stays the same: a login changed or
// given to a new user shows and sorts as its new value at the next fill, in the list that
// filled before and in a new one.
TEST(ListeUtilisateurs, ALoginChangedInTheBaseShowsAndSortsAsItsNewValueAtTheNextFill)
{
    TBancListeUtilisateurs b;
    auto* xi = b.B->XiUtilisateur();
    const uint32_t bea = b.Utilisateur(QStringLiteral("bea")), carl = b.Utilisateur(QStringLiteral("carl"));
    const uint32_t dan = b.Utilisateur(QStringLiteral("dan")), eve = b.Utilisateur(QStringLiteral("eve"));
    b.Ouvrir(false);
    ASSERT_EQ(b.Logins(), (QStringList{QStringLiteral("bea"), QStringLiteral("carl"), QStringLiteral("dan"), QStringLiteral("eve")}));
    const auto changer = [&](uint32_t AUtilisateur, const std::function<void(TypeLoginChiffre&)>& AChange) {
        // The record is copied, changed and written back through Modifier, so the base is told of
        // the change; the rows already filled are not touched.
        TypeUtilisateur u = xi->Valeurs(AUtilisateur);
        AChange(u.SecretAuthentification.Login);
        EXPECT_TRUE(xi->Modifier(AUtilisateur, u));
    };
    // bea gives up her login before carl takes it, so the two never hold the same one at once.
    changer(bea, [](TypeLoginChiffre& L) { L = TypeLoginChiffre::Create(QStringLiteral("Élise")); });
    // the login another user had
    changer(carl, [](TypeLoginChiffre& L) { L = TypeLoginChiffre::Create(QStringLiteral("bea")); });
    // the same scrambled bytes in another array: still the same login
    changer(dan, [](TypeLoginChiffre& L) { L.FValeurChiffree = QByteArray(L.FValeurChiffree.constData(), L.FValeurChiffree.size()); });
    // eve leaves before alix is created, which allows her number to be taken again. A clear login
    // kept under that number must not be shown for alix.
    ASSERT_TRUE(xi->SupprimerArticle(eve));
    // the new user may take the number of the one who left
    const uint32_t alix = b.Utilisateur(QStringLiteral("alix"));
    // "bea" is now the user created as carl, and "Élise" the one created as bea. The accented É
    // sorts with E, so after "dan".
    const QStringList attendus{QStringLiteral("alix"), QStringLiteral("bea"), QStringLiteral("dan"), QStringLiteral("Élise")};
    // The list that showed the old logins is refilled first; only then is a new one opened, and
    // both have to give the same order.
    b.Table->Configurer(false, 0, 0);
    b.Trier(C(Col::ColUtilisateurIdentifiantConnexion));
    EXPECT_EQ(b.Logins(), attendus);
    b.Ouvrir(false);
    EXPECT_EQ(b.Logins(), attendus);
    EXPECT_EQ(xi->LoginEnClair(alix), QStringLiteral("alix"));
    // No user holds that number, and the answer is an empty text.
    EXPECT_EQ(xi->LoginEnClair(alix + 100), QString());
}

// The logins' keys the base keeps between fills are those of the collation in force: another
// locale's order shows at the next fill ("aa" after "z" in Danish), and the first one's again.
TEST(ListeUtilisateurs, LoginsSortUnderTheLocaleInForceAtEachFill)
{
    const QString locale = NomLocaleUtilisateur();
    // The locale belongs to the whole process. The guard puts the earlier one back when the test
    // ends, so the tests that follow do not sort in Danish.
    const auto retour = qScopeGuard([&locale] { DefinirLocaleUtilisateur(locale); });
    TBancListeUtilisateurs b;
    for (const char* l : {"zoe", "aaron", "abel"}) b.Utilisateur(QString::fromLatin1(l));
    const QStringList francais{QStringLiteral("aaron"), QStringLiteral("abel"), QStringLiteral("zoe")};
    const QStringList danois{QStringLiteral("abel"), QStringLiteral("zoe"), QStringLiteral("aaron")};
    struct TCas
    {
        const char* Locale;
        const QStringList* Ordre;
    };
    // French comes back at the end on purpose: keys kept from the Danish pass would still put
    // "aaron" last.
    for (const TCas& c : {TCas{"fr_FR", &francais}, TCas{"da_DK", &danois}, TCas{"fr_FR", &francais}}) {
        SCOPED_TRACE(c.Locale);
        // The locale is changed before the list is opened, because the order is checked against
        // the locale in force at the fill.
        DefinirLocaleUtilisateur(QString::fromLatin1(c.Locale));
        b.Ouvrir(false);
        EXPECT_EQ(b.Logins(), *c.Ordre);
        // a refill of the same table, sorted on the names (each the login here)
        b.Table->Configurer(false, 0, 0);
        // Sorting on the names reaches the same order by another column, so a column other than
        // the login's is checked for keys of an earlier locale too.
        b.Trier(C(Col::ColUtilisateurNom));
        EXPECT_EQ(b.Logins(), *c.Ordre);
    }
}

// A user row reads its user's record in the base; a row being edited holds its own copy, which
// the next fill drops for the base's record again; a user who left shows an empty record until
// the fill removes the row.
TEST(ListeUtilisateurs, AUserRowReadsTheBasesRecordAndAnEditedRowItsOwnCopyUntilTheNextFill)
{
    TBancListeUtilisateurs b;
    auto* xi = b.B->XiUtilisateur();
    const uint32_t dupont = b.Utilisateur(QStringLiteral("dupont"), QStringLiteral("Dupont"));
    b.Ouvrir(false);
    const QList<uint32_t> lignes = b.Table->NumerosArticlesDUtilisateurNumero(dupont);
    ASSERT_EQ(lignes.size(), 1);
    const uint32_t n = lignes.first();
    // The row is read again at each call and not captured once, so every check sees what the table
    // holds at that moment.
    const auto nom = [&] { return b.Table->GetTexteChampStd(n, b.Table->Xi()->GetContenu(n), C(Col::ColUtilisateurNom)); };
    EXPECT_EQ(nom(), QStringLiteral("Dupont"));
    TypeUtilisateur u = xi->Valeurs(dupont);
    u.Nom = QStringLiteral("Durand");
    ASSERT_TRUE(xi->Modifier(dupont, u));
    // No fill has happened since the record was changed, so the new name can only come from the
    // base's record.
    EXPECT_EQ(nom(), QStringLiteral("Durand"));
    TypeAffUtilisateur edite = b.Table->Xi()->GetContenu(n);
    // Asking for the record to modify separates this copy of the row from the base: the copy reads
    // "Martin" while the stored row and the base still say "Durand".
    b.Table->UtilisateurAModifier(edite).Nom = QStringLiteral("Martin");
    EXPECT_EQ(b.Table->UtilisateurDe(edite).Nom, QStringLiteral("Martin"));
    EXPECT_EQ(nom(), QStringLiteral("Durand"));
    // Storing the copy is the step that makes the table's row show the edit. The base's own record
    // is not written.
    ASSERT_TRUE(b.Table->Xi()->ModifierArticle(n, edite));
    EXPECT_EQ(nom(), QStringLiteral("Martin"));
    b.Table->Configurer(false, 0, 0);
    // The refill goes back to the base, where the name is still "Durand", so an edit never written
    // there is lost.
    EXPECT_EQ(nom(), QStringLiteral("Durand"));
    ASSERT_TRUE(xi->SupprimerArticle(dupont));
    // The row is still in the table at this point and its user is not, so reading it has to give
    // an empty text and not fail.
    EXPECT_EQ(nom(), QString());
    b.Table->Configurer(false, 0, 0);
    EXPECT_FALSE(b.Table->Xi()->ArticleExiste(n));
}

TEST(ListeUtilisateurs, AnEncipheredColumnIsDecipheredOncePerValueInAFill)
{
    TBancListeUtilisateurs b;
    auto* xi = b.B->XiUtilisateur();
    constexpr int32_t n = 1500;
    for (int32_t i = 0; i < n; ++i)
        b.Utilisateur(QStringLiteral("u%1").arg(i, 4, 10, QChar(u'0')), QStringLiteral("Nom %1").arg(i), [&](TypeUtilisateur& u) {
            // 37 and 1500 have no common factor, so the 1500 addresses are all different, in an
            // order unlike that of the logins: user 1 has 0037 and user 41 has 0017. Four digits
            // keep text order equal to number order.
            u.Email = xi->ChiffrerChaineSensible(QStringLiteral("%1@ecole.fr").arg((i * 37) % n, 4, 10, QChar(u'0')));
        });
    b.Ouvrir(false);
    // The counter is cleared after the first opening, so only the refill, the sort and the drawing
    // that follow are measured.
    b.B.Fournisseur->Sensible->Dechiffrements = 0;
    b.Table->Configurer(false, 0, 0);
    b.Trier(C(Col::ColUtilisateurEmail));
    // the sort's own decipherings, plus the cells the list draws
    EXPECT_LE(b.Table->NombreDechiffrementsTri(), n);
    // The margin of two per line covers drawing. With 1500 lines the bound is 4500, whereas
    // deciphering inside the comparisons would cost two values for each of some 15,000
    // comparisons.
    EXPECT_LE(b.B.Fournisseur->Sensible->Dechiffrements.load(), n + 2 * b.Liste->NbLignes());
    const QStringList emails = b.Textes(C(Col::ColUtilisateurEmail));
    // The strict comparison also shows that no address appears twice.
    for (int32_t i = 1; i < emails.size(); ++i) EXPECT_LT(emails[i - 1], emails[i]);
    // a refill deciphers again, once each
    const int64_t avant = b.Table->NombreDechiffrementsTri();
    b.Table->Configurer(false, 0, 0);
    // Sorting on the login first leaves the e-mail order, so the next sort on the e-mails is a
    // real one after the refill.
    b.Trier(C(Col::ColUtilisateurIdentifiantConnexion));
    b.Trier(C(Col::ColUtilisateurEmail));
    // The table's count adds up from one fill to the next, so the part before this refill is taken
    // off.
    EXPECT_LE(b.Table->NombreDechiffrementsTri() - avant, n);
}

namespace {

// After 400 edits of the e-mails of 20 rows: the most key bytes the column held stayed far
// below what 400 keys would take (20 keys of about 40 bytes are kept), and the rows, shown
// again, stand in the e-mails' order.
void AttendreClesBorneesEtEmailsEnOrdre(TBancListeUtilisateurs& b, int32_t AColonneEmail, size_t APicOctetsCles)
{
    // The bound stands between the two cases: 20 keys of 40 bytes take 800 bytes, while 400 of
    // them would take 16,000.
    EXPECT_LT(APicOctetsCles, size_t(8192));
    b.Liste->Actualiser(true);
    const QStringList emails = b.Textes(AColonneEmail);
    QStringList tries = emails;
    std::sort(tries.begin(), tries.end());
    // Two empty lists would be equal and pass the comparison below, so the number of lines is
    // checked as well.
    EXPECT_EQ(emails.size(), 20);
    // The standard sort compares plain characters. It can serve as reference here because the
    // addresses begin with digits and use unaccented lower-case letters.
    EXPECT_EQ(emails, tries);
}

} // namespace

// Values edited between two fills replace their keys: an enciphered column's key bytes stay
// within a bound of those it keeps, and the rows stay in the values' order.
TEST(ListeUtilisateurs, AnEncipheredColumnsKeysStayBoundedThroughEditsBetweenFills)
{
    TBancListeUtilisateurs b;
    auto* xi = b.B->XiUtilisateur();
    std::vector<uint32_t> utilisateurs;
    for (int32_t i = 0; i < 20; ++i) utilisateurs.push_back(b.Utilisateur(QStringLiteral("u%1").arg(i, 2, 10, QChar(u'0'))));
    const int32_t email = C(Col::ColUtilisateurEmail);
    // Opening on the e-mail column makes its keys exist before the first edit, so each edit has a
    // key to replace.
    b.Ouvrir(false, email);
    size_t pic = 0;
    for (int32_t k = 0; k < 400; ++k) {
        const uint32_t n = utilisateurs[size_t(k % 20)];
        TypeUtilisateur u = xi->Valeurs(n);
        // 401 is prime and k stays below it, so the 400 addresses are all different and each edit
        // needs a new key. For k = 60 the number is 420 - 401 = 19, written 019.
        u.Email = xi->ChiffrerChaineSensible(QStringLiteral("%1.une.adresse.assez.longue@ecole.fr").arg((k * 7) % 401, 3, 10, QChar(u'0')));
        ASSERT_TRUE(xi->Modifier(n, u));
        // Called for users who already have a row, 20 times each. The final check expects 20
        // lines, so these calls must bring the row up to date and not add another.
        b.Table->AjouterArticleUtilisateurNumero(n, 0);
        b.Table->MajVisibilitesEtTri();
        // The highest size is kept, not the last one: a compaction just before the end would
        // otherwise hide a growth in between.
        pic = std::max(pic, b.Table->OctetsClesTri(email));
    }
    AttendreClesBorneesEtEmailsEnOrdre(b, email, pic);
}

// Rows of user numbers too far for the keys kept by number (a row made by hand, its own record)
// beside the base's users: their keys survive the compaction of the column's bytes, so the rows
// stay in the e-mail order through many edits.
TEST(ListeUtilisateurs, FarUserNumbersKeysSurviveTheCompactionOfTheColumnsKeys)
{
    TBancListeUtilisateurs b;
    auto* xi = b.B->XiUtilisateur();
    for (int32_t i = 0; i < 10; ++i)
        b.Utilisateur(QStringLiteral("b%1").arg(i), QStringLiteral("Base%1").arg(i), [xi, i](TypeUtilisateur& u) {
            // The numbers run from 1000 to 1333 and these addresses are never edited afterwards,
            // so their keys date from the first sort and must come through the later compactions.
            u.Email = xi->ChiffrerChaineSensible(QStringLiteral("%1.fixe@ecole.fr").arg(1000 + 37 * i));
        });
    const int32_t email = C(Col::ColUtilisateurEmail);
    b.Ouvrir(false, email);
    // The first far user is number 4,194,309 and the last is 9000 further. No such user exists in
    // the base, so a row's e-mail comes from the record it carries.
    constexpr uint32_t Loin = (1u << 22) + 5;
    std::vector<uint32_t> lignes;
    for (uint32_t i = 0; i < 10; ++i) {
        TypeAffUtilisateur c = b.Table->Xi()->GetValeursParDefaut();
        // No fill prepares a row made by hand, so its level and its visibility are set here;
        // without them it would not stand as a shown user row.
        c.FNiveauAff = TypeNiveauAffUtilisateur::NA_Utilisateur;
        c.FVisible = true;
        c.NumeroUtilisateur = Loin + 1000 * i;
        c.LoginUtilisateur = QStringLiteral("loin%1").arg(i);
        c.Utilisateur->Email = xi->ChiffrerChaineSensible(QStringLiteral("%1.loin@ecole.fr").arg(i));
        lignes.push_back(b.Table->Xi()->CreerArticle(c));
        ASSERT_NE(lignes.back(), 0u);
    }
    // Ten more rows join the ten of the base, and the sort now has keys of both kinds of user
    // number in the same column.
    b.Table->MajVisibilitesEtTri();
    size_t pic = 0;
    for (int32_t k = 0; k < 400; ++k) {
        // Only the far rows are edited, 40 times each, going round the ten.
        const uint32_t n = lignes[size_t(k % 10)];
        TypeAffUtilisateur c = b.Table->Xi()->GetContenu(n);
        c.Utilisateur->Email = xi->ChiffrerChaineSensible(QStringLiteral("%1.une.adresse.assez.longue@ecole.fr").arg((k * 7) % 401, 3, 10, QChar(u'0')));
        ASSERT_TRUE(b.Table->Xi()->ModifierArticle(n, c));
        b.Table->MajVisibilitesEtTri();
        pic = std::max(pic, b.Table->OctetsClesTri(email));
    }
    // The last edits leave far addresses numbered 324 to 387. As texts they come after "1000" to
    // "1333", so the base's ten users are shown first.
    AttendreClesBorneesEtEmailsEnOrdre(b, email, pic);
}

TEST(ListeUtilisateurs, TheFamilyColumnsShowTheUsersHeadingsByName)
{
    TBancListeUtilisateurs b;
    const uint32_t options = b.Famille(QStringLiteral("Options"));
    const uint32_t latin = b.Rubrique(options, QStringLiteral("Latin"));
    const uint32_t grec = b.Rubrique(options, QStringLiteral("Grec"));
    const uint32_t u = b.Utilisateur(QStringLiteral("durand"));
    b.Utilisateur(QStringLiteral("martin"));
    b.Relation(u, options, latin);
    b.Relation(u, options, grec);
    b.Ouvrir(false);
    // No family was chosen in the settings, and the only one there is becomes the current one.
    EXPECT_EQ(b.Table->FNumFamilleCourante, options);
    // The text lists headings by name: "Grec" comes first although "Latin" was given first. A user
    // without heading has an empty cell.
    EXPECT_EQ(b.Textes(C(Col::ColUtilisateurFamille)), (QStringList{QStringLiteral("Grec, Latin"), QString()}));
    // Column 25 is bound to the family after the fill, and its texts are still expected without
    // another one.
    b.Table->FNumeroFamilleColonne.insert(25, options);
    EXPECT_EQ(b.Textes(25), (QStringList{QStringLiteral("Grec, Latin"), QString()}));
    // A column bound to a family adds "(Familles)" to its long title and not to its short one; the
    // current family's column shows the name alone.
    EXPECT_EQ(b.Contenu->GetTexteTitre(b.Liste.get(), 25, 0), QStringLiteral("Options (Familles)"));
    EXPECT_EQ(b.Contenu->GetSousTitre(b.Liste.get(), 25, 0), QStringLiteral("Options"));
    EXPECT_EQ(b.Contenu->GetTexteTitre(b.Liste.get(), C(Col::ColUtilisateurFamille), 0), QStringLiteral("Options"));
    // sorted on it, the user without heading first
    b.Trier(C(Col::ColUtilisateurFamille));
    EXPECT_EQ(b.Logins(), (QStringList{QStringLiteral("martin"), QStringLiteral("durand")}));
}

// Users of the same heading in one family and of others in a second: each row shows its own
// headings in both family columns, whichever column was completed first.
TEST(ListeUtilisateurs, UsersSharingAHeadingShowTheirOwnHeadingsOfAnotherFamily)
{
    for (const bool courantePremiere : {true, false}) {
        SCOPED_TRACE(courantePremiere ? "current family first" : "mapped family first");
        TBancListeUtilisateurs b;
        const uint32_t classes = b.Famille(QStringLiteral("Classes"));
        const uint32_t options = b.Famille(QStringLiteral("Options"));
        const uint32_t seconde = b.Rubrique(classes, QStringLiteral("Seconde"));
        const uint32_t latin = b.Rubrique(options, QStringLiteral("Latin"));
        const uint32_t grec = b.Rubrique(options, QStringLiteral("Grec"));
        // a and c share their only heading of "Classes", while b has none in either family and
        // stands between them in login order.
        const uint32_t a = b.Utilisateur(QStringLiteral("a")), c = b.Utilisateur(QStringLiteral("c"));
        b.Utilisateur(QStringLiteral("b"));
        for (const uint32_t u : {a, c}) b.Relation(u, classes, seconde);
        b.Relation(a, options, latin);
        b.Relation(c, options, grec);
        b.Ouvrir(false);
        // "Classes" becomes current as the first family by name, which leaves "Options" for the
        // bound column.
        ASSERT_EQ(b.Table->FNumFamilleCourante, classes);
        b.Table->FNumeroFamilleColonne.insert(25, options);
        const int32_t courante = C(Col::ColUtilisateurFamille);
        // The two columns are swapped from one pass to the other. Whichever is completed first, a
        // text prepared for the users of "Seconde" must not be reused as their text for "Options".
        const int32_t premiere = courantePremiere ? courante : 25, seconde2 = courantePremiere ? 25 : courante;
        // Completion is asked for directly, because sorting or drawing would decide the order of
        // the two columns themselves.
        b.Table->CompleterColonne(premiere);
        b.Table->CompleterColonne(seconde2);
        // the stored rows' own texts, by login
        const auto textes = [&](int32_t ACol) {
            QStringList r;
            for (const uint32_t u : {a, c}) {
                // The row is read from the table and not through the list, so this looks at what
                // completion stored. A user without a row would give number 0.
                const uint32_t n = b.Table->NumerosArticlesDUtilisateurNumero(u).value(0);
                r << b.Table->GetTexteChampStd(n, b.Table->Xi()->GetContenu(n), ACol);
            }
            return r;
        };
        EXPECT_EQ(textes(courante), (QStringList{QStringLiteral("Seconde"), QStringLiteral("Seconde")}));
        // Had c taken over what was completed for a, both would read "Latin" here.
        EXPECT_EQ(textes(25), (QStringList{QStringLiteral("Latin"), QStringLiteral("Grec")}));
        EXPECT_EQ(b.Textes(25), (QStringList{QStringLiteral("Latin"), QString(), QStringLiteral("Grec")}));
    }
}

// Rows completed in the articles themselves show, flat and grouped, on each column whose order
// reads the completion, the rows and texts that rows completed through stored copies show: at
// the first fill, and at a refresh after the base changed (headings given and taken, a user
// gone, one new).
TEST(ListeUtilisateurs, RowsCompletedInPlaceShowWhatStoredCopiesShow)
{
    struct Familles
    {
        uint32_t Classes = 0, Options = 0;
        // One vector for both families: positions 0 to 2 are headings of "Classes" and positions 3
        // and 4 headings of "Options". The relations below count on this.
        std::vector<uint32_t> Rubriques;
        std::vector<uint32_t> Utilisateurs;
    };
    const auto peupler = [](TBancListeUtilisateurs& b) {
        Familles f;
        f.Classes = b.Famille(QStringLiteral("Classes"));
        f.Options = b.Famille(QStringLiteral("Options"));
        for (const char* nom : {"Sixième", "cinquième", "Élite"}) f.Rubriques.push_back(b.Rubrique(f.Classes, QString::fromUtf8(nom)));
        for (const char* nom : {"Latin", "grec"}) f.Rubriques.push_back(b.Rubrique(f.Options, QString::fromUtf8(nom)));
        // a heading named as another one's count would show it: the headings' order is by
        // name alone, never by the count shown after it
        const uint32_t sixiemeBis = b.Rubrique(f.Classes, QStringLiteral("Sixième (2)"));
        for (int32_t i = 0; i < 24; ++i) {
            // 7 and 24 have no common factor, so the 24 logins are distinct and do not follow the
            // order of creation: user 1 is u07 and user 4 is u04.
            const uint32_t u = b.Utilisateur(QStringLiteral("u%1").arg((i * 7) % 24, 2, 10, QChar(u'0')),
                                             QStringLiteral("Nom%1").arg(i % 5), [&](TypeUtilisateur& v) {
                                                 v.Prenom = QStringLiteral("P%1").arg(i);
                                                 if (i % 6 == 1) v.FonctionsUtilisateur = {TypeFonctionUtilisateur::FU_AdminBasePotentiel};
                                                 if (i % 6 == 2) v.FonctionsUtilisateur = {TypeFonctionUtilisateur::FU_SuperAdministrateur};
                                             });
            f.Utilisateurs.push_back(u);
            // none, one or two headings of each family
            for (int32_t k = 0; k < i % 3; ++k) b.Relation(u, f.Classes, f.Rubriques[size_t((i + k) % 3)]);
            // The number of "Options" headings changes every three users, while that of "Classes"
            // changes at each one, so users meet all nine combinations of 0, 1 or 2 headings in
            // the two families.
            for (int32_t k = 0; k < (i / 3) % 3; ++k) b.Relation(u, f.Options, f.Rubriques[size_t(3 + (i + k) % 2)]);
            // Users 7, 15 and 23 get it. User 15 has no other heading of "Classes", so 7 users
            // remain under "Sans rubrique" when grouped.
            if (i % 8 == 7) b.Relation(u, f.Classes, sixiemeBis);
        }
        return f;
    };
    // every cell of every row shown
    const auto tableau = [](TBancListeUtilisateurs& b) {
        QStringList r;
        for (int32_t l = 0; l < b.Liste->NbLignes(); ++l) {
            QStringList cellules;
            // The columns are read up to 25, the one bound to "Options", so a difference in any of
            // them shows and not only in the sorted one. The separator keeps a text that moved to
            // the next cell from passing unseen.
            for (int32_t c = 0; c <= 25; ++c) cellules << b.Contenu->GetTexteCellule(b.Liste.get(), c, l);
            r << cellules.join(u'|');
        }
        return r;
    };
    const struct
    {
        const char* Quoi;
        int32_t Colonne;
        bool Cumul;
    } cas[] = {
        {"family column 25, flat", 25, false},
        {"family column 25, grouped", 25, true},
        {"current family, flat", C(Col::ColUtilisateurFamille), false},
        {"current family, grouped", C(Col::ColUtilisateurFamille), true},
        {"status, grouped", C(Col::ColUtilisateurStatut), true},
        {"status, flat", C(Col::ColUtilisateurStatut), false},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Quoi);
        // Indexed by the way of completing: 0 for rows completed in place, 1 for stored copies.
        // Each entry receives the table at the first fill, then after the refresh.
        QList<QStringList> vus[2];
        for (const bool parCopie : {false, true}) {
            // Each pass builds its own base from the same steps, so the changes made by the first
            // are not there for the second.
            TBancListeUtilisateurs b;
            // The way of completing is chosen before the list opens, so it holds from the first
            // fill on.
            b.CompletionParCopie = parCopie;
            const Familles f = peupler(b);
            b.Parametres->SetNumeroFamilleUtiCumul(f.Classes);
            b.Parametres->SetNumeroFamilleUtiCourante(f.Options);
            b.Ouvrir(c.Cumul);
            // The table is there only once the list is open, so the binding comes after Ouvrir and
            // a refill is needed for it to count.
            b.Table->FNumeroFamilleColonne.insert(25, f.Options);
            b.Table->Configurer(c.Cumul, f.Classes, f.Options);
            b.ToutDeployer();
            b.Trier(c.Colonne);
            vus[parCopie] << tableau(b);
            // User 0 had no heading in either family and now gets "Latin" and "Élite", so grouped
            // it moves out of "Sans rubrique".
            b.Relation(f.Utilisateurs[0], f.Options, f.Rubriques[3]);
            b.Relation(f.Utilisateurs[0], f.Classes, f.Rubriques[2]);
            // "a00" sorts before the other logins, which all begin with u, so on ties the new row
            // enters at the top and not at the end.
            const uint32_t nouveau = b.Utilisateur(QStringLiteral("a00"), QStringLiteral("Nom9"));
            b.Relation(nouveau, f.Options, f.Rubriques[4]);
            ASSERT_TRUE(b.B->XiUtilisateur()->SupprimerArticle(f.Utilisateurs[5]));
            // This time nothing reopens the list: the same table takes in the changes, with the
            // sort chosen before still in force.
            b.Table->Configurer(c.Cumul, f.Classes, f.Options);
            b.ToutDeployer();
            b.Liste->Actualiser(true);
            vus[parCopie] << tableau(b);
        }
        ASSERT_EQ(vus[0].size(), 2);
        // Equal but empty tables would prove nothing. Flat there is a row for each of the 24
        // users, and grouped there are more.
        EXPECT_GE(vus[0][0].size(), 24);
        // Whole lines are compared, in their order, so a difference in either sorting or text
        // fails.
        EXPECT_EQ(vus[0], vus[1]);
    }
}

// A family column's texts are made once per fill: the next fill shows the headings as they are
// then (a heading added, one taken away, one renamed), each column its own family's.
TEST(ListeUtilisateurs, TheFamilyColumnsFollowTheHeadingsAtEachFill)
{
    TBancListeUtilisateurs b;
    const uint32_t options = b.Famille(QStringLiteral("Options"));
    const uint32_t niveaux = b.Famille(QStringLiteral("Niveaux"));
    const uint32_t latin = b.Rubrique(options, QStringLiteral("Latin"));
    const uint32_t grec = b.Rubrique(options, QStringLiteral("Grec"));
    const uint32_t sixieme = b.Rubrique(niveaux, QStringLiteral("Sixième"));
    const uint32_t durand = b.Utilisateur(QStringLiteral("durand"));
    const uint32_t martin = b.Utilisateur(QStringLiteral("martin"));
    const uint32_t petit = b.Utilisateur(QStringLiteral("petit"));
    const uint32_t roux = b.Utilisateur(QStringLiteral("roux"));
    // The number of this relation is kept so that this heading alone can be taken from durand
    // later.
    const uint32_t durandLatin = b.Relation(durand, options, latin);
    b.Relation(petit, options, latin);
    b.Relation(petit, options, grec);
    b.Relation(roux, niveaux, sixieme);
    b.Ouvrir(false);
    b.Table->FNumeroFamilleColonne.insert(25, options);
    // Two columns follow two families at once, so a text prepared for one can be caught showing in
    // the other.
    b.Table->FNumeroFamilleColonne.insert(26, niveaux);
    b.Table->Configurer(false, 0, 0);
    b.Trier(C(Col::ColUtilisateurIdentifiantConnexion));
    ASSERT_EQ(b.Logins(), (QStringList{"durand", "martin", "petit", "roux"}));
    EXPECT_EQ(b.Textes(25), (QStringList{"Latin", "", "Grec, Latin", ""}));
    EXPECT_EQ(b.Textes(26), (QStringList{"", "", "", "Sixième"}));

    // Three changes are made before a single refill: martin gains "Grec", durand loses his only
    // heading, and "Latin" is renamed, which touches petit without any relation of his changing.
    b.Relation(martin, options, grec);
    ASSERT_TRUE(b.B->XiRelationFamilleBU()->SupprimerArticle(durandLatin));
    TypeSousFamilleBU s = b.B->XiSousFamilleBU()->GetArticle(latin);
    s.Nom = QStringLiteral("Allemand");
    ASSERT_TRUE(b.B->XiSousFamilleBU()->Modifier(latin, s));
    b.Table->Configurer(false, 0, 0);
    b.Trier(25);
    // no heading first, each set of headings by its text, ties by login
    EXPECT_EQ(b.Logins(), (QStringList{"durand", "roux", "petit", "martin"}));
    // The new name also changes the order inside the cell: petit's "Grec, Latin" becomes
    // "Allemand, Grec".
    EXPECT_EQ(b.Textes(25), (QStringList{"", "", "Allemand, Grec", "Grec"}));
    // The rows are in the order of column 25, so roux's "Sixième" is now on the second line.
    EXPECT_EQ(b.Textes(26), (QStringList{"", "Sixième", "", ""}));
}

TEST(ListeUtilisateurs, WithoutFamiliesTheTitleIsFamillesAndThePopupHoldsOnlyNouveau)
{
    TBancListeUtilisateurs b;
    b.Utilisateur(QStringLiteral("durand"));
    b.Ouvrir(false);
    EXPECT_EQ(b.Contenu->GetTexteTitre(b.Liste.get(), C(Col::ColUtilisateurFamille), 0), QStringLiteral("Familles"));
    b.Contenu->RemplirMenuFamilles();
    ASSERT_EQ(b.Contenu->MenuFamilles()->actions().size(), 1);
    EXPECT_EQ(b.Contenu->MenuFamilles()->actions().first()->text(), QStringLiteral("Nouveau"));

    // with families: "Nouveau" then the families by name; choosing one makes it current
    const uint32_t zoo = b.Famille(QStringLiteral("Zoologie"));
    const uint32_t art = b.Famille(QStringLiteral("Arts"));
    // The same menu is filled a second time. Three entries, and not four, show that the earlier
    // "Nouveau" was replaced and not added to.
    b.Contenu->RemplirMenuFamilles();
    const QList<QAction*> a = b.Contenu->MenuFamilles()->actions();
    ASSERT_EQ(a.size(), 3);
    EXPECT_EQ(a[1]->text(), QStringLiteral("Arts"));
    EXPECT_EQ(a[2]->text(), QStringLiteral("Zoologie"));
    // Entry 0 is "Nouveau", so the families start at 1. Triggering runs the choice at once, with
    // no need to open the menu.
    a[2]->trigger();
    EXPECT_EQ(b.Table->FNumFamilleCourante, zoo);
    // The choice reaches the settings as well as the table, so it is still there for a table that
    // loads them later.
    EXPECT_EQ(b.Parametres->GetNumeroFamilleUtiCourante(), zoo);
    (void)art;
}

TEST(ListeUtilisateurs, TheTitlesAndHintsOfTheFixedColumns)
{
    TBancListeUtilisateurs b;
    b.Ouvrir(false);
    const struct
    {
        Col Colonne;
        const char* Titre;
        const char* Court;
        // The hint does not follow from the other two: "Adresse3" is shortened and has none, while
        // "Mot de passe" repeats its long title. The empty texts are checked as well.
        const char* Aide;
    } cas[] = {
        {Col::ColUtilisateurDesactive, "", "", "Permet de désactiver un utilisateur et ainsi lui interdire de se connecter"},
        {Col::ColUtilisateurIdentifiantConnexion, "Identifiant de connexion", "Id. connexion", "Identifiant de connexion"},
        {Col::ColUtilisateurNom, "Nom", "Nom", ""},
        {Col::ColUtilisateurStatut, "Statut de l'utilisateur", "Statut",
         "Indique si l'utilisateur peut être superadministrateur ou Administrateur de base"},
        {Col::ColUtilisateurMotDePasse, "Mot de passe", "MdP", "Mot de passe"},
        {Col::ColUtilisateurIndicatifTelPortable, "Indicatif de téléphone portable", "I. Port", "Indicatif de téléphone portable"},
        {Col::ColUtilisateurIdentWsFed, "Identifiant Ws-Federation", "Ident. WsFed", "Identifiant Ws-Federation"},
        {Col::ColUtilisateurAdresse3, "Adresse3", "Adr.3", ""},
        {Col::ColUtilisateurCodePostal, "Code postal", "CP", ""},
        {Col::ColUtilisateurRegion, "Etat/Province/Région", "Prov.", ""},
    };
    for (const auto& c : cas) {
        const int32_t col = C(c.Colonne);
        EXPECT_EQ(b.Contenu->GetTexteTitre(b.Liste.get(), col, 0), QString::fromUtf8(c.Titre)) << col;
        EXPECT_EQ(b.Contenu->GetSousTitre(b.Liste.get(), col, 0), QString::fromUtf8(c.Court)) << col;
        EXPECT_EQ(b.Contenu->GetHintTitre(b.Liste.get(), col, 0), QString::fromUtf8(c.Aide)) << col;
    }
    // The title of column 0 is read as a glyph here and not as text.
    EXPECT_EQ(b.Contenu->GetCaractereTitre(b.Liste.get(), 0, 0).FCodeChar, TypeCodeChar(C_icon_rond));
}

TEST(ListeUtilisateurs, OnlyASuperAdministratorEditsTheSupervisorAndTheStatus)
{
    TBancListeUtilisateurs b;
    const uint32_t spr = b.Utilisateur(QStringLiteral("spr"));
    // The supervisor is the user whose number the base records, not one recognised by its login.
    b.B->XiUtilisateur()->SetNumeroSPR(spr);
    b.Utilisateur(QStringLiteral("durand"));
    b.Ouvrir(false);
    std::unique_ptr<TQuiEssai, FreeObjectDeleter> qui(NewObject<TQuiEssai>(b.Gestion.Get(), false));
    // The content asks for the operator through this function and gets a pointer to an object the
    // test keeps, so a change of rank below applies without opening the list again.
    b.Contenu->FournisseurOperateur = [&] { return qui.get(); };
    const auto editable = [&](int32_t ALigne, Col AColonne) {
        TypeOptionsAffichageCellule o = TypeOptionsAffichageCellule::Create(nullptr, ALigne, false);
        // The option starts as editable, so a false result can only come from a refusal by the
        // content.
        o.EstEditable = true;
        b.Contenu->GetOptionsAffichageCellule(b.Liste.get(), C(AColonne), ALigne, o);
        return o.EstEditable;
    };
    // rows: durand, spr
    for (bool super : {false, true}) {
        qui->Super = super;
        EXPECT_EQ(editable(1, Col::ColUtilisateurNom), super) << "the supervisor's name";
        EXPECT_EQ(editable(1, Col::ColUtilisateurIdentifiantConnexion), super);
        EXPECT_EQ(editable(0, Col::ColUtilisateurStatut), super) << "anybody's status";
        EXPECT_TRUE(editable(0, Col::ColUtilisateurNom));
        EXPECT_TRUE(editable(1, Col::ColUtilisateurEmail));
        EXPECT_FALSE(editable(0, Col::ColUtilisateurIdentLDAP)) << "never";
        // The password column is governed by another call, with the opposite meaning: true stands
        // for read only, hence the negation.
        EXPECT_EQ(b.Contenu->EstLectureSeule(b.Liste.get(), C(Col::ColUtilisateurMotDePasse), 0), !super);
    }
}

TEST(ListeUtilisateurs, TypedTextOnTheStatusColumnSearchesItsRank)
{
    // No user is needed, as the search content is made from the typed text alone.
    TBancListeUtilisateurs b;
    b.Ouvrir(false);
    const struct
    {
        const char* Texte;
        int32_t Rang;
    } cas[] = {{"super", 1}, {"SUPERADMINISTRATEUR", 1}, {"Admin", 2}, {"administrateur de b", 2}, {"x", 3}, {"Superadministrateurs", 3}};
    for (const auto& c : cas)
        EXPECT_EQ(b.Contenu->GetContenuRecherche(b.Liste.get(), QString::fromUtf8(c.Texte), C(Col::ColUtilisateurStatut))
                      .OrdreFctUtilisateur,
                  c.Rang)
            << c.Texte;
    // Typed text on the password column searches the login, in keeping with the column's sort,
    // which also goes by the logins.
    const TypeAffUtilisateur login = b.Contenu->GetContenuRecherche(b.Liste.get(), QStringLiteral("dur"), C(Col::ColUtilisateurMotDePasse));
    EXPECT_EQ(login.LoginUtilisateur, QStringLiteral("dur"));
    EXPECT_EQ(login.FNiveauAff, TypeNiveauAffUtilisateur::NA_Utilisateur);
}

TEST(ListeUtilisateurs, TheGlyphsOfTheConnectionStatusAndTwoFactorModes)
{
    TBancListeUtilisateurs b;
    using M = TypeModeGestionDoubleAuthentification;
    const M modes[] = {M::MGDA_PasEncoreChoisi, M::MGDA_Inactive, M::MGDA_NotificationSeulement, M::MGDA_SaisieCodePIN};
    for (int32_t i = 0; i < 4; ++i)
        b.Utilisateur(QStringLiteral("u%1").arg(i), QStringLiteral("N%1").arg(i), [&](TypeUtilisateur& u) {
            u.GestionDoubleAuthentification.Mode = modes[i];
            // Everyone starts as a base user and rows 2 and 3 then replace the whole set, so each
            // user has a single function and a single expected glyph.
            u.FonctionsUtilisateur = {TypeFonctionUtilisateur::FU_UtilisateurBase};
            if (i == 1) TXiUtilisateur::SetConnexionInterdite(u, true);
            if (i == 2) u.FonctionsUtilisateur = {TypeFonctionUtilisateur::FU_SuperAdministrateur};
            if (i == 3) u.FonctionsUtilisateur = {TypeFonctionUtilisateur::FU_AdminBasePotentiel};
        });
    b.Ouvrir(false);
    const auto glyphe = [&](int32_t ALigne, Col AColonne, TypeOptionsAffichageImageCellule& AOptions) {
        // The options are made anew for each call. Reused, a hint or an alignment left by one cell
        // could pass for the answer of the next.
        AOptions = TypeOptionsAffichageImageCellule::Create();
        return b.Contenu->GetCaractereCellule(b.Liste.get(), C(AColonne), ALigne, AOptions);
    };
    TypeOptionsAffichageImageCellule o;
    // The mode of row 0 gives no glyph at all, so the loop that compares glyphs starts at 1.
    EXPECT_FALSE(glyphe(0, Col::ColUtilisateurMotDePasse, o).Initialized()) << "not chosen yet: no glyph";
    for (int32_t i = 1; i < 4; ++i) {
        // Expected glyph and hint come from the functions that give them for a mode, so the test
        // checks that the cell uses them and not which character they choose.
        EXPECT_EQ(glyphe(i, Col::ColUtilisateurMotDePasse, o).FCodeChar, TypeCodeChar(GlypheModeDoubleAuthentification(modes[i])));
        QString texte;
        TexteModeGestionDoubleAuthentification(modes[i], texte);
        EXPECT_EQ(o.Hint, texte);
        EXPECT_EQ(o.HAlign, TAlignment::taRightJustify);
    }
    // Row 0 may connect and row 1 may not: the state is checked by the colour of the glyph, green
    // or that of the text.
    EXPECT_EQ(glyphe(0, Col::ColUtilisateurDesactive, o).FontColor, CouleurVerte(false));
    EXPECT_EQ(glyphe(1, Col::ColUtilisateurDesactive, o).FontColor, CouleurTexte(false));
    EXPECT_EQ(glyphe(2, Col::ColUtilisateurStatut, o).FCodeChar, TypeCodeChar(C_icon_administrateur_md));
    EXPECT_EQ(glyphe(3, Col::ColUtilisateurStatut, o).FCodeChar, TypeCodeChar(C_icon_administrateur_base));
    EXPECT_EQ(glyphe(0, Col::ColUtilisateurStatut, o).FCodeChar, TypeCodeChar(C_icon_uniF2C0));
    bool force = false;
    // Row 2 is the super administrator, and the hint describes what this function allows.
    EXPECT_EQ(b.Contenu->GetHintCellule(b.Liste.get(), C(Col::ColUtilisateurStatut), 2, force),
              QStringLiteral("Utilisateur qui a des droits sur le contrôleur notamment celui d'administrer les utilisateurs et toutes les "
                             "bases de données dont il est administrateur."));
}

TEST(ListeUtilisateurs, APersonalPasswordStillTemporaryShowsItsPictureAtTheRight)
{
    // The dictionary of extensions is shared by the process. An image cache is registered only
    // when none is there, and taken away at the end under the same condition, so one set up
    // elsewhere is left alone.
    const bool avecCache = TSingletonDictionnaireExtensions::GetDictionnaireExtensions()->Connait(IGestionCacheImages::IID);
    RefPtr<IGestionCacheImages> cache;
    if (!avecCache) {
        cache = RefPtr<IGestionCacheImages>(NewObject<TGestionCacheImages>(0, false));
        TSingletonDictionnaireExtensions::AjouterExtensions({IGestionCacheImages::IID}, cache.Get());
    }
    TBancListeUtilisateurs b;
    using S = TypeStatutMotDePasse;
    const struct
    {
        // The letters a to d put the rows in the order of the table, so line l can be compared
        // with cas[l].
        const char* Login;
        bool Personnalise;
        S Statut;
        bool Image;
    } cas[] = {
        {"a-initial", false, S::SMDP_Initial, false},
        {"b-personnel", true, S::SMDP_Personnalise, false},
        {"c-a-changer", true, S::SMDP_ForcerModif, true},
        {"d-projete", true, S::SMDP_PersonnaliseProjete, true},
    };
    for (const auto& c : cas)
        b.Utilisateur(QString::fromLatin1(c.Login), QString::fromLatin1(c.Login), [&](TypeUtilisateur& u) {
            const TypeMotDePasseChiffre mdp = TypeMotDePasseChiffre::Create(QStringLiteral("Hiver-2026"));
            if (c.Personnalise) u.SecretAuthentification.AffecterMotDePassePersonnalise(mdp);
            else u.SecretAuthentification.AffecterMotDePasseInitial(mdp);
            // The status is written after the password is assigned, so the value of the table is
            // the one that stays.
            u.SecretAuthentification.StatutMDP_ = c.Statut;
        });
    b.Ouvrir(false);
    const QImage attendue(QStringLiteral(":/images/png/IconeMdpPersonnalise"));
    // Without this check a picture that failed to load would be compared as an empty image, and
    // the comparison below would no longer say anything about the drawing.
    ASSERT_FALSE(attendue.isNull()) << "the picture is one of the program's resources";
    for (int32_t l = 0; l < 4; ++l) {
        TypeOptionsAffichageImageCellule o = TypeOptionsAffichageImageCellule::Create();
        TGraphic* image = b.Contenu->GetImageCellule(b.Liste.get(), C(Col::ColUtilisateurMotDePasse), l, o);
        // A personal password is not enough: "b-personnel" has one and shows no picture. Only the
        // two statuses at the end of the table do.
        EXPECT_EQ(image != nullptr, cas[l].Image) << cas[l].Login;
        if (!image) continue;
        EXPECT_EQ(o.HAlign, TAlignment::taRightJustify);
        // Equality of QImage also depends on the pixel format, so both sides are brought to the
        // same one first.
        EXPECT_EQ(image->Image().convertToFormat(QImage::Format_ARGB32), attendue.convertToFormat(QImage::Format_ARGB32))
            << "the drawn picture, not the square of a missing one";
        o = TypeOptionsAffichageImageCellule::Create();
        EXPECT_EQ(b.Contenu->GetImageCellule(b.Liste.get(), C(Col::ColUtilisateurEmail), l, o), nullptr) << "in its column only";
    }
    if (!avecCache) TSingletonDictionnaireExtensions::SupprimerExtension(IGestionCacheImages::IID);
}

TEST(ListeUtilisateurs, ThePasswordTitlesButtonOpensTheRulesOfTheBase)
{
    TBancListeUtilisateurs b;
    b.Information = RefPtr<IInformationApplication>(NewObject<TInformationApplication>(
        QStringLiteral("Console"), TypeProduitVelloriaWorks::PVW_MD, TypeGenreApplicationVelloria::GAV_AdminControleur,
        TypePaysDistribution::FRANCE, uint8_t(0)));
    b.Utilisateur(QStringLiteral("durand"));
    b.Ouvrir(false);
    TypeOptionsAffichageTitre o = TypeOptionsAffichageTitre::Create();
    // The buttons are filled into the options passed in, and the number is asserted before the
    // first one is read, as an empty list would stop the program there.
    ASSERT_TRUE(b.Contenu->GetOptionsAffichageTitre(b.Liste.get(), 0, C(Col::ColUtilisateurMotDePasse), o));
    ASSERT_EQ(o.FBoutonsCellule.size(), 1);
    EXPECT_EQ(o.FBoutonsCellule[0].GenreBouton, TypeGenreBoutonCellule::GB_Parametre);
    TypeOptionsAffichageTitre email = TypeOptionsAffichageTitre::Create();
    b.Contenu->GetOptionsAffichageTitre(b.Liste.get(), 0, C(Col::ColUtilisateurEmail), email);
    EXPECT_TRUE(email.FBoutonsCellule.isEmpty()) << "the e-mail title has no button";

    QString titre;
    bool surLaBase = false;
    // The click below returns only once the modal dialog is closed. The timer is therefore set
    // before it and fires inside the dialog's own event loop; without it the test would wait for
    // ever.
    QTimer::singleShot(0, [&] {
        auto* fiche = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        // If no dialog is open the flag stays false, and the expectation after the click reports
        // it.
        if (!fiche) return;
        // The title is copied while the dialog is open, because the dialog may be gone by the time
        // the click returns.
        titre = fiche->windowTitle();
        surLaBase = dynamic_cast<TFicheParametresSecuriteMotDePasse*>(fiche) != nullptr;
        // Rejecting closes the dialog without accepting anything, which lets OnClick return.
        fiche->reject();
    });
    o.FBoutonsCellule[0].OnClick(nullptr);
    EXPECT_TRUE(surLaBase) << "the rules dialog was not shown modally";
    EXPECT_EQ(titre, QStringLiteral("Règles de sécurité des mots de passe"));
    // After a cancelled dialog the list still shows its one user.
    EXPECT_EQ(b.Logins(), QStringList{QStringLiteral("durand")});
}
