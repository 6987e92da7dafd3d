// The rows of the list of plannings over a test user base: grouping by where a planning last
// ran, the order, the states, the administrators column and what the operator may see.
#include "console/controleur/ServeurDonneesEssai_test.h"

#include <gtest/gtest.h>

using E = TypeEtatServeurAdministre;
using L = TypeEtatLocalisationServeurDonnes;

// Names are given in mixed case and out of order, so that neither creation order nor a comparison
// by character code gives the expected list.
TEST(TableAffServeurDonnees, PlanningsAreGroupedByWhereTheyLastRanAndSortedByNameWithoutCase)
{
    TBancPlannings b;
    b.Planning(QStringLiteral("zeta"), QStringLiteral("poste-a.lycee.fr"));
    b.Planning(QStringLiteral("Alpha"), QString());
    b.Planning(QStringLiteral("beta"), QStringLiteral("CONSOLE.Lycee.FR"));   // this machine, in other case
    b.Planning(QStringLiteral("Gamma"), QStringLiteral("console.lycee.fr"));
    b.Planning(QStringLiteral("delta"), QString());
    b.Ouvrir();
    // Two leading spaces mark a planning under its group. "beta" comes before "Gamma" only because
    // case is ignored: by code, a capital G sorts before a small b.
    EXPECT_EQ(b.Lignes(), (QStringList{QStringLiteral("Plannings associés à ce poste"), QStringLiteral("  beta"),
                                       QStringLiteral("  Gamma"), QStringLiteral("Plannings associés à aucun poste"),
                                       QStringLiteral("  Alpha"), QStringLiteral("  delta"),
                                       QStringLiteral("Plannings associés à d'autres postes"), QStringLiteral("  zeta")}));
    // the group rows are rows of their own and name their group in every column
    const uint32_t cumul = b.Table->AjouterCumulSelonEtatLocalisation(L::SurAucunPoste);
    const TypeAffServeurDonnees c = b.Table->Xi()->GetContenu(cumul);
    EXPECT_EQ(c.FNiveau, TypeLigneServeurDonnees::LigneCumul);
    EXPECT_EQ(b.Table->GetTexteChampStd(cumul, c, ColonnesPlannings::Administrateur), QStringLiteral("Plannings associés à aucun poste"));
    // Five plannings and three groups make 8 rows; a second row for the group asked for above
    // would make 9.
    EXPECT_EQ(b.Table->Xi()->NbArticles(), 8u) << "asking again for a group gives its row";

    // a sort column orders the plannings of one group only: descending, the groups stay in place
    TypeAffServeurDonnees ici{}, ailleurs{};
    ici.FNiveau = ailleurs.FNiveau = TypeLigneServeurDonnees::LigneServeur;
    ici.EtatLocalisation = L::SurCePoste;
    ici.Nom = QStringLiteral("zz");
    ailleurs.EtatLocalisation = L::SurAutresPostes;
    ailleurs.Nom = QStringLiteral("aa");
    // Equal although "zz" and "aa" differ: they belong to different groups, which a column sort
    // must not reorder.
    EXPECT_EQ(b.Table->ComparerArticles(ici, ailleurs, ColonnesPlannings::Nom), 0);
    EXPECT_EQ(b.Table->ComparerArticles(ici, c, ColonnesPlannings::Nom), 0) << "a planning and a group row";
    // The final comparison puts this machine before the others, against the order of the names.
    EXPECT_LT(b.Table->ComparerArticles(ici, ailleurs, -1), 0);
    // The group row heads its group, so a planning compares as greater than it.
    EXPECT_GT(b.Table->ComparerArticles(ici, b.Table->Xi()->GetContenu(b.Table->AjouterCumulSelonEtatLocalisation(L::SurCePoste)), -1), 0);
    // In the same group the name decides at last, and "zz" comes after "aa".
    ailleurs.EtatLocalisation = L::SurCePoste;
    EXPECT_GT(b.Table->ComparerArticles(ici, ailleurs, ColonnesPlannings::Nom), 0);
}

// Runs Localiser alone, on names that are close to the machine's name without being it.
TEST(TableAffServeurDonnees, LocalisationComparesMachineNamesWithoutCase)
{
    struct Cas
    {
        const char* Localisation;
        L Attendu;
    };
    // Only case is forgiven. The short name and the name with a final dot are both taken for other
    // machines, and the empty name for none.
    for (const Cas& cas : {Cas{"", L::SurAucunPoste}, Cas{"console.lycee.fr", L::SurCePoste}, Cas{"Console.LYCEE.fr", L::SurCePoste},
                           Cas{"console", L::SurAutresPostes}, Cas{"console.lycee.fr.", L::SurAutresPostes},
                           Cas{"autre.lycee.fr", L::SurAutresPostes}})
        EXPECT_EQ(TTableAffServeurDonnees::Localiser(QString::fromUtf8(cas.Localisation), QStringLiteral("console.lycee.fr")),
                  cas.Attendu)
            << cas.Localisation;
}

