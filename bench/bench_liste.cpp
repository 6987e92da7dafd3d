// The list panel over 10^6 rows of eight columns (a name, a login, a number, a date, a time, a
// duration, a check box and a short HTML cell) in a record-table display adapter, 1280 x 800,
// beside a QTableView of the same size and font over a QAbstractTableModel on the same data
// behind a QSortFilterProxyModel: a frame painted, and one page down then the frame, from the
// top, the middle and the end (the panel's scPageDown against the view's SliderPageStepAdd),
// each frame rendered with QWidget::render. Then the typed search over the name column, both sides
// sorted on it first (a click on its title re-sorting the adapter's index, QSortFilterProxyModel::sort
// on the view): the first key, which starts the search's cache and lands half-way down (the first
// search after the sort, and a later one over the cells the first kept), and a later
// key that finds the last row, side by side with QAbstractItemView::keyboardSearch on the view,
// each side checked to land on the same row; the cache's bytes per row are
// reported as a counter (run under heaptrack for the process's peak). Last, sorting: a click on
// the date column's title sorts the rows through the adapter's sort index (the screen re-sorts
// it in SurTrierColonnes), the row heights and the selection follow, and the frame is
// rendered, beside QSortFilterProxyModel::sort on the same column (its sort role the day) and
// the same render; then the second click, descending. Then the quick search: opening it and
// typing a three-letter text until the frame is rendered, then each further key, beside
// setFilterFixedString of the same texts (case-insensitive, every column) and the same render.
// Last, the copy of 10^5 selected rows (Ctrl+C) beside the same rows read through the proxy's
// data() and written with the same quoting rule, each distinct HTML text converted once on both
// sides (and, for reference, the Qt side converting every row); the two texts are checked byte for byte.
#include "BancsQt.h"
#include "CommunProduits/Affichage/drawing/JeuxCouleurs.h"
#include "CommunProduits/Affichage/listsupport/InfoColonne.h"
#include "CommunProduits/Affichage/listsupport/LigneCSV.h"
#include "CommunProduits/Affichage/skinliste/SkinListe.h"
#include "CommunProduits/Affichage/sourceslignes/XiTableAffListe.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QClipboard>
#include <QHash>
#include <QTextDocumentFragment>
#include <QDate>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QImage>
#include <QScrollBar>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

constexpr int32_t Lignes = 1000000;
constexpr int32_t Largeur = 1280, Hauteur = 800;

struct TypeLigneListe
{
    QString  Nom;
    QString  Login;
    int32_t  Nombre = 0;
    int32_t  Jour = 0;      // days after 1 January 2020
    int32_t  Heure = 0;     // minutes of the day
    int32_t  Duree = 0;     // minutes
    bool     Coche = false;
    QString  Html;
    uint32_t FChampTri = 0;
    int32_t  Ordre = 0;     // the row's creation order, which breaks ties of a sort
};

const char* const Noms[] = {"Dupont", "Martin", "Bernard", "Petit", "Durand", "Leroy", "Moreau", "Simon", "Laurent", "Michel"};

TypeLigneListe Ligne(int32_t I)
{
    TypeLigneListe l;
    l.Nom = QStringLiteral("%1 %2").arg(QString::fromLatin1(Noms[I % 10])).arg(I);
    l.Login = QStringLiteral("u%1").arg(I * 7 % 100000);
    l.Nombre = I * 37 % 10000;
    l.Jour = I % 1500;
    l.Heure = 8 * 60 + I % 600;
    l.Duree = 30 + I % 240;
    l.Coche = I % 3 == 0;
    l.Html = QStringLiteral("<b>%1</b> cours").arg(I % 100);
    l.FChampTri = uint32_t(I + 1);
    l.Ordre = I;
    return l;
}

// The eight texts of a row, as both sides show them.
QString Texte(const TypeLigneListe& L, int32_t ACol)
{
    switch (ACol) {
    case 0: return L.Nom;
    case 1: return L.Login;
    case 2: return QString::number(L.Nombre);
    case 3: return QDate(2020, 1, 1).addDays(L.Jour).toString(QStringLiteral("dd/MM/yyyy"));
    case 4: return QStringLiteral("%1:%2").arg(L.Heure / 60, 2, 10, QLatin1Char('0')).arg(L.Heure % 60, 2, 10, QLatin1Char('0'));
    case 5: return QStringLiteral("%1h%2").arg(L.Duree / 60).arg(L.Duree % 60, 2, 10, QLatin1Char('0'));
    case 6: return L.Coche ? QStringLiteral("X") : QString();
    default: return L.Html;
    }
}

}   // namespace

