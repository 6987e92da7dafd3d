// Arbitrary messages handed to an interlocutor by a channel: the blocks of every kind are read,
// declarations make images and routes, removals and probes change them, requests are routed,
// executed (the fuzzed service) and answered, responses delivered. Nothing may crash, leak or
// read out of bounds, and nothing but the blocks' own errors may reach the channel layer.
//
// A second service takes callback parameters: the call numbers that a peer sends for them are
// read too, and the callback invokers they make call back and end through the channel.
//
// Input: a selector byte, the flags (4 bytes), an exchange number (1 byte), a source and a
// target chosen among known identifiers (1 byte each), then the block.
//
// Making the interlocutors and their services costs about ten messages, and every edge it runs
// weighs on the fuzzer's bookkeeping: they are made once and serve many inputs. What inputs leave
// behind is taken away every 16 inputs (the routes and images their declarations added, in one
// removal; their blocks run out on the fixture's own clock, a day passing between two inputs), so
// that a declaration walks the routes of at most 15 earlier inputs. Taking them away after every
// input cost as much as it saved; every 64 inputs, declarations walking the routes left cost more.
// The fixture is made again when the inputs changed one of its own routes, and every 1024 inputs
// for what the reset does not see.
//
// A message runs tens of thousands of edges: the entropic schedule's bookkeeping of each edge's
// frequency took about half of the time of an input, so the target runs with the plain schedule
// (-entropic=0) unless the command line asks otherwise.
#include "OptionsFuzzer.h"
#include "ServiceFuzz.h"
#include "communication/Interlocuteur.h"
#include "communication/InvocateursInterlocuteur.h"
#include "communication/MessagesInterlocuteur.h"
#include "communication/SerialisateurParametreCallback.h"
#include <algorithm>
#include <cstring>
#include <iterator>
#include <map>

#define VW_SERVICE_IRappelFuzz(METHODE) METHODE(void, Rappeler, (int32_t, AValeur))
VW_SERVICE_INVOCABLE(IRappelFuzz, "{7A3E1B90-5C44-4F0E-A6D2-0E9F8C7B6A52}", VW_SERVICE_IRappelFuzz)

#define VW_SERVICE_IServiceRappelsFuzz(METHODE)                                                            \
    METHODE(void, Appeler, (RefPtr<IRappelFuzz>, ARappel, Serialisateur<TSerialisateurParametreCallback>()), \
            (RefPtr<IFabriqueProgression>, AFabrique, Serialisateur<TSerialisateurFabriqueProgression>()))
VW_SERVICE_INVOCABLE(IServiceRappelsFuzz, "{7A3E1B90-5C44-4F0E-A6D2-0E9F8C7B6A53}", VW_SERVICE_IServiceRappelsFuzz)

