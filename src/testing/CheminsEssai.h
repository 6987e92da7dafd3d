#pragma once
// Programs and outputs of the tests lie beside the test executables, and the build gives their
// paths relative to them: no compile command holds an absolute path, so a clone in another folder
// reuses the objects that ccache keeps.
#include <QCoreApplication>
#include <QDir>
#include <QString>

inline QString CheminEssai(const char* ARelatif)
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QString::fromUtf8(ARelatif));
}
