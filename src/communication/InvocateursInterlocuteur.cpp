#include "communication/InvocateursInterlocuteur.h"
#include "core/Diagnostic.h"
#include "core/ResourceString.h"
#include "serialisation/ExceptionSerialisable.h"

VW_RESOURCESTRING(SAttenteInterrompueAvantReponse, "L'attente a été interrompue avant d'obtenir une réponse.");
VW_RESOURCESTRING(SContexteFinCallback, "Fin d'un callback");

namespace {

[[noreturn]] void LeverException(const Exception& E)
{
    if (const auto* s = dynamic_cast<const EExceptionSerialisable*>(&E)) s->Lever();
    if (const auto* a = dynamic_cast<const EAbort*>(&E)) throw *a;
    throw Exception(E);
}

} // namespace

RefPtr<IContexteSerialisation> TInvocateurInterlocuteur::GetContexteSerialisation()
{
    return FInterlocuteur->GetContexteSerialisationInterlocuteur();
}

// --- synchronous subscriber ---

void TAbonneReponseServiceInvocableSynchrone::TraiterReponse(int32_t, IContexteSerialisation*, const QByteArray& AReponse,
                                                             uint32_t)
{
    FResultat = AReponse;
}

void TAbonneReponseServiceInvocableSynchrone::FinAttente(bool AInterrompu, const QString& AMessage)
{
    if (FTermine) return;
    FTermine = true;
    if (AInterrompu && !FException) FException = std::make_unique<Exception>(AMessage);
}

bool TAbonneReponseServiceInvocableSynchrone::EstAtteinte(bool AForcer, bool)
{
    if (AForcer && FInterruptible && !FTermine) {
        FInterrompu = true;
        FTermine = true;
    }
    return FTermine;
}

void TAbonneReponseServiceInvocableSynchrone::AttendreReponse(QByteArray& AResultat, IAttente* AAttente, int64_t APasMs)
{
    if (!FTermine) {
        RefPtr<IAttente> attente(AAttente);
        if (!attente) attente = RefPtr<IAttente>(NewObject<TAttenteBloquante>());
        attente->Attendre(this, APasMs);
    }
    if (FException) LeverException(*FException);
    if (FInterrompu) throw EAbort(LoadResString(SAttenteInterrompueAvantReponse));
    AResultat = FResultat;
}

// --- service invoker ---

void TInvocateurServiceInterlocuteur::Invoquer(QByteArray& AResultat, const TGUID& AGuidService, int32_t AIndiceMethode,
                                               QByteArray& AParametres, uint32_t AAutorisations, bool AAsynchrone)
{
    const TGUID source = FInterlocuteur->GetIdentifiant();
    // the callbacks just registered with the parameters belong to the call's target alone
    FInterlocuteur->GetGestionnaireReponses()->AttribuerAppelsRecents(FIdCible);
    const QByteArray annexes = FInterlocuteur->GetDonneesAnnexes(AAutorisations);
    AResultat.clear();
    if (AAsynchrone) {
        FInterlocuteur->RouterRequete(source, FIdCible, 0, AAutorisations, AGuidService, AIndiceMethode, AParametres, annexes);
        return;
    }
    const RefPtr<TAbonneReponseServiceInvocableSynchrone> abonne(NewObject<TAbonneReponseServiceInvocableSynchrone>(
        (AAutorisations & DrapeauxMessage::AttenteNonInterruptible) == 0));
    const RefPtr<IGestionnaireReponsesServicesInvocables> reponses = FInterlocuteur->GetGestionnaireReponses();
    const int32_t numero = reponses->Abonner(abonne.Get());
    reponses->OublierAppelsRecents();
    // The wait limit may refuse the exchange: it does so before anything leaves, so that the
    // called side never runs a call its caller reports as failed.
    if (FGestionAttenteMax) {
        try {
            FGestionAttenteMax->DebutEchange(FInterlocuteur.Get(), source, FIdCible, numero, AAutorisations);
        } catch (...) {
            reponses->Interrompre(numero, true, QString());
            throw;
        }
    }
    struct TFinEchange
    {
        IGestionAttenteMaxInterlocuteur* Gestion;
        IInterlocuteur* Interlocuteur;
        int32_t Numero;
        ~TFinEchange()
        {
            if (Gestion) Gestion->FinEchange(Interlocuteur, Numero);
        }
    } fin{FGestionAttenteMax.Get(), FInterlocuteur.Get(), numero};
    try {
        FInterlocuteur->RouterRequete(source, FIdCible, numero, AAutorisations, AGuidService, AIndiceMethode, AParametres,
                                      annexes);
    } catch (...) {
        // nothing was sent: no answer will come for this number
        reponses->Interrompre(numero, true, QString());
        throw;
    }
    AParametres.clear();
    abonne->AttendreReponse(AResultat, FAttente.Get(), FGestionAttenteMax ? 500 : 0);
}

