#include "sessions/login/InfosLogin.h"
#include "baseutilisateurs/BaseUTIEssai_testsupport.h"
#include <gtest/gtest.h>

namespace {

// A user-base manager over a test base: the dispatcher only asks for the base and its invokers.
class TGestionNetBaseEssai : public TAvecInterfaces<TObjetInterfacable, IGestionBaseUtilisateurs, IGestionNetBaseUtilisateurs>
{
    VW_CLASS(TGestionNetBaseEssai, TObjetInterfacable)
public:
    explicit TGestionNetBaseEssai(TBaseXiUTI* ABase) : inherited(true), Base(ABase) {}
    RefPtr<IInformationApplication> GetInformationApplication() override { return {}; }
    TBaseXiUTI* GetBaseXi() override { return Base; }
    bool GetBaseSecondaireCreee() override { return false; }
    bool GetOptionCreation() override { return false; }
    TNetBaseUTI* GetNetBase() override { return nullptr; }
    QString GetNomFichier() override { return {}; }
    void SetNomFichier(const QString&) override {}
    TGestionnaireInvocateursMultiples* GetInvocateurs() override { return &Invocateurs; }
    void CreerBase() override {}
    void LibererBase() override {}
    void CreerBaseSecondaire(TBaseXiUTI*&, TNetBaseUTI*&) override {}
    uint8_t Charger(bool, bool, bool) override { return 0; }
    void EcrireFlux(TStream*) override {}
    void LireFlux(TStream*) override {}
    bool RemplacerFichier(const QString&) override { return false; }
    bool FusionnerFichier(const QString&) override { return false; }
    bool EnregistrerSiPossible() override { return false; }
    TStream* GetFluxFichier() override { return nullptr; }

    TBaseXiUTI* Base;
    TGestionnaireInvocateursMultiples Invocateurs{TypeGestionExceptionInvocationMultiple::geiPoursuivre};
};

struct TFixtureInfosLogin : ::testing::Test
{
    TBaseUTIEssai Base;
    RefPtr<TGestionNetBaseEssai> Gestion{NewObject<TGestionNetBaseEssai>(Base.Base.get())};
    uint32_t Numero = Base.Utilisateur(QStringLiteral("elodie"));
    uint32_t Autre = Base.Utilisateur(QStringLiteral("paul"));

    RefPtr<TInfosLoginVelloria> Infos(TypeMethodeDeLogin AMethode = TypeMethodeDeLogin::ML_Standard, bool AAvecGestion = true)
    {
        return RefPtr<TInfosLoginVelloria>(NewObject<TInfosLoginVelloria>(
            QStringLiteral("{S}"), TypeGenreBaseDemandee::GBD_BasePubliee, QStringLiteral("B1"),
            TypeLoginChiffre::Create("elodie"), TypeMotDePasseChiffre::Create("secret"), TypeModeDeLogin::ML_ModeAdministratif,
            AMethode, TypeStatutConnexion::DemandeModif, TypeDemandeJeton::DJ_Oui, AAvecGestion ? Gestion.Get() : nullptr));
    }
    uint32_t Ident(uint32_t ANumero) const { return Base->XiUtilisateur()->IdentDeNumero(ANumero); }
    // The record's new login and digest, then the table's notification of the given kind.
    void Notifier(uint32_t ANumero, uint8_t AGenre, const QString& ALogin, const QString& AEmpreinte)
    {
        TypeUtilisateur u;
        ASSERT_TRUE(Base->XiUtilisateur()->TryGetArticle(ANumero, u));
        u.SecretAuthentification.Login = TypeLoginChiffre::Create(ALogin);
        u.SecretAuthentification.EmpreinteNumerique_ = TypeMotDePasseChiffre::Create(AEmpreinte);
        Base->XiUtilisateur()->Modifier(ANumero, u);
        const uint32_t numeros[] = {ANumero};
        Base->Publisher()->NotifierOperationXi(Base->XiUtilisateur(), AGenre, numeros, {});
    }
};

} // namespace

TEST_F(TFixtureInfosLogin, EmpreinteVideLeMotDePasse)
{
    const auto i = Infos();
    EXPECT_EQ(i->GetMotDePasse().EnClair(), "secret");
    EXPECT_EQ(i->GetEmpreinteNumerique().EnClair(), "");
    EXPECT_TRUE(i->GetJetonRelogin().EstNul());
    i->SetEmpreinteNumerique(TypeMotDePasseChiffre::Create("ABCDEF"));
    EXPECT_EQ(i->GetEmpreinteNumerique().EnClair(), "ABCDEF");
    EXPECT_EQ(i->GetMotDePasse().EnClair(), "");
    // the empty password compares case-sensitively, as a password does
    EXPECT_EQ(i->GetMotDePasse().FModeComparaison, TypeMotDePasseChiffre::Create(QString()).FModeComparaison);
}

