// The options editor over small option sets: rows, modes, edits, defaults, saving in list mode.
#include "diagnostics/FicheParametrageVelloria.h"
#include "diagnostics/EditeurOptionsDynamiques.h"

#include "CommunProduits/Affichage/skinliste/SkinListe.h"
#include "CommunProduits/Affichage/boutons/VWStdCtrls.h"
#include "CommunProduits/Affichage/forms/VWBoiteDeDialogue.h"
#include <QLineEdit>
#include "application/RegistreUtilisateur.h"
#include "core/system/Registre.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Three options whose record the test reads: a Boolean, an integer, a text.
class TJeuEssai : public TOptionsWrapper
{
    // The default passed to each Bind equals the field's own initialiser (false, 4, "rien"), so a
    // new set starts with all three options at their defaults. The names are bound in the order
    // actif, nombre, nom, which is not the sorted order the rows are expected in.
    VW_CLASS(TJeuEssai, TOptionsWrapper)
public:
    explicit TJeuEssai(const QString& ANom) { FNomOptions = ANom; }
    void BindOptions(TypeModeLiaison AMode) override
    {
        const bool actifDefaut = false;
        const int32_t nombreDefaut = 4;
        const QString nomDefaut = QStringLiteral("rien");
        Bind(QStringLiteral("actif"), Actif, actifDefaut, QStringLiteral("Activer"), AMode);
        Bind(QStringLiteral("nombre"), Nombre, nombreDefaut, QStringLiteral("Combien"), AMode);
        Bind(QStringLiteral("nom"), Nom, nomDefaut, QStringLiteral("Comment"), AMode);
    }
    bool Actif = false;
    int32_t Nombre = 4;
    QString Nom = QStringLiteral("rien");
};

class FicheParametrageVelloria : public ::testing::Test
{
protected:
    // The option files and both registry files go into this fixture's temporary folder. Googletest
    // builds a new fixture for each test, so a file saved by one test can't be found by the next.
    void SetUp() override
    {
        TOptionsWrapper::DefinirRepertoireOptions(FDossier.path());
        DefinirCheminsRegistre(FDossier.filePath("u/registre.kv"), FDossier.filePath("m/registre.kv"));
    }
    // Runs before the destructor of FDossier removes the folder, so the paths set in SetUp are
    // replaced while they still exist.
    void TearDown() override
    {
        DefinirCheminsRegistre({}, {});
        TOptionsWrapper::DefinirRepertoireOptions({});
    }
    // A modal editor in list mode over the sets, shown; the caller frees it.
    std::unique_ptr<TVWFicheParametrageVelloria> Ouvrir(const QList<TOptionsWrapper*>& ASets)
    {
        // FModeless and FModeListe are left at false here. The sets are added before show, and the
        // caller must keep them alive as long as the form, which doesn't own them in this mode.
        std::unique_ptr<TVWFicheParametrageVelloria> f(CreerFiche<TVWFicheParametrageVelloria>(nullptr));
        for (TOptionsWrapper* s : ASets) f->AjouterOptions(s);
        f->show();
        QApplication::processEvents();
        return f;
    }
    // Asks the column itself for its cell, as the list would when painting. A cell drawn with
    // dwOrnaFont comes back as "coche", any other as its text, and "?" means that no option column
    // has that name.
    static QString Cellule(TVWFicheParametrageVelloria* AFiche, const QString& AColonne, int32_t ALigne)
    {
        TVWSkinListe* l = AFiche->ListeParam();
        for (int32_t n = 0; n < l->GetNombreColonnes() + 1; ++n)
            if (auto* c = dynamic_cast<TInfoColonneOption*>(l->GetInfoColonneParNumero(n)); c && c->Nom == AColonne) {
                TListOkTDrawState etat;
                TypeInfosCell infos;
                c->GetInfosCell(AFiche->Table()->LigneEnNumero(ALigne), etat, infos);
                return infos.FDrawCell == TypeDrawCell::dwOrnaFont ? QStringLiteral("coche") : infos.FTexte;
            }
        return QStringLiteral("?");
    }
    // Gives the number of the first shown row with this identifier, or 0 when none is found; with
    // several sets open, that is the row of the set shown first.
    static uint32_t NumeroDe(TVWFicheParametrageVelloria* AFiche, const QString& AIdentifiant)
    {
        for (int32_t l = 0; l < AFiche->Table()->NombreOptions(); ++l)
            if (AFiche->LignesAffichees().value(l) == AIdentifiant) return AFiche->Table()->LigneEnNumero(l);
        return 0;
    }
    QTemporaryDir FDossier;
};

} // namespace

