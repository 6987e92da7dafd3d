/*
 * Exercises one service interface, IServiceOptionsTest, whose declaration replaces serialisers,
 * couples a count to an array and keeps an argument beyond its call. A test gets its client proxy
 * from the fixture's Recu, which writes the server's description through a binary formatter, reads
 * it back and attaches the loopback invoker. Calls on that proxy go through the invoker, built on
 * the same service list as TServiceOptionsTest, so the tests can compare results, request and
 * reply bytes, and the service's own fields. SetUp creates the service and the invoker first,
 * since Recu hands the invoker to the proxy it returns.
 */
#include "serialisation/BinaryFormatter.h"
#include "serialisation/invocation/LoopbackInvoker.h"
#include "testing/OctetsBinaires.h"
#include <QtEndian>
#include <gtest/gtest.h>

// An array whose count travels as another parameter, as a peer's array and count pair: only
// the elements are on the wire, as many as the coupled container holds.
class TSerialisateurTableauCompte : public TSerialisateurParametreTableauDynamique
{
    VW_OBJET_SERIALISABLE(TSerialisateurTableauCompte, TSerialisateurParametreTableauDynamique)
public:
    // The count is not written here, because its own parameter already puts it on the wire. A list
    // whose length differs from the count throws before any element goes out: Sommer(2, {1})
    // compares 1 with 2 and fails.
    void EcrireValeur(TConteneurParametre* C, IFormatter* F, TypeClasseFormatSerialisation AFormat, bool AEnPlace) override
    {
        const int32_t n = Compte(C);
        if (FStockage.Longueur(C->AdresseValeur()) != n) throw Exception(QStringLiteral("compte faux"));
        if (n > 0) EcrireElements(C, F, AFormat, AEnPlace, FStockage.Elements(C->AdresseValeur()), n);
    }
    // Needs the coupled container to hold its value already. It does because ANombre is declared
    // before AValeurs, and the request bytes follow that order.
    void LireValeur(TConteneurParametre* C, IFormatter* F, TypeClasseFormatSerialisation AFormat, bool AEnPlace) override
    {
        const int32_t n = Compte(C);
        // The count comes from the other side, so it is checked before it sizes the array.
        VerifierNombreElements(F, n);
        FStockage.Redimensionner(C->AdresseValeur(), n);
        if (n > 0) LireElements(C, F, AFormat, AEnPlace, FStockage.Elements(C->AdresseValeur()), n);
    }

private:
    // Exactly one coupling is required, and its value is read through a raw cast, so the parameter
    // used as count must be an int32_t, as ANombre is.
    static int32_t Compte(TConteneurParametre* C)
    {
        if (C->GetNombreConteneursCouples() != 1) throw Exception(QStringLiteral("pas de couplage"));
        return *static_cast<const int32_t*>(C->GetConteneursCouples(0)->AdresseValeur());
    }
};

// Article numbers as a record table's serialiser would send them: big-endian.
class TSerialisateurNumeroArticle : public TSerialisateurParametreRaw
{
    VW_OBJET_SERIALISABLE(TSerialisateurNumeroArticle, TSerialisateurParametreRaw)
public:
    TSerialisateurNumeroArticle() : TSerialisateurParametreRaw(4, 4) {}
    // Writes 0x01020304 as the bytes 01 02 03 04; the type's usual serialiser, still used for the
    // result, starts with the lowest byte. LireValeur must apply the opposite conversion.
    void EcrireValeur(TConteneurParametre* C, IFormatter* F, TypeClasseFormatSerialisation, bool) override
    {
        const uint32_t v = qToBigEndian(*static_cast<const uint32_t*>(C->AdresseValeur()));
        F->EcrireBuffer(&v, 4);
    }
    void LireValeur(TConteneurParametre* C, IFormatter* F, TypeClasseFormatSerialisation, bool) override
    {
        uint32_t v = 0;
        F->LireBuffer(&v, 4);
        *static_cast<uint32_t*>(C->AdresseValeur()) = qFromBigEndian(v);
    }
};

