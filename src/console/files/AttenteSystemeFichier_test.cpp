// The waits of the remote file-system requests on the servers' clock: which answer counts, the
// time-out, the application's stop, the server's failures, and the cursor after each end.
#include "console/files/AttenteSystemeFichierADistance.h"

#include "communication/GestionnaireInvocateursMultiplesCS.h"
#include "communication/PosteCanalEssai_testsupport.h"
#include "communication/ProxyInvocateurMultiple.h"
#include "servers/ServeursEssai_testsupport.h"

#include <QCursor>
#include <QGuiApplication>
#include <gtest/gtest.h>
#include <functional>

namespace {

// The server's side: keeps the last identifier; each step of the wait's loop runs the next
// scripted action.
class TServeurFaux : public TAvecInterfaces<TObjetInterfacable, IServiceNotifSystemeFichierADistance>
{
    VW_CLASS(TServeurFaux, TObjetInterfacable)
public:
    TServeurFaux() : inherited(true) {}
    TGUID Id;
    QStringList Appels;
    void Noter(const char* A, const TGUID& I) { Appels << QString::fromLatin1(A); Id = I; }
    void GetInfosServeurAsync(const QString&, const TGUID& I) override { Noter("infos", I); }
    void SurReponseInfosServeurAsync(const TGUID&, const QString&, const QString&, const QString&, const TDisqueOuPartageDynArray&,
                                     const TDisqueOuPartageDynArray&) override {}
    void GetPartageMemorisesAsync(const QString&, const TGUID& I) override { Noter("partages", I); }
    void SurReponsePartageMemorisesAsync(const TGUID&, const TDisqueOuPartageDynArray&) override {}
    void EstUnCheminAccessibleAsync(const QString&, const TGUID& I, const QString&, bool, bool) override { Noter("accessible", I); }
    void SurReponseEstUnCheminAccessibleAsync(const TGUID&, bool) override {}
    void TesterDroitEcritureFichierAsync(const QString&, const TGUID& I, const QString&) override { Noter("ecriture", I); }
    void SurReponseTestDroitEcritureFichierAsync(const TGUID&, bool, const QString&) override {}
    void GetRepertoiresFilsAsync(const QString&, const TGUID& I, const QString&, bool) override { Noter("fils", I); }
    void SurReponseRepertoiresFilsAsync(const TGUID&, const QList<QString>&) override {}
    void GetRepertoiresEtFichiersAsync(const QString&, const TGUID& I, const QString&, const TTableauOuvert<QString>&, bool) override
    {
        Noter("liste", I);
    }
    void SurReponseRepertoiresEtFichiersAsync(const TGUID&, const TFichierOuRepertoireDynArray&) override {}
    void CreerDossierAsync(const QString&, const TGUID& I, const QString&, const QString&) override { Noter("creer", I); }
    void SurReponseCreerDossierAsync(const TGUID&) override {}
    void RenommerDossierAsync(const QString&, const TGUID& I, const QString&, const QString&, const QString&) override
    {
        Noter("renommer", I);
    }
    void SurReponseRenommerDossierAsync(const TGUID&) override {}
    void DeclarerPartageAsync(const QString&, const TGUID& I, const QString&) override { Noter("declarer", I); }
    void SurReponseDeclarerPartageAsync(const TGUID&) override {}
    void SupprimerDeclarationPartageAsync(const QString&, const TGUID& I, const QString&) override { Noter("retirer", I); }
    void SurReponseSupprimerDeclarationPartageAsync(const TGUID&) override {}
    void RecupererContenuFichierAsync(const QString&, const TGUID& I, const QString&) override { Noter("lire", I); }
    void SurReponseRecupererContenuFichierAsync(const TGUID&, const QByteArray&) override {}
    void EnregistrerContenuFichierAsync(const QString&, const TGUID& I, const QString&, const QByteArray&) override
    {
        Noter("ecrire", I);
    }
    void SurReponseEnregistrerContenuFichierAsync(const TGUID&, bool) override {}
    void SurException(const TGUID&, const QString&) override {}
};

class AttenteSystemeFichier : public ::testing::Test
{
protected:
    AttenteSystemeFichier()
    {
        Abonnements = Gestionnaire.GetInvocateur<IServiceNotifSystemeFichierADistance>();
        Attente->Action = [this] {
            if (Etape < int(Etapes.size())) Etapes[size_t(Etape++)]();
        };
    }
    // The answers reach the console's subscribers as the multicaster delivers them.
    IServiceNotifSystemeFichierADistance* Console() { return Diffuseur.Get(); }
    TRequetesSystemeFichierADistance Requetes() { return {Serveur.Get(), Abonnements.Get(), QString()}; }

    THorlogeEssai Horloge;
    RefPtr<TAttenteServicesEssai> Attente{NewObject<TAttenteServicesEssai>()};
    TExtensionEssai<IAttente> ExtAttente{Attente.Get()};
    TGestionnaireInvocateursMultiplesCS Gestionnaire;
    RefPtr<TAbonnementsSystemeFichiers> Abonnements;
    RefPtr<IServiceNotifSystemeFichierADistance> Diffuseur{GetProxy<IServiceNotifSystemeFichierADistance>(Gestionnaire)};
    RefPtr<TServeurFaux> Serveur{NewObject<TServeurFaux>()};
    std::vector<std::function<void()>> Etapes;
    int Etape = 0;
};

QString Erreur(const std::function<void()>& AAppel)
{
    try {
        AAppel();
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    }
    return QStringLiteral("(rien)");
}

} // namespace

