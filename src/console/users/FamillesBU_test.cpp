// The families and headings lists over a real user base whose services apply each change to its
// tables, and the families editor around them.
#include "CommunProduits/Affichage/boutons/VWPopupMenu.h"
#include "CommunProduits/Affichage/conteneurs/VWSkinPanel.h"
#include "console/users/ContenusFamillesBU.h"
#include "console/users/FamillesBUEssai_test.h"
#include "console/users/FicheEditionFamillesBU.h"
#include "console/users/FicheListeUtilisateurs.h"
#include "console/users/GestionASParametresAffichage.h"
#include "console/users/TableAffMD_Utilisateurs.h"
#include "database/base/CommandesModifications.h"

#include <QAction>
#include <QElapsedTimer>
#include <QScopeGuard>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

using O = TypeOptionListeSelec;

// A families list and a headings list over the bench's base, as the editor sets them.
struct TListesFamilles : TBancFamillesBU
{
    std::unique_ptr<TContenuFamillesBU, FreeObjectDeleter> Familles;
    std::unique_ptr<TContenuSousFamillesBU, FreeObjectDeleter> Rubriques;
    std::unique_ptr<TListeSelec> ListeF;
    std::unique_ptr<TListeSelec> ListeR;

    ~TListesFamilles()
    {
        ListeF.reset();
        ListeR.reset();
        Familles.reset();
        Rubriques.reset();
    }
    static std::unique_ptr<TListeSelec> Liste(TContenuSelec* AContenu, TypeOptionsListeSelec AOptions)
    {
        std::unique_ptr<TListeSelec> l(TListeSelec::CreateIntegree(nullptr, nullptr));
        l->resize(300, 400);
        l->DefinirLignesTitre({0});
        l->DefinirColonnes({0}, {100}, {}, {});
        l->DefinirColonnesEditables({0}, {0});
        l->show();
        EXPECT_TRUE(l->SetContenu(AContenu, AOptions));
        return l;
    }
    void Ouvrir(TypeOptionsListeSelec AOptions = {O::cSelecAvecMultiSelection, O::cSelecAvecLigneNouveau, O::cSelecEditableDoubleClic})
    {
        auto* tf = NewObject<TTableAffFamillesBU>(Gestion.Get());
        tf->Configurer();
        Familles.reset(NewObject<TContenuFamillesBU>(tf, Gestion.Get()));
        ListeF = Liste(Familles.get(), AOptions);
        Rubriques.reset(NewObject<TContenuSousFamillesBU>(NewObject<TTableAffSousFamillesBU>(Gestion.Get()), Gestion.Get()));
        ListeR = Liste(Rubriques.get(), AOptions);
    }
    QStringList LignesF() { return Lignes(Familles.get(), ListeF.get()); }
    QStringList LignesR() { return Lignes(Rubriques.get(), ListeR.get()); }
    static QStringList Lignes(TContenuSelec* AContenu, TListeSelec* AListe)
    {
        QStringList r;
        for (int32_t l = 0; l < AContenu->GetNbLignes(AListe); ++l) r << AContenu->GetTexteCellule(AListe, 0, l);
        return r;
    }
    static TypeLignesSelec Toutes(TContenuSelec* AContenu, TListeSelec* AListe)
    {
        TypeLignesSelec r;
        for (int32_t l = 0; l < AContenu->GetNbLignes(AListe); ++l) r << l;
        return r;
    }
    void VoirRubriques(uint32_t AFamille)
    {
        Rubriques->Table()->Configurer(AFamille);
        ListeR->Actualiser(false);
    }
};

QStringList Questions(const TBoitesRelevees& ABoites)
{
    QStringList r;
    for (const TypeBoiteRelevee& b : ABoites.Relevees) r << b.Message;
    return r;
}

} // namespace

