// The console program with one remote server that never answers: its reconnection loop knocks
// every 4 s and costs next to nothing in between. Two copies start together; one stops after its
// start-up, the other after 20 s more: the difference of their CPU times is the loop's.
#include "testing/CheminsEssai.h"
#include <QByteArray>
#include <QString>
#include <chrono>
#include <csignal>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <spawn.h>
#include <sys/resource.h>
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

// The CPU time of a child, in ms, once stopped.
double ArreterEtMesurer(pid_t APid)
{
    kill(APid, SIGTERM);
    int statut = 0;
    rusage usage{};
    if (wait4(APid, &statut, 0, &usage) != APid) return -1;
    return usage.ru_utime.tv_sec * 1000.0 + usage.ru_utime.tv_usec / 1000.0 + usage.ru_stime.tv_sec * 1000.0 +
           usage.ru_stime.tv_usec / 1000.0;
}

} // namespace

TEST(ConsoleAuRepos, TheReconnectionLoopOfAnUnreachableServerCostsAlmostNothing)
{
    // a port nobody listens on: every attempt is refused at once
    const int prise = socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(prise, 0);
    sockaddr_in adresse{};
    adresse.sin_family = AF_INET;
    adresse.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(bind(prise, reinterpret_cast<sockaddr*>(&adresse), sizeof adresse), 0);
    socklen_t taille = sizeof adresse;
    ASSERT_EQ(getsockname(prise, reinterpret_cast<sockaddr*>(&adresse), &taille), 0);
    const uint16_t port = ntohs(adresse.sin_port);

    const pid_t court = LancerConsole(port);
    const pid_t long_ = LancerConsole(port);
    ASSERT_GT(court, 0);
    ASSERT_GT(long_, 0);
    const auto debut = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(std::chrono::seconds(5));
    const double demarrage = ArreterEtMesurer(court);
    std::this_thread::sleep_until(debut + std::chrono::seconds(25));
    const double total = ArreterEtMesurer(long_);
    close(prise);

    RecordProperty("cpu_demarrage_ms", int(demarrage));
    RecordProperty("cpu_total_ms", int(total));
    ASSERT_GE(demarrage, 0);
    ASSERT_GE(total, 0);
    // 20 s more of knocking every 4 s: under 5 % of one core
    EXPECT_LT(total - demarrage, 1000.0) << "démarrage " << demarrage << " ms, total " << total << " ms";
}
