/*
 * Runs the service against a fake sender and a noted message display, with exceptions thrown
 * inside a real event delivery. TBancRapport installs both fakes for the length of one test and
 * removes them in its destructor. Lever returns only when the exception has been dealt with, so
 * whatever must act on a box is set up with QuandDialogueVisible before Lever is called. The tests
 * then compare what the fakes gathered with what the service still holds.
 */
#include "CommunProduits/Affichage/rapports/GestionRapportErreurAppGraphique.h"

#include "application/ApplicationGraphique.h"
#include "CommunProduits/Affichage/dialogues/DialoguesEssai_test.h"
#include "CommunProduits/Affichage/dialogues/VWNCheckBox.h"
#include "CommunProduits/Affichage/forms/VWMerePatience.h"
#include "CommunProduits/Affichage/graphiques/GaugeInfinie.h"
#include "CommunProduits/Affichage/libelles/VWLabel.h"
#include "CommunProduits/Affichage/orthographe/FicheMemo.h"
#include "CommunProduits/Affichage/orthographe/ModalesEssai_test.h"
#include "CommunProduits/Affichage/orthographe/OrthographeEssai_test.h"
#include "core/DictionnaireExtensions.h"

#include <QEvent>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The three classes differ only in the list they are given to in TBancRapport: the first is a
// plain message, the second is ignored, and the third is in neither list and so opens the box.
VW_EXCEPTION_CLASS(ERapportGraphiqueMessage, Exception);
VW_EXCEPTION_CLASS(ERapportGraphiqueIgnoree, Exception);
VW_EXCEPTION_CLASS(ERapportGraphiqueFiche, Exception);

// Written out in full instead of loaded from the resource, so that a change of wording makes the
// comparison fail.
const QString MessageNonEnvoye = QStringLiteral("Le rapport d'erreur n'a pas pu être envoyé. Vérifiez la connexion à "
                                                "Internet et réessayez si l'erreur se reproduit.");

// What the error-report service received, and whether it fails.
struct TEnvoisRapport
{
    // The three lists grow together, one entry for each report sent, so the same index speaks of
    // the same report.
    QStringList Complements;
    QStringList Classes;
    QStringList Messages;
    // Counts the reports during which the service still held its exception and date.
    int AvecExceptionCourante = 0;
    // Read at each sending, so a test may set it after the bench is built.
    bool Echec = false;
};

class TServiceRapportGraphique : public TAvecInterfaces<TObjetInterfacable, IServiceRapportErreur>
{
    VW_CLASS(TServiceRapportGraphique, TObjetInterfacable)
public:
    // Both pointers are borrowed from the bench, which must outlive the service.
    TServiceRapportGraphique(TEnvoisRapport* AEnvois, TGestionRapportErreurAppGraphique* AGestion)
        : inherited(true), FEnvois(AEnvois), FGestion(AGestion) {}
    bool Envoyer(const TContenuRapportErreur& AContenu) override
    {
        // Thrown before anything is noted: a failed sending leaves the lists as they were. The
        // failure test expects this throw to end as an unsuccessful sending, not to escape from
        // the box.
        if (FEnvois->Echec) throw Exception(QStringLiteral("Hôte injoignable"));
        FEnvois->Complements << AContenu.Occurrences;
        FEnvois->Classes << AContenu.Classe;
        FEnvois->Messages << AContenu.Message;
        // Looked at during the sending itself, because both values are back to null and 0 once
        // TraiterException has returned.
        if (FGestion->ExceptionCourante() && FGestion->DateException() > 0) ++FEnvois->AvecExceptionCourante;
        return true;
    }

private:
    TEnvoisRapport* FEnvois;
    TGestionRapportErreurAppGraphique* FGestion;
};

// The simple messages shown meanwhile, noted instead of shown.
class TMessagesRapportNotes : public TAvecInterfaces<TObjetInterfacable, IGestionMessageSimple>
{
    VW_CLASS(TMessagesRapportNotes, TObjetInterfacable)
public:
    TMessagesRapportNotes() : inherited(true) {}
    int32_t AfficherMessage(bool, const QString& AMessage, const QString& ATitre, uint8_t, TMsgDlgButtons, QWidget*, bool,
                            bool, uint8_t, uint8_t) override
    {
        // Title and text are joined in one string, as in "Une erreur est survenue | Le fichier est
        // verrouillé", so one comparison covers both.
        Messages << ATitre + QStringLiteral(" | ") + AMessage;
        // True if a modal window is still up when the message comes; this is how the order of
        // closing and telling is checked.
        BoiteOuverte << (QApplication::activeModalWidget() != nullptr);
        return mrOk;
    }
    // Messages with a delay are not noted, so no test here can see one.
    int32_t AfficherMessageAvecDelai(const QString&, const QString&, int32_t, uint8_t, TMsgDlgButtons, bool, uint8_t,
                                     uint8_t) override
    {
        return mrNone;
    }
    int32_t GetParametre() override { return 0; }
    QStringList Messages;
    // One entry for each entry of Messages, at the same index.
    QList<bool> BoiteOuverte;
};

