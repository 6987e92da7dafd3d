#pragma once
// Files that hold scrambled values (logins, passwords, other keyless secrets) are as sensitive
// as clear text, since anyone can unscramble them: every such file is readable and writable by
// its owner only, from its first byte. Stores of scrambled values write through here.
#include <QByteArray>
#include <QFileDevice>
#include <QString>

inline constexpr QFileDevice::Permissions PermissionsFichierProtege = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// Replaces the file's whole content: a temporary file with the owner's permissions only, then a
// rename, so that a failure part-way leaves the old content whole. Raises EWriteError "Impossible
// d'écrire le fichier %s : %s" on failure.
void EcrireFichierProtege(const QString& AChemin, const QByteArray& AContenu);
