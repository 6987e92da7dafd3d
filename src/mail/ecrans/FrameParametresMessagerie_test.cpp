// The SMTP settings frame offscreen: what it shows and reads back, which parts its check boxes
// enable, its entry checks, the OAuth dialog it opens, and the probe against a scripted server
// (the trace file's place, mode and content; a failed probe leaving the entries alone).
#include "mail/ecrans/FicheConfigurationSmtp.h"
#include "mail/ecrans/FrameParametresMessagerie.h"
#include "mail/ServeurSmtpEssai_testsupport.h"
#include "mail/oauth/FicheConfigOAuthSmtp.h"
#include "mail/parametres/ParametresSmtpEssai_testsupport.h"
#include "CommunProduits/Affichage/boutons/VWRadioCheck.h"
#include "CommunProduits/Affichage/boutons/VWStdCtrls.h"
#include "CommunProduits/Affichage/conteneurs/VWSkinPanel.h"
#include "CommunProduits/Affichage/editions/VWEdit.h"
#include "CommunProduits/Affichage/editions/VWSpinEdit.h"
#include "CommunProduits/Affichage/forms/VWGroupBox.h"
#include "CommunProduits/Affichage/libelles/VWLabel.h"
#include "core/DictionnaireExtensions.h"
#include "core/Exception.h"
#include "sessions/types/ServicesApplicatifs.h"
#include "testing/BoitesRelevees.h"
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Each test runs with three process-wide settings replaced: the message pile, the runtime folder
// variable and the opener of trace files. They outlive the fixture, so TearDown has to undo each
// of them or a later test would write to a deleted folder or call into a destroyed object.
class EcransSmtp : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Messages that the frame shows go through this pile and end up in Boites, where the tests
        // read them in order instead of meeting a box on screen.
        TSingletonDictionnaireExtensions::GetDictionnaireExtensions()->Ajouter<IPileGestionMessageSimple>(Pile.Get());
        FAncienRuntime = qgetenv("XDG_RUNTIME_DIR");
        // Trace files go to the user's runtime folder, so pointing the variable at the temporary
        // folder keeps them out of the real one and has them removed with the fixture.
        qputenv("XDG_RUNTIME_DIR", Runtime.path().toLocal8Bit());
        Ouvertes.clear();
        FAncienOuvreur = TCallBackClientSmtpInterrogateurServeur::OuvreurTrace();
        // A traced probe would otherwise hand its file to the desktop. The lambda captures the
        // fixture, which is why the old opener must be back before the fixture goes.
        TCallBackClientSmtpInterrogateurServeur::OuvreurTrace() = [this](const QString& AChemin) { Ouvertes << AChemin; };
    }
    void TearDown() override
    {
        TCallBackClientSmtpInterrogateurServeur::OuvreurTrace() = FAncienOuvreur;
        qputenv("XDG_RUNTIME_DIR", FAncienRuntime);
        TSingletonDictionnaireExtensions::SupprimerExtension(IPileGestionMessageSimple::IID);
    }
    static TypeParametresSmtp Parametres(const TypeConfigSmtp& AConfig)
    {
        TypeParametresSmtp p{ComptesEssai(), AConfig.Dupliquer()};
        return p;
    }
    // The time-out of 25500 ms is not a whole number of seconds on purpose: it shows how the frame
    // rounds when the value passes through its slider.
    static TypeConfigSmtp ConfigMotDePasse(const QString& AServeur, uint16_t APort)
    {
        TypeConfigSmtp c = ParametresSmtpParDefaut().ConfigSmtp;
        c.InitialiserValeursChiffrees();
        c.NomServeur = AServeur;
        c.PortTcpServeur = APort;
        c.TimeOut = 25500;
        c.AvecAuthentification = true;
        c.Identifiant = TypeLoginChiffre::Create(QStringLiteral("compte@lycee.exemple"));
        c.MotDePasse = TypeMotDePasseChiffre::Create(QStringLiteral("Mot-de-passe-secret"));
        return c;
    }
    // The host widget owns the frame, so tests never delete it. The keys are read from Touches
    // when a button is clicked, not when the frame is created, so a test may set them afterwards.
    // Application information, HTTP sessions and wait object are null here, and what these tests
    // exercise has to work without them.
    TFrameParametresMessagerie* Frame(const TypeConfigSmtp& AConfig, bool AAnciennesVersions = true)
    {
        auto* f = NewObject<TFrameParametresMessagerie>(&Hote, nullptr, nullptr, nullptr, Parametres(AConfig), AAnciennesVersions);
        f->LireTouches = [this] { return Touches; };
        return f;
    }

    QWidget Hote;
    QTemporaryDir Runtime;
    QStringList Ouvertes;
    Qt::KeyboardModifiers Touches;
    RefPtr<TBoitesRelevees> Boites{NewObject<TBoitesRelevees>()};
    // Must stay declared after Boites: members are initialised in declaration order and this one
    // takes its pointer.
    RefPtr<TPileGestionMessageSimple> Pile{NewObject<TPileGestionMessageSimple>(Boites.Get())};