TEST_F(AttenteSystemeFichier, OnlyTheFirstAnswerOfTheCallsIdentifierCounts)
{
    Etapes = {[this] { Console()->SurReponseEstUnCheminAccessibleAsync(TGUID::Creer(), true); },   // another call's
              [this] {
                  // the wait still waits: nothing was taken from the other answer
                  Console()->SurReponseEstUnCheminAccessibleAsync(Serveur->Id, false);
                  Console()->SurReponseEstUnCheminAccessibleAsync(Serveur->Id, true);
              }};
    EXPECT_FALSE(Requetes().EstUnCheminAccessible(QStringLiteral("/srv"), false, false));
    EXPECT_GE(Etape, 2);
    EXPECT_EQ(Serveur->Appels, QStringList{QStringLiteral("accessible")});
    // left the list once done: a late answer finds no subscriber
    EXPECT_EQ(Abonnements->NombreAbonnes(), 0);

    Etape = 0;
    const TDisqueOuPartageDynArray disques{{QStringLiteral("C:"), QStringLiteral("C:\\")}};
    Etapes = {[&] {
        Console()->SurReponseInfosServeurAsync(Serveur->Id, QStringLiteral("u"), QStringLiteral("d"), QStringLiteral("SRV"), disques,
                                               {});
    }};
    const TypeInfosServeur infos = Requetes().GetInfosServeur();
    EXPECT_EQ(infos.NomMachineServeur, QStringLiteral("SRV"));
    ASSERT_EQ(infos.DisquesLocaux.size(), 1);
    EXPECT_EQ(infos.DisquesLocaux[0].Chemin, QStringLiteral("C:\\"));
}

TEST_F(AttenteSystemeFichier, APassedDeadlineEndsTheWaitEvenWhenTheAnswerComesLater)
{
    Etapes = {[this] { Horloge.Maintenant += TAttenteSystemeFichierADistance::DelaiMaxMs - 1; },
              [this] { Horloge.Maintenant += 2; },
              [this] { Console()->SurReponseCreerDossierAsync(Serveur->Id); }};
    EXPECT_EQ(Erreur([this] { Requetes().CreerDossier(QStringLiteral("/srv"), QStringLiteral("neuf")); }),
              QStringLiteral("Le serveur tarde à répondre. Le traitement est annulé."));
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);

    // an answer after the deadline changes nothing for a wait that ended
    const RefPtr<TAttenteSystemeFichierADistance> a(NewObject<TAttenteSystemeFichierADistance>(TGUID::Creer(), Abonnements.Get()));
    Etape = 0;
    Etapes = {[this] { Horloge.Maintenant += TAttenteSystemeFichierADistance::DelaiMaxMs + 1; }};
    EXPECT_THROW(a->Attendre(), Exception);
    a->SurReponseCreerDossierAsync(TGUID());
    EXPECT_FALSE(a->RecuReponse());
    a->Liberer();
}

TEST_F(AttenteSystemeFichier, StoppingTheApplicationEndsTheWait)
{
    const RefPtr<TAttenteSystemeFichierADistance> a(NewObject<TAttenteSystemeFichierADistance>(TGUID::Creer(), Abonnements.Get()));
    // the wait service asks the condition with the application's terminated flag
    Etapes = {[&] { EXPECT_FALSE(a->EstAtteinte(false, false)); }, [&] { EXPECT_TRUE(a->EstAtteinte(true, false)); }};
    EXPECT_EQ(Erreur([&] { a->Attendre(); }), QStringLiteral("Arrêt de l'application en cours..."));
    EXPECT_EQ(Etape, 2);
    a->Liberer();
}

TEST_F(AttenteSystemeFichier, AServerFailureIsRaisedAndAnEmptyOneIsNoSuccess)
{
    struct TCas
    {
        QString Message;
        QString Attendu;
    };
    const TCas cas[] = {
        {QStringLiteral("Accès refusé : D:\\Bases"), QStringLiteral("Accès refusé : D:\\Bases")},
        {QString(), QStringLiteral("Le serveur n'a pas pu effectuer l'opération.")},
        {QStringLiteral("  "), QStringLiteral("Le serveur n'a pas pu effectuer l'opération.")},
    };
    for (const TCas& c : cas) {
        SCOPED_TRACE(c.Message.toStdString());
        // an outer hourglass is given back after the wait's own
        QGuiApplication::setOverrideCursor(QCursor(Qt::BusyCursor));
        Etape = 0;
        Etapes = {[&] { Console()->SurException(Serveur->Id, c.Message); }};
        EXPECT_EQ(Erreur([this] { Requetes().RenommerDossier(QStringLiteral("/srv/"), QStringLiteral("a"), QStringLiteral("b")); }),
                  c.Attendu);
        ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::BusyCursor);
        while (QGuiApplication::overrideCursor()) QGuiApplication::restoreOverrideCursor();
    }
    // a created folder without failure is a plain answer without data
    Etape = 0;
    Etapes = {[this] { Console()->SurReponseCreerDossierAsync(Serveur->Id); }};
    EXPECT_NO_THROW(Requetes().CreerDossier(QStringLiteral("/srv"), QStringLiteral("neuf")));
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}
