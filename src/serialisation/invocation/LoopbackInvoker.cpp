#include "serialisation/invocation/LoopbackInvoker.h"
#include "core/ResourceString.h"
#include "serialisation/BinaryFormatter.h"
#include "serialisation/ExceptionSerialisable.h"

VW_RESOURCESTRING(SAttenteInterrompue, "L'attente a été interrompue avant d'obtenir une réponse.");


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
    // The request is the invoker's once carried (the caller drops it): kept for the tests when the
    // call is over, moved rather than shared.
    struct TGarderRequete
    {
        QByteArray& Requete;
        QByteArray& Derniere;
        ~TGarderRequete() { Derniere = std::move(Requete); }
    } garder{AParametres, FDerniereRequete};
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

    RefPtr<TAbonneReponseRetenue> abonne = std::move(FAbonneLibre);
    if (abonne) {
        if (!abonne->Reponse.isNull()) abonne->Reponse.clear();
        abonne->Erreur.reset();
        abonne->Termine = false;
    } else {
        abonne = RefPtr<TAbonneReponseRetenue>(NewObject<TAbonneReponseRetenue>());
    }
    struct TRendre
    {
        LoopbackInvoker* Invocateur;
        RefPtr<TAbonneReponseRetenue>& Abonne;
        ~TRendre()
        {
            if (!Invocateur->FAbonneLibre) Invocateur->FAbonneLibre = std::move(Abonne);
        }
    } rendre{this, abonne};
    const int32_t numero = FReponses->Abonner(abonne.Get());
    QByteArray sortie;
    try {
        sortie = FProxies->InvoquerService(AGuidService, AIndiceMethode, AParametres, annexes, FAnnexes.Get(),
                                           FContexte.Get(), autorisations);
        FReponses->RecevoirReponse(numero, -1, FContexte.Get(), sortie, autorisations);
    } catch (const std::exception& E) {
        // The error crosses as it would between two processes.
        FReponses->RecevoirException(numero, DecodeException(EncodeException(E, FContexte.Get()), FContexte.Get()));
    }
    if (!abonne->Termine) FReponses->Interrompre(numero, true, LoadResString(SAttenteInterrompue));
    if (abonne->Erreur) {
        if (auto* s = dynamic_cast<EExceptionSerialisable*>(abonne->Erreur.get())) s->Lever();
        throw Exception(*abonne->Erreur);
    }
    // Kept for the tests: the answer's own bytes, which the subscriber shares, unless another
    // delivery ended the call first.
    if (abonne->Reponse.constData() == sortie.constData() && abonne->Reponse.size() == sortie.size())
        FDerniereReponse = std::move(sortie);
    else
        FDerniereReponse = abonne->Reponse;
    AResultat = std::move(abonne->Reponse);
}
