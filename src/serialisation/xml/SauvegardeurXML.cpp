/*
 * Turns a property tree into child elements of a DOM node and back. Writing picks the element name
 * by the value's type tag, and reading searches the same table to find the tag again, so both
 * directions rest on its order. Nested trees recurse with a fresh saver placed on the child
 * element. Reading counts the depth as it descends and hands its entries to a loader that is
 * finished whether or not a fault occurs. Malformed numbers raise, whereas hexadecimal bytes stop
 * quietly at the first bad pair.
 */
#include "serialisation/xml/SauvegardeurXML.h"
#include "core/Format.h"
#include "core/ResourceString.h"
#include "core/text/Codages.h"
#include "core/text/UtilitairesChaines.h"
#include "serialisation/xml/XMLUtils.h"
#include <QLocale>
#include <algorithm>
#include <cmath>

VW_RESOURCESTRING(STagDeTypeInconnu, "Tag de type inconnu : %s");
VW_RESOURCESTRING(SProprietesXmlTropImbriquees, "Propriétés XML imbriquées sur plus de %d niveaux");
// The text read is quoted as it stands, so an absent "val" shows as ''.
VW_RESOURCESTRING(SEntierIncorrect, "'%s' n'est pas une valeur entière correcte");
VW_RESOURCESTRING(SReelIncorrect, "'%s' n'est pas une valeur en virgule flottante correcte");
VW_RESOURCESTRING(SBooleenIncorrect, "'%s' n'est pas une valeur booléenne correcte");

namespace {

using TypeTypeProp = TProprietes::TypeTypeProp;
using TypeValeurProp = TProprietes::TypeValeurProp;

const QString AttributNom = QStringLiteral("nom");
const QString AttributVal = QStringLiteral("val");

// Element names in tag order.
const QString NomsElements[] = {QStringLiteral("Integer"), QStringLiteral("Cardinal"),   QStringLiteral("Int64"),
                                QStringLiteral("Double"),  QStringLiteral("String"),     QStringLiteral("Boolean"),
                                QStringLiteral("Proprietes"), QStringLiteral("Set"),    QStringLiteral("Blob"),
                                QStringLiteral("TDateTime")};

// The position in the table is the tag's ordinal: "Double" is found at 3 and becomes
// TypeTypeProp(3). Names compare with their case, so "integer" is unknown. ATag is left untouched
// when the result is false.
bool TagDeNom(const QString& ANom, TypeTypeProp& ATag)
{
    const auto trouve = std::find(std::begin(NomsElements), std::end(NomsElements), ANom);
    if (trouve != std::end(NomsElements)) {
        ATag = TypeTypeProp(trouve - std::begin(NomsElements));
        return true;
    }
    // "Extended" is accepted on reading only; such a value is written back as "Double".
    if (ANom != u"Extended") return false;
    ATag = TypeTypeProp::tvDouble;
    return true;
}

// The shortest text that reads back as the same number: fifteen digits would change the value.
QString TexteReel(double AValeur)
{
    // -0.0 == 0 holds, so only the sign bit tells the two zeros apart; "-0" brings the sign back
    // on reading.
    if (AValeur == 0 && std::signbit(AValeur)) return QStringLiteral("-0");
    return QString::number(AValeur, 'g', QLocale::FloatingPointShortest);
}

int64_t LireEntier(const QString& ATexte)
{
    int64_t v;
    if (!TryStrToInt64(ATexte, v)) throw EConvertError(Format(LoadResString(SEntierIncorrect), ATexte));
    return v;
}

int32_t LireEntier32(const QString& ATexte)
{
    // Parsed straight into 32 bits so that 2147483648 raises instead of wrapping to a negative
    // number.
    int32_t v;
    if (!TryStrToInt(ATexte, v)) throw EConvertError(Format(LoadResString(SEntierIncorrect), ATexte));
    return v;
}

double LireReel(const QString& ATexte)
{
    bool ok = false;
    const double v = ATexte.toDouble(&ok);   // "." whatever the user's settings
    if (!ok) throw EConvertError(Format(LoadResString(SReelIncorrect), ATexte));
    return v;
}

// "True" or "False" in any case, or a number in the user's format, true unless zero.
bool LireBooleen(const QString& ATexte)
{
    if (ATexte.compare(u"True", Qt::CaseInsensitive) == 0) return true;
    if (ATexte.compare(u"False", Qt::CaseInsensitive) == 0) return false;
    int64_t entier;
    // Whole numbers are settled first, so "-1", the form Ecrire gives to true, does not depend on
    // the decimal separator.
    if (TryStrToInt64(ATexte, entier)) return entier != 0;
    const QChar separateur = FormatSettings().DecimalSeparator;
    bool ok = separateur == u'.' || !ATexte.contains(u'.');
    const double reel = ok ? QString(ATexte).replace(separateur, QLatin1Char('.')).toDouble(&ok) : 0;
    if (!ok) throw EConvertError(Format(LoadResString(SBooleenIncorrect), ATexte));
    return reel != 0;
}

// Up to ATaille bytes from pairs of digits, stopping at the first pair that is not one.
void LireOctetsHexa(const QString& ATexte, uint8_t* AOctets, int32_t ATaille)
{
    // ATaille must not exceed half the text's length, or sliced would go out of range. Bytes past
    // the stop keep the caller's zeros: "AB01zz02" with ATaille 4 gives AB 01 00 00, and the final
    // 02 is not read.
    for (int32_t i = 0; i < ATaille && TryHexaVersOctets(QStringView(ATexte).sliced(2 * i, 2), AOctets + i, 1); ++i) {
    }
}

} // namespace

