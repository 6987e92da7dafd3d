/*
 * Converts typed values to text and back. Writes build a string and hand it to the virtual
 * EcrireTexte, whose base form encodes it and writes it to the stream; reads take one text from
 * LireTexte and parse it. The indented variant adds its prefix and line end, then calls the base
 * form, and keeps the current indentation in a string that element starts lengthen and element
 * ends shorten. Two free functions carry day-count dates to ISO 8601 and back.
 */
#include "serialisation/formateurs/FormateurTexte.h"
#include "core/Exception.h"
#include "core/Format.h"
#include "core/ResourceString.h"
#include "core/text/UtilitairesChaines.h"
#include <QDateTime>
#include <QLocale>
#include <QStringEncoder>
#include <cmath>
#include <cstring>

VW_RESOURCESTRING(SPasUnBooleen, "'%s' n'est pas une valeur booléenne");
VW_RESOURCESTRING(SDebordementEntier, "Débordement d'entier");
VW_RESOURCESTRING(SNombreCaracteresInattendu, "L'expression \"%s\" n'a pas le nombre de caractères attendu.");
VW_RESOURCESTRING(SPasUnEntier, "'%s' n'est pas une valeur entière correcte");
VW_RESOURCESTRING(SPasUnReel, "'%s' n'est pas une valeur en virgule flottante correcte");
VW_RESOURCESTRING(SPasUneDateHeure, "'%s' n'est pas une date et heure correcte");

namespace {

constexpr int64_t MsParJour = 86400000;
const QDate OrigineDateHeure(1899, 12, 30);

QString Base64Mime(const QByteArray& AOctets)
{
    const QByteArray b = AOctets.toBase64();
    QString r;
    r.reserve(b.size() + b.size() / 76 * 2);
    // The break goes before each line but the first, so the result never ends with one. 100 bytes
    // encode to 136 characters, laid out as 76 and 60.
    for (qsizetype i = 0; i < b.size(); i += 76) {
        if (i > 0) r += QStringLiteral("\r\n");
        r += QString::fromLatin1(b.mid(i, 76));
    }
    return r;
}

QByteArray DepuisBase64(const QString& ATexte)
{
    QByteArray b = ATexte.toLatin1();
    // Line breaks must go first: the strict decoding below stops on characters outside the base64
    // alphabet.
    b.replace("\r", "").replace("\n", "");
    auto r = QByteArray::fromBase64Encoding(b, QByteArray::AbortOnBase64DecodingErrors);
    if (!r) throw Exception(LoadResString(SErreurLectureDuFlux));
    return *r;
}

} // namespace

QString DateHeureEnIso8601(TDateTime AValeur)
{
    // the fraction counts from midnight on both sides of the origin
    const double jours = std::trunc(AValeur);
    // For -1.25 the whole part is -1 and the fraction 0.25, which means 1899-12-29 at 06:00.
    // Rounding absorbs the binary error of the fraction, where truncation could lose a
    // millisecond.
    const int64_t ms = std::llround(std::fabs(AValeur - jours) * MsParJour);
    QDateTime d(OrigineDateHeure.addDays(int64_t(jours)), QTime(0, 0), Qt::LocalTime);
    d = d.addMSecs(ms);
    QString r = d.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
    const int32_t decalage = d.offsetFromUtc() / 60;
    if (decalage == 0) return r + u'Z';
    // The sign is written apart and the digits come from the absolute value: -210 minutes gives
    // -03:30.
    const int32_t a = std::abs(decalage);
    return r + (decalage < 0 ? u'-' : u'+') + QStringLiteral("%1:%2").arg(a / 60, 2, 10, QChar(u'0')).arg(a % 60, 2, 10, QChar(u'0'));
}

TDateTime Iso8601EnDateHeure(const QString& ATexte)
{
    QDateTime d = QDateTime::fromString(ATexte, Qt::ISODateWithMs);
    if (!d.isValid()) throw EConvertError(Format(LoadResString(SPasUneDateHeure), ATexte));
    d = d.toLocalTime();
    const int64_t jours = OrigineDateHeure.daysTo(d.date());
    const double fraction = double(d.time().msecsSinceStartOfDay()) / MsParJour;
    // Mirrors the writing side: before the origin the fraction is subtracted, so 1899-12-29 at
    // 06:00 gives -1 - 0.25 = -1.25.
    return jours >= 0 ? double(jours) + fraction : double(jours) - fraction;
}

TCustomFormateurTexte::TCustomFormateurTexte(QStringConverter::Encoding AEncodage, TStream* AFlux, bool ALibererFlux,
                                             const QString& APreambule)
    : inherited(AEncodage, AFlux, ALibererFlux), FPreambule(APreambule)
{
}

// Raised by the range checks of the narrower integer reads, once the text itself has parsed.
void TCustomFormateurTexte::DebordementEntier()
{
    throw EConvertError(LoadResString(SDebordementEntier));
}

void TCustomFormateurTexte::EcrireTexte(const QString& ATexte)
{
    // The stream does not move here, so a preamble still waits for the first text that is not
    // empty.
    if (ATexte.isEmpty()) return;
    QStringEncoder encodeur(FEncodage);
    // The stream position decides, not a flag, so going back to 0 brings the preamble again. It is
    // joined to the text before encoding and therefore takes the same encoding.
    const QByteArray octets = encodeur(FFlux->GetPosition() == 0 ? FPreambule + ATexte : ATexte);
    if (FFlux->Write(octets.constData(), octets.size()) != octets.size())
        throw Exception(LoadResString(SErreurEcritureDansLeFlux));
}

