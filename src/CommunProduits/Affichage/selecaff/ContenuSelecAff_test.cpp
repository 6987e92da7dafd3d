/*
 * Drives a selection content between a display table and a real frame, and compares the two sides
 * after each action. The table's records give the lines, the content keeps the choice as article
 * numbers and as references, and the frame keeps it as line numbers. The tests therefore check
 * both Ajoutes, the content's numbers, and NumerosChoisis, the numbers behind the frame's chosen
 * lines. A record changed directly in the table reaches the lines once the list is refilled with
 * Actualiser or the content is told of the change. The last test leaves the frame aside and checks
 * the batch reading of reference groups against the table's index.
 */
#include "CommunProduits/Affichage/selecaff/SelecAffEssai_test.h"
#include "CommunProduits/Affichage/tablesaff/TablesAffEssai_test.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>
#include <algorithm>

// Every member compiles, the unused ones too.
template class TContenuSelecAff<EssaiSelecAff::TypeLigneSelecAff>;

namespace EssaiSelecAff {

using O = TypeOptionListeSelec;

// With nothing in the table each query has to give its neutral answer: no line, the label "0" and
// the reference 0.
TEST(ContenuSelecAff, TableVide)
{
    TBancSelecAff b(TypeOptionsListeSelec{O::cSelecParseurSurColonneDeTri}, false);
    // Both arrays and the count start with other values on purpose, so the test fails if Remplir
    // leaves them as they were instead of resetting them.
    TypeLignesSelec ajoutees{3}, retirees{4};
    int32_t nb = 7;
    EXPECT_FALSE(b.Contenu->Remplir(&b.L(), ajoutees, retirees, nb, true));
    EXPECT_EQ(nb, 0);
    EXPECT_TRUE(ajoutees.isEmpty());
    EXPECT_TRUE(retirees.isEmpty());
    EXPECT_EQ(b.L().NbLignes(), 0);
    // -1 says that the content searched and found nothing. It differs from the -2 that hands the
    // search back to the list when the option is off.
    EXPECT_EQ(b.Contenu->ChercherLigne(&b.L(), QStringLiteral("Dupont")), -1);
    EXPECT_EQ(b.Contenu->GetLibelleExtraction(), QStringLiteral("0"));
    EXPECT_EQ(b.Contenu->GetRefPremiereLigneChoisie(), 0u);
}

TEST(ContenuSelecAff, LignesSansArticle)
{
    TBancSelecAff b(OptionsSelection());
    // The order the line numbers below depend on: each heading is followed by its sub-heading and
    // then by its persons in order of name.
    ASSERT_EQ(b.Noms(), QStringList({"Alpha", "Alpha.1", "Dupont", "Martin", "Beta", "Beta.1", "Dupont", "Durand",
                                     "Gamma", "Gamma.1", "Dupont", "Petit"}));
    ASSERT_EQ(b.L().NbLignes(), 12);
    *b.Table->Filtre = [](const TLigne&) { return false; };
    // One line before the first, the one just after the last (lines run from 0 to 11) and one far
    // beyond.
    for (const int32_t l : {-1, 12, 500}) {
        // Starts at 99 to show that a failed lookup also resets the number to 0.
        uint32_t n = 99;
        EXPECT_FALSE(b.Contenu->LigneEnNumero(l, n)) << l;
        EXPECT_EQ(n, 0u) << l;
        EXPECT_FALSE(b.Contenu->EstLigneCumul(&b.L(), l)) << l;
        // The filter now refuses each record, yet a line without an article is still allowed:
        // there is no record to put to the filter.
        EXPECT_TRUE(b.Contenu->AutoriserSelection(&b.L(), l, 0)) << l;
        EXPECT_TRUE(b.Contenu->EstSelectionnable(&b.L(), l, TRect(), TypeEtatCoche::cEtatDecoche, nullptr)) << l;
        EXPECT_TRUE(b.Contenu->GetTexteCellule(&b.L(), 0, l).isEmpty()) << l;
    }
    EXPECT_TRUE(b.Contenu->EstLigneCumul(&b.L(), b.Ligne(b.A.Alpha1)));
    EXPECT_FALSE(b.Contenu->EstLigneCumul(&b.L(), b.Ligne(b.A.Martin)));
    EXPECT_FALSE(b.Contenu->AutoriserSelection(&b.L(), b.Ligne(b.A.Martin), 0)) << "the table's filter";
    EXPECT_FALSE(
        b.Contenu->EstSelectionnable(&b.L(), b.Ligne(b.A.Martin), TRect(), TypeEtatCoche::cEtatDecoche, nullptr));
    int32_t l = 0;
    // A number that no article of the tree has.
    EXPECT_FALSE(b.Contenu->NumeroEnLigne(4242, l));
    EXPECT_TRUE(b.Contenu->NumeroEnLigne(b.A.Durand, l));
    // Alpha 0, Alpha.1 1, Dupont 2, Martin 3, Beta 4, Beta.1 5, Dupont 6, then Durand 7.
    EXPECT_EQ(l, 7);
}

TEST(ContenuSelecAff, Cellules)
{
    TBancSelecAff b(OptionsSelection());
    const int32_t durand = b.Ligne(b.A.Durand);
    EXPECT_TRUE(b.Contenu->GetTexteCellule(&b.L(), -1, durand).isEmpty()) << "the check column";
    EXPECT_EQ(b.Contenu->GetTexteCellule(&b.L(), 0, durand), QStringLiteral("Durand"));
    EXPECT_EQ(b.Contenu->GetTexteCellule(&b.L(), 1, durand), QStringLiteral("30"));
    // Passed by reference to GetHintCellule, which must leave it false for an ordinary cell.
    bool force = false;
    EXPECT_TRUE(b.Contenu->GetHintBoutonCumul(&b.L(), durand, 0).isEmpty());
    TypeOptionsAffichageImageCellule image;
    EXPECT_EQ(b.Contenu->GetImageCellule(&b.L(), 0, durand, image), nullptr);
    b.Contenu->GetHintCellule(&b.L(), 0, durand, force);
    EXPECT_FALSE(force);
    // a line with an article may be edited; with the defaults its input (SaisirArticle) declines
    EXPECT_FALSE(b.Contenu->EstLectureSeule(&b.L(), 0, durand));
    EXPECT_TRUE(b.Contenu->EstLectureSeule(&b.L(), 0, -1)) << "no creation line";
}

// A content whose columns are their text alone is read, not drawn, by the copy and the quick
// search: the same lines as the drawn cells give (texts trimmed as drawn, HTML laid out, group
// and check cells still drawn), with no data cell drawn. For a list with a check column and one
// of HTML cells, separated by a space and by a tab.
TEST(ContenuSelecAff, TexteSeulExporteLesMemesLignesSansDessiner)
{
    struct Cas { const char* nom; bool coche; bool html; };
    const Cas cas[] = {{"texte", false, false}, {"coches", true, false}, {"html", false, true}};
    for (const Cas& c : cas) {
        // The function given to the bench runs before the list is first filled, so the two added
        // records are among the lines exported without any refill.
        TBancSelecAff b(c.coche ? OptionsCoche() : OptionsSelection(), true, [&c](TBancSelecAff& B) {
            B.Table->Ajouter(c.html ? QStringLiteral("<b>Roux</b> &amp; <i>fils</i>") : QStringLiteral("  Roux\t"), 5, 2,
                             B.A.Beta1, 7);
            // Quotes and a line break inside a cell, together with the tab in the name above, are
            // what a reader of plain text could easily export differently from a drawn cell.
            B.Table->Ajouter(c.html ? QStringLiteral("a<br>b") : QStringLiteral("Le \"Bon\" Coin"), 6, 2, B.A.Gamma1, 8);
            B.Contenu->Html = c.html;
        });
        TVelloriaListe* g = b.L().ListeChoix->Liste();
        ASSERT_NE(g->InterfaceurListe(), nullptr) << c.nom;
        for (const QChar separateur : {QLatin1Char(' '), QLatin1Char('\t')}) {
            // No function means that the columns are drawn: this pass gives the lines the second
            // one is compared with.
            b.Contenu->TexteSeul = {};
            b.Contenu->LignesDessinees.clear();
            const QStringList dessinees = g->ExporterLignes(separateur, nullptr, {}, nullptr, -1, false, false);
            ASSERT_GT(dessinees.size(), 12) << c.nom;
            // Shows that drawing is really recorded. Without it, the loop at the end would pass on
            // a log that stays empty.
            ASSERT_FALSE(b.Contenu->LignesDessinees.isEmpty()) << c.nom;
            // Columns from 0 on are declared as text alone; the check column, which has index -1,
            // is not.
            b.Contenu->TexteSeul = [](int32_t AColonne) { return AColonne >= 0; };
            b.Contenu->LignesDessinees.clear();
            EXPECT_EQ(g->ExporterLignes(separateur, nullptr, {}, nullptr, -1, false, false), dessinees) << c.nom;
            for (const int32_t l : b.Contenu->LignesDessinees)
                EXPECT_TRUE(b.Contenu->EstLigneCumul(&b.L(), l)) << c.nom << ": line " << l << " drawn";
        }
    }
}

// A click whose hook changed the record stores it, reports it and refills the list, keeping
// the selection; a hook that declines changes nothing.
TEST(ContenuSelecAff, SourisEtBoutonsDeCumul)
{
    TBancSelecAff b(OptionsSelection());
    b.L().SetLignesChoisies({b.Ligne(b.A.Durand)});
    // Changes the record it is handed and answers whether it did. Here the answer is true for
    // Durand alone, so the click on Martin must store and report nothing.
    b.Contenu->SurMouseDownEssai = [](uint32_t, TLigne& c) {
        if (c.Nom != QStringLiteral("Durand")) return false;
        c.Nom = QStringLiteral("Aaron");
        return true;
    };
    // Button 0 also writes to the record it is handed but answers false, which is what tells the
    // content to leave the stored record as it is. Button 2 hides the record.
    b.Contenu->SurClicBoutonCumulEssai = [](uint32_t, TLigne& c, int32_t ABouton) {
        c.Masque = ABouton == 2;
        return ABouton != 0;
    };
    b.Contenu->SurMouseDown(&b.L(), b.Ligne(b.A.Martin), 0, {}, QPoint());
    EXPECT_TRUE(b.Contenu->Modifies.isEmpty());
    b.Contenu->SurMouseDown(&b.L(), b.Ligne(b.A.Durand), 0, {}, QPoint());
    EXPECT_EQ(b.Contenu->Modifies, QList<uint32_t>({b.A.Durand}));
    EXPECT_EQ(b.Table->Xi()->GetContenu(b.A.Durand).Nom, QStringLiteral("Aaron"));
    EXPECT_EQ(b.Noms().mid(4, 4), QStringList({"Beta", "Beta.1", "Aaron", "Dupont"})) << "sorted again";
    EXPECT_EQ(b.NumerosChoisis(), QList<uint32_t>({b.A.Durand})) << "the selection follows the article";

    b.Contenu->Modifies.clear();
    b.Contenu->SurClicBoutonCumul(&b.L(), b.Ligne(b.A.Gamma1), 0, TRect());
    EXPECT_TRUE(b.Contenu->Modifies.isEmpty());
    b.Contenu->SurClicBoutonCumul(&b.L(), b.Ligne(b.A.Gamma1), 2, TRect());
    EXPECT_EQ(b.Contenu->Modifies, QList<uint32_t>({b.A.Gamma1}));
    EXPECT_EQ(b.Ligne(b.A.Gamma1), -1) << "hidden by the refill";
    // Hiding Gamma.1 takes away its two persons as well: 12 - 3 = 9.
    EXPECT_EQ(b.L().NbLignes(), 9);
    b.Contenu->SurClicBoutonCumul(&b.L(), 100, 2, TRect());
    EXPECT_EQ(b.Contenu->Modifies.size(), 1) << "no article on the line";
}

TEST(ContenuSelecAff, EstValidableDesQuUnArticleChange)
{
    TBancSelecAff b(OptionsCoche(), true, [](TBancSelecAff& B) {
        // Gives the check state each article starts with. The added and removed numbers below are
        // differences from this state, in which Martin alone is checked.
        B.Contenu->EtatInitial = [&B](uint32_t n, const TLigne&) {
            return n == B.A.Martin ? TypeEtatCoche::cEtatCoche : TypeEtatCoche::cEtatDecoche;
        };
    });
    // Lines are passed as added and removed, but the content answers from its own numbers, which
    // have not changed yet.
    EXPECT_FALSE(b.Contenu->EstValidable(&b.L(), {0, 1}, {2})) << "the arrays are not looked at";
    TypeLignesSelec ajoutees, retirees{b.Ligne(b.A.Martin)};
    EXPECT_FALSE(b.Contenu->MettreAJourLignes(&b.L(), true, true, ajoutees, retirees)) << "check mode";
    EXPECT_EQ(b.Retires(), QList<uint32_t>({b.A.Martin}));
    // One number removed is enough, even with both arrays empty.
    EXPECT_TRUE(b.Contenu->EstValidable(&b.L(), {}, {}));
    ajoutees = {b.Ligne(b.A.Durand)};
    retirees.clear();
    // The two arrays replace the previous difference and do not add to it: Durand becomes the one
    // addition, and Martin, no longer listed as removed, is back to his initial check.
    b.Contenu->MettreAJourLignes(&b.L(), true, true, ajoutees, retirees);
    EXPECT_EQ(b.Ajoutes(), QList<uint32_t>({b.A.Durand}));
    EXPECT_TRUE(b.Retires().isEmpty());
    EXPECT_TRUE(b.Contenu->EstValidable(&b.L(), {}, {}));
    ajoutees.clear();
    // Two empty arrays bring the state back to the initial one, so there is nothing left to
    // validate, whatever lines the next call passes.
    b.Contenu->MettreAJourLignes(&b.L(), true, true, ajoutees, retirees);
    EXPECT_FALSE(b.Contenu->EstValidable(&b.L(), {1}, {2}));
}

// Outside check mode a reference is chosen whole: one of its lines brings the others, and with
// partial groups refused, one of them left out drops all.
TEST(ContenuSelecAff, SelectionParReferenceEntiere)
{
    TBancSelecAff b(OptionsSelection());
    // One line out of the three that carry reference 1, under Alpha.1, Beta.1 and Gamma.1.
    b.L().SetLignesChoisies({b.Ligne(b.A.DupontB)});
    const QList<uint32_t> dupont{b.A.DupontA, b.A.DupontB, b.A.DupontG};
    EXPECT_EQ(b.Ajoutes(), dupont);
    EXPECT_EQ(b.NumerosChoisis(), dupont) << "the frame shows the three lines";
    // The three articles give one entry, as a reference is memorised once.
    EXPECT_EQ(b.Contenu->RefsMemorisees().Ajoutes, QList<uint32_t>({1}));
    EXPECT_EQ(b.Contenu->GetLignesDeMemeReference(b.Ligne(b.A.DupontG)), TypeLignesSelec(b.Lignes(dupont)));
    EXPECT_EQ(b.Contenu->GetLignesDeMemeReference(b.Ligne(b.A.Petit)), TypeLignesSelec({b.Ligne(b.A.Petit)}));

    // Kept partial groups: the frame's two lines still bring the third.
    TypeLignesSelec ajoutees = b.Lignes({b.A.DupontA, b.A.DupontB, b.A.Durand}), retirees;
    EXPECT_TRUE(b.Contenu->MettreAJourLignes(&b.L(), true, false, ajoutees, retirees));
    EXPECT_EQ(b.Ajoutes(), QList<uint32_t>({b.A.DupontA, b.A.DupontB, b.A.DupontG, b.A.Durand}));
    // The array is also an output: three lines went in, and it comes back with the line of the
    // third Dupont so that the frame can show it.
    EXPECT_EQ(ajoutees, b.Lignes(b.Ajoutes()));

    // Refused partial groups, through the frame: Dupont of Gamma left out drops the three.
    b.L().SetLignesAjouteesEtRetirees(b.Lignes({b.A.DupontA, b.A.DupontB, b.A.Durand}), {});
    b.L().ApresModificationSelection(false, false);
    EXPECT_EQ(b.Ajoutes(), QList<uint32_t>({b.A.Durand}));
    EXPECT_EQ(b.NumerosChoisis(), QList<uint32_t>({b.A.Durand}));
    // Reference 1 left together with its three lines, so a later restoration by references cannot
    // bring Dupont back.
    EXPECT_EQ(b.Contenu->RefsMemorisees().Ajoutes, QList<uint32_t>({3}));

    // Nothing changed: the frame is told so.
    ajoutees = b.Lignes({b.A.Durand});
    // Durand is already the whole choice, hence the answer false.
    EXPECT_FALSE(b.Contenu->MettreAJourLignes(&b.L(), false, false, ajoutees, retirees));
}

TEST(ContenuSelecAff, RestaurationApresRechargement)
{
    TBancSelecAff b(OptionsSelection());
    b.L().SetLignesChoisies(b.Lignes({b.A.DupontA, b.A.Martin, b.A.Beta1, b.A.Petit}));
    ASSERT_EQ(b.Ajoutes(), QList<uint32_t>({b.A.Beta1, b.A.DupontA, b.A.DupontB, b.A.DupontG, b.A.Martin, b.A.Petit}));
    // Dupont 1, Martin 2, Petit 4 and the sub-heading Beta.1 202. These references are what the
    // restoration below relies on, as the article numbers do not survive.
    ASSERT_EQ(b.Contenu->RefsMemorisees().Ajoutes, QList<uint32_t>({1, 2, 4, 202}));

    // Emptied and reloaded with other numbers, without Martin; the sub-headings' check is now
    // computed from their children.
    const TypeArbre avant = b.A;
    b.Table->Xi()->Vider();
    // Takes five numbers before the tree is filled again, so that its articles do not get their
    // former numbers. Finding the choice by number would then give the wrong articles.
    for (int32_t i = 0; i < 5; ++i) b.Table->Ajouter(QStringLiteral("Zorro"), 900, 2, 0);
    b.A = RemplirArbre(*b.Table);
    ASSERT_NE(b.A.DupontA, avant.DupontA);
    // Reference 2 now matches no article and has to drop out of the restored choice without
    // disturbing the others.
    b.Table->Xi()->SupprimerArticle(b.A.Martin);
    // A check computed from the children is not a choice of its own, so reference 202 must not
    // bring Beta.1 back.
    b.Table->Groupes[1].EstCheckCumul = true;
    b.L().Actualiser(true);

    const QList<uint32_t> dupont{b.A.DupontA, b.A.DupontB, b.A.DupontG};
    EXPECT_EQ(b.Ajoutes(), QList<uint32_t>({b.A.DupontA, b.A.DupontB, b.A.DupontG, b.A.Petit}))
        << "Martin is gone, Beta.1's check is computed";
    EXPECT_EQ(b.NumerosChoisis(), b.Ajoutes());
    // The refill has dealt with the emptying: were the mark to stay, the next refill would restore
    // by references again.
    EXPECT_FALSE(b.Table->Xi()->TableVidee());

    // A regrouping brings the choice back by references too.
    b.Contenu->ChoisirLignesDeRefs(&b.L(), {3});
    // Called before a regrouping. It asks the next refill to go by references, and that refill
    // clears the request.
    b.Contenu->AvantChangementTri(&b.L());
    EXPECT_TRUE(b.Contenu->RestaurerParRefs());
    // The same reference 3 comes back as another article under another heading, so its number
    // cannot lead to it, only its reference.
    b.Table->Xi()->SupprimerArticle(b.A.Durand);
    b.Table->Ajouter(QStringLiteral("Durand"), 3, 2, b.A.Alpha1, 30);
    b.L().Actualiser(true);
    EXPECT_FALSE(b.Contenu->RestaurerParRefs());
    // Fatal on purpose, as the next line reads the first element.
    ASSERT_EQ(b.Ajoutes().size(), 1);
    EXPECT_EQ(b.Table->Xi()->GetContenu(b.Ajoutes()[0]).FParente, b.A.Alpha1);
}

TEST(ContenuSelecAff, SelectionInitialeEtChoixParReferences)
{
    // No article has reference 77: it is ignored and does not stop reference 3 from being chosen.
    TBancSelecAff b(OptionsSelection(), true, [](TBancSelecAff& B) { B.Contenu->SetRefsInitiales({3, 77}); });
    EXPECT_EQ(b.Ajoutes(), QList<uint32_t>({b.A.Durand}));
    EXPECT_EQ(b.NumerosChoisis(), QList<uint32_t>({b.A.Durand}));

    *b.Table->Filtre = [](const TLigne& c) { return c.Nom != QStringLiteral("Petit"); };
    b.L().Actualiser(true);
    // Reference 4 is Petit, which the filter refuses, and 55 matches nothing. Reference 1 remains,
    // with its three lines.
    b.Contenu->ChoisirLignesDeRefs(&b.L(), {4, 1, 55});
    EXPECT_EQ(b.Ajoutes(), QList<uint32_t>({b.A.DupontA, b.A.DupontB, b.A.DupontG})) << "Petit may not be selected";
    EXPECT_EQ(b.NumerosChoisis(), b.Ajoutes());
    EXPECT_EQ(b.Contenu->RefsMemorisees().Ajoutes, QList<uint32_t>({1}));

    // From a reference chosen on three lines to another one: nothing of the first stays.
    b.Contenu->ChoisirLignesDeRefs(&b.L(), {3});
    EXPECT_EQ(b.Ajoutes(), QList<uint32_t>({b.A.Durand}));
    EXPECT_EQ(b.NumerosChoisis(), b.Ajoutes());
    EXPECT_EQ(b.Contenu->RefsMemorisees().Ajoutes, QList<uint32_t>({3}));
    // Moves the choice away from the initial one, so that the refill below has something to undo.
    b.Contenu->ChoisirLignesDeRefs(&b.L(), {1});

    // Refilled without keeping the selection: the initial selection comes back.
    b.L().Actualiser(false);
    EXPECT_EQ(b.Ajoutes(), QList<uint32_t>({b.A.Durand}));

    TBancSelecAff c(OptionsCoche());
    c.Contenu->ChoisirLignesDeRefs(&c.L(), {1});
    EXPECT_TRUE(c.Ajoutes().isEmpty()) << "a list with check boxes is left alone";
}

// Collapsing a group drops its hidden chosen lines outside check mode only.
TEST(ContenuSelecAff, RepliementDUnGroupe)
{
    for (const bool coche : {false, true}) {
        SCOPED_TRACE(coche);
        TBancSelecAff b(coche ? OptionsCoche() : OptionsSelection());
        b.L().SetLignesChoisies(b.Lignes({b.A.Martin, b.A.Durand}));
        ASSERT_EQ(b.Ajoutes(), QList<uint32_t>({b.A.Martin, b.A.Durand}));
        // The record is changed first and the content told afterwards, as SurDeploiement works out
        // the lines from what the table holds.
        b.Table->Changer(b.A.Alpha, [](TLigne& l) { l.FDeploye = false; });
        b.Contenu->SurDeploiement(&b.L(), b.Ligne(b.A.Alpha), false);
        EXPECT_EQ(b.Ligne(b.A.Martin), -1);
        // Alpha.1, Dupont and Martin are hidden: 12 - 3 = 9.
        EXPECT_EQ(b.Contenu->GetNbLignes(&b.L()), 9);
        if (coche)
            EXPECT_EQ(b.Ajoutes(), QList<uint32_t>({b.A.Martin, b.A.Durand}));
        else
            EXPECT_EQ(b.Ajoutes(), QList<uint32_t>({b.A.Durand}));
        // The same in both modes: a hidden article has no line, so the frame cannot hold Martin
        // even when the content still does.
        EXPECT_EQ(b.L().GetLignesAjoutees(), b.Lignes({b.A.Durand}));
    }
}

TEST(ContenuSelecAff, RechercheSurColonneDeTri)
{
    TBancSelecAff b(TypeOptionsListeSelec{O::cSelecParseurSurColonneDeTri});
    struct Cas
    {
        QString Texte;
        int32_t Ligne;
    };
    // The lines in the list's order: the first one not before the key.
    for (const Cas& c : {Cas{QString(), 0}, Cas{QStringLiteral("Alpha.0"), 1}, Cas{QStringLiteral("Beta"), 2},
                         Cas{QStringLiteral("Zorro"), 11}})
        EXPECT_EQ(b.Contenu->ChercherLigne(&b.L(), c.Texte), c.Ligne) << c.Texte.toStdString();

    TBancSelecAff sansOption(OptionsSelection());
    // Without the option the content does not search, and -2 tells the list to do it.
    EXPECT_EQ(sansOption.Contenu->ChercherLigne(&sansOption.L(), QStringLiteral("Beta")), -2) << "the list searches";
}

// Counting stops for good once the extraction label shows another text, but the initially
// checked articles stay chosen.
TEST(ContenuSelecAff, DecompteEtCochesInitiales)
{
    TBancSelecAff b(OptionsCoche(), true, [](TBancSelecAff& B) {
        B.Contenu->EtatInitial = [&B](uint32_t n, const TLigne&) {
            return n == B.A.Durand || n == B.A.Martin ? TypeEtatCoche::cEtatCoche : TypeEtatCoche::cEtatDecoche;
        };
    });
    // Six person lines but four references: Dupont's three lines count once, and the headings are
    // left out.
    EXPECT_EQ(b.Contenu->GetLibelleExtraction(), QStringLiteral("4")) << "persons only, once each";
    EXPECT_EQ(b.Contenu->GetLibelleSelection(), QStringLiteral("2"));
    TypeLignesSelec ajoutees = b.Lignes({b.A.DupontA}), retirees;
    b.Contenu->MettreAJourLignes(&b.L(), true, true, ajoutees, retirees);
    ASSERT_EQ(b.Ajoutes(), QList<uint32_t>({b.A.DupontA, b.A.DupontB, b.A.DupontG}));
    // Martin and Durand, checked from the start, plus Dupont counted once, although five articles
    // are checked.
    EXPECT_EQ(b.Contenu->GetLibelleSelection(), QStringLiteral("3"));
    EXPECT_EQ(b.Contenu->GetRefsCochees(), QList<uint32_t>({1, 2, 3}));
    // One entry for each checked line, from top to bottom, so reference 1 comes back under each
    // heading, whereas GetRefsCochees gives each reference once.
    EXPECT_EQ(b.Contenu->GetRefsCocheesDansOrdreTri(), QList<uint32_t>({1, 2, 1, 3, 1}));
    EXPECT_EQ(b.Contenu->GetRefPremiereLigneChoisie(), 1u);

    // The text is compared, not its source: a function that happens to give the same "4" leaves
    // the counting on.
    b.Contenu->FSurChangementLibelleExtraction(&b.L(), [] { return QStringLiteral("4"); });
    EXPECT_TRUE(b.Contenu->AvecDecompte()) << "the content's own text";
    b.Contenu->FSurChangementLibelleExtraction(&b.L(), [] { return QStringLiteral("12 cours"); });
    EXPECT_FALSE(b.Contenu->AvecDecompte());
    // Even the content's own label does not start the counting again, since the previous text has
    // already stopped it.
    b.Contenu->FSurChangementLibelleExtraction(&b.L(), [&b] { return b.Contenu->GetLibelleExtraction(); });
    EXPECT_FALSE(b.Contenu->AvecDecompte()) << "never comes back";

    b.L().Actualiser(true);
    // With the counting off the refill no longer counts the articles, while the checks below must
    // not depend on that count.
    EXPECT_EQ(b.Contenu->GetLibelleExtraction(), QStringLiteral("0"));
    EXPECT_EQ(b.Contenu->NumerosCochesInitiaux(), TypeEnsemble<uint32_t>({b.A.Martin, b.A.Durand}));
    EXPECT_EQ(b.Contenu->GetRefsCochees(), QList<uint32_t>({1, 2, 3}));
    EXPECT_EQ(b.Contenu->GetRefsCocheesDansOrdreTri(), QList<uint32_t>({1, 2, 1, 3, 1}));
    EXPECT_EQ(b.Contenu->GetLibelleSelection(), QStringLiteral("3"));

    // Martin unchecked: the chosen set loses it alone.
    ajoutees = b.Lignes(b.Ajoutes());
    retirees = b.Lignes({b.A.Martin});
    b.Contenu->MettreAJourLignes(&b.L(), true, true, ajoutees, retirees);
    b.L().Actualiser(true);
    EXPECT_EQ(b.Contenu->GetRefsCochees(), QList<uint32_t>({1, 3}));
    EXPECT_EQ(b.Contenu->GetLibelleSelection(), QStringLiteral("2"));

    // A list without a label function must be accepted, and it does not turn the counting back on.
    b.Contenu->FSurChangementLibelleExtraction(&b.L(), nullptr);
    EXPECT_FALSE(b.Contenu->AvecDecompte());
}

TEST(ContenuSelecAff, Tri)
{
    TBancSelecAff b(OptionsSelection());
    const QStringList avant = b.Noms();
    // Without a list the sort columns are recorded and the lines keep their order until something
    // sorts them.
    b.Contenu->Trier(nullptr, 1, -1);
    EXPECT_EQ(b.Table->GetColonnesTri(), QList<int32_t>({1}));
    EXPECT_EQ(b.Noms(), avant) << "no list: not sorted at once";
    b.Contenu->Trier(&b.L(), 1, -1);
    // Martin has 10 and Dupont 40, the reverse of their order by name.
    EXPECT_EQ(b.Noms().mid(2, 2), QStringList({"Martin", "Dupont"})) << "sorted on the values";
}

TEST(ContenuSelecAff, NumerosVisiblesEtCompatibilite)
{
    TBancSelecAff b(OptionsSelection());
    b.Table->Changer(b.A.Petit, [](TLigne& l) { l.Masque = true; });
    // Collapsed, not hidden: its members lose their lines but must stay among the visible numbers,
    // unlike Petit, whose record is masked.
    b.Table->Changer(b.A.Alpha, [](TLigne& l) { l.FDeploye = false; });
    b.L().Actualiser(true);
    const QList<uint32_t> visibles = b.Contenu->GetNumerosVisibles(&b.L());
    EXPECT_FALSE(visibles.contains(b.A.Petit));
    EXPECT_TRUE(visibles.contains(b.A.Martin)) << "a collapsed group's members count";
    // The 12 articles less Petit.
    EXPECT_EQ(visibles.size(), 11);
    EXPECT_TRUE(std::is_sorted(visibles.begin(), visibles.end()));

    // The list's search box keeps the lines it shows.
    b.L().ListeChoix->AfficherRecherche();
    ASSERT_TRUE(b.L().ListeChoix->RechercheVisible());
    b.L().ListeChoix->Recherche()->setText(QStringLiteral("Durand"));
    // The search acts through the event loop, which is run here before the result is read.
    QApplication::processEvents();
    QApplication::processEvents();
    const QList<uint32_t> trouves = b.Contenu->GetNumerosVisibles(&b.L());
    EXPECT_TRUE(trouves.contains(b.A.Durand));
    EXPECT_FALSE(trouves.contains(b.A.DupontG));
    // While a search is on, the lines shown decide. Martin, counted above although his group is
    // collapsed, is now left out.
    EXPECT_FALSE(trouves.contains(b.A.Martin)) << "collapsed: no line";
    b.L().ListeChoix->FermerRecherche(false);

    EXPECT_TRUE(b.Contenu->SontCompatibles(&b.L(), b.Ligne(b.A.Durand), b.Ligne(b.A.DupontB)));
    // Two lines go together when this answers true, here when their parents differ. Durand and
    // DupontB are both under Beta.1, while DupontG is under Gamma.1.
    b.Contenu->SetComparaison([](TArticle<TLigne>* A, TArticle<TLigne>* B) {
        return A->Valeurs().FParente != B->Valeurs().FParente;
    });
    EXPECT_FALSE(b.Contenu->SontCompatibles(&b.L(), b.Ligne(b.A.Durand), b.Ligne(b.A.DupontB))) << "same sub-heading";
    EXPECT_TRUE(b.Contenu->SontCompatibles(&b.L(), b.Ligne(b.A.Durand), b.Ligne(b.A.DupontG)));
    EXPECT_TRUE(b.Contenu->SontCompatibles(&b.L(), b.Ligne(b.A.Durand), 99)) << "no article";
}

// The selectable filter reads every article: it is asked once per fill, and again only when
// articles come or go.
TEST(ContenuSelecAff, FiltreLuUneFoisParRemplissage)
{
    TBancSelecAff b(OptionsSelection());
    *b.Table->Filtre = [](const TLigne& c) { return c.Nom != QStringLiteral("Petit"); };
    b.L().Actualiser(true);
    EXPECT_EQ(b.Contenu->ArticlesNonSelectionnables(), TypeEnsemble<uint32_t>({b.A.Petit}));
    *b.Table->Filtre = [](const TLigne& c) { return c.Nom != QStringLiteral("Martin"); };
    // Choosing a line consults the set of refused articles, but it must use the one read at the
    // last fill, although the filter has changed since.
    b.L().SetLignesChoisies(b.Lignes({b.A.Durand}));
    EXPECT_EQ(b.Contenu->ArticlesNonSelectionnables(), TypeEnsemble<uint32_t>({b.A.Petit})) << "the fill's answer";
    b.L().Actualiser(true);
    EXPECT_EQ(b.Contenu->ArticlesNonSelectionnables(), TypeEnsemble<uint32_t>({b.A.Martin}));
    // The arrival of an article makes the set out of date without a refill. The new one is also
    // named Martin, so the second reading must include both.
    const uint32_t autre = b.Table->Ajouter(QStringLiteral("Martin"), 2, 2, b.A.Beta1);
    EXPECT_EQ(b.Contenu->ArticlesNonSelectionnables(), TypeEnsemble<uint32_t>({b.A.Martin, autre}));
}

}   // namespace EssaiSelecAff