// One planning for each way a state can be reached: from the record with or without a service, and
// from the registry against the record.
TEST(TableAffServeurDonnees, TheStateComesFromTheConsoleWhenItKnowsTheServerElseFromTheRecord)
{
    TBancPlannings b;
    const uint32_t arrete = b.Planning(QStringLiteral("arrete"), {});
    const uint32_t avecService = b.Planning(QStringLiteral("avec service"), {});
    const uint32_t lance = b.Planning(QStringLiteral("lance"), {}, TypeEtatServeur::ES_Lance);
    const uint32_t enService = b.Planning(QStringLiteral("en service"), {}, TypeEtatServeur::ES_EnService);
    const uint32_t connu = b.Planning(QStringLiteral("connu"), {}, TypeEtatServeur::ES_Lance);
    // The only planning with a service; its record is stopped like that of "arrete", so the
    // service alone makes the two states differ.
    b.InstallerService(avecService);
    // The registry is keyed by service identifier, not by data server number. The record of
    // "connu" says launched, so the two sources disagree on purpose.
    b.Registre->Etats.insert(b.IdentifiantService(connu), E::ESA_EnService);
    b.Ouvrir();
    const auto etat = [&](uint32_t s) { return b.Ligne(s).Etat; };
    EXPECT_EQ(etat(arrete), E::ESA_EteintSansService);
    EXPECT_FALSE(b.Ligne(arrete).ServiceNTInstalle);
    EXPECT_EQ(etat(avecService), E::ESA_EteintAvecService);
    EXPECT_TRUE(b.Ligne(avecService).ServiceNTInstalle);
    EXPECT_EQ(etat(lance), E::ESA_Arrete) << "a record the console does not know, said launched";
    EXPECT_EQ(etat(enService), E::ESA_EnService);
    EXPECT_EQ(etat(connu), E::ESA_EnService) << "the console's registry wins over the record";
    EXPECT_EQ(b.Ligne(arrete).IdentifiantServiceWindows, b.IdentifiantService(arrete));
    // Five plannings were filled in, which would have counted 5 requests had each row asked for
    // itself.
    EXPECT_EQ(b.Table->NombreRequetesServices(), 1) << "one listing of the services for the whole rebuild";
}

// Follows the same base through successive changes: a full rebuild, a single row updated, then two
// other operators. The order of the steps matters, since each one builds on the assignments made
// before it.
TEST(TableAffServeurDonnees, AdministratorsAndBaseFileColumnsAndWhatAnOperatorSees)
{
    TBancPlannings b;
    const uint32_t p1 = b.Planning(QStringLiteral("p1"), {});
    const uint32_t p2 = b.Planning(QStringLiteral("p2"), {});
    b.Planning(QStringLiteral("p3"), {});
    b.ModifierServeur(p1, [](TypeServeurDonnees& s) { s.FichierBase = QStringLiteral("/srv/plannings/lycee 2027.vwb"); });
    const uint32_t admin = b.B.Groupe(QStringLiteral("Administration"), TypeGenreAutorisation::GA_Admin);
    const uint32_t modif = b.B.Groupe(QStringLiteral("Saisie"), TypeGenreAutorisation::GA_Modif);
    // zoe is created before bob so that the order by user number differs from the alphabetical
    // one.
    const uint32_t zoe = b.B.Utilisateur(QStringLiteral("zoe"));
    const uint32_t bob = b.B.Utilisateur(QStringLiteral("bob"));
    const uint32_t eve = b.B.Utilisateur(QStringLiteral("eve"));
    const uint32_t spr = b.B.Utilisateur(QStringLiteral("superviseur"));
    // The supervisor is also put in the administrator group of p1 below; being left out of the
    // column is thus due to this role and not to a missing assignment.
    b.B->XiUtilisateur()->SetNumeroSPR(spr);
    b.B.Affectation(p1, zoe, admin);
    b.B.Affectation(p1, bob, admin);
    // eve belongs to p1 through a group that does not administer, so she must not show in its
    // column.
    b.B.Affectation(p1, eve, modif);
    b.B.Affectation(p1, spr, admin);
    b.B.Affectation(p2, eve, admin);
    b.Ouvrir();
    EXPECT_EQ(b.Ligne(p1).Administrateur, QStringLiteral("zoe, bob")) << "in the users table's order, without the supervisor";
    EXPECT_EQ(b.Ligne(p2).Administrateur, QStringLiteral("eve"));
    EXPECT_EQ(b.Ligne(p1).FichierBase, QStringLiteral("lycee 2027.vwb"));
    EXPECT_EQ(b.Ligne(p1).FichierBaseComplet, QStringLiteral("/srv/plannings/lycee 2027.vwb"));

    // a single row updated after a change reads the same assignments
    b.B.Affectation(p2, bob, admin);
    // The row number has to be passed in: with 0 the call would add a second row for p2.
    uint32_t article = b.Table->ArticleDeServeurDonnees(p2);
    b.Table->AjouterOuModifierLigneServeurDonnees(p2, article);
    EXPECT_EQ(article, b.Table->ArticleDeServeurDonnees(p2)) << "the existing row is updated";
    // bob was assigned after eve but has the lower user number, so he comes first. Seeing him at
    // all shows that the assignments were read again and not taken from the rebuild.
    EXPECT_EQ(b.Ligne(p2).Administrateur, QStringLiteral("bob, eve"));

    // an operator who is not super-administrator sees the plannings he administers only
    b.Operateur.reset(NewObject<TQuiUTI>(b.Gestion.Get(), int32_t(b.B->XiUtilisateur()->IdentDeNumero(eve))));
    b.Ouvrir();
    // eve administers p2 only, her place in p1 being in another kind of group. Just one group row
    // appears, since a group is made when a planning needs it.
    EXPECT_EQ(b.Lignes(), (QStringList{QStringLiteral("Plannings associés à aucun poste"), QStringLiteral("  p2")}));
    // nobody connected: nothing
    b.Operateur.reset();
    b.Ouvrir();
    // Not even group rows remain without an operator.
    EXPECT_TRUE(b.Lignes().isEmpty());
    // an unknown number adds nothing
    article = 0;
    b.Table->AjouterOuModifierLigneServeurDonnees(999, article);
    // The number stays 0, so a caller can tell that no row was made.
    EXPECT_EQ(article, 0u);
}
