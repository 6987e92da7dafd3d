// Application information: names by kind, commercial years, names with a version, the
// deployment environment and the comparison of two applications.
#include "application/identite/InformationApplication.h"
#include "core/system/Registre.h"
#include "platform/HostInfo.h"
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using G = TypeGenreApplicationVelloria;
using P = TypeProduitVelloriaWorks;

RefPtr<IInformationApplication> Information(P AProduit, G AGenre, const TypeVersion& AVersion,
                                            uint8_t ASource = SourceEnvironnement::Aucune, const QString& ANom = "MERIDAL",
                                            TypePaysDistribution APays = TypePaysDistribution::FRANCE)
{
    return RefPtr<IInformationApplication>(
        NewObject<TInformationApplication>(ANom, AProduit, AGenre, AVersion, TypePlateforme::win64, APays, ASource));
}

} // namespace

TEST(InformationApplication, NomsParGenre)
{
    struct Cas { G genre; const char* code; const char* nom; };
    const Cas cas[] = {
        {G::GAV_Monoposte, "MONOPOSTE", "MERIDAL Monoposte"},
        {G::GAV_Client, "CLIENT", "Client MERIDAL"},
        {G::GAV_ServeurHttp, "POINTNET", "MERIDAL.net"},
        {G::GAV_Controleur, "CONTROLEUR", "Contrôleur MERIDAL"},
        {G::GAV_AdminServeurDonnees, "ADMINSERVEUR", "Administration Serveur MERIDAL"},
        {G::GAV_AdminServeurHttp, "ADMINSERVEURHTTP", "Administration MERIDAL.net"},
        {G::GAV_AdminServiceWeb, "ADMINSERVICEWEB", "Administration Service web MERIDAL"},
        {G::GAV_RedoDuro, "REDODURO", "Application MERIDAL"},
        {G::GAV_AdminClientEchangeData, "ADMINCLIENTECHANGEDATA", "Administration MERIDAL.data"},
        {G::GAV_ClientEchangeData, "CLIENTECHANGEDATA", "MERIDAL.data"},
    };
    for (const Cas& c : cas) {
        const auto i = Information(P::PVW_MD, c.genre, {2024, 1, 0, 5});
        EXPECT_EQ(i->GetCodeGenre(), c.code) << c.code;
        EXPECT_EQ(i->GetNomApplication(), QString::fromUtf8(c.nom)) << c.code;
        EXPECT_EQ(i->GetNomCommercial(), "MERIDAL 2024") << c.code;
        EXPECT_EQ(i->GetVersionCommerciale(), "2024") << c.code;
    }
    EXPECT_EQ(NomApplicationPourGenre("P", static_cast<G>(200)), "P");
    EXPECT_EQ(Information(P::PVW_SCRIVOPRIM, G::GAV_Client, {})->GetNomProduit(), "SCRIVO Primaire");

    // an undefined kind keeps its given name everywhere, and no version gives no year
    const auto x = Information(P::PVW_MD, G::GAV_Indefini, {}, 0, "X");
    EXPECT_EQ(x->GetNomProduit(), "X");
    EXPECT_EQ(x->GetNomApplication(), "X");
    EXPECT_EQ(x->GetNomCommercial(), "X");
    EXPECT_EQ(x->GetCodeGenre(), "");
    EXPECT_EQ(x->GetVersionCommerciale(), "");
}

