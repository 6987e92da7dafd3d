// Arbitrary bytes as the response headers an HTTP server sends, cut into lines as libcurl hands
// them over: every header query ends in bounded time and the status line's parts come from the
// last response's first line.
#include "network/ClientHttp.h"
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* AData, size_t ATaille)
{
    const QByteArray octets(reinterpret_cast<const char*>(AData), qsizetype(ATaille));
    QVarLengthArray<char, 1024> entetes;
    qsizetype debut = 0;
    while (debut < octets.size()) {
        qsizetype fin = octets.indexOf('\n', debut);
        fin = fin < 0 ? octets.size() : fin + 1;
        AjouterLigneEnteteRecue(entetes, octets.mid(debut, fin - debut));
        debut = fin;
    }
    for (uint32_t code : {EntetesHttp::CONTENT_TYPE, EntetesHttp::VERSION, EntetesHttp::STATUS_CODE, EntetesHttp::STATUS_TEXT,
                          EntetesHttp::RAW_HEADERS_CRLF, EntetesHttp::CONTENT_ENCODING, EntetesHttp::LOCATION,
                          EntetesHttp::SET_COOKIE, EntetesHttp::CONTENT_RANGE, EntetesHttp::RANGE, uint32_t(ATaille)})
        (void)EnteteDepuisEntetesRecus(QByteArray::fromRawData(entetes.constData(), entetes.size()), code);
    return 0;
}
