// The checks before a mail is sent: incomplete settings and a failed OAuth refresh open the
// store's editor, a cancelled editor aborts silently with the reason; and the case-by-case
// question about outside recipients.
#include "mail/assistance/UtilitaireMailSMTP.h"
#include "mail/ecrans/ProtectionEnvoiCasParCas.h"
#include "mail/parametres/StockageParametresInternet.h"
#include "CommunProduits/Affichage/drawing/MessageSimple.h"
#include "testing/BoitesRelevees.h"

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
        // The flags pile up over the openings and are not cleared when a test resets Ouvertures.
        Flags << AFlags;
        // The opening's rank, from 0, picks the entry in both lists. Past the end of a list the
        // answer is False and nothing is completed, so a loop that opens the editor too often is
        // stopped by a cancel.
        const int n = Ouvertures++;
        // Completing and confirming are separate: an opening may fill the settings and still
        // answer False, in which case the caller does not write them to the store.
        if (n < Completer.size() && Completer[n]) AParametres = Complets();
        return n < Reponses.size() && Reponses[n];
    }
    bool PeutEditer() override { return true; }

    // Settings that pass as complete: one confirmed sender account and a confirmed server with its
    // port. The sender's domain is lycee.fr, which the recipients test relies on as an outside
    // address.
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

class TStockageEssai : public TStockageParametresInternet
{
    VW_CLASS(TStockageEssai, TStockageParametresInternet)
public:
    using inherited::inherited;
    TypeEtatJetonsOAuth ActualiserEtatJetonsOAuth(bool AAttendre) override
    {
        // Starts False, so finding it True proves that the caller asked to wait for the refresh.
        Attendu = AAttendre;
        return EtatJetons;
    }
    // the send method's own checks are the store's: here, only that it was asked
    TypeParametresEmail GetMethodeEnvoiEMail() override
    {
        ++MethodesDemandees;
        return {};
    }
    // Counted over the life of the store and not reset between the steps of a test.
    int MethodesDemandees = 0;
    TypeEtatJetonsOAuth EtatJetons = TypeEtatJetonsOAuth::ejoSansOAuth;
    bool Attendu = false;
};

// The accounts and the server's settings held in memory, as written.
class TComptesEnMemoire : public TAvecInterfaces<TObjetInterfacable, IStrategieComptesExpediteur>
{
    // Lire gives back the last value passed to Ecrire, or default accounts before the first write.
    VW_CLASS(TComptesEnMemoire, TObjetInterfacable)
public:
    TComptesEnMemoire() : inherited(true) {}
    TypeComptesExpediteur Lire() override { return Comptes; }
    void Ecrire(const TypeComptesExpediteur& AComptes) override { Comptes = AComptes; }
    TypeComptesExpediteur Comptes;
};

class TConfigEnMemoire : public TAvecInterfaces<TObjetInterfacable, IStrategieConfigSmtp>
{
    VW_CLASS(TConfigEnMemoire, TObjetInterfacable)
public:
    TConfigEnMemoire() : inherited(true) {}
    TypeConfigSmtp Lire() override { return Config; }
    void Ecrire(const TypeConfigSmtp& AConfig) override { Config = AConfig; }
    TypeConfigSmtp Config;
};

// Holds a store with its editor and records message boxes instead of showing them. The message
// stack is registered in the shared dictionary, where the code under test looks it up, so the
// fixture takes it out again at the end.
class VerificationsEnvoiMail : public ::testing::Test
{
protected:
    VerificationsEnvoiMail()
        : Stockage(NewObject<TStockageEssai>(TypeGenreStockageParametresInternet::gspFichiersParametres,
                                             OptionStockageSansEnvoiSurLeServeur,
                                             NewObject<TDossierEssai>(Dossier.path()), nullptr, nullptr, nullptr, nullptr)),
          Editeur(NewObject<TEditeurEssai>())
    {
        // The body runs once all members are built, which is why Pile, declared after the store
        // and the editor, can already be registered.
        Stockage->SetEditeurParametresEMails(Editeur.Get());
        TSingletonDictionnaireExtensions::GetDictionnaireExtensions()->Ajouter<IPileGestionMessageSimple>(Pile.Get());
    }
    ~VerificationsEnvoiMail() override
    {
        // The dictionary outlives the fixture: without this removal the next test would find the
        // stack of this one.
        TSingletonDictionnaireExtensions::SupprimerExtension(IPileGestionMessageSimple::IID);
        // The question set by a test captures that test's local variables by reference. They are
        // gone once its body has ended, so the function is emptied here.
        TProtectionEnvoiCasParCas::Question() = {};
    }

