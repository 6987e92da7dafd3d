/*
 * Exercises the message box routines without opening a window, by swapping the real handler for
 * one that records its arguments and returns a fixed result. A test builds a stack, registers it
 * in the extensions dictionary through the fixture, calls the free routines, then reads the result
 * and the recorder's fields. Where no handler can be reached, the evidence is the returned
 * refusal, backed by the trace file or by a call count that stays at zero. The dictionary is
 * shared by the whole process, so the fixture removes its entry after each test that added one.
 */
#include "CommunProduits/Affichage/drawing/MessageSimple.h"
#include "core/DictionnaireExtensions.h"
#include "core/execution/TraceSimple.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <functional>
#include <memory>
#include <thread>

namespace {

// Records what it is asked and answers with a fixed result.
class TGestionEnregistreuse : public TAvecInterfaces<TObjetInterfacable, IGestionMessageSimple>
{
    VW_CLASS(TGestionEnregistreuse, TObjetInterfacable)
public:
    explicit TGestionEnregistreuse(int32_t AReponse) : inherited(true), Reponse(AReponse) {}

    int32_t AfficherMessage(bool AAfficher, const QString& AMessage, const QString& ATitre, uint8_t AGenre,
                            TMsgDlgButtons ABoutons, QWidget*, bool ALargeurAuto, bool ALiberer, uint8_t AEmpilable,
                            uint8_t AOptions) override
    {
        // Both entry points raise the same counter, so one plain and one timed message give 2.
        ++Appels;
        Affiche = AAfficher;
        Message = AMessage;
        Titre = ATitre;
        Genre = AGenre;
        Boutons = ABoutons;
        LargeurAuto = ALargeurAuto;
        Liberer = ALiberer;
        Empilable = AEmpilable;
        Options = AOptions;
        return Reponse;
    }
    // The release, stackable and option arguments are not recorded here: after a timed call those
    // fields still hold what the last plain call left.
    int32_t AfficherMessageAvecDelai(const QString& AMessage, const QString& ATitre, int32_t ADelai, uint8_t AGenre,
                                     TMsgDlgButtons ABoutons, bool, uint8_t, uint8_t) override
    {
        ++Appels;
        Message = AMessage;
        Titre = ATitre;
        Delai = ADelai;
        Genre = AGenre;
        Boutons = ABoutons;
        return Reponse;
    }
    int32_t GetParametre() override { return 0; }

    int32_t Reponse;
    int Appels = 0;
    bool Affiche = false;
    QString Message;
    QString Titre;
    // The starting values differ from what the tests expect (0xFF is no kind of box, LargeurAuto
    // starts true and Liberer false), so an argument that was never forwarded fails its
    // comparison.
    uint8_t Genre = 0xFF;
    TMsgDlgButtons Boutons;
    bool LargeurAuto = true;
    bool Liberer = false;
    uint8_t Empilable = 0xFF;
    uint8_t Options = 0xFF;
    int32_t Delai = 0;
};

// Registers the stack for the test's duration.
class MessageSimpleTest : public ::testing::Test
{
protected:
    void Enregistrer(TPileGestionMessageSimple* APile)
    {
        // Held for the rest of the test, which pushes and pops on this same object while the
        // routines find it through the dictionary.
        FPile = APile;
        TSingletonDictionnaireExtensions::GetDictionnaireExtensions()->Ajouter<IPileGestionMessageSimple>(APile);
    }
    void TearDown() override
    {
        // FPile is null in a test that registered nothing. An entry left behind would give the
        // next test a service, and the one that expects none would fail.
        if (FPile)
            TSingletonDictionnaireExtensions::SupprimerExtension(GuidDInterface<IPileGestionMessageSimple>());
    }

    RefPtr<TPileGestionMessageSimple> FPile;
};

const TMsgDlgButtons OuiNon{TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo};
const TMsgDlgButtons OuiNonAnnuler{TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo, TMsgDlgBtn::mbCancel};

} // namespace

