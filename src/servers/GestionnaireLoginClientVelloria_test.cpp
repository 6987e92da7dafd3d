// The client of the user-login protocol against an in-process user-base server over a local
// socket: the server computes the same keys and layouts as the controller's, keeps its open
// tokens and the tokens shared with the secondary servers.
#include "baseutilisateurs/InstanciateurBaseUTI.h"
#include "baseutilisateurs/NetBaseUTIEssai_testsupport.h"
#include "baseutilisateurs/Utilisateur.h"
#include "communication/Interlocuteur.h"
#include "communication/PosteCanalEssai_testsupport.h"
#include "security/FabriqueChiffreurs.h"
#include "servers/GestionnaireLoginClientVelloria.h"
#include "servers/LoginServeurEssai_testsupport.h"
#include "servers/ServeursEssai_testsupport.h"
#include "sessions/login/CalculsLoginVelloria.h"
#include "sessions/login/InfosLogin.h"
#include "network/PointDAttacheTubesNommes.h"
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const QString Alea = QStringLiteral("A17B3C");

class TServiceLoginVelloriaEssai
    : public TAvecInterfaces<TServiceInvocable, IServiceLoginVelloria, IServiceLoginClientsServeursSecondaires,
                             IServiceRecupBaseUtilisateurs, IServiceSignalementCallbackRaisonDeconnexion>
{
    VW_CLASS(TServiceLoginVelloriaEssai, TServiceInvocable)
public:
    explicit TServiceLoginVelloriaEssai(IInterlocuteur* AInterlocuteur)
        : inherited(AInterlocuteur->GetListeProxies()), FInterlocuteur(AInterlocuteur) {}

    QByteArray InitialiserLogin(TypeGenreApplicationVelloria, TypeProduitVelloriaWorks, TypeModeDeLogin, TypeMethodeDeLogin,
                                const QString&, TypeGenreBaseDemandee, const QString&, uint32_t AIdentServeurDonnees) override
    {
        IdentsServeurDonnees << AIdentServeurDonnees;
        return RefuserLogins ? QByteArray() : OctetsAleatoires(32);
    }
    TypeResultatReponseLogin SeLoguer(TypeStatutConnexion AStatutDemande, TypeDemandeJeton ADemandeJeton,
                                      const TypeJetonLogin& AJetonRelogin, const TypeMotDePasseChiffre&,
                                      const QList<TypeMotDePasseChiffre>&, const TypeMotDePasseChiffre&, const QByteArray&,
                                      TSortie<TypeStatutConnexion> AStatutObtenu, TSortie<bool> ARetrogradeEnConsult,
                                      TSortie<TypeJetonLogin> AJeton, TSortie<TypeInfosIHMSecurisationCompte> AInfos) override
    {
        Demandes << QStringLiteral("%1/%2").arg(int(AStatutDemande)).arg(int(ADemandeJeton));
        JetonsRelogin << AJetonRelogin;
        const TypeJetonLogin jeton = AJetonRelogin.EstNul() ? TGUID::Creer() : AJetonRelogin;
        Ouverts.insert(jeton.ToString());
        AStatutObtenu = TypeStatutConnexion::AutoriseModif;
        ARetrogradeEnConsult = false;
        AJeton = jeton;
        AInfos = Securisation;
        return TypeResultatReponseLogin::RRL_LoginOk;
    }
    void SeDeloguer(const TypeJetonLogin&) override {}
    TypeReponseIdentificationUtilisateurLoginVelloria IdentifierUtilisateur(QByteArray& D, const QByteArray& R) override
    {
        Connu = CreerChiffreurAESDepuisChaine(TexteCleIdentification(Login))->DechiffrementEgal(D, R);
        return {TypeOptionsComparaison{TypeOptionComparaison::coIgnoreCase}, {}, TypeMotDePasseChiffre::Create(AleaUtilisateur).EnHexa()};
    }
    QByteArray AuthentifierUtilisateur(QByteArray& D, const QByteArray& R) override
    {
        if (!Connu) return {};
        const QString empreinte = CalculerEmpreinteMotDePasse(AleaUtilisateur, MotDePasse, 0);
        const RefPtr<IChiffreur> c = CreerChiffreurAESDepuisChaine(TexteCleAuthentification(Login, 1u << 2, empreinte));
        if (!c->DechiffrementEgal(D, R)) return {};
        const QByteArray secret = OctetsAleatoires(20);
        QByteArray clair(1, char(GenreReponse));
        for (int i = 0; i < 4; ++i) clair.append(char(Ident >> (8 * i) & 0xFF));
        // the server's end of the caller's channel takes the secret
        TypeInfoRoutageInterlocuteur route;
        auto* i = dynamic_cast<TInterlocuteur*>(FInterlocuteur);
        if (i && i->TryGetRoute(i->GetIdSourceAppelCourant(), route))
            if (const RefPtr<IIntermediaireCommunication> canal = Interroger<IIntermediaireCommunication>(route.Intermediaire))
                canal->SetCleSession(secret);
        // a cut answer still has a valid padding once enciphered
        return c->Chiffrer(LongueurReponse < 0 ? clair + secret : (clair + secret).left(LongueurReponse));
    }
    TypeJetonLogin GetJetonLogin() override { return {}; }
    void FermerSessionUtilisateurDId(const TypeJetonLogin& AJeton) override { Ouverts.remove(AJeton.ToString()); }
    void MemoriserInfosLoginService(const QString& AIdent, const TypeLoginChiffre&, const TypeMotDePasseChiffre&) override
    {
        Services << AIdent;
    }
    void PartagerJetonLogin(const TGUID&, const TypeJetonLogin& AJeton) override { Partages << AJeton; }
    QByteArray RecupererBaseUtilisateurs(const TGUID& AIdCible, RefPtr<ICallbackFinFabricationFlux>) override
    {
        CiblesBase << AIdCible;
        return FluxBase;
    }
    QByteArray RecupererFichierProfils(TSortie<QString>) override { return {}; }
    void FournirCallback(RefPtr<ICallbackRaisonDeconnexion> ACallback) override { RaisonDeconnexion = ACallback; }

    QString Login = QStringLiteral("Marie.Dupont");
    QString MotDePasse = QStringLiteral("Été 2024!");
    QString AleaUtilisateur = Alea;   // the salt of the user's digest
    uint32_t Ident = 42;
    uint8_t GenreReponse = 0;
    int LongueurReponse = -1;   // the answer's clear bytes cut to this length
    bool RefuserLogins = false;
    bool Connu = false;
    TypeInfosIHMSecurisationCompte Securisation;
    QSet<QString> Ouverts;
    QList<TypeJetonLogin> Partages;
    QList<TypeJetonLogin> JetonsRelogin;
    QStringList Demandes;
    QStringList Services;
    QList<uint32_t> IdentsServeurDonnees;
    QByteArray FluxBase;   // the user base the server hands
    QList<TGUID> CiblesBase;
    RefPtr<ICallbackRaisonDeconnexion> RaisonDeconnexion;

protected:
    void DeclarerProxies() override
    {
        for (const RefPtr<TInfoServiceInvocable>& d :
             {DescriptionDe<IServiceLoginVelloria>(), DescriptionDe<IServiceLoginClientsServeursSecondaires>(),
              DescriptionDe<IServiceRecupBaseUtilisateurs>(), DescriptionDe<IServiceSignalementCallbackRaisonDeconnexion>()}) {
            for (int32_t i = 3; i < d->GetNombreMethodes(); ++i)
                d->GetMethode(i)->AutorisationsSpeciales = DrapeauxMessage::ChiffrementConnexion;
            AjouterProxy(RefPtr<TProxyGeneriqueServiceInvocable>(NewObject<TProxyGeneriqueServiceInvocable>(d.Get(), 0xFFFFFFFF, false)).Get());
        }
    }

private:
    IInterlocuteur* FInterlocuteur;
};

