#include "sessions/tcp/InterlocuteurReseau.h"
#include "core/Diagnostic.h"
#include "core/ResourceString.h"
#include "security/ChiffreurAESSerialisable.h"
#include <QCoreApplication>
#include <QMetaObject>

VW_RESOURCESTRING(SCleChiffrementTcpNonDefinie, "Clé de chiffrement non définie.");

namespace {

using namespace DrapeauxMessage;
constexpr uint32_t NotificationApresSession = 0x800000;
// The sender does not mind a closed channel.
constexpr uint32_t SansErreurCanalFerme = 0x2;

} // namespace

// Holds the indirect reference only: it reaches the intermediary while that one is open.
class TDelegueIntermediaireReseau : public TAvecInterfaces<TObjetInterfacable, IIntermediaireReseau>
{
    VW_CLASS(TDelegueIntermediaireReseau, TObjetInterfacable)
public:
    using TReference = TReferenceIndirecte<TIntermediaireReseau>;
    explicit TDelegueIntermediaireReseau(TReference* AReference) : inherited(true), FReference(AReference) {}

    void TraiterOrdreReseau(int32_t AIdentConnexion, const TGUID& AIdSource, const TGUID& AIdCible, int32_t AIdEchange,
                            int32_t AAutorisations, const QByteArray& ADonnees, bool& ATraite) override
    {
        if (const RefPtr<TIntermediaireReseau> i = Cible())
            i->TraiterOrdreReseau(AIdentConnexion, AIdSource, AIdCible, AIdEchange, AAutorisations, ADonnees, ATraite);
    }
    void TesterIdentAttribue(int32_t AIdentConnexion, bool& AAttribue) override
    {
        if (const RefPtr<TIntermediaireReseau> i = Cible())
            if (i->IdentConnexion() == AIdentConnexion) AAttribue = true;
    }

private:
    RefPtr<TIntermediaireReseau> Cible() const { return RefPtr<TIntermediaireReseau>(FReference->Get()); }
    RefPtr<TReference> FReference;
};

// --- interlocutor ---

TInterlocuteurReseau::TInterlocuteurReseau(int32_t AAttributs, IConnecteurReseau* AConnecteur, bool AIsolation,
                                           const TGUID& AIdIsolation)
    : inherited(AAttributs, AConnecteur, AIsolation, AIdIsolation), FConnecteurReseau(AConnecteur)
{
    FAbonnementIdent = FConnecteurReseau->GetGestionnaireEvenements()->GetInvocateur<TEvenementIdentConnexionAttribueEtPropage>();
    FAbonnementIdent->Abonner(Methode<&TInterlocuteurReseau::SurIdentConnexionAttribue>(this), false);
}

bool TInterlocuteurReseau::BeforeDestruction()
{
    if (FAbonnementIdent) {
        FAbonnementIdent->Desabonner(Methode<&TInterlocuteurReseau::SurIdentConnexionAttribue>(this));
        FAbonnementIdent = nullptr;
    }
    return inherited::BeforeDestruction();
}

TInterlocuteurReseau::~TInterlocuteurReseau() = default;

void TInterlocuteurReseau::SurIdentConnexionAttribue(int32_t AIdentConnexion, const QString& AInfoConnexion)
{
    bool attribue = false;
    if (const auto i = FConnecteurReseau->GetGestionnaireEvenements()->GetInvocateur<IIntermediaireReseau>())
        i->Invoquer()->TesterIdentAttribue(AIdentConnexion, attribue);
    if (attribue) return;
    try {
        const RefPtr<TIntermediaireReseau> intermediaire(
            NewObject<TIntermediaireReseau>(this, FConnecteurReseau.Get(), AIdentConnexion, AInfoConnexion));
        DeclarerSurNouveauCanal(intermediaire.Get());
    } catch (const std::exception& E) {
        FConnecteurReseau->FermerAvecMessage(AIdentConnexion, {}, TexteException(E));
    }
}

