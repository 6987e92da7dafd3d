// The base search on a generated tree: what the kinds find, which folders are not entered,
// stopping by a click, deleting (and failing to delete), the orders of the columns keeping equal
// rows, and the remembered history and bounds.
#include "console/dataservers/RechercheFichiers.h"

#include "CommunProduits/Affichage/boutons/VWStdCtrls.h"
#include "CommunProduits/Affichage/editions/VWComboBox.h"
#include "servers/ServeursEssai_testsupport.h"
#include "testing/BoitesRelevees.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <set>

namespace {

void Ecrire(const QString& AChemin, const QByteArray& AContenu = QByteArray("base"))
{
    QDir().mkpath(QFileInfo(AChemin).absolutePath());
    QFile f(AChemin);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(AContenu);
    f.close();
}

// root/ with bases, backups and archives at two levels, a hidden folder, a recycle bin, a link
// to a folder and a link to a file: only what a walk that follows no link finds counts.
class RechercheFichiers : public ::testing::Test
{
protected:
    RechercheFichiers() : Pile(NewObject<TPileGestionMessageSimple>(Boites.Get())), ExtPile(Pile.Get())
    {
        R = Dossier.path() + QStringLiteral("/racine");
        Ecrire(R + QStringLiteral("/a/lycee.mrl"));
        Ecrire(R + QStringLiteral("/a/b/lycee.mrl"));
        Ecrire(R + QStringLiteral("/a/b/semaine.sauv"));
        Ecrire(R + QStringLiteral("/x.arch.zip"));
        Ecrire(R + QStringLiteral("/plain.zip"));
        Ecrire(R + QStringLiteral("/notes.txt"));
        Ecrire(R + QStringLiteral("/sansextension"));
        Ecrire(R + QStringLiteral("/.cache/cachee.mrl"));
        Ecrire(R + QStringLiteral("/$RECYCLE.BIN/jetee.mrl"));
        QFile::link(R + QStringLiteral("/a"), R + QStringLiteral("/lien"));
        QFile::link(R + QStringLiteral("/a/lycee.mrl"), R + QStringLiteral("/lien.mrl"));
        // same size and date: equal keys in every order
        const QDateTime d(QDate(2026, 9, 1), QTime(8, 0));
        for (const char* f : {"/a/lycee.mrl", "/a/b/lycee.mrl"}) {
            QFile fichier(R + QLatin1String(f));
            EXPECT_TRUE(fichier.open(QIODevice::ReadWrite));
            fichier.setFileTime(d, QFileDevice::FileModificationTime);
        }
        Fiche.reset(CreerFiche<TRechercheFichiers>(nullptr));
        Fiche->SetListeExtensions(ExtensionsRechercheBases());
    }
    void Choisir(const QString& AKinds) { Fiche->ComboRech()->setCurrentText(AKinds); }
    std::set<QString> Trouves() const
    {
        std::set<QString> r;
        for (int i = 0; i < Fiche->ListeRecherche()->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* it = Fiche->ListeRecherche()->topLevelItem(i);
            r.insert(it->text(1).mid(R.size()) + it->text(0));
        }
        return r;
    }

    QTemporaryDir Dossier;
    QString R;
    RefPtr<TBoitesRelevees> Boites{NewObject<TBoitesRelevees>()};
    RefPtr<TPileGestionMessageSimple> Pile;
    TExtensionEssai<IPileGestionMessageSimple> ExtPile;
    std::unique_ptr<TRechercheFichiers> Fiche;
};

} // namespace

TEST_F(RechercheFichiers, TheBandsKindsAndTheirCombination)
{
    const QStringList attendus{QStringLiteral("*.mrl"),      QStringLiteral("*.sauvs"),    QStringLiteral("*.archs"),
                               QStringLiteral("*.zips"),     QStringLiteral("*.arch.zip"), QStringLiteral("*.sauv.zip"),
                               QStringLiteral("*.sauv"),     QStringLiteral("*.arch"),     QStringLiteral("*.bak"),
                               QStringLiteral("*.mrl;*.sauvs;*.archs;*.zips;*.arch.zip;*.sauv.zip;*.sauv;*.arch;*.bak")};
    QStringList items;
    for (int i = 0; i < Fiche->ComboRech()->count(); ++i) items << Fiche->ComboRech()->itemText(i);
    EXPECT_EQ(items, attendus);
    struct Cas
    {
        const char* choix;
        const char* nom;
        bool trouve;
    };
    const Cas cas[] = {
        {"*.arch.zip", "x.arch.zip", true},   {"*.arch.zip", "plain.zip", false},
        {"*.sauv.zip", "x.arch.zip", false},  {"*.mrl", "LYCEE.MRL", true},
        {"*.mrl", "sansextension", false},    {"*.mrl;*.sauvs;*.archs;*.zips;*.arch.zip;*.sauv.zip;*.sauv;*.arch;*.bak", "plain.zip", false},
        {"*.mrl;*.sauvs;*.archs;*.zips;*.arch.zip;*.sauv.zip;*.sauv;*.arch;*.bak", "a.sauv.zip", true},
        {"*.mrl;*.sauvs;*.archs;*.zips;*.arch.zip;*.sauv.zip;*.sauv;*.arch;*.bak", "a.sauvs", true},
    };
    for (const Cas& c : cas) {
        Choisir(QString::fromLatin1(c.choix));
        EXPECT_EQ(Fiche->EstExtensionRecherchee(QString::fromLatin1(c.nom)), c.trouve) << c.choix << " " << c.nom;
    }
}

