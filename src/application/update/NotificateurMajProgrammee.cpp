/*
 * Tells a subscriber that a scheduled update is drawing near, or that one already announced is
 * cancelled. SetProchaineMaj turns a minute of the day into a deadline on the tick clock; an
 * application service run when idle then calls Traiter, which compares that deadline with the
 * current tick and announces each kind of delay at most once per schedule. MajProgrammee answers
 * the same question on demand and changes nothing. FHeureMaj at -1 means that nothing is
 * scheduled.
 */
#include "application/update/NotificateurMajProgrammee.h"
#include "core/TempsUtc.h"
#include <QTimeZone>

bool TServiceVelloriaNotificateurMajProgrammee::Executer()
{
    if (FNotificateur) FNotificateur->Traiter();
    return true;
}

TNotificateurMajProgrammee::THorloges TNotificateurMajProgrammee::HorlogesSysteme()
{
    return {[] { return int64_t(TickCourantMs()); }, [] { return QDateTime::currentDateTime(); }};
}

TNotificateurMajProgrammee::TNotificateurMajProgrammee(IAbonneClientSvcMaj* AAbonne, THorloges AHorloges)
    : FAbonne(AAbonne), FHorloges(std::move(AHorloges))
{
    FServiceVelloria = NewObject<TServiceVelloriaNotificateurMajProgrammee>(this);
    TServicesApplication::Ajouter(FServiceVelloria.Get(), TypeDeclenchementServiceVelloria::dsvIdle,
                                  TypePrioriteServiceVelloria::psvIndifferent, true);
}

TNotificateurMajProgrammee::~TNotificateurMajProgrammee()
{
    FServiceVelloria->Oublier();
    FServiceVelloria->SetActif(false);
    TServicesApplication::Enlever(FServiceVelloria.Get());
}

void TNotificateurMajProgrammee::SetProchaineMaj(TypeProduitVelloriaWorks AProduit, TypeGenreApplicationVelloria AGenreApp,
                                                 const TypeVersion& AVersion, int32_t AHeureMaj)
{
    FVersion = AVersion;
    // The same minute given again keeps the deadline and the notified flags, so the subscriber is
    // not told twice.
    if (AHeureMaj == FHeureMaj) return;
    AnnulerMaj();
    FProduit = AProduit;
    FGenreApp = AGenreApp;
    FHeureMaj = AHeureMaj;
    // local midnight today plus the minute; the time base follows from the distance to now
    const QDateTime maintenant = FHorloges.MaintenantLocal();
    QDateTime cible(maintenant.date(), QTime(0, 0), maintenant.timeZone());
    cible = cible.addSecs(int64_t(AHeureMaj) * 60);
    // At 10:00, minute 545 (9:05) has passed, so the target is tomorrow, 83100 seconds away. A
    // target equal to now also moves to tomorrow.
    if (maintenant >= cible) cible = cible.addDays(1);
    FTickcountProchaineMaj = FHorloges.Tick() + maintenant.msecsTo(cible);
}

void TNotificateurMajProgrammee::AnnulerMaj()
{
    FHeureMaj = -1;
    // A cancellation is owed only if an announcement was made; otherwise the subscriber never
    // hears of it.
    for (bool& notifie : FNotifieDeMajProgrammee) {
        if (!notifie) continue;
        notifie = false;
        FNotifierMajAnnulee = true;
    }
}

bool TNotificateurMajProgrammee::NatureDe(int64_t ARestant, TypeNatureDelaiAvantMaj& ANature)
{
    // The short delay is tried first: a remaining time within it also fits a longer one, which
    // would hide it. A deadline just passed counts as short.
    for (TypeNatureDelaiAvantMaj n : {TypeNatureDelaiAvantMaj::ndmDelaiCourt, TypeNatureDelaiAvantMaj::ndmDelaiLong}) {
        if (LongueursDelais[size_t(n)] >= ARestant) {
            ANature = n;
            return true;
        }
    }
    return false;
}

void TNotificateurMajProgrammee::Traiter()
{
    if (FHeureMaj != -1) {
        const int64_t restant = FTickcountProchaineMaj - FHorloges.Tick();
        TypeNatureDelaiAvantMaj nature{};
        if (restant <= -RetardAbandonMs) {
            AnnulerMaj();
        } else if (NatureDe(restant, nature) && !FNotifieDeMajProgrammee[size_t(nature)]) {
            FNotifieDeMajProgrammee[size_t(nature)] = true;
            // A new announcement replaces a cancellation still waiting from the previous schedule.
            FNotifierMajAnnulee = false;
            if (FAbonne)
                FAbonne->SurMajProgrammee(FProduit, FGenreApp, QByteArray(FVersion), int32_t(restant / 1000), uint8_t(nature));
        }
    }
    if (FNotifierMajAnnulee) {
        FNotifierMajAnnulee = false;
        if (FAbonne) FAbonne->SurMajAnnulee();
    }
}

bool TNotificateurMajProgrammee::MajProgrammee(TypeProduitVelloriaWorks& AProduit, TypeGenreApplicationVelloria& AGenreApp,
                                               TypeVersion& AVersion, int32_t& ANbSecondesAvantMaj,
                                               TypeNatureDelaiAvantMaj& ANatureDelai) const
{
    if (FHeureMaj == -1) return false;
    const int64_t restant = FTickcountProchaineMaj - FHorloges.Tick();
    if (restant <= -RetardAbandonMs) return false;
    TypeNatureDelaiAvantMaj nature{};
    if (!NatureDe(restant, nature)) return false;
    AProduit = FProduit;
    AGenreApp = FGenreApp;
    AVersion = FVersion;
    ANbSecondesAvantMaj = int32_t(restant / 1000);
    ANatureDelai = nature;
    return true;
}
