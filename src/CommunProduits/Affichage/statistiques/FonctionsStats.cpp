/*
 * Shows a small grid of functions computed over statistics that the data source has already
 * collected. Actualiser is the centre: it rebuilds the columns from FDonnees, then fills FLignes
 * with one group row per level and a row per function under it, and last sizes the grid. Columns
 * come before rows because the displayed columns decide which results are computed. When the grid
 * needs a cell, TInfoColStat goes back through the form to FLignes and reads the result map shared
 * by the rows. A grid selection travels the other way, from cell to row to result, and ends in a
 * call to the data source.
 */
#include "CommunProduits/Affichage/statistiques/FonctionsStats.h"

#include "CommunProduits/Affichage/boutons/PanelTitre.h"
#include "CommunProduits/Affichage/boutons/VWRadioCheck.h"
#include "CommunProduits/Affichage/skinliste/SkinListe.h"

#include <QVBoxLayout>
#include <algorithm>
#include <set>

namespace {

// Gives the caption used for a kind of cell, both as a column's first long title and as the
// heading of a group of columns. A kind that is not listed gives an empty string.
QString TitreType(TypeDrawCell AType)
{
    switch (AType) {
    case TypeDrawCell::dwDefault: return QStringLiteral("Fonctions");
    case TypeDrawCell::dwNombre: return QStringLiteral("Nombre");
    case TypeDrawCell::dwDate: return QStringLiteral("Date");
    case TypeDrawCell::dwTime: return QStringLiteral("Heures");
    case TypeDrawCell::dwDuree: return QStringLiteral("Volume horaire");
    case TypeDrawCell::dwValTexte: return QStringLiteral("Valeur");
    default: return {};
    }
}

}   // namespace

// ---- TXiLignesAffichage ----------------------------------------------------------------------

TXiLignesAffichage::TXiLignesAffichage()
{
    DefinirChamps(QStringLiteral("FNumeroPere"), QString(), QStringLiteral("FEstDeploye"), QStringLiteral("FChampTri"),
                  QStringLiteral("FVisible"));
}

// Orders rows by group rank first and by function second, so the function rows of rank 1 stay
// together ahead of those of rank 2 whatever their function.
int32_t TXiLignesAffichage::ComparerPourTri(const TLigneAffichage& A, const TLigneAffichage& B)
{
    if (A.FRangAffiche != B.FRangAffiche) return A.FRangAffiche < B.FRangAffiche ? -1 : 1;
    if (A.FFuncType != B.FFuncType) return A.FFuncType < B.FFuncType ? -1 : 1;
    return 0;
}

// Answers true only for a group row. A function row, or a number that cannot be read, returns
// false and leaves AInfos untouched.
bool TXiLignesAffichage::GetInfosCumul(uint32_t ANumero, TypeInfoCumul& AInfos)
{
    TLigneAffichage l;
    if (!LireArticle(ANumero, l) || !l.FCumul) return false;
    AInfos = TypeInfoCumul::CreateLigneSeule(l.FEstDeploye, TypeDessinCumul::dcLigne);
    AInfos.Texte = l.FLevelString;
    return true;
}

// ---- TInfoColStat ----------------------------------------------------------------------------

TInfoColStat::TInfoColStat(TypeDrawCell AType, TFormFonctionsStats* AForm, int32_t AIndexOrigine)
    : TInfoColonne(QString::number(AForm->ListeFunc()->GetNombreColonnes()), 150, QString()), FType(AType),
      FForm(AForm), FIndexColOrigine(AIndexOrigine)
{
    // This title is provisional: Actualiser replaces it with the source column's own title when
    // the source knows that column.
    TitreLong = TitreType(AType);
    NombreMinChar = 12;
    NombreMaxChar = 20;
}

// Returns false only when the row cannot be read. A row without a result for this column still
// returns true, with an empty cell, so a gap in the results is not treated as a missing row.
bool TInfoColStat::GetInfosCell(uint32_t ANumero, TListOkTDrawState&, TypeInfosCell& AInfosCell)
{
    TLigneAffichage l;
    if (!FForm->Lignes()->LireArticle(ANumero, l)) return false;
    // The names column is settled first because it has no entry of its own in the result map.
    if (FType == TypeDrawCell::dwDefault) {
        AInfosCell = TypeInfosCell::CreateStd(TFormFonctionsStats::NomFonction(l.FFuncType), TAlignment::taLeftJustify, {});
        return true;
    }
    // A group row shows its rank, stretched over the full column count, instead of a result.
    if (l.FCumul) {
        AInfosCell = TypeInfosCell::CreateStd(QString::number(l.FRangAffiche), TAlignment::taLeftJustify, {});
        AInfosCell.ColSpan = FForm->ListeFunc()->GetColCount();
        return true;
    }
    // Reset before the lookups, since the two early returns below hand this blank cell to the
    // grid.
    AInfosCell = TypeInfosCell{};
    if (!l.FFuncResults) return true;
    const auto it = l.FFuncResults->constFind(FIndexColOrigine);
    if (it == l.FFuncResults->cend()) return true;
    // A result holds one ready cell per function, and the row's function is the index into it.
    AInfosCell = (*it)[size_t(l.FFuncType)];
    // The grouped column is drawn as a total. The cell is rebuilt from its text alone, so whatever
    // else it carried is dropped; ListeFuncSurSelection therefore reads positions from the result
    // map and not from the displayed cell.
    if (FIndexColOrigine == -1)
        AInfosCell = TypeInfosCell::CreateTotal(AInfosCell.ToString(TypeInfoCellExport::iceStat), TypeTotalStyle::tsAverage);
    return true;
}

