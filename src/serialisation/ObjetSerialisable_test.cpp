#include "core/Exception.h"
#include "serialisation/BinaryFormatter.h"
#include "serialisation/ExceptionSerialisable.h"
#include "serialisation/GestionDonneesAnnexes.h"
#include "serialisation/ObjetSerialisable.h"
#include "testing/MessageException.h"
#include "testing/OctetsBinaires.h"
#include <gtest/gtest.h>
#include <functional>
#include <future>
#include <thread>

namespace {

QStringList GJournal;   // which operation ran, with the format it received
int GVivants = 0;       // objects of TCompte alive
int GFaits = 0;         // objects of TCompte made

class TSeulementTout : public TObjetSerialisable
{
    VW_OBJET_SERIALISABLE(TSeulementTout, TObjetSerialisable)
public:
    TSeulementTout() : TObjetSerialisable(true) {}
    void Serialiser(IFormatter* F, TypeClasseFormatSerialisation AFormat) override
    {
        GJournal << QStringLiteral("Serialiser:") + AFormat->Nom;
        F->EcrireString(FTexte);
    }
    void Deserialiser(IFormatter* F, TypeClasseFormatSerialisation AFormat) override
    {
        GJournal << QStringLiteral("Deserialiser:") + AFormat->Nom;
        FTexte = F->LireString();
    }
    QString FTexte = QStringLiteral("tout");
};

class TAvecTrace : public TAvecInterfaces<TSeulementTout, IFSPourTrace>
{
    VW_OBJET_SERIALISABLE(TAvecTrace, TSeulementTout)
public:
    // one operation serves both interfaces
    void Serialiser(IFormatter* F, TypeClasseFormatSerialisation AFormat) override { TSeulementTout::Serialiser(F, AFormat); }
};

class TPersistance : public TAvecInterfaces<TSeulementTout, IFSElements, IFSPersistanceParametresBase>
{
    VW_OBJET_SERIALISABLE(TPersistance, TSeulementTout)
public:
    void Serialiser(IFormatter* F, TypeClasseFormatSerialisation AFormat) override { TSeulementTout::Serialiser(F, AFormat); }
    void Deserialiser(IFormatter* F, TypeClasseFormatSerialisation AFormat) override { TSeulementTout::Deserialiser(F, AFormat); }
    void DeserialiserPersistance(IFormatter*, TypeClasseFormatSerialisation AFormat) override
    {
        GJournal << QStringLiteral("DeserialiserPersistance:") + AFormat->Nom;
    }
};

class TRollback : public TAvecInterfaces<TSeulementTout, IFSElements, IFSRollbackTransaction>
{
    VW_OBJET_SERIALISABLE(TRollback, TSeulementTout)
public:
    void Serialiser(IFormatter* F, TypeClasseFormatSerialisation AFormat) override { TSeulementTout::Serialiser(F, AFormat); }
    void Deserialiser(IFormatter* F, TypeClasseFormatSerialisation AFormat) override { TSeulementTout::Deserialiser(F, AFormat); }
    void SerialiserRollback(IFormatter*, TypeClasseFormatSerialisation) override { GJournal << "SerialiserRollback"; }
    void DeserialiserRollback(IFormatter*, TypeClasseFormatSerialisation) override { GJournal << "DeserialiserRollback"; }
};

class TSansFormat : public TObjetInterfacable
{
    VW_CLASS(TSansFormat, TObjetInterfacable)
public:
    TSansFormat() : TObjetInterfacable(true) {}
};

// Counts its objects; frees itself unless told otherwise.
class TCompte : public TObjetSerialisable
{
    VW_OBJET_SERIALISABLE(TCompte, TObjetSerialisable)
public:
    explicit TCompte(bool ALiberationAuto) : TObjetSerialisable(ALiberationAuto) {
        ++GVivants;
        ++GFaits;
    }
    ~TCompte() override { --GVivants; }
    void Deserialiser(IFormatter* F, TypeClasseFormatSerialisation) override { F->LireInteger(); }
};

class TCompteCaller : public TCompte
{
    VW_OBJET_SERIALISABLE(TCompteCaller, TCompte)
public:
    TCompteCaller() : TCompte(true) {}   // always frees itself
};

// Declares no re-creation of its own: written under its name, refused when read.
class TOublieMacro : public TSeulementTout
{
    VW_CLASS(TOublieMacro, TSeulementTout)
};

// Writes a child of another class inside itself; fails half-way when told to.
class TAvecEnfant : public TObjetSerialisable
{
    VW_OBJET_SERIALISABLE(TAvecEnfant, TObjetSerialisable)
public:
    TAvecEnfant() : TObjetSerialisable(true) {}
    void Serialiser(IFormatter* F, TypeClasseFormatSerialisation AFormat) override
    {
        F->EcrireString(QStringLiteral("avant"));
        if (FEchec) throw Exception(QStringLiteral("échec"));
        F->SerialiserInterface(FEnfant ? static_cast<IFSTout*>(FEnfant.Get()) : nullptr, AFormat);
    }
    RefPtr<TObjetSerialisable> FEnfant;
    bool FEchec = false;
};

} // namespace

