// The controller entity and its band against the test controller in its own process, over TCP:
// it connects, asks the login only while it is displayed, logs in with the test password (the
// user base read from the controller), reaches the derived state 4 and brings its administration
// pages in; a refused login, a locked console, a restarted controller and a blacklisting.
#include "application/parametres/ParametresConnexionServiceNTClient.h"
#include "application/parametres/PersistanceParametresApplicatif.h"
#include "baseutilisateurs/GestionBaseUtilisateurs.h"
#include "CommunProduits/Affichage/boutons/Action.h"
#include "application/DeclarationClasses.h"
#include "application/parametres/InstanciateursCommuns.h"
#include "baseutilisateurs/Utilisateur.h"
#include "communication/PosteCanalEssai_testsupport.h"
#include "sessions/tcp/InterlocuteurReseau.h"
#include "sessions/tcp/PosteTcpEssai_testsupport.h"
#include "console/controleur/ControleurConnecteEssai_testsupport.h"
#include "console/controleur/FrameBandeauClientControleurMD.h"
#include "console/users/FicheParametresSecuriteMotDePasse.h"
#include "console/users/ViewerContraintesMDP.h"
#include "CommunProduits/Affichage/boutons/VWRadioCheck.h"
#include "CommunProduits/Affichage/editions/VWComboBox.h"
#include "CommunProduits/Affichage/editions/VWSpinEdit.h"
#include "testing/BoitesRelevees.h"
#include "console/controleur/InstanciateurFrameParametresConnexionClientControleur.h"
#include "console/shell/FicheRechercheServeurParUDP.h"
#include "console/shell/FrameASChoixServeur.h"
#include "console/shell/FrameConnexionServeurAvecDecouverte.h"
#include "CommunProduits/Affichage/boutons/FlatBoutonImage.h"
#include "CommunProduits/Affichage/boutons/PanelTitre.h"
#include "CommunProduits/Affichage/graphiques/GaugeInfinie.h"
#include "CommunProduits/Affichage/libelles/VWLabel.h"
#include <QTest>
#include "CommunProduits/Affichage/boutons/VWStdCtrls.h"
#include "CommunProduits/Affichage/controles/Skinnable.h"
#include "CommunProduits/Affichage/ecransprincipaux/ActionAssistance.h"
#include "CommunProduits/Affichage/drawing/TitreGalerie.h"
#include "CommunProduits/Affichage/forms/GalerieFiches.h"
#include "testing/PageGalerie.h"
#include <QLabel>
#include "servers/MessagesServeur.h"
#include "servers/ServeursEssai_testsupport.h"
#include "testing/CheminsEssai.h"
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using ECC = TypeEtatClientControleurMD;
// An accented letter, spaces and punctuation are in it on purpose of no single test: the same text
// goes to the controller as a start option and to the entity as a typed entry, and the login
// succeeds when both ends read it alike.
const QString MotDePasse = QStringLiteral("Été 2026 !");

// Gtest builds a new fixture object for each test, so the folder, the controller and the entity
// are not carried from one test to the next. CreerEntite and Jusqua hide the inherited ones of the
// same name, adding the disk storage and a shorter wait.
class ControleurDeuxProcessus : public ::testing::Test, protected TControleurConnecteEssai
{
protected:
    void SetUp() override
    {
        // The folder receives the controller's base, its port file and its journals, so nothing
        // can start without it. A fatal failure in SetUp makes gtest skip the test body.
        ASSERT_TRUE(Dossier.isValid());
        // the ciphers of the base's key blocks are read by their names, as in the program
        DeclarerClassesLuesParNom();
    }
    void TearDown() override
    {
        // The entity goes first, while its controller still exists, so that it is not left
        // reacting to a lost connection. The last processEvents delivers what the two destructions
        // queued while the fixture is still there.
        LibererEntite();
        Controleur.reset();
        QCoreApplication::processEvents();
    }

