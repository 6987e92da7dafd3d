// The connected-users list refilled as its 10-second refresh refills it: 2,000 and 10,000
// sessions behind 50 relays (the relays' own sessions among them), flat and ordered by mode; the
// refill makes the temporary order, counts each relay's clients, computes the seven texts of every
// row, makes the grouping rows and sorts the display on the station then the name.
// Anchor (the floor): std::stable_sort of a copy of the same rows on the same keys, the
// temporary order's then the display's (station, name, with the list's comparison), nothing else.
#include "console/dataservers/AffichageListeUtilisateurConnecte.h"
#include "core/TempsUtc.h"
#include "core/containers/CollationService.h"
#include "core/text/Comparaisons.h"

#include <QCoreApplication>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <vector>

namespace {

constexpr int32_t NbRelais = 50;

TGUID GuidBanc(uint32_t AFamille, uint32_t N)
{
    return TGUID(N, uint16_t(AFamille), 0x4E11, 0x80, 0, 0, 0, 0, 0, 0, 0x2A);
}

// ANombre sessions: 50 relays, the others clients spread over them.
TAffUtilisateurConnecteDynArray Sessions(int32_t ANombre)
{
    static const char* const Noms[] = {"Martin", "Bernard", "Dubois", "Thomas", "Robert", "Richard", "Petit", "Durand",
                                       "Leroy", "Moreau", "Simon", "Laurent", "Lefèvre", "Michel", "Garcia", "Élie"};
    static const char* const Prenoms[] = {"Léa", "Hugo", "Chloé", "Louis", "Emma", "Gabriel", "Inès", "Jules", "Zoé"};
    const TDateTime maintenant = MaintenantLocal();
    TAffUtilisateurConnecteDynArray r;
    r.reserve(ANombre);
    for (int32_t i = 0; i < ANombre; ++i) {
        TypeAffUtilisateurConnecte s;
        const bool relais = i < NbRelais;
        const uint32_t numeroRelais = uint32_t(relais ? i : (i * 7) % NbRelais);
        s.IdSession = GuidBanc(1, uint32_t(i));
        s.IdentifiantPasserelle = GuidBanc(2, numeroRelais);
        s.ConnexionDirecte = relais;
        s.GenreClient = relais ? TypeGenreApplicationVelloria::GAV_Relais : TypeGenreApplicationVelloria::GAV_Client;
        s.Poste = relais ? QStringLiteral("RELAIS-%1").arg(i, 2, 10, QLatin1Char('0'))
                         : QStringLiteral("PC-SALLE%1-%2").arg((i * 13) % 97, 2, 10, QLatin1Char('0')).arg(i % 31);
        if (!relais)
            s.StrIdentite = QString::fromUtf8(Noms[(i * 5) % 16]) + u' ' + QString::fromUtf8(Prenoms[(i * 3) % 9]);
        s.GenreUtilisateur = uint8_t(i % 3);
        s.Statut = uint8_t(i % 11 == 0 ? TypeStatutConnexion::AutoriseConsult : TypeStatutConnexion::AutoriseModif);
        s.Produit = TypeProduitVelloriaWorks::PVW_MD;
        s.StrBase = QStringLiteral("Lycée Victor Hugo");
        s.GenreBaseDemandee = uint8_t(TypeGenreBaseDemandee::GBD_BasePubliee);
        s.HeureConnexion = maintenant - double(i % 200) / 96.0 - (i % 17 == 0 ? 1.0 : 0.0);
        s.StrVersion = QStringLiteral("MERIDAL 2024.1.0.0-64");
        r << s;
    }
    // the server's answer comes in no particular order
    std::vector<qsizetype> ordre(size_t(r.size()));
    for (size_t i = 0; i < ordre.size(); ++i) ordre[i] = qsizetype((i * 7919) % ordre.size());
    TAffUtilisateurConnecteDynArray melange;
    melange.reserve(r.size());
    for (const qsizetype i : ordre) melange << r[i];
    return melange;
}

void BM_RemplirUtilisateursConnectes(benchmark::State& state)
{
    const TAffUtilisateurConnecteDynArray lignes = Sessions(int32_t(state.range(0)));
    TAffichageListeUtilisateurConnecte table;
    table.OrdonnerParMode = state.range(1) != 0;
    const TDateTime maintenant = MaintenantLocal();
    table.Horloge = [maintenant] { return maintenant; };
    for (auto _ : state) {
        table.Remplir(lignes, false);
        benchmark::DoNotOptimize(table.NombreLignes());
    }
    state.counters["lignes"] = double(table.NombreLignes());
}
BENCHMARK(BM_RemplirUtilisateursConnectes)
    ->ArgNames({"sessions", "par_mode"})
    ->Args({2000, 0})
    ->Args({10000, 0})
    ->Args({10000, 1})
    ->Unit(benchmark::kMillisecond);

// The anchor's work alone (a function of its own: callgrind counts it by name).
[[gnu::noinline]] size_t TrierMemesCles(const TAffUtilisateurConnecteDynArray& ALignes)
{
    const auto affichage = [](const TypeAffUtilisateurConnecte& a, const TypeAffUtilisateurConnecte& b) {
        int32_t r = 0;
        ComparerChainesAvecCasse(a.Poste, b.Poste, r);
        if (r == 0) ComparerChainesAvecCasse(a.StrIdentite, b.StrIdentite, r);
        return r < 0;
    };
    const auto temporaire = [](const TypeAffUtilisateurConnecte& a, const TypeAffUtilisateurConnecte& b) {
        if (a.IdentifiantPasserelle != b.IdentifiantPasserelle) return a.IdentifiantPasserelle < b.IdentifiantPasserelle;
        if (a.ConnexionDirecte != b.ConnexionDirecte) return a.ConnexionDirecte;
        if (a.GenreUtilisateur != b.GenreUtilisateur) return a.GenreUtilisateur < b.GenreUtilisateur;
        return a.StrIdentite < b.StrIdentite;
    };
    std::vector<TypeAffUtilisateurConnecte> copie(ALignes.begin(), ALignes.end());
    std::stable_sort(copie.begin(), copie.end(), temporaire);
    std::stable_sort(copie.begin(), copie.end(), affichage);
    return copie.size();
}

void BM_StableSortMemesCles(benchmark::State& state)
{
    const TAffUtilisateurConnecteDynArray lignes = Sessions(int32_t(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(TrierMemesCles(lignes));
}
BENCHMARK(BM_StableSortMemesCles)->ArgName("sessions")->Arg(2000)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    DefinirLocaleUtilisateur(QStringLiteral("fr_FR"));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
