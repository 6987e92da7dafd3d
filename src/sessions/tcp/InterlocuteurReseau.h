#pragma once
// Interlocutors over a framed TCP connection: one intermediary per connection id the
// client/server object announces. The intermediary enciphers what its interlocutor sends and
// puts it in an intermediary message; it takes the messages of its id through a delegate that
// reaches it only while it is open.
#include "communication/Interlocuteur.h"
#include "communication/IntermediaireServiceCommunication.h"
#include "sessions/tcp/ConnecteurReseau.h"
#include "security/Chiffreur.h"

class TInterlocuteurReseau : public TInterlocuteur
{
    VW_CLASS(TInterlocuteurReseau, TInterlocuteur)
public:
    TInterlocuteurReseau(int32_t AAttributs, IConnecteurReseau* AConnecteur, bool AIsolation = false,
                         const TGUID& AIdIsolation = TGUID());
    ~TInterlocuteurReseau() override;
    bool BeforeDestruction() override;

    // A new intermediary unless one serves the id already.
    void SurIdentConnexionAttribue(int32_t AIdentConnexion, const QString& AInfoConnexion);

private:
    RefPtr<IConnecteurReseau> FConnecteurReseau;
    RefPtr<IInvocateurMultiple<TEvenementIdentConnexionAttribueEtPropage>> FAbonnementIdent;
};

class TIntermediaireReseau : public TAvecInterfaces<TObjetInterfacable, IIntermediaire, IIntermediaireCommunication>
{
    VW_CLASS(TIntermediaireReseau, TObjetInterfacable)
public:
    // Not freed with its last reference until the first message comes or it closes.
    TIntermediaireReseau(IInterlocuteur* AInterlocuteur, IConnecteurReseau* AConnecteur, int32_t AIdentConnexion,
                         const QString& AInfoConnexion);
    ~TIntermediaireReseau() override;
    bool BeforeDestruction() override;

    QString GetDescription() override { return FDescription; }
    void RecevoirMessage(IIntermediaire* AIntermediaireSource, const TGUID& AIdSource, const TGUID& AIdCible,
                         int32_t AIdEchange, uint32_t AAutorisations, QByteArray ADonnees) override;
    void SetCleSession(const QByteArray& ABytes) override;
    void DemanderFermeture() override;

    void TraiterOrdreReseau(int32_t AIdentConnexion, const TGUID& AIdSource, const TGUID& AIdCible, int32_t AIdEchange,
                            int32_t AAutorisations, const QByteArray& ADonnees, bool& ATraite);
    void SurDeconnexionCanal(const QString& ANomCanal);

    // Flag 0x100: the connection cipher; otherwise the session cipher. Without one a
    // client-server notification reads as no data.
    QByteArray Chiffrer(const QByteArray& ADonnees, uint32_t AAutorisations);
    QByteArray Dechiffrer(const QByteArray& ADonnees, uint32_t AAutorisations);

    int32_t IdentConnexion() const { return FIdentConnexion; }
    bool EstFerme() const { return FIdentConnexion == 0; }

private:
    void Fermer();

    bool FRienRecu = true;
    RefPtr<IInterlocuteur> FInterlocuteur;
    RefPtr<IConnecteurReseau> FConnecteur;
    int32_t FIdentConnexion;
    QString FDescription;
    RefPtr<IChiffreur> FChiffreurSession;
    RefPtr<IChiffreur> FChiffreurConnexion;
    RefPtr<IIntermediaireReseau> FDelegue;
    RefPtr<TReferenceIndirecte<TIntermediaireReseau>> FReference;
    RefPtr<IInvocateurMultiple<IIntermediaireReseau>> FAbonnesReseau;
    RefPtr<IInvocateurMultiple<TEvenementDeconnexionServeur>> FAbonnesDeconnexion;
};
