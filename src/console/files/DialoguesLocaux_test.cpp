// This machine's dialogs, driven through their widgets as a user drives them.
#include "console/files/VWDialogueSystemeFichiers.h"

#include <QApplication>
#include <QCheckBox>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <gtest/gtest.h>
#include <functional>

namespace {

// Runs AAction on the next modal file dialog once it shows.
void SurDialogue(std::function<void(QFileDialog&)> AAction)
{
    // The dialogs under test block their caller in a nested event loop, so this must be called
    // before the dialog opens. The timer polls from inside that loop, and having the application
    // as parent lets it outlive this function.
    auto* t = new QTimer(qApp);
    QObject::connect(t, &QTimer::timeout, t, [t, AAction] {
        auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!d || !d->isVisible()) return;
        // Stopped before the action runs, so that events handled during the action cannot start it
        // a second time on the same dialog. Deletion is deferred because this lambda belongs to
        // the timer's own connection and is still executing.
        t->stop();
        t->deleteLater();
        AAction(*d);
    });
    t->start(10);
}

// Types the name in the dialog's own edit and presses its accept button.
void Taper(QFileDialog& ADialogue, const QString& ANom)
{
    // This is the object name Qt gives the edit in its widget-based dialog; a native platform
    // dialog has no such child to find.
    auto* edit = ADialogue.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(edit, nullptr);
    edit->setText(ANom);
    // QFileDialog declares accept() protected while QDialog has it public. The cast gets past the
    // access check, and the virtual call still lands in QFileDialog's override.
    static_cast<QDialog&>(ADialogue).accept();
}

// Gives each test its own temporary folder and routes the dialogs' substitute folder lookup into
// it. The hook captures this fixture, so the destructor clears it; the destructor body runs before
// Dossier is destroyed, so the hook never sees a dead folder.
class DialoguesLocaux : public ::testing::Test
{
protected:
    DialoguesLocaux() { TVWDialogueFichiers::DefinirDossierSubstitut([this](const QString& T) { return Dossier.filePath(T); }); }
    ~DialoguesLocaux() override { TVWDialogueFichiers::DefinirDossierSubstitut({}); }
    QTemporaryDir Dossier;
};

} // namespace

TEST_F(DialoguesLocaux, TheSaveAsFolderIsMadeForTheDialogAndGoneUnlessTheFileWentInIt)
{
    struct TCas
    {
        const char* Nom;
        bool Valider;
        QString Choix;   // relative to the proposed folder
        // Whether the proposed folder is still expected on disk after the call returns.
        bool DossierReste;
    };
    // No case writes the file itself. In "saved in it" the folder is still empty on return and yet
    // must stay, so the chosen path has to decide, not the folder's content. The last case
    // resolves from neuf4 to the sibling ailleurs, which leaves neuf4 to be removed.
    const TCas cas[] = {
        {"cancelled", false, QString(), false},
        {"saved in it", true, QStringLiteral("rapport.pdf"), true},
        {"saved below it", true, QStringLiteral("sous/rapport.pdf"), true},
        {"saved elsewhere", true, QStringLiteral("../ailleurs/rapport.pdf"), false},
    };
    QDir().mkpath(Dossier.filePath(QStringLiteral("ailleurs")));
    int n = 0;
    for (const TCas& c : cas) {
        SCOPED_TRACE(c.Nom);
        // A new name per case, neuf1 to neuf4, so that no folder exists before its call.
        const QString propose = Dossier.filePath(QStringLiteral("neuf%1").arg(++n));
        QString titre, filtre;
        bool existait = false;
        // Capturing locals by reference holds because the action runs inside the call below,
        // before they go out of scope.
        SurDialogue([&](QFileDialog& d) {
            titre = d.windowTitle();
            filtre = d.nameFilters().join(u';');
            // Sampled while the dialog is open: after the call the folder may already be gone.
            existait = QFileInfo(propose).isDir();
            if (!c.Valider) {
                d.reject();
                return;
            }
            QDir().mkpath(QFileInfo(QDir(propose).filePath(c.Choix)).absolutePath());
            Taper(d, QFileInfo(QDir(propose).filePath(c.Choix)).absoluteFilePath());
        });
        // The colon and the accents are there to be cleaned: the cancelled case expects "Rapport
        // ete" back.
        QString repertoire = propose, fichier = QStringLiteral("Rapport: été");
        const bool r = TVWDialogueFichiers::EnregistrerLeFichierSous(repertoire, fichier, true, QStringLiteral("pdf"),
                                                                     QStringLiteral(".pdf"));
        EXPECT_EQ(r, c.Valider);
        EXPECT_TRUE(existait);   // made for the dialog
        EXPECT_EQ(titre, QStringLiteral("Enregistrer les fichiers *.pdf sous :"));
        EXPECT_EQ(filtre, QStringLiteral("Fichiers PDF (*.pdf)"));
        EXPECT_EQ(QFileInfo(propose).isDir(), c.DossierReste);
        if (!c.Valider) {
            EXPECT_TRUE(repertoire.isEmpty());
            EXPECT_EQ(fichier, QStringLiteral("Rapport ete"));   // made usable as a file name
        } else {
            const QString attendu = QFileInfo(QDir(propose).filePath(c.Choix)).absoluteFilePath();
            // The name comes back as a full path: for neuf2, ".../neuf2/rapport.pdf" loses its
            // last four characters and gives ".../neuf2/rapport".
            EXPECT_EQ(fichier, attendu.chopped(4));   // without its extension
            EXPECT_EQ(repertoire, QFileInfo(attendu).absolutePath());
        }
    }
}

