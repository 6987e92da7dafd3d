// The application object: its phases and hooks in order, failures in each phase, the closing
// notification, and the services it registers and removes.
#include "application/ControlesDemarrage.h"
#include "application/IdentiteEssai_testsupport.h"
#include "application/identite/DossiersApplication.h"
#include "serialisation/options/OptionsLibrairies.h"
#include "core/system/Registre.h"
#include "security/ChiffreurAESSerialisable.h"
#include <QFileInfo>
#include <QTemporaryDir>
#include <QStringList>
#include <gtest/gtest.h>
#include <functional>

namespace {

// Where a case makes the program fail.
enum class Panne { Aucune, Initialiser, Executer, Finaliser, Fermeture, HorsException, Crochet };

// Two levels, as the modes derive from the framework's classes: each Initialiser calls the
// inherited one first, each Finaliser last.
class TApplicationBase : public TApplicationVelloria
{
    VW_CLASS(TApplicationBase, TApplicationVelloria)
public:
    // AJournal is kept as a plain pointer and never freed here. It must outlive the application,
    // so each test declares its journal before the unique_ptr that holds the object.
    TApplicationBase(QStringList* AJournal, Panne APanne, IInformationApplication* AInformation = nullptr,
                     IContexteExecution* AContexte = nullptr, bool AOrdreStrictSuppressions = false)
        : inherited(AInformation, AContexte, AOrdreStrictSuppressions), FJournal(AJournal), FPanne(APanne) {}

    // What was registered when Executer ran.
    bool IcuPendant = false, EvenementsPendant = false;
    // Stays empty when Executer finds no folder service, which is what the case without
    // information expects.
    QString DossierPendant;
    bool ListePendant = false;

protected:
    // The entry is written only after the inherited call returns. When that call throws, as with
    // an unreadable connection key, "Initialiser base" is missing and the error hook's entry comes
    // first in the journal.
    void Initialiser() override
    {
        inherited::Initialiser();
        FJournal->append("Initialiser base");
    }
    // The entry is written before the inherited call, which is the one that notifies the closing.
    // "Finaliser base" therefore precedes "fermeture notifiée", and is still in the journal when a
    // subscriber throws.
    void Finaliser() override
    {
        FJournal->append("Finaliser base");
        inherited::Finaliser();
    }
    // The three error hooks differ only in the name they pass on, so the journal tells which phase
    // failed. AClasse receives the class of the exception caught, such as EConvertError.
    void SurErreurInitialisation(const QString& AClasse, const QString& AMessage) override
    {
        Crochet("SurErreurInitialisation", AClasse, AMessage);
    }
    void SurErreurExecution(const QString& AClasse, const QString& AMessage) override
    {
        Crochet("SurErreurExecution", AClasse, AMessage);
    }
    void SurErreurFinalisation(const QString& AClasse, const QString& AMessage) override
    {
        Crochet("SurErreurFinalisation", AClasse, AMessage);
    }

    // Shared end of the three hooks. The entry goes in before the possible throw, so the journal
    // shows that the hook was reached even when its own exception then leaves Execute.
    void Crochet(const char* ACrochet, const QString& AClasse, const QString& AMessage)
    {
        // The message comes before the class, the reverse of the parameters: "SurErreurExecution :
        // exécution impossible (Exception)". The three texts are given to a single arg call, so a
        // "%1" inside a message would not be replaced in its turn.
        FJournal->append(QStringLiteral("%1 : %2 (%3)").arg(QString::fromLatin1(ACrochet), AMessage, AClasse));
        if (FPanne == Panne::Crochet) throw Exception("le crochet échoue");
    }

