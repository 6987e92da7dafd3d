/*
 * Plays user input into editors whose opening call blocks until the edit is over. A test queues
 * steps on the scenario first, then calls a Saisir function; the scenario's timer fires inside
 * that call's nested loop and runs the steps there, and the checks after the call see the returned
 * bool, the value, the ending key and the global input state. The steps have to be queued before
 * the call, as nothing after it runs while the editor is open. The bool tells whether the caller
 * may use the value; the input state tells how the edit ended, and the two do not always agree.
 * Message boxes go to a recorder that answers at once, so a refused value does not block the loop.
 */
#include "CommunProduits/Affichage/listsupport/EditeursEnPlace.h"

#include "CommunProduits/Affichage/boutons/VWStdCtrls.h"
#include "CommunProduits/Affichage/controles/DesactivateurFenetres.h"
#include "CommunProduits/Affichage/forms/VWForm.h"
#include "CommunProduits/Affichage/listsupport/EditeursEnPlaceEssai_test.h"
#include "application/ApplicationGraphique.h"
#include "application/ServiceVelloriaActualisation.h"
#include "core/Exception.h"

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <QTest>
#include <cmath>
#include <optional>
#include <gtest/gtest.h>

using namespace EssaiEdition;
using T = TypeToucheDeValidation;

namespace {

// A form with a field to edit over and a button elsewhere.
class EditeursEnPlace : public ::testing::Test
{
protected:
    // A failed assertion here skips the test body, which matters because the widgets of an
    // inactive window do not get the keyboard focus an editor needs. The two child widgets belong
    // to the form and are destroyed with it.
    void SetUp() override
    {
        fiche.resize(400, 200);
        hote = new QWidget(&fiche);
        hote->setGeometry(10, 10, 300, 60);
        ailleurs = new QPushButton(QStringLiteral("Ailleurs"), &fiche);
        ailleurs->setGeometry(10, 120, 100, 30);
        fiche.show();
        fiche.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&fiche));
    }
    // A step still queued means the edit ended before the script was played to its end, so the
    // test proved less than it seems to.
    void TearDown() override { EXPECT_TRUE(scenario.Fini()); }

    // ATexte is both the starting text and the result. Nothing is selected on opening, so typed
    // characters add to the text instead of replacing it. A null AFonction still lets Enter
    // validate. The key that ended the edit goes to the fixture's touche, which one test may reuse
    // for several edits.
    bool Chaine(QString& ATexte, bool AObligatoire = false, bool AAbandonSiInchange = false,
                TypeFonctionToucheValidation AFonction = nullptr)
    {
        return SaisirChaine(hote, Rect(0, 0, 200, 22), 50, false, AObligatoire, AFonction, touche, ATexte, {},
                            AAbandonSiInchange);
    }
    // Types into the open editor, or sends it a key.
    static void Taper(const QString& ATexte) { QTest::keyClicks(Editeur(), ATexte); }
    // Like Taper, it needs an open editor, hence the wait on Ouvert in the first step of a
    // scenario.
    static void Touche(Qt::Key AKey, Qt::KeyboardModifiers AMods = Qt::NoModifier) { QTest::keyClick(Editeur(), AKey, AMods); }
    // Used as the readiness condition of steps: the editor must be shown, not merely registered,
    // before it is sent keys.
    static bool Ouvert() { return Editeur() != nullptr && Editeur()->isVisible(); }

    // Members are destroyed in reverse order: the scenario's timer goes first, so no step can fire
    // on a dying form, and the message recorder goes last, after the widgets.
    TEnregistrementMessages messages;
    QWidget fiche;
    QWidget* hote = nullptr;
    QPushButton* ailleurs = nullptr;
    TScenario scenario;
    TypeToucheDeValidation touche = T::tvAucune;
};

} // namespace