// --- intermediary ---

TIntermediaireReseau::TIntermediaireReseau(IInterlocuteur* AInterlocuteur, IConnecteurReseau* AConnecteur,
                                           int32_t AIdentConnexion, const QString& AInfoConnexion)
    : inherited(false), FInterlocuteur(AInterlocuteur), FConnecteur(AConnecteur), FIdentConnexion(AIdentConnexion),
      FDescription(AInfoConnexion), FChiffreurConnexion(CreerChiffreurConnexion())
{
    FReference = RefPtr<TReferenceIndirecte<TIntermediaireReseau>>(NewObject<TReferenceIndirecte<TIntermediaireReseau>>(this));
    FDelegue = RefPtr<IIntermediaireReseau>(NewObject<TDelegueIntermediaireReseau>(FReference.Get()));
    TGestionnaireInvocateursMultiples* g = FConnecteur->GetGestionnaireEvenements();
    FAbonnesReseau = g->GetInvocateur<IIntermediaireReseau>();
    FAbonnesReseau->Abonner(FDelegue.Get(), false);
    FAbonnesDeconnexion = g->GetInvocateur<TEvenementDeconnexionServeur>();
    FAbonnesDeconnexion->Abonner(Methode<&TIntermediaireReseau::SurDeconnexionCanal>(this), false);
}

bool TIntermediaireReseau::BeforeDestruction()
{
    if (!EstFerme()) {
        try {
            FConnecteur->FermerAvecMessage(FIdentConnexion, {TypeInformationFermetureCanal::IFC_SurDestructionConnecteur}, QString());
            Fermer();
        } catch (const std::exception& E) {
            SignalerErreurInterne(TexteException(E));
        }
    }
    return inherited::BeforeDestruction();
}

TIntermediaireReseau::~TIntermediaireReseau() = default;

void TIntermediaireReseau::SetCleSession(const QByteArray& ABytes)
{
    FChiffreurSession = ABytes.isEmpty() ? RefPtr<IChiffreur>() : CreerChiffreurAESDepuisCle(ABytes);
}

void TIntermediaireReseau::DemanderFermeture()
{
    if (FConnecteur)
        FConnecteur->FermerAvecMessage(FIdentConnexion, {TypeInformationFermetureCanal::IFC_SurDemandeFermeture}, QString());
}

QByteArray TIntermediaireReseau::Chiffrer(const QByteArray& ADonnees, uint32_t AAutorisations)
{
    if (AAutorisations & ChiffrementConnexion) return FChiffreurConnexion->Chiffrer(ADonnees);
    if (!FChiffreurSession) throw Exception(LoadResString(SCleChiffrementTcpNonDefinie));
    return FChiffreurSession->Chiffrer(ADonnees);
}

QByteArray TIntermediaireReseau::Dechiffrer(const QByteArray& ADonnees, uint32_t AAutorisations)
{
    if (AAutorisations & ChiffrementConnexion) return FChiffreurConnexion->Dechiffrer(ADonnees);
    if (FChiffreurSession) return FChiffreurSession->Dechiffrer(ADonnees);
    if (AAutorisations & NotificationCS) return {};
    throw Exception(LoadResString(SCleChiffrementTcpNonDefinie));
}