    QStringList* FJournal;
    // Read by both levels: Crochet in this class, and the phases of the derived one.
    Panne FPanne;
};

// The level that fails on demand. Each phase first notes that it was entered, then throws if
// FPanne names it, so the journal holds everything that ran up to the failure.
class TApplicationMode : public TApplicationBase
{
    VW_CLASS(TApplicationMode, TApplicationBase)
public:
    using inherited::inherited;
    void SurFermeture() { FJournal->append("fermeture notifiée"); }
    // Writes nothing to the journal: its trace is the text that SurErreurFinalisation reports.
    void SurFermetureEnEchec() { throw EConvertError("fermeture refusée"); }

protected:
    void Initialiser() override
    {
        inherited::Initialiser();
        FJournal->append("Initialiser mode");
        auto fermeture = GetNotifFermetureApplication(GetGestionnaireInvocateurs());
        // The failing subscriber has to come before SurFermeture. The absence of "fermeture
        // notifiée" then shows that its exception stopped the notification; subscribed second, it
        // would let that entry through.
        if (FPanne == Panne::Fermeture)
            fermeture->Abonner(Methode<&TApplicationMode::SurFermetureEnEchec>(this), false);
        fermeture->Abonner(Methode<&TApplicationMode::SurFermeture>(this), false);
        // Thrown after the subscriptions, so that a failed initialisation still ends with
        // "fermeture notifiée". Panne::Crochet needs this first failure too, since a hook is
        // called only when a phase has failed.
        if (FPanne == Panne::Initialiser || FPanne == Panne::Crochet) throw EConvertError("valeur illisible");
    }
    // Looks at the services while they should be registered and keeps the results in public
    // fields, because Execute has removed most of them by the time the test can look.
    void Executer() override
    {
        FJournal->append("Executer");
        RefPtr<IGestionIcu> icu;
        IcuPendant = TSingletonDictionnaireExtensions::GetDictionnaireExtensions()->TryGet(icu);
        EvenementsPendant = bool(GetGestionGlobaleEvenements());
        RefPtr<IDossierSpecial> dossier;
        if (TryGetDossierSpecial(dossier)) DossierPendant = dossier->GetDossierDonnees();
        ListePendant = bool(GetListePersistanceParametresApplicatif());
        if (FPanne == Panne::Executer) throw Exception("exécution impossible");
        // An int does not derive from Exception, so no hook is called and Finaliser does not run:
        // the journal stops at "Executer" and the services stay registered.
        if (FPanne == Panne::HorsException) throw 42;
    }
    void Finaliser() override
    {
        FJournal->append("Finaliser mode");
        // Thrown before the inherited call, so the base neither finalises nor notifies the
        // closing, and the global services remain. EAbort gets no silent treatment in this phase:
        // the hook reports it as "arrêt (EAbort)".
        if (FPanne == Panne::Finaliser) throw EAbort("arrêt");
        inherited::Finaliser();
    }
};

// Asks the process-wide dictionary, not the application object, so it can still be used after the
// application has been destroyed.
bool Enregistre(const TGUID& AGuid)
{
    return TSingletonDictionnaireExtensions::GetDictionnaireExtensions()->Connait(AGuid);
}

} // namespace

