// The rights objects over a test user base, and what the administrative server's fillers give the
// sessions of the anonymous administrator, of the reserved ident, of a super-administrator and of
// a plain user.
#include "sessions/sessions/RemplisseursSessionAdministratif.h"
#include "sessions/sessions/SessionAdministrateurImport.h"
#include "sessions/sessions/SessionsEssai_testsupport.h"
#include "testing/MessageException.h"
#include <gtest/gtest.h>

namespace {

// Stands in for the base's password-change manager: it accepts kind 1 and refuses the other kinds,
// whoever asks. A refusal under kind 1 therefore comes from the check on the target, not from
// here.
class TGestionnaireDroitModifEssai : public TAvecInterfaces<TObjetInterfacable, IGestionnaireDroitModifMdPUtilisateur>
{
    VW_CLASS(TGestionnaireDroitModifEssai, TObjetInterfacable)
public:
    TGestionnaireDroitModifEssai() : inherited(true) {}
    bool PeutModifier(uint32_t, uint32_t AGenre) override { return AGenre == 1; }
};

// A base with a data server S, its administrator group, a plain group, and four users: a
// super-administrator with no assignment, an administrator of S, a plain user of S, a potential
// base administrator with no assignment.
struct DroitsTest : ::testing::Test
{
    // Servers, groups and users are created first because an assignment joins their numbers.
    void SetUp() override
    {
        S = Base.ServeurDonnees(QStringLiteral("S"));
        Autre = Base.ServeurDonnees(QStringLiteral("T"));
        Secondaire = Base.ServeurSecondaire(S, QStringLiteral("Web S"));
        Admins = Base.Groupe(QStringLiteral("Admins S"), TypeGenreAutorisation::GA_Admin);
        AutresAdmins = Base.Groupe(QStringLiteral("Admins T"), TypeGenreAutorisation::GA_Admin);
        Profs = Base.Groupe(QStringLiteral("Profs"));
        Super = Base.Utilisateur(QStringLiteral("super"), {TypeFonctionUtilisateur::FU_SuperAdministrateur});
        // a new user is a potential base administrator by default: these two are not
        AdminS = Base.Utilisateur(QStringLiteral("admin-s"), {TypeFonctionUtilisateur::FU_UtilisateurBase});
        Simple = Base.Utilisateur(QStringLiteral("simple"), {TypeFonctionUtilisateur::FU_UtilisateurBase});
        Potentiel = Base.Utilisateur(QStringLiteral("potentiel"), {TypeFonctionUtilisateur::FU_AdminBasePotentiel});
        Base.Affectation(S, AdminS, Admins);
        Base.Affectation(S, Simple, Profs);
        // AdminS administers S but is a plain member of T, which lets the tests show that the
        // administrator's right holds server by server.
        Base.Affectation(Autre, AdminS, Profs);
    }
    // Sessions are opened with a user's ident, while the rights methods take article numbers; this
    // goes from the second to the first.
    int32_t Ident(uint32_t ANumero) { return int32_t(Base->XiUtilisateur()->IdentDeNumero(ANumero)); }
    // A session of the user through the administrative pair.
    RefPtr<ISessionUtilisateur> SessionDe(int32_t AIdent, TypeGenreSession AGenre = TypeGenreSession::gsClientExecutable)
    {
        // The web and client forms differ in how the session is opened, but both use the same peer
        // and the ident received.
        if (AGenre == TypeGenreSession::gsClientHttp) return E.Web(TGUID::Creer(), Pair.Get(), QStringLiteral("Admin"), TypeProtocoleLogin::PL_ViaServeurHttp, AIdent);
        return E.Client(TGUID::Creer(), Pair.Get(), false, TypeGenreApplicationVelloria::GAV_Client, AIdent);
    }

    // The order of these members counts: Gestion is initialised from Base, and destruction runs in
    // reverse, so the sessions in E go before the manager and the base that their rights objects
    // use.
    TBaseUTIEssai Base;
    // Setting its Base member to nullptr is how the tests simulate a base that is not loaded; the
    // data in the fixture's own Base stays intact.
    RefPtr<TGestionBaseUtilisateursEssai> Gestion{NewObject<TGestionBaseUtilisateursEssai>(Base.Base.get())};
    TSessionsEssai E;
    RefPtr<TInterlocuteur> Pair{NewObject<TInterlocuteur>(8)};
    uint32_t S = 0, Autre = 0, Secondaire = 0, Admins = 0, AutresAdmins = 0, Profs = 0;
    uint32_t Super = 0, AdminS = 0, Simple = 0, Potentiel = 0;
};

} // namespace