TEST_F(MessageSimpleTest, WithoutAServiceAQuestionIsRefusedAndTraced)
{
    QTemporaryDir dossier;
    const QString fichier = dossier.filePath(QStringLiteral("messages.txt"));
    // Declared after the temporary directory and therefore destroyed before it. The name is the
    // one the message routines trace under, which brings their lines into this file.
    std::unique_ptr<TTraceSimple, FreeObjectDeleter> trace(
        NewObject<TTraceSimple>(QString::fromLatin1(NomTraceMessagesSimples), fichier, false, 1, false));
    trace->Activer(1);

    EXPECT_EQ(MessageConfirmation(QStringLiteral("Supprimer le serveur ?"), QStringLiteral("Serveurs")), mrNo);
    EXPECT_EQ(MessageSimpleAvecDelai(QStringLiteral("Arrêter ?"), QString(), 500, 1, OuiNonAnnuler, true, 0, 0), mrCancel);
    // Without a No button the refusal can only be Cancel.
    EXPECT_EQ(MessageSimple(true, QStringLiteral("Continuer ?"), QString(), 2,
                            {TMsgDlgBtn::mbOK, TMsgDlgBtn::mbCancel}, nullptr, false, true, 0, 0), mrCancel);
    // A box with one button asks nothing.
    EXPECT_EQ(MessageInformation(QStringLiteral("Terminé"), QStringLiteral("Sauvegarde")), mrYes);
    // The single button is OK, yet the answer is mrYes (6) and not mrOk (1).
    EXPECT_EQ(MessageSimpleAvecDelai(QStringLiteral("Patientez"), QString(), 500, 0, {TMsgDlgBtn::mbOK}, true, 0, 0), mrYes);

    // The trace object is still alive here, so the test also relies on its lines having reached
    // the file already.
    QFile f(fichier);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString texte = QString::fromUtf8(f.readAll());
    EXPECT_TRUE(texte.contains(QStringLiteral("Supprimer le serveur ?"))) << texte.toStdString();
    EXPECT_TRUE(texte.contains(QStringLiteral("aucun service de messages"))) << texte.toStdString();
    // Three questions and two single-button boxes: the latter are traced too, although they ask
    // nothing.
    EXPECT_EQ(texte.count(QStringLiteral("Message non affiché")), 5) << texte.toStdString();
}

TEST_F(MessageSimpleTest, AnEmptyStackRefusesQuestionsAndTracesThem)
{
    QTemporaryDir dossier;
    const QString fichier = dossier.filePath(QStringLiteral("messages.txt"));
    std::unique_ptr<TTraceSimple, FreeObjectDeleter> trace(
        NewObject<TTraceSimple>(QString::fromLatin1(NomTraceMessagesSimples), fichier, false, 1, false));
    trace->Activer(1);

    // A service is found this time but has no handler, which is why the reason looked for in the
    // trace differs from the previous test's.
    Enregistrer(NewObject<TPileGestionMessageSimple>());
    EXPECT_EQ(MessageConfirmation(QStringLiteral("Effacer la base ?"), QStringLiteral("Titre")), mrNo);
    EXPECT_EQ(MessageSimpleAvecDelai(QStringLiteral("Question"), QString(), 100, 1, OuiNon, true, 0, 0), mrNo);
    EXPECT_EQ(MessageSimple(true, QStringLiteral("Arrêter ?"), QString(), 1, OuiNonAnnuler, nullptr, false, true, 0, 0),
              mrCancel);
    EXPECT_EQ(MessageSimpleAvecDelai(QStringLiteral("Arrêter ?"), QString(), 100, 1, OuiNonAnnuler, true, 0, 0), mrCancel);
    // A box with one button asks nothing.
    EXPECT_EQ(MessageInformation(QStringLiteral("Terminé"), QStringLiteral("Sauvegarde")), mrYes);
    FPile->Depiler();   // nothing to pop
    EXPECT_EQ(FPile->GetParametre(), 0);

    QFile f(fichier);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString texte = QString::fromUtf8(f.readAll());
    EXPECT_TRUE(texte.contains(QStringLiteral("Effacer la base ?"))) << texte.toStdString();
    EXPECT_TRUE(texte.contains(QStringLiteral("aucun gestionnaire de messages empilé"))) << texte.toStdString();
    EXPECT_EQ(texte.count(QStringLiteral("Message non affiché")), 5) << texte.toStdString();
}

