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

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* AData, size_t ATaille)
{
    if (ATaille > 64 * 1024) return 0;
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
    TVWSkinListe liste;
    for (int32_t i = 0; i < 10; ++i) {
        auto* c = new TInfoColonne(QStringLiteral("C%1").arg(i), 60, QString());
        c->Autorisee = i != 7;
        c->ToujoursVisible = i == 3;
        liste.AjouterColonne(c);
    }
    liste.SetFixedCols(0);
    liste.AffecterNombreLignes(20, 0, 0);
    TListOptions o = liste.GetOptions();
    o.Inclure(TListOption::goColSizing);
    liste.SetOptions(o);
    liste.SetNombreTris(ATaille % 3);
    liste.ChargerColonnes(persistance.Get(), 0xFF);
    for (int32_t n = 1; n <= liste.GetNombreColonnes(); ++n) {
        TAbstractInfoColonne* c = liste.GetInfoColonneParNumero(n);
        if (c->Largeur != 60 && c->Largeur != liste.Liste()->BornerLargeurColonne(c, c->Largeur)) std::abort();
    }
    liste.SauverColonnes(persistance.Get(), 0xFF);
    return 0;
}