    // The order of these members matters: the store is built from the folder's path, and both Pile
    // and Messages are built from Boites.
    QTemporaryDir Dossier;
    RefPtr<TStockageEssai> Stockage;
    RefPtr<TEditeurEssai> Editeur;
    RefPtr<TBoitesRelevees> Boites{NewObject<TBoitesRelevees>()};
    RefPtr<TPileGestionMessageSimple> Pile{NewObject<TPileGestionMessageSimple>(Boites.Get())};
    // A reference to the recorder's own list: each message shows up here at once, and clearing it
    // clears the recorder.
    QStringList& Messages = Boites->Boites;
};

} // namespace

TEST_F(VerificationsEnvoiMail, CompleteSettingsAreAskedBeforeTheSendMethod)
{
    // incomplete, cancelled: a silent abort carrying the reason, no message
    Editeur->Reponses = {false};
    try {
        GetParametresEnvoiEmailComplets(Stockage.Get());
        // Reached only if no exception came; it records the failure and lets the test go on.
        ADD_FAILURE() << "pas d'abandon";
    } catch (const EAbort& e) {
        EXPECT_EQ(TexteException(e), QStringLiteral("Les paramètres d'envoi des e-mails sont incomplets."));
    }
    EXPECT_TRUE(Messages.isEmpty());
    // Neither bit is set: this path never asks to hide the mail copy, and the store's options do
    // not contain the editor flag.
    EXPECT_EQ(Editeur->Flags, QList<uint32_t>{0u});

    // complete, the OAuth refresh failed: its message, then the editor; cancelled: the abort
    Stockage->SetParametresSmtp(TEditeurEssai::Complets());
    Stockage->EtatJetons = TypeEtatJetonsOAuth::ejoEchecActualisation;
    // Back to 0 so that the next opening reads the first answer, False, again and the count below
    // covers this step alone.
    Editeur->Ouvertures = 0;
    try {
        GetParametresEnvoiEmailComplets(Stockage.Get());
        ADD_FAILURE() << "pas d'abandon";
    } catch (const EAbort& e) {
        EXPECT_EQ(TexteException(e), QStringLiteral("L'actualisation des jetons OAuth pour l'envoi des e-mails a échoué."));
    }
    // The refresh was asked with waiting, the argument GetParametresEnvoiEmailComplets passes.
    EXPECT_TRUE(Stockage->Attendu);
    EXPECT_EQ(Messages, QStringList{"L'actualisation des jetons OAuth pour l'envoi des e-mails a échoué."});
    EXPECT_EQ(Editeur->Ouvertures, 1);

    // complete and fresh: no editor, the store's method
    Stockage->EtatJetons = TypeEtatJetonsOAuth::ejoJetonsValides;
    Editeur->Ouvertures = 0;
    EXPECT_NO_THROW(GetParametresEnvoiEmailComplets(Stockage.Get()));
    EXPECT_EQ(Editeur->Ouvertures, 0);
    // One request over all three calls: the two aborted ones ended before reaching the send
    // method.
    EXPECT_EQ(Stockage->MethodesDemandees, 1);
}

TEST_F(VerificationsEnvoiMail, OutsideRecipientsAreAskedOnceSortedAndDistinct)
{
    QStringList questions;
    int32_t reponse = 1;
    // The function reads reponse by reference at the time of the question, so changing the
    // variable later changes the answer. With 1 the check passes; with 2 it refuses.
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
    // Complets has exactly one account, so index 0 exists. The account in use is set to the same
    // address, which makes the sender internal.
    interne.ComptesExpediteur.InfoExpediteurs[0].NomEtAdresse.Adresse = QStringLiteral("support@velloria-works.fr");
    interne.ComptesExpediteur.CompteUtilise = QStringLiteral("support@velloria-works.fr");
    // an outside sender is not protected; an internal one is, case by case
    EXPECT_FALSE(instanciateur->Instancier(TEditeurEssai::Complets()));
    const RefPtr<IProtectionEnvoi> protection = instanciateur->Instancier(interne);
    ASSERT_TRUE(protection);

    // Each inner list becomes one mail, and each of its addresses a direct recipient of that mail.
    auto remplir = [](TListeCourriersHtml& AListe, const QList<QStringList>& ACourriers) {
        for (const QStringList& adresses : ACourriers) {
            auto c = std::make_unique<TCourrierHtml>(QStringLiteral("separateur"));
            for (const QString& a : adresses)
                c->AjouterDestinataireDeGenre(TypeNomEtAdresseEMail::Create({}, a), TypeGenreDestinataireEMail::gdeDirect);
            AListe.Ajouter(std::move(c));
        }
    };
    TListeCourriersHtml internes;
    // The second address is in a subdomain of the internal domain and counts as internal too: no
    // question is asked.
    remplir(internes, {{"a@velloria-works.fr", "b@compta.velloria-works.fr"}});
    protection->SetCourriers(&internes);
    EXPECT_TRUE(protection->Verifier());
    EXPECT_TRUE(questions.isEmpty());

    TListeCourriersHtml externes;
    // Four recipients in two mails: the internal one is left out and zoe, present in both, is
    // named once. The single question lists bob before zoe although zoe comes first in the mails.
    remplir(externes, {{"zoe@lycee.fr", "a@velloria-works.fr"}, {"bob@college.fr", "zoe@lycee.fr"}});
    protection->SetCourriers(&externes);
    EXPECT_TRUE(protection->Verifier());
    ASSERT_EQ(questions.size(), 1);
    EXPECT_EQ(questions[0], QStringLiteral("Veuillez confirmer ou annuler l'envoi de courriers électroniques à ces adresses : "
                                           "bob@college.fr, zoe@lycee.fr"));
    // The same mails are checked again, now with a refusal.
    reponse = 2;
    EXPECT_FALSE(protection->Verifier());
}

