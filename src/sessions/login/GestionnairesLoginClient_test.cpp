/*
 * Checks the routing of logins, the error when no client fits and the lifetime of subscriptions,
 * using small test classes for a client, a listener and a published base. The test client raises a
 * fixed answer on the manager's invokers during SeLoguer, the listener keeps what arrives there,
 * and the tests compare those records with what they asked. The login information is built without
 * a user base, so none is needed to run them.
 */
#include "sessions/login/GestionnairesLoginClient.h"
#include <gtest/gtest.h>

namespace {

// Records what it is asked and raises its answer event on the manager's invokers.
class TClientLoginEssai : public TAvecInterfaces<TObjetInterfacable, IGestionnaireLoginClient>
{
    VW_CLASS(TClientLoginEssai, TObjetInterfacable)
public:
    explicit TClientLoginEssai(uint8_t AResultat) : inherited(true), FResultat(AResultat) {}
    void SetInvocateurs(TGestionnaireInvocateursMultiples* AInvocateurs) override { Invocateurs = AInvocateurs; }
    void SetIdentifiantsSourceConnexion(const TypeIdentifiantsSourceConnexion&) override { ++IdentifiantsRecus; }
    uint8_t SeLoguer(IInfosLogin* AInfos) override
    {
        Appels << QStringLiteral("SeLoguer");
        // Raised before SeLoguer returns, and with RRL_LoginOk whatever FResultat holds, so the
        // returned code and the event are checked independently.
        Invocateurs->GetInvocateur<TEvenementReponseLoginClient>()->Invoquer()(
            0, 42, false, AInfos->GetStatutDemande(), TypeStatutConnexion::AutoriseModif, false,
            TypeResultatReponseLogin::RRL_LoginOk, QStringLiteral("bienvenue"));
        return FResultat;
    }
    uint8_t SeReloguer() override
    {
        Appels << QStringLiteral("SeReloguer");
        return FResultat;
    }
    void SeDeloguer() override { Appels << QStringLiteral("SeDeloguer"); }
    void MemoriserInfosLoginService(const QString& AService, const TypeLoginChiffre&, const TypeMotDePasseChiffre&) override
    {
        Appels << QStringLiteral("Memoriser ") + AService;
    }

    TGestionnaireInvocateursMultiples* Invocateurs = nullptr;
    int32_t IdentifiantsRecus = 0;
    QStringList Appels;

private:
    uint8_t FResultat;
};

class TReponseLoginEssai : public TGestionReponseLogin
{
    VW_CLASS(TReponseLoginEssai, TGestionReponseLogin)
public:
    using inherited::inherited;
    void SurReponseLogin(uint8_t, uint32_t AIdent, bool, TypeStatutConnexion, TypeStatutConnexion, bool,
                         TypeResultatReponseLogin, const QString& AMessage) override
    {
        // Keeps just the identifier and the message, so the client's answer reads "42 bienvenue".
        Reponses << QStringLiteral("%1 %2").arg(AIdent).arg(AMessage);
    }
    QStringList Reponses;
};

class TBasePublieeEssai : public TAvecInterfaces<TObjetInterfacable, IInfosBasePublieeServeur>
{
    VW_CLASS(TBasePublieeEssai, TObjetInterfacable)
public:
    TBasePublieeEssai() : inherited(true) {}
    uint8_t GetGenreBase() override { return Genre; }
    uint8_t Genre = 0;
};

RefPtr<IInfosLogin> InfosVelloria()
{
    // The null last argument leaves the user base out: TInfosLoginVelloria then makes no
    // subscription.
    return RefPtr<IInfosLogin>(static_cast<IInfosLogin*>(NewObject<TInfosLoginVelloria>(
        QString(), TypeGenreBaseDemandee::GBD_Nul, QString(), TypeLoginChiffre::Create("admin"),
        TypeMotDePasseChiffre::Create("x"), TypeModeDeLogin::ML_ModeAdministratif, TypeMethodeDeLogin::ML_Standard,
        TypeStatutConnexion::DemandeInvite, TypeDemandeJeton::DJ_Non, nullptr)));
}

RefPtr<IInfosLogin> InfosSimples()
{
    // The base class alone does not answer IInfosLoginVelloria, so a client registered under that
    // interface cannot be chosen for it.
    return RefPtr<IInfosLogin>(static_cast<IInfosLogin*>(NewObject<TInfosLogin>(
        QString(), TypeGenreBaseDemandee::GBD_Nul, QString(), TypeModeDeLogin::ML_ModeAdministratif,
        TypeMethodeDeLogin::ML_Standard, TypeStatutConnexion::DemandeInvite, TypeDemandeJeton::DJ_Non)));
}

} // namespace

