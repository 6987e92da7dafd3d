// The workstation's e-mail settings form offscreen: what the console hides, the sender checks that
// keep it open, the one account it yields, the test against a real SMTP server (and what a failed
// test or a refreshed token leaves), and the editor the settings store holds.
#include "mail/ecrans/FicheParametresInternet.h"
#include "CommunProduits/Affichage/boutons/VWRadioCheck.h"
#include "CommunProduits/Affichage/boutons/VWStdCtrls.h"
#include "CommunProduits/Affichage/editions/VWEdit.h"
#include "CommunProduits/Affichage/libelles/VWLabel.h"
#include "application/IdentiteEssai_testsupport.h"
#include "application/identite/InformationApplication.h"
#include "core/DictionnaireExtensions.h"
#include "database/base/SessionsUtilisateursEssai_testsupport.h"
#include "mail/ConvertisseurEMail.h"
#include "mail/MethodeSmtpAsync.h"
#include "mail/ServeurSmtpEssai_testsupport.h"
#include "CommunProduits/Affichage/ecransprincipaux/FrameConfigMaj.h"
#include "mail/ecrans/FicheConfigurationSmtp.h"
#include "mail/journal/SourceJournalEvenementEnvoiCourrier.h"
#include "mail/ecrans/FrameParametresMessagerie.h"
#include "mail/oauth/FicheConfigOAuthSmtp.h"
#include "mail/parametres/ParametresSmtpEssai_testsupport.h"
#include "sessions/sessions/SessionUtilisateur.h"
#include "testing/BoitesRelevees.h"
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// The connected user the form sees, with a fixed name and no login or password. The e-mail text is
// the part that varies: TLecteurSessionEssai writes it before the form reads the session.
class TQuiEssai : public TQui
{
    VW_CLASS(TQuiEssai, TQui)
public:
    int32_t GetIdentUtilisateur() override { return 7; }
    int32_t GetNumeroUtilisateur() override { return 7; }
    uint8_t GetGenreIndividuGUC() override { return 0; }
    // The argument is ignored, so whichever form of the identity is asked for, the answer is the
    // "Mme Durand" that the connected-user test expects both in the label and in the account read
    // back.
    QString GetIdentite(uint8_t) override { return QStringLiteral("Mme Durand"); }
    TypeLoginChiffre GetLogin() override { return TypeLoginChiffre::Create(QString()); }
    TypeMotDePasseChiffre GetSecretMotDePasse() override { return TypeMotDePasseChiffre::Create(QString()); }
    QString GetEmail() override { return EMail; }
    QString EMail;
};

class TSessionAvecQui : public TSessionUtilisateurEssai
{
    VW_CLASS(TSessionAvecQui, TSessionUtilisateurEssai)
public:
    // The user is a member of the session, so the pointer is good only while the session lives.
    TQui* GetQui() override { return &Qui; }
    TQuiEssai Qui;
};

// Session reader handed to the form's constructor. It answers with the same session object at each
// call, so the form can read the user more than once and find the same name and address.
class TLecteurSessionEssai : public TAvecInterfaces<TObjetInterfacable, IAccesseurLectureSessionCourante>
{
    VW_CLASS(TLecteurSessionEssai, TObjetInterfacable)
public:
    // The session is created by the member's own initialiser, which runs before this body. That is
    // why the address can be written here without a test for null.
    explicit TLecteurSessionEssai(const QString& AEMail) : inherited(true) { Session->Qui.EMail = AEMail; }
    RefPtr<ISessionUtilisateur> GetSessionCourante() override { return RefPtr<ISessionUtilisateur>(Session.Get()); }
    RefPtr<TSessionAvecQui> Session{NewObject<TSessionAvecQui>()};
};

