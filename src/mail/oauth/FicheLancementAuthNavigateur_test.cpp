// The waiting dialog offscreen, pulling from the scripted stand-in: which answers keep it
// waiting, cancelling during a pull, re-entrant ticks, the device grant's code, slow_down and
// expiry, and a browser that does not start.
#include "mail/oauth/FicheLancementAuthNavigateur.h"
#include "mail/oauth/ServeurOAuthEssai_testsupport.h"
#include "CommunProduits/Affichage/boutons/PanelTitre.h"
#include "CommunProduits/Affichage/boutons/VWStdCtrls.h"
#include "CommunProduits/Affichage/editions/VWEdit.h"
#include "CommunProduits/Affichage/libelles/VWLabel.h"
#include <QClipboard>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLabel>
#include <QTest>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

// Points a dialog at a scripted local server. The dialog keeps a reference to A, not a copy, so a
// test can change A before or after creation and reads the outcome back from it. The member order
// matters: members are destroyed in reverse, so the client goes before the environment whose
// session and server it uses.
class LancementAuthNavigateur : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // An ASSERT in SetUp ends the test here; without a port, the failures below would say
        // nothing useful.
        ASSERT_GT(E.Serveur.Port(), 0);
        Client = std::make_unique<TClientHttp>(E.Session(), QStringLiteral("127.0.0.1"), uint16_t(E.Serveur.Port()));
        A.Code = QStringLiteral("GW-1");
        A.Adresse = QStringLiteral("https://passerelle.exemple.fr/?code=GW-1");
        A.Client = Client.get();
        A.Attente = E.Attente();
        A.CheminPull = QStringLiteral("/gw/pull");
        A.Https = false;
        A.Entete = QStringLiteral("Content-Type: application/json; charset=utf-8");
        A.Corps = QByteArray(R"({"code":"GW-1"})");
        // One minute, far longer than a test lasts: the dialog's own timer stays silent and the
        // tests call tmPullTimer themselves, which keeps the request counts exact.
        A.IntervalleMs = 60000;
        A.Explications = QStringLiteral("<p>Authentifiez-vous.</p>");
    }
    // The opener is static and outlives the dialog. One test installs a lambda that captures its
    // own locals by reference, so it must not remain for the next test.
    void TearDown() override { TFicheLancementAuthNavigateur::SetOuvreurNavigateur({}); }
    // The caller owns the dialog. It has to be destroyed before A, which holds for a local of a
    // test body.
    std::unique_ptr<TFicheLancementAuthNavigateur> Fiche()
    {
        return std::unique_ptr<TFicheLancementAuthNavigateur>(CreerFiche<TFicheLancementAuthNavigateur>(nullptr, A));
    }
    void Pull(const QList<TypeReponseEssai>& AReponses) { E.Serveur.Programmer(QStringLiteral("pull"), AReponses); }
    qsizetype NbPulls() const { return E.Serveur.Requetes(QStringLiteral("pull")).size(); }

    TEnvironnementOAuthEssai E;
    std::unique_ptr<TClientHttp> Client;
    TypeAttenteAuthNavigateur A;
};

} // namespace

// Status 428 alone means pending, whatever the body says; with another status the error in the
// body decides. Slowing down is read from the body only, and slow_down is the one case where both
// answers are true.
TEST(ReponsesPull, WhatKeepsWaiting)
{
    struct Cas
    {
        const char* Statut;
        const char* Corps;
        bool EnAttente;
        bool Ralentir;
    } cas[] = {
        {"428", "", true, false},
        {"428", R"({"error":"access_denied"})", true, false},
        {"400", R"({"error":"authorization_pending"})", true, false},
        {"400", R"({"error":"slow_down"})", true, true},
        {"400", R"({"error":"access_denied"})", false, false},
        {"400", R"({"error":"expired_token"})", false, false},
        {"400", "authorization_pending", false, false},   // the quoted word only
        {"200", "state=a&code=b", false, false},
        {"500", "", false, false},
    };
    for (const Cas& c : cas) {
        EXPECT_EQ(ReponsePullEnAttente(QString::fromLatin1(c.Statut), QByteArray(c.Corps)), c.EnAttente) << c.Statut << c.Corps;
        EXPECT_EQ(ReponsePullRalentir(QByteArray(c.Corps)), c.Ralentir) << c.Corps;
    }
}

