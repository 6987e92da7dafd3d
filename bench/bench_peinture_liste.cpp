// The list's whole paint of a 1920 x 1080 screen (12 text columns; variants with HTML cells and
// with drawn check boxes) beside a QTableView of the same size, font and texts over a
// QAbstractTableModel with QStyledItemDelegate, both rendered into a QImage with
// QWidget::render; and the automatic width of one column over 10^5 rows beside
// QTableView::resizeColumnToContents (every row measured, as the list does).
#include "BancsQt.h"
#include "CommunProduits/Affichage/listsupport/GrilleColonnesEssai_test.h"
#include "CommunProduits/Affichage/listsupport/DrawControl.h"
#include "CommunProduits/Affichage/listsupport/VWDrawControls.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QHeaderView>
#include <QStyledItemDelegate>
#include <QTableView>
#include <benchmark/benchmark.h>

using namespace EssaiColonnes;

namespace {

// The 12 columns of 160 pixels fill the 1920 exactly, and 1080 / 20 makes 54 rows on a screen,
// header included.
constexpr int32_t Largeur = 1920, Hauteur = 1080, Colonnes = 12, LargeurColonne = 160, HauteurLigne = 20;

// 0 plain texts, 1 HTML cells in every other column, 2 drawn check boxes in columns 0 and 6.
enum Variante { Texte = 0, Html = 1, Controles = 2 };

QString TexteCellule(int32_t ARow, int32_t ACol)
{
    // Row 14 of column 2 gives "Cours 14 salle 15": 2 * 7 + 14 % 13. Both sides must use this same
    // formula for the painted texts to match.
    return QStringLiteral("Cours %1 salle %2").arg(ARow).arg(ACol * 7 + ARow % 13);
}

bool ColonneControle(int32_t ACol) { return ACol == 0 || ACol == 6; }

class Modele : public QAbstractTableModel
{
public:
    Modele(int32_t ALignes, int32_t AColonnes, int32_t AVariante) : FLignes(ALignes), FColonnes(AColonnes), FVariante(AVariante) {}
    int rowCount(const QModelIndex& = {}) const override { return FLignes; }
    int columnCount(const QModelIndex& = {}) const override { return FColonnes; }
    QVariant data(const QModelIndex& AIndex, int ARole) const override
    {
        // Only the check box variant changes the answers; with Html the model gives the same plain
        // texts as with Texte.
        const bool coche = FVariante == Controles && ColonneControle(AIndex.column());
        // The model counts rows from 0 while the list's first data row is 1, under its header; the
        // + 1 gives both the same texts.
        if (ARole == Qt::DisplayRole && !coche) return TexteCellule(AIndex.row() + 1, AIndex.column());
        if (ARole == Qt::CheckStateRole && coche) return AIndex.row() % 2 ? Qt::Checked : Qt::Unchecked;
        // Other roles get no value, so the delegate falls back on the view's own font, colours and
        // alignment.
        return {};
    }
    QVariant headerData(int ASection, Qt::Orientation AOrientation, int ARole) const override
    {
        if (ARole == Qt::DisplayRole && AOrientation == Qt::Horizontal) return QStringLiteral("C%1").arg(ASection);
        return {};
    }
    int32_t FLignes, FColonnes, FVariante;
};

struct Vue
{
    // Declared before the view, hence destroyed after it: the view does not own its model.
    Modele FModele;
    QTableView FVue;
    Vue(int32_t ALignes, int32_t AVariante) : FModele(ALignes, Colonnes, AVariante)
    {
        FVue.setFont(QFont(QStringLiteral("Arial"), 8));
        FVue.setModel(&FModele);
        // The view does not take ownership of a delegate, so its parent is what frees it.
        FVue.setItemDelegate(new QStyledItemDelegate(&FVue));
        FVue.verticalHeader()->hide();
        FVue.verticalHeader()->setDefaultSectionSize(HauteurLigne);
        FVue.horizontalHeader()->setDefaultSectionSize(LargeurColonne);
        // With -1 the width is computed from every row; the default precision would stop at 1000
        // and the comparison over 10^5 rows would no longer be fair.
        FVue.horizontalHeader()->setResizeContentsPrecision(-1);
        FVue.resize(Largeur, Hauteur);
    }
};

struct Liste
{
    QWidget FHote;
    TProprietaireEssai FOwner;
    // Takes the addresses of the two members above, which must therefore be declared first.
    // Destroyed before FHote, it leaves its parent's children in time; otherwise the parent would
    // try to delete a member.
    TVelloriaListe FGrille{&FOwner, &FHote};
    RefPtr<IInterfaceurListe> FSource;
    QList<TDrawCheckbox*> FCoches;

