/*
 * Builds arrays and strings from spans, starts the desktop's opener and keeps the books of a
 * run-based merge sort. The sort state holds its pending runs in a fixed stack and lends a scratch
 * buffer that begins inside the state and moves to a malloc block at the first growth. Broken
 * preconditions surface as Exception, whereas ExecuterShell answers false.
 */
#include "core/containers/Orderings.h"
#include "core/Format.h"
#include "core/ResourceString.h"
#include <QProcess>
#include <QStringList>
#include <cstdlib>
#include <limits>

VW_RESOURCESTRING(SFormatLibelle, "%s :");

TArray<uint32_t> TableauDeCardinaux(std::span<const uint32_t> AValeurs)
{
    return TArray<uint32_t>(AValeurs);
}

TArray<QString> TableauDeChaines(std::span<const QString> AValeurs)
{
    return TArray<QString>(AValeurs);
}

TArray<QString> CopierTableauChaines(const TArray<QString>& ATableau)
{
    TArray<QString> r(ATableau.Length());
    // Assigning the strings directly would only add references to the source's data.
    for (int32_t i = 0; i < ATableau.Length(); ++i)
        r[i] = QString(ATableau[i].constData(), ATableau[i].size());   // a private buffer
    return r;
}

QString JoindreNonVides(std::span<const QString> AChaines, const QString& ASeparateur)
{
    QString r;
    bool premier = true;
    for (const QString& s : AChaines) {
        if (s.isEmpty()) continue;
        if (!premier) r += ASeparateur;
        r += s;
        premier = false;
    }
    return r;
}

bool ExecuterShell(const QString& AFichier, const QString& AVerbe)
{
    const QString verbe = AVerbe.toLower();
    // Both accepted verbs run the same command; another verb is refused before a process starts.
    if (!verbe.isEmpty() && verbe != QLatin1String("open") && verbe != QLatin1String("explore")) return false;
    return QProcess::startDetached(QStringLiteral("xdg-open"), {AFichier});
}

QString FormaterLibelle(const QString& ATexte)
{
    return Format(LoadResString(SFormatLibelle), ATexte);
}

int32_t LongueurMinRun(int32_t n)
{
    // r remembers whether a 1 bit was shifted out, which rounds the result up once: 63 becomes 31
    // with r = 1, giving 32.
    int32_t r = 0;
    while (n >= 32) {
        r |= n & 1;
        n >>= 1;
    }
    return n + r;
}

void VerifierIntervalle(int32_t ALongueurTableau, int32_t ADebut, int32_t AFin)
{
    if (ADebut > AFin) throw Exception(QStringLiteral("fromIndex > toIndex"));
    if (ADebut < 0) throw Exception(QStringLiteral("fromIndex < 0"));
    if (AFin > ALongueurTableau) throw Exception(QStringLiteral("toIndex > arrayLen"));
}

void EchecContratComparaison()
{
    throw Exception(QStringLiteral("Comparison method violates its general contract!"));
}

TEtatTriFusion::~TEtatTriFusion()
{
    std::free(FTampon);
}

void TEtatTriFusion::EmpilerRun(int32_t ADebut, int32_t ALongueur)
{
    if (FNbRuns >= MaxRuns) EchecContratComparaison();   // only an inconsistent comparer gets here
    FRuns[FNbRuns++] = {ADebut, ALongueur};
}

void TEtatTriFusion::AssurerCapaciteTampon(int32_t AMin, int32_t ATailleElement)
{
    // The initial buffer holds 256 elements of at most TailleElementMax bytes.
    if (!FTampon && ATailleElement > TailleElementMax)
        FCapaciteTampon = NbElementsTamponInitial * TailleElementMax / ATailleElement;
    if (FCapaciteTampon >= AMin) return;
    // 64 bits let the doubling reach 2^31 without overflow.
    int64_t n = 1;
    while (n <= AMin) n <<= 1;
    if (n > std::numeric_limits<int32_t>::max()) n = AMin;
    void* p = std::malloc(size_t(n) * size_t(ATailleElement));
    if (!p) Conteneurs::LeverMemoireInsuffisante();
    // The old block goes only once its replacement exists. Pointers obtained earlier from Tampon()
    // are dead from here on.
    std::free(FTampon);
    FTampon = p;
    FCapaciteTampon = int32_t(n);
}
