// Arbitrary bytes read as a saved column layout (a TLV property file) and applied to a list of
// ten columns with every option bit, then saved again. Nothing may crash, leak or hang, and
// every column's width stays within its bounds.
#include "OptionsFuzzer.h"
#include "CommunProduits/Affichage/listsupport/InfoColonne.h"
#include "CommunProduits/Affichage/listsupport/PersistanceColonnes.h"
#include "CommunProduits/Affichage/skinliste/SkinListe.h"
#include "core/Exception.h"
#include "core/Stream.h"
#include "serialisation/SauvegardeurTLV.h"

#include <QApplication>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

// As the HTML target's: memory handed out is not filled, freed memory waits in a quarantine
// that most inputs' blocks fit in, still mapped, and eight frames name where a block came from
// (storing thirty for each of an input's few thousand blocks was a tenth of its time, and the
// default quarantine's fresh pages another twentieth). The environment can still ask for more.
extern "C" const char* __asan_default_options()
{
    return "max_malloc_fill_size=0:quarantine_size_mb=32:malloc_context_size=8";
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    // the entropic schedule's bookkeeping of each edge weighs more than these inputs' own work (a
    // grown corpus ran 1.3 to 7 times as many inputs without it): the plain one, unless asked
    AjouterOptionParDefaut(argc, argv, "-entropic=0");
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication* application = new QApplication(*argc, *argv);
    (void)application;
    return 0;
}

namespace {

// The list of ten columns with every option bit, made once for 64 inputs (making it and its
// columns was a third of an input), and its first layout, which each input starts from: read
// once, applied again per input.
struct TBanc
{
    TVWSkinListe Liste;
    RefPtr<TImplPersistanceColonnes> Initiale{NewObject<TImplPersistanceColonnes>()};
    TDispositionColonnesLue DispositionInitiale;
    TBanc()
    {
        for (int32_t i = 0; i < 10; ++i) {
            auto* c = new TInfoColonne(QStringLiteral("C%1").arg(i), 60, QString());
            c->Autorisee = i != 7;
            c->ToujoursVisible = i == 3;
            Liste.AjouterColonne(c);
        }
        Liste.SetFixedCols(0);
        Liste.AffecterNombreLignes(20, 0, 0);
        TListOptions o = Liste.GetOptions();
        o.Inclure(TListOption::goColSizing);
        Liste.SetOptions(o);
        Liste.SauverColonnes(Initiale.Get(), 0xFF);
        DispositionInitiale = Liste.LireDispositionColonnes(Initiale.Get());
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* AData, size_t ATaille)
{
    if (ATaille > 64 * 1024) return 0;
    static TBanc* banc = nullptr;
    static uint32_t entrees = 0;
    if (entrees++ % 64 == 0) {
        delete banc;
        banc = new TBanc;
    }
    RefPtr<TImplPersistanceColonnes> persistance(NewObject<TImplPersistanceColonnes>());
    {
        std::unique_ptr<TBytesStream, FreeObjectDeleter> flux(
            NewObject<TBytesStream>(QByteArray(reinterpret_cast<const char*>(AData), qsizetype(ATaille))));
        try {
            TSauvegardeurTLV::LireTLV(persistance->Proprietes(), flux.get());
        } catch (const Exception&) {
            // A damaged file keeps what was read before the damage: applied all the same.
        }
    }
    TVWSkinListe& liste = banc->Liste;
    liste.SetNombreTris(ATaille % 3);
    liste.AppliquerDispositionColonnes(banc->DispositionInitiale, 0xFF);
    liste.ChargerColonnes(persistance.Get(), 0xFF);
    for (int32_t n = 1; n <= liste.GetNombreColonnes(); ++n) {
        TAbstractInfoColonne* c = liste.GetInfoColonneParNumero(n);
        if (c->Largeur != 60 && c->Largeur != liste.Liste()->BornerLargeurColonne(c, c->Largeur)) std::abort();
    }
    liste.SauverColonnes(persistance.Get(), 0xFF);
    return 0;
}
