/*
 * Converts text to bytes and back for a given code page. UTF-8 goes through Qt, UTF-16 is copied
 * unit by unit, and other pages use an ICU converter opened for each conversion. The named
 * accessors such as UTF8 and ANSI return shared objects created on first use, which callers must
 * not delete, while GetEncoding gives the caller a new object to own. An unsupported page, an
 * oversized input or a failure reported by ICU raises EEncodingError.
 */
#include "core/text/Encoding.h"
#include "core/Exception.h"
#include "core/Format.h"
#include "core/ResourceString.h"
#include <unicode/ucnv.h>
#include <unicode/ucnv_cb.h>
#include <limits>

VW_RESOURCESTRING(SPageDeCodeNonPriseEnCharge, "Page de code %d non prise en charge");
VW_RESOURCESTRING(SErreurConversionIcu, "Erreur de conversion de la page de code %d (code ICU %d)");

namespace {

class TEncodingUtf8 final : public TEncoding
{
public:
    TEncodingUtf8() : TEncoding(PagesDeCode::Utf8) {}
    QByteArray GetBytes(QStringView ATexte) const override { return ATexte.toUtf8(); }
    QString GetString(QByteArrayView AOctets) const override { return QString::fromUtf8(AOctets); }
    // The byte order mark is available only here; GetBytes does not put it in front of the text.
    QByteArray GetPreamble() const override { return QByteArrayLiteral("\xEF\xBB\xBF"); }
};

class TEncodingUtf16 final : public TEncoding
{
public:
    explicit TEncodingUtf16(bool AGrosBoutiste)
        : TEncoding(AGrosBoutiste ? PagesDeCode::Utf16BE : PagesDeCode::Utf16LE), FGrosBoutiste(AGrosBoutiste) {}

    // Code units are copied as they are, lone surrogates included, as the original does.
    QByteArray GetBytes(QStringView ATexte) const override
    {
        QByteArray r(ATexte.size() * 2, Qt::Uninitialized);
        char* d = r.data();
        for (const QChar c : ATexte) {
            const char16_t u = c.unicode();
            // The flag swaps the two positions: U+20AC is written AC 20 in little-endian order and
            // 20 AC in big-endian.
            d[FGrosBoutiste ? 1 : 0] = char(u & 0xFF);
            d[FGrosBoutiste ? 0 : 1] = char(u >> 8);
            d += 2;
        }
        return r;
    }
    // A final odd byte becomes U+FFFD.
    QString GetString(QByteArrayView AOctets) const override
    {
        // Five bytes make n = 2 whole units, and the odd byte adds a third place for the
        // replacement character.
        const qsizetype n = AOctets.size() / 2;
        QString r(n + (AOctets.size() & 1), Qt::Uninitialized);
        QChar* d = r.data();
        // Unsigned bytes matter here: a signed byte above 0x7F would be sign-extended and spoil
        // the other half of the unit.
        const auto* s = reinterpret_cast<const uint8_t*>(AOctets.data());
        for (qsizetype i = 0; i < n; ++i, s += 2)
            d[i] = QChar(FGrosBoutiste ? char16_t((s[0] << 8) | s[1]) : char16_t((s[1] << 8) | s[0]));
        if (AOctets.size() & 1) d[n] = QChar::ReplacementCharacter;
        return r;
    }
    QByteArray GetPreamble() const override
    {
        return FGrosBoutiste ? QByteArrayLiteral("\xFE\xFF") : QByteArrayLiteral("\xFF\xFE");
    }

private:
    bool FGrosBoutiste;
};

// Every character a code page cannot carry becomes its replacement, the invisible ones too:
// ICU's own substitution silently drops unmappable default-ignorable characters (U+FEFF,
// U+200B...), which would lose them without a trace.
void U_CALLCONV SubstituerTout(const void*, UConverterFromUnicodeArgs* AArgs, const UChar*, int32_t, UChar32,
                               UConverterCallbackReason ARaison, UErrorCode* AErreur)
{
    // ICU also calls this when a converter is reset, closed or cloned. Those reasons come after
    // UCNV_IRREGULAR in the enum and carry no character to replace.
    if (ARaison > UCNV_IRREGULAR) return;
    *AErreur = U_ZERO_ERROR;
    // The error has to be cleared before this call, since ICU functions return at once when handed
    // a failing code, and the conversion would stop at this character.
    ucnv_cbFromUWriteSub(AArgs, 0, AErreur);
}

// Closes the converter on every way out, including the exceptions raised by Lever.
struct FermerConvertisseur
{
    void operator()(UConverter* c) const { ucnv_close(c); }
};
using TConvertisseur = std::unique_ptr<UConverter, FermerConvertisseur>;

// A code page served by one ICU converter. Converters hold state, so each call opens its own
// (ICU shares the tables between them).
class TEncodingIcu final : public TEncoding
{
public:
    TEncodingIcu(int32_t ACodePage, QByteArray ANomIcu) : TEncoding(ACodePage), FNomIcu(std::move(ANomIcu)) {}

