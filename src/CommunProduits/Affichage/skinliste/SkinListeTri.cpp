// Sorting of the panel: the number of levels, the cursors, the sort menu of two levels, and
// the application of a level's change, which lets the screen re-sort its rows and carries the
// rows' heights and the selection over to the new order. The panel never compares rows.
#include "CommunProduits/Affichage/skinliste/SkinListe.h"

#include "CommunProduits/Affichage/drawing/Draw6Etats.h"
#include "CommunProduits/Affichage/drawing/PainterCanvas.h"
#include "database/IndexXi.h"

#include <QAction>
#include <QHash>
#include <QImage>
#include <QPixmap>
#include <QStyle>
#include <QScopeGuard>
#include <cmath>

namespace {

// The height of each article's row before a re-sort (0: hidden or unknown). Article numbers are
// usually dense: a table by number then, a dictionary otherwise.
class THauteursArticles
{
public:
    // AHauteurLigne is called with the position in AArticles, counted from 0, not with an article
    // number or a grid row, so the caller adds any fixed rows itself. The object is meant to be
    // filled once, while the old order still stands.
    template <typename F>
    void Remplir(const QList<uint32_t>& AArticles, F AHauteurLigne)
    {
        uint32_t plusGrand = 0;
        for (const uint32_t a : AArticles) plusGrand = std::max(plusGrand, a);
        // The table is kept while it has at most about four slots per article, plus 64. With 100
        // articles the largest number may be 464; one article numbered 5000000 among them switches
        // to the dictionary. The 64-bit product keeps the limit from wrapping.
        FDense = uint64_t(plusGrand) <= 4 * uint64_t(AArticles.size()) + 64;
        if (FDense) FTable.assign(size_t(plusGrand) + 1, 0);
        else FDictionnaire.reserve(AArticles.size());
        for (qsizetype i = 0; i < AArticles.size(); ++i) {
            const int32_t h = AHauteurLigne(int32_t(i));
            // Hidden rows are not stored: an absent article already reads as 0 in both containers.
            if (h <= 0) continue;
            if (FDense) FTable[AArticles[i]] = h;
            else FDictionnaire.insert(AArticles[i], h);
        }
    }
    // An article that was not in the filled list gives 0. The bound check matters for the table,
    // which ends at the largest number seen by Remplir.
    int32_t Hauteur(uint32_t AArticle) const
    {
        if (FDense) return AArticle < FTable.size() ? FTable[AArticle] : 0;
        return FDictionnaire.value(AArticle, 0);
    }

private:
    // Chooses which of the two containers holds the heights, so Remplir and Hauteur must agree on
    // it. An object never filled stays dense with an empty table and answers 0.
    bool FDense = true;
    std::vector<int32_t> FTable;
    QHash<uint32_t, int32_t> FDictionnaire;
};

}   // namespace

// N is brought into 0..2. Lowering it destroys no cursor, so a level that comes back finds its
// column and direction again.
void TVWCustomSkinListe::SetNombreTris(int32_t N)
{
    N = std::clamp(N, 0, 2);
    if (N != FNombreTris) {
        FNombreTris = N;
        // Levels count from 1 and the array from 0. A cursor that already exists, for instance
        // through ActiverTri, is left as it is.
        for (int32_t i = 1; i <= N; ++i)
            if (!FCurseursTri[size_t(i - 1)]) {
                FCurseursTri[size_t(i - 1)] = std::make_unique<TCurseurTri>();
                FCurseursTri[size_t(i - 1)]->Init(i, this);
            }
        FZonesFixesAPeindre = true;
        FListe->InvaliderListe();
    }
    // Runs even when the number is unchanged, because the menu's items also depend on whether the
    // grid has a row source.
    MettreAJourMenuTri();
}

// Gives a level its cursor without changing FNombreTris, so a level can hold a column before it
// takes part in the sort. A level outside 1..2 is ignored.
void TVWCustomSkinListe::ActiverTri(int32_t ANiveau)
{
    if (ANiveau < 1 || ANiveau > 2) return;
    if (!FCurseursTri[size_t(ANiveau - 1)]) {
        FCurseursTri[size_t(ANiveau - 1)] = std::make_unique<TCurseurTri>();
        FCurseursTri[size_t(ANiveau - 1)]->Init(ANiveau, this);
    }
    MettreAJourMenuTri();
}

