#pragma once
// The user's well-known folders (in place of SHGetKnownFolderPath for the Documents folder):
// the XDG user directories of user-dirs.dirs, as xdg-user-dir reads them.
#include <QString>

namespace UserDirs {

// XDG_DOCUMENTS_DIR from $XDG_CONFIG_HOME/user-dirs.dirs (~/.config when unset), else from the
// environment, else the home folder; without a final separator.
QString DocumentsDir();

} // namespace UserDirs
