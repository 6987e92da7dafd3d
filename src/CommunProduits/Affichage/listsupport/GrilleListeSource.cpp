// The grid and its row source: connecting and leaving it, its change notifications, and the
// selection kept across a change of the rows.
#include "CommunProduits/Affichage/listsupport/GrilleListe.h"
#include "database/IndexXi.h"

#include <QMetaObject>
#include <algorithm>
#include <utility>
#include <vector>

// Ties the grid to a row source and keeps the selection on the same data while rows are sorted,
// refilled or removed. A change notification drops cached state and queues one refresh, which
// resizes the grid from the sort index and restores or trims the selection. Saving comes before
// the change and restoring after it; the two share the saved keys or articles and a map from old
// row to saved index. Rows are numbered from 1 without the fixed rows, whereas cell coordinates
// count them, hence the repeated conversions with FFixedRows.
void TVelloriaListe::SetInterfaceurListe(IInterfaceurListe* AInterfaceur)
{
    // The old source must lose its handlers first, otherwise its later notifications would still
    // reach this grid.
    DetacherInterfaceurListe();
    // Repeated here because the detach returns early when there was no source.
    OublierCellulesRecherche();
    FInterfaceurListe = AInterfaceur;
    if (AInterfaceur) {
        // The handlers capture the grid itself, so they have to be cleared before the grid goes;
        // DetacherInterfaceurListe does that.
        AInterfaceur->SetSurModification(
            [this](const QList<uint32_t>& ANumeros, uint8_t AGenre) { NotificationSource(ANumeros, AGenre); });
        AInterfaceur->SetSurLiberation([this](TObject*) { DetacherInterfaceurListe(); });
        AInterfaceur->SetDrawControlManager(this);
        AInterfaceur->SetSelectionManager(this);
    }
    InvaliderListe();
}

// May be called repeatedly: the move empties the member, so a second call, even one made while the
// handlers are being cleared, stops at the first test.
void TVelloriaListe::DetacherInterfaceurListe()
{
    if (!FInterfaceurListe) return;
    // Kept alive until the handlers are cleared: the source may be going.
    const RefPtr<IInterfaceurListe> source = std::move(FInterfaceurListe);
    source->SetDrawControlManager(nullptr);
    source->SetSelectionManager(nullptr);
    source->SetSurModification(nullptr);
    source->SetSurLiberation(nullptr);
    // A refresh already queued cannot be recalled; with the flag down it does nothing when it
    // runs.
    FRafraichissementPrevu = false;
    OublierCellulesRecherche();
    // Saved keys belong to the source being left and could match unrelated rows of the next one.
    FClesMemorisees.clear();
    FSelectionMemorisee.clear();
    if (!FEnDestruction) InvaliderListe();
}

// Kind 1 is a change to existing articles and kind 3 an emptying. The article numbers are ignored
// because the refresh rereads the row count as a whole.
void TVelloriaListe::NotificationSource(const QList<uint32_t>&, uint8_t AGenre)
{
    if (!FInterfaceurListe) return;
    // The sort's own rewrite of each article's rank changes no text: the cells kept follow the
    // new order.
    if (!(FTriEnCours && AGenre == 1 && FOrdreRecherchePerime)) OublierCellulesRecherche();
    // Changed articles can be searched again, but the other kinds may move or remove rows, so the
    // search is closed.
    if (FOwner->RechercheRapideOuverte()) {
        if (AGenre == 1) FOwner->RelancerRechercheRapide();
        else FOwner->FermerRechercheRapide(false);
    }
    // Emptying is heard while the sort index still holds the rows: their keys are saved now.
    if (AGenre == 3 && FInterfaceurListe->AvecCles()) MemoriserSelectionParCles();
    FOwner->SourceChangee();
    // A change of many articles is many notifications: the rows are read once, after them.
    if (FRafraichissementPrevu) return;
    // Raised before posting: 500 notifications in a row queue a single refresh.
    FRafraichissementPrevu = true;
    // With the grid as context object, Qt drops the call if the grid is destroyed first. The flag
    // is tested again because a detach or a direct refresh may have come in between.
    QMetaObject::invokeMethod(
        this, [this] { if (FRafraichissementPrevu) RafraichirDepuisSource(); }, Qt::QueuedConnection);
}