namespace EssaiSelecAff {

// The labels show the content's counts; a content freed before its list leaves the list
// nothing that reaches it.
TEST(ContenuSelecAff, LibellesEtContenuLibereAvantLaListe)
{
    TBancSelecAff b(OptionsCoche());
    TInfosLibelle* selection = b.L().ListeChoix->GetLibelleSelection();
    TInfosLibelle* extraction = b.L().ListeChoix->GetLibelleExtraction();
    selection->SetVisible(true);
    extraction->SetVisible(true);
    TypeLignesSelec ajoutees = b.Lignes({b.A.Durand}), retirees;
    b.Contenu->MettreAJourLignes(&b.L(), true, true, ajoutees, retirees);
    // Makes the labels take their text again from the content: four persons in all, one of them
    // checked.
    b.L().ListeChoixSurAfficherInfos(nullptr);
    EXPECT_EQ(extraction->Caption(), QStringLiteral("4"));
    EXPECT_EQ(selection->Caption(), QStringLiteral("1"));

    // Frees the content while the list is still alive. The list must have been detached, or the
    // calls below would reach a freed object.
    b.Contenu.reset();
    EXPECT_EQ(b.L().GetContenu(), nullptr);
    b.L().ListeChoixSurAfficherInfos(nullptr);
    b.L().Redessiner();
    // Runs the repaint just requested, so a cell that still asked the freed content for its text
    // would show up here.
    QApplication::processEvents();
}

}   // namespace EssaiSelecAff

