#include "sessions/login/JetonsLogin.h"
#include "core/DictionnaireExtensions.h"
#include "serialisation/BinaryFormatter.h"
#include "serialisation/ContexteSerialisation.h"
#include "sessions/login/DeclarationsLogin.h"
#include "sessions/sessions/SessionsEssai_testsupport.h"
#include "testing/MessageException.h"
#include <gtest/gtest.h>

namespace {

const std::string AccesInterdit = "Exception: L'accès est interdit aux utilisateurs non authentifiés.";

QByteArray Ecrire(IGestionDonneesAnnexes* AGestion, uint32_t AAutorisations)
{
    TBytesStream flux;
    TBinaryFormatter f(QStringConverter::Utf8, &flux, false);
    AGestion->EcrireDonneesAnnexes(&f, AAutorisations);
    return flux.Bytes();
}

RefPtr<ITransactionBackendServices> Lire(IGestionDonneesAnnexes* AGestion, const QByteArray& AOctets, uint32_t AAutorisations)
{
    TBytesStream flux(AOctets);
    TBinaryFormatter f(QStringConverter::Utf8, &flux, false);
    return AGestion->LireDonneesAnnexes(&f, AAutorisations);
}

// The handler as a client receives it from a server: written, then read in a context that
// offers the client's token memory (or none).
RefPtr<TGestionDonneesAnnexesJetonsLogin> Recevoir(IGestionDonneesAnnexes* ASource, IInterface* AMemorisation)
{
    DeclarerClassesLogin();
    TBytesStream flux;
    {
        TBinaryFormatter f(QStringConverter::Utf8, &flux, false);
        f.SerialiserObjet(dynamic_cast<TObject*>(ASource), TFSTout::Classe());
    }
    flux.SetPosition(0);
    TBinaryFormatter f(QStringConverter::Utf8, &flux, false);
    if (AMemorisation)
        f.SetContexteSerialisation(
            RefPtr<IContexteSerialisation>(NewObject<TContexteSerialisationMemorisationJeton>(AMemorisation)).Get());
    const RefPtr<IGestionDonneesAnnexes> g = f.DeserialiserInterfaceDe<IGestionDonneesAnnexes>(TFSTout::Classe());
    return RefPtr<TGestionDonneesAnnexesJetonsLogin>(dynamic_cast<TGestionDonneesAnnexesJetonsLogin*>(g.Get()));
}

class TSecurisationEssai : public TAvecInterfaces<TObjetInterfacable, IGestionSecurisationCompteServeur>
{
    VW_CLASS(TSecurisationEssai, TObjetInterfacable)
public:
    explicit TSecurisationEssai(bool ATerminee) : inherited(true), FTerminee(ATerminee) {}
    bool SecurisationTerminee() override { return FTerminee; }

private:
    bool FTerminee;
};

class TTraceEssai : public TAvecInterfaces<TObjetInterfacable, ITraceInvocationService>
{
    VW_CLASS(TTraceEssai, TObjetInterfacable)
public:
    TTraceEssai() : inherited(true) {}
    void Tracer(const QString& ALigne) override { Lignes << ALigne; }
    QStringList Lignes;
};

struct JetonsLoginServeur : ::testing::Test
{
    void SetUp() override
    {
        E.Sessions->DeclarerInstanciateurQui(RefPtr<IInstanciateurQui>(NewObject<TInstanciateurQuiEssai>()).Get());
        E.Sessions->CreerSessionApplicative();
    }
    void TearDown() override { E.Sessions->FermerSessionApplicative(); }

    TSessionsEssai E;
    RefPtr<TInterlocuteur> Pair{NewObject<TInterlocuteur>(8)};
};

} // namespace

