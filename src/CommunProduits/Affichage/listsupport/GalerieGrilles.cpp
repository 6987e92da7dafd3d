/*
 * Builds a small grid for each subject, paints it to an image and copies that image down the page.
 * TGrilleGalerie holds a grid with its host, owner and row source, and fills the columns with
 * sample texts; each block of PageGrilles then changes the columns or options it wants to show
 * before calling Peindre. The vertical position is shared by the blocks and moves on by the height
 * of the grid just painted.
 */
#include "CommunProduits/Affichage/listsupport/GalerieGrilles.h"

#include "CommunProduits/Affichage/drawing/GestionThemes.h"
#include "CommunProduits/Affichage/drawing/TitreGalerie.h"
#include "CommunProduits/Affichage/listsupport/GrilleColonnesEssai_test.h"
#include "CommunProduits/Affichage/listsupport/VWDrawControls.h"
#include "core/Exception.h"

#include <QWidget>
#include <functional>
#include <memory>

using namespace EssaiColonnes;

namespace {

// A grid of ALignes data rows and the columns' names, ready to be painted at ANiveauZoom.
struct TGrilleGalerie
{
    // The host and the owner are declared before the grid because the grid is built with their
    // addresses; members are destroyed in reverse order, so both outlive it.
    QWidget FHote;
    TProprietaireGrilleListeParDefaut FOwner;
    TVelloriaListe FGrille{&FOwner, &FHote};
    RefPtr<IInterfaceurListe> FSource;

    // ALargeur and AHauteur are sizes before zoom. The columns, the row count and the zoom are
    // settled first, then the grid gets its size and its row source.
    TGrilleGalerie(const QStringList& AColonnes, int32_t ALignes, int32_t ANiveauZoom, int32_t ALargeur, int32_t AHauteur)
    {
        FGrille.SetDefaultRowHeight(22);
        FGrille.ReinitialiserZoom();
        for (const QString& nom : AColonnes) {
            auto* c = new TColonneEssai(nom, 110, QString());
            c->Autorisee = true;
            c->TitreCourt = c->TitreLong = nom;
            FGrille.AjouterColonne(c);
        }
        // One row more than the articles, for the title row.
        FGrille.SetRowCount(ALignes + 1);
        FGrille.SetFixedRows(1);
        FGrille.SetFixedCols(0);
        FGrille.ReinitialiserTopLeft();
        // The zoom scales the rows there are.
        if (ANiveauZoom > 1) FGrille.Zoomer(ANiveauZoom - 1);
        // Converted after the zoom is applied, so the grid shows about the same cells at each
        // level.
        FGrille.resize(FGrille.ValeurZoomee(ALargeur), FGrille.ValeurZoomee(AHauteur));
        auto* source = NewObject<TInterfaceurEssai>(ALignes);
        FSource = source;
        FGrille.SetInterfaceurListe(source);
        // The column index is captured by value, as the function runs later, during painting. For
        // column 1 and article 3 the word is at (3 + 1) % 7 = 4 and the number is 3 * 7 + 1,
        // giving "Durand 22".
        for (int32_t i = 0; i < FGrille.ColCount(); ++i) Textes(i, [i](uint32_t N) {
            static const char* const mots[] = {"Dupont", "Martin", "Bernard", "Petit", "Durand", "Leroy", "Moreau"};
            return QStringLiteral("%1 %2").arg(QString::fromLatin1(mots[(N + uint32_t(i)) % 7])).arg(N * 7 + uint32_t(i));
        });
    }
    TColonneEssai* Colonne(int32_t I) { return static_cast<TColonneEssai*>(FGrille.ColonneAffichee(I)); }
    void Textes(int32_t ACol, std::function<QString(uint32_t)> ATexte)
    {
        // The text function is copied into the closure, so a caller may pass a temporary. A later
        // assignment to FInfos replaces these texts, which the blocks below rely on.
        Colonne(ACol)->FInfos = [ATexte](uint32_t N, TListOkTDrawState&, TypeInfosCell& I) {
            I = TypeInfosCell::CreateStd(ATexte(N), TAlignment::taLeftJustify, QString());
            return true;
        };
    }
    void Peindre(TCanvas& ACanvas, int32_t AX, int32_t AY, const QString& ATitre)
    {
        TitreGalerie(ACanvas, AX, AY, ATitre);
        // The image is read just after this call, so changes made to the grid or its columns
        // before Peindre are the ones that show.
        FGrille.PeindreGrille();
        ACanvas.Draw(AX, AY + 22, TGraphic(FGrille.Image()));
    }
};

}   // namespace

