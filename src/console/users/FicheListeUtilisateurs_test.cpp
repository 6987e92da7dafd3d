// The users list tab and the tabbed users page over a test user base: the family columns as
// families come and go, the edit and visibility rules of the columns, the grouping combo, the
// import buttons and Ctrl+V, the refresh rules, the copy without the password column, the tabs.
#include "console/users/FicheListeUtilisateurs.h"
#include "console/users/FicheMDUtilisateurs.h"
#include "console/users/ListeUtilisateurs_testsupport.h"

#include "CommunProduits/Affichage/boutons/VWPopupMenu.h"
#include "application/identite/InformationApplication.h"
#include "servers/ServeursEssai_testsupport.h"
#include "testing/BoitesRelevees.h"

#include "CommunProduits/Affichage/editions/VWComboBox.h"
#include "CommunProduits/Affichage/forms/VWComCtrls.h"
#include "CommunProduits/Affichage/libelles/VWLabel.h"
#include "CommunProduits/Affichage/listsupport/GrilleListe.h"
#include "CommunProduits/Affichage/skinliste/AscenseurListe.h"
#include "CommunProduits/Affichage/skinliste/SkinListe.h"
#include "CommunProduits/Affichage/boutons/VWStdCtrls.h"
#include "CommunProduits/Affichage/boutons/PanelTitre.h"
#include "CommunProduits/Affichage/saisie/GestionSaisies.h"

#include <QAction>
#include <QTest>
#include <QApplication>
#include <gtest/gtest.h>

namespace {

using Col = TypeColonneUtilisateurs;
// Gives the column number the list uses for a column of the enumeration.
constexpr int32_t CF(Col AColonne) { return Ordinal(AColonne); }

// Stands in for the import service and records each call as a word, so a test can check which
// button led to which import, and in what order. The object to refresh is ignored: no list changes
// through it.
class TImportEssai : public TAvecInterfaces<TObjetInterfacable, IGestionImportUtilisateurs>
{
    VW_CLASS(TImportEssai, TObjetInterfacable)
public:
    TImportEssai() : inherited(true) {}
    void ImporterLDAP(IActualisable*) override { Appels << QStringLiteral("ldap"); }
    void ImporterTexte(IActualisable*, bool APressePapiers) override
    {
        Appels << (APressePapiers ? QStringLiteral("presse-papiers") : QStringLiteral("texte"));
    }
    QStringList Appels;
};

// One frame over a test base. Members are destroyed in reverse order, so the frame goes before the
// import service and the base it refers to; keep Fiche last.
struct TBancFiche
{
    TBancListeUtilisateurs B;
    RefPtr<TImportEssai> Import{NewObject<TImportEssai>()};
    std::unique_ptr<TFicheListeUtilisateurs, FreeObjectDeleter> Fiche;

    // Called after the test has put its first users and families in the base. The closing
    // Actualiser brings the frame to the state it has after an ordinary refresh.
    void Ouvrir(bool AAvecImport = true)
    {
        // No recovery and no column persistence: the columns start with their default widths and
        // visibility, and nothing is saved between tests.
        Fiche.reset(NewObject<TFicheListeUtilisateurs>(nullptr, B.Gestion.Get(), B.Parametres.get(), 0, nullptr,
                                                        AAvecImport ? Import.Get() : nullptr, nullptr, nullptr));
        // The scrolling test counts on this width being smaller than that of the visible columns.
        Fiche->resize(900, 500);
        Fiche->show();
        Fiche->Actualiser();
    }
    TListeSelec* L() const { return Fiche->Liste(); }
    // Reads the login column of each line in the order shown. When the list is grouped, headings
    // appear here too, as "Seconde (1)".
    QStringList Logins()
    {
        QStringList r;
        for (int32_t l = 0; l < L()->NbLignes(); ++l)
            r << Fiche->ContenuListe()->GetTexteCellule(L(), CF(Col::ColUtilisateurIdentifiantConnexion), l);
        return r;
    }
    // Gives false both when the button does not exist and when it is greyed.
    bool BoutonGroupementActif() const
    {
        auto* b = L()->ListeChoix->GetBouton(TypeBoutonInterne::bCumulEnListe);
        return b && b->isEnabled();
    }
};

} // namespace