private:
    QByteArray FAncienRuntime;
    std::function<void(const QString&)> FAncienOuvreur;
};

// isEnabledTo looks at the control and its parents below the host, and isEnabled takes the host
// into account too. A control greyed only by a disabled host would pass the first and fail the
// second.
bool Active(QWidget* AControle, QWidget* AHote)
{
    return AControle->isEnabledTo(AHote) && AControle->isEnabled();
}

} // namespace

TEST_F(EcransSmtp, WhatTheFrameShowsIsWhatItReadsBack)
{
    // The spaces around the name are there to be trimmed: the configuration read back below holds
    // the bare name.
    TypeConfigSmtp c = ConfigMotDePasse(QStringLiteral(" smtp.lycee.exemple "), 2525);
    c.TLSImplicite = true;
    c.AccepterAnciennesVersionsTLS = true;
    // Tokens are added although the account logs in with a password, so the test can see that the
    // token label is filled whatever the method, and that reading the entries leaves this part
    // alone.
    c.ConfigOAuth = ConfigOAuthEssai(QStringLiteral("https://jeton.exemple/token"), 0).ConfigOAuth;
    auto* f = Frame(c);
    // The slider counts whole seconds: 25500 ms shows as 25 and reads back as 25000, so the half
    // second is lost even when the user touches nothing.
    EXPECT_EQ(f->RegletteTimeout->value(), 25);
    EXPECT_EQ(f->LabelValeurTimeout->Caption(), QStringLiteral("25 secondes"));
    EXPECT_TRUE(f->rbTLSImplicite->Checked());
    EXPECT_TRUE(f->cbAccepterAnciennesVersionsTLS->Checked());
    EXPECT_EQ(f->lbOAuth->Caption(), QStringLiteral("Il y a un jeton d'accès et un jeton d'actualisation OAuth."));
    const TypeConfigSmtp lu = f->GetConfigSmtpSaisie();
    EXPECT_EQ(lu.TimeOut, 25000);
    EXPECT_EQ(lu.NomServeur, QStringLiteral("smtp.lycee.exemple"));
    EXPECT_EQ(lu.PortTcpServeur, 2525);
    EXPECT_TRUE(lu.TLSImplicite);
    EXPECT_FALSE(lu.SansChiffrement);
    EXPECT_EQ(lu.Identifiant.EnClair(), QStringLiteral("compte@lycee.exemple"));
    EXPECT_EQ(lu.Identifiant.FModeComparaison, 0);
    EXPECT_EQ(lu.MotDePasse.EnClair(), QStringLiteral("Mot-de-passe-secret"));
    EXPECT_TRUE(lu.ConfigOAuth.MemeValeurQue(c.ConfigOAuth)) << "the OAuth part only changes through its dialog";
    EXPECT_TRUE(lu.Confirmes);

    // no old TLS versions offered: hidden and never set
    auto* sans = Frame(c, false);
    // isHidden is asked rather than isVisible because the host is never shown in this test, and a
    // child of an unshown window is not visible whatever its own state.
    EXPECT_TRUE(sans->cbAccepterAnciennesVersionsTLS->isHidden());
    // The configuration still has the flag on at this point, so false here means that not offering
    // the option overrides a stored true.
    EXPECT_FALSE(sans->GetConfigSmtpSaisie().AccepterAnciennesVersionsTLS);

    // an empty identifier shows the sender account's address
    c.Identifiant = TypeLoginChiffre::Create(QString());
    EXPECT_EQ(Frame(c)->EditNomCompteSMTP->text(), QStringLiteral("envoi@exemple.fr"));
}

