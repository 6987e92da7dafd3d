#pragma once
// The dialog of the program: a skinned form built around one content control (a frame, a
// panel, another form) with a row of standard buttons at the bottom. It sizes itself to its
// content, records the button that closed it and answers that button's modal result.
//
//     auto* d = CreerFiche<TVWBoiteDeDialogueGenerale>(proprietaire, BoutonsDepuisBits(96), titre, cadre);
//     if (d->exec() == mrOk) ...
#include "CommunProduits/Affichage/boutons/VWStdCtrls.h"
#include "CommunProduits/Affichage/drawing/MessageSimple.h"
#include "CommunProduits/Affichage/forms/VWSkinForm.h"
#include "core/EnumSet.h"

#include <QMargins>
#include <QPointer>
#include <array>

class TVWSkinPanel;

VW_ENUM(TVWBDBouton, uint8_t, VWBAucun, VWBYes, VWBYesToAll, VWBNo, VWBNoToAll, VWBCancel, VWBOK, VWBRetry,
        VWBVoirDonnees, VWBExtraireDonnees, VWBFermer, VWBCreer, VWBInterrompre, VWBExporter, VWBRappErr,
        VWBSuppression, VWBInfo);
// Bit n for value n, in 32 bits ([VWBFermer] is 1024).
using TVWBDBoutons = EnumSet<TVWBDBouton>;

TVWBDBoutons BoutonsDepuisBits(uint32_t ABits);
uint32_t BitsBoutons(TVWBDBoutons ABoutons);

// The platform's modal results (the first ones with the simple messages).
inline constexpr int32_t mrNoToAll = 13;
inline constexpr int32_t mrYesToAll = 14;

// The caption of a kind of button.
QString LibelleBouton(TVWBDBouton ABouton);

class TVWCustomBoiteDeDialogue : public TVWSkinForm
{
    VW_CLASS(TVWCustomBoiteDeDialogue, TVWSkinForm)
public:
    static constexpr int32_t NombreBoutons = 17;
    static constexpr int32_t EcartBoutons = 6;

    // CreateDialogue: the content control becomes the dialog's child (nil: none).
    TVWCustomBoiteDeDialogue(QObject* AOwner, TVWBDBoutons ABoutons, const QString& ATitre, QWidget* AControle);
    ~TVWCustomBoiteDeDialogue() override;

    // The modal result of a kind of button; reads nothing of a dialog.
    static int32_t GetModalResultBouton(TVWBDBouton ABouton);
    // The first dialog among the control's parents; nil when none.
    static TVWCustomBoiteDeDialogue* GetBoiteDeDialogueParente(QWidget* AControle);

    TVWBDBoutons Boutons() const { return FBoutons; }
    void SetBoutons(TVWBDBoutons ABoutons);
    TVWBDBouton ModalResultBouton() const { return FModalResultBouton; }
    QWidget* Controle() const { return FControle; }
    TVWSkinPanel* PanneauBoutons() const { return FPanneauBoutons; }
    TVWButton* Bouton(TVWBDBouton ABouton) const { return FBoutonsCrees[size_t(ABouton)]; }
    int32_t LargeurBouton(TVWBDBouton ABouton) const { return FLargeurs[size_t(ABouton)]; }
    QSize TailleControle() const { return FTailleControle; }
    bool TailleAutomatique() const { return FTailleAutomatique; }
    int32_t LargeurCadre() const { return FLargeurCadre; }

    // Lays the dialog out around its content; with minimum, at least 450 × 80 of content.
    void CalculerTaille(bool AAvecMinimum);
    // The content takes exactly that size; the automatic size goes off.
    void RedimensionnerControle(int32_t ALargeur, int32_t AHauteur);
    // The largest content that keeps the dialog inside the work area of its owner's monitor
    // (of the first monitor without owner).
    QSize TailleMaxControle() const;
    void SetActionBouton(TVWBDBouton ABouton, TNotifyEvent AAction);
    void SetBoutonActif(TVWBDBouton ABouton, bool AActif);
    void DonnerFocusBouton(TVWBDBouton ABouton);
    int32_t GetHauteurBoutons() const;
    void CalculerLargeurMinimale();

    virtual void CreerTitre() {}
    virtual int32_t GetHauteurTitre() const { return 0; }
    virtual void MettreAJourAideTitre() {}
    virtual void SetTitre(const QString& ATitre);
    // Shows the dialog; the base shows it modally whatever the flag.
    virtual void Afficher(bool AAttendre);

    // The modal showing: the answer is the modal result of the button that closed the dialog,
    // never Qt's own result (the close box answers mrNone).
    int exec() override;

protected:
    void FinInitialisation() override;
    void AvantAffichage() override;
    void AvantEchap() override;
    void resizeEvent(QResizeEvent* AEvent) override;
    // The band around the client that the dialog paints itself (the message boxes' border).
    virtual int32_t GetBordure() const { return 0; }
    // Places the bands docked to the dialog's sides (the button panel, a title).
    virtual void PositionnerBandes();
    void SetModalResultBouton(TVWBDBouton ABouton) { FModalResultBouton = ABouton; }

private:
    void CreerBoutons();
    void PlacerBoutons();
    void SurClicBouton(QObject* ASender);

    QPointer<QWidget> FControle;
    TVWBDBoutons FBoutons;
    TVWSkinPanel* FPanneauBoutons = nullptr;   // owned by Qt
    std::array<TVWButton*, NombreBoutons> FBoutonsCrees{};
    std::array<int32_t, NombreBoutons> FLargeurs{};
    std::array<TNotifyEvent, NombreBoutons> FActions{};
    std::array<bool, NombreBoutons> FActifs{};
    std::array<QString, NombreBoutons> FLibelles;
    TVWBDBouton FModalResultBouton = TVWBDBouton::VWBAucun;
    QSize FTailleControle;
    bool FTailleAutomatique = true;
    int32_t FLargeurCadre = 3;
    QMargins FMargesControle;
};

// The general-purpose dialog: single border, not resizeable unless asked.
class TVWBoiteDeDialogueGenerale : public TVWCustomBoiteDeDialogue
{
    VW_CLASS(TVWBoiteDeDialogueGenerale, TVWCustomBoiteDeDialogue)
public:
    TVWBoiteDeDialogueGenerale(QObject* AOwner, TVWBDBoutons ABoutons, const QString& ATitre, QWidget* AControle);

protected:
    bool eventFilter(QObject* AObjet, QEvent* AEvenement) override;
};
