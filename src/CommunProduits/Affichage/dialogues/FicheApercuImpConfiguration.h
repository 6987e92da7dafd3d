/*
 * Declares the print range window and the record of page numbers it edits in place. The record
 * belongs to the window and is lent through Document(), so the caller fills it before the show and
 * reads it before the window is destroyed. The private handlers write to it while the window is
 * open, not only when it closes.
 */
#pragma once
// The "Pages à imprimer" window of the print preview: all pages, the current page or a range,
// and the number of copies. The preview fills Document before showing it modally and reads it
// back afterwards.
#include "CommunProduits/Affichage/forms/VWSkinForm.h"

class TVWButton;
class TVWEdit;
class TVWGroupBox;
class TVWLabel;
class TVWRadioButton;
class TVWSkinPanel;

// Pages are numbered from 1; the range 0 to 0 stands for an empty document.
struct TDocumentImprime
{
    int32_t FNombrePage = 0;
    // At the first show the range becomes the whole document, whatever the caller had put in these
    // two fields.
    int32_t FPremierePage = 0;
    int32_t FDernierePage = 0;
    // Shown in the caption of the current page's button, and taken for both bounds when that
    // button is clicked.
    int32_t FPageCourante = 0;
    int32_t FNombreCopie = 0;
    // True after Imprimer, false after Fermer or reject(). The range and the copies may have
    // changed in either case, so this is what to test before printing.
    bool FImprimerDepuisConfig = false;
};

class TFicheApercuImpConfiguration : public TVWSkinForm
{
    VW_CLASS(TFicheApercuImpConfiguration, TVWSkinForm)
public:
    explicit TFicheApercuImpConfiguration(QObject* AOwner);

    // Borrowed: the pointer is valid as long as the window lives.
    TDocumentImprime* Document() const { return FDocument.get(); }

    TVWGroupBox* GroupBoxSelectionPage() const { return FGroupBoxSelectionPage; }
    TVWRadioButton* RadioBoutonToutesLesPages() const { return FRadioBoutonToutesLesPages; }
    TVWRadioButton* RadioBoutonPageEnCours() const { return FRadioBoutonPageEnCours; }
    TVWRadioButton* RadioBoutonPagesChoisies() const { return FRadioBoutonPagesChoisies; }
    TVWEdit* EditPremierePageImp() const { return FEditPremierePageImp; }
    TVWLabel* LabelA() const { return FLabelA; }
    TVWEdit* EditDernierePageImp() const { return FEditDernierePageImp; }
    TVWLabel* LabelNombreCopies() const { return FLabelNombreCopies; }
    TVWEdit* EditNombreCopies() const { return FEditNombreCopies; }
    TVWButton* BoutonFermer() const { return FBoutonFermer; }
    TVWButton* BoutonImprimer() const { return FBoutonImprimer; }

    void reject() override;

protected:
    void showEvent(QShowEvent* AEvent) override;

private:
    void FormShow();
    void RadioBoutonToutesLesPagesClick(QObject* ASender);
    void RadioBoutonPageEnCoursClick(QObject* ASender);
    void RadioBoutonPagesChoisiesClick(QObject* ASender);
    void EditPremierePageImpChange(QObject* ASender);
    void EditDernierePageImpChange(QObject* ASender);
    void EditNombreCopiesChange(QObject* ASender);
    void BoutonFermerClick(QObject* ASender);
    void BoutonImprimerClick(QObject* ASender);
    // The edit's whole number; otherwise the edit shows APrecedent again with a tip.
    bool LireNombre(TVWEdit* AEdit, int32_t APrecedent, int32_t& ANombre);

    std::unique_ptr<TDocumentImprime> FDocument;
    TVWGroupBox* FGroupBoxSelectionPage = nullptr;
    TVWRadioButton* FRadioBoutonToutesLesPages = nullptr;
    TVWRadioButton* FRadioBoutonPageEnCours = nullptr;
    TVWRadioButton* FRadioBoutonPagesChoisies = nullptr;
    TVWEdit* FEditPremierePageImp = nullptr;
    TVWLabel* FLabelA = nullptr;
    TVWEdit* FEditDernierePageImp = nullptr;
    TVWLabel* FLabelNombreCopies = nullptr;
    TVWEdit* FEditNombreCopies = nullptr;
    TVWButton* FBoutonFermer = nullptr;
    TVWSkinPanel* FPanelSeparation2 = nullptr;
    TVWButton* FBoutonImprimer = nullptr;
};
