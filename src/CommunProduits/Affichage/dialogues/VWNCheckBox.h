/*
 * Declares the message boxes in layers, so that three kinds of dialog share one implementation. A
 * call on INCheckBoxable reaches the box, whose macro-generated method passes it to
 * TVWCustomNCheckBox; that class changes the TFrameNCheckBox and, where the size may change, lays
 * the dialog out again. The timed variants derive from the plain boxes and forward IDelai in the
 * same way to a TVWCustomDelai. The forwarding does no null check, so each constructor must create
 * its helper object before a call is made.
 */
#pragma once
// Message boxes with an HTML body, optional check boxes, radio buttons and extra buttons, and an
// optional check box at the bottom; and their timed variants, which close themselves a delay
// after they are shown.
//
//     auto* b = CreerFiche<TVWConfirmationNCheckBox>(proprietaire, TVWBDBoutons{VWBCancel, VWBOK});
//     const RefPtr<INCheckBoxable> q = InterfaceDe<INCheckBoxable>(b);
//     q->SetTexteQuestion(QStringLiteral("Que faire de la séquence ?"));
//     q->AjouterUnRadioButton(QStringLiteral("La conserver"), 0, QStringLiteral("ConserverSequence"), 0, true, {});
//
// The body is one HTML document made of the message title (bold), the message text, the
// question title (bold) and the question text; the texts are encoded unless the message text
// is declared HTML beforehand.
#include "CommunProduits/Affichage/boutons/VWRadioCheck.h"
#include "CommunProduits/Affichage/boutons/VWStdCtrls.h"
#include "CommunProduits/Affichage/conteneurs/VWFrame.h"
#include "CommunProduits/Affichage/forms/VWMessages.h"

#include <QList>
#include <QPair>
#include <QPointer>

// These types appear here only through pointers. Code that uses what HtmlViewer() or Timer()
// returns has to include their own headers.
class QTimer;
class TVWHTMLViewer;
class TVWSkinPanel;

// What a caller sees of a box, whichever dialog class is behind it. The inheritance is virtual so
// that a timed box, which also implements IDelai, has one shared IInterface.
struct INCheckBoxable : virtual IInterface
{
    VW_INTERFACE(INCheckBoxable, "{B6E2A1C4-7D39-4F0E-9A85-2C4E6B1D8F37}")
    virtual QString GetTexteMessage() = 0;
    // The getters give the text as stored, so without the blanks that were at its ends.
    virtual QString GetTexteQuestion() = 0;
    virtual QString GetTexteCheckBoxBas() = 0;
    virtual QString GetTitreMessage() = 0;
    virtual QString GetTitreQuestion() = 0;
    // Each text setter trims the value, rebuilds the body if it changed and fits the box to it. An
    // empty text takes its part out of the body.
    virtual void SetTexteMessage(const QString& AValeur) = 0;
    virtual void SetTexteQuestion(const QString& AValeur) = 0;
    // The bottom check box exists from the start; an empty text hides it and a caption shows it.
    virtual void SetTexteCheckBoxBas(const QString& AValeur) = 0;
    virtual void SetTitreMessage(const QString& AValeur) = 0;
    virtual void SetTitreQuestion(const QString& AValeur) = 0;
    virtual bool GetDisplayHTML() = 0;
    // Before the message text: it is taken as HTML from then on.
    virtual void SetDisplayHTML(bool AValeur) = 0;
    // The state can be read and set while the check box is hidden.
    virtual bool GetCheckBoxBasChecked() = 0;
    virtual void SetCheckBoxBasChecked(bool AValeur) = 0;
    virtual bool GetCheckBoxBasEnabled() = 0;
    virtual void SetCheckBoxBasEnabled(bool AValeur) = 0;
    // By key, whatever its case; a key never added answers False / nothing.
    virtual bool GetCheckBoxChecked(const QString& ANom) = 0;
    virtual bool GetCheckBoxEnabled(const QString& ANom) = 0;
    virtual TNotifyEvent GetCheckBoxOnClick(const QString& ANom) = 0;
    // The three setters by key do nothing when the key is unknown. Checking also has no effect on
    // an added button.
    virtual void SetCheckBoxChecked(const QString& ANom, bool AValeur) = 0;
    virtual void SetCheckBoxEnabled(const QString& ANom, bool AValeur) = 0;
    // Replaces the previous handler, which is not called any more.
    virtual void SetCheckBoxOnClick(const QString& ANom, TNotifyEvent AOnClick) = 0;
    // The visible added controls (check boxes, radio buttons and buttons alike).
    virtual uint32_t GetNbCheckBox() = 0;
    // The key of the AIeme visible control from 0; empty past the last.
    virtual QString GetNomIemeCheckBoxVisible(int32_t AIeme) = 0;
    // An empty key: the caption is the key. A position outside the list appends.
    virtual void AjouterUneCheckBox(const QString& ATexte, int32_t ANiveau, const QString& ANom, int32_t APosition,
                                    bool AChecked, TNotifyEvent AOnClick) = 0;
    // ANiveau indents the control by 3 per level; a negative level counts as 0.
    virtual void AjouterUnRadioButton(const QString& ATexte, int32_t ANiveau, const QString& ANom, int32_t APosition,
                                      bool AChecked, TNotifyEvent AOnClick) = 0;
    // No level here: an added button stays at the left edge of the panel.
    virtual void AjouterUnBouton(const QString& ATitre, const QString& ANom, int32_t APosition, TNotifyEvent AOnClick) = 0;
};

