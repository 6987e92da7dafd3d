#pragma once
// Following a user base that its manager creates and frees at will: a dispatcher makes a
// subscriber object for every base the manager creates, the subscriber belonging to that base;
// base classes of such subscribers that switch their own subscriptions on and off with the
// persisted base; a subscriber of every client-server notification of the user base; and the
// subscriber that keeps the running state of the servers in the base.
#include "baseutilisateurs/GestionBaseUtilisateurs.h"

struct IInstanciateurAbonneEvenementsBaseUtilisateurs : virtual IInterface
{
    VW_INTERFACE(IInstanciateurAbonneEvenementsBaseUtilisateurs, "{8C4F61D2-0A7B-4E93-B5D8-2F1C6E09A7B3}")
    virtual void AbonnerBase(TBaseXiUTI* ABaseXiUTI, TNetBaseUTI* ANetBaseUTI) = 0;
    virtual void DesabonnerBase(TBaseXiUTI* ABaseXiUTI) = 0;
};

// Owned by its creator.
class TGestionEvenementsBaseUtilisateurs
{
public:
    TGestionEvenementsBaseUtilisateurs(IGestionNetBaseUtilisateurs* AGestionNetBaseUtilisateurs,
                                       IInstanciateurAbonneEvenementsBaseUtilisateurs* AInstanciateurAbonne);
    ~TGestionEvenementsBaseUtilisateurs();
    TGestionEvenementsBaseUtilisateurs(const TGestionEvenementsBaseUtilisateurs&) = delete;
    TGestionEvenementsBaseUtilisateurs& operator=(const TGestionEvenementsBaseUtilisateurs&) = delete;

private:
    void SurCreationBase(TBaseXiUTI* ABaseXiUTI, TNetBaseUTI* ANetBaseUTI);

    RefPtr<IGestionNetBaseUtilisateurs> FGestionNetBaseUtilisateurs;
    RefPtr<IInstanciateurAbonneEvenementsBaseUtilisateurs> FInstanciateurAbonne;
};

class TCustomInstanciateurAbonneEvenementsBaseUtilisateurs
    : public TAvecInterfaces<TObjetInterfacable, IInstanciateurAbonneEvenementsBaseUtilisateurs>
{
    VW_CLASS(TCustomInstanciateurAbonneEvenementsBaseUtilisateurs, TObjetInterfacable)
public:
    TCustomInstanciateurAbonneEvenementsBaseUtilisateurs() : inherited(true) {}
    // The subscriber is registered in the base under its class, owned by the base.
    void AbonnerBase(TBaseXiUTI* ABaseXiUTI, TNetBaseUTI* ANetBaseUTI) override;
    void DesabonnerBase(TBaseXiUTI* ABaseXiUTI) override;

protected:
    virtual TObject* CreerAbonne(TBaseXiUTI* ABaseXiUTI, TNetBaseUTI* ANetBaseUTI) = 0;

private:
    TClass FClasseAbonne = nullptr;
};

// Freed by its owner (the base that registered it), not by references.
class TCustomAbonneEvenementsBaseUtilisateurs : public TObjetInterfacable
{
    VW_CLASS(TCustomAbonneEvenementsBaseUtilisateurs, TObjetInterfacable)
public:
    TCustomAbonneEvenementsBaseUtilisateurs(TBaseXiUTI* ABaseXiUTI, TNetBaseUTI* ANetBaseUTI);
    // The subscriptions are switched on once the most derived class answers, and off before it goes.
    void AfterConstruction() override;
    bool BeforeDestruction() override;

    virtual void Abonner(bool AActiver) = 0;
    virtual void SurFinLectureBase() {}

    TBaseXiUTI* BaseXiUTI() const { return FBaseXiUTI; }
    TNetBaseUTI* NetBaseUTI() const { return FNetBaseUTI; }

private:
    void SurEvenementNetBase(TObject* ANetBase, TypeEvenementNetBase AEvenement);
    void Arreter();

    TBaseXiUTI* FBaseXiUTI;     // nil once the persisted base is destroyed
    TNetBaseUTI* FNetBaseUTI;
};

class TAbonneTousEvenementsBaseUtilisateurs
    : public TAvecInterfaces<TCustomAbonneEvenementsBaseUtilisateurs, INotifieurCSChangementEtatServeursUTI,
                             INotifieurCSGestionJetonsUTI, INotifieurCSBesoinSynchroUTIBaseProduit>
{
    VW_CLASS(TAbonneTousEvenementsBaseUtilisateurs, TCustomAbonneEvenementsBaseUtilisateurs)
public:
    using inherited::inherited;
    void Abonner(bool AActiver) override;

    // The notifications, each empty here and meant to be overridden.
    void SurBesoinSynchroUtilisateurs() override {}
    void SurBesoinSynchroGroupeUtilisateurs() override {}
    void SurBesoinSynchroAffectationUtilisateur() override {}
    void SurBesoinSynchroFamille() override {}
    void SurBesoinSynchroSousFamille() override {}
    void SurBesoinSynchroRelationFamille() override {}
    void Reserve() override {}
    void SurChangementEtatServeurDonnees(const TGUID&, const TGUID&, const QString&, TypeEtatServeur) override {}
    void SurChangementEtatServeurSecondaire(const TGUID&, const TGUID&, TypeEtatServeur) override {}
    void SurChangementEtatServeursUTI() override {}
};

// The running state of the servers, as the server notifies it. Belongs to its base.
class TAbonneModificationEtatServeursUTI : public TAvecInterfaces<TObjetInterfacable, INotifieurCSModificationDonneesRAMUTI>
{
    VW_CLASS(TAbonneModificationEtatServeursUTI, TObjetInterfacable)
public:
    explicit TAbonneModificationEtatServeursUTI(TBaseXiUTI* ABaseXi);
    void AfterConstruction() override;
    bool BeforeDestruction() override;

    // An unknown number, or AUtilisePar shorter than a GUID, changes nothing.
    void SurModificationEtatServeurDonnees(uint32_t ANumeroServeurDonnees, TypeEtatServeur AEtat,
                                           const QByteArray& AUtilisePar) override;
    void SurModificationEtatServeurSecondaire(uint32_t ANumeroServeurSecondaire, TypeEtatServeur AEtat,
                                              const QByteArray& AUtilisePar) override;

private:
    TBaseXiUTI* FBaseXi;   // owns this subscriber
    RefPtr<IInvocateurMultiple<INotifieurCSModificationDonneesRAMUTI>> FInvocateur;
};