// A QR code's side is 17 + 4 x version modules, so 21 for version 1 and 29 for version 3. With the
// quiet zone the image is 25 or 33 pixels wide, and taking away 4 and 21 leaves 0 or 8, both
// multiples of 4.
TEST(QRCodeAuthNavigateur, ModulesWithAQuietZone)
{
    const QImage image = ImageQRCode(QStringLiteral("https://passerelle.exemple.fr/?code=GW-1"));
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.width(), image.height());
    EXPECT_EQ((image.width() - 4 - 21) % 4, 0) << "a QR version's side plus 2 modules each side";
    for (int i = 0; i < image.width(); ++i) {
        EXPECT_EQ(image.pixel(i, 0), qRgb(255, 255, 255));
        EXPECT_EQ(image.pixel(0, i), qRgb(255, 255, 255));
    }
    // The first module after the two white ones on each axis, so this also proves that the quiet
    // zone is no wider than 2.
    EXPECT_EQ(image.pixel(2, 2), qRgb(0, 0, 0)) << "the finder pattern's corner";
    EXPECT_TRUE(ImageQRCode(QString()).isNull());
    // Even version 40, the largest, holds no more than 7089 characters, and that for digits alone.
    EXPECT_TRUE(ImageQRCode(QString(8000, u'x')).isNull()) << "too long for any version";
}

TEST_F(LancementAuthNavigateur, CaptionsAndWhatItShows)
{
    auto f = Fiche();
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Demande d'autorisation"));
    EXPECT_EQ(f->btnNavigateur()->Caption(), QStringLiteral("Faire la demande depuis mon navigateur"));
    EXPECT_EQ(f->btnAnnuler()->Caption(), QStringLiteral("Annuler ma demande"));
    EXPECT_EQ(f->LabelDepuisCePoste()->Caption(), QStringLiteral("Authentification depuis ce poste"));
    EXPECT_EQ(f->LabelDepuisAutrePeripherique()->Caption(), QStringLiteral("Authentification depuis un autre appareil"));
    EXPECT_EQ(f->LabelPatience()->Caption(), QStringLiteral("En attente de l'authentification"));
    EXPECT_EQ(f->edUrl()->text(), A.Adresse);
    EXPECT_TRUE(f->edUrl()->isReadOnly());
    // isVisibleTo tells whether the label would show if the dialog did; the dialog itself is not
    // shown in this test.
    EXPECT_FALSE(f->LabelCodeUtilisateur()->isVisibleTo(f.get())) << "no code in the code grant";
    // AdresseQRCode is left empty here, and the code is then made from Adresse.
    EXPECT_EQ(f->QRCode(), ImageQRCode(A.Adresse));
    EXPECT_FALSE(f->imgFlashCode()->pixmap().isNull());
    f->btnCopierUrlClick();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), A.Adresse);
}