TEST(InformationApplication, AnneesCommerciales)
{
    const auto i = Information(P::PVW_MD, G::GAV_Client, {2024});
    struct Cas { P produit; uint32_t majeur; uint32_t annee; };
    const Cas cas[] = {
        {P::PVW_MD, 2024, 2024}, {P::PVW_MD, 12, 2014},     {P::PVW_MD, 3, 3},        {P::PVW_MD, 25, 25},
        {P::PVW_BRANIX, 21, 2011}, {P::PVW_BRANIX, 23, 2012}, {P::PVW_BRANIX, 25, 2014},
        {P::PVW_OKT, 11, 2005},  {P::PVW_OKT, 20, 2011},    {P::PVW_OKT, 22, 2012},   {P::PVW_OKT, 28, 2017},
        {P::PVW_SCRIVO, 12, 2010}, {P::PVW_SCRIVO, 21, 2011}, {P::PVW_SCRIVO, 23, 2012}, {P::PVW_SCRIVO, 29, 29},
        {P::PVW_OUTIL, 24, 24},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(i->AnneeVersionProduit(c.produit, c.majeur, 0), c.annee) << NomValeur(c.produit).toStdString() << " " << c.majeur;
    EXPECT_EQ(i->AnneeVersionProduit(P::PVW_MD, 12, -1), 2013u);
    EXPECT_EQ(i->AnneeVersionEnChaine(12), "2014");
}

TEST(InformationApplication, NomsAvecVersion)
{
    const auto md = Information(P::PVW_MD, G::GAV_AdminServeurDonnees, {2024, 1, 0, 5});
    const auto okt = Information(P::PVW_OKT, G::GAV_Client, {24, 0, 3, 1}, 0, "OKT");
    struct Cas { const char* nom; IInformationApplication* info; TypeVersion version; int32_t n; uint32_t options; P produit; G genre; const char* attendu; };
    const Cas cas[] = {
        {"genre et année", md.Get(), {2024, 1, 0, 5}, 4, 2, P::PVW_MD, G::GAV_AdminServeurDonnees, "Administration Serveur MERIDAL 2024.1.0.5"},
        {"sans numéro : le produit seul", md.Get(), {2024, 1, 0, 5}, 0, 0, P::PVW_MD, G::GAV_AdminServeurDonnees, "MERIDAL"},
        {"sans nom", md.Get(), {2024, 1}, 2, 1, P::PVW_MD, G::GAV_AdminServeurDonnees, " 2024.1"},
        {"tous les numéros après l'année", md.Get(), {2024, 1, 0, 5}, 2, 0, P::PVW_MD, G::GAV_AdminServeurDonnees, "MERIDAL 2024.1.0.5"},
        {"une année seule", md.Get(), {2024, 1}, 1, 0, P::PVW_MD, G::GAV_AdminServeurDonnees, "MERIDAL 2024"},
        {"numéro sans année", md.Get(), {3, 2, 1}, 2, 0, P::PVW_MD, G::GAV_AdminServeurDonnees, "MERIDAL - 3.2"},
        {"plateforme", md.Get(), {2024, 1}, 2, 16, P::PVW_MD, G::GAV_AdminServeurDonnees, "MERIDAL 2024.1 (64bit)"},
        {"autre genre du produit", md.Get(), {2024, 1}, 0, 2, P::PVW_MD, G::GAV_Client, "Client MERIDAL"},
        {"autre produit", md.Get(), {2024, 1}, 0, 2, P::PVW_OKT, G::GAV_Client, "Client OKT"},
        {"version que la règle garde", okt.Get(), {24, 0, 3, 1}, 4, 0, P::PVW_OUTIL, G::GAV_Client, "OUTIL - 24.0.3.1"},
        {"BRANIX 22.0 est OKT", md.Get(), {22, 0, 1}, 1, 0, P::PVW_BRANIX, G::GAV_Client, "OKT 2012"},
        {"BRANIX 23.0 est SCRIVO", md.Get(), {23, 0}, 1, 0, P::PVW_BRANIX, G::GAV_Client, "SCRIVO 2012"},
        {"BRANIX d'un programme OKT", okt.Get(), {21, 0}, 0, 0, P::PVW_BRANIX, G::GAV_Client, "OKT"},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(c.info->GetNomPourProduitEtGenre(c.version, c.n, c.options, c.produit, c.genre), QString::fromUtf8(c.attendu)) << c.nom;
    EXPECT_EQ(md->GetNomAvecVersion(4, 2), "Administration Serveur MERIDAL 2024.1.0.5");
}

TEST(InformationApplication, EnvironnementDeploiement)
{
    QTemporaryDir dossier;
    DefinirCheminsRegistre(dossier.filePath("u.kv"), dossier.filePath("m.kv"));
    // the value is named by the executable's full path, under the current user's key
    ObjRegistre::TRegistre().EcrireUserClef(QString::fromLatin1(CleEnvironnementDeploiement).mid(1),
                                            HostInfo::ExecutablePath(), "STAGING");
    const auto registre = Information(P::PVW_MD, G::GAV_Client, {}, SourceEnvironnement::Registre);
    EXPECT_EQ(registre->GetEnvironnementDeploiement(), 1);
    EXPECT_TRUE(registre->EnvironnementDeploiementConnu());
    registre->SetEnvironnementDeploiement(2);
    EXPECT_EQ(Information(P::PVW_MD, G::GAV_Client, {}, SourceEnvironnement::Registre)->GetEnvironnementDeploiement(), 2);

    struct Cas { const char* valeur; uint8_t attendu; };
    const Cas cas[] = {{"development", 2}, {"Production", 0}, {"test", 0}, {"", 0}};
    for (const Cas& c : cas) {
        qputenv(VariableEnvironnementDeploiement, c.valeur);
        EXPECT_EQ(Information(P::PVW_MD, G::GAV_Client, {}, SourceEnvironnement::VariableEnvironnement)->GetEnvironnementDeploiement(),
                  c.attendu) << c.valeur;
    }
    qputenv(VariableEnvironnementDeploiement, "staging");
    const auto aucune = Information(P::PVW_MD, G::GAV_Client, {});
    EXPECT_EQ(aucune->GetEnvironnementDeploiement(), 0);   // source 0 reads nothing
    EXPECT_FALSE(aucune->EnvironnementDeploiementConnu());
    qunsetenv(VariableEnvironnementDeploiement);
    DefinirCheminsRegistre(QString(), QString());
}

TEST(InformationApplication, MemeApplication)
{
    const auto a = Information(P::PVW_MD, G::GAV_ServeurDonnees, {2024, 1, 0, 5});
    struct Cas { const char* nom; RefPtr<IInformationApplication> b; bool attendu; };
    const Cas cas[] = {
        {"autre construction", Information(P::PVW_MD, G::GAV_ServeurDonnees, {2024, 1, 7, 9}), true},
        {"autre version mineure", Information(P::PVW_MD, G::GAV_ServeurDonnees, {2024, 2}), false},
        {"nom en autre casse", Information(P::PVW_MD, G::GAV_ServeurDonnees, {2024, 1}, 0, "meridal"), false},
        {"autre genre", Information(P::PVW_MD, G::GAV_Client, {2024, 1}), false},
        {"autre pays", Information(P::PVW_MD, G::GAV_ServeurDonnees, {2024, 1}, 0, "MERIDAL", TypePaysDistribution::ITALIE), false},
    };
    for (const Cas& c : cas) EXPECT_EQ(EstMemeApplication(a.Get(), c.b.Get(), 2), c.attendu) << c.nom;
}
