#pragma once
// The bar of administered servers, the left column of the main window: the home entity's entry
// on top, then one entry per server of the registry sorted by label, each with its picture, its
// label and a state line; two arrows scroll the entries that do not fit. A click makes an entry's
// entity the active one and tells the registry's subscribers; a server's entry offers, on a right
// click, to edit its labels or to remove it.
#include "CommunProduits/Affichage/boutons/Action.h"
#include "CommunProduits/Affichage/controles/ComposantInterfacable.h"
#include "CommunProduits/Affichage/drawing/JeuxCouleurs.h"
#include "application/TraitementDiffere.h"
#include "servers/GestionServeursAdministres.h"
#include <QHash>
#include <QWidget>

class TBarreServeursAdministrables;
class TImageAS;
class TVWFlatBoutonImage;
class TVWLabel;
class TVWPopupMenu;

// One entry: its picture, its label and, for a server, its state picture and text.
class TCustomControleServeurAdministrable : public QWidget
{
public:
    static constexpr int32_t MargeHautImage = 10;
    static constexpr int32_t MargeGaucheLibelle = 2;
    static constexpr int32_t MargeHautLibelle = 3;
    static constexpr int32_t MargeEtat = 3;   // the state picture's top, left and bottom margins

    TCustomControleServeurAdministrable(TBarreServeursAdministrables* ABarre, TEntiteAdministrable* AEntite);

    TEntiteAdministrable* Entite() const { return FEntite; }
    bool Selectionne() const { return FSelectionne; }
    void SetSelectionne(bool ASelectionne);
    bool Survole() const { return FSurvole; }
    bool AvecLigneEtat() const { return FAvecLigneEtat; }
    // The bar's width, the children placed, the height from them.
    void Disposer();
    // The height Disposer gives.
    int32_t HauteurCalculee() const;
    // Black bold texts when selected or hovered, else white; the selected background.
    void AppliquerAspect();
    // What the entity shows now.
    virtual void Actualiser();
    // The label as the entry sorts by, and its collation key, made when the label changes.
    const QString& TexteTri() const { return FTexte; }
    const QByteArray& CleTri() const { return FCleTri; }
    bool AvecCleTri() const { return FAvecCleTri; }

    TImageAS* Image = nullptr;
    TVWLabel* Libelle = nullptr;
    TImageAS* ImageEtat = nullptr;
    TVWLabel* TexteEtat = nullptr;
    TJeuxCouleurs JeuCouleurs;
    TColor CouleurFondSelection = clNone;

    // The mouse entered or left the entry.
    void EntreeSouris();
    void SortieSouris();
    void Clic();

protected:
    void SetLibelle(const QString& ALibelle);
    void SetAvecLigneEtat(bool A) { FAvecLigneEtat = A; }
    void paintEvent(QPaintEvent* AEvent) override;
    void enterEvent(QEnterEvent* AEvent) override;
    void leaveEvent(QEvent* AEvent) override;
    void mouseReleaseEvent(QMouseEvent* AEvent) override;

    TBarreServeursAdministrables* FBarre;
    TEntiteAdministrable* FEntite;   // not owned

private:
    bool FAvecLigneEtat = false;
    bool FSelectionne = false;
    bool FSurvole = false;
    QString FTexte;                 // the whole label; the label control may show it cut
    int32_t FLargeurElision = -1;   // the width the shown label was cut for
    QByteArray FCleTri;
    bool FAvecCleTri = false;
    bool FCleCalculee = false;
};

// The home entity's entry: its label wraps, no state line, no hint.
class TControleInstanciateurServeur : public TCustomControleServeurAdministrable
{
public:
    TControleInstanciateurServeur(TBarreServeursAdministrables* ABarre, TEntiteAdministrable* AEntite);
    void Actualiser() override;
};

// A server's entry; it follows its server's notifications.
class TControleServeurAdministrable : public TCustomControleServeurAdministrable
{
public:
    TControleServeurAdministrable(TBarreServeursAdministrables* ABarre, TGestionServeurAdministreSignale* AServeur,
                                  bool AOcculterModificationLibelles);
    ~TControleServeurAdministrable() override;

    void Actualiser() override;
    TGestionServeurAdministreSignale* Serveur() const { return FServeur; }
    // The menu as a right click shows it: emptied, rebuilt from the actions.
    void ConstruireMenu();
    TVWPopupMenu* Menu() const { return FMenu; }
    TAction* ActionModifierLibelles = nullptr;
    TAction* ActionSupprimer = nullptr;
    bool OcculterModificationLibelles;

protected:
    void contextMenuEvent(QContextMenuEvent* AEvent) override;

private:
    void SurEvenementServeur(TGestionServeurAdministre* AServeur, TypeEvenementServeurAdministre AEvenement);
    void ModifierLibellesUpdate(QObject* ASender);
    void ModifierLibellesExecute(QObject* ASender);
    void SupprimerUpdate(QObject* ASender);
    void SupprimerExecute(QObject* ASender);

