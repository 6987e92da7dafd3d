// The settings files on a store held in memory: the parameter file, the journal and the list of
// servers read, set aside, save, archive and delete there, as they do on disk, and the folder
// they name stays empty.
#include "application/parametres/AdminServeurJournalEvenement.h"
#include "application/parametres/ParametresEssai_testsupport.h"
#include "application/parametres/PersistanceInfosServeursAdministres.h"
#include "application/parametres/PersistanceParametresApplicatif.h"
#include "application/parametres/StockageFichiersMemoire_testsupport.h"
#include "serialisation/xml/XMLUtils.h"
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class StockageMemoire : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(FVerrous.isValid());
        ASSERT_TRUE(FDossierVide.isValid());
        SetLockFolder(FVerrous.path());
        FDossier = FDossierVide.path();
    }
    void TearDown() override
    {
        SetLockFolder(QString());
        EXPECT_TRUE(QDir(FDossier).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)) << "a file went to disk";
    }
    QStringList Noms() const
    {
        QStringList n = FStockage->Noms();
        for (QString& s : n) s = s.mid(FDossier.size() + 1);
        n.sort();
        return n;
    }
    QByteArray Octets(const QString& ANom) const
    {
        QByteArray o;
        QString erreur;
        return FStockage->Lire(FDossier + u'/' + ANom, o, erreur) ? o : QByteArray();
    }

    QTemporaryDir FVerrous;
    QTemporaryDir FDossierVide;
    QString FDossier;
    RefPtr<TStockageMemoire> FStockage{NewObject<TStockageMemoire>()};
};

class TAbonneMemoire : public TAvecInterfaces<TObjetInterfacable, ITraitementModifExternePersistanceApplicatif>
{
    VW_CLASS(TAbonneMemoire, TObjetInterfacable)
public:
    TAbonneMemoire() : inherited(true) {}
    void SurModificationExterne(IPersistanceParametresApplicatif*, bool AEcritureEnCours) override
    {
        Appels.append(AEcritureEnCours);
    }
    QList<bool> Appels;
};

} // namespace

TEST_F(StockageMemoire, FichierDeParametres)
{
    const QString fichier = FDossier + QStringLiteral("/config.xcfg");
    const auto ouvrir = [&] {
        return TPersistanceParametresApplicatif::CreateSurFichierVersion(fichier, nullptr, QStringLiteral("2.1"), FStockage.Get());
    };
    FStockage->Ecrire(fichier, "<ROOT><A></ROOT>");
    {
        const RefPtr<TPersistanceParametresApplicatif> p = ouvrir();
        EXPECT_TRUE(p->GetCorrompu());
        EXPECT_EQ(Noms(), (QStringList{"config.corrompu.xcfg", "config.corrompu.xcfg.txt"}));
        EXPECT_EQ(Octets(QStringLiteral("config.corrompu.xcfg")), "<ROOT><A></ROOT>");
        EXPECT_TRUE(Octets(QStringLiteral("config.corrompu.xcfg.txt")).startsWith("\xEF\xBB\xBF" "Erreur lecture fichier XML"));

        TXMLUtils::AjouterNoeudTexte(p->GetOuCreerNoeud(QStringLiteral("S"), 3, false), QStringLiteral("V"), QStringLiteral("é"));
        ASSERT_TRUE(p->EcrireFichier());
        EXPECT_TRUE(Octets(QStringLiteral("config.xcfg")).startsWith("\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"));
        p->EffacerCorruption();
        EXPECT_EQ(Noms(), (QStringList{"config.corrompu.xcfg.txt", "config.xcfg"}));
    }
    const RefPtr<TPersistanceParametresApplicatif> relu = ouvrir();
    EXPECT_FALSE(relu->GetCorrompu());
    EXPECT_EQ(relu->GetVersion(), (TypeVersion{2, 1}));
    EXPECT_EQ(TXMLUtils::ValeurTexte(relu->GetNodeRoot(), QStringLiteral("S/V"), {}), "é");

    // A save over a change made by someone else since the read is skipped and reported.
    const RefPtr<TAbonneMemoire> abonne(NewObject<TAbonneMemoire>());
    relu->SetTraitementModifExterne(abonne.Get());
    FStockage->Ecrire(fichier, "<ROOT/>");
    EXPECT_FALSE(relu->EcrireFichier());
    EXPECT_EQ(abonne->Appels, QList<bool>{true});
    EXPECT_EQ(Octets(QStringLiteral("config.xcfg")), "<ROOT/>");
    relu->SetTraitementModifExterne(nullptr);
}

