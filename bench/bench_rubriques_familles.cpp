// The family headings selection for 500 users over 50 families of 40 headings, every family shown,
// beside SQLite in memory rewriting the same relations (DELETE then INSERT in one transaction over
// the same rows, indexed as the user base's table is looked up).
// Start: each user is in one heading of each family (25,000 relations), so every heading is mixed.
// The change: every heading is ticked in one family in four, unticked in the others; validating
// removes the 25,000 relations and creates the 500 x 13 x 40 = 260,000 of the ticked headings.
// - BM_RemplissageRubriques: the dialog's list filled (every heading's check counted over the users);
// - BM_ChangementToutesRubriques: filled, every heading changed, validated through the relations'
//   service (which writes the base's table, as the server's command flow would bring it back);
// - BM_ValidationSeule: the validation alone, the dialog filled and changed out of the timing;
// - BM_SQLiteReecriture: SQLite's transaction for the same rewrite.
// Between iterations the start is laid again, out of the timing.
#include "console/users/ChoixRubriquesFamillesBU.h"

#include "BancsQt.h"
#include "CommunProduits/Affichage/listeselection/ListeSelec.h"
#include "CommunProduits/Affichage/selecaff/TableAffBalaise.h"
#include "baseutilisateurs/ServicesFamillesGeographieEssai_testsupport.h"

#include <sqlite3.h>

#include <memory>

namespace {

constexpr int32_t NombreUtilisateurs = 500;
constexpr int32_t NombreFamilles = 50;
constexpr int32_t NombreRubriques = 40;
constexpr TypeGenreFamilleBU U = TypeGenreFamilleBU::GFBU_Utilisateur;

bool FamilleCochee(int32_t AFamille)
{
    return AFamille % 4 == 0;
}
constexpr int64_t FamillesCochees = (NombreFamilles + 3) / 4;
constexpr int64_t RelationsFinales = int64_t(NombreUtilisateurs) * FamillesCochees * NombreRubriques;
constexpr int64_t RelationsInitiales = int64_t(NombreUtilisateurs) * NombreFamilles;

struct TBancRubriques
{
    TBaseUTIAvecFamillesGeographie B;
    RefPtr<TGestionBaseUtilisateursEssai> Gestion{NewObject<TGestionBaseUtilisateursEssai>(B.Base.get())};
    QList<uint32_t> Utilisateurs;
    std::vector<uint32_t> Familles;
    std::vector<std::vector<uint32_t>> Rubriques;   // per family

    TBancRubriques()
    {
        for (int32_t u = 0; u < NombreUtilisateurs; ++u) Utilisateurs << B.Utilisateur(QStringLiteral("eleve%1").arg(u));
        for (int32_t f = 0; f < NombreFamilles; ++f) {
            Familles.push_back(B.Famille(QStringLiteral("Famille %1").arg(f, 2, 10, QLatin1Char('0'))));
            Rubriques.emplace_back();
            for (int32_t r = 0; r < NombreRubriques; ++r)
                Rubriques.back().push_back(B.Rubrique(Familles.back(), QStringLiteral("Rubrique %1").arg(r, 2, 10, QLatin1Char('0'))));
        }
        Initialiser();
    }
    // The start: user u in heading u mod 40 of every family.
    void Initialiser()
    {
        TXiRelationFamilleBU* relations = B.Base->XiRelationFamilleBU();
        std::vector<uint32_t> existantes;
        for (uint32_t n : relations->GetNumerosArticles()) existantes.push_back(n);
        if (!existantes.empty()) relations->SupprimerAvecControle(std::span<const uint32_t>(existantes.data(), existantes.size()));
        for (int32_t u = 0; u < NombreUtilisateurs; ++u)
            for (int32_t f = 0; f < NombreFamilles; ++f) B.Relier(Utilisateurs[u], Rubriques[f][u % NombreRubriques]);
        B.Journal.Appels.clear();
    }
    int64_t NombreRelations()
    {
        int64_t n = 0;
        for ([[maybe_unused]] uint32_t r : B.Base->XiRelationFamilleBU()->GetNumerosArticles()) ++n;
        return n;
    }
};

TBancRubriques& Banc()
{
    static TBancRubriques* banc = new TBancRubriques();   // left to the end of the process
    return *banc;
}

// The dialog's list as ChoisirRubriquesFamillesBU shows it, every family listed.
struct TDialogue
{
    std::unique_ptr<TContenuSelecCP_Familles, FreeObjectDeleter> Contenu;
    std::unique_ptr<TListeSelec> Liste;