// Before a feature sends: settings the server sends with, or complete ones, pass without a word;
// otherwise the message and the editor, again while what the editor kept is still incomplete.
TEST_F(VerificationsEnvoiMail, TheSmtpCheckOpensTheEditorUntilTheSettingsAreComplete)
{
    struct TCas
    {
        // Nom labels a failing row. Messages is the expected number of message boxes and also of
        // editor openings, since each opening follows one message.
        const char* Nom;
        bool SurLeServeur;
        bool Complets;
        QList<bool> Reponses;
        QList<bool> Completer;
        int Messages;
        bool Resultat;
    };
    // Fourth row traced: message, opening 0 confirmed with nothing completed, still incomplete;
    // message, opening 1 completes and confirms, so True after 2 messages. In the fifth, opening 1
    // is cancelled: False, also after 2.
    const TCas cas[] = {
        {"sent by the server, nothing set here", true, false, {}, {}, 0, true},
        {"complete", false, true, {}, {}, 0, true},
        {"editor cancelled at once", false, false, {false}, {}, 1, false},
        {"confirmed twice, completed the second time", false, false, {true, true}, {false, true}, 2, true},
        {"confirmed incomplete, then cancelled", false, false, {true, false}, {false, false}, 2, false},
    };
    for (const TCas& c : cas) {
        // a store of its own, in memory, where the server may send
        const RefPtr<TStockageEssai> stockage(NewObject<TStockageEssai>(TypeGenreStockageParametresInternet::gspFichiersParametres, 0,
                                                                        NewObject<TDossierEssai>(Dossier.path()), nullptr, nullptr,
                                                                        nullptr, nullptr));
        // All rows share the fixture's editor, hence its lists and count set anew below.
        stockage->SetEditeurParametresEMails(Editeur.Get());
        // New strategies for each row, so no row starts from the accounts or server settings of
        // the previous one.
        stockage->SetStrategieComptesExpediteur(NewObject<TComptesEnMemoire>());
        stockage->SetStrategieConfigSmtp(NewObject<TConfigEnMemoire>());
        // The check takes no store as argument; it finds the one registered here.
        TSingletonDictionnaireExtensions::GetDictionnaireExtensions()->Ajouter<IStockageParametresInternet>(stockage.Get());
        TypeParametresSmtp p = c.Complets ? TEditeurEssai::Complets() : TypeParametresSmtp();
        // Set after the choice above, which replaces the whole value and would overwrite it.
        p.ComptesExpediteur.EnvoyerSurLeServeur = c.SurLeServeur;
        stockage->SetParametresSmtp(p);
        // Makes sure the store kept the flag. If it had dropped it, the first row would be testing
        // incomplete settings instead of sending by the server.
        ASSERT_EQ(stockage->GetParametresSmtp().ComptesExpediteur.EnvoyerSurLeServeur, c.SurLeServeur) << c.Nom;
        Editeur->Reponses = c.Reponses;
        Editeur->Completer = c.Completer;
        Editeur->Ouvertures = 0;
        Messages.clear();
        EXPECT_EQ(TUtilitaireMailSMTP::VerificationParamSMTP(), c.Resultat) << c.Nom;
        EXPECT_EQ(Messages, QStringList(c.Messages, QStringLiteral("Veuillez compléter vos paramètres de connexion au serveur de "
                                                                  "messagerie.")))
            << c.Nom;
        EXPECT_EQ(Editeur->Ouvertures, c.Messages) << c.Nom;
        // Taken out before the next row registers its own store under the same interface.
        TSingletonDictionnaireExtensions::SupprimerExtension(IStockageParametresInternet::IID);
        stockage->Fermer();
    }
}
