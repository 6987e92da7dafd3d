// The remote explorer and the remote choosers against the test data server in its own process,
// its file system over a temporary folder: what the tree shows, the file list's order and kinds,
// the menu, the commands reaching the server, the share declaration asked first, the checks of
// the chooser window; and the factory the program registers at start-up.
#include "CommunProduits/Affichage/skinliste/VWTreeviewListe.h"
#include "application/TraitementDiffere.h"
#include "communication/PosteCanalEssai_testsupport.h"
#include "console/dataservers/GestionServeurAdministreServeurMD.h"
#include "console/files/ChoixFichierADistance.h"
#include "console/files/VWDialogueSystemeFichiers.h"
#include "network/PointDAttacheTubesNommes.h"
#include "platform/UserIds.h"
#include "servers/DialoguesLoginEssai_testsupport.h"
#include "servers/LoginServeurAdministre.h"
#include "servers/ServeursEssai_testsupport.h"
#include "sessions/types/ExceptionsAdministration.h"
#include "sessions/types/ServeurScripteEssai_testsupport.h"
#include "testing/BoitesRelevees.h"
#include "testing/CheminsEssai.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QInputDialog>
#include <QLineEdit>
#include <QListView>
#include <QMimeDatabase>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>
#include <cstdlib>
#include <memory>

