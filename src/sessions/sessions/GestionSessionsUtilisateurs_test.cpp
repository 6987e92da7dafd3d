// The sessions manager: keys, the current session and its pending close, switches, impersonation,
// the interlocutors' holds, the announcements, and the counts and rows of the sessions screens.
#include "sessions/sessions/SessionsEssai_testsupport.h"
#include "testing/MessageException.h"
#include <gtest/gtest.h>

namespace {

struct GestionSessionsTest : ::testing::Test
{
    void SetUp() override
    {
        E.Sessions->DeclarerInstanciateurQui(RefPtr<IInstanciateurQui>(NewObject<TInstanciateurQuiEssai>()).Get());
    }
    QStringList Evenements() { return std::exchange(E.Abonne->Evenements, {}); }

    TSessionsEssai E;
    RefPtr<TInterlocuteur> Pair{NewObject<TInterlocuteur>(8)};
    RefPtr<TInterlocuteur> AutrePair{NewObject<TInterlocuteur>(8)};
};

class TActionSessionEssai : public TAvecInterfaces<TObjetInterfacable, IActionSurSession>
{
    VW_CLASS(TActionSessionEssai, TObjetInterfacable)
public:
    TActionSessionEssai() : inherited(true) {}
    void Executer(ISessionUtilisateur* ASession) override { Vues.append(ASession->GetIdSession()); }
    QList<TGUID> Vues;
};

QString Id(const TGUID& AId)
{
    return AId.ToString();
}

} // namespace

TEST_F(GestionSessionsTest, GuidVideEtSessionApplicative)
{
    EXPECT_EQ(MessageDe([&] { E.Sessions->GetSession(TGUID()); }), "Exception: Erreur interne ! Session applicative usurpée ?");
    EXPECT_EQ(MessageDe([&] { E.Sessions->ActiverSession(TGUID(), false); }),
              "Exception: Erreur interne ! Session applicative usurpée ?");
    EXPECT_EQ(MessageDe([&] { E.Sessions->BasculerSurLaSessionApplicative(); }),
              "Exception: Erreur. Session applicative invalide");
    EXPECT_EQ(E.Sessions->GetContexteSessionCourante().Niveau, -1);

    E.Sessions->CreerSessionApplicative();
    const RefPtr<ISessionUtilisateur> app = E.Accesseur->GetSessionCourante();
    ASSERT_TRUE(app);
    EXPECT_EQ(app->GetGenre(), TypeGenreSession::gsApplicative);
    const RefPtr<ISessionUtilisateur> client = E.Client(TGUID::Creer(), Pair.Get(), true);
    // the empty GUID finds the application session when a context is restored
    E.Sessions->RestaurerContexteSessionCourante({TGUID(), 0});
    EXPECT_EQ(E.Accesseur->GetSessionCourante(), app);
    EXPECT_EQ(E.Sessions->GetSessions(1u << uint8_t(TypeGenreSession::gsApplicative)), QList<RefPtr<ISessionUtilisateur>>{app});
    EXPECT_EQ(MessageDe([&] { E.Sessions->ActiverSession(TGUID::Creer(), true); }),
              "Exception: Erreur. Session utilisateur invalide");
    EXPECT_EQ(E.Sessions->ActiverSession(TGUID::Creer(), false), nullptr);
}

TEST_F(GestionSessionsTest, FermetureEnAttenteDeLaSessionCourante)
{
    E.Sessions->CreerSessionApplicative();
    const RefPtr<ISessionUtilisateur> app = E.Accesseur->GetSessionCourante();
    const TGUID id = TGUID::Creer();
    const RefPtr<ISessionUtilisateur> s = E.Client(id, Pair.Get(), true);
    EXPECT_EQ(E.Deconnexions->NombreRetenues(Pair->GetIdentifiant()), 1);
    Evenements();

    // Closing the current session leaves it registered, current and held.
    EXPECT_EQ(E.Sessions->FermerSessionsInterlocuteur(Pair->GetIdentifiant(), Pair.Get(), {}), QList<TGUID>{id});
    EXPECT_EQ(E.Sessions->GetSession(id), s);
    EXPECT_EQ(E.Accesseur->GetSessionCourante(), s);
    EXPECT_NO_THROW(s->GetIdSession());
    EXPECT_EQ(E.Deconnexions->NombreRetenues(Pair->GetIdentifiant()), 1);
    EXPECT_EQ(Evenements(), QStringList());

    // The next switch completes it: announced, removed, invalidated, its peer let go.
    E.Sessions->SetSessionCourante(app.Get(), 0);
    EXPECT_EQ(Evenements(), QStringList({"Fermeture " + Id(id), "Courante " + Id(TGUID()) + " 0"}));
    EXPECT_EQ(E.Sessions->GetSession(id), nullptr);
    EXPECT_THROW(s->GetIdSession(), Exception);
    EXPECT_EQ(E.Deconnexions->NombreRetenues(), 0);
}

