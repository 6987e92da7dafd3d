// Special folders: the tree under a temporary root, its levels, country, sub-folder, instance,
// the execution contexts and the data folder.
#include "application/identite/DossiersApplication.h"
#include "core/system/LigneDeCommande.h"
#include "core/system/Path.h"
#include "core/system/Registre.h"
#include "testing/MessageException.h"
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using G = TypeGenreApplicationVelloria;
using P = TypeProduitVelloriaWorks;
using N = TypeNiveauDossierSpecial;
using R = TypeRacineDossierSpecial;

class DossiersApplication : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(FRacine.isValid());
        TDossierSpecial::DefinirRacine(FRacine.path());
        DefinirCheminsRegistre(FRacine.filePath("utilisateur.kv"), FRacine.filePath("machine.kv"));
        FParametres = TLigneDeCommande::Parametres();
    }
    void TearDown() override
    {
        TLigneDeCommande::DefinirParametres(FParametres);
        TDossierSpecial::DefinirRacine(QString());
        DefinirCheminsRegistre(QString(), QString());
    }

    RefPtr<TDossierSpecial> Dossier(P AProduit = P::PVW_MD, TypeVersion AVersion = {2024, 1, 0, 5},
                                    IContexteExecution* AContexte = nullptr, ISurchargeRepertoiresWindows* ASurcharge = nullptr)
    {
        const RefPtr<IInformationApplication> i(NewObject<TInformationApplication>(
            "MERIDAL", AProduit, G::GAV_AdminServeurDonnees, AVersion, TypePlateforme::win64, TypePaysDistribution::ITALIE,
            SourceEnvironnement::Aucune));
        return RefPtr<TDossierSpecial>(NewObject<TDossierSpecial>(i.Get(), AContexte, ASurcharge));
    }
    QString Commun() const { return FRacine.path() + "/var/lib/VelloriaWorks/"; }

    QTemporaryDir FRacine;
    QStringList FParametres;
};

} // namespace

TEST_F(DossiersApplication, Arborescence)
{
    const auto d = Dossier();
    const QString appli = Commun() + "MERIDAL/ADMINSERVEUR/";
    struct Cas { const char* nom; R base; N niveau; TypeOptionsDossierSpecial options; const char* sous; QString attendu; };
    const Cas cas[] = {
        {"société", R::RDS_DonneesCommunes, N::NDS_Societe, 0, "", Commun()},
        {"produit", R::RDS_DonneesCommunes, N::NDS_Produit, 0, "", Commun() + "MERIDAL/"},
        {"application", R::RDS_DonneesCommunes, N::NDS_Application, 0, "", appli},
        {"toutes versions", R::RDS_DonneesCommunes, N::NDS_ApplicationCommun, 0, "", appli + "TOUTES VERSIONS/"},
        {"version, pays, sous-dossier", R::RDS_DonneesCommunes, N::NDS_AppliVersionnee, ODS_AvecPays, "Journaux",
         appli + "VERSION 2024-1/IT/Journaux/"},
        {"société avec pays", R::RDS_DonneesCommunes, N::NDS_Societe, ODS_AvecPays, "", Commun() + "IT/"},
        {"documents", R::RDS_Documents, N::NDS_Produit, 0, "", FRacine.path() + "/Documents/VelloriaWorks/MERIDAL/"},
        {"temporaire", R::RDS_Temporaire, N::NDS_Produit, 0, "", FRacine.path() + "/tmp/VelloriaWorks/MERIDAL/"},
        {"sous-dossier absolu", R::RDS_DonneesCommunes, N::NDS_Produit, 0, "/opt/ailleurs", "/opt/ailleurs/"},
        {"base inconnue : le dossier de l'exécutable", static_cast<R>(7), N::NDS_Produit, 0, "", GetDossierBin()},
    };
    for (const Cas& c : cas) {
        EXPECT_EQ(d->GetDossier(c.base, c.niveau, c.options, QString::fromUtf8(c.sous)).toStdString(), c.attendu.toStdString()) << c.nom;
        EXPECT_FALSE(QDir(c.attendu).exists() && c.attendu.startsWith(FRacine.path())) << c.nom;   // only with ODS_Creer
    }
    const QString cree = d->GetDossier(R::RDS_DonneesCommunes, N::NDS_AppliVersionnee, ODS_Creer, "");
    EXPECT_EQ(cree, appli + "VERSION 2024-1/");
    EXPECT_TRUE(QDir(cree).exists());
    EXPECT_EQ(d->GetDossierPourApplication("SERVEUR", R::RDS_DonneesCommunes, N::NDS_Application, 0, ""),
              Commun() + "MERIDAL/SERVEUR/");
}

