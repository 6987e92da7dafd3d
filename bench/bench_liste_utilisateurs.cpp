// The users list over 20,000 users in 200 headings: the display table configured from the base and
// sorted by the list on the login, the name, the e-mail (enciphered) and the family column, flat
// and grouped, beside the floor of the same order: each value deciphered once (the e-mail) or
// unscrambled once (the login), its ICU sort key (ucol_getSortKey, French, secondary strength)
// taken, and std::sort of the 20,000 keys. The process's peak resident size is reported as a
// counter. Run in Release (scripts/build.sh bench); the ratio of each pair is the measure.
#include "baseutilisateurs/BaseUTIEssai_testsupport.h"
#include "CommunProduits/Affichage/listeselection/ListeSelec.h"
#include "console/users/TableAffMD_Utilisateurs.h"
#include "sessions/types/ColonnesUtilisateurs.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unicode/ucol.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int32_t NombreUtilisateurs = 20000;
constexpr int32_t NombreRubriques = 200;
using Col = TypeColonneUtilisateurs;

struct TBaseBanc
{
    TBaseUTIEssai B;
    RefPtr<TGestionBaseUtilisateursEssai> Gestion;
    uint32_t Famille = 0;

    TBaseBanc()
    {
        static const char* const Noms[] = {"Martin", "Bernard", "Dubois", "Thomas", "Robert", "Richard", "Petit", "Durand",
                                           "Leroy", "Moreau", "Simon", "Laurent", "Lefèvre", "Michel", "Garcia", "Élie"};
        TXiUtilisateur* t = B->XiUtilisateur();
        TypeFamilleBU f{};
        f.GUID = TGUID::Creer();
        f.Nom = QStringLiteral("Classes");
        f.GenresFamilles = {TypeGenreFamilleBU::GFBU_Utilisateur};
        Famille = B->XiFamilleBU()->CreerAvecControle(f);
        std::vector<uint32_t> rubriques;
        for (int32_t i = 0; i < NombreRubriques; ++i) {
            TypeSousFamilleBU s{};
            s.GUID = TGUID::Creer();
            s.Nom = QStringLiteral("Classe %1").arg((i * 37) % NombreRubriques, 3, 10, QChar(u'0'));
            s.NumeroFamille = Famille;
            rubriques.push_back(B->XiSousFamilleBU()->CreerAvecControle(s));
        }
        for (int32_t i = 0; i < NombreUtilisateurs; ++i) {
            TypeUtilisateur u{};
            t->ValeursParDefaut(u);
            u.SecretAuthentification.Login = TypeLoginChiffre::Create(QStringLiteral("u%1").arg((i * 7919) % 100003));
            u.Nom = QString::fromUtf8(Noms[i % 16]);
            u.Prenom = QStringLiteral("P%1").arg(i);
            u.Email = t->ChiffrerChaineSensible(QStringLiteral("%1@ecole.fr").arg((i * 104729) % 1000003));
            const uint32_t n = t->CreerAvecControle(u);
            TypeRelationFamilleBU r{};
            r.GenreElement = TypeGenreFamilleBU::GFBU_Utilisateur;
            r.NumeroElement = n;
            r.NumeroFamille = Famille;
            r.NumeroSousFamille = rubriques[size_t(i % NombreRubriques)];
            B->XiRelationFamilleBU()->CreerAvecControle(r);
        }
        Gestion = NewObject<TGestionBaseUtilisateursEssai>(B.Base.get());
    }
};

// The table configured and sorted by the list on ACol, as the frame builds it.
void Remplir(TBaseBanc& b, TListeSelec& AListe, int32_t ACol, bool AGroupe)
{
    auto* table = NewObject<TTableAffUtilisateur>(b.Gestion.Get(), nullptr, Ordinal(Col::ColUtilisateurIdentifiantConnexion));
    table->FNumeroFamilleColonne.insert(25, b.Famille);
    std::unique_ptr<TContenuAffUtilisateur, FreeObjectDeleter> contenu(
        NewObject<TContenuAffUtilisateur>(table, b.Gestion.Get(), nullptr, 0, [] {}));
    table->Configurer(AGroupe, b.Famille, b.Famille);
    // the sort column first: the content is sorted and filled once, as the frame does it
    AListe.DefinirTri(ACol, 1, -1, 0);
    AListe.SetContenu(contenu.get(), {TypeOptionListeSelec::cSelecAvecMultiSelection});
    benchmark::DoNotOptimize(table->LigneEnNumero(0));
    AListe.DetacherContenu();
}

