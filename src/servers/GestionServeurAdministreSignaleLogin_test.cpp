// The console's unlock of an administered server: the table of the unlock's cases against a
// server object answered directly, then the same exchanges over a local socket to an in-process
// server, where the channel must be enciphered from the authenticity check on.
#include "CommunProduits/Affichage/drawing/MessageSimple.h"
#include "communication/PosteCanalEssai_testsupport.h"
#include "platform/UserIds.h"
#include "security/CleAuthenticiteServeurs.h"
#include "security/FabriqueChiffreurs.h"
#include "servers/LoginServeurAdministre.h"
#include "servers/LoginServeurEssai_testsupport.h"
#include "servers/ServeursEssai_testsupport.h"
#include "network/PointDAttacheTubesNommes.h"
#include "testing/BoitesRelevees.h"
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <random>

namespace {

const QString Incorrect = QStringLiteral("Identifiant ou mot de passe incorrect");
const QString NonAuthentique = QStringLiteral("Ce serveur n'est pas authentique, veuillez contacter votre administrateur.");
const QString SansAuthentification =
    QStringLiteral("Ce serveur ne propose pas d'authentification : il ne peut pas être déverrouillé.");
const QString Temporaire =
    QStringLiteral("Vous n'êtes temporairement plus autorisé à vous authentifier, veuillez réessayer plus tard.");

// The console lock of the shell: unlocking it unlocks the entity.
class TVerrouillageEntiteEssai : public TVerrouillageEssai
{
    VW_CLASS(TVerrouillageEntiteEssai, TVerrouillageEssai)
public:
    void SetVerrouille(bool A) override
    {
        inherited::SetVerrouille(A);
        if (Entite) Entite->SetVerrouille(A);
    }
    TEntiteAdministrable* Entite = nullptr;
};

struct TSaisieEssai
{
    bool Ok;
    QString Login;
    QString MotDePasse;
};

class TDialoguesEssai : public TAvecInterfaces<TObjetInterfacable, IDialoguesLoginServeur>
{
    VW_CLASS(TDialoguesEssai, TObjetInterfacable)
public:
    TDialoguesEssai() : inherited(true) {}
    bool DemanderLoginEtMotDePasse(const QString&, const QString&, const QString& ALoginPropose, QString& ALogin,
                                   QString& AMotDePasse) override
    {
        Proposes << ALoginPropose;
        if (Saisies.isEmpty()) return false;
        const TSaisieEssai s = Saisies.takeFirst();
        ALogin = s.Login;
        AMotDePasse = s.MotDePasse;
        return s.Ok;
    }
    bool SaisirNouvelUtilisateur(const QString& ATitre, const QString&, int32_t ATailleMin, const TypeOptionsGenerationMotDePasse&,
                                 QString& ANom, QString& APrenom, QString& ALogin, QString& AMotDePasse) override
    {
        Creations << QStringLiteral("%1 (%2)").arg(ATitre).arg(ATailleMin);
        if (NouveauxUtilisateurs.isEmpty()) return false;
        const TSaisieEssai s = NouveauxUtilisateurs.takeFirst();
        ANom = QStringLiteral("Durand");
        APrenom = QStringLiteral("Anne");
        ALogin = s.Login;
        AMotDePasse = s.MotDePasse;
        return s.Ok;
    }
    QList<TSaisieEssai> Saisies;
    QList<TSaisieEssai> NouveauxUtilisateurs;
    QStringList Proposes;
    QStringList Creations;
};

// The entity over the server object; the channel's secrets are recorded.
class TServeurLoginTable : public TServeurEssai
{
    VW_CLASS(TServeurLoginTable, TServeurEssai)
public:
    using inherited::inherited;
    bool TryGetService(const TGUID& AGuid, RefPtr<IInterface>& AProxy) override
    {
        AProxy = nullptr;
        if (!Serveur) return false;
        void* i = nullptr;
        if (Serveur->QueryInterface(AGuid, &i) != S_OK || !i) return false;
        Serveur->Release();
        AProxy = RefPtr<IInterface>(static_cast<IInterface*>(static_cast<IServiceASAuthentification*>(Serveur.Get())));
        return true;
    }
    RefPtr<TServeurLoginEssai> Serveur;
    QList<QByteArray> Secrets;

protected:
    void ActiverChiffrementCanal(const QByteArray& ASecret) override { Secrets << ASecret; }
};

struct Contexte
{
    Contexte()
        : Queue(NewObject<TGestionTraitementDiffere>()),
          Verrou(NewObject<TVerrouillageEntiteEssai>()),
          Dialogues(NewObject<TDialoguesEssai>()),
          Boites(NouvellesBoitesRelevees(&TBoitesRelevees::TitreSiPresentEtMessage, mrYes)),
          Pile(NewObject<TPileGestionMessageSimple>(Boites.Get())),
          ExtDialogues(Dialogues.Get()),
          ExtPile(Pile.Get())
    {
    }
    RefPtr<TGestionTraitementDiffere> Queue;
    RefPtr<TVerrouillageEntiteEssai> Verrou;
    RefPtr<TDialoguesEssai> Dialogues;
    RefPtr<TBoitesRelevees> Boites;
    RefPtr<TPileGestionMessageSimple> Pile;
    TExtensionEssai<IDialoguesLoginServeur> ExtDialogues;
    TExtensionEssai<IPileGestionMessageSimple> ExtPile;
};

struct TJournalLogins
{
    void SurReussite(const TypeLoginChiffre& ALogin, const TypeJetonLogin& AJeton, uint32_t AIdent)
    {
        Reussites << QStringLiteral("%1/%2/%3").arg(ALogin.EnClair()).arg(!AJeton.EstNul()).arg(AIdent);
        Jetons << AJeton;
    }
    void SurMemorisation(const TypeLoginChiffre& ALogin) { Memorisations << ALogin.EnClair(); }
    QStringList Reussites;
    QList<TypeJetonLogin> Jetons;
    QStringList Memorisations;
};

struct DeverrouillageServeur : ::testing::Test, Contexte
{
    std::unique_ptr<TServeurLoginTable, FreeObjectDeleter> Creer(bool AControleSuperAdministrateur, bool AAvecService = true)
    {
        const RefPtr<IInformationApplication> console = InformationEssai({7, 1, 2, 5});
        std::unique_ptr<TServeurLoginTable, FreeObjectDeleter> s(NewObject<TServeurLoginTable>(
            nullptr, 0, QString(), Verrou.Get(), Queue.Get(), console.Get(), nullptr, AControleSuperAdministrateur, QString(),
            QString(), TypeGenreApplicationVelloria::GAV_ServeurDonnees, nullptr));
        if (AAvecService) {
            s->Serveur = NewObject<TServeurLoginEssai>();
            s->Serveur->Utilisateurs << TUtilisateurEssai{QStringLiteral("Marie.Dupont"), QStringLiteral("Été 2024!"), 12};
        }
        s->GetInvocateurReussiteLogin()->Abonner(TEvenementReussiteLogin::De<&TJournalLogins::SurReussite>(&Journal), false);
        s->GetInvocateurMemorisationLogin()->Abonner(TEvenementMemorisationLogin::De<&TJournalLogins::SurMemorisation>(&Journal), false);
        Verrou->Entite = s.get();
        return s;
    }
    ~DeverrouillageServeur() override { Verrou->Entite = nullptr; }
    TJournalLogins Journal;
};

TSaisieEssai Bon() { return {true, QStringLiteral("marie.dupont"), QStringLiteral("Été 2024!")}; }
TSaisieEssai Faux(const char* ALogin = "marie.dupont") { return {true, QString::fromUtf8(ALogin), QStringLiteral("été 2024!")}; }
TSaisieEssai Annuler() { return {false, QString(), QString()}; }

} // namespace

