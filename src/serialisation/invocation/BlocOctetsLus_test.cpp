#include "serialisation/invocation/BlocOctetsLus.h"
#include "serialisation/BinaryFormatter.h"
#include "serialisation/invocation/DeclarationService.h"
#include "serialisation/invocation/EncodageEssai_testsupport.h"
#include "testing/OctetsBinaires.h"
#include <gtest/gtest.h>
#include <functional>
#include <type_traits>
#include <utility>
#include <vector>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

// The kinds of byte fields a stored record holds, beside lists of bytes that are not QByteArray
// values and must keep their own storage.
struct TypeChampsOctetsTest
{
    QByteArray A;
    QString Texte;
    QByteArray B;
    std::vector<uint8_t> Vecteur;
    QList<uint8_t> Liste;
    QList<QByteArray> Blocs;
    QByteArray C;
};
VW_RECORD_INVOCABLE(TypeChampsOctetsTest, A, Texte, B, Vecteur, Liste, Blocs, C)

namespace {

// Reads one record with a block in force for its formatter (or, ABlocAilleurs, for another one).
TypeChampsOctetsTest LireChampsOctets(const QByteArray& AOctets, bool ABlocAilleurs = false)
{
    const RefPtr<ISerialisateurParametre> s = TTraitsSerialisation<TypeChampsOctetsTest>::Creer();
    TBytesStream flux(AOctets);
    std::unique_ptr<TBinaryFormatter, FreeObjectDeleter> f(NewObject<TBinaryFormatter>(QStringConverter::Utf8, &flux, false));
    std::unique_ptr<TBinaryFormatter, FreeObjectDeleter> autre(NewObject<TBinaryFormatter>());
    TConteneurParametre* c = s->CreerConteneur(QStringLiteral("v"));
    TypeChampsOctetsTest r;
    try {
        const TBlocOctetsLus bloc(ABlocAilleurs ? autre.get() : f.get());
        s->LireValeur(c, f.get(), TFSTout::Classe(), false);
        s->CopierValeur(c->AdresseValeur(), &r, false);
        // each array's element and index left on its last byte, as the element loop leaves them
        for (const auto& [champ, octets] : {std::pair{0, &std::as_const(r.A)}, std::pair{2, &std::as_const(r.B)},
                                            std::pair{6, &std::as_const(r.C)}}) {
            TConteneurParametre* tableau = c->GetSousConteneurs(champ);
            if (octets->isEmpty()) continue;
            EXPECT_EQ(*static_cast<const char*>(tableau->GetSousConteneurs(0)->AdresseValeur()), octets->back());
            EXPECT_EQ(*static_cast<const int32_t*>(tableau->GetSousConteneurs(1)->AdresseValeur()), octets->size() - 1);
        }
    } catch (...) {
        s->LibererConteneur(c, true);
        throw;
    }
    s->LibererConteneur(c, true);
    EXPECT_EQ(flux.Restant(), 0);
    return r;
}

template <typename TA, typename TB>
bool MemeBloc(TA& A, TB& B)
{
    return static_cast<const QArrayData*>(A.data_ptr().d_ptr()) == static_cast<const QArrayData*>(B.data_ptr().d_ptr());
}

} // namespace

