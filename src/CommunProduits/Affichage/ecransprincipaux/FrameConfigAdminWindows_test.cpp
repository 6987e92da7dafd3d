// The configuration frame offscreen, over the in-process service manager and a reservations store
// of its own.
#include "CommunProduits/Affichage/ecransprincipaux/FrameConfigAdminWindows.h"
#include "CommunProduits/Affichage/ecransprincipaux/VerificationConfigAdminWindows.h"

#include "core/Exception.h"
#include "network/CertificatsEssai_testsupport.h"
#include "security/Certificat.h"
#include "platform/ServiceManager.h"
#include "network/UtilitairesWinsock.h"
#include "CommunProduits/Affichage/boutons/VWPopupMenu.h"

#include "CommunProduits/Affichage/boutons/VWRadioCheck.h"
#include "CommunProduits/Affichage/forms/VWComCtrls.h"
#include "CommunProduits/Affichage/skinliste/SkinListe.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <sys/stat.h>
#include <QDir>
#include <QFile>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QHash>
#include <QKeyEvent>
#include <gtest/gtest.h>
#include <sys/socket.h>

namespace {

using C = TypeAffichageConfigAdminWindows;

// Fixture that isolates a test from the machine: a temporary folder holds the JSON store, the
// service manager runs in process, and time is simulated. Frames made by Creer write what they
// would show the user into Messages and Questions, so a test drives the frame's methods and then
// compares those lists, the store read back from its file, and the manager's records. gtest builds
// a new fixture for each test, so nothing in these members carries over.
class FrameConfigAdminWindows : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FStore = FDossier.filePath(QStringLiteral("http-config.json"));
        // The raw pointer has to be taken before the move, because the local unique_ptr is empty
        // afterwards. It gives the tests access to Calls, Services and OnStart while
        // SetServiceManager holds the object.
        auto gestionnaire = std::make_unique<InProcessServiceManager>();
        Gestionnaire = gestionnaire.get();
        SetServiceManager(std::move(gestionnaire));
        // Each reading of the clock advances it by 1000, and the pause below returns at once, so
        // code that waits for a time limit reaches it without real waiting. The first reading
        // gives 1000.
        TServiceControlManager::DefinirHorloge([this] { return FHorloge += 1000; });
        TServiceControlManager::DefinirPause([](uint32_t) {});
        // The group named here is the one the key file tests check through its number, 65534,
        // which is what nogroup has on Debian-like systems. On a system that numbers it otherwise
        // those checks would fail.
        DefinirContexteVerificationConfigAdminWindows({FDossier.path(), FDossier.path(), {}, QStringLiteral("nogroup")});
    }
    // The hooks set in SetUp and Creer belong to the process or to a class, not to the fixture.
    // The clock's lambda captures this, so it must be removed before the fixture is destroyed, or
    // a later reading would use a dead object.
    void TearDown() override
    {
        SetServiceManager(nullptr);
        TServiceControlManager::DefinirHorloge({});
        TServiceControlManager::DefinirPause({});
        TFrameConfigAdminWindows::DefinirAdministrateur({});
        DefinirContexteVerificationConfigAdminWindows({});
    }
    std::unique_ptr<TFrameConfigAdminWindows> Creer(bool AAdministrateur)
    {
        // The answer is set on the class before the frame is constructed, so the constructor can
        // already rely on it. A second call to Creer replaces it, which matters in tests that keep
        // two frames.
        TFrameConfigAdminWindows::DefinirAdministrateur([AAdministrateur] { return AAdministrateur; });
        auto f = std::make_unique<TFrameConfigAdminWindows>(nullptr, FStore);
        // The kind is put in front of the text so that one string comparison checks both: kind 3
        // with the text "x" is recorded as "3 x". The handler captures this, so a frame must not
        // outlive the fixture.
        f->AfficherMessage = [this](const QString& AMessage, uint8_t AGenre) { Messages.append(QString::number(AGenre) + u' ' + AMessage); };
        // Reponse is read when the question is asked, not when the frame is made. A test can
        // therefore refuse first and accept later on the same frame.
        f->Confirmer = [this](const QString& AQuestion) {
            Questions.append(AQuestion);
            return Reponse;
        };
        return f;
    }
    // Installs the service through the manager, then writes its state directly, so a service can
    // be running or stopped without any start request. State 1 is the one the start test later
    // reads back as ServiceState::Stopped.
    void AjouterService(const char* AIdent, const char* ATitre, uint32_t AEtat)
    {
        ServiceDefinition d;
        d.Name = QString::fromUtf8(AIdent);
        d.DisplayName = QStringLiteral("Velloria - ") + QString::fromUtf8(ATitre);
        d.Executable = QStringLiteral("/opt/vw/bin/serveur");
        Gestionnaire->Install(d);
        Gestionnaire->Services[d.Name].Status.State = AEtat;
    }
    // Delivers the posted events at once, as no event loop runs in these tests. Call it after
    // Initialiser and before reading Messages, otherwise a notice the frame has posted for later
    // would be missing from the list.
    static void Notices() { QCoreApplication::sendPostedEvents(); }

    QTemporaryDir FDossier;
    QString FStore;
    // Not owned: the object was handed to SetServiceManager, so this pointer must not be used
    // after TearDown has replaced the manager.
    InProcessServiceManager* Gestionnaire = nullptr;
    uint64_t FHorloge = 0;
    QStringList Messages;
    QStringList Questions;
    // Questions are answered yes unless a test sets this to false before the action that asks.
    bool Reponse = true;
};

