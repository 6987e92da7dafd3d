#pragma once
// The waits of the requests to a server's file system. Each request leaves with a call
// identifier made for it, and the server answers later by calling the answer of that identifier
// on the console's subscribers: a wait subscribes before the request leaves, keeps the message
// loop running until its answer comes (the first one wins), the application stops or 45 seconds
// pass on the servers' clock, then hands the answer over or raises the error. While it waits the
// cursor is the hourglass and, past 3 seconds, the wait window of remote calls shows.
#include "communication/InvocateurMultiple.h"
#include "core/execution/Attente.h"
#include "sessions/types/ServicesApplicatifs.h"

#include <QByteArray>
#include <QPointer>
#include <QString>
#include <QStringList>

struct TypeInfosServeur
{
    QString NomUtilisateur;
    QString NomDomaine;
    QString NomMachineServeur;
    TDisqueOuPartageDynArray DisquesLocaux;
    TDisqueOuPartageDynArray PartagesMemorises;
};

using TAbonnementsSystemeFichiers = IInvocateurMultiple<IServiceNotifSystemeFichierADistance>;

class TAttenteSystemeFichierADistance
    : public TAvecInterfaces<TObjetInterfacable, IConditionFinDAttente, IServiceNotifSystemeFichierADistance>
{
    VW_CLASS(TAttenteSystemeFichierADistance, TObjetInterfacable)
public:
    static constexpr int64_t DelaiMaxMs = 45000;

    // Subscribes at once (last of the list), so that an early answer is not missed.
    TAttenteSystemeFichierADistance(const TGUID& AIdentifiantAppel, TAbonnementsSystemeFichiers* AAbonnements);
    ~TAttenteSystemeFichierADistance() override;
    // A guard that dies with the screen's entity: the wait then ends at once, silently (EAbort).
    void SetGarde(QObject* AGarde)
    {
        FGarde = AGarde;
        FAvecGarde = AGarde != nullptr;
    }
    // Leaves the list; the callers do it whatever happened (the list holds the wait).
    void Liberer();

    // Raises the server's text, "Le serveur n'a pas pu effectuer l'opération." for a failure
    // without text, the time-out or the application's stop.
    void Attendre();
    TypeInfosServeur AttendreInfosServeur();
    TDisqueOuPartageDynArray AttendrePartagesMemorises();
    TFichierOuRepertoireDynArray AttendreRepertoiresEtFichiers();
    QStringList AttendreRepertoiresFils();
    bool AttendreCheminAccessible();
    // ATexteErreur: only when the answer is False.
    bool AttendreTestDroitEcriture(QString& ATexteErreur);
    QByteArray AttendreContenuFichier();
    bool AttendreEnregistrement();

    bool EstAtteinte(bool AArretEnCours, bool AAvecTraitement) override;
    bool RecuReponse() const { return FRecu; }
    const QString& MessageErreur() const { return FMessageErreur; }

    // The requests: nothing here.
    void GetInfosServeurAsync(const QString&, const TGUID&) override {}
    void GetPartageMemorisesAsync(const QString&, const TGUID&) override {}
    void EstUnCheminAccessibleAsync(const QString&, const TGUID&, const QString&, bool, bool) override {}
    void TesterDroitEcritureFichierAsync(const QString&, const TGUID&, const QString&) override {}
    void GetRepertoiresFilsAsync(const QString&, const TGUID&, const QString&, bool) override {}
    void GetRepertoiresEtFichiersAsync(const QString&, const TGUID&, const QString&, const TTableauOuvert<QString>&,
                                       bool) override {}
    void CreerDossierAsync(const QString&, const TGUID&, const QString&, const QString&) override {}
    void RenommerDossierAsync(const QString&, const TGUID&, const QString&, const QString&, const QString&) override {}
    void DeclarerPartageAsync(const QString&, const TGUID&, const QString&) override {}
    void SupprimerDeclarationPartageAsync(const QString&, const TGUID&, const QString&) override {}
    void RecupererContenuFichierAsync(const QString&, const TGUID&, const QString&) override {}
    void EnregistrerContenuFichierAsync(const QString&, const TGUID&, const QString&, const QByteArray&) override {}

    // The answers: only the first one of this call's identifier counts.
    void SurReponseInfosServeurAsync(const TGUID& AIdentifiantAppel, const QString& ANomUtilisateur, const QString& ANomDomaine,
                                     const QString& ANomMachineServeur, const TDisqueOuPartageDynArray& ADisquesLocaux,
                                     const TDisqueOuPartageDynArray& APartagesMemorises) override;
    void SurReponsePartageMemorisesAsync(const TGUID& AIdentifiantAppel, const TDisqueOuPartageDynArray& APartages) override;
    void SurReponseEstUnCheminAccessibleAsync(const TGUID& AIdentifiantAppel, bool ACheminAccessible) override;
    void SurReponseTestDroitEcritureFichierAsync(const TGUID& AIdentifiantAppel, bool ADroitEcritureOK,
                                                 const QString& ATexteErreur) override;
    void SurReponseRepertoiresFilsAsync(const TGUID& AIdentifiantAppel, const QList<QString>& ARepertoiresFils) override;
    void SurReponseRepertoiresEtFichiersAsync(const TGUID& AIdentifiantAppel,
                                              const TFichierOuRepertoireDynArray& ARepertoiresEtFichiers) override;
    void SurReponseCreerDossierAsync(const TGUID& AIdentifiantAppel) override;
    void SurReponseRenommerDossierAsync(const TGUID& AIdentifiantAppel) override;
    void SurReponseDeclarerPartageAsync(const TGUID& AIdentifiantAppel) override;
    void SurReponseSupprimerDeclarationPartageAsync(const TGUID& AIdentifiantAppel) override;
    void SurReponseRecupererContenuFichierAsync(const TGUID& AIdentifiantAppel, const QByteArray& AContenu) override;
    void SurReponseEnregistrerContenuFichierAsync(const TGUID& AIdentifiantAppel, bool AEstEnregistre) override;
    void SurException(const TGUID& AIdentifiantAppel, const QString& AMessage) override;

private:
    // True when the answer is this call's and the first one.
    bool Prendre(const TGUID& AIdentifiantAppel);

    TGUID FIdentifiantAppel;
    RefPtr<TAbonnementsSystemeFichiers> FAbonnements;
    uint64_t FEcheance = 0;
    QString FMessageErreur;
    bool FRecu = false;
    bool FAtteinte = false;
    bool FAbonne = false;
    QPointer<QObject> FGarde;
    bool FAvecGarde = false;
    bool FAbandon = false;
    TypeInfosServeur FInfosServeur;
    QStringList FRepertoiresFils;
    TFichierOuRepertoireDynArray FRepertoiresEtFichiers;
    bool FCheminAccessible = false;
    bool FDroitEcriture = false;
    QString FTexteErreurEcriture;
    QByteArray FContenu;
    bool FEnregistre = false;
};

