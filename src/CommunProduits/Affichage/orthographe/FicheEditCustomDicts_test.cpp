/*
 * Drives the dictionary editor from end to end: a test writes dictionary files, opens the form,
 * queues the answers its input box will give, clicks buttons or sends key releases, then compares
 * the list, the recorded messages and the bytes on disk. Message boxes and the input box are both
 * replaced through global hooks, so they have to be installed before the form is opened and
 * removed after the test. Edits live in the form until OK is clicked, which is why the file is
 * read back both before and after that click. One further test checks the HTML text shown when a
 * language's spell checker fails to load.
 */
#include "CommunProduits/Affichage/orthographe/FicheEditCustomDicts.h"

#include "CommunProduits/Affichage/boutons/VWStdCtrls.h"
#include "CommunProduits/Affichage/dialogues/VWListBox.h"
#include "CommunProduits/Affichage/drawing/MessageSimple.h"
#include "CommunProduits/Affichage/editions/VWComboBox.h"
#include "CommunProduits/Affichage/orthographe/GenHTML.h"
#include "CommunProduits/Affichage/orthographe/OrthographeEssai_test.h"
#include "core/DictionnaireExtensions.h"
#include "core/system/LanguesInterface.h"
#include "testing/TailleFichiersLimitee.h"

#include <QFile>
#include <QKeyEvent>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Records the boxes asked for.
class TMessagesNotes : public TAvecInterfaces<TObjetInterfacable, IGestionMessageSimple>
{
    VW_CLASS(TMessagesNotes, TObjetInterfacable)
public:
    TMessagesNotes() : inherited(true) {}
    // Answers OK at once, so a form that reports an error goes on without waiting for a user; of
    // the arguments only the text is kept.
    int32_t AfficherMessage(bool, const QString& AMessage, const QString&, uint8_t, TMsgDlgButtons, QWidget*, bool, bool,
                            uint8_t, uint8_t) override
    {
        Messages << AMessage;
        return mrOk;
    }
    // Feeds the same list as the box without delay, so the tests count messages whichever of the
    // two calls the form makes.
    int32_t AfficherMessageAvecDelai(const QString& AMessage, const QString&, int32_t, uint8_t, TMsgDlgButtons, bool,
                                     uint8_t, uint8_t) override
    {
        Messages << AMessage;
        return mrOk;
    }
    int32_t GetParametre() override { return 0; }
    QStringList Messages;
};

