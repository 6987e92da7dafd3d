/*
 * Checks how a declared record becomes a flat list of named fields, and what those fields can then
 * do: sort records, compare single values, show their text and check their contents. The tests on
 * fields build their description of TypeFicheEssai through Infos() and look fields up by name,
 * then use the offset, comparer or text form found there. The last test skips fields and questions
 * the process-wide caches by type information. TypePeriodeEssai carries declared attributes, so it
 * shows where a declaration replaces what would be derived from the kind of type.
 */
#include "serialisation/types/InfosChamps.h"
#include "core/TempsUtc.h"
#include "core/containers/CollationService.h"
#include <algorithm>
#include <gtest/gtest.h>

VW_ENUM(TypeJourEssai, uint8_t, lundi, mardi, mercredi);

struct TypeAdresseEssai
{
    QString Ville;
    int32_t CodePostal = 0;
};
VW_RECORD(TypeAdresseEssai, Ville, CodePostal)

// A record with its own text form: lists show it whole, never its parts.
struct TypePeriodeEssai
{
    int32_t Debut = 0;
    int32_t Fin = 0;
};
VW_RECORD(TypePeriodeEssai, Debut, Fin)

namespace {
class TReprPeriodeEssai : public TStringReprDecl
{
public:
    // AValeur is untyped and must point to a TypePeriodeEssai. Debut 8 and Fin 12 give "8-12".
    void ToStringRepr(QString& ATexte, const void* AValeur) const override
    {
        const auto* p = static_cast<const TypePeriodeEssai*>(AValeur);
        ATexte = QStringLiteral("%1-%2").arg(p->Debut).arg(p->Fin);
    }
};
const TReprPeriodeEssai ReprPeriodeEssai;
// The attributes are tied to the address of the record's type information, which is how
// CalculerInfo finds them. ReprPeriodeEssai is passed by address, so it needs static lifetime and
// stands before this object.
const TDeclarationAttributsType AttributsPeriodeEssai(
    &TTraitsRecord<TypePeriodeEssai>::Description().Info,
    [] { return TBaseComparer::Enveloppe([](const void* A, const void* B) {
             // Fin alone decides and Debut is ignored, so a result that follows Fin shows that
             // this comparer was used.
             return TBaseComparer::ComparerInteger(&static_cast<const TypePeriodeEssai*>(A)->Fin,
                                                  &static_cast<const TypePeriodeEssai*>(B)->Fin);
         }); },
    nullptr, &ReprPeriodeEssai);
} // namespace

// The list expected in NomsDesChampsDeveloppes follows the order of these fields, so adding or
// moving one changes that test.
struct TypeFicheEssai
{
    QString Nom;
    TDateTime Date = 0;
    TypeAdresseEssai Adresse;
    TTableauParEnum<TypeJourEssai, int16_t> Jours;
    std::array<uint8_t, 3> Notes{};
    TypeJourEssai Jour = TypeJourEssai::lundi;
    TypePeriodeEssai Periode;
    QByteArray Blob;
    int8_t Ecart = 0;
};
VW_RECORD(TypeFicheEssai, Nom, Date, Adresse, Jours, Notes, Jour, Periode, Blob, Ecart)

namespace {
std::unique_ptr<TInfosChamps> Infos()
{
    // Callers keep the returned object in a local for as long as they use the field pointers taken
    // from it.
    return TInfosChamps::Pour<TypeFicheEssai>();
}
} // namespace

