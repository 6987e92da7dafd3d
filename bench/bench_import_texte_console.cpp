// The console's import of users from a 50,000-line text file, beside Python's csv.reader reading the
// same file (the floor of reading it at all):
// - BM_LectureTexte: the parse alone, the text source the dialog reads (decoding, lines, values);
// - BM_DialogueSimulationComplete: the dialog's whole dry run once the file is chosen, "Visualiser
//   toutes les données" ticked and the columns associated: the file read again, every line dry run
//   against a base of 5,000 users (one line in ten changes one of them), the column widths measured;
// - BM_PythonCsv: Python's time (processor time, best of 3, measured in a child interpreter).
// All report lines per second; goals: the parse 5 times Python's rate, the whole dry run under 2 s.
#include "console/users/import/FicheImportAsciiUtilisateurMD.h"
#include "console/users/import/FrameImportSelectionChamps.h"

#include "BancsQt.h"
#include "CommunProduits/Affichage/boutons/VWRadioCheck.h"
#include "CommunProduits/Affichage/forms/FormsEssai_test.h"
#include "application/RegistreUtilisateur.h"
#include "baseutilisateurs/import/ImportUtilisateursEssai_testsupport.h"
#include "baseutilisateurs/import/SourceImportTxt.h"
#include "core/Stream.h"
#include "core/system/Registre.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace {

constexpr int32_t NombreLignes = 50000;
constexpr int32_t UtilisateursExistants = 5000;

QString LoginExistant(int32_t I)
{
    return QStringLiteral("ancien%1").arg(I);
}

// Nom;Prénom;Identifiant: one line in ten names an existing user, some values quoted with the
// separator or doubled quotes inside, some names too long for their field (a verdict of their own).
QByteArray Contenu()
{
    static const char* const Noms[] = {"Dupont", "Lefèvre", "Gaël", "Müller", "Ôtéro", "Martin", "Nguyễn", "Zoé"};
    QString texte = QStringLiteral("Nom;Prénom;Identifiant\r\n");
    texte.reserve(NombreLignes * 40);
    for (int32_t i = 0; i < NombreLignes; ++i) {
        const QString nom = QString::fromUtf8(Noms[i % 8]);
        QString valeurNom = nom;
        if (i % 13 == 0) valeurNom = u'"' + nom + QStringLiteral("; ") + QString::fromUtf8(Noms[(i / 8) % 8]) + u'"';
        else if (i % 17 == 0) valeurNom = QStringLiteral("\"L'Hôte \"\"dit\"\" ") + nom + u'"';
        else if (i % 97 == 0) valeurNom = nom + QString(60, u'x');
        const QString login = i % 10 == 0 ? LoginExistant((i / 10) % UtilisateursExistants) : QStringLiteral("eleve%1").arg(i);
        texte += valeurNom + u';' + QString::fromUtf8(Noms[(i / 8) % 8]) + u';' + login + QStringLiteral("\r\n");
    }
    return QByteArray("\xEF\xBB\xBF") + texte.toUtf8();
}

// A file chooser that answers with the benchmark's file and reads it from the disk.
class TChoixFichierLocalBanc : public TAvecInterfaces<TObjetInterfacable, IGUIChoixFichier>
{
    VW_CLASS(TChoixFichierLocalBanc, TObjetInterfacable)
public:
    TChoixFichierLocalBanc() : inherited(true) {}
    QString Reponse;
    bool ChoisirFichier(QString& ANomFichier, bool, const QString&, const QString&, const QString&, const QString&,
                        const TypeDefinitionsFiltre&, bool) override
    {
        if (Reponse.isEmpty()) return false;
        ANomFichier = Reponse;
        return true;
    }
    bool FichierExiste(const QString& ANomFichier, bool AOption) override { return AOption || QFile::exists(ANomFichier); }
    bool LireFichier(const QString& ANomFichier, QByteArray& AOctets) override
    {
        QFile f(ANomFichier);
        if (!f.open(QIODevice::ReadOnly)) return false;
        AOctets = f.readAll();
        return true;
    }
    bool ChoisirFichierPourSauvegarde(QString&, bool, const QString&, const QString&, const QString&, const QString&,
                                      const TypeDefinitionsFiltre&) override
    {
        return false;
    }
    bool EcrireFichier(const QString&, const QByteArray&, bool) override { return false; }
};

// The dialog as the administrator leaves it before the dry run: file chosen, ';', every line to
// view, the three columns associated.
struct TBancDialogue
{
    TEnvironnementFichesEssai Fiches;
    QTemporaryDir Dossier;
    TBaseImportUtilisateursEssai Base;
    RefPtr<TDroitsFonctionnelsImportEssai> Droits{NewObject<TDroitsFonctionnelsImportEssai>(true)};
    RefPtr<TChoixFichierLocalBanc> Formats;
    RefPtr<TChoixFichierLocalBanc> Source;
    std::unique_ptr<TFicheImportAsciiUtilisateurMD> Fiche;
    QString Chemin;

    TBancDialogue();
    ~TBancDialogue()
    {
        Fiche.reset();
        TFicheImportAsciiUtilisateurMD::DefinirDossierDonnees({});
        DefinirCheminsRegistre({}, {});
    }
    // What the next dry run shows: (lines, the widest column).
    std::pair<int32_t, int32_t> Etat() const
    {
        TFrameImportSelectionChamps* frame = Fiche->FrameChamps();
        int32_t large = 0;
        for (const QString& c : frame->ColonnesAffichees()) large = std::max(large, frame->LargeurColonne(c));
        return {Fiche->ViewSimulation()->GetNbLignes(), large};
    }
};

