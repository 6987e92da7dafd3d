// The writer of the kill tests: creates a transactional base in a file and commits into it
// transactions of 10, 10 000 and 60 000 commands, with a full save before the last one. Each transaction is made in memory once; then,
// for every "tuer" line read, a child process commits it and is killed in the middle (the file
// is put back as it was before at the next line); "valider" commits it here and makes the next
// one; "fin" ends.
//
//   tuer <n> <r> <delay>: the child kills itself just before its nth write to the base file,
//     once r bytes of that write are on the file (n = 0: never); with a delay >= 0 (µs) it is
//     also killed from here after that delay. Answers "mort <signal>" or "fini" (its commit
//     went through), the file then holding what the child left.
//   valider: answers "ok <k>" once transaction k is committed.
//
// Usage: ecrivain_base_essai <base file>   (answers "pret" once the base is created)
#include "database/base/EcrivainBaseEssai_testsupport.h"
#include <QFileInfo>
#include <csignal>
#include <cstdio>
#include <iostream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

QString CheminBase;
int64_t Ecritures = 0;
int64_t Arret = 0;
int64_t OctetsAvantArret = 0;

void AvantEcriture(SharedFile& AFichier, const void* AOctets, int64_t ATaille, int64_t APosition)
{
    if (AFichier.Path() != CheminBase || ++Ecritures != Arret) return;
    const int64_t n = std::min(OctetsAvantArret, ATaille);
    if (n > 0) {
        const ssize_t e = ::pwrite(AFichier.Handle(), AOctets, size_t(n), APosition);
        (void)e;
    }
    ::raise(SIGKILL);
}

void Dire(const std::string& ATexte)
{
    std::cout << ATexte << std::endl;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage : ecrivain_base_essai <fichier>\n");
        return 2;
    }
    CheminBase = QFileInfo(QString::fromLocal8Bit(argv[1])).absoluteFilePath();
    SharedFileBeforeWrite = AvantEcriture;
    DeclarerClassesNetBaseTrans();
    EcrivainBaseEssai::TBaseEcrite base(CheminBase, true);
    TStream* flux = base.Monde->Base()->Fichier()->GetFichierReseau()->GetFlux();
    Dire("pret");
    int32_t k = 0;
    for (const int32_t nombre : EcrivainBaseEssai::TaillesTransactions) {
        ++k;
        const RefPtr<ITransactionBase> t = base.Monde->Base()->DebuterTransaction(false);
        for (int32_t i = 0; i < nombre; ++i) base.Monde->Tables()->Groupe(QStringLiteral("T%1 %2").arg(k).arg(i));
        const int64_t taille = flux->GetSize();
        // what the last child left stays until the next line: the test reads it meanwhile
        const auto restaurer = [&] {
            flux->SetSize(taille);
            base.Monde->Base()->Fichier()->Vider();
        };
        for (std::string ligne; std::getline(std::cin, ligne);) {
            restaurer();
            if (ligne == "valider") break;
            if (ligne == "fin") return 0;
            long long n = 0, r = 0, delai = -1;
            if (std::sscanf(ligne.c_str(), "tuer %lld %lld %lld", &n, &r, &delai) != 3) return 2;
            const pid_t pid = fork();
            if (pid < 0) return 3;
            if (pid == 0) {
                Ecritures = 0;
                Arret = n;
                OctetsAvantArret = r;
                t->Commit();
                _exit(0);
            }
            if (delai >= 0) {
                ::usleep(useconds_t(delai));
                ::kill(pid, SIGKILL);   // not reaped yet: the pid is still the child's
            }
            int statut = 0;
            ::waitpid(pid, &statut, 0);
            Dire(WIFSIGNALED(statut) ? "mort " + std::to_string(WTERMSIG(statut)) : std::string("fini"));
        }
        t->Commit();
        // a full save before the largest one, as a server's periodic save does: its kills read
        // the items, not 10 010 replayed commands
        if (k == 2) base.Monde->Base()->EcrireBaseDansFichier();
        Dire("ok " + std::to_string(k));
    }
    for (std::string ligne; std::getline(std::cin, ligne) && ligne != "fin";) {
    }
    return 0;
}
