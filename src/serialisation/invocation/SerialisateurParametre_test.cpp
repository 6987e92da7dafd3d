#include "serialisation/types/InfosChamps.h"
#include "serialisation/BinaryFormatter.h"
#include "serialisation/invocation/BlocOctetsLus.h"
#include "serialisation/invocation/DeclarationService.h"
#include "serialisation/invocation/EncodageEssai_testsupport.h"
#include "serialisation/invocation/ProxyServiceInvocable.h"
#include "serialisation/invocation/SerialisateurParametreRecord.h"
#include "serialisation/invocation/SerialisateurParametreTableau.h"
#include "testing/FluxTube.h"
#include "testing/OctetsBinaires.h"
#include <QBuffer>
#include <gtest/gtest.h>
#include <cstring>
#include <map>
#include <optional>

namespace {

VW_ENUM(TypeCouleurTest, uint8_t, ctRouge, ctVert, ctBleu, ctNoir);

struct IValeurTest : virtual IInterface
{
    VW_INTERFACE(IValeurTest, "{5D0C4E6A-0F59-4E84-9F0B-7C1E2C8E4A01}")
    virtual int32_t Valeur() = 0;
};

// A serialisable object answering IValeurTest, and one that does not.
class TValeurTest : public TAvecInterfaces<TObjetSerialisable, IValeurTest>
{
    VW_OBJET_SERIALISABLE(TValeurTest, TObjetSerialisable)
public:
    explicit TValeurTest(bool ALiberationAuto = true, int32_t AValeur = 0) : inherited(ALiberationAuto), FValeur(AValeur) {}
    int32_t Valeur() override { return FValeur; }
    void Serialiser(IFormatter* F, TypeClasseFormatSerialisation) override { F->EcrireInteger(FValeur); }
    void Deserialiser(IFormatter* F, TypeClasseFormatSerialisation) override { FValeur = F->LireInteger(); }

private:
    int32_t FValeur;
};

class TAutreTest : public TObjetSerialisable
{
    VW_OBJET_SERIALISABLE(TAutreTest, TObjetSerialisable)
public:
    explicit TAutreTest(bool ALiberationAuto = true) : TObjetSerialisable(ALiberationAuto) {}
};

} // namespace

struct TypePointTest
{
    int32_t X = 0;
    QString Libelle;
    double Y = 0;
    TValeurTest* Objet = nullptr;
};
VW_RECORD_INVOCABLE(TypePointTest, X, Libelle, Y, Objet)

// Counts its constructions: what a count read from a peer made before any element was read.
struct TypeConstruitTest
{
    int32_t V = 0;
    TypeConstruitTest() { ++Construits; }
    TypeConstruitTest(const TypeConstruitTest& AAutre) : V(AAutre.V) { ++Construits; }
    TypeConstruitTest& operator=(const TypeConstruitTest&) = default;
    static inline int64_t Construits = 0;
};
VW_RECORD_INVOCABLE(TypeConstruitTest, V)

// A record within a record, with the kinds of fields a table's stored record holds, and objects.
struct TypeInterieurEnPlaceTest
{
    QString Texte;
    QByteArray Octets;
    int32_t N = 0;
};
VW_RECORD_INVOCABLE(TypeInterieurEnPlaceTest, Texte, Octets, N)

struct TypeExterieurEnPlaceTest
{
    int32_t X = 0;
    TypeInterieurEnPlaceTest Interieur;
    QList<QString> Noms;
    TValeurTest* Objet = nullptr;
    bool Drapeau = false;
    double Y = 0;
};
VW_RECORD_INVOCABLE(TypeExterieurEnPlaceTest, X, Interieur, Noms, Objet, Drapeau, Y)

// Records of plain fields within records, two levels deep, beside fields of other kinds.
struct TypeFeuilleTest
{
    bool Actif = false;
    uint16_t Code = 0;
    QString Nom;
};
VW_RECORD_INVOCABLE(TypeFeuilleTest, Actif, Code, Nom)

struct TypeBrancheTest
{
    double Poids = 0;
    TypeFeuilleTest Feuille;
    int64_t Rang = 0;
};
VW_RECORD_INVOCABLE(TypeBrancheTest, Poids, Feuille, Rang)

struct TypeArbreTest
{
    uint8_t Genre = 0;
    TypeBrancheTest Gauche;
    QByteArray Octets;
    TypeBrancheTest Droite;
    bool Fin = false;
};
VW_RECORD_INVOCABLE(TypeArbreTest, Genre, Gauche, Octets, Droite, Fin)

// Byte arrays each in a record of its own, as stored records keep their enciphered fields,
// beside plain fields, and one nested deeper than the reader lays out flat.
struct TypeOctetsSeulsTest
{
    QByteArray Valeur;
};
VW_RECORD_INVOCABLE(TypeOctetsSeulsTest, Valeur)

struct TypeDeuxOctetsTest
{
    QByteArray Indicatif;
    QByteArray Numero;
};
VW_RECORD_INVOCABLE(TypeDeuxOctetsTest, Indicatif, Numero)

struct TypeProfond4Test
{
    TypeOctetsSeulsTest X;
};
VW_RECORD_INVOCABLE(TypeProfond4Test, X)
struct TypeProfond3Test
{
    TypeProfond4Test X;
};
VW_RECORD_INVOCABLE(TypeProfond3Test, X)
struct TypeProfond2Test
{
    TypeProfond3Test X;
};
VW_RECORD_INVOCABLE(TypeProfond2Test, X)
struct TypeProfond1Test
{
    int16_t N = 0;
    TypeProfond2Test X;
};
VW_RECORD_INVOCABLE(TypeProfond1Test, N, X)

// Plain fields side by side, laid out flat into the runs of the record holding it.
struct TypeMesureTest
{
    uint8_t Unite = 0;
    uint8_t Precision = 0;
    uint16_t Valeur = 0;
};
VW_RECORD_INVOCABLE(TypeMesureTest, Unite, Precision, Valeur)

// After the date, plain fields that lie in the value as on the wire: two runs (eleven bytes,
// then six across the nested record) on either side of a Boolean, which is normalised.
struct TypeFicheOctetsTest
{
    uint32_t Ident = 0;
    TypeOctetsSeulsTest Adresse;
    QString Nom;
    TypeDeuxOctetsTest Telephone;
    bool Actif = false;
    QByteArray Brut;
    TypeProfond1Test Profond;
    double Date = 0;
    uint16_t Code = 0;
    uint8_t Niveau = 0;
    bool Valide = false;
    int16_t Compte = 0;
    TypeMesureTest Mesure;
};
VW_RECORD_INVOCABLE(TypeFicheOctetsTest, Ident, Adresse, Nom, Telephone, Actif, Brut, Profond, Date, Code, Niveau,
                    Valide, Compte, Mesure)

// Plain fields with gaps between them, where their alignment leaves some.
struct TypeChampsEspacesTest
{
    uint8_t A = 0;
    uint32_t B = 0;
    uint16_t C = 0;
    QString Nom;
    bool D = false;
    uint64_t E = 0;
    int8_t F = 0;
    double G = 0;
};
VW_RECORD_INVOCABLE(TypeChampsEspacesTest, A, B, C, Nom, D, E, F, G)

// Byte arrays read from memory on either side of records read through their own serialiser (too
// deep to lay out flat), each with arrays of its own.
struct TypeEntreProfondsTest
{
    TypeProfond1Test Profond;
    QByteArray A;
    QByteArray B;
};
VW_RECORD_INVOCABLE(TypeEntreProfondsTest, Profond, A, B)

// Byte arrays in nested records, all laid out flat.
struct TypeFicheAPlatTest
{
    uint32_t Ident = 0;
    TypeOctetsSeulsTest Adresse;
    TypeDeuxOctetsTest Telephone;
    QByteArray Brut;
};
VW_RECORD_INVOCABLE(TypeFicheAPlatTest, Ident, Adresse, Telephone, Brut)

struct TypeAutourTest
{
    QByteArray Avant;
    TypeEntreProfondsTest Milieu;
    QByteArray Apres;
};
VW_RECORD_INVOCABLE(TypeAutourTest, Avant, Milieu, Apres)

// An enumeration between a byte array and a string: the plain field whose value its read checks.
struct TypeCouleurEntreOctetsTest
{
    QByteArray Avant;
    TypeCouleurTest Couleur = TypeCouleurTest::ctRouge;
    QString Nom;
};
VW_RECORD_INVOCABLE(TypeCouleurEntreOctetsTest, Avant, Couleur, Nom)

namespace {

using EssaiSerialisation::Encoder;
using EssaiSerialisation::SerialisateurDe;

// Decodes into AValeur; the container's own value is released with the release flag on, as the
// executing side does, unless the value was handed over.
template <typename T>
void Decoder(TStream* AFlux, T& AValeur, ISerialisateurParametre* AS = nullptr)
{
    TValeurTest::DeclarerMetaInfoClasse();
    TAutreTest::DeclarerMetaInfoClasse();
    const RefPtr<ISerialisateurParametre> s = SerialisateurDe<T>(AS);
    std::unique_ptr<TBinaryFormatter, FreeObjectDeleter> f(NewObject<TBinaryFormatter>(QStringConverter::Utf8, AFlux, false));
    TConteneurParametre* c = s->CreerConteneur(QStringLiteral("v"));
    try {
        s->LireValeur(c, f.get(), TFSTout::Classe(), false);
    } catch (...) {
        s->LibererConteneur(c, true);
        throw;
    }
    s->CopierValeur(c->AdresseValeur(), &AValeur, false);
    s->LibererConteneur(c, false);
    if (AFlux->Restant() >= 0) {
        EXPECT_EQ(AFlux->Restant(), 0);
    }
}

template <typename T>
void Decoder(const QByteArray& AOctets, T& AValeur, ISerialisateurParametre* AS = nullptr)
{
    TBytesStream flux(AOctets);
    Decoder(&flux, AValeur, AS);
}

template <typename T>
T AllerRetour(const T& AValeur)
{
    T r{};
    Decoder(Encoder(AValeur), r);
    return r;
}

TEST(SerialisateurParametre, ValeursSimplesAllerRetour)
{
    EXPECT_EQ(Encoder(int32_t(5)).toHex(), "05000000");
    EXPECT_EQ(AllerRetour(int32_t(-7)), -7);
    EXPECT_EQ(AllerRetour(int64_t(1) << 40), int64_t(1) << 40);
    EXPECT_EQ(AllerRetour(uint8_t(200)), 200);
    EXPECT_EQ(AllerRetour(true), true);
    bool b = false;
    Decoder(QByteArray::fromHex("e9"), b);   // any byte but 0 from a peer
    EXPECT_EQ(int(*reinterpret_cast<const uint8_t*>(&b)), 1);
    EXPECT_EQ(AllerRetour(QChar(u'é')), QChar(u'é'));
    EXPECT_EQ(AllerRetour(2.5), 2.5);
    EXPECT_EQ(AllerRetour(1.5f), 1.5f);
    EXPECT_EQ(AllerRetour(TypeCouleurTest::ctBleu), TypeCouleurTest::ctBleu);
    const TGUID g = TGUID::Parse("{00112233-4455-6677-8899-AABBCCDDEEFF}");
    EXPECT_EQ(Encoder(g).toHex(), "33221100554477668899aabbccddeeff");
    EXPECT_EQ(AllerRetour(g), g);
    const EnumSet<TypeCouleurTest> ens{TypeCouleurTest::ctRouge, TypeCouleurTest::ctNoir};
    EXPECT_EQ(Encoder(ens).toHex(), "09");
    EXPECT_EQ(AllerRetour(ens), ens);
    EXPECT_EQ(Encoder(QString()).toHex(), "00000000");
    EXPECT_EQ(Encoder(QStringLiteral("é")).toHex(), "02000000c3a9");
    EXPECT_EQ(AllerRetour(QStringLiteral("abc")), QStringLiteral("abc"));
}

TEST(SerialisateurParametre, RawTaillesEtForme)
{
    const RefPtr<TSerialisateurParametreRaw> trois(NewObject<TSerialisateurParametreRaw>(3, -1));
    EXPECT_EQ(trois->GetTaille(), 4);
    EXPECT_EQ(trois->GetAlignement(), 3);
    const uint8_t octets[4] = {1, 2, 3, 4};
    EXPECT_EQ(Encoder(octets, trois.Get()).toHex(), "010203");
    uint8_t lus[4] = {9, 9, 9, 9};
    Decoder(QByteArray::fromHex("0a0b0c"), lus, trois.Get());
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(lus), 4).toHex(), "0a0b0c00");
    EXPECT_EQ(RefPtr<TSerialisateurParametreRaw>(NewObject<TSerialisateurParametreRaw>(12, -1))->GetTaille(), 12);
    EXPECT_EQ(RefPtr<TSerialisateurParametreRaw>(NewObject<TSerialisateurParametreRaw>(2, -1))->GetAlignement(), 2);

    const RefPtr<TSerialisateurParametreRaw> quatre(NewObject<TSerialisateurParametreRaw>(4, 4));
    std::unique_ptr<TBinaryFormatter, FreeObjectDeleter> f(NewObject<TBinaryFormatter>());
    f->SerialiserInterface(static_cast<ISerialisateurParametre*>(quatre.Get()), TFSTout::Classe());
    EXPECT_EQ(static_cast<TMemoryStream*>(f->GetFlux())->Bytes(),
              Le32(26) + QByteArray("TSERIALISATEURPARAMETRERAW") + Le32(4) + Le32(4));
}

