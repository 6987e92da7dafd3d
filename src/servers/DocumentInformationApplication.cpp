/*
 * Turns an application's identity into a small binary document and back. Writer and reader share a
 * version number and one fixed field order, so they must change together. The reader checks the
 * size, the version, each enumeration's range and the end of the document before it builds an
 * object.
 */
#include "servers/DocumentInformationApplication.h"
#include "core/ResourceString.h"
#include "serialisation/BinaryFormatter.h"

VW_RESOURCESTRING(SDocumentApplicationIllisible, "Les informations d'application annoncées par le serveur sont illisibles.");
VW_RESOURCESTRING(SDocumentApplicationTropLong, "Les informations d'application annoncées par le serveur sont trop longues.");

namespace {

constexpr int32_t VersionDocument = 1;

// Reads an integer and checks it against the bounds of E before the cast, so a number outside them
// never becomes an enumeration value.
template <typename E>
E LireEnum(TBinaryFormatter& AFormateur)
{
    const int32_t v = AFormateur.LireInteger();
    if (v < TraitsEnum<E>::Min || v > TraitsEnum<E>::Max) throw Exception(LoadResString(SDocumentApplicationIllisible));
    return static_cast<E>(v);
}

} // namespace

QByteArray EcrireDocumentInformationApplication(IInformationApplication* AInformation)
{
    TBytesStream flux;
    TBinaryFormatter f(QStringConverter::Utf8, &flux, false);
    // The version goes first, so that a reader can refuse another form before it interprets the
    // rest.
    f.EcrireInteger(VersionDocument);
    f.EcrireString(AInformation->GetNom());
    f.EcrireInteger(int32_t(AInformation->GetProduit()));
    f.EcrireInteger(int32_t(AInformation->GetGenre()));
    f.EcrireInteger(int32_t(AInformation->GetPlateforme()));
    f.EcrireInteger(int32_t(AInformation->GetPaysDistribution()));
    AInformation->GetVersion().Serialiser(&f);
    return flux.Bytes();
}

RefPtr<IInformationApplication> LireDocumentInformationApplication(const QByteArray& ADocument)
{
    // Tested before any parsing and outside the try block, which is why this refusal keeps its own
    // text while the later ones share another.
    if (ADocument.size() > TailleMaxDocumentApplication) throw Exception(LoadResString(SDocumentApplicationTropLong));
    TBytesStream flux(ADocument);
    TBinaryFormatter f(QStringConverter::Utf8, &flux, false);
    try {
        if (f.LireInteger() != VersionDocument) throw Exception(LoadResString(SDocumentApplicationIllisible));
        const QString nom = f.LireString();
        const auto produit = LireEnum<TypeProduitVelloriaWorks>(f);
        const auto genre = LireEnum<TypeGenreApplicationVelloria>(f);
        const auto plateforme = LireEnum<TypePlateforme>(f);
        const auto pays = LireEnum<TypePaysDistribution>(f);
        // The version numbers come last, as in the writer; the test below relies on the stream
        // being used up after them.
        TypeVersion version;
        version.Deserialiser(&f);
        // nothing may follow, and a version is what is compared: none is no announcement
        if (flux.Restant() != 0 || version.EstVide()) throw Exception(LoadResString(SDocumentApplicationIllisible));
        return RefPtr<IInformationApplication>(
            NewObject<TInformationApplication>(nom, produit, genre, version, plateforme, pays, SourceEnvironnement::Aucune));
    } catch (const Exception&) {
        // cut short, or a count the document cannot hold: one refusal for all
        throw Exception(LoadResString(SDocumentApplicationIllisible));
    }
}
