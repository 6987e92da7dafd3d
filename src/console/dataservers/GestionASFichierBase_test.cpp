// The base-file operations against the test data server in its own process, its base files in a
// folder of the test: what each operation asks the administrator (on which machine), what it
// sends (the server's journal) and what it writes on this machine.
#include "console/dataservers/ChoixFichiersBaseEssai_test.h"
#include "console/dataservers/FicheMDParametresArchiveEtCompacter.h"
#include "console/dataservers/FicheParametresAutorisations.h"
#include "console/dataservers/FichesServeursEssai_test.h"
#include "console/dataservers/GestionASFichierBase.h"
#include "console/dataservers/GestionServeurAdministreServeurMD.h"
#include "diagnostics/EcranTrace.h"

#include "CommunProduits/Affichage/boutons/Action.h"
#include "CommunProduits/Affichage/boutons/VWRadioCheck.h"
#include "CommunProduits/Affichage/boutons/VWStdCtrls.h"
#include "CommunProduits/Affichage/editions/VWComboBox.h"
#include "CommunProduits/Affichage/orthographe/VWSpellRichEdit.h"
#include "communication/PosteCanalEssai_testsupport.h"
#include "network/PointDAttacheTubesNommes.h"
#include "network/UtilitairesWinsock.h"
#include "platform/UserIds.h"
#include "serialisation/options/OptionsLibrairies.h"
#include "serialisation/invocation/ProxyServiceInvocable.h"
#include "servers/DialoguesLoginEssai_testsupport.h"
#include "servers/ServeursEssai_testsupport.h"
#include "sessions/types/ExceptionsAdministration.h"
#include "sessions/types/ServeurScripteEssai_testsupport.h"
#include "testing/BoitesRelevees.h"
#include "testing/CheminsEssai.h"

#include <QDir>
#include <QElapsedTimer>
#include <QApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <gtest/gtest.h>
#include <memory>
#include <sys/resource.h>
#include <sys/socket.h>

