// Bytes that come back to the calling side of remote calls: the answer block of a call,
// decoded into the caller's variables; answers and exceptions delivered to the responses
// manager; a peer's proxies in the full and the V1 description forms, then called. Nothing may
// crash, leak or read out of bounds. The first byte picks the reader.
#include "OptionsFuzzer.h"
#include "ServiceFuzz.h"
#include "serialisation/BinaryFormatter.h"
#include "serialisation/ExceptionSerialisable.h"
#include "serialisation/invocation/LoopbackInvoker.h"

namespace {

// Answers every call with the fuzzed bytes.
class TInvocateurFuzz : public TAvecInterfaces<TObjetInterfacable, IInvocateurService>
{
    VW_CLASS(TInvocateurFuzz, TObjetInterfacable)
public:
    TInvocateurFuzz() : inherited(true), FContexte(NewObject<TContexteSerialisation>()) {}
    uint32_t GetAttributsCible() override { return 0; }
    int32_t GetNumeroAppelCallback() override { return 0; }
    RefPtr<IContexteSerialisation> GetContexteSerialisation() override { return FContexte; }
    void Invoquer(QByteArray& AResultat, const TGUID&, int32_t, QByteArray& AParametres, uint32_t, bool) override
    {
        AParametres.clear();
        AResultat = Reponse;
    }
    QByteArray Reponse;

private:
    RefPtr<IContexteSerialisation> FContexte;
};

// Keeps what the manager delivers, as a waiting caller would.
class TAbonneFuzz : public TAvecInterfaces<TObjetInterfacable, IAbonneReponseServiceInvocable>
{
    VW_CLASS(TAbonneFuzz, TObjetInterfacable)
public:
    TAbonneFuzz() : inherited(true) {}
    void TraiterReponse(int32_t, IContexteSerialisation*, const QByteArray& AReponse, uint32_t) override { Reponse = AReponse; }
    void TraiterException(std::unique_ptr<Exception> AException) override { Erreur = std::move(AException); }
    void FinAttente(bool, const QString&) override {}
    QByteArray Reponse;
    std::unique_ptr<Exception> Erreur;
};

struct Banc : TBancService
{
    Banc()
    {
        Loopback = RefPtr<LoopbackInvoker>(NewObject<LoopbackInvoker>(&Liste));
        Proxy = TProxyGeneriqueServiceInvocable::Pour<IServiceFuzz>();
        Proxy->SetInvocateur(Invocateur.Get());
        Appels = Interroger<IServiceFuzz>(Proxy);
    }
    RefPtr<LoopbackInvoker> Loopback;
    RefPtr<TInvocateurFuzz> Invocateur{NewObject<TInvocateurFuzz>()};
    RefPtr<TProxyGeneriqueServiceInvocable> Proxy;
    RefPtr<IServiceFuzz> Appels;
};

Banc* GBanc = nullptr;

void LibererFiche(TypeFicheFuzz& AFiche, TObjetFuzz* AGarde)
{
    if (AFiche.Objet != AGarde) FreeObject(AFiche.Objet);
    AFiche.Objet = nullptr;
}

// One call of the chosen method, its answer being the fuzzed bytes. The caller owns what it
// passed and whatever new objects come back.
void Appeler(uint8_t AMethode, const QByteArray& AReponse)
{
    GBanc->Invocateur->Reponse = AReponse;
    IServiceFuzz* s = GBanc->Appels.Get();
    switch (AMethode % 8) {
    case 0: s->Ajouter(1, QStringLiteral("a")); break;
    case 1: {
        QString c;
        s->Calculer(5, 2.5, c);
        break;
    }
    case 2: {
        std::unique_ptr<TObjetFuzz, FreeObjectDeleter> valeur(NewObject<TObjetFuzz>()), enPlace(NewObject<TObjetFuzz>()),
            var(NewObject<TObjetFuzz>());
        TObjetFuzz* v = var.get();
        s->Objets(valeur.get(), enPlace.get(), v);
        if (v != var.get()) FreeObject(v);
        break;
    }
    case 3: s->Interface({}); break;
    case 4: {
        std::unique_ptr<TObjetFuzz, FreeObjectDeleter> garde(NewObject<TObjetFuzz>());
        TypeFicheFuzz f, var;
        var.Objet = garde.get();
        TypeFicheFuzz r = s->Fiche(f, var);
        LibererFiche(var, garde.get());
        LibererFiche(r, garde.get());
        break;
    }
    case 5: {
        std::vector<int64_t> nombres{1, 2};
        s->Listes({QStringLiteral("x")}, nombres, TableauFixeFuzz{});
        break;
    }
    case 6: s->Ouvert(QList<QString>{QStringLiteral("y")}, QList<TypeFicheFuzz>{}); break;
    default: s->Divers({}, {}, {}, TGUID(), QChar(u'z'), true); break;
    }
}

// A sequence of deliveries: each step is an operation byte, a call number byte, then for
// answers and exceptions a length byte and that many bytes.
void Livrer(const uint8_t* AData, size_t ATaille)
{
    const RefPtr<TGestionnaireReponsesServicesInvocables> gestionnaire(NewObject<TGestionnaireReponsesServicesInvocables>());
    size_t i = 0;
    while (i + 2 <= ATaille) {
        const uint8_t op = AData[i] % 5, numero = AData[i + 1];
        i += 2;
        QByteArray octets;
        if (op == 1 || op == 2) {
            const size_t n = i < ATaille ? std::min<size_t>(AData[i], ATaille - i - 1) : 0;
            if (i < ATaille) octets = QByteArray(reinterpret_cast<const char*>(AData + i + 1), qsizetype(n));
            i += n + 1;
        }
        try {
            switch (op) {
            case 0: gestionnaire->Abonner(RefPtr<TAbonneFuzz>(NewObject<TAbonneFuzz>()).Get()); break;
            case 1: gestionnaire->RecevoirReponse(numero, numero % 2 ? -1 : numero, nullptr, octets, 0); break;
            case 2: gestionnaire->RecevoirException(numero, DecodeException(octets)); break;
            case 3: gestionnaire->Interrompre(numero % 4 ? numero : 0, true, QStringLiteral("interrompu")); break;
            default: gestionnaire->InterrompreAppelsRecents(QStringLiteral("récents")); break;
            }
        } catch (const std::exception&) {
            // an exception that cannot be decoded ends nothing
        }
    }
}

// A proxy as a peer's proxy-management service sends it, then a call through it when it binds.
void RecevoirProxy(const QByteArray& AOctets, TypeClasseFormatSerialisation AFormat)
{
    TBytesStream flux(AOctets);
    TBinaryFormatter f(QStringConverter::Utf8, &flux, false);
    const RefPtr<IProxyServiceInvocable> p = f.DeserialiserInterfaceDe<IProxyServiceInvocable>(AFormat);
    if (!p) return;
    p->SetInvocateur(GBanc->Loopback.Get());
    if (const RefPtr<IServiceFuzz> s = Interroger<IServiceFuzz>(p)) {
        QString c;
        s->Calculer(7, 1.5, c);
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    // the entropic schedule's bookkeeping of each edge weighs more than these inputs' own work (a
    // grown corpus ran 1.3 to 7 times as many inputs without it): the plain one, unless asked
    AjouterOptionParDefaut(argc, argv, "-entropic=0");
    GBanc = CreerBanc<Banc>(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* AData, size_t ATaille)
{
    if (ATaille < 2) return 0;
    const QByteArray reste(reinterpret_cast<const char*>(AData) + 2, qsizetype(ATaille - 2));
    try {
        switch (AData[0] % 4) {
        case 0: Appeler(AData[1], reste); break;
        case 1: Livrer(AData + 1, ATaille - 1); break;
        case 2: RecevoirProxy(reste, TFSTout::Classe()); break;
        default: RecevoirProxy(reste, TFSSerialisationGeneriqueV1::Classe()); break;
        }
    } catch (const std::exception&) {
        // refused answers and descriptions are the expected outcome of most inputs
    }
    return 0;
}
