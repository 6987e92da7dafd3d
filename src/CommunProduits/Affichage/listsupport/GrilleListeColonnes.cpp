// The grid's column objects and their groups, and the cell-information operations: what a
// cell holds is only ever reached through them.
#include "CommunProduits/Affichage/listsupport/GrilleListe.h"

#include "CommunProduits/Affichage/drawing/FormesCaractere.h"
#include "CommunProduits/Affichage/html/GestionCacheImages.h"
#include "CommunProduits/Affichage/listsupport/DrawControl.h"
#include "core/DictionnaireExtensions.h"
#include "database/IndexXi.h"

#include <QScopedValueRollback>
#include <algorithm>
#include <map>

// ---------------------------------------------------------------- column lookups

int32_t TVelloriaListe::GetNumeroColonne(const QString& ANom) const
{
    // Numero is the column's 1-based place in FColonnes: AjouterColonne sets it and
    // SupprimerColonne renumbers the rest. It is neither the rank in FToutesColonnes nor the one
    // in FColonnesAffichees. An unknown name gives -1.
    const TAbstractInfoColonne* c = FColonnes.GetByNom(ANom);
    return c ? c->Numero : -1;
}

int32_t TVelloriaListe::GetNumeroColonneAffichee(int32_t ARang) const
{
    // Ranks are 1-based and list indexes 0-based, hence the - 1 here and the + 1 in the methods
    // that return a rank.
    const TAbstractInfoColonne* c = FColonnesAffichees.Items(ARang - 1);
    return c ? c->Numero : -1;
}

int32_t TVelloriaListe::GetNumeroColonneOrdonnee(int32_t ARang) const
{
    const TAbstractInfoColonne* c = FToutesColonnes.Items(ARang - 1);
    return c ? c->Numero : -1;
}

int32_t TVelloriaListe::GetRangColonne(const QString& ANom) const
{
    const TAbstractInfoColonne* c = FToutesColonnes.GetByNom(ANom);
    return c ? FToutesColonnes.IndexOf(c) + 1 : -1;
}

// A column can exist and be hidden, so there are two ways to -1: no column has this number, or
// FColonnesAffichees does not hold it.
int32_t TVelloriaListe::GetRangAffichageParNumero(int32_t ANumero) const
{
    const TAbstractInfoColonne* c = FColonnes.GetByNumero(ANumero);
    const int32_t i = c ? FColonnesAffichees.IndexOf(c) : -1;
    return i >= 0 ? i + 1 : -1;
}

int32_t TVelloriaListe::GetRangParNumero(int32_t ANumero) const
{
    const TAbstractInfoColonne* c = FColonnes.GetByNumero(ANumero);
    const int32_t i = c ? FToutesColonnes.IndexOf(c) : -1;
    return i >= 0 ? i + 1 : -1;
}

QString TVelloriaListe::GetNomColonne(int32_t ANumero) const
{
    const TAbstractInfoColonne* c = FColonnes.GetByNumero(ANumero);
    return c ? c->Nom : QString();
}

QString TVelloriaListe::GetNomColonneAffichee(int32_t ARang) const
{
    const TAbstractInfoColonne* c = FColonnesAffichees.Items(ARang - 1);
    return c ? c->Nom : QString();
}

bool TVelloriaListe::EstColonneAfficheeParNumero(int32_t ANumero) const
{
    const TAbstractInfoColonne* c = FColonnes.GetByNumero(ANumero);
    return c && FColonnesAffichees.IndexOf(c) >= 0;
}

bool TVelloriaListe::EstColonneAffichee(const QString& ANom) const
{
    return FColonnesAffichees.GetByNom(ANom) != nullptr;
}

int32_t TVelloriaListe::GetLargeurColonneParNumero(int32_t ANumero) const
{
    const TAbstractInfoColonne* c = FColonnes.GetByNumero(ANumero);
    // With no column object for the number, the grid's own width at index ANumero - 1 answers
    // instead.
    return c ? c->Largeur : GetColWidths(ANumero - 1);
}

int32_t TVelloriaListe::GetLargeurColonne(const QString& ANom) const
{
    const TAbstractInfoColonne* c = FColonnes.GetByNom(ANom);
    return c ? c->Largeur : GetColWidths(0);
}

int32_t TVelloriaListe::GetDebutZoneDefilante() const
{
    // Without a check column the scrolling zone starts at 0. With one, it starts after grid column
    // 0 and its vertical line, the line counting only if one of the two vertical line options is
    // on.
    if (FColCount <= 0 || !FDessin->FAvecColonneCoche) return 0;
    const bool lignes = FOptions.Contient(TListOption::goFixedVertLine) || FOptions.Contient(TListOption::goVertLine);
    return GetColWidths(0) + (lignes ? FListLineWidth : 0);
}

// X is measured from the left edge of grid column 0, and FTopLeft plays no part in it. A negative
// X or a grid with no displayed column gives an empty name.
QString TVelloriaListe::GetNomColonneEnX(int32_t X) const
{
    if (X < 0 || FColonnesAffichees.Count() == 0) return {};
    const bool lignes = FOptions.Contient(TListOption::goFixedVertLine) || FOptions.Contient(TListOption::goVertLine);
    const int32_t w = lignes ? FListLineWidth : 0;
    int32_t somme = 0;
    for (int32_t i = 0; i < FColCount && i < FColonnesAffichees.Count(); ++i) {
        somme += GetColWidths(i) + w;
        // The right edge belongs to the column it closes. With widths 50 and 80 and a line of 1
        // the sums are 51 and 132: X = 51 is still the first column, 52 the second. Beyond the
        // last sum, the last displayed column answers.
        if (somme >= X) return FColonnesAffichees[i]->Nom;
    }
    return FColonnesAffichees[FColonnesAffichees.Count() - 1]->Nom;
}

int32_t TVelloriaListe::GetXColonne(const QString& ANom) const
{
    const bool lignes = FOptions.Contient(TListOption::goFixedVertLine) || FOptions.Contient(TListOption::goVertLine);
    const int32_t w = lignes ? FListLineWidth : 0;
    // Starts after one line width. With widths 50 and 80 and a line of 1, the first column is at 1
    // and the second at 52. A name that is not displayed runs through the whole loop and gives the
    // position after the last column, 133.
    int32_t x = w;
    for (int32_t i = 0; i < FColonnesAffichees.Count(); ++i) {
        if (FColonnesAffichees[i]->Nom == ANom) break;
        x += GetColWidths(i) + w;
    }
    return x;
}