TEST_F(GestionSessionsTest, FermerSessionCourante)
{
    // no current session, then the application session: nothing happens
    E.Sessions->FermerSessionCourante();
    E.Sessions->CreerSessionApplicative();
    Evenements();
    E.Sessions->FermerSessionCourante();
    EXPECT_EQ(Evenements(), QStringList());
    EXPECT_EQ(E.Sessions->NombreSessions(), 1);

    const TGUID id = TGUID::Creer();
    E.Client(id, Pair.Get(), true);
    Evenements();
    E.Sessions->FermerSessionCourante();
    EXPECT_EQ(Evenements(), QStringList({"Courante " + Id(TGUID()) + " 0", "Fermeture " + Id(id)}));
    EXPECT_EQ(E.Sessions->NombreSessions(), 1);
    EXPECT_EQ(E.Deconnexions->NombreRetenues(), 0);
}

TEST_F(GestionSessionsTest, BasculesEtExtensionsTemporaires)
{
    const RefPtr<ISessionUtilisateur> a = E.Client(TGUID::Creer(), Pair.Get(), true);
    const RefPtr<ISessionUtilisateur> b = E.Client(TGUID::Creer(), Pair.Get());
    struct Cas { int32_t niveau; bool garde; };
    for (const Cas c : {Cas{-1, true}, Cas{0, false}, Cas{2, false}}) {
        E.Sessions->SetSessionCourante(a.Get(), -1);
        a->AjouterExtensionTemporaire(IInformationsSessionApi::IID, NewObject<TInformationsSessionApi>(TypeProduitVelloriaWorks::PVW_MD));
        E.Sessions->SetSessionCourante(b.Get(), c.niveau);
        EXPECT_EQ(a->ConnaitExtension(IInformationsSessionApi::IID), c.garde) << c.niveau;
        a->ViderExtensionsTemporaires();
    }
}

TEST_F(GestionSessionsTest, ImpersonnalisationCommeApplicationEtClientLocal)
{
    E.Sessions->CreerSessionApplicative();
    const RefPtr<ISessionUtilisateur> app = E.Accesseur->GetSessionCourante();
    TypeContexteImpersonnalisation c{};
    EXPECT_EQ(MessageDe([&] { E.Sessions->EntrerSectionImpersonnalisationEnTantQueClientLocale(c); }),
              "Exception: Erreur interne ! Session applicative usurpée ?");
    const RefPtr<ISessionUtilisateur> local = E.Client(TGUID::Creer(), nullptr, true, TypeGenreApplicationVelloria::GAV_AdminControleur, 7, true);

    E.Sessions->EntrerSectionImpersonnalisationEnTantQueApp(c);
    EXPECT_EQ(c.NiveauImpersonnalisation, 0);
    EXPECT_EQ(E.Accesseur->GetSessionCourante(), app);
    TypeContexteImpersonnalisation c2{};
    E.Sessions->EntrerSectionImpersonnalisationEnTantQueClientLocale(c2);
    EXPECT_EQ(E.Accesseur->GetSessionCourante(), local);
    E.Sessions->SortirSectionImpersonnalisation(c2);
    EXPECT_EQ(E.Accesseur->GetSessionCourante(), app);
    E.Sessions->SortirSectionImpersonnalisation(c);
    EXPECT_EQ(E.Accesseur->GetSessionCourante(), local);
    EXPECT_EQ(app->GetNombreSessionsEmpilees(), 0);
}

