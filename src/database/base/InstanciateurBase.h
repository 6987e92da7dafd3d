#pragma once
// The base instantiator: creates a persisted base with its base of record tables, supplies the
// pieces the base asks for while it lives (its file, formatter classes, serialisation context,
// work session, open modes), attaches it to the interlocutors and publishes at most one base.
#include "database/base/NetBase.h"
#include "database/base/SessionDeTravail.h"

// Told of what the instantiator's owner reports; what it does with it is its own.
struct ISuiveurInstanciateurBase : virtual IInterface
{
    VW_INTERFACE(ISuiveurInstanciateurBase, "{5E8C1A93-D24F-4B07-A6E1-9F30C7B82D14}")
    virtual void NotifierSuiveurDebut(int32_t AEtape, int32_t AValeur, const QString& ATexte) = 0;
    virtual void NotifierSuiveurFin(int32_t AEtape, int32_t AValeur, const QString& ATexte) = 0;
};

struct IInstanciateurBase : virtual IInterface
{
    VW_INTERFACE(IInstanciateurBase, "{306B57BD-4EEB-472F-A0ED-86CC50A73444}")
    // The caller owns both objects it receives (the persisted base first, then its base).
    virtual void CreerBase(int32_t AGenre, TBaseXi*& ABaseXi, TNetBase*& ANetBase) = 0;
    virtual TNetBase* GetBasePubliee() = 0;
    virtual void PublierBase(TNetBase* ABase, bool AAvecInterlocuteurs) = 0;
    virtual void NotifierSuiveurDebut(int32_t AEtape, int32_t AValeur, const QString& ATexte) = 0;
    virtual void NotifierSuiveurFin(int32_t AEtape, int32_t AValeur, const QString& ATexte) = 0;
};

class TCustomInstanciateurBase
    : public TAvecInterfaces<TObjetInterfacable, IPersonnalisationNetBase, IInstanciateurBase>
{
    VW_CLASS(TCustomInstanciateurBase, TObjetInterfacable)
public:
    // AEnvironnement is handed to every base made; ASourceContextes (the login-token memory) to
    // every serialisation context; ASuiveur may be nil.
    TCustomInstanciateurBase(IInterface* AEnvironnement, IInterface* ASourceContextes, ISuiveurInstanciateurBase* ASuiveur);

    // IInstanciateurBase
    void CreerBase(int32_t AGenre, TBaseXi*& ABaseXi, TNetBase*& ANetBase) override = 0;
    TNetBase* GetBasePubliee() override { return FBasePubliee; }
    // Nothing for the published base; a second base is refused ("Impossible de publier deux bases").
    void PublierBase(TNetBase* ABase, bool AAvecInterlocuteurs) override;
    void NotifierSuiveurDebut(int32_t AEtape, int32_t AValeur, const QString& ATexte) override;
    void NotifierSuiveurFin(int32_t AEtape, int32_t AValeur, const QString& ATexte) override;

    // IPersonnalisationNetBase
    void ApresPreparationOuverture(TNetBase* ABase) override;
    void ApresLectureFlux(TNetBase* ABase) override;
    void Reinitialiser(TNetBase* ABase) override;
    void AvantFermeture(TNetBase*, int32_t, int32_t) override {}
    RefPtr<IListeNetFormatterClass> GetListeFormatters() override { return {}; }
    RefPtr<IInterface> CreerAuxiliaireJournal(TNetBase* ABase) override;
    TFichierNetBase* CreerFichier(TNetBase* ABase) override = 0;
    void GetModesOuverture(TModeOuvertureFichierDynArray& AModes, TNetBase* ABase) override;
    RefPtr<IInterface> CreerNotificateur(TGestionnaireInvocateursMultiples* AGestionnaire, TNetBase* ABase,
                                         IControleBase* AControle, int32_t AValeur) override;
    RefPtr<IGestionnairePatchs> CreerGestionnairePatchs(TNetBase*) override { return {}; }
    TVerificateurBase* CreerVerificateur(TBaseXi*) override { return nullptr; }
    void AvantPreparationOuverture(TNetBase*) override {}
    RefPtr<IObservateurEcritureFichierNetBase> CreerObservateurEcriture() override { return {}; }
    void SurVerrouillageMiseAJour(TNetBase* ABase) override;

    // The interlocutors a published base is connected to.
    virtual void GetInterlocuteurs(QList<RefPtr<IInterlocuteur>>& AListe, bool AAvecInterlocuteurs) = 0;

    RefPtr<IInterface> Environnement() const { return FEnvironnement; }

private:
    // The interlocutor of the list that the base's own reaches and that serves its attributes;
    // raises "Interlocuteur non trouvé." when none.
    RefPtr<IInterlocuteur> InterlocuteurCorrespondant(TNetBase* ABase);
    RefPtr<IInterlocuteur> TrouverInterlocuteurCorrespondant(TNetBase* ABase);   // nil when none

    TNetBase* FBasePubliee = nullptr;   // not owned
    // The published base that a reset withdrew, known by its interlocutor, put back on the
    // network when it is opened again (a replica read again from its server).
    TGUID FInterlocuteurRetire;
    RefPtr<IInterface> FEnvironnement;
    RefPtr<IInterface> FSourceContextes;
    RefPtr<ISuiveurInstanciateurBase> FSuiveur;
};
