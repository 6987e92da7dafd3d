#pragma once
// The choice of the language the program runs in at its next start, written under the user's
// "Software\Velloria Works\Locales" key for this executable; and the legal notice of the
// open-source components the product uses, each name and licence opening its web page.
#include "CommunProduits/Affichage/forms/VWSkinForm.h"
#include "application/ChangementDeLangue.h"

#include <QPoint>
#include <QStringList>
#include <vector>

class TVWButton;
class TVWComboBox;
class TVWLabel;
class TVWSkinPanel;

struct TDefinitionLangue
{
    TypeDefinitionLangue Valeur;
};

class TFicheChoixLangue : public TVWSkinForm
{
    VW_CLASS(TFicheChoixLangue, TVWSkinForm)
public:
    // The languages offered, the application's name and the executable the choice is kept for.
    TFicheChoixLangue(QObject* AOwner, const TypeDefinitionsLangues& ALangues, const QString& ANomApplication,
                      const QString& ACheminExecutable);

    TVWLabel* LabelExplication() const { return FLabelExplication; }
    TVWComboBox* CBLangues() const { return FCBLangues; }
    TVWButton* BtnValider() const { return FBtnValider; }
    TVWButton* BtnAnnuler() const { return FBtnAnnuler; }
    const QStringList& ListeLangues() const { return FListeLangues; }

    void reject() override;

private:
    void CBLanguesChange(QObject* ASender);
    void BtnValiderClick(QObject* ASender);
    void BtnAnnulerClick(QObject* ASender);

    TVWLabel* FLabelExplication = nullptr;
    TVWSkinPanel* FPanelBas = nullptr;
    TVWComboBox* FCBLangues = nullptr;
    TVWSkinPanel* FPanelFermer = nullptr;
    TVWButton* FBtnValider = nullptr;
    TVWButton* FBtnAnnuler = nullptr;
    QStringList FListeLangues;   // the descriptions, in the order of the definitions
    std::vector<TDefinitionLangue> FDefinitions;
    QString FNomApplication;
    QString FCheminExecutable;
};

// The Configuration menu's language action.
void AfficherChoixLangue();

class TFicheMentionsLegales : public TVWSkinForm
{
    VW_CLASS(TFicheMentionsLegales, TVWSkinForm)
public:
    // One listed component: its two labels and the table's strings.
    struct TComposant
    {
        TVWLabel* LabelNom = nullptr;
        QString Nom;
        QString Adresse;
        TVWLabel* LabelLicence = nullptr;
        QString Licence;
        QString AdresseLicence;
    };

    explicit TFicheMentionsLegales(QObject* AOwner);

    // Selector 1: the first seven components; 0, 2 and 3: all; any other: none.
    void RemplirComposants(int32_t ASelecteur, const QString& ANomProduit);

    const std::vector<TComposant>& Composants() const { return FComposants; }
    TVWLabel* LabelExplication() const { return FLabelExplication; }
    TVWButton* BtnFermer() const { return FBtnFermer; }
    QPoint TailleNecessaire() const { return FTailleNecessaire; }

    void reject() override;

protected:
    void showEvent(QShowEvent* AEvent) override;

private:
    TVWLabel* CreerLabelComposant(TVWLabel* AModele, int32_t ATag, bool AAvecLien);
    void PlacerLabel(TVWLabel* ALabel, QPoint APosition, const QString& ATexte, QPoint& AEtendue);
    void DisposerComposants();
    void LabelModeleClick(QObject* ASender);
    void LabelInfoModeleClick(QObject* ASender);
    void BtnFermerClick(QObject* ASender);

    TVWLabel* FLabelExplication = nullptr;
    TVWLabel* FLabelModele = nullptr;
    TVWLabel* FLabelInfoModele = nullptr;
    TVWSkinPanel* FPanelFermer = nullptr;
    TVWButton* FBtnFermer = nullptr;
    std::vector<TComposant> FComposants;
    uint32_t FMasque = 0;   // bit p - 1: table position p
    QPoint FTailleNecessaire;
    QString FNomProduit;
    bool FRempli = false;
    bool FDispose = false;
};

// The about box's legal notice.
void AfficherMentionsLegales(int32_t ASelecteur, const QString& ANomProduit);