// Counts its living instances: whether a call freed a value shows without touching it.
class TObjetCompte : public TObjetSerialisable
{
    VW_OBJET_SERIALISABLE(TObjetCompte, TObjetSerialisable)
public:
    explicit TObjetCompte(bool ALiberationAuto = false) : TObjetSerialisable(ALiberationAuto) { ++Vivants; }
    ~TObjetCompte() override { --Vivants; }
    void Serialiser(IFormatter* F, TypeClasseFormatSerialisation) override { F->EcrireInteger(Valeur); }
    void Deserialiser(IFormatter* F, TypeClasseFormatSerialisation) override { Valeur = F->LireInteger(); }
    int32_t Valeur = 0;
    // Shared by all instances and not reset between tests, so a test must compare against a value
    // it read beforehand.
    static inline int32_t Vivants = 0;
};

// AValeurs names the parameter it uses, ANombre, and that name becomes the coupling in the
// description. Garder and Regarder take the same type and differ only in NePasLibererLaValeur,
// which isolates the effect of that option. Suivant replaces the serialiser of its argument, not
// of its result.
#define VW_SERVICE_IServiceOptionsTest(METHODE)                                                         \
    METHODE(int32_t, Sommer, (int32_t, ANombre),                                                         \
            (const QList<int32_t>&, AValeurs, Utilise("ANombre"), Serialisateur<TSerialisateurTableauCompte>())) \
    METHODE(void, Garder, (TObjetCompte*, AObjet, NePasLibererLaValeur))                                \
    METHODE(void, Regarder, (TObjetCompte*, AObjet))                                                    \
    METHODE(uint32_t, Suivant, (uint32_t, ANumero, Serialisateur<TSerialisateurNumeroArticle>()))
VW_SERVICE_INVOCABLE(IServiceOptionsTest, "{5B7D2C19-8E44-4A0F-9C31-7A2E6D1B0F42}", VW_SERVICE_IServiceOptionsTest)

namespace {

class TServiceOptionsTest : public TAvecInterfaces<TServiceInvocable, IServiceOptionsTest>
{
    VW_CLASS(TServiceOptionsTest, TServiceInvocable)
public:
    using inherited::inherited;
    ~TServiceOptionsTest() override { FreeObject(Garde); }

    int32_t Sommer(int32_t ANombre, const QList<int32_t>& AValeurs) override
    {
        // The factor keeps count and sum apart in one number: 3 and {7, 8, 9} give 3000 + 24 =
        // 3024.
        int32_t s = ANombre * 1000;
        for (int32_t v : AValeurs) s += v;
        return s;
    }
    void Garder(TObjetCompte* AObjet) override
    {
        // The service owns what it keeps, so a second call must free the earlier object before the
        // pointer is replaced; the destructor frees the last one.
        FreeObject(Garde);
        Garde = AObjet;
    }
    // Copies the number and not the pointer, because this argument is freed when the call ends. A
    // null argument leaves -1.
    void Regarder(TObjetCompte* AObjet) override { Vu = AObjet ? AObjet->Valeur : -1; }
    uint32_t Suivant(uint32_t ANumero) override { return ANumero + 1; }