TEST_F(FrameConfigAdminWindows, APrefixAlreadyReservedIsSelectedAndNotReservedTwice)
{
    TAdminConfigHttp(FStore).CreerReservation(TypeReservationUrl::Create(QStringLiteral("http://+:8080/planning/"), "D:(A;;GX;;;BU)"));
    // The second reservation gives the selection check a meaning, since with a single row the
    // right one could be selected by chance. It also makes the expected count 2: a third entry
    // would mean the prefix had been reserved again.
    TAdminConfigHttp(FStore).CreerReservation(TypeReservationUrl::Create(QStringLiteral("http://+:80/autre/"), "D:(A;;GX;;;BU)"));
    const auto f = Creer(true);
    TypeParamConfigAdminWindows p;
    p.Affichages = {C::cawServeurHttp};
    p.UrlAReserver = QStringLiteral("http://+:8080/planning/");
    EXPECT_TRUE(f->Initialiser(p, nullptr, nullptr));
    Notices();
    EXPECT_EQ(Messages, QStringList{QStringLiteral("3 Le préfixe d'URL http://+:8080/planning/ est déjà réservé.")});
    EXPECT_EQ(TAdminConfigHttp(FStore).ListerReservationsUrl().size(), 2);
    // An empty selection gives -1 through the default of value(), and the assertion below then
    // stops the test before the cell is read. Rows count from 0 at the first data row here,
    // without the fixed rows.
    const int ligne = TFrameConfigAdminWindows::LignesSelectionnees(f->ListeReservations).value(0, -1);
    ASSERT_GE(ligne, 0);
    EXPECT_EQ(TFrameConfigAdminWindows::TexteCellule(f->ListeReservations, 1, ligne), p.UrlAReserver);
    // a new prefix is reserved with the execute right of the users, then said once
    Messages.clear();
    // A new frame is opened on the same store, with the reservations already there, so this also
    // covers adding to a store that is not empty.
    const auto g = Creer(true);
    p.UrlAReserver = QStringLiteral("https://+:8443/planning/");
    EXPECT_TRUE(g->Initialiser(p, nullptr, nullptr));
    Notices();
    EXPECT_EQ(Messages, QStringList{QStringLiteral("3 Le préfixe d'URL https://+:8443/planning/ est maintenant réservé")});
    // The search takes its argument both ways: it is given a prefix with no rights, and on success
    // it fills in the rights found in the store. That is why r starts with an empty Sddl.
    TypeReservationUrl r = TypeReservationUrl::Create(p.UrlAReserver, QString());
    ASSERT_TRUE(TAdminConfigHttp(FStore).ChercherReservationParPrefixe(r));
    EXPECT_EQ(r.Sddl, QStringLiteral("D:(A;;GX;;;BU)"));
}

TEST_F(FrameConfigAdminWindows, RightsHoldingGAShowListenAndDelegateAndAnUnchangedSaveTouchesNothing)
{
    const QString prefixe = QStringLiteral("http://+:8080/planning/");
    TAdminConfigHttp(FStore).CreerReservation(TypeReservationUrl::Create(prefixe, "D:(A;;GA;;;BU)(A;;GX;;;NS)"));
    const auto f = Creer(true);
    TypeParamConfigAdminWindows p;
    p.Affichages = {C::cawServeurHttp};
    ASSERT_TRUE(f->Initialiser(p, nullptr, nullptr));
    QStringList montres;
    QString reponse;
    f->EditerDroits = [&](const QString& APrefixe, const QString& ASddl) {
        montres.append(APrefixe + u' ' + ASddl);
        // A null answer stands for a user who confirms the editor without changing anything. The
        // test is on isNull, so an empty but non-null string would count as an edit.
        return reponse.isNull() ? ASddl : reponse;
    };
    TFrameConfigAdminWindows::SelectionnerLigne(f->ListeReservations, 0);
    // Reads the rights back from the store rather than from the list on screen. If the prefix is
    // no longer found the result is a null string, so a lost reservation fails the comparisons
    // too.
    const auto sddl = [&] {
        TypeReservationUrl r = TypeReservationUrl::Create(prefixe, QString());
        return TAdminConfigHttp(FStore).ChercherReservationParPrefixe(r) ? r.Sddl : QString();
    };
    // The whole file is kept, not just the rights, so a change to any part of it is noticed. If it
    // cannot be opened the result is empty, and the assertion on the second opening reports the
    // problem.
    const QByteArray avant = [&] {
        QFile fichier(FStore);
        return fichier.open(QIODevice::ReadOnly) ? fichier.readAll() : QByteArray();
    }();
    // "GA" is shown as both rights: listen (GX) and delegate (GW)
    f->ModifierDroitsReservationSelectionnee();
    // Worked through for the stored text: (A;;GA;;;BU) is shown as (A;;GXGW;;;BU), while
    // (A;;GX;;;NS) holds a single right and stays as it is. The editor returns this expanded form,
    // so the frame must see it as equal to the stored GA for the save to be skipped.
    EXPECT_EQ(montres, QStringList{prefixe + QStringLiteral(" D:(A;;GXGW;;;BU)(A;;GX;;;NS)")});
    QFile fichier(FStore);
    ASSERT_TRUE(fichier.open(QIODevice::ReadOnly));
    EXPECT_EQ(fichier.readAll(), avant);
    fichier.close();
    // both rights again become "GA"; the first "D:AR" becomes "D:"
    reponse = QStringLiteral("D:AR(A;;GXGW;;;NS)");
    // The edit acts on the selected row, so the row is selected again before each call instead of
    // counting on the selection to survive the previous save.
    TFrameConfigAdminWindows::SelectionnerLigne(f->ListeReservations, 0);
    f->ModifierDroitsReservationSelectionnee();
    // The edited text replaces the old rights as a whole. The entry for BU is gone because the
    // answer did not contain it; nothing is merged with what was stored.
    EXPECT_EQ(sddl(), QStringLiteral("D:(A;;GA;;;NS)"));
    EXPECT_TRUE(Messages.isEmpty()) << Messages.join(u'|').toStdString();
    // rights that cannot be read are refused, the reservation kept
    reponse = QStringLiteral("D:(A;;GX;;;BU");
    TFrameConfigAdminWindows::SelectionnerLigne(f->ListeReservations, 0);
    f->ModifierDroitsReservationSelectionnee();
    EXPECT_EQ(sddl(), QStringLiteral("D:(A;;GA;;;NS)"));
    // Messages was still empty after the two earlier edits, so this single message comes from the
    // text whose last parenthesis is missing.
    EXPECT_EQ(Messages.size(), 1);
}

