/*
 * Tests the language chooser and the legal-notices dialog by driving the forms and reading back
 * captions, sizes and results. The language tests work inside TEnvironnementLangue, which points
 * the registry at files in a temporary folder and registers a message stack that records its
 * boxes, so a choice can be checked both in env.Boites and through LireLangueEnregistree. The
 * legal-notices tests fill their form by selector, then check its layout or click its labels with
 * a substitute URL opener. Registry paths, extension dictionary and URL opener are shared state,
 * so whoever sets one puts it back.
 */
#include "CommunProduits/Affichage/dialogues/FicheChoixLangue.h"

#include "CommunProduits/Affichage/boutons/VWStdCtrls.h"
#include "CommunProduits/Affichage/drawing/MessageSimple.h"
#include "CommunProduits/Affichage/editions/VWComboBox.h"
#include "CommunProduits/Affichage/libelles/VWLabel.h"
#include "core/DictionnaireExtensions.h"
#include "core/system/Registre.h"
#include "network/UrlDecomposee.h"
#include "testing/BoitesRelevees.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <gtest/gtest.h>

#include <memory>

namespace {

// Build this before any language form. Member order matters: Pile takes Boites.Get() in the
// initialiser list, so Boites has to be declared, and therefore constructed, before it.
struct TEnvironnementLangue
{
    TEnvironnementLangue()
        : Boites(NewObject<TBoitesRelevees>()), Pile(NewObject<TPileGestionMessageSimple>(Boites.Get()))
    {
        TSingletonDictionnaireExtensions::GetDictionnaireExtensions()->Ajouter<IPileGestionMessageSimple>(Pile.Get());
        // Both stores fall in a new temporary folder, so a test starts with no stored language and
        // leaves the machine's own settings alone.
        DefinirCheminsRegistre(Dossier.filePath(QStringLiteral("u.kv")), Dossier.filePath(QStringLiteral("m.kv")));
    }
    ~TEnvironnementLangue()
    {
        // The destructor body runs before the members are destroyed, so the registry no longer
        // points into the folder, and the dictionary no longer lists Pile, by the time both go
        // away.
        DefinirCheminsRegistre({}, {});
        TSingletonDictionnaireExtensions::SupprimerExtension(IPileGestionMessageSimple::IID);
    }
    QTemporaryDir Dossier;
    RefPtr<TBoitesRelevees> Boites;
    RefPtr<TPileGestionMessageSimple> Pile;
};

// AActive is an index in the table below, not a language identifier: 1 marks 1033 as active, while
// -1 matches no index and leaves no language active.
TypeDefinitionsLangues Langues(int32_t AActive)
{
    TypeDefinitionsLangues l;
    const std::pair<TLangId, const char*> d[] = {{1036, "Français"}, {1033, "English (United States)"}, {1031, "Deutsch"}};
    for (int32_t i = 0; i < 3; ++i) {
        TypeDefinitionLangue def;
        def.IdLangue = d[i].first;
        def.Description = QString::fromUtf8(d[i].second);
        def.Actif = i == AActive;
        l.append(def);
    }
    return l;
}

// The form is deleted at the end of the caller's block, so successive forms in a test share only
// what was written to the store under AExecutable.
std::unique_ptr<TFicheChoixLangue> Fiche(int32_t AActive, const QString& AExecutable)
{
    return std::unique_ptr<TFicheChoixLangue>(
        CreerFiche<TFicheChoixLangue>(nullptr, Langues(AActive), QStringLiteral("Console"), AExecutable));
}

} // namespace

