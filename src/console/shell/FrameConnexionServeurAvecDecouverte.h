#pragma once
// The address and TCP port of a server as a connection screen shows and edits them, each in an
// in-place entry, with the optional search on the local network that fills both.
#include "CommunProduits/Affichage/conteneurs/VWFrame.h"
#include "console/shell/FicheRechercheServeurParUDP.h"

#include <functional>

class TVWFlatBoutonImage;
class TVWLabel;
class TVWPanelEdit;

class TFrame_ConnexionServeurAvecDecouverte : public TVWSkinFrame
{
    VW_CLASS(TFrame_ConnexionServeurAvecDecouverte, TVWSkinFrame)
public:
    explicit TFrame_ConnexionServeurAvecDecouverte(QWidget* AOwner);

    void Initialiser(const QString& AAdresse, uint16_t APort, bool AActif);
    void ActiverRecherche(uint32_t ACritere1, uint32_t ACritere2, uint32_t ACritere3, bool AAvecColonneBase,
                          const QString& ACaption, const QString& AConsigne);

    void EditAdresseIPClick();
    void EditPortTCPClick();
    void BtnRechercheUDPClick();
    // Spaces are dropped from an IPv4 or IPv6 address; another text is passed on as typed.
    void ChangerAdresse(const QString& ATexte);
    void ChangerPort(uint16_t AAncien, uint16_t ANouveau);
    uint16_t Port() const { return FPortTCP; }

    TVWLabel* LabelAdresseIP = nullptr;
    TVWPanelEdit* EditAdresseIP = nullptr;
    TVWLabel* LabelPortTCP = nullptr;
    TVWPanelEdit* EditPortTCP = nullptr;
    TVWLabel* LabelRechercheUDP = nullptr;
    TVWFlatBoutonImage* BtnRechercheUDP = nullptr;

    std::function<void(const QString&)> SurChangementAdresse;
    std::function<void(uint16_t)> SurChangementPort;
    std::function<void()> SurPortSaisi;
    std::function<void()> SurFinSaisie;

    // The entries and the search, replaced by tests; nil: the in-place editors and the dialog.
    std::function<bool(QWidget*, QString&)> SaisieTexte;
    std::function<bool(QWidget*, uint16_t&)> SaisiePort;
    std::function<bool(TypeParametresRechercheUDP&, const TypeParametresRechercheUDP&, TypeAffichageServeurUDP&)> Recherche;

protected:
    bool eventFilter(QObject* AObjet, QEvent* AEvenement) override;

private:
    void BtnRechercheUDPClickEvenement(QObject*) { BtnRechercheUDPClick(); }

    uint16_t FPortTCP = 0;
    uint32_t FCriteres[3] = {0, 0, 0};
    bool FAvecColonneBase = false;
    QString FCaptionRecherche;
    QString FConsigneRecherche;
};
