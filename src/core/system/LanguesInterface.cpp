/*
 * Holds one language list for the process and one per thread, and merges them with the user's
 * environment into an ordered list of LANGIDs without duplicates. The setters check identifiers
 * through ICU, store the list and raise a generation number that a cache can compare. The merged
 * list is rebuilt at each call, and the list of names is derived from it.
 */
#include "core/system/LanguesInterface.h"
#include "core/ErreursWindows.h"
#include "core/Format.h"
#include "platform/WindowsErrors.h"
#include <atomic>
#include <unicode/uloc.h>

namespace {

QList<TLangId> GLanguesProcessus;
std::atomic<uint64_t> GGeneration{1};
thread_local QList<TLangId> GLanguesThread;

void Verifier(const QList<TLangId>& ALangIds, const char* AContexte)
{
    for (const TLangId id : ALangIds)
        if (NomDeLangId(id).isEmpty())
            throw ExceptionErreurWindows(SErreurWindowsGenerique, int32_t(WinErr::ERROR_INVALID_PARAMETER), QString::fromLatin1(AContexte));
}

void AjouterAvecNeutre(QList<TLangId>& AListe, TLangId AId)
{
    // 0x040C adds 0x040C then 0x000C. An identifier already present keeps its earlier, higher
    // place.
    for (const TLangId id : {AId, LangIdNeutre(AId)})
        if (id != 0 && !AListe.contains(id)) AListe.append(id);
}

// The user's languages from the environment, as gettext reads them.
QList<TLangId> LanguesUtilisateur()
{
    QStringList noms = qEnvironmentVariable("LANGUAGE").split(u':', Qt::SkipEmptyParts);
    // Only the first of these that is not empty counts, and it comes after the entries of
    // LANGUAGE.
    for (const char* v : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const QString n = qEnvironmentVariable(v);
        if (!n.isEmpty()) {
            noms.append(n);
            break;
        }
    }
    QList<TLangId> r;
    for (QString n : noms) {
        // "fr_FR.UTF-8" is cut to "fr_FR"; "C.UTF-8" becomes "C", which gives 0 and is dropped.
        n = n.section(u'.', 0, 0).section(u'@', 0, 0);
        if (const TLangId id = LangIdDeNom(n)) r.append(id);
    }
    return r;
}

} // namespace

TLangId LangIdDeNom(const QString& ANom)
{
    if (ANom.isEmpty() || ANom == QLatin1String("C") || ANom == QLatin1String("POSIX")) return 0;
    // ICU separates with underscores; the cast keeps the low 16 bits of the LCID, its language
    // identifier.
    return TLangId(uloc_getLCID(ANom.toLatin1().replace('-', '_').constData()));
}

QString NomDeLangId(TLangId ALangId)
{
    char nom[ULOC_FULLNAME_CAPACITY] = {};
    UErrorCode e = U_ZERO_ERROR;
    const int32_t n = uloc_getLocaleForLCID(ALangId, nom, sizeof nom, &e);
    if (U_FAILURE(e) || n <= 0 || ALangId == 0) return {};
    return QString::fromLatin1(nom, n).replace(u'_', u'-');
}

QString LangIdsVersListe(const QList<TLangId>& ALangIds)
{
    QString r;
    for (const TLangId id : ALangIds) r += Format(QStringLiteral("%.4x"), id) + QChar(0);
    return r + QChar(0) + (ALangIds.isEmpty() ? QString(QChar(0)) : QString());
}

QList<TLangId> ListeVersLangIds(const QString& AListe, int32_t ANombre)
{
    QList<TLangId> r;
    const QStringList entrees = AListe.split(QChar(0));
    // The count is what ends the reading: "040C\0" "0409\0" "\0" splits into four pieces, the last
    // two empty, and those would be read as 0.
    for (int32_t i = 0; i < ANombre && i < entrees.size(); ++i) r.append(TLangId(entrees[i].toUShort(nullptr, 16)));
    return r;
}

void DefinirLanguesInterfaceProcessus(const QList<TLangId>& ALangIds)
{
    // Checked before the assignment, so a bad identifier throws with the old list and generation
    // still in place.
    Verifier(ALangIds, "SetProcessPreferredUILanguages");
    GLanguesProcessus = ALangIds;
    GGeneration.fetch_add(1);
}

void DefinirLanguesInterfaceThread(const QList<TLangId>& ALangIds)
{
    Verifier(ALangIds, "SetThreadPreferredUILanguages");
    GLanguesThread = ALangIds;
    // The counter is shared, so one thread's change also makes the caches of other threads look
    // outdated.
    GGeneration.fetch_add(1);
}

uint64_t GenerationLanguesInterface()
{
    return GGeneration.load(std::memory_order_relaxed);
}

QList<TLangId> GetLanguesPropresThread()
{
    return GLanguesThread;
}

QList<TLangId> GetLanguesInterfaceThread()
{
    QList<TLangId> r;
    for (const QList<TLangId>& liste : {GLanguesThread, GLanguesProcessus, LanguesUtilisateur()})
        for (const TLangId id : liste) AjouterAvecNeutre(r, id);
    // Nothing anywhere: the system's default, French here.
    if (r.isEmpty()) AjouterAvecNeutre(r, 0x040C);
    return r;
}

QStringList GetNomsLanguesInterfaceThread()
{
    QStringList r;
    for (const TLangId id : GetLanguesInterfaceThread())
        if (const QString n = NomDeLangId(id); !n.isEmpty() && !r.contains(n)) r.append(n);
    return r;
}