TEST(SerialisateurParametre, InterfacesEtObjets)
{
    const RefPtr<IValeurTest> v(NewObject<TValeurTest>(true, 42));
    const QByteArray octets = Encoder(v);
    EXPECT_EQ(octets, Le32(11) + QByteArray("TVALEURTEST") + Le32(42));
    EXPECT_EQ(AllerRetour(v)->Valeur(), 42);
    EXPECT_EQ(Encoder(RefPtr<IValeurTest>()), Le32(3) + QByteArray("NIL"));

    // An object that does not answer the interface is dropped; none answers a null GUID (a
    // peer's serialiser that names no interface).
    RefPtr<IValeurTest> lu(NewObject<TValeurTest>(true, 1));
    Decoder(Le32(10) + QByteArray("TAUTRETEST"), lu);
    EXPECT_EQ(lu, nullptr);
    RefPtr<IInterface> quelconque;
    Decoder(octets, quelconque, RefPtr<ISerialisateurParametre>(NewObject<TSerialisateurParametreInterface>()).Get());
    EXPECT_EQ(quelconque, nullptr);

    // Objects are read as new objects that the receiver owns; another class is refused unmade.
    TValeurTest* o = NewObject<TValeurTest>(false, 7);
    TValeurTest* r = AllerRetour(o);
    ASSERT_NE(r, nullptr);
    EXPECT_NE(r, o);
    EXPECT_EQ(r->Valeur(), 7);
    FreeObject(r);
    FreeObject(o);
    TValeurTest* refuse = nullptr;
    EXPECT_THROW(Decoder(Le32(10) + QByteArray("TAUTRETEST"), refuse), EInvalidCast);
    EXPECT_EQ(refuse, nullptr);
}

TEST(SerialisateurParametre, Records)
{
    TypePointTest p;
    p.X = 3;
    p.Libelle = QStringLiteral("abc");
    p.Y = 0.5;
    p.Objet = NewObject<TValeurTest>(false, 9);
    const QByteArray octets = Encoder(p);
    EXPECT_EQ(octets.left(11), Le32(3) + Le32(3) + QByteArray("abc"));
    const TypePointTest r = AllerRetour(p);
    EXPECT_EQ(r.X, 3);
    EXPECT_EQ(r.Libelle, QStringLiteral("abc"));
    EXPECT_EQ(r.Y, 0.5);
    ASSERT_NE(r.Objet, nullptr);
    EXPECT_EQ(r.Objet->Valeur(), 9);
    FreeObject(r.Objet);
    FreeObject(p.Objet);

    // The peer's layout: Integer, string, double and object slots of 8 bytes, aligned on 8.
    const RefPtr<ISerialisateurParametre> s = TTraitsSerialisation<TypePointTest>::Creer();
    auto* rec = dynamic_cast<TSerialisateurParametreRecord*>(s.Get());
    EXPECT_EQ(rec->GetTaille(), 32);
    EXPECT_EQ(rec->InfoChamps.Element(1)->Offset, 8);
    EXPECT_EQ(rec->InfoChamps.Element(3)->Offset, 24);
    EXPECT_TRUE(rec->EstGere());
}

TEST(SerialisateurParametre, CompaciteDeduite)
{
    for (const auto& [offset, taille, packe, alignement] :
         std::vector<std::tuple<int32_t, int32_t, bool, int32_t>>{{1, 5, true, 1}, {4, 8, false, 4}}) {
        const RefPtr<TSerialisateurParametreRecord> r(NewObject<TSerialisateurParametreRecord>());
        r->AjouterChamps(2);
        r->InfoChamps.Element(0)->SetSerialisateur(RefPtr<ISerialisateurParametre>(NewObject<TSerialisateurParametreRaw>(1, -1)).Get());
        r->InfoChamps.Element(1)->SetSerialisateur(RefPtr<ISerialisateurParametre>(NewObject<TSerialisateurParametreRaw>(4, -1)).Get());
        r->InfoChamps.Element(1)->Offset = offset;
        r->Taille = taille;
        r->DeduireCompacite();
        EXPECT_EQ(r->EstPacke, packe) << offset;
        EXPECT_EQ(r->GetAlignement(), alignement) << offset;
        r->CalculerDispositionChamps();
        EXPECT_EQ(r->Taille, taille) << offset;
        EXPECT_EQ(r->InfoChamps.Element(1)->Offset, offset);
    }
}

TEST(SerialisateurParametre, Tableaux)
{
    const QList<QString> liste{QStringLiteral("a"), QStringLiteral("bc")};
    EXPECT_EQ(Encoder(liste), Le32(2) + Le32(1) + "a" + Le32(2) + "bc");
    EXPECT_EQ(AllerRetour(liste), liste);
    EXPECT_EQ(Encoder(QList<int32_t>()), Le32(0));
    EXPECT_TRUE(AllerRetour(QList<int32_t>()).isEmpty());
    const std::vector<int64_t> v{1, -2, 3};
    EXPECT_EQ(AllerRetour(v), v);
    const QByteArray octets("\x00\xFF\x10", 3);
    EXPECT_EQ(Encoder(octets), Le32(3) + octets);
    EXPECT_EQ(AllerRetour(octets), octets);
    EXPECT_TRUE(AllerRetour(QByteArray()).isEmpty());

    const std::array<int16_t, 3> fixe{1, 2, 3};
    EXPECT_EQ(Encoder(fixe).toHex(), "010002000300");
    EXPECT_EQ(AllerRetour(fixe), fixe);
    EXPECT_EQ((TTraitsSerialisation<std::array<int16_t, 3>>::Creer()->GetTaille()), 6);

    const QList<int32_t> source{4, 5, 6};
    const TTableauOuvert<int32_t> ouvert(source);
    EXPECT_EQ(Encoder(ouvert), Le32(2) + Le32(4) + Le32(5) + Le32(6));
    EXPECT_EQ(Encoder(TTableauOuvert<int32_t>()), Le32(-1));
    // What is decoded lives in the container: check it there.
    const RefPtr<ISerialisateurParametre> s = TTraitsSerialisation<TTableauOuvert<int32_t>>::Creer();
    std::unique_ptr<TBytesStream, FreeObjectDeleter> flux(NewObject<TBytesStream>(Le32(1) + Le32(8) + Le32(9)));
    std::unique_ptr<TBinaryFormatter, FreeObjectDeleter> f(NewObject<TBinaryFormatter>(QStringConverter::Utf8, flux.get(), false));
    TConteneurParametre* c = s->CreerConteneur(QStringLiteral("t"));
    s->LireValeur(c, f.get(), TFSTout::Classe(), false);
    const auto* lu = static_cast<const TTableauOuvert<int32_t>*>(c->AdresseValeur());
    ASSERT_EQ(lu->Nombre(), 2);
    EXPECT_EQ((*lu)[0], 8);
    EXPECT_EQ((*lu)[1], 9);
    s->LibererConteneur(c, true);
}

// One container reads record after record, as a table's reader does: each value is the one read,
// each field's container shows its field's value (containers coupled to a field read it there),
// writing from the container gives the bytes read, and releasing it frees the last object once.
TEST(SerialisateurParametre, RecordsRelusDansUnConteneur)
{
    TValeurTest::DeclarerMetaInfoClasse();
    struct Cas
    {
        int32_t x;
        const char* texte;
        QByteArray octets;
        QList<QString> noms;
        int32_t objet;   // 0: none
        bool drapeau;
    };
    const Cas cas[] = {
        {1, "Élise", QByteArray("\x01\x02", 2), {QStringLiteral("a"), QStringLiteral("bc")}, 5, true},
        {-2, "", QByteArray(), {}, 0, false},
        {3, "Zoé", QByteArray(300, 'z'), {QStringLiteral("d")}, 7, true},
    };
    const RefPtr<ISerialisateurParametre> s = TTraitsSerialisation<TypeExterieurEnPlaceTest>::Creer();
    TConteneurParametre* c = s->CreerConteneur(QStringLiteral("v"));
    QByteArray dernier;
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.texte);
        TypeExterieurEnPlaceTest v;
        v.X = k.x;
        v.Interieur = {QString::fromUtf8(k.texte), k.octets, k.x * 10};
        v.Noms = k.noms;
        v.Objet = k.objet ? NewObject<TValeurTest>(false, k.objet) : nullptr;
        v.Drapeau = k.drapeau;
        v.Y = k.x / 4.0;
        dernier = Encoder(v);
        if (v.Objet) FreeObject(v.Objet);

        s->EffacerValeur(c->AdresseValeur(), true);   // the previous record's object goes
        TBytesStream flux(dernier);
        std::unique_ptr<TBinaryFormatter, FreeObjectDeleter> f(NewObject<TBinaryFormatter>(QStringConverter::Utf8, &flux, false));
        s->LireValeur(c, f.get(), TFSTout::Classe(), false);
        EXPECT_EQ(flux.Restant(), 0);
        const auto& r = *static_cast<const TypeExterieurEnPlaceTest*>(c->AdresseValeur());
        EXPECT_EQ(r.X, k.x);
        EXPECT_EQ(r.Interieur.Texte, QString::fromUtf8(k.texte));
        EXPECT_EQ(r.Interieur.Octets, k.octets);
        EXPECT_EQ(r.Interieur.N, k.x * 10);
        EXPECT_EQ(r.Noms, k.noms);
        EXPECT_EQ(r.Objet ? r.Objet->Valeur() : 0, k.objet);
        EXPECT_EQ(r.Drapeau, k.drapeau);
        EXPECT_EQ(r.Y, k.x / 4.0);

        const auto champ = [&](std::initializer_list<int32_t> AChemin) {
            TConteneurParametre* e = c;
            for (const int32_t i : AChemin) e = e->GetSousConteneurs(i);
            return e->AdresseValeur();
        };
        EXPECT_EQ(*static_cast<const int32_t*>(champ({0})), k.x);
        EXPECT_EQ(*static_cast<const QString*>(champ({1, 0})), QString::fromUtf8(k.texte));
        EXPECT_EQ(*static_cast<const QByteArray*>(champ({1, 1})), k.octets);
        EXPECT_EQ(*static_cast<const int32_t*>(champ({1, 2})), k.x * 10);
        EXPECT_EQ(*static_cast<const QList<QString>*>(champ({2})), k.noms);
        EXPECT_EQ(*static_cast<TValeurTest* const*>(champ({3})), r.Objet);
        EXPECT_EQ(*static_cast<const bool*>(champ({4})), k.drapeau);
    }
    std::unique_ptr<TBinaryFormatter, FreeObjectDeleter> f(NewObject<TBinaryFormatter>());
    s->EcrireValeur(c, f.get(), TFSTout::Classe(), false);
    EXPECT_EQ(static_cast<TMemoryStream*>(f->GetFlux())->Bytes(), dernier);
    s->LibererConteneur(c, true);
}