namespace {

class TVerrouSuivi : public TVerrouillageEssai
{
    VW_CLASS(TVerrouSuivi, TVerrouillageEssai)
public:
    // The flag is written as a digit, so a suspension followed by a restoration reads "activite 0"
    // then "activite 1".
    void ActiverControleActivite(bool A) override
    {
        Actif = A;
        Journal << QStringLiteral("activite %1").arg(A);
    }
    // Starts true, so an operation that raises before it touches the lock and one that suspends
    // then restores it both end with the same value.
    bool Actif = true;
};

// A file that is missing or unreadable gives an empty array instead of a failure. Comparing the
// result with a non-empty content therefore also proves that the file exists.
QByteArray LireFichier(const QString& AChemin)
{
    QFile f(AChemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Returns void because ASSERT_TRUE needs it; a failed open ends this helper and marks the test as
// failed. The bytes are flushed when f is destroyed at the end, so a reader may open the file as
// soon as the call returns.
void EcrireFichier(const QString& AChemin, const QByteArray& AOctets)
{
    QFile f(AChemin);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(AOctets);
}

// Each test starts a data server process with Demarrer, runs operations on F and then compares
// three records: the message boxes in Boites, the file questions in Choix and the calls in the
// server's journal. The server's folder and the console's folder are two subfolders of one
// temporary folder, so a test can tell on which "machine" a file was written although both are on
// this disk.
class FichiersBase : public ::testing::Test
{
protected:
    // The members are built in their order of declaration, not in the order of this list. Pile
    // receives Boites, and the three extensions receive Dialogues, Pile and Choix, so each of
    // these must stay declared before the one that takes it.
    FichiersBase()
        : Dialogues(NewObject<TDialoguesLoginEssai>()), Pile(NewObject<TPileGestionMessageSimple>(Boites.Get())),
          ExtDialogues(Dialogues.Get()), ExtPile(Pile.Get()), ExtChoix(Choix.Get())
    {
        // Boxes are recorded as "title | message", or as the message alone when there is no title.
        // The texts expected in the tests follow that form.
        Boites->Texte = &TBoitesRelevees::TitreSiPresentEtMessage;
        // Must come before the first Demarrer: the server process receives this same folder as its
        // first argument, and both sides have to agree on it to meet on the pipe.
        DefinirDossierSocketsLocaux(Dossier.path());
        PreparerCanalEssai();
        DeclarerServicesApplicatifs();
        DeclarerExceptionsAdministration();
        QDir().mkpath(Bases());
        QDir().mkpath(Ici());
        EcrireFichier(Base(QStringLiteral("lycee.mrl")), "base du lycée\n");
    }
    // The entity and the server are stopped here, while all the members still exist and the socket
    // folder is still the test's. The folder setting is undone afterwards because it is not a
    // member and would outlast the fixture.
    ~FichiersBase() override
    {
        Arreter();
        DefinirDossierSocketsLocaux(QString());
    }
    QString Bases() const { return Dossier.filePath(QStringLiteral("serveur")); }
    QString Ici() const { return Dossier.filePath(QStringLiteral("console")); }
    QString Base(const QString& ANom) const { return Bases() + u'/' + ANom; }
    // F is dropped first since the entity frees it. The entity goes before the server, so it is
    // not left watching a process that ends. The condition of the wait is constantly false, so it
    // runs its full 50 ms and lets pending work finish. With nothing started the resets do
    // nothing, which lets Demarrer call this each time.
    void Arreter()
    {
        F = nullptr;
        E.reset();
        AttendreQue(Attente.Get(), [] { return false; }, 50);
        Serveur.reset();
    }
    // The server over the test's folder with those options, the entity connected, unlocked and
    // shown; remote unless asked.
    void Demarrer(QStringList AOptions = {}, const QString& AScript = QString(), bool ALocal = false)
    {
        // A test may start several servers in turn under the same Nom, so the previous process
        // must be gone before the next one takes the name.
        Arreter();
        const QString script = Dossier.filePath(QStringLiteral("script.txt"));
        EcrireFichier(script, AScript.toUtf8());
        // Without this, the calls made to a previous server of the same test would be counted with
        // those of the new one.
        QFile::remove(Journal());
        AOptions << QStringLiteral("login") << QStringLiteral("base=chargee") << QStringLiteral("script=") + script
                 << QStringLiteral("fichiersbase=") + Bases();
        // ParTcp is read here and again when the attachment point is made, so a test sets it
        // before calling Demarrer; changing it later has no effect until the next start.
        if (ParTcp) AOptions << QStringLiteral("tcp");
        Serveur = std::make_unique<TProcessusEssai>(CheminEssai(SERVEUR_ADMINISTRE_ESSAI), QStringList{Dossier.path(), Nom} + AOptions);
        ASSERT_TRUE(Serveur->Pret);
        RefPtr<IInstanciateurPointDAttache> point;
        // The port is not known in advance: it is read from "srv-fichiers.port" once the server is
        // ready. The text is trimmed so that a line end does not become part of the address.
        if (ParTcp) {
            // the server's TCP front, as a server of another machine is reached
            QFile port(Dossier.filePath(Nom + QStringLiteral(".port")));
            ASSERT_TRUE(port.open(QIODevice::ReadOnly));
            point = RefPtr<IInstanciateurPointDAttache>(NewObject<TInstanciateurPointDAttacheSocket>(
                ChaineEnAdresseWinsock(AF_INET, QStringLiteral("127.0.0.1:") + QString::fromLatin1(port.readAll().trimmed()))));
        } else {
            point = RefPtr<IInstanciateurPointDAttache>(NewObject<TInstanciateurPointDAttacheTubeNomme>(Nom, CurrentUser()));
        }
        E.reset(NewObject<TGestionServeurAdministreServeurMD>(point.Get(), QString(), Verrou.Get(), Queue.Get(), Console.Get(), nullptr,
                                                              Attente.Get()));
        // The entity connects as a local one, and the value the test wants is put only once the
        // connection is up. ALocal thus changes how the operations behave, not how the connection
        // is awaited.
        E->EstLocal = true;
        ASSERT_TRUE(AttendreQue(Attente.Get(), [&] { return E->EstConnecte(); }, 5000));
        E->EstLocal = ALocal;
        // Handling one deferred treatment may queue another, hence the repetition. The limit of 20
        // rounds keeps a treatment that queues itself again from blocking the test.
        for (int i = 0; i < 20 && Queue->ContientTraitements(); ++i) Queue->Traiter(true);
        ASSERT_TRUE(E->Deverrouiller());
        E->SetVerrouille(false);
        // Needed before Actualiser: the recent bases are read only while the entity is shown, and
        // this control is what makes it count as shown.
        E->ControleAffichage = RefPtr<IControleAffichageEntite>(NewObject<TControleEssai>());
        F = E->GetObjet<TGestionASFichierBase>();
        ASSERT_NE(F, nullptr);
        // The lambda reads Maj at each call, so a test can change the state of the Shift key
        // between two operations without starting again.
        F->ToucheMajEnfoncee = [this] { return Maj; };
        // This first refresh fills the loaded base, whose name and folder the choosers then
        // propose. What it left in the records is erased just below, so that a test sees only its
        // own operations.
        F->Actualiser();
        // Removing the journal while the server runs works because the server opens the file anew
        // to write. If it kept the file open, the later calls would go to the deleted file and
        // Appels would be empty.
        QFile::remove(Journal());
        Boites->Boites.clear();
        // The questions are cleared but not the prepared answers: Choix->Reponses,
        // Boites->Reponse, Maj and ParTcp keep their values across a restart, so a test that
        // starts twice sets again those it needs.
        Choix->Questions.clear();
        Choix->Existences.clear();
    }
    QString Journal() const { return Dossier.filePath(Nom + QStringLiteral(".journal")); }
    // The base-file calls the server received, without the refreshes.
    QStringList Appels()
    {
        QStringList r;
        // The refreshes, whose calls begin with GetInfos, are left out because they may come at
        // moments the test does not choose. The prefix removed is 22 characters long, point
        // included: "IServiceASFichierBase.FermerBase" gives "FermerBase".
        for (const QString& l : LireJournalEssai(Journal()))
            if (l.startsWith(QLatin1String("IServiceASFichierBase.")) && !l.startsWith(QLatin1String("IServiceASFichierBase.GetInfos")))
                r << l.mid(22);
        return r;
    }
    // Keeps the method's name alone, up to the first space: "ChargerBase ANomFichier=..." gives
    // "ChargerBase". Used where only the sequence of calls matters.
    QStringList Operations()
    {
        QStringList r;
        for (const QString& l : Appels()) r << l.section(u' ', 0, 0);
        return r;
    }
    // The archive-place window answered: on the server's machine or on this one.
    void QuandEmplacement(bool ASurServeur)
    {
        // To be called before the operation: the window is modal, so the operation does not return
        // until it is answered, and the answer has to be ready by then.
        QuandFicheModale<TFicheMDParametresArchiveEtCompacter>([ASurServeur](TFicheMDParametresArchiveEtCompacter* f) {
            QTest::mouseClick(ASurServeur ? f->RBServeur : f->RBAdminServeur, Qt::LeftButton);
            QTest::mouseClick(f->OKBtn, Qt::LeftButton);
        });
    }
    // An archive "lycee.zip" already here, chosen for the next archive made on this machine.
    QString ArchiveIciChoisie()
    {
        // Needs a started server, since it sets a function of F. The file gets a known old content
        // first, so a test can tell whether the operation replaced it or left it as it was.
        const QString archive = QDir(Ici()).filePath(QStringLiteral("lycee.zip"));
        EcrireFichier(archive, "ancienne archive");
        // The path is captured by value because F keeps the function after this helper has
        // returned.
        F->ChoisirArchiveLocale = [archive](QString& ANom, TypeFichiersAnnexesArchives, TypeFichiersAnnexesArchives&,
                                            const TypeDefinitionsFiltre&, const QString&, const QString&) {
            ANom = archive;
            return true;
        };
        QuandEmplacement(false);
        return archive;
    }

    // Declared first so that it is destroyed last: the server's bases, its journal, the script and
    // the sockets are all in this folder.
    QTemporaryDir Dossier;
    // Names the pipe, and also the ".port" and ".journal" files, so the test finds them without
    // asking the server.
    const QString Nom = QStringLiteral("srv-fichiers");
    RefPtr<TAttenteServicesEssai> Attente{NewObject<TAttenteServicesEssai>()};
    RefPtr<TGestionTraitementDiffere> Queue{NewObject<TGestionTraitementDiffere>()};
    RefPtr<TVerrouSuivi> Verrou{NewObject<TVerrouSuivi>()};
    RefPtr<IInformationApplication> Console{InformationEssai({7, 1, 2, 5})};
    RefPtr<TDialoguesLoginEssai> Dialogues;
    RefPtr<TBoitesRelevees> Boites{NewObject<TBoitesRelevees>()};
    RefPtr<TPileGestionMessageSimple> Pile;
    RefPtr<TChoixFichiersBaseEssai> Choix{NewObject<TChoixFichiersBaseEssai>()};
    TExtensionEssai<IDialoguesLoginServeur> ExtDialogues;
    TExtensionEssai<IPileGestionMessageSimple> ExtPile;
    TExtensionEssai<IFabriqueChoixSystemeFichiers> ExtChoix;
    // Held by pointer because Demarrer replaces it at each start; null before the first start and
    // after Arreter.
    std::unique_ptr<TProcessusEssai> Serveur;
    // Declared after the lock, the queue, the wait and the other objects it is given, so that even
    // without Arreter it would be freed before them.
    std::unique_ptr<TGestionServeurAdministreServeurMD, FreeObjectDeleter> E;
    // Belongs to the entity and is not freed here. Valid from the end of Demarrer to the next
    // Arreter or Demarrer, so it must not be copied across a restart.
    TGestionASFichierBase* F = nullptr;
    bool Maj = false;
    bool ParTcp = false;   // reached through the server's TCP front instead of its pipe
};

} // namespace

TEST(FichiersBaseNoms, FormatsProposedNamesAndServerPaths)
{
    using A = TypeFormatFichierArchive;
    struct Cas { const char* nom; A format; };
    // The last extension decides, in either case of letters: "Lycee.arch.zip" is compressed
    // because of ".zip", although ".arch" alone is not. The same ending with a final "s" means
    // compressed and enciphered. An unknown extension, or none, counts as not compressed.
    const Cas formats[] = {
        {"Lycee.arch", A::FA_ArchiveNonCompressee}, {"Lycee.SAUV", A::FA_ArchiveNonCompressee},
        {"Lycee.arch.zip", A::FA_ArchiveCompressee}, {"Lycee.sauv.zip", A::FA_ArchiveCompressee},
        {"Lycee.zip", A::FA_ArchiveCompressee}, {"Lycee.HMRL", A::FA_ArchiveCompressee},
        {"Lycee.archs", A::FA_ArchiveCompresseeChiffree}, {"Lycee.Sauvs", A::FA_ArchiveCompresseeChiffree},
        {"Lycee.zips", A::FA_ArchiveCompresseeChiffree}, {"Lycee.hmrls", A::FA_ArchiveCompresseeChiffree},
        {"Lycee.mrl", A::FA_ArchiveNonCompressee}, {"Lycee", A::FA_ArchiveNonCompressee},
    };
    for (const Cas& c : formats) EXPECT_EQ(FormatFichierArchive(QString::fromLatin1(c.nom)), c.format) << c.nom;

    struct Nom { const char* donne; const char* attendu; };
    // The folder is kept and both endings of a double extension go: "Lycee.sauv.zip" loses ".zip",
    // then ".sauv", and becomes "Lycee_Archive.mrl". The dot of the folder "b.2024" must not be
    // taken for an extension.
    const Nom decompactees[] = {
        {"C:\\Bases\\Lycee.sauv.zip", "C:\\Bases\\Lycee_Archive.mrl"},
        {"a.zip", "a_Archive.mrl"},
        {"/srv/b.2024/Lycee.ARCH.ZIP", "/srv/b.2024/Lycee_Archive.mrl"},
        {"\\\\nas\\bases\\college.archs", "\\\\nas\\bases\\college_Archive.mrl"},
    };
    for (const Nom& n : decompactees)
        EXPECT_EQ(TGestionASFichierBase::NomBaseDecompactee(QString::fromLatin1(n.donne)), QString::fromLatin1(n.attendu)) << n.donne;
    // Here the folder is dropped, since the file may be saved on either machine, and only the last
    // extension goes: "Lycee.2024.mrl" keeps its "2024". In "D:\v.1\Lycee" the only dot is in the
    // folder, so nothing is cut.
    const Nom anneeSuivante[] = {
        {"C:\\Bases\\Lycee.mrl", "Lycee_PréparerLAnneeSuivante.zip"},
        {"Lycee.2024.mrl", "Lycee.2024_PréparerLAnneeSuivante.zip"},
        {"D:\\v.1\\Lycee", "Lycee_PréparerLAnneeSuivante.zip"},
    };
    // The expected names contain an accent and must be read as UTF-8; the given names are plain
    // ASCII, for which fromLatin1 is enough.
    for (const Nom& n : anneeSuivante)
        EXPECT_EQ(TGestionASFichierBase::NomFichierPreparerAnneeSuivante(QString::fromLatin1(n.donne)), QString::fromUtf8(n.attendu)) << n.donne;

    // either separator, and a drive letter stays with its folder
    EXPECT_EQ(DossierServeur(QStringLiteral("C:\\Bases/Lycee.mrl")), QStringLiteral("C:\\Bases/"));
    // These paths are those of the server's machine, which may be Windows while the console runs
    // elsewhere. On Unix, Qt's own file functions do not take a backslash for a separator, hence
    // functions of their own to cut such paths.
    EXPECT_EQ(DossierServeur(QStringLiteral("C:Lycee.mrl")), QStringLiteral("C:"));
    EXPECT_EQ(NomSansDossierServeur(QStringLiteral("C:Lycee.mrl")), QStringLiteral("Lycee.mrl"));
    EXPECT_EQ(DossierServeur(QStringLiteral("Lycee.mrl")), QString());
    // A dot before the last separator belongs to a folder: "C:\v.1\Lycee" has no extension, and
    // cutting at the last dot would have given "1\Lycee".
    EXPECT_EQ(ExtensionServeur(QStringLiteral("C:\\v.1\\Lycee")), QString());
    EXPECT_EQ(SansExtensionServeur(QStringLiteral("C:\\Bases\\Lycee.2024.mrl")), QStringLiteral("C:\\Bases\\Lycee.2024"));
}

// A base on a network drive is confirmed first; No sends nothing.
TEST_F(FichiersBase, ANetworkPathIsConfirmedFirst)
{
    Demarrer();
    const QString unc = QStringLiteral("\\\\nas\\bases\\lycee.mrl");
    // No comes first, then Yes, with the records cleared at each turn. The same path is chosen
    // both times, so the confirmation alone explains why the second turn sends a load and the
    // first does not.
    for (const int reponse : {mrNo, mrYes}) {
        QFile::remove(Journal());
        Boites->Boites.clear();
        Boites->Reponse = reponse;
        Choix->Reponses = {unc};
        F->Action(QStringLiteral("ActionOuvrirBase"))->trigger();
        // Only the first box is compared: after Yes the server is asked for a path that the test
        // does not provide, and the load may then show a box of its own.
        ASSERT_FALSE(Boites->Boites.isEmpty());
        EXPECT_EQ(Boites->Boites[0], QStringLiteral("Il est fortement déconseillé de mettre en service un fichier positionné sur un "
                                                    "lecteur réseau.\r\n\r\nConfirmez-vous malgré tout l'utilisation de ce fichier ?"));
        EXPECT_EQ(Operations(), reponse == mrYes ? QStringList{QStringLiteral("ChargerBase")} : QStringList{});
    }
    // the chooser was the server's, proposing the loaded base, with the four kinds of bases
    const TypeQuestionFichierEssai& q = Choix->Questions.last();
    EXPECT_EQ(q.Machine, QStringLiteral("serveur"));
    EXPECT_EQ(q.Genre, QStringLiteral("ouvrir"));
    EXPECT_EQ(q.Propose, Base(QStringLiteral("lycee.mrl")));
    EXPECT_EQ(q.Dossier, Bases() + u'/');
    EXPECT_EQ(q.Extension, QStringLiteral("mrl"));
    EXPECT_EQ(q.Filtres, QStringLiteral("Bases (*.mrl)|*.mrl|Bases (*.bak)|*.bak|Bases (*.sauv)|*.sauv|Bases (*.arch)|*.arch"));
}

// The load: Shift asks for a forced conversion, a save-as the server asks for goes as a second
// load, traces say the base may be loaded with errors, the lock is suspended meanwhile.
TEST_F(FichiersBase, LoadsWithShiftSaveAsAndTraces)
{
    Demarrer({QStringLiteral("traces=Table Cours : 3 erreurs")});
    // Loading this file makes the server ask for another name to save under, unlike "lycee.mrl".
    // It stays on disk for the second server started below.
    EcrireFichier(Base(QStringLiteral("vieux.ancienne.mrl")), "ancienne\n");
    Maj = true;
    // Cleared after the start, so that only what the load does to the lock is compared.
    Verrou->Journal.clear();
    // False although the server did load the file: traces are enough for the result not to be a
    // success.
    EXPECT_FALSE(F->OuvrirFichierBase(Base(QStringLiteral("lycee.mrl"))));
    ASSERT_EQ(Appels().size(), 1);
    EXPECT_TRUE(Appels()[0].contains(QStringLiteral("AModeConversionForcee=1"))) << Appels()[0].toStdString();
    EXPECT_EQ(Verrou->Journal, (QStringList{QStringLiteral("activite 0"), QStringLiteral("activite 1")}));
    ASSERT_EQ(Boites->Boites.size(), 1);
    EXPECT_EQ(Boites->Boites[0],
              QStringLiteral("Ouverture impossible | La base a peut-être été chargée avec des erreurs :\r\nTable Cours : 3 erreurs"));

    Demarrer();
    Maj = false;
    const QString vieux = Base(QStringLiteral("vieux.ancienne.mrl")), nouveau = Base(QStringLiteral("converti.mrl"));
    // A null answer cancels the chooser. The first load has already been sent by then, so the
    // journal holds one ChargerBase and no second one follows.
    Choix->Reponses = {QString()};
    EXPECT_FALSE(F->OuvrirFichierBase(vieux));
    EXPECT_EQ(Operations(), QStringList{QStringLiteral("ChargerBase")});
    ASSERT_EQ(Choix->Questions.size(), 1);
    const TypeQuestionFichierEssai& q = Choix->Questions[0];
    EXPECT_EQ(q.Machine, QStringLiteral("serveur"));
    EXPECT_EQ(q.Genre, QStringLiteral("enregistrer"));
    EXPECT_EQ(q.Titre, QStringLiteral("Enregistrer la base convertie"));
    EXPECT_EQ(q.Propose, vieux);
    EXPECT_EQ(q.Bouton, QStringLiteral("&Enregistrer"));

    QFile::remove(Journal());
    Choix->Reponses = {nouveau};
    // Two loads of the same file: the first, without a name, comes back with the request to save
    // elsewhere, and the second carries the name chosen. The converted content is then in the new
    // file, which becomes the loaded base.
    EXPECT_TRUE(F->OuvrirFichierBase(vieux));
    const QStringList appels = Appels();
    ASSERT_EQ(appels.size(), 2);
    EXPECT_TRUE(appels[0].contains(QStringLiteral("AModeConversionForcee=0")));
    EXPECT_TRUE(appels[1].contains(QStringLiteral("ANomFichierEnregistrerSous=\"") + nouveau + u'"')) << appels[1].toStdString();
    EXPECT_EQ(LireFichier(nouveau), QByteArray("ancienne\n"));
    // The boxes have not been cleared since the start, so this covers both attempts: neither
    // cancelling the save-as nor completing it shows a message.
    EXPECT_TRUE(Boites->Boites.isEmpty()) << Boites->Boites.join(u'\n').toStdString();
    F->Actualiser();
    EXPECT_EQ(F->FInfosBaseChargee.NomFichier, nouveau);
}

// With the libraries' option "Affichage du compte rendu de la lecture et écriture", a load's
// errors also open the trace window, titled with the server's application name; the same report
// again opens no second window (the window shows a report that changed), the box still tells it.
TEST_F(FichiersBase, TheReadingsReportOpensTheTraceWindowWhenAsked)
{
    Demarrer({QStringLiteral("traces=Table Cours : 3 erreurs")});
    // Searched again at each call, counting only visible windows: one that has been closed but not
    // yet deleted must not be taken for an open one.
    const auto fenetres = [] {
        QList<TFicheTrace*> r;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* f = dynamic_cast<TFicheTrace*>(w); f && f->isVisible()) r.append(f);
        return r;
    };
    const bool avant = GOptionsLibrairies.netbase.affichageTrace;
    // The option is global to the process, so it is put back even when an ASSERT leaves the test
    // early. The closed windows may be waiting for a deferred deletion, which no event loop will
    // run here; sending those events deletes them before the next test.
    const auto remettre = qScopeGuard([&] {
        GOptionsLibrairies.netbase.affichageTrace = avant;
        for (TFicheTrace* f : fenetres()) f->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    });
    const QString base = Base(QStringLiteral("lycee.mrl"));
    // Same errors with the option off: the box appears but no window, which shows that the option
    // alone makes the difference with the next load.
    GOptionsLibrairies.netbase.affichageTrace = false;
    EXPECT_FALSE(F->OuvrirFichierBase(base));
    EXPECT_TRUE(fenetres().isEmpty());
    GOptionsLibrairies.netbase.affichageTrace = true;
    EXPECT_FALSE(F->OuvrirFichierBase(base));
    ASSERT_EQ(fenetres().size(), 1);
    TFicheTrace* f = fenetres()[0];
    ASSERT_TRUE(E->InformationApplication);
    EXPECT_EQ(f->windowTitle(), E->InformationApplication->GetNomApplication());
    EXPECT_EQ(f->MemoTrace()->toPlainText().trimmed(), QStringLiteral("Table Cours : 3 erreurs"));
    EXPECT_FALSE(F->OuvrirFichierBase(base));
    EXPECT_EQ(fenetres().size(), 1);
    // One box for each of the three loads, including the one without the option and the one whose
    // report was already in the window.
    EXPECT_EQ(Boites->Boites.size(), 3);
}

// Archives of a remote server: made on this machine (no name sent, the bytes written here) or on
// the server's (the chosen name sent); the ending of the chosen name decides the format.
TEST_F(FichiersBase, ArchivesHereOrOnTheServer)
{
    Demarrer();
    // The test server writes a first line with the format's number, then the content of the loaded
    // base. Compressed is format 1, hence "archive 1" before the text of "lycee.mrl".
    const QByteArray archive = "archive 1\nbase du lycée\n";
    QString proposeLocal;
    TypeFichiersAnnexesArchives offertsLocal;
    F->ChoisirArchiveLocale = [&](QString& ANom, TypeFichiersAnnexesArchives AProposes, TypeFichiersAnnexesArchives&, const TypeDefinitionsFiltre&,
                                  const QString&, const QString&) {
        proposeLocal = ANom;
        offertsLocal = AProposes;
        ANom = QDir(Ici()).filePath(QStringLiteral("lycee.zip"));
        return true;
    };
    QuandEmplacement(false);
    F->FabriquerArchive(true);
    // The name proposed comes from the loaded base, so it carries the server's folder even for a
    // file to be made here; only the extension changes, from ".mrl" to ".zip". The function above
    // then puts a path of this machine in its place.
    EXPECT_EQ(proposeLocal, Base(QStringLiteral("lycee.zip")));
    EXPECT_TRUE(offertsLocal.EstVide()) << "the annex files were chosen in the first window";
    QStringList appels = Appels();
    ASSERT_EQ(appels.size(), 1);
    EXPECT_TRUE(appels[0].startsWith(QStringLiteral("FabriquerArchiveBase ANomFichierBase=\"") + Base(QStringLiteral("lycee.mrl"))));
    EXPECT_TRUE(appels[0].contains(QStringLiteral("AFormatFichierArchiveSouhaite=1 ANomFichierArchive=\"\"")))
        << appels[0].toStdString();
    EXPECT_EQ(LireFichier(QDir(Ici()).filePath(QStringLiteral("lycee.zip"))), archive);

    // the format by its ordinal: 1 compressed, 2 compressed and enciphered
    struct Cas { const char* nom; bool compressee; const char* choisi; const char* format; const char* filtre; };
    // In the third case the command asks for a compressed archive and the filter stays that of
    // ".zip", but the name chosen ends in ".zips": format 2 is sent, as the name prevails over the
    // command.
    const Cas cas[] = {
        {"compressée", true, "lycee.zip", "1", "Fichiers archives (*.zip)|*.zip"},
        {"chiffrée", false, "lycee.archs", "2", "Fichiers archives sécurisées (*.archs)|*.archs"},
        {"compressée nommée .zips", true, "lycee.zips", "2", "Fichiers archives (*.zip)|*.zip"},
    };
    for (const Cas& c : cas) {
        QFile::remove(Journal());
        Choix->Questions.clear();
        const QString choisi = Base(QString::fromLatin1(c.choisi));
        Choix->Reponses = {choisi};
        // Prepared again at each turn, because each archive of a remote server opens the window
        // that asks where to put it.
        QuandEmplacement(true);
        F->FabriquerArchive(c.compressee);
        ASSERT_EQ(Choix->Questions.size(), 1) << c.nom;
        const TypeQuestionFichierEssai& q = Choix->Questions[0];
        EXPECT_EQ(q.Machine, QStringLiteral("serveur")) << c.nom;
        EXPECT_EQ(q.Propose, Base(c.compressee ? QStringLiteral("lycee.zip") : QStringLiteral("lycee.archs"))) << c.nom;
        EXPECT_EQ(q.Filtres, QString::fromUtf8(c.filtre)) << c.nom;
        appels = Appels();
        ASSERT_EQ(appels.size(), 1) << c.nom;
        EXPECT_TRUE(appels[0].contains(QStringLiteral("AFormatFichierArchiveSouhaite=%1 ANomFichierArchive=\"%2\"")
                                           .arg(QLatin1String(c.format), choisi)))
            << appels[0].toStdString();
        EXPECT_TRUE(QFile::exists(choisi)) << c.nom;
    }
    EXPECT_TRUE(Boites->Boites.isEmpty()) << Boites->Boites.join(u'\n').toStdString();
}

// An archive made for this machine by a server of another machine, larger than what one frame
// of the framed TCP orders may hold by default: it comes whole over TCP as over the pipe.
TEST_F(FichiersBase, ALargeArchiveHereArrivesWholeOverTcp)
{
    // Large enough that the content is compared by hash and by size below, rather than kept in
    // memory twice.
    constexpr qint64 taille = 100 * 1000 * 1000;
    ParTcp = true;
    Demarrer({QStringLiteral("taillearchive=%1").arg(taille)});
    const QString archive = ArchiveIciChoisie();
    F->FabriquerArchive(true);
    EXPECT_TRUE(Boites->Boites.isEmpty()) << Boites->Boites.join(u'\n').toStdString();
    EXPECT_TRUE(E->EstConnecte());
    // the server's bytes: the alphabet over and over
    QCryptographicHash attendu(QCryptographicHash::Sha256);
    // 26 × 40000 = 1,040,000 bytes, a multiple of 26, so each block ends on "z" and the next
    // starts again on "a" as in one continuous text. With another size the expected hash would
    // break the sequence at every block.
    QByteArray morceau(26 * 40000, Qt::Uninitialized);
    for (qsizetype i = 0; i < morceau.size(); ++i) morceau[i] = char('a' + i % 26);
    // The last block is cut to what remains: 96 blocks make 99,840,000 bytes, so the 97th gives
    // only its first 160,000 to reach 100,000,000.
    for (qint64 n = 0; n < taille; n += morceau.size()) attendu.addData(QByteArrayView(morceau).first(qMin<qint64>(morceau.size(), taille - n)));
    QFile f(archive);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.size(), taille);
    QCryptographicHash lu(QCryptographicHash::Sha256);
    ASSERT_TRUE(lu.addData(&f));
    EXPECT_EQ(lu.result().toHex(), attendu.result().toHex());
}