QString TVWCustomSkinListe::GetNomColonneTri(int32_t ANiveau) const
{
    const TCurseurTri* c = CurseurTri(ANiveau);
    return c ? c->GetNomColonne() : QString();
}

// The range check and ActiverTri together guarantee that the cursor exists when it is dereferenced
// below.
void SetNomColonneTri(TVWCustomSkinListe* AListe, int32_t ANiveau, const QString& ANom)
{
    if (!AListe || ANiveau < 1 || ANiveau > 2) return;
    AListe->ActiverTri(ANiveau);
    AListe->CurseurTri(ANiveau)->SetNomColonne(ANom);
}

// Setting a cursor's own column again looks pointless, but it makes SetNumeroColonne judge the
// column anew: a cursor whose column has been hidden moves to a displayed neighbour.
void TVWCustomSkinListe::RafraichirCurseursTri()
{
    for (int32_t i = 1; i <= FNombreTris; ++i)
        if (TCurseurTri* c = CurseurTri(i)) c->SetNumeroColonne(c->NumeroColonne());
}

// Article numbers in row order, as a copy, so a list taken before a re-sort keeps the old order.
// Without a row source or sort index it is empty, which AppliquerTri takes as nothing to follow.
QList<uint32_t> TVWCustomSkinListe::ArticlesAffiches() const
{
    IInterfaceurListe* source = FListe->InterfaceurListe();
    TIndexXi* index = source ? source->GetIndexTri() : nullptr;
    if (!index) return {};
    const TArray<uint32_t> numeros = index->TousLesNumeros();
    return QList<uint32_t>(numeros.begin(), numeros.end());
}

// Stores the column and direction, notes heights and selection by article, has the screen sort
// through SurTrierColonnes, then puts them back at the articles' new rows. The notes must be taken
// before the callback, since afterwards the old order is gone.
void TVWCustomSkinListe::AppliquerTri(TCurseurTri* ACurseur, int32_t ANumeroColonne, int8_t ASens)
{
    if (!ACurseur) return;
    ACurseur->FNumeroColonne = ANumeroColonne;
    ACurseur->FSensTri = ASens;
    // The cursor has been updated by now; with no active level there is nothing to sort or
    // repaint.
    if (FNombreTris == 0) return;
    FListe->ReinitialiserRechercheFrappe();
    FListe->OublierOrdreCellulesRecherche();

    IInterfaceurListe* source = FListe->InterfaceurListe();
    const int32_t fixes = FListe->FixedRows();
    const int32_t lignes = FListe->RowCount() - fixes;
    const QList<uint32_t> avant = ArticlesAffiches();
    // The heights follow the articles; without a height table every row has the default and
    // nothing needs carrying over.
    // While the quick search is shown its saved heights follow the articles too, and the rows
    // it hides stay hidden.
    const bool recherche = RechercheVisible();
    // Rows can be followed when there is exactly one article per data row: 5 articles for 5 rows
    // qualify, 4 for 5 do not. With the quick search open its saved heights must match as well.
    bool suivre = !avant.isEmpty() && avant.size() == lignes && (!recherche || FHauteursAvantRecherche.size() == lignes);
    QList<uint32_t> selection;
    const bool avecHauteurs = suivre && FListe->RowHeightsArray().Existe();
    THauteursArticles hauteurs, sauvees;
    if (suivre) {
        selection = FListe->MemoriserSelection();
        // Example: articles 1 to 5 where article 2 is 40 high. If the new order is 5, 4, 3, 2, 1,
        // the height 40 is set again at position 3, where article 2 now stands.
        if (avecHauteurs) hauteurs.Remplir(avant, [this, fixes](int32_t I) { return FListe->GetRowHeights(fixes + I); });
        if (recherche) sauvees.Remplir(avant, [this](int32_t I) { return FHauteursAvantRecherche[I].Hauteur; });
    }

    if (source) {
        // The source receives the direction before SurTrierColonnes runs, so that the handler can
        // read it while sorting. Only this cursor's entry changes; the other level keeps its own.
        TSensTri sens = source->GetSensTri();
        if (ACurseur->NumeroTri() >= 1 && ACurseur->NumeroTri() <= 2) sens[size_t(ACurseur->NumeroTri() - 1)] = ASens;
        source->SetSensTri(sens);
    }
    if (SurTrierColonnes) {
        // FInversionPopup is set by ChoisirTriMenu when two levels swap columns. Both levels have
        // then changed and both are reported; otherwise the handler gets this cursor's level
        // alone.
        const bool inversion = FNombreTris == 2 && ((CurseurTri(1) && CurseurTri(1)->FInversionPopup) ||
                                                    (CurseurTri(2) && CurseurTri(2)->FInversionPopup));
        FListe->SetTriEnCours(true);
        // The guard clears the sorting state even if the handler throws.
        const auto fin = qScopeGuard([this] { FListe->SetTriEnCours(false); });
        SurTrierColonnes(this, inversion ? QList<int32_t>{1, 2} : QList<int32_t>{ACurseur->NumeroTri()});
    }
    FZonesFixesAPeindre = true;

    if (suivre) {
        const QList<uint32_t> apres = ArticlesAffiches();
        // The handler may have added or dropped rows. Heights noted for the former list are then
        // not applied, and the search is rebuilt instead.
        if (apres.size() != FListe->RowCount() - fixes || (recherche && apres.size() != FHauteursAvantRecherche.size())) {
            ReconstruireRecherche();
        } else {
            if (recherche)
                for (qsizetype i = 0; i < apres.size(); ++i) FHauteursAvantRecherche[i] = {apres[i], sauvees.Hauteur(apres[i])};
            if (avecHauteurs) {
                FListe->DebutMiseAJourColonnes();
                // The column update is closed on both paths, so an exception from SetRowHeights
                // does not leave the grid in an open update.
                try {
                    for (int32_t i = 0; i < apres.size(); ++i) FListe->SetRowHeights(fixes + i, hauteurs.Hauteur(apres[i]));
                } catch (...) {
                    FListe->FinMiseAJourColonnes();
                    throw;
                }
                FListe->FinMiseAJourColonnes();
            }
            FListe->RestaurerSelectionApresChangement(selection);
        }
    } else {
        ReconstruireRecherche();
    }
    FListe->RendreSelectionVisible();
    FListe->InvaliderListe();
}