// What a timed box adds to INCheckBoxable.
struct IDelai : virtual IInterface
{
    VW_INTERFACE(IDelai, "{4C8A2E6F-1B3D-4A97-8E50-D7F9C3B2A614}")
    // Milliseconds; 0 when no delay runs.
    virtual int32_t GetDelai() = 0;
    // Counted from the moment the box is shown (at once when it is on screen already); 0 stops
    // it for good.
    virtual void SetDelai(int32_t AMillisecondes) = 0;
    // The end of the delay: the box closes with no button recorded.
    virtual void SurDelaiEcoule() = 0;
};

// An extra button of the frame.
class TButtonChoix : public TVWButton
{
public:
    using TVWButton::TVWButton;
};

// The content of the boxes: the body's viewer, the panel of added controls and the bottom
// check box, stacked from the top.
class TFrameNCheckBox : public TVWFrame
{
public:
    // Size of FTextes and upper bound in SetTexte: it has to grow with the enumeration below.
    static constexpr int32_t NombreTextes = 5;
    // The values are indexes into FTextes. The first four make up the body; the last is the
    // caption of the bottom check box and stays out of the HTML.
    enum NumeroTexte : int32_t { txTitreMessage, txTexteMessage, txTitreQuestion, txTexteQuestion, txTexteCheckBoxBas };

    // The boxes create the frame without an owner and give it to their base constructor.
    explicit TFrameNCheckBox(QWidget* AOwner = nullptr);
    ~TFrameNCheckBox() override;

    // The control returned belongs to the panel, so the caller must not delete it as its own.
    // Adding one rebuilds the frame but not the dialog; TVWCustomNCheckBox does both.
    TVWCheckBox* AjouterCheckBox(const QString& ATexte, const QString& ANom, int32_t APosition, int32_t ANiveau,
                                 bool AChecked, TNotifyEvent AOnClick);
    TVWRadioButton* AjouterRadioButton(const QString& ATexte, const QString& ANom, int32_t APosition, int32_t ANiveau,
                                       bool AChecked, TNotifyEvent AOnClick);
    TButtonChoix* AjouterBouton(const QString& ACaption, const QString& ANom, int32_t APosition, TNotifyEvent AOnClick);
    // Takes the widget over by making it a child of the panel. A widget that is neither a radio or
    // check control nor a TButtonChoix is placed and listed, but its state and handler are ignored
    // and the caption serves only as the key when ANom is empty.
    void AjouterControle(QWidget* AControle, const QString& ANom, int32_t APosition, int32_t ANiveau,
                         const QString& ACaption, bool AChecked, TNotifyEvent AOnClick);
    void SetTexte(int32_t ANumero, const QString& AValeur);
    // No range check, unlike SetTexte: ANumero must be from 0 to 4. The reference points into the
    // frame, so it follows later changes and ends with the frame.
    const QString& Texte(int32_t ANumero) const { return FTextes[size_t(ANumero)]; }
    // Rebuilds and stacks the content at the current width. It is public because the dialog layout
    // needs it when the maximum height changes but the width does not.
    void MettreAJourAffichage();
    // The result can be any of the added kinds, so callers test it with dynamic_cast before using
    // it.
    QWidget* GetControle(const QString& ANom) const;
    int32_t GetNbControlesVisibles() const;
    // Counts the same controls as GetNbControlesVisibles, so the valid indexes run from 0 to that
    // number less one. Hiding a control shifts the indexes after it.
    QString GetNomIemeControleVisible(int32_t AIeme) const;
    // For inputs written in an HTML message text; the controls added to the panel are found
    // through GetControle.
    bool GetHtmlNodeChecked(const QString& AId) const;
    bool GetCheckBoxBasChecked() const;
    void SetCheckBoxBasChecked(bool AValeur);
    bool DisplayHTML() const { return FDisplayHTML; }
    // Records the flag without rebuilding: a message text already displayed keeps its old form
    // until the next rebuild.
    void SetDisplayHTML(bool AValeur) { FDisplayHTML = AValeur; }
    // The HTML of the body from the four texts.
    QString CorpsHTML() const;
    // The content's width; the height follows from it.
    void SetLargeur(int32_t ALargeur);
    // The height the stacked children take (the frame is never taller than MaxHeight).
    int32_t HauteurContenu() const { return FHauteurContenu; }
    // Grows by one at each rebuild of the frame; nested calls turned away by FEnMiseAJour are not
    // counted.
    int32_t NombreConstructions() const { return FConstructions; }