// The server's connection ends in the middle of such an archive: the call ends on the lost
// channel instead of waiting, the old archive stays whole and the administrator is told.
TEST_F(FichiersBase, AnArchiveCutOffOverTcpKeepsTheOldOne)
{
    ParTcp = true;
    // The server announces 100,000,000 bytes and its connection is cut after 20,000,000, so the
    // call is already receiving the archive when the channel is lost.
    Demarrer({QStringLiteral("taillearchive=100000000"), QStringLiteral("coupuretcp=20000000")});
    const QString archive = ArchiveIciChoisie();
    QElapsedTimer t;
    t.start();
    F->FabriquerArchive(true);
    EXPECT_LT(t.elapsed(), 30000);
    EXPECT_EQ(LireFichier(archive), QByteArray("ancienne archive"));
    EXPECT_EQ(QDir(Ici()).entryList(QDir::Files), QStringList{QStringLiteral("lycee.zip")}) << "no temporary file left";
    ASSERT_EQ(Boites->Boites.size(), 1) << Boites->Boites.join(u'\n').toStdString();
    EXPECT_EQ(Boites->Boites[0], QStringLiteral("Archivage impossible | Le canal de communication a été fermé."));
}

// A write that fails (here the process's file-size limit, as a full disk) keeps the old archive
// whole and says so.
TEST_F(FichiersBase, AFailedWriteKeepsTheOldArchive)
{
    // The server is started before the limit is lowered, and this order matters: a child process
    // inherits the limits, and the server would then be held to the same file size. The 3,000,000
    // bytes asked for exceed the 1,000,000 allowed further down.
    Demarrer({QStringLiteral("taillearchive=3000000")});
    const QString ancienne = ArchiveIciChoisie();
    // By default this signal ends the process when a file passes the limit. Once it is ignored,
    // the write returns an error instead, which is the case the test wants.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit avant{};
    getrlimit(RLIMIT_FSIZE, &avant);
    rlimit limite = avant;
    // Only the soft limit is lowered. The hard limit stays as it was, so the process can raise the
    // soft one again afterwards without special rights.
    limite.rlim_cur = 1000000;
    setrlimit(RLIMIT_FSIZE, &limite);
    F->FabriquerArchive(true);
    // The limit is restored before the signal and before any check: with the default action back
    // first, a large write of the test program itself could end it.
    setrlimit(RLIMIT_FSIZE, &avant);
    std::signal(SIGXFSZ, SIG_DFL);
    EXPECT_EQ(LireFichier(ancienne), QByteArray("ancienne archive"));
    ASSERT_EQ(Boites->Boites.size(), 1);
    EXPECT_TRUE(Boites->Boites[0].startsWith(QStringLiteral("Archivage impossible | Le fichier ") + ancienne)) << Boites->Boites[0].toStdString();
    EXPECT_EQ(QDir(Ici()).entryList(QDir::Files), QStringList{QStringLiteral("lycee.zip")}) << "no temporary file left";
}

