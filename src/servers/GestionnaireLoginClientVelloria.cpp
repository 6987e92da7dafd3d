#include "servers/GestionnaireLoginClientVelloria.h"
#include "baseutilisateurs/BaseXiUTI.h"
#include "baseutilisateurs/GestionBaseUtilisateurs.h"
#include "baseutilisateurs/NetBaseUTI.h"
#include "baseutilisateurs/Utilisateur.h"
#include "communication/Interlocuteur.h"
#include "communication/IntermediaireServiceCommunication.h"
#include "core/Stream.h"
#include "database/ConversionIdents.h"
#include "servers/LoginServeurAdministre.h"
#include "sessions/login/CalculsLoginVelloria.h"
#include "sessions/login/InfosLogin.h"
#include "sessions/types/TypesDomaine.h"

namespace {

template <typename I>
RefPtr<I> ServiceDe(IInterlocuteur* AInterlocuteur)
{
    RefPtr<IInterface> proxy;
    if (!AInterlocuteur || !AInterlocuteur->GetListeProxies() ||
        !AInterlocuteur->GetListeProxies()->TryGetServiceDeGuid(GuidDInterface<I>(), proxy))
        return {};
    return Interroger<I>(proxy);
}

// The interlocutor's service, which the exchange cannot go without.
template <typename I>
RefPtr<I> ServiceRequisDe(IInterlocuteur* AInterlocuteur)
{
    RefPtr<I> s = ServiceDe<I>(AInterlocuteur);
    if (!s) throw Exception(QStringLiteral("Service non recensé %1").arg(GuidDInterface<I>().ToString()));
    return s;
}

// The status a re-login asks for, from the session's current one.
TypeStatutConnexion StatutRelogin(TypeStatutConnexion AStatut)
{
    switch (AStatut) {
    case TypeStatutConnexion::AutoriseModif: return TypeStatutConnexion::DemandeModif;
    case TypeStatutConnexion::AutoriseModifRestreinte: return TypeStatutConnexion::DemandeModifRestreinte;
    case TypeStatutConnexion::AutoriseConsult: return TypeStatutConnexion::DemandeConsult;
    default: return TypeStatutConnexion::NonAutorise;
    }
}

} // namespace

void TCallbackRaisonDeconnexion::SurDeconnexionParLeServeur(TypeModeDeconnexionApplicatif AMode)
{
    if (FCible) FCible->SurDeconnexionImminente(AMode);
}

// --- TGestionnaireLoginClientBase ---

TGestionnaireLoginClientBase::TGestionnaireLoginClientBase(
    IInformationApplication* AInformationApplication, INotifCSDeconnexion* AGestionDeconnexion, TVwClient* AClientTcp,
    int32_t AOption, IGestionSessionsUtilisateurs* AGestionSessions, std::function<uint32_t()> AFournisseurIdentServeurDonnees,
    IMemorisationJetonLogin* AMemorisationJeton, IGestionNetBaseUtilisateurs* AGestionBaseUtilisateurs,
    IGestionSecurisationCompteClient* AGestionSecurisationCompte, TFournisseurInterlocuteurLogin AFournisseurInterlocuteur)
    : TObjetInterfacable(true),
      InformationApplication(AInformationApplication),
      GestionDeconnexion(AGestionDeconnexion),
      ClientTcp(AClientTcp),
      Option(AOption),
      GestionSessions(AGestionSessions),
      SessionCourante(AGestionSessions ? AGestionSessions->GetAccesseurSessionCourante() : nullptr),
      FournisseurIdentServeurDonnees(std::move(AFournisseurIdentServeurDonnees)),
      MemorisationJeton(AMemorisationJeton),
      GestionBaseUtilisateurs(AGestionBaseUtilisateurs),
      GestionSecurisationCompte(AGestionSecurisationCompte),
      FournisseurInterlocuteur(std::move(AFournisseurInterlocuteur))
{
}

RefPtr<IInterlocuteur> TGestionnaireLoginClientBase::InterlocuteurRequis(int32_t AMasque)
{
    RefPtr<IInterlocuteur> r = FournisseurInterlocuteur ? FournisseurInterlocuteur(AMasque) : nullptr;
    if (!r) throw Exception(QStringLiteral("Interlocuteur non trouvé."));
    return r;
}

// --- TGestionnaireLoginClientVelloria ---

RefPtr<IServiceLoginVelloria> TGestionnaireLoginClientVelloria::GetServiceLoginVelloria(IInterlocuteur* AInterlocuteur)
{
    return ServiceRequisDe<IServiceLoginVelloria>(AInterlocuteur);
}

