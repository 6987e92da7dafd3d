#pragma once
// How clients reach one data server: its published name, the network card or cards of its host
// (listening address, machine name, listening port, local addresses) and its public address and
// port. The page keeps nothing of its own: it reads the server's record in the controller's user
// base and sends every change at once to the controller's data-server service, then shows what
// the controller stored. State 0 free, 1 used (the host's settings are fixed), 2 in service
// (nothing can be changed).
#include "CommunProduits/Affichage/conteneurs/VWFrame.h"
#include "CommunProduits/Affichage/listeselection/InterfacesListeSelec.h"
#include "application/ServiceVelloriaActualisation.h"

#include <functional>

class QLabel;
class TContenuAffAdresseIP;
class TListeSelec;
class TQui;
class TVWComboBox;
class TVWLabel;
class TVWPanelEdit;
class TVWRadioButton;
class TVWSkinPanel;
struct IGestionBaseUtilisateurs;
class TBaseXiUTI;
struct TypeServeurDonnees;

class TFrameParametresPublicationServeurDonnees
    : public TAvecInterfaces<TVWSkinFrame, IContainerListeSelec, IActualisable>
{
    VW_CLASS(TFrameParametresPublicationServeurDonnees, TVWSkinFrame)
public:
    // ASource gives the controller's user base, or none while the console is not connected to it.
    TFrameParametresPublicationServeurDonnees(QWidget* AOwner, IGestionBaseUtilisateurs* ASource);
    ~TFrameParametresPublicationServeurDonnees() override;

    void AfficherServeur(uint32_t ANumero, uint8_t AEtat);
    void Actualiser() override;
    void SortieSiEnSaisie();

    // ---- IContainerListeSelec
    void SurResultatRemplissage(TListeSelec*, int32_t) override {}
    void SurChangementSelection(TListeSelec*) override {}
    void SurRedimensionnementListe(TListeSelec*, int32_t, int32_t) override {}
    void SurEtatEdition(TListeSelec*, bool) override {}
    void SurModificationContenu(TListeSelec* AListe, int32_t AGenre, int32_t AValeur) override;

    // The user of the base's session (the edit right); none by default.
    std::function<TQui*()> FournisseurUtilisateur;
    // The in-place editors over a field; tests put theirs. True when a value was entered.
    std::function<bool(TVWPanelEdit* AChamp, QString& ATexte)> SaisieTexte;
    std::function<bool(TVWPanelEdit* AChamp, uint16_t& APort)> SaisiePort;

    uint32_t Numero() const { return FNumero; }
    uint8_t Etat() const { return FEtat; }
    bool Droit() const { return FDroit; }
    TListeSelec* ListeAdresses() const { return FListe; }
    TContenuAffAdresseIP* ContenuAdresses() const { return FContenu; }

    // ---- Controls
    TVWSkinPanel* PanelReseauInterne = nullptr;
    TVWLabel* LabelReseauInterne = nullptr;
    TVWSkinPanel* PanelPlusieursCartesReseau = nullptr;
    TVWLabel* LabelPlusieursCartesReseau = nullptr;
    TVWRadioButton* RBPlusieursCartesReseau = nullptr;
    TVWSkinPanel* PanelPCRConfig = nullptr;
    TVWSkinPanel* PanelPCRListe = nullptr;
    TVWSkinPanel* PanelPCRParametres = nullptr;
    TVWLabel* LabelPCREcouterSur = nullptr;
    TVWRadioButton* RBPCRToutesLesAdresses = nullptr;
    TVWRadioButton* RBPCRUniquementAdresse = nullptr;
    TVWComboBox* CBPCRUniquementAdresse = nullptr;
    TVWLabel* LabelPCRNom = nullptr;
    TVWPanelEdit* EditPCRNom = nullptr;
    TVWLabel* LabelPCRPortEcoute = nullptr;
    TVWPanelEdit* EditPCRPortEcoute = nullptr;
    TVWSkinPanel* PanelUneCarteReseau = nullptr;
    TVWLabel* LabelUneCarteReseau = nullptr;
    TVWRadioButton* RBUneCarteReseau = nullptr;
    TVWLabel* Label1CRAdresseIP = nullptr;
    TVWPanelEdit* Edit1CRAdresseIP = nullptr;
    TVWLabel* Label1CRNom = nullptr;
    TVWPanelEdit* Edit1CRNom = nullptr;
    TVWLabel* Label1CRPort = nullptr;
    TVWPanelEdit* Edit1CRPort = nullptr;
    TVWSkinPanel* PanelAccesExterieur = nullptr;
    TVWLabel* LabelAccesExterieur = nullptr;
    TVWLabel* LabelURLPubliqueServeur = nullptr;
    TVWPanelEdit* EditURLServeurExterne = nullptr;
    TVWLabel* LabelPortTCPServeur = nullptr;
    TVWPanelEdit* EditTCPServeurExterne = nullptr;
    TVWSkinPanel* PanelNomPublication = nullptr;
    TVWLabel* LabelNomPublication = nullptr;
    QLabel* ImageExplication = nullptr;
    TVWPanelEdit* EditNomPublication = nullptr;
    TVWSkinPanel* PanelErreur = nullptr;

    // ---- Handlers (public for the tests)
    void RBPlusieursCartesReseauClick(QObject* ASender);
    void RBUneCarteReseauClick(QObject* ASender);
    void RadioBoutonAdresseServeurClick(QObject* ASender);
    void CBPCRUniquementAdresseChange(QObject* ASender);
    void EditNomClick(TVWPanelEdit* AChamp);
    void EditTCPServeurInterneClick(TVWPanelEdit* AChamp);
    void Edit1CRAdresseIPClick();
    void EditURLServeurExterneClick();
    void EditTCPServeurExterneClick();
    void EditNomPublicationClick();
    // The click of a value field, as its handler sees it.
    void ClicChamp(TVWPanelEdit* AChamp);

    void RemplirAdressesEcoute(const QString& AAdresse);
    void DisposerControles();

protected:
    bool eventFilter(QObject* AObjet, QEvent* AEvenement) override;

private:
    void InitialiserTextes();
    TBaseXiUTI* Base() const;
    bool LireServeur(TypeServeurDonnees& AServeur) const;
    void ActualiserListeAdresses(uint8_t AEtat);
    bool Saisir(TVWPanelEdit* AChamp, QString& ATexte);
    bool SaisirPort(TVWPanelEdit* AChamp, uint16_t& APort);
    // Runs a call to the controller; its failure shows AMessage (and the controller's reason).
    bool Appeler(const std::function<void()>& AAppel, const QString& AMessage, bool AAvecTitre = true);
    void AjusterLargeur(QWidget* AControle);

    IGestionBaseUtilisateurs* FSource;   // the entity's, kept by it
    uint32_t FNumero = 0;
    uint8_t FEtat = 0;
    bool FDroit = false;
    uint32_t FNumeroAffiche = 0;
    bool FAffiche = false;
    bool FRemplissageCombo = false;
    TContenuAffAdresseIP* FContenu = nullptr;   // owned
    TListeSelec* FListe = nullptr;              // child
    TVWLabel* FLabelErreur = nullptr;
};