namespace EssaiSelecAff {

// With every record refused by the table's filter, a parent whose check acts on its children
// may still be checked; nothing else may be chosen.
TEST(ContenuSelecAff, FiltreEtParentsQuiPropagent)
{
    struct Cas
    {
        bool     Coche;
        bool     Propager;
        // Both columns are tried because the answer must be the same from the check column (-1)
        // and from a data column.
        int32_t  Colonne;
        bool     Parent;   // Alpha, else Martin
        bool     Attendu;
    };
    // Three conditions are needed together: check mode, a check that acts on the children, and a
    // heading. The second and third cases meet them; each of the others lacks at least one.
    for (const Cas& c : {Cas{false, true, 0, true, false}, Cas{true, true, -1, true, true},
                         Cas{true, true, 0, true, true}, Cas{true, false, -1, true, false},
                         Cas{true, true, -1, false, false}, Cas{false, false, 0, false, false}}) {
        SCOPED_TRACE(testing::Message() << c.Coche << c.Propager << c.Colonne << c.Parent);
        TBancSelecAff b(c.Coche ? OptionsCoche() : OptionsSelection());
        // Level 0 is the one Alpha belongs to, so the setting has no effect on Martin.
        b.Table->Groupes[0].PropagerCoche = c.Propager;
        *b.Table->Filtre = [](const TLigne&) { return false; };
        const uint32_t n = c.Parent ? b.A.Alpha : b.A.Martin;
        EXPECT_EQ(b.Contenu->AutoriserSelectionArticle(&b.L(), n, b.Table->Xi()->GetContenu(n), c.Colonne), c.Attendu);
    }
}

}   // namespace EssaiSelecAff

