/*
 * Plays two processes inside one test: a console that owns a progress factory and a server that
 * owns a long job. The console calls Traiter through a proxy and versLeServeur; the job receives a
 * proxy of the factory, and its progress calls go back through versLaConsole to TFabriqueTest,
 * which writes them in Journal. The two TListeProxiesServicesInvocables keep the sides apart, so
 * each call has to go through a loopback invoker. A second test pins down the description
 * generated for the factory interface: its identifier, method order and option parameter.
 */
#include "serialisation/invocation/ServiceFabriqueProgression.h"
#include "serialisation/invocation/LoopbackInvoker.h"
#include <gtest/gtest.h>

// The return type and the method name come first, then one (type, name) pair for each parameter.
// The factory is a RefPtr passed by value, so it travels towards the job and nothing is written
// back into the caller's variable.
#define VW_SERVICE_ITraitementLongTest(METHODE) \
    METHODE(void, Traiter, (RefPtr<IFabriqueProgressionAsync>, AFabrique), (int32_t, AEtapes))
VW_SERVICE_INVOCABLE(ITraitementLongTest, "{7C1E3A90-2B4D-4F68-8E17-3D5A9B0C2E84}", VW_SERVICE_ITraitementLongTest)

namespace {

using O = TVWPatienceOption;

// The console's factory: what the wait windows would show.
class TFabriqueTest : public TAvecInterfaces<TServiceInvocable, IFabriqueProgressionAsync>
{
    VW_CLASS(TFabriqueTest, TServiceInvocable)
public:
    using inherited::inherited;
    void Instancier(const TGUID& AId, TVWPatienceOptions AOptions, const QString& ACaption) override
    {
        // Stored before Noter runs, because Noter compares against it: in the other order this
        // first entry would be checked against the previous Id and marked as foreign.
        Id = AId;
        Noter(QStringLiteral("Instancier %1 %2").arg(*AOptions.Octets()).arg(ACaption), AId);
    }
    void Liberer(const TGUID& AId) override { Noter(QStringLiteral("Liberer"), AId); }
    void Afficher(const TGUID& AId) override { Noter(QStringLiteral("Afficher"), AId); }
    void Masquer(const TGUID& AId) override { Noter(QStringLiteral("Masquer"), AId); }
    void SetChangeTitre(const TGUID& AId, const QString& ATexte) override { Noter(QStringLiteral("Titre ") + ATexte, AId); }
    void SetTexteInfo(const TGUID& AId, const QString& ATexte) override { Noter(QStringLiteral("Info ") + ATexte, AId); }
    void SetValeur(const TGUID& AId, int32_t AValeur) override { Noter(QStringLiteral("Valeur %1").arg(AValeur), AId); }
    void SetValeurMin(const TGUID& AId, int32_t AValeur) override { Noter(QStringLiteral("Min %1").arg(AValeur), AId); }
    void SetValeurMax(const TGUID& AId, int32_t AValeur) override { Noter(QStringLiteral("Max %1").arg(AValeur), AId); }
    void SetOptions(const TGUID& AId, TVWPatienceOptions AOptions) override
    {
        Noter(QStringLiteral("Options %1").arg(*AOptions.Octets()), AId);
    }