TEST_F(DeverrouillageServeur, UnlockCases)
{
    struct Cas
    {
        const char* nom;
        bool service;
        std::function<void(TServeurLoginEssai*)> preparer;
        QList<TSaisieEssai> saisies;
        bool resultat;
        int dialogues;
        QStringList boites;
        QStringList reussites;   // login/token/ident
    };
    const Cas cas[] = {
        // no login checks the administrator's rights: never unlocked
        {"sans service d'authentification", false, {}, {}, false, 0, {SansAuthentification}, {}},
        {"jeton", true, [](TServeurLoginEssai* s) { s->JetonValide = true; }, {}, true, 0, {}, {QStringLiteral("/1/7")}},
        {"dialogue", true, {}, {Bon()}, true, 1, {}, {QStringLiteral("marie.dupont/1/12")}},
        {"deux refus, une panne, puis le bon", true, [](TServeurLoginEssai* s) { s->PanneAuDefi = 3; },
         {Faux(), Faux(), Faux(), Bon()}, true, 4,
         {Incorrect, Incorrect, QStringLiteral("La connexion avec le serveur a été interrompue.")},
         {QStringLiteral("marie.dupont/1/12")}},
        {"trois refus", true, {}, {Faux(), Faux("inconnu"), Faux(), Bon()}, false, 3, {Incorrect, Incorrect, Incorrect}, {}},
        {"annulation", true, {}, {Annuler(), Bon()}, false, 1, {}, {}},
        {"logins refusés pour l'instant", true, [](TServeurLoginEssai* s) { s->RefuserLogins = true; },
         {Bon(), Bon(), Bon(), Annuler()}, false, 4, {Temporaire, Temporaire, Temporaire}, {}},
        {"jeton non authentique", true,
         [](TServeurLoginEssai* s) {
             s->JetonValide = true;
             s->Falsifier = [](const QByteArray& A) { return CreerChiffreurAESCBC(QByteArray(16, 'k'), {})->Chiffrer(A); };
         },
         {Annuler()}, false, 1, {}, {}},
        {"jeton refusé par SeLoguer", true,
         [](TServeurLoginEssai* s) {
             s->JetonValide = true;
             s->RefusSeLoguer = QStringLiteral("Compte suspendu");
         },
         {Bon()}, false, 2, {QStringLiteral("Compte suspendu"), QStringLiteral("Compte suspendu")}, {}},
        {"drapeau impossible dans la réponse", true, [](TServeurLoginEssai* s) { s->OctetCreation = 2; },
         {Bon(), Annuler()}, false, 2, {NonAuthentique}, {}},
        {"drapeau impossible dans la réponse au jeton", true,
         [](TServeurLoginEssai* s) {
             s->JetonValide = true;
             s->OctetCreation = 2;
         },
         {Annuler()}, false, 1, {}, {}},
        // an answer without a secret to encipher the channel with, or with too short a one
        {"réponse sans secret", true, [](TServeurLoginEssai* s) { s->TailleSecret = 0; }, {Bon(), Annuler()}, false, 2, {NonAuthentique}, {}},
        {"réponse au secret trop court", true, [](TServeurLoginEssai* s) { s->TailleSecret = 15; }, {Bon(), Annuler()}, false, 2,
         {NonAuthentique}, {}},
        {"réponse au jeton sans secret", true,
         [](TServeurLoginEssai* s) {
             s->JetonValide = true;
             s->TailleSecret = 0;
         },
         {Annuler()}, false, 1, {}, {}},
        {"secret de la taille minimale", true, [](TServeurLoginEssai* s) { s->TailleSecret = 16; }, {Bon()}, true, 1, {},
         {QStringLiteral("marie.dupont/1/12")}},
    };
    for (const Cas& c : cas) {
        Journal = TJournalLogins();
        Boites->Boites.clear();
        Verrou->Journal.clear();
        auto s = Creer(false, c.service);
        if (c.preparer) c.preparer(s->Serveur.Get());
        Dialogues->Saisies = c.saisies;
        Dialogues->Proposes.clear();
        ASSERT_TRUE(s->Verrouille);
        EXPECT_EQ(s->Deverrouiller(), c.resultat) << c.nom;
        EXPECT_EQ(Dialogues->Proposes.size(), c.dialogues) << c.nom;
        EXPECT_EQ(Boites->Boites, c.boites) << c.nom << ": " << Boites->Boites.join('|').toStdString();
        EXPECT_EQ(Journal.Reussites, c.reussites) << c.nom;
        EXPECT_EQ(s->Verrouille, !c.resultat) << c.nom;
        // no typed password stays behind the unlock
        EXPECT_FALSE(s->IdentifiantsMemorises()) << c.nom;
        if (c.resultat) {
            EXPECT_TRUE(Verrou->Journal.contains(QStringLiteral("console 0"))) << c.nom;
            EXPECT_EQ(Journal.Memorisations.size(), 1) << c.nom;
            if (c.service) {
                EXPECT_TRUE(s->GetMemorisationJeton()->EstMemorise()) << c.nom;
                // the channel took the secret of the accepted answer
                ASSERT_EQ(s->Secrets.size(), 1) << c.nom;
                EXPECT_EQ(s->Secrets[0], s->Serveur->DernierSecret) << c.nom;
            }
        } else {
            EXPECT_TRUE(Verrou->Journal.isEmpty() || !Verrou->Journal.contains(QStringLiteral("console 0"))) << c.nom;
            EXPECT_FALSE(s->GetMemorisationJeton()->EstMemorise()) << c.nom;
        }
        // an unlocked entity asks nothing more
        if (c.resultat) {
            Dialogues->Proposes.clear();
            EXPECT_TRUE(s->Deverrouiller());
            EXPECT_TRUE(Dialogues->Proposes.isEmpty());
        }
    }
}

