#pragma once
// The assignments tab of the users pages: on the left the plannings the operator administers, on
// the right the profiles of the chosen planning with their users, and the two buttons that apply
// a saved model to the planning or save its assignments as a model. Opened for one data server the
// left side is hidden and that planning is shown at once. Without a base only the controller
// message shows.
#include "CommunProduits/Affichage/conteneurs/VWFrame.h"
#include "CommunProduits/Affichage/listeselection/InterfacesListeSelec.h"
#include "CommunProduits/Affichage/selecaff/VWSelecXi.h"
#include "application/ServiceVelloriaActualisation.h"
#include "baseutilisateurs/GestionBaseUtilisateurs.h"

class TContenuMD_AffectationsUtilisateurs;
class TListeSelec;
class TVWButton;
class TVWFlatBoutonImage;
class TVWPanelTitre;
class TVWPopupMenu;
class TVWSkinPanel;
struct IInformationApplication;

// The data servers of the user base in the order of their system names, those the operator
// administers only (every one for a super-administrator); one column, the name.
class TContenuSelecServeurDonnees : public TContenuSelecXi
{
    VW_CLASS(TContenuSelecServeurDonnees, TContenuSelecXi)
public:
    TContenuSelecServeurDonnees(IGestionBaseUtilisateurs* AGestionBase, const QList<uint32_t>& AChoisis);

    bool EstVisible(uint32_t AServeurDonnees);
    QString GetTexteTitre(TListeSelec* AListe, int32_t AColonne, int32_t ANiveau) override;
    void GetTexteCelluleNumero(QString& ATexte, uint32_t ANumero, int32_t AColonne) override;
    bool GetOptionsAffichageCelluleNumero(TListeSelec* AListe, uint32_t ANumero, int32_t AColonne,
                                          TypeOptionsAffichageCellule& AOptions) override;
    void GetNumerosTries(TArray<uint32_t>& ANumeros) override;

    // The plannings chosen in the list.
    static QList<uint32_t> GetNumerosChoisis(TContenuSelecServeurDonnees* AContenu, TListeSelec* AListe);

private:
    TBaseXiUTI* Base() const;
    RefPtr<IGestionBaseUtilisateurs> FGestionBase;
};

class TFicheListesAffectationUtilisateurs : public TAvecInterfaces<TVWSkinFrame, IActualisable, IContainerListeSelec>
{
    VW_CLASS(TFicheListesAffectationUtilisateurs, TVWSkinFrame)
public:
    TFicheListesAffectationUtilisateurs(QWidget* AOwner, IGestionBaseUtilisateurs* AGestionBase, IInformationApplication* AInformation,
                                        uint32_t ANumeroServeurDonnees);
    ~TFicheListesAffectationUtilisateurs() override;

    void Actualiser() override;
    void ActualiserListeAffectations();

    // ---- IContainerListeSelec
    void SurResultatRemplissage(TListeSelec*, int32_t) override {}
    void SurChangementSelection(TListeSelec* AListe) override;
    void SurRedimensionnementListe(TListeSelec*, int32_t, int32_t) override {}
    void SurEtatEdition(TListeSelec*, bool AEdition) override { FGele = AEdition; }
    void SurModificationContenu(TListeSelec*, int32_t, int32_t) override {}

    // ---- What the buttons run
    void ibtnAppliquerModeleClick(QObject* ASender = nullptr);
    void ibtnCreerModeleClick(QObject* ASender = nullptr);
    void BtnMonsieurFicheClick(QObject* ASender = nullptr);
    void PanelPrincipalPostResize();
    // The context menu of the assignment list.
    void RemplirMenu(TVWPopupMenu* AMenu, TListeSelec* AListe, const TypeLignesSelec& ALignes);

    // The planning the right side shows: the fixed one, else the one chosen on the left.
    QList<uint32_t> PlanningsChoisis();

    TVWSkinPanel* PanelPrincipal = nullptr;
    TVWSkinPanel* PanelGauche = nullptr;
    TVWPanelTitre* TitreListeProfils = nullptr;
    TVWSkinPanel* PanelDroit = nullptr;
    TVWPanelTitre* PanelTitreUtilisateurs = nullptr;
    TVWSkinPanel* PanelBoutons = nullptr;
    TVWButton* ibtnAppliquerModele = nullptr;
    TVWButton* ibtnCreerModele = nullptr;
    TVWFlatBoutonImage* BtnMonsieurFiche = nullptr;
    TVWSkinPanel* PanelListe = nullptr;

    TContenuSelecServeurDonnees* ContenuPlannings() const { return FContenuPlannings; }
    TListeSelec* ListePlannings() const { return FListePlannings; }
    TContenuMD_AffectationsUtilisateurs* ContenuAffectations() const { return FContenuAffectations; }
    TListeSelec* ListeAffectations() const { return FListeAffectations; }
    bool Gele() const { return FGele; }

protected:
    bool eventFilter(QObject* AObjet, QEvent* AEvenement) override;

private:
    void FormCreate();
    void EtatBoutons();
    void ActualiserTitre();
    bool PlanningFixeExiste() const;
    TBaseXiUTI* Base() const;

    RefPtr<IGestionBaseUtilisateurs> FGestionBase;
    RefPtr<IInformationApplication> FInformationApplication;
    TContenuSelecServeurDonnees* FContenuPlannings = nullptr;
    TListeSelec* FListePlannings = nullptr;
    TContenuMD_AffectationsUtilisateurs* FContenuAffectations = nullptr;
    TListeSelec* FListeAffectations = nullptr;
    uint32_t FNumeroServeurDonnees;
    bool FGele = false;
    bool FEnActualisation = false;
};

// Makes the assignment screen the frame of the users pages' assignments tab.
void DeclarerFicheListesAffectationUtilisateurs();