    TGUID Id;
    QStringList Journal;

protected:
    // The test builds its remote factory with the same 0x80000000, so both sides name this object
    // alike; the job uses Pour without an argument on both sides.
    void DeclarerProxies() override { AjouterProxy(TProxyGeneriqueServiceInvocable::Pour<IFabriqueProgressionAsync>(0x80000000).Get()); }

private:
    // An entry whose identifier differs from the one given to Instancier gets a trailing " ?", as
    // in "Valeur 4 ?". Comparing Journal as plain text therefore also checks that the identifier
    // arrived intact.
    void Noter(const QString& ATexte, const TGUID& AId) { Journal << (AId == Id ? ATexte : ATexte + QStringLiteral(" ?")); }
};

// The server's long job, which reports through whatever factory it is handed.
class TTraitementLongTest : public TAvecInterfaces<TServiceInvocable, ITraitementLongTest>
{
    VW_CLASS(TTraitementLongTest, TServiceInvocable)
public:
    TTraitementLongTest(TListeProxiesServicesInvocables* AListe, IInvocateurService* AVersLaConsole)
        : inherited(AListe), FVersLaConsole(AVersLaConsole) {}
    void Traiter(RefPtr<IFabriqueProgressionAsync> AFabrique, int32_t AEtapes) override
    {
        // On failure this leaves Traiter only, not the test that called it; the test then fails on
        // the journal as well.
        ASSERT_TRUE(AFabrique);
        // What the communication layer does for a proxy that arrives as a parameter.
        Interroger<IProxyServiceInvocable>(AFabrique)->SetInvocateur(FVersLaConsole.Get());
        // The indicator is held by p until Traiter ends, which is why the journal is expected to
        // close with Liberer although nothing here calls it.
        const RefPtr<IProgression> p = CreerProgressionFabriqueAsync(
            AFabrique.Get(), {O::VWPOAvecInterruption, O::VWPOPourcentageProgression}, QStringLiteral("Copie"));
        Interruptible = p->GetOptions().Contient(O::VWPOAvecInterruption);
        p->SetValeurMax(AEtapes);
        p->SetValeur(AEtapes);
    }
    // Starts as true so that the EXPECT_FALSE of the test also proves that Traiter ran and
    // assigned it.
    bool Interruptible = true;

protected:
    void DeclarerProxies() override { AjouterProxy(TProxyGeneriqueServiceInvocable::Pour<ITraitementLongTest>().Get()); }

private:
    RefPtr<IInvocateurService> FVersLaConsole;
};

TEST(ServiceFabriqueProgression, FabriqueDistanteRecueEnParametre)
{
    // Declared outside the inner block: the RefPtr variables are released when that block ends,
    // and the lists are emptied only afterwards.
    TListeProxiesServicesInvocables console, serveur;
    {
        const RefPtr<TFabriqueTest> fabrique(NewObject<TFabriqueTest>(&console));
        const RefPtr<LoopbackInvoker> versLaConsole(NewObject<LoopbackInvoker>(&console));
        // Needed for the check on DerniereRequete at the end of the block.
        versLaConsole->GarderDerniers(true);
        const RefPtr<TTraitementLongTest> traitement(NewObject<TTraitementLongTest>(&serveur, versLaConsole.Get()));
        const RefPtr<LoopbackInvoker> versLeServeur(NewObject<LoopbackInvoker>(&serveur));

        const auto proxy = TProxyGeneriqueServiceInvocable::Pour<ITraitementLongTest>();
        proxy->SetInvocateur(versLeServeur.Get());
        // The console hands the proxy of its factory, as its serialiser of factories does.
        const RefPtr<IFabriqueProgressionAsync> fabriqueDistante =
            Interroger<IFabriqueProgressionAsync>(TProxyGeneriqueServiceInvocable::Pour<IFabriqueProgressionAsync>(0x80000000));
        Interroger<ITraitementLongTest>(proxy)->Traiter(fabriqueDistante, 4);

        // Through the server's indicator, each change came back to the console's factory.
        EXPECT_FALSE(traitement->Interruptible);   // a remote factory cannot report an interruption
        // The journal is read as soon as Traiter returns, so the whole chain must have run by
        // then. Two options were asked for, but 16 has a single bit set: the interruption option
        // was dropped on the way. The 4 of AEtapes gives both "Max 4" and "Valeur 4", in the order
        // of the calls.
        EXPECT_EQ(fabrique->Journal, QStringList({QStringLiteral("Instancier 16 Copie"), QStringLiteral("Max 4"),
                                                  QStringLiteral("Valeur 4"), QStringLiteral("Liberer")}));
        EXPECT_EQ(versLaConsole->DerniereRequete().size(), 16);   // Liberer: the identifier alone
    }
    console.Vider();
    serveur.Vider();
}

TEST(ServiceFabriqueProgression, DescriptionDansLOrdreDeLInterface)
{
    const RefPtr<TInfoServiceInvocable> d = DescriptionDe<IFabriqueProgressionAsync>();
    EXPECT_EQ(d->GetGuid(), TGUID::Parse("{894EF628-A664-48B0-9B11-8D16CFE8ECC8}"));
    QStringList noms;
    // The interface's own methods start at index 3; the three entries before them are left out of
    // the comparison.
    for (int32_t i = 3; i < d->GetNombreMethodes(); ++i) noms << d->GetMethode(i)->Nom;
    EXPECT_EQ(noms, QStringList({"Instancier", "Liberer", "Afficher", "Masquer", "SetChangeTitre", "SetTexteInfo",
                                 "SetValeur", "SetValeurMin", "SetValeurMax", "SetOptions"}));
    // The options are a set of one byte, passed by value.
    const TInfoParametreServiceInvocable* options = d->GetMethodeParNom(QStringLiteral("SetOptions"))->GetParametre(1);
    EXPECT_EQ(options->GetTaille(), 1);
    // TTraitsParametre also puts mpRegles32En64 in the ModesAPriori of a set; the Modes read here
    // are expected to hold mpEntrant alone.
    EXPECT_EQ(options->Modes, TypeModesParametre{TypeModeParametre::mpEntrant});
    EXPECT_TRUE(d->SansParametreSortant(true));
}

} // namespace