void TCustomFormateurTexte::EcrireBoolean(bool AValeur)
{
    EcrireTexte(AValeur ? QStringLiteral("true") : QStringLiteral("false"));
}

bool TCustomFormateurTexte::LireBoolean()
{
    const QString t = LireTexte();
    // Only these exact lower case words are accepted; an empty text raises as well.
    if (t == u"true") return true;
    if (t == u"false") return false;
    throw EConvertError(Format(LoadResString(SPasUnBooleen), t));
}

void TCustomFormateurTexte::EcrireInt64(int64_t AValeur)
{
    EcrireTexte(QString::number(AValeur));
}

int64_t TCustomFormateurTexte::LireInt64()
{
    // Read once and kept, because a descendant's LireTexte may move on at each call and the
    // message must quote the text that failed.
    const QString t = LireTexte();
    int64_t v = 0;
    if (!TryStrToInt64(t, v)) throw EConvertError(Format(LoadResString(SPasUnEntier), t));
    return v;
}

void TCustomFormateurTexte::EcrireUInt64(uint64_t AValeur)
{
    EcrireTexte(QString::number(AValeur));
}

uint64_t TCustomFormateurTexte::LireUInt64()
{
    const QString t = LireTexte();
    uint64_t v = 0;
    // A minus sign already fails here as no integer, whereas 70000 read as 16 bits parses and is
    // refused later as an overflow.
    if (!TryStrToUInt64(t, v)) throw EConvertError(Format(LoadResString(SPasUnEntier), t));
    return v;
}

void TCustomFormateurTexte::EcrireDouble(double AValeur)
{
    // fifteen digits would lose the last bits of some values across a save and load
    EcrireTexte(QLocale::c().toString(AValeur, 'g', QLocale::FloatingPointShortest));
}

double TCustomFormateurTexte::LireDouble()
{
    const QString t = LireTexte();
    bool ok = false;
    // The C locale on both sides keeps the decimal point whatever the default locale is, so 1,5
    // raises.
    const double v = QLocale::c().toDouble(t, &ok);
    if (!ok) throw EConvertError(Format(LoadResString(SPasUnReel), t));
    return v;
}

void TCustomFormateurTexte::EcrireTDateTime(TDateTime AValeur)
{
    EcrireTexte(AValeur == 0 ? QStringLiteral("0") : DateHeureEnIso8601(AValeur));
}

TDateTime TCustomFormateurTexte::LireTDateTime()
{
    const QString t = LireTexte();
    // The short form of zero must be recognised first, since "0" is not an ISO 8601 date and would
    // raise.
    return t == u"0" ? 0.0 : Iso8601EnDateHeure(t);
}

void TCustomFormateurTexte::EcrireChar(QChar AValeur)
{
    EcrireTexte(QString(AValeur));
}

QChar TCustomFormateurTexte::LireChar()
{
    const QString t = LireTexte();
    // The size counts UTF-16 units, so a character that needs a surrogate pair is refused, as is
    // an empty text.
    if (t.size() != 1) throw EConvertError(Format(LoadResString(SNombreCaracteresInattendu), t));
    return t[0];
}

void TCustomFormateurTexte::EcrireGUID(const TGUID& AValeur)
{
    EcrireTexte(AValeur.ToString());
}

TGUID TCustomFormateurTexte::LireGUID()
{
    return TGUID::FromString(LireTexte());
}

void TCustomFormateurTexte::EcrireBytes(const QByteArray& AValeur)
{
    EcrireTexte(Base64Mime(AValeur));
}

QByteArray TCustomFormateurTexte::LireBytes()
{
    return DepuisBase64(LireTexte());
}

void TCustomFormateurTexte::EcrireBuffer(const void* ABuffer, int64_t ANombre)
{
    EcrireTexte(Base64Mime(QByteArray(static_cast<const char*>(ABuffer), qsizetype(ANombre))));
}

void TCustomFormateurTexte::LireBuffer(void* ABuffer, int64_t ANombre)
{
    const QByteArray octets = DepuisBase64(LireTexte());
    // Checked before the copy, so a mismatch leaves ABuffer untouched and a longer text cannot
    // overrun it.
    if (octets.size() != ANombre) throw Exception(LoadResString(SErreurLectureDuFlux));
    // memcpy does not allow a null pointer even for zero bytes, so an empty read skips it.
    if (ANombre > 0) std::memcpy(ABuffer, octets.constData(), size_t(ANombre));
}

TFormateurTexte::TFormateurTexte(QStringConverter::Encoding AEncodage, TStream* AFlux, bool ALibererFlux,
                                 const QString& APreambule, const QString& AUniteIndentation)
    : inherited(AEncodage, AFlux, ALibererFlux, APreambule), FUniteIndentation(AUniteIndentation)
{
}

void TFormateurTexte::EcrireTexte(const QString& ATexte)
{
    // The line end makes the text passed down non-empty, so an empty value still gives a line. A
    // text with inner breaks, such as long base64, is indented on its first line only.
    inherited::EcrireTexte(FIndentation + ATexte + QStringLiteral("\r\n"));
}

void TFormateurTexte::EcrireDebutElement(const QString& ANom)
{
    // The name goes out before the indentation grows, which puts it one level above the element's
    // content.
    EcrireTexte(ANom);
    FIndentation += FUniteIndentation;
}

void TFormateurTexte::LireDebutElement(const QString&)
{
    // Nothing is read, but the indentation must grow because LireFinElement shortens it.
    FIndentation += FUniteIndentation;
}