TEST_F(FrameConfigAdminWindows, WithoutRootTheListsAreReadOnlyAndOneNoticeSaysIt)
{
    const auto f = Creer(false);
    TypeParamConfigAdminWindows p;
    p.Affichages = {C::cawServeurHttp, C::cawServices};
    p.UrlAReserver = QStringLiteral("http://+:8080/planning/");
    // The folder does not exist beforehand, so its absence at the end shows that opening without
    // rights creates nothing on disk.
    p.DossierConfig = FDossier.filePath(QStringLiteral("jamais"));
    // Lacking rights is not a failure: the pages are still shown for consultation, hence true. The
    // prefix to reserve is dropped without a notice of its own, which is why the list below has
    // exactly one entry.
    EXPECT_TRUE(f->Initialiser(p, nullptr, nullptr));
    Notices();
    EXPECT_EQ(Messages, QStringList{QStringLiteral("0 Il faut être administrateur Windows pour modifier ces paramètres, vous "
                                                   "ne pourrez que les consulter.")});
    EXPECT_TRUE(TAdminConfigHttp(FStore).ListerReservationsUrl().isEmpty());
    EXPECT_FALSE(QDir(p.DossierConfig).exists());
    EXPECT_FALSE(f->EdPortTcp->isEnabled());
    // a button pressed all the same (a synthetic event) changes nothing
    EXPECT_THROW(f->ReserverPrefixe(QStringLiteral("http://+:81/")), Exception);
    // The exception alone would not show that nothing was written before it was thrown, so the
    // store is read again.
    EXPECT_TRUE(TAdminConfigHttp(FStore).ListerReservationsUrl().isEmpty());
}

TEST_F(FrameConfigAdminWindows, ClosingWithAnHttpsPrefixWithoutBindingAsksAndNoShowsTheBindings)
{
    const auto f = Creer(true);
    TypeParamConfigAdminWindows p;
    p.Affichages = {C::cawServeurHttp};
    // Opening the frame reserves this prefix, and the store holds no certificate binding for port
    // 8443. That combination is what makes closing ask a question.
    p.UrlAReserver = QStringLiteral("https://+:8443/planning/");
    ASSERT_TRUE(f->Initialiser(p, nullptr, nullptr));
    Reponse = false;
    EXPECT_FALSE(f->FermetureAutorisee());
    ASSERT_EQ(Questions.size(), 1);
    EXPECT_TRUE(Questions[0].endsWith(QStringLiteral("\r\nSouhaitez-vous malgré tout fermer cette fenêtre ?")));
    // Answering no leads the user to the missing step: the port is taken from the prefix, 8443
    // here, and the bindings tab comes to the front.
    EXPECT_EQ(f->EdPortTcp->value(), 8443);
    EXPECT_EQ(f->Onglets->currentWidget(), f->OngletLiaisons);
    Reponse = true;
    // Yes is enough to close, although there is still no binding. The question warns but does not
    // block.
    EXPECT_TRUE(f->FermetureAutorisee());
}

TEST_F(FrameConfigAdminWindows, StartingThreeServicesWhereTheSecondFailsLeavesTheThirdUntouched)
{
    AjouterService("VelloriaMD20241Service1", "Alpha", 1);
    AjouterService("VelloriaMD20241Service2", "Beta", 1);
    AjouterService("VelloriaMD20241Service3", "Gamma", 1);
    // Stands in for the service's own start. A non-zero result is a failure, and the state is then
    // left alone; on success the hook has to set Running itself before returning 0. The name is
    // tested by its last character, so Service2 is the one that fails.
    Gestionnaire->OnStart = [](const QString& ANom, InProcessServiceManager::Service& AService) -> uint32_t {
        if (ANom.endsWith(u'2')) return WinErr::ERROR_GEN_FAILURE;
        AService.Status.State = ServiceState::Running;
        return 0;
    };
    Gestionnaire->Calls.clear();
    const auto f = Creer(true);
    TypeParamConfigAdminWindows p;
    p.Affichages = {C::cawServices};
    ASSERT_TRUE(f->Initialiser(p, nullptr, nullptr));
    // in the list's order (by title): Alpha, Beta, Gamma
    ASSERT_EQ(f->ListeServices->GetRowCount() - f->ListeServices->GetFixedRows(), 3);
    // The action's text follows the selection: with several rows selected it is in the plural.
    f->ListeServices->ToutSelectionner();
    EXPECT_EQ(f->ActionLancerService->text(), QStringLiteral("Lancer les services"));
    f->LancerServices();
    // One question covers the whole selection; the services are not confirmed one by one.
    EXPECT_EQ(Questions, QStringList{QStringLiteral("Voulez-vous vraiment démarrer les services ?")});
    EXPECT_TRUE(Gestionnaire->Calls.contains(QStringLiteral("start VelloriaMD20241Service1")));
    EXPECT_TRUE(Gestionnaire->Calls.contains(QStringLiteral("start VelloriaMD20241Service2")));
    // The run stops at the first failure. Alpha is started, Beta is requested and fails, and no
    // request is sent for Gamma, so its state is still the one given by AjouterService.
    EXPECT_FALSE(Gestionnaire->Calls.contains(QStringLiteral("start VelloriaMD20241Service3")));
    EXPECT_EQ(Gestionnaire->Services[QStringLiteral("VelloriaMD20241Service3")].Status.State, ServiceState::Stopped);
    ASSERT_EQ(Messages.size(), 1);
    // The message names the service by its display name, made of the prefix added in
    // AjouterService and the title Beta. Only the start is compared, leaving the detail that
    // follows free to vary.
    EXPECT_TRUE(Messages[0].startsWith(QStringLiteral("3 L'opération sur le service Velloria - Beta n'a pas pu être effectuée !")))
        << Messages[0].toStdString();
}