TEST_F(GestionSessionsTest, FermerSessionsInterlocuteurEtActions)
{
    const TGUID a = TGUID::Creer(), b = TGUID::Creer(), c = TGUID::Creer();
    E.Client(a, Pair.Get());
    E.Web(b, Pair.Get(), QStringLiteral("Parents"));
    E.Client(c, AutrePair.Get());
    E.Sessions->CreerSessionApi(TGUID::Creer(), 0, 7, {QStringLiteral("lire")});
    const RefPtr<TActionSessionEssai> action(NewObject<TActionSessionEssai>());
    EXPECT_EQ(E.Sessions->FermerSessionsInterlocuteur(TGUID::Creer(), nullptr, {}), QList<TGUID>());
    EXPECT_EQ(E.Sessions->FermerSessionsInterlocuteur(Pair->GetIdentifiant(), Pair.Get(), {RefPtr<IActionSurSession>(action.Get())}),
              QList<TGUID>({a, b}));
    EXPECT_EQ(action->Vues, QList<TGUID>({a, b}));
    EXPECT_EQ(E.Sessions->NombreSessions(), 2);
    EXPECT_EQ(E.Deconnexions->NombreRetenues(Pair->GetIdentifiant()), 0);
    EXPECT_EQ(E.Deconnexions->NombreRetenues(AutrePair->GetIdentifiant()), 1);
    // the image of the other peer is dropped by the disconnection manager
    E.Deconnexions->SupprimerIdentifiantImageClient(AutrePair->GetIdentifiant());
    EXPECT_EQ(E.Sessions->NombreSessions(), 1);
    EXPECT_EQ(E.Deconnexions->NombreRetenues(), 0);
}

// A new session under the key of the current session: the current one is closed for good before
// the new one is announced, so that every announced session is closed once.
TEST_F(GestionSessionsTest, CleDeLaSessionCouranteReprise)
{
    E.Sessions->CreerSessionApplicative();
    const TGUID id = TGUID::Creer();
    const RefPtr<ISessionUtilisateur> ancienne = E.Client(id, Pair.Get(), true);
    Evenements();
    const RefPtr<ISessionUtilisateur> nouvelle = E.Client(id, AutrePair.Get(), true);
    EXPECT_EQ(Evenements(), QStringList({"Courante " + Id(TGUID()) + " 0", "Fermeture " + Id(id), "Nouvelle " + Id(id),
                                         "Courante " + Id(id) + " 0"}));
    EXPECT_EQ(E.Sessions->GetSession(id), nouvelle);
    EXPECT_THROW(ancienne->GetIdSession(), Exception);
    EXPECT_EQ(E.Deconnexions->NombreRetenues(Pair->GetIdentifiant()), 0);
    EXPECT_EQ(E.Deconnexions->NombreRetenues(AutrePair->GetIdentifiant()), 1);
}

TEST_F(GestionSessionsTest, TransfertLibereLaRetenuePrecedenteEtTaitLeJeton)
{
    const TGUID id = TGUID::Creer();
    E.Client(id, Pair.Get());
    // another interlocutor than the session's: nothing moves
    E.Sessions->TransfererSession(AutrePair->GetIdentifiant(), Pair->GetIdentifiant(), Pair.Get(), id);
    EXPECT_EQ(E.Deconnexions->NombreRetenues(Pair->GetIdentifiant()), 1);
    E.Sessions->TransfererSession(Pair->GetIdentifiant(), AutrePair->GetIdentifiant(), AutrePair.Get(), id);
    EXPECT_EQ(E.Sessions->GetSession(id)->GetIdInterlocuteur(), AutrePair->GetIdentifiant());
    EXPECT_EQ(E.Deconnexions->NombreRetenues(Pair->GetIdentifiant()), 0);
    EXPECT_EQ(E.Deconnexions->NombreRetenues(AutrePair->GetIdentifiant()), 1);
    E.Sessions->FermerSessionClient(id, TGUID(), nullptr);
    EXPECT_EQ(E.Deconnexions->NombreRetenues(), 0);
    // the reasons name the session by a digest, never by its token
    const QString jeton = id.ToString();
    ASSERT_EQ(E.Deconnexions->Raisons.size(), 4);
    for (const QString& r : E.Deconnexions->Raisons) {
        EXPECT_FALSE(r.contains(jeton.mid(1, 8), Qt::CaseInsensitive)) << r.toStdString();
        EXPECT_TRUE(r.contains(EmpreinteCourteSession(id))) << r.toStdString();
    }
    EXPECT_TRUE(E.Deconnexions->Raisons[1].startsWith(QStringLiteral("pour TGestionSessionsUtilisateurs (suite au partage du jeton #")));
}