VW_RECORD(TypeLigneListe, Nom, Login, Nombre, Jour, Heure, Duree, Coche, Html, FChampTri, Ordre)

namespace {

class TTableListe : public TXiTableAffListe<TypeLigneListe>
{
public:
    int32_t ComparerPourTri(const TypeLigneListe& A, const TypeLigneListe& B) override
    {
        if (FColonneTri == 3) {
            if (A.Jour != B.Jour) return A.Jour < B.Jour ? -FSens : FSens;
            return A.Ordre < B.Ordre ? -1 : A.Ordre > B.Ordre;
        }
        if (FColonneTri == 0) {
            // the proxy's default comparison of texts (case-sensitive, not locale-aware)
            const int32_t c = QString::compare(A.Nom, B.Nom);
            if (c != 0) return c < 0 ? -FSens : FSens;
            return A.Ordre < B.Ordre ? -1 : A.Ordre > B.Ordre;
        }
        return A.FChampTri < B.FChampTri ? -1 : A.FChampTri > B.FChampTri;
    }
    // The screen's sort: the name (0) or date (3) column in the row source's direction, else
    // creation order (-1).
    int32_t FColonneTri = -1;
    int32_t FSens = 1;
};

class TColonneListe : public TInfoColonne
{
public:
    TColonneListe(const QString& ANom, int32_t ALargeur, int32_t ACol, TTableListe* ATable)
        : TInfoColonne(ANom, ALargeur, QString()), FCol(ACol), FTable(ATable)
    {
        Autorisee = true;
        TitreCourt = TitreLong = ANom;
    }
    bool GetInfosCell(uint32_t ANumero, TListOkTDrawState&, TypeInfosCell& AInfos) override
    {
        // The record read in place, as the view's model reads its row.
        TArticle<TypeLigneListe>* article = nullptr;
        if (!FTable->TryGetArticleObjet(ANumero, article)) return false;
        const TypeLigneListe& l = article->Valeurs();
        if (FCol == 6) {
            AInfos = TypeInfosCell::CreateStd(QString(), TAlignment::taCenter, QString());
            AInfos.FDrawCell = TypeDrawCell::dwCoche;
            AInfos.FTypeCoche = l.Coche ? TypeCocheSelec::csCocheVerteAvecCadre : TypeCocheSelec::csCocheVideAvecCadre;
        } else if (FCol == 7) {
            AInfos = TypeInfosCell::CreateHtmlStd(l.Html);
        } else {
            AInfos = TypeInfosCell::CreateStd(Texte(l, FCol), FCol >= 2 ? TAlignment::taRightJustify : TAlignment::taLeftJustify,
                                              QString());
        }
        return true;
    }
    // A text column gives its text alone, as the model's data() does.
    bool GetTexteCell(uint32_t ANumero, QString& ATexte) override
    {
        if (FCol >= 6 || !PasserLeTexte) return false;
        TArticle<TypeLigneListe>* article = nullptr;
        if (!FTable->TryGetArticleObjet(ANumero, article)) return false;
        ATexte = Texte(article->Valeurs(), FCol);
        return true;
    }
    // The name and the login lie in the record: read there.
    bool GetVueTexteCell(uint32_t ANumero, QStringView& ATexte) override
    {
        if (FCol >= 2 || !PasserLeTexte) return false;
        TArticle<TypeLigneListe>* article = nullptr;
        if (!FTable->TryGetArticleObjet(ANumero, article)) return false;
        ATexte = FCol == 0 ? article->Valeurs().Nom : article->Valeurs().Login;
        return true;
    }
    // The check box's empty field and the HTML cell's HTML, as the model's data() gives them.
    bool GetTexteExportCell(uint32_t ANumero, QString& ATexte, bool& AHtml) override
    {
        AHtml = false;
        if (FCol < 6) return GetTexteCell(ANumero, ATexte);
        TArticle<TypeLigneListe>* article = nullptr;
        if (!PasserLeTexte || !FTable->TryGetArticleObjet(ANumero, article)) return false;
        AHtml = FCol == 7;
        ATexte = AHtml ? article->Valeurs().Html : QString();
        return true;
    }
    static inline bool PasserLeTexte = true;
    // Every cell of a column is of one kind (unless a case measures a column that does not say).
    TypeDrawCell GenreCellules() const override
    {
        if (!Promettre) return TypeDrawCell::dwDefault;
        return FCol == 6 ? TypeDrawCell::dwCoche : FCol == 7 ? TypeDrawCell::dwHtml : TypeDrawCell::dwTexte;
    }
    static inline bool Promettre = true;

private:
    int32_t      FCol;
    TTableListe* FTable;
};

const char* const Titres[] = {"Nom", "Identifiant", "Nombre", "Date", "Heure", "Durée", "Coche", "Cours"};
const int32_t LargeursColonnes[] = {200, 130, 90, 110, 80, 90, 70, 200};

struct TDonnees
{
    std::unique_ptr<TTableListe, FreeObjectDeleter> Table{NewObject<TTableListe>()};
    std::vector<TypeLigneListe> Copie;
    TDonnees()
    {
        Table->DefinirChamps({}, {}, {}, QStringLiteral("FChampTri"), {});
        Copie.reserve(Lignes);
        for (int32_t i = 0; i < Lignes; ++i) {
            Copie.push_back(Ligne(i));
            Table->Creer(Copie.back());
        }
    }
};

TDonnees& Donnees()
{
    static TDonnees d;
    return d;
}

struct TPanneauBanc
{
    TVWSkinListe P;
    QImage Image{Largeur, Hauteur, QImage::Format_ARGB32_Premultiplied};
    TPanneauBanc()
    {
        TDonnees& d = Donnees();
        P.BeginUpdate();
        for (int32_t c = 0; c < 8; ++c)
            P.AjouterColonne(new TColonneListe(QString::fromUtf8(Titres[c]), LargeursColonnes[c], c, d.Table.get()));
        P.SetFixedCols(0);
        P.SetInterfaceurListe(d.Table->Interfaceur());
        P.AffecterNombreLignes(Lignes, 0, 0);
        P.EndUpdate();
        for (int32_t c = 0; c < 8; ++c) P.SetColWidths(c, LargeursColonnes[c]);
        P.resize(Largeur, Hauteur);
        P.show();
        P.AjusterDisposition();
        QCoreApplication::processEvents();
    }
    void Rendre() { P.render(&Image); }
};

struct TVueBanc
{
    class TModele : public QAbstractTableModel
    {
    public:
        int rowCount(const QModelIndex& P) const override { return P.isValid() ? 0 : Lignes; }
        int columnCount(const QModelIndex& P) const override { return P.isValid() ? 0 : 8; }
        QVariant data(const QModelIndex& I, int ARole) const override
        {
            const TypeLigneListe& l = Donnees().Copie[size_t(I.row())];
            if (ARole == Qt::DisplayRole && I.column() != 6) return Texte(l, I.column());
            if (ARole == Qt::CheckStateRole && I.column() == 6) return l.Coche ? Qt::Checked : Qt::Unchecked;
            if (ARole == Qt::TextAlignmentRole && I.column() >= 2) return int(Qt::AlignRight | Qt::AlignVCenter);
            if (ARole == Qt::UserRole && I.column() == 3) return l.Jour;
            if (ARole == Qt::UserRole && I.column() == 0) return l.Nom;
            return {};
        }
        QVariant headerData(int S, Qt::Orientation O, int ARole) const override
        {
            if (O == Qt::Horizontal && ARole == Qt::DisplayRole) return QString::fromUtf8(Titres[S]);
            return {};
        }
    };
    TModele Modele;
    QSortFilterProxyModel Proxy;
    QTableView Vue;
    QImage Image{Largeur, Hauteur, QImage::Format_ARGB32_Premultiplied};
    // AFiltre: the proxy's filter (case-insensitive, every column) set before it gets its source,
    // so that its rows are filtered in one pass when the view first asks for them.
    explicit TVueBanc(const QString& AFiltre = {})
    {
        Donnees();
        if (!AFiltre.isEmpty()) {
            Proxy.setFilterCaseSensitivity(Qt::CaseInsensitive);
            Proxy.setFilterKeyColumn(-1);
            Proxy.setFilterFixedString(AFiltre);
        }
        Proxy.setSourceModel(&Modele);
        Proxy.setSortRole(Qt::UserRole);
        Vue.setModel(&Proxy);
        TFont f;
        InitPoliceStandard(&f);
        Vue.setFont(QFont(f.Name, f.Size()));
        Vue.verticalHeader()->setDefaultSectionSize(22);
        Vue.verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        Vue.verticalHeader()->hide();
        for (int32_t c = 0; c < 8; ++c) Vue.setColumnWidth(c, LargeursColonnes[c]);
        Vue.resize(Largeur, Hauteur);
        Vue.show();
        QCoreApplication::processEvents();
    }
    void Rendre() { Vue.render(&Image); }
};

// Where a case starts: 0 the top, 1 the middle, 2 the last page.
void Placer(TPanneauBanc& B, int32_t AOu)
{
    TVWAscenseurVListe& v = *B.P.AscenseurV();
    int32_t pos = 0;
    if (AOu == 0) v.Defiler(v.ScrollBar(), TScrollCode::scTop, pos);
    else if (AOu == 1) B.P.SetTopRow(Lignes / 2);
    else v.Defiler(v.ScrollBar(), TScrollCode::scBottom, pos);
}

void Placer(TVueBanc& B, int32_t AOu)
{
    QScrollBar* b = B.Vue.verticalScrollBar();
    b->setValue(AOu == 0 ? b->minimum() : AOu == 1 ? (b->minimum() + b->maximum()) / 2 : b->maximum());
}

void BM_ListeImage(benchmark::State& AState)
{
    TPanneauBanc b;
    Placer(b, int32_t(AState.range(0)));
    for (auto _ : AState) {
        b.P.Liste()->InvaliderListe();
        b.Rendre();
    }
}

void BM_QtTableViewImage(benchmark::State& AState)
{
    TVueBanc b;
    Placer(b, int32_t(AState.range(0)));
    for (auto _ : AState) {
        b.Vue.viewport()->update();
        b.Rendre();
    }
}

void BM_ListePageSuivante(benchmark::State& AState)
{
    TPanneauBanc b;
    const int32_t ou = int32_t(AState.range(0));
    TVWAscenseurVListe& v = *b.P.AscenseurV();
    for (auto _ : AState) {
        AState.PauseTiming();
        Placer(b, ou);
        b.Rendre();
        AState.ResumeTiming();
        int32_t pos = v.ScrollBar()->value();
        v.Defiler(v.ScrollBar(), TScrollCode::scPageDown, pos);
        b.Rendre();
    }
}

void BM_QtTableViewPageSuivante(benchmark::State& AState)
{
    TVueBanc b;
    const int32_t ou = int32_t(AState.range(0));
    for (auto _ : AState) {
        AState.PauseTiming();
        Placer(b, ou);
        b.Rendre();
        AState.ResumeTiming();
        b.Vue.verticalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepAdd);
        b.Rendre();
    }
}

