#pragma once
// The users page of an entity that holds a user base: a tab control over the users list, the
// user profiles, the assignment of users to profiles and the users used in the base, shown by a
// bit mask. A tab whose screen is not supplied stays empty. Without a loaded base the page only
// says that the controller must be connected.
#include "CommunProduits/Affichage/conteneurs/VWFrame.h"
#include "application/ServiceVelloriaActualisation.h"
#include "console/users/SupTraitementImportUtilisateurs.h"

#include <functional>

class TEntiteAdministrable;
class TFicheListeUtilisateurs;
class TGestionASParametresAffichage;
class TVWLabel;
class TVWPageControl;
struct IGestionBaseUtilisateurs;
struct IGestionDroitsFonctionnelsAdmin;
struct IGestionParamsAffListeUtilisateurs;
struct IInformationApplication;
struct IPersistanceColonnes;

inline constexpr int32_t OngletListeUtilisateurs = 1;
inline constexpr int32_t OngletProfilsUtilisateurs = 2;
inline constexpr int32_t OngletAffectationsUtilisateurs = 4;
inline constexpr int32_t OngletUtilisateursBase = 8;

// The frames of the profiles and assignment tabs, registered by their screens; none: the tab is
// empty.
struct TypeFabriquesOngletsUtilisateurs
{
    std::function<QWidget*(QWidget* AOwner, IGestionBaseUtilisateurs*, IGestionDroitsFonctionnelsAdmin*, IInformationApplication*)>
        Profils;
    std::function<QWidget*(QWidget* AOwner, IGestionBaseUtilisateurs*, IInformationApplication*, uint32_t ANumeroServeurDonnees)>
        Affectations;
};
TypeFabriquesOngletsUtilisateurs& FabriquesOngletsUtilisateurs();

class TFicheMDUtilisateurs : public TAvecInterfaces<TVWSkinFrame, IActualisable>
{
    VW_CLASS(TFicheMDUtilisateurs, TVWSkinFrame)
public:
    TFicheMDUtilisateurs(QWidget* AOwner, IGestionBaseUtilisateurs* ABase, IGestionDroitsFonctionnelsAdmin* ADroits,
                         IGestionParamsAffListeUtilisateurs* AParametres, int32_t AOnglets, uint32_t ANumeroServeurDonnees,
                         IGestionImportUtilisateurs* AImport, IPersistanceColonnes* APersistance, TObject* AExtra);
    ~TFicheMDUtilisateurs() override;

    void AfterConstruction() override;
    // The active tab, unless an in-place input is open.
    void Actualiser() override;
    void PageControlUtilisateursChange();

    TVWLabel* LblMessage = nullptr;
    TVWPageControl* PageControlUtilisateurs = nullptr;
    QWidget* TabSheetListe = nullptr;
    QWidget* TabSheetProfils = nullptr;
    QWidget* TabSheetAffectations = nullptr;
    QWidget* TabSheetUtilisateursBase = nullptr;

    TFicheListeUtilisateurs* FicheListe() const { return FFicheListe; }
    // The import service its list is given; nil: no import button.
    IGestionImportUtilisateurs* Import() const { return FImport.Get(); }
    QWidget* FicheProfils() const { return FFicheProfils; }
    QWidget* FicheAffectations() const { return FFicheAffectations; }
    uint32_t NumeroServeurDonnees() const { return FNumeroServeurDonnees; }
    IGestionBaseUtilisateurs* Base() const { return FBase.Get(); }
    int32_t Onglets() const { return FOnglets; }
    // How many refreshes each tab had (list, profiles, assignments, users in the base).
    int32_t Actualisations(int32_t AOnglet) const { return FActualisations[AOnglet & 3]; }

protected:
    virtual TFicheListeUtilisateurs* CreerFicheListe(IGestionImportUtilisateurs* AImport);
    virtual QWidget* CreerFicheUtilisateursBase() { return nullptr; }
    virtual void ActualiserUtilisateursBase() {}
    void ConstruireOnglets();
    void DetruireFiches();

    RefPtr<IGestionBaseUtilisateurs> FBase;
    RefPtr<IGestionDroitsFonctionnelsAdmin> FDroits;
    RefPtr<IInformationApplication> FInformationApplication;
    RefPtr<IGestionParamsAffListeUtilisateurs> FParametres;
    RefPtr<IPersistanceColonnes> FPersistance;
    RefPtr<IGestionImportUtilisateurs> FImport;
    TObject* FExtra;
    int32_t FOnglets;
    uint32_t FNumeroServeurDonnees;

private:
    void AfficherContenu();
    void ActualiserOngletActif();
    static void Placer(QWidget* AOnglet, QWidget* AFiche);

    TFicheListeUtilisateurs* FFicheListe = nullptr;
    QWidget* FFicheProfils = nullptr;
    QWidget* FFicheAffectations = nullptr;
    QWidget* FFicheUtilisateursBase = nullptr;
    int32_t FActualisations[4] = {0, 0, 0, 0};
    bool FConstruit = false;
};

// The page as an entity shows it: the entity's display settings of the users list, read once and
// written back when the page goes; refreshed with the entity's other screens.
class TFrameASUtilisateursPlanning : public TFicheMDUtilisateurs
{
    VW_CLASS(TFrameASUtilisateursPlanning, TFicheMDUtilisateurs)
public:
    TFrameASUtilisateursPlanning(QWidget* AOwner, TEntiteAdministrable* AEntite, IGestionBaseUtilisateurs* ABase,
                                 IGestionDroitsFonctionnelsAdmin* ADroits, int32_t AOnglets,
                                 TTraitementRecuperationUtilisateurs* ARecuperation, IGestionImportUtilisateurs* AImport,
                                 TObject* AExtra, uint32_t ANumeroServeurDonnees = 0);
    ~TFrameASUtilisateursPlanning() override;
    void AfterConstruction() override;

protected:
    TFicheListeUtilisateurs* CreerFicheListe(IGestionImportUtilisateurs* AImport) override;

private:
    static TGestionASParametresAffichage* ParametresDe(TEntiteAdministrable* AEntite);

    TEntiteAdministrable* FEntite;   // not owned
    TTraitementRecuperationUtilisateurs* FRecuperation;
};
