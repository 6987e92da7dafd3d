#pragma once
// The remote file and folder choice: the window that holds the explorer above its two buttons
// and checks the choice with the server before it closes, the remote choosers over it, and the
// factory of the four choosers that the administered servers hand out.
#include "console/files/ExplorateurADistance.h"
#include "core/ObjetInterfacable.h"
#include "servers/GestionServeurAdministreSignaleActions.h"

#include <QDialog>
#include <QPointer>
#include <memory>
#include <optional>

class QPushButton;
class TEntiteAdministrable;
class TGestionServeurAdministreSignale;

// Lives while its entity does: the explorers check it after each wait.
class TGardeEntiteAdministrable
{
public:
    explicit TGardeEntiteAdministrable(TEntiteAdministrable* AEntite);
    ~TGardeEntiteAdministrable();
    // Nil once the entity is gone.
    QObject* Vivant() const { return FVivant.get(); }
    TEntiteAdministrable* Entite() const { return FVivant ? FEntite : nullptr; }

private:
    void AvantDestruction(TEntiteAdministrable* AEntite);
    TEntiteAdministrable* FEntite;
    std::unique_ptr<QObject> FVivant;
};

class TFicheChoixRepertoireOuFichierADistance : public QDialog
{
public:
    explicit TFicheChoixRepertoireOuFichierADistance(QWidget* AParent = nullptr);

    void Initialiser(const TRequetesSystemeFichierADistance& ARequetes, QObject* AGarde, const QString& ACheminInitial,
                     const TypeDefinitionsFiltre& AFiltres, bool AFichierAEcrire, bool AFichiersCaches);
    // The chosen path (the initial one until the selection changes).
    const QString& Chemin() const { return FChemin; }
    TFrameExplorateurADistance* Explorateur() const { return FExplorateur; }
    QPushButton* BtnValider() const { return FBtnValider; }
    QPushButton* BtnAnnuler() const { return FBtnAnnuler; }
    // Closes with OK only when the server agrees with the choice.
    void BtnValiderClick();

protected:
    void showEvent(QShowEvent* AEvenement) override;

private:
    void SurSelection(const QString& AChemin, bool AValiderMaintenant);

    TFrameExplorateurADistance* FExplorateur;
    QWidget* FPanelBoutons;
    QPushButton* FBtnAnnuler;
    QPushButton* FBtnValider;
    TRequetesSystemeFichierADistance FRequetes;
    QPointer<QObject> FGarde;
    QString FChemin;
    TypeDefinitionsFiltre FFiltres;
    uint32_t FOptions = 0;
    bool FInitialise = false;
};

// The three ways of showing the window: modal, owned by the main window, freed after.
bool ChoisirRepertoireADistance(const TRequetesSystemeFichierADistance& ARequetes, QObject* AGarde, const QString& ATitre,
                                const QString& ALibelleBouton, QString& AChemin);
bool ChoisirFichierADistance(const TRequetesSystemeFichierADistance& ARequetes, QObject* AGarde,
                             const TypeDefinitionsFiltre& AFiltres, const QString& ATitre, const QString& ALibelleBouton,
                             QString& AChemin, bool ASauvegarde, bool AFichiersCaches);
void OuvrirExplorateurADistance(const TRequetesSystemeFichierADistance& ARequetes, QObject* AGarde, const QString& AChemin);

// The requests to an entity's server: its proxy and the answers' subscription list; raises when
// the server offers no file system.
TRequetesSystemeFichierADistance RequetesSystemeFichiers(TGestionServeurAdministreSignale* AServeur, const QString& ACible);

