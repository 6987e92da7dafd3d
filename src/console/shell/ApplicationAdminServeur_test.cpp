// The console's application objects: the deferred-processing queue runs its jobs from the main
// loop and is emptied after it; the services registered in the initialisation and removed in the
// finalisation; the direct remote target of the command line; the product's display customisation.
#include "mail/ecrans/FicheParametresInternet.h"
#include "CommunProduits/Affichage/ecransprincipaux/ServicesConfiguration.h"
#include "network/UrlDecomposee.h"
#include "CommunProduits/Affichage/drawing/DPI.h"
#include "application/GestionInstancesApplication.h"
#include "application/ListeServeursAdministresADistance.h"
#include "application/ParametresRechercheUDP.h"
#include "application/GestionRapportErreur.h"
#include "CommunProduits/Affichage/dialogues/VWTraductionEditeur.h"
#include "core/system/LigneDeCommande.h"
#include "console/shell/ApplicationAdminServeur.h"
#include "console/shell/FormePrincipaleAdminServeur.h"
#include "console/shell/GestionMenuConfigurationAdminServeur.h"
#include "servers/InformationApplicationPair.h"
#include "servers/GestionServeurAdministreSignaleActions.h"
#include "CommunProduits/Affichage/boutons/CustomVerrouillageAdmin.h"
#include "application/IdentiteEssai_testsupport.h"
#include "application/TraitementDiffere.h"
#include "mail/parametres/PersistanceXmlParametresSmtp.h"
#include "mail/MethodeSmtpAsync.h"
#include "mail/ServeurSmtpEssai_testsupport.h"
#include "core/execution/ServicesApplication.h"
#include <QMenu>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>
#include "CommunProduits/Affichage/boutons/VWStdCtrls.h"
#include "printing/MessagesNotes_testsupport.h"
#include <gtest/gtest.h>
#include <functional>

namespace {

// Notes its runs and its release.
class TTraitementConsoleEssai : public TTraitementDiffere
{
    VW_CLASS(TTraitementConsoleEssai, TTraitementDiffere)
public:
    // AJournal is borrowed: it must outlive the job, because the destructor still writes to it.
    // ATravail may be left out, which makes a job that just notes its name.
    TTraitementConsoleEssai(QString ANom, QStringList* AJournal, TypeEtatTraitementDiffere AEtat,
                            std::function<void()> ATravail = {})
        : FNom(std::move(ANom)), FJournal(AJournal), FEtat(AEtat), FTravail(std::move(ATravail))
    {
    }
    // The entry shows when the last reference to the job goes, so the journal can tell a job that
    // was run from one that was merely dropped.
    ~TTraitementConsoleEssai() override { FJournal->append(FNom + " libéré"); }
    bool Executer() override
    {
        // The name goes in before the work runs, so a job whose work ends the loop is still
        // recorded ahead of whatever that work causes.
        FJournal->append(FNom);
        // Calling an empty std::function throws std::bad_function_call, hence the test for jobs
        // made without work.
        if (FTravail) FTravail();
        return true;
    }
    // Even while the application terminates: what waits stays queued.
    TypeEtatTraitementDiffere GetEtat(bool) override { return FEtat; }

private:
    QString FNom;
    // Not owned; the test, its console and the jobs all append to the same list, which gives one
    // order for events from the three sources.
    QStringList* FJournal;
    TypeEtatTraitementDiffere FEtat;
    std::function<void()> FTravail;
};

// Goes through the real phases by Execute and replaces the two steps around the main loop. The
// step before the loop does not call the inherited one; the step after it does, between two
// journal entries.
class TConsoleEssai : public TApplicationAdminServeur
{
    VW_CLASS(TConsoleEssai, TApplicationAdminServeur)
public:
    // No execution context and an empty list of forbidden ports.
    TConsoleEssai(IInformationApplication* AInformation, QStringList* AJournal)
        : inherited(AInformation, nullptr, {}), FJournal(AJournal)
    {
    }

protected:
    // Pure virtual in the base, so it has to exist here; the customisation keeps its default
    // values.
    void PersonnaliserAffichage(ISessionsClientsHttp*, IAttente*, bool, TypePersonnalisationAffichage&,
                                TypePersonnalisationInstanciationServeursAdministres&) override
    {
    }
    void AvantBouclePrincipale() override
    {
        // The reference is local, so this console does not keep the queue alive once the step
        // returns.
        const RefPtr<IGestionTraitementDiffere> file = GetGestionTraitementDiffere();
        // The RefPtr made here is a temporary that dies at the end of each Ajouter statement. The
        // queue therefore has to take its own reference, which the journal confirms: "premier"
        // still runs later and is released after its run.
        auto job = [this](const char* ANom, TypeEtatTraitementDiffere AEtat, std::function<void()> ATravail = {}) {
            return RefPtr<ITraitementDiffere>(NewObject<TTraitementConsoleEssai>(ANom, FJournal, AEtat, std::move(ATravail)));
        };
        // nothing runs inside the event that queues
        file->Ajouter(job("en attente", TypeEtatTraitementDiffere::etdAttendre).Get(), true);
        // Queued behind a job that answers etdAttendre, this one runs all the same: a waiting job
        // does not block the ready ones after it.
        file->Ajouter(job("premier", TypeEtatTraitementDiffere::etdPret).Get(), true);
        // Its work asks the loop to end, so it must stay the last ready job; placed earlier, it
        // could end the loop before the others had run.
        file->Ajouter(job("dernier", TypeEtatTraitementDiffere::etdPret, [] { Terminer(); }).Get(), true);
        // Written after the three additions: a job run from inside Ajouter would put its name
        // ahead of this entry. The text also records whether an address opener is defined at this
        // point.
        FJournal->append(OuvreurUrlDefini() ? "avant la boucle, adresses ouvrables" : "avant la boucle");
    }
    void ApresBouclePrincipale() override
    {
        // The two entries frame the inherited step, so that whatever it releases shows between
        // them. "en attente libéré" is expected exactly there.
        FJournal->append("après la boucle");
        inherited::ApresBouclePrincipale();
        FJournal->append("services arrêtés");
    }

private:
    QStringList* FJournal;
};

} // namespace

