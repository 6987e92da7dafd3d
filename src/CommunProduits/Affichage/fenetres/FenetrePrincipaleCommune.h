#pragma once
// The base of the graphical programs' main windows. It is an application service whose execution
// runs the window's periodic work at most every 500 ms when the application is idle; it keeps
// keyboard shortcuts from firing while the user types in an input control; it terminates the
// application on the stop request of a sister copy (a copy started from the same executable)
// and when the desktop session ends and the window agrees to close; it lets a borderless window
// be moved by dragging with the left button.
#include "CommunProduits/Affichage/controles/ComposantInterfacable.h"
#include "core/execution/ServicesApplication.h"
#include <QMainWindow>
#include <cstdint>
#include <memory>

class QKeyEvent;
class QSessionManager;
class TEcouteMessageInterProcessus;

class TVWFenetrePrincipaleCommune : public QMainWindow, public TAvecInterfaces<TComposantInterfacable, IServiceVelloria>
{
    VW_CLASS(TVWFenetrePrincipaleCommune, TComposantInterfacable)
public:
    static constexpr uint64_t IntervalleTraitementMs = 500;

    explicit TVWFenetrePrincipaleCommune(QWidget* AParent = nullptr, Qt::WindowFlags AFlags = {});
    ~TVWFenetrePrincipaleCommune() override;

    // IServiceVelloria: the owner registers the window for the idle trigger and activates it.
    bool GetActif() override { return FActif; }
    void SetActif(bool AValeur) override { FActif = AValeur; }
    bool Executer() override { return TraiterIdle(); }
    bool DebutExecution() override;
    void FinExecution() override { --FCompteurExecution; }

    // For the mouse-down handlers of descendants' panels: a borderless window is moved by the
    // user when the left button went down; anything else does nothing.
    void DebuterDeplacementFenetre(Qt::MouseButton ABouton);

    // The number of the stop-request message of this executable; 0 when none is listened to.
    uint32_t MessageArretDemande() const { return FMessageArret; }
    // The desktop session is ending: the window is asked whether it may close; when it agrees,
    // the application terminates. False when the window refused.
    bool DemandeFinDeSession();

    void setVisible(bool AVisible) override;

protected:
    // The service's execution: the periodic work when the next-run time is 0 or passed, then the
    // next run 500 ms later. Always true.
    virtual bool TraiterIdle();
    // The window is about to become visible.
    virtual void AvantAffichage() {}
    virtual void AmenerAuPremierPlan();
    // True makes a key a shortcut whatever the focus and the input state.
    virtual bool EstRaccourciPrioritaire(const QKeyEvent* AMessage);
    virtual bool EstControleDeSaisie(const QWidget* AControle);
    // An extra shortcut test, made only when no input control has the focus.
    virtual bool EstRaccourciSupplementaire(const QKeyEvent* AMessage);
    virtual void TraitementPeriodique() = 0;
    // Whether the window agrees to close (the platform's close query).
    virtual bool CloseQuery() { return true; }

    // The clock of the idle service, in milliseconds.
    virtual uint64_t TickCourant();
    // Ends the application: its main loop and its waits.
    virtual void TerminerApplication();
    // Hands the move to the window system; false when it refused.
    virtual bool DemarrerDeplacementSysteme();

    bool eventFilter(QObject* AObjet, QEvent* AEvenement) override;

private:
    // What a key is: for the focused control, for the platform's shortcuts (menus, actions), or
    // taken by the window's extra test.
    enum class TypeRaccourci : uint8_t { rcControle, rcPlateforme, rcSupplementaire };
    TypeRaccourci EstRaccourci(const QKeyEvent* AMessage);
    void SurCommitDataRequest(QSessionManager& AGestionnaire);

    bool FActif = false;
    int32_t FCompteurExecution = 0;
    uint64_t FProchaineExecution = 0;   // 0: never run
    uint32_t FMessageArret = 0;
    int FToucheAbsorbee = 0;   // the key press that follows a key taken by the extra test
    std::unique_ptr<TEcouteMessageInterProcessus> FEcouteArret;
};