TEST(FicheListeUtilisateurs, FamilyColumnsFollowTheFamiliesByNameAndKeepTheirKeys)
{
    TBancFiche b;
    b.B.Utilisateur(QStringLiteral("durand"));
    b.Ouvrir();
    // The 25 fixed columns alone, as no family exists yet.
    EXPECT_EQ(b.Fiche->ColonnesDeclarees().size(), 25) << "no family: no family column";
    EXPECT_FALSE(b.BoutonGroupementActif());

    // Created against the order of the names, so the checks below can tell an order by name from
    // an order of creation.
    const uint32_t options = b.B.Famille(QStringLiteral("Options"));
    const uint32_t classes = b.B.Famille(QStringLiteral("Classes"));
    b.Fiche->Actualiser();
    EXPECT_TRUE(b.BoutonGroupementActif());
    // 25 fixed columns and two families make 27; the families hold columns 25 and 26.
    ASSERT_EQ(b.Fiche->ColonnesDeclarees().size(), 27);
    auto* familles = b.B.B->XiFamilleBU();
    // The expected key is built from the family's identifier. That is what lets it stay the same
    // when the column number changes.
    const QString cleOptions = QStringLiteral("ColUtilisateurFamille/%1").arg(familles->IdentDeNumero(options));
    const QString cleClasses = QStringLiteral("ColUtilisateurFamille/%1").arg(familles->IdentDeNumero(classes));
    EXPECT_EQ(b.Fiche->ClesColonnes()[25], cleClasses);
    EXPECT_EQ(b.Fiche->ClesColonnes()[26], cleOptions);
    // The table's map must agree with the keys: column 26 leads to the number of Options.
    EXPECT_EQ(b.Fiche->ContenuListe()->Table()->FNumeroFamilleColonne.value(26), options);
    EXPECT_FALSE(b.L()->EstColonneVisible(25)) << "hidden by default";

    // a family between the two by name: Options moves one column further, keeping its key
    const uint32_t langues = b.B.Famille(QStringLiteral("Langues"));
    // Noted before the refresh, so that the next check proves exactly one rebuild, and the one
    // after the second refresh proves none.
    const int32_t avant = b.Fiche->NombreConstructionsColonnes();
    b.Fiche->Actualiser();
    EXPECT_EQ(b.Fiche->NombreConstructionsColonnes(), avant + 1);
    ASSERT_EQ(b.Fiche->ClesColonnes().size(), 28);
    EXPECT_EQ(b.Fiche->ClesColonnes()[25], cleClasses);
    EXPECT_EQ(b.Fiche->ClesColonnes()[26], QStringLiteral("ColUtilisateurFamille/%1").arg(familles->IdentDeNumero(langues)));
    EXPECT_EQ(b.Fiche->ClesColonnes()[27], cleOptions);
    // The map follows the move: Options, found at 26 before, is now at 27.
    EXPECT_EQ(b.Fiche->ContenuListe()->Table()->FNumeroFamilleColonne.value(27), options);
    // the same families: the columns stay
    b.Fiche->Actualiser();
    EXPECT_EQ(b.Fiche->NombreConstructionsColonnes(), avant + 1);
    EXPECT_EQ(b.Fiche->ClesColonnes()[1], QStringLiteral("ColUtilisateurIdentifiantConnexion"));
}

TEST(FicheListeUtilisateurs, TheLdapColumnIsNeverEditedAndThreeColumnsMakeTheCreationLine)
{
    TBancFiche b;
    b.B.Famille(QStringLiteral("Classes"));
    b.Ouvrir();
    const QList<int32_t> editables = b.L()->ColonnesEditables();
    EXPECT_FALSE(editables.contains(CF(Col::ColUtilisateurIdentLDAP)));
    EXPECT_TRUE(editables.contains(CF(Col::ColUtilisateurEmail)));
    // Column 25 is the first after the fixed ones, here that of Classes.
    EXPECT_TRUE(editables.contains(25)) << "the family column";
    const QList<int32_t> creation{CF(Col::ColUtilisateurIdentifiantConnexion), CF(Col::ColUtilisateurNom), CF(Col::ColUtilisateurPrenom)};
    // The same three columns must be offered for creation and be impossible to hide.
    EXPECT_EQ(b.L()->ColonnesEditablesNouveau(), creation);
    for (int32_t c : creation) EXPECT_TRUE(b.L()->FInfosColonnes.ColonnesToujoursVisibles.Contains(c)) << c;
    EXPECT_FALSE(b.L()->FInfosColonnes.ColonnesToujoursVisibles.Contains(CF(Col::ColUtilisateurEmail)));
    EXPECT_FALSE(b.L()->EstColonneVisible(CF(Col::ColUtilisateurTelFixe))) << "phones hidden by default";
    EXPECT_TRUE(b.L()->EstColonneVisible(CF(Col::ColUtilisateurEmail)));
}

