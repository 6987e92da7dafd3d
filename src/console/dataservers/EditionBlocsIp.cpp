/*
 * Keeps an address list's stored ranges and its displayed blocks in step. The ranges are split
 * into blocks with a name and a hint for each, and a list index is translated into a position in
 * the IPv4 or IPv6 blocks. An edit changes the ranges and then rebuilds the display, while a
 * deletion works from the blocks back to the ranges. ConstruireDonneesAffichage must therefore
 * have run on the current ranges before an index is used.
 */
#include "console/dataservers/EditionBlocsIp.h"

#include "CommunProduits/Affichage/drawing/MessageSimple.h"
#include "console/dataservers/FicheAjoutePlageIP.h"

#include <memory>

void TypeEditionBlocsIp::ConstruireDonneesAffichage()
{
    BlocsIp = PlagesIpEnBlocs(PlagesIp);
    NombreBlocsIp = int32_t(BlocsIp.BlocsIpv4.size() + BlocsIp.BlocsIpv6.size());
    NomsBlocsIp.clear();
    HintsBlocsIp.clear();
    NomsBlocsIp.reserve(NombreBlocsIp);
    HintsBlocsIp.reserve(NombreBlocsIp);
    // Loaded once for the whole list rather than once per block.
    const TTextesIndicationPlage textes;
    for (const TypeBlocIpv4& b : BlocsIp.BlocsIpv4) {
        // the first address's text serves the name and the hint
        const QString debut = AdresseIpv4EnChaine(Ipv4EnValeur(b.Plage.Debut));
        NomsBlocsIp << debut + u'/' + QString::number(b.NombreBits);
        HintsBlocsIp << textes.Texte(debut, b.Plage.Fin == b.Plage.Debut ? debut : AdresseIpv4EnChaine(Ipv4EnValeur(b.Plage.Fin)));
    }
    for (const TypeBlocIpv6& b : BlocsIp.BlocsIpv6) {
        NomsBlocsIp << BlocIpv6EnChaine(b, 2);
        HintsBlocsIp << textes.Ipv6(b.Plage);
    }
}

void TypeEditionBlocsIp::GetIndiceBloc(int32_t AIndiceListe, int32_t& AIndiceIpv4, int32_t& AIndiceIpv6) const
{
    AIndiceIpv4 = AIndiceListe;
    // With three IPv4 and two IPv6 blocks, index 1 gives 1 and -2, index 4 gives -1 and 1, and
    // index 5 gives -1 and -1.
    AIndiceIpv6 = AIndiceListe - int32_t(BlocsIp.BlocsIpv4.size());
    if (AIndiceIpv6 >= int32_t(BlocsIp.BlocsIpv6.size())) {
        AIndiceIpv4 = AIndiceIpv6 = -1;
    } else if (AIndiceIpv6 >= 0) {
        AIndiceIpv4 = -1;
    }
}

bool TypeEditionBlocsIp::EditerBlocIp(QWidget* AFiche, int32_t AIndiceListe)
{
    int32_t i4 = -1, i6 = -1;
    GetIndiceBloc(AIndiceListe, i4, i6);
    std::unique_ptr<TFicheAjoutePlageIP> fiche(CreerFiche<TFicheAjoutePlageIP>(AFiche));
    if (i4 >= 0) fiche->InitialiserBlocIpv4(BlocsIp.BlocsIpv4[size_t(i4)]);
    else if (i6 >= 0) fiche->InitialiserBlocIpv6(BlocsIp.BlocsIpv6[size_t(i6)]);
    if (fiche->exec() != mrOk) return false;
    // The old range goes out before the new one comes in; otherwise shrinking a /24 to a /25 would
    // merge the result back into the /24.
    if (i4 >= 0) RetirerPlageIpv4(PlagesIp.PlagesIpv4, BlocsIp.BlocsIpv4[size_t(i4)].Plage);
    else if (i6 >= 0) RetirerPlageIpv6(PlagesIp.PlagesIpv6, BlocsIp.BlocsIpv6[size_t(i6)].Plage);
    fiche->AjouterResultat(*this);
    ConstruireDonneesAffichage();
    return true;
}

void TypeEditionBlocsIp::SupprimerBlocIp(int32_t AIndiceListe)
{
    int32_t i4 = -1, i6 = -1;
    GetIndiceBloc(AIndiceListe, i4, i6);
    if (i4 >= 0) {
        BlocsIp.BlocsIpv4.erase(BlocsIp.BlocsIpv4.begin() + i4);
        PlagesIp.PlagesIpv4 = BlocsIpv4EnPlages(BlocsIp.BlocsIpv4);
    } else if (i6 >= 0) {
        BlocsIp.BlocsIpv6.erase(BlocsIp.BlocsIpv6.begin() + i6);
        PlagesIp.PlagesIpv6 = BlocsIpv6EnPlages(BlocsIp.BlocsIpv6);
    } else {
        return;
    }
    // The names and hints follow the same order as the blocks, so removing the same list index
    // keeps them aligned without a rebuild.
    --NombreBlocsIp;
    NomsBlocsIp.removeAt(AIndiceListe);
    HintsBlocsIp.removeAt(AIndiceListe);
}
