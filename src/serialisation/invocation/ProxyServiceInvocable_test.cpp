#include "serialisation/BinaryFormatter.h"
#include "serialisation/ExceptionSerialisable.h"
#include "serialisation/invocation/LoopbackInvoker.h"
#include "serialisation/invocation/ServiceFabriqueProgression.h"
#include <QProcess>
#include <QTemporaryFile>
#include "testing/CheminsEssai.h"
#include "testing/OctetsBinaires.h"
#include <gtest/gtest.h>
#include <atomic>
#include <cstring>
#include <functional>
#include <latch>
#include <thread>

// An object whose state travels: by value, in place or through a var parameter.
class TObjetAppelTest : public TObjetSerialisable
{
    VW_OBJET_SERIALISABLE(TObjetAppelTest, TObjetSerialisable)
public:
    explicit TObjetAppelTest(bool ALiberationAuto = false, QString ANom = {})
        : TObjetSerialisable(ALiberationAuto), Nom(std::move(ANom)) {}
    void Serialiser(IFormatter* F, TypeClasseFormatSerialisation) override { F->EcrireString(Nom); }
    void Deserialiser(IFormatter* F, TypeClasseFormatSerialisation) override { Nom = F->LireString(); }
    QString Nom;
};

#define VW_SERVICE_IServiceAppelTest(METHODE)                                            \
    METHODE(void, Ajouter, (int32_t, A), (const QString&, B))                             \
    METHODE(int32_t, Calculer, (int32_t, A), (TSortie<QString>, B))                       \
    METHODE(void, Completer, (TEnPlace<TObjetAppelTest>, AObjet))                         \
    METHODE(void, Remplacer, (TObjetAppelTest*&, AObjet))                                 \
    METHODE(void, Echouer, (const QString&, AMessage), (bool, ASerialisable))             \
    METHODE(QString, Joindre, (const QList<QString>&, AListe), (QString&, ASeparateur))
VW_SERVICE_INVOCABLE(IServiceAppelTest, "{3C0F7A52-9A61-4C1B-8E0B-2D7A1B9C4E10}", VW_SERVICE_IServiceAppelTest)

#define VW_SERVICE_INotificationTest(METHODE) METHODE(void, Signaler, (int32_t, AValeur))
VW_SERVICE_INVOCABLE(INotificationTest, "{3C0F7A52-9A61-4C1B-8E0B-2D7A1B9C4E11}", VW_SERVICE_INotificationTest)

VW_ENUM(TypeSensAppelTest, uint8_t, saHaut, saBas);
#define VW_SERVICE_IValeursBrutesTest(METHODE) METHODE(int32_t, Noter, (bool, AOui), (TypeSensAppelTest, ASens))
VW_SERVICE_INVOCABLE(IValeursBrutesTest, "{3C0F7A52-9A61-4C1B-8E0B-2D7A1B9C4E12}", VW_SERVICE_IValeursBrutesTest)

#define VW_SERVICE_IOctetsAppelTest(METHODE) METHODE(QByteArray, Donner, (int32_t, ATaille))
VW_SERVICE_INVOCABLE(IOctetsAppelTest, "{3C0F7A52-9A61-4C1B-8E0B-2D7A1B9C4E15}", VW_SERVICE_IOctetsAppelTest)

#define VW_SERVICE_ILacheurTest(METHODE) METHODE(int32_t, Lacher, (int32_t, A), (const QString&, ATexte))
VW_SERVICE_INVOCABLE(ILacheurTest, "{3C0F7A52-9A61-4C1B-8E0B-2D7A1B9C4E14}", VW_SERVICE_ILacheurTest)

#if defined(__SANITIZE_ADDRESS__)
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*)(const volatile void*, size_t), void (*)(const volatile void*));
namespace ComptageAllocationsAppel {
thread_local bool GActif = false;
thread_local int64_t GNombre = 0;
void Noter(const volatile void*, size_t)
{
    if (GActif) ++GNombre;
}
void Ignorer(const volatile void*) {}

// The allocations AAction makes on this thread; -1 when the build cannot tell.
int64_t Compter(const std::function<void()>& AAction)
{
    static const bool installe = __sanitizer_install_malloc_and_free_hooks(&Noter, &Ignorer) != 0;
    if (!installe) return -1;
    GNombre = 0;
    GActif = true;
    AAction();
    GActif = false;
    return GNombre;
}
} // namespace ComptageAllocationsAppel
#else
namespace ComptageAllocationsAppel {
int64_t Compter(const std::function<void()>& AAction)
{
    AAction();
    return -1;
}
} // namespace ComptageAllocationsAppel
#endif

namespace {

struct TJournalService
{
    int32_t A = 0;
    QString B;
    int32_t Appels = 0;
    uint32_t AutorisationsMethode = 0;     // set on Ajouter by the service's own description
    uint32_t AutorisationsService = 0;
};

class TServiceAppelTest : public TAvecInterfaces<TServiceInvocable, IServiceAppelTest, INotificationTest>
{
    VW_CLASS(TServiceAppelTest, TServiceInvocable)
public:
    TServiceAppelTest(TListeProxiesServicesInvocables* AListe, TJournalService* AJournal)
        : inherited(AListe), FJournal(AJournal) {}

