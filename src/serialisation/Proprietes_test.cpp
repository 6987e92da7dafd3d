#include "core/EnumSet.h"
#include "core/containers/CollationService.h"
#include "core/containers/IntercepteurInverse_testsupport.h"
#include "core/text/Comparaisons.h"
#include "serialisation/Proprietes.h"
#include "testing/MessageException.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <chrono>
#include <functional>

namespace {

using TypeTypeProp = TProprietes::TypeTypeProp;
using TypeValeurProp = TProprietes::TypeValeurProp;
using TypeSensLiaison = TProprietes::TypeSensLiaison;

VW_ENUM(TypeMode, uint8_t, mA, mB, mC);

// "path=value" for each leaf, in enumeration order.
QStringList Feuilles(const TProprietes& P)
{
    QStringList r;
    for (const TProprietes::TypeCoupleEnumere& c : P) {
        const TypeValeurProp& v = c.ValeurProp;
        r << c.PathProp + QLatin1Char('=')
                 + (v.TypeProp == TypeTypeProp::tvString ? v.VersString() : QString::number(v.VInteger));
    }
    return r;
}

} // namespace

// Paths: the first dot splits, missing trees are made, names compare ignoring case, and the
// errors of each misuse, with their messages.
TEST(Proprietes, DottedPaths)
{
    TProprietes p;
    p.Ajouter("a.b", 1);
    p.Ajouter("a.c", 2);
    EXPECT_EQ(p.NbProprietes(), 1);
    EXPECT_EQ(p.GetAvecException("a").VersProprietes().NbProprietes(), 2);
    EXPECT_EQ(p.Get("A.B", 0), 1);
    EXPECT_EQ(p.Get("a.c.", 0), 2);   // a trailing dot is ignored
    p.Ajouter("", QStringLiteral("vide"));   // the empty name is a name
    EXPECT_EQ(p.Get("", QString()), QStringLiteral("vide"));
    p.Ajouter("x", 1);

    struct Cas { const char* cas; std::function<void()> action; std::string attendu; };
    const Cas cas[] = {
        {"duplicate, same case", [&] { p.Ajouter("x", 2); },
         "EListError: La liste de chaînes n'autorise pas les doublons"},
        {"duplicate, other case", [&] { p.Ajouter("A.b", 3); },
         "EListError: La liste de chaînes n'autorise pas les doublons"},
        {"read through a leaf", [&] { p.Get("x.y", 0); },
         "EExceptionProprietePathInvalide: Path invalide : sous-propriété de type 0 et non 6 (tvProprietes)"},
        {"write through a leaf", [&] { p.Affecter("x.y", 1); },
         "EExceptionProprietePathInvalide: Path invalide : sous-propriete de type 0 et non 6 (tvProprietes)"},
        {"leading dot", [&] { p.Get(".x", 0); },
         "EExceptionProprietePathInvalide: Séparateur \".\" mal placé dans \".x\""},
        {"double dot: the rest begins with one", [&] { p.Get("a..b", 0); },
         "EExceptionProprietePathInvalide: Séparateur \".\" mal placé dans \".b\""},
        {"missing", [&] { p.GetAvecException("a.z"); },
         "EExceptionProprieteInexistante: Propriété non trouvée : a.z"},
        {"position past the end", [&] { QString n; TypeValeurProp v; p.GetPropNumero(3, n, v); },
         "EExceptionProprieteInexistante: Index propriété hors limites (3)"},
        {"wrong tag", [&] { p.GetAvecException("x").VersString(); },
         "EExceptionProprieteTypeMismatch: Type mismatch : 4 attendu 0 trouvé"},
        {"cardinal read as integer", [] { TypeValeurProp(5u).VersInteger(); },
         "EExceptionProprieteTypeMismatch: Type mismatch : 0 attendu 1 trouvé"},
    };
    for (const Cas& c : cas) EXPECT_EQ(MessageDe(c.action), c.attendu) << c.cas;

    EXPECT_FALSE(p.ProprieteExiste("x.y"));
    EXPECT_TRUE(p.ProprieteExiste("A.C"));
    EXPECT_EQ(p.Get("x", 0), 1);   // the refused addition changed nothing
    p.Affecter("X", 2);
    EXPECT_EQ(p.Get("x", 0), 2);
    EXPECT_EQ(p.NbProprietes(), 3);
    EXPECT_EQ(p.Get("absent", 7), 7);
    EXPECT_EQ(p.Get("absent", true), true);
}