TEST_F(FrameConfigAdminWindows, AServiceRequestIsCarriedOutWithItsNoticesAndNoPage)
{
    const auto f = Creer(true);
    TypeParamConfigAdminWindows p;
    // Affichages stays empty: the request is carried out by Initialiser itself, which returns
    // false because there is no page to show. A caller must not take that false for the failure of
    // the request.
    p.ServiceWindows.Action = TypeGenreActionServiceWindows::GASW_Arret;
    p.ServiceWindows.Identifiant = QStringLiteral("ssh");
    EXPECT_FALSE(f->Initialiser(p, nullptr, nullptr));
    Notices();
    ASSERT_EQ(Messages.size(), 1);
    EXPECT_TRUE(Messages[0].startsWith(QStringLiteral("0 La requête de configuration est refusée (Identifiant)")));
    // an unknown action: reported, or nothing at all in silent mode
    for (const bool silencieux : {false, true}) {
        Messages.clear();
        const auto g = Creer(true);
        // The identifier is still "ssh", which was refused above, yet the message expected now is
        // the general one. An unknown action is thus answered without the identifier being
        // reported.
        p.ServiceWindows.Action = static_cast<TypeGenreActionServiceWindows>(255);
        p.ModeSilencieux = silencieux;
        EXPECT_FALSE(g->Initialiser(p, nullptr, nullptr));
        Notices();
        EXPECT_EQ(Messages, silencieux ? QStringList() : QStringList{QStringLiteral("0 Veuillez renouveler l'opération plus tard.")});
    }
    // Calls is not cleared in this test, so the check covers all three frames: none of these
    // requests reached the service manager.
    EXPECT_TRUE(Gestionnaire->Calls.isEmpty());
}

TEST_F(FrameConfigAdminWindows, BindingsAreMadeFromATrustedServerCertificateWhoseKeyOnlyTheGroupReads)
{
    // The certificate stores are redirected into the temporary folder. The setting outlives the
    // frame and TearDown does not touch it, so the test restores it in its last line.
    DefinirDossiersMagasinsCertificats(FDossier.filePath(QStringLiteral("utilisateur")), FDossier.filePath(QStringLiteral("machine")));
    QDir().mkpath(FDossier.filePath(QStringLiteral("machine/MY")));
    QDir().mkpath(FDossier.filePath(QStringLiteral("machine/ROOT")));
    const RefPtr<ICertificat> autorite = FabriquerAutoriteEssai(QStringLiteral("Autorité d'essai"));
    // The authority goes into the machine's ROOT store so that the chain of the certificate made
    // below ends at a trusted root. The certificate itself goes into MY, where the frame looks for
    // those it can bind.
    OuvrirMagasinCertificats(QStringLiteral("ROOT"), true)->AjouterCertificat(autorite.Get(), QString());
    TypeCertificatEssai type;
    type.Sujet = QStringLiteral("planning.exemple.fr");
    const RefPtr<ICertificat> certificat = FabriquerCertificatEssai(type, autorite.Get());
    const RefPtr<IMagasinCertificats> my = OuvrirMagasinCertificats(QStringLiteral("MY"), true);
    my->AjouterCertificat(certificat.Get(), QString());
    // The private key lies beside the certificate in the store's folder, named after the SHA-1
    // fingerprint in hexadecimal with the extension .key.
    const QString cle = my->GetHandle() + u'/' + certificat->GetEmpreinteSha1().EnHexa() + QStringLiteral(".key");
    const auto f = Creer(true);
    TypeParamConfigAdminWindows p;
    p.Affichages = {C::cawServeurHttp};
    ASSERT_TRUE(f->Initialiser(p, nullptr, nullptr));
    QStringList choix;
    // Takes the first certificate offered and keeps the list, so the test can tell both what was
    // offered and whether the choice was opened at all. With nothing to offer, value(0) returns an
    // empty string.
    f->ChoisirCertificat = [&](const QStringList& AChoix) {
        choix = AChoix;
        return AChoix.value(0);
    };
    // a host the certificate does not name fails the loop-back check, and nothing is bound
    f->EdPortTcp->setValue(8443);
    // With the IPv6 default off and the host on, two bindings remain to be made: one for the host
    // and one for the IPv4 default, which is left as the frame sets it.
    f->cbDefautIpV6->SetChecked(false);
    f->cbHote->SetChecked(true);
    f->edHote->setText(QStringLiteral("autre.exemple.fr"));
    f->CreerLiaisons();
    EXPECT_EQ(Messages.value(0), QStringLiteral("0 Ce certificat ne peut pas être utilisé pour identifier l'hôte autre.exemple.fr."));
    // The refused host stops the whole operation. The IPv4 default, which names no host, is not
    // created either, so no half-made set of bindings is left behind.
    EXPECT_TRUE(TAdminConfigHttp(FStore).ListerLiaisonsCertificats().isEmpty());
    EXPECT_EQ(choix.size(), 1);
    // its own host and the IPv4 default: two bindings on the port, the key given to the group
    Messages.clear();
    // Spaces and capitals are there on purpose: the host is trimmed and put in lower case before
    // it is compared and stored, giving planning.exemple.fr.
    f->edHote->setText(QStringLiteral(" Planning.Exemple.FR "));
    f->CreerLiaisons();
    EXPECT_EQ(Messages, QStringList{QStringLiteral("3 Liaisons créées avec succès")});
    const QList<TypeLiaisonCertificat> liaisons = TAdminConfigHttp(FStore).ListerLiaisonsCertificats();
    ASSERT_EQ(liaisons.size(), 2);
    EXPECT_EQ(liaisons[0].Hote, QStringLiteral("planning.exemple.fr"));
    for (const TypeLiaisonCertificat& l : liaisons) {
        EXPECT_EQ(l.StrPortTcp, QStringLiteral("8443"));
        EXPECT_EQ(l.Sha1Certificat.EnHexa(), certificat->GetEmpreinteSha1().EnHexa());
    }
    struct stat s {};
    ASSERT_EQ(::stat(QFile::encodeName(cle).constData(), &s), 0);
    // The mask drops the file type and keeps all permission bits, the special ones included. 0640
    // lets the owner read and write, the group read, and gives the others nothing.
    EXPECT_EQ(s.st_mode & 07777, 0640u);
    EXPECT_EQ(s.st_gid, 65534u);
    // port 0 is refused before anything is asked
    Messages.clear();
    choix.clear();
    f->EdPortTcp->setValue(0);
    f->CreerLiaisons();
    EXPECT_TRUE(Messages.value(0).startsWith(QStringLiteral("0 La requête de configuration est refusée (Port TCP)")));
    // An empty list means the choice of certificate was not opened: the port is checked first. It
    // had to be cleared above, since the earlier calls had filled it.
    EXPECT_TRUE(choix.isEmpty());
    DefinirDossiersMagasinsCertificats(QString(), QString());
}