    void Demarrer(const QStringList& AOptions) { ASSERT_TRUE(DemarrerControleur(AOptions)); }
    // The console's entity with the controller's address and port stored.
    void CreerEntite(uint16_t APort)
    {
        const RefPtr<IStockageFichiers> stockage(NewObject<TStockageDisqueProtege>());
        TControleurConnecteEssai::CreerEntite(APort, stockage.Get());
        // The information messages are collected instead of shown, so a test can compare them. The
        // lambda holds the fixture's address: the entity has to go before the fixture does, which
        // TearDown ensures.
        Entite->Connexion()->MessageInformation = [this](const QString& AMessage) { Informations << AMessage; };
    }
    // The default wait is 15 s here against 20 s in the inherited method. The result is false when
    // the time runs out, so a test can also expect that something does not happen.
    bool Jusqua(const std::function<bool()>& AFin, int ADelaiMs = 15000) { return TControleurConnecteEssai::Jusqua(AFin, ADelaiMs); }
    // The detailed state of the machine. The tests also wait on the coarser number of
    // GetEtatConnexionControleur: 1 when the search is stopped, 2 while searching, 3 when
    // connected, 4 when logged in.
    ECC Etat() const { return Entite->Machine()->GetEtat(); }
    bool Saisir(const QString& AMotDePasse)
    {
        // True means that the login was asked for and the entry handed over, not that it was
        // accepted. The caller then waits for state 4 or for ECC_RechercheSuspendue, since the
        // answer comes later from the controller.
        if (!Jusqua([&] { return Etat() == ECC::ECC_EnCoursDeSaisieDuLogin; })) return false;
        Entite->Machine()->VerifierSaisie(TypeLoginChiffre::Create(QStringLiteral("admin")), TypeMotDePasseChiffre::Create(AMotDePasse));
        return true;
    }
    // The server messages so far, "title|text".
    QStringList Messages()
    {
        QStringList r;
        // Retirer takes the messages out of the queue, so a second call returns just those that
        // arrived in between. A test that polls has to add up the results itself, as the
        // blacklisting test does.
        TypeMessagesServeur m;
        while (Entite->GetObjet<TGestionASMessages>()->Retirer(m)) r << m.Titre + u'|' + m.Message;
        return r;
    }
    // The file is read again at each call, so a condition polled by Jusqua sees the lines that the
    // controller's process has added meanwhile.
    QStringList Logins() const { return LignesFichier(QStringLiteral("controleur.logins")); }
    TypeSetupObjetAffichage Page(const char* ACle)
    {
        TObjetAffichage* o = Entite->CollectionAffichage->GetItemFromID(QString::fromLatin1(ACle));
        TypeSetupObjetAffichage s;
        // The starting values are the opposite of what the tests first expect of a page before
        // login, visible and disabled. A key that finds no page, or a page without SurMiseAJour,
        // therefore comes out hidden and active and fails those checks.
        s.Visible = false;
        s.Actif = true;
        if (o && o->SurMiseAJour) o->SurMiseAJour(nullptr, o, s);
        return s;
    }

    QStringList Informations;
};

// The path is 2, 3, 4, back to 3 by locking, then 4 again after unlocking and a second login, all
// on one entity and one controller process.
TEST_F(ControleurDeuxProcessus, TheAdministratorLogsInTheUserBaseComesAndTheAdministrationOpens)
{
    Demarrer({QStringLiteral("motdepasse=") + MotDePasse});
    CreerEntite(Controleur->Port());
    // Read before the first Jusqua, so before any step of the machine by the test: creating the
    // entity is enough to be in the searching state.
    EXPECT_EQ(Entite->GetEtatConnexionControleur(), 2);   // the first attempt is wanted
    // connected, not logged in: the action disconnects, the administration pages stay disabled
    ASSERT_TRUE(Jusqua([&] { return Entite->GetEtatConnexionControleur() == 3 && Etat() == ECC::ECC_EnCoursDeSaisieDuLogin; }))
        << NomValeur(Etat()).toStdString();
    // Update makes the action recompute its text from the entity's present state; the text is read
    // just after it for that reason.
    Entite->ActionConnexion->Update();
    EXPECT_EQ(Entite->ActionConnexion->text(), QStringLiteral("Se déconnecter"));
    EXPECT_EQ(Entite->GetLibelleEtatConnexion(), QStringLiteral("Connecté au contrôleur"));
    for (const char* cle : {PageListePlannings, PageUtilisateursReseau}) {
        EXPECT_TRUE(Page(cle).Visible) << cle;
        EXPECT_FALSE(Page(cle).Actif) << cle;
    }
    // not logged in, the controller shows no administration page: the console's lock goes without a login
    ASSERT_TRUE(Entite->Verrouille);
    // At state 3 the unlock is granted without a password. The same call is expected to return
    // false further down, once state 4 is reached, so the order of these two checks matters.
    EXPECT_TRUE(Entite->Deverrouiller());
    EXPECT_TRUE(Verrouillage->Journal.contains(QStringLiteral("console 0"))) << qPrintable(Verrouillage->Journal.join(u' '));
    ASSERT_TRUE(Saisir(MotDePasse));
    ASSERT_TRUE(Jusqua([&] { return Entite->GetEtatConnexionControleur() == 4; })) << NomValeur(Etat()).toStdString();
    // A successful login leaves no server message. This also empties the queue, if anything were
    // there.
    EXPECT_TRUE(Messages().isEmpty());
    EXPECT_TRUE(Page(PageListePlannings).Actif);
    EXPECT_TRUE(Page(PageUtilisateursReseau).Actif);
    // logged in and still locked (the fake lock leaves the entity so): no unlock without the login's own
    EXPECT_FALSE(Entite->Deverrouiller());
    // the controller's base is the console's copy: its first user and the administrator
    TBaseXiUTI* base = Entite->GestionBase()->GetBaseXi();
    // Fatal, because the next lines go through this pointer. In the lookups that follow, 0 is the
    // result for a login that is not found.
    ASSERT_NE(base, nullptr);
    EXPECT_NE(base->XiUtilisateur()->TrouverParLoginEnClair(QStringLiteral("martin")), 0u);
    EXPECT_NE(base->XiUtilisateur()->TrouverParLoginEnClair(QStringLiteral("admin")), 0u);
    // This is the controller's own view, written by its process: the base was asked of it and not
    // merely present on the console.
    EXPECT_TRUE(Logins().contains(QStringLiteral("base")));
    EXPECT_TRUE(Entite->GetTitre().contains(QStringLiteral(" - "))) << qPrintable(Entite->GetTitre());

    // locking closes the session on the controller and keeps the connection; unlocking asks again
    Entite->SetVerrouille(true);
    // The state is checked with no wait, so SetVerrouille must change it before returning. The
    // line "deconnexion" is written by the other process and needs the polling below.
    EXPECT_EQ(Etat(), ECC::ECC_ConnecteAuControleur);
    EXPECT_EQ(Entite->GetEtatConnexionControleur(), 3);
    EXPECT_TRUE(Jusqua([&] { return Logins().contains(QStringLiteral("deconnexion")); }, 5000)) << qPrintable(Logins().join(u' '));
    Entite->SetVerrouille(false);
    // Unlocking goes back to ECC_ConnexionPrete and not straight to the login; the steps run
    // inside Saisir bring the machine to the entry state.
    EXPECT_EQ(Etat(), ECC::ECC_ConnexionPrete);
    ASSERT_TRUE(Saisir(MotDePasse));
    EXPECT_TRUE(Jusqua([&] { return Entite->GetEtatConnexionControleur() == 4; }));
}