TEST(InfosChamps, NomsDesChampsDeveloppes)
{
    const auto infos = Infos();
    QStringList noms;
    for (const TInfoChamp* c : infos->GetListeChamps()) noms << c->FNomChamp;
    // A parent comes just before its parts. Parts of a record are joined with a dot, and array
    // elements take brackets holding the enumerator's name or the index. Periode is expanded here
    // too, although it has its own text form.
    EXPECT_EQ(noms, (QStringList{"Nom", "Date", "Adresse", "Adresse.Ville", "Adresse.CodePostal", "Jours",
                                 "Jours[lundi]", "Jours[mardi]", "Jours[mercredi]", "Notes", "Notes[0]", "Notes[1]",
                                 "Notes[2]", "Jour", "Periode", "Periode.Debut", "Periode.Fin", "Blob", "Ecart"}));
    // Lookup ignores case, while FNomChamp keeps the declared spelling.
    const TInfoChamp* ville = infos->GetInfoChamp(QStringLiteral("adresse.VILLE"));
    ASSERT_TRUE(ville);
    // A nested field's offset counts from the start of the outermost record, so one addition
    // reaches the value.
    EXPECT_EQ(ville->FOffset, int32_t(offsetof(TypeFicheEssai, Adresse) + offsetof(TypeAdresseEssai, Ville)));
    EXPECT_EQ(ville->FParent, infos->GetInfoChamp(QStringLiteral("Adresse")));
    EXPECT_EQ(infos->GetInfoChamp(QStringLiteral("Inconnu")), nullptr);
    // mardi has ordinal 1, so its element lies one int16_t, two bytes, after the start of Jours.
    EXPECT_EQ(infos->GetInfoChamp(QStringLiteral("Jours[mardi]"))->FOffset,
              int32_t(offsetof(TypeFicheEssai, Jours) + sizeof(int16_t)));
    EXPECT_EQ(ville->ToString(), QStringLiteral("Adresse.Ville @%1 : tkUString").arg(ville->FOffset));

    // "[*]" stands for the elements of an array field. A field without elements, or an unknown
    // one, gives an empty list and no exception.
    const QList<TInfoChamp*> jours = infos->GetChamps(QStringLiteral("Jours[*]"));
    ASSERT_EQ(jours.size(), 3);
    EXPECT_EQ(jours[2]->FNomChamp, QStringLiteral("Jours[mercredi]"));
    EXPECT_TRUE(infos->GetChamps(QStringLiteral("Nom[*]")).isEmpty()) << "a field without element names";
    EXPECT_TRUE(infos->GetChamps(QStringLiteral("Absent[*]")).isEmpty());
}

TEST(InfosChamps, ComparateurDepuisDescription)
{
    DefinirLocaleUtilisateur(QStringLiteral("fr_FR"));
    const auto infos = Infos();
    // "!" reverses the order of a field and "^" makes its comparison ignore case and accents.
    // ToString keeps the first mark and drops the second.
    const auto comp = TComparateurChamps::CreerDepuisChamps({QStringLiteral("!Date"), QStringLiteral("Nom^")}, infos.get());
    EXPECT_EQ(comp->ToString(), QStringLiteral("[!Date, Nom]"));

    std::vector<TypeFicheEssai> table(5);
    const std::pair<const char*, double> lignes[] = {
        {"zoé", 1.0}, {"Émile", 2.0}, {"Zoe", 2.0}, {"adèle", 2.0}, {"Bruno", 3.0}};
    for (size_t i = 0; i < table.size(); ++i) {
        table[i].Nom = QString::fromUtf8(lignes[i].first);
        table[i].Date = lignes[i].second;
    }
    std::stable_sort(table.begin(), table.end(),
                     [&](const TypeFicheEssai& a, const TypeFicheEssai& b) { return comp->ComparerArticles(&a, &b) < 0; });
    QStringList ordre;
    for (const auto& f : table) ordre << f.Nom;
    // Date goes first, latest on top: Bruno (3.0), then the three names at 2.0 in alphabetical
    // order, then zoé (1.0). Zoe and zoé differ by case and accent, but their dates already
    // separate them.
    EXPECT_EQ(ordre, (QStringList{"Bruno", "adèle", "Émile", "Zoe", "zoé"}));

    TypeFicheEssai a, b;
    a.Nom = QStringLiteral("Émile");
    b.Nom = QStringLiteral("emile");
    EXPECT_EQ(comp->ComparerArticles(&a, &b), 0) << "case and accents ignored";
    b.Date = 1;
    // The names still tie, so the dates 0 and 1 decide. The later date sorts first, which puts a
    // after b.
    EXPECT_GT(comp->ComparerArticles(&a, &b), 0) << "date descending";

    const auto sensible = TComparateurChamps::CreerDepuisChamps({QStringLiteral("Adresse.Ville"), QStringLiteral("Nom")},
                                                               infos.get());
    a.Adresse.Ville = b.Adresse.Ville = QStringLiteral("Lyon");
    a.Nom = QStringLiteral("b");
    b.Nom = QStringLiteral("a");
    // Both cities are "Lyon", so the second field decides and "b" follows "a".
    EXPECT_GT(sensible->ComparerArticles(&a, &b), 0);
    EXPECT_EQ(sensible->ComparerArticles(&a, &b, 1), 0) << "level 1 ignores the second field";
    DefinirLocaleUtilisateur(QString());
}