class TSecurisationEssai : public TAvecInterfaces<TObjetInterfacable, IGestionSecurisationCompteClient>
{
    VW_CLASS(TSecurisationEssai, TObjetInterfacable)
public:
    TSecurisationEssai() : inherited(true) {}
    TypeResultatReponseLogin SecuriserCompte(const TypeInfosIHMSecurisationCompte&) override
    {
        ++Appels;
        return Reponse;
    }
    int Appels = 0;
    TypeResultatReponseLogin Reponse = TypeResultatReponseLogin::RRL_AnnulationUtilisateur;
};

// Where the server's disconnection reasons end up.
class TDeconnexionsEssai : public TAvecInterfaces<TObjetInterfacable, INotifCSDeconnexion>
{
    VW_CLASS(TDeconnexionsEssai, TObjetInterfacable)
public:
    TDeconnexionsEssai() : inherited(true) {}
    void SurDeconnexionImminente(TypeModeDeconnexionApplicatif AMode) override { Modes << int(AMode); }
    void SurDeconnecteClient(int32_t, int32_t, TypeModeDeconnexionApplicatif, int64_t) override { Modes << -1; }
    QList<int> Modes;
};

struct TReponsesEssai
{
    void Sur(uint8_t, uint32_t AIdent, bool ARelogin, TypeStatutConnexion, TypeStatutConnexion, bool, TypeResultatReponseLogin AResultat,
             const QString&)
    {
        Reponses << QStringLiteral("%1/%2/%3").arg(AIdent).arg(ARelogin).arg(int(AResultat));
    }
    QStringList Reponses;
};