// A file that cannot be opened gives a marker instead of empty bytes, so a missing file is never
// taken for an empty one in a comparison.
QByteArray Lire(const QString& AChemin)
{
    QFile f(AChemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<absent>");
}

// Replaces the whole content, and the file is closed on return, so the form opened next reads the
// complete bytes. A fatal assertion leaves only the function it stands in: if the open fails, the
// calling test is marked failed but goes on.
void Ecrire(const QString& AChemin, const QByteArray& AOctets)
{
    QFile f(AChemin);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(AOctets);
}

QStringList Mots(const TVWListBox* AListe)
{
    QStringList r;
    for (int i = 0; i < AListe->count(); ++i) r << AListe->item(i)->text();
    return r;
}

// Walks the rows from the top, so the indices come out ascending whatever order the words were
// selected in and can be compared with a literal list.
QList<int> Choisis(const TVWListBox* AListe)
{
    QList<int> r;
    for (int i = 0; i < AListe->count(); ++i)
        if (AListe->item(i)->isSelected()) r << i;
    return r;
}

class EditeurDictionnairesTest : public ::testing::Test
{
protected:
    // Has to run before the form is created: both hooks are global, and the form may already
    // report an error while it is being built.
    void SetUp() override
    {
        FNotes = NewObject<TPileGestionMessageSimple>(FMessages.Get());
        TSingletonDictionnaireExtensions::GetDictionnaireExtensions()->Ajouter<IPileGestionMessageSimple>(FNotes.Get());
        // The function captures this fixture but is stored statically, so TearDown has to replace
        // it before the fixture is destroyed.
        TFormEditCustomDicts::DefinirDemandeTexte([this](QWidget*, const QString& ATitre, const QString& AInvite, QString& ATexte) {
            // Noted before any answer is looked for, so a cancelled box leaves its trace too. The
            // last field is the text the box opens with: empty for an addition, the current word
            // for a rename.
            Questions << ATitre + u'|' + AInvite + u'|' + ATexte;
            // An empty queue plays the user cancelling, with the text left as it came.
            if (Reponses.isEmpty()) return false;
            ATexte = Reponses.takeFirst();
            return true;
        });
    }
    void TearDown() override
    {
        TFormEditCustomDicts::DefinirDemandeTexte({});
        // Takes the recorder out by its interface, so the next test can register its own.
        TSingletonDictionnaireExtensions::SupprimerExtension(GuidDInterface<IPileGestionMessageSimple>());
    }
    // The editor on its French dictionary, whatever the user's first language.
    std::unique_ptr<TFormEditCustomDicts> Ouvrir()
    {
        std::unique_ptr<TFormEditCustomDicts> fiche(CreerFiche<TFormEditCustomDicts>(nullptr));
        for (int i = 0; i < fiche->CBDictNames()->count(); ++i) {
            // Changing the index is what moves the current dictionary, so the language can only be
            // checked afterwards. If no entry is French, the loop ends with the last one selected.
            fiche->CBDictNames()->setCurrentIndex(i);
            if (fiche->DictionnaireCourant() && fiche->DictionnaireCourant()->DictLangName == QStringLiteral("fr-FR")) break;
        }
        return fiche;
    }
    // Sends a release, not a press, because the form acts on released keys. The event goes to the
    // list, as when the user is working in it, and is handled before this returns, so the result
    // can be checked on the next line.
    void Touche(TFormEditCustomDicts* AFiche, int AKey, Qt::KeyboardModifiers AMods = Qt::NoModifier)
    {
        QKeyEvent e(QEvent::KeyRelease, AKey, AMods);
        QApplication::sendEvent(AFiche->LBWords(), &e);
    }

    // Declared first, so the folders exist before the other members are built and outlive them.
    // The "temp" folder is there to be left out of the editor's choice.
    TEnvironnementOrthographe FEnv{{QStringLiteral("fr-FR"), QStringLiteral("en-GB"), QStringLiteral("en-US"), QStringLiteral("temp")}};
    RefPtr<TMessagesNotes> FMessages{NewObject<TMessagesNotes>()};
    RefPtr<TPileGestionMessageSimple> FNotes;
    // Taken from the front, one per box; a test assigns the list again before each new series of
    // actions.
    QStringList Reponses;
    QStringList Questions;
};

} // namespace

// The name goes into the text without escaping, so its bold tags have to come out unchanged. With
// an empty address the third sentence disappears together with the line break before it.
TEST(GenHTML, NotSupportedMessageHasItsThreeLinesAndTheNameAsGiven)
{
    EXPECT_EQ(TGenHTML::SpellCheckerNotSupported(QStringLiteral("<b>Français</b>"), QStringLiteral("settings:langues")),
              QStringLiteral("Le chargement du correcteur pour la langue « <b>Français</b> » a échoué.<br />"
                             "Soit la langue a été installée sans son module de correcteur orthographique soit des mises à jour sont en attente.<br />"
                             "Rendez-vous dans les <a href=\"settings:langues\">Paramètres des langues</a> du système pour régler le problème."));
    // no settings page on the system: nowhere to send the user
    EXPECT_EQ(TGenHTML::SpellCheckerNotSupported(QStringLiteral("Breton"), QString()),
              QStringLiteral("Le chargement du correcteur pour la langue « Breton » a échoué.<br />"
                             "Soit la langue a été installée sans son module de correcteur orthographique soit des mises à jour sont en attente."));
}

