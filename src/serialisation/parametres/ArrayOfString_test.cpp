#include "serialisation/BinaryFormatter.h"
#include "serialisation/parametres/ArrayOfString.h"
#include "serialisation/parametres/FormateurJournal_testsupport.h"
#include "testing/MessageException.h"
#include "testing/OctetsBinaires.h"
#include <gtest/gtest.h>
#include <memory>

namespace {

using TTableau = std::unique_ptr<TArrayOfString, FreeObjectDeleter>;

TTableau Tableau(std::initializer_list<const char*> AElements, bool AToujoursTrie = false, bool ADoublons = true)
{
    TTableau t(NewObject<TArrayOfString>(0, 100));
    t->ToujoursTrie = AToujoursTrie;
    t->DoublonsAutorises = ADoublons;
    for (const char* e : AElements) t->Ajouter(QString::fromUtf8(e));
    return t;
}

QStringList Elements(const TArrayOfString& T)
{
    QStringList r;
    for (const QString& e : T) r << e;
    return r;
}

// An array of another class, for the casts that must refuse it.
class TAutreTableau : public TCustomArray
{
    VW_OBJET_SERIALISABLE(TAutreTableau, TCustomArray)
public:
    TAutreTableau(int32_t, int32_t AIncrementTaille) : TCustomArray(AIncrementTaille) {}
    static RefPtr<IMetaInfo> MetaInfoTypeElements() { return TMethodesInteger::DeclarerMetaInfo(); }
    int32_t GetNombreElements() const override { return 0; }
    void SetNombreElements(int32_t) override {}
    int32_t GetTaille() const override { return 0; }
    void SetTaille(int32_t) override {}
    void LibererElement(int32_t) override {}
    int8_t ComparerElements(int32_t, int32_t, int32_t) const override { return 0; }
    void SerialiserElement(int32_t, IFormatter*, TypeClasseFormatSerialisation) override {}
    void DeserialiserElement(int32_t, IFormatter*, TypeClasseFormatSerialisation) override {}
    TCustomArray* NouveauTableau(int32_t, int32_t) const override { return NewObject<TAutreTableau>(0, 100); }
    void Supprimer(int32_t) override {}
    bool EstElementNul(int32_t) const override { return true; }
    void AjouterTableau(TCustomArray*) override {}
    void RetirerTableau(TCustomArray*) override {}
    void Echanger(int32_t, int32_t) override {}
    void Deplacer(int32_t, int32_t) override {}
    void LireElementParametre(int32_t, ICustomParametre*) override {}
    void EcrireElementParametre(int32_t, ICustomParametre*) override {}
    void InsererParametre(ICustomParametre*, int32_t) override {}
    int32_t AjouterParametre(ICustomParametre*) override { return 0; }
    int32_t RetirerParametre(ICustomParametre*, int32_t) override { return 0; }
    bool RechercherParametre(ICustomParametre*, int32_t, IInterface*, int32_t&, int32_t, bool) override { return false; }
};

class ArrayOfString : public ::testing::Test
{
protected:
    void SetUp() override
    {
        DeclarerClassesParametres();
        DeclarerClassesTableaux();
    }
};

} // namespace