// Two events to an archive, three pages at most: archives are written, read back and deleted in
// the store.
TEST_F(StockageMemoire, Journal)
{
    const RefPtr<TAdminServeurJournalEvenement> j(NewObject<TAdminServeurJournalEvenement>(
        FDossier, QString(), QStringLiteral("J"), QStringLiteral("J_%d.xml"), QStringLiteral("J.xml"), 2, 3, 512000,
        FStockage.Get()));
    for (int32_t i = 0; i < 12; ++i) j->AjouterEvenement({QStringLiteral("HIST")}, 0, QStringLiteral("e%1").arg(i));
    EXPECT_EQ(Noms(), (QStringList{"J/J.xml", "J/J_4.xml", "J/J_5.xml"}));
    const TNoeudDOM page = j->GetNoeudJournal({}, 2);
    ASSERT_TRUE(page);
    EXPECT_EQ(TXMLUtils::ValeurTexte(page, QStringLiteral("EVENTS/EVENT/MESSAGE"), {}), "e6");

    FStockage->Ecrire(FDossier + QStringLiteral("/J/J.xml"), "illisible");
    const RefPtr<TAdminServeurJournalEvenement> relu(NewObject<TAdminServeurJournalEvenement>(
        FDossier, QString(), QStringLiteral("J"), QStringLiteral("J_%d.xml"), QStringLiteral("J.xml"), 2, 3, 512000,
        FStockage.Get()));
    EXPECT_EQ(Octets(QStringLiteral("J/J.corrompu.xml")), "illisible");
    EXPECT_TRUE(Octets(QStringLiteral("J/J.xml")).contains("<EVENTS"));
}

TEST_F(StockageMemoire, ListeDesServeurs)
{
    const RefPtr<IInformationApplication> information = InscrireInformationEssai();
    struct Desinscrire
    {
        ~Desinscrire() { DesinscrireInformationEssai(); }
    } desinscrire;
    const RefPtr<TDossierFixe> dossier(NewObject<TDossierFixe>(FDossier + u'/'));
    TPersistanceInfosServeursAdministres liste(information.Get(), dossier.Get(), QStringLiteral("ADM"), FStockage.Get());
    const QString present = QDir::currentPath();   // a path that exists
    FStockage->Ecrire(liste.GetNomFichier(),
                      "<ROOT><SERVEURS><SERVEUR><IDENTIFIANTSERVICEWINDOWS>A</IDENTIFIANTSERVICEWINDOWS><CHEMINCOMPLETEXE>" +
                          present.toUtf8() +
                          "</CHEMINCOMPLETEXE></SERVEUR><SERVEUR><IDENTIFIANTSERVICEWINDOWS>B</IDENTIFIANTSERVICEWINDOWS>"
                          "<CHEMINCOMPLETEXE>/inexistant/b</CHEMINCOMPLETEXE></SERVEUR></SERVEURS></ROOT>");
    const TypeInfosServeurs infos = liste.GetInfosServeursAdministres();
    ASSERT_EQ(infos.InfosServeursSignales.size(), 1);
    EXPECT_EQ(infos.InfosServeursSignales[0].IdentifiantServiceWindows, "A");
    EXPECT_FALSE(Octets(QStringLiteral("ListeServeursAdministrables.xml")).contains("/inexistant/b"));
    EXPECT_TRUE(liste.SupprimerServeur(QStringLiteral("A")));
    EXPECT_FALSE(Octets(QStringLiteral("ListeServeursAdministrables.xml")).contains("<SERVEUR>"));
}
