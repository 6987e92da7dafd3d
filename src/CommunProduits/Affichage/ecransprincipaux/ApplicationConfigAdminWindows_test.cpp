/*
 * Runs the Windows-configuration mode inside the test process with test services and a test
 * window, and checks what it registers, shows and takes down. A helper builds the mode, gives it
 * factories and runs it, while the services and the window append lines to one shared journal,
 * many with the registration state of that moment. Comparing the whole journal checks the order of
 * creation and release. The journal, messages and received request outlive a case and are cleared
 * when a helper is built. The last case starts the program as a separate process and reads its
 * standard error.
 */
#include "application/SessionsClientsHttpEssai_testsupport.h"
#include "CommunProduits/Affichage/ecransprincipaux/ApplicationConfigAdminWindows.h"

#include "CommunProduits/Affichage/controles/GestionSkin.h"
#include "CommunProduits/Affichage/drawing/MessageSimple.h"
#include "CommunProduits/Affichage/html/GestionCacheImages.h"
#include "application/FichePrincipale.h"
#include "application/IdentiteEssai_testsupport.h"
#include "core/Exception.h"
#include "core/execution/MainLoopServices.h"
#include "core/execution/ServicesApplication.h"
#include "testing/CheminsEssai.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

QStringList GJournalConfig;
QStringList GMessagesConfig;
void NoterMessageConfig(const QString& AMessage, const QString&) { GMessagesConfig.append(AMessage); }

// Asks the process-wide extension dictionary, so the answer covers what the mode has registered at
// the time of the call.
bool ConnuConfig(const TGUID& AGuid)
{
    return TSingletonDictionnaireExtensions::GetDictionnaireExtensions()->Connait(AGuid);
}

// What is registered at a moment: the update client, the sessions, the image cache, the message
// stack, the skin manager.
QString EtatConfig()
{
    // Gives for example "maj 0 sessions 1 images 1 pile 1 skin 1" when only the update client is
    // absent. The expected journals spell these lines out, so a change to this format must be
    // carried into them.
    return QStringLiteral("maj %1 sessions %2 images %3 pile %4 skin %5")
        .arg(int(ConnuConfig(IClientSvcMaj::IID)))
        .arg(int(ConnuConfig(ISessionsClientsHttp::IID)))
        .arg(int(ConnuConfig(IGestionCacheImages::IID)))
        .arg(int(ConnuConfig(IPileGestionMessageSimple::IID)))
        .arg(int(ConnuConfig(IGestionSkin::IID)));
}

// Both of its journal lines are expected to show "sessions 0". The object is built by the factory
// before the mode can register it, and at the end its registration is withdrawn before the object
// itself is destroyed.
class TSessionsEssai : public TSessionsClientsHttpEssai
{
    VW_CLASS(TSessionsEssai, TSessionsClientsHttpEssai)
public:
    TSessionsEssai() { GJournalConfig.append("sessions : " + EtatConfig()); }
    ~TSessionsEssai() override { GJournalConfig.append("sessions libérées : " + EtatConfig()); }
};

