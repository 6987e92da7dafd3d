// Cells painted into the capture canvas instead of the screen: the export text of a cell, the
// text of an HTML cell, the analysis of a column, the drawing procedures of one cell and the
// width that fits a column's content.
#include "CommunProduits/Affichage/listsupport/GrilleListe.h"

#include <array>
#include <functional>

// ---------------------------------------------------------------- row walk

TMarcheLignes::~TMarcheLignes()
{
    try {
        Fermer();
    } catch (...) {
        // Already leaving by an exception or a destructor: the first error is the one to keep.
    }
}

void TMarcheLignes::Ligne(TListCoord ACellule)
{
    if (!FCommencee) {
        FCommencee = true;
        FOwner.DoSurSauverPointeurs();
        FOwner.DoSurAccederAuPremier(ACellule);
    } else {
        FOwner.DoSurAvancer(ACellule);
    }
}

void TMarcheLignes::Fermer()
{
    if (!FCommencee) return;
    FCommencee = false;
    FOwner.DoSurRestaurerPointeurs();
}

// ---------------------------------------------------------------- export texts

void TVelloriaListe::TexteCelluleExport(QString& ATexte, QObject* ASender, int32_t ACol, int32_t ARow,
                                        const TInfoDessinListe& ADrawInfo, const TSurAccederHintEvent& AHint,
                                        QStringList* AColonnesSansTexte)
{
    const TRect rect = Rect(0, 0, GetColWidths(ACol), GetRowHeights(ARow));
    FDessin->PreparerCelluleCapture(rect);
    TypeInfosCell infos;
    PeindreCellule(ADrawInfo, ACol, ARow, rect, TListOkTDrawState{}, infos);
    ATexte = FDessin->GetTexteCapture();
    if (!ATexte.isEmpty() || !FDessin->GetImageCapture()) return;
    // A picture without text: the hint stands for it.
    const TAbstractInfoColonne* colonne = ColonneAffichee(ACol);
    if (ARow < FFixedRows) {
        if (colonne) ATexte = colonne->DefaultHintCelluleTitre();
        return;
    }
    const QString nom = colonne ? colonne->Nom : QString();
    if (AHint) {
        int32_t largeurSup = 0;   // the grid does not read it back
        ATexte = AHint(ASender, ACol + 1, ARow - FFixedRows + 1, nom, largeurSup);
    }
    if (ATexte.isEmpty() && AColonnesSansTexte && !AColonnesSansTexte->contains(nom)) AColonnesSansTexte->append(nom);
}

QString TVelloriaListe::TexteHTMLCellule(const TypeInfosCell& AInfos)
{
    if (!AInfos.FHtmlDoc) return TexteHTML(AInfos.FTexte);
    std::unique_ptr<TCaptureCellules> capture;
    if (!FDessin->CanvasCapture()) capture = std::make_unique<TCaptureCellules>(*FDessin, TModeExport::meCSV);
    const TRect rect = Rect(0, 0, width(), height());
    FDessin->PreparerCelluleCapture(rect);
    TRect r;
    FDessin->DrawStdHTMLCache(r, rect, AInfos.FHtmlDoc, TListOkTDrawState{}, nullptr, false);
    return FDessin->GetTexteCapture();
}

QString TVelloriaListe::TexteHTML(const QString& AHtml)
{
    std::unique_ptr<TCaptureCellules> capture;
    if (!FDessin->CanvasCapture()) capture = std::make_unique<TCaptureCellules>(*FDessin, TModeExport::meCSV);
    const TRect rect = Rect(0, 0, width(), height());
    FDessin->PreparerCelluleCapture(rect);
    TRect r;
    FDessin->DrawStdHTML(r, rect, AHtml, TListOkTDrawState{}, false);
    return FDessin->GetTexteCapture();
}

void TVelloriaListe::AjouterChampTabule(QString& ALigne, const QString& ATexte)
{
    ALigne += QLatin1Char('\t');
    ALigne += ATexte;
}

// ---------------------------------------------------------------- column analysis

void TVelloriaListe::AnalyserColonne(int32_t ACol, TypeInfoCellExport AType)
{
    if (ACol < 0 || ACol >= FColCount) return;
    FInfosAnalyse.clear();
    FInfosAnalyse.reserve(FRowCount);
    FTypeAnalyse = ParcourirCellulesColonne(ACol, AType, [this](TypeInfosCell& AInfos) { FInfosAnalyse.append(AInfos); });
}

TypeDrawCell TVelloriaListe::ParcourirCellulesColonne(int32_t ACol, TypeInfoCellExport AType,
                                                     const std::function<void(TypeInfosCell&)>& AGarder)
{
    TInfoDessinListe info;
    // Large enough that no cell is clipped.
    CalcDrawInfoXY(info, 65535, 65535);
    TInfoDessinListe vue;
    CalcDrawInfo(vue);
    std::unique_ptr<TCaptureCellules> capture;
    if (!FDessin->EstEnCaptureInfosCell()) capture = std::make_unique<TCaptureCellules>(*FDessin, TModeExport::meInfosCell);
    static_assert(size_t(TypeDrawCell::dwDrawCtrl) == 17, "one counter per drawing kind");
    std::array<int32_t, 18> nombres{};
    TMarcheLignes marche(*FOwner);
    for (int32_t r = 0; r < FRowCount; ++r) {
        // A fresh descriptor for every cell: a group-heading row must not repeat the row
        // handled before it.
        TypeInfosCell infos;
        if (r >= FFixedRows) {
            marche.Ligne({ACol, r});
            FDessin->PreparerCelluleCapture(Rect(0, 0, GetColWidths(ACol), GetRowHeights(r)));
            GetInfosCellExport(infos, info, {ACol, r}, AType, &vue);
            if (CelluleDeGenre(infos)) ++nombres[size_t(infos.FDrawCell)];
        }
        AGarder(infos);
    }
    marche.Fermer();
    // The highest count; on equal counts the first kind.
    int32_t max = 0;
    TypeDrawCell type = TypeDrawCell::dwDefault;
    for (size_t k = 0; k < nombres.size(); ++k)
        if (nombres[k] > max) {
            max = nombres[k];
            type = TypeDrawCell(k);
        }
    return type;
}