TEST_F(FrameConfigAdminWindows, TheCreationLineReservesWhatIsEnteredWithEnterAndOnlyForRoot)
{
    TAdminConfigHttp(FStore).CreerReservation(TypeReservationUrl::Create(QStringLiteral("http://+:80/autre/"), "D:(A;;GX;;;BU)"));
    const auto f = Creer(true);
    TypeParamConfigAdminWindows p;
    p.Affichages = {C::cawServeurHttp};
    ASSERT_TRUE(f->Initialiser(p, nullptr, nullptr));
    TVWSkinListe* l = f->ListeReservations;
    ASSERT_TRUE(l->GetOkTOptions().Contient(TOkTOption::AvecCreation));
    QStringList ouverts;
    bool entree = false;
    QString saisi;
    // The prefix is passed both ways: it arrives holding the proposed text and leaves holding what
    // was typed. The text is replaced even when the answer is false, so the first case shows that
    // a cancelled entry is ignored whatever it contains.
    f->SaisirPrefixe = [&](QString& APrefixe) {
        ouverts.append(APrefixe);
        APrefixe = saisi;
        return entree;
    };
    // the prefix cell of the creation line opens the entry with the default prefix
    const auto creer = [&] {
        TypeToucheDeValidation fin = TypeToucheDeValidation::tvRetour;
        bool continuer = true;
        // The creation line is the last of the fixed rows, just above the data: with 2 fixed rows
        // it would be row 1 and the first reservation row 2. The column has number 1 but index 0.
        // Starting continuer at true makes sure the procedure itself sets it to false.
        l->GetInfoColonneParNumero(1)->AppliquerProcedureEdition(0, l->GetFixedRows() - 1, fin, continuer);
        EXPECT_FALSE(continuer);
    };
    saisi = QStringLiteral("http://+:8090/sans-entree/");
    creer();
    EXPECT_EQ(ouverts, QStringList{QStringLiteral("http://+:80/")});
    EXPECT_EQ(TAdminConfigHttp(FStore).ListerReservationsUrl().size(), 1);
    entree = true;
    saisi = QStringLiteral("http://+:8090/planning/");
    creer();
    Notices();
    EXPECT_EQ(Messages, QStringList{QStringLiteral("3 Le préfixe d'URL http://+:8090/planning/ est maintenant réservé")});
    ASSERT_EQ(f->Reservations().size(), 2);
    const int ligne = TFrameConfigAdminWindows::LignesSelectionnees(l).value(0, -1);
    ASSERT_GE(ligne, 0);
    // The list, Reservations() and DroitsReservations() share the same row numbering, so a
    // selected row can be used directly as an index into both. Any sorting has to keep the three
    // in step.
    EXPECT_EQ(f->Reservations()[ligne].PrefixeUrl, saisi);
    EXPECT_EQ(TFrameConfigAdminWindows::TexteCellule(l, 2, ligne), f->DroitsReservations()[ligne]);
    // what the checks refuse is said, and not reserved
    Messages.clear();
    // The port is above 65535, the highest TCP port, so the prefix has the right form but cannot
    // be reserved.
    saisi = QStringLiteral("http://+:99999/");
    creer();
    Notices();
    ASSERT_EQ(Messages.size(), 1);
    EXPECT_TRUE(Messages[0].startsWith(QStringLiteral("0 La requête de configuration est refusée"))) << Messages[0].toStdString();
    EXPECT_EQ(TAdminConfigHttp(FStore).ListerReservationsUrl().size(), 2);
    // the list's deletion asks, then deletes the selected row
    TFrameConfigAdminWindows::SelectionnerLigne(l, ligne);
    Messages.clear();
    // Calls the handler the list uses for a deletion, without going through the keyboard. The
    // handler works on the selected row, hence the selection made first; ligne is still valid
    // because the refused entry added nothing.
    l->SurSuppression(l);
    EXPECT_EQ(Questions.value(0), QStringLiteral("Confirmez-vous la suppression de la réservation du préfixe d'URL http://+:8090/planning/ ?"));
    EXPECT_EQ(TAdminConfigHttp(FStore).ListerReservationsUrl().size(), 1);
    // without root: no creation line, no deletion, no editing; a binding's certificate can still be viewed
    const auto g = Creer(false);
    ASSERT_TRUE(g->Initialiser(p, nullptr, nullptr));
    EXPECT_EQ(g->ListeReservations->GetOkTOptions(), TOkTOptions{});
    EXPECT_EQ(g->ListeLiaisons->GetOkTOptions(), TOkTOptions{TOkTOption::AvecModification});
    ouverts.clear();
    // The handler copied from the first frame still writes to ouverts and would accept the entry.
    // An empty list afterwards therefore means that the frame stopped before asking for a prefix.
    g->SaisirPrefixe = f->SaisirPrefixe;
    g->NouvelleReservation();
    EXPECT_TRUE(ouverts.isEmpty());
}