// ---------------------------------------------------------------- column changes

int32_t TVelloriaListe::AjouterColonne(TAbstractInfoColonne* AColonne)
{
    FColonnes.Add(AColonne);
    // Read after the Add, so the count is the new column's own 1-based number.
    AColonne->Numero = FColonnes.Count();
    AColonne->SetListe(this);
    // A width that came from the saved settings is kept; otherwise the default for the current DPI
    // is used. This must come before AppliquerColonnes, which pushes Largeur to the grid.
    if (!AColonne->LargeurLuePersistance()) AColonne->Largeur = AColonne->GetLargeurDefaultAuDPI();
    FToutesColonnes.Add(AColonne);
    FColonnesAffichees.Add(AColonne);
    FOrdreSaisieCreation.append(AColonne->Numero);
    AppliquerColonnes();
    return FColonnes.Count();
}

bool TVelloriaListe::SupprimerColonne(int32_t ANumero)
{
    TAbstractInfoColonne* c = FColonnes.GetByNumero(ANumero);
    if (!c) return false;
    // Groups know their columns by name, so the name is taken out while the column still exists.
    for (TGroupeColonne& g : FGroupesColonnes) g.NomsColonnes.Remove(c->Nom);
    c->FStatInfosCell.clear();
    // The three lists hold the same pointer. It has to leave each of them before the delete below,
    // or a later lookup would follow a dead address.
    FToutesColonnes.Extract(c);
    FColonnesAffichees.Extract(c);
    FColonnes.Extract(c);
    // Another column may come at its address.
    OublierCellulesRecherche();
    delete c;
    // Closes the gap in the numbers: after removing 2 from 1, 2, 3, 4, the former 3 and 4 become 2
    // and 3. A number kept by a caller from before the removal may now mean another column.
    for (int32_t i = 0; i < FColonnes.Count(); ++i) FColonnes[i]->Numero = i + 1;
    // The grid's widths follow the columns that remain: a count alone would leave each grid
    // column with the width of the one that was there, and the next synchronisation would
    // hand those widths to the wrong columns.
    AppliquerColonnes();
    InvaliderListe();
    return true;
}

void TVelloriaListe::ViderColonnes()
{
    OublierCellulesRecherche();
    // The two views are emptied before FColonnes, so neither is left pointing at columns that the
    // main list has let go.
    FToutesColonnes.Clear();
    FColonnesAffichees.Clear();
    for (TAbstractInfoColonne* c : FColonnes.Liste()) c->FStatInfosCell.clear();
    FColonnes.Clear();
    // The counts are written directly instead of through SetColCount, so the size tables have to
    // be adjusted and the top left cell reset right after.
    FColCount = 0;
    FFixedCols = 0;
    AjusterTableaux(FColCount, FRowCount);
    ReinitialiserTopLeft();
    // Groups refer to columns by name; with no column left, their names would match nothing, or
    // match by accident a column added later.
    ViderGroupes(false);
    InvaliderListe();
}

void TVelloriaListe::SetColonneAfficheeParNumero(int32_t ANumero, bool AAffichee)
{
    TAbstractInfoColonne* c = FColonnes.GetByNumero(ANumero);
    // Works only when the state really changes. This keeps a displayed column from being added a
    // second time, and spares a pass over the widths.
    if (c && (FColonnesAffichees.IndexOf(c) >= 0) != AAffichee) {
        if (AAffichee) {
            // A column that is not Autorisee stays hidden, and the caller gets no sign of the
            // refusal. In the same way, ToujoursVisible silently refuses hiding.
            if (c->Autorisee) {
                FColonnesAffichees.Add(c);
                // Add puts the column last among the displayed ones; the sort brings it back to
                // its place in the order of FToutesColonnes. The widths are applied after that,
                // since they go by displayed position.
                TrierColonnesAffichees();
                AppliquerColonnes();
            }
        } else if (!c->ToujoursVisible) {
            FColonnesAffichees.Extract(c);
            AppliquerColonnes();
        }
    }
    if (!AAffichee) FOwner->RafraichirCurseursTri();
}

void TVelloriaListe::SetColonneAffichee(const QString& ANom, bool AAffichee)
{
    SetColonneAfficheeParNumero(GetNumeroColonne(ANom), AAffichee);
}

void TVelloriaListe::SetRangColonneParNumero(int32_t ANumero, int32_t ARang)
{
    if (ARang <= 0) return;
    TAbstractInfoColonne* c = FColonnes.GetByNumero(ANumero);
    const int32_t position = c ? FToutesColonnes.IndexOf(c) : -1;
    if (position < 0) return;
    // A rank past the end means the last place: with 5 columns, rank 9 becomes index 4.
    const int32_t cible = std::min(ARang - 1, FToutesColonnes.Count() - 1);
    if (cible == position) return;
    // The target index applies to the list once the column is out of it, so the column ends
    // exactly there. Moving A to rank 3 in A B C D gives B C D, then B C A D.
    FToutesColonnes.Extract(c);
    FToutesColonnes.Insert(cible, c);
    TrierColonnesAffichees();
    AppliquerColonnes();
}

void TVelloriaListe::SetRangColonne(const QString& ANom, int32_t ARang)
{
    const int32_t numero = GetNumeroColonne(ANom);
    if (numero > 0) SetRangColonneParNumero(numero, ARang);
}

void TVelloriaListe::AppliquerOrdreColonnes(const QList<int32_t>& ANumeros, const QList<bool>& AVisibles)
{
    // Checked before the lists are cleared, so a mismatched call leaves the current order as it
    // was.
    if (ANumeros.size() != AVisibles.size()) return;
    FToutesColonnes.Clear();
    FColonnesAffichees.Clear();
    for (qsizetype i = 0; i < ANumeros.size(); ++i) {
        TAbstractInfoColonne* c = FColonnes.GetByNumero(ANumeros[i]);
        // Numbers that match no column are skipped. Conversely, a column that ANumeros does not
        // mention stays in FColonnes but is in neither of the two ordered lists, so it has no
        // rank.
        if (!c) continue;
        FToutesColonnes.Add(c);
        if (AVisibles[i]) FColonnesAffichees.Add(c);
    }
    // Count and widths together, for the same reason as a removal.
    AppliquerColonnes();
}

