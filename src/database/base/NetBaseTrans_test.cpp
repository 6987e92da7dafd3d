// The transactional persisted base: commands kept by transactions and handed to the controller,
// the parameter items and the persistence of parameter groups, the bounded backup recovery.
#include "communication/GestionnaireInvocateursMultiplesCS.h"
#include "communication/Interlocuteur.h"
#include "database/base/NetBaseTransEssai_testsupport.h"
#include "database/base/NetDatabaseFormatter.h"
#include "serialisation/invocation/ProxyServiceInvocable.h"
#include "testing/MessageException.h"
#include "testing/TailleFichiersLimitee.h"
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstring>
#include <gtest/gtest.h>

// A service with a single method, so that a notification command can name it by its IID and carry
// one int32_t as its whole parameter block.
#define VW_SERVICE_INotifBaseTransEssai(METHODE) METHODE(void, Signaler, (int32_t, AValeur))
VW_SERVICE_INVOCABLE(INotifBaseTransEssai, "{C3A90E57-14D2-4B86-9F0B-6E2D71A8C5F4}", VW_SERVICE_INotifBaseTransEssai)

namespace {

class TAbonneNotifBaseTransEssai : public TAvecInterfaces<TObjetInterfacable, INotifBaseTransEssai>
{
    VW_CLASS(TAbonneNotifBaseTransEssai, TObjetInterfacable)
public:
    TAbonneNotifBaseTransEssai() : inherited(true) {}
    void Signaler(int32_t AValeur) override { Recues << AValeur; }
    // Values in order of arrival; an empty list is the proof that nothing was delivered.
    QList<int32_t> Recues;
};

// Sends one old name to the groups' item, every other name elsewhere.
class TTranslateurNomsEssai : public TAvecInterfaces<TObjetInterfacable, INetTranslateurNomNetDonnee>
{
    VW_CLASS(TTranslateurNomsEssai, TObjetInterfacable)
public:
    TTranslateurNomsEssai() : inherited(true) {}
    QString TranslaterNomNetDonnee(const QString& ANom) override
    {
        // A current name is diverted too: "GROUPES" becomes "AILLEURS GROUPES", which no item
        // bears, so translating can also make a good target unknown.
        return ANom == QLatin1String("ANCIEN") ? QStringLiteral("GROUPES") : QStringLiteral("AILLEURS ") + ANom;
    }
};

// Answers a recovery request with Reponse and counts it, but touches no file: a base told that its
// backup was restored finds the same bytes when it reads again.
struct TRecuperationEssai : TAvecInterfaces<TObjetInterfacable, IGestionnaireRecuperationBackup>
{
    VW_CLASS(TRecuperationEssai, TObjetInterfacable)
public:
    TRecuperationEssai() : inherited(true) {}
    bool RecupererBackup(const QString&, IInformationApplication*, TypeProduitVelloriaWorks, const TypeVersion&,
                         IProgression*) override
    {
        ++Appels;
        return Reponse;
    }
    int32_t Appels = 0;
    bool Reponse = true;
};

// Each test starts from a base created in a temporary folder, open, locked and linked to a
// counting controller. Monde is declared after Instanciateur, so the base is destroyed before the
// instantiator that made it.
struct BaseTransTest : ::testing::Test
{
    QTemporaryDir Dossier;
    RefPtr<TInstanciateurTransEssai> Instanciateur{NewObject<TInstanciateurTransEssai>()};
    std::unique_ptr<TBaseTransInstanciee> Monde;
    RefPtr<TControleurFichierEssai> Controleur;
    QString Nom;

    void SetUp() override
    {
        Nom = Dossier.filePath("base.base");
        Monde = std::make_unique<TBaseTransInstanciee>(Instanciateur.Get());
        Base()->CreerEtOuvrir(Nom, {}, nullptr, 0, 0, TypeProduitVelloriaWorks::PVW_MD);
        Controleur = NewObject<TControleurFichierEssai>(Base());
        Base()->SetControleur(Controleur.Get(), nullptr);
        // Changes of an unlocked base are not journalled (the first test has a case for it), so
        // without this line the controller would receive no batch.
        Base()->SetVerrouillee(true);
    }
    void TearDown() override
    {
        // The base lets go of its controller before it is freed. Base() goes through Monde, so a
        // test that drops Monde has to make another one before it ends.
        Base()->SetControleur(nullptr, nullptr);
        Monde.reset();
    }
    TNetBaseTransEssai* Base() const { return Monde->Base(); }
    TBaseXiEssai* Tables() const { return Monde->Tables(); }
    // Asked of the disk at each call, so it tells what the file holds at that moment and not what
    // the base believes it wrote.
    int64_t Taille() const { return QFileInfo(Nom).size(); }
};

} // namespace