TBancDialogue::TBancDialogue()
{
    Formats = NewObject<TChoixFichierLocalBanc>();
    Source = NewObject<TChoixFichierLocalBanc>();
    DefinirCheminsRegistre(Dossier.filePath(QStringLiteral("u.kv")), Dossier.filePath(QStringLiteral("m.kv")));
    InitialiserRegistreUtilisateur(QStringLiteral("Console"), TypeVersion{8, 0, 12, 0});
    TFicheImportAsciiUtilisateurMD::DefinirDossierDonnees(Dossier.path());
    Base.Utilisateurs->Silencieux = true;
    for (int32_t i = 0; i < UtilisateursExistants; ++i) Base.Utilisateur(LoginExistant(i));
    Chemin = Dossier.filePath(QStringLiteral("eleves.csv"));
    QFile f(Chemin);
    f.open(QIODevice::WriteOnly);
    f.write(Contenu());
    f.close();
    Fiche.reset(CreerFiche<TFicheImportAsciiUtilisateurMD>(nullptr, nullptr, Base.Gestion.Get(), Droits.Get(), nullptr, Formats.Get(),
                                                          Source.Get(), false));
    Source->Reponse = Chemin;
    Fiche->ChoisirFichierSource();
    Fiche->show();
    Fiche->RBPointVirgule->SetChecked(true);
    Fiche->ChoixSeparateurClick(Fiche->RBPointVirgule);
    Fiche->CBToutVisualiser->SetChecked(true);
    Fiche->CBToutVisualiserClick(Fiche->CBToutVisualiser);
    TImport* import = Fiche->ViewBase()->ImportUtilisateurs();
    const char* const Champs[] = {"Nom", "Prenom", "Login"};
    for (int32_t i = 0; i < 3; ++i)
        Fiche->FrameChamps()->ChoisirChamp(QString::number(i + 1), import->GetChampParNomRef(QString::fromLatin1(Champs[i])));
}

TBancDialogue& Dialogue()
{
    static TBancDialogue* banc = new TBancDialogue();   // left to the end of the process: the Qt application goes first
    return *banc;
}

void BM_LectureTexte(benchmark::State& AEtat)
{
    const QString& chemin = Dialogue().Chemin;
    int64_t lignes = 0;
    for (auto _ : AEtat) {
        QFile f(chemin);
        f.open(QIODevice::ReadOnly);
        TBytesStream flux(f.readAll());
        TOptionsFormatImportExport options;
        TSourceImportTxt source(&flux, u';', 1, &options);
        TCorrespondanceImport correspondance(true);
        source.InitialiserSource();
        while (source.ProchainTupleImport()) {
            source.ImporterTuple(&correspondance);
            ++lignes;
        }
    }
    if (lignes / int64_t(AEtat.iterations()) < NombreLignes) AEtat.SkipWithError("lignes manquantes");
    AEtat.counters["lignes/s"] = benchmark::Counter(double(lignes), benchmark::Counter::kIsRate);
}

void BM_DialogueSimulationComplete(benchmark::State& AEtat)
{
    TBancDialogue& banc = Dialogue();
    int64_t lignes = 0;
    for (auto _ : AEtat) {
        // "Changer de source" on the same file: read, parsed, dry run, widths measured again
        banc.Fiche->ChoisirFichierSource();
        banc.Fiche->RafraichirChamps(true);
        lignes += banc.Etat().first;
    }
    const auto [vues, large] = banc.Etat();
    if (vues < NombreLignes) AEtat.SkipWithError("lignes manquantes");
    if (banc.Fiche->ViewSimulation()->NbChampsObligatoiresManquants() != 0) AEtat.SkipWithError("colonnes non associées");
    AEtat.counters["lignes/s"] = benchmark::Counter(double(lignes), benchmark::Counter::kIsRate);
    AEtat.counters["colonne_max_px"] = large;
}

double SecondesPython()
{
    static double s = -1;
    if (s >= 0) return s;
    const QString script = QStringLiteral(
        "import csv, sys, time\n"
        "meilleur = None\n"
        "for _ in range(3):\n"
        "    t = time.process_time()\n"
        "    with open(sys.argv[1], encoding='utf-8-sig', newline='') as f:\n"
        "        for ligne in csv.reader(f, delimiter=';', quotechar='\"'):\n"
        "            pass\n"
        "    d = time.process_time() - t\n"
        "    meilleur = d if meilleur is None else min(meilleur, d)\n"
        "print(meilleur)\n");
    QProcess python;
    python.start(QStringLiteral("python3"), {QStringLiteral("-c"), script, Dialogue().Chemin});
    python.waitForFinished(600000);
    s = python.readAllStandardOutput().trimmed().toDouble();
    return s;
}

void BM_PythonCsv(benchmark::State& AEtat)
{
    const double s = SecondesPython();
    if (s <= 0) {
        AEtat.SkipWithError("python3 indisponible");
        return;
    }
    for (auto _ : AEtat) AEtat.SetIterationTime(s);
    AEtat.counters["lignes/s"] = benchmark::Counter(double(NombreLignes + 1) / s);
}

} // namespace

BENCHMARK(BM_LectureTexte)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_DialogueSimulationComplete)->Unit(benchmark::kMillisecond)->MinTime(4);
BENCHMARK(BM_PythonCsv)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv)
{
    return ExecuterBancsQt(argc, argv);
}
