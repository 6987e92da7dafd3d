#pragma once
// Paths as a server gives them (either separator) and the dates of files, shared by the
// base-file screens.
#include "core/TempsUtc.h"

#include <QDateTime>
#include <QString>

// The position of the last separator, -1 when none.
qsizetype DernierSeparateurServeur(const QString& AChemin);
QString NomSansDossierServeur(const QString& AChemin);
// With its trailing separator; empty when the path has no folder.
QString DossierServeur(const QString& AChemin);
TDateTime DateHeureDepuisQDateTime(const QDateTime& ADate);
QDateTime QDateTimeDepuisDateHeure(TDateTime ADate);