    void Ajouter(int32_t A, const QString& B) override
    {
        ++FJournal->Appels;
        FJournal->A = A;
        FJournal->B = B;
    }
    int32_t Calculer(int32_t A, TSortie<QString> B) override
    {
        B = QStringLiteral("x%1").arg(A);
        return A * 2;
    }
    void Completer(TEnPlace<TObjetAppelTest> AObjet) override { AObjet->Nom += QStringLiteral(" complété"); }
    void Remplacer(TObjetAppelTest*& AObjet) override
    {
        const QString nom = AObjet ? AObjet->Nom : QString();
        FreeObject(AObjet);
        AObjet = NewObject<TObjetAppelTest>(false, nom + QStringLiteral(" remplacé"));
    }
    void Echouer(const QString& AMessage, bool ASerialisable) override
    {
        if (ASerialisable) throw EExceptionSerialisableAvecTitre(AMessage, QStringLiteral("Titre"));
        throw EConvertError(AMessage);
    }
    QString Joindre(const QList<QString>& AListe, QString& ASeparateur) override
    {
        const QString r = AListe.join(ASeparateur);
        ASeparateur = QStringLiteral("[%1]").arg(ASeparateur);
        return r;
    }
    void Signaler(int32_t AValeur) override { FJournal->A = AValeur; ++FJournal->Appels; }

protected:
    void DeclarerProxies() override
    {
        const RefPtr<TInfoServiceInvocable> d = DescriptionDe<IServiceAppelTest>();
        d->AutorisationsSpeciales = FJournal->AutorisationsService;
        d->GetMethodeParNom(QStringLiteral("Ajouter"))->AutorisationsSpeciales = FJournal->AutorisationsMethode;
        AjouterProxy(RefPtr<TProxyGeneriqueServiceInvocable>(NewObject<TProxyGeneriqueServiceInvocable>(d.Get(), 0x40, false)).Get());
        AjouterProxy(TProxyGeneriqueServiceInvocable::Pour<INotificationTest>(0x80000000, true).Get());
    }

private:
    TJournalService* FJournal;
};

// Records the flags that the annex-data handler is given on the executing side.
class TAnnexesTest : public TAvecInterfaces<TObjetInterfacable, IGestionDonneesAnnexes>
{
    VW_CLASS(TAnnexesTest, TObjetInterfacable)
public:
    TAnnexesTest() : inherited(true) {}
    void EcrireDonneesAnnexes(IFormatter* F, uint32_t) override { F->EcrireInteger(77); }
    RefPtr<ITransactionBackendServices> LireDonneesAnnexes(IFormatter* F, uint32_t AAutorisations) override
    {
        Lues = AAutorisations;
        Valeur = F->LireInteger();
        return {};
    }
    uint32_t Lues = 0xFFFFFFFF;
    int32_t Valeur = 0;
};

// A service whose call drops, before it goes on, a reference that the call itself relies on:
// whatever is dropped must live until the call is over (ASan tells otherwise).
class TServiceLacheur : public TAvecInterfaces<TServiceInvocable, ILacheurTest>
{
    VW_CLASS(TServiceLacheur, TServiceInvocable)
public:
    TServiceLacheur(TListeProxiesServicesInvocables* AListe, std::function<void()> AAction, bool* ADetruit)
        : inherited(AListe), FAction(std::move(AAction)), FDetruit(ADetruit) {}
    ~TServiceLacheur() override { *FDetruit = true; }

    int32_t Lacher(int32_t A, const QString& ATexte) override
    {
        FAction();
        FTaille = int32_t(ATexte.size());   // its own members, after the drop
        return A + FBase + FTaille;
    }

protected:
    void DeclarerProxies() override { AjouterProxy(TProxyGeneriqueServiceInvocable::Pour<ILacheurTest>().Get()); }

private:
    std::function<void()> FAction;
    bool* FDetruit;
    int32_t FBase = 100;
    int32_t FTaille = 0;
};

class InvocationTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TObjetAppelTest::DeclarerMetaInfoClasse();
    }
    void TearDown() override { Liste.Vider(); }

    // The executing side's service, then a caller's proxy built from the local declaration.
    RefPtr<IServiceAppelTest> Demarrer(IGestionDonneesAnnexes* AAnnexes = nullptr)
    {
        Service = RefPtr<TServiceAppelTest>(NewObject<TServiceAppelTest>(&Liste, &Journal));
        Invocateur = RefPtr<LoopbackInvoker>(NewObject<LoopbackInvoker>(&Liste, AAnnexes));
        Invocateur->GarderDerniers(true);
        Proxy = TProxyGeneriqueServiceInvocable::Pour<IServiceAppelTest>();
        Proxy->SetInvocateur(Invocateur.Get());
        return Interroger<IServiceAppelTest>(Proxy);
    }

    TListeProxiesServicesInvocables Liste;
    TJournalService Journal;
    RefPtr<TServiceAppelTest> Service;
    RefPtr<LoopbackInvoker> Invocateur;
    RefPtr<TProxyGeneriqueServiceInvocable> Proxy;
};

TEST_F(InvocationTest, RequeteEtReponseDUnAppel)
{
    const RefPtr<IServiceAppelTest> s = Demarrer();
    ASSERT_TRUE(s);
    s->Ajouter(5, QStringLiteral("abc"));
    EXPECT_EQ(Invocateur->DerniereRequete().toHex(' '), "05 00 00 00 03 00 00 00 61 62 63");
    EXPECT_TRUE(Invocateur->DerniereReponse().isEmpty());
    EXPECT_EQ(Journal.A, 5);
    EXPECT_EQ(Journal.B, QStringLiteral("abc"));

    // The outputs come back last to first: the string, then the function's result.
    QString b;
    EXPECT_EQ(s->Calculer(21, b), 42);
    EXPECT_EQ(b, QStringLiteral("x21"));
    EXPECT_EQ(Invocateur->DerniereRequete(), Le32(21));
    EXPECT_EQ(Invocateur->DerniereReponse(), ChaineUtf8("x21") + Le32(42));

    // A var string goes and comes back; a managed result comes last.
    QString sep = QStringLiteral("-");
    EXPECT_EQ(s->Joindre({QStringLiteral("a"), QStringLiteral("b")}, sep), QStringLiteral("a-b"));
    EXPECT_EQ(sep, QStringLiteral("[-]"));
    EXPECT_EQ(Invocateur->DerniereReponse(), ChaineUtf8("[-]") + ChaineUtf8("a-b"));
}

