// The text formatters: one line per value, indentation by element, the preamble, each type's
// text form, and reads that refuse what does not fit.
#include "serialisation/formateurs/FormateurTexte.h"
#include "testing/MessageException.h"
#include <QLocale>
#include <QRegularExpression>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace {

using TFormateur = std::unique_ptr<TFormateurTexte, FreeObjectDeleter>;

// No stream is given: Contenu counts on the formatter having a memory stream of its own in that
// case. The expected texts count on the unit of two spaces.
TFormateur Texte(const QString& APreambule = QString())
{
    return TFormateur(NewObject<TFormateurTexte>(QStringConverter::Utf8, nullptr, true, APreambule, QStringLiteral("  ")));
}

// The cast is unchecked, so the formatter must write to a TMemoryStream or a descendant, and in
// UTF-8.
QString Contenu(TCustomFormateur* F)
{
    return QString::fromUtf8(static_cast<TMemoryStream*>(F->GetFlux())->Bytes());
}

// Reads back the texts it is given, one per call: the reading side of the typed values.
class TLecteurTextes : public TCustomFormateurTexte
{
    VW_CLASS(TLecteurTextes, TCustomFormateurTexte)
public:
    explicit TLecteurTextes(QStringList ATextes)
        : inherited(QStringConverter::Utf8, nullptr, true, QString()), FTextes(std::move(ATextes)) {}
    // Once the list is used up the texts are empty, and a numeric read too many then raises
    // instead of repeating the last value.
    QString LireTexte() override { return FTextes.isEmpty() ? QString() : FTextes.takeFirst(); }
    void EcrireDebutElement(const QString&) override {}
    void LireDebutElement(const QString&) override {}
    void EcrireFinElement() override {}
    void LireFinElement() override {}

private:
    QStringList FTextes;
};

// A temporary lives to the end of the full expression, which lets a test write
// Lecteur({t})->LireDouble() in one go.
std::unique_ptr<TLecteurTextes, FreeObjectDeleter> Lecteur(QStringList ATextes)
{
    return std::unique_ptr<TLecteurTextes, FreeObjectDeleter>(NewObject<TLecteurTextes>(std::move(ATextes)));
}

// Accepts a few bytes, then no more.
class TFluxPlein : public TMemoryStream
{
    VW_CLASS(TFluxPlein, TMemoryStream)
public:
    int64_t Write(const void* ABuffer, int64_t ACount) override
    {
        // The room left is 8 minus the position, held at 0 or more. Returning less than ACount is
        // what makes EcrireTexte raise.
        return inherited::Write(ABuffer, std::min<int64_t>(ACount, std::max<int64_t>(0, 8 - GetPosition())));
    }
};

} // namespace

TEST(FormateurTexte, LignesEtIndentation)
{
    const TFormateur f = Texte();
    f->EcrireBoolean(true);
    f->EcrireInteger(300);
    f->EcrireDebutElement("Objet");
    f->EcrireInteger(1);
    f->EcrireDebutElement("Sous");
    f->EcrireString("é");
    f->EcrireFinElement();
    f->EcrireFinElement();
    f->EcrireString("");
    f->EcrireByte(7);
    // The empty string shows as the bare CR LF before 7. Each element name stands at its parent's
    // level and its content two spaces further in.
    EXPECT_EQ(Contenu(f.get()), "true\r\n300\r\nObjet\r\n  1\r\n  Sous\r\n    é\r\n\r\n7\r\n");
    // a read only moves the indentation
    f->LireDebutElement("X");
    f->EcrireInteger(2);
    f->LireFinElement();
    // The indentation is already empty, so Desindenter chops min(0, 2) = 0 characters and 3 lands
    // at the margin.
    f->LireFinElement();   // never below nothing
    f->EcrireInteger(3);
    EXPECT_TRUE(Contenu(f.get()).endsWith("7\r\n  2\r\n3\r\n"));
}

TEST(FormateurTexte, PreambuleUneFoisEnDebutDeFlux)
{
    const TFormateur f = Texte("<<P>>");
    f->EcrireString("a");
    // The stream now stands at 8 bytes, five for the preamble and three for the first line, so the
    // preamble is not repeated.
    f->EcrireString("b");
    EXPECT_EQ(Contenu(f.get()), "<<P>>a\r\nb\r\n");

    TMemoryStream* flux = NewObject<TMemoryStream>();
    // This moves the position to 2 before the formatter first writes.
    flux->Write("xy", 2);
    const std::unique_ptr<TFormateurTexte, FreeObjectDeleter> suite(
        NewObject<TFormateurTexte>(QStringConverter::Utf8, flux, true, "<<P>>", "  "));
    suite->EcrireString("a");
    EXPECT_EQ(Contenu(suite.get()), "xya\r\n");   // not at position 0: no preamble

    // the base writes nothing for an empty text, preamble included
    const auto l = Lecteur({});
    // TLecteurTextes keeps the base EcrireTexte, whereas TFormateurTexte would add a line end and
    // write two bytes.
    l->EcrireString("");
    EXPECT_EQ(l->GetFlux()->GetSize(), 0);
}