TEST(FicheListeUtilisateurs, ImportButtonsAndClipboardFollowTheImportService)
{
    TBancFiche sans;
    sans.Ouvrir(false);
    // isVisibleTo asks whether the button would show if the frame did, so the answer does not
    // depend on the state of the window.
    EXPECT_FALSE(sans.Fiche->BtnImporter->isVisibleTo(sans.Fiche.get()));
    EXPECT_FALSE(sans.Fiche->BtnImportAscii->isVisibleTo(sans.Fiche.get()));
    sans.Fiche->ActionImportClipBoardUpdate();
    EXPECT_FALSE(sans.Fiche->ActionImportClipBoard->isEnabled());
    // Triggering a disabled action must simply do nothing when there is no import service.
    sans.Fiche->ActionImportClipBoard->trigger();

    TBancFiche b;
    b.Ouvrir();
    EXPECT_EQ(b.Fiche->BtnImporter->text(), QStringLiteral("Import LDAP"));
    EXPECT_EQ(b.Fiche->BtnImportAscii->text(), QStringLiteral("Import texte"));
    EXPECT_EQ(b.Fiche->ActionImportClipBoard->shortcut(), QKeySequence(QKeySequence::Paste));
    b.Fiche->BtnImporter->click();
    b.Fiche->BtnImportAscii->click();
    b.Fiche->ActionImportClipBoard->trigger();
    // One word per click or trigger, in order: this also proves that the text button and Ctrl+V
    // reach the same method with different flags.
    EXPECT_EQ(b.Import->Appels, (QStringList{QStringLiteral("ldap"), QStringLiteral("texte"), QStringLiteral("presse-papiers")}));
    // The action was enabled by the previous trigger; the handler works its state out again, finds
    // the frame hidden and stops before the import. The count stays at 3.
    b.Fiche->hide();
    b.Fiche->ActionImportClipBoard->trigger();
    EXPECT_EQ(b.Import->Appels.size(), 3) << "not while the frame is hidden";
}

TEST(FicheListeUtilisateurs, ARefreshWhileACellIsEditedDoesNotRebuild)
{
    TBancFiche b;
    b.B.Utilisateur(QStringLiteral("durand"));
    b.Ouvrir();
    EXPECT_EQ(b.Logins(), QStringList{QStringLiteral("durand")});
    // Sorts before durand, so any rebuild would show at once in the expected list.
    b.B.Utilisateur(QStringLiteral("aubert"));
    // Set by hand to stand for an open cell editor, which is the state Actualiser tests.
    b.Fiche->ContenuListe()->FEditionEnCours = true;
    b.Fiche->Actualiser();
    EXPECT_EQ(b.Logins(), QStringList{QStringLiteral("durand")});
    b.Fiche->ContenuListe()->FEditionEnCours = false;
    b.Fiche->Actualiser();
    EXPECT_EQ(b.Logins(), (QStringList{QStringLiteral("aubert"), QStringLiteral("durand")})) << "a user created since appears";
}

// Another administrator's changes reach the console's copy of the base between two refreshes.
TEST(FicheListeUtilisateurs, ARefreshShowsTheBasesChangesAndKeepsTheChosenUserAndTheFirstColumnShown)
{
    TBancFiche b;
    uint32_t martin = 0, petit = 0;
    for (const char* l : {"aubert", "durand", "martin", "petit"}) {
        const uint32_t n = b.B.Utilisateur(QString::fromLatin1(l));
        if (QLatin1String(l) == QLatin1String("martin")) martin = n;
        if (QLatin1String(l) == QLatin1String("petit")) petit = n;
    }
    b.Ouvrir();
    TListeSelec* liste = b.L();
    // The logins are sorted, so row 1 is durand, between aubert at 0 and martin at 2.
    liste->SelectionnerLignesGrille({1});   // durand
    ASSERT_EQ(liste->GetLignesSelectionnees(), TypeLignesSelec{1});
    // 900 pixels are fewer than the columns' widths: scrolled across
    TVelloriaListe* grille = liste->ListeChoix->Liste();
    grille->SetLeftCol(4);
    QApplication::processEvents();
    // Read back rather than assumed to be 4, since the grid may settle on another column; the
    // assertion that follows makes sure that it is scrolled at all.
    const int32_t gauche = grille->LeftCol();
    ASSERT_GT(gauche, 1);

    // Three changes at once: a user added above the chosen one, a user renamed and a user deleted.
    // Together they shift rows, alter a cell and shorten the list.
    b.B.Utilisateur(QStringLiteral("abel"));   // sorts first: durand's row moves down
    TypeUtilisateur u = b.B.B->XiUtilisateur()->GetArticle(martin);
    u.Nom = QStringLiteral("Renommé");
    b.B.B->XiUtilisateur()->ModifierAvecControle(martin, u);
    ASSERT_TRUE(TBaseUTIEssai::Supprime(b.B.B->XiUtilisateur(), petit));
    b.Fiche->Actualiser();

    EXPECT_EQ(b.Logins(), (QStringList{QStringLiteral("abel"), QStringLiteral("aubert"), QStringLiteral("durand"), QStringLiteral("martin")}));
    // Row 3 is martin, now that abel stands first; only his name was changed, so his login and his
    // place stay the same.
    EXPECT_EQ(b.Fiche->ContenuListe()->GetTexteCellule(liste, CF(Col::ColUtilisateurNom), 3), QStringLiteral("Renommé"));
    // durand went from row 1 to row 2. Keeping the row number instead of the user would have
    // chosen aubert.
    EXPECT_EQ(liste->GetLignesSelectionnees(), TypeLignesSelec{2}) << "durand still chosen";
    EXPECT_EQ(grille->LeftCol(), gauche) << "the columns stay scrolled as they were";
}

