/*
 * Reads and writes one ordered_json tree through dotted paths. Reads resolve the path with Membre,
 * which answers a pointer into the caller's tree, then check kind and range before converting; a
 * miss becomes false or nullptr. Writes go through AddPair, which makes the path on its way. The
 * pointers handed out own nothing and hold only while the tree lives and the objects above them
 * keep their members in place, because ordered_json stores members in a vector. Typed variables
 * are built on the same reads.
 */
#include "network/JSONUtilitaire.h"

#include "core/text/UtilitairesChaines.h"

#include <QStringList>
#include <cmath>

namespace {

constexpr int32_t TailleMaxDefaut = 10000;

std::string Utf8(const QString& ATexte)
{
    return ATexte.toStdString();
}

// The member at the path: every part but the last names an object member.
const TJsonValeur* Membre(const TJsonValeur& AObjet, const QString& AChemin)
{
    if (!AObjet.is_object()) return nullptr;
    // The path isn't trimmed here, and split keeps empty parts: an empty path looks for a member
    // whose name is empty, not for AObjet itself.
    const QStringList parties = AChemin.split(u'.');
    const TJsonValeur* courant = &AObjet;
    for (qsizetype i = 0; i < parties.size(); ++i) {
        const auto it = courant->find(Utf8(parties[i]));
        if (it == courant->end()) return nullptr;
        // The last part may be of another kind, but find needs an object for the next step: "a.b"
        // over {"a":1} stops at a.
        if (i + 1 < parties.size() && !it->is_object()) return nullptr;
        courant = &*it;
    }
    return courant;
}

// A whole number within the range (a float counts when it has no fraction).
bool EntierDans(const TJsonValeur* AValeur, int64_t AMin, int64_t AMax, int64_t& AEntier)
{
    if (!AValeur) return false;
    if (AValeur->is_number_unsigned()) {
        const uint64_t u = AValeur->get<uint64_t>();
        // The INT64_MAX test must come before the casts: 18446744073709551615 would turn into -1,
        // which the range of GetInteger admits.
        if (u > uint64_t(INT64_MAX) || int64_t(u) > AMax || int64_t(u) < AMin) return false;
        AEntier = int64_t(u);
        return true;
    }
    if (AValeur->is_number_integer()) {
        const int64_t e = AValeur->get<int64_t>();
        if (e < AMin || e > AMax) return false;
        AEntier = e;
        return true;
    }
    if (AValeur->is_number_float()) {
        const double d = AValeur->get<double>();
        // 12.0 passes as 12 and 1.5 is refused. The callers' bounds fit in 32 bits, so a double
        // holds them exactly and the cast below can't overflow.
        if (!std::isfinite(d) || d != std::trunc(d) || d < double(AMin) || d > double(AMax)) return false;
        AEntier = int64_t(d);
        return true;
    }
    return false;
}

// The text of a number as the JSON text writes it.
QString TexteNombre(const TJsonValeur& AValeur)
{
    if (AValeur.is_number_unsigned()) return QString::number(AValeur.get<uint64_t>());
    if (AValeur.is_number_integer()) return QString::number(AValeur.get<int64_t>());
    const double d = AValeur.get<double>();
    // Under 9.0e15 a whole double is below 2^53 and converts exactly, so 12.0 gives "12". Other
    // values get 17 significant digits, enough to restore the same double.
    if (d == std::trunc(d) && std::fabs(d) < 9.0e15) return QString::number(int64_t(d));
    return QString::number(d, 'g', 17);
}

// Blanks and control characters at both ends.
QString Rogner(const QString& ATexte)
{
    qsizetype debut = 0, fin = ATexte.size();
    while (debut < fin && ATexte[debut].unicode() <= u' ') ++debut;
    while (fin > debut && ATexte[fin - 1].unicode() <= u' ') --fin;
    return ATexte.mid(debut, fin - debut);
}

} // namespace

// Nesting deeper than this is refused before parsing: writing and comparing values recurse.
constexpr int ProfondeurMax = 512;

// Counts open brackets in one pass without recursion, skipping those inside strings: {"a":"[["}
// reaches depth 1. Balance isn't judged here; the parser refuses a text that closes wrongly.
static bool ProfondeurAdmise(const QByteArray& AUtf8)
{
    int profondeur = 0;
    bool chaine = false, echappe = false;
    for (const char c : AUtf8) {
        if (chaine) {
            // The byte after a backslash is passed over, so an escaped quote doesn't end the
            // string and expose its brackets to the count.
            if (echappe) echappe = false;
            else if (c == '\\') echappe = true;
            else if (c == '"') chaine = false;
        } else if (c == '"') {
            chaine = true;
        } else if (c == '[' || c == '{') {
            // Level 512 passes, level 513 is refused.
            if (++profondeur > ProfondeurMax) return false;
        } else if (c == ']' || c == '}') {
            --profondeur;
        }
    }
    return true;
}