namespace {

// The square picture of a sort item: a triangle up (ascending) or down, black for level 1 and
// white for level 2. The menu's colour is the picture's transparent colour: the background is
// left transparent.
QIcon IconeTri(int32_t ACote, bool ADecroissant, int32_t ANiveau)
{
    QImage image(ACote, ACote, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        // The inner block destroys the canvas before the image is turned into a pixmap.
        TPainterCanvas canvas(&image);
        // For a side of 13 the arrow is 8 wide; it starts at x = (13 - 8) / 2 = 2 and y = (13 - 4)
        // / 2 = 4, which centres a triangle half as high as it is wide.
        const int32_t fleche = int32_t(std::trunc(ACote * 2.0 / 3.0));
        const TColor couleur = ANiveau == 1 ? clBlack : clWhite;
        TracerTriangle(canvas, (ACote - fleche) / 2, (ACote - fleche / 2) / 2, fleche, ADecroissant ? 3 : 2, couleur,
                       couleur);
    }
    return QIcon(QPixmap::fromImage(image));
}

} // namespace

// Rebuilds the items from scratch for two levels. With fewer it returns at once, and a menu built
// earlier keeps its items.
void TVWCustomSkinListe::MettreAJourMenuTri()
{
    if (FNombreTris <= 1) return;
    if (!FMenuTri) FMenuTri = new TVWPopupMenu(this);
    const int32_t cote = std::max(1, style()->pixelMetric(QStyle::PM_IndicatorHeight, nullptr, this));
    FMenuTri->clear();
    struct TItem
    {
        const char* Texte;
        int32_t Niveau;
        bool Decroissant;
    };
    // Directions are offered only with a row source; without one each level has a single item,
    // whose positive tag means ascending.
    const bool avecSource = FListe->InterfaceurListe() != nullptr;
    const std::vector<TItem> items =
        avecSource ? std::vector<TItem>{{"Tri %1 croissant", 1, false},
                                        {"Tri %1 décroissant", 1, true},
                                        {"Tri %1 croissant", 2, false},
                                        {"Tri %1 décroissant", 2, true}}
                   : std::vector<TItem>{{"Tri %1", 1, false}, {"Tri %1", 2, false}};
    for (const TItem& it : items) {
        QAction* a = FMenuTri->addAction(QString::fromUtf8(it.Texte).arg(it.Niveau));
        a->setIcon(IconeTri(cote, it.Decroissant, it.Niveau));
        // The tag carries both choices: its absolute value is the level and its sign the
        // direction, so -2 is level 2 descending. ChoisirTriMenu decodes it.
        SetTagItem(a, it.Decroissant ? -it.Niveau : it.Niveau);
        connect(a, &QAction::triggered, this, [this, a] { ChoisirTriMenu(a); });
    }
}

