// The SMTP settings dialog offscreen: when it offers the server's profiles, what choosing one
// replaces, and that it stays open on missing entries.
#include "mail/ecrans/FicheConfigurationSmtp.h"
#include "mail/ecrans/FrameParametresMessagerie.h"
#include "mail/ecrans/ProfilsMessagerieEssai_testsupport.h"
#include "CommunProduits/Affichage/boutons/VWRadioCheck.h"
#include "CommunProduits/Affichage/boutons/VWStdCtrls.h"
#include "CommunProduits/Affichage/conteneurs/VWSkinPanel.h"
#include "CommunProduits/Affichage/editions/VWEdit.h"
#include "core/DictionnaireExtensions.h"
#include "testing/BoitesRelevees.h"
#include <QApplication>
#include <QMenu>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Each test gets its own message stack, registered under the interface through which boxes are
// raised, so that boxes are collected in Boites and can be counted instead of waiting for a click.
class ConfigurationSmtp : public ::testing::Test
{
protected:
    void SetUp() override { TSingletonDictionnaireExtensions::GetDictionnaireExtensions()->Ajouter<IPileGestionMessageSimple>(Pile.Get()); }
    // The dictionary is a singleton that outlives the test: an entry left there would hand this
    // test's stack to the next one.
    void TearDown() override { TSingletonDictionnaireExtensions::SupprimerExtension(IPileGestionMessageSimple::IID); }
    // The owner, application information, HTTP sessions and wait object are all null: opening the
    // dialog, choosing a profile and validating must work without them. The configuration is
    // duplicated, so the test's own object stays available for comparison.
    std::unique_ptr<TFicheConfigurationSmtp> Fiche(IServiceProfilsMessagerie* AService, const TypeConfigSmtp& AConfig)
    {
        return std::unique_ptr<TFicheConfigurationSmtp>(CreerFiche<TFicheConfigurationSmtp>(
            nullptr, nullptr, nullptr, nullptr, AService, TypeParametresSmtp{ComptesEssai(), AConfig.Dupliquer()}, true));
    }
    // Declared before Pile, which is built from it: members are initialised in declaration order.
    RefPtr<TBoitesRelevees> Boites{NewObject<TBoitesRelevees>()};
    RefPtr<TPileGestionMessageSimple> Pile{NewObject<TPileGestionMessageSimple>(Boites.Get())};
};

} // namespace

TEST_F(ConfigurationSmtp, TheProfilePanelShowsOnlyWithProfiles)
{
    const TypeConfigSmtp c = ProfilEssai(QString(), QString(), QStringLiteral("smtp.poste.exemple")).ConfigSmtp;
    const RefPtr<TServiceProfilsEssai> vide(NewObject<TServiceProfilsEssai>());
    const RefPtr<TServiceProfilsEssai> enPanne(NewObject<TServiceProfilsEssai>());
    // The service also holds a profile, so an empty list can only come from the failure and not
    // from having nothing to give.
    enPanne->ListeEchoue = true;
    enPanne->Profils.push_back(ProfilEssai(QStringLiteral("P1"), QStringLiteral("Secrétariat"), QStringLiteral("smtp.a.exemple")));
    // The three cases are no service, a service without profiles and a service that raises. The
    // casts give the braced list the single element type it needs.
    for (IServiceProfilsMessagerie* service : {static_cast<IServiceProfilsMessagerie*>(nullptr),
                                               static_cast<IServiceProfilsMessagerie*>(vide.Get()),
                                               static_cast<IServiceProfilsMessagerie*>(enPanne.Get())}) {
        auto f = Fiche(service, c);
        // The dialog is never shown here, so isVisible would be false in every case; isHidden
        // tells whether the panel itself was hidden.
        EXPECT_TRUE(f->pnlProfilsMessagerie->isHidden());
        EXPECT_TRUE(f->Profils().empty());
        EXPECT_EQ(f->windowTitle(), QStringLiteral("Paramètres du serveur SMTP"));
    }
    EXPECT_TRUE(Boites->Boites.isEmpty()) << "a failing service is silent";
}