    TGestionServeurAdministreSignale* FServeur;   // not owned
    TVWPopupMenu* FMenu;
    TActionList FActions;
};

// Entries by label, the locale's comparison ignoring case.
struct TComparateurControleServeurAdministrable
{
    static int32_t Comparer(const TCustomControleServeurAdministrable* A, const TCustomControleServeurAdministrable* B);
    bool operator()(const TCustomControleServeurAdministrable* A, const TCustomControleServeurAdministrable* B) const
    {
        return Comparer(A, B) < 0;
    }
};

// Removes a server from the registry, asking first when asked to.
class TTraitementDiffereSupprimerServeur : public TTraitementDiffereAbonneEntiteAdministrable
{
    VW_CLASS(TTraitementDiffereSupprimerServeur, TTraitementDiffereAbonneEntiteAdministrable)
public:
    TTraitementDiffereSupprimerServeur(IGestionServeursAdministres* AGestion, TGestionServeurAdministre* AServeur,
                                       bool AConfirmer);
    bool Executer() override;
    // Waits while a blocking wait runs: its loop would go back into the freed entity's screen.
    TypeEtatTraitementDiffere GetEtat(bool AArretApplication) override;

private:
    RefPtr<IGestionServeursAdministres> FGestion;
    bool FConfirmer;
};

class TBarreServeursAdministrables : public QWidget,
                                     public TAvecInterfaces<TComposantInterfacable, IAbonneGestionServeursAdministres>
{
    VW_CLASS(TBarreServeursAdministrables, TComposantInterfacable)
public:
    static constexpr int32_t EcartEntrees = 5;

    explicit TBarreServeursAdministrables(QWidget* AOwner = nullptr);
    ~TBarreServeursAdministrables() override;

    // Once; a second call does nothing.
    void Initialiser(const TJeuxCouleurs& AJeuCouleurs, TColor ACouleurFondSelection, IGestionServeursAdministres* AGestion,
                     IGestionTraitementDiffere* AGestionTraitementDiffere, bool AOcculterModificationLibelles,
                     int32_t ADecalageHaut);

    void SurAjoutServeur(TGestionServeurAdministreSignale* AGestion) override;
    void SurSuppressionServeur(TGestionServeurAdministreSignale* AGestion) override;
    void SurChangementServeurActif(TEntiteAdministrable* AAncienneGestion, TEntiteAdministrable* ANouvelleGestion,
                                   bool ADeverrouiller) override;

    // The entry of that server shows its server again (the main window's deferred refresh).
    void ActualiserServeur(const QString& AIdentifiant);
    // Queues the server's removal (the entries' menus).
    void DemanderSuppression(TGestionServeurAdministreSignale* AServeur);
    // Selects the entry, telling the registry's subscribers when ANotifier.
    void Selectionner(TCustomControleServeurAdministrable* AControle, bool ANotifier);
    void Disposer();
    // Scrolls by one entry.
    void Defiler(int32_t ASens);

    TControleInstanciateurServeur* ControleAccueil() const { return FControleAccueil; }
    TControleServeurAdministrable* Controle(const QString& AIdentifiant) const { return FControles.value(AIdentifiant); }
    // The server entries, sorted as the last layout left them.
    const QList<TControleServeurAdministrable*>& ControlesTries() const { return FTries; }
    TCustomControleServeurAdministrable* ControleSelectionne() const;
    TVWFlatBoutonImage* FlecheHaut() const { return FFlecheHaut; }
    TVWFlatBoutonImage* FlecheBas() const { return FFlecheBas; }
    int32_t PremierVisible() const { return FPremierVisible; }
    int32_t DecalageHaut() const { return FDecalageHaut; }
    // -1: no shield on this platform.
    int32_t IndexBouclier() const { return FIndexBouclier; }
    const TListeImagesMenu* Images() const { return &FImages; }
    IGestionServeursAdministres* Gestion() const { return FGestion.Get(); }

    TJeuxCouleurs JeuCouleurs;
    TColor CouleurFondSelection = clNone;
    // The bar's own colour, behind unselected entries.
    TColor Couleur;

protected:
    void resizeEvent(QResizeEvent* AEvent) override;
    void paintEvent(QPaintEvent* AEvent) override;

private:
    void AjouterControle(TGestionServeurAdministreSignale* AServeur, bool ASelectionner);
    void ClicFleche(QObject* ASender);

    QHash<QString, TControleServeurAdministrable*> FControles;   // owned, by server identifier
    QList<TControleServeurAdministrable*> FTries;
    TControleInstanciateurServeur* FControleAccueil = nullptr;     // owned
    RefPtr<IGestionServeursAdministres> FGestion;
    RefPtr<IGestionTraitementDiffere> FGestionTraitementDiffere;
    bool FOcculterModificationLibelles = false;
    bool FInitialise = false;
    int32_t FDecalageHaut = 0;
    int32_t FPremierVisible = 0;
    TVWFlatBoutonImage* FFlecheHaut;
    TVWFlatBoutonImage* FFlecheBas;
    TListeImagesMenu FImages;
    int32_t FIndexBouclier = -1;
};