// Checks the whole order of events through one joined string: a missing, repeated or misplaced
// entry changes the string and fails the comparison.
TEST(ApplicationAdminServeur, LaFileDesTraitementsDifferesTourneDansLaBoucleEtSeVideApres)
{
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    QStringList journal;
    // Declared outside the block below, as the journal and the folder are, so that the three
    // outlive the console that uses them.
    const RefPtr<IInformationApplication> information = NouvelleInformationEssai();
    {
        // The object comes from NewObject, so the pointer carries FreeObjectDeleter instead of the
        // default delete. The block's end destroys the console before the last checks.
        std::unique_ptr<TConsoleEssai, FreeObjectDeleter> console(NewObject<TConsoleEssai>(information.Get(), &journal));
        // the data folder of the operations journal
        console->AjouterExtension(IDossierSpecial::IID, static_cast<IDossierSpecial*>(NewObject<TDossierEssai>(dossier.path())));
        QTimer garde;   // a queue that does not run fails the test instead of hanging it
        garde.setSingleShot(true);
        QObject::connect(&garde, &QTimer::timeout, [] { TApplicationVelloriaVcl::Terminer(); });
        garde.start(5000);
        // Returns once the loop has ended and the closing phases have run, so the checks that
        // follow see the dictionary after the services were removed.
        console->Execute();
        EXPECT_FALSE(TSingletonDictionnaireExtensions::GetDictionnaireExtensions()->Connait(IGestionTraitementDiffere::IID));
        RefPtr<IGestionTraitementDiffere> file;
        // The Try form reports a missing service by its result, where a plain lookup in the
        // dictionary would raise an error.
        EXPECT_FALSE(TryGetGestionTraitementDiffere(file));
        TServicesApplication::ActiverDeclenchementBouclePrincipale(false);
    }
    EXPECT_FALSE(OuvreurUrlDefini());
    // one ready job per step in queue order; the waiting one never runs and goes once the loop
    // has ended, before the services stop
    EXPECT_EQ(journal.join(" | ").toStdString(),
              "avant la boucle, adresses ouvrables | premier | premier libéré | dernier | dernier libéré | après la boucle | "
              "en attente libéré | services arrêtés");
}