// Deleting families: the question counts the used ones; Yes deletes them all with every relation
// to their headings, No deletes nothing but still reads the families again.
TEST(FamillesBU, DeletingFamiliesAsksAboutTheUsedOnesAndRemovesEveryReference)
{
    struct TCas
    {
        int32_t Familles;
        int32_t Utilisees;
        int32_t Reponse;
        QString Question;
    };
    const QList<TCas> cas{
        {3, 1, mrYes,
         QStringLiteral("1 famille sur 3 est utilisée\r\nConfirmez-vous sa suppression ainsi que celle de toutes les références à "
                        "ses rubriques ?")},
        {5, 2, mrYes,
         QStringLiteral("2 familles sur 5 sont utilisés\r\nConfirmez-vous leurs suppressions ainsi que celles de toutes les "
                        "références à leurs rubriques ?")},
        {2, 0, mrNo, QStringLiteral("Confirmez-vous la suppression de la sélection ?")},
    };
    for (const TCas& c : cas) {
        TListesFamilles b;
        const uint32_t eleve = b.B.Utilisateur(QStringLiteral("eleve"));
        for (int32_t i = 0; i < c.Familles; ++i) {
            const uint32_t f = b.B.Famille(QStringLiteral("Famille %1").arg(i));
            const uint32_t r = b.B.Rubrique(f, QStringLiteral("Rubrique %1").arg(i));
            if (i < c.Utilisees) b.B.Relier(eleve, r);
        }
        b.Boites->Reponse = c.Reponse;
        b.Ouvrir();
        // a family another console made meanwhile: the list shows it after the answer
        b.B.Famille(QStringLiteral("Zèbre"));
        EXPECT_FALSE(b.Familles->Supprimer(b.ListeF.get(), TListesFamilles::Toutes(b.Familles.get(), b.ListeF.get())));
        EXPECT_EQ(Questions(*b.Boites), QStringList{c.Question}) << c.Familles;
        if (c.Reponse == mrYes) {
            EXPECT_EQ(b.Appels(), QStringList{QStringLiteral("Famille.SupprimerTableau")});
            EXPECT_EQ(TBancFamillesBU::Noms(b.Base()->XiFamilleBU()), QStringList{QStringLiteral("Zèbre")});
            EXPECT_EQ(b.Base()->XiSousFamilleBU()->NbArticles(), 0);
            EXPECT_EQ(b.Base()->XiRelationFamilleBU()->NbArticles(), 0);
            EXPECT_EQ(b.LignesF(), QStringList{QStringLiteral("Zèbre")});
        } else {
            EXPECT_TRUE(b.Appels().isEmpty());
            EXPECT_EQ(b.LignesF().size(), c.Familles + 1);
            EXPECT_EQ(b.LignesF().last(), QStringLiteral("Zèbre"));
        }
    }
}

// A heading in use never goes: alone it is refused without a question; among others only the
// others are deleted after the question.
TEST(FamillesBU, AUsedHeadingIsNeverDeleted)
{
    TListesFamilles b;
    const uint32_t eleve = b.B.Utilisateur(QStringLiteral("eleve"));
    const uint32_t f = b.B.Famille(QStringLiteral("Classes"));
    const uint32_t a = b.B.Rubrique(f, QStringLiteral("6e A"));
    for (const char* n : {"6e B", "6e C", "6e D"}) b.B.Rubrique(f, QString::fromUtf8(n));
    b.B.Relier(eleve, a);
    b.Ouvrir();
    b.VoirRubriques(f);
    ASSERT_EQ(b.LignesR(), (QStringList{QStringLiteral("6e A"), QStringLiteral("6e B"), QStringLiteral("6e C"), QStringLiteral("6e D")}));

    EXPECT_FALSE(b.Rubriques->Supprimer(b.ListeR.get(), {0}));
    EXPECT_EQ(b.Boites->Boites, QStringList{QStringLiteral("Suppression impossible ! | La rubrique sélectionnée est utilisée")});
    EXPECT_EQ(b.Boites->Relevees.first().Genre, GenreMessageInformation);
    EXPECT_TRUE(b.Appels().isEmpty());

    b.Boites->Boites.clear();
    b.Boites->Relevees.clear();
    EXPECT_FALSE(b.Rubriques->Supprimer(b.ListeR.get(), {0, 1, 2, 3}));
    EXPECT_EQ(b.Boites->Boites, QStringList{QStringLiteral("1 rubriques sur 4 sont utilisées et ne peuvent pas être supprimées.\r\n"
                                                           "Confirmez vous la suppression des autres rubriques sélectionnées ?")});
    EXPECT_EQ(b.Appels(), QStringList{QStringLiteral("SousFamille.SupprimerTableau")});
    EXPECT_EQ(b.LignesR(), QStringList{QStringLiteral("6e A")});
    EXPECT_TRUE(b.Base()->XiRelationFamilleBU()->ChercherRelation(TypeGenreFamilleBU::GFBU_Utilisateur, eleve, f, a) != 0);
}