TEST_F(DialoguesLocaux, AFolderIsReturnedWithItsSeparatorAndAProposedFolderWinsOverTheInitialOne)
{
    const QString a = Dossier.filePath(QStringLiteral("a")), b = Dossier.filePath(QStringLiteral("b"));
    QDir().mkpath(a);
    QDir().mkpath(b);
    SurDialogue([&](QFileDialog& d) {
        d.setDirectory(a);
        d.selectFile(a);
        static_cast<QDialog&>(d).accept();
    });
    // Starts on the parent folder, so getting a back proves that the selection was used.
    QString chemin = Dossier.path();
    ASSERT_TRUE(TVWDialogueFichiers::ChoisirRepertoire(chemin, QStringLiteral("Dossier"), QString(), nullptr, false));
    EXPECT_EQ(chemin, a + u'/');

    QString vu;
    SurDialogue([&](QFileDialog& d) {
        vu = d.directory().absolutePath();
        d.reject();
    });
    // The name carries folder b while the initial folder passed is a; the dialog must open on b.
    QString nom = QDir(b).filePath(QStringLiteral("base.xml"));
    EXPECT_FALSE(TVWDialogueFichiers::ChoisirFichier(nom, QStringLiteral("Bases|*.xml"), QStringLiteral(".xml"), a, QString(),
                                                     QString(), 0, nullptr));
    EXPECT_EQ(vu, b);
    EXPECT_EQ(nom, QDir(b).filePath(QStringLiteral("base.xml")));   // unchanged after a cancel
    SurDialogue([&](QFileDialog& d) {
        vu = d.directory().absolutePath();
        d.reject();
    });
    // A bare name proposes no folder, so the initial one applies. vu still holds b from the
    // previous dialog, so a stale value would fail.
    nom = QStringLiteral("base.xml");
    TVWDialogueFichiers::ChoisirFichier(nom, QString(), QString(), a, QString(), QString(), 0, nullptr);
    EXPECT_EQ(vu, a);
}