// ---- TFormFonctionsStats ---------------------------------------------------------------------

TFormFonctionsStats::TFormFonctionsStats(QObject* AOwner, IDataSourceListe* ASource)
    : TAvecInterfaces<TVWSkinForm, IFicheStats>(AOwner, 1), FSource(ASource), FLignes(NewObject<TXiLignesAffichage>())
{
    setWindowTitle(QStringLiteral("Graphique"));
    resize(554, 219);
    SetSansBordure(true);
    SetMaximiser(false);
    SetKeyPreview(true);
    SetPosition(TPosition::poDesigned);
    auto* colonne = new QVBoxLayout(Contenu());
    colonne->setContentsMargins(0, 0, 0, 0);
    colonne->setSpacing(0);
    FPanelTitre = new TVWPanelTitre(Contenu());
    FPanelTitre->setObjectName(QStringLiteral("PanelTitre"));
    FPanelTitre->setFixedHeight(26);
    FPanelTitre->SetBoutonAide(true);
    colonne->addWidget(FPanelTitre);
    FCBSepLvl = new TVWCheckBox(FPanelTitre);
    FCBSepLvl->setObjectName(QStringLiteral("CBSepLvl"));
    FCBSepLvl->SetCaption(QStringLiteral("Détailler par niveau"));
    FCBSepLvl->SetAutoSize(true);
    FCBSepLvl->OnClick = Methode<&TFormFonctionsStats::CBSepColClick>(this);
    FListeFunc = new TVWSkinListe(Contenu());
    FListeFunc->setObjectName(QStringLiteral("ListeFunc"));
    colonne->addWidget(FListeFunc, 1);
    FListeFunc->SetDefaultMinColWidth(5);
    TOkTOptions okt;
    okt.Inclure(TOkTOption::AvecMultiSelec);
    okt.Inclure(TOkTOption::AvecSelectionFixedCol);
    FListeFunc->SetOkTOptions(okt);
    TListOptions options;
    for (TListOption o : {TListOption::goFixedVertLine, TListOption::goFixedHorzLine, TListOption::goVertLine,
                          TListOption::goHorzLine, TListOption::goCellSelect, TListOption::goThumbTracking})
        options.Inclure(o);
    FListeFunc->SetOptions(options);
    FListeFunc->SetShowHintTitre(true);
    FListeFunc->SurSelection = [this](QObject* S) { ListeFuncSurSelection(S); };

    // Creation.
    if (RefPtr<IDataAccess> acces = Interroger<IDataAccess>(FSource.Get())) {
        // Both pointers refer to containers held by the source. They stay null if the source does
        // not offer IDataAccess, and Actualiser then builds the names column alone and shows no
        // rows.
        FDonnees = acces->GetDonnees();
        FCellules = acces->GetCellules();
    }
    FPanelTitre->AjouterControle(FCBSepLvl, 0, 5);
    // Hidden until Actualiser finds more than one level, as the check box has nothing to detail
    // before that.
    FPanelTitre->hide();
    FListeFunc->SetInterfaceurListe(FLignes->Interfaceur());
}

TFormFonctionsStats::~TFormFonctionsStats()
{
    // The grid is a child widget and is destroyed after this body has run, so it must let go of
    // the rows before they are emptied and freed.
    FListeFunc->SetInterfaceurListe(nullptr);
    FLignes->Vider();
    FreeObject(FLignes);
}

QString TFormFonctionsStats::NomFonction(TFuncType AType)
{
    switch (AType) {
    case TFuncType::ftMin: return QStringLiteral("Min");
    case TFuncType::ftMax: return QStringLiteral("Max");
    case TFuncType::ftSum: return QStringLiteral("Somme");
    case TFuncType::ftAvg: return QStringLiteral("Moyenne");
    case TFuncType::ftCnt: return QStringLiteral("Occurence");
    }
    // Reached only by a value outside the enumerators above.
    return {};
}