// A table reads its records one after the other into one container: the nested records' fields
// land in their places (also as their containers see them), booleans are made valid, a shorter
// text replaces a longer one, and the same bytes are written back.
TEST(SerialisateurParametre, RecordsImbriquesRelusEnPlace)
{
    struct Cas
    {
        const char* nom;
        TypeArbreTest valeur;
        bool booleensForces;   // the stream's booleans are 7, not 1
    };
    const auto branche = [](double APoids, bool AActif, uint16_t ACode, const char* ANom, int64_t ARang) {
        return TypeBrancheTest{APoids, TypeFeuilleTest{AActif, ACode, QString::fromUtf8(ANom)}, ARang};
    };
    const Cas cas[] = {
        {"pleins", {200, branche(1.5, true, 65535, "Gaëlle", -1), QByteArray("\x00\x01", 2), branche(-0.25, false, 7, "Zoé", INT64_MAX), true}, false},
        {"vides", {0, branche(0, false, 0, "", 0), QByteArray(), branche(0, false, 0, "", 0), false}, false},
        {"textes longs", {9, branche(3, true, 1, "un nom bien plus long que les autres", 4), QByteArray(40, 'o'), branche(4, true, 2, "x", 5), true}, false},
        {"booléens à 7", {1, branche(2, true, 3, "a", 6), QByteArray("b"), branche(5, true, 4, "c", 7), true}, true},
    };
    const RefPtr<ISerialisateurParametre> s = TTraitsSerialisation<TypeArbreTest>::Creer();
    TConteneurParametre* c = s->CreerConteneur(QStringLiteral("v"));
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.nom);
        const QByteArray octets = Encoder(k.valeur);
        QByteArray lus = octets;
        if (k.booleensForces) {
            // where the encodings with every boolean false and true differ
            TypeArbreTest faux = k.valeur;
            faux.Gauche.Feuille.Actif = faux.Droite.Feuille.Actif = faux.Fin = false;
            const QByteArray f = Encoder(faux);
            ASSERT_EQ(f.size(), octets.size());
            int32_t forces = 0;
            for (qsizetype i = 0; i < f.size(); ++i)
                if (f[i] != octets[i]) {
                    lus[i] = 7;
                    ++forces;
                }
            ASSERT_EQ(forces, 3);
        }
        TBytesStream flux(lus);
        std::unique_ptr<TBinaryFormatter, FreeObjectDeleter> fo(NewObject<TBinaryFormatter>(QStringConverter::Utf8, &flux, false));
        s->LireValeur(c, fo.get(), TFSTout::Classe(), false);
        EXPECT_EQ(flux.Restant(), 0);
        const auto& r = *static_cast<const TypeArbreTest*>(c->AdresseValeur());
        const TypeArbreTest& v = k.valeur;
        EXPECT_EQ(r.Genre, v.Genre);
        EXPECT_EQ(r.Octets, v.Octets);
        EXPECT_EQ(r.Fin, v.Fin);
        const std::pair<const TypeBrancheTest*, const TypeBrancheTest*> branches[] = {{&r.Gauche, &v.Gauche},
                                                                                      {&r.Droite, &v.Droite}};
        for (const auto& [lue, attendue] : branches) {
            EXPECT_EQ(lue->Poids, attendue->Poids);
            EXPECT_EQ(lue->Feuille.Actif, attendue->Feuille.Actif);
            EXPECT_EQ(lue->Feuille.Code, attendue->Feuille.Code);
            EXPECT_EQ(lue->Feuille.Nom, attendue->Feuille.Nom);
            EXPECT_EQ(lue->Rang, attendue->Rang);
        }
        // a boolean read as 7 holds 1: compared as a byte, not as a bool
        uint8_t actif = 0, fin = 0;
        std::memcpy(&actif, &r.Droite.Feuille.Actif, 1);
        std::memcpy(&fin, &r.Fin, 1);
        EXPECT_EQ(actif, uint8_t(v.Droite.Feuille.Actif));
        EXPECT_EQ(fin, uint8_t(v.Fin));

        const auto champ = [&](std::initializer_list<int32_t> AChemin) {
            TConteneurParametre* e = c;
            for (const int32_t i : AChemin) e = e->GetSousConteneurs(i);
            return e->AdresseValeur();
        };
        EXPECT_EQ(*static_cast<const uint16_t*>(champ({1, 1, 1})), v.Gauche.Feuille.Code);
        EXPECT_EQ(*static_cast<const QString*>(champ({3, 1, 2})), v.Droite.Feuille.Nom);
        EXPECT_EQ(*static_cast<const int64_t*>(champ({3, 2})), v.Droite.Rang);
        EXPECT_EQ(*static_cast<const QByteArray*>(champ({2})), v.Octets);

        std::unique_ptr<TBinaryFormatter, FreeObjectDeleter> fe(NewObject<TBinaryFormatter>());
        s->EcrireValeur(c, fe.get(), TFSTout::Classe(), false);
        EXPECT_EQ(static_cast<TMemoryStream*>(fe->GetFlux())->Bytes(), octets);
    }
    s->LibererConteneur(c, true);
}

// Arrays of plain values go through a binary formatter as one block: the same bytes, the same
// values (booleans still made valid), the same refusal of a short stream, and the same values when
// a pipe delivers them in several reservations.
TEST(SerialisateurParametre, TableauxDeValeursSimplesEnBloc)
{
    QList<bool> booleens;
    Decoder(Le32(3) + QByteArray::fromHex("00e901"), booleens);
    EXPECT_EQ(booleens, (QList<bool>{false, true, true}));
    EXPECT_EQ(Encoder(booleens), Le32(3) + QByteArray::fromHex("000101"));
    uint8_t enMemoire[3] = {};
    std::memcpy(enMemoire, booleens.constData(), 3);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(enMemoire), 3).toHex(), "000101");

    const QList<double> reels{1.5, -0.25};
    EXPECT_EQ(AllerRetour(reels), reels);
    const std::array<uint8_t, 4> quatre{1, 2, 3, 250};
    EXPECT_EQ(Encoder(quatre).toHex(), "010203fa");
    EXPECT_EQ(AllerRetour(quatre), quatre);

    for (const QByteArray& court : {Le32(4) + QByteArray("abc"), Le32(1)}) {
        QByteArray lu;
        EXPECT_THROW(Decoder(court, lu), Exception) << court.toHex().constData();
    }
    std::array<int16_t, 3> fixe{};
    EXPECT_THROW(Decoder(QByteArray::fromHex("01000200"), fixe), Exception);

    QByteArray long_(5000, Qt::Uninitialized);
    for (qsizetype i = 0; i < long_.size(); ++i) long_[i] = char(i * 7);
    TFluxTube tube(Encoder(long_));
    ASSERT_TRUE(tube.Ok());
    QByteArray lu;
    Decoder(tube.Flux(), lu);
    EXPECT_EQ(lu, long_);
}

// Arrays of many element kinds read in turn in one thread, more kinds than the cast cache holds:
// each array finds its own element serialiser.
TEST(SerialisateurParametre, TableauxDeGenresAlternes)
{
    const QByteArray octets("\x01\x02\xff", 3);
    const QList<QString> textes{QStringLiteral("é"), QString(), QStringLiteral("z")};
    const QList<double> reels{1.5, -2};
    const QList<bool> booleens{true, false, true};
    const std::vector<int64_t> grands{int64_t(1) << 40, -1};
    const std::array<int16_t, 3> fixe{1, -2, 3};
    const QList<QList<int32_t>> imbriques{{1, 2}, {}, {3}};
    const QList<uint32_t> naturels{7, 0xFFFFFFFF};
    const QList<QByteArray> blocs{QByteArray("ab"), QByteArray()};
    const std::vector<uint8_t> petits{9, 8, 7, 6};
    for (int tour = 0; tour < 3; ++tour) {
        EXPECT_EQ(AllerRetour(octets), octets) << tour;
        EXPECT_EQ(AllerRetour(textes), textes) << tour;
        EXPECT_EQ(AllerRetour(reels), reels) << tour;
        EXPECT_EQ(AllerRetour(booleens), booleens) << tour;
        EXPECT_EQ(AllerRetour(grands), grands) << tour;
        EXPECT_EQ(AllerRetour(fixe), fixe) << tour;
        EXPECT_EQ(AllerRetour(imbriques), imbriques) << tour;
        EXPECT_EQ(AllerRetour(naturels), naturels) << tour;
        EXPECT_EQ(AllerRetour(blocs), blocs) << tour;
        EXPECT_EQ(AllerRetour(petits), petits) << tour;
    }
}

TEST(SerialisateurParametre, NombresElementsHostilesRefuses)
{
    struct Cas
    {
        const char* Nom;
        QByteArray Octets;
    };
    const QByteArray mille = Le32(1000) + QByteArray(996, '\0');   // 1,000 bytes in all
    const Cas cas[] = {
        {"compte négatif", Le32(-1)},
        {"plus d'éléments que d'octets", Le32(0x7FFFFFFF) + QByteArray(16, '\0')},
        {"1 000 éléments de 8 octets dans 1 000 octets", mille},
    };
    for (const Cas& c : cas) {
        std::vector<int64_t> v;
        try {
            Decoder(c.Octets, v);
            ADD_FAILURE() << c.Nom;
        } catch (const Exception& E) {
            EXPECT_EQ(E.Message(), QStringLiteral("Erreur de lecture du flux")) << c.Nom;
        }
        EXPECT_TRUE(v.empty()) << c.Nom;
    }
    // Open arrays: the count is the highest index plus one, in 64 bits.
    for (int32_t h : {-2, 0x7FFFFFFF, 0x40000000}) {
        TTableauOuvert<int32_t> t;
        EXPECT_THROW(Decoder(Le32(h) + Le32(1), t), Exception) << h;
    }
    // Strings take at least their 4-byte length each.
    QList<QString> l;
    EXPECT_THROW(Decoder(Le32(3) + Le32(0) + Le32(0), l), Exception);
}

TEST(SerialisateurParametre, NombresAnnoncesSurUnFluxSansTaille)
{
    // Over a pipe a count is all a reader knows: the array grows with the elements that come.
    const QByteArray kio(1024, '\x01');
    for (int32_t annonce : {0x08000000, 0x7FFFFFFE}) {
        const int64_t avant = TypeConstruitTest::Construits;
        QList<TypeConstruitTest> liste;
        TFluxTube tube(Le32(annonce) + kio);
        ASSERT_TRUE(tube.Ok());
        EXPECT_THROW(Decoder(tube.Flux(), liste), Exception) << annonce;
        TTableauOuvert<TypeConstruitTest> ouvert;
        TFluxTube tube2(Le32(annonce) + kio);
        EXPECT_THROW(Decoder(tube2.Flux(), ouvert), Exception) << annonce;
        EXPECT_LT(TypeConstruitTest::Construits - avant, 10000) << annonce;
    }
    // An honest array longer than the first reservation reads whole.
    QList<int32_t> longue;
    for (int32_t i = 0; i < 3000; ++i) longue << i;
    TFluxTube tube(Encoder(longue));
    QList<int32_t> lue;
    Decoder(tube.Flux(), lue);
    EXPECT_EQ(lue, longue);
}