TEST(FicheListeUtilisateurs, TheQuickSearchStaysOpenAndNarrowedAcrossARefresh)
{
    TBancFiche b;
    // Two digits with a leading zero: eleve00 to eleve29. The search for "eleve1" thus fits
    // eleve10 to eleve19 only.
    for (int i = 0; i < 30; ++i) b.B.Utilisateur(QStringLiteral("eleve%1").arg(i, 2, 10, QLatin1Char('0')));
    b.Ouvrir();
    TVWCustomSkinListe* liste = b.L()->ListeChoix;
    TVelloriaListe* grille = liste->Liste();
    grille->setFocus();
    QTest::keyClick(grille, Qt::Key_F, Qt::ControlModifier);
    ASSERT_TRUE(liste->RechercheVisible());
    QTest::keyClicks(liste->Recherche(), QStringLiteral("eleve1"));
    // Lets pending events run, so that the narrowing has taken effect before the rows are counted.
    QApplication::processEvents();
    // Rows left out by the search keep their place with a height of 0, so the rows shown are those
    // with a height. The fixed title rows are not counted.
    const auto visibles = [&] {
        int32_t n = 0;
        for (int32_t r = grille->FixedRows(); r < grille->RowCount(); ++r) n += grille->GetRowHeights(r) > 0;
        return n;
    };
    const int32_t avant = visibles();
    // Guards the rest of the test: if the search had narrowed nothing, equal counts before and
    // after would prove nothing.
    ASSERT_LT(avant, 30);
    b.Fiche->Actualiser();
    QApplication::processEvents();
    // The refresh refills the rows, so the search bar, its text and its effect on the new rows are
    // checked separately.
    EXPECT_TRUE(liste->RechercheVisible());
    EXPECT_EQ(liste->Recherche()->text(), QStringLiteral("eleve1"));
    EXPECT_EQ(visibles(), avant);
}

TEST(FicheListeUtilisateurs, TheComboGroupsByTheFamilyWhoseNameWasChosen)
{
    TBancFiche b;
    // created in the reverse order of their names
    const uint32_t options = b.B.Famille(QStringLiteral("Options"));
    const uint32_t classes = b.B.Famille(QStringLiteral("Classes"));
    const uint32_t latin = b.B.Rubrique(options, QStringLiteral("Latin"));
    const uint32_t seconde = b.B.Rubrique(classes, QStringLiteral("Seconde"));
    const uint32_t u = b.B.Utilisateur(QStringLiteral("durand"));
    // The user has a heading in both families, so he can be found under either grouping.
    b.B.Relation(u, options, latin);
    b.B.Relation(u, classes, seconde);
    b.Ouvrir();
    b.Fiche->Regrouper(true);
    EXPECT_EQ(b.Fiche->PanelTitre->Caption(), QStringLiteral("Utilisateurs MERIDAL ordonnés par"));
    ASSERT_EQ(b.Fiche->CBOrdonnerRubriques->count(), 2);
    EXPECT_EQ(b.Fiche->CBOrdonnerRubriques->itemText(0), QStringLiteral("Classes"));
    // The test has chosen no family, so the combo stands on the first name, Classes, although
    // Options was created first.
    EXPECT_EQ(b.Fiche->CBOrdonnerRubriques->currentIndex(), 0);
    // The first line is now the heading, with its number of users.
    EXPECT_EQ(b.Logins().first(), QStringLiteral("Seconde (1)"));

    b.Fiche->CBOrdonnerRubriques->setCurrentIndex(1);
    // setCurrentIndex does not emit activated, so the handler is called by hand, as a user's
    // choice would do.
    b.Fiche->CBOrdonnerRubriquesChange();
    EXPECT_EQ(b.Fiche->ContenuListe()->Table()->FNumFamilleCumul, options);
    // The choice must reach the settings object as well as the table.
    EXPECT_EQ(b.B.Parametres->GetNumeroFamilleUtiCumul(), options);
    EXPECT_EQ(b.Logins().first(), QStringLiteral("Latin (1)"));

    // Ungrouping must restore the plain title, update the settings and leave no heading line
    // behind.
    b.Fiche->Regrouper(false);
    EXPECT_EQ(b.Fiche->PanelTitre->Caption(), QStringLiteral("Utilisateurs MERIDAL"));
    EXPECT_FALSE(b.B.Parametres->FamilleAvecCumul);
    EXPECT_EQ(b.Logins(), QStringList{QStringLiteral("durand")});
}

