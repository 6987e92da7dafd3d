#include "serialisation/datetime/FormateurDuree.h"
#include "core/Format.h"
#include "core/ResourceString.h"
#include "core/text/MethodesMathematique.h"
#include <cmath>

VW_RESOURCESTRING(SImpossibleConvertirDuree, "Impossible de convertir en durée la chaîne \"%s\".");
VW_RESOURCESTRING(SCaractereInattendu, "Caractère inattendu \"%0:s\" après \"%1:s\".");
VW_RESOURCESTRING(SNombreMinutesIncorrect, "Nombre de minutes incorrect \"%d\".");
VW_RESOURCESTRING(SUniteInconnue, "Unité inconnue \"%0:s\", les unités connues sont \"%1:s\" et \"%2:s\".");
VW_RESOURCESTRING(SSeparateurHoraireInconnu, "Séparateur horaire inconnu \"%0:s\" au lieu de \"%1:s\".");
VW_RESOURCESTRING(SDureeNegative, "- %s");
VW_RESOURCESTRING(SFormatHeuresDecimales, "0.00");

namespace {

// Blank, no-break and narrow no-break spaces: what a locale's thousands separator may be.
const QString Blancs = QStringLiteral(" \u00A0\u202F");

// Minutes that still round to a 64-bit integer.
constexpr double MinutesMaximum = 9.0e18;

QString MasqueSeparateur(const QString& ASeparateur)
{
    QString m = ASeparateur.toUpper() + ASeparateur.toLower();
    if (!ASeparateur.isEmpty() && Blancs.contains(ASeparateur)) m += Blancs;
    return m;
}

bool Blanc(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\u00A0' || c == u'\u202F';
}

RefPtr<IErreur> Erreur(const QString& AChaine, TypeDuree& ADuree, const QString& ADetail = QString())
{
    ADuree = std::nan("");
    return RefPtr<IErreur>(NewObject<TErreurChaineEnDuree>(AChaine, ADetail));
}

// A number in the user's format, the thousands separators being removed first.
bool LireNombre(QString ATexte, const QString& ASeparateur, double& AValeur)
{
    if (!ASeparateur.isEmpty())
        for (QChar c : MasqueSeparateur(ASeparateur)) ATexte.remove(c);
    ATexte = ATexte.trimmed();
    ATexte.replace(FormatSettings().DecimalSeparator, QLatin1Char('.'));
    bool ok = false;
    AValeur = ATexte.toDouble(&ok);
    return ok && std::isfinite(AValeur) && !ATexte.contains(QLatin1Char('e'), Qt::CaseInsensitive);
}

// The number pattern "0.00" of the string table gives the count of decimals.
QString HeuresDecimales(double AHeures, const QString& ASeparateur)
{
    const QString motif = LoadResString(SFormatHeuresDecimales);
    const qsizetype point = motif.indexOf(QLatin1Char('.'));
    const int32_t decimales = point < 0 ? 0 : int32_t(motif.size() - point - 1);
    return GrouperMilliers(Format(QStringLiteral("%.*f"), decimales, AHeures), ASeparateur);
}

} // namespace

TErreurChaineEnDuree::TErreurChaineEnDuree(const QString& AChaine, const QString& ADetail)
    : TErreur(Format(LoadResString(SImpossibleConvertirDuree), AChaine) + (ADetail.isEmpty() ? QString() : QLatin1Char(' ') + ADetail))
{
}

QString GrouperMilliers(const QString& ATexte, const QString& ASeparateur)
{
    if (ASeparateur.isEmpty()) return ATexte;
    const qsizetype k = ATexte.indexOf(FormatSettings().DecimalSeparator);
    QString entier = k < 0 ? ATexte : ATexte.left(k);
    const QString decimales = k < 0 ? QString() : ATexte.mid(k);
    QString signe;
    if (entier.startsWith(QLatin1Char('-'))) {
        signe = QStringLiteral("-");
        entier.remove(0, 1);
    }
    return signe + GrouperParMilliers(entier, ASeparateur) + decimales;
}