TEST_F(ControleurDeuxProcessus, RefusedLoginsGiveTheirMessageAndStopTheSearch)
{
    // Options start the controller, Saisi is the password typed, and Attendu is the message in the
    // "title|text" form of Messages.
    struct Cas {
        QStringList Options;
        QString Saisi;
        const char* Attendu;
    };
    // The first case types a wrong password. The second types the right one and has the controller
    // answer with a scripted result; its message has no title, so the expected text begins with
    // the bar.
    const Cas cas[] = {
        {{QStringLiteral("motdepasse=") + MotDePasse}, QStringLiteral("mauvais"),
         "Échec lors de l'identification|Causes possibles : \r\n- identifiant invalide\r\n- mot de passe incorrect\r\n- autorisations insuffisantes"},
        {{QStringLiteral("motdepasse=") + MotDePasse, QStringLiteral("resultat-login=RRL_UtilisateurDesactive")}, MotDePasse,
         "|Votre compte a été désactivé."},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Attendu);
        Demarrer(c.Options);
        CreerEntite(Controleur->Port());
        ASSERT_TRUE(Saisir(c.Saisi));
        ASSERT_TRUE(Jusqua([&] { return Etat() == ECC::ECC_RechercheSuspendue; })) << NomValeur(Etat()).toStdString();
        // The whole list is compared, so a second message, or the same one twice, fails the case
        // as well.
        EXPECT_EQ(Messages(), QStringList{QString::fromUtf8(c.Attendu)});
        EXPECT_EQ(Entite->GetEtatConnexionControleur(), 1);
        Entite->ActionConnexion->Update();
        EXPECT_EQ(Entite->ActionConnexion->text(), QStringLiteral("Se connecter"));
        EXPECT_FALSE(Page(PageListePlannings).Actif);
        // Both ends are rebuilt for the next case. The pointer is cleared because TearDown calls
        // LibererEntite, which must not find an entity already freed here.
        FreeObject(Entite);
        Entite = nullptr;
        Controleur.reset();
    }
}

TEST_F(ControleurDeuxProcessus, ARestartedControllerIsFoundAgainWithin15Seconds)
{
    Demarrer({QStringLiteral("motdepasse=") + MotDePasse});
    // Kept from the first run, since the entity goes on searching at the port it has stored. The
    // second controller is told to listen on this same one.
    const uint16_t port = Controleur->Port();
    CreerEntite(port);
    ASSERT_TRUE(Saisir(MotDePasse));
    ASSERT_TRUE(Jusqua([&] { return Entite->GetEtatConnexionControleur() == 4; }));
    const QString titreLogue = Entite->GetTitre();
    EXPECT_TRUE(titreLogue.contains(QStringLiteral(" - "))) << qPrintable(titreLogue);
    // The process is killed without a logout, so the entity has to notice the loss from its
    // connection. The object is then released to make room for the second controller.
    Controleur->Processus.Tuer();
    Controleur.reset();
    // lost: searching again, disconnected, and the title no longer names the user
    ASSERT_TRUE(Jusqua([&] { return Entite->GetEtatConnexionControleur() == 2 && !Entite->Client()->EstActif(); }, 10000));
    EXPECT_EQ(Entite->GetLibelleEtatConnexion(), QStringLiteral("Déconnecté du contrôleur"));
    EXPECT_FALSE(Entite->GetTitre().contains(QStringLiteral(" - "))) << qPrintable(Entite->GetTitre());
    // The title when logged in is the plain title followed by " - " and more: "X - Y" starts with
    // "X". A lost connection must leave exactly such a beginning.
    EXPECT_TRUE(titreLogue.startsWith(Entite->GetTitre())) << qPrintable(Entite->GetTitre());
    Entite->ActionConnexion->Update();
    EXPECT_EQ(Entite->ActionConnexion->text(), QStringLiteral("Interrompre"));
    Demarrer({QStringLiteral("motdepasse=") + MotDePasse, QStringLiteral("port=") + QString::number(port)});
    // The timer starts once the new controller runs, so its start-up time is not counted in the
    // delay.
    QElapsedTimer t;
    t.start();
    ASSERT_TRUE(Jusqua([&] { return Etat() == ECC::ECC_EnCoursDeSaisieDuLogin; }, 20000)) << NomValeur(Etat()).toStdString();
    // The limit is the 15 s of the test's name plus one second of margin. The wait above allows 20
    // s, so a search ending at 17 s is reported here as too slow and not as never found.
    EXPECT_LT(t.elapsed(), 16000);
}

