/*
 * Writes the update parameters as attributes of one XML element and reads them back, and works out
 * what the service is told from them. Reading goes through small strict helpers that raise
 * EConvertError on a missing or malformed attribute. Writing and reading share the same option
 * names, so the two must change together.
 */
#include "application/update/TypesSvcMaj.h"
#include "core/Exception.h"
#include "core/Format.h"
#include "core/ResourceString.h"
#include <iterator>

namespace {

// The first message receives the attribute's name, the other two the text that failed to read.
VW_RESOURCESTRING(SAttributMajAbsent, "L'attribut \"%s\" des paramètres de mise à jour est absent.");
VW_RESOURCESTRING(SAttributMajNonBooleen, "'%s' n'est pas une valeur booléenne");
VW_RESOURCESTRING(SAttributMajNonEntier, "'%s' n'est pas une valeur entière correcte");

const QString NomElement = QStringLiteral("TypeParamClientSvcMajV1");

QString Attribut(const TNoeudDOM& AElement, const QString& ANom)
{
    // Absence is an error here, not a default. An attribute that is present but empty passes, and
    // is then refused by the number or boolean reading.
    if (!AElement.HasAttribute(ANom)) throw EConvertError(Format(LoadResString(SAttributMajAbsent), ANom));
    return AElement.GetAttribute(ANom);
}

// Any integer (non-zero is true), or "True"/"False" in any case.
bool LireBooleen(const TNoeudDOM& AElement, const QString& ANom)
{
    const QString texte = Attribut(AElement, ANom).trimmed();
    bool ok = false;
    const qlonglong n = texte.toLongLong(&ok);
    // The number is tried first: "-1" and "7" are true, "0" is false. Only text that is no integer
    // goes on to the word comparison.
    if (ok) return n != 0;
    if (texte.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) return true;
    if (texte.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0) return false;
    throw EConvertError(Format(LoadResString(SAttributMajNonBooleen), texte));
}

int32_t LireEntier(const TNoeudDOM& AElement, const QString& ANom)
{
    const QString texte = Attribut(AElement, ANom);
    bool ok = false;
    // A value beyond 32 bits also clears ok, so it raises instead of being cut short.
    const int32_t n = texte.trimmed().toInt(&ok);
    if (!ok) throw EConvertError(Format(LoadResString(SAttributMajNonEntier), texte));
    return n;
}

QString Booleen(bool AValeur)
{
    return AValeur ? QStringLiteral("-1") : QStringLiteral("0");
}

// The attribute of each option, by ordinal.
QString NomAttributOption(TypeOptionSvcMaj AOption)
{
    // These names are the file format, not the enumerators' own spelling; renaming one makes files
    // already written unreadable.
    static const char* const Noms[] = {"MajAutomatique", "MajHeureFixe", "MajDerniereVersion"};
    static_assert(std::size(Noms) == TraitsEnum<TypeOptionSvcMaj>::Nombre);
    return QString::fromLatin1(Noms[size_t(AOption)]);
}

} // namespace

void TypeParamClientSvcMaj::SerialiserDansXml(TNoeudDOM ANoeud) const
{
    TNoeudDOM element = ANoeud.SelectNode(NomElement);
    // An element already there is reused and its attributes overwritten, so repeated writes do not
    // pile up elements.
    if (!element) element = ANoeud.AppendChild(ANoeud.OwnerDocument().CreateElement(NomElement));
    for (int32_t o = TraitsEnum<TypeOptionSvcMaj>::Min; o <= TraitsEnum<TypeOptionSvcMaj>::Max; ++o) {
        const auto option = TypeOptionSvcMaj(o);
        element.SetAttribute(NomAttributOption(option), Booleen(OptionsMaj.Contient(option)));
    }
    element.SetAttribute(QStringLiteral("HeureMaj"), QString::number(HeureMaj));
    element.SetAttribute(QStringLiteral("MajDemarrage"), Booleen(MajDemarrage));
}

bool TypeParamClientSvcMaj::DeserialiserDepuisXml(const TNoeudDOM& ANoeud)
{
    const TNoeudDOM element = ANoeud.SelectNode(NomElement);
    if (!element) return false;
    // Reading fills a local record, copied over this one only after the last attribute; an
    // exception on the way leaves the caller's values intact.
    TypeParamClientSvcMaj lu;
    for (int32_t o = TraitsEnum<TypeOptionSvcMaj>::Min; o <= TraitsEnum<TypeOptionSvcMaj>::Max; ++o) {
        const auto option = TypeOptionSvcMaj(o);
        if (LireBooleen(element, NomAttributOption(option))) lu.OptionsMaj.Inclure(option);
    }
    lu.HeureMaj = LireEntier(element, QStringLiteral("HeureMaj"));
    lu.MajDemarrage = LireBooleen(element, QStringLiteral("MajDemarrage"));
    *this = lu;
    return true;
}

TypeOptionsSvcMaj TypeParamClientSvcMaj::OptionsEffectives() const
{
    // Only the answer is emptied; the stored options stay, and apply again once automatic update
    // is back on.
    return OptionsMaj.Contient(TypeOptionSvcMaj::osmMajAutomatique) ? OptionsMaj : TypeOptionsSvcMaj{};
}

int32_t TypeParamClientSvcMaj::HeureEffective() const
{
    // 0 is also a valid minute, midnight, so the minute alone does not tell whether automatic
    // update is off.
    return OptionsMaj.Contient(TypeOptionSvcMaj::osmMajAutomatique) ? HeureMaj : 0;
}