// Hidden folders, recycle bins and links are not entered; a link to a file is not listed.
TEST_F(RechercheFichiers, TheWalkFollowsNoLinkAndSkipsHiddenFolders)
{
    Choisir(QStringLiteral("*.arch.zip"));
    Fiche->LancerRecherche(R + u'/');
    EXPECT_EQ(Trouves(), (std::set<QString>{QStringLiteral("/x.arch.zip")}));
    Choisir(Fiche->ComboRech()->itemText(Fiche->ComboRech()->count() - 1));
    Fiche->LancerRecherche(R + u'/');
    EXPECT_EQ(Trouves(), (std::set<QString>{QStringLiteral("/a/lycee.mrl"), QStringLiteral("/a/b/lycee.mrl"),
                                            QStringLiteral("/a/b/semaine.sauv"), QStringLiteral("/x.arch.zip")}));
    // racine, a, a/b: not .cache, $RECYCLE.BIN nor the link
    EXPECT_EQ(Fiche->Statut(), QStringLiteral("4 fichier(s) trouvé(s) sur 3 dossiers parcourus."));
    EXPECT_TRUE(Fiche->BtnRechercher()->isEnabled() || !QFileInfo(Fiche->ComboPath()->currentText()).isDir());
    EXPECT_FALSE(Fiche->BtnArreter()->isEnabled());
}

TEST_F(RechercheFichiers, AClickOnAResultStopsTheWalk)
{
    Choisir(Fiche->ComboRech()->itemText(Fiche->ComboRech()->count() - 1));
    Fiche->SurDossierParcouru = [&](const QString& ADossier) {
        if (!ADossier.endsWith(QStringLiteral("/b/")) || Fiche->ListeRecherche()->topLevelItemCount() == 0) return;
        Fiche->ListeRecherche()->setCurrentItem(Fiche->ListeRecherche()->topLevelItem(0));
    };
    Fiche->LancerRecherche(R + u'/');
    EXPECT_TRUE(Fiche->Statut().endsWith(QStringLiteral("dossiers parcourus (recherche stoppée...)"))) << Fiche->Statut().toStdString();
    EXPECT_LT(Trouves().size(), 4u);
    EXPECT_TRUE(Fiche->BtnAnnuler()->isEnabled());
}

