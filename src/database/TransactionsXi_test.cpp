/*
 * Checks nested transactions on a record table: what a commit keeps, what a rollback restores, and
 * when backups and article objects are given back. The helpers fill a table with known articles;
 * the tests then open levels, change articles and compare values, next free number and allocation
 * counts. The counts matter as much as the values, since they show an object kept too long.
 * ModeleAleatoire does the same on random sequences against TModeleXi, which stores a full copy of
 * the articles per open level.
 */
#include "database/TablesXi_testsupport.h"
#include <gtest/gtest.h>
#include <map>
#include <random>

namespace {

uint32_t Creer(TCustomXi& ATable, const QString& ANom, int32_t AAge = 0)
{
    const TypeFicheTest f = Fiche(ANom, AAge);
    return ATable.Creer(&f);
}

bool Modifier(TCustomXi& ATable, uint32_t ANumero, const QString& ANom, int32_t AAge = 0)
{
    const TypeFicheTest f = Fiche(ANom, AAge);
    return ATable.Modifier(ANumero, &f);
}

int32_t Tampon(const TCustomXi& ATable, uint32_t ANumero)
{
    return ATable.GetArticle(ANumero, LectureXi::ExceptionSiAbsent)->Tampon;
}

// Article i is named "a" plus i and aged i: TableDe(3) holds a1, a2 and a3 under numbers 1 to 3,
// which the tests rely on.
TTableTest TableDe(int32_t ANombre)
{
    TTableTest t = NouvelleTable();
    for (int32_t i = 1; i <= ANombre; ++i) Creer(*t, QStringLiteral("a%1").arg(i), i);
    return t;
}

} // namespace

TEST(TransactionsXi, NiveauxParesseux)
{
    TTableTest t = TableDe(2);
    t->DebuterTransaction();
    EXPECT_TRUE(t->EnTransaction());
    t->Commit();
    EXPECT_FALSE(t->EnTransaction());
    // Nothing was changed, so the level was never started and left no transaction data.
    EXPECT_EQ(t->InfosTransaction(), nullptr);

    // Three levels asked for before the first change make one started level, ended by the third Commit.
    for (int i = 0; i < 3; ++i) t->DebuterTransaction();
    EXPECT_EQ(t->InfosTransaction(), nullptr);
    const uint32_t n = Creer(*t, QStringLiteral("c"));
    ASSERT_NE(t->InfosTransaction(), nullptr);
    // The three pending levels were absorbed by the one started at this creation.
    EXPECT_EQ(t->NbTransEnAttente(), 0);
    t->Commit();
    t->Commit();
    EXPECT_NE(t->InfosTransaction(), nullptr);
    t->Commit();
    EXPECT_EQ(t->InfosTransaction(), nullptr);
    EXPECT_FALSE(t->EnTransaction());
    EXPECT_EQ(Tampon(*t, n), -2);
}

TEST(TransactionsXi, SansNiveauOuvert)
{
    TTableTest t = TableDe(1);
    for (bool commit : {true, false}) {
        // A try block rather than EXPECT_THROW, because the message is compared too; ADD_FAILURE
        // is reached only when nothing was raised.
        try {
            if (commit) t->Commit();
            else t->Rollback();
            ADD_FAILURE() << commit;
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), QStringLiteral("Validation ou annulation demandée sans transaction ouverte sur la table."));
        }
    }
    // The table is still usable and balanced calls still work.
    t->DebuterTransaction();
    Modifier(*t, 1, QStringLiteral("b"));
    t->Rollback();
    EXPECT_EQ(Valeurs(*t, 1).Nom, QStringLiteral("a1"));
    EXPECT_THROW(t->Rollback(), Exception);

    // A handle ends its level once; a second call does nothing.
    TypeTransactionXi trans{t->DebuterTransaction()};
    Modifier(*t, 1, QStringLiteral("c"));
    trans.Commit();
    EXPECT_EQ(trans.Table, nullptr);
    // The first Commit cleared Table, so this call has nothing to end; on the table itself an
    // extra Rollback would raise, as checked above.
    trans.Rollback();
    EXPECT_FALSE(t->EnTransaction());
    EXPECT_EQ(Valeurs(*t, 1).Nom, QStringLiteral("c"));
}