// Its creation line is expected to show "maj 0 sessions 1": the HTTP sessions are already
// registered when the update client is built. Its release line shows the same state, which proves
// that the client goes before the sessions it was given.
class TClientSvcMajEssai : public TAvecInterfaces<TObjetInterfacable, ISourceJournalEvenements, IClientSvcMaj>
{
    VW_CLASS(TClientSvcMajEssai, TObjetInterfacable)
public:
    TClientSvcMajEssai() : inherited(true) { GJournalConfig.append("client : " + EtatConfig()); }
    ~TClientSvcMajEssai() override { GJournalConfig.append("client libéré : " + EtatConfig()); }
    // this mode only registers the client: nothing here is called
    TDocumentDOM GetJournal(const QStringList&, int32_t) override { return {}; }
    TDocumentDOM GetExtractionJournal() override { return {}; }
    bool EstConnecte() override { return false; }
    bool ServiceTelechargementAccessible() override { return false; }
    TypeParamClientSvcMaj GetParam() override { return {}; }
    void SetParam(const TypeParamClientSvcMaj&) override {}
    RefPtr<IInformationApplication> GetInformationApplication() override { return {}; }
    TypeVersion GetMeilleureVersion() override { return {}; }
    void SetMeilleureVersion(const TypeVersion&) override {}
    void Demarrer() override {}
    void AttendreConnexionServiceMaj() override {}
    bool LancerMiseAJour() override { return false; }
    bool MajProgrammee(TypeProduitVelloriaWorks&, TypeGenreApplicationVelloria&, TypeVersion&, int32_t&,
                       TypeNatureDelaiAvantMaj&) override
    {
        return false;
    }
    void Abonner(IAbonneClientSvcMaj*) override {}
    void Desabonner(IAbonneClientSvcMaj*) override {}
    RefPtr<IClientBasNiveauSvcMaj> GetClientBasNiveau() override { return {}; }
};

// The configuration window: notes what it was given; accepts or refuses the request.
class TFicheConfigEssai : public IFicheConfigAdminWindows
{
public:
    explicit TFicheConfigEssai(bool AAccepter) : FAccepter(AAccepter) {}
    ~TFicheConfigEssai() override
    {
        // The widget is a member, so it still exists while this destructor body runs and its
        // visibility can be read. The line tells a window that was shown (1) from one released
        // without being shown (0).
        GJournalConfig.append(QStringLiteral("fenêtre libérée : visible %1").arg(int(FFenetre.isVisible())));
    }
    QWidget* Fenetre() override { return &FFenetre; }
    bool Preparer(const TypeParamConfigAdminWindows& AParam, ISessionsClientsHttp* ASessions, IAttente* AAttente) override
    {
        // Kept in a static member because the mode owns the window and has destroyed it by the
        // time the test reads the request.
        Recue = AParam;
        FFenetre.setWindowTitle(AParam.Titre);
        // Records that the sessions and the wait object were passed, and that this widget was
        // already the main form when the request reached it.
        GJournalConfig.append(QStringLiteral("fenêtre : sessions %1 attente %2 principale %3")
                                  .arg(int(ASessions != nullptr))
                                  .arg(int(AAttente != nullptr))
                                  .arg(int(FichePrincipale() == &FFenetre)));
        // The zero-delay timer fires only once an event loop runs, so the "boucle" line proves
        // that the loop was entered, and the same callback then ends it. A refusal arms no timer,
        // so a mode that entered its loop anyway would be caught by the guard in Executer. The
        // callback uses this, so the window must live as long as the loop.
        if (FAccepter)
            QTimer::singleShot(0, [this] {
                GJournalConfig.append(QStringLiteral("boucle : visible %1 ").arg(int(FFenetre.isVisible())) + EtatConfig());
                TApplicationVelloriaVcl::Terminer();
            });
        return FAccepter;
    }
    static inline TypeParamConfigAdminWindows Recue;

private:
    QWidget FFenetre;
    bool FAccepter;
};

// One run of the mode with its own temporary folder. The constructor prepares everything up to
// Execute, and the destructor undoes the process-wide changes so that the next case starts from
// the same state.
struct TModeEssai
{
    QTemporaryDir Dossier;
    // The mode is created with NewObject, hence the matching deleter instead of plain delete.
    std::unique_ptr<TApplicationConfigAdminWindows, FreeObjectDeleter> Mode;
    TAfficheurMessageApplication Precedent;
    int32_t FichesCreees = 0;
    int32_t ClientsCrees = 0;

