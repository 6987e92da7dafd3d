// The console's model of a server against a fake server in this process: the server's own
// interlocutor serves on a local socket the dynamic-options and administration services; the
// model connects over the real channel, edits the options and stops the application through
// their proxies.
#include "communication/PosteCanalEssai_testsupport.h"
#include "CommunProduits/Affichage/drawing/MessageSimple.h"
#include "network/PointDAttacheTubesNommes.h"
#include "platform/UserIds.h"
#include "servers/GestionServeurAdministreSignaleActions.h"
#include "servers/OptionsDynamiques.h"
#include "servers/ServeursEssai_testsupport.h"
#include "sessions/types/ServeurScripteEssai_testsupport.h"
#include "testing/BoitesRelevees.h"
#include "testing/MessageException.h"
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Both travel before any login, as the test channel's own sample service does.
template <typename I>
RefPtr<TInfoServiceInvocable> DescriptionAvantLogin()
{
    const RefPtr<TInfoServiceInvocable> d = DescriptionDe<I>();
    // Replaces the special authorisations of every method in the description by the connection's
    // encryption flag alone. With the interface's own authorisations, calls made before a login
    // could be turned down.
    for (int32_t i = 0; i < d->GetNombreMethodes(); ++i) d->GetMethode(i)->AutorisationsSpeciales = DrapeauxMessage::ChiffrementConnexion;
    return d;
}

// The fake server's options service. GetFluxXML returns whatever text the test put in Flux;
// SetFluxXML keeps its three arguments and counts the call, so that the test can tell an unsent
// change from one sent twice.
class TServiceOptionsServeur : public TAvecInterfaces<TServiceInvocable, IServiceASOptionsDynamiquesServeur>
{
    VW_CLASS(TServiceOptionsServeur, TServiceInvocable)
public:
    explicit TServiceOptionsServeur(IInterlocuteur* AInterlocuteur) : inherited(AInterlocuteur->GetListeProxies()) {}
    QString GetFluxXML() override { return Flux; }
    void SetFluxXML(const QString& AFlux, const QList<QString>& ASauver, const QList<QString>& ASupprimer) override
    {
        Recu = AFlux;
        Sauver = ASauver;
        Supprimer = ASupprimer;
        ++Envois;
    }
    QString Flux;
    QString Recu;
    QStringList Sauver;
    QStringList Supprimer;
    int Envois = 0;

protected:
    void DeclarerProxies() override
    {
        // The console's calls reach this object through the proxy added here, built on the
        // description that needs no login.
        AjouterProxy(RefPtr<TProxyGeneriqueServiceInvocable>(
                         NewObject<TProxyGeneriqueServiceInvocable>(DescriptionAvantLogin<IServiceASOptionsDynamiquesServeur>().Get(),
                                                                    0xFFFFFFFF, false)).Get());
    }
};

// Only the stop does anything here: the other methods satisfy the interface with empty bodies or
// false.
class TServiceAdministrationServeur : public TAvecInterfaces<TServiceInvocable, IServiceAdministrationApplicatifServeur>
{
    VW_CLASS(TServiceAdministrationServeur, TServiceInvocable)
public:
    explicit TServiceAdministrationServeur(IInterlocuteur* AInterlocuteur) : inherited(AInterlocuteur->GetListeProxies()) {}
    void StopperApplication() override
    {
        // Counted before the refusal, so that a refused stop counts too: Arrets is 1 after the
        // refused call and 2 after the accepted one.
        ++Arrets;
        // The exception crosses the channel, and its text is what the console shows in a box.
        if (Refuser) throw Exception(QStringLiteral("Arrêt refusé par le serveur"));
    }
    void AffecterLibelles(const QString&, const QString&) override {}
    bool GetConfigRapportErreur() override { return false; }
    void SetConfigRapportErreur(bool) override {}
    void GenererException() override {}
    int Arrets = 0;
    bool Refuser = false;

protected:
    void DeclarerProxies() override
    {
        AjouterProxy(RefPtr<TProxyGeneriqueServiceInvocable>(
                         NewObject<TProxyGeneriqueServiceInvocable>(DescriptionAvantLogin<IServiceAdministrationApplicatifServeur>().Get(),
                                                                    0xFFFFFFFF, false)).Get());
    }
};