// The place chosen decides which service method is called. For this machine
// RecupererFichierPreparerAnneeSuivante brings the bytes back and the console writes them; for the
// server EnregistrerFichierPreparerAnneeSuivante sends the chosen path and the server writes the
// file.
TEST_F(FichiersBase, TheNextYearsFileHereOrOnTheServer)
{
    Demarrer();
    const QString ici = QDir(Ici()).filePath(QStringLiteral("suivante.zip")), laBas = Base(QStringLiteral("suivante.zip"));
    Choix->Reponses = {ici};
    QuandEmplacement(false);
    F->PreparerAnneeSuivante();
    EXPECT_EQ(Operations(), QStringList{QStringLiteral("RecupererFichierPreparerAnneeSuivante")});
    EXPECT_EQ(LireFichier(ici), QByteArray("annee suivante\nbase du lycée\n"));
    ASSERT_EQ(Choix->Questions.size(), 1);
    EXPECT_EQ(Choix->Questions[0].Machine, QStringLiteral("local"));
    // A name without a folder, since the folder of the loaded base belongs to the server and this
    // chooser is for this machine.
    EXPECT_EQ(Choix->Questions[0].Propose, QStringLiteral("lycee_PréparerLAnneeSuivante.zip"));
    ASSERT_FALSE(Boites->Boites.isEmpty());
    EXPECT_TRUE(Boites->Boites[0].startsWith(QStringLiteral("Cette commande ne doit être activée qu'en fin d'année scolaire.")));

    QFile::remove(Journal());
    Choix->Reponses = {laBas};
    QuandEmplacement(true);
    F->PreparerAnneeSuivante();
    EXPECT_EQ(Choix->Questions.last().Machine, QStringLiteral("serveur"));
    const QStringList appels = Appels();
    ASSERT_EQ(appels.size(), 1);
    EXPECT_EQ(appels[0], QStringLiteral("EnregistrerFichierPreparerAnneeSuivante ANomFichier=\"%1\"").arg(laBas));
    EXPECT_EQ(LireFichier(laBas), QByteArray("annee suivante\nbase du lycée\n"));
}

