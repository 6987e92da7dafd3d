/*
 * Provides test doubles for the parts a list grid talks to: a sort index, a row source, a column
 * and an owner, with TGrilleEssai to join them to a real grid that paints on recording canvases.
 * Answers come from public fields and functions that a test sets; calls are counted or listed in
 * other fields for the test to read. The grid asks the row source for its index, the index turns
 * positions into article numbers, and the columns answer for those numbers. TIndexOrdre and
 * TSourceTriee replace the fixed order 1..N by one a test can change.
 */
#pragma once
// A grid with column objects and a row source, its painting recorded: the columns answer
// through functions each test sets, the row source shows articles 1..N in order and describes
// the group rows a test declares.
#include "CommunProduits/Affichage/drawing/RecordingCanvas.h"
#include "CommunProduits/Affichage/listsupport/GrilleListe.h"
#include "CommunProduits/Affichage/listsupport/InfoColonne.h"
#include "database/IndexXi.h"

#include <QHash>
#include <QWidget>
#include <functional>

namespace EssaiColonnes {

// Position p shows article p, up to a count; a count of 0 answers nothing.
class TIndexEssai : public TIndexXi
{
    VW_CLASS(TIndexEssai, TIndexXi)
public:
    explicit TIndexEssai(int32_t ANombre) : inherited(nullptr, {}), FNombre(ANombre) {}
    // The step by step walk is not simulated: both methods leave their parameters untouched, and
    // rows are found by position only.
    void Premier(int32_t&, LeafNodeRef&, int64_t&, uint32_t&) override {}
    void Suivant(int32_t&, LeafNodeRef&, int64_t&, uint32_t&) override {}
    uint32_t NumeroAPosition(int32_t APosition) override
    {
        // Positions start at 1 and 0 means no article, so a position outside 1..FNombre answers 0.
        return APosition >= 1 && APosition <= FNombre ? uint32_t(APosition) : 0;
    }
    int32_t PositionDeNumero(uint32_t ANumero) override { return int32_t(ANumero); }
    TArray<uint32_t> TousLesNumeros() override { return {}; }
    int32_t Nombre() override { return FNombre; }

    int32_t FNombre;
};

// A row source with no tree: there are no parents or children, and unfolding answers false. What a
// test may vary, such as keys, group rows or the lack of an index, sits in public fields.
class TInterfaceurEssai : public TAvecInterfaces<TObjetInterfacable, IInterfaceurListe>
{
    VW_CLASS(TInterfaceurEssai, TObjetInterfacable)
public:
    // The source creates its index and frees it in the destructor, so a test must not free FIndex
    // or use it once the source is gone.
    explicit TInterfaceurEssai(int32_t ANombre) : inherited(true), FIndex(NewObject<TIndexEssai>(ANombre)) {}
    ~TInterfaceurEssai() override { FreeObject(FIndex); }