// A group of options with a single bound member. The test's model holds two of them, told apart by
// the name given to the constructor.
class TJeuEchange : public TOptionsWrapper
{
    VW_CLASS(TJeuEchange, TOptionsWrapper)
public:
    explicit TJeuEchange(const QString& ANom)
    {
        FNomOptions = ANom;
        Initialiser();
    }
    void BindOptions(TypeModeLiaison AMode) override
    {
        // The key "Texte" is also the nom attribute of the String element in the server's XML and
        // the key the fake editor writes under: the three must stay the same.
        Bind(QStringLiteral("Texte"), Texte, QString(), QStringLiteral("un texte"), AMode);
    }
    QString Texte;
};

// Takes the place of the options dialog: it notes the text of each group it is shown, changes it
// and accepts at once.
class TEditeurEchange : public TAvecInterfaces<TObjetInterfacable, IEditeurOptionsDynamiques>
{
    VW_CLASS(TEditeurEchange, TObjetInterfacable)
public:
    TEditeurEchange() : inherited(true) {}
    bool EditerOptionsDynamiques(const QList<TOptionsWrapper*>& AWrappers, const QString&, QStringList& ASauver,
                                 QStringList& ASupprimer) override
    {
        for (TOptionsWrapper* w : AWrappers) {
            // The cast holds because the groups of this model are the TJeuEchange objects created
            // in TServeurEchange::CreerGestionOptionsDynamiques.
            Lus << static_cast<TJeuEchange*>(w)->Texte;
            // The new value carries markup characters and an accented letter, so that the way back
            // to the server also tests the escaping and the encoding of the XML.
            w->FValeurOptions.SetValeur(QStringLiteral("Texte"), TProprietes::TypeValeurProp(QStringLiteral("modifié <&> é")), true);
        }
        // This list travels beside the XML: the server's service finds it in Sauver, where the
        // test checks it apart from the edited text.
        ASauver = {QStringLiteral("Options B")};
        ASupprimer = {};
        return true;
    }
    QStringList Lus;
};

// Counts the jobs queued: the test's waits run the ready ones, so whether one is still queued
// after a wait depends on how the frames were grouped.
class TQueueComptee : public TGestionTraitementDiffere
{
    VW_CLASS(TQueueComptee, TGestionTraitementDiffere)
public:
    // Counts the request, then queues it as usual. The test sets Ajouts back to 0 once connected,
    // so that only later requests are counted.
    bool Ajouter(ITraitementDiffere* ATraitement, bool ABouclePrincipale) override
    {
        ++Ajouts;
        return inherited::Ajouter(ATraitement, ABouclePrincipale);
    }
    int Ajouts = 0;
};

class TServeurEchange : public TServeurEssai
{
    VW_CLASS(TServeurEchange, TServeurEssai)
public:
    using inherited::inherited;
    // The model knows the groups A and B while the server's text holds B and Autre: B, the only
    // one in common, is the one that reaches the editor.
    TGestionOptionsDynamiques* CreerGestionOptionsDynamiques() override
    {
        return NewObject<TGestionOptionsDynamiques>(this, QList<TOptionsWrapper*>{NewObject<TJeuEchange>(QStringLiteral("Options A")),
                                                                                NewObject<TJeuEchange>(QStringLiteral("Options B"))});
    }
};

// The server's side of a notification: a proxy on its multicast manager that sends to the
// consoles that fetched it.
template <typename I>
void PublierNotification(IInterlocuteur* AServeur)
{
    // The description without login authorisations is used here too, since the notification test
    // never logs the console in.
    PublierNotificationEssai(AServeur, DescriptionAvantLogin<I>().Get());
}


} // namespace