// A remote server's archive is looked for on the server: a file of this machine is not it.
TEST_F(FichiersBase, RecoveringAnArchiveLooksOnTheServer)
{
    Demarrer();
    const QString archive = Base(QStringLiteral("Lycee.sauv.zip"));
    EcrireFichier(archive, "archive 1\ncontenu\n");
    // The archive is declared to exist on this machine only. The choosers' double answers the
    // question of existence from these lists, not from the disk, where the file really is.
    Choix->ExistantsLocal = {archive};
    Choix->Reponses = {QString()};
    EXPECT_FALSE(F->RecupererBaseCompactee(archive));
    // A single question, put to the server: its refusal leads to the chooser, without a second try
    // on this machine.
    EXPECT_EQ(Choix->Existences, QStringList{QStringLiteral("serveur ") + archive});
    ASSERT_EQ(Choix->Questions.size(), 1);
    EXPECT_EQ(Choix->Questions[0].Machine, QStringLiteral("serveur"));
    EXPECT_EQ(Choix->Questions[0].Titre, QStringLiteral("Choix d'une archive à récupérer"));
    EXPECT_EQ(Choix->Questions[0].Filtres, QStringLiteral("Fichiers archives (*.zip)|*.zip"));
    EXPECT_TRUE(Appels().isEmpty());

    Choix->Questions.clear();
    Choix->ExistantsServeur = {archive};
    // "=" accepts the name proposed by the chooser, here the one derived from the archive:
    // "Lycee.sauv.zip" gives "Lycee_Archive.mrl" in the same folder.
    Choix->Reponses = {QStringLiteral("=")};
    EXPECT_TRUE(F->RecupererBaseCompactee(archive));
    ASSERT_EQ(Choix->Questions.size(), 1) << "no open chooser for an archive the server has";
    EXPECT_EQ(Choix->Questions[0].Propose, Base(QStringLiteral("Lycee_Archive.mrl")));
    const QStringList appels = Appels();
    // First the decompression under the accepted name, then the load of that same file. The order
    // cannot change, as the load reads what the decompression wrote.
    ASSERT_EQ(appels.size(), 2);
    EXPECT_EQ(appels[0], QStringLiteral("DecompacterArchiveBase ANomFichierArchive=\"%1\" ANomFichierBaseDecompactee=\"%2\" AExtensionBase=\".mrl\"")
                             .arg(archive, Base(QStringLiteral("Lycee_Archive.mrl"))));
    EXPECT_TRUE(appels[1].startsWith(QStringLiteral("ChargerBase ANomFichier=\"") + Base(QStringLiteral("Lycee_Archive.mrl"))));
    // The test server removes the first line, which tells the format, and keeps the rest as the
    // base.
    EXPECT_EQ(LireFichier(Base(QStringLiteral("Lycee_Archive.mrl"))), QByteArray("contenu\n"));
}