// The key tests are plain functions, so they are checked without any window: one table for the
// ready-made tests, then direct calls for the keys these do not accept.
TEST(ToucheDeValidation, KeysAndTheirReports)
{
    struct Cas
    {
        TypeFonctionToucheValidation test;
        int32_t key;
        Qt::KeyboardModifiers mods;
        // Whether the caret is at the start or at the end of the text. An arrow validates only
        // where it could not move the caret any further, unless Ctrl is held.
        bool auDebut, aFin;
        bool valide;
        T attendue;
        const char* nom;
    };
    const Qt::KeyboardModifiers aucun = Qt::NoModifier, shift = Qt::ShiftModifier, ctrl = Qt::ControlModifier;
    const Cas cas[] = {
        {&ValiderParEntree, Qt::Key_Return, aucun, false, false, true, T::tvRetour, "Enter"},
        {&ValiderParEntree, Qt::Key_Enter, aucun, false, false, true, T::tvRetour, "keypad Enter"},
        {&ValiderParEntree, Qt::Key_Return, shift, false, false, false, T::tvAucune, "Shift+Enter"},
        {&ValiderParEntree, Qt::Key_Tab, aucun, false, false, false, T::tvAucune, "Tab not accepted"},
        {&ValiderParEntreeOuTab, Qt::Key_Tab, aucun, false, false, true, T::tvTabulationAvant, "Tab"},
        {&ValiderParEntreeOuTab, Qt::Key_Backtab, shift, false, false, true, T::tvTabulationArriere, "Shift+Tab"},
        {&ValiderEnCreation, Qt::Key_Right, aucun, false, false, false, T::tvAucune, "Right inside the text"},
        {&ValiderEnCreation, Qt::Key_Right, aucun, false, true, true, T::tvRetour, "Right at the end"},
        {&ValiderEnCreation, Qt::Key_Right, ctrl, false, false, true, T::tvRetour, "Ctrl+Right"},
        {&ValiderEnCreation, Qt::Key_Tab, aucun, false, false, true, T::tvRetour, "Tab in creation"},
        {&ValiderEnCreation, Qt::Key_Left, aucun, true, false, false, T::tvAucune, "Left not accepted"},
    };
    for (const Cas& c : cas) {
        // Reset for each case, so that a refused key must also leave the report at tvAucune.
        T t = T::tvAucune;
        EXPECT_EQ(c.test(c.key, c.mods, c.auDebut, c.aFin, t), c.valide) << c.nom;
        EXPECT_EQ(t, c.attendue) << c.nom;
    }
    // the generic test: Home and End only with Ctrl, the arrows up and down not with Shift
    const std::initializer_list<int32_t> toutes = {Qt::Key_Home, Qt::Key_End, Qt::Key_Up, Qt::Key_Down, Qt::Key_Left,
                                                   Qt::Key_PageUp};
    // Not reset between the calls below, so the report is compared only after an accepted key.
    T t = T::tvAucune;
    // The caret is at the end and End is still refused: for this key only Ctrl counts, as the next
    // call shows with the caret elsewhere.
    EXPECT_FALSE(EstToucheDeValidation(toutes, Qt::Key_End, aucun, false, true, t));
    EXPECT_TRUE(EstToucheDeValidation(toutes, Qt::Key_End, ctrl, false, false, t));
    EXPECT_EQ(t, T::tvFin);
    EXPECT_TRUE(EstToucheDeValidation(toutes, Qt::Key_Left, aucun, true, false, t));
    EXPECT_EQ(t, T::tvFlecheGauche);
    EXPECT_FALSE(EstToucheDeValidation(toutes, Qt::Key_Up, shift, false, false, t));
    EXPECT_TRUE(EstToucheDeValidation(toutes, Qt::Key_PageUp, aucun, false, false, t));
    EXPECT_EQ(t, T::tvPageHaut);
}

// Four edits: optional or mandatory, over a text or over nothing. Typing before Escape proves that
// the changed text is dropped and the caller's string left as it was, even when an entry is
// mandatory.
TEST_F(EditeursEnPlace, EscapeAlwaysAbandons)
{
    for (const bool obligatoire : {false, true}) {
        for (const QString& initial : {QStringLiteral("abc"), QString()}) {
            QString texte = initial;
            // The second step has no condition: it runs on the next tick of the timer, once the
            // typing step has returned.
            scenario.Puis([] { Taper(QStringLiteral("xyz")); }, &Ouvert).Puis([] { Touche(Qt::Key_Escape); });
            EXPECT_FALSE(Chaine(texte, obligatoire)) << obligatoire;
            EXPECT_EQ(texte, initial);
            EXPECT_EQ(TSingletonGestionSaisies::EtatSaisie(), TEtatSaisie::esAnnulation);
            EXPECT_EQ(EditeurEnPlaceOuvert(), nullptr);
        }
    }
}

