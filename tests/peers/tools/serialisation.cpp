// Writes the reference sequence of values with our binary formatter, or reads one written by a
// peer and checks every value. Usage: peer_tool_serialisation write|read <file>
#include "core/EnumSet.h"
#include "serialisation/BinaryFormatter.h"
#include "serialisation/ExceptionSerialisable.h"
#include "serialisation/Resultat.h"
#include <QCoreApplication>
#include <QFile>
#include <cstdio>
#include <functional>

namespace {

// Checks that two implementations of the binary format agree, by writing a fixed sequence of
// values to a file or by reading such a file back and comparing. Ecrire and Lire are mirror images
// over one sequential stream, so a value added, removed or moved in one must change at the same
// place in the other, with the same options. Verifier reports each mismatch on stderr and counts
// it in GEchecs, which main turns into the exit code. A mismatch does not stop the reading,
// whereas an exception ends it.
VW_ENUM(TypeCouleur, uint8_t, coRouge, coVert, coBleu);
VW_ENUM(TypeTroisDix, uint8_t, t3 = 3, t4, t5, t6, t7, t8, t9, t10);

const TGUID GuidExemple = TGUID::Parse("{00112233-4455-6677-8899-AABBCCDDEEFF}");
// Mixes characters that take two, three and four bytes in UTF-8; the last one lies outside the
// basic plane and fills two QChar, so a length counted in characters differs from one counted in
// code units or bytes.
const QString Texte = QStringLiteral("Élève — 漢字 🎓");

void Ecrire(TBinaryFormatter& F)
{
    F.EcrireBoolean(true);
    F.EcrireShortInt(-5);
    F.EcrireByte(200);
    F.EcrireSmallInt(-1234);
    F.EcrireWord(54321);
    F.EcrireInteger(-123456789);
    // Above 2147483647, so a peer that treats the field as signed would get -294967296. The UInt64
    // below exceeds the signed 64-bit maximum in the same way.
    F.EcrireCardinal(4000000000u);
    F.EcrireInt64(-1234567890123ll);
    F.EcrireUInt64(18000000000000000000ull);
    // 1.5, -2.25 and 45000.75 have exact binary representations, which lets Lire compare them with
    // plain equality.
    F.EcrireSingle(1.5f);
    F.EcrireDouble(-2.25);
    F.EcrireTDateTime(45000.75);
    F.EcrireChar(QChar(0x00E9));
    F.EcrireString(QString());
    F.EcrireString(QStringLiteral("é"));
    F.EcrireString(Texte);
    F.EcrireGUID(GuidExemple);
    // The explicit length is needed because the first byte is zero: without it the array would be
    // built as a C string and come out empty.
    F.EcrireBytes(QByteArray("\x00\xFF\x10", 3));
    F.EcrireTableauEntiers({1, -2, 3});
    TMethodesParametreesFormateur* m = F.GetMethodesParametrees();
    m->EcrireValeur(TypeCouleur::coBleu);
    m->EcrireValeur(TypeCouleur::coVert, OptionByName);
    // The two ends of an enumeration whose ordinals run from 3 to 10, so a peer that numbers
    // members from zero is caught.
    m->EcrireValeur(EnumSet<TypeTroisDix>{TypeTroisDix::t3, TypeTroisDix::t10});
    m->EcrireValeur(EnumSet<TypeTroisDix>{TypeTroisDix::t3, TypeTroisDix::t10}, OptionByName);
    EExceptionSerialisableAvecTitre e(QStringLiteral("message"), QStringLiteral("titre"));
    F.SerialiserObjet(&e, TFSTout::Classe());
    const RefPtr<IResultat> racine(NewObject<TErreur>(QStringLiteral("R")));
    racine->AjouterSousResultat(RefPtr<IResultat>(NewObject<TErreur>(QStringLiteral("A"))).Get());
    // The cancellation is added second on purpose: Lire looks for it at index 1.
    racine->AjouterSousResultat(RefPtr<IResultat>(NewObject<TErreurAnnulation>(QStringLiteral("B"))).Get());
    F.SerialiserInterface(racine.Get(), TFSTout::Classe());
    // A null reference takes its own place in the sequence and is read back as null.
    F.SerialiserInterface(nullptr, TFSTout::Classe());
    TBytesStream flux("stream");
    F.EcrireFlux(&flux);
}

int GEchecs = 0;

// T is deduced from both values, so they must have exactly the same type; this is why Lire casts
// its literals, as in int8_t(-5).
template <typename T>
void Verifier(const char* ANom, const T& ALu, const T& AAttendu)
{
    if (ALu == AAttendu) return;
    std::fprintf(stderr, "mismatch: %s\n", ANom);
    ++GEchecs;
}

void Lire(TBinaryFormatter& F)
{
    Verifier("Boolean", F.LireBoolean(), true);
    Verifier("ShortInt", F.LireShortInt(), int8_t(-5));
    Verifier("Byte", F.LireByte(), uint8_t(200));
    Verifier("SmallInt", F.LireSmallInt(), int16_t(-1234));
    Verifier("Word", F.LireWord(), uint16_t(54321));
    Verifier("Integer", F.LireInteger(), -123456789);
    Verifier("Cardinal", F.LireCardinal(), 4000000000u);
    Verifier("Int64", F.LireInt64(), int64_t(-1234567890123ll));
    Verifier("UInt64", F.LireUInt64(), uint64_t(18000000000000000000ull));
    Verifier("Single", F.LireSingle(), 1.5f);
    Verifier("Double", F.LireDouble(), -2.25);
    Verifier("TDateTime", F.LireTDateTime(), 45000.75);
    Verifier("Char", F.LireChar(), QChar(0x00E9));
    // A null QString equals an empty one, so this check accepts either.
    Verifier("empty string", F.LireString(), QString());
    Verifier("é", F.LireString(), QStringLiteral("é"));
    Verifier("text", F.LireString(), Texte);
    Verifier("GUID", F.LireGUID(), GuidExemple);
    Verifier("bytes", F.LireBytes(), QByteArray("\x00\xFF\x10", 3));
    Verifier("integers", F.LireTableauEntiers(), QList<int32_t>{1, -2, 3});
    TMethodesParametreesFormateur* m = F.GetMethodesParametrees();
    Verifier("enumeration", m->LireValeur<TypeCouleur>(), TypeCouleur::coBleu);
    Verifier("enumeration by name", m->LireValeur<TypeCouleur>(OptionByName), TypeCouleur::coVert);
    const EnumSet<TypeTroisDix> ensemble{TypeTroisDix::t3, TypeTroisDix::t10};
    Verifier("set", m->LireValeur<EnumSet<TypeTroisDix>>(), ensemble);
    Verifier("set by name", m->LireValeur<EnumSet<TypeTroisDix>>(OptionByName), ensemble);
    // The expected kind is only the base exception class; the cast that follows checks that the
    // derived class came back. If it did not, one mismatch is counted and the message and title
    // checks are skipped.
    std::unique_ptr<TObject> o(F.DeserialiserObjet(TFSTout::Classe(), TExpectedKind{EExceptionSerialisable::StaticClass(), nullptr}));
    auto* e = dynamic_cast<EExceptionSerialisableAvecTitre*>(o.get());
    Verifier("exception class", e != nullptr, true);
    if (e) {
        Verifier("exception message", e->Message(), QStringLiteral("message"));
        Verifier("exception title", e->Titre(), QStringLiteral("titre"));
    }
    const RefPtr<IResultat> r = F.DeserialiserInterfaceDe<IResultat>(TFSTout::Classe());
    Verifier("result", bool(r), true);
    if (r) {
        QString tout = MessageCompletResultat(r.Get(), false, QStringLiteral("/"));
        Verifier("result tree", tout, QStringLiteral("R/A/B"));
        // value(1) gives a null reference when there are fewer than two sub-results, so a short
        // list is counted as a mismatch instead of being dereferenced.
        Verifier("cancellation", r->GetSousResultats().value(1) && r->GetSousResultats().value(1)->EstAnnulation(), true);
    }
    Verifier("nil", F.DeserialiserInterface(TFSTout::Classe()) == nullptr, true);
    TMemoryStream flux;
    F.LireFlux(&flux);
    Verifier("stream", flux.Bytes(), QByteArray("stream"));
    // Catches surplus data after the last value, which no earlier check would notice.
    Verifier("nothing left", F.GetFlux()->Restant(), int64_t(0));
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s write|read <file>\n", argv[0]);
        return 2;
    }
    const QString mode = QString::fromLocal8Bit(argv[1]);
    QFile fichier(QString::fromLocal8Bit(argv[2]));
    try {
        if (mode == "write") {
            TBinaryFormatter f;
            // Serialising comes before opening the file, so an exception here leaves an existing
            // file untouched.
            Ecrire(f);
            if (!fichier.open(QIODevice::WriteOnly)) return 2;
            fichier.write(static_cast<TMemoryStream*>(f.GetFlux())->Bytes());
            return 0;
        }
        if (!fichier.open(QIODevice::ReadOnly)) return 2;
        // Declared before the formatter that reads from it, hence destroyed after it.
        TBytesStream flux(fichier.readAll());
        TBinaryFormatter f(QStringConverter::Utf8, &flux);
        Lire(f);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "error: %s\n", e.what());
        return 1;
    }
    return GEchecs == 0 ? 0 : 1;
}