TEST_F(BaseTransTest, CommittedChangesReachTheControllerOnceAndRolledBackOnesNever)
{
    const int64_t t0 = Taille();
    struct Cas
    {
        const char* Nom;
        std::function<void(BaseTransTest&)> Action;
        // One number per batch, its count of commands: {2} is a single batch of two commands,
        // which differs from {1, 1}, and {} is no batch at all.
        std::vector<qsizetype> Lots;   // what the controller receives
    };
    const Cas cas[] = {
        {"hors transaction", [](BaseTransTest& T) { T.Tables()->Groupe(QStringLiteral("A")); }, {1}},
        {"lecture (état 0)",
         [](BaseTransTest& T) {
             // Changes made in this state count as content being read, which the file already has;
             // journalling them would append them a second time.
             T.Base()->EntrerEtat(EtatsNetBase::LectureContenu);
             T.Tables()->Groupe(QStringLiteral("B"));
             T.Base()->SortirEtat(EtatsNetBase::LectureContenu);
         },
         {}},
        {"écriture (état 1)",
         [](BaseTransTest& T) {
             T.Base()->EntrerEtat(EtatsNetBase::Ecriture);
             T.Tables()->Groupe(QStringLiteral("C"));
             T.Base()->SortirEtat(EtatsNetBase::Ecriture);
         },
         {}},
        {"avant chargement",
         [](BaseTransTest& T) {
             // The state is put back at the end of the case: left out, the following cases would
             // run on a base that is not loaded and would journal nothing.
             T.Base()->SortirEtat(EtatsNetBase::Chargee);
             T.Tables()->Groupe(QStringLiteral("D"));
             T.Base()->EntrerEtat(EtatsNetBase::Chargee);
         },
         {}},
        {"base non verrouillée",
         [](BaseTransTest& T) {
             T.Base()->SetVerrouillee(false);
             T.Tables()->Groupe(QStringLiteral("E"));
             T.Base()->SetVerrouillee(true);
         },
         {}},
        {"transaction vide", [](BaseTransTest& T) { T.Base()->DebuterTransaction(false)->Commit(); }, {}},
        {"suppression d'une liste vide",
         [](BaseTransTest& T) { EXPECT_EQ(T.Base()->Item(QStringLiteral("GROUPES"))->SupprimerArticles({}), nullptr); },
         {}},
        {"imbriquée validée puis externe annulée",
         [](BaseTransTest& T) {
             const auto externe = T.Base()->DebuterTransaction(false);
             T.Tables()->Groupe(QStringLiteral("F"));
             const auto interne = externe->DebuterSousTransaction();
             T.Tables()->Groupe(QStringLiteral("G"));
             // Hands G's command to the outer transaction and nothing more, so the rollback on the
             // next line still takes back F and G together.
             interne->Commit();
             externe->Rollback();
         },
         {}},
        {"imbriquée puis externe validées : un lot dans l'ordre",
         [](BaseTransTest& T) {
             const auto externe = T.Base()->DebuterTransaction(false);
             T.Tables()->Groupe(QStringLiteral("H"));
             const auto interne = externe->DebuterSousTransaction();
             T.Tables()->Groupe(QStringLiteral("I"));
             interne->Commit();
             // Looked at between the two commits: the inner one must not let anything reach the
             // controller.
             EXPECT_TRUE(T.Controleur->Lots.isEmpty());
             externe->Commit();
         },
         {2}},
        {"lecture seule",
         [](BaseTransTest& T) {
             const auto t = T.Base()->DebuterTransaction(true);
             // A read-only transaction counts as one use of the base, and ending it by a rollback
             // gives that use back.
             EXPECT_EQ(T.Base()->CompteurUtilisation(), 1);
             EXPECT_TRUE(T.Base()->EstEnLectureSeule());
             t->Rollback();
             EXPECT_EQ(T.Base()->CompteurUtilisation(), 0);
         },
         {}},
    };
    for (const Cas& c : cas) {
        Controleur->Lots.clear();
        const int64_t avant = Taille();
        c.Action(*this);
        EXPECT_EQ(std::vector<qsizetype>(Controleur->Lots.begin(), Controleur->Lots.end()), c.Lots) << c.Nom;
        // Batch and file growth must go together: a batch that leaves the size unchanged fails
        // here, and so does growth without a batch.
        EXPECT_EQ(Taille() > avant, !c.Lots.empty()) << c.Nom;
        // A transaction left open by one case would keep back the commands of the next ones.
        EXPECT_FALSE(Base()->EstEnTransaction()) << c.Nom;
    }
    EXPECT_GT(Taille(), t0);

    // in memory every change not rolled back is there; the file read back has only the saved
    // base and the journalled changes
    const auto groupes = [](TBaseXiEssai* ABase) {
        QStringList n;
        // Keeps what follows the first space, so "G3 A" gives "A". The comparison is on names and
        // does not depend on the identifiers the groups received.
        for (const QString& s : ContenuEssai(ABase))
            if (s.startsWith(QLatin1Char('G'))) n << s.section(QLatin1Char(' '), 1);
        n.sort();
        return n;
    };
    // F and G are missing because the rollback undid them in the tables too, not just in the list
    // of commands.
    EXPECT_EQ(groupes(Tables()), QStringList({"A", "Administrateurs", "B", "C", "D", "E", "H", "I"}));
    Base()->SetControleur(nullptr, nullptr);
    // Frees the first base before another one reads the same file.
    Monde.reset();
    TBaseTransInstanciee lue(Instanciateur.Get());
    RefPtr<IResultat> r;
    lue.Base()->LireBaseDepuisFichiers(r, Nom, {}, nullptr, 0, 0, TypeProduitVelloriaWorks::PVW_MD, false);
    EXPECT_EQ(groupes(lue.Tables()), QStringList({"A", "Administrateurs", "H", "I"}));
    // TearDown calls Base(), which needs a Monde.
    Monde = std::make_unique<TBaseTransInstanciee>(Instanciateur.Get());
}

TEST_F(BaseTransTest, LeavingRollsBackEveryTransactionAndReplaysAreRefusedMeanwhile)
{
    ASSERT_TRUE(Base()->Entrer());
    // Both transactions stay referenced until the end of the test, so it is Sortir that rolls them
    // back and not their release.
    const auto externe = Base()->DebuterTransaction(false);
    Tables()->Groupe(QStringLiteral("A"));
    const auto interne = externe->DebuterSousTransaction();
    Tables()->Groupe(QStringLiteral("B"));

    // a command from elsewhere while they run
    TCommandeModificationArticleElementaire c(Base()->Item(QStringLiteral("GROUPES")), 0, 1);
    // Applying the command now would mix a change from elsewhere with changes that a rollback may
    // still undo, so the sender gets an exception instead.
    EXPECT_EQ(MessageDe([&] { Base()->Item(QStringLiteral("GROUPES"))->ExecuterCommande(&c); }),
              "EExceptionTraitementCommandeSousTransaction: Tentative de modification de la base pendant une transaction.");

    Base()->Sortir();
    EXPECT_FALSE(Base()->EstEnTransaction());
    // The initial articles alone remain: A from the outer transaction and B from the inner one are
    // both undone.
    EXPECT_EQ(ContenuEssai(Tables()), QStringList({"G1 Administrateurs", "U1 admin 0"}));
    EXPECT_TRUE(Controleur->Lots.isEmpty());

    Base()->SetBaseXiDistante(true);
    EXPECT_EQ(MessageDe([&] { Base()->DebuterTransaction(false); }),
              "Exception: Il est impossible de démarrer une transaction sur une base distante.");
    // The refusal concerns read-write transactions; a read-only one still starts on a remote base,
    // and is ended at once.
    Base()->DebuterTransaction(true)->Rollback();
}

