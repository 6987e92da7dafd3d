/*
 * Checks the dictionary through a converter that writes each run and its own destruction to a
 * journal, so that one list shows order, ownership and release together. The tests clear the
 * journal between steps and compare it whole, which also proves that nothing else ran. They cover
 * passes after reading, passes per table class, and value translations.
 */
#include "database/DictionnaireConvertisseurs.h"
#include "database/TablesClientServeur_testsupport.h"
#include <gtest/gtest.h>

namespace {

// Notes its name in a shared journal when it runs; may fail or raise.
class TConvertisseurEssai : public TAvecInterfaces<TObjetInterfacable, IConvertisseurPostLecture, IConvertisseurPostTable>
{
    VW_CLASS(TConvertisseurEssai, TObjetInterfacable)
public:
    enum TypeIssue { Reussite, Erreur, Exception_ };
    // The journal is borrowed and written to until the destructor, so it must outlive the
    // converter.
    TConvertisseurEssai(QStringList* AJournal, const QString& ANom, TypeIssue AIssue)
        : inherited(false), FJournal(AJournal), FNom(ANom), FIssue(AIssue)
    {
    }
    ~TConvertisseurEssai() override { *FJournal << QStringLiteral("libéré ") + FNom; }

    RefPtr<IErreur> TraiterPostLecture() override { return Traiter(); }
    // Writes the class before the name, so each call leaves two entries and shows which table it
    // was run for.
    RefPtr<IResultat> TraiterPostTable(TClass AXiClass) override
    {
        *FJournal << QString::fromLatin1(AXiClass->Nom);
        RefPtr<IErreur> e = Traiter();
        return RefPtr<IResultat>(e.Get());
    }

private:
    // The name is noted before the outcome is chosen, so a converter that fails or raises still
    // appears in the journal.
    RefPtr<IErreur> Traiter()
    {
        *FJournal << FNom;
        if (FIssue == Exception_) throw Exception(QStringLiteral("échec de ") + FNom);
        if (FIssue == Erreur) return RefPtr<IErreur>(NewObject<TErreur>(QStringLiteral("erreur de ") + FNom));
        return {};
    }
    QStringList* FJournal;
    QString FNom;
    TypeIssue FIssue;
};

TEST(DictionnaireConvertisseurs, PostLectureDansLOrdreDInscription)
{
    // Declared outside the block below, since the dictionary's destructor makes the converters
    // write here as they are freed.
    QStringList journal;
    {
        TDictionnaireConvertisseurs d;
        // Names out of alphabetical order, so that sorting by name could not pass for registration
        // order.
        d.AjouterConvertisseur(QStringLiteral("c"), NewObject<TConvertisseurEssai>(&journal, QStringLiteral("c"), TConvertisseurEssai::Erreur));
        d.AjouterConvertisseur(QStringLiteral("a"), NewObject<TConvertisseurEssai>(&journal, QStringLiteral("a"), TConvertisseurEssai::Exception_));
        d.AjouterConvertisseur(QStringLiteral("b"), NewObject<TConvertisseurEssai>(&journal, QStringLiteral("b"), TConvertisseurEssai::Reussite));
        // A name already taken: the second converter is not kept.
        d.AjouterConvertisseur(QStringLiteral("b"), NewObject<TConvertisseurEssai>(&journal, QStringLiteral("b2"), TConvertisseurEssai::Erreur));
        d.AjouterTranslateurCardinal(QStringLiteral("genres"));
        // The refused converter is freed during the call itself, and the first "b" is untouched.
        EXPECT_EQ(journal, QStringList{QStringLiteral("libéré b2")});
        journal.clear();

        RefPtr<IErreur> e = d.TraiterPostLecture();
        // "b" runs although "a" raised before it, and the translator leaves no trace.
        EXPECT_EQ(journal, (QStringList{QStringLiteral("c"), QStringLiteral("a"), QStringLiteral("b")}));
        ASSERT_TRUE(e);
        // One heading, then a child for the returned error and one for the exception; the success
        // of "b" adds nothing.
        EXPECT_EQ(MessagesResultat(e.Get()),
                  (QStringList{QStringLiteral("---------------------------------------\r\nCONVERTISSEURS TraiterPostLecture"),
                               QStringLiteral("erreur de c"), QStringLiteral("échec de a")}));
        journal.clear();
        d.Supprimer(QStringLiteral("c"));
        EXPECT_FALSE(d.ContainsKey(QStringLiteral("c")));
        EXPECT_EQ(journal, QStringList{QStringLiteral("libéré c")});
        journal.clear();
        EXPECT_TRUE(d.ContainsKey(QStringLiteral("b")));
        d.TraiterPostLecture();
        EXPECT_EQ(journal, (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
        journal.clear();
    }
    // Only the count is checked, because a QHash gives no order in which its entries are freed.
    EXPECT_EQ(journal.size(), 2);   // a and b freed with the dictionary
}

TEST(DictionnaireConvertisseurs, PostTableParClasse)
{
    QStringList journal;
    TDictionnaireConvertisseurs d;
    const TClass groupes = TXiGroupesEssai::StaticClass();
    const TClass utilisateurs = TXiUtilisateursEssai::StaticClass();
    d.AjouterConvertisseurPostTable(QStringLiteral("x"),
                                    NewObject<TConvertisseurEssai>(&journal, QStringLiteral("x"), TConvertisseurEssai::Erreur),
                                    {groupes, utilisateurs});
    d.AjouterConvertisseurPostTable(QStringLiteral("y"),
                                    NewObject<TConvertisseurEssai>(&journal, QStringLiteral("y"), TConvertisseurEssai::Reussite),
                                    {groupes});
    // A class with no converter gives a null result and runs nothing: the journal compared below
    // holds no entry for it.
    EXPECT_FALSE(d.TraiterPostTable(TXiDroitsEssai::StaticClass()));
    RefPtr<IResultat> r = d.TraiterPostTable(groupes);
    // Registration order within one class; the error of "x" does not keep "y" from running.
    EXPECT_EQ(journal, (QStringList{QStringLiteral("TXiGroupesEssai"), QStringLiteral("x"), QStringLiteral("TXiGroupesEssai"),
                                    QStringLiteral("y")}));
    EXPECT_EQ(MessagesResultat(r.Get()), (QStringList{QStringLiteral("Erreurs"), QStringLiteral("erreur de x")}));
    journal.clear();
    // "x" was registered for both classes, so its error comes back here too.
    EXPECT_FALSE(d.TraiterPostTable(utilisateurs) == nullptr);
    d.Supprimer(QStringLiteral("x"));
    // Removal took "x" out of this class's list as well; the list left empty gives a null result,
    // like an unregistered class.
    EXPECT_FALSE(d.TraiterPostTable(utilisateurs));
}

TEST(DictionnaireConvertisseurs, Translations)
{
    QStringList journal;
    TDictionnaireConvertisseurs d;
    d.AjouterTranslateurCardinal(QStringLiteral("genres"));
    // This pair is accepted, yet the table below still expects 0 for 0, not 5.
    d.AjouterTranslation(QStringLiteral("genres"), 0, 5);
    d.AjouterTranslation(QStringLiteral("genres"), 3, 7);
    struct Cas { uint32_t ancienne; uint32_t nouvelle; };
    // In turn: zero, a value with a pair, a value without one.
    const Cas cas[] = {{0, 0}, {3, 7}, {4, 0}};
    for (const Cas& c : cas) EXPECT_EQ(d.Translater(QStringLiteral("genres"), c.ancienne), c.nouvelle) << c.ancienne;
    // A second pair for 3 is refused rather than replacing 7.
    EXPECT_THROW(d.AjouterTranslation(QStringLiteral("genres"), 3, 8), EListError);
    // An unknown name raises, unlike an unknown value, which gives 0.
    EXPECT_THROW(d.Translater(QStringLiteral("inconnu"), 3), EListError);
    EXPECT_THROW(d.AjouterTranslation(QStringLiteral("inconnu"), 1, 2), EListError);
    // A converter that is not a translator translates to 0.
    d.AjouterConvertisseur(QStringLiteral("autre"), NewObject<TConvertisseurEssai>(&journal, QStringLiteral("autre"), TConvertisseurEssai::Reussite));
    EXPECT_EQ(d.Translater(QStringLiteral("autre"), 3), 0u);
    // "autre" does run here, but a pass in which every converter succeeds returns null, without
    // even the heading.
    EXPECT_FALSE(d.TraiterPostLecture());
}

} // namespace