TEST(FicheListeUtilisateurs, TheCopyOfTheRowsLeavesThePasswordColumnOut)
{
    TBancFiche b;
    // Gives the user an initial password, which is the case where the password column has
    // something to show.
    b.B.Utilisateur(QStringLiteral("durand"), QStringLiteral("Durand"), [](TypeUtilisateur& u) {
        u.SecretAuthentification.AffecterMotDePasseInitial(TypeMotDePasseChiffre::Create(QStringLiteral("Secret-42")));
    });
    b.Ouvrir();
    TVelloriaListe* grille = b.L()->ListeChoix->Liste();
    const QStringList lignes = grille->ExporterLignes(QLatin1Char('\t'), nullptr, {}, nullptr, -1, false, false);
    // At least the title line and the user's line; the checks below use the first as titles and
    // the last as data.
    ASSERT_GE(lignes.size(), 2) << lignes.join(u'\n').toStdString();
    EXPECT_FALSE(lignes.first().contains(QStringLiteral("MdP")));
    EXPECT_FALSE(lignes.join(u'\n').contains(QStringLiteral("Mot de passe")));
    // The password is looked for in all the lines joined together, so it would be found in
    // whatever column it had slipped into.
    EXPECT_FALSE(lignes.join(u'\n').contains(QStringLiteral("Secret-42")));
    EXPECT_TRUE(lignes.join(u'\n').contains(QStringLiteral("Id. connexion")));
    // Shows that the copy does hold data: without this, the absence of the password could come
    // from an empty export.
    EXPECT_TRUE(lignes.last().contains(QStringLiteral("durand")));
    // the same columns in every line
    EXPECT_EQ(lignes.first().count(u'\t'), lignes.last().count(u'\t'));
    const QString motDePasse = b.Fiche->ContenuListe()->GetTexteCellule(b.L(), CF(Col::ColUtilisateurMotDePasse), 0);
    // Needed for the next check to mean something: the cell does show a text, which must then be
    // missing from the copied line.
    EXPECT_FALSE(motDePasse.isEmpty());
    EXPECT_FALSE(lignes.last().split(u'\t').contains(motDePasse)) << "the shown placeholder is not copied either";
}

TEST(FicheMDUtilisateurs, WithoutBaseOnlyTheMessageIsShown)
{
    TBancListeUtilisateurs b;
    // The service exists but holds no base, which is the case of a console that is not connected.
    const RefPtr<TGestionBaseUtilisateursEssai> sansBase(NewObject<TGestionBaseUtilisateursEssai>(nullptr));
    std::unique_ptr<TFicheMDUtilisateurs, FreeObjectDeleter> page(
        NewObject<TFicheMDUtilisateurs>(nullptr, sansBase.Get(), nullptr, nullptr, 7, 0, nullptr, nullptr, nullptr));
    page->show();
    EXPECT_FALSE(page->PageControlUtilisateurs->isVisibleTo(page.get()));
    EXPECT_EQ(page->LblMessage->Caption(), QStringLiteral("Vous devez être connecté au contrôleur pour accéder à ces informations."));
    // The list's frame is not even created, rather than created and hidden.
    EXPECT_EQ(page->FicheListe(), nullptr);
}

TEST(FicheMDUtilisateurs, MaskSevenShowsThreeTabsTheListFirstAndRefreshesOnlyTheActiveOne)
{
    TBancListeUtilisateurs b;
    b.Utilisateur(QStringLiteral("durand"));
    std::unique_ptr<TFicheMDUtilisateurs, FreeObjectDeleter> page(
        NewObject<TFicheMDUtilisateurs>(nullptr, b.Gestion.Get(), nullptr, b.Parametres.get(), 7, 0, nullptr, nullptr, nullptr));
    page->resize(900, 600);
    page->show();
    TVWPageControl* onglets = page->PageControlUtilisateurs;
    EXPECT_TRUE(onglets->isVisibleTo(page.get()));
    const QStringList attendus{QStringLiteral("Liste des utilisateurs"), QStringLiteral("Profils d'utilisation"),
                               QStringLiteral("Affectation dans les profils")};
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(onglets->isTabVisible(i)) << i;
        EXPECT_EQ(onglets->tabText(i), attendus[i]);
    }
    EXPECT_FALSE(onglets->isTabVisible(3));
    EXPECT_EQ(onglets->currentIndex(), 0);
    ASSERT_NE(page->FicheListe(), nullptr);
    EXPECT_EQ(page->FicheProfils(), nullptr) << "no profiles screen registered: the tab is empty";
    // Opening the page refreshes the active tab once; the counts below start from this.
    EXPECT_EQ(page->Actualisations(0), 1);

    // Changing tab refreshes the tab that becomes active, here number 2, and leaves the list's
    // count at 1.
    onglets->setCurrentIndex(2);
    EXPECT_EQ(page->Actualisations(2), 1);
    EXPECT_EQ(page->Actualisations(0), 1) << "only the new tab";
    page->Actualiser();
    EXPECT_EQ(page->Actualisations(2), 2);
    EXPECT_EQ(page->Actualisations(0), 1);
    // Coming back counts as a new activation, so the list goes from 1 to 2.
    onglets->setCurrentIndex(0);
    EXPECT_EQ(page->Actualisations(0), 2);
    // Tab 1 was never active, so it was never refreshed.
    EXPECT_EQ(page->Actualisations(1), 0);
}

