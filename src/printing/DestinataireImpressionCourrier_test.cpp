/*
 * Checks how recipients compare, how their list is indexed and how a source is asked for them. Two
 * small sources, one with a single recipient and one with both interfaces, go through
 * DestinatairesDeSource, and the result of the first also feeds the pages of a TListeDocuments.
 */
#include "printing/DestinataireImpressionCourrier.h"

#include "core/Exception.h"
#include "core/ObjetInterfacable.h"
#include "printing/ListeDocuments.h"

#include <gtest/gtest.h>

namespace {
// Fills four fields with values that differ from their defaults; only the name and the resource
// number vary between recipients.
TypeDestinataireImpressionCourrier Destinataire(const char* ANom, uint32_t ANumero)
{
    TypeDestinataireImpressionCourrier d;
    d.Nom = QString::fromUtf8(ANom);
    d.NumeroRessource = ANumero;
    d.GenreIndividu = 2;
    d.NomClasseCible = QStringLiteral("2nde B");
    return d;
}

class TSourceUnique : public TAvecInterfaces<TObjetInterfacable, ISourceCourrier>
{
    VW_CLASS(TSourceUnique, TObjetInterfacable)
public:
    TSourceUnique() : inherited(true) {}
    void RemplirDestinataire(TypeDestinataireImpressionCourrier& ADestinataire) override
    {
        ADestinataire = Destinataire("Durand", 7);
    }
    IInterface* SourceApresImpression() override { return nullptr; }
};

// Implements both interfaces with different names, so the names in the result tell which interface
// was used: "Seul" for the single one, "Mère" and "Père" for the list.
class TSourceDouble : public TAvecInterfaces<TObjetInterfacable, ISourceCourrier, ISourceCourrierMultiple>
{
    VW_CLASS(TSourceDouble, TObjetInterfacable)
public:
    TSourceDouble() : inherited(true) {}
    void RemplirDestinataire(TypeDestinataireImpressionCourrier& ADestinataire) override
    {
        ADestinataire = Destinataire("Seul", 1);
    }
    IInterface* SourceApresImpression() override { return nullptr; }
    void RemplirDestinataires(TypeListeDestinatairesImpressionCourrier& ADestinataires) override
    {
        ADestinataires.Append(Destinataire("Mère", 2));
        ADestinataires.Append(Destinataire("Père", 3));
    }
};
} // namespace

TEST(DestinataireImpressionCourrier, EqualWhateverTheirPostalFields)
{
    TypeDestinataireImpressionCourrier a = Destinataire("Durand", 7), b = a;
    b.ChampsMaileva.Ville = QStringLiteral("Lyon");
    b.ChampsMaileva.RectoVerso = true;
    EXPECT_TRUE(a.Equals(b));
    // Static, so that the lambda below can take its address without a capture. Only the address
    // matters, since ClassDestinataire is compared by identity.
    static const int classe = 0;
    // The unary plus turns each lambda into a plain function pointer, which gives the braced list
    // a single element type. Each change starts again from a copy of a, so one differing field is
    // enough to fail Equals; "durand" shows that the case of the name counts.
    for (auto changer : {+[](TypeDestinataireImpressionCourrier& D) { D.Nom = QStringLiteral("durand"); },
                         +[](TypeDestinataireImpressionCourrier& D) { D.NumeroCible = 1; },
                         +[](TypeDestinataireImpressionCourrier& D) { D.PremierePagePaysage = true; },
                         +[](TypeDestinataireImpressionCourrier& D) { D.ClassDestinataire = &classe; }}) {
        TypeDestinataireImpressionCourrier c = a;
        changer(c);
        EXPECT_FALSE(a.Equals(c));
    }
}

TEST(DestinataireImpressionCourrier, ListByPosition)
{
    TypeListeDestinatairesImpressionCourrier l;
    l.Append(Destinataire("Un", 1));
    l.Append(Destinataire("Deux", 2));
    l.Append(Destinataire("Trois", 3));
    // A negative position counts back from the end: with three elements, -1 is the third. Position
    // 3, equal to the count, is already out of range and raises.
    EXPECT_EQ(l.GetValue(-1).Nom, QStringLiteral("Trois"));
    try {
        (void)l.GetValue(3);
        FAIL() << "no range error";
    } catch (const ERangeError& E) {
        EXPECT_EQ(E.Message(), QStringLiteral("Erreur de vérification d'étendue"));
    }
}

TEST(DestinataireImpressionCourrier, RecipientsOfASource)
{
    const RefPtr<TSourceUnique> unique(NewObject<TSourceUnique>());
    const TypeListeDestinatairesImpressionCourrier u = DestinatairesDeSource(static_cast<ISourceCourrier*>(unique.Get()));
    ASSERT_EQ(u.Count(), 1);
    EXPECT_EQ(u[0].Nom, QStringLiteral("Durand"));
    const RefPtr<TSourceDouble> double_(NewObject<TSourceDouble>());
    // Handed over as the single-recipient interface, the object is still asked for the list first.
    const TypeListeDestinatairesImpressionCourrier d = DestinatairesDeSource(static_cast<ISourceCourrier*>(double_.Get()));
    ASSERT_EQ(d.Count(), 2) << "the list of several recipients wins";
    EXPECT_EQ(d[1].Nom, QStringLiteral("Père"));
    EXPECT_EQ(DestinatairesDeSource(nullptr).Count(), 0);

    // every page of a one-recipient source carries a one-element list
    TListeDocuments documents;
    // The recipients are collected afresh for each page, yet equal ones must not split the letter:
    // pages 1 to 3 end in one document with one recipient.
    for (int32_t page = 1; page <= 3; ++page)
        documents.AjouterPage(QStringLiteral("Durand"), page, TPrinterOrientation::poPortrait, true,
                              DestinatairesDeSource(static_cast<ISourceCourrier*>(unique.Get())));
    ASSERT_EQ(documents.Count(), 1);
    ASSERT_EQ(documents.Items(0)->Destinataires.Count(), 1);
    EXPECT_TRUE(documents.Items(0)->Destinataires[0].Equals(u[0]));
}
