#pragma once
// The panel the user-base screens give a message box as its content: a title, a wrapped text
// and, under them, up to ten check boxes or radio buttons (a radio button may carry a date
// entry) and an optional combo box; a vertical scroll bar moves the text when the whole is
// taller than allowed.
//
//     TypeListeTexteEventCheckedPourCheckBox choix;
//     choix[0] = {QStringLiteral("Récupérer aussi les utilisateurs"), EvenementClicCasePanelMessage(), false};
//     auto* p = NewObject<TConfirmation>(FichePrincipale());
//     p->CreerPanelOKTMessageAvecCheckBox(titre, texte, false, 418, 50, 418, false, false, 1, choix);
//     MessageSimple(true, {}, {}, GenreMessageConfirmation, {mbYes, mbNo}, p, false, true, 0, 0);
#include "CommunProduits/Affichage/conteneurs/VWFrame.h"
#include "core/TempsUtc.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>

class QScrollBar;
class TVWCheckBox;
class TVWComboBox;
class TVWEditDateCalendar;
class TVWLabel;
class TVWRadioButton;

constexpr int32_t NombreMaxChoixPanelMessage = 10;

// One check box or radio button of the panel.
struct TypeTexteEventCheckedPourCheckBox
{
    QString      Texte;
    TNotifyEvent Event;   // the click handler; none: the control only changes its state
    bool         Checked = false;
};
using TypeListeTexteEventCheckedPourCheckBox = std::array<TypeTexteEventCheckedPourCheckBox, NombreMaxChoixPanelMessage>;

// One radio button with an optional date entry under it.
struct TypeTexteEventCheckedAvecDate
{
    QString      Texte;
    TNotifyEvent Event;
    bool         Checked = false;
    bool         AvecDate = false;
    TDateTime    Date = 0;
    TDateTime    DateMin = 0;
    TDateTime    DateMax = 0;
    TNotifyEvent OnDateChange;
};
using TypeListeTexteEventCheckedAvecDate = std::array<TypeTexteEventCheckedAvecDate, NombreMaxChoixPanelMessage>;

// The process-wide states of the panels' check boxes, positions 1 to 10 (another position reads
// False and is not written). The confirmation with a check box reads position 1 after its
// message.
bool GetEtatCasePanelMessage(int32_t APosition);
void SetEtatCasePanelMessage(int32_t APosition, bool AEtat);
// Stores the clicked check box's state at the position its "Tag" gives.
void SurClicCasePanelMessage(QObject* ASender);
// SurClicCasePanelMessage as a choice's Event.
TNotifyEvent EvenementClicCasePanelMessage();

class TFichePanelOKTMessage : public TVWSkinFrame
{
    VW_CLASS(TFichePanelOKTMessage, TVWSkinFrame)
public:
    // Between the text and the panel's edges, and under the choices.
    static constexpr int32_t MargeTexte = 15;
    static constexpr int32_t MargeBas = 24;
    static constexpr int32_t RetraitChoix = 30;
    static constexpr int32_t RetraitChoixEnBas = 5;

    explicit TFichePanelOKTMessage(QWidget* AOwner = nullptr);
    ~TFichePanelOKTMessage() override;

    // ---- Components
    QWidget*    PanelTexteEtScrollBar = nullptr;
    QScrollBar* ScrollBarPanel = nullptr;
    QWidget*    PanelTexte = nullptr;
    TVWLabel*   Titre = nullptr;
    TVWLabel*   TexteMessage = nullptr;
    QWidget*    PanelCheckBoxEtRadioBouton = nullptr;
    QWidget*    PanelComboBox = nullptr;
    TVWLabel*   LabelComboBox = nullptr;

    // ---- Building; a missing title or text takes no room.
    // Laid out again whenever the panel's width changes. An empty APositionsCheckBox: all check
    // boxes, or all radio buttons with ARadio; else the choices at those positions (1-based) are
    // check boxes under the radio buttons.
    void CreerPanelOKTMessageAvecRadioButtonEtCheckBox(const QString& ATitre, const QString& ATexte, bool ALigneBlanche,
                                                       int32_t ALargeur, int32_t AHauteurMin, int32_t AHauteurMax,
                                                       bool AEnBas, bool ARadio, int32_t ANombre,
                                                       const TypeListeTexteEventCheckedPourCheckBox& AChoix,
                                                       const QList<uint32_t>& APositionsCheckBox);
    void CreerPanelOKTMessageAvecCheckBox(const QString& ATitre, const QString& ATexte, bool ALigneBlanche,
                                          int32_t ALargeur, int32_t AHauteurMin, int32_t AHauteurMax, bool AEnBas,
                                          bool ARadio, int32_t ANombre,
                                          const TypeListeTexteEventCheckedPourCheckBox& AChoix);
    // Laid out once: the combo at the top, then the text, then the choices.
    void CreerPanelOKTMessageAvecCheckBoxEtComboBox(const QString& ATitre, const QString& ATexte, int32_t ALargeur,
                                                    int32_t AHauteurMin, int32_t AHauteurMax, bool AAvecChoix,
                                                    bool AAvecCombo, bool AChoixAGauche, bool ARadio, int32_t ANombre,
                                                    const TypeListeTexteEventCheckedPourCheckBox& AChoix,
                                                    const QStringList& ATextesCombo, int32_t AItemCombo,
                                                    const QString& ALibelleCombo, TNotifyEvent AOnChangeCombo);
    // Laid out once: the text, then radio buttons each with an optional date entry; with
    // AEnBasEtAGauche the choices end at the panel's bottom. AIgnore is not read.
    void CreerPanelOKTMessageAvecCheckBoxEtComboDateAssocie(const QString& ATitre, const QString& ATexte,
                                                            int32_t ALargeur, int32_t AHauteurMin, int32_t AHauteurMax,
                                                            bool AAvecChoix, bool AEnBasEtAGauche, int32_t AIgnore,
                                                            int32_t ANombre,
                                                            const TypeListeTexteEventCheckedAvecDate& AChoix);
    // Laid out once: the text, then the combo.
    void CreerPanelOKTMessageAvecComboBox(const QString& ATitre, const QString& ATexte, int32_t ALargeur,
                                          int32_t AHauteurMin, int32_t AHauteurMax, const QStringList& ATextesCombo,
                                          int32_t AItemCombo, TNotifyEvent AOnChangeCombo);

