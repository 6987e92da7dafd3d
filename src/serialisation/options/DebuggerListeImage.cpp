/*
 * Gathers the texts passed to the three Trace calls, which all go through Noter, into one sorted
 * set per kind, and hands them back as lists. A single mutex guards the shared map, so noting,
 * listing and clearing may come from different threads.
 */
#include "serialisation/options/DebuggerListeImage.h"

#include "serialisation/options/OptionsLibrairies.h"

#include <map>
#include <mutex>
#include <set>

namespace {

std::mutex GVerrouListes;
std::map<TDebuggerListeImage::TDebugType, std::set<QString>> GListes;

void Noter(TDebuggerListeImage::TDebugType AType, const QString& ATexte)
{
    // Tested before the lock, so a call made with the spy off never waits. A QString holding one
    // null character is not empty, hence its own test.
    if (!GOptionsLibrairies.EspionStructureVelloria || ATexte.isEmpty() || ATexte == QString(QChar(0)))
        return;
    const std::lock_guard<std::mutex> verrou(GVerrouListes);
    GListes[AType].insert(ATexte);
}

} // namespace

void TDebuggerListeImage::Reset()
{
    const std::lock_guard<std::mutex> verrou(GVerrouListes);
    GListes.clear();
}

void TDebuggerListeImage::TraceImgRessource(const QString& AImgRes)
{
    Noter(TDebugType::dtPng, AImgRes);
}

void TDebuggerListeImage::TraceTexteBrut(const QString& ATexte)
{
    Noter(TDebugType::dtTextBrut, ATexte);
}

void TDebuggerListeImage::TraceOrnaFontChar(const QString& AChars)
{
    Noter(TDebugType::dtOrnaChar, AChars);
}

QStringList TDebuggerListeImage::Liste(TDebugType AType)
{
    const std::lock_guard<std::mutex> verrou(GVerrouListes);
    QStringList resultat;
    // find rather than operator[]: asking for a kind never noted adds no empty set to the map.
    if (const auto it = GListes.find(AType); it != GListes.end())
        for (const QString& t : it->second) resultat.append(t);
    return resultat;
}
