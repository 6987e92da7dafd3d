#pragma once
// The joining rules shared by local paths (POSIX) and the Windows paths of remote servers:
// only the separator and what makes a path rooted differ.
#include <QString>
#include <QStringList>

namespace ReglesChemin {

struct TypeRegles
{
    QChar Separateur;
    bool (*AvecRacine)(const QString& AChemin);
    Qt::CaseSensitivity Casse;
};

QString Make(const TypeRegles& ARegles, const QString& ADirectory, const QString& AFileName);
// Raises EArgumentException "%0:s contient des caractères interdits.".
QString Combine(const TypeRegles& ARegles, const QStringList& AChemins);
QString RepertoireCommun(const TypeRegles& ARegles, const QString& APath1, const QString& APath2);

} // namespace ReglesChemin