namespace EssaiSelecAff {

// An article without reference (0) is no reference to memorise: a regrouping must not bring
// back every other article without one.
TEST(ContenuSelecAff, ArticleSansReference)
{
    TBancSelecAff b(OptionsSelection());
    const uint32_t x = b.Table->Ajouter(QStringLiteral("Xavier"), 0, 2, b.A.Beta1);
    // Never chosen. It shares the value 0 with Xavier, so it would come back with him if 0 were
    // memorised as a reference.
    b.Table->Ajouter(QStringLiteral("Yves"), 0, 2, b.A.Gamma1);
    b.L().Actualiser(true);
    b.L().SetLignesChoisies(b.Lignes({x, b.A.Durand}));
    ASSERT_EQ(b.Ajoutes(), QList<uint32_t>({b.A.Durand, x}));
    // Two articles are chosen but one reference is kept: Xavier's 0 is left out.
    EXPECT_EQ(b.Contenu->RefsMemorisees().Ajoutes, QList<uint32_t>({3}));
    EXPECT_EQ(b.Contenu->GetRefsCochees(), QList<uint32_t>({3}));
    b.Contenu->AvantChangementTri(&b.L());
    b.L().Actualiser(true);
    // The refill goes by references, so Xavier is lost from the choice although his article still
    // exists. That is the price of not bringing Yves in.
    EXPECT_EQ(b.Ajoutes(), QList<uint32_t>({b.A.Durand}));
}

}   // namespace EssaiSelecAff