namespace {

// The phases run one by one, without the main loop.
class TConsoleMDEssai : public TApplicationAdminServeurMD
{
    // The using-declarations below turn protected phases into public ones, so a test can stop
    // between two of them and look at the state. The test then has to keep the order itself:
    // Initialiser first, Finaliser last.
    VW_CLASS(TConsoleMDEssai, TApplicationAdminServeurMD)
public:
    using inherited::inherited;
    using inherited::ApresBouclePrincipale;
    using inherited::AvantBouclePrincipale;
    using inherited::DemarrerAfficheurMessages;
    using inherited::DemarrerParametresEMail;
    using inherited::Finaliser;
    using inherited::Initialiser;
};

// A console over its own special folders in a temporary folder; destroyed before them.
struct TConsoleDansDossier
{
    // The order of these three members matters: they are built from top to bottom and destroyed in
    // reverse, so the console goes first, then the information object, then the folder with its
    // files.
    QTemporaryDir Dossier;
    RefPtr<IInformationApplication> Information = NouvelleInformationEssai();
    std::unique_ptr<TConsoleMDEssai, FreeObjectDeleter> Console{NewObject<TConsoleMDEssai>(Information.Get(), nullptr, PortsInterditsConsole)};

    TConsoleDansDossier()
    {
        // Has to be in place before a test calls Initialiser, so that the parameter file is placed
        // in the temporary folder and not in the user's own.
        Console->AjouterExtension(IDossierSpecial::IID, static_cast<IDossierSpecial*>(NewObject<TDossierEssai>(Dossier.path())));
    }
};

// The order of this table is the order of the names Enregistres returns, whatever the order of
// registration. The expected lists are compared as lists and must follow it:
// IStockageParametresInternet is registered early, yet comes last.
const QList<QPair<const char*, TGUID>>& ServicesConsole()
{
    // Built at the first call and kept until the program ends, so the reference returned stays
    // valid.
    static const QList<QPair<const char*, TGUID>> services = {
        {"IGestionTraitementDiffere", IGestionTraitementDiffere::IID},
        {"ISessionsClientsHttp", ISessionsClientsHttp::IID},
        {"IListeServeursAdministresADistance", IListeServeursAdministresADistance::IID},
        {"IMonsieurFiche", IMonsieurFiche::IID},
        {"ILectureInformationApplicationPair", ILectureInformationApplicationPair::IID},
        {"IEtatServicesSysteme", IEtatServicesSysteme::IID},
        {"IPilotageServicesSysteme", IPilotageServicesSysteme::IID},
        {"IGestionServeursAdministres", IGestionServeursAdministres::IID},
        {"IGestionInstancesApplication", IGestionInstancesApplication::IID},
        {"IVerrouillageAdministrationAuthentification", IVerrouillageAdministrationAuthentification::IID},
        {"IGestionRapportErreur", IGestionRapportErreur::IID},
        {"IParametresRechercheUDP", IParametresRechercheUDP::IID},
        {"IStockageParametresInternet", IStockageParametresInternet::IID},
    };
    return services;
}

// A snapshot of the dictionary at the time of the call, limited to the services in the table; a
// service missing from the table would go unnoticed.
QStringList Enregistres()
{
    QStringList r;
    for (const auto& s : ServicesConsole())
        if (TSingletonDictionnaireExtensions::GetDictionnaireExtensions()->Connait(s.second)) r.append(QString::fromLatin1(s.first));
    return r;
}

// Holds copies, so a test can read them after the console and its folder are gone.
struct TResultatInitialisation
{
    QString Erreur;   // empty: the initialisation went through
    QStringList Enregistres;
    // Empty when the finalisation removed every service of the table, including after an
    // initialisation that stopped midway.
    QStringList RestantsApresFinalisation;
    bool ADistance = false;
    TypeInfosAdministrationADistance Cible;
    TypePersonnalisationAffichage Affichage;
};

// Runs one initialisation and finalisation with the given switches and returns what was seen
// between and after them. An error of the initialisation comes back as text instead of leaving the
// function, so refused and accepted command lines follow the same path.
TResultatInitialisation Initialiser(const QStringList& AArguments)
{
    TResultatInitialisation r;
    QTemporaryDir dossier;
    // The command line is shared by the whole process and is set before the console is built. Its
    // first item is the program's name; the switches follow.
    TLigneDeCommande::DefinirParametres(QStringList{QStringLiteral("console-admin")} + AArguments);
    const RefPtr<IInformationApplication> information = NouvelleInformationEssai();
    {
        std::unique_ptr<TConsoleMDEssai, FreeObjectDeleter> console(
            NewObject<TConsoleMDEssai>(information.Get(), nullptr, PortsInterditsConsole));
        console->AjouterExtension(IDossierSpecial::IID, static_cast<IDossierSpecial*>(NewObject<TDossierEssai>(dossier.path())));
        try {
            // Caught here so that Finaliser still runs after a failure. With port "abc", for
            // example, the four services registered by then are still listed and then removed.
            console->Initialiser();
        } catch (const std::exception& e) {
            r.Erreur = TexteException(e);
        }
        // Must be read before Finaliser, which empties the dictionary of these services.
        r.Enregistres = Enregistres();
        r.ADistance = console->ADistance();
        r.Cible = console->CibleDirecte();
        r.Affichage = console->PersonnalisationAffichage();
        console->Finaliser();
        r.RestantsApresFinalisation = Enregistres();
    }
    // Puts back a command line without switches; otherwise the next test in the process would
    // start with this one's remote target.
    TLigneDeCommande::DefinirParametres({QStringLiteral("console-admin")});
    return r;
}

} // namespace