// Each format asks for its interface, falls back to its parent's, and passes on the format the
// caller chose.
TEST(ObjetSerialisable, FormatDispatch)
{
    struct Cas { const char* cas; std::function<TObjetInterfacable*()> creer; TypeClasseFormatSerialisation format; bool lire; QStringList attendu; };
    const Cas cas[] = {
        {"IFSTout only, generic format", [] { return NewObject<TSeulementTout>(); }, TFSSerialisationGeneriqueV1::Classe(),
         false, {"Serialiser:TFSSerialisationGeneriqueV1"}},
        {"IFSTout only, sub-parameter format", [] { return NewObject<TSeulementTout>(); },
         TFSSerialisationGeneriqueV1SousParametre::Classe(), true, {"Deserialiser:TFSSerialisationGeneriqueV1SousParametre"}},
        {"trace: written", [] { return NewObject<TAvecTrace>(); }, TFSPourTrace::Classe(), false, {"Serialiser:TFSPourTrace"}},
        {"trace: never read", [] { return NewObject<TAvecTrace>(); }, TFSPourTrace::Classe(), true, {}},
        {"persistence: read by its own method", [] { return NewObject<TPersistance>(); },
         TFSPersistanceParametresBase::Classe(), true, {"DeserialiserPersistance:TFSPersistanceParametresBase"}},
        {"persistence: written as elements", [] { return NewObject<TPersistance>(); },
         TFSPersistanceParametresBase::Classe(), false, {"Serialiser:TFSPersistanceParametresBase"}},
        {"persistence: IFSTout only", [] { return NewObject<TSeulementTout>(); }, TFSPersistanceParametresBase::Classe(),
         true, {"Deserialiser:TFSPersistanceParametresBase"}},
        {"rollback: written", [] { return NewObject<TRollback>(); }, TFSRollbackTransaction::Classe(), false,
         {"SerialiserRollback"}},
        {"rollback: read", [] { return NewObject<TRollback>(); }, TFSRollbackTransaction::Classe(), true,
         {"DeserialiserRollback"}},
        {"commands: IFSTout only", [] { return NewObject<TSeulementTout>(); }, TFSFichierCommandes::Classe(), false,
         {"Serialiser:TFSFichierCommandes"}},
        {"no format interface at all", [] { return NewObject<TSansFormat>(); }, TFSTout::Classe(), false, {}},
    };
    for (const Cas& c : cas) {
        GJournal.clear();
        RefPtr<TObjetInterfacable> o(c.creer());
        TBytesStream flux(ChaineUtf8("lu"));
        TBinaryFormatter f(QStringConverter::Utf8, &flux);
        if (c.lire) {
            TCustomFormatSerialisation::DeserialiserObjet(c.format, o.Get(), &f);
        } else {
            flux.SetPosition(flux.GetSize());
            TCustomFormatSerialisation::SerialiserObjet(c.format, o.Get(), &f);
            if (c.attendu.isEmpty()) {
                EXPECT_EQ(flux.GetSize(), 6) << "nothing written: " << c.cas;
            }
        }
        EXPECT_EQ(GJournal, c.attendu) << c.cas;
    }
    EXPECT_TRUE(TFSPersistanceParametresBase::Classe()->HeriteDe(TFSElements::Classe()));
    EXPECT_FALSE(TFSElements::Classe()->HeriteDe(TFSPourTrace::Classe()));
}