class FicheParametresInternet : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The form is not given the message stack; it reaches it through this dictionary, so it
        // has to be registered before a form reports anything. The dictionary outlives the test,
        // hence the removal in TearDown: the next test must not report into this one's recorder.
        TSingletonDictionnaireExtensions::GetDictionnaireExtensions()->Ajouter<IPileGestionMessageSimple>(Pile.Get());
        // Sets how the one-string version of each box, kept in Boites->Boites, is composed.
        // Boites->Relevees keeps title and message apart, and the SMTP tests use it to check the
        // title alone.
        Boites->Texte = &TBoitesRelevees::TitreSiPresentEtMessage;
    }
    void TearDown() override { TSingletonDictionnaireExtensions::SupprimerExtension(IPileGestionMessageSimple::IID); }

    // Mind the order of the two options: this helper takes "no copy" before "no connected
    // identity", the form's constructor takes them the other way round. Fiche(nullptr, true) hides
    // the copy options; Fiche(reader, false, true) hides the identity choice. The form has no
    // owner, so the unique_ptr alone deletes it.
    std::unique_ptr<TFicheParametresInternet> Fiche(IAccesseurLectureSessionCourante* ASession = nullptr, bool ASansCopie = false,
                                                    bool ASansIdentite = false)
    {
        return std::unique_ptr<TFicheParametresInternet>(CreerFiche<TFicheParametresInternet>(
            nullptr, nullptr, nullptr, nullptr, Info.Get(), ASession, Attente.Get(), nullptr, ASansIdentite, ASansCopie, true));
    }
    TypeParametresSmtp Parametres(uint16_t APort = 25)
    {
        TypeParametresSmtp p = ParametresSmtpParDefaut();
        p.ComptesExpediteur = ComptesEssai();
        p.ConfigSmtp.NomServeur = QStringLiteral("127.0.0.1");
        p.ConfigSmtp.PortTcpServeur = APort;
        p.ConfigSmtp.SansChiffrement = true;
        p.ConfigSmtp.TimeOut = 10000;
        p.ConfigSmtp.Confirmes = true;
        return p;
    }
    // A real sending manager with SMTP as its one method, so the test button goes through an
    // actual connection. The returned reference is taken before the local one is released, which
    // keeps the manager alive for the caller.
    RefPtr<IGestionnaireMethodeEnvoiEMail> Gestionnaire()
    {
        const RefPtr<TGestionnaireMethodeEnvoiEMail> g(
            NewObject<TGestionnaireMethodeEnvoiEMail>(NewObject<TInstanciateurConvertisseurStandard>(), nullptr));
        g->AjouterConstructeur(NewObject<TConstructeurMethodeSmtpAsync>(Attente.Get()));
        return RefPtr<IGestionnaireMethodeEnvoiEMail>(g.Get());
    }

    // Declared before Pile on purpose: members are initialised in declaration order, and the
    // initialiser of Pile takes Boites.
    RefPtr<TBoitesRelevees> Boites{NewObject<TBoitesRelevees>()};
    RefPtr<TPileGestionMessageSimple> Pile{NewObject<TPileGestionMessageSimple>(Boites.Get())};
    RefPtr<TAttenteEssai> Attente{NewObject<TAttenteEssai>()};
    RefPtr<IInformationApplication> Info{NewObject<TInformationApplication>(
        QStringLiteral("MERIDAL"), TypeProduitVelloriaWorks::PVW_MD, TypeGenreApplicationVelloria::GAV_ServeurDonnees,
        TypeVersion{2024, 1, 3, 7}, TypePlateforme::win64, TypePaysDistribution::FRANCE, SourceEnvironnement::Aucune)};
};

} // namespace

TEST(PremiereAdresseEMail, TheFirstWellFormedAddressOfAList)
{
    const struct
    {
        const char* texte;
        const char* attendue;
    } cas[] = {
        {"a@x.fr", "a@x.fr"},
        {"a@x.fr;b@y.fr", "a@x.fr"},
        {" a@x.fr ; b@y.fr", "a@x.fr"},
        {"pas une adresse;b@y.fr", "b@y.fr"},
        {";b@y.fr", "b@y.fr"},
        {"rien de bon;ni ici", "rien de bon"},
        {"", ""},
    };
    for (const auto& c : cas) EXPECT_EQ(PremiereAdresseEMail(QString::fromUtf8(c.texte)), QString::fromUtf8(c.attendue)) << c.texte;
}

TEST_F(FicheParametresInternet, TheConsoleHidesTheIdentityChoiceTheServerOptionsAndTheJournal)
{
    TypeParametresSmtp p = Parametres();
    // The stored account asks for the connected identity and, on the next line, for sending by the
    // server. This form has neither a session reader nor server services, so what follows shows
    // that availability prevails over the stored choice.
    p.ComptesExpediteur.InfoExpediteurs[0].UtiliserIdentiteConnecte = true;
    p.ComptesExpediteur.InfoExpediteurs[0].EnvoyerSurLeServeur = true;
    auto f = Fiche();
    f->AfficherParametres(p);
    f->show();
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Paramétrer l'envoi d'e-mails pour ce poste"));
    // The casts give the list a single element type, which the loop needs to deduce it.
    // isVisibleTo also sees a hide made on a panel between the widget and the form, so it does not
    // matter at which level the form hides them.
    for (QWidget* w : {static_cast<QWidget*>(f->rbUtiliserIdenteConnectee), static_cast<QWidget*>(f->lblIdentiteConnectee),
                       static_cast<QWidget*>(f->rbIdentitePersonnalisee), static_cast<QWidget*>(f->rbParamServeur),
                       static_cast<QWidget*>(f->rbParamPerso), static_cast<QWidget*>(f->btnJournalEvt),
                       static_cast<QWidget*>(f->lblPriseEnCharge)})
        EXPECT_FALSE(w->isVisibleTo(f.get())) << w->objectName().toStdString();
    // the custom identity is forced: the name and address are the account's and can be edited
    EXPECT_TRUE(f->rbIdentitePersonnalisee->Checked());
    EXPECT_TRUE(f->EditName->isEnabled());
    EXPECT_EQ(f->EditName->text(), QStringLiteral("Secrétariat"));
    EXPECT_EQ(f->EditEmail->text(), QStringLiteral("envoi@exemple.fr"));
    // The flag went in as true and is read back as false: the forced choice replaces the stored
    // one, so validating this form would save a custom identity.
    EXPECT_FALSE(f->LireParametres().GetInfoExpediteur().UtiliserIdentiteConnecte);
    EXPECT_TRUE(f->CBConserverUneCopie->isVisible());
    // the server's summary
    EXPECT_EQ(f->lblParamSMTPServeur->Caption(), QStringLiteral("Les paramètres définis pour ce poste sont :"));
    EXPECT_EQ(f->lblApercuParamSMTPServeur->Caption(), QStringLiteral("127.0.0.1:25"));
    // Clearing the host is enough to count as undefined, although the port is still 25. Showing
    // the settings again on the same form must refresh the summary and hide the preview left by
    // the first call.
    p.ConfigSmtp.NomServeur.clear();
    f->AfficherParametres(p);
    EXPECT_EQ(f->lblParamSMTPServeur->Caption(), QStringLiteral("Les paramètres SMTP liés à ce poste ne sont pas définis"));
    EXPECT_FALSE(f->lblApercuParamSMTPServeur->isVisible());
}