// The name alone decides whether an archive may be deciphered: "lycee.zip" is refused before any
// call, and the test did not even have to create it.
TEST_F(FichiersBase, DecipheringOnlySecureArchivesAndSamples)
{
    Demarrer();
    Choix->Reponses = {Base(QStringLiteral("lycee.zip"))};
    F->DechiffrerArchive();
    EXPECT_EQ(Boites->Boites, QStringList{QStringLiteral("Ce fichier n'est pas une archive sécurisée")});
    EXPECT_TRUE(Appels().isEmpty());
    EXPECT_EQ(Choix->Questions[0].Titre, QStringLiteral("Déchiffrer une sauvegarde ou une archive sécurisée"));

    EcrireFichier(Base(QStringLiteral("lycee.sauvs")), "chiffrée");
    // Answers are taken in the order of the questions: the enciphered archive to open, then the
    // file to write.
    Choix->Reponses = {Base(QStringLiteral("lycee.sauvs")), Base(QStringLiteral("clair.zip"))};
    F->DechiffrerArchive();
    EXPECT_EQ(Operations(), QStringList{QStringLiteral("DechiffrerArchiveBase")});
    EXPECT_EQ(Choix->Questions.last().Filtres, QStringLiteral("Bases (*.zip)|*.zip"));
    // The test server copies the bytes unchanged, so finding the same text shows that both paths
    // arrived in the right places, not that anything was deciphered.
    EXPECT_EQ(LireFichier(Base(QStringLiteral("clair.zip"))), QByteArray("chiffrée"));

    TypeBaseExemple exemple;
    exemple.NomFichier = QStringLiteral("/opt/exemples/college.arch.zip");
    EXPECT_THROW(F->OuvrirBaseExemple(exemple), Exception);
    // EXPECT_THROW checks the type but does not give access to the exception, so the call is made
    // a second time to read its message.
    try {
        F->OuvrirBaseExemple(exemple);
    } catch (const Exception& e) {
        EXPECT_EQ(TexteException(e), QStringLiteral("Il n'est pas possible d'ouvrir une base exemple archivée."));
    }
}

