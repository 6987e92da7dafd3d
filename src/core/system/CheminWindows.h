#pragma once
// Paths of remote Windows servers, which keep the Windows rules: backslash separator, drive
// letters and UNC shares, case-insensitive comparison. Nothing here touches the local disk.
#include "core/ClasseFinalisable.h"
#include <QString>
#include <QStringList>

class TCheminWindows : public TClasseNonInstanciable
{
    VW_CLASS(TCheminWindows, TClasseNonInstanciable)
public:
    // A letter and ':', or a UNC share (\\server\share), also behind \\?\ and \\?\UNC\.
    static bool AvecLecteur(const QString& APath);
    static QString Make(const QString& ADirectory, const QString& AFileName);
    // Raises EArgumentException when a part holds '"', '<', '>' or '|'.
    static QString Combine(const QStringList& AChemins);
    static QString RepertoireCommun(const QString& APath1, const QString& APath2);
};
