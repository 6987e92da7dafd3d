// Bytes read back from outside the program by the application layer: a form placement from the
// user's settings file, and the user-authentication answer of a server. The first byte picks
// the reader; a placement that is accepted has a non-empty rectangle, and a decoded answer gives
// back every byte.
#include "application/AuxiliairesApplication.h"
#include "application/RegistreUtilisateur.h"
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* AData, size_t ATaille)
{
    if (ATaille < 1 || ATaille > 4096) return 0;
    const QByteArray octets(reinterpret_cast<const char*>(AData + 1), qsizetype(ATaille - 1));
    if (AData[0] & 1) {
        QRect rect;
        bool maximise = false;
        if (AnalyserPlacementFiche(QString::fromUtf8(octets), rect, maximise) && (rect.isEmpty() || rect.width() <= 0))
            __builtin_trap();
    } else {
        TypeReponseAuthentificationUtilisateur reponse;
        const bool lu = DecoderReponseAuthentificationUtilisateur(octets, reponse);
        if (lu != (octets.size() >= 5) || (lu && reponse.SecretChiffrement.size() != octets.size() - 5)) __builtin_trap();
    }
    return 0;
}
