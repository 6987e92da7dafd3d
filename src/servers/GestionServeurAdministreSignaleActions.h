#pragma once
// What a signalled server offers beside its connection: the stop of its application and the
// install, start or stop of its system service; the notifications it pushes (progress
// indicators, label changes, update-service announcements); the file and folder choosers on its
// disk. The service manager, the choosers and the ending of the console are reached through
// interfaces that the console's other layers implement (tests give fakes).
#include "CommunProduits/Affichage/dialogues/PatienceInterlocuteur.h"
#include "application/ParametresServiceNT.h"
#include "application/TraitementDiffere.h"
#include "core/execution/Attente.h"
#include "core/execution/Progression.h"
#include "core/system/GUISystemeFichiers.h"
#include "serialisation/invocation/DeclarationService.h"
#include "serialisation/invocation/ServiceFabriqueProgression.h"
#include "sessions/types/ServicesApplicatifs.h"
#include "application/update/ProtocoleSvcMaj.h"
#include <functional>

class TGestionServeurAdministreSignale;

// The update service's announcements to the processes it updates: IAbonneClientSvcMaj, the update
// client's (application/update/ProtocoleSvcMaj.h).

// Installs, starts and stops system services through the elevated configuration mode; each
// raises with the reason on failure.
struct IPilotageServicesSysteme : virtual IInterface
{
    VW_INTERFACE(IPilotageServicesSysteme, "{E5A1D7C0-3B68-4F29-9C4E-82D0B6F1A357}")
    virtual void CreerServiceWindows(IParametresServicesNT* AParametres, const QString& ANom, bool ADemarrer,
                                     bool AOption1, bool AOption2) = 0;
    virtual void DemarrerServiceWindows(const QString& ANom) = 0;
    virtual void ArreterServiceWindows(const QString& ANom) = 0;
};

// The choosers of the data-server screens: on this machine, or on a server's disk over its
// remote file-system service.
struct IFabriqueChoixSystemeFichiers : virtual IInterface
{
    VW_INTERFACE(IFabriqueChoixSystemeFichiers, "{7C2F0A94-61D3-4E85-B0A7-39E5D8C41F26}")
    virtual RefPtr<IGUIChoixFichier> CreerChoixFichierLocal(bool AOption) = 0;
    virtual RefPtr<IGUIChoixRepertoire> CreerChoixRepertoireLocal(bool AOption) = 0;
    virtual RefPtr<IGUIChoixFichier> CreerChoixFichierADistance(TGestionServeurAdministreSignale* AServeur, bool AOption) = 0;
    virtual RefPtr<IGUIChoixRepertoire> CreerChoixRepertoireADistance(TGestionServeurAdministreSignale* AServeur,
                                                                        bool AOption) = 0;
};

// Makes a progress indicator for a server's notifications (CreerProgression of the wait windows
// unless a test sets another).
struct IFabriqueProgressionsServeur : virtual IInterface
{
    VW_INTERFACE(IFabriqueProgressionsServeur, "{4D96B1E8-2F07-4C53-A6D9-E17B08C3F5A2}")
    virtual RefPtr<IProgression> CreerProgression(TVWPatienceOptions AOptions, const QString& ACaption) = 0;
};

// The dialog of a server's name and description, registered by the program (the servers' screens
// lie above this layer): True on Valider, with the two texts as typed.
struct IDialogueLibellesServeur : virtual IInterface
{
    VW_INTERFACE(IDialogueLibellesServeur, "{3B7E91D4-58A2-4C6F-9D03-E2A14F6C8B57}")
    virtual bool SaisirLibelles(QString& ANom, QString& ADescriptif) = 0;
};

// Process-wide extensions; nil when none is registered.
RefPtr<IPilotageServicesSysteme> GetPilotageServicesSysteme();
RefPtr<IFabriqueChoixSystemeFichiers> GetFabriqueChoixSystemeFichiers();

// Ends the console (the application's terminate request); a test sets another ending.
void TerminerConsole();
void DefinirTerminaisonConsole(std::function<void()> ATerminaison);