TEST_F(EditeursEnPlace, EnterValidatesWithTheTextAndItsKey)
{
    QString texte = QStringLiteral("ab");
    scenario.Puis([] { Taper(QStringLiteral("cd")); }, &Ouvert).Puis([] { Touche(Qt::Key_Return); });
    EXPECT_TRUE(Chaine(texte));
    EXPECT_EQ(texte, QStringLiteral("abcd"));
    EXPECT_EQ(touche, T::tvRetour);
}

// An idle step run during the edit must leave the refresh pending, not lose it: the count stays at
// 0 while the editor is open and reaches 1 at the first idle step afterwards.
TEST_F(EditeursEnPlace, TheIdleRefreshWaitsForTheInputToEnd)
{
    // a refresh whose call is slow shows the wait window, which disables the windows meanwhile
    int32_t actualisations = 0;
    // Stands in for a slow refresh: it counts its calls, then disables and enables the windows
    // again, which is what would disturb an open editor.
    class TAppelLent : public TAvecInterfaces<TObjetInterfacable, IActualisable>
    {
        VW_CLASS(TAppelLent, TObjetInterfacable)
    public:
        explicit TAppelLent(int32_t* ANombre) : inherited(true), FNombre(ANombre) {}
        void Actualiser() override
        {
            ++*FNombre;
            const RefPtr<IDesactivateurFenetres> attente = CreerDesactivateurFenetres();
            attente->Desactiver();
            attente->Reactiver();
        }

    private:
        // Points to the test's local counter, which is declared before the object holding this
        // pointer and so outlives it.
        int32_t* FNombre;
    };
    TServiceVelloriaActualisation* service = NewObject<TServiceVelloriaActualisation>(60);
    const RefPtr<IActualisable> appel(NewObject<TAppelLent>(&actualisations));
    service->AjouterActualisable(appel.Get(), true);
    service->SetActif(true);

    // Times are fractions of a day: 3.0 / 24 = 0.125 is 3:00.
    TDateTime heure = 3.0 / 24;
    QString texte;
    // the main loop's idle step, as it runs inside the editor's loop, then the hour typed
    scenario.Puis([] { TServicesApplication::Invoquer(TypeDeclenchementServiceVelloria::dsvIdle); }, &Ouvert)
        .Puis(
            [] {
                Editeur()->selectAll();
                Taper(QStringLiteral("04:30"));
                Touche(Qt::Key_Return);
            },
            &Ouvert);
    EXPECT_TRUE(SaisirHeure(hote, Rect(0, 0, 100, 22), touche, heure, texte));
    // 04:30 is 4.5 / 24 = 0.1875 day, and 0.1875 * 1440 = 270 minutes. Rounding to the minute
    // keeps the check clear of floating-point noise.
    EXPECT_EQ(std::lround(heure * 1440), 270);
    EXPECT_EQ(touche, T::tvRetour);
    EXPECT_EQ(actualisations, 0);
    // after the input, at the first idle step
    TServicesApplication::Invoquer(TypeDeclenchementServiceVelloria::dsvIdle);
    EXPECT_EQ(actualisations, 1);
    // The refresh writes to a counter local to this test, so the service is released before the
    // test returns.
    service->Liberer();
    TServicesApplication::Arreter();
}

// Enter on an empty mandatory text is swallowed and the editor stays open; a click elsewhere does
// close it, but with nothing to give back.
TEST_F(EditeursEnPlace, MandatoryEmptyTextRefusesEnterThenAClickElsewhereAbandons)
{
    QString texte;
    bool ouvertApresEntree = false;
    scenario.Puis([] { Touche(Qt::Key_Return); }, &Ouvert)
        .Puis([&] { ouvertApresEntree = Ouvert(); QTest::mouseClick(ailleurs, Qt::LeftButton); });
    EXPECT_FALSE(Chaine(texte, true));
    EXPECT_TRUE(ouvertApresEntree);
    // The state names the click as a validation although the call returned false. A caller has to
    // go by the returned value, not by the state, to know whether it has a text.
    EXPECT_EQ(TSingletonGestionSaisies::EtatSaisie(), TEtatSaisie::esValidationParClickAilleurs);
}

