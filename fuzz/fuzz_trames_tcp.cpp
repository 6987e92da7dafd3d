// Arbitrary bytes read as a received framed TCP stream: cut into reads at points the input
// chooses, frames taken out as they complete, and each order's parameters read as the orders
// read them (network-order head, intermediary message, host records, connection ids). A frame
// that we write must read back to the same order. Nothing may crash, leak, hang or hold more
// than the cap; a bad frame empties the buffer.
//
// Input: one byte giving the read size (1 to 256, 0: all at once), then the stream.
#include "sessions/tcp/TramesTcp.h"
#include "sessions/types/EnvoiHost.h"
#include <QtEndian>

namespace {

// Small enough for quick runs, large enough for a few compressed blocks.
constexpr int32_t Plafond = 1 << 20;

void LireParametres(const TypeOrdreTcp& AOrdre)
{
    switch (AOrdre.Ordre) {
    case OrdresTcp::CM_ENVOYER_OrdreReseau: {
        uint32_t autorisations = 0;
        QByteArray donnees;
        if (!TramesTcp::LireOrdreReseau(AOrdre.Parametres, autorisations, donnees)) return;
        try {
            const TramesTcp::TypeMessageIntermediaire m = TramesTcp::LireMessageIntermediaire(donnees);
            if (TramesTcp::EncoderMessageIntermediaire(m) != donnees) __builtin_trap();
        } catch (const Exception&) {
        }
        return;
    }
    case OrdresTcp::CM_ENVOYER_HOST:
        if (AOrdre.Parametres.size() < ConstantesTcp::MinOctetsHost || AOrdre.Parametres.size() > ConstantesTcp::MaxOctetsHost)
            return;
        {
            TEnvoiHostClient client;
            client.Deserialiser(AOrdre.Parametres);
            TEnvoiHostServeur serveur;
            serveur.Deserialiser(AOrdre.Parametres);
        }
        return;
    default:
        return;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* AData, size_t ATaille)
{
    if (ATaille < 1) return 0;
    const int32_t pas = AData[0] == 0 ? int32_t(ATaille) : AData[0];
    const RefPtr<TBufferDynamique> buffer = RefPtr<TBufferDynamique>::Adopter(new TBufferDynamique(512));
    for (size_t debut = 1; debut < ATaille; debut += size_t(pas)) {
        const int32_t n = int32_t(std::min(size_t(pas), ATaille - debut));
        buffer->Put(AData + debut, n);
        try {
            for (;;) {
                TypeOrdreTcp ordre;
                const TypeResultatExtraction r = TramesTcp::ExtraireOrdre(*buffer, QString(), Plafond, ordre);
                if (r == TypeResultatExtraction::Incomplet) break;
                if (r == TypeResultatExtraction::ArretTraitement) continue;
                if (ordre.Parametres.size() > Plafond) __builtin_trap();
                LireParametres(ordre);
                // what we would write for it reads back the same
                QList<QByteArray> pieces{ordre.Parametres};
                const QByteArray trame = TramesTcp::EncoderOrdre(ordre.Ordre, ordre.IdentConnexion, pieces);
                const RefPtr<TBufferDynamique> relu = RefPtr<TBufferDynamique>::Adopter(new TBufferDynamique(512));
                relu->Put(trame.constData(), int32_t(trame.size()));
                TypeOrdreTcp second;
                const TypeResultatExtraction r2 = TramesTcp::ExtraireOrdre(*relu, QString(), Plafond + 64, second);
                if (ordre.Ordre == OrdresTcp::CM_ENVOYER_OrdreReseau || ordre.Genre == 0) continue;
                if (r2 != TypeResultatExtraction::Ordre || second.Ordre != ordre.Ordre || second.Parametres != ordre.Parametres)
                    __builtin_trap();
            }
        } catch (const EMauvaisFormatEchangeDonneesException&) {
            if (!buffer->EstVide() && buffer->GetSize() != 0) __builtin_trap();
        }
    }
    return 0;
}