TEST_F(GestionSessionsTest, AbonneEnPanneNArretePasLesAutres)
{
    const RefPtr<TAbonneSessionsEssai> enPanne(NewObject<TAbonneSessionsEssai>());
    enPanne->Lever = true;
    const RefPtr<TAbonneSessionsEssai> dernier(NewObject<TAbonneSessionsEssai>());
    E.Notifieur->GetInvocateur()->Abonner(enPanne.Get(), true);
    E.Notifieur->GetInvocateur()->Abonner(dernier.Get(), false);
    const TGUID id = TGUID::Creer();
    EXPECT_NO_THROW(E.Client(id, nullptr));
    EXPECT_EQ(E.Abonne->Evenements, QStringList({"Nouvelle " + Id(id)}));
    EXPECT_EQ(dernier->Evenements, QStringList({"Nouvelle " + Id(id)}));
}

TEST_F(GestionSessionsTest, AucunQuiEtNomDePoste)
{
    TSessionsEssai sansInstanciateur;
    EXPECT_EQ(MessageDe([&] { sansInstanciateur.Client(TGUID::Creer(), nullptr); }),
              "Exception: Aucun Qui trouvé pour cette session !");
    EXPECT_EQ(sansInstanciateur.Abonne->Evenements, QStringList());
    EXPECT_EQ(sansInstanciateur.Sessions->NombreSessions(), 0);

    struct Cas { QString poste; const char* attendu; };
    const QString serveur = E.Sessions->NomServeur();
    ASSERT_FALSE(serveur.isEmpty());
    for (const Cas& c : {Cas{serveur, "localhost"}, Cas{serveur.toUpper() + u'x', nullptr}, Cas{QString(), ""},
                         Cas{QStringLiteral("poste-12"), "poste-12"}}) {
        const RefPtr<ISessionUtilisateur> s = E.Client(TGUID::Creer(), Pair.Get(), false, TypeGenreApplicationVelloria::GAV_Client, 7,
                                                       false, c.poste);
        EXPECT_EQ(GetInformationsSessionClientExecutable(s.Get())->GetPoste(), c.attendu ? QString::fromUtf8(c.attendu) : c.poste)
            << c.poste.toStdString();
    }
}