TEST(ApplicationVelloria, PhasesCrochetsEtPannes)
{
    // Common start of the expected journals. Every failure in the table comes after both
    // Initialiser entries, even the one raised in Initialiser.
    const QStringList debut = {"Initialiser base", "Initialiser mode"};
    const QStringList finNormale = {"Finaliser mode", "Finaliser base", "fermeture notifiée"};
    struct Cas
    {
        const char* nom;
        Panne panne;
        QStringList attendu;
        bool servicesRestes;   // global events and ICU still registered after Execute
        bool sortDExecute;     // something left Execute
    };
    const Cas cas[] = {
        {"sans panne", Panne::Aucune, debut + QStringList{"Executer"} + finNormale, false, false},
        {"Initialiser lève : pas d'Executer, Finaliser quand même", Panne::Initialiser,
         debut + QStringList{"SurErreurInitialisation : valeur illisible (EConvertError)"} + finNormale, false, false},
        {"Executer lève", Panne::Executer,
         debut + QStringList{"Executer", "SurErreurExecution : exécution impossible (Exception)"} + finNormale, false, false},
        {"Finaliser lève : la base ne finalise pas", Panne::Finaliser,
         debut + QStringList{"Executer", "Finaliser mode", "SurErreurFinalisation : arrêt (EAbort)"}, true, false},
        {"un abonné de la fermeture lève : les suivants ne sont pas notifiés", Panne::Fermeture,
         debut + QStringList{"Executer", "Finaliser mode", "Finaliser base",
                             "SurErreurFinalisation : fermeture refusée (EConvertError)"},
         true, false},
        {"ce qui n'est pas une exception quitte Execute", Panne::HorsException, debut + QStringList{"Executer"}, true,
         true},
        {"un crochet qui lève quitte Execute", Panne::Crochet,
         debut + QStringList{"SurErreurInitialisation : valeur illisible (EConvertError)"}, true, true},
    };
    for (const Cas& c : cas) {
        QStringList journal;
        bool sorti = false;
        std::unique_ptr<TApplicationMode, FreeObjectDeleter> application(NewObject<TApplicationMode>(&journal, c.panne));
        // Catches everything, because one case throws an int, which a handler for exception
        // classes would let through and so end the test.
        try {
            application->Execute();
        } catch (...) {
            sorti = true;
        }
        EXPECT_EQ(journal.join(" | ").toStdString(), c.attendu.join(" | ").toStdString()) << c.nom;
        EXPECT_EQ(sorti, c.sortDExecute) << c.nom;
        EXPECT_EQ(Enregistre(IGestionGlobaleEvenements::IID), c.servicesRestes) << c.nom;
        EXPECT_EQ(Enregistre(IGestionIcu::IID), c.servicesRestes) << c.nom;
        // Checked for the normal run only: some of the other cases never reach Executer, and the
        // fields would keep their initial false.
        if (c.panne == Panne::Aucune) {
            EXPECT_TRUE(application->IcuPendant);
            EXPECT_TRUE(application->EvenementsPendant);
        }
        EXPECT_TRUE(Enregistre(ISurchargeRepertoiresWindows::IID)) << c.nom;   // the constructor's, until the destructor
        // Destroyed explicitly, so that the next line sees what the destructor removed, including
        // after the cases where something left Execute.
        application.reset();
        EXPECT_FALSE(Enregistre(ISurchargeRepertoiresWindows::IID)) << c.nom;
    }
}

