// Arbitrary bytes as the customer site's answer: loaded, read and handed to the handler without a
// crash; an address handed to be opened is always an https one.
#include "configuration/AccesSiteClient.h"
#include <QUrl>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

class TExploitantFuzz : public TAvecInterfaces<TObjetInterfacable, IExploitantReponseAccesSiteClient>
{
    VW_CLASS(TExploitantFuzz, TObjetInterfacable)
public:
    TExploitantFuzz() : inherited(true) {}
    void OuvrirUrl(const QString& AUrl) override
    {
        if (QUrl(AUrl).scheme() != QLatin1String("https")) std::abort();
    }
    void AfficherErreur(const QString&, const QString&) override {}
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* AData, size_t ASize)
{
    const RefPtr<TExploitantFuzz> exploitant(NewObject<TExploitantFuzz>());
    const RefPtr<TServiceDemandeAccesForum> service(NewObject<TServiceDemandeAccesForum>(nullptr, exploitant.Get()));
    service->TraiterReponseSite(QByteArray(reinterpret_cast<const char*>(AData), qsizetype(ASize)), nullptr);
    return 0;
}