TEST_F(FicheParametresInternet, SenderChecksKeepTheFormOpenAndTheHiddenCopyBoxIsStillChecked)
{
    TypeParametresSmtp p = Parametres();
    p.ComptesExpediteur.InfoExpediteurs[0].NomEtAdresse = TypeNomEtAdresseEMail::Create(QString(), QString());
    p.ComptesExpediteur.CompteUtilise.clear();
    p.ComptesExpediteur.InfoExpediteurs[0].ConserverUneCopie = true;
    auto f = Fiche(nullptr, true);
    f->AfficherParametres(p);
    int resultat = -1;
    // exec() blocks, so the clicks are queued first and run once its event loop has started, on a
    // form that is really open. A refused click must leave that loop running; the accepted one
    // makes exec() return.
    QTimer::singleShot(0, [&] {
        // Hiding the copy options does not untick them. The box keeps the value of the loaded
        // account, so the address of the copies remains compulsory even though the user cannot see
        // its edit.
        EXPECT_FALSE(f->CBConserverUneCopie->isVisible());
        EXPECT_FALSE(f->EditAdresseDesCopies->isVisible());
        // One entry is missing at each click, checked in a fixed order: name, then address, then
        // address of the copies. A click stops at the first missing entry, so each refusal shows
        // one message.
        f->BtnValiderClick();
        f->EditName->setText(QStringLiteral("Vie scolaire"));
        f->BtnValiderClick();
        f->EditEmail->setText(QStringLiteral("vie.scolaire@lycee.fr"));
        f->BtnValiderClick();   // the hidden copy box is ticked with no address
        EXPECT_TRUE(f->isVisible());
        f->EditAdresseDesCopies->setText(QStringLiteral("archives@lycee.fr"));
        f->BtnValiderClick();
    });
    resultat = f->exec();
    EXPECT_EQ(resultat, 1);
    // The whole list is compared, which also proves that the fourth click showed nothing.
    EXPECT_EQ(Boites->Boites, (QStringList{QStringLiteral("Vous devez spécifier le nom de l'expéditeur."),
                                           QStringLiteral("Vous devez spécifier l'adresse électronique de l'expéditeur."),
                                           QStringLiteral("Vous devez spécifier l'adresse électronique de destination des copies.")}));
    const TypeParametresSmtp lu = f->LireParametres();
    // This flag comes from "Valider": the failed-test case below reads a form that was not
    // validated and finds it false.
    EXPECT_TRUE(lu.GetInfoExpediteur().Confirmes);
    EXPECT_TRUE(lu.ConfigSmtp.Confirmes);
    EXPECT_EQ(lu.GetInfoExpediteur().AdresseDesCopies, QStringLiteral("archives@lycee.fr"));
}

TEST_F(FicheParametresInternet, ReadingYieldsExactlyTheAccountInUse)
{
    TypeParametresSmtp p = Parametres();
    TypeInfoExpediteurSmtp autre = InfoExpediteurParDefaut();
    autre.NomEtAdresse = TypeNomEtAdresseEMail::Create(QStringLiteral("Intendance"), QStringLiteral("intendance@exemple.fr"));
    autre.AdresseReponse = QStringLiteral("ne-pas-repondre@exemple.fr");
    // The other account is put at the front so that position and use differ. A form taking index 0
    // would show "Intendance"; it has to look up the account through CompteUtilise.
    p.ComptesExpediteur.InfoExpediteurs.insert(p.ComptesExpediteur.InfoExpediteurs.begin(), autre);
    ASSERT_EQ(p.ComptesExpediteur.CompteUtilise, QStringLiteral("envoi@exemple.fr"));
    auto f = Fiche();
    f->AfficherParametres(p);
    // The blanks around this address and the next are there to be trimmed on reading. An untrimmed
    // sender address would also end up in CompteUtilise.
    f->EditReplyTo->setText(QStringLiteral("  reponse@exemple.fr  "));
    f->EditEmail->setText(QStringLiteral(" secretariat@exemple.fr "));
    const TypeParametresSmtp lu = f->LireParametres();
    ASSERT_EQ(lu.ComptesExpediteur.InfoExpediteurs.size(), 1u);
    const TypeInfoExpediteurSmtp& c = lu.ComptesExpediteur.InfoExpediteurs[0];
    EXPECT_EQ(c.NomEtAdresse.Nom, QStringLiteral("Secrétariat"));
    EXPECT_EQ(c.NomEtAdresse.Adresse, QStringLiteral("secretariat@exemple.fr"));
    EXPECT_EQ(c.AdresseReponse, QStringLiteral("reponse@exemple.fr"));
    EXPECT_EQ(lu.ComptesExpediteur.CompteUtilise, QStringLiteral("secretariat@exemple.fr"));
    EXPECT_TRUE(lu.ConfigSmtp.Equals(p.ConfigSmtp));
}

