// A persisted base across two processes: the test server publishes its base through its
// instantiator; the console's base, attached to the server's interlocutor by its own
// instantiator, reads the server's base as a stream, follows the command flow the server sends
// after a change, and every call it makes carries its read-only flag in its annex data.
#include "communication/PosteCanalEssai_testsupport.h"
#include "database/base/BaseDistanteEssai_testsupport.h"
#include "database/base/BaseTransDistanteEssai_testsupport.h"
#include "network/PointDAttacheTubesNommes.h"
#include "testing/CheminsEssai.h"
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace {

struct BaseDeuxProcessus : ::testing::Test
{
    void SetUp() override
    {
        ASSERT_TRUE(Dossier.isValid());
        DefinirDossierSocketsLocaux(Dossier.path());
        PreparerCanalEssai();
        TGestionDonneesAnnexesEssai::DeclarerMetaInfoClasse();
        Serveur = std::make_unique<TProcessusEssai>(CheminEssai(SERVEUR_BASE_ESSAI), QStringList{Dossier.path(), Nom});
        ASSERT_TRUE(Serveur->Pret);
        Console = std::make_unique<TPosteCanalEssai>(false, Nom, AttributsBaseEssai);
        Console->Interlocuteur->Activer(true);
        ASSERT_TRUE(AttendreQue(Console->Attente.Get(), [this] {
            return bool(TrouverInterlocuteurConnecteAvecAttributs(Console->Interlocuteur.Get(), AttributsBaseEssai));
        }));
        Image = TrouverInterlocuteurConnecteAvecAttributs(Console->Interlocuteur.Get(), AttributsBaseEssai);

        Instanciateur = NewObject<TInstanciateurBaseJournalEssai>();
        Instanciateur->Interlocuteurs = {Image};
        Base = std::make_unique<TBaseInstanciee>(Instanciateur.Get());
        Transactions = NewObject<TFournisseurTransactionsEssai>(Base->Tables());
        TSetupBaseXi::SetBaseTrans(Base->Tables(), Transactions.Get());
        Base->Base()->SetVersionBase({2, 0}, false);
        Base->Base()->SetInterlocuteur(Console->Interlocuteur.Get());
    }
    void TearDown() override
    {
        Base.reset();
        Image = nullptr;
        if (Console) Console.reset();
        Serveur.reset();
        DefinirDossierSocketsLocaux(QString());
    }

    QStringList NomsGroupes() const
    {
        QStringList noms;
        TXiGroupesBaseEssai* t = Base->Tables()->Groupes;
        for (uint32_t n : t->Numeros()) noms.append(t->GetArticle(n).Nom);
        noms.sort();
        return noms;
    }

    QTemporaryDir Dossier;
    const QString Nom = QStringLiteral("EssaiBase");
    std::unique_ptr<TProcessusEssai> Serveur;
    std::unique_ptr<TPosteCanalEssai> Console;
    RefPtr<IInterlocuteur> Image;
    RefPtr<TInstanciateurBaseJournalEssai> Instanciateur;
    std::unique_ptr<TBaseInstanciee> Base;
    RefPtr<TFournisseurTransactionsEssai> Transactions;
};

} // namespace

TEST_F(BaseDeuxProcessus, TheConsoleReadsFollowsAndTellsItsReadOnlyState)
{
    TNetBase* base = Base->Base();
    // the base takes the server's interlocutor as its connection, with its own context
    Instanciateur->ApresLectureFlux(base);
    EXPECT_EQ(base->GetConnexionAlternative(), Image);
    EXPECT_EQ(Image->GetContexteSerialisation(), base->GetContexteSerialisation());
    EXPECT_EQ(Base->Tables()->Interlocuteur(), Image.Get());
    const auto annexes = dynamic_cast<TGestionDonneesAnnexesNetBase*>(Image->GetGestionDonneesAnnexes().Get());
    ASSERT_NE(annexes, nullptr);
    EXPECT_EQ(annexes->NetBase(), base);
    const RefPtr<IServiceBaseDistanteEssai> service = Image->GetListeProxies()->GetService<IServiceBaseDistanteEssai>();
    ASSERT_TRUE(service);
    // the base's calls go under the session key, as after a login
    const QByteArray cle = QByteArrayLiteral("clé de session");
    Image->GetListeProxies()->GetService<IServiceEssaiCanal>()->Authentifier(cle);
    DefinirCleSessionCanal(Image.Get(), cle);

    // the server's base, read as a stream
    {
        TBytesStream flux(service->Flux());
        TBinaryFormatter f(QStringConverter::Utf8, &flux, false);
        f.SetContexteSerialisation(base->GetContexteSerialisation().Get());
        base->GetNetDonnee(QStringLiteral("GROUPES"))->Deserialiser(&f, TFSTout::Classe());
    }
    EXPECT_EQ(NomsGroupes(), QStringList({"Direction", "Professeurs"}));

    // a change on the server comes back as a command flow the console replays
    const QByteArray commandes = service->AjouterGroupe(QStringLiteral("Vie scolaire"));
    ASSERT_FALSE(commandes.isEmpty());
    base->Journal()->LireCommandes(commandes, Base->Tables()->GestionnaireInvocateurs(), false, false);
    EXPECT_EQ(NomsGroupes(), QStringList({"Direction", "Professeurs", "Vie scolaire"}));

    // each call carried the console base's read-only flag (the first calls, made before the
    // handler came with the proxies, carried none)
    Transactions->LectureSeule = true;
    const QString vus = service->LecturesSeulesVues();
    EXPECT_EQ(vus, QString(vus.size() - 1, u'0') + u'1');
    EXPECT_GE(vus.size(), 3);   // at least the stream, the change and this call
    Transactions->LectureSeule = false;
    EXPECT_EQ(service->LecturesSeulesVues(), vus + u'0');
    EXPECT_TRUE(Console->Erreurs.isEmpty()) << Console->Erreurs.join('\n').toStdString();

    // the base goes: its connection is withdrawn from the server's interlocutor
    Base.reset();
    EXPECT_EQ(Image->GetContexteSerialisation(), nullptr);
}

