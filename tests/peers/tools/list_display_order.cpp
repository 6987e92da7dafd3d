// Reads rows from stdin (count, the two sort directions, then per row its two column values)
// and writes the input index of each row in the order our display table shows them, sorted on
// the two columns in those directions.
#include "CommunProduits/Affichage/tablesaff/TableAff.h"

#include <QCoreApplication>
#include <iostream>
#include <map>
#include <memory>

struct TypeLignePair
{
    uint32_t FValeurTri = 0;
    int32_t  Col1 = 0;
    int32_t  Col2 = 0;
};
VW_RECORD(TypeLignePair, FValeurTri, Col1, Col2)

class TTablePaires : public TTableAff<TypeLignePair>
{
    VW_CLASS(TTablePaires, TTableAff_)
public:
    TTablePaires() : inherited(QStringLiteral("FValeurTri"), QString(), QString(), QString(), QString(), QStringList()) {}
    int32_t ComparerArticles(const TypeLignePair& A, const TypeLignePair& B, int32_t ACol) override
    {
        const int32_t a = ACol == 1 ? A.Col1 : ACol == 2 ? A.Col2 : 0;
        const int32_t b = ACol == 1 ? B.Col1 : ACol == 2 ? B.Col2 : 0;
        return (a > b) - (a < b);
    }
};

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    int32_t n = 0, d1 = 1, d2 = 1;
    std::cin >> n >> d1 >> d2;
    std::unique_ptr<TTablePaires, FreeObjectDeleter> t(NewObject<TTablePaires>());
    std::map<uint32_t, int32_t> indices;
    for (int32_t i = 0; i < n; ++i) {
        TypeLignePair l;
        std::cin >> l.Col1 >> l.Col2;
        indices[t->Xi()->CreerArticle(l)] = i;
    }
    t->GetInterfaceurListe()->SetSensTri({int8_t(d1), int8_t(d2)});
    t->SetColonnesTri({1, 2}, false);
    t->MajVisibilitesEtTri();
    std::string sortie;
    for (int32_t r = 0;; ++r) {
        const uint32_t numero = t->LigneEnNumero(r);
        if (numero == 0) break;
        sortie += std::to_string(indices[numero]) + '\n';
    }
    std::cout << sortie;
    return 0;
}