TEST_F(DroitsTest, GestionServeur)
{
    // Sessions draw their identity and rights from what is declared here, so it has to come before
    // the first SessionDe.
    DeclarerInstanciateursSessionAdministratifs(E.Sessions.Get(), Gestion.Get(), true);
    struct Cas { const char* nom; uint32_t utilisateur; uint32_t serveur; uint32_t groupe; bool admin; bool affecter; };
    // The two expected values are separate because administering the server is necessary but not
    // sufficient to give a group: AdminS administers S, yet may not give "Admins T", nor group
    // 9999, which has no record.
    const Cas cas[] = {
        {"super-administrateur sans affectation, groupe administrateur", Super, S, Admins, true, true},
        {"super-administrateur, groupe administrateur d'un autre serveur", Super, Autre, AutresAdmins, true, true},
        {"administrateur de S, groupe simple", AdminS, S, Profs, true, true},
        {"administrateur de S, son propre groupe administrateur", AdminS, S, Admins, true, true},
        {"administrateur de S, un autre groupe administrateur", AdminS, S, AutresAdmins, true, false},
        {"administrateur de S sur T où il est simple", AdminS, Autre, Profs, false, false},
        {"utilisateur simple", Simple, S, Profs, false, false},
        {"groupe absent", AdminS, S, 9999, true, false},
    };
    for (const Cas& c : cas) {
        const RefPtr<IDroitGestionServeur> d = ExtensionSession<IDroitGestionServeur>(SessionDe(Ident(c.utilisateur)).Get());
        ASSERT_TRUE(d) << c.nom;
        EXPECT_EQ(d->EstAdministrateurServeur(c.serveur), c.admin) << c.nom;
        EXPECT_EQ(d->EstAdministrateurServeurBis(c.serveur), c.admin) << c.nom;
        EXPECT_EQ(d->PeutAffecterGroupe(c.serveur, c.groupe), c.affecter) << c.nom;
    }
    const RefPtr<IDroitGestionServeur> admin = ExtensionSession<IDroitGestionServeur>(SessionDe(Ident(AdminS)).Get());
    // Secondaire was created under S, which AdminS administers; 9999 has no record to lead to a
    // data server.
    EXPECT_TRUE(admin->EstAdministrateurServeurSecondaire(Secondaire));
    EXPECT_FALSE(admin->EstAdministrateurServeurSecondaire(9999));
    EXPECT_FALSE(admin->EstAdminBasePotentiel());
    EXPECT_TRUE(ExtensionSession<IDroitGestionServeur>(SessionDe(Ident(Potentiel)).Get())->EstAdminBasePotentiel());

    // A base that is not loaded answers False to every test.
    Gestion->Base = nullptr;
    // The same rights object answered True above, which shows that the base is looked up at each
    // question and not kept from the opening of the session.
    EXPECT_FALSE(admin->EstAdministrateurServeur(S));
    EXPECT_FALSE(admin->PeutAffecterGroupe(S, Profs));
    EXPECT_FALSE(admin->EstAdministrateurServeurSecondaire(Secondaire));
    EXPECT_FALSE(admin->EstAdminBasePotentiel());
}