void TIntermediaireReseau::RecevoirMessage(IIntermediaire*, const TGUID& AIdSource, const TGUID& AIdCible, int32_t AIdEchange,
                                           uint32_t AAutorisations, QByteArray ADonnees)
{
    if (EstFerme()) {
        if (AAutorisations & SansErreurCanalFerme) return;
        throw Exception(LoadResString(SCanalInterlocuteurFerme));
    }
    if (!FChiffreurSession && (AAutorisations & NotificationCS) && (AAutorisations & (CleSession | NotificationApresSession)))
        return;
    if (AAutorisations & Echo) {
        // delivered from the event loop: handlers never run inside a send
        const RefPtr<TIntermediaireReseau> moi(this);
        const RefPtr<IInterlocuteur> interlocuteur = FInterlocuteur;
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [moi, interlocuteur, AIdSource, AIdCible, AIdEchange, AAutorisations, ADonnees] {
                try {
                    interlocuteur->RecevoirMessage(moi.Get(), AIdCible, AIdSource, AIdEchange, AAutorisations & ~Echo, ADonnees);
                } catch (const std::exception& E) {
                    SignalerExceptionIgnoree(QStringLiteral("Message renvoyé par la connexion TCP"), TexteException(E));
                }
            },
            Qt::QueuedConnection);
        return;
    }
    const QByteArray chiffre = Chiffrer(ADonnees, AAutorisations);
    const RefPtr<IConnecteurReseau> connecteur = FConnecteur;
    connecteur->EnvoyerMessageIntermediaire(FIdentConnexion, AIdSource, AIdCible, AIdEchange, int32_t(AAutorisations), chiffre);
    if (EstFerme() && !(AAutorisations & SansErreurCanalFerme)) throw Exception(LoadResString(SCanalInterlocuteurFerme));
}

void TIntermediaireReseau::TraiterOrdreReseau(int32_t AIdentConnexion, const TGUID& AIdSource, const TGUID& AIdCible,
                                              int32_t AIdEchange, int32_t AAutorisations, const QByteArray& ADonnees,
                                              bool& ATraite)
{
    if (EstFerme() || AIdentConnexion != FIdentConnexion) return;
    if (FRienRecu) {
        FRienRecu = false;
        Liberer();
    }
    ATraite = true;
    const RefPtr<TIntermediaireReseau> garde(this);
    try {
        const QByteArray clair = Dechiffrer(ADonnees, uint32_t(AAutorisations));
        // a notification that came before the session key: nothing to deliver
        if (clair.isEmpty() && !ADonnees.isEmpty()) return;
        const RefPtr<IInterlocuteur> interlocuteur = FInterlocuteur;
        interlocuteur->RecevoirMessage(this, AIdSource, AIdCible, AIdEchange, uint32_t(AAutorisations), clair);
    } catch (const std::exception& E) {
        if (EstFerme()) return;
        TypeInformationsFermetureCanal informations;
        if (dynamic_cast<const EExceptionMauvaisFormatInfoRoutage*>(&E))
            informations = {TypeInformationFermetureCanal::IFC_ErreurFormatRoutes};
        else if (dynamic_cast<const ERoutageImpossible*>(&E))
            informations = {TypeInformationFermetureCanal::IFC_RoutageImpossible};
        const RefPtr<IConnecteurReseau> connecteur = FConnecteur;
        connecteur->FermerAvecMessage(FIdentConnexion, informations, TexteException(E));
        Fermer();
    }
}

void TIntermediaireReseau::SurDeconnexionCanal(const QString& ANomCanal)
{
    if (!EstFerme() && ANomCanal == FDescription) {
        const RefPtr<TIntermediaireReseau> garde(this);
        Fermer();
    }
}

void TIntermediaireReseau::Fermer()
{
    if (EstFerme()) return;
    FIdentConnexion = 0;
    FAbonnesReseau->Desabonner(FDelegue.Get());
    FAbonnesReseau = nullptr;
    FReference->Set(nullptr);
    FDelegue = nullptr;
    FAbonnesDeconnexion->Desabonner(Methode<&TIntermediaireReseau::SurDeconnexionCanal>(this));
    FAbonnesDeconnexion = nullptr;
    FConnecteur = nullptr;
    const RefPtr<IInterlocuteur> interlocuteur = std::move(FInterlocuteur);
    TypeInfoInterlocuteursConnectes routes;
    interlocuteur->GetInfosConnectes(routes, nullptr, false);
    if (!routes.isEmpty() && !EnDestruction()) interlocuteur->SupprimerRoutes(routes, this);
    if (FRienRecu) {
        FRienRecu = false;
        Liberer();
    }
}