TEST_F(InvocationTest, ObjetsEnPlaceEtParVariable)
{
    const RefPtr<IServiceAppelTest> s = Demarrer();
    // In place: the class name and content go, the content alone comes back into the same object.
    std::unique_ptr<TObjetAppelTest, FreeObjectDeleter> o(NewObject<TObjetAppelTest>(false, QStringLiteral("o")));
    s->Completer(o.get());
    EXPECT_EQ(o->Nom, QStringLiteral("o complété"));
    EXPECT_EQ(Invocateur->DerniereRequete(), ChaineUtf8("TOBJETAPPELTEST") + ChaineUtf8("o"));
    EXPECT_EQ(Invocateur->DerniereReponse(), ChaineUtf8("o complété"));

    // Var: a new object with its class name, stored in the variable; the old one is not freed.
    TObjetAppelTest* ancien = NewObject<TObjetAppelTest>(false, QStringLiteral("v"));
    TObjetAppelTest* v = ancien;
    s->Remplacer(v);
    ASSERT_NE(v, ancien);
    EXPECT_EQ(v->Nom, QStringLiteral("v remplacé"));
    EXPECT_EQ(ancien->Nom, QStringLiteral("v"));
    EXPECT_EQ(Invocateur->DerniereReponse(), ChaineUtf8("TOBJETAPPELTEST") + ChaineUtf8("v remplacé"));
    FreeObject(v);
    FreeObject(ancien);

    // Nothing could receive the state of an object that is not there.
    EXPECT_THROW(s->Completer(nullptr), Exception);
    const QByteArray nil = ChaineUtf8("NIL");
    EXPECT_THROW(Liste.InvoquerService(IServiceAppelTest::IID, 5, nil, {}, nullptr, nullptr, 0), Exception);
}

TEST_F(InvocationTest, ExceptionDuServeurRecreeeChezLAppelant)
{
    const RefPtr<IServiceAppelTest> s = Demarrer();
    try {
        s->Echouer(QStringLiteral("Base verrouillée"), true);
        FAIL();
    } catch (const EExceptionSerialisableAvecTitre& E) {
        EXPECT_EQ(E.Message(), QStringLiteral("Base verrouillée"));
        EXPECT_EQ(E.Titre(), QStringLiteral("Titre"));
    }
    try {
        s->Echouer(QStringLiteral("Nombre invalide"), false);
        FAIL();
    } catch (const EExceptionRendueSerialisable& E) {
        EXPECT_EQ(E.Message(), QStringLiteral("Nombre invalide"));
        EXPECT_EQ(E.NomClasseExceptionOrigine(), QStringLiteral("EConvertError"));
    }
    EXPECT_TRUE(Invocateur->Reponses()->AucunAppelEnAttente());
}

TEST_F(InvocationTest, OptionsDeSecuriteComparees)
{
    Journal.AutorisationsMethode = 0x100;
    const RefPtr<IServiceAppelTest> s = Demarrer();
    // The caller's declaration lacks 0x100: refused before anything is decoded or run.
    try {
        s->Ajouter(1, QStringLiteral("a"));
        FAIL();
    } catch (const Exception& E) {
        EXPECT_EQ(E.Message(),
                  QStringLiteral("Accès refusé, les options de sécurité de communication n'ont pas les valeurs attendues."));
    }
    EXPECT_EQ(Journal.Appels, 0);

    // A caller that holds the server's description sends its flags; 0x10 may differ.
    Invocateur->SetAutorisationsImposees(0x100 | 0x10, 0);
    s->Ajouter(2, QStringLiteral("b"));
    EXPECT_EQ(Journal.Appels, 1);
    Invocateur->SetAutorisationsImposees(0x100 | 0x200, 0);
    EXPECT_THROW(s->Ajouter(3, QStringLiteral("c")), Exception);
    EXPECT_EQ(Journal.Appels, 1);
}

TEST_F(InvocationTest, AuthentificationSelonLaDeclarationDuServeur)
{
    const RefPtr<TAnnexesTest> annexes(NewObject<TAnnexesTest>());
    const RefPtr<IServiceAppelTest> s = Demarrer(annexes.Get());
    // A caller that marks its request as a notification does not escape the login check.
    Invocateur->SetAutorisationsImposees(0x10 | 0x1000, 0);
    s->Ajouter(1, QStringLiteral("a"));
    EXPECT_EQ(annexes->Lues, 0x1000u);
    EXPECT_EQ(annexes->Valeur, 77);
    EXPECT_EQ(Journal.Appels, 1);

    // A service that declares itself a notification reads no login, whatever the caller says.
    Liste.Vider();
    Journal.AutorisationsService = 0x10;
    const RefPtr<IServiceAppelTest> n = Demarrer(annexes.Get());
    Invocateur->SetAutorisationsImposees(0, 0);
    annexes->Lues = 0xFFFFFFFF;
    n->Ajouter(2, QStringLiteral("b"));
    EXPECT_EQ(annexes->Lues, 0x10u);
    EXPECT_EQ(Journal.Appels, 2);
}

TEST_F(InvocationTest, IndiceDeMethodeHorsDuService)
{
    Demarrer();
    const QByteArray parametres = Le32(5) + ChaineUtf8("abc");
    for (int32_t indice : {0, 1, 2, 9, 1000, -1}) {
        try {
            Liste.InvoquerService(IServiceAppelTest::IID, indice, parametres, {}, nullptr, nullptr, 0);
            ADD_FAILURE() << indice;
        } catch (const EExceptionSerialisable& E) {
            EXPECT_EQ(E.Message(),
                      QStringLiteral("La méthode d'indice %1 n'existe pas dans le service IServiceAppelTest.").arg(indice));
        }
    }
    EXPECT_EQ(Journal.Appels, 0);
    try {
        Liste.InvoquerService(TGUID::Parse("{00000000-0000-0000-0000-000000000001}"), 3, parametres, {}, nullptr, nullptr, 0);
        FAIL();
    } catch (const EProxyNonRecense_GraveNePasIgnorer& E) {
        EXPECT_EQ(E.Message(), QStringLiteral("Service non recensé {00000000-0000-0000-0000-000000000001}"));
    }
}

TEST_F(InvocationTest, ProxyAsynchroneSansSortie)
{
    try {
        TProxyGeneriqueServiceInvocable::Pour<IServiceAppelTest>(0xFFFFFFFF, true);
        FAIL();
    } catch (const Exception& E) {
        EXPECT_EQ(E.Message(), QStringLiteral("Le service IServiceAppelTest ne peut pas être appelé sans attendre de "
                                              "réponse : sa méthode Calculer rend des valeurs."));
    }
    // One-way calls of a service without outputs: sent, run, nothing waits.
    Demarrer();
    const auto p = TProxyGeneriqueServiceInvocable::Pour<INotificationTest>(0xFFFFFFFF, true);
    p->SetInvocateur(Invocateur.Get());
    Interroger<INotificationTest>(p)->Signaler(9);
    EXPECT_EQ(Journal.A, 9);
    EXPECT_TRUE(Invocateur->Reponses()->AucunAppelEnAttente());
    EXPECT_EQ(Invocateur->Reponses()->DernierNumero(), 0);
}