TEST_F(DossiersApplication, DossierDeVersion)
{
    // a year that differs from the major number is shown beside it
    EXPECT_EQ(Dossier(P::PVW_OKT, {24, 0})->GetDossier(R::RDS_DonneesCommunes, N::NDS_AppliVersionnee, 0, ""),
              Commun() + "MERIDAL/ADMINSERVEUR/VERSION 24-0 (2013)/");
    EXPECT_EQ(Dossier(P::PVW_MD, {2024, 1})->GetDossier(R::RDS_DonneesCommunes, N::NDS_AppliVersionnee, 0, ""),
              Commun() + "MERIDAL/ADMINSERVEUR/VERSION 2024-1/");
}

TEST_F(DossiersApplication, Instance)
{
    TLigneDeCommande::DefinirParametres({"console", "-instance", "A2"});
    EXPECT_EQ(Dossier()->GetDossier(R::RDS_DonneesCommunes, N::NDS_Produit, ODS_AvecPays, "Sous"),
              Commun() + "MERIDAL/IT/Sous/A2/");
    // a name from the command line never climbs out of the tree
    for (const char* nom : {"../../etc", "/etc", ".."}) {
        TLigneDeCommande::DefinirParametres({"console", "-instance", nom});
        EXPECT_EQ(MessageDe([&] { Dossier()->GetDossier(R::RDS_DonneesCommunes, N::NDS_Produit, 0, ""); }),
                  QStringLiteral("Exception: Le nom « %1 » ne peut pas servir de nom de dossier.").arg(nom).toStdString());
    }
}

TEST_F(DossiersApplication, ContextesEtDonnees)
{
    const QString version = Commun() + "MERIDAL/ADMINSERVEUR/VERSION 2024-1/";
    struct Cas { uint8_t genre; const char* nom; QString attendu; };
    const Cas cas[] = {
        {0, "Lycée", version + "IT/Serveurs/Lycée/"},
        {1, "P1", version + "IT/Plannings/P1/"},
        {2, "I", version + "IT/Installations/I/"},
        {3, "ignoré", version},
    };
    for (const Cas& c : cas) {
        const RefPtr<IContexteExecution> contexte(NewObject<TContexteExecution>(c.genre, QString::fromUtf8(c.nom)));
        const auto d = Dossier(P::PVW_MD, {2024, 1, 0, 5}, contexte.Get());
        EXPECT_EQ(d->GetDossierDonnees(), c.attendu) << int(c.genre);
        EXPECT_TRUE(QDir(version).exists());
    }
    const RefPtr<IContexteExecution> mauvais(NewObject<TContexteExecution>(uint8_t(0), QStringLiteral("../x")));
    EXPECT_EQ(MessageDe([&] { Dossier(P::PVW_MD, {2024, 1}, mauvais.Get()); }),
              "Exception: Le nom « ../x » ne peut pas servir de nom de dossier.");

    const auto d = Dossier();
    EXPECT_EQ(d->GetDossierDonnees(), version + "IT/");
    EXPECT_TRUE(QDir(version + "IT/").exists());
    EXPECT_EQ(Dossier(P::PVW_OUTIL)->GetDossierDonnees(), Commun() + "MERIDAL/ADMINSERVEUR/");   // no version, no country
    EXPECT_TRUE(d->SetDossierDonnees(FRacine.filePath("ailleurs/donnees")));
    EXPECT_EQ(d->GetDossierDonnees(), FRacine.filePath("ailleurs/donnees") + "/");
    EXPECT_TRUE(QDir(FRacine.filePath("ailleurs/donnees")).exists());
}

TEST_F(DossiersApplication, Surcharges)
{
    // given overrides are written to the machine's store, then read back as the base folders
    const RefPtr<TSurchargeRepertoireWindows> s(NewObject<TSurchargeRepertoireWindows>());
    s->AjouterSurcharge(NomValeurDonneesCommunes, FRacine.filePath("communes"));
    s->AjouterSurcharge(NomValeurDocuments, FRacine.filePath("docs"));
    const auto d = Dossier(P::PVW_MD, {2024, 1}, nullptr, s.Get());
    EXPECT_EQ(d->GetDossier(R::RDS_DonneesCommunes, N::NDS_Societe, 0, ""), FRacine.filePath("communes") + "/VelloriaWorks/");
    EXPECT_EQ(d->GetDossier(R::RDS_Documents, N::NDS_Societe, 0, ""), FRacine.filePath("docs") + "/VelloriaWorks/");
    // and stay for the next service
    EXPECT_EQ(Dossier()->GetDossier(R::RDS_Documents, N::NDS_Societe, 0, ""), FRacine.filePath("docs") + "/VelloriaWorks/");
}
