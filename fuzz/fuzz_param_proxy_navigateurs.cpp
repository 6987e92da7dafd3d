// Arbitrary bytes as a browser's preferences file and as a proxy script's answer: neither reader
// may crash or loop; what the preferences add to the known lists is trimmed and never empty, and
// an answer taken gives only "host:port" proxies.
#include "configuration/AutoProxy.h"
#include <QString>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

// The record's own trimming: control characters and spaces at either end.
void VerifierListe(const QStringList& AListe)
{
    for (const QString& e : AListe)
        if (e.isEmpty() || e.front().unicode() <= ' ' || e.back().unicode() <= ' ') std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* AData, size_t ASize)
{
    const QString texte = QString::fromUtf8(reinterpret_cast<const char*>(AData), qsizetype(ASize));

    TypeConfigClientsHttp config;
    LireParamProxyFirefox(texte, config);
    VerifierListe(config.FTabProxiesConnus);
    VerifierListe(config.FTabUrlConfigProxiesConnues);
    VerifierListe(config.FTabExceptionsProxiesConnues);

    QStringList proxies;
    if (TryAnalyserReponseAutoProxy(texte, proxies))
        for (const QString& p : proxies)
            if (p.isEmpty() || p.contains(u';') || p.contains(u' ') || !p.contains(u':')) std::abort();
    return 0;
}