TEST_F(FicheParametresInternet, AConnectedUserWithSeveralAddressesSendsFromTheFirst)
{
    const RefPtr<TLecteurSessionEssai> lecteur(NewObject<TLecteurSessionEssai>(QStringLiteral("pas-une-adresse;durand@lycee.fr;d2@lycee.fr")));
    TypeParametresSmtp p = Parametres();
    p.ComptesExpediteur.InfoExpediteurs[0].UtiliserIdentiteConnecte = true;
    auto f = Fiche(lecteur.Get());
    f->AfficherParametres(p);
    f->show();
    EXPECT_TRUE(f->rbUtiliserIdenteConnectee->isVisible());
    EXPECT_TRUE(f->rbUtiliserIdenteConnectee->Checked());
    EXPECT_FALSE(f->EditName->isEnabled());
    EXPECT_EQ(f->lblIdentiteConnectee->Caption(), QStringLiteral("Mme Durand (durand@lycee.fr)"));
    const TypeInfoExpediteurSmtp c = f->LireParametres().GetInfoExpediteur();
    EXPECT_TRUE(c.UtiliserIdentiteConnecte);
    EXPECT_EQ(c.NomEtAdresse.Nom, QStringLiteral("Mme Durand"));
    EXPECT_EQ(c.NomEtAdresse.Adresse, QStringLiteral("durand@lycee.fr")) << "one address, never the whole list";
    // flag 1 hides the choice even with a connected user
    auto sans = Fiche(lecteur.Get(), false, true);
    // The same settings still ask for the connected identity. With the option set the form ignores
    // that request and reads back the account's own address.
    sans->AfficherParametres(p);
    EXPECT_FALSE(sans->rbUtiliserIdenteConnectee->isVisibleTo(sans.get()));
    EXPECT_TRUE(sans->rbIdentitePersonnalisee->Checked() || !sans->rbUtiliserIdenteConnectee->Checked());
    EXPECT_EQ(sans->LireParametres().GetInfoExpediteur().NomEtAdresse.Adresse, QStringLiteral("envoi@exemple.fr"));
}