void TVelloriaListe::SetLargeurColonneParNumero(int32_t ANumero, int32_t ALargeur)
{
    TAbstractInfoColonne* c = FColonnes.GetByNumero(ANumero);
    if (!c) return;
    // The width is kept even for a hidden column: AppliquerColonnes gives it to the grid when the
    // column is displayed. For a displayed column, the index in FColonnesAffichees is also the
    // grid column.
    c->Largeur = ALargeur;
    const int32_t i = FColonnesAffichees.IndexOf(c);
    if (i >= 0 && i < FColCount) SetColWidths(i, ALargeur);
}

void TVelloriaListe::SetLargeurColonne(const QString& ANom, int32_t ALargeur)
{
    SetLargeurColonneParNumero(GetNumeroColonne(ANom), ALargeur);
}

void TVelloriaListe::LargeursParDefaut()
{
    // The bracket must be closed on the exception path too: as long as FMiseAJourColonnes is set,
    // SynchroniserLargeursColonnes returns at once and the columns no longer follow the grid's
    // widths.
    DebutMiseAJourColonnes();
    try {
        for (int32_t i = 0; i < FColonnesAffichees.Count() && i < FColCount; ++i)
            SetColWidths(i, FColonnesAffichees[i]->GetLargeurDefaultAuDPI());
    } catch (...) {
        FinMiseAJourColonnes();
        throw;
    }
    FinMiseAJourColonnes();
}

void TVelloriaListe::SetOrdreSaisieCreation(int32_t ANumero, int32_t ARang)
{
    // Replaces an existing entry and never lengthens the list: a rank below 1 or beyond its size
    // is ignored.
    if (ARang >= 1 && FOrdreSaisieCreation.size() >= ARang) FOrdreSaisieCreation[ARang - 1] = ANumero;
}

void TVelloriaListe::SynchroniserLargeursColonnes()
{
    // Inside a bracket, widths are still on their way from the columns to the grid. Copying them
    // back now would overwrite the Largeur of columns whose turn has not come.
    if (FMiseAJourColonnes) return;
    for (int32_t i = 0; i < FColonnesAffichees.Count() && i < FColCount; ++i) {
        TAbstractInfoColonne* c = FColonnesAffichees[i];
        const int32_t largeur = GetColWidths(i);
        if (c->Largeur != largeur) {
            // Stored before the event, so a handler that reads the column finds the new width. The
            // event goes out only for columns whose width differs, whereas DoOnColWidthsChanged
            // below follows at the end of the pass even if nothing differed.
            c->Largeur = largeur;
            FOwner->DoSurTailleColonneChangee(c->Numero);
        }
    }
    FOwner->DoOnColWidthsChanged();
}

// Rebuilds the displayed list in the order of FToutesColonnes and drops the columns that are not
// Autorisee. It does not touch the grid, so callers follow it with AppliquerColonnes.
void TVelloriaListe::TrierColonnesAffichees()
{
    // Gathered in a separate list because FColonnesAffichees is both the membership test and the
    // destination: clearing it earlier would lose which columns are displayed.
    QList<TAbstractInfoColonne*> affichees;
    for (TAbstractInfoColonne* c : FToutesColonnes.Liste())
        if (FColonnesAffichees.IndexOf(c) >= 0) affichees.append(c);
    FColonnesAffichees.Clear();
    for (TAbstractInfoColonne* c : affichees)
        if (c->Autorisee) FColonnesAffichees.Add(c);
}

void TVelloriaListe::AppliquerColonnes()
{
    // The count comes first: the loop below stops at FColCount, so new columns would otherwise get
    // no width.
    SetColCount(FColonnesAffichees.Count());
    // Inside an open bracket its end applies the columns once more, whatever the number of calls.
    const bool dejaOuvert = FMiseAJourColonnes;
    if (dejaOuvert) FMisesAJourEnAttente |= 4;
    else DebutMiseAJourColonnes();
    for (int32_t i = 0; i < FColonnesAffichees.Count() && i < FColCount; ++i) {
        try {
            SetColWidths(i, FColonnesAffichees[i]->Largeur);
        } catch (const std::exception&) {
            // One column that cannot take its width leaves the others theirs.
        }
    }
    // Only the call that opened the bracket closes it; a nested one leaves it to the outer owner.
    if (!dejaOuvert) FinMiseAJourColonnes();
}

void TVelloriaListe::AppliquerColonnes(const QList<QPair<QString, bool>>& AListe)
{
    // Worked on as a copy, because flags may be turned on below.
    QList<QPair<QString, bool>> liste = AListe;
    if (FFixedCols > 0) {
        int32_t visibles = 0;
        for (const auto& p : liste) visibles += p.second ? 1 : 0;
        for (auto& p : liste) {
            // At least FFixedCols columns must stay visible, and hidden ones are turned on from
            // the start of the list until that is reached. With two fixed columns and A hidden, B
            // visible, C hidden, A is turned on and C stays hidden.
            if (visibles >= FFixedCols) break;
            if (!p.second) {
                p.second = true;
                ++visibles;
            }
        }
    }
    bool change = false;
    const bool crochet = FOwner->BeginUpdate();
    try {
        for (qsizetype i = 0; i < liste.size(); ++i) {
            const QString& nom = liste[i].first;
            // Compared before the change is made, since afterwards the old state is gone.
            if (EstColonneAffichee(nom) != liste[i].second) change = true;
            SetColonneAffichee(nom, liste[i].second);
            // Read again on each turn because earlier moves shift the ranks. Going from A B C to C
            // A B, C moves from rank 3 to 1, and A and B are then already at ranks 2 and 3, so a
            // single move is reported.
            const int32_t rang = GetRangColonne(nom);
            if (rang > 0 && rang != i + 1) {
                SetRangColonne(nom, int32_t(i) + 1);
                // The event takes 0-based positions, while the ranks are 1-based.
                FOwner->DoOnColumnMoved(rang - 1, int32_t(i));
            }
        }
    } catch (...) {
        if (crochet) FOwner->EndUpdate();
        throw;
    }
    if (crochet) FOwner->EndUpdate();
    // Called once, after the update is closed, with the displayed names in their final order. A
    // list that only reorders columns does not trigger it; those moves are told by
    // DoOnColumnMoved.
    if (change && FInterfaceurListe) {
        if (const TSurChangementColonnes surChangement = FInterfaceurListe->GetSurChangementColonnes()) {
            QStringList noms;
            for (const TAbstractInfoColonne* c : FColonnesAffichees.Liste()) noms.append(c->Nom);
            surChangement(noms);
        }
    }
}