TEST(ObjetSerialisable, DeclaredOnceFoundByName)
{
    const RefPtr<IMetaInfoClasse> d = TAvecTrace::DeclarerMetaInfoClasse();
    EXPECT_EQ(TAvecTrace::DeclarerMetaInfoClasse(), d);
    EXPECT_EQ(dynamic_cast<TObjetInterfacableExtensible*>(d.Get())->NbExtensions(), 2);
    const RefPtr<IMetaInfo> parNom = TSingletonMetaInfo::GetMetaInfoParNom(QStringLiteral("tavectrace"));
    EXPECT_EQ(parNom.Get(), static_cast<IMetaInfo*>(d.Get()));
    EXPECT_EQ(parNom->GetNom(), "TAVECTRACE");
    EXPECT_TRUE(Interroger<IInstanciateur>(parNom));
    const auto inst = Interroger<IInstanciateurObjetSerialisable>(parNom);
    ASSERT_TRUE(inst);
    TObject* o = inst->InstancierAvecLiberation(false);
    EXPECT_EQ(o->ClassType(), TAvecTrace::StaticClass());
    FreeObject(o);
    // the interfaces known without an object
    EXPECT_TRUE(TAvecTrace::ClasseImplemente(IFSPourTrace::IID));
    EXPECT_TRUE(TAvecTrace::ClasseImplemente(IFSTout::IID));
    EXPECT_FALSE(TSeulementTout::ClasseImplemente(IFSPourTrace::IID));
}

TEST(ObjetSerialisable, RoundTripByClassName)
{
    TBinaryFormatter w;
    RefPtr<TSeulementTout> o(NewObject<TSeulementTout>());
    o->FTexte = QStringLiteral("é");
    w.SerialiserInterface(static_cast<IFSTout*>(o.Get()), TFSTout::Classe());
    const QByteArray octets = static_cast<TMemoryStream*>(w.GetFlux())->Bytes();
    EXPECT_EQ(octets, ChaineUtf8("TSEULEMENTTOUT") + ChaineUtf8("é"));

    TBytesStream flux(octets);
    TBinaryFormatter r(QStringConverter::Utf8, &flux);
    const RefPtr<IInterface> lu = r.DeserialiserInterface(TFSTout::Classe());
    auto* objet = dynamic_cast<TSeulementTout*>(static_cast<IFSTout*>(Interroger<IFSTout>(lu).Get()));
    ASSERT_NE(objet, nullptr);
    EXPECT_EQ(objet->FTexte, "é");
    EXPECT_TRUE(objet->LiberationAuto());
}