TEST(ManagerGestionnairesLoginClient, RouteParInterfaceEtRenvoieLeResultat)
{
    const RefPtr<TManagerGestionnairesLoginClient> manager(NewObject<TManagerGestionnairesLoginClient>());
    // The codes differ, so the value the manager returns tells which client served: 7 for simple,
    // 0 for velloria.
    const RefPtr<TClientLoginEssai> simple(NewObject<TClientLoginEssai>(7));
    const RefPtr<TClientLoginEssai> velloria(NewObject<TClientLoginEssai>(0));
    const RefPtr<TReponseLoginEssai> reponses(NewObject<TReponseLoginEssai>(manager.Get()));
    // The specific interface goes first: Velloria information is also an IInfosLogin, and in the
    // other order simple would take it and return 7.
    manager->Ajouter(IInfosLoginVelloria::IID, velloria.Get());
    manager->Ajouter(IInfosLogin::IID, simple.Get());
    // each registered client gets the manager's invokers and the identifiers record
    EXPECT_EQ(velloria->Invocateurs, manager->GetInvocateurs());
    EXPECT_EQ(velloria->IdentifiantsRecus, 1);
    // The GUID alone makes the duplicate: passing the same client again is refused too.
    EXPECT_THROW(manager->Ajouter(IInfosLogin::IID, simple.Get()), Exception);

    EXPECT_EQ(manager->SeLoguer(InfosVelloria().Get()), 0);
    EXPECT_EQ(velloria->Appels, QStringList{"SeLoguer"});
    // The listener subscribed before any client was registered; it hears velloria because both use
    // the manager's invokers.
    EXPECT_EQ(reponses->Reponses, QStringList{"42 bienvenue"});
    // the current client serves what follows, arguments unchanged
    EXPECT_EQ(manager->SeReloguer(), 0);
    manager->MemoriserInfosLoginService("{S}", TypeLoginChiffre::Create("a"), TypeMotDePasseChiffre::Create("b"));
    manager->SeDeloguer();
    EXPECT_EQ(velloria->Appels, (QStringList{"SeLoguer", "SeReloguer", "Memoriser {S}", "SeDeloguer"}));

    // a plain login information answers only the first-registered key it supports
    EXPECT_EQ(manager->SeLoguer(InfosSimples().Get()), 7);
    // 7 is not a success code, yet simple has replaced velloria as the current client, since the
    // choice is recorded before the call.
    EXPECT_EQ(manager->ClientCourant(), simple.Get());
}

TEST(ManagerGestionnairesLoginClient, SansClientLeNomDeClasseEtApresVider)
{
    const RefPtr<TManagerGestionnairesLoginClient> manager(NewObject<TManagerGestionnairesLoginClient>());
    const RefPtr<TClientLoginEssai> velloria(NewObject<TClientLoginEssai>(0));
    manager->Ajouter(IInfosLoginVelloria::IID, velloria.Get());
    try {
        manager->SeLoguer(InfosSimples().Get());
        FAIL();
    } catch (const Exception& E) {
        EXPECT_EQ(E.Message(), "Pas de gestionnaire login pour \"TInfosLogin\"");
    }
    // No client matched, so the current one keeps its initial null.
    EXPECT_EQ(manager->ClientCourant(), nullptr);

    EXPECT_EQ(manager->SeLoguer(InfosVelloria().Get()), 0);
    manager->Vider();
    EXPECT_EQ(manager->ClientCourant(), nullptr);
    try {
        // The same information was served a moment ago; now the list is empty and the loop in
        // SeLoguer has nothing to ask.
        manager->SeLoguer(InfosVelloria().Get());
        FAIL();
    } catch (const Exception& E) {
        EXPECT_EQ(E.Message(), "Pas de gestionnaire login pour \"TInfosLoginVelloria\"");
    }
    // registered again, it serves again
    manager->Ajouter(IInfosLoginVelloria::IID, velloria.Get());
    // Vider removed the GUID too, so registering it again raised no duplicate error.
    EXPECT_EQ(manager->SeLoguer(InfosVelloria().Get()), 0);
}

TEST(GestionReponseLogin, GenreDeBasePublieeEtDesabonnement)
{
    const RefPtr<TManagerGestionnairesLoginClient> manager(NewObject<TManagerGestionnairesLoginClient>());
    // Declared outside the inner block because the listener's destructor still uses it to
    // unsubscribe.
    TGestionnaireInvocateursMultiples basePubliee(TypeGestionExceptionInvocationMultiple::geiAbandonner);
    const auto evenement = basePubliee.GetInvocateur<TInfosBasePublieeServeurChangeEvent>();
    const RefPtr<TBasePublieeEssai> infos(NewObject<TBasePublieeEssai>());
    {
        // This is the only lasting reference: leaving the block destroys the listener and runs its
        // unsubscriptions.
        const RefPtr<TReponseLoginEssai> reponses(NewObject<TReponseLoginEssai>(manager.Get(), &basePubliee));
        struct Cas { TypeEventInfosBasePublieeServeur genre; uint8_t base; uint8_t attendu; };
        // base is what the source reports and attendu what the listener should hold afterwards.
        // The 5 of the three middle rows must not show: the kind stays 3 until the last row,
        // another IBPS_GenreBaseChange, brings 1.
        const Cas cas[] = {
            {TypeEventInfosBasePublieeServeur::IBPS_GenreBaseChange, 3, 3},
            {TypeEventInfosBasePublieeServeur::IBPS_NomBaseChange, 5, 3},
            {TypeEventInfosBasePublieeServeur::IBPS_IdentifiantBaseChange, 5, 3},
            {TypeEventInfosBasePublieeServeur::IBPS_EtatChargeChange, 5, 3},
            {TypeEventInfosBasePublieeServeur::IBPS_GenreBaseChange, 1, 1},
        };
        // Before any event the kind is 0, a value no row expects, so the first row proves a
        // change.
        EXPECT_EQ(reponses->GenreBasePubliee(), 0);
        for (const Cas& c : cas) {
            infos->Genre = c.base;
            evenement->Invoquer()(infos.Get(), c.genre);
            EXPECT_EQ(reponses->GenreBasePubliee(), c.attendu) << int(c.genre);
        }
        // One subscriber on each side here gives the zeros after the block their meaning.
        EXPECT_EQ(evenement->NombreAbonnes(), 1);
        EXPECT_EQ(manager->GetInvocateurs()->GetInvocateur<TEvenementReponseLoginClient>()->NombreAbonnes(), 1);
    }
    // gone with its handler: neither event reaches it any more
    EXPECT_EQ(evenement->NombreAbonnes(), 0);
    EXPECT_EQ(manager->GetInvocateurs()->GetInvocateur<TEvenementReponseLoginClient>()->NombreAbonnes(), 0);
}