TEST_F(FicheParametresInternet, TheTestSendsToTheSenderAndAFailureChangesNothing)
{
    TServeurSmtpEssai serveur;
    serveur.Demarrer();
    QTemporaryDir traces;
    ASSERT_TRUE(traces.isValid());
    // The trace file is expected in the user's runtime folder, so pointing that variable to a
    // temporary folder before the click keeps the file there, to be removed with it.
    qputenv("XDG_RUNTIME_DIR", traces.path().toUtf8());
    QStringList ouverts;
    auto ancienOuvreur = TCallBackClientSmtpInterrogateurServeur::OuvreurTrace();
    // The opener is shared by the whole process. It is replaced by one that notes the path, so no
    // viewer starts, and the previous one is kept to be put back at the end.
    TCallBackClientSmtpInterrogateurServeur::OuvreurTrace() = [&](const QString& AChemin) { ouverts << AChemin; };

    TypeParametresSmtp p = Parametres(serveur.Port);
    p.ConfigSmtp.AvecAuthentification = false;
    p.ConfigSmtp.Confirmes = false;
    auto f = Fiche();
    f->AfficherParametres(p);
    f->SetGestionnaireMethodeEnvoiEMail(Gestionnaire().Get());
    // Stands for the keyboard: with Shift and Ctrl held, the test also writes its trace.
    f->LireTouches = [] { return Qt::KeyboardModifiers(Qt::ShiftModifier | Qt::ControlModifier); };
    f->BtnTesterSmtpClick();
    // The result is checked straight after the click, without running an event loop: the handler
    // returns once the sending is over and its box has been reported.
    ASSERT_EQ(Boites->Relevees.size(), 1) << Boites->Boites.join(QStringLiteral("\n")).toStdString();
    EXPECT_EQ(Boites->Relevees[0].Titre, QStringLiteral("La connexion avec le serveur SMTP a pu être établie à partir de ce poste.")) << Boites->Relevees[0].Message.toStdString();
    std::vector<std::string> rcpt;
    // rfind with start position 0 can match only at the very beginning, so this is a "starts with"
    // test. Comparing the full list then proves a single recipient, the sender's own address.
    for (const std::string& c : serveur.Commandes())
        if (c.rfind("RCPT TO:", 0) == 0) rcpt.push_back(c);
    EXPECT_EQ(rcpt, std::vector<std::string>{"RCPT TO: <envoi@exemple.fr>"});
    // the trace: its own file in the user's runtime folder, the owner's alone, opened after the result
    ASSERT_EQ(ouverts.size(), 1);
    EXPECT_EQ(ouverts[0], f->CheminDerniereTrace());
    EXPECT_TRUE(ouverts[0].startsWith(traces.path() + QStringLiteral("/TestParametresSmtp-")));
    struct stat etat {};
    ASSERT_EQ(::stat(QFile::encodeName(ouverts[0]).constData(), &etat), 0);
    // st_mode also carries the file type; the mask keeps the permission bits. 0600 is read and
    // write for the owner and nothing for the group or others.
    EXPECT_EQ(etat.st_mode & 0777, 0600u);
    QFile trace(ouverts[0]);
    ASSERT_TRUE(trace.open(QIODevice::ReadOnly));
    EXPECT_TRUE(trace.readAll().contains("MAIL FROM"));
    // the test confirms nothing by itself
    EXPECT_FALSE(f->Valide());

    // a refused connection: an error result, the form's settings as they were
    const TypeParametresSmtp avant = f->LireParametres();
    // Port 1 of this machine, where the test counts on nobody listening, gives a refused
    // connection without depending on the network.
    TypeParametresSmtp ferme = Parametres(1);
    ferme.ConfigSmtp.Confirmes = false;
    auto g = Fiche();
    g->AfficherParametres(ferme);
    g->SetGestionnaireMethodeEnvoiEMail(Gestionnaire().Get());
    g->LireTouches = [] { return Qt::KeyboardModifiers(); };
    // ConfigSmtp() returns a reference to the form's live configuration. Without a copy taken
    // before the click, the comparison below would compare the object with itself and always
    // succeed.
    const TypeConfigSmtp configAvant = g->ConfigSmtp().Dupliquer();
    g->BtnTesterSmtpClick();
    // The recorder is shared by both forms, so the counts add up: box 0 belongs to the successful
    // test, box 1 to the refused one.
    ASSERT_EQ(Boites->Relevees.size(), 2);
    EXPECT_EQ(Boites->Relevees[1].Titre, QStringLiteral("La connexion avec le serveur SMTP a échoué"));
    EXPECT_TRUE(g->ConfigSmtp().Equals(configAvant));
    EXPECT_FALSE(g->LireParametres().GetInfoExpediteur().Confirmes);
    EXPECT_EQ(ouverts.size(), 1) << "no trace without Shift+Ctrl";
    // The replacement refers to the local list of paths, so it must not remain installed after
    // this test returns.
    TCallBackClientSmtpInterrogateurServeur::OuvreurTrace() = ancienOuvreur;
    qunsetenv("XDG_RUNTIME_DIR");
}