// Reading refuses, in the system's words, what it cannot or must not make, and leaves nothing
// behind; a class of the wrong kind is refused before it is made.
TEST(ObjetSerialisable, ReadingRefusals)
{
    TCompte::DeclarerMetaInfoClasse();
    TCompteCaller::DeclarerMetaInfoClasse();
    TSingletonMetaInfo::GetMetaInfoClasse(TOublieMacro::StaticClass());
    struct Cas { const char* cas; QByteArray flux; std::function<void(TBinaryFormatter&)> lire; std::string attendu; int faits; };
    const auto objet = [](auto& F) { F.DeserialiserInterface(TFSTout::Classe()); };
    const auto possede = [](auto& F) { FreeObject(F.DeserialiserObjet(TFSTout::Classe())); };
    const Cas cas[] = {
        {"unknown class", ChaineUtf8("TINCONNUE"), objet,
         "Exception: Les méta-informations de nom \"TINCONNUE\" sont incomplètes ou manquantes.", 0},
        {"\"nil\" is not NIL", ChaineUtf8("nil"), objet,
         "Exception: Les méta-informations de nom \"nil\" sont incomplètes ou manquantes.", 0},
        {"class without instantiator", ChaineUtf8("TOUBLIEMACRO"), objet,
         "Exception: Pas d'instanciateur pour les méta-informations de nom TOUBLIEMACRO", 0},
        {"interface name read as an object", ChaineUtf8("IFSTOUT"), objet,
         "Exception: Pas d'instanciateur pour les méta-informations de nom IFSTout", 0},
        {"interface name read as a class", ChaineUtf8("IFSTOUT"), [](auto& F) { F.LireClasse(); },
         "Exception: Le type IFSTout n'est pas une classe", 0},
        {"expected class", ChaineUtf8("TCOMPTE") + ChaineUtf8("x"),
         [](auto& F) { F.DeserialiserObjet(TFSTout::Classe(), TExpectedKind{EExceptionSerialisable::StaticClass(), nullptr}); },
         "EInvalidCast: Transtypage de classe incorrect", 0},
        {"expected interface", ChaineUtf8("TCOMPTE") + ChaineUtf8("x"),
         [](auto& F) { F.template DeserialiserInterfaceDe<IGestionDonneesAnnexes>(TFSTout::Classe()); },
         "EIntfCastError: Interface non supportée", 0},
        {"an exception is no counted object", ChaineUtf8("EEXCEPTIONSERIALISABLE") + ChaineUtf8("x"), objet,
         "EInvalidCast: Transtypage de classe incorrect", 0},
        {"an object that frees itself cannot be owned", ChaineUtf8("TCOMPTECALLER") + ChaineUtf8("x"), possede,
         "EInvalidCast: Transtypage de classe incorrect", 1},
        {"content cut short: the half-read object is freed", ChaineUtf8("TCOMPTE") + "\x01", objet,
         "Exception: Erreur de lecture du flux", 1},
        {"content cut short, owned read", ChaineUtf8("TCOMPTE") + "\x01", possede, "Exception: Erreur de lecture du flux", 1},
        {"counted read: the reference owns even an object made not to free itself",
         ChaineUtf8("TCOMPTE") + QByteArray(4, 0), objet, "(rien)", 1},
        {"owned read: the caller frees it", ChaineUtf8("TCOMPTE") + QByteArray(4, 0), possede, "(rien)", 1},
    };
    for (const Cas& c : cas) {
        const int avant = GFaits;
        TBytesStream flux(c.flux);
        TBinaryFormatter f(QStringConverter::Utf8, &flux);
        EXPECT_EQ(MessageDe([&] { c.lire(f); }), c.attendu) << c.cas;
        EXPECT_EQ(GFaits - avant, c.faits) << c.cas;
        EXPECT_EQ(GVivants, 0) << "nothing left behind: " << c.cas;
    }
}

// One reader reading the same classes again still checks each object against what its caller
// expects, and still refuses a class it cannot make after one it could.
TEST(ObjetSerialisable, OneReaderChecksEveryObjectOfAClassItMadeBefore)
{
    TCompte::DeclarerMetaInfoClasse();
    TCompteCaller::DeclarerMetaInfoClasse();
    TSingletonMetaInfo::GetMetaInfoClasse(TOublieMacro::StaticClass());
    const QByteArray compte = ChaineUtf8("TCOMPTE") + QByteArray(4, 0);
    // a refused object's content is not read
    TBytesStream flux(compte + ChaineUtf8("TCOMPTE") + ChaineUtf8("TCOMPTE") + ChaineUtf8("TOUBLIEMACRO") +
                      ChaineUtf8("TCOMPTECALLER") + compte);
    TBinaryFormatter f(QStringConverter::Utf8, &flux);
    const auto lire = [&] { FreeObject(f.DeserialiserObjet(TFSTout::Classe())); };
    const int avant = GFaits;
    EXPECT_EQ(MessageDe(lire), "(rien)");
    EXPECT_EQ(MessageDe([&] { f.DeserialiserObjet(TFSTout::Classe(), TExpectedKind{EExceptionSerialisable::StaticClass(), nullptr}); }),
              "EInvalidCast: Transtypage de classe incorrect");
    EXPECT_EQ(MessageDe([&] { f.DeserialiserInterfaceDe<IGestionDonneesAnnexes>(TFSTout::Classe()); }),
              "EIntfCastError: Interface non supportée");
    EXPECT_EQ(MessageDe(lire), "Exception: Pas d'instanciateur pour les méta-informations de nom TOUBLIEMACRO");
    EXPECT_EQ(MessageDe(lire), "EInvalidCast: Transtypage de classe incorrect");
    EXPECT_EQ(MessageDe([&] { f.DeserialiserInterface(TFSTout::Classe()); }), "(rien)");
    EXPECT_EQ(GFaits - avant, 3);
    EXPECT_EQ(GVivants, 0);
}