namespace {

// What reading a TypeFicheOctetsTest left: the value, and each byte array's container (reached
// from the record's) with its element and index sub-parameters.
struct TLectureFiche
{
    TypeFicheOctetsTest Valeur;
    std::vector<QByteArray> Conteneurs;
    std::vector<std::pair<char, int32_t>> Derniers;
    QString Erreur;
};

// Each byte array's container, by its path from the record's, and what it holds.
void ReleverConteneurs(TConteneurParametre* C, const std::vector<std::vector<int32_t>>& AChemins,
                       std::vector<QByteArray>& AConteneurs, std::vector<std::pair<char, int32_t>>& ADerniers)
{
    for (const auto& chemin : AChemins) {
        TConteneurParametre* e = C;
        for (const int32_t i : chemin) e = e->GetSousConteneurs(i);
        AConteneurs.push_back(*static_cast<const QByteArray*>(e->AdresseValeur()));
        ADerniers.emplace_back(*static_cast<const char*>(e->GetSousConteneurs(0)->AdresseValeur()),
                               *static_cast<const int32_t*>(e->GetSousConteneurs(1)->AdresseValeur()));
    }
}

void ReleverFiche(ISerialisateurParametre* s, TConteneurParametre* c, TLectureFiche& r)
{
    s->CopierValeur(c->AdresseValeur(), &r.Valeur, false);
    ReleverConteneurs(c, {{1, 0}, {3, 0}, {3, 1}, {5}, {6, 1, 0, 0, 0, 0}}, r.Conteneurs, r.Derniers);
}

TLectureFiche LireFiche(TStream* AFlux, bool ABloc, RefPtr<ISerialisateurParametre> s = {})
{
    if (!s) s = TTraitsSerialisation<TypeFicheOctetsTest>::Creer();
    std::unique_ptr<TBinaryFormatter, FreeObjectDeleter> f(NewObject<TBinaryFormatter>(QStringConverter::Utf8, AFlux, false));
    TConteneurParametre* c = s->CreerConteneur(QStringLiteral("v"));
    TLectureFiche r;
    try {
        std::optional<TBlocOctetsLus> bloc;
        if (ABloc) bloc.emplace(f.get());
        s->LireValeur(c, f.get(), TFSTout::Classe(), false);
        ReleverFiche(s.Get(), c, r);
    } catch (const Exception& E) {
        r.Erreur = E.Message();
    }
    s->LibererConteneur(c, true);
    return r;
}

} // namespace

// Byte arrays in records of one field, nested up to the depth not laid out flat: read from
// memory (with or without a block for the record's arrays) as from a pipe, the same values, the
// same state of each array's container, the same bytes written back; every stream cut short or
// with a length beyond what remains is refused as the pipe's reader refuses it.
TEST(SerialisateurParametre, TableauxOctetsDansDesRecordsImbriques)
{
    const auto fiche = [](uint32_t AIdent, QByteArray AAdresse, QByteArray AIndicatif, QByteArray ANumero,
                          QByteArray ABrut, QByteArray AProfond) {
        TypeFicheOctetsTest v;
        v.Ident = AIdent;
        v.Adresse.Valeur = AAdresse;
        v.Nom = QStringLiteral("Zoé");
        v.Telephone = {AIndicatif, ANumero};
        v.Actif = AIdent % 2 == 1;
        v.Brut = ABrut;
        v.Profond.N = -3;
        v.Profond.X.X.X.X.Valeur = AProfond;
        v.Date = AIdent * 1.5;
        v.Code = uint16_t(AIdent * 1000 + 1);
        v.Niveau = uint8_t(AIdent + 200);
        v.Valide = AIdent % 3 == 0;
        v.Compte = int16_t(-int32_t(AIdent));
        v.Mesure = {uint8_t(AIdent), 0xFE, uint16_t(0xABCD - AIdent)};
        return v;
    };
    struct Cas
    {
        const char* nom;
        TypeFicheOctetsTest valeur;
    };
    const Cas cas[] = {
        {"pleins", fiche(7, QByteArray("\x00\x01\xff", 3), "33", "612345678", QByteArray(300, 'b'), "p")},
        {"vides", fiche(0, {}, {}, {}, {}, {})},
        {"un octet nul", fiche(1, QByteArray(1, '\0'), {}, QByteArray(1, '\0'), {}, QByteArray(2, '\0'))},
        {"grand", fiche(9, QByteArray(70 * 1024, 'g'), "1", {}, "x", {})},
    };
    const auto lireMemoire = [](const QByteArray& AOctets, bool ABloc) {
        TBytesStream flux(AOctets);
        TLectureFiche r = LireFiche(&flux, ABloc);
        if (r.Erreur.isEmpty()) {
            EXPECT_EQ(flux.Restant(), 0);
        }
        return r;
    };
    const auto lireTube = [](const QByteArray& AOctets) {
        TFluxTube tube(AOctets);
        EXPECT_TRUE(tube.Ok());
        return LireFiche(tube.Flux(), false);
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.nom);
        const QByteArray octets = Encoder(k.valeur);
        const bool grand = octets.size() > 60 * 1024;   // beyond what a pipe holds at once
        const TLectureFiche tube = grand ? TLectureFiche{} : lireTube(octets);
        for (const bool bloc : {false, true}) {
            SCOPED_TRACE(bloc);
            const TLectureFiche r = lireMemoire(octets, bloc);
            ASSERT_TRUE(r.Erreur.isEmpty()) << r.Erreur.toStdString();
            const TypeFicheOctetsTest& v = r.Valeur;
            EXPECT_EQ(v.Ident, k.valeur.Ident);
            EXPECT_EQ(v.Adresse.Valeur, k.valeur.Adresse.Valeur);
            EXPECT_EQ(v.Nom, k.valeur.Nom);
            EXPECT_EQ(v.Telephone.Indicatif, k.valeur.Telephone.Indicatif);
            EXPECT_EQ(v.Telephone.Numero, k.valeur.Telephone.Numero);
            EXPECT_EQ(v.Actif, k.valeur.Actif);
            EXPECT_EQ(v.Brut, k.valeur.Brut);
            EXPECT_EQ(v.Profond.N, k.valeur.Profond.N);
            EXPECT_EQ(v.Profond.X.X.X.X.Valeur, k.valeur.Profond.X.X.X.X.Valeur);
            EXPECT_EQ(v.Date, k.valeur.Date);
            EXPECT_EQ(v.Code, k.valeur.Code);
            EXPECT_EQ(v.Niveau, k.valeur.Niveau);
            EXPECT_EQ(v.Valide, k.valeur.Valide);
            EXPECT_EQ(v.Compte, k.valeur.Compte);
            EXPECT_EQ(v.Mesure.Unite, k.valeur.Mesure.Unite);
            EXPECT_EQ(v.Mesure.Precision, k.valeur.Mesure.Precision);
            EXPECT_EQ(v.Mesure.Valeur, k.valeur.Mesure.Valeur);
            const std::vector<QByteArray> attendus{k.valeur.Adresse.Valeur, k.valeur.Telephone.Indicatif,
                                                   k.valeur.Telephone.Numero, k.valeur.Brut,
                                                   k.valeur.Profond.X.X.X.X.Valeur};
            EXPECT_EQ(r.Conteneurs, attendus);
            for (size_t i = 0; i < attendus.size(); ++i) {
                if (attendus[i].isEmpty()) continue;
                EXPECT_EQ(r.Derniers[i], std::make_pair(attendus[i].back(), int32_t(attendus[i].size() - 1))) << i;
            }
            if (!grand) {
                EXPECT_EQ(r.Conteneurs, tube.Conteneurs);
                EXPECT_EQ(r.Derniers, tube.Derniers);
            }
            EXPECT_EQ(Encoder(v), octets);
        }
    }

    const QByteArray octets = Encoder(cas[0].valeur);
    std::vector<QByteArray> refuses;
    for (qsizetype n = 0; n < octets.size(); ++n) refuses.push_back(octets.left(n));
    // the first array's length (after the 4-byte identifier) beyond what remains, or negative
    for (const int32_t longueur : {int32_t(octets.size()) - 7, int32_t(0x7FFFFFFF), -1}) {
        QByteArray o = octets;
        o.replace(4, 4, Le32(longueur));
        refuses.push_back(o);
    }
    for (const QByteArray& o : refuses) {
        SCOPED_TRACE(o.size());
        const QString attendue = lireTube(o).Erreur;
        EXPECT_EQ(attendue, QStringLiteral("Erreur de lecture du flux"));
        for (const bool bloc : {false, true}) EXPECT_EQ(lireMemoire(o, bloc).Erreur, attendue) << bloc;
    }

    // The cases one after the other through one container, each from a stream of its own with a
    // block for its arrays, as a table reads its records: the previous record's arrays let go,
    // those kept elsewhere keeping their bytes, the last ones with the container.
    for (const bool garder : {false, true}) {
        SCOPED_TRACE(garder);
        const RefPtr<ISerialisateurParametre> s = TTraitsSerialisation<TypeFicheOctetsTest>::Creer();
        TConteneurParametre* c = s->CreerConteneur(QStringLiteral("v"));
        std::vector<std::pair<const Cas*, TypeFicheOctetsTest>> gardees;
        for (int tour = 0; tour < 2; ++tour) {
            for (const Cas& k : cas) {
                SCOPED_TRACE(k.nom);
                const QByteArray octets = Encoder(k.valeur);
                TBytesStream flux(octets);
                std::unique_ptr<TBinaryFormatter, FreeObjectDeleter> f(
                    NewObject<TBinaryFormatter>(QStringConverter::Utf8, &flux, false));
                {
                    const TBlocOctetsLus bloc(f.get());
                    s->LireValeur(c, f.get(), TFSTout::Classe(), false);
                }
                TypeFicheOctetsTest v;
                s->CopierValeur(c->AdresseValeur(), &v, false);
                EXPECT_EQ(Encoder(v), octets);
                if (!garder) continue;
                gardees.emplace_back(&k, v);
                if (gardees.size() < 2) continue;
                // the previous record's bytes (and name) now held by its copy alone: one reference each
                TypeFicheOctetsTest& avant = gardees[gardees.size() - 2].second;
                std::map<const QArrayData*, int> references;
                for (QByteArray* a : {&avant.Adresse.Valeur, &avant.Telephone.Indicatif, &avant.Telephone.Numero,
                                            &avant.Brut, &avant.Profond.X.X.X.X.Valeur})
                    if (const QArrayData* d = a->data_ptr().d_ptr()) ++references[d];
                if (const QArrayData* d = avant.Nom.data_ptr().d_ptr()) ++references[d];
                for (const auto& [d, n] : references) EXPECT_EQ(d->ref_.loadRelaxed(), n);
            }
        }
        s->LibererConteneur(c, true);
        for (const auto& [k, v] : gardees) EXPECT_EQ(Encoder(v), Encoder(k->valeur)) << k->nom;
    }
    {
        // arrays over bytes they do not own, emptied or replaced by the read all the same
        static const char Brut[] = "xyz";
        const RefPtr<ISerialisateurParametre> s = TTraitsSerialisation<TypeFicheOctetsTest>::Creer();
        TConteneurParametre* c = s->CreerConteneur(QStringLiteral("v"));
        auto& valeur = *static_cast<TypeFicheOctetsTest*>(c->AdresseValeur());
        for (const Cas* k : {&cas[1], &cas[0]}) {
            SCOPED_TRACE(k->nom);
            valeur.Brut = QByteArray::fromRawData(Brut, 3);
            valeur.Adresse.Valeur = QByteArray::fromRawData(Brut, 2);
            const QByteArray octets = Encoder(k->valeur);
            TBytesStream flux(octets);
            std::unique_ptr<TBinaryFormatter, FreeObjectDeleter> f(
                NewObject<TBinaryFormatter>(QStringConverter::Utf8, &flux, false));
            {
                const TBlocOctetsLus bloc(f.get());
                s->LireValeur(c, f.get(), TFSTout::Classe(), false);
            }
            EXPECT_EQ(valeur.Brut, k->valeur.Brut);
            EXPECT_EQ(valeur.Adresse.Valeur, k->valeur.Adresse.Valeur);
            EXPECT_EQ(Encoder(valeur), octets);
        }
        s->LibererConteneur(c, true);
    }

    // An array whose element serialiser was replaced after the record was declared reads through
    // it, from memory as from a pipe; the record's other arrays as before.
    const auto remplace = [] {
        const RefPtr<ISerialisateurParametre> s = TTraitsSerialisation<TypeFicheOctetsTest>::Creer();
        auto* record = dynamic_cast<TSerialisateurParametreRecord*>(s.Get());
        auto* brut = dynamic_cast<TSerialisateurParametreTableauDynamique*>(record->InfoChamps.Element(5)->Serialisateur());
        EXPECT_TRUE(brut);
        if (brut) brut->SetSerialisateurElements(TTraitsSerialisation<bool>::Creer().Get());
        return s;
    };
    TypeFicheOctetsTest v = cas[0].valeur;
    v.Brut = QByteArray("a\0b", 3);
    const QByteArray o = Encoder(v);
    TFluxTube tube(o);
    ASSERT_TRUE(tube.Ok());
    const TLectureFiche parTube = LireFiche(tube.Flux(), false, remplace());
    ASSERT_TRUE(parTube.Erreur.isEmpty()) << parTube.Erreur.toStdString();
    EXPECT_EQ(parTube.Valeur.Brut, QByteArray("\1\0\1", 3));
    for (const bool bloc : {false, true}) {
        SCOPED_TRACE(bloc);
        TBytesStream flux(o);
        const TLectureFiche r = LireFiche(&flux, bloc, remplace());
        ASSERT_TRUE(r.Erreur.isEmpty()) << r.Erreur.toStdString();
        EXPECT_EQ(flux.Restant(), 0);
        EXPECT_EQ(r.Valeur.Brut, parTube.Valeur.Brut);
        EXPECT_EQ(r.Valeur.Adresse.Valeur, v.Adresse.Valeur);
        EXPECT_EQ(r.Valeur.Telephone.Numero, v.Telephone.Numero);
        EXPECT_EQ(r.Valeur.Profond.X.X.X.X.Valeur, v.Profond.X.X.X.X.Valeur);
        EXPECT_EQ(r.Conteneurs, parTube.Conteneurs);
        EXPECT_EQ(r.Derniers, parTube.Derniers);
    }

    // The same between two reads through one container (a table's): the next read goes through
    // the element serialiser in place, and back to the plain bytes once it is put back.
    const RefPtr<ISerialisateurParametre> s = TTraitsSerialisation<TypeFicheOctetsTest>::Creer();
    auto* record = dynamic_cast<TSerialisateurParametreRecord*>(s.Get());
    ASSERT_TRUE(record);
    auto* brut = dynamic_cast<TSerialisateurParametreTableauDynamique*>(record->InfoChamps.Element(5)->Serialisateur());
    ASSERT_TRUE(brut);
    const RefPtr<ISerialisateurParametre> elementsOctets(brut->SousParametreElements()->Serialisateur());
    TConteneurParametre* c = s->CreerConteneur(QStringLiteral("v"));
    const auto lire = [&] {
        TBytesStream flux(o);
        std::unique_ptr<TBinaryFormatter, FreeObjectDeleter> f(NewObject<TBinaryFormatter>(QStringConverter::Utf8, &flux, false));
        const TBlocOctetsLus bloc(f.get());
        s->LireValeur(c, f.get(), TFSTout::Classe(), false);
        EXPECT_EQ(flux.Restant(), 0);
        return static_cast<const TypeFicheOctetsTest*>(c->AdresseValeur())->Brut;
    };
    const RefPtr<ISerialisateurParametre> booleens = TTraitsSerialisation<bool>::Creer();
    const struct
    {
        ISerialisateurParametre* Elements;
        QByteArray Attendu;
    } lectures[] = {
        {nullptr, v.Brut}, {booleens.Get(), parTube.Valeur.Brut}, {nullptr, parTube.Valeur.Brut}, {elementsOctets.Get(), v.Brut},
    };
    for (const auto& l : lectures) {
        if (l.Elements) brut->SetSerialisateurElements(l.Elements);
        EXPECT_EQ(lire(), l.Attendu);
    }
    // the element's parameter given its serialiser directly, as a declaration does
    brut->SousParametreElements()->SetSerialisateur(booleens.Get());
    EXPECT_EQ(lire(), parTube.Valeur.Brut);
    s->LibererConteneur(c, true);
}