namespace {

// Where a widget lies in another's coordinates, as "x,y wxh".
QString DansRepere(const QWidget* AWidget, const QWidget* ARepere)
{
    const QPoint p = AWidget->mapTo(ARepere, QPoint(0, 0));
    return QStringLiteral("%1,%2 %3x%4").arg(p.x()).arg(p.y()).arg(AWidget->width()).arg(AWidget->height());
}

// QRect counts its edges inclusively: a widget at 0 with a height of 30 has its bottom at 29, and
// the one below it starts at 30. Hence the + 1 and - 1 in the checks that use it.
QRect Rectangle(const QWidget* AWidget, const QWidget* ARepere)
{
    return QRect(AWidget->mapTo(ARepere, QPoint(0, 0)), AWidget->size());
}

} // namespace

namespace {

// An input that always says it is in use. Once registered, it puts the page in the state of an
// edit that has not been confirmed, without any real widget.
class TSaisieOuverteEssai : public TAvecInterfaces<TObjetInterfacable, IControleDynamiqueSaisie>
{
    VW_CLASS(TSaisieOuverteEssai, TObjetInterfacable)
public:
    TSaisieOuverteEssai() : inherited(true) {}
    bool EstEnSaisie() override { return true; }
    QWidget* GetHandle() override { return nullptr; }
    QString GetTexte() override { return {}; }
};

} // namespace

// A refresh, or a change of tab, while an in-place input is open would end it with what was typed.
TEST(FicheMDUtilisateurs, NoTabIsRefreshedWhileAnInputIsOpen)
{
    TBancListeUtilisateurs b;
    b.Utilisateur(QStringLiteral("durand"));
    std::unique_ptr<TFicheMDUtilisateurs, FreeObjectDeleter> page(
        NewObject<TFicheMDUtilisateurs>(nullptr, b.Gestion.Get(), nullptr, b.Parametres.get(), 7, 0, nullptr, nullptr, nullptr));
    page->show();
    ASSERT_EQ(page->Actualisations(0), 1);
    const RefPtr<TSaisieOuverteEssai> saisie(NewObject<TSaisieOuverteEssai>());
    // From here on the shared register reports an open input to every frame that asks.
    TSingletonGestionSaisies::AffecterControleDynamiqueSaisie(saisie.Get());
    page->Actualiser();
    page->PageControlUtilisateurs->setCurrentIndex(2);
    // The counts are noted while the input is still open, and judged only once it has been
    // withdrawn.
    const int32_t liste = page->Actualisations(0), affectations = page->Actualisations(2);
    // The register is shared by the whole process: left in place, the input would hold back the
    // refreshes of later tests.
    TSingletonGestionSaisies::AffecterControleDynamiqueSaisie(nullptr);
    EXPECT_EQ(liste, 1);
    // The tab did change, but its refresh was held back, so the count is still 0.
    EXPECT_EQ(affectations, 0);
    // The active tab is now number 2, so that is the one a normal refresh brings up to date.
    page->Actualiser();
    EXPECT_EQ(page->Actualisations(2), 1) << "once the input is over";
}