    Liste(int32_t ALignes, int32_t AVariante)
    {
        FGrille.SetDefaultRowHeight(HauteurLigne);
        FGrille.resize(Largeur, Hauteur);
        for (int32_t c = 0; c < Colonnes; ++c) {
            auto* col = new TColonneEssai(QStringLiteral("C%1").arg(c), LargeurColonne, QString());
            col->Autorisee = true;
            FGrille.AjouterColonne(col);
        }
        // One more row for the header, which is row 0: 1000 data rows make 1001, numbered 1 to
        // 1000 for the data.
        FGrille.SetRowCount(ALignes + 1);
        FGrille.SetFixedRows(1);
        FGrille.SetFixedCols(0);
        FGrille.ReinitialiserTopLeft();
        auto* source = NewObject<TInterfaceurEssai>(ALignes);
        // The reference is taken before the source is passed on, so the object is already held
        // when the list receives it.
        FSource = source;
        FGrille.SetInterfaceurListe(source);
        // One check box per visible row of each control column.
        if (AVariante == Controles)
            for (int32_t i = 0; i < 2 * (Hauteur / HauteurLigne + 2); ++i)
                FCoches.append(FGrille.CreerCheckbox(QStringLiteral("c%1").arg(i), QString(), QString(), {},
                                                     TypeDrawCtrlKind::dckInnerCells));
        for (int32_t c = 0; c < Colonnes; ++c) {
            // The cast holds because the loop above adds nothing but TColonneEssai.
            auto* col = static_cast<TColonneEssai*>(FGrille.ColonneAffichee(c));
            // Called for a cell's contents with N as its row number. It captures this, so a Liste
            // must stay where it was built, and c and the variant by value, since both are gone
            // when the constructor returns.
            col->FInfos = [this, c, AVariante](uint32_t N, TListOkTDrawState&, TypeInfosCell& I) {
                if (AVariante == Controles && ColonneControle(c)) {
                    I = TypeInfosCell::CreateStd(QString(), TAlignment::taLeftJustify, QString());
                    I.FDrawCell = TypeDrawCell::dwDrawCtrl;
                    TElementInfo e;
                    e.FKind = TElementInfoKind::pkDrawCtrl;
                    // Rank of the row on the screen, modulo 54 + 2 = 56. With TopRow at 1, row 1
                    // gives 1, row 55 gives 55 and row 56 gives 0: any 56 consecutive rows from
                    // the top one get different check boxes.
                    const int32_t visible = (int32_t(N) - FGrille.TopRow() + 1) % (Hauteur / HauteurLigne + 2);
                    // Column 0 takes boxes 0 to 55 and column 6 boxes 56 to 111, so the two
                    // columns never share one.
                    e.FDrawCtrl = FCoches[(c == 0 ? 0 : Hauteur / HauteurLigne + 2) + visible];
                    e.FVAlign = TVerticalAlignment::taVerticalCenter;
                    I.SetSingleElementInfo(e);
                    return true;
                }
                // Same numbers as TexteCellule, so the HTML cells show the same words and differ
                // by their tags.
                if (AVariante == Html && c % 2 == 1)
                    I = TypeInfosCell::CreateHtmlStd(QStringLiteral("<b>Cours</b> %1 <i>salle</i> %2").arg(N).arg(c * 7 + N % 13));
                else
                    I = TypeInfosCell::CreateStd(TexteCellule(int32_t(N), c), TAlignment::taLeftJustify, QString());
                return true;
            };
        }
    }
};

void BM_PeindreEcran_Liste(benchmark::State& AState)
{
    Liste l(1000, int32_t(AState.range(0)));
    QImage image(Largeur, Hauteur, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : AState) {
        // Repeated for each image, so its cost is part of the list's time.
        l.FGrille.InvaliderListe();
        // Paints into the image directly; the widget is never shown on a screen.
        l.FGrille.render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
}

void BM_PeindreEcran_QTableView(benchmark::State& AState)
{
    Vue v(1000, int32_t(AState.range(0)));
    QImage image(Largeur, Hauteur, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : AState) {
        v.FVue.render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
}

void BM_LargeurAuto_Liste(benchmark::State& AState)
{
    Liste l(int32_t(AState.range(0)), Texte);
    // Column 3 on both sides, with plain texts, over the number of rows given as argument.
    for (auto _ : AState) benchmark::DoNotOptimize(l.FGrille.CalculerLargeurAuto(3, true));
}

void BM_LargeurAuto_QTableView(benchmark::State& AState)
{
    Vue v(int32_t(AState.range(0)), Texte);
    for (auto _ : AState) {
        // Only the first iteration can change the width; the later ones measure all the rows again
        // and find the same value.
        v.FVue.resizeColumnToContents(3);
        benchmark::DoNotOptimize(v.FVue.columnWidth(3));
    }
}

// The argument is the variant here, whereas for the two width benchmarks below it is the number of
// rows.
BENCHMARK(BM_PeindreEcran_Liste)->Arg(Texte)->Arg(Html)->Arg(Controles)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PeindreEcran_QTableView)->Arg(Texte)->Arg(Html)->Arg(Controles)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LargeurAuto_Liste)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LargeurAuto_QTableView)->Arg(100000)->Unit(benchmark::kMillisecond);

}   // namespace

int main(int argc, char** argv) { return ExecuterBancsQt(argc, argv); }