TEST_F(MessageSimpleTest, RoutinesReachTheHandlerOnTopWithTheirArguments)
{
    RefPtr<TGestionEnregistreuse> premier(NewObject<TGestionEnregistreuse>(mrNo));
    Enregistrer(NewObject<TPileGestionMessageSimple>(premier.Get()));

    struct Cas { const char* routine; std::function<int32_t()> appel; uint8_t genre; TMsgDlgButtons boutons; const char* titre; };
    // Options is 1 in every row because the default is 0: a routine that dropped the argument
    // would be noticed. The three information routines share one button, mbCancel, and differ in
    // kind and title.
    const Cas cas[] = {
        {"Confirmation", [] { return MessageConfirmation(QStringLiteral("m"), QStringLiteral("t"), 1); }, 1, OuiNon, "t"},
        {"Information", [] { return MessageInformation(QStringLiteral("m"), QStringLiteral("t"), 1); }, 0, {TMsgDlgBtn::mbCancel}, "t"},
        {"SansTitre", [] { return MessageInformationSansTitre(QStringLiteral("m"), 1); }, 3, {TMsgDlgBtn::mbCancel}, ""},
        {"AvecTitre", [] { return MessageInformationAvecTitre(QStringLiteral("m"), QStringLiteral("t"), 1); }, 3, {TMsgDlgBtn::mbCancel}, "t"},
    };
    // One recorder serves all rows, so its fields hold the latest call only and are compared
    // before the next row runs.
    for (const Cas& c : cas) {
        EXPECT_EQ(c.appel(), mrNo) << c.routine;
        EXPECT_TRUE(premier->Affiche) << c.routine;
        EXPECT_EQ(premier->Message, QStringLiteral("m")) << c.routine;
        EXPECT_EQ(premier->Titre, QString::fromLatin1(c.titre)) << c.routine;
        EXPECT_EQ(premier->Genre, c.genre) << c.routine;
        EXPECT_EQ(premier->Boutons, c.boutons) << c.routine;
        EXPECT_FALSE(premier->LargeurAuto) << c.routine;
        EXPECT_TRUE(premier->Liberer) << c.routine;
        EXPECT_EQ(premier->Empilable, 0) << c.routine;
        EXPECT_EQ(premier->Options, 1) << c.routine;
    }

    // A pushed handler takes every message until it is popped.
    RefPtr<TGestionEnregistreuse> second(NewObject<TGestionEnregistreuse>(mrYes));
    FPile->Empiler(second.Get());
    EXPECT_EQ(MessageConfirmation(QStringLiteral("q"), QString()), mrYes);
    EXPECT_EQ(MessageSimpleAvecDelai(QStringLiteral("d"), QStringLiteral("t"), 750, 2, OuiNon, true, 0, 0), mrYes);
    EXPECT_EQ(second->Delai, 750);
    EXPECT_EQ(second->Appels, 2);
    FPile->Depiler();
    // The loop above already left four calls on this handler, so the check is on the difference: 4
    // before, 5 after.
    const int avant = premier->Appels;
    EXPECT_EQ(MessageConfirmation(QStringLiteral("q"), QString()), mrNo);
    EXPECT_EQ(premier->Appels, avant + 1);
    EXPECT_EQ(second->Appels, 2);
}

TEST_F(MessageSimpleTest, AWorkerThreadIsAnsweredWithoutShowingAnything)
{
    // The handler would answer mrYes, so the mrNo expected from the worker cannot have come from
    // it. The information box gives mrYes either way, and there only the zero call count tells.
    RefPtr<TGestionEnregistreuse> gestion(NewObject<TGestionEnregistreuse>(mrYes));
    Enregistrer(NewObject<TPileGestionMessageSimple>(gestion.Get()));
    // Neither -1 is a modal result and service starts true, so the checks fail if the thread's
    // body did not assign them.
    int32_t confirmation = -1;
    int32_t information = -1;
    bool service = true;
    std::thread travail([&] {
        service = bool(GetGestionMessageSimple());
        confirmation = MessageConfirmation(QStringLiteral("Écraser le fichier ?"), QStringLiteral("Export"));
        information = MessageInformation(QStringLiteral("Fini"), QString());
    });
    // The thread writes to these locals by reference; they may be read only once it has ended.
    travail.join();
    EXPECT_FALSE(service);
    EXPECT_EQ(confirmation, mrNo);
    EXPECT_EQ(information, mrYes);
    EXPECT_EQ(gestion->Appels, 0);
    EXPECT_EQ(MessageConfirmation(QStringLiteral("q"), QString()), mrYes);   // the main thread is served
    EXPECT_EQ(gestion->Appels, 1);
}
