#pragma once
// The exception of every failed HTTP client call: "Échec de la requête http (<call> - 0x<code>)"
// and the text of the code. Codes are libcurl's (CURLcode), or the client's own error numbers
// where the callers' behaviour depends on them (12032 resend, 12153 invalid header, ...).
#include "core/Exception.h"
#include <cstdint>

namespace ErreursHttp {
inline constexpr uint32_t ERROR_WINHTTP_RESEND_REQUEST = 12032;
inline constexpr uint32_t ERROR_WINHTTP_INVALID_HEADER = 12153;
inline constexpr uint32_t ERROR_WINHTTP_AUTO_PROXY_SERVICE_ERROR = 12178;
inline constexpr uint32_t ERROR_WINHTTP_CLIENT_CERT_NO_PRIVATE_KEY = 12185;
inline constexpr uint32_t ERROR_WINHTTP_CLIENT_CERT_NO_ACCESS_PRIVATE_KEY = 12186;
inline constexpr uint32_t ERROR_WINHTTP_UNRECOGNIZED_SCHEME = 12006;
inline constexpr uint32_t ERROR_WINHTTP_INVALID_URL = 12005;
} // namespace ErreursHttp

class EExceptionWinhttp : public Exception
{
public:
    EExceptionWinhttp(uint32_t ACode, const QString& AComplInfo);
    const char* ClassName() const override { return "EExceptionWinhttp"; }
    uint32_t Code = 0;
};

// The text of a code: libcurl's for its codes; for the client's own numbers, the French
// texts of the four known ones, else "Erreur non précisée.".
QString TexteErreurHttp(uint32_t ACode);
