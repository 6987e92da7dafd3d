/*
 * Holds the rules of the numeric fields: reading a text as a number, writing a number, and
 * correcting a text as it is typed. One double serves all types; for hours and times its whole
 * part is the hours and its two decimals the minutes, so 8.3 is 8 hours 30. NormaliserSaisie
 * repairs the text in a fixed order, characters first, then separator, decimals, number of digits
 * and range, each step relying on those before. It reports errors as flags, which TexteErreurs
 * turns into messages.
 */
#include "CommunProduits/Affichage/editions/SaisieNumerique.h"

#include "core/Format.h"

#include <QLocale>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

QChar SeparateurDecimalSaisie()
{
    const QString s = QLocale().decimalPoint();
    return s.isEmpty() ? QLatin1Char('.') : s.at(0);
}

// With "HH:mm" this gives the colon. In "HH 'h' mm" letters, quotes and spaces are all passed
// over, the quoted h included, so the colon comes from the last line.
QChar SeparateurHeureSaisie()
{
    // the first character of the short time format that is no field letter nor quote
    const QString format = QLocale().timeFormat(QLocale::ShortFormat);
    for (const QChar c : format)
        if (!c.isLetter() && c != QLatin1Char('\'') && !c.isSpace()) return c;
    return QLatin1Char(':');
}

QString TexteFixe(double AValeur, int32_t ADecimales)
{
    // the C library's rounding: the binary value decides, exact ties to even
    const int d = std::clamp(ADecimales, 0, 15);
    // The first call only measures; the buffer then takes one byte more for the closing zero,
    // which truncate removes. A failure gives an empty text.
    const int n = std::snprintf(nullptr, 0, "%.*f", d, AValeur);
    if (n <= 0) return QString();
    QByteArray tampon(n + 1, '\0');
    std::snprintf(tampon.data(), size_t(tampon.size()), "%.*f", d, AValeur);
    tampon.truncate(n);
    return QString::fromLatin1(tampon);
}

double TReglesNumeriques::Borner(double AValeur) const
{
    // The two bounds are tested apart since one may apply without the other; without limits
    // ValeurAbsolueMax still holds on both sides.
    if (SansLimites()) return std::clamp(AValeur, -ValeurAbsolueMax, ValeurAbsolueMax);
    if (AvecBorneMin() && AValeur < MinValue) return MinValue;
    if (AvecBorneMax() && AValeur > MaxValue) return MaxValue;
    return AValeur;
}

QChar TReglesNumeriques::GetSeparateur() const
{
    // A custom separator wins for every type, integers included; else integers get a null
    // character, meaning none.
    if (!CustomSeparator.isNull()) return CustomSeparator;
    switch (ValueType) {
    case TypeValueType::vtFloat: return SeparateurDecimal;
    case TypeValueType::vtHours:
    case TypeValueType::vtTime: return SeparateurHeure;
    default: return QChar();
    }
}

bool TReglesNumeriques::EstSeparateur(QChar AC) const
{
    // Tested first: for integers GetSeparateur may be null too, and a null character would match
    // it. Past this, comma, point and semicolon count for every type, and a letter such as h in
    // either case for durations.
    if (AC.isNull()) return false;
    if (AC == QLatin1Char(',') || AC == QLatin1Char('.') || AC == QLatin1Char(';') || AC == GetSeparateur() ||
        AC == SeparateurDecimal)
        return true;
    return EstDuree() && AC.toUpper() == SeparateurHeure.toUpper();
}