namespace {

// Answers the next input query with that text once it shows (empty: cancels it).
void RepondreSaisie(const QString& ATexte, QStringList* AVus = nullptr)
{
    // The query that follows runs a modal loop and blocks its caller, so the answer is armed
    // beforehand: the timer belongs to qApp, outlives this function and ticks inside that loop.
    auto* t = new QTimer(qApp);
    QObject::connect(t, &QTimer::timeout, t, [t, ATexte, AVus] {
        auto* d = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
        // A tick that finds no input query, or one not yet shown, does nothing and the next one
        // looks again, so a message box in front merely delays the answer.
        if (!d || !d->isVisible()) return;
        // Stopped before the answer is given, so that one call answers one query; deleteLater
        // because the timer is still running its own slot.
        t->stop();
        t->deleteLater();
        // Title, label and initial text are read before the answer replaces the text; an empty
        // field leaves the entry ending in " | ".
        if (AVus) *AVus << d->windowTitle() + QStringLiteral(" | ") + d->labelText() + QStringLiteral(" | ") + d->textValue();
        if (ATexte.isEmpty()) {
            d->reject();
            return;
        }
        d->setTextValue(ATexte);
        d->accept();
    });
    t->start(10);
}

// Runs AAction on the chooser window once it shows.
void SurFiche(std::function<void(TFicheChoixRepertoireOuFichierADistance&)> AAction)
{
    // Same arming as for the input query: call this before the chooser opens, since the opening
    // call returns only when the window closes.
    auto* t = new QTimer(qApp);
    QObject::connect(t, &QTimer::timeout, t, [t, AAction] {
        auto* f = dynamic_cast<TFicheChoixRepertoireOuFichierADistance*>(QApplication::activeModalWidget());
        if (!f || !f->isVisible()) return;
        t->stop();
        t->deleteLater();
        // Runs inside the window's modal loop. The action has to end by closing the window,
        // through a button or a validating double click, or the call that opened it stays blocked.
        AAction(*f);
    });
    t->start(10);
}

// Each test gets its own temporary disk, but the server starts only when the test calls Demarrer.
// Members are built in declaration order: the waits, the dialogues and the message stack exist
// before the Ext members that receive their pointers, and are destroyed after them.
class ExplorateurDeuxProcessus : public ::testing::Test
{
protected:
    ExplorateurDeuxProcessus()
        : Dialogues(NewObject<TDialoguesLoginEssai>()), Boites(NouvellesBoitesRelevees(&TBoitesRelevees::Message, mrYes)),
          Pile(NewObject<TPileGestionMessageSimple>(Boites.Get())), ExtDialogues(Dialogues.Get()), ExtPile(Pile.Get()),
          ExtAttente(Attente.Get())
    {
        DefinirDossierSocketsLocaux(Dossier.path());
        PreparerCanalEssai();
        DeclarerServicesApplicatifs();
        DeclarerExceptionsAdministration();
        // No network mount by default, so the tree does not depend on the machine running the
        // tests; the network root is then 0.
        DefinirLecteursReseauConsole([] { return QList<TypeLecteurReseau>(); });
        // An absolute path without a trailing slash: the tests append "/Bases/..." to it and
        // compare the result with the paths the explorer returns.
        Racine = QDir(Dossier.filePath(QStringLiteral("disque"))).absolutePath();
        QDir().mkpath(Racine + QStringLiteral("/Bases/Anciennes"));
        QDir().mkpath(Racine + QStringLiteral("/Sauvegardes"));
        QDir().mkpath(Racine + QStringLiteral("/Interdit"));
        Ecrire(QStringLiteral("Bases/lycee.txt"));
        Ecrire(QStringLiteral("Bases/college.xml"));
        Ecrire(QStringLiteral("Bases/protege.xml"));
        // Readable but not writable, for the refusal when a file to write is chosen. Permission
        // bits do not hold back root, so this refusal and the next folder's need an ordinary
        // account.
        QFile::setPermissions(Racine + QStringLiteral("/Bases/protege.xml"), QFileDevice::ReadOwner);
        // No permission at all: the folder still appears in its parent's listing, but it can be
        // neither listed nor entered.
        QFile::setPermissions(Racine + QStringLiteral("/Interdit"), QFileDevice::Permissions());
    }
    ~ExplorateurDeuxProcessus() override
    {
        // The rights come back first: the temporary folder is a member, removed after this body,
        // and its removal goes through this folder.
        QFile::setPermissions(Racine + QStringLiteral("/Interdit"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        DefinirLecteursReseauConsole({});
        // The entity goes while its server still runs. The wait after it has a condition that is
        // never true, so it ends only by its limit and gives pending work time to finish before
        // the server process stops.
        E.reset();
        AttendreQue(Attente.Get(), [] { return false; }, 50);
        Serveur.reset();
        DefinirDossierSocketsLocaux(QString());
    }
    void Ecrire(const QString& ANom)
    {
        QFile f(QDir(Racine).filePath(ANom));
        // A fatal assertion returns from this function only; the constructor that called it goes
        // on, with the failure recorded.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("planning");
    }
    // The server over the folder, the entity connected and unlocked.
    void Demarrer()
    {
        // The temporary folder and Nom are passed to the process, and Appels reads the journal
        // back from that folder under that name. The explorer sees only the disk given after
        // "fichiers=".
        Serveur = std::make_unique<TProcessusEssai>(CheminEssai(SERVEUR_ADMINISTRE_ESSAI),
                                                    QStringList{Dossier.path(), Nom, QStringLiteral("login"),
                                                                QStringLiteral("fichiers=") + Racine});
        // Returns from Demarrer only, which is why the tests wrap the call in
        // ASSERT_NO_FATAL_FAILURE: without it they would go on with a null entity.
        ASSERT_TRUE(Serveur->Pret);
        E.reset(NewObject<TGestionServeurAdministreServeurMD>(
            RefPtr<IInstanciateurPointDAttache>(NewObject<TInstanciateurPointDAttacheTubeNomme>(Nom, CurrentUser())).Get(), QString(),
            Verrou.Get(), Queue.Get(), Console.Get(), nullptr, Attente.Get()));
        E->EstLocal = true;
        ASSERT_TRUE(AttendreQue(Attente.Get(), [&] { return E->EstConnecte(); }, 5000));
        // Handling one deferred item may queue another, so the queue is drained until empty; the
        // limit of 20 rounds keeps work that requeues itself from hanging the test.
        for (int i = 0; i < 20 && Queue->ContientTraitements(); ++i) Queue->Traiter(true);
        ASSERT_TRUE(E->Deverrouiller());
        E->SetVerrouille(false);
    }
    // Needs the entity, so Demarrer comes first.
    TRequetesSystemeFichierADistance Requetes() { return RequetesSystemeFichiers(E.get(), QString()); }
    // The file-system calls the server received.
    QStringList Appels(const QString& AOperation)
    {
        // The journal is read again at each call and covers the whole test: counts are totals
        // since the server started, not since the last check. The space after the operation keeps
        // a longer name with the same beginning from matching.
        QStringList r;
        for (const QString& l : LireJournalEssai(Dossier.filePath(Nom + QStringLiteral(".journal"))))
            if (l.startsWith(QStringLiteral("IServiceNotifSystemeFichierADistance.") + AOperation + u' ')) r << l;
        return r;
    }
    // A shown explorer initialised on a path.
    std::unique_ptr<TFrameExplorateurADistance> Explorateur(const QString& AChemin, uint32_t AOptions,
                                                            const TypeDefinitionsFiltre& AFiltres = {})
    {
        auto x = std::make_unique<TFrameExplorateurADistance>();
        x->resize(900, 500);
        x->show();
        // The requests are set before Initialiser, which already queries the server to build the
        // tree. No guard is passed, so the waits are not tied to the life of an entity.
        x->SetContexte(Requetes());
        // A choice is recorded as its path, with " !" added when it is to be validated at once.
        // The callback writes into the fixture, which outlives the frame held by the test body.
        x->Initialiser(AChemin, AOptions, AFiltres, [this](const QString& AC, bool AV) { Selections << (AC + (AV ? QStringLiteral(" !") : QString())); });
        return x;
    }
    QStringList Fils(TFrameExplorateurADistance& AX, uint32_t ANoeud)
    {
        // Captions in the tree's order, so a comparison checks the order too; children not loaded
        // yet are absent, even when the node shows an expand button.
        QStringList r;
        for (uint32_t f : AX.Arbre()->GetNoeud(ANoeud).NumerosFils) r << AX.Arbre()->GetNoeud(f).Caption;
        return r;
    }
    QStringList Liste(TFrameExplorateurADistance& AX)
    {
        // Follows the model's rows, hence its current sort and filter.
        QStringList r;
        for (int32_t i = 0; i < AX.Modele()->Nombre(); ++i) r << AX.Modele()->Element(i).Nom;
        return r;
    }

    QTemporaryDir Dossier;
    QString Racine;
    const QString Nom = QStringLiteral("srv-fichiers");
    RefPtr<TAttenteServicesEssai> Attente{NewObject<TAttenteServicesEssai>()};
    RefPtr<TGestionTraitementDiffere> Queue{NewObject<TGestionTraitementDiffere>()};
    RefPtr<TVerrouillageEssai> Verrou{NewObject<TVerrouillageEssai>()};
    RefPtr<IInformationApplication> Console{InformationEssai({7, 1, 2, 5})};
    RefPtr<TDialoguesLoginEssai> Dialogues;
    RefPtr<TBoitesRelevees> Boites;
    RefPtr<TPileGestionMessageSimple> Pile;
    TExtensionEssai<IDialoguesLoginServeur> ExtDialogues;
    TExtensionEssai<IPileGestionMessageSimple> ExtPile;
    TExtensionEssai<IAttente> ExtAttente;
    std::unique_ptr<TProcessusEssai> Serveur;
    std::unique_ptr<TGestionServeurAdministreServeurMD, FreeObjectDeleter> E;
    QStringList Selections;
};

// The extensions must be distinct, or Initialiser raises. With the last argument true the combo
// box starts with an item for all kinds: index 0 is all, 1 is .xml, 2 is .txt.
const TypeDefinitionsFiltre KindsBases = TypeDefinitionsFiltre::Create(
    {TypeDefinitionFiltre::Create(QStringLiteral("Bases"), QStringLiteral(".xml")),
     TypeDefinitionFiltre::Create(QStringLiteral("Textes"), QStringLiteral(".txt"))},
    true);

} // namespace

TEST_F(ExplorateurDeuxProcessus, TheTreeShowsTheServersDrivesAndTheOtherSharesAskForADeclaration)
{
    ASSERT_NO_FATAL_FAILURE(Demarrer());
    auto x = Explorateur(QString(), 0);
    QStringList racines;
    // A root that was not created has the number 0, which must not be looked up in the tree; it is
    // noted as "-".
    for (uint32_t r : {x->RacineDisques(), x->RacineLecteursReseau(), x->RacineAutresPartages()})
        racines << (r ? x->Arbre()->GetNoeud(r).Caption : QStringLiteral("-"));
    EXPECT_EQ(racines, (QStringList{QStringLiteral("Disques locaux du poste hébergeant le serveur (SRV-ESSAI)"), QStringLiteral("-"),
                                    QStringLiteral("Autres partages")}));
    EXPECT_EQ(Fils(*x, x->RacineDisques()), (QStringList{QStringLiteral("Données"), QStringLiteral("Lecteur vide")}));
    // no share declared: an expand button that loads nothing yet
    const TypeTreeNode autres = x->Arbre()->GetNoeud(x->RacineAutresPartages());
    EXPECT_TRUE(autres.HasChildren);
    EXPECT_EQ(autres.Tag, 0);
    EXPECT_TRUE(autres.NumerosFils.isEmpty());

    // a drive without a path has nothing to expand into
    const uint32_t vide = x->Arbre()->GetNoeud(x->RacineDisques()).NumerosFils.value(1);
    x->Arbre()->DeployerNoeud(vide, false);
    EXPECT_TRUE(x->Arbre()->GetNoeud(vide).NumerosFils.isEmpty());
    // The tree alone would not tell a request answered with nothing from no request, so the
    // journal is checked for one with an empty parent path.
    EXPECT_TRUE(Appels(QStringLiteral("GetRepertoiresFilsAsync")).filter(QStringLiteral("ARepertoirePere=\"\"")).isEmpty());

    // expanding the other shares opens the declaration
    QStringList vus;
    // Armed before the expansion, which blocks in the query. Unescaped, the text is \\nas\bases,
    // and the vector of seen queries is filled by the time DeployerNoeud returns.
    RepondreSaisie(QStringLiteral("\\\\nas\\bases"), &vus);
    x->Arbre()->DeployerNoeud(x->RacineAutresPartages(), false);
    EXPECT_EQ(vus, QStringList{QStringLiteral("Ajouter un partage | Veuillez saisir un partage (\\\\serveur\\partage) | ")});
    EXPECT_EQ(Appels(QStringLiteral("DeclarerPartageAsync")).size(), 1);
    EXPECT_EQ(Fils(*x, x->RacineAutresPartages()), QStringList{QStringLiteral("\\\\nas\\bases")});

    // a console machine with a network mount shows its root
    DefinirLecteursReseauConsole([] { return QList<TypeLecteurReseau>{{QStringLiteral("//nas/commun"), QStringLiteral("/mnt/commun")}}; });
    auto y = Explorateur(QString(), 0);
    ASSERT_NE(y->RacineLecteursReseau(), 0u);
    EXPECT_TRUE(y->Arbre()->GetNoeud(y->RacineLecteursReseau()).Caption.startsWith(QStringLiteral("Partages vus de mon poste (")));
    EXPECT_EQ(Fils(*y, y->RacineLecteursReseau()), QStringList{QStringLiteral("//nas/commun (/mnt/commun)")});
}

TEST_F(ExplorateurDeuxProcessus, TheFileListSortsAndTheKindsChangeOnlyTheExtension)
{
    ASSERT_NO_FATAL_FAILURE(Demarrer());
    // The initial path names a file: its folder becomes the current one, its name goes to the edit
    // and its extension picks the kind. With .txt chosen the two .xml files are left out, while
    // the folder Anciennes stays, as kinds filter files only.
    auto x = Explorateur(Racine + QStringLiteral("/Bases/lycee.txt"),
                         OptionsExplorateur::ModeFichier | OptionsExplorateur::NomSaisissable, KindsBases);
    EXPECT_EQ(x->RepertoireCourant(), Racine + QStringLiteral("/Bases/"));
    EXPECT_EQ(x->EditNomFichier()->text(), QStringLiteral("lycee.txt"));
    EXPECT_EQ(x->Filtres()->currentText(), QStringLiteral("Textes (*.txt)"));   // the kind of the initial path
    EXPECT_EQ(Liste(*x), (QStringList{QStringLiteral("Anciennes"), QStringLiteral("lycee.txt")}));

    // all the kinds, folders first ascending, files first descending
    x->Filtres()->setCurrentIndex(0);
    x->ChangerFiltre(0);
    EXPECT_EQ(x->EditNomFichier()->text(), QStringLiteral("lycee.txt"));   // the filter of all kinds keeps it
    EXPECT_EQ(Liste(*x), (QStringList{QStringLiteral("Anciennes"), QStringLiteral("college.xml"), QStringLiteral("lycee.txt"),
                                      QStringLiteral("protege.xml")}));
    // Column 0 is already the sort column, so this click turns the order to descending. It stays
    // so for the rest of the test, which is why rows are found by name: college.xml is now row 2,
    // not 1.
    x->Modele()->CliquerColonne(0);
    EXPECT_EQ(Liste(*x), (QStringList{QStringLiteral("protege.xml"), QStringLiteral("lycee.txt"), QStringLiteral("college.xml"),
                                      QStringLiteral("Anciennes")}));
    const int32_t ligne = x->Modele()->Ligne(QStringLiteral("college.xml"));
    // The type text is translated, so the expected one is taken from the same MIME database.
    // MatchExtension looks at the name alone; x.xml need not exist.
    EXPECT_EQ(x->Modele()->Element(ligne).Type, QMimeDatabase().mimeTypeForFile(QStringLiteral("x.xml"), QMimeDatabase::MatchExtension).comment());
    // the dates cross the channel as days since 1899: the file's own comes back, in winter and in summer
    for (const QDateTime& date : {QDateTime(QDate(2026, 1, 15), QTime(8, 30, 12)), QDateTime(QDate(2026, 7, 14), QTime(23, 59, 58))}) {
        // setFileTime needs an open file, and ReadWrite opens it without emptying it as WriteOnly
        // would. It is closed before the listing so that the server reads the final date.
        QFile f(Racine + QStringLiteral("/Bases/lycee.txt"));
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(date, QFileDevice::FileModificationTime));
        f.close();
        // Choosing the same kind again lists the folder anew, which brings in the changed date.
        x->ChangerFiltre(0);
        const QDateTime lue = x->Modele()->Element(x->Modele()->Ligne(QStringLiteral("lycee.txt"))).DateModification;
        // A date of some 46,000 days held in a double is exact to less than a microsecond, but
        // turning it back into whole milliseconds may round by one. A daylight-saving error would
        // be 3,600,000 ms and fail.
        EXPECT_LE(std::abs(lue.msecsTo(date)), 1) << lue.toString(Qt::ISODateWithMs).toStdString();
    }

