/*
 * Runs the format manager on real files in a temporary folder, with test classes in place of the
 * file chooser and the message display. The fixture registers the message stack in the global
 * extension dictionary, so what the manager shows ends up in Notes, and it builds a sample tree,
 * Format, for the round trips. A test sets Choix->Reponse before a dialog is opened, then looks at
 * the recorded dialogs, the messages, the manager's folder and the files on disk.
 */
#include "baseutilisateurs/import/GestionFormatImportExportDesUtilisateurs.h"
#include "CommunProduits/Affichage/drawing/MessageSimple.h"
#include "core/DictionnaireExtensions.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The dialogs answer the path set beforehand; files are real. A file is read-only when its
// permissions say so (the tests may run as root, to whom every file is writable).
class TChoixFichierEssai : public TAvecInterfaces<TObjetInterfacable, IGUIChoixFichier>
{
    VW_CLASS(TChoixFichierEssai, TObjetInterfacable)
public:
    TChoixFichierEssai() : inherited(true) {}
    bool ChoisirFichier(QString& ANomFichier, bool, const QString& ATitre, const QString&, const QString& ARepertoireInitial,
                        const QString& AExtension, const TypeDefinitionsFiltre& AFiltres, bool) override
    {
        return Dialogue(ANomFichier, ATitre, ARepertoireInitial, AExtension, AFiltres);
    }
    // For writing, a file that does not exist yet is judged by the permissions of its folder,
    // which lets a new name through in the save dialog.
    bool FichierExiste(const QString& ANomFichier, bool AEcriture) override
    {
        const QFileInfo f(ANomFichier);
        if (!AEcriture) return f.isFile();
        if (f.exists()) return f.permissions() & QFileDevice::WriteOwner;
        return QFileInfo(f.absolutePath()).permissions() & QFileDevice::WriteOwner;
    }
    bool LireFichier(const QString& ANomFichier, QByteArray& AOctets) override
    {
        QFile f(ANomFichier);
        if (!f.open(QIODevice::ReadOnly)) return false;
        AOctets = f.readAll();
        return true;
    }
    bool ChoisirFichierPourSauvegarde(QString& ANomFichier, bool, const QString& ATitre, const QString&,
                                      const QString& ARepertoireInitial, const QString& AExtension,
                                      const TypeDefinitionsFiltre& AFiltres) override
    {
        return Dialogue(ANomFichier, ATitre, ARepertoireInitial, AExtension, AFiltres);
    }
    bool EcrireFichier(const QString& ANomFichier, const QByteArray& AOctets, bool AProprietaireSeul) override
    {
        // Only remembers the flag, for the tests to check; it is not applied to the file.
        ProprietaireSeul = AProprietaireSeul;
        QDir().mkpath(QFileInfo(ANomFichier).absolutePath());
        QFile f(ANomFichier);
        // An incomplete write counts as a failure. So does a path whose parent is a plain file:
        // mkpath cannot create the folder, and the open then fails.
        return f.open(QIODevice::WriteOnly) && f.write(AOctets) == AOctets.size();
    }

    QString Reponse;   // empty: the dialog is cancelled
    // One text per dialog, its parts joined by "|": title, folder, extension, proposed name,
    // filters.
    QStringList Dialogues;
    bool ProprietaireSeul = false;

private:
    bool Dialogue(QString& ANomFichier, const QString& ATitre, const QString& ADossier, const QString& AExtension,
                  const TypeDefinitionsFiltre& AFiltres)
    {
        // Recorded before the answer is looked at, so a cancelled dialog leaves its trace too,
        // with the name as the manager proposed it.
        Dialogues << QStringList{ATitre, ADossier, AExtension, ANomFichier, AFiltres.ConstruireChaineFiltre()}.join(u'|');
        if (Reponse.isEmpty()) return false;
        ANomFichier = Reponse;
        return true;
    }
};