TEST_F(ControleurDeuxProcessus, ABlacklistingHoldsTheConsoleBackForItsDelay)
{
    Demarrer({QStringLiteral("motdepasse=") + MotDePasse, QStringLiteral("blacklist=4000")});
    CreerEntite(Controleur->Port());
    ASSERT_TRUE(Saisir(QStringLiteral("mauvais")));
    // Messages empties the queue at each poll, so what it returns is accumulated. Otherwise a
    // message taken in one poll would be gone from the next and from the failure text.
    QStringList messages;
    ASSERT_TRUE(Jusqua([&] {
        messages << Messages();
        return messages.filter(QStringLiteral("Accès au serveur suspendu !")).size() == 1;
    })) << qPrintable(messages.join(u'\n'));
    ASSERT_TRUE(Jusqua([&] { return Etat() == ECC::ECC_RechercheSuspendue; }));
    // a click during the suspension connects nothing
    Entite->ExecuterActionConnexion(nullptr);
    // The exact list: the click gave this one message and none came before it.
    EXPECT_EQ(Informations, QStringList{QStringLiteral("Votre adresse IP est actuellement blacklistée.\r\nVeuillez patienter ...")});
    // Expected to time out: the condition is watched for a full second, during which the client
    // must stay inactive.
    EXPECT_FALSE(Jusqua([&] { return Entite->Client()->EstActif(); }, 1000));
    // after the delay the click connects at once
    ASSERT_TRUE(Jusqua([&] { return Entite->Module()->Maintenant() >= Entite->Module()->GetFinSuspension(); }, 6000));
    Entite->ExecuterActionConnexion(nullptr);
    EXPECT_TRUE(Jusqua([&] { return Etat() == ECC::ECC_EnCoursDeSaisieDuLogin; }, 5000)) << NomValeur(Etat()).toStdString();
}

} // namespace

// --- the band

namespace {

// Builds the band through its factory in a host widget of its own. Menus holds pointers to actions
// of the entity, so this object has to be destroyed before the entity; as a local of the test body
// it goes before TearDown.
struct TBandeauEssai
{
    explicit TBandeauEssai(TGestionServeurAdministreClientControleur* AEntite)
    {
        hote.resize(640, 90);
        TInstanciateurFrameBandeauClientControleurMD instanciateur(nullptr, nullptr);
        // The factory fills this reference and the Menus list. The reference is then kept in the
        // member, so that the provider lives as long as the band under test.
        RefPtr<IFournisseurActionsAssistance> assistance;
        // The factory returns a more general type, and static_cast checks nothing at run time:
        // this holds as long as this factory creates a TFrameBandeauClientControleurMD.
        Bandeau = static_cast<TFrameBandeauClientControleurMD*>(instanciateur.CreerFrameBandeau(
            &hote, nullptr, AEntite, &SkinData, clNone, QStringLiteral("AssistanceLogoMD"), nullptr, Menus, assistance));
        Assistance = assistance;
        Bandeau->setGeometry(0, 0, 640, 90);
        // Showing the host and running the events lets the pending resize and layout events take
        // place, before a test measures positions inside the band.
        hote.show();
        QCoreApplication::processEvents();
    }
    ~TBandeauEssai()
    {
        // the entity's actions go before the band's menus are read again
        Menus.clear();
    }
    QWidget hote;
    TVWSkinData SkinData;
    QList<TypeInfosMenus> Menus;
    RefPtr<IFournisseurActionsAssistance> Assistance;
    TFrameBandeauClientControleurMD* Bandeau = nullptr;
};

} // namespace