namespace {

// The channel the messages come by: what the interlocutor sends back is dropped.
class TCanalFuzz : public TAvecInterfaces<TObjetInterfacable, IIntermediaire, IIntermediaireCommunication>
{
    VW_CLASS(TCanalFuzz, TObjetInterfacable)
public:
    TCanalFuzz() : inherited(true) {}
    QString GetDescription() override { return QStringLiteral("{\"type\":\"channel\",\"name\":\"fuzz\"}"); }
    void RecevoirMessage(IIntermediaire*, const TGUID&, const TGUID&, int32_t, uint32_t, QByteArray) override {}
    void SetCleSession(const QByteArray&) override {}
    void DemanderFermeture() override {}
};

class TServiceRappelsFuzz : public TAvecInterfaces<TServiceInvocable, IServiceRappelsFuzz>
{
    VW_CLASS(TServiceRappelsFuzz, TServiceInvocable)
public:
    using inherited::inherited;
    void Appeler(RefPtr<IRappelFuzz> ARappel, RefPtr<IFabriqueProgression> AFabrique) override
    {
        if (ARappel) ARappel->Rappeler(1);
        if (AFabrique) AFabrique->NouvelleProgression({}, QStringLiteral("fuzz"))->SetValeur(1);
    }

protected:
    void DeclarerProxies() override { AjouterProxy(TProxyGeneriqueServiceInvocable::Pour<IServiceRappelsFuzz>().Get()); }
};

class TConnecteurFuzz : public TAvecInterfaces<TObjetInterfacable, IConnecteurInterlocuteur>
{
    VW_CLASS(TConnecteurFuzz, TObjetInterfacable)
public:
    TConnecteurFuzz() : inherited(true), FFabrique(NewObject<TFabriqueInvocateursInterlocuteurs>(0, nullptr, nullptr)) {}
    bool EstActif() override { return true; }
    void SetActif(bool) override {}
    RefPtr<IFabriqueInvocateursInterlocuteurs> GetFabriqueInvocateurs() override { return FFabrique; }

private:
    RefPtr<IFabriqueInvocateursInterlocuteurs> FFabrique;
};

struct Banc
{
    Banc() { TObjetFuzz::DeclarerMetaInfoClasse(); }
};

Banc* GBanc = nullptr;

// B serves the fuzzed service; A is its in-process neighbour; the channel leads to a remote R.
struct Montage
{
    RefPtr<TInterlocuteur> a{NewObject<TInterlocuteur>(1)};
    RefPtr<TConnecteurFuzz> connecteur{NewObject<TConnecteurFuzz>()};
    RefPtr<TInterlocuteur> b{NewObject<TInterlocuteur>(2, connecteur.Get())};
    RefPtr<TInterlocuteur> r{NewObject<TInterlocuteur>(4)};
    RefPtr<TServiceFuzz> service{NewObject<TServiceFuzz>(b->GetListeProxies())};
    RefPtr<TServiceRappelsFuzz> rappels{NewObject<TServiceRappelsFuzz>(b->GetListeProxies())};
    RefPtr<TCanalFuzz> canal{NewObject<TCanalFuzz>()};
    TGUID connus[5];
    int64_t horloge = 0;   // ms; a day passes between two inputs
    std::map<TGUID, IInterlocuteur*> routesA;
    std::map<TGUID, IInterlocuteur*> routesB;

    Montage()
    {
        b->SetHorloge([this] { return horloge; });
        ConnecterInterlocuteurs(a.Get(), b.Get());
        b->AjouterRoutes({{r->GetIdentifiant(), RefPtr<IInterlocuteur>(r.Get()), TGUID(), {}, false}}, canal.Get(), false);
        const TGUID ids[] = {a->GetIdentifiant(), b->GetIdentifiant(), r->GetIdentifiant(), GUID_VOISIN, TGUID()};
        std::copy(std::begin(ids), std::end(ids), connus);
        routesA = Routes(a.Get());
        routesB = Routes(b.Get());
    }
    static std::map<TGUID, IInterlocuteur*> Routes(TInterlocuteur* AInterlocuteur)
    {
        TypeInfoInterlocuteursConnectes liste;
        AInterlocuteur->GetInfosConnectes(liste, nullptr, false);
        std::map<TGUID, IInterlocuteur*> r;
        for (const TypeInfoInterlocuteurConnecte& e : liste) r[e.Identifiant] = e.Cible.Get();
        return r;
    }
    // Takes away the routes an input added to AInterlocuteur; false when one of the fixture's
    // own routes is gone or leads elsewhere.
    static bool Retirer(TInterlocuteur* AInterlocuteur, const std::map<TGUID, IInterlocuteur*>& AInitiales)
    {
        TypeInfoInterlocuteursConnectes liste;
        AInterlocuteur->GetInfosConnectes(liste, nullptr, false);
        TypeInfoInterlocuteursConnectes ajoutees;
        size_t intactes = 0;
        for (const TypeInfoInterlocuteurConnecte& e : liste) {
            const auto i = AInitiales.find(e.Identifiant);
            if (i == AInitiales.end()) ajoutees.append(e);
            else if (i->second == e.Cible.Get()) ++intactes;
        }
        if (!ajoutees.isEmpty()) AInterlocuteur->SupprimerRoutes(ajoutees, nullptr);
        return intactes == AInitiales.size();
    }
    // False when the fixture must be made again.
    bool Remettre()
    {
        const bool b1 = Retirer(b.Get(), routesB);
        const bool a1 = Retirer(a.Get(), routesA);
        return a1 && b1 && Routes(b.Get()).size() == routesB.size() && Routes(a.Get()).size() == routesA.size();
    }
    ~Montage()
    {
        // connected interlocutors hold each other: cut the links so that they go
        for (auto* i : {a.Get(), b.Get(), r.Get()}) i->SetConnecte(false);
    }
};

constexpr int32_t InputsParMontage = 1024;
constexpr int32_t InputsParRemise = 16;

} // namespace