    TObjetCompte* Garde = nullptr;
    int32_t Vu = 0;

protected:
    void DeclarerProxies() override
    {
        // The flags a description read in the V1 form carries, whatever its writer held.
        const RefPtr<TInfoServiceInvocable> d = DescriptionDe<IServiceOptionsTest>();
        d->AutorisationsSpeciales = 0x100;
        AjouterProxy(RefPtr<TProxyGeneriqueServiceInvocable>(NewObject<TProxyGeneriqueServiceInvocable>(d.Get(), 0xFFFFFFFF, false)).Get());
    }
};

class OptionsDeclareesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TSerialisateurTableauCompte::DeclarerMetaInfoClasse();
        TSerialisateurNumeroArticle::DeclarerMetaInfoClasse();
        TObjetCompte::DeclarerMetaInfoClasse();
        Service = RefPtr<TServiceOptionsTest>(NewObject<TServiceOptionsTest>(&Liste));
        Invocateur = RefPtr<LoopbackInvoker>(NewObject<LoopbackInvoker>(&Liste));
        Invocateur->GarderDerniers(true);
    }
    // Empties the list while Service and Invocateur still hold their references, before the
    // fixture's members are destroyed.
    void TearDown() override { Liste.Vider(); }

    // The server's proxy as a client receives it in that form, carried by the loopback; AModifier
    // plays a peer whose description differs.
    RefPtr<IServiceOptionsTest> Recu(TypeClasseFormatSerialisation AFormat,
                                     const std::function<void(TInfoServiceInvocable*)>& AModifier = {})
    {
        const RefPtr<TProxyGeneriqueServiceInvocable> serveur = TProxyGeneriqueServiceInvocable::Pour<IServiceOptionsTest>();
        auto* d = dynamic_cast<TInfoServiceInvocable*>(serveur->GetInfoService().Get());
        d->AutorisationsSpeciales = 0x100;   // as the server's own description
        // Must run before the description is written, so that the change travels to the receiving
        // side.
        if (AModifier) AModifier(d);
        std::unique_ptr<TBinaryFormatter, FreeObjectDeleter> f(NewObject<TBinaryFormatter>());
        f->SerialiserInterface(static_cast<IProxyServiceInvocable*>(serveur.Get()), AFormat);
        // Writing left the stream at its end; reading starts again from the first byte.
        f->GetFlux()->SetPosition(0);
        const RefPtr<IProxyServiceInvocable> recu = f->DeserialiserInterfaceDe<IProxyServiceInvocable>(AFormat);
        recu->SetInvocateur(Invocateur.Get());
        return Interroger<IServiceOptionsTest>(recu);
    }

    TListeProxiesServicesInvocables Liste;
    RefPtr<TServiceOptionsTest> Service;
    RefPtr<LoopbackInvoker> Invocateur;
};

TEST_F(OptionsDeclareesTest, TableauEtCompteCouplesDansLesDeuxFormes)
{
    for (TypeClasseFormatSerialisation format : {TFSTout::Classe(), TFSSerialisationGeneriqueV1::Classe()}) {
        const RefPtr<IServiceOptionsTest> s = Recu(format);
        ASSERT_TRUE(s) << format->Nom;
        EXPECT_EQ(s->Sommer(3, {7, 8, 9}), 3024) << format->Nom;
        // The count once, then the elements alone.
        EXPECT_EQ(Invocateur->DerniereRequete(), Le32(3) + Le32(7) + Le32(8) + Le32(9)) << format->Nom;
        EXPECT_EQ(s->Sommer(0, {}), 0) << format->Nom;
        EXPECT_THROW(s->Sommer(2, {1}), Exception) << format->Nom;
    }
    // The declaration's coupling is in the description, and travels in the full form.
    const RefPtr<TInfoServiceInvocable> d = DescriptionDe<IServiceOptionsTest>();
    const TInfoMethodeServiceInvocable* m = d->GetMethodeParNom(QStringLiteral("Sommer"));
    ASSERT_EQ(m->InfoCouplages.size(), 1u);
    // Paths hold parameter indexes, and Result takes index 0 in a function: ANombre is 1 and
    // AValeurs is 2.
    EXPECT_EQ(m->InfoCouplages[0].CheminParamUtilisateur, std::vector<int32_t>{2});
    EXPECT_EQ(m->InfoCouplages[0].CheminParamUtilise, std::vector<int32_t>{1});
}

