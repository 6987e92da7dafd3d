/*
 * Builds the French message of a failed HTTP call from a number and an optional detail. The
 * constructor composes the whole text before the base exception exists, then keeps the number in
 * Code for handlers. The description of the number comes from TexteErreurHttp, which tries the
 * client's own numbers, then libcurl's range, then a generic text.
 */
#include "network/ExceptionWinhttp.h"
#include "core/ResourceString.h"
#include <curl/curl.h>

VW_RESOURCESTRING(SEchecRequeteHttp, "Échec de la requête http");
VW_RESOURCESTRING(SEnteteHttpInvalide, "Entête HTTP invalide.");
VW_RESOURCESTRING(SAucunProxyLocalise, "Auncun proxy n'a pu être localisé pour l'URL spécifiée.");
VW_RESOURCESTRING(SCertificatClientSansCle, "Le contexte pour le certificat SSL client ne dispose pas d'une clé privée associée.");
VW_RESOURCESTRING(SCertificatClientSansDroits,
                  "L'application n'a pas les privilèges requis pour accéder à la clé privée associée au certificat client.");
VW_RESOURCESTRING(SErreurNonPrecisee, "Erreur non précisée.");

namespace {

// Code 0 leaves out both number and description: a detail "x" then gives the heading and " (x)",
// and an empty detail gives the heading alone.
QString MessageHttp(uint32_t ACode, const QString& AComplInfo)
{
    QString m = LoadResString(SEchecRequeteHttp);
    if (ACode != 0) {
        m += QStringLiteral(" (");
        if (!AComplInfo.isEmpty()) m += AComplInfo + QStringLiteral(" - ");
        // toUpper covers the digits only, so the prefix stays "0x": 12153 is written 0x00002F79.
        m += QStringLiteral("0x") + QStringLiteral("%1").arg(ACode, 8, 16, QLatin1Char('0')).toUpper() + QStringLiteral(")\r\n")
             + TexteErreurHttp(ACode);
    } else if (!AComplInfo.isEmpty()) {
        m += QStringLiteral(" (") + AComplInfo + u')';
    }
    return m;
}

} // namespace

EExceptionWinhttp::EExceptionWinhttp(uint32_t ACode, const QString& AComplInfo) : Exception(MessageHttp(ACode, AComplInfo)), Code(ACode) {}

QString TexteErreurHttp(uint32_t ACode)
{
    switch (ACode) {
    case ErreursHttp::ERROR_WINHTTP_INVALID_HEADER: return LoadResString(SEnteteHttpInvalide);
    case ErreursHttp::ERROR_WINHTTP_AUTO_PROXY_SERVICE_ERROR: return LoadResString(SAucunProxyLocalise);
    case ErreursHttp::ERROR_WINHTTP_CLIENT_CERT_NO_PRIVATE_KEY: return LoadResString(SCertificatClientSansCle);
    case ErreursHttp::ERROR_WINHTTP_CLIENT_CERT_NO_ACCESS_PRIVATE_KEY: return LoadResString(SCertificatClientSansDroits);
    default: break;
    }
    // libcurl's codes are small numbers; it names an unknown one "Unknown error"
    if (ACode < CURL_LAST) return QString::fromUtf8(curl_easy_strerror(CURLcode(ACode)));
    return LoadResString(SErreurNonPrecisee);
}
