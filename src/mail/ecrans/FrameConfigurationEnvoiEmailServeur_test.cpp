// A data server's sending settings offscreen, over an in-process stand-in of the server's service
// whose test mail really goes to a scripted SMTP server before it calls back: what a server
// without the hosted service shows, the sender checks and their red hints, the test and its wait,
// a concurrent change of the SMTP configuration, the recovery of previous accounts, a refresh while
// typing, and the empty list of incorrect addresses.
#include "mail/ecrans/FrameConfigurationEnvoiEmailServeur.h"
#include "mail/ecrans/ConfigurationSmtpServeurEssai_testsupport.h"
#include "CommunProduits/Affichage/boutons/PanelTitre.h"
#include "CommunProduits/Affichage/boutons/VWRadioCheck.h"
#include "CommunProduits/Affichage/forms/VWGroupBox.h"
#include "mail/ecrans/UtilitaireAdresseEmail.h"
#include "CommunProduits/Affichage/editions/OutilsEditions.h"
#include "CommunProduits/Affichage/drawing/JeuxCouleurs.h"
#include "CommunProduits/Affichage/boutons/VWStdCtrls.h"
#include "CommunProduits/Affichage/editions/VWEdit.h"
#include "CommunProduits/Affichage/editions/VWSpinEdit.h"
#include "CommunProduits/Affichage/libelles/VWLabel.h"
#include "application/identite/InformationApplication.h"
#include "core/DictionnaireExtensions.h"
#include "mail/ConvertisseurEMail.h"
#include "mail/MethodeSmtpAsync.h"
#include "mail/ServeurSmtpEssai_testsupport.h"
#include "mail/TestParametresSMTP.h"
#include "mail/ecrans/FicheConfigurationSmtp.h"
#include "mail/ecrans/FrameParametresMessagerie.h"
#include "mail/ecrans/FicheAdressesIncorrectes.h"
#include "mail/ecrans/FrameSaisieAdresseEMail.h"
#include "mail/oauth/FicheConfigOAuthSmtp.h"
#include "security/FluxSecuriseEssai_testsupport.h"
#include "serialisation/BinaryFormatter.h"
#include "sessions/types/ServicesApplicatifs.h"
#include "testing/BoitesRelevees.h"
#include <QApplication>
#include <QCursor>
#include <QTimer>
#include <cstdlib>
#include <gtest/gtest.h>

namespace {

// The console's wait: the main loop runs until the condition holds.
class TAttenteBoucle : public TAvecInterfaces<TObjetInterfacable, IAttente, IReveilThread>
{
    VW_CLASS(TAttenteBoucle, TObjetInterfacable)
public:
    // The wait here needs no waking and no window handling, so the other overrides are empty or
    // answer a constant; Attendre does the work.
    TAttenteBoucle() : inherited(true) {}
    void Reveiller(TThread*) override {}
    // The time-out parameter is ignored, so the condition alone can end this wait. Events run for
    // up to 5 ms at a time and the condition is asked again after each turn, which is why
    // Reveiller can be empty. A condition that stays false would keep the test here for good.
    void Attendre(IConditionFinDAttente* ACondition, int64_t) override
    {
        // Keeps the condition alive for the whole loop: the events run below, or the condition's
        // own clock, may free the page that started the wait.
        const RefPtr<IConditionFinDAttente> c(ACondition);
        ++Attentes;
        while (!c->EstAtteinte(false, true)) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    bool EnAttente() override { return false; }
    void* DesactiverFenetres() override { return nullptr; }
    void ReactiverFenetres(void*) override {}
    int Attentes = 0;
};

class FrameConfigurationEnvoiEmailServeur : public ::testing::Test
{
protected:
    // The scripted SMTP server is started before its port is copied into the configuration. It
    // offers no STARTTLS, which agrees with the SansChiffrement set below.
    void SetUp() override
    {
        // Message boxes go through the extension found in this global dictionary; registering the
        // stack built on Boites turns them into records in Boites->Relevees, and Boites->Reponse
        // gives the answer to a question.
        TSingletonDictionnaireExtensions::GetDictionnaireExtensions()->Ajouter<IPileGestionMessageSimple>(Pile.Get());
        Boites->Texte = &TBoitesRelevees::TitreSiPresentEtMessage;
        Serveur.OffrirStartTls = false;
        Serveur.Demarrer();
        const RefPtr<TGestionnaireMethodeEnvoiEMail> g(
            NewObject<TGestionnaireMethodeEnvoiEMail>(NewObject<TInstanciateurConvertisseurStandard>(), nullptr));
        g->AjouterConstructeur(NewObject<TConstructeurMethodeSmtpAsync>(Service->AttenteEnvoi.Get()));
        Service->Gestionnaire = RefPtr<IGestionnaireMethodeEnvoiEMail>(g.Get());
        Service->Config = ParametresSmtpParDefaut().ConfigSmtp;
        Service->Config.NomServeur = QStringLiteral("smtp.lycee.fr");
        Service->Config.PortTcpServeur = Serveur.Port;
        Service->Config.SansChiffrement = true;
        Service->Config.TimeOut = 10000;
        Service->Infos.NomExpediteurServeur = QStringLiteral("Lycée Condorcet");
        Service->Infos.AdresseExpediteurServeurSmtp = QStringLiteral("envoi@lycee.fr");
        Service->Infos.ListeDomainesAutorises = QStringLiteral("academie.fr;college.fr");
    }
    // The dictionary is a singleton that outlives the fixture, so the stack has to be taken out
    // before the next test registers its own.
    void TearDown() override { TSingletonDictionnaireExtensions::SupprimerExtension(IPileGestionMessageSimple::IID); }