// Additions: appended outside the sorted mode; in it, at their sorted place ignoring case,
// before equal elements, or not at all when duplicates are refused.
TEST_F(ArrayOfString, Ajouter)
{
    const TTableau t = Tableau({"b", "a", "c"});
    EXPECT_EQ(Elements(*t), (QStringList{"b", "a", "c"}));
    EXPECT_FALSE(t->Trie);
    EXPECT_EQ(t->GetTaille(), 100);

    const TTableau s = Tableau({"b", "A"}, true, false);
    EXPECT_EQ(s->Ajouter(QStringLiteral("a")), 0);
    EXPECT_EQ(s->Ajouter(QStringLiteral("c")), 2);
    EXPECT_EQ(Elements(*s), (QStringList{"A", "b", "c"}));
    EXPECT_TRUE(s->Trie);

    const TTableau d = Tableau({"b", "a", "c"}, true, true);
    EXPECT_EQ(d->Ajouter(QStringLiteral("B")), 1);
    EXPECT_EQ(Elements(*d), (QStringList{"a", "B", "b", "c"}));

    // positions are refused in the sorted mode
    d->Inserer(QStringLiteral("z"), 0);
    d->SetElement(0, QStringLiteral("z"));
    EXPECT_EQ(Elements(*d), (QStringList{"a", "B", "b", "c"}));

    // a growth step below 1 still makes room
    TTableau g(NewObject<TArrayOfString>(0, 0));
    g->Ajouter(QStringLiteral("x"));
    g->Ajouter(QStringLiteral("y"));
    EXPECT_EQ(Elements(*g), (QStringList{"x", "y"}));
    EXPECT_EQ(g->GetTaille(), 2);

    TIterateurArrayOfString e = g->GetEnumerator();
    QStringList vus;
    while (e.MoveNext()) vus << e.GetCurrent();
    EXPECT_EQ(vus, (QStringList{"x", "y"}));
    EXPECT_FALSE(e.MoveNext());
}

// Binary search when the array's order serves the mode and parameter asked, linear otherwise.
TEST_F(ArrayOfString, Rechercher)
{
    const TTableau trie = Tableau({"c", "a"}, true);
    const TTableau nonTrie = Tableau({"c", "a"});
    const RefPtr<IParametreInteger> autreParam = CreerParametreInteger(0, QString());
    struct Cas { const char* cas; TArrayOfString* t; const char* valeur; int32_t mode; IInterface* param;
                 int32_t debut; bool versLaFin; bool trouve; int32_t position; };
    const Cas cas[] = {
        {"sorted, forward, absent", trie.get(), "b", 0, nullptr, 0, true, false, 1},
        {"sorted, backward, absent", trie.get(), "b", 0, nullptr, 1, false, false, 0},
        {"sorted, forward, present, other case", trie.get(), "C", 0, nullptr, 0, true, true, 1},
        {"sorted, backward, present", trie.get(), "a", 0, nullptr, 1, false, true, 0},
        {"sorted, forward from 1, before the start", trie.get(), "a", 0, nullptr, 1, true, false, 1},
        {"unsorted, forward, absent", nonTrie.get(), "b", 0, nullptr, 0, true, false, 2},
        {"unsorted, backward, absent", nonTrie.get(), "b", 0, nullptr, 1, false, false, -1},
        {"unsorted, forward, present", nonTrie.get(), "a", 0, nullptr, 0, true, true, 1},
        {"another parameter: linear", trie.get(), "b", 0, autreParam.Get(), 0, true, false, 2},
        {"another mode: linear", trie.get(), "c", 1, nullptr, 0, true, true, 1},
        {"start out of range", trie.get(), "a", 0, nullptr, 2, true, false, 2},
        {"negative start", trie.get(), "a", 0, nullptr, -1, true, false, -1},
    };
    for (const Cas& c : cas) {
        int32_t position = 99;
        EXPECT_EQ(c.t->Rechercher(QString::fromUtf8(c.valeur), c.mode, c.param, position, c.debut, c.versLaFin), c.trouve)
            << c.cas;
        EXPECT_EQ(position, c.position) << c.cas;
    }
}

