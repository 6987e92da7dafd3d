/*
 * Checks the sorting of exceptions, the report texts, the sending of a report, the catching of
 * exceptions raised by events, and the display of results. Small doubles stand in for the
 * graphical handler, the report service, a subscriber and the message box; they note what reaches
 * them, and the tests compare the notes. Three things outlive a single test: the installed report
 * factory, the application's exception event and the extensions dictionary. A test that changes
 * one of them puts it back before it ends, through a destructor or an explicit removal, so that
 * the next test starts clear.
 */
#include "application/GestionRapportErreur.h"

#include "application/ApplicationGraphique.h"
#include "CommunProduits/Affichage/drawing/MessageSimple.h"
#include "core/DictionnaireExtensions.h"
#include "core/system/InfoSysteme.h"
#include "network/UrlDecomposee.h"
#include "platform/HostInfo.h"

#include <QApplication>
#include <QEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

namespace {

// The first three form a chain, base to ignored to both, so an ERapportDesDeux also passes the
// tests for the two classes above it. ERapportAutre stands outside the chain.
VW_EXCEPTION_CLASS(ERapportBase, Exception);
VW_EXCEPTION_CLASS(ERapportIgnoree, ERapportBase);
VW_EXCEPTION_CLASS(ERapportDesDeux, ERapportIgnoree);
VW_EXCEPTION_CLASS(ERapportAutre, Exception);

// The base with its two abstract operations noted.
class TGestionRapportNotee : public TGestionRapportErreur
{
    VW_CLASS(TGestionRapportNotee, TGestionRapportErreur)
public:
    using inherited::inherited;
    // Needed only to make the class concrete; the tests call EnvoyerRapport directly.
    bool SignalerException(const std::exception&, TDateTime, const QString&) override { return false; }
    // The exception is only lent for the call, so its text is copied out at once. Sender and
    // Message keep the last exception, while Traitees counts them all.
    void TraiterException(QObject* ASender, const std::exception& AException) override
    {
        ++Traitees;
        Sender = ASender;
        Message = TexteException(AException);
    }
    int Traitees = 0;
    QObject* Sender = nullptr;
    QString Message;
};

// The report test relies on these values: BELGIQUE has to come out as "BE", the version as "4.1.2"
// and the platform as "win64".
RefPtr<IInformationApplication> InformationRapport()
{
    return RefPtr<IInformationApplication>(NewObject<TInformationApplication>(
        QStringLiteral("Console"), TypeProduitVelloriaWorks::PVW_MD, TypeGenreApplicationVelloria::GAV_AdminServeurDonnees,
        TypeVersion{4, 1, 2}, TypePlateforme::win64, TypePaysDistribution::BELGIQUE, SourceEnvironnement::Aucune));
}

// The error-report service the tests install: notes what it is given, or fails as asked.
struct TEnvoiNote
{
    // Written by the factory when the service is created, so it changes even for a report whose
    // sending then fails.
    TEnTeteRapportErreur EnTete;
    TContenuRapportErreur Contenu;
    // Counts the successful sendings only, since a failing service throws before reaching it.
    int Envois = 0;
};

class TServiceRapportNote : public TAvecInterfaces<TObjetInterfacable, IServiceRapportErreur>
{
    VW_CLASS(TServiceRapportNote, TObjetInterfacable)
public:
    // ANote is a plain pointer to the test's own variable, which must outlive the service.
    TServiceRapportNote(TEnvoiNote* ANote, bool AEchec) : inherited(true), FNote(ANote), FEchec(AEchec) {}
    bool Envoyer(const TContenuRapportErreur& AContenu) override
    {
        // Raised before anything is noted, so Contenu and Envois still describe the last report
        // that left.
        if (FEchec) throw Exception(QStringLiteral("Hôte injoignable"));
        FNote->Contenu = AContenu;
        ++FNote->Envois;
        return true;
    }

private:
    TEnvoiNote* FNote;
    bool FEchec;
};

class TFournisseurRapport : public TAvecInterfaces<TObjetInterfacable, IFournisseurInformationsRapportErreur>
{
    VW_CLASS(TFournisseurRapport, TObjetInterfacable)
public:
    explicit TFournisseurRapport(bool AEchec) : inherited(true), FEchec(AEchec) {}
    void AjouterInformations(TInformationsRapportErreur& AInformations) override
    {
        if (FEchec) throw Exception(QStringLiteral("fournisseur en panne"));
        // The name must match the one EnvoyerRapport looks up, or the report's AffichageCourant
        // would stay empty.
        DefinirInformation(AInformations, QStringLiteral("AffichageCourant"), QStringLiteral("Liste des serveurs"));
    }

private:
    bool FEchec;
};

// Installs the noting factory for the length of a block. The factory keeps the pointer to the
// note, so it must be uninstalled before the note goes; the destructor does it even when an ASSERT
// leaves the test early.
struct TFabriqueRapportInstallee
{
    TFabriqueRapportInstallee(TEnvoiNote* ANote, bool AEchec)
    {
        DefinirFabriqueServiceRapportErreur([ANote, AEchec](ISessionsClientsHttp*, const TEnTeteRapportErreur& AEnTete) {
            ANote->EnTete = AEnTete;
            // A new service for each report, as the factory's contract says; only the note is
            // shared between them.
            return RefPtr<IServiceRapportErreur>(NewObject<TServiceRapportNote>(ANote, AEchec));
        });
    }
    ~TFabriqueRapportInstallee() { DefinirFabriqueServiceRapportErreur({}); }
};

// Raises from its event handler, as a slot would under a button's click.
class TObjetQuiLeve : public QObject
{
public:
    bool Abandon = false;
    bool event(QEvent* AEvent) override
    {
        // Only the User event raises. Other types take the normal path, which lets the test check
        // an ordinary delivery on the same object.
        if (AEvent->type() != QEvent::User) return QObject::event(AEvent);
        if (Abandon) throw EAbort(QString());
        throw ERapportAutre(QStringLiteral("Division par zéro"));
    }
};

} // namespace