// The server's proxies reach the caller serialised; the caller binds them to its declaration.
RefPtr<IProxyServiceInvocable> Transmettre(IProxyServiceInvocable* AProxy, TypeClasseFormatSerialisation AFormat)
{
    std::unique_ptr<TBinaryFormatter, FreeObjectDeleter> f(NewObject<TBinaryFormatter>());
    f->SerialiserInterface(AProxy, AFormat);
    f->GetFlux()->SetPosition(0);
    return f->DeserialiserInterfaceDe<IProxyServiceInvocable>(AFormat);
}

TEST_F(InvocationTest, ProxyRecuDuServeur)
{
    Journal.AutorisationsMethode = 0x100;
    Demarrer();
    for (TypeClasseFormatSerialisation format : {TFSTout::Classe(), TFSSerialisationGeneriqueV1::Classe()}) {
        const RefPtr<IProxyServiceInvocable> recu = Transmettre(Liste.GetProxy(IServiceAppelTest::IID).Get(), format);
        ASSERT_TRUE(recu) << format->Nom;
        recu->SetInvocateur(Invocateur.Get());
        const RefPtr<IServiceAppelTest> s = Interroger<IServiceAppelTest>(recu);
        ASSERT_TRUE(s) << format->Nom;
        // Its description carries the server's flags.
        s->Ajouter(4, QStringLiteral("d"));
        EXPECT_EQ(Journal.A, 4) << format->Nom;
        EXPECT_EQ(Invocateur->DernieresAutorisations() & 0x100, 0x100u) << format->Nom;
    }
    // A one-way proxy whose description has outputs is refused when read.
    const RefPtr<TProxyGeneriqueServiceInvocable> serveur = TProxyGeneriqueServiceInvocable::Pour<IServiceAppelTest>();
    serveur->AsynchronePossible = true;
    EXPECT_THROW(Transmettre(serveur.Get(), TFSTout::Classe()), Exception);
}

TEST_F(InvocationTest, DescriptionRecueIncompatibleRefusee)
{
    struct Cas
    {
        const char* Nom;
        std::function<void(TInfoServiceInvocable*)> Modifier;
        const char* Detail;
    };
    const Cas cas[] = {
        {"méthode en moins", [](TInfoServiceInvocable* d) { d->SetNombreMethodes(8); },
         "elle compte 8 méthodes au lieu de 9."},
        {"paramètre de 8 octets",
         [](TInfoServiceInvocable* d) {
             TInfoMethodeServiceInvocable* m = d->GetMethode(3);
             m->Parametres.Vider();
             m->AjouterParametres(2);
             m->GetParametre(0)->Nom = QStringLiteral("A");
             m->GetParametre(0)->SetSerialisateur(RefPtr<ISerialisateurParametre>(NewObject<TSerialisateurParametreRaw>(8, -1)).Get());
             m->GetParametre(0)->ModesAPriori = {TypeModeParametre::mpEntrant};
             m->GetParametre(1)->SetSerialisateur(RefPtr<ISerialisateurParametre>(NewObject<TSerialisateurParametreString>()).Get());
             m->GetParametre(1)->ModesAPriori = {TypeModeParametre::mpEntrant};
             m->CalculerDisposition();
         },
         "le paramètre A de la méthode Ajouter y a le sérialisateur TSerialisateurParametreRaw de 8 octets au lieu de "
         "TSerialisateurParametreRaw de 4 octets."},
        {"sortie devenue entrée",
         [](TInfoServiceInvocable* d) {
             d->GetMethode(4)->GetParametre(2)->ModesAPriori = {TypeModeParametre::mpEntrant, TypeModeParametre::mpParReference};
             d->GetMethode(4)->CalculerDisposition();
         },
         "le paramètre B de la méthode Calculer n'y est pas passé de la même façon."},
    };
    for (const Cas& c : cas) {
        const RefPtr<TInfoServiceInvocable> d = DescriptionDe<IServiceAppelTest>();
        c.Modifier(d.Get());
        try {
            NewObject<TProxyGeneriqueServiceInvocable>(d.Get(), 0xFFFFFFFF, false);
            ADD_FAILURE() << c.Nom;
        } catch (const Exception& E) {
            EXPECT_EQ(E.Message(), QStringLiteral("La description du service IServiceAppelTest reçue de l'interlocuteur ne "
                                                  "correspond pas à sa déclaration locale : ") +
                                       QString::fromUtf8(c.Detail))
                << c.Nom;
        }
    }
}

TEST_F(InvocationTest, ListeDesProxies)
{
    Demarrer();
    EXPECT_TRUE(Liste.ProxyRecense(IServiceAppelTest::IID));
    EXPECT_TRUE(Liste.TableauProxies(0).isEmpty());
    EXPECT_EQ(Liste.TableauProxies(0x40).size(), 1);
    EXPECT_EQ(Liste.TableauProxies(0xFFFFFFFF).size(), 2);
    // Local service: the implementing object.
    const RefPtr<IServiceAppelTest> local = Liste.GetService<IServiceAppelTest>();
    EXPECT_EQ(local.Get(), static_cast<IServiceAppelTest*>(Service.Get()));
    // A second proxy replaces the first; a remote one gives its dynamic interface.
    const RefPtr<TProxyGeneriqueServiceInvocable> distant = TProxyGeneriqueServiceInvocable::Pour<IServiceAppelTest>();
    Liste.AjouterProxy(distant.Get());
    EXPECT_EQ(Liste.GetProxy(IServiceAppelTest::IID).Get(), static_cast<IProxyServiceInvocable*>(distant.Get()));
    EXPECT_EQ(Liste.GetService<IServiceAppelTest>(), Interroger<IServiceAppelTest>(distant));
    Liste.SetProxy(IServiceAppelTest::IID, nullptr);
    RefPtr<IInterface> aucun;
    EXPECT_FALSE(Liste.TryGetServiceDeGuid(IServiceAppelTest::IID, aucun));
    EXPECT_THROW(Liste.GetServiceDeGuid(IServiceAppelTest::IID), EProxyNonRecense_GraveNePasIgnorer);
    // Without an invoker a call says so.
    EXPECT_THROW(Interroger<IServiceAppelTest>(distant)->Ajouter(1, {}), Exception);
}