// A report service on the application, its fake sending and its noted messages.
struct TBancRapport
{
    TEnvironnementOrthographe Orthographe;
    TEnvoisRapport Envois;
    // Declared before Gestion, which receives it as a bare pointer: members are built in this
    // order and destroyed in the reverse one, so it outlives the service.
    RefPtr<IInformationApplication> Information;
    std::unique_ptr<TGestionRapportErreurAppGraphique, FreeObjectDeleter> Gestion;
    RefPtr<TMessagesRapportNotes> Messages;
    RefPtr<IPileGestionMessageSimple> Pile;

    // The service gets no HTTP sessions, as the fake factory below ignores that argument. Each
    // class list holds a single class.
    TBancRapport()
        : Information(NewObject<TInformationApplication>(
              QStringLiteral("Console"), TypeProduitVelloriaWorks::PVW_MD, TypeGenreApplicationVelloria::GAV_AdminServeurDonnees,
              TypeVersion{4, 1}, TypePlateforme::win64, TypePaysDistribution::FRANCE, SourceEnvironnement::Aucune)),
          Gestion(NewObject<TGestionRapportErreurAppGraphique>(
              Information.Get(), nullptr,
              TClassesException{ClasseException<ERapportGraphiqueIgnoree>(QStringLiteral("ERapportGraphiqueIgnoree"))},
              TClassesException{ClasseException<ERapportGraphiqueMessage>(QStringLiteral("ERapportGraphiqueMessage"))})),
          Messages(NewObject<TMessagesRapportNotes>()), Pile(NewObject<TPileGestionMessageSimple>(Messages.Get()))
    {
        // Puts the noting object behind the interface under which simple messages are looked up,
        // so they land in its lists and no window waits for an answer.
        TSingletonDictionnaireExtensions::GetDictionnaireExtensions()->AjouterExtension(IPileGestionMessageSimple::IID, Pile.Get());
        // A new service is made at each call, but all of them write to the same Envois, so the
        // notes add up over a test. The lambda keeps the bench's address, hence the removal in the
        // destructor.
        DefinirFabriqueServiceRapportErreur([this](ISessionsClientsHttp*, const TEnTeteRapportErreur&) {
            return RefPtr<IServiceRapportErreur>(NewObject<TServiceRapportGraphique>(&Envois, Gestion.get()));
        });
    }
    ~TBancRapport()
    {
        // Both registrations are global. Left in place, the factory would point to a destroyed
        // bench, and the message stack would carry over to the next test.
        DefinirFabriqueServiceRapportErreur({});
        TSingletonDictionnaireExtensions::SupprimerExtension(IPileGestionMessageSimple::IID);
    }

    // An exception raised by an event handler, delivered as the application's notify does.
    void Lever(std::function<void()> ALever)
    {
        struct TObjet : QObject
        {
            std::function<void()> Lever;
            bool event(QEvent* AEvent) override
            {
                // Only the User event throws; another event that reaches the object is handled as
                // usual.
                if (AEvent->type() == QEvent::User) Lever();
                return QObject::event(AEvent);
            }
        } objet;
        // Must be set before the event is delivered, since calling an empty std::function throws
        // an exception of its own.
        objet.Lever = std::move(ALever);
        QEvent evenement(QEvent::User);
        // Called directly and not through the event queue, so the throw happens here and the call
        // comes back once the box, if there is one, has closed.
        TApplicationGraphique::NotifierProtege(qobject_cast<QApplication*>(QCoreApplication::instance()), &objet, &evenement);
    }
};

// Notes whether a box shows within the time given, and closes it.
struct TAucuneBoite
{
    bool Vue = false;
    // The handler writes into this object, so the guard must stay alive until the delay has
    // passed.
    explicit TAucuneBoite(int32_t ADelai)
    {
        QuandDialogueVisible([this](TVWCustomBoiteDeDialogue* d) {
            Vue = true;
            // Closing an unexpected box lets Lever return, so the test fails on Vue instead of
            // hanging.
            d->close();
        }, ADelai);
    }
};

} // namespace

