#pragma once
// The free-text entry form: a title, a label, a spell-checking memo with an optional length
// limit, an optional hint, "Valider" and "Annuler"; Enter either validates the form (Shift+Enter
// then breaks the line) or breaks the line.
#include "CommunProduits/Affichage/forms/VWSkinForm.h"

#include <QString>
#include <cstdint>

class TVWButton;
class TVWLabel;
class TVWSkinPanel;
class TVWSpellRichEdit;

class TFicheMemo : public TVWSkinForm
{
    VW_CLASS(TFicheMemo, TVWSkinForm)
public:
    explicit TFicheMemo(QObject* AOwner);

    TVWSkinPanel* PanelBas = nullptr;
    TVWLabel* LabelRetourALaLigne = nullptr;
    TVWSkinPanel* PanelBoutons = nullptr;
    TVWButton* BtnValider = nullptr;
    TVWButton* BtnAnnule = nullptr;
    TVWSkinPanel* PanelTitreEtMemo = nullptr;
    TVWSkinPanel* PanelTitre = nullptr;
    TVWLabel* LabelMemo = nullptr;
    TVWSpellRichEdit* MemoTexte = nullptr;

    bool EntreeNouvelleLigne() const { return FEntreeNouvelleLigne; }
    void SetEntreeNouvelleLigne(bool AValeur) { FEntreeNouvelleLigne = AValeur; }

    void FormCreate();
    void FormShow();
    // The smallest size the form accepts: 60 pixels of memo, the bottom label's width.
    void FormCanResize(int32_t& ANouvelleLargeur, int32_t& ANouvelleHauteur);
    // The bottom band: the button panel with its margins and the label.
    void AjusterPanelBas();

protected:
    void showEvent(QShowEvent* AEvent) override;
    void resizeEvent(QResizeEvent* AEvent) override;
    bool eventFilter(QObject* AObjet, QEvent* AEvenement) override;

private:
    void AppliquerMinimum();

    bool FEntreeNouvelleLigne = false;
    bool FAjustementEnCours = false;
};

// Asks the user for a free text. ALeft/ATop not both 0: the form's place; else centred on the
// main form. AMaxLength 0: no limit. True when the user validated: ATexte then holds the memo's
// text; otherwise ATexte is left as it was.
bool SaisirMemo(const QString& ATitre, const QString& ALibelle, int32_t ALeft, int32_t ATop, int32_t AMaxLength,
                QString& ATexte, bool AEditable, const QString& AHint, bool AEntreeNouvelleLigne);