// Each case checks the error, the mode, the target and the services together. Leaving out
// -PortServeur or -AdminDistance is not an error: the console starts in local mode with every
// service. A port that is given but refused stops the initialisation.
TEST(ApplicationAdminServeur, TheDirectTargetNeedsTheThreeSwitchesAndAValidPort)
{
    // Written in the order of ServicesConsole, since the comparison depends on order.
    const QStringList tous = {"IGestionTraitementDiffere", "ISessionsClientsHttp", "IListeServeursAdministresADistance", "IMonsieurFiche",
                              "ILectureInformationApplicationPair", "IEtatServicesSysteme", "IPilotageServicesSysteme",
                              "IGestionServeursAdministres",
                              "IGestionInstancesApplication", "IVerrouillageAdministrationAuthentification",
                              "IGestionRapportErreur", "IParametresRechercheUDP", "IStockageParametresInternet"};
    // registered with the HTTP sessions, before the target is read
    const QStringList premiers = {"IGestionTraitementDiffere", "ISessionsClientsHttp", "IListeServeursAdministresADistance",
                                  "IStockageParametresInternet"};
    struct TCas
    {
        QStringList Arguments;
        QString Erreur;
        bool ADistance;
        // 0 whenever no target was accepted: a refused port must not stay behind in the target.
        uint16_t Port;
        QStringList Enregistres;
    };
    // 70000 exceeds the 65535 a uint16_t can hold; narrowed too soon it would become 70000 - 65536
    // = 4464 and pass for a valid port. 21200 and 21201 are well-formed numbers refused for
    // another reason, with another message: they are on the list given to the constructor.
    const TCas cas[] = {
        {{}, {}, false, 0, tous},
        {{"-AdminDistance", "-AdresseServeur", "127.0.0.1"}, {}, false, 0, tous},
        {{"-AdresseServeur", "127.0.0.1", "-PortServeur", "8291"}, {}, false, 0, tous},
        {{"-AdminDistance", "-AdresseServeur", "127.0.0.1", "-PortServeur", "8291"}, {}, true, 8291, tous},
        // the initialisation ends at the target: the services of the later steps are not registered
        {{"-AdminDistance", "-AdresseServeur", "127.0.0.1", "-PortServeur", "abc"},
         "abc n'est pas un numéro de port valide.", false, 0, premiers},
        {{"-AdminDistance", "-AdresseServeur", "127.0.0.1", "-PortServeur", "70000"},
         "70000 n'est pas un numéro de port valide.", false, 0, premiers},
        {{"-AdminDistance", "-AdresseServeur", "127.0.0.1", "-PortServeur", "0"},
         "0 n'est pas un numéro de port valide.", false, 0, premiers},
        {{"-AdminDistance", "-AdresseServeur", "127.0.0.1", "-PortServeur", "21200"},
         "Le port 21200 n'est pas autorisé dans ce contexte", false, 0, premiers},
        {{"-AdminDistance", "-AdresseServeur", "127.0.0.1", "-PortServeur", "21201"},
         "Le port 21201 n'est pas autorisé dans ce contexte", false, 0, premiers},
    };
    for (const TCas& c : cas) {
        // Added to every failure message, to tell which command line of the table failed.
        const std::string nom = c.Arguments.join(' ').toStdString();
        const TResultatInitialisation r = Initialiser(c.Arguments);
        EXPECT_EQ(r.Erreur.toStdString(), c.Erreur.toStdString()) << nom;
        EXPECT_EQ(r.ADistance, c.ADistance) << nom;
        // The flag inside the target must agree with the console's own mode.
        EXPECT_EQ(r.Cible.Active_MonoServeur, c.ADistance) << nom;
        EXPECT_EQ(r.Cible.PortServeur, c.Port) << nom;
        EXPECT_EQ(r.Enregistres, c.Enregistres) << nom;
        // whatever was registered is removed
        EXPECT_TRUE(r.RestantsApresFinalisation.isEmpty()) << nom << ": " << r.RestantsApresFinalisation.join(' ').toStdString();
    }
}

