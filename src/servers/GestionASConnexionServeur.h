#pragma once
// A data server's own connection to the controller, as the console sees and drives it: the state
// the server reports (read at each refresh of the entity), the connect or disconnect command, and
// the server's questions when it finds itself on another machine or with other addresses, asked
// from a deferred job (never inside the notification). The entity's planning state reads its
// five flags.
#include "core/ObjetInterfacable.h"
#include "servers/EntiteAdministrable.h"
#include "application/ServiceVelloriaActualisation.h"
#include "sessions/types/ServicesApplicatifs.h"

class TGestionServeurAdministre;

struct IGestionConnexionServeur : virtual IInterface
{
    VW_INTERFACE(IGestionConnexionServeur, "{6B927A2F-FD1C-46A9-906A-621795739739}")
    // 0 not connected, 1 connecting or searching, 2 connected.
    virtual uint8_t GetEtatConnexion() = 0;
    virtual uint16_t GetPortTCP() = 0;
    virtual void SetPortTCP(uint16_t APort) = 0;
    virtual QString GetAdresseIP() = 0;
    virtual void SetAdresseIP(const QString& AAdresse) = 0;
    virtual void InitialiserParametres() = 0;
    virtual void ConnecterOuDeconnecter() = 0;
};

struct IGestionConnexionControleur : virtual IGestionConnexionServeur
{
    VW_INTERFACE(IGestionConnexionControleur, "{5AF23EB3-7F78-48F6-8E22-7310911A694D}")
    virtual bool EstActif() = 0;
};

class TGestionASConnexionServeur;

// The server's questions forwarded to the connection object while it lives: the interlocutor
// holds this counted subscriber, never the entity's own object.
class TAbonneConfirmationConnexionServeur
    : public TAvecInterfaces<TObjetInterfacable, INotificationCSConfirmationConnexionPosteDifferent>
{
    VW_CLASS(TAbonneConfirmationConnexionServeur, TObjetInterfacable)
public:
    explicit TAbonneConfirmationConnexionServeur(TGestionASConnexionServeur* AConnexion) : inherited(true), FConnexion(AConnexion) {}
    void Oublier() { FConnexion = nullptr; }
    void SurDemandeConfirmationPosteOuAdressesIP(bool AChangementPoste, const QString& AAncienNomMachine,
                                                 const QString& ANouveauNomMachine, bool AChangementAdressesIP,
                                                 const QString& AListeAnciennesAdressesIP,
                                                 const QString& AListeNouvellesAdressesIP) override;
    void SurDemandeConfirmationReInitialisationAdresseEcoute(const QString& AAncienneAdresseIPEcoute,
                                                             bool APlusieursAdressesIPEcoutePossibles) override;

private:
    TGestionASConnexionServeur* FConnexion;
};

class TGestionASConnexionServeur
    : public TAvecInterfaces<TObjetInterfacable, IGestionConnexionServeur, IGestionConnexionControleur, IActualisable>
{
    VW_CLASS(TGestionASConnexionServeur, TObjetInterfacable)
public:
    // Registers itself in the entity's dictionary (owned, refreshed with the periodic list) and
    // listens to the server's questions on the entity's interlocutor.
    explicit TGestionASConnexionServeur(TGestionServeurAdministre* AEntite);
    ~TGestionASConnexionServeur() override;

    static constexpr int32_t DelaiQuestionMs = 10000;

    // Ignored while the entity is locked; otherwise the question is queued.
    void SurDemandeConfirmationPosteOuAdressesIP(bool AChangementPoste, const QString& AAncienNomMachine,
                                                 const QString& ANouveauNomMachine, bool AChangementAdressesIP,
                                                 const QString& AListeAnciennesAdressesIP,
                                                 const QString& AListeNouvellesAdressesIP);
    void SurDemandeConfirmationReInitialisationAdresseEcoute(const QString& AAncienneAdresseIPEcoute,
                                                             bool APlusieursAdressesIPEcoutePossibles);

    // False when the server does not offer it.
    virtual bool GetService(RefPtr<IServiceASConnexionServeurLicences>& AService) = 0;
    // Reads the state and the parameters; keeps the last ones without the service.
    void Actualiser() override;

    uint8_t GetEtatConnexion() override;
    uint16_t GetPortTCP() override { return FParametres.PortTcp; }
    void SetPortTCP(uint16_t APort) override;
    QString GetAdresseIP() override { return FParametres.AdresseIp; }
    void SetAdresseIP(const QString& AAdresse) override;
    void InitialiserParametres() override;
    void ConnecterOuDeconnecter() override;
    bool EstActif() override { return FInfosEtat.Actif; }

    // The identification dialog, then the connection with the typed credentials. That account
    // is the controller's: the entity does not remember it, and it is sent only once the entity
    // is unlocked.
    void SeConnecterAvecLogin(const TypeConfirmationSurConnexion& AConfirmations);
    void SeDeconnecterServeur();

    const TypeInfosEtatInformationsConnexion& InfosEtat() const { return FInfosEtat; }
    // What the tests and the first read set.
    void SetInfosEtat(const TypeInfosEtatInformationsConnexion& A) { FInfosEtat = A; }

protected:
    // The entity is refreshed for 4 s, every 400 ms, after each command.
    void ActualiserApresCommande();
    void PoserQuestion(const QString& AQuestion, const TypeConfirmationSurConnexion& AConfirmations);
    TGestionServeurAdministre* FEntite;   // not owned: it owns this object
    TypeInfosEtatInformationsConnexion FInfosEtat;
    TypeParametresConnexion FParametres;

private:
    RefPtr<TAbonneConfirmationConnexionServeur> FAbonne;
    RefPtr<IInvocateurMultiple<INotificationCSConfirmationConnexionPosteDifferent>> FNotifications;
};

// The server's question, asked once the main loop is free: Yes connects again with the
// confirmation given; No, or no answer within 10 s, does nothing.
class TTraitementDiffereAfficherMessageErreurConnexionControleur : public TTraitementDiffereAbonneEntiteAdministrable
{
    VW_CLASS(TTraitementDiffereAfficherMessageErreurConnexionControleur, TTraitementDiffereAbonneEntiteAdministrable)
public:
    TTraitementDiffereAfficherMessageErreurConnexionControleur(TGestionServeurAdministre* AEntite,
                                                               TGestionASConnexionServeur* AConnexion,
                                                               const TypeConfirmationSurConnexion& AConfirmations,
                                                               const QString& AQuestion);
    bool Executer() override;

private:
    TGestionASConnexionServeur* FConnexion;   // lives as long as the entity
    TypeConfirmationSurConnexion FConfirmations;
    QString FQuestion;
};

// The data-server entity's variant: the service through its extended interface.
class TGestionASConnexionServeurLicences : public TGestionASConnexionServeur
{
    VW_CLASS(TGestionASConnexionServeurLicences, TGestionASConnexionServeur)
public:
    explicit TGestionASConnexionServeurLicences(TGestionServeurAdministre* AEntite);
    bool GetService(RefPtr<IServiceASConnexionServeurLicences>& AService) override;
};