// With AAbandonSiInchange, the way out decides what an untouched text means: a click elsewhere
// gives false, Enter gives true. The three edits share one string, so each starts from what the
// one before left.
TEST_F(EditeursEnPlace, UnchangedTextAbandonsOnAClickElsewhereButNotOnEnter)
{
    QString texte = QStringLiteral("même");
    scenario.Puis([this] { QTest::mouseClick(ailleurs, Qt::LeftButton); }, &Ouvert);
    EXPECT_FALSE(Chaine(texte, false, true));

    scenario.Puis([] { Touche(Qt::Key_Return); }, &Ouvert);
    EXPECT_TRUE(Chaine(texte, false, true));
    EXPECT_EQ(texte, QStringLiteral("même"));

    // a changed text is validated by the click
    scenario.Puis([] { Taper(QStringLiteral("!")); }, &Ouvert).Puis([this] { QTest::mouseClick(ailleurs, Qt::LeftButton); });
    EXPECT_TRUE(Chaine(texte, false, true));
    EXPECT_EQ(texte, QStringLiteral("même!"));
}

TEST_F(EditeursEnPlace, KeysReachTheEditorThroughItsEvents)
{
    // Right validates in creation only at the end of the text; the caret moves otherwise
    QString texte = QStringLiteral("abc");
    QString avant;
    // From 1, the first Right moves the caret to 2. The second step reads that 2, its first Right
    // moves to 3, the end of "abc", and only its second Right, pressed when the caret is already
    // at the end, validates.
    scenario.Puis([] { Editeur()->setCursorPosition(1); Touche(Qt::Key_Right); }, &Ouvert)
        .Puis([&] { avant = QString::number(Editeur()->cursorPosition()); Touche(Qt::Key_Right); Touche(Qt::Key_Right); });
    EXPECT_TRUE(Chaine(texte, false, false, &ValiderEnCreation));
    EXPECT_EQ(avant, QStringLiteral("2"));
    EXPECT_EQ(touche, T::tvRetour);

    // Shift+Tab stays in the editor and is reported; Shift+Enter does not validate
    bool ouvertApresShiftEntree = false;
    // The editor's presence is read in the same step as the key, before Backtab closes it.
    scenario.Puis([&] { Touche(Qt::Key_Return, Qt::ShiftModifier); ouvertApresShiftEntree = Ouvert(); }, &Ouvert)
        .Puis([] { Touche(Qt::Key_Backtab, Qt::ShiftModifier); });
    EXPECT_TRUE(Chaine(texte, false, false, &ValiderParEntreeOuTab));
    EXPECT_TRUE(ouvertApresShiftEntree);
    EXPECT_EQ(touche, T::tvTabulationArriere);
}

TEST_F(EditeursEnPlace, FilterChangesAndDropsCharacters)
{
    QString texte;
    // Receives a character code and changes it in place: 'a' (97) becomes 'A' (65), and 'x'
    // becomes 0, which drops the character.
    const TypeProcKeyOverride filtre = [](int32_t& AKey, Qt::KeyboardModifiers) {
        if (AKey == 'x') AKey = 0;
        else if (AKey >= 'a' && AKey <= 'z') AKey -= 32;
    };
    // Two ways in: "axb" arrives as key presses and gives "AB", while insert() adds "cxd" without
    // any key event and must be filtered as text, giving "CD".
    scenario.Puis([] { Taper(QStringLiteral("axb")); }, &Ouvert)
        .Puis([] { Editeur()->insert(QStringLiteral("cxd")); Touche(Qt::Key_Return); });
    EXPECT_TRUE(SaisirChaine(hote, Rect(0, 0, 200, 22), 50, false, false, nullptr, touche, texte, filtre, false));
    EXPECT_EQ(texte, QStringLiteral("ABCD"));
}

