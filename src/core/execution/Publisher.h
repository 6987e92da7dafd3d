#pragma once
// Notifications of hierarchical events. An event is a path of strings; callbacks hang on any
// prefix and receive every event under it; any prefix can be switched off and on again, nested.
#include "core/Object.h"
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class TPublisher;

// The sender, the part of the event path below the node the callback hangs on, the argument.
using TypeCallbackNotification =
    std::function<void(TPublisher* ASender, const QStringList& AReste, void* AArg)>;

class TNoeudEvenement : public TObject
{
    VW_CLASS(TNoeudEvenement, TObject)
public:
    TNoeudEvenement() = default;
    ~TNoeudEvenement() override;

    // Length shifted left by 24, plus the codes of the last three characters weighted 1, 256
    // and 65536; it only speeds up the comparison of children.
    static uint32_t HashElement(const QString& AElement);

private:
    friend class TPublisher;
    struct Callback
    {
        uint64_t Jeton;
        TypeCallbackNotification Fonction;
    };

    int32_t          FNiveau = 0;   // the root 0, the node of path element k: k + 1
    QString          FContenu;
    uint32_t         FHashContenu = 0;
    TNoeudEvenement* FParent = nullptr;
    std::vector<std::unique_ptr<TNoeudEvenement, FreeObjectDeleter>> FSuffixes;   // creation order
    std::vector<Callback> FCallbacks;
    std::vector<Callback> FCallbacksUneFois;
    int32_t          FNbDesactivations = 0;   // switched off, with everything below, while above 0
};

class TPublisher : public TObject
{
    VW_CLASS(TPublisher, TObject)
public:
    TPublisher();
    ~TPublisher() override;

    void Notifier(const QStringList& AEvenement, void* AArg);
    // False switches the path off once more; true switches it on once.
    void ActivationEvenement(const QStringList& AEvenement, bool AVal);

    // Hangs a callback on the node of a path (every notification, or the next one only);
    // the token takes it off again.
    uint64_t Abonner(const QStringList& AEvenement, TypeCallbackNotification ACallback, bool AUneFois = false);
    void Desabonner(const QStringList& AEvenement, uint64_t AJeton);

    // For inspection: the number of nodes, root included, and a node's switch-off count
    // (0 when the node does not exist).
    int NbNoeuds() const;
    int32_t NbDesactivations(const QStringList& AEvenement) const;

private:
    TNoeudEvenement* Descendre(TNoeudEvenement* ANoeud, const QStringList& AEvenement, bool AIgnorerDesactives) const;
    TNoeudEvenement* TrouverOuCreer(const QStringList& AEvenement);
    void Cleanup(TNoeudEvenement* ANoeud);
    static void Elaguer(TNoeudEvenement* ANoeud);
    void AppliquerCallbacks(TNoeudEvenement* ANoeud, const QStringList& AEvenement, void* AArg);

    std::unique_ptr<TNoeudEvenement, FreeObjectDeleter> FRacine;
    uint64_t FDernierJeton = 0;
    int32_t  FNotificationsEnCours = 0;   // nodes are not freed while a notification walks the tree
};

// Adds the standard "API" branch, inhibited as a whole, and two counters its descendants keep.
class TPublisherStd : public TPublisher
{
    VW_CLASS(TPublisherStd, TPublisher)
public:
    TPublisherStd() = default;

    virtual bool EvenementsSuspendus() = 0;
    virtual void InhiberEvenementsBase();
    virtual void DesinhiberEvenementsBase();

    bool GetInhibitionAffichage() const { return FCompteurInhibationAffichage > 0; }
    bool GetBlocageApi() const { return FCompteurBlocageApi > 0; }

protected:
    int32_t FCompteurInhibationAffichage = 0;
    int32_t FCompteurBlocageApi = 0;
};