void TVelloriaListe::AjusterTopLeft()
{
    TInfoDessinListe info;
    CalcDrawInfo(info);
    const TListCoord max = CalcMaxTopLeft({FColCount - 1, FRowCount - 1}, info);
    TListCoord tl = FTopLeft;
    // The view is only ever pulled back, when it lies past the furthest useful position. The
    // second test keeps that position from falling among the fixed columns; rows follow the same
    // rule.
    if (tl.X > max.X && max.X >= FFixedCols) tl.X = max.X;
    if (tl.Y > max.Y && max.Y >= FFixedRows) tl.Y = max.Y;
    if (tl.X != FTopLeft.X || tl.Y != FTopLeft.Y) DeplacerTopLeft(tl.X, tl.Y);
}

// ---------------------------------------------------------------- widths

int32_t TVelloriaListe::BornerLargeur(int32_t ACol, int32_t ALargeur)
{
    return BornerLargeurColonne(ColonneAffichee(ACol), ALargeur);
}

// The column may be null: the bounds are then 3 and 100 characters. Otherwise they come from its
// NombreMinChar and NombreMaxChar, a sample width replacing the upper one if the column has it.
// With characters of 8 pixels, a minimum of 5 and a maximum of 20, widths are held between 40 and
// 160.
int32_t TVelloriaListe::BornerLargeurColonne(TAbstractInfoColonne* c, int32_t ALargeur)
{
    // Must run before FTailleCar is read, because both bounds are multiples of it.
    MesurerCaractere();
    const int32_t car = FTailleCar.cx;
    int32_t min = 3 * car, max = 100 * car;
    if (c) {
        min = c->NombreMinChar * car;
        int32_t echantillon = 0;
        if (c->GetLargeurChaineTypeCol(echantillon)) max = echantillon;
        else max = c->NombreMaxChar * car;
    }
    // Below the lower bound first: crossed bounds give a small width the lower one.
    if (ALargeur < min) return min;
    // If the bounds cross, say 40 and 32, a width of 35 gives 40 but a width of 50 gives 32.
    if (ALargeur > max) return max;
    return ALargeur;
}

// Takes the first non-zero width from three sources in turn: the owner's event, the column's
// sample width, then measuring the cells. If none gives a width, 0 is returned and the grid is
// left alone.
int32_t TVelloriaListe::CalculerLargeurAuto(int32_t ACol, bool AAppliquer)
{
    if (ACol < 0 || ACol >= FColCount) return 0;
    int32_t largeur = 0;
    bool accepte = true;
    FOwner->DoOnCalcColWidth(ACol, largeur, accepte);
    // When the event clears the flag, its width goes back as it is, neither bounded nor applied.
    if (!accepte) return largeur;
    TAbstractInfoColonne* colonne = ColonneAffichee(ACol);
    if (largeur == 0 && colonne) {
        int32_t echantillon = 0;
        if (colonne->GetLargeurChaineTypeCol(echantillon)) largeur = echantillon;
    }
    int32_t maximum = width();
    if (largeur == 0) {
        largeur = MesurerColonne(ACol);
        // The totals under the grid are the column's too.
        int32_t place = 0;
        LargeurCellulesFixedBottomRows(ACol, largeur, place);
    }
    if (largeur > 0) {
        // The padding is added after the bounds, so these concern the content and the result may
        // exceed the upper one by the two paddings.
        largeur = BornerLargeur(ACol, largeur) + 2 * FDessin->GetCellPadding();
        const int32_t bas = FDefaultRowHeight;
        if (AAppliquer) {
            // An applied width stays between the default row height and the control's width less
            // that height: 20 to 780 for a control of 800 with rows of 20. A width that is only
            // asked for gets the lower bound alone.
            const int32_t haut = maximum - bas;
            if (largeur < bas) largeur = bas;
            else if (largeur > haut) largeur = haut;
            if (largeur == GetColWidths(ACol)) InvaliderListe();
            else SetColWidths(ACol, largeur);
        } else {
            largeur = std::max(largeur, bas);
        }
    }
    return largeur;
}

QString TVelloriaListe::GetLettresColonne(int32_t ACol)
{
    // Bijective base 26, as spreadsheets name their columns: Z, AA, ZZ, AAA...
    if (ACol < 0) return {};
    QString lettres;
    // Held in 64 bits so that adding 1 to the largest column index cannot overflow.
    int64_t n = int64_t(ACol) + 1;
    while (n > 0) {
        // The - 1 is there because no letter stands for zero. For column 27, n is 28: the
        // remainder 1 gives B, n becomes 1, the remainder 0 gives A, hence AB. Letters come out
        // from the right, so each one is prepended.
        const int64_t reste = (n - 1) % 26;
        lettres.prepend(QChar(u'A' + char16_t(reste)));
        n = (n - 1) / 26;
    }
    return lettres;
}

QString TVelloriaListe::GetNumeroLigneTexte(int32_t ARow) const
{
    // The first row under the titles is 1. With two fixed rows, row 2 gives 1 and title row 1
    // gives 0.
    return QString::number(ARow - FFixedRows + 1);
}

QString TVelloriaListe::GetNomCellule(TListCoord ACellule) const
{
    // Letters count from grid column 0, fixed columns included, whereas row numbers leave out the
    // fixed rows: with one fixed row, column 2 of row 1 is C1.
    return GetLettresColonne(ACellule.X) + GetNumeroLigneTexte(ACellule.Y);
}