// Sorted on the name, the greatest name is the last row: found only after every other row is
// passed. The first "m" is the first of the Martins, after five other names of 10^5 rows each.
const QString TexteDernier = QStringLiteral("simon 999997");
constexpr int32_t RangPremierM = 5 * Lignes / 10;   // 0-based

void Taper(TVelloriaListe& G, const QString& ATexte)
{
    for (const QChar c : ATexte) {
        QChar k = c;
        G.KeyPress(k);
    }
}

// The screen's sort: the adapter's index re-sorted on the column of level 1 in its direction.
void BrancherTri(TPanneauBanc& B)
{
    TTableListe* table = Donnees().Table.get();
    B.P.SurTrierColonnes = [&B, table](QObject*, const QList<int32_t>&) {
        const QString nom = B.P.GetNomColonneTri(1);
        table->FColonneTri = nom == QString::fromUtf8(Titres[3]) ? 3 : nom == QString::fromUtf8(Titres[0]) ? 0 : -1;
        table->FSens = table->Interfaceur()->GetSensTri()[0];
        table->MettreAJourIndex(false);
    };
}

QString NomLigne(TVelloriaListe& G, int32_t ARow)
{
    uint32_t article = 0;
    TypeLigneListe l;
    if (!G.GetNumeroArticle(ARow, article, false) || !Donnees().Table->LireArticle(article, l)) return {};
    return l.Nom;
}

