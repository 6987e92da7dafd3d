// Arbitrary bytes as the console's own parameter file, read by the list of remote servers and by
// the activity controller as the console reads them. Nothing may crash; the list the reader kept
// is written back and reads again whole, and the delay read is one a timer can hold.
//
// The file is kept in memory (the readers' store of bytes, the disk's stand-in); only the
// machine-wide lock still takes its file.
#include "OptionsFuzzer.h"
#include "application/ControleurActiviteUtilisateur.h"
#include "application/ListeServeursAdministresADistance.h"
#include "application/parametres/PersistanceParametresApplicatif.h"
#include "application/parametres/StockageFichiersMemoire_testsupport.h"
#include "platform/NamedLock.h"
#include <QDir>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

class TControleurFuzz : public TControleurActiviteUtilisateur
{
    VW_CLASS(TControleurFuzz, TControleurActiviteUtilisateur)
public:
    using inherited::inherited;

protected:
    void SurInactivite() override {}
};

const QString Fichier = QStringLiteral("/fuzz/console.xcfg");

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    AjouterOptionParDefaut(argc, argv, "-entropic=0");
    return 0;
}

extern "C" const char* __asan_default_options()
{
    return "quarantine_size_mb=16:malloc_context_size=8";
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* AData, size_t ATaille)
{
    static QTemporaryDir verrous(QDir::tempPath() + QStringLiteral("/fuzz_listes_console-XXXXXX"));
    static const RefPtr<TStockageMemoire> stockage = [] {
        SetLockFolder(verrous.path());
        return RefPtr<TStockageMemoire>(NewObject<TStockageMemoire>());
    }();
    stockage->Ecrire(Fichier, QByteArray(reinterpret_cast<const char*>(AData), qsizetype(ATaille)));
    {
        const RefPtr<TPersistanceParametresApplicatif> p =
            TPersistanceParametresApplicatif::CreateSurFichierVersion(Fichier, nullptr, QStringLiteral("1"), stockage.Get());
        const RefPtr<IListeServeursAdministresADistance> liste(
            NewObject<TListeServeursAdministresADistance>(p.Get(), nullptr, QList<uint16_t>{}));
        const QList<TypeServeurAdministreADistance> serveurs = liste->GetServeurs();
        const bool distant = liste->GetModeDistant();
        // what was kept is what a new reading finds once written
        liste->SetModeDistant(!distant);
        liste->SetModeDistant(distant);
        const RefPtr<TPersistanceParametresApplicatif> relu =
            TPersistanceParametresApplicatif::CreateSurFichierVersion(Fichier, nullptr, QStringLiteral("1"), stockage.Get());
        const RefPtr<IListeServeursAdministresADistance> seconde(
            NewObject<TListeServeursAdministresADistance>(relu.Get(), nullptr, QList<uint16_t>{}));
        if (seconde->GetServeurs().size() != serveurs.size() || seconde->GetModeDistant() != distant) std::abort();
        for (qsizetype i = 0; i < serveurs.size(); ++i)
            if (seconde->GetServeurs().at(i).PortServeur != serveurs.at(i).PortServeur ||
                seconde->GetServeurs().at(i).Nom != serveurs.at(i).Nom)
                std::abort();

        const RefPtr<TControleurFuzz> controleur(NewObject<TControleurFuzz>(p.Get(), 0));
        if (controleur->GetDelai() < 0 || controleur->GetDelai() > TControleurActiviteUtilisateur::DelaiMax) std::abort();
    }
    stockage->Vider();
    return 0;
}