TEST_F(FrameConfigAdminWindows, TheListsDrawTheirRowsWithTheirTextsHeightsHintsAndGhosts)
{
    TAdminConfigHttp a(FStore);
    // Two entries in the rights are needed to get a text of at least two lines, without which the
    // row height could not be told from the default one.
    a.CreerReservation(TypeReservationUrl::Create(QStringLiteral("http://+:80/planning/"), "D:(A;;GX;;;BU)(A;;GA;;;NS)"));
    TypeLiaisonCertificat liaison;
    liaison.MasqueReseau = ChaineEnAdresseWinsock(AF_INET, QStringLiteral("0.0.0.0:8443"));
    liaison.Sha1Certificat.Valeur.fill(0xAB);
    a.CreerLiaisonCertificat(liaison);
    AjouterService("VelloriaMD20241Service1", "Alpha", 4);
    const auto f = Creer(true);
    TypeParamConfigAdminWindows p;
    p.Affichages = {C::cawServeurHttp, C::cawServices};
    ASSERT_TRUE(f->Initialiser(p, nullptr, nullptr));
    // a reservation's row is as high as its rights have lines
    TVWSkinListe* r = f->ListeReservations;
    const int lignesDroits = int(f->DroitsReservations().value(0).split(QStringLiteral("\r\n")).size());
    ASSERT_GE(lignesDroits, 2);
    // Two lines of rights give a row twice the default height. GetRowHeights counts rows from the
    // top of the grid, so the first reservation is at GetFixedRows(), whereas TexteFantome and
    // TexteCellule take 0 for it.
    EXPECT_EQ(r->GetRowHeights(r->GetFixedRows()), lignesDroits * r->GetDefaultRowHeight());
    EXPECT_EQ(f->TexteFantome(r, 0), QStringLiteral("http://+:80/planning/"));
    const TypeLiaisonCertificat& l = f->Liaisons().value(0);
    // The expected text is built from the binding as the frame holds it, so the test fixes the
    // layout, host:port ↔ certificate subject, without assuming what the subject is.
    EXPECT_EQ(f->TexteFantome(f->ListeLiaisons, 0), l.StrHote + u':' + l.StrPortTcp + QStringLiteral(" ↔ ") + l.ObjetCertificat);
    EXPECT_EQ(TFrameConfigAdminWindows::TexteCellule(f->ListeLiaisons, 2, 0), QStringLiteral("8443"));
    // the services' cells, and the hint of a cell is its text
    TVWSkinListe* s = f->ListeServices;
    const TypeInfosServiceNT& service = f->Services().value(0);
    // Held in column order, starting from column 1: attendus[0] is the title in column 1 and
    // attendus[3] the start mode in column 4. A version without numbers must give an empty cell.
    const QStringList attendus{service.Titre, service.Version.Numeros.isEmpty() ? QString() : service.Version.EnChaine(), service.EtatEnChaine(), service.ModeDemarrageEnChaine()};
    for (int c = 1; c <= 4; ++c) {
        EXPECT_EQ(TFrameConfigAdminWindows::TexteCellule(s, c, 0), attendus[c - 1]) << c;
        int32_t largeur = 0;
        // The hint is asked for with row 1 where TexteCellule takes row 0, and both mean the first
        // service: one numbering includes the header row, the other does not.
        EXPECT_EQ(s->SurAccederHint(s, c, 1, QString(), largeur), attendus[c - 1]) << c;
    }
    // Guards the loop above: without a service, value(0) would return a default object and the
    // comparisons could succeed on empty texts.
    EXPECT_FALSE(attendus[0].isEmpty());
    // the pop-up menu holds the three actions, for root only
    ASSERT_NE(f->MenuServices, nullptr);
    EXPECT_EQ(f->MenuServices->actions().size(), 3);
    EXPECT_EQ(s->PopupMenu(), f->MenuServices);
    const auto g = Creer(false);
    ASSERT_TRUE(g->Initialiser(p, nullptr, nullptr));
    EXPECT_EQ(g->MenuServices, nullptr);
}