// Sorted on the name by a click on its title, as a user does; false when the rows do not follow.
bool PreparerRecherche(TPanneauBanc& B)
{
    BrancherTri(B);
    B.P.SetNombreTris(1);
    B.P.CurseurTri(1)->SetNomColonne(QString::fromUtf8(Titres[1]));
    B.P.ClicTitreTri(QString::fromUtf8(Titres[0]), 10, 5);
    TVelloriaListe& g = *B.P.Liste();
    g.SelectionnerLigneSeule({0, 1});
    return B.P.GetNomColonneTri(1) == QString::fromUtf8(Titres[0]) && B.P.CurseurTri(1)->SensTri() == 1
           && NomLigne(g, 1) < NomLigne(g, 2) && NomLigne(g, Lignes).toLower() == TexteDernier;
}

void PreparerRecherche(TVueBanc& B)
{
    B.Proxy.sort(0, Qt::AscendingOrder);
}

// The first key: the sort column's cells are described as far as the search reaches (the column
// promises its cells' kind), then searched. Arg 0: the first search ever, its cells described
// afresh each time; arg 1: a later search over the same rows, the cells kept from the one before;
// arg 2: the first search after the user sorts again (two clicks on the name's title, descending
// then ascending), the cells a search described before the sorts kept.
void BM_ListeRecherchePremiereTouche(benchmark::State& AState)
{
    TPanneauBanc b;
    if (!PreparerRecherche(b)) {
        AState.SkipWithError("le tri sur le nom n'a pas suivi");
        return;
    }
    TVelloriaListe& g = *b.P.Liste();
    const bool gardees = AState.range(0) != 0;
    const bool retrie = AState.range(0) == 2;
    if (gardees) Taper(g, QStringLiteral("m"));
    for (auto _ : AState) {
        AState.PauseTiming();
        g.ReinitialiserRechercheFrappe();
        if (!gardees) g.OublierCellulesRecherche();
        if (retrie) {
            b.P.ClicTitreTri(QString::fromUtf8(Titres[0]), 10, 5);
            b.P.ClicTitreTri(QString::fromUtf8(Titres[0]), 10, 5);
            if (b.P.CurseurTri(1)->SensTri() != 1 || NomLigne(g, Lignes).toLower() != TexteDernier) {
                AState.SkipWithError("les deux clics n'ont pas remis l'ordre croissant");
                break;
            }
        }
        g.SelectionnerLigneSeule({0, 1});
        AState.ResumeTiming();
        Taper(g, QStringLiteral("m"));
    }
    if (g.Courante().Y != RangPremierM + 1) AState.SkipWithError("le premier « m » n'est pas trouvé");
    AState.counters["octets_par_ligne"] = double(g.CellulesRecherche().Octets()) / double(g.RowCount());
}