TEST(GestionRapportErreurAppGraphique, EveryExceptionOfTheConsoleOpensTheBoxAndItsCloseButtonSendsNothing)
{
    TBancRapport banc;
    bool vue = false;
    QuandDialogueVisible([&](TVWCustomBoiteDeDialogue* d) {
        vue = true;
        auto* boite = dynamic_cast<TVWInformationNCheckBox*>(d);
        ASSERT_NE(boite, nullptr);
        EXPECT_EQ(boite->GetTitreMessage(), QStringLiteral("Une erreur est survenue"));
        EXPECT_EQ(boite->GetTexteMessage(), QStringLiteral("Fiche introuvable"));
        // The service asks only for the report button; the closing button comes from the box
        // itself.
        EXPECT_EQ(d->Boutons(), (TVWBDBoutons{TVWBDBouton::VWBFermer, TVWBDBouton::VWBRappErr}));
        EXPECT_EQ(d->Bouton(TVWBDBouton::VWBRappErr)->Caption(), QStringLiteral("&Envoyer le rapport"));
        EXPECT_NE(banc.Gestion->ExceptionCourante(), nullptr);
        // Far above the 0 of rest, so a real time was stored before the box showed.
        EXPECT_GT(banc.Gestion->DateException(), 40000.0);
        QTest::mouseClick(d->Bouton(TVWBDBouton::VWBFermer), Qt::LeftButton);
    });
    banc.Lever([] { throw ERapportGraphiqueFiche(QStringLiteral("Fiche introuvable")); });
    EXPECT_TRUE(vue);
    EXPECT_TRUE(banc.Envois.Complements.isEmpty());
    EXPECT_TRUE(banc.Messages->Messages.isEmpty());
    // The stored state must be gone as soon as the event has been dealt with, even when nothing
    // was sent.
    EXPECT_EQ(banc.Gestion->ExceptionCourante(), nullptr);
    EXPECT_EQ(banc.Gestion->DateException(), 0.0);
    // a plain exception of the library, outside our hierarchy, comes too
    vue = false;
    // A fresh handler for the second box; vue was put back to false so that the first box cannot
    // answer for it.
    QuandDialogueVisible([&](TVWCustomBoiteDeDialogue* d) {
        vue = true;
        d->close();
    });
    banc.Lever([] { throw std::runtime_error("vector::_M_range_check"); });
    EXPECT_TRUE(vue);
}

TEST(GestionRapportErreurAppGraphique, IgnoredAndPlainMessageClasses)
{
    TBancRapport banc;
    {
        // Watches for 300 ms while the three exceptions below are raised.
        TAucuneBoite garde(300);
        banc.Lever([] { throw ERapportGraphiqueIgnoree(QStringLiteral("ignorée")); });
        banc.Lever([] { throw ERapportGraphiqueMessage(QString()); });
        banc.Lever([] { throw ERapportGraphiqueMessage(QStringLiteral("Le fichier est verrouillé")); });
        // Longer than the 300 ms of the guard, so its watch is over before Vue is read and before
        // the guard is destroyed.
        QTest::qWait(400);
        EXPECT_FALSE(garde.Vue);
    }
    // Three exceptions leave one message: the ignored class says nothing, and a message class with
    // an empty text shows nothing either.
    EXPECT_EQ(banc.Messages->Messages, QStringList{QStringLiteral("Une erreur est survenue | Le fichier est verrouillé")});
    EXPECT_TRUE(banc.Envois.Complements.isEmpty());
}

