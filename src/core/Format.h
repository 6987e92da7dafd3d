#pragma once
// Message formatting with the original's syntax:
//   "%" [index ":"] ["-"] [width] ["." precision] type,  type in d u e f g n m p s x (any case),
//   index, width and precision may be "*" (taken from the arguments), "%%" is a percent sign.
// Nothing else in the system formats messages.
#include <QChar>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <type_traits>

struct TFormatSettings
{
    QChar DecimalSeparator = QLatin1Char(',');
    QChar ThousandSeparator = QChar(0x202F);   // narrow no-break space, as the French locale
    QString CurrencyString = QStringLiteral("€");
    // Dates: the short format's letters give the order of day, month and year.
    QChar DateSeparator = QLatin1Char('/');
    QString ShortDateFormat = QStringLiteral("dd/MM/yyyy");
    // Sunday first.
    QStringList ShortDayNames = {QStringLiteral("dim."), QStringLiteral("lun."), QStringLiteral("mar."),
                                 QStringLiteral("mer."), QStringLiteral("jeu."), QStringLiteral("ven."),
                                 QStringLiteral("sam.")};
    QStringList LongDayNames = {QStringLiteral("dimanche"), QStringLiteral("lundi"), QStringLiteral("mardi"),
                                QStringLiteral("mercredi"), QStringLiteral("jeudi"), QStringLiteral("vendredi"),
                                QStringLiteral("samedi")};

    static const TFormatSettings& Francais();
    static const TFormatSettings& Invariant();   // "." and ","
};

// The process-wide settings used by Format (French unless changed).
TFormatSettings& FormatSettings();

// The digits with ASeparateur between groups of three, counted from the right.
QString GrouperParMilliers(const QString& AChiffres, QStringView ASeparateur);
inline QString GrouperParMilliers(const QString& AChiffres, QChar ASeparateur)
{
    return GrouperParMilliers(AChiffres, QStringView(&ASeparateur, 1));
}

class FormatArg
{
public:
    enum class Genre : uint8_t { Int32, Int64, UInt64, Double, String, Pointer };

    FormatArg(int v) : FGenre(Genre::Int32), FInt(v) {}
    FormatArg(unsigned v) : FGenre(Genre::Int64), FInt(int64_t(v)) {}
    FormatArg(long v) : FGenre(Genre::Int64), FInt(v) {}
    FormatArg(long long v) : FGenre(Genre::Int64), FInt(v) {}
    FormatArg(unsigned long v) : FGenre(Genre::UInt64), FUInt(v) {}
    FormatArg(unsigned long long v) : FGenre(Genre::UInt64), FUInt(v) {}
    FormatArg(short v) : FGenre(Genre::Int32), FInt(v) {}
    FormatArg(unsigned short v) : FGenre(Genre::Int32), FInt(v) {}
    FormatArg(signed char v) : FGenre(Genre::Int32), FInt(v) {}
    FormatArg(unsigned char v) : FGenre(Genre::Int32), FInt(v) {}
    FormatArg(double v) : FGenre(Genre::Double), FDouble(v) {}
    FormatArg(float v) : FGenre(Genre::Double), FDouble(v) {}
    // Texts are held by value (shared, not copied), so an argument list may outlive them.
    FormatArg(const QString& v) : FGenre(Genre::String), FString(v) {}
    FormatArg(const char* v) : FGenre(Genre::String), FString(QString::fromUtf8(v)) {}
    FormatArg(QChar v) : FGenre(Genre::String), FString(v) {}
    FormatArg(const void* v) : FGenre(Genre::Pointer), FUInt(reinterpret_cast<uintptr_t>(v)) {}
    FormatArg(bool) = delete;   // the original refuses booleans: say which text is meant
    FormatArg(const FormatArg& o) = default;
    FormatArg& operator=(const FormatArg&) = delete;

    Genre GetGenre() const { return FGenre; }
    int64_t Entier() const { return FInt; }
    uint64_t NonSigne() const { return FUInt; }
    double Reel() const { return FDouble; }
    const QString& Chaine() const { return FString; }

private:
    Genre FGenre;
    union {
        int64_t  FInt;
        uint64_t FUInt;
        double   FDouble;
    };
    QString FString;
};

QString Format(const QString& AFormat, std::span<const FormatArg> AArgs, const TFormatSettings& ASettings);
QString Format(const QString& AFormat, std::initializer_list<FormatArg> AArgs);
QString Format(const QString& AFormat, std::initializer_list<FormatArg> AArgs, const TFormatSettings& ASettings);

template <typename... T>
    requires(sizeof...(T) == 0 || !(std::is_same_v<std::decay_t<T>, TFormatSettings> || ...))
QString Format(const QString& AFormat, const T&... AArgs)
{
    if constexpr (sizeof...(T) == 0) {
        return Format(AFormat, std::span<const FormatArg>(), FormatSettings());
    } else {
        const FormatArg args[] = {FormatArg(AArgs)...};
        return Format(AFormat, std::span<const FormatArg>(args), FormatSettings());
    }
}

// A text from outside (a class name read from a stream) as a message quotes it: at most
// ALongueurMax characters, cut with "…", so that a peer's megabyte-long name does not travel
// back whole in the error it causes, nor fill the traces.
QString TexteCourtPourMessage(const QString& ATexte, qsizetype ALongueurMax = 80);
