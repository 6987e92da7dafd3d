#pragma once
// A data server's backups and archives as the console sees them: the settings of its loaded
// base cached from the server, the list of its backups and archives, and putting one of them
// into service in place of the base. Every call goes to the server's remote service; the
// settings' failures are shown and leave the cache as it was.
#include "application/ServiceVelloriaActualisation.h"
#include "sessions/types/ServicesApplicatifs.h"
#include <functional>

class TGestionServeurAdministre;

// What the settings panel uses of its management object.
struct IAdminGestionArchivageSauvegarde : virtual IInterface
{
    VW_INTERFACE(IAdminGestionArchivageSauvegarde, "{7D3F5B2A-0C94-4E61-B8A7-2F1E6D09C3B5}")
    virtual TypeParametresArchivage GetParametresArchivage() = 0;
    virtual TypeParametresSauvegarde GetParametresSauvegarde() = 0;
    // Hours between two backups: 24 div the frequency, at least 1; 24 for a frequency of 0 or less.
    virtual int32_t GetIntervalleSauvegarde() = 0;
    virtual QString VerifierRepertoireArchivage() = 0;
    virtual QString VerifierRepertoireSauvegarde() = 0;
    // False when unanswered.
    virtual bool RepertoireArchivageOK() = 0;
    virtual bool RepertoireSauvegardeOK() = 0;
    virtual bool BaseAssociee() = 0;
    virtual bool GetContexteVORBaseClient() = 0;
    virtual void Initialiser(bool ARAJDateArchivage) = 0;
    virtual void InitialiserArchivage(bool ARAJDateArchivage) = 0;
    virtual void InitialiserSauvegarde() = 0;
    virtual void ModifierParametresArchivage(const TypeParametresArchivage& AParametres) = 0;
    virtual void ModifierParametresSauvegarde(const TypeParametresSauvegarde& AParametres) = 0;
    virtual void SauvegarderManuellement() = 0;
    // The console never archives by hand: nothing.
    virtual void ArchiverManuellement() = 0;
    virtual void LancerArchivageSpecial() = 0;
};

class TGestionASArchivageEtSauvegarde
    : public TAvecInterfaces<TObjetInterfacable, IAdminGestionArchivageSauvegarde, IActualisable>
{
    VW_CLASS(TGestionASArchivageEtSauvegarde, TObjetInterfacable)
public:
    // Registered in the entity's dictionary (owned, no refresh of its own) when there is one.
    explicit TGestionASArchivageEtSauvegarde(TGestionServeurAdministre* AEntite);

    TypeParametresArchivage GetParametresArchivage() override { return ParametresArchivage; }
    TypeParametresSauvegarde GetParametresSauvegarde() override { return ParametresSauvegarde; }
    int32_t GetIntervalleSauvegarde() override;
    QString VerifierRepertoireArchivage() override;
    QString VerifierRepertoireSauvegarde() override;
    bool RepertoireArchivageOK() override;
    bool RepertoireSauvegardeOK() override;
    bool BaseAssociee() override;
    bool GetContexteVORBaseClient() override { return ContexteVORBaseClient; }
    void Initialiser(bool ARAJDateArchivage) override;
    void InitialiserArchivage(bool ARAJDateArchivage) override;
    void InitialiserSauvegarde() override;
    void ModifierParametresArchivage(const TypeParametresArchivage& AParametres) override;
    void ModifierParametresSauvegarde(const TypeParametresSauvegarde& AParametres) override;
    void SauvegarderManuellement() override;
    void ArchiverManuellement() override {}
    void LancerArchivageSpecial() override;

    // Only with a loaded base: the settings and the current base's row. The server's "no base
    // loaded" is shown; any other error goes to the caller.
    void ActualiserInfos();
    void Actualiser() override { ActualiserInfos(); }
    // Empty without the service; the service's errors go to the caller.
    TArrayOfTypeAffichageListeArchi GetListe();
    // Asks before going on while users are connected; nothing without the service.
    void MettreEnServiceBase(const QString& ACheminComplet, TypeFormatFichierArchive AFormat, TypeEnumereTypeArchi ATypeArchi,
                             TDateTime ADateArchi);

    TGestionServeurAdministre* Entite() const { return FEntite; }

    TypeAffichageListeArchi ArticleBaseCourante;
    TypeParametresArchivage ParametresArchivage;
    TypeParametresSauvegarde ParametresSauvegarde;
    bool ContexteVORBaseClient = false;

    // Whether the server has a base loaded; the publication's record unless a test gives its own.
    std::function<bool()> FournisseurBaseChargee;
    // The server's service: nil when it does not offer it (ARequis: raises "Service non recensé").
    std::function<RefPtr<IServiceASArchivageEtSauvegarde>(bool ARequis)> FournisseurService;

private:
    RefPtr<IServiceASArchivageEtSauvegarde> Service(bool ARequis);
    // A settings call: its error shown, the cache refreshed only after success.
    void Appeler(const std::function<void(IServiceASArchivageEtSauvegarde*)>& AAppel, bool AAvecActualisation);

    TGestionServeurAdministre* FEntite;   // not owned: it owns this object
    QString FErreurMontree;
};