    // AAccepter: the window's answer; ALecteur: the request's reader (none when nil).
    TModeEssai(const QString& ARequete, bool AAccepter,
               std::function<TypeParamConfigAdminWindows(const QString&)> ALecteur)
    {
        GJournalConfig.clear();
        GMessagesConfig.clear();
        TFicheConfigEssai::Recue = {};
        // From here on application messages go to the list instead of a box that would wait for a
        // click. The previous handler is kept for the destructor.
        Precedent = DefinirAfficheurMessageApplication(&NoterMessageConfig);
        const RefPtr<IInformationApplication> information = NouvelleInformationEssai();
        Mode.reset(NewObject<TApplicationConfigAdminWindows>(information.Get(), ARequete));
        // Special folders resolve to the temporary folder, and this must be in place before
        // Execute, because the sessions factory below expects a folder service.
        Mode->AjouterExtension(IDossierSpecial::IID,
                               static_cast<IDossierSpecial*>(NewObject<TDossierEssai>(Dossier.path())));
        TPiecesConfigAdminWindows pieces;
        // An empty function is passed on as it is, which is how a case expresses that the mode has
        // no request reader.
        pieces.LireRequete = std::move(ALecteur);
        pieces.CreerSessionsClientsHttp = [](IInformationApplication* AInformation, IDossierSpecial* ADossiers, bool) {
            EXPECT_NE(AInformation, nullptr);
            EXPECT_NE(ADossiers, nullptr);
            return RefPtr<ISessionsClientsHttp>(NewObject<TSessionsEssai>());
        };
        // This factory and the next one capture this to count their calls, so the helper has to
        // stay at the same address for as long as the mode may call them.
        pieces.CreerClientSvcMaj = [this](IInformationApplication*, IAttente* AAttente,
                                          TPersistanceParametresApplicatif* AParametres, ISessionsClientsHttp* ASessions,
                                          const QString& AVersion) {
            ++ClientsCrees;
            EXPECT_NE(AAttente, nullptr);
            EXPECT_NE(ASessions, nullptr);
            EXPECT_TRUE(AVersion.isEmpty());
            // The update client must receive a settings store whose file name ends in
            // "config.xcfg". The null test comes first, so a missing store fails the expectation
            // instead of crashing.
            EXPECT_TRUE(AParametres && AParametres->GetNomFichier().endsWith(QStringLiteral("config.xcfg")));
            return RefPtr<IClientSvcMaj>(NewObject<TClientSvcMajEssai>());
        };
        pieces.CreerFiche = [this, AAccepter]() -> std::unique_ptr<IFicheConfigAdminWindows> {
            ++FichesCreees;
            return std::make_unique<TFicheConfigEssai>(AAccepter);
        };
        Mode->DefinirPieces(std::move(pieces));
    }
    ~TModeEssai()
    {
        // The mode goes first, while the message handler and the temporary folder are still in
        // place for its release.
        Mode.reset();
        // the mode terminated the application, before its loop when nothing was shown: a new main
        // loop clears the flag
        { const MainLoopServices remiseAZero; }
        DefinirAfficheurMessageApplication(Precedent);
        TServicesApplication::ActiverDeclenchementBouclePrincipale(false);
    }
    void Executer()
    {
        // a mode that would never end fails the case instead of hanging it
        QTimer garde;
        garde.setSingleShot(true);
        QObject::connect(&garde, &QTimer::timeout, [] {
            // The extra journal line makes the exact comparison of the journal fail, so a run
            // ended by the guard after 10 s cannot pass for a normal one.
            GJournalConfig.append(QStringLiteral("boucle sans fin"));
            TApplicationVelloriaVcl::Terminer();
        });
        garde.start(10000);
        Mode->Execute();
    }
};

// Asks for one display only, whereas a run without a request gets two, so the two sources of
// parameters cannot be confused.
TypeParamConfigAdminWindows Requete(bool ASignalement)
{
    TypeParamConfigAdminWindows p;
    p.Titre = QStringLiteral("Réservation d'adresse");
    p.Affichages = {TypeAffichageConfigAdminWindows::cawServeurHttp};
    p.SignalementSvcMiseAJour = ASignalement;
    return p;
}

} // namespace

