#pragma once
// A file-backed store of keys and typed values (in place of the registry). Key paths and value
// names keep the registry's backslashes and compare without regard to case. One file holds one
// root; every change rewrites it through a temporary file and a rename, under a lock file, so
// that several processes may share it.
#include "platform/WindowsErrors.h"
#include <QByteArray>
#include <QList>
#include <QString>
#include <cstdint>

namespace WinErr {
constexpr uint32_t REG_SZ = 1;
constexpr uint32_t REG_DWORD = 4;
} // namespace WinErr

class KeyValueStore
{
public:
    struct Value
    {
        QString    Name;
        uint32_t   Type = 0;
        QByteArray Data;
    };
    struct Key
    {
        QString      Path;
        QList<Value> Values;
    };

    // APrivate: the file is readable and writable by its owner only (a per-user root, as the
    // registry keeps one user's keys from the others); otherwise readable by everyone.
    explicit KeyValueStore(QString AFilePath, bool APrivate = false);

    const QString& FilePath() const { return FFilePath; }

    // All calls return a Windows code: 0, ERROR_FILE_NOT_FOUND (key or value missing),
    // ERROR_ACCESS_DENIED, ERROR_INVALID_DATA (the file cannot be read: it is renamed aside
    // with ".illisible" before the next write), or the code of the failing system call.
    uint32_t OpenKey(const QString& AKey) const;
    // Creates the key and every missing parent.
    uint32_t CreateKey(const QString& AKey);
    uint32_t SetValue(const QString& AKey, const QString& AName, uint32_t AType, const QByteArray& AData);
    uint32_t QueryValue(const QString& AKey, const QString& AName, uint32_t& AType, QByteArray& AData) const;
    // ERROR_FILE_NOT_FOUND, and nothing written, when the key or the value does not exist.
    uint32_t DeleteValue(const QString& AKey, const QString& AName);

    // The file's text form and its parser; Parse returns false on any malformed line.
    static QByteArray Serialize(const QList<Key>& AKeys);
    static bool Parse(const QByteArray& AText, QList<Key>& AKeys);

private:
    uint32_t Load(QList<Key>& AKeys) const;
    uint32_t Modify(const QString& AKey, const Value* AValue, bool ADelete = false);

    QString FFilePath;
    bool    FPrivate;
};