TEST_F(InvocationTest, ProcessusNeufLitUneListeDeProxies)
{
    // What a server's proxy-management service returns, in both forms, read by a program that
    // declares nothing itself.
    Demarrer();
    for (const char* forme : {"", "v1"}) {
        const TypeClasseFormatSerialisation format =
            *forme ? TFSSerialisationGeneriqueV1::Classe() : TFSTout::Classe();
        std::unique_ptr<TBinaryFormatter, FreeObjectDeleter> f(NewObject<TBinaryFormatter>());
        f->EcrireInteger(2);
        f->SerialiserInterface(Liste.GetProxy(IServiceAppelTest::IID).Get(), format);
        f->SerialiserInterface(TProxyGeneriqueServiceInvocable::Pour<IFabriqueProgressionAsync>().Get(), format);
        QTemporaryFile fichier;
        ASSERT_TRUE(fichier.open());
        fichier.write(static_cast<TMemoryStream*>(f->GetFlux())->Bytes());
        fichier.close();

        QProcess lecteur;
        lecteur.start(CheminEssai(VW_PROXY_LIST_READER), {fichier.fileName(), QString::fromLatin1(forme)});
        ASSERT_TRUE(lecteur.waitForFinished(30000)) << forme;
        EXPECT_EQ(lecteur.exitCode(), 0) << lecteur.readAllStandardError().constData();
        // The service it has no declaration of is read all the same; the factory binds.
        EXPECT_EQ(QString::fromUtf8(lecteur.readAllStandardOutput()),
                  QStringLiteral("IServiceAppelTest 9 non liee\nIFabriqueProgressionAsync 13 liee\n"))
            << forme;
    }
}

TEST_F(InvocationTest, ReponseIlliseLaisseLesVariablesIntactes)
{
    const RefPtr<IServiceAppelTest> s = Demarrer();
    // An invoker whose answers are cut short: the outputs decoded so far never reach the caller.
    class TReponseTronquee : public LoopbackInvoker
    {
        VW_CLASS(TReponseTronquee, LoopbackInvoker)
    public:
        using inherited::inherited;
        void Invoquer(QByteArray& AResultat, const TGUID& AGuid, int32_t AIndice, QByteArray& AParametres,
                      uint32_t AAutorisations, bool AAsynchrone) override
        {
            inherited::Invoquer(AResultat, AGuid, AIndice, AParametres, AAutorisations, AAsynchrone);
            AResultat.chop(1);
        }
    };
    Proxy->SetInvocateur(RefPtr<LoopbackInvoker>(NewObject<TReponseTronquee>(&Liste)).Get());
    // The string read first, the result cut short: the string stays the caller's.
    QString b = QStringLiteral("avant");
    EXPECT_THROW(s->Calculer(4, b), Exception);
    EXPECT_EQ(b, QStringLiteral("avant"));
    QString sep = QStringLiteral("-");
    EXPECT_THROW(s->Joindre({QStringLiteral("a"), QStringLiteral("b")}, sep), Exception);
    EXPECT_EQ(sep, QStringLiteral("-"));
    // A new object decoded for a var parameter is freed, and the caller keeps its own.
    std::unique_ptr<TObjetAppelTest, FreeObjectDeleter> o(NewObject<TObjetAppelTest>(false, QStringLiteral("v")));
    TObjetAppelTest* v = o.get();
    EXPECT_THROW(s->Remplacer(v), Exception);
    EXPECT_EQ(v, o.get());
}

// A plain call (numbers and strings) costs the strings it decodes and nothing else once the
// thread has made one: the room of its request and answer, the thread's formatters, the invoker's
// copies for the tests are all taken again.
TEST_F(InvocationTest, AppelSimpleSansAllocationParEtape)
{
    const RefPtr<IServiceAppelTest> s = Demarrer();
    const QString texte = QStringLiteral("abc");
    QString b;
    constexpr int Appels = 20;
    // the first calls make the room: an answer as long as the longest counted below
    s->Ajouter(1, texte);
    s->Calculer(Appels, b);
    const int64_t ajouter = ComptageAllocationsAppel::Compter([&] {
        for (int i = 0; i < Appels; ++i) s->Ajouter(i, texte);
    });
    const int64_t calculer = ComptageAllocationsAppel::Compter([&] {
        for (int i = 0; i < Appels; ++i) s->Calculer(i, b);
    });
    if (ajouter < 0) GTEST_SKIP() << "allocations not counted in this build";
    // Ajouter: the string read by the service.
    EXPECT_LE(ajouter, Appels);
    // Calculer: the string the service makes (two with arg), the string read back.
    EXPECT_LE(calculer, 3 * Appels);
    EXPECT_EQ(Journal.A, Appels - 1);
    EXPECT_EQ(b, QStringLiteral("x%1").arg(Appels - 1));

    // A service that reads its string without keeping it leaves its room to the next call.
    bool detruit = false;
    {
        const RefPtr<TServiceLacheur> lecteur(NewObject<TServiceLacheur>(&Liste, [] {}, &detruit));
    }
    const auto proxy = TProxyGeneriqueServiceInvocable::Pour<ILacheurTest>();
    proxy->SetInvocateur(Invocateur.Get());
    const RefPtr<ILacheurTest> l = Interroger<ILacheurTest>(proxy);
    EXPECT_EQ(l->Lacher(1, texte), 104);
    const int64_t lire = ComptageAllocationsAppel::Compter([&] {
        for (int i = 0; i < Appels; ++i) l->Lacher(i, texte);
    });
    EXPECT_EQ(lire, 0);
}