void PageGrilles(TCanvas& ACanvas, int32_t ANiveauZoom)
{
    int32_t y = 8;
    // The 40 pixels cover the 22 between title and image in Peindre and leave 18 before the next
    // title. The height is the zoomed one, so the blocks do not overlap at higher levels.
    const auto suivant = [&](const TGrilleGalerie& G) { y += G.FGrille.height() + 40; };

    {
        // Fixed rows and columns, a selected row, a highlighted column, a list breaker.
        TGrilleGalerie g({QStringLiteral("Nom"), QStringLiteral("Cours"), QStringLiteral("Salle"),
                          QStringLiteral("Durée"), QStringLiteral("Groupe")},
                         12, ANiveauZoom, 560, 200);
        // Replaces the constructor's 0 fixed columns; the top left cell is then reset, since it
        // depends on what is fixed.
        g.FGrille.SetFixedCols(1);
        g.FGrille.SetFixedRows(1);
        g.FGrille.ReinitialiserTopLeft();
        g.FGrille.SelectionnerLigne(3);
        g.Colonne(3)->Highlighted = true;
        g.Colonne(2)->SetIsListBreaker(true);
        g.Peindre(ACanvas, 8, y, QStringLiteral("Lignes et colonnes fixes, ligne choisie, colonne en valeur, séparateur"));
        suivant(g);
    }
    {
        // The creation row and its caption, and column groups over the titles.
        TGrilleGalerie g({QStringLiteral("Nom"), QStringLiteral("Lundi"), QStringLiteral("Mardi"),
                          QStringLiteral("Mercredi"), QStringLiteral("Total")},
                         8, ANiveauZoom, 560, 220);
        g.FGrille.SetFixedRows(3);
        g.FGrille.SetOkTOptions(TOkTOptions{TOkTOption::AvecCreation, TOkTOption::AvecMultiSelec});
        // The colour follows the display mode at the time of painting, so the page has to be
        // painted again when the mode changes.
        g.FGrille.SetCouleurLigneCreation(GestionThemesVCL().ModeSombre ? HtmlColor(0x2A3550) : HtmlColor(0xE8F0FF));
        g.FGrille.LibelleCreationCourt = QStringLiteral("Créer");
        g.FGrille.LibelleCreationLong = QStringLiteral("Créer un cours");
        g.FGrille.SetColonneDebutLibelleCreation(1);
        for (const QString& jour : {QStringLiteral("Lundi"), QStringLiteral("Mardi"), QStringLiteral("Mercredi")})
            g.FGrille.AjouterColonneAuGroupe(jour, 1, 0, QStringLiteral("Semaine 12"));
        g.FGrille.ReinitialiserTopLeft();
        g.Peindre(ACanvas, 8, y, QStringLiteral("Ligne de création et groupes de colonnes"));
        suivant(g);
    }
    {
        // Spans, an in-cell check box, and a column whose drawing fails.
        TGrilleGalerie g({QStringLiteral("Nom"), QStringLiteral("Détail"), QStringLiteral("Suite"),
                          QStringLiteral("Présent"), QStringLiteral("Calcul")},
                         8, ANiveauZoom, 560, 220);
        g.Colonne(1)->FInfos = [](uint32_t N, TListOkTDrawState&, TypeInfosCell& I) {
            I = TypeInfosCell::CreateStd(N % 3 == 0 ? QStringLiteral("Une cellule sur deux colonnes, ligne %1").arg(N)
                                                    : QStringLiteral("Détail %1").arg(N),
                                         TAlignment::taLeftJustify, QString());
            // Articles 3 and 6 span two columns and cover their neighbour in "Suite", whose own
            // sample text remains set; the other articles keep a span of 1.
            I.ColSpan = N % 3 == 0 ? 2 : 1;
            return true;
        };
        // One check box for each of the 8 articles, kept in row order so that a cell can find its
        // own.
        QList<TDrawControl*> coches;
        for (int32_t i = 0; i < 8; ++i) {
            TDrawCheckbox* c = g.FGrille.CreerCheckbox(QStringLiteral("p%1").arg(i), QStringLiteral("Oui"), QString(), {},
                                                       TypeDrawCtrlKind::dckInnerCells);
            // Even indexes are checked, which are articles 1, 3, 5 and 7.
            c->SetChecked(i % 2 == 0);
            coches.append(c);
        }
        g.Colonne(3)->FInfos = [coches](uint32_t N, TListOkTDrawState&, TypeInfosCell& I) {
            I = TypeInfosCell::CreateStd(QString(), TAlignment::taLeftJustify, QString());
            I.FDrawCell = TypeDrawCell::dwDrawCtrl;
            TElementInfo e;
            e.FKind = TElementInfoKind::pkDrawCtrl;
            // Articles count from 1 and the list from 0: article 1 takes coches[0] and article 8
            // coches[7]. The remainder keeps a larger article number inside the list.
            e.FDrawCtrl = coches[int32_t(N - 1) % coches.size()];
            e.FVAlign = TVerticalAlignment::taVerticalCenter;
            I.SetSingleElementInfo(e);
            return true;
        };
        // With no FInfos the column's GetInfosCell answers false, so its cells have only FDessin
        // to draw them.
        g.Colonne(4)->FInfos = {};
        g.Colonne(4)->FDessin = [](int32_t, int32_t ARow, TRect&, TListOkTDrawState) {
            // Among rows 1 to 8 this throws on rows 2 and 6; the other cells of the column return
            // normally, so failed and plain cells can be compared.
            if (ARow % 4 == 2) throw Exception(QStringLiteral("division par zéro"));
        };
        g.Peindre(ACanvas, 8, y, QStringLiteral("Fusions, contrôles dans les cellules, cellule en erreur"));
        suivant(g);
    }
    {
        // The spy: green for one drawing procedure, orange for two or three, red beyond.
        TGrilleGalerie g({QStringLiteral("Nom"), QStringLiteral("Html"), QStringLiteral("Vide")}, 6, ANiveauZoom, 400, 170);
        g.Colonne(1)->FInfos = [](uint32_t N, TListOkTDrawState&, TypeInfosCell& I) {
            I = TypeInfosCell::CreateHtmlStd(QStringLiteral("<b>%1</b> <i>heures</i>").arg(N));
            return true;
        };
        // This column is left with neither FInfos nor FDessin, so it supplies no content at all.
        g.Colonne(2)->FInfos = {};
        // The switch belongs to the class, not to this grid, so its former value is kept and put
        // back after the painting; otherwise later grids would be painted with the spy on.
        const bool espion = TDessinCellules::EspionStructure();
        TDessinCellules::SetEspionStructure(true);
        g.Peindre(ACanvas, 8, y, QStringLiteral("Espion de structure de peinture"));
        TDessinCellules::SetEspionStructure(espion);
    }
}
