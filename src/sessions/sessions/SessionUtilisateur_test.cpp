// A session, its extensions, deferred fillers, stack and guard; the identities over the user base.
#include "sessions/sessions/SessionsEssai_testsupport.h"
#include "testing/MessageException.h"
#include <gtest/gtest.h>

namespace {

constexpr TGUID GuidExtensionEssai = TGUID::Parse("{6B0C1E77-2F3A-4D5B-8C9D-0E1F2A3B4C5D}");

RefPtr<TSessionUtilisateur> NouvelleSessionEssai(const QList<RefPtr<IRemplisseurSessionUtilisateur>>& ARemplisseurs = {},
                                                 TQui* AQui = nullptr)
{
    return RefPtr<TSessionUtilisateur>(NewObject<TSessionUtilisateur>(
        TypeGenreSession::gsClientExecutable, TGUID::Creer(), QList<RefPtr<IInterface>>(), TGUID::Creer(),
        AQui ? AQui : NewObject<TQuiAdminServeur>(-2), TypeInfosConnexionSession{}, ARemplisseurs));
}

} // namespace

TEST(SessionUtilisateur, ExtensionTemporairePrefereeEtPileVide)
{
    const RefPtr<TSessionUtilisateur> s = NouvelleSessionEssai();
    const RefPtr<IInformationsSessionApi> permanente(NewObject<TInformationsSessionApi>(TypeProduitVelloriaWorks::PVW_MD));
    const RefPtr<IInformationsSessionApi> temporaire(NewObject<TInformationsSessionApi>(TypeProduitVelloriaWorks::PVW_OKT));
    s->AjouterExtension(IInformationsSessionApi::IID, permanente.Get());
    s->AjouterExtensionTemporaire(IInformationsSessionApi::IID, temporaire.Get());
    EXPECT_EQ(ExtensionSession<IInformationsSessionApi>(s.Get()), temporaire);
    s->ViderExtensionsTemporaires();
    EXPECT_EQ(ExtensionSession<IInformationsSessionApi>(s.Get()), permanente);
    void* p = reinterpret_cast<void*>(1);
    EXPECT_FALSE(s->TryGetExtension(GuidExtensionEssai, &p));
    EXPECT_EQ(p, nullptr);

    EXPECT_EQ(s->DepilerSession(), nullptr);
    EXPECT_EQ(s->GetNombreSessionsEmpilees(), 0);
    const RefPtr<TSessionUtilisateur> autre = NouvelleSessionEssai();
    s->EmpilerSession(autre.Get());
    EXPECT_EQ(s->GetNombreSessionsEmpilees(), 1);
    EXPECT_EQ(s->DepilerSession(), RefPtr<ISessionUtilisateur>(autre.Get()));
    EXPECT_EQ(s->DepilerSession(), nullptr);
}

TEST(SessionUtilisateur, GardeApresInvalider)
{
    const RefPtr<TSessionUtilisateur> s = NouvelleSessionEssai();
    s->Invalider();
    EXPECT_NE(s->GetQui(), nullptr);
    EXPECT_EQ(s->GetNombreSessionsEmpilees(), 0);
    const std::vector<std::function<void()>> gardees = {
        [&] { s->GetIdSession(); },
        [&] { s->GetGenre(); },
        [&] { s->GetInfosConnexion(); },
        [&] { s->AjouterExtension(GuidExtensionEssai, nullptr); },
        [&] { s->ConnaitExtension(GuidExtensionEssai); },
    };
    for (size_t i = 0; i < gardees.size(); ++i) EXPECT_EQ(MessageDe(gardees[i]), "Exception: Session invalide") << i;
}

TEST(SessionUtilisateur, RemplisseurDiffere)
{
    const RefPtr<TRemplisseurEssai> differe(NewObject<TRemplisseurEssai>(GuidExtensionEssai));
    differe->Pret = false;
    const RefPtr<TRemplisseurEssai> etranger(NewObject<TRemplisseurEssai>(IInformationsSessionApi::IID));
    etranger->Concerner = false;
    const RefPtr<TSessionUtilisateur> s = NouvelleSessionEssai({RefPtr<IRemplisseurSessionUtilisateur>(differe.Get()),
                                                                RefPtr<IRemplisseurSessionUtilisateur>(etranger.Get())});
    EXPECT_EQ(s->NombreRemplisseursDifferes(), 1);
    EXPECT_EQ(MessageDe([&] { s->CompleterRemplissage(); }), "Exception: Pas prêt encore ?");
    EXPECT_EQ(differe->Remplissages, 0);
    differe->Pret = true;
    s->CompleterRemplissage();
    s->CompleterRemplissage();
    EXPECT_EQ(differe->Remplissages, 1);
    EXPECT_TRUE(s->ConnaitExtension(GuidExtensionEssai));
    EXPECT_EQ(etranger->Remplissages, 0);
}