// Equal names, sizes and dates are all kept in every order; a deleted file does not come back;
// a file that could not be deleted stays listed and the failure is told.
TEST_F(RechercheFichiers, ColumnOrdersKeepEqualRowsAndDeletionIsChecked)
{
    Choisir(QStringLiteral("*.mrl"));
    Fiche->LancerRecherche(R + u'/');
    ASSERT_EQ(Trouves().size(), 2u);
    for (int colonne = 0; colonne < 4; ++colonne) {
        Fiche->ListeRechercheColumnClick(colonne);
        EXPECT_EQ(Trouves().size(), 2u) << colonne;
    }
    Boites->Reponse = mrYes;
    // the file went meanwhile: the deletion fails, the row stays
    QFile::remove(R + QStringLiteral("/a/b/lycee.mrl"));
    // by folder: /a/ then /a/b/
    Fiche->ListeRechercheColumnClick(1);
    Fiche->ListeRecherche()->setCurrentItem(Fiche->ListeRecherche()->topLevelItem(1));
    const QString premier = Fiche->ListeRecherche()->topLevelItem(1)->text(1) + Fiche->ListeRecherche()->topLevelItem(1)->text(0);
    ASSERT_EQ(premier, R + QStringLiteral("/a/b/lycee.mrl"));
    QTest::keyClick(Fiche->ListeRecherche(), Qt::Key_Delete);
    ASSERT_EQ(Boites->Boites.size(), 2);
    EXPECT_EQ(Boites->Boites[0], QStringLiteral("Voulez-vous vraiment supprimer le fichier ?\n") + premier);
    EXPECT_TRUE(Boites->Boites[1].startsWith(QStringLiteral("Le fichier ") + premier + QStringLiteral(" n'a pas pu être supprimé")))
        << Boites->Boites[1].toStdString();
    EXPECT_EQ(Trouves().size(), 2u);
    // the other one goes, from the disk, the list and the rows
    Fiche->ListeRecherche()->setCurrentItem(Fiche->ListeRecherche()->topLevelItem(0));
    QTest::keyClick(Fiche->ListeRecherche(), Qt::Key_Delete);
    EXPECT_FALSE(QFile::exists(R + QStringLiteral("/a/lycee.mrl")));
    EXPECT_EQ(Trouves(), (std::set<QString>{QStringLiteral("/a/b/lycee.mrl")}));
    for (int colonne = 0; colonne < 4; ++colonne) {
        Fiche->ListeRechercheColumnClick(colonne);
        EXPECT_EQ(Trouves(), (std::set<QString>{QStringLiteral("/a/b/lycee.mrl")})) << colonne;
    }
    // No keeps the file
    Boites->Reponse = mrNo;
    Ecrire(R + QStringLiteral("/a/b/lycee.mrl"));
    Fiche->ListeRecherche()->setCurrentItem(Fiche->ListeRecherche()->topLevelItem(0));
    QTest::keyClick(Fiche->ListeRecherche(), Qt::Key_Delete);
    EXPECT_TRUE(QFile::exists(R + QStringLiteral("/a/b/lycee.mrl")));
}

// The history: at most 20, missing folders dropped when read, "Ajouter" moving a folder first;
// the bounds pulled inside the work area and shrunk to fit.
TEST(StockageParametresRechercherBases, HistoryAndBounds)
{
    QTemporaryDir d;
    QStringList dossiers;
    for (int i = 0; i < 25; ++i) {
        dossiers << d.filePath(QStringLiteral("d%1").arg(i));
        if (i != 3) QDir().mkpath(dossiers.last());
    }
    const TDocumentDOM doc = TDocumentDOM::Charger(
        (QStringLiteral("<RechercheFichiers><HistoRepertoires>") + dossiers.join(u';') +
         QStringLiteral("</HistoRepertoires><extensions>*.mrl</extensions><dimensions top=\"40\" left=\"-300\" height=\"5000\" "
                        "width=\"abc\"/></RechercheFichiers>"))
            .toUtf8());
    TStockageParametresRechercherBases p(nullptr);
    p.ChargerDepuisNoeud(doc.DocumentElement());
    EXPECT_EQ(p.FHistoRepertoires.size(), TStockageParametresRechercherBases::MaxHistorique);
    EXPECT_FALSE(p.FHistoRepertoires.contains(dossiers[3]));
    EXPECT_EQ(p.FHistoRepertoires.first(), dossiers[0]);
    EXPECT_EQ(p.FExtensions, QStringLiteral("*.mrl"));
    EXPECT_EQ(p.FTop, 40);
    EXPECT_EQ(p.FLeft, -300);
    EXPECT_EQ(p.FHeight, 5000);
    EXPECT_EQ(p.FWidth, 0);

    EXPECT_FALSE(p.AjouterRepertoire(dossiers[0], false));
    EXPECT_FALSE(p.AjouterRepertoire(dossiers[5], true));
    EXPECT_TRUE(p.AjouterRepertoire(dossiers[5], false));
    EXPECT_EQ(p.FHistoRepertoires.first(), dossiers[5]);
    EXPECT_EQ(p.FHistoRepertoires.count(dossiers[5]), 1);
    EXPECT_TRUE(p.AjouterRepertoire(QStringLiteral("/nouveau"), true));
    EXPECT_EQ(p.FHistoRepertoires.size(), TStockageParametresRechercherBases::MaxHistorique);
    EXPECT_TRUE(p.FModification);

    struct Cas
    {
        QRect memorisees;
        QRect attendues;
    };
    const QRect zone(0, 0, 1280, 1000);
    const Cas cas[] = {
        {{100, 100, 600, 400}, {100, 100, 600, 400}},
        {{-300, 40, 600, 5000}, {0, 0, 600, 1000}},
        {{1200, 900, 600, 400}, {680, 600, 600, 400}},
        {{50, 50, 3000, 300}, {0, 50, 1280, 300}},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(TStockageParametresRechercherBases::BornesDansZone(c.memorisees, zone), c.attendues)
            << c.memorisees.x() << "," << c.memorisees.y();
}