TEST_F(EditeurDictionnairesTest, ListsTheDictionariesDefaultFirstWithTheirTagsWhenNamesMeet)
{
    Ecrire(FEnv.Spelling() + QStringLiteral("fr-FR/default.dic"), "#LID 1036\nun\ndeux\n");
    // A name gets its tag only when another dictionary has the same one. In French, en-GB and
    // en-US both read "Anglais" and are tagged while "Français" stands alone; in English the two
    // "English" entries are tagged and "French" is not. The default mark comes after the tag.
    struct TCas
    {
        TLangId Interface;
        QStringList Noms;
    };
    // the user's language gives the default and the names; "temp" is no language
    const TCas cas[] = {
        {0x040C, {QStringLiteral("Français (par défaut)"), QStringLiteral("Anglais (en-GB)"), QStringLiteral("Anglais (en-US)")}},
        {0x0409, {QStringLiteral("English (en-US) (par défaut)"), QStringLiteral("English (en-GB)"), QStringLiteral("French")}},
    };
    // Restores the thread's languages from a destructor, so that a fatal assertion inside the
    // loop, which returns at once, cannot leave the next tests in another language.
    struct TLangueRetablie
    {
        ~TLangueRetablie() { DefinirLanguesInterfaceThread({}); }
    } retablie;
    for (const TCas& c : cas) {
        SCOPED_TRACE(c.Interface);
        DefinirLanguesInterfaceThread({c.Interface});
        const std::unique_ptr<TFormEditCustomDicts> fiche(CreerFiche<TFormEditCustomDicts>(nullptr));
        QStringList noms;
        for (int i = 0; i < fiche->CBDictNames()->count(); ++i) noms << fiche->CBDictNames()->itemText(i);
        EXPECT_EQ(noms, c.Noms);
        // The default dictionary is both first and selected at opening: fr-FR for 0x040C, en-US
        // for 0x0409.
        EXPECT_EQ(fiche->CBDictNames()->currentIndex(), 0);
        ASSERT_NE(fiche->DictionnaireCourant(), nullptr);
        EXPECT_TRUE(fiche->DictionnaireCourant()->Default);
        // a folder without "default.dic" is listed without words
        fiche->CBDictNames()->setCurrentIndex(1);
        // Index 1 is en-GB in both orders, so the same checks serve the two languages.
        EXPECT_EQ(fiche->DictionnaireCourant()->DictLangName, QStringLiteral("en-GB"));
        EXPECT_EQ(fiche->LBWords()->count(), 0);
        // With no words there is nothing to select, so the list, the rename and the deletion are
        // disabled; adding stays possible, since it is how an empty dictionary gets its first
        // word.
        EXPECT_FALSE(fiche->LBWords()->isEnabled());
        EXPECT_TRUE(fiche->BtnAdd()->isEnabled());
        EXPECT_FALSE(fiche->BtnMod()->isEnabled());
        EXPECT_FALSE(fiche->BtnDel()->isEnabled());
    }
    // A language folder without its word file is an ordinary case and raises no message.
    EXPECT_TRUE(FMessages->Messages.isEmpty());
}

// Stands outside the fixture because it needs a data folder with no dictionaries in it, so it
// registers and removes the message recorder itself.
TEST(EditeurDictionnairesSansDossier, SaysSoAndStaysEmpty)
{
    QTemporaryDir vide;
    const QByteArray avant = qgetenv("XDG_DATA_HOME");
    // Has to be set before the form is created, since the form looks for its dictionaries while it
    // is being built.
    qputenv("XDG_DATA_HOME", vide.path().toUtf8());
    RefPtr<TMessagesNotes> messages(NewObject<TMessagesNotes>());
    RefPtr<TPileGestionMessageSimple> pile(NewObject<TPileGestionMessageSimple>(messages.Get()));
    TSingletonDictionnaireExtensions::GetDictionnaireExtensions()->Ajouter<IPileGestionMessageSimple>(pile.Get());
    {
        // The inner block destroys the form before the recorder is removed and the variable
        // restored.
        std::unique_ptr<TFormEditCustomDicts> fiche(CreerFiche<TFormEditCustomDicts>(nullptr));
        EXPECT_EQ(messages->Messages, QStringList{QStringLiteral("Le répertoire contenant les dictionnaires du système n'a pas été trouvé")});
        EXPECT_EQ(fiche->CBDictNames()->count(), 0);
        EXPECT_FALSE(fiche->BtnAdd()->isEnabled());
        // Insert reaches the handler anyway: nothing happens
        QKeyEvent insert(QEvent::KeyRelease, Qt::Key_Insert, Qt::NoModifier);
        // Sent to the form itself: a disabled button stops clicks but not the shortcut, so the
        // handler has to cope with having no current dictionary.
        QApplication::sendEvent(fiche.get(), &insert);
        EXPECT_EQ(fiche->LBWords()->count(), 0);
        fiche->BtnOK()->click();
    }
    // Validating with nothing loaded must not create the data folder either.
    EXPECT_FALSE(QDir(vide.path() + QStringLiteral("/VelloriaWorks")).exists());
    TSingletonDictionnaireExtensions::SupprimerExtension(GuidDInterface<IPileGestionMessageSimple>());
    qputenv("XDG_DATA_HOME", avant);
}

