/*
 * Expands percent specifiers into text. The span version of Format scans the string once, reads
 * index, width and precision, converts the argument according to the type letter and pads the
 * result. Real numbers go through Decomposer, which extracts decimal digits, then Arrondir, which
 * rounds them, inside Fixe, Scientifique or General, which place the separator and exponent. A
 * malformed specifier, a missing argument or one of the wrong kind ends in ErreurFormat, which
 * throws, so no partial text is returned.
 */
#include "core/Format.h"
#include "core/Exception.h"
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

const TFormatSettings& TFormatSettings::Francais()
{
    static const TFormatSettings s;
    return s;
}

const TFormatSettings& TFormatSettings::Invariant()
{
    // The values follow the declaration order of the structure's fields, so a field added or moved
    // there must be matched here.
    static const TFormatSettings s{QLatin1Char('.'),
                                   QLatin1Char(','),
                                   QStringLiteral("¤"),
                                   QLatin1Char('/'),
                                   QStringLiteral("MM/dd/yyyy"),
                                   {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"},
                                   {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"}};
    return s;
}

TFormatSettings& FormatSettings()
{
    static TFormatSettings s;
    return s;
}

namespace {

[[noreturn]] void ErreurFormat(const QString& AFormat)
{
    throw EConvertError(QStringLiteral("Le format '%1' est incorrect ou incompatible avec l'argument").arg(AFormat));
}

// Decimal digits and exponent of a double, rounded half away from zero to the given
// number of significant digits (or, with AFixe, to that many decimals).
struct Decimal
{
    QByteArray chiffres;   // without leading zeros, "0" for zero
    int exposant = 0;      // value = 0.chiffres * 10^exposant
    bool negatif = false;
};

Decimal Decomposer(double v)
{
    Decimal d;
    d.negatif = std::signbit(v) && v != 0;
    v = std::fabs(v);
    char buf[64];
    // Without a precision, to_chars gives the shortest digits that read back as the same double:
    // 1.005 yields 1005 and so rounds to 1.01 at two decimals, though its binary value is slightly
    // lower. It writes no terminator, which strchr and atoi need.
    auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific);
    *r.ptr = 0;
    // buf: d.ddddde[+-]xx
    const char* e = std::strchr(buf, 'e');
    QByteArray mant(buf, int(e - buf));
    mant.replace(".", "");
    int exp = std::atoi(e + 1);
    while (mant.size() > 1 && mant.endsWith('0')) mant.chop(1);
    d.chiffres = mant;
    // The digits are read as a fraction, hence one more than the scientific exponent: 1234.5 gives
    // 12345 with exponent 4.
    d.exposant = (mant == "0") ? 0 : exp + 1;
    return d;
}

// Rounds to n digits in total (n may be <= 0 when the fixed part rounds everything away).
void Arrondir(Decimal& d, int n)
{
    if (d.chiffres == "0") return;
    if (n >= d.chiffres.size()) return;
    if (n < 0) { d.chiffres = "0"; d.exposant = 0; return; }
    const bool monter = d.chiffres[n] >= '5';
    d.chiffres.truncate(n);
    if (monter) {
        int i = n - 1;
        while (i >= 0 && d.chiffres[i] == '9') { d.chiffres[i] = '0'; --i; }
        // A carry out of the first digit adds a power of ten: 9.99 at one decimal goes from 99 to
        // 00, then to 10 with exponent 2. When n is 0 no digit is left, so 0.006 at two decimals
        // becomes the single digit 1 with exponent -1, which is 0.01.
        if (i < 0) { d.chiffres.prepend('1'); d.exposant++; d.chiffres.chop(1); if (d.chiffres.isEmpty()) d.chiffres = "1"; }
        else d.chiffres[i] = char(d.chiffres[i] + 1);
    }
    while (d.chiffres.size() > 1 && d.chiffres.endsWith('0')) d.chiffres.chop(1);
    if (d.chiffres.isEmpty() || d.chiffres == "0") { d.chiffres = "0"; d.exposant = 0; }
}

QString Fixe(double v, int decimales, const TFormatSettings& fs, bool grouper)
{
    if (std::isnan(v)) return QStringLiteral("NAN");
    if (std::isinf(v)) return v > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
    Decimal d = Decomposer(v);
    // exposant counts the digits before the separator, so adding decimales gives the digits to
    // keep: 1234.567 at two decimals keeps 4 + 2.
    Arrondir(d, d.exposant + decimales);
    QString entier, frac;
    const QString c = QString::fromLatin1(d.chiffres);
    if (d.chiffres == "0") {
        entier = QStringLiteral("0");
    } else if (d.exposant <= 0) {
        entier = QStringLiteral("0");
        frac = QString(-d.exposant, QLatin1Char('0')) + c;
    } else {
        entier = c.left(d.exposant);
        // Trailing zeros were stripped from the digits and come back here: 1200 is held as 12 with
        // exponent 4.
        if (entier.size() < d.exposant) entier += QString(d.exposant - entier.size(), QLatin1Char('0'));
        frac = c.mid(d.exposant);
    }
    frac = frac.left(decimales);
    if (frac.size() < decimales) frac += QString(decimales - frac.size(), QLatin1Char('0'));
    QString r = grouper ? GrouperParMilliers(entier, fs.ThousandSeparator) : entier;
    if (decimales > 0) r += fs.DecimalSeparator + frac;
    const bool toutZero = d.chiffres == "0";
    // A value that rounds to zero loses its sign: -0.001 at two decimals is 0,00. The sign is
    // added after grouping, which counts every character as a digit.
    if (d.negatif && !toutZero) r.prepend(QLatin1Char('-'));
    return r;
}

QString Scientifique(double v, int precision, const TFormatSettings& fs)
{
    if (std::isnan(v)) return QStringLiteral("NAN");
    if (std::isinf(v)) return v > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
    // Precision here counts all significant digits, the one before the separator included: 1234.5
    // with 3 gives 1,23E+003.
    if (precision < 1) precision = 1;
    if (precision > 18) precision = 18;
    Decimal d = Decomposer(v);
    Arrondir(d, precision);
    QString c = QString::fromLatin1(d.chiffres);
    if (c.size() < precision) c += QString(precision - c.size(), QLatin1Char('0'));
    const int e = d.chiffres == "0" ? 0 : d.exposant - 1;
    QString r = c.left(1);
    if (precision > 1) r += fs.DecimalSeparator + c.mid(1);
    r += QStringLiteral("E%1%2").arg(e < 0 ? QLatin1Char('-') : QLatin1Char('+')).arg(std::abs(e), 3, 10, QLatin1Char('0'));
    if (d.negatif && d.chiffres != "0") r.prepend(QLatin1Char('-'));
    return r;
}

QString General(double v, int precision, const TFormatSettings& fs)
{
    if (std::isnan(v)) return QStringLiteral("NAN");
    if (std::isinf(v)) return v > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
    // Fifteen digits hide binary noise: 0.1 + 0.2 has the digits 30000000000000004 and comes out
    // as 0,3. A precision of 0 also means 15.
    if (precision < 1 || precision > 15) precision = 15;
    Decimal d = Decomposer(v);
    Arrondir(d, precision);
    const QString c = QString::fromLatin1(d.chiffres);
    QString r;
    if (d.chiffres == "0") {
        r = QStringLiteral("0");
    } else if (d.exposant > precision || d.exposant < -4) {
        // Scientific form applies when the integer part needs more digits than precision, or when
        // more than four zeros would follow the separator: 0.00001 has exponent -4 and stays
        // fixed, 0.000001 becomes 1E-6.
        r = c.left(1);
        if (c.size() > 1) r += fs.DecimalSeparator + c.mid(1);
        r += QStringLiteral("E%1").arg(d.exposant - 1);
    } else if (d.exposant <= 0) {
        r = QStringLiteral("0") + fs.DecimalSeparator + QString(-d.exposant, QLatin1Char('0')) + c;
    } else {
        r = c.left(d.exposant);
        if (r.size() < d.exposant) r += QString(d.exposant - r.size(), QLatin1Char('0'));
        if (c.size() > d.exposant) r += fs.DecimalSeparator + c.mid(d.exposant);
    }
    if (d.negatif && d.chiffres != "0") r.prepend(QLatin1Char('-'));
    return r;
}

} // namespace

QString GrouperParMilliers(const QString& AChiffres, QStringView ASeparateur)
{
    QString r;
    r.reserve(AChiffres.size() + AChiffres.size() / 3 * ASeparateur.size());
    const qsizetype n = AChiffres.size();
    for (qsizetype i = 0; i < n; ++i) {
        // For 1234567, n is 7 and separators fall before i = 1 and i = 4; i > 0 keeps one from
        // leading a text such as 123.
        if (i > 0 && (n - i) % 3 == 0) r += ASeparateur;
        r += AChiffres[i];
    }
    return r;
}

QString Format(const QString& AFormat, std::span<const FormatArg> AArgs, const TFormatSettings& fs)
{
    QString out;
    out.reserve(AFormat.size() + 16 * int(AArgs.size()));
    const QChar* p = AFormat.constData();
    const QChar* fin = p + AFormat.size();
    size_t argSuivant = 0;

    // Arguments given for * must be of a signed kind; UInt64 is refused. An unsigned int passes
    // because FormatArg keeps it as Int64.
    auto argEntier = [&](size_t i) -> int64_t {
        if (i >= AArgs.size()) ErreurFormat(AFormat);
        const FormatArg& a = AArgs[i];
        if (a.GetGenre() == FormatArg::Genre::Int32 || a.GetGenre() == FormatArg::Genre::Int64) return a.Entier();
        ErreurFormat(AFormat);
    };

    while (p < fin) {
        const QChar* debut = p;
        while (p < fin && *p != QLatin1Char('%')) ++p;
        out.append(debut, int(p - debut));
        if (p >= fin) break;
        ++p;   // '%'
        if (p >= fin) ErreurFormat(AFormat);
        if (*p == QLatin1Char('%')) { out += QLatin1Char('%'); ++p; continue; }

        // A * consumes its argument before the value is taken, so %*d needs the width first, then
        // the number. present tells an absent number from a written 0.
        auto lireNombre = [&](bool& present) -> int64_t {
            present = false;
            if (p < fin && *p == QLatin1Char('*')) {
                ++p;
                present = true;
                return argEntier(argSuivant++);
            }
            int64_t n = 0;
            while (p < fin && p->isDigit() && p->unicode() < 128) {
                n = n * 10 + (p->unicode() - '0');
                if (n > 1000000) ErreurFormat(AFormat);
                ++p;
                present = true;
            }
            return n;
        };

        bool gauche = false, aLargeur = false, aPrecision = false, present;
        int64_t largeur = 0, precision = 0;
        if (p < fin && *p == QLatin1Char('-')) {
            gauche = true;
            ++p;
            largeur = lireNombre(aLargeur);
        } else {
            // Only the colon tells what this number was: %2:s names argument 2, %2s is a width of
            // 2.
            int64_t n = lireNombre(present);
            if (present && p < fin && *p == QLatin1Char(':')) {
                ++p;
                // An index moves the cursor for what follows: after %1:s, a plain %s takes
                // argument 2. A negative index from * becomes a huge size_t and fails the bounds
                // check.
                argSuivant = size_t(n);
                if (p < fin && *p == QLatin1Char('-')) { gauche = true; ++p; }
                largeur = lireNombre(aLargeur);
            } else {
                largeur = n;
                aLargeur = present;
            }
        }
        if (p < fin && *p == QLatin1Char('.')) {
            ++p;
            precision = lireNombre(aPrecision);
            // A dot without digits counts as precision 0, so %.f shows no decimals.
            aPrecision = true;
        }
        if (p >= fin) ErreurFormat(AFormat);
        const char16_t type = char16_t(p->toLower().unicode());
        ++p;
        if (argSuivant >= AArgs.size()) ErreurFormat(AFormat);
        const FormatArg& a = AArgs[argSuivant++];
        const bool entier = a.GetGenre() == FormatArg::Genre::Int32 || a.GetGenre() == FormatArg::Genre::Int64
                            || a.GetGenre() == FormatArg::Genre::UInt64;
        QString texte;
        switch (type) {
        case u'd':
        case u'u': {
            if (!entier) ErreurFormat(AFormat);
            bool negatif = false;
            uint64_t m;
            // Under u, a negative value is read at its own width: -1 gives 4294967295 as Int32 and
            // 18446744073709551615 as Int64. Under d, the magnitude is computed in unsigned
            // arithmetic because negating the lowest int64_t would overflow.
            if (a.GetGenre() == FormatArg::Genre::UInt64) m = a.NonSigne();
            else if (type == u'u' && a.Entier() < 0)
                m = a.GetGenre() == FormatArg::Genre::Int32 ? uint64_t(uint32_t(a.Entier())) : uint64_t(a.Entier());
            else if (a.Entier() < 0) { negatif = true; m = uint64_t(0) - uint64_t(a.Entier()); }
            else m = uint64_t(a.Entier());
            texte = QString::number(m);
            if (aPrecision && texte.size() < precision) texte.prepend(QString(int(precision) - texte.size(), QLatin1Char('0')));
            // Added after the zeros, so precision counts digits only: %.3d of -5 is -005.
            if (negatif) texte.prepend(QLatin1Char('-'));
            break;
        }
        case u'x': {
            if (!entier) ErreurFormat(AFormat);
            // Int32 goes through uint32_t first, else sign extension would show -1 as sixteen F
            // instead of eight.
            uint64_t m = a.GetGenre() == FormatArg::Genre::Int32 ? uint64_t(uint32_t(a.Entier()))
                       : a.GetGenre() == FormatArg::Genre::Int64 ? uint64_t(a.Entier()) : a.NonSigne();
            texte = QString::number(m, 16).toUpper();
            if (aPrecision && texte.size() < precision) texte.prepend(QString(int(precision) - texte.size(), QLatin1Char('0')));
            break;
        }
        case u'e':
            // Integers are not converted for the real types: e, f, n, m and g raise unless the
            // argument was a double or float.
            if (a.GetGenre() != FormatArg::Genre::Double) ErreurFormat(AFormat);
            texte = Scientifique(a.Reel(), aPrecision ? int(precision) : 15, fs);
            break;
        case u'f':
            if (a.GetGenre() != FormatArg::Genre::Double) ErreurFormat(AFormat);
            texte = Fixe(a.Reel(), aPrecision ? int(std::min<int64_t>(precision, 18)) : 2, fs, false);
            break;
        case u'n':
            if (a.GetGenre() != FormatArg::Genre::Double) ErreurFormat(AFormat);
            texte = Fixe(a.Reel(), aPrecision ? int(std::min<int64_t>(precision, 18)) : 2, fs, true);
            break;
        case u'm':
            if (a.GetGenre() != FormatArg::Genre::Double) ErreurFormat(AFormat);
            texte = Fixe(a.Reel(), aPrecision ? int(std::min<int64_t>(precision, 18)) : 2, fs, true) + QChar(0x00A0) + fs.CurrencyString;
            break;
        case u'g':
            if (a.GetGenre() != FormatArg::Genre::Double) ErreurFormat(AFormat);
            texte = General(a.Reel(), aPrecision ? int(precision) : 15, fs);
            break;
        case u'p':
            if (a.GetGenre() != FormatArg::Genre::Pointer) ErreurFormat(AFormat);
            texte = QStringLiteral("%1").arg(a.NonSigne(), int(2 * sizeof(void*)), 16, QLatin1Char('0')).toUpper();
            break;
        case u's':
            if (a.GetGenre() != FormatArg::Genre::String) ErreurFormat(AFormat);
            texte = aPrecision ? a.Chaine().left(int(precision)) : a.Chaine();
            break;
        default:
            ErreurFormat(AFormat);
        }
        // Width is a minimum: a longer text is kept whole.
        if (aLargeur && texte.size() < largeur) {
            const QString pad(int(largeur) - texte.size(), QLatin1Char(' '));
            texte = gauche ? texte + pad : pad + texte;
        }
        out += texte;
    }
    return out;
}

QString Format(const QString& AFormat, std::initializer_list<FormatArg> AArgs)
{
    return Format(AFormat, std::span<const FormatArg>(AArgs.begin(), AArgs.size()), FormatSettings());
}

QString Format(const QString& AFormat, std::initializer_list<FormatArg> AArgs, const TFormatSettings& ASettings)
{
    return Format(AFormat, std::span<const FormatArg>(AArgs.begin(), AArgs.size()), ASettings);
}

QString TexteCourtPourMessage(const QString& ATexte, qsizetype ALongueurMax)
{
    if (ATexte.size() <= ALongueurMax) return ATexte;
    // One place is kept for the ellipsis: 100 characters at the default limit of 80 give 79 and
    // the ellipsis.
    qsizetype n = std::max<qsizetype>(ALongueurMax - 1, 0);
    if (n > 0 && ATexte.at(n - 1).isHighSurrogate()) --n;   // never half a character
    return ATexte.left(n) + QChar(0x2026);
}