class TGUIChoixFichierADistance
    : public TAvecInterfaces<TObjetInterfacable, IGUISystemeFichiersADistance, IGUIChoixFichier>
{
    VW_CLASS(TGUIChoixFichierADistance, TObjetInterfacable)
public:
    explicit TGUIChoixFichierADistance(TGestionServeurAdministreSignale* AServeur);
    // Over given requests (tests, screens without an entity).
    explicit TGUIChoixFichierADistance(const TRequetesSystemeFichierADistance& ARequetes);

    void SetDernierRepertoire(const QString& AChemin) override { FDernierRepertoire = AChemin; }
    void SetCible(const QString& ACible) override { FCible = ACible; }
    bool ChoisirFichier(QString& ANomFichier, bool AOption, const QString& ATitre, const QString& ALibelleBouton,
                        const QString& ARepertoireInitial, const QString& AExtension, const TypeDefinitionsFiltre& AFiltres,
                        bool AFichiersCaches = false) override;
    bool FichierExiste(const QString& ANomFichier, bool AOption) override;
    bool LireFichier(const QString& ANomFichier, QByteArray& AOctets) override;
    bool ChoisirFichierPourSauvegarde(QString& ANomFichier, bool AOption, const QString& ATitre,
                                      const QString& ALibelleBouton, const QString& ARepertoireInitial,
                                      const QString& AExtension, const TypeDefinitionsFiltre& AFiltres) override;
    bool EcrireFichier(const QString& ANomFichier, const QByteArray& AOctets, bool AProprietaireSeul) override;

private:
    TRequetesSystemeFichierADistance Requetes();
    bool Choisir(QString& ANomFichier, const QString& ATitre, const QString& ALibelleBouton, const QString& ARepertoireInitial,
                 const QString& AExtension, const TypeDefinitionsFiltre& AFiltres, bool ASauvegarde, bool ACaches);

    std::unique_ptr<TGardeEntiteAdministrable> FGarde;
    TGestionServeurAdministreSignale* FServeur = nullptr;
    std::optional<TRequetesSystemeFichierADistance> FRequetes;
    QString FCible;
    QString FDernierRepertoire;
};

class TGUIChoixRepertoireADistance
    : public TAvecInterfaces<TObjetInterfacable, IGUISystemeFichiersADistance, IGUIChoixRepertoire>
{
    VW_CLASS(TGUIChoixRepertoireADistance, TObjetInterfacable)
public:
    explicit TGUIChoixRepertoireADistance(TGestionServeurAdministreSignale* AServeur);
    explicit TGUIChoixRepertoireADistance(const TRequetesSystemeFichierADistance& ARequetes);

    void SetDernierRepertoire(const QString& AChemin) override { FDernierRepertoire = AChemin; }
    void SetCible(const QString& ACible) override { FCible = ACible; }
    bool ChoisirRepertoire(QString& AChemin, bool AOption, const QString& ATitre, const QString& ALibelleBouton) override;
    bool RepertoireValide(const QString& AChemin, bool AAvecDroitEcriture) override;
    void OuvrirExplorateur(const QString& AChemin) override;

private:
    TRequetesSystemeFichierADistance Requetes();

    std::unique_ptr<TGardeEntiteAdministrable> FGarde;
    TGestionServeurAdministreSignale* FServeur = nullptr;
    std::optional<TRequetesSystemeFichierADistance> FRequetes;
    QString FCible;
    QString FDernierRepertoire;
};

class TFabriqueChoixSystemeFichiers : public TAvecInterfaces<TObjetInterfacable, IFabriqueChoixSystemeFichiers>
{
    VW_CLASS(TFabriqueChoixSystemeFichiers, TObjetInterfacable)
public:
    TFabriqueChoixSystemeFichiers() : inherited(true) {}
    // AOption: the local open dialog hides read-only files and may be resized; the local folder
    // choice makes the chosen folder the current directory.
    RefPtr<IGUIChoixFichier> CreerChoixFichierLocal(bool AOption) override;
    RefPtr<IGUIChoixRepertoire> CreerChoixRepertoireLocal(bool AOption) override;
    RefPtr<IGUIChoixFichier> CreerChoixFichierADistance(TGestionServeurAdministreSignale* AServeur, bool AOption) override;
    RefPtr<IGUIChoixRepertoire> CreerChoixRepertoireADistance(TGestionServeurAdministreSignale* AServeur, bool AOption) override;
};

// Registers the factory in the process's extensions: at start-up.
void DeclarerChoixSystemeFichiers();