// The requests to one server's file system, each made as its wait requires: a new identifier,
// the wait subscribed, the request sent, the answer awaited, the wait left.
class TRequetesSystemeFichierADistance
{
public:
    TRequetesSystemeFichierADistance() = default;
    TRequetesSystemeFichierADistance(IServiceNotifSystemeFichierADistance* AService, TAbonnementsSystemeFichiers* AAbonnements,
                                     const QString& ACible);

    IServiceNotifSystemeFichierADistance* Service() const { return FService.Get(); }
    TAbonnementsSystemeFichiers* Abonnements() const { return FAbonnements.Get(); }
    const QString& Cible() const { return FCible; }
    void SetCible(const QString& ACible) { FCible = ACible; }
    // The entity's guard given to each wait.
    void SetGarde(QObject* AGarde) { FGarde = AGarde; }

    TypeInfosServeur GetInfosServeur();
    TDisqueOuPartageDynArray GetPartagesMemorises();
    bool EstUnCheminAccessible(const QString& AChemin, bool ACheminEstUnFichier, bool AVerifierDroitEcrire);
    bool TesterDroitEcritureFichier(const QString& ACheminComplet, QString& ATexteErreur);
    QStringList GetRepertoiresFils(const QString& ARepertoirePere, bool AFichiersCaches);
    TFichierOuRepertoireDynArray GetRepertoiresEtFichiers(const QString& ARepertoirePere, const QStringList& AFiltres,
                                                          bool AFichiersCaches);
    void CreerDossier(const QString& ADossierPere, const QString& ANouveauRepertoire);
    void RenommerDossier(const QString& ADossierPere, const QString& AAncienNom, const QString& ANouveauNom);
    void DeclarerPartage(const QString& APartage);
    void SupprimerDeclarationPartage(const QString& APartage);
    QByteArray RecupererContenuFichier(const QString& AChemin);
    bool EnregistrerContenuFichier(const QString& AChemin, const QByteArray& AContenu);

private:
    template <typename Envoi, typename Lecture>
    auto Appeler(Envoi&& AEnvoyer, Lecture&& ALire);

    RefPtr<IServiceNotifSystemeFichierADistance> FService;
    RefPtr<TAbonnementsSystemeFichiers> FAbonnements;
    QString FCible;
    QPointer<QObject> FGarde;
};
