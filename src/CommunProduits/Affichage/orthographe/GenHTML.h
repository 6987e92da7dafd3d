#pragma once
// HTML messages of the spell-checking input.
#include <QString>

class TGenHTML
{
public:
    // Loading the checker for the language failed: why, and (when an address is given) a link
    // to the system's language settings. The language name is inserted as given.
    static QString SpellCheckerNotSupported(const QString& ALangue, const QString& AParametreWnd);
};
