#pragma once
// Deferred jobs: actions that must not run inside the event that asks for them, queued and run
// later from the main loop, at most one per loop step, once each job says it is ready.
#include "application/MenuItem.h"
#include "core/ObjetInterfacable.h"
#include "core/TypeInfo.h"
#include "core/execution/ServicesApplication.h"
#include <QHash>
#include <QList>
#include <QPointer>
#include <exception>
#include <memory>

class QTimer;
class QWidget;

// What the queue does with a job in this pass; any other value waits.
VW_ENUM(TypeEtatTraitementDiffere, uint8_t, etdPret, etdAttendre, etdAbandonner);

struct ITraitementDiffere : virtual IInterface
{
    VW_INTERFACE(ITraitementDiffere, "{043B3F62-9AA6-446E-8362-72AB4B7D15EB}")
    // Tells whether such a job is queued already; empty unless the job kind sets one.
    virtual QString GetIdentifiant() = 0;
    // The result is not used by the queue.
    virtual bool Executer() = 0;
    // AArretApplication: the application is terminating.
    virtual TypeEtatTraitementDiffere GetEtat(bool AArretApplication) = 0;
    // After GetEtat (AEnExecution false) or Executer raised; true when the job handled it.
    virtual bool SurErreur(bool AEnExecution, const std::exception& E) = 0;
};

// Base of the program's job classes: dropped when the application terminates, ready otherwise.
class TTraitementDiffere : public TAvecInterfaces<TObjetInterfacable, ITraitementDiffere>
{
    VW_CLASS(TTraitementDiffere, TObjetInterfacable)
public:
    TTraitementDiffere() : inherited(true) {}

    QString GetIdentifiant() override { return FIdentifiant; }
    TypeEtatTraitementDiffere GetEtat(bool AArretApplication) override;
    bool SurErreur(bool, const std::exception&) override { return false; }

protected:
    QString FIdentifiant;
};

// A job that runs only once no input is being edited and no other window of the program is
// open: each pass asks the remaining windows to close again, and the job runs in the first pass
// that finds nothing open. AControle's own form is left alone; without a control the job does
// not wait.
class TTraitementDiffereApresSortieSaisieEtFermetureFiches : public TTraitementDiffere
{
    VW_CLASS(TTraitementDiffereApresSortieSaisieEtFermetureFiches, TTraitementDiffere)
public:
    // With a control, starts closing the windows at once.
    explicit TTraitementDiffereApresSortieSaisieEtFermetureFiches(QWidget* AControle);

    TypeEtatTraitementDiffere GetEtat(bool AArretApplication) override;

protected:
    QPointer<QWidget> FControle;
    bool FAvecControle;
};

// Calls a menu entry's click event with a sender; an exception gives false.
class TTraitementDiffereMenu : public TAvecInterfaces<TObjetInterfacable, ITraitementDiffere>
{
    VW_CLASS(TTraitementDiffereMenu, TObjetInterfacable)
public:
    TTraitementDiffereMenu(TMenuItem* AItem, QObject* AEmetteur);

    QString GetIdentifiant() override { return {}; }
    bool Executer() override;
    TypeEtatTraitementDiffere GetEtat(bool AArretApplication) override;
    bool SurErreur(bool, const std::exception&) override { return false; }

private:
    QPointer<TMenuItem> FItem;   // an entry destroyed meanwhile does nothing
    QObject* FEmetteur;
};

// Calls an event with its sender (an exception gives false), then frees the sender when asked.
class TTraitementDiffereNotifyEvent : public TAvecInterfaces<TObjetInterfacable, ITraitementDiffere>
{
    VW_CLASS(TTraitementDiffereNotifyEvent, TObjetInterfacable)
public:
    TTraitementDiffereNotifyEvent(TNotifyEvent AEvenement, QObject* AEmetteur, bool ALibererEmetteur);

    QString GetIdentifiant() override { return {}; }
    bool Executer() override;
    TypeEtatTraitementDiffere GetEtat(bool AArretApplication) override;
    bool SurErreur(bool, const std::exception&) override { return false; }

private:
    TNotifyEvent FEvenement;
    QObject* FEmetteur;
    bool FLibererEmetteur;
};

// Calls a method without parameters; an exception gives false.
class TTraitementDiffereCallback : public TAvecInterfaces<TObjetInterfacable, ITraitementDiffere>
{
    VW_CLASS(TTraitementDiffereCallback, TObjetInterfacable)
public:
    explicit TTraitementDiffereCallback(TMethode<void()> ACallback);

    QString GetIdentifiant() override { return {}; }
    bool Executer() override;
    TypeEtatTraitementDiffere GetEtat(bool AArretApplication) override;
    bool SurErreur(bool, const std::exception&) override { return false; }

private:
    TMethode<void()> FCallback;
};