TEST_F(FicheParametrageVelloria, LignesGroupeesPuisPlates)
{
    // The sets are added with B before A, so the expected order proves that the heads are sorted
    // by name and not kept in insertion order.
    TJeuEssai a(QStringLiteral("Essai B")), b(QStringLiteral("Essai A"));
    auto f = Ouvrir({&a, &b});
    // grouped: the heads by name, each set's options under it, numbered from 1
    EXPECT_EQ(f->LignesAffichees(), (QStringList{"[Essai A]", "actif", "nom", "nombre", "[Essai B]", "actif", "nom", "nombre"}));
    EXPECT_EQ(Cellule(f.get(), "colId", 1), "1");
    // Row 0 is the head of "Essai A", so row 3 is "nombre". It was bound second but is expected to
    // carry 3: numbers follow the order shown.
    EXPECT_EQ(Cellule(f.get(), "colId", 3), "3");
    EXPECT_EQ(Cellule(f.get(), "colDefault", 1), "coche");
    EXPECT_TRUE(f->ListeParam()->EstColonneAffichee("colId"));

    f->BasculerMode();
    EXPECT_EQ(f->LignesAffichees(), (QStringList{"actif", "actif", "nom", "nom", "nombre", "nombre"}))
        << "flat: no heads, every option sorted together";
    EXPECT_FALSE(f->ListeParam()->EstColonneAffichee("colId"));

    f->BasculerMode();
    EXPECT_EQ(f->LignesAffichees().first(), "[Essai A]");
    EXPECT_EQ(f->LignesAffichees().size(), 8);
    EXPECT_TRUE(f->ListeParam()->EstColonneAffichee("colId"));
}

