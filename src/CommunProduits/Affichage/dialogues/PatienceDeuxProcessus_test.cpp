// The wait of a remote call between two processes: the test server program answers a call after
// 5 s; this process's call waits behind the graphical wait, which shows its window after 3 s,
// and its interrupt button ends the call. The console then goes on with the same server.
#include "CommunProduits/Affichage/dialogues/PatienceInterlocuteur.h"

#include "CommunProduits/Affichage/boutons/VWStdCtrls.h"
#include "CommunProduits/Affichage/forms/VWMerePatience.h"
#include "communication/PosteCanalEssai_testsupport.h"
#include "network/PointDAttacheTubesNommes.h"
#include "testing/CheminsEssai.h"
#include "testing/MessageException.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TVWMerePatience* FenetrePatienceVisible()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = dynamic_cast<TVWMerePatience*>(w); f && f->isVisible()) return f;
    return nullptr;
}

// The console's end: a connector whose calls wait behind the graphical wait.
struct ConsoleAvecPatience
{
    RefPtr<TAttenteServicesEssai> Attente{NewObject<TAttenteServicesEssai>()};
    RefPtr<TPatienceInterlocuteur> Patience{NewObject<TPatienceInterlocuteur>(true)};
    RefPtr<IPointDAttacheCanauxCommunication> Point;
    RefPtr<TConnecteurServiceCommunication> Connecteur;
    RefPtr<TInterlocuteurServiceCommunication> Interlocuteur;

    explicit ConsoleAvecPatience(const QString& ANom)
        : Point(NewObject<TPointDAttacheClientTubeNomme>(ANom, 0xC0000000u, 0u))
    {
        const RefPtr<IFabriqueInvocateursInterlocuteurs> fabrique(
            NewObject<TFabriqueInvocateursInterlocuteurs>(1024u, Attente.Get(), Patience.Get()));
        Connecteur = NewObject<TConnecteurServiceCommunication>(Point.Get(), Attente.Get(), fabrique.Get(), GenreProtocole::Courant);
        Interlocuteur = NewObject<TInterlocuteurServiceCommunication>(1024, Connecteur.Get());
    }
    ~ConsoleAvecPatience()
    {
        if (const RefPtr<IInterlocuteur> image = ImageServeur()) image->DesabonnerProxies(nullptr);
        Interlocuteur->Activer(false);
        Interlocuteur->GetAbonnes()->DesabonnerTout();
        Interlocuteur->SetConnecte(false);
    }
    RefPtr<IInterlocuteur> ImageServeur()
    {
        return TrouverInterlocuteurConnecteAvecAttributs(Interlocuteur.Get(), AttributsServeurEssai);
    }
    RefPtr<IServiceEssaiCanal> ServiceDistant()
    {
        if (!AttendreQue(Attente.Get(), [this] { return bool(ImageServeur()); }, 10000)) return {};
        const RefPtr<IInterlocuteur> image = ImageServeur();
        image->RecupererProxiesDistants(nullptr);
        return image->GetListeProxies()->GetService<IServiceEssaiCanal>();
    }
};

} // namespace

TEST(PatienceDeuxProcessus, WindowAfterThreeSecondsAndItsButtonEndsTheCall)
{
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    DefinirDossierSocketsLocaux(dossier.path());
    PreparerCanalEssai();
    const QString nom = QStringLiteral("EssaiPatience");
    {
        TProcessusEssai serveur(CheminEssai(SERVEUR_CANAL_ESSAI_DIALOGUES), {dossier.path(), nom});
        ASSERT_TRUE(serveur.Pret);
        ConsoleAvecPatience console(nom);
        console.Interlocuteur->Activer(true);
        const RefPtr<IServiceEssaiCanal> distant = console.ServiceDistant();
        ASSERT_TRUE(distant);

        QElapsedTimer horloge;
        int64_t vueA = -1;
        bool sablierPendant = false;
        console.Attente->Action = [&] {
            if (QGuiApplication::overrideCursor()) sablierPendant = true;
            TVWMerePatience* f = FenetrePatienceVisible();
            if (!f || vueA >= 0) return;
            vueA = horloge.elapsed();
            f->BoutonInterrompre()->click();
        };
        horloge.start();
        const std::string erreur = MessageDe([&] { distant->Patienter(5000); });
        const int64_t duree = horloge.elapsed();
        console.Attente->Action = nullptr;

        EXPECT_EQ(erreur, "EInterruptionAttenteReponse: Appel interrompu sur demande de l'utilisateur");
        EXPECT_TRUE(sablierPendant);
        EXPECT_GE(vueA, 3000);
        EXPECT_LT(duree, 5000);   // ended by the button, not by the answer
        EXPECT_EQ(FenetrePatienceVisible(), nullptr);
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);

        // the console goes on: the next call is answered once the server is free again
        EXPECT_EQ(distant->Doubler(21), 42);
        EXPECT_FALSE(console.Patience->EnInterruption());
    }
    DefinirDossierSocketsLocaux(QString());
}
