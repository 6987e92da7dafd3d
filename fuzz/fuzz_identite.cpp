// Arbitrary bytes given to what reads a version from outside (byte form, text, a peer's
// formatter stream) and to the XML formatter's reader. A version read must write back to the
// same bytes or text form; nothing may crash.
#include "application/identite/Version.h"
#include "serialisation/BinaryFormatter.h"
#include "serialisation/formateurs/FormateurXml.h"
#include <cstddef>
#include <cstdint>
#include <memory>

namespace {

void Versions(const QByteArray& AOctets)
{
    try {
        const TypeVersion v = TypeVersion::DepuisOctets(AOctets);
        if (TypeVersion::DepuisOctets(QByteArray(v)) != v) __builtin_trap();
    } catch (const Exception&) {
    }
    TypeVersion t;
    if (TypeVersion::TryDepuisChaine(QString::fromUtf8(AOctets), t)) {
        TypeVersion relue;
        if (!TypeVersion::TryDepuisChaine(t.EnChaine(), relue) || relue != t) __builtin_trap();
    }
    TBytesStream* flux = NewObject<TBytesStream>(AOctets);
    const std::unique_ptr<TBinaryFormatter, FreeObjectDeleter> f(NewObject<TBinaryFormatter>(QStringConverter::Utf8, flux, true));
    try {
        TypeVersion lue;
        lue.Deserialiser(f.get());
        if (lue.Numeros.size() > TypeVersion::NombreMaxNumeros) __builtin_trap();
    } catch (const Exception&) {
    }
}

void Xml(const QByteArray& AOctets)
{
    TBytesStream* flux = NewObject<TBytesStream>(AOctets);
    const std::unique_ptr<TFormateurXml, FreeObjectDeleter> f(NewObject<TFormateurXml>(flux, true));
    try {
        f->LireDebutElement(QStringLiteral("Valeurs"));
        for (int i = 0; i < 64; ++i) {
            f->LireDebutElement(QStringLiteral("v"));
            switch (i % 5) {
            case 0: f->LireString(); break;
            case 1: f->LireInteger(); break;
            case 2: f->LireDouble(); break;
            case 3: f->LireBytes(); break;
            default: f->LireTDateTime(); break;
            }
            f->LireFinElement();
        }
    } catch (const Exception&) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* AData, size_t ATaille)
{
    const QByteArray octets(reinterpret_cast<const char*>(AData), qsizetype(ATaille));
    Versions(octets);
    Xml(octets);
    return 0;
}