std::unique_ptr<TListeSelec> NouvelleListe()
{
    std::unique_ptr<TListeSelec> liste(TListeSelec::CreateIntegree(nullptr, nullptr));
    liste->resize(1200, 800);
    QList<int32_t> colonnes, largeurs;
    for (int32_t c = 0; c < 26; ++c) {
        colonnes << c;
        largeurs << 80;
    }
    liste->DefinirColonnes(colonnes, largeurs, {}, {});
    return liste;
}

TBaseBanc& Banc()
{
    static TBaseBanc banc;
    // the process's first fill makes the collation's tables and takes its memory from the
    // system: once, untimed, so that each measure is of a fill as the later ones are
    static const bool chaud = [] {
        Remplir(banc, *NouvelleListe(), Ordinal(Col::ColUtilisateurIdentifiantConnexion), false);
        return true;
    }();
    (void)chaud;
    return banc;
}

void PicMemoire(benchmark::State& AState)
{
    rusage r{};
    getrusage(RUSAGE_SELF, &r);
    AState.counters["pic_Mo"] = double(r.ru_maxrss) / 1024.0;
}

void BM_ListeUtilisateurs(benchmark::State& AState)
{
    TBaseBanc& b = Banc();
    const int32_t colonne = int32_t(AState.range(0));
    const bool groupe = AState.range(1) != 0;
    const std::unique_ptr<TListeSelec> liste = NouvelleListe();
    for (auto _ : AState) Remplir(b, *liste, colonne, groupe);
    PicMemoire(AState);
}

// The floor: each value made clear once, its ICU key, std::sort of the keys.
void BM_PlancherTri(benchmark::State& AState)
{
    TBaseBanc& b = Banc();
    const int32_t colonne = int32_t(AState.range(0));
    TXiUtilisateur* t = b.B->XiUtilisateur();
    IFournisseurChiffreurs* f = t->GetFournisseurChiffreurs();
    UErrorCode e = U_ZERO_ERROR;
    UCollator* collateur = ucol_open("fr_FR", &e);
    ucol_setStrength(collateur, UCOL_SECONDARY);
    const TArray<uint32_t> numeros = t->GetNumerosArticles();
    for (auto _ : AState) {
        std::vector<std::string> cles;
        cles.reserve(size_t(numeros.Length()));
        for (uint32_t n : numeros) {
            const auto* u = static_cast<const TypeUtilisateur*>(t->ValeursDe(n));
            QString texte;
            if (colonne == Ordinal(Col::ColUtilisateurEmail)) texte = u->Email.EnClair(f);
            else if (colonne == Ordinal(Col::ColUtilisateurNom)) texte = u->Nom;
            else if (colonne == 25) texte = QStringLiteral("Classe %1").arg(n % NombreRubriques, 3, 10, QChar(u'0'));
            else texte = u->SecretAuthentification.Login.EnClair();
            uint8_t tampon[256];
            const int32_t l = ucol_getSortKey(collateur, reinterpret_cast<const UChar*>(texte.utf16()), int32_t(texte.size()), tampon,
                                              int32_t(sizeof tampon));
            cles.emplace_back(reinterpret_cast<const char*>(tampon), size_t(std::min<int32_t>(l, int32_t(sizeof tampon))));
        }
        std::sort(cles.begin(), cles.end());
        benchmark::DoNotOptimize(cles.data());
    }
    ucol_close(collateur);
    PicMemoire(AState);
}

} // namespace

BENCHMARK(BM_ListeUtilisateurs)
    ->ArgsProduct({{Ordinal(Col::ColUtilisateurIdentifiantConnexion), Ordinal(Col::ColUtilisateurNom), Ordinal(Col::ColUtilisateurEmail), 25},
                   {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK(BM_PlancherTri)
    ->Arg(Ordinal(Col::ColUtilisateurIdentifiantConnexion))
    ->Arg(Ordinal(Col::ColUtilisateurNom))
    ->Arg(Ordinal(Col::ColUtilisateurEmail))
    ->Arg(25)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    DefinirLocaleUtilisateur(QStringLiteral("fr_FR"));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
