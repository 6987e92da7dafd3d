// Arbitrary bytes as a parameter file, as the list of administrable servers and as the event
// journal, read from files as the console reads them. Nothing may crash; whatever the bytes, a
// parameter file saved reads back whole, and the journal still takes an event.
//
// The files live in a memory file system (/dev/shm), where writes touch no disk and a flush to
// disk returns at once; the folder, its lock folder and the application's information are made
// once for the process, and each input only empties the folder.
#include "application/identite/InformationsSession.h"
#include "application/parametres/AdminServeurJournalEvenement.h"
#include "application/parametres/PersistanceInfosServeursAdministres.h"
#include "application/parametres/ParametresEssai_testsupport.h"
#include "application/parametres/PersistanceParametresApplicatif.h"
#include "core/DictionnaireExtensions.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

void Ecrire(const QString& AFichier, const QByteArray& AOctets)
{
    QFile f(AFichier);
    if (!f.open(QIODevice::WriteOnly)) std::abort();
    f.write(AOctets);
}

// In memory when the machine has a memory file system, else in the usual temporary folder.
QString ModeleDossier()
{
    const QFileInfo shm(QStringLiteral("/dev/shm"));
    const QString racine = shm.isDir() && shm.isWritable() ? shm.filePath() : QDir::tempPath();
    return racine + QStringLiteral("/fuzz_fichiers_parametres-XXXXXX");
}

} // namespace

// Each input allocates and frees much (three XML documents, their XPath contexts): with the
// sanitizer's default quarantine every allocation lands on fresh pages, and page faults cost
// more than the input. A smaller quarantine still catches a use after free of the same input.
extern "C" const char* __asan_default_options()
{
    return "quarantine_size_mb=16";
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* AData, size_t ATaille)
{
    static QTemporaryDir dossier(ModeleDossier());
    static QTemporaryDir verrous(ModeleDossier());   // outside the folder emptied for each input
    static const RefPtr<IInformationApplication> information = [] {
        SetLockFolder(verrous.path());
        const RefPtr<IInformationApplication> i(NewObject<TInformationApplicationCommuneVelloria>(
            TypeProduitVelloriaWorks::PVW_MD, TypeGenreApplicationVelloria::GAV_AdminServeurDonnees, false,
            TypePaysDistribution::FRANCE, SourceEnvironnement::Aucune, QStringLiteral("/inexistant/console.distrib")));
        TSingletonDictionnaireExtensions::GetDictionnaireExtensions()->Ajouter<IInformationApplication>(i.Get());
        return i;
    }();
    const QByteArray octets(reinterpret_cast<const char*>(AData), qsizetype(ATaille));
    QDir(dossier.path()).removeRecursively();
    QDir().mkpath(dossier.path() + QStringLiteral("/JournalOperations"));

    // A parameter file.
    const QString fichier = dossier.path() + QStringLiteral("/config.xcfg");
    Ecrire(fichier, octets);
    const RefPtr<TPersistanceParametresApplicatif> p = TPersistanceParametresApplicatif::CreateSurFichierVersion(fichier, nullptr, QStringLiteral("1"));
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
        TPersistanceParametresApplicatif::CreateSurFichierVersion(fichier, nullptr, QStringLiteral("1"))->GetCorrompu())
        std::abort();

    // The same bytes as the list of administrable servers.
    const RefPtr<TDossierFixe> dossierSpecial(NewObject<TDossierFixe>(dossier.path() + u'/'));
    TPersistanceInfosServeursAdministres liste(information.Get(), dossierSpecial.Get(), QStringLiteral("ADM"));
    Ecrire(liste.GetNomFichier(), octets);
    liste.GetInfosServeursAdministres();
    liste.SupprimerServeur(QStringLiteral("SVC"));

    // And as the journal.
    Ecrire(dossier.path() + QStringLiteral("/JournalOperations/JournalOperations.xml"), octets);
    const RefPtr<TAdminServeurJournalEvenement> j = TAdminServeurJournalEvenement::CreateDansDossier(dossier.path());
    for (int32_t i = 0; i < 3; ++i) j->GetNoeudJournal({QStringLiteral("BASE")}, i);
    j->AjouterEvenement({QStringLiteral("HIST")}, 0, QStringLiteral("fuzz"));
    if (!j->GetNoeudJournal({}, 0)) std::abort();
    return 0;
}