TEST(ApplicationConfigAdminWindows, WithoutRequestBothDisplaysAndTheExecutableAsTitle)
{
    // An empty request needs no reader: the mode supplies its own defaults, although the reader
    // passed here is empty.
    TModeEssai e(QString(), true, {});
    e.Executer();
    const TypeParamConfigAdminWindows& p = TFicheConfigEssai::Recue;
    EXPECT_EQ(p.Affichages, EnumSet<TypeAffichageConfigAdminWindows>({TypeAffichageConfigAdminWindows::cawServeurHttp,
                                                                      TypeAffichageConfigAdminWindows::cawServices}));
    EXPECT_EQ(p.Titre, QFileInfo(QCoreApplication::applicationFilePath()).fileName());
    EXPECT_FALSE(p.Titre.contains(u'/'));
    EXPECT_FALSE(p.SignalementSvcMiseAJour);
    // the window is the main form, shown for the loop; no update client without the request's flag;
    // everything removed at the end, the update client first, the skin manager last
    EXPECT_EQ(GJournalConfig, QStringList({
                                  "sessions : maj 0 sessions 0 images 1 pile 1 skin 1",
                                  "fenêtre : sessions 1 attente 1 principale 1",
                                  "boucle : visible 1 maj 0 sessions 1 images 1 pile 1 skin 1",
                                  "fenêtre libérée : visible 1",
                                  "sessions libérées : maj 0 sessions 0 images 1 pile 1 skin 1",
                              }));
    EXPECT_EQ(e.ClientsCrees, 0);
    // The helper still holds the mode at this point, so these checks show that Execute itself
    // removes the registrations, without waiting for the destructor.
    EXPECT_FALSE(ConnuConfig(IGestionCacheImages::IID));
    EXPECT_FALSE(ConnuConfig(IPileGestionMessageSimple::IID));
    EXPECT_FALSE(ConnuConfig(IGestionSkin::IID));
    EXPECT_EQ(FichePrincipale(), nullptr);
    EXPECT_TRUE(GMessagesConfig.isEmpty());
}

TEST(ApplicationConfigAdminWindows, UpdateClientOnlyWhenAskedAndRemovedInReverseOrder)
{
    // The two passes differ only in the flag carried by the request. The second also shows that a
    // previous run left nothing registered, since its first line again starts from "maj 0 sessions
    // 0".
    for (const bool signalement : {false, true}) {
        SCOPED_TRACE(signalement);
        // The reader must receive the request text unchanged, accents and spaces included.
        TModeEssai e(QStringLiteral("CAW3 requête"), true, [signalement](const QString& ATexte) {
            EXPECT_EQ(ATexte, QStringLiteral("CAW3 requête"));
            return Requete(signalement);
        });
        e.Executer();
        EXPECT_EQ(TFicheConfigEssai::Recue.Titre, QStringLiteral("Réservation d'adresse"));
        EXPECT_EQ(e.ClientsCrees, signalement ? 1 : 0);
        const QStringList attendu =
            signalement ? QStringList({
                              "sessions : maj 0 sessions 0 images 1 pile 1 skin 1",
                              "client : maj 0 sessions 1 images 1 pile 1 skin 1",
                              "fenêtre : sessions 1 attente 1 principale 1",
                              "boucle : visible 1 maj 1 sessions 1 images 1 pile 1 skin 1",
                              "fenêtre libérée : visible 1",
                              "client libéré : maj 0 sessions 1 images 1 pile 1 skin 1",
                              "sessions libérées : maj 0 sessions 0 images 1 pile 1 skin 1",
                          })
                        : QStringList({
                              "sessions : maj 0 sessions 0 images 1 pile 1 skin 1",
                              "fenêtre : sessions 1 attente 1 principale 1",
                              "boucle : visible 1 maj 0 sessions 1 images 1 pile 1 skin 1",
                                  "fenêtre libérée : visible 1",
                              "sessions libérées : maj 0 sessions 0 images 1 pile 1 skin 1",
                          });
        EXPECT_EQ(GJournalConfig, attendu);
    }
}