TEST(TransactionsXi, ModificationsEtCreationsAnnulees)
{
    TTableTest t = TableDe(3);
    const int32_t tampon = Tampon(*t, 2);
    t->DebuterTransaction();
    Modifier(*t, 2, QStringLiteral("x"));
    Modifier(*t, 2, QStringLiteral("y"));
    // One backup for two changes: a level saves an article before its first change only, so the
    // rollback returns to "a2" and not to "x".
    EXPECT_EQ(t->NbBackupsAlloues(), 1);
    t->Rollback();
    EXPECT_EQ(Valeurs(*t, 2).Nom, QStringLiteral("a2"));
    EXPECT_EQ(Tampon(*t, 2), tampon);
    EXPECT_EQ(t->NbBackupsAlloues(), 0);

    const int32_t longueur = t->LongueurListeArticles();
    t->DebuterTransaction();
    const uint32_t n = Creer(*t, QStringLiteral("nouveau"));
    EXPECT_EQ(n, 4u);
    t->Rollback();
    EXPECT_FALSE(t->ArticleExiste(4));
    EXPECT_EQ(t->NbArticles(), 3);
    EXPECT_EQ(t->ProchainNumero(), 4u);
    EXPECT_EQ(t->LongueurListeArticles(), longueur);
    EXPECT_EQ(t->NbArticlesAlloues(), 3);
}

TEST(TransactionsXi, NiveauxImbriques)
{
    // Level 1 modifies the article, level 2 again and commits: level 2's backup is dropped at
    // once, level 1's rollback brings back the values from before level 1.
    {
        TTableTest t = TableDe(2);
        t->DebuterTransaction();
        Modifier(*t, 1, QStringLiteral("niveau 1"));
        t->DebuterTransaction();
        Modifier(*t, 1, QStringLiteral("niveau 2"));
        // Article 1 has one backup per level: "a1" for level 1 and "niveau 1" for level 2.
        EXPECT_EQ(t->NbBackupsAlloues(), 2);
        t->Commit();
        EXPECT_EQ(t->NbBackupsAlloues(), 1);
        EXPECT_EQ(Valeurs(*t, 1).Nom, QStringLiteral("niveau 2"));
        t->Rollback();
        EXPECT_EQ(Valeurs(*t, 1).Nom, QStringLiteral("a1"));
        EXPECT_EQ(t->NbBackupsAlloues(), 0);
    }
    // Level 2 modifies an article level 1 did not touch: its backup goes to level 1.
    {
        TTableTest t = TableDe(2);
        t->DebuterTransaction();
        Modifier(*t, 1, QStringLiteral("niveau 1"));
        t->DebuterTransaction();
        Modifier(*t, 2, QStringLiteral("niveau 2"));
        t->Commit();
        EXPECT_EQ(t->NbBackupsAlloues(), 2);
        t->Rollback();
        EXPECT_EQ(Valeurs(*t, 1).Nom, QStringLiteral("a1"));
        EXPECT_EQ(Valeurs(*t, 2).Nom, QStringLiteral("a2"));
    }
    // An article created in level 1 and deleted in level 2: gone at level 2's commit, and
    // level 1's rollback leaves nothing behind.
    {
        TTableTest t = TableDe(2);
        t->DebuterTransaction();
        const uint32_t n = Creer(*t, QStringLiteral("créé"));
        t->DebuterTransaction();
        Modifier(*t, n, QStringLiteral("modifié"));
        ASSERT_TRUE(t->SupprimerArticle(n));
        t->Commit();
        // Only the two starting articles remain: no rollback of level 1 could need an article that
        // level 1 itself created.
        EXPECT_EQ(t->NbArticlesAlloues(), 2);
        EXPECT_EQ(t->NbBackupsAlloues(), 0);
        t->Rollback();
        EXPECT_EQ(t->NbArticles(), 2);
        EXPECT_EQ(t->ProchainNumero(), 3u);
    }
    // Deleting in the level an article created in it gives the object back at once.
    {
        TTableTest t = TableDe(2);
        t->DebuterTransaction();
        const uint32_t n = Creer(*t, QStringLiteral("éphémère"));
        EXPECT_EQ(t->NbArticlesAlloues(), 3);
        t->SupprimerArticle(n);
        EXPECT_EQ(t->NbArticlesAlloues(), 2);
        t->Rollback();
        EXPECT_FALSE(t->ArticleExiste(n));
        EXPECT_EQ(t->NbArticlesAlloues(), 2);
    }
}