TEST(ApplicationAdminServeur, TheProductCustomisesTheDisplay)
{
    const TResultatInitialisation r = Initialiser({});
    // Stops here on a failed initialisation, so that its cause is shown instead of a row of
    // mismatched fields.
    ASSERT_TRUE(r.Erreur.isEmpty()) << r.Erreur.toStdString();
    const TypePersonnalisationAffichage& a = r.Affichage;
    EXPECT_EQ(a.NomImageProduit, "IconeLogoMD");
    EXPECT_EQ(a.NomImageVerrouillage, "AccueilMDServeur");
    EXPECT_EQ(a.LogoEnteteFicheAssistance, "AssistanceLogoMD");
    EXPECT_FALSE(a.StrechImageVerrouillage);
    EXPECT_TRUE(a.NomImageBoutonDemarrer.isEmpty());
    EXPECT_TRUE(a.TitreMenuAjoutServeur.isEmpty());
    EXPECT_EQ(a.MessageConfirmationAjoutServeur, "Confirmez-vous l'ajout de ce nouveau serveur ?");
    EXPECT_EQ(a.MessageConfirmationSuppressionServeurSansSWin, "Confirmez-vous la suppression du serveur de ce planning ?");
    EXPECT_EQ(a.MessageConfirmationSuppressionServeurAvecSWin,
              "Confirmez-vous la suppression du serveur et du service windows de ce planning ?");
    // The expected sizes go through the same scaling as the product's, so the test does not depend
    // on the screen's resolution.
    EXPECT_EQ(a.MinWidth, ScaleSelonDPI(1110));
    EXPECT_EQ(a.MinHeight, ScaleSelonDPI(800));
    EXPECT_TRUE(a.OcculterModificationLibelles);
    EXPECT_EQ(a.CouleurFond, CouleurFond());
}

