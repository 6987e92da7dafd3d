// URLs and proxy lists as they come from scripts, WPAD answers, browsers' files and the settings
// a user types: the first byte picks the reader. Reading never raises past its own errors,
// crashes or hangs; a URL the client could write back reads back to the same text, and a proxy
// list written out reads back to the same list.
#include "core/Exception.h"
#include "network/ProxiesHttp.h"
#include "network/UrlDecomposee.h"
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* AData, size_t ATaille)
{
    if (ATaille == 0 || ATaille > 64 * 1024) return 0;
    const QString texte = QString::fromUtf8(reinterpret_cast<const char*>(AData) + 1, qsizetype(ATaille - 1));
    if (AData[0] % 2 == 0) {
        try {
            const TypeUrlDecomposee u = TypeUrlDecomposee::Create(texte);
            QString ecrite;
            if (u.TryGetUrlComplete(ecrite)) {
                TypeUrlDecomposee relue;
                QString reecrite;
                if (!relue.TrySetUrlComplete(ecrite) || !relue.TryGetUrlComplete(reecrite) || reecrite != ecrite) std::abort();
            }
            (void)u.AuthentificationBasique();
        } catch (const Exception&) {
        }
        return 0;
    }
    const TypeProxiesHttp proxies = TexteEnProxiesHttp(texte);
    const QString ecrit = ProxiesHttpEnTexte(proxies);
    if (ProxiesHttpEnTexte(TexteEnProxiesHttp(ecrit)) != ecrit) std::abort();
    for (const char* protocole : {"http", "https", ""}) (void)GetProxyPourProtocole(proxies, QString::fromLatin1(protocole));
    const QStringList exceptions = ExceptionsDeTexte(texte);
    (void)HoteDansExceptionsProxy(exceptions, QStringLiteral("intranet"));
    (void)HoteDansExceptionsProxy(exceptions, QStringLiteral("www.exemple.fr"));
    return 0;
}
