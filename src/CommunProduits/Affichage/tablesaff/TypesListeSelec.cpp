#include "CommunProduits/Affichage/tablesaff/TypesListeSelec.h"

#include <QHash>

namespace {

// Live components by token; GUI thread only. Never destroyed: a component whose owner outlives
// the program's statics still takes itself out.
QHash<quintptr, TForwardNotifyEvent*>& Relais()
{
    static auto* r = new QHash<quintptr, TForwardNotifyEvent*>();
    return *r;
}

quintptr GProchainJeton = 0;

}   // namespace

void TypeOptionsAffichageCumul::Initialiser()
{
    *this = TypeOptionsAffichageCumul();
    FAvecCouleurs = true;
    FCustomColIndex = -1;
}

void TypeOptionsAffichageCumul::InitCumulLigne(bool AEstDeploye, bool ACustom, int32_t ANiveau, int32_t ANiveauMax)
{
    Initialiser();
    FEstUnCumul = true;
    FGenreCumul = ACustom ? TypeDessinCumul::dcLigneCustom : TypeDessinCumul::dcLigne;
    FNiveau = ANiveau;
    FNiveauMax = ANiveauMax;
    FEstDeploye = AEstDeploye;
    FPropagerCoche = true;
    FEstCheckCumul = true;
}

TForwardNotifyEvent::TForwardNotifyEvent(QObject* AOwner, TProcedure AProcedure)
    : QObject(AOwner), FProcedure(std::move(AProcedure)), FJeton(++GProchainJeton)
{
    Relais().insert(FJeton, this);
    // The owner's destroyed signal comes before its children are deleted: the closure (and what
    // it captured) goes first, and an event fired meanwhile does nothing.
    if (AOwner)
        connect(AOwner, &QObject::destroyed, this, [this] {
            Relais().remove(FJeton);
            FProcedure = nullptr;
        });
}

TForwardNotifyEvent::~TForwardNotifyEvent()
{
    Relais().remove(FJeton);
}

void TForwardNotifyEvent::Declencher(QObject* ASender)
{
    if (FProcedure) FProcedure(ASender);
}

TNotifyEvent TForwardNotifyEvent::Evenement() const
{
    return TNotifyEvent(&Relayer, reinterpret_cast<void*>(FJeton));
}

void TForwardNotifyEvent::Relayer(void* AJeton, QObject* ASender)
{
    if (TForwardNotifyEvent* f = Relais().value(reinterpret_cast<quintptr>(AJeton))) {
        // A copy: the closure may free the owner, and the component with it.
        const TProcedure p = f->FProcedure;
        if (p) p(ASender);
    }
}

TNotifyEvent CreerForwardNotifyEvent(QObject* AOwner, TForwardNotifyEvent::TProcedure AProcedure)
{
    if (!AOwner) return {};
    return (new TForwardNotifyEvent(AOwner, std::move(AProcedure)))->Evenement();
}