TEST_F(BaseTransTest, ParameterGroupsArePersistedThroughTheirItem)
{
    TNetParametresBase* psm = Base()->ParametresBase->Dictionnaire().GetParametre(QStringLiteral("PSM"));
    ASSERT_NE(psm, nullptr);
    // The group in memory must lead back to this persisted group and to this base. The casts pick
    // the interface pointer to compare, as an object with several interfaces has a different
    // address for each.
    EXPECT_EQ(Tables()->Parametres->GetPersistance(), static_cast<IPersistanceParametresBase*>(psm));
    EXPECT_EQ(Tables()->Parametres->GetBaseTrans(), static_cast<IBaseTrans*>(Base()));

    // the tag, whatever its case; another one is a reader out of step
    for (const auto& [tag, attendu] : std::initializer_list<std::pair<QString, std::string>>{
             {QStringLiteral("psm"), "(rien)"},
             {QStringLiteral("PSM"), "(rien)"},
             {QStringLiteral("PSX"), "EExceptionLectureFichier: Nom de paramètres de base incorrect (décalage ?)"}}) {
        TBinaryFormatter f;
        f.EcrireString(tag);
        // Back to the start, otherwise the reader would begin after the tag just written.
        f.GetFlux()->SetPosition(0);
        EXPECT_EQ(MessageDe([&] { psm->Deserialiser(&f); }), attendu) << tag.toStdString();
    }

    // a change on the locked base is journalled as a parameter command, and replays
    Tables()->Parametres->SetTaille(12);
    // One setter call gives one batch of one command, without any explicit transaction.
    EXPECT_EQ(Controleur->Lots, QList<qsizetype>({1}));
    // Both commands set the same parameter and differ in the group's name and the value, so the
    // value read afterwards tells which of them was applied.
    TCommandeModificationParametreBase connu(Base()->ParametresBase.get(), QStringLiteral("PSM"), 0,
                                             {RefPtr<ICustomParametre>(CreerParametreInteger(20, QStringLiteral("ATaille")).Get())});
    TCommandeModificationParametreBase inconnu(Base()->ParametresBase.get(), QStringLiteral("XYZ"), 0,
                                               {RefPtr<ICustomParametre>(CreerParametreInteger(30, QStringLiteral("ATaille")).Get())});
    // A group that this base does not have is passed over: no result, no exception, and the size
    // stays at 12.
    EXPECT_EQ(Base()->ParametresBase->ExecuterCommande(&inconnu), nullptr);
    EXPECT_EQ(Tables()->Parametres->Taille, 12);
    Base()->ParametresBase->ExecuterCommande(&connu);
    EXPECT_EQ(Tables()->Parametres->Taille, 20);

    // PeutModifier: a change is told to the notifier unless the base reads its content
    Base()->SetVerrouillee(false);
    // The notifier has been in use since SetUp, so the count is compared with this starting value.
    const int32_t m0 = Instanciateur->Notificateur->Modifications;
    EXPECT_TRUE(psm->PeutModifier());
    Base()->EntrerEtat(EtatsNetBase::LectureContenu);
    EXPECT_TRUE(psm->PeutModifier());
    Base()->SortirEtat(EtatsNetBase::LectureContenu);
    // Both calls were allowed but one was told: the call made while the content is being read
    // leaves the count alone.
    EXPECT_EQ(Instanciateur->Notificateur->Modifications, m0 + 1);
    Base()->SetVerrouillee(true);
    EXPECT_FALSE(psm->PeutModifier());
    EXPECT_EQ(psm->GetNomFichierBase(), Base()->GetNomFichier());
    EXPECT_TRUE(psm->GetIndicateurBase());

    // a copy base leaves the groups to the base it copies
    {
        // The copy works over the same tables, so making it could redirect the group to the copy's
        // own parameter item; the checks inside the block exclude that.
        std::unique_ptr<TNetBase, FreeObjectDeleter> copie(Base()->Copie());
        EXPECT_NE(static_cast<TNetBaseTransEssai*>(copie.get())->ParametresBase, nullptr);
        EXPECT_EQ(Tables()->Parametres->GetPersistance(), static_cast<IPersistanceParametresBase*>(psm));
        EXPECT_EQ(Tables()->BaseTrans(), static_cast<IBaseTrans*>(Base()));
    }
    // Checked again with the copy freed: its destruction must not detach the tables from the base
    // it was copied from.
    EXPECT_EQ(Tables()->Parametres->GetPersistance(), static_cast<IPersistanceParametresBase*>(psm));
    EXPECT_EQ(Tables()->Parametres->GetBaseTrans(), static_cast<IBaseTrans*>(Base()));
}

TEST_F(BaseTransTest, ARecoveredBackupIsReadOnceThenTheReadIsAbandoned)
{
    // a base written by an older program, with commands appended after its save
    const QString ancienne = Dossier.filePath("ancienne.base");
    {
        const RefPtr<TInstanciateurTransEssai> vieux(NewObject<TInstanciateurTransEssai>());
        // Replaces the program information before any base is made, so the file is created and
        // saved under this older version.
        vieux->Information = InformationApplicationEssai({8, 9, 0, 0});
        TBaseTransInstanciee m(vieux.Get());
        m.Base()->CreerEtOuvrir(ancienne, {}, nullptr, 0, 0, TypeProduitVelloriaWorks::PVW_MD);
        const RefPtr<TControleurFichierEssai> c(NewObject<TControleurFichierEssai>(m.Base()));
        m.Base()->SetControleur(c.Get(), nullptr);
        m.Base()->SetVerrouillee(true);
        m.Tables()->Groupe(QStringLiteral("Profs"));
        // The controller is let go here because the base it serves is freed at the end of this
        // block.
        m.Base()->SetControleur(nullptr, nullptr);
    }
    const RefPtr<TRecuperationEssai> recuperation(NewObject<TRecuperationEssai>());
    TBaseTransInstanciee lue(Instanciateur.Get());
    lue.Base()->SetGestionnaireRecuperationBackup(recuperation.Get());
    RefPtr<IResultat> r;
    const auto lire = [&] {
        lue.Base()->LireBaseDepuisFichiers(r, ancienne, {}, nullptr, 0, 0, TypeProduitVelloriaWorks::PVW_MD, false);
    };
    // the "restored" file is the same: one more read, then the abandonment
    EXPECT_EQ(MessageDe(lire).rfind("EExceptionAbandonLecture", 0), 0u);
    // One request although the file was read twice: the second read meets the same old file and
    // must not ask again. With a handler that keeps answering true, asking each time would never
    // end.
    EXPECT_EQ(recuperation->Appels, 1);
    // With recovery refused the read is abandoned as well, and the count goes from 1 to 2, so a
    // new call of the read has the right to ask once again.
    recuperation->Reponse = false;
    EXPECT_EQ(MessageDe(lire).rfind("EExceptionAbandonLecture", 0), 0u);
    EXPECT_EQ(recuperation->Appels, 2);
    EXPECT_FALSE(lue.Base()->EstChargee());
}