int32_t TVelloriaListe::ValeurZoomeeDPI96(int32_t AValeur) const { return FDessin->ValeurZoomeeDPI(AValeur); }

// ---------------------------------------------------------------- groups

bool TVelloriaListe::GetGroupeDeColonne(const QString& ANom, TGroupeColonne& AGroupe, int32_t ARow) const
{
    for (const TGroupeColonne& g : FGroupesColonnes)
        if (g.Row == ARow && g.NomsColonnes.Contains(ANom)) {
            // The caller gets a copy: to change the group it must hand it back through SetGroupe.
            // When nothing matches, AGroupe is left untouched.
            AGroupe = g;
            return true;
        }
    return false;
}

bool TVelloriaListe::GetGroupeParID(int32_t AID, TGroupeColonne& AGroupe, int32_t ARow) const
{
    // A group is identified by its ID and its title row together, so the same ID on another row is
    // another group.
    for (const TGroupeColonne& g : FGroupesColonnes)
        if (g.ID == AID && g.Row == ARow) {
            AGroupe = g;
            return true;
        }
    return false;
}

void TVelloriaListe::SetGroupe(const TGroupeColonne& AGroupe)
{
    // Index is the group's own position in the list, set when it is appended. Here groups are
    // appended or cleared together, never removed singly, which keeps it valid; removing one would
    // require renumbering those after it.
    if (AGroupe.Index >= 0 && AGroupe.Index < FGroupesColonnes.size()) FGroupesColonnes[AGroupe.Index] = AGroupe;
}

int32_t TVelloriaListe::AjouterColonneAuGroupe(const QString& ANom, int32_t AID, int32_t ARow, const QString& ATitre)
{
    TGroupeColonne g;
    if (GetGroupeParID(AID, g, ARow)) {
        // An existing group keeps its title: ATitre serves only for a new one, and SetTitreGroupe
        // is the way to change it. A name already in the group is not added again.
        if (!g.NomsColonnes.Contains(ANom)) {
            g.NomsColonnes.Add(ANom);
            SetGroupe(g);
            AppliquerColonnes();
        }
        return g.Index;
    }
    g = TGroupeColonne{};
    g.Row = ARow;
    g.ID = AID;
    g.NomsColonnes.Add(ANom);
    g.Index = int32_t(FGroupesColonnes.size());
    g.Titre = ATitre;
    FGroupesColonnes.append(g);
    AppliquerColonnes();
    return g.Index;
}

void TVelloriaListe::SetTitreGroupe(int32_t AID, const QString& ATitre, int32_t ARow)
{
    TGroupeColonne g;
    if (GetGroupeParID(AID, g, ARow)) {
        g.Titre = ATitre;
        SetGroupe(g);
        return;
    }
    // A title given before its columns creates an empty group, which AjouterColonneAuGroupe then
    // finds by ID and row and fills without losing the title.
    g = TGroupeColonne{};
    g.Row = ARow;
    g.ID = AID;
    g.Index = int32_t(FGroupesColonnes.size());
    g.Titre = ATitre;
    FGroupesColonnes.append(g);
}

void TVelloriaListe::ViderGroupes(bool AGarder)
{
    if (!AGarder) FGroupesColonnes.clear();
}

// Widens ARect, which comes in as the rectangle of one title cell, over the neighbouring columns
// of the group, or over free title rows if the column has no group on this row. Returns the
// group's ID, or 0 without a group. AC is 1-based.
int32_t TVelloriaListe::CalculerRectGroupe(const QString& ANom, int32_t AC, TRect& ARect, int32_t ARow)
{
    // With no group at all the rectangle stays that of the single cell, even if there are several
    // title rows.
    if (FGroupesColonnes.isEmpty()) return 0;
    TInfoDessinListe info;
    CalcDrawInfo(info);
    const int32_t w = info.LargeurLigneV;
    const int32_t col = AC - 1;
    TGroupeColonne g;
    if (GetGroupeDeColonne(ANom, g, ARow)) {
        g.PeintureOk = false;
        // A fixed column only extends over fixed ones, a scrolling one over the visible ones.
        const bool fixe = col < FFixedCols;
        const int32_t debut = fixe ? 0 : FTopLeft.X;
        const int32_t fin = fixe ? FFixedCols - 1 : FColonnesAffichees.Count() - 1;
        const auto dansLeGroupe = [&](int32_t i) {
            const TAbstractInfoColonne* c = ColonneAffichee(i);
            return i >= debut && i <= fin && i < FColCount && c && g.NomsColonnes.Contains(c->Nom);
        };
        // Stops at the first neighbour outside the group, so a group split by a foreign column
        // gives separate rectangles. From C in a group B C D, with 100 to 160, widths 50 and 70
        // and a line of 1, the result is 49 to 231.
        for (int32_t i = col - 1; dansLeGroupe(i) && !ColonneAffichee(i)->IsListBreaker(); --i)
            ARect.Left -= GetColWidths(i) + w;
        for (int32_t i = col + 1; dansLeGroupe(i); ++i) {
            if (ColonneAffichee(i)->IsListBreaker()) {
                // A separator on the right ends the run and takes its own full width off the
                // rectangle; one on the left merely ends it.
                ARect.Right -= 2 * DemiLargeurSeparation();
                break;
            }
            ARect.Right += GetColWidths(i) + w;
        }
        g.Rect = ARect;
        SetGroupe(g);
        return g.ID;
    }
    // No group here: the title takes the free title rows above and every title row below.
    const int32_t titres = FFixedRows - (FOkTOptions.Contient(TOkTOption::AvecCreation) ? 1 : 0);
    int32_t derniereAvecGroupe = -1;
    for (int32_t r = 0; r < titres; ++r) {
        TGroupeColonne autre;
        if (GetGroupeDeColonne(ANom, autre, r)) {
            // A group of this column further down forbids stretching, and the rectangle is
            // returned unchanged. Groups above only limit how far up it may go: with one on row 0
            // and the title on row 2, row 1 alone is taken in.
            if (r >= ARow) return 0;
            derniereAvecGroupe = r;
        }
    }
    for (int32_t r = derniereAvecGroupe + 1; r < ARow; ++r) ARect.Top -= GetRowHeights(r) + info.LargeurLigneH;
    for (int32_t r = ARow + 1; r < titres; ++r) ARect.Bottom += GetRowHeights(r) + info.LargeurLigneH;
    return 0;
}

