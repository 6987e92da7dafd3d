// Arbitrary bytes read as a TLV property file (from a stream that knows its size, and from one
// that cannot tell what remains), as a typed array and as a typed parameter. The first byte
// picks the reader. What is read is written back and read again.
#include "core/Exception.h"
#include "serialisation/BinaryFormatter.h"
#include "serialisation/SauvegardeurTLV.h"
#include "serialisation/parametres/ArrayOfString.h"
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

// A stream that cannot tell how many bytes remain, as a pipe.
class TFluxSequentiel : public TBytesStream
{
    VW_CLASS(TFluxSequentiel, TBytesStream)
public:
    using TBytesStream::TBytesStream;
    int64_t Restant() override { return -1; }
};

void LireTLV(TStream& AFlux)
{
    TProprietes p;
    TSauvegardeurTLV::LireTLV(p, &AFlux);
    TMemoryStream copie;
    TSauvegardeurTLV::EcrireTLV(p, &copie);
    copie.SetPosition(0);
    TProprietes relu;
    TSauvegardeurTLV::LireTLV(relu, &copie);
    TMemoryStream recopie;
    TSauvegardeurTLV::EcrireTLV(relu, &recopie);
    if (recopie.Bytes() != copie.Bytes()) std::abort();   // what is written reads back the same
    (void)(relu == p);
    for (const TProprietes::TypeCoupleEnumere& c : p) p.ProprieteExiste(c.PathProp);
}

void LireTableau(TBinaryFormatter& F)
{
    const std::unique_ptr<TObject, FreeObjectDeleter> o(
        F.DeserialiserObjet(TFSTout::Classe(), TExpectedKind{TCustomArray::StaticClass(), nullptr}));
    auto* t = dynamic_cast<TArrayOfString*>(o.get());
    if (!t) return;
    TBinaryFormatter w;
    w.SerialiserObjet(t, TFSTout::Classe());
    TCustomFormatSerialisation::Serialiser(TFSPourTrace::Classe(), static_cast<IFSPourTrace*>(t), &w);
    const std::unique_ptr<TCustomArray, FreeObjectDeleter> clone(t->Cloner());
    int32_t position = 0;
    t->Rechercher(QStringLiteral("m"), position, 0, true);
    t->Rechercher(QStringLiteral("m"), position, t->GetNombreElements() - 1, false);
    t->Ajouter(QStringLiteral("m"));
    t->Deplacer(0, t->GetNombreElements() - 1);
    t->Retirer(QStringLiteral("m"), -1);
    t->AjouterTableau(clone.get());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* AData, size_t ATaille)
{
    if (ATaille < 1) return 0;
    static const bool declare = [] {
        DeclarerClassesParametres();
        DeclarerClassesTableaux();
        return true;
    }();
    (void)declare;
    const QByteArray octets(reinterpret_cast<const char*>(AData) + 1, qsizetype(ATaille - 1));
    try {
        switch (AData[0] % 4) {
        case 0: {
            TBytesStream flux(octets);
            LireTLV(flux);
            break;
        }
        case 1: {
            TFluxSequentiel flux(octets);
            LireTLV(flux);
            break;
        }
        case 2: {
            TBytesStream flux(octets);
            TBinaryFormatter f(QStringConverter::Utf8, &flux);
            LireTableau(f);
            break;
        }
        case 3: {
            TBytesStream flux(octets);
            TBinaryFormatter f(QStringConverter::Utf8, &flux);
            if (const RefPtr<ICustomParametre> p = f.DeserialiserInterfaceDe<ICustomParametre>(TFSTout::Classe())) {
                TBinaryFormatter w;
                w.SerialiserInterface(p.Get(), TFSTout::Classe());
                TCustomFormatSerialisation::Serialiser(TFSPourTrace::Classe(), p.Get(), &w);
            }
            break;
        }
        }
    } catch (const std::exception&) {
        // refused data is the expected outcome of most inputs
    }
    return 0;
}
