// Named trace files: levels, control lines, layout of the lines, folders, concurrent appenders.
#include "core/ClasseFinalisable.h"
#include "core/Diagnostic.h"
#include "core/execution/ServicesApplication.h"
#include "core/execution/TraceSimple.h"
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <thread>

namespace {

using TracePtr = std::unique_ptr<TTraceSimple, FreeObjectDeleter>;

// A missing or unreadable file reads as empty here, so the tests that expect no file at all ask
// QFile::exists instead.
QByteArray Lire(const QString& AFichier)
{
    QFile f(AFichier);
    if (!f.open(QIODevice::ReadOnly)) return QByteArray();
    return f.readAll();
}

// Each test gets its own fixture and so its own temporary folder, removed with its contents
// afterwards; the traces are locals of the test body and are gone by then.
class TraceSimple : public ::testing::Test
{
protected:
    QString Fichier(const QString& ANom) const { return FDossier.filePath(ANom); }
    QTemporaryDir FDossier;
};

} // namespace

TEST_F(TraceSimple, NothingIsWrittenUntilActivated)
{
    const QString f = Fichier("inactive.traces");
    {
        // The inner block destroys the trace before the check: even with control lines asked for,
        // a trace that was never activated must not write one at its end.
        TracePtr t(NewObject<TTraceSimple>("inactive", f, true, 2, true));
        t->Tracer("ligne", 1);
        t->FormatterEtTracer("%d", {1}, 1);
    }
    EXPECT_FALSE(QFile::exists(f));
}

TEST_F(TraceSimple, LevelsAndControlLines)
{
    const QString f = Fichier("niveaux.traces");
    TracePtr t(NewObject<TTraceSimple>("niveaux", f, false, 3, true));
    t->Activer(2);
    t->Tracer("niveau 2", 2);
    // A line passes when its level is at most the active one: with level 2 active, 2 is written
    // and 3 dropped. TracerSi also needs its condition to hold.
    t->Tracer("niveau 3", 3);
    t->TracerSi("faux", false, 1);
    t->TracerSi("vrai", true, 1);
    t->FormatterEtTracer("%s = %d", {"x", 7}, 1);
    t->Activer(2);   // same level: no control line
    // Going to level 0 writes the first "Trace désactivée."; the second one comes from the
    // destructor, after Activer(1).
    t->Activer(0);
    t->Tracer("éteinte", 1);
    t->Activer(1);
    t.reset();       // active at destruction: a last control line
    EXPECT_EQ(QString::fromUtf8(Lire(f)),
              QStringLiteral("Trace activée (2).\r\nniveau 2\r\nvrai\r\nx = 7\r\nTrace désactivée.\r\n"
                             "Trace activée (1).\r\nTrace désactivée.\r\n"));

    // without control lines, only the texts
    const QString g = Fichier("sanscontrole.traces");
    TracePtr u(NewObject<TTraceSimple>("sanscontrole", g, false, 1, false));
    u->Activer(1);
    u->Tracer("seule", 1);
    u->Desactiver();
    // Read while the trace is still alive: a line must reach the file without waiting for the
    // destructor.
    EXPECT_EQ(Lire(g), QByteArray("seule\r\n"));
    EXPECT_EQ(u->NiveauActivation(), 0);
}