TEST_F(FicheParametresInternet, IncompleteSettingsAndARefreshedTokenBeforeTheTest)
{
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    const RefPtr<TStockageParametresInternet> stockage(NewObject<TStockageParametresInternet>(
        TypeGenreStockageParametresInternet::gspFichiersParametres, 0, NewObject<TDossierEssai>(dossier.path()), nullptr, nullptr,
        nullptr, nullptr));
    // The form is never handed the store. Registering it here is what lets the form write
    // refreshed tokens.
    TSingletonDictionnaireExtensions::GetDictionnaireExtensions()->Ajouter<IStockageParametresInternet>(stockage.Get());
    // The expired access token forces a refresh before the sending, and the port set below makes
    // the sending itself fail. Together they give the case that matters: tokens renewed, then a
    // failed test.
    TypeConfigSmtp oauth = ConfigOAuthEssai(QStringLiteral("https://jeton.exemple.fr/token"), 0);   // expired
    oauth.NomServeur = QStringLiteral("127.0.0.1");
    oauth.PortTcpServeur = 1;
    oauth.TimeOut = 5000;
    // The store gets its own copy, because the local configuration is still used at the end as the
    // reference for the host.
    stockage->SetParametresSmtp(TypeParametresSmtp{ComptesEssai(), oauth.Dupliquer()});

    auto f = Fiche();
    TypeParametresSmtp incomplet = Parametres();
    incomplet.ConfigSmtp.NomServeur.clear();
    f->AfficherParametres(incomplet);
    // No sending manager has been given yet. This click and the next must therefore stop at their
    // message, before any attempt to send.
    f->BtnTesterSmtpClick();
    EXPECT_EQ(Boites->Boites.value(0), QStringLiteral("Les paramètres d'envoi des e-mails sont incomplets."));

    // the refresh fails: nothing is tested, nothing written
    f->AfficherParametres(stockage->GetParametresSmtp());
    f->ActualiserJetons = [](TypeConfigOAuthSmtp&) { return false; };
    f->BtnTesterSmtpClick();
    EXPECT_EQ(Boites->Boites.value(1), QStringLiteral("L'actualisation des jetons OAuth pour l'envoi des e-mails a échoué."));
    // Read back from the store: after a failed refresh the old refresh token must still be there,
    // since nothing has replaced it.
    EXPECT_EQ(EnClairEssai(stockage->GetConfigSmtp().ConfigOAuth.JetonActualisation), QStringLiteral("actualisation-1"));

    // the refresh succeeds and the test then fails: the new tokens are already saved, the spent one is gone
    f->ActualiserJetons = [](TypeConfigOAuthSmtp& AConfig) {
        AConfig.JetonAcces = TypeMotDePasseChiffre::Create(QStringLiteral("acces-2"));
        AConfig.JetonActualisation = TypeMotDePasseChiffre::Create(QStringLiteral("actualisation-2"));
        // An expiry one hour ahead (3600000 ms), so that the new access token is not itself taken
        // for an expired one.
        AConfig.ExpirationJetonAcces = MsDepuis1601Courant() + 3600000;
        return true;
    };
    f->SetGestionnaireMethodeEnvoiEMail(Gestionnaire().Get());
    f->BtnTesterSmtpClick();
    // The boxes add up over the three clicks: 0 incomplete settings, 1 failed refresh, 2 tokens
    // refreshed, 3 result of the sending. The last click gives two boxes.
    ASSERT_GE(Boites->Boites.size(), 4);
    EXPECT_EQ(Boites->Boites[2], QStringLiteral("Les jetons OAuth pour l'envoi des e-mails ont été actualisés."));
    EXPECT_TRUE(Boites->Relevees[3].Titre == QStringLiteral("La connexion avec le serveur SMTP a échoué"));
    const TypeConfigSmtp enregistree = stockage->GetConfigSmtp();
    EXPECT_EQ(EnClairEssai(enregistree.ConfigOAuth.JetonActualisation), QStringLiteral("actualisation-2"));
    EXPECT_EQ(EnClairEssai(enregistree.ConfigOAuth.JetonAcces), QStringLiteral("acces-2"));
    // Saving the tokens must leave the rest of the stored configuration alone; the host is checked
    // as a sample of it.
    EXPECT_EQ(enregistree.NomServeur, oauth.NomServeur);
    // The form's own copy needs the new tokens too. Otherwise a later "Valider" would write the
    // spent refresh token over the good one.
    EXPECT_EQ(EnClairEssai(f->ConfigSmtp().ConfigOAuth.JetonActualisation), QStringLiteral("actualisation-2"));
    TSingletonDictionnaireExtensions::SupprimerExtension(IStockageParametresInternet::IID);
}

TEST_F(FicheParametresInternet, TheEditorKeepsTheParametersUnlessValidatedAndTheStoreSavesThem)
{
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    const RefPtr<TStockageParametresInternet> stockage(NewObject<TStockageParametresInternet>(
        TypeGenreStockageParametresInternet::gspFichiersParametres, OptionStockageSansEnvoiSurLeServeur,
        NewObject<TDossierEssai>(dossier.path()), nullptr, nullptr, nullptr, nullptr));
    const RefPtr<TAncienEditeurParametresEmails> editeur(
        NewObject<TAncienEditeurParametresEmails>(nullptr, Info.Get(), nullptr, Attente.Get(), nullptr, true));
    EXPECT_FALSE(EditerParametresEMailsDuPoste(stockage.Get())) << "no editor yet";
    stockage->SetEditeurParametresEMails(editeur.Get());
    EXPECT_TRUE(editeur->PeutEditer());

    // cancelled: nothing written
    editeur->ExecuterFiche = [](TFicheParametresInternet& AFiche) {
        AFiche.EditName->setText(QStringLiteral("Ignoré"));
        // 2 stands for a cancelled form. The name typed just before must be lost, as the editor
        // hands the form's values back only for 1.
        return 2;
    };
    EXPECT_FALSE(EditerParametresEMailsDuPoste(stockage.Get()));
    EXPECT_TRUE(stockage->GetConfigSmtp().NomServeur.isEmpty());

    // validated: the store holds the form's account and server, confirmed
    int affiches = 0;
    editeur->ExecuterFiche = [&](TFicheParametresInternet& AFiche) {
        ++affiches;
        AFiche.EditName->setText(QStringLiteral("Proviseur"));
        AFiche.EditEmail->setText(QStringLiteral("proviseur@lycee.fr"));
        // The server has no edit on this form, it is set through the SMTP dialog. The test takes a
        // shortcut: read the settings, fill in the server, show them again.
        TypeParametresSmtp p = AFiche.LireParametres();
        p.ConfigSmtp.NomServeur = QStringLiteral("smtp.lycee.fr");
        p.ConfigSmtp.PortTcpServeur = 587;
        AFiche.AfficherParametres(p);
        // Showing the settings has just reloaded the edits, so the sender is typed again before
        // validating.
        AFiche.EditName->setText(QStringLiteral("Proviseur"));
        AFiche.EditEmail->setText(QStringLiteral("proviseur@lycee.fr"));
        AFiche.BtnValiderClick();
        // The form was not run with exec(). BtnValiderClick has still set the dialog's result, and
        // returning it passes the outcome to the editor just as a modal run would.
        return AFiche.result();
    };
    EXPECT_TRUE(EditerParametresEMailsDuPoste(stockage.Get()));
    EXPECT_EQ(affiches, 1);
    // Read from the store and not from the form: this covers the whole way from the edits through
    // the editor's parameters to what was saved.
    const TypeParametresSmtp lu = stockage->GetParametresSmtp();
    EXPECT_EQ(lu.ConfigSmtp.Adresse(), QStringLiteral("smtp.lycee.fr:587"));
    EXPECT_TRUE(lu.ConfigSmtp.Confirmes);
    EXPECT_EQ(lu.GetInfoExpediteur().NomEtAdresse.Adresse, QStringLiteral("proviseur@lycee.fr"));
    EXPECT_EQ(lu.GetInfoExpediteur().NomEtAdresse.Nom, QStringLiteral("Proviseur"));
    EXPECT_TRUE(lu.GetInfoExpediteur().Confirmes);

    // the next opening shows what was saved
    editeur->ExecuterFiche = [&](TFicheParametresInternet& AFiche) {
        EXPECT_EQ(AFiche.EditEmail->text(), QStringLiteral("proviseur@lycee.fr"));
        EXPECT_EQ(AFiche.lblApercuParamSMTPServeur->Caption(), QStringLiteral("smtp.lycee.fr:587"));
        return 2;
    };
    EXPECT_FALSE(EditerParametresEMailsDuPoste(stockage.Get()));
}

