#pragma once
// The one process-wide place that knows whether an in-place input is under way and how it
// ended. While a control is registered, a click anywhere outside it (outside its children, and
// unless a modal window is over it) is swallowed and ends the input; the editor that runs the
// input watches the state and closes itself.
#include "CommunProduits/Affichage/saisie/InterfacesControles.h"
#include "core/ClasseFinalisable.h"
#include "core/EnumSet.h"
#include "core/ObjetInterfacable.h"

#include <cstdint>

class QEvent;
class QObject;
class QWidget;

VW_ENUM(TEtatSaisie, uint8_t, esInit, esAnnulation, esError, esValidationParClavier, esValidationParClickAilleurs,
        esValidationParSortirSiEnSaisie);

// The key that ended an input, for the editors.
VW_ENUM(TypeToucheDeValidation, uint8_t, tvAucune, tvRetour, tvTabulationAvant, tvTabulationArriere, tvFlecheHaut,
        tvFlecheBas, tvDebut, tvFin, tvPageHaut, tvPageBas, tvFlecheGauche, tvFlecheDroite);

struct TypeGestionSaisieEnCours
{
    RefPtr<IControleDynamiqueSaisie> ControleDynamiqueSaisie;
    QObject* Hook = nullptr;   // the application's event filter while a control is registered
};

using TypeFonctionTestEnSaisie = bool (*)();

// GUI thread only.
class TSingletonGestionSaisies : public TClasseFinalisable
{
    VW_CLASS(TSingletonGestionSaisies, TClasseFinalisable)
    VW_CLASSE_FINALISABLE(TSingletonGestionSaisies)
public:
    static TEtatSaisie EtatSaisie() { return FEtatSaisie; }
    static void SetEtatSaisie(TEtatSaisie AEtat) { FEtatSaisie = AEtat; }
    static bool EstEnSaisie() { return FTestEnSaisie(); }
    // A control is registered and says its input is under way.
    static bool TesterEnSaisie();
    // When an input is under way, asks it to end (abandoned or validated); answers EstEnSaisie.
    static bool SortirSiEnSaisie(bool AAbandonner);
    // A control: registered, the state back to esInit, the mouse watched. Nil: the watch ends and
    // the control is forgotten (the state stays until the next registration).
    static void AffecterControleDynamiqueSaisie(IControleDynamiqueSaisie* AControle);
    // Every mouse event of the application before its receiver; true swallows it.
    static bool ProcedureCrochetSouris(QObject* ADestinataire, QEvent* AEvenement);
    // Whether a click on AClique belongs to the input of ASaisie.
    static bool EstFenetreDeLaSaisie(const QWidget* AClique, const QWidget* ASaisie);
    static void Finaliser();

private:
    static void RetirerCrochet();

    static TEtatSaisie FEtatSaisie;
    static TypeGestionSaisieEnCours FSaisieEnCours;
    static TypeFonctionTestEnSaisie FTestEnSaisie;
};