// ---------------------------------------------------------------- row source and cells

bool TVelloriaListe::GetNumeroArticle(int32_t ARow, uint32_t& AArticle, bool AArbreSeulement) const
{
    // 0 means no article, and is set before the tests so that it holds on each early return.
    AArticle = 0;
    if (ARow < FFixedRows || !FInterfaceurListe) return false;
    TIndexXi* index = FInterfaceurListe->GetIndexTri();
    if (!index) return false;
    if (AArbreSeulement && !FInterfaceurListe->GetAffichageArbre()) return false;
    // Index positions are 1-based: the first row under the fixed ones is position 1. Since success
    // also proves that FInterfaceurListe is not null, the callers use it afterwards without
    // testing it.
    AArticle = index->NumeroAPosition(ARow - FFixedRows + 1);
    return AArticle > 0;
}

bool TVelloriaListe::GetInfosCellule(int32_t ACol, int32_t ARow, const TRect& ARect, TypeInfosCell& AInfos)
{
    uint32_t article = 0;
    if (!GetNumeroArticle(ARow, article, false)) {
        AInfos = TypeInfosCell::DefaultInfoCell(ARect, TPoint{ACol, ARow});
        return false;
    }
    return GetInfosCelluleArticle(article, ACol, ARow, ARect, AInfos);
}

bool TVelloriaListe::GetInfosCelluleArticle(uint32_t AArticle, int32_t ACol, int32_t ARow, const TRect& ARect,
                                            TypeInfosCell& AInfos)
{
    // Reset before the column is asked, so that an AInfos reused from cell to cell keeps nothing
    // of the previous one.
    AInfos.RemettreParDefaut(ARect, TPoint{ACol, ARow});
    TAbstractInfoColonne* colonne = AArticle > 0 ? ColonneAffichee(ACol) : nullptr;
    if (!colonne) return false;
    TListOkTDrawState etat;
    // restored on every way out, a throwing column's included
    const QScopedValueRollback dansInfos(FDansGetInfosCell, true);
    const bool reponse = colonne->GetInfosCell(AArticle, etat, AInfos);
    if (reponse) {
        AInfos.DefaultsProps(ARect, TPoint{ACol, ARow});
        // Either source is enough to lock the cell: the column may say so in AInfos or through the
        // drawing state, and the state never clears what AInfos said.
        if (!AInfos.NonEditable) AInfos.NonEditable = etat.Contient(TOkTDrawState::gdNotEditable);
    }
    return reponse;
}

bool TVelloriaListe::GetTexteCelluleArticle(uint32_t AArticle, TListCoord ACellule, QString& ATexte)
{
    TAbstractInfoColonne* colonne = AArticle > 0 ? ColonneAffichee(ACellule.X) : nullptr;
    if (!colonne) return false;
    const QScopedValueRollback dansInfos(FDansGetInfosCell, true);
    return colonne->GetTexteCell(AArticle, ATexte);
}

bool TVelloriaListe::GetVueTexteCelluleArticle(uint32_t AArticle, TListCoord ACellule, QStringView& ATexte)
{
    TAbstractInfoColonne* colonne = AArticle > 0 ? ColonneAffichee(ACellule.X) : nullptr;
    if (!colonne) return false;
    const QScopedValueRollback dansInfos(FDansGetInfosCell, true);
    // A QStringView does not own its characters: the text must be used before the storage behind
    // it changes. GetTexteCelluleArticle is the one to call for a text to keep.
    return colonne->GetVueTexteCell(AArticle, ATexte);
}

bool TVelloriaListe::GetTexteExportCelluleArticle(uint32_t AArticle, TListCoord ACellule, QString& ATexte, bool& AHtml)
{
    AHtml = false;
    TAbstractInfoColonne* colonne = AArticle > 0 ? ColonneAffichee(ACellule.X) : nullptr;
    if (!colonne) return false;
    const QScopedValueRollback dansInfos(FDansGetInfosCell, true);
    return colonne->GetTexteExportCell(AArticle, ATexte, AHtml);
}

void TVelloriaListe::AppliquerEtatInfosCell(const TypeInfosCell& AInfos, TListOkTDrawState& AState) const
{
    // Flags are only added, so those the caller has already put in AState remain.
    if (AInfos.Alterne) AState.Inclure(FEtatAlterne);
    if (AInfos.NonEditable) AState.Inclure(TOkTDrawState::gdNotEditable);
}

int32_t TVelloriaListe::GetColSpan(TListCoord ACellule)
{
    TypeInfoCumul cumul;
    TypeInfosCell cellule;
    // A group cell's own span counts above the deepest level, or when the cell is a repetition; at
    // the deepest level the ordinary cell answers. A row without an article gives 0, meaning that
    // no span is known.
    if (GetInfoCumulCellule(ACellule.X, ACellule.Y, cumul, cellule)
        && (cumul.FLevel < cumul.FLevelMax || cumul.FCelluleCumul == TypeCelluleCumul::ccRepetition))
        return cellule.ColSpan;
    if (GetInfosCellule(ACellule.X, ACellule.Y, TRect{}, cellule)) return cellule.ColSpan;
    return 0;
}