TEST_F(BaseTransTest, NotificationsOfAFileAreNeverDeliveredThoseOfALiveFlowAre)
{
    const RefPtr<TInterlocuteur> ici(NewObject<TInterlocuteur>(1));
    // The command is built against the notification item of the first base, then used as bytes
    // alone, since that base is freed before the reading.
    TCommandeNotification no(Base()->Notifications.get());
    no.FGuidService = INotifBaseTransEssai::IID;
    no.FIndiceMethode = 3;
    const int32_t valeur = 7;
    // The four bytes of the value itself are the parameters, matching the service's single
    // int32_t.
    no.FParametres = QByteArray(reinterpret_cast<const char*>(&valeur), 4);
    no.FAutorisations = TCommandeNotification::AutorisationNotificationCS;
    // Addressed to the very interlocutor given to the base below; with any other recipient, a
    // missing delivery would prove nothing.
    no.FDestinataires = {ici->GetIdentifiant()};
    // Serialised once: the same bytes go into the file and are later read as a live flow, so the
    // route alone explains the different outcomes.
    const QByteArray flux = Base()->Journal()->SerialiserCommande(&no).Flux;
    TypeCommandeSerialisee dansFichier{flux, {}};
    // The file is the one destination set, and the write on the next line goes straight to it
    // without passing through the controller.
    dansFichier.Actions.Inclure(TypeActionCommandeSerialisee::ACS_EcritureDansFichier);
    Base()->Fichier()->EcrireCommandes({dansFichier});
    Base()->SetControleur(nullptr, nullptr);
    Monde.reset();

    // the base is read with its file's notification, then gets its handler
    Monde = std::make_unique<TBaseTransInstanciee>(Instanciateur.Get());
    Base()->SetInterlocuteur(ici.Get());
    RefPtr<IResultat> r;
    Base()->LireBaseDepuisFichiers(r, Nom, {}, nullptr, 0, 0, TypeProduitVelloriaWorks::PVW_MD, false);
    // The notification in the file does not prevent loading. The subscriber arrives after this
    // read, so the absence of delivery is checked with a separate command below.
    EXPECT_TRUE(Base()->EstChargee());
    TGestionnaireInvocateursMultiplesCS* cs = ici->GetGestionnaireInvocateursMultiplesCS();
    const auto proxy = TProxyGeneriqueServiceInvocable::Pour<INotifBaseTransEssai>();
    cs->AjouterProxy(proxy.Get(), TypeAssocProxyInvocateurMultiple::apiProxyDelencheInvocateur);
    const RefPtr<TAbonneNotifBaseTransEssai> abonne(NewObject<TAbonneNotifBaseTransEssai>());
    cs->GetInvocateur<INotifBaseTransEssai>()->Abonner(abonne.Get(), false);

    // as a file's command reaches the item: never delivered; in a live flow: delivered
    TCommandeNotification commeLue(Base()->Notifications.get());
    // The fields are copied one by one so that this command equals the one in the flow, recipients
    // and authorisations included; it was simply not received from a live flow.
    commeLue.FGuidService = no.FGuidService;
    commeLue.FIndiceMethode = 3;
    commeLue.FParametres = no.FParametres;
    commeLue.FAutorisations = no.FAutorisations;
    commeLue.FDestinataires = no.FDestinataires;
    // Applying it reports no error: an undelivered notification is a normal outcome and must not
    // stop the reading of a file.
    EXPECT_EQ(commeLue.Appliquer(), nullptr);
    EXPECT_TRUE(abonne->Recues.isEmpty());
    Base()->Journal()->LireCommandes(flux, nullptr, false, true);
    // Exactly one 7: neither the earlier reading of the file nor commeLue left a delivery pending.
    EXPECT_EQ(abonne->Recues, QList<int32_t>({7}));

    // The links are taken apart before their ends go: first the base's link to the interlocutor,
    // then the subscriber, the proxy and the connection.
    Base()->SetInterlocuteur(nullptr);
    cs->GetInvocateur<INotifBaseTransEssai>()->DesabonnerTout();
    cs->ViderListeProxies();
    ici->SetConnecte(false);
}

