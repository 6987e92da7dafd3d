// Arbitrary request blocks handed to the executing side of remote calls: the list of proxies
// finds the service, checks index and flags, reads the annex data, decodes the parameters,
// runs the call and encodes the outputs. Nothing may crash, leak or read out of bounds.
#include "ServiceFuzz.h"
#include "serialisation/BinaryFormatter.h"
#include <cstring>

namespace {

// Reads one integer, as a login token reader would.
class TAnnexesFuzz : public TAvecInterfaces<TObjetInterfacable, IGestionDonneesAnnexes>
{
    VW_CLASS(TAnnexesFuzz, TObjetInterfacable)
public:
    TAnnexesFuzz() : inherited(true) {}
    void EcrireDonneesAnnexes(IFormatter* F, uint32_t) override { F->EcrireInteger(0); }
    RefPtr<ITransactionBackendServices> LireDonneesAnnexes(IFormatter* F, uint32_t AAutorisations) override
    {
        if ((AAutorisations & 0x10) == 0) (void)F->LireInteger();
        return {};
    }
};

struct Banc : TBancService
{
    RefPtr<IGestionDonneesAnnexes> Annexes{NewObject<TAnnexesFuzz>()};
    RefPtr<IContexteSerialisation> Contexte{NewObject<TContexteSerialisation>()};
};

Banc* GBanc = nullptr;

uint32_t Lire32(const uint8_t* p)
{
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    GBanc = CreerBanc<Banc>(argc, argv);
    return 0;
}

// The request block: service GUID (16), method index (4), parameter length (4), annex length
// (4), then the two blocks; a block of another length is refused as the interlocutor does. A
// first byte below 0x80 replaces the GUID with the fuzzed service's, and the flags follow it.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* AData, size_t ATaille)
{
    if (ATaille < 1) return 0;
    const bool guidDuService = AData[0] < 0x80;
    const uint8_t* p = AData + 1;
    size_t reste = ATaille - 1;
    uint32_t autorisations = 0;
    if (guidDuService) {
        if (reste < 4) return 0;
        autorisations = Lire32(p) & 0x0FFFFFFF;
        p += 4;
        reste -= 4;
    }
    if (reste < 28) return 0;
    TGUID guid = TGUID::FromBytes(p);
    if (guidDuService) guid = IServiceFuzz::IID;
    const int32_t indice = int32_t(Lire32(p + 16));
    const uint32_t l1 = Lire32(p + 20), l2 = Lire32(p + 24);
    if (uint64_t(l1) + l2 + 28 != reste) return 0;
    const QByteArray parametres(reinterpret_cast<const char*>(p + 28), qsizetype(l1));
    const QByteArray annexes(reinterpret_cast<const char*>(p + 28 + l1), qsizetype(l2));
    try {
        GBanc->Liste.InvoquerService(guid, indice, parametres, annexes, GBanc->Annexes.Get(), GBanc->Contexte.Get(),
                                     autorisations);
    } catch (const std::exception&) {
        // refused or failed: what a peer gets back as an error
    }
    return 0;
}