uint8_t TGestionnaireLoginClientVelloria::SeLoguer(IInfosLogin* AInfosLogin)
{
    const RefPtr<IInfosLoginVelloria> infos = Interroger<IInfosLoginVelloria>(AInfosLogin);
    if (!infos) throw Exception(QStringLiteral("Informations de login inattendues."));
    return uint8_t(Connecter(infos.Get(), false));
}

uint8_t TGestionnaireLoginClientVelloria::SeReloguer()
{
    uint8_t r = 0;
    if (AvantRelogin && AvantRelogin(r)) return r;
    if (!InfosLoginCourantes) throw Exception(QStringLiteral("Aucun login à renouveler."));
    const RefPtr<TInfosLoginVelloria> copie = TInfosLoginVelloria::CreateCopie(InfosLoginCourantes.Get(), GestionBaseUtilisateurs.Get());
    // a re-login always asks for a token
    if (copie->GetDemandeJeton() == TypeDemandeJeton::DJ_Oui) copie->SetDemandeJeton(TypeDemandeJeton::DJ_Forcee);
    const RefPtr<ISessionUtilisateur> session = SessionCourante ? SessionCourante->GetSessionCourante() : nullptr;
    copie->SetStatutDemande(session ? StatutRelogin(session->GetInfosConnexion().Statut) : TypeStatutConnexion::NonAutorise);
    return uint8_t(Connecter(copie.Get(), true));
}

void TGestionnaireLoginClientVelloria::SeDeloguer()
{
    Fermer(MemorisationJeton ? MemorisationJeton->GetJeton() : TypeJetonLogin());
}

void TGestionnaireLoginClientVelloria::MemoriserInfosLoginService(const QString& AGUIDService, const TypeLoginChiffre& ALogin,
                                                                  const TypeMotDePasseChiffre& AEmpreinte)
{
    GetServiceLoginVelloria(InterlocuteurRequis(8).Get())->MemoriserInfosLoginService(AGUIDService, ALogin, AEmpreinte);
}