// Only a refusal of the data (a name already there) or a cancelled call is explained, under the
// caption of the operation; any other failure shows its own message once, so nothing here.
TEST(FamillesBU, OnlyARefusalOfTheDataShowsThatItExistsAlready)
{
    struct TCas
    {
        std::function<void()> Lever;
        int32_t Mode;
        bool Traitee;
        QString Boite;
    };
    const QString existe = QStringLiteral("Cette donnée existe déjà !");
    const QList<TCas> cas{
        {[] { throw EOperationImpossibleCS(QStringLiteral("doublon")); }, 2, true, QStringLiteral("Création impossible ! | ") + existe},
        {[] { throw EOperationImpossibleCS(QStringLiteral("doublon")); }, 0, true, QStringLiteral("Modification impossible ! | ") + existe},
        {[] { throw EResultatAnnulation(nullptr); }, 1, true, QStringLiteral("Modification impossible ! | ") + existe},
        {[] { throw Exception(QStringLiteral("Connexion perdue")); }, 2, false, QString()},
    };
    for (const TCas& c : cas) {
        TListesFamilles b;
        b.Ouvrir();
        for (TContenuSelec* contenu : {static_cast<TContenuSelec*>(b.Familles.get()), static_cast<TContenuSelec*>(b.Rubriques.get())}) {
            b.Boites->Boites.clear();
            try {
                c.Lever();
            } catch (const std::exception& E) {
                EXPECT_EQ(contenu->TraiterException(c.Mode, E), c.Traitee);
            }
            EXPECT_EQ(b.Boites->Boites, c.Boite.isEmpty() ? QStringList() : QStringList{c.Boite});
        }
    }
}

// Names: blanks are refused, surrounding blanks trimmed, the order ignores case (then the article
// number), a family made here is a users' family, and without the double-click option nothing is
// entered in place.
TEST(FamillesBU, NamesAreTrimmedSortedIgnoringCaseAndEnteredOnlyWithTheOption)
{
    {
        TListesFamilles b;
        b.B.Famille(QStringLiteral("Options"));
        b.B.Famille(QStringLiteral("classes"));
        b.Ouvrir();
        EXPECT_EQ(b.LignesF(), (QStringList{QStringLiteral("classes"), QStringLiteral("Options")}));
        // the base keeps one of two names that differ by case; rows read in between may hold both
        TypeAffFamilleBU x, y;
        x.Nom = QStringLiteral("options");
        x.NumeroFamille = 7;
        y.Nom = QStringLiteral("Options");
        y.NumeroFamille = 3;
        EXPECT_GT(b.Familles->Table()->ComparerPourTri(x, y), 0);
        EXPECT_LT(b.Familles->Table()->ComparerPourTri(y, x), 0);

        // the creation line: blanks only are refused, then a name with blanks around it
        TListeSelec* l = b.ListeF.get();
        auto creer = [l] { l->ListeChoix->Liste()->SaisirLigneCreation(l->ColonneContenuEnColonneListe(0)); };
        TaperDansEditeurs({QStringLiteral("   ")}, creer);
        EXPECT_TRUE(b.Appels().isEmpty());
        EXPECT_TRUE(TaperDansEditeurs({QStringLiteral("  Langues vivantes ")}, creer));
        EXPECT_EQ(b.Appels(), QStringList{QStringLiteral("Famille.Creer")});
        EXPECT_TRUE(TBancFamillesBU::Noms(b.Base()->XiFamilleBU()).contains(QStringLiteral("Langues vivantes")));
        EXPECT_TRUE(b.LignesF().contains(QStringLiteral("Langues vivantes")));
        for (uint32_t n : b.Familles->Table()->Xi()->GetNumerosArticles()) {
            TypeAffFamilleBU ligne = b.Familles->Table()->Xi()->GetContenu(n);
            if (ligne.Nom != QStringLiteral("Langues vivantes")) continue;
            EXPECT_TRUE(b.Familles->Table()->Completer(ligne, 1));
            EXPECT_EQ(ligne.StrGenres, QStringLiteral("Utilisateurs"));
        }

        // renamed in place: the server gets the trimmed name
        b.OublierAppels();
        int32_t classes = int32_t(b.LignesF().indexOf(QStringLiteral("classes")));
        EXPECT_TRUE(TaperDansEditeurs({QStringLiteral(" Niveaux ")}, [&] { l->EditerCellule(classes, 0, {}, true); }));
        EXPECT_EQ(b.Appels(), QStringList{QStringLiteral("Famille.ModifierNom")});
        EXPECT_TRUE(TBancFamillesBU::Noms(b.Base()->XiFamilleBU()).contains(QStringLiteral("Niveaux")));
    }

    // without the option, no cell is entered
    TListesFamilles sans;
    sans.B.Famille(QStringLiteral("Classes"));
    sans.Ouvrir({O::cSelecAvecMultiSelection, O::cSelecAvecLigneNouveau});
    int32_t ligne = 0;
    TypeAffFamilleBU contenu;
    EXPECT_FALSE(sans.Familles->SaisirArticle(sans.ListeF.get(), TypeModeEditionSelec::cEditSelecCellule, 0, ligne, contenu));
    EXPECT_EQ(EssaiEdition::Editeur(), nullptr);
}