// A number outside 1 to 50 does not end the call: the message is shown, the editor comes back with
// the starting value selected, and the caller gets its result only from a later valid entry.
TEST_F(EditeursEnPlace, IntegerOutOfRangeIsReportedAndEditingGoesOn)
{
    int32_t valeur = 10;
    QString texteApresMessage;
    bool toutSelectionne = false;
    // 99 is above the maximum of 50. The next step waits for both the recorded message and a
    // visible editor, so that it does not type while the message is being handled.
    scenario.Puis([] { Editeur()->selectAll(); Taper(QStringLiteral("99")); Touche(Qt::Key_Return); }, &Ouvert)
        .Puis([&] {
                  texteApresMessage = Editeur()->text();
                  toutSelectionne = Editeur()->selectedText() == Editeur()->text();
                  Editeur()->selectAll();
                  Taper(QStringLiteral("42"));
                  Touche(Qt::Key_Return);
              },
              [&] { return messages.Messages->Messages.size() == 1 && Ouvert(); });
    EXPECT_TRUE(SaisirEntier(hote, Rect(0, 0, 100, 22), false, 1, 50, true, false, nullptr, touche, valeur, QString(),
                             QString(), false));
    EXPECT_EQ(valeur, 42);
    ASSERT_EQ(messages.Messages->Messages.size(), 1);
    EXPECT_EQ(messages.Messages->Messages[0], QStringLiteral("Le nombre saisi doit être compris entre 1 et 50."));
    EXPECT_EQ(messages.Messages->Titres[0], QStringLiteral("Saisie incorrecte"));
    // The text is the starting 10 again, not the refused 99.
    EXPECT_EQ(texteApresMessage, QStringLiteral("10"));
    EXPECT_TRUE(toutSelectionne);

    // the caller's own message; the special text abandons
    scenario.Puis([] { Editeur()->selectAll(); Taper(QStringLiteral("0")); Touche(Qt::Key_Return); }, &Ouvert)
        .Puis([] { Touche(Qt::Key_Escape); }, [&] { return messages.Messages->Messages.size() == 2; });
    // Now starts from 42, and 0 is below the minimum of 1. The recorder keeps earlier messages, so
    // this one is the second, at index 1.
    EXPECT_FALSE(SaisirEntier(hote, Rect(0, 0, 100, 22), false, 1, 50, true, false, nullptr, touche, valeur, QString(),
                              QStringLiteral("Hors bornes"), false));
    EXPECT_EQ(messages.Messages->Messages.value(1), QStringLiteral("Hors bornes"));
    // Nothing is typed: Enter over the untouched special text returns false.
    scenario.Puis([] { Touche(Qt::Key_Return); }, &Ouvert);
    EXPECT_FALSE(SaisirEntier(hote, Rect(0, 0, 100, 22), false, 1, 50, true, false, nullptr, touche, valeur,
                              QStringLiteral("XXX"), QString(), false));
    // Neither abandoned edit wrote to the value, not even the one where 0 had been typed.
    EXPECT_EQ(valeur, 42);
}

// Each refused entry gives its own message and leaves the editor open, which Escape then closes.
// The same bound is worded as a duration or as a time of day depending on SD_TraitementHeure.
TEST_F(EditeursEnPlace, DurationMessages)
{
    const TypeOptionsSaisieDuree aucune;
    const TypeOptionsSaisieDuree heure{TypeOptionSaisieDuree::SD_TraitementHeure};
    struct Cas
    {
        TypeOptionsSaisieDuree options;
        // In days: 2.0 / 24 is two hours, so 3h00 (0.125) is beyond it; 1 is 24 hours, so 25h00 is
        // too.
        double max;
        const char* saisi;
        const char* message;
    };
    const Cas cas[] = {
        {aucune, 2.0 / 24, "abc", "La valeur saisie n'a pas le format attendu"},
        {aucune, 2.0 / 24, "3h00", "La durée doit être comprise entre 0h00 et 2h00."},
        {heure, 1, "25h00", "L'heure doit être comprise entre 0h00 et 24h00"},
    };
    // The recorder is not emptied between cases: case n waits for the nth message and reads it at
    // index n - 1.
    int n = 0;
    for (const Cas& c : cas) {
        ++n;
        TypeDuree duree = 1.0 / 24;
        scenario.Puis([&] { Editeur()->selectAll(); Taper(QString::fromUtf8(c.saisi)); Touche(Qt::Key_Return); }, &Ouvert)
            .Puis([] { Touche(Qt::Key_Escape); }, [&] { return messages.Messages->Messages.size() == n; });
        EXPECT_FALSE(SaisirDuree(hote, Rect(0, 0, 100, 22), 0, c.max, 0, touche, duree, c.options)) << c.saisi;
        EXPECT_EQ(messages.Messages->Messages.value(n - 1), QString::fromUtf8(c.message));
        // Unlike a text or an integer, an abandoned duration is not left at its starting value
        // (here 1.0 / 24): it comes back as 0.
        EXPECT_EQ(duree, 0.0);
    }
    // a valid duration
    TypeDuree duree = 1.0 / 24;
    scenario.Puis([] { Editeur()->selectAll(); Taper(QStringLiteral("1h30")); Touche(Qt::Key_Tab); }, &Ouvert);
    EXPECT_TRUE(SaisirDuree(hote, Rect(0, 0, 100, 22), 0, 2.0 / 24, 0, touche, duree, aucune));
    // 1h30 is 1.5 / 24 = 0.0625 day; the tolerance of 1e-9 day is under a tenth of a millisecond.
    EXPECT_NEAR(duree, 1.5 / 24, 1e-9);
    EXPECT_EQ(touche, T::tvTabulationAvant);
}

