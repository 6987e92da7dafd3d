/*
 * Runs the test of SMTP settings against a small SMTP server on a local port, through the real
 * manager, converter and sending method. A fixture wires these together and gives settings with
 * two unconfirmed accounts. The first test follows a mail that succeeds, down to the commands the
 * server received; the second goes through failures and checks that each one comes back as a
 * result, with the settings still confirmed where that is examined.
 */
#include "application/identite/InformationApplication.h"
#include "mail/ConvertisseurEMail.h"
#include "mail/MethodeSmtpAsync.h"
#include "mail/ProtectionEnvoi.h"
#include "mail/ServeurSmtpEssai_testsupport.h"
#include "mail/TestParametresSMTP.h"
#include "network/UrlDecomposee.h"
#include <gtest/gtest.h>

namespace {

// The case-by-case protection asks about outside recipients; here it counts the questions.
class TProtectionQuiCompte : public TProtectionEnvoi
{
    VW_CLASS(TProtectionQuiCompte, TProtectionEnvoi)
public:
    TProtectionQuiCompte(const TypeConfigProtectionEnvoi& AConfig, int* AQuestions) : inherited(AConfig, false), FQuestions(AQuestions) {}
    bool Confirmer(const QStringList&) override
    {
        ++*FQuestions;
        return false;
    }

private:
    // Not owned: it points to the counter of the fixture, which has to outlive the protection.
    int* FQuestions;
};

// The protection objects are created during the sending, out of the test's reach, so this class
// passes the counter on to each one it makes.
class TInstanciateurQuiCompte : public TInstanciateurProtectionEnvoi
{
    VW_CLASS(TInstanciateurQuiCompte, TInstanciateurProtectionEnvoi)
public:
    TInstanciateurQuiCompte(const TypeConfigProtectionEnvoi& AConfig, int* AQuestions) : inherited(AConfig), FQuestions(AQuestions) {}
    RefPtr<IProtectionEnvoi> CreerProtection() override
    {
        return RefPtr<IProtectionEnvoi>(NewObject<TProtectionQuiCompte>(Config(), FQuestions));
    }

private:
    int* FQuestions;
};

// The order of the members matters. Test is built from Info, so it comes after it; and as
// destruction runs backwards, Test lets go of its manager before the counter, the wait and the
// server disappear.
struct TTestEssai
{
    // It serves a single connection and its thread then ends, so each case builds its own fixture.
    TServeurSmtpEssai Serveur;
    RefPtr<TAttenteEssai> Attente{NewObject<TAttenteEssai>()};
    // The four version numbers are those the subject must end with, 2024.1.3.7.
    RefPtr<IInformationApplication> Info{NewObject<TInformationApplication>(
        QStringLiteral("MERIDAL"), TypeProduitVelloriaWorks::PVW_MD, TypeGenreApplicationVelloria::GAV_ServeurDonnees,
        TypeVersion{2024, 1, 3, 7}, TypePlateforme::win64, TypePaysDistribution::FRANCE, SourceEnvironnement::Aucune)};
    int Questions = 0;
    TTestParametresSMTP Test{Info.Get()};

    explicit TTestEssai(bool AProtection = false)
    {
        // Left null unless protection is asked for, and the manager is then built without any.
        // When there is one, its configuration names ecole.fr, the domain of the test accounts.
        RefPtr<IInstanciateurProtectionEnvoi> protection;
        if (AProtection)
            protection = RefPtr<IInstanciateurProtectionEnvoi>(NewObject<TInstanciateurQuiCompte>(
                TypeConfigProtectionEnvoi{{QStringLiteral("ecole.fr")}, [] { return false; }}, &Questions));
        const RefPtr<TGestionnaireMethodeEnvoiEMail> g(
            NewObject<TGestionnaireMethodeEnvoiEMail>(NewObject<TInstanciateurConvertisseurStandard>(), protection.Get()));
        // The only builder registered, so a successful sending can only have gone through this
        // method.
        g->AjouterConstructeur(NewObject<TConstructeurMethodeSmtpAsync>(Attente.Get()));
        Test.SetGestionnaireMethodeEnvoiEMail(g.Get());
        Serveur.Demarrer();
    }
    // Two accounts, neither confirmed, and the one in use, which may be neither of them.
    TypeParametresSmtp Parametres(const QString& ACompte)
    {
        TypeParametresSmtp p = ParametresSmtpParDefaut();
        for (const char* a : {"autre@ecole.fr", "vie.scolaire@ecole.fr"}) {
            TypeInfoExpediteurSmtp compte = InfoExpediteurParDefaut();
            compte.NomEtAdresse = TypeNomEtAdresseEMail::Create(QStringLiteral("Vie scolaire"), QString::fromUtf8(a));
            p.ComptesExpediteur.InfoExpediteurs.push_back(compte);
        }
        // Set apart from the list: an address that is in neither account is how the second test
        // gets a sender without a name.
        p.ComptesExpediteur.CompteUtilise = ACompte;
        p.ConfigSmtp.NomServeur = QStringLiteral("127.0.0.1");
        // The port is already known here, since the server's constructor sets it before the thread
        // starts.
        p.ConfigSmtp.PortTcpServeur = Serveur.Port;
        p.ConfigSmtp.SansChiffrement = true;
        p.ConfigSmtp.TimeOut = 10000;
        return p;
    }
};

} // namespace