TEST_F(FrameConfigAdminWindows, TheCertificateCellShowsTheBoundCertificateOrSaysItIsMissing)
{
    DefinirDossiersMagasinsCertificats(FDossier.filePath(QStringLiteral("utilisateur")), FDossier.filePath(QStringLiteral("machine")));
    QDir().mkpath(FDossier.filePath(QStringLiteral("machine/MY")));
    const RefPtr<ICertificat> autorite = FabriquerAutoriteEssai(QStringLiteral("Autorité d'essai"));
    TypeCertificatEssai type;
    type.Sujet = QStringLiteral("planning.exemple.fr");
    const RefPtr<ICertificat> certificat = FabriquerCertificatEssai(type, autorite.Get());
    OuvrirMagasinCertificats(QStringLiteral("MY"), true)->AjouterCertificat(certificat.Get(), QString());
    TAdminConfigHttp a(FStore);
    // Makes one binding of each sort: port 8443 refers to the certificate present in MY, port 9443
    // to the authority, which has not been added to that store.
    for (const RefPtr<ICertificat>& c : {certificat, autorite}) {
        TypeLiaisonCertificat l;
        l.MasqueReseau = ChaineEnAdresseWinsock(AF_INET, c == certificat ? QStringLiteral("0.0.0.0:8443") : QStringLiteral("0.0.0.0:9443"));
        l.Sha1Certificat = c->GetEmpreinteSha1();
        l.NomMagasin = QStringLiteral("MY");
        a.CreerLiaisonCertificat(l);
    }
    // Both cases must behave alike, since viewing a certificate changes nothing and stays open to
    // a user without root.
    for (const bool administrateur : {true, false}) {
        Messages.clear();
        const auto f = Creer(administrateur);
        TypeParamConfigAdminWindows p;
        p.Affichages = {C::cawServeurHttp};
        ASSERT_TRUE(f->Initialiser(p, nullptr, nullptr));
        Notices();
        // Drops the notices shown on opening, such as the one about missing administrator rights,
        // so that only the messages of the cell itself are compared.
        Messages.clear();
        QList<QPair<QString, QString>> montres;
        // The fields are copied while the certificate is at hand; keeping the pointer would tie
        // the test to the lifetime of an object it does not own.
        f->MontrerCertificat = [&](ICertificat* ACertificat) { montres = ChampsCertificat(ACertificat); };
        ASSERT_EQ(f->Liaisons().size(), 2);
        for (int i = 0; i < 2; ++i) {
            // The row is recognised by its fingerprint and not by its position, so the test does
            // not depend on the order in which the bindings are listed.
            const bool present = f->Liaisons()[i].Sha1Certificat.EnHexa() == certificat->GetEmpreinteSha1().EnHexa();
            montres.clear();
            Messages.clear();
            TypeToucheDeValidation fin = TypeToucheDeValidation::tvAucune;
            bool continuer = false;
            // Column number 3 has index 2, and data row i is at GetFixedRows() + i in the grid.
            f->ListeLiaisons->GetInfoColonneParNumero(3)->AppliquerProcedureEdition(2, f->ListeLiaisons->GetFixedRows() + i, fin,
                                                                                     continuer);
            if (present) {
                EXPECT_TRUE(Messages.isEmpty()) << Messages.join(u'|').toStdString();
                QHash<QString, QString> champs;
                for (const auto& c : montres) champs.insert(c.first, c.second);
                EXPECT_TRUE(champs.value(QStringLiteral("Délivré à")).contains(QStringLiteral("planning.exemple.fr")));
                EXPECT_TRUE(champs.value(QStringLiteral("Délivré par")).contains(QStringLiteral("Autorité d'essai")));
                // The window shows the fingerprint in capitals with colons, the store gives it as
                // plain hexadecimal. Both are brought to one form first: "AB:CD" becomes "ABCD".
                EXPECT_EQ(champs.value(QStringLiteral("Empreinte SHA-1")).remove(u':'), certificat->GetEmpreinteSha1().EnHexa().toUpper());
                EXPECT_TRUE(champs.value(QStringLiteral("Noms alternatifs du sujet")).contains(QStringLiteral("planning.exemple.fr")));
                EXPECT_EQ(champs.value(QStringLiteral("Clé privée")), QStringLiteral("Présente dans le magasin"));
            } else {
                EXPECT_TRUE(montres.isEmpty());
                EXPECT_EQ(Messages, QStringList{QStringLiteral("0 Certificat %1 introuvable dans le magasin de certificats MY de "
                                                               "l'ordinateur local")
                                                    .arg(autorite->GetEmpreinteSha1().EnHexa())});
            }
        }
    }
    DefinirDossiersMagasinsCertificats(QString(), QString());
}