// A message allocates and frees hundreds of small objects: with the default quarantine they land
// on fresh pages, and recording 30-frame allocation stacks weighs as much as the message; half
// the CPU per input with these. A smaller quarantine still catches a use after free of the same
// input.
extern "C" const char* __asan_default_options()
{
    return "quarantine_size_mb=16:malloc_context_size=8";
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    AjouterOptionParDefaut(argc, argv, "-entropic=0");
    GBanc = CreerBanc<Banc>(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* AData, size_t ATaille)
{
    if (ATaille < 8) return 0;
    const uint8_t selecteur = AData[0];
    uint32_t autorisations;
    std::memcpy(&autorisations, AData + 1, 4);
    const int32_t echange = AData[5] & 0x0F;
    const QByteArray bloc(reinterpret_cast<const char*>(AData + 8), qsizetype(ATaille - 8));

    if (selecteur & 0x80) {
        // the readers alone
        try {
            switch (selecteur & 0x07) {
            case 0: (void)MessagesInterlocuteur::LireRequete(bloc); break;
            case 1: (void)MessagesInterlocuteur::LireReponse(bloc); break;
            case 2: (void)MessagesInterlocuteur::LireCleSession(bloc); break;
            case 3: (void)MessagesInterlocuteur::LireFermeture(bloc); break;
            default: (void)MessagesInterlocuteur::LireDeclaration(bloc); break;
            }
        } catch (const Exception&) {
        }
        return 0;
    }

    // kept to the end of the process (still reachable then, not destroyed after Qt is gone)
    static Montage* montage = nullptr;
    static int32_t servis = 0;
    if (!montage || servis++ == InputsParMontage) {
        delete montage;
        montage = nullptr;
        montage = new Montage();
        servis = 1;
    }
    Montage& m = *montage;
    const TGUID source = m.connus[AData[6] % 5];
    const TGUID cible = m.connus[AData[7] % 5];
    // for 1 to 4 minutes: a block for good (0) would stay until the fixture is made again
    if (selecteur & 0x40) m.b->Bloquer(source, (selecteur & 0x03) + 1, QStringLiteral("bloqué"));
    // requests name the fuzzed service when asked to
    QByteArray donnees = bloc;
    if ((selecteur & 0x20) && donnees.size() >= 16)
        donnees.replace(0, 16, ((selecteur & 0x10) ? IServiceRappelsFuzz::IID : IServiceFuzz::IID).ToBytes());
    try {
        m.b->RecevoirMessage(m.canal.Get(), source, cible, echange, autorisations, donnees);
    } catch (const Exception&) {
        // refused: what the channel layer gets
    }
    m.horloge += 86400000;
    if (servis % InputsParRemise != 0) return 0;
    bool remis = false;
    try {
        remis = m.Remettre();
    } catch (const Exception&) {
    }
    if (!remis) servis = InputsParMontage;
    return 0;
}
