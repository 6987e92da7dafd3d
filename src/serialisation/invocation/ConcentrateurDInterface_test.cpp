#include "core/Diagnostic.h"
#include "serialisation/invocation/LoopbackInvoker.h"
#include <gtest/gtest.h>

#define VW_SERVICE_IAbonneTest(METHODE)                                                    \
    METHODE(void, Noter, (int32_t, AValeur), (const QString&, ATexte))                      \
    METHODE(void, Peser, (int32_t, AIndice), (double, APoids))
VW_SERVICE_INVOCABLE(IAbonneTest, "{2E8A4F61-0C3B-4D7E-9A15-6B2C8D0E1F73}", VW_SERVICE_IAbonneTest)

#define VW_SERVICE_IAutreTest(METHODE) METHODE(void, Rien, (int32_t, A))
VW_SERVICE_INVOCABLE(IAutreTest, "{2E8A4F61-0C3B-4D7E-9A15-6B2C8D0E1F74}", VW_SERVICE_IAutreTest)

namespace {

class TAbonneTest : public TAvecInterfaces<TObjetInterfacable, IAbonneTest>
{
    VW_CLASS(TAbonneTest, TObjetInterfacable)
public:
    TAbonneTest() : inherited(true) {}
    void Noter(int32_t AValeur, const QString& ATexte) override { Journal << QStringLiteral("%1 %2").arg(AValeur).arg(ATexte); }
    void Peser(int32_t AIndice, double APoids) override { Journal << QStringLiteral("%1:%2").arg(AIndice).arg(APoids); }
    QStringList Journal;
};

// A multicast invoker as the communication layer makes one: its concentrator is aggregated in
// it and every call of the fan-out interface reaches each subscriber.
class TInvocateurTest : public TAvecInterfaces<TObjetInterfacable, IAvecInfoServiceInvocable>, public IInvocateurMethodes
{
    VW_CLASS(TInvocateurTest, TObjetInterfacable)
public:
    TInvocateurTest()
        : inherited(true), FConcentrateur(NewObject<TConcentrateurInvocateurMultiple>(static_cast<IInterface*>(this), this))
    {
        FDescription = DescriptionDe<IAbonneTest>();
        FConcentrateur->GenererCodesInjectes(FDescription.Get());
    }
    ~TInvocateurTest() override { FreeObject(FConcentrateur); }

    RefPtr<IInfoServiceInvocable> GetInfoService() override { return FDescription; }
    void InvoquerMethode(int32_t AIndice, TContexteAppel& AContexte) override
    {
        for (const RefPtr<IInterface>& a : Abonnes) FConcentrateur->TransmettreAppel(a.Get(), AIndice, AContexte);
    }
    RefPtr<IAbonneTest> Diffuseur() { return Interroger<IAbonneTest>(RefPtr<IInterface>(static_cast<IInterface*>(this))); }