// A batch's commands each go where their actions say: the file frames its own, the copies get
// theirs, whether both take the same commands or not.
TEST_F(BaseTransTest, TheFileAndTheCopiesEachGetTheCommandsOfABatchMeantForThem)
{
    using A = TypeActionCommandeSerialisee;
    // Three sets of destinations: file and copies, file alone, copies alone.
    const TypeActionsCommandeSerialisee deux{A::ACS_EcritureDansFichier, A::ACS_DiffusionClient};
    const TypeActionsCommandeSerialisee fichier{A::ACS_EcritureDansFichier};
    const TypeActionsCommandeSerialisee client{A::ACS_DiffusionClient};
    // The three contents have different lengths and letters, so a joined flow shows which commands
    // it has and in what order.
    const QByteArray a("commande a"), b("commande b, plus longue"), c("c");
    struct Cas
    {
        const char* Nom;
        QList<TypeCommandeSerialisee> Commandes;
        // The commands' bytes joined in batch order for each destination; an empty value means
        // that nothing may go there, not even a header.
        QByteArray DansLeFichier, Envoye;
    };
    const Cas cas[] = {
        {"les deux partout", {{a, deux}, {b, deux}}, a + b, a + b},
        {"mêlées", {{a, deux}, {b, fichier}, {c, client}}, a + b, a + c},
        {"une vide", {{a, deux}, {QByteArray(), fichier}, {c, deux}}, a + c, a + c},
        {"fichier seul", {{b, fichier}}, b, QByteArray()},
        {"copies seules", {{c, client}}, QByteArray(), c},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.Nom);
        QList<QByteArray> envoyes;
        // Set anew for each case because it writes into that case's own list.
        Controleur->Envoi = [&](const QByteArray& AFlux) { envoyes << AFlux; };
        const int64_t avant = Taille();
        Controleur->RecevoirCommandes(k.Commandes);
        QFile f(Nom);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        // Skips what the file had before the batch, so the earlier cases do not matter.
        const QByteArray ajoute = f.readAll().mid(avant);
        // One header covers the file's whole share instead of one per command. For the case with
        // an empty command the share is a, nothing, then c, hence the header of a + c followed by
        // a + c. Without a share, not even a header is written.
        EXPECT_EQ(ajoute, k.DansLeFichier.isEmpty() ? QByteArray() : TNetDatabaseFormatter::EnteteLot(k.DansLeFichier) + k.DansLeFichier);
        // The copies' share leaves in a single send, and when it is empty there is no send at all.
        EXPECT_EQ(envoyes, k.Envoye.isEmpty() ? QList<QByteArray>() : QList<QByteArray>({k.Envoye}));
    }
}

// Every creation and change of a table is journalled as a command made for it alone would be,
// whatever was journalled before it, also when a change is journalled while another is sent.
TEST_F(BaseTransTest, EachJournalledChangeIsWrittenAsItsOwnCommandWouldBe)
{
    TNetXiTrans* item = Base()->Item(QStringLiteral("GROUPES"));
    QList<QByteArray> envoyes;
    Controleur->Envoi = [&](const QByteArray& AFlux) { envoyes << AFlux; };
    // what a command made for that change alone writes, with a writer of its own
    TLectureEcritureCommandesModifications seul(nullptr, nullptr);
    const auto attendu = [&](uint8_t AGenre, uint32_t ANumero) {
        // Kind 0 is a creation and 1 a change, as the cases below use them. The command is new at
        // each call, so it carries nothing over from an earlier one.
        TCommandeModificationArticleElementaire c(item, AGenre, ANumero);
        return seul.SerialiserCommande(&c).Flux;
    };
    const auto modifier = [&](uint32_t ANumero, const QString& ANom) {
        TypeGroupeEssai g;
        // Reads the article first, so that the modification changes the name and leaves its other
        // fields as they are.
        Tables()->Groupes->TryGetArticle(ANumero, g);
        g.Nom = ANom;
        Tables()->Groupes->ModifierAvecControle(ANumero, g);
    };
    uint32_t a = 0;
    uint32_t b = 0;
    bool dedansFait = false;
    struct Cas
    {
        const char* Nom;
        std::function<void()> Action;
        // A function and not a list, because it has to run after Action: a and b receive their
        // numbers there, and the expected command must describe the article as it then stands.
        std::function<QList<QByteArray>()> Attendus;
    };
    // The sizes drop on purpose, from 300 letters to one and then to an empty name: bytes left
    // over from a longer command would show in the next flow.
    const Cas cas[] = {
        {"first creation", [&] { a = Tables()->Groupe(QString(300, QLatin1Char('a'))); }, [&] { return QList{attendu(0, a)}; }},
        {"a shorter creation after a long one", [&] { b = Tables()->Groupe(QStringLiteral("b")); },
         [&] { return QList{attendu(0, b)}; }},
        {"a change after creations", [&] { modifier(a, QString()); }, [&] { return QList{attendu(1, a)}; }},
        {"a creation after a change", [&] { b = Tables()->Groupe(QStringLiteral("c")); }, [&] { return QList{attendu(0, b)}; }},
        {"changes of two articles in turn",
         [&] {
             // Two changes outside a transaction, so two separate sends are expected, each with
             // its own article.
             modifier(a, QStringLiteral("a2"));
             modifier(b, QString(40, QLatin1Char('c')));
         },
         [&] { return QList{attendu(1, a), attendu(1, b)}; }},
        // the second change is journalled (and sent) while the first one is being sent
        {"a change journalled while another is sent",
         [&] {
             Controleur->Envoi = [&](const QByteArray& AFlux) {
                 // The exchange returns the old flag: the first send finds false, sets it to true
                 // and changes b; the send caused by that change finds true and goes no further.
                 // Without the flag each send would start another.
                 if (!std::exchange(dedansFait, true)) modifier(b, QStringLiteral("dedans"));
                 // Noted after the nested change has returned, so the inner flow comes first: b,
                 // then a. This function stays in place for the last case, where the flag is
                 // already true and it merely records.
                 envoyes << AFlux;
             };
             modifier(a, QStringLiteral("dehors"));
         },
         [&] { return QList{attendu(1, b), attendu(1, a)}; }},
        {"a change after the nested one", [&] { modifier(b, QStringLiteral("apres")); },
         [&] { return QList{attendu(1, b)}; }},
    };
    for (const Cas& c : cas) {
        envoyes.clear();
        c.Action();
        EXPECT_EQ(envoyes, c.Attendus()) << c.Nom;
    }
}

