// The writer of the kill tests: creates a transactional base in a file and commits into it
// transactions of 10, 10 000 and 60 000 commands, writing "ok <k>" once transaction k is
// committed and "fin <writes>" at the end. With a write number N it kills itself (SIGKILL) just
// before its Nth write to the base file, or, with "moitie", after half of that write's bytes.
//
// Usage: ecrivain_base_essai <base file> [<N> [moitie]]
#include "database/base/EcrivainBaseEssai_testsupport.h"
#include <QFileInfo>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

namespace {

QString CheminBase;
int64_t Ecritures = 0;
int64_t Arret = 0;
bool Moitie = false;

void AvantEcriture(SharedFile& AFichier, const void* AOctets, int64_t ATaille, int64_t APosition)
{
    if (AFichier.Path() != CheminBase) return;
    if (++Ecritures != Arret) return;
    if (Moitie && ATaille > 1) {
        const ssize_t n = ::pwrite(AFichier.Handle(), AOctets, size_t(ATaille / 2), APosition);
        (void)n;
    }
    ::raise(SIGKILL);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage : ecrivain_base_essai <fichier> [<n> [moitie]]\n");
        return 2;
    }
    CheminBase = QFileInfo(QString::fromLocal8Bit(argv[1])).absoluteFilePath();
    if (argc >= 3) Arret = std::atoll(argv[2]);
    Moitie = argc >= 4 && std::strcmp(argv[3], "moitie") == 0;
    SharedFileBeforeWrite = AvantEcriture;
    DeclarerClassesNetBaseTrans();
    {
        EcrivainBaseEssai::TBaseEcrite base(CheminBase, true);
        int32_t k = 0;
        for (const int32_t n : EcrivainBaseEssai::TaillesTransactions) {
            base.Commettre(++k, n);
            std::printf("ok %d\n", k);
            std::fflush(stdout);
        }
    }
    std::printf("fin %lld\n", static_cast<long long>(Ecritures));
    std::fflush(stdout);
    return 0;
}
