/*
 * Declares the support-request form and its two helper dialogs, all built on TVWSkinForm and
 * holding their results in private fields. The main form gets its mail, base option and token
 * manager through InitialiserCourrier after construction; the field exits and button clicks then
 * work on that shared state until Fermer or a window close ends the input. The helper dialogs are
 * filled through a setter and read back through a getter. The static hooks ExecuterDialogue,
 * ChoisirFichier and Modificateurs are shared by every instance, so a replacement stays in force
 * until it is set back.
 */
#pragma once
// "Poser une question au service d'assistance": the modal form in which the user types a
// support request, and its two small dialogs (another support address, the send method).
#include "CommunProduits/Affichage/forms/VWSkinForm.h"
#include "mail/assistance/CourrierAssistanceUtile.h"
#include "mail/assistance/GestionnaireListeTokenVOR.h"
#include <functional>

// Forward declarations are enough while this header holds only pointers to these classes. Code
// that calls a control, or passes it as a QWidget*, needs the control's own header.
class QFileDialog;
class TVWButton;
class TVWCheckBox;
class TVWEdit;
class TVWFlatBoutonImage;
class TVWLabel;
class TVWNumericEdit;
class TVWRadioButton;
class TVWSkinPanel;
class TVWSpellRichEdit;
class TVWTelephonesEdit;

VW_RESOURCESTRING_EXTERNE(SFecaTitre);
VW_RESOURCESTRING_EXTERNE(SFecaEnvoiImpossible);
VW_RESOURCESTRING_EXTERNE(SFecaFormatAdresse);
VW_RESOURCESTRING_EXTERNE(SFecaChampsObligatoires);
VW_RESOURCESTRING_EXTERNE(SFecaBaseInexistante);
VW_RESOURCESTRING_EXTERNE(SFecaNomBaseVide);
VW_RESOURCESTRING_EXTERNE(SFecaRevoquer);

class TFicheEnvoiCourrierAssistance : public TVWSkinForm
{
    // Repeats the class and its parent, so a rename or a new base has to be made here too.
    VW_CLASS(TFicheEnvoiCourrierAssistance, TVWSkinForm)
public:
    explicit TFicheEnvoiCourrierAssistance(QObject* AOwner);
    ~TFicheEnvoiCourrierAssistance() override;

    // The constructor receives only an owner and FCourrier starts null, so this call belongs
    // between construction and any use of the mail.
    void InitialiserCourrier(TCourrierAssistanceUtile* ACourrier, TypeOptionBaseJointe AOptionBaseJointe,
                             IGestionnaireListeTokenVOR* AGestionnaireListeToken);
    int32_t GetNombreJours() const;
    // The verdict is only the return value, so the caller has to read it. The method is not const:
    // don't count on the form being unchanged afterwards.
    TypeErreurConformiteInfos VerifierConformiteSaisie();
    // The form's height follows the panels shown.
    void AjusterTaille();
    // The buttons' way out: Envoyer (1) only through the checks, anything else at once.
    void Fermer(int32_t AResultat);
    // The close query of a modal result; True when the form may close.
    bool PeutFermer(int32_t AResultat);

    void EditObjetExit();
    void EditNomExit();
    void EditEmailExit();
    void EditEtablissementExit();
    void EditNomContactExit();
    void MemoDescriptionExit();
    // Takes the widget that gets the focus next, unlike the other exits. A Qt focus event carries
    // a reason but not that widget, so the caller has to supply it.
    void EditNomFichierExit(QWidget* AFocusSuivant);
    void CBAvecBaseClick(QObject* ASender = nullptr);
    // No default sender, unlike the clicks around it: with CBPieceJointe0 and CBPieceJointe1 both
    // present, the caller has to say which box was clicked.
    void CBPieceJointeClick(QObject* ASender);
    void BtnParcourirClick(QObject* ASender = nullptr);
    void LabelAdresseDestinataireDblClick(QObject* ASender = nullptr);
    void BtnParametresAvancesClick(QObject* ASender = nullptr);
    void BtnListeTokenClick(QObject* ASender = nullptr);
    // The help page on the base's encryption, through the help service.
    void MFicheChiffrementClick(QObject* ASender = nullptr);
    void BtnValiderClick(QObject* ASender = nullptr);
    void BtnAnnulerClick(QObject* ASender = nullptr);

