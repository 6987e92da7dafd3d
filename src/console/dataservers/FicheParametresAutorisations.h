#pragma once
// The timetable grid of a new or converted base: the first Monday and last Sunday of the school
// year, the working days, the number and length of the daily sequences and the division of a
// sequence into time steps, checked before the grid goes to the server.
#include "CommunProduits/Affichage/forms/VWSkinForm.h"
#include "serialisation/formateurs/GestionFormatDuree.h"
#include "sessions/types/ServicesApplicatifs.h"

#include <array>

class TVWButton;
class TVWComboBox;
class TVWEditDateCalendar;
class TVWLabel;
class TVWNumericEdit;
class TVWRadioButton;

// The grid the console proposes when the server gives none: the Monday nearest to today, Monday
// to Saturday, 2 steps, 10 sequences, 52 weeks, sequences of one hour.
TypeParametresGrilleNouvelleBase ParametresGrilleSelonPays();
// The six values in the record's order.
TypeParametresGrilleNouvelleBase ParametresGrille(TDateTime ADatePremierLundi, TypeEnsembleJoursMD AJoursOuvres,
                                                  uint32_t APlacesParHeure, uint32_t AHeuresParJour, uint32_t ANombreSemaines,
                                                  double ADureeSequence);
// Whole weeks from a first day to a last day, both counted; the rest of a week dropped.
int32_t NombreSemainesEntre(TDateTime APremier, TDateTime ADernier);

// The seven days of the week in one row, Monday first: a click toggles a day, the days that are
// not worked are grey.
class TListeJoursOuvres : public QWidget
{
public:
    static constexpr int32_t LargeurColonne = 47;
    explicit TListeJoursOuvres(QWidget* AParent);

    TypeEnsembleJoursMD Jours;
    // The day's column was pressed: 1 Monday ... 7 Sunday.
    std::function<void(int32_t AJour)> SurBasculement;
    // The column under a point, -1 outside.
    int32_t ColonneEn(const QPoint& APoint) const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* AEvent) override;
    void mousePressEvent(QMouseEvent* AEvent) override;
};

class TFicheParametresAutorisations : public TVWSkinForm
{
    VW_CLASS(TFicheParametresAutorisations, TVWSkinForm)
public:
    explicit TFicheParametresAutorisations(QObject* AOwner);

    void Initialiser(bool AConversion, const TypeParametresGrilleNouvelleBase& AGrille);
    const TypeParametresGrilleNouvelleBase& Grille() const { return FGrille; }
    TypeConservationDureeDesCours Conservation() const { return FConservation; }

    void OKBtnClick(QObject* ASender = nullptr);
    void RadioButtonClick(QObject* ASender = nullptr);
    void CBSequencesChange(QObject* ASender = nullptr);
    void ComboUniteDureeChange(QObject* ASender = nullptr);
    void EditDureeSequenceChange(QObject* ASender = nullptr);
    void Edit1erLundiDateChange(QObject* ASender = nullptr);
    void VWEditDateDimancheDateChange(QObject* ASender = nullptr);
    void BasculerJour(int32_t AJour);
    void CalculerDureeSequence();
    void MiseAJourDureeJournee();
    void MiseAJourDureePasHoraire();

    QWidget* PanelBoutons = nullptr;
    TVWButton* OKBtn = nullptr;
    TVWButton* CancelBtn = nullptr;
    TVWButton* BtnFicheAide = nullptr;
    QWidget* pnlDate = nullptr;
    TVWLabel* lblTitreDate = nullptr;
    TVWLabel* lblPremierLundi1 = nullptr;
    TVWEditDateCalendar* Edit1erLundi = nullptr;
    TVWLabel* lblDernierDimanche = nullptr;
    TVWEditDateCalendar* VWEditDateDimanche = nullptr;
    QWidget* pnlJourOuvres = nullptr;
    TVWLabel* lblTitreJourOuvre = nullptr;
    TVWLabel* VWJourOuvreInfo1 = nullptr;
    TListeJoursOuvres* ListeJoursOuvres = nullptr;
    QWidget* pnlDecoupageJournee = nullptr;
    TVWLabel* VWTitreDecoupageJournee = nullptr;
    TVWLabel* LabelNombreSequence = nullptr;
    TVWComboBox* CBSequences = nullptr;
    TVWLabel* LabelDureeSequence = nullptr;
    TVWNumericEdit* EditDureeSequence = nullptr;
    TVWComboBox* ComboUniteDuree = nullptr;
    TVWLabel* LabelDureeTotale = nullptr;
    TVWLabel* LabelCalculDureeTotale = nullptr;
    TVWLabel* LabelSequencesInfo1 = nullptr;
    TVWLabel* LabelSequencesInfo2 = nullptr;
    QWidget* pnlDecoupageSequence = nullptr;
    TVWLabel* lblTitreDecoupageSequence = nullptr;
    TVWRadioButton* Aucun = nullptr;
    TVWRadioButton* en2 = nullptr;
    TVWRadioButton* en3 = nullptr;
    TVWRadioButton* en4 = nullptr;
    TVWRadioButton* en6 = nullptr;
    TVWRadioButton* en12 = nullptr;
    TVWLabel* LabelDureePasHoraire = nullptr;
    TVWLabel* LabelCalculDureePasHoraire = nullptr;
    TVWLabel* LabelPasHoraireInfo1 = nullptr;
    TVWLabel* LabelPasHoraireInfo2 = nullptr;

private:
    void FormCreate();
    void ActiverBoutonsPas();
    bool UniteMinutes() const;
    // The buttons in the order of their steps: 1, 2, 3, 4, 6, 12.
    std::array<TVWRadioButton*, 6> BoutonsPas() const { return {Aucun, en2, en3, en4, en6, en12}; }

    TypeParametresGrilleNouvelleBase FGrille;
    double FDureeSequenceInitiale = 0;
    TypeConservationDureeDesCours FConservation = TypeConservationDureeDesCours::cdc_EnNombreDeSequences;
    bool FConversion = false;
    bool FEnInitialisation = false;
    RefPtr<IGestionFormatDuree> FFormatDuree;
};

// Shows the dialog; on validation the grid (and, converting, how the courses keep their
// length). False when cancelled or without a working day.
bool ChoisirParametresGrille(bool AConversion, TypeParametresGrilleNouvelleBase& AGrille,
                             TypeConservationDureeDesCours& AConservation);