// --- callback invoker ---

void TAbonneInterlocuteurPourCallback::SurSuppressionIdentifiantImage(const TGUID& AIdentifiant)
{
    if (FInvocateur && AIdentifiant == FInvocateur->FIdCible) FInvocateur->FCibleDisparue = true;
}

TInvocateurCallbackInterlocuteur::TInvocateurCallbackInterlocuteur(IInterlocuteur* AInterlocuteur, uint32_t AMasqueAttributs,
                                                                   const TGUID& AIdCible, int32_t AIdEchange,
                                                                   uint32_t AAutorisations)
    : inherited(AInterlocuteur, AMasqueAttributs, true), FIdCible(AIdCible), FIdEchange(AIdEchange),
      FAutorisations(AAutorisations | DrapeauxMessage::SansReponse | DrapeauxMessage::RoutageSilencieux),
      FAbonne(NewObject<TAbonneInterlocuteurPourCallback>(this))
{
    FInterlocuteur->GetAbonnes()->Abonner(FAbonne.Get(), true);
}

TInvocateurCallbackInterlocuteur::~TInvocateurCallbackInterlocuteur()
{
    FAbonne->Detacher();
    FInterlocuteur->GetAbonnes()->Desabonner(FAbonne.Get());
    if (FCibleDisparue) return;
    try {
        FInterlocuteur->RouterRequete(FInterlocuteur->GetIdentifiant(), FIdCible, FIdEchange, FAutorisations, TGUID(), -1,
                                      QByteArray(), FInterlocuteur->GetDonneesAnnexes(FAutorisations));
    } catch (const std::exception& E) {
        // a destructor cannot raise; the caller ends the registration when the channel goes
        SignalerExceptionIgnoree(LoadResString(SContexteFinCallback), TexteException(E));
    }
}

void TInvocateurCallbackInterlocuteur::Invoquer(QByteArray& AResultat, const TGUID& AGuidService, int32_t AIndiceMethode,
                                                QByteArray& AParametres, uint32_t AAutorisations, bool)
{
    AResultat.clear();
    if (FCibleDisparue) return;
    const uint32_t autorisations = AAutorisations | FAutorisations;
    FInterlocuteur->RouterRequete(FInterlocuteur->GetIdentifiant(), FIdCible, FIdEchange, autorisations, AGuidService,
                                  AIndiceMethode, AParametres, FInterlocuteur->GetDonneesAnnexes(autorisations));
}

// --- notification invoker ---

void TInvocateurNotificationInterlocuteur::Invoquer(QByteArray& AResultat, const TGUID& AGuidService,
                                                    int32_t AIndiceMethode, QByteArray& AParametres,
                                                    uint32_t AAutorisations, bool)
{
    AResultat.clear();
    const uint32_t autorisations = AAutorisations | DrapeauxMessage::NotificationCS | DrapeauxMessage::RoutageSilencieux;
    struct TRemiseCible
    {
        IInterlocuteur* Interlocuteur;
        bool Ciblee;
        ~TRemiseCible()
        {
            if (Ciblee) Interlocuteur->SetIdCibleNotification(TGUID());
        }
    } remise{FInterlocuteur.Get(), (autorisations & DrapeauxMessage::NotificationCiblee) != 0};
    const QByteArray annexes = FInterlocuteur->GetDonneesAnnexes(autorisations);
    const TGUID source = FInterlocuteur->GetIdentifiant();
    for (const TGUID& cible : FInterlocuteur->GetIdentifiantsImage())
        if (FInterlocuteur->AutoriserNotification(cible, autorisations))
            FInterlocuteur->RouterRequete(source, cible, 0, autorisations, AGuidService, AIndiceMethode, AParametres, annexes);
}

// --- factory ---

RefPtr<IInvocateurService> TFabriqueInvocateursInterlocuteurs::CreerInvocateur(IInterlocuteur* AInterlocuteur,
                                                                              const TGUID& AIdCible,
                                                                              int32_t ANumeroCallback,
                                                                              uint32_t AAutorisations)
{
    if (ANumeroCallback == 0)
        return RefPtr<IInvocateurService>(NewObject<TInvocateurServiceInterlocuteur>(
            AInterlocuteur, FMasque, AIdCible, FAttente.Get(), FGestionAttenteMax.Get()));
    return RefPtr<IInvocateurService>(
        NewObject<TInvocateurCallbackInterlocuteur>(AInterlocuteur, FMasque, AIdCible, ANumeroCallback, AAutorisations));
}

RefPtr<IInvocateurService> TFabriqueInvocateursInterlocuteurs::CreerInvocateurNotification(IInterlocuteur* AInterlocuteur,
                                                                                          uint32_t AMasque)
{
    return RefPtr<IInvocateurService>(NewObject<TInvocateurNotificationInterlocuteur>(AInterlocuteur, AMasque));
}