class TMessagesFormatEssai : public TAvecInterfaces<TObjetInterfacable, IGestionMessageSimple>
{
    VW_CLASS(TMessagesFormatEssai, TObjetInterfacable)
public:
    TMessagesFormatEssai() : inherited(true) {}
    // Answers at once with mrOk and notes "caption|text"; a message without a caption therefore
    // starts with "|".
    int32_t AfficherMessage(bool, const QString& AMessage, const QString& ATitre, uint8_t, TMsgDlgButtons, QWidget*, bool, bool,
                            uint8_t, uint8_t) override
    {
        Messages << ATitre + u'|' + AMessage;
        return mrOk;
    }
    int32_t AfficherMessageAvecDelai(const QString& AMessage, const QString& ATitre, int32_t, uint8_t, TMsgDlgButtons, bool,
                                     uint8_t, uint8_t) override
    {
        Messages << ATitre + u'|' + AMessage;
        return mrOk;
    }
    int32_t GetParametre() override { return 0; }
    QStringList Messages;
};

class GestionFormatImportExport : public ::testing::Test
{
protected:
    GestionFormatImportExport()
        : Choix(NewObject<TChoixFichierEssai>()), Notes(NewObject<TMessagesFormatEssai>()),
          Pile(NewObject<TPileGestionMessageSimple>(Notes.Get()))
    {
        TSingletonDictionnaireExtensions::GetDictionnaireExtensions()->AjouterExtension(IPileGestionMessageSimple::IID, Pile.Get());
        // The sample mixes value types and difficult content: bytes that are no printable text, an
        // integer, and a string with accents, "&", "<" and ">" that the XML must escape and give
        // back unchanged.
        Format.AjouterBlob(QStringLiteral("GENERAL.URL"), "\x01\x02", 2);
        Format.Ajouter(QStringLiteral("GENERAL.SEPARATEUR"), 9);
        Format.Ajouter(QStringLiteral("Users.1"), QStringLiteral("Nom"));
        Format.Ajouter(QStringLiteral("Users.2"), QStringLiteral("Prénom & <élève>"));
    }
    // The dictionary outlives the fixture, so the entry is withdrawn before this test's objects go
    // and the next test registers its own.
    ~GestionFormatImportExport() override { TSingletonDictionnaireExtensions::SupprimerExtension(IPileGestionMessageSimple::IID); }

    // Writes straight to disk, without the chooser. An existing file is truncated, so successive
    // cases can reuse one name, and the file is closed on return, before the manager reads it.
    QString Ecrire(const QString& ANom, const QByteArray& AOctets)
    {
        const QString chemin = Dossier.filePath(ANom);
        QFile f(chemin);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(AOctets);
        return chemin;
    }

    QTemporaryDir Dossier;
    RefPtr<TChoixFichierEssai> Choix;
    // Must stay declared before Pile: members are initialised in the order of their declaration,
    // and Pile is built from Notes.Get().
    RefPtr<TMessagesFormatEssai> Notes;
    RefPtr<TPileGestionMessageSimple> Pile;
    TProprietes Format;
};

} // namespace

