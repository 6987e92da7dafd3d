/*
 * Paints grid cells through a recording canvas and checks the primitives it collected: texts,
 * fills, paths and lines, with their rectangles, brushes and fonts. Each test builds its own
 * TGrilleEssai, sets up columns, group rows or cell descriptors, paints a row or a cell, then
 * filters the recording by kind. The recording accumulates, so it is emptied between two paints
 * whose results must not mix. Where a record can't show the visible result, the same paint is sent
 * to a QImage and its pixels are sampled.
 */
#include "CommunProduits/Affichage/listsupport/GrilleColonnesEssai_test.h"

#include "CommunProduits/Affichage/drawing/JeuxCouleurs.h"
#include "CommunProduits/Affichage/drawing/PainterCanvas.h"
#include "core/Exception.h"

#include <QImage>
#include <gtest/gtest.h>

namespace {

using namespace EssaiColonnes;
using Genre = TRecordedPrimitive::Genre;

// Gives each cell a text made of its column's name and its row number, such as "C0-2", so that a
// recorded text tells which cell painted it. The lambda keeps the column's address, and it is
// stored in that same column.
void PcTextes(TColonneEssai* AColonne)
{
    AColonne->FInfos = [AColonne](uint32_t ANumero, TListOkTDrawState&, TypeInfosCell& AInfos) {
        AInfos = TypeInfosCell::CreateStd(QStringLiteral("%1-%2").arg(AColonne->Nom).arg(ANumero),
                                          TAlignment::taLeftJustify, QString());
        return true;
    };
}

// Joins the recorded texts in paint order. The bar keeps neighbours apart: split on it to compare
// whole texts, or remove it when one visible string may have been painted in several pieces.
QString PcTous(const TGrilleEssai& g)
{
    QStringList t;
    for (const TRecordedPrimitive& p : g.Textes()) t << p.Texte;
    return t.join(u'|');
}

TEST(PeintreCellules, CelluleEnErreurHachureeLesAutresPeintes)
{
    TGrilleEssai g(3);
    g.Source(3);
    PcTextes(g.Colonne(0));
    PcTextes(g.Colonne(2));
    // Only the middle column throws, so the texts of columns 0 and 2 below prove that the
    // exception stopped neither the cell before it nor the one after it.
    g.Colonne(1)->FDessin = [](int32_t, int32_t, TRect&, TListOkTDrawState) { throw Exception(QStringLiteral("panne")); };
    g.PeindreLigne(2);
    const auto chemins = g.Du(Genre::FillPathGP);
    ASSERT_EQ(chemins.size(), 1u);
    EXPECT_EQ(chemins[0].Brosse.Hachure, 5);
    EXPECT_EQ(chemins[0].Brosse.CouleurHachure >> 24, 150u);
    EXPECT_EQ(g.Du(Genre::DrawPathGP).size(), 1u);
    const QString textes = PcTous(g);
    EXPECT_TRUE(textes.contains(QStringLiteral(" Erreur"))) << textes.toStdString();
    EXPECT_FALSE(textes.contains(QStringLiteral("panne"))) << "the message is not shown";
    EXPECT_TRUE(textes.contains(QStringLiteral("C0-2")));
    EXPECT_TRUE(textes.contains(QStringLiteral("C2-2")));

    // A narrow column: only an X.
    g.FCanvas.Vider();
    g.FGrille.SetColWidths(1, 12);
    g.PeindreLigne(2);
    // Splitting first requires " X" to be a text of its own, not a part of a longer one.
    EXPECT_TRUE(PcTous(g).split(u'|').contains(QStringLiteral(" X"))) << PcTous(g).toStdString();
    EXPECT_FALSE(PcTous(g).contains(QStringLiteral("Erreur")));

    // On a picture: red hatching inside a red frame.
    QImage image(100, 30, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    {
        // The block ends the painting before the pixels are read. The recording canvas is put back
        // while the local one still exists, so the grid is never left pointing at a destroyed
        // canvas.
        TPainterCanvas canvas(&image);
        g.FGrille.Dessin().SetCanvasImage(&canvas);
        g.FGrille.DessinerCelluleErreur(Rect(0, 0, 100, 30), QStringLiteral("panne"));
        g.FGrille.Dessin().SetCanvasImage(&g.FCanvas);
    }
    // The middle of the top edge: a pixel of the frame, far from both corners.
    const QColor bord = image.pixelColor(50, 0);
    EXPECT_GT(bord.red(), 200);
    EXPECT_LT(bord.green(), 80);
    int32_t rouges = 0;
    // Walks 96 pixels of row 4, leaving out two at each end so that the side frame is not counted.
    // Between 6 and 89 red pixels means separate lines: none would give 0, a plain fill 96.
    for (int32_t x = 2; x < 98; ++x)
        if (image.pixelColor(x, 4).red() > 150 && image.pixelColor(x, 4).green() < 150) ++rouges;
    EXPECT_GT(rouges, 5) << "hatch lines";
    EXPECT_LT(rouges, 90) << "not a plain fill";
}

// A dcLigne group header on article 2 over six columns of 100 in a 250-pixel grid.
struct PcGroupe
{
    TGrilleEssai g{6};
    PcGroupe()
    {
        TInterfaceurEssai* s = g.Source(4);
        TypeInfoCumul cumul = TypeInfoCumul::CreateLevel(true, 0, 1, TypeDessinCumul::dcLigne);
        cumul.Texte = QStringLiteral("Groupe A");
        // The key is the row: article 2 becomes the group header, the other rows stay data rows.
        s->FCumuls[2] = cumul;
        g.FGrille.resize(250, 300);
    }
    void Peindre(int32_t ARow)
    {
        // Read again at each call, because the last visible column depends on the scroll position
        // the test has just set.
        const TInfoDessinListe info = g.Info();
        for (int32_t c = g.FGrille.LeftCol(); c <= info.DerniereColonneVisible; ++c) {
            TypeInfosCell infos;
            g.FGrille.PeindreCellule(info, c, ARow, g.FGrille.CellRect(c, ARow), {}, infos);
        }
    }
};

TEST(PeintreCellules, BandeDeGroupeUneFoisDepuisLaDerniereColonne)
{
    PcGroupe t;
    // Runs once unscrolled and once with two columns scrolled off, since the band must span the
    // zone from 0 whatever the first displayed column is.
    for (int32_t decalage : {0, 2}) {
        t.g.FCanvas.Vider();
        t.g.FOwner.FCellulesDessinees.clear();
        t.g.FGrille.SetLeftCol(decalage);
        // If the grid refused the scroll, the second pass would only repeat the first and prove
        // nothing.
        ASSERT_EQ(t.g.FGrille.LeftCol(), decalage);
        const TInfoDessinListe info = t.g.Info();
        t.Peindre(2);
        const TRect cellule = t.g.FGrille.CellRect(info.DerniereColonneVisible, 2);
        const TRect bande = Rect(0, cellule.Top, info.LargeurZone, cellule.Bottom);
        int32_t bandes = 0;
        // Only a fill with exactly the band's rectangle counts. Painting the band again for each
        // column would give one match per column instead of 1.
        for (const TRecordedPrimitive& p : t.g.Du(Genre::FillRect))
            if (p.Rect == bande) ++bandes;
        EXPECT_EQ(bandes, 1) << decalage;
        int32_t textes = 0;
        for (const TRecordedPrimitive& p : t.g.Textes())
            if (p.Texte.contains(QStringLiteral("Groupe A"))) {
                ++textes;
                // The title has to start inside the visible zone even when column 0 is scrolled
                // off.
                EXPECT_GE(p.Rect.Left, 0);
                EXPECT_LT(p.Rect.Left, info.LargeurZone);
            }
        EXPECT_EQ(textes, 1) << decalage;
        // Both ends are included: if the last visible column were 4 with 2 scrolled off, columns
        // 2, 3 and 4 would make 4 - 2 + 1 = 3 calls.
        EXPECT_EQ(t.g.FOwner.FCellulesDessinees.size(), info.DerniereColonneVisible - decalage + 1)
            << "every column is told";
    }
    EXPECT_EQ(t.g.FGrille.EtatAlterne(), TOkTDrawState::gdAlternate1);
}

// The title of a band-drawn group row is seen on the picture: dark pixels where the recorded
// paint put its text, over the band's light fill (the copy exports that text too).
TEST(PeintreCellules, TitreDeLaBandeDeGroupeVisible)
{
    for (const TypeDessinCumul dessin : {TypeDessinCumul::dcLigne, TypeDessinCumul::dcTitre}) {
        PcGroupe t;
        t.g.FInterfaceur->FCumuls[2].DessinCumul = dessin;
        t.Peindre(2);
        // Stays without width if no text holds the title, which the assertion after the loop turns
        // into a clear failure.
        TRect titre;
        for (const TRecordedPrimitive& p : t.g.Textes())
            if (p.Texte.contains(QStringLiteral("Groupe A"))) titre = p.Rect;
        ASSERT_GT(titre.Width(), 0) << int(dessin);
        QImage image(t.g.FGrille.width(), 300, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        {
            TPainterCanvas canvas(&image);
            t.g.FGrille.Dessin().SetCanvasImage(&canvas);
            t.Peindre(2);
            t.g.FGrille.Dessin().SetCanvasImage(&t.g.FCanvas);
        }
        const TRect cellule = t.g.FGrille.CellRect(0, 2);
        int32_t sombres = 0;
        // The title's rectangle may reach beyond the row or the image. It is cut to the row's
        // height and to the image's width, because QImage::pixel needs coordinates inside the
        // image.
        for (int32_t y = std::max(titre.Top, cellule.Top); y < std::min(titre.Bottom, cellule.Bottom); ++y)
            for (int32_t x = std::max(titre.Left, 0); x < std::min(titre.Right, image.width()); ++x)
                if (qGray(image.pixel(x, y)) < 100) ++sombres;
        EXPECT_GT(sombres, 20) << int(dessin) << ": the title is drawn";
        // Sampled near the right edge and just under the top, to look at the band's fill and not
        // at the letters.
        EXPECT_GT(qGray(image.pixel(image.width() - 3, cellule.Top + 2)), 150) << "the band stays light";
    }
}

TEST(PeintreCellules, DescripteurParDefautNePeintRien)
{
    TGrilleEssai g(1);
    g.FGrille.Dessin().DebutPeinture();
    TypeInfosCell infos = TypeInfosCell::DefaultInfoCell(Rect(0, 30, 100, 60), {0, 1});
    // A hint is set on purpose: the empty hint list below then shows that the default descriptor
    // stopped before registering it, not that there was nothing to register.
    infos.FHint = QStringLiteral("bulle");
    g.FGrille.DessinerInfosCell(Rect(0, 30, 100, 60), infos, {}, false);
    EXPECT_TRUE(g.FCanvas.Primitives().empty());
    EXPECT_TRUE(g.FGrille.Dessin().HintsDessin().isEmpty());
}

TEST(PeintreCellules, TelephoneEtCourriel)
{
    TGrilleEssai g(1);
    const TRect r = Rect(0, 30, 300, 60);
    // The descriptor is taken by value, so the defaults filled in here stay out of the caller's
    // copy and the next call starts from what the test set.
    const auto peindre = [&](TypeInfosCell AInfos) {
        g.FCanvas.Vider();
        AInfos.DefaultsProps(r, {0, 1});
        g.FGrille.DessinerInfosCell(r, AInfos, {}, false);
        return PcTous(g);
    };
    TypeInfosCell tel = TypeInfosCell::CreateStd(QStringLiteral("01 02 03"), TAlignment::taLeftJustify, QString());
    tel.FDrawCell = TypeDrawCell::dwTel;
    tel.FPrefix = QStringLiteral("33");
    // Prefix and number may be recorded as separate texts; with the bars removed, "(33)" is found
    // even when it was painted in pieces.
    QString textes = peindre(tel).remove(u'|');
    EXPECT_TRUE(textes.contains(QStringLiteral("(33)"))) << textes.toStdString();
    EXPECT_TRUE(textes.contains(QString(QChar(0x00A0)) + QStringLiteral("01"))) << textes.toStdString();
    bool italique = false;
    for (const TRecordedPrimitive& p : g.Textes())
        if (p.Texte.contains(QStringLiteral("33"))) italique = p.Font.Style.Contient(TFontStyle::fsItalic);
    EXPECT_TRUE(italique);

    tel.FPrefix.clear();
    textes = peindre(tel).remove(u'|');
    EXPECT_FALSE(textes.contains(u'('));
    EXPECT_TRUE(textes.contains(QStringLiteral("01")));

    // Markup in the data is shown as characters.
    tel.FTexte = QStringLiteral("<b>12</b>");
    tel.FPrefix = QStringLiteral("<a href='x'>1</a>");
    textes = peindre(tel).remove(u'|');
    EXPECT_TRUE(textes.contains(QStringLiteral("<b>12</b>"))) << textes.toStdString();
    EXPECT_TRUE(textes.contains(QStringLiteral("<a href='x'>1</a>"))) << textes.toStdString();
    // Had the tags been interpreted, the 12 would have been painted bold.
    for (const TRecordedPrimitive& p : g.Textes()) EXPECT_FALSE(p.Font.Style.Contient(TFontStyle::fsBold));

    struct Cas { const char* adresse; bool rouge; };
    for (const Cas& c : {Cas{"jean", true}, Cas{"jean@exemple.fr", false}}) {
        TypeInfosCell mail = TypeInfosCell::CreateStd(QString::fromLatin1(c.adresse), TAlignment::taLeftJustify, QString());
        mail.FDrawCell = TypeDrawCell::dwMail;
        peindre(mail);
        const auto t = g.Textes();
        // Guards the back() below, which is undefined on an empty vector.
        ASSERT_FALSE(t.empty()) << c.adresse;
        // Comparing two booleans checks both ways at once: the address without "@" must be red,
        // and the complete one must not be.
        EXPECT_EQ(t.back().Font.Color == CouleurRouge(false), c.rouge) << c.adresse;
    }
}

TEST(PeintreCellules, ElementsCentresEnGroupe)
{
    TGrilleEssai g(1);
    TDessinCellules& d = g.FGrille.Dessin();
    const TRect r = Rect(0, 30, 300, 60);
    TypeInfosCell infos = TypeInfosCell::CreateStd(QStringLiteral("pas de texte"), TAlignment::taLeftJustify, QString());
    TElementInfos elements;
    for (int32_t i = 0; i < 3; ++i)
        elements << TElementInfo::CreateOrnaFont(
            TypeInfoChar::CreateBasic(0xF007, clBlack, TypeOrnaFontState::efsNormal, TypeOrnaFontRatio::rNormal),
            TVerticalAlignment::taVerticalCenter);
    infos.AddElementsToCell(elements, TAlignment::taCenter);
    infos.DefaultsProps(r, {0, 1});
    g.FGrille.DessinerInfosCell(r, infos, {}, false);
    // Elements take the place of the cell's text; they are not painted beside it.
    EXPECT_FALSE(PcTous(g).contains(QStringLiteral("pas de texte")));
    std::vector<int32_t> gauches;
    for (const TRecordedPrimitive& p : g.Textes())
        if (p.Texte == QString(QChar(char16_t(0xF007)))) gauches.push_back(p.Rect.Left);
    ASSERT_EQ(gauches.size(), 3u) << PcTous(g).toStdString();
    const int32_t boite = d.GetRectElement(r, 1).Width();
    const int32_t gap = d.GetPicturePadding();
    // Left edge of the whole group when it is centred in 300 pixels. With boxes of 20 and a gap of
    // 4 it would be (300 - 60 - 8) / 2 = 116, and the next boxes would start at 140 and 164.
    const int32_t debut = (300 - 3 * boite - 2 * gap) / 2;
    // The glyph may sit anywhere in its box, so the first one is only held within the box. The
    // distances can be exact because the three glyphs are identical and share the same offset.
    EXPECT_GE(gauches[0], debut);
    EXPECT_LT(gauches[0], debut + boite);
    EXPECT_EQ(gauches[1] - gauches[0], boite + gap) << "one element box and the picture gap apart";
    EXPECT_EQ(gauches[2] - gauches[1], boite + gap);
}

TEST(PeintreCellules, EspionEtEditeurOuvert)
{
    TGrilleEssai g(3);
    g.Source(3);
    for (int32_t c = 0; c < 3; ++c) PcTextes(g.Colonne(c));

    // The cell under an open editor is left alone; its neighbours are painted.
    g.FGrille.SetCelluleEditee(true, {1, 2});
    g.FGrille.SetEditionRectEnCours(true);
    g.PeindreLigne(2);
    QString textes = PcTous(g);
    EXPECT_TRUE(textes.contains(QStringLiteral("C0-2")));
    EXPECT_FALSE(textes.contains(QStringLiteral("C1-2")));
    EXPECT_TRUE(textes.contains(QStringLiteral("C2-2")));
    g.FGrille.SetCelluleEditee(false, {-1, -1});

    TDessinCellules::SetEspionStructure(true);
    g.FCanvas.Vider();
    TypeInfosCell infos;
    const TRect r = g.FGrille.CellRect(0, 1);
    g.FGrille.PeindreCellule(g.Info(), 0, 1, r, {}, infos);
    // The switch is static, hence shared by all grids of the process. It is put back before any
    // check, so a failing assertion can't leave it on for the tests that follow.
    TDessinCellules::SetEspionStructure(false);
    const auto remplissages = g.Du(Genre::FillRect);
    ASSERT_FALSE(remplissages.empty());
    // The last fill is the one that stays visible, so the spy's green must cover the entire cell
    // after everything else.
    EXPECT_EQ(remplissages.back().Rect, r);
    EXPECT_EQ(remplissages.back().Brush.Color, CouleurVerte(false));
    EXPECT_EQ(g.Textes().back().Texte.trimmed(), QStringLiteral("1"));
    EXPECT_EQ(g.Textes().back().Font.Color, clWhite);
}

TEST(PeintreCellules, AutresLignesDeGroupe)
{
    TGrilleEssai g(3);
    TInterfaceurEssai* s = g.Source(4);
    TypeInfoCumul titre = TypeInfoCumul::CreateLevel(true, 0, 1, TypeDessinCumul::dcTitre);
    titre.Texte = QStringLiteral("Titre");
    s->FCumuls[1] = titre;
    TypeInfoCumul perso = TypeInfoCumul::CreateLevel(true, 0, 1, TypeDessinCumul::dcLigneCustom);
    perso.Texte = QStringLiteral("Perso");
    s->FCumuls[2] = perso;
    g.FGrille.resize(300, 300);
    const TInfoDessinListe info = g.Info();

    // A title group: one text, centred on the band.
    g.PeindreLigne(1);
    std::vector<TRecordedPrimitive> titres;
    for (const TRecordedPrimitive& p : g.Textes())
        if (p.Texte == QStringLiteral("Titre")) titres.push_back(p);
    ASSERT_EQ(titres.size(), 1u);
    const int32_t debut = g.FGrille.GetIndentCumul(titre);
    // The band runs from the group's indent to the end of the zone, so its centre is the mean of
    // the two. The tolerance of 2 absorbs the integer halving.
    EXPECT_NEAR((titres[0].Rect.Left + titres[0].Rect.Right) / 2, (debut + info.LargeurZone) / 2, 2);

    // A custom line: every column paints its cell and is asked for its own drawing.
    g.FCanvas.Vider();
    g.PeindreLigne(2);
    int32_t textes = 0;
    for (const TRecordedPrimitive& p : g.Textes())
        if (p.Texte.contains(QStringLiteral("Perso"))) ++textes;
    EXPECT_GE(textes, 1);
    for (int32_t c = 0; c < 3; ++c) EXPECT_EQ(g.Colonne(c)->FAppelsCumulPerso, 1) << c;
    // A plain data row is the columns' own.
    EXPECT_EQ(g.Colonne(0)->FAppelsInfos, 0);
    g.PeindreLigne(3);
    EXPECT_EQ(g.Colonne(0)->FAppelsInfos, 1);
}

TEST(PeintreCellules, TitresEtTraitDeRedimensionnement)
{
    TGrilleEssai g(3);
    for (int32_t c = 0; c < 3; ++c) g.Colonne(c)->TitreLong = g.Colonne(c)->TitreCourt = QStringLiteral("T%1").arg(c);
    g.FGrille.SetOptions(g.FGrille.Options() + TListOptions{TListOption::goColSizing});
    const TInfoDessinListe info = g.Info();
    g.PeindreLigne(0);
    const QString textes = PcTous(g);
    for (const char* t : {"T0", "T1", "T2"}) EXPECT_TRUE(textes.contains(QString::fromLatin1(t))) << t;
    const TRect derniere = g.FGrille.CellRect(info.DerniereColonneVisible, 0);
    // The last pixel column of the last title that is still inside the zone: with a right edge at
    // 300 and a zone of 280, x is 279.
    const int32_t x = std::min(info.LargeurZone, derniere.Right) - 1;
    int32_t traits = 0;
    for (const TRecordedPrimitive& p : g.Du(Genre::Line))
        if (p.Points.size() == 2 && p.Points[0].X == x && p.Points[1].X == x) ++traits;
    EXPECT_EQ(traits, 1);

    // A fixed last column offers no sizing.
    ASSERT_EQ(info.DerniereColonneVisible, 2);
    g.FCanvas.Vider();
    g.Colonne(2)->SetFixed(true);   // leaves the displayed columns...
    auto* fixe = static_cast<TColonneEssai*>(g.FGrille.ToutesColonnes()[2]);
    g.FGrille.ColonnesAffichees().Add(fixe);   // ...and is shown again for this check
    TypeInfosCell infos;
    // Uses the geometry taken before the column became fixed, so the title is painted at the same
    // place and only the sizing line may differ.
    g.FGrille.PeindreCellule(info, 2, 0, derniere, {}, infos);
    EXPECT_TRUE(PcTous(g).contains(QStringLiteral("T2")));
    EXPECT_TRUE(g.Du(Genre::Line).empty());
}

TEST(PeintreCellules, RectangleDuTexteSousLEditeur)
{
    TGrilleEssai g(3);
    g.Source(3);
    const int32_t h = g.FGrille.TailleCar().cy;
    const TRect cellule = g.FGrille.CellRect(1, 2);
    // The margin case needs the text height plus 4 above and 4 below; in a lower row the method
    // would centre the text instead.
    ASSERT_GE(cellule.Height(), h + 8);
    EXPECT_EQ(g.FGrille.RectTexteCellule(1, 2, 0, false), cellule);
    EXPECT_EQ(g.FGrille.RectTexteCellule(1, 2, 4, false),
              Rect(cellule.Left + 4, cellule.Top + 4, cellule.Right - 4, cellule.Top + 4 + h));
    // Too low for the margins: the text height is centred.
    g.FGrille.SetRowHeights(2, h + 2);
    const TRect basse = g.FGrille.CellRect(1, 2);
    EXPECT_EQ(g.FGrille.RectTexteCellule(1, 2, 4, false).Top, basse.Top + 1);

    // Under a point: the editor is marked open and the cell cleared.
    ASSERT_FALSE(g.FGrille.EditionRectEnCours());
    const TRect r = g.FGrille.RectTexteSousPoint(basse);
    EXPECT_TRUE(g.FGrille.EditionRectEnCours());
    EXPECT_EQ(r.Left, basse.Left + g.FGrille.Dessin().GetCellPadding());
    ASSERT_FALSE(g.Du(Genre::FillRect).empty());
    EXPECT_EQ(g.Du(Genre::FillRect).back().Rect, basse);
    EXPECT_EQ(g.Du(Genre::FillRect).back().Brush.Color, clWhite);
}

TEST(PeintreCellules, LigneDeDetailDessineeParCellule)
{
    TGrilleEssai g(4);
    TInterfaceurEssai* s = g.Source(3);
    for (int32_t c = 0; c < 4; ++c) PcTextes(g.Colonne(c));
    TypeInfoCumul detail = TypeInfoCumul::CreateLevel(true, 3, 3, TypeDessinCumul::dcCellule);
    detail.CustomColIndex = -1;
    detail.Texte = QStringLiteral("Détail");
    s->FCumuls[2] = detail;
    g.PeindreLigne(2);
    QStringList textes = PcTous(g).split(u'|');
    // The columns before the level column show the group's text, shaded; the others their own cells.
    EXPECT_EQ(textes.count(QStringLiteral("Détail")), 2) << textes.join(u'|').toStdString();
    EXPECT_FALSE(textes.contains(QStringLiteral("C0-2")));
    EXPECT_FALSE(textes.contains(QStringLiteral("C1-2")));
    EXPECT_TRUE(textes.contains(QStringLiteral("C2-2")));
    EXPECT_TRUE(textes.contains(QStringLiteral("C3-2")));
    for (const TRecordedPrimitive& p : g.Textes())
        if (p.Texte == QStringLiteral("Détail")) {
            EXPECT_TRUE(p.Font.Style.Contient(TFontStyle::fsBold));
            // Each copy starts left of column 2, so neither was painted in a column that shows its
            // own data.
            EXPECT_LT(p.Rect.Left, g.FGrille.CellRect(2, 2).Left);
        }
}

}   // namespace