TypeResultatReponseLogin TGestionnaireLoginClientVelloria::Connecter(IInfosLoginVelloria* AInfos, bool ARelogin)
{
    TCalculsLoginVelloria calculs(AInfos->GetLogin(), AInfos->GetMotDePasse(), AInfos->GetEmpreinteNumerique());
    InfosLoginCourantes = AInfos;
    const RefPtr<IInterlocuteur> interlocuteur = InterlocuteurRequis(8);
    const RefPtr<IServiceLoginVelloria> service = GetServiceLoginVelloria(interlocuteur.Get());
    const uint32_t identServeurDonnees = FournisseurIdentServeurDonnees ? FournisseurIdentServeurDonnees() : 0;
    QByteArray defi = service->InitialiserLogin(
        InformationApplication ? InformationApplication->GetGenre() : TypeGenreApplicationVelloria(),
        InformationApplication ? InformationApplication->GetProduit() : TypeProduitVelloriaWorks(), AInfos->GetModeLogin(),
        AInfos->GetMethodeLogin(), AInfos->GetGUIDService(), AInfos->GetGenreBaseDemandee(), AInfos->GetIdentifiantBase(),
        identServeurDonnees);
    if (defi.isEmpty()) throw Exception(LoadResString(SAuthentificationTemporairementInterdite));
    const TypeReponseIdentificationUtilisateurLoginVelloria identification =
        service->IdentifierUtilisateur(defi, calculs.ChiffreurIdentification()->Chiffrer(defi));
    const RefPtr<IChiffreur> chiffreur = calculs.ChiffreurAuthentification(identification);
    const QByteArray reponse = service->AuthentifierUtilisateur(defi, chiffreur->Chiffrer(defi));

    TypeResultatReponseLogin resultat = TypeResultatReponseLogin::RRL_MotDePasseIncorrect;
    QByteArray clair;
    if (!reponse.isEmpty() && chiffreur->TryDechiffrer(reponse, clair)) {
        // deciphered, its layout is the server's proof: a short one is no wrong password
        TypeReponseAuthentificationUtilisateur lue;
        const bool possible = LireReponseAuthentificationUtilisateur(clair, lue);
        clair.fill('\0');
        if (!possible) throw Exception(LoadResString(SServeurNonAuthentique));
        resultat = TypeResultatReponseLogin::RRL_LoginOk;
        AInfos->SetUtilisateurAuthentifie(lue.GenreUtilisateur, lue.IdentUtilisateur);
        DefinirCleSessionCanal(interlocuteur.Get(), lue.SecretChiffrement);
        lue.SecretChiffrement.fill('\0');
        // the typed password goes: a re-login uses the digest
        const TypeMotDePasseChiffre empreinte = AInfos->GetEmpreinteNumerique();
        if (empreinte.FValeurChiffree.isEmpty() || empreinte.EnClair().isEmpty())
            AInfos->SetEmpreinteNumerique(calculs.EmpreinteUtilisee());
    }

    TypeStatutConnexion statutObtenu = TypeStatutConnexion::NonAutorise;
    bool retrograde = false;
    if (resultat == TypeResultatReponseLogin::RRL_LoginOk) {
        TypeJetonLogin jeton;
        TypeInfosIHMSecurisationCompte securisation;
        resultat = service->SeLoguer(AInfos->GetStatutDemande(), AInfos->GetDemandeJeton(),
                                     ARelogin ? AInfos->GetJetonRelogin() : TypeJetonLogin(),
                                     IdentifiantsSourceConnexion.FIdentifiantSysteme,
                                     IdentifiantsSourceConnexion.FAnciensIdentifiantsSysteme,
                                     IdentifiantsSourceConnexion.FJetonReconnexionDoubleAuth, defi, statutObtenu, retrograde,
                                     jeton, securisation);
        if (resultat == TypeResultatReponseLogin::RRL_LoginOk) {
            if (MemorisationJeton) MemorisationJeton->Memoriser(jeton);
            if (!securisation.Infos.FJetonReconnexionDoubleAuth.FValeurChiffree.isEmpty())
                IdentifiantsSourceConnexion.AffecterJetonReconnexionDoubleAuth(securisation.Infos.FJetonReconnexionDoubleAuth);
            if (!ARelogin) AInfos->SetJetonRelogin(jeton);
            if (GestionSecurisationCompte && securisation.Infos.AuMoinsUneActionEstNecessaire()) {
                securisation.Infos.AffecterValeursSystemes(IdentifiantsSourceConnexion.FGenreSourceConnexion,
                                                           IdentifiantsSourceConnexion.FIdentifiantSysteme,
                                                           IdentifiantsSourceConnexion.FLibelleSysteme);
                resultat = GestionSecurisationCompte->SecuriserCompte(securisation);
                // refused: no token stays open on the server
                if (resultat != TypeResultatReponseLogin::RRL_LoginOk) Fermer(jeton);
            }
            if (resultat == TypeResultatReponseLogin::RRL_LoginOk) {
                TelechargerBaseUtilisateurs(interlocuteur.Get());
                // a password changed while securing the account: the re-logins need its digest
                if (AInfos->GetGenreUtilisateur() == uint8_t(TypeGenreUtilisateur::GU_BaseUti) &&
                    securisation.Infos.ActionAFaire(TypeActionIHMSecurisationCompte::AIHMSC_PersonnalisationMotDePasse))
                    RafraichirEmpreinte(AInfos);
                EnregistrerSession(jeton, interlocuteur.Get(), AInfos, ARelogin, statutObtenu);
            }
        }
    }
    if (InvocateurReponses)
        InvocateurReponses->GetInvocateur<TEvenementReponseLoginClient>()->Invoquer()(
            AInfos->GetGenreUtilisateur(), AInfos->GetIdentUtilisateur(), ARelogin, AInfos->GetStatutDemande(), statutObtenu,
            retrograde, resultat, QString());
    return resultat;
}

void TGestionnaireLoginClientVelloria::TelechargerBaseUtilisateurs(IInterlocuteur* AInterlocuteur)
{
    if (!GestionBaseUtilisateurs) return;
    const RefPtr<IServiceRecupBaseUtilisateurs> service = ServiceRequisDe<IServiceRecupBaseUtilisateurs>(AInterlocuteur);
    GestionBaseUtilisateurs->LibererBase();
    GestionBaseUtilisateurs->CreerBase();
    TNetBaseUTI* base = GestionBaseUtilisateurs->GetNetBase();
    base->VerrouillerMiseAJour();
    // the new base's interlocutor, published with it: the commands to come go to this base
    // the new base's own interlocutor first: a freed base's stays listed until the server has
    // heard of its end
    RefPtr<IInterlocuteur> cible;
    if (const RefPtr<IInterlocuteur> propre = base->GetInterlocuteur())
        for (const RefPtr<IInterlocuteur>& c : AInterlocuteur->GetInterlocuteursConnectes())
            if (c && c->GetIdentifiant() == propre->GetIdentifiant()) cible = c;
    if (!cible) cible = GetInterlocuteurConnecteAvecAttributs(AInterlocuteur, 8192);
    const RefPtr<ICallbackFinFabricationFlux> callback(
        NewObject<TCallbackFinFabricationFluxNetBase>(Interroger<INotificationFinTraitementServeur>(cible).Get()));
    // the received bytes are wiped whether or not they read, as in the first loading path
    const RefPtr<IResultat> r = ChargerBaseUtilisateursServeur(base, service.Get(), cible->GetIdentifiant(), callback.Get());
    if (r && r->EstErreur()) throw Exception(r->GetMessage());
}