TEST_F(DeverrouillageServeur, TheDialogProposesTheLastTypedLoginEvenRefused)
{
    auto s = Creer(false);
    Dialogues->Saisies = {Faux("Paul"), Annuler()};
    EXPECT_FALSE(s->Deverrouiller());
    EXPECT_EQ(Dialogues->Proposes, (QStringList{QString(), QStringLiteral("Paul")}));
    Dialogues->Saisies = {Bon(), Annuler()};
    EXPECT_TRUE(s->Deverrouiller());
    EXPECT_EQ(Dialogues->Proposes.last(), QStringLiteral("Paul"));
    EXPECT_EQ(s->DernierLogin, QStringLiteral("marie.dupont"));
    EXPECT_EQ(Journal.Memorisations, QStringList{QStringLiteral("marie.dupont")});
    // locked again: the token and the channel's secret go
    s->SetVerrouille(true);
    EXPECT_FALSE(s->GetMemorisationJeton()->EstMemorise());
    Dialogues->Saisies = {Annuler()};
    EXPECT_FALSE(s->Deverrouiller());
    EXPECT_EQ(Dialogues->Proposes.last(), QStringLiteral("marie.dupont"));
}

TEST_F(DeverrouillageServeur, HostingQuestionOnlyForAHostedInstallation)
{
    struct Cas { uint8_t mode; bool heberge; int32_t reponse; bool question; bool casHeberge; };
    const Cas cas[] = {
        {1, true, mrYes, true, true},
        {1, true, mrNo, true, false},
        {1, false, mrYes, false, false},
        {2, true, mrYes, false, false},
    };
    for (const Cas& c : cas) {
        auto s = Creer(true);
        s->Serveur->JetonValide = true;
        s->ModeDeverrouillageSpecialHebergement = c.mode;
        s->InstallationHebergee = c.heberge;
        Boites->Boites.clear();
        Boites->Reponse = c.reponse;
        Dialogues->NouveauxUtilisateurs.clear();
        const bool r = s->Deverrouiller();
        EXPECT_EQ(Boites->Boites.contains(QStringLiteral("SPECIAL HEBERGEMENT !!! | Voulez-vous déverrouiller l'interface utilisateur ?")),
                  c.question) << int(c.mode) << c.heberge;
        ASSERT_EQ(s->Serveur->CasHeberges.size(), 1);
        EXPECT_EQ(s->Serveur->CasHeberges[0], c.casHeberge);
        // the hosting answer spares the creation of a first super-administrator (cancelled here)
        EXPECT_EQ(r, c.casHeberge);
        EXPECT_EQ(Dialogues->Creations.isEmpty(), c.casHeberge);
        Dialogues->Creations.clear();
    }
}