// Follows one list through a whole session; the steps depend on one another, each starting from
// the words the previous one left.
TEST_F(EditeurDictionnairesTest, AddsRenamesAndDeletesWordsIgnoringCase)
{
    const QString fichier = FEnv.Spelling() + QStringLiteral("fr-FR/default.dic");
    Ecrire(fichier, "un\ndeux\ntrois\nquatre\ncinq\n");
    const auto fiche = Ouvrir();
    TVWListBox* liste = fiche->LBWords();
    ASSERT_EQ(Mots(liste), (QStringList{"un", "deux", "trois", "quatre", "cinq"}));

    // another case of a listed word: nothing; an empty answer: nothing; a new word: last, selected
    Reponses = {QStringLiteral("DEUX"), QStringLiteral("  "), QStringLiteral(" six ")};
    // Three clicks take the three answers: "DEUX" matches "deux" without regard to case, the
    // blanks trim to nothing, and " six " goes in as "six", so five words become six.
    for (int i = 0; i < 3; ++i) fiche->BtnAdd()->click();
    EXPECT_EQ(Questions.value(0), QStringLiteral("Ajouter un mot dans le dictionnaire personnalisé|Mot|"));
    EXPECT_EQ(Mots(liste).size(), 6);
    EXPECT_EQ(Mots(liste).last(), QStringLiteral("six"));
    EXPECT_EQ(Choisis(liste), QList<int>{5});
    EXPECT_TRUE(fiche->DictionnaireCourant()->Modified);

    // a rename to the same word in other capitals, or to another listed word: refused
    liste->setCurrentRow(1, QItemSelectionModel::ClearAndSelect);
    // Renaming needs exactly one selected word; further down, with two selected, the button is
    // disabled.
    EXPECT_TRUE(fiche->BtnMod()->isEnabled());
    Reponses = {QStringLiteral("Deux"), QStringLiteral("trois")};
    // Both answers are refused: "Deux" differs from the current word only by case, and "trois" is
    // already on the next row. Row 1 therefore still reads "deux".
    Touche(fiche.get(), Qt::Key_F2);
    Touche(fiche.get(), Qt::Key_F2);
    EXPECT_EQ(Questions.last(), QStringLiteral("Modifier le mot du dictionnaire personnalisé|Mot|deux"));
    EXPECT_EQ(liste->item(1)->text(), QStringLiteral("deux"));
    Reponses = {QStringLiteral("dos")};
    fiche->BtnMod()->click();
    EXPECT_EQ(liste->item(1)->text(), QStringLiteral("dos"));
    // The renamed word keeps its row and its selection, so the user can go on from there.
    EXPECT_EQ(Choisis(liste), QList<int>{1});

    // deleting the second and fourth of five: three left, the new second selected
    liste->clearSelection();
    // Removes the added "six" first, which brings the list back to five words for the multiple
    // deletion.
    liste->item(5)->setSelected(true);
    Touche(fiche.get(), Qt::Key_Delete);
    liste->clearSelection();
    liste->item(1)->setSelected(true);
    liste->item(3)->setSelected(true);
    EXPECT_FALSE(fiche->BtnMod()->isEnabled());
    fiche->BtnDel()->click();
    // From "un, dos, trois, quatre, cinq", rows 1 and 3 go. Removing row 1 shifts the later ones
    // up, so this also proves that the right second word was taken.
    EXPECT_EQ(Mots(liste), (QStringList{"un", "trois", "cinq"}));
    EXPECT_EQ(Choisis(liste), QList<int>{1});
    // The words held in memory have to stay the same as those displayed, because they are what
    // gets saved.
    EXPECT_EQ(fiche->DictionnaireCourant()->FileLines.Mots(), Mots(liste));
    Touche(fiche.get(), Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(Choisis(liste), (QList<int>{0, 1, 2}));

    // nothing written before validating
    EXPECT_EQ(Lire(fichier), QByteArray("un\ndeux\ntrois\nquatre\ncinq\n"));
    fiche->BtnOK()->click();
    EXPECT_EQ(fiche->result(), mrOk);
    EXPECT_EQ(Lire(fichier), QByteArray("un\ntrois\ncinq\n"));
}

// Starts from a file with a header, Windows line ends, a single-byte encoding and a blank last
// line, and checks what remains of each after several saves.
TEST_F(EditeurDictionnairesTest, SavesKeepTheHeaderAddNoBlankLineAndKeepEveryLetter)
{
    const QString fichier = FEnv.Spelling() + QStringLiteral("fr-FR/default.dic");
    // Windows-1252 without mark: "œuvre"
    Ecrire(fichier, QByteArray("#LID 1036\r\n\x9C" "uvre\r\n\r\n"));
    // A new form per word makes each pass read what the previous one wrote. "Ł" has no byte in
    // Windows-1252, so the first save has to change the encoding, and "œuvre" then has to survive
    // being read back as UTF-8.
    for (const QString& mot : {QStringLiteral("Łódź"), QStringLiteral("été"), QStringLiteral("zèbre")}) {
        const auto fiche = Ouvrir();
        // The header is kept for saving but is not offered as a word that could be renamed or
        // deleted.
        EXPECT_FALSE(Mots(fiche->LBWords()).contains(QStringLiteral("#LID 1036")));
        Reponses = {mot};
        fiche->BtnAdd()->click();
        fiche->BtnOK()->click();
    }
    // New words follow the old ones in the order added, line ends become single line feeds, and
    // the blank line is gone.
    EXPECT_EQ(Lire(fichier), QStringLiteral("#LID 1036\nœuvre\nŁódź\nété\nzèbre\n").toUtf8());

    // cancelling after edits changes no file
    const auto fiche = Ouvrir();
    Reponses = {QStringLiteral("perdu")};
    fiche->BtnAdd()->click();
    // Empties the whole list in memory, the largest change possible, so that a write on cancelling
    // could not go unnoticed.
    fiche->LBWords()->selectAll();
    fiche->BtnDel()->click();
    fiche->BtnCancel()->click();
    EXPECT_EQ(fiche->result(), mrCancel);
    EXPECT_EQ(Lire(fichier), QStringLiteral("#LID 1036\nœuvre\nŁódź\nété\nzèbre\n").toUtf8());
}

// Tries two kinds of failure on the same open form, then a success, to show that no edit is lost
// in between.
TEST_F(EditeurDictionnairesTest, AFailedWriteIsReportedAndTheEditorStays)
{
    const QString dossier = FEnv.Spelling() + QStringLiteral("fr-FR");
    const QString fichier = dossier + QStringLiteral("/default.dic");
    Ecrire(fichier, "un\n");
    const auto fiche = Ouvrir();
    Reponses = {QStringLiteral("deux")};
    fiche->BtnAdd()->click();
    // the folder gone: the file cannot be written
    ASSERT_TRUE(QDir(dossier).removeRecursively());
    fiche->BtnOK()->click();
    ASSERT_EQ(FMessages->Messages.size(), 1);
    EXPECT_TRUE(FMessages->Messages[0].startsWith(QStringLiteral("Impossible d'enregistrer le dictionnaire")));
    EXPECT_NE(fiche->result(), mrOk);
    // The mark has to survive the failure, since it is what tells the next validation that there
    // is still something to write.
    EXPECT_TRUE(fiche->DictionnaireCourant()->Modified);

    // the file back, but no byte can be written: it keeps its own
    ASSERT_TRUE(QDir().mkpath(dossier));
    // These words differ from the editor's "un, deux", so an untouched file can be told from a
    // rewritten one.
    Ecrire(fichier, "un\ntrois\n");
    {
        // The limit holds only within this block; the checks after it, and the last save, run
        // without it.
        const TTailleFichiersLimitee plein(0);
        ASSERT_TRUE(plein.Active);
        fiche->BtnOK()->click();
    }
    ASSERT_EQ(FMessages->Messages.size(), 2);
    EXPECT_TRUE(FMessages->Messages[1].startsWith(QStringLiteral("Impossible d'enregistrer le dictionnaire")));
    EXPECT_EQ(Lire(fichier), QByteArray("un\ntrois\n"));
    // Hidden files are listed too, so a partly written file left beside the dictionary would show
    // up here.
    EXPECT_EQ(QDir(dossier).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("default.dic")});
    EXPECT_NE(fiche->result(), mrOk);

    // once it can be written again, validating saves the editor's words
    fiche->BtnOK()->click();
    EXPECT_EQ(fiche->result(), mrOk);
    // The editor's words replace the file's: "trois", written to the disk meanwhile, is not merged
    // in.
    EXPECT_EQ(Lire(fichier), QByteArray("un\ndeux\n"));
}