TEST_F(TraceSimple, DatedAndIndentedLayout)
{
    const QString f = Fichier("datee.traces");
    TracePtr t(NewObject<TTraceSimple>("datee", f, true, 1, false));
    t->Activer(1);
    t->Tracer("départ", 1);
    t->Indenter();
    t->Indenter();
    t->Tracer("dedans", 1);
    t->Desindenter();
    t->Desindenter();
    t->Desindenter();   // stays at 0
    t->Tracer("fin", 1);
    // Three lines that each end in CRLF split into four pieces, the last one empty; the size is
    // asserted first because the loop indexes the list.
    const QStringList lignes = QString::fromUtf8(Lire(f)).split(QStringLiteral("\r\n"));
    ASSERT_EQ(lignes.size(), 4);
    // Unlike the dates of TCustomTraceur, these have a four-digit year and milliseconds. The group
    // takes all that follows the date, so it keeps the indentation.
    const QRegularExpression re(QStringLiteral(R"(^\d\d/\d\d/\d{4} \d\d:\d\d:\d\d:\d{3} : (.*)$)"));
    const QStringList attendus = {"départ", "    dedans", "fin"};
    for (int i = 0; i < 3; ++i) {
        const auto m = re.match(lignes[i]);
        ASSERT_TRUE(m.hasMatch()) << lignes[i].toStdString();
        EXPECT_EQ(m.captured(1), attendus[i]);
    }
    EXPECT_TRUE(lignes[3].isEmpty());
    // These files carry no byte-order mark, whereas TCustomTraceur writes one.
    EXPECT_FALSE(Lire(f).startsWith("\xEF\xBB\xBF"));
}

TEST_F(TraceSimple, MissingFoldersAreCreatedUnreachableOnesLoseTheLine)
{
    const QString f = Fichier("Journaux/sous/dossier.traces");
    TracePtr t(NewObject<TTraceSimple>("dossier", f, false, 1, false));
    t->Activer(1);
    t->Tracer("ligne", 1);
    EXPECT_EQ(Lire(f), QByteArray("ligne\r\n"));

    // a "folder" that is a file: silently lost, and the caller goes on
    QFile bloqueur(Fichier("fichier"));
    ASSERT_TRUE(bloqueur.open(QIODevice::WriteOnly));
    bloqueur.close();
    TracePtr perdue(NewObject<TTraceSimple>("perdue", Fichier("fichier/x.traces"), false, 1, false));
    perdue->Activer(1);
    EXPECT_NO_THROW(perdue->Tracer("perdue", 1));
    EXPECT_FALSE(QFile::exists(Fichier("fichier/x.traces")));
    TracePtr vide(NewObject<TTraceSimple>("vide", QString(), false, 1, false));
    vide->Activer(1);
    EXPECT_NO_THROW(vide->Tracer("nulle part", 1));
    // a malformed format loses nothing of the caller either
    EXPECT_NO_THROW(t->FormatterEtTracer("%d %d", {1}, 1));
}

TEST_F(TraceSimple, ByNameAndNilTraces)
{
    const QString f = Fichier("nommee.traces");
    TracePtr premiere(NewObject<TTraceSimple>("Nommee", f, false, 1, false));
    TracePtr homonyme(NewObject<TTraceSimple>("Nommee", Fichier("homonyme.traces"), false, 1, false));
    // Two live traces share the name: the search gives the one created first, and the calls by
    // name below reach that one alone.
    EXPECT_EQ(TTraceSimple::TrouverTrace("Nommee"), premiere.get());
    EXPECT_EQ(TTraceSimple::TrouverTrace("nommee"), nullptr);   // case counts
    TTraceSimple::Activer("Nommee", 1);
    TTraceSimple::Tracer("Nommee", "par nom", 1);
    TTraceSimple::FormatterEtTracer("Nommee", "%d%%", {50}, 1);
    TTraceSimple::Tracer("Inconnue", "rien", 1);
    TTraceSimple::Activer("Inconnue", 1);
    TTraceSimple::Effacer("Inconnue");
    EXPECT_EQ(Lire(f), QByteArray("par nom\r\n50%\r\n"));
    EXPECT_FALSE(QFile::exists(Fichier("homonyme.traces")));

    // A typed null pointer picks the overloads that take a trace rather than a name; they have to
    // accept it and do nothing.
    TTraceSimple* nulle = nullptr;
    TTraceSimple::Tracer(nulle, "rien", 1);
    TTraceSimple::FormatterEtTracer(nulle, "%d", {1}, 1);
    TTraceSimple::Indenter(nulle);

    // Erasing by name removes the file itself, rather than leaving it empty.
    TTraceSimple::Effacer("Nommee");
    EXPECT_FALSE(QFile::exists(f));
    // Destroying a trace takes it out of the search by name, which then finds the second one.
    premiere.reset();
    EXPECT_EQ(TTraceSimple::TrouverTrace("Nommee"), homonyme.get());
}

