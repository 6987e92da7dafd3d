#include "serialisation/BinaryFormatter.h"
#include "serialisation/parametres/FormateurJournal_testsupport.h"
#include "serialisation/parametres/Parametres.h"
#include "testing/MessageException.h"
#include "testing/OctetsBinaires.h"
#include <gtest/gtest.h>
#include <functional>

namespace {

struct CasParametre
{
    const char* type;
    std::function<RefPtr<ICustomParametre>()> nouveau;             // a new parameter
    std::function<RefPtr<ICustomParametre>()> rempli;              // one holding a value
    std::function<bool(ICustomParametre*)> aLaValeur;              // holds that value
    std::function<bool(ICustomParametre*)> aLaValeurNulle;         // holds its type's zero
};

template <class C, typename I, typename T>
CasParametre Cas(const char* AType, T AValeur)
{
    return {AType, [] { return RefPtr<ICustomParametre>(NewObject<C>()); },
            [AValeur] {
                RefPtr<I> p(NewObject<C>());
                p->SetValeur(AValeur);
                return RefPtr<ICustomParametre>(p);
            },
            [AValeur](ICustomParametre* p) { return Interroger<I>(p)->GetValeur() == AValeur; },
            [](ICustomParametre* p) { return Interroger<I>(p)->GetValeur() == T{}; }};
}

const std::vector<CasParametre>& TousLesTypes()
{
    static const std::vector<CasParametre> cas = {
        Cas<TParametreBooleen, IParametreBooleen>("Booleen", true),
        Cas<TParametreByte, IParametreByte>("Byte", uint8_t(200)),
        Cas<TParametreBytes, IParametreBytes>("Bytes", QByteArray("\0\1\xFF", 3)),
        Cas<TParametreCardinal, IParametreCardinal>("Cardinal", 0xFFFFFFFEu),
        Cas<TParametreDateTime, IParametreDateTime>("DateTime", TDateTime(45000.75)),
        Cas<TParametreDouble, IParametreDouble>("Double", -0.1),
        Cas<TParametreInt64, IParametreInt64>("Int64", int64_t(-1) << 50),
        Cas<TParametreInteger, IParametreInteger>("Integer", int32_t(-5)),
        Cas<TParametreIntegerDynArray, IParametreIntegerDynArray>("IntegerDynArray", QList<int32_t>{3, -1, 7}),
        Cas<TParametreString, IParametreString>("String", QStringLiteral("Élève")),
    };
    return cas;
}

// A second parameter class over the Boolean type.
class TParametreBooleenBis : public TParametreType<IParametreBooleen, TMethodesBooleen>
{
    VW_OBJET_SERIALISABLE(TParametreBooleenBis, TCustomParametre)
};

class Parametres : public ::testing::Test
{
protected:
    void SetUp() override { DeclarerClassesParametres(); }
};

} // namespace

// A new parameter: empty name, flag false, its type's zero; the creation functions.
TEST_F(Parametres, Creation)
{
    for (const CasParametre& c : TousLesTypes()) {
        const RefPtr<ICustomParametre> p = c.nouveau();
        EXPECT_EQ(p->GetNom(), QString()) << c.type;
        EXPECT_FALSE(p->GetLibererValeur()) << c.type;
        EXPECT_TRUE(c.aLaValeurNulle(p.Get())) << c.type;
    }
    const RefPtr<IParametreInteger> i = CreerParametreInteger(5, QStringLiteral("ATailleMinMotDePasse"));
    EXPECT_EQ(i->GetNom(), QStringLiteral("ATailleMinMotDePasse"));
    EXPECT_EQ(i->GetValeur(), 5);
    EXPECT_FALSE(i->GetLibererValeur());
    EXPECT_TRUE(CreerParametreBooleen(true, QStringLiteral("b"))->GetValeur());
    EXPECT_EQ(CreerParametreCardinal(7u, QStringLiteral("c"))->GetValeur(), 7u);
}

// The three forms: elements (the value alone), plain (name, flag, value, re-created by class
// name) and trace (three elements).
TEST_F(Parametres, Forms)
{
    for (const CasParametre& c : TousLesTypes()) {
        const RefPtr<ICustomParametre> p = c.rempli();
        p->SetNom(QStringLiteral("nom"));
        p->SetLibererValeur(true);

        TBinaryFormatter elements;
        TCustomFormatSerialisation::Serialiser(TFSElements::Classe(), p.Get(), &elements);
        elements.GetFlux()->SetPosition(0);
        const RefPtr<ICustomParametre> e = c.nouveau();
        TCustomFormatSerialisation::Deserialiser(TFSElements::Classe(), e.Get(), &elements);
        EXPECT_TRUE(c.aLaValeur(e.Get())) << c.type;
        EXPECT_EQ(e->GetNom(), QString()) << c.type;
        EXPECT_FALSE(e->GetLibererValeur()) << c.type;
        EXPECT_EQ(elements.GetFlux()->Restant(), 0) << c.type;

        TBinaryFormatter tout;
        tout.SerialiserInterface(p.Get(), TFSTout::Classe());
        tout.GetFlux()->SetPosition(0);
        const RefPtr<ICustomParametre> t = tout.DeserialiserInterfaceDe<ICustomParametre>(TFSTout::Classe());
        ASSERT_TRUE(t) << c.type;
        EXPECT_TRUE(c.aLaValeur(t.Get())) << c.type;
        EXPECT_EQ(t->GetNom(), QStringLiteral("nom")) << c.type;
        EXPECT_TRUE(t->GetLibererValeur()) << c.type;
    }

    // the plain form's bytes: the class, the name, the flag, the value
    TBinaryFormatter f;
    f.SerialiserInterface(CreerParametreInteger(5, QStringLiteral("n")).Get(), TFSTout::Classe());
    EXPECT_EQ(static_cast<TMemoryStream*>(f.GetFlux())->Bytes(),
              ChaineUtf8("TPARAMETREINTEGER") + ChaineUtf8("n") + Octet(0) + Le32(5));

    TFormateurJournal j;
    TCustomFormatSerialisation::Serialiser(TFSPourTrace::Classe(), CreerParametreBooleen(true, QStringLiteral("b")).Get(), &j);
    EXPECT_EQ(j.Journal(), QStringLiteral("<Nom> s:b </> <LibererValeur> b:false </> <Valeur> b:true </>"));
}