TEST(JetonsLogin, PasDeDonneesSousLesTroisDrapeauxMemeSansJeton)
{
    const RefPtr<TMemorisationJetonLogin> memoire(NewObject<TMemorisationJetonLogin>());
    const RefPtr<TGestionDonneesAnnexesJetonsLogin> g(NewObject<TGestionDonneesAnnexesJetonsLogin>(memoire.Get(), nullptr));
    for (uint32_t drapeau : {0x10u, 0x100u, 0x800000u, 0x810110u}) {
        EXPECT_TRUE(Ecrire(g.Get(), drapeau).isEmpty()) << drapeau;
        EXPECT_FALSE(Lire(g.Get(), QByteArray(16, '\1'), drapeau)) << drapeau;
    }
    // any other call without a token is refused before anything is written
    EXPECT_EQ(MessageDe([&] { Ecrire(g.Get(), 0x20000); }), AccesInterdit);
}

TEST(JetonsLogin, OublierPuisAppel)
{
    const RefPtr<TMemorisationJetonLogin> memoire(NewObject<TMemorisationJetonLogin>());
    const RefPtr<TGestionDonneesAnnexesJetonsLogin> g(NewObject<TGestionDonneesAnnexesJetonsLogin>(memoire.Get(), nullptr));
    const TGUID jeton = TGUID::FromString("{00112233-4455-6677-8899-AABBCCDDEEFF}");
    memoire->Memoriser(jeton);
    // the token's 16 bytes in the GUID's layout
    EXPECT_EQ(Ecrire(g.Get(), 0).toHex(), "33221100554477668899aabbccddeeff");
    memoire->Oublier();
    EXPECT_TRUE(memoire->GetJeton().EstNul());
    EXPECT_EQ(MessageDe([&] { Ecrire(g.Get(), 0); }), AccesInterdit);
}

TEST(JetonsLogin, LeClientNAdoptePasLeJetonDUnAppelEntrant)
{
    const RefPtr<TMemorisationJetonLogin> memoire(NewObject<TMemorisationJetonLogin>());
    const TGUID mien = TGUID::Creer();
    memoire->Memoriser(mien);
    const RefPtr<TGestionDonneesAnnexesJetonsLogin> serveur(NewObject<TGestionDonneesAnnexesJetonsLogin>(nullptr, nullptr));
    const RefPtr<TGestionDonneesAnnexesJetonsLogin> recu = Recevoir(serveur.Get(), static_cast<IMemorisationJetonLogin*>(memoire.Get()));
    ASSERT_TRUE(recu);
    EXPECT_EQ(recu->Memorisation(), static_cast<IMemorisationJetonLogin*>(memoire.Get()));

    // a callback carrying the peer's token: read, never made the client's
    const TGUID autre = TGUID::Creer();
    EXPECT_FALSE(Lire(recu.Get(), autre.ToBytes(), 0));
    EXPECT_EQ(memoire->GetJeton(), mien);
    EXPECT_EQ(Ecrire(recu.Get(), 0), mien.ToBytes());
    // a null token in an incoming call is still refused; a short block is a read error
    EXPECT_EQ(MessageDe([&] { Lire(recu.Get(), QByteArray(16, '\0'), 0); }), AccesInterdit);
    EXPECT_THROW(Lire(recu.Get(), QByteArray(15, '\1'), 0), Exception);
}

TEST(JetonsLogin, ControleDeSecurisationResteActifAuxDeserialisations)
{
    const RefPtr<TMemorisationJetonLogin> memoire(NewObject<TMemorisationJetonLogin>());
    const RefPtr<TGestionDonneesAnnexesJetonsLogin> source(NewObject<TGestionDonneesAnnexesJetonsLogin>(nullptr, nullptr));
    const auto une = Recevoir(source.Get(), static_cast<IMemorisationJetonLogin*>(memoire.Get()));
    const auto deux = Recevoir(une.Get(), static_cast<IMemorisationJetonLogin*>(memoire.Get()));
    EXPECT_TRUE(une->ControleSecurisation());
    EXPECT_TRUE(deux->ControleSecurisation());
}