// Succeeds only if the whole text is one finite number, and leaves AValeur alone otherwise. With h
// as separator and a decimal comma, "8h30" becomes "8,30", then "8.30" for strtod, and gives 8.3.
// Just the first separator is replaced, so "8h30h" stops at the second and is refused.
bool TReglesNumeriques::EssayerTexteVersValeur(const QString& ATexte, double& AValeur) const
{
    QString s = ATexte;
    const QChar sep = GetSeparateur();
    if (!sep.isNull()) {
        const qsizetype i = s.indexOf(sep);
        if (i >= 0) s[i] = SeparateurDecimal;
    }
    // sign, digits, the decimal point and digits, an exponent: the number forms the platform reads
    QByteArray ascii;
    ascii.reserve(s.size());
    qsizetype i = 0;
    const qsizetype n = s.size();
    while (i < n && s.at(i).isSpace()) ++i;
    if (i < n && (s.at(i) == QLatin1Char('-') || s.at(i) == QLatin1Char('+'))) ascii.append(char(s.at(i++).unicode()));
    int32_t chiffres = 0;
    while (i < n && s.at(i).isDigit() && s.at(i).unicode() < 128) {
        ascii.append(char(s.at(i++).unicode()));
        ++chiffres;
    }
    if (i < n && s.at(i) == SeparateurDecimal) {
        ascii.append('.');
        ++i;
        while (i < n && s.at(i).isDigit() && s.at(i).unicode() < 128) {
            ascii.append(char(s.at(i++).unicode()));
            ++chiffres;
        }
    }
    // Digits on either side of the point are enough: "5," and ",5" pass, a lone "," does not.
    if (chiffres == 0) return false;
    if (i < n && (s.at(i) == QLatin1Char('e') || s.at(i) == QLatin1Char('E'))) {
        ascii.append('e');
        ++i;
        if (i < n && (s.at(i) == QLatin1Char('-') || s.at(i) == QLatin1Char('+'))) ascii.append(char(s.at(i++).unicode()));
        int32_t exposant = 0;
        while (i < n && s.at(i).isDigit() && s.at(i).unicode() < 128) {
            ascii.append(char(s.at(i++).unicode()));
            ++exposant;
        }
        if (exposant == 0) return false;
    }
    while (i < n && s.at(i).isSpace()) ++i;
    if (i != n) return false;
    const double v = std::strtod(ascii.constData(), nullptr);
    // An exponent too large, as in "1e999", reads as infinity and is refused.
    if (!std::isfinite(v)) return false;
    AValeur = v;
    return true;
}

namespace {
QString Entier(double AValeur)
{
    return QString::number(std::trunc(AValeur), 'f', 0).replace(QLatin1String("-0"), QLatin1String("0"));
}

QString EntierTronque(double AValeur)
{
    // Truncating -0.4 gives minus zero, which equals 0 and so is written without its sign.
    const double t = std::trunc(AValeur);
    return t == 0 ? QStringLiteral("0") : QString::number(t, 'f', 0);
}
} // namespace

QString TReglesNumeriques::FormaterValeur(double AValeur) const
{
    if (std::isnan(AValeur)) return TexteSansValeur();
    if (ValueType == TypeValueType::vtInteger) return EntierTronque(AValeur);
    QString texte;
    const double frac = AValeur - std::trunc(AValeur);
    // Without ShowDigits a whole value has no decimals and a fraction loses its closing zeros: 2.5
    // with two decimals goes from "2.50" to "2,5" under a comma.
    if (ShowDigits || frac != 0) {
        texte = TexteFixe(AValeur, Decimal);
        const qsizetype i = texte.indexOf(QLatin1Char('.'));
        if (i >= 0) texte[i] = GetSeparateur().isNull() ? SeparateurDecimal : GetSeparateur();
        if (!ShowDigits)
            while (texte.endsWith(QLatin1Char('0'))) texte.chop(1);
    } else
        texte = EntierTronque(AValeur);
    if (ValueType == TypeValueType::vtTime) {
        // Rounded, not truncated: 8.29 is stored slightly below, so its fraction times 100 is just
        // under 29 and would be cut to 28. The text built above is replaced: 8.3 gives "08", the
        // separator and "30".
        const int32_t minutes = int32_t(std::lround(std::fabs(frac) * 100));
        QString heures = EntierTronque(AValeur);
        if (heures.size() < 2) heures.prepend(QLatin1Char('0'));
        texte = heures + GetSeparateur() + QStringLiteral("%1").arg(minutes, 2, 10, QLatin1Char('0'));
    }
    return texte;
}

QString TReglesNumeriques::TexteSansValeur() const
{
    const QString sep = GetSeparateur();
    if (ValueType == TypeValueType::vtTime) return QStringLiteral("00") + sep + QStringLiteral("00");
    if (ValueType == TypeValueType::vtHours)
        return ShowDigits ? QStringLiteral("0") + sep + QStringLiteral("00") : QStringLiteral("0") + sep + QStringLiteral("0");
    return QString();
}

int32_t TReglesNumeriques::CalculerNbChiffresMax() const
{
    if (SansLimites()) return 9;
    if (ValueType == TypeValueType::vtTime) return 2;
    // no upper bound: as many digits as without limits
    if (MaxValue == 0) return 9;
    // The sign is not counted, and the longer bound decides: -1000 and 50 give 4.
    int32_t n = 0;
    if (MinValue != 0) n = std::max<int32_t>(n, int32_t(Entier(std::fabs(MinValue)).size()));
    if (MaxValue != 0) n = std::max<int32_t>(n, int32_t(Entier(std::fabs(MaxValue)).size()));
    return n;
}

