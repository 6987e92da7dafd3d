/*
 * Looks up application images in a small table, decodes the login answer from its bytes and scales
 * the main window's minimum width; the three are independent.
 */
#include "application/AuxiliairesApplication.h"
#include "CommunProduits/Affichage/drawing/DPI.h"

void TGestionColonneApplicationMD::Initialiser()
{
    using P = TypeProduitVelloriaWorks;
    using G = TypeGenreApplicationVelloria;
    // Assigning replaces the whole table, so a second call adds no duplicate rows.
    FTable = {
        {P::PVW_MD, G::GAV_Client, QStringLiteral("IdentificationApplicationClientMD")},
        {P::PVW_MD, G::GAV_ServeurHttp, QStringLiteral("IdentificationApplicationServeurHttpMD")},
        {P::PVW_MD, G::GAV_ServiceWeb, QStringLiteral("IdentificationApplicationServiceWebMD")},
        {P::PVW_MD, G::GAV_ClientEchangeData, QStringLiteral("IdentificationApplicationClientEchangeDataMD")},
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
    // Bytes 78 56 34 12 give 0x12345678. Widening each byte to unsigned before the shift keeps a
    // top byte of 0x80 or more out of the sign bit of an int.
    AReponse.IdentUtilisateur = uint32_t(o[1]) | uint32_t(o[2]) << 8 | uint32_t(o[3]) << 16 | uint32_t(o[4]) << 24;
    AReponse.SecretChiffrement = AOctets.mid(5);
    return true;
}

int32_t LargeurMinimaleFenetrePrincipale()
{
    return ScaleSelonDPI(1110);
}
