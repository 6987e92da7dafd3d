/*
 * Checks the ageing, display order and size limit of the server message queue, using a test clock,
 * a test window and boxes that only record their calls. The fixture builds a server entity with
 * its own deferred queue, then fetches the message queue and the display object from it. Tests
 * push messages through SurAjoutMessage, then run the deferred jobs or call the display directly.
 * Advancing Horloge.Maintenant makes messages age without real waiting.
 */
#include "servers/MessagesServeur.h"
#include "CommunProduits/Affichage/drawing/MessageSimple.h"
#include "servers/ServeursEssai_testsupport.h"
#include <gtest/gtest.h>

namespace {

// Records the boxes; the first one runs the display again, as a box's own loop may.
class TBoitesEssai : public TAvecInterfaces<TObjetInterfacable, IGestionMessageSimple>
{
    VW_CLASS(TBoitesEssai, TObjetInterfacable)
public:
    TBoitesEssai() : inherited(true) {}
    int32_t AfficherMessage(bool, const QString&, const QString&, uint8_t, TMsgDlgButtons, QWidget*, bool, bool, uint8_t,
                            uint8_t) override
    {
        return mrOk;
    }
    int32_t AfficherMessageAvecDelai(const QString& AMessage, const QString& ATitre, int32_t ADelai, uint8_t AGenre,
                                     TMsgDlgButtons ABoutons, bool, uint8_t, uint8_t AOptions) override
    {
        ++Profondeur;
        // Depth above 1 means that a box was opened while another was still open.
        ProfondeurMax = std::max(ProfondeurMax, Profondeur);
        // One line for each box: message, title, delay, kind, 1 if Cancel is the sole button, then
        // options. A single string comparison thus covers them all.
        Boites << QStringLiteral("%1|%2|%3|%4|%5|%6").arg(AMessage, ATitre).arg(ADelai).arg(AGenre)
                      .arg(ABoutons == TMsgDlgButtons{TMsgDlgBtn::mbCancel}).arg(AOptions);
        // Called while the depth is still raised, so a box opened by the callback is counted as
        // nested.
        if (PendantLaBoite) PendantLaBoite();
        --Profondeur;
        return mrCancel;
    }
    int32_t GetParametre() override { return 0; }
    QStringList Boites;
    int Profondeur = 0;
    int ProfondeurMax = 0;
    std::function<void()> PendantLaBoite;
};

struct MessagesServeur : ::testing::Test
{
    MessagesServeur()
        : Queue(NewObject<TGestionTraitementDiffere>()),
          Boites(NewObject<TBoitesEssai>()),
          Pile(NewObject<TPileGestionMessageSimple>(Boites.Get())),
          Fenetre(NewObject<TFenetreEssai>()),
          ExtPile(Pile.Get()),
          ExtFenetre(Fenetre.Get())
    {
        const RefPtr<IInformationApplication> console = InformationEssai({7, 1, 2, 5});
        Serveur.reset(NewObject<TServeurEssai>(nullptr, 0, QString(), nullptr, Queue.Get(), console.Get(), nullptr, false,
                                               QString(), QString(), TypeGenreApplicationVelloria::GAV_ServeurDonnees, nullptr));
        // These pointers are borrowed from the entity's objects and must not be used once Serveur
        // is destroyed.
        File = Serveur->GetObjet<TGestionASMessages>();
        Afficheur = Serveur->GetObjet<TAfficheurMessagesServeurAS>();
    }
    // Declaration order matters: the boxes must exist before the stack built on them, and the
    // stack before its extension. Serveur comes after everything it relies on, so it is destroyed
    // before the clock, the job queue and the extensions.
    THorlogeEssai Horloge;
    RefPtr<TGestionTraitementDiffere> Queue;
    RefPtr<TBoitesEssai> Boites;
    RefPtr<TPileGestionMessageSimple> Pile;
    RefPtr<TFenetreEssai> Fenetre;
    TExtensionEssai<IPileGestionMessageSimple> ExtPile;
    TExtensionEssai<IFenetrePrincipaleConsole> ExtFenetre;
    std::unique_ptr<TServeurEssai, FreeObjectDeleter> Serveur;
    TGestionASMessages* File = nullptr;
    TAfficheurMessagesServeurAS* Afficheur = nullptr;
};

} // namespace