TEST_F(DroitsTest, SecuriteDesUtilisateurs)
{
    DeclarerInstanciateursSessionAdministratifs(E.Sessions.Get(), Gestion.Get(), true);
    // Each call opens a new session for the user and takes the right from it.
    auto droit = [&](uint32_t AUtilisateur) { return ExtensionSession<IDroitGestionSecuriteUTI>(SessionDe(Ident(AUtilisateur)).Get()); };
    const RefPtr<IDroitGestionSecuriteUTI> simple = droit(Simple), super = droit(Super), potentiel = droit(Potentiel);
    EXPECT_TRUE(simple->EstUtilisateurConnecte(Simple));
    EXPECT_TRUE(simple->PeutGererSecuriteDe(Simple));
    // Simple may manage his own security, but without the function FU_AdminBasePotentiel he may
    // not manage anyone else's.
    EXPECT_FALSE(simple->PeutGererSecuriteDe(AdminS));
    EXPECT_TRUE(potentiel->PeutGererSecuriteDe(AdminS));
    EXPECT_TRUE(super->EstSuperAdministrateur());
    EXPECT_FALSE(simple->EstSuperAdministrateur());

    // Without the base's password-change manager only the super-administrator may.
    EXPECT_TRUE(super->PeutModifierSecuriteUtilisateur(Super, 1));
    EXPECT_FALSE(potentiel->PeutModifierMotDePasseUtilisateur(Simple, 1));
    const RefPtr<TGestionnaireDroitModifEssai> gestionnaire(NewObject<TGestionnaireDroitModifEssai>());
    Base->Extensions()->Ajouter<IGestionnaireDroitModifMdPUtilisateur>(gestionnaire.Get());
    struct Cas { uint32_t cible; uint8_t genre; bool attendu; };
    // Kind 1 on a plain user passes; kind 2 is refused by the manager; Super is refused as a
    // super-administrator and 9999 as a missing record, although the manager accepts kind 1.
    for (const Cas c : {Cas{Simple, 1, true}, Cas{Simple, 2, false}, Cas{Super, 1, false}, Cas{9999, 1, false}}) {
        EXPECT_EQ(potentiel->PeutModifierSecuriteUtilisateur(c.cible, c.genre), c.attendu) << c.cible << " " << int(c.genre);
        EXPECT_EQ(potentiel->PeutModifierMotDePasseUtilisateur(c.cible, c.genre), c.attendu) << c.cible << " " << int(c.genre);
    }
    Gestion->Base = nullptr;
    // The manager is still registered in the fixture's base, but the rights object no longer
    // reaches that base.
    EXPECT_FALSE(potentiel->PeutModifierSecuriteUtilisateur(Simple, 1));
    EXPECT_FALSE(potentiel->PeutGererSecuriteDe(AdminS));
    // Being super-administrator is read from the user's record, so the answer is lost with the
    // base.
    EXPECT_FALSE(super->EstSuperAdministrateur());
    Gestion->Base = Base.Base.get();
    Base->Extensions()->SupprimerExtension(IGestionnaireDroitModifMdPUtilisateur::IID);
}