    TSensTri GetSensTri() override { return {1, 1}; }
    void SetSensTri(const TSensTri&) override {}
    bool GetInfosCumul(uint32_t ANumero, TypeInfoCumul& AInfos) override
    {
        // False tells the caller that the article is an ordinary row, and AInfos is left
        // untouched.
        if (!FCumuls.contains(ANumero)) return false;
        AInfos = FCumuls[ANumero];
        return true;
    }
    bool Deployer(uint32_t, bool, bool&, QList<uint32_t>&) override { return false; }
    bool DeployerNumeros(const QList<uint32_t>&, bool, bool&, QList<uint32_t>&) override { return false; }
    bool ToutDeployer(bool, bool&, QList<uint32_t>&) override { return false; }
    bool EstToutDeploye() override { return true; }
    QList<uint32_t> GetListeFils(uint32_t, bool, bool) override { return {}; }
    uint32_t GetNumeroParent(uint32_t) override { return 0; }
    bool AFilsDeNumero(uint32_t) override { return false; }
    // Article 0 is refused, in keeping with its meaning of no article in NumeroAPosition.
    bool ArticleExiste(uint32_t ANumero) override { return ANumero >= 1 && int32_t(ANumero) <= FIndex->FNombre; }
    // A test can make the source answer no index. FIndex itself still exists then, as the other
    // methods read the count from it.
    TIndexXi* GetIndexTri() override { return FAvecIndex ? FIndex : nullptr; }
    void SetIndexTri(TIndexXi*) override {}
    bool GetAffichageArbre() override { return FArbre; }
    void SetAffichageArbre(bool A) override { FArbre = A; }
    TSurModificationInterfaceur GetSurModification() override { return FSurModification; }
    void SetSurModification(TSurModificationInterfaceur AHandler) override { FSurModification = std::move(AHandler); }
    TSurModificationInterfaceur FSurModification;
    TSurLiberationInterfaceur GetSurLiberation() override { return {}; }
    void SetSurLiberation(TSurLiberationInterfaceur) override {}
    TSurChangementColonnes GetSurChangementColonnes() override { return {}; }
    void SetSurChangementColonnes(TSurChangementColonnes) override {}
    IDrawControlManager* GetDrawControlManager() override { return FGestionnaire; }
    void SetDrawControlManager(IDrawControlManager* A) override { FGestionnaire = A; }
    ISelectionManager* GetSelectionManager() override { return FSelection; }
    void SetSelectionManager(ISelectionManager* A) override { FSelection = A; }
    // With FAvecCles, position p holds the key 100 + p, composite {p % 3, 100 + p}; unknown keys
    // are at position 0.
    bool AvecCles() override { return FAvecCles; }
    int32_t PositionDeCle(uint32_t AValeur) override
    {
        // Key 105 gives position 5. A key below 100 gives a negative number once converted and is
        // turned into 0 by the range check.
        const int32_t p = int32_t(AValeur) - 100;
        return FAvecCles && p >= 1 && p <= FIndex->FNombre ? p : 0;
    }
    QList<int32_t> PositionsDeCles(const QList<uint32_t>& AValeurs) override
    {
        QList<int32_t> r;
        // One answer for each key, in the order asked, with 0 for an unknown key, so that callers
        // can match the two lists by index.
        for (uint32_t v : AValeurs) r << PositionDeCle(v);
        return r;
    }
    int32_t PositionDeCleComposee(const QList<uint32_t>& ACle) override
    {
        // A composite key has exactly two parts; another length is simply unknown.
        if (ACle.size() != 2) return 0;
        const int32_t p = PositionDeCle(ACle[1]);
        // The second part finds the position and the first must agree with it: {2, 105} gives 5
        // because 5 % 3 = 2, while {1, 105} gives 0.
        return p > 0 && uint32_t(p % 3) == ACle[0] ? p : 0;
    }
    QList<int32_t> PositionsDeClesComposees(const QList<QList<uint32_t>>& ACles) override
    {
        QList<int32_t> r;
        for (const QList<uint32_t>& c : ACles) r << PositionDeCleComposee(c);
        return r;
    }
    // The inverse of PositionDeCle for positions from 1 to the count; the position itself is not
    // checked, and without keys the answer is 0.
    uint32_t CleDePosition(int32_t APosition) override { return FAvecCles ? uint32_t(100 + APosition) : 0; }
    QList<uint32_t> ClesDePositions(const QList<int32_t>& APositions) override
    {
        QList<uint32_t> r;
        for (int32_t p : APositions) r << CleDePosition(p);
        return r;
    }
    QList<uint32_t> CleComposeeDePosition(int32_t APosition) override
    {
        if (!FAvecCles) return {};
        // Position 5 gives {2, 105}, the pair PositionDeCleComposee turns back into 5. Without
        // keys the list is empty, not a pair of zeros.
        return {uint32_t(APosition % 3), uint32_t(100 + APosition)};
    }
    QList<QList<uint32_t>> ClesComposeesDePositions(const QList<int32_t>& APositions) override
    {
        QList<QList<uint32_t>> r;
        for (int32_t p : APositions) r << CleComposeeDePosition(p);
        return r;
    }

    TIndexEssai*                   FIndex;
    bool                           FAvecIndex = true;
    bool                           FArbre = false;
    QHash<uint32_t, TypeInfoCumul> FCumuls;   // group rows by article
    IDrawControlManager*           FGestionnaire = nullptr;
    ISelectionManager*             FSelection = nullptr;
    bool                           FAvecCles = false;
};

// A column whose answers a test sets.
class TColonneEssai : public TInfoColonne
{
public:
    using TInfoColonne::TInfoColonne;