    // Returns null instead of raising, so that NomIcuPageDeCode can try names with it;
    // OuvrirOuLever turns the null into an exception.
    static TConvertisseur Ouvrir(const char* ANom)
    {
        UErrorCode e = U_ZERO_ERROR;
        TConvertisseur c(ucnv_open(ANom, &e));
        if (U_FAILURE(e)) return nullptr;
        // The Windows default character for what a code page cannot carry.
        UErrorCode e2 = U_ZERO_ERROR;
        // This call has its own error code, which does not decide the outcome: a converter that
        // refuses "?" keeps its own substitution bytes and is still returned.
        ucnv_setSubstChars(c.get(), "?", 1, &e2);
        UErrorCode e3 = U_ZERO_ERROR;
        ucnv_setFromUCallBack(c.get(), SubstituerTout, nullptr, nullptr, nullptr, &e3);
        return c;
    }

    QByteArray GetBytes(QStringView ATexte) const override
    {
        if (ATexte.isEmpty()) return {};
        VerifierTaille(ATexte.size());
        TConvertisseur c = OuvrirOuLever();
        // Sized for the worst case, so one pass is enough: 10 characters in a single-byte page
        // reserve 26 bytes. The product is computed in 64 bits and checked before it is narrowed
        // for ICU.
        const int64_t capacite = int64_t(ATexte.size()) * ucnv_getMaxCharSize(c.get()) + 16;
        VerifierTaille(capacite);
        QByteArray r(qsizetype(capacite), Qt::Uninitialized);
        UErrorCode e = U_ZERO_ERROR;
        const int32_t n = ucnv_fromUChars(c.get(), r.data(), int32_t(r.size()), ATexte.utf16(),
                                          int32_t(ATexte.size()), &e);
        if (U_FAILURE(e)) Lever(e);
        // The buffer was sized by capacity, so it is cut to the n bytes really written; the rest
        // is uninitialised.
        r.truncate(n);
        return r;
    }

    QString GetString(QByteArrayView AOctets) const override
    {
        // Empty input returns before any converter is opened.
        if (AOctets.isEmpty()) return {};
        VerifierTaille(AOctets.size());
        TConvertisseur c = OuvrirOuLever();
        // Two UTF-16 units per byte covers every code page ICU has.
        const int64_t capacite = int64_t(AOctets.size()) * 2 + 16;
        // Checked again after doubling, which caps the input at 1,073,741,799 bytes.
        VerifierTaille(capacite);
        QString r(qsizetype(capacite), Qt::Uninitialized);
        UErrorCode e = U_ZERO_ERROR;
        // QChar and UChar are both 16 bits wide, so ICU writes straight into the string's buffer.
        const int32_t n = ucnv_toUChars(c.get(), reinterpret_cast<UChar*>(r.data()), int32_t(r.size()),
                                        AOctets.data(), int32_t(AOctets.size()), &e);
        if (U_FAILURE(e)) Lever(e);
        r.truncate(n);
        return r;
    }

private:
    TConvertisseur OuvrirOuLever() const
    {
        TConvertisseur c = Ouvrir(FNomIcu.constData());
        if (!c) throw EEncodingError(Format(LoadResString(SPageDeCodeNonPriseEnCharge), CodePage()));
        return c;
    }
    void VerifierTaille(int64_t ATaille) const
    {
        // ICU takes lengths as int32_t. The 64-bit parameter lets a computed capacity arrive here
        // without wrapping.
        if (ATaille > std::numeric_limits<int32_t>::max() - 32) Lever(U_BUFFER_OVERFLOW_ERROR);
    }
    [[noreturn]] void Lever(UErrorCode AErreur) const
    {
        throw EEncodingError(Format(LoadResString(SErreurConversionIcu), CodePage(), int(AErreur)));
    }

