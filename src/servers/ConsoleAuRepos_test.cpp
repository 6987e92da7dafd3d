// The console program with one remote server that never answers: its reconnection loop knocks
// every 4 s and costs next to nothing in between. Its CPU time is read once its start-up is over
// and again 20 s later: the difference is the loop's, whatever the start-up cost on a busy machine.
#include "testing/CheminsEssai.h"
#include "testing/EcouteLocale.h"
#include <QByteArray>
#include <QString>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <csignal>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

pid_t LancerConsole(uint16_t APort)
{
    const QByteArray programme = CheminEssai(CONSOLE_ADMIN_SERVERS).toLocal8Bit();
    const QByteArray port = QByteArray::number(APort);
    const char* arguments[] = {programme.constData(), "-AdminDistance", "-AdresseServeur", "127.0.0.1",
                               "-PortServeur", port.constData(), nullptr};
    // the leak check at the end of a sanitized program costs more than what is measured here
    std::vector<QByteArray> variables;
    for (char** e = environ; *e; ++e)
        if (!QByteArray(*e).startsWith("ASAN_OPTIONS=")) variables.emplace_back(*e);
    variables.emplace_back("ASAN_OPTIONS=detect_leaks=0");
    std::vector<char*> env;
    for (QByteArray& v : variables) env.push_back(v.data());
    env.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawn(&pid, programme.constData(), nullptr, nullptr, const_cast<char**>(arguments), env.data()) != 0) return -1;
    return pid;
}

// The CPU time a running child has used so far, in ms (user and system, from /proc); -1 if unreadable.
double TempsCPU(pid_t APid)
{
    FILE* f = std::fopen(QStringLiteral("/proc/%1/stat").arg(APid).toLocal8Bit().constData(), "r");
    if (!f) return -1;
    char ligne[1024] = {};
    const size_t lu = std::fread(ligne, 1, sizeof ligne - 1, f);
    std::fclose(f);
    ligne[lu] = 0;
    // the fields after the program's name, which may hold spaces, start after its closing parenthesis
    const char* fin = std::strrchr(ligne, ')');
    if (!fin) return -1;
    unsigned long utime = 0, stime = 0;
    if (std::sscanf(fin + 2, "%*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %lu %lu", &utime, &stime) != 2) return -1;
    return double(utime + stime) * 1000.0 / double(sysconf(_SC_CLK_TCK));
}

void Arreter(pid_t APid)
{
    kill(APid, SIGTERM);
    int statut = 0;
    waitpid(APid, &statut, 0);
}

} // namespace

TEST(ConsoleAuRepos, TheReconnectionLoopOfAnUnreachableServerCostsAlmostNothing)
{
    // a port nobody listens on: every attempt is refused at once
    uint16_t port = 0;
    const int prise = PortLocalRefuse(port);
    ASSERT_GE(prise, 0);

    const pid_t console = LancerConsole(port);
    ASSERT_GT(console, 0);
    // start-up is over once a second passes almost idle (a loaded machine may stretch it)
    std::this_thread::sleep_for(std::chrono::seconds(5));
    double demarrage = TempsCPU(console);
    for (int i = 0; i < 15; ++i) {
        std::this_thread::sleep_for(std::chrono::seconds(1));
        const double maintenant = TempsCPU(console);
        const bool calme = maintenant - demarrage < 100.0;
        demarrage = maintenant;
        if (calme) break;
    }
    std::this_thread::sleep_for(std::chrono::seconds(20));
    const double total = TempsCPU(console);
    Arreter(console);
    close(prise);

    RecordProperty("cpu_demarrage_ms", int(demarrage));
    RecordProperty("cpu_total_ms", int(total));
    ASSERT_GE(demarrage, 0);
    ASSERT_GE(total, 0);
    // 20 s more of knocking every 4 s: under 5 % of one core
    EXPECT_LT(total - demarrage, 1000.0) << "démarrage " << demarrage << " ms, total " << total << " ms";
}
