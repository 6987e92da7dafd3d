// Peer-check tool: reads family names, one a line (UTF-8), the n-th line standing for article n,
// and prints the article numbers in the families list's order, as its display table compares them.
#include "console/users/ContenusFamillesBU.h"
#include "core/containers/CollationService.h"
#include <QCoreApplication>
#include <algorithm>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    DefinirLocaleUtilisateur(QStringLiteral("fr_FR"));
    std::vector<TypeAffFamilleBU> lignes;
    std::string ligne;
    while (std::getline(std::cin, ligne)) {
        TypeAffFamilleBU f;
        f.NumeroFamille = uint32_t(lignes.size() + 1);
        f.Nom = QString::fromUtf8(ligne);
        lignes.push_back(f);
    }
    std::unique_ptr<TTableAffFamillesBU, FreeObjectDeleter> table(NewObject<TTableAffFamillesBU>(nullptr));
    std::sort(lignes.begin(), lignes.end(),
              [&](const TypeAffFamilleBU& A, const TypeAffFamilleBU& B) { return table->ComparerPourTri(A, B) < 0; });
    for (const TypeAffFamilleBU& f : lignes) std::cout << f.NumeroFamille << '\n';
    return 0;
}