void TGestionnaireLoginClientVelloria::RafraichirEmpreinte(IInfosLoginVelloria* AInfos)
{
    TBaseXiUTI* base = GestionBaseUtilisateurs ? GestionBaseUtilisateurs->GetBaseXi() : nullptr;
    if (!base) return;
    const uint32_t numero = base->XiUtilisateur()->NumeroDeIdent(AInfos->GetIdentUtilisateur());
    if (numero == 0) return;
    const TypeMotDePasseChiffre empreinte = base->XiUtilisateur()->GetEmpreinteMotDePasse(numero);
    // an empty digest would leave nothing to log in again with
    if (!empreinte.FValeurChiffree.isEmpty() && !empreinte.EnClair().isEmpty()) AInfos->SetEmpreinteNumerique(empreinte);
}

void TGestionnaireLoginClientVelloria::EnregistrerSession(const TypeJetonLogin& AJeton, IInterlocuteur* AInterlocuteur,
                                                          IInfosLoginVelloria* AInfos, bool ARelogin,
                                                          TypeStatutConnexion AStatutObtenu)
{
    const TGUID idInterlocuteur = AInterlocuteur->GetIdentifiant();
    const RefPtr<IInterlocuteur> secondaire = FournisseurInterlocuteur ? FournisseurInterlocuteur(2) : nullptr;
    if (PartagerJeton && !ARelogin)
        if (const RefPtr<IServiceLoginClientsServeursSecondaires> s = ServiceDe<IServiceLoginClientsServeursSecondaires>(secondaire.Get()))
            s->PartagerJetonLogin(idInterlocuteur, AJeton);
    if (!GestionSessions) return;
    if (ARelogin) {
        const RefPtr<ISessionUtilisateur> courante = SessionCourante ? SessionCourante->GetSessionCourante() : nullptr;
        if (!courante || courante->GetIdSession() != AJeton) GestionSessions->ActiverSession(AJeton, false);
        return;
    }
    GestionSessions->CreerSessionClientExecutable(
        InformationApplication ? InformationApplication->GetProduit() : TypeProduitVelloriaWorks(),
        InformationApplication ? InformationApplication->GetGenre() : TypeGenreApplicationVelloria(),
        InformationApplication ? InformationApplication->GetVersion() : TypeVersion(), QString(), false, TGUID::Creer(), false,
        AJeton, idInterlocuteur, AInterlocuteur, AInfos->GetStatutDemande(), AStatutObtenu, AInfos->GetGenreUtilisateur(),
        AInfos->GetIdentUtilisateur(), TypeProtocoleLogin::PL_Velloria, AInfos->GetModeLogin(), true);
    if (const RefPtr<IServiceSignalementCallbackRaisonDeconnexion> s =
            ServiceDe<IServiceSignalementCallbackRaisonDeconnexion>(secondaire.Get()))
        s->FournirCallback(RefPtr<ICallbackRaisonDeconnexion>(NewObject<TCallbackRaisonDeconnexion>(GestionDeconnexion.Get())));
}

void TGestionnaireLoginClientVelloria::Fermer(const TypeJetonLogin& AJeton)
{
    try {
        const RefPtr<IInterlocuteur> interlocuteur = InterlocuteurRequis(8);
        GetServiceLoginVelloria(interlocuteur.Get())->FermerSessionUtilisateurDId(AJeton);
        SupprimerCleSessionCanal(interlocuteur.Get());
    } catch (const std::exception&) {
        // closing goes on here whatever the server says
    }
    IdentifiantsSourceConnexion = TypeIdentifiantsSourceConnexion();
    if (MemorisationJeton) MemorisationJeton->Oublier();
    if (GestionSessions) GestionSessions->FermerSessionCourante();
    try {
        if (InvocateurReponses) InvocateurReponses->GetInvocateur<TEvenementAnnulationLoginClient>()->Invoquer()();
    } catch (const std::exception&) {
    }
}
