// Transactional objects: one saved copy per level that changed the object, levels without a
// change cost a counter, copies handed to the enclosing level on commit, freed exactly once.
#include "core/Exception.h"
#include "core/containers/ObjetTransactionnel.h"
#include <algorithm>
#include <gtest/gtest.h>
#include <string>

namespace {

class TFiche : public TObjetTransactionnel
{
    VW_CLASS(TFiche, TObjetTransactionnel)
public:
    static inline int Copies = 0;   // copies alive
    TFiche() : inherited(false) {}
    void SetNom(const QString& ANom)
    {
        AvantModification();
        FNom = ANom;
    }
    const QString& Nom() const { return FNom; }

protected:
    TObjetTransactionnel* Dupliquer() const override
    {
        auto* c = NewObject<TFiche>();
        c->FNom = FNom;
        ++Copies;
        return c;
    }
    void RestaurerDepuis(TObjetTransactionnel* ACopie) override
    {
        FNom = static_cast<TFiche*>(ACopie)->FNom;
        inherited::RestaurerDepuis(ACopie);
    }
    void LibererCopie() override { --Copies; }

private:
    QString FNom = QStringLiteral("a");
};

// "I" InitTransaction, "C" Commit, "R" Rollback, "=x" a change of name to x.
void Jouer(TObjetTransactionnel& O, const std::string& AScript)
{
    for (size_t i = 0; i < AScript.size(); ++i) {
        switch (AScript[i]) {
        case 'I': O.InitTransaction(); break;
        case 'C': O.Commit(); break;
        case 'R': O.Rollback(); break;
        case '=': static_cast<TFiche&>(O).SetNom(QString(QChar(AScript[++i]))); break;
        default: break;
        }
    }
}

TEST(TObjetTransactionnel, NiveauxEtCopies)
{
    struct Cas { const char* script; const char* attendu; };
    const Cas cas[] = {
        {"I I =b R", "a"},   // a copy taken in the inner level: back to its start
        {"I I =b R R", "a"},  // the outer level changed nothing before
        {"I =b I =c R", "b"},
        {"I =b I =c R R", "a"},
        {"I =b I =c C R", "a"},
        {"I =b I =c C C", "c"},
        {"I I =b C R", "a"},  // the inner copy now serves the outer level
        {"I I =b C =c C", "c"},
        {"I =b I I =c R C C", "b"},
        {"I =b I =c I =d C R R", "a"},
        {"I =b =c =d R", "a"},
        {"I I I R C =b C", "b"},
    };
    for (const Cas& c : cas) {
        const std::string script = c.script;
        const auto n = [&](char x) { return std::count(script.begin(), script.end(), x); };
        {
            TFiche f;
            Jouer(f, script);
            EXPECT_EQ(f.Nom(), QString::fromLatin1(c.attendu)) << script;
            EXPECT_EQ(f.TransactionOuverte(), n('I') > n('C') + n('R')) << script;
        }
        EXPECT_EQ(TFiche::Copies, 0) << script;
    }
}

TEST(TObjetTransactionnel, DestructionAvecNiveauxOuverts)
{
    auto* f = NewObject<TFiche>();
    Jouer(*f, "I =b I =c I");
    EXPECT_EQ(TFiche::Copies, 2);
    FreeObject(f);   // every level rolled back, every copy freed
    EXPECT_EQ(TFiche::Copies, 0);
    {
        TFiche g;
        Jouer(g, "I =b");
    }
    // without FreeObject the copies go all the same (LeakSanitizer would tell)
}

TEST(TObjetTransactionnel, ListePiloteChaqueObjet)
{
    TFiche a, b;
    TListeObjetsTransactionnels l;
    l.Add(&a);
    l.Add(nullptr);
    l.Add(&b);
    l.Initialiser();
    l.InitTransaction();
    a.SetNom(QStringLiteral("x"));
    l.InitTransaction();
    b.SetNom(QStringLiteral("y"));
    l.Commit();
    EXPECT_TRUE(a.TransactionOuverte() && b.TransactionOuverte());
    l.Rollback();
    EXPECT_EQ(a.Nom() + b.Nom(), QStringLiteral("aa"));
    EXPECT_FALSE(a.TransactionOuverte() || b.TransactionOuverte());
    EXPECT_EQ(TFiche::Copies, 0);
}

class TSansCopie : public TObjetTransactionnel
{
    VW_CLASS(TSansCopie, TObjetTransactionnel)
public:
    TSansCopie() : inherited(false) {}
    void Changer() { AvantModification(); }
};

TEST(TObjetTransactionnel, ClasseSansCopie)
{
    TSansCopie o;
    o.Changer();   // outside a level no copy is needed
    o.InitTransaction();
    try {
        o.Changer();
        ADD_FAILURE();
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Erreur interne : la classe TSansCopie ne fournit pas de copie transactionnelle."));
    }
    o.Rollback();
    EXPECT_FALSE(o.TransactionOuverte());
}

} // namespace