TEST_F(DeverrouillageServeur, FirstSuperAdministratorIsCreatedThenLoggedIn)
{
    auto s = Creer(true);
    s->Serveur->JetonValide = true;
    s->Serveur->ErreurCreation = QStringLiteral("Cet identifiant est déjà utilisé.");
    Dialogues->NouveauxUtilisateurs = {{true, QStringLiteral("Marie.Dupont"), QStringLiteral("x")},
                                       {true, QStringLiteral("Anne.Durand"), QStringLiteral("Mot2Passe!")}};
    EXPECT_TRUE(s->Deverrouiller());
    EXPECT_EQ(Dialogues->Creations, (QStringList{QStringLiteral("Création d'un superadministrateur (8)"),
                                                 QStringLiteral("Création d'un superadministrateur (8)")}));
    EXPECT_EQ(Boites->Boites, QStringList{QStringLiteral("Cet identifiant est déjà utilisé.")});
    // the silent login, then the new administrator's
    EXPECT_EQ(Journal.Reussites, (QStringList{QStringLiteral("/1/7"), QStringLiteral("Anne.Durand/1/101")}));
    EXPECT_EQ(s->DernierLogin, QStringLiteral("Anne.Durand"));
    EXPECT_EQ(Journal.Memorisations, QStringList{QStringLiteral("Anne.Durand")});
    EXPECT_FALSE(s->Verrouille);
    EXPECT_FALSE(s->IdentifiantsMemorises());
    EXPECT_EQ(s->Serveur->Jetons.size(), 2);
    EXPECT_EQ(s->GetMemorisationJeton()->GetJeton(), s->Serveur->Jetons.last());

    // cancelled: the console stays locked
    auto t = Creer(true);
    t->Serveur->JetonValide = true;
    Verrou->Journal.clear();
    EXPECT_FALSE(t->Deverrouiller());
    EXPECT_TRUE(t->Verrouille);
    EXPECT_EQ(Verrou->Journal, QStringList{QStringLiteral("imposer 1")});
}