// Strings of plain methods are written and read without a formatter when they are simple: the
// bytes and the strings must be exactly the formatter's, simple or not, both ways.
TEST_F(InvocationTest, ChainesDAppelSimpleCommeLeFormateur)
{
    auto ecrite = [](const QString& AChaine) {
        std::unique_ptr<TBinaryFormatter, FreeObjectDeleter> f(NewObject<TBinaryFormatter>());
        f->SetEncodage(QStringConverter::Utf8);
        f->EcrireString(AChaine);
        return static_cast<TMemoryStream*>(f->GetFlux())->Bytes();
    };
    auto lue = [](const QByteArray& AOctets) {
        std::unique_ptr<TBinaryFormatter, FreeObjectDeleter> f(
            NewObject<TBinaryFormatter>(QStringConverter::Utf8, NewObject<TBytesStream>(AOctets), true));
        return f->LireString();
    };
    // An invoker whose answer is replaced by given bytes: the calling side's decoding alone.
    class TReponseImposee : public LoopbackInvoker
    {
        VW_CLASS(TReponseImposee, LoopbackInvoker)
    public:
        using inherited::inherited;
        void Invoquer(QByteArray& AResultat, const TGUID& AGuid, int32_t AIndice, QByteArray& AParametres,
                      uint32_t AAutorisations, bool AAsynchrone) override
        {
            inherited::Invoquer(AResultat, AGuid, AIndice, AParametres, AAutorisations, AAsynchrone);
            AResultat = Reponse;
        }
        QByteArray Reponse;
    };
    const RefPtr<IServiceAppelTest> s = Demarrer();
    QList<QString> chaines = {
        QString(),
        QStringLiteral("planning"),
        QStringLiteral("salle été — 3ᵉ étage"),
        QString(300, QChar(u'x')),
        QString::fromUtf16(u"groupe \U0001F600"),   // a surrogate pair
        QString::fromUtf16(u"seul \xD800 demi"),     // a lone half
        QString::fromUtf16(u"\xFEFF" u"marque"),     // a byte-order mark is data
    };
    // Strings are scanned several units at a time: one unit at the edge of ASCII, or past it,
    // at each place of a string that does not fill its last group.
    for (const char16_t u : {u'\x7F', u'\x80', u'\xFF', u'\x100', u'\x7FF', u'\x800', u'\xDC00'})
        for (qsizetype i = 0; i < 9; ++i) chaines.append(QString(9, QChar(u'a')).replace(i, 1, QChar(u)));
    for (const QString& c : chaines) {
        const QByteArray octets = ecrite(c);
        Proxy->SetInvocateur(Invocateur.Get());
        s->Ajouter(7, c);
        EXPECT_EQ(Invocateur->DerniereRequete(), Le32(7) + octets) << c.toStdString();
        EXPECT_EQ(Journal.B, lue(octets)) << c.toStdString();

        const RefPtr<TReponseImposee> imposee(NewObject<TReponseImposee>(&Liste));
        imposee->Reponse = octets + Le32(5);
        Proxy->SetInvocateur(imposee.Get());
        QString b = QStringLiteral("avant");
        EXPECT_EQ(s->Calculer(1, b), 5) << c.toStdString();
        EXPECT_EQ(b, lue(octets)) << c.toStdString();
    }
    // Bytes of a peer that are not UTF-8 read as the formatter reads them.
    const RefPtr<TReponseImposee> imposee(NewObject<TReponseImposee>(&Liste));
    Proxy->SetInvocateur(imposee.Get());
    for (const QByteArray& brut : {QByteArray("a\xFF" "b"), QByteArray("\xC3"), QByteArray("\xEF\xBB\xBF" "x")}) {
        const QByteArray octets = Le32(int32_t(brut.size())) + brut;
        imposee->Reponse = octets + Le32(6);
        QString b;
        EXPECT_EQ(s->Calculer(1, b), 6) << brut.toHex().toStdString();
        EXPECT_EQ(b, lue(octets)) << brut.toHex().toStdString();
    }
    // A length past the bytes is refused as the formatter refuses it; the caller's string stays.
    imposee->Reponse = Le32(9) + QByteArray("abc") + Le32(6);
    QString b = QStringLiteral("avant");
    EXPECT_THROW(s->Calculer(1, b), Exception);
    EXPECT_EQ(b, QStringLiteral("avant"));
}

// A large byte array that is most of an answer comes back as a view of the answer's block (an
// archive is not copied once more); a small one takes its own copy, so that it does not keep a
// larger block alive. Either reads the bytes the service gave.
TEST_F(InvocationTest, UnGrandTableauDOctetsRecuPartageLeBlocDeLaReponse)
{
    class TServiceOctets : public TAvecInterfaces<TServiceInvocable, IOctetsAppelTest>
    {
        VW_CLASS(TServiceOctets, TServiceInvocable)
    public:
        using inherited::inherited;
        QByteArray Donner(int32_t ATaille) override
        {
            QByteArray r(ATaille, Qt::Uninitialized);
            for (int32_t i = 0; i < ATaille; ++i) r[i] = char('a' + i % 26);
            return r;
        }

    protected:
        void DeclarerProxies() override { AjouterProxy(TProxyGeneriqueServiceInvocable::Pour<IOctetsAppelTest>().Get()); }
    };
    // keeps the answer it hands to the calling side
    class TReponseGardee : public LoopbackInvoker
    {
        VW_CLASS(TReponseGardee, LoopbackInvoker)
    public:
        using inherited::inherited;
        void Invoquer(QByteArray& AResultat, const TGUID& AGuid, int32_t AIndice, QByteArray& AParametres,
                      uint32_t AAutorisations, bool AAsynchrone) override
        {
            inherited::Invoquer(AResultat, AGuid, AIndice, AParametres, AAutorisations, AAsynchrone);
            Reponse = AResultat;
        }
        QByteArray Reponse;
    };
    const RefPtr<TServiceOctets> service(NewObject<TServiceOctets>(&Liste));
    const RefPtr<TReponseGardee> invocateur(NewObject<TReponseGardee>(&Liste));
    const RefPtr<TProxyGeneriqueServiceInvocable> proxy = TProxyGeneriqueServiceInvocable::Pour<IOctetsAppelTest>();
    proxy->SetInvocateur(invocateur.Get());
    const RefPtr<IOctetsAppelTest> s = Interroger<IOctetsAppelTest>(proxy);
    struct Cas { int32_t taille; bool partage; };
    const Cas cas[] = {{16, false}, {(1 << 20) - 1, false}, {1 << 20, true}, {3 << 20, true}};
    for (const Cas& c : cas) {
        const QByteArray octets = s->Donner(c.taille);
        ASSERT_EQ(octets, service->Donner(c.taille)) << c.taille;
        const char* debut = invocateur->Reponse.constData();
        const bool dedans = octets.constData() >= debut && octets.constData() < debut + invocateur->Reponse.size();
        EXPECT_EQ(dedans, c.partage) << c.taille;
        // a change to a copy of the value leaves the bytes it shares alone
        QByteArray modifie = octets;
        modifie[0] = 'Z';
        EXPECT_EQ(octets.at(0), 'a') << c.taille;
        EXPECT_EQ(modifie.mid(1), octets.mid(1)) << c.taille;
    }
}

