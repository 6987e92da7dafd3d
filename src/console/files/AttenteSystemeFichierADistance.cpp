#include "console/files/AttenteSystemeFichierADistance.h"

#include "CommunProduits/Affichage/dialogues/PatienceInterlocuteur.h"
#include "core/ResourceString.h"
#include "core/DictionnaireExtensions.h"
#include "servers/InterfacesConsoleServeurs.h"

#include <QCursor>
#include <QGuiApplication>

VW_RESOURCESTRING(SAttSFArretApplicationEnCours, "Arrêt de l'application en cours...");
VW_RESOURCESTRING(SAttSFServeurTardeARepondre, "Le serveur tarde à répondre. Le traitement est annulé.");
VW_RESOURCESTRING(SAttSFServeurEchecOperation, "Le serveur n'a pas pu effectuer l'opération.");

namespace {

// The wait of remote calls, started and stopped by the answer's wait rather than by exchanges.
class TPatienceSystemeFichiers : public TPatienceInterlocuteur
{
    VW_CLASS(TPatienceSystemeFichiers, TPatienceInterlocuteur)
public:
    TPatienceSystemeFichiers() : inherited(false) { SetHorloge([] { return int64_t(TickServeursAdministres()); }); }
    void Demarrer() { DemarrerSurveillance(); }
    void Arreter() { ArreterSurveillance(); }
};

RefPtr<IAttente> AttenteApplication()
{
    RefPtr<IAttente> attente;
    if (TDictionnaireExtensions* d = TSingletonDictionnaireExtensions::GetDictionnaireExtensions()) d->TryGet(attente);
    if (!attente) attente = RefPtr<IAttente>(NewObject<TAttenteBloquante>());
    return attente;
}

} // namespace

TAttenteSystemeFichierADistance::TAttenteSystemeFichierADistance(const TGUID& AIdentifiantAppel,
                                                                 TAbonnementsSystemeFichiers* AAbonnements)
    : inherited(true), FIdentifiantAppel(AIdentifiantAppel), FAbonnements(AAbonnements)
{
    if (FAbonnements)
        FAbonne = FAbonnements->Abonner(static_cast<IServiceNotifSystemeFichierADistance*>(this), false);
}

TAttenteSystemeFichierADistance::~TAttenteSystemeFichierADistance()
{
    Liberer();
}

void TAttenteSystemeFichierADistance::Liberer()
{
    if (!FAbonne || !FAbonnements) return;
    FAbonne = false;
    FAbonnements->Desabonner(static_cast<IServiceNotifSystemeFichierADistance*>(this));
}

bool TAttenteSystemeFichierADistance::Prendre(const TGUID& AIdentifiantAppel)
{
    // a late answer after the wait ended (time-out, stop) is dropped too
    if (FRecu || FAtteinte || !(AIdentifiantAppel == FIdentifiantAppel)) return false;
    FRecu = true;
    return true;
}

bool TAttenteSystemeFichierADistance::EstAtteinte(bool AArretEnCours, bool)
{
    if (FAtteinte) return true;
    if (FRecu) {
        FAtteinte = true;
    } else if (FAvecGarde && !FGarde) {
        // the entity went: nobody waits for this answer any more
        FAbandon = true;
        FAtteinte = true;
    } else if (AArretEnCours) {
        FMessageErreur = LoadResString(SAttSFArretApplicationEnCours);
        FAtteinte = true;
    } else if (TickServeursAdministres() > FEcheance) {
        FMessageErreur = LoadResString(SAttSFServeurTardeARepondre);
        FAtteinte = true;
    }
    return FAtteinte;
}