TEST_F(OptionsDeclareesTest, CouplagesDifferentsRefuses)
{
    const auto message = [](const char* AMethode) {
        return QStringLiteral("La description du service IServiceOptionsTest reçue de l'interlocuteur ne correspond pas "
                              "à sa déclaration locale : les couplages des paramètres de la méthode %1 y sont autres.")
            .arg(QLatin1String(AMethode));
    };
    // The first change removes the coupling, the second keeps one but alters its path from {1} to
    // {1, 0}, so both the number of couplings and their content must be compared.
    const std::function<void(TInfoMethodeServiceInvocable*)> modifications[] = {
        [](TInfoMethodeServiceInvocable* m) { m->InfoCouplages.clear(); },
        [](TInfoMethodeServiceInvocable* m) { m->InfoCouplages[0].CheminParamUtilise = {1, 0}; },
    };
    for (const auto& modifier : modifications) {
        const auto pair = [&](TInfoServiceInvocable* d) { modifier(d->GetMethodeParNom(QStringLiteral("Sommer"))); };
        try {
            Recu(TFSTout::Classe(), pair);
            // Reached only if Recu returns: the refusal has to come while the proxy is being
            // received, before any call.
            ADD_FAILURE();
        } catch (const Exception& E) {
            EXPECT_EQ(E.Message(), message("Sommer"));
        }
        // The V1 form carries no couplings: the local declaration's are used.
        const RefPtr<IServiceOptionsTest> s = Recu(TFSSerialisationGeneriqueV1::Classe(), pair);
        // Compte throws without exactly one coupling, so 1 * 1000 + 5 = 1005 also shows that a
        // coupling was in place.
        EXPECT_EQ(s->Sommer(1, {5}), 1005);
    }
}

TEST_F(OptionsDeclareesTest, ValeurGardeeSurvitALAppel)
{
    const RefPtr<IServiceOptionsTest> s = Recu(TFSTout::Classe());
    // Read just before the client's object is created. That object dies with its unique_ptr at the
    // end of the block, so the one instance left over is the service's.
    const int32_t avant = TObjetCompte::Vivants;
    {
        std::unique_ptr<TObjetCompte, FreeObjectDeleter> o(NewObject<TObjetCompte>());
        o->Valeur = 41;
        s->Garder(o.get());
        s->Regarder(o.get());
    }
    // The kept copy lives on in the service; the one only looked at was freed with the call.
    EXPECT_EQ(TObjetCompte::Vivants, avant + 1);
    ASSERT_TRUE(Service->Garde);
    EXPECT_EQ(Service->Garde->Valeur, 41);
    EXPECT_EQ(Service->Vu, 41);
    const RefPtr<TInfoServiceInvocable> d = DescriptionDe<IServiceOptionsTest>();
    // Garder returns nothing, so there is no Result and AObjet has index 0.
    EXPECT_TRUE(d->GetMethodeParNom(QStringLiteral("Garder"))->GetParametre(0)->NePasLibererLaValeur);
}

TEST_F(OptionsDeclareesTest, SerialisateurRemplaceDePartEtDAutre)
{
    // The proxy's description, the bytes and the executing side all use the replacement.
    const RefPtr<IServiceOptionsTest> s = Recu(TFSTout::Classe());
    EXPECT_EQ(s->Suivant(0x01020304), 0x01020305u);
    EXPECT_EQ(Invocateur->DerniereRequete().toHex(), "01020304");
    EXPECT_EQ(Invocateur->DerniereReponse(), Le32(0x01020305));   // the result keeps the type's serialiser
    const RefPtr<TInfoServiceInvocable> d = DescriptionDe<IServiceOptionsTest>();
    auto* p = d->GetMethodeParNom(QStringLiteral("Suivant"))->GetParametre(1);
    EXPECT_EQ(dynamic_cast<TObject*>(p->Serialisateur())->ClassName(), QStringLiteral("TSerialisateurNumeroArticle"));

    // A service that replaces it only in its own copy of the description does not bind.
    d->GetMethodeParNom(QStringLiteral("Sommer"))
        ->GetParametre(2)
        ->SetSerialisateur(RefPtr<ISerialisateurParametre>(NewObject<TSerialisateurParametreTableauDynamique>()).Get());
    // The changed parameter is AValeurs, given the plain dynamic array serialiser in place of the
    // declared one. The proxy's constructor must throw, so the mismatch shows without a call.
    EXPECT_THROW(NewObject<TProxyGeneriqueServiceInvocable>(d.Get(), 0xFFFFFFFF, false), Exception);
}

} // namespace