TEST(GestionRapportErreurAppGraphique, SendingAsksTheComplementSendsAndCloses)
{
    TBancRapport banc;
    // The first round validates the memo and the second cancels it, on the same bench, so the
    // notes hold both in that order.
    for (const bool annuler : {false, true}) {
        bool memoVu = false;
        QuandDialogueVisible([&](TVWCustomBoiteDeDialogue* d) {
            // Set up before the click, because the click does not return until the memo has been
            // closed.
            QuandFicheModale<TFicheMemo>([&](TFicheMemo* f) {
                memoVu = true;
                EXPECT_EQ(f->windowTitle(), QStringLiteral("Envoi du rapport d'erreur"));
                EXPECT_EQ(f->LabelMemo->Caption(), QStringLiteral("Complément d'informations"));
                EXPECT_TRUE(f->LabelRetourALaLigne->Caption().startsWith(QStringLiteral("Merci de saisir ici les circonstances")));
                EXPECT_TRUE(f->EntreeNouvelleLigne());
                // Simulated typing needs the memo to be the active window.
                f->activateWindow();
                (void)QTest::qWaitForWindowActive(f, 2000);
                QTest::keyClicks(f->MemoTexte, QStringLiteral("clic sur Exporter"));
                // The text is typed in both rounds, so the second one proves that cancelling drops
                // it.
                QTest::mouseClick(annuler ? f->BtnAnnule : f->BtnValider, Qt::LeftButton);
            });
            QTest::mouseClick(d->Bouton(TVWBDBouton::VWBRappErr), Qt::LeftButton);
        });
        banc.Lever([] { throw ERapportGraphiqueFiche(QStringLiteral("Fiche introuvable")); });
        EXPECT_TRUE(memoVu);
        // The report box has closed by itself after the sending; nothing in this test clicks its
        // closing button.
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        EXPECT_EQ(banc.Gestion->ExceptionCourante(), nullptr);
        EXPECT_EQ(banc.Gestion->DateException(), 0.0);
    }
    // The validated round sends the typed text; the cancelled one still sends, with an empty
    // string.
    EXPECT_EQ(banc.Envois.Complements, (QStringList{QStringLiteral("clic sur Exporter"), QString()}));
    EXPECT_EQ(banc.Envois.Classes, (QStringList{QStringLiteral("ERapportGraphiqueFiche"), QStringLiteral("ERapportGraphiqueFiche")}));
    EXPECT_EQ(banc.Envois.Messages.first(), QStringLiteral("Fiche introuvable"));
    // Both reports left while the exception and its date were still held.
    EXPECT_EQ(banc.Envois.AvecExceptionCourante, 2);
    // A successful sending is not announced.
    EXPECT_TRUE(banc.Messages->Messages.isEmpty());
}

TEST(GestionRapportErreurAppGraphique, AFailedSendingIsToldOnceTheBoxHasClosed)
{
    TBancRapport banc;
    // From here each call to Envoyer throws, so the click ends in a failure.
    banc.Envois.Echec = true;
    QuandDialogueVisible([&](TVWCustomBoiteDeDialogue* d) {
        QuandFicheModale<TFicheMemo>([](TFicheMemo* f) { QTest::mouseClick(f->BtnValider, Qt::LeftButton); });
        QTest::mouseClick(d->Bouton(TVWBDBouton::VWBRappErr), Qt::LeftButton);
    });
    banc.Lever([] { throw ERapportGraphiqueFiche(QStringLiteral("Fiche introuvable")); });
    EXPECT_EQ(banc.Messages->Messages, QStringList{QStringLiteral("Envoi du rapport d'erreur | ") + MessageNonEnvoye});
    // One message only, and no modal window was left when it came.
    EXPECT_EQ(banc.Messages->BoiteOuverte, QList<bool>{false});
    // nothing installed to send with: told just the same
    DefinirFabriqueServiceRapportErreur({});
    QuandDialogueVisible([&](TVWCustomBoiteDeDialogue* d) {
        QuandFicheModale<TFicheMemo>([](TFicheMemo* f) { QTest::mouseClick(f->BtnValider, Qt::LeftButton); });
        QTest::mouseClick(d->Bouton(TVWBDBouton::VWBRappErr), Qt::LeftButton);
    });
    banc.Lever([] { throw ERapportGraphiqueFiche(QStringLiteral("Fiche introuvable")); });
    // One more message than before: a missing factory counts as a failed sending, like an
    // unreachable host.
    EXPECT_EQ(banc.Messages->Messages.size(), 2);
}

TEST(GestionRapportErreurAppGraphique, ProgressShowsAnEndlessGaugeAtOnceAndEndsFreed)
{
    // Looks through the top-level windows again at each call, so it can be used both before and
    // after the end.
    const auto fenetres = [] {
        QList<TVWMerePatience*> r;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* f = dynamic_cast<TVWMerePatience*>(w)) r.append(f);
        return r;
    };
    RefPtr<IProgression> p = TGestionRapportErreurAppGraphique::DebuterProgression(
        QStringLiteral("Lecture des données du LDAP..."), {TVWPatienceOption::VWPOInfinie}, true);
    // Stops the test here if there is no window, since first() below needs one.
    ASSERT_EQ(fenetres().size(), 1);
    // No event loop is run in between, so the window must be visible as soon as DebuterProgression
    // returns.
    EXPECT_TRUE(fenetres().first()->isVisible());
    EXPECT_TRUE(fenetres().first()->JaugeInfinie()->isVisible());
    TGestionRapportErreurAppGraphique::TerminerProgression(p);
    EXPECT_EQ(p, nullptr);
    // Qt lists hidden top-level windows too, so an empty list means the window was destroyed, not
    // merely hidden.
    EXPECT_TRUE(fenetres().isEmpty());
}
