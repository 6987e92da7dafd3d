#pragma once
// The network mounts of this machine, as the kernel lists them in a mountinfo text: the drives a
// file explorer shows beside the local ones.
#include <QByteArray>
#include <QList>
#include <QString>

struct TypeLecteurReseau
{
    QString CheminUNC;      // "//server/share"; an NFS or SSHFS "host:/path" as "//host/path"
    QString PointMontage;   // where it is mounted here
};

// The cifs, smb3, nfs, nfs4 and sshfs mounts of the text, in its order; the lines that do not
// read (a share source without "//", a host path without "host:") are skipped.
QList<TypeLecteurReseau> LireLecteursReseau(const QByteArray& AMountInfo);