TEST(FormateurTexte, ValeursEtRelecture)
{
    // With a decimal comma as the default, 1.5 would come out as 1,5 if EcrireDouble followed the
    // default locale.
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    const TFormateur f = Texte();
    f->EcrireInt64(std::numeric_limits<int64_t>::min());
    f->EcrireUInt64(std::numeric_limits<uint64_t>::max());
    f->EcrireShortInt(-5);
    f->EcrireDouble(1.5);
    // The float is widened to double before it is written, so the text shows the shortest digits
    // of that double, 0.10000000149011612, and not 0.1.
    f->EcrireSingle(0.1f);
    f->EcrireTDateTime(0);
    f->EcrireChar(u'ç');
    f->EcrireGUID(TGUID::Parse("{97D44588-E77B-4674-AF7C-41BC63C241CF}"));
    EXPECT_EQ(Contenu(f.get()), "-9223372036854775808\r\n18446744073709551615\r\n-5\r\n1.5\r\n0.10000000149011612\r\n0\r\nç\r\n"
                                "{97D44588-E77B-4674-AF7C-41BC63C241CF}\r\n");
    // The default locale is shared by the whole process, so it is reset for the tests that follow.
    // A failed EXPECT does not leave the function, so this line is still reached.
    QLocale::setDefault(QLocale::c());

    // The texts are consumed in order and must match the reads below one for one. 127 is the
    // largest int8_t, and 250 fits a uint8_t but not an int8_t.
    const auto l = Lecteur({"-9223372036854775808", "18446744073709551615", "127", "250", "1.5", "false", "ç", "0"});
    EXPECT_EQ(l->LireInt64(), std::numeric_limits<int64_t>::min());
    EXPECT_EQ(l->LireUInt64(), std::numeric_limits<uint64_t>::max());
    EXPECT_EQ(l->LireShortInt(), 127);
    EXPECT_EQ(l->LireByte(), 250);
    EXPECT_EQ(l->LireDouble(), 1.5);
    EXPECT_FALSE(l->LireBoolean());
    EXPECT_EQ(l->LireChar(), u'ç');
    EXPECT_EQ(l->LireTDateTime(), 0.0);
}

TEST(FormateurTexte, DoublesRelusALIdentique)
{
    // fifteen significant digits would change these across a save and load
    const double valeurs[] = {0.1, 1.0 / 3.0, 0.30000000000000004, 1e-310, 123456789.12345679, -2.5e300,
                              std::numeric_limits<double>::max(), std::numeric_limits<double>::min(), 0.0};
    for (double v : valeurs) {
        // A new formatter for each value keeps the content to a single line.
        const TFormateur f = Texte();
        f->EcrireDouble(v);
        QString t = Contenu(f.get());
        // Removes the CR LF added by the formatter, leaving just the number.
        t.chop(2);
        // Exact equality, with no tolerance: the shortest form must give back the same value, from
        // the subnormal 1e-310 to the largest double.
        EXPECT_EQ(Lecteur({t})->LireDouble(), v) << t.toStdString();
    }
    for (const char* special : {"inf", "-inf"}) {
        const double v = Lecteur({special})->LireDouble();
        EXPECT_TRUE(std::isinf(v)) << special;
    }
}

TEST(FormateurTexte, DatesHeures)
{
    // milliseconds and an offset or Z, read back to the same local time
    const TDateTime d = 45292.5 + 123.0 / 86400000.0;   // 2024-01-01 12:00:00.123 local
    const QString t = DateHeureEnIso8601(d);
    EXPECT_TRUE(t.startsWith("2024-01-01T12:00:00.123")) << t.toStdString();
    // The offset depends on the time zone of the machine, so only its shape is checked, apart from
    // the fixed start.
    EXPECT_TRUE(t.endsWith('Z') || t.contains(QRegularExpression("[+-]\\d\\d:\\d\\d$"))) << t.toStdString();
    // 1e-9 day is about 0.09 ms, so the loss of a single millisecond, about 1.2e-8 day, would
    // fail.
    EXPECT_NEAR(Iso8601EnDateHeure(t), d, 1e-9);
    // The local value of a UTC time varies with the machine, so it is compared with its own round
    // trip and not with a fixed number.
    EXPECT_NEAR(Iso8601EnDateHeure("2024-01-01T11:00:00.000Z"), Iso8601EnDateHeure(DateHeureEnIso8601(Iso8601EnDateHeure("2024-01-01T11:00:00.000Z"))), 1e-9);
    EXPECT_EQ(MessageDe([] { Iso8601EnDateHeure("hier"); }), "EConvertError: 'hier' n'est pas une date et heure correcte");
}