TEST(ApplicationVelloria, ServicesDeLIdentiteSelonCeQuiEstDonne)
{
    QTemporaryDir racine;
    ASSERT_TRUE(racine.isValid());
    // The root of the special folders and the registry paths are process-wide. Both are pointed
    // into the temporary directory so that the test does not write to the machine's own folders.
    TDossierSpecial::DefinirRacine(racine.path());
    DefinirCheminsRegistre(racine.filePath("utilisateur.kv"), racine.filePath("machine.kv"));
    const QString version = QStringLiteral("VERSION ") + TypeVersion(VersionExecutable(), 2).EnChaine("-");
    const QString donnees = racine.path() + "/var/lib/VelloriaWorks/MERIDAL/ADMINSERVEUR/" + version + "/FR/";
    struct Cas
    {
        const char* nom;
        // What the case supplies; the two fields after these are what it expects.
        bool information, contexte, dossierAvant;
        bool contexteEnregistre;
        QString dossierPendant;
    };
    // The context counts only along with the information: given both, it is registered and adds
    // "Serveurs/essai/" to the folder; given alone, it is ignored and there is no folder either.
    const Cas cas[] = {
        {"information et contexte", true, true, false, true, donnees + "Serveurs/essai/"},
        {"information seule", true, false, false, false, donnees},
        {"sans information : ni contexte ni dossier", false, true, false, false, ""},
        {"un dossier déjà enregistré reste", true, true, true, true, "avant"},
    };
    for (const Cas& c : cas) {
        QStringList journal;
        RefPtr<IContexteExecution> contexte;
        if (c.contexte) contexte = RefPtr<IContexteExecution>(NewObject<TContexteExecution>(uint8_t(0), QStringLiteral("essai")));
        const RefPtr<IInformationApplication> information = c.information ? NouvelleInformationEssai() : nullptr;
        std::unique_ptr<TApplicationMode, FreeObjectDeleter> application(
            NewObject<TApplicationMode>(&journal, Panne::Aucune, information.Get(), contexte.Get()));
        // Registered between the constructor and Execute, so that the start finds a folder service
        // already there. Reading "avant" in Executer proves that it was not replaced.
        if (c.dossierAvant)
            application->AjouterExtension(IDossierSpecial::IID, static_cast<IDossierSpecial*>(NewObject<TDossierEssai>("avant")));
        // Checked before Execute: the identity and the context are registered by the constructor,
        // unlike the folder and the parameter list, which are looked for only during the run.
        EXPECT_EQ(Enregistre(IInformationApplication::IID), c.information) << c.nom;
        EXPECT_EQ(Enregistre(IContexteExecution::IID), c.contexteEnregistre) << c.nom;

        application->Execute();
        EXPECT_EQ(application->DossierPendant.toStdString(), c.dossierPendant.toStdString()) << c.nom;
        // True for "information seule" alone, as the case with a context expects a longer path.
        if (c.dossierPendant == donnees) {
            EXPECT_TRUE(QFileInfo(c.dossierPendant).isDir()) << c.nom;   // made on first use
        }
        EXPECT_TRUE(application->ListePendant) << c.nom;
        EXPECT_FALSE(Enregistre(IDossierSpecial::IID)) << c.nom;   // removed, whoever registered it
        EXPECT_FALSE(Enregistre(IListePersistanceParametresApplicatif::IID)) << c.nom;
        // The identity and the context last until the destructor, while the folder and the list
        // were already gone when Execute returned.
        application.reset();
        EXPECT_FALSE(Enregistre(IInformationApplication::IID)) << c.nom;
        EXPECT_FALSE(Enregistre(IContexteExecution::IID)) << c.nom;
    }
    TDossierSpecial::DefinirRacine(QString());
    DefinirCheminsRegistre(QString(), QString());
}

TEST(ApplicationVelloria, IdentiteDeLaConsole)
{
    // the build's version, the console's names, and France when the distribution file is absent
    const RefPtr<IInformationApplication> i = CreerInformationApplication();
    EXPECT_EQ(i->GetVersion(), VersionExecutable());
    EXPECT_EQ(i->GetNom(), "MERIDAL");
    EXPECT_EQ(i->GetCodeGenre(), "ADMINSERVEUR");
    EXPECT_EQ(i->GetNomApplication(), "Administration Serveur MERIDAL");
    EXPECT_EQ(i->GetPaysDistribution(), TypePaysDistribution::FRANCE);
    EXPECT_EQ(VersionExecutable().Numeros.size(), 4);
}