// A name the server refuses on creation: one message, the rows kept.
TEST(FamillesBU, ANameAlreadyThereIsRefusedWithOneMessage)
{
    TListesFamilles b;
    b.B.Famille(QStringLiteral("Classes"));
    b.Ouvrir();
    TListeSelec* l = b.ListeF.get();
    TaperDansEditeurs({QStringLiteral("classes")}, [l] { l->ListeChoix->Liste()->SaisirLigneCreation(l->ColonneContenuEnColonneListe(0)); });
    EXPECT_EQ(b.Boites->Boites, QStringList{QStringLiteral("Création impossible ! | Cette donnée existe déjà !")});
    EXPECT_EQ(b.LignesF(), QStringList{QStringLiteral("Classes")});
}

// ---- The editor

namespace {

struct TBancEditeur : TBancFamillesBU
{
    std::unique_ptr<TFicheEditionFamillesBU> Fiche;
    void Ouvrir()
    {
        Fiche.reset(CreerFiche<TFicheEditionFamillesBU>(nullptr));
        Fiche->GestionBaseUTI = Gestion;
        Fiche->show();
        QApplication::processEvents();
    }
    ~TBancEditeur() { Fiche.reset(); }
    TListeSelec* LF() const { return Fiche->ListeFamilles(); }
    TListeSelec* LR() const { return Fiche->ListeSousFamilles(); }
    QStringList Familles() { return Lignes(Fiche->ContenuFamilles(), LF()); }
    QStringList Rubriques() { return Lignes(Fiche->ContenuSousFamilles(), LR()); }
    static QStringList Lignes(TContenuSelec* AContenu, TListeSelec* AListe)
    {
        QStringList r;
        for (int32_t l = 0; l < AContenu->GetNbLignes(AListe); ++l) r << AContenu->GetTexteCellule(AListe, 0, l);
        return r;
    }
    bool RubriquesVisibles() const { return !LR()->isHidden() && !Fiche->PanelListeSousFamilles->ShowCaption(); }
    void Selectionner(const TypeLignesSelec& ALignes)
    {
        // as a click would: the container hears of it
        LF()->SelectionnerLignesGrille(ALignes);
    }
};

} // namespace