bool TVelloriaListe::GetFusionCellule(TListCoord ACellule, TypeFusionCellule& AFusion, bool ADepuisDebut)
{
    AFusion = TypeFusionCellule{};
    AFusion.ColDebut = AFusion.ColFin = ACellule.X;
    if (FDessin->EstEnCaptureTaille() || !FInterfaceurListe) return false;
    const bool fixe = ACellule.X < FFixedCols;
    // From the start, the search walks the cell's region, fixed or scrolling, to find a span that
    // began further left. Otherwise the cell alone is asked. A span of 1 also counts as found,
    // with the same first and last column.
    int32_t c = ADepuisDebut ? (fixe ? 0 : FFixedCols) : ACellule.X;
    while (c <= ACellule.X) {
        const int32_t s = GetColSpan({c, ACellule.Y});
        if (s > 0 && c + s - 1 >= ACellule.X) {
            int32_t fin = c + s - 1;
            if (fin > FColCount - 1) {
                fin = FColCount - 1;
                AFusion.Tronquee = true;
            }
            // A span may not cross from the fixed columns into the scrolling ones: with two fixed
            // columns, a span of 3 from column 1 is cut to column 1 and marked Tronquee. ColSpan
            // keeps the 3 that was asked for.
            if (fixe && fin > FFixedCols - 1) {
                fin = FFixedCols - 1;
                AFusion.Tronquee = true;
            }
            AFusion.ColDebut = c;
            AFusion.ColFin = fin;
            AFusion.Rect = CellRect(c, ACellule.Y, false);
            AFusion.Rect.Right = CellRect(fin, ACellule.Y, false).Right;
            AFusion.ColSpan = s;
            return true;
        }
        // Jumps over a span that ends before the cell; the minimum of 1 keeps the loop moving when
        // no span is known.
        c += std::max(1, s);
    }
    return false;
}

TListCoord TVelloriaListe::DebutFusion(TListCoord ACell) const
{
    TypeFusionCellule f;
    // Asking a column is not const; the grid itself is not changed by it.
    if (const_cast<TVelloriaListe*>(this)->GetFusionCellule(ACell, f, true)) return {f.ColDebut, ACell.Y};
    return ACell;
}

void TVelloriaListe::GetInfosCellExport(TypeInfosCell& AInfos, const TInfoDessinListe& ADrawInfo, TListCoord ACellule,
                                        TypeInfoCellExport AType, const TInfoDessinListe* AVue, bool ANormaliser)
{
    TypeInfoCumul cumul;
    const int32_t niveau = GetInfoCumulLigne(ACellule.Y, cumul) ? cumul.FLevel : 0;
    const TRect rect = AVue ? BoxRect(*AVue, ACellule.X, ACellule.Y, ACellule.X, ACellule.Y, false, true)
                            : CellRect(ACellule.X, ACellule.Y, true);
    // Information the caller has already filled in is kept when the row is at a group level other
    // than the deepest; otherwise the cell is asked again.
    if (!(AInfos.Initialized() && cumul.FLevel != cumul.FLevelMax)) {
        // The row's article was read for its group: not looked up a second time.
        const bool decrite = cumul.NumeroArticle > 0
                                 ? GetInfosCelluleArticle(cumul.NumeroArticle, ACellule.X, ACellule.Y, rect, AInfos)
                                 : GetInfosCellule(ACellule.X, ACellule.Y, rect, AInfos);
        if (decrite) {
            // No span reaches the first column of its region from the left: no need to ask.
            const bool premiere = ACellule.X == (ACellule.X < FFixedCols ? 0 : FFixedCols);
            // A cell covered by a span from its left is exported empty, so that the merged content
            // appears once, in its first column.
            if (!premiere && DebutFusion(ACellule).X != ACellule.X) AInfos = TypeInfosCell{};
        } else {
            AInfos = TypeInfosCell{};
            // The column described nothing, so the cell is painted and its text read back from the
            // capture. Preparing comes first, for this cell's rectangle. No capture is opened
            // here, unlike in TexteCelluleCapture.
            FDessin->PreparerCelluleCapture(rect);
            TypeInfosCell peinte;
            PeindreCellule(ADrawInfo, ACellule.X, ACellule.Y, rect, TListOkTDrawState{}, peinte);
            QString texte = FDessin->GetTexteCapture();
            if (!texte.isEmpty()) {
                AInfos = TypeInfosCell::CreateDepuisTexte(texte);
            } else if (FDessin->GetImageCapture()) {
                int32_t largeur = 0;
                const TAbstractInfoColonne* c = ColonneAffichee(ACellule.X);
                // Only an image was painted: the owner's hint is tried first, then the replacement
                // text service if one is registered. Column and row are passed 1-based.
                FOwner->DoSurAccederHint(ACellule.X + 1, ACellule.Y - FFixedRows + 1, c ? c->Nom : QString(), largeur,
                                         texte);
                if (texte.isEmpty()) {
                    RefPtr<IFournisseurTexteRemplacementImage> fournisseur;
                    if (TSingletonDictionnaireExtensions::GetDictionnaireExtensions()->TryGet(fournisseur)
                        && fournisseur)
                        texte = fournisseur->GetTexteRemplacement(FDessin->GetImageCapture());
                }
                if (!texte.isEmpty()) AInfos = TypeInfosCell::CreateStd(texte, TAlignment::taLeftJustify, QString());
            }
        }
    }
    if (AType == TypeInfoCellExport::iceParseur && ANormaliser) AInfos.NormaliserTexte();
    // Done last, because the branches above may have replaced AInfos as a whole and with it the
    // position and level.
    AInfos.DefaultsProps(rect, TPoint{ACellule.X, ACellule.Y});
    AInfos.Level = niveau;
}

QString TVelloriaListe::TexteCelluleCapture(TListCoord ACellule, int32_t& ALargeur)
{
    ALargeur = 0;
    // The capture lasts as long as this object, so the width and the text are read before the
    // method returns.
    TCaptureCellules capture(*FDessin, TModeExport::meCalcInfoCell);
    TInfoDessinListe info;
    CalcDrawInfo(info);
    // Reaching the cell below moves the owner's pointers, so they are saved first and restored on
    // the normal path and on the exception path alike.
    FOwner->DoSurSauverPointeurs();
    try {
        TRect rect = CellRect(ACellule.X, ACellule.Y, true);
        TypeFusionCellule fusion;
        if (GetFusionCellule(ACellule, fusion, true)) {
            // A merged cell is painted from its first column over the whole merged rectangle,
            // whichever of its columns was asked for.
            ACellule.X = fusion.ColDebut;
            rect = fusion.Rect;
        }
        FOwner->DoSurAccederAuPremier(ACellule);
        FDessin->PreparerCelluleCapture(rect);
        TypeInfosCell infos;
        PeindreCellule(info, ACellule.X, ACellule.Y, rect, TListOkTDrawState{}, infos);
    } catch (...) {
        FOwner->DoSurRestaurerPointeurs();
        throw;
    }
    FOwner->DoSurRestaurerPointeurs();
    ALargeur = FDessin->GetLargeurCapture();
    return FDessin->GetTexteCapture();
}

