#pragma once
// The GUID factory: new random GUIDs as text.
#include <QString>

class TVWFactoryGUID
{
public:
    // A new random GUID as its braced text (38 characters).
    static QString CreateGUID();
};