TEST(FicheMDUtilisateurs, TheListFillsItsPageAndScrollsAcrossWhenItsColumnsAreWider)
{
    TBancListeUtilisateurs b;
    // Enough rows to fill both page sizes, so that the heights measured are those of a full list.
    for (int i = 0; i < 60; ++i) b.Utilisateur(QStringLiteral("eleve%1").arg(i, 2, 10, QLatin1Char('0')));
    std::unique_ptr<TFicheMDUtilisateurs, FreeObjectDeleter> page(
        NewObject<TFicheMDUtilisateurs>(nullptr, b.Gestion.Get(), nullptr, b.Parametres.get(), 7, 0, nullptr, nullptr, nullptr));
    // the sizes of a small and a large main window's page area
    for (const QSize taille : {QSize(700, 520), QSize(1300, 860)}) {
        page->resize(taille);
        page->show();
        // Sizes are set by the layouts as events are handled; measured earlier, they could be
        // those of the previous pass.
        QApplication::processEvents();
        TFicheListeUtilisateurs* fiche = page->FicheListe();
        ASSERT_NE(fiche, nullptr);
        TListeSelec* liste = fiche->Liste();
        const QRect onglet = Rectangle(page->TabSheetListe, page.get());
        EXPECT_EQ(DansRepere(fiche, page.get()), DansRepere(page->TabSheetListe, page.get())) << "the list tab fills its tab";
        const QRect panneau = Rectangle(fiche->PanelListe, page.get());
        EXPECT_EQ(panneau.width(), onglet.width());
        // The inclusive bottom of the title bar plus 1 is the first row of pixels of the panel, so
        // there is neither gap nor overlap.
        EXPECT_EQ(panneau.top(), Rectangle(fiche->PanelTitre, page.get()).bottom() + 1) << "under the title bar";
        // The page is opened without an import or recovery service, so both strips are hidden and
        // the list reaches the bottom.
        EXPECT_EQ(panneau.bottom(), onglet.bottom()) << "no import bar here: down to the tab's bottom";
        const QString dansPanneau = DansRepere(fiche->PanelListe, page.get());
        EXPECT_EQ(DansRepere(liste, page.get()), dansPanneau) << "the list fills its panel";
        EXPECT_EQ(DansRepere(liste->ListeChoix, page.get()), dansPanneau) << "and its grid the list";
        EXPECT_GT(liste->ListeChoix->Liste()->height(), taille.height() / 2) << "rows down the page, not a few";
    }
    // 700 pixels are fewer than the visible columns' widths: the grid scrolls across
    page->resize(700, 520);
    // The narrower size has to be laid out before the scroll bar is examined.
    QApplication::processEvents();
    TVWCustomSkinListe* grille = page->FicheListe()->Liste()->ListeChoix;
    TVWScrollBar* barre = grille->AscenseurH()->ScrollBar();
    EXPECT_TRUE(grille->AscenseurH()->isVisibleTo(grille));
    EXPECT_TRUE(barre->isVisibleTo(grille));
    EXPECT_TRUE(barre->isEnabled());
    // A bar that is visible and enabled could still have no travel; a maximum above 0 shows that
    // there are columns to scroll to.
    EXPECT_GT(barre->maximum(), 0);
    // An inclusive right edge may be at most the width minus 1.
    EXPECT_LE(Rectangle(grille->AscenseurH(), grille).right(), grille->width() - 1) << "the bar inside the grid";
    // paging right reaches the last columns
    for (int i = 0; i < 10 && barre->value() < barre->maximum(); ++i) barre->triggerAction(QAbstractSlider::SliderPageStepAdd);
    QApplication::processEvents();
    EXPECT_EQ(barre->value(), barre->maximum());
    // The bar's value alone is not enough; the grid itself must have moved off its first column.
    EXPECT_GT(grille->Liste()->LeftCol(), 0);
}

namespace {

// Keeps the order of the entries, so comparing lists checks their order as well as their presence.
QStringList Textes(const QMenu* AMenu)
{
    QStringList r;
    for (const QAction* a : AMenu->actions()) r << a->text();
    return r;
}

// Gives null both when no entry has this text and when the entry is a plain action without a
// submenu; tests assert on it before use.
QMenu* SousMenu(const QMenu* AMenu, const QString& ATexte)
{
    for (QAction* a : AMenu->actions())
        if (a->text() == ATexte) return a->menu();
    return nullptr;
}

// The first entry with exactly this text, trailing dots included, or null.
QAction* Action(const QMenu* AMenu, const QString& ATexte)
{
    for (QAction* a : AMenu->actions())
        if (a->text() == ATexte) return a;
    return nullptr;
}

} // namespace

