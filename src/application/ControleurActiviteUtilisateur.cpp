#include "application/ControleurActiviteUtilisateur.h"
#include "serialisation/xml/XMLUtils.h"
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QObject>
#include <QTimer>
#include <algorithm>
#include <ctime>
#include <climits>

// An application-wide event filter: it sees every event of the GUI thread before its target.
class TControleurActiviteUtilisateur::TFiltre : public QObject
{
public:
    explicit TFiltre(TControleurActiviteUtilisateur* AControleur) : FControleur(AControleur) {}
    bool eventFilter(QObject*, QEvent* AEvenement) override
    {
        FControleur->ObserverEvenement(AEvenement);
        return false;
    }

private:
    TControleurActiviteUtilisateur* FControleur;
};

namespace {

// A delay that a timer interval cannot hold is no delay.
bool LireDelai(const QString& ATexte, int32_t& ADelai)
{
    bool ok = false;
    const int64_t v = ATexte.trimmed().toLongLong(&ok);
    if (!ok || v < 0 || v > TControleurActiviteUtilisateur::DelaiMax) return false;
    ADelai = int32_t(v);
    return true;
}

} // namespace

TControleurActiviteUtilisateur::TControleurActiviteUtilisateur(IPersistanceParametresApplicatif* APersistance,
                                                               int32_t ADelai)
    : inherited(true), FPersistance(APersistance), FTimer(std::make_unique<QTimer>())
{
    RecalerHorloge();
    FFinInactivite = Maintenant();
    FTimer->setSingleShot(true);
    QObject::connect(FTimer.get(), &QTimer::timeout, [this] { SurTimer(); });
    if (ADelai != 0) FDelai = ADelai;
    else RetablirDelaiParDefaut();
    TNoeudDOM noeud;
    bool secours = false;
    int32_t version = 0;
    if (FPersistance && FPersistance->TryGetNoeud(QLatin1String(NomNoeud), noeud, secours, version)) {
        int32_t d = 0;
        if (LireDelai(TXMLUtils::ValeurTexte(noeud, QStringLiteral("Delai/text()"), QString()), d)) FDelai = d;
    }
    if (QCoreApplication* app = QCoreApplication::instance()) {
        FFiltre = std::make_unique<TFiltre>(this);
        app->installEventFilter(FFiltre.get());
    }
}

TControleurActiviteUtilisateur::~TControleurActiviteUtilisateur()
{
    FFiltre.reset();   // leaves the application's filters
    FTimer.reset();
}

// The coarse monotonic clock: a few ms of precision for delays counted in seconds, at a fraction
// of the cost of the precise one.
int64_t TControleurActiviteUtilisateur::TickMs()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC_COARSE, &t);
    return int64_t(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

void TControleurActiviteUtilisateur::RecalerHorloge()
{
    FOrigineDate = MaintenantLocal();
    FOrigineMs = TickMs();
}

// Every input asks it: the local date is read once, then followed on the monotonic clock.
TDateTime TControleurActiviteUtilisateur::Maintenant() const
{
    return FHorloge ? FHorloge() : FOrigineDate + double(TickMs() - FOrigineMs) / 86400000.0;
}

void TControleurActiviteUtilisateur::ObserverEvenement(const QEvent* AEvenement)
{
    switch (AEvenement->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
        if (FArme) Redemarrer();
        return;
    case QEvent::MouseMove: {
        if (!FArme) return;
        if (FApplicationActive ? !FApplicationActive() : QGuiApplication::applicationState() != Qt::ApplicationActive) return;
        // the same move reaches each parent that does not take it: only a new position counts
        const QPoint p = static_cast<const QMouseEvent*>(AEvenement)->globalPosition().toPoint();
        if (p == FDernierePosition) return;
        FDernierePosition = p;
        Redemarrer();
        return;
    }
    default:
        return;
    }
}

// Only the deadline moves: the timer, armed for the whole delay, looks at it when it fires
// (restarting a timer at each input would cost more than the input).
void TControleurActiviteUtilisateur::Redemarrer()
{
    FDerniereActiviteMs = TickMs();
    // the date is worked out when asked, unless a test gives the clock
    if (FHorloge) FFinInactivite = FHorloge() + double(FDelai) / 86400.0;
}

TDateTime TControleurActiviteUtilisateur::GetFinInactivite()
{
    if (FHorloge || FDerniereActiviteMs == 0) return FFinInactivite;
    return FOrigineDate + double(FDerniereActiviteMs - FOrigineMs) / 86400000.0 + double(FDelai) / 86400.0;
}

void TControleurActiviteUtilisateur::SurTimer()
{
    FArme = false;   // a single shot: it is no longer running
    const int64_t reste = FDerniereActiviteMs + FIntervalle - TickMs();
    if (reste > 0) {
        FTimer->start(int32_t(std::min<int64_t>(reste, INT32_MAX)));
        FArme = true;
        return;
    }
    // fires once: a new Activer is needed for the next period
    FTimer->stop();
    SurInactivite();
}

void TControleurActiviteUtilisateur::Desactiver()
{
    FTimer->stop();
    FArme = false;
    FAbonne = nullptr;
}

void TControleurActiviteUtilisateur::Activer(IAbonneChangementPolitiqueControleActiviteUtilisateur* AAbonne)
{
    if (GetDelai() > 0) {
        const int32_t intervalle = int32_t(std::min<int64_t>(int64_t(GetDelai()) * FMsParSeconde, INT32_MAX));
        // a running timer starts again when its interval changes
        if (!FArme || FIntervalle != intervalle) {
            FIntervalle = intervalle;
            RecalerHorloge();
            Redemarrer();
            FTimer->start(intervalle);
            FArme = true;
        }
    } else {
        FTimer->stop();
        FArme = false;
    }
    FAbonne = AAbonne;
}

void TControleurActiviteUtilisateur::SetDelai(int32_t ADelai)
{
    FDelai = ADelai;
    if (!FPersistance) return;
    TNoeudDOM noeud = FPersistance->GetOuCreerNoeud(QLatin1String(NomNoeud), 1, true);
    TXMLUtils::AjouterNoeudInt(noeud, QStringLiteral("Delai"), ADelai);
    FPersistance->Enregistrer();
}

bool TControleurActiviteUtilisateur::EstActif()
{
    return FTimer->isActive();
}