    // The three children are created in the constructor and owned by the content widget, so they
    // can be used without a null check as long as the frame lives.
    TVWHTMLViewer* HTMLViewer = nullptr;
    // Holds the added controls, and its height is the sum of their stack.
    TVWSkinPanel* FPanelCheckBox = nullptr;
    TVWCheckBox* FCheckBoxBas = nullptr;

protected:
    // Rebuilds on a change of width, so that the texts wrap to the new one.
    void resizeEvent(QResizeEvent* AEvent) override;

private:
    void PlacerEnLargeur(QWidget* AControle, QWidget* AParent);
    // Needs the panel's width to be set first; PlacerEnLargeur does that.
    void CalculerHauteurPanneau();
    // Last step of a rebuild: it reads the final heights of the three children and records their
    // total.
    void Empiler();

    // Trimmed texts, indexed by NumeroTexte.
    std::array<QString, NombreTextes> FTextes;
    // Key and control, in the order shown from top to bottom. The panel owns the widgets; QPointer
    // makes an entry null if its control is destroyed, so each reader has to allow for null.
    QList<QPair<QString, QPointer<QWidget>>> FControles;
    bool FDisplayHTML = false;
    // True during a rebuild, to stop the resize events it causes from starting another.
    bool FEnMiseAJour = false;
    // Set by each rebuild, so it is out of date between a change and MettreAJourAffichage.
    int32_t FHauteurContenu = 0;
    int32_t FConstructions = 0;
};

// The calls that fill a box's frame, laying the box out again after each change.
class TVWCustomNCheckBox
{
public:
    // Neither pointer is owned or deleted here. AFrame must not be null. AParent may be: the frame
    // then keeps its own colours and no dialog is resized.
    TVWCustomNCheckBox(TVWCustomBoiteDeDialogue* AParent, TFrameNCheckBox* AFrame);