// Bytes of a peer: a Boolean is made valid, an enumeration number that names no value is refused
// before the service runs.
TEST_F(InvocationTest, ValeursBrutesNormaliseesALaLecture)
{
    class TServiceValeurs : public TAvecInterfaces<TServiceInvocable, IValeursBrutesTest>
    {
        VW_CLASS(TServiceValeurs, TServiceInvocable)
    public:
        using inherited::inherited;
        int32_t Noter(bool AOui, TypeSensAppelTest ASens) override
        {
            ++Appels;
            uint8_t octet;
            std::memcpy(&octet, &AOui, 1);
            return int32_t(octet) * 10 + int32_t(ASens);
        }
        int32_t Appels = 0;

    protected:
        void DeclarerProxies() override { AjouterProxy(TProxyGeneriqueServiceInvocable::Pour<IValeursBrutesTest>().Get()); }
    };
    const RefPtr<TServiceValeurs> service(NewObject<TServiceValeurs>(&Liste));
    const RefPtr<IContexteSerialisation> contexte(NewObject<TContexteSerialisation>());
    auto appeler = [&](const char* AOctets) {
        return Liste.InvoquerService(IValeursBrutesTest::IID, 3, QByteArray::fromHex(AOctets), {}, nullptr, contexte.Get(), 0);
    };
    EXPECT_EQ(appeler("02 01"), Le32(11));
    EXPECT_EQ(appeler("00 00"), Le32(0));
    EXPECT_THROW(appeler("01 05"), Exception);
    EXPECT_THROW(appeler("01"), Exception);
    EXPECT_EQ(service->Appels, 2);
}

TEST_F(InvocationTest, CadreAppelParTransmettreAppel)
{
    Demarrer();
    // What a multicast invoker does: one intercepted call made on a real object.
    TConcentrateurDInterface* c = Proxy->Concentrateur();
    TInfoMethodeServiceInvocable* m = c->DescriptionLocale()->GetMethode(3);
    TContexteAppel cadre(m->TaillePile + 24);
    int32_t a = 12;
    QString b = QStringLiteral("cadre");
    m->GetParametre(0)->SetAdresseValeur(cadre, &a);
    m->GetParametre(1)->SetAdresseValeur(cadre, &b);
    c->TransmettreAppel(static_cast<IServiceAppelTest*>(Service.Get()), 3, cadre);
    EXPECT_EQ(Journal.A, 12);
    EXPECT_EQ(Journal.B, QStringLiteral("cadre"));
    // The dynamic interface answers IInterface with the proxy's own identity.
    const RefPtr<IServiceAppelTest> dyn = Interroger<IServiceAppelTest>(Proxy);
    EXPECT_EQ(Interroger<IInterface>(dyn).Get(), Interroger<IInterface>(Proxy).Get());
}

TEST(ReferencesPendantLAppel, CeQueLAppelLacheVitJusquAuRetour)
{
    struct Cas
    {
        const char* Nom;
        bool Desinscrire;         // the service unregisters itself (its proxy leaves the list)
        bool DelierProxy;         // its proxy's implementation is cleared, as when a channel unbinds it
        bool LacherAppelant;      // the caller's last reference to its proxy (and to the invoker) goes
        bool ServiceDetruit;      // nothing holds the service once the call is over
        bool Imbrique = false;    // dropped by a second call of the service made from within the first
    };
    const Cas cas[] = {
        {"rien", false, false, false, false},
        {"le service se désinscrit", true, false, false, true},
        {"implémentation retirée du proxy", false, true, false, true},
        {"l'appelant lâche son proxy", false, false, true, false},
        {"tout à la fois", true, true, true, true},
        {"appel imbriqué : le service se désinscrit", true, false, false, true, true},
        {"appel imbriqué : implémentation retirée du proxy", false, true, false, true, true},
        {"appel imbriqué : tout à la fois", true, true, true, true, true},
    };
    for (const Cas& c : cas) {
        TListeProxiesServicesInvocables liste;
        bool detruit = false;
        RefPtr<ILacheurTest> appelant;
        ILacheurTest* brut = nullptr;
        int32_t profondeur = 0;
        auto action = [&] {
            // the first call outlives the second, which lets go of what both run on
            if (c.Imbrique && profondeur++ == 0) {
                EXPECT_EQ(brut->Lacher(1, QStringLiteral("x")), 102) << c.Nom;
                return;
            }
            RefPtr<IProxyServiceInvocable> inscrit = liste.GetProxy(ILacheurTest::IID);
            if (c.Desinscrire) liste.SetProxy(ILacheurTest::IID, nullptr);
            if (c.DelierProxy) inscrit->SetImplementation(nullptr);
            inscrit = nullptr;
            if (c.LacherAppelant) appelant = nullptr;
        };
        {
            // held by its registered proxy alone
            const RefPtr<TServiceLacheur> service(NewObject<TServiceLacheur>(&liste, action, &detruit));
        }
        {
            const auto proxy = TProxyGeneriqueServiceInvocable::Pour<ILacheurTest>();
            proxy->SetInvocateur(RefPtr<LoopbackInvoker>(NewObject<LoopbackInvoker>(&liste)).Get());
            appelant = Interroger<ILacheurTest>(proxy);
        }
        brut = appelant.Get();
        EXPECT_EQ(brut->Lacher(7, QStringLiteral("abc")), 110) << c.Nom;
        EXPECT_EQ(appelant == nullptr, c.LacherAppelant) << c.Nom;
        EXPECT_EQ(detruit, c.ServiceDetruit) << c.Nom;
        EXPECT_EQ(liste.ProxyRecense(ILacheurTest::IID), !c.Desinscrire) << c.Nom;
        appelant = nullptr;
        liste.Vider();
        EXPECT_TRUE(detruit) << c.Nom;
    }
}