TEST_F(EcransSmtp, TheServerNameAndCheckBoxesEnableTheirParts)
{
    auto* f = Frame(ConfigMotDePasse(QStringLiteral("smtp.lycee.exemple"), 587));
    EXPECT_TRUE(Active(f->btnInterroger, &Hote));
    EXPECT_TRUE(Active(f->gbConfig, &Hote));
    EXPECT_TRUE(Active(f->pnMotDePasse, &Hote));
    EXPECT_FALSE(f->pnOAuth->isEnabled());
    EXPECT_TRUE(f->lbMdpGMail->isHidden());
    // MajVisibilite is not called by the test: changing the text or a check box must by itself
    // bring the enabled parts up to date.
    f->EditSmtp->setText(QString());
    EXPECT_FALSE(f->btnInterroger->isEnabled());
    EXPECT_FALSE(f->gbConfig->isEnabled());
    // Upper case and a trailing space still have to match ServeurSmtpGMail, otherwise the warning
    // about application passwords would stay hidden.
    f->EditSmtp->setText(QStringLiteral("SMTP.GMAIL.COM "));
    EXPECT_TRUE(f->gbConfig->isEnabled());
    EXPECT_FALSE(f->lbMdpGMail->isHidden());
    f->rbOAuth->SetChecked(true);
    EXPECT_FALSE(f->pnMotDePasse->isEnabled());
    EXPECT_TRUE(f->pnOAuth->isEnabled());
    f->CheckBoxRequiertAuthentification->SetChecked(false);
    EXPECT_FALSE(f->pnAuthentification->isEnabled());
    f->cbChiffrement->SetChecked(false);
    EXPECT_FALSE(f->pnChiffrement->isEnabled());
}

TEST_F(EcransSmtp, MissingEntriesAreRefusedWithTheirMessageAndTheFocusMoved)
{
    // The host is shown here because a control that is not visible cannot take the focus.
    Hote.show();
    auto* f = Frame(ConfigMotDePasse(QString(), 587));
    // A child created after its parent was shown stays hidden until it is shown itself.
    f->show();
    // Both the server name and the identifier can be missing, but the check stops at the first
    // problem, the server, so each refused call adds exactly one message.
    EXPECT_FALSE(f->VerifierSaisie());
    EXPECT_EQ(Boites->Boites.value(0), QStringLiteral("Vous devez spécifier le nom ou l'adresse IP du serveur SMTP dans la rubrique "
                                                      "\"Courrier sortant (SMTP)\"."));
    // The host's own focusWidget is used because it remembers the child last given the focus even
    // if the window is not the active one, as can happen offscreen.
    EXPECT_EQ(Hote.focusWidget(), f->EditSmtp);
    f->EditSmtp->setText(QStringLiteral("smtp.lycee.exemple"));
    // An identifier made of blanks counts as missing.
    f->EditNomCompteSMTP->setText(QStringLiteral("  "));
    EXPECT_FALSE(f->VerifierSaisie());
    EXPECT_EQ(Boites->Boites.value(1), QStringLiteral("Vous devez spécifier un identifiant pour la connexion au serveur SMTP."));
    EXPECT_EQ(Hote.focusWidget(), f->EditNomCompteSMTP);
    f->CheckBoxRequiertAuthentification->SetChecked(false);
    EXPECT_TRUE(f->VerifierSaisie()) << "no authentication: no identifier needed";
    EXPECT_EQ(Boites->Boites.size(), 2);
}