    QList<RefPtr<IInterface>> Abonnes;

protected:
    bool GetInterface(const TGUID& AIid, void** AObj) override
    {
        return inherited::GetInterface(AIid, AObj) || FConcentrateur->DonnerInterfaceDynamique(AIid, AObj);
    }

private:
    TConcentrateurInvocateurMultiple* FConcentrateur;
    RefPtr<IInfoServiceInvocable> FDescription;
};

QStringList GErreursInternes;
void NoterErreurInterne(const QString& AMessage) { GErreursInternes << AMessage; }

const QString CodeLibere = QStringLiteral("Tentative d'accès à du code dynamique libéré.");

TEST(ConcentrateurInvocateurMultiple, DiffuseChaqueAppelAuxAbonnes)
{
    const RefPtr<TAbonneTest> a1(NewObject<TAbonneTest>()), a2(NewObject<TAbonneTest>());
    const RefPtr<TInvocateurTest> invocateur(NewObject<TInvocateurTest>());
    invocateur->Abonnes = {Interroger<IInterface>(a1), Interroger<IInterface>(a2)};
    {
        const RefPtr<IAbonneTest> diffuseur = invocateur->Diffuseur();
        ASSERT_TRUE(diffuseur);
        // Its counting and its identity are the invoker's.
        EXPECT_EQ(invocateur->NbReferences(), 2);
        EXPECT_EQ(Interroger<IInterface>(diffuseur).Get(), static_cast<IInterface*>(invocateur.Get()));
        diffuseur->Noter(3, QStringLiteral("trois"));
        diffuseur->Peser(1, 2.5);   // a floating-point argument reaches each subscriber intact
    }
    EXPECT_EQ(invocateur->NbReferences(), 1);
    const QStringList attendu = {QStringLiteral("3 trois"), QStringLiteral("1:2.5")};
    EXPECT_EQ(a1->Journal, attendu);
    EXPECT_EQ(a2->Journal, attendu);
}

TEST(ConcentrateurDInterface, AppelApresDestructionLeveUneErreur)
{
    const auto precedent = DefinirGestionnaireErreurInterne(&NoterErreurInterne);
    GErreursInternes.clear();
    IAbonneTest* perime = nullptr;
    {
        const RefPtr<TInvocateurTest> invocateur(NewObject<TInvocateurTest>());
        perime = invocateur->Diffuseur().Get();   // held without a reference, as a stale pointer is
    }
    // The invoker and its concentrator are gone; the method table they handed out is not.
    for (const auto& appel : std::initializer_list<std::function<void()>>{
             [&] { perime->Noter(1, QStringLiteral("après")); },
             [&] { perime->Peser(1, 1.0); },
             [&] { perime->AddRef(); },
             [&] {
                 void* p = nullptr;
                 perime->QueryInterface(IInterface::IID, &p);
             },
         }) {
        try {
            appel();
            ADD_FAILURE();
        } catch (const Exception& E) {
            EXPECT_EQ(E.Message(), CodeLibere);
        }
    }
    // Release cannot raise (it runs in destructors): it reports.
    EXPECT_EQ(perime->Release(), 0);
    EXPECT_EQ(GErreursInternes, QStringList{CodeLibere});
    DefinirGestionnaireErreurInterne(precedent);

    // A new concentrator of the same interface takes the disarmed table back.
    const RefPtr<TInvocateurTest> suivant(NewObject<TInvocateurTest>());
    EXPECT_EQ(suivant->Diffuseur().Get(), perime);
}

uint64_t GMaintenant = 0;
uint64_t Horloge() { return GMaintenant; }

TEST(InjecteurCode, RecyclageEtExpiration)
{
    GMaintenant = 1000;
    TInjecteurCode injecteur(&Horloge);
    TConcentrateurDInterface* c = nullptr;   // arming needs no live concentrator here
    TypeInterfaceDynamique a = injecteur.AllouerMemoire(DeclarationDe<IAbonneTest>(), c);
    TInterfaceDynamique* adresse = a.get();
    injecteur.LibererMemoire(std::move(a));
    EXPECT_EQ(injecteur.NombreARecycler(), 1);

    // Whatever its age, a released table of the same interface is taken back first.
    GMaintenant += TInjecteurCode::DelaiRecyclageMs + 1;
    TypeInterfaceDynamique b = injecteur.AllouerMemoire(DeclarationDe<IAbonneTest>(), c);
    EXPECT_EQ(b.get(), adresse);
    injecteur.LibererMemoire(std::move(b));

    // Another interface does not take it; once its ten minutes are over it is freed.
    GMaintenant += TInjecteurCode::DelaiRecyclageMs - 1;
    TypeInterfaceDynamique autre = injecteur.AllouerMemoire(DeclarationDe<IAutreTest>(), c);
    EXPECT_EQ(injecteur.NombreARecycler(), 1);
    GMaintenant += 1;
    injecteur.LibererMemoire(std::move(autre));
    EXPECT_EQ(injecteur.NombreARecycler(), 1);   // only the one just released
}

} // namespace
