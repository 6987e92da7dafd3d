/*
 * Ties TypeDomaine to its comparer, serialiser and text form through one static declaration, so
 * that generic code holding only an untyped pointer can handle it. Those entry points cast the
 * pointer back, which must therefore address a TypeDomaine.
 */
#include "serialisation/datetime/Domaine.h"
#include "serialisation/Serialisation.h"

namespace {
// Declared before the attributs, which keep its address.
const TStringReprDomaine ReprDomaine;
const TDeclarationAttributsType AttributsDomaine(&TTraitsRecord<TypeDomaine>::Description().Info,
                                                 &TComparerDomaine::GetComparateur,
                                                 &TSerializerDomaine::GetSerialiseur, &ReprDomaine);
} // namespace

int32_t TypeDomaine::Comparer(const TypeDomaine& A, const TypeDomaine& B)
{
    // Unsigned order, so the highest differing cycle decides: [1..3] (14) comes before [4] (16).
    return A.Valeur < B.Valeur ? -1 : (A.Valeur > B.Valeur ? 1 : 0);
}

QString TypeDomaine::ToString() const
{
    QStringList morceaux;
    for (int32_t c = 1; c <= 62; ++c) {
        if (!Contient(TypeNumeroCycle(c))) continue;
        int32_t fin = c;
        while (fin < 62 && Contient(TypeNumeroCycle(fin + 1))) ++fin;
        morceaux << (fin > c ? QStringLiteral("%1..%2").arg(c).arg(fin) : QString::number(c));
        // Resumes after the run; the cycle skipped by the loop's increment is known to be absent.
        c = fin;
    }
    return QLatin1Char('[') + morceaux.join(QLatin1Char(',')) + QLatin1Char(']');
}

RefPtr<IComparateurNonType> TComparerDomaine::GetComparateur()
{
    return Enveloppe([](const void* A, const void* B) {
        return TypeDomaine::Comparer(*static_cast<const TypeDomaine*>(A), *static_cast<const TypeDomaine*>(B));
    });
}

TSerialiseur_ TSerializerDomaine::GetSerialiseur()
{
    return &SerialiserDomaine;
}

void TSerializerDomaine::SerialiserDomaine(bool AMode, void* AContenu, IFormatter* AFormateur)
{
    auto* d = static_cast<TypeDomaine*>(AContenu);
    // True reads, false writes. Bits 0 and 63 pass unmasked; Contient and Cycles ignore them.
    if (AMode) d->Valeur = uint64_t(AFormateur->LireInt64());
    else AFormateur->EcrireInt64(int64_t(d->Valeur));
}

void TStringReprDomaine::ToStringRepr(QString& ATexte, const void* AValeur) const
{
    ATexte = static_cast<const TypeDomaine*>(AValeur)->ToString();
}