TEST_F(EditeursEnPlace, DurationBoundsAreClampedAndAnAbandonedTimeIsZero)
{
    TypeDuree duree = 1;
    double max = 0, min = 0;
    scenario.Puis(
        [&] {
            // The bounds are fields of the concrete editor. They are copied out before Escape,
            // since the editor does not outlive the edit.
            auto* e = dynamic_cast<TChampsSaisieDuree*>(EditeurEnPlaceOuvert());
            max = e->FDureeMax;
            min = e->FDureeMin;
            Touche(Qt::Key_Escape);
        },
        &Ouvert);
    EXPECT_FALSE(SaisirDuree(hote, Rect(0, 0, 100, 22), -30000, 30000, 0, touche, duree, {}));
    EXPECT_EQ(max, 20000.0);
    EXPECT_EQ(min, -20000.0);

    TDateTime heure = 0.5;
    QString texte;
    scenario.Puis([] { Touche(Qt::Key_Escape); }, &Ouvert);
    EXPECT_FALSE(SaisirHeure(hote, Rect(0, 0, 100, 22), touche, heure, texte));
    // Noon went in and 0 came out, with the text of midnight. Only the returned bool tells an
    // abandoned time from a real 00h00.
    EXPECT_EQ(heure, 0.0);
    EXPECT_EQ(texte, QStringLiteral("00h00"));

    // an undefined duration may stay undefined
    const TypeOptionsSaisieDuree indefinie{TypeOptionSaisieDuree::SD_AutoriserValeurIndefinie};
    duree = DureeIndefinie();
    // A value the editor would not show, so that the empty text found later proves the step did
    // read it.
    QString initial = QStringLiteral("?");
    scenario.Puis([&] { initial = Editeur()->text(); Touche(Qt::Key_Return); }, &Ouvert);
    EXPECT_TRUE(SaisirDuree(hote, Rect(0, 0, 100, 22), 0, 1, 0, touche, duree, indefinie));
    EXPECT_TRUE(initial.isEmpty());
    // Not a number is never equal to itself, so a comparison with DureeIndefinie() would fail even
    // on the right result.
    EXPECT_TRUE(std::isnan(duree));
}

// The second call is made from a step, inside the first editor's loop. It opens no editor and
// returns false at once, having only marked the first edit for validation; that one ends when the
// step gives control back to its loop.
TEST_F(EditeursEnPlace, ASecondEditOnAControlValidatesTheFirstAndOpensNothing)
{
    auto* facade = new TVWPanelEdit(&fiche);
    facade->setGeometry(10, 80, 200, 24);
    facade->show();
    QString texte = QStringLiteral("premier");
    // Starts as true, so that the check for false also proves the second call was made.
    bool secondOuvert = true;
    QWidget* pendant = nullptr;
    scenario.Puis(
        [&] {
            Taper(QStringLiteral("!"));
            QWidget* premier = EditeurEnPlaceOuvert();
            QString autre = QStringLiteral("second");
            TypeToucheDeValidation t = T::tvAucune;
            secondOuvert = SaisirChaineSurControle(facade, 50, false, false, nullptr, t, autre);
            // The first editor is still the open one right after the second call. The pointer is
            // kept only to be compared with null, as the editor is gone by then.
            pendant = EditeurEnPlaceOuvert() == premier ? premier : nullptr;
        },
        &Ouvert);
    EXPECT_TRUE(Chaine(texte));
    EXPECT_FALSE(secondOuvert);
    EXPECT_NE(pendant, nullptr);
    EXPECT_EQ(texte, QStringLiteral("premier!"));
    EXPECT_EQ(TSingletonGestionSaisies::EtatSaisie(), TEtatSaisie::esValidationParSortirSiEnSaisie);

    // with no edit open, the facade's edit opens over its text
    scenario.Puis([] { Taper(QStringLiteral("x")); Touche(Qt::Key_Return); }, &Ouvert);
    TypeToucheDeValidation t = T::tvAucune;
    EXPECT_TRUE(SaisirChaineSurControle(facade, 50, false, false, nullptr, t, texte));
    EXPECT_EQ(texte, QStringLiteral("premier!x"));
}

