/*
 * Loads pictures by resource name on first request and hands out the same object afterwards.
 * GetImage works with two keys: the plain key finds processings and replacement texts, while the
 * search key, which may carry a language suffix, finds the cached picture. A reverse index from
 * picture address to plain key lets GetTexteRemplacement start from a bare pointer. The free
 * functions at the end reach the registered cache through the extension dictionary.
 */
#include "CommunProduits/Affichage/html/GestionCacheImages.h"
#include "CommunProduits/Affichage/html/HtmlDocument.h"

#include "CommunProduits/Affichage/drawing/GestionPngImage.h"
#include "CommunProduits/Affichage/html/VWHTMLUtils.h"
#include "core/DictionnaireExtensions.h"
#include "core/Format.h"
#include "core/ResourceString.h"

VW_RESOURCESTRING(SCodeLangueImages, "1036");
VW_RESOURCESTRING(STexteRemplacementPalette, "Couleur");

namespace {
const QString NomClasseImage = QStringLiteral("TVWPngImage");
} // namespace

// The texts are registered while the cache is still empty, so these pictures enter the reverse
// index when they are loaded.
TGestionCacheImages::TGestionCacheImages(int32_t AModeLangue, bool AIncorporer)
    : inherited(true), FModeLangue(AModeLangue), FIncorporer(AIncorporer)
{
    const std::pair<const char*, QString> textes[] = {
        {"CocheVerte", QStringLiteral("X")},
        {"CocheGrise", QStringLiteral("(X)")},
        {"CocheCroixRouge", QStringLiteral("X")},
        {"CocheCroixGrise", QStringLiteral("(X)")},
        {"cocheskinee", QStringLiteral("X")},
        {"CocheAbsencePersonnalisee", QStringLiteral("(X)")},
        {"PaletteDesCouleurs", LoadResString(STexteRemplacementPalette)},
    };
    for (const auto& [nom, texte] : textes)
        AjouterTexteRemplacement(texte, QString::fromLatin1(nom));
}

QString TGestionCacheImages::GetCleImage(const QString& ANom)
{
    return TVariantesDaltonien::CleImage(NomClasseImage, ANom);
}

TVWPngImage* TGestionCacheImages::GetImage(const QString& ANom)
{
    const QString cle = GetCleImage(ANom);
    // In language mode 1 the key gains a suffix, for example "TVWPngImage-#Information-L1036"; in
    // other modes both keys are equal.
    const QString cleRecherche =
        FModeLangue == 1 ? Format(QStringLiteral("%s-L%s"), cle, LoadResString(SCodeLangueImages)) : cle;
    const auto trouve = FCache.find(cleRecherche);
    if (trouve != FCache.end())
        return trouve->second.get();

    // A processing registered under the plain key wins over one under the language key. It is
    // looked up at load time, so registering one later leaves a cached picture as it is.
    RefPtr<ITraitementImage> traitement = FTraitements.value(cle);
    if (!traitement && FModeLangue == 1)
        traitement = FTraitements.value(cleRecherche);
    std::unique_ptr<TVWPngImage> image;
    if (traitement) {
        // The processing chooses the resource to load, which may differ from ANom.
        image = ChargerPngRessource(traitement->GetNomRessource());
        image->SetTraitement(traitement.Get());
        image->ExecuterTraitement();
    } else {
        image = ChargerPngRessource(ANom);
    }
    // Taken before the move below empties image; the object itself keeps its address.
    TVWPngImage* r = image.get();
    auto& place = FCache[cleRecherche];
    // If the slot was filled during the load, the old picture leaves the index before it is freed.
    if (place)
        FClesParImage.remove(place.get());
    place = std::move(image);
    if (FTextesRemplacement.contains(cle))
        FClesParImage.insert(r, cle);
    return r;
}

QString TGestionCacheImages::GetBaliseImage(const QString& ANom, const TRect& AMarges, const QString& ATitre,
                                            const QString& AId)
{
    if (FIncorporer)
        return GraphicVersBaliseImg(GetImage(ANom), 0, AMarges, ATitre, AId);
    const QString id = AId.isEmpty() ? QString() : Format(QStringLiteral("id=\"%s\" "), AId);
    // The title is escaped because it goes inside a quoted attribute.
    const QString titre = ATitre.isEmpty() ? QString() : Format(QStringLiteral("title=\"%s\" "), TexteVersHTML(ATitre));
    // Margins are four lengths, not a rectangle: only four zeros mean none.
    const QString marges = AMarges == TRect{} ? QString() : MargesVersCSS(AMarges, true) + u' ';
    return Format(QStringLiteral("<img %s%s%s %s=\"%s\"/>"), id, titre, marges, QStringLiteral("resourceid"), ANom);
}

void TGestionCacheImages::EnregistrerTraitement(const QString& ACle, ITraitementImage* ATraitement)
{
    THtmlDocument::InvaliderToutesLesMisesEnPage();
    if (!FTraitements.contains(ACle))
        FTraitements.insert(ACle, RefPtr<ITraitementImage>(ATraitement));
}

void TGestionCacheImages::Purger()
{
    // Documents drawn with a dropped picture lay out again.
    THtmlDocument::InvaliderToutesLesMisesEnPage();
    const QSet<QString>& variantes = TVariantesDaltonien::Cles();
    // The variant set is compared with the search key, language suffix included. Erasing frees the
    // picture, so pointers obtained earlier from GetImage no longer hold for it.
    for (auto it = FCache.begin(); it != FCache.end();) {
        if (variantes.contains(it->first)) {
            // Must precede the erase: a later picture could be allocated at the same address and
            // inherit the text.
            FClesParImage.remove(it->second.get());
            it = FCache.erase(it);
        } else {
            ++it;
        }
    }
}

QString TGestionCacheImages::GetTexteRemplacement(const TGraphic* AImage)
{
    // The pointer is compared and not dereferenced, so null or an unknown picture gives an empty
    // string.
    const auto it = FClesParImage.constFind(AImage);
    return it == FClesParImage.constEnd() ? QString() : FTextesRemplacement.value(*it);
}

void TGestionCacheImages::AjouterTexteRemplacement(const QString& ATexte, const QString& ANom)
{
    // Replaces an earlier text for the same name.
    FTextesRemplacement.insert(GetCleImage(ANom), ATexte);
}

RefPtr<IGestionCacheImages> GetGestionCacheImages()
{
    return TSingletonDictionnaireExtensions::GetDictionnaireExtensions()->Get<IGestionCacheImages>();
}

TVWPngImage* GetImageCache(const QString& ANom) { return GetGestionCacheImages()->GetImage(ANom); }

QString GetBaliseImageCache(const QString& ANom, const TRect& AMarges, const QString& ATitre, const QString& AId)
{
    return GetGestionCacheImages()->GetBaliseImage(ANom, AMarges, ATitre, AId);
}