    // The default 3 is BitEnvoiImmediat + BitAvecTitre (1 + 2), so a change reaches the service
    // with no saving step; 7 adds BitAvecArchivage (4). The frame has no parent widget, which
    // leaves the returned pointer as its owner.
    std::unique_ptr<TFrameConfigurationEnvoiEmailServeur> Frame(uint32_t AFlags = 3)
    {
        auto f = std::make_unique<TFrameConfigurationEnvoiEmailServeur>(nullptr, Service->Info.Get(), nullptr, Attente.Get(),
                                                                      Service.Get(), AFlags);
        // No key counts as held, so the keyboard of the machine running the tests cannot change a
        // result.
        f->LireTouches = [] { return Qt::KeyboardModifiers(); };
        return f;
    }
    // A label is taken as red when its font has exactly the colour used for malformed addresses.
    static bool Rouge(TVWLabel* ALabel) { return ALabel->Font().Color == TUtilitaireAdresseEmail::CouleurAdresseMalFormee; }

    TServeurSmtpEssai Serveur;
    RefPtr<TServiceConfigSmtpEssai> Service{NewObject<TServiceConfigSmtpEssai>()};
    RefPtr<TAttenteBoucle> Attente{NewObject<TAttenteBoucle>()};
    RefPtr<TBoitesRelevees> Boites{NewObject<TBoitesRelevees>()};
    // Members are initialised in the order of their declaration, so Boites has to stay above Pile,
    // whose initialiser uses it.
    RefPtr<TPileGestionMessageSimple> Pile{NewObject<TPileGestionMessageSimple>(Boites.Get())};
};

} // namespace

TEST(AdresseDansDomainesAutorises, TheServersDomainOrTheList)
{
    const struct
    {
        const char* adresse;
        const char* serveur;
        const char* liste;
        bool autorisee;
    } cas[] = {
        {"envoi@lycee.fr", "smtp.lycee.fr", "", true},
        {"envoi@LYCEE.FR", "smtp.lycee.fr", "", true},
        {"envoi@lycee.fr", "lycee.fr", "", false},   // the server's name must end with "." + the domain
        {"envoi@academie.fr", "smtp.lycee.fr", "college.fr; Academie.fr", true},
        {"envoi@sous.academie.fr", "smtp.lycee.fr", "academie.fr", false},
        {"envoi@gmail.com", "smtp.lycee.fr", "academie.fr", false},
        {"sans-arobase", "smtp.lycee.fr", "sans-arobase", false},
        {"a@", "smtp.lycee.fr", "", false},
    };
    // The three inputs are printed on failure, because the rows share a single expectation.
    for (const auto& c : cas)
        EXPECT_EQ(AdresseDansDomainesAutorises(QString::fromUtf8(c.adresse), QString::fromUtf8(c.serveur), QString::fromUtf8(c.liste)),
                  c.autorisee)
            << c.adresse << " / " << c.serveur << " / " << c.liste;
}

TEST_F(FrameConfigurationEnvoiEmailServeur, WithoutTheHostedServiceNoRadioButtonsAndTheArchivesWhenAsked)
{
    Service->Infos.EnvoiMailParApiPossible = false;
    // 3 and 7 differ by the archive bit alone, so the comparisons with 7u below check that this
    // bit, and nothing else, shows the two archive groups.
    for (uint32_t flags : {3u, 7u}) {
        auto f = Frame(flags);
        // isVisibleTo tells whether the widget would be visible if the frame were shown, so the
        // test does not have to show the frame. isVisible would be false for every child here.
        EXPECT_FALSE(f->RBServiceVelloriaWorks->isVisibleTo(f.get()));
        EXPECT_FALSE(f->RBPropreSMTP->isVisibleTo(f.get()));
        EXPECT_FALSE(f->btnAdressesIncorrectes->isVisibleTo(f.get()));
        EXPECT_TRUE(f->PanelPropreSMTP->isVisibleTo(f.get()));
        EXPECT_EQ(f->PanelPropreSMTP->Caption(), QStringLiteral("Paramètres SMTP du serveur ") + LibelleProduit(TypeProduitVelloriaWorks::PVW_MD));
        EXPECT_EQ(f->grpArchivage->isVisibleTo(f.get()), flags == 7u) << flags;
        EXPECT_EQ(f->grpPrecedent->isVisibleTo(f.get()), flags == 7u) << flags;
        EXPECT_TRUE(f->VWPanelTitre1->isVisibleTo(f.get()));
    }
    // with it, and the hosted service chosen: only the name is needed, the own server's rows are off
    Service->Infos.EnvoiMailParApiPossible = true;
    // Possible and chosen are two separate flags: the first offers the radio buttons, the second
    // says which one is checked. Both are set before the frame is built, which reads them at
    // creation.
    Service->Infos.EnvoiMailParApi = true;
    // The address and the SMTP server's name are emptied to prove that the hosted service needs
    // neither. The same gaps then block the test mail once the own server is chosen.
    Service->Infos.AdresseExpediteurServeurSmtp.clear();
    Service->Config.NomServeur.clear();
    auto f = Frame(7);
    EXPECT_TRUE(f->RBServiceVelloriaWorks->isVisibleTo(f.get()));
    EXPECT_TRUE(f->RBServiceVelloriaWorks->Checked());
    // The archive bit is set in 7, yet the group stays hidden while the hosted service is the
    // choice.
    EXPECT_FALSE(f->grpArchivage->isVisibleTo(f.get()));
    EXPECT_TRUE(f->btnAdressesIncorrectes->isEnabled());
    // The casts give the list a single element type, QWidget*, which the deduction of the loop's
    // range requires.
    for (QWidget* w : {static_cast<QWidget*>(f->EditAdresseExpediteurSMTP), static_cast<QWidget*>(f->EditDomainesAutorises),
                       f->PanelParametresSMTP, static_cast<QWidget*>(f->CBDesactivationProtectionDomaine)})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    EXPECT_TRUE(f->btnTesterEnvoi->isEnabled());
    EXPECT_FALSE(f->lblParametresIncomplets->isVisibleTo(f.get()));
    // the own server chosen: sent at once, and now the address and the configuration are missing
    f->RBPropreSMTP->SetChecked(true);
    // Checking the button is enough for the call to reach the service, since 7 contains
    // BitEnvoiImmediat.
    EXPECT_TRUE(Service->Appels.contains(QStringLiteral("SetEnvoiServeurParApi")));
    EXPECT_FALSE(Service->Infos.EnvoiMailParApi);
    EXPECT_FALSE(f->btnTesterEnvoi->isEnabled());
    EXPECT_TRUE(f->lblParametresIncomplets->isVisibleTo(f.get()));
    // Two labels with close names: lblParametresIncomplets explains why the test button is
    // disabled, lblParamIncomplet says that the SMTP configuration itself is not defined.
    EXPECT_TRUE(f->lblParamIncomplet->isVisibleTo(f.get()));
    EXPECT_EQ(f->lblParamIncomplet->Caption(), QStringLiteral("Les paramètres SMTP liés à ce poste ne sont pas définis"));
}

TEST_F(FrameConfigurationEnvoiEmailServeur, TheLockedFieldsOfTheHostedServiceLookDisabled)
{
    // an address outside the domains is red while it may be typed; locked, it is grey like the rest
    Service->Infos.EnvoiMailParApiPossible = true;
    Service->Infos.EnvoiMailParApi = true;
    // gmail.com neither ends the server's name nor stands in the list, so this address would be
    // red if its edit were open to typing.
    Service->Infos.AdresseExpediteurServeurSmtp = QStringLiteral("envoi@gmail.com");
    auto f = Frame();
    // The size is set and the pending events are run so that the edits have their final geometry
    // and palette before they are grabbed as images.
    f->resize(640, 560);
    QApplication::processEvents();
    // Sum of the differences of the three channels: 0 for equal colours, 765 between black and
    // white.
    const auto distance = [](QRgb A, QRgb B) {
        return std::abs(qRed(A) - qRed(B)) + std::abs(qGreen(A) - qGreen(B)) + std::abs(qBlue(A) - qBlue(B));
    };
    const QRgb gris = VersQColor(CouleurTexte(false)).rgb(), rouge = VersQColor(TUtilitaireAdresseEmail::CouleurAdresseMalFormee).rgb(),
               noir = VersQColor(CouleurTexte(true)).rgb();
    struct TCas
    {
        TVWEdit* Edit;
        bool Verrouille;
    };
    // The sender's name stays editable with the hosted service, so it serves as the
    // counter-example: its text must be nearer to black than to grey.
    for (const TCas c : {TCas{f->EditAdresseExpediteurSMTP, true}, TCas{f->EditDomainesAutorises, true},
                         TCas{f->EditNomExpediteur, false}}) {
        const QImage image = c.Edit->grab().toImage();
        // The ground is read near the right edge at mid-height, where these short texts do not
        // reach.
        const QRgb fond = image.pixel(image.width() - 5, image.height() / 2);
        EXPECT_EQ(fond, VersQColor(CouleurFondSaisie(c.Verrouille)).rgb()) << c.Edit->objectName().toStdString();
        // the text's pixel farthest from the ground is grey when locked
        QRgb texte = fond;
        // Smoothed glyph edges mix the text colour with the ground, so the pixel farthest from the
        // ground is the best sample of the real text colour. The margins keep the edit's border
        // out of the search.
        for (int32_t y = 4; y < image.height() - 4; ++y)
            for (int32_t x = 3; x < image.width() - 5; ++x)
                if (distance(image.pixel(x, y), fond) > distance(texte, fond)) texte = image.pixel(x, y);
        const int32_t versGris = distance(texte, gris);
        if (c.Verrouille) {
            // The grey need not be matched exactly, as smoothing may leave no pure pixel: it has
            // to be closer than the red and the normal text colour.
            EXPECT_LT(versGris, distance(texte, rouge)) << c.Edit->objectName().toStdString();
            EXPECT_LT(versGris, distance(texte, noir)) << c.Edit->objectName().toStdString();
        } else {
            EXPECT_LT(distance(texte, noir), versGris);
        }
    }
}

TEST_F(FrameConfigurationEnvoiEmailServeur, SenderChecksTheirRedAndTheirHints)
{
    const QString hint = LoadResString(SFceHintDomaine);
    Service->Infos.AdresseExpediteurServeurSmtp = QStringLiteral("envoi@gmail.com");
    auto f = Frame();
    // outside the server's domain and the list: red with the hint, and still testable
    EXPECT_TRUE(Rouge(f->LBAdresseExpediteurSMTP));
    // The warning shows in several places that must change together: the label's colour and hint,
    // the edit's tooltip and the colour of its text.
    EXPECT_EQ(f->LBAdresseExpediteurSMTP->Hint(), hint);
    EXPECT_EQ(f->EditAdresseExpediteurSMTP->toolTip(), hint);
    EXPECT_EQ(f->EditAdresseExpediteurSMTP->palette().color(QPalette::Text), VersQColor(TUtilitaireAdresseEmail::CouleurAdresseMalFormee));
    // A domain outside the list is a warning and does not block the test, unlike a missing sender
    // name further down.
    EXPECT_TRUE(f->btnTesterEnvoi->isEnabled());
    // the protection turned off: no red, no hint, at once, and sent to the server
    f->CBDesactivationProtectionDomaine->SetChecked(true);
    EXPECT_FALSE(Rouge(f->LBAdresseExpediteurSMTP));
    EXPECT_TRUE(f->LBAdresseExpediteurSMTP->Hint().isEmpty());
    EXPECT_TRUE(f->EditAdresseExpediteurSMTP->toolTip().isEmpty());
    EXPECT_TRUE(Service->Infos.DesactivationProtectionDomaineNonAutorise);
    // Back to a protected domain, so that the red disappearing below can come from the list alone.
    f->CBDesactivationProtectionDomaine->SetChecked(false);
    // an allowed domain typed in the list: allowed once the list's edit is left
    f->EditDomainesAutorises->setText(QStringLiteral("academie.fr; gmail.com "));
    // Typing does not send the list; leaving the edit does. The handler is called directly because
    // the frame is not shown and the edit has no focus to lose.
    f->EditDomainesAutorisesExit();
    // The ends of the whole text are trimmed, and the space after ";" is sent as typed. The
    // comparison with the sender's domain ignores that space.
    EXPECT_EQ(Service->Infos.ListeDomainesAutorises, QStringLiteral("academie.fr; gmail.com"));
    EXPECT_FALSE(Rouge(f->LBAdresseExpediteurSMTP));
    // no sender name: its label red, no test, the explanation
    f->EditNomExpediteur->setText(QStringLiteral("   "));
    EXPECT_TRUE(Rouge(f->LBNomExpediteur));
    EXPECT_EQ(f->LBNomExpediteur->Caption(), QStringLiteral("Nom de l'expéditeur  :"));
    EXPECT_FALSE(f->btnTesterEnvoi->isEnabled());
    EXPECT_TRUE(f->lblParametresIncomplets->isVisibleTo(f.get()));
    f->EditNomExpediteur->setText(QStringLiteral("Lycée"));
    EXPECT_FALSE(Rouge(f->LBNomExpediteur));
    EXPECT_TRUE(f->btnTesterEnvoi->isEnabled());
    // delegation off: the test disabled without the explanation
    f->grpConfigSMTPCB->SetChecked(false);
    // Possible is the service's side of the group's check box: whether the sending is delegated to
    // the server.
    EXPECT_FALSE(Service->Possible);
    EXPECT_FALSE(f->btnTesterEnvoi->isEnabled());
    // With delegation off no parameter is lacking, so the explanation would point to the wrong
    // cause.
    EXPECT_FALSE(f->lblParametresIncomplets->isVisibleTo(f.get()));
    EXPECT_FALSE(f->EditNomExpediteur->isEnabled());
}

TEST_F(FrameConfigurationEnvoiEmailServeur, TheTestMailIsSentByTheServerWhichCallsBack)
{
    // The mail really goes out over the loopback to the scripted server, on the port copied in
    // SetUp.
    Service->Config.NomServeur = QStringLiteral("127.0.0.1");
    auto f = Frame();
    int dialogues = 0;
    // a malformed address asks again, shown in red; then a good one
    f->ExecuterSaisieAdresse = [&](QWidget&, TFrameSaisieAdresseEMail& ASaisie) {
        ++dialogues;
        if (dialogues == 1) {
            ASaisie.edtSaisieAdresse()->setText(QStringLiteral("pas-une-adresse"));
        } else {
            // The rejected text is still in the edit at the second showing, so the user can
            // correct it instead of typing it again.
            EXPECT_EQ(ASaisie.GetAdresse(), QStringLiteral("pas-une-adresse"));
            ASaisie.edtSaisieAdresse()->setText(QStringLiteral("proviseur@lycee.fr"));
        }
        return int(mrOk);
    };
    f->btnTesterEnvoiClick();
    EXPECT_EQ(dialogues, 2);
    EXPECT_TRUE(Service->Appels.contains(QStringLiteral("Tester proviseur@lycee.fr")));
    // A single box for the whole run: the malformed address was answered by showing the dialog
    // again, not by a message.
    ASSERT_EQ(Boites->Relevees.size(), 1) << Boites->Boites.join(u'\n').toStdString();
    EXPECT_EQ(Boites->Relevees[0].Titre, QStringLiteral("La connexion avec le serveur SMTP a pu être établie à partir de ce poste."))
        << Boites->Relevees[0].Message.toStdString();
    std::vector<std::string> rcpt;
    // rfind with position 0 can match at the start only, so it tests a prefix. The other commands
    // of the SMTP dialogue are left out.
    for (const std::string& c : Serveur.Commandes())
        if (c.rfind("RCPT TO:", 0) == 0) rcpt.push_back(c);
    EXPECT_EQ(rcpt, std::vector<std::string>{"RCPT TO: <proviseur@lycee.fr>"});
    EXPECT_EQ(Attente->Attentes, 1) << "through the wait service";

    // cancelled: nothing is sent
    Service->Appels.clear();
    // The record of calls was emptied just before, so its being empty afterwards proves that the
    // cancelled dialog stopped everything before the service.
    f->ExecuterSaisieAdresse = [](QWidget&, TFrameSaisieAdresseEMail&) { return int(mrCancel); };
    f->btnTesterEnvoiClick();
    EXPECT_TRUE(Service->Appels.isEmpty());
    EXPECT_EQ(Boites->Relevees.size(), 1);

    // a refused recipient: the failure's details under its title
    Serveur.Refuses = {"inconnu@lycee.fr"};
    f->ExecuterSaisieAdresse = [](QWidget&, TFrameSaisieAdresseEMail& ASaisie) {
        ASaisie.edtSaisieAdresse()->setText(QStringLiteral("inconnu@lycee.fr"));
        return int(mrOk);
    };
    f->btnTesterEnvoiClick();
    // The count goes from 1 to 2, since the cancelled attempt added no box.
    ASSERT_EQ(Boites->Relevees.size(), 2);
    EXPECT_EQ(Boites->Relevees[1].Titre, QStringLiteral("La connexion avec le serveur SMTP a échoué"));
    EXPECT_TRUE(Boites->Relevees[1].Message.contains(QStringLiteral("inconnu@lycee.fr"))) << Boites->Relevees[1].Message.toStdString();
}

// The test address dialog holds one line of text and the edit, and is no taller than they need.
TEST_F(FrameConfigurationEnvoiEmailServeur, TheTestAddressDialogFitsItsTextAndEdit)
{
    auto f = Frame();
    int hauteur = 0, contenu = 0, cadre = 0;
    f->ExecuterSaisieAdresse = [&](QWidget& ADialogue, TFrameSaisieAdresseEMail& ASaisie) {
        // The dialog is really shown and its events run, without a modal loop, because the layout
        // gives its final heights only then.
        ADialogue.show();
        QApplication::processEvents();
        hauteur = ADialogue.height();
        contenu = ASaisie.edtSaisieAdresse()->geometry().bottom();
        cadre = ASaisie.height();
        EXPECT_TRUE(ASaisie.edtSaisieAdresse()->isVisible());
        ADialogue.hide();
        // Cancelling ends the test here: the measures are enough and no mail has to leave.
        return int(mrCancel);
    };
    f->btnTesterEnvoiClick();
    // Still 0 if the dialog was never opened, in which case the two comparisons below would pass
    // for nothing.
    ASSERT_GT(contenu, 0);
    EXPECT_LT(hauteur, 200) << "the frame's content ends at " << contenu;
    EXPECT_LE(contenu, cadre) << "the edit is cut";
}

TEST_F(FrameConfigurationEnvoiEmailServeur, AServerThatNeverCallsBackEndsTheWaitAfterThreeMinutes)
{
    // The service accepts the test but makes no call back, so the condition has to end the wait by
    // its own delay.
    Service->Rappeler = false;
    auto f = Frame();
    int64_t maintenant = 0;
    int64_t dernier = 0;
    int sablier = 0;
    // each look at the clock moves it on by ten seconds; the hourglass is counted while it waits
    f->HorlogeTest = [&] {
        if (QGuiApplication::overrideCursor() && QGuiApplication::overrideCursor()->shape() == Qt::WaitCursor) ++sablier;
        // The value before the increment is returned, so the first look, the start, is 0, the
        // second 10000, and the nineteenth 180000. Three minutes go by without any real waiting.
        dernier = maintenant;
        maintenant += 10000;
        return dernier;
    };
    f->ExecuterSaisieAdresse = [](QWidget&, TFrameSaisieAdresseEMail& ASaisie) {
        ASaisie.edtSaisieAdresse()->setText(QStringLiteral("proviseur@lycee.fr"));
        return int(mrOk);
    };
    f->btnTesterEnvoiClick();
    ASSERT_EQ(Boites->Relevees.size(), 1);
    EXPECT_EQ(Boites->Relevees[0].Titre, QStringLiteral("La connexion avec le serveur SMTP a échoué"));
    EXPECT_GE(dernier, TConditionFinDAttenteTestSMTP::DelaiMaxMs);
    // The wait may stop on the look that reaches the limit or on the next one, 180000 or 190000;
    // both are below 200000.
    EXPECT_LT(dernier, TConditionFinDAttenteTestSMTP::DelaiMaxMs + 20000);
    // the hourglass for the whole wait (the first look is the start), gone once it ended
    EXPECT_GE(sablier, int(TConditionFinDAttenteTestSMTP::DelaiMaxMs / 10000));
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// The page freed while it waits for the server (its server removed by what the wait's loop ran):
// the wait ends, and nothing of the page is touched nor shown after it.
TEST_F(FrameConfigurationEnvoiEmailServeur, APageFreedDuringTheTestWaitIsLeftAlone)
{
    Service->Rappeler = false;
    auto f = Frame();
    int64_t maintenant = 0;
    int regards = 0;
    f->HorlogeTest = [&] {
        // The first look dates the start, so the third falls inside the wait loop. The page is
        // destroyed while its own method is still on the stack, as an event run by the loop could
        // do.
        if (++regards == 3) f.reset();
        return maintenant += 10000;
    };
    f->ExecuterSaisieAdresse = [](QWidget&, TFrameSaisieAdresseEMail& ASaisie) {
        ASaisie.edtSaisieAdresse()->setText(QStringLiteral("proviseur@lycee.fr"));
        return int(mrOk);
    };
    // The unique_ptr is emptied during the call, so the call is made through a plain pointer,
    // which must not be used once the method has returned.
    TFrameConfigurationEnvoiEmailServeur* page = f.get();
    page->btnTesterEnvoiClick();
    // Confirms that the page was really freed during the wait; otherwise the absence of a box
    // would prove nothing about that case.
    EXPECT_FALSE(f);
    EXPECT_TRUE(Boites->Relevees.isEmpty());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(FrameConfigurationEnvoiEmailServeur, AConcurrentChangeOfTheConfigurationAsksBeforeItIsReplaced)
{
    auto f = Frame();
    auto nouveauServeur = [](const char* ANom) {
        return [ANom](TFicheConfigurationSmtp& AFiche) {
            AFiche.Frame()->EditSmtp->setText(QString::fromUtf8(ANom));
            AFiche.btnValiderClick();
            return AFiche.result();
        };
    };
    // nobody else changed it: sent at once
    f->ExecuterFicheSmtp = nouveauServeur("smtp1.lycee.fr");
    f->BTParametresSMTPClick();
    EXPECT_EQ(Service->Config.NomServeur, QStringLiteral("smtp1.lycee.fr"));
    EXPECT_TRUE(Boites->Relevees.isEmpty());
    // another console changed it meanwhile: No keeps the other's, Yes replaces it
    Service->Config.NomServeur = QStringLiteral("smtp.autre-console.fr");
    Boites->Reponse = mrNo;
    f->ExecuterFicheSmtp = nouveauServeur("smtp2.lycee.fr");
    f->BTParametresSMTPClick();
    ASSERT_EQ(Boites->Relevees.size(), 1);
    EXPECT_TRUE(Boites->Relevees[0].Message.startsWith(QStringLiteral("La configuration SMTP a été modifiée par un autre utilisateur.")));
    EXPECT_EQ(Service->Config.NomServeur, QStringLiteral("smtp.autre-console.fr"));
    // After No, the frame takes over the other console's configuration, so it mirrors the server
    // again and its last-read copy is up to date.
    EXPECT_EQ(f->ConfigSmtp().NomServeur, QStringLiteral("smtp.autre-console.fr"));
    // A new foreign change is needed: the frame has just read the previous one, and without a
    // difference no question would be asked.
    Service->Config.NomServeur = QStringLiteral("smtp.troisieme.fr");
    Boites->Reponse = mrYes;
    f->BTParametresSMTPClick();
    EXPECT_EQ(Boites->Relevees.size(), 2);
    EXPECT_EQ(Service->Config.NomServeur, QStringLiteral("smtp2.lycee.fr"));
    // cancelled: nothing sent
    Service->Appels.clear();
    f->ExecuterFicheSmtp = [](TFicheConfigurationSmtp&) { return 2; };
    f->BTParametresSMTPClick();
    EXPECT_FALSE(Service->Appels.contains(QStringLiteral("SetConfiguration")));
}

// Tokens obtained in the OAuth dialog of the server's SMTP settings are sent at once for the account
// the server holds, though the SMTP dialog is then cancelled; another account typed keeps nothing.
TEST_F(FrameConfigurationEnvoiEmailServeur, TokensObtainedAreSentAtOnceForTheServersAccount)
{
    const struct
    {
        const char* cas;
        const char* serveur;   // typed in the SMTP dialog; empty: the server's
        bool envoyes;
    } cas[] = {
        {"the server's account", "", true},
        {"another server typed", "smtp.autre.fr", false},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.cas);
        auto f = Frame();
        // Emptied once the frame is built, so that what follows counts the calls made from the
        // dialog alone.
        Service->Appels.clear();
        f->ExecuterFicheSmtp = [&](TFicheConfigurationSmtp& AFiche) {
            if (*c.serveur) AFiche.Frame()->EditSmtp->setText(QString::fromUtf8(c.serveur));
            // A port typed but not validated: it must not leave with the tokens, which the
            // comparison of ports below checks.
            AFiche.Frame()->EditPortSmtp->SetValue(2525);
            AFiche.Frame()->ExecuterFicheOAuth = [](TFicheConfigOAuthSmtp& AOAuth) {
                TypeConfigOAuthSmtp o = AOAuth.GetConfigOAuth();
                // A copy of the configuration the OAuth dialog holds, completed with a renewal
                // token as if the authorisation had succeeded.
                o.AvecJetons = true;
                o.JetonActualisation = TypeMotDePasseChiffre::Create(QStringLiteral("actualisation-2"));
                // Reports the tokens while both dialogs are still open. Both then return 2, as
                // cancelled, so the sending checked below can come from this call alone.
                AOAuth.OnJetonsObtenus(o);
                return 2;
            };
            AFiche.Frame()->btnOAuthClick();
            return 2;
        };
        const uint16_t port = Service->Config.PortTcpServeur;
        f->BTParametresSMTPClick();
        EXPECT_EQ(Service->Appels.contains(QStringLiteral("SetConfiguration")), c.envoyes);
        EXPECT_EQ(Service->Config.ConfigOAuth.AvecJetons, c.envoyes);
        EXPECT_EQ(Service->Config.PortTcpServeur, port) << "only the tokens";
        EXPECT_EQ(f->ConfigSmtp().ConfigOAuth.AvecJetons, c.envoyes);
        // The service is shared by the two cases; tokens left from the first would make the second
        // fail its check that none are held.
        Service->Config.ConfigOAuth = TypeConfigOAuthSmtp();
    }
}

TEST_F(FrameConfigurationEnvoiEmailServeur, RecoveringPreviousAccountsAndTheEmptyIncorrectAddresses)
{
    // EstServeurEnService is virtual, and a call made during the base constructor reaches the base
    // version, which answers true. The page therefore has to be refreshed after its construction
    // before the override's answer can count.
    class TFramePage : public TFrameConfigurationEnvoiEmailServeur
    {
    public:
        using TFrameConfigurationEnvoiEmailServeur::TFrameConfigurationEnvoiEmailServeur;
        bool EstServeurEnService() override { return EnService; }
        bool EnService = false;
    };
    Service->BeeVide = false;
    TFramePage page(nullptr, Service->Info.Get(), nullptr, Attente.Get(), Service.Get(), 7);
    EXPECT_FALSE(page.PanelComptesPrecedents->isVisibleTo(&page)) << "a base with mails, not asked for";
    // A plain field: setting it changes nothing on screen until the next refresh reads it.
    page.AfficherComptesPrecedents = true;
    page.ActualiserDepuisServeur();
    EXPECT_TRUE(page.PanelComptesPrecedents->isVisibleTo(&page));
    EXPECT_TRUE(page.btnParcourirComptesPrecedents->isEnabled());
    page.ChoisirFichierServeur = [](const QString& ATitre, const QString&, const QString& AFiltre, const QString& AExtension) {
        EXPECT_EQ(ATitre, QStringLiteral("Rechercher un fichier"));
        EXPECT_EQ(AFiltre, QStringLiteral("archive|*.archbee"));
        EXPECT_EQ(AExtension, QStringLiteral("archbee"));
        return QStringLiteral("D:/Archives/2025.archbee");
    };
    Boites->Reponse = mrNo;
    page.btnParcourirComptesPrecedentsClick();
    ASSERT_EQ(Boites->Relevees.size(), 1);
    EXPECT_TRUE(Boites->Relevees[0].Message.startsWith(QStringLiteral("Votre base des e-mails envoyés n'est pas vide.")));
    // The chosen file must not reach the service after No, since the base of sent mails already
    // has content.
    EXPECT_FALSE(Service->Appels.contains(QStringLiteral("InitialiserBEE D:/Archives/2025.archbee")));
    Boites->Reponse = mrYes;
    page.btnParcourirComptesPrecedentsClick();
    EXPECT_TRUE(Service->Appels.contains(QStringLiteral("InitialiserBEE D:/Archives/2025.archbee")));
    // an empty base asks nothing; a server in service disables the panel
    Service->BeeVide = true;
    Service->Appels.clear();
    page.btnParcourirComptesPrecedentsClick();
    // Still two boxes: an empty base has nothing to lose, so the import starts without a question.
    EXPECT_EQ(Boites->Relevees.size(), 2);
    // The whole list is compared, so a second import or any other recorded call would fail here.
    EXPECT_EQ(Service->Appels, QStringList{QStringLiteral("InitialiserBEE D:/Archives/2025.archbee")});
    page.EnService = true;
    page.ActualiserDepuisServeur();
    EXPECT_FALSE(page.PanelComptesPrecedents->isEnabled());

    // no incorrect address: the congratulations, with one Close button
    page.btnAdressesIncorrectesClick();
    ASSERT_EQ(Boites->Relevees.size(), 3);
    EXPECT_EQ(Boites->Relevees[2].Message, QStringLiteral("Félicitations, vous n'avez envoyé aucun e-mail vers des adresses incorrectes."));
    EXPECT_EQ(Boites->Relevees[2].Boutons, TMsgDlgButtons{TMsgDlgBtn::mbClose});
}

TEST_F(FrameConfigurationEnvoiEmailServeur, ARefreshWhileTypingChangesNothingUntilTheEditIsLeft)
{
    QWidget fenetre;
    // Created with the window as parent, which deletes it; it must not be held by a smart pointer
    // as well.
    auto* f = new TFrameConfigurationEnvoiEmailServeur(&fenetre, Service->Info.Get(), nullptr, Attente.Get(), Service.Get(), 3);
    f->LireTouches = [] { return Qt::KeyboardModifiers(); };
    fenetre.show();
    // A widget gets the application's focus only in an active window, and the refresh looks at
    // that focus. The assertion below stops the test if the focus was not obtained.
    QApplication::setActiveWindow(&fenetre);
    f->EditDomainesAutorises->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), f->EditDomainesAutorises);
    f->EditDomainesAutorises->setText(QStringLiteral("en-cours.fr"));
    Service->Infos.ListeDomainesAutorises = QStringLiteral("autre-console.fr");
    Service->Infos.NomExpediteurServeur = QStringLiteral("Nom changé ailleurs");
    f->ActualiserDepuisServeur();
    EXPECT_EQ(f->EditDomainesAutorises->text(), QStringLiteral("en-cours.fr"));
    // The name changed elsewhere is not shown either: the whole refresh is skipped, not just the
    // field being typed in.
    EXPECT_EQ(f->EditNomExpediteur->text(), QStringLiteral("Lycée Condorcet"));
    // leaving the edit sends what was typed; the next refresh shows the server
    f->btnTesterEnvoi->setFocus();
    // The focus is already on the button, so the coming refresh is no longer held back. Calling
    // the handler again sends the edit's text, which wins over the other console's list.
    f->EditDomainesAutorisesExit();
    EXPECT_EQ(Service->Infos.ListeDomainesAutorises, QStringLiteral("en-cours.fr"));
    f->ActualiserDepuisServeur();
    EXPECT_EQ(f->EditNomExpediteur->text(), QStringLiteral("Nom changé ailleurs"));
}