    bool GetInfosCell(uint32_t ANumero, TListOkTDrawState& AState, TypeInfosCell& AInfosCell) override
    {
        // Counted even when no function is set, so a test can tell a column that was asked and had
        // no answer from one that was not asked.
        ++FAppelsInfos;
        return FInfos ? FInfos(ANumero, AState, AInfosCell) : false;
    }
    void DessinerCellule(int32_t ACol, int32_t ARow, TRect& ARect, TListOkTDrawState AState) override
    {
        // Without a function the cell stays undrawn and the base class is not called.
        if (FDessin) FDessin(ACol, ARow, ARect, AState);
    }
    bool CompleterInfosCumul(uint32_t, TypeInfoCumul&, TypeInfosCell&) override { return FCompleterCumul; }
    bool GetTexteCell(uint32_t ANumero, QString& ATexte) override
    {
        ++FAppelsTexte;
        return FTexte ? FTexte(ANumero, ATexte) : false;
    }
    bool GetVueTexteCell(uint32_t ANumero, QStringView& ATexte) override
    {
        return FVue ? FVue(ANumero, ATexte) : false;
    }
    bool GetTexteExportCell(uint32_t ANumero, QString& ATexte, bool& AHtml) override
    {
        // When no test function is set the base class decides, so its own rule for the copied text
        // is what gets tested.
        if (!FTexteExport) return TInfoColonne::GetTexteExportCell(ANumero, ATexte, AHtml);
        // Cleared first, so a function that gives plain text need not touch AHtml.
        AHtml = false;
        return FTexteExport(ANumero, ATexte, AHtml);
    }
    TypeDrawCell GenreCellules() const override { return FGenrePromis; }
    void DessinerCumulPersonnalise(uint32_t, const TRect&, const TRect&, TListOkTDrawState,
                                   const TypeInfoCumul&) override
    {
        ++FAppelsCumulPerso;
    }

    // The bottom rows' cells and titles draw the text FFixedBas gives.
    void DessinerFixedBottomRowTitre(int32_t ACol, int32_t ARow, const TRect& ARect, TListOkTDrawState) override
    {
        // The column reaches the canvas through its list, so one not yet attached to a grid draws
        // nothing.
        if (FFixedBas && Liste()) Liste()->Dessin().GetCanvas().TextRect(ARect, ARect.Left, ARect.Top, FFixedBas(ACol, ARow, true));
    }
    void DessinerFixedBottomRow(int32_t ACol, int32_t ARow, const TRect& ARect, TListOkTDrawState AState) override
    {
        // Recorded before the function is looked at, so the list holds the cells that were asked
        // for even when no text is drawn.
        FBasDessines.append({ACol, ARow});
        if (FFixedBas && Liste()) Liste()->Dessin().GetCanvas().TextRect(ARect, ARect.Left, ARect.Top, FFixedBas(ACol, ARow, false));
        // Called after the text, so the controls it places come on top of it or beside it.
        if (FControleBas) FControleBas(ACol, ARow, ARect, AState);
    }

    // Serves both the titles and the cells of the bottom rows; ATitre tells which one is asked
    // for.
    std::function<QString(int32_t ACol, int32_t ARow, bool ATitre)> FFixedBas;
    // Places the in-cell controls of a bottom-row cell.
    std::function<void(int32_t ACol, int32_t ARow, const TRect&, TListOkTDrawState)> FControleBas;
    QList<TListCoord> FBasDessines;
    std::function<bool(uint32_t, TListOkTDrawState&, TypeInfosCell&)> FInfos;
    // A plain text given alone; unset: the column gives none that way.
    std::function<bool(uint32_t, QString&)> FTexte;
    int32_t FAppelsTexte = 0;
    // The same text where it lies; unset: FTexte is asked.
    std::function<bool(uint32_t, QStringView&)> FVue;
    // The copy's text given alone (AHtml: the cell's HTML); unset: the plain text of FTexte.
    std::function<bool(uint32_t, QString&, bool&)> FTexteExport;
    std::function<void(int32_t, int32_t, TRect&, TListOkTDrawState)>  FDessin;
    bool    FCompleterCumul = true;
    // What GenreCellules promises about the column's cells. It is independent of FInfos, so a test
    // that sets one has to keep the other in agreement.
    TypeDrawCell FGenrePromis = TypeDrawCell::dwDefault;
    int32_t FAppelsInfos = 0;
    int32_t FAppelsCumulPerso = 0;
};

// The owner: records the cells it is told about and the row walk.
class TProprietaireEssai : public TProprietaireGrilleListe
{
public:
    void DoOnDrawCell(int32_t ACol, int32_t ARow, const TRect&, TListOkTDrawState) override
    {
        FCellulesDessinees.append({ACol, ARow});
    }
    // Saving adds an S and restoring an R to one string, so the order and the pairing can be
    // checked together, as in "SRSR" for two full pairs.
    void DoSurSauverPointeurs() override { FPointeurs += QStringLiteral("S"); }
    void DoSurRestaurerPointeurs() override { FPointeurs += QStringLiteral("R"); }
    bool DoSurAccederHint(int32_t, int32_t, const QString&, int32_t&, QString& ATexte) override
    {
        ATexte = FTexteHint;
        return true;
    }