// Writes a format by name, checks the raw bytes, then reads it back both ways. "DefautImport.xml"
// is never created: here it just supplies the folder, and "Essai" gets the manager's own extension
// in capitals, not the ".xml" of that path.
TEST_F(GestionFormatImportExport, EcritEtRelitSousLeNomDuFormat)
{
    const RefPtr<TGestionFormatImportExportDesUtilisateurs> gestion(
        NewObject<TGestionFormatImportExportDesUtilisateurs>(Choix.Get(), Dossier.filePath(QStringLiteral("DefautImport.xml"))));
    EXPECT_EQ(gestion->Dossier(), Dossier.path() + u'/');
    EXPECT_EQ(gestion->CheminFormat(QStringLiteral("Essai")), Dossier.path() + QStringLiteral("/Essai.XML"));
    EXPECT_TRUE(gestion->PeutEcrireFormat());
    gestion->EcrireFormat(QStringLiteral("Essai"), &Format);
    EXPECT_TRUE(Choix->ProprietaireSeul) << "a format may hold the directory's password";
    // Read without the manager, so that the XML declaration and the root are checked apart from
    // its own reader.
    QFile f(Dossier.filePath(QStringLiteral("Essai.XML")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray octets = f.readAll();
    EXPECT_TRUE(octets.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>")) << octets.left(60).toStdString();
    EXPECT_TRUE(octets.contains("<IMPORT>"));
    TProprietes lu;
    EXPECT_TRUE(gestion->LireFormat(QStringLiteral("Essai"), lu));
    EXPECT_TRUE(lu == Format);
    TProprietes charge;
    EXPECT_TRUE(gestion->ChargerFormat(QStringLiteral("Essai"), charge));
    EXPECT_TRUE(charge == Format);
    gestion->EcrireFormat(QStringLiteral("Rien"), nullptr);
    EXPECT_FALSE(QFile::exists(Dossier.filePath(QStringLiteral("Rien.XML"))));
    // Covers the whole test: neither the successful write nor the call without a tree showed
    // anything.
    EXPECT_TRUE(Notes->Messages.isEmpty());
}

TEST_F(GestionFormatImportExport, FichiersRefuses)
{
    const RefPtr<TGestionFormatImportExportDesUtilisateurs> gestion(
        NewObject<TGestionFormatImportExportDesUtilisateurs>(Choix.Get(), Dossier.filePath(QStringLiteral("x.XML"))));
    struct Cas
    {
        const char* nom;
        QByteArray contenu;
    };
    // The contents fail at different stages: the size limit, the parsing, the root's name compared
    // whole ("p:IMPORT" is not "IMPORT"), and the property reader, which meets the unknown element
    // after the root was accepted. In the last case the filling alone equals TailleMaxFichier, so
    // the tags around it take the file over the limit.
    const Cas cas[] = {
        {"racine en minuscules", "<?xml version=\"1.0\"?><import><String nom=\"a\">b</String></import>"},
        {"racine préfixée", "<p:IMPORT xmlns:p=\"urn:x\"/>"},
        {"entité externe", "<?xml version=\"1.0\"?><!DOCTYPE IMPORT [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>"
                           "<IMPORT><String nom=\"a\">&x;</String></IMPORT>"},
        {"DTD externe", "<?xml version=\"1.0\"?><!DOCTYPE IMPORT SYSTEM \"http://127.0.0.1:9/f.dtd\"><IMPORT/>"},
        {"entités en cascade", "<?xml version=\"1.0\"?><!DOCTYPE IMPORT [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;\">]>"
                               "<IMPORT><String nom=\"a\">&b;&b;&b;</String></IMPORT>"},
        {"pas du XML", "IMPORT"},
        {"élément inconnu", "<IMPORT><Inconnu nom=\"a\"/></IMPORT>"},
        {"vide", ""},
        {"trop gros", "<IMPORT><String nom=\"a\">" + QByteArray(TGestionFormatImportExportDesUtilisateurs::TailleMaxFichier, 'a') +
                          "</String></IMPORT>"},
    };
    for (const Cas& c : cas) {
        Ecrire(QStringLiteral("Essai.XML"), c.contenu);
        // Starts from a full tree rather than an empty one, so that a refused file that cleared or
        // half filled it would show.
        TProprietes p = Format;
        EXPECT_FALSE(gestion->LireFormat(QStringLiteral("Essai"), p)) << c.nom;
        EXPECT_TRUE(p == Format) << c.nom << ": the tree is untouched";
    }
    TProprietes p;
    EXPECT_FALSE(gestion->LireFormat(QStringLiteral("Absent"), p));
    // The same name and the same manager now succeed, which shows that the refusals above came
    // from the contents and not from the path.
    Ecrire(QStringLiteral("Essai.XML"), "<IMPORT><Integer nom=\"a\" val=\"3\"/></IMPORT>");
    EXPECT_TRUE(gestion->LireFormat(QStringLiteral("Essai"), p));
    EXPECT_EQ(p.Get(QStringLiteral("a"), 0), 3);
}

TEST_F(GestionFormatImportExport, DialoguesOuvrirEtEnregistrerSous)
{
    const RefPtr<TGestionFormatImportExportDesUtilisateurs> gestion(
        NewObject<TGestionFormatImportExportDesUtilisateurs>(Choix.Get(), Dossier.filePath(QStringLiteral("DefautImport.xml"))));
    const QString autre = Dossier.filePath(QStringLiteral("autre"));
    QDir().mkpath(autre);
    // Taken before any dialog, because the manager's folder moves later in the test.
    const QString dossierInitial = gestion->Dossier();

    // cancelled: nothing moves
    QString nom = QStringLiteral("Essai");
    TProprietes p;
    // Reponse is still empty, so the dialog is cancelled.
    EXPECT_FALSE(gestion->OuvrirFormat(nullptr, QRect(), nom, p));
    EXPECT_EQ(Choix->Dialogues.last().toStdString(), (QStringLiteral("Ouvrir le format|") + dossierInitial +
                                                      QStringLiteral("|XML|Essai|Fichiers de format d'import (*.XML)|*.XML")).toStdString());

    // opened in another folder: later reads by name go there
    Choix->EcrireFichier(autre + QStringLiteral("/Formats.XML"), TGestionFormatImportExportDesUtilisateurs::EnOctets(Format), false);
    Choix->Reponse = autre + QStringLiteral("/Formats.XML");
    EXPECT_TRUE(gestion->OuvrirFormat(nullptr, QRect(), nom, p));
    EXPECT_EQ(nom, Choix->Reponse);
    EXPECT_TRUE(p == Format);
    // The folder follows the file that was opened and keeps its final separator.
    EXPECT_EQ(gestion->Dossier(), autre + u'/');

    // a read-only file is refused, and nothing is written
    const QString lecture = Ecrire(QStringLiteral("Lecture.XML"), "<IMPORT/>");
    QFile::setPermissions(lecture, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    Choix->Reponse = lecture;
    // A recognisable value: finding it unchanged below proves that a refused save leaves the
    // caller's name alone.
    nom = QStringLiteral("x");
    EXPECT_FALSE(gestion->EnregistrerFormatSous(nullptr, QRect(), nom));
    // Keeps the first two parts, title and folder: the save dialog opens where the previous
    // opening left the manager.
    EXPECT_EQ(Choix->Dialogues.last().section(u'|', 0, 1), QStringLiteral("Enregistrer le format sous|") + autre + u'/');
    EXPECT_EQ(Notes->Messages, QStringList{QStringLiteral("Sauvegarde impossible|Le fichier doit être accessible en écriture")});
    EXPECT_EQ(nom, QStringLiteral("x"));
    EXPECT_EQ(gestion->Dossier(), autre + u'/');

    // This file does not exist, so acceptance rests on its folder being writable, and the
    // manager's folder comes back to the first one.
    Choix->Reponse = Dossier.filePath(QStringLiteral("Nouveau.XML"));
    EXPECT_TRUE(gestion->EnregistrerFormatSous(nullptr, QRect(), nom));
    EXPECT_EQ(nom, Choix->Reponse);
    EXPECT_EQ(gestion->Dossier(), Dossier.path() + u'/');

    // a write that fails is shown, without a caption, and does not raise
    Notes->Messages.clear();
    // A plain file sits where the manager expects its folder, so the chooser cannot create the
    // path and its write returns false.
    Ecrire(QStringLiteral("fichier"), "x");
    const RefPtr<TGestionFormatImportExportDesUtilisateurs> bloque(
        NewObject<TGestionFormatImportExportDesUtilisateurs>(Choix.Get(), Dossier.filePath(QStringLiteral("fichier/DefautImport.xml"))));
    // EcrireFormat raises inside itself on that false and catches it there, so the caller sees no
    // exception and the user gets the text, with an empty caption before the "|".
    EXPECT_NO_THROW(bloque->EcrireFormat(QStringLiteral("Essai"), &Format));
    EXPECT_EQ(Notes->Messages, QStringList{QStringLiteral("|Le fichier doit être accessible en écriture")});
}