TEST(JetonsLogin, HorsContexteLExtensionDuProcessus)
{
    const RefPtr<TGestionDonneesAnnexesJetonsLogin> source(NewObject<TGestionDonneesAnnexesJetonsLogin>(nullptr, nullptr));
    EXPECT_EQ(MessageDe([&] { Recevoir(source.Get(), nullptr); }),
              "EExtensionNonSupportee_GraveNePasIgnorer: Extension non recensée " + IMemorisationJetonLogin::IID.ToString().toStdString());
    const RefPtr<TMemorisationJetonLogin> memoire(NewObject<TMemorisationJetonLogin>());
    TSingletonDictionnaireExtensions::AjouterExtensions({IMemorisationJetonLogin::IID},
                                                        static_cast<IMemorisationJetonLogin*>(memoire.Get()));
    const auto recu = Recevoir(source.Get(), nullptr);
    EXPECT_EQ(recu->Memorisation(), static_cast<IMemorisationJetonLogin*>(memoire.Get()));
    TSingletonDictionnaireExtensions::SupprimerExtension(IMemorisationJetonLogin::IID);
}

TEST_F(JetonsLoginServeur, DebuterTerminerDansLaSessionDuJeton)
{
    const RefPtr<ISessionUtilisateur> app = E.Accesseur->GetSessionCourante();
    const TGUID jeton = TGUID::Creer();
    const RefPtr<ISessionUtilisateur> client = E.Client(jeton, Pair.Get());
    const RefPtr<TGestionDonneesAnnexesJetonsLogin> g(NewObject<TGestionDonneesAnnexesJetonsLogin>(nullptr, E.Sessions.Get()));

    // the server's own calls carry its current session: the application's has no token
    EXPECT_EQ(MessageDe([&] { Ecrire(g.Get(), 0); }), AccesInterdit);

    const QByteArray bloc = jeton.ToBytes();
    const RefPtr<ITransactionBackendServices> t = Lire(g.Get(), bloc, 0);
    ASSERT_TRUE(t);
    const RefPtr<TTraceEssai> trace(NewObject<TTraceEssai>());
    t->Debuter(static_cast<ITraceInvocationService*>(trace.Get()));
    EXPECT_EQ(E.Accesseur->GetSessionCourante(), client);
    t->Terminer(true);
    EXPECT_EQ(E.Accesseur->GetSessionCourante(), app);

    // the trace names the session by a short digest, never by its token
    ASSERT_EQ(trace->Lignes.size(), 1);
    EXPECT_EQ(trace->Lignes[0], "Invocation de service pour la session " + EmpreinteCourteSession(jeton));
    EXPECT_FALSE(trace->Lignes[0].contains(jeton.ToString().mid(1, 8)));

    // an unknown token is refused and the context stays
    const RefPtr<ITransactionBackendServices> t2 = Lire(g.Get(), TGUID::Creer().ToBytes(), 0);
    EXPECT_THROW(t2->Debuter(nullptr), Exception);
    EXPECT_EQ(E.Accesseur->GetSessionCourante(), app);
}

TEST_F(JetonsLoginServeur, SecurisationIncompleteRefuseeSaufDrapeau)
{
    const RefPtr<ISessionUtilisateur> app = E.Accesseur->GetSessionCourante();
    const TGUID jeton = TGUID::Creer();
    const RefPtr<ISessionUtilisateur> client = E.Client(jeton, Pair.Get());
    client->AjouterExtension(IGestionSecurisationCompteServeur::IID,
                             static_cast<IGestionSecurisationCompteServeur*>(NewObject<TSecurisationEssai>(false)));
    const RefPtr<TGestionDonneesAnnexesJetonsLogin> g(NewObject<TGestionDonneesAnnexesJetonsLogin>(nullptr, E.Sessions.Get()));
    const QByteArray bloc = jeton.ToBytes();

    const RefPtr<ITransactionBackendServices> t = Lire(g.Get(), bloc, 0);
    EXPECT_EQ(MessageDe([&] { t->Debuter(nullptr); }), AccesInterdit);
    EXPECT_EQ(E.Accesseur->GetSessionCourante(), app);
    t->Terminer(false);
    EXPECT_EQ(E.Accesseur->GetSessionCourante(), app);

    // the call flagged 0x20000 skips the check
    const RefPtr<ITransactionBackendServices> libre = Lire(g.Get(), bloc, 0x20000);
    libre->Debuter(nullptr);
    EXPECT_EQ(E.Accesseur->GetSessionCourante(), client);
    libre->Terminer(true);
    EXPECT_EQ(E.Accesseur->GetSessionCourante(), app);
}