// An entity that does not always check (a data server) asks for the first super-administrator
// only when the server's silent answer says its base has none; never after a manual login.
TEST_F(DeverrouillageServeur, TheServersFlagAsksForTheFirstSuperAdministrator)
{
    struct Cas { bool controle; bool jeton; uint8_t drapeau; bool creation; };
    const Cas cas[] = {
        {false, true, 0, false},
        {false, true, 1, true},
        {true, true, 0, true},
        {false, false, 1, false},   // manual login
    };
    for (const Cas& c : cas) {
        auto s = Creer(c.controle);
        s->Serveur->JetonValide = c.jeton;
        s->Serveur->OctetCreation = c.drapeau;
        Dialogues->Creations.clear();
        Dialogues->Saisies = {Bon()};
        Dialogues->NouveauxUtilisateurs = {{true, QStringLiteral("Anne.Durand"), QStringLiteral("Mot2Passe!")}};
        EXPECT_TRUE(s->Deverrouiller()) << c.controle << c.jeton << int(c.drapeau);
        EXPECT_EQ(Dialogues->Creations.size(), c.creation ? 1 : 0) << c.controle << c.jeton << int(c.drapeau);
        EXPECT_EQ(s->DernierLogin == QStringLiteral("Anne.Durand"), c.creation);
    }
}

TEST_F(DeverrouillageServeur, SilentReloginGoesByTokenOnceThePasswordIsGone)
{
    auto s = Creer(false);
    Dialogues->Saisies = {Bon()};
    ASSERT_TRUE(s->Deverrouiller());
    const int jetons = s->Serveur->Jetons.size();
    uint32_t ident = 0;
    // the server still knows the session: a login by token, no password needed
    s->Serveur->JetonValide = true;
    Journal = TJournalLogins();
    const TypeJetonLogin ancien = s->GetMemorisationJeton()->GetJeton();
    EXPECT_TRUE(s->ReauthentifierAvecIdentifiantsMemorises(ident, true));
    EXPECT_EQ(ident, 7u);
    EXPECT_EQ(Journal.Reussites, QStringList{QStringLiteral("/1/7")});
    EXPECT_EQ(s->Serveur->Jetons.size(), jetons + 1);
    // the subscribers hold the token of this login, the one every later call carries
    ASSERT_EQ(Journal.Jetons.size(), 1);
    EXPECT_EQ(Journal.Jetons[0], s->Serveur->Jetons.last());
    EXPECT_EQ(Journal.Jetons[0], s->GetMemorisationJeton()->GetJeton());
    EXPECT_NE(Journal.Jetons[0], ancien);
    // the server forgot it: the console locks
    s->Serveur->JetonValide = false;
    Verrou->Journal.clear();
    EXPECT_FALSE(s->ReauthentifierAvecIdentifiantsMemorises(ident, true));
    EXPECT_EQ(Verrou->Journal, QStringList{QStringLiteral("imposer 1")});
    // remembered credentials (a new password just typed) log in with them, once
    s->MemoriserIdentifiants(QStringLiteral("Marie.Dupont"), QStringLiteral("Été 2024!"));
    Verrou->Journal.clear();
    EXPECT_TRUE(s->ReauthentifierAvecIdentifiantsMemorises(ident, false));
    EXPECT_EQ(ident, 12u);
    EXPECT_TRUE(Verrou->Journal.isEmpty());
    EXPECT_FALSE(s->IdentifiantsMemorises());
}

