#include "sessions/login/JetonsLogin.h"
#include "core/DictionnaireExtensions.h"
#include "core/ResourceString.h"
#include "sessions/sessions/GestionSessionsUtilisateurs.h"
#include "serialisation/ContexteSerialisation.h"

VW_RESOURCESTRING(SAccesInterditNonAuthentifies, "L'accès est interdit aux utilisateurs non authentifiés.");
VW_RESOURCESTRING(SInvocationServicePourSession, "Invocation de service pour la session ");

namespace {

using namespace AutorisationsJetonLogin;

bool SansDonneesAnnexes(uint32_t AAutorisations)
{
    return (AAutorisations & (NotificationCS | ChiffrementConnexion | SansJeton)) != 0;
}

[[noreturn]] void AccesInterdit()
{
    throw Exception(LoadResString(SAccesInterditNonAuthentifies));
}

} // namespace

// --- TGestionDonneesAnnexesJetonsLogin ---

TGestionDonneesAnnexesJetonsLogin::TGestionDonneesAnnexesJetonsLogin(IMemorisationJetonLogin* AMemorisation,
                                                                     IGestionSessionsUtilisateurs* ASessions)
    : inherited(true), FMemorisation(AMemorisation), FSessions(ASessions)
{
}

IGestionSessionsUtilisateurs* TGestionDonneesAnnexesJetonsLogin::Sessions()
{
    if (!FSessions) FSessions = TSingletonDictionnaireExtensions::GetDictionnaireExtensions()->Get<IGestionSessionsUtilisateurs>();
    return FSessions.Get();
}

void TGestionDonneesAnnexesJetonsLogin::EcrireDonneesAnnexes(IFormatter* AFormateur, uint32_t AAutorisations)
{
    if (SansDonneesAnnexes(AAutorisations)) return;
    const TypeJetonLogin jeton = FMemorisation ? FMemorisation->GetJeton() : Sessions()->GetContexteSessionCourante().IdSession;
    if (jeton.EstNul()) AccesInterdit();
    AFormateur->EcrireGUID(jeton);
}

RefPtr<ITransactionBackendServices> TGestionDonneesAnnexesJetonsLogin::LireDonneesAnnexes(IFormatter* AFormateur,
                                                                                        uint32_t AAutorisations)
{
    if (SansDonneesAnnexes(AAutorisations)) return {};
    const TypeJetonLogin jeton = AFormateur->LireGUID();
    if (jeton.EstNul()) AccesInterdit();
    // a client's memory holds the token of its own login: a peer's call never replaces it
    if (FMemorisation) return {};
    const bool controle = FControleSecurisation && !(AAutorisations & SansControleSecurisation);
    return RefPtr<ITransactionBackendServices>(NewObject<TTransactionBackendServicesJetonLogin>(this, jeton, controle));
}

void TGestionDonneesAnnexesJetonsLogin::Deserialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat)
{
    inherited::Deserialiser(AFormateur, AFormat);
    RefPtr<IInterface> memorisation;
    const RefPtr<IContexteSerialisation> contexte = AFormateur->GetContexteSerialisation();
    if (contexte && contexte->TryGetInterfaceParNom(QStringLiteral("MemorisationJetonLogin"), memorisation) && memorisation)
        FMemorisation = Interroger<IMemorisationJetonLogin>(memorisation);
    else
        FMemorisation = TSingletonDictionnaireExtensions::GetDictionnaireExtensions()->Get<IMemorisationJetonLogin>();
}

// --- TTransactionBackendServicesJetonLogin ---

TTransactionBackendServicesJetonLogin::TTransactionBackendServicesJetonLogin(TGestionDonneesAnnexesJetonsLogin* AGestion,
                                                                             const TypeJetonLogin& AJeton,
                                                                             bool AControleSecurisation)
    : inherited(true), FGestion(AGestion), FJeton(AJeton), FControleSecurisation(AControleSecurisation)
{
}

void TTransactionBackendServicesJetonLogin::Debuter(IInterface* AArgument)
{
    IGestionSessionsUtilisateurs* sessions = FGestion->Sessions();
    FContexteSauve = sessions->GetContexteSessionCourante();
    const RefPtr<ISessionUtilisateur> session = sessions->ActiverSession(FJeton, true);
    FDebute = true;
    if (FControleSecurisation && session) {
        RefPtr<IGestionSecurisationCompteServeur> securisation;
        TDictionnaireExtensions* extensions = session->GetExtensions();
        if (extensions && extensions->TryGet(securisation) && securisation && !securisation->SecurisationTerminee()) {
            FDebute = false;
            sessions->RestaurerContexteSessionCourante(FContexteSauve);
            AccesInterdit();
        }
    }
    if (const RefPtr<ITraceInvocationService> trace = Interroger<ITraceInvocationService>(AArgument))
        trace->Tracer(LoadResString(SInvocationServicePourSession) + EmpreinteCourteSession(FJeton));
}

void TTransactionBackendServicesJetonLogin::Terminer(bool)
{
    if (!std::exchange(FDebute, false)) return;
    FGestion->Sessions()->RestaurerContexteSessionCourante(FContexteSauve);
}