TEST_F(DroitsTest, DroitsMetierEtHebergement)
{
    // A plain TQuiUTI, not a TQuiUTIBaseProduit: he is a super-administrator, yet kinds 1 and 2
    // are refused to him because the cast in DroitAccorde gives null.
    std::unique_ptr<TQuiUTI, FreeObjectDeleter> qui(NewObject<TQuiUTI>(Gestion.Get(), Ident(Super)));
    const RefPtr<IDroitsAdministrationMetier> metier(NewObject<TDroitsAdministrationMetierAdministratifMD>(Gestion.Get(), qui.get()));
    struct Cas { uint32_t code; bool attendu; };
    // The first three codes map to kind 0, 0x2000006 through the derived class's exception to its
    // own range. 0x1000001 and 0x2000001 map to kind 1, and 0x1FFFFFE to kind 2.
    for (const Cas c : {Cas{0x1000002, true}, Cas{0x1000003, true}, Cas{0x2000006, true}, Cas{0x1000001, false},
                        Cas{0x2000001, false}, Cas{0x1FFFFFE, false}})
        EXPECT_EQ(metier->DroitAccorde(c.code), c.attendu) << std::hex << c.code;
    // 0x2000000 and 0x200000A sit just outside the derived class's range, so they test both of its
    // bounds. The message shows the code in capital hexadecimal, hence toUpper on what
    // QString::number gives in small letters.
    for (uint32_t code : {0u, 0x2000000u, 0x200000Au, 0x3000000u})
        EXPECT_EQ(MessageDe([&] { metier->DroitAccorde(code); }),
                  "Exception: Droit non géré (" + QString::number(code, 16).toUpper().toStdString() + ")");

    // Kind 2 with a base that designates no data server of its own: False, not a raise.
    std::unique_ptr<TQuiUTIBaseProduit, FreeObjectDeleter> produit(NewObject<TQuiUTIBaseProduit>(Gestion.Get(), Ident(AdminS), nullptr));
    const RefPtr<IDroitsAdministrationMetier> metierProduit(NewObject<TDroitsAdministrationMetierAdministratifMD>(Gestion.Get(), produit.get()));
    EXPECT_FALSE(metierProduit->DroitAccorde(0x1FFFFFE));
    // With S as the base's own server, AdminS, who administers S, obtains the right that was
    // refused one line earlier. The hosting cases below also depend on this setting.
    Base->XiServeurDonnees()->SetNumeroServeurDonneesPropre(S);
    EXPECT_TRUE(metierProduit->DroitAccorde(0x1FFFFFE));
    // Both objects are asked again without a base: known codes give False, even for the
    // super-administrator.
    Gestion->Base = nullptr;
    EXPECT_FALSE(metierProduit->DroitAccorde(0x1FFFFFE));
    EXPECT_FALSE(metier->DroitAccorde(0x1000002));
    Gestion->Base = Base.Base.get();

    // The record is copied, changed and written back whole, so the other values of Simple are
    // kept. AdminS does not receive the flag.
    TypeUtilisateur u = Base->XiUtilisateur()->Valeurs(Simple);
    u.AutorisationAccesConsoleHebergement = true;
    ASSERT_TRUE(Base->XiUtilisateur()->ModifierAvecControle(Simple, u));
    std::unique_ptr<TQuiUTI, FreeObjectDeleter> quiSimple(NewObject<TQuiUTI>(Gestion.Get(), Ident(Simple)));
    std::unique_ptr<TQuiUTI, FreeObjectDeleter> quiAdmin(NewObject<TQuiUTI>(Gestion.Get(), Ident(AdminS)));
    struct CasH { TQuiUTI* qui; uint8_t genre; bool attendu; };
    // Kind 0 follows the flag just set, so Simple passes and AdminS does not. Kind 1 follows the
    // administration of the base's own server S, so the answers are reversed. Kind 2 is unknown to
    // the hosting right and gives False.
    for (const CasH c : {CasH{quiSimple.get(), 0, true}, CasH{quiAdmin.get(), 0, false}, CasH{quiSimple.get(), 1, false},
                         CasH{quiAdmin.get(), 1, true}, CasH{quiAdmin.get(), 2, false}}) {
        const RefPtr<IDroitHebergement> h(NewObject<TDroitHebergementAdministratif>(Gestion.Get(), c.qui, c.genre));
        EXPECT_EQ(h->AccesHebergementAutorise(), c.attendu) << int(c.genre);
    }
}