// Progress indicators driven by the server; an identifier the entity does not hold is ignored.
class TAbonneNotificationsProgression : public TAvecInterfaces<TObjetInterfacable, IFabriqueProgressionAsync>
{
    VW_CLASS(TAbonneNotificationsProgression, TObjetInterfacable)
public:
    explicit TAbonneNotificationsProgression(TGestionServeurAdministreSignale* AEntite) : inherited(true), FEntite(AEntite) {}
    void Oublier() { FEntite = nullptr; }

    void Instancier(const TGUID& AIdentifiant, TVWPatienceOptions AOptions, const QString& ACaption) override;
    void Liberer(const TGUID& AIdentifiant) override;
    void Afficher(const TGUID& AIdentifiant) override;
    void Masquer(const TGUID& AIdentifiant) override;
    void SetChangeTitre(const TGUID& AIdentifiant, const QString& ATexte) override;
    void SetTexteInfo(const TGUID& AIdentifiant, const QString& ATexte) override;
    void SetValeur(const TGUID& AIdentifiant, int32_t AValeur) override;
    void SetValeurMin(const TGUID& AIdentifiant, int32_t AValeurMin) override;
    void SetValeurMax(const TGUID& AIdentifiant, int32_t AValeurMax) override;
    void SetOptions(const TGUID& AIdentifiant, TVWPatienceOptions AOptions) override;

private:
    RefPtr<IProgression> Trouver(const TGUID& AIdentifiant);
    TGestionServeurAdministreSignale* FEntite;
};

class TAbonneAdministrationApplicatifServeur
    : public TAvecInterfaces<TObjetInterfacable, INotifieurCSAdministrationApplicatifServeur>
{
    VW_CLASS(TAbonneAdministrationApplicatifServeur, TObjetInterfacable)
public:
    explicit TAbonneAdministrationApplicatifServeur(TGestionServeurAdministreSignale* AEntite)
        : inherited(true), FEntite(AEntite) {}
    void Oublier() { FEntite = nullptr; }
    void SurChangementsLibelles(const QString& ANom, const QString& ADescriptif) override;

private:
    TGestionServeurAdministreSignale* FEntite;
};

class TAbonneClientSvcMajServeurAdministre : public TAvecInterfaces<TObjetInterfacable, IAbonneClientSvcMaj>
{
    VW_CLASS(TAbonneClientSvcMajServeurAdministre, TObjetInterfacable)
public:
    explicit TAbonneClientSvcMajServeurAdministre(TGestionServeurAdministreSignale* AEntite)
        : inherited(true), FEntite(AEntite) {}
    void Oublier() { FEntite = nullptr; }
    void SurArretPourMaj() override;
    void SurMajProgrammee(TypeProduitVelloriaWorks, TypeGenreApplicationVelloria, const QByteArray&, int32_t, uint8_t) override {}
    void SurMajAnnulee() override {}

private:
    TGestionServeurAdministreSignale* FEntite;
};

// Reached once the deferred-processing queue holds a pending job or the deadline has passed;
// then stays reached.
class TConditionAttenteTraitementDiffere : public TAvecInterfaces<TObjetInterfacable, IConditionFinDAttente>
{
    VW_CLASS(TConditionAttenteTraitementDiffere, TObjetInterfacable)
public:
    static constexpr uint64_t DelaiMaxMs = 2000;
    explicit TConditionAttenteTraitementDiffere(IGestionTraitementDiffere* AGestion);
    bool EstAtteinte(bool AForcee, bool AAvecTraitement) override;

private:
    RefPtr<IGestionTraitementDiffere> FGestion;
    uint64_t FEcheance;
    bool FAtteinte = false;
};

// The wait window of a call to the server shows only while no indicator the server drives is
// shown, so that the administrator never sees two.
class TPatienceInterlocuteurAS : public TPatienceInterlocuteur
{
    VW_CLASS(TPatienceInterlocuteurAS, TPatienceInterlocuteur)
public:
    explicit TPatienceInterlocuteurAS(TGestionServeurAdministreSignale* AEntite) : inherited(true), FEntite(AEntite) {}
    void Oublier() { FEntite = nullptr; }
    bool DoitAfficherPatience() override;

private:
    TGestionServeurAdministreSignale* FEntite;
};