    // Returned by value, so the caller's copy is not affected by later changes of the frame.
    QString GetTexteMessage() const { return FFrameNCheck->Texte(TFrameNCheckBox::txTexteMessage); }
    QString GetTexteQuestion() const { return FFrameNCheck->Texte(TFrameNCheckBox::txTexteQuestion); }
    QString GetTexteCheckBoxBas() const { return FFrameNCheck->Texte(TFrameNCheckBox::txTexteCheckBoxBas); }
    QString GetTitreMessage() const { return FFrameNCheck->Texte(TFrameNCheckBox::txTitreMessage); }
    QString GetTitreQuestion() const { return FFrameNCheck->Texte(TFrameNCheckBox::txTitreQuestion); }
    // The five text setters go through the private SetTexte, which is where the dialog gets its
    // new size.
    void SetTexteMessage(const QString& AValeur) { SetTexte(TFrameNCheckBox::txTexteMessage, AValeur); }
    void SetTexteQuestion(const QString& AValeur) { SetTexte(TFrameNCheckBox::txTexteQuestion, AValeur); }
    void SetTexteCheckBoxBas(const QString& AValeur) { SetTexte(TFrameNCheckBox::txTexteCheckBoxBas, AValeur); }
    void SetTitreMessage(const QString& AValeur) { SetTexte(TFrameNCheckBox::txTitreMessage, AValeur); }
    void SetTitreQuestion(const QString& AValeur) { SetTexte(TFrameNCheckBox::txTitreQuestion, AValeur); }
    bool GetDisplayHTML() const { return FFrameNCheck->DisplayHTML(); }
    // Lays the box out but does not ask for a new body, hence the need to call it before the
    // message text is set.
    void SetDisplayHTML(bool AValeur);
    bool GetCheckBoxBasChecked() const { return FFrameNCheck->GetCheckBoxBasChecked(); }
    // No new layout: ticking the box does not change its size.
    void SetCheckBoxBasChecked(bool AValeur) { FFrameNCheck->SetCheckBoxBasChecked(AValeur); }
    bool GetCheckBoxBasEnabled() const;
    void SetCheckBoxBasEnabled(bool AValeur);
    bool GetCheckBoxChecked(const QString& ANom) const;
    bool GetCheckBoxEnabled(const QString& ANom) const;
    TNotifyEvent GetCheckBoxOnClick(const QString& ANom) const;
    void SetCheckBoxChecked(const QString& ANom, bool AValeur);
    void SetCheckBoxEnabled(const QString& ANom, bool AValeur);
    void SetCheckBoxOnClick(const QString& ANom, TNotifyEvent AOnClick);
    // The frame's count starts at 0 and only goes up, so the conversion to unsigned loses nothing.
    uint32_t GetNbCheckBox() const { return uint32_t(FFrameNCheck->GetNbControlesVisibles()); }
    QString GetNomIemeCheckBoxVisible(int32_t AIeme) const { return FFrameNCheck->GetNomIemeControleVisible(AIeme); }
    void AjouterUneCheckBox(const QString& ATexte, int32_t ANiveau, const QString& ANom, int32_t APosition, bool AChecked,
                            TNotifyEvent AOnClick);
    void AjouterUnRadioButton(const QString& ATexte, int32_t ANiveau, const QString& ANom, int32_t APosition,
                              bool AChecked, TNotifyEvent AOnClick);
    void AjouterUnBouton(const QString& ATitre, const QString& ANom, int32_t APosition, TNotifyEvent AOnClick);
    // Not part of INCheckBoxable: a caller reaches it through NCheckBox() on the box itself.
    bool GetHtmlNodeChecked(const QString& AId) const { return FFrameNCheck->GetHtmlNodeChecked(AId); }
    TVWHTMLViewer* HtmlViewer() const { return FFrameNCheck->HTMLViewer; }
    TFrameNCheckBox* Frame() const { return FFrameNCheck; }

    // The box around its content again: at least 450 × 80, at most the frame's maximum height.
    void MettreEnPageDialogue();

private:
    // Fits the dialog even when the frame found the text unchanged; in that case the body is not
    // rebuilt for it.
    void SetTexte(int32_t ANumero, const QString& AValeur);

    // May be null, and MettreEnPageDialogue then returns at once.
    TVWCustomBoiteDeDialogue* FParent;
    // Also the control shown by the dialog, which received it first.
    TFrameNCheckBox* FFrameNCheck;
};