TEST_F(DialoguesLocaux, TheWriteCheckAnswersForTheFolderOfAMissingFileAndRefusesAReadOnlyFile)
{
    const RefPtr<IGUIChoixFichier> choix(NewObject<TGUIChoixFichierLocal>());
    const QString absent = Dossier.filePath(QStringLiteral("absent.xml"));
    EXPECT_FALSE(choix->FichierExiste(absent, false));
    // With the write option a missing file passes when its folder can receive it; below, the same
    // question fails because nulle-part does not exist.
    EXPECT_TRUE(choix->FichierExiste(absent, true));
    EXPECT_FALSE(choix->FichierExiste(Dossier.filePath(QStringLiteral("nulle-part/absent.xml")), true));
    const QString lecture = Dossier.filePath(QStringLiteral("lecture.xml"));
    {
        QFile f(lecture);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // The folder stays writable, so the refusal can only come from the file's own permissions.
    QFile::setPermissions(lecture, QFileDevice::ReadOwner);
    EXPECT_TRUE(choix->FichierExiste(lecture, false));
    EXPECT_FALSE(choix->FichierExiste(lecture, true));
}

TEST_F(DialoguesLocaux, ContentIsWrittenWithItsFolderAndReadBackWhole)
{
    const RefPtr<IGUIChoixFichier> choix(NewObject<TGUIChoixFichierLocal>());
    const QString f = Dossier.filePath(QStringLiteral("x/y/contenu.bin"));
    // The length is explicit because the first byte is zero and would end a C string at once: 3
    // bytes plus the 8 of "planning" make 11.
    const QByteArray octets("\x00\x01\xFFplanning", 11);
    ASSERT_TRUE(choix->EcrireFichier(f, octets, false));
    // Filled beforehand so that a read which appended instead of replacing would show.
    QByteArray lu("reste");
    ASSERT_TRUE(choix->LireFichier(f, lu));
    EXPECT_EQ(lu, octets);
    EXPECT_FALSE(choix->LireFichier(Dossier.filePath(QStringLiteral("absent")), lu));
    // A failed read clears the buffer, which held the 11 bytes of the previous read.
    EXPECT_TRUE(lu.isEmpty());
    // Folders cannot be created under /proc, so the write fails with either value of the
    // owner-only flag.
    EXPECT_FALSE(choix->EcrireFichier(QStringLiteral("/proc/interdit/f.bin"), octets, false));
    EXPECT_FALSE(choix->EcrireFichier(QStringLiteral("/proc/interdit/f.bin"), octets, true));
    // a file that may hold a secret: the owner's alone, also when it replaces a readable one
    ASSERT_TRUE(choix->EcrireFichier(f, "secret", true));
    const QFileDevice::Permissions droits = QFileInfo(f).permissions();
    EXPECT_TRUE(droits & QFileDevice::ReadOwner);
    EXPECT_FALSE(droits & (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther | QFileDevice::WriteOther));
    ASSERT_TRUE(choix->LireFichier(f, lu));
    // Six bytes replace eleven: equality also shows that no tail of the old content is left.
    EXPECT_EQ(lu, QByteArray("secret"));
}

TEST_F(DialoguesLocaux, TheSaveDialogWithThreeBoxesReturnsTheirStates)
{
    QList<bool> coches{true, false, true};
    SurDialogue([&](QFileDialog& d) {
        const QList<QCheckBox*> cases = d.findChildren<QCheckBox*>();
        ASSERT_EQ(cases.size(), 3);
        // Inverting each box checks both directions: true, false, true must have reached the boxes
        // for false, true, false to come back, in the same order.
        for (QCheckBox* c : cases) c->setChecked(!c->isChecked());
        Taper(d, Dossier.filePath(QStringLiteral("export.csv")));
    });
    QString nom = QStringLiteral("export");
    ASSERT_TRUE(TVWDialogueFichiers::ChoisirFichierPourSauvegardeAvecBoitesACocher(
        nom, QStringLiteral("Texte|*.csv"), QStringLiteral(".csv"), QStringLiteral("Options"),
        {QStringLiteral("Entêtes"), QStringLiteral("Guillemets"), QStringLiteral("UTF-8")}, coches, Dossier.path(), QString(), 0,
        nullptr));
    EXPECT_EQ(coches, (QList<bool>{false, true, false}));
    EXPECT_EQ(nom, Dossier.filePath(QStringLiteral("export.csv")));
}

TEST_F(DialoguesLocaux, OptionBitsMapToQtOptionsOrOurChecks)
{
    const TypeOptionsDialogueFichiers aucune = TraduireOptionsDialogueFichiers(0);
    EXPECT_FALSE(aucune.ConfirmerEcrasement);
    EXPECT_EQ(aucune.Qt, QFileDialog::Options());
    // All 32 bits set: each known option must come out whatever unknown bits accompany it.
    const TypeOptionsDialogueFichiers toutes = TraduireOptionsDialogueFichiers(0xFFFFFFFFu);
    EXPECT_TRUE(toutes.ConfirmerEcrasement && toutes.MultiSelection && toutes.CheminDoitExister && toutes.FichierDoitExister &&
                toutes.DemanderCreation && toutes.PasDeRetourLectureSeule && toutes.FichiersCaches);
    EXPECT_TRUE(toutes.Qt.testFlag(QFileDialog::DontResolveSymlinks));
    // bits past 21 are not looked at
    EXPECT_EQ(TraduireOptionsDialogueFichiers(1u << 22).Qt, QFileDialog::Options());
}

