// The display settings of a users list with every standard column and 200 family columns, loaded
// from the application's parameter file and saved back (one width changed) a thousand times, beside
// Python's xml.etree.ElementTree reading the same file, reading each column's values, changing the
// same width and writing the file back through a temporary file synced to disk, as our save does;
// each side's best of three runs.
#include "application/parametres/PersistanceParametresApplicatif.h"
#include "baseutilisateurs/BaseUTIEssai_testsupport.h"
#include "console/users/GestionASParametresAffichage.h"
#include "platform/NamedLock.h"
#include "sessions/types/ColonnesUtilisateurs.h"
#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>

namespace {

constexpr int NbFamilles = 200;
// Also inserted into the Python script, so both sides run the same number of rounds per run.
constexpr int NbTours = 1000;

// The least a users page's settings need from their host: the user base. The other answers are
// empty or false.
class TGestionBaseBanc : public TAvecInterfaces<TObjetInterfacable, IGestionBaseUtilisateurs>
{
    VW_CLASS(TGestionBaseBanc, TObjetInterfacable)
public:
    explicit TGestionBaseBanc(TBaseXiUTI* ABase) : inherited(true), Base(ABase) {}
    RefPtr<IInformationApplication> GetInformationApplication() override { return {}; }
    TBaseXiUTI* GetBaseXi() override { return Base; }
    bool GetBaseSecondaireCreee() override { return false; }
    bool GetOptionCreation() override { return false; }
    // Not owned: it points into TBanc's base, which outlives the object made for each round.
    TBaseXiUTI* Base;
};

struct TBanc
{
    // Declared first, hence destroyed last: the folder is removed once the other members are gone.
    QTemporaryDir Dossier;
    QString Fichier;
    TBaseUTIEssai Base;
    QString PremiereColonne;
    int NbColonnes = 0;

    TBanc()
    {
        // Must come before the first round below, so that its locks are already placed in the
        // temporary folder.
        SetLockFolder(Dossier.path() + QStringLiteral("/verrous"));
        Fichier = Dossier.path() + QStringLiteral("/console.xcfg");
        // A fixed resolution, since the program runs a QCoreApplication and has no screen to ask.
        // Tour stores and reads widths with the same 96.
        TGestionASParametresAffichage::FournisseurResolution = [] { return 96; };
        for (int i = 0; i < NbFamilles; ++i) {
            TypeFamilleBU f{};
            f.GUID = TGUID::Creer();
            f.Nom = QStringLiteral("Famille %1").arg(i);
            // Tour finds the families again by this kind; a family of another kind would get no
            // column.
            f.GenresFamilles = {TypeGenreFamilleBU::GFBU_Utilisateur};
            Base->XiFamilleBU()->CreerAvecControle(f);
        }
        // The file once a user has laid every column out: rank, visibility and width of each.
        Tour(true, true);
        QFile f(Fichier);
        f.open(QIODevice::ReadOnly);
        const QByteArray texte = f.readAll();
        // Counts the widths really present in the file, not the columns that were asked for. Both
        // rows report this number.
        NbColonnes = int(texte.count("<Largeur>"));
    }

    // One opening and closing of a users page: the file read, the settings read, one width
    // changed, the file written.
    void Tour(bool AChanger, bool AToutDisposer = false)
    {
        const RefPtr<IPersistanceParametresApplicatif> fichier(
            TPersistanceParametresApplicatif::CreateSurFichierVersion(Fichier, nullptr, QStringLiteral("24.0.3")).Get());
        const RefPtr<IGestionBaseUtilisateurs> base(NewObject<TGestionBaseBanc>(Base.Base.get()));
        // Declared after the two interfaces it receives, so it is destroyed before their
        // references are released.
        std::unique_ptr<TGestionASParametresAffichage, FreeObjectDeleter> g(
            NewObject<TGestionASParametresAffichage>(nullptr, base.Get(), fichier.Get()));
        g->ChargerSiNecessaire();
        if (AToutDisposer) {
            IPersistanceColonnes* p = g->PersistanceListe(QLatin1String(CleListeUtilisateurs));
            p->SetDPIMemorise(96);
            QStringList cles;
            for (int32_t c = TraitsEnum<TypeColonneUtilisateurs>::Min; c <= TraitsEnum<TypeColonneUtilisateurs>::Max; ++c)
                cles << CleColonneUtilisateurs(static_cast<TypeColonneUtilisateurs>(c));
            // A family's column key is built from its ident, whereas the list gives numbers, hence
            // the conversion.
            for (const uint32_t numero : Base->XiFamilleBU()->GetFamillesDuGenre(TypeGenreFamilleBU::GFBU_Utilisateur))
                cles << CleColonneFamille(int32_t(Base->XiFamilleBU()->IdentDeNumero(numero)));
            for (int32_t i = 0; i < cles.size(); ++i) {
                p->SetRang(cles[i], i);
                // One column in three is hidden: 0, 3, 6 and so on. Both values of the visibility
                // are thus in the file.
                p->SetVisible(cles[i], i % 3 != 0);
                // Widths run from 60 to 149 and then start over: column 89 gets 149, column 90
                // gets 60, column 95 gets 65.
                p->SetTailleEnPX(cles[i], 60 + i % 90);
            }
            // Needs at least two keys, which the 200 family columns guarantee. Column 1 is also a
            // visible one, as 1 % 3 is not 0.
            p->SetTriColonne(cles[1], true, 0, true, 1);
        }
        if (AChanger) {
            IPersistanceColonnes* p = g->PersistanceListe(QLatin1String(CleListeUtilisateurs));
            // Stays 0 if no width is read, in which case 120 is written below.
            int64_t t = 0;
            p->GetTailleEnPX(QStringLiteral("ColUtilisateurNom"), t, 96);
            // Alternates 120 and 121 from one round to the next, so the value saved always differs
            // from the one just loaded and no round is a save without a change. The Python script
            // alternates the same two values.
            p->SetTailleEnPX(QStringLiteral("ColUtilisateurNom"), t == 120 ? 121 : 120);
        }
        // Comes last, after the changes, and while the parameter file object is still held.
        g->Enregistrer();
        benchmark::DoNotOptimize(g.get());
    }
};

TBanc& Banc()
{
    static TBanc b;
    return b;
}

// The best of three runs of a thousand rounds, as the ElementTree side is measured (their mean
// beside it).
void BM_ParametresAffichageMille(benchmark::State& AEtat)
{
    // Called before the loop, so creating the families and the first file stays out of the
    // measured runs.
    TBanc& b = Banc();
    for (auto _ : AEtat) {
        double meilleur = 0, total = 0;
        for (int essai = 0; essai < 3; ++essai) {
            const auto debut = std::chrono::steady_clock::now();
            for (int i = 0; i < NbTours; ++i) b.Tour(true);
            const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - debut).count();
            // The first run sets the best time; taking the minimum with the initial 0 would keep 0
            // for good.
            meilleur = essai == 0 ? s : std::min(meilleur, s);
            total += s;
        }
        AEtat.SetIterationTime(meilleur);
        // Seconds to milliseconds: runs of 0.3, 0.4 and 0.5 s give 400 here, while the row's own
        // time is 0.3 s.
        AEtat.counters["moyenne_ms"] = total / 3 * 1000;
    }
    AEtat.counters["colonnes"] = b.NbColonnes;
}

