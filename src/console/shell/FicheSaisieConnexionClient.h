#pragma once
// The connection parameters of a remote server as the administrator types them (host name or
// address, TCP port, designation), or as a search on the local network fills them.
#include "CommunProduits/Affichage/forms/VWSkinForm.h"
#include "console/shell/FicheRechercheServeurParUDP.h"

#include <functional>
#include <vector>

class TVWButton;
class TVWEdit;
class TVWFlatBoutonImage;
class TVWLabel;

class TFicheSaisieConnexionClient : public TVWSkinForm
{
    VW_CLASS(TFicheSaisieConnexionClient, TVWSkinForm)
public:
    explicit TFicheSaisieConnexionClient(QObject* AOwner);

    void Initialiser(IInformationApplication* AInformation, const TypeParametresRechercheUDP& AParametresParDefaut,
                     const TypeParametresRechercheUDP& AParametres, bool AAvecRecherche, uint32_t ACritere1,
                     uint32_t ACritere2, uint32_t ACritere3, const std::vector<uint16_t>& APortsInterdits,
                     const QString& AHote, uint16_t APort, const QString& ADesignation);

    void OnEditChange();
    void EditPortExit();
    void EditNomDHoteExit();
    void RechercherServeurUDP();

    const TypeParametresRechercheUDP& Parametres() const { return FParametres; }
    const TypeAffichageServeurUDP& ServeurChoisi() const { return FServeur; }
    bool DepuisRecherche() const { return FDepuisRecherche; }

    QWidget* PanelSaisieManuelle = nullptr;
    TVWLabel* LabelExplications = nullptr;
    TVWLabel* LabelNomDomaine = nullptr;
    TVWEdit* EditNomDHote = nullptr;
    TVWLabel* LabelPort = nullptr;
    TVWEdit* EditPort = nullptr;
    TVWLabel* LabelDescription = nullptr;
    TVWEdit* EditDescription = nullptr;
    QWidget* PanelRechercheUDP = nullptr;
    TVWLabel* LabelRechercherServeurUDP = nullptr;
    TVWFlatBoutonImage* BtnRechercherServeurUDP = nullptr;
    QWidget* PanelBoutons = nullptr;
    TVWButton* BtnAnnuler = nullptr;
    TVWButton* BtnValider = nullptr;

    // The search, replaced by tests; nil: the search dialog.
    std::function<bool(TypeParametresRechercheUDP&, const TypeParametresRechercheUDP&, TypeAffichageServeurUDP&)> Recherche;

protected:
    bool eventFilter(QObject* AObjet, QEvent* AEvenement) override;

private:
    void RechercherServeurUDPEvenement(QObject*) { RechercherServeurUDP(); }

    RefPtr<IInformationApplication> FInformation;
    TypeParametresRechercheUDP FParametresParDefaut;
    TypeParametresRechercheUDP FParametres;
    bool FAvecRecherche = false;
    uint32_t FCriteres[3] = {0, 0, 0};
    std::vector<uint16_t> FPortsInterdits;
    TypeAffichageServeurUDP FServeur{};
    bool FDepuisRecherche = false;
};

// True on Valider: the host trimmed, the port read from its text, the designation typed (the one
// given when the values came from a search); AProduit is the kept server's product when host or
// port changed. AParametres receives the search's parameters whatever the outcome.
bool SaisirConnexionClient(IInformationApplication* AInformation, const TypeParametresRechercheUDP& AParametresParDefaut,
                           TypeParametresRechercheUDP& AParametres, bool AAvecRecherche, uint32_t ACritere1,
                           uint32_t ACritere2, uint32_t ACritere3, const std::vector<uint16_t>& APortsInterdits,
                           QString& AHote, uint16_t& APort, QString& ADesignation, TypeProduitVelloriaWorks& AProduit);
