// Arbitrary bytes read as the journals a data server sends: split at NUL bytes into successive
// journals, each parsed as the journal page does, a page assembled over them with the page's caps,
// and every cell and hint of the page computed. Nothing may crash, leak or hang. The same journals
// handed as texts (as the data server's page reads them, without their trees) must give the same
// pages and rows as their documents.
#include "console/dataservers/FrameJournalDesEvenements.h"

#include <QApplication>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

class TSourceFuzz : public TAvecInterfaces<TObjetInterfacable, ISourceJournalEvenements>
{
    VW_CLASS(TSourceFuzz, TObjetInterfacable)
public:
    // AEnTexte: the journals are given to the reader as decoded texts, not as bytes
    TSourceFuzz(QList<QByteArray> AJournaux, bool AEnTexte) : inherited(true), FJournaux(std::move(AJournaux))
    {
        if (AEnTexte)
            for (const QByteArray& j : FJournaux) FTextes << QString::fromUtf8(j);
    }
    TDocumentDOM GetJournal(const QStringList&, int32_t AIndice) override
    {
        const int32_t i = Indice(AIndice);
        if (i < 0) return {};
        return FTextes.isEmpty() ? LireDocumentJournal(FJournaux[i]) : LireDocumentJournal(FTextes[i]);
    }
    TDocumentDOM GetExtractionJournal() override { return {}; }

protected:
    int32_t Indice(int32_t AIndice) const
    {
        // past the last one, the journals come round again: a server that always says "more"
        if (AIndice < 0 || FJournaux.isEmpty()) return -1;
        return AIndice % int32_t(FJournaux.size());
    }

    QList<QByteArray> FJournaux;
    QList<QString> FTextes;
};

class TSourceTexteFuzz : public TAvecInterfaces<TSourceFuzz, ISourceTexteJournalEvenements>
{
    VW_CLASS(TSourceTexteFuzz, TSourceFuzz)
public:
    explicit TSourceTexteFuzz(QList<QByteArray> AJournaux) : TAvecInterfaces(std::move(AJournaux), true) {}
    bool GetTexteJournal(const QStringList&, int32_t AIndice, QString& ATexte) override
    {
        const int32_t i = Indice(AIndice);
        if (i < 0) return false;
        ATexte = FTextes[i];
        return true;
    }
};

QStringList Ligne(const TPageJournalEvenements& APage, int32_t ARang)
{
    const TNoeudDOM e = APage.Evenement(ARang);
    return {e ? e.Xml() : QString(), TexteEvenementJournal::Date(e), TexteEvenementJournal::NomImageNiveau(e),
            TexteEvenementJournal::HintNiveau(e), TexteEvenementJournal::Categorie(e), TexteEvenementJournal::MessageCellule(e),
            TexteEvenementJournal::HintMessage(e)};
}

void Verifier(bool AVrai)
{
    if (!AVrai) std::abort();
}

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
    const QList<QByteArray> journaux = octets.split('\0');
    {
        const RefPtr<TSourceFuzz> source(NewObject<TSourceFuzz>(journaux, false));
        // a clock that moves at each question: the time cap is reached too
        int64_t maintenant = 0;
        TPageJournalEvenements page([&] { return maintenant += 7; });
        for (int essai = 0; essai < 3; ++essai) {
            if (!page.Charger(source.Get(), {QStringLiteral("HIST")})) break;
            for (int32_t r = 0; r < page.Nombre() && r < 2000; ++r) (void)Ligne(page, r);
            if (!page.PageSuivante()) break;
        }
    }
    // the same texts read whole into documents, and read without their trees
    const RefPtr<TSourceFuzz> arbre(NewObject<TSourceFuzz>(journaux, true));
    const RefPtr<TSourceFuzz> texte(NewObject<TSourceTexteFuzz>(journaux));
    int64_t maintenantArbre = 0;
    int64_t maintenantTexte = 0;
    TPageJournalEvenements pageArbre([&] { return maintenantArbre += 7; });
    TPageJournalEvenements pageTexte([&] { return maintenantTexte += 7; });
    for (int essai = 0; essai < 3; ++essai) {
        const bool lu = pageArbre.Charger(arbre.Get(), {QStringLiteral("HIST")});
        Verifier(pageTexte.Charger(texte.Get(), {QStringLiteral("HIST")}) == lu);
        Verifier(pageTexte.Nombre() == pageArbre.Nombre() && pageTexte.DebutsPages() == pageArbre.DebutsPages() &&
                 pageTexte.NbJournauxLus() == pageArbre.NbJournauxLus());
        if (!lu) break;
        for (int32_t r = pageArbre.Nombre(); r-- > 0 && pageArbre.Nombre() - r <= 2000;)
            Verifier(Ligne(pageTexte, r) == Ligne(pageArbre, r));
        const bool suivante = pageArbre.PageSuivante();
        Verifier(pageTexte.PageSuivante() == suivante);
        if (!suivante) break;
    }
    return 0;
}