TEST_F(FicheParametresInternet, TheServerButtonOpensTheSmtpDialogAndKeepsItsConfigurationOnValider)
{
    auto f = Fiche();
    TypeParametresSmtp p = Parametres();
    p.ConfigSmtp.NomServeur.clear();
    f->AfficherParametres(p);
    f->ExecuterFicheSmtp = [](TFicheConfigurationSmtp& AFiche) {
        AFiche.Frame()->EditSmtp->setText(QStringLiteral("smtp.academie.fr"));
        // Cancelled after typing: the host must stay in the dialog and not reach the form's
        // configuration.
        return 2;
    };
    f->BtnParamSMTPServeurClick();
    EXPECT_TRUE(f->ConfigSmtp().NomServeur.isEmpty()) << "cancelled";
    f->ExecuterFicheSmtp = [](TFicheConfigurationSmtp& AFiche) {
        AFiche.Frame()->EditSmtp->setText(QStringLiteral("smtp.academie.fr"));
        AFiche.btnValiderClick();
        return AFiche.result();
    };
    f->BtnParamSMTPServeurClick();
    EXPECT_EQ(f->ConfigSmtp().NomServeur, QStringLiteral("smtp.academie.fr"));
    // Only the host was typed, so the port 25 loaded at the start remains, and the preview is
    // refreshed as soon as the dialog is validated.
    EXPECT_EQ(f->lblApercuParamSMTPServeur->Caption(), QStringLiteral("smtp.academie.fr:25"));
    // the OAuth 2 authorisation is reached from the dialog's frame
    int oauth = 0;
    f->ExecuterFicheSmtp = [&](TFicheConfigurationSmtp& AFiche) {
        AFiche.Frame()->CheckBoxRequiertAuthentification->SetChecked(true);
        AFiche.Frame()->rbOAuth->SetChecked(true);
        // A seam one level deeper: the frame inside the SMTP dialog opens the OAuth dialog through
        // this function. Counting the calls shows that the button reaches it without any window
        // being shown.
        AFiche.Frame()->ExecuterFicheOAuth = [&](TFicheConfigOAuthSmtp&) {
            ++oauth;
            return 2;
        };
        AFiche.Frame()->btnOAuthClick();
        return 2;
    };
    f->BtnParamSMTPServeurClick();
    EXPECT_EQ(oauth, 1);
}