std::optional<TJsonValeur> TJSONUtilitaire::Parse(const QByteArray& AUtf8)
{
    if (!ProfondeurAdmise(AUtf8)) return std::nullopt;
    // no exception: a failed parse gives a discarded value
    TJsonValeur v = TJsonValeur::parse(AUtf8.cbegin(), AUtf8.cend(), nullptr, false);
    if (v.is_discarded() || !v.is_object()) return std::nullopt;
    return v;
}

std::optional<TJsonValeur> TJSONUtilitaire::Parse(const QString& ATexte)
{
    return Parse(ATexte.toUtf8());
}

QString TJSONUtilitaire::ToStr(const TJsonValeur& AObjet)
{
    if (!AObjet.is_object()) return {};
    try {
        // The replace handler writes U+FFFD for bytes that aren't valid UTF-8, where the default
        // handler would throw.
        return QString::fromStdString(AObjet.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
    } catch (const std::exception&) {
        return {};
    }
}

TJsonValeur TJSONUtilitaire::CreerObjet(int32_t AGenre, const QString& ALibelle, int32_t APosition)
{
    // A default TJsonValeur is null and would be refused by ToStr; starting from an object gives
    // {} when no member is added.
    TJsonValeur o = TJsonValeur::object();
    if (AGenre >= 0) o["G"] = AGenre;
    if (!ALibelle.isEmpty()) o["L"] = Utf8(ALibelle);
    if (APosition >= 0) o["P"] = APosition;
    return o;
}

TJsonValeur* TJSONUtilitaire::AddPair(TJsonValeur& AObjet, const QString& AChemin, TJsonValeur AValeur)
{
    // Only the ends of the whole path are trimmed: " a.b " becomes "a.b", while blanks around an
    // inner dot stay part of the names.
    const QString chemin = Rogner(AChemin);
    if (!AObjet.is_object() || chemin.isEmpty()) return nullptr;
    const QStringList parties = chemin.split(u'.');
    TJsonValeur* courant = &AObjet;
    for (qsizetype i = 0; i + 1 < parties.size(); ++i) {
        const std::string nom = Utf8(parties[i]);
        auto it = courant->find(nom);
        if (it == courant->end() || !it->is_object()) {
            // a member that is not an object gives way to a new one, last in order
            if (it != courant->end()) courant->erase(it);
            courant->emplace(nom, TJsonValeur::object());
            // Looked up again because erase and emplace move the members, which leaves the earlier
            // iterator invalid.
            it = courant->find(nom);
        }
        courant = &*it;
    }
    const std::string dernier = Utf8(parties.last());
    // emplace keeps an existing member of that name, so the old one has to go first. This also
    // puts the new value last: Z set again in Z, A, M gives A, M, Z.
    courant->erase(dernier);
    courant->emplace(dernier, std::move(AValeur));
    return courant;
}

TJsonValeur* TJSONUtilitaire::AjouterTableau(TJsonValeur& AObjet, const QString& AChemin, TJsonValeur ATableau)
{
    if (!ATableau.is_array()) return &AObjet;
    return AddPair(AObjet, AChemin, std::move(ATableau));
}

TJsonValeur* TJSONUtilitaire::SetString(TJsonValeur& AObjet, const QString& AChemin, const QString& ATexte)
{
    return AddPair(AObjet, AChemin, Utf8(AjusterFinsDeLigne(ATexte, TTextLineBreakStyle::tlbsLF)));
}

TJsonValeur* TJSONUtilitaire::SetCardinal(TJsonValeur& AObjet, const QString& AChemin, uint32_t AValeur)
{
    return AddPair(AObjet, AChemin, AValeur);
}

const TJsonValeur* TJSONUtilitaire::GetObjet(const TJsonValeur& AObjet, const QString& AChemin)
{
    const TJsonValeur* v = Membre(AObjet, AChemin);
    return v && v->is_object() ? v : nullptr;
}

bool TJSONUtilitaire::GetStringNative(const TJsonValeur& AObjet, const QString& AChemin, QString& ATexte)
{
    ATexte.clear();
    const TJsonValeur* v = Membre(AObjet, AChemin);
    if (!v || !v->is_string()) return false;
    ATexte = QString::fromStdString(v->get_ref<const std::string&>());
    return true;
}

bool TJSONUtilitaire::GetString(const TJsonValeur& AObjet, const QString& AChemin, QString& ATexte, int32_t ATailleMax)
{
    QString texte;
    if (!GetStringNative(AObjet, AChemin, texte)) {
        ATexte.clear();
        return false;
    }
    if (ATailleMax != 0) {
        // Breaks become LF before the cut, so each counts as one character and the cut can't split
        // a CR LF. Where the default break is CR LF, the result may therefore be longer than the
        // limit.
        texte = AjusterFinsDeLigne(texte, TTextLineBreakStyle::tlbsLF);
        // A negative size other than -1 fails the test below and cuts nothing.
        const int32_t taille = ATailleMax == -1 ? TailleMaxDefaut : ATailleMax;
        if (taille > 0 && texte.size() > taille) texte.truncate(taille);
    }
    ATexte = AjusterFinsDeLigneDefaut(texte);
    return true;
}

bool TJSONUtilitaire::GetInteger(const TJsonValeur& AObjet, const QString& AChemin, int32_t& AValeur)
{
    AValeur = 0;
    int64_t e = 0;
    if (!EntierDans(Membre(AObjet, AChemin), INT32_MIN, INT32_MAX, e)) return false;
    AValeur = int32_t(e);
    return true;
}

bool TJSONUtilitaire::GetCardinal(const TJsonValeur& AObjet, const QString& AChemin, uint32_t& AValeur)
{
    AValeur = 0;
    int64_t e = 0;
    // above 32 bits is refused, not cut to its low bits
    if (!EntierDans(Membre(AObjet, AChemin), 0, UINT32_MAX, e)) return false;
    AValeur = uint32_t(e);
    return true;
}

bool TJSONUtilitaire::GetTypeVariable(const TJsonValeur& AObjet, TypeHttpVariable& AType)
{
    AType = TypeHttpVariable{};
    uint32_t t = 0;
    // The bound is tested before the cast, so a number past the last type never becomes a
    // TypeHttpVariable.
    if (!GetCardinal(AObjet, QStringLiteral("_T"), t) || t > uint32_t(TypeHttpVariable::TypeHttpHtmlSafe)) return false;
    AType = static_cast<TypeHttpVariable>(t);
    return true;
}

const TJsonValeur* TJSONUtilitaire::GetValueVariable(const TJsonValeur& AObjet)
{
    if (!AObjet.is_object()) return nullptr;
    const auto it = AObjet.find("V");
    return it == AObjet.end() ? nullptr : &*it;
}

const TJsonValeur* TJSONUtilitaire::GetVariable(const TJsonValeur& AObjet, const QString& AChemin, TypeHttpVariable AType)
{
    // An empty path has to be handled here, since GetObjet would take it as a member name.
    const TJsonValeur* variable = AChemin.isEmpty() ? &AObjet : GetObjet(AObjet, AChemin);
    if (!variable || !variable->is_object()) return nullptr;
    TypeHttpVariable type{};
    if (!GetTypeVariable(*variable, type) || type != AType) return nullptr;
    return GetValueVariable(*variable);
}

bool TJSONUtilitaire::GetVariable(const TJsonValeur& AObjet, const QString& AChemin, TypeHttpVariable AType,
                                  QString& ATexte)
{
    ATexte.clear();
    const TJsonValeur* valeur = GetVariable(AObjet, AChemin, AType);
    if (!valeur) return false;
    // A boolean, null, array or object in "V" gives false, with the text already emptied.
    if (valeur->is_string())
        ATexte = QString::fromStdString(valeur->get_ref<const std::string&>());
    else if (valeur->is_number())
        ATexte = TexteNombre(*valeur);
    else
        return false;
    return true;
}

bool TJSONUtilitaire::GetStringBrute(const TJsonValeur& AObjet, const QString& AChemin, QString& ATexte)
{
    ATexte.clear();
    const TJsonValeur* variable = GetObjet(AObjet, AChemin);
    if (!variable) return false;
    const TJsonValeur* valeur = GetVariable(*variable, QString(), TypeHttpVariable::TypeHttpChaineBrute);
    // The answer tells that the object was found, not that it held text: {"_T":3,"V":"x"} gives
    // true and an empty string.
    if (valeur && valeur->is_string()) ATexte = QString::fromStdString(valeur->get_ref<const std::string&>());
    return true;
}