TEST_F(ConfigurationSmtp, ChoosingAProfileReplacesEveryFieldOAuthIncluded)
{
    const RefPtr<TServiceProfilsEssai> service(NewObject<TServiceProfilsEssai>());
    TypeProfilMessagerie oauth = ProfilEssai(QStringLiteral("P2"), QStringLiteral("vie scolaire"), QStringLiteral("smtp.b.exemple"));
    // This replaces the whole configuration, server name included, so the port, TLS and timeout
    // must be set after it.
    oauth.ConfigSmtp = ConfigOAuthEssai(QStringLiteral("https://jeton.b.exemple/token"), 0);
    oauth.ConfigSmtp.PortTcpServeur = 465;
    oauth.ConfigSmtp.TLSImplicite = true;
    oauth.ConfigSmtp.TimeOut = 45000;
    service->Profils = {ProfilEssai(QStringLiteral("P1"), QStringLiteral("Secrétariat"), QStringLiteral("smtp.a.exemple")), oauth,
                        ProfilEssai(QStringLiteral("P3"), QStringLiteral("Accueil"), QStringLiteral("smtp.c.exemple"))};
    auto f = Fiche(service.Get(), ProfilEssai(QString(), QString(), QStringLiteral("smtp.poste.exemple")).ConfigSmtp);
    EXPECT_FALSE(f->pnlProfilsMessagerie->isHidden());
    QStringList noms;
    for (const auto& p : f->Profils()) noms << p.Nom;
    // The service gives Secrétariat, vie scolaire, Accueil; the dialog must hold them sorted by
    // name.
    EXPECT_EQ(noms, (QStringList{QStringLiteral("Accueil"), QStringLiteral("Secrétariat"), QStringLiteral("vie scolaire")}));
    f->btnRecuperationProfilsClick();
    ASSERT_EQ(f->popupChoixProfil->actions().size(), 3);
    EXPECT_EQ(f->popupChoixProfil->actions()[2]->text(), QStringLiteral("vie scolaire"));
    f->popupChoixProfil->hide();
    // trigger sends the same signal as a click. Entry 2 of the sorted menu is "vie scolaire",
    // which the service gave in second place, so a position taken from the unsorted list would
    // pick another profile.
    f->popupChoixProfil->actions()[2]->trigger();
    const TypeConfigSmtp lu = f->GetConfigSmtp();
    EXPECT_TRUE(lu.Equals(oauth.ConfigSmtp)) << "every field, the OAuth part and its tokens included";
    EXPECT_TRUE(f->Frame()->rbOAuth->Checked());
    // This name comes from the OAuth configuration assigned above, not from the "smtp.b.exemple"
    // the profile was created with.
    EXPECT_EQ(f->Frame()->EditSmtp->text(), QStringLiteral("smtp.exemple.fr"));
}

TEST_F(ConfigurationSmtp, MissingEntriesKeepTheDialogOpen)
{
    TypeConfigSmtp c = ProfilEssai(QString(), QString(), QString()).ConfigSmtp;
    auto f = Fiche(nullptr, c);
    int resultat = -1;
    // exec blocks in its own event loop, so the scenario is queued beforehand and runs once that
    // loop has started.
    QTimer::singleShot(0, [&] {
        f->btnValiderClick();   // no server name
        f->Frame()->EditSmtp->setText(QStringLiteral("smtp.lycee.exemple"));
        // The server name is now filled in, so the second refusal can only be due to the
        // identifier.
        f->Frame()->EditNomCompteSMTP->clear();
        f->btnValiderClick();   // no identifier
        // Checked after two refused clicks, while exec is still running.
        EXPECT_TRUE(f->isVisible());
        f->Frame()->EditNomCompteSMTP->setText(QStringLiteral("envoi@lycee.exemple"));
        f->btnValiderClick();
    });
    resultat = f->exec();
    // The 1 comes from the third click, and the two boxes counted next are one for each refused
    // click.
    EXPECT_EQ(resultat, 1);
    EXPECT_EQ(Boites->Boites.size(), 2);
    // The entry corrected during the dialog is still readable after it has closed.
    EXPECT_EQ(f->GetConfigSmtp().NomServeur, QStringLiteral("smtp.lycee.exemple"));
}