TEST_F(TFixtureInfosLogin, SuitLaModificationDeSonUtilisateurSeulement)
{
    struct Cas { const char* nom; bool authentifie; bool autreUtilisateur; uint8_t genre; bool suit; };
    const Cas cas[] = {
        {"modification de l'utilisateur authentifié", true, false, 4, true},
        {"autre utilisateur", true, true, 4, false},
        {"avant l'authentification", false, false, 4, false},
        {"création", true, false, 2, false},
        {"suppression", true, false, 6, false},
        {"avant modification", true, false, 3, false},
    };
    for (const Cas& c : cas) {
        const auto i = Infos();
        if (c.authentifie) i->SetUtilisateurAuthentifie(uint8_t(TypeGenreUtilisateur::GU_BaseUti), Ident(Numero));
        Notifier(c.autreUtilisateur ? Autre : Numero, c.genre, QStringLiteral("elodie.m"), QStringLiteral("E1"));
        EXPECT_EQ(i->GetLogin().EnClair(), c.suit ? "elodie.m" : "elodie") << c.nom;
        EXPECT_EQ(i->GetEmpreinteNumerique().EnClair(), c.suit ? "E1" : "") << c.nom;
        // the direct update never touches the password
        EXPECT_EQ(i->GetMotDePasse().EnClair(), "secret") << c.nom;
    }
}

TEST_F(TFixtureInfosLogin, NeSuitPasSansGestionnaireNiEnServiceAuto)
{
    for (const auto& i : {Infos(TypeMethodeDeLogin::ML_ServiceAuto), Infos(TypeMethodeDeLogin::ML_Standard, false)}) {
        i->SetUtilisateurAuthentifie(uint8_t(TypeGenreUtilisateur::GU_BaseUti), Ident(Numero));
        Notifier(Numero, 4, QStringLiteral("autre"), QStringLiteral("E2"));
        EXPECT_EQ(i->GetLogin().EnClair(), "elodie");
    }
    EXPECT_EQ(Base->GetObjet(TAbonneModificationDeLogin::StaticClass()), nullptr);
}

TEST_F(TFixtureInfosLogin, CopiePourRelogin)
{
    const auto source = Infos();
    source->SetUtilisateurAuthentifie(uint8_t(TypeGenreUtilisateur::GU_BaseUti), Ident(Numero));
    const TGUID jeton = TGUID::Creer();
    source->SetJetonRelogin(jeton);
    source->SetEmpreinteNumerique(TypeMotDePasseChiffre::Create("D1"));
    TObject* abonneSource = Base->GetObjet(TAbonneModificationDeLogin::StaticClass());
    ASSERT_NE(abonneSource, nullptr);

    const RefPtr<TInfosLoginVelloria> copie = TInfosLoginVelloria::CreateCopie(source.Get(), Gestion.Get());
    EXPECT_EQ(copie->GetJetonRelogin(), jeton);
    EXPECT_EQ(copie->GetGenreUtilisateur(), uint8_t(TypeGenreUtilisateur::GU_BaseUti));
    EXPECT_EQ(copie->GetIdentUtilisateur(), Ident(Numero));
    EXPECT_EQ(copie->GetEmpreinteNumerique().EnClair(), "D1");
    EXPECT_EQ(copie->GetGUIDService(), "{S}");
    EXPECT_EQ(copie->GetIdentifiantBase(), "B1");
    EXPECT_EQ(copie->GetDemandeJeton(), TypeDemandeJeton::DJ_Oui);

    // one subscriber of the class per base: the copy's replaced the source's, and it follows
    TObject* abonneCopie = Base->GetObjet(TAbonneModificationDeLogin::StaticClass());
    EXPECT_NE(abonneCopie, nullptr);
    Notifier(Numero, 4, QStringLiteral("elodie.m"), QStringLiteral("E1"));
    EXPECT_EQ(copie->GetLogin().EnClair(), "elodie.m");
}

TEST_F(TFixtureInfosLogin, LaSouscriptionFinitAvecLObjet)
{
    {
        const auto i = Infos();
        EXPECT_NE(Base->GetObjet(TAbonneModificationDeLogin::StaticClass()), nullptr);
    }
    EXPECT_EQ(Base->GetObjet(TAbonneModificationDeLogin::StaticClass()), nullptr);
    // a notification after the object went reaches nobody
    Notifier(Numero, 4, QStringLiteral("x"), QStringLiteral("E"));
}