TEST_F(DeverrouillageServeur, ASilentReloginWithoutAuthenticationServiceLocksAndHandsNoToken)
{
    auto s = Creer(false, false);
    // a token left from an earlier connection: no service may accept it again
    s->GetMemorisationJeton()->Memoriser(TGUID::Creer());
    uint32_t ident = 0;
    EXPECT_FALSE(s->ReauthentifierAvecIdentifiantsMemorises(ident, true));
    EXPECT_TRUE(Journal.Reussites.isEmpty());
    EXPECT_EQ(Verrou->Journal, QStringList{QStringLiteral("imposer 1")});
    // and the unlock says why it cannot be done, each time it is asked
    for (int i = 0; i < 2; ++i) {
        Boites->Boites.clear();
        EXPECT_FALSE(s->Deverrouiller());
        EXPECT_EQ(Boites->Boites, QStringList{SansAuthentification});
        EXPECT_TRUE(s->Verrouille);
    }
    EXPECT_TRUE(Dialogues->Proposes.isEmpty());
}

TEST_F(DeverrouillageServeur, TheHostingModeIsReadAfterTheConnectionAndZeroOnFailure)
{
    auto s = Creer(false);
    s->Serveur->ModeHebergement = TypeModeDeverrouillageSpecialHebergement::MDSH_Velloria;
    const RefPtr<ITraitementDiffere> t(NewObject<TTraitementDiffereGestionAuthentificationSpecialHebergement>(s.get()));
    EXPECT_TRUE(t->Executer());
    EXPECT_EQ(s->ModeDeverrouillageSpecialHebergement, 1);
    s->Serveur = nullptr;
    s->ModeDeverrouillageSpecialHebergement = 2;
    EXPECT_TRUE(t->Executer());
    EXPECT_EQ(s->ModeDeverrouillageSpecialHebergement, 0);
    // the entity gone, the job does nothing
    s.reset();
    EXPECT_FALSE(t->Executer());
}

TEST_F(DeverrouillageServeur, DeferredUnlockOnlyForAShownLockedEntityOfAVisibleWindow)
{
    const RefPtr<TFenetreEssai> fenetre(NewObject<TFenetreEssai>());
    TExtensionEssai<IFenetrePrincipaleConsole> ext(fenetre.Get());
    struct Cas { bool affichee; bool minimisee; bool dialogue; };
    for (const Cas c : {Cas{true, false, true}, Cas{false, false, false}, Cas{true, true, false}}) {
        auto s = Creer(false);
        if (c.affichee) s->ControleAffichage = RefPtr<IControleAffichageEntite>(NewObject<TControleEssai>());
        fenetre->Minimisee = c.minimisee;
        Dialogues->Saisies = {Annuler()};
        Dialogues->Proposes.clear();
        const RefPtr<ITraitementDiffere> t(NewObject<TTraitementDiffereDeverrouillerGestionServeurAdministre>(s.get()));
        EXPECT_TRUE(t->Executer());
        EXPECT_EQ(Dialogues->Proposes.size(), c.dialogue ? 1 : 0) << c.affichee << c.minimisee;
    }
}

// The decoded layouts: padding alone lets about one random answer in 256 through.
TEST(ReponsesAuthentification, OnlyPossibleLayoutsAreRead)
{
    struct Cas { QByteArray octets; bool as; bool utilisateur; };
    const Cas cas[] = {
        {QByteArray(), false, false},
        {QByteArray::fromHex("01020304"), false, false},
        {QByteArray::fromHex("0102030400"), true, true},
        {QByteArray::fromHex("0102030401aabb"), true, true},
        {QByteArray::fromHex("0002030402"), false, true},
        {QByteArray::fromHex("02020304FF"), false, false},
        {QByteArray::fromHex("FF020304FF"), false, false},
    };
    for (const Cas& c : cas) {
        TypeReponseAuthentificationASUtilisateur a;
        TypeReponseAuthentificationUtilisateur u;
        EXPECT_EQ(LireReponseAuthentificationAS(c.octets, a), c.as) << c.octets.toHex().constData();
        EXPECT_EQ(LireReponseAuthentificationUtilisateur(c.octets, u), c.utilisateur) << c.octets.toHex().constData();
        if (!c.as) {
            EXPECT_TRUE(a.SecretChiffrement.isEmpty() && a.IdentUtilisateur == 0);
        }
    }
    TypeReponseAuthentificationASUtilisateur a;
    ASSERT_TRUE(LireReponseAuthentificationAS(QByteArray::fromHex("78563412015345"), a));
    EXPECT_EQ(a.IdentUtilisateur, 0x12345678u);
    EXPECT_TRUE(a.NecessiteCreationSuperAdministrateur);
    EXPECT_EQ(a.SecretChiffrement, QByteArray::fromHex("5345"));
}

