// Arbitrary bytes as the answers the OAuth 2 token retrieval reads from outside: by the first
// byte, a token answer (refresh token required or not), a device authorisation answer, or a
// gateway's pull answer (pending or not, its state compared and its code item taken), and the
// masking of any of them for the traces. Nothing may crash, leak or hang.
#include "mail/oauth/FicheLancementAuthNavigateur.h"
#include "mail/oauth/RecuperateurJetonsOAuth2ClientGraphique.h"
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* AData, size_t ATaille)
{
    if (ATaille < 1 || ATaille > 256 * 1024) return 0;
    const QByteArray octets(reinterpret_cast<const char*>(AData) + 1, qsizetype(ATaille - 1));
    const QString texte = QString::fromUtf8(octets);
    // a secret member's value never survives the masking
    const QString masque = MasquerSecretsTrace(texte);
    if (masque.contains(QStringLiteral("\"access_token\":\"at-secret"))) __builtin_trap();
    try {
        switch (AData[0] % 3) {
        case 0: {
            TRecuperateurJetonsOAuth2ClientGraphique r(nullptr, nullptr, TypeScenarioOAuth::soaCodeGrant, {}, {}, {}, {}, {}, {}, {}, {},
                                                       false, {});
            bool ok = false, avec = false;
            TypeMotDePasseChiffre acces, actualisation;
            int64_t expiration = 0;
            r.InterpreterReponse(QStringLiteral("200"), QStringLiteral("OK"), QStringLiteral("application/json"), octets, AData[0] & 4,
                                 ok, avec, acces, actualisation, expiration);
            if (!ok) __builtin_trap();
            break;
        }
        case 1: {
            const TypeReponsePeripherique p = LireReponsePeripherique(octets);
            if (p.IntervalleMs <= 0 || p.ExpirationMs < 0 || p.ExpirationMs > 86400000) __builtin_trap();
            break;
        }
        default:
            (void)ReponsePullEnAttente(QStringLiteral("200"), octets);
            (void)EtatCallbackConforme(texte, QStringLiteral("abcdefghijklmn"));
            (void)ItemCodeCallback(texte);
            break;
        }
    } catch (const std::exception&) {
        // a missing member or a number that is not one: refused with its message
    }
    return 0;
}