// The INCheckBoxable calls of a box, handed to its TVWCustomNCheckBox.
#define VW_DECLARER_NCHECKBOXABLE                                                                                      \
public:                                                                                                                \
    TVWCustomNCheckBox* NCheckBox() const { return FNCheckBox.get(); }                                                 \
    TFrameNCheckBox* FrameNCheckBox() const { return FNCheckBox->Frame(); }                                            \
    QString GetTexteMessage() override { return FNCheckBox->GetTexteMessage(); }                                       \
    QString GetTexteQuestion() override { return FNCheckBox->GetTexteQuestion(); }                                     \
    QString GetTexteCheckBoxBas() override { return FNCheckBox->GetTexteCheckBoxBas(); }                               \
    QString GetTitreMessage() override { return FNCheckBox->GetTitreMessage(); }                                       \
    QString GetTitreQuestion() override { return FNCheckBox->GetTitreQuestion(); }                                     \
    void SetTexteMessage(const QString& AValeur) override { FNCheckBox->SetTexteMessage(AValeur); }                    \
    void SetTexteQuestion(const QString& AValeur) override { FNCheckBox->SetTexteQuestion(AValeur); }                  \
    void SetTexteCheckBoxBas(const QString& AValeur) override { FNCheckBox->SetTexteCheckBoxBas(AValeur); }            \
    void SetTitreMessage(const QString& AValeur) override { FNCheckBox->SetTitreMessage(AValeur); }                    \
    void SetTitreQuestion(const QString& AValeur) override { FNCheckBox->SetTitreQuestion(AValeur); }                  \
    bool GetDisplayHTML() override { return FNCheckBox->GetDisplayHTML(); }                                            \
    void SetDisplayHTML(bool AValeur) override { FNCheckBox->SetDisplayHTML(AValeur); }                                \
    bool GetCheckBoxBasChecked() override { return FNCheckBox->GetCheckBoxBasChecked(); }                              \
    void SetCheckBoxBasChecked(bool AValeur) override { FNCheckBox->SetCheckBoxBasChecked(AValeur); }                  \
    bool GetCheckBoxBasEnabled() override { return FNCheckBox->GetCheckBoxBasEnabled(); }                              \
    void SetCheckBoxBasEnabled(bool AValeur) override { FNCheckBox->SetCheckBoxBasEnabled(AValeur); }                  \
    bool GetCheckBoxChecked(const QString& ANom) override { return FNCheckBox->GetCheckBoxChecked(ANom); }             \
    bool GetCheckBoxEnabled(const QString& ANom) override { return FNCheckBox->GetCheckBoxEnabled(ANom); }             \
    TNotifyEvent GetCheckBoxOnClick(const QString& ANom) override { return FNCheckBox->GetCheckBoxOnClick(ANom); }     \
    void SetCheckBoxChecked(const QString& ANom, bool AValeur) override { FNCheckBox->SetCheckBoxChecked(ANom, AValeur); } \
    void SetCheckBoxEnabled(const QString& ANom, bool AValeur) override { FNCheckBox->SetCheckBoxEnabled(ANom, AValeur); } \
    void SetCheckBoxOnClick(const QString& ANom, TNotifyEvent AOnClick) override                                       \
    {                                                                                                                  \
        FNCheckBox->SetCheckBoxOnClick(ANom, AOnClick);                                                                \
    }                                                                                                                  \
    uint32_t GetNbCheckBox() override { return FNCheckBox->GetNbCheckBox(); }                                          \
    QString GetNomIemeCheckBoxVisible(int32_t AIeme) override { return FNCheckBox->GetNomIemeCheckBoxVisible(AIeme); } \
    void AjouterUneCheckBox(const QString& ATexte, int32_t ANiveau, const QString& ANom, int32_t APosition,             \
                            bool AChecked, TNotifyEvent AOnClick) override                                             \
    {                                                                                                                  \
        FNCheckBox->AjouterUneCheckBox(ATexte, ANiveau, ANom, APosition, AChecked, AOnClick);                          \
    }                                                                                                                  \
    void AjouterUnRadioButton(const QString& ATexte, int32_t ANiveau, const QString& ANom, int32_t APosition,           \
                              bool AChecked, TNotifyEvent AOnClick) override                                           \
    {                                                                                                                  \
        FNCheckBox->AjouterUnRadioButton(ATexte, ANiveau, ANom, APosition, AChecked, AOnClick);                        \
    }                                                                                                                  \
    void AjouterUnBouton(const QString& ATitre, const QString& ANom, int32_t APosition, TNotifyEvent AOnClick) override \
    {                                                                                                                  \
        FNCheckBox->AjouterUnBouton(ATitre, ANom, APosition, AOnClick);                                                \
    }                                                                                                                  \
                                                                                                                       \
private:                                                                                                               \
    std::unique_ptr<TVWCustomNCheckBox> FNCheckBox;

// The general box: the caller chooses both the title and the buttons. It alone among the boxes
// offers the ApresCreation hook, which its timed variant inherits.
class TVWSkinBoiteDeDialogueNCheckBox : public TAvecInterfaces<TVWBoiteDeDialogueGenerale, INCheckBoxable>
{
    VW_CLASS(TVWSkinBoiteDeDialogueNCheckBox, TVWBoiteDeDialogueGenerale)
    VW_DECLARER_NCHECKBOXABLE
public:
    TVWSkinBoiteDeDialogueNCheckBox(QObject* AOwner, TVWBDBoutons ABoutons, const QString& ATitre);
    ~TVWSkinBoiteDeDialogueNCheckBox() override;

protected:
    // The end of the creation, for the descendants.
    virtual void ApresCreation() {}
    // Runs the base's own ending first, so ApresCreation finds that work done.
    void FinInitialisation() override;
};

// The confirmation box with the same content. There is no title parameter: only the buttons are
// passed to the base.
class TVWConfirmationNCheckBox : public TAvecInterfaces<TVWConfirmation, INCheckBoxable>
{
    VW_CLASS(TVWConfirmationNCheckBox, TVWConfirmation)
    VW_DECLARER_NCHECKBOXABLE
public:
    TVWConfirmationNCheckBox(QObject* AOwner, TVWBDBoutons ABoutons);
    ~TVWConfirmationNCheckBox() override;
};