TFormateurDureeEnHeuresEtMinutes::TFormateurDureeEnHeuresEtMinutes(const QString& AUniteHeures,
                                                                   const QString& AUniteMinutes,
                                                                   const QString& ASeparateurMilliers)
    : FUniteHeures(AUniteHeures), FUniteMinutes(AUniteMinutes), FSeparateurMilliers(ASeparateurMilliers),
      FMasqueUnites(AUniteHeures.toUpper() + AUniteHeures.toLower() + AUniteMinutes.toUpper() + AUniteMinutes.toLower()),
      FMasqueSeparateurMilliers(MasqueSeparateur(ASeparateurMilliers))
{
}

QString TFormateurDureeEnHeuresEtMinutes::DureeEnChaine(TypeDuree ADuree) const
{
    // Beyond 64-bit minutes there is no text to give, as for an infinite duration.
    if (!std::isfinite(ADuree) || std::fabs(ADuree) * 1440 >= MinutesMaximum) return {};
    const int64_t m = std::llabs(DureeEnUnites(ADuree, 1440));
    const QString t = GrouperMilliers(QString::number(m / 60), FSeparateurMilliers) + FUniteHeures +
                      QStringLiteral("%1").arg(m % 60, 2, 10, QLatin1Char('0')) + FUniteMinutes;
    return EstDureeNegative(ADuree) ? Format(LoadResString(SDureeNegative), t) : t;
}

RefPtr<IErreur> TFormateurDureeEnHeuresEtMinutes::TryChaineEnDuree(const QString& AChaine, TypeDuree& ADuree) const
{
    const QString& s = AChaine;
    qsizetype i = 0;
    const auto sauter = [&](QChar AAutre) {
        while (i < s.size() && (Blanc(s[i]) || s[i] == AAutre)) ++i;
    };
    sauter(u'(');
    QString signe;
    while (i < s.size() && (s[i] == u'+' || s[i] == u'-')) signe += s[i++];
    sauter(u'(');
    bool avecHeures = false, avecMinutes = false;
    int64_t heures = 0, minutes = 0;
    while (i < s.size()) {
        int64_t valeur = 0;
        qsizetype separateur = -1;
        while (i < s.size()) {
            if (s[i] >= u'0' && s[i] <= u'9') {
                // Beyond any duration: refused rather than overflowing.
                if (valeur > 100000000) return Erreur(AChaine, ADuree);
                valeur = valeur * 10 + (s[i].unicode() - u'0');
            } else if (FMasqueSeparateurMilliers.contains(s[i]) && i > 0 && s[i - 1].isDigit() && i + 1 < s.size() &&
                       s[i + 1] >= u'0' && s[i + 1] <= u'9') {
                // A separator only between digits: a blank before a unit or a number is a blank.
                if (separateur < 0) separateur = i;
            } else {
                break;
            }
            ++i;
        }
        while (i < s.size() && Blanc(s[i])) ++i;
        const qsizetype debutUnite = i;
        while (i < s.size() && FMasqueUnites.contains(s[i])) ++i;
        const QString unite = s.mid(debutUnite, i - debutUnite);
        qsizetype parenthese = -1;
        while (i < s.size() && (Blanc(s[i]) || s[i] == u')')) {
            if (s[i] == u')' && parenthese < 0) parenthese = i;
            ++i;
        }
        if (parenthese >= 0 && i < s.size())
            return Erreur(AChaine, ADuree, Format(LoadResString(SCaractereInattendu), QStringLiteral(")"), s.left(parenthese)));
        if (unite.compare(FUniteHeures, Qt::CaseInsensitive) == 0 && !FUniteHeures.isEmpty()) {
            if (avecHeures || avecMinutes) return Erreur(AChaine, ADuree);
            avecHeures = true;
            heures = valeur;
        } else if (separateur >= 0) {
            return Erreur(AChaine, ADuree, Format(LoadResString(SCaractereInattendu), s.mid(separateur, 1), s.left(separateur)));
        } else if (unite.isEmpty() || unite.compare(FUniteMinutes, Qt::CaseInsensitive) == 0) {
            if (avecMinutes) return Erreur(AChaine, ADuree);
            if (valeur >= 60) return Erreur(AChaine, ADuree, Format(LoadResString(SNombreMinutesIncorrect), valeur));
            avecMinutes = true;
            minutes = valeur;
            if (unite.isEmpty() && i < s.size() && !FMasqueUnites.contains(s[i]))
                return Erreur(AChaine, ADuree,
                              FUniteMinutes.isEmpty()
                                  ? Format(LoadResString(SSeparateurHoraireInconnu), s.mid(i, 1), FUniteHeures)
                                  : Format(LoadResString(SUniteInconnue), s.mid(i, 1), FUniteHeures, FUniteMinutes));
        } else {
            return Erreur(AChaine, ADuree,
                          FUniteMinutes.isEmpty() ? Format(LoadResString(SSeparateurHoraireInconnu), unite, FUniteHeures)
                                                  : Format(LoadResString(SUniteInconnue), unite, FUniteHeures, FUniteMinutes));
        }
    }
    if (!avecHeures && !avecMinutes) return Erreur(AChaine, ADuree);
    int64_t total = heures * 60 + minutes;
    if (signe == QStringLiteral("-")) total = -total;
    ADuree = double(total) / 1440;
    return {};
}