TEST(ObjetSerialisable, WritingRefusals)
{
    TBinaryFormatter f;
    RefPtr<TSansFormat> sans(NewObject<TSansFormat>());
    EXPECT_EQ(MessageDe([&] { f.SerialiserObjet(sans.Get(), TFSTout::Classe()); }),
              "Exception: L'interface ne supporte pas IAvecMetaInfoClasse");
    TMemoryStream pasInterface;
    EXPECT_EQ(MessageDe([&] { f.SerialiserObjet(&pasInterface, TFSTout::Classe()); }),
              "Exception: La classe TMemoryStream n'implémente pas IInterface");

    // a descendant that forgot its declaration is still written under its own name
    TBinaryFormatter w;
    RefPtr<TOublieMacro> oublie(NewObject<TOublieMacro>());
    w.SerialiserObjet(oublie.Get(), TFSTout::Classe());
    EXPECT_EQ(static_cast<TMemoryStream*>(w.GetFlux())->Bytes(), ChaineUtf8("TOUBLIEMACRO") + ChaineUtf8("tout"));
}

// Each thread keeps its classes' descriptions: once the registry is finalised and made anew, every
// thread gets the new one, completed again, and an object written then is read back by its name.
TEST(ObjetSerialisable, DescriptionsOfANewRegistry)
{
    const RefPtr<IMetaInfoClasse> avant = TSeulementTout::DeclarerMetaInfoClasse();
    ASSERT_EQ(TSeulementTout::DeclarerMetaInfoClasse(), avant);
    std::promise<void> declare, finalise;
    RefPtr<IMetaInfoClasse> threadAvant, threadApres;
    std::thread autre([&, apresFinalisation = finalise.get_future()] {
        threadAvant = TSeulementTout::DeclarerMetaInfoClasse();
        declare.set_value();
        apresFinalisation.wait();
        threadApres = TSeulementTout::DeclarerMetaInfoClasse();
    });
    declare.get_future().wait();
    TSingletonMetaInfo::Finaliser();
    // an object written asks for its description itself
    TBinaryFormatter w;
    RefPtr<TSeulementTout> o(NewObject<TSeulementTout>());
    o->FTexte = QStringLiteral("après");
    w.SerialiserInterface(static_cast<IFSTout*>(o.Get()), TFSTout::Classe());
    finalise.set_value();
    autre.join();

    // the old description is still held here, so a new one cannot take its address
    const RefPtr<IMetaInfoClasse> apres = TSeulementTout::DeclarerMetaInfoClasse();
    EXPECT_EQ(threadAvant, avant);
    EXPECT_NE(apres, avant);
    EXPECT_EQ(apres, TSingletonMetaInfo::GetMetaInfoClasse(TSeulementTout::StaticClass()));
    EXPECT_EQ(threadApres, apres);
    EXPECT_TRUE(Interroger<IInstanciateur>(apres));
    TBytesStream flux(static_cast<TMemoryStream*>(w.GetFlux())->Bytes());
    TBinaryFormatter r(QStringConverter::Utf8, &flux);
    const RefPtr<IInterface> lu = r.DeserialiserInterface(TFSTout::Classe());
    auto* objet = dynamic_cast<TSeulementTout*>(static_cast<IFSTout*>(Interroger<IFSTout>(lu).Get()));
    ASSERT_NE(objet, nullptr);
    EXPECT_EQ(objet->FTexte, "après");
}