// A failed addition keeps the intermediate trees it made, empty.
TEST(Proprietes, FailedAdditionKeepsIntermediateTrees)
{
    TProprietes p;
    p.Ajouter("a.b", 1);
    EXPECT_THROW(p.Ajouter("n.m..z", 1), EExceptionProprietePathInvalide);
    EXPECT_TRUE(p.ProprieteExiste("n.m"));
    EXPECT_EQ(p.GetAvecException("n.m").VersProprietes().NbProprietes(), 0);
}

// Positions and enumeration follow the sorted order of names, not the order of insertion;
// nested trees are descended and never yielded, empty ones yield nothing.
TEST(Proprietes, EnumerationOrder)
{
    TProprietes p;
    p.Ajouter("b", 1);
    p.Ajouter("a.y", 2);
    p.Ajouter("a.x", 3);
    p.Ajouter("C.vide", TProprietes());
    p.Ajouter("", 4);
    EXPECT_EQ(Feuilles(p), (QStringList{"=4", "a.x=3", "a.y=2", "b=1"}));

    QStringList noms;
    for (int32_t i = 0; i < p.NbProprietes(); ++i) {
        QString n;
        TypeValeurProp v;
        p.GetPropNumero(i, n, v);
        noms << n;
    }
    EXPECT_EQ(noms, (QStringList{"", "a", "b", "C"}));

    TProprietes::TEnumerateurProprietes e = TProprietes().GetEnumerator();
    EXPECT_FALSE(e.MoveNext());
    EXPECT_FALSE(e.MoveNext());

    // an empty name one level down keeps its dot
    TProprietes q;
    q.Ajouter("n", 1);
    TProprietes r;
    r.Ajouter("", q);
    EXPECT_EQ(Feuilles(r), QStringList{".n=1"});
}

// Removal walks like a read; emptied trees go bottom-up only when asked.
TEST(Proprietes, Supprimer)
{
    TProprietes p;
    p.Ajouter("a.b.c", 1);
    p.Ajouter("x", 2);
    TProprietes q = p;

    EXPECT_TRUE(p.Supprimer("a.b.c", true));
    EXPECT_FALSE(p.ProprieteExiste("a"));
    EXPECT_EQ(p.NbProprietes(), 1);

    EXPECT_TRUE(q.Supprimer("A.B.C", false));
    EXPECT_TRUE(q.ProprieteExiste("a.b"));
    EXPECT_EQ(q.GetAvecException("a.b").VersProprietes().NbProprietes(), 0);

    EXPECT_FALSE(q.Supprimer("x.y", true));   // through a leaf: false, no error
    EXPECT_FALSE(q.Supprimer("absent", true));
    EXPECT_TRUE(q.Supprimer("x", true));
    EXPECT_EQ(q.NbProprietes(), 1);
}