// The information box with the same content. Its base is built without buttons, so the constructor
// adjusts them afterwards.
class TVWInformationNCheckBox : public TAvecInterfaces<TVWInformation, INCheckBoxable>
{
    VW_CLASS(TVWInformationNCheckBox, TVWInformation)
    VW_DECLARER_NCHECKBOXABLE
public:
    // "&Fermer" is added to the buttons.
    TVWInformationNCheckBox(QObject* AOwner, TVWBDBoutons ABoutons);
    ~TVWInformationNCheckBox() override;
};

// The delay of a timed box: a component of the box. The count starts when the box shows
// (at once when it is on screen) and the timer stops once it has fired.
class TVWCustomDelai : public QObject
{
public:
    // The dialog becomes the parent and deletes this object with itself. With a null dialog no
    // filter is installed and SetDelai does nothing.
    explicit TVWCustomDelai(TVWCustomBoiteDeDialogue* ADialogue);
    ~TVWCustomDelai() override;

    // Still gives the delay after the timer has fired, as the timer object is kept.
    int32_t GetDelai() const;
    // The timer is created on the first positive value and reused for the next ones.
    void SetDelai(int32_t AMillisecondes);
    // Connected to the timer, but it can also be called directly: it stops the count and closes
    // the box early if it is visible.
    void SurDelaiEcoule();
    // Null before the first positive delay and again after a delay of 0, so test it before use.
    QTimer* Timer() const { return FTimer; }

protected:
    bool eventFilter(QObject* AObjet, QEvent* AEvenement) override;

private:
    // Becomes null by itself when the dialog is destroyed, which SetDelai and SurDelaiEcoule test
    // before touching it.
    QPointer<TVWCustomBoiteDeDialogue> FDialogue;
    QTimer* FTimer = nullptr;   // owned (child)
};

// The IDelai calls of a timed box, passed to its TVWCustomDelai. The constructor has to set
// FDelai, as the methods use it without a test. The macro ends in a private section, so a class
// that uses it must write public again before its constructor.
#define VW_DECLARER_DELAI                                                                                              \
public:                                                                                                                \
    TVWCustomDelai* Delai() const { return FDelai; }                                                                   \
    int32_t GetDelai() override { return FDelai->GetDelai(); }                                                         \
    void SetDelai(int32_t AMillisecondes) override { FDelai->SetDelai(AMillisecondes); }                               \
    void SurDelaiEcoule() override { FDelai->SurDelaiEcoule(); }                                                       \
                                                                                                                       \
private:                                                                                                               \
    TVWCustomDelai* FDelai = nullptr;

// The general box with a delay. The content calls come unchanged from the plain box; only IDelai
// is added.
class TVWSkinBoiteDeDialogueNCheckBoxAvecDelai : public TAvecInterfaces<TVWSkinBoiteDeDialogueNCheckBox, IDelai>
{
    VW_CLASS(TVWSkinBoiteDeDialogueNCheckBoxAvecDelai, TVWSkinBoiteDeDialogueNCheckBox)
    VW_DECLARER_DELAI
public:
    // Creates the timer helper but sets no delay: until SetDelai gets a positive value, the box
    // stays open like a plain one.
    TVWSkinBoiteDeDialogueNCheckBoxAvecDelai(QObject* AOwner, TVWBDBoutons ABoutons, const QString& ATitre);
};

// The confirmation box with a delay. Closing at the end of the delay records no button, so the
// caller must treat that answer as different from a refusal by button.
class TVWConfirmationNCheckBoxAvecDelai : public TAvecInterfaces<TVWConfirmationNCheckBox, IDelai>
{
    VW_CLASS(TVWConfirmationNCheckBoxAvecDelai, TVWConfirmationNCheckBox)
    VW_DECLARER_DELAI
public:
    TVWConfirmationNCheckBoxAvecDelai(QObject* AOwner, TVWBDBoutons ABoutons);
};

// The information box with a delay; it keeps the button rule of TVWInformationNCheckBox, so the
// user can close it before the time is up.
class TVWInformationNCheckBoxAvecDelai : public TAvecInterfaces<TVWInformationNCheckBox, IDelai>
{
    VW_CLASS(TVWInformationNCheckBoxAvecDelai, TVWInformationNCheckBox)
    VW_DECLARER_DELAI
public:
    TVWInformationNCheckBoxAvecDelai(QObject* AOwner, TVWBDBoutons ABoutons);
};
