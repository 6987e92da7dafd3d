// The checks before a mail is sent: the settings completed in the store's editor (how many
// messages, how many editors, the answer), the failed OAuth refresh, and the question about
// outside recipients.
#include "mail/ecrans/UtilitaireMailSMTP.h"

#include "application/IdentiteEssai_testsupport.h"
#include "core/DictionnaireExtensions.h"
#include "core/Exception.h"
#include "mail/CourrierHtml.h"
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The store's editor: each opening counted; its answers in turn, completing the settings on the
// openings asked.
class TEditeurEssai : public TAvecInterfaces<TObjetInterfacable, IEditeurParametresEMails>
{
    VW_CLASS(TEditeurEssai, TObjetInterfacable)
public:
    TEditeurEssai() : inherited(true) {}
    bool EditerParametres(TypeParametresSmtp& AParametres, IGestionnaireMethodeEnvoiEMail*, uint32_t AFlags, TCustomTraceur*,
                          IInterface*) override
    {
        Flags << AFlags;
        // The index of this opening, from 0, selects the entry in both scripts, so setting
        // Ouvertures back to 0 replays them from the start.
        const int n = Ouvertures++;
        // This fills the copy received from the caller; the store sees it only if the answer below
        // is true.
        if (n < Completer.size() && Completer[n]) AParametres = Complets();
        // Past the end of the script the answer is a cancel, which also keeps the verification
        // loop from running forever.
        return n < Reponses.size() && Reponses[n];
    }
    bool PeutEditer() override { return true; }

    // Settings with a confirmed sender and server, which the tests rely on being judged complete.
    static TypeParametresSmtp Complets()
    {
        TypeParametresSmtp p;
        TypeInfoExpediteurSmtp e;
        e.NomEtAdresse.Nom = QStringLiteral("Proviseur");
        e.NomEtAdresse.Adresse = QStringLiteral("proviseur@lycee.fr");
        e.Confirmes = true;
        p.ComptesExpediteur.AjouterInfoExpediteur(e);
        p.ConfigSmtp.NomServeur = QStringLiteral("smtp.lycee.fr");
        p.ConfigSmtp.PortTcpServeur = 587;
        p.ConfigSmtp.Confirmes = true;
        return p;
    }

    QList<bool> Reponses;
    QList<bool> Completer;
    QList<uint32_t> Flags;
    int Ouvertures = 0;
};

// A real settings store with two calls replaced: the token refresh returns a state chosen by the
// test, and the send method is merely counted. Parameters and editor still go through the
// inherited code.
class TStockageEssai : public TStockageParametresInternet
{
    VW_CLASS(TStockageEssai, TStockageParametresInternet)
public:
    using inherited::inherited;
    TypeEtatJetonsOAuth ActualiserEtatJetonsOAuth(bool AAttendre) override
    {
        // Kept so that a test can check which argument the caller passed.
        Attendu = AAttendre;
        return EtatJetons;
    }
    // the send method's own checks are the store's: here, only that it was asked
    TypeParametresEmail GetMethodeEnvoiEMail() override
    {
        ++MethodesDemandees;
        return {};
    }
    int MethodesDemandees = 0;
    TypeEtatJetonsOAuth EtatJetons = TypeEtatJetonsOAuth::ejoSansOAuth;
    bool Attendu = false;
};

class UtilitaireMailSMTP : public ::testing::Test
{
protected:
    UtilitaireMailSMTP()
        : Stockage(NewObject<TStockageEssai>(TypeGenreStockageParametresInternet::gspFichiersParametres,
                                             OptionStockageSansEnvoiSurLeServeur,
                                             NewObject<TDossierEssai>(Dossier.path()), nullptr, nullptr, nullptr, nullptr)),
          Editeur(NewObject<TEditeurEssai>())
    {
        Stockage->SetEditeurParametresEMails(Editeur.Get());
        // The handler is process-wide and captures this fixture, so it must not outlive it; the
        // destructor empties it.
        DefinirAfficheurMessageSmtp([this](const QString& AMessage) { Messages << AMessage; });
    }
    ~UtilitaireMailSMTP() override
    {
        DefinirAfficheurMessageSmtp({});
        // Tests may install a question that captures their local variables, so it is emptied here
        // as well, even when an assertion ended the test early.
        TProtectionEnvoiCasParCas::Question() = {};
    }

    // Must stay declared before Stockage: members are initialised in declaration order, and the
    // store's construction uses this directory's path.
    QTemporaryDir Dossier;
    RefPtr<TStockageEssai> Stockage;
    RefPtr<TEditeurEssai> Editeur;
    QStringList Messages;
};

} // namespace