void TVelloriaListe::RafraichirDepuisSource()
{
    // Lowered first, so that a notification arriving during the refresh can queue another one.
    FRafraichissementPrevu = false;
    if (!FInterfaceurListe) return;
    TIndexXi* index = FInterfaceurListe->GetIndexTri();
    const int32_t nombre = index ? index->Nombre() : 0;
    // The grid's size includes the fixed rows: 6 articles and 1 fixed row give 7. A source without
    // a sort index counts as empty.
    ChangeSize(FColCount, nombre + FFixedRows, false);
    if (!FClesMemorisees.isEmpty() || !FSelectionMemorisee.isEmpty()) {
        RestaurerSelection();
    } else {
        // Rows past the end are no longer there.
        TypeEnsemble<uint32_t> restes;
        // Selected rows start at 1, so they compare directly with the count: with 4 rows left, {2,
        // 4, 6} becomes {2, 4}.
        for (int32_t i = 0; i < FLignesSelectionnees.Count(); ++i)
            if (int32_t(FLignesSelectionnees[i]) <= nombre) restes.Add(FLignesSelectionnees[i]);
        if (restes.Count() != FLignesSelectionnees.Count()) AffecterLignesSelectionnees(restes);
    }
    InvaliderListe();
}

// ---------------------------------------------------------------- selection by keys

namespace {

std::vector<int32_t> VersVecteur(const QList<int32_t>& APositions)
{
    return std::vector<int32_t>(APositions.cbegin(), APositions.cend());
}

}   // namespace

// A position of 0 means the key was not found, and the current selection then stays as it was.
void TVelloriaListe::SelectionnerParCle(uint32_t AValeur)
{
    if (!FInterfaceurListe) return;
    if (const int32_t p = FInterfaceurListe->PositionDeCle(AValeur); p > 0) SelectionnerLignes({p});
}

// Unlike the single-key form, this replaces the selection whatever is found: unknown keys are
// skipped and an empty list clears it.
void TVelloriaListe::SelectionnerParCles(const QList<uint32_t>& AValeurs)
{
    if (FInterfaceurListe) SelectionnerLignes(VersVecteur(FInterfaceurListe->PositionsDeCles(AValeurs)));
}

// The whole composite has to match; a right last part under a wrong first part finds nothing and
// leaves the selection alone.
void TVelloriaListe::SelectionnerParCleComposee(const QList<uint32_t>& ACle)
{
    if (!FInterfaceurListe) return;
    if (const int32_t p = FInterfaceurListe->PositionDeCleComposee(ACle); p > 0) SelectionnerLignes({p});
}

void TVelloriaListe::SelectionnerParClesComposees(const QList<QList<uint32_t>>& ACles)
{
    if (FInterfaceurListe) SelectionnerLignes(VersVecteur(FInterfaceurListe->PositionsDeClesComposees(ACles)));
}

namespace {

// Keeps the set's ascending order, so the keys read back come in row order.
QList<int32_t> PositionsSelectionnees(const TypeEnsemble<uint32_t>& ALignes)
{
    QList<int32_t> r;
    r.reserve(ALignes.Count());
    for (int32_t i = 0; i < ALignes.Count(); ++i) r.append(int32_t(ALignes[i]));
    return r;
}

}   // namespace

// Returns 0 when there is no source or no selected row.
uint32_t TVelloriaListe::GetCleSelection()
{
    // The set is ascending: its first number is the lowest.
    if (!FInterfaceurListe || FLignesSelectionnees.Count() == 0) return 0;
    return FInterfaceurListe->CleDePosition(int32_t(FLignesSelectionnees[0]));
}

QList<uint32_t> TVelloriaListe::GetClesSelection()
{
    if (!FInterfaceurListe || FLignesSelectionnees.Count() == 0) return {};
    return FInterfaceurListe->ClesDePositions(PositionsSelectionnees(FLignesSelectionnees));
}

