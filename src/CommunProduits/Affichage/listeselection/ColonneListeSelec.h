#pragma once
// The column of a selection list in its panel: one per content column, plus the check column
// "Check". It keeps no data: for each cell it lets the content fill a display-options record and
// give the text, picture, glyph or HTML document, then paints with the grid's cell procedures.
#include "CommunProduits/Affichage/listeselection/ContenuSelec.h"
#include "CommunProduits/Affichage/listsupport/InfoColonne.h"

class TListeSelec;
class TVelloriaListe;

class TInfoColonneListeSelec : public TAbstractInfoColonne
{
public:
    // AColContenu -1: the check column.
    TInfoColonneListeSelec(TListeSelec* AListeSelec, const QString& ANom, int32_t AColContenu, int32_t ALargeur,
                           const QString& ADefaultHintCelluleTitre, bool AEditable);
    TInfoColonneListeSelec(TListeSelec* AListeSelec, const QString& ANom, int32_t AColContenu, int32_t ALargeur,
                           bool AEditable)
        : TInfoColonneListeSelec(AListeSelec, ANom, AColContenu, ALargeur, QString(), AEditable)
    {
    }

    TListeSelec* ListeSelec() const { return FListeSelec; }
    int32_t Colonne() const { return FColContenu; }
    // Room kept for a picture beside the text when the column is sized to its content.
    int32_t FMargeLargeurMaxCol = 0;

    void DessinerCellule(int32_t ACol, int32_t ARow, TRect& ARect, TListOkTDrawState AState) override;
    // A data line's text, when the content says the column's cells are their text alone: trimmed
    // as the capture trims what is drawn.
    bool GetTexteExportCell(uint32_t ANumero, QString& ATexte, bool& AHtml) override;
    void DessinerCumulPersonnalise(uint32_t ANumero, const TRect& ACellRect, const TRect& ALineRect,
                                   TListOkTDrawState AState, const TypeInfoCumul& AInfosCumul) override;
    bool CompleterInfosCumul(uint32_t ANumero, TypeInfoCumul& AInfosCumul, TypeInfosCell& ASpecialiserCell) override;
    void DessinerCelluleOverlay(int32_t ACol, int32_t ARow, const TRect& ARect, TCanvas* ACanvasOverlay,
                                bool ASurLigneCreation, bool& ARefresh) override;
    void DessinerCelluleTitre(int32_t ACol, int32_t ARow, TRect& ARect, TListOkTDrawState AState) override;
    void DessinerCelluleCreation(int32_t ACol, int32_t ARow, TRect& ARect, TListOkTDrawState AState) override;
    void AppliquerProcedureEdition(int32_t ACol, int32_t ARow, TypeToucheDeValidation& AToucheFinale,
                                   bool& AContinuerEdition) override;
    void DessinerFixedBottomRowTitre(int32_t ACol, int32_t ARow, const TRect& ATitleRect,
                                     TListOkTDrawState AState) override;
    void DessinerFixedBottomRow(int32_t ACol, int32_t ARow, const TRect& ACellRect, TListOkTDrawState AState) override;
    void DoubleClickFixedBottomRow(int32_t ACol, int32_t ARow) override;
    QString HintFixedBottomRow(int32_t ARow) override;

    // The check box of line ALigne (< 0: the general box of the title).
    void DessinerCoche(int32_t ALigne, const TRect& ARect);
    void DessinerContenuCellule(int32_t ACol, int32_t ARow, const QString& ATexte, TGraphic* AImage,
                                const TypeInfoChar& AGlyphe, THtmlDocument* ADocument, TRect ARect,
                                const TypeOptionsAffichageCellule& AOptions,
                                const TypeOptionsAffichageImageCellule& AOptionsImage,
                                const TypeOptionsAffichageImageCellule& AOptionsGlyphe);
    // Lays out the buttons in ARect, which loses the room they take.
    void DeclarerBoutonsCellule(const QList<TypeBoutonCellule>& ABoutons, TRect& ARect);

private:
    TVelloriaListe* Grille() const;
    // The cell of a data or group line, from the options to the content's own drawing.
    void DessinerCelluleLigne(int32_t ACol, int32_t ARow, TRect ARect, TListOkTDrawState AState,
                              TypeOptionsAffichageCellule& AOptions, const TypeInfoCumul* ACumul,
                              const TRect& ALineRect);
    // ATitre: the general box of the title, ALigne being the title level.
    void DessinerCocheLigne(int32_t ALigne, TRect ARect, bool ATitre);
    // The click zone of a picture or glyph, made on first use; nothing for an empty hint.
    void PlacerZoneClic(int32_t ACol, int32_t ARow, const QString& AHint, const TRect& ARect);

    TListeSelec* FListeSelec;   // not owned
    int32_t      FColContenu;
};
