// Arbitrary bytes read as an identity provider's SAML 2 metadata. Whatever they hold, the reading
// ends with a status; what it gathers must be consistent with it.
#include "sessions/delegation/InterpreteurMetadataSaml.h"
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* AData, size_t ATaille)
{
    const TResultatInterpretation r =
        TInterpreteurMetadataSaml::InterpreterContenu(QByteArray(reinterpret_cast<const char*>(AData), qsizetype(ATaille)));
    if (r.ServeurWsFedContacte != TypeStatutContactServeur::scs_Contacte &&
        r.ServeurWsFedContacte != TypeStatutContactServeur::scs_Erreur)
        __builtin_trap();
    // claims only come with a complete reading
    if (!r.Claims.isEmpty() && r.ServeurWsFedContacte != TypeStatutContactServeur::scs_Contacte) __builtin_trap();
    for (qsizetype i = 1; i < r.Claims.size(); ++i)
        if (QString::compare(r.Claims[i - 1].Description, r.Claims[i].Description) > 0) __builtin_trap();
    for (const RefPtr<ICertificat>& c : r.CertificatsSignature)
        if (!c) __builtin_trap();
    return 0;
}