// Four steps on one connection: an edit, a malformed text, a refused stop, an accepted stop.
// Envois and Arrets are never reset, so each expected count includes the steps before it.
TEST(ServeurAdministreEchanges, OptionsAndStopOverTheChannel)
{
    QTemporaryDir dossier;
    DefinirDossierSocketsLocaux(dossier.path());
    PreparerCanalEssai();
    const QString nom = QStringLiteral("srv-echanges");
    {
        TPosteCanalEssai serveur(true, nom, TGestionServeurAdministreSignale::AttributServeur);
        const RefPtr<TServiceOptionsServeur> options(NewObject<TServiceOptionsServeur>(serveur.Interlocuteur.Get()));
        const RefPtr<TServiceAdministrationServeur> administration(NewObject<TServiceAdministrationServeur>(serveur.Interlocuteur.Get()));
        // Options A is absent and Autre is unknown to the console, so that the test covers a
        // mismatch on either side.
        options->Flux = QStringLiteral("<root><optionsdyn nom=\"Options B\"><String nom=\"Texte\">du serveur</String></optionsdyn>"
                                       "<optionsdyn nom=\"Autre\"/></root>");
        // Activated once both services exist, so that a console that connects finds them at its
        // first call.
        serveur.Interlocuteur->Activer(true);

        const RefPtr<TEditeurEchange> editeur(NewObject<TEditeurEchange>());
        TExtensionEssai<IEditeurOptionsDynamiques> extEditeur(editeur.Get());
        const RefPtr<TBoitesRelevees> boites(NewObject<TBoitesRelevees>());
        const RefPtr<TPileGestionMessageSimple> pile(NewObject<TPileGestionMessageSimple>(boites.Get()));
        TExtensionEssai<IPileGestionMessageSimple> extPile(pile.Get());
        const RefPtr<TGestionTraitementDiffere> queue(NewObject<TGestionTraitementDiffere>());
        const RefPtr<TVerrouillageEssai> verrou(NewObject<TVerrouillageEssai>());
        const RefPtr<IInformationApplication> console = InformationEssai({7, 1, 2, 5});
        std::unique_ptr<TServeurEchange, FreeObjectDeleter> modele(NewObject<TServeurEchange>(
            RefPtr<IInstanciateurPointDAttache>(NewObject<TInstanciateurPointDAttacheTubeNomme>(nom, CurrentUser())).Get(), 0,
            QStringLiteral("Serveur1"), verrou.Get(), queue.Get(), console.Get(), nullptr, false, QString(), QString(),
            TypeGenreApplicationVelloria::GAV_ServeurDonnees, serveur.Attente.Get()));
        // The model was given the server post's own wait, so this one wait serves both ends of the
        // channel within the process.
        ASSERT_TRUE(AttendreQue(serveur.Attente.Get(), [&] { return modele->EstConnecte(); }, 10000));
        modele->Verrouille = false;   // the unlock is the login's business

        // the options: only the group the server gave is shown and goes back, edited
        ExecuterOptionsDebugServeur(modele.get());
        // One entry and not two: Options A was left out, and the text is the one the server gave.
        EXPECT_EQ(editeur->Lus, QStringList{"du serveur"});
        ASSERT_EQ(options->Envois, 1);
        // The text received is parsed again instead of being compared as a string, so that the
        // layout of the XML does not matter.
        const TDocumentDOM recu = TDocumentDOM::Charger(options->Recu.toUtf8());
        const TListeNoeudsDOM groupes = recu.DocumentElement().SelectNodes(QStringLiteral("*"));
        ASSERT_EQ(groupes.Length(), 1);
        EXPECT_EQ(groupes.Item(0).GetAttribute(QStringLiteral("nom")), QStringLiteral("Options B"));
        // NodeValue gives the text with its entities resolved: equality with the editor's string
        // shows that <, & and é all survived the way back.
        EXPECT_EQ(groupes.Item(0).SelectNode(QStringLiteral("String[@nom='Texte']")).ChildNodes().Item(0).NodeValue(),
                  QStringLiteral("modifié <&> é"));
        EXPECT_EQ(options->Sauver, QStringList{"Options B"});

        // a malformed text from the server: refused, nothing goes back
        options->Flux = QStringLiteral("<root><optionsdyn nom=\"Options B\">");
        // Both elements are left open, so the text cannot be parsed. The call throws, and Envois
        // still at 1 shows that no edit was sent for it.
        EXPECT_NE(MessageDe([&] { ExecuterOptionsDebugServeur(modele.get()); }).find("illisibles"), std::string::npos);
        EXPECT_EQ(options->Envois, 1);

        // the stop, refused then done, with the right of the console's session
        modele->GetMemorisationJeton()->Memoriser(TGUID::Creer());
        modele->OuvrirSessionAdministrateurAnonyme();
        administration->Refuser = true;
        modele->ArreterApplication();
        EXPECT_EQ(administration->Arrets, 1);
        EXPECT_EQ(boites->Boites, QStringList{"Arrêt refusé par le serveur"});
        // After a refusal the application still runs, so the model goes on refreshing.
        EXPECT_TRUE(modele->GetActualisation()->GetActif());
        // The entry "console 1" marks a completed stop: absent after the refusal, present after
        // the second call.
        EXPECT_FALSE(verrou->Journal.contains(QStringLiteral("console 1")));
        administration->Refuser = false;
        modele->ArreterApplication();
        EXPECT_EQ(administration->Arrets, 2);
        EXPECT_TRUE(verrou->Journal.contains(QStringLiteral("console 1")));

        modele.reset();
        // The condition never holds: the wait gives the channel 100 ms to wind down after the
        // model, before the server post is destroyed at the end of the block.
        AttendreQue(serveur.Attente.Get(), [] { return false; }, 100);
    }
    DefinirDossierSocketsLocaux(QString());
}

