#pragma once
// Preferred user-interface languages of the process and of the current thread, as LANGIDs or
// language names. The host keeps no such lists: they are ours, the process's one applied in
// front of every thread's, the user's languages (LANGUAGE, LC_ALL, LC_MESSAGES, LANG) after.
#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>

using TLangId = uint16_t;

// "040C\0" "0409\0" "\0"; two NULs for an empty list.
QString LangIdsVersListe(const QList<TLangId>& ALangIds);
QList<TLangId> ListeVersLangIds(const QString& AListe, int32_t ANombre);

// Raise the Windows error of "SetProcessPreferredUILanguages" / "SetThreadPreferredUILanguages"
// (87, invalid parameter) for an identifier that names no language.
void DefinirLanguesInterfaceProcessus(const QList<TLangId>& ALangIds);
void DefinirLanguesInterfaceThread(const QList<TLangId>& ALangIds);
QList<TLangId> GetLanguesPropresThread();
// The thread's own, the process's, then the user's languages, each followed by its neutral form.
QList<TLangId> GetLanguesInterfaceThread();
// Changes with every change of the process's or a thread's list: what a cache of the list above
// compares (the user's environment is read again only then).
uint64_t GenerationLanguesInterface();
QStringList GetNomsLanguesInterfaceThread();

// Through ICU; 0 and an empty name when unknown.
TLangId LangIdDeNom(const QString& ANom);
QString NomDeLangId(TLangId ALangId);
inline TLangId LangIdNeutre(TLangId ALangId) { return TLangId(ALangId & 0x03FF); }
