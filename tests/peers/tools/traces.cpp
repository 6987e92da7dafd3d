// Writes trace files in a known sequence, for a check of their layout by another program.
//   peer_tool_traces simple <file>             dated levelled trace with control lines and indentation
//   peer_tool_traces plain <file>              undated trace
//   peer_tool_traces structure <file>          structured tracer with line numbers and dates
//   peer_tool_traces append <file> <name> <n>  n dated lines "<name> <i>" (run several at once)
#include "core/execution/TraceSimple.h"
#include "core/execution/Traceur.h"
#include <QCoreApplication>
#include <cstdio>
#include <memory>

namespace {
using TracePtr = std::unique_ptr<TTraceSimple, FreeObjectDeleter>;

int Simple(const QString& AFichier, bool ADatee)
{
    TracePtr t(NewObject<TTraceSimple>(QStringLiteral("Peer"), AFichier, ADatee, 2, true));
    t->Tracer(QStringLiteral("jamais écrite"), 1);
    t->Activer(2);
    t->Tracer(QStringLiteral("Démarrage du service"), 1);
    t->Indenter();
    t->FormatterEtTracer(QStringLiteral("Port %d, hôte %s"), {21200, QStringLiteral("239.192.0.48")}, 2);
    t->Indenter();
    t->Tracer(QStringLiteral("détail : « é » ✓"), 2);
    t->Desindenter();
    t->Tracer(QStringLiteral("niveau 3, filtrée"), 3);
    t->Desindenter();
    t->Tracer(QStringLiteral("Arrêt"), 1);
    t->Activer(0);
    return 0;
}

int Structure(const QString& AFichier)
{
    std::unique_ptr<TTraceurTexte, FreeObjectDeleter> t(NewObject<TTraceurTexte>(AFichier));
    t->SetAvecNumerosDeLigne(true);
    t->SetAvecDateEtHeure(true);
    t->TracerDebutParagraphe(QStringLiteral("Connexion SMTP"));
    t->TracerAttribut(QStringLiteral("Serveur"), QStringLiteral("smtp.exemple.fr"));
    t->TracerDebutParagraphe(QStringLiteral("EHLO"));
    t->TracerChaine(QStringLiteral("250-exemple.fr\r\n250 AUTH LOGIN"));
    t->TracerFinParagraphe(QStringLiteral("EHLO"));
    for (int i = 0; i < 9; ++i) t->TracerChaine(QStringLiteral("ligne %d"), {i});
    t->TracerFinParagraphe(QStringLiteral("Connexion SMTP"));
    t->TracerChaine(QStringLiteral("QUIT"));
    return 0;
}

int Ajouter(const QString& AFichier, const QString& ANom, int ANombre)
{
    TracePtr t(NewObject<TTraceSimple>(ANom, AFichier, true, 1, false));
    t->Activer(1);
    for (int i = 0; i < ANombre; ++i) t->FormatterEtTracer(QStringLiteral("%s %d"), {ANom, i}, 1);
    return 0;
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    if (a.size() >= 3 && a[1] == QLatin1String("simple")) return Simple(a[2], true);
    if (a.size() >= 3 && a[1] == QLatin1String("plain")) return Simple(a[2], false);
    if (a.size() >= 3 && a[1] == QLatin1String("structure")) return Structure(a[2]);
    if (a.size() >= 5 && a[1] == QLatin1String("append")) return Ajouter(a[2], a[3], a[4].toInt());
    std::fprintf(stderr, "usage: peer_tool_traces simple|plain|structure <file> | append <file> <name> <n>\n");
    return 2;
}