TEST(TestParametresSMTP, UnCourrierDeLExpediteurASoiMemeEtDesParametresConfirmes)
{
    TTestEssai e(true);
    e.Test.SetParametresSmtp(e.Parametres(QStringLiteral("vie.scolaire@ecole.fr")));
    const RefPtr<IResultat> r = e.Test.Tester(nullptr);
    EXPECT_FALSE(r->EstErreur()) << r->GetMessage().toStdString();
    // an internal sender writing to itself: the protection asks nothing
    EXPECT_EQ(e.Questions, 0);
    // the account in use replaced its unconfirmed self, and both parts are confirmed
    const TypeParametresSmtp& p = e.Test.ParametresSmtp();
    ASSERT_EQ(p.ComptesExpediteur.InfoExpediteurs.size(), 2u);
    EXPECT_TRUE(p.ComptesExpediteur.InfoExpediteurs[1].Confirmes);
    EXPECT_FALSE(p.ComptesExpediteur.InfoExpediteurs[0].Confirmes);
    EXPECT_TRUE(p.GetInfoExpediteur().Confirmes);
    EXPECT_TRUE(p.ConfigSmtp.Confirmes);
    // the only recipient is the sender
    std::vector<std::string> rcpt;
    // The server records each command line outside the message text, so the recipients are picked
    // out by their prefix.
    for (const std::string& c : e.Serveur.Commandes())
        if (c.rfind("RCPT TO:", 0) == 0) rcpt.push_back(c);
    EXPECT_EQ(rcpt, std::vector<std::string>{"RCPT TO: <vie.scolaire@ecole.fr>"});
    // the subject: the host in lower case, then the application with four numbers
    const QString hote = GetNomDNSCompletMachine();
    EXPECT_EQ(e.Test.Objet(), QStringLiteral("Test d'envoi d'e-mail (%1, %2)").arg(hote.toLower(), e.Info->GetNomAvecVersion(4, 0)));
    EXPECT_TRUE(e.Test.Objet().endsWith(QStringLiteral("2024.1.3.7)")));
}

TEST(TestParametresSMTP, LesEchecsSontDesResultatsEtLesParametresRestentConfirmes)
{
    {
        // an account in use missing from the accounts is added (with no name it is incomplete)
        TTestEssai e;
        e.Test.SetParametresSmtp(e.Parametres(QStringLiteral("absent@ecole.fr")));
        EXPECT_EQ(e.Test.Tester(nullptr)->GetMessage(), QStringLiteral("Les paramètres d'envoi des e-mails sont incomplets."));
        const TypeParametresSmtp& p = e.Test.ParametresSmtp();
        ASSERT_EQ(p.ComptesExpediteur.InfoExpediteurs.size(), 3u);
        EXPECT_EQ(p.ComptesExpediteur.InfoExpediteurs[2].NomEtAdresse.Adresse, QStringLiteral("absent@ecole.fr"));
        EXPECT_TRUE(p.ComptesExpediteur.InfoExpediteurs[2].Confirmes);
        EXPECT_TRUE(p.ConfigSmtp.Confirmes);
        // Not even a greeting was received: the settings are refused before a connection is used.
        EXPECT_TRUE(e.Serveur.Commandes().empty());
    }
    {
        // incomplete settings: no server name
        TTestEssai e;
        TypeParametresSmtp p = e.Parametres(QStringLiteral("vie.scolaire@ecole.fr"));
        p.ConfigSmtp.NomServeur.clear();
        e.Test.SetParametresSmtp(p);
        const RefPtr<IResultat> r = e.Test.Tester(nullptr);
        EXPECT_TRUE(r->EstErreur());
        EXPECT_EQ(r->GetMessage(), QStringLiteral("Les paramètres d'envoi des e-mails sont incomplets."));
        EXPECT_TRUE(e.Test.ParametresSmtp().GetInfoExpediteur().Confirmes);
        EXPECT_TRUE(e.Test.ParametresSmtp().ConfigSmtp.Confirmes);
    }
    {
        // a sender the server refuses as recipient: the sending's own result
        TTestEssai e;
        // Set before Tester connects; the server's thread looks at it when RCPT TO arrives and
        // answers 550 for this address.
        e.Serveur.Refuses = {"vie.scolaire@ecole.fr"};
        e.Test.SetParametresSmtp(e.Parametres(QStringLiteral("vie.scolaire@ecole.fr")));
        const RefPtr<IResultat> r = e.Test.Tester(nullptr);
        // Only the error state is checked, because the message here comes from the sending and not
        // from the test of the settings.
        EXPECT_TRUE(r->EstErreur());
        EXPECT_TRUE(e.Test.ParametresSmtp().ConfigSmtp.Confirmes);
    }
    {
        // no send method at all: the manager has no builder
        TTestEssai e;
        // Takes the place of the fixture's manager, which had a builder. The settings themselves
        // are complete in this case, yet the message is the one for incomplete settings.
        const RefPtr<TGestionnaireMethodeEnvoiEMail> vide(
            NewObject<TGestionnaireMethodeEnvoiEMail>(NewObject<TInstanciateurConvertisseurStandard>(), nullptr));
        e.Test.SetGestionnaireMethodeEnvoiEMail(vide.Get());
        e.Test.SetParametresSmtp(e.Parametres(QStringLiteral("vie.scolaire@ecole.fr")));
        EXPECT_EQ(e.Test.Tester(nullptr)->GetMessage(), QStringLiteral("Les paramètres d'envoi des e-mails sont incomplets."));
    }
}