    // A panel with fixed bottom rows, when a test gives one.
    QWidget* Panneau() const override { return FPanneau; }
    // The same canvas serves for painting and for display. Without FCanvasBas both pointers become
    // null and the answer is false, which stands for a panel with no bottom rows to paint.
    bool CanevasFixedBottomRows(TCanvas*& ACanvas, TCanvas*& ACanvasAffichage) override
    {
        ACanvas = FCanvasBas;
        ACanvasAffichage = FCanvasBas;
        return FCanvasBas != nullptr;
    }
    bool DessineSurFixedBottomRows(const TDrawControl*) const override { return FCanvasBas != nullptr; }
    TPoint GetOrigineFixedBottomRows() const override { return FOrigineBas; }
    bool ZonesFixesAPeindre() const override { return FZonesAPeindre; }
    // Only raises the flag; nothing in this class lowers it, so a test resets FZonesAPeindre
    // itself between two steps.
    void SetZonesFixesAPeindre() override { FZonesAPeindre = true; }
    void RepeindreZonesFixes() override { ++FRepeintes; }
    void MontrerZonesFixes(TDrawControl*) override { ++FMontrees; }
    void AjusterCellulesFixedBottomRows() override { ++FAjustees; }

    QList<TListCoord> FCellulesDessinees;
    QString           FPointeurs;
    QString           FTexteHint;
    QWidget*          FPanneau = nullptr;
    TCanvas*          FCanvasBas = nullptr;
    TPoint            FOrigineBas;
    bool              FZonesAPeindre = false;
    int32_t           FRepeintes = 0;
    int32_t           FMontrees = 0;
    int32_t           FAjustees = 0;
};

// A real grid in an unshown window, with what it paints recorded as primitives instead of pixels.
// The window and the owner are declared first because the grid is built with their addresses and
// must be destroyed before them.
struct TGrilleEssai
{
    QWidget FFenetre;
    TProprietaireEssai FOwner;
    TVelloriaListe FGrille{&FOwner, &FFenetre};
    TRecordingCanvas FCanvas{Rect(0, 0, 2000, 1000)};
    TRecordingCanvas FCanvasFenetre{Rect(0, 0, 2000, 1000)};
    RefPtr<IInterfaceurListe> FSource;
    TInterfaceurEssai* FInterfaceur = nullptr;

    // ANombreColonnes columns "C0".."Cn" of 100 pixels, one title row, rows of 30 pixels.
    explicit TGrilleEssai(int32_t ANombreColonnes = 4, int32_t ANombreLignes = 6)
    {
        FGrille.SetDefaultRowHeight(30);
        FGrille.SetDefaultColWidth(100);
        // The size is set before the columns exist; Ajouter then fills the column tables without
        // changing the count, so a column added later by a test needs the grid's count raised as
        // well.
        FGrille.ChangeSize(ANombreColonnes, ANombreLignes, false);
        FGrille.SetFixedCols(0);
        FGrille.SetFixedRows(1);
        FGrille.ReinitialiserZoom();
        FGrille.resize(2000, 1000);
        // The cells' drawing and the window each get a canvas of their own, so a test can tell
        // what went into the image from what went straight to the window.
        FGrille.Dessin().SetCanvasImage(&FCanvas);
        FGrille.SetCanvasFenetre(&FCanvasFenetre);
        FGrille.Dessin().PreparerFonteCellule();
        for (int32_t i = 0; i < ANombreColonnes; ++i) Ajouter(QStringLiteral("C%1").arg(i));
    }

    // Fills the three tables directly instead of calling AjouterColonne, so the steps that method
    // would do, the link to the list and the number, are done here by hand.
    TColonneEssai* Ajouter(const QString& ANom)
    {
        auto* c = new TColonneEssai(ANom, 100, QString());
        c->SetListe(&FGrille);
        // Read before the column is added, so the first one gets number 1.
        c->Numero = FGrille.Colonnes().Count() + 1;
        c->Autorisee = true;
        FGrille.Colonnes().Add(c);
        FGrille.ToutesColonnes().Add(c);
        FGrille.ColonnesAffichees().Add(c);
        return c;
    }
    TColonneEssai* Colonne(int32_t I) { return static_cast<TColonneEssai*>(FGrille.ColonneAffichee(I)); }