TEST_F(DeverrouillageServeur, RandomAnswersAreNotAuthentic)
{
    auto s = Creer(false);
    const RefPtr<IChiffreur> chiffreur = CreerChiffreurAuthenticiteServeur();
    std::mt19937 alea(20261215);
    int bourrageValide = 0, acceptees = 0;
    for (int i = 0; i < 4096; ++i) {
        QByteArray r(16 * (1 + int(alea() % 3)), Qt::Uninitialized);
        for (char& o : r) o = char(alea());
        QByteArray clair;
        if (chiffreur->TryDechiffrer(r, clair) && clair.size() >= 5) ++bourrageValide;
        uint32_t ident = 0;
        bool creation = false;
        try {
            s->VerifierAuthenticiteServeur(chiffreur.Get(), r, ident, creation);
            ++acceptees;
        } catch (const Exception& E) {
            ASSERT_EQ(E.Message(), NonAuthentique);
        }
    }
    // the padding lets some through; the flag byte stops nearly all of them
    EXPECT_GT(bourrageValide, 4);
    EXPECT_LE(acceptees * 20, bourrageValide);
    EXPECT_EQ(int(s->Secrets.size()), acceptees);
}

TEST(CleAuthenticiteServeurs, IsASettingWithTheBuiltInDefault)
{
    const QByteArray defaut = CleAuthenticiteServeurs();
    EXPECT_EQ(defaut.size(), 16);
    const QByteArray autre = QByteArrayLiteral("seize octets ici");
    DefinirCleAuthenticiteServeurs(autre);
    const QString stockee = CleAuthenticiteServeursStockee();
    EXPECT_FALSE(stockee.contains(QString::fromLatin1(autre.toHex()), Qt::CaseInsensitive));
    DefinirCleAuthenticiteServeurs(QByteArray());
    EXPECT_EQ(CleAuthenticiteServeurs(), defaut);
    AffecterCleAuthenticiteServeursStockee(stockee);
    EXPECT_EQ(CleAuthenticiteServeurs(), autre);
    EXPECT_THROW(DefinirCleAuthenticiteServeurs(QByteArrayLiteral("court")), std::exception);
    EXPECT_THROW(AffecterCleAuthenticiteServeursStockee(QStringLiteral("zz")), std::exception);
    EXPECT_EQ(CleAuthenticiteServeurs(), autre);
    DefinirCleAuthenticiteServeurs(QByteArray());
}

// --- over a local socket, against a server of this process ---

namespace {

struct LoginSurCanal : ::testing::Test, Contexte
{
    LoginSurCanal()
        : Attente(NewObject<TAttenteServicesEssai>())
    {
        DefinirDossierSocketsLocaux(Dossier.path());
        PreparerCanalEssai();
        Poste = std::make_unique<TPosteCanalEssai>(true, Nom, TGestionServeurAdministreSignale::AttributServeur);
        Serveur = NewObject<TServeurLoginEssai>();
        Serveur->Utilisateurs << TUtilisateurEssai{QStringLiteral("Marie.Dupont"), QStringLiteral("Été 2024!"), 12};
        Service = NewObject<TServiceLoginServeurEssai>(Poste->Interlocuteur.Get(), Serveur.Get());
        Poste->Interlocuteur->Activer(true);
    }
    ~LoginSurCanal() override
    {
        Verrou->Entite = nullptr;
        Modele.reset();
        Service = nullptr;
        Poste.reset();
        AttendreQue(Attente.Get(), [] { return false; }, 100);
        DefinirDossierSocketsLocaux(QString());
    }
    void Connecter(bool AControleSuperAdministrateur)
    {
        const RefPtr<IInformationApplication> console = InformationEssai({7, 1, 2, 5});
        Modele.reset(NewObject<TServeurEssai>(
            RefPtr<IInstanciateurPointDAttache>(NewObject<TInstanciateurPointDAttacheTubeNomme>(Nom, CurrentUser())).Get(), 0,
            QStringLiteral("Serveur1"), Verrou.Get(), Queue.Get(), console.Get(), nullptr, AControleSuperAdministrateur, QString(),
            QString(), TypeGenreApplicationVelloria::GAV_ServeurDonnees, Attente.Get()));
        Verrou->Entite = Modele.get();
        ASSERT_TRUE(AttendreQue(Attente.Get(), [&] { return Modele->EstConnecte(); }, 5000));
        // the hosting mode read after the connection
        for (int i = 0; i < 20 && Queue->ContientTraitements(); ++i) Queue->Traiter(true);
    }
    // A call that needs the session key: its error, empty when it went through.
    QString Tripler()
    {
        RefPtr<IInterface> proxy;
        if (!Modele->TryGetService(GuidDInterface<IServiceEssaiCanal>(), proxy)) return QStringLiteral("pas de service");
        try {
            return Interroger<IServiceEssaiCanal>(proxy)->Tripler(5) == 15 ? QString() : QStringLiteral("faux");
        } catch (const std::exception& E) {
            return TexteException(E);
        }
    }