    // Tests answer the dialogs the form opens (the answer: the modal result).
    static std::function<int(QDialog&)> ExecuterDialogue;
    // Tests give the file the file dialog would choose (empty: none).
    static std::function<QString(const QString& ADossier, const QString& AFichier, const QString& AFiltre)> ChoisirFichier;
    // The keyboard modifiers of the double-click (tests set them).
    static std::function<Qt::KeyboardModifiers()> Modificateurs;

    // The controls are public and start null; nothing may dereference one before the form has
    // created it.
    TVWSkinPanel* PanelObjet = nullptr;
    TVWLabel* LabelObjet = nullptr;
    TVWEdit* EditObjet = nullptr;
    TVWSkinPanel* PanelExpediteur = nullptr;
    TVWLabel* LabelReference = nullptr;
    TVWLabel* LabelNom = nullptr;
    TVWEdit* EditNom = nullptr;
    TVWLabel* LabelAsterisqueNom = nullptr;
    TVWLabel* LabelEmail = nullptr;
    TVWEdit* EditEmail = nullptr;
    TVWLabel* LabelAsterisqueEmail = nullptr;
    TVWLabel* LabelEtablissement = nullptr;
    TVWEdit* EditEtablissement = nullptr;
    TVWTelephonesEdit* PanelTelephone = nullptr;
    TVWLabel* LabelAsterisqueTel = nullptr;
    TVWSkinPanel* PanelDestinataire = nullptr;
    TVWLabel* LabelNomContact = nullptr;
    TVWEdit* EditNomContact = nullptr;
    TVWSkinPanel* PanelAdresseDestinataire = nullptr;
    TVWLabel* LabelAdresseDestinataire = nullptr;
    TVWEdit* EditAdresseDestinataire = nullptr;
    TVWSkinPanel* PanelDescription = nullptr;
    TVWLabel* LabelDescription = nullptr;
    TVWLabel* LabelAsterisqueDescription = nullptr;
    TVWSpellRichEdit* MemoDescription = nullptr;
    TVWSkinPanel* PanelPiecesJointes = nullptr;
    TVWLabel* LabelEnvoyerEnPieceJointe = nullptr;
    TVWCheckBox* CBPieceJointe0 = nullptr;
    TVWCheckBox* CBPieceJointe1 = nullptr;
    TVWSkinPanel* PanelAccesVOR = nullptr;
    TVWSkinPanel* PanelEnvoiBase = nullptr;
    TVWCheckBox* CBAvecBase = nullptr;
    TVWLabel* LabelEnvoiBase = nullptr;
    TVWEdit* EditNomFichier = nullptr;
    TVWButton* BtnParcourir = nullptr;
    TVWSkinPanel* PanelAutorisation = nullptr;
    TVWLabel* LabelAutoriserAccesVOR = nullptr;
    TVWNumericEdit* EditNbJours = nullptr;
    TVWLabel* LabelNbJours = nullptr;
    TVWSkinPanel* PanelRGPD = nullptr;
    TVWSkinPanel* PanelRGPDFond = nullptr;
    TVWLabel* LabelRGPD = nullptr;
    TVWFlatBoutonImage* MFicheChiffrement = nullptr;
    TVWSkinPanel* PanelAccesReseau = nullptr;
    TVWButton* BtnListeToken = nullptr;
    TVWSkinPanel* PanelBas = nullptr;
    TVWLabel* LabelObligatoire = nullptr;
    TVWFlatBoutonImage* BtnParametresAvances = nullptr;
    TVWButton* BtnValider = nullptr;
    TVWButton* BtnAnnuler = nullptr;