// A disconnection lets go of the service on another thread while its call runs here: the call
// ends normally and what it ran on goes once it is over, on this thread.
TEST(ReferencesPendantLAppel, LacheParUnAutreFilPendantLAppel)
{
    struct Cas
    {
        const char* Nom;
        bool Desinscrire;   // the proxy leaves the list, which held it alone
        bool DelierProxy;   // its proxy's implementation is cleared
    };
    const Cas cas[] = {
        {"le service se désinscrit", true, false},
        {"implémentation retirée du proxy", false, true},
        {"tout à la fois", true, true},
    };
    for (const Cas& c : cas) {
        TListeProxiesServicesInvocables liste;
        bool detruit = false;
        std::latch dansLAppel(1), relache(1);
        std::atomic<bool> entre{false};
        {
            const RefPtr<TServiceLacheur> service(NewObject<TServiceLacheur>(
                &liste,
                [&] {
                    entre = true;
                    dansLAppel.count_down();
                    relache.wait();
                },
                &detruit));
        }
        const auto proxy = TProxyGeneriqueServiceInvocable::Pour<ILacheurTest>();
        proxy->SetInvocateur(RefPtr<LoopbackInvoker>(NewObject<LoopbackInvoker>(&liste)).Get());
        const RefPtr<ILacheurTest> appelant = Interroger<ILacheurTest>(proxy);

        RefPtr<IProxyServiceInvocable> inscrit = liste.GetProxy(ILacheurTest::IID);
        std::thread autre([&] {
            dansLAppel.wait();
            if (c.DelierProxy) inscrit->SetImplementation(nullptr);
            if (c.Desinscrire) liste.SetProxy(ILacheurTest::IID, nullptr);
            inscrit = nullptr;
            relache.count_down();
        });
        int32_t resultat = -1;
        EXPECT_NO_THROW(resultat = appelant->Lacher(7, QStringLiteral("abc"))) << c.Nom;
        if (!entre) dansLAppel.count_down();   // the other thread waits for a call that never ran
        autre.join();
        EXPECT_EQ(resultat, 110) << c.Nom;
        EXPECT_TRUE(detruit) << c.Nom;
        EXPECT_EQ(liste.ProxyRecense(ILacheurTest::IID), !c.Desinscrire) << c.Nom;
        // no service left to run a second call
        EXPECT_THROW(appelant->Lacher(1, QStringLiteral("x")), Exception) << c.Nom;
        liste.Vider();
    }
}

// A description refused by a registered proxy leaves it with no method to run, not with those of
// the description it held before.
TEST(ReferencesPendantLAppel, DescriptionRefuseeSansMethodes)
{
    TListeProxiesServicesInvocables liste;
    bool detruit = false;
    int32_t appels = 0;
    const RefPtr<TServiceLacheur> service(NewObject<TServiceLacheur>(&liste, [&] { ++appels; }, &detruit));
    const auto proxy = TProxyGeneriqueServiceInvocable::Pour<ILacheurTest>();
    proxy->SetInvocateur(RefPtr<LoopbackInvoker>(NewObject<LoopbackInvoker>(&liste)).Get());
    const RefPtr<ILacheurTest> l = Interroger<ILacheurTest>(proxy);
    EXPECT_EQ(l->Lacher(1, QStringLiteral("a")), 102);

    auto* inscrit = dynamic_cast<TProxyGeneriqueServiceInvocable*>(liste.GetProxy(ILacheurTest::IID).Get());
    ASSERT_NE(inscrit, nullptr);
    const RefPtr<TInfoServiceInvocable> autre(NewObject<TInfoServiceInvocable>());
    autre->GuidService = ILacheurTest::IID;   // the same service, without its methods
    EXPECT_THROW(inscrit->SetInfoService(autre.Get()), Exception);
    EXPECT_THROW(l->Lacher(2, QStringLiteral("b")), Exception);
    EXPECT_EQ(appels, 1);
    liste.Vider();
}

// The proxy finds the object's service interface when its implementation is set: another
// implementation set later is the one called, and none refuses the call.
TEST(ReferencesPendantLAppel, ImplementationRemplaceeEntreDeuxAppels)
{
    TListeProxiesServicesInvocables liste;
    bool detruitPremier = false, detruitSecond = false;
    int32_t appelsPremier = 0, appelsSecond = 0;
    {
        RefPtr<TServiceLacheur> premier(NewObject<TServiceLacheur>(&liste, [&] { ++appelsPremier; }, &detruitPremier));
        // registered second, its proxy replaces the first's
        const RefPtr<TServiceLacheur> second(NewObject<TServiceLacheur>(&liste, [&] { ++appelsSecond; }, &detruitSecond));
        const auto proxy = TProxyGeneriqueServiceInvocable::Pour<ILacheurTest>();
        proxy->SetInvocateur(RefPtr<LoopbackInvoker>(NewObject<LoopbackInvoker>(&liste)).Get());
        const RefPtr<ILacheurTest> l = Interroger<ILacheurTest>(proxy);
        EXPECT_EQ(l->Lacher(1, QStringLiteral("a")), 102);
        EXPECT_EQ(appelsSecond, 1);

        const RefPtr<IProxyServiceInvocable> inscrit = liste.GetProxy(ILacheurTest::IID);
        inscrit->SetImplementation(static_cast<IInterface*>(static_cast<TObjetInterfacable*>(premier.Get())));
        premier = nullptr;   // held by the proxy alone
        EXPECT_EQ(l->Lacher(2, QStringLiteral("ab")), 104);
        EXPECT_EQ(appelsPremier, 1);
        EXPECT_EQ(appelsSecond, 1);

        inscrit->SetImplementation(nullptr);
        EXPECT_TRUE(detruitPremier);
        EXPECT_THROW(l->Lacher(3, QStringLiteral("abc")), Exception);
        EXPECT_EQ(appelsSecond, 1);
    }
    liste.Vider();
    EXPECT_TRUE(detruitSecond);
}

} // namespace