// Value semantics: copies are independent of their original, whatever they carry, and
// comparing never touches the operands (a read copy of a nested tree once had two owners, and
// the comparison freed its operands).
TEST(Proprietes, ValueSemantics)
{
    TProprietes p;
    p.Ajouter("n.x", 1);
    p.AjouterBlob("blob", "abc", 3);

    TProprietes copie = p;
    copie.Affecter("n.x", 2);
    EXPECT_EQ(p.Get("n.x", 0), 1);

    // a nested tree read from one tree and added to another: two values, not one shared
    TypeValeurProp lu = p.GetAvecException("n");
    TProprietes autre;
    autre.Ajouter("m", lu);
    autre.Affecter("m.x", 3);
    lu.VProprietes.Affecter("x", 4);
    EXPECT_EQ(p.Get("n.x", 0), 1);
    EXPECT_EQ(autre.Get("m.x", 0), 3);
    p.Vider();
    EXPECT_EQ(autre.Get("m.x", 0), 3);
    EXPECT_EQ(lu.VProprietes.Get("x", 0), 4);

    // comparison, then both operands are still whole
    const TypeValeurProp a = copie.GetAvecException("n"), b = copie.GetAvecException("n");
    EXPECT_TRUE(a == b);
    EXPECT_TRUE(a == b);
    EXPECT_EQ(a.VProprietes.Get("x", 0), 2);
    const TypeValeurProp blob = copie.GetAvecException("blob");
    EXPECT_TRUE(blob == TypeValeurProp::CreateBlob("abc", 3));
    EXPECT_EQ(blob.VBuffer, QByteArray("abc"));
    EXPECT_EQ(copie.GetBlob("blob"), QByteArray("abc"));
}

// Equality by tag, with the tolerance of doubles and the locale's case-sensitive strings.
TEST(Proprietes, ValueEquality)
{
    TProprietes n1, n2, n3;
    n1.Ajouter("x", 1);
    n2.Ajouter("X", 1);
    n3.Ajouter("x", 2);
    const uint8_t s1[2] = {1, 2}, s2[2] = {1, 3};
    struct Cas { const char* cas; TypeValeurProp a, b; bool egal; };
    const Cas cas[] = {
        {"integers", 5, 5, true},
        {"integer and cardinal", 5, 5u, false},
        {"int64", int64_t(1) << 40, int64_t(1) << 40, true},
        {"doubles within 1E-12", 1.0, 1.0 + 5E-13, true},
        {"doubles beyond", 1.0, 1.0 + 5E-12, false},
        {"large doubles, relative", 1E6, 1E6 + 5E-7, true},
        {"date-times exactly", TypeValeurProp::CreateTDateTime(1.0), TypeValeurProp::CreateTDateTime(1.0 + 5E-13), false},
        {"double and date-time", 1.0, TypeValeurProp::CreateTDateTime(1.0), false},
        {"strings", "Élève", "Élève", true},
        {"strings, case", "élève", "Élève", false},
        {"booleans", true, true, true},
        {"sets", TypeValeurProp::CreateSet(2, s1), TypeValeurProp::CreateSet(2, s1), true},
        {"sets differ", TypeValeurProp::CreateSet(2, s1), TypeValeurProp::CreateSet(2, s2), false},
        {"blobs", TypeValeurProp::CreateBlob("ab", 2), TypeValeurProp::CreateBlob("ab", 2), true},
        {"blobs by size", TypeValeurProp::CreateBlob("ab", 2), TypeValeurProp::CreateBlob("ab", 1), false},
        {"empty blobs", TypeValeurProp::CreateBlobVide(), TypeValeurProp::CreateBlob("", 0), true},
        {"nested trees, names ignoring case", n1, n2, true},
        {"nested trees differ", n1, n3, false},
    };
    for (const Cas& c : cas) EXPECT_EQ(c.a == c.b, c.egal) << c.cas;
}