struct LoginClientVelloria : ::testing::Test
{
    LoginClientVelloria()
    {
        DefinirDossierSocketsLocaux(Dossier.path());
        PreparerCanalEssai();
        // the user-base server, which also holds the base (8192)
        Serveur = std::make_unique<TPosteCanalEssai>(true, Nom, 8 | 8192 | AttributsServeurEssai);
        Service = NewObject<TServiceLoginVelloriaEssai>(Serveur->Interlocuteur.Get());
        Serveur->Interlocuteur->Activer(true);
        Console = std::make_unique<TPosteCanalEssai>(false, Nom, 0x400);
        Console->Interlocuteur->Activer(true);
        Distant = Console->ServiceDistant();
        const RefPtr<IInformationApplication> info = InformationEssai({7, 1, 2, 5});
        Modele.reset(NewObject<TServeurEssai>(nullptr, 0, QString(), nullptr, nullptr, info.Get(), nullptr, false, QString(),
                                              QString(), TypeGenreApplicationVelloria::GAV_ServeurDonnees, nullptr));
        Client = NewObject<TGestionnaireLoginClientVelloria>(
            info.Get(), nullptr, nullptr, 0, Modele->GetGestionSessions(), [] { return 5u; }, Modele->GetMemorisationJeton(),
            nullptr, nullptr, [this](int32_t AMasque) {
                return (AMasque & (8 | 2)) ? Console->ImageServeur() : RefPtr<IInterlocuteur>();
            });
        Manager = NewObject<TManagerGestionnairesLoginClient>();
        Manager->Ajouter(CleGestionnaireLoginClientVelloria(), Client.Get());
        Manager->GetInvocateurs()->GetInvocateur<TEvenementReponseLoginClient>()->Abonner(
            TEvenementReponseLoginClient::De<&TReponsesEssai::Sur>(&Reponses), false);
    }
    ~LoginClientVelloria() override
    {
        Manager->GetInvocateurs()->GetInvocateur<TEvenementReponseLoginClient>()->Desabonner(
            TEvenementReponseLoginClient::De<&TReponsesEssai::Sur>(&Reponses));
        Manager->Vider();
        Client = nullptr;
        Modele.reset();
        Distant = nullptr;
        Console.reset();
        Service = nullptr;
        Serveur.reset();
        DefinirDossierSocketsLocaux(QString());
    }
    RefPtr<TInfosLoginVelloria> Infos(const QString& ALogin, const QString& AMotDePasse)
    {
        return RefPtr<TInfosLoginVelloria>(NewObject<TInfosLoginVelloria>(
            QStringLiteral("{service}"), TypeGenreBaseDemandee::GBD_BasePubliee, QString(), TypeLoginChiffre::Create(ALogin),
            AMotDePasse.isEmpty() ? TypeMotDePasseChiffre() : TypeMotDePasseChiffre::Create(AMotDePasse),
            TypeModeDeLogin::ML_ModeAdministratif, TypeMethodeDeLogin::ML_Standard, TypeStatutConnexion::DemandeModif,
            TypeDemandeJeton::DJ_Oui, nullptr));
    }
    QString Tripler()
    {
        try {
            return Distant->Tripler(5) == 15 ? QString() : QStringLiteral("faux");
        } catch (const std::exception& E) {
            return TexteException(E);
        }
    }