TEST(FormateurTexte, LecturesRefusees)
{
    struct Cas { const char* nom; QString texte; std::function<void(TLecteurTextes*)> lire; const char* message; };
    // The messages show which step refuses. 128 parses as an int64 and fails the int8_t range
    // check, while -1 already fails the unsigned parse. AAE= decodes to two bytes where three are
    // asked for.
    const Cas cas[] = {
        {"128 en 8 bits", "128", [](TLecteurTextes* l) { l->LireShortInt(); }, "EConvertError: Débordement d'entier"},
        {"-1 en non signé", "-1", [](TLecteurTextes* l) { l->LireLongWord(); }, "EConvertError: '-1' n'est pas une valeur entière correcte"},
        {"70000 en 16 bits", "70000", [](TLecteurTextes* l) { l->LireWord(); }, "EConvertError: Débordement d'entier"},
        {"booléen", "vrai", [](TLecteurTextes* l) { l->LireBoolean(); }, "EConvertError: 'vrai' n'est pas une valeur booléenne"},
        {"caractère", "ab", [](TLecteurTextes* l) { l->LireChar(); },
         "EConvertError: L'expression \"ab\" n'a pas le nombre de caractères attendu."},
        {"réel", "1,5", [](TLecteurTextes* l) { l->LireDouble(); }, "EConvertError: '1,5' n'est pas une valeur en virgule flottante correcte"},
        {"tampon trop court", "AAE=", [](TLecteurTextes* l) { char b[3]; l->LireBuffer(b, 3); }, "Exception: Erreur de lecture du flux"},
        {"base64 invalide", "@@@", [](TLecteurTextes* l) { l->LireBytes(); }, "Exception: Erreur de lecture du flux"},
    };
    for (const Cas& c : cas) {
        // Each case needs its own reader, since a read takes the text off the list.
        const auto l = Lecteur({c.texte});
        EXPECT_EQ(MessageDe([&] { c.lire(l.get()); }), c.message) << c.nom;
    }
    // a formatter that only writes reads empty texts
    const TFormateur f = Texte();
    EXPECT_EQ(MessageDe([&] { f->LireInteger(); }), "EConvertError: '' n'est pas une valeur entière correcte");
}

TEST(FormateurTexte, OctetsEnBase64Mime)
{
    QByteArray octets(100, '\0');
    // The conversion to char wraps: i = 37 gives 259, stored as 3. Bytes above 127 occur as well,
    // from i = 19 with 133.
    for (int i = 0; i < octets.size(); ++i) octets[i] = char(i * 7);
    const TFormateur f = Texte();
    f->EcrireBytes(octets);
    const QString t = Contenu(f.get());
    const QStringList lignes = t.split("\r\n");
    // 100 bytes make 136 base64 characters, enough to fill the first line and leave 60 for the
    // second.
    EXPECT_EQ(lignes.value(0).size(), 76);
    // Only the final CR LF is cut; the one between the two base64 lines stays, so the read must
    // drop it by itself.
    EXPECT_EQ(Lecteur({t.chopped(2)})->LireBytes(), octets);
    char relu[100];
    // The count must equal the decoded size exactly, or LireBuffer raises and copies nothing.
    Lecteur({t.chopped(2)})->LireBuffer(relu, 100);
    EXPECT_EQ(QByteArray(relu, 100), octets);
}

TEST(FormateurTexte, FluxPlein)
{
    const std::unique_ptr<TFormateurTexte, FreeObjectDeleter> f(
        NewObject<TFormateurTexte>(QStringConverter::Utf8, NewObject<TFluxPlein>(), true, QString(), "  "));
    // Six characters and CR LF fill the 8 bytes exactly, so this write passes and the next one
    // finds no room at all.
    f->EcrireString("123456");
    EXPECT_EQ(MessageDe([&] { f->EcrireString("789"); }), "Exception: Erreur d'écriture dans le flux");
}