// Binding variables both ways; enumerations by their low byte, sets by their bytes.
TEST(Proprietes, Lier)
{
    int32_t i = 5;
    uint32_t c = 6;
    int64_t g = int64_t(1) << 40;
    double d = 2.5;
    TDateTime t = 45000.25;
    QString s = QStringLiteral("é");
    bool b = true;
    uint8_t e = uint8_t(TypeMode::mC);
    EnumSet<TypeMode> ens{TypeMode::mA, TypeMode::mC};

    TProprietes p;
    auto lier = [&](TypeSensLiaison m) {
        p.Lier("i", i, m);
        p.Lier("c", c, m);
        p.Lier("g.h", g, m);
        p.Lier("d", d, m);
        p.LierTDateTime("t", t, m);
        p.Lier("s", s, m);
        p.Lier("b", b, m);
        p.LierEnum("e", e, m);
        p.LierSet("ens", &ens, sizeof(ens), m);
    };
    lier(TypeSensLiaison::sEcrire);
    EXPECT_EQ(p.GetAvecException("t").TypeProp, TypeTypeProp::tvTDateTime);
    EXPECT_EQ(p.GetAvecException("e").TypeProp, TypeTypeProp::tvInteger);
    EXPECT_THROW(lier(TypeSensLiaison::sEcrire), EListError);

    i = 0;
    c = 0;
    g = 0;
    d = 0;
    t = 0;
    s.clear();
    b = false;
    e = 0;
    ens = {};
    lier(TypeSensLiaison::sLire);
    EXPECT_EQ(i, 5);
    EXPECT_EQ(c, 6u);
    EXPECT_EQ(g, int64_t(1) << 40);
    EXPECT_EQ(d, 2.5);
    EXPECT_EQ(t, 45000.25);
    EXPECT_EQ(s, QStringLiteral("é"));
    EXPECT_TRUE(b);
    EXPECT_EQ(e, uint8_t(TypeMode::mC));
    EXPECT_EQ(ens, (EnumSet<TypeMode>{TypeMode::mA, TypeMode::mC}));

    // absent: untouched; the low byte whatever the tag; a wrong tag raises
    TProprietes q;
    q.Ajouter("e", 0x1234u);
    int32_t absent = 9;
    q.Lier("rien", absent, TypeSensLiaison::sLire);
    EXPECT_EQ(absent, 9);
    q.LierEnum("e", e, TypeSensLiaison::sLire);
    EXPECT_EQ(e, 0x34);
    EXPECT_THROW(q.Lier("e", absent, TypeSensLiaison::sLire), EExceptionProprieteTypeMismatch);
    uint8_t octets[3] = {7, 7, 7};
    EXPECT_FALSE(q.GetSet("rien", octets, 3));
    EXPECT_EQ(octets[0], 7);
    EXPECT_TRUE(q.GetSet("e", octets, 3));   // the tag is not checked
    EXPECT_EQ(octets[0], 0x34);
    EXPECT_EQ(octets[1], 0x12);
    EXPECT_EQ(octets[2], 0);
}

// Bulk reading gives the tree and the error that adding each entry in turn gives.
TEST(Proprietes, ChargeurCommeAjouter)
{
    struct Entree { const char* chemin; TypeValeurProp valeur; };
    TProprietes arbre;
    arbre.Ajouter("x", 1);
    arbre.Ajouter("y", 2);
    const std::vector<std::vector<Entree>> cas = {
        {{"c", 3}, {"b", 2}, {"a", 1}},
        {{"b", 1}, {"a", 2}, {"B", 3}, {"d", 4}},
        {{"n.b", 1}, {"m", 2}, {"N.a", 3}, {"n", 4}},
        {{"n.b", 1}, {"n.c.z", 2}, {"n.c.y", 3}, {"a", 4}},
        {{"t", arbre}, {"t.z", 3}, {"t.a", 0}, {"s", "x"}},
        {{"t", arbre}, {"t.x", 3}},
        {{"e", 1}, {"z", 2}, {"e.f", 3}, {"a", 4}},
        {{"z.a", 1}, {"z.a.b", 2}, {"a", 1}, {"a", 2}},
        {{"q", 1}, {"p.x", 1}, {"p.x", 2}, {"b", 1}, {"b", 2}},
        {{"a.", 1}, {"b", 2}},
    };
    for (const auto& entrees : cas) {
        QString script;
        for (const Entree& e : entrees) script += QString::fromUtf8(e.chemin) + QLatin1Char(' ');
        TProprietes unParUn;
        unParUn.Ajouter("deja", 1);
        const std::string attendu = MessageDe([&] {
            for (const Entree& e : entrees) unParUn.Ajouter(QString::fromUtf8(e.chemin), e.valeur);
        });
        TProprietes enBloc;
        enBloc.Ajouter("deja", 1);
        const std::string obtenu = MessageDe([&] {
            TProprietes::TChargeur chargeur(enBloc);
            for (const Entree& e : entrees) chargeur.Ajouter(QString::fromUtf8(e.chemin), e.valeur);
            EXPECT_EQ(enBloc.NbProprietes(), 1);   // nothing before the end
            chargeur.Terminer();
        });
        EXPECT_EQ(obtenu, attendu) << script.toStdString();
        EXPECT_TRUE(enBloc == unParUn) << script.toStdString();
        EXPECT_EQ(Feuilles(enBloc), Feuilles(unParUn)) << script.toStdString();
    }

    TProprietes p;
    TProprietes::TChargeur chargeur(p);
    EXPECT_THROW(chargeur.Ajouter("a..b", 1), EExceptionProprietePathInvalide);
    EXPECT_THROW(chargeur.Ajouter(".a", 1), EExceptionProprietePathInvalide);
    chargeur.Terminer();
    EXPECT_EQ(p.NbProprietes(), 0);
}