// The connection key comes from the library options when the application object starts: a
// stored key is applied, one that cannot be read stops the start with a French error.
TEST(ApplicationVelloria, ConnectionKeyOfTheOptionsIsAppliedAtStart)
{
    const QString precedente = GOptionsLibrairies.Interlocuteur.CleConnexion;
    const QByteArray autre = QByteArrayLiteral("autre cle 16 oct");
    // Set only so that CleConnexionStockee can produce its stored form for the options. The key is
    // then cleared, so that finding it again after Execute proves that it came from the options.
    DefinirCleConnexion(autre);
    GOptionsLibrairies.Interlocuteur.CleConnexion = CleConnexionStockee();
    DefinirCleConnexion(QByteArray());
    {
        QStringList journal;
        std::unique_ptr<TApplicationMode, FreeObjectDeleter> application(NewObject<TApplicationMode>(&journal, Panne::Aucune));
        application->Execute();
        EXPECT_TRUE(journal.contains(QStringLiteral("Executer")));
        EXPECT_EQ(CleConnexion(), autre);
    }
    GOptionsLibrairies.Interlocuteur.CleConnexion = QStringLiteral("pas de l'hexadécimal");
    {
        QStringList journal;
        std::unique_ptr<TApplicationMode, FreeObjectDeleter> application(NewObject<TApplicationMode>(&journal, Panne::Aucune));
        application->Execute();
        ASSERT_FALSE(journal.isEmpty());
        // The start and the end of the message are compared separately, which leaves the detail
        // between the parentheses free.
        EXPECT_TRUE(journal[0].startsWith(QStringLiteral("SurErreurInitialisation : La clé de connexion des options est illisible ("))) << journal[0].toStdString();
        EXPECT_TRUE(journal[0].endsWith(QStringLiteral(") : l'application ne peut pas démarrer. (Exception)"))) << journal[0].toStdString();
        EXPECT_FALSE(journal.contains(QStringLiteral("Executer")));
    }
    // The options and the key are global to the process and would otherwise carry over into the
    // tests that follow.
    GOptionsLibrairies.Interlocuteur.CleConnexion = precedente;
    DefinirCleConnexion(QByteArray());
}

TEST(ApplicationVelloria, FailedAesSelfTestStopsTheStart)
{
    EXPECT_NO_THROW(ExigerAutoTestChiffreurAES());
    try {
        // The function given replaces the real self-test, whose success was checked just above,
        // and simulates a failure without touching the cipher.
        ExigerAutoTestChiffreurAES([] { return false; });
        FAIL() << "accepted";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Le contrôle du chiffrement AES a échoué : l'application ne peut pas démarrer sans chiffrement fiable."));
    }
}

// The application that creates the process-wide dictionary gives it its order of removals: in
// the strict order, what is still registered when the application goes is released the last
// registered first.
TEST(ApplicationVelloria, OrdreStrictDesSuppressionsDuDictionnaire)
{
    class TServiceNote : public TObjetInterfacable
    {
    public:
        TServiceNote(QStringList* AJournal, QString ANom) : TObjetInterfacable(true), FJournal(AJournal), FNom(std::move(ANom)) {}
        // The destructor notes the name, so the list shows the order in which the services were
        // really released.
        ~TServiceNote() override { FJournal->append(FNom); }

    private:
        QStringList* FJournal;
        QString FNom;
    };
    const TGUID guids[] = {TGUID::Parse("{5A1E0C3B-2222-4B4B-9C9C-000000000001}"),
                           TGUID::Parse("{5A1E0C3B-2222-4B4B-9C9C-000000000002}"),
                           TGUID::Parse("{5A1E0C3B-2222-4B4B-9C9C-000000000003}")};
    for (const bool strict : {true, false}) {
        // a fresh table: the one of earlier tests goes with the early finalisers
        TClasseFinalisable::FinaliserTout(TypeGenreClasseFinalisable::cfFinalisationPrecoce);
        // Both lists are declared before the application: the services write to liberes while it
        // is being destroyed.
        QStringList journal, liberes;
        std::unique_ptr<TApplicationMode, FreeObjectDeleter> application(
            NewObject<TApplicationMode>(&journal, Panne::Aucune, nullptr, nullptr, strict));
        // a later caller does not change it
        EXPECT_EQ(TSingletonDictionnaireExtensions::GetDictionnaireExtensions(!strict)->OrdreStrictSuppressions(), strict);
        for (int i = 0; i < 3; ++i)
            application->AjouterExtension(guids[i], static_cast<IInterface*>(NewObject<TServiceNote>(&liberes, QString::number(i + 1))));
        application.reset();   // its destructor runs the early finalisers: the table goes
        // Registered as 1, 2, 3, the services go as "3 2 1" in the strict order. Without it no
        // order is promised, so only the number released is checked.
        if (strict) EXPECT_EQ(liberes.join(' ').toStdString(), "3 2 1");
        else EXPECT_EQ(liberes.size(), 3);
    }
}