// The non-empty QByteArray fields and the string of a record read under a block share one
// allocation, each closed by a zero; the other lists keep their own, as does a string with no
// room left for it. Each array or string stays an independent value: a change to one leaves the
// others, and the last one released still holds its bytes.
TEST(BlocOctetsLus, ChampsDUnRecordDansUnBloc)
{
    const QByteArray grand(70 * 1024, 'g');
    struct Cas
    {
        const char* nom;
        TypeChampsOctetsTest valeur;
        bool partage;   // the non-empty ones of A, B and C in one block
        bool texteDansLeBloc;
    };
    const Cas cas[] = {
        {"tous", {QByteArray("\x01\x00\x02", 3), QStringLiteral("Élise"), QByteArray(40, 'b'), {1, 2}, {3, 4},
                  {QByteArray("ab"), QByteArray(), QByteArray("c")}, QByteArray("zz")}, true, true},
        {"vides au milieu", {QByteArray("a"), QString(), QByteArray(), {}, {}, {}, QByteArray(1, '\0')}, true, false},
        {"un seul", {QByteArray(), QString(), QByteArray("seul"), {}, {}, {}, QByteArray()}, false, false},
        {"texte sur place impaire", {QByteArray("ab"), QStringLiteral("x"), QByteArray("c"), {}, {}, {}, QByteArray()},
         true, true},
        {"bloc fait pour le texte", {QByteArray(), QStringLiteral("Zoé"), QByteArray(), {}, {}, {}, QByteArray("c")},
         false, true},
        // two bytes of room a byte: a long name has none, the arrays after it still share
        {"texte trop long", {QByteArray("a"), QString(60, QChar(u'n')), QByteArray("b"), {}, {}, {}, QByteArray("c")},
         true, false},
        {"record trop grand", {QByteArray("a"), QStringLiteral("abc"), grand, {}, {}, {}, QByteArray("c")}, false, false},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.nom);
        const QByteArray encode = EssaiSerialisation::Encoder(k.valeur);
        TypeChampsOctetsTest r = LireChampsOctets(encode);
        EXPECT_EQ(r.A, k.valeur.A);
        EXPECT_EQ(r.Texte, k.valeur.Texte);
        EXPECT_EQ(r.B, k.valeur.B);
        EXPECT_EQ(r.Vecteur, k.valeur.Vecteur);
        EXPECT_EQ(r.Liste, k.valeur.Liste);
        EXPECT_EQ(r.Blocs, k.valeur.Blocs);
        EXPECT_EQ(r.C, k.valeur.C);
        if (!r.A.isEmpty() && !r.C.isEmpty()) {
            EXPECT_EQ(MemeBloc(r.A, r.C), k.partage);
        }
        if (!r.A.isEmpty() && !r.B.isEmpty()) {
            EXPECT_EQ(MemeBloc(r.A, r.B), k.partage);
        }
        if (!r.Texte.isEmpty()) {
            EXPECT_EQ(r.Texte.constData()[r.Texte.size()], QChar(0));
            QByteArray& voisin = !r.A.isEmpty() ? r.A : !r.B.isEmpty() ? r.B : r.C;
            EXPECT_EQ(MemeBloc(r.Texte, voisin), k.texteDansLeBloc);
        }
        for (QByteArray* o : {&r.A, &r.B, &r.C}) {
            if (!o->isEmpty()) {
                EXPECT_EQ(o->constData()[o->size()], '\0');
            }
        }
        EXPECT_EQ(EssaiSerialisation::Encoder(r), encode);

        // changed in place, appended to, released: the others keep their bytes
        if (!r.A.isEmpty()) r.A[0] = 'X';
        r.B.append("suite");
        r.Texte.append(QStringLiteral("-Marie"));
        EXPECT_EQ(r.C, k.valeur.C);
        EXPECT_EQ(r.B, k.valeur.B + "suite");
        EXPECT_EQ(r.Texte, k.valeur.Texte + QStringLiteral("-Marie"));
        r.A = QByteArray();
        r.B = QByteArray();
        r.Texte = QString();
        r.C.append('!');
        EXPECT_EQ(r.C, k.valeur.C + "!");
    }
}