// Applies the chosen item to the column remembered by ClicTitreTri. The two levels never end up on
// one column here: choosing the other level's column swaps them.
void TVWCustomSkinListe::ChoisirTriMenu(QAction* AItem)
{
    if (!AItem) return;
    const int32_t tag = TagItem(AItem);
    const int32_t L = std::abs(tag);
    const int8_t S = tag < 0 ? -1 : 1;
    const int32_t C = FNumeroColonneCliquee;
    TCurseurTri* curseur = CurseurTri(L);
    if (!curseur) return;
    TCurseurTri* c1 = CurseurTri(1);
    TCurseurTri* c2 = CurseurTri(2);
    bool echange = false;
    // Example: level 1 on column 3, level 2 on column 5, and level 1 chosen for column 5. Level 2
    // takes 3 here, and AppliquerTri then puts 5 on level 1. Level 2 keeps its direction.
    if (L == 1 && c1 && c2 && c2->FNumeroColonne == C) {
        c2->FNumeroColonne = c1->FNumeroColonne;
        c2->FInversionPopup = true;
        echange = true;
    } else if (L == 2 && c1 && c2 && c1->FNumeroColonne == C) {
        c1->FNumeroColonne = c2->FNumeroColonne;
        c1->FInversionPopup = true;
        echange = true;
    }
    if (!echange && curseur->FNumeroColonne == C && curseur->FSensTri == S) return;
    AppliquerTri(curseur, C, S);
}

// Virtual, so a derived panel can answer the menu without showing it. The point is in screen
// coordinates.
void TVWCustomSkinListe::OuvrirMenuTri(const QPoint& AEcran)
{
    if (FMenuTri) FMenuTri->Popup(AEcran.x(), AEcran.y());
}

// With one level the click sorts at once; with two it opens the menu, and the sort waits for
// ChoisirTriMenu.
void TVWCustomSkinListe::ClicTitreTri(const QString& ANomCol, int32_t X, int32_t Y)
{
    bool accepte = true;
    if (SurAutoriserTri) SurAutoriserTri(this, X, Y, ANomCol, accepte);
    if (!accepte) return;
    FNumeroColonneCliquee = FListe->GetNumeroColonne(ANomCol);
    if (FNombreTris == 1) {
        TCurseurTri* c = CurseurTri(1);
        // On the sorted column a click reverses the direction, provided there is a row source to
        // hold it. Another column starts ascending, and without a source a repeated click does
        // nothing.
        if (FListe->InterfaceurListe() && FNumeroColonneCliquee == c->NumeroColonne())
            AppliquerTri(c, FNumeroColonneCliquee, c->SensTri() == 1 ? -1 : 1);
        else if (FNumeroColonneCliquee != c->NumeroColonne())
            AppliquerTri(c, FNumeroColonneCliquee, 1);
    } else if (FNombreTris == 2) {
        // Swap marks from an earlier choice are cleared first, otherwise the next sort would
        // report both levels although one changed.
        CurseurTri(1)->FInversionPopup = false;
        CurseurTri(2)->FInversionPopup = false;
        MettreAJourMenuTri();
        OuvrirMenuTri(FListe->mapToGlobal(QPoint(X, Y)));
    }
}