TEST_F(MessagesServeur, AMessageThatWaitedTwentyOneSecondsIsDropped)
{
    ASSERT_TRUE(File);
    ASSERT_TRUE(Afficheur);
    File->SurAjoutMessage(QStringLiteral("ancien"), QStringLiteral("t"), false);
    // The one-second gap lets a single purge drop the first message and keep the second.
    Horloge.Maintenant += 1000;
    File->SurAjoutMessage(QStringLiteral("récent"), QStringLiteral("t"), false);
    // another entity is shown: nothing is displayed, the refresh finds the entity hidden
    Serveur->ActiverActualisation(true);
    // Repeats until Traiter returns true. The messages must survive this refresh, since Actualiser
    // leaves a hidden entity's queue alone.
    while (!Queue->Traiter(true)) {}
    EXPECT_TRUE(Boites->Boites.isEmpty());
    Horloge.Maintenant += 20000;   // 21 s and 20 s
    // Nombre counts without purging, so the expired message is still included until Purger runs.
    EXPECT_EQ(File->Nombre(), 2);
    File->Purger();
    EXPECT_EQ(File->Nombre(), 1);
    TypeMessagesServeur m;
    ASSERT_TRUE(File->Retirer(m));
    EXPECT_EQ(m.Message, QStringLiteral("récent"));
    EXPECT_FALSE(File->Retirer(m));
}

TEST_F(MessagesServeur, TwoMessagesAreShownOneAfterTheOtherNotNested)
{
    // Gives the entity a display control so that it counts as shown; without one, Actualiser would
    // return before opening a box.
    Serveur->ControleAffichage = RefPtr<IControleAffichageEntite>(NewObject<TControleEssai>());
    // Each box asks for the display again. Without the guard in AfficherMessages, the second
    // message would open inside the first box and ProfondeurMax would reach 2.
    Boites->PendantLaBoite = [this] { Afficheur->AfficherMessages(); };
    File->SurAjoutMessage(QStringLiteral("<b>un</b>"), QStringLiteral("Serveur"), true);
    File->SurAjoutMessage(QStringLiteral("deux & <trois>"), QStringLiteral("Serveur"), false);
    Serveur->ActiverActualisation(true);
    while (!Queue->Traiter(true)) {}
    // The last field is 1 for the HTML message and 0 for the plain one, whose & and < must arrive
    // unescaped. The order is that of arrival.
    EXPECT_EQ(Boites->Boites, (QStringList{QStringLiteral("<b>un</b>|Serveur|10000|3|1|1"),
                                           QStringLiteral("deux & <trois>|Serveur|10000|3|1|0")}));
    EXPECT_EQ(Boites->ProfondeurMax, 1);
    EXPECT_EQ(File->Nombre(), 0);
}

TEST_F(MessagesServeur, MessagesArrivingWhileMinimisedAreConsumedUnseen)
{
    Serveur->ControleAffichage = RefPtr<IControleAffichageEntite>(NewObject<TControleEssai>());
    Fenetre->Minimisee = true;
    File->SurAjoutMessage(QStringLiteral("un"), QString(), false);
    File->SurAjoutMessage(QStringLiteral("deux"), QString(), false);
    // Called directly, without a refresh job. Both messages leave the queue without a box, so
    // restoring the window later would not bring them back.
    Afficheur->AfficherMessages();
    EXPECT_TRUE(Boites->Boites.isEmpty());
    EXPECT_EQ(File->Nombre(), 0);
}

TEST_F(MessagesServeur, AFloodKeepsTheLatestMessagesOnly)
{
    // The clock stands still here, so no message expires and the size limit alone removes them. Of
    // 0 to 999, the last hundred remain, which makes 900 the first one taken.
    for (int i = 0; i < 1000; ++i) File->SurAjoutMessage(QString::number(i), QString(), false);
    EXPECT_EQ(File->Nombre(), TGestionASMessages::NombreMaxMessages);
    TypeMessagesServeur m;
    ASSERT_TRUE(File->Retirer(m));
    EXPECT_EQ(m.Message, QStringLiteral("900"));
    // and one refresh job
    Serveur->ActiverActualisation(true);
    // No display control is set in this test, so the refresh runs without opening boxes for the
    // messages still queued.
    EXPECT_TRUE(Queue->Traiter(true));
    EXPECT_FALSE(Queue->ContientTraitements());
}