TEST(ApplicationAdminServeur, TheHttpSessionsAreRegisteredAndReachTheErrorReports)
{
    TConsoleDansDossier essai;
    ASSERT_TRUE(essai.Dossier.isValid());
    // Borrowed: essai keeps ownership and destroys the console at the end of the test.
    TConsoleMDEssai* const console = essai.Console.get();
    console->Initialiser();
    RefPtr<ISessionsClientsHttp> sessions;
    ASSERT_TRUE(TSingletonDictionnaireExtensions::GetDictionnaireExtensions()->TryGet(sessions));
    // The same object by both ways, not a second set of sessions.
    EXPECT_EQ(sessions.Get(), console->SessionsClientsHttp());
    // the sessions of a program with windows: "Configuration HTTP..." finds its form through them
    const RefPtr<ISessionsClientsHttpAppGraphique> graphiques = Interroger<ISessionsClientsHttpAppGraphique>(sessions);
    ASSERT_TRUE(graphiques);
    // Two interfaces of one object may have different addresses, so the pointer is converted to
    // the common interface before the comparison.
    EXPECT_EQ(static_cast<ISessionsClientsHttp*>(graphiques.Get()), sessions.Get());
    RefPtr<IGestionRapportErreur> rapports;
    ASSERT_TRUE(TSingletonDictionnaireExtensions::GetDictionnaireExtensions()->TryGet(rapports));
    // The interface is cast to its concrete class to reach the sessions it was given.
    auto* gestion = dynamic_cast<TGestionRapportErreur*>(rapports.Get());
    ASSERT_NE(gestion, nullptr);
    EXPECT_EQ(gestion->SessionsClientsHttp(), sessions.Get());
    // the first reading of the machine's file is done: a change goes to the file in the folder given
    sessions->AjouterUrlTest(QStringLiteral("https://essai.fr/"));
    EXPECT_TRUE(sessions->GetTabUrlTest().contains(QStringLiteral("https://essai.fr/")));
    sessions = nullptr;
    // gestion points into this object without holding it, so it must not be used from here on.
    rapports = nullptr;
    console->Finaliser();
    EXPECT_FALSE(TSingletonDictionnaireExtensions::GetDictionnaireExtensions()->Connait(ISessionsClientsHttp::IID));
}

TEST(ApplicationAdminServeur, TheConfigurationMenuOfTheMainWindowHasTheRegisteredHttpSessions)
{
    TConsoleDansDossier essai;
    ASSERT_TRUE(essai.Dossier.isValid());
    TConsoleMDEssai* const console = essai.Console.get();
    console->Initialiser();
    // The main window is available after this step; the phases are called by hand and no loop
    // runs.
    console->AvantBouclePrincipale();
    RefPtr<ISessionsClientsHttp> sessions;
    ASSERT_TRUE(TSingletonDictionnaireExtensions::GetDictionnaireExtensions()->TryGet(sessions));
    ASSERT_NE(console->FormePrincipale(), nullptr);
    TGestionMenuConfigurationAdminServeur* menu = console->FormePrincipale()->GestionMenuConfiguration();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->SessionsClientsHttp(), sessions.Get());
    // "Configuration HTTP..." is an item of the menu the window shows
    const std::function<bool(QMenu*)> contient = [&](QMenu* AMenu) {
        // Goes down through the submenus and compares by text, so the item may sit at any depth.
        for (QAction* a : AMenu->actions())
            if (a->text() == menu->Action_ConfigClientsHttp->text() || (a->menu() && contient(a->menu()))) return true;
        return false;
    };
    // Separators have an empty text: if the item's were empty too, the search below could succeed
    // on a separator.
    EXPECT_FALSE(menu->Action_ConfigClientsHttp->text().isEmpty());
    EXPECT_TRUE(contient(console->FormePrincipale()->MenuConfiguration()));
    sessions = nullptr;
    // Undoes the step before the loop and so comes before Finaliser, as in a real run. The menu
    // pointers taken above are not used after it.
    console->ApresBouclePrincipale();
    console->Finaliser();
    EXPECT_FALSE(TSingletonDictionnaireExtensions::GetDictionnaireExtensions()->Connait(ISessionsClientsHttp::IID));
}

