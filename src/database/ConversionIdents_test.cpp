/*
 * Runs both conversions on a small trial base and compares the returned value and the exact list
 * of error messages, parent first. A table of cases covers found, zero, absent, defaulted and
 * missing-table references; a second test lets failures pile up in one variable. The last test
 * follows a notice from the callback to a counting interlocutor.
 */
#include "database/ConversionIdents.h"
#include "database/TablesClientServeur_testsupport.h"
#include <gtest/gtest.h>

namespace {

TEST(ConversionIdents, IdentEnNumero)
{
    TBaseEssai b;
    // The identifier is moved away from the article's number, so that handing back the identifier
    // instead of the number would fail the first case.
    b.Groupes->SetCompteurIdent(40);
    const uint32_t g = b.Groupe(QStringLiteral("Profs"));   // identifier 41
    struct Cas { const char* nom; TXiClientServeur_* cible; uint32_t ident; bool zeroErreur; bool defaut; uint32_t attendu; QStringList erreurs; };
    const QString parent = QStringLiteral("Erreur conversion désérialisation TXiUtilisateursEssai");
    const Cas cas[] = {
        {"trouvé", b.Groupes.get(), 41, true, false, g, {}},
        {"zéro permis", b.Groupes.get(), 0, false, false, 0, {}},
        {"zéro en erreur", b.Groupes.get(), 0, true, false, 0, {parent, QStringLiteral("Article inexistant TXiGroupesEssai - IDENT = 0")}},
        {"absent", b.Groupes.get(), 7, true, false, 0, {parent, QStringLiteral("Article inexistant TXiGroupesEssai - IDENT = 7")}},
        {"absent, défaut", b.Groupes.get(), 7, true, true, 99, {}},
        {"sans table cible", nullptr, 41, true, false, 0, {parent, QStringLiteral("Table inexistante - IDENT = 41")}},
    };
    for (const Cas& c : cas) {
        // A new variable for each case: failures accumulate, and one case's messages would
        // otherwise show up in the next.
        RefPtr<IErreur> e;
        // The default 99 is passed in every case, so the cases expecting 0 also prove that it is
        // ignored while c.defaut is false.
        EXPECT_EQ(ConvertirIdentEnNumero(c.cible, c.ident, c.zeroErreur, b.Utilisateurs.get(), e, c.defaut, 99), c.attendu) << c.nom;
        EXPECT_EQ(MessagesResultat(e.Get()), c.erreurs) << c.nom;
    }
    // Without a converted table the parent cannot name a class and takes the obsolete-table text
    // instead.
    RefPtr<IErreur> e;
    ConvertirIdentEnNumero(b.Groupes.get(), 5, true, nullptr, e);
    EXPECT_EQ(e->GetMessage(), QStringLiteral("Table obsolète et supprimée"));
}

TEST(ConversionIdents, NumeroEnIdentEtErreursCumulees)
{
    TBaseEssai b;
    const uint32_t g = b.Groupe(QStringLiteral("Profs"));
    RefPtr<IErreur> e;
    EXPECT_EQ(ConvertirNumeroEnIdent(b.Groupes.get(), g, true, b.Utilisateurs.get(), e), 1u);
    EXPECT_FALSE(e);
    // Two failures of one article gather in one variable, under the first parent.
    EXPECT_EQ(ConvertirNumeroEnIdent(b.Groupes.get(), 8, true, b.Utilisateurs.get(), e), 0u);
    // The same variable goes in again, now from the other direction: its child is added, but no
    // second parent text appears, hence three messages below and not four.
    EXPECT_EQ(ConvertirIdentEnNumero(nullptr, 3, true, b.Utilisateurs.get(), e), 0u);
    ASSERT_TRUE(e);
    EXPECT_EQ(MessagesResultat(e.Get()), (QStringList{QStringLiteral("Erreur conversion sérialisation TXiUtilisateursEssai"),
                                              QStringLiteral("Article inexistant TXiGroupesEssai - Numero = 8"),
                                              QStringLiteral("Table inexistante - IDENT = 3")}));
    EXPECT_EQ(TexteArticleInexistant(nullptr), QStringLiteral("Table inexistante"));
}

// Stands in for the connection's interlocutor and counts the notices it gets.
class TInterlocuteurEssai : public TAvecInterfaces<TObjetInterfacable, INotificationFinTraitementServeur>
{
    VW_CLASS(TInterlocuteurEssai, TObjetInterfacable)
public:
    TInterlocuteurEssai() : inherited(true) {}
    void NotifierFinTraitementServeur() override { ++Notifications; }
    int32_t Notifications = 0;
};

TEST(ConversionIdents, CallbackFinFabricationFlux)
{
    RefPtr<TInterlocuteurEssai> i(NewObject<TInterlocuteurEssai>());
    RefPtr<ICallbackFinFabricationFlux> c(NewObject<TCallbackFinFabricationFluxNetBase>(i.Get()));
    c->SurFinTraitementServeur();
    EXPECT_EQ(i->Notifications, 1);
    // The identifier is pinned as a literal because both ends of a call must agree on it.
    EXPECT_EQ(GuidDInterface<ICallbackFinFabricationFlux>(), TGUID::FromString(QStringLiteral("{39E23D1A-CB80-4114-A944-4D86A67AE2D3}")));
}

} // namespace
