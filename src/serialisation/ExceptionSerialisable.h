#pragma once
// Exceptions that carry their state through a formatter and are made again on the other side
// by class name, so that an error raised in a remote call reaches the caller as the same class
// with the same message.
//
//     class EMonErreur : public EExceptionSerialisable
//     {
//         VW_EXCEPTION_SERIALISABLE(EMonErreur, EExceptionSerialisable)
//     public:
//         using EExceptionSerialisable::EExceptionSerialisable;
//     };
//
// Such an exception is thrown by value (throw EMonErreur("...")); one read from a stream is an
// object owned by its reader, raised with Lever().
#include "core/Exception.h"
#include "serialisation/ObjetSerialisable.h"
#include <memory>

class TInstanciateurExceptionSerialisable : public TCustomInstanciateurSerialisation
{
    VW_CLASS(TInstanciateurExceptionSerialisable, TCustomInstanciateurSerialisation)
public:
    using TFabrique = TObject* (*)();
    TInstanciateurExceptionSerialisable(TClass AClasse, TFabrique AFabrique, TInterfacesDeClasse AInterfaces)
        : TCustomInstanciateurSerialisation(AClasse, AInterfaces), FFabrique(AFabrique) {}
    // A new exception of the class, with an empty message.
    TObject* Instancier() override { return FFabrique(); }

private:
    TFabrique FFabrique;
};

template <class C>
TObject* CreerExceptionVide()
{
    return NewObject<C>();
}

// Not reference counted: AddRef and Release answer 1 and never free it. Its life is that of
// any exception object: the raising machinery or its owner ends it.
class EExceptionSerialisable : public Exception, public TAvecInterfaces<TObject, IFSTout, IAvecMetaInfoClasse>
{
    VW_CLASS(EExceptionSerialisable, TObject)
public:
    explicit EExceptionSerialisable(const QString& AMessage = QString()) : Exception(AMessage) {}
    EExceptionSerialisable(const EExceptionSerialisable& AAutre) : Exception(AAutre), inherited() {}
    EExceptionSerialisable& operator=(const EExceptionSerialisable&) = delete;

    const char* ClassName() const override { return "EExceptionSerialisable"; }
    // Throws a copy of the exception, of its own class.
    [[noreturn]] virtual void Lever() const { throw *this; }

    HRESULT QueryInterface(const TGUID& AIid, void** AObj) final;
    int32_t AddRef() final { return 1; }
    int32_t Release() final { return 1; }

    void Serialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) override;
    void Deserialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) override;

    static RefPtr<IMetaInfoClasse> DeclarerMetaInfoClasse() { return DeclarerClasse<EExceptionSerialisable>(); }
    RefPtr<IMetaInfoClasse> GetMetaInfoClasse() override { return MetaInfoClasseDe<EExceptionSerialisable>(this); }
    template <class C>
    static void CompleterMetaInfoClasse(IMetaInfoClasse* AMetaInfo)
    {
        AMetaInfo->AjouterExtension(IInstanciateur::IID, NewObject<TInstanciateurExceptionSerialisable>(
                                                             C::StaticClass(), &CreerExceptionVide<C>, &C::ClasseImplemente));
    }
};

// Declares a serialisable exception class: its class reference, its own copy when raised and
// its re-creation by name. Place first in the class body.
#define VW_EXCEPTION_SERIALISABLE(Name, ParentClass)                                        \
    VW_CLASS(Name, ParentClass)                                                             \
public:                                                                                     \
    const char* ClassName() const override { return #Name; }                                \
    [[noreturn]] void Lever() const override { throw *this; }                               \
    static RefPtr<IMetaInfoClasse> DeclarerMetaInfoClasse() { return DeclarerClasse<Name>(); } \
    RefPtr<IMetaInfoClasse> GetMetaInfoClasse() override { return MetaInfoClasseDe<Name>(this); } \
                                                                                            \
private:

class EExceptionSerialisableAvecTitre : public EExceptionSerialisable
{
    VW_EXCEPTION_SERIALISABLE(EExceptionSerialisableAvecTitre, EExceptionSerialisable)
public:
    explicit EExceptionSerialisableAvecTitre(const QString& AMessage = QString(), const QString& ATitre = QString())
        : EExceptionSerialisable(AMessage), FTitre(ATitre) {}

    const QString& Titre() const { return FTitre; }
    void SetTitre(const QString& ATitre) { FTitre = ATitre; }
    void Serialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) override;
    void Deserialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) override;

private:
    QString FTitre;   // title of the message box that shows the error
};

// Any exception, made serialisable: its message and the name of its class.
class EExceptionRendueSerialisable : public EExceptionSerialisable
{
    VW_EXCEPTION_SERIALISABLE(EExceptionRendueSerialisable, EExceptionSerialisable)
public:
    explicit EExceptionRendueSerialisable(const QString& AMessage = QString(),
                                          const QString& ANomClasseExceptionOrigine = QString())
        : EExceptionSerialisable(AMessage), FNomClasseExceptionOrigine(ANomClasseExceptionOrigine) {}

    const QString& NomClasseExceptionOrigine() const { return FNomClasseExceptionOrigine; }
    void Serialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) override;
    void Deserialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) override;

private:
    QString FNomClasseExceptionOrigine;
};

// The bytes of an exception as it goes back to a remote caller: itself when it is serialisable,
// otherwise wrapped in EExceptionRendueSerialisable (binary encoding, UTF-8).
QByteArray EncodeException(const std::exception& AException, IContexteSerialisation* AContexte = nullptr);
// The exception those bytes carry, made again by class name; raise it with Lever().
std::unique_ptr<EExceptionSerialisable> DecodeException(const QByteArray& AOctets,
                                                        IContexteSerialisation* AContexte = nullptr);
// The class name of any exception, as the wrapping above records it.
QString NomClasseException(const std::exception& AException);
