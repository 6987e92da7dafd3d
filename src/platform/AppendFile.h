#pragma once
// Appending to a file that several processes write at once (in place of CreateFile with
// FILE_APPEND_DATA and OPEN_ALWAYS, then WriteFile).
#include <QByteArray>
#include <QString>
#include <cstdint>

// Opens the file for append, creating it when missing, writes ABytes at its end and closes it.
// The bytes go in one write where the system allows, so that records of several writers never
// overwrite one another. ERROR_SUCCESS, or the Windows code of the failure
// (ERROR_PATH_NOT_FOUND when the file's folder does not exist). The last error is left as it
// was: a trace written between a call and its GetLastError does not change it.
uint32_t AppendToFile(const QString& AFileName, const QByteArray& ABytes);