QString TReglesNumeriques::TexteErreurs(TInputErrors AErreurs) const
{
    QString texte;
    const QString crlf = QStringLiteral("\r\n");
    if (AErreurs.Contient(TInputError::ieBadChar)) {
        if (ValueType == TypeValueType::vtInteger)
            texte += NegatifAutorise() ? QStringLiteral("Seuls les chiffres et le signe - sont autorisés")
                                       : QStringLiteral("Seuls les chiffres sont autorisés");
        else {
            // For durations the hour separator and the colon join the list; contains is tested as
            // the list grows, so a character that is both is named once.
            QString liste = NegatifAutorise() ? QStringLiteral(", ; . -") : QStringLiteral(", ; . ");
            if (EstDuree())
                for (const QChar c : {GetSeparateur(), SeparateurHeure, QChar(QLatin1Char(':'))})
                    if (!c.isNull() && !liste.contains(c)) liste += QLatin1Char(' ') + c;
            texte += Format(QStringLiteral("Seuls les chiffres et les caractères \"%s\" sont autorisés"), {liste});
        }
        texte += crlf;
    }
    if (AErreurs.Contient(TInputError::ieBadRange)) {
        if (ValueType == TypeValueType::vtTime)
            texte += Format(QStringLiteral("Les valeurs saisies ne doivent pas dépasser %d%s%d"), {23, GetSeparateur(), 59});
        else if (!SansLimites())
            texte += Format(QStringLiteral("Les valeurs saisies doivent être comprises entre %s et %s"),
                            {FormaterValeur(MinValue), FormaterValeur(MaxValue)});
        texte += crlf;
    }
    if (AErreurs.Contient(TInputError::ieDoublePrecision)) {
        texte += EstDuree() ? QStringLiteral("Le nombre de minutes est limité à 59")
                            : Format(QStringLiteral("La partie fractionnaire est limitée à %d chiffres"), {Decimal});
        texte += crlf;
    }
    return texte;
}

// ---- Normalising a typed text ------------------------------------------------------------------

namespace {
bool EstChiffre(QChar AC)
{
    return AC >= QLatin1Char('0') && AC <= QLatin1Char('9');
}
} // namespace