TEST_F(GestionSessionsTest, DecomptesEtLignes)
{
    E.Sessions->CreerSessionApplicative();
    // the console's own client session: never counted nor listed
    E.Client(TGUID::Creer(), Pair.Get(), false, TypeGenreApplicationVelloria::GAV_Client, 7, true);
    const TGUID lourd1 = TGUID::Creer(), lourd2 = TGUID::Creer(), relais = TGUID::Creer(), web = TGUID::Creer();
    E.Client(lourd1, Pair.Get(), false, TypeGenreApplicationVelloria::GAV_Client, 11, false, QStringLiteral("poste-1"));
    E.Client(lourd2, AutrePair.Get(), false, TypeGenreApplicationVelloria::GAV_Client, 12);
    E.Client(relais, Pair.Get(), false, TypeGenreApplicationVelloria::GAV_Relais, 13);
    E.Client(TGUID::Creer(), nullptr, false, TypeGenreApplicationVelloria::GAV_Client, 14);                  // no interlocutor
    E.Client(TGUID::Creer(), Pair.Get(), false, TypeGenreApplicationVelloria::GAV_AdminControleur, 15);     // outside the six
    E.Client(TGUID::Creer(), Pair.Get(), false, TypeGenreApplicationVelloria::GAV_Client, 16, false, QString(),
             TypeModeDeLogin::ML_ModeEnseignant);
    E.Web(web, Pair.Get(), QStringLiteral("Parents"));
    E.Web(TGUID::Creer(), Pair.Get(), QStringLiteral("Parents"), TypeProtocoleLogin::PL_CAS);               // not through HTTP

    const TypeDecompteSessions d = E.Sessions->GetDecompteSessions();
    EXPECT_EQ(d.NbClientsLourd, 3);
    EXPECT_EQ(d.NbRelais, 1);
    EXPECT_EQ(d.NbServeurs + d.NbServeursHttp + d.NbServicesWeb + d.NbClientsEchangeData, 0);

    EXPECT_TRUE(E.Sessions->GetAffichageSessions({}).isEmpty());
    const QList<TypeAffichageSession> lignes =
        E.Sessions->GetAffichageSessions({TypeFiltreAffSession::FAS_ClientExecutable, TypeFiltreAffSession::FAS_ClientHttp});
    QList<TGUID> ids;
    for (const TypeAffichageSession& l : lignes) ids.append(l.IdSession);
    ASSERT_EQ(ids.size(), 5);
    EXPECT_EQ(ids[0], lourd1);
    EXPECT_EQ(ids[1], lourd2);
    EXPECT_EQ(ids[2], relais);
    EXPECT_EQ(ids[4], web);
    EXPECT_EQ(lignes[0].NomPoste, "poste-1");
    EXPECT_EQ(lignes[0].IdentUtilisateur, 11u);
    EXPECT_EQ(lignes[0].StrIdentite, "Admin");
    EXPECT_EQ(lignes[0].GetGenreIndividuGUC, 255);
    EXPECT_FALSE(lignes[0].StrVersion.isEmpty());
    EXPECT_EQ(lignes[4].NomEspace, "Parents");
    EXPECT_TRUE(lignes[4].StrVersion.isEmpty());
    EXPECT_EQ(E.Sessions->GetAffichageSessions({TypeFiltreAffSession::FAS_ClientHttp}).size(), 1);

    const QList<TypeDecompteSurveillanceSessions> s = E.Sessions->GetDecompteSurveillanceSessions();
    ASSERT_EQ(s.size(), 3);
    EXPECT_EQ(s[0].Produit, CodeProduit(TypeProduitVelloriaWorks::PVW_MD));
    EXPECT_EQ(s[0].Espace, TexteModeDeLogin(TypeModeDeLogin::ML_ModeAdministratif));
    EXPECT_TRUE(s[0].ClientLourd);
    EXPECT_EQ(s[0].Nombre, 2);
    EXPECT_EQ(s[1].Espace, TexteModeDeLogin(TypeModeDeLogin::ML_ModeEnseignant));
    EXPECT_EQ(s[1].Nombre, 1);
    EXPECT_EQ(s[2].Espace, "Parents");
    EXPECT_FALSE(s[2].ClientLourd);
    EXPECT_EQ(s[2].Nombre, 1);

    EXPECT_TRUE(E.Sessions->ExisteSession(TypeGenreSession::gsClientExecutable, TypeProduitVelloriaWorks::PVW_MD,
                                          TypeGenreApplicationVelloria::GAV_Relais, 255, 13));
    EXPECT_FALSE(E.Sessions->ExisteSession(TypeGenreSession::gsClientExecutable, TypeProduitVelloriaWorks::PVW_MD,
                                           TypeGenreApplicationVelloria::GAV_Client, 255, 13));
    EXPECT_EQ(E.Sessions->GetSessions(1u << uint8_t(TypeGenreSession::gsClientHttp)).size(), 2);
}

TEST_F(GestionSessionsTest, DuplicationEtViderCaches)
{
    const RefPtr<ISessionUtilisateur> s = E.Web(TGUID::Creer(), Pair.Get(), QStringLiteral("Élèves"));
    E.Sessions->SetSessionCourante(s.Get(), 0);
    const RefPtr<ISessionUtilisateur> copie = E.Sessions->DupliquerSessionCourante();
    EXPECT_EQ(copie->GetGenre(), TypeGenreSession::gsClientHttp);
    EXPECT_TRUE(copie->GetIdSession().EstNul());
    EXPECT_EQ(GetInformationsSessionClientHttp(copie.Get())->GetDescription(), "Élèves");
    EXPECT_NE(GetInformationsSessionClientHttp(copie.Get()), GetInformationsSessionClientHttp(s.Get()));
    EXPECT_EQ(E.Sessions->NombreSessions(), 1);
    EXPECT_NO_THROW(E.Sessions->GetGestionCaches()->ViderCaches());
    E.Sessions->ToutVider();
    EXPECT_EQ(E.Sessions->NombreSessions(), 0);
    EXPECT_EQ(E.Deconnexions->NombreRetenues(), 0);
}