TEST(QuiUTI, IdentitesEtUtilisateurAbsent)
{
    TBaseUTIEssai base;
    const uint32_t dupont = base.Utilisateur(QStringLiteral("dupont"));
    const uint32_t identDupont = base->XiUtilisateur()->IdentDeNumero(dupont);
    const RefPtr<TGestionBaseUtilisateursEssai> gestion(NewObject<TGestionBaseUtilisateursEssai>(base.Base.get()));

    std::unique_ptr<TQui, FreeObjectDeleter> admin(NewObject<TQuiAdminServeur>(-2));
    std::unique_ptr<TQuiUTI, FreeObjectDeleter> qui(NewObject<TQuiUTI>(gestion.Get(), int32_t(identDupont)));
    for (uint8_t format : {0, 3, 5, 9}) {
        EXPECT_EQ(admin->GetIdentite(format), "Admin") << int(format);
        EXPECT_EQ(qui->GetIdentite(format), qui->GetIdentite(5)) << int(format);
    }
    EXPECT_FALSE(qui->GetIdentite(5).isEmpty());
    EXPECT_EQ(qui->GetNumeroUtilisateur(), int32_t(dupont));
    EXPECT_EQ(qui->GetLogin().EnClair(), "dupont");

    // A user not yet in the table: 0, then found once created.
    const uint32_t identFutur = identDupont + 1;
    std::unique_ptr<TQuiUTI, FreeObjectDeleter> futur(NewObject<TQuiUTI>(gestion.Get(), int32_t(identFutur)));
    EXPECT_EQ(futur->GetNumeroUtilisateur(), 0);
    EXPECT_TRUE(futur->GetIdentite(5).isEmpty());
    EXPECT_FALSE(futur->EstSuperAdministrateur());
    // No secret for an absent user: a check of the empty password must not pass against it.
    EXPECT_EQ(MessageDe([&] { futur->GetSecretMotDePasse(); }),
              "Exception: Utilisateur absent de la base : aucun mot de passe à vérifier.");
    const uint32_t martin = base.Utilisateur(QStringLiteral("martin"));
    ASSERT_EQ(base->XiUtilisateur()->IdentDeNumero(martin), identFutur);
    EXPECT_EQ(futur->GetNumeroUtilisateur(), int32_t(martin));
    EXPECT_NO_THROW(futur->GetSecretMotDePasse());

    // Without a loaded base nothing is read and nothing raises but the secret.
    gestion->Base = nullptr;
    EXPECT_EQ(qui->GetNumeroUtilisateur(), 0);
    EXPECT_TRUE(qui->GetIdentite(5).isEmpty());
    EXPECT_FALSE(qui->EstAdminBasePotentiel());
    EXPECT_FALSE(qui->EstAdministrateurServeurDonneesCourant());
    EXPECT_THROW(qui->GetSecretMotDePasse(), Exception);
}

TEST(QuiUTI, ServeurDonneesCourant)
{
    TBaseUTIEssai base;
    const uint32_t serveur = base.ServeurDonnees(QStringLiteral("S1"));
    const uint32_t admins = base.Groupe(QStringLiteral("Admins"), TypeGenreAutorisation::GA_Admin);
    const uint32_t u = base.Utilisateur(QStringLiteral("durand"));
    base.Affectation(serveur, u, admins);
    const RefPtr<TGestionBaseUtilisateursEssai> gestion(NewObject<TGestionBaseUtilisateursEssai>(base.Base.get()));
    std::unique_ptr<TQuiUTI, FreeObjectDeleter> qui(
        NewObject<TQuiUTI>(gestion.Get(), int32_t(base->XiUtilisateur()->IdentDeNumero(u))));
    EXPECT_TRUE(qui->EstAdministrateurServeurDonnees(serveur));
    EXPECT_EQ(MessageDe([&] { qui->EstAdministrateurServeurDonneesCourant(); }), "Exception: Test non pertinent");
    base->XiServeurDonnees()->SetNumeroServeurDonneesPropre(serveur);
    EXPECT_TRUE(qui->EstAdministrateurServeurDonneesCourant());
}