namespace {
// The i-th flat test record: its arrays of different lengths, the mobile number left empty one
// time in three when AVides.
TypeFicheAPlatTest FicheAPlat(int i, bool AVides)
{
    TypeFicheAPlatTest v;
    v.Ident = uint32_t(i);
    v.Adresse.Valeur = QByteArray(2 + i, char('a' + i));
    v.Telephone = {QByteArray(1 + i, char('0' + i)), AVides && i % 3 == 2 ? QByteArray() : QByteArray(9, char('5' + i))};
    v.Brut = QByteArray(3 + i, char('A' + i));
    return v;
}

// The flat record's byte array field, or nil.
TInfoParametreServiceInvocable* ChampBrut(const RefPtr<ISerialisateurParametre>& ARecord)
{
    auto* record = dynamic_cast<TSerialisateurParametreRecord*>(ARecord.Get());
    return record ? record->InfoChamps.Element(3) : nullptr;
}
} // namespace

// A table reads all its records through one container: what each byte array's read leaves in its
// container (the last element and its index) lands in the containers there at that read, after
// records read in between through their own serialiser, after a container replaced (over the
// field or not) or a record's containers cut short; the same as a pipe's reads leave.
TEST(SerialisateurParametre, FeuillesDesTableauxDUnConteneurGarde)
{
    const auto autour = [](int i) {
        TypeAutourTest v;
        v.Avant = QByteArray(1 + i, char('a' + i));
        v.Milieu.Profond.N = int16_t(i);
        v.Milieu.Profond.X.X.X.X.Valeur = QByteArray(2 + i, char('p' + i));
        v.Milieu.A = QByteArray(3 + i, char('A' + i));
        v.Milieu.B = i == 1 ? QByteArray() : QByteArray(4 + i, char('K' + i));
        v.Apres = QByteArray(5 + 2 * i, char('0' + i));
        return v;
    };
    const std::vector<std::vector<int32_t>> chemins{{0}, {1, 0, 1, 0, 0, 0, 0}, {1, 1}, {1, 2}, {2}};
    struct TEtat
    {
        std::vector<QByteArray> Conteneurs;
        std::vector<std::pair<char, int32_t>> Derniers;
        bool operator==(const TEtat&) const = default;
    };
    // reads the records of AFlux one by one through one container
    const auto lireSuite = [&](TStream* AFlux, int ANombre, bool ABloc) {
        const RefPtr<ISerialisateurParametre> s = TTraitsSerialisation<TypeAutourTest>::Creer();
        std::unique_ptr<TBinaryFormatter, FreeObjectDeleter> f(NewObject<TBinaryFormatter>(QStringConverter::Utf8, AFlux, false));
        TConteneurParametre* c = s->CreerConteneur(QStringLiteral("v"));
        std::vector<TEtat> etats;
        for (int i = 0; i < ANombre; ++i) {
            {
                std::optional<TBlocOctetsLus> bloc;
                if (ABloc) bloc.emplace(f.get());
                s->LireValeur(c, f.get(), TFSTout::Classe(), false);
            }
            TEtat e;
            ReleverConteneurs(c, chemins, e.Conteneurs, e.Derniers);
            etats.push_back(e);
        }
        s->LibererConteneur(c, true);
        return etats;
    };
    QByteArray suite;
    for (int i = 0; i < 3; ++i) suite += Encoder(autour(i));
    TFluxTube tube(suite);
    ASSERT_TRUE(tube.Ok());
    const std::vector<TEtat> parTube = lireSuite(tube.Flux(), 3, false);
    for (int i = 0; i < 3; ++i) {
        const TypeAutourTest v = autour(i);
        const std::vector<QByteArray> attendus{v.Avant, v.Milieu.Profond.X.X.X.X.Valeur, v.Milieu.A, v.Milieu.B, v.Apres};
        EXPECT_EQ(parTube[size_t(i)].Conteneurs, attendus) << i;
        for (size_t k = 0; k < attendus.size(); ++k) {
            if (attendus[k].isEmpty()) continue;
            EXPECT_EQ(parTube[size_t(i)].Derniers[k], std::make_pair(attendus[k].back(), int32_t(attendus[k].size() - 1)))
                << i << " " << k;
        }
    }
    for (const bool bloc : {false, true}) {
        TBytesStream flux(suite);
        EXPECT_EQ(lireSuite(&flux, 3, bloc), parTube) << bloc;
        EXPECT_EQ(flux.Restant(), 0);
    }

    // Records laid out flat (no read through another serialiser in between) through one container
    // whose containers change between reads.
    const auto fiche = [](int i) { return FicheAPlat(i, false); };
    const RefPtr<ISerialisateurParametre> s = TTraitsSerialisation<TypeFicheAPlatTest>::Creer();
    TInfoParametreServiceInvocable* infoBrut = ChampBrut(s);
    ASSERT_TRUE(infoBrut);
    auto* tableauBrut = dynamic_cast<TSerialisateurParametreTableauDynamique*>(infoBrut->Serialisateur());
    ASSERT_TRUE(tableauBrut);
    TConteneurParametre* c = s->CreerConteneur(QStringLiteral("v"));
    auto& valeur = *static_cast<TypeFicheAPlatTest*>(c->AdresseValeur());
    int numero = 0;
    // true when read; the value and each array's container as the record's read leaves them
    const auto lire = [&]() {
        const TypeFicheAPlatTest attendue = fiche(numero++);
        const QByteArray octets = Encoder(attendue);
        TBytesStream flux(octets);
        std::unique_ptr<TBinaryFormatter, FreeObjectDeleter> f(NewObject<TBinaryFormatter>(QStringConverter::Utf8, &flux, false));
        try {
            const TBlocOctetsLus bloc(f.get());
            s->LireValeur(c, f.get(), TFSTout::Classe(), false);
        } catch (const std::exception&) {
            return false;
        }
        EXPECT_EQ(Encoder(valeur), octets);
        TEtat e;
        ReleverConteneurs(c, {{1, 0}, {2, 0}, {2, 1}, {3}}, e.Conteneurs, e.Derniers);
        const std::vector<QByteArray> attendus{attendue.Adresse.Valeur, attendue.Telephone.Indicatif,
                                               attendue.Telephone.Numero, attendue.Brut};
        EXPECT_EQ(e.Conteneurs, attendus);
        for (size_t k = 0; k < attendus.size(); ++k)
            EXPECT_EQ(e.Derniers[k], std::make_pair(attendus[k].back(), int32_t(attendus[k].size() - 1))) << k;
        return true;
    };
    const auto remplacer = [&](TConteneurParametre* ANouveau) {
        TConteneurParametre* ancien = c->GetSousConteneurs(3);
        c->SetSousConteneurs(3, ANouveau);
        infoBrut->LibererConteneur(ancien, false);   // its leaves freed: a read writing there is caught
    };
    EXPECT_TRUE(lire());
    EXPECT_TRUE(lire());
    {
        SCOPED_TRACE("remplacé sur le champ");
        remplacer(tableauBrut->CreerConteneurSur(QStringLiteral("Brut"), &valeur.Brut));
        EXPECT_TRUE(lire());
        EXPECT_TRUE(lire());
    }
    {
        SCOPED_TRACE("remplacé par un conteneur à lui");
        remplacer(infoBrut->CreerConteneur());
        EXPECT_TRUE(lire());
        EXPECT_TRUE(lire());
    }
    {
        SCOPED_TRACE("raccourci puis rétabli");
        TConteneurParametre* telephone = c->GetSousConteneurs(2);
        TConteneurParametre* numeroTel = telephone->GetSousConteneurs(1);
        telephone->SetNombreSousConteneurs(1);
        EXPECT_FALSE(lire());   // the path to the number is gone: raised, as the walk raises
        telephone->SetNombreSousConteneurs(2);
        telephone->SetSousConteneurs(1, numeroTel);
        EXPECT_TRUE(lire());
        EXPECT_TRUE(lire());
    }
    s->LibererConteneur(c, true);
}

namespace {
// One-byte elements written flipped: compatible with plain bytes, written otherwise.
class TOctetsInversesTest : public TSerialisateurParametreRaw
{
    VW_CLASS(TOctetsInversesTest, TSerialisateurParametreRaw)
public:
    TOctetsInversesTest() : TSerialisateurParametreRaw(1, -1) {}
    void EcrireValeur(TConteneurParametre* C, IFormatter* F, TypeClasseFormatSerialisation, bool) override
    {
        const char o = char(~*static_cast<const char*>(C->AdresseValeur()));
        F->EcrireBuffer(&o, 1);
    }
};
} // namespace