// Each tick takes the next scripted answer. The second and third have the same body and differ by
// their status: access_denied under 428 keeps waiting, under 400 it ends the wait.
TEST_F(LancementAuthNavigateur, PendingAnswersKeepWaitingAndAnotherAnswerIsFinal)
{
    Pull({{400, QStringLiteral("application/json"), QStringLiteral(R"({"error":"authorization_pending"})")},
          {428, QStringLiteral("text/plain"), QStringLiteral(R"({"error":"access_denied"})")},
          {400, QStringLiteral("application/json"), QStringLiteral(R"({"error":"access_denied"})")}});
    auto f = Fiche();
    f->show();
    f->tmPullTimer();
    EXPECT_TRUE(f->isVisible());
    f->tmPullTimer();
    EXPECT_TRUE(f->isVisible());
    f->tmPullTimer();
    EXPECT_FALSE(f->isVisible());
    // A refusal ends with 1 as well: the result says that a final answer came, and the caller
    // judges its status and body.
    EXPECT_EQ(f->result(), 1);
    EXPECT_EQ(A.StatutReponse, QStringLiteral("400"));
    EXPECT_EQ(A.Reponse, QByteArray(R"({"error":"access_denied"})"));
    EXPECT_EQ(NbPulls(), 3);
}

// Checks re-entrancy: the pull handles events while it waits, so timer ticks and the cancel button
// can arrive inside it. Such ticks must not send a second request, and cancelling must end the
// pull at once.
TEST_F(LancementAuthNavigateur, CancellingDuringAPullInterruptsItAndATickThenSendsNothing)
{
    // The last value delays the answer by 20 seconds, which leaves time to act during the pull.
    Pull({{428, QStringLiteral("text/plain"), QString(), 20}});
    // Short enough for the dialog's own timer to start the pull once exec runs.
    A.IntervalleMs = 10;
    auto f = Fiche();
    int ticksPendantPull = 0;
    QTimer pilote;
    pilote.setInterval(30);
    QObject::connect(&pilote, &QTimer::timeout, &pilote, [&] {
        // Acts only when the request has reached the server; interrupting earlier would leave the
        // count of requests at 0.
        if (!f->PullEnCours() || NbPulls() < 1) return;
        // ticks that come while the wait pumps the messages of the pull
        for (int i = 0; i < 3; ++i) f->tmPullTimer();
        ++ticksPendantPull;
        // Three rounds of three ticks, so nine nested calls, come before the cancellation, and the
        // server must still have seen one request.
        if (ticksPendantPull == 3) f->btnAnnuler()->click();
    });
    pilote.start();
    QElapsedTimer duree;
    duree.start();
    const int resultat = f->exec();
    EXPECT_EQ(resultat, 2);
    EXPECT_LT(duree.elapsed(), 10000) << "the 20 s answer was not awaited";
    EXPECT_EQ(ticksPendantPull, 3);
    EXPECT_EQ(NbPulls(), 1) << "one request however many ticks";
    EXPECT_FALSE(f->PullEnCours());
    EXPECT_TRUE(f->LabelErreur()->isHidden()) << "an interruption is no error";
}

// A transport failure is not an answer: the dialog stays open with a message, and the next pull
// that gets through hides it, even if its answer is still pending.
TEST_F(LancementAuthNavigateur, PullFailuresAreShownInTheDialogAndRetried)
{
    A.CheminPull = QStringLiteral("/gw/pull");
    // Port 1 of the local machine, where no server is expected to listen, so the connection fails.
    // The client is declared before the dialog and thus outlives it.
    TClientHttp injoignable(E.Session(), QStringLiteral("127.0.0.1"), 1);
    A.Client = &injoignable;
    auto f = Fiche();
    f->show();
    f->tmPullTimer();
    EXPECT_TRUE(f->isVisible());
    EXPECT_FALSE(f->LabelErreur()->isHidden());
    EXPECT_TRUE(f->LabelErreur()->Caption().startsWith(QStringLiteral("L'interrogation du serveur a échoué, elle sera retentée : ")))
        << qUtf8Printable(f->LabelErreur()->Caption());
    // Swapped while the dialog is open; the next tick uses the new client because the dialog reads
    // it through its reference to A.
    A.Client = Client.get();
    Pull({{428, QStringLiteral("text/plain"), QString()}});
    f->tmPullTimer();
    EXPECT_TRUE(f->isVisible());
    EXPECT_TRUE(f->LabelErreur()->isHidden()) << "the next pull answered";
}

