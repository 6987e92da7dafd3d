#include "application/ServiceVelloriaActualisation.h"
#include "application/FermetureFenetres.h"
#include "CommunProduits/Affichage/controles/GestionnaireGlisser.h"
#include "core/Diagnostic.h"
#include "core/DictionnaireExtensions.h"
#include "core/Exception.h"
#include "core/TempsUtc.h"
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QThread>
#include <QTimer>
#include <algorithm>

namespace {

// A refresh rebuilds the screens under a drag: a list emptied of its selection would make the drop
// of its rows act on nothing.
bool InteractionEnCours()
{
    return SaisieEnCours() || TGestionnaireGlisser::Courant() != nullptr;
}

} // namespace

TServiceVelloriaActualisation::TServiceVelloriaActualisation(int32_t APeriodeSecondes)
    : inherited(false), FPeriodeMs(int64_t(APeriodeSecondes) * 1000)
{
    TServicesApplication::Ajouter(this, TypeDeclenchementServiceVelloria::dsvIdle,
                                  TypePrioriteServiceVelloria::psvIndifferent, false);
}

TServiceVelloriaActualisation::~TServiceVelloriaActualisation()
{
    Arreter();
}

void TServiceVelloriaActualisation::Liberer()
{
    Arreter();
    inherited::Liberer();
}

void TServiceVelloriaActualisation::Arreter()
{
    FArrete = true;
    FPeriodiques.clear();
    FSimples.clear();
    SetActif(false);
    TServicesApplication::Enlever(this);
    FReveil.reset();
}

void TServiceVelloriaActualisation::SetActif(bool AActif)
{
    if (AActif == FActif) return;
    FActif = AActif;
    FProchaineActualisation = 0;
    if (!FActif && FReveil) FReveil->stop();
}

bool TServiceVelloriaActualisation::Executer()
{
    // the idle step also runs inside an in-place editor's loop: a refresh there (its calls, the wait
    // window of a slow one, which disables the windows) would end the input with what was typed so far
    if (InteractionEnCours()) return true;
    const uint64_t maintenant = TickCourantMs();
    if (FProchaineActualisation == 0 || maintenant >= FProchaineActualisation) {
        // due inside a wait or a dialog: at the main loop's step once it ends, and no timer
        // meanwhile, which would wake that wait again at once
        if (!EtapeDeLaBouclePrincipale()) return true;
        FProchaineActualisation = maintenant + uint64_t(FPeriodeMs);
        Actualiser(true);
    }
    ReveillerALEcheance();
    return true;
}

bool TServiceVelloriaActualisation::EtapeDeLaBouclePrincipale()
{
    // A refresh calls servers and rebuilds screens. The idle step also runs inside the loop of a
    // wait (a remote call waiting for its answer, a login, a delay) and of a modal dialog or menu:
    // a refresh there would run in the middle of the code that waits, which is not made to be
    // re-entered (a call on the connection that waits for its own answer).
    RefPtr<IAttente> attente;
    if (TSingletonDictionnaireExtensions::GetDictionnaireExtensions()->TryGet(attente) && attente && attente->EnAttente())
        return false;
    const QCoreApplication* application = QCoreApplication::instance();
    return !application || application->thread()->loopLevel() <= 1;
}

void TServiceVelloriaActualisation::ReveillerALEcheance()
{
    QCoreApplication* application = QCoreApplication::instance();
    if (FArrete || !FActif || FProchaineActualisation == 0 || !application || QThread::currentThread() != application->thread())
        return;
    if (!FReveil) {
        // its timeout needs no receiver: the timer's event is what wakes the loop
        FReveil = std::make_unique<QTimer>();
        FReveil->setSingleShot(true);
        FReveil->setTimerType(Qt::PreciseTimer);
    }
    if (FReveil->isActive()) return;
    const uint64_t maintenant = TickCourantMs();
    FReveil->start(int(std::min<uint64_t>(FProchaineActualisation > maintenant ? FProchaineActualisation - maintenant : 0, uint64_t(FPeriodeMs))) + 1);
}

void TServiceVelloriaActualisation::AjouterActualisable(IActualisable* AObjet, bool APeriodique)
{
    if (!AObjet || FArrete) return;
    QList<RefPtr<IActualisable>>& liste = APeriodique ? FPeriodiques : FSimples;
    if (!liste.contains(RefPtr<IActualisable>(AObjet))) liste.append(RefPtr<IActualisable>(AObjet));
}

void TServiceVelloriaActualisation::RetirerActualisable(IActualisable* AObjet, bool APeriodique)
{
    QList<RefPtr<IActualisable>>& liste = APeriodique ? FPeriodiques : FSimples;
    // compared as pointers: a temporary reference could free an object not held
    liste.removeIf([&](const RefPtr<IActualisable>& o) { return o.Get() == AObjet; });
}

void TServiceVelloriaActualisation::Actualiser(bool AAvecPeriodiques)
{
    if (ListeDeroulanteOuverte()) return;
    if (InteractionEnCours()) {
        FProchaineActualisation = 0;   // at the first idle step after the input or the drop
        return;
    }
    // copies: an object may add or remove others while it refreshes
    if (AAvecPeriodiques) ActualiserListe(QList<RefPtr<IActualisable>>(FPeriodiques));
    ActualiserListe(QList<RefPtr<IActualisable>>(FSimples));
}

void TServiceVelloriaActualisation::ActualiserListe(const QList<RefPtr<IActualisable>>& AListe)
{
    for (const RefPtr<IActualisable>& objet : AListe) {
        if (!FActif) continue;   // deactivated by an earlier object: the rest waits
        try {
            objet->Actualiser();
        } catch (const EAbort&) {
            return;
        } catch (const std::exception& e) {
            SignalerExceptionIgnoree(QStringLiteral("Actualisation"), TexteException(e));
        } catch (...) {
            SignalerExceptionIgnoree(QStringLiteral("Actualisation"), QStringLiteral("exception inconnue"));
        }
    }
}

bool ListeDeroulanteOuverte()
{
    for (QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget())
        if (auto* combo = qobject_cast<QComboBox*>(w)) return combo->view() && combo->view()->isVisible();
    return false;
}