// A table journals and sends its records through a few containers it keeps: each record written
// into memory gives the bytes of one written through a container of its own, and leaves in each
// byte array's container (the last element and its index) what the array's own write leaves,
// also when another container was written in between, after a container replaced (over the
// field or not) or a record's containers cut short.
TEST(SerialisateurParametre, FeuillesDesTableauxApresEcritureParUnConteneurGarde)
{
    const auto fiche = [](int i) { return FicheAPlat(i, true); };
    const RefPtr<ISerialisateurParametre> s = TTraitsSerialisation<TypeFicheAPlatTest>::Creer();
    TInfoParametreServiceInvocable* infoBrut = ChampBrut(s);
    ASSERT_TRUE(infoBrut);
    auto* tableauBrut = dynamic_cast<TSerialisateurParametreTableauDynamique*>(infoBrut->Serialisateur());
    ASSERT_TRUE(tableauBrut);
    TConteneurParametre* c = s->CreerConteneur(QStringLiteral("v"));
    TConteneurParametre* autre = s->CreerConteneur(QStringLiteral("autre"));
    auto& valeur = *static_cast<TypeFicheAPlatTest*>(c->AdresseValeur());
    int numero = 0;
    // an empty array leaves its container's leaves as the previous record left them
    std::vector<std::pair<char, int32_t>> derniers(4, {'\0', 0});
    // true when written; the bytes, and each array's container as the array's write leaves it
    const auto ecrire = [&](TConteneurParametre* C) {
        const TypeFicheAPlatTest attendue = fiche(numero++);
        s->CopierValeur(&attendue, C->AdresseValeur(), false);
        TMemoryStream flux;
        std::unique_ptr<TBinaryFormatter, FreeObjectDeleter> f(NewObject<TBinaryFormatter>(QStringConverter::Utf8, &flux, false));
        try {
            s->EcrireValeur(C, f.get(), TFSTout::Classe(), false);
        } catch (const std::exception&) {
            return false;
        }
        EXPECT_EQ(flux.Bytes().toHex(), Encoder(attendue).toHex());
        if (C != c) return true;
        std::vector<QByteArray> conteneurs;
        std::vector<std::pair<char, int32_t>> releves;
        ReleverConteneurs(c, {{1, 0}, {2, 0}, {2, 1}, {3}}, conteneurs, releves);
        const std::vector<QByteArray> attendus{attendue.Adresse.Valeur, attendue.Telephone.Indicatif,
                                               attendue.Telephone.Numero, attendue.Brut};
        EXPECT_EQ(conteneurs, attendus);
        for (size_t k = 0; k < attendus.size(); ++k) {
            if (!attendus[k].isEmpty()) derniers[k] = {attendus[k].back(), int32_t(attendus[k].size() - 1)};
            EXPECT_EQ(releves[k], derniers[k]) << numero << " " << k;
        }
        return true;
    };
    const auto remplacer = [&](TConteneurParametre* ANouveau) {
        TConteneurParametre* ancien = c->GetSousConteneurs(3);
        c->SetSousConteneurs(3, ANouveau);
        infoBrut->LibererConteneur(ancien, false);   // its leaves freed: a write leaving them there is caught
    };
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(ecrire(c));
    {
        SCOPED_TRACE("un autre conteneur entre deux");
        EXPECT_TRUE(ecrire(autre));
        EXPECT_TRUE(ecrire(c));
        EXPECT_TRUE(ecrire(autre));
        EXPECT_TRUE(ecrire(c));
    }
    {
        SCOPED_TRACE("remplacé sur le champ");
        remplacer(tableauBrut->CreerConteneurSur(QStringLiteral("Brut"), &valeur.Brut));
        EXPECT_TRUE(ecrire(c));
        EXPECT_TRUE(ecrire(c));
    }
    {
        SCOPED_TRACE("remplacé par un conteneur à lui");
        derniers[3] = {'\0', 0};
        remplacer(infoBrut->CreerConteneur());
        EXPECT_TRUE(ecrire(c));
        EXPECT_TRUE(ecrire(c));
    }
    {
        SCOPED_TRACE("raccourci puis rétabli");
        TConteneurParametre* telephone = c->GetSousConteneurs(2);
        TConteneurParametre* numeroTel = telephone->GetSousConteneurs(1);
        telephone->SetNombreSousConteneurs(1);
        EXPECT_FALSE(ecrire(c));   // the path to the number is gone: raised, as the walk raises
        telephone->SetNombreSousConteneurs(2);
        telephone->SetSousConteneurs(1, numeroTel);
        EXPECT_TRUE(ecrire(c));
        EXPECT_TRUE(ecrire(c));
    }
    {
        SCOPED_TRACE("éléments remplacés entre deux écritures");
        // the array's elements written through the serialiser put in their place (one that writes
        // each byte flipped), then as plain bytes again once the first one is put back
        const RefPtr<ISerialisateurParametre> octets(tableauBrut->SousParametreElements()->Serialisateur());
        const RefPtr<ISerialisateurParametre> inverses(NewObject<TOctetsInversesTest>());
        const auto ecrireSeul = [&](bool AInverses) {
            TypeFicheAPlatTest v = fiche(numero++);
            s->CopierValeur(&v, c->AdresseValeur(), false);
            TMemoryStream flux;
            std::unique_ptr<TBinaryFormatter, FreeObjectDeleter> f(NewObject<TBinaryFormatter>(QStringConverter::Utf8, &flux, false));
            s->EcrireValeur(c, f.get(), TFSTout::Classe(), false);
            if (AInverses)
                for (char& o : v.Brut) o = char(~o);
            EXPECT_EQ(flux.Bytes().toHex().toStdString(), Encoder(v).toHex().toStdString());
        };
        ecrireSeul(false);
        tableauBrut->SetSerialisateurElements(inverses.Get());
        ecrireSeul(true);
        ecrireSeul(true);
        tableauBrut->SetSerialisateurElements(octets.Get());
        ecrireSeul(false);
    }
    s->LibererConteneur(autre, true);
    s->LibererConteneur(c, true);
}

namespace {

// Reads two TypeFicheOctetsTest one after the other from AFlux through one container (the second
// string decoded where the first one lay), as a formatter of AEncodage reads them; ABloc: each
// under a block of its own, as a table reads its records.
struct TDeuxFiches
{
    TypeFicheOctetsTest Premiere, Seconde;
    QString Erreur;
};

TDeuxFiches LireDeuxFiches(TStream* AFlux, QStringConverter::Encoding AEncodage, bool ABloc = false)
{
    const RefPtr<ISerialisateurParametre> s = TTraitsSerialisation<TypeFicheOctetsTest>::Creer();
    std::unique_ptr<TBinaryFormatter, FreeObjectDeleter> f(NewObject<TBinaryFormatter>(AEncodage, AFlux, false));
    TConteneurParametre* c = s->CreerConteneur(QStringLiteral("v"));
    TDeuxFiches r;
    try {
        for (TypeFicheOctetsTest* fiche : {&r.Premiere, &r.Seconde}) {
            std::optional<TBlocOctetsLus> bloc;
            if (ABloc) bloc.emplace(f.get());
            s->LireValeur(c, f.get(), TFSTout::Classe(), false);
            s->CopierValeur(c->AdresseValeur(), fiche, false);
        }
    } catch (const Exception& E) {
        r.Erreur = E.Message();
    }
    s->LibererConteneur(c, true);
    return r;
}

} // namespace

// A record's string read where it lies in memory gives what the formatter's own read gives, in
// UTF-8 (short and long, accented, four-byte characters, invalid bytes, a leading byte-order
// mark) as in another encoding, into a string that held a longer one before; a length that is
// negative or beyond the bytes left is refused as the pipe's reader refuses it.
TEST(SerialisateurParametre, ChainesDUnRecordLuesEnMemoire)
{
    TypeFicheOctetsTest modele;
    modele.Ident = 5;
    modele.Telephone.Numero = "612345678";
    modele.Actif = true;
    modele.Date = 2.5;
    // the name lies after the identifier and the empty address: its length, then its bytes
    const QByteArray sansNom = Encoder(modele);
    const auto avecNom = [&](const QByteArray& ALongueur, const QByteArray& ANom) {
        return sansNom.left(8) + ALongueur + ANom + sansNom.mid(12);
    };
    const auto avecOctetsNom = [&](const QByteArray& ANom) { return avecNom(Le32(int32_t(ANom.size())), ANom); };
    const QByteArray longue = avecOctetsNom(QByteArray(40, 'L'));
    const QByteArray noms[] = {
        {},
        "Zo",
        "Nom1",
        "Nom1234",
        "Pr\xC3\xA9nom",
        "12 rue de la R\xC3\xA9publique",
        "abcdefghijklmnopqrstuvwxyz",
        "\xF0\x9F\x8E\x93 quatre octets",
        "\x80" "abc",
        "\xEF\xBB\xBF" "marque",
    };
    for (const auto& [encodage, bloc] : {std::pair{QStringConverter::Utf8, false}, std::pair{QStringConverter::Utf8, true},
                                        std::pair{QStringConverter::Latin1, false}, std::pair{QStringConverter::Latin1, true}}) {
        for (const QByteArray& nom : noms) {
            SCOPED_TRACE(nom.toHex().toStdString() + (encodage == QStringConverter::Utf8 ? " utf8" : " latin1")
                         + (bloc ? " bloc" : ""));
            const QByteArray octets = longue + avecOctetsNom(nom);
            TBytesStream memoire(octets);
            TDeuxFiches lues = LireDeuxFiches(&memoire, encodage, bloc);
            TFluxTube tube(octets);
            ASSERT_TRUE(tube.Ok());
            const TDeuxFiches parTube = LireDeuxFiches(tube.Flux(), encodage);
            ASSERT_TRUE(lues.Erreur.isEmpty()) << lues.Erreur.toStdString();
            ASSERT_TRUE(parTube.Erreur.isEmpty()) << parTube.Erreur.toStdString();
            EXPECT_EQ(memoire.Restant(), 0);
            QString attendu;
            if (encodage == QStringConverter::Latin1) attendu = QString::fromLatin1(nom);
            else if (nom.startsWith("\xEF\xBB\xBF")) attendu = QChar(0xFEFF) + QString::fromUtf8(nom.mid(3));
            else attendu = QString::fromUtf8(nom);
            EXPECT_EQ(lues.Premiere.Nom, QString(40, QChar(u'L')));
            EXPECT_EQ(lues.Seconde.Nom, attendu);
            EXPECT_EQ(parTube.Seconde.Nom, attendu);
            EXPECT_EQ(lues.Seconde.Telephone.Numero, modele.Telephone.Numero);
            EXPECT_EQ(lues.Seconde.Actif, modele.Actif);
            EXPECT_EQ(lues.Seconde.Date, modele.Date);
            // under a block, a UTF-8 name of one- to three-byte characters lies in it with the
            // record's byte arrays, closed by a zero as a string of its own
            const bool dansLeBloc = bloc && encodage == QStringConverter::Utf8 && !nom.isEmpty()
                                    && attendu.toUtf8() == nom && !nom.startsWith("\xF0");
            const auto memeBloc = [](TypeFicheOctetsTest& AFiche) {
                return static_cast<const QArrayData*>(AFiche.Nom.data_ptr().d_ptr())
                       == static_cast<const QArrayData*>(AFiche.Telephone.Numero.data_ptr().d_ptr());
            };
            EXPECT_EQ(memeBloc(lues.Seconde), dansLeBloc);
            EXPECT_EQ(memeBloc(lues.Premiere), bloc && encodage == QStringConverter::Utf8);
            if (!attendu.isEmpty()) {
                EXPECT_EQ(lues.Seconde.Nom.constData()[attendu.size()], QChar(0));
            }
        }
    }

    const QByteArray refuses[] = {
        avecNom(Le32(-1), "abc"),
        avecNom(Le32(4), "abc"),
        avecNom(Le32(0x7FFFFFFF), "abc"),
        avecNom(Le32(3), "ab"),
        sansNom.left(10),
    };
    for (const QByteArray& o : refuses) {
        SCOPED_TRACE(o.toHex().toStdString());
        // only the name's bytes after it: the rest of the record cut short
        const QByteArray octets = longue + o.left(std::min<qsizetype>(o.size(), 8 + 4 + 3));
        TFluxTube tube(octets);
        ASSERT_TRUE(tube.Ok());
        const QString attendue = LireDeuxFiches(tube.Flux(), QStringConverter::Utf8).Erreur;
        EXPECT_EQ(attendue, QStringLiteral("Erreur de lecture du flux"));
        // bytes with no room after them, so that reading past them is caught
        for (const bool bloc : {false, true}) {
            TBytesStream memoire(QByteArray(octets.constData(), octets.size()));
            EXPECT_EQ(LireDeuxFiches(&memoire, QStringConverter::Utf8, bloc).Erreur, attendue);
        }
    }
}

