#pragma once
// Paths as a server gives them (either separator) and the dates of files, shared by the
// base-file screens.
#include "core/TempsUtc.h"

#include <QDateTime>
#include <QString>

// Paths of the server's machine are never read as this machine's: a Windows server's names keep
// their backslashes and drive letters.
// The position of the last separator (either, or a drive's colon), -1 when none.
qsizetype DernierSeparateurServeur(const QString& AChemin);
QString NomSansDossierServeur(const QString& AChemin);
// With its trailing separator; empty when the path has no folder.
QString DossierServeur(const QString& AChemin);
// The last extension with its dot, empty when the name has none.
QString ExtensionServeur(const QString& AChemin);
QString SansExtensionServeur(const QString& AChemin);
TDateTime DateHeureDepuisQDateTime(const QDateTime& ADate);
QDateTime QDateTimeDepuisDateHeure(TDateTime ADate);