    // a kind while a name is typed: only its extension changes
    x->EditNomFichier()->setText(QStringLiteral("emploi.du.temps.txt"));
    x->Filtres()->setCurrentIndex(1);
    x->ChangerFiltre(1);
    EXPECT_EQ(x->EditNomFichier()->text(), QStringLiteral("emploi.du.temps.xml"));

    // a double click on a file chooses it at once
    Selections.clear();
    x->DoubleCliquerElement(x->Modele()->Ligne(QStringLiteral("college.xml")));
    EXPECT_EQ(Selections, QStringList{Racine + QStringLiteral("/Bases/college.xml !")});
}

TEST_F(ExplorateurDeuxProcessus, TheMenuFollowsTheSelectedNodeAndItsCommandsReachTheServer)
{
    ASSERT_NO_FATAL_FAILURE(Demarrer());
    auto x = Explorateur(Racine + QStringLiteral("/Bases/"), 0);
    // The path was given with a trailing slash, while the node is found without it.
    const uint32_t bases = x->NoeudDeChemin(Racine + QStringLiteral("/Bases"));
    ASSERT_NE(bases, 0u);
    EXPECT_EQ(x->Arbre()->GetNumeroNoeudSelectionne(), bases);
    // another node than the selected one, or a group root: no menu
    EXPECT_FALSE(x->PreparerMenu(x->NoeudDeChemin(Racine + QStringLiteral("/Sauvegardes"))));
    x->Arbre()->SelectionnerNoeud(x->RacineDisques());
    EXPECT_FALSE(x->PreparerMenu(x->RacineDisques()));
    x->Arbre()->SelectionnerNoeud(bases);
    ASSERT_TRUE(x->PreparerMenu(bases));
    QStringList menu;
    // The menu is filled by PreparerMenu, so it is read only after that returned true. A plain
    // folder gets no share command.
    for (QAction* a : x->Menu()->actions()) menu << a->text();
    EXPECT_EQ(menu, (QStringList{QStringLiteral("Créer un nouveau dossier ..."), QStringLiteral("Renommer ..."),
                                 QStringLiteral("Rafraîchir")}));

    // a name with a forbidden character is refused by the query itself, then a good one
    auto* t = new QTimer(qApp);
    // RepondreSaisie answers a single query, and here two answers are needed: pass 0 types "a/b",
    // pass 1 types "2026", then the counter is 2 and the timer stops. CreerDossier blocks until
    // then, so the captured counter stays alive.
    int passes = 0;
    QObject::connect(t, &QTimer::timeout, t, [&, t] {
        auto* d = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
        if (!d || !d->isVisible()) return;
        d->setTextValue(passes++ == 0 ? QStringLiteral("a/b") : QStringLiteral("2026"));
        d->accept();
        if (passes == 2) {
            t->stop();
            t->deleteLater();
        }
    });
    t->start(10);
    x->CreerDossier(bases);
    EXPECT_EQ(passes, 2);
    EXPECT_EQ(Boites->Boites.value(0),
              QStringLiteral("Un nom de dossier ne peut pas contenir les caractères suivants : \\ / : * ? \" < > |"));
    EXPECT_TRUE(QFileInfo(Racine + QStringLiteral("/Bases/2026")).isDir());
    // One call for two answers: the refused name never reached the server.
    EXPECT_EQ(Appels(QStringLiteral("CreerDossierAsync")).size(), 1);
    EXPECT_TRUE(Fils(*x, bases).contains(QStringLiteral("2026")));
    // After the creation the parent is reloaded and the new folder selected, so its node must be
    // looked up by path.
    const uint32_t neuf = x->NoeudDeChemin(Racine + QStringLiteral("/Bases/2026"));
    ASSERT_NE(neuf, 0u);
    EXPECT_EQ(x->Arbre()->GetNumeroNoeudSelectionne(), neuf);

    RepondreSaisie(QStringLiteral("2027"));
    x->RenommerDossier(neuf);
    EXPECT_TRUE(QFileInfo(Racine + QStringLiteral("/Bases/2027")).isDir());
    EXPECT_FALSE(QFileInfo::exists(Racine + QStringLiteral("/Bases/2026")));
    ASSERT_EQ(Appels(QStringLiteral("RenommerDossierAsync")).size(), 1);
    // The server receives the old name alone, not the full path.
    EXPECT_TRUE(Appels(QStringLiteral("RenommerDossierAsync"))[0].contains(QStringLiteral("AAncienNom=\"2026\"")));
    EXPECT_EQ(Fils(*x, bases), (QStringList{QStringLiteral("2027"), QStringLiteral("Anciennes")}));

    // a folder the server cannot enter: its error, and nothing loaded
    Boites->Boites.clear();
    const uint32_t interdit = x->NoeudDeChemin(Racine + QStringLiteral("/Interdit"));
    ASSERT_NE(interdit, 0u);
    x->Arbre()->DeployerNoeud(interdit, false);
    EXPECT_EQ(Boites->Boites, QStringList{QStringLiteral("Accès refusé : ") + Racine + QStringLiteral("/Interdit")});
}

TEST_F(ExplorateurDeuxProcessus, AnUndeclaredShareIsDeclaredOnlyOnceTheAdministratorAgreed)
{
    ASSERT_NO_FATAL_FAILURE(Demarrer());
    auto x = Explorateur(QString(), OptionsExplorateur::ModeFichier | OptionsExplorateur::NomSaisissable, KindsBases);
    // Applies to the boxes raised from here on, in place of the fixture's default Yes.
    Boites->Reponse = mrNo;
    x->EditNomFichier()->setText(QStringLiteral("\\\\hote\\partage\\base.xml"));
    x->ValiderNomFichier();
    // The share is cut out of the path before the question: \\hote\partage\base.xml asks about
    // \\hote\partage, once.
    ASSERT_EQ(Boites->Relevees.size(), 1);
    EXPECT_EQ(Boites->Relevees[0].Genre, GenreMessageConfirmation);
    EXPECT_TRUE(Boites->Boites[0].startsWith(QStringLiteral("Le partage \\\\hote\\partage n'est pas déclaré au serveur.")));
    EXPECT_TRUE(Appels(QStringLiteral("DeclarerPartageAsync")).isEmpty());

    Boites->Reponse = mrYes;
    // The earlier No is not remembered: going to the same path asks again, and this time the Yes
    // sends the declaration.
    x->AllerA(QStringLiteral("\\\\hote\\partage\\base.xml"));
    ASSERT_EQ(Appels(QStringLiteral("DeclarerPartageAsync")).size(), 1);
    EXPECT_EQ(Fils(*x, x->RacineAutresPartages()), QStringList{QStringLiteral("\\\\hote\\partage")});
    // the server still does not show it: the navigation stops there, without a second declaration
    EXPECT_EQ(Appels(QStringLiteral("DeclarerPartageAsync")).size(), 1);
}

TEST_F(ExplorateurDeuxProcessus, TheChooserWindowChecksTheChoiceWithTheServer)
{
    ASSERT_NO_FATAL_FAILURE(Demarrer());
    const RefPtr<IGUIChoixFichier> choix(NewObject<TGUIChoixFichierADistance>(E.get()));
    const QString bases = Racine + QStringLiteral("/Bases/");

    // an existing file to write: asked first; No keeps the window open
    Boites->Reponse = mrNo;
    bool ouverte = false;
    SurFiche([&](TFicheChoixRepertoireOuFichierADistance& F) {
        F.Explorateur()->EditNomFichier()->setText(QStringLiteral("college.xml"));
        // setText does not count as typing for the line edit, so the validation of the name is
        // called by hand.
        F.Explorateur()->ValiderNomFichier();
        F.BtnValider()->click();
        // The click runs the checks before it returns, so visibility tells at once whether the
        // choice was refused. Cancelling then lets the blocked chooser return.
        ouverte = F.isVisible();
        F.BtnAnnuler()->click();
    });
    QString nom = QStringLiteral("lycee.xml");
    EXPECT_FALSE(choix->ChoisirFichierPourSauvegarde(nom, false, QString(), QString(), bases, QStringLiteral(".xml"), KindsBases));
    EXPECT_TRUE(ouverte);
    // The name is both input and output: a cancelled choice leaves it as it was.
    EXPECT_EQ(nom, QStringLiteral("lycee.xml"));
    ASSERT_FALSE(Boites->Boites.isEmpty());
    EXPECT_EQ(Boites->Boites.last(), bases + QStringLiteral("college.xml\r\nVoulez-vous remplacer ce fichier ?"));

    // a file the server may not write: its text, and the window stays
    Boites->Boites.clear();
    SurFiche([&](TFicheChoixRepertoireOuFichierADistance& F) {
        F.Explorateur()->EditNomFichier()->setText(QStringLiteral("protege.xml"));
        F.Explorateur()->ValiderNomFichier();
        F.BtnValider()->click();
        ouverte = F.isVisible();
        F.BtnAnnuler()->click();
    });
    choix->ChoisirFichierPourSauvegarde(nom, false, QString(), QString(), bases, QStringLiteral(".xml"), KindsBases);
    EXPECT_TRUE(ouverte);
    // The reply is still No, yet the list holds the refusal alone: a file that cannot be written
    // does not lead to the replacement question.
    EXPECT_EQ(Boites->Boites, QStringList{QStringLiteral("Accès refusé : ") + bases + QStringLiteral("protege.xml")});

    // a new name in an existing folder closes without a question and gets the default extension
    Boites->Boites.clear();
    SurFiche([&](TFicheChoixRepertoireOuFichierADistance& F) {
        F.Explorateur()->EditNomFichier()->setText(QStringLiteral("nouvelle"));
        F.Explorateur()->ValiderNomFichier();
        // No cancel here: the window closes only if the checks accept the name. As the reply is
        // still No, a replacement question would keep it open.
        F.BtnValider()->click();
    });
    // The extension is passed without its dot this time, and the result still has exactly one:
    // "nouvelle" gives "nouvelle.xml", returned with its full path.
    ASSERT_TRUE(choix->ChoisirFichierPourSauvegarde(nom, false, QString(), QString(), bases, QStringLiteral("xml"), KindsBases));
    EXPECT_EQ(nom, bases + QStringLiteral("nouvelle.xml"));
    EXPECT_TRUE(Boites->Boites.isEmpty());

    // a file to open: a double click validates through the same checks; an extension is kept
    SurFiche([&](TFicheChoixRepertoireOuFichierADistance& F) {
        // The double click carries the validate-at-once flag, so no button is pressed. The row
        // exists because the only kind offered is .txt; the default .xml is not added to a name
        // that has an extension.
        F.Explorateur()->DoubleCliquerElement(F.Explorateur()->Modele()->Ligne(QStringLiteral("lycee.txt")));
    });
    nom = QStringLiteral("lycee.txt");
    ASSERT_TRUE(choix->ChoisirFichier(nom, false, QString(), QString(), bases, QStringLiteral(".xml"),
                                      TypeDefinitionsFiltre::Create({TypeDefinitionFiltre::Create(QStringLiteral("Textes"), QStringLiteral(".txt"))}, false)));
    EXPECT_EQ(nom, bases + QStringLiteral("lycee.txt"));

    // the plain explorer closes only by "Fermer"
    QString fermer;
    bool valider = true;
    SurFiche([&](TFicheChoixRepertoireOuFichierADistance& F) {
        fermer = F.BtnAnnuler()->text();
        // Read while the window is shown: a child of a closed window reports itself invisible
        // whatever its own state. The initial true makes the check fail if this action never runs.
        valider = F.BtnValider()->isVisible();
        F.BtnAnnuler()->click();
    });
    const RefPtr<IGUIChoixRepertoire> dossiers(NewObject<TGUIChoixRepertoireADistance>(E.get()));
    dossiers->OuvrirExplorateur(bases);
    EXPECT_EQ(fermer, QStringLiteral("Fermer"));
    EXPECT_FALSE(valider);

    // the existence and content questions through the service
    EXPECT_TRUE(choix->FichierExiste(bases + QStringLiteral("lycee.txt"), false));
    EXPECT_FALSE(choix->FichierExiste(bases + QStringLiteral("absent.txt"), false));
    // The same absent file as above: only the second argument turns the answer from false to true.
    EXPECT_TRUE(choix->FichierExiste(bases + QStringLiteral("absent.txt"), true));
    // The folder "neuf" does not exist yet, so this write also has to create it.
    ASSERT_TRUE(choix->EcrireFichier(bases + QStringLiteral("neuf/contenu.bin"), QByteArray("abc"), false));
    QByteArray lu;
    ASSERT_TRUE(choix->LireFichier(bases + QStringLiteral("neuf/contenu.bin"), lu));
    EXPECT_EQ(lu, QByteArray("abc"));
    EXPECT_TRUE(dossiers->RepertoireValide(bases, true));
    EXPECT_FALSE(dossiers->RepertoireValide(Racine + QStringLiteral("/Interdit"), false));
}

TEST_F(ExplorateurDeuxProcessus, TheRegisteredFactoryHandsOutTheChooserOfTheEntitysPlace)
{
    DeclarerChoixSystemeFichiers();
    ASSERT_TRUE(GetFabriqueChoixSystemeFichiers());
    ASSERT_NO_FATAL_FAILURE(Demarrer());
    // The place is switched on the live entity, and the chooser is picked at each request: remote
    // while EstLocal is false, unless the first argument asks for a local one.
    E->EstLocal = false;
    EXPECT_NE(dynamic_cast<TGUIChoixFichierADistance*>(E->GetChoixFichier(false, false).Get()), nullptr);
    EXPECT_NE(dynamic_cast<TGUIChoixRepertoireADistance*>(E->GetChoixRepertoire(false, false).Get()), nullptr);
    EXPECT_NE(dynamic_cast<TGUIChoixFichierLocal*>(E->GetChoixFichier(true, false).Get()), nullptr);
    E->EstLocal = true;
    EXPECT_NE(dynamic_cast<TGUIChoixFichierLocal*>(E->GetChoixFichier(false, false).Get()), nullptr);
    EXPECT_NE(dynamic_cast<TGUIChoixRepertoireLocal*>(E->GetChoixRepertoire(false, false).Get()), nullptr);
    // The dictionary is a singleton that outlives the test, so the registration is taken out
    // again.
    TSingletonDictionnaireExtensions::SupprimerExtension(GuidDInterface<IFabriqueChoixSystemeFichiers>());
}