// The same first key on a column that does not promise its cells' kind: every row is described
// and the kinds counted before the search.
void BM_ListeRecherchePremiereToucheSansPromesse(benchmark::State& AState)
{
    TColonneListe::Promettre = false;
    BM_ListeRecherchePremiereTouche(AState);
    TColonneListe::Promettre = true;
}

void BM_QtRecherchePremiereTouche(benchmark::State& AState)
{
    TVueBanc b;
    PreparerRecherche(b);
    QApplication::setKeyboardInputInterval(0);
    for (auto _ : AState) {
        AState.PauseTiming();
        b.Vue.setCurrentIndex(b.Proxy.index(0, 0));
        AState.ResumeTiming();
        b.Vue.keyboardSearch(QStringLiteral("m"));
    }
    if (b.Vue.currentIndex().row() != RangPremierM) AState.SkipWithError("le premier « m » n'est pas trouvé");
}

// A later key, the cache kept: the text typed so far plus its last character finds the last row.
void BM_ListeRechercheToucheSuivante(benchmark::State& AState)
{
    TPanneauBanc b;
    if (!PreparerRecherche(b)) {
        AState.SkipWithError("le tri sur le nom n'a pas suivi");
        return;
    }
    TVelloriaListe& g = *b.P.Liste();
    // Every row described once, as the last row is reached, then one key back.
    Taper(g, TexteDernier);
    QChar retour(8);
    g.KeyPress(retour);
    for (auto _ : AState) {
        Taper(g, TexteDernier.right(1));
        AState.PauseTiming();
        // A skipped case must not resume its timer: the run would stop there.
        if (g.Courante().Y != Lignes) {
            AState.SkipWithError("la dernière ligne n'est pas trouvée");
            break;
        }
        g.SelectionnerLigneSeule({0, 1});
        g.KeyPress(retour);
        g.SelectionnerLigneSeule({0, 1});
        AState.ResumeTiming();
    }
    AState.counters["octets_par_ligne"] = double(g.CellulesRecherche().Octets()) / double(g.RowCount());
}

