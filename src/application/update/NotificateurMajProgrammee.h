#pragma once
// Warns the update client's subscribers before a fixed-hour update: once two hours ahead, once
// five minutes ahead, and once more when an update they were warned of no longer comes.
#include "application/update/ProtocoleSvcMaj.h"
#include "core/execution/ServicesApplication.h"
#include <QDateTime>
#include <array>
#include <functional>

class TNotificateurMajProgrammee;

// The notifier's idle service; it does not own the notifier.
class TServiceVelloriaNotificateurMajProgrammee : public TServiceVelloriaNonReentrant
{
    VW_CLASS(TServiceVelloriaNotificateurMajProgrammee, TServiceVelloriaNonReentrant)
public:
    explicit TServiceVelloriaNotificateurMajProgrammee(TNotificateurMajProgrammee* ANotificateur)
        : inherited(true), FNotificateur(ANotificateur) {}
    bool Executer() override;
    void Oublier() { FNotificateur = nullptr; }

private:
    TNotificateurMajProgrammee* FNotificateur;
};

class TNotificateurMajProgrammee
{
public:
    // The time base of the schedule and the local time; tests give their own.
    struct THorloges
    {
        std::function<int64_t()> Tick;
        std::function<QDateTime()> MaintenantLocal;
    };
    static THorloges HorlogesSysteme();

    static constexpr std::array<int64_t, 2> LongueursDelais{7200000, 300000};   // by TypeNatureDelaiAvantMaj
    static constexpr int64_t RetardAbandonMs = 180000;

    // Registers its idle step among the application services.
    explicit TNotificateurMajProgrammee(IAbonneClientSvcMaj* AAbonne, THorloges AHorloges = HorlogesSysteme());
    ~TNotificateurMajProgrammee();
    TNotificateurMajProgrammee(const TNotificateurMajProgrammee&) = delete;
    TNotificateurMajProgrammee& operator=(const TNotificateurMajProgrammee&) = delete;

    // The same minute again keeps the schedule and the warnings given: only the version changes.
    void SetProchaineMaj(TypeProduitVelloriaWorks AProduit, TypeGenreApplicationVelloria AGenreApp,
                         const TypeVersion& AVersion, int32_t AHeureMaj);
    void AnnulerMaj();
    // Whether an update comes within two hours (or is less than three minutes overdue).
    bool MajProgrammee(TypeProduitVelloriaWorks& AProduit, TypeGenreApplicationVelloria& AGenreApp,
                       TypeVersion& AVersion, int32_t& ANbSecondesAvantMaj, TypeNatureDelaiAvantMaj& ANatureDelai) const;
    // The idle step.
    void Traiter();

    int32_t HeureMaj() const { return FHeureMaj; }
    int64_t TickProchaineMaj() const { return FTickcountProchaineMaj; }

private:
    // The window the remaining time falls in, short first; false beyond the long one.
    static bool NatureDe(int64_t ARestant, TypeNatureDelaiAvantMaj& ANature);

    RefPtr<IAbonneClientSvcMaj> FAbonne;
    THorloges FHorloges;
    TypeProduitVelloriaWorks FProduit = TypeProduitVelloriaWorks::PVW_NONASSIGNE;
    TypeGenreApplicationVelloria FGenreApp = TypeGenreApplicationVelloria::GAV_Indefini;
    TypeVersion FVersion;
    int32_t FHeureMaj = -1;
    RefPtr<TServiceVelloriaNotificateurMajProgrammee> FServiceVelloria;
    int64_t FTickcountProchaineMaj = 0;
    std::array<bool, 2> FNotifieDeMajProgrammee{false, false};
    bool FNotifierMajAnnulee = false;
};

