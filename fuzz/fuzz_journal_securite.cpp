// Arbitrary bytes as the security journals a data server answers: decoded into the text the
// journal service carries (UTF-8, or UTF-16 when the first byte is odd), split at NUL characters
// into successive journals, and read by the security page itself through its cache, as its tab
// "Journal des évènements de sécurité" does, every row's cells computed. Nothing may crash, leak
// or hang.
#include "console/dataservers/FicheParametreSecuriteClientServeur.h"
#include "console/dataservers/FrameJournalDesEvenements.h"
#include "console/dataservers/GestionCacheParametresSecurite.h"

#include <QApplication>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace {

class TServiceJournalFuzz : public TAvecInterfaces<TObjetInterfacable, IServiceFournisseurJournalEvenements>
{
    VW_CLASS(TServiceJournalFuzz, TObjetInterfacable)
public:
    TServiceJournalFuzz() : inherited(true) {}
    QString GetJournal(const TTableauOuvert<QString>&, int32_t AIndice) override
    {
        if (AIndice < 0 || Journaux.isEmpty()) return {};
        // past the last one, the journals come round again: a server that always says "more"
        return Journaux[AIndice % Journaux.size()];
    }
    QString GetExtractionJournal(const QList<TypeChampDescripteur>&) override { return {}; }
    QStringList Journaux;
};

class TCacheFuzz : public TGestionCacheParametresSecurite
{
    VW_CLASS(TCacheFuzz, TGestionCacheParametresSecurite)
public:
    TCacheFuzz() : inherited(true) {}
    bool TryGetInvocateur(RefPtr<IInterlocuteur>&) override { return false; }
    bool TryGetServiceSecurite(RefPtr<IServiceSecuriteServeurTCP>&) override { return false; }
    bool TryGetServiceJournal(RefPtr<IServiceFournisseurJournalEvenements>& AService) override
    {
        AService = RefPtr<IServiceFournisseurJournalEvenements>(Service.Get());
        return true;
    }
    RefPtr<TServiceJournalFuzz> Service{NewObject<TServiceJournalFuzz>()};
};

RefPtr<TCacheFuzz>* GCache = nullptr;
TFicheParametreSecuriteClientServeur* GPage = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication* application = new QApplication(*argc, *argv);
    (void)application;
    // one page for the whole run, as the console keeps it while its tab is shown
    GCache = new RefPtr<TCacheFuzz>(NewObject<TCacheFuzz>());
    GPage = new TFicheParametreSecuriteClientServeur(nullptr);
    GPage->Initialiser(GCache->Get(), nullptr, nullptr, nullptr, TypeGenresApplication{}, QString(), false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* AData, size_t ATaille)
{
    if (ATaille > 512 * 1024) return 0;
    QString texte;
    if (ATaille > 0 && (AData[0] & 1)) {
        // copied first: the bytes after the first are not aligned for UTF-16 units
        std::u16string unites((ATaille - 1) / 2, u'\0');
        std::memcpy(unites.data(), AData + 1, unites.size() * sizeof(char16_t));
        texte = QString::fromStdU16String(unites);
    } else
        texte = QString::fromUtf8(reinterpret_cast<const char*>(AData), qsizetype(ATaille));
    (*GCache)->Service->Journaux = texte.split(QChar(0));
    // a clock that moves at each question: the time cap is reached too
    int64_t maintenant = 0;
    TPageJournalEvenements page([&] { return maintenant += 7; });
    for (int essai = 0; essai < 3; ++essai) {
        if (!page.Charger(GPage, {QStringLiteral("SECURITE")})) break;
        for (int32_t r = 0; r < page.Nombre() && r < 2000; ++r) {
            const TNoeudDOM e = page.Evenement(r);
            (void)TexteEvenementJournal::Date(e).size();
            (void)TexteEvenementJournal::NomImageNiveau(e).size();
            (void)TexteEvenementJournal::HintNiveau(e).size();
            (void)TexteEvenementJournal::Categorie(e).size();
            (void)TexteEvenementJournal::MessageCellule(e).size();
            (void)TexteEvenementJournal::HintMessage(e).size();
        }
        if (!page.PageSuivante()) break;
    }
    return 0;
}