TEST(TransactionsXi, ViderDansUnNiveau)
{
    struct Cas
    {
        const char* nom;
        bool niveauInterne;   // the clearing happens in a nested level, committed
        bool commitExterne;
    };
    for (const Cas& c : {Cas{"vider, annuler", false, false}, Cas{"vider, valider", false, true},
                         Cas{"vider au niveau 2 validé, annuler le 1", true, false}}) {
        TTableTest t = TableDe(6);
        // Leaves a hole before the level opens, so the creation below takes number 3, the lowest
        // free one.
        t->SupprimerArticle(3);
        t->DebuterTransaction();
        Modifier(*t, 2, QStringLiteral("modifié avant"));
        const uint32_t cree = Creer(*t, QStringLiteral("créé avant"));
        EXPECT_EQ(cree, 3u);
        if (c.niveauInterne) t->DebuterTransaction();
        t->Vider();
        EXPECT_EQ(t->NbArticles(), 0) << c.nom;
        // After a clearing, numbering starts again at 1, even though the old article 1 must still
        // be kept for a rollback.
        EXPECT_EQ(Creer(*t, QStringLiteral("après")), 1u) << c.nom;
        if (c.niveauInterne) t->Commit();
        if (c.commitExterne) {
            t->Commit();
            EXPECT_EQ(t->NbArticles(), 1) << c.nom;
            EXPECT_EQ(t->NbArticlesAlloues(), 1) << c.nom;
            EXPECT_EQ(Valeurs(*t, 1).Nom, QStringLiteral("après")) << c.nom;
        } else {
            t->Rollback();
            // Five again: six created, one deleted before the level. The article created as number
            // 3 and the one created after the clearing are both gone.
            EXPECT_EQ(t->NbArticles(), 5) << c.nom;
            EXPECT_EQ(Vecteur(t->GetNumerosArticles()), (std::vector<uint32_t>{1, 2, 4, 5, 6})) << c.nom;
            EXPECT_EQ(Valeurs(*t, 2).Nom, QStringLiteral("a2")) << c.nom;
            EXPECT_EQ(t->ProchainNumero(), 3u) << c.nom;
            EXPECT_EQ(t->NbArticlesAlloues(), 5) << c.nom;
        }
        EXPECT_EQ(t->NbBackupsAlloues(), 0) << c.nom;
    }
}

// Random changes in nested levels checked against a plain model after every step.
TEST(TransactionsXi, ModeleAleatoire)
{
    // The fixed seed replays the same sequence at each run, so a failure can be reproduced from
    // the printed part and step.
    std::mt19937 alea(7);
    for (int32_t partie = 0; partie < 20; ++partie) {
        TTableTest t = NouvelleTable();
        TModeleXi m;
        auto& modele = m.Articles;
        for (int32_t pas = 0; pas < 400; ++pas) {
            const uint32_t r = alea() % 100;
            // 0 stands for no target when the model is empty; the change and deletion branches are
            // then skipped and the step only checks.
            const uint32_t cible = modele.empty() ? 0 : std::next(modele.begin(), alea() % modele.size())->first;
            if (r < 30) {
                const uint32_t n = Creer(*t, QStringLiteral("c%1").arg(pas), int32_t(alea() % 50));
                ASSERT_NE(n, 0u);
                modele[n] = Valeurs(*t, n);
            } else if (r < 55 && cible) {
                ASSERT_TRUE(Modifier(*t, cible, QStringLiteral("m%1").arg(pas), int32_t(alea() % 50)));
                modele[cible] = Valeurs(*t, cible);
            } else if (r < 75 && cible) {
                // Each article joins the list with one chance in eight, the target included, so
                // the list can name the target twice and must still be accepted.
                ASSERT_TRUE(m.SupprimerAuHasard(*t, cible, alea, 8));
            } else if (r >= 75) {
                m.PasDeNiveaux(*t, r);
            }
            ASSERT_EQ(t->NbArticles(), int32_t(modele.size())) << partie << " " << pas;
            // Smallest number missing from the model: articles 1, 2 and 4 give 3. The table has to
            // propose the same.
            uint32_t libre = 1;
            while (modele.count(libre)) ++libre;
            ASSERT_EQ(t->ProchainNumero(), libre) << partie << " " << pas;
            for (uint32_t n = 1; n <= libre + 3; ++n) ASSERT_EQ(t->ArticleExiste(n), modele.count(n) == 1) << n;
            for (const auto& [n, f] : modele) {
                ASSERT_EQ(Valeurs(*t, n).Nom, f.Nom) << partie << " " << pas << " " << n;
                ASSERT_EQ(Valeurs(*t, n).Age, f.Age);
            }
        }
        // Rolls back the levels still open, so the model returns to its state when the outermost
        // one was opened and no backup may remain.
        m.AnnulerTout(*t);
        EXPECT_EQ(t->NbArticles(), int32_t(modele.size()));
        EXPECT_EQ(t->NbBackupsAlloues(), 0);
        EXPECT_EQ(t->NbArticlesAlloues(), int32_t(modele.size()));
    }
}

TEST(TransactionsXi, DestructionAnnuleLesNiveaux)
{
    TTableTest t = TableDe(3);
    t->DebuterTransaction();
    // Long text, so that a record left undestroyed shows as leaked heap memory.
    Modifier(*t, 1, QString(100, QLatin1Char('m')));
    t->DebuterTransaction();
    t->SupprimerArticle(2);
    Creer(*t, QString(100, QLatin1Char('c')));
    // Two levels are still open, holding a modification, a deletion and a creation to release.
    t.reset();   // under ASan: nothing leaks, nothing is freed twice
}