    QTemporaryDir Dossier;
    const QString Nom = QStringLiteral("srv-base-utilisateurs");
    std::unique_ptr<TPosteCanalEssai> Serveur;
    RefPtr<TServiceLoginVelloriaEssai> Service;
    std::unique_ptr<TPosteCanalEssai> Console;
    RefPtr<IServiceEssaiCanal> Distant;
    std::unique_ptr<TServeurEssai, FreeObjectDeleter> Modele;
    RefPtr<TGestionnaireLoginClientVelloria> Client;
    RefPtr<TManagerGestionnairesLoginClient> Manager;
    TReponsesEssai Reponses;
};

} // namespace

TEST_F(LoginClientVelloria, LoginCases)
{
    struct Cas { const char* nom; QString login; QString motDePasse; bool empreinte; uint8_t genre; uint8_t resultat; const char* erreur; int longueur = -1; };
    const QString bon = QStringLiteral("Été 2024!");
    const Cas cas[] = {
        {"mot de passe", QStringLiteral("marie.dupont"), bon, false, 0, 0, ""},
        {"empreinte sans mot de passe", QStringLiteral("MARIE.DUPONT"), QString(), true, 0, 0, ""},
        {"mauvais mot de passe", QStringLiteral("marie.dupont"), QStringLiteral("non"), false, 0, 2, ""},
        {"login inconnu", QStringLiteral("paul"), bon, false, 0, 2, ""},
        {"genre d'utilisateur impossible", QStringLiteral("marie.dupont"), bon, false, 7, 0,
         "Ce serveur n'est pas authentique, veuillez contacter votre administrateur."},
        // deciphered with the right key, but too short to hold an answer: no wrong password
        {"réponse courte", QStringLiteral("marie.dupont"), bon, false, 0, 0,
         "Ce serveur n'est pas authentique, veuillez contacter votre administrateur.", 3},
    };
    for (const Cas& c : cas) {
        Service->GenreReponse = c.genre;
        Service->LongueurReponse = c.longueur;
        const RefPtr<TInfosLoginVelloria> infos = Infos(c.login, c.motDePasse);
        if (c.empreinte) infos->SetEmpreinteNumerique(TypeMotDePasseChiffre::Create(CalculerEmpreinteMotDePasse(Alea, bon, 0)));
        Reponses.Reponses.clear();
        if (*c.erreur) {
            try {
                Manager->SeLoguer(infos.Get());
                ADD_FAILURE() << c.nom;
            } catch (const Exception& E) {
                EXPECT_EQ(E.Message(), QString::fromUtf8(c.erreur)) << c.nom;
            }
            EXPECT_FALSE(Modele->GetMemorisationJeton()->EstMemorise()) << c.nom;
            continue;
        }
        EXPECT_EQ(Manager->SeLoguer(infos.Get()), c.resultat) << c.nom;
        ASSERT_EQ(Reponses.Reponses.size(), 1) << c.nom;
        if (c.resultat == 0) {
            EXPECT_EQ(Reponses.Reponses[0], QStringLiteral("42/0/0")) << c.nom;
            EXPECT_EQ(Tripler(), QString()) << c.nom;
            // the password is gone, the digest stays for the re-logins
            const TypeMotDePasseChiffre motDePasse = infos->GetMotDePasse();
            EXPECT_TRUE(motDePasse.FValeurChiffree.isEmpty() || motDePasse.EnClair().isEmpty()) << c.nom;
            EXPECT_EQ(infos->GetEmpreinteNumerique().EnClair(), CalculerEmpreinteMotDePasse(Alea, bon, 0)) << c.nom;
            EXPECT_EQ(infos->GetJetonRelogin(), Modele->GetMemorisationJeton()->GetJeton()) << c.nom;
            ASSERT_TRUE(Modele->GetGestionSessions()->GetAccesseurSessionCourante()->GetSessionCourante()) << c.nom;
            EXPECT_EQ(Modele->GetGestionSessions()->GetAccesseurSessionCourante()->GetSessionCourante()->GetIdSession(),
                      infos->GetJetonRelogin()) << c.nom;
            Manager->SeDeloguer();
            EXPECT_TRUE(Service->Ouverts.isEmpty()) << c.nom;
            EXPECT_FALSE(Modele->GetMemorisationJeton()->EstMemorise()) << c.nom;
            EXPECT_EQ(Tripler(), QStringLiteral("Clé de chiffrement non définie.")) << c.nom;
        } else {
            EXPECT_FALSE(Modele->GetMemorisationJeton()->EstMemorise()) << c.nom;
            EXPECT_EQ(Tripler(), QStringLiteral("Clé de chiffrement non définie.")) << c.nom;
        }
    }
    EXPECT_EQ(Service->IdentsServeurDonnees.value(0), 5u);
    // no challenge for now
    Service->RefuserLogins = true;
    try {
        Manager->SeLoguer(Infos(QStringLiteral("marie.dupont"), QStringLiteral("x")).Get());
        ADD_FAILURE();
    } catch (const Exception& E) {
        EXPECT_EQ(E.Message(), QStringLiteral("Vous n'êtes temporairement plus autorisé à vous authentifier, veuillez réessayer plus tard."));
    }
}