void TSauvegardeurXML::Ecrire(const TProprietes& AProps)
{
    for (int32_t i = 0; i < AProps.NbProprietes(); ++i) {
        QString nom;
        TypeValeurProp v;
        AProps.GetPropNumero(i, nom, v);
        // The element is attached before its content is known, so a failure further on leaves it
        // in the tree.
        TNoeudDOM element = TXMLUtils::AjouterNoeudFils(FNode, NomsElements[Ordinal(v.TypeProp)]);
        QString val;
        switch (v.TypeProp) {
        case TypeTypeProp::tvInteger: val = QString::number(v.VInteger); break;
        case TypeTypeProp::tvCardinal: val = QString::number(v.VCardinal); break;
        case TypeTypeProp::tvInt64: val = QString::number(v.VInt64); break;
        case TypeTypeProp::tvDouble: val = TexteReel(v.VDouble); break;
        case TypeTypeProp::tvTDateTime: val = TexteReel(v.VTDateTime); break;
        case TypeTypeProp::tvBoolean: val = v.VBoolean ? QStringLiteral("-1") : QStringLiteral("0"); break;
        case TypeTypeProp::tvString: TXMLUtils::AffecterTexte(element, v.VersString()); break;
        case TypeTypeProp::tvSet: TXMLUtils::AffecterTexte(element, OctetsVersHexa(v.VSet.data(), TProprietes::TailleSet, true)); break;
        case TypeTypeProp::tvBlob: TXMLUtils::AffecterTexte(element, OctetsVersHexa(v.VBuffer.constData(), v.VTaille(), true)); break;
        case TypeTypeProp::tvProprietes: EcrireXML(v.VProprietes, element); break;
        }
        TXMLUtils::AffecterAttribut(element, AttributNom, nom);
        // Strings, sets, blobs and nested trees leave val empty and so get no "val"; every number
        // has at least one digit.
        if (!val.isEmpty()) TXMLUtils::AffecterAttribut(element, AttributVal, val);
    }
}

