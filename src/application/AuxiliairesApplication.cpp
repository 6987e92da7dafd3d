#include "application/AuxiliairesApplication.h"
#include "CommunProduits/Affichage/drawing/DPI.h"

namespace {

// The ordinals of the application kinds that the table names.
constexpr auto GAV_Client = TypeGenreApplicationVelloria(1);
constexpr auto GAV_ServeurHttp = TypeGenreApplicationVelloria(4);
constexpr auto GAV_ServiceWeb = TypeGenreApplicationVelloria(6);
constexpr auto GAV_ClientEchangeData = TypeGenreApplicationVelloria(16);

} // namespace

void TGestionColonneApplicationMD::Initialiser()
{
    using P = TypeProduitVelloriaWorks;
    FTable = {
        {P::PVW_MD, GAV_Client, QStringLiteral("IdentificationApplicationClientMD")},
        {P::PVW_MD, GAV_ServeurHttp, QStringLiteral("IdentificationApplicationServeurHttpMD")},
        {P::PVW_MD, GAV_ServiceWeb, QStringLiteral("IdentificationApplicationServiceWebMD")},
        {P::PVW_MD, GAV_ClientEchangeData, QStringLiteral("IdentificationApplicationClientEchangeDataMD")},
    };
}

QString TGestionColonneApplicationMD::GetImage(TypeProduitVelloriaWorks AProduit, TypeGenreApplicationVelloria AGenre)
{
    for (const TypeImagesApplications& ligne : FTable)
        if (ligne.Produit == AProduit && ligne.Genre == AGenre) return ligne.Image;
    return {};
}

bool DecoderReponseAuthentificationUtilisateur(const QByteArray& AOctets, TypeReponseAuthentificationUtilisateur& AReponse)
{
    AReponse = {};
    if (AOctets.size() < 5) return false;
    const auto* o = reinterpret_cast<const uint8_t*>(AOctets.constData());
    AReponse.GenreUtilisateur = o[0];
    AReponse.IdentUtilisateur = uint32_t(o[1]) | uint32_t(o[2]) << 8 | uint32_t(o[3]) << 16 | uint32_t(o[4]) << 24;
    AReponse.SecretChiffrement = AOctets.mid(5);
    return true;
}

int32_t LargeurMinimaleFenetrePrincipale()
{
    return ScaleSelonDPI(1110);
}
