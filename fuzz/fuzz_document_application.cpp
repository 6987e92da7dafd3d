// Arbitrary bytes read as the application document a server announces with its interlocutor,
// as any peer of the network may send it. A document that reads is written again and reads back
// to the same document (its name once in valid UTF-8); nothing may crash, hang or grow.
#include "servers/DocumentInformationApplication.h"
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* AData, size_t ATaille)
{
    const QByteArray octets(reinterpret_cast<const char*>(AData), qsizetype(ATaille));
    try {
        const RefPtr<IInformationApplication> lue = LireDocumentInformationApplication(octets);
        const QByteArray ecrit = EcrireDocumentInformationApplication(lue.Get());
        const RefPtr<IInformationApplication> relue = LireDocumentInformationApplication(ecrit);
        if (EcrireDocumentInformationApplication(relue.Get()) != ecrit || relue->GetVersion() != lue->GetVersion() ||
            relue->GetProduit() != lue->GetProduit() || relue->GetGenre() != lue->GetGenre())
            __builtin_trap();
    } catch (const Exception&) {
    }
    return 0;
}