// Reading from a stream that holds something else fails in the formatter; what was read stays.
TEST_F(Parametres, ReadingFailure)
{
    TBinaryFormatter f;
    f.EcrireString(QStringLiteral("nom"));
    f.GetFlux()->SetPosition(0);
    const RefPtr<ICustomParametre> p(NewObject<TParametreInt64>());
    EXPECT_EQ(MessageDe([&] { TCustomFormatSerialisation::Deserialiser(TFSTout::Classe(), p.Get(), &f); }),
              "Exception: Erreur de lecture du flux");
    EXPECT_EQ(p->GetNom(), QStringLiteral("nom"));
}

// Assign copies name and flag, then the value of a parameter of the same type; from another
// type the value stays and the interface cast fails.
TEST_F(Parametres, Assign)
{
    RefPtr<IParametreString> source(NewObject<TParametreString>());
    source->SetNom(QStringLiteral("ANom"));
    source->SetLibererValeur(true);
    source->SetValeur(QStringLiteral("valeur"));
    RefPtr<IParametreString> cible(NewObject<TParametreString>());
    cible->Assign(source.Get());
    EXPECT_EQ(cible->GetNom(), QStringLiteral("ANom"));
    EXPECT_TRUE(cible->GetLibererValeur());
    EXPECT_EQ(cible->GetValeur(), QStringLiteral("valeur"));

    RefPtr<IParametreString> autre(NewObject<TParametreString>());
    autre->SetValeur(QStringLiteral("gardée"));
    EXPECT_EQ(MessageDe([&] { autre->Assign(CreerParametreInteger(5, QStringLiteral("entier")).Get()); }),
              "EIntfCastError: Interface non supportée");
    EXPECT_EQ(autre->GetNom(), QStringLiteral("entier"));
    EXPECT_EQ(autre->GetValeur(), QStringLiteral("gardée"));
}

// Each parameter class and its data type know each other; the type keeps the first class.
TEST_F(Parametres, MetaInfoLinks)
{
    const RefPtr<IMetaInfoClasse> classe = TParametreBooleen::DeclarerMetaInfoClasse();
    const RefPtr<IMetaInfo> type = TMethodesBooleen::DeclarerMetaInfo();
    EXPECT_EQ(Interroger<IAvecMetaInfoTypeDonnee>(classe)->GetMetaInfoTypeDonnee(), type);
    EXPECT_EQ(Interroger<IAvecClasseParametre>(type)->GetMetaInfoClasse(), classe);

    const RefPtr<IMetaInfoClasse> bis = TParametreBooleenBis::DeclarerMetaInfoClasse();
    EXPECT_EQ(Interroger<IAvecMetaInfoTypeDonnee>(bis)->GetMetaInfoTypeDonnee(), type);
    EXPECT_EQ(Interroger<IAvecClasseParametre>(type)->GetMetaInfoClasse(), classe);

    for (const char* nom : {"IParametreString", "IAvecMetaInfoTypeDonnee", "IAvecClasseParametre", "TPARAMETREBYTES"})
        EXPECT_TRUE(TSingletonMetaInfo::GetMetaInfoParNom(QString::fromLatin1(nom))) << nom;
}

// The type does not keep its class alive, and forgets it when the class's description goes.
TEST(LienMetaInfoType, ClassGoingAwayClearsTheTypesLink)
{
    const RefPtr<IMetaInfo> type(NewObject<TMetaInfo>(TGUID::Parse("{0E6A2D1C-52B1-4B7E-9F0A-1D2C3B4A5968}"), 1,
                                                     QStringLiteral("TYPEESSAI")));
    {
        const RefPtr<IMetaInfoClasse> classe(
            NewObject<TMetaInfoClasse>(QStringLiteral("CLASSEESSAI"), TParametreBooleen::StaticClass(), nullptr));
        LierClasseEtType<TAvecMetaInfoTypeDonnee, IAvecMetaInfoTypeDonnee, TAvecClasseParametre, IAvecClasseParametre>(
            classe.Get(), type);
        EXPECT_EQ(Interroger<IAvecClasseParametre>(type)->GetMetaInfoClasse(), classe);
    }
    EXPECT_FALSE(Interroger<IAvecClasseParametre>(type)->GetMetaInfoClasse());
}