    explicit TDialogue(TBancRubriques& ABanc)
    {
        Contenu.reset(NewObject<TContenuSelecCP_Familles>(ABanc.Gestion.Get(),
                                                          std::span<const uint32_t>(ABanc.Utilisateurs.data(), ABanc.Utilisateurs.size()),
                                                          U, ABanc.Familles.front(), true));
        Liste.reset(TListeSelec::CreateIntegree(nullptr, nullptr));
        Liste->resize(300, 600);
        Liste->DefinirColonnes({0}, {200}, {}, {});
        Liste->DefinirLignesTitre({0});
        using O = TypeOptionListeSelec;
        Liste->SetContenu(Contenu.get(), {O::cSelecAvecCheck, O::cSelecAvecLigneNouveau, O::cSelecSansColorierSelection,
                                          O::cSelecToujoursValidable});
    }
    ~TDialogue()
    {
        Liste.reset();
        Contenu.reset();
    }
    // Every family opened, every heading ticked or unticked as its family says; the number of headings changed.
    int32_t ChangerToutes(TBancRubriques& ABanc)
    {
        Contenu->GetTableAff()->ToutDeployer(true);
        Liste->Actualiser(true);
        std::map<uint32_t, bool> cochee;
        for (int32_t f = 0; f < NombreFamilles; ++f) cochee[ABanc.Familles[f]] = FamilleCochee(f);
        int32_t changees = 0;
        for (int32_t l = 0; l < Contenu->GetNbLignes(Liste.get()); ++l) {
            const TypeContenuLigne c = Contenu->GetContenuLigne(l);
            if (c.GenreLigne != TContenuSelecCP_Familles::GenreLigneRubrique) continue;
            TypeSousFamilleBU s{};
            ABanc.B.Base->XiSousFamilleBU()->TryGetArticle(c.NumeroRef, s);
            Liste->AffecterEtatCocheLigne(l, int32_t(cochee[s.NumeroFamille] ? TypeEtatCoche::cEtatCoche : TypeEtatCoche::cEtatDecoche), 0,
                                          false);
            ++changees;
        }
        return changees;
    }
};

void BM_RemplissageRubriques(benchmark::State& AEtat)
{
    TBancRubriques& banc = Banc();
    int32_t lignes = 0;
    for (auto _ : AEtat) {
        TDialogue d(banc);
        lignes = d.Contenu->GetNbLignes(d.Liste.get());
    }
    AEtat.counters["lignes_visibles"] = lignes;
}

void BM_ChangementToutesRubriques(benchmark::State& AEtat)
{
    TBancRubriques& banc = Banc();
    int32_t changees = 0;
    int64_t relations = 0;
    for (auto _ : AEtat) {
        {
            TDialogue d(banc);
            changees = d.ChangerToutes(banc);
            d.Liste->Valider();
        }
        AEtat.PauseTiming();
        relations = banc.NombreRelations();
        banc.Initialiser();
        AEtat.ResumeTiming();
    }
    if (changees != NombreFamilles * NombreRubriques) AEtat.SkipWithError(QStringLiteral("%1 rubriques changées").arg(changees).toStdString().c_str());
    else if (relations != RelationsFinales) AEtat.SkipWithError(QStringLiteral("%1 relations après validation").arg(relations).toStdString().c_str());
    AEtat.counters["relations_ecrites/s"] =
        benchmark::Counter(double(RelationsInitiales + RelationsFinales) * double(AEtat.iterations()), benchmark::Counter::kIsRate);
}

// The rewrite alone, like for like with SQLite's: the dialog filled and every heading changed out
// of the timing, then its validation (the relations of the 500 users deleted and created through
// the relations' service).
void BM_ValidationSeule(benchmark::State& AEtat)
{
    TBancRubriques& banc = Banc();
    int32_t changees = 0;
    int64_t relations = 0;
    for (auto _ : AEtat) {
        AEtat.PauseTiming();
        auto d = std::make_unique<TDialogue>(banc);
        changees = d->ChangerToutes(banc);
        AEtat.ResumeTiming();
        d->Liste->Valider();
        AEtat.PauseTiming();
        d.reset();
        relations = banc.NombreRelations();
        banc.Initialiser();
        AEtat.ResumeTiming();
    }
    if (changees != NombreFamilles * NombreRubriques) AEtat.SkipWithError(QStringLiteral("%1 rubriques changées").arg(changees).toStdString().c_str());
    else if (relations != RelationsFinales) AEtat.SkipWithError(QStringLiteral("%1 relations après validation").arg(relations).toStdString().c_str());
    AEtat.counters["relations_ecrites/s"] =
        benchmark::Counter(double(RelationsInitiales + RelationsFinales) * double(AEtat.iterations()), benchmark::Counter::kIsRate);
}

// The same relations in SQLite in memory: one row per (kind, user, family, heading), the user
// base's lookup by kind, element and family as index.
struct TSQLite
{
    sqlite3* Db = nullptr;
    TSQLite()
    {
        sqlite3_open(":memory:", &Db);
        Executer("CREATE TABLE relation(numero INTEGER PRIMARY KEY, genre INTEGER, element INTEGER, famille INTEGER, rubrique INTEGER);"
                 "CREATE UNIQUE INDEX relation_element ON relation(genre, element, famille, rubrique);");
        Initialiser();
    }
    ~TSQLite() { sqlite3_close(Db); }
    void Executer(const char* ASql) { sqlite3_exec(Db, ASql, nullptr, nullptr, nullptr); }
    void Initialiser()
    {
        Executer("BEGIN; DELETE FROM relation;");
        sqlite3_stmt* insertion = nullptr;
        sqlite3_prepare_v2(Db, "INSERT INTO relation(genre, element, famille, rubrique) VALUES(1, ?, ?, ?)", -1, &insertion, nullptr);
        for (int32_t u = 0; u < NombreUtilisateurs; ++u)
            for (int32_t f = 0; f < NombreFamilles; ++f) Inserer(insertion, u, f, f * NombreRubriques + u % NombreRubriques);
        sqlite3_finalize(insertion);
        Executer("COMMIT;");
    }
    static void Inserer(sqlite3_stmt* AInsertion, int32_t AUtilisateur, int32_t AFamille, int32_t ARubrique)
    {
        sqlite3_bind_int(AInsertion, 1, AUtilisateur);
        sqlite3_bind_int(AInsertion, 2, AFamille);
        sqlite3_bind_int(AInsertion, 3, ARubrique);
        sqlite3_step(AInsertion);
        sqlite3_reset(AInsertion);
    }
    // What the dialog's validation does: per user, the relations in the families deleted, those of the ticked headings inserted.
    void Reecrire()
    {
        Executer("BEGIN;");
        sqlite3_stmt* suppression = nullptr;
        sqlite3_stmt* insertion = nullptr;
        sqlite3_prepare_v2(Db, "DELETE FROM relation WHERE genre = 1 AND element = ? AND famille = ?", -1, &suppression, nullptr);
        sqlite3_prepare_v2(Db, "INSERT OR IGNORE INTO relation(genre, element, famille, rubrique) VALUES(1, ?, ?, ?)", -1, &insertion,
                           nullptr);
        for (int32_t u = 0; u < NombreUtilisateurs; ++u) {
            for (int32_t f = 0; f < NombreFamilles; ++f) {
                sqlite3_bind_int(suppression, 1, u);
                sqlite3_bind_int(suppression, 2, f);
                sqlite3_step(suppression);
                sqlite3_reset(suppression);
            }
            for (int32_t f = 0; f < NombreFamilles; ++f)
                if (FamilleCochee(f))
                    for (int32_t r = 0; r < NombreRubriques; ++r) Inserer(insertion, u, f, f * NombreRubriques + r);
        }
        sqlite3_finalize(suppression);
        sqlite3_finalize(insertion);
        Executer("COMMIT;");
    }
    int64_t NombreRelations()
    {
        sqlite3_stmt* compte = nullptr;
        sqlite3_prepare_v2(Db, "SELECT COUNT(*) FROM relation", -1, &compte, nullptr);
        sqlite3_step(compte);
        const int64_t n = sqlite3_column_int64(compte, 0);
        sqlite3_finalize(compte);
        return n;
    }
};

void BM_SQLiteReecriture(benchmark::State& AEtat)
{
    TSQLite base;
    int64_t relations = 0;
    for (auto _ : AEtat) {
        base.Reecrire();
        AEtat.PauseTiming();
        relations = base.NombreRelations();
        base.Initialiser();
        AEtat.ResumeTiming();
    }
    if (relations != RelationsFinales) AEtat.SkipWithError(QStringLiteral("%1 relations après réécriture").arg(relations).toStdString().c_str());
    AEtat.counters["relations_ecrites/s"] =
        benchmark::Counter(double(RelationsInitiales + RelationsFinales) * double(AEtat.iterations()), benchmark::Counter::kIsRate);
}

} // namespace

BENCHMARK(BM_RemplissageRubriques)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_ChangementToutesRubriques)->Unit(benchmark::kMillisecond)->MinTime(3);
BENCHMARK(BM_ValidationSeule)->Unit(benchmark::kMillisecond)->MinTime(3);
BENCHMARK(BM_SQLiteReecriture)->Unit(benchmark::kMillisecond)->MinTime(3);

int main(int argc, char** argv)
{
    return ExecuterBancsQt(argc, argv);
}
