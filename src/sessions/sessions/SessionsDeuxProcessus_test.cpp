// The console's client session against a server in another process: opened through the server's
// image and made current, impersonated as the application, while the server goes away (its image
// dropped: the session stays current as a pending close, its peer still held) and comes back (the
// session opened again under the same token replaces it and lets the former peer go); closing
// the current session lets every hold go.
#include "communication/PosteCanalEssai_testsupport.h"
#include "network/PointDAttacheTubesNommes.h"
#include "sessions/sessions/RemplisseursSessionAdministratif.h"
#include "sessions/sessions/SessionsEssai_testsupport.h"
#include "testing/CheminsEssai.h"
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Tells the disconnection manager when an image of the console's interlocutor goes, as the
// servers' disconnection manager does.
class TSuiviImagesEssai : public TAbonneErreursEssai
{
    VW_CLASS(TSuiviImagesEssai, TAbonneErreursEssai)
public:
    TSuiviImagesEssai(QStringList* AErreurs, TGestionDeconnexionsEssai* ADeconnexions)
        : inherited(AErreurs), FDeconnexions(ADeconnexions) {}
    void SurDeconnexion(RefPtr<IInterlocuteur> AInterlocuteur) override
    {
        if (AInterlocuteur) FDeconnexions->SupprimerIdentifiantImageClient(AInterlocuteur->GetIdentifiant());
    }

private:
    TGestionDeconnexionsEssai* FDeconnexions;
};

class TServeurSessionsEssai : public TProcessusEssai
{
public:
    TServeurSessionsEssai(const QString& ADossier, const QString& ANom)
        : TProcessusEssai(CheminEssai(SERVEUR_CANAL_ESSAI), {ADossier, ANom})
    {
    }
};

} // namespace

TEST(SessionsDeuxProcessus, SessionDeLaConsoleRetenueLibereeEtRemplacee)
{
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    DefinirDossierSocketsLocaux(dossier.path());
    PreparerCanalEssai();
    const QString nom = QStringLiteral("EssaiSessions");
    auto serveur = std::make_unique<TServeurSessionsEssai>(dossier.path(), nom);
    ASSERT_TRUE(serveur->Pret);

    TBaseUTIEssai base;
    const uint32_t admin = base.Utilisateur(QStringLiteral("admin"), {TypeFonctionUtilisateur::FU_SuperAdministrateur});
    const int32_t ident = int32_t(base->XiUtilisateur()->IdentDeNumero(admin));
    const RefPtr<TGestionBaseUtilisateursEssai> gestion(NewObject<TGestionBaseUtilisateursEssai>(base.Base.get()));
    {
        TSessionsEssai e;
        DeclarerInstanciateursSessionAdministratifs(e.Sessions.Get(), gestion.Get(), true);
        e.Sessions->DeclarerInstanciateurQui(RefPtr<IInstanciateurQui>(NewObject<TInstanciateurQuiEssai>()).Get());
        e.Sessions->CreerSessionApplicative();
        const RefPtr<ISessionUtilisateur> app = e.Accesseur->GetSessionCourante();

        auto console = std::make_unique<TPosteCanalEssai>(false, nom, 1024);
        const RefPtr<TSuiviImagesEssai> suivi(NewObject<TSuiviImagesEssai>(&console->Erreurs, e.Deconnexions.Get()));
        console->Interlocuteur->GetAbonnes()->Abonner(suivi.Get(), false);
        console->Interlocuteur->Activer(true);
        ASSERT_TRUE(console->ServiceDistant());
        const RefPtr<IInterlocuteur> image1 = console->ImageServeur();
        ASSERT_TRUE(image1);
        const TGUID idImage1 = image1->GetIdentifiant();

        // Opened through the server's image and made current: the image is held.
        const TGUID jeton = TGUID::Creer();
        auto ouvrir = [&](IInterlocuteur* AImage) {
            return e.Sessions->CreerSessionClientExecutable(
                TypeProduitVelloriaWorks::PVW_MD, TypeGenreApplicationVelloria::GAV_AdminControleur, TypeVersion(), QString(),
                true, TGUID(), true, jeton, AImage->GetIdentifiant(), AImage, TypeStatutConnexion::DemandeModif,
                TypeStatutConnexion::AutoriseModif, uint8_t(TypeGenreUtilisateur::GU_BaseUti), uint32_t(ident),
                TypeProtocoleLogin::PL_Velloria, TypeModeDeLogin::ML_ModeAdministratif, true);
        };
        const RefPtr<ISessionUtilisateur> premiere = ouvrir(image1.Get());
        EXPECT_EQ(e.Accesseur->GetSessionCourante(), premiere);
        EXPECT_TRUE(ExtensionSession<IDroitAdministrationServeur>(premiere.Get())->PeutArreterServeur());
        EXPECT_EQ(e.Deconnexions->NombreRetenues(idImage1), 1);

        // Impersonated as the application through the event notifier, and back.
        TypeContexteImpersonnalisation contexte{};
        e.NotifieurEvent->GetInvocateur()->Invoquer()->EntrerSectionImpersonnalisationEnTantQueApp(contexte);
        EXPECT_EQ(e.Accesseur->GetSessionCourante(), app);
        e.NotifieurEvent->GetInvocateur()->Invoquer()->SortirSectionImpersonnalisation(contexte);
        EXPECT_EQ(e.Accesseur->GetSessionCourante(), premiere);

        // The server goes: its image is dropped; the current session waits as a pending close and
        // its peer stays held.
        serveur->Tuer();
        ASSERT_TRUE(AttendreQue(console->Attente.Get(), [&] { return !console->ImageServeur(); }));
        EXPECT_EQ(e.Accesseur->GetSessionCourante(), premiere);
        EXPECT_NO_THROW(premiere->GetIdSession());
        EXPECT_EQ(e.Deconnexions->NombreRetenues(idImage1), 1);

        // It comes back: the session is opened again under the same token through the new image;
        // the former one is closed for good and its peer let go.
        serveur = std::make_unique<TServeurSessionsEssai>(dossier.path(), nom);
        ASSERT_TRUE(serveur->Pret);
        console->Interlocuteur->Activer(false);
        console->Interlocuteur->Activer(true);
        ASSERT_TRUE(console->ServiceDistant());
        const RefPtr<IInterlocuteur> image2 = console->ImageServeur();
        ASSERT_TRUE(image2);
        const RefPtr<ISessionUtilisateur> seconde = ouvrir(image2.Get());
        EXPECT_THROW(premiere->GetIdSession(), Exception);
        EXPECT_EQ(e.Accesseur->GetSessionCourante(), seconde);
        EXPECT_EQ(e.Deconnexions->NombreRetenues(idImage1), 0);
        EXPECT_EQ(e.Deconnexions->NombreRetenues(image2->GetIdentifiant()), 1);

        // Released: the current session closes and its hold goes.
        e.Sessions->FermerSessionCourante();
        EXPECT_EQ(e.Accesseur->GetSessionCourante(), app);
        EXPECT_EQ(e.Sessions->NombreRetenues(), 0);
        EXPECT_EQ(e.Deconnexions->NombreRetenues(), 0);
        for (const QString& r : e.Deconnexions->Raisons) EXPECT_FALSE(r.contains(jeton.ToString().mid(1, 8))) << r.toStdString();

        console->Interlocuteur->GetAbonnes()->Desabonner(suivi.Get());
        if (const RefPtr<IInterlocuteur> image = console->ImageServeur()) image->DesabonnerProxies(nullptr);
        console.reset();
        e.Sessions->FermerSessionApplicative();
    }
    serveur.reset();
    DefinirDossierSocketsLocaux(QString());
}
