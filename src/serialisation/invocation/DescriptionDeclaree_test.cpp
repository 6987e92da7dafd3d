// What one declaration gives as a service description, parameter by parameter: the serialiser
// class, size and alignment, and the passing modes, as a description built from an interface's
// type information must hold them.
#include "core/execution/Progression.h"
#include "serialisation/invocation/ProxyServiceInvocable.h"
#include "serialisation/invocation/SerialisateurParametreRecord.h"
#include <gtest/gtest.h>

// Mixes a 4-byte number, a 16-byte identifier and a string, so that field order, offsets and
// differing serialisers can all be checked on one record.
struct TypeFicheDescription
{
    int32_t Numero;
    TGUID Identifiant;
    QString Libelle;
};
// The fields are listed in the struct's order, and the description is expected to hold them in
// that order.
VW_RECORD_INVOCABLE(TypeFicheDescription, Numero, Identifiant, Libelle)

enum class TypeCouleurDescription : uint16_t { Rouge, Vert };
using TypeEnsembleDescription = EnumSet<TVWPatienceOption>;
using TypeTroisEntiers = std::array<int32_t, 3>;

// The order of methods and parameters matters: the tests look up methods by slot number, match the
// parameters of Tout by position with a table, and take AFiche by its index, 9. A parameter added
// to Tout needs a row at the same place in that table.
#define VW_SERVICE_IDescriptionEssai(METHODE)                                                                   \
    METHODE(void, Vide)                                                                                        \
    METHODE(int32_t, Calculer, (int32_t, AEntier), (const double&, AReel))                                     \
    METHODE(void, Tout, (uint8_t, AOctet), (TypeCouleurDescription, ACouleur), (uint32_t, ALong),               \
            (int64_t, AGrand), (float, ASimple), (bool, ABool), (QChar, ACar), (const TGUID&, AGuid),          \
            (TypeEnsembleDescription&, AEnsemble), (const TypeFicheDescription&, AFiche), (TSortie<QString>, ATexte), \
            (const QList<int32_t>&, AListe), (TypeTroisEntiers, ATableau), (const TTableauOuvert<int32_t>&, AOuvert), \
            (RefPtr<IProgression>, AProgression))
VW_SERVICE_INVOCABLE(IDescriptionEssai, "{1D7A5C30-8E42-4B9F-A6D1-3C2E9F0B7A54}", VW_SERVICE_IDescriptionEssai)