// What was read into a block, left alone in it (every other value released), is an ordinary
// value of its own: it grows, shrinks and is rewritten by Qt as any, within the block's
// allocation (a string sees the block's room in its units, a byte array sees less), whether it
// lies first, after others, or where a byte array's count of the room is behind it.
TEST(BlocOctetsLus, SeulDansSonBloc)
{
    const TypeChampsOctetsTest v{QByteArray(21, 'a'), QStringLiteral("Élise-Marie"), QByteArray(40, 'b'), {}, {},
                                 {}, QByteArray("cc")};
    const QByteArray encode = EssaiSerialisation::Encoder(v);
    // the block's header never claims more room than was allocated, in a string's units
    const auto piece = [](const QArrayData* d) {
#if defined(__GLIBC__)
        EXPECT_GE(malloc_usable_size(const_cast<QArrayData*>(d)), 16 + 2 * size_t(d->alloc + 1));
#else
        (void)d;
#endif
    };
    const std::pair<const char*, std::function<void(QByteArray&)>> surOctets[] = {
        {"ajout long", [](QByteArray& o) { o.append(QByteArray(300, 'x')); }},
        {"ajout court", [](QByteArray& o) { o.append('y'); }},
        {"en tête", [](QByteArray& o) { o.prepend("tete"); }},
        {"insertion", [](QByteArray& o) { o.insert(1, "ins"); }},
        {"agrandi", [](QByteArray& o) { o.resize(o.size() + 50, 'r'); }},
        {"réduit puis ajout", [](QByteArray& o) { o.resize(1); o.append("zz"); }},
        {"réservé", [](QByteArray& o) { o.reserve(500); o.append("res"); }},
        {"resserré", [](QByteArray& o) { o.squeeze(); o.append('s'); }},
        {"réécrit", [](QByteArray& o) { o = "une autre valeur plus longue que la premiere, et encore"; }},
        {"début ôté puis ajout", [](QByteArray& o) { o.remove(0, 1); o.append("fin"); }},
        {"remplacé", [](QByteArray& o) { o.replace(0, 1, "remplacement"); }},
        {"changé sur place", [](QByteArray& o) { o.data()[0] = 'Z'; }},
    };
    const std::pair<const char*, std::function<void(QString&)>> surTexte[] = {
        {"ajout long", [](QString& t) { t.append(QString(300, QChar(u'x'))); }},
        {"ajout court", [](QString& t) { t.append(QChar(u'y')); }},
        {"en tête", [](QString& t) { t.prepend(QStringLiteral("tête")); }},
        {"insertion", [](QString& t) { t.insert(1, QStringLiteral("ins")); }},
        {"agrandi", [](QString& t) { t.resize(t.size() + 50, QChar(u'r')); }},
        {"réduit puis ajout", [](QString& t) { t.resize(1); t.append(QStringLiteral("zz")); }},
        {"réservé", [](QString& t) { t.reserve(500); t.append(QStringLiteral("res")); }},
        {"resserré", [](QString& t) { t.squeeze(); t.append(QChar(u's')); }},
        {"début ôté puis ajout", [](QString& t) { t.remove(0, 1); t.append(QStringLiteral("fin")); }},
        {"remplacé", [](QString& t) { t.replace(0, 1, QStringLiteral("remplacement")); }},
        {"changé sur place", [](QString& t) { t.data()[0] = u'Z'; }},
    };
    // A value left alone in the block, changed, is what a plain copy of it becomes.
    const auto commeUneCopie = [](auto& ASeul, const auto& AOperation) {
        ASSERT_TRUE(ASeul.isDetached());
        std::remove_reference_t<decltype(ASeul)> attendu(ASeul.constData(), ASeul.size());
        AOperation(ASeul);
        AOperation(attendu);
        EXPECT_EQ(ASeul, attendu);
        EXPECT_EQ(ASeul.constData()[ASeul.size()], std::remove_cvref_t<decltype(*ASeul.constData())>(0));
    };
    for (const auto& [nom, operation] : surOctets) {
        for (QByteArray TypeChampsOctetsTest::*champ : {&TypeChampsOctetsTest::A, &TypeChampsOctetsTest::B,
                                                       &TypeChampsOctetsTest::C}) {
            SCOPED_TRACE(std::string(nom) + (champ == &TypeChampsOctetsTest::A   ? " A"
                                             : champ == &TypeChampsOctetsTest::B ? " B"
                                                                                 : " C"));
            TypeChampsOctetsTest r = LireChampsOctets(encode);
            ASSERT_TRUE(MemeBloc(r.A, r.C));
            ASSERT_TRUE(MemeBloc(r.A, r.Texte));
            piece(r.A.data_ptr().d_ptr());
            QByteArray seul = std::exchange(r.*champ, QByteArray());
            r = TypeChampsOctetsTest();
            commeUneCopie(seul, operation);
        }
    }
    for (const auto& [nom, operation] : surTexte) {
        SCOPED_TRACE(nom);
        TypeChampsOctetsTest r = LireChampsOctets(encode);
        ASSERT_TRUE(MemeBloc(r.A, r.Texte));
        QString seul = std::exchange(r.Texte, QString());
        r = TypeChampsOctetsTest();
        commeUneCopie(seul, operation);
    }
}

// A block serves only the formatter it was made for.
TEST(BlocOctetsLus, SeulementPourSonFormateur)
{
    const TypeChampsOctetsTest v{QByteArray("a"), QString(), QByteArray("b"), {}, {}, {}, QByteArray("c")};
    TypeChampsOctetsTest r = LireChampsOctets(EssaiSerialisation::Encoder(v), true);
    EXPECT_EQ(r.A, v.A);
    EXPECT_EQ(r.C, v.C);
    EXPECT_FALSE(MemeBloc(r.A, r.C));
}