TEST(ApplicationAdminServeur, TheEmailSettingsStoreIsRegisteredOverTheParameterFile)
{
    TConsoleDansDossier essai;
    ASSERT_TRUE(essai.Dossier.isValid());
    TConsoleMDEssai* const console = essai.Console.get();
    console->Initialiser();
    RefPtr<IStockageParametresInternet> stockage;
    ASSERT_TRUE(TSingletonDictionnaireExtensions::GetDictionnaireExtensions()->TryGet(stockage));
    EXPECT_EQ(stockage.Get(), static_cast<IStockageParametresInternet*>(console->StockageParametresInternet()));
    EXPECT_EQ(stockage->GetOptions(), OptionStockageSansEnvoiSurLeServeur);
    // The cast tells which strategy the store uses; the raw pointer is borrowed and is used here
    // before the console finalises.
    auto* fichier = dynamic_cast<TStrategieConfigSMTPXCFG*>(console->StockageParametresInternet()->StrategieConfig().Get());
    ASSERT_NE(fichier, nullptr);
    EXPECT_EQ(fichier->CheminFichierCommun(), essai.Dossier.path() + QStringLiteral("/config.xcfg"));
    EXPECT_NE(dynamic_cast<TStrategieComptesExpediteurXCFG*>(console->StockageParametresInternet()->StrategieComptes().Get()), nullptr);
    EXPECT_FALSE(stockage->GetComptesExpediteur().EnvoyerSurLeServeur);
    // the workstation's form edits the settings whenever a sender finds them unusable
    const RefPtr<IEditeurParametresEMails> editeur = stockage->GetEditeurParametresEMails();
    ASSERT_TRUE(editeur);
    EXPECT_NE(dynamic_cast<TAncienEditeurParametresEmails*>(editeur.Get()), nullptr);
    EXPECT_TRUE(editeur->PeutEditer());
    stockage = nullptr;
    console->Finaliser();
    EXPECT_FALSE(TSingletonDictionnaireExtensions::GetDictionnaireExtensions()->Connait(IStockageParametresInternet::IID));
}

TEST(ApplicationAdminServeur, TheStoreSendsThroughTheAsynchronousSmtpMethodWhileTheLoopRuns)
{
    TConsoleDansDossier essai;
    ASSERT_TRUE(essai.Dossier.isValid());
    TConsoleMDEssai* const console = essai.Console.get();
    console->Initialiser();
    // Called directly, since this test goes without the main window after which the step normally
    // comes.
    console->DemarrerParametresEMail();
    TServeurSmtpEssai serveur;
    serveur.DelaiMs = 100;
    // Started before its Port is copied into the settings below.
    serveur.Demarrer();
    TypeParametresSmtp p = ParametresSmtpParDefaut();
    TypeInfoExpediteurSmtp compte = InfoExpediteurParDefaut();
    compte.NomEtAdresse = TypeNomEtAdresseEMail::Create(QStringLiteral("Vie scolaire"), QStringLiteral("vie.scolaire@ecole.fr"));
    compte.Confirmes = true;
    p.ComptesExpediteur.AjouterInfoExpediteur(compte);
    p.ConfigSmtp.NomServeur = QStringLiteral("127.0.0.1");
    p.ConfigSmtp.PortTcpServeur = serveur.Port;
    p.ConfigSmtp.SansChiffrement = true;
    p.ConfigSmtp.TimeOut = 10000;
    p.ConfigSmtp.Confirmes = true;
    {
        // The enclosing block makes the store, the sending method and the result go before the
        // console finalises.
        RefPtr<IStockageParametresInternet> stockage;
        ASSERT_TRUE(TSingletonDictionnaireExtensions::GetDictionnaireExtensions()->TryGet(stockage));
        stockage->SetComptesExpediteur(p.ComptesExpediteur);
        stockage->SetParametresSmtp(p);
        const TypeParametresEmail envoi = stockage->GetMethodeEnvoiEMail();
        ASSERT_NE(dynamic_cast<TMethodeSmtpAsync*>(envoi.MethodeEnvoiEMail.Get()), nullptr);
        int tics = 0;
        QTimer horloge;
        QObject::connect(&horloge, &QTimer::timeout, [&tics] { ++tics; });
        // Ticks every 20 ms, provided events are handled. The server's 100 ms delay leaves room
        // for about five ticks each time, so more than five shows that the loop turned while
        // Envoyer was waiting for its result.
        horloge.start(20);
        TypeDestinatairesEMail d;
        d[0].push_back(TypeNomEtAdresseEMail::Create({}, QStringLiteral("parents@ecole.fr")));
        const RefPtr<IResultat> r = envoi.MethodeEnvoiEMail->Envoyer(
            {TypeCourrierSmtp::Create(QStringLiteral("1"), compte.NomEtAdresse, d, QStringLiteral("objet"), false,
                                      QStringLiteral("Subject: objet\r\n\r\nCorps\r\n"), {})},
            nullptr, true);
        EXPECT_FALSE(r->EstErreur()) << r->GetMessage().toStdString();
        EXPECT_GT(tics, 5) << "the main loop kept running during the sending";
        const auto commandes = serveur.Commandes();
        // In SMTP, DATA follows the sender and recipient commands, so finding it shows that the
        // exchange got as far as the message itself.
        EXPECT_NE(std::find(commandes.begin(), commandes.end(), "DATA"), commandes.end());
    }
    console->Finaliser();
}

