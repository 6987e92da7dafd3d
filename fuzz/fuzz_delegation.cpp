// Arbitrary bytes read as the XML of a SAML delegation (any document version) and as the binary
// forms of a parameter set and of the authentication server's summaries. A set read must write
// back and read again to the same settings; nothing may crash.
#include "core/Stream.h"
#include "serialisation/BinaryFormatter.h"
#include "serialisation/xml/XMLUtils.h"
#include "sessions/delegation/DeclarationsDelegation.h"
#include "sessions/delegation/ParametresDelegationSaml.h"
#include <cstddef>
#include <cstdint>
#include <memory>

namespace {

// Both the first read and the reread start from this same empty set, so a difference between them
// comes from what was written and read.
RefPtr<TParametresDelegationSaml> NouveauSamlFuzz()
{
    return RefPtr<TParametresDelegationSaml>(
        NewObject<TParametresDelegationSaml>(TGUID(), QString(), TGUID(), nullptr, nullptr, nullptr, nullptr));
}

// Names the path through the SAML interface to the base interface that EstIdentique is given.
IParametresDelegationAuthentification* Comme(TParametresDelegationSaml* AParametres)
{
    return static_cast<IParametresDelegationAuthentificationSaml*>(AParametres);
}

// Errors are accepted only while the input is loaded and first read. Once a set has been read,
// writing and rereading it run outside any try, so an exception there is a failure.
void LireXml(const QByteArray& AOctets, int32_t AVersion)
{
    TDocumentDOM d;
    try {
        d = TDocumentDOM::Charger(AOctets);
    } catch (const Exception&) {
        return;
    }
    const auto p = NouveauSamlFuzz();
    try {
        p->LireXML(d.DocumentElement(), AVersion);
    } catch (const Exception&) {
        return;
    }
    // A set without a protocol has nothing to compare and is left out of the round trip.
    if (p->GetProtocole() == TypeDelegationAuthentification::daAucune) return;
    // what was read writes and reads back the same
    TDocumentDOM e = TXMLUtils::NouveauDocumentAvecRacine(QStringLiteral("D"));
    p->EcrireXML(e.DocumentElement(), true);
    const auto relu = NouveauSamlFuzz();
    // The reread uses version 3 whatever AVersion was, so settings read from a version 1 or 2
    // document must survive the move to the form that EcrireXML produces.
    relu->LireXML(TDocumentDOM::Charger(TXMLUtils::DocumentEnOctets(e)).DocumentElement(), 3);
    // The id, name, forced entity id and modes are compared on their own, so the check does not
    // rely on EstIdentique covering them.
    if (!relu->EstIdentique(Comme(p.Get())) || relu->GetId() != p->GetId() || relu->GetNom() != p->GetNom() ||
        relu->GetEntityIdForce() != p->GetEntityIdForce() || !(relu->GetModes() == p->GetModes()))
        __builtin_trap();
}

// Only the classes that answer AInterface are made; each writes itself back whole.
void LireBinaire(const QByteArray& AOctets, const TGUID& AInterface)
{
    // The formatter receives true and frees this heap stream along with itself. It is held by a
    // unique_ptr, so both also go when reading throws.
    TBytesStream* flux = NewObject<TBytesStream>(AOctets);
    const std::unique_ptr<TBinaryFormatter, FreeObjectDeleter> f(NewObject<TBinaryFormatter>(QStringConverter::Utf8, flux, true));
    RefPtr<IInterface> o;
    try {
        o = f->DeserialiserInterface(TFSTout::Classe(), TExpectedKind{nullptr, &AInterface});
    } catch (const Exception&) {
        return;
    }
    // The bytes may validly describe a null reference, which leaves nothing to write back.
    if (!o) return;
    TBinaryFormatter w;
    w.SerialiserInterface(o.Get(), TFSTout::Classe());
    // Built without a stream, the writer uses a memory stream of its own, so the bytes are taken
    // while it is still alive.
    const QByteArray ecrit = static_cast<TMemoryStream*>(w.GetFlux())->Bytes();
    TBytesStream relu(ecrit);
    TBinaryFormatter r(QStringConverter::Utf8, &relu);
    const RefPtr<IInterface> o2 = r.DeserialiserInterface(TFSTout::Classe(), TExpectedKind{nullptr, &AInterface});
    // The reread must consume exactly what was written. Bytes left over mean that the class writes
    // more than it reads.
    if (relu.Restant() != 0) __builtin_trap();
    if (const auto saml = Interroger<IParametresDelegationAuthentificationSaml>(o))
        if (!Interroger<IParametresDelegationAuthentificationSaml>(o2)->EstIdentique(saml.Get())) __builtin_trap();
    // Summaries are compared by their number of parameter sets only, not by the content of each.
    if (const auto resume = Interroger<IDelegationAuthentificationAS>(o))
        if (Interroger<IDelegationAuthentificationAS>(o2)->GetParametres().size() != resume->GetParametres().size())
            __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* AData, size_t ATaille)
{
    // The comma expression runs the declaration once, on the first input, before a binary reader
    // has to make these classes by name.
    static const bool declare = (DeclarerClassesDelegation(), true);
    (void)declare;
    if (ATaille == 0) return 0;
    const QByteArray reste(reinterpret_cast<const char*>(AData) + 1, qsizetype(ATaille - 1));
    // The remainder spreads all 256 values over the six readers: a first byte of 8 gives 2, the
    // XML reader with version 1.
    switch (AData[0] % 6) {
    case 0: LireXml(reste, 2); break;
    case 1: LireXml(reste, 3); break;
    case 2: LireXml(reste, 1); break;
    case 3: LireBinaire(reste, IParametresDelegationAuthentification::IID); break;
    case 4: LireBinaire(reste, IDelegationAuthentificationAS::IID); break;
    default: LireBinaire(reste, IParametresASDelegation::IID); break;
    }
    return 0;
}
