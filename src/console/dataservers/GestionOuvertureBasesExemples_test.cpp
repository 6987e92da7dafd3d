// The sample bases from "ExConfig.ini" files written by Python's configparser (tests/fixtures/
// basesexemples/ecrire.py), our INI reader on the cases where a general reader would differ, and
// the recent-bases menus.
#include "console/dataservers/GestionOuvertureBasesExemples.h"
#include "console/dataservers/FichierIni.h"
#include "console/dataservers/FichesServeursEssai_test.h"

#include "CommunProduits/Affichage/boutons/VWStdCtrls.h"
#include "CommunProduits/Affichage/dialogues/VWReouvertureBases.h"
#include "CommunProduits/Affichage/editions/VWComboBox.h"
#include "CommunProduits/Affichage/listeselection/ListeSelec.h"
#include "CommunProduits/Affichage/listeselection/VWSelec.h"
#include "servers/ServeursEssai_testsupport.h"
#include "testing/BoitesRelevees.h"

#include <QAction>
#include <QFileInfo>
#include <QMenu>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The build has to define BASES_EXEMPLES as a string literal, because QStringLiteral accepts
// nothing else.
const QString Fixtures = QStringLiteral(BASES_EXEMPLES);

// Records the bases it is handed instead of opening them. The list is not cleared between calls,
// so a test that calls Ouvrir several times reads running totals.
class TOuvertureEssai : public TAvecInterfaces<TObjetInterfacable, IGestionOuvertureFichierBaseExemple>
{
    VW_CLASS(TOuvertureEssai, TObjetInterfacable)
public:
    TOuvertureEssai() : inherited(true) {}
    void OuvrirBaseExemple(const TypeBaseExemple& A) override
    {
        // the choice dialog is gone by now
        DialogueOuvert = QApplication::activeModalWidget() != nullptr;
        Ouvertes << A;
    }
    QList<TypeBaseExemple> Ouvertes;
    // Holds the answer for the latest call alone, whereas Ouvertes accumulates.
    bool DialogueOuvert = false;
};

// A recent-bases service kept in memory: a test fills Bases and Visibles directly, and reads
// Visibles back to see what the settings dialog sent.
class TDernieresBasesEssai : public TAvecInterfaces<TObjetInterfacable, IGestionDernieresBasesOuvertes>
{
    VW_CLASS(TDernieresBasesEssai, TObjetInterfacable)
public:
    TDernieresBasesEssai() : inherited(true) {}
    int32_t GetNombreBases() override { return int32_t(Bases.size()); }
    // QList::value gives an empty string for a position outside the list, so a wrong index does
    // not stop the test here.
    QString GetCheminBase(int32_t APosition) override { return Bases.value(APosition); }
    int32_t GetMaxBasesOuvertesVisibles() override { return Visibles; }
    void SetMaxBasesOuvertesVisibles(int32_t A) override { Visibles = A; }
    // This limit sets how many choices the settings dialog offers, checked as 10 at the end of the
    // menu test.
    int32_t GetMaxBasesOuvertesMemorisees() override { return 10; }
    QStringList Bases;
    int32_t Visibles = 5;
};

} // namespace

