#include "serialisation/invocation/LoopbackInvoker.h"
#include "serialisation/BinaryFormatter.h"
#include "serialisation/ExceptionSerialisable.h"
#include <cstring>

namespace {
// Kept for the tests in the invoker's own array (its room reused), not shared with the caller,
// who keeps its own.
void CopierOctets(const QByteArray& ASource, QByteArray& ACopie)
{
    if (ASource.isNull()) {
        ACopie = QByteArray();
        return;
    }
    if (ACopie.isNull() || ACopie.size() != ASource.size()) ACopie.resize(ASource.size());   // most often as the last call
    if (!ASource.isEmpty()) std::memcpy(ACopie.data(), ASource.constData(), size_t(ASource.size()));
}
} // namespace

LoopbackInvoker::LoopbackInvoker(TListeProxiesServicesInvocables* AProxies, IGestionDonneesAnnexes* AAnnexes)
    : inherited(true), FProxies(AProxies), FAnnexes(AAnnexes),
      FContexte(NewObject<TContexteSerialisation>()), FReponses(NewObject<TGestionnaireReponsesServicesInvocables>())
{
}

void LoopbackInvoker::Invoquer(QByteArray& AResultat, const TGUID& AGuidService, int32_t AIndiceMethode,
                               QByteArray& AParametres, uint32_t AAutorisations, bool AAsynchrone)
{
    const uint32_t autorisations = (AAutorisations | FAjout) & ~FRetrait;
    FDernieresAutorisations = autorisations;
    // Recorded when the call is over (a call made inside this one ends first).
    struct TGarderRequete
    {
        const QByteArray* Requete;
        QByteArray& Derniere;
        ~TGarderRequete()
        {
            if (Requete) CopierOctets(*Requete, Derniere);
        }
    } garder{FGarderDerniers ? &AParametres : nullptr, FDerniereRequete};
    QByteArray annexes;
    if (FAnnexes) {
        std::unique_ptr<TBinaryFormatter, FreeObjectDeleter> f(NewObject<TBinaryFormatter>());
        FAnnexes->EcrireDonneesAnnexes(f.get(), autorisations);
        annexes = static_cast<TMemoryStream*>(f->GetFlux())->Bytes();
    }
    // The request is complete: its number leaves the recent list (which would otherwise grow
    // with every call of a connection without annex data).
    FReponses->OublierAppelsRecents();
    if (!AResultat.isNull()) AResultat.clear();   // most often a fresh array: no call into Qt
    if (AAsynchrone) {
        try {
            FProxies->InvoquerService(AGuidService, AIndiceMethode, AParametres, annexes, FAnnexes.Get(), FContexte.Get(),
                                      autorisations);
        } catch (const std::exception&) {
            // one-way: nobody waits for the error
        }
        return;
    }

    // The caller waits on this thread, in this call: the answer goes straight back to it, with
    // no number to wait on.
    QByteArray sortie;
    std::unique_ptr<EExceptionSerialisable> erreur;
    try {
        sortie = FProxies->InvoquerService(AGuidService, AIndiceMethode, AParametres, annexes, FAnnexes.Get(),
                                           FContexte.Get(), autorisations);
    } catch (const std::exception& E) {
        // The error crosses as it would between two processes.
        erreur = DecodeException(EncodeException(E, FContexte.Get()), FContexte.Get());
    }
    if (erreur) erreur->Lever();
    if (FGarderDerniers) CopierOctets(sortie, FDerniereReponse);
    AResultat = std::move(sortie);
}
