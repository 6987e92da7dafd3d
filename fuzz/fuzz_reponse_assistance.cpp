// Arbitrary bytes as the support service's answer to an upload and to the request's POST: read
// without a crash; an upload answer gives the attachment an identifier or adds one failure line,
// never both; the POST's answer is a success or raises an Exception, nothing else.
#include "configuration/GestionContactAssistance.h"
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* AData, size_t ASize)
{
    const QByteArray octets(reinterpret_cast<const char*>(AData), qsizetype(ASize));
    TPieceJointeAssistance piece;
    piece.FNomFichier = QStringLiteral("f.bin");
    const RefPtr<TResultatContactAssistance> resultat(NewObject<TResultatContactAssistance>());
    TGestionContactAssistance::LireReponseUpload(octets, piece, *resultat);
    if (!piece.FIdentifiant.isEmpty() && !resultat->FEchecsPiecesJointes.empty()) std::abort();
    if (resultat->FEchecsPiecesJointes.size() > 1) std::abort();
    (void)resultat->GetMessage();
    for (const char* statut : {"200", "500"}) {
        try {
            TGestionContactAssistance::LireReponseMail(octets, QString::fromLatin1(statut), QStringLiteral("Texte"));
            if (statut[0] == '5') std::abort();
        } catch (const Exception&) {
        }
    }
    return 0;
}