// Names added one by one in descending order (the order some screens save their columns in)
// cost log n each: 30,000 of them took minutes when each addition shifted the sorted level. The
// order, lookups between additions, replacement and nesting under a name just added still hold.
TEST(Proprietes, AjoutsDansLOrdreDecroissant)
{
    constexpr int32_t N = 30000;
    const auto nom = [](int32_t I) { return QStringLiteral("n%1").arg(I, 6, 10, QLatin1Char('0')); };
    TProprietes p;
    const auto debut = std::chrono::steady_clock::now();
    for (int32_t i = N - 1; i >= 0; --i) {
        p.Ajouter(nom(i), i);
        if (i % 1000 == 0) {
            ASSERT_LT(std::chrono::steady_clock::now() - debut, std::chrono::seconds(5)) << "at " << i;
            EXPECT_EQ(p.Get(nom(N - 1), -1), N - 1);
            EXPECT_EQ(p.NbProprietes(), N - i);
        }
    }
    EXPECT_THROW(p.Ajouter(nom(17), 0), EListError);
    p.Affecter(nom(17), -17);
    p.Ajouter(QStringLiteral("M.b"), 2);   // nested under a name added last
    p.Ajouter(QStringLiteral("m.a"), 1);
    EXPECT_THROW(p.Ajouter(QStringLiteral("n000005.x"), 1), EExceptionProprietePathInvalide);
    const TProprietes copie = p;
    p.Affecter(nom(3), 333);
    EXPECT_EQ(copie.Get(nom(3), 0), 3);
    EXPECT_EQ(p.Get(nom(3), 0), 333);
    ASSERT_EQ(copie.NbProprietes(), N + 1);
    QString n;
    TypeValeurProp v;
    copie.GetPropNumero(0, n, v);
    EXPECT_EQ(n, QStringLiteral("M"));
    EXPECT_EQ(Feuilles(v.VersProprietes()), (QStringList{"a=1", "b=2"}));
    for (int32_t i = 1; i <= N; ++i) {
        copie.GetPropNumero(i, n, v);
        ASSERT_EQ(n, nom(i - 1));
        ASSERT_EQ(v.VInteger, i == 18 ? -17 : i - 1);
    }
    // A replaced value, names added in any order, then read whole: equal to the same built in order.
    TProprietes enOrdre;
    enOrdre.Ajouter(QStringLiteral("m.a"), 1);
    enOrdre.Ajouter(QStringLiteral("m.b"), 2);
    for (int32_t i = 0; i < N; ++i) enOrdre.Ajouter(nom(i), i == 17 ? -17 : i == 3 ? 333 : i);
    EXPECT_TRUE(enOrdre == p);
    EXPECT_TRUE(p.Supprimer(nom(0), false));
    EXPECT_FALSE(p.ProprieteExiste(nom(0)));
}