void BM_QtRechercheToucheSuivante(benchmark::State& AState)
{
    TVueBanc b;
    PreparerRecherche(b);
    QApplication::setKeyboardInputInterval(1000000);
    for (auto _ : AState) {
        AState.PauseTiming();
        b.Vue.setCurrentIndex(b.Proxy.index(0, 0));
        b.Vue.keyboardSearch(QString());
        b.Vue.keyboardSearch(TexteDernier.chopped(1));
        b.Vue.setCurrentIndex(b.Proxy.index(0, 0));
        AState.ResumeTiming();
        b.Vue.keyboardSearch(TexteDernier.right(1));
        AState.PauseTiming();
        if (b.Vue.currentIndex().row() != Lignes - 1) {
            AState.SkipWithError("la dernière ligne n'est pas trouvée");
            break;
        }
        AState.ResumeTiming();
    }
}

// The screen of the sort cases: sorts on the date column as the panel's level 1 says, with a few
// rows selected and one row taller than the others.
void PreparerTri(TPanneauBanc& B)
{
    BrancherTri(B);
    B.P.SetNombreTris(1);
    B.P.CurseurTri(1)->SetNomColonne(QString::fromUtf8(Titres[0]));
    for (const int32_t n : {3, 500000, 999999}) B.P.SelectionnerLigne(n);
    B.P.SetRowHeights(B.P.GetFixedRows() + 10, 40);
}

void BM_ListeTriPremierClic(benchmark::State& AState)
{
    TPanneauBanc b;
    PreparerTri(b);
    const QString date = QString::fromUtf8(Titres[3]);
    for (auto _ : AState) {
        AState.PauseTiming();
        b.P.CurseurTri(1)->SetNomColonne(QString::fromUtf8(Titres[0]));
        b.Rendre();
        AState.ResumeTiming();
        b.P.ClicTitreTri(date, 10, 5);
        b.Rendre();
    }
    if (b.P.GetNomColonneTri(1) != date || b.P.GetNombreLignesSelectionnees() != 3)
        AState.SkipWithError("le tri ou la sélection n'a pas suivi");
}