TSaisieNormalisee NormaliserSaisie(const TReglesNumeriques& R, const QString& ATexte, int32_t ACurseur)
{
    TSaisieNormalisee r;
    QString s = ATexte;
    int32_t curseur = std::clamp<int32_t>(ACurseur, 0, int32_t(s.size()));
    TInputErrors& erreurs = r.Erreurs;
    if (s.isEmpty()) {
        r.Vide = true;
        return r;
    }
    // a character removed before the caret moves it left
    auto retirer = [&](qsizetype AIndice) {
        s.remove(AIndice, 1);
        if (curseur > AIndice) --curseur;
    };

    // A time keeps its zeros, as in "08". Elsewhere "007" with the caret at 3 becomes "7" with the
    // caret at 1, and "0,5" becomes ",5" until the zero is put back below.
    if (R.ValueType != TypeValueType::vtTime) {
        qsizetype n = 0;
        while (n < s.size() && s.at(n) == QLatin1Char('0')) ++n;
        if (n > 0) {
            s.remove(0, n);
            if (s.isEmpty()) {
                s = QStringLiteral("0");
                curseur = 1;
            } else
                curseur = std::max<int32_t>(0, curseur - int32_t(n));
        }
    }

    // Backwards, so that a removal does not shift the characters still to be seen. A minus stays
    // only in front, when allowed and followed by something: "5-3" becomes "53" and a lone "-"
    // goes.
    for (qsizetype i = s.size() - 1; i >= 0; --i)
        if (s.at(i) == QLatin1Char('-') && !(i == 0 && R.NegatifAutorise() && s.size() > 1)) {
            retirer(i);
            erreurs.Inclure(TInputError::ieBadRange);
        }

    const QChar sep = R.GetSeparateur();
    qsizetype p = -1;   // index of the kept separator
    if (R.ValueType == TypeValueType::vtInteger) {
        for (qsizetype i = s.size() - 1; i >= 0; --i)
            if (s.at(i) != QLatin1Char('-') && !EstChiffre(s.at(i))) {
                retirer(i);
                erreurs.Inclure(TInputError::ieBadChar);
            }
        if (R.NbChiffresMax > 0) {
            const qsizetype limite = R.NbChiffresMax + (s.startsWith(QLatin1Char('-')) ? 1 : 0);
            if (s.size() > limite) {
                s.truncate(limite);
                erreurs.Inclure(TInputError::ieBadRange);
            }
        }
    } else {
        bool garde = false;
        // Read from the end, the last separator is the one kept: "1.2.3" becomes "12,3" under a
        // comma, with no error raised for the extra one.
        for (qsizetype i = s.size() - 1; i >= 0; --i) {
            const QChar c = s.at(i);
            if (R.EstSeparateur(c)) {
                if (!garde) {
                    garde = true;
                    s[i] = sep;
                } else
                    retirer(i);
            } else if (c != QLatin1Char('-') && !EstChiffre(c)) {
                retirer(i);
                erreurs.Inclure(TInputError::ieBadChar);
            }
        }
        p = garde ? s.indexOf(sep) : -1;
        if (p >= 0) {
            if (p == 0) {
                s.prepend(QLatin1Char('0'));
                p = 1;
                curseur = 2;
            }
            // The 0 added to "5," is selected, with the caret before it, so that the next digit
            // can take its place.
            if (p == s.size() - 1) {
                s.append(QLatin1Char('0'));
                curseur = int32_t(p) + 1;
                r.LongueurSelection = 1;
            }
            const qsizetype apres = s.size() - p - 1;
            // Minutes past 59 are flagged but left in the text; further digits are cut without an
            // error.
            if (R.EstDuree() && apres >= 2) {
                if (apres > 2) s.truncate(p + 3);
                bool ok = false;
                const int32_t minutes = s.mid(p + 1, 2).toInt(&ok);
                if (!ok || minutes < 0 || minutes > 59) erreurs.Inclure(TInputError::ieDoublePrecision);
            } else if (apres > R.Decimal) {
                s.truncate(p + 1 + R.Decimal);
                curseur = int32_t(s.size());
                erreurs.Inclure(TInputError::ieDoublePrecision);
            }
        }

        const int32_t N = R.NbChiffresMax;
        if (N > 0) {
            const bool negatif = s.startsWith(QLatin1Char('-'));
            if (p >= 0) {
                const QString entiers = s.mid(negatif ? 1 : 0, p - (negatif ? 1 : 0));
                const QString decimales = s.mid(p + 1);
                // With two digits allowed and "08:30", a 1 typed after the 8 gives "081:30" and
                // caret 3: it overwrites the first decimal, "08:10", caret 4. Typed in front
                // instead, "108:30" is cut to "10:30"; among positive values only a float reports
                // such a cut as out of range.
                if (entiers.size() > N) {
                    if (negatif) {
                        s = QStringLiteral("-") + entiers.left(N) + sep + decimales;
                        const qsizetype np = s.indexOf(sep);
                        curseur = std::min<int32_t>(curseur, int32_t(np));
                        erreurs.Inclure(TInputError::ieBadRange);
                    } else if (curseur == N + 1) {
                        // a digit typed beyond the limit passes into the decimals
                        s = entiers.left(N) + sep + entiers.at(N) + decimales.mid(1);
                        curseur = N + 2;
                    } else {
                        s = entiers.left(N) + sep + decimales;
                        if (R.ValueType == TypeValueType::vtFloat) {
                            curseur = std::min(curseur, N);
                            erreurs.Inclure(TInputError::ieBadRange);
                        }
                    }
                }
            } else if (negatif) {
                if (s.size() > N + 1) {
                    s.truncate(N + 1);
                    erreurs.Inclure(TInputError::ieBadRange);
                }
            } else if (s.size() > N) {
                // the separator comes by itself
                s = s.left(N) + sep + s.at(N);
                // For three digits, "1234" becomes "123,4"; the caret goes to the end, past the
                // separator just added.
                curseur = int32_t(s.size());
            }
        }
    }

    if (!erreurs.Contient(TInputError::ieBadRange) && !R.SansLimites()) {
        // A text out of range is kept as corrected so far: only the flag is raised, and a text
        // that does not read as a number raises none.
        double x = 0;
        if (R.EssayerTexteVersValeur(s, x) && ((R.AvecBorneMin() && x < R.MinValue) || (R.AvecBorneMax() && x > R.MaxValue)))
            erreurs.Inclure(TInputError::ieBadRange);
    }
    r.Texte = s;
    // Cuts above may leave the caret or the selection past the end.
    r.Curseur = std::clamp<int32_t>(curseur, 0, int32_t(s.size()));
    if (r.Curseur + r.LongueurSelection > s.size()) r.LongueurSelection = 0;
    return r;
}