// A writer keeps the description of the class it wrote last: every object it writes, whatever
// came before (another class, nested objects, nil, a write that failed half-way, a registry made
// anew), takes the bytes a new writer would give it.
TEST(ObjetSerialisable, OneWriterWritesEachObjectAsAFreshWriterWould)
{
    const auto seulement = [](const char* ATexte) {
        RefPtr<TSeulementTout> o(NewObject<TSeulementTout>());
        o->FTexte = QString::fromUtf8(ATexte);
        return RefPtr<TObjetSerialisable>(o.Get());
    };
    const auto avecEnfant = [](RefPtr<TObjetSerialisable> AEnfant, bool AEchec) {
        RefPtr<TAvecEnfant> o(NewObject<TAvecEnfant>());
        o->FEnfant = AEnfant;
        o->FEchec = AEchec;
        return RefPtr<TObjetSerialisable>(o.Get());
    };
    struct Cas
    {
        const char* cas;
        RefPtr<TObjetSerialisable> objet;   // nil: a nil object
        bool nouveauRegistre;                // the registry is made anew before this object
    };
    const Cas suite[] = {
        {"first object", seulement("a"), false},
        {"same class again", seulement("b"), false},
        {"a descendant with its own declaration", RefPtr<TObjetSerialisable>(NewObject<TAvecTrace>()), false},
        {"a descendant without one", RefPtr<TObjetSerialisable>(NewObject<TOublieMacro>()), false},
        {"back to the first class", seulement("c"), false},
        {"nil", nullptr, false},
        {"a child of another class inside", avecEnfant(seulement("d"), false), false},
        {"the outer class again, with a nil child", avecEnfant(nullptr, false), false},
        {"the child's class after its parent", seulement("e"), false},
        {"a child of the outer class inside", avecEnfant(avecEnfant(seulement("f"), false), false), false},
        {"a write failing half-way", avecEnfant(seulement("g"), true), false},
        {"the failed class again", avecEnfant(seulement("h"), false), false},
        {"after the registry is made anew", seulement("i"), true},
        {"again in the new registry", seulement("j"), false},
    };
    TBinaryFormatter w;
    auto* flux = static_cast<TMemoryStream*>(w.GetFlux());
    for (const Cas& c : suite) {
        if (c.nouveauRegistre) TSingletonMetaInfo::Finaliser();
        IInterface* objet = c.objet ? static_cast<IFSTout*>(c.objet.Get()) : nullptr;
        const int64_t debut = flux->GetPosition();
        const std::string message = MessageDe([&] { w.SerialiserInterface(objet, TFSTout::Classe()); });
        const QByteArray ecrits = flux->Bytes().mid(qsizetype(debut));
        // read back by its class's name, before anything else declares the class
        if (message == "(rien)" && !(c.objet && c.objet->ClassType() == TOublieMacro::StaticClass())) {
            TBytesStream lecture(ecrits);
            TBinaryFormatter r(QStringConverter::Utf8, &lecture);
            RefPtr<IInterface> lu;
            EXPECT_EQ(MessageDe([&] { lu = r.DeserialiserInterface(TFSTout::Classe()); }), "(rien)") << c.cas;
            if (c.objet) {
                ASSERT_TRUE(lu) << c.cas;
                EXPECT_EQ(dynamic_cast<TObject*>(static_cast<IFSTout*>(Interroger<IFSTout>(lu).Get()))->ClassType(),
                          c.objet->ClassType()) << c.cas;
            } else {
                EXPECT_FALSE(lu) << c.cas;
            }
        }
        TBinaryFormatter neuf;
        EXPECT_EQ(MessageDe([&] { neuf.SerialiserInterface(objet, TFSTout::Classe()); }), message) << c.cas;
        EXPECT_EQ(ecrits, static_cast<TMemoryStream*>(neuf.GetFlux())->Bytes()) << c.cas;
    }
}