namespace {

// The top-level names of a tree, in its order.
QStringList Noms(const TProprietes& P)
{
    QStringList noms;
    for (int32_t i = 0; i < P.NbProprietes(); ++i) {
        QString n;
        TypeValeurProp v;
        P.GetPropNumero(i, n, v);
        noms << n;
    }
    return noms;
}

} // namespace

// Names with underscores, digits and accents (the columns' settings) keep the collation's order
// ignoring case and are found in any case, added one by one or loaded at once; under a replaced
// collation its own order holds and lookups still find every name.
TEST(Proprietes, OrdreDesNomsSelonLaCollation)
{
    const QStringList noms = {"Colonne_ColUtilisateurNom", "colonne_colutilisateurprenom", "Colonne_Famille_12",
                              "Colonne_Famille_2", "Colonne_Famille12", "ColonneA", "Colonne", "Élève_1",
                              "eleve_1", "Zone_9", "a_b", "ab", "a-b", "_x"};
    const auto verifier = [&](const char* ACas) {
        QStringList attendu;
        for (const QString& n : noms)
            if (!std::any_of(attendu.begin(), attendu.end(), [&](const QString& m) {
                    int32_t r = 0;
                    ComparerChainesSansCasse(m, n, r);
                    return r == 0;
                }))
                attendu << n;
        std::sort(attendu.begin(), attendu.end(), [](const QString& A, const QString& B) {
            int32_t r = 0;
            ComparerChainesSansCasse(A, B, r);
            return r < 0;
        });
        TProprietes unParUn, enBloc;
        {
            TProprietes::TChargeur chargeur(enBloc);
            for (const QString& n : attendu) {
                unParUn.Ajouter(n + QStringLiteral(".Rang"), int32_t(n.size()));
                chargeur.Ajouter(n + QStringLiteral(".Rang"), int32_t(n.size()));
            }
            chargeur.Terminer();
        }
        for (const TProprietes* p : {&unParUn, &enBloc}) {
            EXPECT_EQ(Noms(*p), attendu) << ACas;
            for (const QString& n : attendu) {
                EXPECT_EQ(p->Get(n.toUpper() + QStringLiteral(".rang"), -1), n.size()) << ACas << ' ' << n.toStdString();
                EXPECT_EQ(p->Get(n + QStringLiteral("x.Rang"), -1), -1) << ACas << ' ' << n.toStdString();
            }
        }
        TProprietes copie = unParUn;
        EXPECT_FALSE(copie.Supprimer(attendu[0] + QStringLiteral(".Tri"), false)) << ACas;
        EXPECT_TRUE(copie.Supprimer(attendu[0].toLower() + QStringLiteral(".rang"), false)) << ACas;
        EXPECT_FALSE(copie.ProprieteExiste(attendu[0] + QStringLiteral(".Rang"))) << ACas;
        EXPECT_TRUE(unParUn.ProprieteExiste(attendu[0] + QStringLiteral(".Rang"))) << ACas;
    };
    verifier("collation du système");

    struct TRetablir
    {
        ~TRetablir() { DefinirIntercepteurCompareString({}); }
    } retablir;
    DefinirIntercepteurCompareString(RefPtr<IIntercepteurCompareString>(NewObject<TIntercepteurInverse>(Qt::CaseInsensitive)));
    verifier("collation remplacée");
    TProprietes apres;
    for (const char* n : {"a_1", "C_1", "b_1"}) apres.Ajouter(n, 1);
    EXPECT_EQ(Noms(apres), (QStringList{"C_1", "b_1", "a_1"}));
    EXPECT_EQ(apres.Get("B_1", 0), 1);
}