TEST(FichierIni, ReadsWhatInstallersWrite)
{
    // One text mixes a byte order mark and the three line endings, CR LF, LF and CR, so each of
    // them must end a line. "[Cassee" has no closing bracket and must not open a section: the key
    // after it still belongs to "Autre".
    const TFichierIni ini = TFichierIni::DepuisTexte(QByteArrayLiteral(
        "\xEF\xBB\xBF; comment\r\n"
        "[Base_Un]\r\n"
        "Chemin = \"Mes bases; 2026\\un.mrl\"\r\n"
        "archive=1\r\n"
        "[base_un]\n"
        "Chemin=ignored\n"
        "[Autre]\r"
        "Vide=\r"
        "Oui=true\r"
        "Deux=2\r"
        "Hexa=0x10\r"
        "# hash comment\r"
        "sans egal\r"
        "[Cassee\n"
        "Cle=dans Autre\n"));
    // "[base_un]" repeats "[Base_Un]" in another case: the first spelling is the one listed, and
    // the repeated section adds no entry.
    EXPECT_EQ(ini.Sections(), (QStringList{QStringLiteral("Base_Un"), QStringLiteral("Autre")}));
    // ";" inside a value is part of it, quotes around it go, keys have no case
    EXPECT_EQ(ini.Lire(QStringLiteral("Base_Un"), QStringLiteral("chemin")), QStringLiteral("Mes bases; 2026\\un.mrl"));
    // Still the first section's value and not "ignored", so a repeated section does not overwrite
    // the keys already read.
    EXPECT_EQ(ini.Lire(QStringLiteral("BASE_UN"), QStringLiteral("CHEMIN")), QStringLiteral("Mes bases; 2026\\un.mrl"));
    struct Cas
    {
        const char* cle;
        bool defaut;
        bool attendu;
    };
    // integers only, as the installers' reader: "true" is not one
    const Cas cas[] = {{"Archive", false, true}, {"Oui", false, false}, {"Oui", true, true}, {"Deux", false, true},
                       {"Hexa", false, true},    {"Vide", true, true},  {"Absente", false, false}};
    // "Oui" is tried with both defaults to show that an unreadable value gives back the default,
    // whichever it is. "Deux" (2) and "Hexa" (0x10, so 16) show that a non-zero integer counts as
    // true, not just 1.
    for (const Cas& c : cas) {
        const QString section = QString::fromLatin1(c.cle) == QLatin1String("Archive") ? QStringLiteral("Base_Un") : QStringLiteral("Autre");
        EXPECT_EQ(ini.LireBooleen(section, QString::fromLatin1(c.cle), c.defaut), c.attendu) << c.cle;
    }
    EXPECT_EQ(ini.Lire(QStringLiteral("Autre"), QStringLiteral("Cle")), QStringLiteral("dans Autre"));
    // nothing read beyond the limit, no crash on any bytes
    const TFichierIni enorme = TFichierIni::DepuisTexte(QByteArray("[Base_X]\nChemin=") + QByteArray(3 << 20, 'a'));
    // The limit counts the whole text, not the value: "[Base_X]", the line feed and "Chemin=" take
    // 8 + 1 + 7 = 16 bytes, which leaves TailleMax - 16 for the value.
    EXPECT_EQ(enorme.Lire(QStringLiteral("Base_X"), QStringLiteral("Chemin")).size(), TFichierIni::TailleMax - 16);
    // The length 7 is given explicitly because the text contains null bytes, where a plain C
    // string would end.
    EXPECT_TRUE(TFichierIni::DepuisTexte(QByteArray("\xFF\xFE[\x00]\x00=", 7)).Sections().size() <= 1);
}

// Missing files and lower-case sections are left out; the archive flag is read as 0 and 1.
TEST(GestionOuvertureBasesExemples, ListsThePresentSamples)
{
    const QString ini = TGestionOuvertureBasesExemples::TrouverExConfig(Fixtures + QStringLiteral("/deux"));
    ASSERT_EQ(ini, Fixtures + QStringLiteral("/deux/ExConfig.ini"));
    const QList<TypeBaseExemple> bases = TGestionOuvertureBasesExemples::ListerBasesExemples(ini);
    // The order matters as well as the count: the checks below read the samples by position.
    ASSERT_EQ(bases.size(), 2);
    EXPECT_EQ(bases[0].NomFichier, Fixtures + QStringLiteral("/deux/Exemples/Lycée Hugo.mrl"));
    EXPECT_FALSE(bases[0].EstUneArchive);
    EXPECT_EQ(bases[1].NomFichier, Fixtures + QStringLiteral("/deux/Exemples/college.zip"));
    EXPECT_TRUE(bases[1].EstUneArchive);
    // found below the starting folder
    EXPECT_EQ(TGestionOuvertureBasesExemples::TrouverExConfig(Fixtures + QStringLiteral("/une")),
              Fixtures + QStringLiteral("/une/Installation/ExConfig.ini"));
}