TEST_F(LancementAuthNavigateur, ABrowserThatCannotStartIsReportedInTheDialog)
{
    QList<QUrl> ouvertes;
    bool reussite = false;
    TFicheLancementAuthNavigateur::SetOuvreurNavigateur([&](const QUrl& U) {
        ouvertes << U;
        return reussite;
    });
    auto f = Fiche();
    f->show();
    f->btnNavigateurClick();
    ASSERT_EQ(ouvertes.size(), 1);
    EXPECT_EQ(ouvertes[0], QUrl(A.Adresse));
    EXPECT_FALSE(f->LabelErreur()->isHidden());
    EXPECT_EQ(f->LabelErreur()->Caption(), QStringLiteral("Impossible de lancer votre navigateur par défaut"));

    // The opener would now succeed, so the error expected below can come only from the address
    // being refused before the call.
    reussite = true;
    A.Adresse = QStringLiteral("http://passerelle.exemple.fr/?code=GW-1");
    auto g = Fiche();
    g->show();
    g->btnNavigateurClick();
    EXPECT_EQ(ouvertes.size(), 1) << "an address that is not https is never opened";
    EXPECT_FALSE(g->LabelErreur()->isHidden());
    EXPECT_FALSE(g->QRCode().isNull()) << "the other device remains";
}

// slow_down adds 5 seconds to the interval for the rest of the wait: 5000 becomes 10000, and the
// authorization_pending that follows does not bring it back.
TEST_F(LancementAuthNavigateur, DeviceGrantShowsTheCodeSlowsDownAndExpires)
{
    A.CodeUtilisateur = QStringLiteral("WDJB-MJHT");
    A.Adresse = QStringLiteral("https://exemple.fr/device");
    A.AdresseQRCode = QStringLiteral("https://exemple.fr/device?user_code=WDJB-MJHT");
    A.IntervalleMs = 5000;
    A.ExpirationMs = 400;
    A.CheminPull = QStringLiteral("/token");
    Pull({});
    E.Serveur.Programmer(QStringLiteral("token"), {{400, QStringLiteral("application/json"), QStringLiteral(R"({"error":"slow_down"})")},
                                                   {400, QStringLiteral("application/json"), QStringLiteral(R"({"error":"authorization_pending"})")}});
    auto f = Fiche();
    f->show();
    EXPECT_TRUE(f->LabelCodeUtilisateur()->isVisibleTo(f.get()));
    EXPECT_EQ(f->LabelCodeUtilisateur()->Caption(), QStringLiteral("Code à saisir sur la page d'authentification : WDJB-MJHT"));
    EXPECT_EQ(f->edUrl()->text(), QStringLiteral("https://exemple.fr/device")) << "the address to type";
    EXPECT_EQ(f->QRCode(), ImageQRCode(A.AdresseQRCode)) << "the complete one to flash";
    f->tmPullTimer();
    EXPECT_EQ(f->Intervalle(), 10000);
    EXPECT_TRUE(f->isVisible());
    f->tmPullTimer();
    EXPECT_EQ(f->Intervalle(), 10000);
    // The wait of 450 ms alone exceeds the lifetime of 400 ms, so the next tick finds the request
    // expired however fast the first two were.
    QTest::qWait(450);
    f->tmPullTimer();
    EXPECT_TRUE(f->Expiree());
    EXPECT_TRUE(f->isVisible()) << "the message stays until the user closes";
    EXPECT_EQ(f->LabelErreur()->Caption(),
              QStringLiteral("La demande d'autorisation a expiré sans avoir été validée. Annulez-la puis faites une nouvelle demande."));
    // Both requests date from before the expiry; the third tick showed the message without asking
    // the server.
    EXPECT_EQ(E.Serveur.Requetes(QStringLiteral("token")).size(), 2) << "no pull once expired";
    f->btnAnnuler()->click();
    EXPECT_EQ(f->result(), 2);
}