// Rows are created by Actualiser alone, and only for levels with at least one result, so this is
// false until a refresh has found something to compute.
bool TFormFonctionsStats::AvecDonnees()
{
    return FLignes->NbArticles() > 0;
}

void TFormFonctionsStats::CBSepColClick(QObject*)
{
    // A full rebuild is needed because the box changes which levels are computed, not just which
    // rows are visible.
    Actualiser();
}

// Rebuilds the whole page in a fixed order: columns and levels from the data, then rows from the
// displayed columns, then row heights and form size. Nothing is kept from the previous refresh
// except the state of the check box.
void TFormFonctionsStats::Actualiser()
{
    FNomsNiveaux = FSource->GetNomsNiveaux();
    // The flag decides whether this call closes the update at the end, so an early return added
    // further down would have to call EndUpdate under the same condition.
    const bool crochet = FListeFunc->BeginUpdate();
    FListeFunc->ViderColonnes();
    FListeFunc->AjouterColonne(TInfoColStat::CreateCol(TypeDrawCell::dwDefault, this, 0));
    std::set<int32_t> niveaux;
    if (FDonnees) {
        for (int32_t k = 0; k < TraitsEnum<TypeDrawCell>::Nombre; ++k) {
            // A kind with no cells in the selection gets no column.
            if (FDonnees->FNombreParType[size_t(k)] == 0) continue;
            const auto genre = TypeDrawCell(k);
            // A set gives each source column once and in ascending order, however many cells it
            // contributed.
            std::set<int32_t> colonnes;
            TParcoursIndexXi p = FDonnees->Parcours();
            while (p.Suivant()) {
                const TLigneData& l = FDonnees->Valeurs(p.FNumero);
                if (l.FType == genre) colonnes.insert(l.FColonne);
                // Levels are gathered from every record walked, not just those of the current
                // kind, because the level list is common to the whole grid.
                niveaux.insert(l.FLevel);
            }
            const bool groupe = colonnes.size() > 1;
            for (int32_t c : colonnes) {
                // The constructor names the column after the current column count. Each column
                // must therefore be added before the next is created, or two of them would get the
                // same name.
                TInfoColStat* col = TInfoColStat::CreateCol(genre, this, c);
                FListeFunc->AjouterColonne(col);
                // The group is identified by the kind's number, k. A kind found in a single source
                // column gets no group heading.
                if (groupe) FListeFunc->Liste()->AjouterColonneAuGroupe(col->Nom, k, 0, TitreType(genre));
                if (TAbstractInfoColonne* source = FSource->GetColonne(c)) col->TitreLong = source->TitreLong;
            }
            // One extra column, with index -1, covers the kind as a whole. For example, numbers
            // found in columns 2 and 5 give three columns, 2, 5 and -1, under one heading
            // "Nombre".
            if (groupe) {
                TInfoColStat* col = TInfoColStat::CreateCol(genre, this, -1);
                FListeFunc->AjouterColonne(col);
                FListeFunc->Liste()->AjouterColonneAuGroupe(col->Nom, k, 0, QString());
                col->TitreLong = QStringLiteral("Calculs groupés");
            }
        }
    }
    const bool plusieurs = niveaux.size() > 1;
    if (plusieurs) FPanelTitre->show();
    FCBSepLvl->setEnabled(plusieurs);
    FListeFunc->SetAvecBouton(TypeBoutonInterne::bDeploiement, FCBSepLvl->Checked());
    // Without detail, one pass with level -1 replaces the real levels. This comes after the test
    // on their number, which must see the levels actually found.
    if (!FCBSepLvl->Checked()) niveaux = {-1};

    FLignes->Vider();
    // The names column is always present, so a count of 1 means there is nothing to compute.
    if (FListeFunc->GetNombreColonnes() > 1) {
        // The set is ascending, so levels 0, 1 and 2 are walked as 1, 2, 0 once the next step has
        // moved 0.
        QList<int32_t> ordre(niveaux.begin(), niveaux.end());
        // Level 0 (the rows outside any group) comes last.
        if (const qsizetype i = ordre.indexOf(0); i >= 0) ordre.append(ordre.takeAt(i));
        for (int32_t j = 0; j < ordre.size(); ++j) {
            TLigneAffichage groupe;
            groupe.FRangAffiche = j + 1;
            groupe.FLevelString = j < FNomsNiveaux.size() ? FNomsNiveaux[j] : QString();
            groupe.FCumul = true;
            // Allocated once per group; the function rows copied from this record below share the
            // same map instead of duplicating it.
            groupe.FFuncResults = std::make_shared<TResultatsParColonne>();
            for (int32_t i = 0; i < FListeFunc->Liste()->ColonnesAffichees().Count(); ++i) {
                auto* col = static_cast<TInfoColStat*>(FListeFunc->Liste()->ColonneAffichee(i));
                TFuncResult r;
                // CalculerFonctions can refuse a column for this level. No entry is then stored,
                // and GetInfosCell shows a blank cell.
                if (col->FType != TypeDrawCell::dwDefault && FDonnees
                    && FDonnees->CalculerFonctions(col->FType, col->FIndexColOrigine, ordre[j], r))
                    groupe.FFuncResults->insert(col->FIndexColOrigine, r);
            }
            // A level without any result leaves no rows, but its rank stays used: ranks can jump
            // from 1 to 3.
            if (groupe.FFuncResults->isEmpty()) continue;
            // The group row is created first because its number is the parent link of the function
            // rows.
            const uint32_t pere = FLignes->Creer(groupe);
            for (int32_t f = 0; f < TraitsEnum<TFuncType>::Nombre; ++f) {
                TLigneAffichage l = groupe;
                l.FCumul = false;
                l.FNumeroPere = pere;
                l.FFuncType = TFuncType(f);
                FLignes->Creer(l);
            }
        }
        FLignes->GetIndexVisibles();
    }
    const int32_t lignes = FLignes->NombreLignes();
    FListeFunc->setVisible(lignes > 0);
    if (lignes > 0) {
        // The fixed row count is still that of the last refresh, so this restores the row which
        // that refresh may have collapsed to height 0. After SetFixedRows the index could
        // designate another row.
        FListeFunc->SetRowHeights(FListeFunc->GetFixedRows(), FListeFunc->GetDefaultRowHeight());
        // Column groups add a second heading row above the titles.
        FListeFunc->SetFixedRows(FListeFunc->Liste()->AGroupesColonnes() ? 2 : 1);
        FListeFunc->AffecterNombreLignes(lignes, 0, 0);
        FListeFunc->AjusterLargeursColonnes();
        FListeFunc->SetFixedCols(1);
        // Without detail there is a single group, so its header row, the first after the fixed
        // rows, says nothing useful and is given height 0 below.
        const bool detail = FCBSepLvl->Checked() && plusieurs;
        FListeFunc->SetRowHeights(FListeFunc->GetFixedRows(), detail ? FListeFunc->GetDefaultRowHeight() : 0);
    }
    // The list wants its ideal height, capped at ten rows: with rows of 20 and lines of 1 the cap
    // is 210. A free-standing form then grows or shrinks by the difference from the list's current
    // height, which leaves the title panel's share unchanged.
    const int32_t h = std::min(10 * (FListeFunc->GetDefaultRowHeight() + FListeFunc->GetListLineWidth()),
                               FListeFunc->GetHauteurIdeale());
    // Docked in a page, the page's layout sizes the form.
    if (isWindow()) resize(width(), height() + (h - FListeFunc->height()));
    if (crochet) FListeFunc->EndUpdate();
}