TFormateurDureeEnNombreDecimalDHeures::TFormateurDureeEnNombreDecimalDHeures(const QString& ASeparateurMilliers)
    : FSeparateurMilliers(ASeparateurMilliers), FMasqueSeparateurMilliers(MasqueSeparateur(ASeparateurMilliers))
{
}

QString TFormateurDureeEnNombreDecimalDHeures::DureeEnChaine(TypeDuree ADuree) const
{
    if (std::isnan(ADuree) || std::isinf(ADuree)) return {};
    return HeuresDecimales(ADuree * 24, FSeparateurMilliers);
}

RefPtr<IErreur> TFormateurDureeEnNombreDecimalDHeures::TryChaineEnDuree(const QString& AChaine, TypeDuree& ADuree) const
{
    double v = 0;
    if (!LireNombre(AChaine, FSeparateurMilliers, v)) return Erreur(AChaine, ADuree);
    ADuree = v / 24;
    return {};
}

QString TFormateurDureeEnHeuresEtCentiemes::DureeEnChaine(TypeDuree ADuree) const
{
    return TFormateurDureeEnNombreDecimalDHeures::DureeEnChaine(MinutesVersCentiemes(ADuree));
}

RefPtr<IErreur> TFormateurDureeEnHeuresEtCentiemes::TryChaineEnDuree(const QString& AChaine, TypeDuree& ADuree) const
{
    RefPtr<IErreur> e = TFormateurDureeEnNombreDecimalDHeures::TryChaineEnDuree(AChaine, ADuree);
    if (!e) ADuree = CentiemesVersMinutes(ADuree);
    return e;
}

QString TFormateurDureeEnSequences::DureeEnChaine(TypeDuree ADuree) const
{
    if (FDureeSequence == 0 || std::isnan(ADuree) || std::isinf(ADuree)) return {};
    return Format(QStringLiteral("%n"), ADuree * 1440 / FDureeSequence);
}

RefPtr<IErreur> TFormateurDureeEnSequences::TryChaineEnDuree(const QString& AChaine, TypeDuree& ADuree) const
{
    double n = 0;
    if (FDureeSequence == 0 || !LireNombre(AChaine, QString(FormatSettings().ThousandSeparator), n) ||
        std::fabs(n * FDureeSequence) >= MinutesMaximum)
        return Erreur(AChaine, ADuree);
    ADuree = double(ArrondirSelonMode(n * FDureeSequence, TRoundingMode::rmNearest)) / 1440;
    return {};
}