// The editor opens with the families by name and only the caption on the right; one family
// selected shows its headings, a second one hides them again.
TEST(FamillesBU, TheEditorShowsTheHeadingsOfTheOneFamilySelected)
{
    TBancEditeur b;
    const uint32_t options = b.B.Famille(QStringLiteral("Options"));
    const uint32_t classes = b.B.Famille(QStringLiteral("Classes"));
    b.B.Rubrique(classes, QStringLiteral("6e B"));
    b.B.Rubrique(classes, QStringLiteral("6e A"));
    b.B.Rubrique(options, QStringLiteral("Latin"));
    b.Ouvrir();
    EXPECT_EQ(b.Fiche->windowTitle(), QStringLiteral("Familles"));
    EXPECT_EQ(b.Fiche->BtnFermer->text(), QStringLiteral("Fermer"));
    EXPECT_EQ(b.Familles(), (QStringList{QStringLiteral("Classes"), QStringLiteral("Options")}));
    EXPECT_FALSE(b.RubriquesVisibles());
    EXPECT_EQ(b.Fiche->PanelListeSousFamilles->Caption(), QStringLiteral("Sélectionnez une seule famille pour voir ses rubriques."));

    b.Selectionner({0});
    EXPECT_TRUE(b.RubriquesVisibles());
    EXPECT_EQ(b.Rubriques(), (QStringList{QStringLiteral("6e A"), QStringLiteral("6e B")}));
    b.Selectionner({1});
    EXPECT_EQ(b.Rubriques(), QStringList{QStringLiteral("Latin")});
    b.Selectionner({0, 1});
    EXPECT_FALSE(b.RubriquesVisibles());
}

// A family typed on the creation line goes straight on to its first heading; after each heading
// the creation line is entered again.
TEST(FamillesBU, AFamilyCreatedGoesOnToItsHeadings)
{
    TBancEditeur b;
    b.B.Famille(QStringLiteral("Options"));
    b.Ouvrir();
    TListeSelec* l = b.LF();
    EXPECT_TRUE(TaperDansEditeurs({QStringLiteral("Classes"), QStringLiteral("6e A"), QStringLiteral("6e B")},
                                  [l] { l->ListeChoix->Liste()->SaisirLigneCreation(l->ColonneContenuEnColonneListe(0)); }));
    EXPECT_EQ(b.Appels(), (QStringList{QStringLiteral("Famille.Creer"), QStringLiteral("SousFamille.Creer"), QStringLiteral("SousFamille.Creer")}));
    const uint32_t classes = b.Base()->XiFamilleBU()->GetFamillesDuGenre(TypeGenreFamilleBU::GFBU_Utilisateur).front();
    EXPECT_EQ(b.Base()->RequetesVisuFamilleBU()->NomFamille(classes), QStringLiteral("Classes"));
    QStringList noms;
    for (uint32_t r : b.Base()->XiSousFamilleBU()->GetSousFamillesDeFamille(classes)) noms << b.Base()->RequetesVisuFamilleBU()->NomSousFamille(r);
    EXPECT_EQ(noms, (QStringList{QStringLiteral("6e A"), QStringLiteral("6e B")}));
    EXPECT_TRUE(b.RubriquesVisibles());
    EXPECT_EQ(b.Rubriques(), (QStringList{QStringLiteral("6e A"), QStringLiteral("6e B")}));
}