TEST(GestionOuvertureBasesExemples, NoneOneOrAChoice)
{
    // Message boxes are collected in boites->Boites, so the empty-folder case can compare the text
    // without anyone closing a window.
    const RefPtr<TBoitesRelevees> boites(NewObject<TBoitesRelevees>());
    const RefPtr<TPileGestionMessageSimple> pile(NewObject<TPileGestionMessageSimple>(boites.Get()));
    TExtensionEssai<IPileGestionMessageSimple> extPile(pile.Get());
    const RefPtr<TOuvertureEssai> ouverture(NewObject<TOuvertureEssai>());
    // A new temporary folder has no "ExConfig.ini" at all, which leads to the message and no call
    // to the opener.
    QTemporaryDir vide;
    TGestionOuvertureBasesExemples::Ouvrir(ouverture.Get(), vide.path());
    EXPECT_EQ(boites->Boites, QStringList{QStringLiteral("Aucune base exemple trouvée !\r\nVeuillez installer de nouveau le logiciel.")});
    EXPECT_TRUE(ouverture->Ouvertes.isEmpty());

    // the one present opens without a dialog
    TGestionOuvertureBasesExemples::Ouvrir(ouverture.Get(), Fixtures + QStringLiteral("/une"));
    ASSERT_EQ(ouverture->Ouvertes.size(), 1);
    EXPECT_EQ(QFileInfo(ouverture->Ouvertes[0].NomFichier).fileName(), QStringLiteral("seule.mrl"));
    EXPECT_TRUE(ouverture->Ouvertes[0].EstUneArchive);
    EXPECT_FALSE(ouverture->DialogueOuvert);

    // two: the dialog lists their names, the second chosen
    QStringList lignes;
    QString titre;
    // The handler is set before Ouvrir is called, since the call does not return until the modal
    // dialog is closed. Row 1 is the second line, "college.zip".
    QuandFicheModale<TVWSelec>([&](TVWSelec* d) {
        titre = d->windowTitle();
        for (int32_t i = 0; i < 2; ++i) lignes << d->Liste()->GetContenu()->GetTexteCellule(d->Liste(), 0, i);
        d->Liste()->BasculerCoche(1, 0);
        d->BoutonValider->Click();
    });
    TGestionOuvertureBasesExemples::Ouvrir(ouverture.Get(), Fixtures + QStringLiteral("/deux"));
    EXPECT_EQ(titre, QStringLiteral("Bases exemples"));
    EXPECT_EQ(lignes, (QStringList{QStringLiteral("Lycée Hugo.mrl"), QStringLiteral("college.zip")}));
    // One base from "/une" plus the one just chosen makes 2, so index 1 is the new one.
    ASSERT_EQ(ouverture->Ouvertes.size(), 2);
    EXPECT_EQ(QFileInfo(ouverture->Ouvertes[1].NomFichier).fileName(), QStringLiteral("college.zip"));
    EXPECT_FALSE(ouverture->DialogueOuvert);
}

