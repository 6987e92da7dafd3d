/*
 * Times the connection attempts, holds the re-establishment mode and checks discovery replies.
 * Starting a period, by either route, sets its start and last attempt to the same tick and clears
 * the noted flag; DoitTenter answers from those three values, and NoterTentative moves the last
 * attempt. The caller must note the attempts it makes, or DoitTenter keeps saying yes. DoitTenter
 * is more than a query: past the maximum it leaves the mode, which calls the subscribers.
 */
#include "sessions/login/MachineAEtats.h"
#include "core/TempsUtc.h"
#include "core/text/MethodesMathematique.h"
#include <cstring>

TInformationsMachineAEtats::TInformationsMachineAEtats(bool AAvecAbonnes) : inherited(true), FHorloge(&TickCourantMs)
{
    if (AAvecAbonnes) FAbonnes = TInvocateurMultiple::CreerPourType<IAbonneGestionRetablissementConnexion_>();
}

void TInformationsMachineAEtats::SetTentativesActives(bool AValeur)
{
    FTentativesActives = AValeur;
    if (!AValeur) return;
    FDebutPeriode = FHorloge();
    FDerniereTentative = FDebutPeriode;
    FTentativeNotee = false;
}

void TInformationsMachineAEtats::EntrerModeRetablissementConnexion(int32_t ANbMaxSecondes)
{
    if (FRetablissement) return;
    FRetablissement = RefPtr<IPriveeInfosRetablissementConnexion>(NewObject<TInfosRetablissementConnexion>());
    FDebutPeriode = FHorloge();
    FDerniereTentative = FDebutPeriode;
    FTentativeNotee = false;
    if (FAbonnes) FAbonnes->Invoquer()->SurEntreeModeRetablissementConnexion(FRetablissement, ANbMaxSecondes);
}

void TInformationsMachineAEtats::SortirModeRetablissementConnexion(TypeRaisonSortieModeRetablissementConnexion ARaison)
{
    if (!FRetablissement) return;
    // The local reference keeps the period's data alive for the subscribers and for Vider. The
    // member is cleared only after them, so EstEnModeRetablissementConnexion still answers true
    // during the notice.
    const RefPtr<IPriveeInfosRetablissementConnexion> periode = FRetablissement;
    auto terminer = [&] {
        periode->Vider();
        FRetablissement = nullptr;
    };
    try {
        if (FAbonnes) FAbonnes->Invoquer()->SurSortieModeRetablissementConnexion(ARaison, periode);
    } catch (...) {
        terminer();
        throw;
    }
    terminer();
}

bool TInformationsMachineAEtats::DoitTenter(double AIntervalle, double AMaximum, bool AAttenteCroissante)
{
    if (!TentativesActives()) return false;
    const int64_t maintenant = int64_t(FHorloge());
    const int64_t debut = int64_t(FDebutPeriode);
    const int64_t derniere = int64_t(FDerniereTentative);
    // The comparison is strict and in milliseconds: a maximum of 2 gives 120000, so the period is
    // over at start + 120001. Outside the mode the exit call does nothing, yet the answer is still
    // no.
    if (AMaximum > 0 && maintenant > debut + ArrondirSelonMode(AMaximum * 60000, TRoundingMode::rmNearest)) {
        SortirModeRetablissementConnexion(TypeRaisonSortieModeRetablissementConnexion::RSMRC_ReconnexionImpossible);
        return false;
    }
    // an attempt made within the period's first millisecond is an attempt all the same
    if (!FTentativeNotee) return true;
    // With the start at 0 and the last attempt at 1000, the next one is due at 2001.
    if (AAttenteCroissante) return maintenant > derniere + (derniere - debut);
    return AIntervalle > 0 && maintenant > derniere + ArrondirSelonMode(AIntervalle * 60000, TRoundingMode::rmNearest);
}

void TInformationsMachineAEtats::NoterTentative()
{
    if (!TentativesActives()) return;
    FDerniereTentative = FHorloge();
    FTentativeNotee = true;
}

QByteArray ExtraireReponseUdp(const QByteArray& ADatagramme)
{
    constexpr int32_t entete = int32_t(sizeof(ConstantesSessions::MarqueurDecouverte)) + 4;
    // Refuses a bare header too, and keeps the marker and checksum reads below within the buffer.
    if (ADatagramme.size() <= entete) return {};
    const auto* octets = reinterpret_cast<const uint8_t*>(ADatagramme.constData());
    if (std::memcmp(octets, ConstantesSessions::MarqueurDecouverte, sizeof(ConstantesSessions::MarqueurDecouverte)) != 0)
        return {};
    const uint32_t lu = uint32_t(octets[8]) | uint32_t(octets[9]) << 8 | uint32_t(octets[10]) << 16 | uint32_t(octets[11]) << 24;
    const uint32_t crc = TMethodesMathematique::Crc32(octets + entete, int32_t(ADatagramme.size() - entete), 0xFFFFFFFFu);
    if (lu != (crc ^ ConstantesSessions::ConstanteControleDecouverte)) return {};
    return ADatagramme.mid(entete);
}