TEST_F(LoginClientVelloria, ARefusedSecondFactorLeavesNoOpenToken)
{
    const RefPtr<TSecurisationEssai> securisation(NewObject<TSecurisationEssai>());
    Client->GestionSecurisationCompte = securisation;
    Service->Securisation.Infos.FActions.Inclure(TypeActionIHMSecurisationCompte::AIHMSC_PersonnalisationMotDePasse);
    EXPECT_EQ(Manager->SeLoguer(Infos(QStringLiteral("marie.dupont"), QStringLiteral("Été 2024!")).Get()),
              uint8_t(TypeResultatReponseLogin::RRL_AnnulationUtilisateur));
    EXPECT_EQ(securisation->Appels, 1);
    EXPECT_TRUE(Service->Ouverts.isEmpty());
    EXPECT_FALSE(Modele->GetMemorisationJeton()->EstMemorise());
    EXPECT_TRUE(Service->Partages.isEmpty());
    EXPECT_FALSE(Modele->GetGestionSessions()->GetAccesseurSessionCourante()->GetSessionCourante());
    // accepted: the login goes on
    securisation->Reponse = TypeResultatReponseLogin::RRL_LoginOk;
    EXPECT_EQ(Manager->SeLoguer(Infos(QStringLiteral("marie.dupont"), QStringLiteral("Été 2024!")).Get()), 0);
    EXPECT_EQ(Service->Ouverts.size(), 1);
}

TEST_F(LoginClientVelloria, AReloginKeepsItsTokenAndDoesNotShareItAgain)
{
    const RefPtr<TInfosLoginVelloria> infos = Infos(QStringLiteral("marie.dupont"), QStringLiteral("Été 2024!"));
    ASSERT_EQ(Manager->SeLoguer(infos.Get()), 0);
    const TypeJetonLogin jeton = infos->GetJetonRelogin();
    ASSERT_FALSE(jeton.EstNul());
    EXPECT_EQ(Service->Partages, QList<TypeJetonLogin>{jeton});
    EXPECT_EQ(Service->JetonsRelogin, QList<TypeJetonLogin>{TypeJetonLogin()});

    EXPECT_EQ(Manager->SeReloguer(), 0);
    // the token in the re-login field, the status from the session's (AutoriseModif asks DemandeModif),
    // a token forced; nothing shared again
    EXPECT_EQ(Service->JetonsRelogin.last(), jeton);
    EXPECT_EQ(Service->Demandes.last(), QStringLiteral("%1/%2").arg(int(TypeStatutConnexion::DemandeModif)).arg(int(TypeDemandeJeton::DJ_Forcee)));
    EXPECT_EQ(Service->Partages.size(), 1);
    EXPECT_EQ(Client->InfosLoginCourantes->GetJetonRelogin(), jeton);
    EXPECT_EQ(Modele->GetMemorisationJeton()->GetJeton(), jeton);
    EXPECT_EQ(Reponses.Reponses.last(), QStringLiteral("42/1/0"));
    EXPECT_EQ(Tripler(), QString());
    // the pre-login hook answers by itself
    Client->AvantRelogin = [](uint8_t& R) { R = 10; return true; };
    EXPECT_EQ(Manager->SeReloguer(), 10);
    Manager->MemoriserInfosLoginService(QStringLiteral("svc"), TypeLoginChiffre(), TypeMotDePasseChiffre());
    EXPECT_EQ(Service->Services, QStringList{QStringLiteral("svc")});
}