TEST(FicheChoixLangue, ValidateNeedsAChoiceAndEachCopyKeepsItsOwn)
{
    TEnvironnementLangue env;
    const QString a = QStringLiteral("/opt/copie-a/console"), b = QStringLiteral("/opt/copie-b/console");
    {
        auto f = Fiche(-1, a);
        EXPECT_EQ(f->windowTitle(), QStringLiteral("Choix de la langue de l'application"));
        EXPECT_EQ(f->LabelExplication()->Caption(), QStringLiteral("Choisissez la langue dans laquelle vous souhaitez exécuter Console"));
        EXPECT_EQ(f->BtnValider()->Caption(), QStringLiteral("&Valider"));
        EXPECT_EQ(f->CBLangues()->count(), 3);
        EXPECT_EQ(f->CBLangues()->currentIndex(), -1);
        EXPECT_FALSE(f->BtnValider()->isEnabled());
        f->CBLangues()->setCurrentIndex(1);
        EXPECT_TRUE(f->BtnValider()->isEnabled());
        f->BtnValider()->click();
        EXPECT_EQ(f->result(), mrOk);
    }
    {
        // The second copy opens with a language already active, so its button is enabled at once;
        // moving from index 1 to 2 then stores 1031 for b.
        auto f = Fiche(1, b);
        EXPECT_EQ(f->CBLangues()->currentText(), QStringLiteral("English (United States)"));
        EXPECT_TRUE(f->BtnValider()->isEnabled());
        f->CBLangues()->setCurrentIndex(2);
        f->BtnValider()->click();
    }
    // Comparing the whole list checks the order of the two boxes and also that no third one
    // appeared.
    EXPECT_EQ(env.Boites->Boites,
              QStringList({"La langue \"English (United States)\" sera prise en compte au prochain démarrage de l'application.",
                           "La langue \"Deutsch\" sera prise en compte au prochain démarrage de l'application."}));
    TLangId lue = 0;
    ASSERT_TRUE(LireLangueEnregistree(false, a, lue));
    EXPECT_EQ(lue, 1033);
    ASSERT_TRUE(LireLangueEnregistree(false, b, lue));
    EXPECT_EQ(lue, 1031);
    // "Annuler" writes nothing
    {
        auto f = Fiche(0, a);
        f->CBLangues()->setCurrentIndex(0);
        f->BtnAnnuler()->click();
        EXPECT_EQ(f->result(), mrCancel);
    }
    // The cancelled form had 1036 selected, so reading 1033 again shows that the first choice for
    // a was left in place.
    ASSERT_TRUE(LireLangueEnregistree(false, a, lue));
    EXPECT_EQ(lue, 1033);
}

TEST(FicheChoixLangue, AStoreThatCannotBeWrittenIsReportedNotPraised)
{
    TEnvironnementLangue env;
    // the user's store lies under a plain file: it can never be created
    QFile bloc(env.Dossier.filePath(QStringLiteral("fichier")));
    // Opening for writing creates the file even though nothing is written, so the name "fichier"
    // can no longer be a folder.
    ASSERT_TRUE(bloc.open(QIODevice::WriteOnly));
    bloc.close();
    DefinirCheminsRegistre(env.Dossier.filePath(QStringLiteral("fichier/u.kv")), env.Dossier.filePath(QStringLiteral("m.kv")));
    auto f = Fiche(0, QStringLiteral("/opt/copie/console"));
    // Needed for the last check: a form that was not shown would be invisible whatever the button
    // did.
    f->show();
    f->CBLangues()->setCurrentIndex(1);
    f->BtnValider()->click();
    ASSERT_EQ(env.Boites->Boites.size(), 1);
    EXPECT_TRUE(env.Boites->Boites[0].startsWith(
        QStringLiteral("La langue \"English (United States)\" n'a pas pu être enregistrée pour le prochain démarrage de l'application : ")))
        << env.Boites->Boites[0].toStdString();
    EXPECT_FALSE(env.Boites->Boites[0].contains(QStringLiteral("sera prise en compte")));
    EXPECT_NE(f->result(), mrOk);
    EXPECT_TRUE(f->isVisible());   // left to the user: another try or "Annuler"
}