// An exception is sorted by its real class and its bases. With empty lists the answer is 0 for all
// three exceptions tried; with both lists filled, the list of classes shown without a report wins
// over the ignored one.
TEST(GestionRapportErreur, ClassesOfExceptions)
{
    const TClassesException message{ClasseException<ERapportBase>(QStringLiteral("ERapportBase"))};
    const TClassesException ignorees{ClasseException<ERapportIgnoree>(QStringLiteral("ERapportIgnoree")),
                                     ClasseException<EListError>(QStringLiteral("EListError"))};
    const RefPtr<IInformationApplication> info = InformationRapport();
    std::unique_ptr<TGestionRapportNotee, FreeObjectDeleter> vide(NewObject<TGestionRapportNotee>(info.Get(), nullptr, TClassesException{}, TClassesException{}));
    const Exception base;
    const EListError liste{QString()};
    const ERapportDesDeux deux{QString()};
    // The casts give the braces a single element type, which the deduction of the initializer list
    // needs. The objects keep their real class, so the tests still see it.
    for (const Exception* e : {&base, static_cast<const Exception*>(&liste), static_cast<const Exception*>(&deux)})
        EXPECT_EQ(vide->ClasserException(*e), 0) << e->ClassName();
    // Has to come before the next handler is created: a destruction clears the exception event,
    // and a later one would take away the handler that g installs.
    vide.reset();

    // The ignored classes come first and the ones shown without a report second; both parameters
    // have the same type, so the compiler would not notice a swap.
    std::unique_ptr<TGestionRapportNotee, FreeObjectDeleter> g(NewObject<TGestionRapportNotee>(info.Get(), nullptr, ignorees, message));
    struct Cas { std::function<int32_t()> Classer; int32_t Attendu; const char* Nom; };
    // Each function builds its exception inside the call, so the temporary lives until it is
    // sorted. ERapportDesDeux fits ERapportBase in one list and ERapportIgnoree in the other, and
    // must give 1. std::runtime_error fits no entry, because the dynamic_cast gives null.
    const Cas cas[] = {
        {[&] { return g->ClasserException(ERapportBase(QString())); }, 1, "message list"},
        {[&] { return g->ClasserException(ERapportDesDeux(QString())); }, 1, "derived from both lists"},
        {[&] { return g->ClasserException(EListError(QString())); }, 2, "ignored"},
        {[&] { return g->ClasserException(ERapportAutre(QString())); }, 0, "neither"},
        {[&] { return g->ClasserException(std::runtime_error("x")); }, 0, "outside the hierarchy"},
    };
    for (const Cas& c : cas) EXPECT_EQ(c.Classer(), c.Attendu) << c.Nom;
}