// Another console's change, replayed in the base as a flow of the server, refills both lists of
// the open editor, the chosen family kept; a flow the window sent itself (the emitter's) does not.
TEST(FamillesBU, AnotherConsolesChangeRefillsTheEditor)
{
    TBancEditeur b;
    TGestionnaireInvocateursMultiples evenements(TypeGestionExceptionInvocationMultiple::geiPoursuivre);
    TSetupBaseXi::SetInterlocuteur(b.Base(), b.B.Interlocuteur.Get(), &evenements);
    const auto remettre = qScopeGuard([&b] {
        b.Fiche.reset();
        TSetupBaseXi::SetInterlocuteur(b.Base(), b.B.Interlocuteur.Get(), nullptr);
    });
    const uint32_t options = b.B.Famille(QStringLiteral("Options"));
    b.B.Rubrique(options, QStringLiteral("Latin"));
    b.Ouvrir();
    b.Selectionner({0});
    const auto flux = [&evenements](bool AEmetteur) {
        evenements.GetInvocateur<IAbonneExecutionCommandesSurClient>()->Invoquer()->SurApresExecutionCommandes(AEmetteur);
    };
    // the lists read the base soon after the flow, from the event loop
    const auto apres = [](const std::function<bool()>& ACondition) {
        for (int i = 0; i < 200 && !ACondition(); ++i) QTest::qWait(10);
        return ACondition();
    };
    // what the replayed commands leave in the tables
    b.B.Famille(QStringLiteral("Classes"));
    b.B.Rubrique(options, QStringLiteral("Grec"));
    flux(true);
    QTest::qWait(400);
    EXPECT_EQ(b.Familles(), QStringList{QStringLiteral("Options")});
    flux(false);
    // read inside the flow, the tables are left as they were until the event loop runs
    EXPECT_EQ(b.Familles(), QStringList{QStringLiteral("Options")});
    EXPECT_TRUE(apres([&b] { return b.Familles().size() == 2; }));
    EXPECT_EQ(b.Familles(), (QStringList{QStringLiteral("Classes"), QStringLiteral("Options")}));
    EXPECT_EQ(b.LF()->GetLignesSelectionnees(), TypeLignesSelec{1});
    EXPECT_TRUE(b.RubriquesVisibles());
    EXPECT_EQ(b.Rubriques(), (QStringList{QStringLiteral("Grec"), QStringLiteral("Latin")}));

    // the chosen family deleted elsewhere: no headings shown any more
    b.Base()->XiSousFamilleBU()->SupprimerArticle(b.Base()->XiSousFamilleBU()->GetSousFamillesDeFamille(options).front());
    b.Base()->XiSousFamilleBU()->SupprimerArticle(b.Base()->XiSousFamilleBU()->GetSousFamillesDeFamille(options).front());
    b.Base()->XiFamilleBU()->SupprimerArticle(options);
    flux(false);
    EXPECT_TRUE(apres([&b] { return b.Familles().size() == 1; }));
    EXPECT_EQ(b.Familles(), QStringList{QStringLiteral("Classes")});
    EXPECT_FALSE(b.RubriquesVisibles());
}

// A change arriving while a name is typed on a list waits for the entry to end: a refill under the
// open editor would leave it over another row.
TEST(FamillesBU, AChangeDuringAnEntryRefillsOnceItEnds)
{
    TBancEditeur b;
    TGestionnaireInvocateursMultiples evenements(TypeGestionExceptionInvocationMultiple::geiPoursuivre);
    TSetupBaseXi::SetInterlocuteur(b.Base(), b.B.Interlocuteur.Get(), &evenements);
    const auto remettre = qScopeGuard([&b] {
        b.Fiche.reset();
        TSetupBaseXi::SetInterlocuteur(b.Base(), b.B.Interlocuteur.Get(), nullptr);
    });
    b.B.Famille(QStringLiteral("Options"));
    b.Ouvrir();
    TListeSelec* l = b.LF();
    QStringList pendant;
    QElapsedTimer depuis;
    EssaiEdition::TScenario scenario;
    scenario
        .Puis(
            [&] {
                b.B.Famille(QStringLiteral("Classes"));
                evenements.GetInvocateur<IAbonneExecutionCommandesSurClient>()->Invoquer()->SurApresExecutionCommandes(false);
                depuis.start();
            },
            [] { return EssaiEdition::Editeur() != nullptr; })
        // well past the reading's delay, the editor still open
        .Puis(
            [&] {
                pendant = b.Familles();
                TSingletonGestionSaisies::SetEtatSaisie(TEtatSaisie::esAnnulation);
            },
            [&depuis] { return depuis.isValid() && depuis.elapsed() > 600; });
    l->ListeChoix->Liste()->SaisirLigneCreation(l->ColonneContenuEnColonneListe(0));
    for (int i = 0; i < 300 && (!scenario.Fini() || b.Familles().size() < 2); ++i) QTest::qWait(10);
    EXPECT_EQ(pendant, QStringList{QStringLiteral("Options")});
    EXPECT_EQ(b.Familles(), (QStringList{QStringLiteral("Classes"), QStringLiteral("Options")}));
    EXPECT_TRUE(b.Appels().isEmpty());
}

