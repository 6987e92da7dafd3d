/*
 * Checks exceptions through a full trip to bytes and back, and what the decoder refuses. A
 * descendant with its own field must return as the same class, foreign exceptions must return in
 * their envelope, and hand-made byte arrays stand for senders whose classes are unknown here. The
 * last test holds interface references on an exception and shows that dropping them leaves it
 * alive.
 */
#include "serialisation/BinaryFormatter.h"
#include "serialisation/ExceptionSerialisable.h"
#include "serialisation/Resultat.h"
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

// A descendant that adds a field after its parent's.
class EErreurServeur : public EExceptionSerialisableAvecTitre
{
    VW_EXCEPTION_SERIALISABLE(EErreurServeur, EExceptionSerialisableAvecTitre)
public:
    using EExceptionSerialisableAvecTitre::EExceptionSerialisableAvecTitre;
    int32_t FCode = 0;
    void Serialiser(IFormatter* F, TypeClasseFormatSerialisation AFormat) override
    {
        // The parent writes first, so the round trip below puts the message "échec", then the
        // title "Titre", then 42 in the stream; Deserialiser takes them back in that order.
        inherited::Serialiser(F, AFormat);
        F->EcrireInteger(FCode);
    }
    void Deserialiser(IFormatter* F, TypeClasseFormatSerialisation AFormat) override
    {
        inherited::Deserialiser(F, AFormat);
        FCode = F->LireInteger();
    }
};

} // namespace

TEST(ExceptionSerialisable, RoundTripKeepsClassAndFields)
{
    EErreurServeur::DeclarerMetaInfoClasse();   // as the application declares its classes at start-up
    EErreurServeur e(QStringLiteral("échec"), QStringLiteral("Titre"));
    e.FCode = 42;
    const std::unique_ptr<EExceptionSerialisable> lue = DecodeException(EncodeException(e));
    auto* s = dynamic_cast<EErreurServeur*>(lue.get());
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->Message(), "échec");
    EXPECT_EQ(s->Titre(), "Titre");
    EXPECT_EQ(s->FCode, 42);
    // raised, it is caught as its own class with its fields
    try {
        // Lever is virtual and throws *this from the class's own override, so the copy keeps
        // FCode. A copy made by the parent's version would be cut down to the parent and would
        // miss this catch.
        s->Lever();
    } catch (const EErreurServeur& x) {
        EXPECT_EQ(x.FCode, 42);
        EXPECT_STREQ(x.ClassName(), "EErreurServeur");
    }
}

TEST(ExceptionSerialisable, ForeignExceptionsArriveWrapped)
{
    struct Cas { std::function<QByteArray()> encoder; const char* message; const char* classe; };
    const Cas cas[] = {
        {[] { return EncodeException(std::runtime_error("x")); }, "x", "std::runtime_error"},
        {[] { return EncodeException(EConvertError(QStringLiteral("pas un nombre"))); }, "pas un nombre", "EConvertError"},
    };
    // The envelope is a class of its own, so the original type survives only as text: the message
    // and the recorded class name are compared, for a standard exception and for a descendant of
    // Exception.
    for (const Cas& c : cas) {
        const std::unique_ptr<EExceptionSerialisable> lue = DecodeException(c.encoder());
        auto* r = dynamic_cast<EExceptionRendueSerialisable*>(lue.get());
        ASSERT_NE(r, nullptr) << c.classe;
        EXPECT_EQ(r->Message(), c.message);
        EXPECT_EQ(r->NomClasseExceptionOrigine(), c.classe);
    }
    const QByteArray octets = EncodeException(std::runtime_error("x"));
    // The data opens with the class name in capitals, after its length in four bytes, low byte
    // first: 0x1C is 28 characters, so 4 + 28 = 32 bytes are compared.
    EXPECT_TRUE(octets.startsWith(QByteArray("\x1C\0\0\0EEXCEPTIONRENDUESERIALISABLE", 32)));
}

TEST(ExceptionSerialisable, ReceivingRefusals)
{
    // a class the receiver never declared (writing declares it, so it comes from elsewhere)
    try {
        // 22 bytes: a length of 13 and the name (17), then a length of 1 and the message "m" (5).
        // The name fails before the message matters.
        DecodeException(QByteArray("\x0D\0\0\0EDUSERVEURSQL\x01\0\0\0m", 22));
        FAIL();
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "Les méta-informations de nom \"EDUSERVEURSQL\" sont incomplètes ou manquantes.");
    }
    // only exceptions are made: a result named in their place is refused unmade
    TBinaryFormatter w;
    RefPtr<TErreur> err(NewObject<TErreur>(QStringLiteral("x")));
    w.SerialiserInterface(static_cast<IResultat*>(err.Get()), TFSTout::Classe());
    // The cast holds because w was given no stream and so made its own memory stream.
    EXPECT_THROW(DecodeException(static_cast<TMemoryStream*>(w.GetFlux())->Bytes()), EInvalidCast);
    // "NIL" is no exception
    EXPECT_THROW(DecodeException(QByteArray("\x03\0\0\0NIL", 7)), EInvalidCast);
    // With no bytes there is not even a class name to read; the test asks for some Exception, not
    // a precise class.
    EXPECT_THROW(DecodeException(QByteArray()), Exception);
}

TEST(ExceptionSerialisable, NotReferenceCounted)
{
    auto* e = NewObject<EExceptionSerialisable>(QStringLiteral("m"));
    {
        RefPtr<IInterface> a(static_cast<IFSTout*>(e));
        const RefPtr<IAvecMetaInfoClasse> b = Interroger<IAvecMetaInfoClasse>(a);
        ASSERT_TRUE(b);
        EXPECT_EQ(b->GetMetaInfoClasse()->GetNom(), "EEXCEPTIONSERIALISABLE");
        void* p = nullptr;
        EXPECT_EQ(a->QueryInterface(IResultat::IID, &p), E_NOINTERFACE);
        EXPECT_EQ(p, nullptr);
    }
    EXPECT_EQ(e->Message(), "m");   // still alive after its references went
    // The references have gone without freeing the object, so the test, its owner, must do it.
    FreeObject(e);
}
