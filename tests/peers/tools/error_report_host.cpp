// Prints what an error report gives as the operating system and as the machine's full name, one
// per line, in UTF-8.
#include "application/GestionRapportErreur.h"
#include "network/UrlDecomposee.h"

#include <cstdio>

int main()
{
    std::printf("%s\n%s\n", TexteVersionSysteme().toUtf8().constData(), GetNomDNSCompletMachine().toUtf8().constData());
    return 0;
}