// ---------------------------------------------------------------- paint structure

void TVelloriaListe::CollecterProcPeinture(TListCoord ACellule)
{
    FDessin->DebutCelluleEspion(ACellule);
    if (ACellule.X < 0 || ACellule.X >= FColCount || ACellule.Y < 0 || ACellule.Y >= FRowCount) return;
    TInfoDessinListe info;
    CalcDrawInfoXY(info, 65535, 65535);
    // Bracketed like every walk: a list fed by its owner's events goes back to its row.
    TMarcheLignes marche(*FOwner);
    if (ACellule.Y >= FFixedRows) marche.Ligne(ACellule);
    TCaptureCellules capture(*FDessin, TModeExport::meInfosCell);
    TRect rect = CellRect(ACellule.X, ACellule.Y, false);
    FDessin->PreparerCelluleCapture(rect);
    TypeInfosCell infos;
    PeindreCellule(info, ACellule.X, ACellule.Y, rect, TListOkTDrawState{}, infos);
    marche.Fermer();
}

// ---------------------------------------------------------------- automatic width

namespace {

// Kinds whose width is their text's: measured from the descriptor without painting.
bool TexteSeul(const TypeInfosCell& AInfos)
{
    if (!AInfos.FLeftElementInfos.empty() || !AInfos.FCenterElementInfos.empty() || !AInfos.FRightElementInfos.empty()
        || AInfos.FontName != TypeFontName::fontDefault)
        return false;
    switch (AInfos.FDrawCell) {
    case TypeDrawCell::dwTexte:
    case TypeDrawCell::dwNombre:
    case TypeDrawCell::dwDate:
    case TypeDrawCell::dwTime:
    case TypeDrawCell::dwDuree:
    case TypeDrawCell::dwValTexte:
    case TypeDrawCell::dwLink:
    case TypeDrawCell::dwMail:
    case TypeDrawCell::dwTotal: return true;
    default: return false;
    }
}

}   // namespace

int32_t TVelloriaListe::MesurerColonne(int32_t ACol)
{
    TInfoDessinListe info;
    CalcDrawInfo(info);
    // The capture measures with the grid's cell font.
    FDessin->PreparerFonteCellule();
    TCanvas& mesure = FDessin->GetCanvas();
    const TFont police = mesure.Font;
    const int32_t marge = FDessin->GetCellPadding();
    int32_t max = 0;
    TMarcheLignes marche(*FOwner);
    mesure.Font = police;
    {
        TCaptureCellules capture(*FDessin, TModeExport::meCalcSize);
        const int32_t debutFusions = ACol < FFixedCols ? 0 : FFixedCols;
        // A cell covered by a span that starts further left is not this column's. Asking the
        // columns on the left costs a descriptor each: only a cell wider than the widest so far
        // can change the result, so only such a cell is checked.
        const auto couverte = [&](int32_t ARow) {
            if (!FInterfaceurListe) return false;
            for (int32_t c = debutFusions; c < ACol;) {
                const int32_t s = GetColSpan({c, ARow});
                if (s > 1 && c + s - 1 >= ACol) return true;
                c += std::max(1, s);
            }
            return false;
        };
        const auto retenir = [&](int32_t ALargeur, int32_t ARow, bool ADonnees) {
            if (ALargeur > max && !(ADonnees && couverte(ARow))) max = ALargeur;
        };
        for (int32_t r = 0; r < FRowCount; ++r) {
            TRect rect = Rect(0, 0, GetColWidths(ACol), GetRowHeights(r));
            const bool donnees = r >= FFixedRows;
            if (donnees) {
                marche.Ligne({ACol, r});
                TypeInfosCell infos;
                if (GetInfosCellule(ACol, r, rect, infos) && infos.Initialized()) {
                    for (int32_t c = ACol + 1; c < ACol + infos.ColSpan && c < FColCount; ++c)
                        rect.Right += GetColWidths(c) + info.LargeurLigneV;
                    if (infos.ColSpan <= 1 && TexteSeul(infos)) {
                        // Descriptors are preferred to painting.
                        mesure.Font.Style = infos.FFontStyle;
                        const QString texte = infos.ToString(TypeInfoCellExport::iceDefault);
                        if (!texte.isEmpty()) retenir(marge + mesure.TextWidth(texte), r, true);
                        continue;
                    }
                }
            }
            FDessin->PreparerCelluleCapture(rect);
            TypeInfosCell infos;
            PeindreCellule(info, ACol, r, rect, TListOkTDrawState{}, infos);
            retenir(FDessin->GetLargeurCapture(), r, donnees);
        }
    }
    mesure.Font = police;
    marche.Fermer();
    return max;
}
