// Arbitrary bytes read as the journals a data server sends: split at NUL bytes into successive
// journals, each parsed as the journal page does, a page assembled over them with the page's caps,
// and every cell and hint of the page computed. Nothing may crash, leak or hang.
#include "console/dataservers/FrameJournalDesEvenements.h"

#include <QApplication>
#include <cstddef>
#include <cstdint>

namespace {

class TSourceFuzz : public TAvecInterfaces<TObjetInterfacable, ISourceJournalEvenements>
{
    VW_CLASS(TSourceFuzz, TObjetInterfacable)
public:
    explicit TSourceFuzz(QList<QByteArray> AJournaux) : inherited(true), FJournaux(std::move(AJournaux)) {}
    TDocumentDOM GetJournal(const QStringList&, int32_t AIndice) override
    {
        if (AIndice < 0 || FJournaux.isEmpty()) return {};
        // past the last one, the journals come round again: a server that always says "more"
        return LireDocumentJournal(FJournaux[AIndice % FJournaux.size()]);
    }
    TDocumentDOM GetExtractionJournal() override { return {}; }

private:
    QList<QByteArray> FJournaux;
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication* application = new QApplication(*argc, *argv);
    (void)application;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* AData, size_t ATaille)
{
    if (ATaille > 512 * 1024) return 0;
    const QByteArray octets(reinterpret_cast<const char*>(AData), qsizetype(ATaille));
    const RefPtr<TSourceFuzz> source(NewObject<TSourceFuzz>(octets.split('\0')));
    // a clock that moves at each question: the time cap is reached too
    int64_t maintenant = 0;
    TPageJournalEvenements page([&] { return maintenant += 7; });
    for (int essai = 0; essai < 3; ++essai) {
        if (!page.Charger(source.Get(), {QStringLiteral("HIST")})) break;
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