// What the fillers give each kind of session.
TEST_F(DroitsTest, RemplisseursAdministratifs)
{
    DeclarerInstanciateursSessionAdministratifs(E.Sessions.Get(), Gestion.Get(), true);
    struct Cas
    {
        const char* nom;
        int32_t ident;
        TypeGenreSession genre;
        // For the first two the value is the right's answer; for the others it is whether the
        // session holds the right at all.
        bool arret, archivage, gestion, securite, utilisateurs, metier, hebergement;
    };
    // The plain user also receives the management, security, business and hosting objects: holding
    // one grants nothing by itself, since its methods still check the user.
    // IDroitAdministrationUtilisateurs has no method, so there its presence is the right.
    const Cas cas[] = {
        {"super-administrateur", Ident(Super), TypeGenreSession::gsClientExecutable, true, true, true, true, false, true, true},
        {"utilisateur simple", Ident(Simple), TypeGenreSession::gsClientExecutable, false, false, true, true, false, true, true},
        {"administrateur potentiel, web", Ident(Potentiel), TypeGenreSession::gsClientHttp, false, false, true, true, true, true, true},
    };
    for (const Cas& c : cas) {
        const RefPtr<ISessionUtilisateur> s = SessionDe(c.ident, c.genre);
        EXPECT_NE(dynamic_cast<TQuiAdminServeurUTI*>(s->GetQui()), nullptr) << c.nom;
        const RefPtr<IDroitAdministrationServeur> a = ExtensionSession<IDroitAdministrationServeur>(s.Get());
        // A missing right counts as False here, so these two lines do not tell an absent object
        // from one that refuses.
        EXPECT_EQ(a && a->PeutArreterServeur(), c.arret) << c.nom;
        EXPECT_EQ(a && a->AccesArchivageEmails(), c.archivage) << c.nom;
        EXPECT_EQ(bool(ExtensionSession<IDroitGestionServeur>(s.Get())), c.gestion) << c.nom;
        EXPECT_EQ(bool(ExtensionSession<IDroitGestionSecuriteUTI>(s.Get())), c.securite) << c.nom;
        EXPECT_EQ(bool(ExtensionSession<IDroitAdministrationUtilisateurs>(s.Get())), c.utilisateurs) << c.nom;
        EXPECT_EQ(bool(ExtensionSession<IDroitsAdministrationMetier>(s.Get())), c.metier) << c.nom;
        EXPECT_EQ(bool(ExtensionSession<IDroitHebergement>(s.Get())), c.hebergement) << c.nom;
    }

    // The anonymous administrator, opened by the program itself: "Admin", the stop right only.
    const RefPtr<ISessionUtilisateur> anonyme = E.Client(TGUID::Creer(), nullptr, true, TypeGenreApplicationVelloria::GAV_AdminControleur,
                                                         IdentAdminServeurAnonyme, true);
    EXPECT_EQ(anonyme->GetQui()->GetIdentite(3), "Admin");
    const RefPtr<IDroitAdministrationServeur> a = ExtensionSession<IDroitAdministrationServeur>(anonyme.Get());
    ASSERT_TRUE(a);
    // Stopping the server is granted while the archiving groups are not, so this is not the
    // super-administrator's object, which answers True to both.
    EXPECT_TRUE(a->PeutArreterServeur());
    EXPECT_FALSE(a->AccesArchivageEmails());
    EXPECT_FALSE(ExtensionSession<IDroitGestionServeur>(anonyme.Get()));
    EXPECT_FALSE(ExtensionSession<IDroitGestionSecuriteUTI>(anonyme.Get()));

    // Refused: the anonymous ident from a peer, the reserved ident, a data server's user, an API
    // session and the application session.
    const std::string aucun = "Exception: Aucun Qui trouvé pour cette session !";
    EXPECT_EQ(MessageDe([&] { SessionDe(IdentAdminServeurAnonyme); }), aucun);
    EXPECT_EQ(MessageDe([&] { SessionDe(IdentAdminServeurAnonyme, TypeGenreSession::gsClientHttp); }), aucun);
    EXPECT_EQ(MessageDe([&] { SessionDe(IdentUtilisateurReserve); }), aucun);
    // Called directly because SessionDe has no parameter for the kind of user. The ident is that
    // of Simple, who does get a session in the table above; here it is presented as a data
    // server's user.
    EXPECT_EQ(MessageDe([&] {
                  E.Sessions->CreerSessionClientExecutable(
                      TypeProduitVelloriaWorks::PVW_MD, TypeGenreApplicationVelloria::GAV_ServeurDonnees, TypeVersion{}, QString(),
                      true, TGUID(), false, TGUID::Creer(), Pair->GetIdentifiant(), Pair.Get(), TypeStatutConnexion::DemandeModif,
                      TypeStatutConnexion::AutoriseModif, uint8_t(TypeGenreUtilisateur::GU_ServeurDonnees), uint32_t(Ident(Simple)),
                      TypeProtocoleLogin::PL_Velloria, TypeModeDeLogin::ML_ModeAdministratif, false);
              }),
              aucun);
    // The ident belongs to a super-administrator, which shows that his functions do not open an
    // API session here.
    EXPECT_EQ(MessageDe([&] { E.Sessions->CreerSessionApi(TGUID::Creer(), 0, uint32_t(Ident(Super)), {}); }), aucun);
    EXPECT_EQ(MessageDe([&] { E.Sessions->CreerSessionApplicative(); }), aucun);
    // Three, like the sessions of the table, which were opened through Pair: the refused attempts
    // must add nothing, and the anonymous session was opened with no peer.
    EXPECT_EQ(E.Deconnexions->NombreRetenues(), 3);
}

TEST_F(DroitsTest, ModeleDuControleurSansPaireAnonyme)
{
    // The last argument is false here. The anonymous opening below is the one that succeeds in the
    // previous test, where it is true.
    DeclarerInstanciateursSessionAdministratifs(E.Sessions.Get(), Gestion.Get(), false);
    EXPECT_EQ(MessageDe([&] {
                  E.Client(TGUID::Creer(), nullptr, true, TypeGenreApplicationVelloria::GAV_AdminControleur,
                           IdentAdminServeurAnonyme, true);
              }),
              "Exception: Aucun Qui trouvé pour cette session !");
}