// Removals, moves and out-of-range positions, which never raise.
TEST_F(ArrayOfString, PositionsAndRemovals)
{
    const TTableau t = Tableau({"x", "y", "x", "x"});
    EXPECT_EQ(t->Retirer(QStringLiteral("x"), 2), 2);
    EXPECT_EQ(Elements(*t), (QStringList{"y", "x"}));
    EXPECT_EQ(t->Retirer(QStringLiteral("y"), 0), 0);
    EXPECT_TRUE(t->RetirerTout(QStringLiteral("X")));
    EXPECT_EQ(Elements(*t), QStringList{"y"});
    EXPECT_FALSE(t->RetirerTout(QStringLiteral("x")));

    const TTableau m = Tableau({"a", "b", "c", "d"});
    m->Deplacer(0, 2);
    EXPECT_EQ(Elements(*m), (QStringList{"b", "c", "a", "d"}));
    m->Deplacer(3, 0);
    EXPECT_EQ(Elements(*m), (QStringList{"d", "b", "c", "a"}));
    m->Echanger(0, 3);
    EXPECT_EQ(Elements(*m), (QStringList{"a", "b", "c", "d"}));

    // out of range: nothing happens, nothing is lost
    m->Deplacer(1, 4);
    m->Deplacer(-1, 0);
    m->Echanger(0, 4);
    m->Supprimer(4);
    m->Inserer(QStringLiteral("z"), 5);
    m->SetElement(-1, QStringLiteral("z"));
    EXPECT_EQ(Elements(*m), (QStringList{"a", "b", "c", "d"}));
    EXPECT_EQ(m->GetElement(4), QString());
    EXPECT_TRUE(m->EstElementNul(-1));
    EXPECT_FALSE(m->EstElementNul(0));
    m->Inserer(QStringLiteral("z"), 4);
    m->SetElement(0, QString());
    EXPECT_EQ(Elements(*m), (QStringList{"", "b", "c", "d", "z"}));
    EXPECT_TRUE(m->EstElementNul(0));

    // in the always-sorted mode a move is refused: taken out, the element could not go back
    const TTableau s = Tableau({"c", "a", "b"}, true);
    s->Deplacer(0, 2);
    EXPECT_EQ(Elements(*s), (QStringList{"a", "b", "c"}));
}

// Copies: Assign copies settings and elements with a storage of exactly the count; another
// class is refused once the array was emptied; the parameter operations take string parameters.
TEST_F(ArrayOfString, CopiesAndParameters)
{
    TTableau t(NewObject<TArrayOfString>(100, 10));
    t->Ajouter(QStringLiteral("a"));
    t->Ajouter(QStringLiteral("b"));
    t->Ajouter(QStringLiteral("c"));
    t->ModeComparaison = 1;
    t->ParamComparaison = CreerParametreInteger(1, QString());
    const std::unique_ptr<TCustomArray, FreeObjectDeleter> c(t->Cloner());
    auto* clone = dynamic_cast<TArrayOfString*>(c.get());
    ASSERT_TRUE(clone);
    EXPECT_EQ(Elements(*clone), (QStringList{"a", "b", "c"}));
    EXPECT_EQ(clone->GetTaille(), 3);
    EXPECT_EQ(clone->IncrementTaille, 10);
    EXPECT_EQ(clone->ModeComparaison, 1);
    EXPECT_EQ(clone->ParamComparaison, t->ParamComparaison);
    clone->Assign(clone);
    EXPECT_EQ(clone->GetNombreElements(), 3);

    clone->AjouterTableau(clone);
    EXPECT_EQ(clone->GetNombreElements(), 6);
    clone->RetirerTableau(t.get());
    EXPECT_EQ(clone->GetNombreElements(), 0);

    const std::unique_ptr<TAutreTableau, FreeObjectDeleter> autre(NewObject<TAutreTableau>(0, 100));
    autre->IncrementTaille = 7;
    EXPECT_EQ(MessageDe([&] { t->Assign(autre.get()); }), "EInvalidCast: Transtypage de classe incorrect");
    EXPECT_EQ(t->GetNombreElements(), 0);
    EXPECT_EQ(t->IncrementTaille, 7);
    EXPECT_EQ(MessageDe([&] { t->AjouterTableau(autre.get()); }), "EInvalidCast: Transtypage de classe incorrect");

    RefPtr<IParametreString> p(NewObject<TParametreString>());
    p->SetValeur(QStringLiteral("x"));
    EXPECT_EQ(t->AjouterParametre(p.Get()), 0);
    t->InsererParametre(p.Get(), 0);
    p->SetValeur(QStringLiteral("y"));
    t->EcrireElementParametre(1, p.Get());
    int32_t position = 0;
    EXPECT_TRUE(t->RechercherParametre(p.Get(), t->ModeComparaison, t->ParamComparaison.Get(), position, 0, true));
    EXPECT_EQ(position, 1);
    t->LireElementParametre(0, p.Get());
    EXPECT_EQ(p->GetValeur(), QStringLiteral("x"));
    EXPECT_EQ(t->RetirerParametre(p.Get(), -1), 1);
    EXPECT_EQ(Elements(*t), QStringList{"y"});
    EXPECT_EQ(MessageDe([&] { t->AjouterParametre(CreerParametreInteger(1, QString()).Get()); }),
              "EIntfCastError: Interface non supportée");
}