// AProfondeur is the level of this node's children, 1 at the top. AProps must be empty on entry,
// which Lire and the nested case below both see to.
void TSauvegardeurXML::LireNiveau(TProprietes& AProps, int32_t AProfondeur)
{
    const TListeNoeudsDOM fils = FNode.ChildNodes();
    TProprietes::TChargeur chargeur(AProps);
    try {
        for (int32_t i = 0; i < fils.Length(); ++i) {
            const TNoeudDOM element = fils.Item(i);
            TypeTypeProp tag;
            // Comments and stray text are children too; their local name is empty, so they are
            // refused as unknown types.
            if (!TagDeNom(element.LocalName(), tag))
                throw EExceptionSauvegardeurXML(Format(LoadResString(STagDeTypeInconnu), element.LocalName()));
            const QString nom = TXMLUtils::ValeurAttribut(element, AttributNom);
            // a dotted name makes nested trees of its own
            const int32_t niveau = AProfondeur + int32_t(nom.count(QLatin1Char('.')));
            // With a limit of 64, a name with 64 dots at level 1 counts as 65 and raises before
            // any nested tree is made.
            if (niveau > ProfondeurMax) throw EExceptionSauvegardeurXML(Format(LoadResString(SProprietesXmlTropImbriquees), ProfondeurMax));
            const QString val = TXMLUtils::ValeurAttribut(element, AttributVal);
            TypeValeurProp v;
            switch (tag) {
            case TypeTypeProp::tvInteger: v = TypeValeurProp(LireEntier32(val)); break;
            // Read through 64 bits because 4294967295 does not fit a signed 32-bit integer; "-1"
            // narrows to that same value.
            case TypeTypeProp::tvCardinal: v = TypeValeurProp(uint32_t(LireEntier(val))); break;
            case TypeTypeProp::tvInt64: v = TypeValeurProp(LireEntier(val)); break;
            case TypeTypeProp::tvDouble: v = TypeValeurProp(LireReel(val)); break;
            case TypeTypeProp::tvTDateTime: v = TypeValeurProp::CreateTDateTime(LireReel(val)); break;
            case TypeTypeProp::tvBoolean: v = TypeValeurProp(LireBooleen(val)); break;
            case TypeTypeProp::tvString:
                // An XML parser turns every line end into a lone line feed, so the default line
                // ends have to be put back.
                v = TypeValeurProp(AjusterFinsDeLigneDefaut(TXMLUtils::ValeurTexte(element, QString(), QString())));
                break;
            case TypeTypeProp::tvSet: {
                const QString texte = TXMLUtils::ValeurTexte(element, QString(), QString());
                TProprietes::TypeByteSet octets{};
                // The smaller size guards both sides: a short text leaves the remaining bytes
                // zero, a long one has its excess ignored.
                LireOctetsHexa(texte, octets.data(), std::min<int32_t>(TProprietes::TailleSet, int32_t(texte.size() / 2)));
                v = TypeValeurProp::CreateSet(TProprietes::TailleSet, octets.data());
                break;
            }
            case TypeTypeProp::tvBlob: {
                const QString texte = TXMLUtils::ValeurTexte(element, QString(), QString());
                // An odd last digit is dropped by the division: five characters give two bytes.
                QByteArray octets(texte.size() / 2, '\0');
                LireOctetsHexa(texte, reinterpret_cast<uint8_t*>(octets.data()), int32_t(octets.size()));
                v = octets.isEmpty() ? TypeValeurProp::CreateBlobVide() : TypeValeurProp::CreateBlob(octets.constData(), int32_t(octets.size()));
                break;
            }
            case TypeTypeProp::tvProprietes: {
                TProprietes sous;
                // Passing niveau rather than AProfondeur makes the dots of the enclosing name
                // count for the whole subtree. If this call raises, sous is lost with what it
                // held: only the entries before it reach AProps.
                TSauvegardeurXML(element).LireNiveau(sous, niveau + 1);
                v = TypeValeurProp(sous);
                break;
            }
            }
            chargeur.Ajouter(nom, std::move(v));
        }
    } catch (...) {
        // what was read before the fault stays, as when each entry was added in turn
        chargeur.Terminer();
        throw;
    }
    chargeur.Terminer();
}

int32_t TSauvegardeurXML::Lire(TProprietes& AProps)
{
    // Emptied before the first element is looked at, so even an immediate failure leaves none of
    // the old entries.
    AProps.Vider();
    LireNiveau(AProps, 1);
    return 0;
}

void TSauvegardeurXML::EcrireXML(const TProprietes& AProps, const TNoeudDOM& ANode)
{
    // Ecrire appends, so writing a non-empty tree twice to one node repeats its names, which
    // reading refuses as duplicates.
    TSauvegardeurXML(ANode).Ecrire(AProps);
}

int32_t TSauvegardeurXML::LireXML(TProprietes& AProps, const TNoeudDOM& ANode)
{
    return TSauvegardeurXML(ANode).Lire(AProps);
}