namespace EssaiSelecAff {

// A click on one line of a reference shown under three headings selects the three.
TEST(ContenuSelecAff, ClicSurUneLigneDUneReferencePartagee)
{
    TBancSelecAff b(OptionsSelection());
    TVWSkinListe* lc = b.L().ListeChoix;
    // Clicks the middle of the article's cell in column 0. The content's column and line are first
    // converted to the list's own, as the two do not have to number them alike.
    const auto clic = [&](uint32_t ANumero, Qt::KeyboardModifiers AShift = {}) {
        const TRect r =
            lc->CellRect(b.L().ColonneContenuEnColonneListe(0), b.L().LigneContenuEnLigneListe(b.Ligne(ANumero)));
        QTest::mouseClick(lc->Liste(), Qt::LeftButton, AShift, QPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2));
    };
    clic(b.A.DupontB);
    EXPECT_EQ(b.Ajoutes(), QList<uint32_t>({b.A.DupontA, b.A.DupontB, b.A.DupontG}));
    EXPECT_EQ(b.NumerosChoisis(), b.Ajoutes());
    clic(b.A.Petit);
    // A click without a modifier key replaces the choice: all three Dupont lines go, not just the
    // one that was clicked.
    EXPECT_EQ(b.Ajoutes(), QList<uint32_t>({b.A.Petit}));
    EXPECT_EQ(b.NumerosChoisis(), b.Ajoutes());
}

}   // namespace EssaiSelecAff