TEST(FicheListeUtilisateurs, TheContextMenuOffersTheSelectionsActionsByApplicationKind)
{
    // The entries expected for both kinds of application. The comparison is exact, so an entry
    // added to RemplirMenu has to be added here at the same place.
    const QStringList communs{QStringLiteral("Familles"),
                              QStringLiteral("Code postal"),
                              QStringLiteral("Ville"),
                              QStringLiteral("Etat/Province/Région"),
                              QStringLiteral("Pays"),
                              QStringLiteral("Indicatif téléphonique"),
                              QStringLiteral("Statut de l'utilisateur..."),
                              QStringLiteral("Réinitialiser le mot de passe..."),
                              QStringLiteral("Mot de passe...")};
    const QStringList effacer{QStringLiteral("Effacer les identifiants CAS"), QStringLiteral("Effacer les identifiants Ws-Federation"),
                              QStringLiteral("Effacer les identifiants SAML")};
    // The kinds differ only in the middle of the menu: forcing a password change is offered to the
    // controller's administration and not to the single-station kind. No PIN service is
    // registered, so that entry is expected in neither.
    const struct
    {
        TypeGenreApplicationVelloria Genre;
        QStringList Propres;   // between the common entries and the clearing ones
    } cas[] = {
        {TypeGenreApplicationVelloria::GAV_AdminControleur, {QStringLiteral("Forcer le changement de mot de passe")}},
        {TypeGenreApplicationVelloria::GAV_Monoposte, {}},
    };
    for (const auto& c : cas) {
        const RefPtr<IInformationApplication> information(NewObject<TInformationApplication>(
            QStringLiteral("Console"), TypeProduitVelloriaWorks::PVW_MD, c.Genre, TypePaysDistribution::FRANCE, uint8_t(0)));
        // Registered before the frame is opened, because its constructor looks the information up
        // once and keeps it.
        TExtensionEssai<IInformationApplication> extension(information.Get());
        TBancFiche b;
        // created in the reverse order of their names
        const uint32_t options = b.B.Famille(QStringLiteral("Options"));
        const uint32_t classes = b.B.Famille(QStringLiteral("Classes"));
        b.B.Utilisateur(QStringLiteral("durand"));
        b.Ouvrir();
        TVWPopupMenu menu(nullptr);
        // The menu is filled directly for row 0, the only user, without a mouse event.
        b.Fiche->RemplirMenu(&menu, b.L(), {0});
        EXPECT_EQ(Textes(&menu), (QStringList{QStringLiteral("Modifier"), QStringLiteral("Supprimer la sélection")}));
        QMenu* modifier = SousMenu(&menu, QStringLiteral("Modifier"));
        ASSERT_NE(modifier, nullptr);
        EXPECT_TRUE(modifier->isEnabled());
        // Shared entries, then those of the kind, then the clearing ones; the kind is printed when
        // the comparison fails.
        EXPECT_EQ(Textes(modifier), communs + c.Propres + effacer) << int(c.Genre);
        QMenu* familles = SousMenu(modifier, QStringLiteral("Familles"));
        ASSERT_NE(familles, nullptr);
        // The entry for all families comes first, then the families by name, not in their order of
        // creation.
        EXPECT_EQ(Textes(familles), (QStringList{QStringLiteral("Toutes les familles..."), QStringLiteral("Classes"), QStringLiteral("Options")}));
        // The data must hold the family's number, so that each name is tied to the right family
        // even though the order differs.
        EXPECT_EQ(Action(familles, QStringLiteral("Classes"))->data().toUInt(), classes);
        EXPECT_EQ(Action(familles, QStringLiteral("Options"))->data().toUInt(), options);
        EXPECT_EQ(Textes(SousMenu(modifier, QStringLiteral("Indicatif téléphonique"))),
                  (QStringList{QStringLiteral("Fixe..."), QStringLiteral("Portable...")}));
        EXPECT_TRUE(Action(&menu, QStringLiteral("Supprimer la sélection"))->isEnabled());

        // rebuilt each time: without a chosen line, nothing to change or delete
        b.Fiche->RemplirMenu(&menu, b.L(), {});
        EXPECT_EQ(Textes(&menu), (QStringList{QStringLiteral("Modifier"), QStringLiteral("Supprimer la sélection")}));
        // The same menu object is filled again with no row: the two entries must be there once,
        // not twice, and both greyed.
        EXPECT_FALSE(SousMenu(&menu, QStringLiteral("Modifier"))->isEnabled());
        EXPECT_FALSE(Action(&menu, QStringLiteral("Supprimer la sélection"))->isEnabled());
    }
}

TEST(FicheListeUtilisateurs, AMenuEntryActsOnTheLinesChosenWhenTheMenuOpened)
{
    // Message boxes are recorded instead of shown, and each is answered No, so the test goes as
    // far as the question and the operation stops there.
    const RefPtr<TBoitesRelevees> boites(NouvellesBoitesRelevees(&TBoitesRelevees::Message, mrNo));
    const RefPtr<TPileGestionMessageSimple> pile(NewObject<TPileGestionMessageSimple>(boites.Get()));
    // The recorder has to be in place before the entry is triggered, since a real box would wait
    // for an answer.
    TExtensionEssai<IPileGestionMessageSimple> extension(pile.Get());
    TBancFiche b;
    b.B.Utilisateur(QStringLiteral("durand"));
    b.Ouvrir();
    TVWPopupMenu menu(nullptr);
    b.Fiche->RemplirMenu(&menu, b.L(), {0});
    QAction* cas = Action(SousMenu(&menu, QStringLiteral("Modifier")), QStringLiteral("Effacer les identifiants CAS"));
    ASSERT_NE(cas, nullptr);
    cas->trigger();
    // Exactly one question: the entry reached the operation with the row given to the menu,
    // although nothing was selected in the list itself.
    EXPECT_EQ(boites->Boites, QStringList{QStringLiteral("Voulez-vous vraiment effacer les identifiants CAS de la sélection ?")});

    // the list gone, the entry does nothing
    boites->Boites.clear();
    // The menu is a separate object, so its action outlives the frame and can still be triggered.
    b.Fiche.reset();
    cas->trigger();
    // The entry is connected with the frame as its context and also tests guarded pointers, so no
    // operation starts and no question is asked.
    EXPECT_TRUE(boites->Boites.isEmpty());
}
