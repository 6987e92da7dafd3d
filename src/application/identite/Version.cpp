#include "application/identite/Version.h"
#include "application/identite/VersionConstruction.h"
#include "core/Exception.h"
#include "core/Format.h"
#include "core/ResourceString.h"
#include "serialisation/Serialisation.h"
#include "serialisation/formateurs/FormateurTexte.h"
#include "serialisation/xml/XMLUtils.h"

VW_RESOURCESTRING(SNumerosVersionInvalides, "Numéros de version invalides.");

namespace {

const TDeclarationAttributsType GAttributsVersion(&TTraitsRecord<TypeVersion>::Description().Info,
                                                   &TComparerVersion::GetComparateur, nullptr, nullptr);

} // namespace

TypeVersion::TypeVersion(const TypeVersion& AVersion, int32_t ANombreNumeros)
{
    Numeros.resize(std::max(ANombreNumeros, 0));
    for (int32_t i = 0; i < Numeros.size() && i < AVersion.Numeros.size(); ++i) Numeros[i] = AVersion.Numeros[i];
}

QString TypeVersion::EnChaine(const QString& ASeparateur, int32_t ACommencerA) const
{
    QString r;
    const qsizetype debut = std::max(ACommencerA, 0);
    for (qsizetype i = debut; i < Numeros.size(); ++i) {
        if (i > debut) r += ASeparateur;
        r += QString::number(Numeros[i]);
    }
    return r;
}

bool TypeVersion::TryDepuisChaine(const QString& AChaine, TypeVersion& AVersion)
{
    AVersion.Numeros.clear();
    QList<uint32_t> numeros;
    int32_t chiffres = 0;
    uint32_t valeur = 0;
    for (qsizetype i = 0; i <= AChaine.size(); ++i) {
        const QChar c = i < AChaine.size() ? AChaine[i] : QChar();
        if (c >= u'0' && c <= u'9') {
            // nine digits always fit in 32 bits; a tenth is refused
            if (++chiffres >= 10) return false;
            valeur = valeur * 10 + uint32_t(c.unicode() - u'0');
        } else if (chiffres > 0) {
            numeros.append(valeur);
            chiffres = 0;
            valeur = 0;
        }
    }
    AVersion.Numeros = numeros;
    return true;
}

int32_t TypeVersion::ComparerNumeros(const QList<uint32_t>& AGauche, const QList<uint32_t>& ADroite)
{
    for (qsizetype i = 0;; ++i) {
        const bool finG = i >= AGauche.size(), finD = i >= ADroite.size();
        if (finG && finD) return 0;
        if (finG) return -1;
        if (finD) return 1;
        if (AGauche[i] != ADroite[i]) return AGauche[i] < ADroite[i] ? -1 : 1;
    }
}

int32_t TypeVersion::Comparer(const TypeVersion& AGauche, const TypeVersion& ADroite)
{
    return ComparerNumeros(AGauche.Numeros, ADroite.Numeros);
}

TypeVersion::operator QByteArray() const
{
    QByteArray r;
    if (Numeros.isEmpty()) return r;
    bool court = Numeros.first() < 255;
    for (qsizetype i = 1; court && i < Numeros.size(); ++i) court = Numeros[i] <= 255;
    if (court) {
        for (uint32_t n : Numeros) r.append(char(uint8_t(n)));
        return r;
    }
    r.reserve(1 + 4 * Numeros.size());
    r.append(char(0xFF));
    for (uint32_t n : Numeros)
        for (int decalage = 24; decalage >= 0; decalage -= 8) r.append(char(uint8_t(n >> decalage)));
    return r;
}

TypeVersion TypeVersion::DepuisOctets(const QByteArray& AOctets)
{
    TypeVersion v;
    if (AOctets.isEmpty()) return v;
    const auto* o = reinterpret_cast<const uint8_t*>(AOctets.constData());
    if (o[0] != 0xFF) {
        for (qsizetype i = 0; i < AOctets.size(); ++i) v.Numeros.append(o[i]);
        return v;
    }
    if ((AOctets.size() - 1) % 4 != 0) throw Exception(LoadResString(SNumerosVersionInvalides));
    for (qsizetype i = 1; i < AOctets.size(); i += 4)
        v.Numeros.append(uint32_t(o[i]) << 24 | uint32_t(o[i + 1]) << 16 | uint32_t(o[i + 2]) << 8 | o[i + 3]);
    return v;
}

void TypeVersion::Serialiser(IFormatter* AFormateur) const
{
    AFormateur->EcrireInteger(int32_t(Numeros.size()));
    for (uint32_t n : Numeros) AFormateur->EcrireCardinal(n);
}

void TypeVersion::Deserialiser(IFormatter* AFormateur)
{
    // a peer's count is bounded before anything is allocated
    const int32_t n = LireNombreElements(AFormateur, 4);
    if (n > NombreMaxNumeros) throw Exception(LoadResString(SErreurLectureDuFlux));
    QList<uint32_t> numeros;
    numeros.reserve(n);
    for (int32_t i = 0; i < n; ++i) numeros.append(AFormateur->LireCardinal());
    Numeros = numeros;
}

TNoeudDOM TypeVersion::SerialiserDansXml(TNoeudDOM ANoeud) const
{
    if (const TNoeudDOM ancien = ANoeud.SelectNode(QStringLiteral("TypeVersion"))) ANoeud.RemoveChild(ancien);
    TDocumentDOM document = ANoeud.OwnerDocument();
    TNoeudDOM element = ANoeud.AppendChild(document.CreateElement(QStringLiteral("TypeVersion")));
    for (uint32_t n : Numeros) {
        TNoeudDOM numero = element.AppendChild(document.CreateElement(QStringLiteral("Numero")));
        numero.AppendChild(document.CreateTextNode(QString::number(n)));
    }
    return element;
}

void TypeVersion::DeserialiserDepuisXml(const TNoeudDOM& ANoeud)
{
    Numeros.clear();
    const TNoeudDOM element = ANoeud.SelectNode(QStringLiteral("TypeVersion"));
    if (!element) return;
    const TListeNoeudsDOM textes = element.SelectNodes(QStringLiteral("Numero/text()"));
    QList<uint32_t> numeros;
    for (int32_t i = 0; i < textes.Length(); ++i) {
        const QString texte = textes.Item(i).NodeValue();
        bool ok = false;
        const uint32_t n = texte.trimmed().toUInt(&ok);
        if (!ok) throw EConvertError(Format(LoadResString(SPasUnEntier), texte));
        numeros.append(n);
    }
    Numeros = numeros;
}

bool QuatriemeNumeroSuperieurA127(const TypeVersion& AVersion)
{
    return AVersion.Numeros.size() == 4 && AVersion.Numeros[3] > 127;
}

int32_t TComparerVersion::ComparerVersion(const void* A, const void* B)
{
    return TypeVersion::Comparer(*static_cast<const TypeVersion*>(A), *static_cast<const TypeVersion*>(B));
}

RefPtr<IComparateurNonType> TComparerVersion::GetComparateur()
{
    return RefPtr<IComparateurNonType>(NewObject<TComparateurNonTypeFoncComparaison>(&ComparerVersion));
}

TypeVersion VersionExecutable()
{
    // the build wrote the project's version; nothing to read at run time
    TypeVersion v;
    for (uint32_t n : VersionConstruction::Numeros) v.Numeros.append(n);
    return v;
}

TypePlateforme PlateformeExecutable()
{
    return TypePlateforme::win64;
}

TypePlateforme PlateformeExecutableMiseAJour()
{
    return TypePlateforme::win64;
}