namespace {
// Throws whatever event it is sent. Qt does not support exceptions crossing its event dispatch, so
// the tests deliver the event through NotifierProtege.
class TLanceur : public QObject
{
public:
    bool event(QEvent*) override { throw Exception(QStringLiteral("boum")); }
};
} // namespace

// The form's key preview is off for the time of the edit and comes back as it was, whether the
// edit ends with a key or with an exception.
TEST(EditeursEnPlaceFiche, TheFormsKeyPreviewIsOffDuringTheEdit)
{
    // Both starting values are needed: with true alone, an edit that simply switched the preview
    // on at its end would pass.
    for (const bool apercu : {true, false}) {
        for (const bool exception : {false, true}) {
            TVWCustomForm fiche(nullptr);
            fiche.resize(400, 200);
            fiche.SetKeyPreview(apercu);
            auto* hote = new QWidget(fiche.Contenu());
            hote->setGeometry(10, 10, 300, 60);
            fiche.show();
            fiche.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&fiche));
            // Empty until the step runs, which tells a preview found off from one that was not
            // read.
            std::optional<bool> pendant;
            TScenario scenario;
            TLanceur lanceur;
            // Does nothing with the exception: only the way the edit ends and the state of the
            // form matter here. It is removed at the end of each pass.
            TApplicationGraphique::SetOnException([](QObject*, const std::exception&) {});
            scenario.Puis([&] {
                pendant = fiche.KeyPreview();
                if (exception) {
                    QEvent e(QEvent::User);
                    TApplicationGraphique::NotifierProtege(qobject_cast<QApplication*>(QCoreApplication::instance()),
                                                           &lanceur, &e);
                } else {
                    QTest::keyClick(EditeurEnPlaceOuvert(), Qt::Key_Escape);
                }
            }, [] { return EditeurEnPlaceOuvert() != nullptr; });
            TEnregistrementMessages messages;
            TypeToucheDeValidation touche = T::tvAucune;
            QString texte = QStringLiteral("abc");
            // The result is ignored: the input state checked below tells the two endings apart,
            // esError for the exception and esAnnulation for Escape.
            SaisirChaine(hote, Rect(0, 0, 200, 22), 50, false, false, nullptr, touche, texte, {}, false);
            EXPECT_TRUE(scenario.Fini());
            ASSERT_TRUE(pendant.has_value());
            EXPECT_FALSE(*pendant) << apercu << exception;
            EXPECT_EQ(fiche.KeyPreview(), apercu) << exception;
            EXPECT_EQ(TSingletonGestionSaisies::EtatSaisie(), exception ? TEtatSaisie::esError : TEtatSaisie::esAnnulation);
            TApplicationGraphique::SetOnException({});
        }
    }
}

// An exception raised by an event during the edit reaches the application's handler exactly once,
// and the edit returns false with the state esError instead of going on.
TEST_F(EditeursEnPlace, AnExceptionDuringTheEditIsShownOnceAndEndsIt)
{
    int montrees = 0;
    QString montree;
    TApplicationGraphique::SetOnException([&](QObject*, const std::exception& e) {
        ++montrees;
        montree = TexteException(e);
    });
    TLanceur lanceur;
    QString texte = QStringLiteral("abc");
    scenario.Puis(
        [&] {
            QEvent e(QEvent::User);
            TApplicationGraphique::NotifierProtege(qobject_cast<QApplication*>(QCoreApplication::instance()),
                                                   &lanceur, &e);
        },
        &Ouvert);
    EXPECT_FALSE(Chaine(texte));
    EXPECT_EQ(TSingletonGestionSaisies::EtatSaisie(), TEtatSaisie::esError);
    EXPECT_EQ(montrees, 1);
    EXPECT_EQ(montree, QStringLiteral("boum"));
    // the application's handler is back
    TApplicationGraphique::TraiterExceptionApplication(&lanceur, Exception(QStringLiteral("après")));
    EXPECT_EQ(montrees, 2);
    // The handler captures this test's locals by reference, so it has to go before they do.
    TApplicationGraphique::SetOnException({});
}