TEST(FicheMentionsLegales, SelectorsListTheirComponentsAndTheWindowFitsThem)
{
    struct Cas { int32_t Selecteur; size_t Nombre; };
    // Selectors 4 and -1 have no components and must give an empty list, with the window still
    // sized correctly.
    const Cas cas[] = {{0, 27}, {1, 7}, {2, 27}, {3, 27}, {4, 0}, {-1, 0}};
    QSize taille7, taille27;
    for (const Cas& c : cas) {
        std::unique_ptr<TFicheMentionsLegales> f(CreerFiche<TFicheMentionsLegales>(nullptr));
        f->RemplirComposants(c.Selecteur, QStringLiteral("Produit 2027"));
        ASSERT_EQ(f->Composants().size(), c.Nombre) << c.Selecteur;
        for (size_t i = 0; i < f->Composants().size(); ++i) {
            EXPECT_EQ(f->Composants()[i].LabelNom->property("Tag").toInt(), int32_t(i));
            EXPECT_FALSE(f->Composants()[i].Adresse.isEmpty());
            EXPECT_FALSE(f->Composants()[i].AdresseLicence.isEmpty());
        }
        f->show();
        EXPECT_EQ(f->windowTitle(), QStringLiteral("Mentions légales"));
        EXPECT_EQ(f->LabelExplication()->Caption(),
                  QStringLiteral("Dans Produit 2027, VELLORIA WORKS utilise les composants suivants :"));
        EXPECT_FALSE(f->Resizeable());
        EXPECT_EQ(f->minimumSize(), f->maximumSize());
        EXPECT_EQ(f->ClientWidth(), f->TailleNecessaire().x() + 20) << c.Selecteur;
        // A needed height of 60 gives 65, which is raised to 100; a needed height of 400 gives
        // 405.
        EXPECT_EQ(f->ClientHeight(), std::max(100, f->TailleNecessaire().y() + 5)) << c.Selecteur;   // its minimum height
        if (c.Selecteur == 1) taille7 = f->size();
        if (c.Selecteur == 0) taille27 = f->size();
        // The checks below read components 0 and 1, so the empty cases leave here; the other cases
        // have at least 7.
        if (c.Nombre == 0) continue;
        // every component on its own line, its licence to the right of its name
        const auto& premier = f->Composants()[0];
        EXPECT_EQ(premier.LabelNom->Caption(), premier.Nom);
        EXPECT_EQ(premier.LabelLicence->x(), premier.LabelNom->x() + premier.LabelNom->width() + 4);
        EXPECT_EQ(f->Composants()[1].LabelNom->y(), premier.LabelNom->y() + premier.LabelNom->height() + 4);
        for (const auto& k : f->Composants())
            EXPECT_LE(k.LabelLicence->x() + k.LabelLicence->width() + 4, f->TailleNecessaire().x()) << k.Nom.toStdString();
    }
    EXPECT_GT(taille27.height(), taille7.height());
    EXPECT_GE(taille27.width(), taille7.width());
}

TEST(FicheMentionsLegales, NamesAndLicencesOpenTheirPages)
{
    QList<QUrl> ouvertes;
    // The lambda keeps a reference to the local list, so it must be withdrawn before this test
    // returns.
    DefinirOuvreurUrl([&](const QUrl& u) {
        ouvertes << u;
        return true;
    });
    std::unique_ptr<TFicheMentionsLegales> f(CreerFiche<TFicheMentionsLegales>(nullptr));
    f->RemplirComposants(1, QStringLiteral("Produit"));
    f->show();
    const auto& jquery = f->Composants()[4];
    QTest::mouseClick(jquery.LabelNom, Qt::LeftButton);
    QTest::mouseClick(jquery.LabelLicence, Qt::LeftButton);
    // Done before the ASSERT, which leaves the function on failure and would otherwise keep an
    // opener that refers to a destroyed list.
    DefinirOuvreurUrl({});
    ASSERT_EQ(ouvertes.size(), 2);
    EXPECT_EQ(ouvertes[0], QUrl(jquery.Adresse));
    EXPECT_EQ(ouvertes[1], QUrl(jquery.AdresseLicence));
    EXPECT_EQ(jquery.Nom, QStringLiteral("jQuery"));
    EXPECT_EQ(jquery.Licence, QStringLiteral("(MIT license)"));
}