void BM_QtTriPremierClic(benchmark::State& AState)
{
    TVueBanc b;
    b.Vue.selectionModel()->select(b.Proxy.index(3, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    for (auto _ : AState) {
        AState.PauseTiming();
        b.Proxy.sort(-1);
        b.Rendre();
        AState.ResumeTiming();
        b.Proxy.sort(3, Qt::AscendingOrder);
        b.Rendre();
    }
}

void BM_ListeTriSecondClic(benchmark::State& AState)
{
    TPanneauBanc b;
    PreparerTri(b);
    const QString date = QString::fromUtf8(Titres[3]);
    for (auto _ : AState) {
        AState.PauseTiming();
        b.P.AppliquerTri(b.P.CurseurTri(1), b.P.GetNumeroColonne(date), 1);
        b.Rendre();
        AState.ResumeTiming();
        b.P.ClicTitreTri(date, 10, 5);
        b.Rendre();
    }
    if (b.P.CurseurTri(1)->SensTri() != -1) AState.SkipWithError("le second clic n'inverse pas");
}

void BM_QtTriSecondClic(benchmark::State& AState)
{
    TVueBanc b;
    b.Vue.selectionModel()->select(b.Proxy.index(3, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    for (auto _ : AState) {
        AState.PauseTiming();
        b.Proxy.sort(3, Qt::AscendingOrder);
        b.Rendre();
        AState.ResumeTiming();
        b.Proxy.sort(3, Qt::DescendingOrder);
        b.Rendre();
    }
}

// The quick search: its three first letters, then the next ones, one key per step.
const QStringList TextesRecherche{QStringLiteral("mic"), QStringLiteral("mich"), QStringLiteral("miche"),
                                  QStringLiteral("michel"), QStringLiteral("michel 9")};

void TaperRecherche(TPanneauBanc& B, const QString& ATexte)
{
    // What the edit does on a change, without the event loop's wait.
    B.P.Recherche()->SetTextSansRecherche(ATexte);
    B.P.Recherche()->RechercheDifferee();
}

// Step 0: opening and the first three letters; step n: the n-th further key.
void BM_ListeRechercheRapide(benchmark::State& AState)
{
    TPanneauBanc b;
    const int32_t etape = int32_t(AState.range(0));
    for (auto _ : AState) {
        AState.PauseTiming();
        b.P.FermerRecherche(false);
        b.Rendre();
        if (etape > 0) {
            b.P.AfficherRecherche();
            TaperRecherche(b, TextesRecherche[etape - 1]);
            b.Rendre();
        }
        AState.ResumeTiming();
        if (etape == 0) b.P.AfficherRecherche();
        TaperRecherche(b, TextesRecherche[etape]);
        b.Rendre();
    }
    int32_t visibles = 0;
    for (int32_t r = b.P.GetFixedRows(); r < b.P.GetRowCount(); ++r) visibles += b.P.GetRowHeights(r) > 0;
    AState.counters["lignes_visibles"] = visibles;
    b.P.FermerRecherche(false);
}

// Each run starts from a new view whose proxy already holds the step before's text: between two
// texts, setFilterFixedString removes the rows one interval of consecutive rows at a time, each
// removal rebuilding the proxy's mapping, so going back to the step before is as long as the step.
void BM_QtFiltre(benchmark::State& AState)
{
    const int32_t etape = int32_t(AState.range(0));
    int32_t visibles = 0;
    for (auto _ : AState) {
        AState.PauseTiming();
        auto b = std::make_unique<TVueBanc>(etape > 0 ? TextesRecherche[etape - 1] : QString());
        b->Proxy.setFilterCaseSensitivity(Qt::CaseInsensitive);
        b->Proxy.setFilterKeyColumn(-1);
        b->Rendre();
        AState.ResumeTiming();
        b->Proxy.setFilterFixedString(TextesRecherche[etape]);
        b->Rendre();
        AState.PauseTiming();
        visibles = b->Proxy.rowCount();
        b.reset();
        AState.ResumeTiming();
    }
    AState.counters["lignes_visibles"] = visibles;
}

// The Qt pair's way round that removal: the step's text given to a new proxy before its source,
// and the view put on it, so that the rows are filtered in one pass; then the same render.
void BM_QtFiltreNouveauProxy(benchmark::State& AState)
{
    const int32_t etape = int32_t(AState.range(0));
    int32_t visibles = 0;
    for (auto _ : AState) {
        AState.PauseTiming();
        auto b = std::make_unique<TVueBanc>(etape > 0 ? TextesRecherche[etape - 1] : QString());
        b->Rendre();
        QSortFilterProxyModel proxy;
        AState.ResumeTiming();
        proxy.setSortRole(Qt::UserRole);
        proxy.setFilterCaseSensitivity(Qt::CaseInsensitive);
        proxy.setFilterKeyColumn(-1);
        proxy.setFilterFixedString(TextesRecherche[etape]);
        proxy.setSourceModel(&b->Modele);
        b->Vue.setModel(&proxy);
        b->Rendre();
        AState.PauseTiming();
        visibles = proxy.rowCount();
        b.reset();
        AState.ResumeTiming();
    }
    AState.counters["lignes_visibles"] = visibles;
}

constexpr int32_t LignesCopiees = 100000;

// The text of the copy the Qt pair gives: the titles, then the rows through the proxy's data(),
// the HTML cells as their plain text and the check box as the list writes it (empty). Like the
// list, one copy converts each distinct HTML text once (a cache of at most 4096 texts, emptied
// when full); without it (AAvecCache false) every row's HTML is converted.
QString CopieQt(TVueBanc& B, bool AAvecCache = true)
{
    QHash<QString, QString> textesHtml;
    const auto texteHtml = [&](const QString& AHtml) {
        if (!AAvecCache) return QTextDocumentFragment::fromHtml(AHtml).toPlainText();
        if (const auto it = textesHtml.constFind(AHtml); it != textesHtml.cend()) return *it;
        if (textesHtml.size() >= 4096) textesHtml.clear();
        const QString texte = QTextDocumentFragment::fromHtml(AHtml).toPlainText();
        textesHtml.insert(AHtml, texte);
        return texte;
    };
    QStringList lignes;
    lignes.reserve(LignesCopiees + 1);
    TLigneCSV ligne(QLatin1Char('\t'));
    for (int32_t c = 0; c < 8; ++c) ligne.Ajouter(B.Proxy.headerData(c, Qt::Horizontal, Qt::DisplayRole).toString());
    lignes.append(ligne.Texte());
    for (int32_t r = 0; r < LignesCopiees; ++r) {
        ligne.Vider();
        for (int32_t c = 0; c < 8; ++c) {
            const QModelIndex i = B.Proxy.index(r, c);
            // a check box is a picture without text: the list exports an empty field for it
            if (c == 6) ligne.Ajouter(QString());
            else if (c == 7) ligne.Ajouter(texteHtml(B.Proxy.data(i).toString()));
            else ligne.Ajouter(B.Proxy.data(i).toString());
        }
        lignes.append(ligne.Texte());
    }
    return TexteLignesCSV(lignes);
}

// Arg 1: the columns give their texts alone; 0: every cell described (for reference).
void BM_ListeCopieCSV(benchmark::State& AState)
{
    TPanneauBanc b;
    TypeEnsemble<uint32_t> e;
    for (uint32_t n = 1; n <= uint32_t(LignesCopiees); ++n) e.Add(n);
    b.P.Liste()->AffecterLignesSelectionnees(e);
    TColonneListe::PasserLeTexte = AState.range(0) != 0;
    for (auto _ : AState) b.P.CopierCSV(true);
    TColonneListe::PasserLeTexte = true;
    const QString ici = QGuiApplication::clipboard()->text();
    AState.counters["octets"] = double(ici.toUtf8().size());
    TVueBanc v;
    if (ici.toUtf8() != CopieQt(v).toUtf8()) AState.SkipWithError("les deux textes diffèrent");
}

// Arg 1: the same cache of HTML texts as the list's (like for like); 0: none, every row converted.
void BM_QtCopieCSV(benchmark::State& AState)
{
    TVueBanc b;
    const bool cache = AState.range(0) != 0;
    for (auto _ : AState) QGuiApplication::clipboard()->setText(CopieQt(b, cache));
    AState.counters["octets"] = double(QGuiApplication::clipboard()->text().toUtf8().size());
}

}   // namespace

BENCHMARK(BM_ListeRechercheRapide)->DenseRange(0, 4)->Unit(benchmark::kMillisecond)->Iterations(3);
// From the whole list to the three letters, setFilterFixedString removes some 10^5 intervals of
// rows, each making the view walk its 10^6 header sections: it does not end within a quarter of an
// hour. Its step 0 is run only when asked by name; the new proxy stands for it.
BENCHMARK(BM_QtFiltre)->Name("DISABLED_BM_QtFiltre")->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_QtFiltre)->DenseRange(1, 4)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_QtFiltreNouveauProxy)->DenseRange(0, 4)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ListeCopieCSV)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_QtCopieCSV)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ListeTriPremierClic)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_QtTriPremierClic)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ListeTriSecondClic)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_QtTriSecondClic)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ListeRecherchePremiereTouche)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ListeRecherchePremiereToucheSansPromesse)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_QtRecherchePremiereTouche)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListeRechercheToucheSuivante)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QtRechercheToucheSuivante)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListeImage)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QtTableViewImage)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListePageSuivante)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QtTableViewPageSuivante)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return ExecuterBancsQt(argc, argv); }