// The form is closed and the control the editor sits on destroyed from a timer while the loop
// runs: the edit ends as abandoned and nothing freed is touched (the sanitizers watch).
TEST_F(EditeursEnPlace, DestroyingTheControlDuringTheLoopAbandons)
{
    enum class Genre { Texte, Entier, Duree };
    // Six runs: the three editors, each with the form destroyed at once inside the step, then with
    // deleteLater, where the form may still exist when the call returns.
    for (const Genre genre : {Genre::Texte, Genre::Entier, Genre::Duree}) {
        for (const bool plusTard : {false, true}) {
            auto* autreFiche = new QWidget;
            autreFiche->resize(300, 100);
            // A guarded pointer, which becomes null when the form takes the control down with it;
            // the cleanup at the end of the pass relies on that.
            QPointer<QWidget> controle = new QWidget(autreFiche);
            controle->setGeometry(0, 0, 300, 50);
            autreFiche->show();
            scenario.Puis(
                [&] {
                    autreFiche->close();
                    if (plusTard) autreFiche->deleteLater();
                    else delete autreFiche;
                },
                &Ouvert);
            TypeToucheDeValidation t = T::tvAucune;
            bool resultat = true;
            if (genre == Genre::Texte) {
                QString texte = QStringLiteral("abc");
                resultat = SaisirChaine(controle, Rect(0, 0, 100, 20), 10, true, false, nullptr, t, texte);
                EXPECT_EQ(texte, QStringLiteral("abc"));
            } else if (genre == Genre::Entier) {
                int32_t valeur = 5;
                resultat = SaisirEntier(controle, Rect(0, 0, 100, 20), false, 0, 10, true, false, nullptr, t, valeur,
                                        QString(), QString(), false);
                EXPECT_EQ(valeur, 5);
            } else {
                TypeDuree duree = 0.25;
                // The duration is not compared: as an abandoned one comes back as 0, there is no
                // starting value to find again.
                resultat = SaisirDuree(controle, Rect(0, 0, 100, 20), 0, 1, 0, t, duree, {});
            }
            EXPECT_FALSE(resultat);
            EXPECT_EQ(TSingletonGestionSaisies::EtatSaisie(), TEtatSaisie::esAnnulation);
            EXPECT_EQ(EditeurEnPlaceOuvert(), nullptr);
            // no click is swallowed for an editor that is gone
            QTest::mouseClick(ailleurs, Qt::LeftButton);
            // An editor still registered would have made that click end an edit and change the
            // state to esValidationParClickAilleurs.
            EXPECT_EQ(TSingletonGestionSaisies::EtatSaisie(), TEtatSaisie::esAnnulation);
            // Runs the deletions still pending, as the test does not go back to a main loop that
            // would. The next line frees the form only if it is still there.
            if (plusTard) QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            if (controle) delete controle->window();
        }
    }
}

// The form's own keys (Escape closes a form) do not take the keys the editor keeps.
TEST_F(EditeursEnPlace, TheFormsShortcutsDoNotTakeTheEditorsKeys)
{
    int fermetures = 0;
    // Qt offers a key to the focused widget as a shortcut override before it fires a shortcut. The
    // editor has to claim Escape at that point, or the form's shortcut would take it and the edit
    // would stay open.
    QShortcut echap(QKeySequence(Qt::Key_Escape), &fiche);
    QObject::connect(&echap, &QShortcut::activated, [&] { ++fermetures; });
    QString texte = QStringLiteral("abc");
    scenario.Puis([] { Touche(Qt::Key_Escape); }, &Ouvert);
    EXPECT_FALSE(Chaine(texte));
    EXPECT_EQ(fermetures, 0);
    QTest::keyClick(&fiche, Qt::Key_Escape);
    EXPECT_EQ(fermetures, 1);   // once the edit is over, the form has it again
}