TEST(GestionRapportErreur, OccurrenceTextAndDate)
{
    // 5 March 2026, 14:07:09
    const TDateTime date = 46086 + (14 * 3600 + 7 * 60 + 9) / 86400.0;
    // The time is 50829 s of 86400, a fraction with no exact binary form, so this also exercises
    // the rounding to the millisecond.
    EXPECT_EQ(TexteDateRapport(date), QStringLiteral("05/03/2026 à 14:07:09"));
    const QString trois = QStringLiteral("Cette erreur est apparue 3 fois depuis le 05/03/2026 à 14:07:09");
    struct Cas { int32_t Nombre; const char* Infos; QString Attendu; };
    // Counts 0 and 1 give the extra text back unchanged, even when it is empty. From 2 on the
    // sentence is added: alone without extra text, otherwise in brackets after it.
    const Cas cas[] = {
        {1, "ouverture d'une base", QStringLiteral("ouverture d'une base")},
        {0, "", QString()},
        {3, "", trois},
        {3, "au démarrage", QStringLiteral("au démarrage (") + trois + u')'},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(TexteOccurrences(c.Nombre, date, QString::fromUtf8(c.Infos)), c.Attendu) << c.Nombre << c.Infos;
}

// Follows one handler through no service, a working one, a failing one and a failing subscriber.
// Only the reports that left may raise the count in the note.
TEST(GestionRapportErreur, ReportCarriesTheFactsAndTellsWhetherItLeft)
{
    const RefPtr<IInformationApplication> info = InformationRapport();
    // No HTTP sessions are given: the test factory ignores that argument.
    std::unique_ptr<TGestionRapportNotee, FreeObjectDeleter> g(
        NewObject<TGestionRapportNotee>(info.Get(), nullptr, TClassesException{}, TClassesException{}));
    const RefPtr<IFournisseurInformationsRapportErreur> fournisseur(NewObject<TFournisseurRapport>(false));
    g->AjouterFournisseur(fournisseur.Get());
    // no error-report service: nothing leaves, and the caller is told
    EXPECT_FALSE(g->EnvoyerRapport(QStringLiteral("EAccessViolation"), QStringLiteral("m"), 0, 46000, 1, QString()));

    TEnvoiNote note;
    {
        // The block bounds the life of the factory, so none is installed between the steps.
        TFabriqueRapportInstallee fabrique(&note, false);
        // An ASSERT, because the checks below read a note that is only filled when the report
        // left.
        ASSERT_TRUE(g->EnvoyerRapport(QStringLiteral("ERapportAutre"), QStringLiteral("Division par zéro"), 45990.5,
                                      46000.25, 2, QStringLiteral("complément"), QStringLiteral("console-admin+1A2B")));
    }
    // The earlier call without a factory must have left no trace here.
    EXPECT_EQ(note.Envois, 1);
    EXPECT_EQ(note.EnTete.Application, info->GetNom());
    EXPECT_EQ(note.EnTete.CodeGenre, info->GetCodeGenre());
    EXPECT_EQ(note.EnTete.Pays, QStringLiteral("BE"));
    EXPECT_EQ(note.EnTete.Version, QStringLiteral("4.1.2"));
    EXPECT_EQ(note.EnTete.Plateforme, QStringLiteral("win64"));
    EXPECT_EQ(note.EnTete.Emplacement, QStringLiteral("console-admin+1A2B"));
    const TContenuRapportErreur& c = note.Contenu;
    // Exact comparison is sound here: the value is copied without arithmetic.
    EXPECT_EQ(c.Date, 46000.25);
    EXPECT_EQ(c.Classe, QStringLiteral("ERapportAutre"));
    EXPECT_EQ(c.Message, QStringLiteral("Division par zéro"));
    EXPECT_EQ(c.AffichageCourant, QStringLiteral("Liste des serveurs"));
    EXPECT_EQ(c.Systeme, HostInfo::DistributionName());
    EXPECT_EQ(c.Machine, GetNomDNSCompletMachine());
    EXPECT_EQ(c.SeparateurDecimal, FormatSettings().DecimalSeparator);
    EXPECT_EQ(c.Administrateur, EstMembreAdministrateurs());
    // Two is the smallest count that adds the sentence. The first date, 45990.5, follows as
    // "29/11/2025 à 12:00:00", not the report's own date of 46000.25; only the start of the text
    // is compared.
    EXPECT_TRUE(c.Occurrences.startsWith(QStringLiteral("complément (Cette erreur est apparue 2 fois depuis le ")));

    // a failing service or subscriber loses the report: answered false, never raised
    {
        TFabriqueRapportInstallee fabrique(&note, true);
        // The service is created and the facts are gathered; the exception comes from Envoyer and
        // is turned into false.
        EXPECT_FALSE(g->EnvoyerRapport(QStringLiteral("E"), QStringLiteral("m"), 0, 46000, 1, QString()));
    }
    const RefPtr<IFournisseurInformationsRapportErreur> enPanne(NewObject<TFournisseurRapport>(true));
    // Joins the working subscriber, which stays subscribed: one failure is enough to lose the
    // report.
    g->AjouterFournisseur(enPanne.Get());
    {
        // This service works, so the false that follows can only come from the subscriber.
        TFabriqueRapportInstallee fabrique(&note, false);
        EXPECT_FALSE(g->EnvoyerRapport(QStringLiteral("E"), QStringLiteral("m"), 0, 46000, 1, QString()));
        g->RetirerFournisseur(enPanne.Get());
        // The same call succeeds once the failing subscriber is gone, so the earlier failure left
        // the handler usable.
        EXPECT_TRUE(g->EnvoyerRapport(QStringLiteral("E"), QStringLiteral("m"), 0, 46000, 1, QString()));
    }
    // One report from the first block and one from the last; neither failure was counted.
    EXPECT_EQ(note.Envois, 2);
    // fournisseur is declared after g and so is released before it; unsubscribing now leaves g
    // without a subscriber by then.
    g->RetirerFournisseur(fournisseur.Get());
}

TEST(GestionRapportErreur, PlaceOfAnAddress)
{
    // an address of this program: its file name and the offset
    const QString ici = EmplacementAdresse(reinterpret_cast<const void*>(&TexteOccurrences));
    EXPECT_TRUE(ici.contains(u'+')) << ici.toStdString();
    EXPECT_FALSE(ici.contains(u'/')) << ici.toStdString();
    // No module is mapped at such a low address, so the bare address comes back in hexadecimal,
    // without "+".
    EXPECT_EQ(EmplacementAdresse(reinterpret_cast<const void*>(quintptr(0x10))), QStringLiteral("10"));
}

// Drives NotifierProtege by hand instead of running the event loop. An exception has to stop
// there, reach the installed handler with the event's receiver as sender, and leave later events
// working.
TEST(GestionRapportErreur, ExceptionsFromEventsReachTheHandlerAndTheLoopGoesOn)
{
    const RefPtr<IInformationApplication> info = InformationRapport();
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    // Without a QApplication no widget can be built below, so the test stops here.
    ASSERT_NE(app, nullptr);
    TObjetQuiLeve objet;
    QEvent evenement(QEvent::User);
    {
        // The inner block ends the handler's life before the last check, which looks at the event
        // once it is released.
        std::unique_ptr<TGestionRapportNotee, FreeObjectDeleter> g(
            NewObject<TGestionRapportNotee>(info.Get(), nullptr, TClassesException{}, TClassesException{}));
        EXPECT_TRUE(TApplicationGraphique::AvecOnException());
        // False tells that the delivery was cut short by the exception.
        EXPECT_FALSE(TApplicationGraphique::NotifierProtege(app, &objet, &evenement));
        EXPECT_EQ(g->Traitees, 1);
        EXPECT_EQ(g->Sender, &objet);
        EXPECT_EQ(g->Message, QStringLiteral("Division par zéro"));
        // EAbort ends the operation silently
        objet.Abandon = true;
        EXPECT_FALSE(TApplicationGraphique::NotifierProtege(app, &objet, &evenement));
        // Still 1: the EAbort was caught without being passed to TraiterException.
        EXPECT_EQ(g->Traitees, 1);
        // an event that raises nothing is delivered as usual
        QEvent autre(QEvent::DynamicPropertyChange);
        TApplicationGraphique::NotifierProtege(app, &objet, &autre);
        EXPECT_EQ(g->Traitees, 1);
        // a slot under a button's click: the exception comes back up through the widget's own
        // handlers, and the button still works afterwards
        QPushButton bouton;
        // Gives the button a known area, so that the point (5, 5) of the mouse events falls inside
        // it.
        bouton.resize(60, 20);
        int clics = 0;
        QObject::connect(&bouton, &QPushButton::clicked, [&clics] {
            // Only the first click raises; the second shows whether the button recovered.
            if (++clics == 1) throw ERapportAutre(QStringLiteral("Clic refusé"));
        });
        // A click takes both events: the press sets the button down, and the release over it emits
        // clicked. The first exception therefore crosses Qt's own handling of the release.
        for (int i = 0; i < 2; ++i) {
            QMouseEvent appui(QEvent::MouseButtonPress, QPointF(5, 5), bouton.mapToGlobal(QPointF(5, 5)), Qt::LeftButton,
                              Qt::LeftButton, Qt::NoModifier);
            QMouseEvent relache(QEvent::MouseButtonRelease, QPointF(5, 5), bouton.mapToGlobal(QPointF(5, 5)), Qt::LeftButton,
                                Qt::NoButton, Qt::NoModifier);
            TApplicationGraphique::NotifierProtege(app, &bouton, &appui);
            TApplicationGraphique::NotifierProtege(app, &bouton, &relache);
        }
        // Both clicks reached the slot; a button left stuck by the exception would have stopped at
        // 1.
        EXPECT_EQ(clics, 2);
        // One for the User event and one for the first click; the EAbort and the second click add
        // nothing.
        EXPECT_EQ(g->Traitees, 2);
        EXPECT_EQ(g->Sender, &bouton);
        EXPECT_EQ(g->Message, QStringLiteral("Clic refusé"));
    }
    // its destruction gives the event back
    EXPECT_FALSE(TApplicationGraphique::AvecOnException());
}

namespace {

// Takes the place of the message box: it opens no window, notes what it was asked to show and
// answers at once, so the test never waits for a user.
class TGestionMessageRapport : public TAvecInterfaces<TObjetInterfacable, IGestionMessageSimple>
{
    VW_CLASS(TGestionMessageRapport, TObjetInterfacable)
public:
    TGestionMessageRapport() : inherited(true) {}
    int32_t AfficherMessage(bool, const QString& AMessage, const QString& ATitre, uint8_t AGenre, TMsgDlgButtons ABoutons,
                            QWidget*, bool ALargeurAuto, bool, uint8_t, uint8_t) override
    {
        ++Appels;
        Message = AMessage;
        Titre = ATitre;
        Genre = AGenre;
        Boutons = ABoutons;
        LargeurAuto = ALargeurAuto;
        // A fixed answer other than the 1 of a result not shown, which lets the test see that
        // AfficherResultat passes the box's answer back.
        return mrCancel;
    }
    int32_t AfficherMessageAvecDelai(const QString&, const QString&, int32_t, uint8_t, TMsgDlgButtons, bool, uint8_t,
                                     uint8_t) override
    {
        return mrNone;
    }
    int32_t GetParametre() override { return 0; }
    // Tells a message that was not shown from one that repeats the previous text.
    int Appels = 0;
    QString Message, Titre;
    uint8_t Genre = 0xFF;
    TMsgDlgButtons Boutons;
    bool LargeurAuto = false;
};

} // namespace

// Shows an error with two sub-results, then a cancellation with and without the request to hide
// it.
TEST(GestionRapportErreur, ResultShownWithItsDetail)
{
    const RefPtr<TGestionMessageRapport> gestion(NewObject<TGestionMessageRapport>());
    const RefPtr<IPileGestionMessageSimple> pile(NewObject<TPileGestionMessageSimple>(gestion.Get()));
    // Registered under the interface's IID so that MessageSimple finds this box. The dictionary is
    // shared by the program, hence the removal at the end of the test.
    TSingletonDictionnaireExtensions::GetDictionnaireExtensions()->AjouterExtension(IPileGestionMessageSimple::IID, pile.Get());

    const RefPtr<IResultat> erreur(NewObject<TErreur>(QStringLiteral("Envoi impossible")));
    // The order of these two calls is the order of the lines expected in the text.
    NewObject<TErreur>(QStringLiteral("Serveur SMTP injoignable"))->AjouterA(erreur.Get());
    NewObject<TErreur>(QStringLiteral("Délai dépassé"))->AjouterA(erreur.Get());
    // The request to hide cancellations is on, yet the box appears, because this result is an
    // error and not a cancellation.
    EXPECT_EQ(AfficherResultat(erreur.Get(), QStringLiteral("Test"), true, 0, true), mrCancel);
    EXPECT_EQ(gestion->Message, QStringLiteral("Envoi impossible\n\nDétail :\nServeur SMTP injoignable\nDélai dépassé"));
    EXPECT_EQ(gestion->Titre, QStringLiteral("Test"));
    EXPECT_EQ(gestion->Genre, GenreMessageInformation);
    EXPECT_EQ(gestion->Boutons, TMsgDlgButtons{TMsgDlgBtn::mbClose});
    EXPECT_TRUE(gestion->LargeurAuto);

    const RefPtr<IResultat> succes(NewObject<TErreurAnnulation>(QStringLiteral("Annulé")));
    // a cancellation is not shown when asked so: answered 1
    EXPECT_EQ(AfficherResultat(succes.Get(), QString(), true, 0, false), 1);
    // The call count has not moved, so the hidden cancellation never reached the box.
    EXPECT_EQ(gestion->Appels, 1);
    AfficherResultat(succes.Get(), QString(), false, 0, false);
    EXPECT_EQ(gestion->Appels, 2);
    // Without sub-results the message stands alone, with neither blank line nor "Détail :".
    EXPECT_EQ(gestion->Message, QStringLiteral("Annulé"));
    TSingletonDictionnaireExtensions::SupprimerExtension(IPileGestionMessageSimple::IID);
}