// Collects the source positions of the selected minimum and maximum cells. Cells that do not
// qualify are skipped one by one, so a mixed selection still highlights those that do.
void TFormFonctionsStats::ListeFuncSurSelection(QObject*)
{
    QList<TPoint> points;
    TVelloriaListe* grille = FListeFunc->Liste();
    for (const TListCoord& c : grille->CellulesSelectionnees().Items()) {
        auto* col = dynamic_cast<TInfoColStat*>(grille->ColonneAffichee(c.X));
        uint32_t article = 0;
        if (!col || !grille->GetNumeroArticle(c.Y, article, false)) continue;
        TLigneAffichage l;
        if (!FLignes->LireArticle(article, l) || l.FCumul) continue;
        // A sum, an average or a count does not come from one particular cell, so there is no
        // position to show.
        if (l.FFuncType != TFuncType::ftMin && l.FFuncType != TFuncType::ftMax) continue;
        // The row's own map is the fallback; the parent's is preferred when the parent can be
        // read. Actualiser makes both point to the same map.
        std::shared_ptr<TResultatsParColonne> resultats = l.FFuncResults;
        if (l.FNumeroPere != 0) {
            TLigneAffichage pere;
            if (FLignes->LireArticle(l.FNumeroPere, pere)) resultats = pere.FFuncResults;
        }
        if (!resultats) continue;
        const auto it = resultats->constFind(col->FIndexColOrigine);
        if (it == resultats->cend()) continue;
        points.append((*it)[size_t(l.FFuncType)].FCellPos);
    }
    // Called even when no point was collected, so the source also learns that the selection holds
    // none.
    FSource->MettreEnEvidenceCellules(points);
}
