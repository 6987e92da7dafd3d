#pragma once
// The about box of the product family's programs: the program's picture, the distribution
// country's flag, the name with its version beside the identification picture, the copyright
// line and the contact block of the maker or of the distributor, whose web and mail values are
// links. The form that derives from it names its pictures through IAProposDe.
#include "CommunProduits/Affichage/forms/VWSkinForm.h"
#include "application/identite/InfosVelloriaWorks.h"
#include <QList>
#include <QPair>

class TImageAS;
class TVWButton;
class TVWLabel;
class TVWSkinPanel;

struct IAProposDe : virtual IInterface
{
    VW_INTERFACE(IAProposDe, "{BD022741-9915-4E45-895D-0E91470C68DE}")
    // A JPEG resource.
    virtual QString GetNomImageProgramme() = 0;
    // A PNG resource; empty: no identification picture.
    virtual QString GetNomImageIdentification(IInformationApplication* AInformation) = 0;
};

// The block about the connected server: a caption and its value a line.
using TypeLignesAProposServeur = QList<QPair<QString, QString>>;

class TFicheAProposDe : public TVWSkinForm
{
    VW_CLASS(TFicheAProposDe, TVWSkinForm)
public:
    explicit TFicheAProposDe(QObject* AOwner);

    // Builds the content from the application's distribution.
    void Preparer(IInformationApplication* AInformation);
    // The same with the contact values given.
    void PreparerAvecContact(IInformationApplication* AInformation, const TypeInfosVelloriaWorks& AContact);
    // The same with a block about the connected server under the identification line (none when
    // empty).
    void PreparerAvecServeur(IInformationApplication* AInformation, const TypeLignesAProposServeur& AServeur);

    int32_t LargeurContenu() const { return FLargeurContenu; }

    TImageAS* Image1 = nullptr;
    TImageAS* ImageFlagPays = nullptr;
    TVWSkinPanel* PanelPropos = nullptr;
    TVWSkinPanel* PanelInformationsVelloria = nullptr;
    TVWSkinPanel* PanelInfosVelloria = nullptr;
    TVWLabel* Commentaires = nullptr;
    TVWLabel* Societe = nullptr;
    TVWLabel* LabelAdresse1 = nullptr;
    TVWLabel* LabelAdresse2 = nullptr;
    TVWLabel* LabelTelephone = nullptr;
    TVWLabel* LabelNoTelephone = nullptr;
    TVWLabel* LabelMail = nullptr;
    TVWLabel* LabelEMail = nullptr;
    TVWLabel* LabelSiteWeb = nullptr;
    TVWLabel* LabelWeb = nullptr;
    TVWLabel* LabelSiteWebML = nullptr;
    TVWLabel* LabelWebML = nullptr;
    TVWSkinPanel* PanelCopyRight = nullptr;
    TVWLabel* Copyright = nullptr;
    TImageAS* ImageIconeProduit = nullptr;
    TVWLabel* LabelNomApplication = nullptr;
    TVWSkinPanel* PanelServeur = nullptr;   // shown with a server's block
    QList<QPair<TVWLabel*, TVWLabel*>> LignesServeur;
    TVWSkinPanel* PanelFermer = nullptr;
    TVWButton* BtnFermer = nullptr;

protected:
    void LabelMailClick(QObject* ASender);
    void LabelWebClick(QObject* ASender);
    void LabelWebMLClick(QObject* ASender);
    void PanelCopyRightPostResize();
    void BtnFermerClick(QObject* ASender);

private:
    void ConstruireContenu(const TypeInfosVelloriaWorks& AContact);
    void Disposer();

    RefPtr<IInformationApplication> FInformation;
    int32_t FLargeurContenu = 0;
    QString FAdresseWeb;   // the whole address the web label shows without its scheme
};