// ABouclePrincipale selects the main-loop list (run by the main-loop step) when true, the idle
// list (run by the idle step) when false.
struct IGestionTraitementDiffere : virtual IInterface
{
    VW_INTERFACE(IGestionTraitementDiffere, "{E8540033-B8D2-47A6-96C8-0DF357408A50}")
    // Records every entry of a menu or menu bar, sub-menus included, by object name.
    virtual void RecenserMenu(QWidget* AMenu) = 0;
    // Raises when an entry of the same name is recorded already.
    virtual void RecenserMenuItem(TMenuItem* AItem) = 0;
    virtual bool AjouterNotifyEvent(TNotifyEvent AEvenement, QObject* AEmetteur, bool ALibererEmetteur,
                                    bool ABouclePrincipale) = 0;
    // False when no entry is recorded under the name, or it has no click event, or it is
    // disabled; otherwise runs it now (AImmediat) or queues it. The sender is the entry itself
    // when AEmetteur is nil.
    virtual bool ExecuterMenu(const QString& ANom, QObject* AEmetteur, bool AImmediat, bool ABouclePrincipale) = 0;
    virtual bool Ajouter(ITraitementDiffere* ATraitement, bool ABouclePrincipale) = 0;
    virtual bool AjouterCallback(TMethode<void()> ACallback, bool ABouclePrincipale) = 0;
    virtual bool ContientTraitements() = 0;
    // A queued job has this identifier (case-sensitive); a job being run is no longer queued.
    virtual bool Contient(const QString& AIdentifiant) = 0;
    // Releases every queued job without running it.
    virtual void Vider() = 0;
};

class TGestionTraitementDiffere;

// Runs one list of the queue from the application services.
class TServiceTraitementDiffere : public TAvecInterfaces<TObjetInterfacable, IServiceVelloria>
{
    VW_CLASS(TServiceTraitementDiffere, TObjetInterfacable)
public:
    TServiceTraitementDiffere(TGestionTraitementDiffere* AGestion, bool ABouclePrincipale);

    bool GetActif() override { return true; }
    void SetActif(bool) override {}
    bool Executer() override;
    // The queue's busy counter, shared by both lists: a job of one list never starts while a job
    // of the other runs (a job may run a loop of its own).
    bool DebutExecution() override;
    void FinExecution() override;

private:
    TGestionTraitementDiffere* FGestion;   // the queue owns this service
    bool FBouclePrincipale;
};

class TGestionTraitementDiffere : public TAvecInterfaces<TObjetInterfacable, IGestionTraitementDiffere>
{
    VW_CLASS(TGestionTraitementDiffere, TObjetInterfacable)
public:
    // Registers its two services, first in their priority, active. Main thread.
    TGestionTraitementDiffere();
    ~TGestionTraitementDiffere() override;

    void RecenserMenu(QWidget* AMenu) override;
    void RecenserMenuItem(TMenuItem* AItem) override;
    bool AjouterNotifyEvent(TNotifyEvent AEvenement, QObject* AEmetteur, bool ALibererEmetteur,
                            bool ABouclePrincipale) override;
    bool ExecuterMenu(const QString& ANom, QObject* AEmetteur, bool AImmediat, bool ABouclePrincipale) override;
    bool Ajouter(ITraitementDiffere* ATraitement, bool ABouclePrincipale) override;
    bool AjouterCallback(TMethode<void()> ACallback, bool ABouclePrincipale) override;
    bool ContientTraitements() override;
    bool Contient(const QString& AIdentifiant) override;
    void Vider() override;

    // One step of one list: runs the first ready job, dropping those that give up on the way;
    // true when the list is empty afterwards or no job was ready.
    bool Traiter(bool ABouclePrincipale);

    // The wake-up timer runs only while jobs are queued.
    bool TimerActif() const;

private:
    friend class TServiceTraitementDiffere;
    using ListeTraitements = QList<RefPtr<ITraitementDiffere>>;

    ListeTraitements& Liste(bool ABouclePrincipale) { return ABouclePrincipale ? FBouclePrincipale : FIdle; }
    void MettreAJourTimer();
    void RecenserNiveau(QWidget* AMenu);

    int32_t FOccupe = 0;
    QHash<QString, QPointer<TMenuItem>> FMenuItems;
    ListeTraitements FIdle;
    ListeTraitements FBouclePrincipale;
    RefPtr<TServiceTraitementDiffere> FServiceIdle;
    RefPtr<TServiceTraitementDiffere> FServiceBouclePrincipale;
    // Its ticks only wake the loop, so that waiting jobs are looked at again.
    std::unique_ptr<QTimer> FTimer;
};

// The queue registered in the extensions dictionary; Get raises the dictionary's error when none
// is registered.
bool TryGetGestionTraitementDiffere(RefPtr<IGestionTraitementDiffere>& AGestion);
RefPtr<IGestionTraitementDiffere> GetGestionTraitementDiffere();