    QTemporaryDir Dossier;
    const QString Nom = QStringLiteral("srv-login");
    RefPtr<TAttenteServicesEssai> Attente;
    std::unique_ptr<TPosteCanalEssai> Poste;
    RefPtr<TServeurLoginEssai> Serveur;
    RefPtr<TServiceLoginServeurEssai> Service;
    std::unique_ptr<TServeurEssai, FreeObjectDeleter> Modele;
};

} // namespace

TEST_F(LoginSurCanal, TheDialogLoginEnciphersTheChannel)
{
    Connecter(false);
    EXPECT_EQ(Tripler(), QStringLiteral("Clé de chiffrement non définie."));
    Dialogues->Saisies = {Faux(), Bon()};
    EXPECT_TRUE(Modele->Deverrouiller());
    EXPECT_EQ(Boites->Boites, QStringList{Incorrect});
    EXPECT_FALSE(Modele->Verrouille);
    EXPECT_EQ(Tripler(), QString());
    EXPECT_EQ(Modele->GetMemorisationJeton()->GetJeton(), Serveur->Jetons.last());
    // locked again: the console's end drops the key
    Modele->SetVerrouille(true);
    EXPECT_EQ(Tripler(), QStringLiteral("Clé de chiffrement non définie."));
}

TEST_F(LoginSurCanal, TokenLoginThreeRefusalsAndRandomAnswers)
{
    Connecter(false);
    // three refusals: still locked, nothing enciphered
    Dialogues->Saisies = {Faux(), Faux(), Faux()};
    EXPECT_FALSE(Modele->Deverrouiller());
    EXPECT_EQ(Boites->Boites, (QStringList{Incorrect, Incorrect, Incorrect}));
    EXPECT_TRUE(Modele->Verrouille);
    EXPECT_EQ(Tripler(), QStringLiteral("Clé de chiffrement non définie."));
    // random answers: not authentic, and the key is not taken
    Boites->Boites.clear();
    Serveur->Falsifier = [](const QByteArray& A) { return OctetsAleatoires(int32_t(A.size())); };
    Dialogues->Saisies = {Bon(), Annuler()};
    EXPECT_FALSE(Modele->Deverrouiller());
    EXPECT_EQ(Boites->Boites, QStringList{NonAuthentique});
    EXPECT_EQ(Tripler(), QStringLiteral("Clé de chiffrement non définie."));
    // the silent login by token
    Serveur->Falsifier = nullptr;
    Serveur->JetonValide = true;
    Dialogues->Proposes.clear();
    EXPECT_TRUE(Modele->Deverrouiller());
    EXPECT_TRUE(Dialogues->Proposes.isEmpty());
    EXPECT_EQ(Tripler(), QString());
}

TEST_F(LoginSurCanal, SuperAdministratorCreationThenSilentRelogin)
{
    Connecter(true);
    Serveur->JetonValide = true;
    Dialogues->NouveauxUtilisateurs = {{true, QStringLiteral("Anne.Durand"), QStringLiteral("Mot2Passe!")}};
    EXPECT_TRUE(Modele->Deverrouiller());
    ASSERT_EQ(Serveur->Utilisateurs.size(), 2);
    EXPECT_EQ(Serveur->Utilisateurs[1].Login, QStringLiteral("Anne.Durand"));
    EXPECT_EQ(Modele->DernierLogin, QStringLiteral("Anne.Durand"));
    EXPECT_EQ(Tripler(), QString());
    // the silent re-login of the user screens
    uint32_t ident = 0;
    EXPECT_TRUE(Modele->ReauthentifierAvecIdentifiantsMemorises(ident, false));
    EXPECT_EQ(Tripler(), QString());
}
