// The grid's column objects and their groups, and the cell-information operations: what a
// cell holds is only ever reached through them.
#include "CommunProduits/Affichage/listsupport/GrilleListe.h"

#include "CommunProduits/Affichage/drawing/FormesCaractere.h"
#include "CommunProduits/Affichage/html/GestionCacheImages.h"
#include "CommunProduits/Affichage/listsupport/DrawControl.h"
#include "core/DictionnaireExtensions.h"
#include "database/IndexXi.h"

#include <algorithm>
#include <map>

// ---------------------------------------------------------------- columns

void TVelloriaListe::SetColonneAfficheeParNumero(int32_t ANumero, bool AAffichee)
{
    TAbstractInfoColonne* c = FToutesColonnes.GetByNumero(ANumero);
    if (!c) return;
    const bool affichee = FColonnesAffichees.IndexOf(c) >= 0;
    if (affichee == AAffichee) return;
    if (AAffichee) FColonnesAffichees.Add(c);
    else FColonnesAffichees.Extract(c);
    AppliquerColonnes();
}

int32_t TVelloriaListe::ValeurZoomeeDPI96(int32_t AValeur) const { return FDessin->ValeurZoomeeDPI(AValeur); }

// ---------------------------------------------------------------- groups

bool TVelloriaListe::GetGroupeDeColonne(const QString& ANom, TGroupeColonne& AGroupe, int32_t ARow) const
{
    for (const TGroupeColonne& g : FGroupesColonnes)
        if (g.Row == ARow && g.NomsColonnes.Contains(ANom)) {
            AGroupe = g;
            return true;
        }
    return false;
}

bool TVelloriaListe::GetGroupeParID(int32_t AID, TGroupeColonne& AGroupe, int32_t ARow) const
{
    for (const TGroupeColonne& g : FGroupesColonnes)
        if (g.ID == AID && g.Row == ARow) {
            AGroupe = g;
            return true;
        }
    return false;
}

void TVelloriaListe::SetGroupe(const TGroupeColonne& AGroupe)
{
    if (AGroupe.Index >= 0 && AGroupe.Index < FGroupesColonnes.size()) FGroupesColonnes[AGroupe.Index] = AGroupe;
}