void TAttenteSystemeFichierADistance::Attendre()
{
    if (!FAtteinte) {
        // an outer wait's hourglass comes back after this one
        const QCursor* avant = qGuiApp ? QGuiApplication::overrideCursor() : nullptr;
        const bool avecAvant = avant != nullptr;
        const Qt::CursorShape formeAvant = avant ? avant->shape() : Qt::ArrowCursor;
        const RefPtr<TPatienceSystemeFichiers> patience(NewObject<TPatienceSystemeFichiers>());
        FEcheance = TickServeursAdministres() + uint64_t(DelaiMaxMs);
        patience->Demarrer();
        try {
            const RefPtr<IAttente> attente = AttenteApplication();
            attente->Attendre(this, DelaiMaxMs);
            // a wait service that returns early leaves the condition to decide
            while (!EstAtteinte(false, true)) attente->Attendre(this, DelaiMaxMs);
        } catch (...) {
            patience->Arreter();
            if (avecAvant) QGuiApplication::setOverrideCursor(QCursor(formeAvant));
            throw;
        }
        patience->Arreter();
        if (avecAvant) QGuiApplication::setOverrideCursor(QCursor(formeAvant));
    }
    if (FAbandon) throw EAbort(QString());
    if (!FMessageErreur.isEmpty()) throw Exception(FMessageErreur);
}

TypeInfosServeur TAttenteSystemeFichierADistance::AttendreInfosServeur()
{
    Attendre();
    return FInfosServeur;
}

TDisqueOuPartageDynArray TAttenteSystemeFichierADistance::AttendrePartagesMemorises()
{
    Attendre();
    return FInfosServeur.PartagesMemorises;
}

TFichierOuRepertoireDynArray TAttenteSystemeFichierADistance::AttendreRepertoiresEtFichiers()
{
    Attendre();
    return FRepertoiresEtFichiers;
}

QStringList TAttenteSystemeFichierADistance::AttendreRepertoiresFils()
{
    Attendre();
    return FRepertoiresFils;
}

bool TAttenteSystemeFichierADistance::AttendreCheminAccessible()
{
    Attendre();
    return FCheminAccessible;
}

bool TAttenteSystemeFichierADistance::AttendreTestDroitEcriture(QString& ATexteErreur)
{
    Attendre();
    if (!FDroitEcriture) ATexteErreur = FTexteErreurEcriture;
    return FDroitEcriture;
}

QByteArray TAttenteSystemeFichierADistance::AttendreContenuFichier()
{
    Attendre();
    return FContenu;
}

bool TAttenteSystemeFichierADistance::AttendreEnregistrement()
{
    Attendre();
    return FEnregistre;
}

void TAttenteSystemeFichierADistance::SurReponseInfosServeurAsync(const TGUID& AIdentifiantAppel, const QString& ANomUtilisateur,
                                                                  const QString& ANomDomaine, const QString& ANomMachineServeur,
                                                                  const TDisqueOuPartageDynArray& ADisquesLocaux,
                                                                  const TDisqueOuPartageDynArray& APartagesMemorises)
{
    if (!Prendre(AIdentifiantAppel)) return;
    FInfosServeur = {ANomUtilisateur, ANomDomaine, ANomMachineServeur, ADisquesLocaux, APartagesMemorises};
}

void TAttenteSystemeFichierADistance::SurReponsePartageMemorisesAsync(const TGUID& AIdentifiantAppel,
                                                                      const TDisqueOuPartageDynArray& APartages)
{
    if (!Prendre(AIdentifiantAppel)) return;
    FInfosServeur = TypeInfosServeur{};
    FInfosServeur.PartagesMemorises = APartages;
}

void TAttenteSystemeFichierADistance::SurReponseEstUnCheminAccessibleAsync(const TGUID& AIdentifiantAppel, bool ACheminAccessible)
{
    if (Prendre(AIdentifiantAppel)) FCheminAccessible = ACheminAccessible;
}

void TAttenteSystemeFichierADistance::SurReponseTestDroitEcritureFichierAsync(const TGUID& AIdentifiantAppel, bool ADroitEcritureOK,
                                                                              const QString& ATexteErreur)
{
    if (!Prendre(AIdentifiantAppel)) return;
    FDroitEcriture = ADroitEcritureOK;
    FTexteErreurEcriture = ATexteErreur;
}

