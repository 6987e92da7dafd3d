#pragma once
// The console's update-service client: the low-level client that asks the administrator before
// the service stops the console, and the procedures that talk to the administrator with message
// boxes; the secondary client adds the launch or installation of the version a server needs.
#include "application/update/ClientSvcMaj.h"
#include <functional>

VW_RESOURCESTRING_EXTERNE(SMajSaisieEnCours);
VW_RESOURCESTRING_EXTERNE(SMajDemandeArret);
VW_RESOURCESTRING_EXTERNE(SMajAnnuleeParUtilisateur);
VW_RESOURCESTRING_EXTERNE(SMajDejaDerniereVersion);

class TClientBasNiveauSvcMajGraphique : public TClientBasNiveauSvcMaj
{
    VW_CLASS(TClientBasNiveauSvcMajGraphique, TClientBasNiveauSvcMaj)
public:
    static constexpr int32_t DelaiConfirmationArretMs = 20000;
    // The box that asks whether the service may stop the console; OK after the delay.
    static int32_t ConfirmerArretPourMaj();

    // Each call to the service shows a wait indicator the administrator can interrupt.
    TClientBasNiveauSvcMajGraphique(IInformationApplication* AInformation, IAttente* AAttente,
                                    TPersistanceParametresApplicatif* AParametres, IConfigClientsHttp* AConfigHttp,
                                    const TypeParamClientSvcMaj& ADefaut, TFournisseurNomService ANomService,
                                    bool AConnecterMaintenant, const TypeVersion& AVersionParametres,
                                    TEnvironnementClientSvcMaj AEnvironnement = TEnvironnementClientSvcMaj::DuProcessus());

protected:
    // Refused while an entry is under way; the service's request is confirmed by a box that
    // answers OK by itself after 20 s.
    bool ArretPossible(bool ADemandeParService, QString& ARaisonRefus) override;
};

class TClientSvcMajGraphique : public TClientSvcMaj
{
    VW_CLASS(TClientSvcMajGraphique, TClientSvcMaj)
public:
    using inherited::inherited;
    bool MettreAJourDerniereVersion(bool ASilencieux) override;
    bool MettreAJourVersion(const TypeVersion& AVersion, bool AOptionnelle, bool ASilencieux) override;

protected:
    // False without a box once the service is stopping the console.
    bool Confirmer(const QString& ATexte);
    void Informer(const QString& ATexte);
    // Download when needed, the several-processes question, the installation; the errors
    // shown unless ASilencieux.
    void TelechargerEtInstaller(const TypeVersion& AVersion, bool ADisponible, bool ASilencieux);
    bool Terminer();
    void AfficherErreur(const std::exception& AErreur, bool ASilencieux);
};

class TClientSvcMajGraphiqueSecondaire : public TAvecInterfaces<TClientSvcMajGraphique, IClientSvcMajSecondaire>
{
    VW_CLASS(TClientSvcMajGraphiqueSecondaire, TClientSvcMajGraphique)
public:
    // How a compatible version is started and the console ended; tests give their own.
    using TLanceur = std::function<void(const QString& AExecutable)>;
    explicit TClientSvcMajGraphiqueSecondaire(IClientBasNiveauSvcMaj* AClientBasNiveau, TLanceur ALanceur = {});

    bool InstallerVersion(const TypeVersion& AVersion, bool AOptionnelle, bool ASilencieux) override
    {
        return MettreAJourVersion(AVersion, AOptionnelle, ASilencieux);
    }
    bool InstallerVersionCompatible(const TypeVersion& AVersion) override;

private:
    void LancerEtTerminer(const QString& AExecutable);
    TLanceur FLanceur;
};
