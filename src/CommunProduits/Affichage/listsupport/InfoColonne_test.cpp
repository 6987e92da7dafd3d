/*
 * Checks the columns on a small grid whose canvas records what is drawn, so that positions and
 * texts can be compared as numbers and strings. Expected widths are measured again with the same
 * font and resolution instead of being written down, which keeps the tests independent of the
 * installed fonts. The title tests share a fixture with one column and its three buttons already
 * declared; they draw a title cell, then read the buttons' rectangles and the recorded texts. The
 * other tests cover the lookups in the tables, the effect of fixing a column, and the position of
 * cells relative to a group level.
 */
#include "CommunProduits/Affichage/listsupport/InfoColonne.h"

#include "CommunProduits/Affichage/boutons/VWPopupMenu.h"
#include "CommunProduits/Affichage/drawing/DessinTexte.h"
#include "CommunProduits/Affichage/listsupport/GrilleColonnesEssai_test.h"

#include <gtest/gtest.h>

namespace {

using namespace EssaiColonnes;

TEST(InfoColonne, TablesParNomEtParNumero)
{
    TTableInfoColonneOrdreCreation creation;
    TTableInfoColonneOrdonnee ordonnee;
    // The first and third columns share a name and the second differs only by case, so one set of
    // columns tests both duplicates and case.
    auto* a = new TInfoColonne(QStringLiteral("Nom"), 50, QString());
    auto* b = new TInfoColonne(QStringLiteral("nom"), 50, QString());
    auto* c = new TInfoColonne(QStringLiteral("Nom"), 50, QString());
    // No grid numbers these columns, so the test does it by hand, in line with the order in the
    // creation table.
    a->Numero = 1;
    b->Numero = 2;
    c->Numero = 3;
    for (TAbstractInfoColonne* x : {a, b, c}) creation.Add(x);
    // The reverse order makes the two tables disagree: the first "Nom" is a in one and c in the
    // other, and number 1 sits at position 2.
    for (TAbstractInfoColonne* x : {c, b, a}) ordonnee.Add(x);

    EXPECT_EQ(creation.GetByNom(QStringLiteral("Nom")), a) << "two of one name: the first";
    EXPECT_EQ(creation.GetByNom(QStringLiteral("nom")), b) << "case-sensitive";
    EXPECT_EQ(creation.GetByNom(QStringLiteral("NOM")), nullptr);
    EXPECT_EQ(ordonnee.GetByNom(QStringLiteral("Nom")), c);

    // Numbers start at 1: 0 becomes index -1 and 4 becomes index 3, both outside the three items,
    // and both must give null.
    EXPECT_EQ(creation.GetByNumero(0), nullptr);
    EXPECT_EQ(creation.GetByNumero(1), a);
    EXPECT_EQ(creation.GetByNumero(3), c);
    EXPECT_EQ(creation.GetByNumero(4), nullptr);
    // The ordered table looks numbers up, not positions.
    EXPECT_EQ(ordonnee.GetByNumero(1), a);
    EXPECT_EQ(ordonnee.GetByNumero(4), nullptr);
    ordonnee.Clear();   // does not own: the creation table frees them
}

TEST(InfoColonne, LargeurParDefautSelonSesRegles)
{
    TGrilleEssai g(3);
    TColonneEssai* c = g.Colonne(0);
    TCanvas& canvas = g.FGrille.Dessin().GetCanvas();
    // The font must be ready before the reference width is taken, since GetLargeurDefaultAuDPI
    // prepares the same font before it measures.
    g.FGrille.Dessin().PreparerFonteCellule();
    const int32_t dixZeros = TailleTexteSelonDPI(&canvas.Font, QStringLiteral("0000000000"), 96).cx;
    // If the font measured nothing, the comparisons below would agree on the margins alone and
    // prove little.
    ASSERT_GT(dixZeros, 0);

    c->SetNombreDefaultChar(10);
    // The 8 is the margin of 4 on each side at 96 DPI.
    EXPECT_EQ(c->GetLargeurDefaultAuDPI(), dixZeros + 8);

    EXPECT_EQ(g.Colonne(1)->GetLargeurDefaultAuDPI(), 100) << "no rule: the width at 96 DPI";
    c = g.Colonne(2);

    // A sample text: the larger of the bold title and the bold sample.
    c->TitreCourt = QStringLiteral("Un titre assez long");
    // Two characters against a long title: the title has to win, so the expected width comes from
    // it.
    c->ChaineLargeurInitialeUC = QStringLiteral("00");
    // The bold is put on a copy of the font, so the check of the canvas style further down sees
    // only what the column did.
    TFont gras = canvas.Font;
    gras.Style = {TFontStyle::fsBold};
    EXPECT_EQ(c->GetLargeurDefaultAuDPI(), TailleTexteSelonDPI(&gras, c->TitreCourt, 96).cx + 8);
    EXPECT_TRUE(canvas.Font.Style.EstVide()) << "the canvas style is put back";

    // A typical cell: its export text in its own style.
    TColonneEssai* type = g.Ajouter(QStringLiteral("Type"));
    // Starts at -1 so that the 0 found after the failed call proves the method wrote it.
    int32_t largeur = -1;
    EXPECT_FALSE(type->GetLargeurChaineTypeCol(largeur));
    EXPECT_EQ(largeur, 0);
    type->ChaineTypeCol = TypeInfosCell::CreateStd(QStringLiteral("12/12/2026"), TAlignment::taLeftJustify, QString());
    // A style other than the canvas's own, so that measuring in the wrong style could show in the
    // width.
    type->ChaineTypeCol.SetFontStyle({TFontStyle::fsItalic});
    TFont italique = canvas.Font;
    italique.Style = {TFontStyle::fsItalic};
    EXPECT_EQ(type->GetLargeurDefaultAuDPI(), TailleTexteSelonDPI(&italique, QStringLiteral("12/12/2026"), 96).cx + 8);
    ASSERT_TRUE(type->GetLargeurChaineTypeCol(largeur));
    // The same text as above without the 8: this method returns the text alone.
    EXPECT_EQ(largeur, TailleTexteSelonDPI(&italique, QStringLiteral("12/12/2026"), 96).cx);
    EXPECT_TRUE(canvas.Font.Style.EstVide());
}

// Declares the three buttons with empty click handlers and no menu, since the tests look only at
// places, hints and identity. The grid must stay declared before the column pointer, which is read
// from it.
struct IcBoutons
{
    TGrilleEssai g{1};
    TColonneEssai* c = g.Colonne(0);
    IcBoutons()
    {
        c->DeclarerBtnTitreParametre(QString(), {});
        c->DeclarerBtnTitrePopup(nullptr, QString(), {});
        c->DeclarerBtnTitreAction(TypeInfoChar::CreateBasic(0xF0AD, clNone, TypeOrnaFontState::efsNormal,
                                                            TypeOrnaFontRatio::rGrand),
                                  QStringLiteral("Agir"), {}, QString());
    }
    // Returns a copy, which stays valid after the canvas is emptied. A missing title records a
    // failure and gives an empty primitive, so the test carries on instead of reading through a
    // null pointer.
    TRecordedPrimitive TexteTitre(const QString& ATexte) const
    {
        for (const TRecordedPrimitive& p : g.Textes())
            if (p.Texte.contains(ATexte)) return p;
        ADD_FAILURE() << "title not drawn: " << ATexte.toStdString();
        return {};
    }
};

TEST(InfoColonne, TroisBoutonsDeTitre)
{
    IcBoutons t;
    TDessinCellules& d = t.g.FGrille.Dessin();
    const int32_t p = d.GetCellPadding();
    // The same rule as the drawing code: the height of a character, limited by the 30 of the cell.
    const int32_t cote = std::min(30, t.g.FGrille.TailleCar().cy);

    // A wide cell: settings at the right edge, pop-up then action left of the title text.
    t.c->TitreLong = t.c->TitreCourt = QStringLiteral("Court");
    TRect cellule = Rect(0, 0, 400, 30);
    t.c->DessinerCelluleTitre(0, 0, cellule, {});
    TDrawButton* parametre = t.c->BtnTitleParametre();
    TDrawButton* popup = t.c->BtnTitlePopupMenu();
    TDrawButton* action = t.c->BtnTitleAction();
    ASSERT_TRUE(parametre && popup && action);
    EXPECT_TRUE(parametre->GetEnabled() && popup->GetEnabled() && action->GetEnabled());
    // With a side of 16 the top is (30 - 16) / 2 = 7, which centres the square in the cell's
    // height.
    EXPECT_EQ(parametre->GetRect(), Bounds(400 - d.GetTitlePicturePadding() - cote, (30 - cote) / 2, cote, cote));
    const int32_t texte = t.TexteTitre(QStringLiteral("Court")).Rect.Left;
    EXPECT_NEAR(popup->GetLargeur(), cote, 1) << "the square centred in what is left";
    EXPECT_NEAR(popup->GetRect().Right + p, texte, 1) << "the text's own box may start a pixel before its ink";
    // Exact, unlike the two checks above: both places are computed from the same title edge, so
    // any pixel of doubt about the text cancels out.
    EXPECT_EQ(action->GetRect().Right + p, popup->GetRect().Left);

    // A title wider than the cell: the settings button keeps the right edge; the other two
    // never go left of the cell.
    t.g.FCanvas.Vider();
    t.c->TitreLong = t.c->TitreCourt = QStringLiteral("Un titre bien plus large que la cellule étroite");
    // The cell starts at 200 and not at 0, so a limit wrongly taken from the canvas edge would be
    // noticed.
    cellule = Rect(200, 0, 300, 30);
    t.c->DessinerCelluleTitre(0, 0, cellule, {});
    EXPECT_EQ(parametre->GetRect().Right, 300 - d.GetTitlePicturePadding());
    EXPECT_GE(popup->GetRect().Left, 200);
    EXPECT_GE(action->GetRect().Left, 200);
    // Equality is allowed: when there is no room left of the title, both buttons are held at the
    // cell's edge.
    EXPECT_LE(action->GetRect().Left, popup->GetRect().Left);
}

TEST(InfoColonne, BulleParDefautEtBoutonsCreesUneFois)
{
    IcBoutons t;
    // The fixture gave no hint for the settings and pop-up buttons, so these two texts come from
    // the grid.
    EXPECT_EQ(t.c->BtnTitleParametre()->GetHint(), QStringLiteral("Ouvrir les paramètres"));
    EXPECT_EQ(t.c->BtnTitlePopupMenu()->GetHint(), QStringLiteral("Afficher les options"));
    EXPECT_EQ(t.c->BtnTitleAction()->GetHint(), QStringLiteral("Agir"));

    // Declared again: the same buttons, only the hint changes.
    TDrawButton* parametre = t.c->BtnTitleParametre();
    // Counted before the second declarations: the total must not move, or each new declaration
    // would pile up controls in the grid.
    const int32_t nombre = int32_t(t.g.FGrille.ControlesDessines().size());
    t.c->DeclarerBtnTitreParametre(QStringLiteral("Réglages"), {});
    TVWPopupMenu menu;
    t.c->DeclarerBtnTitrePopup(&menu, QStringLiteral("Options"), {});
    EXPECT_EQ(t.c->BtnTitleParametre(), parametre);
    EXPECT_EQ(parametre->GetHint(), QStringLiteral("Réglages"));
    EXPECT_EQ(t.c->BtnTitlePopupMenu()->GetHint(), QStringLiteral("Options"));
    EXPECT_EQ(int32_t(t.g.FGrille.ControlesDessines().size()), nombre);
}

TEST(InfoColonne, TitreDeGroupeAvecSesBoutonsSansLImageDeLaColonne)
{
    IcBoutons t;
    t.c->TitreLong = t.c->TitreCourt = QStringLiteral("Colonne");
    // The column gets a glyph so that its absence from the group title means something.
    t.c->SetOrnaFont(TypeInfoChar::CreateBasic(0xF007, clBlack, TypeOrnaFontState::efsNormal,
                                               TypeOrnaFontRatio::rGrand));
    t.g.FGrille.AjouterColonneAuGroupe(t.c->Nom, 7, 0, QStringLiteral("Période"));
    TGroupeColonne groupe;
    ASSERT_TRUE(t.g.FGrille.GetGroupeParID(7, groupe, 0));
    // The button is put into the local copy of the group, and SetGroupe then writes that copy
    // back; without it the grid's group would have no button.
    t.g.FGrille.ObtenirBoutonParametres(QString(), {}, groupe.BtnParametres);
    t.g.FGrille.SetGroupe(groupe);
    // The column's own buttons are not part of a group title.
    for (TDrawButton* b : {t.c->BtnTitleParametre(), t.c->BtnTitlePopupMenu(), t.c->BtnTitleAction()})
        b->SetEnabled(false);

    TRect cellule = Rect(0, 0, 300, 30);
    t.c->DessinerCelluleTitre(0, 0, cellule, {});
    // Read again because the copy above dates from before the drawing, and the painted mark is set
    // in the grid's group.
    ASSERT_TRUE(t.g.FGrille.GetGroupeParID(7, groupe, 0));
    EXPECT_TRUE(groupe.PeintureOk);
    EXPECT_TRUE(groupe.BtnParametres->GetEnabled());
    EXPECT_FALSE(t.c->BtnTitleParametre()->GetEnabled());
    QStringList textes;
    for (const TRecordedPrimitive& p : t.g.Textes()) textes << p.Texte;
    // The texts are joined with a separator and searched as one string, so it does not matter
    // which primitive carries the title.
    EXPECT_TRUE(textes.join(u'|').contains(QStringLiteral("Période"))) << textes.join(u'|').toStdString();
    EXPECT_FALSE(textes.join(u'|').contains(QStringLiteral("Colonne")));
    EXPECT_FALSE(textes.join(u'|').contains(QChar(0xF007))) << "no column glyph";

    // Without the group, the column's picture and title come back.
    t.g.FGrille.ViderGroupes(false);
    t.g.FCanvas.Vider();
    // The cell is passed by reference and may have been changed by the first drawing, so it is set
    // afresh.
    cellule = Rect(0, 0, 300, 30);
    t.c->DessinerCelluleTitre(0, 0, cellule, {});
    textes.clear();
    for (const TRecordedPrimitive& p : t.g.Textes()) textes << p.Texte;
    EXPECT_TRUE(textes.join(u'|').contains(QStringLiteral("Colonne")));
}

TEST(InfoColonne, FixeeQuitteLesColonnesAffichees)
{
    TGrilleEssai g(3);
    TColonneEssai* c = g.Colonne(1);
    // Switched on first, so that finding it off afterwards shows that fixing the column cleared
    // it.
    c->ToujoursVisible = true;
    c->SetFixed(true);
    EXPECT_FALSE(c->ToujoursVisible);
    EXPECT_FALSE(c->Autorisee);
    // Two of the three columns remain displayed, while the table of all columns still has this one
    // at its old place.
    EXPECT_EQ(g.FGrille.ColonnesAffichees().Count(), 2);
    EXPECT_EQ(g.FGrille.ColonnesAffichees().IndexOf(c), -1);
    EXPECT_EQ(g.FGrille.ToutesColonnes().IndexOf(c), 1) << "still a column of the grid";
}

TEST(InfoColonne, ColonnesDuNiveauDUnGroupe)
{
    TGrilleEssai g(1);
    TColonneEssai* c = g.Colonne(0);
    // One situation per row: the drawing kind, the level and its maximum, the custom column (-1
    // for none), whether check boxes are shown, the column asked about, and the two answers
    // expected.
    struct Cas { const char* nom; TypeDessinCumul dessin; int32_t niveau, max, perso; bool coche;
                 int32_t col; bool niveauCumul, avant; };
    // The two answers are independent. In "check column shifts", column 2 is the level column
    // because it equals level 2, and it is also before custom column 4, so both are true. In
    // "detail row" both are false: level 3 equals the maximum, and column 2 is not below 3 - 1.
    const Cas cas[] = {
        {"level column", TypeDessinCumul::dcCellule, 2, 3, -1, false, 1, true, false},
        {"before it", TypeDessinCumul::dcCellule, 3, 4, -1, false, 1, false, true},
        {"after it", TypeDessinCumul::dcCustom, 2, 3, -1, false, 2, false, false},
        {"detail row", TypeDessinCumul::dcCellule, 3, 3, -1, false, 2, false, false},
        {"drawn as a line", TypeDessinCumul::dcLigne, 2, 3, -1, false, 1, false, false},
        {"check column 0", TypeDessinCumul::dcCellule, 2, 3, -1, true, 0, false, false},
        {"check column shifts", TypeDessinCumul::dcCellule, 2, 3, 4, true, 2, true, true},
        {"custom column", TypeDessinCumul::dcCellule, 1, 3, 2, false, 1, false, true},
    };
    for (const Cas& k : cas) {
        // The grid is shared by all the cases, so the flag is written each time, or a case would
        // inherit it from the one before.
        g.FGrille.Dessin().FAvecColonneCoche = k.coche;
        TypeInfoCumul info = TypeInfoCumul::CreateLevel(true, k.niveau, k.max, k.dessin);
        info.CustomColIndex = k.perso;
        // The case's name is added to the message, since a failure inside the loop would not tell
        // which row it came from.
        EXPECT_EQ(c->EstColonneNiveauCumul(k.col, info), k.niveauCumul) << k.nom;
        EXPECT_EQ(c->EstAvantNiveauCumul(k.col, info), k.avant) << k.nom;
    }
}

}   // namespace