// A replayed command finds its target under the name the flow gives, exactly: names close to an
// item's, malformed names and names a translator sends elsewhere stop the copy as any unknown
// target does, and leave it unchanged.
TEST_F(BaseTransTest, AReplayedCommandFindsItsTargetUnderItsExactNameOnly)
{
    const uint32_t a = Tables()->Groupe(QStringLiteral("Alpha"));
    TypeGroupeEssai g;
    ASSERT_TRUE(Tables()->Groupes->TryGetArticle(a, g));
    RefPtr<IResultat> r;
    // Saves the current state, with the group still named "Alpha", before the image is taken.
    Base()->Enregistrer(r, 0, 0, TypeProduitVelloriaWorks::PVW_MD, nullptr, 0, 0);
    TBytesStream image;
    {
        TBinaryFormatter f(QStringConverter::Utf8, &image, false);
        // The image precedes the change to "Beta". A copy made from it shows "Beta" if the
        // replayed command was applied and "Alpha" if it was not.
        Base()->EcrireFichierDans(&f, false);
    }
    QByteArray modification;
    Controleur->Envoi = [&](const QByteArray& AFlux) { modification = AFlux; };
    g.Nom = QStringLiteral("Beta");
    Tables()->Groupes->ModifierAvecControle(a, g);
    const auto chaine = [](const QByteArray& AOctets) {
        const int32_t n = int32_t(AOctets.size());
        // A string in the flow is its length in bytes on four bytes, then the bytes: "GROUPES"
        // takes 4 + 7 = 11. The length is a parameter of its own in some cases below, which write
        // it by hand.
        return QByteArray(reinterpret_cast<const char*>(&n), 4) + AOctets;
    };
    const QByteArray nomEcrit = chaine("GROUPES");
    const qsizetype ouNom = modification.indexOf(nomEcrit);
    // Stops the test if the name is not found; the replacements below would otherwise be made at a
    // meaningless position.
    ASSERT_GT(ouNom, 0);
    // the same command under another encoded name, its block's size following
    const auto renomme = [&](const QByteArray& ANomEcrit) {
        QByteArray flux = modification;
        flux.replace(ouNom, nomEcrit.size(), ANomEcrit);
        int32_t taille;
        std::memcpy(&taille, flux.constData() + 7, 4);
        // "GROUPE" is written on 10 bytes instead of 11, so the size drops by 1; "GROUPESS" takes
        // 12 and adds 1. With the old size the block would end in the wrong place, and the command
        // would fail for that and not for its name.
        taille += int32_t(ANomEcrit.size() - nomEcrit.size());
        std::memcpy(flux.data() + 7, &taille, 4);
        return flux;
    };
    struct Cas
    {
        const char* Nom;
        QByteArray NomEcrit;
        bool Translateur;
        bool Applique;
    };
    // The name with a trailing zero gives its length, 8, explicitly: built from the literal alone,
    // the array would stop at the zero and be the plain name again.
    const Cas cas[] = {
        {"the item's name", nomEcrit, false, true},
        {"another case", chaine("groupes"), false, false},
        {"a prefix", chaine("GROUPE"), false, false},
        {"one more letter", chaine("GROUPESS"), false, false},
        {"a trailing zero", chaine(QByteArray("GROUPES\0", 8)), false, false},
        {"not UTF-8", chaine("GROUPE\xD3"), false, false},
        {"empty", chaine({}), false, false},
        {"an object of the context that is no item", chaine("NetBase"), false, false},
        {"a length beyond the flow", QByteArray("\xF0\xFF\xFF\x7F", 4) + "GROUPES", false, false},
        {"a negative length", QByteArray("\xF9\xFF\xFF\xFF", 4) + "GROUPES", false, false},
        {"an old name translated", chaine("ANCIEN"), true, true},
        {"the item's name translated elsewhere", nomEcrit, true, false},
    };
    for (const Cas& c : cas) {
        // A new copy for each case, since a command that was applied, or one that stopped the
        // copy, would influence the next case.
        TBaseTransInstanciee copie(Instanciateur.Get());
        TBytesStream lu(image.Bytes());
        TBinaryFormatter f(QStringConverter::Utf8, &lu, false);
        copie.Base()->LireBaseDepuisStream(r, &f, nullptr, nullptr, 0);
        if (c.Translateur) copie.Base()->SetTranslateurNomNetDonnee(RefPtr<TTranslateurNomsEssai>(NewObject<TTranslateurNomsEssai>()).Get());
        const std::string e = MessageDe([&] { copie.Base()->Journal()->LireCommandes(renomme(c.NomEcrit), nullptr, false, true); });
        TypeGroupeEssai vu;
        // Looked up by identifier, which the record itself carries, so the check does not assume
        // that the copy numbers its articles like the original.
        ASSERT_TRUE(copie.Tables()->Groupes->TryGetArticle(copie.Tables()->Groupes->NumeroDeIdent(g.Ident), vu)) << c.Nom;
        if (c.Applique) {
            EXPECT_EQ(e, "(rien)") << c.Nom;
            EXPECT_EQ(vu.Nom, QStringLiteral("Beta")) << c.Nom;
        } else {
            // Searching at position 0 and finding 0 means "starts with"; the rest of the message
            // may vary from case to case and is shown on failure.
            EXPECT_EQ(e.rfind("EExceptionArretClientNecessaire", 0), 0u) << c.Nom << ": " << e;
            EXPECT_EQ(vu.Nom, QStringLiteral("Alpha")) << c.Nom;
        }
        // The base drops its translator before it is freed at the end of this turn.
        copie.Base()->SetTranslateurNomNetDonnee(nullptr);
    }
}