// The user base comes from the server once the login is through; when the server says the user
// chose a new password while securing her account, the digest kept for the re-logins becomes
// the one of her record in that base (users of the base only, and only a record that exists).
TEST_F(LoginClientVelloria, APasswordChangedWhileSecuringTheAccountGivesTheDigestOfTheDownloadedBase)
{
    TSecretEssai secret;
    TBaseUTIPersistee<TNetBaseUTI> serveur(&secret);
    TypeUtilisateur u{};
    serveur.T()->XiUtilisateur()->ValeursParDefaut(u);
    u.Nom = QStringLiteral("Dupont");
    u.SecretAuthentification.Login = TypeLoginChiffre::Create(Service->Login);
    u.SecretAuthentification.AffecterMotDePassePersonnalise(TypeMotDePasseChiffre::Create(QStringLiteral("Hiver 2025 ?")));
    const uint32_t numero = serveur.T()->XiUtilisateur()->CreerAvecControle(u);
    ASSERT_NE(numero, 0u);
    const uint32_t ident = serveur.T()->XiUtilisateur()->IdentDeNumero(numero);
    const QString choisie = serveur.T()->XiUtilisateur()->GetEmpreinteMotDePasse(numero).EnClair();
    ASSERT_FALSE(choisie.isEmpty());
    Service->FluxBase = serveur.Flux();

    // the console's base, published beside its connection to the user-base server
    TGestionnaireInvocateursMultiples invocateurs(TypeGestionExceptionInvocationMultiple::geiAbandonner);
    const RefPtr<IInformationApplication> information = InformationConsoleEssai();
    const RefPtr<TFournisseurInterlocuteur> fournisseur(NewObject<TFournisseurInterlocuteur>(Console->Interlocuteur.Get()));
    const RefPtr<TInstanciateurBaseUTIMDClient> instanciateur(NewObject<TInstanciateurBaseUTIMDClient>(
        information.Get(), nullptr, nullptr, secret.Gestion.Get(), uint8_t(0), uint8_t(0), fournisseur.Get(), 8));
    const RefPtr<TGestionBaseUtilisateurs> base(NewObject<TGestionBaseUtilisateurs>(
        information.Get(), instanciateur.Get(), &invocateurs, nullptr, QString(), QString(), uint8_t(0)));
    const RefPtr<TSecurisationEssai> securisation(NewObject<TSecurisationEssai>());
    securisation->Reponse = TypeResultatReponseLogin::RRL_LoginOk;
    struct TPrete
    {
        TGestionnaireLoginClientVelloria* Client;
        ~TPrete()
        {
            // the last login information follows the base's events
            Client->InfosLoginCourantes = nullptr;
            Client->GestionBaseUtilisateurs = nullptr;
            Client->GestionSecurisationCompte = nullptr;
        }
    } prete{Client.Get()};
    Client->GestionBaseUtilisateurs = base;
    Client->GestionSecurisationCompte = securisation;
    const QString bon = QStringLiteral("Été 2024!");
    const QString echange = CalculerEmpreinteMotDePasse(Alea, bon, 0);
    using A = TypeActionIHMSecurisationCompte;
    struct Cas { const char* nom; uint8_t genre; A action; bool dansLaBase; bool rafraichie; };
    const Cas cas[] = {
        {"mot de passe personnalisé", 0, A::AIHMSC_PersonnalisationMotDePasse, true, true},
        {"autre action", 0, A::AIHMSC_ChoixStrategie, true, false},
        {"utilisateur d'un serveur de données", 1, A::AIHMSC_PersonnalisationMotDePasse, true, false},
        {"absent de la base", 0, A::AIHMSC_PersonnalisationMotDePasse, false, false},
    };
    for (const Cas& c : cas) {
        Service->GenreReponse = c.genre;
        Service->Ident = c.dansLaBase ? ident : ident + 1000;
        Service->Securisation = {};
        Service->Securisation.Infos.FActions.Inclure(c.action);
        const RefPtr<TInfosLoginVelloria> infos = Infos(QStringLiteral("marie.dupont"), bon);
        // the model's session manager knows users of the base only: a data server's user logs in without it
        const RefPtr<IGestionSessionsUtilisateurs> sessions = Client->GestionSessions;
        if (c.genre != 0) Client->GestionSessions = nullptr;
        const uint8_t resultat = Manager->SeLoguer(infos.Get());
        Client->GestionSessions = sessions;
        ASSERT_EQ(resultat, 0) << c.nom;
        // the base came whole, its commands addressed to the console's base
        ASSERT_TRUE(base->GetBaseXi()) << c.nom;
        EXPECT_EQ(base->GetBaseXi()->XiUtilisateur()->TrouverParLoginEnClair(Service->Login), numero) << c.nom;
        EXPECT_EQ(Service->CiblesBase.last(), base->GetNetBase()->GetInterlocuteur()->GetIdentifiant()) << c.nom;
        EXPECT_EQ(infos->GetEmpreinteNumerique().EnClair(), c.rafraichie ? choisie : echange) << c.nom;
        Manager->SeDeloguer();
    }
    EXPECT_EQ(securisation->Appels, 4);

    // the server now knows only the new password: the re-login passes with the refreshed digest
    Service->Ident = ident;
    Service->GenreReponse = 0;
    Service->Securisation = {};
    Service->Securisation.Infos.FActions.Inclure(A::AIHMSC_PersonnalisationMotDePasse);
    ASSERT_EQ(Manager->SeLoguer(Infos(QStringLiteral("marie.dupont"), bon).Get()), 0);
    Service->AleaUtilisateur = u.SecretAuthentification.Alea_.EnClair();
    Service->MotDePasse = QStringLiteral("Hiver 2025 ?");
    Service->Securisation = {};
    EXPECT_EQ(Manager->SeReloguer(), 0);
    Manager->SeDeloguer();
}