TEST_F(ControleurDeuxProcessus, TheBandShowsTheStateItsMenusAndBringsThePlanningsForwardOnLogin)
{
    Demarrer({QStringLiteral("motdepasse=") + MotDePasse});
    CreerEntite(Controleur->Port());
    TBandeauEssai b(Entite);
    TFrameBandeauClientControleurMD* bandeau = b.Bandeau;
    EXPECT_EQ(bandeau->LabelGestionDesPlannings->text(), QStringLiteral("Gestion des plannings"));
    EXPECT_EQ(bandeau->LabelGestionDesPlannings->font().pointSize(), 18);
    EXPECT_TRUE(bandeau->LabelGestionDesPlannings->font().bold());
    EXPECT_EQ(bandeau->LabelEtat->font().pointSize(), 14);
    EXPECT_EQ(bandeau->LabelEtat->text(), QStringLiteral("Déconnecté du contrôleur"));
    // the connect action under "Fichier", the password under "Fichier" / "Utilitaires"
    ASSERT_EQ(b.Menus.size(), 2);
    // MenusPeres is the path down from the menu bar: one element places the action directly under
    // "Fichier", two place it in a submenu.
    ASSERT_EQ(b.Menus[0].MenusPeres.size(), 1);
    EXPECT_EQ(b.Menus[0].MenusPeres[0].Caption, QStringLiteral("&Fichier"));
    ASSERT_EQ(b.Menus[0].Actions.size(), 1);
    EXPECT_EQ(b.Menus[0].Actions[0].Action, Entite->ActionConnexion);
    ASSERT_EQ(b.Menus[1].MenusPeres.size(), 2);
    EXPECT_EQ(b.Menus[1].MenusPeres[1].Caption, QStringLiteral("Utilitaires"));
    EXPECT_EQ(b.Menus[1].Actions[0].Action, bandeau->ActionModifierMotDePasse);
    EXPECT_FALSE(b.Assistance.Get() == nullptr);
    // the button 6 pixels from the panel's right edge, the password hidden while not connected
    EXPECT_EQ(bandeau->BtnAction->geometry().right() + 1, bandeau->PanelEtat->width() - 6);
    bandeau->ActionModifierMotDePasse->Update();
    EXPECT_FALSE(bandeau->ActionModifierMotDePasse->isVisible());

    ASSERT_TRUE(Jusqua([&] { return Entite->GetEtatConnexionControleur() == 3; }));
    // The label is read without any refresh by the test, so it has to follow the entity's state by
    // itself. The password action, by contrast, gets an explicit Update before its visibility is
    // read.
    EXPECT_EQ(bandeau->LabelEtat->text(), QStringLiteral("Connecté au contrôleur"));
    EXPECT_EQ(bandeau->BtnAction->Caption(), QStringLiteral("Se déconnecter"));
    bandeau->ActionModifierMotDePasse->Update();
    EXPECT_TRUE(bandeau->ActionModifierMotDePasse->isVisible());
    ASSERT_TRUE(Saisir(MotDePasse));
    ASSERT_TRUE(Jusqua([&] { return Entite->GetEtatConnexionControleur() == 4; }));
    // the entity locked (the fake console lock leaves it so): the page is activated directly
    const TObjetAffichage* courant = Entite->CollectionAffichage->ObjetAffichageCourant();
    ASSERT_NE(courant, nullptr);
    // The test selects no page itself: reaching state 4 has to make the plannings page the current
    // one.
    EXPECT_EQ(courant->Identifiant(), QString::fromLatin1(PageListePlannings));
    // the controller gone: disconnected, and the console's lock released
    Controleur->Processus.Tuer();
    // Below 3 accepts both 2, searching again, and 1, search stopped; the label is the same
    // "Déconnecté" text in either case.
    ASSERT_TRUE(Jusqua([&] { return Entite->GetEtatConnexionControleur() < 3; }, 10000));
    EXPECT_EQ(bandeau->LabelEtat->text(), QStringLiteral("Déconnecté du contrôleur"));
    // This test never calls Deverrouiller, so the entry in the journal does not come from a
    // request of its own.
    EXPECT_TRUE(Verrouillage->Journal.contains(QStringLiteral("console 0"))) << qPrintable(Verrouillage->Journal.join(u' '));
}

// --- the band's gallery page: its four states against the test controller