    // ---- The lists of choices, in AConteneur of width ALargeur; each control's "Tag" is its
    // position from 1.
    void InitialiserListeDeBoiteACoche(int32_t ALargeur, int32_t ANombre,
                                       const TypeListeTexteEventCheckedPourCheckBox& AChoix, QWidget* AConteneur);
    void InitialiserListeDeRadioBouton(int32_t ALargeur, int32_t ANombre,
                                       const TypeListeTexteEventCheckedPourCheckBox& AChoix, QWidget* AConteneur);
    void InitialiserListeDeRadioBoutonCheckBox(int32_t ALargeur, int32_t ANombre,
                                               const TypeListeTexteEventCheckedPourCheckBox& AChoix,
                                               const QList<uint32_t>& APositionsCheckBox, QWidget* AConteneur);
    void InitialiserListeDeRadioBoutonAvecComboDate(int32_t ALargeur, int32_t ANombre,
                                                    const TypeListeTexteEventCheckedAvecDate& AChoix,
                                                    QWidget* AConteneur);
    void InitialiserComboBox(int32_t ALargeur, QWidget* AConteneur, const QStringList& ATextes,
                             TNotifyEvent AOnChange, int32_t AItem, const QString& ALibelle);

    // Puts the text panel's top at minus the scroll bar's position.
    void ScrollBarPanelChange();

    // ---- What the choices became; positions 1 to 10, nil when absent.
    TVWCheckBox* CheckBox(int32_t APosition) const;
    TVWRadioButton* RadioBouton(int32_t APosition) const;
    TVWEditDateCalendar* EditDate(int32_t APosition) const;
    TVWComboBox* ComboBox() const { return FComboBox; }
    bool RedimensionnementActif() const { return FRedimensionnementActif; }

protected:
    void resizeEvent(QResizeEvent* AEvent) override;

private:
    void VWSkinFrameResize();
    // The text block of the resize-driven layout (step 2).
    void DisposerTexteRedimensionnement();
    // The text block of the immediate layouts, over the text panel's width.
    void DisposerTexteImmediat(int32_t ALargeur);
    // The height rule of the immediate layouts.
    void AppliquerHauteur(int32_t ALargeur);
    void MontrerScrollBar(bool AVisible);
    void ViderChoix();
    void Preparer(const QString& ATitre, const QString& ATexte, int32_t ALargeur, int32_t AHauteurMin,
                  int32_t AHauteurMax);
    int32_t HauteurLibelle(TVWLabel* ALabel, int32_t ALargeur) const;
    TVWRadioButton* AjouterRadioBouton(QWidget* AConteneur, int32_t AIndex, const QString& ATexte,
                                       const TNotifyEvent& AEvent, int32_t AHaut, int32_t ALargeur);
    TVWCheckBox* AjouterCaseACocher(QWidget* AConteneur, int32_t AIndex,
                                    const TypeTexteEventCheckedPourCheckBox& AChoix, int32_t AHaut, int32_t AGauche,
                                    int32_t ALargeurCase, bool AWordWrap);

    bool     FRedimensionnementActif = false;
    int32_t  FLargeurDerniereMiseEnPage = -1;
    QString  FTitre;
    QString  FTexte;
    bool     FLigneBlanche = false;
    int32_t  FHauteurMin = 0;
    int32_t  FHauteurMax = 0;
    bool     FEnBas = false;
    bool     FRadio = false;
    int32_t  FNombre = 0;
    TypeListeTexteEventCheckedPourCheckBox FListe;
    QList<uint32_t> FPositionsCheckBox;
    std::array<TVWCheckBox*, NombreMaxChoixPanelMessage>         FCheckBoxes{};
    std::array<TVWRadioButton*, NombreMaxChoixPanelMessage>      FRadioBoutons{};
    std::array<TVWEditDateCalendar*, NombreMaxChoixPanelMessage> FDates{};
    TVWComboBox* FComboBox = nullptr;
    bool FEnMiseEnPage = false;
};

// The panel of the confirmation with a check box.
class TConfirmation : public TFichePanelOKTMessage
{
    VW_CLASS(TConfirmation, TFichePanelOKTMessage)
public:
    using TFichePanelOKTMessage::TFichePanelOKTMessage;
};