TEST_F(EcransSmtp, TheOAuthDialogOffersTheScenarioForTheDeviceGrantOrShiftCtrl)
{
    struct Cas { const char* quoi; TypeScenarioOAuth scenario; Qt::KeyboardModifiers touches; bool choix; };
    // The last two rows show that the keys are compared exactly: Shift and Ctrl together reveal
    // the choice, but adding Alt hides it again. A device grant reveals it with no key held.
    const Cas cas[] = {
        {"code grant", TypeScenarioOAuth::soaCodeGrant, {}, false},
        {"device grant", TypeScenarioOAuth::soaDeviceGrant, {}, true},
        {"Shift+Ctrl", TypeScenarioOAuth::soaCodeGrant, Qt::ShiftModifier | Qt::ControlModifier, true},
        {"Shift+Ctrl+Alt", TypeScenarioOAuth::soaCodeGrant, Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier, false},
    };
    for (const Cas& c : cas) {
        TypeConfigSmtp config = ConfigOAuthEssai(QStringLiteral("https://jeton.exemple/token"), 0);
        config.ConfigOAuth.Scenario = c.scenario;
        // Only the flag is cleared and the token values stay as the helper set them, so the label
        // checked below must follow the flag.
        config.ConfigOAuth.AvecJetons = false;
        auto* f = Frame(config);
        Touches = c.touches;
        // Starts as the opposite of the expected answer, so the comparison fails if the dialog is
        // never run.
        bool choixVisible = !c.choix;
        f->ExecuterFicheOAuth = [&](TFicheConfigOAuthSmtp& AFiche) {
            choixVisible = AFiche.gbScenario()->isVisibleTo(&AFiche);
            TypeConfigOAuthSmtp o = AFiche.GetConfigOAuth();
            return 1;
        };
        f->btnOAuthClick();
        EXPECT_EQ(choixVisible, c.choix) << c.quoi;
        EXPECT_EQ(f->lbOAuth->Caption(), QStringLiteral("Il n'y a pas de jeton OAuth pour l'instant")) << c.quoi;
    }
}

TEST_F(EcransSmtp, TokensObtainedInTheOAuthDialogStayWhenItIsCancelled)
{
    TypeConfigSmtp config = ConfigOAuthEssai(QStringLiteral("https://jeton.exemple/token"), 0);
    // The flag and both tokens are emptied first, so any token found at the end can only have come
    // through the dialog's callback.
    config.ConfigOAuth.AvecJetons = false;
    config.ConfigOAuth.JetonAcces = TypeMotDePasseChiffre::Create(QString());
    config.ConfigOAuth.JetonActualisation = TypeMotDePasseChiffre::Create(QString());
    auto* f = Frame(config);
    f->ExecuterFicheOAuth = [](TFicheConfigOAuthSmtp& AFiche) {
        TypeConfigOAuthSmtp o = AFiche.GetConfigOAuth();
        o.AvecJetons = true;
        o.JetonAcces = TypeMotDePasseChiffre::Create(QStringLiteral("acces-2"));
        o.JetonActualisation = TypeMotDePasseChiffre::Create(QStringLiteral("actualisation-2"));
        // The frame must have set this callback before running the dialog. It is called while the
        // dialog is still open, so the tokens reach the frame's configuration before the result 2
        // is returned, and cancelling drops the other entries only.
        AFiche.OnJetonsObtenus(o);
        return 2;   // "Annuler"
    };
    f->btnOAuthClick();
    EXPECT_TRUE(f->ConfigSmtp().ConfigOAuth.AvecJetons);
    EXPECT_EQ(f->ConfigSmtp().ConfigOAuth.JetonActualisation.EnClair(), QStringLiteral("actualisation-2"));
    EXPECT_EQ(f->lbOAuth->Caption(), QStringLiteral("Il y a un jeton d'accès et un jeton d'actualisation OAuth."));
}