// Without the service every operation raises where it takes the proxy, sends nothing, and the
// lock the load suspended is restored.
TEST_F(FichiersBase, WithoutTheServiceNothingIsSent)
{
    // The server declares only the authentication service, so the entity connects and unlocks as
    // usual and it is the base-file proxy that is missing.
    Demarrer({QStringLiteral("services=IServiceASAuthentificationAsync")});
    Choix->Reponses = QStringList(40, Base(QStringLiteral("x.mrl")));
    // Yes to each confirmation: a No would end an operation before it asks for the service, and
    // nothing would be raised.
    Boites->Reponse = mrYes;
    F->ChoisirArchiveLocale = [](QString&, TypeFichiersAnnexesArchives, TypeFichiersAnnexesArchives&, const TypeDefinitionsFiltre&,
                                 const QString&, const QString&) { return true; };
    // A local server is not asked where to put an archive, so no window has to be answered in the
    // operations below.
    E->EstLocal = true;
    struct Cas { const char* nom; std::function<void()> operation; };
    const Cas cas[] = {
        {"OuvrirFichierBase", [&] { F->OuvrirFichierBase(Base(QStringLiteral("lycee.mrl"))); }},
        {"OuvrirBase", [&] { F->OuvrirBase(); }},
        {"CreerBase", [&] { F->CreerBase(); }},
        {"FermerBase", [&] { F->FermerBase(); }},
        {"EnregistrerBase", [&] { F->EnregistrerBase(); }},
        {"EnregistrerBaseSous", [&] { F->EnregistrerBaseSous(); }},
        {"ConvertirBase", [&] { F->ConvertirBase(); }},
        {"CreerCopieBase", [&] { F->CreerCopieBase(); }},
        {"FabriquerArchive", [&] { F->FabriquerArchive(true); }},
        {"PreparerAnneeSuivante", [&] { F->PreparerAnneeSuivante(); }},
        {"RecupererBaseCompactee", [&] { F->RecupererBaseCompactee(QString()); }},
        {"DechiffrerArchive", [&] { F->DechiffrerArchive(); }},
    };
    for (const Cas& c : cas) {
        // Refilled for each operation, as some use up one or two answers. The ".archs" ending is
        // needed by DechiffrerArchive, which stops with a message on a name that is not a secure
        // archive.
        Choix->Reponses = QStringList(10, Base(QStringLiteral("x.archs")));
        bool leve = false;
        try {
            c.operation();
        } catch (const EProxyNonRecense_GraveNePasIgnorer& e) {
            leve = TexteException(e).startsWith(QStringLiteral("Service non recensé"));
        }
        EXPECT_TRUE(leve) << c.nom;
        // Read after the exception has gone through the operation: it holds only if the suspension
        // of the lock is undone on that way out too.
        EXPECT_TRUE(Verrou->Actif) << c.nom;
    }
    EXPECT_TRUE(Appels().isEmpty()) << Appels().join(u'\n').toStdString();
    EXPECT_TRUE(F->FInfosBaseChargee.NomFichier.isEmpty()) << "a refresh without the service clears the loaded base";
}

// Checks what is kept and what is erased in three states of the entity: shown and connected, not
// shown, and connected to a server that has stopped.
TEST_F(FichiersBase, TheServerOffClearsTheLoadedBase)
{
    Demarrer({QStringLiteral("recentes=") + Base(QStringLiteral("a.mrl")) + u';' + Base(QStringLiteral("b.mrl"))});
    ASSERT_EQ(F->FInfosBaseChargee.NomFichier, Base(QStringLiteral("lycee.mrl")));
    EXPECT_EQ(F->GetNombreBases(), 2);
    EXPECT_EQ(F->GetCheminBase(1), Base(QStringLiteral("b.mrl")));
    // Positions go from 0 to the count minus one; 2 is just past the end of the two recent bases
    // and gives an empty string, not an error.
    EXPECT_EQ(F->GetCheminBase(2), QString());
    // not shown: the recent bases stay as they were
    E->ControleAffichage = nullptr;
    // A refresh while not shown empties the loaded base but leaves the list of recent bases as
    // last read.
    F->Actualiser();
    EXPECT_EQ(F->GetNombreBases(), 2);
    EXPECT_TRUE(F->FInfosBaseChargee.NomFichier.isEmpty());
    // Shown again and refreshed so that the loaded base is known once more; otherwise it would
    // already be empty and its erasure by the server's stop would not be seen.
    E->ControleAffichage = RefPtr<IControleAffichageEntite>(NewObject<TControleEssai>());
    F->Actualiser();
    ASSERT_FALSE(F->FInfosBaseChargee.NomFichier.isEmpty());
    Serveur->Tuer();
    ASSERT_TRUE(AttendreQue(Attente.Get(), [&] { return E->EstEteint(); }, 5000));
    // The stop may be handled through deferred treatments, so the queue is emptied before looking,
    // and no refresh is asked for: the event alone must clear the base.
    for (int i = 0; i < 20 && Queue->ContientTraitements(); ++i) Queue->Traiter(true);
    EXPECT_TRUE(F->FInfosBaseChargee.NomFichier.isEmpty());
}

