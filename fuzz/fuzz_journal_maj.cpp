// Arbitrary bytes read as a page of the update service's journal, as another process sends it:
// every entry is re-created and given its text, from the page's bytes as from its document, alike.
// Only a class of the service's event family may come out, whatever the names in the page;
// nothing may crash, hang or grow without bound.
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

namespace {

bool Egales(const QList<TypeEntreeJournalSvcMaj>& A, const QList<TypeEntreeJournalSvcMaj>& B)
{
    if (A.size() != B.size()) return false;
    for (qsizetype i = 0; i < A.size(); ++i) {
        const auto nom = [](const TypeEntreeJournalSvcMaj& e) {
            return e.Evenement ? e.Evenement->GetMetaInfoClasse()->GetNom() : QString();
        };
        if (nom(A[i]) != nom(B[i]) || A[i].Texte != B[i].Texte || A[i].Date != B[i].Date || A[i].Statut != B[i].Statut)
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* AData, size_t ATaille)
{
    const QByteArray octets(reinterpret_cast<const char*>(AData), int(ATaille));
    // the page read entry by entry from its bytes: the same entries as the document, or refused too
    QList<TypeEntreeJournalSvcMaj> flux;
    bool fluxRefuse = false;
    try {
        flux = LireJournalSvcMaj(octets);
    } catch (const Exception&) {
        fluxRefuse = true;
    }
    TDocumentDOM document;
    try {
        document = TDocumentDOM::Charger(octets);
    } catch (const Exception&) {
        if (!fluxRefuse) __builtin_trap();
        return 0;
    }
    if (fluxRefuse) __builtin_trap();
    const QList<TypeEntreeJournalSvcMaj> entrees = LireJournalSvcMaj(document);
    if (!Egales(flux, entrees)) __builtin_trap();
    for (const TypeEntreeJournalSvcMaj& e : entrees) {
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