TEST_F(ControleurDeuxProcessus, GalleryOfTheBandInItsFourStates)
{
    Demarrer({QStringLiteral("motdepasse=") + MotDePasse});
    const uint16_t port = Controleur->Port();
    // One entry for each picture: the port its entity is given, whether the entity counts as
    // displayed, and the state to wait for. The pointer owns the entity until the loop at the end
    // of the test.
    struct TEtatGalerie
    {
        const char* Titre;
        uint16_t Port;
        bool Affichee;
        uint8_t Attendu;
        TGestionServeurAdministreClientControleurServeurMD* Entite = nullptr;
    };
    // a port nobody listens on: the last one the controller left would do, any closed one does
    std::vector<TEtatGalerie> etats{{"Déconnecté, sans adresse", 0, false, 1},
                                    {"Recherche du contrôleur", 1, false, 2},
                                    {"Connecté, identification attendue", port, false, 3},
                                    {"Identifié, administration ouverte", port, true, 4}};
    for (TEtatGalerie& e : etats) {
        CreerEntite(e.Port);
        // The login is asked only while the entity is displayed. Without the display control, the
        // third entity stays connected at state 3, although it uses the same port as the fourth.
        if (!e.Affichee) Entite->ControleAffichage = nullptr;
        // The entity moves to the list and the fixture's pointer becomes null, so the next
        // CreerEntite starts from nothing and TearDown does not free it a second time.
        e.Entite = std::exchange(Entite, nullptr);
    }
    // More than a check: it also types the login when a displayed entity asks for it. It returns
    // at the first entity not in its state, so the fourth one's login is given after the first
    // three have arrived.
    const auto tous = [&] {
        for (TEtatGalerie& e : etats) {
            if (e.Affichee && e.Entite->Machine()->GetEtat() == ECC::ECC_EnCoursDeSaisieDuLogin)
                e.Entite->Machine()->VerifierSaisie(TypeLoginChiffre::Create(QStringLiteral("admin")),
                                                    TypeMotDePasseChiffre::Create(MotDePasse));
            if (e.Entite->GetEtatConnexionControleur() != e.Attendu) return false;
        }
        return true;
    };
    QElapsedTimer t;
    t.start();
    // Jusqua steps the fixture's own entity, which is null here, so the four machines are stepped
    // by hand, with up to 20 ms of Qt events between rounds.
    while (!tous() && t.elapsed() < 15000) {
        for (TEtatGalerie& e : etats) e.Entite->Machine()->Executer();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    // Checked without stopping at the first failure: after a timeout, each entity in the wrong
    // state is named by its title.
    for (TEtatGalerie& e : etats) EXPECT_EQ(e.Entite->GetEtatConnexionControleur(), e.Attendu) << e.Titre;
    EcrirePageGalerie(QStringLiteral("galerie_bandeau_controleur"), {700, 520}, [&](TCanvas& C) {
        int32_t y = 8;
        for (TEtatGalerie& e : etats) {
            TitreGalerie(C, 8, y, QString::fromUtf8(e.Titre));
            TBandeauEssai b(e.Entite);
            b.hote.resize(660, 90);
            b.Bandeau->setGeometry(0, 0, 660, 90);
            PoserFiche(C, b.hote, 8, y + 20, true);
            // A step of 125 is 20 for the title, 90 for the band and 15 of gap. The fourth band
            // starts at 8 + 3 * 125 + 20 = 403 and ends at 493, within the page's 520.
            y += 125;
        }
    }, 8);
    // The bands were locals of the drawing loop, so they and their menus are already gone when the
    // entities are freed.
    for (TEtatGalerie& e : etats) FreeObject(e.Entite);
}

TEST_F(ControleurDeuxProcessus, TheConnectionPageFollowsTheConnection)
{
    // Declared before the entity is created, because the page is then looked up in that entity's
    // collection. The test withdraws it at its end, as the fixture does not.
    DeclarerPageConnexionControleur();
    Demarrer({QStringLiteral("motdepasse=") + MotDePasse});
    const uint16_t port = Controleur->Port();
    CreerEntite(port);
    auto* onglet = dynamic_cast<TAffichageAS*>(Entite->CollectionAffichage->GetItemFromID(QStringLiteral("CONNEXIONCONTROLEUR")));
    ASSERT_TRUE(onglet && onglet->Instanciateur);
    // Created without a parent, so the unique_ptr is its one owner; it is released before the
    // declaration is withdrawn and before TearDown frees the entity.
    std::unique_ptr<QWidget> page(onglet->Instanciateur->CreerFrame(nullptr));
    auto* frame = dynamic_cast<TFrameASChoixControleur*>(page.get());
    ASSERT_NE(frame, nullptr);
    frame->resize(700, 420);
    frame->show();
    TFrame_ConnexionServeurAvecDecouverte* d = frame->Decouverte();
    EXPECT_EQ(d->LabelAdresseIP->Caption(), QStringLiteral("Adresse IP ou nom de domaine"));
    EXPECT_EQ(d->LabelRechercheUDP->Caption(), QStringLiteral("Recherche du contrôleur sur le réseau de l'établissement"));
    EXPECT_EQ(frame->PanelTitreChoixServeur->Caption(), QStringLiteral(" Connexion au contrôleur"));
    EXPECT_FALSE(frame->LabelAccesDirect->isVisibleTo(frame));
    // the controls an entry uses, and whether the gauge shows
    const auto etat = [&] {
        // Four digits, 1 for enabled, in the order address, port, network search, default values,
        // then the gauge. "0000 jauge" is thus everything locked with the gauge showing, "1111 -"
        // everything open without it.
        return QStringLiteral("%1%2%3%4 %5")
            .arg(int(d->EditAdresseIP->isEnabled()))
            .arg(int(d->EditPortTCP->isEnabled()))
            .arg(int(d->BtnRechercheUDP->isEnabled()))
            .arg(int(frame->BtnValeursParDefaut->isEnabled()))
            .arg(frame->JaugeConnexion->isVisibleTo(frame) ? QStringLiteral("jauge") : QStringLiteral("-"));
    };

    // connecting: nothing to edit, the gauge turning
    frame->Actualiser();
    // This number has another scale than GetEtatConnexionControleur: 0 is disconnected, 1
    // connecting and 2 connected, as the steps of this test show.
    EXPECT_EQ(Entite->Connexion()->GetEtatConnexion(), 1);
    EXPECT_EQ(etat(), QStringLiteral("0000 jauge"));
    EXPECT_EQ(frame->BtnDeconnecter->Caption(), QStringLiteral("Interrompre"));
    EXPECT_EQ(d->EditAdresseIP->Caption(), QStringLiteral("127.0.0.1"));
    EXPECT_EQ(d->EditPortTCP->Caption(), QString::number(port));
    // centred in its panel, also after a resize
    frame->resize(900, 500);
    QCoreApplication::processEvents();
    const QWidget* panneau = frame->PanelParametreConnexionServeur;
    // Horizontally the gauge is centred: a panel of 880 and a gauge of 200 would give (880 - 200)
    // / 2 = 340. Vertically it is its top edge, not its middle, that sits at half the height.
    EXPECT_EQ(frame->JaugeConnexion->x(), (panneau->width() - TFrameASChoixControleur::LargeurJauge) / 2);
    EXPECT_EQ(frame->JaugeConnexion->y(), panneau->height() / 2);

    // connected: still nothing to edit, the gauge gone
    ASSERT_TRUE(Jusqua([&] { return Entite->Connexion()->GetEtatConnexion() == 2; })) << NomValeur(Etat()).toStdString();
    frame->Actualiser();
    EXPECT_EQ(etat(), QStringLiteral("0000 -"));
    EXPECT_EQ(frame->BtnDeconnecter->Caption(), QStringLiteral("Se déconnecter"));

    // disconnected by its button: the entries and the defaults come back
    QTest::mouseClick(frame->BtnDeconnecter, Qt::LeftButton);
    // Both conditions are needed: the state may already say disconnected while the client is still
    // active.
    ASSERT_TRUE(Jusqua([&] { return Entite->Connexion()->GetEtatConnexion() == 0 && !Entite->Client()->EstActif(); }))
        << NomValeur(Etat()).toStdString();
    frame->Actualiser();
    EXPECT_EQ(etat(), QStringLiteral("1111 -"));
    QTest::mouseClick(frame->BtnValeursParDefaut, Qt::LeftButton);
    EXPECT_EQ(d->EditAdresseIP->Caption(), QString());
    EXPECT_EQ(d->EditPortTCP->Caption(), QStringLiteral("21200"));
    // The defaults go to the connection as well as to the fields, with no other button to press.
    EXPECT_EQ(Entite->Connexion()->GetPortTCP(), 21200);
    EXPECT_TRUE(Entite->Connexion()->GetAdresseIP().isEmpty());
    // a port typed in the page goes to the connection and its stored parameters
    d->SaisiePort = [port](QWidget*, uint16_t& APort) {
        APort = port;
        return true;
    };
    d->EditPortTCPClick();
    EXPECT_EQ(Entite->Connexion()->GetPortTCP(), port);
    page.reset();
    RetirerInstanciateurPageControleur(QStringLiteral("CONNEXIONCONTROLEUR"));
}

TEST_F(ControleurDeuxProcessus, TheTestControllerAnswersTheSearchOnTheLocalNetwork)
{
    // With "udp=0" the port is not known in advance; the controller writes the one it uses to
    // "controleur.udp", read just below.
    Demarrer({QStringLiteral("motdepasse=") + MotDePasse, QStringLiteral("udp=0")});
    QFile fichier(Dossier.filePath(QStringLiteral("controleur.udp")));
    ASSERT_TRUE(fichier.open(QIODevice::ReadOnly));
    // toUInt gives 0 for an empty or non-numeric content, which the next check rejects.
    const uint16_t udp = uint16_t(fichier.readAll().toUInt());
    ASSERT_NE(udp, 0);
    // The hook is static and applies to every search dialog of the process. It points both
    // destinations at the test controller on the loopback address, so the requests do not go out
    // on the network.
    TFicheRechercheServeurParUDP::AjusterDestinations = [udp](TypeAdresseWinsock (&ADestinations)[2]) {
        for (TypeAdresseWinsock& d : ADestinations) d = ChaineEnAdresseWinsock(2, QStringLiteral("127.0.0.1:%1").arg(udp));
    };
    std::unique_ptr<TFicheRechercheServeurParUDP> fiche(CreerFiche<TFicheRechercheServeurParUDP>(nullptr));
    TypeParametresRechercheUDP p = TParametresRechercheUDP::ParametresParDefaut();
    p.PortUDPServeur = udp;
    fiche->Initialiser(p, p, false, ConstruireDemandeRechercheUDP(Info.Get()), 3, 16, 32, QStringLiteral("Sélectionner"));
    QElapsedTimer t;
    t.start();
    while (fiche->Serveurs()->Nombre() == 0 && t.elapsed() < 5000) QTest::qWait(20);
    // Reset before the assertion that follows: a fatal failure leaves the test at once and would
    // otherwise pass the redirection on to later tests.
    TFicheRechercheServeurParUDP::AjusterDestinations = nullptr;
    // The two destinations lead to the same controller, which must still appear as a single row.
    ASSERT_EQ(fiche->Serveurs()->Nombre(), 1);
    const TypeAffichageServeurUDP s = fiche->Serveurs()->GetArticle(fiche->Serveurs()->NumeroAPosition(0));
    EXPECT_EQ(s.Hote, QStringLiteral("127.0.0.1"));
    EXPECT_EQ(s.PortTCP, Controleur->Port());
    EXPECT_EQ(s.NomBase, QStringLiteral("base.xi"));
    EXPECT_EQ(s.GenreProduit, TypeProduitVelloriaWorks::PVW_MD);
    EXPECT_EQ(s.VersionCompatible, TypeCompatibiliteApplications::CA_MiseAJourInutile);
    EXPECT_EQ(s.StrVersion, QStringLiteral("Contrôleur d'essai 8.0.12.0"));
}

// The password rules of the network through the controller: each change reaches the test
// controller's policy service (its journal), the console's copy of the base follows with the
// command flow, and the rules a new password is shown follow the copy; a refusal scripted on the
// controller shows its message and the stored rule again.
TEST_F(ControleurDeuxProcessus, ThePasswordRulesChangeOnTheControllerAndTheRulesShownFollow)
{
    QFile script(Dossier.filePath(QStringLiteral("politique.script")));
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write("erreur IServiceParametresSaisieMotsDePasse.ModifierDureeMaximumMotDePasse * EExceptionSerialisable "
                 "message=\"Durée refusée par le contrôleur\"\n");
    // Closing writes the buffered text to disk, which has to happen before the controller starts
    // and reads its script.
    script.close();
    Demarrer({QStringLiteral("motdepasse=") + MotDePasse, QStringLiteral("script=") + script.fileName(), QStringLiteral("superadmin=1")});
    CreerEntite(Controleur->Port());
    ASSERT_TRUE(Saisir(MotDePasse));
    ASSERT_TRUE(Jusqua([&] { return Entite->GetEtatConnexionControleur() == 4; })) << NomValeur(Etat()).toStdString();
    TBaseXiUTI* base = Entite->GestionBase()->GetBaseXi();
    ASSERT_NE(base, nullptr);
    // The message boxes are recorded in this list instead of waiting for a click. The recorder,
    // the stack using it and the extension registering that stack are declared in this order, so
    // they are undone in reverse.
    const RefPtr<TBoitesRelevees> boites(NouvellesBoitesRelevees(&TBoitesRelevees::TitreSiPresentEtMessage));
    const RefPtr<TPileGestionMessageSimple> pile(NewObject<TPileGestionMessageSimple>(boites.Get()));
    TExtensionEssai<IPileGestionMessageSimple> extension(pile.Get());
    // Read again at each call and narrowed to the password rules service, so calls to other
    // services do not disturb the counts and indexes below.
    const auto journal = [&] {
        QFile f(Dossier.filePath(QStringLiteral("controleur.journal")));
        QStringList l;
        if (f.open(QIODevice::ReadOnly))
            for (const QString& ligne : QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts))
                if (ligne.startsWith(QLatin1String("IServiceParametresSaisieMotsDePasse."))) l << ligne;
        return l;
    };

    QWidget parent;
    auto* frame = new TFrameParametreMotDePasse();
    frame->Initialiser(&parent, Entite->GestionBase(), TUtilitaireMotDePasse::TaillesPossiblesMinMotDePasse(),
                       EstAdminBasePotentielDeLaBase(base, Entite->GetGestionSessions()), Info.Get(), Entite->GetGestionSessions());
    ASSERT_TRUE(frame->Contenu()->isEnabled()) << "la console ne peut pas changer les règles";
    ASSERT_TRUE(frame->CBNbCaracteres->isEnabled()) << "l'administrateur d'essai n'est pas super-administrateur";
    // The console's copy of the rules. Its values follow the controller's answer and not the
    // click, which is why the changes made next are awaited on it.
    TParametresSaisieMotsDePasse* copie = base->ParametresSaisieMotsDePasse();
    using OG = TypeOptionGenerationMotDePasse;
    frame->CBNbCaracteres->setCurrentIndex(frame->CBNbCaracteres->findText(QStringLiteral("14")));
    // The box is toggled, and the wait below expects the option to be present: the test relies on
    // a base where it starts unchecked.
    frame->CBOptionCaractereSpecial->SetChecked(!frame->CBOptionCaractereSpecial->Checked());
    frame->CBPolitiqueExpirationMdp->setCurrentIndex(2);
    EXPECT_TRUE(Jusqua([&] { return copie->GetTailleMinMotDePasse() == 14 &&
                                    copie->GetOptionsGenerationMotDePasse().Contient(OG::OGMDP_AvecAuMoinsUnCaractereSpecial) &&
                                    copie->GetPolitiqueChangementMotDePassePerime() == TypePolitiqueChangementMotDePassePerime::PCMMP_ForcerChangement; },
                       5000));
    // Three changes made three calls, in the order of the clicks. The first is compared with its
    // argument, the other two by method name.
    const QStringList appels = journal();
    ASSERT_EQ(appels.size(), 3) << qPrintable(appels.join(u'\n'));
    EXPECT_EQ(appels[0], QStringLiteral("IServiceParametresSaisieMotsDePasse.ModifierTailleMinMotDePasse ATailleMinMotDePasse=14"));
    EXPECT_TRUE(appels[1].startsWith(QStringLiteral("IServiceParametresSaisieMotsDePasse.ModifierOptionsGenerationMotDePasse")));
    EXPECT_TRUE(appels[2].startsWith(QStringLiteral("IServiceParametresSaisieMotsDePasse.SetPolitiqueChangementMotDePassePerime")));
    // the rules of a new password, from the copy
    const TypeLignesContraintesMDP lignes = TViewerContraintesMDP::LignesDePolitique(copie->GetOptionsGenerationMotDePasse(), true);
    EXPECT_TRUE(lignes.count(TLigneAAfficher::Special));
    EXPECT_TRUE(TViewerContraintesMDP::HtmlContraintes(copie->GetTailleMinMotDePasse(), lignes, false)
                    .contains(QStringLiteral("contenir au moins 14 caractères")));

    // refused by the controller: its message, and the age shown is the stored one
    const int32_t avant = copie->GetDureeMaximumMotDePasse();
    // Seven more than the stored value, so it is a change whatever the base holds. The results are
    // read at once: the refusal must be handled, and the old value restored, before SetValue
    // returns.
    frame->SpinDureeMaxMdp->SetValue(avant + 7);
    EXPECT_EQ(int32_t(frame->SpinDureeMaxMdp->GetValue()), avant);
    ASSERT_EQ(boites->Boites.size(), 1);
    EXPECT_TRUE(boites->Boites[0].contains(QStringLiteral("Durée refusée par le contrôleur"))) << qPrintable(boites->Boites[0]);
    // The three calls from before plus the refused one: the controller journals a call even when
    // its script answers it with an error.
    EXPECT_EQ(journal().size(), 4);
}