// A new base with its grid: the server's grid in the dialog, the file chosen on the server, the
// grid sent; without the server's grid the defaults. A conversion closes, asks the grid of the
// chosen base, closes again and converts.
TEST_F(FichiersBase, NewAndConvertedBasesWithTheirGrid)
{
    Demarrer();
    const QString nouvelle = Base(QStringLiteral("nouvelle.mrl"));
    int sequences = 0;
    Choix->Reponses = {nouvelle};
    QuandFicheModale<TFicheParametresAutorisations>([&](TFicheParametresAutorisations* f) {
        // The list starts at index 0 for one sequence, so the count is the index plus one: index 8
        // gives the 9 expected from the server's grid.
        sequences = f->CBSequences->currentIndex() + 1;
        QTest::mouseClick(f->OKBtn, Qt::LeftButton);
    });
    F->Action(QStringLiteral("ActionNouvelleBase"))->trigger();
    EXPECT_EQ(sequences, 9) << "the server's grid";
    EXPECT_EQ(Operations(), (QStringList{QStringLiteral("GetParametresGrilleNouvelleBase"), QStringLiteral("CreerEtChangerDeBaseEnService")}));
    ASSERT_EQ(Choix->Questions.size(), 1);
    EXPECT_EQ(Choix->Questions[0].Titre, QStringLiteral("Créer une base"));
    EXPECT_EQ(Choix->Questions[0].Machine, QStringLiteral("serveur"));
    EXPECT_EQ(Choix->Questions[0].Dossier, Bases() + u'/');
    // The server writes the grid it received as the last line of the file, so this shows that the
    // values confirmed in the window were sent back.
    EXPECT_EQ(LireFichier(nouvelle), QByteArray("base\ngrille 45537 12345-- 1 9 44 55\n"));

    // The script makes the server answer the grid's request with an error. The operation goes on
    // with the default grid instead of stopping.
    Demarrer({}, QStringLiteral("erreur IServiceASFichierBase.GetParametresGrilleNouvelleBase * EExceptionSerialisable message=non\n"));
    bool defauts = false;
    // Cancelling at the file keeps the test to the window's content: the only call is then the
    // request that failed, and no base is created.
    Choix->Reponses = {QString()};
    QuandFicheModale<TFicheParametresAutorisations>([&](TFicheParametresAutorisations* f) {
        defauts = f->CBSequences->currentIndex() == 9 && f->en2->Checked() && f->Grille().FNombreSemaines == 52;
        QTest::mouseClick(f->OKBtn, Qt::LeftButton);
    });
    F->CreerBase();
    EXPECT_TRUE(defauts);
    EXPECT_EQ(Operations(), QStringList{QStringLiteral("GetParametresGrilleNouvelleBase")}) << "cancelled at the file";

    Demarrer();
    const QString convertie = Base(QStringLiteral("convertie.mrl"));
    // The first answer is the base to convert, the second the name under which the result is
    // saved. The source is not overwritten, as the two names differ.
    Choix->Reponses = {Base(QStringLiteral("lycee.mrl")), convertie};
    bool conversion = false;
    QuandFicheModale<TFicheParametresAutorisations>([&](TFicheParametresAutorisations* f) {
        // The window is shared with the creation of a base; its hidden date panel is what marks a
        // conversion. isHidden looks at the panel's own state, whether or not its window is on
        // screen.
        conversion = f->pnlDate->isHidden();
        QTest::mouseClick(f->OKBtn, Qt::LeftButton);
    });
    F->Action(QStringLiteral("ActionConvertirUneBase"))->trigger();
    EXPECT_TRUE(conversion);
    EXPECT_EQ(Operations(), (QStringList{QStringLiteral("FermerBase"), QStringLiteral("GetParametresGrilleBase"), QStringLiteral("FermerBase"),
                                         QStringLiteral("ConvertirEtChangerDeBaseEnService")}));
    ASSERT_EQ(Choix->Questions.size(), 2);
    EXPECT_EQ(Choix->Questions[1].Titre, QStringLiteral("Enregistrer la base sous"));
    EXPECT_EQ(Choix->Questions[1].Propose, Base(QStringLiteral("lycee.mrl")));
    EXPECT_TRUE(Appels().last().contains(QStringLiteral("AParametreConversion=0"))) << Appels().last().toStdString();
    EXPECT_EQ(LireFichier(convertie), QByteArray("base du lycée\ngrille 45537 12345-- 1 9 44 55\n"));
    EXPECT_TRUE(Boites->Boites.isEmpty()) << Boites->Boites.join(u'\n').toStdString();
}

// The copy is always written on this machine; save as and close are the server's.
TEST_F(FichiersBase, CopySaveAsAndClose)
{
    Demarrer();
    const QString copie = QDir(Ici()).filePath(QStringLiteral("copie.mrl"));
    // The copy takes the first answer and the save-as the second, so the order of the triggers
    // below must follow this list.
    Choix->Reponses = {copie, Base(QStringLiteral("sous.mrl"))};
    // Goes through the action and not the method, which also checks that the object name is tied
    // to the right operation; the four calls in the journal confirm it for each action.
    F->Action(QStringLiteral("ActionCreerUneCopieDeLaBase"))->trigger();
    EXPECT_EQ(Choix->Questions[0].Machine, QStringLiteral("local"));
    EXPECT_EQ(LireFichier(copie), QByteArray("base du lycée\n"));
    F->Action(QStringLiteral("ActionEnregistrerSous"))->trigger();
    EXPECT_EQ(Choix->Questions[1].Titre, QStringLiteral("Enregistrer sous"));
    EXPECT_EQ(Choix->Questions[1].Propose, Base(QStringLiteral("lycee.mrl")));
    F->Action(QStringLiteral("ActionEnregistrer"))->trigger();
    F->Action(QStringLiteral("ActionFermerBase"))->trigger();
    EXPECT_EQ(Operations(), (QStringList{QStringLiteral("CreerCopieDeLaBase"), QStringLiteral("EnregistrerBaseSous"),
                                         QStringLiteral("EnregistrerBase"), QStringLiteral("FermerBase")}));
    EXPECT_EQ(LireFichier(Base(QStringLiteral("sous.mrl"))), QByteArray("base du lycée\n"));
}