// A value its read refuses, read from memory (with or without a block), fails as from a pipe and
// leaves the stream just after that value, as the formatter's own reads leave it; the record
// read before it keeps its values, and the names on either side of an empty one are read as such.
TEST(SerialisateurParametre, ValeurRefuseeDUnRecordLuEnMemoire)
{
    TypeCouleurEntreOctetsTest modele;
    modele.Avant = QByteArray("\x01\x02\x03", 3);
    modele.Nom = QStringLiteral("Zoé");
    const QByteArray premiere = Encoder(modele);
    const qsizetype placeCouleur = 4 + modele.Avant.size();
    struct Cas
    {
        uint8_t couleur;
        bool refusee;
    };
    const Cas cas[] = {{0, false}, {3, false}, {4, true}, {0xFF, true}};
    const RefPtr<ISerialisateurParametre> s = TTraitsSerialisation<TypeCouleurEntreOctetsTest>::Creer();
    for (const Cas& k : cas) {
        SCOPED_TRACE(int(k.couleur));
        TypeCouleurEntreOctetsTest sansNom = modele;
        sansNom.Nom.clear();
        QByteArray seconde = Encoder(sansNom);
        seconde[placeCouleur] = char(k.couleur);
        const QByteArray octets = premiere + seconde + premiere;
        const auto lire = [&](TStream* AFlux, bool ABloc, QString& AErreur) {
            std::unique_ptr<TBinaryFormatter, FreeObjectDeleter> f(NewObject<TBinaryFormatter>(QStringConverter::Utf8, AFlux, false));
            TConteneurParametre* c = s->CreerConteneur(QStringLiteral("v"));
            std::vector<TypeCouleurEntreOctetsTest> lus;
            try {
                for (int i = 0; i < 3; ++i) {
                    std::optional<TBlocOctetsLus> bloc;
                    if (ABloc) bloc.emplace(f.get());
                    s->LireValeur(c, f.get(), TFSTout::Classe(), false);
                    lus.push_back(*static_cast<const TypeCouleurEntreOctetsTest*>(c->AdresseValeur()));
                }
            } catch (const Exception& E) {
                AErreur = E.Message();
            }
            s->LibererConteneur(c, true);
            return lus;
        };
        QString parTube;
        TFluxTube tube(octets);
        ASSERT_TRUE(tube.Ok());
        const auto lusParTube = lire(tube.Flux(), false, parTube);
        EXPECT_EQ(!parTube.isEmpty(), k.refusee);
        EXPECT_EQ(lusParTube.size(), k.refusee ? 1u : 3u);
        for (const bool bloc : {false, true}) {
            SCOPED_TRACE(bloc);
            TBytesStream memoire(QByteArray(octets.constData(), octets.size()));
            QString erreur;
            const auto lus = lire(&memoire, bloc, erreur);
            EXPECT_EQ(erreur, parTube);
            ASSERT_EQ(lus.size(), lusParTube.size());
            for (size_t i = 0; i < lus.size(); ++i) {
                EXPECT_EQ(lus[i].Avant, modele.Avant);
                EXPECT_EQ(lus[i].Nom, i == 1 ? QString() : modele.Nom);
                EXPECT_EQ(lus[i].Couleur, i == 1 ? TypeCouleurTest(k.couleur) : modele.Couleur);
            }
            EXPECT_EQ(memoire.GetPosition(), k.refusee ? premiere.size() + placeCouleur + 1 : octets.size());
        }
    }
}

// A record is written as its fields one after the other, each as its own serialiser writes it:
// plain fields by their bytes (those side by side at once), strings and byte arrays with their
// length, records nested flat or too deep to be, empty values included.
TEST(SerialisateurParametre, RecordEcritChampApresChamp)
{
    const auto le = [](auto AValeur) { return QByteArray(reinterpret_cast<const char*>(&AValeur), sizeof(AValeur)); };
    const auto tableau = [](const QByteArray& A) { return Le32(int32_t(A.size())) + A; };
    const auto fiche = [](const QString& ANom, const QByteArray& ABrut, const QByteArray& AProfond) {
        TypeFicheOctetsTest v;
        v.Ident = 0x01020304;
        v.Adresse.Valeur = QByteArray("\x00\xff", 2);
        v.Nom = ANom;
        v.Telephone = {"33", "612345678"};
        v.Actif = true;
        v.Brut = ABrut;
        v.Profond.N = -2;
        v.Profond.X.X.X.X.Valeur = AProfond;
        v.Date = 2.5;
        v.Code = 0xBEEF;
        v.Niveau = 9;
        v.Valide = true;
        v.Compte = -7;
        v.Mesure = {1, 2, 0x0304};
        return v;
    };
    struct Cas
    {
        const char* Nom;
        TypeFicheOctetsTest Valeur;
    };
    const Cas cas[] = {
        {"plein", fiche(QStringLiteral("Zoé"), QByteArray(300, 'b'), "p")},
        {"vides", fiche(QString(), QByteArray(), QByteArray())},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Nom);
        const TypeFicheOctetsTest& v = c.Valeur;
        const QByteArray attendu = le(v.Ident) + tableau(v.Adresse.Valeur) + tableau(v.Nom.toUtf8()) +
                                   tableau(v.Telephone.Indicatif) + tableau(v.Telephone.Numero) + le(uint8_t(1)) +
                                   tableau(v.Brut) + le(v.Profond.N) + tableau(v.Profond.X.X.X.X.Valeur) + le(v.Date) +
                                   le(v.Code) + le(v.Niveau) + le(uint8_t(1)) + le(v.Compte) + le(v.Mesure.Unite) +
                                   le(v.Mesure.Precision) + le(v.Mesure.Valeur);
        EXPECT_EQ(Encoder(v).toHex(), attendu.toHex());
        EXPECT_EQ(AllerRetour(v).Brut, v.Brut);
    }
    // a deep record between byte arrays, and an enumeration between a byte array and a string
    TypeEntreProfondsTest entre;
    entre.Profond.N = 3;
    entre.Profond.X.X.X.X.Valeur = "xyz";
    entre.A = "a";
    EXPECT_EQ(Encoder(entre).toHex(), (le(int16_t(3)) + tableau("xyz") + tableau("a") + tableau({})).toHex());
    TypeCouleurEntreOctetsTest couleur;
    couleur.Avant = "av";
    couleur.Couleur = TypeCouleurTest::ctBleu;
    couleur.Nom = QStringLiteral("é");
    EXPECT_EQ(Encoder(couleur).toHex(), (tableau("av") + le(uint8_t(2)) + tableau("\xc3\xa9")).toHex());
}

// A record written in place into a memory stream gives the bytes that the formatter's own writes
// give through a stream that is not a memory one, wherever the stream stands: empty, its room
// running out within the record, or before its end (the bytes after the record kept as a write
// over them leaves them); strings long, with surrogates, or in Latin-1 included.
TEST(SerialisateurParametre, RecordEcritEnPlaceCommeParLesEcrituresDuFormateur)
{
    const RefPtr<ISerialisateurParametre> s = SerialisateurDe<TypeFicheOctetsTest>(nullptr);
    const auto ecrire = [&](const TypeFicheOctetsTest& AValeur, TStream* AFlux, QStringConverter::Encoding AEncodage) {
        std::unique_ptr<TBinaryFormatter, FreeObjectDeleter> f(NewObject<TBinaryFormatter>(AEncodage, AFlux, false));
        TConteneurParametre* c = s->CreerConteneur(QStringLiteral("v"));
        s->CopierValeur(&AValeur, c->AdresseValeur(), false);
        s->EcrireValeur(c, f.get(), TFSTout::Classe(), false);
        s->LibererConteneur(c, false);
    };
    const auto fiche = [](const QString& ANom) {
        TypeFicheOctetsTest v;
        v.Ident = 0x01020304;
        v.Adresse.Valeur = "ad";
        v.Nom = ANom;
        v.Telephone = {"33", "612345678"};
        v.Actif = true;
        v.Brut = QByteArray(40, 'b');
        v.Profond.N = -2;
        v.Profond.X.X.X.X.Valeur = "p";
        v.Date = 2.5;
        v.Code = 0xBEEF;
        v.Mesure = {1, 2, 0x0304};
        return v;
    };
    const QString noms[] = {QStringLiteral("Zoé"), QString(300, u'é'), QStringLiteral("a\U0001F600b"),
                            QString(QChar(0xD800)) + u'x', QString()};
    const QStringConverter::Encoding encodages[] = {QStringConverter::Utf8, QStringConverter::Latin1};
    const struct
    {
        const char* nom;
        qsizetype avant;   // the bytes the stream holds before the record
        int64_t position;
    } places[] = {{"flux vide", 0, 0}, {"place épuisée dans le record", 250, 250}, {"avant la fin", 1000, 3}};
    for (const QStringConverter::Encoding e : encodages)
        for (const QString& nom : noms) {
            const TypeFicheOctetsTest v = fiche(nom);
            QBuffer appareil;
            appareil.open(QIODevice::ReadWrite);
            TDeviceStream parAppareil(&appareil);
            ecrire(v, &parAppareil, e);
            const QByteArray attendu = appareil.data();
            ASSERT_FALSE(attendu.isEmpty());
            for (const auto& p : places) {
                SCOPED_TRACE(std::string(p.nom) + " / " + std::to_string(nom.size()) + " / " + std::to_string(int(e)));
                TMemoryStream m;
                const QByteArray avant(p.avant, 'z');
                m.Write(avant.constData(), avant.size());
                m.Seek(p.position, TSeekOrigin::soBeginning);
                ecrire(v, &m, e);
                QByteArray r = avant.left(qsizetype(p.position)) + attendu;
                if (r.size() < avant.size()) r += avant.mid(r.size());
                EXPECT_EQ(m.Bytes().toHex(), r.toHex());
                EXPECT_EQ(m.GetPosition(), p.position + attendu.size());
            }
        }
}

namespace {
// Every field of the test record holding a value.
TypeFicheOctetsTest FicheOctetsPleine()
{
    TypeFicheOctetsTest plein;
    plein.Ident = 7;
    plein.Adresse.Valeur = QByteArray("\x00\x01\xff", 3);
    plein.Nom = QStringLiteral("Zoé");
    plein.Telephone = {"33", "612345678"};
    plein.Actif = true;
    plein.Brut = QByteArray(300, 'b');
    plein.Profond.N = -3;
    plein.Profond.X.X.X.X.Valeur = "p";
    plein.Date = 10.5;
    plein.Code = 2;
    plein.Niveau = 3;
    plein.Valide = true;
    plein.Compte = -4;
    plein.Mesure = {5, 6, 7};
    return plein;
}
} // namespace

// A record emptied in place (before it is written again, or released) is left as its fields'
// serialisers leave them: zero, empty strings and byte arrays, nested records emptied too, the
// one nested beyond the flat layout as well; the values it shared keep their bytes elsewhere.
TEST(SerialisateurParametre, RecordVideEnPlace)
{
    const TypeFicheOctetsTest plein = FicheOctetsPleine();
    const QByteArray encodePlein = Encoder(plein);
    const QByteArray encodeVide = Encoder(TypeFicheOctetsTest{});
    const RefPtr<ISerialisateurParametre> s = TTraitsSerialisation<TypeFicheOctetsTest>::Creer();
    for (const bool liberer : {false, true}) {
        SCOPED_TRACE(liberer);
        TypeFicheOctetsTest v = plein;
        s->EffacerValeur(&v, liberer);
        EXPECT_EQ(Encoder(v), encodeVide);
        EXPECT_TRUE(v.Nom.isEmpty());
        EXPECT_TRUE(v.Brut.isEmpty());
        EXPECT_TRUE(v.Profond.X.X.X.X.Valeur.isEmpty());
        EXPECT_EQ(Encoder(plein), encodePlein);
        // emptied again, and filled again afterwards
        s->EffacerValeur(&v, liberer);
        EXPECT_EQ(Encoder(v), encodeVide);
        s->CopierValeur(&plein, &v, true);
        EXPECT_EQ(Encoder(v), encodePlein);
    }
}