// What the server pushes reaches the console's model over the channel: its indicators (shown
// only while the console is not minimised, an unknown one ignored), its new labels, and the
// update service's announcements (the stop request of a server of this machine, reached over
// its checked local socket, ends the console; the others change nothing).
TEST(ServeurAdministreEchanges, NotificationsPushedByTheServer)
{
    QTemporaryDir dossier;
    DefinirDossierSocketsLocaux(dossier.path());
    PreparerCanalEssai();
    int terminaisons = 0;
    // Ending the console only adds to a counter here, so that the test process survives the stop
    // request and can check that it came once.
    DefinirTerminaisonConsole([&] { ++terminaisons; });
    const QString nom = QStringLiteral("srv-notifications");
    {
        TPosteCanalEssai serveur(true, nom, TGestionServeurAdministreSignale::AttributServeur);
        // The three notifications are published before the activation, so that a console can fetch
        // them as soon as it connects.
        PublierNotification<IFabriqueProgressionAsync>(serveur.Interlocuteur.Get());
        PublierNotification<INotifieurCSAdministrationApplicatifServeur>(serveur.Interlocuteur.Get());
        PublierNotification<IAbonneClientSvcMaj>(serveur.Interlocuteur.Get());
        serveur.Interlocuteur->Activer(true);

        const RefPtr<TFabriqueProgressionsEssai> progressions(NewObject<TFabriqueProgressionsEssai>());
        TExtensionEssai<IFabriqueProgressionsServeur> extProgressions(progressions.Get());
        const RefPtr<TFenetreEssai> fenetre(NewObject<TFenetreEssai>());
        TExtensionEssai<IFenetrePrincipaleConsole> extFenetre(fenetre.Get());
        const RefPtr<TBoitesRelevees> boites(NewObject<TBoitesRelevees>());
        const RefPtr<TPileGestionMessageSimple> pile(NewObject<TPileGestionMessageSimple>(boites.Get()));
        TExtensionEssai<IPileGestionMessageSimple> extPile(pile.Get());
        const RefPtr<TQueueComptee> queue(NewObject<TQueueComptee>());
        const RefPtr<TVerrouillageEssai> verrou(NewObject<TVerrouillageEssai>());
        const RefPtr<IInformationApplication> console = InformationEssai({7, 1, 2, 5});
        std::unique_ptr<TServeurEchange, FreeObjectDeleter> modele(NewObject<TServeurEchange>(
            RefPtr<IInstanciateurPointDAttache>(NewObject<TInstanciateurPointDAttacheTubeNomme>(nom, CurrentUser())).Get(), 0,
            QStringLiteral("Serveur1"), verrou.Get(), queue.Get(), console.Get(), nullptr, false, QString(), QString(),
            TypeGenreApplicationVelloria::GAV_ServeurDonnees, serveur.Attente.Get()));
        ASSERT_TRUE(AttendreQue(serveur.Attente.Get(), [&] { return modele->EstConnecte(); }, 10000));
        ASSERT_TRUE(modele->GetActualisation()->GetActif());
        // The connection queues jobs of its own: the queue and the count are cleared, otherwise
        // the zero expected further down would depend on them.
        queue->Vider();
        queue->Ajouts = 0;

        TGestionnaireInvocateursMultiplesCS* cs = serveur.Interlocuteur->GetGestionnaireInvocateursMultiplesCS();
        const RefPtr<IFabriqueProgressionAsync> p = cs->GetInvocateur<IFabriqueProgressionAsync>()->Invoquer();
        // each notification is followed by a marker, so that the test waits for what came before
        int marques = 0;
        // The marker is sent as a name change. Notices are handled in the order they were sent, so
        // once Nom equals the marker, the earlier ones are done. Each marker is a new number ("1",
        // then "2"), so that a name left by an earlier wait cannot end this one too soon.
        const auto attendre = [&] {
            const QString marque = QString::number(++marques);
            cs->GetInvocateur<INotifieurCSAdministrationApplicatifServeur>()->Invoquer()->SurChangementsLibelles(marque, QString());
            return AttendreQue(serveur.Attente.Get(), [&] { return modele->Nom == marque; }, 5000);
        };
        const TGUID id = TGUID::Creer();
        // Never given to Instancier, so the model holds no indicator under this identifier.
        const TGUID inconnu = TGUID::Creer();
        p->Instancier(id, TVWPatienceOptions{TVWPatienceOption::VWPOAvecInterruption}, QStringLiteral("Sauvegarde"));
        fenetre->Minimisee = true;
        // Asked while the window is minimised: the model keeps the indicator but does not show it.
        // That is why the journal below holds one "afficher" for the two calls made with this
        // identifier.
        p->Afficher(id);
        ASSERT_TRUE(attendre());
        ASSERT_TRUE(modele->Progressions.contains(id));
        EXPECT_FALSE(modele->ProgressionAffichee());
        fenetre->Minimisee = false;
        p->Afficher(id);
        p->SetChangeTitre(id, QStringLiteral("Copie « base »"));
        p->SetTexteInfo(id, QStringLiteral("Étape 2"));
        p->SetValeurMin(id, 1);
        p->SetValeurMax(id, 9);
        p->SetValeur(id, 5);
        p->SetOptions(id, TVWPatienceOptions{TVWPatienceOption::VWPOInfinie});
        // Three calls on the unknown identifier, right after valid ones: they leave nothing in the
        // journal, and the marker sent after them still arrives.
        p->Afficher(inconnu);
        p->SetValeur(inconnu, 3);
        p->Masquer(inconnu);
        ASSERT_TRUE(attendre());
        EXPECT_TRUE(modele->ProgressionAffichee());
        EXPECT_EQ(queue->Ajouts, 0);   // neither the unknown indicator nor the marker asked one
        p->Masquer(id);
        ASSERT_TRUE(attendre());
        EXPECT_GE(queue->Ajouts, 1);   // the entity refreshes once the indicator is gone
        // Liberer leaves no entry in the journal: its effect is read in Progressions, which is
        // empty once the marker is back.
        p->Liberer(id);
        ASSERT_TRUE(attendre());
        EXPECT_TRUE(modele->Progressions.isEmpty());
        // The whole list is compared in order, so that a call too many fails the test as surely as
        // a missing one.
        EXPECT_EQ(progressions->Journal,
                  (QStringList{"creer Sauvegarde 1", "afficher", "titre Copie « base »", "info Étape 2", "min 1", "max 9", "valeur 5",
                               "options 2", "masquer"}));

        // the labels
        cs->GetInvocateur<INotifieurCSAdministrationApplicatifServeur>()->Invoquer()->SurChangementsLibelles(
            QStringLiteral("Lycée Victor-Hugo"), QStringLiteral("Salle 2"));
        // The wait is on Descriptif because this text can only come from the notice just sent: the
        // markers change Nom and carry no description.
        EXPECT_TRUE(AttendreQue(serveur.Attente.Get(), [&] { return modele->Descriptif == QStringLiteral("Salle 2"); }, 5000));
        EXPECT_EQ(modele->Nom, QStringLiteral("Lycée Victor-Hugo"));

        // the update service: announced and cancelled updates change nothing, the stop ends
        const RefPtr<IAbonneClientSvcMaj> maj = cs->GetInvocateur<IAbonneClientSvcMaj>()->Invoquer();
        maj->SurMajProgrammee(TypeProduitVelloriaWorks::PVW_MD, TypeGenreApplicationVelloria::GAV_ServeurDonnees,
                              QByteArray(TypeVersion{7, 1, 3, 0}), 60, 0);
        maj->SurMajAnnulee();
        // An absence can only be checked after the marker: once it is back, both notices have been
        // handled, and a count of 0 means that they had no effect.
        ASSERT_TRUE(attendre());
        EXPECT_EQ(terminaisons, 0);
        maj->SurArretPourMaj();
        // The stop needs no marker: its effect is the counter itself, which the wait watches.
        EXPECT_TRUE(AttendreQue(serveur.Attente.Get(), [&] { return terminaisons == 1; }, 5000));
        // The console ended without showing a message box, and none of the earlier notices raised
        // one either.
        EXPECT_TRUE(boites->Boites.isEmpty());

        modele.reset();
        // The proxies of the multicast manager are dropped after the model, their receiver, is
        // gone and before the server post is destroyed.
        cs->ViderListeProxies();
        AttendreQue(serveur.Attente.Get(), [] { return false; }, 100);
    }
    // The function set at the start captures a local variable of this test by reference, so it
    // must be removed before the test returns.
    DefinirTerminaisonConsole({});
    DefinirDossierSocketsLocaux(QString());
}