QList<uint32_t> TVelloriaListe::GetCleComposeeSelection()
{
    if (!FInterfaceurListe || FLignesSelectionnees.Count() == 0) return {};
    return FInterfaceurListe->CleComposeeDePosition(int32_t(FLignesSelectionnees[0]));
}

QList<QList<uint32_t>> TVelloriaListe::GetClesComposeesSelection()
{
    if (!FInterfaceurListe || FLignesSelectionnees.Count() == 0) return {};
    return FInterfaceurListe->ClesComposeesDePositions(PositionsSelectionnees(FLignesSelectionnees));
}

// ---------------------------------------------------------------- selection kept by keys or articles

QList<uint32_t> TVelloriaListe::MemoriserSelection()
{
    // With keys, the state stays inside the grid and the returned list is empty. Without them, the
    // caller must keep the returned articles and hand them to RestaurerSelectionApresChangement.
    if (!FInterfaceurListe) return {};
    if (FInterfaceurListe->AvecCles()) {
        MemoriserSelectionParCles();
        return {};
    }
    if (FInterfaceurListe->GetIndexTri()) return MemoriserSelectionParArticles();
    return {};
}

// For selected rows a plain list of keys is enough. For selected cells, FSelectionMemorisee also
// maps each old row to its key's index, since the columns are still held by the cells themselves.
void TVelloriaListe::MemoriserSelectionParCles()
{
    FClesMemorisees.clear();
    FSelectionMemorisee.clear();
    if (!FInterfaceurListe) return;
    if (FCellulesSelectionnees.Count() == 0) {
        QList<int32_t> positions;
        for (int32_t i = 0; i < FLignesSelectionnees.Count(); ++i) positions.append(int32_t(FLignesSelectionnees[i]));
        FClesMemorisees = FInterfaceurListe->ClesComposeesDePositions(positions);
        return;
    }
    for (const TListCoord& c : FCellulesSelectionnees.Items()) {
        const int32_t ligne = c.Y - FFixedRows + 1;
        // Several cells of a row share one key. With 1 fixed row, cells at Y 3, 3 and 5 give the
        // map 3 to 0, 5 to 1.
        if (FSelectionMemorisee.contains(ligne)) continue;
        FSelectionMemorisee.insert(ligne, int32_t(FClesMemorisees.size()));
        FClesMemorisees.append(FInterfaceurListe->CleComposeeDePosition(ligne));
    }
}

QList<uint32_t> TVelloriaListe::MemoriserSelectionParArticles()
{
    FSelectionMemorisee.clear();
    FArticlesMemorises.clear();
    QList<uint32_t> articles;
    uint32_t article = 0;
    // GetNumeroArticle expects a grid row, so the fixed rows are added back; rows without an
    // article are left out.
    for (int32_t i = 0; i < FLignesSelectionnees.Count(); ++i)
        if (GetNumeroArticle(int32_t(FLignesSelectionnees[i]) + FFixedRows - 1, article, false)) articles.append(article);
    for (const TListCoord& c : FCellulesSelectionnees.Items()) {
        const int32_t ligne = c.Y - FFixedRows + 1;
        if (FSelectionMemorisee.contains(ligne) || !GetNumeroArticle(c.Y, article, false)) continue;
        FSelectionMemorisee.insert(ligne, int32_t(FArticlesMemorises.size()));
        FArticlesMemorises.append(article);
        // Also returned to the caller, which may shorten the list: an article taken out of it is
        // not selected again.
        articles.append(article);
    }
    return articles;
}

