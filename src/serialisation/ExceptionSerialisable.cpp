/*
 * Turns exceptions into bytes and makes them again from bytes. Encoding sends a serialisable
 * exception as it is and puts another one in an envelope holding its message and class name;
 * decoding makes the object from the class name it reads and hands it to the caller. The write and
 * read methods of a class must treat the same fields in the same order, the parent's first, since
 * a descendant's fields follow them in the stream.
 */
#include "serialisation/ExceptionSerialisable.h"
#include "serialisation/BinaryFormatter.h"
#include <typeinfo>

VW_RESOURCESTRING(STranstypageExceptionIncorrect, "Transtypage de classe incorrect");

// AObj is null whenever the interface is refused. AddRef and Release do no counting, so a pointer
// obtained here does not keep the exception alive.
HRESULT EExceptionSerialisable::QueryInterface(const TGUID& AIid, void** AObj)
{
    *AObj = nullptr;
    return GetInterface(AIid, AObj) ? S_OK : E_NOINTERFACE;
}

void EExceptionSerialisable::Serialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation)
{
    AFormateur->EcrireString(Message());
}

void EExceptionSerialisable::Deserialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation)
{
    SetMessage(AFormateur->LireString());
}

void EExceptionSerialisableAvecTitre::Serialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat)
{
    inherited::Serialiser(AFormateur, AFormat);
    AFormateur->EcrireString(FTitre);
}

void EExceptionSerialisableAvecTitre::Deserialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat)
{
    inherited::Deserialiser(AFormateur, AFormat);
    FTitre = AFormateur->LireString();
}

void EExceptionRendueSerialisable::Serialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat)
{
    inherited::Serialiser(AFormateur, AFormat);
    AFormateur->EcrireString(FNomClasseExceptionOrigine);
}

void EExceptionRendueSerialisable::Deserialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat)
{
    inherited::Deserialiser(AFormateur, AFormat);
    FNomClasseExceptionOrigine = AFormateur->LireString();
}

// Descendants of Exception give their own name; others get the demangled name of their dynamic
// type, such as std::runtime_error.
QString NomClasseException(const std::exception& AException)
{
    if (auto* e = dynamic_cast<const Exception*>(&AException)) return QString::fromLatin1(e->ClassName());
    return DetailTypeInfo::NomDemele(typeid(AException).name());
}

QByteArray EncodeException(const std::exception& AException, IContexteSerialisation* AContexte)
{
    // Declared outside the branch because x points to it until the bytes are written.
    std::unique_ptr<EExceptionRendueSerialisable> enveloppe;
    auto* x = const_cast<EExceptionSerialisable*>(dynamic_cast<const EExceptionSerialisable*>(&AException));
    if (!x) {
        enveloppe = std::make_unique<EExceptionRendueSerialisable>(TexteException(AException),
                                                                   NomClasseException(AException));
        x = enveloppe.get();
    }
    TBytesStream flux;
    // The false leaves the stream to this function: it is a local, declared before the formatter
    // so that it outlives it.
    TBinaryFormatter f(QStringConverter::Utf8, &flux, false);
    f.SetContexteSerialisation(AContexte);
    f.SerialiserObjet(x, TFSTout::Classe());
    return flux.Bytes();
}

std::unique_ptr<EExceptionSerialisable> DecodeException(const QByteArray& AOctets, IContexteSerialisation* AContexte)
{
    TBytesStream flux(AOctets);
    TBinaryFormatter f(QStringConverter::Utf8, &flux, false);
    f.SetContexteSerialisation(AContexte);
    TObject* o = f.DeserialiserObjet(TFSTout::Classe(), TExpectedKind{EExceptionSerialisable::StaticClass(), nullptr});
    auto* e = dynamic_cast<EExceptionSerialisable*>(o);
    if (!e) {   // "NIL", or an instantiator that made something else than its class
        FreeObject(o);
        throw EInvalidCast(LoadResString(STranstypageExceptionIncorrect));
    }
    return std::unique_ptr<EExceptionSerialisable>(e);
}
