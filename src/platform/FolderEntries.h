#pragma once
// Deleting the entries of a folder (in place of a FindFirstFile walk with SetFileAttributes,
// DeleteFile and RemoveDirectory). Symbolic links are removed, never followed.
#include <QString>
#include <cstdint>

// Deletes the entries of AFolder whose names match AFilter ("*" and "?" wildcards; "*.*" is
// every name, with a dot or not), sub-folders with everything they hold. Every folder below
// AFolder is opened relative to its parent and refused when it is a link, so that a link put
// in place of a folder during the walk is removed itself and what it points to is left alone.
// A folder without write or search permission for its owner is given them first, as the
// walk clears read-only attributes. AFolder itself is refused when it is a link
// (ERROR_ACCESS_DENIED), what it points to left alone. Stops at the first failure:
// ERROR_SUCCESS or its Windows code, also left as the last error.
uint32_t DeleteFolderEntries(const QString& AFolder, const QString& AFilter);