// The disconnection reason comes back from the server over the channel, through the callback the
// login handed it, to the application-disconnection manager.
TEST_F(LoginClientVelloria, TheServerSaysWhyItDisconnectsThroughTheCallbackGivenAtLogin)
{
    const RefPtr<TDeconnexionsEssai> deconnexions(NewObject<TDeconnexionsEssai>());
    Client->GestionDeconnexion = deconnexions;
    ASSERT_EQ(Manager->SeLoguer(Infos(QStringLiteral("marie.dupont"), QStringLiteral("Été 2024!")).Get()), 0);
    ASSERT_TRUE(Service->RaisonDeconnexion);
    Service->RaisonDeconnexion->SurDeconnexionParLeServeur(TypeModeDeconnexionApplicatif::MDA_DeconnexionParAdministrateur);
    EXPECT_TRUE(AttendreQue(Console->Attente.Get(), [&] { return !deconnexions->Modes.isEmpty(); }, 5000));
    EXPECT_EQ(deconnexions->Modes, QList<int>{int(TypeModeDeconnexionApplicatif::MDA_DeconnexionParAdministrateur)});
    // a re-login hands no second callback
    const RefPtr<ICallbackRaisonDeconnexion> premier = Service->RaisonDeconnexion;
    EXPECT_EQ(Manager->SeReloguer(), 0);
    EXPECT_EQ(Service->RaisonDeconnexion.Get(), premier.Get());
    Service->RaisonDeconnexion = nullptr;
    Manager->SeDeloguer();
}

// What a login cannot go without: an interlocutor, the login service on it, a login to renew.
TEST_F(LoginClientVelloria, ALoginWithoutItsInterlocutorOrServiceOrPreviousLoginRaises)
{
    const auto message = [](const std::function<void()>& AAppel) {
        try {
            AAppel();
        } catch (const Exception& E) {
            return E.Message();
        }
        return QStringLiteral("aucune erreur");
    };
    EXPECT_EQ(message([&] { Client->SeReloguer(); }), QStringLiteral("Aucun login à renouveler."));
    Client->FournisseurInterlocuteur = [](int32_t) { return RefPtr<IInterlocuteur>(); };
    EXPECT_EQ(message([&] { Client->SeLoguer(Infos(QStringLiteral("marie.dupont"), QStringLiteral("Été 2024!")).Get()); }),
              QStringLiteral("Interlocuteur non trouvé."));
    // the console's own end holds no login service
    Client->FournisseurInterlocuteur = [this](int32_t) { return RefPtr<IInterlocuteur>(Console->Interlocuteur.Get()); };
    EXPECT_EQ(message([&] { Client->SeLoguer(Infos(QStringLiteral("marie.dupont"), QStringLiteral("Été 2024!")).Get()); }),
              QStringLiteral("Service non recensé %1").arg(GuidDInterface<IServiceLoginVelloria>().ToString()));
    EXPECT_TRUE(Service->Ouverts.isEmpty());
    EXPECT_FALSE(Modele->GetMemorisationJeton()->EstMemorise());
}
