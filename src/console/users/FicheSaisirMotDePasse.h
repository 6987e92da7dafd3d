#pragma once
// The entry of one password for the users chosen in the users list, checked as it is typed
// against the user base's rules, each rule marked beside the entry.
#include "CommunProduits/Affichage/forms/VWSkinForm.h"
#include "console/users/ViewerContraintesMDP.h"
#include "sessions/types/SecuriteMotDePasse.h"

#include <QStringList>

class QWidget;
class TLabelLienPolitiqueMdP;
class TVWButton;
class TVWEdit;
class TVWLabel;
struct IInformationApplication;

// The layout the password screens share: the entry panel with the rules' column at its right, and
// under both the row of "Annuler" (cancels) and "Valider" (its click decides), right-aligned; the
// policy link goes first in that row.
struct TDispositionSaisieMotDePasse
{
    QWidget*   PanelRegles = nullptr;
    QWidget*   PanelBoutons = nullptr;
    TVWButton* BtnAnnuler = nullptr;
    TVWButton* BtnValider = nullptr;
};
TDispositionSaisieMotDePasse DisposerSaisieMotDePasse(QWidget* AContenu, QWidget* APanelSaisie, const QString& AAnnuler,
                                                      const QString& AValider);
// Puts the policy link at the left of the buttons' row.
void PlacerLienPolitique(QWidget* APanelBoutons, QWidget* ALien);

class TFicheSaisirMotDePasse : public TVWSkinForm
{
    VW_CLASS(TFicheSaisirMotDePasse, TVWSkinForm)
public:
    explicit TFicheSaisirMotDePasse(QObject* AOwner);

    QWidget*   PanelDroite = nullptr;
    QWidget*   PanelBoutton = nullptr;
    TVWButton* BtnAnnule = nullptr;
    TVWButton* BtnValider = nullptr;
    QWidget*   PanelSaisie = nullptr;
    TVWLabel*  LabelAffecter = nullptr;
    TVWEdit*   EditTexte = nullptr;

    // AMaxLongueur: what the entry accepts; the forbidden strings (logins, names) mark a rule.
    void Initialiser(const TypeOptionsGenerationMotDePasse& AOptions, int32_t ATailleMin, int32_t AMaxLongueur,
                     const QStringList& AChainesInterdites, IInformationApplication* AInformationApplication);
    // In clear: the caller enciphers it at once.
    QString GetMotDePasse() const;

    TViewerContraintesMDP* Viewer() const { return FViewer; }
    // The rule lines the viewer lists, with their marks once a check ran.
    const TypeLignesContraintesMDP& LignesAffichees() const { return FLignes; }
    bool Coche() const { return FCoche; }
    TLabelLienPolitiqueMdP* LabelLien() const { return FLabelLien; }

protected:
    void showEvent(QShowEvent* AEvent) override;

private:
    void FormShow();
    void EditTexteChange();
    void BtnValiderClick(QObject* ASender);
    bool Verifier();
    void AgrandirSelonViewer();

    TViewerContraintesMDP* FViewer = nullptr;
    TypeLignesContraintesMDP FLignes;
    bool FCoche = false;
    TLabelLienPolitiqueMdP* FLabelLien = nullptr;
    TypeOptionsGenerationMotDePasse FOptions;
    int32_t FTailleMin = 0;
    QStringList FChainesInterdites;
};