namespace {
// The value emptied in place holds, byte for byte, what a value made anew over the same bytes
// holds: its fields emptied, and the bytes between them (and past the last) left as they were.
template <typename T>
void VerifierVideOctetParOctet(const T& APlein)
{
    const RefPtr<ISerialisateurParametre> s = TTraitsSerialisation<T>::Creer();
    for (const bool liberer : {false, true}) {
        SCOPED_TRACE(liberer);
        alignas(T) unsigned char place[sizeof(T)];
        alignas(T) unsigned char neuf[sizeof(T)];
        std::memset(place, 0xAB, sizeof(T));
        std::memset(neuf, 0xAB, sizeof(T));
        T* v = new (place) T;
        T* attendu = new (neuf) T;
        s->CopierValeur(&APlein, v, true);
        s->EffacerValeur(v, liberer);
        EXPECT_EQ(QByteArray::fromRawData(reinterpret_cast<const char*>(place), sizeof(T)).toHex(),
                  QByteArray::fromRawData(reinterpret_cast<const char*>(neuf), sizeof(T)).toHex());
        v->~T();
        attendu->~T();
    }
}
} // namespace

TEST(SerialisateurParametre, RecordVideEnPlaceSansToucherAuReste)
{
    const TypeFicheOctetsTest fiche = FicheOctetsPleine();
    {
        SCOPED_TRACE("fiche");
        VerifierVideOctetParOctet(fiche);
    }
    TypeChampsEspacesTest espaces;
    espaces.A = 0xFF;
    espaces.B = 0xFFFFFFFF;
    espaces.C = 0xFFFF;
    espaces.Nom = QStringLiteral("n");
    espaces.D = true;
    espaces.E = ~uint64_t(0);
    espaces.F = -1;
    espaces.G = -1.5;
    {
        SCOPED_TRACE("espaces");
        VerifierVideOctetParOctet(espaces);
    }
}

// A record of plain fields, strings and byte arrays moves by its bytes: a value read from memory
// (its arrays in a block) changes places byte for byte with a bare value, which then holds it
// whole while the container reads the next record over what it received; a record with a field
// of another kind does not move so.
TEST(SerialisateurParametre, ValeursDeplaceesParLeursOctets)
{
    const auto record = [](const RefPtr<ISerialisateurParametre>& S) {
        return dynamic_cast<TSerialisateurParametreRecord*>(S.Get());
    };
    EXPECT_FALSE(record(TTraitsSerialisation<TypePointTest>::Creer())->ValeurDeplacable());
    EXPECT_FALSE(record(TTraitsSerialisation<TypeExterieurEnPlaceTest>::Creer())->ValeurDeplacable());

    const RefPtr<ISerialisateurParametre> s = TTraitsSerialisation<TypeFicheAPlatTest>::Creer();
    TSerialisateurParametreRecord* r = record(s);
    ASSERT_TRUE(r->ValeurDeplacable());
    ASSERT_EQ(r->Stockage().Taille, int32_t(sizeof(TypeFicheAPlatTest)));
    TypeFicheAPlatTest fiches[3];
    for (int32_t k = 0; k < 3; ++k) {
        fiches[k].Ident = uint32_t(10 + k);
        fiches[k].Adresse.Valeur = QByteArray(5 + k, char('a' + k));
        fiches[k].Telephone = {QByteArray::number(33 + k), QByteArray(9 + k, '6')};
        fiches[k].Brut = k == 1 ? QByteArray() : QByteArray(40 * k + 3, 'b');
    }
    const QByteArray octets = Encoder(fiches[0]) + Encoder(fiches[1]) + Encoder(fiches[2]);
    TBytesStream flux(octets);
    std::unique_ptr<TBinaryFormatter, FreeObjectDeleter> f(NewObject<TBinaryFormatter>(QStringConverter::Utf8, &flux, false));
    TConteneurParametre* c = s->CreerConteneur(QStringLiteral("v"));
    alignas(TypeFicheAPlatTest) unsigned char places[2][sizeof(TypeFicheAPlatTest)];
    for (auto& p : places) r->Stockage().Construire(p);
    const auto echanger = [&](unsigned char* APlace) {
        auto* v = static_cast<unsigned char*>(c->AdresseValeur());
        for (size_t k = 0; k < sizeof(TypeFicheAPlatTest); ++k) std::swap(v[k], APlace[k]);
    };
    const auto memes = [](const TypeFicheAPlatTest& A, const TypeFicheAPlatTest& B) {
        return A.Ident == B.Ident && A.Adresse.Valeur == B.Adresse.Valeur && A.Telephone.Indicatif == B.Telephone.Indicatif
               && A.Telephone.Numero == B.Telephone.Numero && A.Brut == B.Brut;
    };
    for (int32_t k = 0; k < 3; ++k) {
        {
            const TBlocOctetsLus bloc(f.get());
            s->LireValeur(c, f.get(), TFSTout::Classe(), false);
        }
        echanger(places[k % 2]);
        EXPECT_TRUE(memes(*reinterpret_cast<const TypeFicheAPlatTest*>(places[k % 2]), fiches[k])) << k;
        if (k > 0) {
            EXPECT_TRUE(memes(*reinterpret_cast<const TypeFicheAPlatTest*>(places[(k + 1) % 2]), fiches[k - 1])) << k;
        }
    }
    for (auto& p : places) r->Stockage().Detruire(p);
    s->LibererConteneur(c, true);
}

TEST(SerialisateurParametre, TickCounts)
{
    using G = TypeGenreConversionTickCountRel;
    // Rounding to the precision, half up.
    EXPECT_EQ(TSerialisateurParametreTickCountRel::DepuisFlux(G::gctRelatifAMaintenant, 1000, 12499, 0, 0), 12000);
    EXPECT_EQ(TSerialisateurParametreTickCountRel::DepuisFlux(G::gctRelatifAMaintenant, 1000, 12500, 0, 0), 13000);
    // A delay from now crosses clocks that started at different times.
    const int64_t chezLEmetteur = 1000000, chezLeRecepteur = 50;
    const int64_t flux = TSerialisateurParametreTickCountRel::VersFlux(G::gctRelatifAMaintenant, chezLEmetteur + 5000,
                                                                       chezLEmetteur, 0);
    EXPECT_EQ(flux, 5000);
    EXPECT_EQ(TSerialisateurParametreTickCountRel::DepuisFlux(G::gctRelatifAMaintenant, 0, flux, chezLeRecepteur, 0),
              chezLeRecepteur + 5000);
    // An absolute time: the same UTC instant on both sides.
    const int64_t abs = TSerialisateurParametreTickCountRel::VersFlux(G::gctTickCountAbsolu, 700, 500, 10000000);
    EXPECT_EQ(abs, 10000200);
    EXPECT_EQ(TSerialisateurParametreTickCountRel::DepuisFlux(G::gctTickCountAbsolu, 0, abs, 900, 10000000), 1100);
    // Any value from a peer converts without overflow.
    EXPECT_NO_FATAL_FAILURE(TSerialisateurParametreTickCountRel::DepuisFlux(G::gctTickCountAbsolu, -1,
                                                                            INT64_MAX, INT64_MAX, INT64_MIN));

    // Through the serialiser, with this machine's clock: a delay of 5 s comes back as 5 s.
    const TTickCountRelatif echeance{TickCourantMs() + 5000};
    const QByteArray octets = Encoder(echeance);
    int64_t delai = 0;
    memcpy(&delai, octets.constData(), 8);
    EXPECT_NEAR(double(delai), 5000.0, 1000.0);
    const TTickCountRelatif relu = AllerRetour(echeance);
    EXPECT_NEAR(double(relu.Valeur), double(echeance.Valeur), 1000.0);
    using Arrondi = TTickCountTransmis<G::gctRelatifAMaintenant, 1000>;
    EXPECT_EQ(AllerRetour(Arrondi{TickCourantMs()}).Valeur % 1000, 0u);
}

TEST(SerialisateurParametre, FormesDesSerialisateurs)
{
    auto ecrireLire = [](ISerialisateurParametre* AS, TypeClasseFormatSerialisation AFormat) {
        std::unique_ptr<TBinaryFormatter, FreeObjectDeleter> f(NewObject<TBinaryFormatter>());
        f->SerialiserInterface(AS, AFormat);
        f->GetFlux()->SetPosition(0);
        return f->DeserialiserInterfaceDe<ISerialisateurParametre>(AFormat);
    };
    const RefPtr<ISerialisateurParametre> tick(NewObject<TSerialisateurParametreTickCountRel>(
        TypeGenreConversionTickCountRel::gctRelatifAMaintenant, 1000));
    const RefPtr<ISerialisateurParametre> tickRelu = ecrireLire(tick.Get(), TFSTout::Classe());
    auto* relu = dynamic_cast<TSerialisateurParametreTickCountRel*>(tickRelu.Get());
    ASSERT_NE(relu, nullptr);
    EXPECT_EQ(relu->Genre, TypeGenreConversionTickCountRel::gctRelatifAMaintenant);
    EXPECT_EQ(relu->Precision, 1000);

    for (TypeClasseFormatSerialisation format : {TFSTout::Classe(), TFSSerialisationGeneriqueV1::Classe()}) {
        for (const RefPtr<ISerialisateurParametre>& s :
             {TTraitsSerialisation<TypePointTest>::Creer(), TTraitsSerialisation<QList<QString>>::Creer(),
              TTraitsSerialisation<RefPtr<IValeurTest>>::Creer(), TTraitsSerialisation<double>::Creer()}) {
            const RefPtr<ISerialisateurParametre> r = ecrireLire(s.Get(), format);
            ASSERT_TRUE(r);
            EXPECT_TRUE(dynamic_cast<TSerialisateurParametre*>(s.Get())->EstIdentiqueA(r.Get()))
                << dynamic_cast<TObject*>(s.Get())->ClassName().toStdString() << " " << format->Nom;
            // A serialiser read from a peer holds no local type: it cannot carry values.
            if (dynamic_cast<TSerialisateurParametreRecord*>(r.Get())) {
                EXPECT_THROW(r->CreerConteneur(QStringLiteral("x")), Exception);
            }
        }
    }
}

} // namespace

struct TypeSecretTest
{
    QString Login;
    int32_t Mode = 0;
};
VW_RECORD_INVOCABLE(TypeSecretTest, Login, Mode)

struct TypeCompteTest
{
    int32_t Numero = 0;
    TypeSecretTest SecretAuthentification;
};
VW_RECORD_INVOCABLE(TypeCompteTest, Numero, SecretAuthentification)

// One declaration gives both the serialiser of remote calls and the field information.
TEST(DeclarationRecord, UneDeclarationPourLesChampsEtLeSerialisateur)
{
    const auto infos = TInfosChamps::Pour<TypeCompteTest>();
    const TInfoChamp* login = infos->GetInfoChamp(QStringLiteral("SecretAuthentification.Login"));
    ASSERT_TRUE(login);
    EXPECT_EQ(login->FOffset, int32_t(offsetof(TypeCompteTest, SecretAuthentification) + offsetof(TypeSecretTest, Login)));
    const auto comp = TComparateurChamps::CreerDepuisChamps({QStringLiteral("SecretAuthentification.Login^"),
                                                             QStringLiteral("!Numero")},
                                                            infos.get());
    TypeCompteTest a, b;
    a.SecretAuthentification.Login = QStringLiteral("Élodie");
    b.SecretAuthentification.Login = QStringLiteral("elodie");
    a.Numero = 1;
    b.Numero = 2;
    EXPECT_GT(comp->ComparerArticles(&a, &b), 0);

    const RefPtr<ISerialisateurParametre> s = TTraitsSerialisation<TypeCompteTest>::Creer();
    ASSERT_TRUE(s);
    const auto point = TInfosChamps::Pour<TypePointTest>();
    EXPECT_EQ(point->NomsChamps(0).size(), 4);
    EXPECT_EQ(point->GetInfoChamp(QStringLiteral("objet"))->FSize, -1) << "a field whose type has no description";
}