namespace {

using M = TypeModeParametre;

// Takes the name from the object behind the serialiser interface, hence the cast to TObject. A
// parameter without a serialiser yields "(aucun)", so a comparison fails with a readable text
// instead of dereferencing null.
QString Classe(const TInfoParametreServiceInvocable* P)
{
    return P->Serialisateur() ? dynamic_cast<TObject*>(P->Serialisateur())->ClassName() : QStringLiteral("(aucun)");
}

TEST(DescriptionDeclaree, MethodNumbersFollowTheInterfaceSlots)
{
    const RefPtr<TInfoServiceInvocable> d = DescriptionDe<IDescriptionEssai>();
    EXPECT_EQ(d->GetGuid(), IDescriptionEssai::IID);
    EXPECT_EQ(d->GetNom(), QStringLiteral("IDescriptionEssai"));
    // Three slots inherited from the base interface plus the three declared methods. The assertion
    // stops the test before the loops below index past a shorter list.
    ASSERT_EQ(d->GetNombreMethodes(), 6);
    const char* const noms[] = {"QueryInterface", "_AddRef", "_Release", "Vide", "Calculer", "Tout"};
    for (int32_t i = 0; i < 6; ++i) EXPECT_EQ(d->GetMethode(i)->Nom, QString::fromLatin1(noms[i]));
    // Covers slots 0 to 3, so Vide as well: a method that returns nothing gets no Result
    // parameter.
    for (int32_t i = 0; i < 4; ++i) EXPECT_EQ(d->GetMethode(i)->GetNombreParametres(), 0);

    // a function: "Result" first, an output passed by reference
    const TInfoMethodeServiceInvocable* calculer = d->GetMethode(4);
    EXPECT_TRUE(calculer->AvecValeurRetour);
    // Result plus the two declared arguments, which therefore start at index 1.
    ASSERT_EQ(calculer->GetNombreParametres(), 3);
    EXPECT_EQ(calculer->GetParametre(0)->Nom, QStringLiteral("Result"));
    EXPECT_EQ(calculer->GetParametre(0)->ModesAPriori, (TypeModesParametre{M::mpSortant, M::mpParReference}));
    EXPECT_EQ(calculer->GetParametre(1)->Nom, QStringLiteral("AEntier"));
    EXPECT_EQ(calculer->GetParametre(2)->Nom, QStringLiteral("AReel"));
}

TEST(DescriptionDeclaree, EachParameterHasTheBuildersSerialiserSizeAndModes)
{
    // One expected row for each parameter of Tout. A size or alignment of -1 skips that check,
    // while name, serialiser class and modes are compared for every row.
    struct Cas
    {
        const char* Nom;
        const char* Classe;
        int32_t Taille;
        int32_t Alignement;   // -1: not checked (composite values)
        TypeModesParametre Modes;
    };
    const TypeModesParametre entrant{M::mpEntrant};
    const TypeModesParametre constRef{M::mpEntrant, M::mpParReference};
    // Rows stand in declaration order, since the loop pairs row i with parameter i. ACouleur has
    // size 2 because its enum is based on uint16_t, and a const reference adds mpParReference for
    // the GUID, the record and the list.
    const Cas cas[] = {
        {"AOctet", "TSerialisateurParametreRaw", 1, 1, entrant},
        {"ACouleur", "TSerialisateurParametreRaw", 2, 2, entrant},
        {"ALong", "TSerialisateurParametreRaw", 4, 4, entrant},
        {"AGrand", "TSerialisateurParametreRaw", 8, 8, entrant},
        {"ASimple", "TSerialisateurParametreFlottant", 4, 4, entrant},
        {"ABool", "TSerialisateurParametreRaw", 1, 1, entrant},
        {"ACar", "TSerialisateurParametreRaw", 2, 2, entrant},
        {"AGuid", "TSerialisateurParametreRaw", 16, 4, constRef},
        // a var set: every mode, 32-bit rules included; one byte, aligned on 1
        {"AEnsemble", "TSerialisateurParametreRaw", 1, 1,
         {M::mpEntrant, M::mpSortant, M::mpParReference, M::mpRegles32En64}},
        {"AFiche", "TSerialisateurParametreRecord", -1, -1, constRef},
        {"ATexte", "TSerialisateurParametreString", 8, 8, {M::mpSortant, M::mpParReference}},
        {"AListe", "TSerialisateurParametreTableauDynamique", -1, -1, constRef},
        {"ATableau", "TSerialisateurParametreTableauTailleFixe", -1, -1, entrant},
        // const open array: by value
        {"AOuvert", "TSerialisateurParametreTableauOuvert", -1, -1, entrant},
        {"AProgression", "TSerialisateurParametreInterface", 8, 8, entrant},
    };
    const RefPtr<TInfoServiceInvocable> d = DescriptionDe<IDescriptionEssai>();
    const TInfoMethodeServiceInvocable* tout = d->GetMethodeParNom(QStringLiteral("Tout"));
    // Both sides must have the same length before the loop uses one index for the two of them.
    ASSERT_EQ(tout->GetNombreParametres(), int32_t(std::size(cas)));
    for (int32_t i = 0; i < tout->GetNombreParametres(); ++i) {
        const TInfoParametreServiceInvocable* p = tout->GetParametre(i);
        const Cas& c = cas[i];
        // Adds the parameter's name to a failure message, which would otherwise not tell which row
        // failed.
        SCOPED_TRACE(c.Nom);
        EXPECT_EQ(p->Nom, QString::fromLatin1(c.Nom));
        EXPECT_EQ(Classe(p), QString::fromLatin1(c.Classe));
        if (c.Taille >= 0) {
            EXPECT_EQ(p->GetTaille(), c.Taille);
        }
        if (c.Alignement >= 0) {
            EXPECT_EQ(p->GetAlignement(), c.Alignement);
        }
        EXPECT_EQ(p->ModesAPriori, c.Modes);
    }
    // a const double stays an input by value
    EXPECT_EQ(d->GetMethodeParNom(QStringLiteral("Calculer"))->GetParametre(2)->ModesAPriori, entrant);
    // AReel is at index 2, after Result and AEntier. Its const reference does not add
    // mpParReference, unlike that of AGuid.
    EXPECT_EQ(Classe(d->GetMethodeParNom(QStringLiteral("Calculer"))->GetParametre(2)),
              QStringLiteral("TSerialisateurParametreFlottant"));
}

TEST(DescriptionDeclaree, RecordFieldsInOrderWithTheirOwnSerialisers)
{
    const RefPtr<TInfoServiceInvocable> d = DescriptionDe<IDescriptionEssai>();
    // Tout returns nothing, so indexes start at its first argument and AFiche, the tenth, is 9.
    const TInfoParametreServiceInvocable* fiche = d->GetMethodeParNom(QStringLiteral("Tout"))->GetParametre(9);
    const auto* r = dynamic_cast<TSerialisateurParametreRecord*>(fiche->Serialisateur());
    // The fields exist only on the record serialiser, so the test must stop here if the cast gives
    // null.
    ASSERT_TRUE(r);
    ASSERT_EQ(r->InfoChamps.Nombre(), 3);
    const char* const noms[] = {"Numero", "Identifiant", "Libelle"};
    const char* const classes[] = {"TSerialisateurParametreRaw", "TSerialisateurParametreRaw", "TSerialisateurParametreString"};
    for (int32_t i = 0; i < 3; ++i) {
        EXPECT_EQ(r->InfoChamps.Element(i)->Nom, QString::fromLatin1(noms[i]));
        // Fields are described by the same kind of object as parameters, so Classe serves for
        // both.
        EXPECT_EQ(Classe(r->InfoChamps.Element(i)), QString::fromLatin1(classes[i]));
    }
    // a TGUID inside a record: 16 raw bytes aligned on 4
    EXPECT_EQ(r->InfoChamps.Element(1)->GetTaille(), 16);
    EXPECT_EQ(r->InfoChamps.Element(1)->GetAlignement(), 4);
    // Numero fills bytes 0 to 3, and 4 is already a multiple of the alignment, so no padding is
    // added. An alignment of 8 would move the field to offset 8.
    EXPECT_EQ(r->InfoChamps.Element(1)->Offset, 4);
}

} // namespace
