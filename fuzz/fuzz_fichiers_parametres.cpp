// Arbitrary bytes as a parameter file, as the list of administrable servers or as the event
// journal, read as the console reads them. Nothing may crash; whatever the bytes, a
// parameter file saved reads back whole, and the journal still takes an event.
//
// Input: a selector byte (which of the three readers), then the file's bytes. One reader per
// input: each input costs a third of what all three did, and the fuzzer sees which bytes lead
// where.
//
// The files are kept in memory (the readers' own store of bytes, the disk's stand-in): no file is
// written, read or set aside on disk; only the machine-wide locks still take their files. The
// store, the lock folder and the application's information are made once for the process; each
// input empties the store when it ends.
#include "OptionsFuzzer.h"
#include "application/identite/InformationsSession.h"
#include "application/parametres/AdminServeurJournalEvenement.h"
#include "application/parametres/PersistanceInfosServeursAdministres.h"
#include "application/parametres/ParametresEssai_testsupport.h"
#include "application/parametres/PersistanceParametresApplicatif.h"
#include "application/parametres/StockageFichiersMemoire_testsupport.h"
#include "core/DictionnaireExtensions.h"
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

// Where the locks' files go: in memory when the machine has a memory file system.
QString ModeleDossier()
{
    const QFileInfo shm(QStringLiteral("/dev/shm"));
    const QString racine = shm.isDir() && shm.isWritable() ? shm.filePath() : QDir::tempPath();
    return racine + QStringLiteral("/fuzz_fichiers_parametres-XXXXXX");
}

const QString Dossier = QStringLiteral("/fuzz");

} // namespace

// An input runs several thousand edges (XML parser, XPath, the file's save): the entropic
// schedule's bookkeeping of each edge's frequency was a seventh of the time of an input, so the
// target runs with the plain schedule (-entropic=0) unless the command line asks otherwise.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    AjouterOptionParDefaut(argc, argv, "-entropic=0");
    return 0;
}

// Each input allocates and frees much (an XML document, its XPath contexts): with the
// sanitizer's default quarantine every allocation lands on fresh pages, and page faults cost
// more than the input. A smaller quarantine still catches a use after free of the same input.
// Allocation stacks of 8 frames (30 by default) reach the reader that allocated; recording them
// was a tenth of the time of an input.
extern "C" const char* __asan_default_options()
{
    return "quarantine_size_mb=16:malloc_context_size=8";
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* AData, size_t ATaille)
{
    static QTemporaryDir verrous(ModeleDossier());
    static const RefPtr<TStockageMemoire> stockage(NewObject<TStockageMemoire>());
    static const RefPtr<IInformationApplication> information = [] {
        SetLockFolder(verrous.path());
        const RefPtr<IInformationApplication> i(NewObject<TInformationApplicationCommuneVelloria>(
            TypeProduitVelloriaWorks::PVW_MD, TypeGenreApplicationVelloria::GAV_AdminServeurDonnees, false,
            TypePaysDistribution::FRANCE, SourceEnvironnement::Aucune, QStringLiteral("/inexistant/console.distrib")));
        TSingletonDictionnaireExtensions::GetDictionnaireExtensions()->Ajouter<IInformationApplication>(i.Get());
        return i;
    }();
    if (ATaille < 1) return 0;
    const uint8_t selecteur = AData[0];
    const QByteArray octets(reinterpret_cast<const char*>(AData + 1), qsizetype(ATaille - 1));

    switch (selecteur % 3) {
    case 0: {
        // A parameter file.
        const QString fichier = Dossier + QStringLiteral("/config.xcfg");
        stockage->Ecrire(fichier, octets);
        const RefPtr<TPersistanceParametresApplicatif> p =
            TPersistanceParametresApplicatif::CreateSurFichierVersion(fichier, nullptr, QStringLiteral("1"), stockage.Get());
        try {
            p->GetVersion();
        } catch (const EConvertError&) {
        }
        TNoeudDOM noeud;
        bool modele = false;
        int32_t version = 0;
        p->TryGetNoeud(QStringLiteral("PARAMETRESSERVICENT"), noeud, modele, version);
        // What was read and saved reads back whole.
        if (!p->GetCorrompu() && p->EcrireFichier() &&
            TPersistanceParametresApplicatif::CreateSurFichierVersion(fichier, nullptr, QStringLiteral("1"), stockage.Get())
                ->GetCorrompu())
            std::abort();
        break;
    }
    case 1: {
        // The list of administrable servers.
        const RefPtr<TDossierFixe> dossierSpecial(NewObject<TDossierFixe>(Dossier + u'/'));
        TPersistanceInfosServeursAdministres liste(information.Get(), dossierSpecial.Get(), QStringLiteral("ADM"), stockage.Get());
        stockage->Ecrire(liste.GetNomFichier(), octets);
        liste.GetInfosServeursAdministres();
        liste.SupprimerServeur(QStringLiteral("SVC"));
        break;
    }
    default: {
        // The journal.
        stockage->Ecrire(Dossier + QStringLiteral("/JournalOperations/JournalOperations.xml"), octets);
        const RefPtr<TAdminServeurJournalEvenement> j = TAdminServeurJournalEvenement::CreateDansDossier(Dossier, stockage.Get());
        for (int32_t i = 0; i < 3; ++i) j->GetNoeudJournal({QStringLiteral("BASE")}, i);
        j->AjouterEvenement({QStringLiteral("HIST")}, 0, QStringLiteral("fuzz"));
        if (!j->GetNoeudJournal({}, 0)) std::abort();
        break;
    }
    }
    // Emptied now rather than by the next input: an input that frees all it allocated is not
    // run again to look for a leak.
    stockage->Vider();
    return 0;
}
