// Peer-check tool: reads lines "tri <k1> <k2> ..." or "xi <k1> <k2> ...", puts one article per
// key into a record table (numbers 1, 2, ...) and answers the numbers in sorted order: "tri"
// through the tables' merge sort on the key alone, "xi" through TrierNumerosXi (key, then
// number).
#include "database/IndexXi.h"
#include "database/TriFusion.h"
#include <iostream>
#include <sstream>
#include <string>

struct TypeCleTri
{
    int64_t Cle = 0;
};
VW_RECORD(TypeCleTri, Cle)

namespace {

int32_t ComparerCles(const void* A, const void* B, int32_t)
{
    const int64_t a = static_cast<const TypeCleTri*>(A)->Cle, b = static_cast<const TypeCleTri*>(B)->Cle;
    return a < b ? -1 : (a > b ? 1 : 0);
}

} // namespace

int main()
{
    std::string ligne;
    while (std::getline(std::cin, ligne)) {
        std::istringstream lecture(ligne);
        std::string mode;
        lecture >> mode;
        std::unique_ptr<TCustomXi, FreeObjectDeleter> table(NewObject<TCustomXi>(TArticle<TypeCleTri>::Description()));
        std::vector<uint32_t> numeros;
        TypeCleTri r;
        while (lecture >> r.Cle) numeros.push_back(table->Creer(&r));
        std::vector<uint32_t> sortie;
        if (mode == "tri") {
            std::vector<TArticleXi_*> articles;
            for (uint32_t n : numeros) articles.push_back(table->GetArticle(n, LectureXi::ExceptionSiAbsent));
            TMergeSort<TArticleXi_*>::Sort(articles.data(), int32_t(articles.size()), [](TArticleXi_* A, TArticleXi_* B) {
                return ComparerCles(A->Valeurs(), B->Valeurs(), 0);
            });
            for (const TArticleXi_* a : articles) sortie.push_back(a->Numero);
        } else if (mode == "xi") {
            for (uint32_t n : TrierNumerosXi(table.get(), numeros, ComparerCles, nullptr, false)) sortie.push_back(n);
        } else {
            std::cout << "erreur requete\n";
            continue;
        }
        for (size_t i = 0; i < sortie.size(); ++i) std::cout << (i ? " " : "") << sortie[i];
        std::cout << '\n';
    }
    return 0;
}