TEST_F(UtilitaireMailSMTP, VerificationOpensTheEditorUntilTheSettingsAreComplete)
{
    const QString completer = QStringLiteral("Veuillez compléter vos paramètres de connexion au serveur de messagerie.");

    // One row scripts the editor's answers and completions, then gives the expected number of
    // messages, of openings, and the final result.
    struct TCas
    {
        const char* Nom;
        QList<bool> Reponses, Completer;
        int Messages, Editeurs;
        bool Resultat;
    };
    // In the last row, opening 0 confirms without completing, so the loop shows its message again;
    // opening 1 completes and confirms, giving two messages, two openings and true. That row must
    // stay last, since the check after the loop reads the settings it leaves in the store.
    const TCas cas[] = {
        {"annulé tout de suite", {false}, {false}, 1, 1, false},
        {"confirmé puis annulé", {true, false}, {false, false}, 2, 2, false},
        {"confirmé deux fois, complété la seconde", {true, true}, {false, true}, 2, 2, true},
    };
    for (const TCas& c : cas) {
        SCOPED_TRACE(c.Nom);
        // Puts empty settings back, so that a row does not start from what the previous one saved.
        Stockage->SetParametresSmtp(TypeParametresSmtp{});
        Messages.clear();
        Editeur->Ouvertures = 0;
        Editeur->Reponses = c.Reponses;
        Editeur->Completer = c.Completer;
        EXPECT_EQ(TUtilitaireMailSMTP::VerificationParamSMTP(Stockage.Get()), c.Resultat);
        // Expects the same text repeated c.Messages times, which checks both the count and the
        // wording.
        EXPECT_EQ(Messages, QStringList(c.Messages, completer));
        EXPECT_EQ(Editeur->Ouvertures, c.Editeurs);
    }
    // the completed settings are what the store keeps
    EXPECT_FALSE(Stockage->GetParametresSmtp().ParametresIncomplets());

    // sending through the server needs nothing local
    QTemporaryDir autre;
    // Built with options 0, unlike the fixture's store, which is created with
    // OptionStockageSansEnvoiSurLeServeur.
    const RefPtr<TStockageEssai> parServeur(NewObject<TStockageEssai>(TypeGenreStockageParametresInternet::gspFichiersParametres, 0,
                                                                      NewObject<TDossierEssai>(autre.path()), nullptr, nullptr,
                                                                      nullptr, nullptr));
    parServeur->SetEditeurParametresEMails(Editeur.Get());
    TypeParametresSmtp serveur;
    serveur.ComptesExpediteur.EnvoyerSurLeServeur = true;
    parServeur->SetParametresSmtp(serveur);
    // These two assertions check the starting point: the store kept the server flag, and no local
    // server name is set.
    ASSERT_TRUE(parServeur->GetParametresSmtp().ComptesExpediteur.EnvoyerSurLeServeur);
    ASSERT_TRUE(parServeur->GetParametresSmtp().ConfigSmtp.NomServeur.isEmpty());
    // The editor is shared with the fixture's store, so the openings counted above have to be
    // cleared.
    Editeur->Ouvertures = 0;
    Messages.clear();
    EXPECT_TRUE(TUtilitaireMailSMTP::VerificationParamSMTP(parServeur.Get()));
    EXPECT_EQ(Editeur->Ouvertures, 0);
    EXPECT_TRUE(Messages.isEmpty());
}

