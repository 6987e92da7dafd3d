#include "network/JSONUtilitaire.h"

#include "core/text/UtilitairesChaines.h"

#include <QJsonDocument>
#include <QJsonValue>
#include <cmath>

namespace {

constexpr int32_t TailleMaxDefaut = 10000;

// The member at the path: every part but the last names an object member.
std::optional<QJsonValue> Membre(const QJsonObject& AObjet, const QString& AChemin)
{
    const QStringList parties = AChemin.split(u'.');
    QJsonObject courant = AObjet;
    for (qsizetype i = 0; i + 1 < parties.size(); ++i) {
        const auto it = courant.constFind(parties[i]);
        if (it == courant.constEnd() || !it->isObject()) return std::nullopt;
        courant = it->toObject();
    }
    const auto it = courant.constFind(parties.last());
    if (it == courant.constEnd()) return std::nullopt;
    return *it;
}

// A number that is whole and fits the range.
bool EntierDans(const QJsonValue& AValeur, double AMin, double AMax, int64_t& AEntier)
{
    if (!AValeur.isDouble()) return false;
    const double d = AValeur.toDouble();
    if (!std::isfinite(d) || d != std::trunc(d) || d < AMin || d > AMax) return false;
    AEntier = int64_t(d);
    return true;
}

// The type of a typed variable: "_T" a whole number from 0 to 27.
bool TypeVariable(const QJsonObject& AObjet, TypeHttpVariable& AType)
{
    int64_t t = 0;
    if (!EntierDans(AObjet.value(QStringLiteral("_T")), 0, 9.2e18, t)) return false;
    t &= 0xFFFFFFFF;
    if (t >= int64_t(TypeHttpVariable::TypeHttpHtmlSafe) + 1) return false;
    AType = static_cast<TypeHttpVariable>(t);
    return true;
}

// The text of a JSON number as the JSON text writes it.
QString TexteNombre(const QJsonValue& AValeur)
{
    const double d = AValeur.toDouble();
    if (d == std::trunc(d) && std::fabs(d) < 9.0e15) return QString::number(int64_t(d));
    return QString::number(d, 'g', 17);
}

} // namespace

std::optional<QJsonObject> TJSONUtilitaire::Parse(const QString& ATexte)
{
    QJsonParseError erreur;
    const QJsonDocument document = QJsonDocument::fromJson(ATexte.toUtf8(), &erreur);
    if (erreur.error != QJsonParseError::NoError || !document.isObject()) return std::nullopt;
    return document.object();
}

bool TJSONUtilitaire::GetString(const QJsonObject& AObjet, const QString& AChemin, QString& ATexte, int32_t ATailleMax)
{
    ATexte.clear();
    const std::optional<QJsonValue> v = Membre(AObjet, AChemin);
    if (!v || !v->isString()) return false;
    QString texte = v->toString();
    if (ATailleMax != 0) {
        texte = AjusterFinsDeLigne(texte, TTextLineBreakStyle::tlbsLF);
        const int32_t taille = ATailleMax == -1 ? TailleMaxDefaut : ATailleMax;
        if (taille > 0 && texte.size() > taille) texte.truncate(taille);
    }
    ATexte = AjusterFinsDeLigneDefaut(texte);
    return true;
}

bool TJSONUtilitaire::GetInteger(const QJsonObject& AObjet, const QString& AChemin, int32_t& AValeur)
{
    AValeur = 0;
    const std::optional<QJsonValue> v = Membre(AObjet, AChemin);
    int64_t e = 0;
    if (!v || !EntierDans(*v, -2147483648.0, 2147483647.0, e)) return false;
    AValeur = int32_t(e);
    return true;
}

bool TJSONUtilitaire::GetVariable(const QJsonObject& AObjet, const QString& AChemin, TypeHttpVariable AType,
                                  QString& ATexte)
{
    ATexte.clear();
    QJsonObject variable = AObjet;
    if (!AChemin.isEmpty()) {
        const std::optional<QJsonValue> v = Membre(AObjet, AChemin);
        if (!v || !v->isObject()) return false;
        variable = v->toObject();
    }
    TypeHttpVariable type{};
    if (!TypeVariable(variable, type) || type != AType) return false;
    const QJsonValue valeur = variable.value(QStringLiteral("V"));
    if (valeur.isString())
        ATexte = valeur.toString();
    else if (valeur.isDouble())
        ATexte = TexteNombre(valeur);
    else
        return false;
    return true;
}

bool TJSONUtilitaire::GetStringBrute(const QJsonObject& AObjet, const QString& AChemin, QString& ATexte)
{
    ATexte.clear();
    const std::optional<QJsonValue> v = Membre(AObjet, AChemin);
    if (!v || !v->isObject()) return false;
    const QJsonObject variable = v->toObject();
    TypeHttpVariable type{};
    const QJsonValue valeur = variable.value(QStringLiteral("V"));
    if (TypeVariable(variable, type) && type == TypeHttpVariable::TypeHttpChaineBrute && valeur.isString())
        ATexte = valeur.toString();
    return true;
}
