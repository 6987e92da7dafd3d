// Prints the list's spreadsheet name of grid columns 0 to the given last one, one a line.
#include "CommunProduits/Affichage/listsupport/GrilleListe.h"

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    const int32_t derniere = argc > 1 ? std::atoi(argv[1]) : 0;
    for (int32_t n = 0; n <= derniere; ++n) std::printf("%s\n", TVelloriaListe::GetLettresColonne(n).toLatin1().constData());
    return 0;
}