    // A row source of ANombre articles.
    TInterfaceurEssai* Source(int32_t ANombre)
    {
        FInterfaceur = NewObject<TInterfaceurEssai>(ANombre);
        // FSource holds the reference that keeps the source alive; FInterfaceur is only a typed
        // pointer to the same object. A second call replaces both, so a pointer kept from the
        // first one should no longer be used.
        FSource = FInterfaceur;
        FGrille.SetInterfaceurListe(FInterfaceur);
        return FInterfaceur;
    }

    TInfoDessinListe Info() const
    {
        TInfoDessinListe info;
        FGrille.CalcDrawInfo(info);
        return info;
    }
    // Paints every cell of a row as the paint loop does, the last drawn column last.
    void PeindreLigne(int32_t ARow, TListOkTDrawState AState = {})
    {
        // Computed once for the whole row, so painting must not change the widths or the scrolling
        // on the way.
        const TInfoDessinListe info = Info();
        for (int32_t c = 0; c < FGrille.ColCount(); ++c) {
            TypeInfosCell infos;
            FGrille.PeindreCellule(info, c, ARow, FGrille.CellRect(c, ARow), AState, infos);
        }
    }
    std::vector<TRecordedPrimitive> Du(TRecordedPrimitive::Genre AGenre) const { return FCanvas.DuGenre(AGenre); }
    std::vector<TRecordedPrimitive> Textes() const
    {
        // The TextOut records come first and the TextRect ones after them, so the result is
        // grouped by kind and does not follow the order of painting.
        auto t = Du(TRecordedPrimitive::Genre::TextOut);
        auto r = Du(TRecordedPrimitive::Genre::TextRect);
        t.insert(t.end(), r.begin(), r.end());
        return t;
    }
};

// A sort index whose order a test (or the screen's re-sort) sets.
class TIndexOrdre : public TIndexXi
{
    VW_CLASS(TIndexOrdre, TIndexXi)
public:
    TIndexOrdre() : inherited(nullptr, {}) {}
    void Premier(int32_t&, LeafNodeRef&, int64_t&, uint32_t&) override {}
    void Suivant(int32_t&, LeafNodeRef&, int64_t&, uint32_t&) override {}
    uint32_t NumeroAPosition(int32_t APosition) override
    {
        // With FOrdre = {3, 1, 2}, position 1 gives article 3; positions start at 1 and those
        // outside the list give 0.
        return APosition >= 1 && APosition <= int32_t(FOrdre.size()) ? FOrdre[size_t(APosition - 1)] : 0;
    }
    int32_t PositionDeNumero(uint32_t ANumero) override
    {
        const auto it = std::find(FOrdre.begin(), FOrdre.end(), ANumero);
        // The inverse of NumeroAPosition: in {3, 1, 2} article 2 is at position 3. An article not
        // in the list gives 0, and for a duplicate the first place answers.
        return it == FOrdre.end() ? 0 : int32_t(it - FOrdre.begin()) + 1;
    }
    TArray<uint32_t> TousLesNumeros() override { return TArray<uint32_t>(std::span<const uint32_t>(FOrdre)); }
    int32_t Nombre() override { return int32_t(FOrdre.size()); }
    // Article numbers in display order. Tests write to it directly, and the grid is not told of
    // the change.
    std::vector<uint32_t> FOrdre;
};

// A row source in that order, with the parents a test declares.
class TSourceTriee : public TInterfaceurEssai
{
    VW_CLASS(TSourceTriee, TInterfaceurEssai)
public:
    // The order starts as 1..N. The base class keeps its own index of ANombre articles, which
    // still answers for existence and keys, so reordering FOrdre changes neither.
    explicit TSourceTriee(int32_t ANombre) : inherited(ANombre), FOrdre(NewObject<TIndexOrdre>())
    {
        for (int32_t i = 1; i <= ANombre; ++i) FOrdre->FOrdre.push_back(uint32_t(i));
    }
    ~TSourceTriee() override { FreeObject(FOrdre); }
    // Gives the ordered index whatever FAvecIndex says, unlike the base class.
    TIndexXi* GetIndexTri() override { return FOrdre; }
    // An article with no declared parent gives 0, which means it is at the top level.
    uint32_t GetNumeroParent(uint32_t ANumero) override { return FParents.value(ANumero, 0); }
    TSensTri GetSensTri() override { return FSens; }
    // Only stores the direction; FOrdre keeps its order until someone rewrites it.
    void SetSensTri(const TSensTri& A) override { FSens = A; }

    TIndexOrdre* FOrdre;
    QHash<uint32_t, uint32_t> FParents;
    TSensTri FSens{1, 1};
};

}   // namespace EssaiColonnes
