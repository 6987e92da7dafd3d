#pragma once
// The controller's page "LISTEPLANNINGS": the plannings of the network user base in a selection
// list, with the button and the context menu that act on the chosen planning; an operator
// without the rights sees why in place of the list. Refreshed with the controller's entity.
#include "CommunProduits/Affichage/conteneurs/VWFrame.h"
#include "CommunProduits/Affichage/listeselection/InterfacesListeSelec.h"
#include "application/ServiceVelloriaActualisation.h"
#include "console/controleur/ContenuServeurDonnees.h"
#include "console/shell/InstanciateurFrameAS.h"

#include <QList>

class TListeSelec;
class TVWButton;
class TVWPopupMenu;
class TVWSkinPanel;
class TGestionASParametresAffichage;
struct IInformationsMachineAEtats;

// The collaborators handed to the page.
struct TypeParametresFrameASListeServeurDonneesMD
{
    RefPtr<IGestionBaseUtilisateurs> GestionBaseUtilisateurs;
    RefPtr<IInstanciateurParametresServiceNT> InstanciateurParametresServiceNT;
    RefPtr<IParametresConnexionServiceNTClient> StockageParametresConnexionClient;
    RefPtr<IInformationsMachineAEtats> InformationsMachineAEtats;
    QString CheminCompletExecutableServeur;
    RefPtr<TNotificationDemandesAction> NotificationDemandeAction;
    // The console's registry of administered servers; nil: the registered one.
    RefPtr<IGestionServeursAdministres> Registre;
    // This machine's fully qualified name; empty: the one the resolver gives.
    QString NomMachineLocale;
    // The connected operator; nil: the user base session's (tests give theirs).
    std::function<TQuiUTI*()> Operateur;
    // The display settings the list's column layout is kept in; nil: the entity's.
    TGestionASParametresAffichage* ParametresAffichage = nullptr;
};

class TFrameASListeServeurDonneesModeLanceur : public TAvecInterfaces<TVWSkinFrame, IActualisable>
{
    VW_CLASS(TFrameASListeServeurDonneesModeLanceur, TVWSkinFrame)
public:
    // The list's column layout in the display settings' file: its element, its key, its columns.
    static constexpr char ElementListePlannings[] = "ParamsAffListePlannings";
    static constexpr char CleListePlannings[] = "ListePlannings";
    static QList<QPair<QString, int32_t>> ColonnesPersistees();

    TFrameASListeServeurDonneesModeLanceur(QWidget* AOwner, TEntiteAdministrable* AEntite,
                                           const TypeParametresFrameASListeServeurDonneesMD& AParametres);
    ~TFrameASListeServeurDonneesModeLanceur() override;

    void Actualiser() override;

    // ---- the list's container
    void SurChangementSelection(TListeSelec* AListe);
    void SurEtatEdition(TListeSelec* AListe, bool AEdition);

    // The mouse over the list at (X, Y) of its grid: the pointing hand over the cells that act as links.
    void SuivreSouris(int32_t X, int32_t Y);

    void BtnInstallerServiceClick();
    // The context menu for the chosen lines (also what the tests read).
    void InitialiserPopupMenuListePlannings(TVWPopupMenu* AMenu, TListeSelec* AListe, const TypeLignesSelec& ALignes);

    TVWSkinPanel* PanelPrincipal = nullptr;
    TVWSkinPanel* PanelTitreListe = nullptr;
    TVWSkinPanel* PanelBouton = nullptr;
    TVWButton* BtnInstallerService = nullptr;
    TVWSkinPanel* PanelListe = nullptr;

    TListeSelec* Liste() const { return FListe; }
    TContenuServeurDonnees* ContenuListe() const { return FContenu; }
    bool EnEdition() const { return FEnEdition; }
    // The console is run by a member of the administrators group (the shield is shown otherwise).
    std::function<bool()> EstAdministrateurSysteme;
    // Given to the content when it is made (tests).
    std::function<void(TContenuServeurDonnees*)> SurCreationContenu;
    IGestionBaseUtilisateurs* GestionBase() const { return FGestionBaseUtilisateurs.Get(); }

private:
    void Remplir();
    void Placer();

    TEntiteAdministrable* FEntite;   // not owned
    RefPtr<IGestionBaseUtilisateurs> FGestionBaseUtilisateurs;
    RefPtr<IParametresConnexionServiceNTClient> FParametresConnexion;
    RefPtr<IInstanciateurParametresServiceNT> FInstanciateurParametresServiceNT;
    TListeSelec* FListe = nullptr;
    TContenuServeurDonnees* FContenu = nullptr;   // owned, made on the first fill that shows the list
    RefPtr<IInformationsMachineAEtats> FInformationsMachineAEtats;
    QString FCheminExecutableServeur;
    bool FEnEdition = false;
    RefPtr<TNotificationDemandesAction> FNotificationDemandeAction;
    RefPtr<IGestionServeursAdministres> FRegistre;
    RefPtr<IContainerListeSelec> FContainer;
    std::function<TQuiUTI*()> FOperateur;
    QString FNomMachineLocale;
    TGestionASParametresAffichage* FParametresAffichage;   // not owned
    TQuiUTI* Operateur() const;
};

class TInstanciateurFrameASListeServeurDonneesMD : public TInstanciateurFrameAS
{
    VW_CLASS(TInstanciateurFrameASListeServeurDonneesMD, TInstanciateurFrameAS)
public:
    TInstanciateurFrameASListeServeurDonneesMD(TEntiteAdministrable* AEntite,
                                               const TypeParametresFrameASListeServeurDonneesMD& AParametres)
        : inherited(AEntite), FParametres(AParametres)
    {
    }
    QWidget* CreerFrame(QWidget* AOwner) override;
    const TypeParametresFrameASListeServeurDonneesMD& Parametres() const { return FParametres; }

private:
    TypeParametresFrameASListeServeurDonneesMD FParametres;
};

// Registers the page "LISTEPLANNINGS" in the controller entity's page table.
void DeclarerPageListePlannings();