// Three remembered and two visible give two entries; without an existing base the separator
// hides and the settings entry stays; missing files show by their bare path when asked.
TEST(GestionMenuDernieresBasesOuvertes, EntriesSeparatorAndSettings)
{
    // The existing base is an empty file: the menus need its presence and its date, not its
    // content. The missing ones are paths in the same folder that are never created.
    QTemporaryDir d;
    const QString existante = d.filePath(QStringLiteral("lycee.mrl"));
    QFile f(existante);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    const RefPtr<TDernieresBasesEssai> dbo(NewObject<TDernieresBasesEssai>());
    struct Cas
    {
        const char* nom;
        QStringList bases;
        int32_t visibles;
        TypeOptionsMenuDernieresBasesOuvertes options;
        QList<bool> entreesVisibles;
        bool separateur;
    };
    const QString absente1 = d.filePath(QStringLiteral("a.mrl")), absente2 = d.filePath(QStringLiteral("b.mrl"));
    const TypeOptionsMenuDernieresBasesOuvertes sans{TypeOptionMenuDernieresBasesOuvertes::ODB_SansVerifierExistanceFichier};
    // In the first case the third base exists but is cut off by the limit of 2. The second one is
    // within the limit and missing, so its entry is made and hidden. In the last case the option
    // shows the missing file's entry too.
    const Cas cas[] = {
        {"trois, deux visibles", {existante, absente1, existante}, 2, {}, {true, false}, true},
        {"aucune existante", {absente1, absente2}, 5, {}, {false, false}, false},
        {"sans vérifier", {absente1, existante}, 5, sans, {true, true}, true},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        dbo->Bases = c.bases;
        dbo->Visibles = c.visibles;
        QMenu sousMenu, contextuel;
        QStringList cliques;
        // The click handler refers to the object being constructed, which is fine because it runs
        // on a click, after construction. No checker is passed, and the expectations below show
        // that this machine's files are then looked up.
        TGestionMenuDernieresBasesOuvertes menus(dbo.Get(), {&sousMenu}, {&contextuel}, c.options,
                                                 [&](QAction* A) { cliques << menus.GetBaseDuMenuReouvrir(A); }, nullptr);
        menus.ActualiserMenus();
        menus.ActualiserMenus();   // rebuilt, not added to
        for (QMenu* m : {&sousMenu, &contextuel}) {
            const QList<QAction*> a = m->actions();
            // Two actions follow the entries, the separator and the settings. Hidden entries are
            // counted as well, so an entry keeps the same position as its base in the list: 2
            // entries give 4 actions.
            ASSERT_EQ(a.size(), c.entreesVisibles.size() + 2);
            for (qsizetype i = 0; i < c.entreesVisibles.size(); ++i) {
                EXPECT_EQ(a[i]->isVisible(), c.entreesVisibles[i]) << i;
                const bool existe = c.bases[i] == existante;
                // an existing file: its date then its path; a missing one: its bare path
                EXPECT_EQ(a[i]->text() == c.bases[i], !existe) << a[i]->text().toStdString();
                if (existe) {
                    EXPECT_TRUE(a[i]->text().endsWith(QStringLiteral(": ") + existante));
                }
            }
            EXPECT_TRUE(a[a.size() - 2]->isSeparator());
            EXPECT_EQ(a[a.size() - 2]->isVisible(), c.separateur);
            EXPECT_EQ(a.last()->text(), QStringLiteral("Paramétrage..."));
            EXPECT_TRUE(a.last()->isVisible());
        }
        // Triggered from code, so it also covers the second case, where the first entry is hidden:
        // it must still lead back to its own base.
        sousMenu.actions().first()->trigger();
        EXPECT_EQ(cliques, QStringList{c.bases[0]});
    }

    // the settings entry: 1 to the most remembered offered, the choice sent to the service
    dbo->Visibles = 2;
    QMenu menu;
    TGestionMenuDernieresBasesOuvertes menus(dbo.Get(), {&menu}, {}, {}, nullptr, nullptr);
    menus.ActualiserMenus();
    int32_t offerts = 0;
    // The combo's index is the number of bases minus one: 2 visible bases select index 1, and
    // index 6 stands for 7.
    QuandFicheModale<TFicheNombreBases>([&](TFicheNombreBases* f) {
        offerts = f->ComboNombreBases()->count();
        EXPECT_EQ(f->ComboNombreBases()->currentIndex(), 1);
        f->ComboNombreBases()->setCurrentIndex(6);
        // setCurrentIndex does not emit activated, a signal Qt keeps for the user's own choice, so
        // the test emits it by hand.
        emit f->ComboNombreBases()->activated(6);
        f->BtnValider()->Click();
    });
    menu.actions().last()->trigger();
    EXPECT_EQ(offerts, 10);
    EXPECT_EQ(dbo->Visibles, 7);
}