// A commit whose append the file refuses (a full disk) refuses the transaction: the base goes
// back to its state before it, the file keeps its bytes, and neither the client copies nor the
// consoles receive a command; the next commit goes through to all of them.
TEST_F(BaseTransTest, ATransactionWhoseAppendFailsIsRefusedAndReachesNoCopy)
{
    // The copy has its own file and its own initial articles, equal to those of the main base, so
    // the two contents can be compared as they are.
    TBaseTransInstanciee copie(Instanciateur.Get());
    copie.Base()->CreerEtOuvrir(Dossier.filePath("copie.base"), {}, nullptr, 0, 0, TypeProduitVelloriaWorks::PVW_MD);
    Controleur->Clients << copie.Base();
    QList<QByteArray> envois;
    Controleur->Envoi = [&](const QByteArray& AFlux) { envois << AFlux; };
    const auto octets = [&] {
        QFile f(Nom);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    };
    Tables()->Groupe(QStringLiteral("avant"));
    // Shows that the copy really follows the base before the failure; otherwise its unchanged
    // content later on would prove nothing.
    ASSERT_EQ(ContenuEssai(copie.Tables()), ContenuEssai(Tables()));
    // Drops the send of "avant", so that the list counts from the refused commit onwards.
    envois.clear();
    const QStringList avant = ContenuEssai(Tables());
    const QByteArray fichier = octets();
    {
        // Leaves room for 100 more bytes, far fewer than fifty groups need, so the append fails
        // for lack of space. The limit lasts until the end of this block.
        const TTailleFichiersLimitee plein(rlim_t(Taille() + 100));
        // Without a limit in force the commit would go through and the test would check the wrong
        // thing.
        ASSERT_TRUE(plein.Active);
        const RefPtr<ITransactionBase> t = Base()->DebuterTransaction(false);
        for (int32_t i = 0; i < 50; ++i) Tables()->Groupe(QStringLiteral("refusé %1").arg(i));
        // A change in a second table, so that the rollback has to cover more than the groups.
        Tables()->Utilisateur(QStringLiteral("refusée"), 0);
        const std::string message = MessageDe([&] { t->Commit(); });
        EXPECT_NE(message.find("Taille écrite non valide"), std::string::npos) << message;
    }
    EXPECT_FALSE(Base()->EstEnTransaction());
    // The failed commit itself has undone the 51 creations; the test makes no call to Rollback.
    EXPECT_EQ(ContenuEssai(Tables()), avant);
    EXPECT_EQ(ContenuEssai(copie.Tables()), avant);
    EXPECT_TRUE(envois.isEmpty());
    // Compared byte for byte, because the limit would have let the beginning of the batch be
    // written.
    EXPECT_EQ(octets(), fichier);

    {
        const RefPtr<ITransactionBase> t = Base()->DebuterTransaction(false);
        Tables()->Groupe(QStringLiteral("après"));
        t->Commit();
    }
    // A single send, that of the new commit: nothing from the refused transaction was kept back
    // and added to it.
    EXPECT_EQ(envois.size(), 1);
    const QStringList apres = ContenuEssai(Tables());
    EXPECT_TRUE(apres.join(QLatin1Char('|')).contains(QStringLiteral("après")));
    EXPECT_EQ(ContenuEssai(copie.Tables()), apres);
    // The controller's list refers to the copy's base, which is freed at the end of this test,
    // before TearDown runs.
    Controleur->Clients.clear();
    Base()->SetControleur(nullptr, nullptr);
    // The assignment frees the previous base, so it no longer has the file when the new one reads
    // it.
    Monde = std::make_unique<TBaseTransInstanciee>(Instanciateur.Get());
    RefPtr<IResultat> r;
    Base()->LireBaseDepuisFichiers(r, Nom, {}, nullptr, 0, 0, TypeProduitVelloriaWorks::PVW_MD, false);
    EXPECT_EQ(ContenuEssai(Tables()), apres);
}

// A flow made ready for the consoles goes out only once the file holds it, with the file written
// on a worker (threshold 0: the flow is made ready meanwhile) or on the caller's thread (made
// ready after it): a batch the file refuses is never sent (what would send it is dropped), the
// base and the file stay as they were, and the next one is sent with the file holding it.
TEST_F(BaseTransTest, AFlowMadeReadyDuringTheAppendIsSentOnlyOnceTheFileHoldsIt)
{
    // Pairs a flow with the size of the file when it was sent, which shows whether the append was
    // already done by then.
    struct TEnvoi
    {
        QByteArray Flux;
        int64_t TailleFichier;
    };
    // Counts a prepared send that is destroyed without having been made. Copying is forbidden,
    // since a copy would count the same abandonment twice.
    struct TSuivi
    {
        explicit TSuivi(int32_t* AAbandons) : Abandons(AAbandons) {}
        TSuivi(const TSuivi&) = delete;
        int32_t* Abandons;
        bool Envoye = false;
        ~TSuivi()
        {
            if (!Envoye) ++*Abandons;
        }
    };
    const struct
    {
        qsizetype Seuil;
        // With threshold 0 any flow reaches it; 1 << 40 is over a million million bytes, which no
        // batch here comes near, so the write stays on the caller's thread.
        bool SurUnTravailleur;
    } cas[] = {{0, true}, {qsizetype(1) << 40, false}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Seuil);
        QList<TEnvoi> envois;
        QList<QByteArray> prepares;
        int32_t abandons = 0;
        Controleur->SeuilEcritureParallele = c.Seuil;
        Controleur->PreparerEnvoi = [&](const QByteArray& AFlux) -> std::function<void()> {
            // Counts the preparations separately from the sends: the difference between the two is
            // what tells the modes apart when an append fails.
            prepares << AFlux;
            // Shared because a std::function must be copyable: all copies of the function share
            // one tracker, which goes with the last of them.
            const auto suivi = std::make_shared<TSuivi>(&abandons);
            return [&, suivi, AFlux] {
                suivi->Envoye = true;
                // The size is taken when the send is made, not when the flow is prepared.
                envois << TEnvoi{AFlux, Taille()};
            };
        };
        Tables()->Groupe(QStringLiteral("avant %1").arg(c.Seuil));
        ASSERT_EQ(envois.size(), 1);
        EXPECT_EQ(envois[0].TailleFichier, Taille());
        const int64_t avant = Taille();
        const QStringList contenu = ContenuEssai(Tables());
        {
            const TTailleFichiersLimitee plein(rlim_t(Taille() + 100));
            ASSERT_TRUE(plein.Active);
            const RefPtr<ITransactionBase> t = Base()->DebuterTransaction(false);
            for (int32_t i = 0; i < 50; ++i) Tables()->Groupe(QStringLiteral("refusé %1").arg(i));
            const std::string message = MessageDe([&] { t->Commit(); });
            EXPECT_NE(message.find("Taille écrite non valide"), std::string::npos) << message;
        }
        // On a worker, the flow is prepared while the append is failing, which makes 2
        // preparations and one abandoned send. On the caller's thread the preparation would come
        // after the append and is never reached, so the count stays at 1 with nothing to abandon.
        EXPECT_EQ(prepares.size(), c.SurUnTravailleur ? 2 : 1);
        EXPECT_EQ(envois.size(), 1);
        EXPECT_EQ(abandons, c.SurUnTravailleur ? 1 : 0);
        EXPECT_EQ(Taille(), avant);
        EXPECT_EQ(ContenuEssai(Tables()), contenu);
        {
            const RefPtr<ITransactionBase> t = Base()->DebuterTransaction(false);
            Tables()->Groupe(QStringLiteral("après %1").arg(c.Seuil));
            t->Commit();
        }
        ASSERT_EQ(envois.size(), 2);
        // Larger than before the refused batch, and equal to the final size on the next line: the
        // file held the whole batch when the flow went out.
        EXPECT_GT(envois[1].TailleFichier, avant);
        EXPECT_EQ(envois[1].TailleFichier, Taille());
        EXPECT_EQ(envois[1].Flux, prepares.last());
        // a flow that cannot be made ready fails the commit with its reason and sends nothing;
        // the next one goes again
        const auto preparer = std::exchange(Controleur->PreparerEnvoi, [](const QByteArray&) -> std::function<void()> {
            // The exchange has put the working function aside, to be restored below; this one
            // raises instead of returning something to send.
            throw Exception(QStringLiteral("préparation refusée"));
        });
        {
            const RefPtr<ITransactionBase> t = Base()->DebuterTransaction(false);
            Tables()->Groupe(QStringLiteral("sans envoi %1").arg(c.Seuil));
            const std::string message = MessageDe([&] { t->Commit(); });
            EXPECT_NE(message.find("préparation refusée"), std::string::npos) << message;
        }
        // Still the two sends from before; the third one below comes from the next change, made
        // with the working function back in place.
        EXPECT_EQ(envois.size(), 2);
        Controleur->PreparerEnvoi = preparer;
        Tables()->Groupe(QStringLiteral("envoyé %1").arg(c.Seuil));
        ASSERT_EQ(envois.size(), 3);
        EXPECT_EQ(envois[2].TailleFichier, Taille());
    }
}