double SecondesPython()
{
    // The script runs once per process; later calls return the stored duration.
    static const double s = [] {
        // The script times its rounds itself, so the interpreter's start and the imports are left
        // out. The doubled backslashes reach Python as single ones, which makes the three bytes of
        // the UTF-8 mark, and %1 is replaced by NbTours.
        const QString script = QStringLiteral(
            "import os, sys, time, xml.etree.ElementTree as ET\n"
            "chemin = sys.argv[1]\n"
            "def tour():\n"
            "    arbre = ET.parse(chemin)\n"
            "    liste = arbre.getroot().find('ParamsAffListeUtilisateurs')\n"
            "    n = 0\n"
            "    for c in liste.find('ListeColonnes'):\n"
            "        for v in ('Rang', 'Visibilite', 'Largeur'):\n"
            "            t = c.findtext(v)\n"
            "            if t is not None: n += int(t) if t.lstrip('-').isdigit() else 0\n"
            "    l = liste.find('ListeColonnes/ColUtilisateurNom/Largeur')\n"
            "    if l is not None: l.text = '121' if l.text == '120' else '120'\n"
            "    ET.indent(arbre)\n"
            "    temporaire = chemin + '.tmp'\n"
            "    with open(temporaire, 'wb') as f:\n"
            "        f.write(b'\\xef\\xbb\\xbf')\n"
            "        arbre.write(f, encoding='utf-8', xml_declaration=True)\n"
            "        f.flush()\n"
            "        os.fdatasync(f.fileno())\n"
            "    os.replace(temporaire, chemin)\n"
            "    return n\n"
            "meilleur = None\n"
            "for _ in range(3):\n"
            "    t = time.perf_counter()\n"
            "    for _ in range(%1): tour()\n"
            "    d = time.perf_counter() - t\n"
            "    meilleur = d if meilleur is None else min(meilleur, d)\n"
            "print(meilleur)\n").arg(NbTours);
        // Python works on its own copy so that both read the same text.
        const QString copie = Banc().Fichier + QStringLiteral(".py.xcfg");
        // QFile::copy refuses to overwrite an existing file.
        QFile::remove(copie);
        QFile::copy(Banc().Fichier, copie);
        QProcess python;
        python.start(QStringLiteral("python3"), {QStringLiteral("-c"), script, copie});
        // Ten minutes at most for the three runs.
        python.waitForFinished(600000);
        // Empty or unreadable output converts to 0, which the caller takes as a failure.
        return python.readAllStandardOutput().trimmed().toDouble();
    }();
    return s;
}

void BM_PythonElementTreeMille(benchmark::State& AEtat)
{
    const double s = SecondesPython();
    if (s <= 0) {
        AEtat.SkipWithError("python3 indisponible");
        return;
    }
    // Does no work of its own: the duration measured by Python is handed over as the iteration's
    // time.
    for (auto _ : AEtat) AEtat.SetIterationTime(s);
    AEtat.counters["colonnes"] = Banc().NbColonnes;
}

} // namespace

// Manual time makes the library report the value given to SetIterationTime and not the length of
// the loop, which here holds three runs. A single iteration is forced, otherwise the library would
// choose the number itself.
BENCHMARK(BM_ParametresAffichageMille)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_PythonElementTreeMille)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char** argv)
{
    // Exists before the fixtures, which are only built when a benchmark first asks for them.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