// A round trip keeps size, settings, count and strings, re-creating the array by its class
// name; the trace lists the settings, then the elements.
TEST_F(ArrayOfString, Serialisation)
{
    TTableau t(NewObject<TArrayOfString>(0, 7));
    t->ToujoursTrie = true;
    t->DoublonsAutorises = false;
    t->LibererElements = true;
    t->Ajouter(QStringLiteral("é"));
    t->Ajouter(QStringLiteral("a"));
    t->ParamComparaison = CreerParametreInteger(3, QStringLiteral("p"));

    TBinaryFormatter f;
    f.SerialiserObjet(t.get(), TFSTout::Classe());
    f.GetFlux()->SetPosition(0);
    const std::unique_ptr<TObject, FreeObjectDeleter> o(f.DeserialiserObjet(TFSTout::Classe()));
    auto* lu = dynamic_cast<TArrayOfString*>(o.get());
    ASSERT_TRUE(lu);
    EXPECT_EQ(Elements(*lu), (QStringList{"a", "é"}));
    EXPECT_EQ(lu->GetTaille(), 7);
    EXPECT_EQ(lu->IncrementTaille, 7);
    EXPECT_TRUE(lu->ToujoursTrie && lu->Trie && lu->LibererElements);
    EXPECT_FALSE(lu->DoublonsAutorises);
    EXPECT_EQ(Interroger<IParametreInteger>(lu->ParamComparaison)->GetValeur(), 3);

    TFormateurJournal j;
    TCustomFormatSerialisation::Serialiser(TFSPourTrace::Classe(), static_cast<IFSPourTrace*>(Tableau({}).get()), &j);
    EXPECT_EQ(j.Journal(), QStringLiteral("<Classe> s:TArrayOfString </> <NombreElements> i:0 </> <Taille> i:0 </> "
                                          "<IncrementTaille> i:100 </> <LibererElements> b:false </> <Trie> b:true </> "
                                          "<ModeComparaison> i:0 </> <ToujoursTrie> b:false </> "
                                          "<DoublonsAutorises> b:true </> <ParamComparaison> <Objet> <NomMetaInfo> "
                                          "s:NIL </> </> </> <Elements> </>"));
    TFormateurJournal j2;
    TCustomFormatSerialisation::Serialiser(TFSPourTrace::Classe(), static_cast<IFSPourTrace*>(Tableau({"x"}).get()), &j2);
    EXPECT_TRUE(j2.Journal().endsWith(QStringLiteral("<Elements> <Element 0> s:x </> </>")));
}