// "Supprimer la sélection" of each list's menu follows the deletion rules; "Tout sélectionner"
// selects every line.
TEST(FamillesBU, TheMenusDeleteByTheRules)
{
    TBancEditeur b;
    const uint32_t eleve = b.B.Utilisateur(QStringLiteral("eleve"));
    const uint32_t classes = b.B.Famille(QStringLiteral("Classes"));
    const uint32_t a = b.B.Rubrique(classes, QStringLiteral("6e A"));
    b.B.Rubrique(classes, QStringLiteral("6e B"));
    b.B.Famille(QStringLiteral("Options"));
    b.B.Relier(eleve, a);
    b.Ouvrir();
    TVWPopupMenu menu;
    auto action = [&menu](const QString& ATexte) {
        for (QAction* x : menu.actions())
            if (x->text() == ATexte) return x;
        return static_cast<QAction*>(nullptr);
    };
    b.Selectionner({0});
    b.Fiche->RemplirMenu(&menu, b.LR(), {0, 1});
    ASSERT_NE(action(QStringLiteral("Supprimer la sélection")), nullptr);
    ASSERT_NE(action(QStringLiteral("Tout sélectionner")), nullptr);
    action(QStringLiteral("Supprimer la sélection"))->trigger();
    EXPECT_EQ(b.Rubriques(), QStringList{QStringLiteral("6e A")});

    b.Fiche->RemplirMenu(&menu, b.LF(), {});
    action(QStringLiteral("Tout sélectionner"))->trigger();
    EXPECT_EQ(b.LF()->GetLignesSelectionnees().size(), 2);
    b.Fiche->RemplirMenu(&menu, b.LF(), {0, 1});
    action(QStringLiteral("Supprimer la sélection"))->trigger();
    EXPECT_TRUE(b.Familles().isEmpty());
    EXPECT_EQ(b.Base()->XiRelationFamilleBU()->NbArticles(), 0);
}

// The users list's families popup, as the page builds it: "Nouveau" opens the families editor,
// and the family made there has its column once the editor is closed.
TEST(FamillesBU, TheUsersListsNouveauOpensTheFamiliesEditor)
{
    TBancFamillesBU b;
    b.B.Utilisateur(QStringLiteral("durand"));
    std::unique_ptr<TParametresListeUtilisateurs, FreeObjectDeleter> parametres(
        NewObject<TParametresListeUtilisateurs>([&b] { return b.Base(); }));
    std::unique_ptr<TFicheListeUtilisateurs, FreeObjectDeleter> liste(
        NewObject<TFicheListeUtilisateurs>(nullptr, b.Gestion.Get(), parametres.get(), 0, nullptr, nullptr, nullptr, nullptr));
    liste->resize(900, 500);
    liste->show();
    liste->Actualiser();
    const qsizetype avant = liste->ColonnesDeclarees().size();
    liste->ContenuListe()->RemplirMenuFamilles();
    ASSERT_FALSE(liste->ContenuListe()->MenuFamilles()->actions().isEmpty());
    QAction* nouveau = liste->ContenuListe()->MenuFamilles()->actions().first();
    ASSERT_EQ(nouveau->text(), QStringLiteral("Nouveau"));
    bool ouvert = false;
    QTimer::singleShot(0, [&] {
        TFicheEditionFamillesBU* editeur = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* f = dynamic_cast<TFicheEditionFamillesBU*>(w); f && f->isVisible()) editeur = f;
        if (!editeur) return;
        ouvert = true;
        TListeSelec* l = editeur->ListeFamilles();
        TaperDansEditeurs({QStringLiteral("Classes")},
                          [l] { l->ListeChoix->Liste()->SaisirLigneCreation(l->ColonneContenuEnColonneListe(0)); });
        editeur->done(mrCancel);
    });
    nouveau->trigger();
    EXPECT_TRUE(ouvert);
    EXPECT_EQ(b.Appels().value(0), QStringLiteral("Famille.Creer"));
    EXPECT_EQ(liste->ColonnesDeclarees().size(), avant + 1);
}