// A stream cut short, or a count beyond what remains, is refused as without a block, and what
// was read is released.
TEST(BlocOctetsLus, FluxCourtRefuse)
{
    const TypeChampsOctetsTest v{QByteArray("abc"), QString(), QByteArray("defgh"), {}, {}, {}, QByteArray("ij")};
    const QByteArray encode = EssaiSerialisation::Encoder(v);
    QByteArray compteExcessif = encode;
    compteExcessif.replace(0, 4, Le32(encode.size()));
    for (const QByteArray& flux : {encode.left(2), encode.left(5), encode.left(encode.size() - 1), compteExcessif}) {
        SCOPED_TRACE(flux.size());
        QString sansBloc, avecBloc;
        try {
            LireChampsOctets(flux, true);
        } catch (const Exception& E) {
            sansBloc = E.Message();
        }
        try {
            LireChampsOctets(flux);
        } catch (const Exception& E) {
            avecBloc = E.Message();
        }
        EXPECT_FALSE(avecBloc.isEmpty());
        EXPECT_EQ(avecBloc, sansBloc);
    }
}

// A formatter that reads records one after the other (a table's) puts several of them into one
// block from its second record on; its first one, as a lone record, keeps a block of its own
// size. Each value stays independent, and the last block goes with its last value once the
// formatter is gone.
TEST(BlocOctetsLus, RecordsSuccessifsDUnFormateur)
{
    const RefPtr<ISerialisateurParametre> s = TTraitsSerialisation<TypeChampsOctetsTest>::Creer();
    auto* flux = NewObject<TMemoryStream>();
    std::unique_ptr<TBinaryFormatter, FreeObjectDeleter> f(NewObject<TBinaryFormatter>(QStringConverter::Utf8, flux, true));
    TConteneurParametre* c = s->CreerConteneur(QStringLiteral("v"));
    const auto valeur = [](int32_t I) {
        return TypeChampsOctetsTest{QByteArray(1 + I % 7, char('a' + I % 26)), QStringLiteral("Zoé %1").arg(I),
                                    I % 3 == 0 ? QByteArray() : QByteArray(20, 'b'), {}, {}, {}, QByteArray::number(I)};
    };
    constexpr int32_t Nombre = 40;
    std::vector<TypeChampsOctetsTest> lus(Nombre);
    for (int32_t i = 0; i < Nombre; ++i) {
        flux->Reinitialiser(EssaiSerialisation::Encoder(valeur(i)));
        {
            const TBlocOctetsLus bloc(f.get());
            s->LireValeur(c, f.get(), TFSTout::Classe(), false);
        }
        EXPECT_EQ(flux->Restant(), 0);
        s->CopierValeur(c->AdresseValeur(), &lus[size_t(i)], false);
    }
    s->LibererConteneur(c, true);
    std::vector<const QArrayData*> blocs;
    for (int32_t i = 0; i < Nombre; ++i) {
        SCOPED_TRACE(i);
        const TypeChampsOctetsTest v = valeur(i);
        TypeChampsOctetsTest& r = lus[size_t(i)];
        EXPECT_EQ(r.A, v.A);
        EXPECT_EQ(r.Texte, v.Texte);
        EXPECT_EQ(r.B, v.B);
        EXPECT_EQ(r.C, v.C);
        EXPECT_TRUE(MemeBloc(r.A, r.Texte));
        EXPECT_TRUE(MemeBloc(r.A, r.C));
        EXPECT_EQ(r.C.constData()[r.C.size()], '\0');
        if (blocs.empty() || blocs.back() != r.A.data_ptr().d_ptr()) blocs.push_back(r.A.data_ptr().d_ptr());
    }
    EXPECT_FALSE(MemeBloc(lus[0].A, lus[1].A));
    EXPECT_TRUE(MemeBloc(lus[1].A, lus[2].A));
    EXPECT_LE(blocs.size(), size_t(1 + Nombre / 8));

    // changed, appended to, released: the other records keep their bytes
    lus[5].A[0] = 'X';
    lus[6].Texte.append(QStringLiteral("-Marie"));
    lus[7] = TypeChampsOctetsTest();
    for (int32_t i = 1; i < Nombre; ++i) {
        SCOPED_TRACE(i);
        const TypeChampsOctetsTest v = valeur(i);
        if (i == 7) continue;
        EXPECT_EQ(lus[size_t(i)].A, i == 5 ? QByteArray("X") + v.A.mid(1) : v.A);
        EXPECT_EQ(lus[size_t(i)].Texte, i == 6 ? v.Texte + QStringLiteral("-Marie") : v.Texte);
        EXPECT_EQ(lus[size_t(i)].C, v.C);
    }
    // the formatter gone, a value left alone in the last block is a value of its own
    f.reset();
    QByteArray seul = std::exchange(lus.back().C, QByteArray());
    lus.clear();
    EXPECT_TRUE(seul.isDetached());
    seul.append("suite");
    EXPECT_EQ(seul, QByteArray::number(Nombre - 1) + "suite");
}
