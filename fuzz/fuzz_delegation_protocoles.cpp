// Arbitrary bytes read as the XML of a CAS, EduConnect or WS-Federation delegation (any document
// version) and as a binary stream holding any delegation class. What was read must write back and
// read again to the same settings; nothing may crash.
#include "core/Stream.h"
#include "serialisation/BinaryFormatter.h"
#include "serialisation/xml/XMLUtils.h"
#include "sessions/delegation/DeclarationsDelegation.h"
#include "sessions/delegation/ParametresDelegationCas.h"
#include "sessions/delegation/ParametresDelegationEduConnect.h"
#include "sessions/delegation/ParametresDelegationWsFed.h"
#include <cstddef>
#include <cstdint>
#include <memory>

namespace {

// Each input is put through a round trip: read once from the fuzzer's bytes, written back, read
// into a second object, and the two compared by MemesReglages. The low bits of the first byte send
// the rest either to LireXml, with one of three protocols, or to LireBinaire. An exception during
// the first read just drops the input. Everything after it runs outside any try, so an exception
// there ends the process, like the traps do.
RefPtr<IParametresDelegationAuthentification> Nouveau(TypeDelegationAuthentification AProtocole)
{
    switch (AProtocole) {
    case TypeDelegationAuthentification::daCAS:
        return RefPtr<IParametresDelegationAuthentification>(static_cast<IParametresDelegationAuthentificationCAS*>(
            NewObject<TParametresDelegationCas>(TGUID(), QString(), TGUID(), nullptr)));
    case TypeDelegationAuthentification::daEduConnect:
        return RefPtr<IParametresDelegationAuthentification>(static_cast<IParametresDelegationAuthentificationEduConnect*>(
            NewObject<TParametresDelegationEduConnect>(TGUID(), QString(), TGUID(), nullptr)));
    default:
        return RefPtr<IParametresDelegationAuthentification>(static_cast<IParametresDelegationAuthentificationWsFed*>(
            NewObject<TParametresDelegationWsFed>(TGUID(), QString(), TGUID(), nullptr, nullptr, nullptr, nullptr)));
    }
}

// The settings the XML carries, beyond EstIdentique.
bool MemesReglages(IParametresDelegationAuthentification* A, IParametresDelegationAuthentification* B)
{
    // The common settings are compared first, and EstIdentique alone is not enough: the id, name,
    // forced entity id and modes are checked beside it. The protocol-specific blocks below run
    // only once these agree.
    if (!A->EstIdentique(B) || A->GetId() != B->GetId() || A->GetNom() != B->GetNom() ||
        A->GetEntityIdForce() != B->GetEntityIdForce() || !(A->GetModes() == B->GetModes()))
        return false;
    if (const auto cas = Interroger<IParametresDelegationAuthentificationCAS>(A)) {
        // In the XML path both objects come from Nouveau with the same protocol, so B answers the
        // same interface as A.
        const TypeParamAuthCas a = cas->GetParametresCas(), b = Interroger<IParametresDelegationAuthentificationCAS>(B)->GetParametresCas();
        for (size_t p = 0; p < a.FiltresCategories.size(); ++p)
            if (a.FiltresCategories[p].Valeurs != b.FiltresCategories[p].Valeurs) return false;
    }
    if (const auto edu = Interroger<IParametresDelegationAuthentificationEduConnect>(A)) {
        const auto autre = Interroger<IParametresDelegationAuthentificationEduConnect>(B);
        if (edu->GetPilote() != autre->GetPilote() || edu->GetUrlsServiceDeclarees() != autre->GetUrlsServiceDeclarees())
            return false;
    }
    if (const auto wsfed = Interroger<IParametresDelegationAuthentificationWsFed>(A)) {
        const TypeParamAuthWsFed a = wsfed->GetParamAuthWsFed();
        const TypeParamAuthWsFed b = Interroger<IParametresDelegationAuthentificationWsFed>(B)->GetParamAuthWsFed();
        for (size_t p = 0; p < a.FiltresGroupes.size(); ++p)
            if (a.FiltresGroupes[p].Valeurs != b.FiltresGroupes[p].Valeurs) return false;
    }
    return true;
}

void LireXml(const QByteArray& AOctets, TypeDelegationAuthentification AProtocole, int32_t AVersion)
{
    TDocumentDOM d;
    try {
        // Most random bytes are not well-formed XML; that is an ordinary refusal, not a finding.
        d = TDocumentDOM::Charger(AOctets);
    } catch (const Exception&) {
        return;
    }
    const auto p = Nouveau(AProtocole);
    try {
        p->LireXML(d.DocumentElement(), AVersion);
    } catch (const Exception&) {
        return;
    }
    // The second copy is made for AProtocole, so an object that reports another protocol after
    // reading is left out of the comparison.
    if (p->GetProtocole() != AProtocole) return;
    TDocumentDOM e = TXMLUtils::NouveauDocumentAvecRacine(QStringLiteral("D"));
    p->EcrireXML(e.DocumentElement(), true);
    const auto relu = Nouveau(AProtocole);
    // The rewritten document is read as version 3 whatever AVersion was. An input first read as
    // version 1 therefore also checks that old settings survive being written in the present form.
    relu->LireXML(TDocumentDOM::Charger(TXMLUtils::DocumentEnOctets(e)).DocumentElement(), 3);
    if (!MemesReglages(relu.Get(), p.Get())) __builtin_trap();
}

void LireBinaire(const QByteArray& AOctets)
{
    TBytesStream* flux = NewObject<TBytesStream>(AOctets);
    const std::unique_ptr<TBinaryFormatter, FreeObjectDeleter> f(NewObject<TBinaryFormatter>(QStringConverter::Utf8, flux, true));
    RefPtr<IInterface> o;
    try {
        o = f->DeserialiserInterface(TFSTout::Classe(), TExpectedKind{nullptr, nullptr});
    } catch (const Exception&) {
        return;
    }
    // A stream can decode to a null reference without any exception; there is then nothing to
    // write back.
    if (!o) return;
    TBinaryFormatter w;
    w.SerialiserInterface(o.Get(), TFSTout::Classe());
    // The second stream starts from the bytes w has just written, not from the fuzzer's input, so
    // the input need not be in the form the writer would give it. The cast relies on a formatter
    // built without a stream writing to a memory stream.
    TBytesStream relu(static_cast<TMemoryStream*>(w.GetFlux())->Bytes());
    TBinaryFormatter r(QStringConverter::Utf8, &relu);
    const RefPtr<IInterface> o2 = r.DeserialiserInterface(TFSTout::Classe(), TExpectedKind{nullptr, nullptr});
    // The reader must consume exactly what the writer produced. Bytes left over mean the two
    // disagree on the layout, even if the objects compare equal.
    if (relu.Restant() != 0) __builtin_trap();
    // The three interface tests are independent. An object answering none of them still had to be
    // written, read again and consumed to the last byte.
    if (const auto p = Interroger<IParametresDelegationAuthentification>(o))
        if (!MemesReglages(Interroger<IParametresDelegationAuthentification>(o2).Get(), p.Get())) __builtin_trap();
    if (const auto cas = Interroger<IParametresASDelegationCAS>(o))
        if (!(Interroger<IParametresASDelegationCAS>(o2)->GetParametresCas() == cas->GetParametresCas())) __builtin_trap();
    if (const auto edu = Interroger<IParametresASDelegationEduConnect>(o))
        if (Interroger<IParametresASDelegationEduConnect>(o2)->GetTextes() != edu->GetTextes()) __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* AData, size_t ATaille)
{
    // The static initialiser registers the classes once per process, on the first call, before any
    // stream is decoded.
    static const bool declare = (DeclarerClassesDelegation(), true);
    (void)declare;
    // An empty input has no selector byte, and ATaille - 1 would wrap around below.
    if (ATaille == 0) return 0;
    const QByteArray reste(reinterpret_cast<const char*>(AData) + 1, qsizetype(ATaille - 1));
    // Division and remainder apply left to right, so the high four bits give a version from 1 to
    // 3, independent of the low two bits that pick the reader. For 0x25 (37), 37 / 16 is 2, which
    // gives version 3, and 37 % 4 is 1, which picks EduConnect.
    const int32_t version = 1 + AData[0] / 16 % 3;
    switch (AData[0] % 4) {
    case 0: LireXml(reste, TypeDelegationAuthentification::daCAS, version); break;
    case 1: LireXml(reste, TypeDelegationAuthentification::daEduConnect, version); break;
    case 2: LireXml(reste, TypeDelegationAuthentification::daWsFed, version); break;
    default: LireBinaire(reste); break;
    }
    return 0;
}