// Sizes and counts from a stream: a count is checked against the bytes left, a size costs no
// memory, and a count above the size makes the storage large enough.
TEST_F(ArrayOfString, MalformedStreams)
{
    const QByteArray debut = ChaineUtf8("TARRAYOFSTRING");
    auto reglages = [](int32_t ATaille) {
        return Le32(ATaille) + Le32(100) + Octet(0) + Octet(1) + Le32(0) + ChaineUtf8("NIL") + Octet(0) + Octet(1);
    };
    struct Cas { const char* cas; QByteArray octets; std::string attendu; };
    const Cas cas[] = {
        {"count beyond the data", debut + reglages(0) + Le32(1000) + ChaineUtf8("a"),
         "Exception: Erreur de lecture du flux"},
        {"negative count", debut + reglages(0) + Le32(-1), "Exception: Erreur de lecture du flux"},
        {"negative size", debut + reglages(-5) + Le32(0), "Exception: Erreur de lecture du flux"},
        {"string beyond the data", debut + reglages(0) + Le32(1) + Le32(0x7FFFFFFF) + QByteArray("ab"),
         "Exception: Erreur de lecture du flux"},
        {"truncated", debut + reglages(0).left(6), "Exception: Erreur de lecture du flux"},
    };
    for (const Cas& c : cas) {
        TBytesStream flux(c.octets);
        TBinaryFormatter f(QStringConverter::Utf8, &flux);
        EXPECT_EQ(MessageDe([&] { FreeObject(f.DeserialiserObjet(TFSTout::Classe())); }), c.attendu) << c.cas;
    }

    TBytesStream flux(debut + reglages(0x7FFFFFFF) + Le32(2) + ChaineUtf8("a") + ChaineUtf8("b"));
    TBinaryFormatter f(QStringConverter::Utf8, &flux);
    const std::unique_ptr<TObject, FreeObjectDeleter> o(f.DeserialiserObjet(TFSTout::Classe()));
    auto* t = dynamic_cast<TArrayOfString*>(o.get());
    ASSERT_TRUE(t);
    EXPECT_EQ(t->GetTaille(), 0x7FFFFFFF);
    EXPECT_EQ(Elements(*t), (QStringList{"a", "b"}));

    TBytesStream flux2(debut + reglages(1) + Le32(2) + ChaineUtf8("a") + ChaineUtf8("b"));
    TBinaryFormatter f2(QStringConverter::Utf8, &flux2);
    const std::unique_ptr<TObject, FreeObjectDeleter> o2(f2.DeserialiserObjet(TFSTout::Classe()));
    EXPECT_EQ(dynamic_cast<TArrayOfString*>(o2.get())->GetTaille(), 2);
}

// The class re-created by its instantiators, and linked to the element type "STRING".
TEST_F(ArrayOfString, MetaInfo)
{
    const RefPtr<IMetaInfoClasse> classe = TArrayOfString::DeclarerMetaInfoClasse();
    const std::unique_ptr<TCustomArray, FreeObjectDeleter> a(Interroger<IInstanciateurArray>(classe)->InstancierArray(5, 3));
    EXPECT_EQ(a->GetTaille(), 5);
    EXPECT_EQ(a->IncrementTaille, 3);
    const std::unique_ptr<TObject, FreeObjectDeleter> b(Interroger<IInstanciateur>(classe)->Instancier());
    EXPECT_EQ(dynamic_cast<TCustomArray*>(b.get())->IncrementTaille, 100);
    EXPECT_FALSE(dynamic_cast<TObjetInterfacable*>(b.get())->LiberationAuto());

    const RefPtr<IMetaInfo> type = Interroger<IAvecMetaInfoTypeElements>(classe)->GetMetaInfoTypeElements();
    EXPECT_EQ(type->GetNom(), QStringLiteral("STRING"));
    EXPECT_EQ(Interroger<IAvecClasseArray>(type)->GetMetaInfoClasse(), classe);
    for (const char* nom : {"IInstanciateurArray", "IAvecMetaInfoTypeElements", "IAvecClasseArray"})
        EXPECT_TRUE(TSingletonMetaInfo::GetMetaInfoParNom(QString::fromLatin1(nom))) << nom;
}
