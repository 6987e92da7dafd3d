#include "serialisation/invocation/BlocOctetsLus.h"
#include "serialisation/BinaryFormatter.h"
#include "serialisation/invocation/DeclarationService.h"
#include "serialisation/invocation/EncodageEssai_testsupport.h"
#include "testing/OctetsBinaires.h"
#include <gtest/gtest.h>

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

bool MemeBloc(QByteArray& A, QByteArray& B)
{
    return A.data_ptr().d_ptr() == B.data_ptr().d_ptr();
}

} // namespace

// The non-empty QByteArray fields of a record read under a block share one allocation, each
// closed by a zero; the other lists keep their own. Each array stays an independent value: a
// change to one leaves the others, and the last one released still holds its bytes.
TEST(BlocOctetsLus, ChampsDUnRecordDansUnBloc)
{
    const QByteArray grand(70 * 1024, 'g');
    struct Cas
    {
        const char* nom;
        TypeChampsOctetsTest valeur;
        bool partage;   // the non-empty ones of A, B and C in one block
    };
    const Cas cas[] = {
        {"tous", {QByteArray("\x01\x00\x02", 3), QStringLiteral("Élise"), QByteArray(40, 'b'), {1, 2}, {3, 4},
                  {QByteArray("ab"), QByteArray(), QByteArray("c")}, QByteArray("zz")}, true},
        {"vides au milieu", {QByteArray("a"), QString(), QByteArray(), {}, {}, {}, QByteArray(1, '\0')}, true},
        {"un seul", {QByteArray(), QString(), QByteArray("seul"), {}, {}, {}, QByteArray()}, false},
        {"record trop grand", {QByteArray("a"), QString(), grand, {}, {}, {}, QByteArray("c")}, false},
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
        for (QByteArray* o : {&r.A, &r.B, &r.C}) {
            if (!o->isEmpty()) {
                EXPECT_EQ(o->constData()[o->size()], '\0');
            }
        }
        EXPECT_EQ(EssaiSerialisation::Encoder(r), encode);

        // changed in place, appended to, released: the others keep their bytes
        if (!r.A.isEmpty()) r.A[0] = 'X';
        r.B.append("suite");
        EXPECT_EQ(r.C, k.valeur.C);
        EXPECT_EQ(r.B, k.valeur.B + "suite");
        r.A = QByteArray();
        r.B = QByteArray();
        r.C.append('!');
        EXPECT_EQ(r.C, k.valeur.C + "!");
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