void TVelloriaListe::RestaurerSelection()
{
    // While restoring is deferred the saved state is left untouched, for
    // RestaurerSelectionDifferee to use.
    if (FRestaurationDifferee || !FInterfaceurListe) return;
    const auto nouvellePosition = [this](int32_t AIndexCle) {
        return AIndexCle >= 0 && AIndexCle < FClesMemorisees.size()
                   ? FInterfaceurListe->PositionDeCleComposee(FClesMemorisees[AIndexCle])
                   : 0;
    };
    if (FCellulesSelectionnees.Count() == 0) {
        TypeEnsemble<uint32_t> lignes;
        for (const QList<uint32_t>& cle : std::as_const(FClesMemorisees)) {
            const int32_t p = FInterfaceurListe->PositionDeCleComposee(cle);
            if (p > 0 && LigneSelectionnable({FFixedCols, p + FFixedRows - 1}, false)) lignes.Add(uint32_t(p));
        }
        // Assigned even when empty, so rows whose keys have gone do not stay selected by position.
        AffecterLignesSelectionnees(lignes);
    } else if (!FSelectionMemorisee.isEmpty()) {
        TGridCellsSelection cellules;
        // The cells still carry their old rows, which lead to the saved key and then to its new
        // position. With 1 fixed row, cell (2, 3) whose key is now at position 5 becomes (2, 5).
        for (const TListCoord& c : FCellulesSelectionnees.Items()) {
            const auto it = FSelectionMemorisee.constFind(c.Y - FFixedRows + 1);
            if (it == FSelectionMemorisee.constEnd()) continue;
            const int32_t p = nouvellePosition(it.value());
            const TListCoord n{c.X, p + FFixedRows - 1};
            if (p > 0 && LigneSelectionnable(n, false)) cellules.Add(n);
        }
        FCellulesSelectionnees = cellules;
        // The cells were assigned straight to the field, so the owner has to be told here.
        FOwner->SelectionChangee();
    }
    // Left in place, the saved state would be applied again by the next RafraichirDepuisSource.
    FSelectionMemorisee.clear();
    FClesMemorisees.clear();
}

void TVelloriaListe::RestaurerSelectionParArticles(const QList<uint32_t>& AArticles)
{
    TIndexXi* index = FInterfaceurListe ? FInterfaceurListe->GetIndexTri() : nullptr;
    // An empty list leaves the selection as it is; it does not clear it.
    if (AArticles.isEmpty() || !index) return;
    if (FCellulesSelectionnees.Count() == 0) {
        TypeEnsemble<uint32_t> lignes;
        for (uint32_t a : AArticles) {
            const int32_t p = index->PositionDeNumero(a);
            if (p > 0 && LigneSelectionnable({FFixedCols, p + FFixedRows - 1}, false)) lignes.Add(uint32_t(p));
        }
        AffecterLignesSelectionnees(lignes);
    } else if (!FSelectionMemorisee.isEmpty()) {
        const QSet<uint32_t> gardes(AArticles.begin(), AArticles.end());
        TGridCellsSelection cellules;
        for (const TListCoord& c : FCellulesSelectionnees.Items()) {
            const auto it = FSelectionMemorisee.constFind(c.Y - FFixedRows + 1);
            // The index is checked against the saved list, because the map is shared with the
            // saving by keys, which fills another list.
            if (it == FSelectionMemorisee.constEnd() || it.value() >= FArticlesMemorises.size()) continue;
            const uint32_t a = FArticlesMemorises[it.value()];
            if (!gardes.contains(a)) continue;
            const int32_t p = index->PositionDeNumero(a);
            const TListCoord n{c.X, p + FFixedRows - 1};
            if (p > 0 && LigneSelectionnable(n, false)) cellules.Add(n);
        }
        FCellulesSelectionnees = cellules;
        FOwner->SelectionChangee();
    }
    FSelectionMemorisee.clear();
    FArticlesMemorises.clear();
}

void TVelloriaListe::RestaurerSelectionApresChangement(const QList<uint32_t>& AArticles)
{
    if (!FInterfaceurListe) return;
    if (FInterfaceurListe->AvecCles()) RestaurerSelection();
    else if (FInterfaceurListe->GetIndexTri()) RestaurerSelectionParArticles(AArticles);
}

void TVelloriaListe::RestaurerSelectionDifferee()
{
    if (!FRestaurationDifferee) return;
    // Lowered before the call, since RestaurerSelection returns at once while it is set.
    FRestaurationDifferee = false;
    RestaurerSelection();
}