TEST_F(FicheParametrageVelloria, EditionsEtValeursParDefaut)
{
    // Allocated with NewObject because the form takes the set over; after the form is closed and
    // freed, a must not be used.
    auto* a = NewObject<TJeuEssai>(QStringLiteral("Essai"));
    // modeless: each change reaches the bound record at once, and the form frees the set
    TVWFicheParametrageVelloria* f = AfficherOptionsDynamiques({a}, QStringLiteral("Options dynamiques"), nullptr, true);
    QApplication::processEvents();
    EXPECT_EQ(f->windowTitle(), "Options dynamiques");
    EXPECT_TRUE(f->BtnAnnuler()->isHidden());

    const uint32_t actif = NumeroDe(f, "actif");
    ASSERT_NE(actif, 0u);
    // The test runs on in a straight line only because a Boolean opens no dialog; the edit of
    // "nombre" below does open one and needs a timer.
    f->EditerOption(TypeColonneListe::colVal, actif);
    EXPECT_TRUE(a->Actif) << "a Boolean changes at a click, without a dialog";
    EXPECT_EQ(Cellule(f, "colDefault", 1), "");

    const uint32_t nombre = NumeroDe(f, "nombre");
    f->EditerOption(TypeColonneListe::colDefault, nombre);
    EXPECT_EQ(a->Nombre, 4) << "an option at its default stays";

    f->EditerOption(TypeColonneListe::colDefault, actif);
    EXPECT_FALSE(a->Actif) << "back to its default";
    EXPECT_EQ(Cellule(f, "colDefault", 1), "coche");

    // a value typed in the entry dialog
    QTimer::singleShot(100, [] {
        if (QWidget* d = QApplication::activeModalWidget()) {
            if (auto* e = d->findChild<QWidget*>("EditNumerique")) static_cast<QLineEdit*>(e)->setText("12");
            if (auto* b = dynamic_cast<TVWCustomBoiteDeDialogue*>(d)) b->Bouton(TVWBDBouton::VWBOK)->click();
        }
    });
    // This call blocks in the entry dialog's own event loop, so the timer above has to be set
    // first: it fires inside that loop, types 12 and clicks OK. "EditNumerique" is the object name
    // given by the entry frame.
    f->EditerOption(TypeColonneListe::colVal, nombre);
    EXPECT_EQ(a->Nombre, 12);
    f->close();
    QApplication::processEvents();
    // processEvents leaves deferred deletions pending, so they are sent by hand here, and objects
    // released with deleteLater go before the test ends.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(FicheParametrageVelloria, ReinitialiserSeulementLesOptionsVisibles)
{
    TJeuEssai a(QStringLiteral("Essai A")), b(QStringLiteral("Essai B"));
    // Both records leave their default before the editor opens, since the rows are built from the
    // sets at that point.
    a.Actif = b.Actif = true;
    auto f = Ouvrir({&a, &b});
    // collapse B's group: its options keep their values
    for (uint32_t n : f->Table()->NumerosSets()) {
        // GetContenu fills a local copy of the row, so the change of FEstDeploye counts only once
        // ModifierArticle has put it back. A set's head is recognised by its name in the
        // description column.
        TypeOption o = f->Table()->Xi()->GetContenu(n);
        if (o.FInfos[size_t(TypeColonneListe::colDesc)] != "Essai B") continue;
        o.FEstDeploye = false;
        f->Table()->Xi()->ModifierArticle(n, o);
    }
    // Visibility is computed again here; the reset below works on the visible options, so B's
    // three must have left the list first.
    f->Table()->Rafraichir();
    EXPECT_EQ(f->LignesAffichees(), (QStringList{"[Essai A]", "actif", "nom", "nombre", "[Essai B]"}));
    f->BtnValeursParDefaut()->click();
    // in modal mode the sets' trees change, the records wait for the caller
    a.Valider();
    b.Valider();
    EXPECT_FALSE(a.Actif);
    EXPECT_TRUE(b.Actif);
}

TEST_F(FicheParametrageVelloria, ModeListeEtFichiers)
{
    TJeuEssai a(QStringLiteral("Essai"));
    {
        // list mode: save then delete leaves the name in the deletions only
        QStringList sauvegardes{"?"}, suppressions{"?"};
        QTimer::singleShot(100, [] {
            auto* f = dynamic_cast<TVWFicheParametrageVelloria*>(QApplication::activeModalWidget());
            if (!f) return;
            f->BtnSave()->click();
            f->BtnDelete()->click();
            f->BtnFermer()->click();
        });
        // The call is modal, so the clicks come from the timer set above. Saving and then deleting
        // must move the name from one list to the other, not leave it in both.
        EXPECT_TRUE(EditerOptionsServeur({&a}, QStringLiteral("Options dynamique du serveur"), sauvegardes, suppressions));
        EXPECT_EQ(sauvegardes, QStringList{});
        EXPECT_EQ(suppressions, QStringList{"Essai"});
        EXPECT_FALSE(QFile::exists(a.FichierSauvegarde())) << "list mode writes nothing here";
    }
    {
        QStringList sauvegardes, suppressions;
        QTimer::singleShot(100, [] {
            if (auto* f = dynamic_cast<TVWFicheParametrageVelloria*>(QApplication::activeModalWidget())) f->BtnAnnuler()->click();
        });
        // through the process's editor, as a server's options reach it
        const RefPtr<IEditeurOptionsDynamiques> editeur(NewObject<TEditeurOptionsDynamiquesVelloria>());
        EXPECT_FALSE(editeur->EditerOptionsDynamiques({&a}, "x", sauvegardes, suppressions));
    }
    // files: save writes the set's file, delete removes it
    auto f = Ouvrir({&a});
    f->BtnSave()->click();
    EXPECT_TRUE(QFile::exists(a.FichierSauvegarde()));
    f->BtnDelete()->click();
    EXPECT_FALSE(QFile::exists(a.FichierSauvegarde()));
}

TEST_F(FicheParametrageVelloria, LaPlaceEstGardee)
{
    InitialiserRegistreUtilisateur("Console", TypeVersion{12, 3, 4, 5});
    TJeuEssai a(QStringLiteral("Essai"));
    QRect laissee;
    {
        // The first form is hidden and destroyed at the end of this block, so the size found later
        // can only come from what was stored, not from a live window.
        auto f = Ouvrir({&a});
        f->setWindowTitle("Options dynamiques");
        f->setGeometry(120, 90, 640, 420);
        // Read back from the form rather than taken from the numbers above, since the platform may
        // adjust the geometry asked for.
        laissee = f->geometry();
        f->hide();
    }
    std::unique_ptr<TVWFicheParametrageVelloria> f(CreerFiche<TVWFicheParametrageVelloria>(nullptr));
    f->setWindowTitle("Options dynamiques");
    f->AjouterOptions(&a);
    f->show();
    QApplication::processEvents();
    // the size comes back; the place is the form base's to apply over the main window
    EXPECT_EQ(f->geometry().size(), laissee.size());
}