void TAttenteSystemeFichierADistance::SurReponseRepertoiresFilsAsync(const TGUID& AIdentifiantAppel,
                                                                     const QList<QString>& ARepertoiresFils)
{
    if (Prendre(AIdentifiantAppel)) FRepertoiresFils = ARepertoiresFils;
}

void TAttenteSystemeFichierADistance::SurReponseRepertoiresEtFichiersAsync(const TGUID& AIdentifiantAppel,
                                                                           const TFichierOuRepertoireDynArray& ARepertoiresEtFichiers)
{
    if (Prendre(AIdentifiantAppel)) FRepertoiresEtFichiers = ARepertoiresEtFichiers;
}

void TAttenteSystemeFichierADistance::SurReponseCreerDossierAsync(const TGUID& AIdentifiantAppel)
{
    Prendre(AIdentifiantAppel);
}

void TAttenteSystemeFichierADistance::SurReponseRenommerDossierAsync(const TGUID& AIdentifiantAppel)
{
    Prendre(AIdentifiantAppel);
}

void TAttenteSystemeFichierADistance::SurReponseDeclarerPartageAsync(const TGUID& AIdentifiantAppel)
{
    Prendre(AIdentifiantAppel);
}

void TAttenteSystemeFichierADistance::SurReponseSupprimerDeclarationPartageAsync(const TGUID& AIdentifiantAppel)
{
    Prendre(AIdentifiantAppel);
}

void TAttenteSystemeFichierADistance::SurReponseRecupererContenuFichierAsync(const TGUID& AIdentifiantAppel,
                                                                             const QByteArray& AContenu)
{
    if (Prendre(AIdentifiantAppel)) FContenu = AContenu;
}

void TAttenteSystemeFichierADistance::SurReponseEnregistrerContenuFichierAsync(const TGUID& AIdentifiantAppel, bool AEstEnregistre)
{
    if (Prendre(AIdentifiantAppel)) FEnregistre = AEstEnregistre;
}

void TAttenteSystemeFichierADistance::SurException(const TGUID& AIdentifiantAppel, const QString& AMessage)
{
    // a failure without a text is still a failure: never a create or rename reported as done
    if (Prendre(AIdentifiantAppel))
        FMessageErreur = AMessage.trimmed().isEmpty() ? LoadResString(SAttSFServeurEchecOperation) : AMessage;
}

// --- the requests

TRequetesSystemeFichierADistance::TRequetesSystemeFichierADistance(IServiceNotifSystemeFichierADistance* AService,
                                                                   TAbonnementsSystemeFichiers* AAbonnements, const QString& ACible)
    : FService(AService), FAbonnements(AAbonnements), FCible(ACible)
{
}

template <typename Envoi, typename Lecture>
auto TRequetesSystemeFichierADistance::Appeler(Envoi&& AEnvoyer, Lecture&& ALire)
{
    if (!FService) throw Exception(LoadResString(SAttSFServeurEchecOperation));
    const TGUID identifiant = TGUID::Creer();
    const RefPtr<TAttenteSystemeFichierADistance> attente(
        NewObject<TAttenteSystemeFichierADistance>(identifiant, FAbonnements.Get()));
    if (FGarde) attente->SetGarde(FGarde.data());
    struct TLiberer
    {
        TAttenteSystemeFichierADistance* A;
        ~TLiberer() { A->Liberer(); }
    } liberer{attente.Get()};
    AEnvoyer(identifiant);
    return ALire(*attente);
}

TypeInfosServeur TRequetesSystemeFichierADistance::GetInfosServeur()
{
    return Appeler([&](const TGUID& id) { FService->GetInfosServeurAsync(FCible, id); },
                   [](TAttenteSystemeFichierADistance& a) { return a.AttendreInfosServeur(); });
}

TDisqueOuPartageDynArray TRequetesSystemeFichierADistance::GetPartagesMemorises()
{
    return Appeler([&](const TGUID& id) { FService->GetPartageMemorisesAsync(FCible, id); },
                   [](TAttenteSystemeFichierADistance& a) { return a.AttendrePartagesMemorises(); });
}

