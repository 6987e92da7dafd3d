#pragma once
// The advanced settings of the search for servers on the local network (UDP port and multicast
// group), and the process's stored search parameters.
#include "CommunProduits/Affichage/forms/VWSkinForm.h"
#include "application/ParametresRechercheUDP.h"

class TVWButton;
class TVWEdit;
class TVWLabel;

class TFicheParametrageRechercheUDP : public TVWSkinForm
{
    VW_CLASS(TFicheParametrageRechercheUDP, TVWSkinForm)
public:
    explicit TFicheParametrageRechercheUDP(QObject* AOwner);

    void Initialiser(const TypeParametresRechercheUDP& AParametres, const TypeParametresRechercheUDP& AParametresParDefaut);
    // The two edits read back; raises the conversion's message on an unreadable text.
    TypeParametresRechercheUDP GetParametres() const;

    void BoutonReInitialiserClick();
    void EditPortExit();
    void EditAdresseMulticastIPV4Exit();

    TVWLabel* LabelPort = nullptr;
    TVWEdit* EditPort = nullptr;
    TVWLabel* LabelGroupeMulticastIPV4 = nullptr;
    TVWEdit* EditAdresseMulticastIPV4 = nullptr;
    QWidget* PanelBtns = nullptr;
    TVWButton* BoutonAnnuler = nullptr;
    TVWButton* BoutonReInitialiser = nullptr;
    TVWButton* BoutonValider = nullptr;

protected:
    bool eventFilter(QObject* AObjet, QEvent* AEvenement) override;

private:
    // The control taking the focus as an edit is left: a click on these does not check it.
    bool FocusVers(std::initializer_list<QWidget*> AControles) const;
    TypeParametresRechercheUDP FParametresParDefaut;
};

// Opens the settings over AParametres; True with the two edits' values on Valider.
bool ParametrerRechercheUDP(TypeParametresRechercheUDP& AParametres, const TypeParametresRechercheUDP& AParametresParDefaut);

// The search parameters registered for the process; raises "Extension non recensée %s" when none.
RefPtr<IParametresRechercheUDP> GetParametresRechercheUDP();