TEST(ApplicationConfigAdminWindows, RefusedRequestStopsBeforeAnyWindow)
{
    struct Cas
    {
        const char* nom;
        bool avecLecteur;
    };
    // A reader that throws and a missing reader must lead to the same result: one message, no
    // window. The helper's window would accept, so the refusal can only come from the reading of
    // the request.
    for (const Cas c : {Cas{"lecteur qui refuse", true}, Cas{"aucun lecteur", false}}) {
        SCOPED_TRACE(c.nom);
        std::function<TypeParamConfigAdminWindows(const QString&)> lecteur;
        if (c.avecLecteur)
            lecteur = [](const QString&) -> TypeParamConfigAdminWindows { throw Exception(QStringLiteral("Paramètre incorrect")); };
        TModeEssai e(QStringLiteral("CAW3;../../etc"), true, lecteur);
        e.Executer();
        EXPECT_EQ(e.FichesCreees, 0);
        EXPECT_EQ(GMessagesConfig, QStringList({"Paramètre incorrect"}));
        // what Initialiser had registered is taken down all the same
        EXPECT_EQ(GJournalConfig, QStringList({
                                      "sessions : maj 0 sessions 0 images 1 pile 1 skin 1",
                                      "sessions libérées : maj 0 sessions 0 images 1 pile 1 skin 1",
                                  }));
    }
}

TEST(ApplicationConfigAdminWindows, WindowRefusingTheRequestEndsTheModeWithoutShowing)
{
    // No request, so reading succeeds and the window is created, but its Preparer returns false.
    // The missing "boucle" line and "visible 0" show that neither the loop nor the display was
    // reached, and a refusal by the window adds no message of its own.
    TModeEssai e(QString(), false, {});
    e.Executer();
    EXPECT_EQ(e.FichesCreees, 1);
    EXPECT_EQ(GJournalConfig, QStringList({
                                  "sessions : maj 0 sessions 0 images 1 pile 1 skin 1",
                                  "fenêtre : sessions 1 attente 1 principale 1",
                                  "fenêtre libérée : visible 0",
                                  "sessions libérées : maj 0 sessions 0 images 1 pile 1 skin 1",
                              }));
    EXPECT_TRUE(GMessagesConfig.isEmpty());
}

// The program itself, started in that mode with a request it cannot check: it refuses it and
// ends without a window, instead of running the console.
TEST(ApplicationConfigAdminWindows, ProgramStartedInTheModeRefusesAnUncheckedRequest)
{
    QProcess programme;
    QProcessEnvironment environnement = QProcessEnvironment::systemEnvironment();
    // Lets the program start on a machine without a display.
    environnement.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    programme.setProcessEnvironment(environnement);
    programme.start(CheminEssai(CONSOLE_ADMIN_MODES),
                    {QStringLiteral("CONFIG_ADMIN_WINDOWS"), QStringLiteral("CAW3;\"/etc/shadow\" 0777;")});
    ASSERT_TRUE(programme.waitForStarted(10000));
    const bool fini = programme.waitForFinished(60000);
    // The process is stopped before the assertion, because a failed ASSERT leaves the test at
    // once.
    if (!fini) programme.kill();
    ASSERT_TRUE(fini);
    // NormalExit excludes a crash but says nothing of the exit code, so the message on standard
    // error is what identifies the refusal.
    EXPECT_EQ(programme.exitStatus(), QProcess::NormalExit);
    EXPECT_TRUE(QString::fromUtf8(programme.readAllStandardError()).contains(QStringLiteral("Paramètre incorrect")));
}