int32_t TVelloriaListe::AjouterColonneAuGroupe(const QString& ANom, int32_t AID, int32_t ARow, const QString& ATitre)
{
    TGroupeColonne g;
    if (GetGroupeParID(AID, g, ARow)) {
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

int32_t TVelloriaListe::CalculerRectGroupe(const QString& ANom, int32_t AC, TRect& ARect, int32_t ARow)
{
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
        for (int32_t i = col - 1; dansLeGroupe(i) && !ColonneAffichee(i)->IsListBreaker(); --i)
            ARect.Left -= GetColWidths(i) + w;
        for (int32_t i = col + 1; dansLeGroupe(i); ++i) {
            if (ColonneAffichee(i)->IsListBreaker()) {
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
            if (r >= ARow) return 0;
            derniereAvecGroupe = r;
        }
    }
    for (int32_t r = derniereAvecGroupe + 1; r < ARow; ++r) ARect.Top -= GetRowHeights(r) + info.LargeurLigneH;
    for (int32_t r = ARow + 1; r < titres; ++r) ARect.Bottom += GetRowHeights(r) + info.LargeurLigneH;
    return 0;
}

// ---------------------------------------------------------------- row source and cells

void TVelloriaListe::SetInterfaceurListe(IInterfaceurListe* AInterfaceur)
{
    FInterfaceurListe = AInterfaceur;
    if (AInterfaceur) AInterfaceur->SetDrawControlManager(this);
    InvaliderListe();
}

bool TVelloriaListe::GetNumeroArticle(int32_t ARow, uint32_t& AArticle, bool AArbreSeulement) const
{
    AArticle = 0;
    if (ARow < FFixedRows || !FInterfaceurListe) return false;
    TIndexXi* index = FInterfaceurListe->GetIndexTri();
    if (!index) return false;
    if (AArbreSeulement && !FInterfaceurListe->GetAffichageArbre()) return false;
    AArticle = index->NumeroAPosition(ARow - FFixedRows + 1);
    return AArticle > 0;
}

bool TVelloriaListe::GetInfosCellule(int32_t ACol, int32_t ARow, const TRect& ARect, TypeInfosCell& AInfos)
{
    AInfos = TypeInfosCell::DefaultInfoCell(ARect, TPoint{ACol, ARow});
    uint32_t article = 0;
    if (!GetNumeroArticle(ARow, article, false)) return false;
    TAbstractInfoColonne* colonne = ColonneAffichee(ACol);
    if (!colonne) return false;
    TListOkTDrawState etat;
    FDansGetInfosCell = true;
    bool reponse = false;
    try {
        reponse = colonne->GetInfosCell(article, etat, AInfos);
    } catch (...) {
        FDansGetInfosCell = false;
        throw;
    }
    FDansGetInfosCell = false;
    if (reponse) {
        AInfos.DefaultsProps(ARect, TPoint{ACol, ARow});
        if (!AInfos.NonEditable) AInfos.NonEditable = etat.Contient(TOkTDrawState::gdNotEditable);
    }
    return reponse;
}

void TVelloriaListe::AppliquerEtatInfosCell(const TypeInfosCell& AInfos, TListOkTDrawState& AState) const
{
    if (AInfos.Alterne) AState.Inclure(FEtatAlterne);
    if (AInfos.NonEditable) AState.Inclure(TOkTDrawState::gdNotEditable);
}

int32_t TVelloriaListe::GetColSpan(TListCoord ACellule)
{
    TypeInfoCumul cumul;
    TypeInfosCell cellule;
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
    int32_t c = ADepuisDebut ? (fixe ? 0 : FFixedCols) : ACellule.X;
    while (c <= ACellule.X) {
        const int32_t s = GetColSpan({c, ACellule.Y});
        if (s > 0 && c + s - 1 >= ACellule.X) {
            int32_t fin = c + s - 1;
            if (fin > FColCount - 1) {
                fin = FColCount - 1;
                AFusion.Tronquee = true;
            }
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
                                        TypeInfoCellExport AType)
{
    TypeInfoCumul cumul;
    const int32_t niveau = GetInfoCumulLigne(ACellule.Y, cumul) ? cumul.FLevel : 0;
    const TRect rect = CellRect(ACellule.X, ACellule.Y, true);
    if (!(AInfos.Initialized() && cumul.FLevel != cumul.FLevelMax)) {
        if (GetInfosCellule(ACellule.X, ACellule.Y, rect, AInfos)) {
            if (DebutFusion(ACellule).X != ACellule.X) AInfos = TypeInfosCell{};
        } else {
            AInfos = TypeInfosCell{};
            FDessin->PreparerCelluleCapture(rect);
            TypeInfosCell peinte;
            PeindreCellule(ADrawInfo, ACellule.X, ACellule.Y, rect, TListOkTDrawState{}, peinte);
            QString texte = FDessin->GetTexteCapture();
            if (!texte.isEmpty()) {
                AInfos = TypeInfosCell::CreateDepuisTexte(texte);
            } else if (FDessin->GetImageCapture()) {
                int32_t largeur = 0;
                const TAbstractInfoColonne* c = ColonneAffichee(ACellule.X);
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
    if (AType == TypeInfoCellExport::iceParseur) AInfos.NormaliserTexte();
    AInfos.DefaultsProps(rect, TPoint{ACellule.X, ACellule.Y});
    AInfos.Level = niveau;
}

QString TVelloriaListe::TexteCelluleCapture(TListCoord ACellule, int32_t& ALargeur)
{
    ALargeur = 0;
    TCaptureCellules capture(*FDessin, TModeExport::meCalcInfoCell);
    TInfoDessinListe info;
    CalcDrawInfo(info);
    FOwner->DoSurSauverPointeurs();
    try {
        TRect rect = CellRect(ACellule.X, ACellule.Y, true);
        TypeFusionCellule fusion;
        if (GetFusionCellule(ACellule, fusion, true)) {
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
    if (total <= 0) return 0;
    return total + nombre * FDessin->GetTitlePicturePadding() + FDessin->GetCellPadding();
}

bool TVelloriaListe::PreparerInfosCellStat(TAbstractInfoColonneBase* AColonne)
{
    int32_t col = -1;
    for (int32_t i = 0; i < FColonnesAffichees.Count(); ++i)
        if (FColonnesAffichees[i] == AColonne) col = i;
    if (col < 0) return false;
    if (!AColonne->FStatInfosCell.isEmpty()) return true;
    AnalyserColonne(col, TypeInfoCellExport::iceStat);
    AColonne->FStatInfosCell = FInfosAnalyse;
    AColonne->FStatTypeCell = FTypeAnalyse;
    return true;
}

void TVelloriaListe::AnalyserColonne(int32_t ACol, TypeInfoCellExport AType)
{
    FInfosAnalyse.clear();
    FTypeAnalyse = TypeDrawCell::dwDefault;
    TInfoDessinListe info;
    CalcDrawInfo(info);
    std::map<TypeDrawCell, int32_t> nombres;
    TCaptureCellules capture(*FDessin, TModeExport::meCalcInfoCell);
    FInfosAnalyse.reserve(FRowCount);
    for (int32_t r = 0; r < FRowCount; ++r) {
        // A fresh descriptor for every cell: a group-heading row must not repeat the row
        // handled before it.
        TypeInfosCell infos;
        if (r >= FFixedRows) GetInfosCellExport(infos, info, {ACol, r}, AType);
        if (infos.Initialized()) ++nombres[infos.FDrawCell];
        FInfosAnalyse.append(infos);
    }
    int32_t max = 0;
    for (const auto& [genre, n] : nombres)
        if (n > max) {
            max = n;
            FTypeAnalyse = genre;
        }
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
        for (TAbstractInfoColonne* c : FColonnesAffichees.Liste())
            if (c->CompleterInfosCumul(article, AInfo, inutile)) break;
    }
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
        ACell = TypeInfosCell{};
        return false;
    }
    if (FDessin->FAvecColonneCoche) {
        const bool parCellule =
            AInfo.DessinCumul == TypeDessinCumul::dcCellule || AInfo.DessinCumul == TypeDessinCumul::dcCustom;
        if (!parCellule) AInfo.CustomColIndex = std::max(AInfo.CustomColIndex, 1);
        else if (AInfo.CustomColIndex < 0) {
            AInfo.CustomColIndex = AInfo.FLevel;
            AInfo.CustomIndentNegatif = AInfo.FLevel;
        }
    }
    if (FOwner->ModeTableur()) AInfo.OptionsCumul.Inclure(TypeOptionCumul::ocSelectionnable);
    return true;
}

int32_t TVelloriaListe::GetIndentCumul(const TypeInfoCumul&)
{
    return FDessin->GetCellPadding();
}

int32_t TVelloriaListe::GetDebutTexteCumul(const TypeInfoCumul& AInfo)
{
    return GetIndentCumul(AInfo);
}

TRect TVelloriaListe::DessinerFlecheCumul(const TRect& ACellRect, const TypeInfoCumul& AInfo, TListOkTDrawState)
{
    return Rect(ACellRect.Left, ACellRect.Top, std::max(ACellRect.Left, GetIndentCumul(AInfo)), ACellRect.Bottom);
}

TRect TVelloriaListe::DessinerGlyphesBoutonsCumul(const TRect& ACellRect, const TypeInfoCumul&, TListOkTDrawState)
{
    return Rect(ACellRect.Left, ACellRect.Top, ACellRect.Left, ACellRect.Bottom);
}