TEST(InfosChamps, ErreursDeCreation)
{
    const auto infos = Infos();
    struct Cas { QStringList champs; const char* message; };
    // One unknown name, then two fields that exist but have no comparer: an array and a record
    // without declared attributes. The first message quotes the name without its "!" and "^"
    // marks.
    const Cas cas[] = {
        {{"!Inconnu^"}, "Erreur lors de la création de l'index : Champ \"Inconnu\" inexistant ou infos RTTI non "
                        "renseignées ! : "},
        {{"Nom", "Notes"}, "Erreur lors de la création de l'index : pas de comparateur pour le champ \"Notes\""},
        {{"Adresse"}, "Erreur lors de la création de l'index : pas de comparateur pour le champ \"Adresse\""},
    };
    for (const Cas& c : cas) {
        try {
            TComparateurChamps::CreerDepuisChamps(c.champs, infos.get());
            // Reached when creation did not throw. ADD_FAILURE records the failure without leaving
            // the loop, so the remaining cases still run.
            ADD_FAILURE() << c.message;
        } catch (const EExceptionErreurCreationIndex& e) {
            EXPECT_EQ(e.Message(), QString::fromUtf8(c.message));
        }
    }
}

TEST(InfosChamps, ComparateursParType)
{
    const auto infos = Infos();
    TypeFicheEssai a, b;
    // ComparerValeurs takes the addresses of the two values, not of the records, hence the offset
    // added to each. a and b are captured by reference, so assignments between calls are seen.
    const auto comparer = [&](const char* champ) {
        return infos->GetInfoChamp(QString::fromLatin1(champ))->FComparateur->ComparerValeurs(
            reinterpret_cast<const char*>(&a) + infos->GetInfoChamp(QString::fromLatin1(champ))->FOffset,
            reinterpret_cast<const char*>(&b) + infos->GetInfoChamp(QString::fromLatin1(champ))->FOffset);
    };
    a.Ecart = -1;
    b.Ecart = 1;
    // Read as an unsigned byte, -1 would be 255 and sort after 1.
    EXPECT_LT(comparer("Ecart"), 0) << "signed bytes: negatives first";
    a.Jours[TypeJourEssai::mardi] = -5;
    b.Jours[TypeJourEssai::mardi] = 5;
    EXPECT_LT(comparer("Jours[mardi]"), 0) << "signed words: negatives first";
    // The explicit lengths keep the zero bytes, which would otherwise end the C string. Length
    // counts before content: one byte 0xFF sorts before two zero bytes.
    a.Blob = QByteArray("\xFF", 1);
    b.Blob = QByteArray("\x00\x00", 2);
    EXPECT_LT(comparer("Blob"), 0) << "a shorter blob first";
    a.Periode = {9, 1};
    b.Periode = {0, 2};
    // Fin gives 1 < 2, whereas Debut, 9 against 0, would give the opposite order.
    EXPECT_LT(comparer("Periode"), 0) << "the declared comparer, not the record's bytes";
}