TEST(ApplicationAdminServeur, TheSendingProfilesWindowIsInstalledForTheApplicationsLife)
{
    TConsoleDansDossier essai;
    ASSERT_TRUE(essai.Dossier.isValid());
    TConsoleMDEssai* const console = essai.Console.get();
    // The call needs a window installed by the initialisation; without one it raises an error
    // instead of doing nothing.
    EXPECT_THROW(AfficherProfilsMessagerie(nullptr, nullptr, nullptr, nullptr), std::exception) << "none before";
    console->Initialiser();
    // installed: without a profiles service the window does nothing
    EXPECT_NO_THROW(AfficherProfilsMessagerie(nullptr, nullptr, nullptr, nullptr));
    console->Finaliser();
    // Raising again shows that the finalisation took the window out, not just that the first call
    // came too early.
    EXPECT_THROW(AfficherProfilsMessagerie(nullptr, nullptr, nullptr, nullptr), std::exception);
}

TEST(ApplicationAdminServeur, AControlsErrorIsToldInTheBoxWhileTheConsoleRuns)
{
    TConsoleDansDossier essai;
    ASSERT_TRUE(essai.Dossier.isValid());
    TConsoleMDEssai* const console = essai.Console.get();
    console->Initialiser();
    // Initialiser alone does not put the box in place; this step does, and Finaliser undoes it.
    console->DemarrerAfficheurMessages();
    // the boxes recorded on top of the registered stack
    const RefPtr<IPileGestionMessageSimple> pile = GetGestionMessageSimple();
    ASSERT_TRUE(pile);
    const RefPtr<TMessagesImpressionNotes> boites(NewObject<TMessagesImpressionNotes>());
    // Being on top, it receives the messages in place of the boxes below it, and no real box waits
    // for a user. The test keeps its own reference to read them.
    pile->Empiler(boites.Get());
    // a button whose click raises: the error ends in the button, its text in a box
    struct TBoutonRefuse : TVWButton
    {
        using TVWButton::TVWButton;
        void Click() override { throw Exception(QStringLiteral("Le serveur a refusé la demande.")); }
    } bouton(nullptr);
    // The exception thrown in Click must not come out of this call; if it did, the test would end
    // here.
    bouton.click();
    // The second way in, a direct call with a title, has to reach the same box as the button's
    // error.
    AfficherMessageApplication(QStringLiteral("Message titré"), QStringLiteral("Titre"));
    EXPECT_EQ(boites->Messages, (QStringList{QStringLiteral("Le serveur a refusé la demande."), QStringLiteral("Message titré")}));
    // value(1) gives an empty string when the entry is missing, so a lost message fails the
    // comparison instead of reading out of range.
    EXPECT_EQ(boites->Titres.value(1), QStringLiteral("Titre"));
    console->Finaliser();
    AfficherMessageApplication(QStringLiteral("après la console"));
    // The recorder is still on top of the stack, so an unchanged count means the message took
    // another route, not that there was no box to receive it.
    EXPECT_EQ(boites->Messages.size(), 2) << "the standard error output again once the console ends";
    // Matches Empiler: the recorder must not stay on the stack for the tests that follow.
    pile->Depiler();
}