// The incorrect addresses the server found: its list shown in the form; a server that fails, or bytes
// that fail the file's check, told in one box and the form never shown.
TEST_F(FrameConfigurationEnvoiEmailServeur, TheIncorrectAddressesOpenTheirListAndAFailureIsTold)
{
    // The plain content of the list: the number of entries, then for each one the address and the
    // reason the server gave. Here 1, hence the one line expected in the form.
    TMemoryStream flux;
    TBinaryFormatter f(QStringConverter::Utf8, &flux, false);
    f.EcrireInteger(1);
    f.EcrireString(QStringLiteral("parent.eleve@exemple.fr"));
    f.EcrireString(QStringLiteral("550 5.1.1 Adresse inconnue"));
    const QByteArray fichier = FluxSecuriseEssai::Fabrique().V2(flux.Bytes(), true);
    QByteArray abime = FluxSecuriseEssai::Fabrique().V2(flux.Bytes(), false);
    // Flips one bit of the fifth byte from the end, enough for the file's check to refuse it.
    abime[abime.size() - 5] = char(abime[abime.size() - 5] ^ 0x40);
    // The page keeps a plain pointer to this reader and does not own it, so it is declared outside
    // the loop and outlives the pages.
    const auto lecteur = FluxSecuriseEssai::Lecteur(1);
    const struct
    {
        const char* Cas;
        QByteArray Octets;
        QString Erreur;
        int Lignes;   // -1: no form shown
    } cas[] = {
        {"la liste du serveur", fichier, {}, 1},
        {"un fichier abîmé", abime, {}, -1},
        {"le serveur échoue", {}, QStringLiteral("Liste des adresses indisponible"), -1},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Cas);
        Boites->Relevees.clear();
        Service->AdressesIncorrectes = c.Octets;
        Service->ErreurAdressesIncorrectes = c.Erreur;
        auto page = Frame();
        page->LecteurAdressesIncorrectes = lecteur.get();
        // Stays at -1 if the form is not opened, which is the value expected for the two failures.
        int lignes = -1;
        page->ExecuterAdressesIncorrectes = [&](TFicheAdressesIncorrectes& AFiche) {
            lignes = AFiche.InfoAffichage()->Nombre();
            return 1;
        };
        // Both failures must end in a message box; an exception leaving the click handler would be
        // an error.
        EXPECT_NO_THROW(page->btnAdressesIncorrectesClick());
        EXPECT_EQ(lignes, c.Lignes);
        if (c.Lignes >= 0) {
            EXPECT_TRUE(Boites->Relevees.isEmpty());
            continue;
        }
        ASSERT_EQ(Boites->Relevees.size(), 1);
        EXPECT_EQ(Boites->Relevees[0].Titre, QStringLiteral("Demander les adresses e-mails incorrectes"));
        // For the damaged file only the title of the box is checked; the server's own error must
        // also be quoted in the message.
        if (!c.Erreur.isEmpty()) {
            EXPECT_TRUE(Boites->Relevees[0].Message.contains(c.Erreur)) << Boites->Relevees[0].Message.toStdString();
        }
    }
}