TEST(InfosChamps, ContenusEtFiltres)
{
    const auto infos = Infos();
    TypeFicheEssai f;
    f.Nom = QStringLiteral("Léa");
    f.Notes = {1, 2, 3};
    f.Jour = TypeJourEssai::mercredi;
    f.Periode = {8, 12};
    // StrContenuChamp takes the address of the whole record, unlike ComparerValeurs above.
    EXPECT_EQ(infos->GetInfoChamp(QStringLiteral("Nom"))->StrContenuChamp(&f), QStringLiteral("Léa"));
    EXPECT_EQ(infos->GetInfoChamp(QStringLiteral("Notes"))->StrContenuChamp(&f), QStringLiteral("[1,2,3]"));
    EXPECT_EQ(infos->GetInfoChamp(QStringLiteral("Jour"))->StrContenuChamp(&f), QStringLiteral("mercredi"));
    EXPECT_EQ(infos->GetInfoChamp(QStringLiteral("Periode"))->StrContenuChamp(&f), QStringLiteral("8-12"));

    const TInfoChamp* jour = infos->GetInfoChamp(QStringLiteral("Jour"));
    // mercredi has ordinal 2 and passes. The 7 written next over the same byte matches no
    // enumerator and must be refused.
    EXPECT_TRUE(jour->CheckValue(&f));
    *reinterpret_cast<uint8_t*>(&f.Jour) = 7;
    EXPECT_FALSE(jour->CheckValue(&f)) << "ordinal beyond the enumeration";

    const QStringList tous = infos->NomsChamps(0);
    // Level 0 lists every field and level 1 those meant to be shown. A record with a text form
    // hides its parts, and one without is replaced by them.
    const QStringList visibles = infos->NomsChamps(1);
    EXPECT_EQ(tous.size(), infos->GetListeChamps().size());
    const auto contient = [](const QStringList& l, const char* debut) {
        return std::any_of(l.begin(), l.end(), [&](const QString& s) { return s.startsWith(QString::fromLatin1(debut)); });
    };
    // Entries read "name @offset", so the " @" matches the field itself and not its parts.
    EXPECT_TRUE(contient(visibles, "Periode @"));
    EXPECT_FALSE(contient(visibles, "Periode.Debut"));
    EXPECT_FALSE(contient(visibles, "Adresse @")) << "records without a text form do not show";
    EXPECT_TRUE(contient(visibles, "Adresse.Ville"));
    EXPECT_TRUE(contient(tous, "Periode.Debut"));
    EXPECT_EQ(infos->ContenuInexistant(1).size(), visibles.size());
}

TEST(InfosGlobales, DerivationParGenre)
{
    // The cache key is the address of the type information, not the size, so each size tested
    // needs its own object.
    const TTypeInfo set3{.Kind = TTypeKind::tkSet, .Nom = "set3"};
    const TTypeInfo set2{.Kind = TTypeKind::tkSet, .Nom = "set2"};
    const RefPtr<IComparateurNonType> c3 = ComparateurParTypeInfo(&set3, 3);
    ASSERT_TRUE(c3);
    EXPECT_TRUE(dynamic_cast<TComparateurEnsemble*>(c3.Get()));
    const uint8_t a[3] = {1, 0, 0}, b[3] = {0, 0, 1};
    // As a little-endian number b would be the larger, 65536 against 1, so the bytes are not read
    // that way.
    EXPECT_GT(c3->ComparerValeurs(a, b), 0);
    EXPECT_FALSE(dynamic_cast<TComparateurEnsemble*>(ComparateurParTypeInfo(&set2, 2).Get()));

    const TTypeInfo sansComparateur{.Kind = TTypeKind::tkPointer, .Nom = "pointeur"};
    // EstConnu looks into the cache without deriving anything, so it stays false until the first
    // request.
    EXPECT_FALSE(TInfosGlobalesComparateurs::EstConnu(&sansComparateur));
    EXPECT_FALSE(ComparateurParTypeInfo(&sansComparateur, 8));
    EXPECT_TRUE(TInfosGlobalesComparateurs::EstConnu(&sansComparateur)) << "nil is cached";
    EXPECT_FALSE(ComparateurParTypeInfo(nullptr, 0));

    const int16_t m = -2, p = 3;
    EXPECT_LT(ComparateurParTypeInfo(TypeInfo<int16_t>(), 2)->ComparerValeurs(&m, &p), 0);
    EXPECT_EQ(SerialiseurParTypeInfo(TypeInfo<int16_t>(), 2), &TBaseSerialiseur::SerialiserSmallInt);
    // QString is among the initial values, so the size passed plays no part in the answer.
    EXPECT_EQ(SerialiseurParTypeInfo(TypeInfo<QString>(), 8), &TBaseSerialiseur::SerialiserString);
}