TEST_F(UtilitaireMailSMTP, CompleteSettingsAreAskedBeforeTheSendMethod)
{
    // incomplete, cancelled: a silent abort carrying the reason, no message
    Editeur->Reponses = {false};
    // A try block rather than a throw assertion, because the text carried by the abort is checked
    // too.
    try {
        GetParametresEnvoiEmailComplets(Stockage.Get());
        ADD_FAILURE() << "pas d'abandon";
    } catch (const EAbort& e) {
        EXPECT_EQ(TexteException(e), QStringLiteral("Les paramètres d'envoi des e-mails sont incomplets."));
    }
    EXPECT_TRUE(Messages.isEmpty());
    // The single opening received flags 0: the caller does not ask for hiding, and bit 1 of this
    // store's options is clear.
    EXPECT_EQ(Editeur->Flags, QList<uint32_t>{0u});

    // complete, the OAuth refresh failed: its message, then the editor; cancelled: the abort
    Stockage->SetParametresSmtp(TEditeurEssai::Complets());
    Stockage->EtatJetons = TypeEtatJetonsOAuth::ejoEchecActualisation;
    // Going back to index 0 replays the scripted {false}, so this opening is cancelled too.
    Editeur->Ouvertures = 0;
    try {
        GetParametresEnvoiEmailComplets(Stockage.Get());
        ADD_FAILURE() << "pas d'abandon";
    } catch (const EAbort& e) {
        EXPECT_EQ(TexteException(e), QStringLiteral("L'actualisation des jetons OAuth pour l'envoi des e-mails a échoué."));
    }
    EXPECT_TRUE(Stockage->Attendu);
    EXPECT_EQ(Messages, QStringList{"L'actualisation des jetons OAuth pour l'envoi des e-mails a échoué."});
    EXPECT_EQ(Editeur->Ouvertures, 1);

    // complete and fresh: no editor, the store's method
    Stockage->EtatJetons = TypeEtatJetonsOAuth::ejoJetonsValides;
    Editeur->Ouvertures = 0;
    EXPECT_NO_THROW(GetParametresEnvoiEmailComplets(Stockage.Get()));
    EXPECT_EQ(Editeur->Ouvertures, 0);
    // The two earlier calls aborted before reaching the send method, so the count of 1 comes from
    // this call alone.
    EXPECT_EQ(Stockage->MethodesDemandees, 1);
}

TEST_F(UtilitaireMailSMTP, OutsideRecipientsAreAskedOnceSortedAndDistinct)
{
    QStringList questions;
    // Captured by reference below, so changing it later changes the answer of the handler already
    // installed.
    int32_t reponse = 1;
    TProtectionEnvoiCasParCas::Question() = [&](const QString& ATexte, const QString& ATitre) {
        questions << ATexte;
        EXPECT_EQ(ATitre, QStringLiteral("Message interne : confirmation d'envoi de courriers électroniques à des adresses hors "
                                         "Velloria Works"));
        return reponse;
    };
    TypeConfigProtectionEnvoi config;
    config.DomainesInternes = {QStringLiteral("velloria-works.fr")};
    const RefPtr<TInstanciateurProtectionEnvoiCasParCas> instanciateur(NewObject<TInstanciateurProtectionEnvoiCasParCas>(config));
    TypeParametresSmtp interne = TEditeurEssai::Complets();
    // Complets adds exactly one sender, hence index 0; its address moves to the internal domain,
    // and CompteUtilise is given the same address.
    interne.ComptesExpediteur.InfoExpediteurs[0].NomEtAdresse.Adresse = QStringLiteral("support@velloria-works.fr");
    interne.ComptesExpediteur.CompteUtilise = QStringLiteral("support@velloria-works.fr");
    // an outside sender is not protected; an internal one is, case by case
    EXPECT_FALSE(instanciateur->Instancier(TEditeurEssai::Complets()));
    const RefPtr<IProtectionEnvoi> protection = instanciateur->Instancier(interne);
    ASSERT_TRUE(protection);

    // Builds one mail per inner list, with all its addresses as direct recipients, and hands
    // ownership of each mail to the list.
    auto remplir = [](TListeCourriersHtml& AListe, const QList<QStringList>& ACourriers) {
        for (const QStringList& adresses : ACourriers) {
            auto c = std::make_unique<TCourrierHtml>(QStringLiteral("separateur"));
            for (const QString& a : adresses)
                c->AjouterDestinataireDeGenre(TypeNomEtAdresseEMail::Create({}, a), TypeGenreDestinataireEMail::gdeDirect);
            AListe.Ajouter(std::move(c));
        }
    };
    TListeCourriersHtml internes;
    // The second address is in a subdomain of the configured domain and still counts as internal,
    // so no question is expected.
    remplir(internes, {{"a@velloria-works.fr", "b@compta.velloria-works.fr"}});
    protection->SetCourriers(&internes);
    EXPECT_TRUE(protection->Verifier());
    EXPECT_TRUE(questions.isEmpty());

    TListeCourriersHtml externes;
    remplir(externes, {{"zoe@lycee.fr", "a@velloria-works.fr"}, {"bob@college.fr", "zoe@lycee.fr"}});
    protection->SetCourriers(&externes);
    EXPECT_TRUE(protection->Verifier());
    // An assertion that stops the test, since the next check reads the first element.
    ASSERT_EQ(questions.size(), 1);
    EXPECT_EQ(questions[0], QStringLiteral("Veuillez confirmer ou annuler l'envoi de courriers électroniques à ces adresses : "
                                           "bob@college.fr, zoe@lycee.fr"));
    // With an answer other than 1, the same mails are refused.
    reponse = 2;
    EXPECT_FALSE(protection->Verifier());
}