TEST_F(EcransSmtp, AProbeFillsWhatTheServerOffersAndTracesWithoutSecrets)
{
    TServeurSmtpEssai serveur;
    serveur.Demarrer();
    TypeConfigSmtp c = ConfigMotDePasse(QStringLiteral("127.0.0.1"), serveur.Port);
    c.SansChiffrement = true;
    auto* f = Frame(c);
    Touches = Qt::ShiftModifier | Qt::ControlModifier;
    // The probe is over when the click returns: its message, its changes to the check boxes and
    // the opening of its trace are all checked straight after.
    f->btnInterrogerClick();
    EXPECT_EQ(Boites->Boites, QStringList{QStringLiteral("La communication a été établie avec succès.")});
    // the scripted server announces no authentication: discovery turns it off
    EXPECT_FALSE(f->CheckBoxRequiertAuthentification->Checked());
    // Stops the test here if no trace was opened, since the first path is indexed below.
    ASSERT_EQ(Ouvertes.size(), 1);
    const QFileInfo trace(Ouvertes[0]);
    EXPECT_EQ(trace.absolutePath(), QDir(Runtime.path()).absolutePath());
    EXPECT_TRUE(trace.fileName().startsWith(QStringLiteral("InterrogateurServeur-")));
    // Only the group and other bits are kept by the mask, and the result must be the empty set.
    // The owner's own rights are not compared.
    EXPECT_EQ(trace.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup | QFileDevice::WriteOther),
              QFileDevice::Permissions());
    QFile fichier(trace.filePath());
    ASSERT_TRUE(fichier.open(QIODevice::ReadOnly));
    const QByteArray texte = fichier.readAll();
    // Finding the client's greeting proves that the exchange was written, so the absence of the
    // password is not merely that of an empty file.
    EXPECT_TRUE(texte.contains("EHLO"));
    EXPECT_FALSE(texte.contains("Mot-de-passe-secret"));
    // each probe gets a file of its own
    const RefPtr<TCallBackClientSmtpInterrogateurServeur> a(NewObject<TCallBackClientSmtpInterrogateurServeur>(true));
    // Both objects are alive together, so their names must differ even when they are created one
    // right after the other.
    const RefPtr<TCallBackClientSmtpInterrogateurServeur> b(NewObject<TCallBackClientSmtpInterrogateurServeur>(true));
    EXPECT_NE(a->CheminTrace(), b->CheminTrace());
    EXPECT_NE(a->CheminTrace(), Ouvertes[0]);
}

TEST_F(EcransSmtp, AFailedProbeListsItsMessagesAtTheEndAndLeavesTheEntries)
{
    uint16_t port = 0;
    {
        // A port obtained this way avoids a fixed number on which some other program of the
        // machine might be listening. It is copied out before the scope ends.
        const TServeurSmtpEssai ferme;   // closed again: nothing listens on its port
        port = ferme.Port;
    }
    TypeConfigSmtp c = ConfigMotDePasse(QStringLiteral("127.0.0.1"), port);
    c.SansChiffrement = true;
    auto* f = Frame(c);
    f->btnInterrogerClick();
    // However many errors the probe collects, they come out in a single box once it has ended.
    ASSERT_EQ(Boites->Boites.size(), 1);
    EXPECT_FALSE(Boites->Boites[0].contains(QStringLiteral("succès"))) << Boites->Boites[0].toStdString();
    // A completed probe unticks this box when the server announces no authentication, as in the
    // previous test. With no answer there is nothing to conclude, so the box has to stay ticked.
    EXPECT_TRUE(f->CheckBoxRequiertAuthentification->Checked()) << "left as it was";
    EXPECT_EQ(f->GetConfigSmtpSaisie().PortTcpServeur, port);
    EXPECT_TRUE(Ouvertes.isEmpty()) << "no trace without Shift and Ctrl";
}