bool TRequetesSystemeFichierADistance::EstUnCheminAccessible(const QString& AChemin, bool ACheminEstUnFichier,
                                                             bool AVerifierDroitEcrire)
{
    return Appeler(
        [&](const TGUID& id) { FService->EstUnCheminAccessibleAsync(FCible, id, AChemin, ACheminEstUnFichier, AVerifierDroitEcrire); },
        [](TAttenteSystemeFichierADistance& a) { return a.AttendreCheminAccessible(); });
}

bool TRequetesSystemeFichierADistance::TesterDroitEcritureFichier(const QString& ACheminComplet, QString& ATexteErreur)
{
    return Appeler([&](const TGUID& id) { FService->TesterDroitEcritureFichierAsync(FCible, id, ACheminComplet); },
                   [&](TAttenteSystemeFichierADistance& a) { return a.AttendreTestDroitEcriture(ATexteErreur); });
}

QStringList TRequetesSystemeFichierADistance::GetRepertoiresFils(const QString& ARepertoirePere, bool AFichiersCaches)
{
    return Appeler([&](const TGUID& id) { FService->GetRepertoiresFilsAsync(FCible, id, ARepertoirePere, AFichiersCaches); },
                   [](TAttenteSystemeFichierADistance& a) { return a.AttendreRepertoiresFils(); });
}

TFichierOuRepertoireDynArray TRequetesSystemeFichierADistance::GetRepertoiresEtFichiers(const QString& ARepertoirePere,
                                                                                        const QStringList& AFiltres,
                                                                                        bool AFichiersCaches)
{
    const QList<QString> filtres = AFiltres;
    return Appeler(
        [&](const TGUID& id) {
            FService->GetRepertoiresEtFichiersAsync(FCible, id, ARepertoirePere, TTableauOuvert<QString>(filtres), AFichiersCaches);
        },
        [](TAttenteSystemeFichierADistance& a) { return a.AttendreRepertoiresEtFichiers(); });
}

void TRequetesSystemeFichierADistance::CreerDossier(const QString& ADossierPere, const QString& ANouveauRepertoire)
{
    Appeler([&](const TGUID& id) { FService->CreerDossierAsync(FCible, id, ADossierPere, ANouveauRepertoire); },
            [](TAttenteSystemeFichierADistance& a) { a.Attendre(); return 0; });
}

void TRequetesSystemeFichierADistance::RenommerDossier(const QString& ADossierPere, const QString& AAncienNom,
                                                       const QString& ANouveauNom)
{
    Appeler([&](const TGUID& id) { FService->RenommerDossierAsync(FCible, id, ADossierPere, AAncienNom, ANouveauNom); },
            [](TAttenteSystemeFichierADistance& a) { a.Attendre(); return 0; });
}

void TRequetesSystemeFichierADistance::DeclarerPartage(const QString& APartage)
{
    Appeler([&](const TGUID& id) { FService->DeclarerPartageAsync(FCible, id, APartage); },
            [](TAttenteSystemeFichierADistance& a) { a.Attendre(); return 0; });
}

void TRequetesSystemeFichierADistance::SupprimerDeclarationPartage(const QString& APartage)
{
    Appeler([&](const TGUID& id) { FService->SupprimerDeclarationPartageAsync(FCible, id, APartage); },
            [](TAttenteSystemeFichierADistance& a) { a.Attendre(); return 0; });
}

QByteArray TRequetesSystemeFichierADistance::RecupererContenuFichier(const QString& AChemin)
{
    return Appeler([&](const TGUID& id) { FService->RecupererContenuFichierAsync(FCible, id, AChemin); },
                   [](TAttenteSystemeFichierADistance& a) { return a.AttendreContenuFichier(); });
}

bool TRequetesSystemeFichierADistance::EnregistrerContenuFichier(const QString& AChemin, const QByteArray& AContenu)
{
    return Appeler([&](const TGUID& id) { FService->EnregistrerContenuFichierAsync(FCible, id, AChemin, AContenu); },
                   [](TAttenteSystemeFichierADistance& a) { return a.AttendreEnregistrement(); });
}
