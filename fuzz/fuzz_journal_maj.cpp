// Arbitrary bytes read as a page of the update service's journal, as another process sends it:
// every entry is re-created and given its text. Only a class of the service's event family may
// come out, whatever the names in the page; nothing may crash, hang or grow without bound.
#include "application/update/EvenementsSvcMaj.h"
#include "core/Exception.h"
#include <cstddef>
#include <cstdint>

// A target whose link dropped the family's declarations would re-create nothing and find nothing:
// one known entry must come out as its event before any input is tried.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    const QList<TypeEntreeJournalSvcMaj> temoin = LireJournalSvcMaj(TDocumentDOM::Charger(
        "<ROOT><EVENTS><EVENT metainfo=\"TEvenementPertInter\"><MESSAGE>m</MESSAGE></EVENT></EVENTS></ROOT>"));
    if (temoin.size() != 1 || !temoin[0].Evenement) __builtin_trap();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* AData, size_t ATaille)
{
    const QByteArray octets(reinterpret_cast<const char*>(AData), int(ATaille));
    TDocumentDOM document;
    try {
        document = TDocumentDOM::Charger(octets);
    } catch (const Exception&) {
        return 0;
    }
    for (const TypeEntreeJournalSvcMaj& e : LireJournalSvcMaj(document)) {
        if (!e.Evenement) continue;
        // the allow-list: nothing else than the family's own classes
        if (!dynamic_cast<TEvenementSvcMaj*>(e.Evenement.Get())) __builtin_trap();
        const QString nom = e.Evenement->GetMetaInfoClasse()->GetNom();
        bool connu = false;
        for (const QString& n : NomsClassesEvenementsSvcMaj()) connu = connu || n.compare(nom, Qt::CaseInsensitive) == 0;
        if (!connu) __builtin_trap();
        // written back, it reads again to the same text
        TDocumentDOM copie = TDocumentDOM::Charger("<ROOT><EVENTS><EVENT/></EVENTS></ROOT>");
        TNoeudDOM element = copie.DocumentElement().ChildNodes().Item(0).ChildNodes().Item(0);
        TFSSerialisationXml::SerialiserDansXml(element, e.Evenement.Get());
        const QList<TypeEntreeJournalSvcMaj> relu = LireJournalSvcMaj(copie);
        if (relu.size() != 1 || !relu[0].Evenement || relu[0].Texte != e.Texte) __builtin_trap();
    }
    return 0;
}