    QByteArray FNomIcu;
};

// The ICU name of a Windows code page; empty when ICU has no converter for it.
QByteArray NomIcuPageDeCode(int32_t ACodePage)
{
    // Names are tried in order and the first that opens wins: 28605 tries ISO-8859-15, then
    // windows-28605, cp28605 and ibm-28605.
    QList<QByteArray> candidats;
    if (ACodePage == PagesDeCode::Ascii) candidats << "US-ASCII";
    else if (ACodePage > 28590 && ACodePage <= 28606) candidats << "ISO-8859-" + QByteArray::number(ACodePage - 28590);
    else if (ACodePage >= 1250 && ACodePage <= 1258) candidats << "windows-" + QByteArray::number(ACodePage);
    candidats << "windows-" + QByteArray::number(ACodePage) << "cp" + QByteArray::number(ACodePage)
              << "ibm-" + QByteArray::number(ACodePage);
    // Each trial really opens a converter, which is closed again at once; only the name is kept.
    for (const QByteArray& nom : candidats)
        if (TEncodingIcu::Ouvrir(nom.constData())) return nom;
    return {};
}

} // namespace

TEncoding::~TEncoding() = default;

QByteArray TEncoding::GetPreamble() const
{
    return {};
}

TEncoding* TEncoding::UTF8()
{
    static TEncoding* const e = new TEncodingUtf8;   // never freed: users may outlive any order
    return e;
}

TEncoding* TEncoding::Unicode()
{
    // One object per process, initialised once even when threads race, which is what lets
    // IsStandardEncoding compare addresses.
    static TEncoding* const e = new TEncodingUtf16(false);
    return e;
}

TEncoding* TEncoding::BigEndianUnicode()
{
    static TEncoding* const e = new TEncodingUtf16(true);
    return e;
}

TEncoding* TEncoding::ANSI()
{
    // The name is fixed, so the result does not depend on the code page set on the machine.
    static TEncoding* const e = new TEncodingIcu(PagesDeCode::Ansi, "windows-1252");
    return e;
}

TEncoding* TEncoding::ASCII()
{
    static TEncoding* const e = new TEncodingIcu(PagesDeCode::Ascii, "US-ASCII");
    return e;
}

bool TEncoding::IsStandardEncoding(const TEncoding* AEncodage)
{
    // Identity counts, not the code page: an object from GetEncoding(PagesDeCode::Utf8) is not a
    // standard one, and its owner must free it.
    return AEncodage && (AEncodage == UTF8() || AEncodage == Unicode() || AEncodage == BigEndianUnicode() ||
                         AEncodage == ANSI() || AEncodage == ASCII());
}

std::unique_ptr<TEncoding> TEncoding::GetEncoding(int32_t ACodePage)
{
    switch (ACodePage) {
    case PagesDeCode::Utf8: return std::make_unique<TEncodingUtf8>();
    case PagesDeCode::Utf16LE: return std::make_unique<TEncodingUtf16>(false);
    case PagesDeCode::Utf16BE: return std::make_unique<TEncodingUtf16>(true);
    default: break;
    }
    // Zero and negative pages skip the search and end in the same exception as an unknown page, so
    // no object is built for a page ICU cannot open.
    QByteArray nom = ACodePage > 0 ? NomIcuPageDeCode(ACodePage) : QByteArray();
    if (nom.isEmpty()) throw EEncodingError(Format(LoadResString(SPageDeCodeNonPriseEnCharge), ACodePage));
    return std::make_unique<TEncodingIcu>(ACodePage, std::move(nom));
}