// Tokens obtained in the OAuth dialog reached through the server button are saved at once for the
// account the store holds, whatever the SMTP dialog and the form then do (the refresh token they
// replace is spent); tokens for another account typed in the SMTP dialog are not.
TEST_F(FicheParametresInternet, TokensObtainedThroughTheServerButtonAreSavedAtOnce)
{
    const struct
    {
        const char* cas;
        const char* serveur;   // typed in the SMTP dialog; empty: the saved one
        const char* attendu;   // the refresh token saved after both dialogs are cancelled
    } cas[] = {
        {"the saved account", "", "actualisation-2"},
        {"another server typed", "smtp.autre.fr", "actualisation-1"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.cas);
        QTemporaryDir dossier;
        ASSERT_TRUE(dossier.isValid());
        const RefPtr<TStockageParametresInternet> stockage(NewObject<TStockageParametresInternet>(
            TypeGenreStockageParametresInternet::gspFichiersParametres, 0, NewObject<TDossierEssai>(dossier.path()), nullptr,
            nullptr, nullptr, nullptr));
        TSingletonDictionnaireExtensions::GetDictionnaireExtensions()->Ajouter<IStockageParametresInternet>(stockage.Get());
        stockage->SetParametresSmtp(TypeParametresSmtp{ComptesEssai(), ConfigOAuthEssai(QStringLiteral("https://jeton.exemple.fr/token"), 0)});

        auto f = Fiche();
        f->AfficherParametres(stockage->GetParametresSmtp());
        f->ExecuterFicheSmtp = [&](TFicheConfigurationSmtp& AFiche) {
            // An empty string has its terminator as first character, so the first case skips this
            // line and keeps the host loaded from the store.
            if (*c.serveur) AFiche.Frame()->EditSmtp->setText(QString::fromUtf8(c.serveur));
            AFiche.Frame()->ExecuterFicheOAuth = [](TFicheConfigOAuthSmtp& AOAuth) {
                TypeConfigOAuthSmtp o = AOAuth.GetConfigOAuth();
                o.JetonAcces = TypeMotDePasseChiffre::Create(QStringLiteral("acces-2"));
                o.JetonActualisation = TypeMotDePasseChiffre::Create(QStringLiteral("actualisation-2"));
                // Plays the moment when the OAuth dialog obtains its tokens. Both dialogs then
                // return 2, so whatever is saved was saved by this notification and not by a
                // validated dialog.
                AOAuth.OnJetonsObtenus(o);
                return 2;
            };
            AFiche.Frame()->btnOAuthClick();
            return 2;
        };
        f->BtnParamSMTPServeurClick();
        // First case: the host is still the stored "smtp.exemple.fr", so "actualisation-2" is
        // saved. Second case: the host typed is "smtp.autre.fr", the tokens belong to another
        // account, and the store keeps "actualisation-1".
        EXPECT_EQ(EnClairEssai(stockage->GetConfigSmtp().ConfigOAuth.JetonActualisation), QString::fromUtf8(c.attendu));
        // True in both cases: saving tokens at once must not carry along a host typed in a dialog
        // that was cancelled.
        EXPECT_EQ(stockage->GetConfigSmtp().NomServeur, QStringLiteral("smtp.exemple.fr"));
        // what "Valider" on the form would write back holds them too
        EXPECT_EQ(EnClairEssai(f->ConfigSmtp().ConfigOAuth.JetonActualisation), QString::fromUtf8(c.attendu));
        // Each turn has its own store on its own temporary folder, so the registration must end
        // with the turn.
        TSingletonDictionnaireExtensions::SupprimerExtension(IStockageParametresInternet::IID);
    }
}

// The journal button: the event-journal viewer on the server's sending journal, under its caption,
// with the history and security events, or every event with exactly Shift and Ctrl held.
TEST_F(FicheParametresInternet, TheJournalButtonOpensTheServersSendingJournal)
{
    struct TOuverture
    {
        // The kind of source is noted during the call, as a yes or no, so the test needs no hold
        // on the source afterwards.
        bool SourceEnvoi;
        QStringList Categories;
        int32_t Indice;
        QString Titre;
    };
    QList<TOuverture> ouvertures;
    // The viewer is replaced by a recorder that notes what it would have been opened with.
    DefinirAfficheurJournalEvenements([&](ISourceJournalEvenements* ASource, IInformationApplication*, ISessionsClientsHttp*,
                                          IAttente*, const QStringList& ACategories, int32_t AIndice, const QString& ATitre) {
        ouvertures << TOuverture{dynamic_cast<TSourceJournalEvenementEnvoiCourrier*>(ASource) != nullptr, ACategories, AIndice, ATitre};
    });
    auto f = Fiche();
    Qt::KeyboardModifiers touches;
    // The keys are captured by reference, so changing the variable in the loop changes what the
    // same form reads at each click.
    f->LireTouches = [&] { return touches; };
    const struct
    {
        Qt::KeyboardModifiers touches;
        // An empty list means no filter, hence every category. The third row adds Alt to Shift and
        // Ctrl and gets the two usual categories back: the handler compares the whole set of keys
        // and does not merely look for those two.
        QStringList categories;
    } cas[] = {
        {Qt::NoModifier, {QStringLiteral("HIST"), QStringLiteral("SECURITE")}},
        {Qt::ShiftModifier | Qt::ControlModifier, {}},
        {Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier, {QStringLiteral("HIST"), QStringLiteral("SECURITE")}},
    };
    for (const auto& c : cas) {
        touches = c.touches;
        f->btnJournalEvtClick();
    }
    // The recorder refers to the local list, so it is withdrawn before that list goes out of
    // scope.
    DefinirAfficheurJournalEvenements({});
    ASSERT_EQ(ouvertures.size(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(ouvertures[i].SourceEnvoi);
        EXPECT_EQ(ouvertures[i].Categories, cas[i].categories) << i;
        EXPECT_EQ(ouvertures[i].Indice, 0);
        // The caption ends with the product name taken from the same information object the form
        // was given, so it is not written out here.
        EXPECT_EQ(ouvertures[i].Titre, QStringLiteral("Journal d'envoi d'emails par le serveur ") + Info->GetNomProduit());
    }
}