TEST_F(FrameConfigAdminWindows, PemFilesAreImportedWithTheirKeyForTheGroupAndUnreadableOnesAreRefused)
{
    DefinirDossiersMagasinsCertificats(FDossier.filePath(QStringLiteral("utilisateur")), FDossier.filePath(QStringLiteral("machine")));
    QDir().mkpath(FDossier.filePath(QStringLiteral("machine/MY")));
    const RefPtr<ICertificat> autorite = FabriquerAutoriteEssai(QStringLiteral("Autorité d'essai"));
    // Returns the full path of the file. The QFile is closed when the lambda ends, so the bytes
    // are on disk before the import opens the file.
    const auto ecrire = [&](const QString& ANom, const QByteArray& AOctets) {
        QFile f(FDossier.filePath(ANom));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(AOctets);
        return f.fileName();
    };
    // One import to try. CleAPart has a meaning only together with AvecCle: it moves the key from
    // the certificate's file to one of its own.
    struct TCas
    {
        const char* Nom;
        bool AvecCle;       // the key, in the file or beside it
        bool CleAPart;
        bool Illisible;
    };
    const TCas cas[] = {{"certificate and key in one file", true, false, false},
                        {"key in its own file", true, true, false},
                        {"certificate alone", false, false, false},
                        {"not a certificate", false, false, true}};
    const auto f = Creer(true);
    int n = 0;
    for (const TCas& c : cas) {
        Messages.clear();
        TypeCertificatEssai type;
        // The number changes the subject and the file names, so each case has its own certificate.
        // The search by fingerprint cannot then find one imported by an earlier case.
        type.Sujet = QStringLiteral("hote%1.exemple.fr").arg(++n);
        const RefPtr<ICertificat> certificat = FabriquerCertificatEssai(type, autorite.Get());
        // The unreadable case keeps valid BEGIN and END lines around content that is no
        // certificate, so the refusal must come from reading the content and not from a missing
        // header.
        QByteArray contenu = c.Illisible ? QByteArray("-----BEGIN CERTIFICATE-----\nAAAA\n-----END CERTIFICATE-----\n")
                                         : PemCertificat(certificat.Get());
        if (c.AvecCle && !c.CleAPart) contenu += PemCle(certificat.Get());
        const QString fichier = ecrire(QStringLiteral("import%1.pem").arg(n), contenu);
        const QString cle = c.CleAPart ? ecrire(QStringLiteral("import%1.key").arg(n), PemCle(certificat.Get())) : QString();
        f->ImporterCertificat(fichier, QString(), cle);
        const RefPtr<ICertificat> trouve =
            OuvrirMagasinCertificats(QStringLiteral("MY"), true)->ChercherParEmpreinte(certificat->GetEmpreinteSha1());
        const QString fichierCle = FDossier.filePath(QStringLiteral("machine/MY/")) + certificat->GetEmpreinteSha1().EnHexa() +
                                   QStringLiteral(".key");
        if (c.Illisible) {
            EXPECT_EQ(Messages.size(), 1) << c.Nom;
            EXPECT_TRUE(Messages.value(0).startsWith(QStringLiteral("0 "))) << c.Nom << ' ' << Messages.value(0).toStdString();
            // Nothing was imported, so the checks on the store and the key file do not apply to
            // this case.
            continue;
        }
        ASSERT_TRUE(trouve) << c.Nom;
        // A certificate without a key is accepted, not refused; it is simply marked as having
        // none, and no key file may appear for it.
        EXPECT_EQ(trouve->PossedeClePrivee(), c.AvecCle) << c.Nom;
        EXPECT_TRUE(Messages.value(0).startsWith(QStringLiteral("3 Le certificat "))) << c.Nom << ' ' << Messages.value(0).toStdString();
        struct stat s {};
        if (c.AvecCle) {
            ASSERT_EQ(::stat(QFile::encodeName(fichierCle).constData(), &s), 0) << c.Nom;
            EXPECT_EQ(s.st_mode & 07777, 0640u) << c.Nom;
            EXPECT_EQ(s.st_gid, 65534u) << c.Nom;
        } else {
            EXPECT_NE(::stat(QFile::encodeName(fichierCle).constData(), &s), 0) << c.Nom;
        }
    }
    // a file over 1 MiB is not read
    Messages.clear();
    // 1024 * 1024 + 1 is 1048577 bytes, the first size beyond the limit.
    f->ImporterCertificat(ecrire(QStringLiteral("grand.pem"), QByteArray(1024 * 1024 + 1, 'A')), QString());
    EXPECT_EQ(Messages, QStringList{QStringLiteral("0 Le fichier \"%1\" ne contient pas de certificat lisible.")
                                        .arg(FDossier.filePath(QStringLiteral("grand.pem")))});
    DefinirDossiersMagasinsCertificats(QString(), QString());
}

TEST_F(FrameConfigAdminWindows, TheSkinnedWindowTakesTheTitleAndAsksTheFrameBeforeClosing)
{
    // The window builds its own frame, so Creer cannot be used: the administrator's answer is set
    // before construction, and the handlers are attached to the inner frame afterwards.
    TFrameConfigAdminWindows::DefinirAdministrateur([] { return true; });
    std::unique_ptr<TFicheConfigAdminWindowsSkinnee> fiche(new TFicheConfigAdminWindowsSkinnee(nullptr, FStore));
    TFrameConfigAdminWindows* f = fiche->Frame();
    f->AfficherMessage = [this](const QString& AMessage, uint8_t AGenre) { Messages.append(QString::number(AGenre) + u' ' + AMessage); };
    f->Confirmer = [this](const QString& AQuestion) {
        Questions.append(AQuestion);
        return Reponse;
    };
    TypeParamConfigAdminWindows p;
    p.Affichages = {C::cawServeurHttp};
    p.Titre = QStringLiteral("Paramètres du serveur");
    p.UrlAReserver = QStringLiteral("https://+:8443/planning/");
    ASSERT_TRUE(fiche->Initialiser(p, nullptr, nullptr));
    EXPECT_EQ(fiche->windowTitle(), p.Titre);
    fiche->show();
    Reponse = false;
    // close() returns false when the window refuses the close event. Here the refusal comes from
    // the frame, whose question about the https prefix without a binding was answered no.
    EXPECT_FALSE(fiche->close());
    EXPECT_EQ(Questions.size(), 1);
    EXPECT_EQ(f->Onglets->currentWidget(), f->OngletLiaisons);
    Reponse = true;
    // The same window is shown again below, so closing must hide it and not delete it; with
    // Qt::WA_DeleteOnClose, fiche would be left pointing to a destroyed object.
    EXPECT_TRUE(fiche->close());
    // Escape in a list with a selected row closes the window too (asking the frame first)
    fiche->show();
    TFrameConfigAdminWindows::SelectionnerLigne(f->ListeReservations, 0);
    Questions.clear();
    Reponse = false;
    QKeyEvent echap(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // The key goes to the inner widget of the list, as it would with the focus there. sendEvent
    // delivers it before returning and does not take ownership, so an event on the stack can be
    // sent and used again below.
    QCoreApplication::sendEvent(f->ListeReservations->Liste(), &echap);
    // Questions was cleared before the key, so exactly one means that Escape led to a single
    // request to close.
    EXPECT_EQ(Questions.size(), 1);
    EXPECT_TRUE(fiche->isVisible());
    Reponse = true;
    QCoreApplication::sendEvent(f->ListeReservations->Liste(), &echap);
    EXPECT_FALSE(fiche->isVisible());
}

} // namespace