    TCourrierAssistanceUtile* Courrier() const { return FCourrier; }
    TypeOptionBaseJointe OptionBaseJointe() const { return FOptionBaseJointe; }

protected:
    void AvantAffichage() override;
    // Sees only the events of objects on which this form was installed as a filter. Returning true
    // swallows the event, so whatever isn't handled must go on to the base class.
    bool eventFilter(QObject* AObjet, QEvent* AEvenement) override;
    // Closing the window by its frame arrives here without passing through a button. Ignoring the
    // event keeps the form open.
    void closeEvent(QCloseEvent* AEvent) override;

private:
    void FormCreate();
    void FocaliserSur(QWidget* AControle);
    // Takes a reference, so the dialog must exist and stays the property of the caller, who can
    // still read its getters after it closes.
    int32_t ExecuterDialog(QDialog& ADialogue);

    // Plain pointer, which by itself neither keeps the mail alive nor frees it: the mail must last
    // as long as the form uses it. Courrier() hands out this same pointer, null included.
    TCourrierAssistanceUtile* FCourrier = nullptr;
    TypeOptionBaseJointe FOptionBaseJointe = TypeOptionBaseJointe::objSansBaseJointe;
    // Counted reference, unlike FCourrier: the manager stays alive at least as long as the form
    // holds it.
    RefPtr<IGestionnaireListeTokenVOR> FGestionnaireListeToken;
    // Kept in the form rather than in a local, since a close can come through Fermer or through
    // closeEvent.
    bool FEnFermeture = false;
};

// The address lives in FAdresse, apart from the edit, so the caller sets it before showing the
// dialog and reads it back afterwards without touching the control.
class TFicheChangementAdresseContact : public TVWSkinForm
{
    VW_CLASS(TFicheChangementAdresseContact, TVWSkinForm)
public:
    explicit TFicheChangementAdresseContact(QObject* AOwner);

    void SetAdresseContact(const QString& AAdresse);
    // Returns a reference into the form: copy the string if it must outlive the dialog or a later
    // change of address.
    const QString& AdresseContact() const { return FAdresse; }
    // Either button closes only on one well-formed address.
    bool PeutFermer();
    void Fermer(int32_t AResultat);

    TVWEdit* edtEmailContact = nullptr;
    TVWButton* btnOk = nullptr;
    TVWButton* btnCancel = nullptr;

protected:
    void AvantAffichage() override;
    bool eventFilter(QObject* AObjet, QEvent* AEvenement) override;
    void closeEvent(QCloseEvent* AEvent) override;

private:
    void BtnOkClick(QObject*);
    void BtnCancelClick(QObject*);
    QString FAdresse;
};

// Methode() tells which method is held, not whether the user confirmed it; that has to come from
// the dialog's modal result.
class TFicheCourrierParamAvances : public TVWSkinForm
{
    VW_CLASS(TFicheCourrierParamAvances, TVWSkinForm)
public:
    explicit TFicheCourrierParamAvances(QObject* AOwner);

    void SelectionnerMethode(TCourrierAssistance::TypeMethodeEnvoi AMethode);
    TCourrierAssistance::TypeMethodeEnvoi Methode() const { return FMethode; }

    TVWRadioButton* rbMethodeHttp = nullptr;
    TVWRadioButton* rbMethodeSmtp = nullptr;
    TVWButton* btnValider = nullptr;
    TVWButton* btnAnnuler = nullptr;

private:
    // Receives its sender by name, unlike the two button handlers, so one handler can serve both
    // rbMethodeHttp and rbMethodeSmtp.
    void RadioClick(QObject* ASender);
    void BtnValiderClick(QObject*);
    void BtnAnnulerClick(QObject*);
    // Starting value: if nothing selects another method, Methode() answers me_Http.
    TCourrierAssistance::TypeMethodeEnvoi FMethode = TCourrierAssistance::TypeMethodeEnvoi::me_Http;
};