namespace EssaiTablesAff {

namespace {

// A reference group as the reference index answers it for one article.
QList<uint32_t> GroupeSelonIndex(TTableAffEssai& ATable, uint32_t ANumero)
{
    const TypeLigneAff& l = ATable.Xi()->Valeurs(ANumero);
    // With a reference field, 0 means no reference: such an article is a group of its own,
    // although the index would put all the zeros together.
    if (ATable.ChampRef() && ATable.GetNumeroArticleRef(l) == 0) return {ANumero};
    const TArray<uint32_t> memes = ATable.IndexRef()->GetNumeros(l, 0);
    QList<uint32_t> r(memes.Vue().begin(), memes.Vue().end());
    // Sorted because membership is what is compared; the index and the batch may list a group in
    // different orders.
    std::sort(r.begin(), r.end());
    return r;
}

QList<uint32_t> ListeTriee(std::span<const uint32_t> AGroupe)
{
    QList<uint32_t> r(AGroupe.begin(), AGroupe.end());
    std::sort(r.begin(), r.end());
    return r;
}

}   // namespace

// The groups read for a large batch in one pass are the ones the index gives article by
// article, whatever the reference fields: a Cardinal first or not, texts equal but for case or
// accents, references 0, articles still waiting for their place in the index, changed, deleted.
TEST(ContenuSelecAff, GroupesDeMemeRefParLotCommeParArticle)
{
    struct Cas { const char* Nom; QStringList Champs; };
    const Cas cas[] = {
        {"un Cardinal", {"NumeroRef"}},
        {"Cardinal puis texte", {"NumeroRef", "Nom"}},
        {"Cardinal puis texte sans accents", {"NumeroRef", "Nom^"}},
        {"Cardinal décroissant puis entier", {"!NumeroRef", "Genre"}},
        {"texte puis Cardinal", {"Nom", "NumeroRef"}},
        {"entier puis texte", {"Genre", "Nom"}},
    };
    // Variants that differ by case, by accents or by one more letter, and an empty text. Which of
    // them fall together depends on the field, so the expected groups are taken from the index and
    // not written out.
    const QStringList noms{"", "lune", "LUNE", "Lune", "lunes", "été", "ETE", "Été"};
    for (const Cas& c : cas) {
        TTableEssai t(NewObject<TTableAffEssai>(QStringLiteral("FValeurTri"), QString(), QString(), QString(),
                                                QString(), c.Champs));
        std::vector<uint32_t> numeros;
        // Spreads the values so that groups vary: article 10 gets reference 3, Genre 1 and the
        // name "LUNE" (10 * 5 % 8 = 2). The three together repeat every 168 articles, so article
        // 170 has the values of article 2.
        const auto ajouter = [&](uint32_t i) {
            TypeLigneAff l;
            l.NumeroRef = i % 7;
            l.Genre = int32_t(i / 7 % 3);
            l.Nom = noms[qsizetype(i * 5 % uint32_t(noms.size()))];
            numeros.push_back(t->Xi()->CreerArticle(l));
        };
        for (uint32_t i = 0; i < 180; ++i) ajouter(i);
        // Called for its effect: asking for the count makes the index place the articles it has.
        // Those added afterwards are the ones still waiting.
        t->IndexRef()->Nombre();   // placed; the next ones wait
        for (uint32_t i = 180; i < 230; ++i) ajouter(i * 3);
        for (size_t k = 0; k < numeros.size(); k += 11)
            t->Changer(numeros[k], [k](TypeLigneAff& l) {
                // Moves articles already placed to another group, some of them to reference 0,
                // which takes them out of any shared group.
                l.NumeroRef = uint32_t(k % 5);
                l.Nom = l.Nom.toUpper();
            });
        // Some of the deleted articles were changed just before, such as those at positions 55 and
        // 198, so both kinds of update meet on one article.
        for (size_t k = 3; k < numeros.size(); k += 13) t->Xi()->SupprimerArticle(numeros[k]);

        const TArray<uint32_t> existants = t->Xi()->GetNumerosArticles();
        // Told how many articles will be asked for, which is what selects the reading in one pass.
        // The other object below is told 1 and goes article by article.
        DetailSelecAff::TGroupesDeMemeRef<TypeLigneAff> parLot(t.get(), existants.Length());
        QList<QList<uint32_t>> lot;
        // The whole batch is collected before any comparison, in the order of the existing
        // numbers, so that entry i of both lists is the same article.
        for (const uint32_t n : existants.Vue()) lot.append(ListeTriee(parLot.Groupe(n)));
        DetailSelecAff::TGroupesDeMemeRef<TypeLigneAff> parArticle(t.get(), 1);
        for (int32_t i = 0; i < existants.Length(); ++i) {
            const uint32_t n = existants[i];
            const QList<uint32_t> attendu = GroupeSelonIndex(*t, n);
            EXPECT_EQ(lot[i], attendu) << c.Nom << ", article " << n;
            EXPECT_EQ(ListeTriee(parArticle.Groupe(n)), attendu) << c.Nom << ", article " << n;
        }
    }
}

}   // namespace EssaiTablesAff