int32_t TVelloriaListe::LargeurElementsCellule(const TypeInfosCell& AInfos)
{
    const int32_t boite = FDessin->GetRectElement(AInfos.FCellRect, 1).Width();
    int32_t total = 0, nombre = 0;
    const auto compter = [&](const TElementInfo& e) {
        // Empty elements have no width but are counted for the padding. With an empty single
        // element, two left elements of 16, a picture padding of 4 and a cell padding of 3, the
        // result is 32 + 3 * 4 + 3 = 47.
        ++nombre;
        switch (e.FKind) {
        case TElementInfoKind::pkEmpty: break;
        case TElementInfoKind::pkOrna:
            total += FDessin->GetRectElement(AInfos.FCellRect, int32_t(e.FInfoChar.FRatio)).Width();
            break;
        case TElementInfoKind::pkShapeEF: total += FDessin->GetTailleCoche(); break;
        case TElementInfoKind::pkShapeTxt:
            // Measured only: nothing is drawn on the grid's canvas.
            total += TracerFormeCaractere(FDessin->GetCanvas(), e.FInfoShape.FShape, AInfos.FCellRect,
                                          e.FInfoShape.FColors, e.FInfoShape.FText, e.FInfoShape.FSurface,
                                          e.FInfoShape.FPerimetre, true, false)
                         .FShapeRect.Width();
            break;
        case TElementInfoKind::pkPng: {
            const TGraphic* g = GetImageCache(e.FText);
            total += g ? g->Width() : 0;
            break;
        }
        case TElementInfoKind::pkDrawCtrl: total += e.FDrawCtrl ? e.FDrawCtrl->GetLargeur() : 0; break;
        default: total += boite; break;
        }
    };
    compter(AInfos.FSingleElementInfo);
    for (const TElementInfo& e : AInfos.FLeftElementInfos) compter(e);
    for (const TElementInfo& e : AInfos.FCenterElementInfos) compter(e);
    for (const TElementInfo& e : AInfos.FRightElementInfos) compter(e);
    // With nothing measurable the answer is 0, without the paddings.
    if (total <= 0) return 0;
    return total + nombre * FDessin->GetTitlePicturePadding() + FDessin->GetCellPadding();
}

bool TVelloriaListe::PreparerInfosCellStat(TAbstractInfoColonneBase* AColonne)
{
    int32_t col = -1;
    for (int32_t i = 0; i < FColonnesAffichees.Count(); ++i)
        if (FColonnesAffichees[i] == AColonne) col = i;
    if (col < 0) return false;
    // The analysis is kept on the column and reused until FStatInfosCell is cleared. A result that
    // is empty is not remembered as done, so such a column is analysed again at the next call.
    if (!AColonne->FStatInfosCell.isEmpty()) return true;
    AnalyserColonne(col, TypeInfoCellExport::iceStat);
    // The result arrives in the grid's shared FInfosAnalyse and FTypeAnalyse, and is stored on the
    // column at once, before the analysis of another column can replace it.
    AColonne->FStatInfosCell = FInfosAnalyse;
    AColonne->FStatTypeCell = FTypeAnalyse;
    return true;
}

bool TVelloriaListe::GetInfoCumulLigne(int32_t ARow, TypeInfoCumul& AInfo)
{
    AInfo = TypeInfoCumul{};
    uint32_t article = 0;
    if (!GetNumeroArticle(ARow, article, false)) return false;
    AInfo.NumeroArticle = article;
    const bool reponse = FInterfaceurListe->GetInfosCumul(article, AInfo);
    if (reponse) {
        TypeInfosCell inutile;
        // Displayed columns are asked in order, and the first that completes the information ends
        // the search.
        for (TAbstractInfoColonne* c : FColonnesAffichees.Liste())
            if (c->CompleterInfosCumul(article, AInfo, inutile)) break;
    }
    // Set again because AInfo has been through the calls above. It holds even when the answer is
    // false: GetInfosCellExport uses it to avoid a second lookup.
    AInfo.NumeroArticle = article;
    return reponse;
}

bool TVelloriaListe::GetInfoCumulCellule(int32_t ACol, int32_t ARow, TypeInfoCumul& AInfo, TypeInfosCell& ACell)
{
    AInfo = TypeInfoCumul{};
    ACell = TypeInfosCell{};
    uint32_t article = 0;
    if (!GetNumeroArticle(ARow, article, false)) return false;
    TAbstractInfoColonne* colonne = ColonneAffichee(ACol);
    if (!colonne) return false;
    AInfo.NumeroArticle = article;
    if (!FInterfaceurListe->GetInfosCumul(article, AInfo)) return false;
    AInfo.NumeroArticle = article;
    const bool reponse = colonne->CompleterInfosCumul(article, AInfo, ACell);
    if (!reponse) {
        // The column may have filled part of the cell before declining, so the caller gets an
        // empty one.
        ACell = TypeInfosCell{};
        return false;
    }
    if (FDessin->FAvecColonneCoche) {
        const bool parCellule =
            AInfo.DessinCumul == TypeDessinCumul::dcCellule || AInfo.DessinCumul == TypeDessinCumul::dcCustom;
        // The check column takes grid column 0, so a group drawn across the row starts at column 1
        // at least: -1 becomes 1, 3 stays. Drawn by cell, a negative index is replaced by the
        // level, which also sets the negative indent: level 2 gives 2 for both.
        if (!parCellule) AInfo.CustomColIndex = std::max(AInfo.CustomColIndex, 1);
        else if (AInfo.CustomColIndex < 0) {
            AInfo.CustomColIndex = AInfo.FLevel;
            AInfo.CustomIndentNegatif = AInfo.FLevel;
        }
    }
    if (FOwner->ModeTableur()) AInfo.OptionsCumul.Inclure(TypeOptionCumul::ocSelectionnable);
    return true;
}