// The transactional base across two processes: the console's copy, read from the server's
// stream, follows the flows the server's controller sends as notifications of the channel
// after each commit, and ends equal to the server's base; the file the server appended to
// reads back as the same base.
TEST(BaseTransDeuxProcessus, TheConsoleCopyFollowsTheNotifiedFlows)
{
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    DefinirDossierSocketsLocaux(dossier.path());
    PreparerCanalEssai();
    DeclarerClassesNetBaseTrans();
    const QString nom = QStringLiteral("EssaiBaseTrans");
    const QString chemin = dossier.filePath(QStringLiteral("serveur.base"));
    auto serveur = std::make_unique<TProcessusEssai>(CheminEssai(SERVEUR_BASE_ESSAI),
                                                     QStringList{dossier.path(), nom, QStringLiteral("trans"), chemin});
    ASSERT_TRUE(serveur->Pret);
    auto console = std::make_unique<TPosteCanalEssai>(false, nom, AttributsBaseTransEssai);
    console->Interlocuteur->Activer(true);
    ASSERT_TRUE(AttendreQue(console->Attente.Get(), [&] {
        return bool(TrouverInterlocuteurConnecteAvecAttributs(console->Interlocuteur.Get(), AttributsBaseTransEssai));
    }));
    RefPtr<IInterlocuteur> image = TrouverInterlocuteurConnecteAvecAttributs(console->Interlocuteur.Get(), AttributsBaseTransEssai);

    const RefPtr<TInstanciateurTransEssai> instanciateur(NewObject<TInstanciateurTransEssai>());
    instanciateur->AvecArticlesInitiaux = false;
    auto copie = std::make_unique<TBaseTransInstanciee>(instanciateur.Get());
    TNetBaseTransEssai* base = copie->Base();
    // the server's services, and its notifications bound to the console's own invokers
    image->RecupererProxiesDistants(console->Interlocuteur->GetGestionnaireInvocateursMultiplesCS());
    const RefPtr<IServiceBaseTransEssai> service = image->GetListeProxies()->GetService<IServiceBaseTransEssai>();
    ASSERT_TRUE(service);
    {
        TBytesStream flux(service->Base());
        TBinaryFormatter f(QStringConverter::Utf8, &flux, false);
        RefPtr<IResultat> r;
        base->LireBaseDepuisStream(r, &f, nullptr, nullptr, 0);
    }
    // the receiver of the server's flows, owned by the base, subscribed to the invokers of the
    // base's interlocutor
    base->SetInterlocuteur(console->Interlocuteur.Get());
    NewObject<TGestionNotificationsCommandesModifications>(copie->Tables(), base->Journal());
    for (int32_t lot : {1, 4, 7}) service->Valider(lot);
    const QString attendu = service->Contenu();
    EXPECT_TRUE(attendu.contains(QStringLiteral("groupe 3 v6")));
    EXPECT_FALSE(attendu.contains(QStringLiteral("jamais")));
    EXPECT_TRUE(AttendreQue(console->Attente.Get(), [&] { return ContenuEssai(copie->Tables()).join(u'|') == attendu; }))
        << ContenuEssai(copie->Tables()).join(u'|').toStdString() << "\n" << attendu.toStdString();
    EXPECT_TRUE(console->Erreurs.isEmpty()) << console->Erreurs.join('\n').toStdString();

    base->SetInterlocuteur(nullptr);
    image->DesabonnerProxies(console->Interlocuteur->GetGestionnaireInvocateursMultiplesCS());
    copie.reset();
    image = nullptr;
    console.reset();
    serveur.reset();
    DefinirDossierSocketsLocaux(QString());

    // what the server appended reads back as the base the console followed
    const RefPtr<TInstanciateurTransEssai> lecteur(NewObject<TInstanciateurTransEssai>());
    lecteur->AvecArticlesInitiaux = false;
    TBaseTransInstanciee relue(lecteur.Get());
    RefPtr<IResultat> r;
    relue.Base()->LireBaseDepuisFichiers(r, chemin, {TypeModeOuvertureFichier::GOF_LectureSeule}, nullptr, 0, 0,
                                         TypeProduitVelloriaWorks::PVW_MD, false);
    EXPECT_EQ(ContenuEssai(relue.Tables()).join(u'|'), attendu);
}
