/*
 * Orders and compares letter recipients, and collects those a source names. Equals and operator<
 * rest on the same tuple of fields plus the class pointer, so two recipients are equal exactly
 * when neither sorts before the other.
 */
#include "printing/DestinataireImpressionCourrier.h"

#include <tuple>

namespace {
auto Cle(const TypeDestinataireImpressionCourrier& D)
{
    // The tuple holds references, so D must outlive it. ChampsMaileva is left out, which keeps
    // postal data out of both comparisons.
    return std::tie(D.GenreIndividu, D.Nom, D.NumeroRessource, D.GenreCible, D.NomCible, D.NomClasseCible, D.NumeroCible,
                    D.EnvoyerMail, D.NumeroSupport, D.PremierePagePaysage);
}
} // namespace

bool TypeDestinataireImpressionCourrier::Equals(const TypeDestinataireImpressionCourrier& AAutre) const
{
    return Cle(*this) == Cle(AAutre) && ClassDestinataire == AAutre.ClassDestinataire;
}

bool operator<(const TypeDestinataireImpressionCourrier& A, const TypeDestinataireImpressionCourrier& B)
{
    if (Cle(A) != Cle(B)) return Cle(A) < Cle(B);
    // std::less orders unrelated pointers, which the built-in < does not guarantee.
    return std::less<const void*>()(A.ClassDestinataire, B.ClassDestinataire);
}

TypeListeDestinatairesImpressionCourrier DestinatairesDeSource(IInterface* ASource)
{
    TypeListeDestinatairesImpressionCourrier r;
    if (!ASource) return r;
    // Asked first, so a source with both interfaces yields its list and not its single recipient.
    if (const RefPtr<ISourceCourrierMultiple> multiple = Interroger<ISourceCourrierMultiple>(ASource)) {
        multiple->RemplirDestinataires(r);
    } else if (const RefPtr<ISourceCourrier> unique = Interroger<ISourceCourrier>(ASource)) {
        TypeDestinataireImpressionCourrier d;
        unique->RemplirDestinataire(d);
        r.Append(d);
    }
    return r;
}
