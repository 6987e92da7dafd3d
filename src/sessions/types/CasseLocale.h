#pragma once
// Lower and upper case by the rules of the user's locale (the dotted and dotless I of Turkish,
// the final sigma), as the collation service sees that locale.
#include <QString>

QString MinusculesLocaleUtilisateur(const QString& ATexte);
QString MajusculesLocaleUtilisateur(const QString& ATexte);
