#pragma once
// Text encodings as the original's run-time library has them: an object that turns text into
// bytes and back, with its byte-order mark. UTF-8 and UTF-16 are converted directly; every code
// page (ANSI, US-ASCII, ISO-8859-x, Windows-125x...) goes through an ICU converter.
//
// The standard encodings are process-wide objects that nobody frees; any other encoding
// (GetEncoding) belongs to the code that asked for it.
#include "core/Exception.h"
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <cstdint>
#include <memory>

VW_EXCEPTION_CLASS(EEncodingError, Exception);

namespace PagesDeCode {
constexpr int32_t Utf16LE = 1200;
constexpr int32_t Utf16BE = 1201;
constexpr int32_t Ascii = 20127;
constexpr int32_t Latin1 = 28591;
constexpr int32_t Utf8 = 65001;
// The ANSI code page of the systems the product's files come from (Western European Windows).
constexpr int32_t Ansi = 1252;
} // namespace PagesDeCode

class TEncoding
{
public:
    virtual ~TEncoding();
    TEncoding(const TEncoding&) = delete;
    TEncoding& operator=(const TEncoding&) = delete;

    // Characters the encoding cannot carry become its replacement ("?" for code pages);
    // invalid bytes are decoded by the encoding's own replacement rules (U+FFFD for UTF-8).
    virtual QByteArray GetBytes(QStringView ATexte) const = 0;
    virtual QString GetString(QByteArrayView AOctets) const = 0;
    // The byte-order mark written in front of a file's content; empty for code pages.
    virtual QByteArray GetPreamble() const;

    int32_t CodePage() const { return FCodePage; }

    static TEncoding* UTF8();
    static TEncoding* Unicode();            // UTF-16 little-endian
    static TEncoding* BigEndianUnicode();
    static TEncoding* ANSI();
    static TEncoding* ASCII();
    static TEncoding* Default() { return ANSI(); }
    static bool IsStandardEncoding(const TEncoding* AEncodage);

    // A new encoding for a code page; raises EEncodingError "Page de code %d non prise en
    // charge" when ICU has no converter for it.
    static std::unique_ptr<TEncoding> GetEncoding(int32_t ACodePage);

protected:
    explicit TEncoding(int32_t ACodePage) : FCodePage(ACodePage) {}

private:
    int32_t FCodePage;
};
