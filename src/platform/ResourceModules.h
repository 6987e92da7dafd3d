#pragma once
// Resource-only modules loaded as data files (in place of LoadLibraryEx with
// LOAD_LIBRARY_AS_DATAFILE, EnumResourceLanguages, FindResourceEx and the file-version
// resource). A module file is our own container of named, typed, per-language resources:
//   "VWRM", uint16 format (1), uint32 count, then per resource: uint16 + UTF-8 type,
//   uint16 + UTF-8 name, uint16 language, uint32 + data; all little-endian.
// Its version is the resource "VERSION" named "1": four uint16 (major, minor, release, build).
#include <QByteArray>
#include <QList>
#include <QString>
#include <cstdint>

using ResourceModuleHandle = uintptr_t;   // 0: none

struct ResourceEntry
{
    QString Type;
    QString Name;
    uint16_t Language = 0;
    QByteArray Data;
};

namespace WinErr {
constexpr uint32_t ERROR_BAD_EXE_FORMAT = 193;
constexpr uint32_t ERROR_RESOURCE_DATA_NOT_FOUND = 1812;
constexpr uint32_t ERROR_RESOURCE_TYPE_NOT_FOUND = 1813;
constexpr uint32_t ERROR_RESOURCE_NAME_NOT_FOUND = 1814;
constexpr uint32_t ERROR_RESOURCE_LANG_NOT_FOUND = 1815;
} // namespace WinErr

// False for bytes that are not a whole module (lengths are checked before anything is kept).
bool ParseResourceModule(const QByteArray& ABytes, QList<ResourceEntry>& AEntries);
QByteArray SerializeResourceModule(const QList<ResourceEntry>& AEntries);
ResourceEntry VersionResource(uint16_t AMajor, uint16_t AMinor, uint16_t ARelease, uint16_t ABuild);

// Each load is its own handle, freed on its own. 0 and the Windows code on failure
// (ERROR_FILE_NOT_FOUND, ERROR_BAD_EXE_FORMAT, ...).
ResourceModuleHandle LoadResourceModule(const QString& APath, uint32_t& AError);
void FreeResourceModule(ResourceModuleHandle AModule);
// The languages of one resource, in the file's order; 0 or ERROR_RESOURCE_TYPE_NOT_FOUND /
// ERROR_RESOURCE_NAME_NOT_FOUND / ERROR_INVALID_HANDLE.
uint32_t EnumResourceLanguages(ResourceModuleHandle AModule, const QString& AType, const QString& AName,
                               QList<uint16_t>& ALanguages);
bool FindResource(ResourceModuleHandle AModule, const QString& AType, const QString& AName, uint16_t ALanguage,
                  QByteArray& AData);
// The file's version, read without keeping the module; ERROR_RESOURCE_TYPE_NOT_FOUND when it
// has none.
uint32_t ReadResourceModuleVersion(const QString& APath, QList<uint32_t>& AVersion);