// Through the base's own read (a copy of the locked file): a damaged batch that whole ones
// follow fails the read with the file's name and the offset and leaves the file as it is (no
// later append cuts it); the repairing read keeps the batches before it.
TEST_F(BaseTransTest, ADamagedBatchFailsTheBaseReadAndTheRepairKeepsTheBatchesBeforeIt)
{
    std::vector<qsizetype> debuts;
    for (int32_t lot = 1; lot <= 4; ++lot) {
        // The size before a commit is the offset at which its batch begins, so debuts[1] is the
        // start of the second batch.
        debuts.push_back(qsizetype(Taille()));
        const RefPtr<ITransactionBase> t = Base()->DebuterTransaction(false);
        // Three groups in one transaction, so each round appends a single batch.
        for (int32_t i = 0; i < 3; ++i) Tables()->Groupe(QStringLiteral("lot %1 groupe %2").arg(lot).arg(i));
        t->Commit();
    }
    const QStringList apresLot1 = [&] {
        QStringList l = ContenuEssai(Tables());
        // Removes the groups of batches 2 to 4: "lot 2 groupe 0" goes, "lot 1 groupe 0" stays, and
        // so do the initial articles, which have no "lot " in them. The space after "lot 1" would
        // keep a "lot 10" from passing for it.
        l.removeIf([](const QString& AGroupe) { return AGroupe.contains(QStringLiteral("lot ")) && !AGroupe.contains(QStringLiteral("lot 1 ")); });
        return l;
    }();
    Base()->SetControleur(nullptr, nullptr);
    Monde.reset();
    QFile f(Nom);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    QByteArray abime = f.readAll();
    // 16 777 216, far more than what follows in this small file, so the block announced cannot be
    // complete.
    const int32_t grand = 1 << 24;
    // Overwrites the block size of the second batch. Four bytes replace four, so batches 3 and 4
    // remain whole at their offsets, and the damage cannot be taken for an append cut short at the
    // end of the file.
    abime.replace(debuts[1] + 7, 4, QByteArray(reinterpret_cast<const char*>(&grand), 4));
    f.seek(0);
    f.write(abime);
    // Closed before the reading, so that the damaged bytes are in the file by then.
    f.close();

    Monde = std::make_unique<TBaseTransInstanciee>(Instanciateur.Get());
    RefPtr<IResultat> r;
    QStringList messages;
    // If the read does not raise, the list stays empty and the check after it fails.
    try {
        Base()->LireBaseDepuisFichiers(r, Nom, {}, nullptr, 0, 0, TypeProduitVelloriaWorks::PVW_MD, false);
    } catch (EExceptionNet& e) {
        // The reason may be nested below the exception's own result, so the messages are gathered
        // from all the sub-results.
        for (const RefPtr<IResultat>& s : e.GetResultat()->GetTousSousResultats()) messages << s->GetMessage();
    }
    EXPECT_TRUE(messages.contains(QStringLiteral("%1 : fichier endommagé à la position %2 (bloc de commandes illisible)")
                                      .arg(QFileInfo(Nom).absoluteFilePath())
                                      .arg(debuts[1])))
        << messages.join(QLatin1Char('\n')).toStdString();
    EXPECT_FALSE(Base()->EstChargee());
    QFile relu(Nom);
    ASSERT_TRUE(relu.open(QIODevice::ReadOnly));
    // A failed read must not cut the file at the damage: all the bytes are compared, those of the
    // whole batches after it included.
    EXPECT_EQ(relu.readAll(), abime);
    relu.close();

    // Starts again from a new base, as the previous one was left unloaded by its failed read.
    Monde = std::make_unique<TBaseTransInstanciee>(Instanciateur.Get());
    // Set before the read, which is the step that does the repair.
    Base()->Fichier()->SetReparation(true);
    Base()->LireBaseDepuisFichiers(r, Nom, {}, nullptr, 0, 0, TypeProduitVelloriaWorks::PVW_MD, false);
    ASSERT_TRUE(Base()->EstChargee());
    EXPECT_EQ(ContenuEssai(Tables()), apresLot1);
    // The file now ends where the damaged batch began, so later appends follow the first batch
    // directly.
    EXPECT_EQ(Taille(), debuts[1]);
    const QString copie = Base()->Fichier()->CopieEndommagee();
    ASSERT_FALSE(copie.isEmpty());
    QFile deCote(copie);
    ASSERT_TRUE(deCote.open(QIODevice::ReadOnly));
    // What was cut off is kept in a separate file, from the damaged batch to the end, so the still
    // readable batches 3 and 4 are not lost.
    EXPECT_EQ(deCote.readAll(), abime.mid(debuts[1]));
}