TEST(DroitsApi, SessionApiPorteSesDroits)
{
    TSessionsEssai e;
    // An API session needs an identity too, and the administrative declarations refuse to give
    // one, so this test declares its own source of identities.
    e.Sessions->DeclarerInstanciateurQui(RefPtr<IInstanciateurQui>(NewObject<TInstanciateurQuiEssai>()).Get());
    // "ecrire" is given twice on purpose: the rights read back below must hold it once.
    const RefPtr<ISessionUtilisateur> s = e.Sessions->CreerSessionApi(TGUID::Creer(), 0, 7, {"ecrire", "lire", "ecrire"});
    const QList<RefPtr<IInterface>> associes = s->GetObjetsAssocies();
    ASSERT_EQ(associes.size(), 1);
    EXPECT_EQ(Interroger<IDroitsApi>(associes[0])->GetDroits(), QStringList({"ecrire", "lire"}));
    EXPECT_EQ(GetInformationsSessionApi(s.Get())->GetProduit(), TypeProduitVelloriaWorks::PVW_MD);
    // Opening an API session must not make it the current session.
    EXPECT_EQ(e.Accesseur->GetSessionCourante(), nullptr);
    e.Sessions->FermerSessionApi(s->GetIdSession());
    EXPECT_EQ(e.Sessions->NombreSessions(), 0);
}

namespace {

// Accepts each change, so that a refusal seen with it registered has to come from the check on the
// target.
class TGestionnaireDroitModifToutEssai : public TAvecInterfaces<TObjetInterfacable, IGestionnaireDroitModifMdPUtilisateur>
{
    VW_CLASS(TGestionnaireDroitModifToutEssai, TObjetInterfacable)
public:
    TGestionnaireDroitModifToutEssai() : inherited(true) {}
    bool PeutModifier(uint32_t, uint32_t) override { return true; }
};

} // namespace

// The administrator who runs a user import, answered from the current session.
TEST_F(DroitsTest, AdministrateurDUnImport)
{
    DeclarerInstanciateursSessionAdministratifs(E.Sessions.Get(), Gestion.Get(), true);
    const RefPtr<IAccesseurSessionCourante> courante = CreerGestionSessionCourante();
    const RefPtr<TSessionAdministrateurImport> admin(NewObject<TSessionAdministrateurImport>(courante.Get()));
    // No current session has been set yet: the answers are False and user number 0, with no
    // exception.
    EXPECT_FALSE(admin->EstSuperAdministrateur());
    EXPECT_EQ(admin->GetNumeroUtilisateur(), 0u);
    EXPECT_FALSE(admin->PeutModifierMotDePasseUtilisateur(Simple));

    // The same admin object is kept for the whole test; its answers must follow whichever session
    // is current.
    courante->AffecterSessionCourante(SessionDe(Ident(Super)).Get());
    EXPECT_TRUE(admin->EstSuperAdministrateur());
    EXPECT_EQ(admin->GetNumeroUtilisateur(), Super);
    // No manager is registered at this point, and the super-administrator does not need one.
    EXPECT_TRUE(admin->PeutModifierMotDePasseUtilisateur(AdminS));

    courante->AffecterSessionCourante(SessionDe(Ident(Potentiel)).Get());
    EXPECT_FALSE(admin->EstSuperAdministrateur());
    EXPECT_EQ(admin->GetNumeroUtilisateur(), Potentiel);
    EXPECT_FALSE(admin->PeutModifierMotDePasseUtilisateur(Simple)) << "without the base's password-change manager";
    const RefPtr<TGestionnaireDroitModifToutEssai> gestionnaire(NewObject<TGestionnaireDroitModifToutEssai>());
    Base->Extensions()->Ajouter<IGestionnaireDroitModifMdPUtilisateur>(gestionnaire.Get());
    EXPECT_TRUE(admin->PeutModifierMotDePasseUtilisateur(Simple));
    // The manager has just accepted the same administrator for Simple; what changes is the target,
    // and a potential base administrator may not touch a super-administrator.
    EXPECT_FALSE(admin->PeutModifierMotDePasseUtilisateur(Super)) << "a super-administrator's password";
    Base->Extensions()->SupprimerExtension(IGestionnaireDroitModifMdPUtilisateur::IID);
}