TEST_F(TraceSimple, ConcurrentAppendersLoseNoLine)
{
    // separate traces on one file, as two processes would have
    const QString f = Fichier("partagee.traces");
    constexpr int nbLignes = 400;
    auto ecrivain = [&](const QString& ANom) {
        // Each thread makes its own trace, under its own name, so the file is what the two have in
        // common.
        TracePtr t(NewObject<TTraceSimple>(ANom, f, true, 1, false));
        t->Activer(1);
        for (int i = 0; i < nbLignes; ++i) t->FormatterEtTracer("%s %d", {ANom, i}, 1);
    };
    std::thread a(ecrivain, QStringLiteral("A")), b(ecrivain, QStringLiteral("B"));
    a.join();
    b.join();
    const QStringList lignes = QString::fromUtf8(Lire(f)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    // 800 lines in all, whatever the order of A and B. The pattern then shows that no line was cut
    // or mixed with another.
    EXPECT_EQ(lignes.size(), 2 * nbLignes);
    const QRegularExpression re(QStringLiteral(R"(^\d\d/\d\d/\d{4} \d\d:\d\d:\d\d:\d{3} : [AB] \d+$)"));
    for (const QString& l : lignes) EXPECT_TRUE(re.match(l).hasMatch()) << l.toStdString();
}

namespace {
class TServiceEnPanne : public TServiceVelloriaNonReentrant
{
    VW_CLASS(TServiceEnPanne, TServiceVelloriaNonReentrant)
public:
    bool Executer() override { throw Exception("connexion perdue"); }
};

class TSingletonEnPanne : public TClasseFinalisable
{
    VW_CLASS(TSingletonEnPanne, TClasseFinalisable)
    VW_CLASSE_FINALISABLE(TSingletonEnPanne)
public:
    static void Finaliser() { throw Exception("déjà libéré"); }
};
} // namespace

TEST_F(TraceSimple, DroppedExceptionsOfServicesAndFinalisersGoToTheTrace)
{
    const QString f = Fichier("exceptions.traces");
    TracePtr t(NewObject<TTraceSimple>("Exceptions", f, false, 1, false));
    t->Activer(1);
    // Names the trace that receives dropped exceptions. The setting is not tied to t, so it is
    // cleared below before the test ends.
    TracerExceptionsIgnorees("Exceptions");

    RefPtr<TServiceEnPanne> service(NewObject<TServiceEnPanne>());
    TServicesApplication::Ajouter(service.Get(), TypeDeclenchementServiceVelloria::dsvIdle,
                                  TypePrioriteServiceVelloria::psvIndifferent, true);
    // the failure is dropped: the loop's result stays as it was
    EXPECT_TRUE(TServicesApplication::Invoquer(TypeDeclenchementServiceVelloria::dsvIdle));
    TServicesApplication::Arreter();

    TypeClassesFinalisables liste{TSingletonEnPanne::ClasseFinalisable()};
    TClasseFinalisable::FinaliserListe(liste);

    // From here a reported exception no longer reaches the file: "après" is absent from the
    // expected text.
    TracerExceptionsIgnorees(QString());
    SignalerExceptionIgnoree("après", "plus tracée");
    EXPECT_EQ(QString::fromUtf8(Lire(f)),
              QStringLiteral("Service d'application TServiceEnPanne : connexion perdue\r\n"
                             "Finalisation de TSingletonEnPanne : déjà libéré\r\n"));
}
