// The assignment tree of one planning: 5,000 users in 30 profiles, filled from the user base into
// a list as the assignment screen fills it, then sorted by the name column and by the login
// column (each profile's users in that order, the profiles in name order). Beside it, the floor
// of the same order: the same 5,030 rows, each text read once (the login made clear), its ICU
// sort key (ucol_getSortKey, French, secondary strength), and std::stable_sort of the rows on
// (profile's key, user's key). The process's peak resident size is reported as a counter. Run in
// Release (scripts/build.sh bench); the ratio of each pair is the measure.
#include "CommunProduits/Affichage/listeselection/ListeSelec.h"
#include "baseutilisateurs/BaseUTIEssai_testsupport.h"
#include "console/users/ContenuMD_AffectationsUtilisateurs.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unicode/ucol.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int32_t NombreUtilisateurs = 5000;
constexpr int32_t NombreProfils = 30;

struct TBaseBanc
{
    TBaseUTIEssai B;
    RefPtr<TGestionBaseUtilisateursEssai> Gestion;
    uint32_t Planning = 0;

    TBaseBanc()
    {
        static const char* const Noms[] = {"Martin", "Bernard", "Dubois", "Thomas", "Robert", "Richard", "Petit", "Durand",
                                           "Leroy", "Moreau", "Simon", "Laurent", "Lefèvre", "Michel", "Garcia", "Élie"};
        TXiUtilisateur* t = B->XiUtilisateur();
        Planning = B.ServeurDonnees(QStringLiteral("Lycée Lyon"));
        // a second planning, so that the tree reads only its own
        const uint32_t autre = B.ServeurDonnees(QStringLiteral("Collège Nice"));
        std::vector<uint32_t> profils;
        for (int32_t i = 0; i < NombreProfils; ++i)
            profils.push_back(B.Groupe(QStringLiteral("Profil %1").arg((i * 7) % NombreProfils, 2, 10, QChar(u'0'))));
        for (int32_t i = 0; i < NombreUtilisateurs; ++i) {
            TypeUtilisateur u{};
            t->ValeursParDefaut(u);
            u.SecretAuthentification.Login = TypeLoginChiffre::Create(QStringLiteral("u%1").arg((i * 7919) % 100003));
            u.Nom = QString::fromUtf8(Noms[(i * 13) % 16]) + QStringLiteral(" %1").arg((i * 31) % 997);
            u.Prenom = QStringLiteral("P%1").arg(i);
            const uint32_t n = t->CreerAvecControle(u);
            B.Affectation(Planning, n, profils[size_t(i % NombreProfils)]);
            if (i % 4 == 0) B.Affectation(autre, n, profils[size_t((i + 1) % NombreProfils)]);
        }
        Gestion = NewObject<TGestionBaseUtilisateursEssai>(B.Base.get());
    }
};

TBaseBanc& Banc()
{
    static TBaseBanc banc;
    return banc;
}

void PicMemoire(benchmark::State& AState)
{
    rusage r{};
    getrusage(RUSAGE_SELF, &r);
    AState.counters["pic_Mo"] = double(r.ru_maxrss) / 1024.0;
}

// The tree filled in a list and sorted on the column, as the screen shows a planning.
void BM_ArbreAffectations(benchmark::State& AState)
{
    TBaseBanc& b = Banc();
    const int32_t colonne = int32_t(AState.range(0));
    std::unique_ptr<TListeSelec> liste(TListeSelec::CreateIntegree(nullptr, nullptr));
    liste->resize(700, 800);
    liste->DefinirColonnes({0, 1}, {150, 150}, {}, {});
    liste->DefinirLignesTitre({1.0});
    // the order is the list's before its content comes, as the screen defines it
    liste->DefinirTri(colonne, 1, -1, 0);
    int32_t lignes = 0;
    for (auto _ : AState) {
        std::unique_ptr<TContenuMD_AffectationsUtilisateurs, FreeObjectDeleter> contenu(
            NewObject<TContenuMD_AffectationsUtilisateurs>(b.Gestion.Get()));
        contenu->FNumeroServeurDonnees = b.Planning;
        liste->SetContenu(contenu.get(), {TypeOptionListeSelec::cSelecAvecMultiSelection});
        if (contenu->ColonneTri() != colonne) AState.SkipWithError("not sorted on the column");
        lignes = contenu->GetNbLignes(liste.get());
        benchmark::DoNotOptimize(contenu->GetContenuLigne(lignes / 2));
        liste->DetacherContenu();
    }
    AState.counters["lignes"] = double(lignes);
    PicMemoire(AState);
}

// The floor: the same rows, each text read once, its ICU key, std::stable_sort of the rows.
void BM_PlancherTri(benchmark::State& AState)
{
    TBaseBanc& b = Banc();
    const int32_t colonne = int32_t(AState.range(0));
    TXiUtilisateur* utilisateurs = b.B->XiUtilisateur();
    TXiGroupeUtilisateurs* groupes = b.B->XiGroupeUtilisateurs();
    TXiAffectationUtilisateur* affectations = b.B->XiAffectationUtilisateur();
    UErrorCode e = U_ZERO_ERROR;
    UCollator* collateur = ucol_open("fr_FR", &e);
    ucol_setStrength(collateur, UCOL_SECONDARY);
    const auto cle = [collateur](const QString& ATexte) {
        uint8_t tampon[256];
        const int32_t l = ucol_getSortKey(collateur, reinterpret_cast<const UChar*>(ATexte.utf16()), int32_t(ATexte.size()), tampon,
                                          int32_t(sizeof tampon));
        return std::string(reinterpret_cast<const char*>(tampon), size_t(std::min<int32_t>(l, int32_t(sizeof tampon))));
    };
    struct TLigne
    {
        std::string Profil;
        bool Utilisateur = false;
        std::string Texte;
        uint32_t Numero = 0;
    };
    for (auto _ : AState) {
        std::vector<TLigne> lignes;
        lignes.reserve(size_t(NombreUtilisateurs + NombreProfils));
        for (const uint32_t g : groupes->GetNumerosArticles()) {
            const std::string profil = cle(static_cast<const TypeGroupeUtilisateurs*>(groupes->ValeursDe(g))->Nom);
            lignes.push_back({profil, false, {}, g});
            for (const uint32_t u : affectations->GetUtilisateursDuGroupeSurServeur(g, b.Planning)) {
                const auto* v = static_cast<const TypeUtilisateur*>(utilisateurs->ValeursDe(u));
                lignes.push_back({profil, true, cle(colonne == 1 ? v->Nom : v->SecretAuthentification.Login.EnClair()), u});
            }
        }
        std::stable_sort(lignes.begin(), lignes.end(), [](const TLigne& A, const TLigne& B) {
            if (A.Profil != B.Profil) return A.Profil < B.Profil;
            if (A.Utilisateur != B.Utilisateur) return !A.Utilisateur;
            return A.Texte < B.Texte;
        });
        benchmark::DoNotOptimize(lignes.data());
    }
    ucol_close(collateur);
    PicMemoire(AState);
}

} // namespace

// column 1: the name, 0: the login
BENCHMARK(BM_ArbreAffectations)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_PlancherTri)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    DefinirLocaleUtilisateur(QStringLiteral("fr_FR"));
    // the base made before any run: neither side pays for it
    Banc();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