// A name's key is the current locale's: after a change of locale, a new tree orders the same
// names the new way (in Swedish "ä" comes after "z").
TEST(Proprietes, OrdreApresChangementDeLocale)
{
    struct TRetablir
    {
        ~TRetablir() { DefinirLocaleUtilisateur(QString()); }
    } retablir;
    DefinirLocaleUtilisateur(QStringLiteral("fr_FR"));
    TProprietes francais;
    francais.Ajouter(QStringLiteral("z_1"), 1);
    francais.Ajouter(QStringLiteral("ä_1"), 2);
    EXPECT_EQ(Noms(francais), (QStringList{QStringLiteral("ä_1"), QStringLiteral("z_1")}));
    EXPECT_EQ(francais.Get(QStringLiteral("Ä_1"), 0), 2);
    EXPECT_EQ(francais.Get(QStringLiteral("ä_1"), 0), 2);   // the name read last, as added first below

    DefinirLocaleUtilisateur(QStringLiteral("sv_SE"));
    TProprietes suedois;
    suedois.Ajouter(QStringLiteral("ä_1"), 2);
    suedois.Ajouter(QStringLiteral("z_1"), 1);
    EXPECT_EQ(Noms(suedois), (QStringList{QStringLiteral("z_1"), QStringLiteral("ä_1")}));
    EXPECT_EQ(suedois.Get(QStringLiteral("Ä_1"), 0), 2);
}

// The names a tree keeps are its own: the path they came in may be overwritten or freed once the
// call returns, in order or out of it (pending additions), and later lookups by other strings
// find them.
TEST(Proprietes, NomsGardesSansLeChemin)
{
    TProprietes p;
    for (const char* texte : {"Colonne_Nom.Rang", "Colonne_Prenom.Rang", "Colonne_Age.Rang", "Zone"}) {
        QString chemin = QString::fromLatin1(texte);
        p.Affecter(chemin, int32_t(chemin.size()));
        chemin.fill(u'#');
    }
    EXPECT_EQ(Feuilles(p), (QStringList{"Colonne_Age.Rang=16", "Colonne_Nom.Rang=16", "Colonne_Prenom.Rang=19", "Zone=4"}));
    EXPECT_EQ(p.Get(QStringLiteral("colonne_nom.RANG"), 0), 16);
    EXPECT_EQ(p.Get(QStringLiteral("Colonne_Prenom.Rang"), 0), 19);
    EXPECT_EQ(p.Get(QStringLiteral("Colonne_Age.Rang"), 0), 16);
}

// A nested tree handed out for changes: made when absent, the same one when present, a leaf at
// the end given up only when asked, one on the way never; a copy taken before stays as it was.
TEST(Proprietes, ArbrePourDesChangements)
{
    TProprietes p;
    p.Ajouter("a.x", 1);
    p.Ajouter("feuille", 2);
    p.Ajouter("b.feuille", 3);
    const TProprietes copie = p;

    p.Arbre(QStringLiteral("A"), false).Affecter(QStringLiteral("y"), 4);
    p.Arbre(QStringLiteral("c.d"), false).Affecter(QStringLiteral("z"), 5);
    p.Arbre(QStringLiteral("feuille"), true).Affecter(QStringLiteral("w"), 6);
    EXPECT_EQ(Feuilles(p), (QStringList{"a.x=1", "a.y=4", "b.feuille=3", "c.d.z=5", "feuille.w=6"}));
    EXPECT_EQ(Feuilles(copie), (QStringList{"a.x=1", "b.feuille=3", "feuille=2"}));

    struct Cas { const char* cas; std::function<void()> action; std::string attendu; };
    const Cas cas[] = {
        {"a leaf at the end, kept", [&] { p.Arbre(QStringLiteral("b.feuille"), false); },
         "EExceptionProprietePathInvalide: Path invalide : sous-propriete de type 0 et non 6 (tvProprietes)"},
        {"a leaf on the way", [&] { p.Arbre(QStringLiteral("b.feuille.e"), true); },
         "EExceptionProprietePathInvalide: Path invalide : sous-propriete de type 0 et non 6 (tvProprietes)"},
    };
    for (const Cas& c : cas) EXPECT_EQ(MessageDe(c.action), c.attendu) << c.cas;
    EXPECT_EQ(p.Get("b.feuille", 0), 3);
}
